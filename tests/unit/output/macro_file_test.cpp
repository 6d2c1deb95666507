/*
 * Checks the layout of the compiled output file: the segment table in its headers, the fixed start
 * of the configuration area, and the bytes finish_output writes. The parameterized cases work on
 * sizes alone, without a file. The writer tests produce a real file in a temporary directory,
 * close it through written(), and read it back to check values at fixed offsets. Both kinds rely
 * on the shared state in macro_file and config_area, which compute_segment_table fills.
 */
#include "output/macro_file.h"

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "driver/files.h"
#include "source/preprocessor.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The first three are the input sizes in bytes, followed by the two switches. The last three are
// the expected results.
struct SegmentCase {
  std::size_t key_tables, publics, code;
  bool burn_in, pad;
  std::uint16_t key_size, publics_offset, code_offset;
};

class SegmentTableTest : public CompilerTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(SegmentTableTest, LaysOutSegments) {
  const SegmentCase& c = GetParam();
  // The contents stay zero, as the cases differ in sizes and switches alone.
  std::vector<std::uint8_t> keys(c.key_tables), publics(c.publics), code(c.code);
  OutputImage image{keys, publics, code};
  options().burn_in = c.burn_in;
  compute_segment_table(c.pad, image);
  const SegmentEntry* s = macro_file.segments;
  EXPECT_EQ(c.key_size, s[SEG_KEY_TABLES].size);
  EXPECT_EQ(0, s[SEG_KEY_TABLES].offset);
  EXPECT_EQ(c.publics_offset, s[SEG_PUBLICS].offset);
  EXPECT_EQ(c.publics, s[SEG_PUBLICS].size);
  EXPECT_EQ(c.code_offset, s[SEG_CODE].offset);
  EXPECT_EQ(c.code, s[SEG_CODE].size);
  EXPECT_EQ(0, s[SEG_TEXT].size);
  // Both headers carry the same table.
  for (const std::uint8_t* h : {macro_file.header.bytes, config_area.area.bytes}) {
    // The table starts at byte 26 with six bytes per segment, a 16-bit size and then a 32-bit
    // offset. Code is the third entry: 26 + 2 * 6 = 38 for its size and 40 for its offset.
    EXPECT_EQ(c.code, load_le16(h + 38));
    EXPECT_EQ(c.code_offset, load_le32(h + 40));
  }
}

// With 30 bytes of key tables and 21 of publics, code starts at 51, or at 64 when padded to a
// multiple of 16. In the last case 30 + 18 = 48 is already such a multiple, so padding adds
// nothing. In the first case the ten key bytes are dropped, which puts code at 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentTableTest,
    ::testing::Values(
        // The empty unnamed key table alone counts as no key tables.
        SegmentCase{10, 4, 0, false, false, 0, 0, 4},
        SegmentCase{30, 21, 7, false, false, 30, 30, 51},
        // Padding only when asked for while an interface is built.
        SegmentCase{30, 21, 7, true, true, 30, 30, 64},
        SegmentCase{30, 21, 7, false, true, 30, 30, 51},
        SegmentCase{30, 21, 7, true, false, 30, 30, 51},
        SegmentCase{30, 18, 7, true, true, 30, 30, 48}));

TEST_F(CompilerTest, SegmentOffsetsWidenBySignInTheMacroHeaderOnly) {
  // 0x7000 + 0x1000 places the code at 0x8000, the first offset with the top bit of 16 bits set.
  // The macro header extends that bit, while the configuration area fills with zeros.
  std::vector<std::uint8_t> keys(0x7000), publics(0x1000), code(2);
  compute_segment_table(false, OutputImage{keys, publics, code});
  EXPECT_EQ(0xFFFF8000u, load_le32(macro_file.header.bytes + 40));
  EXPECT_EQ(0x00008000u, load_le32(config_area.area.bytes + 40));
}

TEST_F(CompilerTest, ConfigAreaTemplate) {
  const std::uint8_t* a = config_area.area.bytes;
  EXPECT_EQ(0xFFFFu, load_le16(a));
  EXPECT_EQ("TavriQ0", std::string(reinterpret_cast<const char*>(a + 2), 7));
  EXPECT_EQ(FK_INTERFACE, a[9]);
  for (int i = 10; i < 26; ++i) EXPECT_EQ(0xFF, a[i]) << i;
  EXPECT_EQ(0xFFFFFFFFu, load_le32(a + CA_KEY_ASSIGNMENTS));
  EXPECT_EQ(0xFFFFFFFFu, load_le32(a + CA_PROMPT_KEYS));
  // The four segment entries, still zero because no table has been computed.
  for (int i = 26; i < 50; ++i) EXPECT_EQ(0, a[i]) << i;
  for (int i = 58; i < INTERFACE_HEADER_SIZE; ++i) EXPECT_EQ(0, a[i]) << i;
}

// Writes into a fresh directory of its own.
class MacroWriterTest : public CompilerTest {
 protected:
  fs::path dir;
  void SetUp() override {
    CompilerTest::SetUp();
    // The process number keeps test runs going on at the same time apart. An old directory of the
    // same name is removed first.
    dir = fs::temp_directory_path() / ("vxm_writer_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    options().macro_name = (dir / "prog.mac").string();
  }
  void TearDown() override {
    if (macro_file.output_slot >= 0) close_slot(macro_file.output_slot);
    fs::remove_all(dir);
    CompilerTest::TearDown();
  }
  std::vector<std::uint8_t> written() {
    // The slot must be closed before reading, so that nothing written is still waiting in it.
    if (macro_file.output_slot >= 0) close_slot(macro_file.output_slot);
    std::ifstream in(options().macro_name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(MacroWriterTest, EmptyUnitGivesTheFiftyFourByteFile) {
  finish_output(OutputImage{EMPTY_KEY_SEGMENT, EMPTY_PUBLICS, {}});
  std::vector<std::uint8_t> expected = {0xFF, 0xFF, 'T', 'a', 'v', 'r', 'i', 'Q', '0', 0};
  // Four absent entry points of 32 bits, each -1.
  expected.insert(expected.end(), 16, 0xFF);
  // Key tables have size 0, publics 4 bytes at offset 0, code size 0 at offset 4, and the text
  // entry is empty.
  std::vector<std::uint8_t> table = {0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  expected.insert(expected.end(), table.begin(), table.end());
  // The bare publics, which bring the 50-byte header to 54 bytes.
  expected.insert(expected.end(), {4, 0, 0, 0});
  EXPECT_EQ(expected, written());
  EXPECT_EQ("Writing output to file '" + options().macro_name + "'\n", out);
}

TEST_F(MacroWriterTest, TextBlockKeyTablesAndCodeFollowTheHeader) {
  preprocessor.first_text = "first";
  line_list_append(preprocessor.text_lines, "aaa", 1, 2, 0);
  line_list_append(preprocessor.text_lines, "b", 1, 3, 0);
  std::vector<std::uint8_t> keys = {1, 0, 12, 0, 0, 0, 0, 1, 0, 0x41, 0, 0};
  std::vector<std::uint8_t> code = {0x97};
  OutputImage image{keys, EMPTY_PUBLICS, code};
  // Fills the first of the four entry points, so bytes 10 to 13 no longer read -1.
  image.entry_points[0] = 0;
  finish_output(image);
  std::vector<std::uint8_t> file = written();
  // Header, first text, compressed lines, key tables, publics and code, 92 bytes in that order.
  // The lines aaa and b pack to 20 bytes: a count, a table and four bytes of nibbles.
  ASSERT_EQ(50u + 5 + 20 + 12 + 4 + 1, file.size());
  EXPECT_EQ(0u, load_le32(file.data() + 10));  // Main
  // In the text entry the size is 5 + 20 = 25, and the offset field holds the length of the
  // uncompressed first text.
  EXPECT_EQ(25u, load_le16(file.data() + 44));  // whole text block
  EXPECT_EQ(5u, load_le32(file.data() + 46));   // where the compressed part starts
  EXPECT_EQ("first", std::string(file.begin() + 50, file.begin() + 55));
  EXPECT_EQ(0x02, file[55]);
  // Key tables follow the text block, at 50 + 25 = 75.
  EXPECT_EQ(std::vector<std::uint8_t>(keys), std::vector<std::uint8_t>(file.begin() + 75, file.begin() + 87));
  EXPECT_EQ(0x97, file.back());
  EXPECT_TRUE(preprocessor.text_lines.bytes.empty());
}

TEST_F(MacroWriterTest, ConfigurationFileHasTheWholeAreaAndNoPublics) {
  config_area.config_mode = true;
  settings_block()[0] = 0x5A;
  preprocessor.first_text = "x";
  std::vector<std::uint8_t> code = {0x97, 0x98};
  finish_output(OutputImage{EMPTY_KEY_SEGMENT, EMPTY_PUBLICS, code});
  std::vector<std::uint8_t> file = written();
  // The area, one byte of first text and two of code: the four bytes of publics are not written.
  ASSERT_EQ(std::size_t{CONFIG_AREA_SIZE} + 1 + 2, file.size());
  EXPECT_EQ(FK_CONFIG, file[CA_KIND]);
  // Byte 32 is the size in the second segment entry, which is filled although the publics are left
  // out.
  EXPECT_EQ(4u, load_le16(file.data() + 32));  // publics still measured
  EXPECT_EQ(0u, load_le16(file.data() + 44));  // the text block is not described
  EXPECT_EQ(0x5A, file[CA_SETTINGS]);
  EXPECT_EQ('x', file[CONFIG_AREA_SIZE]);
}

TEST_F(MacroWriterTest, NothingIsWrittenAfterAnError) {
  // A counted error is enough to stop finish_output before it opens the file.
  console.error_count = 1;
  finish_output(OutputImage{EMPTY_KEY_SEGMENT, EMPTY_PUBLICS, {}});
  EXPECT_FALSE(macro_file.output_opened);
  EXPECT_FALSE(fs::exists(options().macro_name));
}

TEST_F(MacroWriterTest, FailedWriteEndsTheRunAndLeavesNoFile) {
  // A file size limit of 20 bytes makes the header's write fail; an older
  // file of the name goes as well.
  std::ofstream(options().macro_name) << "old";
  struct rlimit saved;
  ::getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit limit = saved;
  // Lowers the soft limit alone, so the saved value can be set again afterwards.
  limit.rlim_cur = 20;
  // Going over the limit raises SIGXFSZ, which by default kills the process. Ignored, it lets the
  // write return an error that the writer can report.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  expect_fatal(2, [] { finish_output(OutputImage{EMPTY_KEY_SEGMENT, EMPTY_PUBLICS, {}}); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_NE(std::string::npos, out.find("Error writing file")) << out;
  EXPECT_FALSE(fs::exists(options().macro_name));
}

}  // namespace
