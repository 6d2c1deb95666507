#include "parser/menus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct QuickKeyCase {
  const char* text;
  const char* cleaned;
  std::int32_t position;
};

TEST(MenuQuickKey, MarkersAreRemovedAndTheLastMarkCounts) {
  const QuickKeyCase cases[] = {
      {"&Open", "Open", 1},
      {"Save &As", "Save As", 6},
      {"A&&B", "A&B", 0},                   // a doubled "&" is one "&", not a mark
      {"&&&x", "&x", 2},                    // the doubled "&", then a mark
      {"Cut \\& paste", "Cut & paste", 5},  // a backslash before "&" marks the "&"
      {"&a&b", "ab", 2},                    // a later mark replaces an earlier one
      {"&a&&", "a&", 1},                    // a doubled "&" at the end keeps the mark
      {"end&", "end&", 0},                  // a final "&" stays
      {"a\\b", "a\\b", 0},                  // a backslash before anything else stays
      {"\\", "\\", 0},
      {"&", "&", 0},
      {"", "", 0},
      {"&\xE9t\xE9", "\xE9t\xE9", 1},  // any byte may be marked
  };
  for (const QuickKeyCase& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(c.position, take_quick_key(text)) << c.text;
    EXPECT_EQ(c.cleaned, text) << c.text;
  }
}

TEST(MenuWidth, ShareIsTheTextAndTwoBlanksAndTwoMoreWithCheckBoxes) {
  EXPECT_EQ(6, item_width_share(4, false));
  EXPECT_EQ(8, item_width_share(4, true));
  EXPECT_EQ(2, item_width_share(0, false));
  EXPECT_EQ(257, item_width_share(255, false));  // stored as at most 255 later
}

struct WidenCase {
  std::int32_t width;
  bool bar;
  std::int32_t share;
  std::optional<std::int32_t> value_width;
  std::int32_t expected;
};

TEST(MenuWidth, AMenuKeepsTheLargestShareAndABarAddsThemUp) {
  const WidenCase cases[] = {
      {0, false, 6, std::nullopt, 6},
      {9, false, 6, std::nullopt, 9},  // the `width` option is a floor
      {0, false, 6, 10, 19},
      {0, false, 6, -10, 19},  // a value field's width of either sign
      {0, false, 6, 0, 9},
      {30, false, 6, 10, 30},
      {0, true, 6, std::nullopt, 6},
      {6, true, 6, std::nullopt, 12},     // a bar adds up
      {250, true, 8, std::nullopt, 258},  // in full; stored as at most 255
  };
  for (const WidenCase& c : cases)
    EXPECT_EQ(c.expected, widen_menu(c.width, c.bar, c.share, c.value_width))
        << c.width << " " << c.bar << " " << c.share;
}

TEST(MenuWidth, AKeyTextRaisesTheWidthToShareAndTextAndThree) {
  EXPECT_EQ(19, widen_for_key(11, 9, 7));  // "Save As" with "Ctrl F3"
  EXPECT_EQ(30, widen_for_key(30, 9, 7));
}

}  // namespace
