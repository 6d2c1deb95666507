// The separate interface and settings files, and the interface's bytes that
// burning in appends to the executable.
#include <string>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/options.h"
#include "output/config_area.h"
#include "output/interface_install.h"
#include "output/macro_file.h"
#include "output/work_file.h"
#include "platform/paths.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_separator(char c) { return c == '/' || c == '\\'; }

// The source's name as the interface records it. A run without prompts and
// console output (a batch rebuilding numbered copies) records a source in a
// directory whose name begins with a digit as if it lay in "ui" beside it.
std::string recorded_source_name() {
  const Options& o = options();
  std::string name = o.source_name;
  if (!o.quiet || !o.no_prompt) return name;
  std::size_t name_start = name.size();
  while (name_start > 0 && !is_separator(name[name_start - 1])) --name_start;
  if (name_start == 0) return name;
  std::size_t directory_start = name_start - 1;
  while (directory_start > 0 && !is_separator(name[directory_start - 1])) --directory_start;
  if (directory_start < name_start - 1 && is_digit(name[directory_start]))
    name.replace(directory_start, name_start - 1 - directory_start, "ui");
  return name;
}

}  // namespace

std::int32_t write_interface(int slot, const OutputImage& image) {
  const std::string name = recorded_source_name();
  // The name and its NUL must fit the header's field.
  if (name.size() >= static_cast<std::size_t>(CA_SOURCE_NAME_ROOM)) {
    report_msg_global(M_CREATE_ERROR, name);
    return 0;
  }
  set_interface_source_name(name);
  set_config_area_kind(FK_INTERFACE);
  const SegmentEntry* s = macro_file.segments;
  const std::size_t keys = s[SEG_PUBLICS].offset;
  const std::size_t publics = static_cast<std::size_t>(s[SEG_CODE].offset) - keys;
  std::vector<std::uint8_t> publics_and_padding(image.publics.begin(), image.publics.end());
  publics_and_padding.resize(publics, 0);
  bool written = write_slot(INTERFACE_HEADER_SIZE, config_area.area.bytes, slot) != 0;
  if (written && keys != 0) written = write_slot(keys, image.key_tables.data(), slot) != 0;
  if (written && publics != 0) written = write_slot(publics, publics_and_padding.data(), slot) != 0;
  if (written && s[SEG_CODE].size != 0) written = write_slot(s[SEG_CODE].size, image.code.data(), slot) != 0;
  if (!written) return 0;
  return INTERFACE_HEADER_SIZE + s[SEG_CODE].offset + s[SEG_CODE].size;
}

bool write_settings(int slot) {
  set_config_area_kind(FK_CONFIG);
  return write_slot(CONFIG_AREA_SIZE, config_area.area.bytes, slot) != 0;
}

bool write_separate_file(bool settings, const OutputImage& image) {
  // After a burn-in attempt the executable's resolved name; with -s the name
  // as given, whose last component counts as a file name.
  const std::string& editor = install.editor_path.empty() ? options().editor_name : install.editor_path;
  std::string target;
  path_prefix(target, editor);
  target += settings ? SETTINGS_FILE_NAME : INTERFACE_FILE_NAME;
  continue_line(format_message(
      settings ? "Creating separate settings files '%s'" : "Creating separate user-interface file '%s'", target));
  const int work = create_work_file(target);
  if (work < 0) return false;
  const bool written = settings ? write_settings(work) : write_interface(work, image) != 0;
  if (!written) {
    close_slot(work);
    return false;
  }
  return replace_with_work_file(work, target);
}
