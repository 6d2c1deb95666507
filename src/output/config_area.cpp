/*
 * Holds the one configuration area and edits it in place. reset_config_area restores the template
 * and clears config_mode, so it has to run before the setters, whose changes it would wipe out.
 */
#include "output/config_area.h"

#include <cstring>

ConfigAreaState config_area;

void reset_config_area() { config_area = {}; }

void set_config_mode(bool on) { config_area.config_mode = on; }

void store_integer_setting(int index, std::int32_t value) {
  if (index < 0 || index >= INTEGER_SETTING_COUNT) return;
  store_le16(settings_block() + integer_setting_offset(index), static_cast<std::uint32_t>(value) & 0xFFFFu);
}

void store_string_setting(int index, std::string_view text) {
  if (index < 0 || index >= STRING_SETTING_COUNT) return;
  const StringSetting& setting = STRING_SETTINGS[index];
  const auto room = static_cast<std::size_t>(setting.max_length);
  if (text.size() > room) text = text.substr(0, room);
  std::uint8_t* at = settings_block() + setting.offset;
  // The maximum length at offset 0 stays as the template set it; only the current length changes.
  store_le16(at + 2, static_cast<std::uint32_t>(text.size()));
  std::memcpy(at + STRING_SETTING_HEAD, text.data(), text.size());
  at[STRING_SETTING_HEAD + text.size()] = 0;
}

void set_config_area_kind(std::uint8_t kind) { config_area.area.bytes[CA_KIND] = kind; }

void set_interface_source_name(std::string_view name) {
  std::uint8_t* at = config_area.area.bytes + CA_SOURCE_NAME;
  std::memset(at, 0, CA_SOURCE_NAME_ROOM);
  // Cutting to 254 bytes leaves the last of the 255 cleared ones as the terminator.
  if (name.size() >= static_cast<std::size_t>(CA_SOURCE_NAME_ROOM)) name = name.substr(0, CA_SOURCE_NAME_ROOM - 1);
  std::memcpy(at, name.data(), name.size());
}
