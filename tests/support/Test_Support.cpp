/*
 * Test programs share these helpers: a self-deleting temporary folder, fixture paths built from
 * the build's folder macros, shard selection from the GoogleTest environment variables, a skip
 * list, text file input and output, a writer that drops repeated attributes from start tags, a
 * scoped file size limit, and a forked child run under an address-space cap. Note_Skip calls
 * collect into one process-wide list. Skip_Exit reads that list, so it only reports skips noted
 * before it is called. The child run reports back to the parent through a pipe.
 */
#include "support/Test_Support.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

// mkdtemp fills in the trailing XXXXXX of tmpl's own buffer, so tmpl then holds the folder it
// created.
Temp_Dir::Temp_Dir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "arbolyn-test-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

// The error_code overload keeps the destructor from throwing, for example when the folder is
// already gone.
Temp_Dir::~Temp_Dir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string Fixture(const std::string& name) { return std::string(ARBOLYN_TEST_FIXTURES) + "/" + name; }

std::string Shared_Fixture(const std::string& name) {
  return std::string(ARBOLYN_SHARED_FIXTURES) + "/" + name;
}

bool Shared_Fixtures_Present() { return std::filesystem::is_directory(ARBOLYN_SHARED_FIXTURES); }

std::string Shared_Fixtures_Missing() {
  return std::string("the shared fixtures folder ") + ARBOLYN_SHARED_FIXTURES + " is missing";
}

namespace {
// A function-local static is built on first use, so a skip noted during static initialisation
// still has a list to go into.
std::vector<std::string>& Skips() {
  static std::vector<std::string> skips;
  return skips;
}
}  // namespace

// With GTEST_TOTAL_SHARDS=3 and GTEST_SHARD_INDEX=1, this run takes cases 1, 4, 7 and so on.
bool In_Shard(size_t n) {
  const char* total = std::getenv("GTEST_TOTAL_SHARDS");
  const char* index = std::getenv("GTEST_SHARD_INDEX");
  if (!total || !index) return true;
  const long t = std::strtol(total, nullptr, 10), i = std::strtol(index, nullptr, 10);
  // strtol gives 0 for text that is not a number, so unset, unparsable or out-of-range values all
  // fall back to taking every case.
  if (t <= 1 || i < 0 || i >= t) return true;
  return static_cast<long>(n % static_cast<size_t>(t)) == i;
}

void Note_Skip(const std::string& what_and_why) { Skips().push_back(what_and_why); }

int Skip_Exit(int runner_code) {
  // A failing code always wins: skips are only reported for a run that passed.
  if (runner_code != 0 || Skips().empty()) return runner_code;
  std::printf("SKIPPED %zu case(s):\n", Skips().size());
  for (const std::string& s : Skips()) std::printf("  SKIPPED %s\n", s.c_str());
  std::fflush(stdout);
  return Skip_Code;
}

std::string Read_Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Write_Text(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

// Only the soft limit changes and the hard limit is left alone, so a `bytes` above the hard limit
// makes setrlimit fail and the constructor throw.
File_Size_Limit::File_Size_Limit(unsigned long bytes) {
  // The signal would end the process; ignored, the write fails instead.
  old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit lim {};
  ::getrlimit(RLIMIT_FSIZE, &lim);
  old_soft_ = lim.rlim_cur;
  lim.rlim_cur = bytes;
  if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) throw std::runtime_error("setrlimit failed");
}

// Restores the soft limit saved at construction, then the earlier SIGXFSZ handler.
File_Size_Limit::~File_Size_Limit() {
  rlimit lim {};
  ::getrlimit(RLIMIT_FSIZE, &lim);
  lim.rlim_cur = old_soft_;
  ::setrlimit(RLIMIT_FSIZE, &lim);
  std::signal(SIGXFSZ, old_handler_);
}

namespace {
// Example: `<a x="1" x="2" y='3'>` becomes `<a x="1" y='3'>`. Each kept attribute is appended
// together with the whitespace before it, starting from j, so a dropped one loses its leading
// space too.
std::string Unique_Attributes(const std::string& text) {
  std::string out;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    // Text that is not `<` followed by a letter or underscore is copied unchanged, so end tags and
    // `<?` or `<!` constructs are never rewritten.
    if (text[i] != '<' || i + 1 >= n || !(std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '_')) {
      if (text.compare(i, 4, "<!--") == 0) {
        const size_t end = text.find("-->", i);
        // A comment with no closing `-->` is copied through to the end of the text.
        const size_t stop = end == std::string::npos ? n : end + 3;
        out.append(text, i, stop - i);
        i = stop;
        continue;
      }
      out += text[i++];
      continue;
    }
    // A start tag: its name, then its attributes.
    size_t j = i + 1;
    while (j < n && !std::isspace(static_cast<unsigned char>(text[j])) && text[j] != '>' && text[j] != '/') ++j;
    out.append(text, i, j - i);
    std::vector<std::string> seen;
    for (;;) {
      size_t k = j;
      while (k < n && std::isspace(static_cast<unsigned char>(text[k]))) ++k;
      if (k >= n || text[k] == '>' || text[k] == '/') {
        j = k;
        break;
      }
      // Without an `=` or a quoted value the scan stops, and the outer loop copies the rest of the
      // tag one character at a time.
      size_t eq = text.find('=', k);
      if (eq == std::string::npos) {
        j = k;
        break;
      }
      std::string name = text.substr(k, eq - k);
      while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
      size_t q = eq + 1;
      while (q < n && std::isspace(static_cast<unsigned char>(text[q]))) ++q;
      if (q >= n || (text[q] != '"' && text[q] != '\'')) {
        j = k;
        break;
      }
      // The value ends at the next matching quote; an unclosed one runs to the end of the text.
      const size_t close = text.find(text[q], q + 1);
      const size_t end = close == std::string::npos ? n : close + 1;
      if (std::find(seen.begin(), seen.end(), name) == seen.end()) {
        seen.push_back(name);
        out.append(text, j, end - j);
      }
      j = end;
    }
    i = j;
  }
  return out;
}
}  // namespace

void Write_Unique_Attributes(const std::string& path, const std::string& content) {
  Write_Text(path, Unique_Attributes(content));
}

std::string In_Address_Limited_Child(unsigned long extra_bytes, const std::function<std::string()>& body) {
  int pipe_fd[2];
  if (::pipe(pipe_fd) != 0) return "pipe failed";
  // Flushing before fork keeps buffered stdio output from being written by both processes.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipe_fd[0]);
    ::close(pipe_fd[1]);
    return "fork failed";
  }
  if (pid == 0) {
    ::close(pipe_fd[0]);
    // The address space in use now: the first field of statm, in pages.
    unsigned long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    const bool sized = statm && std::fscanf(statm, "%lu", &pages) == 1;
    if (statm) std::fclose(statm);
    std::string failure = "the address space in use could not be read";
    if (sized) {
      // The cap is the address space in use plus the allowance. For example, 50000 pages of 4096
      // bytes plus 1048576 gives 205848576. Setting both soft and hard limits stops the body from
      // raising the cap.
      const rlim_t cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + extra_bytes;
      const rlimit limit{cap, cap};
      // An exception must not leave the child: the test runner would go on
      // in it.
      try {
        failure = ::setrlimit(RLIMIT_AS, &limit) == 0 ? body() : "setrlimit failed";
      } catch (const std::exception& e) {
        failure = std::string("the body threw: ") + e.what();
      } catch (...) {
        failure = "the body threw";
      }
    }
    // A report is written only on failure. _exit skips atexit handlers and stdio flushing, so none
    // of the parent's cleanup runs twice.
    if (!failure.empty()) (void)!::write(pipe_fd[1], failure.data(), failure.size());
    ::close(pipe_fd[1]);
    ::_exit(failure.empty() ? 0 : 1);
  }
  ::close(pipe_fd[1]);
  std::string report;
  char buffer[4096];
  // The read ends at end of file. That only happens once the child's write end closes, which is
  // why the parent closes its own copy first. Reading before waitpid keeps a long report from
  // filling the pipe and blocking the child.
  for (ssize_t n; (n = ::read(pipe_fd[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  ::close(pipe_fd[0]);
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return "waitpid failed";
  if (WIFSIGNALED(status)) return "the child ended by signal " + std::to_string(WTERMSIG(status)) + " " + report;
  if (!WIFEXITED(status)) return "the child did not end normally " + report;
  // A non-zero exit with no text still needs a reason; a non-zero exit that does have text returns
  // that text.
  if (WEXITSTATUS(status) != 0 && report.empty()) return "the child ended with " + std::to_string(WEXITSTATUS(status));
  return report;
}

}  // namespace testsupport
