#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool entry_exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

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
    if (path_equal_nocase(name, component) && (best.empty() || name < best)) best = name;
  }
  ::closedir(dir);
  return best;
}

}  // namespace

bool path_is_separator(char c) { return c == '/' || c == '\\'; }

std::size_t path_name_start(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (path_is_separator(path[i - 1])) return i;
  return 0;
}

std::string_view path_directory_part(std::string_view path) { return path.substr(0, path_name_start(path)); }

std::string_view path_file_part(std::string_view path) { return path.substr(path_name_start(path)); }

std::size_t path_extension_start(std::string_view path) {
  std::size_t start = path_name_start(path);
  std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < start) return std::string_view::npos;
  return dot;
}

bool path_has_extension(std::string_view path) { return path_extension_start(path) != std::string_view::npos; }

bool path_extension_is(std::string_view path, std::string_view ext) {
  std::size_t dot = path_extension_start(path);
  return dot != std::string_view::npos && path_equal_nocase(path.substr(dot), ext);
}

bool path_equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

std::string path_to_native(std::string_view name) {
  std::string result(name);
  for (char& c : result)
    if (c == '\\') c = '/';
  // "prog." names the file prog; "." and ".." keep their meaning.
  std::size_t start = path_name_start(result);
  std::size_t end = result.size();
  while (end > start && result[end - 1] == '.') --end;
  if (end > start) result.resize(end);
  return result;
}

std::string path_absolute_from(std::string_view cwd, std::string_view name) {
  std::string native = path_to_native(name);
  std::string full = !native.empty() && native[0] == '/' ? native : std::string(cwd) + "/" + native;
  std::vector<std::string_view> parts;
  std::string_view rest(full);
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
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

std::string path_current_directory() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (buffer.size() >= (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string path_absolute(std::string_view name) { return path_absolute_from(path_current_directory(), name); }

std::string path_lookup(std::string_view name) {
  std::string native = path_to_native(name);
  if (native.empty()) return {};
  if (entry_exists(native)) return native;
  std::string current = native[0] == '/' ? "/" : "";
  std::string_view rest(native);
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty()) continue;
    std::string exact = join(current, part);
    if (entry_exists(exact)) {
      current = std::move(exact);
      continue;
    }
    if (part == "." || part == "..") return {};
    std::string stored = find_in_directory(current, part);
    if (stored.empty()) return {};
    current = join(current, stored);
  }
  return current;
}

std::string path_lookup_for_create(std::string_view name) {
  std::string native = path_to_native(name);
  std::string existing = path_lookup(native);
  if (!existing.empty()) return existing;
  std::size_t start = path_name_start(native);
  if (start == 0) return native;
  std::string directory = path_lookup(std::string_view(native).substr(0, start));
  if (directory.empty()) return native;
  return join(directory, std::string_view(native).substr(start));
}
