/*
 * Checks the packing of length-prefixed lines and its reversal. Tests fill a line list with add(),
 * pack its bytes with compress(), and compare exact bytes or unpack them with round_trip(). Packed
 * text is a two-byte line count, a 14-byte table of the most frequent values, then a stream of
 * nibbles. Fourteen table indexes leave two nibble values free, for runs and for bytes outside the
 * table.
 */
#include "output/compress.h"

#include <string>
#include <vector>

#include "test_support.h"

namespace {

class CompressTest : public CompilerTest {
 protected:
  LineList list;

  void add(std::string_view text) { line_list_append(list, text, 1, 1, 0); }

  std::vector<std::uint8_t> compress(int* longest = nullptr) {
    std::vector<std::uint8_t> packed;
    int l = compress_lines(list.bytes.size(), list.bytes.data(), packed);
    if (longest) *longest = l;
    return packed;
  }

  std::vector<std::string> round_trip(const std::vector<std::uint8_t>& packed) {
    std::vector<std::string> lines;
    std::size_t used = 0;
    std::string error;
    EXPECT_TRUE(decompress_lines(packed.data(), packed.size(), lines, used, error)) << error;
    // The unpacker must consume the text exactly, including the unused half of a last byte.
    EXPECT_EQ(packed.size(), used);
    return lines;
  }
};

TEST_F(CompressTest, TwoShortLinesPackToTwentyBytes) {
  add("aaa");
  add("b");
  int longest = 0;
  // The low nibble comes first: 0,3 is the length 3, then F,1,0 a run of 1 + 2 copies of table
  // entry 0. The second line is 0,1 for its length and 1 for entry 1.
  std::vector<std::uint8_t> expected = {0x02, 0x00, 0x61, 0x62, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0x30, 0x1F, 0x00, 0x11};
  EXPECT_EQ(expected, compress(&longest));
  EXPECT_EQ(3, longest);
}

TEST_F(CompressTest, NothingForAnEmptyList) {
  // Starts with old contents to show that the output is cleared.
  std::vector<std::uint8_t> packed = {1, 2, 3};
  EXPECT_EQ(0, compress_lines(0, nullptr, packed));
  EXPECT_TRUE(packed.empty());
}

TEST_F(CompressTest, TableTakesTheMostFrequentValuesLowestFirstOnTies) {
  // The line's length byte, 10, is not counted as a value, so it is missing from the expected
  // table.
  add("zzzyyxxwwv");  // z 3, y x w 2 each, v 1
  std::vector<std::uint8_t> packed = compress();
  ASSERT_GE(packed.size(), 16u);
  std::vector<std::uint8_t> table(packed.begin() + 2, packed.begin() + 16);
  std::vector<std::uint8_t> expected = {'z', 'w', 'x', 'y', 'v', 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(expected, table);
}

TEST_F(CompressTest, RareValueCostsThreeNibbles) {
  // Fourteen values twice each fill the table; "#" occurs once.
  add("aabbccddeeffgghhiijjkkllmmnn");
  add("#");
  std::vector<std::uint8_t> base = compress();
  // Line 2 is: length (2 nibbles) + escaped "#" (3 nibbles) + final 0.
  // Line 1: 2 + 14 pairs of single items (no runs of two for table values).
  std::size_t nibbles = (2 + 28) + (2 + 3);
  // 30 + 5 = 35 nibbles round up to 18 bytes, 34 with the count and table.
  EXPECT_EQ(16 + (nibbles + 1) / 2, base.size());
  EXPECT_EQ((std::vector<std::string>{"aabbccddeeffgghhiijjkkllmmnn", "#"}), round_trip(base));
}

TEST_F(CompressTest, RoundTripsRunsEscapesAndEdges) {
  const std::vector<std::string> lines = {
      "",
      std::string(17, 'x'),            // one full run
      std::string(18, 'x'),            // a run and a single
      std::string(40, ' ') + "end",    // runs back to back
      std::string("\0\0\xff\xff\xff", 5),
      "##",                            // a run of two escaped bytes
      "ab#cd#ef",
      std::string(255, 'q'),
  };
  for (const std::string& l : lines) add(l);
  EXPECT_EQ(lines, round_trip(compress()));
}

TEST_F(CompressTest, LongLineIsCutWithAWarning) {
  add(std::string(300, 'k'));
  // The warning comes from appending the line, before any packing: a length must fit one byte.
  EXPECT_NE(std::string::npos, out.find("String truncated"));
  std::vector<std::string> lines = round_trip(compress());
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(std::string(255, 'k'), lines[0]);
}

TEST_F(CompressTest, DamagedTextIsRefused) {
  add("hello, world");
  add("second line");
  std::vector<std::uint8_t> packed = compress();
  std::vector<std::string> lines;
  std::size_t used = 0;
  std::string error;
  // Even the longest cut must fail, since the last byte holds at least one needed nibble.
  for (std::size_t cut = 0; cut < packed.size(); ++cut)
    EXPECT_FALSE(decompress_lines(packed.data(), cut, lines, used, error)) << cut;
  // A run whose length overruns its line.
  std::vector<std::uint8_t> bad = {1, 0, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0xFF, 0x00};
  EXPECT_FALSE(decompress_lines(bad.data(), bad.size(), lines, used, error));
  EXPECT_NE(std::string::npos, error.find("overruns"));
}

}  // namespace
