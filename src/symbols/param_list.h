// Parameter lists, shared by built-in commands and user procedures.
//
// A list is stored as 32-bit words: the number of parameters, a 0, then one
// (type code, pass mode) pair per parameter in order. User procedures keep
// those words in their symbol; built-in commands keep them in constant
// arrays. ParamList is a view of such words, cheap to copy; a view without
// words means "no parameter list" (which calls treat differently from an
// empty one).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "symbols/type_codes.h"

// Pass modes: what the caller emits after compiling an argument.
enum PassMode : std::int32_t {
  PM_NONE = 1,  // the value stays in the accumulator
  PM_PUSHCHR = 2,
  PM_PUSHINT = 3,
  PM_PUSHVAL = 4,
  PM_PUSHSTR = 5,
  PM_BUF255 = 6,             // through a 255-byte temporary
  PM_PUSH = 7,               // also 8, 14 and 15
  PM_STRPTR = 11,            // the string's characters (address + 2)
  PM_STRREF = 12,            // address and maximum length
  PM_STRPTRREF = 13,         // as PM_STRREF, address + 2
  PM_VAR_STRING = 16,        // a string variable by reference, with its maximum length
  PM_TEMP = 0x4000,          // through a temporary whose capacity is the low byte
  PM_MAY_BE_EMPTY = 0x8000,  // an empty argument passes -1
};

struct Param {
  std::int32_t type;
  std::int32_t mode;
};

struct ParamList {
  const std::int32_t* words = nullptr;  // count, 0, then type/mode pairs
  // Whether there is a list at all. Kept apart from the pointer so that
  // constant evaluation never has to compare addresses.
  bool listed = false;

  constexpr bool present() const { return listed; }
  constexpr int count() const { return listed ? words[0] : 0; }
  constexpr std::int32_t type(int i) const { return words[2 + 2 * i]; }
  constexpr std::int32_t mode(int i) const { return words[3 + 2 * i]; }
  constexpr Param param(int i) const { return {type(i), mode(i)}; }
};

// The stored words of a list of N parameters.
template <std::size_t N>
using ParamWords = std::array<std::int32_t, 2 + 2 * N>;

template <std::size_t N>
consteval ParamWords<N> param_words(const Param (&params)[N]) {
  ParamWords<N> words{};
  words[0] = static_cast<std::int32_t>(N);
  for (std::size_t i = 0; i < N; ++i) {
    words[2 + 2 * i] = params[i].type;
    words[3 + 2 * i] = params[i].mode;
  }
  return words;
}

template <std::size_t M>
constexpr ParamList param_view(const std::array<std::int32_t, M>& words) {
  return ParamList{words.data(), true};
}

// The view of words held in a vector (a user procedure's list); an empty
// vector is no list.
inline ParamList param_view(const std::vector<std::int32_t>& words) {
  return words.empty() ? ParamList{} : ParamList{words.data(), true};
}
