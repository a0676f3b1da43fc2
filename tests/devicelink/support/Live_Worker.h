#pragma once
// Live-data workers against a Fake_Gateway in tests: made with the fake's
// port, no second binding and a try time-out that fits the test, and run to
// their end.

#include <chrono>
#include <memory>
#include <thread>

#include "devicelink/UIOLinkLiveData.h"
#include "devicelink/ULive_Requests.h"
#include "devicelink/support/Fake_Gateway.h"

namespace fake {

// Try time-outs. A try that the fake answers must never run out on a loaded
// machine, however late the fake's threads are scheduled; a try that the
// fake leaves unanswered on purpose costs the whole time-out.
//   Answered_Try_Timeout_Ms: every request of the worker is answered; a
//     resend or a give-up is then a fault, never a matter of load.
//   Mixed_Try_Timeout_Ms: some requests stay silent on purpose and others
//     must be answered within one try: ten times the answer time a loaded
//     machine has ever shown.
//   Test_Try_Timeout_Ms: requests stay silent on purpose and no answer of
//     the test must come within one try (a late one is taken by the resend).
inline constexpr int Answered_Try_Timeout_Ms = 60000;
inline constexpr int Mixed_Try_Timeout_Ms = 1000;
inline constexpr int Test_Try_Timeout_Ms = 100;

// The wait bounds of a window's requests when the fake answers every one:
// a minute each in pauses of 2 ms, so that only a hung request reaches them
// (the wait ends as soon as the worker has finished).
inline constexpr Live_Wait_Bounds Answered_Bounds{30000, 30000, 30000, 30000, 30000, 30000, 30000};

inline std::unique_ptr<TIOLinkLiveData> Make_Worker(const Fake_Gateway& gw,
                                                    int try_timeout_ms = Answered_Try_Timeout_Ms) {
  auto w = std::make_unique<TIOLinkLiveData>();
  w->Settings.Gateway_Port = gw.Port();
  w->Settings.Listen_Port = 0;
  w->Settings.Try_Timeout_Ms = try_timeout_ms;
  return w;
}

// Starts the worker, waits until it has finished its task, stops it. True
// when it finished; `bound` only ends a hung test.
inline bool Run_To_End(TIOLinkLiveData& w, std::chrono::milliseconds bound = std::chrono::seconds(90)) {
  w.Start();
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!w.FinishRead.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  w.Stop();
  return w.FinishRead.load(std::memory_order_acquire);
}

// A configuration query that the fake answers. Datagrams on the loopback
// network reach the fake's socket in the order sent, so once it has ended
// the fake has logged every datagram sent to it before the query.
inline bool Round_Trip(const Fake_Gateway& gw) {
  auto w = Make_Worker(gw);
  w->ReadConfiguration(gw.Address());
  return Run_To_End(*w) && !w->ReadConfStr.empty();
}

}  // namespace fake
