// Statements and control flow inside code bodies.
//
// Every statement is compiled as it is read: conditions become forward
// jumps whose handles are placed with fixup_resolve when their target is
// reached, loops jump back to positions recorded with label_here. The loop
// context (where `continue` and `break` go) is saved by every loop on entry
// and restored on exit, so loops nest.
#pragma once

#include <cstdint>
#include <string_view>

struct StatementState {
  // Statements being compiled, one inside the other (NESTING_LIMIT).
  int depth = 0;
  // Where `continue` goes: a position or a provisional number; 0 outside loops.
  std::int32_t continue_target = 0;
  // The provisional number `break` jumps to, placed at the loop's exit; 0
  // outside loops.
  std::int32_t break_chain = 0;
  // Set by break, goto, halt and return: a `loop` body that never sets it
  // may never end.
  bool exit_seen = false;
};
extern StatementState statements;
void reset_statements();

// The loop context a loop statement replaced, to hand back to loop_end.
struct LoopContext {
  std::int32_t continue_target;
  std::int32_t break_chain;
};

// Opens a loop: `continue` goes to the current position, `break` to a new
// chain. Returns the enclosing context.
LoopContext loop_begin();
// Places the break chain here and restores the enclosing context.
void loop_end(const LoopContext& saved);

// Compiles statements until a token that ends the block in the current
// compile context; the caller checks the closing keyword.
void compile_statements();
// Whether the current token ends a statement list in the current context.
bool ends_statement_list();
// A numeric condition that must contain a comparison.
void compile_condition();
// A label `name:` written at (column, line, file); the current token is
// still the name.
void define_label(int column, int line, int file, std::string_view name);
