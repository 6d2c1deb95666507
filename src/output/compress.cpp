/*
 * Packs length-prefixed lines into a stream of 4-bit items and unpacks it again. line_list_append
 * builds the records; compress_lines walks them twice through for_each_record, first to count byte
 * values for the symbol table, then to write each line through put_line and NibbleWriter.
 * decompress_lines reads the same items back through NibbleReader. Both directions must agree on
 * the item codes and the order of halves, so a change to one needs the matching change in the
 * other.
 */
#include "output/compress.h"

#include "driver/diagnostics.h"
#include "output/config_area.h"

void line_list_append(LineList& list, std::string_view text, int column, int line, int file_number) {
  if (list.count >= LINE_LIST_MAX_COUNT) {
    report_msg_at(column, line, file_number, M_MACRO_TOO_LONG);
    return;
  }
  if (text.size() > COMPRESSED_LINE_MAX) {
    report_string_truncated_at(column, line, file_number);
    text = text.substr(0, COMPRESSED_LINE_MAX);
  }
  // An offset, not a pointer, since the resize may move the bytes. "abc" in an empty list becomes
  // 03 00 61 62 63.
  std::size_t at = list.bytes.size();
  list.bytes.resize(at + 2 + text.size());
  store_le16(list.bytes.data() + at, static_cast<std::uint32_t>(text.size()));
  text.copy(reinterpret_cast<char*>(list.bytes.data() + at + 2), text.size());
  ++list.count;
}

namespace {

// Packs 4-bit items two to a byte, the first of each pair in the low half.
struct NibbleWriter {
  std::vector<std::uint8_t>& out;
  std::uint8_t pending = 0;
  bool holding = false;

  void put(unsigned nibble) {
    nibble &= 15u;
    if (!holding) {
      pending = static_cast<std::uint8_t>(nibble);
      holding = true;
    } else {
      out.push_back(static_cast<std::uint8_t>(nibble * 16u + pending));
      holding = false;
    }
  }
  // High half first, although put fills the low half of a byte first: 0x41 written at a byte
  // boundary is stored as 0x14. The second call relies on put to mask off the high half.
  void put_literal(unsigned byte) {
    put(byte >> 4);
    put(byte);
  }
};

struct LineRecord {
  const std::uint8_t* text;
  std::size_t length;
};

// Calls visit for every record; a record cut off by the end of the list keeps
// the characters that are there, and one longer than a line may be is cut.
template <class Visit>
void for_each_record(std::size_t length, const std::uint8_t* records, Visit visit) {
  std::size_t at = 0;
  while (at + 2 <= length) {
    std::size_t size = load_le16(records + at);
    at += 2;
    if (size > length - at) size = length - at;
    visit(LineRecord{records + at, size > COMPRESSED_LINE_MAX ? COMPRESSED_LINE_MAX : size});
    // Advances by the stored size, not the cut one, or the next length would be read from the
    // middle of this text.
    at += size;
  }
}

void put_character(NibbleWriter& writer, const std::uint8_t rank[256], std::uint8_t c) {
  if (rank[c] != 0) {
    // rank holds slot + 1, so that 0 can mean the value is not in the table.
    writer.put(rank[c] - 1u);
  } else {
    writer.put(14);
    writer.put_literal(c);
  }
}

void put_line(NibbleWriter& writer, const std::uint8_t rank[256], LineRecord line) {
  writer.put_literal(static_cast<unsigned>(line.length & 0xFFu));
  std::size_t p = 0;
  while (p < line.length) {
    std::uint8_t c = line.text[p];
    // A run pays off from two equal bytes for an escaped value, from three
    // for one of the table's values.
    std::size_t needed = rank[c] != 0 ? 3 : 2;
    // A table value takes one item and its run three; an escaped value takes three and its run
    // five, against six for two copies. The bound is tested first so that the loop stays inside
    // the line.
    bool run = p + needed <= line.length;
    for (std::size_t k = 1; run && k < needed; ++k) run = line.text[p + k] == c;
    if (run) {
      std::size_t taken = 0;
      // The count item holds taken - 2, at most 15, hence 17. Twenty equal table values become a
      // run of 17 and a run of 3.
      while (p < line.length && line.text[p] == c && taken < 17) {
        ++p;
        ++taken;
      }
      writer.put(15);
      writer.put(static_cast<unsigned>(taken - 2));
    } else {
      ++p;
    }
    put_character(writer, rank, c);
  }
}

}  // namespace

int compress_lines(std::size_t length, const std::uint8_t* records, std::vector<std::uint8_t>& compressed) {
  compressed.clear();
  if (length == 0) return 0;

  std::uint32_t counts[256] = {};
  std::size_t lines = 0;
  std::size_t longest = 0;
  for_each_record(length, records, [&](LineRecord line) {
    ++lines;
    if (line.length > longest) longest = line.length;
    for (std::size_t i = 0; i < line.length; ++i) ++counts[line.text[i]];
  });
  if (lines > LINE_LIST_MAX_COUNT) {
    report_msg_global(M_MACRO_TOO_LONG);
    lines = LINE_LIST_MAX_COUNT;
  }

  // The table: the most frequent values, the lowest value winning a tie;
  // unused slots stay 0.
  std::uint8_t table[COMPRESS_SYMBOLS] = {};
  for (int slot = 0; slot < COMPRESS_SYMBOLS; ++slot) {
    std::uint32_t best = 0;
    int best_value = 0;
    for (int v = 0; v < 256; ++v) {
      if (counts[v] > best) {
        best = counts[v];
        best_value = v;
      }
    }
    table[slot] = static_cast<std::uint8_t>(best_value);
    // Takes the value out of the later rounds. Once no counts are left, best stays 0 and the slot
    // gets value 0.
    counts[best_value] = 0;
  }
  std::uint8_t rank[256] = {};
  // Unused slots all hold 0, so rank[0] ends up naming the last of them; that item still decodes
  // to 0.
  for (int slot = 0; slot < COMPRESS_SYMBOLS; ++slot) rank[table[slot]] = static_cast<std::uint8_t>(slot + 1);

  compressed.reserve(2 * length + 1024);
  compressed.resize(COMPRESSED_HEAD);
  store_le16(compressed.data(), static_cast<std::uint32_t>(lines));
  for (int slot = 0; slot < COMPRESS_SYMBOLS; ++slot) compressed[static_cast<std::size_t>(2 + slot)] = table[slot];

  NibbleWriter writer{compressed};
  std::size_t written = 0;
  for_each_record(length, records, [&](LineRecord line) {
    if (written++ < lines) put_line(writer, rank, line);
  });
  // Completes a half-filled byte; after an even number of items the 0 only stays pending and is
  // never written out.
  writer.put(0);
  return static_cast<int>(longest);
}

namespace {

struct NibbleReader {
  const std::uint8_t* data;
  std::size_t length;
  std::size_t nibbles = 0;  // items read so far

  bool get(unsigned& nibble) {
    std::size_t byte = nibbles / 2;
    if (byte >= length) return false;
    nibble = (nibbles % 2 == 0) ? (data[byte] & 15u) : (data[byte] >> 4);
    ++nibbles;
    return true;
  }
  bool get_literal(unsigned& byte) {
    unsigned high = 0;
    unsigned low = 0;
    if (!get(high) || !get(low)) return false;
    byte = high * 16u + low;
    return true;
  }
};

bool get_character(NibbleReader& reader, const std::uint8_t* table, unsigned& c) {
  unsigned item = 0;
  if (!reader.get(item)) return false;
  if (item < COMPRESS_SYMBOLS) {
    c = table[item];
    return true;
  }
  if (item == 14) return reader.get_literal(c);
  return false;  // a run inside a run
}

}  // namespace

bool decompress_lines(const std::uint8_t* data, std::size_t length, std::vector<std::string>& lines, std::size_t& used,
                      std::string& error) {
  // After a failure lines keeps the lines decoded so far and used stays 0.
  lines.clear();
  used = 0;
  if (length < COMPRESSED_HEAD) {
    error = "compressed text shorter than its 16-byte head";
    return false;
  }
  std::size_t count = load_le16(data);
  const std::uint8_t* table = data + 2;
  NibbleReader reader{data + COMPRESSED_HEAD, length - COMPRESSED_HEAD};
  for (std::size_t n = 0; n < count; ++n) {
    unsigned size = 0;
    if (!reader.get_literal(size)) {
      error = "compressed text ends inside line " + std::to_string(n + 1);
      return false;
    }
    std::string text;
    while (text.size() < size) {
      unsigned item = 0;
      unsigned c = 0;
      if (!reader.get(item)) {
        error = "compressed text ends inside line " + std::to_string(n + 1);
        return false;
      }
      std::size_t repeat = 1;
      bool ok = true;
      if (item == 15) {
        unsigned r = 0;
        ok = reader.get(r) && get_character(reader, table, c);
        repeat = r + 2u;
      } else if (item == 14) {
        ok = reader.get_literal(c);
      } else {
        c = table[item];
      }
      if (!ok) {
        error = "malformed item in compressed line " + std::to_string(n + 1);
        return false;
      }
      // Tested before appending, so a line never grows past its length byte: with 4 of 5
      // characters read, a run of 2 fails.
      if (text.size() + repeat > size) {
        error = "run overruns compressed line " + std::to_string(n + 1);
        return false;
      }
      text.append(repeat, static_cast<char>(c));
    }
    lines.push_back(std::move(text));
  }
  // Rounds up to whole bytes: 5 items take 3.
  used = COMPRESSED_HEAD + (reader.nibbles + 1) / 2;
  return true;
}
