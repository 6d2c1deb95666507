/*
 * Drives the lexer from real source files and checks the codes, texts, values and positions of the
 * tokens and the exact messages for bad input. A test writes its text to a file, opens it as a
 * source and calls next_token(), which leaves its result in the global token. Helpers such as
 * read_key_literal(), rest_of_line() and read_directive_name() then go on from that token, so they
 * have to follow the call that read it. Messages collect in out, and expect_fatal() covers those
 * that end the run. Since the compiler's state is global, restart() separates several cases within
 * one test.
 */
#include "source/lexer.h"

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <fstream>
#include <vector>

#include "output/debug_sources.h"
#include "symbols/reserved_words.h"
#include "symbols/symbols.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

class LexerTest : public CompilerTest {
 protected:
  // Holds the sources of one test; made in SetUp and removed with all its contents in TearDown.
  fs::path dir;

  void SetUp() override {
    CompilerTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number and the test's name keep tests that run at the same time, in one build or
    // several, out of each other's files.
    dir = fs::temp_directory_path() / ("vxmc_lexer_" + std::to_string(::getpid()) + "_" + info->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    CompilerTest::TearDown();
    // With an error code passed in, a failed removal does not throw and so cannot fail a test that
    // has passed.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  std::string write(const std::string& name, std::string_view text) {
    std::string path = (dir / name).string();
    // Binary mode keeps CR and LF as written, and the explicit size lets NUL bytes through. The
    // stream is a temporary, so the file is complete and closed at the end of this statement,
    // before a test opens it.
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return path;
  }
  int open(std::string_view text, const std::string& name = "prog.s") {
    // The zeros are the column, line and file number of the place that includes the file; a main
    // source has none. The default name is the same each time, so a second open() in a test
    // overwrites the first source.
    return open_source(0, 0, 0, write(name, text));
  }
  // The codes up to and without the end of input.
  std::vector<int> codes() {
    // The final TK_EOF is consumed but not stored, so an empty source gives an empty list.
    std::vector<int> result;
    while (next_token() != TK_EOF) result.push_back(token.code);
    return result;
  }
  // Goes by the length, not by a terminator, so a wrong length shows up as a wrong text.
  std::string text() const { return std::string(token.text, static_cast<std::size_t>(token.length)); }
  // A clean state between the cases of one test.
  void restart() {
    // The reset comes first, so that nothing it clears can undo the sink, the quiet option and the
    // exit hook set below. The hook throws instead of ending the process, which is what lets a
    // test go on after a fatal message.
    reset_compiler_state();
    out.clear();
    console.sink = &out;
    driver.options.quiet = true;
    exit_hook = throwing_exit_hook;
  }
};

// Positions are (line, column) of the token.
#define EXPECT_AT(line_, column_)     \
  do {                                \
    EXPECT_EQ(line_, token.line);     \
    EXPECT_EQ(column_, token.column); \
  } while (0)

TEST_F(LexerTest, TokenCodes) {
  struct Case {
    const char* source;
    std::vector<int> codes;
  } cases[] = {
      {"a==b", {TK_IDENT, TK_EQ, TK_IDENT}},
      {"a<>b", {TK_IDENT, TK_NE, TK_IDENT}},
      {"x..y", {TK_IDENT, TK_DOTDOT, TK_IDENT}},
      {"a<b a<=b a>b a>=b a=b a.b", {1, 16, 1, 1, 15, 1, 1, 13, 1, 1, 14, 1, 1, 25, 1, 1, 98, 1}},
      {"& ^ , # $ : [ ( - + ] ) ; ~ | * /", {19, 20, 26, 102, 100, 90, 2, 3, 9, 10, 96, 95, 91, 4, 21, 8, 7}},
      {"not mod shr shl in and or", {5, 6, 11, 12, 22, 23, 24}},
      {"Endif ENDIF endif endiff", {53, 53, 53, 1}},
      {"by do if abs protected otherwise defined", {28, 29, 30, 31, 86, 85, 1}},
      {"'it''s' \"x\"", {93, 93, 93}},
      {"a // comment ( \n b /* ) \n */ c", {1, 1, 1}},
      {"a /* x /* y */ b */", {1, 1, 8, 7}},
      {"a\x1a\f\tb", {1, 1}},
      {"", {}},
  };
  for (const auto& c : cases) {
    restart();
    open(c.source);
    EXPECT_EQ(c.codes, codes()) << c.source;
  }
  EXPECT_EQ("", out);
}

TEST_F(LexerTest, InvalidCharacterClass) {
  // Exactly these bytes are invalid characters (127 with them).
  auto invalid = [](int b) {
    // Among the control bytes this leaves tab (9), LF (10), form feed (12), CR (13) and 26 as
    // valid.
    return b <= 8 || b == 11 || (b >= 14 && b <= 25) || (b >= 27 && b <= 31) ||
           std::string_view("!%?@\\`{}").find(static_cast<char>(b)) != std::string_view::npos || b >= 127;
  };
  for (int b = 0; b < 256; ++b) {
    restart();
    open(std::string(1, static_cast<char>(b)));
    lexer.skipping = true;  // an unterminated quote must not end the run
    next_token();
    EXPECT_EQ(invalid(b), token.code == TK_INVALID) << b;
  }
  EXPECT_EQ("", out);
}

TEST_F(LexerTest, TokenTextsAndPositions) {
  open("proc Main()\r\n  x = 0x1F <= 'str'\n");
  EXPECT_EQ(TK_PROC, next_token());
  EXPECT_EQ("proc", text());
  EXPECT_AT(1, 1);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ("Main", text());
  // Columns count from 1: "proc" fills 1 to 4 and the blank is 5.
  EXPECT_AT(1, 6);
  EXPECT_EQ(0, token.value);
  next_token();
  EXPECT_AT(1, 10);
  next_token();
  EXPECT_AT(1, 11);
  EXPECT_EQ(")", text());
  next_token();
  EXPECT_EQ("x", text());
  EXPECT_AT(2, 3);
  next_token();
  EXPECT_EQ(TK_NUMBER, next_token());
  EXPECT_EQ(31, token.value);
  // A number carries its result in value and leaves the text empty, while a name has a text and
  // the value 0.
  EXPECT_EQ(0, token.length);
  EXPECT_AT(2, 7);
  EXPECT_EQ(TK_LE, next_token());
  EXPECT_EQ("<=", text());
  EXPECT_EQ(TK_STRING_LITERAL, next_token());
  EXPECT_EQ("str", text());
  // The position is that of the opening quote, although the text leaves the quotes out.
  EXPECT_AT(2, 15);
  EXPECT_EQ(TK_EOF, next_token());
  EXPECT_AT(3, 1);
  EXPECT_EQ(TK_EOF, next_token());  // and so on, without reading further
  EXPECT_TRUE(source_ended());
  EXPECT_EQ(0, token.file_number);
  EXPECT_EQ(1, token.source_index);
}

TEST_F(LexerTest, LineBreaks) {
  // CR LF, LF and CR are one break each; LF CR is two; the last line needs none.
  open("a\r\nb\nc\rd\n\re");
  const int lines[] = {1, 2, 3, 4, 6};
  for (int line : lines) {
    ASSERT_EQ(TK_IDENT, next_token());
    EXPECT_AT(line, 1);
  }
  EXPECT_EQ(TK_EOF, next_token());
  // With no break after "e" the end stays on the same line, one column further.
  EXPECT_AT(6, 2);
}

TEST_F(LexerTest, KeyLiteralStartsOnlyAtTheStartOfALine) {
  open("<F1> x\n  <Ctrl A> y < z\n<=>\n<>>\n");
  // next_token() only recognises the opening "<"; read_key_literal() must follow at once to take
  // the name up to ">". Otherwise the name would be read as ordinary tokens.
  EXPECT_EQ(TK_KEY_LITERAL, next_token());
  read_key_literal();
  EXPECT_EQ("F1", text());
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ(TK_KEY_LITERAL, next_token());
  read_key_literal();
  EXPECT_EQ("Ctrl A", text());
  // Blanks before the "<" do not matter: it only has to be the first token of its line.
  EXPECT_AT(2, 3);
  next_token();
  EXPECT_EQ(TK_LT, next_token());  // not the first token of its line
  next_token();
  EXPECT_EQ(TK_KEY_LITERAL, next_token());
  read_key_literal();
  EXPECT_EQ("=", text());
  // In "<>>" the first ">" is the key's name and the second closes it, so the character right
  // after "<" never closes the key.
  EXPECT_EQ(TK_KEY_LITERAL, next_token());
  read_key_literal();
  EXPECT_EQ(">", text());
  EXPECT_EQ(TK_EOF, next_token());

  restart();
  open("x <= F2>");
  next_token();
  EXPECT_EQ(TK_LE, next_token());
  read_key_literal();  // the "<=" opens a key whose name starts with "="
  EXPECT_EQ("= F2", text());
  EXPECT_EQ(TK_KEY_LITERAL, token.code);
}

TEST_F(LexerTest, IdentifiersKeepSixtyFourCharacters) {
  // The two names differ only after the 64th character, so they come out as the same text.
  std::string a = std::string(64, 'a') + "xxxxxx";
  std::string b = std::string(64, 'a') + "yyyyyy";
  open(a + " " + b + " " + std::string(100000, 'q') + " end");
  next_token();
  EXPECT_EQ(64, token.length);
  EXPECT_EQ(std::string(64, 'a'), text());
  next_token();
  EXPECT_EQ(std::string(64, 'a'), text());
  EXPECT_AT(1, 72);
  next_token();
  EXPECT_EQ(64, token.length);
  EXPECT_EQ(TK_END, next_token());
  // Characters dropped from a name still count: 70 + 1 + 70 + 1 + 100000 + 1 = 100143 columns come
  // before "end".
  EXPECT_AT(1, 100144);
}

TEST_F(LexerTest, NumberTokens) {
  open("123 0x1F 1Fh 101b 0FFH 0x 4294967297 " + std::string(40, '7') + " 7x");
  // Hexadecimal may be written with 0x or a final h, binary with a final b, and a bare "0x" is 0.
  // A value too large for 32 bits wraps: 4294967297 is 2^32 + 1 and gives 1.
  const std::int32_t values[] = {123, 31, 31, 5, 255, 0, 1};
  for (std::int32_t v : values) {
    ASSERT_EQ(TK_NUMBER, next_token());
    EXPECT_EQ(v, token.value);
  }
  EXPECT_EQ(TK_NUMBER, next_token());  // 40 digits: 33 kept, no message
  EXPECT_EQ("", out);
  EXPECT_EQ(TK_NUMBER, next_token());  // reported, and reading goes on
  // The digits before the bad character still give a value, and the "x" is swallowed with them, as
  // the end of input follows.
  EXPECT_EQ(7, token.value);
  EXPECT_EQ(TK_EOF, next_token());
  EXPECT_EQ("Error   2205  (1,79)     invalid number\n", out);
}

TEST_F(LexerTest, SkippingSuppressesLexicalErrors) {
  // An unterminated string ends at its line, and nothing is reported for an
  // invalid number, an invalid character, an overlong string or key.
  std::string text = "12ab ! 'open\n\"" + std::string(3000, 's') + "\" <" + std::string(2000, 'k') + "> after\n";
  open(text);
  lexer.skipping = true;
  // "12ab" is one number token even though it is malformed; the letters do not come back as a
  // name.
  EXPECT_EQ(TK_NUMBER, next_token());
  EXPECT_EQ(TK_INVALID, next_token());
  EXPECT_EQ("!", this->text());
  EXPECT_EQ(TK_STRING_LITERAL, next_token());
  EXPECT_EQ("open", this->text());
  EXPECT_EQ(TK_STRING_LITERAL, next_token());
  // Of 3000 characters 1024 are kept and the rest is passed over up to the closing quote, so
  // reading continues in step.
  EXPECT_EQ(1024, token.length);
  // The string stands before it on the line, so "<" is an operator until read_key_literal() turns
  // it into a key.
  EXPECT_EQ(TK_LT, next_token());
  read_key_literal();
  EXPECT_EQ(TK_KEY_LITERAL, token.code);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ("after", this->text());
  EXPECT_EQ("", out);
}

TEST_F(LexerTest, StringLiteralLimits) {
  // 1023 characters is the longest string accepted. The other kind of quote may stand inside a
  // string as it is.
  open("'" + std::string(1023, 'x') + "' \"a'b\" 'c\"d'");
  EXPECT_EQ(TK_STRING_LITERAL, next_token());
  EXPECT_EQ(1023, token.length);
  next_token();
  EXPECT_EQ("a'b", text());
  next_token();
  EXPECT_EQ("c\"d", text());

  struct Case {
    std::string source;
    const char* message;
  } cases[] = {
      {"x = '" + std::string(1024, 'x') + "'", "Error   2330  (1,5)      String not terminated\n"},
      {"\n  \"open\nx", "Error   2330  (2,3)      String not terminated\n"},
      {"'" + std::string(1000000, 'x'), "Error   2330  (1,1)      String not terminated\n"},
      {"  'at the end", "Error   2330  (1,3)      String not terminated\n"},
  };
  for (const auto& c : cases) {
    restart();
    open(c.source);
    expect_fatal(2, [] {
      while (next_token() != TK_EOF) {
      }
    });
    EXPECT_EQ(c.message, out);
  }
}

TEST_F(LexerTest, KeyNotClosed) {
  struct Case {
    std::string source;
    const char* message;
  } cases[] = {
      {"<F1\nx", "Error   2331  (1,1)      Key not closed\n"},
      {"<" + std::string(1024, 'k') + ">", "Error   2331  (1,1)      Key not closed\n"},
      {"a <F1", "Error   2331  (1,3)      Key not closed\n"},
  };
  for (const auto& c : cases) {
    restart();
    open(c.source);
    expect_fatal(2, [] {
      while (next_token() != TK_EOF)
        if (token.code == TK_KEY_LITERAL || token.code == TK_LT) read_key_literal();
    });
    EXPECT_EQ(c.message, out);
  }
  restart();
  // Keys share the limit of strings: 1023 characters pass, while the 1024 above fail.
  open("<" + std::string(1023, 'k') + ">");
  next_token();
  read_key_literal();
  EXPECT_EQ(1023, token.length);
}

TEST_F(LexerTest, UnclosedCommentReportsWhereItStarted) {
  open("a\nb\n  c /* never /* \nclosed\n");
  expect_fatal(2, [this] { codes(); });
  EXPECT_EQ("Error   2326  (5,1)      Unexpected end of file in comment started at (3,5)\n", out);
}

TEST_F(LexerTest, InvalidCharacters) {
  open("a ! b");
  next_token();
  expect_fatal(2, [] { next_token(); });
  EXPECT_EQ("Error   2346  (1,3)      Invalid character '!' (0x21)\n", out);

  // A NUL byte shows as nothing between the quotes; a high byte by its code.
  struct Case {
    std::string source;
    const char* message;
  } cases[] = {
      {std::string(3, '\0'), "Error   2346  (1,1)      Invalid character '' (0x0)\n"},
      {"x \x80", "Error   2346  (1,3)      Invalid character '\x80' (0x80)\n"},
      {"\x0b", "Error   2346  (1,1)      Invalid character '\x0b' (0xb)\n"},
  };
  for (const auto& c : cases) {
    restart();
    open(c.source);
    expect_fatal(2, [this] { codes(); });
    EXPECT_EQ(c.message, out);
  }

  restart();
  // 5000 bytes are more than one read of the file takes, so the run of invalid characters also
  // crosses a buffer boundary.
  open(std::string(5000, '\0') + "a\x80");
  // With this off an invalid character neither reports nor ends the run: it comes back as
  // TK_INVALID with the raw byte as its text.
  lexer.report_unknown_names = false;
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(TK_INVALID, next_token());
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ(TK_INVALID, next_token());
  EXPECT_EQ('\x80', token.text[0]);
  EXPECT_EQ(TK_EOF, next_token());
  EXPECT_EQ("", out);
}

TEST_F(LexerTest, UnderscoreNames) {
  // Declared before reading, since the lexer looks the name up when it meets it; in the source it
  // is spelled in lower case.
  declare_constant_symbol("_MINE_", 5);
  open("_NON_INCLUSIVE_ _ON_ __O_N__ _on_ _mine_ _FOO_ _NOSUCH_");
  // Underscores and case are ignored when a built-in name is looked up, so "__O_N__" and "_on_"
  // both give the same 1 as "_ON_".
  const std::int32_t values[] = {2, 1, 1, 1};
  for (std::int32_t v : values) {
    ASSERT_EQ(TK_NUMBER, next_token());
    EXPECT_EQ(v, token.value);
  }
  EXPECT_EQ(TK_IDENT, next_token());  // a declared name stays a name
  EXPECT_EQ("_mine_", text());
  EXPECT_EQ("", out);
  EXPECT_EQ(TK_NUMBER, next_token());
  // An unknown name is reported but does not end the run: it stands as the number 0.
  EXPECT_EQ(0, token.value);
  EXPECT_EQ("Error   2203  (1,42)     Unknown keyword '_FOO_'\n", out);
  // Emptied so that the silence of the next unknown name is checked by itself.
  out.clear();
  lexer.report_unknown_names = false;  // as while a directive's condition is read
  EXPECT_EQ(TK_NUMBER, next_token());
  EXPECT_EQ(0, token.value);
  EXPECT_EQ("", out);

  // Skipped text reports nothing lexical, an unknown name included (also
  // after a compiled #else); names made only of underscores are no constant.
  restart();
  open("_ ___ _NOSUCH_");
  lexer.skipping = true;
  EXPECT_EQ(TK_NUMBER, next_token());
  EXPECT_EQ(TK_NUMBER, next_token());
  EXPECT_EQ(TK_NUMBER, next_token());
  EXPECT_EQ(0, token.value);
  EXPECT_EQ("", out);
  lexer.skipping = false;
  restart();
  open("_ ___");
  next_token();
  next_token();
  EXPECT_EQ(
      "Error   2203  (1,1)      Unknown keyword '_'\n"
      "Error   2203  (1,3)      Unknown keyword '___'\n",
      out);
}

TEST_F(LexerTest, BufferBoundaries) {
  // The reads take 4,095 bytes: a CR LF and a name across the first
  // boundary, and a file that ends exactly at the second one.
  std::string source = std::string(4094, ' ') + "\r\n" + std::string(4092, ' ') + "name" + std::string(4092, ' ') + "z";
  // The CR is byte 4095, the last of the first read, and its LF opens the second. There "na" takes
  // the last two bytes and "me" starts the third read, whose last byte is "z".
  ASSERT_EQ(3u * 4095u, source.size());
  open(source);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ("name", text());
  EXPECT_AT(2, 4093);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ("z", text());
  EXPECT_AT(2, 8189);
  EXPECT_EQ(TK_EOF, next_token());
  EXPECT_AT(2, 8190);
}

TEST_F(LexerTest, RunsAcrossBufferBoundaries) {
  // A string across the first boundary, a line comment across the second and
  // a long name across the third: each is read in runs within a buffer.
  std::string source = std::string(4090, ' ') + "'abcdefghij' // " + std::string(4100, 'c') + "\n" +
                       std::string(4076, ' ') + std::string(70, 'n') + " last";
  // Two of the 70 letters are the last bytes of the third read and 68 start the fourth. If the
  // lengths above change, this fails before the test quietly stops covering the boundary.
  ASSERT_EQ(3u * 4095u - 2u, source.find("nnn"));
  open(source);
  EXPECT_EQ(TK_STRING_LITERAL, next_token());
  EXPECT_EQ("abcdefghij", text());
  EXPECT_AT(1, 4091);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ(std::string(64, 'n'), text());
  EXPECT_AT(2, 4077);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ("last", text());
  // 4076 blanks, 70 letters and one blank come before it; the six letters dropped from the name
  // are counted.
  EXPECT_AT(2, 4148);
  EXPECT_EQ(TK_EOF, next_token());
}

TEST_F(LexerTest, ExpectSymbolKind) {
  Symbol* constant = declare_constant_symbol("limit", 5);
  open("LIMIT limit");
  next_token();
  // The name is looked up without regard to case, and the declared symbol itself comes back if its
  // kind fits.
  EXPECT_EQ(constant, expect_symbol_kind("Constant", constant->kind));
  EXPECT_EQ("LIMIT", text());  // the token stays
  // The same token is judged again, now against another kind, so the message carries its position
  // (1,1). The first argument is only the word that the message quotes.
  expect_fatal(2, [] { expect_symbol_kind("Proc", SK_PROC); });
  EXPECT_EQ("Error   2336  (1,1)      'Proc' type expected\n", out);
}

TEST_F(LexerTest, DirectiveNameFollowsTheHashDirectly) {
  open("#Include \"x\"\n# define\n#" + std::string(70, 'd') + "\n");
  EXPECT_EQ(TK_HASH, next_token());
  // The return value is the length of the name. Only the text of the token changes: its code and
  // position remain those of the "#", so a later message can point there.
  EXPECT_EQ(7, read_directive_name());
  EXPECT_EQ("Include", text());
  EXPECT_EQ(TK_HASH, token.code);
  EXPECT_AT(1, 1);
  EXPECT_EQ(TK_STRING_LITERAL, next_token());
  EXPECT_EQ(TK_HASH, next_token());
  EXPECT_EQ(0, read_directive_name());  // a blank is no name
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ(TK_HASH, next_token());
  // 64 of the 70 letters are kept and the others are consumed, since the end of input follows
  // directly.
  EXPECT_EQ(64, read_directive_name());
  EXPECT_EQ(TK_EOF, next_token());
}

TEST_F(LexerTest, DefinedIsAWordOnlyWhileEntered) {
  open("defined defined defined");
  EXPECT_EQ(TK_IDENT, next_token());
  // The lexer does not read ahead, so adding or removing the word affects the very next token.
  reserved_add_defined();
  EXPECT_EQ(TK_DEFINED, next_token());
  reserved_remove_defined();
  EXPECT_EQ(TK_IDENT, next_token());
}

TEST_F(LexerTest, PushBackWithOne) {
  open("s ] x");
  next_token();
  next_token();
  ASSERT_EQ(TK_RBRACKET, token.code);
  // Queues the number 1 and then the current "]", so that with the colon set below "s ]" continues
  // as "s : 1 ]". The push has to come before the code is replaced, or the bracket would be lost.
  push_back_with_one();
  token.code = TK_COLON;  // the caller replaces the current token
  EXPECT_EQ(TK_NUMBER, next_token());
  EXPECT_EQ(1, token.value);
  EXPECT_EQ(0, token.length);
  EXPECT_EQ(TK_RBRACKET, next_token());
  // The bracket comes back with its own position, not that of the place where reading stood.
  EXPECT_AT(1, 3);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ("x", text());
}

TEST_F(LexerTest, RestOfLine) {
  open("$ hello  world \r\n$\nnext\n$\tt\n$" + std::string(1500, 'z') + "\nlast");
  EXPECT_EQ(TK_DOLLAR, next_token());
  rest_of_line();
  // Blanks before the text are skipped but those after it are kept, and the line break belongs to
  // neither.
  EXPECT_EQ("hello  world ", text());
  EXPECT_EQ(TK_DOLLAR, next_token());
  rest_of_line();  // a "$" alone gives an empty text and keeps the next line
  EXPECT_EQ(0, token.length);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ("next", text());
  EXPECT_AT(3, 1);
  next_token();
  rest_of_line();
  EXPECT_EQ("t", text());
  next_token();
  rest_of_line();
  // The text holds at most 1024 characters of the 1500.
  EXPECT_EQ(1024, token.length);
  EXPECT_EQ(TK_IDENT, next_token());  // the rest of the long line is dropped
  EXPECT_EQ("last", text());
  EXPECT_AT(6, 1);
}

TEST_F(LexerTest, ReadLine) {
  open("one\r\ntwo\n\n" + std::string(300, 'l') + "\nlast", "list.lst");
  std::string line;
  EXPECT_EQ(3, read_line(255, line));
  EXPECT_EQ("one", line);
  EXPECT_EQ(3, read_line(255, line));
  EXPECT_EQ("two", line);
  EXPECT_EQ(0, read_line(255, line));
  // An empty line and the end of the file both return 0; only source_ended() tells them apart.
  EXPECT_FALSE(source_ended());
  // A limit of 255 yields at most 254 characters. The other 46 of this line are dropped, so the
  // next call starts with the next line.
  EXPECT_EQ(254, read_line(255, line));
  EXPECT_EQ(std::string(254, 'l'), line);
  EXPECT_EQ(4, read_line(255, line));
  EXPECT_EQ("last", line);
  EXPECT_TRUE(source_ended());
  EXPECT_EQ(0, read_line(255, line));
  EXPECT_EQ(0, files.top_slot);  // the list file was closed at its end
}

TEST_F(LexerTest, IncludedFileContinuesTheIncludingOne) {
  std::string inner = write("inner.si", "x\n  y");
  open("a \"inc\" b\nc");
  driver.internal_mode = false;
  next_token();
  next_token();
  ASSERT_EQ(TK_STRING_LITERAL, token.code);
  int main_slot = files.top_slot;
  // The string token is already consumed, so the including file stands just after it and will go
  // on with "b". The place passed in is that of the string.
  int slot = open_source(token.column, token.line, token.file_number, inner);
  EXPECT_EQ(main_slot + 1, slot);
  EXPECT_TRUE(driver.internal_mode);  // from the ".si" extension
  // While the inner file is read the outer one waits on this stack, and its slot points to it.
  // After the return the slot's pointer is null again.
  EXPECT_EQ(lexer.including.back().get(), files.slots[main_slot].source);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ("x", text());
  EXPECT_EQ(1, token.file_number);
  // The main file has number 0 and source index 1, so the first included one has 1 and 2.
  EXPECT_EQ(2, token.source_index);
  EXPECT_AT(1, 1);
  next_token();
  EXPECT_EQ("y", text());
  EXPECT_AT(2, 3);
  // No end of input between the files; the including file goes on where it stood.
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ("b", text());
  EXPECT_EQ(0, token.file_number);
  EXPECT_EQ(1, token.source_index);
  EXPECT_AT(1, 9);
  // The mode is put back on return, so the internal extension of the inner file does not leak into
  // the outer one.
  EXPECT_FALSE(driver.internal_mode);
  EXPECT_EQ(main_slot, files.top_slot);
  EXPECT_EQ(nullptr, files.slots[main_slot].source);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_AT(2, 1);
  EXPECT_EQ(TK_EOF, next_token());
  EXPECT_TRUE(source_ended());
  // Closed sources stay in the list, which therefore still counts both files at the end.
  EXPECT_EQ(2, source_list_count());
  ASSERT_EQ(2u, debug_sources.list.size());
  // Refers to the main file by its source index, which starts at 1.
  EXPECT_EQ(1, debug_sources.list[1].including);
  EXPECT_EQ("inner.si", fs::path(debug_sources.list[1].name).filename().string());
}

TEST_F(LexerTest, IncludedFileEndingInCarriageReturnKeepsTheIncludingLineBreak) {
  std::string inner = write("inner.s", "x\r");
  open("\"inc\"\nb\nc");
  next_token();
  open_source(token.column, token.line, token.file_number, inner);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_AT(1, 1);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ("b", text());
  EXPECT_AT(2, 1);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_AT(3, 1);
}

TEST_F(LexerTest, DebuggerRecordsTheFileOpenedEvenWithoutExtension) {
  // A decoy: if the extension were added to "inc", this file would be opened or recorded instead,
  // and the token would be "other".
  write("inc.s", "other");
  std::string inner = write("inc", "x");
  open("a");
  next_token();
  open_source(0, 0, 0, inner);
  ASSERT_EQ(2u, debug_sources.list.size());
  EXPECT_EQ("inc", fs::path(debug_sources.list[1].name).filename().string());
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ("x", text());
}

TEST_F(LexerTest, EmptyIncludedFileAndNestedIncludes) {
  std::string empty = write("empty.s", "");
  std::string deeper = write("deeper.s", "d");
  std::string middle = write("middle.s", "m1 m2");
  open("a b");
  next_token();
  open_source(0, 0, 0, empty);  // ends at once
  // An empty file is already closed when open_source() returns, so the main file's slot is on top
  // again before a token is asked for.
  EXPECT_EQ(1, files.top_slot);
  open_source(0, 0, 0, middle);
  EXPECT_EQ("m1", std::string(next_token() == TK_IDENT ? token.text : ""));
  open_source(0, 0, 0, deeper);
  EXPECT_EQ(3, files.top_slot);
  next_token();
  EXPECT_EQ("d", text());
  // Indexes are given in the order of opening and not reused: main 1, empty 2, middle 3, deeper 4.
  EXPECT_EQ(4, token.source_index);
  next_token();
  EXPECT_EQ("m2", text());
  // The index follows the file being read back out, from 4 to 3.
  EXPECT_EQ(3, token.source_index);
  next_token();
  EXPECT_EQ("b", text());
  // The debugger's current source has returned to the main file along with the lexer.
  EXPECT_EQ(1, debug_sources.current);
  EXPECT_EQ(TK_EOF, next_token());
  EXPECT_EQ(0, files.top_slot);
}

TEST_F(LexerTest, OpenFailureIsFatal) {
  expect_fatal(2, [this] { open_source(0, 0, 0, (dir / "missing.s").string()); });
  EXPECT_NE(std::string::npos, out.find("2305  (0,0)"));
  restart();
  // The arguments are column then line, while messages show line then column: 7, 3 becomes (3,7).
  expect_fatal(2, [this] { open_source(7, 3, 0, (dir / "missing.s").string()); });
  EXPECT_NE(std::string::npos, out.find("2305  (3,7)"));
  // A directory is no source: it is refused when opened, not read as empty.
  restart();
  fs::create_directories(dir / "sub.s");
  expect_fatal(2, [this] { open_source(2, 1, 0, (dir / "sub.s").string()); });
  EXPECT_NE(std::string::npos, out.find("2305  (1,2)")) << out;
}

TEST_F(LexerTest, ExpectHelpers) {
  open("( x endwhile");
  // The comma runs next_token() before the check, so "(" is the current token when it is judged. A
  // successful check moves on to the next token.
  EXPECT_EQ(1, (next_token(), expect_lparen()));
  EXPECT_EQ(1, expect_identifier("variable"));
  struct Case {
    void (*action)();
    const char* message;
  } cases[] = {
      {[] { expect_keyword(TK_ENDIF); }, "'endif' keyword expected"},
      {[] { expect_punctuation(TK_LPAREN); }, "'(' expected"},
      {[] { expect_rbracket(); }, "']' expected"},
      {[] { expect_comma(); }, "',' expected"},
      {[] { expect_assign(); }, "'=' expected"},
      {[] { expect_identifier("procedure"); }, "procedure identifier expected"},
      {[] { expect_token("string", TK_STRING_LITERAL); }, "string expected"},
      {[] { report_expected("'then'"); }, "'then' expected"},
  };
  for (const auto& c : cases) {
    out.clear();
    expect_fatal(2, c.action);
    EXPECT_EQ(std::string("Error   2336  (1,5)      ") + c.message + "\n", out);
  }
  EXPECT_EQ(1, expect_keyword(TK_ENDWHILE));
  ASSERT_EQ(TK_EOF, token.code);
  out.clear();
  expect_fatal(2, [] { expect_symbol_kind("Proc", SK_PROC); });
  EXPECT_EQ("Error   2336  (1,13)     'Proc' type expected\n", out);
  out.clear();
  // At the end of input a missing keyword gets a message of its own, 2326, whereas the symbol
  // check above keeps its usual 2336.
  expect_fatal(2, [] { expect_keyword(TK_ENDIF); });
  EXPECT_EQ("Error   2326  (1,13)     Unexpected end-of-file\n", out);

  // The expected keyword is named whatever stands instead; only a code that
  // is no keyword is an internal fault.
  restart();
  open("name");
  next_token();
  expect_fatal(2, [] { expect_keyword(TK_ENDWHILE); });
  EXPECT_EQ("Error   2336  (1,1)      'endwhile' keyword expected\n", out);
  out.clear();
  expect_fatal(2, [] { expect_keyword(TK_COLON); });
  EXPECT_EQ("Error   2347  (1,1)      Unknown keyword\n", out);
}

}  // namespace

namespace {

// A source with more lines than the counter holds ends with a message
// instead of overflowing it; a longer line than the column counter holds
// keeps the last column.
TEST_F(LexerTest, LineAndColumnCountersNeverOverflow) {
  open("a\nb\nc\n");
  // Set by hand, as no test could write that many lines. "a" stands one below the largest value,
  // "b" on it, and the break after "b" is the one that cannot be counted.
  lexer.current->line = std::numeric_limits<int>::max() - 1;
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ(std::numeric_limits<int>::max() - 1, token.line);
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ(std::numeric_limits<int>::max(), token.line);
  expect_fatal(2, [] { next_token(); });
  EXPECT_NE(std::string::npos, out.find("Error   2353 ")) << out;
  EXPECT_NE(std::string::npos, out.find("Too many lines in source file")) << out;

  restart();
  open("x yz");
  // "x" stands one below the largest column and the blank on it. "yz" would lie beyond and is
  // given that last column, without a message, unlike the line counter.
  lexer.current->column = std::numeric_limits<int>::max() - 1;
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ(TK_IDENT, next_token());
  EXPECT_EQ(std::numeric_limits<int>::max(), token.column);
}

}  // namespace
