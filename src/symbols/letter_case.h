// Case folding for names: only the ASCII letters a to z change, by table, so
// that every case-insensitive comparison and hash of names agrees and costs
// one load per character.
#pragma once

#include <cstdint>

struct LetterCaseTable {
  unsigned char upper[256];
};

constexpr LetterCaseTable make_letter_case_table() {
  LetterCaseTable t{};
  for (int c = 0; c < 256; ++c) t.upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
  return t;
}

inline constexpr LetterCaseTable LETTER_CASE = make_letter_case_table();

constexpr unsigned char fold_upper(unsigned char c) { return LETTER_CASE.upper[c]; }
constexpr unsigned char fold_upper(char c) { return LETTER_CASE.upper[static_cast<unsigned char>(c)]; }
