// A parameter read of 200 variables through the live-data worker against the
// loopback fake gateway: time per exchange (one request and its answer).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devicelink/UIOLinkLiveData.h"
#include "devicelink/support/Fake_Gateway.h"

namespace {

constexpr int kItems = 200;

// Each round times a whole worker lifetime (construction, start, read, stop); the gateway and the
// item list are built once, outside the rounds.
void BM_Parameter_Read_200(benchmark::State& state) {
  fake::Fake_Gateway gw;
  if (!gw.Start()) return state.SkipWithError("no loopback socket");
  TVariable variable;
  variable.Index = 64;
  TSimpleDataType type;
  type.ActualSimpleDataType = asdtUIntegerT;
  type.BitLength = 16;
  gw.Set_Parameter(1, 64, 0, "1234");
  TParamsList list;
  for (int i = 0; i < kItems; ++i) {
    list.push_back(std::make_unique<TMenuSetVar>());
    list.back()->VariableID = "V_" + std::to_string(i);
    // All 200 items point at this one variable and type, which live until the function returns and
    // so outlast every round.
    list.back()->RealVar = &variable;
    list.back()->SDT = &type;
  }
  int64_t exchanges = 0;
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    TIOLinkLiveData w;
    w.Settings.Gateway_Port = gw.Port();
    w.Settings.Listen_Port = 0;
    w.ReadParams(1, "127.0.0.1", &list);
    // After Start, the flag is polled every 200 µs with acquire ordering, so what the worker wrote
    // before setting it is visible here; each round can overrun by up to one poll.
    w.Start();
    while (!w.FinishRead.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    w.Stop();
    spent += std::chrono::steady_clock::now() - t0;
    exchanges += kItems + 2;  // the items and the two brackets
    gw.Clear_Log();
  }
  if (exchanges > 0)
    state.counters["ms_per_exchange"] =
        std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(exchanges);
}
// Real time is used because the reading runs on the worker's thread while this thread mostly
// sleeps.
BENCHMARK(BM_Parameter_Read_200)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
