// vxmdump FILE: lists a macro file, a configuration macro file, an interface
// file, a settings file or a debugger file: header, text block, key tables,
// publics, configuration area, a disassembly of the code and the debugger
// information.
//
// --cmdmap ADDRESS (any number of times) lists the command-map record at
// that code address, whose stubs and bodies are then disassembled too.
// --menu, --helpdef and --datadef ADDRESS list a menu record, a help or a
// data definition there; those the file names (the menu at the MainMenu
// entry, the menus MENU and MENUSTR open, the records passed to built-in
// commands, an interface's KeyAssignments help) are listed without being
// asked for.
//
// Exit code 0 when the whole file was listed, 1 when it is damaged (the
// listing up to the damage is printed, the reason goes to standard error),
// 2 when it cannot be read.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "dump.h"
#include "output/compress.h"
#include "output/config_area.h"
#include "output/macro_file.h"
#include "platform/os_files.h"

void ByteView::need(std::size_t at, std::size_t count, const char* what) const {
  if (at > size || count > size - at)
    throw DamagedFile(std::string(what) + " runs past the end (" + std::to_string(count) + " bytes at " +
                      std::to_string(at) + " of " + std::to_string(size) + ")");
}
std::uint8_t ByteView::u8(std::size_t at, const char* what) const {
  need(at, 1, what);
  return data[at];
}
std::uint16_t ByteView::u16(std::size_t at, const char* what) const {
  need(at, 2, what);
  return load_le16(data + at);
}
std::uint32_t ByteView::u32(std::size_t at, const char* what) const {
  need(at, 4, what);
  return load_le32(data + at);
}
ByteView ByteView::sub(std::size_t at, std::size_t count, const char* what) const {
  need(at, count, what);
  return ByteView{data + at, count};
}

std::string quoted(const std::uint8_t* bytes, std::size_t count) {
  std::string text = "\"";
  for (std::size_t i = 0; i < count; ++i) {
    unsigned c = bytes[i];
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      text += static_cast<char>(c);
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02X", c);
      text += esc;
    }
  }
  return text + "\"";
}

std::string hex_bytes(const std::uint8_t* bytes, std::size_t count, std::size_t limit) {
  std::string text;
  for (std::size_t i = 0; i < count && i < limit; ++i) {
    char h[4];
    std::snprintf(h, sizeof h, "%02X", bytes[i]);
    if (i) text += ' ';
    text += h;
  }
  if (count > limit) text += " ...";
  return text;
}

ReadOutcome read_whole_file(const char* name, std::vector<std::uint8_t>& bytes) {
  int handle = os_open('r', name);
  if (handle < 0) return errno == EISDIR ? READ_NOT_A_FILE : READ_CANNOT_OPEN;
  // Devices hold no file to list (a device may never end).
  if (!os_handle_is_file(handle)) {
    os_close(handle);
    return READ_NOT_A_FILE;
  }
  ReadOutcome outcome = READ_DONE;
  std::uint8_t chunk[65536];
  for (;;) {
    std::int64_t n = os_read(handle, chunk, sizeof chunk);
    if (n < 0) {
      outcome = READ_FAILED;
      break;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (bytes.size() > LARGEST_FILE) {
      outcome = READ_TOO_LONG;
      break;
    }
  }
  os_close(handle);
  return outcome;
}

namespace {

const char* const ENTRY_NAMES[ENTRY_POINT_COUNT] = {"Main", "WhenLoaded", "WhenPurged", "MainMenu"};

struct Segments {
  SegmentEntry entry[SEGMENT_COUNT];
  std::uint32_t raw_offset[SEGMENT_COUNT];
};

struct Listing {
  ByteView file;
  std::string out;
  CodeLabels labels;
  std::int32_t entry[ENTRY_POINT_COUNT] = {};
  Segments seg{};
  ListingRequests requests;
  std::int32_t key_assignments = -1;  // the area's KeyAssignments offset

  void flush() {
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
  }
};

std::string kind_name(unsigned kind) {
  switch (kind) {
    case FK_MACRO: return "macro file";
    case FK_CONFIG: return "configuration macro file or settings file";
    case FK_DEBUG_INFO: return "debugger information";
    case FK_INTERFACE: return "interface";
    case FK_INTERFACE_ALT: return "interface (alternate)";
    default: return "unknown";
  }
}

std::string address_text(std::int32_t value) { return value == -1 ? "none" : std::to_string(value); }

void read_head(Listing& l) {
  ByteView& f = l.file;
  f.need(0, MACRO_HEADER_SIZE, "header");
  if (f.u16(CA_MARKER, "header") != 0xFFFF || std::memcmp(f.data + CA_SIGNATURE, FILE_SIGNATURE, SIGNATURE_LENGTH) != 0)
    throw DamagedFile("no macro file signature");
  unsigned kind = f.data[CA_KIND];
  l.out += "File kind: " + std::to_string(kind) + " (" + kind_name(kind) + ")\n";
  if (kind == FK_DEBUG_INFO) return;
  l.out += "Entry points:";
  for (int i = 0; i < ENTRY_POINT_COUNT; ++i) {
    l.entry[i] = static_cast<std::int32_t>(f.u32(CA_ENTRY_POINTS + 4 * static_cast<std::size_t>(i), "header"));
    l.out += std::string(i ? ", " : " ") + ENTRY_NAMES[i] + " " + address_text(l.entry[i]);
  }
  l.out += "\nSegments (size, offset):\n";
  static const char* const names[SEGMENT_COUNT] = {"key tables", "publics", "code", "text block"};
  for (int i = 0; i < SEGMENT_COUNT; ++i) {
    std::size_t at = CA_SEGMENTS + SEGMENT_ENTRY_SIZE * static_cast<std::size_t>(i);
    l.seg.entry[i].size = f.u16(at, "header");
    l.seg.raw_offset[i] = f.u32(at + 2, "header");
    l.seg.entry[i].offset = static_cast<std::uint16_t>(l.seg.raw_offset[i] & 0xFFFFu);
    char line[80];
    std::snprintf(line, sizeof line, "  %-11s %6u %6d\n", names[i], l.seg.entry[i].size,
                  static_cast<std::int32_t>(l.seg.raw_offset[i]));
    l.out += line;
  }
}

void dump_text_block(Listing& l, ByteView block, std::size_t first_length) {
  if (block.size == 0) {
    l.out += "Text block: none\n";
    return;
  }
  l.out += "Text block: " + std::to_string(block.size) + " bytes\n";
  l.out += "  line 1: " + quoted(block.data, first_length) + "\n";
  ByteView packed = block.sub(first_length, block.size - first_length, "text block");
  if (packed.size == 0) return;
  std::vector<std::string> lines;
  std::size_t used = 0;
  std::string error;
  if (!decompress_lines(packed.data, packed.size, lines, used, error)) throw DamagedFile("text block: " + error);
  if (used != packed.size)
    throw DamagedFile("text block: compressed lines take " + std::to_string(used) + " of " +
                      std::to_string(packed.size) + " bytes");
  for (std::size_t i = 0; i < lines.size(); ++i)
    l.out += "  line " + std::to_string(i + 2) + ": " +
             quoted(reinterpret_cast<const std::uint8_t*>(lines[i].data()), lines[i].size()) + "\n";
}

void dump_publics(Listing& l, ByteView publics) {
  if (publics.size == 0) {
    l.out += "Publics: not in this file\n";
    return;
  }
  std::size_t total = publics.u16(0, "publics");
  std::size_t count = publics.u16(2, "publics");
  if (total != publics.size)
    throw DamagedFile("publics segment says " + std::to_string(total) + " bytes, the header " +
                      std::to_string(publics.size));
  l.out += "Publics: " + std::to_string(count) + "\n";
  std::size_t at = PUBLICS_HEAD_SIZE;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t link = publics.u16(at + PR_LINK, "public record");
    std::size_t name_length = publics.u8(at + PR_NAME_LEN, "public record");
    if (link != name_length + 12) throw DamagedFile("public record at " + std::to_string(at) + " is inconsistent");
    ByteView name = publics.sub(at + PR_NAME, name_length, "public name");
    unsigned address = publics.u16(at + PR_ADDRESS, "public record");
    unsigned kind = publics.u8(at + PR_KIND, "public record");
    static const char* const kinds[] = {"public", "main", "protected"};
    std::string name_text(reinterpret_cast<const char*>(name.data), name.size);
    l.out += "  " + std::string(kind < 3 ? kinds[kind] : "kind " + std::to_string(kind)) + " " +
             quoted(name.data, name.size) + " at " + (address == 0xFFFF ? "none" : std::to_string(address)) + "\n";
    if (address != 0xFFFF) l.labels.emplace(address, CodeLabel{name_text});
    at += PR_NAME + name_length;
  }
  if (at != publics.size) throw DamagedFile("publics segment has bytes after its last record");
}

void dump_keys(Listing& l, ByteView keys) {
  if (keys.size == 0) {
    l.out += "Key tables: only the empty unnamed table\n";
    return;
  }
  dump_key_tables(keys, l.labels, l.out);
}

// The area holds where the KeyAssignments help's lines begin; its header and
// title stand before them. The first title length that leads back to a
// help's header gives where the definition begins; false when none does.
bool key_assignments_header(ByteView code, std::int32_t lines_at, std::size_t& address) {
  if (lines_at < 0 || static_cast<std::size_t>(lines_at) > code.size) return false;
  auto end = static_cast<std::size_t>(lines_at);
  for (std::size_t title = 0; title <= 255 && title + 11 <= end; ++title) {
    const std::uint8_t* head = code.data + end - title - 11;
    if (head[10] == title && head[0] == 0 && head[5] == 0 && head[2] == 0 && (head[1] & ~0xC0u) == 0) {
      address = end - title - 11;
      return true;
    }
  }
  return false;
}

// The menus, help and data definitions asked for and those the code names,
// with those named by the code of menus found on the way, in address order.
// Their stubs are labelled for the disassembly.
void dump_definitions(Listing& l, ByteView code) {
  CodeTracer tracer(code);
  for (const auto& [at, label] : l.labels)
    if (label.is_code) tracer.enter(at);
  // Listed in address order: the order they are found in does not show.
  std::vector<DefinitionRef> queue = l.requests.definitions;
  DefinitionRef known[2];
  std::size_t known_count = 0;
  if (l.entry[3] != -1) known[known_count++] = {static_cast<std::size_t>(l.entry[3]), DEF_MENU};
  if (std::size_t help = 0; key_assignments_header(code, l.key_assignments, help))
    known[known_count++] = {help, DEF_HELP};
  queue.insert(queue.end(), known, known + known_count);
  std::vector<DefinitionRef> named = tracer.take_references();
  queue.insert(queue.end(), named.begin(), named.end());
  std::map<std::pair<std::size_t, int>, std::string> listed;
  auto append_listed = [&] {
    for (const auto& entry : listed) l.out += entry.second;
  };
  try {
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const DefinitionRef ref = queue[i];
      std::string& text = listed[{ref.address, ref.kind}];
      if (!text.empty()) continue;
      std::vector<std::size_t> stubs;
      switch (ref.kind) {
        case DEF_MENU: dump_menu(code, ref.address, l.labels, stubs, text); break;
        case DEF_HELP: dump_help_definition(code, ref.address, l.labels, text); break;
        case DEF_DATA: dump_data_definition(code, ref.address, l.labels, text); break;
      }
      for (std::size_t stub : stubs) tracer.enter(stub);
      named = tracer.take_references();
      queue.insert(queue.end(), named.begin(), named.end());
    }
  } catch (const DamagedFile&) {
    append_listed();
    throw;
  }
  append_listed();
}

void dump_code(Listing& l, ByteView code) {
  for (std::size_t address : l.requests.command_maps) dump_command_map(code, address, l.labels, l.out);
  for (int i = 0; i < ENTRY_POINT_COUNT; ++i)
    if (l.entry[i] != -1) l.labels.emplace(static_cast<std::size_t>(l.entry[i]), CodeLabel{ENTRY_NAMES[i], i != 3});
  dump_definitions(l, code);
  l.out += "Code: " + std::to_string(code.size) + " bytes\n";
  disassemble(code, l.labels, l.out);
}

// An MS-DOS date and time as a readable moment; "none" when both are 0.
std::string stamp_text(unsigned date, unsigned time) {
  if (date == 0 && time == 0) return "none";
  char text[40];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", 1980 + (date >> 9), (date >> 5) & 15u, date & 31u,
                time >> 11, (time >> 5) & 63u, (time & 31u) * 2);
  return text;
}

void dump_area_fields(Listing& l) {
  const ByteView& f = l.file;
  f.need(0, INTERFACE_HEADER_SIZE, "interface header");
  auto help = static_cast<std::int32_t>(f.u32(CA_KEY_ASSIGNMENTS, "area"));
  auto prompt = static_cast<std::int32_t>(f.u32(CA_PROMPT_KEYS, "area"));
  l.out += "KeyAssignments help: " + address_text(help) + "\n";
  l.out += "PromptKeys table: " + address_text(prompt) + "\n";
  l.out += "Editor length: " + std::to_string(f.u32(CA_EDITOR_LENGTH, "area")) + "\n";
  l.out += "Stamps: settings " + stamp_text(f.u16(CA_CONFIG_DATE, "area"), f.u16(CA_CONFIG_TIME, "area")) +
           ", interface " + stamp_text(f.u16(CA_INTERFACE_DATE, "area"), f.u16(CA_INTERFACE_TIME, "area")) + "\n";
  l.out += "Interface length: " + std::to_string(f.u32(CA_INTERFACE_LENGTH, "area")) + "\n";
  const std::uint8_t* name = f.data + CA_SOURCE_NAME;
  l.out += "Source name: " + quoted(name, strnlen(reinterpret_cast<const char*>(name), CA_SOURCE_NAME_ROOM)) + "\n";
  if (help != -1) l.labels.emplace(static_cast<std::size_t>(help), CodeLabel{"help KeyAssignments", false});
  l.key_assignments = help;
}

void dump_settings(Listing& l) {
  dump_named_settings(l.file.sub(CA_SETTINGS, SETTINGS_BLOCK_SIZE, "settings block"), l.out);
}

void dump_trailer(Listing& l, std::size_t end) {
  if (end < l.file.size) l.out += "Debugger information: " + std::to_string(l.file.size - end) + " bytes\n";
}

// The debugger block that starts at `at` and runs to the end of the file,
// read before the code so that its procedures label the listing.
DebugRecords read_debug_trailer(Listing& l, std::size_t at) {
  DebugRecords records = read_debug_block(l.file.sub(at, l.file.size - at, "debugger information"));
  add_debug_labels(records, l.labels);
  return records;
}

// The code, then the debugger block checked against it.
void dump_code_and_debug(Listing& l, ByteView code, std::size_t debug_at) {
  if (debug_at >= l.file.size) {
    dump_code(l, code);
    return;
  }
  DebugRecords records = read_debug_trailer(l, debug_at);
  dump_code(l, code);
  std::vector<bool> starts = instruction_starts(code, l.labels);
  dump_debug_block(records, l.file.size - debug_at, &starts, &l.labels, l.out);
}

// Where an appended debugger block begins: the first of its headers behind
// `from` from which the rest of the file reads as one; the file size when
// there is none.
std::size_t find_debug_block(const ByteView& file, std::size_t from) {
  std::uint8_t head[CA_KIND + 1] = {0xFF, 0xFF};
  std::memcpy(head + CA_SIGNATURE, FILE_SIGNATURE, SIGNATURE_LENGTH);
  head[CA_KIND] = FK_DEBUG_INFO;
  for (std::size_t at = from; at + MACRO_HEADER_SIZE <= file.size; ++at) {
    if (std::memcmp(file.data + at, head, sizeof head) != 0) continue;
    try {
      read_debug_block(file.sub(at, file.size - at, "debugger information"));
      return at;
    } catch (const DamagedFile&) {
    }
  }
  return file.size;
}

// Header, text block, key tables, publics, code.
void dump_macro_file(Listing& l) {
  const Segments& s = l.seg;
  std::size_t text_size = s.entry[SEG_TEXT].size;
  std::uint32_t first_length = s.raw_offset[SEG_TEXT];
  if (first_length > text_size) throw DamagedFile("text block's first line is longer than the block");
  dump_text_block(l, l.file.sub(MACRO_HEADER_SIZE, text_size, "text block"), first_length);
  std::size_t base = MACRO_HEADER_SIZE + text_size;
  for (int i = 0; i < SEG_TEXT; ++i)
    if (s.raw_offset[i] > 0xFFFF) throw DamagedFile("segment offset out of range");
  if (s.entry[SEG_KEY_TABLES].offset != 0 || s.entry[SEG_PUBLICS].offset != s.entry[SEG_KEY_TABLES].size ||
      s.entry[SEG_CODE].offset != s.entry[SEG_PUBLICS].offset + s.entry[SEG_PUBLICS].size)
    throw DamagedFile("segments do not follow each other");
  dump_keys(l, l.file.sub(base, s.entry[SEG_KEY_TABLES].size, "key-table segment"));
  dump_publics(l, l.file.sub(base + s.entry[SEG_PUBLICS].offset, s.entry[SEG_PUBLICS].size, "publics segment"));
  std::size_t code_at = base + s.entry[SEG_CODE].offset;
  dump_code_and_debug(l, l.file.sub(code_at, s.entry[SEG_CODE].size, "code segment"), code_at + s.entry[SEG_CODE].size);
}

// The area, then a text block whose length nothing records: it is what is
// left besides the key tables and the code. Its verbatim first line ends
// where a compressed text that fills the rest begins.
void dump_configuration_file(Listing& l) {
  dump_area_fields(l);
  dump_settings(l);
  // The settings file is the area alone; the segment table still measures
  // the interface written beside it.
  if (l.file.size == CONFIG_AREA_SIZE) {
    l.out += "Nothing follows the area: no text block, key tables or code\n";
    return;
  }
  const Segments& s = l.seg;
  std::size_t keys = s.entry[SEG_KEY_TABLES].size;
  std::size_t code = s.entry[SEG_CODE].size;
  std::size_t debug_at = find_debug_block(l.file, CONFIG_AREA_SIZE);
  std::size_t rest = debug_at - CONFIG_AREA_SIZE;
  if (keys + code > rest) throw DamagedFile("key tables and code run past the end of the file");
  ByteView block = l.file.sub(CONFIG_AREA_SIZE, rest - keys - code, "text block");
  std::size_t first = block.size;
  for (std::size_t split = 0; split < block.size && split <= COMPRESSED_LINE_MAX; ++split) {
    std::vector<std::string> lines;
    std::size_t used = 0;
    std::string error;
    if (decompress_lines(block.data + split, block.size - split, lines, used, error) && used == block.size - split) {
      first = split;
      break;
    }
  }
  dump_text_block(l, block, first);
  dump_keys(l, l.file.sub(CONFIG_AREA_SIZE + block.size, keys, "key-table segment"));
  l.out += "Publics: not in this file (" + std::to_string(s.entry[SEG_PUBLICS].size) + " bytes measured)\n";
  dump_code_and_debug(l, l.file.sub(CONFIG_AREA_SIZE + block.size + keys, code, "code segment"), debug_at);
}

// The interface header, then the segments at their offsets.
void dump_interface(Listing& l) {
  dump_area_fields(l);
  const Segments& s = l.seg;
  for (int i = 0; i < SEG_TEXT; ++i)
    if (s.raw_offset[i] > 0xFFFF) throw DamagedFile("segment offset out of range");
  std::size_t base = INTERFACE_HEADER_SIZE;
  dump_keys(l, l.file.sub(base, s.entry[SEG_KEY_TABLES].size, "key-table segment"));
  dump_publics(l, l.file.sub(base + s.entry[SEG_PUBLICS].offset, s.entry[SEG_PUBLICS].size, "publics segment"));
  std::size_t code_at = base + s.entry[SEG_CODE].offset;
  dump_code(l, l.file.sub(code_at, s.entry[SEG_CODE].size, "code segment"));
  dump_trailer(l, code_at + s.entry[SEG_CODE].size);
}

// An editor executable: its embedded area wherever the signature first
// stands, and the interface appended after the executable's own bytes.
void dump_editor(Listing& l, std::size_t at) {
  l.out += "Editor executable: configuration area at " + std::to_string(at) + "\n";
  Listing area;
  area.file = l.file.sub(at, CONFIG_AREA_SIZE, "configuration area");
  read_head(area);
  dump_area_fields(area);
  dump_settings(area);
  l.out += area.out;
  const std::uint32_t own = area.file.u32(CA_EDITOR_LENGTH, "area");
  if (own == 0) {
    l.out += "Appended interface: none (never burned in)\n";
    return;
  }
  if (own < at + CONFIG_AREA_SIZE || own > l.file.size)
    throw DamagedFile("stored executable length " + std::to_string(own) + " does not fit the file");
  if (own == l.file.size) {
    l.out += "Appended interface: none\n";
    return;
  }
  l.out += "Appended interface: " + std::to_string(l.file.size - own) + " bytes at " + std::to_string(own) + "\n";
  Listing appended;
  appended.file = l.file.sub(own, l.file.size - own, "appended interface");
  read_head(appended);
  dump_interface(appended);
  l.out += appended.out;
}

// Where an executable's configuration area begins, if it has one.
bool find_embedded_area(const ByteView& file, std::size_t& at) {
  static const std::uint8_t pattern[] = {0xFF, 0xFF, 'T', 'a', 'v', 'r', 'i'};
  const std::uint8_t* end = file.data + file.size;
  const std::uint8_t* found = std::search(file.data, end, pattern, pattern + sizeof pattern);
  if (found == end || found == file.data) return false;
  at = static_cast<std::size_t>(found - file.data);
  return true;
}

}  // namespace

bool list_file(ByteView file, const ListingRequests& requests, const std::string& name, std::string& out,
               std::string& damage) {
  Listing l;
  l.file = file;
  l.requests = requests;
  l.out = "File: " + name + " (" + std::to_string(file.size) + " bytes)\n";
  try {
    std::size_t area_at = 0;
    if (find_embedded_area(l.file, area_at)) {
      dump_editor(l, area_at);
      out = std::move(l.out);
      return true;
    }
    read_head(l);
    switch (l.file.data[CA_KIND]) {
      case FK_MACRO: dump_macro_file(l); break;
      case FK_CONFIG: dump_configuration_file(l); break;
      case FK_DEBUG_INFO: dump_debug_block(read_debug_block(l.file), l.file.size, nullptr, nullptr, l.out); break;
      case FK_INTERFACE:
      case FK_INTERFACE_ALT: dump_interface(l); break;
      default: throw DamagedFile("unknown file kind " + std::to_string(l.file.data[CA_KIND]));
    }
  } catch (const DamagedFile& error) {
    damage = error.what();
    out = std::move(l.out);
    return false;
  }
  out = std::move(l.out);
  return true;
}

#ifndef VXMDUMP_NO_MAIN
namespace {

// The record an option asks for, by its word; false for any other word.
bool record_option(const char* word, ListingRequests& requests, std::size_t address) {
  static const std::pair<const char*, DefinitionKind> definitions[] = {
      {"--menu", DEF_MENU}, {"--helpdef", DEF_HELP}, {"--datadef", DEF_DATA}};
  if (std::strcmp(word, "--cmdmap") == 0) {
    requests.command_maps.push_back(address);
    return true;
  }
  for (const auto& [option, kind] : definitions) {
    if (std::strcmp(word, option) != 0) continue;
    requests.definitions.push_back({address, kind});
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  ListingRequests requests;
  int arg = 1;
  for (; arg + 1 < argc; arg += 2) {
    char* end = nullptr;
    unsigned long address = std::strtoul(argv[arg + 1], &end, 0);
    if (end == argv[arg + 1] || *end != 0 || !record_option(argv[arg], requests, address)) break;
  }
  if (arg != argc - 1) {
    std::fprintf(stderr, "usage: vxmdump [--cmdmap|--menu|--helpdef|--datadef ADDRESS]... FILE\n");
    return 2;
  }
  const char* name = argv[arg];
  std::vector<std::uint8_t> bytes;
  std::string damage;
  switch (read_whole_file(name, bytes)) {
    case READ_DONE: break;
    case READ_CANNOT_OPEN: std::fprintf(stderr, "vxmdump: cannot open '%s'\n", name); return 2;
    case READ_NOT_A_FILE: std::fprintf(stderr, "vxmdump: '%s' is not a file\n", name); return 2;
    case READ_FAILED: std::fprintf(stderr, "vxmdump: cannot read '%s'\n", name); return 2;
    case READ_TOO_LONG: damage = "longer than any file the compiler writes"; break;
  }
  std::string out;
  if (damage.empty()) list_file(ByteView{bytes.data(), bytes.size()}, requests, name, out, damage);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  if (!damage.empty()) {
    std::fprintf(stderr, "vxmdump: %s: damaged file: %s\n", name, damage.c_str());
    return 1;
  }
  return 0;
}
#endif
