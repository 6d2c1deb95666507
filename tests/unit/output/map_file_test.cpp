/*
 * Checks how single map lines are laid out and how the totals by kind are kept. A parameterised
 * suite passes made-up names of chosen lengths to map_line_text and compares the line's start,
 * length, ending and number columns. Single tests then cover a complete line and numbers too wide
 * for their columns. The last two work on the shared map_file state that map_add_total,
 * map_set_total and map_line change.
 */
#include "output/map_file.h"

#include <string>

#include "test_support.h"

namespace {

struct MapLineCase {
  std::size_t name_length;
  bool is_public;
  std::int32_t code, stack;
  int kind;
  std::string expected_start;  // label, mark and the name field's start
  // Label 9, mark 1, name field, two number columns of 8 and CR LF: a 4-letter name gives 9 + 1 +
  // 32 + 16 + 2 = 60.
  std::size_t expected_length;
};

class MapLineTest : public CompilerTest, public ::testing::WithParamInterface<MapLineCase> {};

// The letters repeat after 26, so a cut name shows where it was cut: index 8 is 'i', the first
// letter kept of 70.
std::string name_of(std::size_t length) {
  std::string name;
  for (std::size_t i = 0; i < length; ++i) name += static_cast<char>('a' + i % 26);
  return name;
}

TEST_P(MapLineTest, LaysOutTheNameAndNumbers) {
  const MapLineCase& c = GetParam();
  std::string name = name_of(c.name_length);
  std::string line = map_line_text(c.stack, c.code, name, c.kind, c.is_public);
  EXPECT_EQ(c.expected_start, line.substr(0, c.expected_start.size()));
  EXPECT_EQ(c.expected_length, line.size()) << line;
  EXPECT_EQ("\r\n", line.substr(line.size() - 2));
  std::string numbers = line.substr(line.size() - 18, 16);
  // The padding below needs numbers of at most eight characters, since 8 minus a larger size would
  // wrap around.
  std::string code = std::to_string(c.code), stack = std::to_string(c.stack);
  EXPECT_EQ(std::string(8 - code.size(), ' ') + code + std::string(8 - stack.size(), ' ') + stack, numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, MapLineTest,
    ::testing::Values(
        // Up to 32 characters: padded to 32.
        MapLineCase{4, false, 12, 4, MAP_PROC, "Proc:     abcd                            ", 9 + 1 + 32 + 16 + 2},
        MapLineCase{32, true, 0, 0, MAP_MENU, "Menu:    *abcdefghijklmnopqrstuvwxyzabcdef", 9 + 1 + 32 + 16 + 2},
        // 33 to 65: written whole, without padding.
        MapLineCase{33, false, 1, 0, MAP_BINARY, "Binary:   abcdefghijklmnopqrstuvwxyzabcdefg", 9 + 1 + 33 + 16 + 2},
        MapLineCase{65, false, 1, 0, MAP_HELP, "Help:     abcdefghij", 9 + 1 + 65 + 16 + 2},
        // Longer: "..." and the last 62 characters (of 70: from the ninth on).
        MapLineCase{70, false, 99999, 7, MAP_DATA, "Data:     ...ijklmnop", 9 + 1 + 65 + 16 + 2},
        // An empty name (an inline binary block).
        MapLineCase{0, false, 16, 0, MAP_BINARY, "Binary:                                   ", 9 + 1 + 32 + 16 + 2}));

TEST_F(CompilerTest, MapLineOfTheExampleProcedure) {
  EXPECT_EQ("Proc:     Main" + std::string(28, ' ') + "      12       4\r\n", map_line_text(4, 12, "Main", MAP_PROC, false));
}

TEST_F(CompilerTest, MapNumbersWiderThanTheFieldAreWrittenWhole) {
  std::string line = map_line_text(123456789, 1234567890, "x", MAP_PROC, false);
  EXPECT_NE(std::string::npos, line.find(" 1234567890123456789\r\n"));
}

TEST_F(CompilerTest, MapTotalsAreThirtyTwoBits) {
  map_add_total(MAP_KEYDEF, 60000);
  map_add_total(MAP_KEYDEF, 60000);
  // The sum is above 65535, so a 16-bit total would have wrapped to 54464.
  EXPECT_EQ(120000, map_file.totals[MAP_KEYDEF]);
  map_set_total(MAP_PUBLICS, 26);
  map_set_total(MAP_PUBLICS, 30);
  EXPECT_EQ(30, map_file.totals[MAP_PUBLICS]);
  map_add_total(MAP_KIND_COUNT, 5);  // no such kind: ignored
  map_add_total(-1, 5);
}

TEST_F(CompilerTest, WithoutAMapFileNothingIsCounted) {
  map_line(0, 10, "P", MAP_PROC);
  EXPECT_EQ(0, map_file.totals[MAP_PROC]);
  EXPECT_TRUE(map_file.pending.empty());
}

}  // namespace
