// One place that knows every module's process-wide state, so that tests can
// compile several sources in one process.
#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/options.h"
#include "driver/termination.h"
#include "keys/key_tables.h"
#include "output/config_area.h"
#include "output/debug_info.h"
#include "output/debug_sources.h"
#include "output/interface_install.h"
#include "output/macro_file.h"
#include "output/map_file.h"
#include "output/work_file.h"
#include "parser/calls.h"
#include "parser/declarations.h"
#include "parser/expressions.h"
#include "parser/menus.h"
#include "parser/procedures.h"
#include "parser/statements.h"
#include "platform/paths.h"
#include "source/lexer.h"
#include "source/numbers.h"
#include "source/preprocessor.h"
#include "source/token.h"
#include "symbols/reserved_words.h"
#include "symbols/symbols.h"

void reset_compiler_state() {
  driver = {};
  reset_paths();
  reset_termination();
  reset_console();
  reset_files();
  reset_source_list();
  reset_lexer();
  reset_numbers();
  reset_reserved_words();
  reset_debug_sources();
  reset_debug_info();
  reset_map_file();
  reset_symbols();
  reset_keys();
  // Each further module adds its reset here, in dependency order.
  reset_preprocessor();
  reset_config_area();
  reset_install();
  reset_work_files();
  reset_macro_file();
  reset_codegen();
  reset_fixups();
  reset_expressions();
  reset_declarations();
  reset_statements();
  reset_procedures();
  reset_menus();
  reset_calls();
}
