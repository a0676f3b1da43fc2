#pragma once
// A stand-in for a running multi-protocol gateway on the loopback network:
// a UDP responder that answers the live-data text protocol, logs every
// datagram it receives with its time, and misbehaves on request.
//
// Answers (each to the source address and port of the request unless a
// rule says otherwise):
//   "READSTATU0"               the product answer (default "CONFIGURATION=52C")
//   "READ_PROTOCOLS_STATUS"    the bus answer (default "FIELD_STATUS=0;IOT_STATUS=0")
//   "PARAMETER:R.c.iiiii.sss.nnn"   "P:c.iiiii.sss.R: " + 2n digits: the data set
//                              for (c, i, s), cut or padded with "0"; index 0
//                              subindex 0 of a port with an identity gives
//                              direct parameter page 1 with its vendor and
//                              device ids; default 2n zeros
//   "PARAMETER:W.c.iiiii.sss.nnn.<data>"   "OK"; the data are kept as (c, i, s)
//   "PROCESS_DATA:R.c.sss.nnn" "D:c.sss.nnn " + the inputs set for c from octet
//                              s, n octets (padded with "00")
//   "PROCESS_DATA:W.c.sss.nnn.<data>"      "OK"; the data are kept as outputs of c
//   "ENABLE_PARAMETERS_CHANNEL.." "ENABLED"
//   anything else              "OK"
// Rules change the answer of requests that begin with a pattern; several
// rules may apply to one request, in the order added.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/Udp_Server.h"

namespace fake {

using Clock = std::chrono::steady_clock;

struct Logged {
  Clock::time_point time;
  std::string data;
  std::string sender;
  uint16_t sender_port = 0;
};

enum class Inject {
  Silence,          // no answer
  Garbage,          // `text` (default: every byte 00 to FF) instead of the answer
  Wrong_Prefix,     // the answer with its first character replaced by '#'
  Foreign_Address,  // `text` (default a copy of the answer) from another loopback address first
  Other_Port,       // the answer from another port of the gateway's address
  Late,             // the answer after `delay_ms`
  Only_Nth,         // only the nth matching request is answered
  Two_Answers,      // after the answer, a second one (`text`, default the same), `delay_ms` later
  Vanish,           // the gateway is gone from this request on: it and every later one are
                    // logged, neither applied nor answered
  Reply_To_Port,    // the answer to `port` of the requester's address
  Replace,          // `text` instead of the answer
};

struct Rule {
  Rule(std::string pattern_, Inject what_ = Inject::Silence, int nth_ = 0, int delay_ms_ = 0, std::string text_ = "",
       uint16_t port_ = 0)
      : pattern(std::move(pattern_)), what(what_), nth(nth_), delay_ms(delay_ms_), text(std::move(text_)), port(port_) {}
  std::string pattern;  // the request begins with it
  Inject what = Inject::Silence;
  int nth = 0;          // Only_Nth: which matching request (from 1); others: 0 = every one, n = only the nth
  int delay_ms = 0;     // Late; Two_Answers: the gap before the second
  std::string text;     // Garbage, Foreign_Address, Two_Answers, Replace
  uint16_t port = 0;    // Reply_To_Port
};

class Fake_Gateway {
 public:
  // Listens on `address`:`port` (0: a port chosen by the system).
  explicit Fake_Gateway(std::string address = "127.0.0.1", uint16_t port = 0);
  ~Fake_Gateway();
  Fake_Gateway(const Fake_Gateway&) = delete;
  Fake_Gateway& operator=(const Fake_Gateway&) = delete;

  bool Start();
  void Stop();
  const std::string& Address() const { return address_; }
  uint16_t Port() const { return port_; }
  // The address of Foreign_Address answers (default 127.0.0.2).
  void Set_Foreign_Address(const std::string& a) { foreign_address_ = a; }

  void Set_Product_Answer(const std::string& answer);
  void Set_Bus_Answer(const std::string& answer);
  void Set_Identity(int port, int vendor_id, int device_id);
  // Hexadecimal data of a parameter read (the gateway's own digits).
  void Set_Parameter(int channel, int index, int subindex, const std::string& digits);
  std::string Parameter(int channel, int index, int subindex) const;
  void Set_Inputs(int channel, const std::string& digits);
  std::string Outputs(int channel) const;
  void Add_Rule(const Rule& r);
  void Clear_Rules();

  // Waits until every datagram sent to the gateway before the call is
  // logged (a mark sent behind them has come through; a generous hang guard
  // ends the wait). The log's readers below settle first, so a count taken
  // after a worker has ended holds however the threads ran, and Clear_Log
  // leaves nothing of what came before.
  void Settle() const;
  std::vector<Logged> Log() const;
  std::vector<std::string> Requests() const;
  // Requests that begin with `prefix`.
  size_t Count(const std::string& prefix) const;
  void Clear_Log();
  // Waits until at least `n` datagrams were logged; false after `timeout`.
  bool Wait_For_Requests(size_t n, std::chrono::milliseconds timeout) const;

 private:
  struct Send_Job {
    Clock::time_point when;
    std::string from;  // "": the gateway's own binding; "other": another port; else an address
    std::string to_address;
    uint16_t to_port;
    std::string data;
  };

  void On_Request(const plat::Udp_Datagram& d);
  std::string Answer_Of(const std::string& request);
  void Schedule(Send_Job job);
  void Sender_Loop();

  std::string address_;
  uint16_t port_;
  std::string foreign_address_ = "127.0.0.2";
  plat::Udp_Server server_, other_port_, foreign_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Logged> log_;
  std::vector<Rule> rules_;
  std::map<std::string, int> matches_;  // per rule position and pattern: requests seen
  std::string product_ = "CONFIGURATION=52C";
  std::string bus_ = "FIELD_STATUS=0;IOT_STATUS=0";
  std::map<int, std::pair<int, int>> identity_;
  std::map<std::tuple<int, int, int>, std::string> parameters_;
  std::map<int, std::string> inputs_, outputs_;
  bool vanished_ = false;
  // Settle marks sent and come through (in order: one listener reads them).
  mutable uint64_t marks_sent_ = 0;
  uint64_t marks_seen_ = 0;

  std::vector<Send_Job> jobs_;
  bool stopping_ = false;
  std::thread sender_;
};

}  // namespace fake
