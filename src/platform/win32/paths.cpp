// Path names through the system: drive letters, backslashes, and the file
// system's own case-insensitive lookup.
#include "platform/paths.h"

#include <windows.h>

#include <vector>

std::string path_to_native(std::string_view name) {
  std::string result(name);
  for (char& c : result)
    if (c == '/') c = '\\';
  path_drop_trailing_dots(result);
  return result;
}

std::string path_current_directory() {
  if (paths.current_directory.empty()) {
    DWORD size = ::GetCurrentDirectoryA(0, nullptr);
    std::vector<char> buffer(size + 1);
    DWORD length = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    paths.current_directory = length == 0 || length >= buffer.size() ? "\\" : std::string(buffer.data(), length);
  }
  return paths.current_directory;
}

std::string path_absolute(std::string_view name) {
  std::string native = path_to_native(name.empty() ? std::string_view(".") : name);
  DWORD size = ::GetFullPathNameA(native.c_str(), 0, nullptr, nullptr);
  if (size == 0) return native;
  std::vector<char> buffer(size + 1);
  DWORD length = ::GetFullPathNameA(native.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  if (length == 0 || length >= buffer.size()) return native;
  return std::string(buffer.data(), length);
}

// The file system matches names without regard to case by itself; the last
// component is given back as stored, so that the names derived from it (the
// macro file of "PROG" is prog.mac when the source is prog.s) follow it.
std::string path_lookup(std::string_view name) {
  std::string native = path_to_native(name);
  if (native.empty() || ::GetFileAttributesA(native.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  std::size_t start = path_name_start(native);
  std::string_view last = std::string_view(native).substr(start);
  if (last.empty() || last == "." || last == ".." || last.find_first_of(":*?") != std::string_view::npos) return native;
  WIN32_FIND_DATAA data;
  HANDLE search = ::FindFirstFileA(native.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return native;
  ::FindClose(search);
  native.replace(start, std::string::npos, data.cFileName);
  return native;
}

PathKind path_kind(std::string_view name, std::string& stored) {
  stored = path_lookup(name);
  DWORD attributes = stored.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(stored.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PATH_MISSING;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PATH_DIRECTORY;
  return attributes & FILE_ATTRIBUTE_DEVICE ? PATH_OTHER : PATH_FILE;
}

std::string path_lookup_for_create(std::string_view name) {
  std::string existing = path_lookup(name);
  return existing.empty() ? path_to_native(name) : existing;
}
