// Compiles snippets of source (an expression, a declaration) from a
// temporary file and shows the code they produce as a listing.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "codegen/code_buffer.h"
#include "codegen/decode.h"
#include "codegen/fixups.h"
#include "codegen/opcodes.h"
#include "parser/expressions.h"
#include "source/lexer.h"
#include "symbols/reserved_words.h"
#include "symbols/symbols.h"
#include "test_support.h"

// One instruction per entry: "MNEMONIC operand", strings in quotes,
// built-in commands as "CMD code".
inline std::string listing(const std::uint8_t* code, std::size_t n) {
  std::string out;
  std::size_t pos = 0;
  while (pos < n) {
    const DecodedInstruction d = decode_instruction({code, n}, pos);
    if (!out.empty()) out += "; ";
    // A zero length would leave pos where it is and the loop would not end, so the listing is
    // closed with a marker instead.
    if (d.length == 0) {
      out += "<cut>";
      break;
    }
    const std::string mnemonic(d.mnemonic);
    switch (d.format) {
      // Commands print their number instead of the mnemonic, so a call of Left() reads "CMD 1".
      case OPF_COMMAND:
      case OPF_CMDX: out += "CMD " + std::to_string(d.command); break;
      case OPF_BYTE:
      case OPF_SBYTE:
      case OPF_JUMP8:
      case OPF_WORD:
      case OPF_SWORD:
      case OPF_JUMP16:
      case OPF_DWORD: out += mnemonic + " " + std::to_string(d.operand); break;
      case OPF_SWORD_BYTE: out += mnemonic + " " + std::to_string(d.operand) + " " + std::to_string(d.capacity); break;
      case OPF_STRING: out += mnemonic + " \"" + std::string(d.text.begin(), d.text.end()) + "\""; break;
      default: out += mnemonic; break;
    }
    pos += d.length;
  }
  return out;
}

// A test first sets up compiler state with start(), then feeds text through source() and reads the
// generated bytes back with code(), code_from() or image(). Code accumulates in codegen.code until
// the next start().
class ParserTest : public CompilerTest {
 protected:
  std::filesystem::path dir;
  int files_written = 0;

  void SetUp() override {
    CompilerTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name keep tests that run at the same time out of each other's
    // files.
    dir = std::filesystem::temp_directory_path() /
          ("vxmc_parser_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    // Names of parameterized tests contain slashes, so the path can be several levels deep and
    // needs the recursive call.
    std::filesystem::create_directories(dir);
    start();
  }
  void TearDown() override {
    CompilerTest::TearDown();
    // The error_code overload does not throw, so a failed cleanup does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  // A fresh compiler inside a procedure body (or at top level).
  void start(int context = CTX_PROC_BODY) {
    // Tests call start() again to compile a second, unrelated unit. The settings and the empty out
    // are set up after the reset, while files_written keeps counting so file names stay distinct.
    reset_compiler_state();
    console.sink = &out;
    driver.options.quiet = true;
    driver.internal_mode = false;
    exit_hook = throwing_exit_hook;
    out.clear();
    define_predefined();
    build_reserved_index();
    code_init();
    symbols.context = context;
  }

  // Makes text the source being read, with its first token current.
  void source(const std::string& text, const std::string& name = "snippet.s") {
    const std::string path = (dir / (std::to_string(files_written++) + name)).string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // open_source reads it. Binary mode keeps line ends as written.
    std::ofstream(path, std::ios::binary) << text;
    open_source(0, 0, 0, path);
    next_token();
  }

  // A variable declared directly, for expressions to read.
  Symbol* variable(const std::string& name, std::int32_t type, std::int32_t addr, bool global = false,
                   std::int32_t size = 4) {
    bool existed = false;
    Symbol* s = symbol_declare(existed, 0, 0, 0, global ? DECL_GLOBAL : DECL_LOCAL,
                               global ? symbols.global_scope : symbols.local_scope, name);
    s->kind = SK_VARIABLE;
    s->type = type;
    s->addr = addr;
    s->size = size;
    // This replaces whatever flags the declaration left, so the variable counts as defined and
    // nothing else.
    s->flags = SF_DEFINED;
    return s;
  }

  std::string code_from(std::int32_t from) const {
    // from has to be the start of an instruction, because decoding begins there.
    return listing(codegen.code.bytes + from, static_cast<std::size_t>(codegen.code.size - from));
  }
  std::string code() const { return code_from(0); }
  std::vector<std::uint8_t> image() const {
    return std::vector<std::uint8_t>(codegen.code.bytes, codegen.code.bytes + codegen.code.size);
  }

  // Compiles text as one expression; returns its listing.
  std::string expr(const std::string& text, ExprValue* result = nullptr) {
    source(text);
    // Remembering the size first leaves out code of earlier expressions in the same test.
    const std::int32_t from = code_size();
    ExprValue v;
    parse_expression(v);
    if (result != nullptr) *result = v;
    return code_from(from);
  }
};
