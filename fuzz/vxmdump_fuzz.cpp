// libFuzzer target: lists each input as a file that vxmdump reads (macro
// file, configuration macro file, interface or settings file). A damaged
// file must be reported, never read out of bounds. The addresses of command
// maps, menus, help and data definitions are the user's (--cmdmap, --menu,
// --helpdef, --datadef) and may point anywhere: each input is listed a
// second time with one taken from its last two bytes, of the kind its third
// last byte picks.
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
    ListingRequests requests;
    unsigned kind = size >= 3 ? data[size - 3] % 4u : 0;
    if (kind == 0)
      requests.command_maps.push_back(address);
    else
      requests.definitions.push_back({address, static_cast<DefinitionKind>(kind - 1)});
    list_file(ByteView{data, size}, requests, "input", out, damage);
  }
  return 0;
}
