/*
 * Gathers the pieces of a compiled unit as views, works out where each segment lies, fills two
 * headers and writes the macro file. finish_output sets the order: the segment table and the entry
 * points go into the headers before install_interface or write_macro_file runs, because the table
 * also tells the writers how many bytes to take. The interface header is the front of
 * config_area.area, while the macro file has its own in macro_file.header. An error counted on the
 * console stops finish_output before it touches either.
 */
#include "output/macro_file.h"

#include <algorithm>
#include <cstring>

#include "codegen/code_buffer.h"
#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/options.h"
#include "driver/termination.h"
#include "keys/key_tables.h"
#include "output/debug_info.h"
#include "output/interface_install.h"
#include "output/publics_block.h"
#include "source/preprocessor.h"
#include "symbols/symbols.h"

MacroFileState macro_file;

void reset_macro_file() { macro_file = {}; }

// The image owns nothing. publics_block rebuilds its buffer on each call, so calling this again
// invalidates the publics view of an earlier image.
OutputImage output_image() {
  OutputImage image;
  image.key_tables = key_table_segment();
  // Before the key tables are written a unit has just the empty unnamed one.
  if (image.key_tables.empty()) image.key_tables = EMPTY_KEY_SEGMENT;
  image.publics = publics_block();
  if (image.publics.empty()) image.publics = EMPTY_PUBLICS;
  image.code = code_image();
  for (int i = 0; i < ENTRY_POINT_COUNT; ++i) {
    auto which = static_cast<PredefinedProc>(i);
    image.entry_points[i] = entry_point_address(which);
    image.entry_masks[i] = entry_point_mask(which);
  }
  image.prompt_keys = symbols.prompt_keys;
  return image;
}

namespace {

std::uint8_t* segment_field(std::uint8_t* header, int entry) {
  return header + CA_SEGMENTS + SEGMENT_ENTRY_SIZE * entry;
}

std::uint16_t low16(std::size_t value) { return static_cast<std::uint16_t>(value & 0xFFFFu); }

void copy_segments_to_headers() {
  for (int entry = 0; entry < SEGMENT_COUNT; ++entry) {
    const SegmentEntry& e = macro_file.segments[entry];
    std::uint8_t* area = segment_field(config_area.area.bytes, entry);
    store_le16(area, e.size);
    store_le32(area + 2, e.offset);
    std::uint8_t* header = segment_field(macro_file.header.bytes, entry);
    store_le16(header, e.size);
    // The same 16-bit offset widens differently in the two headers: 0x9000 is stored as 0x00009000
    // in the configuration area but as 0xFFFF9000 here.
    auto widened = static_cast<std::int32_t>(static_cast<std::int16_t>(e.offset));
    store_le32(header + 2, static_cast<std::uint32_t>(widened));
  }
}

}  // namespace

// A mask of 3 stores the address in both headers, 1 or 2 in just one; the header left out keeps
// what it held. An undefined entry point, -1, is stored as 0xFFFFFFFF.
void store_entry_points(const OutputImage& image) {
  for (int i = 0; i < ENTRY_POINT_COUNT; ++i) {
    auto value = static_cast<std::uint32_t>(image.entry_points[i]);
    if (image.entry_masks[i] & EP_INTERFACE) store_le32(config_area.area.bytes + CA_ENTRY_POINTS + 4 * i, value);
    if (image.entry_masks[i] & EP_MACRO_FILE) store_le32(macro_file.header.bytes + CA_ENTRY_POINTS + 4 * i, value);
  }
}

void compute_segment_table(bool pad) { compute_segment_table(pad, output_image()); }

void compute_segment_table(bool pad, const OutputImage& image) {
  SegmentEntry* s = macro_file.segments;
  s[SEG_KEY_TABLES].offset = 0;
  // The empty table is recognised by its length of 10 alone. With size 0 the publics start at
  // offset 0 and write_macro_file writes no key-table bytes.
  s[SEG_KEY_TABLES].size = image.key_tables.size() == EMPTY_KEY_SEGMENT_SIZE ? 0 : low16(image.key_tables.size());
  s[SEG_PUBLICS].offset = s[SEG_KEY_TABLES].size;
  s[SEG_PUBLICS].size = low16(image.publics.size());
  s[SEG_CODE].size = low16(image.code.size());
  unsigned code_offset = static_cast<unsigned>(s[SEG_PUBLICS].offset) + s[SEG_PUBLICS].size;
  // Example: 0x123 leaves remainder 3, so 13 is added and the code starts at 0x130. The publics
  // size stays unpadded; write_interface takes the gap from the two offsets and fills it with
  // zeros.
  if (pad && options().burn_in && code_offset % 16 != 0) code_offset += 16 - code_offset % 16;
  s[SEG_CODE].offset = low16(code_offset);
  copy_segments_to_headers();
}

void finish_output() { finish_output(output_image()); }

void finish_output(const OutputImage& image) {
  if (console.error_count > 0) return;
  // Has to precede the steps below, which store this unit's own values over the copied ones. In
  // configuration mode the whole area is written instead of this header.
  if (!config_area.config_mode) std::memcpy(macro_file.header.bytes, config_area.area.bytes, CA_ENTRY_POINTS);
  bool burn_in = options().burn_in;
  options().burn_in = false;
  compute_segment_table(false, image);
  store_entry_points(image);
  store_le32(config_area.area.bytes + CA_KEY_ASSIGNMENTS, static_cast<std::uint32_t>(macro_file.key_assignments_help));
  store_le32(config_area.area.bytes + CA_PROMPT_KEYS, static_cast<std::uint32_t>(image.prompt_keys));
  options().burn_in = burn_in;
  // An interface goes into the editor or its settings files instead.
  if (burn_in) {
    install_interface(image);
    return;
  }
  write_macro_file(image);
}

void write_output(int slot, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  write_slot(bytes.size(), bytes.data(), slot);
}

void write_macro_file() { write_macro_file(output_image()); }

void write_macro_file(const OutputImage& image) {
  // Expects files.top_slot to be back at 0, the number of the map file's slot, before the output
  // is created.
  if (files.top_slot != 0) report_msg(M_INTERNAL_TOO_MANY_FILES);

  const std::string& name = options().macro_name;
  int slot = create_file('w', name);
  macro_file.output_slot = slot;
  macro_file.output_opened = true;
  termination_output_started();
  if (slot >= 0) files.slots[slot].delete_on_close = true;
  continue_line(format_message("Writing output to file '%s'", name));

  std::vector<std::uint8_t> compressed;
  LineList& lines = preprocessor.text_lines;
  compress_lines(lines.bytes.size(), lines.bytes.data(), compressed);
  // lines is a reference, so this empties the preprocessor's own list. From here on the text
  // exists only as first_text and the compressed copy, and a second call would find no lines to
  // compress.
  lines = {};
  const std::string& first = preprocessor.first_text;
  std::size_t text_size = first.size() + compressed.size();
  // The header has 16 bits for the text size, and the first line counts towards it: 65535 bytes is
  // the largest block that fits.
  if (text_size > 0xFFFFu) report_msg_global(M_MACRO_TOO_LONG);

  if (config_area.config_mode) {
    config_area.area.bytes[CA_KIND] = FK_CONFIG;
    write_output(slot, config_area.area.bytes);
  } else {
    std::uint8_t* header = macro_file.header.bytes;
    header[CA_KIND] = FK_MACRO;
    // In this row the offset field holds the length of the first line, not a position: 20 bytes of
    // first line and 300 compressed bytes give size 320 and offset 20.
    std::uint8_t* text_entry = header + CA_SEGMENTS + SEGMENT_ENTRY_SIZE * SEG_TEXT;
    store_le16(text_entry, static_cast<std::uint32_t>(text_size));
    store_le32(text_entry + 2, static_cast<std::uint32_t>(first.size()));
    write_output(slot, macro_file.header.bytes);
  }

  write_output(slot, {reinterpret_cast<const std::uint8_t*>(first.data()), first.size()});
  write_output(slot, compressed);
  compressed = {};

  std::size_t key_size = macro_file.segments[SEG_KEY_TABLES].size;
  // Goes by the table's size, not the view's, so an empty key table of 10 bytes is left out. The
  // minimum keeps first() within the view, as it requires.
  write_output(slot, image.key_tables.first(std::min(key_size, image.key_tables.size())));
  if (!config_area.config_mode) write_output(slot, image.publics);
  write_output(slot, image.code);
  // The file is complete only with the debugger information it was asked for.
  if (options().want_debug_info) write_debug_info(slot);
  if (slot >= 0) files.slots[slot].delete_on_close = false;
}
