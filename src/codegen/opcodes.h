// The instruction set of the editor's interpreter, from one table that both
// the code generator and the listing tool read.
//
// An instruction is an opcode byte followed by its operands (little-endian).
// Bytes 0..143 are built-in commands whose code is the opcode itself; codes of
// 256 and above are written as a CMDX prefix (OP_CMDX_BASE + code / 256)
// followed by the low byte of the code. Jump displacements count from the
// position of the displacement field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

enum Opcode : std::uint8_t {
#define OPCODE(name, byte, mnemonic, format) name = byte,
#include "codegen/opcodes.def"
#undef OPCODE
};

// The prefix byte of an extended command is OP_CMDX_BASE + code / 256.
constexpr int OP_CMDX_BASE = OP_CMDX1 - 1;
// Bytes below this value are built-in commands.
constexpr int OP_FIRST_INSTRUCTION = OP_PUSH0;

// How the bytes after an opcode are laid out.
enum OperandFormat : std::uint8_t {
  OPF_INVALID,     // never emitted; a listing shows the byte alone
  OPF_COMMAND,     // built-in command 0..143: the opcode is the code, no operand
  OPF_NONE,        // no operand
  OPF_CMDX,        // b: low byte of a command code; code = (opcode - OP_CMDX_BASE) * 256 + b
  OPF_BYTE,        // b unsigned (lengths, capacities, positions 0..255)
  OPF_SBYTE,       // b signed (literal, frame offset)
  OPF_WORD,        // w unsigned (code positions, byte counts)
  OPF_SWORD,       // w signed (literal, frame offset)
  OPF_DWORD,       // d signed 32-bit literal
  OPF_SWORD_BYTE,  // w signed frame offset, then b capacity
  OPF_STRING,      // w length, then that many bytes of text
  OPF_JUMP8,       // b signed displacement from the displacement field
  OPF_JUMP16,      // w signed displacement from the displacement field
};

// Operand bytes of each format that are fixed; OPF_STRING adds the text.
constexpr std::uint8_t operand_length(OperandFormat format) {
  switch (format) {
    case OPF_CMDX:
    case OPF_BYTE:
    case OPF_SBYTE:
    case OPF_JUMP8: return 1;
    case OPF_WORD:
    case OPF_SWORD:
    case OPF_STRING:
    case OPF_JUMP16: return 2;
    case OPF_SWORD_BYTE: return 3;
    case OPF_DWORD: return 4;
    case OPF_INVALID:
    case OPF_COMMAND:
    case OPF_NONE: return 0;
  }
  return 0;
}

struct OpcodeInfo {
  std::string_view mnemonic;  // "CMD" for a one-byte built-in command, "?" for an unused byte
  OperandFormat format;
  std::uint8_t length;  // fixed operand bytes after the opcode
};

namespace opcode_detail {
constexpr std::array<OpcodeInfo, 256> build_table() {
  std::array<OpcodeInfo, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[static_cast<std::size_t>(b)] =
        b < OP_FIRST_INSTRUCTION ? OpcodeInfo{"CMD", OPF_COMMAND, 0} : OpcodeInfo{"?", OPF_INVALID, 0};
#define OPCODE(name, byte, mnemonic, format) table[byte] = OpcodeInfo{mnemonic, format, operand_length(format)};
#include "codegen/opcodes.def"
#undef OPCODE
  return table;
}
inline constexpr std::array<OpcodeInfo, 256> OPCODE_TABLE = build_table();
}  // namespace opcode_detail

constexpr const OpcodeInfo& opcode_info(std::uint8_t byte) { return opcode_detail::OPCODE_TABLE[byte]; }

// Total length of the instruction at code[0], reading at most available
// bytes; 0 when the instruction runs past the end.
constexpr std::size_t instruction_length(const std::uint8_t* code, std::size_t available) {
  if (available == 0) return 0;
  const OpcodeInfo& info = opcode_info(code[0]);
  std::size_t length = 1u + info.length;
  if (info.format == OPF_STRING) {
    if (available < 3) return 0;
    length += static_cast<std::size_t>(code[1] | (code[2] << 8));
  }
  return length <= available ? length : 0;
}

// The command code an extended-command prefix and its operand stand for.
constexpr int extended_command_code(std::uint8_t prefix, std::uint8_t low) {
  return (prefix - OP_CMDX_BASE) * 256 + low;
}
