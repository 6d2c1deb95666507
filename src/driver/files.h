// File slots, file operations that report their own failures, and the
// turning of user-given names into full file names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int SLOT_COUNT = 11;  // slot 0 is the map file; sources stack from slot 1
constexpr int NO_SLOT = -1;

struct SourceState;  // the reading state of a source file, owned by the lexer

struct FileSlot {
  std::string name;  // as passed to open_slot
  bool is_open = false;
  int handle = -1;
  bool delete_on_close = false;
  SourceState* source = nullptr;  // saved reading state while the file is not current
};

struct FileTable {
  FileSlot slots[SLOT_COUNT];
  int top_slot = 0;
};
extern FileTable files;
void reset_files();

// mode: 'r' read only, 'u' read-write of an existing file, 'w' create or truncate.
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
std::uint16_t found_dos_time();
std::uint16_t found_dos_date();

void current_dos_time(std::uint16_t& time, std::uint16_t& date);

// The names of a list file ("@name") or of a wildcard pattern; empty when
// nothing matches.
int list_source_files(std::vector<std::string>& first, const std::string& pattern);
