#include "support/Test_Support.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

Temp_Dir::Temp_Dir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "arbolyn-test-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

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
std::vector<std::string>& Skips() {
  static std::vector<std::string> skips;
  return skips;
}
}  // namespace

void Note_Skip(const std::string& what_and_why) { Skips().push_back(what_and_why); }

int Skip_Exit(int runner_code) {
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

File_Size_Limit::File_Size_Limit(unsigned long bytes) {
  // The signal would end the process; ignored, the write fails instead.
  old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit lim {};
  ::getrlimit(RLIMIT_FSIZE, &lim);
  old_soft_ = lim.rlim_cur;
  lim.rlim_cur = bytes;
  if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) throw std::runtime_error("setrlimit failed");
}

File_Size_Limit::~File_Size_Limit() {
  rlimit lim {};
  ::getrlimit(RLIMIT_FSIZE, &lim);
  lim.rlim_cur = old_soft_;
  ::setrlimit(RLIMIT_FSIZE, &lim);
  std::signal(SIGXFSZ, old_handler_);
}

}  // namespace testsupport
