// Expressions: one left-to-right pass straight into the code buffer.
//
// The value of an expression ends in the accumulator; pending left operands
// wait on the stack. Each operand is described by an ExprValue that tells its
// type and whether it is known at compile time; when both operands of an
// operator are constants, the code emitted for them is cut away again and the
// literal of the result takes its place. There is no expression tree.
#pragma once

#include <cstdint>
#include <string>

#include "source/token.h"
#include "symbols/type_codes.h"

// The descriptor of a compiled operand or expression.
struct ExprValue {
  std::int32_t start = 0;       // code position where the operand's code begins
  std::int32_t type = 0;        // type code; a variable's full symbol type
  std::int32_t needs_bool = 0;  // an and/or result with an integer operand, still to become 0/1
  std::int32_t is_const = 0;    // known at compile time
  std::int32_t length = 0;      // strings: constant length or capacity; integers 4; characters 1
  std::int32_t value = 0;       // constant integer or character code
  std::string text;             // a constant string's characters
  std::int32_t owns_text = 0;   // text was made for this descriptor and is released with it
};

// What an operator token is (the operator table is indexed by tokens 2..26).
enum OperatorFlags : std::uint8_t {
  OPR_BINARY = 1,
  OPR_UNARY = 2,
  OPR_BOOLEAN = 4,  // the result is 0 or 1
};

struct OperatorInfo {
  std::uint8_t precedence;  // smaller binds tighter
  std::uint8_t flags;
  std::uint8_t op;         // instruction for integers; 0 for none
  std::uint8_t string_op;  // instruction for strings (comparisons); 0 for none
};

constexpr int FIRST_OPERATOR_TOKEN = 2;
constexpr int LAST_OPERATOR_TOKEN = 26;
// The row of an operator token, or nullptr for any other token.
const OperatorInfo* operator_info(int token_code);
bool is_binary_operator(int token_code);
bool is_unary_operator(int token_code);

// Operands nested in an expression (parentheses, unary operators, calls
// and their arguments) and statements nested in blocks: each may go this
// many levels deep. Far beyond any real macro, far within the stack, also
// under the sanitizers, so that no source can exhaust it.
constexpr int NESTING_LIMIT = 256;

struct ExpressionState {
  // Operands being parsed, one inside the other.
  int depth = 0;
  // Set at the start of every expression and by every binary operator,
  // cleared by every assignment: a condition that is an assignment
  // expression is then told apart.
  std::int32_t comparison = 0;
};
extern ExpressionState expressions;
void reset_expressions();

// expression: operand { binary-operator operand }. Returns the type.
std::int32_t parse_expression(ExprValue& v);
// An expression of the integer family whose value is used as a number: a
// truth value in it is made 0 or 1. Returns the type.
std::int32_t parse_numeric(ExprValue& v);
// An expression of the integer family used only as a condition (tested for
// zero), left as it is. Returns the type.
std::int32_t parse_condition(ExprValue& v);
// parse_numeric into a fresh descriptor; its value (meaningful for constants).
std::int32_t parse_numeric_value();
// A constant integer expression; nothing of it stays in the code.
std::int32_t parse_constant();
// "(" expression ")"; returns the type, and the position of the expression's
// first token in pos.
std::int32_t parse_paren_expr(ExprValue& v, SourcePos* pos = nullptr);
// An expression of either family; a character becomes a string.
std::int32_t parse_string_or_numeric(ExprValue& v);

// unary-operator operand
void parse_unary(ExprValue& v);
// Entered with the left operand in v and the operator current.
void parse_binary(ExprValue& v);
// An and/or result of integer type becomes 0 or 1. Every integer value that
// leaves an expression (stored, passed, returned, compared by a statement,
// used by an operand word) goes through it; a condition does not.
void normalize_bool(ExprValue& v);
// Reports a type mismatch at pos when the families differ.
void check_same_family(std::int32_t type_a, std::int32_t type_b, const SourcePos& pos);

// Re-emits a constant operand at its start: a string literal (whose text is
// then released) or an integer literal.
void emit_reload_const(ExprValue& v);

// Comparisons of a selector (on the stack) with an item (in the
// accumulator), as `in` and `case` use them. less: selector < item, else
// selector == item. The item is converted to fit the selector first.
void emit_selector_compare(std::int32_t selector_type, ExprValue& item, bool less);
// For the upper end of a range: with the item in the accumulator, emits what
// makes it item < selector, the selector being reloaded from slot.
void emit_range_high_compare(std::int32_t selector_type, ExprValue& item, std::int32_t slot);
