#pragma once
// Live-data workers against a Fake_Gateway in tests: made with the fake's
// port, no second binding and a short try time-out, and run to their end.

#include <chrono>
#include <memory>
#include <thread>

#include "devicelink/UIOLinkLiveData.h"
#include "devicelink/support/Fake_Gateway.h"

namespace fake {

// Long enough that a loaded machine still answers within one try.
inline constexpr int Test_Try_Timeout_Ms = 100;

inline std::unique_ptr<TIOLinkLiveData> Make_Worker(const Fake_Gateway& gw, int try_timeout_ms = Test_Try_Timeout_Ms) {
  auto w = std::make_unique<TIOLinkLiveData>();
  w->Settings.Gateway_Port = gw.Port();
  w->Settings.Listen_Port = 0;
  w->Settings.Try_Timeout_Ms = try_timeout_ms;
  return w;
}

// Starts the worker, waits until it has finished its task (at most `bound`),
// stops it. True when it finished.
inline bool Run_To_End(TIOLinkLiveData& w, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
  w.Start();
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!w.FinishRead.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  w.Stop();
  return w.FinishRead.load(std::memory_order_acquire);
}

}  // namespace fake
