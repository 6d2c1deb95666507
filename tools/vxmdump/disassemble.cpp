// The code segment, listed with the compiler's own instruction table.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <string_view>

#include "codegen/decode.h"
#include "codegen/opcodes.h"
#include "dump.h"
#include "symbols/builtin_tables.h"

namespace {

// The name of a built-in command by its code; empty when the table has no
// row with that code. Several rows share code 0 (the empty command, the
// special call classes, commands that are no longer supported): the name
// shown is that of the row a call really emits the code for, an ordinary
// visible command without a note.
std::string_view command_name(int code) {
  std::string_view first;
  for (int row = 0; row < BUILTIN_COMMAND_COUNT; ++row) {
    const BuiltinRow& r = BUILTIN_COMMANDS[row];
    if (r.code != code) continue;
    if (!r.hidden && r.note == nullptr && r.base_class() <= CC_ORDINARY_OR_NEXT) return r.name;
    if (first.empty()) first = r.name;
  }
  return first;
}

}  // namespace

std::string command_text(int code) {
  std::string text = std::to_string(code);
  std::string_view name = command_name(code);
  if (!name.empty()) text.append(" ").append(name);
  return text;
}

namespace {

struct Decoded {
  std::size_t length = 0;  // 0: not an instruction here
  std::uint8_t opcode = 0;
  std::int32_t command = -1;  // a built-in command's code
  std::int32_t operand = 0;
  std::string text;
  long target = -1;  // jump or call target
  bool target_is_code = true;
  bool ends_flow = false;  // nothing after it is reached from it
};

Decoded decode(ByteView code, std::size_t at) {
  Decoded d;
  const DecodedInstruction instruction = decode_instruction({code.data, code.size}, at);
  if (instruction.length == 0 || instruction.format == OPF_INVALID) return d;
  d.length = instruction.length;
  d.opcode = instruction.opcode;
  d.command = instruction.command;
  d.operand = instruction.operand;
  d.text = std::string(instruction.mnemonic);
  auto operand = [&](const std::string& s) { d.text.append(" ").append(s); };
  switch (instruction.format) {
    case OPF_INVALID:
    case OPF_NONE: break;
    case OPF_COMMAND:
    case OPF_CMDX: operand(command_text(instruction.command)); break;
    case OPF_BYTE:
    case OPF_SBYTE:
    case OPF_WORD:
    case OPF_SWORD:
    case OPF_DWORD: operand(std::to_string(instruction.operand)); break;
    case OPF_SWORD_BYTE:
      operand(std::to_string(instruction.operand) + ", " + std::to_string(instruction.capacity));
      break;
    case OPF_STRING: operand(quoted(instruction.text.data(), instruction.text.size())); break;
    case OPF_JUMP8:
    case OPF_JUMP16: d.target = static_cast<long>(jump_target(at, instruction)); break;
  }
  const bool jump = instruction.format == OPF_JUMP8 || instruction.format == OPF_JUMP16;
  if (d.target >= 0 || jump) operand("-> " + std::to_string(d.target));
  switch (instruction.opcode) {
    case OP_CALL: d.target = instruction.operand; break;
    case OP_CALLEXT:
    case OP_MENU:
    case OP_MENUSTR:
      d.target = instruction.operand;
      d.target_is_code = false;
      break;
    case OP_RET:
    case OP_HALT:
    case OP_JMP:
    case OP_JMPS: d.ends_flow = true; break;
    default: break;
  }
  return d;
}

using ByteRole = CodeTracer::ByteRole;
constexpr ByteRole BR_DATA = CodeTracer::BR_DATA;
constexpr ByteRole BR_START = CodeTracer::BR_START;
constexpr ByteRole BR_INSIDE = CodeTracer::BR_INSIDE;

bool is_unconditional_jump(std::uint8_t op) { return op == OP_JMP || op == OP_JMPS; }

void mark_instruction(std::vector<ByteRole>& role, std::size_t at, std::size_t length) {
  role[at] = BR_START;
  std::fill(role.begin() + static_cast<long>(at) + 1, role.begin() + static_cast<long>(at + length), BR_INSIDE);
}

// The compiler leaves code that no path reaches behind a return, a break or
// a goto: the jump to the end of an if or case branch, the final RET of a
// procedure that ends in an endless loop. Such a jump right behind the end
// of a flow, landing on an instruction that is reached, and such a RET
// right before reached code or the end, are listed as code too, so that
// their targets show; data does not take those forms there.
void mark_dead_jumps(ByteView code, std::vector<ByteRole>& role) {
  std::size_t at = 0;
  bool after_flow_end = false;
  while (at < code.size) {
    if (role[at] == BR_START) {
      Decoded d = decode(code, at);
      after_flow_end = d.ends_flow;
      at += d.length;
      continue;
    }
    if (role[at] == BR_DATA && after_flow_end && is_unconditional_jump(code.data[at])) {
      Decoded d = decode(code, at);
      bool fits = d.length != 0 &&
                  std::all_of(role.begin() + static_cast<long>(at), role.begin() + static_cast<long>(at + d.length),
                              [](ByteRole r) { return r == BR_DATA; });
      if (fits && d.target >= 0 && static_cast<std::size_t>(d.target) < code.size &&
          role[static_cast<std::size_t>(d.target)] == BR_START) {
        mark_instruction(role, at, d.length);
        at += d.length;
        continue;  // a jump ends its flow as well
      }
    }
    if (role[at] == BR_DATA && after_flow_end && code.data[at] == OP_RET &&
        (at + 1 == code.size || role[at + 1] == BR_START)) {
      mark_instruction(role, at, 1);
      at += 1;
      continue;
    }
    after_flow_end = false;
    ++at;
  }
}

// Follows the code from every entry; a path stops at the end of the flow, at
// a byte that is no instruction, and where it would run into the middle of
// another instruction.
std::vector<ByteRole> trace(ByteView code, const CodeLabels& labels) {
  CodeTracer tracer(code);
  for (const auto& [at, label] : labels)
    if (label.is_code) tracer.enter(at);
  tracer.run();
  std::vector<ByteRole> role = std::move(tracer.roles());
  mark_dead_jumps(code, role);
  return role;
}

// The kind of record a built-in command takes as its first argument, by its
// parameter type; false for any other parameter.
bool definition_parameter(std::int32_t type, DefinitionKind& kind) {
  switch (type) {
    case PT_MENU:
    case PT_MENU_OR_INTEGER: kind = DEF_MENU; return true;
    case PT_HELPDEF:
    case PT_HELPDEF_PTR: kind = DEF_HELP; return true;
    case PT_DATADEF:
    case PT_DATADEF_PTR: kind = DEF_DATA; return true;
    default: return false;
  }
}

// The built-in commands whose first argument is a record, passed as its
// code address; every argument of theirs ends in one PUSHINT.
struct DefinitionCommand {
  std::int32_t code;
  int arguments;
  DefinitionKind kind;
};
const std::vector<DefinitionCommand>& definition_commands() {
  static const std::vector<DefinitionCommand> rows = [] {
    std::vector<DefinitionCommand> found;
    for (int row = 0; row < BUILTIN_COMMAND_COUNT; ++row) {
      const BuiltinRow& r = BUILTIN_COMMANDS[row];
      DefinitionKind kind{};
      if (r.params.count() == 0 || !definition_parameter(r.params.type(0), kind)) continue;
      bool pushed = true;
      for (int i = 0; i < r.params.count(); ++i) pushed = pushed && (r.params.mode(i) & 0xFF) == 3;
      if (pushed) found.push_back({r.code, r.params.count(), kind});
    }
    return found;
  }();
  return rows;
}

}  // namespace

CodeTracer::CodeTracer(ByteView code) : code_(code), role_(code.size, BR_DATA) {}

void CodeTracer::run() {
  while (!work_.empty()) {
    std::size_t at = work_.front();
    work_.pop_front();
    while (at < code_.size && role_[at] == BR_DATA) {
      Decoded d = decode(code_, at);
      if (d.length == 0) break;
      if (std::any_of(role_.begin() + static_cast<long>(at) + 1, role_.begin() + static_cast<long>(at + d.length),
                      [](ByteRole r) { return r != BR_DATA; }))
        break;
      mark_instruction(role_, at, d.length);
      note_reference(at, d.opcode, d.command, d.operand);
      if (d.target >= 0 && d.target_is_code && static_cast<std::size_t>(d.target) < code_.size)
        work_.push_back(static_cast<std::size_t>(d.target));
      if (d.ends_flow) break;
      at += d.length;
    }
  }
}

std::vector<DefinitionRef> CodeTracer::take_references() {
  run();
  std::vector<DefinitionRef> found;
  found.swap(found_);
  return found;
}

// The start of the instruction that ends right before at, when the bytes
// there belong to one; at itself otherwise.
std::size_t CodeTracer::instruction_before(std::size_t at) const {
  // No instruction is longer than a string literal's.
  constexpr std::size_t LONGEST = 3 + 255;
  std::size_t p = at;
  while (p > 0 && at - p < LONGEST) {
    --p;
    if (role_[p] == BR_START) return p;
    if (role_[p] != BR_INSIDE) return at;
  }
  return at;
}

// MENU and MENUSTR name the menu they open. A built-in command that takes a
// record gets its code address loaded as a literal and pushed first, then
// one push for each further argument: that shape is looked for right before
// the command, through straight code only.
void CodeTracer::note_reference(std::size_t at, std::uint8_t opcode, std::int32_t command, std::int32_t operand) {
  if (opcode == OP_MENU || opcode == OP_MENUSTR) {
    found_.push_back({static_cast<std::size_t>(operand) & 0xFFFFu, DEF_MENU});
    return;
  }
  if (command < 0) return;
  for (const DefinitionCommand& row : definition_commands()) {
    if (row.code != command) continue;
    int pushes = 0;
    std::size_t p = at;
    for (int steps = 0; steps < 64; ++steps) {
      std::size_t before = instruction_before(p);
      if (before == p) return;
      p = before;
      Decoded d = decode(code_, p);
      if (d.opcode == OP_PUSHINT) {
        if (++pushes < row.arguments) continue;
        std::size_t load = instruction_before(p);
        Decoded l = load == p ? Decoded{} : decode(code_, load);
        if (l.length != 0 && l.opcode == OP_LDLITINT)
          found_.push_back({static_cast<std::size_t>(l.operand) & 0xFFFFu, row.kind});
        return;
      }
      if (d.command >= 0 || d.target >= 0 || d.ends_flow || d.text.compare(0, 4, "PUSH") == 0) return;
    }
    return;
  }
}

namespace {

void append_position(std::string& out, std::size_t at) {
  char text[32];
  std::snprintf(text, sizeof text, "%7zu  ", at);
  out += text;
}

}  // namespace

void disassemble(ByteView code, const CodeLabels& labels, std::string& out) {
  std::vector<ByteRole> role = trace(code, labels);
  // Targets that carry no name of their own still get a mark.
  std::vector<bool> targeted(code.size, false);
  for (std::size_t at = 0; at < code.size; ++at) {
    if (role[at] != BR_START) continue;
    Decoded d = decode(code, at);
    if (d.target >= 0 && static_cast<std::size_t>(d.target) < code.size)
      targeted[static_cast<std::size_t>(d.target)] = true;
  }
  std::size_t at = 0;
  while (at < code.size) {
    auto [first, last] = labels.equal_range(at);
    for (auto it = first; it != last; ++it) out += it->second.name + ":\n";
    if (first == last && targeted[at]) out += "L" + std::to_string(at) + ":\n";
    append_position(out, at);
    if (role[at] == BR_START) {
      Decoded d = decode(code, at);
      std::string bytes = hex_bytes(code.data + at, d.length, 6);
      bytes.resize(std::max<std::size_t>(bytes.size(), 20), ' ');
      out += bytes + "  " + d.text + "\n";
      at += d.length;
      continue;
    }
    // Data up to the next instruction or label, 8 bytes a line.
    std::size_t end = at + 1;
    while (end < code.size && end - at < 8 && role[end] != BR_START && labels.count(end) == 0 && !targeted[end]) ++end;
    out += "data " + hex_bytes(code.data + at, end - at, 8) + "\n";
    at = end;
  }
}

std::vector<bool> instruction_starts(ByteView code, const CodeLabels& labels) {
  std::vector<ByteRole> role = trace(code, labels);
  std::vector<bool> starts(code.size, false);
  for (std::size_t at = 0; at < code.size; ++at) starts[at] = role[at] == BR_START;
  return starts;
}
