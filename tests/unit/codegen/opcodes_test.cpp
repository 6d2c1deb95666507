/*
 * Pins down the instruction table: how many rows it has, how byte values are classified, and how
 * long an encoded instruction is. The row count is checked while compiling, the rest through
 * lookups at run time.
 */
#include "codegen/opcodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int count_rows() {
  int n = 0;
// Each row of the included table expands to one increment, so the function counts rows at compile
// time.
#define OPCODE(name, byte, mnemonic, format) ++n;
#include "codegen/opcodes.def"
#undef OPCODE
  return n;
}
// 144..255 less the eight bytes that are never used.
static_assert(count_rows() == 104);

TEST(Opcodes, UnusedBytesAndCommandsAreClassified) {
  for (int b : {154, 177, 183, 184, 187, 195, 232, 245, 148})
    EXPECT_EQ(OPF_INVALID, opcode_info(static_cast<std::uint8_t>(b)).format) << b;
  EXPECT_EQ(OPF_COMMAND, opcode_info(0).format);
  EXPECT_EQ(OPF_COMMAND, opcode_info(143).format);
  EXPECT_EQ(OPF_NONE, opcode_info(144).format);
  for (int b = OP_CMDX1; b <= OP_CMDX8; ++b) EXPECT_EQ("CMDX", opcode_info(static_cast<std::uint8_t>(b)).mnemonic);
}

// The plain pair has GE before LE, the S pair has SLE before SGE. An offset carried over from one
// family to the other would swap the two.
TEST(Opcodes, ComparisonFamiliesKeepTheirOddOrder) {
  EXPECT_EQ(235, OP_GE);
  EXPECT_EQ(236, OP_LE);
  EXPECT_EQ(239, OP_SLE);
  EXPECT_EQ(240, OP_SGE);
}

TEST(Opcodes, InstructionLengthDecodesEveryFormat) {
  struct Case {
    std::vector<std::uint8_t> code;
    std::size_t length;
  };
  const Case cases[] = {
      {{5}, 1},
      {{OP_CMDX5, 0x7A}, 2},
      {{OP_LDLITBYTE, 0x80}, 2},
      {{OP_LDLITINT, 0x00, 0x80}, 3},
      {{OP_LDLITLONG, 0, 0, 1, 0}, 5},
      {{OP_PUSHBUF, 0xF0, 0xFF, 10}, 4},
      {{OP_LDSTR, 3, 0, 'a', 'b', 'c'}, 6},
      {{OP_LDSTR, 3, 0, 'a', 'b'}, 0},  // text cut off
      {{OP_JMPS, 0x05}, 2},
      {{OP_JZ, 0x02, 0x00}, 3},
      {{OP_JZ, 0x02}, 0},
      {{OP_REPEAT, 0xFE}, 2},
  };
  // The second argument is the number of bytes available; a result of 0 means that the instruction
  // does not fit in them.
  for (const Case& c : cases) EXPECT_EQ(c.length, instruction_length(c.code.data(), c.code.size())) << int(c.code[0]);
  // 1402 is 5 * 256 + 0x7A.
  EXPECT_EQ(1402, extended_command_code(OP_CMDX5, 0x7A));
}

}  // namespace
