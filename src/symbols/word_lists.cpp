// Matching the current token against the fixed word lists.
#include "symbols/word_lists.h"

#include <cstddef>

#include "driver/diagnostics.h"
#include "source/lexer.h"
#include "source/token.h"
#include "symbols/symbols.h"

namespace {

// Identifiers and reserved words carry a name in their text; other tokens
// (string literals in particular) never match a word.
bool token_is_name() { return token.code == TK_IDENT || (token.code >= TK_BY && token.code <= TK_DEFINED); }

std::string_view token_text() { return {token.text, static_cast<std::size_t>(token.length)}; }

}  // namespace

int word_lookup(const WordList& list, std::string_view word) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].word.size() == word.size() && compare_names(word, list[i].word) == 0) return static_cast<int>(i);
  }
  return -1;
}

int word_index(const WordList& list) { return token_is_name() ? word_lookup(list, token_text()) : -1; }

int expect_word(const WordList& list) {
  int index = word_index(list);
  if (index < 0) {
    report_msg(M_UNDEFINED_SYMBOL, token_text());
    index = 0;
  }
  next_token();
  return index;
}

int match_word(std::string_view word) {
  if (!token_is_name() || token.length != static_cast<std::int32_t>(word.size()) ||
      compare_names(token_text(), word) != 0) {
    return 0;
  }
  next_token();
  return 1;
}

std::uint16_t colour_attribute() {
  std::uint32_t attribute = 0;
  // The words are tried in this order only: "bright blink" is not accepted.
  if (match_word("blink")) attribute |= 0x80;
  if (match_word("intense")) attribute |= 0x80;
  if (match_word("bright")) attribute |= 0x08;
  const int foreground = COLOUR_WORDS[static_cast<std::size_t>(expect_word(COLOUR_WORDS))].value;
  int background = 0;
  if (match_word("on")) background = COLOUR_WORDS[static_cast<std::size_t>(expect_word(COLOUR_WORDS))].value;
  attribute += static_cast<std::uint32_t>(foreground) + 16u * static_cast<std::uint32_t>(background);
  return static_cast<std::uint16_t>(attribute);
}
