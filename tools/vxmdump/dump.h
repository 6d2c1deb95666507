// vxmdump: lists everything in a file the compiler writes (macro file,
// configuration macro file, interface file, settings file) in readable form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A file that does not hold what its header says. The listing stops there.
struct DamagedFile : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A bounds-checked view of a part of the file.
struct ByteView {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;

  void need(std::size_t at, std::size_t count, const char* what) const;
  std::uint8_t u8(std::size_t at, const char* what) const;
  std::uint16_t u16(std::size_t at, const char* what) const;
  std::uint32_t u32(std::size_t at, const char* what) const;
  ByteView sub(std::size_t at, std::size_t count, const char* what) const;
};

// Where the code is entered from, with a name for the listing.
struct CodeLabel {
  std::string name;
  bool is_code = true;  // false for tables (menus) that are data
};
using CodeLabels = std::multimap<std::size_t, CodeLabel>;

// Text for a byte string: printable ASCII as is, the rest as \xNN, quoted.
std::string quoted(const std::uint8_t* bytes, std::size_t count);
std::string hex_bytes(const std::uint8_t* bytes, std::size_t count, std::size_t limit);

// A built-in command's code with its name ("11 BegFile").
std::string command_text(int code);

// Appends the disassembly of a code segment. Code is followed from the
// labels and from the jump and call targets it reaches; everything else is
// shown as data bytes.
void disassemble(ByteView code, const CodeLabels& labels, std::string& out);

// A key code as the listing shows it: its hexadecimal value and, when it
// has one, its name ("1070 <F1>").
std::string key_text(unsigned key);

// Appends the listing of a key-table segment.
void dump_key_tables(ByteView segment, CodeLabels& labels, std::string& out);

// Appends the listing of the command-map record at address in the code and
// labels its stubs and entry bodies for the disassembly.
void dump_command_map(ByteView code, std::size_t address, CodeLabels& labels, std::string& out);
