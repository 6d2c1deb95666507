// vxmrun: a headless machine for compiled macro files. It runs the code
// image as the editor's interpreter would, by the machine model the compiler
// relies on (one accumulator, a stack of pending operands, frames of locals
// below a base and parameters above it), with the editor's commands left out:
// what Write and WriteLine write is printed, every other command is reported
// as one trace line and has no effect.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A run that cannot go on: the message says what and where.
struct RunFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A value handed to the entry point: an integer, or a string placed in the
// machine's own storage and passed by its address.
struct EntryArgument {
  bool is_string = false;
  std::int32_t value = 0;
  std::string text;
};

struct MachineOptions {
  std::uint64_t step_limit = 10'000'000;
};

// Address space: the code image from 0, frames from STACK_BASE, strings the
// machine makes itself (command results, entry arguments) from HEAP_BASE.
constexpr std::uint32_t STACK_BASE = 0x100000;
constexpr std::uint32_t STACK_SIZE = 0x100000;
constexpr std::uint32_t HEAP_BASE = 0x300000;
constexpr std::uint32_t HEAP_SIZE = 0x10000;

class Machine {
 public:
  Machine(std::vector<std::uint8_t> image, MachineOptions options, std::string& out);
  // Runs from a code position until the entry's RET or a HALT. Throws
  // RunFault.
  void run(std::int32_t entry, const std::vector<EntryArgument>& arguments);
  std::uint64_t steps() const { return steps_; }

 private:
  struct Frame {
    std::uint32_t return_pc;
    std::uint32_t base;
    std::uint32_t stack_top_before;
    std::size_t depth;  // operand stack depth once the parameters are taken
  };

  std::uint8_t* at(std::uint32_t address, std::uint32_t count, bool write);
  std::uint8_t code_byte(std::uint32_t pc);
  std::int32_t code_word(std::uint32_t pc);  // signed
  std::int32_t code_dword(std::uint32_t pc);
  void push(std::int32_t v);
  std::int32_t pop();
  std::int32_t pop_argument();
  std::int32_t load32(std::uint32_t address);
  void store32(std::uint32_t address, std::int32_t v);
  std::string read_string(std::uint32_t address);
  // Writes text as a string at address (length word and characters).
  void write_string(std::uint32_t address, const std::string& text);
  std::uint32_t scratch_string(const std::string& text);
  void call(std::uint32_t target, std::uint32_t return_pc);
  bool ret();  // false when the entry frame ended
  void command(int code, std::uint32_t at_pc);
  void trace_command(int code);
  void output(const std::string& text);
  [[noreturn]] void fault(const std::string& what) const;

  std::vector<std::uint8_t> image_;
  std::vector<std::uint8_t> executed_;  // 1 for every image byte run as an instruction
  std::vector<std::uint8_t> stack_memory_;
  std::vector<std::uint8_t> heap_;
  std::uint32_t heap_next_ = 0;
  MachineOptions options_;
  std::string& out_;
  std::vector<std::int32_t> stack_;      // pending operands
  std::vector<std::int32_t> arguments_;  // values passed to a built-in command
  std::vector<Frame> frames_;
  std::uint32_t stack_top_ = STACK_BASE;
  std::int32_t acc_ = 0;
  std::uint32_t pc_ = 0;
  std::uint32_t op_pc_ = 0;  // position of the instruction being run
  std::uint64_t steps_ = 0;
  // Number formatting state of the variable argument lists.
  std::int32_t format_base_ = 10;
  std::int32_t format_fill_ = ' ';
};

// The text of n in base 2..36 as the run-time conversion gives it: lower-case
// digits, a minus sign only in base 10, other bases unsigned; a base of 0
// counts as 10, any other base outside 2..36 gives "".
std::string run_number_text(std::int32_t n, std::int32_t base);
