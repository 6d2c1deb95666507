// Configuration variables: the table, the settings defaults, configuration
// sections and the run-time access to the variables.
#include "parser/config.h"

#include <cstring>
#include <set>
#include <string>

#include "output/config_area.h"
#include "symbols/builtins.h"
#include "symbols/symbols.h"
#include "unit_fixture.h"

namespace {

// Changes only ASCII a to z, so the order checked below does not depend on the locale.
std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return u;
}

// Every row belongs to one of four storage classes, and 25 + 182 + 27 + 39 = 273 accounts for the
// whole table. The 182 integer rows use 179 different places, so some rows share a setting.
TEST(ConfigTable, CountsKindsAndOrder) {
  EXPECT_EQ(273, CONFIG_VARIABLE_COUNT);
  int strings = 0, integers = 0, commands = 0, unused = 0, internal = 0, both_commands = 0;
  std::set<int> string_places, integer_places;
  for (int i = 0; i < CONFIG_VARIABLE_COUNT; ++i) {
    const ConfigVariable& v = CONFIG_VARIABLES[i];
    if (i > 0) {
      // Strictly less, ignoring case, so the test fails for a duplicate name as well as for a
      // wrong order.
      EXPECT_LT(upper(CONFIG_VARIABLES[i - 1].name), upper(v.name)) << v.name;
    }
    EXPECT_TRUE(ascii_letter(v.name[0])) << v.name;
    EXPECT_LE(v.name.size(), 30u) << v.name;
    internal += v.internal_only;
    EXPECT_EQ(v.storage == CS_NONE, v.note != nullptr) << v.name;
    switch (v.storage) {
      case CS_STRING:
        ++strings;
        EXPECT_EQ(40, v.type) << v.name;
        string_places.insert(v.place);
        break;
      case CS_INTEGER:
        ++integers;
        EXPECT_TRUE(v.type == 17 || v.type == 18) << v.name;
        integer_places.insert(v.place);
        break;
      case CS_COMMAND:
        ++commands;
        // All the command variables can be queried; only eight of them can also be set.
        EXPECT_NE(0, v.access & CV_QUERY_COMMAND) << v.name;
        both_commands += (v.access & CV_SET_COMMAND) != 0;
        break;
      case CS_NONE: ++unused; break;
    }
  }
  EXPECT_EQ(25, strings);
  EXPECT_EQ(182, integers);
  EXPECT_EQ(27, commands);
  EXPECT_EQ(39, unused);
  EXPECT_EQ(8, internal);
  EXPECT_EQ(8, both_commands);
  EXPECT_EQ(25u, string_places.size());
  EXPECT_EQ(179u, integer_places.size());  // 190 less the eleven without a variable
  for (int index : {24, 25, 26, 66, 72, 111, 143, 173, 174, 177, 178}) EXPECT_EQ(0u, integer_places.count(index));
}

TEST(ConfigTable, SettingsTemplate) {
  ASSERT_EQ(25, STRING_SETTING_COUNT);
  ASSERT_EQ(190, INTEGER_SETTING_COUNT);
  // The string settings lie back to back from offset 2 up to the integers.
  std::int32_t at = 2;
  for (const StringSetting& s : STRING_SETTINGS) {
    EXPECT_EQ(at, s.offset);
    EXPECT_LE(static_cast<std::int32_t>(s.default_text.size()), s.max_length);
    // Each setting takes a head, its maximum length and one byte for the NUL. HelpFile, at offset
    // 2 with a head of 4 and a maximum of 65, ends at 2 + 4 + 65 + 1 = 72, where the next one
    // begins.
    at += STRING_SETTING_HEAD + s.max_length + 1;
  }
  EXPECT_EQ(INTEGER_SETTINGS_OFFSET, at);
  EXPECT_EQ(SETTINGS_BLOCK_SIZE, INTEGER_SETTINGS_OFFSET + 2 * INTEGER_SETTING_COUNT);

  const ConfigArea area = config_area_template();
  const std::uint8_t* block = area.bytes + CA_SETTINGS;
  EXPECT_EQ(65, load_le16(block + 2));  // HelpFile: maximum, current length, text
  EXPECT_EQ(7, load_le16(block + 4));
  // Eight bytes for seven letters, so the closing NUL is compared too.
  EXPECT_EQ(0, std::memcmp(block + 6, "qpehelp", 8));
  EXPECT_EQ(32, load_le16(block + 2807 + 2));  // VarTabs holds a whole set
  EXPECT_EQ(0x10, block[2807 + 4]);
  EXPECT_EQ(0x87, block[2844 + 4 + 11]);  // WordSet
  // Index 66 has no variable of its own, yet its slot still gets a default.
  EXPECT_EQ(1, load_le16(block + integer_setting_offset(66)));
  EXPECT_EQ(8, load_le16(block + integer_setting_offset(155)));      // TabWidth
  EXPECT_EQ(20000, load_le16(block + integer_setting_offset(119)));  // MaxHistorySize
  EXPECT_EQ(44, load_le16(block + integer_setting_offset(189)));     // ThousandsSeparator
  for (int i : {111, 143}) {
    EXPECT_TRUE(INTEGER_SETTINGS[i].ranged);
    EXPECT_EQ(0, INTEGER_SETTINGS[i].max);
  }
}

class ConfigTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    register_config_variables();
  }
  // Both readers take values from the stored bytes and not from the parser, so they show what the
  // settings block really holds. Integers are 16-bit little-endian.
  std::uint16_t integer_setting(int index) const { return load_le16(settings_block() + integer_setting_offset(index)); }
  std::string string_setting(int index) const {
    const std::uint8_t* at = settings_block() + STRING_SETTINGS[index].offset;
    // The length word decides how much is read; bytes beyond it can be left over from a longer
    // text.
    return std::string(reinterpret_cast<const char*>(at + 4), load_le16(at + 2));
  }
};

TEST_F(ConfigTest, FindsNamesWholeAndWithoutCase) {
  for (const char* name : {"tabwidth", "TABWIDTH", "Break", "blockbegline"}) {
    start(CTX_TOP_LEVEL);
    source(name);
    const ConfigVariable* v = find_config_variable();
    ASSERT_NE(nullptr, v) << name;
    EXPECT_EQ(upper(name), upper(v->name));
  }
  // A shortened name, a longer one and a leading underscore must all fail, since names match
  // whole. PathToExe fails here but is found below, where the source is named with the extension
  // .si.
  for (const char* name : {"TabWidt", "TabWidthX", "_TabWidth", "5", "PathToExe"}) {
    start(CTX_TOP_LEVEL);
    source(name);
    expect_fatal(2, [] { find_config_variable(); });
    EXPECT_NE(std::string::npos, out.find("Error   2336")) << name;
    EXPECT_NE(std::string::npos, out.find("configuration variable expected")) << name;
  }
  start(CTX_TOP_LEVEL);
  source("pathtoexe", "snippet.si");
  EXPECT_NE(nullptr, find_config_variable());
}

TEST_F(ConfigTest, SectionStoresValues) {
  // The values also show what is changed on storing: four is resolved to its number, _Line_
  // becomes 2, KbdPath gets a closing backslash although it is written with a forward slash, and
  // DefaultExt is put in lower case.
  unit(
      "config\n"
      "  constant four = 4\n"
      "  TabWidth = four\n"
      "  MouseBlockType = _Line_\n"
      "  KbdPath = 'c:/keys'\n"
      "  DefaultExt = 'S UI'\n"
      "  FontName = 'Lucida'\n"
      "  FontName = 'Ab'\n"
      "  Insert = 0\n"
      "endconfig\n");
  EXPECT_EQ(std::string::npos, out.find("Error")) << out;
  EXPECT_TRUE(config_area.config_mode);
  EXPECT_EQ(4, integer_setting(155));
  EXPECT_EQ(2, integer_setting(142));
  EXPECT_EQ(0, integer_setting(149));
  EXPECT_EQ("c:/keys\\", string_setting(14));
  EXPECT_EQ("s ui", string_setting(15));
  // A shorter text keeps the bytes after its NUL.
  const std::uint8_t* font = settings_block() + STRING_SETTINGS[23].offset + 4;
  EXPECT_EQ("Ab", string_setting(23));
  // "Ab" and its NUL overwrite "Luc" and leave "ida" with its own NUL, which makes the seven bytes
  // compared.
  EXPECT_EQ(0, std::memcmp(font, "Ab\0ida\0", 7));
  // The section's constant is gone, and nothing stays in the image.
  EXPECT_EQ(nullptr, global("four"));
  // Configuration values go to the settings block, so the section must add no code.
  EXPECT_EQ(0, code_size());
  EXPECT_EQ(0, code_instruction_count());
}

TEST_F(ConfigTest, KbdPathAtItsMaximumIsKept) {
  // 65 characters fill KbdPath completely, so there is no room for the separator; that draws the
  // truncation warning although the path itself is kept whole.
  const std::string path(65, 'k');
  unit("config\nKbdPath = '" + path + "'\nendconfig\n");
  EXPECT_EQ(path, string_setting(14));
  EXPECT_NE(std::string::npos, out.find("Warning 1105  (2,1)")) << out;
  // A longer text is cut once, with one warning, and gets no separator.
  start(CTX_TOP_LEVEL);
  unit("config\nKbdPath = '" + path + "x'\nendconfig\n");
  EXPECT_EQ(path, string_setting(14));
  // The first and the last match are the same place, so the warning cannot have come twice.
  EXPECT_EQ(out.find("1105"), out.rfind("1105")) << out;
}

TEST_F(ConfigTest, OptionCInInternalModeLeavesConfigModeOff) {
  driver.options.option_c = true;
  unit("integer i\nconfig\nTabWidth = 3\nendconfig\n", true);
  // Storing does not depend on config_mode: TabWidth is set although the mode stays off.
  EXPECT_FALSE(config_area.config_mode);
  EXPECT_EQ(3, integer_setting(155));
}

// A constant may stand before the section, while a variable may not. A setting not used on this
// platform draws its warning, and EliminateSnow is range-checked as well, while maxems takes 70000
// with the warning alone. A refused value is reported at the start of its expression, so _line_ +
// 1 gives column 18, just as the plain 4 does.
const MessageCase SECTION_MESSAGES[] = {
    {"config\nTabWidth = 0\nendconfig\n", "Error   2223  (2,12)     Value out of range\n"},
    {"config\nInsert = 2\nendconfig\n", "Error   2223  (2,10)     Value out of range\n"},
    {"config\nMouseBlockType = 4\nendconfig\n", "Error   2319  (2,18)     Unrecognized value for MouseBlockType\n"},
    {"config\nMouseBlockType = _line_ + 1\nendconfig\n",
     "Error   2319  (2,18)     Unrecognized value for MouseBlockType\n"},
    {"config\nBlockBegLine = 1\nendconfig\n",
     "Error   2319  (2,1)      Option may not be set within Config/EndConfig\n"},
    {"config\nHelpFile = 'x'\nendconfig\n", "Error   2319  (2,1)      Option may not be set within Config/EndConfig\n"},
    {"config\nAttrSet = 1\nendconfig\n",
     "Warning 1108  (2,1)      'AttrSet' not used in the Win32 version. \n"
     "Error   2319  (2,1)      Option may not be set within Config/EndConfig\n"},
    {"config\nmaxems = 70000\nendconfig\n", "Warning 1108  (2,1)      'maxems' not used in the Win32 version. \n"},
    {"config\nEliminateSnow = 3\nendconfig\n",
     "Warning 1108  (2,1)      'EliminateSnow' not used in the Win32 version. \n"
     "Error   2223  (2,17)     Value out of range\n"},
    {"config\nPrintFooter = 'abcdef'\nendconfig\n", "Warning 1105  (2,1)      String truncated\n"},
    {"integer i\nconfig\nendconfig\n", "Error   2303  (2,1)      No declarations allowed before configuration\n"},
    {"constant c = 1\nconfig\nendconfig\n", ""},
    {"config\nTabWidth = 3\n", "Error   2326  (3,1)      Unexpected end-of-file\n"},
    {"config\nNoSuchThing = 3\nendconfig\n", "Error   2336  (2,1)      configuration variable expected\n"},
};

// Message tables whose sources name configuration variables.
class ConfigMessages : public MessageTable {
 protected:
  void SetUp() override {
    MessageTable::SetUp();
    register_config_variables();
  }
};

class SectionMessages : public ConfigMessages {};
TEST_P(SectionMessages, Draw) { check(); }
INSTANTIATE_TEST_SUITE_P(Config, SectionMessages, ::testing::ValuesIn(SECTION_MESSAGES));

struct AccessCase {
  const char* statements;  // inside proc P()
  const char* listing;     // its code between ENTER and RET
  // Passed to unit() to make the internal names known; a row that omits it is compiled without
  // them.
  bool internal = false;
};

class AccessListings : public ConfigTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(AccessListings, Compile) {
  const AccessCase& c = GetParam();
  unit(std::string("proc P(integer n, string s)\n") + c.statements + "end\n", c.internal);
  std::string code = body("P");
  EXPECT_EQ(std::string::npos, out.find("Error")) << out;
  // The two parameters take four bytes each. An ENTER, where the statements need buffers, stays in
  // the text that is compared.
  const std::string head = "PARAMS 8; ";
  ASSERT_EQ(0u, code.find(head)) << code;
  code = code.substr(head.size());
  const std::size_t to = code.rfind("RET");
  ASSERT_NE(std::string::npos, to) << code;
  code.erase(to);
  // Cuts the "; " before RET. A body without code is empty here, and the size test keeps the
  // subtraction from wrapping.
  if (code.size() >= 2) code.erase(code.size() - 2);
  EXPECT_EQ(c.listing, code) << c.statements;
}

// Plain settings use CFG instructions with the setting's index as operand, while Attr and
// BlockBegLine go through commands. Unused variables still compile: MaxEMS reads as 0, SwapPath as
// an empty string, Set on PrintDevice only loads the value, and Toggle on EliminateSnow makes no
// code. EditFile needs two buffers, 2 * 257 = 514 bytes. cfgint and cfgstr give the index itself,
// added up while compiling: 155 + 23 = 178.
const AccessCase ACCESS_CASES[] = {
    {"n = Query(TabWidth)\n", "CFGGETINT 155; STLOCB 16"},
    {"Query(BlockBegLine)\n", "CMD 796"},
    {"n = Query(Attr)\n", "CMD 515; STLOCB 16"},
    {"Set(Attr, 3)\n", "LDLITBYTE 3; PUSHINT; CMD 514"},
    {"Set(TabWidth, n)\n", "LDLOCB 16; CFGSETINT 155"},
    {"Set(FontName, s)\n", "LDLOCB 12; CFGSETSTR 23"},
    {"Toggle(Insert)\n", "CFGTOGGLE 149"},
    {"Write(Query(HelpFile))\n", "CFGGETSTR 0; CMD 274"},
    {"EditFile(Query(HelpFile))\n",
     "ENTER 514; ADRLOC -257; PUSH; CFGGETSTR 0; STSTR 255; PUSHBUF -514 255; LDLIT0; PUSHINT; CMD 435"},
    {"n = Query(MaxEMS)\n", "LDLIT0; STLOCB 16"},
    {"Write(Query(SwapPath))\n", "LDSTR \"\"; CMD 274"},
    {"Set(PrintDevice, 'x')\n", "LDSTR \"x\""},
    {"Toggle(EliminateSnow)\n", ""},
    {"n = QueryInt(5)\n", "LDLITBYTE 5; PUSHINT; CMD 768; STLOCB 16", true},
    {"Write(QueryStr(n))\n", "LDLOCB 16; PUSHINT; CMD 769; CMD 274", true},
    {"SetStr(5, s)\n", "LDLITBYTE 5; PUSHINT; LDLOCB 12; CMD 771", true},
    {"SetInt(5, n)\n", "LDLITBYTE 5; PUSHINT; LDLOCB 16; CMD 770", true},
    {"ToggleInt(5)\n", "LDLITBYTE 5; PUSHINT; CMD 772", true},
    {"n = cfgint(TabWidth) + cfgstr(FontName)\n", "LDLITINT 178; STLOCB 16", true},
    {"n = cfgint(Insert)\n", "LDLITINT 149; STLOCB 16", true},
};
INSTANTIATE_TEST_SUITE_P(Config, AccessListings, ::testing::ValuesIn(ACCESS_CASES));

// Messages quote the name as it is written in the source, so mouseenabled stays in lower case. In
// the last row the internal flag is off: cfgint is then an unknown operand, and the assignment
// draws a type error as well.
const MessageCase ACCESS_MESSAGES[] = {
    {"proc P()\nSet(BlockBegLine, 1)\nend\n", "Error   2301  (2,5)      Cannot Set 'BlockBegLine'\n"},
    {"proc P()\nSet(mouseenabled, 1)\nend\n", "Error   2301  (2,5)      Cannot Set 'mouseenabled'\n"},
    {"proc P()\nToggle(TabWidth)\nend\n", "Error   2301  (2,8)      Cannot Toggle 'TabWidth'\n"},
    {"proc P()\nQuery(AltTextAttr)\nend\n",
     "Warning 1108  (2,7)      'AltTextAttr' not used in the Win32 version. \n"
     "Error   2301  (2,7)      Cannot Query 'AltTextAttr'\n"},
    {"proc P()\nQuery()\nend\n", "Error   2336  (2,7)      configuration variable expected\n"},
    {"proc P()\nQuery(5)\nend\n", "Error   2336  (2,7)      configuration variable expected\n"},
    {"proc P()\ninteger i\ni = cfgstr(TabWidth)\nend\n", "Error   2347  (3,12)     Invalid config string\n", true},
    {"proc P()\ninteger i\ni = cfgint(FontName)\nend\n", "Error   2347  (3,12)     Invalid config type\n", true},
    {"proc P()\ninteger i\ni = cfgint(TabWidth)\nend\n",
     "Error   2204  (3,5)      Unknown operand 'cfgint'\n"
     "Error   2302  (3,3)      type mismatch error\n"},
};

class AccessMessages : public ConfigMessages {};
TEST_P(AccessMessages, Draw) { check(); }
INSTANTIATE_TEST_SUITE_P(Config, AccessMessages, ::testing::ValuesIn(ACCESS_MESSAGES));

}  // namespace
