#pragma once
// Helpers for tests: a temporary folder removed at the end, fixture paths.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

// Defined in a build with AddressSanitizer, whose shadow memory cannot live
// under a small address-space limit (tests that set one are left out there).
#if defined(__SANITIZE_ADDRESS__)
#define ARBOLYN_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARBOLYN_TEST_ASAN 1
#endif
#endif

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with its
// content when the object goes out of scope.
class Temp_Dir {
 public:
  Temp_Dir();
  ~Temp_Dir();
  Temp_Dir(const Temp_Dir&) = delete;
  Temp_Dir& operator=(const Temp_Dir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// How long a test waits for an event before it calls itself hung. It only
// ever fails a test that would otherwise wait for ever; it times nothing, so
// a slow or loaded machine passes all the same.
inline constexpr std::chrono::seconds Hang_Guard {60};
inline constexpr int Hang_Guard_Ms = 60000;

// Polls `done` until it holds (true) or the hang guard passes (false).
template <class Pred>
bool Wait_Until(Pred done, std::chrono::milliseconds guard = Hang_Guard) {
  const auto until = std::chrono::steady_clock::now() + guard;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Skips that end a program with Skip_Code when nothing failed: a test that
// cannot run here (a fixture or a facility of the machine missing) is listed
// by ctest as skipped, never counted as passed.
inline constexpr int Skip_Code = 77;
void Note_Skip(const std::string& what_and_why);
// The program's exit code from the test runner's: Skip_Code for a run that
// passed with skips (whose reasons it prints), else `runner_code`.
int Skip_Exit(int runner_code);

// The share of a program's cases that this run takes, where ctest runs the
// program in shards (GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX, see
// arbolyn_tests in cmake/Arbolyn.cmake): whether case `n` (counted from 0 in
// a fixed order) is this run's. Without shards every case is. GoogleTest
// deals its tests out itself; a Qt Test data table adds only its rows
// In_Shard(row).
bool In_Shard(size_t n);

// tests/fixtures/<name>
std::string Fixture(const std::string& name);
// ../shared/fixtures/<name> (real files made by others; may be absent)
std::string Shared_Fixture(const std::string& name);
bool Shared_Fixtures_Present();
// "the shared fixtures folder <path> is missing", the reason of every skip
// for it.
std::string Shared_Fixtures_Missing();

// At the start of a GoogleTest body that reads the shared fixtures: skips
// it, with the reason, when their folder is missing.
#define ARBOLYN_NEED_SHARED_FIXTURES() \
  if (!testsupport::Shared_Fixtures_Present()) GTEST_SKIP() << testsupport::Shared_Fixtures_Missing()

std::string Read_Text(const std::string& path);
void Write_Text(const std::string& path, const std::string& content);
// Writes `content` with each start tag keeping only the first attribute of
// each name: for tests whose rows put a case's attributes before the row's
// usual ones (the first is the one meant; loaders refuse repeated names).
void Write_Unique_Attributes(const std::string& path, const std::string& content);

// Runs `body` in a forked child whose address space (RLIMIT_AS) may grow by
// at most `extra_bytes` beyond what the child has when it starts. `body`
// returns "" when all went as expected, else what went wrong. The result is
// "" when the child ended normally with "", else the body's text, or why the
// child ended otherwise (a signal such as an abort, an exit code). Call it
// from a program that has run no other thread: a thread's malloc arena keeps
// reserved address space that the child could use beyond `extra_bytes`.
std::string In_Address_Limited_Child(unsigned long extra_bytes, const std::function<std::string()>& body);

// While it lives, no file of this process grows beyond `bytes`: a write past
// that fails (EFBIG), as on a full disk. For tests of failing saves; works
// for any user, root included.
class File_Size_Limit {
 public:
  explicit File_Size_Limit(unsigned long bytes);
  ~File_Size_Limit();
  File_Size_Limit(const File_Size_Limit&) = delete;
  File_Size_Limit& operator=(const File_Size_Limit&) = delete;

 private:
  unsigned long old_soft_ = 0;
  void (*old_handler_)(int) = nullptr;
};

}  // namespace testsupport
