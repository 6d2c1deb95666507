// File slots, file operations that report their own failures, name
// resolution and file search.
#include "driver/files.h"

#include <cerrno>
#include <cstdio>

#include "driver/diagnostics.h"
#include "driver/options.h"
#include "output/editor_names.h"
#include "platform/clock.h"
#include "platform/os_files.h"
#include "platform/paths.h"

// top_slot is the highest slot in use, or 0 when nothing above slot 0 is open; open_into_slot and
// close_slot keep it so.
FileTable files;

namespace {

bool valid_slot(int slot) { return slot >= 0 && slot < SLOT_COUNT; }

void report_invalid_handle() { report_internal(message_format(M_INTERNAL_FILE_HANDLE)); }

// OPEN_FAILED leaves the message to the caller, which knows whether opening or creating went
// wrong. The wrappers below stay silent on OPEN_REFUSED.
enum OpenOutcome : std::uint8_t { OPEN_DONE, OPEN_FAILED, OPEN_REFUSED };

// Where "Too many files open" is reported: without a position unless a
// directive asked for the file.
struct ReportAt {
  int column = 0;
  int line = 0;
  int file_number = 0;
};

// The open itself; OPEN_REFUSED when the table is full (already reported).
OpenOutcome open_into_slot(char mode, const std::string& name, int& slot, const ReportAt& at = {}) {
  slot = NO_SLOT;
  int previous = files.top_slot;
  // New files go directly above top_slot, so a closed slot below it is not used again until the
  // files above it are closed too. With SLOT_COUNT 11, a top of 9 still gives slot 10 and a top of
  // 10 is refused.
  if (previous >= SLOT_COUNT - 1) {
    if (at.line != 0)
      report_msg_at(at.column, at.line, at.file_number, M_TOO_MANY_FILES);
    else
      report_msg_global(M_TOO_MANY_FILES);
    return OPEN_REFUSED;
  }
  if (name.size() > static_cast<std::size_t>(NAME_LIMIT)) return OPEN_FAILED;
  int temp = -1;
  int handle = mode == 'w'   ? os_create_temporary(name, temp)
               : mode == 'n' ? os_create_work_file(name, temp)
                             : os_open(mode, name);
  if (handle < 0) return OPEN_FAILED;
  slot = previous + 1;
  files.top_slot = slot;
  FileSlot& entry = files.slots[slot];
  entry = {};
  entry.name = name;
  entry.handle = handle;
  entry.temp = temp;
  entry.work_file = mode == 'n';
  entry.is_open = true;
  return OPEN_DONE;
}

// A slot number usable for a transfer; reports the internal error if not.
bool usable_slot(int slot) {
  if (!valid_slot(slot) || !files.slots[slot].is_open) {
    report_invalid_handle();
    return false;
  }
  return true;
}

}  // namespace

// Open outputs are closed and their temporaries discarded, not renamed into place.
void reset_files() {
  for (FileSlot& slot : files.slots) {
    if (slot.is_open && slot.handle >= 0) os_close(slot.handle);
    if (slot.temp >= 0) os_discard_temporary(slot.temp);
  }
  files = {};
}

// --- Slots ---

int open_slot(char mode, const std::string& name) {
  // A plain open failure is not reported here, so the caller has to test for NO_SLOT.
  int slot;
  open_into_slot(mode, name, slot);
  return slot;
}

int open_file(char mode, const std::string& name) {
  int slot;
  if (open_into_slot(mode, name, slot) == OPEN_FAILED) report_msg_global(M_OPEN_ERROR, name);
  return slot;
}

int open_file_at(int column, int line, int file_number, char mode, const std::string& name) {
  int slot;
  if (open_into_slot(mode, name, slot, ReportAt{column, line, file_number}) == OPEN_FAILED)
    report_msg_at(column, line, file_number, M_OPEN_ERROR, name);
  return slot;
}

int create_file(char mode, const std::string& name) {
  int slot;
  if (open_into_slot(mode, name, slot) == OPEN_FAILED) report_msg_global(M_CREATE_ERROR, name);
  return slot;
}

// Closes the file and settles what stays on disk. A temporary is renamed to the slot's name if the
// close worked and delete_on_close is clear, otherwise discarded; a file without one is removed
// when delete_on_close is set. Returns 0 for an invalid slot or a failed close or rename, and 1
// otherwise, also for a slot already closed. A failed removal does not change the result.
int close_slot(int slot) {
  if (!valid_slot(slot)) {
    report_invalid_handle();
    return 0;
  }
  FileSlot& entry = files.slots[slot];
  if (!entry.is_open) return 1;
  int result = 1;
  // is_open, handle and temp are cleared before anything is reported, because a report can enter
  // finish(), which calls close_slot for each slot still marked open.
  entry.is_open = false;
  int handle = entry.handle;
  entry.handle = -1;
  // The top moves down first, so that a fatal report from here leaves a
  // table that the termination step can close.
  if (slot == files.top_slot)
    while (files.top_slot > 0 && !files.slots[files.top_slot].is_open) --files.top_slot;
  // An unfinished output goes before any report, which may end the run.
  bool close_failed = os_close(handle) != 0;
  bool remove_failed = false;
  std::string rename_failed;
  int temp = entry.temp;
  entry.temp = -1;
  bool renamed = false;
  if (temp >= 0 && !entry.delete_on_close && !close_failed) {
    std::string temporary = os_temporary_path(temp);
    renamed = os_commit_temporary(temp, entry.name) == 0;
    if (!renamed) rename_failed = temporary;
  } else if (temp >= 0) {
    os_discard_temporary(temp);
  } else if (entry.delete_on_close) {
    remove_failed = os_remove(entry.name) != 0;
  }
  // An output never renamed into place: as when outputs were truncated at
  // their creation, an older file of its name must not pass for this run's
  // result either (a failed close or rename is no exception).
  if (temp >= 0 && !renamed && !entry.work_file) {
    int error = os_remove(entry.name);
    // A missing file (ENOENT, ENOTDIR) or a directory of that name (EISDIR) means that no older
    // output is left, so these do not count as failures.
    remove_failed = error != 0 && error != ENOENT && error != ENOTDIR && error != EISDIR;
  }
  entry.delete_on_close = false;
  if (close_failed) {
    result = 0;
    report_msg_global(M_CLOSE_ERROR, entry.name);
  }
  if (!rename_failed.empty()) {
    result = 0;
    report_msg_global(M_RENAME_ERROR, rename_failed, entry.name);
  }
  if (remove_failed) erase_file(entry.name);
  return result;
}

int write_slot(std::size_t count, const void* data, int slot) {
  if (!usable_slot(slot)) return 0;
  if (count == 0) return 1;
  switch (os_write(files.slots[slot].handle, data, count)) {
    case OS_WRITE_OK: return 1;
    case OS_WRITE_DISK_FULL: report_msg_global(M_DISK_FULL); return 0;
    case OS_WRITE_FAILED: break;
  }
  report_msg_global(M_WRITE_ERROR, files.slots[slot].name);
  return 0;
}

std::size_t read_slot(std::size_t count, void* buffer, int slot) {
  // The result can be less than count, and 0 stands for a bad slot or a reported error as well as
  // for a read that delivered nothing.
  if (!usable_slot(slot)) return 0;
  std::int64_t n = os_read(files.slots[slot].handle, buffer, count);
  if (n < 0) {
    report_msg_global(M_READ_ERROR, files.slots[slot].name);
    return 0;
  }
  return static_cast<std::size_t>(n);
}

std::int64_t seek_slot(int origin, std::int64_t offset, int slot) {
  if (!usable_slot(slot)) return -1;
  std::int64_t position = os_seek(files.slots[slot].handle, origin, offset);
  if (position < 0) report_msg_global(M_SEEK_ERROR, files.slots[slot].name);
  return position;
}

int rename_file(const std::string& from, const std::string& to) {
  if (os_rename(from, to) == 0) return 1;
  report_msg_global(M_RENAME_ERROR, from, to);
  return 0;
}

int rename_slot_file(int to_slot, int from_slot) {
  // Works from the recorded names alone, so the slots may already be closed: close_slot leaves the
  // name in place until the slot is opened again.
  if (!valid_slot(to_slot) || !valid_slot(from_slot)) {
    report_invalid_handle();
    return 0;
  }
  return rename_file(files.slots[from_slot].name, files.slots[to_slot].name);
}

int erase_file(const std::string& name) {
  if (os_remove(name) == 0) return 1;
  report_msg_global(M_ERASE_ERROR, name);
  return 0;
}

// --- Names ---

void resolve_name(bool force_extension, const std::string& default_extension, const std::string& base_name,
                  std::string& name) {
  // A name that is not empty stays unchanged until the end, since derive_source_name passes one
  // string as both base_name and name. With name "out", base "prog.s" and default ".mac" the
  // result ends in "out.mac" or, if "out" is a directory, in "prog.mac" inside it.
  bool ends_with_dot = false;
  if (name.empty()) {
    name = base_name;
    force_extension = true;
  } else {
    // A trailing dot asks for no extension: "prog." does not get the default one unless it is
    // forced.
    ends_with_dot = name.back() == '.';
  }
  std::string result = path_absolute(name);
  // One lookup tells both whether the name is a directory and, when the
  // name stays as it is, whether it is a file with another spelling.
  std::string stored;
  PathKind kind = path_kind(result, stored);
  const std::string looked_up = result;
  if (kind == PATH_DIRECTORY) {
    std::string_view base = path_file_part(base_name);
    std::size_t dot = path_extension_start(base);
    if (dot != std::string_view::npos) base = base.substr(0, dot);
    if (!path_is_separator(result.back())) result.push_back(PATH_SEPARATOR);
    result.append(base);
    force_extension = true;
  }
  if (!force_extension) force_extension = !path_has_extension(result) && !ends_with_dot;
  if (force_extension) {
    std::size_t dot = path_extension_start(result);
    if (dot != std::string::npos) result.resize(dot);
    result.append(default_extension);
  }
  // A changed name needs its own lookup, or kind and stored would describe the old one.
  if (result != looked_up) kind = path_kind(result, stored);
  // As a search finds it: a regular file whose name does not begin with ".".
  std::string_view stored_name = path_file_part(stored);
  if (kind == PATH_FILE && !stored_name.empty() && stored_name[0] != '.')
    result.replace(path_name_start(result), std::string::npos, stored_name);
  strip_quotes(result);
  name = std::move(result);
}

void derive_source_name() {
  Options& o = options();
  // The mode follows the extension as given, before a default is added. "prog" becomes "prog.ui"
  // with burn_in, otherwise "prog.si" in internal mode, otherwise "prog.s".
  driver.internal_mode = o.force_internal || path_extension_is(o.source_name, EXT_INTERNAL_SOURCE);
  const char* extension = o.burn_in ? EXT_INTERFACE : driver.internal_mode ? EXT_INTERNAL_SOURCE : EXT_SOURCE;
  // Comes before resolve_name, which would take a bare "prog" for a directory if one of that name
  // exists.
  if (!o.source_name.empty() && o.source_name.back() != '.' && !path_has_extension(o.source_name))
    o.source_name += extension;
  resolve_name(false, extension, o.source_name, o.source_name);
}

void derive_output_names() {
  Options& o = options();
  // The extensions are forced, so a given macro_name of "out.txt" becomes "out.mac", while an
  // empty one is built from the source name. For a binding, macro_name holds the binding source.
  if (o.binding_source) {
    resolve_name(true, EXT_BINDING_SOURCE, o.source_name, o.macro_name);
    resolve_name(true, EXT_BINDING_HEADER, o.source_name, o.header_name);
  } else {
    resolve_name(true, EXT_MACRO, o.source_name, o.macro_name);
  }
}

// Not forced: a map name given as "x.lst" keeps its extension.
void derive_map_name() { resolve_name(false, EXT_MAP, options().source_name, options().map_name); }

void derive_editor_name() { resolve_name(true, EXT_EDITOR, std::string(EDITOR_DEFAULT_NAME), options().editor_name); }

void path_prefix(std::string& target, const std::string& name) {
  target.assign(path_directory_part(name));
  for (char& c : target)
    if (path_is_separator(c)) c = PATH_SEPARATOR;
  // An empty directory part stays empty; a lone separator would point to the root instead of the
  // current directory.
  if (!target.empty() && target.back() != PATH_SEPARATOR) target.push_back(PATH_SEPARATOR);
}

void strip_quotes(std::string& name) { std::erase(name, '"'); }

// --- Searching ---

int find_first(const std::string& name_or_pattern) {
  // Collects the matches at once and hands them out one by one through files.found. The handle is
  // an index into files.searches, and entries freed by find_close are used again before the vector
  // grows.
  std::vector<FoundEntry> matches = os_find_files(name_or_pattern);
  if (matches.empty()) return -1;
  std::size_t handle = 0;
  while (handle < files.searches.size() && files.searches[handle].in_use) ++handle;
  if (handle == files.searches.size()) files.searches.emplace_back();
  FileSearch& search = files.searches[handle];
  search.matches = std::move(matches);
  search.next = 1;
  search.in_use = true;
  files.found = search.matches[0];
  return static_cast<int>(handle);
}

int find_next(int handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= files.searches.size()) return 0;
  FileSearch& search = files.searches[static_cast<std::size_t>(handle)];
  // After the last match files.found keeps its value, and the search stays in use until find_close
  // frees it.
  if (!search.in_use || search.next >= search.matches.size()) return 0;
  files.found = search.matches[search.next++];
  return 1;
}

void find_close(int handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= files.searches.size()) return;
  files.searches[static_cast<std::size_t>(handle)] = {};
}

// Success overwrites files.found, even while a wildcard search is in progress; a miss leaves it
// alone.
int file_exists(const std::string& name) {
  FoundEntry found;
  if (!os_find_file(name, found)) return 0;
  files.found = std::move(found);
  return 1;
}

// Refers to files.found itself, so the next successful search changes the text; copy it to keep
// it.
const std::string& found_name() { return files.found.name; }
std::uint32_t found_attributes() { return files.found.attributes; }
std::uint16_t found_dos_time() { return files.found.dos_time; }
std::uint16_t found_dos_date() { return files.found.dos_date; }

int current_dos_time(std::uint16_t& time, std::uint16_t& date) { return os_current_dos_time(time, date) ? 1 : 0; }
