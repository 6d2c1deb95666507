// Key names and the 16-bit key codes they stand for.
//
// A key literal such as <CtrlShift F1>, <GreyEnter>, <a> or <0x1070> names
// one key code: the character or key number in the low byte, the shift
// state in bits 8-10, and flag bits for named keys, the keypad and the grey
// keys. This module turns literal texts into codes and codes back into
// names and into the compact display text that key tables and menus store.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

using KeyCode = std::uint16_t;

constexpr KeyCode KEY_NONE = 0xFFFF;  // no key; also the code of an invalid name
constexpr KeyCode KEY_CHAR_MASK = 0x00FF;
constexpr KeyCode KEY_SHIFT = 0x0100;
constexpr KeyCode KEY_CTRL = 0x0200;
constexpr KeyCode KEY_ALT = 0x0400;
constexpr KeyCode KEY_STATE_MASK = 0x0700;
constexpr KeyCode KEY_NAMED = 0x1000;  // the low byte is a key number of the name table
constexpr KeyCode KEY_KEYPAD = 0x2000;
constexpr KeyCode KEY_GREY = 0x8000;
constexpr int KEY_STATE_SHIFT = 8;  // the shift state is (code >> 8) & 7

constexpr int KEY_NAME_MAX = 128;  // longest text key_name writes

// The modifier word a row of the name table allows in front of its name.
enum KeyModifier : std::uint8_t { KM_NONE = 0, KM_GREY = 1, KM_KEYPAD = 2 };

struct KeyNameRow {
  std::int32_t number;    // key number, the low byte of a named key's code
  std::string_view name;  // empty: the number has no name
  KeyModifier allowed;
};

// The name table (both ranges, empty rows included), the seven shift-state
// prefixes (index = state, 0 unused) and the shift pairs.
std::span<const KeyNameRow> key_name_rows();
std::string_view key_prefix_name(int state);
struct ShiftPair {
  char unshifted;
  char shifted;
};
std::span<const ShiftPair> key_shift_pairs();

// One name with a shift state (0-7): its code, or KEY_NONE when it is none.
KeyCode key_from_name(int state, std::string_view name);

// The name of a code into out ("CtrlShift F1", "GreyEnter", "a"); false when
// the code has no name and only the hexadecimal form "0x..." was written.
bool key_name(KeyCode code, std::string& out);

// The display text of one key into out: a shift-state byte (1-7) when the key
// has a state, then the name without prefix, a one-character name in upper
// case. Returns the display length, which counts the prefix by its full name
// and a blank; 0 with out empty when the key has no name.
int key_display_text(std::string& out, KeyCode code);
// The display text of a key or of a two-key sequence (second = KEY_NONE for
// one key), the two joined by a blank. A Ctrl letter after a Ctrl letter is
// shown as the plain letter. 0 with out empty when either key has no name.
int key_sequence_text(KeyCode first, KeyCode second, std::string& out);

// Parses the text of one key literal into out. Bad text is reported (213)
// and the next token is read; a numeric key that has a name draws note 5.
bool parse_key_text(std::string_view text, KeyCode& out);

// One key or a two-key sequence written on one line.
struct KeySequence {
  KeyCode keys[2] = {0, 0};
  int count = 0;  // keys read
};
// The current token opens a key literal ("<", "<=" or a key literal at the
// start of a line): reads it and a second literal on the same line. The
// token after the sequence is current afterwards. False after 213 or 216.
bool parse_key_sequence(KeySequence& out);

// A key literal as an operand: reads and parses it, emits its code as an
// integer literal and returns it (KEY_NONE after 213, when nothing more is
// read). The token after the literal is current afterwards.
KeyCode parse_key_operand();
