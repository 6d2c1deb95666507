// The settings block listed by the names of its configuration variables.
#include <cstdio>
#include <string>
#include <vector>

#include "dump.h"
#include "output/config_area.h"
#include "output/settings_block.h"
#include "parser/config_variables.h"

namespace {

// The names that share each place, in table order.
std::string names_of(ConfigStorage storage, int place) {
  // Both the storage and the place must match, since string and integer settings are each numbered
  // from 0: integer 3 and string 3 are different places. Several variables may share one place,
  // and their names are then joined with commas.
  std::string names;
  for (const ConfigVariable& v : CONFIG_VARIABLES) {
    if (v.storage != storage || v.place != place) continue;
    if (!names.empty()) names += ", ";
    names += v.name;
  }
  return names.empty() ? "(no variable)" : names;
}

}  // namespace

void dump_named_settings(ByteView settings, std::string& out) {
  settings.need(0, SETTINGS_BLOCK_SIZE, "settings block");
  out += "Settings:\n";
  const unsigned head = settings.u16(0, "settings block");
  if (head != 0) out += "  head word " + std::to_string(head) + "\n";
  for (int i = 0; i < STRING_SETTING_COUNT; ++i) {
    const std::size_t at = static_cast<std::size_t>(STRING_SETTINGS[i].offset);
    // A string setting starts with two words, its maximum and its current length, and the text
    // follows after STRING_SETTING_HEAD bytes.
    const std::size_t max = settings.u16(at, "string setting");
    const std::size_t length = settings.u16(at + 2, "string setting");
    const std::size_t room = static_cast<std::size_t>(STRING_SETTINGS[i].max_length);
    char line[64];
    std::snprintf(line, sizeof line, "  string %2d ", i);
    // The stored length is capped by the table's room, so a wrong length word cannot print the
    // bytes of the next setting. A length of 300 where the room is 80 prints 80 bytes, and the
    // note below gives the 300.
    out += line + names_of(CS_STRING, i) + " = " +
           quoted(settings.data + at + STRING_SETTING_HEAD, std::min(length, room));
    if (max != room) out += " (maximum " + std::to_string(max) + ", expected " + std::to_string(room) + ")";
    if (length > room) out += " (length " + std::to_string(length) + " exceeds the setting)";
    out += "\n";
  }
  for (int i = 0; i < INTEGER_SETTING_COUNT; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "  integer %3d ", i);
    out += line + names_of(CS_INTEGER, i) + " = " +
           std::to_string(settings.u16(static_cast<std::size_t>(integer_setting_offset(i)), "integer setting")) + "\n";
  }
}
