// The publics segment of a macro file, built from the entries the symbol
// table collected.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "output/macro_file.h"

// The record keeps the name length in one byte: longer names are cut.
constexpr std::size_t PUBLIC_NAME_MAX = 255;

// Bytes one record takes for a name of this length.
constexpr std::size_t public_record_size(std::size_t name_length) {
  return std::min(name_length, PUBLIC_NAME_MAX) + PUBLIC_RECORD_FIXED;
}

// The block of the publics collected so far, head included; valid until the
// next call.
std::span<const std::uint8_t> publics_block();
