/*
 * Both definitions bind their symbol to the current code position, then read constant strings up
 * to `end` and append them as compressed text. A help definition first emits a zeroed header and
 * its title, because width and count may depend on lines not yet read, and patches the header
 * afterwards. Its options arrive through the shared menus.header and menus.title, which are
 * therefore reset before parse_menu_options runs.
 */
#include "parser/help_definitions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "output/compress.h"
#include "output/macro_file.h"
#include "output/map_file.h"
#include "parser/expressions.h"
#include "parser/menus.h"
#include "parser/procedures.h"
#include "source/lexer.h"
#include "source/preprocessor.h"
#include "symbols/symbols.h"

namespace {

constexpr std::int32_t DEFINITION_FLAGS = SF_STORED | SF_PLACED | SF_ASSIGNED;
constexpr std::string_view KEY_ASSIGNMENTS_HELP = "KeyAssignments";

// Declares the definition at the current position, after the keyword.
Symbol* declare_text_definition(std::int32_t kind, std::string& name) {
  progress_dot();
  symbols.context = CTX_HELP_OR_DATA;
  next_token();
  name.assign(token.text, static_cast<std::size_t>(token.length));
  Symbol* sym = declare_definition(TYPE_NONE, kind);
  if (sym != nullptr) {
    std::int32_t address = code_size();
    // An address below -1 stands for references made before this point; they are resolved before
    // the field is overwritten with the real address.
    if (sym->addr < -1) fixup_resolve(address, sym->addr, FT_GLOBAL);
    sym->addr = address;
    sym->flags |= DEFINITION_FLAGS;
  }
  return sym;
}

}  // namespace

TextLinesResult compile_text_lines() {
  LineList list;
  std::string text;
  while (token.code != TK_END) {
    if (token.code == TK_HASH) {
      handle_directive();
      continue;
    }
    // The missing `end` is reported by the caller.
    if (token.code == TK_EOF) break;
    SourcePos at = token_pos();
    // A failed text that did consume tokens falls through and is appended as an empty line.
    if (!constant_text(text) && token.line == at.line && token.column == at.column && token.file_number == at.file) {
      // Nothing of it could be read: skip it, or the same token would be
      // reported again until the message limit.
      next_token();
      continue;
    }
    line_list_append(list, text, at.column, at.line, at.file);
  }
  std::vector<std::uint8_t> compressed;
  TextLinesResult result;
  result.count = list.count;
  result.longest = compress_lines(list.bytes.size(), list.bytes.data(), compressed);
  if (static_cast<std::int64_t>(compressed.size()) > CODE_CAPACITY - code_size())
    report_macro_too_long();
  else if (!compressed.empty())
    emit_bytes(static_cast<std::int32_t>(compressed.size()), compressed.data());
  return result;
}

void compile_helpdef() {
  std::int32_t first = code_size();
  std::string name;
  Symbol* sym = declare_text_definition(SK_HELPDEF, name);
  menus.header = MenuHeader{};
  menus.title.clear();
  parse_menu_options(MK_HELP);
  const std::uint8_t zero[MENU_HEADER_SIZE] = {};
  emit_bytes(MENU_HEADER_SIZE, zero);
  emit_byte(static_cast<std::int32_t>(menus.title.size()));
  if (!menus.title.empty()) emit_bytes(static_cast<std::int32_t>(menus.title.size()), menus.title.data());
  // The position recorded is where the compressed lines start, past the header and title.
  if (compare_names(name, KEY_ASSIGNMENTS_HELP) == 0 && name.size() == KEY_ASSIGNMENTS_HELP.size()) {
    macro_file.key_assignments_help = code_size();
    if (sym != nullptr) sym->flags |= SF_USED;
  }
  TextLinesResult lines = compile_text_lines();
  MenuHeader& h = menus.header;
  // Zero means no value was given, so the lines decide; both fields are stored as one byte, so 300
  // lines are recorded as 255.
  if (h.width == 0) h.width = lines.longest;
  if (h.count == 0) h.count = std::min(lines.count, 255);
  std::int32_t flags = h.flags & (MF_X_ZERO | MF_Y_ZERO);
  // The offsets are those write_menu_record uses. They count from `first`, which holds because
  // declare_text_definition emits nothing.
  code_patch_byte(first, 0);
  code_patch_word(first + 1, flags);
  code_patch_byte(first + 3, h.count);
  code_patch_byte(first + 4, std::min(h.width, 255));
  code_patch_byte(first + 5, 0);
  // Coordinates may be negative; the mask turns -1 into 0xFFFF.
  code_patch_word(first + 6, h.x & 0xFFFF);
  code_patch_word(first + 8, h.y & 0xFFFF);
  expect_end(name);
  map_line(0, code_size() - first, name, MAP_HELP);
}

void compile_datadef() {
  std::int32_t first = code_size();
  std::string name;
  declare_text_definition(SK_DATADEF, name);
  compile_text_lines();
  expect_end(name);
  map_line(0, code_size() - first, name, MAP_DATA);
}
