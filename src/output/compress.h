// Compressed text: the packed form of the "$" lines of a macro file and of
// help texts. The 14 most frequent byte values get 4-bit codes, everything
// else is written as an escaped byte, and runs of one character shrink to a
// count.
//
// Layout: 16-bit line count, the 14-byte symbol table (most frequent first),
// then a stream of 4-bit items, the low half of each byte first. Per line:
// its length as a literal byte, then its characters:
//   0..13   the symbol table's entry
//   14 h l  the byte h*16+l (a "literal byte" is always high half first)
//   15 r c  r+2 copies of the character item c
// After the last line one item 0 fills a half-used last byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int COMPRESS_SYMBOLS = 14;
constexpr int COMPRESSED_HEAD = 2 + COMPRESS_SYMBOLS;
constexpr int COMPRESSED_LINE_MAX = 255;  // the length of a line is one byte
constexpr int LINE_LIST_MAX_COUNT = 65535;

// Lines waiting to be compressed: records of a 16-bit length and the
// characters.
struct LineList {
  std::vector<std::uint8_t> bytes;
  int count = 0;
};

// Appends one line. A line longer than 255 characters is cut to 255 with
// "String truncated"; a line beyond the 65,535th reports "Macro too long" and
// is dropped. Both are reported at the given position.
void line_list_append(LineList& list, std::string_view text, int column, int line, int file_number);

// Compresses the records of a line list (length bytes at records) into
// compressed, which is replaced. Returns the longest line's length; nothing
// and 0 when length is 0.
int compress_lines(std::size_t length, const std::uint8_t* records, std::vector<std::uint8_t>& compressed);

// The reverse, for listings and tests: false with a reason when the bytes do
// not hold a complete, well-formed compressed text. used is the number of
// bytes the text takes (the rest may belong to something else).
bool decompress_lines(const std::uint8_t* data, std::size_t length, std::vector<std::string>& lines, std::size_t& used,
                      std::string& error);
