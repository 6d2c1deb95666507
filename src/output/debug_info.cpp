#include "output/debug_info.h"

#include <algorithm>
#include <climits>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/options.h"
#include "output/config_area.h"
#include "output/debug_sources.h"
#include "output/macro_file.h"
#include "source/token.h"
#include "symbols/symbols.h"

constinit DebugInfoState debug_info;

void reset_debug_info() { debug_info = {}; }

namespace {

bool collecting() { return options().want_debug_info && !symbols.forward_mode && !debug_info.external_mode; }

// register.member, cut to the length the editor keeps.
std::string variable_name(const Symbol& sym) {
  std::string name = sym.name;
  for (const Symbol* owner = sym.owner; owner; owner = owner->owner) name = owner->name + "." + name;
  if (name.size() > DEBUG_NAME_LIMIT) name.resize(DEBUG_NAME_LIMIT);
  return name;
}

// A record: its length byte and its text. A text too long for the length
// byte keeps its fields and the end of its name (file names differ at
// their end).
void put_record(std::vector<std::uint8_t>& block, std::string_view fields, std::string_view name) {
  std::size_t room = DEBUG_RECORD_LIMIT - std::min(fields.size(), DEBUG_RECORD_LIMIT);
  if (name.size() > room) name = name.substr(name.size() - room);
  block.push_back(static_cast<std::uint8_t>(fields.size() + name.size()));
  block.insert(block.end(), fields.begin(), fields.end());
  block.insert(block.end(), name.begin(), name.end());
}

// Where locals of procedure n stand: procedures in order, the globals last.
std::int32_t variable_order(const DebugVariable& v) { return v.procedure == 0 ? INT32_MAX : v.procedure; }

}  // namespace

void debug_line(std::int32_t code_position) {
  if (!collecting() || debug_info.lines.size() >= DEBUG_LINE_LIMIT) return;
  debug_info.lines.push_back(DebugLine{token.source_index, code_position, token.line});
}

// Records are made in code order and code only moves inside the body being
// compiled, so the records to move are the last ones: the walk stops at the
// first that stays, and a body costs nothing for the bodies before it.
void debug_shift_lines(std::int32_t delta, std::int32_t after) {
  for (std::size_t i = debug_info.lines.size(); i-- > 0 && debug_info.lines[i].position > after;)
    debug_info.lines[i].position += delta;
}

void debug_drop_lines_from(std::int32_t code_position) {
  std::vector<DebugLine>& lines = debug_info.lines;
  while (!lines.empty() && lines.back().position >= code_position) lines.pop_back();
}

void debug_count_variable() {
  if (symbols.context == CTX_TOP_LEVEL)
    ++debug_info.global_declarations;
  else if (symbols.context == CTX_PROC_BODY)
    ++debug_info.local_declarations;
}

void debug_add_variable(const Symbol& sym, std::int32_t procedure_number) {
  if (!collecting()) return;
  if (sym.kind != SK_VARIABLE || (sym.flags & SF_CONSTANT) != 0 || sym.type == TYPE_REGISTER) return;
  debug_info.variables.push_back(
      DebugVariable{sym.src_pos, procedure_number, sym.type, sym.addr, sym.size, variable_name(sym)});
}

void debug_set_external_mode(bool on) { debug_info.external_mode = on; }

std::int32_t debug_procedure_number() { return debug_info.procedure_counter; }

void debug_next_procedure() { ++debug_info.procedure_counter; }

std::vector<std::uint8_t> debug_info_block() {
  std::vector<std::uint8_t> block(MACRO_HEADER_SIZE, 0);
  block[CA_MARKER] = 0xFF;
  block[CA_MARKER + 1] = 0xFF;
  std::copy_n(FILE_SIGNATURE, SIGNATURE_LENGTH, block.begin() + CA_SIGNATURE);
  block[CA_KIND] = FK_DEBUG_INFO;

  const std::vector<DebugSource>& sources = debug_sources.list;
  std::int32_t procedure_count = debug_info.procedure_counter - 1;
  put_record(
      block,
      format_message("%4x%4x%4x%4x%4x", procedure_count, debug_info.local_declarations, debug_info.global_declarations,
                     static_cast<std::int32_t>(debug_info.lines.size()), static_cast<std::int32_t>(sources.size())),
      {});
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const DebugSource& s = sources[i];
    put_record(
        block,
        format_message("%4x%4lx%4lx", static_cast<std::int32_t>(i + 1), std::int32_t{s.date}, std::int32_t{s.time}),
        s.name);
  }

  // The variables in the order of their records; each procedure's stand
  // together.
  std::vector<const DebugVariable*> variables;
  variables.reserve(debug_info.variables.size());
  for (const DebugVariable& v : debug_info.variables) variables.push_back(&v);
  std::stable_sort(variables.begin(), variables.end(), [](const DebugVariable* a, const DebugVariable* b) {
    return variable_order(*a) < variable_order(*b);
  });

  // Each number's procedure: the first compiled body in declaration order
  // that carries it.
  std::size_t numbers = procedure_count > 0 ? static_cast<std::size_t>(procedure_count) + 1 : 1;
  std::vector<const Symbol*> by_number(numbers, nullptr);
  std::vector<std::int32_t> variable_counts(numbers, 0);
  for (const Symbol* sym = symbols.global_scope.first; sym; sym = sym->next) {
    if (sym->kind != SK_PROC || sym->addr < 0 || (sym->flags & SF_EXTERNAL) != 0) continue;
    if (sym->debug_index < 1 || sym->debug_index > procedure_count) continue;
    auto n = static_cast<std::size_t>(sym->debug_index);
    if (by_number[n] == nullptr) by_number[n] = sym;
  }
  for (const DebugVariable* v : variables)
    if (v->procedure > 0 && v->procedure <= procedure_count) ++variable_counts[static_cast<std::size_t>(v->procedure)];

  std::int32_t first_variable = 0;
  for (std::size_t n = 1; n < numbers; ++n) {
    const Symbol* sym = by_number[n];
    if (sym == nullptr) continue;
    put_record(block,
               format_message("%2x%4x%4x%4x%4x%4x%4x%4x", sym->src_pos, static_cast<std::int32_t>(n), sym->addr,
                              sym->debug_end, variable_counts[n], first_variable, sym->type, sym->kind),
               sym->name);
    first_variable += variable_counts[n];
  }
  for (const DebugVariable* v : variables)
    put_record(block, format_message("%2x%8lx%4x%4x", v->source, v->address, v->type, v->size), v->name);
  for (const DebugLine& line : debug_info.lines)
    put_record(block, format_message("%2x%4x%4x", line.source, line.position, line.line), {});
  return block;
}

void write_debug_info(int slot) {
  std::vector<std::uint8_t> block = debug_info_block();
  write_output(slot, block);
}
