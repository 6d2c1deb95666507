// The instruction loop of vxmrun. Where the instruction set leaves an effect
// open, the reading chosen is the one the compiler's code relies on; the
// README's vxmrun section lists each choice.
#include "machine.h"

#include <algorithm>
#include <cstring>

#include "codegen/opcodes.h"
#include "source/numbers.h"
#include "symbols/builtin_tables.h"

namespace {

// The return position of the entry frame. ret() compares against it to tell the end of the run
// from a return to a caller.
constexpr std::uint32_t NO_RETURN = 0xFFFFFFFFu;
// Counted in values of the evaluation stack, not in bytes. The frames have their own limit,
// STACK_SIZE, which call() checks.
constexpr std::size_t STACK_LIMIT = 1'000'000;
constexpr std::uint32_t FRAME_LINK_BYTES = 12;  // between a frame's base and its last parameter
constexpr std::uint32_t SCRATCH_SLOT = 260;     // length word, 255 characters, rounded up

// Command codes the machine gives an effect.
constexpr int CMD_WRITE = 274;
constexpr int CMD_WRITELINE = 275;
constexpr int CMD_STR = 780;
constexpr int CMD_FORMAT_STRING = 787;
constexpr int CMD_FORMAT_NUMBER = 788;
constexpr int CMD_FORMAT_BASE = 799;
constexpr int CMD_FORMAT_FILL = 800;
constexpr int CMD_CHRSET = 854;

// Registers and stack values are signed, but sums and products are made on the unsigned form,
// where overflow is defined and wraps: 2147483647 + 1 gives -2147483648. Code that adds an
// instruction must go through this pair for the same reason.
std::int32_t wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
std::uint32_t bits(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// Gives decimal text despite its name, so positions and byte counts in fault messages read as
// plain decimal numbers.
std::string hex(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", v);
  return text;
}

// The row a code is emitted for, as the listing tool names it: an ordinary
// visible row without a note first.
const BuiltinRow* command_row(int code) {
  const BuiltinRow* first = nullptr;
  for (int row = 0; row < BUILTIN_COMMAND_COUNT; ++row) {
    const BuiltinRow& r = BUILTIN_COMMANDS[row];
    if (r.code != code) continue;
    if (!r.hidden && r.note == nullptr && r.base_class() <= CC_ORDINARY_OR_NEXT) return &r;
    // Remembered as a fallback: a code that has only hidden, annotated or special rows still gets
    // a name. A code without a row yields null, which trace_command allows for.
    if (first == nullptr) first = &r;
  }
  return first;
}

// Unsigned bytes over the shorter length, then the shorter is smaller.
int compare_strings(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c < 0 ? -1 : 1;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// A width pads to its size with the fill character: a positive width puts
// the text on the right, a negative one on the left; a text longer than the
// width is kept whole.
std::string padded(const std::string& text, std::int32_t width, char fill) {
  const bool left = width < 0;
  // The unsigned negation gives the right size even for -2147483648, whose negative does not fit a
  // signed value. With a space as fill, "42" becomes "   42" for width 5 and "42   " for width -5.
  const std::size_t size = left ? static_cast<std::size_t>(0u - bits(width)) : static_cast<std::size_t>(width);
  if (text.size() >= size) return text;
  const std::string pad(size - text.size(), fill);
  return left ? text + pad : pad + text;
}

}  // namespace

// A base of 0 means decimal here, so callers can pass on the base they were given without testing
// it.
std::string run_number_text(std::int32_t n, std::int32_t base) { return number_text(n, base == 0 ? 10 : base); }

// The parameter is moved from first, so executed_ takes its size from the member image_. That
// holds only while image_ is declared before executed_ in the class.
Machine::Machine(std::vector<std::uint8_t> image, MachineOptions options, std::string& out)
    : image_(std::move(image)),
      executed_(image_.size(), 0),
      stack_memory_(STACK_SIZE, 0),
      heap_(HEAP_SIZE, 0),
      options_(options),
      out_(out) {}

// Reports op_pc_, the start of the current instruction, rather than the operand byte that was
// being read when the fault arose.
void Machine::fault(const std::string& what) const { throw RunFault("fault at " + hex(op_pc_) + ": " + what); }

// Turns a machine address into a host pointer. The image starts at address 0, and the frame stack
// and the heap have their own bases; the whole span must lie within one of the three. Each test
// compares count with the room that remains instead of adding it to the address, because that sum
// could wrap around and pass.
std::uint8_t* Machine::at(std::uint32_t address, std::uint32_t count, bool write) {
  if (address < image_.size() && count <= image_.size() - address) {
    // Only bytes that have been fetched as code are protected. Global variables lie in the same
    // image and must stay writable, and nothing but execution tells the two apart.
    if (write)
      for (std::uint32_t i = 0; i < count; ++i)
        if (executed_[address + i] != 0) fault("write into code at " + hex(address + i));
    return image_.data() + address;
  }
  if (address >= STACK_BASE && address - STACK_BASE < STACK_SIZE && count <= STACK_SIZE - (address - STACK_BASE))
    return stack_memory_.data() + (address - STACK_BASE);
  if (address >= HEAP_BASE && address - HEAP_BASE < HEAP_SIZE && count <= HEAP_SIZE - (address - HEAP_BASE))
    return heap_.data() + (address - HEAP_BASE);
  fault("access outside the image at " + hex(address) + " (" + hex(count) + " bytes)");
}

// Every opcode and operand byte is fetched through here, which keeps executed_ complete for the
// write check in at(). An instruction that reads image_ directly would leave its bytes open to
// being overwritten.
std::uint8_t Machine::code_byte(std::uint32_t pc) {
  if (pc >= image_.size()) fault("code runs past the end of the image");
  executed_[pc] = 1;
  return image_[pc];
}

// Little-endian and sign-extended: the bytes FE FF give -2. Callers that need an address or a size
// cast the result back to 16 unsigned bits.
std::int32_t Machine::code_word(std::uint32_t pc) {
  const std::uint32_t lo = code_byte(pc);
  const std::uint32_t hi = code_byte(pc + 1);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::int32_t Machine::code_dword(std::uint32_t pc) {
  std::uint32_t v = 0;
  for (std::uint32_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(code_byte(pc + i)) << (8 * i);
  return wrap(v);
}

void Machine::push(std::int32_t v) {
  if (stack_.size() >= STACK_LIMIT) fault("stack overflow");
  stack_.push_back(v);
}

std::int32_t Machine::pop() {
  // The depth stored in the current frame is the floor, so a procedure cannot take values its
  // caller still holds on the stack.
  const std::size_t floor = frames_.empty() ? 0 : frames_.back().depth;
  if (stack_.size() <= floor) fault("stack underflow");
  const std::int32_t v = stack_.back();
  stack_.pop_back();
  return v;
}

// Command arguments wait in a list of their own, apart from the evaluation stack. They come out
// last first, so a command reads its parameters from right to left.
std::int32_t Machine::pop_argument() {
  if (arguments_.empty()) fault("a command takes more arguments than were passed");
  const std::int32_t v = arguments_.back();
  arguments_.pop_back();
  return v;
}

std::int32_t Machine::load32(std::uint32_t address) {
  const std::uint8_t* p = at(address, 4, false);
  return wrap(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
              (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

void Machine::store32(std::uint32_t address, std::int32_t v) {
  std::uint8_t* p = at(address, 4, true);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(bits(v) >> (8 * i));
}

// Returns a copy, so callers may overwrite the source afterwards, as they do when source and
// destination overlap. The layout is a little-endian length word followed by that many bytes.
std::string Machine::read_string(std::uint32_t address) {
  const std::uint8_t* head = at(address, 2, false);
  const std::uint32_t length = static_cast<std::uint32_t>(head[0] | (head[1] << 8));
  const std::uint8_t* text = at(address + 2, length, false);
  return std::string(reinterpret_cast<const char*>(text), length);
}

// One check covers the length word and the text, so a fault leaves nothing half written. It tests
// the memory region, not the size of the variable: callers must cut the text to the destination's
// capacity first.
void Machine::write_string(std::uint32_t address, const std::string& text) {
  const auto length = static_cast<std::uint32_t>(text.size());
  std::uint8_t* p = at(address, 2 + length, true);
  p[0] = static_cast<std::uint8_t>(length);
  p[1] = static_cast<std::uint8_t>(length >> 8);
  if (length != 0) std::memcpy(p + 2, text.data(), length);
}

// Command results and entry arguments live in a ring of slots: a result is
// copied away by the code before many more are made.
std::uint32_t Machine::scratch_string(const std::string& text) {
  // Every slot has at least SCRATCH_SLOT bytes: "abc" moves the ring on by 260. A text of 300
  // characters needs 302 bytes and moves it on by 304, which keeps slots on 4-byte boundaries.
  const std::uint32_t room = static_cast<std::uint32_t>(std::max<std::size_t>(text.size() + 2, SCRATCH_SLOT));
  // A slot is never split across the end of the heap; the ring starts over instead, and the oldest
  // results are overwritten.
  if (heap_next_ + room > HEAP_SIZE) heap_next_ = 0;
  if (room > HEAP_SIZE) fault("string too long");
  const std::uint32_t address = HEAP_BASE + heap_next_;
  heap_next_ += (room + 3u) & ~3u;
  write_string(address, text);
  return address;
}

void Machine::output(const std::string& text) { out_ += text; }

// A frame: the locals (ENTER's size) below the base, 12 bytes of link, then
// the parameters the caller pushed, the last one nearest the base. PARAMS
// and ENTER at the entry are read here, so running them later does nothing.
void Machine::call(std::uint32_t target, std::uint32_t return_pc) {
  std::uint32_t pc = target;
  std::uint32_t param_bytes = 0;
  std::uint32_t frame_bytes = 0;
  if (pc < image_.size() && image_[pc] == OP_PARAMS) {
    param_bytes = static_cast<std::uint16_t>(code_word(pc + 1));
    pc += 3;
  }
  if (pc < image_.size() && image_[pc] == OP_ENTER) frame_bytes = static_cast<std::uint16_t>(code_word(pc + 1));
  if (param_bytes % 4 != 0) fault("PARAMS " + hex(param_bytes) + " is not a number of 4-byte slots");
  // With stack_top_ at 1000, ENTER 10 and PARAMS 8, the base is 1012 and the end 1032: 12 bytes of
  // link, then two parameter slots.
  const std::uint32_t base = (stack_top_ + frame_bytes + 3u) & ~3u;
  const std::uint32_t end = base + FRAME_LINK_BYTES + param_bytes;
  if (end - STACK_BASE > STACK_SIZE) fault("frame stack overflow (recursion too deep)");
  // Returned frames leave their bytes behind, and the next call reuses the same memory. Clearing
  // it makes locals start at zero whatever ran before.
  std::fill(stack_memory_.begin() + (stack_top_ - STACK_BASE), stack_memory_.begin() + (end - STACK_BASE), 0);
  const std::size_t floor = frames_.empty() ? 0 : frames_.back().depth;
  const std::uint32_t count = param_bytes / 4;
  // The parameters must be the caller's own values, so its floor counts here just as it does in
  // pop().
  if (stack_.size() < floor + count) fault("stack underflow: fewer parameters pushed than PARAMS takes");
  for (std::uint32_t i = 0; i < count; ++i) {
    store32(base + FRAME_LINK_BYTES + 4 * i, stack_.back());
    stack_.pop_back();
  }
  // The depth is taken after the parameters have been moved into the frame. The callee therefore
  // starts with an empty stack of its own, and the caller has nothing to remove after the return.
  frames_.push_back(Frame{return_pc, base, stack_top_, stack_.size()});
  stack_top_ = end;
  // Execution starts at PARAMS or ENTER and not behind them, so the loop passes over both and
  // marks their bytes as executed.
  pc_ = target;
}

// Drops the current frame and returns false when it was the entry frame. A procedure's result
// travels in acc_, so the evaluation stack must be exactly as deep as it was on entry; values left
// over would shift everything the caller pops later.
bool Machine::ret() {
  const Frame frame = frames_.back();
  if (stack_.size() != frame.depth)
    fault("stack imbalance at RET: " +
          std::to_string(static_cast<long long>(stack_.size()) - static_cast<long long>(frame.depth)) + " values left");
  frames_.pop_back();
  stack_top_ = frame.stack_top_before;
  if (frame.return_pc == NO_RETURN) return false;
  pc_ = frame.return_pc;
  return true;
}

// A command the machine does not carry out: its arguments are taken as its
// parameter list says (as if every argument were given) and shown.
void Machine::trace_command(int code) {
  const BuiltinRow* row = command_row(code);
  std::string line = "@ " + std::to_string(code) + (row != nullptr ? " " + std::string(row->name) : "") + "(";
  std::vector<std::string> shown;
  if (row != nullptr && row->params.present()) {
    // Arguments are popped last first, so the parameters are visited from the last to the first.
    // The line is then put together by walking the shown list backwards.
    for (int i = row->params.count() - 1; i >= 0; --i) {
      // The flag has no bearing on where an argument is held, so it is removed before the mode is
      // compared.
      const std::int32_t mode = row->params.mode(i) & ~PM_MAY_BE_EMPTY;
      std::string text;
      // Appends rather than replaces: a parameter that takes several values shows them all, in the
      // order they are popped, with spaces between.
      auto value = [&](std::int32_t v) { text = (text.empty() ? "" : text + " ") + std::to_string(v); };
      if ((mode & PM_TEMP) != 0 || mode == PM_PUSHSTR) {
        text = "\"" + read_string(bits(pop_argument())) + "\"";
      } else {
        switch (mode) {
          // This parameter is passed in the accumulator, so nothing is popped for it.
          case PM_NONE: value(acc_); break;
          case PM_PUSHCHR:
          case PM_PUSHINT:
          case PM_PUSHVAL:
          case PM_BUF255:
          case PM_STRPTR: value(pop_argument()); break;
          case 10: value(pop_argument()), value(pop_argument()), value(pop_argument()); break;
          case PM_STRREF:
          case PM_STRPTRREF: value(pop_argument()), value(pop_argument()); break;
          case PM_VAR_STRING: value(pop()), value(pop()); break;
          default: value(pop()); break;  // 7, 8, 14, 15: pushed on the stack
        }
      }
      shown.push_back(text);
    }
  }
  // Index 0 holds the last parameter, which is why it alone gets no comma after it.
  for (std::size_t i = shown.size(); i-- > 0;) line += shown[i] + (i != 0 ? ", " : "");
  line += ")\n";
  // The trace shares the output with the program's own text, which may have stopped in the middle
  // of a line.
  if (!out_.empty() && out_.back() != '\n') out_ += '\n';
  out_ += line;
  acc_ = 0;
  if (row != nullptr && row->result_type == PT_STRING) {
    // For codes below 1024 the caller has pushed the address of a result buffer, which lies under
    // the arguments and is popped after them. Other codes get a scratch slot. Either way acc_ ends
    // up pointing at a valid empty string, which the following code can read.
    if (code < 1024) {
      const std::uint32_t buffer = bits(pop());
      write_string(buffer, "");
      acc_ = wrap(buffer);
    } else {
      acc_ = wrap(scratch_string(""));
    }
  }
}

void Machine::command(int code, std::uint32_t at_pc) {
  (void)at_pc;
  // Commands here find an operand in acc_, in the argument list or on the evaluation stack, and
  // leave their result in acc_. The order of the pops within a case is the reverse of the order of
  // passing and must not be changed.
  switch (code) {
    case CMD_WRITE: output(read_string(bits(acc_))); return;
    case CMD_WRITELINE: output("\n"); return;
    case CMD_STR: {
      // The base was passed last, so it comes out before the number. The result buffer is on the
      // evaluation stack, not among the arguments.
      const std::int32_t base = pop_argument();
      const std::int32_t n = pop_argument();
      const std::uint32_t buffer = bits(pop());
      write_string(buffer, run_number_text(n, base));
      acc_ = wrap(buffer);
      return;
    }
    case CMD_FORMAT_NUMBER: {
      const std::int32_t n = pop_argument();
      // The width arrives in acc_, which is read before the result's address replaces it. With
      // fill '0' and width 5, the number 42 gives "00042".
      acc_ = wrap(scratch_string(padded(run_number_text(n, format_base_), acc_, static_cast<char>(format_fill_))));
      // Base and fill set by the two commands below hold for one formatted value only, so both go
      // back to their defaults.
      format_base_ = 10;
      format_fill_ = ' ';
      return;
    }
    case CMD_FORMAT_STRING: {
      const std::string text = read_string(bits(pop_argument()));
      acc_ = wrap(scratch_string(padded(text, acc_, static_cast<char>(format_fill_))));
      // The base plays no part in formatting a string but is reset as well, so that it does not
      // carry over to a later number.
      format_base_ = 10;
      format_fill_ = ' ';
      return;
    }
    case CMD_FORMAT_BASE: format_base_ = acc_; return;
    case CMD_FORMAT_FILL: format_fill_ = acc_ & 0xFF; return;
    case CMD_CHRSET: {
      const std::string text = read_string(bits(pop_argument()));
      const std::uint32_t buffer = bits(pop());
      // The members as the set constant has them: ranges a-z, a leading ~
      // for the complement.
      std::string set(32, '\0');
      std::size_t i = 0;
      const bool complement = !text.empty() && text[0] == '~';
      if (complement) {
        set.assign(32, '\xFF');
        i = 1;
      }
      while (i < text.size()) {
        unsigned first = static_cast<unsigned char>(text[i]);
        unsigned last = first;
        // A dash makes a range only with a character on both sides; in "a-" it is a member itself.
        // A range that runs downwards, such as z-a, adds nothing because the loop below does not
        // start.
        if (i + 2 < text.size() && text[i + 1] == '-') {
          last = static_cast<unsigned char>(text[i + 2]);
          i += 3;
        } else {
          i += 1;
        }
        // The counter is wider than a character, so a range that ends at 255 still ends; a byte
        // counter would wrap to 0 and go on.
        for (unsigned c = first; c <= last; ++c) {
          const auto bit = static_cast<char>(1u << (c % 8));
          set[c / 8] = complement ? static_cast<char>(set[c / 8] & ~bit) : static_cast<char>(set[c / 8] | bit);
        }
      }
      write_string(buffer, set);
      acc_ = wrap(buffer);
      return;
    }
    default: trace_command(code); return;
  }
}

// Runs from the entry until its RET, a HALT or a fault. The arguments are pushed in order before
// call(), which moves them into the entry frame as it would for any caller; too few for the
// entry's PARAMS is a fault.
void Machine::run(std::int32_t entry, const std::vector<EntryArgument>& arguments) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= image_.size()) {
    op_pc_ = bits(entry);
    fault("the entry point lies outside the image");
  }
  for (const EntryArgument& a : arguments) push(a.is_string ? wrap(scratch_string(a.text)) : a.value);
  // Set before call() so that a fault in building the first frame names the entry position.
  op_pc_ = bits(entry);
  call(bits(entry), NO_RETURN);
  for (;;) {
    // Each pass counts as one step, whether an operator or a command, so a program that loops
    // forever still ends with a fault.
    if (++steps_ > options_.step_limit) fault("step limit of " + std::to_string(options_.step_limit) + " reached");
    op_pc_ = pc_;
    const std::uint8_t op = code_byte(pc_);
    const std::uint32_t p = pc_ + 1;  // the first operand byte
    const OpcodeInfo& info = opcode_info(op);
    if (info.format == OPF_COMMAND) {
      pc_ = p;
      command(op, op_pc_);
      continue;
    }
    if (info.format == OPF_CMDX) {
      // The command code is formed from the opcode and the byte after it, so the instruction is
      // two bytes long.
      const int code = extended_command_code(op, code_byte(p));
      pc_ = p + 1;
      command(code, op_pc_);
      continue;
    }
    // The left operand was pushed and the right one is in acc_: with 7 on the stack and 3 in acc_,
    // OP_SUB gives 4. The result replaces acc_.
    auto binary = [&](auto f) {
      const std::int32_t left = pop();
      acc_ = f(left, acc_);
      pc_ = p;
    };
    auto strings = [&](auto f) {
      const std::string left = read_string(bits(pop()));
      acc_ = f(compare_strings(left, read_string(bits(acc_)))) ? 1 : 0;
      pc_ = p;
    };
    // Displacements count from the first operand byte, not from the next instruction. For a short
    // jump at 100 that byte is 101, so a displacement of 1 leads to 102, the instruction that
    // follows, and -1 back to the jump itself.
    auto jump = [&](std::int32_t displacement, std::uint32_t length, bool taken) {
      pc_ = taken ? bits(wrap(p) + displacement) : p + length;
    };
    // Looked up anew for each instruction, because a call or return changes the current frame.
    // There always is one: the return from the entry frame leaves the loop.
    const std::uint32_t base = frames_.back().base;
    switch (op) {
      case OP_PUSH0: push(0), pc_ = p; break;
      case OP_PUSH1: push(1), pc_ = p; break;
      case OP_INITSTR: write_string(bits(wrap(base) + code_word(p)), ""), pc_ = p + 2; break;
      case OP_PARAMS:
      // The operand has already been used by call(); it is fetched again only to mark its bytes
      // and step over them.
      case OP_ENTER: code_word(p), pc_ = p + 2; break;
      case OP_RET:
        if (!ret()) return;
        break;
      case OP_HALT: return;
      case OP_CALL: {
        const auto target = static_cast<std::uint16_t>(code_word(p));
        // The return position is the byte after the two-byte target. call() sets pc_ itself, so
        // nothing is added to it here.
        call(target, p + 2);
        break;
      }
      case OP_CALLEXT:
      case OP_PREPEXT: fault("external procedures are not run");
      case OP_POP: acc_ = pop(), pc_ = p; break;
      case OP_PUSH: push(acc_), pc_ = p; break;
      case OP_PUSHCHR:
      case OP_PUSHINT:
      case OP_PUSHVAL:
      // These go to the argument list that commands read through pop_argument, while OP_PUSH above
      // feeds the evaluation stack.
      case OP_PUSHSTR: arguments_.push_back(acc_), pc_ = p; break;
      case OP_PUSHBUF:
      case OP_PUSHBUF255: {
        // The argument is copied into a fresh temporary whose address is passed.
        const std::uint32_t temp = bits(wrap(base) + code_word(p));
        const std::uint32_t capacity = code_byte(p + 2);
        std::string text = read_string(bits(acc_));
        if (text.size() > capacity) text.resize(capacity);
        write_string(temp, text);
        arguments_.push_back(wrap(temp));
        pc_ = p + 3;
        break;
      }
      case OP_LDLIT0: acc_ = 0, pc_ = p; break;
      case OP_LDLIT1: acc_ = 1, pc_ = p; break;
      case OP_LDLITBYTE: acc_ = static_cast<std::int8_t>(code_byte(p)), pc_ = p + 1; break;
      case OP_LDLITINT: acc_ = code_word(p), pc_ = p + 2; break;
      case OP_LDLITLONG: acc_ = code_dword(p), pc_ = p + 4; break;
      // Negative offsets reach the locals and offsets from 12 up the parameters, 12 being the one
      // pushed last.
      case OP_LDLOCW: acc_ = load32(bits(wrap(base) + code_word(p))), pc_ = p + 2; break;
      case OP_LDLOCB: acc_ = load32(bits(wrap(base) + static_cast<std::int8_t>(code_byte(p)))), pc_ = p + 1; break;
      case OP_ADRLOC: acc_ = wrap(base) + code_word(p), pc_ = p + 2; break;
      case OP_LDGLBW: acc_ = load32(static_cast<std::uint16_t>(code_word(p))), pc_ = p + 2; break;
      // The byte form for globals is unsigned and covers addresses 0 to 255, while the byte form
      // for locals above is signed.
      case OP_LDGLBB: acc_ = load32(code_byte(p)), pc_ = p + 1; break;
      case OP_ADRGLB: acc_ = static_cast<std::uint16_t>(code_word(p)), pc_ = p + 2; break;
      case OP_LDCHR: acc_ = *at(bits(acc_), 1, false), pc_ = p; break;
      case OP_LDLEN: {
        const std::uint8_t* head = at(bits(acc_), 2, false);
        acc_ = head[0] | (head[1] << 8);
        pc_ = p;
        break;
      }
      case OP_LDIND: acc_ = load32(bits(acc_)), pc_ = p; break;
      case OP_STLOCW: store32(bits(wrap(base) + code_word(p)), acc_), pc_ = p + 2; break;
      case OP_STLOCB: store32(bits(wrap(base) + static_cast<std::int8_t>(code_byte(p))), acc_), pc_ = p + 1; break;
      case OP_STGLBW: store32(static_cast<std::uint16_t>(code_word(p)), acc_), pc_ = p + 2; break;
      case OP_STGLBB: store32(code_byte(p), acc_), pc_ = p + 1; break;
      case OP_STIND: store32(bits(pop()), acc_), pc_ = p; break;
      case OP_LDSTR: {
        const auto length = static_cast<std::uint16_t>(code_word(p));
        // The text lies in the code itself and acc_ gets the address of its length word. Fetching
        // every character marks it as executed, so a later write into the literal faults.
        for (std::uint32_t i = 0; i < length; ++i) code_byte(p + 2 + i);
        acc_ = wrap(p);
        pc_ = p + 2 + length;
        break;
      }
      case OP_STSTR:
      case OP_CATSTR:
      case OP_STCHR:
      case OP_CATCHR: {
        const std::uint32_t limit = code_byte(p);
        // Only the destination address is on the stack; the string's address or the character is
        // in acc_, and the operand byte gives the greatest length.
        const std::uint32_t destination = bits(pop());
        const bool append = op == OP_CATSTR || op == OP_CATCHR;
        const std::string value =
            op == OP_STCHR || op == OP_CATCHR ? std::string(1, static_cast<char>(acc_)) : read_string(bits(acc_));
        // Both texts are copied before anything is written, so appending a string to itself works.
        // What exceeds the limit is cut from the end.
        std::string text = append ? read_string(destination) + value : value;
        if (text.size() > limit) text.resize(limit);
        write_string(destination, text);
        acc_ = wrap(destination);
        pc_ = p + 1;
        break;
      }
      case OP_STSTRP:
      case OP_STCHRP: {
        // Here the limit is known only at run time and comes in acc_, with the source above the
        // destination on the stack. A negative limit cuts nothing.
        const std::int32_t limit = acc_;
        const std::int32_t source = pop();
        const std::uint32_t destination = bits(pop());
        std::string text = op == OP_STCHRP ? std::string(1, static_cast<char>(source)) : read_string(bits(source));
        if (limit >= 0 && text.size() > static_cast<std::size_t>(limit)) text.resize(static_cast<std::size_t>(limit));
        write_string(destination, text);
        acc_ = wrap(destination);
        pc_ = p;
        break;
      }
      case OP_SUBSTR: {
        // Characters start..start+length-1 of the string, those that exist;
        // nothing for a start or length below 1.
        const std::uint32_t capacity = code_byte(p);
        const std::uint32_t temp = bits(acc_);
        // The stack holds the string, the start and the length, with the length on top, and acc_
        // is the address for the result. From "hello", start 2 and length 3 give "ell"; start 4
        // and length 9 give "lo".
        const std::int32_t length = pop();
        const std::int32_t start = pop();
        const std::string text = read_string(bits(pop()));
        std::string part;
        if (start >= 1 && length >= 1 && static_cast<std::size_t>(start) <= text.size())
          part = text.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(length));
        if (part.size() > capacity) part.resize(capacity);
        write_string(temp, part);
        acc_ = wrap(temp);
        pc_ = p + 1;
        break;
      }
      case OP_STSUB:
      case OP_STSUBP: {
        std::uint32_t limit = 0;
        std::string value;
        std::uint32_t destination = 0;
        // The two forms differ in where the limit and the value are: operand byte and acc_ for the
        // first, acc_ and the stack for the second. Length and start are on the stack under the
        // destination in both.
        if (op == OP_STSUB) {
          limit = code_byte(p);
          value = read_string(bits(acc_));
          destination = bits(pop());
        } else {
          limit = bits(acc_);
          value = read_string(bits(pop()));
          destination = bits(pop());
        }
        const std::int32_t length = pop();
        const std::int32_t start = pop();
        // The characters replaced: a length n counts n, the range form's
        // negative value -n counts n too. A start before the first character
        // counts as 1, one past the end appends.
        const std::size_t count =
            length >= 0 ? static_cast<std::size_t>(length) : static_cast<std::size_t>(0u - bits(length));
        std::string text = read_string(destination);
        const std::size_t from = start < 1 ? 0 : std::min(static_cast<std::size_t>(start) - 1, text.size());
        // For "abcdef" with start 2, length 3 and value "XY", from is 1 and count 3, which gives
        // "a" + "XY" + "ef". The new value may be longer or shorter than the part it replaces.
        text = text.substr(0, from) + value + (from + count < text.size() ? text.substr(from + count) : "");
        if (text.size() > limit) text.resize(limit);
        write_string(destination, text);
        acc_ = wrap(destination);
        pc_ = op == OP_STSUB ? p + 1 : p;
        break;
      }
      case OP_CFGGETINT:
      case OP_CFGGETSTR:
      case OP_CFGSETINT:
      case OP_CFGSETSTR:
      case OP_CFGTOGGLE: fault("configuration variables are not run");
      case OP_DUP: {
        // Popping and pushing twice, rather than copying the top, keeps the underflow check: with
        // an empty stack this faults instead of copying a value of the caller.
        const std::int32_t top = pop();
        push(top);
        push(top);
        pc_ = p;
        break;
      }
      case OP_REPEAT: {
        // The count on the stack runs down; the command runs again until it
        // reaches 0, then the count is dropped.
        const std::int32_t count = wrap(bits(pop()) - 1u);
        const std::int32_t displacement = static_cast<std::int8_t>(code_byte(p));
        if (count > 0) {
          push(count);
          pc_ = bits(wrap(p) + displacement);
        } else {
          pc_ = p + 1;
        }
        break;
      }
      case OP_SWAP: {
        const std::int32_t top = pop();
        push(acc_);
        acc_ = top;
        pc_ = p;
        break;
      }
      case OP_JMP: jump(code_word(p), 2, true); break;
      case OP_JNZ: jump(code_word(p), 2, acc_ != 0); break;
      case OP_JZ: jump(code_word(p), 2, acc_ == 0); break;
      case OP_JMPS: jump(static_cast<std::int8_t>(code_byte(p)), 1, true); break;
      case OP_JNZS: jump(static_cast<std::int8_t>(code_byte(p)), 1, acc_ != 0); break;
      case OP_JZS: jump(static_cast<std::int8_t>(code_byte(p)), 1, acc_ == 0); break;
      case OP_MIN: binary([](std::int32_t a, std::int32_t b) { return std::min(a, b); }); break;
      case OP_MAX: binary([](std::int32_t a, std::int32_t b) { return std::max(a, b); }); break;
      case OP_INC: acc_ = wrap(bits(acc_) + 1u), pc_ = p; break;
      case OP_DEC: acc_ = wrap(bits(acc_) - 1u), pc_ = p; break;
      case OP_BOOL: acc_ = acc_ != 0 ? 1 : 0, pc_ = p; break;
      // The lowest value, -2147483648, has no positive counterpart and stays as it is.
      case OP_ABS: acc_ = acc_ < 0 ? wrap(0u - bits(acc_)) : acc_, pc_ = p; break;
      case OP_BNOT: acc_ = ~acc_, pc_ = p; break;
      case OP_NOT: acc_ = acc_ == 0 ? 1 : 0, pc_ = p; break;
      case OP_NEG: acc_ = wrap(0u - bits(acc_)), pc_ = p; break;
      case OP_MUL: binary([](std::int32_t a, std::int32_t b) { return wrap(bits(a) * bits(b)); }); break;
      case OP_DIV:
      case OP_MOD: {
        const std::int32_t left = pop();
        if (acc_ == 0) fault("division by zero");
        // Dividing -2147483648 by -1 overflows, which C++ leaves undefined and many processors
        // trap, so -1 is handled by wrapping negation. Other quotients are cut towards zero: -7 /
        // 2 is -3 and the remainder -1.
        if (acc_ == -1)
          acc_ = op == OP_MOD ? 0 : wrap(0u - bits(left));
        else
          acc_ = op == OP_MOD ? left % acc_ : left / acc_;
        pc_ = p;
        break;
      }
      case OP_ADD: binary([](std::int32_t a, std::int32_t b) { return wrap(bits(a) + bits(b)); }); break;
      case OP_SUB: binary([](std::int32_t a, std::int32_t b) { return wrap(bits(a) - bits(b)); }); break;
      case OP_BAND: binary([](std::int32_t a, std::int32_t b) { return a & b; }); break;
      case OP_BXOR: binary([](std::int32_t a, std::int32_t b) { return a ^ b; }); break;
      case OP_BOR: binary([](std::int32_t a, std::int32_t b) { return a | b; }); break;
      case OP_SHL:
      case OP_SHR: {
        const std::int32_t left = pop();
        // As the compiler folds: the count limited to 32, then its low five bits.
        const int count = static_cast<int>(bits(std::min(acc_, 32)) & 31u);
        acc_ = op == OP_SHL ? wrap(bits(left) << count) : left >> count;
        pc_ = p;
        break;
      }
      case OP_INDEX: {
        // Elements of 4 bytes counted from 0.
        code_word(p);
        const std::int32_t index = acc_;
        acc_ = wrap(bits(pop()) + 4u * bits(index));
        pc_ = p + 2;
        break;
      }
      case OP_LT: binary([](std::int32_t a, std::int32_t b) { return a < b ? 1 : 0; }); break;
      case OP_GT: binary([](std::int32_t a, std::int32_t b) { return a > b ? 1 : 0; }); break;
      case OP_GE: binary([](std::int32_t a, std::int32_t b) { return a >= b ? 1 : 0; }); break;
      case OP_LE: binary([](std::int32_t a, std::int32_t b) { return a <= b ? 1 : 0; }); break;
      case OP_EQ: binary([](std::int32_t a, std::int32_t b) { return a == b ? 1 : 0; }); break;
      case OP_NE: binary([](std::int32_t a, std::int32_t b) { return a != b ? 1 : 0; }); break;
      case OP_SLT: strings([](int c) { return c < 0; }); break;
      case OP_SGT: strings([](int c) { return c > 0; }); break;
      case OP_SLE: strings([](int c) { return c <= 0; }); break;
      case OP_SGE: strings([](int c) { return c >= 0; }); break;
      case OP_SEQ: strings([](int c) { return c == 0; }); break;
      case OP_SNE: strings([](int c) { return c != 0; }); break;
      case OP_MENU:
      case OP_MENUSTR: {
        const auto target = static_cast<std::uint16_t>(code_word(p));
        // The menu is not shown or followed; the output gets a line with its position, and acc_
        // becomes 0 as the result the program goes on with.
        if (!out_.empty() && out_.back() != '\n') out_ += '\n';
        out_ += "@ menu " + std::to_string(target) +
                (op == OP_MENUSTR ? " \"" + read_string(bits(acc_)) + "\"" : std::string()) + "\n";
        acc_ = 0;
        pc_ = p + 2;
        break;
      }
      default: fault("unknown opcode " + std::to_string(op));
    }
  }
}
