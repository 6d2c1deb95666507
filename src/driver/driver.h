// The entry point: start-up, the command line, the interactive menu, the
// compilation of one file as a fixed sequence of passes, the batch driver
// that starts one child per file, and the termination step (options.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the command line asks for (parse_options).
constexpr std::uint16_t PARSE_MENU = 0;
constexpr std::uint16_t PARSE_ONE_FILE = 1;
constexpr std::uint16_t PARSE_MANY_FILES = 2;
constexpr std::uint16_t PARSE_USAGE = 201;

// Characters of a -d option's name that are kept.
constexpr int DEFINE_NAME_LIMIT = 65;
// Entries of a child's argument list.
constexpr int CHILD_ARGUMENT_LIMIT = 100;

// The text of "-?", printed by print_usage().
std::string_view usage_text();
void print_usage();

// After errors older files of the outputs this run writes are removed: the
// macro file, or the binding source and header (and the macro file of the
// debugger information); none for an interface, none that is the source.
void watch_stale_outputs();

// The whole run; every road ends in finish().
[[noreturn]] void driver_main(int argc, const char* const* argv);

// Declares the predefined names and builds the tables every run needs.
void start_up();

// Reads the options and names into options(); returns PARSE_*.
std::uint16_t parse_options(const char* const* argv, int argc);

// The text after "-d": "Sym" or "Sym=Val", declared as a global constant.
void define_from_option(std::string_view text);

// The interactive menu; ends the run itself unless a file is to be compiled.
void run_menu();

// Compiles options().source_name and ends the run.
[[noreturn]] void compile_one_file();

// The names of a list file ("@name") or of a wildcard pattern; 0 when
// nothing matches.
int list_source_files(std::vector<std::string>& first, const std::string& pattern);

// One child compilation per file of a list file or wildcard pattern.
void compile_many(const std::string& program_path);
