// Help and data definitions: named blocks of text lines, kept in the image
// as compressed text. A help definition is preceded by the header it shares
// with menus and by its title.
#pragma once

#include <cstdint>

// `helpdef` name options lines end [name]; the keyword is current.
void compile_helpdef();
// `datadef` name lines end [name]; the keyword is current.
void compile_datadef();

struct TextLinesResult {
  std::int32_t count = 0;
  std::int32_t longest = 0;
};
// Constant strings until `end`, appended to the image as compressed text.
TextLinesResult compile_text_lines();
