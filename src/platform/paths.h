// Path names as users of the compiler write them: "/" and "\" both separate
// components, names match without regard to case, and a trailing "." on the
// last component only means "no default extension".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The separator of the names the compiler builds.
#ifdef _WIN32
constexpr char PATH_SEPARATOR = '\\';
#else
constexpr char PATH_SEPARATOR = '/';
#endif

bool path_is_separator(char c);

// Index of the first character after the last separator (0 if none).
std::size_t path_name_start(std::string_view path);
// The name of an output's temporary: the path with ".<process>-<serial>.tmp",
// its last component (from name_start) cut so that the whole of it stays
// within the 255 characters a directory entry holds: a name that fits its
// directory must not fail for its temporary's longer one.
std::string temporary_name(std::string path, std::size_t name_start, unsigned long process, unsigned serial);
// The text up to and including the last separator ("" if none).
std::string_view path_directory_part(std::string_view path);
// The text after the last separator.
std::string_view path_file_part(std::string_view path);
// Index of the "." that starts the extension of the last component, or npos.
std::size_t path_extension_start(std::string_view path);
bool path_has_extension(std::string_view path);
// Case-insensitive (ASCII) comparison of the extension with ext (".s").
bool path_extension_is(std::string_view path, std::string_view ext);

// "prog." names the file prog: trailing dots of the last component go;
// "." and ".." keep their meaning.
void path_drop_trailing_dots(std::string& name);

// Both separators become the system's; trailing dots of the last component are dropped.
std::string path_to_native(std::string_view name);

// The absolute form of name relative to cwd, made lexically: "." and ".."
// and doubled separators collapse, symlinks are not followed.
std::string path_absolute_from(std::string_view cwd, std::string_view name);
std::string path_absolute(std::string_view name);
// The current directory, read once: the compiler never changes it. Code that
// does (tests) calls reset_paths() afterwards.
std::string path_current_directory();

struct PathState {
  std::string current_directory;  // empty until first asked for
};
extern PathState paths;
void reset_paths();

// ASCII case-insensitive equality.
bool path_equal_nocase(std::string_view a, std::string_view b);

// The existing entry that name denotes, with every component spelled as
// stored: the exact name first, else per component the first entry (in
// byte order) equal without regard to case. "" when nothing matches.
std::string path_lookup(std::string_view name);
// What name denotes once resolved as path_lookup resolves it (links
// followed), with stored set to path_lookup's result: one lookup and one
// status call for callers that want both.
enum PathKind : int { PATH_MISSING = 0, PATH_FILE = 1, PATH_DIRECTORY = 2, PATH_OTHER = 3 };
PathKind path_kind(std::string_view name, std::string& stored);
// The name to create: an existing entry's stored spelling, else the stored
// spelling of the directory followed by the new last component.
std::string path_lookup_for_create(std::string_view name);
