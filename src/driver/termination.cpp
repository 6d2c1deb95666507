// The termination step: close, clean up, end with the exit level.
#include "driver/termination.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "platform/os_files.h"

constinit TerminationState termination;

void reset_termination() { termination = {}; }

namespace {

void default_exit(int exit_code) {
  if (!close_console() && exit_code < 2) exit_code = 2;
  std::exit(exit_code);
}

// After errors no output is written; older files of the same names must not
// pass for the result of this run.
void remove_stale_outputs() {
  if (termination.stale_output_checked) return;
  termination.stale_output_checked = true;
  if (termination.output_started || console.exit_level < 2) return;
  for (const std::string& name : termination.stale_outputs) {
    int error = os_remove(name);
    // A directory in the output's place has already been reported (306).
    if (error != 0 && error != ENOENT && error != ENOTDIR && error != EISDIR) report_msg_global(M_ERASE_ERROR, name);
  }
}

}  // namespace

ExitHook exit_hook = default_exit;

void termination_output_started() { termination.output_started = true; }

void termination_watch_stale_outputs(std::vector<std::string> names) { termination.stale_outputs = std::move(names); }

[[noreturn]] void finish() {
  for (int slot = SLOT_COUNT - 1; slot >= 0; --slot)
    if (files.slots[slot].is_open) close_slot(slot);
  remove_stale_outputs();
  if (console.line_open) {
    new_line();
    console.line_open = false;
  }
  // Console text that could not be written is a failed run.
  if (!console_flushed()) console.exit_level = 2;
  termination.finished = true;
  (exit_hook ? exit_hook : default_exit)(console.exit_level);
  std::abort();  // an exit hook must not return
}
