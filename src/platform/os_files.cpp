#include "platform/os_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/paths.h"

namespace {

// Creating a file afresh in place of an old one: on journalling file systems
// truncating a file that holds data and writing it again costs a journal
// transaction and a flush when the file is closed, which on a busy machine
// can keep a short compilation waiting many times its own time. So an old
// output that is a plain file of ours with one name is removed first and a
// new file takes its permissions; anything else (a link, a file of another
// owner or with several names, a file we may not write) is truncated as
// usual, and so is any case where removing or creating fails.
int open_replacing(const std::string& path, int flags) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0 || info.st_nlink != 1 ||
      info.st_uid != ::geteuid() || ::access(path.c_str(), W_OK) != 0 || ::unlink(path.c_str()) != 0)
    return ::open(path.c_str(), flags | O_TRUNC, 0666);
  int handle = ::open(path.c_str(), flags | O_EXCL, info.st_mode & 07777);
  if (handle < 0) return ::open(path.c_str(), flags | O_TRUNC, 0666);
  ::fchmod(handle, info.st_mode & 07777);  // the creation mask may have narrowed them
  return handle;
}

}  // namespace

int os_open(char mode, const std::string& name) {
  int flags = O_CLOEXEC;
  std::string path;
  switch (mode) {
    case 'r':
      flags |= O_RDONLY;
      path = path_lookup(name);
      break;
    case 'u':
      flags |= O_RDWR;
      path = path_lookup(name);
      break;
    case 'w':
      flags |= O_RDWR | O_CREAT;
      path = path_lookup_for_create(name);
      break;
    case 'n':
      flags |= O_RDWR | O_CREAT | O_EXCL;
      path = path_lookup_for_create(name);
      break;
    default: errno = EINVAL; return -1;
  }
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  int handle = mode == 'w' ? open_replacing(path, flags) : ::open(path.c_str(), flags, 0666);
  if (handle < 0) return -1;
  struct stat info;
  if (::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(handle);
    errno = EISDIR;
    return -1;
  }
  return handle;
}

OsFaultHook os_fault_hook = nullptr;

namespace {

int injected_fault(OsFaultPoint point, int handle_or_temp) {
  return os_fault_hook != nullptr ? os_fault_hook(point, handle_or_temp) : 0;
}

}  // namespace

int os_close(int handle) {
  int fault = injected_fault(OS_FAULT_CLOSE, handle);
  if (::close(handle) != 0) return -1;
  if (fault == 0) return 0;
  errno = fault;
  return -1;
}

bool os_handle_is_file(int handle) {
  struct stat info;
  return ::fstat(handle, &info) == 0 && (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode));
}

int os_copy_permissions(const std::string& name, int handle) {
  std::string path = path_lookup(name);
  struct stat info;
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return errno != 0 ? errno : ENOENT;
  if (::fchmod(handle, info.st_mode & 07777) != 0) return errno;
  return 0;
}

std::int64_t os_read(int handle, void* buffer, std::size_t count) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(handle, bytes + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(done);
}

OsWriteResult os_write(int handle, const void* data, std::size_t count) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(handle, bytes + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == ENOSPC || errno == EDQUOT ? OS_WRITE_DISK_FULL : OS_WRITE_FAILED;
    }
    if (n == 0) return OS_WRITE_DISK_FULL;  // no progress
    done += static_cast<std::size_t>(n);
  }
  return OS_WRITE_OK;
}

std::int64_t os_seek(int handle, int origin, std::int64_t offset) {
  off_t position = ::lseek(handle, static_cast<off_t>(offset), origin);
  return position < 0 ? -1 : static_cast<std::int64_t>(position);
}

int os_remove(const std::string& name) {
  std::string path = path_lookup(name);
  if (path.empty()) return ENOENT;
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int os_rename(const std::string& from, const std::string& to) {
  std::string source = path_lookup(from);
  if (source.empty()) return ENOENT;
  std::string target = path_lookup_for_create(to);
  return std::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
}

namespace {

// The temporaries in progress, kept where a signal handler may read them:
// fixed buffers, each published by its flag only once its path is complete.
constexpr int TEMPORARY_COUNT = 16;
constexpr std::size_t TEMPORARY_PATH_ROOM = 4096;
char temporary_paths[TEMPORARY_COUNT][TEMPORARY_PATH_ROOM];
volatile std::sig_atomic_t temporary_live[TEMPORARY_COUNT];
unsigned temporary_serial = 0;

extern "C" void remove_temporaries_and_exit(int) {
  for (int i = 0; i < TEMPORARY_COUNT; ++i)
    if (temporary_live[i]) ::unlink(temporary_paths[i]);
  ::_exit(2);
}

// A name of our own (it holds the process number) is published for the
// signal handler before the file exists, so that no moment leaves a file the
// handler would not remove; a work file's name may still be another file's
// until its exclusive creation succeeds.
int open_temporary(const std::string& path, int flags, int& temp) {
  int free_entry = 0;
  while (free_entry < TEMPORARY_COUNT && temporary_live[free_entry]) ++free_entry;
  if (free_entry == TEMPORARY_COUNT || path.size() >= TEMPORARY_PATH_ROOM) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(temporary_paths[free_entry], path.c_str(), path.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the path is whole before it is published
  if ((flags & O_EXCL) == 0) temporary_live[free_entry] = 1;
  int handle = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | flags, 0666);
  if (handle < 0) {
    int error = errno;
    temporary_live[free_entry] = 0;
    errno = error;
    return -1;
  }
  temporary_live[free_entry] = 1;
  temp = free_entry;
  return handle;
}

}  // namespace

int os_create_temporary(const std::string& name, int& temp) {
  temp = -1;
  std::string path = path_lookup_for_create(name);
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  struct stat info;
  bool older = ::stat(path.c_str(), &info) == 0;
  if (older && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return -1;
  }
  // Only "/" separates names here: a backslash is part of a name.
  std::size_t name_start = path.rfind('/') + 1;
  path = temporary_name(std::move(path), name_start, static_cast<unsigned long>(::getpid()), temporary_serial++);
  int handle = open_temporary(path, O_TRUNC, temp);
  // The new file takes the older one's place with its permissions (the
  // creation mask may have narrowed them); never its special bits.
  if (handle >= 0 && older && S_ISREG(info.st_mode)) ::fchmod(handle, info.st_mode & 0777);
  return handle;
}

int os_create_work_file(const std::string& name, int& temp) {
  temp = -1;
  std::string path = path_lookup_for_create(name);
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  return open_temporary(path, O_EXCL, temp);
}

namespace {

// Renaming over an existing file makes file systems with delayed allocation
// (ext4 among them) write the new file out before the call returns, which on
// a busy disk costs milliseconds, longer than a whole compilation. Swapping
// the two names is as atomic for readers of the target and asks for no such
// write; the old file, now under the temporary name, is then removed. A
// target that is not a plain file, or a system without the swap, takes the
// plain rename.
int replace_by_rename(const char* from, const char* to) {
#ifdef RENAME_EXCHANGE
  struct stat info;
  if (::lstat(to, &info) == 0 && S_ISREG(info.st_mode) &&
      ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0) {
    ::unlink(from);
    return 0;
  }
#endif
  return std::rename(from, to) == 0 ? 0 : errno;
}

}  // namespace

int os_commit_temporary(int temp, const std::string& name) {
  if (temp < 0 || temp >= TEMPORARY_COUNT || !temporary_live[temp]) return EINVAL;
  std::string target = path_lookup_for_create(name);
  int error = injected_fault(OS_FAULT_COMMIT, temp);
  if (error == 0) error = target.empty() ? ENOENT : replace_by_rename(temporary_paths[temp], target.c_str());
  if (error != 0) ::unlink(temporary_paths[temp]);
  temporary_live[temp] = 0;
  return error;
}

void os_discard_temporary(int temp) {
  if (temp < 0 || temp >= TEMPORARY_COUNT || !temporary_live[temp]) return;
  ::unlink(temporary_paths[temp]);
  temporary_live[temp] = 0;
}

const char* os_temporary_path(int temp) { return temp >= 0 && temp < TEMPORARY_COUNT ? temporary_paths[temp] : ""; }

void os_remove_temporaries_on_signal() {
  struct sigaction action {};
  action.sa_handler = remove_temporaries_and_exit;
  ::sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal_number, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

bool os_is_directory(const std::string& name) {
  std::string path = path_lookup(name);
  struct stat info;
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool os_exists(const std::string& name) { return !path_lookup(name).empty(); }

bool os_same_file(const std::string& a, const std::string& b) {
  std::string first = path_lookup(a), second = path_lookup(b);
  struct stat x, y;
  if (first.empty() || second.empty() || ::stat(first.c_str(), &x) != 0 || ::stat(second.c_str(), &y) != 0)
    return false;
  return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}
