#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "shell/URun_Program.h"
#include "support/Test_Support.h"

namespace {

TEST(Run_Program, Arguments_Reach_The_Program_Unchanged) {
  testsupport::Temp_Dir dir;
  const std::string target = dir.file("out; rm -rf x $(touch y)");
  // The argument is a file name full of shell syntax: touch must create it as is.
  ASSERT_TRUE(Run_Program("/usr/bin/touch", {target}));
  for (int i = 0; i < 200 && !std::filesystem::exists(target); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(dir.file("y")));
}

TEST(Run_Program, Missing_Program_Fails_Quietly) {
  EXPECT_FALSE(Run_Program("/no/such/program", {}));
  EXPECT_FALSE(Run_Program("", {}));
}

}  // namespace
