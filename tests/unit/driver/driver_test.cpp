/*
 * Runs the command-line driver in a temporary directory: parsing options, the menu, cleaning up in
 * finish, compiling one file, and starting a child for each of many files. parse_options fills the
 * global options and returns what to do next; the menu fills the same options from typed answers.
 * Functions that end the run are called through expect_fatal with the exit code they must give.
 * Tests with several cases reset options, console or the whole compiler state between them, since
 * all of it outlives a call.
 */
#include "driver/driver.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "driver/files.h"
#include "driver/temp_dir_fixture.h"
#include "output/macro_file.h"
#include "platform/os_files.h"
#include "symbols/symbols.h"

namespace {

class DriverTest : public TempDirTest {
 protected:
  std::uint16_t parse(std::vector<std::string> args) {
    // Parsing expects the program name in front, as in main. The pointers collected below stay
    // valid because args is not changed after this.
    args.insert(args.begin(), "vxmc");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return parse_options(argv.data(), static_cast<int>(argv.size()));
  }
  std::int32_t constant(std::string_view name) {
    const Symbol* sym = lookup_symbol(name);
    // -999 stands for a name that was never declared; no test defines that value.
    return sym ? sym->value : -999;
  }
  // Answers for the prompts, read as if typed.
  void type_in(const std::string& text) {
    input_text_ = text;
    input_ = ::fmemopen(input_text_.data(), input_text_.size(), "r");
    console.input = input_;
  }
  void TearDown() override {
    if (input_) std::fclose(input_);
    TempDirTest::TearDown();
  }

 private:
  std::string input_text_;
  std::FILE* input_ = nullptr;
};

TEST_F(DriverTest, OptionsSetTheirFlagsInAnyCase) {
  struct Case {
    std::vector<std::string> args;
    std::uint16_t result;
    // A pointer to member lets one loop check a different flag for each case.
    bool Options::*flag;
  };
  const Case cases[] = {
      {{"-M", "p.s"}, PARSE_ONE_FILE, &Options::want_map},
      {{"/m", "p.s"}, PARSE_ONE_FILE, &Options::want_map},
      {{"-V", "p.s"}, PARSE_ONE_FILE, &Options::want_debug_info},
      {{"-q", "p.s"}, PARSE_ONE_FILE, &Options::quiet},
      {{"-I", "p.s"}, PARSE_ONE_FILE, &Options::force_internal},
      {{"-!", "p.s"}, PARSE_ONE_FILE, &Options::no_prompt},
      {{"-a", "p.s"}, PARSE_ONE_FILE, &Options::binding_source},
      {{"-C", "p.s"}, PARSE_ONE_FILE, &Options::option_c},
      {{"-~", "p.s"}, PARSE_ONE_FILE, &Options::option_tilde},
      {{"-?", "p.s"}, PARSE_USAGE, &Options::show_usage},
      {{"/?"}, PARSE_USAGE, &Options::show_usage},
      {{"-b", "p.ui"}, PARSE_ONE_FILE, &Options::burn_in},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // Starting from cleared options ensures that a flag was set by this case and not left over
    // from the one before.
    options() = {};
    EXPECT_EQ(parse(c.args), c.result);
    EXPECT_TRUE(options().*c.flag);
  }
  EXPECT_EQ(out, "");
}

TEST_F(DriverTest, BurnInOptionsTakeTheEditorName) {
  // The name is the rest of the argument, here after -s. The plain -b that follows carries no name
  // and leaves it unchanged.
  EXPECT_EQ(parse({"-sC:\\dir", "-b", "x"}), PARSE_ONE_FILE);
  EXPECT_TRUE(options().burn_in);
  EXPECT_TRUE(options().separate_files);
  EXPECT_EQ(options().editor_name, "C:\\dir");
  options() = {};
  // Quotes around a name are removed, both directly behind an option letter and around a whole
  // argument.
  EXPECT_EQ(parse({"-b\"ed it.exe\"", "-mlist.map", "x", "\"out dir/y\""}), PARSE_ONE_FILE);
  EXPECT_EQ(options().editor_name, "ed it.exe");
  EXPECT_EQ(options().map_name, "list.map");
  EXPECT_EQ(options().source_name, "x");
  EXPECT_EQ(options().macro_name, "out dir/y");
}

TEST_F(DriverTest, SlashIsAnOptionOnlyWhenItIsNoPath) {
  EXPECT_EQ(parse({"/q", "/tmp/prog.s"}), PARSE_ONE_FILE);
  EXPECT_TRUE(options().quiet);
  EXPECT_EQ(options().source_name, "/tmp/prog.s");
  options() = {};
  EXPECT_EQ(parse({"/tmp"}), PARSE_ONE_FILE);  // an existing entry
  EXPECT_EQ(options().source_name, "/tmp");
  options() = {};
  EXPECT_EQ(parse({"p.s", "-q"}), PARSE_ONE_FILE);  // options end at the first name
  EXPECT_FALSE(options().quiet);
  EXPECT_EQ(options().macro_name, "-q");
}

TEST_F(DriverTest, CommandLineProblems) {
  EXPECT_EQ(parse({"-z"}), PARSE_USAGE);
  EXPECT_EQ(out, "Error   2201  (0,0)      Invalid option '-z'\n\n");
  out.clear();
  EXPECT_EQ(parse({"-"}), PARSE_USAGE);
  EXPECT_EQ(out, "Error   2201  (0,0)      Invalid option '-'\n\n");
  out.clear();
  // Both options are valid, so the complaint is only about the missing source. No arguments at all
  // is not a mistake but leads to the menu.
  EXPECT_EQ(parse({"-x", "-!"}), PARSE_USAGE);
  EXPECT_EQ(out, "No source file specified\n");
  out.clear();
  EXPECT_EQ(parse({"a", "b", "c"}), PARSE_USAGE);
  EXPECT_EQ(out, "Too many parameters\n");
  out.clear();
  EXPECT_EQ(parse({}), PARSE_MENU);
  EXPECT_EQ(out, "");
}

TEST_F(DriverTest, ExtraOptionsOnlyInInternalMode) {
  // The same option is accepted in the first test, so internal mode is on by default in this
  // fixture.
  driver.internal_mode = false;
  EXPECT_EQ(parse({"-a", "p.s"}), PARSE_USAGE);
  EXPECT_FALSE(options().binding_source);
  EXPECT_EQ(out, "Error   2201  (0,0)      Invalid option '-a'\n\n");
}

TEST_F(DriverTest, OverlongNamesAreRefusedWhole) {
  // 255 characters are one too many; the checks at the end show that 254 still fit. A name is
  // refused, never shortened, because a cut name could denote another file.
  std::string name(255, 'n');
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{name}, "Error   2305  (0,0)      Error opening file '"},
      {{"p.s", name}, "Error   2306  (0,0)      Error creating file '"},
      {{"-m" + name, "p.s"}, "Error   2306  (0,0)      Error creating file '"},
      {{"-b" + name, "p.s"}, "Error   2305  (0,0)      Error opening file '"},
  };
  for (const auto& c : cases) {
    reset_console();
    console.sink = &out;
    options() = {};
    // Clearing the options also clears quiet; without setting it again the banner would precede
    // the message.
    options().quiet = true;
    out.clear();
    expect_fatal(2, [&] { parse(c.args); });
    EXPECT_EQ(out, c.message + name + "'\n");
  }
  options() = {};
  EXPECT_EQ(parse({std::string(254, 'n')}), PARSE_ONE_FILE);
  options() = {};
  EXPECT_EQ(parse({"\"" + std::string(254, 'n') + "\""}), PARSE_ONE_FILE);  // quotes take no room
  EXPECT_EQ(options().source_name, std::string(254, 'n'));
}

TEST_F(DriverTest, DefinesDeclareConstants) {
  std::string long_name(70, 'L');
  EXPECT_EQ(parse({"-dDEBUG", "-dLEVEL=0x10", "-dNEG=-5", "-d" + long_name + "=3", "p.s"}), PARSE_ONE_FILE);
  EXPECT_EQ(constant("DEBUG"), 1);
  EXPECT_EQ(constant("level"), 16);
  EXPECT_EQ(constant("NEG"), -5);
  // The symbol is declared under the first 65 characters of its name, while define_args keeps the
  // argument uncut.
  EXPECT_EQ(constant(long_name.substr(0, 65)), 3);
  EXPECT_EQ(options().define_args,
            (std::vector<std::string>{"-dDEBUG", "-dLEVEL=0x10", "-dNEG=-5", "-d" + long_name + "=3"}));
  EXPECT_EQ(out, "");
}

TEST_F(DriverTest, InvalidDefineValueIsReportedAndStillDefined) {
  EXPECT_EQ(parse({"-dX=12q", "p.s"}), PARSE_ONE_FILE);
  // The digits before the bad character count. The error is reported, but parsing goes on and
  // still finds the source.
  EXPECT_EQ(constant("X"), 12);
  EXPECT_EQ(out, "Error   2205  (0,0)      invalid number\n");
}

TEST_F(DriverTest, DefineTextIsLimited) {
  // " -d" + 60 characters each: four fit in 255, a fifth does not.
  std::vector<std::string> args;
  for (char c = 'A'; c <= 'E'; ++c) args.push_back("-d" + std::string(60, c));
  args.push_back("p.s");
  EXPECT_EQ(parse(args), PARSE_USAGE);
  // Four definitions take 4 * 63 = 252 characters; a fifth would make 315. The first four stay
  // recorded although parsing fails.
  EXPECT_EQ(options().define_args.size(), 4u);
  EXPECT_EQ(out, "Too many symbol definitions: '-d" + std::string(60, 'E') + "'\n");
}

TEST_F(DriverTest, PatternsAndListsCompileManyFiles) {
  struct Case {
    const char* source;
    std::uint16_t result;
  };
  // An existing file whose name contains the wildcard turns the pattern into a plain name, in any
  // case and with or without quotes.
  write_file("a*b.s");
  const Case cases[] = {{"a*.s", PARSE_MANY_FILES},   {"@files", PARSE_MANY_FILES}, {"a?.s", PARSE_MANY_FILES},
                        {"a.s", PARSE_ONE_FILE},      {"a*b.s", PARSE_ONE_FILE},    {"A*B.S", PARSE_ONE_FILE},
                        {"\"a*b.s\"", PARSE_ONE_FILE}};
  for (const Case& c : cases) {
    options() = {};
    EXPECT_EQ(parse({c.source}), c.result) << c.source;
  }
}

TEST_F(DriverTest, UsageTextFramesItsLines) {
  std::string_view text = usage_text();
  EXPECT_TRUE(text.starts_with("\nSyntax:  VXMC [options] <source> [<macro>]\n\n"));
  EXPECT_TRUE(text.ends_with("-? or /?    - Show Syntax\n"));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 22);
  print_usage();
  EXPECT_EQ(out, text);
}

TEST_F(DriverTest, MenuWithoutPromptingShowsUsage) {
  options().no_prompt = true;
  expect_fatal(0, [] { run_menu(); });
  std::string menu = "B - Burnin/Configure editor\nC - Compile stand-alone Macro\n? - Show command-line parameters\n\n";
  // The run ends with code 0 after the usage text, without printing "Choice: ".
  EXPECT_EQ(out, menu + "\n" + std::string(usage_text()));
}

TEST_F(DriverTest, MenuRepeatsOnOtherAnswersAndEndsOnEmptyOne) {
  // The answer x matches no entry and shows the menu again; the empty answer ends the run with
  // code 0.
  type_in("x\n\n");
  expect_fatal(0, [] { run_menu(); });
  std::string menu = "B - Burnin/Configure editor\nC - Compile stand-alone Macro\n? - Show command-line parameters\n\n";
  EXPECT_EQ(out, menu + "Choice: \n" + menu + "Choice: ");
}

TEST_F(DriverTest, MenuCompileAsksForTheSource) {
  type_in("C\nmy prog\n");
  run_menu();
  EXPECT_EQ(options().source_name, "my prog");
  EXPECT_FALSE(options().burn_in);
  EXPECT_TRUE(out.ends_with("Choice: \nName of source file to compile: "));
}

TEST_F(DriverTest, MenuBurnInOffersTheDefaultEditor) {
  type_in("b\nui\n\n");
  run_menu();
  EXPECT_TRUE(options().burn_in);
  EXPECT_EQ(options().source_name, "ui");
  // An empty answer accepts the offered name, which is built from the test directory.
  EXPECT_EQ(options().editor_name, dir + "/qpw.exe");
  EXPECT_TRUE(out.ends_with("Filename of interface file: Filename of The Orvanta Editor:  [" + dir + "/qpw.exe] "));
  options() = {};
  type_in("B\nui\ned\n");
  run_menu();
  // A typed name without directory or extension receives both, so "ed" becomes ed.exe in that
  // directory.
  EXPECT_EQ(options().editor_name, dir + "/ed.exe");
}

TEST_F(DriverTest, FinishClosesTopDownAndDeletesUnfinishedOutputs) {
  write_file("src.s", "x");
  open_file('r', "src.s");
  int output = create_file('w', "out.mac");
  // Marks the output as unfinished; finish then deletes it instead of keeping an incomplete file.
  files.slots[output].delete_on_close = true;
  files.top_slot = -1;
  create_file('w', "prog.map");
  files.top_slot = output;
  files.slots[0].delete_on_close = true;
  // Leaves a line open, which finish has to end. The second call finds no open line and adds
  // nothing.
  progress_dot();
  expect_fatal(0, [] { finish(); });
  EXPECT_FALSE(exists("out.mac"));
  EXPECT_FALSE(exists("prog.map"));
  EXPECT_TRUE(exists("src.s"));
  for (const FileSlot& slot : files.slots) EXPECT_FALSE(slot.is_open);
  EXPECT_EQ(out, ".\n");
  expect_fatal(0, [] { finish(); });  // nothing is done twice
  EXPECT_EQ(out, ".\n");
}

TEST_F(DriverTest, FinishRemovesAStaleMacroFileOnlyAfterErrors) {
  struct Case {
    int exit_level;
    bool source_opened;
    bool output_opened;
    bool burn_in;
    bool removed;
  };
  const Case cases[] = {
      {2, true, false, false, true}, {1, true, false, false, false}, {2, false, false, false, false},
      {2, true, true, false, false}, {2, true, false, true, false},
  };
  for (const Case& c : cases) {
    reset_compiler_state();
    console.sink = &out;
    options().quiet = true;
    write_file("Prog.mac", "old");
    // The file on disk is spelled Prog.mac, so the removal has to find it regardless of case.
    options().macro_name = dir + "/prog.mac";
    console.exit_level = c.exit_level;
    options().burn_in = c.burn_in;
    if (c.source_opened) watch_stale_outputs();
    if (c.output_opened) termination_output_started();
    expect_fatal(c.exit_level, [] { finish(); });
    EXPECT_EQ(exists("Prog.mac"), !c.removed) << c.exit_level << c.source_opened << c.output_opened << c.burn_in;
  }
  reset_compiler_state();
  console.sink = &out;
  options().quiet = true;
  options().macro_name = dir + "/none.mac";
  console.exit_level = 2;
  watch_stale_outputs();
  out.clear();
  expect_fatal(2, [] { finish(); });  // a missing file is no error
  EXPECT_EQ(out, "");
}

TEST_F(DriverTest, AFatalErrorWhileFinishingStillCleansUp) {
  // Mode 0500 forbids removing entries from the directory, so erasing the old macro file fails
  // inside finish itself. The mode is restored afterwards so that the directory can be cleaned up.
  std::filesystem::create_directory("locked");
  write_file("locked/prog.mac", "old");
  ::chmod("locked", 0500);
  int output = create_file('w', "out.mac");
  files.slots[output].delete_on_close = true;
  options().macro_name = dir + "/locked/prog.mac";
  console.exit_level = 2;
  watch_stale_outputs();
  expect_fatal(2, [] { finish(); });
  ::chmod("locked", 0700);
  // The error raised midway must not keep finish from deleting the unfinished output.
  EXPECT_FALSE(exists("out.mac"));
  // Root is not held back by directory permissions, so the erase succeeds there and no message can
  // be expected.
  if (::geteuid() != 0) {
    EXPECT_EQ(out, "Error   2312  (0,0)      Error erasing file '" + dir + "/locked/prog.mac'\n");
  }
}

// Every module's state must go back to its start between runs: a second
// compilation in the same process prints and writes exactly what the first
// did.
TEST_F(DriverTest, SecondCompilationInOneProcessIsIdentical) {
  std::filesystem::path example = std::filesystem::path(__FILE__).parent_path() / "../../../examples/procedures.s";
  // A text of three characters for a string of two adds a truncation warning. That gives the run
  // exit code 1 and brings the warning counters into the comparison.
  write_file("prog.s", read_file(example.string()) + "\nstring extra[2] = \"abc\"\n");
  std::string console_text[2], bytes[2];
  for (int run = 0; run < 2; ++run) {
    reset_compiler_state();
    console.sink = &out;
    out.clear();
    start_up();
    ASSERT_EQ(parse({"-q", "-m", "prog.s"}), PARSE_ONE_FILE);
    expect_fatal(1, [] { compile_one_file(); });
    console_text[run] = out;
    bytes[run] = read_file("prog.mac");
    // Without this the second round could read the first round's file and compare it with itself.
    std::filesystem::remove("prog.mac");
  }
  EXPECT_NE(console_text[0].find("Warning 1105"), std::string::npos);
  EXPECT_NE(console_text[0].find("Writing output to file"), std::string::npos);
  EXPECT_GT(bytes[0].size(), 54u);
  EXPECT_EQ(console_text[0], console_text[1]);
  EXPECT_EQ(bytes[0], bytes[1]);
}

// The fault the hook below injects: into the close or the rename of the
// output whose final name ends in target.
struct InjectedFault {
  OsFaultPoint point;
  std::string target;
};
// The hook is a plain function without captured state, so the test passes its choice through this
// global.
InjectedFault injected;

// Both are known by the temporary's path: "<target>.<pid>-<n>.tmp".
int fail_on_target(OsFaultPoint point, int handle_or_temp) {
  // A result of 0 lets the operation proceed; any other value is the error number it fails with.
  if (point != injected.point) return 0;
  std::string path = point == OS_FAULT_COMMIT ? os_temporary_path(handle_or_temp) : "";
  if (point == OS_FAULT_CLOSE) {
    std::error_code error;
    // A close is known only by its file descriptor, whose path Linux offers as a link under /proc.
    // If the link cannot be read, the path is empty, matches nothing and no fault is injected.
    path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(handle_or_temp), error).string();
  }
  // The slash before and the dot after the name tie the match to this output's temporary, so the
  // other output goes through.
  return path.find("/" + injected.target + ".") != std::string::npos ? EIO : 0;
}

// A finished output whose close or rename fails is reported and ends the run
// with exit code 2; neither it, its temporary nor an older file of its name
// stays, while the other output is complete.
TEST_F(DriverTest, FailedCloseOrRenameOfAnOutputLeavesNoFileOfItsName) {
  struct Case {
    OsFaultPoint point;
    const char* target;
    const char* other;
    std::string message;
  };
  const Case cases[] = {
      {OS_FAULT_CLOSE, "prog.mac", "prog.map", "Error   2307  (0,0)      Error closing file '" + dir + "/prog.mac'"},
      {OS_FAULT_CLOSE, "prog.map", "prog.mac", "Error   2307  (0,0)      Error closing file '" + dir + "/prog.map'"},
      {OS_FAULT_COMMIT, "prog.mac", "prog.map", "Error   2311  (0,0)      Error renaming '" + dir + "/prog.mac."},
      {OS_FAULT_COMMIT, "prog.map", "prog.mac", "Error   2311  (0,0)      Error renaming '" + dir + "/prog.map."},
  };
  write_file("prog.s", "integer g\nproc Main()\n g = 1\nend\n");
  for (const Case& c : cases) {
    reset_compiler_state();
    console.sink = &out;
    out.clear();
    // Old files of both names are put in place, so a stale one left behind after the failure would
    // be noticed.
    write_file("prog.mac", "old");
    write_file("prog.map", "old");
    start_up();
    ASSERT_EQ(parse({"-q", "-m", "prog.s"}), PARSE_ONE_FILE);
    injected = {c.point, c.target};
    os_fault_hook = fail_on_target;
    expect_fatal(2, [] { compile_one_file(); });
    // Cleared before the checks, so no later file operation runs into the fault.
    os_fault_hook = nullptr;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_FALSE(exists(c.target)) << c.target;
    // The other output must have replaced its old content, not merely exist.
    EXPECT_NE(read_file(c.other), "old") << c.other;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path().filename());
    // Directory entries come in no fixed order. Comparing the whole list also catches a temporary
    // left behind.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{c.other, "prog.s"})) << c.target;
    std::filesystem::remove(c.other);
  }
}

class ManyFilesTest : public DriverTest {
 protected:
  // A stand-in for the compiler that records its arguments, one per line.
  void SetUp() override {
    DriverTest::SetUp();
    // Each argument is written in brackets, which makes blanks and argument borders visible, and
    // "--" ends a call. The exit code comes from REC_EXIT, or is 0. Calls are appended, so the
    // file must be removed before a second round is compared.
    write_file("rec",
               "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done >> calls.txt\necho -- >> calls.txt\n"
               "exit ${REC_EXIT:-0}\n");
    ::chmod("rec", 0755);
  }
};

TEST_F(ManyFilesTest, ChildrenGetDefinesQuietAndTheirFile) {
  write_file("b.s");
  write_file("A.s");
  write_file("noext");
  std::filesystem::create_directory("out");
  // -m and -v are not handed to the children; they get the definitions, -q, their file and the
  // directory of the second name. The blanks in "MSG=  5" must arrive within a single argument.
  ASSERT_EQ(parse({"-dMSG=  5", "-dON", "-m", "-v", "*", "out\\x.mac"}), PARSE_MANY_FILES);
  compile_many("./rec");
  EXPECT_EQ(out.substr(out.find("Compiling")), "Compiling multiple files...\n");
  std::string common = "[-dMSG=  5]\n[-dON]\n[-q]\n";
  // Files are compiled in sorted order, and a name without an extension gets a trailing dot. The
  // directory out is passed over. calls.txt is missing too, as the list is complete before the
  // first child creates it.
  EXPECT_EQ(read_file("calls.txt"), common + "[\"A.s\"]\n[\"out/]\n--\n" + common + "[\"b.s\"]\n[\"out/]\n--\n" +
                                        common + "[\"noext.\"]\n[\"out/]\n--\n" + common +
                                        "[\"rec.\"]\n[\"out/]\n--\n");
  EXPECT_EQ(console.exit_level, 0);
}

TEST_F(ManyFilesTest, ListFileNamesTakeTheListsDirectory) {
  std::filesystem::create_directory("sub");
  // A relative name is taken from the list's directory and an absolute one stays as it is. The
  // third shows that an @ inside a list is part of a file name, not another list.
  write_file("sub/list", "a.s\n/abs/b.s\n@odd.s\n");
  options().source_name = "@sub/list";
  compile_many("./rec");
  EXPECT_EQ(read_file("calls.txt"), "[-q]\n[\"sub/a.s\"]\n--\n[-q]\n[\"/abs/b.s\"]\n--\n[-q]\n[\"sub/@odd.s\"]\n--\n");
  std::filesystem::remove("calls.txt");
  write_file("@at.s");
  options().source_name = "*.s";
  compile_many("./rec");
  // The "./" in front keeps the child from reading @at.s as the name of a list.
  EXPECT_EQ(read_file("calls.txt"), "[-q]\n[\"./@at.s\"]\n--\n");
}

TEST_F(ManyFilesTest, ExitCodeIsTheHighestOfTheChildren) {
  write_file("a.s");
  options().source_name = "*.s";
  ::setenv("REC_EXIT", "1", 1);
  compile_many("./rec");
  ::unsetenv("REC_EXIT");
  EXPECT_EQ(console.exit_level, 1);
}

TEST_F(ManyFilesTest, StartFailureStopsTheList) {
  write_file("a.s");
  write_file("b.s");
  options().source_name = "*.s";
  compile_many("./missing-program");
  // Two files match, but the message appears once: after a child cannot be started, the second
  // file is not tried.
  EXPECT_EQ(out, "Compiling multiple files...\nerror 2 on ./missing-program\n");
  EXPECT_EQ(console.exit_level, 2);
}

TEST_F(ManyFilesTest, NothingToCompileIsFatal) {
  // A directory and a hidden file are both passed over by the pattern, which leaves it without a
  // match. The list holding just an empty line comes to the same.
  std::filesystem::create_directory("dir.s");
  write_file(".hidden.s");
  write_file("empty", "\n");
  options().source_name = "*.s";
  expect_fatal(2, [] { compile_many("./rec"); });
  EXPECT_EQ(out, "Compiling multiple files...\nError   2313  (0,0)      No files matching: '*.s'\n");
  out.clear();
  options().source_name = "@empty";
  expect_fatal(2, [] { compile_many("./rec"); });
  EXPECT_TRUE(out.ends_with("Error   2313  (0,0)      No files matching: '@empty'\n"));
  // The recorder never ran, so the error came before a child was started.
  EXPECT_FALSE(exists("calls.txt"));
}

}  // namespace
