// Small fixed word lists (parameter modifiers, colour names, directive
// names) and the matching of the current token against them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct WordEntry {
  std::string_view word;
  std::int32_t value;
};
using WordList = std::span<const WordEntry>;

namespace word_data {
// Modifiers after a parameter's ":", with the pass mode each gives.
inline constexpr WordEntry MODIFIERS[] = {
    {"byte", 2},    {"word", 3},       {"long", 4},    {"strval", 5},
    {"strptr", 11}, {"strptrref", 13}, {"strref", 12}, {"cstrval", 6},
};
// Colour names; the value of each is its position.
inline constexpr WordEntry COLOURS[] = {
    {"black", 0}, {"blue", 1}, {"green", 2}, {"cyan", 3}, {"red", 4}, {"magenta", 5}, {"yellow", 6}, {"white", 7},
};
// Directive names; the value of each is its position.
inline constexpr WordEntry DIRECTIVES[] = {
    {"include", 0}, {"define", 1}, {"ifdef", 2}, {"ifndef", 3},   {"ifexist", 4}, {"ifnexist", 5}, {"if", 6},
    {"else", 7},    {"endif", 8},  {"error", 9}, {"warning", 10}, {"warn", 11},   {"message", 12},
};
}  // namespace word_data

inline constexpr WordList MODIFIER_WORDS{word_data::MODIFIERS};
inline constexpr WordList COLOUR_WORDS{word_data::COLOURS};
inline constexpr WordList DIRECTIVE_WORDS{word_data::DIRECTIVES};

// The position of word in list (compared without regard to case), or -1.
int word_lookup(const WordList& list, std::string_view word);
// The position of the current identifier (or reserved word) in list, or -1;
// the token stays.
int word_index(const WordList& list);
// As word_index, but a word not in the list reports "Undefined symbol" and
// gives 0. The token is consumed either way.
int expect_word(const WordList& list);
// 1, consuming the token, when the current identifier is word; else 0.
int match_word(std::string_view word);
// The words inside the parentheses of the `color` operand, starting at the
// current token: [blink] [intense] [bright] colour [on colour]. Returns the
// attribute (128 for blink or intense, 8 for bright, the foreground, 16 x
// the background); the token after the words is left current.
std::uint16_t colour_attribute();
