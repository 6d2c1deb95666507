/*
 * Tests the symbol table from name comparison through declaration, lookup and end of scope to the
 * publics block that lists public procedures. Names reach the table in two ways: through the
 * global token, set by hand or read by the lexer from a temporary file, or directly through
 * symbol_declare. Tests then set kinds, flags and addresses on the returned symbols and compare
 * the exact diagnostics gathered in out. State is global (token, symbols, driver, console), so
 * each test relies on the fixture for a fresh start. A report that ends the run is caught with
 * expect_fatal, while report_level 1 turns several of these into warnings, so that a test can look
 * at what happens next.
 */
#include "symbols/symbols.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "output/publics_block.h"
#include "source/lexer.h"
#include "source/token.h"
#include "test_support.h"

namespace {

// --- Name comparison ---

struct NameOrder {
  const char* a;
  const char* b;
  int sign;  // of compare_names(a, b): positive when b sorts after a
};

class CompareNames : public ::testing::TestWithParam<NameOrder> {};

TEST_P(CompareNames, OrdersWithoutRegardToCase) {
  const NameOrder& c = GetParam();
  // The size of the result is free here, so it is reduced to -1, 0 or 1 before comparing.
  int result = compare_names(c.a, c.b);
  EXPECT_EQ(c.sign, (result > 0) - (result < 0)) << c.a << " vs " << c.b;
  // Swapping the names must flip the sign, or a tree ordered by this function would lose entries.
  int reverse = compare_names(c.b, c.a);
  EXPECT_EQ(-c.sign, (reverse > 0) - (reverse < 0));
  // The folded keys the scope trees step by order names the same way
  // wherever they differ; equal keys leave the decision to the full names.
  const std::uint64_t key_a = symbol_name_key(c.a), key_b = symbol_name_key(c.b);
  // Keys are unsigned and a larger one sorts later, so key_b > key_a must go with a positive sign.
  if (key_a != key_b) {
    EXPECT_EQ(c.sign, key_b > key_a ? 1 : -1) << c.a << " vs " << c.b;
  }
  // Names that differ only in case must share a key, otherwise a key comparison would separate
  // them before the full names are looked at.
  if (c.sign == 0) {
    EXPECT_EQ(key_a, key_b);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompareNames,
    ::testing::Values(NameOrder{"Count", "count", 0}, NameOrder{"MAXINT", "maxint", 0}, NameOrder{"", "", 0},
                      NameOrder{"a", "B", 1}, NameOrder{"B", "a", -1}, NameOrder{"ab", "abc", 1}, NameOrder{"", "a", 1},
                      // Only letters fold: "_" (0x5F) sorts after every letter,
                      // "[" and "{" stay different, digits before letters.
                      NameOrder{"Zed", "_x", 1}, NameOrder{"a[", "a{", 1}, NameOrder{"a[", "aZ", -1},
                      NameOrder{"a9", "aA", 1}, NameOrder{"\xC9", "\xE9", 1},
                      // Past the first eight characters.
                      NameOrder{"LongNameAlpha", "longnamebeta", 1}, NameOrder{"abcdefgh", "ABCDEFGHI", 1},
                      NameOrder{"CountDownTimer", "countdowntimer", 0}));

TEST(CompareNamesValue, IsTheDifferenceOfTheFirstUnequalLetters) {
  // The value is the second name's letter minus the first's after folding: "c" - "a" = 2. In the
  // next line the equal "x" is skipped and "a" - "c" gives -2.
  EXPECT_EQ(2, compare_names("a", "C"));
  EXPECT_EQ(-2, compare_names("xc", "XA"));
}

// --- Fixture: a clean symbol table and a settable current token ---

class Symbols : public CompilerTest {
 protected:
  // Stays empty unless the test calls source(), and then names the file to delete.
  std::string source_path;

  void TearDown() override {
    // The lexer is reset before the file it was reading is deleted at the end.
    reset_lexer();
    CompilerTest::TearDown();
    if (!source_path.empty()) std::remove(source_path.c_str());
  }

  // Makes text the current token without running the lexer. Keep text shorter than token.text: the
  // copy is cut to fit, while length counts the whole string. source_index is not touched, so a
  // test that needs it sets it itself.
  static void at(const char* text, int line, int column, int code = TK_IDENT) {
    std::snprintf(token.text, sizeof token.text, "%s", text);
    token.length = static_cast<std::int32_t>(std::string(text).size());
    token.code = code;
    token.line = line;
    token.column = column;
    token.file_number = 0;
  }

  // Opens text as the source and reads its first token.
  void source(const std::string& text) {
    // The path is the same on each call, so a second call in a test overwrites the first text.
    source_path = ::testing::TempDir() + "symbols_test_source.s";
    // Binary mode writes the text byte for byte, with no newline translation that would change
    // what the lexer reads.
    std::FILE* f = std::fopen(source_path.c_str(), "wb");
    // A fatal assertion returns from the enclosing function without a value, so source() has to be
    // void.
    ASSERT_NE(nullptr, f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    open_source(0, 0, 0, source_path);
    next_token();
  }

  // Declares name at the given position as an integer variable. flags replaces whatever the
  // declaration set, so with the default of 0 the symbol counts as neither used nor defined. The
  // token still holds the name afterwards.
  static Symbol* variable(const char* name, int decl_flags, int line, int column, std::int32_t flags = 0) {
    at(name, line, column);
    Symbol* sym = declare_identifier(decl_flags);
    sym->kind = SK_VARIABLE;
    sym->type = TYPE_INTEGER;
    sym->flags = flags;
    return sym;
  }

  // A register variable with its ten members, as the declaration parser
  // builds it.
  static Symbol* register_variable(const char* name, int decl_flags, int line, int column) {
    Symbol* reg = variable(name, decl_flags, line, column);
    reg->type = TYPE_REGISTER;
    reg->size = 40;
    reg->members = std::make_unique<ScopeHolder>();
    // Members get consecutive columns from column + 2, so that reports can tell them apart: for a
    // register at column 10, flags is at 12, ax at 13 and bx at 14.
    int col = column + 2;
    for (const char* member : {"flags", "ax", "bx", "cx", "dx", "si", "di", "bp", "es", "ds"}) {
      bool existed = false;
      Symbol* m = symbol_declare(existed, 0, line, col++, decl_flags, *reg->members, member);
      m->kind = SK_VARIABLE;
      m->type = TYPE_INTEGER;
      m->flags = 0x1E;
      // The link back to the register is what qualified_name needs to build "regs.ax" from the
      // member.
      m->owner = reg;
    }
    return reg;
  }

  static std::vector<std::string> names_in_order(const ScopeHolder& scope) {
    std::vector<std::string> names;
    // Follows the next links, which keep declaration order, and not the tree under root, which is
    // ordered by name.
    for (const Symbol* s = scope.first; s; s = s->next) names.push_back(s->name);
    return names;
  }
};

// --- Declaration and lookup ---

TEST_F(Symbols, LocalShadowsGlobalWithoutReport) {
  Symbol* global = variable("Count", DECL_GLOBAL, 1, 9);
  Symbol* local = variable("count", DECL_LOCAL, 3, 11);
  EXPECT_EQ("", out);
  EXPECT_NE(global, local);
  EXPECT_EQ(1, global->is_global);
  EXPECT_EQ(0, local->is_global);
  // The local scope is searched before the global one.
  EXPECT_EQ(local, lookup_symbol("COUNT"));
  // Argument 0 closes the local scope and 1 the global one. The local list is empty afterwards, so
  // the lookup below falls through to the global symbol.
  end_scope(0);
  EXPECT_EQ(nullptr, symbols.local_scope.first);
  EXPECT_EQ(global, lookup_symbol("count"));
}

TEST_F(Symbols, NewSymbolStartsUnplacedAtItsPosition) {
  // Set here because at() leaves it alone; the new symbol takes it over as src_pos.
  token.source_index = 3;
  Symbol* sym = variable("abc", DECL_GLOBAL, 7, 5);
  EXPECT_EQ(-1, sym->addr);
  EXPECT_EQ(7, sym->decl_line);
  EXPECT_EQ(5, sym->decl_col);
  EXPECT_EQ(3, sym->src_pos);
  EXPECT_EQ("abc", sym->name);
}

TEST_F(Symbols, LookupMarksUseOnlyWhileMarkingIsOn) {
  Symbol* sym = variable("x", DECL_GLOBAL, 1, 1);
  // With marking off, a lookup finds the symbol but leaves its flags as they were.
  symbols.use_marking = false;
  EXPECT_EQ(sym, lookup_symbol("X"));
  EXPECT_FALSE(sym->flags & SF_USED);
  symbols.use_marking = true;
  EXPECT_EQ(sym, lookup_symbol("x"));
  EXPECT_TRUE(sym->flags & SF_USED);
  EXPECT_EQ(nullptr, lookup_symbol("y"));
}

TEST_F(Symbols, DuplicateInOneScopeEndsTheRun) {
  variable("Count", DECL_GLOBAL, 1, 9);
  at("count", 2, 9);
  // report_level is not changed here, so the duplicate is an error that ends the run. The report
  // gives the second spelling and its position, not the first.
  expect_fatal(2, [] { declare_identifier(DECL_GLOBAL); });
  EXPECT_EQ("Error   2327  (2,9)      duplicate identifier 'count'\n", out);
}

TEST_F(Symbols, DuplicateInLenientModeReturnsTheExistingSymbol) {
  // At this level the duplicate becomes warning 1327 in place of error 2327, and the declaration
  // returns the symbol already there.
  console.report_level = 1;
  Symbol* first = variable("Count", DECL_GLOBAL, 1, 9);
  bool existed = false;
  Symbol* again = symbol_declare(existed, 0, 2, 4, DECL_GLOBAL, symbols.global_scope, "COUNT");
  EXPECT_TRUE(existed);
  EXPECT_EQ(first, again);
  EXPECT_EQ("Warning 1327  (2,4)      duplicate identifier 'COUNT'\n", out);
  // Quiet declarations report nothing.
  symbol_declare(existed, 0, 3, 4, DECL_GLOBAL | DECL_QUIET, symbols.global_scope, "count");
  EXPECT_TRUE(existed);
  // One newline plus 1 makes 2, so out still holds just the line from the first duplicate.
  EXPECT_EQ(2u, std::count(out.begin(), out.end(), '\n') + 1u);
}

TEST_F(Symbols, ReservedWordWhereANameBelongsEndsTheRun) {
  // The token's code marks it as reserved, so it is passed along with the text.
  at("While", 4, 3, TK_WHILE);
  expect_fatal(2, [] { declare_identifier(DECL_GLOBAL); });
  EXPECT_EQ("Error   2342  (4,3)      Reserved keyword 'While'\n", out);
}

TEST_F(Symbols, ReservedNameIsReportedOnceAndStillDeclared) {
  console.report_level = 1;
  at("endif", 2, 5, TK_ENDIF);
  // The warning does not stop the declaration: the name is entered and can be found in any letter
  // case.
  Symbol* sym = declare_identifier(DECL_GLOBAL);
  EXPECT_EQ("Warning 1342  (2,5)      Reserved keyword 'endif'\n", out);
  EXPECT_EQ(sym, symbol_find(symbols.global_scope, "ENDIF"));
  // A reserved word that also names a command is a reserved keyword twice.
  out.clear();
  at("Str", 3, 9, TK_STR);
  declare_identifier(DECL_LOCAL);
  EXPECT_EQ(
      "Warning 1342  (3,9)      Reserved keyword 'Str'\n"
      "Warning 1342  (3,9)      Reserved keyword 'Str'\n",
      out);
}

// A name that reaches the table without a token (a -d option) is checked
// against the commands only: a reserved word passes, a command does not.
TEST_F(Symbols, NamesWithoutATokenClashOnlyWithCommands) {
  console.report_level = 1;
  Symbol* loop = declare_constant_symbol("loop", 1);
  EXPECT_EQ("", out);
  EXPECT_EQ(loop, symbol_find(symbols.global_scope, "LOOP"));
  // This declaration has no source position, so the warning gives (0,0).
  declare_constant_symbol("Upper", 1);
  EXPECT_EQ("Warning 1342  (0,0)      Reserved keyword 'Upper'\n", out);
}

TEST_F(Symbols, BuiltinCommandNameIsReservedWhenVisible) {
  driver.internal_mode = false;
  at("WorkLine", 1, 9);  // hidden outside internal mode: no clash
  Symbol* sym = declare_identifier(DECL_GLOBAL);
  EXPECT_EQ("", out);
  EXPECT_EQ(sym, lookup_symbol("workline"));
  // Command names match in any letter case, and the report keeps the spelling of the source.
  at("writeLINE", 2, 9);
  expect_fatal(2, [] { declare_identifier(DECL_GLOBAL); });
  EXPECT_EQ("Error   2342  (2,9)      Reserved keyword 'writeLINE'\n", out);
}

TEST_F(Symbols, HiddenBuiltinClashesInInternalMode) {
  console.report_level = 1;
  driver.internal_mode = true;
  at("WorkLine", 1, 9);
  Symbol* sym = declare_identifier(DECL_LOCAL);
  EXPECT_EQ("Warning 1342  (1,9)      Reserved keyword 'WorkLine'\n", out);
  EXPECT_EQ(sym, lookup_symbol("WORKLINE"));
}

// Ascending names go into one scope and descending names into the other. In a tree that does not
// rebalance, either order would build a chain 20000 deep and make each search walk it.
TEST_F(Symbols, ManyNamesInSortedOrderStayFindable) {
  constexpr int n = 20000;
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "n%05d", i);
    names.emplace_back(name);
  }
  bool existed = false;
  for (const std::string& name : names) symbol_declare(existed, 0, 1, 1, DECL_GLOBAL, symbols.global_scope, name);
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    symbol_declare(existed, 0, 1, 1, DECL_LOCAL, symbols.local_scope, "x" + *it);
  for (const std::string& name : names) {
    // Searches with the first letter in the other case, so folding is tested on the large tree
    // too.
    ASSERT_NE(nullptr, symbol_find(symbols.global_scope, "N" + name.substr(1))) << name;
    ASSERT_NE(nullptr, symbol_find(symbols.local_scope, "X" + name));
  }
  EXPECT_EQ(nullptr, symbol_find(symbols.global_scope, "n20000"));
}

// --- Register variables ---

TEST_F(Symbols, RegisterMemberIsFoundThroughItsRegister) {
  Symbol* reg = register_variable("regs", DECL_GLOBAL, 1, 10);
  source("Regs.AX = 1");
  // With true, the lookup goes on past the register and the dot to the member. Both the member and
  // its register are affected: the member is returned, and the register is marked used and
  // assigned.
  Symbol* member = lookup_identifier(true);
  ASSERT_NE(nullptr, member);
  EXPECT_EQ("ax", member->name);
  EXPECT_EQ(reg, member->owner);
  EXPECT_EQ("regs.ax", qualified_name(member));
  EXPECT_EQ(SF_USED | SF_ASSIGNED, reg->flags & (SF_USED | SF_ASSIGNED));
  EXPECT_EQ(TK_IDENT, token.code);  // the member's name is current
}

TEST_F(Symbols, RegisterWithoutMemberAccess) {
  Symbol* reg = register_variable("regs", DECL_GLOBAL, 1, 10);
  source("regs.ax");
  // With false, the register itself is returned and the member is not looked up.
  EXPECT_EQ(reg, lookup_identifier(false));
  source("regs.zz");
  // An unknown member gives null and no fatal report, which leaves the decision to the caller.
  EXPECT_EQ(nullptr, lookup_identifier(true));
}

TEST_F(Symbols, RegisterNotFollowedByDotEndsTheRun) {
  register_variable("regs", DECL_GLOBAL, 1, 10);
  source("regs ax");
  expect_fatal(2, [] { lookup_identifier(true); });
  // The position is that of "ax", the token found where the dot should be.
  EXPECT_EQ("Error   2336  (1,6)      '.' expected\n", out);
}

// --- End of scope ---

TEST_F(Symbols, EndOfLocalScopeReportsInDeclarationOrder) {
  variable("never", DECL_LOCAL, 2, 11);
  variable("written", DECL_LOCAL, 3, 11, SF_DEFINED);
  // Both used and defined, so it stays silent. The unused constant after it is silent as well.
  variable("seen", DECL_LOCAL, 4, 11, SF_DEFINED | SF_USED);
  variable("k", DECL_LOCAL, 5, 12, SF_CONSTANT | SF_DEFINED);
  at("target", 6, 3);
  Symbol* label = declare_identifier(DECL_LOCAL);
  label->kind = SK_LABEL;
  // Used but never defined, which is an error and not a note. It does not end the run, since the
  // notes for later symbols still follow.
  label->flags = SF_USED;
  at("placed", 7, 3);
  declare_identifier(DECL_LOCAL)->kind = SK_LABEL;
  // The register's flags are 0, so it gets one note under its own name. Its ten members add no
  // lines.
  register_variable("r", DECL_LOCAL, 8, 12);
  end_scope(0);
  EXPECT_EQ(
      "Note    0001  (2,11)     'never' declared but never used\n"
      "Note    0002  (3,11)     'written' is assigned a value but never used\n"
      "Error   2224  (6,3)      'target' declared but not defined\n"
      "Note    0001  (7,3)      'placed' declared but never used\n"
      "Note    0001  (8,12)     'r' declared but never used\n",
      out);
  EXPECT_EQ(nullptr, symbols.local_scope.first);
  EXPECT_EQ(nullptr, symbols.local_scope.root);
  EXPECT_EQ(nullptr, lookup_symbol("never"));
}

TEST_F(Symbols, RegisterMembersAreReportedByQualifiedName) {
  Symbol* reg = register_variable("r", DECL_GLOBAL, 1, 10);
  reg->flags = SF_USED | SF_ASSIGNED;
  Symbol* bx = symbol_find(*reg->members, "bx");
  // Drops 0x1E and leaves bx used but not defined. The other nine members keep 0x1E and are not
  // reported. Column 14 is the register's 10 plus 4, as bx is the third member.
  bx->flags = SF_USED;
  end_scope(1);
  EXPECT_EQ("Error   2224  (1,14)     'r.bx' declared but not defined\n", out);
}

TEST_F(Symbols, EndOfGlobalScopeAndForwardMode) {
  define_predefined();
  variable("g", DECL_GLOBAL, 1, 9, SF_DEFINED);
  declare_constant_symbol("FROM_OPTION", 5);
  symbols.forward_mode = true;
  // In forward mode the global scope reports nothing and keeps its symbols, so the second call can
  // still report g. The predefined names and the option constant are silent in both calls.
  end_scope(1);
  EXPECT_EQ("", out);
  symbols.forward_mode = false;
  end_scope(1);
  EXPECT_EQ("Note    0002  (1,9)      'g' is assigned a value but never used\n", out);
}

// --- Definitions ---

TEST_F(Symbols, DefinitionIsDeclaredAndTheTokenConsumed) {
  source("Alpha Beta");
  // Public mode is what gives the new symbol SF_PUBLIC, its only flag.
  symbols.public_mode = true;
  Symbol* sym = declare_definition(TYPE_INTEGER, SK_PROC);
  EXPECT_EQ(SK_PROC, sym->kind);
  EXPECT_EQ(TYPE_INTEGER, sym->type);
  EXPECT_EQ(SF_PUBLIC, sym->flags);
  EXPECT_EQ(1, sym->is_global);
  // The name has been consumed and the next token is current, unlike after declare_identifier.
  EXPECT_STREQ("Beta", token.text);
}

TEST_F(Symbols, ForwardThenDefinitionPlacesPendingReferences) {
  // The three names stand at columns 1, 7 and 13: forward declaration, definition and duplicate.
  source("later later later");
  symbols.forward_mode = true;
  Symbol* sym = declare_definition(TYPE_NONE, SK_PROC);
  symbols.forward_mode = false;
  // A call made before the definition waits on a provisional target.
  sym->addr = fixup_add(-1, 5, OP_LABEL, FT_GLOBAL);
  std::int32_t provisional = sym->addr;
  symbols.context = CTX_TOP_LEVEL;
  bool existed = false;
  EXPECT_EQ(sym, declare_definition(TYPE_NONE, SK_PROC, existed));
  EXPECT_TRUE(existed);
  EXPECT_EQ("", out);
  EXPECT_EQ(7, sym->decl_col);  // moved to the definition
  // The waiting record must now hold the real address. No code has been generated, so the
  // definition is placed at 0.
  EXPECT_NE(provisional, fixups.global.records.back().destination);
  EXPECT_EQ(0, fixups.global.records.back().destination);
  // Defined a second time: a duplicate.
  sym->flags |= SF_PLACED | SF_ASSIGNED;
  expect_fatal(2, [] { declare_definition(TYPE_NONE, SK_PROC); });
  EXPECT_EQ("Error   2327  (1,13)     duplicate identifier 'later'\n", out);
}

TEST_F(Symbols, DefinitionOfAnotherKindIsARedeclaration) {
  source("Thing Thing");
  declare_definition(TYPE_NONE, SK_KEYDEF);
  symbols.forward_mode = true;
  // The kinds disagree, so this is reported, but the run goes on and the symbol keeps its first
  // kind.
  declare_definition(TYPE_INTEGER, SK_MENU);
  EXPECT_EQ("Error   2217  (1,7)      Error in redeclaration of 'Thing'\n", out);
  EXPECT_EQ(SK_KEYDEF, lookup_symbol("thing")->kind);
}

// --- Predefined names ---

TEST_F(Symbols, PredefinedNamesExist) {
  define_predefined();
  // Listed in declaration order, so a name added or moved in define_predefined changes this list.
  std::vector<std::string> expected = {
      "False",      "Off",          "On",           "True",           "MaxInt",     "MinInt",
      "MaxLineLen", "MaxStringLen", "VXMC_INVOKED", "EDITOR_VERSION", "_UI_MACRO_", "INTERNAL_VERSION",
      "WIN32",      "WIN32CONSOLE", "Main",         "WhenLoaded",     "WhenPurged", "MainMenu"};
  EXPECT_EQ(expected, names_in_order(symbols.global_scope));
  const Symbol* min_int = lookup_symbol("minint");
  EXPECT_EQ(-2147483647 - 1, min_int->value);
  EXPECT_EQ(TYPE_INTEGER, min_int->type);
  EXPECT_EQ(0x1F, min_int->flags);
  EXPECT_EQ(TYPE_BOOLEAN, lookup_symbol("TRUE")->type);
  EXPECT_EQ(0x4500, lookup_symbol("editor_version")->value);
  EXPECT_EQ(0, lookup_symbol("_UI_MACRO_")->value);
  const Symbol* menu = predefined_symbol(PP_MAIN_MENU);
  EXPECT_EQ(SK_MENU, menu->kind);
  EXPECT_EQ(TYPE_INTEGER, menu->type);
  EXPECT_EQ(SF_CONSTANT, menu->flags);
  EXPECT_EQ(SK_PROC, predefined_symbol(PP_WHEN_PURGED)->kind);
  for (auto pp : {PP_MAIN, PP_WHEN_LOADED, PP_WHEN_PURGED, PP_MAIN_MENU}) {
    // -1 means that the entry point has no address yet.
    EXPECT_EQ(-1, entry_point_address(pp));
    EXPECT_EQ(3, entry_point_mask(pp));
  }
  // Called but never defined: the provisional target is no entry point.
  predefined_symbol(PP_WHEN_LOADED)->addr = -4;
  EXPECT_EQ(-1, entry_point_address(PP_WHEN_LOADED));
  // 0 is a real address, so a test for "not placed" has to look for negative values and not for
  // zero.
  predefined_symbol(PP_MAIN)->addr = 0;
  EXPECT_EQ(0, entry_point_address(PP_MAIN));
  // Unused predefined names are not reported, nor is WhenLoaded with its provisional address.
  end_scope(1);
  EXPECT_EQ("", out);
}

TEST_F(Symbols, OptionConstantIsUsedAndDefined) {
  Symbol* sym = declare_constant_symbol("DEBUG", 7);
  EXPECT_EQ(sym, lookup_symbol("debug"));
  EXPECT_EQ(SK_VARIABLE, sym->kind);
  EXPECT_EQ(TYPE_INTEGER, sym->type);
  // Carries the flags from the start that keep an option constant out of the reports at end of
  // scope.
  EXPECT_EQ(0x1F, sym->flags);
  EXPECT_EQ(7, sym->value);
  EXPECT_EQ(0, sym->decl_line);
}

// --- Publics ---

class Publics : public Symbols {
 protected:
  // Enters a public procedure directly in the global scope, leaving the token alone. It is marked
  // used, and addr stands for where its code would be.
  static void public_proc(const char* name, std::int32_t addr, std::int32_t extra_flags = 0) {
    bool existed = false;
    Symbol* sym = symbol_declare(existed, 0, 1, 1, DECL_GLOBAL, symbols.global_scope, name);
    sym->kind = SK_PROC;
    sym->flags = SF_PUBLIC | SF_USED | extra_flags;
    sym->addr = addr;
  }
  // Copies the bytes, so a later change to the block cannot alter a result already taken.
  static std::vector<std::uint8_t> block() {
    std::span<const std::uint8_t> b = publics_block();
    return {b.begin(), b.end()};
  }
  // The records' kind, address and name.
  static std::vector<std::string> records() {
    std::vector<std::uint8_t> b = block();
    std::vector<std::string> result;
    // Records start after a 4-byte header. A record's first word counts the bytes that follow it,
    // so the step is that word plus 2: Alpha holds 17 and takes 19 bytes, 14 fixed and 5 for the
    // name.
    for (std::size_t at = 4; at + 14 <= b.size(); at += b[at] + 2u + 256u * b[at + 1]) {
      char head[32];
      // The address is stored low byte first at offset 2 and the kind at offset 4. The name's
      // length is at 13 and its text starts at 14.
      std::snprintf(head, sizeof head, "%d %04x ", b[at + 4], b[at + 2] + 256 * b[at + 3]);
      result.push_back(head + std::string(reinterpret_cast<const char*>(&b[at + 14]), b[at + 13]));
    }
    return result;
  }
};

TEST_F(Publics, AlphabeticalWithMainFirst) {
  define_predefined();
  predefined_symbol(PP_MAIN)->addr = 0x40;
  predefined_symbol(PP_MAIN)->flags |= SF_PUBLIC;  // never listed twice
  public_proc("zeta", 0x10);
  public_proc("Alpha", 0x20);
  public_proc("gamma", 0x30, SF_PROTECTED);
  public_proc("beta", -4);  // referenced but never placed
  variable("not_public", DECL_GLOBAL, 1, 1);
  symbols.body_begun = true;
  collect_publics();
  // Main comes first under the name ++main++, the rest by name. A negative address is written as
  // ffff, a protected procedure has kind 2, and the variable without SF_PUBLIC is left out.
  std::vector<std::string> expected = {"1 0040 ++main++", "0 0020 Alpha", "0 ffff beta", "2 0030 gamma", "0 0010 zeta"};
  EXPECT_EQ(expected, records());
  std::vector<std::uint8_t> b = block();
  // A 4-byte header, five records of 14 fixed bytes, and the lengths of the five names: 100 in
  // all.
  EXPECT_EQ(4u + 5 * 14 + 8 + 5 + 4 + 5 + 4, b.size());
  // The header's first word is the size of the whole block, header included, and the byte after it
  // counts the records.
  EXPECT_EQ(b.size(), b[0] + 256u * b[1]);
  EXPECT_EQ(5, b[2]);
  // One whole record: link word, address, kind, eight zeros, length, name.
  std::vector<std::uint8_t> alpha(b.begin() + 4 + 22, b.begin() + 4 + 22 + 19);
  std::vector<std::uint8_t> expected_alpha = {17, 0, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 'A', 'l', 'p', 'h', 'a'};
  EXPECT_EQ(expected_alpha, alpha);
}

// However the tree is shaped by the order of declaration, the publics come
// out in name order.
TEST_F(Publics, OrderDoesNotDependOnDeclarationOrder) {
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) {
    char name[16];
    // 7919 shares no factor with 1000, so the 300 numbers are all different and no name repeats,
    // while their order is scattered.
    std::snprintf(name, sizeof name, "%c%c%03d", "aBcD_e"[i % 6], "xYz"[i % 3], (i * 7919) % 1000);
    names.emplace_back(name);
  }
  for (const std::string& name : names) public_proc(name.c_str(), 1);
  collect_publics();
  std::vector<std::string> listed;
  // Drops the kind, the four address digits and two blanks, 7 characters, and leaves the name.
  for (const std::string& record : records()) listed.push_back(record.substr(7));
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end(),
            [](const std::string& a, const std::string& b) { return compare_names(a, b) > 0; });
  EXPECT_EQ(sorted, listed);
  EXPECT_EQ('_', listed.back()[0]);  // after every letter
}

TEST_F(Publics, NoMainRecordWithoutAMainBody) {
  define_predefined();
  collect_publics();
  // An empty block is the bare header: size 4 and no records.
  EXPECT_EQ((std::vector<std::uint8_t>{4, 0, 0, 0}), block());
  // One instruction is enough to call for a main record. Main itself was never placed, so its
  // address is ffff.
  codegen.instruction_count = 1;  // code outside any body
  collect_publics();
  EXPECT_EQ(std::vector<std::string>{"1 ffff ++main++"}, records());
}

TEST_F(Publics, KeyAssignmentMakesAMainBody) {
  define_predefined();
  // A compiled key assignment has the same effect as code outside a body, even with no instruction
  // counted.
  symbols.key_assignment_compiled = true;
  collect_publics();
  EXPECT_EQ(std::vector<std::string>{"1 ffff ++main++"}, records());
}

TEST_F(Publics, BindingSourceModeRecordsNothing) {
  driver.options.binding_source = true;
  // In this mode the record is dropped without a report and the block stays empty.
  add_public(PUBLIC_PROC, 1, "x");
  EXPECT_EQ((std::vector<std::uint8_t>{4, 0, 0, 0}), block());
}

TEST_F(Publics, BlockHoldsJustUnder8000Bytes) {
  std::string name(86, 'p');  // 100-byte records
  // Each record takes 14 + 86 = 100 bytes, so 79 of them and the header make 7904.
  for (int i = 0; i < 79; ++i) add_public(PUBLIC_PROC, i, name);
  EXPECT_EQ(7904u, block().size());
  // Adds 14 + 81 = 95 bytes, the most that still fits. After it even an empty name, which needs
  // 14, is refused.
  add_public(PUBLIC_PROC, 0, std::string(81, 'q'));  // ends at 7999
  EXPECT_EQ(7999u, block().size());
  EXPECT_EQ("", out);
  expect_fatal(2, [] { add_public(PUBLIC_PROC, 0, ""); });
  EXPECT_EQ("Error   2315  (0,0)      Too many publics\n", out);
}

TEST_F(Publics, RecordReachingTheEndIsRefused) {
  console.report_level = 1;
  std::string name(86, 'p');
  for (int i = 0; i < 79; ++i) add_public(PUBLIC_PROC, i, name);
  // One letter more makes 96 bytes and an end at exactly 8000, so the limit itself is already out
  // of range.
  add_public(PUBLIC_PROC, 0, std::string(82, 'q'));  // would end at 8000
  EXPECT_EQ("Warning 1315  (0,0)      Too many publics\n", out);
  // The refused record leaves no trace: size and record count are as before.
  EXPECT_EQ(7904u, block().size());
  EXPECT_EQ(79, block()[2]);
}

// --- Key definitions ---

TEST_F(Symbols, KeyDefinitionsArePlacedAndPromptKeysUsed) {
  // The lower-case spelling shows that the prompt key definition is recognised without regard to
  // case.
  source("Editing promptkeys");
  Symbol* editing = declare_definition(TYPE_NONE, SK_KEYDEF);
  Symbol* prompt = declare_definition(TYPE_NONE, SK_KEYDEF);
  // Places both definitions, but marks just promptkeys as used and records its address in
  // symbols.prompt_keys.
  resolve_keydefs();
  EXPECT_TRUE(editing->flags & SF_PLACED);
  EXPECT_FALSE(editing->flags & SF_USED);
  EXPECT_TRUE(prompt->flags & SF_PLACED);
  EXPECT_TRUE(prompt->flags & SF_USED);
  EXPECT_EQ(prompt->addr, symbols.prompt_keys);
}

}  // namespace
