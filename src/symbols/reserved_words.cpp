#include "symbols/reserved_words.h"

#include <cstring>
#include <iterator>

#include "source/token.h"

ReservedWordState reserved_words;

namespace {

constexpr ReservedWord WORDS[] = {
#define KEYWORD(text, code) {text, code},
#include "source/keywords.def"
#undef KEYWORD
};

static_assert(std::size(WORDS) == RESERVED_WORD_COUNT);

// Stored by length, then alphabetically; every code is an operator word or
// lies in the reserved range; no word repeats.
constexpr bool words_in_order() {
  for (std::size_t i = 1; i < std::size(WORDS); ++i) {
    const auto& a = WORDS[i - 1].text;
    const auto& b = WORDS[i].text;
    if (a.size() > b.size() || (a.size() == b.size() && a >= b)) return false;
  }
  return true;
}
static_assert(words_in_order());

constexpr bool codes_valid() {
  for (const auto& w : WORDS) {
    bool operator_word = w.code == TK_NOT || w.code == TK_MOD || w.code == TK_SHR || w.code == TK_SHL ||
                         w.code == TK_IN || w.code == TK_AND || w.code == TK_OR;
    if (!operator_word && (w.code < TK_BY || w.code > TK_PROTECTED)) return false;
    for (const auto& other : WORDS)
      if (&other != &w && other.code == w.code) return false;
  }
  return true;
}
static_assert(codes_valid());

constexpr char DEFINED_WORD[] = "defined";

}  // namespace

const ReservedWord* reserved_word_table() { return WORDS; }

void build_reserved_index() {
  hash_destroy(reserved_words.index);
  reserved_words.index = hash_create(HASH_NOCASE, 0);
  char text[16];
  for (const auto& w : WORDS) {
    std::memcpy(text, w.text.data(), w.text.size());
    text[w.text.size()] = 0;
    hash_insert(reserved_words.index, &w.code, HD_INTEGER, text, HD_STRING);
  }
}

int reserved_word_code(std::string_view name) {
  // No reserved word is longer than nine letters; a longer name (or one with
  // a NUL inside) cannot be one.
  char text[16];
  if (name.size() >= sizeof text || name.find('\0') != std::string_view::npos) return 0;
  if (reserved_words.index == nullptr) build_reserved_index();
  std::memcpy(text, name.data(), name.size());
  text[name.size()] = 0;
  return hash_get_int(reserved_words.index, text);
}

std::string_view reserved_word_text(int code) {
  if (code == TK_DEFINED) return DEFINED_WORD;
  for (const auto& w : WORDS)
    if (w.code == code) return w.text;
  return {};
}

void reserved_add_defined() {
  if (reserved_words.index == nullptr) build_reserved_index();
  const std::int32_t code = TK_DEFINED;
  hash_insert(reserved_words.index, &code, HD_INTEGER, DEFINED_WORD, HD_STRING);
}

void reserved_remove_defined() {
  if (reserved_words.index != nullptr) hash_remove(reserved_words.index, DEFINED_WORD, HD_STRING);
}

void reset_reserved_words() {
  hash_destroy(reserved_words.index);
  reserved_words = {};
  build_reserved_index();
}
