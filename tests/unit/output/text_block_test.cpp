// "$" lines, from the source through the top-level loop into the text block.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "driver/files.h"
#include "output/compress.h"
#include "parser/top_level.h"
#include "source/lexer.h"
#include "source/preprocessor.h"
#include "symbols/reserved_words.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

class TextBlockTest : public CompilerTest {
 protected:
  fs::path path;
  void SetUp() override {
    CompilerTest::SetUp();
    reset_reserved_words();
    // The process id keeps test programs running at the same time from sharing one source file.
    path = fs::temp_directory_path() / ("vxm_text_" + std::to_string(::getpid()) + ".s");
  }
  void TearDown() override {
    fs::remove(path);
    CompilerTest::TearDown();
  }
  // The unnamed stream closes at the end of its statement, so the whole source is written out
  // before open_source reads it. Binary mode keeps CR LF pairs as the test wrote them.
  void compile(const std::string& source) {
    std::ofstream(path, std::ios::binary) << source;
    open_source(0, 0, 0, path.string());
    compile_unit();
  }
  // Sends the listed lines through compress_lines and back, so the tests compare what a reader of
  // the packed block would get. No packed bytes mean no lines, and decompression is then left out.
  std::vector<std::string> later_lines() {
    std::vector<std::uint8_t> packed;
    const LineList& list = preprocessor.text_lines;
    compress_lines(list.bytes.size(), list.bytes.data(), packed);
    std::vector<std::string> lines;
    std::size_t used = 0;
    std::string error;
    if (!packed.empty()) {
      EXPECT_TRUE(decompress_lines(packed.data(), packed.size(), lines, used, error)) << error;
    }
    return lines;
  }
};

TEST_F(TextBlockTest, EmptySourceEndsAtOnce) {
  compile("");
  EXPECT_EQ("Compiling...", out);
  EXPECT_TRUE(console.line_open);
  EXPECT_EQ(0, console.error_count);
  EXPECT_FALSE(preprocessor.first_text_seen);
}

TEST_F(TextBlockTest, FirstLineVerbatimLaterLinesListed) {
  compile("$ Title  line \r\n// comment\n$\taaa\n$b\n$\n");
  EXPECT_EQ(0, console.error_count) << out;
  EXPECT_EQ("Title  line ", preprocessor.first_text);
  // Only a blank or tab after "$" is skipped; a bare "$" is an empty line.
  EXPECT_EQ((std::vector<std::string>{"aaa", "b", ""}), later_lines());
}

TEST_F(TextBlockTest, OverlongLinesAreCutWithAWarning) {
  // 300 and 256 characters are both cut to 255, the second being just one too long, and the next
  // line is still read whole.
  compile("$ " + std::string(300, 'f') + "\n$ " + std::string(256, 's') + "\n$ ok\n");
  EXPECT_EQ(std::string(255, 'f'), preprocessor.first_text);
  EXPECT_EQ((std::vector<std::string>{std::string(255, 's'), "ok"}), later_lines());
  EXPECT_NE(std::string::npos, out.find("Warning 1105 ")) << out;
  EXPECT_EQ(1, console.exit_level);
}

TEST_F(TextBlockTest, ConstructWithoutAParserEndsTheRun) {
  // The text line is accepted first; the run then ends at '@', which begins no construct.
  expect_fatal(2, [this] { compile("$ x\n@\n"); });
  EXPECT_NE(std::string::npos, out.find("Invalid character '@' (0x40)")) << out;
}

}  // namespace
