// Starting an external program with an argument list and a bounded wait.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Process.h"
#include "support/Test_Support.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

std::string Script(const Temp_Dir& dir, const std::string& name, const std::string& body, bool executable = true) {
  const std::string path = dir.file(name);
  Write_Text(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), executable ? 0755 : 0644);
  return path;
}

// Children of this process that have ended but were never reaped.
int Zombie_Children() {
  int zombies = 0;
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  while (dirent* e = readdir(proc)) {
    const std::string stat_path = std::string("/proc/") + e->d_name + "/stat";
    std::string text;
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    try {
      text = Read_Text(stat_path);
    } catch (...) {
      continue;
    }
    // pid (comm) state ppid ...
    const size_t close_paren = text.rfind(')');
    if (close_paren == std::string::npos || close_paren + 4 > text.size()) continue;
    const char state = text[close_paren + 2];
    const long ppid = std::strtol(text.c_str() + close_paren + 4, nullptr, 10);
    if (state == 'Z' && ppid == getpid()) ++zombies;
  }
  closedir(proc);
  return zombies;
}

long long Ms_Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
}

// A bound far beyond the test command's limit for one test: a wait that ran
// to it would hang the test, which the test command then fails.
constexpr unsigned Beyond_Any_Test = 3600 * 1000;

}  // namespace

TEST(Process, runs_the_program_in_the_given_folder_and_returns_its_exit_code) {
  Temp_Dir dir;
  fs::create_directory(dir.file("work"));
  const std::string prog = Script(dir, "prog", "pwd > ran.txt\nexit 3\n");
  const plat::Run_Result r = plat::Run_And_Wait(prog, {}, dir.file("work"), Hang_Guard_Ms);
  EXPECT_EQ(r.status, plat::Run_Status::Finished);
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(Read_Text(dir.file("work/ran.txt")), fs::canonical(dir.file("work")).string() + "\n");
}

TEST(Process, arguments_reach_the_program_unchanged_and_no_shell_interprets_them) {
  Temp_Dir dir;
  const std::string prog = Script(dir, "prog", "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> args.txt; done\n");
  const std::vector<std::string> args = {"two words", "a;touch injected", "$(touch injected2)", "", "*"};
  const plat::Run_Result r = plat::Run_And_Wait(prog, args, dir.path(), Hang_Guard_Ms);
  ASSERT_EQ(r.status, plat::Run_Status::Finished);
  EXPECT_EQ(Read_Text(dir.file("args.txt")), "[two words]\n[a;touch injected]\n[$(touch injected2)]\n[]\n[*]\n");
  EXPECT_FALSE(fs::exists(dir.file("injected")));
  EXPECT_FALSE(fs::exists(dir.file("injected2")));
}

TEST(Process, a_program_that_cannot_be_started_is_reported_at_once) {
  Temp_Dir dir;
  const std::string not_exec = Script(dir, "plain", "exit 0\n", false);
  fs::create_directory(dir.file("folder"));
  struct Case {
    std::string program;
    std::string work_dir;
  } cases[] = {
      {dir.file("missing.exe"), dir.path()},
      {not_exec, dir.path()},
      {dir.file("folder"), dir.path()},
      {"", dir.path()},
      {Script(dir, "good", "exit 0\n"), dir.file("no_such_folder")},
  };
  // Reported without waiting: a wait would run to the bound (a hang).
  for (const Case& c : cases) {
    const plat::Run_Result r = plat::Run_And_Wait(c.program, {}, c.work_dir, Beyond_Any_Test);
    EXPECT_EQ(r.status, plat::Run_Status::Not_Started) << c.program;
    EXPECT_FALSE(r.reason.empty()) << c.program;
  }
}

TEST(Process, the_wait_ends_at_the_bound_and_the_program_keeps_running) {
  Temp_Dir dir;
  // The program cannot end before the test lets it: only the bound ends the wait.
  const std::string prog =
      Script(dir, "slow", "while [ ! -e go ]; do sleep 0.01; done\necho done > finished.tmp\nmv finished.tmp finished.txt\n");
  const auto t0 = std::chrono::steady_clock::now();
  const plat::Run_Result r = plat::Run_And_Wait(prog, {}, dir.path(), 200);
  EXPECT_EQ(r.status, plat::Run_Status::Timed_Out);
  EXPECT_GE(Ms_Since(t0), 200);  // a lower bound only: load can but lengthen it
  EXPECT_FALSE(fs::exists(dir.file("finished.txt")));
  // Left running: it finishes its work on its own once let go.
  Write_Text(dir.file("go"), "");
  EXPECT_TRUE(Wait_Until([&] { return fs::exists(dir.file("finished.txt")); }));
  // Once it has ended it is reaped: no zombie is left behind.
  EXPECT_TRUE(Wait_Until([] { return Zombie_Children() == 0; }));
}

TEST(Process, the_program_gets_no_descriptor_of_the_caller_beyond_the_standard_three) {
  Temp_Dir dir;
  // A descriptor left inheritable by some library of the caller.
  const int leaked = ::open(dir.file("held.txt").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(leaked, 3);
  const std::string prog = Script(dir, "fds", "ls /proc/$$/fd > fds.txt\n");
  const plat::Run_Result r = plat::Run_And_Wait(prog, {}, dir.path(), Hang_Guard_Ms);
  ::close(leaked);
  ASSERT_EQ(r.status, plat::Run_Status::Finished);
  const std::string fds = "\n" + Read_Text(dir.file("fds.txt"));
  ASSERT_NE(fds.find("\n2\n"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("\n" + std::to_string(leaked) + "\n"), std::string::npos) << fds;
  EXPECT_EQ(Zombie_Children(), 0);
}

TEST(Process, a_quick_program_releases_the_caller_as_soon_as_it_ends) {
  Temp_Dir dir;
  const std::string prog = Script(dir, "quick", "exit 0\n");
  // A wait that ran to its bound would hang the test.
  const plat::Run_Result r = plat::Run_And_Wait(prog, {}, "", Beyond_Any_Test);
  EXPECT_EQ(r.status, plat::Run_Status::Finished);
}
