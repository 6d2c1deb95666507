// Compiler directives ("#" lines) and the "$" text lines of a unit.
//
// Directives are not a pass of their own: every parser that meets "#" where
// a declaration or statement may begin hands it to handle_directive, which
// works on the token stream. The "$" lines are kept for the macro file: the
// first one verbatim, every later one in a line list that the writer
// compresses.
#pragma once

#include <string>
#include <string_view>

#include "output/compress.h"

// The directives by their index; the names are matched without regard to case.
enum Directive : int {
  DIR_INCLUDE,
  DIR_DEFINE,
  DIR_IFDEF,
  DIR_IFNDEF,
  DIR_IFEXIST,
  DIR_IFNEXIST,
  DIR_IF,
  DIR_ELSE,
  DIR_ENDIF,
  DIR_ERROR,
  DIR_WARNING,
  DIR_WARN,
  DIR_MESSAGE,
  DIR_COUNT,
  DIR_UNKNOWN = -1,
};

struct PreprocessorState {
  int if_depth = 0;        // conditional blocks entered and not yet closed
  std::string first_text;  // the first "$" line (at most 255 characters)
  bool first_text_seen = false;
  LineList text_lines;  // every later "$" line
};
extern PreprocessorState preprocessor;
void reset_preprocessor();

// The index of a directive name, DIR_UNKNOWN when it names none.
int directive_index(std::string_view name);

// Called with the current token "#" wherever a declaration, statement or
// item may begin; handles the whole directive and returns 0 with the next
// token to parse current.
int handle_directive();

// Skips source text up to the matching #else (when stop_at_else) or #endif;
// (column, line) is where the "#" of the conditional stood.
void skip_conditional(bool stop_at_else, int column, int line);

// $ text: called with the current token "$"; keeps the rest of the line and
// reads the next token.
int handle_dollar_line();
