#include "parser/top_level.h"

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "output/map_file.h"
#include "parser/config.h"
#include "parser/declarations.h"
#include "parser/help_definitions.h"
#include "parser/key_definitions.h"
#include "parser/menus.h"
#include "parser/procedures.h"
#include "source/lexer.h"
#include "source/preprocessor.h"
#include "symbols/symbols.h"

namespace {

// A construct that cannot begin here. Errors normally end the run; when they
// do not, the token is skipped so that the loop keeps moving.
void unexpected_at_top_level() {
  report_syntax_error();
  if (token.code != TK_EOF) next_token();
}

// Constructs whose parsers are not part of the compiler yet: each reports
// like any token that cannot start a top-level construct.
void compile_procedure() { compile_proc(TYPE_NONE); }
void compile_public_procedure() {
  if (token.code == TK_PROTECTED)
    compile_protected();
  else
    compile_public();
}
void compile_forward_declaration() { compile_forward(); }
void compile_external_block() {
  if (token.code == TK_DLL)
    compile_dll();
  else
    compile_binary();
}
void compile_cmdmap_definition() { compile_cmdmap(); }
void compile_menu_definition() { compile_menu(); }
void compile_help_or_data() {
  if (token.code == TK_HELPDEF)
    compile_helpdef();
  else
    compile_datadef();
}
void compile_integer_declaration() { declare_integers(true); }
void compile_string_declaration() { declare_strings(true); }
void compile_constant_declaration() { declare_constants(false); }
void compile_register_declaration() { declare_register(); }
void compile_directive() { handle_directive(); }

// The end of the unit: the main file has been read to its end.
bool unit_ended() { return files.top_slot == 0 && token.code == TK_EOF; }

// top-level-construct: proc | public | protected | forward | binary | dll | key-assignment
//                      | keydef | cmdmap | menu | config | helpdef | datadef | declaration | directive
void compile_top_level_construct() {
  switch (token.code) {
    case TK_PROC: compile_procedure(); break;
    case TK_PUBLIC:
    case TK_PROTECTED: compile_public_procedure(); break;
    case TK_FORWARD: compile_forward_declaration(); break;
    case TK_BINARY:
    case TK_DLL: compile_external_block(); break;
    case TK_KEY_LITERAL: compile_key_assignment(); break;
    case TK_KEYDEF: compile_keydef(); break;
    case TK_CMDMAP: compile_cmdmap_definition(); break;
    case TK_MENU:
    case TK_MENUBAR: compile_menu_definition(); break;
    case TK_CONFIG: compile_config_section(); break;
    case TK_HELPDEF:
    case TK_DATADEF: compile_help_or_data(); break;
    case TK_INTEGER: compile_integer_declaration(); break;
    case TK_STRING: compile_string_declaration(); break;
    case TK_CONSTANT: compile_constant_declaration(); break;
    case TK_REGISTER: compile_register_declaration(); break;
    case TK_DOLLAR: handle_dollar_line(); break;
    case TK_HASH: compile_directive(); break;
    default: unexpected_at_top_level(); break;
  }
}

}  // namespace

// unit: { top-level-construct } end-of-file
void compile_unit() {
  next_token();
  map_header();
  // "Compiling..." stays open for the progress dots; whatever comes next
  // starts a line of its own.
  continue_text("Compiling...");
  console.line_open = true;
  // An empty unit is complete before any construct is read.
  while (!unit_ended()) {
    symbols.context = CTX_TOP_LEVEL;
    int code = token.code;
    int line = token.line;
    int column = token.column;
    compile_top_level_construct();
    // A construct that consumed nothing at the end of the input would never
    // finish.
    if (token.code == TK_EOF && code == TK_EOF && line == token.line && column == token.column) break;
  }
  if (preprocessor.if_depth != 0) report_msg(M_UNMATCHED_IF);
}
