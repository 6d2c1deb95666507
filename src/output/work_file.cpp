#include "output/work_file.h"

#include <cstdio>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "platform/os_files.h"
#include "platform/system.h"

WorkFileState work_files;

void reset_work_files() { work_files = {}; }

namespace {

// A small linear congruential generator; 15 bits per number.
std::uint32_t next_random() {
  if (!work_files.seeded) {
    work_files.random_state = static_cast<std::uint32_t>(os_process_id());
    work_files.seeded = true;
  }
  work_files.random_state = work_files.random_state * 214013u + 2531011u;
  return (work_files.random_state >> 16) & 0x7FFFu;
}

std::string work_file_name(const std::string& near_name) {
  std::string name;
  path_prefix(name, near_name);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%x", next_random() * next_random());
  return name + digits + EXT_WORK_FILE;
}

}  // namespace

int create_work_file(const std::string& near_name) {
  for (int attempt = 0; attempt < WORK_FILE_TRIES; ++attempt) {
    int slot = open_slot('n', work_file_name(near_name));
    if (slot >= 0) {
      files.slots[slot].delete_on_close = true;
      return slot;
    }
  }
  report_msg_global(M_WORK_FILE);
  return NO_SLOT;
}

bool replace_with_work_file(int work_slot, const std::string& target) {
  FileSlot& work = files.slots[work_slot];
  if (os_exists(target)) os_copy_permissions(target, work.handle);
  // Closed before it is renamed (close_slot does both): a close that fails
  // leaves target as it was, and the work file goes in either failure.
  work.name = target;
  work.delete_on_close = false;
  return close_slot(work_slot) != 0;
}
