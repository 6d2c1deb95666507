#include "source/preprocessor.h"

#include <gtest/gtest.h>

// The directive table: each name at its index, in any letter case, and
// nothing else (not a prefix, not a longer name).
TEST(PreprocessorTest, DirectiveTableOrderAndCase) {
  const char* names[] = {"include", "define", "ifdef", "ifndef",  "ifexist", "ifnexist", "if",
                         "else",    "endif",  "error", "warning", "warn",    "message"};
  ASSERT_EQ(static_cast<int>(std::size(names)), DIR_COUNT);
  for (int i = 0; i < DIR_COUNT; ++i) EXPECT_EQ(i, directive_index(names[i])) << names[i];
  EXPECT_EQ(DIR_INCLUDE, directive_index("INCLUDE"));
  EXPECT_EQ(DIR_INCLUDE, directive_index("Include"));
  EXPECT_EQ(DIR_ENDIF, directive_index("EndIf"));
  for (const char* other : {"", "inc", "includes", "elif", "ifdefined", "#", "warnings", "_if_"})
    EXPECT_EQ(DIR_UNKNOWN, directive_index(other)) << other;
}
