/*
 * Checks the path of a message from format text to console: format_message builds the text, the
 * message table supplies code and switch, and the report functions add class, position and file
 * line while counting. The prompts, which read answers from the same console, come last. Output is
 * collected in a string and compared exactly, blanks included. Token position, options and console
 * counters are global, so tests set them before they report.
 */
#include <cstdio>
#include <string>

#include "driver/diagnostics.h"
#include "source/token.h"
#include "test_support.h"

namespace {

struct FormatCase {
  const char* format;
  std::int32_t value;
  const char* expected;
};

class FormatNumber : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, ProducesExactText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(c.expected, format_message(c.format, c.value));
}

// Without an l, %x takes only the low 16 bits and extends their sign: 0x8000 prints as ffff8000
// and 0x12345 as 2345. Decimal conversions use the full value. A result wider than its field is
// replaced by asterisks, so %4x of 0x8000 gives four of them. An unknown conversion prints its own
// letter.
INSTANTIATE_TEST_SUITE_P(Conversions, FormatNumber,
                         ::testing::Values(FormatCase{"%4x", 0x1F, "  1f"}, FormatCase{"%4x", 0x5678, "5678"},
                                           FormatCase{"%4x", 0x8000, "****"}, FormatCase{"%x", 255, "ff"},
                                           FormatCase{"%x", 0x8000, "ffff8000"}, FormatCase{"%x", 0xFFFF, "ffffffff"},
                                           FormatCase{"%x", 0x12345, "2345"}, FormatCase{"%02d", 5, "05"},
                                           FormatCase{"%d", 100000, "100000"}, FormatCase{"%i", -70000, "-70000"},
                                           FormatCase{"%ld", -5, "-5"}, FormatCase{"%lx", -1, "ffffffff"},
                                           FormatCase{"%4lx", 0xABCDE, "****"}, FormatCase{"%8x", 0x1234, "    1234"},
                                           FormatCase{"%2x", 0x7, " 7"}, FormatCase{"%c", 'A', "A"},
                                           FormatCase{"%lq", 0, "q"}));

TEST(FormatMessage, TextsAndLiterals) {
  EXPECT_EQ("abc", format_message("%fs", "abc"));
  EXPECT_EQ("100%", format_message("100%%"));
  EXPECT_EQ("%foo", format_message("%foo"));
  EXPECT_EQ("x=  ab|", format_message("x=%4s|", "ab"));
  EXPECT_EQ("**", format_message("%2s", "abc"));
  EXPECT_EQ("tail%", format_message("tail%"));
  // An empty text prints nothing and the number that was not passed counts as 0, which leaves two
  // blanks before it.
  EXPECT_EQ("missing  0", format_message("missing %s %d", ""));
  EXPECT_EQ("<a>", format_message("<%c>", "abc"));  // a text gives its first character
  EXPECT_EQ("[ f]", format_message("[%2f]"));
}

TEST(FormatMessage, LongTextIsNeverCut) {
  std::string name(300, 'n');
  // 300 characters are longer than the names the command line accepts, so the text may not depend
  // on that limit.
  const std::string& text = format_message("Error opening file '%s'", name);
  EXPECT_EQ("Error opening file '" + name + "'", text);
}

// A note or warning without a switch would be an internal error when raised.
TEST(MessageTable, EveryNoteAndWarningHasItsOwnSwitch) {
  for (int id = 0; id < M_COUNT; ++id) {
    int code = message_code(static_cast<MessageId>(id));
    // Codes below 200 are notes and warnings; errors start at 200 and have no switch.
    if (code < 200) {
      EXPECT_NE(switch_index_of_code(code), 0) << message_format(static_cast<MessageId>(id));
    }
  }
  // Together with the last loop this proves a one-to-one match: two codes may not share an index,
  // and no index from 1 up may be left without a code. Index 0 means "no switch".
  bool seen[SWITCH_COUNT] = {};
  for (int code = 1; code < 200; ++code) {
    int index = switch_index_of_code(code);
    if (index == 0) continue;
    EXPECT_FALSE(seen[index]) << code;
    seen[index] = true;
  }
  for (int index = 1; index < SWITCH_COUNT; ++index) EXPECT_TRUE(seen[index]) << index;
  EXPECT_EQ(switch_index_of_name("QPEKEYNAME"), 5);
  EXPECT_EQ(switch_index_of_name("WarnDirective"), 16);
  // A name must match as a whole, though in any case; the beginning of a switch name finds
  // nothing.
  EXPECT_EQ(switch_index_of_name("Warn"), 0);
}

class Diagnostics : public CompilerTest {
 protected:
  // Reports take their position from the current token, so setting it here stands for having read
  // that far.
  void at(int line, int column, int file = 0) {
    token.line = line;
    token.column = column;
    token.file_number = file;
  }
};

TEST_F(Diagnostics, LayoutOfEachClass) {
  at(14, 9);
  report_msg(M_DECLARED_NOT_USED, "x");
  report_msg(M_STRING_TRUNCATED);
  report_msg(M_INVALID_NUMBER);
  // The number is the class digit followed by the three-digit code: 0 for notes, 1 for warnings, 2
  // for errors. Code 105 as a warning gives 1105.
  EXPECT_EQ(
      "Note    0001  (14,9)     'x' declared but never used\n"
      "Warning 1105  (14,9)     String truncated\n"
      "Error   2205  (14,9)     invalid number\n",
      out);
  EXPECT_EQ(2, console.exit_level);
  // Only the error counts here, while message_count includes the note and the warning.
  EXPECT_EQ(1, console.error_count);
  EXPECT_EQ(3, console.message_count);
}

TEST_F(Diagnostics, ExitLevelFollowsHighestClass) {
  report_msg(M_DECLARED_NOT_USED, "x");
  EXPECT_EQ(0, console.exit_level);
  report_msg(M_STRING_TRUNCATED);
  EXPECT_EQ(1, console.exit_level);
  report_msg(M_INVALID_NUMBER);
  report_msg(M_STRING_TRUNCATED);
  // A later warning does not lower the level again.
  EXPECT_EQ(2, console.exit_level);
}

TEST_F(Diagnostics, FatalEndsTheRun) {
  at(3, 4);
  expect_fatal(2, [] { report_msg(M_STRING_NOT_TERMINATED); });
  EXPECT_EQ("Error   2330  (3,4)      String not terminated\n", out);
}

TEST_F(Diagnostics, LenientErrorsAreWarnings) {
  console.report_level = 1;
  report_msg_global(M_OPEN_ERROR, "x.s");
  // Code 305 keeps its last three digits and only the class digit changes. The exit level falls to
  // that of a warning, but the error is still counted as one.
  EXPECT_EQ("Warning 1305  (0,0)      Error opening file 'x.s'\n", out);
  EXPECT_EQ(1, console.exit_level);
  EXPECT_EQ(1, console.error_count);
}

TEST_F(Diagnostics, LargePositionsPrintWhole) {
  at(1234567, 89012);
  report_msg(M_STRING_TRUNCATED);
  // The position is padded to 11 columns. This one takes 15, so the text follows without a blank
  // rather than the position being cut.
  EXPECT_EQ("Warning 1105  (1234567,89012)String truncated\n", out);
}

TEST_F(Diagnostics, SwitchedOffWarningIsNeitherShownNorCounted) {
  console.warning_switch_off[switch_index_of_name("stringtruncated")] = true;
  report_msg(M_STRING_TRUNCATED);
  EXPECT_EQ("", out);
  EXPECT_EQ(0, console.exit_level);
  EXPECT_EQ(0, console.message_count);
}

TEST_F(Diagnostics, FileLineBeforeMessageFromAnotherFile) {
  source_list_add("main.s");
  source_list_add("inc.s");
  // Marks main.s as the file shown last. A file line then appears only when a message comes from a
  // different file than the one before.
  show_file_line(0);
  at(2, 1, 1);
  report_msg(M_STRING_TRUNCATED);
  at(5, 1, 0);
  report_msg(M_STRING_TRUNCATED);
  report_msg_global(M_STRING_TRUNCATED);
  EXPECT_EQ(
      "File: main.s\n"
      "File: inc.s\n"
      "Warning 1105  (2,1)      String truncated\n"
      "File: main.s\n"
      "Warning 1105  (5,1)      String truncated\n"
      "Warning 1105  (0,0)      String truncated\n",
      out);
}

TEST_F(Diagnostics, MessageLimit) {
  // 256 messages pass. The next one is still printed in full, followed by the limit line, and then
  // ends the run.
  for (int i = 0; i < 256; ++i) report_msg(M_STRING_TRUNCATED);
  EXPECT_EQ(256, console.message_count);
  expect_fatal(2, [] { report_msg(M_STRING_TRUNCATED); });
  EXPECT_TRUE(out.ends_with("String truncated\nToo many warnings/errors\n"));
}

TEST_F(Diagnostics, MessageLimitInLenientModeGoesOn) {
  console.report_level = 1;
  // Past the limit, reporting continues, and the limit line still follows the 258th message.
  for (int i = 0; i < 258; ++i) report_msg(M_INVALID_NUMBER);
  EXPECT_EQ(258, console.message_count);
  EXPECT_TRUE(out.ends_with("invalid number\nToo many warnings/errors\n"));
}

TEST_F(Diagnostics, BannerUnlessQuiet) {
  driver.options.quiet = false;
  // The banner is held back until the first output and then printed ahead of it.
  put_line("x");
  EXPECT_TRUE(out.starts_with("VXM Compiler V4.50 (bcc version)\n"));
  EXPECT_TRUE(out.ends_with("\n\nx\n"));
}

TEST_F(Diagnostics, UnknownNoteCodeIsAnInternalError) {
  at(2, 3);
  expect_fatal(2, [] { report("odd note", 50); });
  EXPECT_EQ("Error   2347  (2,3)      Warning index out of range\n", out);
  out.clear();
  // The console starts afresh after the fatal report, so the sink and the lenient level have to be
  // set again.
  reset_console();
  console.sink = &out;
  console.report_level = 1;
  report("odd note", 50);  // lenient: reported, then shown under index 0
  EXPECT_EQ("Warning 1347  (2,3)      Warning index out of range\nNote    0050  (2,3)      odd note\n", out);
}

TEST_F(Diagnostics, FormattedTextSurvivesTheReportsOwnOutput) {
  source_list_add("main.s");
  source_list_add("inc.s");
  at(1, 1, 1);
  // The report prints the file line before its own text. The formatted text must not be
  // overwritten by the output made in between.
  report(format_message("'%s' text", "kept"), 105);
  EXPECT_EQ("File: inc.s\nWarning 1105  (1,1)      'kept' text\n", out);
}

TEST_F(Diagnostics, SyntaxErrorNamesAnInvalidCharacterOrTheEnd) {
  console.report_level = 1;  // so that each report returns
  at(3, 7);
  const struct {
    std::int32_t code;
    const char* text;
    const char* expected;
  } cases[] = {
      {TK_IDENT, "x", "Warning 1333  (3,7)      syntax error\n"},
      {TK_INVALID, "@", "Warning 1346  (3,7)      Invalid character '@' (0x40)\n"},
      {TK_INVALID, "\xE9", "Warning 1346  (3,7)      Invalid character '\xE9' (0xe9)\n"},
      {TK_EOF, "", "Warning 1326  (3,7)      Unexpected end-of-file\n"},
  };
  for (const auto& c : cases) {
    out.clear();
    token.code = c.code;
    std::snprintf(token.text, sizeof token.text, "%s", c.text);
    token.length = static_cast<std::int32_t>(std::string_view(c.text).size());
    report_syntax_error();
    EXPECT_EQ(out, c.expected);
  }
  out.clear();
  // The header shows the current position, the text the place where the comment began.
  report_unexpected_eof_in("comment", 1, 5);
  EXPECT_EQ(out, "Warning 1326  (3,7)      Unexpected end of file in comment started at (1,5)\n");
}

TEST_F(Diagnostics, OpenLineIsEndedByTheNextLine) {
  put_text("Compiling...");
  progress_dot();
  // A line left open by text and dots is ended first, so the new text starts in the first column.
  continue_line("Writing output to file 'a.mac'");
  EXPECT_EQ("Compiling....\nWriting output to file 'a.mac'\n", out);
}

class Prompts : public CompilerTest {
 protected:
  void type_in(const std::string& text) {
    // The stream reads from this buffer without copying it, so the text lives in a member as long
    // as the stream does.
    text_ = text;
    input_ = ::fmemopen(text_.data(), text_.size(), "r");
    console.input = input_;
  }
  void TearDown() override {
    if (input_) std::fclose(input_);
    CompilerTest::TearDown();
  }

 private:
  std::string text_;
  std::FILE* input_ = nullptr;
};

TEST_F(Prompts, AnswerIsCutAndTheRestOfItsLineDropped) {
  // Room for 10 includes one place for the terminator, so 9 characters are kept. The trailing
  // "jkl" must vanish with its line, or the second prompt would return it.
  type_in("abcdefghijkl\nC\r\nx\r\r\n");
  std::string answer;
  EXPECT_EQ(prompt_line(10, answer, "Choice: "), 9);
  EXPECT_EQ(answer, "abcdefghi");
  EXPECT_EQ(prompt_line(10, answer, "Choice: "), 1);  // the rest of the long line is gone
  EXPECT_EQ(answer, "C");
  EXPECT_EQ(prompt_line(10, answer, "Choice: "), 2);  // at most two line-end characters go
  EXPECT_EQ(answer, "x\r");
  EXPECT_EQ(prompt_line(10, answer, "Choice: "), 0);  // end of input
  EXPECT_EQ(answer, "");
  EXPECT_EQ(out, "Choice: Choice: Choice: Choice: ");
}

TEST_F(Prompts, AnswerOfExactlyTheRoomKeepsTheNextLine) {
  // Nine characters fill the room exactly. Their line end must still be consumed, but skipping a
  // further line would lose "next".
  type_in("abcdefghi\nnext\n");
  std::string answer;
  EXPECT_EQ(prompt_line(10, answer, "? "), 9);
  EXPECT_EQ(prompt_line(10, answer, "? "), 4);
  EXPECT_EQ(answer, "next");
}

TEST_F(Prompts, DefaultIsOfferedAndKeptOnAnEmptyAnswer) {
  type_in("\nother.exe\n" + std::string(300, 'n') + "\n");
  std::string target = "qpw.exe";
  // Leaves a line open, so the first prompt has to end it; the expected output therefore begins
  // with ".\n".
  progress_dot();
  EXPECT_EQ(prompt_default(target, "Editor: "), 0);
  EXPECT_EQ(target, "qpw.exe");
  EXPECT_EQ(prompt_default(target, "Editor: "), 1);
  EXPECT_EQ(target, "other.exe");
  EXPECT_EQ(prompt_default(target, "Editor: "), 1);
  // The answer of 300 characters is cut to 253.
  EXPECT_EQ(target, std::string(253, 'n'));
  target.clear();
  // With an empty default the prompt shows no brackets.
  EXPECT_EQ(prompt_default(target, "Editor: "), 0);  // end of input
  EXPECT_EQ(out, ".\nEditor: [qpw.exe] Editor: [qpw.exe] Editor: [other.exe] Editor: ");
}

}  // namespace
