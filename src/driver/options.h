// The command-line settings and the run-wide mode flags.
#pragma once

#include <string>
#include <vector>

constexpr int NAME_LIMIT = 254;         // characters in any file name the compiler holds
constexpr int DEFINE_TEXT_LIMIT = 255;  // characters of all -d options together

struct Options {
  std::string source_name;
  std::string macro_name;
  std::string header_name;
  std::string map_name;
  std::string editor_name;
  // Each -d option as given ("-dSym=Val"), passed whole to child compilations.
  std::vector<std::string> define_args;
  int define_text_length = 0;  // length of the -d options as " -d" + text each
  bool burn_in = false;
  bool separate_files = false;
  bool want_map = false;
  bool want_debug_info = false;
  bool no_prompt = false;
  bool show_usage = false;
  bool quiet = false;
  bool force_internal = false;
  bool binding_source = false;
  bool option_c = false;
  bool option_tilde = false;
};

struct DriverState {
  Options options;
  // Internal-only constructs and hidden commands are allowed while set; it
  // follows the extension of the file being read (".si").
  bool internal_mode = true;
};
extern DriverState driver;

// Shorthands used throughout the compiler.
inline Options& options() { return driver.options; }
inline bool internal_mode() { return driver.internal_mode; }

// Puts every module's process-wide state back to its start (tests).
void reset_compiler_state();
