// Files through the C runtime's handles on Windows, opened in binary mode
// and not inherited by children.
#include "platform/os_files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"

namespace {

int error_from_system(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return EEXIST;
    default: return EACCES;
  }
}

DWORD attributes_of(const std::string& name) {
  std::string path = path_lookup(name);
  return path.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(path.c_str());
}

bool names_directory(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int open_handle(const std::string& path, DWORD access, DWORD disposition, int flags) {
  HANDLE file = ::CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    errno = error_from_system(::GetLastError());
    return -1;
  }
  int handle = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), flags);
  if (handle < 0) ::CloseHandle(file);
  return handle;
}

}  // namespace

// Opened with sharing for deletion, so that a work file can be renamed into
// place while it is still open, as on other systems.
int os_open(char mode, const std::string& name) {
  DWORD access = GENERIC_READ | GENERIC_WRITE, disposition = OPEN_EXISTING;
  int flags = _O_BINARY;
  switch (mode) {
    case 'r': access = GENERIC_READ, flags |= _O_RDONLY; break;
    case 'u': break;
    case 'w': disposition = CREATE_ALWAYS; break;
    case 'n': disposition = CREATE_NEW; break;
    default: errno = EINVAL; return -1;
  }
  std::string path = mode == 'r' || mode == 'u' ? path_lookup(name) : path_lookup_for_create(name);
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  if (names_directory(path)) {
    errno = EISDIR;
    return -1;
  }
  return open_handle(path, access, disposition, flags);
}

OsFaultHook os_fault_hook = nullptr;

namespace {

int injected_fault(OsFaultPoint point, int handle_or_temp) {
  return os_fault_hook != nullptr ? os_fault_hook(point, handle_or_temp) : 0;
}

}  // namespace

int os_close(int handle) {
  int fault = injected_fault(OS_FAULT_CLOSE, handle);
  if (::_close(handle) != 0) return -1;
  if (fault == 0) return 0;
  errno = fault;
  return -1;
}

bool os_handle_is_file(int handle) {
  DWORD type = ::GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(handle)));
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

// Executable or not is no permission here; the read-only attribute is all
// a file carries, and a new output stays writable.
int os_copy_permissions(const std::string& name, int) {
  return attributes_of(name) == INVALID_FILE_ATTRIBUTES ? ENOENT : 0;
}

std::int64_t os_read(int handle, void* buffer, std::size_t count) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    std::size_t step = count - done < (1u << 30) ? count - done : (1u << 30);
    int n = ::_read(handle, bytes + done, static_cast<unsigned>(step));
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(done);
}

OsWriteResult os_write(int handle, const void* data, std::size_t count) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t done = 0;
  while (done < count) {
    std::size_t step = count - done < (1u << 30) ? count - done : (1u << 30);
    int n = ::_write(handle, bytes + done, static_cast<unsigned>(step));
    if (n < 0) return errno == ENOSPC ? OS_WRITE_DISK_FULL : OS_WRITE_FAILED;
    if (n == 0) return OS_WRITE_DISK_FULL;  // no progress
    done += static_cast<std::size_t>(n);
  }
  return OS_WRITE_OK;
}

std::int64_t os_seek(int handle, int origin, std::int64_t offset) {
  __int64 position = ::_lseeki64(handle, offset, origin);
  return position < 0 ? -1 : static_cast<std::int64_t>(position);
}

int os_remove(const std::string& name) {
  std::string path = path_lookup(name);
  if (path.empty()) return ENOENT;
  // The system refuses to delete a directory with "access denied"; callers
  // tell that case from a real refusal by the error a POSIX unlink gives.
  if (names_directory(path)) return EISDIR;
  return ::DeleteFileA(path.c_str()) ? 0 : error_from_system(::GetLastError());
}

// Unlike the C library's rename, this replaces an existing target.
int os_rename(const std::string& from, const std::string& to) {
  std::string source = path_lookup(from);
  if (source.empty()) return ENOENT;
  std::string target = path_lookup_for_create(to);
  return ::MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0
                                                                                  : error_from_system(::GetLastError());
}

namespace {

// The temporaries in progress, kept where the console control handler (which
// runs on a thread of its own) may read them: fixed buffers, each published
// by its flag only once its path is complete.
constexpr int TEMPORARY_COUNT = 16;
constexpr std::size_t TEMPORARY_PATH_ROOM = 4096;
char temporary_paths[TEMPORARY_COUNT][TEMPORARY_PATH_ROOM];
volatile LONG temporary_live[TEMPORARY_COUNT];
unsigned temporary_serial = 0;

// Ctrl+C, Ctrl+Break and closing the console window end the run as a
// signal does elsewhere. A temporary still open is deleted once its handle
// goes with the process (it was opened with sharing for deletion).
BOOL WINAPI remove_temporaries_and_exit(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: break;
    default: return FALSE;
  }
  for (int i = 0; i < TEMPORARY_COUNT; ++i)
    if (temporary_live[i]) ::DeleteFileA(temporary_paths[i]);
  ::TerminateProcess(::GetCurrentProcess(), 2);
  return TRUE;
}

// A name of our own (it holds the process number) is published for the
// control handler before the file exists, so that no moment leaves a file
// the handler would not remove; a work file's name may still be another
// file's until its exclusive creation succeeds.
int open_temporary(const std::string& path, DWORD disposition, int& temp) {
  int free_entry = 0;
  while (free_entry < TEMPORARY_COUNT && temporary_live[free_entry]) ++free_entry;
  if (free_entry == TEMPORARY_COUNT || path.size() >= TEMPORARY_PATH_ROOM) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(temporary_paths[free_entry], path.c_str(), path.size() + 1);
  MemoryBarrier();  // the path is whole before it is published
  if (disposition != CREATE_NEW) temporary_live[free_entry] = 1;
  int handle = open_handle(path, GENERIC_READ | GENERIC_WRITE, disposition, _O_BINARY);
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
  if (names_directory(path)) {
    errno = EISDIR;
    return -1;
  }
  std::size_t name_start = path_name_start(path);
  return open_temporary(temporary_name(std::move(path), name_start, ::GetCurrentProcessId(), temporary_serial++),
                        CREATE_ALWAYS, temp);
}

int os_create_work_file(const std::string& name, int& temp) {
  temp = -1;
  std::string path = path_lookup_for_create(name);
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  return open_temporary(path, CREATE_NEW, temp);
}

int os_commit_temporary(int temp, const std::string& name) {
  if (temp < 0 || temp >= TEMPORARY_COUNT || !temporary_live[temp]) return EINVAL;
  std::string target = path_lookup_for_create(name);
  int error = injected_fault(OS_FAULT_COMMIT, temp);
  if (error == 0)
    error = target.empty() ? ENOENT
            : ::MoveFileExA(temporary_paths[temp], target.c_str(), MOVEFILE_REPLACE_EXISTING)
                ? 0
                : error_from_system(::GetLastError());
  if (error != 0) ::DeleteFileA(temporary_paths[temp]);
  temporary_live[temp] = 0;
  return error;
}

void os_discard_temporary(int temp) {
  if (temp < 0 || temp >= TEMPORARY_COUNT || !temporary_live[temp]) return;
  ::DeleteFileA(temporary_paths[temp]);
  temporary_live[temp] = 0;
}

const char* os_temporary_path(int temp) { return temp >= 0 && temp < TEMPORARY_COUNT ? temporary_paths[temp] : ""; }

void os_remove_temporaries_on_signal() { ::SetConsoleCtrlHandler(remove_temporaries_and_exit, TRUE); }

bool os_is_directory(const std::string& name) {
  std::string path = path_lookup(name);
  return !path.empty() && names_directory(path);
}

bool os_exists(const std::string& name) { return attributes_of(name) != INVALID_FILE_ATTRIBUTES; }

bool os_same_file(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION info[2];
  const std::string* names[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    std::string path = path_lookup(*names[i]);
    if (path.empty()) return false;
    HANDLE file = ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BOOL ok = ::GetFileInformationByHandle(file, &info[i]);
    ::CloseHandle(file);
    if (!ok) return false;
  }
  return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
         info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
}
