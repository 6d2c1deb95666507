// libFuzzer target: compiles each input as a macro source, in the normal
// and in internal mode with a map file, inside this process. Every way the
// compiler ends a run comes back here through the exit hook, and every
// module's state is reset before the next input, so one input cannot
// influence another.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/diagnostics.h"
#include "driver/driver.h"
#include "driver/options.h"
#include "driver/termination.h"

namespace {

struct RunEnded {};

void return_to_target(int) { throw RunEnded{}; }

// A directory of this process's own for the source and its outputs.
std::string scratch;
std::string console_text;

void compile_as(const std::uint8_t* data, std::size_t size, const char* name, bool with_map) {
  const std::string source = scratch + "/" + name;
  if (std::FILE* f = std::fopen(source.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    std::abort();
  }
  reset_compiler_state();
  console_text.clear();
  console.sink = &console_text;
  exit_hook = return_to_target;
  Options& o = options();
  o.quiet = true;
  o.no_prompt = true;
  o.want_map = with_map;
  o.source_name = source;
  try {
    start_up();
    compile_one_file();
  } catch (const RunEnded&) {
  }
  // Closes whatever the run left open.
  reset_compiler_state();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/vxmc_fuzz.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  scratch = pattern;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  compile_as(data, size, "input.s", false);
  compile_as(data, size, "input.si", true);
  return 0;
}
