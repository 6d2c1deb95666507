// vxmrun [--steps N] FILE [ENTRY [ARGUMENT...]]: runs a compiled macro file
// without the editor. ENTRY is Main (the default), WhenLoaded, WhenPurged, a
// public procedure's name or @POSITION (a code position); each ARGUMENT is
// an integer, or s:TEXT for a string. What Write and WriteLine write goes to
// standard output, and so does one "@ ..." line for every other command.
//
// Exit code 0 when the entry returns or halts, 1 on a run-time fault (the
// reason goes to standard error), 2 when the file cannot be read or run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "machine.h"
#include "output/config_area.h"
#include "output/macro_file.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: vxmrun [--steps N] FILE [Main|WhenLoaded|WhenPurged|NAME|@POSITION [ARGUMENT...]]\n");
  return 2;
}

// Folds only A to Z, so the result does not depend on the locale; bytes outside that range must
// match exactly.
bool equal_no_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Base 0 lets the prefix choose the radix: "16", "0x10" and "020" all give 16. The end pointer
// must reach the terminator, so "12x" is refused. The range joins signed and unsigned 32-bit
// values, -2147483648 to 4294967295. On failure value may already be overwritten, so callers use
// it only after true.
bool parse_integer(const std::string& text, std::int64_t& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 0);
  return errno == 0 && *end == '\0' && value >= INT32_MIN && value <= UINT32_MAX;
}

struct Loaded {
  std::vector<std::uint8_t> code;
  // -1 marks an entry point the file does not have; main tests for it before accepting a name.
  std::int32_t entry[ENTRY_POINT_COUNT] = {-1, -1, -1, -1};
  std::vector<std::pair<std::string, std::int32_t>> publics;
};

// A macro file: header, text block, key tables, publics, code. Returns an
// error text, empty when loaded.
std::string load(const std::vector<std::uint8_t>& file, Loaded& loaded) {
  // The size test must come first: it keeps the header reads below inside the buffer.
  if (file.size() < static_cast<std::size_t>(MACRO_HEADER_SIZE) || load_le16(file.data() + CA_MARKER) != 0xFFFF ||
      std::memcmp(file.data() + CA_SIGNATURE, FILE_SIGNATURE, SIGNATURE_LENGTH) != 0)
    return "not a macro file";
  if (file[CA_KIND] != FK_MACRO) return "only macro files are run (file kind " + std::to_string(file[CA_KIND]) + ")";
  for (int i = 0; i < ENTRY_POINT_COUNT; ++i)
    loaded.entry[i] = static_cast<std::int32_t>(load_le32(file.data() + CA_ENTRY_POINTS + 4 * i));
  std::uint32_t size[SEGMENT_COUNT];
  std::uint32_t offset[SEGMENT_COUNT];
  // Each row holds a 16-bit size followed by a 32-bit offset.
  for (int i = 0; i < SEGMENT_COUNT; ++i) {
    const std::uint8_t* row = file.data() + CA_SEGMENTS + SEGMENT_ENTRY_SIZE * i;
    size[i] = load_le16(row);
    offset[i] = load_le32(row + 2);
  }
  // Segment offsets count from the end of the text block, which follows the header directly.
  const std::size_t base = MACRO_HEADER_SIZE + std::size_t{size[SEG_TEXT]};
  // Only the publics and code segments are checked, as no others are read here.
  auto fits = [&](int segment) { return base + offset[segment] + size[segment] <= file.size(); };
  if (!fits(SEG_PUBLICS) || !fits(SEG_CODE)) return "segments run past the end of the file";
  const std::uint8_t* code = file.data() + base + offset[SEG_CODE];
  loaded.code.assign(code, code + size[SEG_CODE]);
  const std::uint8_t* publics = file.data() + base + offset[SEG_PUBLICS];
  // A segment too short for its head counts as having no publics and is not an error.
  if (size[SEG_PUBLICS] >= PUBLICS_HEAD_SIZE) {
    const std::size_t count = load_le16(publics + 2);
    std::size_t at = PUBLICS_HEAD_SIZE;
    for (std::size_t i = 0; i < count; ++i) {
      // The fixed part of the record must fit before its length byte is read; the second test then
      // covers the name itself.
      if (at + PR_NAME > size[SEG_PUBLICS]) return "publics segment is damaged";
      const std::size_t length = publics[at + PR_NAME_LEN];
      if (at + PR_NAME + length > size[SEG_PUBLICS]) return "publics segment is damaged";
      // The address is widened from 16 bits without sign, so 0xFFFF arrives as 65535 and not as
      // -1.
      loaded.publics.emplace_back(std::string(reinterpret_cast<const char*>(publics + at + PR_NAME), length),
                                  load_le16(publics + at + PR_ADDRESS));
      // Records vary in length: a 5-character name puts the next one PR_NAME + 5 bytes on.
      at += PR_NAME + length;
    }
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  MachineOptions options;
  int i = 1;
  // Options are recognised only before FILE; later words are taken as the entry name or its
  // arguments.
  while (i < argc && std::strncmp(argv[i], "--", 2) == 0) {
    std::int64_t n = 0;
    if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc && parse_integer(argv[i + 1], n) && n > 0) {
      options.step_limit = static_cast<std::uint64_t>(n);
      i += 2;
    } else {
      return usage();
    }
  }
  if (i >= argc) return usage();
  const char* name = argv[i++];
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vxmrun: cannot open '%s'\n", name);
    return 2;
  }
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Loaded loaded;
  if (std::string error = load(bytes, loaded); !error.empty()) {
    std::fprintf(stderr, "vxmrun: %s: %s\n", name, error.c_str());
    return 2;
  }
  const std::string entry_name = i < argc ? argv[i++] : "Main";
  std::int32_t entry = -1;
  static const char* const ENTRY_NAMES[ENTRY_POINT_COUNT] = {"Main", "WhenLoaded", "WhenPurged", "MainMenu"};
  bool found = false;
  std::int64_t position = 0;
  // "@0x10" selects position 16 without any lookup; a bare "@" falls through to the name searches.
  if (entry_name.size() > 1 && entry_name[0] == '@' && parse_integer(entry_name.substr(1), position)) {
    entry = static_cast<std::int32_t>(position);
    found = true;
  }
  // Built-in names go before publics. One whose entry is -1 leaves found false, so a public of the
  // same name can still match. MainMenu lies outside this loop.
  for (int e = 0; e < 3 && !found; ++e)
    if (equal_no_case(entry_name, ENTRY_NAMES[e])) {
      entry = loaded.entry[e];
      found = entry != -1;
    }
  // The first matching public wins, and an address of 0xFFFF is passed over.
  for (const auto& [public_name, address] : loaded.publics)
    if (!found && equal_no_case(entry_name, public_name) && address != 0xFFFF) {
      entry = address;
      found = true;
    }
  if (!found) {
    std::fprintf(stderr, "vxmrun: %s: no entry point '%s'\n", name, entry_name.c_str());
    return 2;
  }
  std::vector<EntryArgument> arguments;
  for (; i < argc; ++i) {
    EntryArgument a;
    std::int64_t n = 0;
    if (std::strncmp(argv[i], "s:", 2) == 0) {
      a.is_string = true;
      a.text = argv[i] + 2;
      // Longer text is cut to 255 characters without a message.
      if (a.text.size() > 255) a.text.resize(255);
    } else if (parse_integer(argv[i], n)) {
      // Going through unsigned keeps the low 32 bits, so 4294967295 is passed as -1.
      a.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
    } else {
      std::fprintf(stderr, "vxmrun: argument '%s' is neither an integer nor s:TEXT\n", argv[i]);
      return 2;
    }
    arguments.push_back(a);
  }
  std::string out;
  // The machine keeps a reference to out, so out has to be declared first and outlive it. The code
  // image is moved away and loaded.code must not be used afterwards.
  Machine machine(std::move(loaded.code), options, out);
  int status = 0;
  try {
    machine.run(entry, arguments);
  } catch (const RunFault& f) {
    // Output gathered before the fault is still printed, and flushed so that it comes ahead of the
    // error message when both streams share a terminal.
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::fprintf(stderr, "vxmrun: %s: %s\n", name, f.what());
    return 1;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return status;
}
