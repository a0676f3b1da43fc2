/*
 * Starts a program by its path with posix_spawn, with no shell or PATH search, and reaps the child
 * on a detached thread so the caller returns at once.
 */
#include "shell/URun_Program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

bool Run_Program(const std::string& file, const std::vector<std::string>& args, bool hidden) {
  (void)hidden;
  if (file.empty()) return false;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(file.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  std::thread([pid] {
    int status = 0;
    // A signal interruption retries the wait; any other waitpid failure ends the thread.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
