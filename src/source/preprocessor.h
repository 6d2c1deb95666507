// Compiler directives ("#" lines) and the "$" text lines of a unit.
//
// The "$" lines are kept for the macro file: the first one verbatim, every
// later one in a line list that the writer compresses.
#pragma once

#include <string>

#include "output/compress.h"

struct PreprocessorState {
  int if_depth = 0;        // conditional blocks entered and not yet closed
  std::string first_text;  // the first "$" line (at most 255 characters)
  bool first_text_seen = false;
  LineList text_lines;  // every later "$" line
};
extern PreprocessorState preprocessor;
void reset_preprocessor();

// $ text: called with the current token "$"; keeps the rest of the line and
// reads the next token.
int handle_dollar_line();
