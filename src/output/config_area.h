// The configuration area: the interface header that every macro file,
// settings file and burned-in interface starts with, followed by the
// editor's settings. The compiler holds one copy, built from a template, and
// the output writers copy pieces of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "output/settings_block.h"

// Little-endian access to byte images; every binary format here uses it.
constexpr void store_le16(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFFu);
  at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFFu);
}
constexpr void store_le32(std::uint8_t* at, std::uint32_t value) {
  store_le16(at, value & 0xFFFFu);
  store_le16(at + 2, value >> 16);
}
constexpr std::uint16_t load_le16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }
constexpr std::uint32_t load_le32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(load_le16(at)) | (static_cast<std::uint32_t>(load_le16(at + 2)) << 16);
}

constexpr int INTERFACE_HEADER_SIZE = 329;
constexpr int SETTINGS_BLOCK_SIZE = 3662;
constexpr int CONFIG_AREA_SIZE = INTERFACE_HEADER_SIZE + SETTINGS_BLOCK_SIZE;  // 3991

// Byte offsets inside the area. The first 50 bytes are laid out exactly as a
// macro file header.
constexpr int CA_MARKER = 0;             // 2: 0xFFFF
constexpr int CA_SIGNATURE = 2;          // 7: "TavriQ0", no terminator
constexpr int CA_KIND = 9;               // 1: file kind (FK_...)
constexpr int CA_ENTRY_POINTS = 10;      // 4 x 4: Main, WhenLoaded, WhenPurged, MainMenu
constexpr int CA_SEGMENTS = 26;          // 4 x 6: size (16 bits) and offset (32 bits)
constexpr int CA_KEY_ASSIGNMENTS = 50;   // 4: code offset of the help "KeyAssignments", or -1
constexpr int CA_PROMPT_KEYS = 54;       // 4: key-table offset of the keydef "PromptKeys", or -1
constexpr int CA_EDITOR_LENGTH = 58;     // 4: the editor executable's own length
constexpr int CA_CONFIG_DATE = 62;       // 2: DOS date of the settings
constexpr int CA_CONFIG_TIME = 64;       // 2: DOS time of the settings
constexpr int CA_INTERFACE_DATE = 66;    // 2: DOS date of the interface
constexpr int CA_INTERFACE_TIME = 68;    // 2: DOS time of the interface
constexpr int CA_INTERFACE_LENGTH = 70;  // 4: 329 plus the interface's segments
constexpr int CA_SOURCE_NAME = 74;       // 255: interface source name, NUL-terminated
constexpr int CA_SOURCE_NAME_ROOM = 255;
constexpr int CA_SETTINGS = INTERFACE_HEADER_SIZE;

constexpr int SIGNATURE_LENGTH = 7;
constexpr char FILE_SIGNATURE[SIGNATURE_LENGTH + 1] = "TavriQ0";
constexpr int ENTRY_POINT_COUNT = 4;
constexpr int SEGMENT_COUNT = 4;
constexpr int SEGMENT_ENTRY_SIZE = 6;

// File kinds (byte 9).
enum FileKind : std::uint8_t {
  FK_MACRO = 0,
  FK_CONFIG = 1,           // configuration macro file, settings file
  FK_DEBUG_INFO = 4,       // the debugger information block
  FK_INTERFACE = 5,        // burned-in or separate interface
  FK_INTERFACE_ALT = 254,  // interface burned in with the "~" option
};

struct ConfigArea {
  std::uint8_t bytes[CONFIG_AREA_SIZE];
};

// The settings block with every default: each string setting's lengths and
// text, each integer setting's value; every other byte 0.
constexpr void fill_settings_defaults(std::uint8_t* block) {
  for (const StringSetting& s : STRING_SETTINGS) {
    std::uint8_t* at = block + s.offset;
    store_le16(at, static_cast<std::uint32_t>(s.max_length));
    store_le16(at + 2, static_cast<std::uint32_t>(s.default_text.size()));
    for (std::size_t i = 0; i < s.default_text.size(); ++i)
      at[STRING_SETTING_HEAD + i] = static_cast<std::uint8_t>(s.default_text[i]);
  }
  for (int i = 0; i < INTEGER_SETTING_COUNT; ++i)
    store_le16(block + integer_setting_offset(i), static_cast<std::uint32_t>(INTEGER_SETTINGS[i].default_value));
}

// The template every compilation starts from: marker, signature, kind 5,
// no entry points, no help or prompt-key offsets, the default settings.
constexpr ConfigArea config_area_template() {
  ConfigArea area{};
  area.bytes[CA_MARKER] = 0xFF;
  area.bytes[CA_MARKER + 1] = 0xFF;
  for (int i = 0; i < SIGNATURE_LENGTH; ++i)
    area.bytes[CA_SIGNATURE + i] = static_cast<std::uint8_t>(FILE_SIGNATURE[i]);
  area.bytes[CA_KIND] = FK_INTERFACE;
  for (int i = 0; i < 4 * ENTRY_POINT_COUNT; ++i) area.bytes[CA_ENTRY_POINTS + i] = 0xFF;
  for (int i = 0; i < 4; ++i) {
    area.bytes[CA_KEY_ASSIGNMENTS + i] = 0xFF;
    area.bytes[CA_PROMPT_KEYS + i] = 0xFF;
  }
  fill_settings_defaults(area.bytes + CA_SETTINGS);
  return area;
}

struct ConfigAreaState {
  ConfigArea area = config_area_template();
  // Set by the first configuration section: the output becomes a
  // configuration macro file (or settings file) with the whole area in front.
  bool config_mode = false;
};
extern ConfigAreaState config_area;
void reset_config_area();

// The settings part of the area.
inline std::uint8_t* settings_block() { return config_area.area.bytes + CA_SETTINGS; }

// What a configuration section changes.
void set_config_mode(bool on);
// Stores the low 16 bits of value into integer setting index.
void store_integer_setting(int index, std::int32_t value);
// Stores text (at most the setting's maximum length), its NUL and its
// current length; the bytes after the NUL keep what they held.
void store_string_setting(int index, std::string_view text);
// The file kind at byte 9 and the source name at 74 (the interface writers).
void set_config_area_kind(std::uint8_t kind);
void set_interface_source_name(std::string_view name);
