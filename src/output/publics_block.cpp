/*
 * Lays out the collected publics as one block of bytes with little-endian words. The head is
 * reserved first and filled in last, once the total length is known.
 */
#include "output/publics_block.h"

#include <vector>

#include "symbols/symbols.h"

namespace {

// Rebuilt on every call; nothing else keeps it.
struct PublicsBlockState {
  std::vector<std::uint8_t> bytes;
};
PublicsBlockState publics_out;

// Keeps the low 16 bits, so an address of -1 becomes 0xFFFF. The block must already reach past at
// + 1.
void put_word(std::vector<std::uint8_t>& block, std::size_t at, std::uint32_t v) {
  block[at] = static_cast<std::uint8_t>(v & 0xFF);
  block[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

std::span<const std::uint8_t> publics_block() {
  std::vector<std::uint8_t>& block = publics_out.bytes;
  block.assign(PUBLICS_HEAD_SIZE, 0);
  for (const PublicEntry& entry : symbols.publics) {
    std::size_t length = std::min(entry.name.size(), PUBLIC_NAME_MAX);
    std::size_t at = block.size();
    // Growing may move the buffer, hence an index and not a pointer. The zero fill supplies bytes
    // 5 to 12, which nothing below sets.
    block.resize(at + public_record_size(length), 0);
    // A 5-character name takes 19 bytes and gets link 17.
    put_word(block, at + PR_LINK, static_cast<std::uint32_t>(length + 12));
    put_word(block, at + PR_ADDRESS, static_cast<std::uint32_t>(entry.address));
    block[at + PR_KIND] = entry.kind;
    block[at + PR_NAME_LEN] = static_cast<std::uint8_t>(length);
    std::copy_n(entry.name.data(), length, block.begin() + static_cast<std::ptrdiff_t>(at + PR_NAME));
  }
  put_word(block, 0, static_cast<std::uint32_t>(block.size()));
  put_word(block, 2, static_cast<std::uint32_t>(symbols.publics.size()));
  return block;
}
