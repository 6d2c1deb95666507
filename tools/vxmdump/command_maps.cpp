// Command-map records: a head of option stubs, then per entry a command
// code and an action. Nothing in the file says where they are, so they are
// listed at the addresses named on the command line.
#include <cstdio>

#include "dump.h"

namespace {

// The head holds the entry count at 0, the five stub words at 2 to 11, the flags at 12 and the
// keydef word at 14.
constexpr std::size_t CMDMAP_HEAD = 16;
constexpr unsigned NO_STUB = 0xFFFF;
// The order is that of the stub words in the head: the index gives both the name and the offset, 2
// + 2 * i.
const char* const OPTION_NAMES[] = {"default", "prologue", "epilogue", "startup", "cleanup"};

std::string stub_text(unsigned at) { return at == NO_STUB ? "none" : "code " + std::to_string(at); }

}  // namespace

void dump_command_map(ByteView code, std::size_t address, CodeLabels& labels, std::string& out) {
  std::string name = "cmdmap@" + std::to_string(address);
  std::size_t n = code.u16(address, "command map");
  // Each entry takes three bytes, but they are not stored together: first come all n command
  // bytes, then all n action words. With address 100 and n = 2 the commands are at 116 and 117,
  // the actions at 118 and 120, and the record ends at 122.
  code.need(address, CMDMAP_HEAD + 3 * n, "command map");
  out += "Command map at " + std::to_string(address) + ": " + std::to_string(n) + " entries\n";
  for (std::size_t i = 0; i < std::size(OPTION_NAMES); ++i) {
    unsigned stub = code.u16(address + 2 + 2 * i, "command map");
    out += std::string("  ") + OPTION_NAMES[i] + " " + stub_text(stub) + "\n";
    if (stub != NO_STUB) labels.emplace(stub, CodeLabel{name + " " + OPTION_NAMES[i]});
  }
  char flags[32];
  std::snprintf(flags, sizeof flags, "  flags 0x%04X\n", code.u16(address + 12, "command map"));
  out += flags;
  unsigned keydef = code.u16(address + 14, "command map");
  // The keydef value is itself a code address, so the key table is found through one more read,
  // which may lie outside the range checked above.
  if (keydef == NO_STUB)
    out += "  keydef none\n";
  else
    out += "  keydef word at " + std::to_string(keydef) + ": key table " +
           std::to_string(code.u16(keydef, "command map keydef word")) + "\n";
  for (std::size_t i = 0; i < n; ++i) {
    unsigned command = code.u8(address + CMDMAP_HEAD + i, "command map");
    unsigned action = code.u16(address + CMDMAP_HEAD + n + 2 * i, "command map");
    // An action below 256 is a built-in command code; from 256 on it is a code address raised by
    // 256, so 300 means code 44.
    std::string target =
        action < 256 ? "command " + command_text(static_cast<int>(action)) : "code " + std::to_string(action - 256);
    out += "  [" + command_text(static_cast<int>(command)) + "] -> " + target + "\n";
    if (action >= 256)
      labels.emplace(action - 256, CodeLabel{name + " [" + command_text(static_cast<int>(command)) + "]"});
  }
  // The record itself is data: the false keeps the tracer from starting to decode at its address,
  // unlike the stubs and action bodies it points to.
  labels.emplace(address, CodeLabel{name, false});
}
