/*
 * Feeds the text after "#" to set_warning_switch and checks the switch table, the messages and the
 * token left current. A switch is off when its constant value is 0, and a report with that code
 * then prints nothing and is not counted.
 */
#include "parser/parser_fixture.h"

namespace {

class WarningSwitch : public ParserTest {
 protected:
  // Reads "#warning" up to its name, as the directive handler leaves it.
  void directive(const std::string& rest) { source("warning " + rest); }
  // The index is used unchecked, so the name must be a known one.
  bool off(const char* name) { return console.warning_switch_off[switch_index_of_name(name)]; }
  std::string current() const { return std::string(token.text, static_cast<std::size_t>(token.length)); }
};

TEST_F(WarningSwitch, NameInAnyCaseAndConstantValue) {
  // Reading the value moves on to the token after it, so "next" is current.
  directive("StringTruncated 0 next");
  set_warning_switch();
  EXPECT_TRUE(off("StringTruncated"));
  EXPECT_EQ(current(), "next");
  report_msg_global(M_STRING_TRUNCATED);
  EXPECT_EQ(console.message_count, 0);

  directive("stringtruncated 2 - 1");
  set_warning_switch();
  EXPECT_FALSE(off("StringTruncated"));
  report_msg_global(M_STRING_TRUNCATED);
  EXPECT_EQ(console.message_count, 1);

  // The value is a whole constant expression: 3 * 0 switches off, as 2 - 1 gave 1 and switched on.
  directive("DECLAREDBUTNEVERUSED 3 * 0");
  set_warning_switch();
  EXPECT_TRUE(off("DeclaredButNeverUsed"));
  EXPECT_FALSE(off("StringTruncated"));
  EXPECT_EQ(out, "Warning 1105  (0,0)      String truncated\n");
}

TEST_F(WarningSwitch, EverySwitchSilencesItsOwnCode) {
  const struct {
    const char* name;
    int code;
  } rows[] = {{"DeclaredButNeverUsed", 1}, {"MessageDirective", 7}, {"UsedBeforeInitialization", 101},
              {"NotInitialized", 102},     {"WarnDirective", 109}};
  for (const auto& row : rows) {
    directive(std::string(row.name) + " 0");
    set_warning_switch();
    report_global("silenced", row.code);
  }
  EXPECT_EQ(out, "");
  // Code 108 is not among those switched off, so it is still printed.
  report_global("heard", 108);
  EXPECT_EQ(out, "Warning 1108  (0,0)      heard\n");
}

TEST_F(WarningSwitch, UnknownNameIsReportedAndNothingMoreRead) {
  directive("Bogus 0");
  set_warning_switch();
  // "warning " takes eight columns, so the name is at column 9.
  EXPECT_EQ(out, "Error   2229  (1,9)      Unknown warning parameter 'Bogus'\n");
  EXPECT_EQ(current(), "Bogus");
  EXPECT_EQ(console.error_count, 1);
}

TEST_F(WarningSwitch, ValueMustBeConstant) {
  variable("n", TYPE_INTEGER, 0, true);
  directive("StringTruncated n");
  set_warning_switch();
  EXPECT_EQ(out, "Error   2211  (1,25)     constant expression expected\n");
  // The variable is refused without leaving any code generated for it.
  EXPECT_EQ(codegen.code.size, 0);
}

}  // namespace
