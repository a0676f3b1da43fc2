#pragma once
// Starting an external program and waiting for its end with a bound.
//
// The program is started directly with posix_spawn: its path and arguments
// reach it exactly as given and never pass through a shell. The caller's
// thread blocks while it waits (polling every 10 ms).

#include <string>
#include <vector>

namespace plat {

enum class Run_Status {
  Finished,     // the program ran and ended within the bound
  Not_Started,  // missing, not executable, or the start failed
  Timed_Out     // still running when the bound ran out; it is left running
};

struct Run_Result {
  Run_Status status = Run_Status::Not_Started;
  int exit_code = -1;   // exit code when Finished and it exited normally
  std::string reason;   // why it was not started (for messages)
};

// Starts `program` with `args` (argv[1..]) in the folder `work_dir` (the
// current folder when empty) and waits at most `timeout_ms` milliseconds for
// it to end. A program still running afterwards keeps running and is reaped
// in the background when it ends, so no zombie process remains.
Run_Result Run_And_Wait(const std::string& program, const std::vector<std::string>& args,
                        const std::string& work_dir, int timeout_ms);

// A program started without waiting, which its owner can stop. It runs in a
// process group of its own, so stopping it also ends what it started.
// Destroying a handle whose program still runs stops it.
class Started_Program {
 public:
  Started_Program() = default;
  ~Started_Program();
  Started_Program(Started_Program&& other) noexcept;
  Started_Program& operator=(Started_Program&& other) noexcept;
  Started_Program(const Started_Program&) = delete;
  Started_Program& operator=(const Started_Program&) = delete;

  // Starts `program` with `args` (argv[1..]) in `work_dir` (the current
  // folder when empty). False, with the reason, when it cannot be started.
  bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& work_dir,
             std::string* reason = nullptr);
  // True while the program runs (an ended one is reaped here).
  bool Running();
  // Ends the program and its group: a terminate request, then a kill after
  // `grace_ms`; returns when it is gone.
  void Stop(int grace_ms = 500);
  int Pid() const { return pid_; }

 private:
  int pid_ = 0;  // 0: none
};

}  // namespace plat
