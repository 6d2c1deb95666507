// The editor's executable names: the default base name and the alternatives
// tried, in order, when no editor was named and the default does not exist.
#pragma once

#include <string_view>

constexpr std::string_view EDITOR_DEFAULT_NAME = "qpw";
constexpr std::string_view EDITOR_ALTERNATIVE_NAMES[] = {"qpw32", "qpwin", "qpe", "qpedit", "qpwedit"};
static_assert(std::size(EDITOR_ALTERNATIVE_NAMES) == 5);
