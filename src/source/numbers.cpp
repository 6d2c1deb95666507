/*
 * Converts between text and 32-bit integers. convert_number does the reading and leaves in the
 * shared state how many characters it used; parse_number compares that count with the text's
 * length to detect leftovers. A digit limit set in that state beforehand holds for one call.
 * number_text goes the other way and leaves the shared state alone.
 */
#include "source/numbers.h"

#include "driver/diagnostics.h"

constinit NumberState numbers;

void reset_numbers() { numbers = {}; }

namespace {

// Value of c as a digit, or 36 when it is none in any base.
int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 36;
}

}  // namespace

std::int32_t convert_number(int base, std::string_view text) {
  const std::size_t limit = numbers.digits_limit > 0 ? static_cast<std::size_t>(numbers.digits_limit) : text.size();
  numbers.digits_limit = 0;
  // Never look past the text, whatever the limit.
  const std::size_t end = limit < text.size() ? limit : text.size();
  std::size_t at = 0;

  while (at < end && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < end && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

  std::size_t suffix = 0;
  // The prefix and the suffix lie within the characters that may be used.
  if (base == 0 && end - at >= 2) {
    // The prefix is tested first, so the b of "0x1b" stays a digit (27), while "101b" is read in
    // base 2 (5).
    if (text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
      base = 16;
      at += 2;
    } else {
      char last = text[end - 1];
      if (last == 'b' || last == 'B') {
        base = 2;
        suffix = 1;
      } else if (last == 'h' || last == 'H') {
        base = 16;
        suffix = 1;
      }
    }
  }
  if (base < 2 || base > 36) base = 10;

  std::uint32_t value = 0;
  const std::uint32_t radix = static_cast<std::uint32_t>(base);
  for (; at < end; ++at) {
    int digit = digit_value(text[at]);
    if (digit >= base) break;
    value = value * radix + static_cast<std::uint32_t>(digit);
  }
  if (negative) value = 0u - value;
  // A suffix letter is no digit of its base, so the loop stopped before it: "101b" counts 3 + 1 =
  // 4.
  numbers.digits_used = static_cast<int>(at + suffix);
  return static_cast<std::int32_t>(value);
}

std::int32_t parse_number(std::string_view text) {
  std::int32_t value = convert_number(0, text);
  if (static_cast<std::size_t>(numbers.digits_used) != text.size()) report_msg(M_INVALID_NUMBER);
  return value;
}

std::string number_text(std::int32_t n, std::int32_t base) {
  if (base < 2 || base > 36) return {};
  std::uint32_t u = static_cast<std::uint32_t>(n);
  const bool negative = base == 10 && n < 0;
  // Negating as unsigned also works for -2147483648, whose magnitude does not fit in a signed
  // 32-bit integer.
  if (negative) u = 0u - u;
  std::string digits;
  // The body runs at least once, so 0 gives "0".
  do {
    const std::uint32_t d = u % static_cast<std::uint32_t>(base);
    digits.insert(digits.begin(), static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
    u /= static_cast<std::uint32_t>(base);
  } while (u != 0);
  if (negative) digits.insert(digits.begin(), '-');
  return digits;
}
