/*
 * Sends echo requests to `host` one at a time through `pinger`, each on its own async thread,
 * while the calling thread waits for it in step_ms slices and calls `idle` between them. The loop
 * ends once replies_needed answers came, more than total_ms has passed or max_requests were sent.
 * An error from a request returns at once.
 */
#include "platform/Gateway_Ping.h"

#include <chrono>
#include <exception>
#include <future>
#include <thread>

namespace plat {

Ping_Outcome Ping_Gateway(const std::string& host, const Pinger& pinger, const Ping_Settings& settings,
                          const std::function<void()>& idle) {
  using clock = std::chrono::steady_clock;
  Ping_Outcome out;
  if (!pinger) {
    out.error = true;
    out.error_text = "no pinger";
    return out;
  }
  // A clock in the settings replaces the steady clock, so a test decides when total_ms counts as
  // passed.
  const auto now = [&settings] { return settings.clock ? settings.clock() : clock::now(); };
  const auto start = now();
  auto elapsed_ms = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now() - start).count();
  };
  int answered = 0;
  for (;;) {
    ++out.requests;
    std::future<Echo_Result> pending = std::async(std::launch::async, [&pinger, &host, &settings] {
      return pinger(host, settings.request_ms);
    });
    while (pending.wait_for(std::chrono::milliseconds(settings.step_ms)) != std::future_status::ready) {
      if (idle) idle();
    }
    Echo_Result r;
    try {
      r = pending.get();
    } catch (const std::exception& e) {
      r.status = Echo_Status::Error;
      r.error = e.what();
    } catch (...) {
      r.status = Echo_Status::Error;
      r.error = "ping failed";
    }
    if (r.status == Echo_Status::Error) {
      out.error = true;
      out.error_text = r.error;
      out.no_socket = r.no_socket;
      out.ok = false;
      return out;
    }
    if (r.status == Echo_Status::Reply) {
      out.ping_res = 1;
      ++answered;
    } else {
      out.ping_res = 2;
    }
    // Checked only after a request, so one request is sent even with total_ms 0; e.g.
    // replies_needed 2 with every request answered stops after the second.
    if (answered >= settings.replies_needed || elapsed_ms() > settings.total_ms) break;
    if (settings.max_requests > 0 && out.requests >= settings.max_requests) break;
  }
  out.ok = out.ping_res == 1;
  return out;
}

std::string No_Socket_Line(const Ping_Outcome& outcome) {
  return outcome.no_socket ? "\nThe ping could not start: " + outcome.error_text : std::string();
}

}  // namespace plat
