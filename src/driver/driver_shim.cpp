// Temporary weak stand-ins so that modules link before the driver lands.
// Removed once driver.cpp defines these.
#include <cstdlib>
#include <string_view>

#include "driver/diagnostics.h"
#include "driver/options.h"

[[gnu::weak]] DriverState driver;
[[gnu::weak]] ExitHook exit_hook = nullptr;

[[gnu::weak]] void finish() {
  if (exit_hook) exit_hook(console.exit_level);
  flush_console();
  std::exit(console.exit_level);
}

[[gnu::weak]] std::string_view usage_text() { return {}; }

#include "driver/files.h"
[[gnu::weak]] void reset_files() {}
