// Reads one instruction back out of emitted code, for the listing tool and
// the tests: the instruction table says how its operands are laid out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "codegen/opcodes.h"

struct DecodedInstruction {
  std::size_t length = 0;  // bytes of the instruction; 0 when it runs past the end
  std::uint8_t opcode = 0;
  OperandFormat format = OPF_INVALID;
  std::string_view mnemonic;
  std::int32_t command = -1;  // the built-in command code, for OPF_COMMAND and OPF_CMDX
  // The operand as its format reads it: signed or unsigned, the displacement
  // of a jump, the length of a string, the frame offset of OPF_SWORD_BYTE.
  std::int32_t operand = 0;
  std::int32_t capacity = 0;           // the byte after the offset of OPF_SWORD_BYTE
  std::span<const std::uint8_t> text;  // the bytes of OPF_STRING
};

DecodedInstruction decode_instruction(std::span<const std::uint8_t> code, std::size_t at);

// Where a jump at `at` lands: its displacement counts from the field.
constexpr std::int64_t jump_target(std::size_t at, const DecodedInstruction& d) {
  return static_cast<std::int64_t>(at) + 1 + d.operand;
}
