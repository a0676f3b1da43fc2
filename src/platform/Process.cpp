#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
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

// Starts the program directly (no shell); 0 with `reason` when it cannot be
// started. With `own_group` it leads a process group of its own.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& work_dir,
            bool own_group, std::string& reason) {
  if (program.empty()) {
    reason = "no program given";
    return 0;
  }
  struct stat st {};
  if (stat(program.c_str(), &st) != 0) {
    reason = std::strerror(errno);
    return 0;
  }
  if (!S_ISREG(st.st_mode) || access(program.c_str(), X_OK) != 0) {
    reason = "not an executable file";
    return 0;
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
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  if (own_group) {
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
  }
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    reason = std::strerror(rc);
    return 0;
  }
  return pid;
}

}  // namespace

Run_Result Run_And_Wait(const std::string& program, const std::vector<std::string>& args,
                        const std::string& work_dir, int timeout_ms) {
  Run_Result result;
  const pid_t pid = Spawn(program, args, work_dir, false, result.reason);
  if (pid == 0) return result;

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

Started_Program::~Started_Program() { Stop(); }

Started_Program::Started_Program(Started_Program&& other) noexcept : pid_(other.pid_) { other.pid_ = 0; }

Started_Program& Started_Program::operator=(Started_Program&& other) noexcept {
  if (this != &other) {
    Stop();
    pid_ = other.pid_;
    other.pid_ = 0;
  }
  return *this;
}

bool Started_Program::Start(const std::string& program, const std::vector<std::string>& args,
                            const std::string& work_dir, std::string* reason) {
  Stop();
  std::string why;
  pid_ = Spawn(program, args, work_dir, true, why);
  if (pid_ == 0 && reason) *reason = why;
  return pid_ != 0;
}

bool Started_Program::Running() {
  if (pid_ == 0) return false;
  int status = 0;
  pid_t r = 0;
  do {
    r = waitpid(pid_, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return true;
  pid_ = 0;
  return false;
}

void Started_Program::Stop(int grace_ms) {
  if (pid_ == 0) return;
  const pid_t pid = pid_;
  pid_ = 0;
  // The leader is not reaped before the group is killed, so the group's
  // number cannot have passed to another process meanwhile.
  ::kill(-pid, SIGTERM);
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    siginfo_t info{};
    const int r = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    if (r < 0 && errno != EINTR) break;
    if (r == 0 && info.si_pid == pid) break;  // ended, not yet reaped
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (waited >= grace_ms) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(-pid, SIGKILL);  // also what it started and left behind
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace plat
