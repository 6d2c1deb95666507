// libFuzzer target: lists each input as a file that vxmdump reads (macro
// file, configuration macro file, interface or settings file). A damaged
// file must be reported, never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string out, damage;
  list_file(ByteView{data, size}, {}, "input", out, damage);
  return 0;
}
