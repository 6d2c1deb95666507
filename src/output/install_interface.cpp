// The interface's way into the editor: burned in when possible, else (when
// asked or agreed to) as separate files.
#include <string>

#include "driver/diagnostics.h"
#include "driver/options.h"
#include "output/config_area.h"
#include "output/interface_install.h"
#include "output/macro_file.h"

InstallState install;

void reset_install() { install = {}; }

std::int32_t interface_length(const OutputImage& image) {
  const SegmentEntry* s = macro_file.segments;
  if (s[SEG_KEY_TABLES].size == 0 && image.publics.size() <= static_cast<std::size_t>(PUBLICS_HEAD_SIZE) &&
      image.code.empty())
    return 0;
  return INTERFACE_HEADER_SIZE + s[SEG_CODE].offset + s[SEG_CODE].size;
}

namespace {

// The burn-in step reports leniently: its errors are warnings, none ends the
// run, and it falls back to the separate files.
bool burn_in_leniently(std::int32_t length, const OutputImage& image) {
  const int saved = console.report_level;
  console.report_level = 1;
  const bool done = burn_into_editor(length, image);
  console.report_level = saved;
  return done;
}

bool separate_files_wanted() {
  const Options& o = options();
  if (o.separate_files) return true;
  if (o.no_prompt) return false;
  std::string answer;
  prompt_line(8, answer, "Create separate automatically-loaded interface file(s) instead? [Y/N] ");
  return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

}  // namespace

bool install_interface(const OutputImage& image) {
  const Options& o = options();
  const std::int32_t length = interface_length(image);
  bool done = !o.separate_files && burn_in_leniently(length, image);
  if (!done) {
    if (!o.separate_files) continue_line("Unable to burn in interface - continuing...");
    if (separate_files_wanted()) {
      bool written = length == 0 || write_separate_file(false, image);
      if (config_area.config_mode) written = write_separate_file(true, image) && written;
      if (written) continue_line("Installation successful! Separate interface file(s) created.");
      done = written;
    }
  }
  if (!done) report_msg_global(M_BURN_IN_ERROR, install.editor_path.empty() ? o.editor_name : install.editor_path);
  return done;
}
