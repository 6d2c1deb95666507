// Burning the interface into the editor's executable.
#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/options.h"
#include "output/config_area.h"
#include "output/editor_names.h"
#include "output/interface_install.h"
#include "output/macro_file.h"
#include "output/work_file.h"

namespace {

constexpr int SEARCH_PATTERN_LENGTH = 7;  // 0xFF 0xFF "Tavri"
constexpr int VERSION_AT = 7;             // the signature's last two characters, "Q0"
constexpr int VERSION_LENGTH = 2;

std::string resolved_editor_name(std::string_view base, const std::string& given) {
  std::string name = given;
  resolve_name(true, EXT_EDITOR, std::string(base), name);
  return name;
}

// The executable's bytes, read whole; false after a reported failure.
bool read_whole_file(int slot, std::vector<std::uint8_t>& contents) {
  // Seeking to the end yields the file's length; the second seek returns to the start for the
  // read.
  const std::int64_t length = seek_slot(SEEK_END, 0, slot);
  if (length < 0 || seek_slot(SEEK_SET, 0, slot) < 0) return false;
  try {
    contents.resize(static_cast<std::size_t>(length));
  } catch (const std::exception&) {
    report_out_of_memory();
    return false;
  }
  // A short read counts as a failure, so callers never work on a partly filled buffer.
  if (read_slot(contents.size(), contents.data(), slot) != contents.size()) {
    report_msg_global(M_READ_ERROR, files.slots[slot].name);
    return false;
  }
  return true;
}

// Stores four bytes, the date word before the time word, whereas current_dos_time delivers the
// time first.
void store_stamp(std::uint8_t* area, int at, std::uint16_t date, std::uint16_t time) {
  store_le16(area + at, date);
  store_le16(area + at + 2, time);
}

}  // namespace

int open_editor_file(char mode) {
  const std::string& given = options().editor_name;
  std::string name = resolved_editor_name(EDITOR_DEFAULT_NAME, given);
  // With no name given, the editor may be installed under another of its
  // names; when none exists the default is the one reported.
  if (given.empty() && !file_exists(name)) {
    for (std::string_view alternative : EDITOR_ALTERNATIVE_NAMES) {
      std::string candidate = resolved_editor_name(alternative, given);
      if (file_exists(candidate)) {
        name = std::move(candidate);
        break;
      }
    }
  }
  // burn_into_editor takes the path from here for its work file and for the final replacement, so
  // it must be the name actually opened.
  install.editor_path = name;
  continue_line("");
  continue_line(format_message("Burning configuration into file '%s'", name));
  return open_file(mode, name);
}

// Returns the offset of the first match, or -1 when there is none or too few bytes follow it to
// hold a whole area. A later match is not tried.
std::int64_t find_config_area(std::span<const std::uint8_t> contents) {
  std::uint8_t pattern[SEARCH_PATTERN_LENGTH] = {0xFF, 0xFF};
  // The pattern stops before the signature's version characters, so an editor of another version
  // is still found and can be reported as a mismatch.
  std::memcpy(pattern + 2, FILE_SIGNATURE, SEARCH_PATTERN_LENGTH - 2);
  auto found = std::search(contents.begin(), contents.end(), pattern, pattern + SEARCH_PATTERN_LENGTH);
  if (found == contents.end()) return -1;
  const auto at = static_cast<std::size_t>(found - contents.begin());
  if (contents.size() - at < static_cast<std::size_t>(CONFIG_AREA_SIZE)) return -1;
  return static_cast<std::int64_t>(at);
}

// Edits a copy of the editor in memory, writes it to a work file and then swaps that in. A length
// of 0 means there is no interface to append, and just the settings are renewed in config mode.
bool burn_into_editor(std::int32_t length, const OutputImage& image) {
  std::uint16_t time = 0;
  std::uint16_t date = 0;
  if (!current_dos_time(time, date)) {
    report_msg_global(M_TIME_OF_DAY);
    return false;
  }
  const int editor = open_editor_file('u');
  if (editor < 0) return false;
  std::vector<std::uint8_t> contents;
  if (!read_whole_file(editor, contents)) {
    close_slot(editor);
    return false;
  }
  const std::int64_t found = find_config_area(contents);
  std::uint8_t* area = found < 0 ? nullptr : contents.data() + found;
  // The stored length of the executable's own bytes must lie between the
  // area's end and the file's end, or the file is not one we can rewrite.
  const std::uint32_t own_length = area != nullptr ? load_le32(area + CA_EDITOR_LENGTH) : 0;
  // Meaningless when found is -1, but the null test on area comes first in the condition below and
  // keeps it from being used.
  const std::uint64_t area_end = static_cast<std::uint64_t>(found) + CONFIG_AREA_SIZE;
  if (area == nullptr || (own_length != 0 && (own_length < area_end || own_length > contents.size()))) {
    report_msg_global(M_CONFIG_AREA_NOT_FOUND);
    close_slot(editor);
    return false;
  }
  if (std::memcmp(area + VERSION_AT, config_area.area.bytes + VERSION_AT, VERSION_LENGTH) != 0) {
    close_slot(editor);
    // A mismatch is an error that ends the run, lenient reporting or not.
    console.report_level = 2;
    report_msg_global(M_VERSION_MISMATCH);
    return false;
  }
  // A zero length means none has been recorded, so the present file size becomes the editor's own.
  // If a 400000-byte editor gets a 50000-byte interface, the next burn still finds 400000 here and
  // replaces the old interface instead of appending behind it.
  if (own_length == 0) store_le32(area + CA_EDITOR_LENGTH, static_cast<std::uint32_t>(contents.size()));
  const bool config_mode = config_area.config_mode;
  if (config_mode) {
    store_stamp(area, CA_CONFIG_DATE, date, time);
    area[CA_KIND] = options().option_tilde ? FK_INTERFACE_ALT : FK_INTERFACE;
    std::memcpy(area + CA_SETTINGS, settings_block(), SETTINGS_BLOCK_SIZE);
  }
  // Nothing to install; the editor's file has not been written to.
  if (length == 0 && !config_mode) {
    close_slot(editor);
    return false;
  }

  const int work = create_work_file(install.editor_path);
  if (work < 0) {
    close_slot(editor);
    return false;
  }
  bool written = false;
  if (length != 0) {
    store_stamp(area, CA_INTERFACE_DATE, date, time);
    store_le32(area + CA_INTERFACE_LENGTH, static_cast<std::uint32_t>(length));
    const std::size_t own = load_le32(area + CA_EDITOR_LENGTH);
    // Copies just the editor's own bytes, dropping what followed them, and puts the new interface
    // directly behind.
    written = write_slot(own, contents.data(), work) != 0 && write_interface(work, image) != 0;
  } else {
    // Settings alone change here, so the full contents are written and an interface appended
    // earlier is kept.
    written = write_slot(contents.size(), contents.data(), work) != 0;
  }
  close_slot(editor);
  if (!written) {
    close_slot(work);
    return false;
  }
  // The editor's file keeps its old contents up to this call, so a failure in an earlier step
  // leaves it as it was.
  if (!replace_with_work_file(work, install.editor_path)) return false;
  continue_line("Installation successful! Interface burned into editor.");
  return true;
}
