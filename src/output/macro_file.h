// The macro file: a 50-byte header, the text block of "$" lines, the key
// tables, the publics and the code image. A configuration macro file puts the
// whole configuration area in front instead of the header and leaves the
// publics out.
//
// The header's segment table describes the key-table, publics and code
// segments by offsets counted from the start of the key-table segment, and
// the text block by its size and the length of its verbatim first line.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "output/config_area.h"

constexpr int MACRO_HEADER_SIZE = 50;

struct MacroFileHeader {
  std::uint8_t bytes[MACRO_HEADER_SIZE];
};

enum SegmentIndex : std::uint8_t {
  SEG_KEY_TABLES = 0,
  SEG_PUBLICS = 1,
  SEG_CODE = 2,
  SEG_TEXT = 3,
};

// One row of the segment table as the compiler computes it (16 bits each);
// the headers store the offset widened to 32 bits.
struct SegmentEntry {
  std::uint16_t size = 0;
  std::uint16_t offset = 0;
};

// A key-table segment that holds only the empty unnamed table: one table of
// length 8 with an empty key list. It counts as no key tables at all.
constexpr int EMPTY_KEY_SEGMENT_SIZE = 10;
constexpr std::uint8_t EMPTY_KEY_SEGMENT[EMPTY_KEY_SEGMENT_SIZE] = {1, 0, 8, 0, 0, 0, 0, 0, 0, 0};

// The publics segment: a 4-byte head (total length, record count), then per
// public a record of 14 bytes and the name.
constexpr int PUBLICS_HEAD_SIZE = 4;
constexpr int PUBLICS_LIMIT = 8000;
constexpr int PUBLIC_RECORD_FIXED = 14;
constexpr int PR_LINK = 0;       // 2: name length + 12, the bytes after this word
constexpr int PR_ADDRESS = 2;    // 2: code offset, 0xFFFF when never placed
constexpr int PR_KIND = 4;       // 1: PK_...
constexpr int PR_NAME_LEN = 13;  // 1
constexpr int PR_NAME = 14;
enum PublicKind : std::uint8_t { PK_PUBLIC = 0, PK_MAIN = 1, PK_PROTECTED = 2 };
constexpr std::uint8_t EMPTY_PUBLICS[PUBLICS_HEAD_SIZE] = {4, 0, 0, 0};

// Everything of a compiled unit that goes into the file besides the text
// block, as views of the buffers their owners keep.
struct OutputImage {
  std::span<const std::uint8_t> key_tables;
  std::span<const std::uint8_t> publics;
  std::span<const std::uint8_t> code;
  // Code offsets of Main, WhenLoaded, WhenPurged and MainMenu, -1 when not
  // defined, and which headers take each: EP_MACRO_FILE, EP_INTERFACE.
  std::int32_t entry_points[ENTRY_POINT_COUNT] = {-1, -1, -1, -1};
  std::uint8_t entry_masks[ENTRY_POINT_COUNT] = {3, 3, 3, 3};
  // Key-table offset of the key definition "PromptKeys", or -1.
  std::int32_t prompt_keys = -1;
};
enum EntryPointMask : std::uint8_t { EP_INTERFACE = 1, EP_MACRO_FILE = 2 };

struct MacroFileState {
  MacroFileHeader header{};
  SegmentEntry segments[SEGMENT_COUNT] = {};
  // Code offset of the help definition "KeyAssignments", or -1; set by the
  // help compiler.
  std::int32_t key_assignments_help = -1;
  // The macro file while it is written (and afterwards, for the debugger
  // information appended to it).
  int output_slot = -1;
  bool output_opened = false;
};
extern MacroFileState macro_file;
void reset_macro_file();

// The pieces of the unit being compiled, from the modules that own them.
OutputImage output_image();

// Fills the segment table from the image and copies it into the interface
// header (offsets zero-extended) and the macro file header (sign-extended).
// With pad, while burn_in is set, the code segment starts on a multiple of 16.
void compute_segment_table(bool pad);
void compute_segment_table(bool pad, const OutputImage& image);
// Copies the entry points into the headers that take them.
void store_entry_points(const OutputImage& image);

// The last step of a compilation: nothing after errors; else fills the
// headers and writes the macro file (or hands over to the interface writer
// when burn_in is set).
void finish_output();
void finish_output(const OutputImage& image);

// Writes the macro file named options().macro_name: header or configuration
// area, text block, key tables, publics, code. The file stays marked
// delete-on-close until the last byte is written.
void write_macro_file();
void write_macro_file(const OutputImage& image);

// The one write routine of the output writers: writing nothing does nothing;
// failures are reported (and end the run) by the file layer.
void write_output(int slot, std::span<const std::uint8_t> bytes);
