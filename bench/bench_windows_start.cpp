// Start-up of the configurator offscreen, as the program starts: the
// application, the main window, then every other window in its order of
// creation, for the model-12 build and the X family (10000), each in a fresh
// process; the time to the shown main window and the resident memory then,
// beside a bare Qt Widgets window started the same way.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/Message_Box.h"
#include "shell/TFArbolyneFirmWare.h"
#include "common/UComon.h"
#include "shell/ui/Window_Registry.h"

namespace {

struct Child_Result {
  double seconds = 0;
  double rss_mb = 0;
};

// VmRSS of this process in MB.
double Rss_MB() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      in >> kb;
      return kb / 1024.0;
    }
    std::string rest;
    std::getline(in, rest);
  }
  return 0;
}

// Runs `start` in a child process (a fresh application each time).
bool Run_In_Child(const std::function<Child_Result()>& start, Child_Result& out) {
  int fd[2];
  if (::pipe(fd) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(fd[0]);
    const Child_Result r = start();
    const bool sent = ::write(fd[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    ::_exit(sent ? 0 : 1);
  }
  ::close(fd[1]);
  const ssize_t n = ::read(fd[0], &out, sizeof out);
  ::close(fd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return n == static_cast<ssize_t>(sizeof out) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <class Start>
Child_Result Timed(Start start) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const auto t0 = std::chrono::steady_clock::now();
  static int argc = 1;
  static char name[] = "bench_windows_start";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  return start(t0);
}

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

Child_Result Start_Configurator(int model) {
  return Timed([model](std::chrono::steady_clock::time_point t0) {
    char dir[] = "/tmp/arbolyn-bench-start-XXXXXX";
    if (!::mkdtemp(dir)) return Child_Result{};
    plat::Use_Message_Boxes();
    Device_Model = model;
    Set_Program_Folder_For_Run(dir);
    Child_Result r;
    {
      TFArbolyneFirmWare main_window;
      Create_Other_Windows();
      main_window.show();
      QApplication::processEvents();
      r.seconds = Since(t0);
      r.rss_mb = Rss_MB();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
  });
}

Child_Result Start_Bare_Window() {
  return Timed([](std::chrono::steady_clock::time_point t0) {
    QWidget w;
    w.resize(1429, 718);
    w.show();
    QApplication::processEvents();
    return Child_Result{Since(t0), Rss_MB()};
  });
}

void Report(benchmark::State& state, const std::function<Child_Result()>& start) {
  double rss = 0;
  for (auto _ : state) {
    Child_Result r;
    if (!Run_In_Child(start, r)) {
      state.SkipWithError("the child process failed");
      return;
    }
    state.SetIterationTime(r.seconds);
    rss = r.rss_mb;
  }
  state.counters["rss_MB"] = rss;
}

void BM_Start_Every_Window(benchmark::State& state) {
  const int model = static_cast<int>(state.range(0));
  Report(state, [model] { return Start_Configurator(model); });
}
BENCHMARK(BM_Start_Every_Window)->Arg(12)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Start_Bare_Window(benchmark::State& state) { Report(state, Start_Bare_Window); }
BENCHMARK(BM_Start_Bare_Window)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
