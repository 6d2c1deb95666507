// Wildcard search over one directory: "*" and "?" in the last component,
// matched without regard to case. Hidden entries (names beginning with "."),
// directories and anything that is not a regular file are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr std::uint32_t FILE_ATTR_READONLY = 0x01;
constexpr std::uint32_t FILE_ATTR_ARCHIVE = 0x20;

struct FoundEntry {
  std::string name;  // as stored on disk, without directory
  std::uint32_t attributes = 0;
  std::uint16_t dos_time = 0;  // last write, local time
  std::uint16_t dos_date = 0;
};

// Sorted by upper-cased name, ties in byte order.
void sort_found_entries(std::vector<FoundEntry>& entries);

bool wildcard_match(std::string_view pattern, std::string_view name);

// Every match of pattern, sorted by upper-cased name.
std::vector<FoundEntry> os_find_files(std::string_view pattern);

// The regular, non-hidden file that name denotes (no wildcards: "*" and "?"
// are ordinary characters here); false when there is none.
bool os_find_file(std::string_view name, FoundEntry& found);
