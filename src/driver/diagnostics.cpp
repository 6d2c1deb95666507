// Console output, the message formatter and the numbered diagnostics.
#include "driver/diagnostics.h"

#include <algorithm>
#include <cstring>

#include "driver/options.h"
#include "driver/termination.h"
#include "source/token.h"

// Turns a message id and its arguments into text, prints it under a label and a position, and
// keeps the tallies that decide how the run ends. The report functions meet in report_at, which
// drops the message, prints it or ends the run with it. Output goes down through put_text to
// raw_output, so the banner comes before the first text. The functions share this one console
// state: line_open tells continue_text that an unfinished line must be broken first, and
// shown_file saves repeating the file line. Prompts print the same way and then read one line.
constinit ConsoleState console;

namespace {

struct MessageRow {
  int code;
  std::string_view text;
};

// The rows and the MessageId enum expand the same table, so an id is also its row index. M_COUNT
// is not a row and must not be looked up.
constexpr MessageRow message_rows[] = {
#define MSG(id, code, text) {code, text},
#include "driver/messages.def"
#undef MSG
};
static_assert(std::size(message_rows) == M_COUNT);

struct SwitchRow {
  std::string_view name;
  int code;
  int index;
};

constexpr SwitchRow switch_rows[] = {
#define SWITCH(name, code, index) {#name, code, index},
#include "driver/switches.def"
#undef SWITCH
};
// One row for each switch index except 0, which the lookups return for "no such switch".
static_assert(std::size(switch_rows) == SWITCH_COUNT - 1);

void raw_output(std::string_view text) {
  if (console.sink) {
    console.sink->append(text);
  } else if (!text.empty()) {
    // A failed write is not noticed here; it leaves the stream's error flag set, which
    // console_flushed tests later.
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
}

void banner_if_due() {
  if (console.banner_done) return;
  // Set before the quiet test, so the choice is made once, at the first output. A quiet option
  // read after that no longer matters.
  console.banner_done = true;
  if (driver.options.quiet) return;
  raw_output("VXM Compiler V4.50 (bcc version)\n");
  raw_output("Free software by the vxmc developers; no warranty.\n");
  raw_output("\n");
}

bool ascii_equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::string decimal(std::int64_t value) { return std::to_string(value); }

std::string hexadecimal(std::uint32_t value) {
  static constexpr char digits[] = "0123456789abcdef";
  char text[8];
  int n = 0;
  // The digits come out lowest first and are turned round below. Testing at the end makes 0 give
  // "0", and eight places hold any 32-bit value.
  do {
    text[n++] = digits[value & 15u];
    value >>= 4;
  } while (value != 0);
  std::string result;
  while (n > 0) result.push_back(text[--n]);
  return result;
}

// Fetches the next argument as a number (a text argument counts as 0).
std::int32_t next_number(const FormatArg*& arg, const FormatArg* end) {
  if (arg == end) return 0;
  const FormatArg& a = *arg++;
  return a.kind == FormatArg::FA_NUMBER ? a.number : 0;
}

// "%c" of a text argument is its first character (nothing for an empty one).
std::string next_character(const FormatArg*& arg, const FormatArg* end) {
  // A missing argument gives a NUL character, not an empty piece.
  if (arg == end) return std::string(1, '\0');
  const FormatArg& a = *arg++;
  if (a.kind == FormatArg::FA_TEXT) return std::string(a.text.substr(0, 1));
  return std::string(1, static_cast<char>(a.number));
}

// A number under "%s" prints in decimal. Since a char argument is stored as a number, 'A' passed
// here prints "65".
std::string next_text(const FormatArg*& arg, const FormatArg* end) {
  if (arg == end) return {};
  const FormatArg& a = *arg++;
  if (a.kind == FormatArg::FA_TEXT) return std::string(a.text);
  return decimal(a.number);
}

}  // namespace

int message_code(MessageId id) { return message_rows[id].code; }
std::string_view message_format(MessageId id) { return message_rows[id].text; }

// This also drops the sink, the input stream and the switch settings, so a caller that wants them
// must set them after the reset.
void reset_console() { console = {}; }

// --- Console output ---

void put_char(char c) { put_text(std::string_view(&c, 1)); }

void put_text(std::string_view text) {
  banner_if_due();
  raw_output(text);
}

void new_line() { put_text("\n"); }

void put_line(std::string_view text) {
  put_text(text);
  new_line();
}

// Starts on a fresh line if a file line or progress dots are still open. Plain put_text neither
// breaks nor closes such a line.
void continue_text(std::string_view text) {
  if (console.line_open) {
    new_line();
    console.line_open = false;
  }
  put_text(text);
}

void continue_line(std::string_view text) {
  continue_text(text);
  new_line();
}

void progress_dot() {
  put_char('.');
  console.line_open = true;
}

void show_file_line(int file_number) {
  continue_text("File: ");
  put_text(source_file_name(file_number));
  // The line stays open after the name, so progress dots follow it and the next continue_text
  // breaks it.
  console.line_open = true;
  console.shown_file = file_number;
}

void flush_console() {
  if (!console.sink) std::fflush(stdout);
}

bool console_flushed() {
  if (console.sink) return true;
  // The error flag stays set after a failed write, so an earlier loss is found even when this
  // flush succeeds.
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

bool close_console() {
  if (console.sink) return true;
  // The state is taken first because stdout cannot be queried once closed. The close stands before
  // the "&&" so that it runs even after a failed flush.
  bool written = console_flushed();
  return std::fclose(stdout) == 0 && written;
}

// --- Formatting ---

std::string format_message_list(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  const FormatArg* arg = args.begin();
  const FormatArg* end = args.end();
  std::size_t i = 0;
  const std::size_t n = format.size();
  while (i < n) {
    char c = format[i++];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    std::size_t percent = i - 1;
    bool has_width = false;
    char pad = ' ';
    std::size_t width = 0;
    if (i < n && format[i] >= '0' && format[i] <= '9') {
      has_width = true;
      // A leading 0 chooses the padding and adds nothing to the width: "%04d" of 7 gives "0007".
      // The cap of 4096 keeps a long run of digits from overflowing or asking for huge padding.
      if (format[i] == '0') pad = '0';
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        width = std::min<std::size_t>(width * 10 + static_cast<std::size_t>(format[i] - '0'), 4096);
        ++i;
      }
    }
    if (i >= n) {
      // A lone "%" (or a width) at the end of the format stands for itself.
      out.append(format.substr(percent));
      break;
    }
    char conv = format[i++];
    std::string piece;
    switch (conv) {
      case 'c': piece = next_character(arg, end); break;
      case 's': piece = next_text(arg, end); break;
      case 'f':
        if (i < n && format[i] == 's') {
          ++i;
          piece = next_text(arg, end);
        } else if (!has_width) {
          // Not a conversion: the "%" stands for itself and copying resumes at the "f".
          out.push_back('%');
          i -= 1;
          continue;
        } else {
          // With a width the letter itself is the piece and takes no argument: "%5f" gives four
          // blanks and "f".
          piece = "f";
        }
        break;
      case 'd':
      case 'i': piece = decimal(next_number(arg, end)); break;
      case 'x': {
        // The low 16 bits, sign-extended to 32 bits.
        auto low = static_cast<std::int16_t>(static_cast<std::uint16_t>(next_number(arg, end)));
        // For example 0x12345 prints "2345" and 0x8000 prints "ffff8000", while "%lx" prints the
        // latter as "8000".
        piece = hexadecimal(static_cast<std::uint32_t>(static_cast<std::int32_t>(low)));
        break;
      }
      case 'l':
        if (i < n && (format[i] == 'd' || format[i] == 'i')) {
          ++i;
          piece = decimal(next_number(arg, end));
        } else if (i < n && format[i] == 'x') {
          ++i;
          piece = hexadecimal(static_cast<std::uint32_t>(next_number(arg, end)));
        } else if (i < n) {
          // Any other letter after the "l" stands for itself and takes no argument, so "%lu" gives
          // "u".
          piece.push_back(format[i++]);
        }
        break;
      // This is also how "%%" gives "%". No argument is used up, so the following conversions keep
      // theirs.
      default: piece.push_back(conv); break;
    }
    if (has_width) {
      if (piece.size() > width) {
        // A piece that does not fit is replaced, not cut: "%3d" of 12345 gives "***". This applies
        // to text as well.
        piece.assign(width, '*');
      } else {
        piece.insert(0, width - piece.size(), pad);
      }
    }
    out.append(piece);
  }
  return out;
}

// --- Switches ---

int switch_index_of_code(int code) {
  for (const SwitchRow& row : switch_rows)
    if (row.code == code) return row.index;
  return 0;
}

int switch_index_of_name(std::string_view name) {
  for (const SwitchRow& row : switch_rows)
    if (ascii_equal_nocase(row.name, name)) return row.index;
  return 0;
}

// --- Reporting ---

int report_at(std::string_view text, int column, int line, int file_number, int code) {
  // The text may live in the formatter's buffer, which anything reported or
  // printed from here on may reuse.
  std::string message(text);
  // Only notes and warnings can be switched off. The test comes before any change to the console,
  // so a dropped message prints nothing, is not counted and leaves exit_level alone.
  if (code < 200) {
    int index = switch_index_of_code(code);
    // Code 347 is above this branch, so the nested report cannot come back here.
    if (index == 0) report_internal(message_format(M_INTERNAL_WARNING_INDEX));
    if (console.warning_switch_off[index]) return 0;
  }
  if (file_number != console.shown_file) show_file_line(file_number);

  // At level 2, code 50 shows as "Note 0050", 150 as "Warning 1150" and 346 as "Error 2346". At
  // level 1, code 346 becomes "Warning 1346" and raises exit_level only to 1.
  int shift = code < 100 ? 0 : code < 200 ? 1000 : (console.report_level == 2 ? 2000 : 1000);
  int class_index = shift / 1000;
  if (class_index > console.exit_level) console.exit_level = class_index;
  static constexpr std::string_view class_words[] = {"Note    ", "Warning ", "Error   "};
  std::string label(class_words[class_index]);
  int number = code + shift;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d ", number);
  label += digits;
  continue_text(label);

  std::string position = " (" + std::to_string(line) + "," + std::to_string(column) + ")";
  // Short positions are filled to 12 characters so that the texts line up: " (3,7)" gets six
  // blanks.
  if (position.size() < 12) position.append(12 - position.size(), ' ');
  put_text(position);
  put_line(message);
  console.line_open = false;

  if (console.message_count >= MESSAGE_LIMIT) {
    put_line("Too many warnings/errors");
    // The count is raised further down, so the 257th printed message is the one that gets here.
    // The new code makes even a note fatal at level 2; at level 1 the run goes on and counts it as
    // an error.
    code = 324;
    // The run stops without its output: it must not pass for a success, and
    // the termination step removes this run's older outputs as after errors.
    if (console.report_level == 2) console.exit_level = 2;
  }
  // The run ends before the counters below are raised, so a fatal message shows in exit_level but
  // not in error_count.
  if (code >= 300 && console.report_level == 2) finish();
  // Errors shown as warnings at level 1 count too, and write_binding_outputs writes nothing once
  // this is above 0.
  if (code >= 200) ++console.error_count;
  ++console.message_count;
  return 0;
}

int report(std::string_view text, int code) {
  return report_at(text, token.column, token.line, token.file_number, code);
}

// Passing the file already shown keeps a new file line from appearing; the position prints as
// (0,0).
int report_global(std::string_view text, int code) { return report_at(text, 0, 0, console.shown_file, code); }

int report_internal(std::string_view text) { return report(text, 347); }

int report_syntax_error() {
  if (token.code == TK_INVALID) return report_invalid_character();
  if (token.code == TK_EOF) return report_msg(M_UNEXPECTED_EOF);
  return report_msg(M_SYNTAX_ERROR);
}

int report_invalid_character() {
  // A NUL byte shows as empty text, as the lexer reports it.
  std::string_view ch(token.text, token.text[0] != 0 ? 1 : 0);
  // The cast through unsigned char keeps bytes above 127 positive: 0xE9 is passed as 233, not -23.
  return report_msg(M_INVALID_CHARACTER, ch, static_cast<std::int32_t>(static_cast<unsigned char>(token.text[0])));
}

// The line and column are arguments of the text. The report itself is placed at the current token.
int report_unexpected_eof_in(std::string_view construct, int line, int column) {
  return report_msg(M_UNEXPECTED_EOF_IN, construct, line, column);
}

int report_type_mismatch() { return report_msg(M_TYPE_MISMATCH); }
int report_undefined_symbol(std::string_view name) { return report_msg(M_UNDEFINED_SYMBOL, name); }
int report_unknown_keyword(std::string_view name) { return report_msg(M_UNKNOWN_KEYWORD, name); }
int report_macro_too_long() { return report_msg(M_MACRO_TOO_LONG); }
int report_out_of_memory() { return report_msg_global(M_OUT_OF_MEMORY); }

// The functions with a position take the column before the line. Both are int, so the compiler
// does not catch a swap.
int report_string_truncated_at(int column, int line, int file_number) {
  return report_msg_at(column, line, file_number, M_STRING_TRUNCATED);
}
int report_duplicate_identifier_at(std::string_view name, int column, int line, int file_number) {
  return report_msg_at(column, line, file_number, M_DUPLICATE_IDENTIFIER, name);
}
int report_duplicate_key_at(int column, int line, int file_number) {
  return report_msg_at(column, line, file_number, M_DUPLICATE_KEY);
}
int report_reserved_keyword_at(std::string_view name, int column, int line, int file_number) {
  return report_msg_at(column, line, file_number, M_RESERVED_KEYWORD, name);
}
int report_redeclaration_at(std::string_view name, int column, int line, int file_number) {
  return report_msg_at(column, line, file_number, M_REDECLARATION, name);
}
int report_type_mismatch_at(int column, int line, int file_number) {
  return report_msg_at(column, line, file_number, M_TYPE_MISMATCH);
}
int report_undefined_symbol_at(std::string_view name, int column, int line, int file_number) {
  return report_msg_at(column, line, file_number, M_UNDEFINED_SYMBOL, name);
}

// --- Prompts ---

namespace {

// Reads one line, its line break included, into at most room characters;
// the rest of a longer line is read and dropped, so that it cannot answer the
// next prompt.
bool read_answer(std::size_t room, std::string& answer) {
  std::FILE* in = console.input ? console.input : stdin;
  answer.clear();
  int c;
  // Tells the end of input from an empty line: a lone line break returns true with an empty
  // answer.
  bool any = false;
  while ((c = std::fgetc(in)) != EOF) {
    any = true;
    if (answer.size() < room) answer.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  if (!any) return false;
  int trimmed = 0;
  // At most two characters go, enough for a "\r\n" ending.
  while (trimmed < 2 && !answer.empty() && (answer.back() == '\r' || answer.back() == '\n')) {
    answer.pop_back();
    ++trimmed;
  }
  return true;
}

}  // namespace

int prompt_line(int max, std::string& buffer, std::string_view prompt) {
  continue_text(prompt);
  // The prompt has no line break, so it must be flushed to be visible before the read waits.
  flush_console();
  std::string answer;
  std::size_t room = max > 1 ? static_cast<std::size_t>(max - 1) : 0;
  if (!read_answer(room, answer)) {
    buffer.clear();
    return 0;
  }
  buffer = answer;
  return static_cast<int>(buffer.size());
}

int prompt_default(std::string& target, std::string_view prompt) {
  continue_text(prompt);
  if (!target.empty()) {
    continue_text("[");
    continue_text(target);
    continue_text("] ");
  }
  flush_console();
  std::string answer;
  // An empty answer and the end of input both keep the default in target.
  if (!read_answer(253, answer) || answer.empty()) return 0;
  target = answer;
  return 1;
}
