/*
 * Checks the built-in command table, the named constants and the lookups that use them. Constexpr
 * predicates walk the tables inside static_asserts, so a row that breaks a rule stops the build,
 * while the tests exercise the searches at run time. Commands and configuration variables share an
 * index by first letter, which relies on rows sorted by upper-cased name. The later fixtures put a
 * name or a small source into the shared token and check how underscore constants, word lists and
 * colour attributes consume it, with errors captured in out.
 */
#include "symbols/builtins.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "../driver/temp_dir_fixture.h"
#include "source/lexer.h"
#include "source/token.h"

namespace {

// ---------------------------------------------------------------------------
// The rules the command and constant tables must keep, checked on the data.

constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

// Order of the upper-cased names: the common prefix decides, else the
// shorter name first (so "X" sorts before "X+").
constexpr int upper_order(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    // Both sides are folded before comparing, so "a" sorts before "B" although its character code
    // is higher.
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return ascii_upper(a[i]) < ascii_upper(b[i]) ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Equal names fail as well as descending ones, so two rows cannot differ in letter case alone. The
// order also keeps the rows of one first letter together, as the index needs.
constexpr bool strictly_sorted() {
  for (int i = 1; i < BUILTIN_COMMAND_COUNT; ++i) {
    if (upper_order(BUILTIN_COMMANDS[i - 1].name, BUILTIN_COMMANDS[i].name) >= 0) return false;
  }
  return true;
}

// The lambdas passed in can run at compile time because a lambda's call operator is implicitly
// constexpr when its body allows it.
template <class Pred>
constexpr int count_rows(Pred pred) {
  int n = 0;
  for (const BuiltinRow& row : BUILTIN_COMMANDS) n += pred(row) ? 1 : 0;
  return n;
}

// Compares the exact spelling in a plain scan, without the index, so the tests have an independent
// answer to hold the real lookups against. In a static_assert, following the null result of an
// unknown name is a compile error.
constexpr const BuiltinRow* row_named(std::string_view name) {
  for (const BuiltinRow& row : BUILTIN_COMMANDS) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// The row number of name, or -1. (Pointers are not compared with null in
// constant evaluation: sanitizer builds refuse it.)
constexpr int row_number(std::string_view name) {
  for (int i = 0; i < BUILTIN_COMMAND_COUNT; ++i) {
    if (BUILTIN_COMMANDS[i].name == name) return i;
  }
  return -1;
}

constexpr bool codes_unique() {
  for (int i = 0; i < BUILTIN_COMMAND_COUNT; ++i) {
    for (int j = i + 1; j < BUILTIN_COMMAND_COUNT; ++j) {
      // Codes 0 and -1 mark rows without a number of their own and may repeat, so they are left
      // out. Testing the sign of the first code is enough, since an equal second code has the same
      // sign.
      if (BUILTIN_COMMANDS[i].code > 0 && BUILTIN_COMMANDS[i].code == BUILTIN_COMMANDS[j].code) return false;
    }
  }
  return true;
}

// Codes other parts of the compiler emit for their own purposes: the
// configuration access by number, the formatting of variable argument
// lists, and the commands behind configuration variables.
constexpr int FOREIGN_CODES[] = {768, 769, 770, 771, 772, 787, 788, 799, 800, 306, 307, 311, 312, 316, 317,
                                 327, 328, 364, 365, 395, 396, 514, 515, 525, 526, 549, 550, 551, 552, 555,
                                 556, 575, 796, 797, 865, 878, 936, 937, 938, 939, 940, 941, 950, 951};

// A row with one of these numbers could not be told apart from the code the compiler emits for its
// own purpose.
constexpr bool no_foreign_codes() {
  for (const BuiltinRow& row : BUILTIN_COMMANDS) {
    for (int code : FOREIGN_CODES) {
      if (row.code == code) return false;
    }
  }
  return true;
}

// The whole word must equal a listed value; it is not tested bit by bit. A parameter with a new
// type word therefore needs an entry here before the table compiles.
constexpr bool allowed_type(std::int32_t t) {
  constexpr std::int32_t types[] = {18,    36,    40,    66,    256,   1064,  2048,  3090,  3112, 12288,
                                    13312, 16384, 17408, 20480, 23570, 24576, 25600, 28672, 29696};
  for (std::int32_t allowed : types) {
    if (t == allowed) return true;
  }
  return false;
}

constexpr bool allowed_mode(std::int32_t mode) {
  // With PM_TEMP set, the low byte may be any value but 0, and PM_MAY_BE_EMPTY is the one other
  // flag allowed. The 0x40FF of AddFileToRing passes here with a low byte of 255.
  if ((mode & PM_TEMP) != 0) return (mode & 0xFF) != 0 && (mode & ~(PM_TEMP | PM_MAY_BE_EMPTY | 0xFF)) == 0;
  // Without PM_TEMP the flag is removed and the rest must be a known mode, so 0x8003 is judged as
  // 3. The values 0, 9 and 10 are refused.
  const std::int32_t m = mode & ~PM_MAY_BE_EMPTY;
  return (m >= 1 && m <= 8) || (m >= 11 && m <= 16);
}

constexpr bool params_sound() {
  for (const BuiltinRow& row : BUILTIN_COMMANDS) {
    if (row.optional_count > row.params.count()) return false;
    // A list that is present must hold at least one parameter. A command without parameters thus
    // has a single form, the absent list, and present() alone answers whether arguments are
    // declared.
    if (row.params.present() && row.params.count() == 0) return false;
    for (int i = 0; i < row.params.count(); ++i) {
      if (!allowed_type(row.params.type(i)) || !allowed_mode(row.params.mode(i))) return false;
    }
  }
  return true;
}

constexpr bool capacities_sound() {
  for (const BuiltinRow& row : BUILTIN_COMMANDS) {
    const int c = row.result_capacity;
    // Both arms of the conditional describe the failing case: a row of result type 40 needs one of
    // the five capacities, as Format has 255 and Str has 32, and a row of another type must have
    // 0.
    if (row.result_type == 40 ? !(c == 255 || c == 32 || c == 80 || c == 15 || c == 12) : c != 0) return false;
  }
  return true;
}

// A class-1 row has no parameters and hands over to an ordinary, visible
// row without a note that has them.
constexpr bool class_one_rows_sound() {
  for (int i = 0; i < BUILTIN_COMMAND_COUNT; ++i) {
    const BuiltinRow& row = BUILTIN_COMMANDS[i];
    if (row.base_class() != CC_ORDINARY_OR_NEXT) continue;
    // The test for the last row comes first, so the read of the following row below stays inside
    // the table.
    if (i + 1 == BUILTIN_COMMAND_COUNT || row.params.present() || row.hidden || row.repeat()) return false;
    const BuiltinRow& next = BUILTIN_COMMANDS[i + 1];
    // This compares the stored command_class, not base_class(), so a next row with an extra flag,
    // such as the 0x40 of WordLeft, is refused too.
    if (next.command_class != CC_ORDINARY || next.hidden || next.note != nullptr || !next.params.present())
      return false;
  }
  return true;
}

// Repeat rows and every row a key or command map can name (codes below 144)
// are called without arguments.
constexpr bool key_commands_sound() {
  for (const BuiltinRow& row : BUILTIN_COMMANDS) {
    if (row.repeat() && (row.params.present() || row.code < 1 || row.code > 106 || row.base_class() != 0)) return false;
    if (row.code >= 1 && row.code <= 106 && (row.params.present() || row.hidden)) return false;
  }
  return true;
}

// One row for each way of reaching a configuration variable, by name
// (visible) or by number (hidden), carrying no code of its own.
constexpr bool configuration_rows_sound() {
  // The names stand in the order of their class values, because the class minus CC_QUERY is the
  // subscript. Query is class 2, so QueryInt at position 3 belongs to class 5. A class added to
  // the range needs its name at the same place.
  constexpr std::string_view names[] = {"Query", "Toggle", "Set", "QueryInt", "QueryStr", "SetInt", "SetStr", "ToggleInt"};
  for (int cls = CC_QUERY; cls <= CC_TOGGLE_INT; ++cls) {
    if (count_rows([cls](const BuiltinRow& r) { return r.base_class() == cls; }) != 1) return false;
    const int at = row_number(names[cls - CC_QUERY]);
    if (at < 0) return false;
    const BuiltinRow& row = BUILTIN_COMMANDS[at];
    if (row.command_class != cls || row.code != 0 || row.params.present()) return false;
    if (row.hidden != (cls >= CC_QUERY_INT)) return false;
  }
  return true;
}

// Together with the total of five such rows asserted below, this fixes the exact set of commands
// with variable arguments. They declare no parameters, since a fixed list could not describe their
// calls.
constexpr bool variable_argument_rows_sound() {
  for (std::string_view name : {"Format", "Message", "Warn", "Write", "WriteLine"}) {
    const int at = row_number(name);
    if (at < 0) return false;
    const BuiltinRow& row = BUILTIN_COMMANDS[at];
    if (row.command_class != CC_VARIABLE_ARGS || row.hidden || row.params.present()) return false;
  }
  return true;
}

// Names are stored in reduced form, lower case and without underscores, since "_ON_" and "__O_N__"
// must reach the same entry. Digits may appear, as in "_25LINES_". Two entries with one name would
// make the value depend on the search order, so duplicates are refused.
constexpr bool constants_sound() {
  for (int i = 0; i < NAMED_CONSTANT_COUNT; ++i) {
    const std::string_view name = NAMED_CONSTANTS[i].name;
    if (name.empty() || name.size() > 31) return false;
    for (char c : name) {
      if (c == '_' || (c >= 'A' && c <= 'Z')) return false;
    }
    for (int j = i + 1; j < NAMED_CONSTANT_COUNT; ++j) {
      if (NAMED_CONSTANTS[j].name == name) return false;
    }
  }
  return true;
}

// The exact totals stop the build when a row is added, dropped or changes its kind, so an intended
// change to the table has to update them as well.
static_assert(BUILTIN_COMMAND_COUNT == 783);
static_assert(strictly_sorted());
// Entries 0 to 25 hold the first row of each letter and entry 26 the end of the table, which
// closes the range of the letter z.
static_assert(build_name_index(BUILTIN_COMMAND_TABLE).first_row[26] == BUILTIN_COMMAND_COUNT,
              "a row escapes the index");
// These five totals add up to 783 (318 + 241 + 146 + 77 + 1), so no row can have a result type
// other than these.
static_assert(count_rows([](const BuiltinRow& r) { return r.result_type == 17; }) == 318);
static_assert(count_rows([](const BuiltinRow& r) { return r.result_type == 18; }) == 241);
static_assert(count_rows([](const BuiltinRow& r) { return r.result_type == 0; }) == 146);
static_assert(count_rows([](const BuiltinRow& r) { return r.result_type == 40; }) == 77);
static_assert(count_rows([](const BuiltinRow& r) { return r.result_type == 36; }) == 1);
static_assert(count_rows([](const BuiltinRow& r) { return r.hidden; }) == 66);
static_assert(count_rows([](const BuiltinRow& r) { return r.note != nullptr; }) == 14);
static_assert(count_rows([](const BuiltinRow& r) { return r.repeat(); }) == 31);
static_assert(count_rows([](const BuiltinRow& r) { return r.base_class() == CC_ORDINARY_OR_NEXT; }) == 65);
static_assert(count_rows([](const BuiltinRow& r) { return r.base_class() == CC_VARIABLE_ARGS; }) == 5);
static_assert(count_rows([](const BuiltinRow& r) { return r.base_class() > CC_VARIABLE_ARGS; }) == 0);
// With codes_unique(), 106 rows in this range mean that each code from 1 to 106 is used exactly
// once. The four code totals, 106 + 652 + 24 + 1, again make 783, so no row has a code from 107 to
// 255 or above 1402.
static_assert(count_rows([](const BuiltinRow& r) { return r.code >= 1 && r.code <= 106; }) == 106);
static_assert(count_rows([](const BuiltinRow& r) { return r.code >= 256 && r.code <= 1402; }) == 652);
static_assert(count_rows([](const BuiltinRow& r) { return r.code == 0; }) == 24);
static_assert(count_rows([](const BuiltinRow& r) { return r.code == -1; }) == 1 && row_named("Addr")->code == -1);
static_assert(codes_unique());
static_assert(no_foreign_codes());
static_assert(row_named("ChrSet")->code == 854 && row_named("KeyName")->code == 833);
static_assert(row_named("Str")->code == 780 && row_named("Write")->code == 274 && row_named("WriteLine")->code == 275);
static_assert(row_named("Left")->code == 1 && row_named("WordLeft")->code == 7);
static_assert(params_sound());
static_assert(capacities_sound());
static_assert(class_one_rows_sound());
static_assert(key_commands_sound());
static_assert(configuration_rows_sound());
static_assert(variable_argument_rows_sound());
static_assert(NAMED_CONSTANT_COUNT == 410);
static_assert(constants_sound());

// The rows whose every field is fixed by the editor's interface.
TEST(BuiltinTable, RowsFixedByTheEditor) {
  struct Case {
    std::string_view name;
    bool hidden;
    int result, capacity, code, cls, optional;
    std::vector<std::int32_t> params;  // the stored words, empty for none
    const char* note;
  } cases[] = {
      {"AbandonEditor", false, 17, 0, 291, 0, 1, {1, 0, 18, 3}, nullptr},
      {"AbandonFile", false, 17, 0, 329, 1, 0, {}, nullptr},
      {"AbandonFile+", false, 17, 0, 346, 0, 0, {1, 0, 18, 4}, nullptr},
      {"AddFileToRing", false, 18, 0, 925, 0, 3, {4, 0, 40, 0x40FF, 18, 3, 18, 3, 18, 3}, nullptr},
      {"Addr", false, 18, 0, -1, 0, 0, {1, 0, 2048, 1}, nullptr},
      {"AddrPageSize", true, 18, 0, 0, 0, 0, {}, ""},
      {"Ask", false, 17, 0, 1058, 0, 1, {3, 0, 40, 8, 3112, 16, 18, 7}, nullptr},
      {"BuildPickBuffer", false, 18, 0, 0, 0, 1, {3, 0, 40, 0x40FF, 18, 3, 18, 3}, "See BuildPickBufferEx() command"},
      {"Format", false, 40, 255, 0, 10, 0, {}, nullptr},
      {"GetDrive", false, 36, 0, 260, 0, 0, {}, nullptr},
      {"HookDisplay", false, 0, 0, 821, 0, 0, {4, 0, 66, 0x8003, 66, 0x8003, 66, 0x8003, 66, 0x8003}, nullptr},
      {"Intr", false, 0, 0, 0, 0, 0, {2, 0, 18, 3, 256, 4}, ""},
      {"isAutoLoaded", false, 17, 0, 1383, 1, 0, {}, nullptr},
      {"isAutoLoaded2", false, 17, 0, 1384, 0, 0, {1, 0, 40, 0x40FF}, nullptr},
      {"Query", false, 0, 0, 0, 2, 0, {}, nullptr},
      {"SetMenuBar", false, 18, 0, 895, 0, 0, {1, 0, 23570, 3}, nullptr},
      {"Str", false, 40, 32, 780, 0, 1, {2, 0, 18, 4, 18, 3}, nullptr},
      {"Val", false, 18, 0, 778, 0, 1, {2, 0, 40, 0x4020, 18, 3}, nullptr},
      {"WordLeft", false, 17, 0, 7, 0x40, 0, {}, nullptr},
      {"WorkLine", true, 40, 255, 827, 0, 0, {}, nullptr},
      {"Write", false, 0, 0, 274, 10, 0, {}, nullptr},
      {"WriteLine", false, 0, 0, 275, 10, 0, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const BuiltinRow* row = row_named(c.name);
    // The assertion leaves the whole test when a row is missing, because the lines below read
    // through the pointer.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(c.hidden, row->hidden);
    EXPECT_EQ(c.result, row->result_type);
    EXPECT_EQ(c.capacity, row->result_capacity);
    EXPECT_EQ(c.code, row->code);
    EXPECT_EQ(c.cls, row->command_class);
    EXPECT_EQ(c.optional, row->optional_count);
    std::vector<std::int32_t> words;
    // Two leading words, the first of them the count, are followed by a type and a mode for each
    // parameter. AddFileToRing has 4 parameters, so 2 + 2 * 4 = 10 words are compared.
    if (row->params.present()) words.assign(row->params.words, row->params.words + 2 + 2 * row->params.count());
    EXPECT_EQ(c.params, words);
    // A row without a note holds a null pointer, and the count of noted rows and the class-1 rule
    // both test for that. A note that is present is compared by its text, not by its address.
    if (c.note == nullptr) {
      EXPECT_EQ(nullptr, row->note);
    } else {
      ASSERT_NE(nullptr, row->note);
      EXPECT_STREQ(c.note, row->note);
    }
  }
}

// ---------------------------------------------------------------------------
// Lookups

using BuiltinLookupTest = CompilerTest;

TEST_F(BuiltinLookupTest, EveryRowIsFoundByItsOwnName) {
  // Without internal mode the lookup would return null for the 66 hidden rows.
  driver.internal_mode = true;
  build_name_indexes();
  for (const BuiltinRow& row : BUILTIN_COMMANDS) {
    EXPECT_EQ(&row, builtin_lookup(BT_COMMANDS, row.name)) << row.name;
  }
}

TEST_F(BuiltinLookupTest, NamesMatchWithoutRegardToCase) {
  const BuiltinRow* row = builtin_lookup(BT_COMMANDS, "AbandonEditor");
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(291, row->code);
  EXPECT_EQ(row, builtin_lookup(BT_COMMANDS, "abandoneditor"));
  EXPECT_EQ(row, builtin_lookup(BT_COMMANDS, "ABANDONEDITOR"));
  EXPECT_EQ(row_named("fDup2"), builtin_lookup(BT_COMMANDS, "FDUP2"));
  EXPECT_EQ(row_named("isAutoLoaded2"), builtin_lookup(BT_COMMANDS, "ISautoloaded2"));
}

TEST_F(BuiltinLookupTest, PlusFormsAreRowsOfTheirOwn) {
  const BuiltinRow* base = builtin_lookup(BT_COMMANDS, "abandonfile");
  const BuiltinRow* plus = builtin_lookup(BT_COMMANDS, "AbandonFile+");
  ASSERT_NE(nullptr, base);
  ASSERT_NE(nullptr, plus);
  // The shorter name sorts directly before its plus form, and the hand-over of class-1 rows
  // depends on the two being neighbours.
  EXPECT_EQ(base + 1, plus);
  EXPECT_EQ(346, plus->code);
}

TEST_F(BuiltinLookupTest, NamesNotInTheTable) {
  // Internal mode rules out hiding as the reason for a null result. The names try an empty text,
  // first characters that are no letter, and near misses one letter too short or too long.
  driver.internal_mode = true;
  for (std::string_view name : {"", "_x", "_AbandonFile", "5", "5Left", "+", "(", "AbandonFil", "AbandonFiles", "Zzz",
                                "NoSuchCommand", "Left+", "lefts"}) {
    EXPECT_EQ(nullptr, builtin_lookup(BT_COMMANDS, name)) << "'" << name << "'";
    EXPECT_EQ(-1, builtin_lookup_row(BT_CONFIG, name)) << "'" << name << "'";
  }
}

TEST_F(BuiltinLookupTest, HiddenCommandsOnlyInInternalMode) {
  driver.internal_mode = false;
  EXPECT_EQ(nullptr, builtin_lookup(BT_COMMANDS, "WorkLine"));
  EXPECT_EQ(nullptr, builtin_lookup(BT_COMMANDS, "QueryInt"));
  // The row search ignores the hidden flag; it is builtin_lookup that turns a hidden row into
  // null.
  EXPECT_GE(builtin_lookup_row(BT_COMMANDS, "WorkLine"), 0);  // the row is there all the same
  EXPECT_NE(nullptr, builtin_lookup(BT_COMMANDS, "Query"));
  driver.internal_mode = true;
  const BuiltinRow* row = builtin_lookup(BT_COMMANDS, "workline");
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(827, row->code);
}

TEST_F(BuiltinLookupTest, FindBuiltinUsesTheCurrentToken) {
  std::string_view name = "GETDRIVE";
  // No terminator is copied, so the end of the name comes from token.length.
  std::copy(name.begin(), name.end(), token.text);
  token.length = static_cast<std::int32_t>(name.size());
  token.code = TK_IDENT;
  EXPECT_EQ(row_named("GetDrive"), find_builtin());
  // The old name is still in token.text, so a search that ignored the length would wrongly find
  // GetDrive.
  token.length = 0;  // number tokens carry no text
  EXPECT_EQ(nullptr, find_builtin());
}

// A class-1 row stands for the call without arguments and the row after it for the call with them.
// The same pointer comes back for other classes, so callers can pass any row they found.
TEST_F(BuiltinLookupTest, ClassOneRowsHandOverWhenCalledWithArguments) {
  const BuiltinRow* abandon = row_named("AbandonFile");
  EXPECT_EQ(abandon, builtin_row_for_call(abandon, false));
  EXPECT_EQ(row_named("AbandonFile+"), builtin_row_for_call(abandon, true));
  const BuiltinRow* loaded = row_named("isAutoLoaded");
  EXPECT_EQ(row_named("isAutoLoaded2"), builtin_row_for_call(loaded, true));
  const BuiltinRow* update = row_named("UpdateDisplay");
  EXPECT_EQ(row_named("UpdateDisplayFlags"), builtin_row_for_call(update, true));
  const BuiltinRow* left = row_named("Left");  // a repeat count, not another row
  EXPECT_EQ(left, builtin_row_for_call(left, true));
}

// The configuration variables share the index builder and the search.
std::string_view test_config_name(int row) {
  // The index builder needs these in upper-cased order, so "insert" stands before the longer name
  // that begins with it. The subscript is not checked: the row count given to NameTable must match
  // the six names.
  static constexpr std::string_view names[] = {
      "Attr", "AutoIndent", "BlockBegLine", "insert", "InsertLineBlocksAbove", "WordSet"};
  return names[row];
}

TEST_F(BuiltinLookupTest, ConfigurationTableSharesTheIndex) {
  set_config_name_table(NameTable{6, test_config_name});
  const NameIndex& index = builtin_indexes.config;
  // Attr and AutoIndent fill rows 0 and 1, so b starts at 2. The last entry checked is the end of
  // the table, 6.
  EXPECT_EQ(0, index.first_row[0]);   // a
  EXPECT_EQ(2, index.first_row[1]);   // b
  EXPECT_EQ(3, index.first_row[8]);   // i
  EXPECT_EQ(5, index.first_row[22]);  // w
  EXPECT_EQ(6, index.first_row[26]);
  EXPECT_EQ(0, builtin_lookup_row(BT_CONFIG, "ATTR"));
  EXPECT_EQ(3, builtin_lookup_row(BT_CONFIG, "Insert"));
  EXPECT_EQ(4, builtin_lookup_row(BT_CONFIG, "insertlineblocksabove"));
  EXPECT_EQ(5, builtin_lookup_row(BT_CONFIG, "wordset"));
  EXPECT_EQ(-1, builtin_lookup_row(BT_CONFIG, "Ins"));
  EXPECT_EQ(-1, builtin_lookup_row(BT_CONFIG, "5"));
  EXPECT_EQ(nullptr, builtin_lookup(BT_CONFIG, "Attr"));  // not a command row
  build_name_indexes();                                   // rebuilding keeps it
  EXPECT_EQ(2, builtin_lookup_row(BT_CONFIG, "blockbegline"));
  // The configuration index is shared state that outlives this test; the empty table takes the six
  // names out again.
  set_config_name_table(NameTable{});
}

// ---------------------------------------------------------------------------
// Underscore constants

class UnderscoreConstantTest : public CompilerTest {
 protected:
  // Fills the token by hand as an identifier, without running the lexer, and converts it in place.
  // The name and its terminator must fit into token.text.
  void lex(std::string_view written) {
    std::copy(written.begin(), written.end(), token.text);
    token.text[written.size()] = 0;
    token.length = static_cast<std::int32_t>(written.size());
    token.code = TK_IDENT;
    // A value no case expects, so a conversion that left the old value in place would fail, even
    // where 0 is the right answer.
    token.value = 12345;
    underscore_constant();
  }
};

// Underscores are dropped wherever they stand and letter case is ignored: "_QU_IET_" becomes
// "quiet" and gives 1.
TEST_F(UnderscoreConstantTest, KnownNamesGiveTheirValue) {
  struct Case {
    std::string_view written;
    std::int32_t value;
  } cases[] = {
      {"_NON_INCLUSIVE_", 2},
      {"_ON_", 1},
      {"__O_N__", 1},
      {"_quiet_", 1},
      {"_QU_IET_", 1},
      {"_WRITE_BINARY_HEADER_", 128},
      {"_25LINES_", 1},
      {"_AtEol_", -1},
      {"_EXCLUSIVE_", 536870912},
      {"_off_", 0},
      {"_usehomepath_", 32768},
  };
  for (const Case& c : cases) {
    lex(c.written);
    EXPECT_EQ(TK_NUMBER, token.code) << c.written;
    EXPECT_EQ(c.value, token.value) << c.written;
  }
  EXPECT_EQ("", out);
}

TEST_F(UnderscoreConstantTest, UnknownNamesGiveZeroAndAreReportedAsWritten) {
  lex("_FOO_");
  EXPECT_EQ(TK_NUMBER, token.code);
  EXPECT_EQ(0, token.value);
  EXPECT_NE(std::string::npos, out.find("Unknown keyword '_FOO_'")) << out;
  EXPECT_EQ(1, console.error_count);

  // Underscores alone leave no name to find, and "_ON_OFF_" becomes "onoff" instead of matching
  // either part. The message must still quote the text with its underscores and letter case.
  for (std::string_view written :
       {"___", "_", "_quietx_", "_ON_OFF_", "_a_very_long_name_that_is_no_constant_at_all_"}) {
    // Only the text is cleared; console.error_count keeps growing from round to round, so it is
    // not checked in this loop.
    out.clear();
    lex(written);
    EXPECT_EQ(0, token.value) << written;
    EXPECT_NE(std::string::npos, out.find("Unknown keyword '" + std::string(written) + "'")) << out;
  }
}

TEST_F(UnderscoreConstantTest, UnknownNamesPassSilentlyInConditions) {
  // The flag silences the message and the error count, but the token still becomes the number 0.
  lexer.report_unknown_names = false;
  lex("_NOSUCH_");
  EXPECT_EQ(TK_NUMBER, token.code);
  EXPECT_EQ(0, token.value);
  EXPECT_EQ("", out);
  EXPECT_EQ(0, console.error_count);
}

// ---------------------------------------------------------------------------
// Word lists and the colour attribute, read from a source

class WordListTest : public TempDirTest {
 protected:
  // Opens text as the source and reads its first token.
  void source(const std::string& text) {
    write_file("words.s", text);
    open_source(0, 0, 0, "words.s");
    // The word functions work on the current token, so the first one has to be read before they
    // are called.
    next_token();
  }
  std::string text() const { return std::string(token.text, static_cast<std::size_t>(token.length)); }
  // A clean state between the cases of one test.
  void restart() {
    // The reset comes first so that it cannot undo the sink, options and hook set after it.
    reset_compiler_state();
    out.clear();
    console.sink = &out;
    driver.options.quiet = true;
    exit_hook = throwing_exit_hook;
  }
};

TEST_F(WordListTest, WordLookupIgnoresCaseAndGivesPositions) {
  EXPECT_EQ(0, word_lookup(COLOUR_WORDS, "BLACK"));
  EXPECT_EQ(6, word_lookup(COLOUR_WORDS, "Yellow"));
  EXPECT_EQ(-1, word_lookup(COLOUR_WORDS, "brown"));
  EXPECT_EQ(-1, word_lookup(COLOUR_WORDS, "blu"));
  EXPECT_EQ(-1, word_lookup(COLOUR_WORDS, ""));
  EXPECT_EQ(5, word_lookup(MODIFIER_WORDS, "strptrref"));
  // The lookup gives the position in the list, not the value stored there: position 5 carries the
  // value 13.
  EXPECT_EQ(13, MODIFIER_WORDS[5].value);
  EXPECT_EQ(6, word_lookup(DIRECTIVE_WORDS, "IF"));
  EXPECT_EQ(11, word_lookup(DIRECTIVE_WORDS, "warn"));
  EXPECT_EQ(10, word_lookup(DIRECTIVE_WORDS, "Warning"));
}

TEST_F(WordListTest, WordIndexLeavesTheTokenAndMatchesOnlyNames) {
  source("Red 'red' else");
  EXPECT_EQ(4, word_index(COLOUR_WORDS));
  EXPECT_EQ("Red", text());
  next_token();
  EXPECT_EQ(-1, word_index(COLOUR_WORDS));  // a string literal is no word
  next_token();
  EXPECT_EQ(7, word_index(DIRECTIVE_WORDS));  // reserved words count
}

TEST_F(WordListTest, ExpectWordConsumesTheWord) {
  source("cstrval next");
  EXPECT_EQ(7, expect_word(MODIFIER_WORDS));
  EXPECT_EQ("next", text());
  EXPECT_EQ("", out);
}

TEST_F(WordListTest, ExpectWordReportsAMissingWord) {
  source("brown next");
  expect_fatal(2, [] { expect_word(COLOUR_WORDS); });
  EXPECT_NE(std::string::npos, out.find("Undefined symbol 'brown' encountered")) << out;
}

TEST_F(WordListTest, ExpectWordGoesOnWithZeroInLenientReporting) {
  // At this level the error is reported but not fatal. The unknown word is consumed and the result
  // is 0, which is also the position of black, so the caller cannot tell the two apart by the
  // result.
  console.report_level = 1;
  source("brown next");
  EXPECT_EQ(0, expect_word(COLOUR_WORDS));
  EXPECT_EQ("next", text());
  EXPECT_NE(std::string::npos, out.find("Undefined symbol 'brown' encountered")) << out;
}

TEST_F(WordListTest, MatchWordConsumesOnlyOnAHit) {
  source("BLINK blinker x");
  EXPECT_EQ(1, match_word("blink"));
  EXPECT_EQ("blinker", text());
  // The whole word has to match, so "blinker" is not taken for "blink" and stays the current
  // token.
  EXPECT_EQ(0, match_word("blink"));
  EXPECT_EQ("blinker", text());
  EXPECT_EQ("", out);
}

TEST_F(WordListTest, ColourAttributes) {
  struct Case {
    const char* words;
    int attribute;
  } cases[] = {
      {"bright white on blue)", 31},
      {"blink red)", 132},
      {"intense yellow on black)", 134},
      {"blink intense bright cyan on white)", 128 + 8 + 3 + 16 * 7},
      {"BLACK)", 0},
      {"Magenta ON Green)", 5 + 16 * 2},
  };
  // The foreground counts as it is, the background times 16, bright adds 8, and blink and intense
  // both stand for 128. "bright white on blue" is 8 + 7 + 16 * 1 = 31. Blink and intense together
  // still give 128 once, as the fourth case shows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    restart();
    source(c.words);
    EXPECT_EQ(c.attribute, colour_attribute());
    // The closing parenthesis ends the colour and is left for the caller to consume.
    EXPECT_EQ(TK_RPAREN, token.code);
    EXPECT_EQ("", out);
  }
}

TEST_F(WordListTest, ColourWordsOutOfOrderAreUnknownColours) {
  source("bright blink red)");
  // Blink has to come before bright; after bright it is read as the colour name and is not found
  // in the list.
  expect_fatal(2, [] { colour_attribute(); });
  EXPECT_NE(std::string::npos, out.find("Undefined symbol 'blink' encountered")) << out;

  // The fatal error broke off in the middle of the source, so the lenient run starts again from a
  // fresh state.
  restart();
  console.report_level = 1;
  source("bright blink red)");
  EXPECT_EQ(8, colour_attribute());  // blink is taken as the colour, black
  EXPECT_EQ("red", text());
}

}  // namespace
