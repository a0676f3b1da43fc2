/*
 * Gives the fuzz targets a per-process temporary folder, file writing that aborts on failure, IODD
 * project folders copied from the test fixtures, and a message handler that stays silent.
 * Scratch_Folder makes the folder on first call, and a function-local static removes it with its
 * content at process exit. IODD_Project builds inside that folder.
 */
#include "Fuzz_Support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Messages.h"

namespace fuzz {

namespace {

struct Scratch {
  std::string path;
  Scratch() {
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's writable buffer.
    std::string tmpl = (std::filesystem::temp_directory_path() / "arbolyn_fuzz_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    path = tmpl;
  }
  ~Scratch() {
    // The error_code overload keeps the destructor from throwing during process exit.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::string& Scratch_Folder() {
  static Scratch s;
  return s.path;
}

void Write_File(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream state covers both a failed open and a failed write.
  if (!f) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::abort();
  }
}

std::string IODD_Project(const std::string& name, const std::vector<std::pair<std::string, std::string>>& devices) {
  const std::string project = Scratch_Folder() + "/" + name;
  std::error_code ec;
  std::filesystem::create_directories(project + "/IODD", ec);
  // Once ec is set, the remaining copies are skipped, so the first error is the one reported.
  for (const auto& [file, fixture] : devices)
    if (!ec)
      std::filesystem::copy_file(std::string(ARBOLYN_TEST_FIXTURES) + fixture, project + "/IODD/" + file,
                                 std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    std::fprintf(stderr, "cannot make the project %s: %s\n", project.c_str(), ec.message().c_str());
    std::abort();
  }
  return project;
}

void Quiet_Messages() {
  static const bool installed = [] {
    // Every question is answered No and nothing is shown.
    plat::Set_Message_Handler([](const plat::Message&, plat::Msg_Buttons) { return plat::Msg_Answer::No; });
    return true;
  }();
  (void)installed;
}

}  // namespace fuzz
