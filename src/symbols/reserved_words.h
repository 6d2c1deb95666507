// The reserved words of the language and their case-insensitive index.
#pragma once

#include <cstdint>
#include <string_view>

#include "symbols/hash.h"

struct ReservedWord {
  std::string_view text;
  std::int32_t code;
};

constexpr int RESERVED_WORD_COUNT = 66;

struct ReservedWordState {
  HashTable* index = nullptr;  // word -> token code, without regard to case
};
extern ReservedWordState reserved_words;

// The word table in its stored order.
const ReservedWord* reserved_word_table();

// (Re)builds the index from the word table; it ends with 64 buckets.
void build_reserved_index();
// The token code of a reserved word in any letter case, 0 for other names.
int reserved_word_code(std::string_view name);
// The table's text of a word's token code; empty when no word has it.
std::string_view reserved_word_text(int code);
// "defined" is a reserved word (code 87) only while a #if condition is read.
void reserved_add_defined();
void reserved_remove_defined();
// Releases the index and builds it afresh, so the lexer always has it.
void reset_reserved_words();
