/*
 * Builds the map file's text in memory and writes it to MAP_SLOT in large pieces. map_header comes
 * first, map_line adds a row and counts its code size, and map_summary prints the totals and
 * flushes what is pending, so it has to come last. Without an open map the functions that write
 * return at once, but map_add_total and map_set_total still change the totals.
 */
#include "output/map_file.h"

#include "driver/files.h"
#include "driver/options.h"
#include "symbols/symbols.h"

MapFileState map_file;

void reset_map_file() { map_file = {}; }

namespace {

struct MapKindRow {
  const char* label;  // 9 characters
  bool in_summary;
};

// Indexed by MapKind, so the rows must keep the order of that enum. For CmdMap map_summary ignores
// in_summary and asks internal_mode() instead.
constexpr MapKindRow MAP_KINDS[MAP_KIND_COUNT] = {
    {"Unknown: ", false}, {"Label:   ", false}, {"Proc:    ", true},  {"Binary:  ", true},
    {"Publics: ", true},  {"KeyDef:  ", true},  {"CmdMap:  ", false}, {"Menu:    ", true},
    {"Help:    ", true},  {"Data:    ", true},  {"Variable:", true},
};

constexpr std::size_t NAME_FIELD = 32;
constexpr std::size_t NAME_WHOLE_LIMIT = 65;  // longer names keep only their end
constexpr std::size_t NAME_TAIL = 62;
constexpr std::size_t NUMBER_FIELD = 8;
constexpr std::size_t FLUSH_AT = 32 * 1024;

// Right-aligned in its field; a number wider than the field is written in
// full, never cut.
void put_number(std::string& out, std::int32_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() < NUMBER_FIELD) out.append(NUMBER_FIELD - digits.size(), ' ');
  out += digits;
}

void flush_pending() {
  if (map_file.pending.empty()) return;
  std::string text = std::move(map_file.pending);
  // A moved-from string has an unspecified value, so it is cleared explicitly before text is added
  // again.
  map_file.pending.clear();
  write_slot(text.size(), text.data(), MAP_SLOT);
}

void put(std::string_view text) {
  map_file.pending += text;
  if (map_file.pending.size() >= FLUSH_AT) flush_pending();
}

bool valid_kind(int kind) { return kind >= 0 && kind < MAP_KIND_COUNT; }

}  // namespace

bool map_open() { return options().want_map && files.slots[MAP_SLOT].is_open; }

void map_header() {
  if (!map_open()) return;
  put("Map file of: ");
  put(options().source_name);
  put("\r\n\r\n");
  put(std::string(47, ' '));
  put("Code   Stack\r\n");
}

std::string map_line_text(std::int32_t stack_size, std::int32_t code_size, std::string_view name, int kind,
                          bool is_public) {
  // A kind out of range is labelled as unknown, and map_add_total ignores it, so its size reaches
  // no total.
  std::string line = valid_kind(kind) ? MAP_KINDS[kind].label : MAP_KINDS[MAP_UNKNOWN].label;
  line += is_public ? '*' : ' ';
  // A name of 66 characters becomes "..." and its last 62, 65 in all. Names of 33 to 65 stay whole
  // and push the numbers to the right.
  if (name.size() > NAME_WHOLE_LIMIT) {
    line += "...";
    line += name.substr(name.size() - NAME_TAIL);
  } else {
    line += name;
    if (name.size() < NAME_FIELD) line.append(NAME_FIELD - name.size(), ' ');
  }
  put_number(line, code_size);
  put_number(line, stack_size);
  line += "\r\n";
  return line;
}

void map_line(std::int32_t stack_size, std::int32_t code_size, std::string_view name, int kind) {
  if (!map_open()) return;
  put(map_line_text(stack_size, code_size, name, kind, symbols.public_mode));
  map_add_total(kind, code_size);
}

void map_add_total(int kind, std::int32_t size) {
  if (!valid_kind(kind)) return;
  auto& total = map_file.totals[kind];
  // Added as unsigned, because overflow of a signed sum would be undefined; this way it wraps.
  total = static_cast<std::int32_t>(static_cast<std::uint32_t>(total) + static_cast<std::uint32_t>(size));
}

void map_set_total(int kind, std::int32_t size) {
  if (valid_kind(kind)) map_file.totals[kind] = size;
}

void map_summary() {
  if (!map_open()) return;
  put("\r\n");
  put(std::string(25, ' '));
  put("*** Summary ***\r\n\r\n");
  std::uint32_t sum = 0;
  for (int kind = 0; kind < MAP_KIND_COUNT; ++kind) {
    bool shown = kind == MAP_CMDMAP ? internal_mode() : MAP_KINDS[kind].in_summary;
    if (!shown) continue;
    std::string row = MAP_KINDS[kind].label;
    // The 9-character label and 34 spaces put the number field at column 43, as do "Total" and 38
    // spaces below.
    row.append(34, ' ');
    put_number(row, map_file.totals[kind]);
    row += "\r\n";
    put(row);
    // Kinds that are not listed are skipped above, so the total is the sum of the rows shown.
    sum += static_cast<std::uint32_t>(map_file.totals[kind]);
  }
  std::string total = "\r\nTotal";
  total.append(38, ' ');
  put_number(total, static_cast<std::int32_t>(sum));
  total += "\r\n";
  put(total);
  flush_pending();
}
