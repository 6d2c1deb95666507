// vxmdump: lists everything in a file the compiler writes (macro file,
// configuration macro file, interface file, settings file) in readable form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "output/config_area.h"
#include "output/macro_file.h"

// A file that does not hold what its header says. The listing stops there.
struct DamagedFile : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A bounds-checked view of a part of the file.
struct ByteView {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;

  void need(std::size_t at, std::size_t count, const char* what) const;
  std::uint8_t u8(std::size_t at, const char* what) const;
  std::uint16_t u16(std::size_t at, const char* what) const;
  std::uint32_t u32(std::size_t at, const char* what) const;
  ByteView sub(std::size_t at, std::size_t count, const char* what) const;
};

// The largest file the compiler can write: a configuration area, four
// segments of 16-bit size, and debugger information of at most 0xFFFF records
// of each of its four kinds, each at most 256 bytes, behind its header and
// counts. Reading stops beyond it.
constexpr std::size_t LARGEST_FILE =
    std::size_t{CONFIG_AREA_SIZE} + 4 * 0xFFFFu + MACRO_HEADER_SIZE + 256 + 4 * 0xFFFFu * 256;

enum ReadOutcome : std::uint8_t { READ_DONE, READ_CANNOT_OPEN, READ_NOT_A_FILE, READ_FAILED, READ_TOO_LONG };
// Reads a regular file or a pipe whole, at most one chunk past LARGEST_FILE.
ReadOutcome read_whole_file(const char* name, std::vector<std::uint8_t>& bytes);

// The records in the code that the listing decodes besides the code itself.
enum DefinitionKind : std::uint8_t { DEF_MENU, DEF_HELP, DEF_DATA };
struct DefinitionRef {
  std::size_t address;
  DefinitionKind kind;
};

// What the command line asks for besides the file: records at code
// addresses that nothing in the file points at (command maps), or that the
// listing would not find by itself.
struct ListingRequests {
  std::vector<std::size_t> command_maps;
  std::vector<DefinitionRef> definitions;
};

// Lists a whole file into out; false with the reason in damage when it does
// not hold what its header says (out then holds the listing up to there).
bool list_file(ByteView file, const ListingRequests& requests, const std::string& name, std::string& out,
               std::string& damage);

// Where the code is entered from, with a name for the listing.
struct CodeLabel {
  std::string name;
  bool is_code = true;  // false for tables (menus) that are data
};
using CodeLabels = std::multimap<std::size_t, CodeLabel>;

// Text for a byte string: printable ASCII as is, the rest as \xNN, quoted.
std::string quoted(const std::uint8_t* bytes, std::size_t count);
std::string hex_bytes(const std::uint8_t* bytes, std::size_t count, std::size_t limit);

// A built-in command's code with its name ("11 BegFile").
std::string command_text(int code);

// A key's display text (a shift-state byte before each key's name, a blank
// between the keys of a sequence) with the shift states spelt out, quoted.
std::string key_display(const std::uint8_t* bytes, std::size_t length);

// Follows code from the entries it is given, as the disassembly does, and
// collects the records that the code it reaches names: the menus that MENU
// and MENUSTR open, and the menus, help and data definitions handed to
// built-in commands as their code address.
class CodeTracer {
 public:
  explicit CodeTracer(ByteView code);
  // Where the code is entered; followed at the next run, in the order given.
  void enter(std::size_t at) { work_.push_back(at); }
  // Follows the code from the entries, and from the jump and call targets
  // it reaches; code followed before is not read again.
  void run();
  // Runs, and gives the records named by the code followed since the last
  // call.
  std::vector<DefinitionRef> take_references();
  // Which bytes begin an instruction, lie inside one, or are data.
  enum ByteRole : std::uint8_t { BR_DATA, BR_START, BR_INSIDE };
  std::vector<ByteRole>& roles() { return role_; }

 private:
  void note_reference(std::size_t at, std::uint8_t opcode, std::int32_t command, std::int32_t operand);
  std::size_t instruction_before(std::size_t at) const;
  ByteView code_;
  std::vector<ByteRole> role_;
  std::deque<std::size_t> work_;
  std::vector<DefinitionRef> found_;
};

// Appends the disassembly of a code segment. Code is followed from the
// labels and from the jump and call targets it reaches; everything else is
// shown as data bytes.
void disassemble(ByteView code, const CodeLabels& labels, std::string& out);

// A key code as the listing shows it: its hexadecimal value and, when it
// has one, its name ("1070 <F1>").
std::string key_text(unsigned key);

// Appends the settings block (3662 bytes) by the names of the variables.
void dump_named_settings(ByteView settings, std::string& out);

// Appends the listing of a key-table segment.
void dump_key_tables(ByteView segment, CodeLabels& labels, std::string& out);

// Which bytes of a code segment begin an instruction the listing reaches.
std::vector<bool> instruction_starts(ByteView code, const CodeLabels& labels);

// The debugger information block (header of kind 4, then text records).
struct DebugRecords {
  struct Source {
    std::int64_t number, date, time;
    std::string name;
  };
  struct Procedure {
    std::int64_t source, number, start, end, variables, first_variable, type, kind;
    std::string name;
  };
  struct Variable {
    std::int64_t source, address, type, size;
    std::string name;
  };
  struct Line {
    std::int64_t source, position, line;
  };
  // -1 stands for a field the compiler wrote as "*" (too wide for it).
  std::int64_t procedures = 0, local_declarations = 0, global_declarations = 0, lines = 0, sources = 0;
  std::vector<Source> source_list;
  std::vector<Procedure> procedure_list;
  std::vector<Variable> variable_list;
  std::vector<Line> line_list;
};
// Reads a block; throws DamagedFile when it does not hold what its counts say.
DebugRecords read_debug_block(ByteView block);
// Procedure starts as code labels.
void add_debug_labels(const DebugRecords& records, CodeLabels& labels);
// Lists the records. With the code's labels and instruction starts (a code
// segment was listed), each line record is checked against the instruction
// starts as well as against the procedure ranges; one outside every
// procedure is named after the code label before it (a key body), if any.
void dump_debug_block(const DebugRecords& records, std::size_t block_size, const std::vector<bool>* starts,
                      const CodeLabels* labels, std::string& out);

// Appends the listing of the command-map record at address in the code and
// labels its stubs and entry bodies for the disassembly.
void dump_command_map(ByteView code, std::size_t address, CodeLabels& labels, std::string& out);

// Append the listing of a menu record, a help definition or a data
// definition at address in the code and label it; the code positions of a
// menu's stubs (history, values, close behaviours, actions) go to stubs.
void dump_menu(ByteView code, std::size_t address, CodeLabels& labels, std::vector<std::size_t>& stubs,
               std::string& out);
void dump_help_definition(ByteView code, std::size_t address, CodeLabels& labels, std::string& out);
void dump_data_definition(ByteView code, std::size_t address, CodeLabels& labels, std::string& out);
