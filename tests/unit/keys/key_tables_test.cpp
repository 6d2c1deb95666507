#include "keys/key_tables.h"

#include <string>

#include "output/config_area.h"
#include "output/debug_info.h"
#include "output/macro_file.h"
#include "parser/unit_fixture.h"

namespace {

class KeyUnitTest : public UnitTest {
 protected:
  // The unit compiled, then the end of a compilation up to the headers.
  void finished_unit(const std::string& text) {
    unit(text);
    collect_publics();
    resolve_keydefs();
  }
};

// The key definition PromptKeys goes to the header; any other name does not.
TEST_F(KeyUnitTest, PromptKeysOffsetInTheArea) {
  finished_unit("keydef Other\n<F1> BegFile()\nend\nkeydef promptkeys\n<F2> BegLine()\nend\n");
  EXPECT_EQ(std::string::npos, out.find("Error"));
  Symbol* prompt = global("PromptKeys");
  ASSERT_NE(nullptr, prompt);
  EXPECT_EQ(10 + 13, prompt->addr);
  EXPECT_NE(0, prompt->flags & SF_USED);
  EXPECT_NE(0, prompt->flags & SF_PLACED);
  options().burn_in = true;  // stops before a file is written
  finish_output();
  EXPECT_EQ(23u, load_le32(config_area.area.bytes + CA_PROMPT_KEYS));
}

TEST_F(KeyUnitTest, NoPromptKeysLeavesMinusOne) {
  finished_unit("keydef Other\n<F1> BegFile()\nend\n");
  options().burn_in = true;
  finish_output();
  EXPECT_EQ(0xFFFFFFFFu, load_le32(config_area.area.bytes + CA_PROMPT_KEYS));
}

// Menus look their items' actions up: commands by value, kept bodies by
// their bytes, sequences giving both keys.
TEST_F(KeyUnitTest, FindKeyForAction) {
  unit(
      "integer n\n"
      "<F1> BegFile()\n"
      "<F2> n = 1\n"
      "<Ctrl K><B> n = 2\n"
      "<F3> n = 2\n");
  const KeyNode* tree = key_default_tree();
  KeyCode second = 0;
  EXPECT_EQ(0x1070, find_key_for_action(0, 11, tree, second));
  EXPECT_EQ(KEY_NONE, second);
  EXPECT_EQ(KEY_NONE, find_key_for_action(0, 5, tree, second));
  // A body of the same bytes elsewhere finds the first key bound to such code.
  const KeyNode* f3 = tree->next->next->next;
  ASSERT_EQ(0x1072, f3->key);
  EXPECT_EQ(0x026B, find_key_for_action(f3->body_size, f3->action, tree, second));
  EXPECT_EQ(0x0042, second);
  // By value alone only the very body matches.
  EXPECT_EQ(0x1072, find_key_for_action(0, f3->action, tree, second));
  EXPECT_EQ(KEY_NONE, second);
}

// Every write into the segment is checked: after a first table that fills
// it to 8,187 bytes, the head of an empty second table still fits, its
// four-byte empty list does not.
TEST_F(KeyUnitTest, SegmentFullAtATableHead) {
  std::string text;
  for (int i = 0; i < 1363; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "<0x%04x> BegFile()\n",
                  0x1000 | (146 + i % 110) | ((i / 110 % 8) << 8) | (i >= 880 ? 0x4000 : 0));
    text += line;
  }
  text += "keydef Empty\nend\n";
  unit(text);
  collect_publics();
  expect_fatal(2, [] { resolve_keydefs(); });
  EXPECT_NE(std::string::npos, out.find("Error   2304  (0,0)      Out of Memory"));
}

// A body that becomes a plain action, or that a duplicate key drops, takes
// its debugger line records with it; a kept body keeps its own.
TEST_F(KeyUnitTest, DiscardedBodiesDropTheirLineRecords) {
  options().want_debug_info = true;
  unit(
      "integer n\n"
      "<F1> BegFile()\n"
      "<F2> n = 1\n"
      "<F2> n = 2\n"
      "<F3> n = 3\n");
  std::vector<std::int32_t> lines;
  for (const DebugLine& record : debug_info.lines) lines.push_back(record.line);
  EXPECT_EQ((std::vector<std::int32_t>{3, 5}), lines);
  for (const DebugLine& record : debug_info.lines) EXPECT_LT(record.position, code_size());
}

}  // namespace
