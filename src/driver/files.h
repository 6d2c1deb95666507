// File slots, file operations that report their own failures, and the
// turning of user-given names into full file names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_search.h"

constexpr int SLOT_COUNT = 11;  // slot 0 is the map file; sources stack from slot 1
constexpr int NO_SLOT = -1;

struct SourceState;  // the reading state of a source file, owned by the lexer

struct FileSlot {
  std::string name;  // as passed to open_slot
  bool is_open = false;
  int handle = -1;
  bool delete_on_close = false;
  // An output (mode "w") is written under a temporary name and renamed to
  // name on a successful close that leaves delete_on_close clear; this is
  // the temporary's number (platform/os_files.h), -1 for other files. An
  // output that is not renamed takes an older file of its name with it.
  int temp = -1;
  SourceState* source = nullptr;  // saved reading state while the file is not current
  // A work file (mode "n"): created new under its own name and renamed the
  // same way, over the file it replaces (its name is then set to that
  // file's); that file is never removed for it.
  bool work_file = false;
};

// One wildcard search in progress: its matches and the next to hand out.
struct FileSearch {
  std::vector<FoundEntry> matches;
  std::size_t next = 0;
  bool in_use = false;
};

struct FileTable {
  FileSlot slots[SLOT_COUNT];
  int top_slot = 0;
  FoundEntry found;  // the entry of the last successful search
  std::vector<FileSearch> searches;
};
extern FileTable files;
void reset_files();

// mode: 'r' read only, 'u' read-write of an existing file, 'w' an output
// (see FileSlot::temp), 'n' a new work file (see FileSlot::work_file).
int open_slot(char mode, const std::string& name);
int open_file(char mode, const std::string& name);  // 305 without position
int open_file_at(int column, int line, int file_number, char mode, const std::string& name);
int create_file(char mode, const std::string& name);  // 306
int close_slot(int slot);
int write_slot(std::size_t count, const void* data, int slot);
std::size_t read_slot(std::size_t count, void* buffer, int slot);
std::int64_t seek_slot(int origin, std::int64_t offset, int slot);  // origin: SEEK_SET/CUR/END
int rename_file(const std::string& from, const std::string& to);
int rename_slot_file(int to_slot, int from_slot);
int erase_file(const std::string& name);

// Name resolution.
void resolve_name(bool force_extension, const std::string& default_extension, const std::string& base_name,
                  std::string& name);
void derive_source_name();
void derive_output_names();
void derive_map_name();
void derive_editor_name();
void path_prefix(std::string& target, const std::string& name);
void strip_quotes(std::string& name);

// Searching.
int find_first(const std::string& name_or_pattern);
int find_next(int handle);
void find_close(int handle);
int file_exists(const std::string& name);
const std::string& found_name();
std::uint32_t found_attributes();
std::uint16_t found_dos_time();
std::uint16_t found_dos_date();

// The current universal time; 0 when the clock cannot be read.
int current_dos_time(std::uint16_t& time, std::uint16_t& date);

// The extensions the compiler gives its files.
constexpr const char* EXT_SOURCE = ".s";
constexpr const char* EXT_INTERNAL_SOURCE = ".si";
constexpr const char* EXT_INTERFACE = ".ui";
constexpr const char* EXT_MACRO = ".mac";
constexpr const char* EXT_MAP = ".map";
constexpr const char* EXT_BINDING_SOURCE = ".c";
constexpr const char* EXT_BINDING_HEADER = ".h";
constexpr const char* EXT_EDITOR = ".exe";
