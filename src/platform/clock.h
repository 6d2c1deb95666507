// Dates and times in the MS-DOS packed format: date bits 15-9 year - 1980,
// 8-5 month, 4-0 day; time bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2.
#pragma once

#include <cstdint>

// Packs a calendar time; years before 1980 give the first representable
// moment, years after 2107 the last.
void dos_pack_time(int year, int month, int day, int hour, int minute, int second, std::uint16_t& time,
                   std::uint16_t& date);

// A moment in seconds since 1970, in universal or local time.
bool dos_time_from_epoch(std::int64_t seconds, bool local, std::uint16_t& time, std::uint16_t& date);

// The current time in universal time; false when the clock cannot be read.
bool os_current_dos_time(std::uint16_t& time, std::uint16_t& date);
