// The fallback of a failed burn-in: the question, and what each answer does;
// work file names.
#include <cstdio>
#include <cstring>

#include "../driver/temp_dir_fixture.h"
#include "driver/files.h"
#include "output/config_area.h"
#include "output/interface_install.h"
#include "output/macro_file.h"
#include "output/work_file.h"

namespace {

const std::uint8_t CODE[] = {0x97};  // RET

class InstallTest : public TempDirTest {
 protected:
  OutputImage image;
  std::FILE* answers = nullptr;

  void SetUp() override {
    TempDirTest::SetUp();
    write_file("qpw.exe", std::string(5000, 'x'));  // no configuration area
    Options& o = driver.options;
    o.burn_in = true;
    o.editor_name = dir + "/qpw.exe";
    o.source_name = dir + "/prog.ui";
    image.key_tables = EMPTY_KEY_SEGMENT;
    image.publics = EMPTY_PUBLICS;
    image.code = CODE;
    compute_segment_table(false, image);
  }
  void TearDown() override {
    console.input = nullptr;
    if (answers != nullptr) std::fclose(answers);
    TempDirTest::TearDown();
  }
  void answer(const char* text) {
    answers = std::tmpfile();
    std::fputs(text, answers);
    std::rewind(answers);
    console.input = answers;
  }
};

TEST_F(InstallTest, YesWritesTheSeparateFilesBesideTheEditor) {
  answer("yes\n");
  set_config_mode(true);
  EXPECT_TRUE(install_interface(image));
  EXPECT_NE(std::string::npos, out.find("Warning 1320  (0,0)      Configuration area not found\n"
                                        "Unable to burn in interface - continuing...\n"
                                        "Create separate automatically-loaded interface file(s) instead? [Y/N] "))
      << out;
  EXPECT_NE(std::string::npos, out.find("Creating separate user-interface file '" + dir + "/qpeui.dat'")) << out;
  EXPECT_NE(std::string::npos, out.find("Installation successful! Separate interface file(s) created.")) << out;
  EXPECT_EQ(329u + 4 + 1, read_file("qpeui.dat").size());  // header, bare publics, RET
  EXPECT_EQ(static_cast<std::size_t>(CONFIG_AREA_SIZE), read_file("qpecfg.dat").size());
  EXPECT_EQ(std::string(5000, 'x'), read_file("qpw.exe"));
  // A lenient step: the warning raised the exit level to 1 only.
  EXPECT_EQ(1, console.exit_level);
  EXPECT_EQ(2, console.report_level);
}

TEST_F(InstallTest, NoOrNothingEndsWith228) {
  for (const char* reply : {"n\n", ""}) {
    answer(reply);
    out.clear();
    EXPECT_FALSE(install_interface(image));
    EXPECT_NE(std::string::npos,
              out.find("Error   2228  (0,0)      Error burning in configuration in '" + dir + "/qpw.exe'"))
        << out;
    EXPECT_FALSE(exists("qpeui.dat"));
    std::fclose(answers);
    answers = nullptr;
  }
}

TEST_F(InstallTest, AlternativeNamesWhenNoneWasGiven) {
  driver.options.editor_name.clear();
  std::filesystem::rename("qpw.exe", "qpe.exe");
  driver.options.no_prompt = true;
  EXPECT_FALSE(install_interface(image));
  EXPECT_NE(std::string::npos, out.find("Burning configuration into file '" + dir + "/qpe.exe'")) << out;
  std::filesystem::remove("qpe.exe");
  out.clear();
  EXPECT_FALSE(install_interface(image));
  EXPECT_NE(std::string::npos, out.find("Burning configuration into file '" + dir + "/qpw.exe'")) << out;
}

TEST_F(InstallTest, WorkFilesAreNewHexNamesEndingInTmp) {
  const int first = create_work_file(dir + "/qpw.exe");
  const int second = create_work_file(dir + "/qpw.exe");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  const std::string name = files.slots[first].name;
  EXPECT_EQ(0u, name.find(dir + "/"));
  EXPECT_EQ(name.size() - 4, name.rfind(".tmp"));
  EXPECT_EQ(std::string::npos,
            name.substr(dir.size() + 1, name.size() - dir.size() - 5).find_first_not_of("0123456789abcdef"));
  EXPECT_NE(name, files.slots[second].name);
  close_slot(second);
  close_slot(first);
  EXPECT_FALSE(exists(name));  // never completed: removed on close
}

TEST_F(InstallTest, RecordedSourceNameMustFitItsField) {
  Options& o = driver.options;
  o.source_name = "/" + std::string(240, 'a') + "/4/" + std::string(7, 'b') + ".ui";  // 254 characters
  const int slot = create_work_file(dir + "/qpw.exe");
  ASSERT_GE(slot, 0);
  EXPECT_EQ(329 + 4 + 1, write_interface(slot, image));
  EXPECT_EQ(0, std::memcmp(config_area.area.bytes + CA_SOURCE_NAME, o.source_name.c_str(), 255));
  // Without banner or prompts the digit directory becomes "ui": one
  // character more than the field holds.
  o.quiet = true;
  o.no_prompt = true;
  console.report_level = 1;
  EXPECT_EQ(0, write_interface(slot, image));
  EXPECT_NE(std::string::npos,
            out.find("Warning 1306  (0,0)      Error creating file '/" + std::string(240, 'a') + "/ui/"))
      << out;
  console.report_level = 2;
  close_slot(slot);
}

}  // namespace
