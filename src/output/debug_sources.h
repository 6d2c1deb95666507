// The list of source files read, for the macro debugger. Numbers start at 1;
// the current number is the file being read and goes into every token.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DebugSource {
  std::string name;        // the resolved name of the file
  std::uint16_t time = 0;  // MS-DOS time and date of the file on disk
  std::uint16_t date = 0;
  int including = 0;  // the number that was current when this file was opened
};

struct DebugSourceState {
  std::vector<DebugSource> list;  // entry n - 1 is source number n
  int current = 0;                // 0 before any file is opened
};
extern DebugSourceState debug_sources;
void reset_debug_sources();

// Records a newly opened file and makes it current.
void debug_add_source(std::uint16_t time, std::uint16_t date, const std::string& name);
// Returns to the file that was current when the current one was opened,
// never below 1.
void debug_pop_source();
// The current source number.
int debug_current_source();
