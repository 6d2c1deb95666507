/*
 * Turns names typed with either separator and in any letter case into the spelling the file system
 * holds. The lexical helpers work on text alone, most of them from path_name_start. Lookups, built
 * only outside Windows, first pass the name through path_to_native, then try that spelling with
 * one lstat, and read directories only when it fails. The one shared state is the current
 * directory cached in paths, filled on first use and emptied by reset_paths.
 */
#include "platform/paths.h"

#include <vector>
#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Bytes beyond ASCII pass unchanged, so accented letters match only in the same case.
char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

#ifndef _WIN32
// Uses lstat, so a symbolic link counts as an entry even when its target is gone.
bool entry_exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// An empty directory stands for the current one and gets no "/", which would turn the name into
// one under the root.
std::string join(const std::string& directory, std::string_view component) {
  std::string result = directory;
  if (!result.empty() && result.back() != '/') result.push_back('/');
  result.append(component);
  return result;
}

// The entry of directory equal to component without regard to case; the
// smallest in byte order when several are.
std::string find_in_directory(const std::string& directory, std::string_view component) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    // readdir gives no dependable order, so the smallest name keeps the choice stable: with "Foo"
    // and "FOO" stored, "foo" finds "FOO".
    if (path_equal_nocase(name, component) && (best.empty() || name < best)) best = name;
  }
  ::closedir(dir);
  return best;
}

// The name as the walk from the first component spells it: components
// joined by one "/", a leading "/" kept, no trailing one.
std::string collapse_separators(std::string_view path) {
  // "//a//b/" becomes "/a/b".
  std::string result = !path.empty() && path[0] == '/' ? "/" : "";
  std::size_t at = 0;
  while (at < path.size()) {
    std::size_t slash = path.find('/', at);
    std::string_view part = path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
    at = slash == std::string_view::npos ? path.size() : slash + 1;
    if (part.empty()) continue;
    if (!result.empty() && result.back() != '/') result.push_back('/');
    result.append(part);
  }
  return result;
}

// The lookup of a native name that does not exist as spelled. The parent is
// tried whole before its components one by one: an output about to be
// created usually sits in a directory that exists as spelled, and then one
// status call and one read of that directory settle it.
std::string lookup_missing(std::string_view native) {
  // Recursion goes from the last component towards the first. With "src/lib/A.S" stored,
  // "SRC/Lib/a.s" asks for "SRC/Lib/", which asks for "SRC/"; the answers "src" and "src/lib"
  // return, and the last directory read finds "A.S".
  std::size_t end = native.size();
  while (end > 0 && native[end - 1] == '/') --end;
  if (end == 0) return {};
  std::size_t start = path_name_start(native.substr(0, end));
  std::string_view part = native.substr(start, end - start);
  std::string_view parent = native.substr(0, start);
  std::string directory;
  if (!parent.empty()) {
    // The parent keeps its trailing "/", so a regular file there does not pass as a directory.
    if (entry_exists(std::string(parent)))
      directory = parent;
    else if ((directory = lookup_missing(parent)).empty())
      return {};
  }
  // As spelled, the whole name was already found missing.
  bool known_missing = directory == parent && end == native.size();
  std::string exact = join(directory, part);
  // A respelled directory or a stripped trailing "/" makes this a name not yet tried, so it goes
  // before the case-blind search.
  if (!known_missing && entry_exists(exact)) return exact;
  if (part == "." || part == "..") return {};
  std::string stored = find_in_directory(directory, part);
  if (stored.empty()) return {};
  return join(directory, stored);
}

#endif

}  // namespace

bool path_is_separator(char c) { return c == '/' || c == '\\'; }

std::size_t path_name_start(std::string_view path) {
  // i stands one past the character tested, so the unsigned count stops at 0 without wrapping;
  // "src/a.s" gives 4.
  for (std::size_t i = path.size(); i > 0; --i)
    if (path_is_separator(path[i - 1])) return i;
  return 0;
}

std::string temporary_name(std::string path, std::size_t name_start, unsigned long process, unsigned serial) {
  constexpr std::size_t NAME_COMPONENT_ROOM = 255;
  std::string suffix = "." + std::to_string(process) + "-" + std::to_string(serial) + ".tmp";
  // With process 1234 and serial 0 the suffix takes 11 characters, so a component of 250 is cut to
  // 244. The serial keeps apart two long names whose cut beginnings are equal.
  if (path.size() - name_start + suffix.size() > NAME_COMPONENT_ROOM)
    path.resize(name_start + NAME_COMPONENT_ROOM - suffix.size());
  return path + suffix;
}

std::string_view path_directory_part(std::string_view path) { return path.substr(0, path_name_start(path)); }

std::string_view path_file_part(std::string_view path) { return path.substr(path_name_start(path)); }

std::size_t path_extension_start(std::string_view path) {
  std::size_t start = path_name_start(path);
  std::size_t dot = path.rfind('.');
  // In "a.b/prog" the last dot, at 1, lies before the name at 4 and belongs to the directory.
  // "prog." does count as having an extension, so this must be asked before path_to_native drops
  // the dot.
  if (dot == std::string_view::npos || dot < start) return std::string_view::npos;
  return dot;
}

bool path_has_extension(std::string_view path) { return path_extension_start(path) != std::string_view::npos; }

bool path_extension_is(std::string_view path, std::string_view ext) {
  std::size_t dot = path_extension_start(path);
  return dot != std::string_view::npos && path_equal_nocase(path.substr(dot), ext);
}

void path_drop_trailing_dots(std::string& name) {
  std::size_t start = path_name_start(name);
  std::size_t end = name.size();
  while (end > start && name[end - 1] == '.') --end;
  // A component made only of dots would shrink to nothing and is left whole.
  if (end > start) name.resize(end);
}

bool path_equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

#ifndef _WIN32
std::string path_to_native(std::string_view name) {
  std::string result(name);
  for (char& c : result)
    if (c == '\\') c = '/';
  path_drop_trailing_dots(result);
  return result;
}

std::string path_absolute_from(std::string_view cwd, std::string_view name) {
  std::string native = path_to_native(name);
  std::string full = !native.empty() && native[0] == '/' ? native : std::string(cwd) + "/" + native;
  // The parts are views into full, which must stay unchanged until the result is built.
  std::vector<std::string_view> parts;
  std::string_view rest(full);
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // ".." at the root stays there. From "/w/src", "..\lib\a.s" gives "/w/lib/a.s".
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string result;
  for (std::string_view part : parts) {
    result.push_back('/');
    result.append(part);
  }
  return result.empty() ? "/" : result;
}

#endif

PathState paths;

void reset_paths() { paths = {}; }

#ifndef _WIN32
namespace {

const std::string& current_directory() {
  if (paths.current_directory.empty()) {
    std::vector<char> buffer(4096);
    // Any failure doubles the buffer, from 4096 up to 1 MiB; if that size fails too, "/" is taken
    // and cached like a real answer.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
      if (buffer.size() >= (1u << 20)) {
        buffer.assign({'/', 0});
        break;
      }
      buffer.resize(buffer.size() * 2);
    }
    paths.current_directory = buffer.data();
  }
  return paths.current_directory;
}

}  // namespace

std::string path_current_directory() { return current_directory(); }

std::string path_absolute(std::string_view name) { return path_absolute_from(current_directory(), name); }

std::string path_lookup(std::string_view name) {
  std::string native = path_to_native(name);
  if (native.empty()) return {};
  if (entry_exists(native)) return native;
  // lookup_missing keeps an existing parent as typed, so "a//B" may come back as "a//b"; this
  // makes it "a/b".
  return collapse_separators(lookup_missing(native));
}

PathKind path_kind(std::string_view name, std::string& stored) {
  stored = path_lookup(name);
  struct stat info;
  // stat follows links, so a dangling one gives PATH_MISSING although stored holds its name.
  if (stored.empty() || ::stat(stored.c_str(), &info) != 0) return PATH_MISSING;
  return S_ISREG(info.st_mode) ? PATH_FILE : S_ISDIR(info.st_mode) ? PATH_DIRECTORY : PATH_OTHER;
}

std::string path_lookup_for_create(std::string_view name) {
  std::string native = path_to_native(name);
  std::string existing = path_lookup(native);
  if (!existing.empty()) return existing;
  std::size_t start = path_name_start(native);
  // A bare new name is created in the current directory and has no directory to respell.
  if (start == 0) return native;
  // With "out" stored, "OUT/new.s" becomes "out/new.s". If the directory is missing too, the
  // converted name is returned, so only an empty name gives an empty result.
  std::string directory = path_lookup(std::string_view(native).substr(0, start));
  if (directory.empty()) return native;
  return join(directory, std::string_view(native).substr(start));
}
#endif
