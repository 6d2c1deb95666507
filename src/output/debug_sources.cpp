/*
 * Keeps the open files as a chain inside a list that only grows: each entry holds its includer's
 * number, so popping just moves current back.
 */
#include "output/debug_sources.h"

constinit DebugSourceState debug_sources;

void reset_debug_sources() { debug_sources = {}; }

void debug_add_source(std::uint16_t time, std::uint16_t date, const std::string& name) {
  debug_sources.list.push_back(DebugSource{name, time, date, debug_sources.current});
  debug_sources.current = static_cast<int>(debug_sources.list.size());
}

void debug_pop_source() {
  int current = debug_sources.current;
  if (current < 1 || current > static_cast<int>(debug_sources.list.size())) return;
  int including = debug_sources.list[static_cast<std::size_t>(current - 1)].including;
  // The first file was opened while current was 0; popping it stays at 1.
  debug_sources.current = including < 1 ? 1 : including;
}

int debug_current_source() { return debug_sources.current; }
