#include "platform/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace plat {

namespace {

void Reap_Later(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

Run_Result Run_And_Wait(const std::string& program, const std::vector<std::string>& args,
                        const std::string& work_dir, int timeout_ms) {
  Run_Result result;
  if (program.empty()) {
    result.reason = "no program given";
    return result;
  }
  struct stat st {};
  if (stat(program.c_str(), &st) != 0) {
    result.reason = std::strerror(errno);
    return result;
  }
  if (!S_ISREG(st.st_mode) || access(program.c_str(), X_OK) != 0) {
    result.reason = "not an executable file";
    return result;
  }

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!work_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, work_dir.c_str());
  // The program gets standard input, output and error only: no socket or
  // file of ours stays open in it, also when it outlives the wait.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    result.reason = std::strerror(rc);
    return result;
  }

  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      // The exec inside posix_spawn may still fail after the fork (exit 127).
      result.status = Run_Status::Finished;
      if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
      return result;
    }
    if (r < 0 && errno != EINTR) {
      result.status = Run_Status::Finished;
      return result;
    }
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (waited >= timeout_ms) {
      Reap_Later(pid);
      result.status = Run_Status::Timed_Out;
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace plat
