#include "source/preprocessor.h"

#include "driver/diagnostics.h"
#include "source/lexer.h"

constinit PreprocessorState preprocessor;

void reset_preprocessor() { preprocessor = {}; }

int handle_dollar_line() {
  int column = token.column;
  int line = token.line;
  int file_number = token.file_number;
  rest_of_line();
  std::string_view text(token.text, static_cast<std::size_t>(token.length));
  if (!preprocessor.first_text_seen) {
    preprocessor.first_text_seen = true;
    // The first line is stored verbatim, but it is still one line of text:
    // the same 255-character limit as the compressed ones.
    if (text.size() > COMPRESSED_LINE_MAX) {
      report_string_truncated_at(column, line, file_number);
      text = text.substr(0, COMPRESSED_LINE_MAX);
    }
    preprocessor.first_text.assign(text);
  } else {
    line_list_append(preprocessor.text_lines, text, column, line, file_number);
  }
  next_token();
  return 0;
}
