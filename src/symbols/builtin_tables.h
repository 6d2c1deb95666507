// The constant tables behind the built-in commands and the named constants,
// visible as constexpr data so that their rules can be checked at compile
// time. Most code wants the lookups of builtins.h instead.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "symbols/param_list.h"

// command_class: the class in bits 0..4, and the repeat-count flag.
enum CommandClass : std::uint8_t {
  CC_ORDINARY = 0,
  CC_ORDINARY_OR_NEXT = 1,  // a call with arguments uses the next row
  CC_QUERY = 2,
  CC_TOGGLE = 3,
  CC_SET = 4,
  CC_QUERY_INT = 5,
  CC_QUERY_STR = 6,
  CC_SET_INT = 7,
  CC_SET_STR = 8,
  CC_TOGGLE_INT = 9,
  CC_VARIABLE_ARGS = 10,
  CC_CLASS_MASK = 0x1F,
  CC_REPEAT = 0x40,  // takes an optional repeat count
};

// One built-in command (also known as BuiltinCommand).
struct BuiltinRow {
  bool hidden;                   // exists only in internal mode
  std::string_view name;         // as written in sources, matched without regard to case
  std::int32_t result_type;      // 0 none, 17 boolean, 18 integer, 36 character, 40 string
  std::uint8_t result_capacity;  // string results: size of the temporary that receives it
  std::int16_t code;             // emitted after the arguments; -1 emits nothing
  std::uint8_t command_class;    // CC_... class, with CC_REPEAT
  std::uint8_t optional_count;   // trailing parameters that may be omitted
  ParamList params;              // none for commands without a parameter list
  const char* note;              // null, or why the Win32 editor no longer supports it

  constexpr int base_class() const { return command_class & CC_CLASS_MASK; }
  constexpr bool repeat() const { return (command_class & CC_REPEAT) != 0; }
};
using BuiltinCommand = BuiltinRow;

struct NamedConstant {
  std::string_view name;  // lower case, without underscores
  std::int32_t value;
};

namespace builtin_data {

struct NoParams {};
inline constexpr NoParams NONE{};
constexpr ParamList param_view(NoParams) { return {}; }
using ::param_view;
inline constexpr const char* NO_NOTE = nullptr;

#define PARAMS(id, ...) inline constexpr auto id = param_words({__VA_ARGS__});
#include "symbols/builtin_commands.def"
#undef PARAMS

inline constexpr BuiltinRow COMMANDS[] = {
#define ROW(hidden, name, result, capacity, code, cls, optional, params, note) \
  {hidden != 0, name, result, capacity, code, cls, optional, param_view(params), note},
#include "symbols/builtin_commands.def"
#undef ROW
};

inline constexpr NamedConstant CONSTANTS[] = {
#define CONSTANT(name, value) {name, value},
#include "symbols/named_constants.def"
#undef CONSTANT
};

}  // namespace builtin_data

inline constexpr const auto& BUILTIN_COMMANDS = builtin_data::COMMANDS;
inline constexpr const auto& NAMED_CONSTANTS = builtin_data::CONSTANTS;

constexpr int BUILTIN_COMMAND_COUNT = static_cast<int>(std::size(BUILTIN_COMMANDS));

// The code of the command spelt exactly so, taken from the table while
// compiling: a name that is not there does not compile.
consteval std::int32_t builtin_code(std::string_view name) {
  for (const BuiltinRow& row : BUILTIN_COMMANDS)
    if (row.name == name) return row.code;
  throw "no built-in command of this name";
}
constexpr int NAMED_CONSTANT_COUNT = static_cast<int>(std::size(NAMED_CONSTANTS));
