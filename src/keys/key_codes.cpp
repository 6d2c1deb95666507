/*
 * Turns the text of key literals into 16-bit key codes and codes back into text. A code holds a
 * character or a key number, a flag that tells which, Grey and KeyPad flags, and a shift state
 * that indexes PREFIXES. parse_key_text does the reading for both parse_key_sequence and
 * parse_key_operand, which take the text from the current token. Reading and printing share one
 * key table, so a changed row affects both.
 */
#include "keys/key_codes.h"

#include <array>

#include "codegen/code_buffer.h"
#include "driver/diagnostics.h"
#include "source/lexer.h"
#include "source/numbers.h"
#include "symbols/symbols.h"
#include "symbols/word_lists.h"

namespace {

std::string_view current_text() { return {token.text, static_cast<std::size_t>(token.length)}; }

// Rows must stand in order of number without gaps inside the two ranges, because row_of_number
// computes the index: 47 is at 46, 91 at 47, 145 at 101. The assertions check only the size and
// the range ends.
constexpr KeyNameRow KEY_NAMES[] = {
#define KEY_ROW(number, name, allowed) {number, name, allowed},
#include "keys/key_names.def"
#undef KEY_ROW
};
static_assert(std::size(KEY_NAMES) == 47 + 55, "key numbers 1-47 and 91-145");
static_assert(KEY_NAMES[0].number == 1 && KEY_NAMES[46].number == 47 && KEY_NAMES[47].number == 91 &&
              KEY_NAMES[101].number == 145);

// Index = shift state.
constexpr std::string_view PREFIXES[] = {"",    "Shift",    "Ctrl",    "CtrlShift",
                                         "Alt", "AltShift", "CtrlAlt", "CtrlAltShift"};

// In this order: a later unshifted character never shadows an earlier one.
constexpr ShiftPair SHIFT_PAIRS[] = {
    {'`', '~'}, {'1', '!'}, {'2', '@'}, {'3', '#'},  {'4', '$'}, {'5', '%'}, {'6', '^'},
    {'7', '&'}, {'8', '*'}, {'9', '('}, {'0', ')'},  {'-', '_'}, {'=', '+'}, {'\\', '|'},
    {'[', '{'}, {']', '}'}, {';', ':'}, {'\'', '"'}, {',', '<'}, {'.', '>'}, {'/', '?'},
};
static_assert(std::size(SHIFT_PAIRS) == 21);

constexpr std::string_view GREY_WORD = "Grey";
constexpr std::string_view KEYPAD_WORD = "KeyPad";
constexpr KeyCode SPACEBAR_NUMBER = 32;

bool is_lower(unsigned c) { return c >= 'a' && c <= 'z'; }
bool is_upper(unsigned c) { return c >= 'A' && c <= 'Z'; }
bool is_letter(unsigned c) { return is_lower(c) || is_upper(c); }
unsigned to_upper(unsigned c) { return is_lower(c) ? c - 32 : c; }
unsigned to_lower(unsigned c) { return is_upper(c) ? c + 32 : c; }

bool starts_with_word(std::string_view name, std::string_view word) {
  return name.size() >= word.size() && compare_names(name.substr(0, word.size()), word) == 0;
}

const KeyNameRow* row_named(std::string_view name) {
  // "Grey" or "KeyPad" alone leaves an empty name once the word is cut off; it must not match a
  // row.
  if (name.empty()) return nullptr;
  for (const KeyNameRow& row : KEY_NAMES)
    if (!row.name.empty() && compare_names(row.name, name) == 0) return &row;
  return nullptr;
}

const KeyNameRow* row_of_number(unsigned number) {
  if (number >= 1 && number <= 47) return &KEY_NAMES[number - 1];
  if (number >= 91 && number <= 145) return &KEY_NAMES[47 + number - 91];
  return nullptr;
}

// Shift, Ctrl and Alt applied to a character key.
KeyCode apply_character_rules(KeyCode code) {
  // Gives equivalent spellings one code. With Ctrl or Alt (state 2 and up) letters are stored in
  // lower case and the state is kept, so "Ctrl A" and "Ctrl a" agree. With Shift alone the shifted
  // character replaces the state: "Shift a" becomes 'A' and "Shift 1" becomes '!'. A character
  // without a shifted partner keeps its Shift bit.
  unsigned state = (code & KEY_STATE_MASK) >> KEY_STATE_SHIFT;
  unsigned c = code & KEY_CHAR_MASK;
  if (state >= 2) return static_cast<KeyCode>((code & ~KEY_CHAR_MASK) | to_lower(c));
  if (state != 1) return code;
  if (is_letter(c)) return static_cast<KeyCode>((code & ~(KEY_CHAR_MASK | KEY_SHIFT)) | to_upper(c));
  for (const ShiftPair& pair : SHIFT_PAIRS)
    if (static_cast<unsigned char>(pair.unshifted) == c)
      return static_cast<KeyCode>((code & ~(KEY_CHAR_MASK | KEY_SHIFT)) | static_cast<unsigned char>(pair.shifted));
  return code;
}

int prefix_state(std::string_view word) {
  for (int state = 1; state < 8; ++state)
    if (compare_names(word, PREFIXES[state]) == 0) return state;
  return 0;
}

// Up to three blank- or tab-separated words of a literal's text; a third one
// only matters for being there.
struct KeyWords {
  std::array<std::string_view, 3> word;
  int count = 0;
};

KeyWords split_words(std::string_view text) {
  KeyWords words;
  std::size_t i = 0;
  // A count of 3 means three or more: "Ctrl Home x" gives 3 where parse_key_text accepts 2.
  while (words.count < 3) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    words.word[static_cast<std::size_t>(words.count++)] = text.substr(start, i - start);
  }
  return words;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A word of two or more characters that begins with a digit is a key code
// written as a number; a valid one that has a name draws a note.
bool numeric_key(std::string_view text, const KeyWords& words, KeyCode& out) {
  std::string_view word = words.word[0];
  std::int32_t value = convert_number(0, word);
  // The number must use up the whole word and stand alone; otherwise out is untouched and the text
  // may still name a constant.
  if (numbers.digits_used != static_cast<int>(word.size()) || words.count > 1) return false;
  out = static_cast<KeyCode>(static_cast<std::uint32_t>(value) & 0xFFFFu);
  std::string name;
  if (key_name(out, name)) report_msg(M_QPE_KEY_NAME, text, name);
  return true;
}

// A declared constant named by the whole text stands for its value.
bool constant_key(std::string_view text, KeyCode& out) {
  if (text.empty()) return false;
  const Symbol* sym = lookup_symbol(text);
  if (sym == nullptr || sym->kind != SK_VARIABLE || (sym->flags & SF_CONSTANT) == 0) return false;
  out = static_cast<KeyCode>(static_cast<std::uint32_t>(sym->value) & 0xFFFFu);
  return true;
}

}  // namespace

std::span<const KeyNameRow> key_name_rows() { return KEY_NAMES; }

std::string_view key_prefix_name(int state) { return state >= 1 && state <= 7 ? PREFIXES[state] : ""; }

std::span<const ShiftPair> key_shift_pairs() { return SHIFT_PAIRS; }

KeyCode key_from_name(int state, std::string_view name) {
  if (name.empty()) return KEY_NONE;
  const auto state_bits = static_cast<KeyCode>((state & 7) << KEY_STATE_SHIFT);
  if (name.size() == 1)
    return apply_character_rules(static_cast<KeyCode>(state_bits | static_cast<unsigned char>(name[0])));
  KeyModifier modifier = KM_NONE;
  if (starts_with_word(name, GREY_WORD)) {
    modifier = KM_GREY;
    name.remove_prefix(GREY_WORD.size());
  } else if (starts_with_word(name, KEYPAD_WORD)) {
    modifier = KM_KEYPAD;
    name.remove_prefix(KEYPAD_WORD.size());
  }
  const KeyNameRow* row = row_named(name);
  if (row == nullptr) return KEY_NONE;
  KeyCode modifier_bits = 0;
  if (modifier != KM_NONE) {
    // A modifier word must be the one the row allows; without such a word the row is taken
    // whatever it allows.
    if (row->allowed != modifier) return KEY_NONE;
    modifier_bits = modifier == KM_GREY ? KEY_GREY : KEY_KEYPAD;
  }
  // Reached after a Grey or KeyPad word. The code carries the character without KEY_NAMED, and the
  // character rules are not applied, so a Shift bit stays.
  if (row->name.size() == 1)
    return static_cast<KeyCode>(modifier_bits | state_bits | static_cast<unsigned char>(row->name[0]));
  // The space key is coded as the character ' ', so its name and the bare character give the same
  // code.
  if (row->number == SPACEBAR_NUMBER) return apply_character_rules(static_cast<KeyCode>(state_bits | ' '));
  return static_cast<KeyCode>(row->number | KEY_NAMED | modifier_bits | state_bits);
}

bool key_name(KeyCode code, std::string& out) {
  out.clear();
  // The Alt and Shift keys themselves are shown without their own shift bit.
  KeyCode named = code == 0x1412 ? 0x1012 : code == 0x1110 ? 0x1010 : code;
  unsigned state = (named & KEY_STATE_MASK) >> KEY_STATE_SHIFT;
  unsigned c = named & KEY_CHAR_MASK;
  bool is_named = (named & KEY_NAMED) != 0;
  const KeyNameRow* row = row_of_number(c);
  if (state != 0) {
    out += PREFIXES[state];
    out += ' ';
  }
  if (named & KEY_GREY) {
    // On a named key the word appears only if the row allows Grey; on a character key it always
    // does.
    if (!(is_named && (row == nullptr || row->allowed != KM_GREY))) out += GREY_WORD;
  } else if (named & KEY_KEYPAD) {
    out += KEYPAD_WORD;
  }
  if (is_named || c == ' ') {
    if (row != nullptr && !row->name.empty()) {
      out += row->name;
      return true;
    }
  }
  if (!is_named && c >= 32) {
    // Upper case after a prefix, as in "Ctrl A"; alone, 'a' and 'A' are different codes and keep
    // their case.
    out += static_cast<char>(out.empty() ? c : to_upper(c));
    return true;
  }
  if (is_named && c == 0) {
    out += "Break";
    return true;
  }
  static constexpr char HEX[] = "0123456789abcdef";
  out = "0x";
  bool started = false;
  for (int shift = 12; shift >= 0; shift -= 4) {
    unsigned digit = (code >> shift) & 0xFu;
    // Drops leading zeros but keeps the last digit: 0x0105 prints as 0x105, and 0 as 0x0.
    if (digit != 0 || started || shift == 0) {
      out += HEX[digit];
      started = true;
    }
  }
  return false;
}

// Writes the shift state as one byte of value 1 to 7 before the name, and returns the length with
// that byte spelled out. For Ctrl with 'a', out holds the bytes 2 and 'A', and the result is 6,
// the length of "Ctrl A". A key without a name gives 0 and an empty out.
int key_display_text(std::string& out, KeyCode code) {
  out.clear();
  std::string name;
  if (!key_name(static_cast<KeyCode>(code & ~KEY_STATE_MASK), name)) return 0;
  int state = (code & KEY_STATE_MASK) >> KEY_STATE_SHIFT;
  int length = static_cast<int>(name.size());
  if (state != 0) {
    out += static_cast<char>(state);
    length += static_cast<int>(PREFIXES[state].size()) + 1;
  }
  if (name.size() == 1) name[0] = static_cast<char>(to_upper(static_cast<unsigned char>(name[0])));
  out += name;
  return length;
}

int key_sequence_text(KeyCode first, KeyCode second, std::string& out) {
  out.clear();
  if (first == KEY_NONE) return 0;
  int length = key_display_text(out, first);
  if (length == 0 || second == KEY_NONE) return length;
  auto ctrl_letter = [](KeyCode k) {
    return (k & KEY_STATE_MASK) == KEY_CTRL && (k & KEY_NAMED) == 0 && is_letter(k & KEY_CHAR_MASK);
  };
  // Two Ctrl letters in a row show Ctrl once: Ctrl k, Ctrl b reads "Ctrl K B", with length 6 + 1 +
  // 1 = 8.
  KeyCode shown = ctrl_letter(first) && ctrl_letter(second) ? static_cast<KeyCode>(second & ~KEY_STATE_MASK) : second;
  std::string tail;
  int tail_length = key_display_text(tail, shown);
  if (tail_length == 0) {
    out.clear();
    return 0;
  }
  out += ' ';
  out += tail;
  return length + 1 + tail_length;
}

// Leaves the token in place on success but steps past it after an error, so callers move on
// themselves only when this returns true.
bool parse_key_text(std::string_view text, KeyCode& out) {
  KeyWords words = split_words(text);
  std::string_view key_word;
  bool after_prefix = false;
  bool valid = false;
  // A single digit is the character key, not a number: "5" is the key 5, "12" the code 12.
  if (words.count > 0 && is_digit(words.word[0][0]) && words.word[0].size() >= 2) {
    valid = numeric_key(text, words, out);
  } else if (words.count > 0) {
    int state = prefix_state(words.word[0]);
    // A prefix word alone is a key name of its own with that state.
    int name_at = state != 0 && words.count > 1 ? 1 : 0;
    after_prefix = name_at == 1;
    key_word = words.word[static_cast<std::size_t>(name_at)];
    out = key_from_name(state, key_word);
    valid = out != KEY_NONE && words.count == name_at + 1;
  }
  // Constants are tried last, so a key name wins over a constant spelled the same.
  if (valid || constant_key(text, out)) return true;
  out = KEY_NONE;
  if (after_prefix)
    report_msg(M_UNKNOWN_KEY_IN, key_word, text);
  else
    report_msg(M_UNKNOWN_KEY, text);
  next_token();
  return false;
}

// On false, out may still hold keys read before the error, so the result must be tested.
bool parse_key_sequence(KeySequence& out) {
  out = KeySequence{};
  for (;;) {
    read_key_literal();
    if (out.count == 2) {
      report_msg(M_TOO_MANY_KEYS);
      next_token();
      return false;
    }
    if (!parse_key_text(current_text(), out.keys[out.count])) return false;
    ++out.count;
    int line = token.line;
    int file = token.file_number;
    next_token();
    // A '<' on another line or in another file belongs to what follows, not to this sequence.
    if (token.line != line || token.file_number != file) return true;
    // TK_LE continues the sequence too, because a literal such as <=> begins with the characters
    // of that operator.
    if (token.code != TK_LT && token.code != TK_LE) return true;
  }
}

KeyCode parse_key_operand() {
  read_key_literal();
  KeyCode code = KEY_NONE;
  if (parse_key_text(current_text(), code)) next_token();
  // Emitted after an error as well, then with KEY_NONE, so the operand is present in the code
  // either way.
  emit_literal(code);
  return code;
}
