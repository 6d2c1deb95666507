// Compiles whole units (procedures, declarations, external blocks) through
// the top-level loop and shows each procedure's finished code.
#pragma once

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>

#include "codegen/fixups.h"
#include "parser/top_level.h"
#include "parser_fixture.h"

class UnitTest : public ParserTest {
 protected:
  void SetUp() override {
    ParserTest::SetUp();
    start(CTX_TOP_LEVEL);
  }

  // Compiles text as a whole unit and resolves the references between
  // procedures, as the end of a compilation does.
  void unit(const std::string& text, bool internal = false) {
    const std::string path = (dir / (std::to_string(files_written++) + (internal ? "unit.si" : "unit.s"))).string();
    std::ofstream(path, std::ios::binary) << text;
    driver.internal_mode = internal;
    open_source(0, 0, 0, path);
    compile_unit();
    fixups_finish(FT_GLOBAL);
  }

  Symbol* global(const std::string& name) { return symbol_find(symbols.global_scope, name); }

  // The listing of a compiled procedure: from its address to the next
  // procedure's or to the end of the image.
  std::string body(const std::string& name) {
    Symbol* sym = global(name);
    if (sym == nullptr || sym->addr < 0) return "<none>";
    std::int32_t end = code_size();
    for (Symbol* s = symbols.global_scope.first; s != nullptr; s = s->next)
      if (s->kind == SK_PROC && s->addr > sym->addr && (s->flags & SF_EXTERNAL) == 0) end = std::min(end, s->addr);
    return listing(codegen.code.bytes + sym->addr, static_cast<std::size_t>(end - sym->addr));
  }

  // A unit whose compilation must end with a fatal report.
  void fatal_unit(const std::string& text) {
    expect_fatal(2, [&] { unit(text); });
  }

  // The numbered messages a unit draws (one per line), whether or not one
  // of them ends the run.
  std::string messages(const std::string& text, bool internal = false) {
    try {
      unit(text, internal);
    } catch (const ProcessEnded&) {
    }
    std::string lines;
    std::size_t at = 0;
    while (at < out.size()) {
      std::size_t end = out.find('\n', at);
      if (end == std::string::npos) end = out.size();
      const std::string line = out.substr(at, end - at);
      if (line.rfind("Error", 0) == 0 || line.rfind("Warning", 0) == 0 || line.rfind("Note", 0) == 0)
        lines += line + "\n";
      at = end + 1;
    }
    return lines;
  }
};

// A source and every message it must draw, exactly.
struct MessageCase {
  const char* source;
  const char* messages;
  bool internal = false;
};

inline std::ostream& operator<<(std::ostream& os, const MessageCase& c) { return os << c.source; }

// A table of MessageCase, each compiled by a fresh compiler; every test file
// derives its own suite from it.
class MessageTable : public UnitTest, public ::testing::WithParamInterface<MessageCase> {
 protected:
  void check() {
    const MessageCase& c = GetParam();
    EXPECT_EQ(c.messages, messages(c.source, c.internal)) << c.source;
  }
};
