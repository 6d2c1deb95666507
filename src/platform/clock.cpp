/*
 * Packs calendar times into the two 16-bit DOS words. Outside Windows, os_current_dos_time reads
 * the clock and hands it to dos_time_from_epoch, which splits it into calendar fields for
 * dos_pack_time to clamp and shift.
 */
#include "platform/clock.h"

#include <ctime>

void dos_pack_time(int year, int month, int day, int hour, int minute, int second, std::uint16_t& time,
                   std::uint16_t& date) {
  if (year < 1980) {
    year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  } else if (year > 2107) {
    // Seven bits hold the year offset, so 1980 + 127 = 2107 is the last year that fits.
    year = 2107, month = 12, day = 31, hour = 23, minute = 59, second = 58;
  }
  date = static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
  time = static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

#ifndef _WIN32
bool dos_time_from_epoch(std::int64_t seconds, bool local, std::uint16_t& time, std::uint16_t& date) {
  std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if ((local ? ::localtime_r(&moment, &parts) : ::gmtime_r(&moment, &parts)) == nullptr) return false;
  // A leap second (60) is lowered to 59, which packs as 29.
  dos_pack_time(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                parts.tm_sec > 59 ? 59 : parts.tm_sec, time, date);
  return true;
}

bool os_current_dos_time(std::uint16_t& time, std::uint16_t& date) {
  std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) return false;
  return dos_time_from_epoch(static_cast<std::int64_t>(now), false, time, date);
}
#endif
