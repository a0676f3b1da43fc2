#pragma once
// The ping of a gateway as the windows run it: echo requests one after the
// other until enough of them were answered, the time runs out or the number
// of requests is reached, keeping the window live in between.

#include <chrono>
#include <functional>
#include <string>

#include "platform/Icmp_Echo.h"

namespace plat {

struct Ping_Settings {
  int replies_needed = 2;      // stop after this many answered requests
  int total_ms = 5000;         // stop once more than this has passed
  int request_ms = Echo_Timeout_Ms;  // receive time-out of one request
  int step_ms = 10;            // pause between two calls of `idle`
  int max_requests = 0;        // stop after this many requests (0: no limit)
  // What total_ms is measured with: the steady clock when empty. A test's
  // clock moves when its pinger says, so the bound is met on an event.
  std::function<std::chrono::steady_clock::time_point()> clock = nullptr;
};

struct Ping_Outcome {
  bool ok = false;        // the last request was answered
  int ping_res = 0;       // 0 no status yet, 1 reply with data, 2 no reply
  int requests = 0;       // echo requests sent
  bool error = false;     // the ping ended on an error (e.g. unusable address)
  std::string error_text;
  bool no_socket = false; // that error: the system gave no ICMP socket
};

// Pings `host` with `pinger`. Each request runs on a helper thread while the
// caller's thread calls `idle` (e.g. to process window messages) every
// step_ms. An error ends the ping at once with ok false and ping_res as it
// was before that request.
Ping_Outcome Ping_Gateway(const std::string& host, const Pinger& pinger, const Ping_Settings& settings,
                          const std::function<void()>& idle = nullptr);

// What a window adds below its message of a failed ping when the system gave
// no ICMP socket, so that no ping left the computer:
//   "\nThe ping could not start: <error_text>"
// and "" for any other outcome.
std::string No_Socket_Line(const Ping_Outcome& outcome);

}  // namespace plat
