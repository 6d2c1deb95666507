// Files through the operating system. Names are looked up without regard to
// case (platform/paths.h); every function reports failure through its result
// and leaves messages to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// mode: 'r' read only, 'u' read-write of an existing file, 'w' read-write,
// created or truncated, 'n' read-write of a new file (fails when the name
// exists). Directories never open. Returns the handle, or -1
// with errno set.
int os_open(char mode, const std::string& name);
int os_close(int handle);  // 0 on success
// A regular file or a pipe: something whose reading comes to an end, unlike
// a device.
bool os_handle_is_file(int handle);
// Gives the open file handle the permission bits of the file name; 0 on
// success, else the errno value.
int os_copy_permissions(const std::string& name, int handle);

// Reads until count bytes or the end of the file; -1 on failure.
std::int64_t os_read(int handle, void* buffer, std::size_t count);

enum OsWriteResult : std::uint8_t { OS_WRITE_OK, OS_WRITE_FAILED, OS_WRITE_DISK_FULL };
// Writes all count bytes, continuing after partial transfers.
OsWriteResult os_write(int handle, const void* data, std::size_t count);

// origin: SEEK_SET, SEEK_CUR or SEEK_END. The new position, or -1.
std::int64_t os_seek(int handle, int origin, std::int64_t offset);

// 0 on success, else the errno value.
int os_remove(const std::string& name);
int os_rename(const std::string& from, const std::string& to);

// Outputs are written under a temporary name in their own directory and
// take their real name only when complete. os_create_temporary creates
// "<name>.<pid>-<n>.tmp" for the output name (a directory there fails with
// EISDIR) and returns its handle, or -1 with errno set; temp receives the
// number by which the other two calls know it. os_commit_temporary renames
// it over the output (0 or the errno value); os_discard_temporary removes it.
int os_create_temporary(const std::string& name, int& temp);
// A work file: a new file of exactly this name (fails when it exists),
// known and removed on signals as a temporary is, and renamed over what it
// replaces by os_commit_temporary.
int os_create_work_file(const std::string& name, int& temp);
int os_commit_temporary(int temp, const std::string& name);
void os_discard_temporary(int temp);
const char* os_temporary_path(int temp);
// From here on INT, TERM and HUP remove every temporary not yet committed
// or discarded and end the process with exit code 2. A console whose reader
// has gone (PIPE) and a file beyond the size limit (XFSZ) no longer end the
// process where it stands, leaving its temporaries: the write fails, as on a
// full device, and is reported.
void os_remove_temporaries_on_signal();

// Faults injected by the unit tests, which cannot make a real close or
// rename fail on demand: when set, the hook is asked before each os_close
// (with the handle) and each os_commit_temporary (with the temporary's
// number), and a nonzero answer is the errno value that call then fails
// with. A close still releases its handle; a failed commit removes the
// temporary as a real failure does. Nothing outside the tests sets it.
enum OsFaultPoint : std::uint8_t { OS_FAULT_CLOSE, OS_FAULT_COMMIT };
using OsFaultHook = int (*)(OsFaultPoint point, int handle_or_temp);
extern OsFaultHook os_fault_hook;

bool os_is_directory(const std::string& name);
bool os_exists(const std::string& name);  // any kind of entry
// Both names denote one existing file (through any spelling or link).
bool os_same_file(const std::string& a, const std::string& b);
