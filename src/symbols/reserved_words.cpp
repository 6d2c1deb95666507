#include "symbols/reserved_words.h"

#include <cstring>
#include <iterator>

#include "source/token.h"
#include "symbols/letter_case.h"

constinit ReservedWordState reserved_words;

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

// A quick sieve in front of the index: for each length, the letters that
// begin and the letters that end a word of that length (folded to lower
// case), "defined" included. Most names of a program fail it and need no
// hashing at all; a name that passes is looked up as before.
constexpr std::size_t LONGEST_WORD = 9;
struct WordSieve {
  std::uint32_t first[LONGEST_WORD + 1] = {};
  std::uint32_t last[LONGEST_WORD + 1] = {};
};

struct LetterBits {
  std::uint32_t of[256];
};
constexpr LetterBits make_letter_bits() {
  LetterBits bits{};
  for (int c = 'A'; c <= 'Z'; ++c) bits.of[c] = bits.of[c + ('a' - 'A')] = std::uint32_t{1} << (c - 'A');
  return bits;
}
constexpr LetterBits LETTER_BITS = make_letter_bits();

// One bit per letter, the same for both cases; 0 for anything else.
constexpr std::uint32_t letter_bit(char c) { return LETTER_BITS.of[static_cast<unsigned char>(c)]; }

constexpr void sieve_add(WordSieve& sieve, std::string_view word) {
  sieve.first[word.size()] |= letter_bit(word.front());
  sieve.last[word.size()] |= letter_bit(word.back());
}

constexpr WordSieve make_sieve() {
  WordSieve sieve;
  for (const auto& w : WORDS) sieve_add(sieve, w.text);
  sieve_add(sieve, DEFINED_WORD);
  return sieve;
}

constexpr bool sieve_covers_words() {
  for (const auto& w : WORDS) {
    if (w.text.size() > LONGEST_WORD || letter_bit(w.text.front()) == 0 || letter_bit(w.text.back()) == 0) return false;
  }
  return sizeof DEFINED_WORD - 1 <= LONGEST_WORD;
}
static_assert(sieve_covers_words());

constexpr WordSieve SIEVE = make_sieve();

bool may_be_word(std::string_view name) {
  if (name.empty() || name.size() > LONGEST_WORD) return false;
  return (SIEVE.first[name.size()] & letter_bit(name.front())) != 0 &&
         (SIEVE.last[name.size()] & letter_bit(name.back())) != 0;
}

// The words of each length and first letter: the table is stored by length,
// then alphabetically, so they stand together. With "defined" the index
// holds exactly the table's words, so the table answers as the index would,
// without copying, hashing and walking a chain for every name.
struct WordRuns {
  std::uint8_t begin[LONGEST_WORD + 1][26] = {};
  std::uint8_t end[LONGEST_WORD + 1][26] = {};
};

constexpr int letter_index(char c) { return fold_upper(c) - 'A'; }

constexpr WordRuns make_runs() {
  WordRuns runs;
  for (std::size_t i = std::size(WORDS); i-- > 0;) {
    const auto& w = WORDS[i].text;
    runs.begin[w.size()][letter_index(w.front())] = static_cast<std::uint8_t>(i);
  }
  for (std::size_t i = 0; i < std::size(WORDS); ++i) {
    const auto& w = WORDS[i].text;
    runs.end[w.size()][letter_index(w.front())] = static_cast<std::uint8_t>(i + 1);
  }
  return runs;
}
constexpr WordRuns RUNS = make_runs();

bool same_word(std::string_view word, std::string_view name) {
  for (std::size_t i = 0; i < word.size(); ++i)
    if (fold_upper(word[i]) != fold_upper(name[i])) return false;
  return true;
}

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
  if (!may_be_word(name)) return 0;
  const int letter = letter_index(name.front());
  for (int i = RUNS.begin[name.size()][letter]; i < RUNS.end[name.size()][letter]; ++i)
    if (same_word(WORDS[i].text, name)) return WORDS[i].code;
  if (name.size() != sizeof DEFINED_WORD - 1 || !same_word(DEFINED_WORD, name)) return 0;
  if (reserved_words.index == nullptr) build_reserved_index();
  return hash_get_int(reserved_words.index, DEFINED_WORD);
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
