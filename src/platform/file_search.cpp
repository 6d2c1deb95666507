/*
 * Finds regular, non-hidden files, either those matching a wildcard pattern or one given name, and
 * sorts and matches names without regard to ASCII case. os_find_files splits the pattern into
 * directory and last component, then passes each directory entry through wildcard_match and
 * describe before sorting. os_find_file goes from path_lookup straight to describe, so both
 * searches accept files and fill in attributes and times by the same rules.
 */
#include "platform/file_search.h"

#include <algorithm>
#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/clock.h"
#include "platform/paths.h"

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

std::string upper_name(std::string_view name) {
  std::string result(name);
  for (char& c : result) c = upper(c);
  return result;
}

// Iterative matcher with one backtrack point: linear in practice, never
// exponential on patterns full of "*".
bool match_text(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(name[n]))) {
      ++p, ++n;
    } else if (star != std::string_view::npos) {
      // Lets the latest "*" swallow one more character and retries from there. With "*ab" on
      // "aab", "b" fails against the second "a", so matching resumes at n = 1 and succeeds.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

#ifndef _WIN32
bool describe(const std::string& path, std::string_view name, FoundEntry& found) {
  if (name.empty() || name[0] == '.') return false;
  struct stat info;
  // stat follows symbolic links, so a link to a regular file is accepted under the link's own
  // name.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  found.name = std::string(name);
  found.attributes = FILE_ATTR_ARCHIVE;
  if (::access(path.c_str(), W_OK) != 0) found.attributes |= FILE_ATTR_READONLY;
  if (!dos_time_from_epoch(static_cast<std::int64_t>(info.st_mtime), true, found.dos_time, found.dos_date))
    found.dos_time = 0, found.dos_date = 0;
  return true;
}

#endif

}  // namespace

void sort_found_entries(std::vector<FoundEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const FoundEntry& a, const FoundEntry& b) {
    std::string ua = upper_name(a.name), ub = upper_name(b.name);
    // The byte-order tie-break keeps names such as "A" and "a" in a fixed order, whatever order
    // readdir gave them in.
    return ua != ub ? ua < ub : a.name < b.name;
  });
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
  if (match_text(pattern, name)) return true;
  // As on the original platform, "x.*" also matches a name without any dot.
  return name.find('.') == std::string_view::npos && pattern.size() >= 2 &&
         pattern.substr(pattern.size() - 2) == ".*" && match_text(pattern, std::string(name) + ".");
}

#ifndef _WIN32
std::vector<FoundEntry> os_find_files(std::string_view pattern) {
  std::vector<FoundEntry> result;
  std::string native = path_to_native(pattern);
  std::size_t start = path_name_start(native);
  std::string_view last = std::string_view(native).substr(start);
  // A pattern without a directory part searches the current directory; a directory that
  // path_lookup cannot resolve gives an empty result.
  std::string directory = start == 0 ? "." : path_lookup(std::string_view(native).substr(0, start));
  if (last.empty() || directory.empty()) return result;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return result;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name(entry->d_name);
    if (!wildcard_match(last, name)) continue;
    FoundEntry found;
    std::string path = directory + (directory.back() == '/' ? "" : "/") + std::string(name);
    if (describe(path, name, found)) result.push_back(std::move(found));
  }
  ::closedir(dir);
  sort_found_entries(result);
  return result;
}

bool os_find_file(std::string_view name, FoundEntry& found) {
  std::string path = path_lookup(name);
  if (path.empty()) return false;
  return describe(path, path_file_part(path), found);
}
#endif
