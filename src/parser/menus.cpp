/*
 * Parses menus and menu bars, emitting the code of their options and items as it goes while the
 * item data waits in MenuItem objects; after `end` the whole record is laid down behind that code.
 * The shared `menus` state carries the header, title and `command` action from option parsing to
 * the record, and option parsing also serves help definitions. Key texts cannot be known yet, so
 * items reserve a word for them and the menu is queued in menus.key_menus. fill_menu_key_texts
 * later appends the texts, patches those words and updates the menu widths.
 */
#include "parser/menus.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "codegen/opcodes.h"
#include "driver/diagnostics.h"
#include "driver/options.h"
#include "keys/key_codes.h"
#include "keys/key_tables.h"
#include "output/debug_info.h"
#include "output/map_file.h"
#include "parser/calls.h"
#include "parser/expressions.h"
#include "parser/procedures.h"
#include "parser/strings.h"
#include "source/lexer.h"
#include "source/preprocessor.h"
#include "symbols/builtins.h"
#include "symbols/symbols.h"
#include "symbols/word_lists.h"

MenuState menus;

void reset_menus() { menus = MenuState{}; }

namespace {

// put_text stores the length in one byte, so longer texts must be cut before they reach it.
constexpr std::int32_t TEXT_LIMIT = 255;
constexpr std::int32_t MENU_SYMBOL_FLAGS = SF_PLACED | SF_ASSIGNED;

enum MenuOption : std::uint8_t {
  MO_COMMAND,
  MO_TITLE,
  MO_NOESCAPE,
  MO_NOKEYS,
  MO_WIDTH,
  MO_X,
  MO_Y,
  MO_HISTORY,
  MO_HEIGHT,
  MO_KEYDEF,
  MO_CHECKBOXES,
};
struct MenuOptionRow {
  std::string_view word;
  MenuOption option;
  // The MK_ kinds that accept the word; for another kind it is reported as unknown.
  int allowed;
};
constexpr MenuOptionRow MENU_OPTIONS[] = {
    {"command", MO_COMMAND, MK_MENU},       {"title", MO_TITLE, MK_MENU | MK_HELP},
    {"noescape", MO_NOESCAPE, MK_MENU},     {"nokeys", MO_NOKEYS, MK_MENU},
    {"width", MO_WIDTH, MK_MENU | MK_HELP}, {"x", MO_X, MK_MENU | MK_HELP},
    {"y", MO_Y, MK_MENU | MK_HELP},         {"history", MO_HISTORY, MK_MENU | MK_MENUBAR},
    {"height", MO_HEIGHT, MK_HELP},         {"keydef", MO_KEYDEF, MK_MENU | MK_MENUBAR},
    {"checkboxes", MO_CHECKBOXES, MK_MENU},
};

// The values are item flags, which is why `skip` and `divide` stand among the close words.
// `dontclose` is 0, which differs from leaving the field out: that gives MI_CLOSE_ALL_BEFORE.
constexpr WordEntry CLOSE_ENTRIES[] = {
    {"closebefore", MI_CLOSE_BEFORE},
    {"closeallbefore", MI_CLOSE_ALL_BEFORE},
    {"closeafter", MI_CLOSE_AFTER},
    {"closeallafter", MI_CLOSE_ALL_AFTER},
    {"dontclose", 0},
    {"skip", MI_SKIP},
    {"divide", MI_DIVIDE},
};
constexpr WordList CLOSE_WORDS{CLOSE_ENTRIES};

struct MenuItem {
  std::uint32_t flags = 0;
  std::int32_t close_stub = 0;
  // Counted from 1 within the text without its markers; 0 means no quick key.
  std::int32_t quick_position = 0;
  std::uint8_t quick_key = 0;
  std::string text;
  std::string help;
  std::int32_t value_stub = 0;
  std::int32_t value_width = 0;
  std::int32_t action = 0;
  std::int32_t action_size = 0;
};

std::string_view current_text() { return {token.text, static_cast<std::size_t>(token.length)}; }

unsigned char lower_ascii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }
unsigned char upper_ascii(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// A constant whose value must lie in low..high; reported at the value.
std::int32_t constant_in_range(std::int32_t low, std::int32_t high) {
  SourcePos at = token_pos();
  std::int32_t v = parse_constant();
  if (v < low || v > high) {
    report_msg_at(at.column, at.line, at.file, M_VALUE_OUT_OF_RANGE);
    v = std::clamp(v, low, high);
  }
  return v;
}

// A text of a record: cut to 255 characters with "String truncated".
void limit_text(std::string& text, const SourcePos& at) {
  if (static_cast<std::int32_t>(text.size()) <= TEXT_LIMIT) return;
  report_msg_at(at.column, at.line, at.file, M_STRING_TRUNCATED);
  text.resize(TEXT_LIMIT);
}

void record_text(std::string& out) {
  // Taken first, because reading the text moves past the token a truncation message must point at.
  SourcePos at = token_pos();
  constant_text(out);
  limit_text(out, at);
}

// Closes a stub opened with body_begin: its action, and its size in body.
std::int32_t close_action_stub(KeyBody& body) {
  // body_end must come before the start and size are read from procedures.
  body_end(TYPE_INTEGER, "");
  body = KeyBody{procedures.body_start, procedures.body_size};
  std::int32_t action = key_action(body);
  // Records hold an action in 16 bits.
  if (action > 0xFFFF) report_macro_too_long();
  return action;
}

// A stub whose expression may turn out constant: then its code goes again
// and is_const is set.
std::int32_t numeric_stub(ExprValue& v) {
  body_begin(0);
  std::int32_t start = procedures.body_start;
  parse_numeric(v);
  body_end(TYPE_INTEGER, "");
  if (v.is_const != 0) {
    // The debug lines go together with the code, so that none refers to code that has been cut
    // away.
    debug_drop_lines_from(start);
    code_rewind(start);
  }
  return start;
}

// A call (procedure, menu or built-in command) or an expression.
void compile_action_code() {
  if (token.code == TK_IDENT) {
    Symbol* sym = symbol_find(symbols.global_scope, token.text);
    if ((sym != nullptr && (sym->kind == SK_PROC || sym->kind == SK_MENU)) ||
        (sym == nullptr && find_builtin() != nullptr)) {
      compile_call_by_name();
      return;
    }
  }
  ExprValue v;
  parse_expression(v);
  release_text(v);
}

// A stub of an item action, or with call_only of the `command` option, which
// must be one call.
std::int32_t action_stub(std::int32_t& size, bool call_only) {
  body_begin(0);
  if (call_only)
    compile_call_by_name();
  else
    compile_action_code();
  KeyBody body{};
  std::int32_t action = close_action_stub(body);
  size = body.size;
  return action;
}

// Entered with the option word already consumed; an option that takes a value expects its `=`
// itself.
void apply_option(MenuOption option) {
  MenuHeader& h = menus.header;
  switch (option) {
    case MO_COMMAND:
      expect_assign();
      // The stub is compiled once and shared by the items that have no action of their own.
      menus.command_action = action_stub(menus.command_size, true);
      menus.has_command = true;
      break;
    case MO_TITLE:
      expect_assign();
      record_text(menus.title);
      break;
    // Escape and key display are on by default in a menu; these words clear their flags.
    case MO_NOESCAPE: h.flags &= ~MF_ESCAPE; break;
    case MO_NOKEYS: h.flags &= ~MF_SHOW_KEYS; break;
    case MO_CHECKBOXES: h.flags |= MF_CHECKBOXES; break;
    case MO_WIDTH:
      expect_assign();
      h.width = constant_in_range(0, 255);
      break;
    case MO_HEIGHT:
      expect_assign();
      // A help definition's height shares the header field that holds the item count in a menu
      // record.
      h.count = constant_in_range(0, 255);
      break;
    case MO_X:
      expect_assign();
      // Signed and unsigned 16-bit values are both accepted; -1 and 65535 end up as the same two
      // bytes.
      h.x = constant_in_range(-32768, 65535);
      break;
    case MO_Y:
      expect_assign();
      h.y = constant_in_range(-32768, 65535);
      break;
    case MO_HISTORY: {
      h.flags |= MF_HISTORY;
      // A bare `history` means list 1. With a value, both the assignment and the equality token
      // are accepted.
      if (token.code != TK_ASSIGN && token.code != TK_EQ) {
        h.history = 1;
        break;
      }
      next_token();
      SourcePos at = token_pos();
      ExprValue v;
      std::int32_t stub = numeric_stub(v);
      if (v.is_const != 0) {
        h.history = v.value;
        if (v.value < 0 || v.value > 255) {
          report_msg_at(at.column, at.line, at.file, M_VALUE_OUT_OF_RANGE);
          h.history = std::clamp(v.value, 0, 255);
        }
      } else {
        // The value is computed at run time: the flag tells that the record has a word with the
        // stub's position.
        h.flags |= MF_HISTORY_STUB;
        menus.history_stub = stub;
      }
      break;
    }
    case MO_KEYDEF: {
      expect_assign();
      Symbol* keydef = expect_symbol_kind("KeyDef", SK_KEYDEF);
      if (keydef != nullptr) menus.keydef = keydef;
      if (token.code != TK_EOF) next_token();
      break;
    }
  }
}

// Low byte first: 0x1234 is stored as 34 12.
void put16(std::vector<std::uint8_t>& out, std::int32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void put_text(std::vector<std::uint8_t>& out, const std::string& text) {
  out.push_back(static_cast<std::uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// The menu-bar item after its text: "," menu ["()"] [", ," help].
void menubar_item(MenuItem& item) {
  expect_token("','", TK_COMMA);
  Symbol* menu = expect_symbol_kind("Menu", SK_MENU);
  // The stub is opened even when the menu name is unknown, so that close_action_stub below has a
  // body to end.
  body_begin(0);
  if (menu != nullptr) {
    menu->flags |= SF_USED;
    emit_op(OP_MENU);
    // A menu not yet placed has no address, so a reference is recorded for it; a placed one is
    // emitted with its final address.
    if ((menu->flags & SF_PLACED) == 0) menu->addr = reference_add(menu->addr);
    emit_word_checked(menu->addr);
  }
  if (token.code != TK_EOF) next_token();
  if (token.code == TK_LPAREN) {
    next_token();
    expect_rparen();
  }
  KeyBody body{};
  item.action = close_action_stub(body);
  item.action_size = body.size;
  item.flags |= MI_ACTION;
  if (token.code == TK_COMMA) {
    // The field between the two commas must be empty; it keeps help in the same column as in an
    // ordinary item.
    next_token();
    expect_token("','", TK_COMMA);
    record_text(item.help);
    item.flags |= MI_HELP;
    menus.header.flags |= MF_ITEM_HELP;
  }
}

// The close behaviour: one of the words, a constant, or a stub.
std::uint32_t close_behaviour(MenuItem& item) {
  int word = word_index(CLOSE_WORDS);
  if (word >= 0) {
    next_token();
    return static_cast<std::uint32_t>(CLOSE_ENTRIES[word].value);
  }
  SourcePos at = token_pos();
  ExprValue v;
  std::int32_t stub = numeric_stub(v);
  // The flag and the stub carry the behaviour, so no close bits are returned.
  if (v.is_const == 0) {
    item.flags |= MI_CLOSE_STUB;
    item.close_stub = stub;
    return 0;
  }
  // Only constants are checked against the mask; the words above return their table value
  // directly. Bits outside the mask are reported and dropped.
  if ((static_cast<std::uint32_t>(v.value) & ~static_cast<std::uint32_t>(MI_CLOSE_MASK)) != 0) {
    report_msg_at(at.column, at.line, at.file, M_VALUE_OUT_OF_RANGE);
    return static_cast<std::uint32_t>(v.value) & MI_CLOSE_MASK;
  }
  return static_cast<std::uint32_t>(v.value);
}

// The menu item after its text: ["[" value ":" width "]"] {"," field}.
void menu_item(MenuItem& item) {
  // Applies when the close field is missing or empty.
  std::uint32_t close = MI_CLOSE_ALL_BEFORE;
  if (token.code == TK_LBRACKET) {
    next_token();
    body_begin(0);
    item.value_stub = procedures.body_start;
    ExprValue v;
    parse_expression(v);
    if (is_char_type(v.type)) char_to_string(v, true);
    item.flags |= is_string_family(v.type) ? MI_STRING_VALUE : MI_INTEGER_VALUE;
    release_text(v);
    body_end(TYPE_INTEGER, "");
    expect_token("':'", TK_COLON);
    item.value_width = constant_in_range(-128, 127);
    expect_rbracket();
  }
  for (int field = 0; field < 3 && token.code == TK_COMMA; ++field) {
    next_token();
    // An empty field still counts: in `"Open", , closeafter` the first comma leaves the action out
    // and the second leads to the close field.
    if (token.code == TK_COMMA) continue;
    if (field == 0) {
      item.action = action_stub(item.action_size, false);
      item.flags |= MI_ACTION;
    } else if (field == 1) {
      close = close_behaviour(item);
    } else {
      record_text(item.help);
      item.flags |= MI_HELP;
      menus.header.flags |= MF_ITEM_HELP;
    }
  }
  item.flags |= close;
}

// Lays the record down at the current position.
void write_menu_record(const std::string& name, bool bar, std::vector<MenuItem>& items) {
  // The record is header, name, title, quick keys, an optional history stub word, then the items.
  // Optional parts of an item are written only when their flag is set, so flags and data must
  // agree.
  MenuHeader& h = menus.header;
  std::int32_t address = code_size();
  std::size_t n = items.size();
  std::vector<std::uint8_t> record(static_cast<std::size_t>(MENU_HEADER_SIZE), 0);
  put_text(record, name.substr(0, TEXT_LIMIT));
  put_text(record, menus.title);
  // Kept as an offset, since the record grows while the items are appended.
  std::size_t quick_at = record.size();
  // A bar has two tables of n bytes, lower case and then upper case; a menu has just the
  // lower-case one. Item i of a three-item bar uses bytes i and 3 + i.
  record.resize(record.size() + (bar ? 2 * n : n), 0);
  if ((h.flags & MF_HISTORY_STUB) != 0) put16(record, menus.history_stub);
  bool keys = (h.flags & MF_SHOW_KEYS) != 0;
  MenuKeyEntry entry{address, 0, menus.keydef, {}};
  for (std::size_t i = 0; i < n; ++i) {
    MenuItem& item = items[i];
    record[quick_at + i] = lower_ascii(item.quick_key);
    if (bar) record[quick_at + n + i] = upper_ascii(item.quick_key);
    put32(record, item.flags);
    if ((item.flags & MI_CLOSE_STUB) != 0) put16(record, item.close_stub);
    record.push_back(static_cast<std::uint8_t>(item.quick_position));
    put_text(record, item.text);
    if ((item.flags & MI_HELP) != 0) put_text(record, item.help);
    std::int32_t share = item_width_share(item.text.size(), (h.flags & MF_CHECKBOXES) != 0);
    std::optional<std::int32_t> value_width;
    if ((item.flags & MI_INTEGER_VALUE) != 0) {
      put16(record, item.value_stub);
      record.push_back(static_cast<std::uint8_t>(item.value_width & 0xFF));
      value_width = item.value_width;
    }
    // A width given in the options is a starting value: menu items can only raise it, and bar
    // items add to it.
    h.width = widen_menu(h.width, bar, share, value_width);
    if ((item.flags & MI_ACTION) != 0) {
      put16(record, item.action);
      if (keys) {
        // The size is taken before the placeholder is appended, so the stored address is that of
        // the word fill_menu_key_texts will patch.
        entry.items.push_back(
            {address + static_cast<std::int32_t>(record.size()), item.action, item.action_size, share});
        put16(record, NO_KEY_TEXT);
      }
    }
  }
  // The header is filled last, because the width is final only after the item loop.
  record[0] = static_cast<std::uint8_t>(MENU_MARK);
  record[1] = static_cast<std::uint8_t>(h.flags & 0xFF);
  record[2] = static_cast<std::uint8_t>((h.flags >> 8) & 0xFF);
  record[3] = static_cast<std::uint8_t>(n);
  record[4] = static_cast<std::uint8_t>(std::min(h.width, 255));
  record[5] = static_cast<std::uint8_t>(h.history);
  record[6] = static_cast<std::uint8_t>(h.x & 0xFF);
  record[7] = static_cast<std::uint8_t>((h.x >> 8) & 0xFF);
  record[8] = static_cast<std::uint8_t>(h.y & 0xFF);
  record[9] = static_cast<std::uint8_t>((h.y >> 8) & 0xFF);
  if (static_cast<std::int32_t>(record.size()) > CODE_CAPACITY - address) report_macro_too_long();
  emit_bytes(static_cast<std::int32_t>(record.size()), record.data());
  if (keys) {
    // The uncapped width is kept, so that widening for key texts works from the real value and not
    // from the byte cut to 255.
    entry.width = h.width;
    menus.key_menus.push_back(std::move(entry));
  }
}

}  // namespace

// Removes the quick-key markers and returns the position of the marked character. `&File` becomes
// `File` with position 1, and `Save &As` becomes `Save As` with position 6. `&&` yields a plain
// ampersand and marks nothing, while `\&` yields an ampersand that is itself marked. With several
// marks the last one wins, and a single `&` at the very end stays as text.
std::int32_t take_quick_key(std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  std::int32_t position = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool next_is_amp = i + 1 < text.size() && text[i + 1] == '&';
    if (c == '&' && i + 1 < text.size()) {
      ++i;
      clean.push_back(text[i]);
      if (!next_is_amp) position = static_cast<std::int32_t>(clean.size());
    } else if (c == '\\' && next_is_amp) {
      ++i;
      clean.push_back('&');
      position = static_cast<std::int32_t>(clean.size());
    } else {
      clean.push_back(c);
    }
  }
  text = std::move(clean);
  return position;
}

// `Exit` takes 4 + 2 = 6 columns, or 8 with checkboxes.
std::int32_t item_width_share(std::size_t text_length, bool checkboxes) {
  return static_cast<std::int32_t>(text_length) + 2 + (checkboxes ? 2 : 0);
}

// Bar items lie side by side, so their shares add up; menu items lie below each other, so the
// widest counts. The sign of a value width does not matter: a share of 6 with width -5 needs 6 + 5
// + 3 = 14.
std::int32_t widen_menu(std::int32_t width, bool bar, std::int32_t share, std::optional<std::int32_t> value_width) {
  if (bar) return width + share;
  if (value_width) share += std::abs(*value_width) + 3;
  return std::max(width, share);
}

std::int32_t widen_for_key(std::int32_t width, std::int32_t share, std::int32_t display_length) {
  return std::max(width, share + display_length + 3);
}

// The expression is compiled like any other and its code then cut away, so nothing stays in the
// image whether it succeeds or not. On failure the text is emptied and the message points at the
// start of the expression.
bool constant_text(std::string& out) {
  SourcePos at = token_pos();
  std::int32_t start = code_size();
  ExprValue v;
  parse_expression(v);
  bool ok = v.is_const != 0 && is_string_family(v.type);
  // A character constant carries its code in value, not in text.
  if (ok && is_char_type(v.type))
    out.assign(1, static_cast<char>(v.value));
  else if (ok)
    out = v.text;
  else
    out.clear();
  // Must follow the copy above, as the descriptor's text is released here.
  release_text(v);
  code_rewind(start);
  if (!ok) report_msg_at(at.column, at.line, at.file, M_CONSTANT_STRING);
  return ok;
}

void parse_menu_options(int kind) {
  for (;;) {
    if (token.code == TK_HASH) {
      handle_directive();
      continue;
    }
    // `keydef` is an option word as well as a keyword, so its token has to be let through to the
    // table search.
    if (token.code != TK_IDENT && token.code != TK_PROC && token.code != TK_KEYDEF) break;
    std::string_view word = current_text();
    const MenuOptionRow* row = nullptr;
    for (const MenuOptionRow& r : MENU_OPTIONS) {
      if (r.word.size() == word.size() && compare_names(word, r.word) == 0) row = &r;
    }
    if (row == nullptr || (row->allowed & kind) == 0) {
      report_msg(M_UNKNOWN_MENU_OPTION, word);
      next_token();
      continue;
    }
    next_token();
    apply_option(row->option);
  }
  // Checked after all options, so leaving x out of a menu and writing `x = 0` set the same flag. A
  // bar starts with 1 for both and accepts neither option, so it gets neither flag.
  if (menus.header.x == 0) menus.header.flags |= MF_X_ZERO;
  if (menus.header.y == 0) menus.header.flags |= MF_Y_ZERO;
}

void compile_menu() {
  SourcePos keyword = token_pos();
  std::int32_t first = code_size();
  bool bar = token.code == TK_MENUBAR;
  symbols.context = CTX_MENU;
  symbols.public_mode = options().binding_source;
  menus.header = MenuHeader{};
  menus.title.clear();
  menus.has_command = false;
  menus.keydef = nullptr;
  menus.history_stub = 0;
  next_token();
  std::string name(current_text());
  progress_dot();
  Symbol* sym = declare_definition(TYPE_INTEGER, SK_MENU);
  expect_lparen();
  expect_rparen();

  if (bar) {
    menus.header.flags = MF_ESCAPE | MF_MENUBAR;
    menus.header.history = 1;
    menus.header.x = 1;
    menus.header.y = 1;
  } else {
    menus.header.flags = MF_ESCAPE | MF_SHOW_KEYS;
  }
  parse_menu_options(bar ? MK_MENUBAR : MK_MENU);

  std::vector<MenuItem> items;
  bool selectable = false;
  for (;;) {
    if (token.code == TK_HASH) {
      handle_directive();
      continue;
    }
    if (token.code != TK_STRING_LITERAL) break;
    if (static_cast<std::int32_t>(items.size()) >= MENU_ITEM_LIMIT) report_msg(M_TOO_MANY_MENU_OPTIONS);
    // The reference is good for this pass only; adding the next item may move the vector's
    // storage.
    MenuItem& item = items.emplace_back();
    SourcePos at = token_pos();
    constant_text(item.text);
    // The markers are removed before the length is limited, so they do not count towards the 255
    // characters.
    item.quick_position = take_quick_key(item.text);
    limit_text(item.text, at);
    // Truncation may have cut off the marked character itself.
    if (item.quick_position > static_cast<std::int32_t>(item.text.size())) item.quick_position = 0;
    if (item.quick_position > 0)
      item.quick_key = static_cast<std::uint8_t>(item.text[static_cast<std::size_t>(item.quick_position - 1)]);
    if (bar)
      menubar_item(item);
    else
      menu_item(item);
    // Such items cannot be chosen: they lose their quick key, and a menu made up of nothing else
    // is reported.
    if ((item.flags & (MI_SKIP | MI_DIVIDE)) != 0) {
      item.quick_position = 0;
      item.quick_key = 0;
    } else {
      selectable = true;
    }
    if ((item.flags & MI_ACTION) == 0 && menus.has_command) {
      item.action = menus.command_action;
      item.action_size = menus.command_size;
      item.flags |= MI_ACTION;
    }
  }
  expect_end(name);
  if (!selectable) report_msg_at(keyword.column, keyword.line, keyword.file, M_NO_MENU_OPTIONS);

  // Emit nothing between here and write_menu_record, which takes code_size() again as the record's
  // address; the symbol must point at the same place.
  std::int32_t address = code_size();
  if (sym != nullptr) {
    if (sym->addr < -1) fixup_resolve(address, sym->addr, FT_GLOBAL);
    sym->addr = address;
    sym->flags |= MENU_SYMBOL_FLAGS;
  }
  write_menu_record(name, bar, items);
  // This has to follow write_menu_record, which computes the final header width. Widening for key
  // texts comes later and is not covered.
  if (menus.header.width > MENU_WIDTH_NOTE) report_msg_at(keyword.column, keyword.line, keyword.file, M_MENU_TOO_WIDE);
  map_line(0, code_size() - first, name, MAP_MENU);
  symbols.public_mode = false;
}

// Run this when the key trees are complete, because a key missing from its tree leaves the item
// without a key text.
void fill_menu_key_texts() {
  std::int32_t before = code_size();
  std::string text;
  for (MenuKeyEntry& menu : menus.key_menus) {
    // A menu without its own `keydef` option shows the keys of the default tree.
    const KeyNode* tree = menu.keydef != nullptr ? menu.keydef->key_tree : key_default_tree();
    for (const MenuKeyItem& item : menu.items) {
      KeyCode second = KEY_NONE;
      KeyCode first = find_key_for_action(item.body_size, item.action, tree, second);
      // The item's word then keeps NO_KEY_TEXT.
      if (first == KEY_NONE) continue;
      text.clear();
      int shown = key_sequence_text(first, second, text);
      if (text.empty()) continue;
      std::int32_t at = code_size();
      // The extra byte is the terminating zero, which is added just below.
      if (static_cast<std::int32_t>(text.size()) + 1 > CODE_CAPACITY - at) report_macro_too_long();
      text.push_back('\0');
      emit_bytes(static_cast<std::int32_t>(text.size()), text.data());
      code_patch_word(item.key_word, at);
      // Uses the length key_sequence_text returned and not the byte count, which by now includes
      // the zero. A share of 6 and a shown length of 5 need 6 + 5 + 3 = 14 columns.
      menu.width = widen_for_key(menu.width, item.share, shown);
    }
    // Offset 4 is the width byte of the record header, already written once without the key texts.
    code_patch_byte(menu.address + 4, std::min(menu.width, 255));
  }
  map_add_total(MAP_MENU, code_size() - before);
  // Emptied so that another call does not append the same texts again.
  menus.key_menus.clear();
}
