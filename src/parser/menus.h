// Menus and menu bars: `menu` and `menubar` blocks laid down as records in
// the image, with the small code bodies (stubs) of their items before them.
//
// The 10-byte header and the option list are shared with help definitions.
// The names of the keys bound to the items' actions are only known once the
// whole unit is compiled; fill_menu_key_texts appends them afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Symbol;

// Where an option may appear (a mask): a menu, a menu bar, a help definition.
enum MenuKind : std::uint8_t { MK_MENU = 1, MK_MENUBAR = 2, MK_HELP = 4 };

// Menu flags.
enum MenuFlags : std::uint16_t {
  MF_HISTORY = 0x0001,
  MF_HISTORY_STUB = 0x0002,
  MF_ITEM_HELP = 0x0008,
  MF_ESCAPE = 0x0010,
  MF_MENUBAR = 0x0020,
  MF_X_ZERO = 0x0040,
  MF_Y_ZERO = 0x0080,
  MF_SHOW_KEYS = 0x0100,
  MF_CHECKBOXES = 0x0200,
};

// Item flags.
enum MenuItemFlags : std::uint32_t {
  MI_CLOSE_BEFORE = 0x00010000,
  MI_CLOSE_ALL_BEFORE = 0x00050000,
  MI_CLOSE_AFTER = 0x00020000,
  MI_CLOSE_ALL_AFTER = 0x00060000,
  MI_DIVIDE = 0x00080000,
  MI_SKIP = 0x00100000,
  MI_CLOSE_MASK = 0x001F0000,
  MI_HELP = 0x01000000,
  MI_ACTION = 0x02000000,
  MI_STRING_VALUE = 0x04000000,
  MI_INTEGER_VALUE = 0x0C000000,
  MI_CLOSE_STUB = 0x10000000,
};

constexpr std::int32_t MENU_MARK = 247;
constexpr std::int32_t MENU_HEADER_SIZE = 10;
constexpr std::int32_t MENU_ITEM_LIMIT = 255;
constexpr std::int32_t MENU_WIDTH_NOTE = 200;
constexpr std::int32_t NO_KEY_TEXT = 0xFFFF;

// The header the options fill; a help definition uses count as its height.
struct MenuHeader {
  std::int32_t flags = 0;
  std::int32_t count = 0;
  std::int32_t width = 0;  // in full; stored as at most 255
  std::int32_t history = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// An item whose key text is looked up after compilation.
struct MenuKeyItem {
  std::int32_t key_word = 0;  // image position of the item's key-name word
  std::int32_t action = 0;
  std::int32_t body_size = 0;
  std::int32_t share = 0;
};
struct MenuKeyEntry {
  std::int32_t address = 0;  // of the record
  std::int32_t width = 0;    // in full
  Symbol* keydef = nullptr;  // nullptr: the unnamed key definition
  std::vector<MenuKeyItem> items;
};

struct MenuState {
  MenuHeader header;
  std::string title;
  bool has_command = false;
  std::int32_t command_action = 0;
  std::int32_t command_size = 0;
  Symbol* keydef = nullptr;
  std::int32_t history_stub = 0;
  std::vector<MenuKeyEntry> key_menus;
};
extern MenuState menus;
void reset_menus();

// `menu` or `menubar` name() options items end [name]; the keyword is current.
void compile_menu();
// The option list for kind MK_MENU, MK_MENUBAR or MK_HELP.
void parse_menu_options(int kind);
// Appends the names of the keys bound to the items' actions; once, after the
// global fixups.
void fill_menu_key_texts();

// Removes the quick-key markers from an item text: "&x" marks x, "&&" is one
// "&", "\&" is an "&" that is marked; a later mark replaces an earlier one.
// A final "&" and a backslash elsewhere stay. Returns the 1-based position
// of the marked character in the cleaned text, 0 for none.
std::int32_t take_quick_key(std::string& text);

// An item's share of the menu's width: its text as stored and two blanks,
// two more with check boxes.
std::int32_t item_width_share(std::size_t text_length, bool checkboxes);
// The width after one more item: a menu bar adds up its items' shares; a
// menu keeps the largest, where a value field adds its width (either sign)
// and 3.
std::int32_t widen_menu(std::int32_t width, bool bar, std::int32_t share, std::optional<std::int32_t> value_width);
// The width after an item's key text of the given display length is known.
std::int32_t widen_for_key(std::int32_t width, std::int32_t share, std::int32_t display_length);

// A constant string (a character counts as a one-character string) into out;
// nothing stays in the code. Reports "constant string required" and gives an
// empty text otherwise.
bool constant_text(std::string& out);
