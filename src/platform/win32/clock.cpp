// Times through the Windows clock and its own time-zone rules.
#include "platform/clock.h"

#include <windows.h>

bool dos_time_from_epoch(std::int64_t seconds, bool local, std::uint16_t& time, std::uint16_t& date) {
  // FILETIME counts 100-nanosecond steps from 1601.
  constexpr std::int64_t EPOCH_DIFFERENCE = 11644473600;
  // These bounds keep the sum and the multiplication below from overflowing; the lowest second
  // accepted gives tick 0. A false return leaves time and date untouched.
  if (seconds < -EPOCH_DIFFERENCE || seconds > (INT64_MAX / 10000000) - EPOCH_DIFFERENCE) return false;
  auto ticks = static_cast<std::uint64_t>((seconds + EPOCH_DIFFERENCE) * 10000000);
  FILETIME universal{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  FILETIME moment = universal;
  // The system applies the offset in force now, daylight saving included, even to a moment in
  // another season.
  if (local && !::FileTimeToLocalFileTime(&universal, &moment)) return false;
  SYSTEMTIME parts;
  if (!::FileTimeToSystemTime(&moment, &parts)) return false;
  dos_pack_time(parts.wYear, parts.wMonth, parts.wDay, parts.wHour, parts.wMinute, parts.wSecond, time, date);
  return true;
}

bool os_current_dos_time(std::uint16_t& time, std::uint16_t& date) {
  SYSTEMTIME now;
  ::GetSystemTime(&now);
  // These parts are UTC; no local conversion takes place here.
  dos_pack_time(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, time, date);
  return true;
}
