// The entry point and the sequence of a run: start-up, options, one of the
// four roads (usage text, menu, one compilation, one child per file) and the
// termination step that every road and every fatal message ends in.
#include "driver/driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/options.h"
#include "driver/termination.h"
#include "output/binding_source.h"
#include "output/macro_file.h"
#include "output/map_file.h"
#include "parser/config.h"
#include "parser/menus.h"
#include "parser/top_level.h"
#include "platform/file_search.h"
#include "platform/os_files.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "source/lexer.h"
#include "source/numbers.h"
#include "source/token.h"
#include "symbols/builtins.h"
#include "symbols/symbols.h"

DriverState driver;

namespace {

constexpr std::string_view USAGE_TEXT =
    "\n"
    "Syntax:  VXMC [options] <source> [<macro>]\n"
    "\n"
    "source      - Macro source or interface filename.\n"
    "              If standalone macro, default extension is '.s'\n"
    "              If burning in a new configuration, default extension is '.ui'\n"
    "macro       - Optional macro filename. Default is <source> with .mac extension\n"
    "\n"
    "                               Options\n"
    "\n"
    "-b[Editor]  - Burn-in new interface into the editor\n"
    "              [Editor] is optional filename of QPE executable\n"
    "              Default is 'qpw.exe'\n"
    "-s[Path]    - Same as -b, except the interface is written to disk\n"
    "              [Path] is optional path of where to write the interface\n"
    "-m[Mapfile] - Generate map file\n"
    "              [Mapfile] is optional name of map file\n"
    "              Default is <source> with '.map' extension\n"
    "-dSym[=Val] - Define symbol Sym and optionally define to constant value Val\n"
    "-v          - Generate macro debugger information\n"
    "-!          - No prompting\n"
    "-? or /?    - Show Syntax\n";

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// "-x" always introduces an option; "/x" as the system's conventions say.
bool is_option(std::string_view arg) {
  if (arg.empty()) return false;
  if (arg[0] == '-') return true;
  return arg[0] == '/' && os_slash_is_option(arg);
}

// Copies a name from the command line. A name beyond the buffers is refused
// whole, with the message its file would draw on opening (read) or creating
// (written): it cannot be opened under that name.
bool take_name(std::string& target, std::string_view value, MessageId refusal) {
  // Quotes only group a name on the command line; they take no room.
  std::size_t length = value.size() - static_cast<std::size_t>(std::count(value.begin(), value.end(), '"'));
  if (length > static_cast<std::size_t>(NAME_LIMIT)) {
    report_msg_global(refusal, value);
    return false;
  }
  target.assign(value);
  return true;
}

// A wildcard pattern or list file, unless it names one existing file (a
// child's argument is never expanded again).
bool names_many_files(const std::string& source) {
  if (!source.empty() && source[0] == '@') return true;
  if (source.find_first_of("*?") == std::string::npos) return false;
  FoundEntry found;
  return !os_find_file(source, found);
}

// --- Passes of one compilation that live in other modules. Each runs here
// once its module provides it. ---

// Fills the menus' key texts once every key is known.
void complete_menus() { fill_menu_key_texts(); }

// Binding-source mode: the C source and header; with -v in internal mode also
// the file carrying only the debugger information. Nothing after errors.
void write_binding_outputs() {
  if (console.error_count > 0) return;
  write_binding_source();
  if (internal_mode() && options().want_debug_info) write_binding_debug_file();
}

void set_interface_macro_constant() {
  if (Symbol* sym = symbol_find_unmarked(symbols.global_scope, "_UI_MACRO_")) sym->value = 1;
}

// An output that would be created over the source being compiled is refused
// as a file that cannot be created: the source must never be lost.
void refuse_output_over_source(const std::string& output) {
  if (os_same_file(output, options().source_name)) report_msg_global(M_CREATE_ERROR, output);
}

// A map file under the name of another output of the run would be renamed
// over it (or it over the map file): only one of them would remain.
void refuse_map_over_outputs() {
  const Options& o = options();
  std::string map = path_lookup_for_create(o.map_name);
  auto same = [&](const std::string& output) {
    return !output.empty() && path_equal_nocase(map, path_lookup_for_create(output));
  };
  bool debug_file = o.binding_source && internal_mode() && o.want_debug_info;
  if (same(o.macro_name) || (o.binding_source && same(o.header_name)) || (debug_file && same(binding_debug_name())))
    report_msg_global(M_CREATE_ERROR, o.map_name);
}

// The map file takes the reserved slot 0 and stays marked for deletion
// until the compilation has run to its end.
void create_map_file() {
  int saved = files.top_slot;
  files.top_slot = -1;
  int slot = create_file('w', options().map_name);
  files.top_slot = saved;
  if (slot == 0) files.slots[0].delete_on_close = true;
}

}  // namespace

std::string_view usage_text() { return USAGE_TEXT; }

void print_usage() { put_text(usage_text()); }

void watch_stale_outputs() {
  const Options& o = options();
  std::vector<std::string> names;
  if (!o.burn_in && !o.macro_name.empty()) {
    names.push_back(o.macro_name);
    if (o.binding_source) {
      names.push_back(o.header_name);
      if (internal_mode() && o.want_debug_info) names.push_back(binding_debug_name());
    }
  }
  std::erase_if(names, [&o](const std::string& name) { return name.empty() || os_same_file(name, o.source_name); });
  termination_watch_stale_outputs(std::move(names));
}

void start_up() {
  define_predefined();
  register_config_variables();
  build_name_indexes();  // the command and constant tables, then the reserved words
  reset_fixups();
}

void define_from_option(std::string_view text) {
  Options& o = options();
  o.define_args.push_back("-d" + std::string(text));
  o.define_text_length += static_cast<int>(3 + text.size());
  std::size_t equals = text.find('=');
  std::string_view name = text.substr(0, equals);
  if (name.size() > static_cast<std::size_t>(DEFINE_NAME_LIMIT)) name = name.substr(0, DEFINE_NAME_LIMIT);
  std::int32_t value = 1;
  if (equals != std::string_view::npos) value = parse_number(text.substr(equals + 1));
  if (!name.empty()) declare_constant_symbol(name, value);
}

std::uint16_t parse_options(const char* const* argv, int argc) {
  Options& o = options();
  int i = 1;
  for (; i < argc && is_option(argv[i]); ++i) {
    std::string_view arg(argv[i]);
    std::string_view value = arg.size() > 2 ? arg.substr(2) : std::string_view();
    char letter = arg.size() > 1 ? lower(arg[1]) : '\0';
    bool internal_only = letter == 'a' || letter == 'c' || letter == '~' || letter == 'x';
    if (internal_only && !internal_mode()) letter = '\0';
    switch (letter) {
      case '!': o.no_prompt = true; break;
      case '?': o.show_usage = true; return PARSE_USAGE;
      case 's': o.separate_files = true; [[fallthrough]];
      case 'b':
        o.burn_in = true;
        if (!value.empty() && !take_name(o.editor_name, value, M_OPEN_ERROR)) return PARSE_USAGE;
        break;
      case 'm':
        o.want_map = true;
        if (!value.empty() && !take_name(o.map_name, value, M_CREATE_ERROR)) return PARSE_USAGE;
        break;
      case 'd':
        if (o.define_text_length + 3 + static_cast<int>(value.size()) > DEFINE_TEXT_LIMIT) {
          put_line(format_message("Too many symbol definitions: '%s'", arg));
          return PARSE_USAGE;
        }
        define_from_option(value);
        break;
      case 'v': o.want_debug_info = true; break;
      case 'q': o.quiet = true; break;
      case 'i': o.force_internal = true; break;
      case 'a': o.binding_source = true; break;
      case 'c': o.option_c = true; break;
      case '~': o.option_tilde = true; break;
      case 'x': break;
      default: report_msg_global(M_INVALID_OPTION, arg); return PARSE_USAGE;
    }
  }
  if (i >= argc) {
    if (argc <= 1) return PARSE_MENU;
    put_line("No source file specified");
    return PARSE_USAGE;
  }
  if (!take_name(o.source_name, argv[i], M_OPEN_ERROR)) return PARSE_USAGE;
  if (i + 1 < argc && !take_name(o.macro_name, argv[i + 1], M_CREATE_ERROR)) return PARSE_USAGE;
  if (i + 2 < argc) {
    put_line("Too many parameters");
    return PARSE_USAGE;
  }
  strip_quotes(o.source_name);
  strip_quotes(o.macro_name);
  strip_quotes(o.map_name);
  strip_quotes(o.editor_name);
  return names_many_files(o.source_name) ? PARSE_MANY_FILES : PARSE_ONE_FILE;
}

void run_menu() {
  Options& o = options();
  for (;;) {
    put_line("B - Burnin/Configure editor");
    put_line("C - Compile stand-alone Macro");
    put_line("? - Show command-line parameters");
    new_line();
    std::string answer;
    if (o.no_prompt) {
      answer = "?";
    } else if (prompt_line(10, answer, "Choice: ") == 0) {
      finish();
    }
    new_line();
    char choice = lower(answer[0]);
    if (choice == '?') {
      o.show_usage = true;
      break;
    }
    if (choice == 'b') {
      o.burn_in = true;
      if (prompt_line(NAME_LIMIT + 1, o.source_name, "Filename of interface file: ") == 0) finish();
      derive_editor_name();
      prompt_default(o.editor_name, "Filename of The Orvanta Editor:  ");
      derive_editor_name();
      break;
    }
    if (choice == 'c') {
      if (prompt_line(NAME_LIMIT + 1, o.source_name, "Name of source file to compile: ") == 0) finish();
      break;
    }
  }
  if (o.show_usage) {
    print_usage();
    finish();
  }
}

[[noreturn]] void compile_one_file() {
  Options& o = options();
  if (o.burn_in) set_interface_macro_constant();
  code_init();

  derive_source_name();
  // The outputs' names are known before the first read of the source, which
  // can fail like any later step and must then remove them as well; a source
  // that is not there names no outputs of this run.
  derive_output_names();
  if (os_exists(o.source_name)) watch_stale_outputs();
  open_source(0, 0, 0, o.source_name);
  continue_line("");
  show_file_line(0);

  refuse_output_over_source(o.macro_name);
  if (o.binding_source) refuse_output_over_source(o.header_name);
  if (o.want_map) {
    derive_map_name();  // nothing else reads the name
    refuse_output_over_source(o.map_name);
    refuse_map_over_outputs();
    create_map_file();
  }

  compile_unit();

  collect_publics();
  resolve_keydefs();
  end_scope(1);
  fixups_finish(FT_GLOBAL);
  complete_menus();

  if (o.binding_source) write_binding_outputs();
  // The map file is complete with its summary, also after errors; a fatal
  // error before that removes it.
  if (o.want_map) map_summary();
  if (files.slots[MAP_SLOT].is_open) files.slots[MAP_SLOT].delete_on_close = false;
  if (!o.binding_source) finish_output();
  finish();
}

void compile_many(const std::string& program_path) {
  const Options& o = options();
  put_line("Compiling multiple files...");
  bool list_file = !o.source_name.empty() && o.source_name[0] == '@';
  std::vector<std::string> names;
  if (!list_source_files(names, o.source_name)) report_msg_global(M_NO_FILES_MATCHING, o.source_name);

  std::vector<std::string> args;
  args.push_back('"' + program_path + '"');
  for (const std::string& define : o.define_args)
    if (args.size() + 3 < static_cast<std::size_t>(CHILD_ARGUMENT_LIMIT)) args.push_back(define);
  args.push_back("-q");
  std::size_t source_at = args.size();
  args.emplace_back();
  if (!o.macro_name.empty()) {
    std::string directory;
    path_prefix(directory, o.macro_name);
    args.push_back('"' + directory);
  }
  std::string directory;
  path_prefix(directory, list_file ? o.source_name.substr(1) : o.source_name);

  for (const std::string& name : names) {
    std::string source = list_file && path_is_separator(name[0]) ? name : directory + name;
    if (source[0] == '@') source.insert(0, "./");
    args[source_at] = '"' + source + '"';
    flush_console();
    int child_exit = 0;
    int error = os_run_program(program_path, args, child_exit);
    if (error != 0) {
      put_line(format_message("error %d on %s", error, program_path));
      console.exit_level = 2;
      return;
    }
    if (child_exit > console.exit_level) console.exit_level = child_exit;
  }
}

namespace {

constexpr int LIST_LINE_ROOM = 1 << 16;

bool blank_line(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The lines of a list file, read as a source file so that its name shows in
// messages; lines of blanks only are skipped.
void read_list_file(std::vector<std::string>& names, const std::string& list_name) {
  open_source(0, 0, 0, list_name);
  std::string line;
  while (!source_ended()) {
    // Room for far more than a name, so that an overlong line reaches the
    // child whole and is refused there, never cut.
    read_line(LIST_LINE_ROOM, line);
    if (!blank_line(line)) names.push_back(line);
  }
}

}  // namespace

int list_source_files(std::vector<std::string>& first, const std::string& pattern) {
  first.clear();
  if (!pattern.empty() && pattern[0] == '@') {
    read_list_file(first, pattern.substr(1) + ".");
    return first.empty() ? 0 : 1;
  }
  int handle = find_first(pattern);
  if (handle < 0) return 0;
  do {
    std::string name = found_name();
    if (name.find('.') == std::string::npos) name.push_back('.');
    first.push_back(std::move(name));
  } while (find_next(handle));
  find_close(handle);
  return 1;
}

[[noreturn]] void driver_main(int argc, const char* const* argv) {
  os_fill_standard_descriptors();
  os_remove_temporaries_on_signal();
  start_up();
  if (!os_stdout_is_terminal()) options().no_prompt = true;
  switch (parse_options(argv, argc)) {
    case PARSE_USAGE:
      print_usage();
      if (console.exit_level == 0) console.exit_level = 2;
      finish();
    case PARSE_MANY_FILES: compile_many(argc > 0 ? argv[0] : "vxmc"); finish();
    case PARSE_MENU: run_menu(); break;
    default: break;
  }
  compile_one_file();
}
