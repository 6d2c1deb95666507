// A fresh directory as the current directory for each test, removed after.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paths.h"
#include "test_support.h"

// Derived fixtures rely on the order here: the base is set up first, and the path cache is reset
// after each change of directory.
class TempDirTest : public CompilerTest {
 protected:
  std::string dir;  // absolute, no trailing "/"

  void SetUp() override {
    CompilerTest::SetUp();
    old_cwd_ = std::filesystem::current_path();
    // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
    // real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "vxmc_test_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::filesystem::current_path(dir);
    reset_paths();  // the compiler reads the current directory once
  }
  void TearDown() override {
    CompilerTest::TearDown();
    // The old directory is restored before the removal, so the process is not left standing in a
    // deleted one.
    std::filesystem::current_path(old_cwd_);
    reset_paths();
    std::filesystem::remove_all(dir);
  }

  // Binary mode keeps line endings exactly as given; without text the file is created empty.
  static void write_file(const std::string& name, const std::string& text = "") {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool exists(const std::string& name) { return std::filesystem::exists(name); }

 private:
  std::filesystem::path old_cwd_;
};
