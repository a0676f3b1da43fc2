#include "platform/Safe_File.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace plat {

namespace {

// A fresh name beside `name`: "." + name + "." + 16 random letters and digits
// (96 bits), so nobody can prepare it in advance.
std::string Temp_Name(const std::string& name) {
  static const char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[16];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      std::random_device rd;
      for (; got < sizeof bytes; ++got) bytes[got] = static_cast<unsigned char>(rd());
    }
  }
  // Room for the random part within the longest name a folder takes.
  std::string temp = "." + name.substr(0, 200) + ".";
  for (unsigned char b : bytes) temp += digits[b % (sizeof digits - 1)];
  return temp;
}

void Close(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

Safe_File::~Safe_File() { Abandon(); }

bool Safe_File::Fail(std::string* error, const std::string& what) {
  const std::string why = std::strerror(errno);
  if (error) *error = what.empty() ? why : what + ": " + why;
  Abandon();
  return false;
}

bool Safe_File::Open(const std::string& path, unsigned mode, std::string* error) {
  Abandon();
  path_ = path;
  const size_t slash = path.find_last_of('/');
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name_.empty() || name_ == "." || name_ == "..") {
    if (error) *error = "no file name in " + path;
    name_.clear();
    return false;
  }
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  folder_fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd_ < 0) return Fail(error, "cannot open the folder " + folder);

  for (int attempt = 0; fd_ < 0; ++attempt) {
    temp_ = Temp_Name(name_);
    fd_ = ::openat(folder_fd_, temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0 && (errno != EEXIST || attempt == 99)) {
      temp_.clear();
      return Fail(error, std::string());
    }
  }
  // The mode is the descriptor's own: no umask takes part.
  if (::fchmod(fd_, static_cast<mode_t>(mode & 07777)) != 0) return Fail(error, std::string());
  return true;
}

bool Safe_File::Write(const void* data, std::size_t size, std::string* error) {
  if (fd_ < 0) {
    if (error) *error = "the file is not open";
    return false;
  }
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd_, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(error, std::string());
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool Safe_File::Commit(std::string* error) {
  if (fd_ < 0) {
    if (error) *error = "the file is not open";
    return false;
  }
  if (::fsync(fd_) != 0) return Fail(error, std::string());
  // Only our own file goes in place, even if its name was swapped meanwhile.
  struct stat mine {}, named {};
  if (::fstat(fd_, &mine) != 0) return Fail(error, std::string());
  if (::fstatat(folder_fd_, temp_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return Fail(error, std::string());
  if (mine.st_dev != named.st_dev || mine.st_ino != named.st_ino) {
    temp_.clear();  // not ours to remove
    Abandon();
    if (error) *error = "the temporary file was replaced by another";
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int saved = errno;
    ::unlinkat(folder_fd_, temp_.c_str(), 0);
    temp_.clear();
    errno = saved;
    return Fail(error, std::string());
  }
  if (::renameat(folder_fd_, temp_.c_str(), folder_fd_, name_.c_str()) != 0) {
    const int saved = errno;
    ::unlinkat(folder_fd_, temp_.c_str(), 0);
    temp_.clear();
    errno = saved;
    return Fail(error, std::string());
  }
  temp_.clear();
  // Our temporary may still have been swapped between the check above and
  // the rename: the save is done only when the target is the file written.
  struct stat placed {};
  if (::fstatat(folder_fd_, name_.c_str(), &placed, AT_SYMLINK_NOFOLLOW) != 0 || placed.st_dev != mine.st_dev ||
      placed.st_ino != mine.st_ino) {
    Abandon();
    if (error) *error = "the file " + path_ + " in place after the save is not the file written";
    return false;
  }
  // The rename itself reaches the disk with the folder. File systems that
  // cannot flush a folder say EINVAL.
  const bool flushed = ::fsync(folder_fd_) == 0 || errno == EINVAL;
  if (!flushed) return Fail(error, "the folder could not be flushed");
  Close(folder_fd_);
  return true;
}

void Safe_File::Abandon() {
  Close(fd_);
  if (!temp_.empty() && folder_fd_ >= 0) ::unlinkat(folder_fd_, temp_.c_str(), 0);
  temp_.clear();
  Close(folder_fd_);
}

bool Write_File_Atomic(const std::string& path, const std::string& content, std::string* error, unsigned mode) {
  Safe_File file;
  return file.Open(path, mode, error) && file.Write(content, error) && file.Commit(error);
}

}  // namespace plat
