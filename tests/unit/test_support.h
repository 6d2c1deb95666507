// Shared fixture for unit tests: a clean compiler state, console output
// captured in a string and a process end that throws instead of exiting.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driver/diagnostics.h"
#include "driver/options.h"
#include "driver/termination.h"

// Thrown by the test exit hook where the compiler would end the process.
struct ProcessEnded {
  int code;
};

inline void throwing_exit_hook(int code) { throw ProcessEnded{code}; }

class CompilerTest : public ::testing::Test {
 protected:
  std::string out;  // everything the compiler printed

  void SetUp() override {
    reset_compiler_state();
    console.sink = &out;
    driver.options.quiet = true;
    exit_hook = throwing_exit_hook;
  }
  void TearDown() override { reset_compiler_state(); }

  // Runs action, which must end the run with this exit code.
  void expect_fatal(int code, const std::function<void()>& action) {
    try {
      action();
      ADD_FAILURE() << "the run did not end";
    } catch (const ProcessEnded& e) {
      EXPECT_EQ(code, e.code);
    }
  }
};
