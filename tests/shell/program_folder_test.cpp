// The program as a commissioning engineer gets it: the executable of
// another model than the build's own (model 13, whose main window's caption
// differs from model 12's) built from the build folder's libraries as the
// README says, its program folder copied to another place, the build folder
// out of reach, and the copy started under an X server of its own: it loads
// every library from the copy and shows the main window of model 13.
//
// The build folder is put out of reach by a mount namespace in which an
// empty file system covers it (unshare). Where the system refuses such a
// namespace, the program runs beside the build folder and the loader's own
// account (LD_DEBUG) shows that no library of ours came from there.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "support/Test_Support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int Other_Model = 13;

// Every directory of PATH searched for `name`; "" when it is on none.
std::string On_Path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string file = dir + "/" + name;
    if (::access(file.c_str(), X_OK) == 0) return file;
  }
  return {};
}

// A program started with `argv` and the environment `env` (added to this
// process's), its output and errors into `out` (a file; "" keeps them), and
// `fd3` (>= 0) as its file descriptor 3.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { Stop(); }

  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
             const std::string& out = {}, int fd3 = -1) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env_all;
    for (char** e = environ; *e; ++e) env_all.emplace_back(*e);
    for (const std::string& e : env) {
      const std::string name = e.substr(0, e.find('=') + 1);
      std::erase_if(env_all, [&](const std::string& x) { return x.rfind(name, 0) == 0; });
      env_all.push_back(e);
    }
    std::vector<char*> envp;
    for (const std::string& e : env_all) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!out.empty()) {
      posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);  // its own group, stopped whole
    const int rc = posix_spawn(&pid_, argv[0].c_str(), &actions, &attr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) pid_ = 0;
    return rc == 0;
  }

  pid_t Pid() const { return pid_; }
  bool Ended() const { return pid_ == 0; }
  // Takes the child's end as reaped elsewhere.
  void Reaped(int status) {
    pid_ = 0;
    status_ = status;
  }
  int Status() const { return status_; }

  // Waits for its end; its exit code (-1: ended by a signal).
  int Wait() {
    if (pid_ != 0) {
      int st = 0;
      ::waitpid(pid_, &st, 0);
      Reaped(st);
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

  void Stop() {
    if (pid_ == 0) return;
    ::kill(-pid_, SIGKILL);
    Wait();
  }

 private:
  pid_t pid_ = 0;
  int status_ = 0;
};

// Whether this process may make a mount namespace in which it covers a
// folder (as root, or through a user namespace).
bool Can_Hide_Folders(const std::string& unshare, std::vector<std::string>& how) {
  for (std::vector<std::string> args : {std::vector<std::string>{unshare, "--mount"},
                                        std::vector<std::string>{unshare, "--map-root-user", "--mount"}}) {
    std::vector<std::string> probe = args;
    probe.insert(probe.end(), {"/bin/sh", "-c", "mount -t tmpfs none /mnt"});
    Child c;
    if (c.Start(probe, {}, "/dev/null") && c.Wait() == 0) {
      how = args;
      return true;
    }
  }
  return false;
}

// The libraries of ours ("lib<folder>_core.so", "lib<folder>_ui.so") that
// the loader's account `log` says it initialised, with their paths.
std::vector<std::string> Our_Libraries_Loaded(const std::string& log) {
  std::vector<std::string> found;
  std::stringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("calling init: ");
    if (at == std::string::npos) continue;
    const std::string path = line.substr(at + 14);
    const std::string name = fs::path(path).filename().string();
    if (name.rfind("lib", 0) == 0 && (name.ends_with("_core.so") || name.ends_with("_ui.so"))) found.push_back(path);
  }
  return found;
}

TEST(Program_Folder, Another_Models_Program_Runs_From_A_Copy_Without_The_Build_Folder) {
  const std::string xvfb = On_Path("Xvfb"), xdotool = On_Path("xdotool"), unshare = On_Path("unshare");
  if (xvfb.empty() || xdotool.empty())
    GTEST_SKIP() << "Xvfb and xdotool are needed to see the program's window (scripts/setup.sh installs them)";

  // The program of the other model, as the README builds it: its own target
  // of the build folder, which compiles main.cpp for the model and lays the
  // program folder out (already built by the suite's build: then nothing to do).
  const std::string build = ARBOLYN_BUILD_DIR;
  const std::string target = "Arbolyn_IOLink_" + std::to_string(Other_Model);
  {
    testsupport::Temp_Dir logs;
    Child make;
    ASSERT_TRUE(make.Start({ARBOLYN_CMAKE, "--build", build, "--target", target}, {}, logs.file("build.txt")));
    ASSERT_EQ(make.Wait(), 0) << testsupport::Read_Text(logs.file("build.txt"));
  }
  const std::string built = build + "/model-" + std::to_string(Other_Model);
  ASSERT_TRUE(fs::exists(built + "/Arbolyn_IOLink")) << built;

  // Its program folder copied to another place.
  testsupport::Temp_Dir place;
  const std::string copy = place.file("program");
  fs::copy(built, copy, fs::copy_options::recursive);
  const std::string program = copy + "/Arbolyn_IOLink";

  // An X server of its own, on the first free display.
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  Child x;
  ASSERT_TRUE(x.Start({xvfb, "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1024x768x24"}, {},
                      place.file("xvfb.txt"), pipe_fds[1]));
  ::close(pipe_fds[1]);
  std::string display;
  for (;;) {
    pollfd p{pipe_fds[0], POLLIN, 0};
    ASSERT_GT(::poll(&p, 1, testsupport::Hang_Guard_Ms), 0) << "Xvfb gave no display: " << testsupport::Read_Text(place.file("xvfb.txt"));
    char buf[32];
    const ssize_t n = ::read(pipe_fds[0], buf, sizeof buf);
    ASSERT_GT(n, 0) << "Xvfb ended: " << testsupport::Read_Text(place.file("xvfb.txt"));
    display.append(buf, static_cast<size_t>(n));
    if (display.find('\n') != std::string::npos) break;
  }
  ::close(pipe_fds[0]);
  display = ":" + std::string(Trimmed(display));

  // The program, with the build folder covered where the system lets us.
  std::vector<std::string> hide;
  const bool hidden = !unshare.empty() && Can_Hide_Folders(unshare, hide);
  std::vector<std::string> argv;
  if (hidden) {
    argv = hide;
    argv.insert(argv.end(), {"/bin/sh", "-c", "mount -t tmpfs none \"$1\" && shift && exec \"$@\"", "sh", build, program});
  } else {
    argv = {program};
    std::cout << "No mount namespace here: the program runs beside the build folder, and the loader's account "
                 "shows where each library came from.\n";
  }
  const std::string output = place.file("program.txt");
  Child app;
  ASSERT_TRUE(app.Start(argv, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "LD_DEBUG=libs"}, output));

  // Its main window: found by the model's software code in its caption, or
  // the program ends first (a library it cannot load ends it at once).
  const Model_Captions expected = Get_Model_Captions(Other_Model);
  ASSERT_FALSE(expected.code.empty());
  ASSERT_NE(Trimmed(expected.caption), Trimmed(Get_Model_Captions(12).caption));
  Child search;
  ASSERT_TRUE(search.Start({On_Path("timeout").empty() ? "/usr/bin/timeout" : On_Path("timeout"),
                            std::to_string(testsupport::Hang_Guard.count()), xdotool, "search", "--sync",
                            "--name", expected.code},
                           {"DISPLAY=" + display}, place.file("search.txt")));
  int status = 0;
  const pid_t first = ::waitpid(-1, &status, 0);  // the first of them to end
  if (first == app.Pid()) {
    app.Reaped(status);
  } else if (first == search.Pid()) {
    search.Reaped(status);
  } else if (first == x.Pid()) {
    x.Reaped(status);
  }
  ASSERT_FALSE(app.Ended()) << "The program ended before it showed a window:\n"
                            << testsupport::Read_Text(output).substr(0, 20000);
  ASSERT_FALSE(x.Ended()) << "Xvfb ended: " << testsupport::Read_Text(place.file("xvfb.txt"));
  search.Wait();
  const std::string windows = testsupport::Read_Text(place.file("search.txt"));
  ASSERT_FALSE(Trimmed(windows).empty()) << "No window of model " << Other_Model << " appeared within the hang guard";
  const std::string window(Trimmed(std::string_view(windows).substr(0, windows.find('\n'))));

  Child name;
  ASSERT_TRUE(name.Start({xdotool, "getwindowname", window}, {"DISPLAY=" + display}, place.file("name.txt")));
  ASSERT_EQ(name.Wait(), 0);
  EXPECT_EQ(Trimmed(testsupport::Read_Text(place.file("name.txt"))), Trimmed(expected.caption));

  app.Stop();
  x.Stop();
  const std::string log = testsupport::Read_Text(output);
  EXPECT_EQ(log.find("error while loading shared libraries"), std::string::npos) << log.substr(0, 20000);
  const std::vector<std::string> loaded = Our_Libraries_Loaded(log);
  EXPECT_GE(loaded.size(), 2u) << "the loader's account names none of our libraries:\n" << log.substr(0, 20000);
  for (const std::string& lib : loaded) EXPECT_EQ(lib.rfind(copy + "/lib/", 0), 0u) << lib << " is not the copy's";
  if (!hidden) std::cout << "Checked without hiding the build folder: every library came from the copy.\n";
}

}  // namespace
