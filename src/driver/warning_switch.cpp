// The body of "#warning Name Value": turns one note or warning on or off for
// the rest of the compilation, across included files.
#include <string_view>

#include "driver/diagnostics.h"
#include "parser/expressions.h"
#include "source/lexer.h"
#include "source/token.h"

void set_warning_switch() {
  next_token();
  std::string_view name(token.text, static_cast<std::size_t>(token.length));
  int index = switch_index_of_name(name);
  if (index == 0) {
    report_msg(M_UNKNOWN_WARNING, name);
    return;
  }
  next_token();
  console.warning_switch_off[index] = parse_constant() == 0;
}
