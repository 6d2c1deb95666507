/*
 * Runs the name derivation, the slot table and the directory search against real files in a
 * scratch directory that is also the current one. Expected paths are built from dir, while
 * messages are captured in out and compared as literal text. The options, files and console
 * objects are shared state, so a test sets what it needs before calling and resets it when it
 * continues past a fatal error. With console.report_level at 1 a failing call prints a warning and
 * returns a refusal value, and otherwise the tests expect it to end in a fatal error.
 */
#include "driver/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "driver/driver.h"
#include "driver/temp_dir_fixture.h"
#include "source/lexer.h"

namespace {

using FilesTest = TempDirTest;

// Drops the trailing newlines, then cuts after the newline before them. For "a\nbc\n" end becomes
// 4, the newline is found at 1, and two characters from 2 give "bc". Text with one line has no
// such newline and starts at 0.
std::string last_line(const std::string& out) {
  std::size_t end = out.size();
  while (end > 0 && out[end - 1] == '\n') --end;
  // The search begins at the last kept character, so the trailing newlines are not found again.
  // The test for 0 keeps the unsigned subtraction from wrapping.
  std::size_t start = out.rfind('\n', end == 0 ? 0 : end - 1);
  return out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

// With force the given extension replaces the one in the name, so "result.bin" becomes
// "result.mac". Without it the extension is only a default: "prog.lst" stays, and the final dot of
// "prog." means no extension and is dropped.
TEST_F(FilesTest, ResolveNameGivesDefaultsAndStoredSpelling) {
  // This directory must exist for the plain name "out" to be taken as a place for prog.mac.
  // "OUT\\" is a directory by its trailing separator and keeps its own spelling.
  std::filesystem::create_directory("out");
  // Gives "PROG.S" a file to match, so the result takes the stored spelling "Prog.s".
  write_file("Prog.s");
  // The src directory is used only for the empty name; a bare name such as "result.bin" resolves
  // against the current directory instead.
  options().source_name = dir + "/src/prog.s";
  struct Case {
    bool force;
    const char* extension;
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {true, ".mac", "result.bin", dir + "/result.mac"}, {true, ".mac", "", dir + "/src/prog.mac"},
      {true, ".mac", "out", dir + "/out/prog.mac"},      {true, ".mac", "OUT\\", dir + "/OUT/prog.mac"},
      {true, ".mac", "prog.", dir + "/prog.mac"},        {false, ".map", "prog.lst", dir + "/prog.lst"},
      {false, ".map", "prog", dir + "/prog.map"},        {false, ".map", "prog.", dir + "/prog"},
      {false, ".s", "PROG.S", dir + "/Prog.s"},          {false, ".s", "\"my prog\"", dir + "/my prog.s"},
  };
  for (const Case& c : cases) {
    // resolve_name rewrites its last argument in place, so each row works on its own copy.
    std::string name = c.name;
    resolve_name(c.force, c.extension, options().source_name, name);
    EXPECT_EQ(name, c.expected) << c.name;
  }
}

// An extension in the name wins over the mode: "x.ui" stays without burn_in, and "lib.SI" turns
// internal mode on by itself, in any case of letters. A final dot suppresses the default.
TEST_F(FilesTest, SourceNameTakesExtensionByMode) {
  struct Case {
    const char* name;
    bool burn_in;
    bool force_internal;
    std::string expected;
    bool internal;
  };
  const Case cases[] = {
      {"prog", false, false, dir + "/prog.s", false},  {"prog", true, false, dir + "/prog.ui", false},
      {"prog", false, true, dir + "/prog.si", true},   {"prog.", false, false, dir + "/prog", false},
      {"lib.SI", false, false, dir + "/lib.SI", true}, {"x.ui", false, false, dir + "/x.ui", false},
  };
  for (const Case& c : cases) {
    // derive_source_name writes its result back into the options, so each row starts from cleared
    // ones.
    options() = {};
    options().source_name = c.name;
    options().burn_in = c.burn_in;
    options().force_internal = c.force_internal;
    derive_source_name();
    EXPECT_EQ(options().source_name, c.expected) << c.name;
    EXPECT_EQ(internal_mode(), c.internal) << c.name;
  }
}

// The macro, map and editor names are written back into the options, so a second derivation starts
// from the result of the first unless the field is cleared.
TEST_F(FilesTest, OutputMapAndEditorNames) {
  options().source_name = dir + "/prog.s";
  options().macro_name = "x.bin";
  derive_output_names();
  EXPECT_EQ(options().macro_name, dir + "/x.mac");
  options().binding_source = true;
  // Without clearing, the earlier "x.mac" would be the input and the name would not come from
  // prog.s.
  options().macro_name.clear();
  derive_output_names();
  EXPECT_EQ(options().macro_name, dir + "/prog.c");
  EXPECT_EQ(options().header_name, dir + "/prog.h");
  derive_map_name();
  EXPECT_EQ(options().map_name, dir + "/prog.map");
  derive_editor_name();
  EXPECT_EQ(options().editor_name, dir + "/qpw.exe");
  // A given editor name keeps its directory but has its extension replaced by .exe.
  options().editor_name = "bin/ed.com";
  derive_editor_name();
  EXPECT_EQ(options().editor_name, dir + "/bin/ed.exe");
}

// Both separators end a prefix, and a backslash comes out as "/". A drive letter alone gives no
// prefix.
TEST_F(FilesTest, PathPrefixAndQuotes) {
  struct Case {
    const char* name;
    const char* prefix;
  };
  const Case cases[] = {{"out\\x.mac", "out/"}, {"x.mac", ""}, {"c:x.mac", ""}, {"/a/b/", "/a/b/"}, {"a/b\\c", "a/b/"}};
  for (const Case& c : cases) {
    // The junk shows that the target is overwritten even when the prefix is empty.
    std::string target = "junk";
    path_prefix(target, c.name);
    EXPECT_EQ(target, c.prefix) << c.name;
  }
  // Quotes are all removed, and a doubled one does not survive as a single quote.
  std::string name = "\"a b\"\"c\"";
  strip_quotes(name);
  EXPECT_EQ(name, "a bc");
}

// Slots are handed out from 1, so top_slot equals the number of open files here, and the tenth is
// the last.
TEST_F(FilesTest, SlotsStackFromOneAndRefuseAnEleventh) {
  write_file("f");
  for (int expected = 1; expected <= 10; ++expected) EXPECT_EQ(open_file('r', "f"), expected);
  EXPECT_EQ(files.top_slot, 10);
  expect_fatal(2, [] { open_file('r', "f"); });
  EXPECT_EQ(last_line(out), "Error   2317  (0,0)      Too many files open");
}

TEST_F(FilesTest, LenientRefusalLeavesTheTableAlone) {
  write_file("f");
  for (int i = 1; i <= 10; ++i) open_file('r', "f");
  // At this level the condition is numbered 1317 instead of 2317 and the caller gets NO_SLOT back,
  // so callers must check for it.
  console.report_level = 1;
  EXPECT_EQ(open_file('r', "f"), NO_SLOT);
  EXPECT_EQ(files.top_slot, 10);
  EXPECT_EQ(out, "Warning 1317  (0,0)      Too many files open\n");  // and no 305 after it
}

TEST_F(FilesTest, FailedOpenKeepsTopAndNamesTheFileWhole) {
  console.report_level = 1;
  // Far longer than a usual file name, to show that the message does not cut it.
  std::string long_name(300, 'n');
  EXPECT_EQ(open_file('r', long_name), NO_SLOT);
  EXPECT_EQ(files.top_slot, 0);
  EXPECT_EQ(out, "Warning 1305  (0,0)      Error opening file '" + long_name + "'\n");
  EXPECT_EQ(open_slot('r', "missing"), NO_SLOT);
  EXPECT_EQ(files.top_slot, 0);
  console.report_level = 2;
  // The parent directory is missing, so creation fails; it has its own message, 306 rather than
  // 305.
  expect_fatal(2, [] { create_file('w', "no/such/dir/x.mac"); });
  EXPECT_EQ(last_line(out), "Error   2306  (0,0)      Error creating file 'no/such/dir/x.mac'");
}

// A POSIX open for reading accepts a directory, so the refusal has to come at opening and not be
// left to the first read.
TEST_F(FilesTest, DirectoryAsSourceIsAnOpenError) {
  std::filesystem::create_directory("d.s");
  expect_fatal(2, [] { open_file('r', "d.s"); });
  EXPECT_EQ(last_line(out), "Error   2305  (0,0)      Error opening file 'd.s'");
}

TEST_F(FilesTest, ClosingTheTopLowersPastClosedSlots) {
  write_file("f");
  // The slots are 1, 2 and 3. Closing 2 leaves the top at 3; closing 3 then lowers it past the
  // closed 2 to 1, so the next open gets 2 again.
  int a = open_file('r', "f"), b = open_file('r', "f"), c = open_file('r', "f");
  EXPECT_EQ(close_slot(b), 1);
  EXPECT_EQ(files.top_slot, c);
  EXPECT_EQ(close_slot(c), 1);
  EXPECT_EQ(files.top_slot, a);
  EXPECT_EQ(close_slot(c), 1);  // already closed
  EXPECT_EQ(open_file('r', "f"), a + 1);
}

// An output exists under its name only once closed complete: a reset of the
// table (tests, fuzzing) leaves neither it nor its temporary behind.
TEST_F(FilesTest, DeleteOnCloseRemovesAndResetLeavesNothing) {
  int slot = create_file('w', "out.mac");
  files.slots[slot].delete_on_close = true;
  // The arguments are count, data and slot, and 1 means success.
  ASSERT_EQ(write_slot(3, "abc", slot), 1);
  close_slot(slot);
  EXPECT_FALSE(exists("out.mac"));
  slot = create_file('w', "kept.mac");
  files.slots[slot].delete_on_close = true;
  reset_files();
  EXPECT_FALSE(exists("kept.mac"));
  // The name of the temporary is not known here, so the directory is scanned for its suffix.
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_FALSE(entry.path().string().ends_with(".tmp")) << entry.path();
  EXPECT_EQ(files.top_slot, 0);
}

TEST_F(FilesTest, TransferFailuresAreFatal) {
  // This Linux device opens normally but fails each write with "no space left", which must be told
  // apart from other write errors.
  int full = open_file('u', "/dev/full");
  expect_fatal(2, [full] { write_slot(10, "0123456789", full); });
  EXPECT_EQ(last_line(out), "Error   2314  (0,0)      Disk full");

  // The reset also clears the sink and the options, so both are set again or the next message
  // would not reach out.
  reset_compiler_state();
  console.sink = &out;
  options().quiet = true;
  write_file("ro", "data");
  int read_only = open_file('r', "ro");
  expect_fatal(2, [read_only] { write_slot(1, "x", read_only); });
  EXPECT_EQ(last_line(out), "Error   2308  (0,0)      Error writing file 'ro'");

  reset_compiler_state();
  console.sink = &out;
  options().quiet = true;
  // The slot is filled by hand, top_slot included, to get a descriptor that cannot be read.
  int write_only = ::open("wo", O_WRONLY | O_CREAT, 0600);
  files.top_slot = 1;
  files.slots[1] = {"wo", true, write_only, false, -1, nullptr};
  char buffer[4];
  expect_fatal(2, [&] { read_slot(4, buffer, 1); });
  EXPECT_EQ(last_line(out), "Error   2309  (0,0)      Error reading file 'wo'");
}

TEST_F(FilesTest, ReadSeekRenameErase) {
  write_file("data", "0123456789");
  // The file is stored as "data"; opening and erasing find names without regard to case.
  int slot = open_file('u', "DATA");
  char buffer[16] = {};
  // A read past the end is no error and returns the 10 bytes there were.
  EXPECT_EQ(read_slot(16, buffer, slot), 10u);
  EXPECT_EQ(seek_slot(SEEK_SET, 4, slot), 4);
  EXPECT_EQ(read_slot(2, buffer, slot), 2u);
  EXPECT_EQ(std::string(buffer, 2), "45");
  close_slot(slot);
  EXPECT_EQ(rename_file("data", "moved"), 1);
  EXPECT_EQ(erase_file("MOVED"), 1);
  expect_fatal(2, [] { erase_file("moved"); });
  EXPECT_EQ(last_line(out), "Error   2312  (0,0)      Error erasing file 'moved'");
}

// The handle is checked before the buffer is touched, which is why the read may pass a null
// pointer. Each call reports once and returns 0.
TEST_F(FilesTest, InvalidHandleIsInternal) {
  console.report_level = 1;
  EXPECT_EQ(close_slot(NO_SLOT), 0);
  EXPECT_EQ(write_slot(1, "x", NO_SLOT), 0);
  EXPECT_EQ(read_slot(1, nullptr, NO_SLOT), 0u);
  std::string line = "Warning 1347  (0,0)      Invalid file handle\n";
  EXPECT_EQ(out, line + line + line);
}

// The search skips directories and names with a leading dot, ignores case, and gives "A.s" first
// although "b.s" was created earlier.
TEST_F(FilesTest, SearchAndExistence) {
  write_file("b.s");
  write_file("A.s");
  write_file(".h.s");
  std::filesystem::create_directory("d.s");
  int handle = find_first("*.S");
  ASSERT_GE(handle, 0);
  EXPECT_EQ(found_name(), "A.s");
  ASSERT_EQ(find_next(handle), 1);
  EXPECT_EQ(found_name(), "b.s");
  EXPECT_EQ(find_next(handle), 0);
  find_close(handle);
  EXPECT_EQ(find_first("*.x"), -1);
  // A successful check also sets found_name to the stored spelling. A wildcard is not expanded
  // here, so "*.s" does not exist.
  EXPECT_EQ(file_exists("B.S"), 1);
  EXPECT_EQ(found_name(), "b.s");
  EXPECT_EQ(file_exists("d.s"), 0);
  EXPECT_EQ(file_exists(".h.s"), 0);
  EXPECT_EQ(file_exists("*.s"), 0);
}

// The added dot marks a name as having no extension, so a default is not appended when it is
// resolved later.
TEST_F(FilesTest, WildcardListAppendsDotToNamesWithout) {
  write_file("one");
  write_file("two.s");
  std::filesystem::create_directory("three");
  std::vector<std::string> names;
  EXPECT_EQ(list_source_files(names, "*"), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"one.", "two.s"}));
  // Only a directory matches, so the result is 0 and the names of the previous call are cleared.
  EXPECT_EQ(list_source_files(names, "thr*"), 0);
  EXPECT_TRUE(names.empty());
}

TEST_F(FilesTest, ListFileGivesItsNonBlankLines) {
  // Covers both line endings, an empty line, a line of blanks and a last line without a newline.
  write_file("list", "a.s\r\n\r\n  \nsub/b.s\nlast");
  std::vector<std::string> names;
  EXPECT_EQ(list_source_files(names, "@list"), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"a.s", "sub/b.s", "last"}));
  // The list file itself is entered as source 0, with the dot that its name lacks.
  EXPECT_EQ(source_file_name(0), "list.");
  write_file("empty", "\n\n");
  EXPECT_EQ(list_source_files(names, "@empty"), 0);
  expect_fatal(2, [&] { list_source_files(names, "@missing"); });
  EXPECT_EQ(last_line(out), "Error   2305  (0,0)      Error opening file 'missing.'");
}

// The packed date holds the years since 1980 from bit 9 up, and the time holds the hour in its top
// five bits. A tm_year of 124 gives 44. Comparing with gmtime_r catches local time being used.
TEST_F(FilesTest, CurrentTimeIsUniversal) {
  std::uint16_t time = 0, date = 0;
  ASSERT_EQ(current_dos_time(time, date), 1);
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  ::gmtime_r(&now, &parts);
  EXPECT_EQ(date >> 9, parts.tm_year + 1900 - 1980);
  EXPECT_EQ((time >> 11) & 31, parts.tm_hour);
}

}  // namespace
