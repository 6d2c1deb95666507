#include "platform/system.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os_files.h"

extern char** environ;

void os_fill_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number is this one.
    int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

bool os_stdout_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

// A courtesy to hosts that switch tasks only when asked. A preemptive
// scheduler shares the processor by itself; yielding there would only hand
// the rest of the time slice to whatever else runs, which on a busy machine
// makes a compilation wait far longer than it computes.
void os_yield() {}

// "/" also begins every absolute path here, so it introduces an option only
// for "/?" or an argument with no further "/" that names no existing entry.
bool os_slash_is_option(std::string_view arg) {
  if (arg.size() >= 2 && arg[1] == '?') return true;
  return arg.find('/', 1) == std::string_view::npos && !os_exists(std::string(arg));
}

int os_process_id() { return static_cast<int>(::getpid()); }

int os_run_program(const std::string& program, const std::vector<std::string>& args, int& exit_code) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) return error;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 2;
  return 0;
}
