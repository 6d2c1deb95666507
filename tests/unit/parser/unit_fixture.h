// Compiles whole units (procedures, declarations, external blocks) through
// the top-level loop and shows each procedure's finished code.
#pragma once

#include <algorithm>
#include <fstream>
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
};
