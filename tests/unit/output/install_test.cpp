// The fallback of a failed burn-in: the question, and what each answer does;
// work file names.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "../driver/temp_dir_fixture.h"
#include "driver/files.h"
#include "output/config_area.h"
#include "output/interface_install.h"
#include "output/macro_file.h"
#include "output/work_file.h"
#include "platform/os_files.h"

namespace {

// The hook is a plain function that can capture nothing, so the test tells it through this
// variable which operation should fail.
OsFaultPoint injected_point = OS_FAULT_CLOSE;

const std::uint8_t CODE[] = {0x97};  // RET

// Each test starts in a directory with a 5000-byte editor file that holds no configuration area.
// Burning in therefore fails, and install_interface must fall back to its question, to be answered
// from a file or suppressed by no_prompt.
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
    // Comes after the three parts are set, because the segment sizes and offsets are computed from
    // them.
    compute_segment_table(false, image);
  }
  void TearDown() override {
    // Detached before the stream is closed, so the console never holds a closed file.
    console.input = nullptr;
    if (answers != nullptr) std::fclose(answers);
    TempDirTest::TearDown();
  }
  // Rewinding lets the console read the reply from its start. The stream stays open until
  // TearDown, unless the test closes it and clears the pointer.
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
  // The second file holds the whole configuration area, here with config mode on.
  EXPECT_EQ(static_cast<std::size_t>(CONFIG_AREA_SIZE), read_file("qpecfg.dat").size());
  EXPECT_EQ(std::string(5000, 'x'), read_file("qpw.exe"));
  // A lenient step: the warning raised the exit level to 1 only.
  EXPECT_EQ(1, console.exit_level);
  // Level 2 must be back in force afterwards. At level 1, as RecordedSourceNameMustFitItsField
  // shows, a failure is reported as a warning.
  EXPECT_EQ(2, console.report_level);
}

TEST_F(InstallTest, NoOrNothingEndsWith228) {
  // The empty text gives end of input at the first read, which has to count as a refusal.
  for (const char* reply : {"n\n", ""}) {
    answer(reply);
    out.clear();
    EXPECT_FALSE(install_interface(image));
    EXPECT_NE(std::string::npos,
              out.find("Error   2228  (0,0)      Error burning in configuration in '" + dir + "/qpw.exe'"))
        << out;
    EXPECT_FALSE(exists("qpeui.dat"));
    std::fclose(answers);
    // Cleared because TearDown closes a stream that is still set, and this one is already closed.
    answers = nullptr;
  }
}

TEST_F(InstallTest, AlternativeNamesWhenNoneWasGiven) {
  // With no name given, an existing qpe.exe is taken. no_prompt makes the failed burn-in return
  // false without asking.
  driver.options.editor_name.clear();
  std::filesystem::rename("qpw.exe", "qpe.exe");
  driver.options.no_prompt = true;
  EXPECT_FALSE(install_interface(image));
  EXPECT_NE(std::string::npos, out.find("Burning configuration into file '" + dir + "/qpe.exe'")) << out;
  // Now neither name exists, and the message must fall back to qpw.exe.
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
  // The work file lies beside its target, so the final rename stays within one file system.
  EXPECT_EQ(0u, name.find(dir + "/"));
  EXPECT_EQ(name.size() - 4, name.rfind(".tmp"));
  // Cuts off the directory with its slash and the four characters of .tmp, hence the 5, and
  // requires what is left to be lower-case hexadecimal digits.
  EXPECT_EQ(std::string::npos,
            name.substr(dir.size() + 1, name.size() - dir.size() - 5).find_first_not_of("0123456789abcdef"));
  EXPECT_NE(name, files.slots[second].name);
  close_slot(second);
  close_slot(first);
  EXPECT_FALSE(exists(name));  // never completed: removed on close
}

// Zero lets the operation go ahead, so only the chosen point fails.
int fail_with_eio(OsFaultPoint point, int) { return point == injected_point ? EIO : 0; }

std::vector<std::string> work_files_left() {
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().extension() == ".tmp") left.push_back(entry.path().filename());
  return left;
}

// The file a work file replaces changes only by the rename of the complete,
// closed work file: a failed close or rename leaves it whole, and no work
// file stays, nor after a signal.
TEST_F(InstallTest, WorkFileReplacesItsTargetOnlyWhenClosedComplete) {
  const std::string editor = read_file("qpw.exe");
  for (OsFaultPoint point : {OS_FAULT_CLOSE, OS_FAULT_COMMIT}) {
    const int slot = create_work_file(dir + "/qpw.exe");
    ASSERT_GE(slot, 0);
    ASSERT_EQ(1, write_slot(3, "new", slot));
    injected_point = point;
    os_fault_hook = fail_with_eio;
    expect_fatal(2, [slot, this] { replace_with_work_file(slot, dir + "/qpw.exe"); });
    // Removed at once, so that the reads and the clean-up below meet no injected fault.
    os_fault_hook = nullptr;
    EXPECT_EQ(editor, read_file("qpw.exe"));
    EXPECT_EQ(work_files_left(), std::vector<std::string>{});
    EXPECT_NE(std::string::npos, out.find(point == OS_FAULT_CLOSE ? "Error   2307 " : "Error   2311 ")) << out;
    // Clears the state the fatal error left behind for the next round. The sink has to be set
    // again, or later messages would not reach out.
    reset_compiler_state();
    console.sink = &out;
  }
  const int slot = create_work_file(dir + "/qpw.exe");
  ASSERT_EQ(1, write_slot(3, "new", slot));
  EXPECT_TRUE(replace_with_work_file(slot, dir + "/qpw.exe"));
  EXPECT_EQ("new", read_file("qpw.exe"));
  EXPECT_EQ(work_files_left(), std::vector<std::string>{});

  // The block runs in a child process, which leaves a half-written work file open when the signal
  // comes. Exit code 2 shows that the handler ended the process itself, since death by SIGTERM
  // would not count as an exit. The parent then checks the directory.
  EXPECT_EXIT(
      {
        os_remove_temporaries_on_signal();
        const int live = create_work_file(dir + "/qpw.exe");
        write_slot(3, "new", live);
        std::raise(SIGTERM);
      },
      ::testing::ExitedWithCode(2), "");
  EXPECT_EQ(work_files_left(), std::vector<std::string>{});
}

TEST_F(InstallTest, RecordedSourceNameMustFitItsField) {
  Options& o = driver.options;
  // 1 + 240 + 3 + 7 + 3 = 254 characters, which with the closing zero take up 255 bytes.
  o.source_name = "/" + std::string(240, 'a') + "/4/" + std::string(7, 'b') + ".ui";  // 254 characters
  const int slot = create_work_file(dir + "/qpw.exe");
  ASSERT_GE(slot, 0);
  EXPECT_EQ(329 + 4 + 1, write_interface(slot, image));
  // Comparing 255 bytes includes the closing zero.
  EXPECT_EQ(0, std::memcmp(config_area.area.bytes + CA_SOURCE_NAME, o.source_name.c_str(), 255));
  // Without banner or prompts the digit directory becomes "ui": one
  // character more than the field holds.
  o.quiet = true;
  o.no_prompt = true;
  // Lowers the failure to a warning, so write_interface returns 0 here instead of ending the run.
  console.report_level = 1;
  EXPECT_EQ(0, write_interface(slot, image));
  EXPECT_NE(std::string::npos,
            out.find("Warning 1306  (0,0)      Error creating file '/" + std::string(240, 'a') + "/ui/"))
      << out;
  console.report_level = 2;
  close_slot(slot);
}

}  // namespace
