// The number conversion shared by the whole compiler: number tokens, the -d
// option, escape sequences and the field widths of the message formatter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct NumberState {
  // When not 0, the most characters the next convert_number may use; every
  // call resets it to 0.
  int digits_limit = 0;
  // The characters the last convert_number used (blanks, sign, prefix or
  // suffix and digits).
  int digits_used = 0;
};
extern NumberState numbers;
void reset_numbers();

// Leading blanks and tabs, an optional sign, then digits of base (2..36, any
// other base is 10). Base 0 takes a "0x" prefix or a "b"/"h" suffix into
// account. Values wrap at 32 bits.
std::int32_t convert_number(int base, std::string_view text);
// convert_number with base 0; reports "invalid number" unless all of text
// was used.
std::int32_t parse_number(std::string_view text);

// The text of n in base (2..36): digits and lower-case letters, a minus sign
// only in base 10; other bases show the value as unsigned. Empty for a base
// outside 2..36.
std::string number_text(std::int32_t n, std::int32_t base);
