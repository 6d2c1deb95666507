// Operands are little-endian; the format of each opcode comes from the one
// instruction table the emitters use.
#include "codegen/decode.h"

namespace {

std::int32_t word(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
// Going through int16_t restores the sign: bytes FE FF read as 65534 and become -2.
std::int32_t signed_word(const std::uint8_t* p) { return static_cast<std::int16_t>(word(p)); }
std::int32_t signed_byte(const std::uint8_t* p) { return static_cast<std::int8_t>(p[0]); }
std::int32_t dword(const std::uint8_t* p) {
  // Each byte is widened to unsigned before its shift, so a top byte of 128 or more is not shifted
  // into the sign bit of an int.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

}  // namespace

DecodedInstruction decode_instruction(std::span<const std::uint8_t> code, std::size_t at) {
  DecodedInstruction d;
  // Length stays 0 here, so a caller stepping by length must stop on 0.
  if (at >= code.size()) return d;
  const std::uint8_t* p = code.data() + at;
  const OpcodeInfo& info = opcode_info(p[0]);
  d.opcode = p[0];
  d.format = info.format;
  d.mnemonic = info.mnemonic;
  d.length = instruction_length(p, code.size() - at);
  // A cut-off instruction keeps its opcode, format and mnemonic, but its operands may lie past the
  // end and are not read.
  if (d.length == 0) return d;
  const std::uint8_t* operands = p + 1;
  switch (info.format) {
    case OPF_INVALID:
    case OPF_NONE: break;
    case OPF_COMMAND: d.command = p[0]; break;
    // Code 300, for example, is emitted as prefix OP_CMDX_BASE + 1 and byte 44.
    case OPF_CMDX: d.command = extended_command_code(p[0], operands[0]); break;
    case OPF_BYTE: d.operand = operands[0]; break;
    case OPF_SBYTE:
    case OPF_JUMP8: d.operand = signed_byte(operands); break;
    case OPF_WORD: d.operand = word(operands); break;
    case OPF_SWORD:
    case OPF_JUMP16: d.operand = signed_word(operands); break;
    case OPF_DWORD: d.operand = dword(operands); break;
    case OPF_SWORD_BYTE:
      d.operand = signed_word(operands);
      d.capacity = operands[2];
      break;
    case OPF_STRING:
      d.operand = word(operands);
      // The text follows the opcode and two length bytes; it is a view, valid only while the code
      // bytes live.
      d.text = code.subspan(at + 3, static_cast<std::size_t>(d.operand));
      break;
  }
  return d;
}
