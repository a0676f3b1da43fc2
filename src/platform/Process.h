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

}  // namespace plat
