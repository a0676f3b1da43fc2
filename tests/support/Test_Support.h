#pragma once
// Helpers for tests: a temporary folder removed at the end, fixture paths.

#include <filesystem>
#include <string>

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

// tests/fixtures/<name>
std::string Fixture(const std::string& name);
// ../shared/fixtures/<name> (real files made by others; may be absent)
std::string Shared_Fixture(const std::string& name);
bool Shared_Fixtures_Present();

std::string Read_Text(const std::string& path);
void Write_Text(const std::string& path, const std::string& content);
// Writes `content` with each start tag keeping only the first attribute of
// each name: for tests whose rows put a case's attributes before the row's
// usual ones (the first is the one meant; loaders refuse repeated names).
void Write_Unique_Attributes(const std::string& path, const std::string& content);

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
