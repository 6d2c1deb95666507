// A compiler state with a fresh code buffer, inside a procedure body.
#pragma once

#include <cstdint>
#include <vector>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "symbols/symbols.h"
#include "test_support.h"

using Bytes = std::vector<std::uint8_t>;

class CodeTest : public CompilerTest {
 protected:
  void SetUp() override {
    CompilerTest::SetUp();
    code_init();
    symbols.context = CTX_PROC_BODY;
  }

  static Bytes bytes(std::int32_t from = 0) {
    return Bytes(codegen.code.bytes + from, codegen.code.bytes + codegen.code.size);
  }
  static void filler(int n) {
    for (int i = 0; i < n; ++i) emit_op(OP_INC);
  }
  // Errors are shown as warnings and never end the run.
  static void lenient() { console.report_level = 1; }
};
