// libFuzzer target: lists each input as a file that vxmdump reads (macro
// file, configuration macro file, interface or settings file). A damaged
// file must be reported, never read out of bounds. The command map address
// is the user's (--cmdmap) and may point anywhere: each input is listed a
// second time with one taken from its last two bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string out, damage;
  list_file(ByteView{data, size}, {}, "input", out, damage);
  if (size >= 2) {
    std::size_t address = data[size - 2] | static_cast<std::size_t>(data[size - 1]) << 8;
    out.clear();
    damage.clear();
    list_file(ByteView{data, size}, {address}, "input", out, damage);
  }
  return 0;
}
