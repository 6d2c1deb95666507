#include "output/binding_source.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/options.h"
#include "driver/termination.h"
#include "output/debug_info.h"
#include "output/macro_file.h"
#include "platform/paths.h"
#include "symbols/symbols.h"

namespace {

constexpr std::size_t LINE_FULL = 70;  // a line is ended once it is longer (12 bytes)

// One member's bytes, 12 to a line. After a full line the separator is
// kept when more bytes follow (more_after: the position from which
// nothing follows); a partial line at the member's end gets none.
void put_bytes(std::string& out, std::span<const std::uint8_t> data, std::size_t from, std::size_t to,
               std::size_t more_before) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string line;
  for (std::size_t i = from; i < to; ++i) {
    line += line.empty() ? "  0x" : ", 0x";
    line += HEX[data[i] >> 4];
    line += HEX[data[i] & 0xF];
    if (line.size() > LINE_FULL) {
      if (i + 1 < more_before) line += ", ";
      out += line;
      out += "\r\n";
      line.clear();
    }
  }
  if (!line.empty()) {
    out += line;
    out += "\r\n";
  }
}

struct Boundary {
  std::int32_t at;
  const std::string* name;  // the member that starts here; none at the end
};

// The members of one pass, which must follow each other.
bool boundaries(std::vector<Boundary>& list, std::int32_t kind_or_public, std::int32_t end) {
  list.clear();
  std::int32_t previous = 0;
  for (const Symbol* sym = symbols.global_scope.first; sym; sym = sym->next) {
    bool member = kind_or_public == 0 ? (sym->flags & SF_PUBLIC) != 0 : sym->kind == SK_KEYDEF && sym->addr >= 0;
    if (!member) continue;
    if (sym->addr < previous || sym->addr > end) return false;
    previous = sym->addr;
    list.push_back({sym->addr, &sym->name});
  }
  list.push_back({end, nullptr});
  return true;
}

// One pass: a member before the first boundary (named by the caller), then
// one per boundary up to the end, where the pass stops.
void put_pass(std::string& source, std::string& header, std::span<const std::uint8_t> data,
              const std::vector<Boundary>& list, std::size_t more_before) {
  std::int32_t previous = 0;
  auto end = static_cast<std::int32_t>(data.size());
  for (const Boundary& b : list) {
    header += format_message("[%d];\r\n", b.at - previous);
    source += "{\r\n";
    put_bytes(source, data, static_cast<std::size_t>(previous), static_cast<std::size_t>(b.at), more_before);
    if (b.at >= end) return;
    source += "},\r\n";
    header += "    unsigned char ";
    header += *b.name;
    previous = b.at;
  }
}

void write_file(int slot, const std::string& text) {
  write_output(slot, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

int create_output(const std::string& name) {
  int slot = create_file('w', name);
  if (slot >= 0) files.slots[slot].delete_on_close = true;
  return slot;
}

void complete_output(int slot) {
  if (slot < 0) return;
  files.slots[slot].delete_on_close = false;
  close_slot(slot);
}

}  // namespace

bool binding_texts(std::span<const std::uint8_t> code, std::span<const std::uint8_t> key_tables, std::string& source,
                   std::string& header) {
  std::vector<Boundary> code_members;
  std::vector<Boundary> key_members;
  if (!boundaries(code_members, 0, static_cast<std::int32_t>(code.size())) ||
      !boundaries(key_members, SK_KEYDEF, static_cast<std::int32_t>(key_tables.size()))) {
    report_msg_global(M_INTERNAL_BINDING_ORDER);
    return false;
  }
  source = "#include \"../local.h\"\r\n#include \"bind.h\"\r\n\r\nBindStuff bind_stuff = {\r\n";
  header = "typedef struct {\r\n    unsigned char BuiltInMacroBase";
  put_pass(source, header, code, code_members, code.size());
  source += "},\r\n";
  header += "    unsigned char KeyDefBase";
  put_pass(source, header, key_tables, key_members, SIZE_MAX);
  source += "},\r\n};\r\n";
  header += "} BindStuff;\r\n\r\nextern BindStuff bind_stuff;\r\n";
  return true;
}

void write_binding_source() {
  const Options& o = options();
  continue_line(format_message("Writing output to file '%s'", o.macro_name));
  OutputImage image = output_image();
  compute_segment_table(true, image);
  store_entry_points(image);
  std::size_t key_size = macro_file.segments[SEG_KEY_TABLES].size;
  std::span<const std::uint8_t> keys = image.key_tables.first(std::min(key_size, image.key_tables.size()));
  std::string source;
  std::string header;
  if (!binding_texts(image.code, keys, source, header)) return;
  // The .c and .h are this run's from here on, whatever happens next.
  termination_output_started();
  int source_slot = create_output(o.macro_name);
  int header_slot = create_output(o.header_name);
  write_file(source_slot, source);
  write_file(header_slot, header);
  complete_output(header_slot);
  complete_output(source_slot);
}

std::string binding_debug_name() {
  std::string name = options().macro_name;
  std::size_t dot = path_extension_start(name);
  if (dot != std::string::npos) name.resize(dot);
  return name + EXT_MACRO;
}

void write_binding_debug_file() {
  std::string name = binding_debug_name();
  int slot = create_output(name);
  continue_line(format_message("Writing output to file '%s'", name));
  write_debug_info(slot);
  complete_output(slot);
}
