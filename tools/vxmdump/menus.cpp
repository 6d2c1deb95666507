// Menu records, help definitions and data definitions in the code: a header
// and texts, with the positions of small code bodies (stubs) that the
// disassembly then follows, and lines of compressed text.
#include "parser/menus.h"

#include <cstdio>
#include <set>

#include "dump.h"
#include "output/compress.h"

namespace {

// The layout is the compiler's own; the listing spells out every field, so
// a wrong constant shows there.
constexpr std::size_t HEADER_SIZE = MENU_HEADER_SIZE;
constexpr std::uint32_t MI_VALUE = MI_STRING_VALUE;
constexpr unsigned HELP_FLAGS = MF_X_ZERO | MF_Y_ZERO;

struct FlagName {
  std::uint32_t bits;
  const char* name;
};
constexpr FlagName MENU_FLAGS[] = {
    {MF_HISTORY, "history"},       {MF_HISTORY_STUB, "history-stub"},
    {MF_ITEM_HELP, "item-help"},   {MF_ESCAPE, "escape"},
    {MF_MENUBAR, "menubar"},       {MF_X_ZERO, "x-zero"},
    {MF_Y_ZERO, "y-zero"},         {MF_SHOW_KEYS, "keys"},
    {MF_CHECKBOXES, "checkboxes"},
};
constexpr FlagName CLOSE_NAMES[] = {
    {MI_CLOSE_BEFORE, "closebefore"},
    {MI_CLOSE_ALL_BEFORE, "closeallbefore"},
    {MI_CLOSE_AFTER, "closeafter"},
    {MI_CLOSE_ALL_AFTER, "closeallafter"},
    {MI_DIVIDE, "divide"},
    {MI_SKIP, "skip"},
};
constexpr FlagName ITEM_FLAGS[] = {
    {MI_HELP, "help"},
    {MI_ACTION, "action"},
    {MI_CLOSE_STUB, "close-stub"},
};

std::string hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

void add_word(std::string& words, const std::string& word) {
  if (!words.empty()) words += ' ';
  words += word;
}

// "0x01D0 (escape x-zero y-zero keys)": the words, then the named bits, then
// any others.
std::string flag_names(std::uint32_t flags, std::uint32_t rest, int digits, const FlagName* names, std::size_t count,
                       std::string words) {
  for (std::size_t i = 0; i < count; ++i) {
    if ((rest & names[i].bits) != names[i].bits) continue;
    rest &= ~names[i].bits;
    add_word(words, names[i].name);
  }
  if (rest != 0) add_word(words, hex(rest, digits));
  return hex(flags, digits) + " (" + words + ")";
}

std::string menu_flags(unsigned flags) { return flag_names(flags, flags, 4, MENU_FLAGS, std::size(MENU_FLAGS), ""); }

// The close behaviour by its word, the value field's type, then the rest.
std::string item_flags(std::uint32_t flags) {
  std::string words;
  std::uint32_t close = flags & MI_CLOSE_MASK;
  std::uint32_t rest = flags & ~MI_CLOSE_MASK;
  if (close == 0 && (flags & MI_CLOSE_STUB) == 0) words = "dontclose";
  for (const FlagName& row : CLOSE_NAMES)
    if (close == row.bits) words = row.name;
  if (close != 0 && words.empty()) words = "close " + hex(close, 8);
  if ((flags & MI_INTEGER_VALUE) == MI_INTEGER_VALUE) {
    add_word(words, "integer-value");
    rest &= ~MI_INTEGER_VALUE;
  } else if ((flags & MI_VALUE) != 0) {
    add_word(words, "string-value");
    rest &= ~MI_VALUE;
  }
  return flag_names(flags, rest, 8, ITEM_FLAGS, std::size(ITEM_FLAGS), words);
}

// A counted text: its length byte, then the bytes.
std::string counted_text(ByteView code, std::size_t& at, const char* what) {
  std::size_t length = code.u8(at, what);
  ByteView text = code.sub(at + 1, length, what);
  at += 1 + length;
  return quoted(text.data, text.size);
}

// The text without its quotes, for a label.
std::string unquoted(const std::string& text) { return text.substr(1, text.size() - 2); }

// An action value: a built-in command below 256, else a code position + 256.
std::string action_text(unsigned action) {
  return action < 256 ? "command " + command_text(static_cast<int>(action)) : "code " + std::to_string(action - 256);
}

// The NUL-terminated key name at a code position. The longest, a sequence
// of two keys with their shift states, is far shorter than the limit.
std::string key_name_text(ByteView code, std::size_t at) {
  constexpr std::size_t LONGEST = 64;
  std::size_t end = at;
  while (code.u8(end, "key name") != 0)
    if (++end - at > LONGEST) throw DamagedFile("key name at " + std::to_string(at) + " has no end");
  return key_display(code.data + at, end - at);
}

// The lines of a compressed text that begins at `at` and may run to the end
// of the code: false when the bytes there hold none.
bool read_lines(ByteView code, std::size_t at, std::vector<std::string>& lines, std::size_t& used, std::string& error) {
  if (at > code.size) {
    error = "it starts past the end of the code";
    return false;
  }
  return decompress_lines(code.data + at, code.size - at, lines, used, error);
}

void list_lines(const std::vector<std::string>& lines, std::string& out) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    out += "  line " + std::to_string(i + 1) + ": " +
           quoted(reinterpret_cast<const std::uint8_t*>(lines[i].data()), lines[i].size()) + "\n";
}

std::string lines_count(std::size_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); }

}  // namespace

void dump_menu(ByteView code, std::size_t address, CodeLabels& labels, std::vector<std::size_t>& stubs,
               std::string& out) {
  const std::string where = std::to_string(address);
  if (code.u8(address, "menu") != MENU_MARK) throw DamagedFile("no menu at " + where + " (no 247 there)");
  code.need(address, HEADER_SIZE, "menu header");
  unsigned flags = code.u16(address + 1, "menu header");
  std::size_t n = code.u8(address + 3, "menu header");
  bool bar = (flags & MF_MENUBAR) != 0;
  std::size_t at = address + HEADER_SIZE;
  std::string name = counted_text(code, at, "menu name");
  std::string title = counted_text(code, at, "menu title");
  std::size_t quick_at = at;
  code.need(quick_at, bar ? 2 * n : n, "menu quick keys");
  at += bar ? 2 * n : n;
  std::string body;
  const std::string label = "menu " + unquoted(name);
  body += "  marker " + std::to_string(MENU_MARK) + ", flags " + menu_flags(flags) + "\n";
  body += "  width " + std::to_string(code.u8(address + 4, "menu header")) + ", history " +
          std::to_string(code.u8(address + 5, "menu header")) + ", x " +
          std::to_string(code.u16(address + 6, "menu header")) + ", y " +
          std::to_string(code.u16(address + 8, "menu header")) + "\n";
  body += "  title " + title + "\n";
  body += "  quick keys " + quoted(code.data + quick_at, n);
  if (bar) body += " " + quoted(code.data + quick_at + n, n);
  body += "\n";
  if ((flags & MF_HISTORY_STUB) != 0) {
    unsigned stub = code.u16(at, "menu history stub");
    at += 2;
    body += "  history code " + std::to_string(stub) + "\n";
    labels.emplace(stub, CodeLabel{label + " history"});
    stubs.push_back(stub);
  }
  std::set<std::size_t> labelled;  // an action many items share is named once
  auto stub_label = [&](std::size_t stub, const std::string& what) {
    if (!labelled.insert(stub).second) return;
    labels.emplace(stub, CodeLabel{label + " " + what});
    stubs.push_back(stub);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const std::string item = "item " + std::to_string(i + 1);
    std::uint32_t item_flags_value = code.u32(at, "menu item");
    at += 4;
    std::string lines = "    flags " + item_flags(item_flags_value) + "\n";
    if ((item_flags_value & MI_CLOSE_STUB) != 0) {
      unsigned stub = code.u16(at, "menu item close stub");
      at += 2;
      lines += "    close code " + std::to_string(stub) + "\n";
      stub_label(stub, item + " close");
    }
    unsigned position = code.u8(at++, "menu item");
    std::string text = counted_text(code, at, "menu item text");
    std::uint8_t lower = code.data[quick_at + i];
    std::string quick = lower == 0 && position == 0 ? "no quick key" : "quick key " + quoted(&lower, 1);
    if (bar) quick += "/" + quoted(code.data + quick_at + n + i, 1);
    if (position != 0) quick += " at " + std::to_string(position);
    body += "  " + item + " " + text + ", " + quick + "\n" + lines;
    if ((item_flags_value & MI_HELP) != 0) body += "    help " + counted_text(code, at, "menu item help") + "\n";
    if ((item_flags_value & MI_VALUE) != 0) {
      unsigned stub = code.u16(at, "menu item value");
      auto width = static_cast<std::int8_t>(code.u8(at + 2, "menu item value"));
      at += 3;
      body += "    value code " + std::to_string(stub) + ", width " + std::to_string(width) + "\n";
      stub_label(stub, item + " value");
    }
    if ((item_flags_value & MI_ACTION) == 0) continue;
    unsigned action = code.u16(at, "menu item action");
    at += 2;
    body += "    action " + action_text(action) + "\n";
    if (action >= 256) stub_label(action - 256, item + " action");
    if ((flags & MF_SHOW_KEYS) == 0) continue;
    unsigned key = code.u16(at, "menu item key name");
    at += 2;
    if (key == NO_KEY_TEXT) {
      body += "    key none\n";
      continue;
    }
    body += "    key " + key_name_text(code, key) + " at " + std::to_string(key) + "\n";
    labels.emplace(key, CodeLabel{label + " " + item + " key", false});
  }
  out += "Menu at " + where + ": " + name + ", " + std::to_string(n) + (n == 1 ? " item, " : " items, ") +
         std::to_string(at - address) + " bytes\n" + body;
  labels.emplace(address, CodeLabel{label, false});
}

void dump_help_definition(ByteView code, std::size_t address, CodeLabels& labels, std::string& out) {
  const std::string where = std::to_string(address);
  code.need(address, HEADER_SIZE, "help definition header");
  unsigned flags = code.u16(address + 1, "help definition header");
  if (code.data[address] != 0 || code.data[address + 5] != 0 || (flags & ~HELP_FLAGS) != 0)
    throw DamagedFile("no help definition at " + where + " (its header holds more than a help's)");
  unsigned height = code.data[address + 3];
  std::size_t at = address + HEADER_SIZE;
  std::string title = counted_text(code, at, "help definition title");
  // A definition without lines has height 0 unless its `height` option
  // says otherwise: its lines take no bytes, and what follows its title
  // belongs to something else.
  std::vector<std::string> lines;
  std::size_t used = 0;
  std::string error = "height 0";
  bool readable = height != 0 && read_lines(code, at, lines, used, error);
  out += "Help definition at " + where + ": " + lines_count(lines.size()) + ", " + std::to_string(at + used - address) +
         " bytes\n";
  out += "  flags " + menu_flags(flags) + "\n";
  out += "  height " + std::to_string(height) + ", width " + std::to_string(code.data[address + 4]) + ", x " +
         std::to_string(code.u16(address + 6, "help definition header")) + ", y " +
         std::to_string(code.u16(address + 8, "help definition header")) + "\n";
  out += "  title " + title + "\n";
  if (readable)
    out += "  lines at " + std::to_string(at) + "\n";
  else
    out += "  no lines at " + std::to_string(at) + " (" + error + ")\n";
  list_lines(lines, out);
  labels.emplace(address, CodeLabel{"help@" + where, false});
}

void dump_data_definition(ByteView code, std::size_t address, CodeLabels& labels, std::string& out) {
  const std::string where = std::to_string(address);
  std::vector<std::string> lines;
  std::size_t used = 0;
  std::string error;
  labels.emplace(address, CodeLabel{"data@" + where, false});
  // A definition without lines takes no bytes: what its address holds then
  // belongs to something else.
  if (!read_lines(code, address, lines, used, error)) {
    out += "Data definition at " + where + ": no lines there (" + error + ")\n";
    return;
  }
  out += "Data definition at " + where + ": " + lines_count(lines.size()) + ", " + std::to_string(used) + " bytes\n";
  list_lines(lines, out);
}
