// Process-level services: the console, the processor, child processes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reopens any of descriptors 0-2 that is closed on /dev/null, so that no
// file the run opens can take its number and receive console text.
void os_fill_standard_descriptors();
bool os_stdout_is_terminal();
void os_yield();  // once after each compiled procedure; does nothing on a preemptive system
int os_process_id();

// Starts program with the argument list args (args[0] included), without a
// shell; a program name without a directory part is searched along PATH.
// Waits for it. Returns 0 and sets exit_code (2 for a child ended by a
// signal), or the system error number when the program could not start.
int os_run_program(const std::string& program, const std::vector<std::string>& args, int& exit_code);

// Whether an argument that begins with "/" introduces an option. On Windows
// it always does; elsewhere "/" also begins every absolute path, so there it
// does only for "/?" or when the argument holds no further "/" and names no
// existing entry.
bool os_slash_is_option(std::string_view arg);
