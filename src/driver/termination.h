// The termination step every run ends in, normally or from a fatal report:
// every file slot is closed (outputs still marked delete-on-close go with
// it), an older output that would pass for this run's result after errors is
// removed, and the process ends with the exit level. It knows only the file
// slots, the console and the platform, so that the lowest floor can end the
// run.
#pragma once

#include <string>
#include <vector>

struct TerminationState {
  bool finished = false;
  // This run began writing its output: what is there now is its own.
  bool output_started = false;
  // The outputs whose older copies must not survive errors.
  std::vector<std::string> stale_outputs;
  // The stale outputs have been dealt with (each step runs once).
  bool stale_output_checked = false;
};
extern TerminationState termination;
void reset_termination();

// A writer calls this when it begins to create its outputs.
void termination_output_started();
// After errors, unless output has started, older files of these names are
// removed.
void termination_watch_stale_outputs(std::vector<std::string> names);

// A nested call (a fatal report raised by a step below) carries on with the
// steps not yet done and ends the run itself.
[[noreturn]] void finish();

// How the process ends; tests install a hook that throws instead.
using ExitHook = void (*)(int exit_code);
extern ExitHook exit_hook;
