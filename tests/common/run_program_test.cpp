#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <thread>

#include "common/URun_Program.h"
#include "support/Test_Support.h"

namespace {

TEST(Run_Program, Arguments_Reach_The_Program_Unchanged) {
  testsupport::Temp_Dir dir;
  const std::string target = dir.file("out; rm -rf x $(touch y)");
  // The argument is a file name full of shell syntax: touch must create it as is.
  ASSERT_TRUE(Run_Program("/usr/bin/touch", {target}));
  EXPECT_TRUE(testsupport::Wait_Until([&] { return std::filesystem::exists(target); }));
  EXPECT_FALSE(std::filesystem::exists(dir.file("y")));
}

TEST(Run_Program, Missing_Program_Fails_Quietly) {
  EXPECT_FALSE(Run_Program("/no/such/program", {}));
  EXPECT_FALSE(Run_Program("", {}));
}

// A stub that records its folder and arguments, then sleeps with a child
// for far longer than any test runs (a Stop that waited for it would hang the
// test). child.txt appears complete, renamed into place after started.txt.
std::string Sleeper(testsupport::Temp_Dir& dir) {
  const std::string path = dir.file("sleeper");
  std::ofstream(path) << "#!/bin/sh\npwd > started.txt\nprintf '%s\\n' \"$@\" >> started.txt\n"
                         "sleep 600 &\necho $! > child.tmp\nmv child.tmp child.txt\nwait\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

// Running, not merely a zombie waiting for a parent that does not reap it.
bool Alive(int pid) {
  if (pid <= 0 || ::kill(pid, 0) != 0) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'Z';
}

TEST(Run_Program_Stoppable, Runs_In_Its_Folder_And_Stop_Ends_It_With_What_It_Started) {
  testsupport::Temp_Dir dir;
  std::string reason;
  plat::Started_Program p = Run_Program_Stoppable(Sleeper(dir), {"a b", "$(touch x)"}, dir.path(), &reason);
  ASSERT_TRUE(p.Running()) << reason;
  const int pid = p.Pid();
  ASSERT_TRUE(testsupport::Wait_Until([&] { return std::filesystem::exists(dir.file("child.txt")); }));
  int child = 0;
  std::ifstream(dir.file("child.txt")) >> child;
  std::string folder, a1, a2;
  {
    std::ifstream in(dir.file("started.txt"));
    std::getline(in, folder);
    std::getline(in, a1);
    std::getline(in, a2);
  }
  EXPECT_EQ(std::filesystem::canonical(folder), std::filesystem::canonical(dir.path()));
  EXPECT_EQ(a1, "a b");
  EXPECT_EQ(a2, "$(touch x)");
  EXPECT_FALSE(std::filesystem::exists(dir.file("x")));
  ASSERT_TRUE(Alive(child));
  p.Stop();
  EXPECT_FALSE(p.Running());
  EXPECT_FALSE(Alive(pid));
  EXPECT_TRUE(testsupport::Wait_Until([&] { return !Alive(child); }));
  if (Alive(child)) ::kill(child, SIGKILL);  // leave nothing behind a failed Stop
}

TEST(Run_Program_Stoppable, A_Dropped_Handle_Stops_The_Program_And_A_Missing_One_Gives_A_Reason) {
  testsupport::Temp_Dir dir;
  int pid = 0;
  {
    plat::Started_Program p = Run_Program_Stoppable(Sleeper(dir), {}, dir.path());
    ASSERT_TRUE(p.Running());
    pid = p.Pid();
  }
  EXPECT_FALSE(Alive(pid));
  std::string reason;
  plat::Started_Program missing = Run_Program_Stoppable(dir.file("none"), {}, dir.path(), &reason);
  EXPECT_FALSE(missing.Running());
  EXPECT_FALSE(reason.empty());
}

}  // namespace
