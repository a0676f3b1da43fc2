// The one writer of the program: whole or not at all, its mode from its own
// descriptor whatever the umask, never through a link, nothing left behind.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "platform/Safe_File.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using testsupport::Read_Text;
using testsupport::Temp_Dir;
using testsupport::Write_Text;

namespace {

unsigned Mode_Of(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::set<std::string> Names_In(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

}  // namespace

TEST(Safe_File, Mode_Comes_From_The_Descriptor_Whatever_The_Umask) {
  Temp_Dir dir;
  const std::string path = dir.file("f.xml");
  const mode_t old = ::umask(0);
  for (const mode_t mask : {0000, 0022, 0077, 0777}) {
    ::umask(mask);
    for (const unsigned mode : {0600u, 0644u}) {
      ASSERT_TRUE(plat::Write_File_Atomic(path, "x", nullptr, mode));
      EXPECT_EQ(Mode_Of(path), mode) << "umask " << std::oct << mask;
    }
  }
  ::umask(old);
}

TEST(Safe_File, Written_In_Pieces_Put_In_Place_Only_By_Commit) {
  Temp_Dir dir;
  const std::string path = dir.file("firmware.bin");
  Write_Text(path, "old");
  {
    plat::Safe_File f;
    ASSERT_TRUE(f.Open(path, 0644));
    ASSERT_TRUE(f.Write("new ", 4));
    ASSERT_TRUE(f.Write(std::string("content")));
    // Meanwhile the target is the old file and the new one waits, hidden.
    EXPECT_EQ(Read_Text(path), "old");
    EXPECT_EQ(Names_In(dir.path()).size(), 2u);
    ASSERT_TRUE(f.Commit());
    EXPECT_FALSE(f.Is_Open());
  }
  EXPECT_EQ(Read_Text(path), "new content");
  EXPECT_EQ(Names_In(dir.path()), std::set<std::string>{"firmware.bin"});

  // Abandoned, explicitly or by going out of scope: the old file stays and
  // nothing is left.
  {
    plat::Safe_File f;
    ASSERT_TRUE(f.Open(path, 0644));
    ASSERT_TRUE(f.Write(std::string("half")));
    f.Abandon();
    EXPECT_FALSE(f.Commit());
  }
  {
    plat::Safe_File f;
    ASSERT_TRUE(f.Open(path, 0644));
    ASSERT_TRUE(f.Write(std::string("half")));
  }
  EXPECT_EQ(Read_Text(path), "new content");
  EXPECT_EQ(Names_In(dir.path()), std::set<std::string>{"firmware.bin"});
}

TEST(Safe_File, Temporary_Names_Are_Fresh_Each_Time) {
  Temp_Dir dir;
  const std::string path = dir.file("a.xml");
  plat::Safe_File f1, f2;
  ASSERT_TRUE(f1.Open(path, 0644));
  ASSERT_TRUE(f2.Open(path, 0644));
  const std::set<std::string> names = Names_In(dir.path());
  ASSERT_EQ(names.size(), 2u);
  for (const std::string& n : names) {
    EXPECT_EQ(n.rfind(".a.xml.", 0), 0u) << n;
    EXPECT_GE(n.size(), std::string(".a.xml.").size() + 16) << n;
  }
}

TEST(Safe_File, A_Link_At_The_Target_Is_Replaced_Not_Written_Through) {
  Temp_Dir dir, outside;
  const std::string path = dir.file("ParGen.xml");
  const std::string victim = outside.file("victim");
  Write_Text(victim, "theirs");
  ::chmod(victim.c_str(), 0640);
  fs::create_symlink(victim, path);
  ASSERT_TRUE(plat::Write_File_Atomic(path, "<Par_Gen/>", nullptr, 0600));
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(Read_Text(path), "<Par_Gen/>");
  EXPECT_EQ(Mode_Of(path), 0600u);
  EXPECT_EQ(Read_Text(victim), "theirs");
  EXPECT_EQ(Mode_Of(victim), 0640u);
}

TEST(Safe_File, Failures_Leave_The_Target_And_No_Temporary) {
  Temp_Dir dir;
  std::string err;
  // A missing folder.
  EXPECT_FALSE(plat::Write_File_Atomic(dir.file("missing/b.xml"), "x", &err));
  EXPECT_FALSE(err.empty());
  // No file name.
  EXPECT_FALSE(plat::Write_File_Atomic(dir.path() + "/", "x", &err));
  // A folder at the target: it cannot be replaced and stays as it was.
  fs::create_directories(dir.file("folder.xml/inner"));
  EXPECT_FALSE(plat::Write_File_Atomic(dir.file("folder.xml"), "x", &err));
  EXPECT_TRUE(fs::is_directory(dir.file("folder.xml/inner")));
  // A full disk part way through a streamed write.
  Write_Text(dir.file("a.bin"), "old");
  {
    plat::Safe_File f;
    ASSERT_TRUE(f.Open(dir.file("a.bin"), 0644));
    testsupport::File_Size_Limit full(4);
    EXPECT_TRUE(f.Write(std::string("1234")));
    EXPECT_FALSE(f.Write(std::string("5678"), &err));
    EXPECT_FALSE(f.Is_Open());
    EXPECT_FALSE(f.Commit());
  }
  EXPECT_EQ(Read_Text(dir.file("a.bin")), "old");
  EXPECT_EQ(Names_In(dir.path()), (std::set<std::string>{"a.bin", "folder.xml"}));
}

// A temporary file swapped for a link to an outside file before the commit:
// the save is refused, the target keeps the old file, the outside file gets
// no byte and the link is left where it was put (it is not the writer's).
TEST(Safe_File, A_Temporary_Swapped_For_A_Link_Is_Refused) {
  Temp_Dir dir, outside;
  const std::string path = dir.file("t.xml");
  const std::string victim = outside.file("victim");
  Write_Text(path, "old");
  Write_Text(victim, "theirs");
  plat::Safe_File f;
  ASSERT_TRUE(f.Open(path, 0644));
  ASSERT_TRUE(f.Write(std::string("new")));
  std::string temp;
  for (const std::string& name : Names_In(dir.path()))
    if (name != "t.xml") temp = dir.file(name);
  ASSERT_FALSE(temp.empty());
  ASSERT_EQ(::rename(temp.c_str(), outside.file("moved").c_str()), 0);
  ASSERT_EQ(::symlink(victim.c_str(), temp.c_str()), 0);
  std::string err;
  EXPECT_FALSE(f.Commit(&err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(f.Is_Open());
  EXPECT_EQ(Read_Text(path), "old");
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(Read_Text(victim), "theirs");
  EXPECT_TRUE(fs::is_symlink(temp));
}

// Another thread swaps temporary files it sees for links to an outside file,
// as fast as it can, while saves run: it swaps those whose name hashes even
// and leaves the others, so saves fail and succeed while it races, until it
// has made its swaps or the saves give up. Whatever moment a swap hits, a
// save that reports success has its own file at the target: a regular file
// with exactly its bytes. The outside file never receives a byte. How many
// swaps a run sees depends on how the threads interleave: the run asserts
// nothing about it (a swap before the commit is refused, as the test above
// shows on a swap made at a known moment).
TEST(Safe_File, A_Save_Reports_Success_Only_With_Its_Own_File_At_The_Target) {
  Temp_Dir dir, outside;
  const std::string path = dir.file("t.xml");
  const std::string victim = outside.file("victim");
  Write_Text(victim, "theirs");
  const std::string prefix = ".t.xml.";
  constexpr int kSwaps = 100;
  constexpr int kSaved = 100;
  constexpr int kMost_Saves = 200000;  // ends the run should the swapper never catch a file
  std::atomic<bool> done{false};
  std::atomic<int> swaps{0};
  std::thread swapper([&] {
    int moved = 0;
    while (!done.load() && swaps.load() < kSwaps) {
      DIR* d = ::opendir(dir.path().c_str());
      if (!d) continue;
      while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.rfind(prefix, 0) != 0 || std::hash<std::string>{}(name) % 2 != 0) continue;
        const std::string temp = dir.path() + "/" + name;
        struct stat st {};
        if (::lstat(temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const std::string aside = outside.file("moved" + std::to_string(moved++));
        if (::rename(temp.c_str(), aside.c_str()) != 0) continue;
        if (::symlink(victim.c_str(), temp.c_str()) == 0 && swaps.fetch_add(1) + 1 >= kSwaps) break;
      }
      ::closedir(d);
    }
  });
  int saved = 0, refused = 0;
  const auto give_up = std::chrono::steady_clock::now() + testsupport::Hang_Guard;
  for (int i = 0; (swaps.load() < kSwaps || saved < kSaved) && i < kMost_Saves; ++i) {
    if (std::chrono::steady_clock::now() >= give_up) break;
    const std::string content = "<save n=\"" + std::to_string(i) + "\"/>";
    std::string err;
    if (!plat::Write_File_Atomic(path, content, &err)) {
      ++refused;
      EXPECT_FALSE(err.empty());
      // A swap in the moment of the rename is told with the file's name.
      if (err.find("not the file written") != std::string::npos) {
        EXPECT_NE(err.find(path), std::string::npos) << err;
      }
      continue;
    }
    ++saved;
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0) << "save " << i;
    ASSERT_TRUE(S_ISREG(st.st_mode)) << "save " << i << " reported success with a link at the target";
    ASSERT_EQ(Read_Text(path), content) << "save " << i;
  }
  done = true;
  swapper.join();
  EXPECT_EQ(Read_Text(victim), "theirs");
  // Saves of a temporary name that hashes odd are never swapped.
  EXPECT_GT(saved, 0) << "no save succeeded";
  RecordProperty("saved", saved);
  RecordProperty("refused", refused);
  RecordProperty("swaps", swaps.load());
}
