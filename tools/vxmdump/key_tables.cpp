// The key-table segment: tables of key lists, nested for two-key sequences.
#include <cstdio>

#include "dump.h"
#include "keys/key_codes.h"

namespace {

// Set in a key's 32-bit value when it leads to another key list; the other 31 bits are then that
// list's offset in the table's list area.
constexpr std::uint32_t NESTED_LIST = 0x80000000u;
constexpr int MAX_NESTING = 4;

std::string hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFFu);
  return text;
}

std::string action_text(std::uint32_t action) {
  auto value = static_cast<std::int32_t>(action);
  // Code addresses are stored with 256 added, which keeps 0 to 255 for built-in commands: 256 is
  // code 0 and 300 is code 44.
  if (value >= 0 && value < 256) return "command " + command_text(value);
  if (value >= 256) return "code " + std::to_string(value - 256);
  return "action " + std::to_string(value);
}

// The key list at offset `at` of the table's list area; returns nothing,
// appends its lines indented by depth.
void dump_list(ByteView area, std::size_t at, int depth, CodeLabels& labels, const std::string& table_name,
               std::string& out) {
  if (depth > MAX_NESTING) throw DamagedFile("key lists nested too deeply");
  std::string indent(static_cast<std::size_t>(4 + 2 * depth), ' ');
  std::size_t title_length = area.u8(at, "key list");
  ByteView title = area.sub(at + 1, title_length, "key list title");
  std::size_t count_at = at + 1 + title_length;
  std::size_t n = area.u16(count_at, "key list");
  if (n == 0) {
    out += indent + "(no keys)\n";
    return;
  }
  if (title_length > 0) {
    // The stored length may count a closing zero byte, which is left out of the display.
    std::size_t text_length = title.data[title_length - 1] == 0 ? title_length - 1 : title_length;
    out += indent + "title " + key_display(title.data, text_length) + "\n";
  }
  std::size_t keys_at = count_at + 2;
  // All keys stand before all values, two bytes and four bytes each. With keys at 6 and n = 3, the
  // values begin at 12 and end at 24.
  std::size_t values_at = keys_at + 2 * n;
  // Checking both arrays at once makes a cut-off list fail before any of its key lines is added.
  area.need(keys_at, 6 * n, "key list");
  for (std::size_t i = 0; i < n; ++i) {
    unsigned key = area.u16(keys_at + 2 * i, "key");
    std::uint32_t value = area.u32(values_at + 4 * i, "key action");
    if (value & NESTED_LIST) {
      std::size_t nested = value & ~NESTED_LIST;
      out += indent + "key " + key_text(key) + " -> second keys at " + std::to_string(nested) + "\n";
      // Offsets must grow with each level, so damaged lists cannot form a loop. The key's line is
      // already in the listing when this throws.
      if (nested <= at) throw DamagedFile("key list points backwards");
      dump_list(area, nested, depth + 1, labels, table_name, out);
      continue;
    }
    out += indent + "key " + key_text(key) + " -> " + action_text(value) + "\n";
    auto action = static_cast<std::int32_t>(value);
    // The label makes the disassembly follow the key's body, with the added 256 taken off again.
    if (action >= 256)
      labels.emplace(static_cast<std::size_t>(action - 256), CodeLabel{table_name + " key " + key_text(key)});
  }
}

}  // namespace

std::string key_display(const std::uint8_t* bytes, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    if (bytes[i] >= 1 && bytes[i] <= 7)
      text.append(key_prefix_name(bytes[i])).append(" ");
    else
      text.push_back(static_cast<char>(bytes[i]));
  }
  return quoted(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string key_text(unsigned key) {
  std::string name;
  std::string text = hex4(key);
  if (key_name(static_cast<KeyCode>(key), name)) text += " <" + name + ">";
  return text;
}

void dump_key_tables(ByteView segment, CodeLabels& labels, std::string& out) {
  std::size_t count = segment.u16(0, "key-table segment");
  out += "Key tables: " + std::to_string(count) + "\n";
  std::size_t at = 2;
  for (std::size_t t = 0; t < count; ++t) {
    std::uint16_t word = segment.u16(at, "key table");
    // The low 15 bits count the whole table, head included, so 0x8020 is a named table of 32
    // bytes.
    std::size_t length = word & 0x7FFFu;
    bool named = (word & 0x8000u) != 0;
    // Keeps length - 4 below from wrapping around, and makes each turn move forward.
    if (length < 4) throw DamagedFile("key table at " + std::to_string(at) + " shorter than its head");
    ByteView table = segment.sub(at, length, "key table");
    std::string name = named ? "keydef@" + std::to_string(at) : "default";
    out += "  table at " + std::to_string(at) + (named ? " (named)" : " (unnamed)") + ", " + std::to_string(length) +
           " bytes\n";
    // Nested offsets count from behind the four-byte head, where the outermost list stands at 0.
    dump_list(table.sub(4, length - 4, "key table"), 0, 0, labels, name, out);
    at += length;
  }
  // A table running past the end has already thrown in sub, so a mismatch here means bytes left
  // over.
  if (at != segment.size)
    throw DamagedFile("key-table segment holds " + std::to_string(segment.size) + " bytes, its tables " +
                      std::to_string(at));
}
