// The layout and the defaults of the editor's settings block, which follows
// the interface header in the configuration area.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

constexpr int STRING_SETTING_HEAD = 4;         // maximum length and current length, 16 bits each
constexpr int INTEGER_SETTINGS_OFFSET = 3282;  // the first integer setting, from the block's start

struct StringSetting {
  std::int32_t offset;            // of its maximum-length word in the block
  std::int32_t max_length;        // characters; one more byte holds the NUL
  std::string_view default_text;  // may hold NUL bytes (the sets)
};

struct IntegerSetting {
  std::int32_t default_value;
  bool ranged;  // a configuration section checks the value against min..max
  std::int32_t min;
  std::int32_t max;
};

namespace settings_data {

inline constexpr StringSetting STRINGS[] = {
#define STRING_SETTING(index, offset, max_length, text) {offset, max_length, std::string_view(text, sizeof(text) - 1)},
#include "output/settings_block.def"
#undef STRING_SETTING
};

inline constexpr IntegerSetting INTEGERS[] = {
#define INTEGER_SETTING(index, value, ranged, min, max) {value, ranged != 0, min, max},
#include "output/settings_block.def"
#undef INTEGER_SETTING
};

}  // namespace settings_data

inline constexpr const auto& STRING_SETTINGS = settings_data::STRINGS;
inline constexpr const auto& INTEGER_SETTINGS = settings_data::INTEGERS;
constexpr int STRING_SETTING_COUNT = static_cast<int>(std::size(STRING_SETTINGS));
constexpr int INTEGER_SETTING_COUNT = static_cast<int>(std::size(INTEGER_SETTINGS));

constexpr std::int32_t integer_setting_offset(int index) { return INTEGER_SETTINGS_OFFSET + 2 * index; }
