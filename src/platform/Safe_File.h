#pragma once
// The one way the program writes a file: whole or not at all, with its mode
// set on its own descriptor, and never through a name someone else prepared.
//
// The bytes go into a new temporary file in the target's folder, created
// exclusively under a fresh unpredictable name and never through a symbolic
// link; its mode is set with fchmod before the first byte, so the process
// umask plays no part and is never changed. Commit flushes the file to disk,
// renames it over the target and flushes the folder. Until then the target
// is untouched; a failure or Abandon removes the temporary file. A target
// that is a symbolic link is replaced by a regular file, never written
// through.

#include <cstddef>
#include <string>

namespace plat {

class Safe_File {
 public:
  Safe_File() = default;
  ~Safe_File();  // abandons a file that was not committed
  Safe_File(const Safe_File&) = delete;
  Safe_File& operator=(const Safe_File&) = delete;

  // Creates the temporary file for `path` with the permissions `mode`
  // (e.g. 0600 for passwords and keys, 0644 otherwise). False with `error`
  // when the folder is missing or the file cannot be created.
  bool Open(const std::string& path, unsigned mode, std::string* error = nullptr);
  // Appends bytes. A failure abandons the file.
  bool Write(const void* data, std::size_t size, std::string* error = nullptr);
  bool Write(const std::string& bytes, std::string* error = nullptr) {
    return Write(bytes.data(), bytes.size(), error);
  }
  // Puts the written bytes in place of the target. A failure abandons the
  // file and leaves the target as it was. Should the temporary be swapped for
  // another file in the moment of the rename, the save fails with a message
  // naming the target, whatever then lies at its name.
  bool Commit(std::string* error = nullptr);
  // Removes the temporary file; the target stays as it was.
  void Abandon();
  bool Is_Open() const { return fd_ >= 0; }

 private:
  bool Fail(std::string* error, const std::string& what);

  int folder_fd_ = -1;
  int fd_ = -1;
  std::string path_;  // the target as given to Open
  std::string name_;  // the target's name in its folder
  std::string temp_;  // the temporary file's name in that folder
};

// Writes `content` to `path` whole through a Safe_File. The target is
// untouched on failure.
bool Write_File_Atomic(const std::string& path, const std::string& content, std::string* error = nullptr,
                       unsigned mode = 0644);

}  // namespace plat
