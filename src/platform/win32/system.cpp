// Console and child processes through the Windows API.
#include "platform/system.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

// A program started without a console or with a standard handle closed
// gets "NUL" there, so that console text neither fails nor lands in a file.
// The console stays in text mode: each "\n" reaches it as CR LF.
void os_fill_standard_descriptors() {
  constexpr DWORD STANDARD[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int fd = 0; fd <= 2; ++fd) {
    HANDLE current = ::GetStdHandle(STANDARD[fd]);
    if (current != nullptr && current != INVALID_HANDLE_VALUE && ::_get_osfhandle(fd) != -1 &&
        ::_get_osfhandle(fd) != -2)
      continue;
    int opened = ::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (opened < 0) continue;
    if (opened != fd) {
      ::_dup2(opened, fd);
      ::_close(opened);
    }
    ::SetStdHandle(STANDARD[fd], reinterpret_cast<HANDLE>(::_get_osfhandle(fd)));
  }
}

bool os_stdout_is_terminal() { return ::_isatty(::_fileno(stdout)) != 0; }

void os_yield() { ::SwitchToThread(); }

int os_process_id() { return static_cast<int>(::GetCurrentProcessId()); }

bool os_slash_is_option(std::string_view) { return true; }

namespace {

// One argument as the C runtime of the child splits its command line:
// quoted, with each quote escaped and the backslashes before a quote (or
// before the closing quote) doubled, so any text arrives unchanged.
void append_quoted(std::string& line, const std::string& arg) {
  line.push_back('"');
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    line.push_back(c);
  }
  line.append(backslashes * 2, '\\');
  line.push_back('"');
}

}  // namespace

int os_run_program(const std::string& program, const std::vector<std::string>& args, int& exit_code) {
  std::string line;
  for (const std::string& arg : args) {
    if (!line.empty()) line.push_back(' ');
    append_quoted(line, arg);
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  // The program is found as the system finds commands: this program's
  // directory, the current one, the system's, then PATH; ".exe" is implied.
  std::vector<char> found(MAX_PATH);
  for (;;) {
    DWORD length =
        ::SearchPathA(nullptr, program.c_str(), ".exe", static_cast<DWORD>(found.size()), found.data(), nullptr);
    if (length == 0) return static_cast<int>(::GetLastError());
    if (length < found.size()) break;
    found.resize(length + 1);
  }
  if (!::CreateProcessA(found.data(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child))
    return static_cast<int>(::GetLastError());
  ::CloseHandle(child.hThread);
  DWORD code = 2;
  if (::WaitForSingleObject(child.hProcess, INFINITE) == WAIT_FAILED || !::GetExitCodeProcess(child.hProcess, &code))
    code = 2;
  ::CloseHandle(child.hProcess);
  exit_code = code > 255 ? 2 : static_cast<int>(code);
  return 0;
}
