/*
 * Checks the key name table and the conversions between key codes and names in both directions. In
 * a code the low byte is a character or a key number, the next three bits are the shift state, and
 * higher bits mark a named key (0x1000), KeyPad (0x2000) or Grey (0x8000). The table decides which
 * names and modifiers the conversions accept, so its rows are checked first.
 */
#include "keys/key_codes.h"

#include <set>
#include <string>

#include "test_support.h"

namespace {

// The name table against its documented rows: both ranges in order, the
// numbers without names, and which numbers allow Grey or KeyPad.
TEST(KeyNameTable, RowsNamesAndModifiers) {
  auto rows = key_name_rows();
  ASSERT_EQ(47u + 55u, rows.size());
  std::set<int> unnamed, grey, keypad;
  int expected = 1;
  for (const KeyNameRow& row : rows) {
    // The numbers run from 1 to 47 and then from 91 to 145, which makes 47 + 55 rows.
    if (expected == 48) expected = 91;
    EXPECT_EQ(expected++, row.number);
    if (row.name.empty()) unnamed.insert(row.number);
    // The comparison is for equality, so a row allowing more than one modifier would be in neither
    // set.
    if (row.allowed == KM_GREY) grey.insert(row.number);
    if (row.allowed == KM_KEYPAD) keypad.insert(row.number);
  }
  EXPECT_EQ((std::set<int>{25, 26, 28, 29, 30, 31, 94, 95, 136, 137, 138, 139, 140, 141, 142, 143}), unnamed);
  EXPECT_EQ((std::set<int>{12, 13, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 47, 106, 107, 108, 109, 111}), grey);
  EXPECT_EQ((std::set<int>{96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 110}), keypad);
  // Spot checks of names at the ends of each run.
  EXPECT_EQ("LeftBtn", rows[0].name);
  EXPECT_EQ("HELP", rows[46].name);
  EXPECT_EQ("LeftWindowsKey", rows[47].name);
  // In the second range the index is number - 91 + 47, so 96 is at 52. This holds only because
  // numbers without names keep their rows.
  EXPECT_EQ("0", rows[96 - 91 + 47].name);
  EXPECT_EQ("F1", rows[112 - 91 + 47].name);
  EXPECT_EQ("F24", rows[135 - 91 + 47].name);
  EXPECT_EQ("ScrollLock", rows[101].name);
  // No name appears twice: lookups by name are unambiguous.
  std::set<std::string> names;
  for (const KeyNameRow& row : rows)
    if (!row.name.empty()) {
      EXPECT_TRUE(names.insert(std::string(row.name)).second) << row.name;
    }
}

TEST(KeyNameTable, PrefixesAndShiftPairs) {
  const char* prefixes[] = {"Shift", "Ctrl", "CtrlShift", "Alt", "AltShift", "CtrlAlt", "CtrlAltShift"};
  // The state is a sum of 1 for Shift, 2 for Ctrl and 4 for Alt, so 6 is CtrlAlt. State 0 has no
  // prefix, hence the index state - 1.
  for (int state = 1; state <= 7; ++state) EXPECT_EQ(prefixes[state - 1], key_prefix_name(state));
  auto pairs = key_shift_pairs();
  ASSERT_EQ(21u, pairs.size());
  EXPECT_EQ('`', pairs[0].unshifted);
  EXPECT_EQ('~', pairs[0].shifted);
  EXPECT_EQ('/', pairs[20].unshifted);
  EXPECT_EQ('?', pairs[20].shifted);
  EXPECT_EQ('\'', pairs[17].unshifted);
  EXPECT_EQ('"', pairs[17].shifted);
}

struct NameCase {
  int state;
  const char* name;
  KeyCode code;
};

// Shift is absorbed where it yields another character: "1" becomes 0x21 and "a" becomes 0x41.
// Otherwise its bit stays, as in 0x0120 for Spacebar. With Ctrl, letters are stored in lower case,
// so "A" gives 0x0261. A modifier that the row does not allow, or one without a key after it,
// gives KEY_NONE.
TEST(KeyFromName, CodesOfNames) {
  const NameCase cases[] = {
      {0, "F1", 0x1070},       {2, "F1", 0x1270},       {7, "f1", 0x1770},
      {0, "GreyPgUp", 0x9021}, {0, "keypad0", 0x2030},  {0, "KeyPadEnter", KEY_NONE},
      {0, "Grey5", KEY_NONE},  {0, "a", 0x0061},        {0, "A", 0x0041},
      {1, "a", 0x0041},        {1, "1", 0x0021},        {2, "A", 0x0261},
      {1, "Spacebar", 0x0120}, {0, "Spacebar", 0x0020}, {1, "Shift", 0x1110},
      {4, "Alt", 0x1412},      {2, "Ctrl", KEY_NONE},   {0, "Control", 0x1011},
      {0, "KeyPad5", 0x2035},  {0, "Grey*", 0x802A},    {1, "\xE9", 0x01E9},
      {1, "[", 0x007B},        {1, "x", 0x0058},        {6, "Q", 0x0671},
      {0, "", KEY_NONE},       {0, "Grey", KEY_NONE},   {0, "KeyPad", KEY_NONE},
      {3, "KeyPad5", 0x2335},
  };
  for (const NameCase& c : cases) EXPECT_EQ(c.code, key_from_name(c.state, c.name)) << c.state << " " << c.name;
}

// A modifier key is not prefixed with itself, so 0x1110 is "Shift". Ctrl letters are shown in
// upper case although the code holds 0x61.
TEST(KeyName, NamesOfCodes) {
  const std::pair<KeyCode, const char*> named[] = {
      {0x1370, "CtrlShift F1"},
      {0x900D, "GreyEnter"},
      {0x2035, "KeyPad5"},
      {0x0261, "Ctrl A"},
      {0x0061, "a"},
      {0x1000, "Break"},
      {0x1412, "Alt"},
      {0x1110, "Shift"},
      {0x0020, "Spacebar"},
      {0x0120, "Shift Spacebar"},
      {0x802A, "Grey*"},
      {0x100E, "HelpLine"},
  };
  std::string name;
  for (const auto& [code, text] : named) {
    EXPECT_TRUE(key_name(code, name)) << code;
    EXPECT_EQ(text, name);
  }
  // Codes without a name: characters below blank, named numbers without a
  // row name (never shown as a character).
  const std::pair<KeyCode, const char*> unnamed[] = {
      {0x0000, "0x0"}, {0x101A, "0x101a"}, {0x1041, "0x1041"}, {0x000C, "0xc"}};
  for (const auto& [code, text] : unnamed) {
    EXPECT_FALSE(key_name(code, name)) << code;
    EXPECT_EQ(text, name);
  }
}

TEST(KeyDisplayText, StateByteNameAndLength) {
  std::string text;
  // The text holds the state as one byte, but the result counts the spelled-out form: "Ctrl A" is
  // 6, though the string has 2 characters.
  EXPECT_EQ(6, key_display_text(text, 0x0261));
  // The literal is split because "A" is a hex digit and would otherwise become part of the escape.
  EXPECT_EQ(std::string("\x02"
                        "A"),
            text);
  EXPECT_EQ(2, key_display_text(text, 0x1070));
  EXPECT_EQ("F1", text);
  EXPECT_EQ(0, key_display_text(text, 0x101A));
  EXPECT_EQ("", text);
  // A sequence of two Ctrl letters shows the second as the plain letter.
  EXPECT_EQ(8, key_sequence_text(0x026B, 0x0262, text));
  EXPECT_EQ(std::string("\x02K B"), text);
  // The second key is not a letter, so it keeps its state byte; "Ctrl K Ctrl F1" counts 14.
  EXPECT_EQ(14, key_sequence_text(0x026B, 0x1270, text));
  EXPECT_EQ(std::string("\x02K \x02"
                        "F1"),
            text);
  // One key without a name fails the whole sequence and clears the text of the previous call.
  EXPECT_EQ(0, key_sequence_text(0x026B, 0x101A, text));
  EXPECT_EQ("", text);
  EXPECT_EQ(0, key_sequence_text(KEY_NONE, 0x1070, text));
}

}  // namespace
