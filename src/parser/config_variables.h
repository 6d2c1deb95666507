// The table of configuration variables and its lookup by name.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

enum ConfigStorage : std::uint8_t {
  CS_NONE = 0,     // no longer used by the editor: nothing is read or stored
  CS_STRING = 1,   // place: string setting index
  CS_INTEGER = 2,  // place: integer setting index
  CS_COMMAND = 3,  // place: built-in command code
};

enum ConfigAccess : std::uint8_t {
  CV_NO_SET = 0x01,
  CV_NO_QUERY = 0x02,
  CV_NOT_IN_CONFIG = 0x04,
  CV_SET_COMMAND = 0x08,
  CV_QUERY_COMMAND = 0x10,
  CV_RUN_TIME_ONLY = CV_NOT_IN_CONFIG | CV_SET_COMMAND | CV_QUERY_COMMAND,
};

struct ConfigVariable {
  bool internal_only;
  std::string_view name;
  std::uint8_t access;  // CV_...
  std::int32_t type;    // 17, 18, 36 or 40
  ConfigStorage storage;
  std::int32_t place;  // setting index or command code
  const char* note;    // null, or the text appended to warning 108
};

namespace config_data {
inline constexpr const char* NO_NOTE = nullptr;
inline constexpr ConfigVariable VARIABLES[] = {
#define CONFIG_VARIABLE(internal, name, access, type, storage, place, note) \
  {internal != 0, name, access, type, storage, place, note},
#include "parser/config_variables.def"
#undef CONFIG_VARIABLE
};
}  // namespace config_data

inline constexpr const auto& CONFIG_VARIABLES = config_data::VARIABLES;
constexpr int CONFIG_VARIABLE_COUNT = static_cast<int>(std::size(CONFIG_VARIABLES));

// Registers the table with the built-in name index (once at start-up).
void register_config_variables();
// The row called name (any case), hidden rows included; none for a name that
// does not begin with a letter.
const ConfigVariable* config_variable_named(std::string_view name);
