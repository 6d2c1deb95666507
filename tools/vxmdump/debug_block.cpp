// The debugger information: counts, source files, procedures, variables and
// line records, each a length byte and a text of fixed-width hexadecimal
// fields.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "dump.h"
#include "output/config_area.h"
#include "output/macro_file.h"

namespace {

// The records of the block in order.
class RecordReader {
 public:
  // Records start right behind the fixed header, which read_debug_block checks on its own.
  explicit RecordReader(ByteView block) : block_(block), at_(MACRO_HEADER_SIZE) {}

  // Returns the text of the next record and steps over it: with a length byte of 5 at position 40
  // the text is 41 to 45 and the next record starts at 46. The view points into the block, so
  // whatever must outlive the block has to be copied out.
  std::string_view next(const char* what) {
    std::size_t length = block_.u8(at_, what);
    ByteView text = block_.sub(at_ + 1, length, what);
    at_ += 1 + length;
    return {reinterpret_cast<const char*>(text.data), text.size};
  }
  bool at_end() const { return at_ >= block_.size; }
  std::size_t position() const { return at_; }

 private:
  ByteView block_;
  std::size_t at_;
};

// Takes a field of width characters: blanks then lower-case hexadecimal
// digits, or all "*" (-1).
std::int64_t field(std::string_view& text, std::size_t width, const char* what) {
  // Each call cuts its field off the front of text, so callers must ask for fields in their stored
  // order; what is left after the last one is the name, or must be empty.
  if (text.size() < width) throw DamagedFile(std::string(what) + " record is too short");
  std::string_view f = text.substr(0, width);
  text.remove_prefix(width);
  // Only a field made wholly of stars means an unknown value. A mix of stars and digits goes on to
  // the digit loop and is refused there.
  if (f.find_first_not_of('*') == std::string_view::npos) return -1;
  std::size_t digits = f.find_first_not_of(' ');
  if (digits == std::string_view::npos) throw DamagedFile(std::string(what) + " record has an empty field");
  std::int64_t value = 0;
  // Blanks are accepted only in front: "  1f" gives 1 * 16 + 15 = 31, while a blank after a digit
  // throws. The widest field read here has 8 digits, so a parsed value is never negative and -1
  // stays free for the stars.
  for (char c : f.substr(digits)) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) throw DamagedFile(std::string(what) + " record has a field that is not hexadecimal");
    value = value * 16 + d;
  }
  return value;
}

// For values that steer a loop or a sum, where an unknown count would leave no way to tell where
// the next kind of record begins.
std::int64_t known(std::int64_t count, const char* what) {
  if (count < 0) throw DamagedFile(std::string("the number of ") + what + " does not fit its field");
  return count;
}

// Shows an unknown value with a star again, as in the block.
std::string number(std::int64_t value) { return value < 0 ? "*" : std::to_string(value); }

std::string hex(std::int64_t value) {
  if (value < 0) return "*";
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

// Unpacks the DOS format: the date has years since 1980 from bit 9 up, the month in bits 5 to 8
// and the day below; the time has hours from bit 11 up, minutes in bits 5 to 10 and seconds halved
// below. A time of 0x6C4F gives 13:34:30.
std::string dos_stamp(std::int64_t date, std::int64_t time) {
  if (date < 0 || time < 0) return "*";
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(1980 + (date >> 9)),
                static_cast<int>((date >> 5) & 15), static_cast<int>(date & 31), static_cast<int>(time >> 11),
                static_cast<int>((time >> 5) & 63), static_cast<int>((time & 31) * 2));
  return text;
}

// A local's address is a frame offset (a negative 32-bit value), a global's
// an image position.
std::string address_text(std::int64_t address, bool local) {
  // This test must come before the narrowing: fffffff8 is read as the positive 4294967288 and
  // becomes -8 only in the cast below, so a negative number here can only be the star marker.
  if (address < 0) return "*";
  auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(address));
  return local ? "frame " + std::to_string(value) : "image " + std::to_string(value);
}

// A body that is no procedure (a key assignment) has line records too: it is
// named by the nearest code label before the position, unless a procedure
// starts there (the position then lies behind that procedure's end).
std::string outside_procedures(const DebugRecords& r, const CodeLabels* labels, std::size_t position) {
  const std::string outside = "OUTSIDE EVERY PROCEDURE";
  if (labels == nullptr) return outside;
  // upper_bound finds the first label behind the position, so the one before it is the nearest at
  // or in front of it; when there is none in front, no body can be named.
  auto after = labels->upper_bound(position);
  if (after == labels->begin()) return outside;
  const auto& [at, label] = *std::prev(after);
  for (const DebugRecords::Procedure& p : r.procedure_list)
    if (p.start >= 0 && static_cast<std::size_t>(p.start) == at) return outside;
  // A label on data, such as that of a command map, does not name the code that follows it.
  if (!label.is_code) return outside;
  return "in " + label.name + " (no procedure)";
}

}  // namespace

// Checks the header, then reads the counts and the sources, procedures, variables and lines in
// that fixed order. Records carry no mark of their kind, so the counts alone separate them; a
// mismatch throws DamagedFile, and no partial result is returned.
DebugRecords read_debug_block(ByteView block) {
  block.need(0, MACRO_HEADER_SIZE, "debugger header");
  if (block.u16(CA_MARKER, "debugger header") != 0xFFFF ||
      std::memcmp(block.data + CA_SIGNATURE, FILE_SIGNATURE, SIGNATURE_LENGTH) != 0)
    throw DamagedFile("debugger information without its signature");
  if (block.data[CA_KIND] != FK_DEBUG_INFO)
    throw DamagedFile("debugger header of kind " + std::to_string(block.data[CA_KIND]));
  for (std::size_t i = CA_KIND + 1; i < MACRO_HEADER_SIZE; ++i)
    if (block.data[i] != 0) throw DamagedFile("debugger header has non-zero bytes after its kind");

  DebugRecords r;
  RecordReader in(block);
  std::string_view counts = in.next("counts");
  // These five fields may be unknown at this point; a count is refused only when a loop or sum
  // needs it. The number of local variable records is not taken from the local declarations field
  // but summed from the procedures.
  r.procedures = field(counts, 4, "counts");
  r.local_declarations = field(counts, 4, "counts");
  r.global_declarations = field(counts, 4, "counts");
  r.lines = field(counts, 4, "counts");
  r.sources = field(counts, 4, "counts");
  if (!counts.empty()) throw DamagedFile("counts record is too long");

  // known() runs in the loop condition, so an unknown count throws before the first record of that
  // kind is read.
  for (std::int64_t i = 0; i < known(r.sources, "sources"); ++i) {
    std::string_view text = in.next("source");
    DebugRecords::Source s;
    s.number = field(text, 4, "source");
    s.date = field(text, 4, "source");
    s.time = field(text, 4, "source");
    s.name = std::string(text);
    r.source_list.push_back(std::move(s));
  }
  std::int64_t local_records = 0;
  for (std::int64_t i = 0; i < known(r.procedures, "procedures"); ++i) {
    std::string_view text = in.next("procedure");
    DebugRecords::Procedure p;
    p.source = field(text, 2, "procedure");
    p.number = field(text, 4, "procedure");
    p.start = field(text, 4, "procedure");
    p.end = field(text, 4, "procedure");
    p.variables = known(field(text, 4, "procedure"), "a procedure's variables");
    p.first_variable = field(text, 4, "procedure");
    p.type = field(text, 4, "procedure");
    p.kind = field(text, 4, "procedure");
    p.name = std::string(text);
    // Local variables are stored procedure by procedure without gaps, so each first index must
    // equal the sum of the counts before it: procedures with 2, 0 and 3 variables must say 0, 2
    // and 2. An unknown index fails this test too.
    if (p.first_variable != local_records)
      throw DamagedFile("procedure " + p.name + " says its variables start at " + number(p.first_variable) +
                        ", not at " + std::to_string(local_records));
    local_records += p.variables;
    r.procedure_list.push_back(std::move(p));
  }
  // Globals follow the locals in the same list, and only the position tells them apart;
  // dump_debug_block relies on this order.
  std::int64_t variables = local_records + known(r.global_declarations, "global declarations");
  for (std::int64_t i = 0; i < variables; ++i) {
    std::string_view text = in.next("variable");
    DebugRecords::Variable v;
    v.source = field(text, 2, "variable");
    v.address = field(text, 8, "variable");
    v.type = field(text, 4, "variable");
    v.size = field(text, 4, "variable");
    v.name = std::string(text);
    r.variable_list.push_back(std::move(v));
  }
  for (std::int64_t i = 0; i < known(r.lines, "line records"); ++i) {
    std::string_view text = in.next("line");
    DebugRecords::Line l;
    l.source = field(text, 2, "line");
    l.position = field(text, 4, "line");
    l.line = field(text, 4, "line");
    if (!text.empty()) throw DamagedFile("line record is too long");
    r.line_list.push_back(l);
  }
  if (!in.at_end())
    throw DamagedFile("debugger information has " + std::to_string(block.size - in.position()) +
                      " bytes after its last record");
  return r;
}

// Adds a label at the start of each procedure whose start is known. A label of the same name there
// is not repeated, so a second call adds nothing, but one with another name stays beside the new
// one.
void add_debug_labels(const DebugRecords& records, CodeLabels& labels) {
  for (const DebugRecords::Procedure& p : records.procedure_list) {
    if (p.start < 0) continue;
    auto at = static_cast<std::size_t>(p.start);
    bool known_label = false;
    auto [first, last] = labels.equal_range(at);
    for (auto it = first; it != last; ++it) known_label = known_label || it->second.name == p.name;
    if (!known_label) labels.emplace(at, CodeLabel{p.name});
  }
}

// Both starts and labels may be null: without starts the remark about instruction starts is left
// out, and without labels a line outside the procedures gets only the general text.
void dump_debug_block(const DebugRecords& r, std::size_t block_size, const std::vector<bool>* starts,
                      const CodeLabels* labels, std::string& out) {
  out += "Debugger information: " + std::to_string(block_size) + " bytes\n";
  out += "  Counts: procedures " + number(r.procedures) + ", local declarations " + number(r.local_declarations) +
         ", global declarations " + number(r.global_declarations) + ", line records " + number(r.lines) + ", sources " +
         number(r.sources) + "\n";
  for (const DebugRecords::Source& s : r.source_list)
    out += "  Source " + number(s.number) + ": " + dos_stamp(s.date, s.time) + " \"" + s.name + "\"\n";
  for (const DebugRecords::Procedure& p : r.procedure_list)
    out += "  Procedure " + number(p.number) + " " + p.name + ": source " + number(p.source) + ", code " +
           number(p.start) + ".." + number(p.end) + ", " + std::to_string(p.variables) + " variables from " +
           number(p.first_variable) + ", result type " + number(p.type) + ", kind " + number(p.kind) + "\n";
  // The index runs on through both loops: with procedures of 2 and 3 variables, 0 to 4 are printed
  // under their owners and 5 onwards as globals.
  std::size_t index = 0;
  for (const DebugRecords::Procedure& p : r.procedure_list) {
    for (std::int64_t i = 0; i < p.variables && index < r.variable_list.size(); ++i, ++index) {
      const DebugRecords::Variable& v = r.variable_list[index];
      out += "  Variable " + std::to_string(index) + " of " + p.name + ": " + v.name + ", source " + number(v.source) +
             ", " + address_text(v.address, true) + ", type " + number(v.type) + ", size " + number(v.size) + "\n";
    }
  }
  for (; index < r.variable_list.size(); ++index) {
    const DebugRecords::Variable& v = r.variable_list[index];
    out += "  Variable " + std::to_string(index) + " global: " + v.name + ", source " + number(v.source) + ", " +
           address_text(v.address, false) + ", type " + number(v.type) + ", size " + number(v.size) + "\n";
  }
  // An end written as "*" (from 0x8000 on) reaches up to the next
  // procedure's start.
  std::vector<std::int64_t> ends;
  // ends runs parallel to procedure_list, one entry for each procedure, and is inclusive: a next
  // start of 500 gives 499. If the next start is unknown too, or there is no next procedure, the
  // range stays open.
  for (std::size_t i = 0; i < r.procedure_list.size(); ++i) {
    std::int64_t end = r.procedure_list[i].end;
    if (end < 0)
      end = i + 1 < r.procedure_list.size() && r.procedure_list[i + 1].start >= 0 ? r.procedure_list[i + 1].start - 1
                                                                                  : INT64_MAX;
    ends.push_back(end);
  }
  for (const DebugRecords::Line& l : r.line_list) {
    // An unknown position must not get further: as an unsigned index the -1 would turn into a huge
    // number.
    if (l.position < 0) {
      out += "  Line " + number(l.line) + " of source " + number(l.source) +
             " at * (a position from 0x8000 on does not fit its field)\n";
      continue;
    }
    std::string where;
    // The search stops at the first match, so where ranges overlap the earlier procedure in the
    // list names the line. A procedure with an unknown start matches nothing.
    for (std::size_t i = 0; i < r.procedure_list.size() && where.empty(); ++i) {
      const DebugRecords::Procedure& p = r.procedure_list[i];
      if (p.start >= 0 && l.position >= p.start && l.position <= ends[i]) where = "in " + p.name;
    }
    if (where.empty()) where = outside_procedures(r, labels, static_cast<std::size_t>(l.position));
    std::string start;
    if (starts != nullptr) {
      // A position behind the end of the code segment is reported as no instruction start instead
      // of being looked up.
      bool is_start = l.position >= 0 && static_cast<std::size_t>(l.position) < starts->size() &&
                      (*starts)[static_cast<std::size_t>(l.position)];
      start = is_start ? ", instruction start" : ", NOT AN INSTRUCTION START";
    }
    out += "  Line " + number(l.line) + " of source " + number(l.source) + " at " + number(l.position) + " (" +
           hex(l.position) + "): " + where + start + "\n";
  }
}
