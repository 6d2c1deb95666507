// Work files: an output that replaces an existing file (the editor's
// executable, a settings file) is written completely under a temporary name
// beside it and then renamed over it, so that the old file stays whole until
// the new one is.
#pragma once

#include <cstdint>
#include <string>

struct WorkFileState {
  // The name generator, seeded once per run from the process identifier.
  std::uint32_t random_state = 0;
  bool seeded = false;
};
extern WorkFileState work_files;
void reset_work_files();

constexpr int WORK_FILE_TRIES = 16;
constexpr const char* EXT_WORK_FILE = ".tmp";

// Creates a new file with a random hexadecimal name and ".tmp" in the
// directory of near_name, marked delete-on-close. After 16 names that could
// not be created: "Cannot create work file" and -1.
int create_work_file(const std::string& near_name);

// Closes the complete work file and renames it over target (keeping
// target's permission bits when it exists). On failure the work file is
// removed and target is left as it was; false. A signal before that removes
// the work file as it does an output's temporary.
bool replace_with_work_file(int work_slot, const std::string& target);
