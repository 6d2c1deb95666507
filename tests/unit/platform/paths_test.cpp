/*
 * Exercises the platform layer with real files and child processes: taking paths apart, finding
 * files without regard to case, DOS time stamps, writing and committing outputs, wildcard search.
 * The path, wildcard and time groups work on plain strings and numbers and create no files. The
 * PlatformFiles tests start with a directory of their own as the current directory, so a relative
 * name and one built from dir mean the same file. Functions that take any spelling are checked
 * against the spelling stored on disk, which needs a case-sensitive file system with links.
 */
#include "platform/paths.h"

#include <utime.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "driver/temp_dir_fixture.h"
#include "platform/clock.h"
#include "platform/file_search.h"
#include "platform/os_files.h"
#include "platform/system.h"

namespace {

// The directory part keeps its final separator, so directory and file joined give the path back
// unchanged. A colon separates nothing ("c:prog" is all file name), and a dot counts as an
// extension only after the last separator, so "dir.d/file" has none.
TEST(PathParts, SplitAtEitherSeparator) {
  struct Case {
    const char* path;
    const char* directory;
    const char* file;
    bool has_extension;
  };
  const Case cases[] = {
      {"prog.s", "", "prog.s", true},        {"out\\x.mac", "out\\", "x.mac", true},
      {"a/b\\c", "a/b\\", "c", false},       {"c:prog", "", "c:prog", false},
      {"/abs/dir/", "/abs/dir/", "", false}, {"dir.d/file", "dir.d/", "file", false},
      {"x.tar.gz", "", "x.tar.gz", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(path_directory_part(c.path), c.directory);
    EXPECT_EQ(path_file_part(c.path), c.file);
    EXPECT_EQ(path_has_extension(c.path), c.has_extension);
  }
  // The extension is compared whole and without regard to case: ".sil" merely begins with ".si",
  // and "prog.d/si" has no dot in its last part.
  EXPECT_TRUE(path_extension_is("PROG.SI", ".si"));
  EXPECT_FALSE(path_extension_is("prog.sil", ".si"));
  EXPECT_FALSE(path_extension_is("prog.d/si", ".si"));
}

// The working directory is passed in and the result comes from the text alone, so none of these
// directories has to exist. Going up from the root stays at the root: "/etc/../../x" drops "etc",
// has nothing left to drop, and ends as "/x".
TEST(PathParts, AbsoluteFormIsLexical) {
  struct Case {
    const char* cwd;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"/home/me", "prog.s", "/home/me/prog.s"},
      {"/home/me", "..\\src\\.\\prog.s", "/home/src/prog.s"},
      {"/home/me", "a//b///c", "/home/me/a/b/c"},
      {"/home/me", "/etc/../../x", "/x"},
      {"/home/me", "prog.", "/home/me/prog"},
      {"/home/me", "dir/", "/home/me/dir"},
      {"/home/me", "..", "/home"},
      {"/", "", "/"},
      {"/home/me", "c:prog", "/home/me/c:prog"},
  };
  for (const Case& c : cases) EXPECT_EQ(path_absolute_from(c.cwd, c.name), c.expected) << c.name;
}

TEST(PathParts, TrailingDotMeansNoExtension) {
  // One trailing dot is cut off as an empty extension, but the names "." and ".." have to survive,
  // or they would turn into another directory.
  EXPECT_EQ(path_to_native("prog."), "prog");
  EXPECT_EQ(path_to_native("sub\\list."), "sub/list");
  EXPECT_EQ(path_to_native("a.b/.."), "a.b/..");
  EXPECT_EQ(path_to_native("."), ".");
}

TEST(Wildcards, MatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // Two DOS habits are kept: "*.*" also matches a name without a dot, and "prog.*" matches plain
  // "prog". A "?" needs one character to stand for, so it fails on the empty name, while a "*" may
  // match nothing.
  const Case cases[] = {
      {"*.s", "prog.S", true},    {"*.s", "prog.si", false},  {"p?og.*", "PROG.x", true},
      {"*.*", "makefile", true},  {"prog.*", "prog", true},   {"*", "anything.at.all", true},
      {"a*b*c", "aXXbYYc", true}, {"a*b*c", "aXXbYY", false}, {"?", "", false},
      {"**x", "x", true},
  };
  for (const Case& c : cases) EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(DosTime, PacksAndClamps) {
  std::uint16_t time, date;
  dos_pack_time(2024, 2, 29, 13, 45, 59, time, date);
  // The date holds the year since 1980 from bit 9, the month from bit 5 and the day; the time
  // holds hours from bit 11, minutes from bit 5 and seconds halved. Here 2024 - 1980 = 44, and 59
  // seconds become 29.
  EXPECT_EQ(date, (44 << 9) | (2 << 5) | 29);
  EXPECT_EQ(time, (13 << 11) | (45 << 5) | 29);
  // A year before 1980 clamps the whole stamp to 1980-01-01 00:00, so the noon passed in is lost
  // as well and the time is 0.
  dos_pack_time(1970, 6, 1, 12, 0, 0, time, date);
  EXPECT_EQ(date, (0 << 9) | (1 << 5) | 1);
  EXPECT_EQ(time, 0);
  // Seven bits of year end at 127, which is 2107. A later date becomes the last stamp that fits,
  // 2107-12-31 23:59:58, not one with only its year cut down.
  dos_pack_time(2200, 1, 1, 0, 0, 0, time, date);
  EXPECT_EQ(date, (127 << 9) | (12 << 5) | 31);
  EXPECT_EQ(time, (23 << 11) | (59 << 5) | 29);
  ASSERT_TRUE(dos_time_from_epoch(0, false, time, date));  // 1970 clamps to 1980
  // 0x21 is month 1 shifted by 5 plus day 1, with year 0: the first of January 1980.
  EXPECT_EQ(date, 0x21);
  ASSERT_TRUE(dos_time_from_epoch(951782400, false, time, date));  // 2000-02-29 00:00:00 UTC
  EXPECT_EQ(date, (20 << 9) | (2 << 5) | 29);
  EXPECT_EQ(time, 0);
}

using PlatformFiles = TempDirTest;

TEST_F(PlatformFiles, LookupFindsStoredSpelling) {
  std::filesystem::create_directory("Sub");
  write_file("Prog.s");
  write_file("Sub/Inner.S");
  write_file("ab");
  write_file("AB");
  EXPECT_EQ(path_lookup("PROG.S"), "Prog.s");
  EXPECT_EQ(path_lookup(dir + "/sub\\INNER.s"), dir + "/Sub/Inner.S");
  // "Ab" is stored in neither form, so both files are candidates; "AB" wins because 'A' (65) sorts
  // before 'a' (97).
  EXPECT_EQ(path_lookup("Ab"), "AB");  // the first in byte order
  EXPECT_EQ(path_lookup("ab"), "ab");  // the exact name first
  EXPECT_EQ(path_lookup("prog.s."), "Prog.s");
  EXPECT_EQ(path_lookup("missing/prog.s"), "");
  // For a file about to be created the directory part takes its stored spelling while the new last
  // part stays as given. If the file exists already, its stored name is used instead, so no second
  // file differing only in case appears.
  EXPECT_EQ(path_lookup_for_create("SUB/new.mac"), "Sub/new.mac");
  EXPECT_EQ(path_lookup_for_create("sub/inner.s"), "Sub/Inner.S");
}

// A name that is not found as spelled comes back as the walk from its first
// component spells it, whichever of its parts needed another spelling.
TEST_F(PlatformFiles, LookupOfAnotherSpellingWalksEveryPart) {
  std::filesystem::create_directories("Sub/Deep");
  write_file("Sub/Deep/Leaf.s");
  write_file("Sub/File.s");
  // Doubled separators shrink to one and a final one goes, but "." and ".." stay in the result.
  // Every part must exist on the way: "sub/nowhere/../File.s" gives nothing, although cutting the
  // text short first would have found the file.
  const std::pair<std::string, std::string> cases[] = {
      {"sub//deep/LEAF.S", "Sub/Deep/Leaf.s"},
      {"Sub//Deep//leaf.s", "Sub/Deep/Leaf.s"},
      {"SUB/deep/../File.S", "Sub/Deep/../File.s"},
      {"sub/DEEP/", "Sub/Deep"},
      {"Sub/Deep/./LEAF.s", "Sub/Deep/./Leaf.s"},
      {dir + "//SUB/file.s", dir + "/Sub/File.s"},
      {"sub/file.s/x", ""},
      {"sub/nowhere/../File.s", ""},
      {"sub/Deep/missing.s", ""},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(path_lookup(name), expected) << name;
  std::string stored;
  EXPECT_EQ(path_kind("SUB/FILE.S", stored), PATH_FILE);
  EXPECT_EQ(stored, "Sub/File.s");
  EXPECT_EQ(path_kind("sub/deep", stored), PATH_DIRECTORY);
  EXPECT_EQ(path_kind("sub/gone.s", stored), PATH_MISSING);
}

// The current directory is read once; a test that changes it says so.
TEST_F(PlatformFiles, AbsoluteNamesFollowTheDirectoryReadFirst) {
  EXPECT_EQ(path_absolute("x.s"), dir + "/x.s");
  std::filesystem::create_directory("Sub");
  std::filesystem::current_path("Sub");
  EXPECT_EQ(path_absolute("x.s"), dir + "/x.s");
  // Without this the directory read by the first call would still be used, as the expectation
  // before it shows.
  reset_paths();
  EXPECT_EQ(path_absolute("x.s"), dir + "/Sub/x.s");
  EXPECT_EQ(path_current_directory(), dir + "/Sub");
}

// An output under its temporary name replaces an older file of any spelling
// in one step, and nothing is left beside it.
TEST_F(PlatformFiles, CommittingReplacesTheOlderFileWholly) {
  write_file("Out.mac", "an older and longer text");
  write_file("Other.mac", "kept");
  std::filesystem::create_symlink("Other.mac", "Link.mac");
  // The three names cover an existing file in another spelling, a symbolic link and a file that
  // does not exist yet. The order is create, write, close, commit; the number in temp stays usable
  // after the handle is closed.
  for (const char* name : {"out.MAC", "Link.mac", "Fresh.mac"}) {
    int temp = -1;
    int handle = os_create_temporary(name, temp);
    ASSERT_GE(handle, 0) << name;
    ASSERT_EQ(os_write(handle, "new", 3), OS_WRITE_OK);
    ASSERT_EQ(os_close(handle), 0);
    EXPECT_EQ(os_commit_temporary(temp, name), 0) << name;
  }
  EXPECT_EQ(read_file("Out.mac"), "new");
  EXPECT_FALSE(std::filesystem::is_symlink("Link.mac"));  // the link itself is replaced, as by a rename
  EXPECT_EQ(read_file("Link.mac"), "new");
  EXPECT_EQ(read_file("Other.mac"), "kept");
  EXPECT_EQ(read_file("Fresh.mac"), "new");
  // The older file's permissions stay (the creation mask may have narrowed
  // the new file's), never its special bits.
  namespace fs = std::filesystem;
  // The older file gets the set-user-ID bit on top of its read and write permissions, so that
  // carrying over too much would show.
  fs::permissions("Out.mac",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::set_uid);
  int temp = -1;
  int handle = os_create_temporary("Out.mac", temp);
  ASSERT_GE(handle, 0);
  ASSERT_EQ(os_close(handle), 0);
  ASSERT_EQ(os_commit_temporary(temp, "Out.mac"), 0);
  // The mask includes the special bits, unlike fs::perms::all, so this comparison also fails if
  // set_uid was carried over.
  EXPECT_EQ(fs::status("Out.mac").permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++entries;
  // Out.mac, Other.mac, Link.mac and Fresh.mac; a temporary left behind would be a fifth.
  EXPECT_EQ(entries, 4u);
}

TEST_F(PlatformFiles, OpenRefusesDirectoriesAndCreatesCaseInsensitively) {
  std::filesystem::create_directory("Dir");
  // POSIX lets a directory be opened for reading, so the refusal has to be made on purpose, with
  // errno set as for a failed open.
  EXPECT_EQ(os_open('r', "dir"), -1);
  EXPECT_EQ(errno, EISDIR);
  int handle = os_open('w', "DIR/Out.mac");
  ASSERT_GE(handle, 0);
  ASSERT_EQ(os_write(handle, "abc", 3), OS_WRITE_OK);
  // From offset 1 two of the three bytes remain. The buffer starts zeroed, which ends the string
  // after them, and the read shows that a handle opened with 'w' can be read too.
  EXPECT_EQ(os_seek(handle, SEEK_SET, 1), 1);
  char buffer[8] = {};
  EXPECT_EQ(os_read(handle, buffer, sizeof buffer), 2);
  EXPECT_STREQ(buffer, "bc");
  EXPECT_EQ(os_close(handle), 0);
  EXPECT_EQ(read_file("Dir/Out.mac"), "abc");
  EXPECT_EQ(os_rename("dir/out.MAC", "dir/Renamed.mac"), 0);
  EXPECT_TRUE(exists("Dir/Renamed.mac"));
  EXPECT_EQ(os_remove("DIR/RENAMED.MAC"), 0);
  // Removing returns the error number itself, unlike os_open, which returns -1 and leaves the
  // number in errno.
  EXPECT_EQ(os_remove("dir/renamed.mac"), ENOENT);
}

TEST_F(PlatformFiles, CreatingOverAnOldFileKeepsItsModeLinksAndNames) {
  // A failed ASSERT leaves only the lambda, so the test goes on to its own comparisons afterwards.
  auto rewrite = [](const char* name, const char* text) {
    int handle = os_open('w', name);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(os_write(handle, text, std::strlen(text)), OS_WRITE_OK);
    ASSERT_EQ(os_close(handle), 0);
  };
  namespace fs = std::filesystem;
  write_file("Plain.mac", "an older and longer text");
  fs::permissions("Plain.mac", fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
  // The new text is shorter than the old one, so a file that was not cut to length would still
  // show the old ending.
  rewrite("plain.MAC", "new");
  EXPECT_EQ(read_file("Plain.mac"), "new");
  EXPECT_EQ(fs::status("Plain.mac").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
  // A link is written through, and a file with two names stays one file.
  write_file("Target.mac", "old target");
  fs::create_symlink("Target.mac", "Link.mac");
  rewrite("Link.mac", "through");
  EXPECT_TRUE(fs::is_symlink("Link.mac"));
  EXPECT_EQ(read_file("Target.mac"), "through");
  // Both names refer to one file. Replacing Target.mac by a rename would leave "through" under
  // Second.mac.
  fs::create_hard_link("Target.mac", "Second.mac");
  rewrite("Target.mac", "both");
  EXPECT_EQ(read_file("Second.mac"), "both");
}

// A name as long as a directory entry may be still makes an output: its
// temporary's name is shortened, not refused.
TEST_F(PlatformFiles, OutputOfTheLongestNameHasATemporary) {
  // 251 letters and ".mac" make 255 bytes, the usual limit for one directory entry, so adding
  // ".tmp" to the full name could not work.
  const std::string name = std::string(251, 'a') + ".mac";
  int temp = -1;
  int handle = os_create_temporary(name, temp);
  ASSERT_GE(handle, 0);
  EXPECT_TRUE(std::string(os_temporary_path(temp)).ends_with(".tmp"));
  ASSERT_EQ(os_close(handle), 0);
  ASSERT_EQ(os_commit_temporary(temp, name), 0);
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().filename(), name);
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

TEST_F(PlatformFiles, SameFileThroughAnySpellingOrLink) {
  write_file("Prog.s");
  write_file("other.s");
  std::filesystem::create_symlink("Prog.s", "link.s");
  EXPECT_TRUE(os_same_file("prog.S", dir + "/Prog.s"));
  EXPECT_TRUE(os_same_file("LINK.s", "Prog.s"));
  EXPECT_FALSE(os_same_file("other.s", "Prog.s"));
  // Equal names are not enough: both files must exist to be the same file.
  EXPECT_FALSE(os_same_file("missing.s", "missing.s"));
}

TEST_F(PlatformFiles, WriteToFullDeviceIsDiskFull) {
  // On Linux every write to /dev/full fails with "no space left", which gives a full disk without
  // filling one.
  int handle = os_open('u', "/dev/full");
  ASSERT_GE(handle, 0);
  EXPECT_EQ(os_write(handle, "0123456789", 10), OS_WRITE_DISK_FULL);
  os_close(handle);
}

TEST_F(PlatformFiles, SearchSkipsHiddenDirectoriesAndSortsByUpperCase) {
  write_file("b.s");
  write_file("A.S");
  write_file("c.S");
  write_file(".hidden.s");
  write_file("_under.s");
  std::filesystem::create_directory("dir.s");
  std::filesystem::create_directory("Sub");
  write_file("Sub/x.s");
  std::vector<std::string> names;
  for (const FoundEntry& e : os_find_files("*.s")) names.push_back(e.name);
  // Folding to upper case puts "_" (95) after "C" (67). Plain byte order would place "_under.s"
  // before "b.s", since "b" is 98.
  EXPECT_EQ(names, (std::vector<std::string>{"A.S", "b.s", "c.S", "_under.s"}));
  auto in_sub = os_find_files("SUB\\*.S");
  ASSERT_EQ(in_sub.size(), 1u);
  EXPECT_EQ(in_sub[0].name, "x.s");
  // The only match is the directory dir.s, which is left out. In the next line a pattern that
  // spells out the dot still finds no hidden file.
  EXPECT_TRUE(os_find_files("dir.*").empty());
  EXPECT_TRUE(os_find_files(".h*").empty());
  EXPECT_TRUE(os_find_files("nowhere/*.s").empty());
}

TEST_F(PlatformFiles, FoundTimeIsLocalLastWrite) {
  write_file("t.s");
  // 2021-03-04 05:06:08 local time.
  std::tm parts{};
  // The fields count years from 1900 and months from 0. With tm_isdst at -1 mktime works out
  // daylight saving itself, so the expected local time holds in any time zone.
  parts.tm_year = 121, parts.tm_mon = 2, parts.tm_mday = 4, parts.tm_hour = 5, parts.tm_min = 6, parts.tm_sec = 8;
  parts.tm_isdst = -1;
  std::time_t when = std::mktime(&parts);
  struct utimbuf times {
    when, when
  };
  ASSERT_EQ(::utime("t.s", &times), 0);
  FoundEntry found;
  ASSERT_TRUE(os_find_file("T.S", found));
  EXPECT_EQ(found.name, "t.s");
  // 2021 - 1980 = 41, and in the time below 8 seconds are stored as 4.
  EXPECT_EQ(found.dos_date, (41 << 9) | (3 << 5) | 4);
  EXPECT_EQ(found.dos_time, (5 << 11) | (6 << 5) | 4);
  EXPECT_FALSE(os_find_file("t*", found));  // no wildcards in a literal lookup
}

TEST(Processes, RunWaitsAndReturnsExitCode) {
  int code = -1;
  // The return value tells whether the program could be run, 0 or an error number; its exit code
  // comes back separately through code.
  ASSERT_EQ(os_run_program("sh", {"sh", "-c", "exit 3"}, code), 0);
  EXPECT_EQ(code, 3);
  // The shell kills itself, so there is no exit status to pass on. Such an end is given as 2, not
  // as the 137 a shell would show.
  ASSERT_EQ(os_run_program("sh", {"sh", "-c", "kill -9 $$"}, code), 0);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(os_run_program("no-such-program-vxmc", {"x"}, code), ENOENT);
  EXPECT_GT(os_process_id(), 0);
}

}  // namespace
