// File search through the system's own wildcard matching.
#include "platform/file_search.h"

#include <windows.h>

#include "platform/paths.h"

namespace {

// An entry with any one of these attributes is left out of both searches.
constexpr DWORD SKIPPED = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool describe(const WIN32_FIND_DATAA& data, FoundEntry& found) {
  if (data.dwFileAttributes & SKIPPED) return false;
  found.name = data.cFileName;
  // The low byte holds the classic attributes such as read-only and archive.
  found.attributes = data.dwFileAttributes & 0xFF;
  FILETIME local;
  // A DOS date starts at 1980, so an older file fails to convert; it is still reported, with zero
  // time and date.
  if (!::FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) ||
      !::FileTimeToDosDateTime(&local, &found.dos_date, &found.dos_time))
    found.dos_time = 0, found.dos_date = 0;
  return true;
}

}  // namespace

std::vector<FoundEntry> os_find_files(std::string_view pattern) {
  std::vector<FoundEntry> result;
  std::string native = path_to_native(pattern);
  if (native.empty() || path_is_separator(native.back())) return result;
  WIN32_FIND_DATAA data;
  HANDLE search = ::FindFirstFileA(native.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return result;
  // FindFirstFileA has already filled data with the first match, so it is described before the
  // next is fetched.
  do {
    FoundEntry found;
    if (describe(data, found)) result.push_back(std::move(found));
  } while (::FindNextFileA(search, &data));
  ::FindClose(search);
  // The system returns matches in an order that depends on the file system.
  sort_found_entries(result);
  return result;
}

bool os_find_file(std::string_view name, FoundEntry& found) {
  std::string native = path_to_native(name);
  // Names on this system hold no wildcard, so a search for one is exact.
  if (native.empty() || native.find_first_of("*?") != std::string::npos) return false;
  WIN32_FIND_DATAA data;
  HANDLE search = ::FindFirstFileA(native.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return false;
  ::FindClose(search);
  // data is a copy that outlives the closed search. A directory, hidden or system file gives false
  // and leaves found unchanged.
  return describe(data, found);
}
