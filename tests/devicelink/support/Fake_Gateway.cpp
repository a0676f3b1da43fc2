/*
 * Runs a scripted UDP gateway for tests. Each datagram that reaches server_ goes to On_Request,
 * which logs it and builds the answer from the stored state with Answer_Of. It then applies the
 * rules and turns the result into timed send jobs. Sender_Loop runs on its own thread and sends
 * jobs_ in time order through one of three sockets. Settle sends a numbered mark to the gateway
 * itself so that readers of the log can wait for every earlier datagram. One mutex_ guards all
 * shared state, and changed_ wakes every waiter. Start must come before any traffic, and Stop
 * joins the sender before it closes the sockets.
 */
#include "devicelink/support/Fake_Gateway.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace fake {

namespace {

// When `s` is shorter than `p`, the compared part differs from `p`, so the result is false. An
// empty prefix matches every string, so a rule with an empty pattern applies to every request.
bool Starts_With(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// Splits "a.b.c.d" after `prefix` into numbers; false when a field is no
// number. `rest` gets what follows the fourth field's ".", if any.
bool Fields(const std::string& request, const std::string& prefix, int* out, int n, std::string* rest) {
  size_t pos = prefix.size();
  for (int i = 0; i < n; ++i) {
    size_t end = pos;
    while (end < request.size() && request[end] >= '0' && request[end] <= '9') ++end;
    // An empty field fails. So does a field longer than nine digits, which keeps std::stoi inside
    // the range of int.
    if (end == pos || end - pos > 9) return false;
    out[i] = std::stoi(request.substr(pos, end - pos));
    pos = end;
    if (i + 1 < n) {
      if (pos >= request.size() || request[pos] != '.') return false;
      ++pos;
    }
  }
  // Trailing text that does not start with "." is ignored rather than refused. "…004X" still
  // returns true, with an empty `rest`.
  if (rest) *rest = pos < request.size() && request[pos] == '.' ? request.substr(pos + 1) : std::string();
  return true;
}

// Cuts or pads on the right with '0' to exactly n characters: ("12AB", 2) gives "12" and ("1", 4)
// gives "1000".
std::string Fit(std::string digits, size_t n) {
  digits.resize(n, '0');
  return digits;
}

// "%.3d" gives at least three digits: 7 becomes "007" and 1234 stays "1234".
std::string Three(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%.3d", v);
  return b;
}

// Yields 256 characters with the values 0 to 255, in that order.
std::string All_Bytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
  return s;
}

}  // namespace

Fake_Gateway::Fake_Gateway(std::string address, uint16_t port) : address_(std::move(address)), port_(port) {}

Fake_Gateway::~Fake_Gateway() { Stop(); }

bool Fake_Gateway::Start() {
  std::string error;
  // The callback captures `this`, so the gateway must outlive server_. The destructor calls Stop
  // for that reason.
  if (!server_.Start(port_, [this](const plat::Udp_Datagram& d) { On_Request(d); }, false, address_, &error)) {
    std::cerr << "fake gateway: " << error << "\n";
    return false;
  }
  // Replaces a requested port 0 with the one the system bound, so Port() is meaningful only after
  // Start.
  port_ = server_.Bound_Port();
  auto ignore = [](const plat::Udp_Datagram&) {};
  // If one of the two extra sockets fails, the error is only printed and Start still returns true.
  if (!other_port_.Start(0, ignore, false, address_, &error)) std::cerr << "fake gateway: " << error << "\n";
  if (!foreign_.Start(0, ignore, false, foreign_address_, &error)) std::cerr << "fake gateway: " << error << "\n";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared under the lock so that a Start after Stop runs Sender_Loop again.
    stopping_ = false;
  }
  sender_ = std::thread([this] { Sender_Loop(); });
  return true;
}

// stopping_ is set under the lock and then every waiter is notified, so Sender_Loop leaves its
// wait and exits. Join comes before the sockets stop, so no send runs on a stopped socket. Jobs
// still queued are not sent. A second call finds sender_ not joinable and only stops the sockets
// again.
void Fake_Gateway::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (sender_.joinable()) sender_.join();
  server_.Stop();
  other_port_.Stop();
  foreign_.Stop();
}

// Each setter takes mutex_ because On_Request reads the same fields from the server's callback.
void Fake_Gateway::Set_Product_Answer(const std::string& answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  product_ = answer;
}

void Fake_Gateway::Set_Bus_Answer(const std::string& answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  bus_ = answer;
}

// Keyed by `port`, which Answer_Of looks up as the request's channel.
void Fake_Gateway::Set_Identity(int port, int vendor_id, int device_id) {
  std::lock_guard<std::mutex> lock(mutex_);
  identity_[port] = {vendor_id, device_id};
}

void Fake_Gateway::Set_Parameter(int channel, int index, int subindex, const std::string& digits) {
  std::lock_guard<std::mutex> lock(mutex_);
  parameters_[{channel, index, subindex}] = digits;
}

std::string Fake_Gateway::Parameter(int channel, int index, int subindex) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = parameters_.find({channel, index, subindex});
  return it == parameters_.end() ? std::string() : it->second;
}

void Fake_Gateway::Set_Inputs(int channel, const std::string& digits) {
  std::lock_guard<std::mutex> lock(mutex_);
  inputs_[channel] = digits;
}

std::string Fake_Gateway::Outputs(int channel) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = outputs_.find(channel);
  return it == outputs_.end() ? std::string() : it->second;
}

void Fake_Gateway::Add_Rule(const Rule& r) {
  std::lock_guard<std::mutex> lock(mutex_);
  rules_.push_back(r);
}

// Also resets the per-rule match counts and vanished_, so numbering starts again from 1 and a
// vanished gateway answers again.
void Fake_Gateway::Clear_Rules() {
  std::lock_guard<std::mutex> lock(mutex_);
  rules_.clear();
  matches_.clear();
  vanished_ = false;
}

// Settles first, so every datagram sent before the call is in the copy.
std::vector<Logged> Fake_Gateway::Log() const {
  Settle();
  std::lock_guard<std::mutex> lock(mutex_);
  return log_;
}

std::vector<std::string> Fake_Gateway::Requests() const {
  Settle();
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const Logged& l : log_) out.push_back(l.data);
  return out;
}

size_t Fake_Gateway::Count(const std::string& prefix) const {
  Settle();
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<size_t>(
      std::count_if(log_.begin(), log_.end(), [&](const Logged& l) { return Starts_With(l.data, prefix); }));
}

void Fake_Gateway::Clear_Log() {
  Settle();
  std::lock_guard<std::mutex> lock(mutex_);
  log_.clear();
}

// Does not settle. It wakes on every changed_ notification and checks the log size. Datagrams
// dropped by Vanish count too, because they are logged before the rules are applied.
bool Fake_Gateway::Wait_For_Requests(size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return log_.size() >= n; });
}

// Called with mutex_ held.
std::string Fake_Gateway::Answer_Of(const std::string& request) {
  int f[4] = {0, 0, 0, 0};
  std::string rest;
  if (request == "READSTATU0") return product_;
  if (request == "READ_PROTOCOLS_STATUS") return bus_;
  if (Starts_With(request, "ENABLE_PARAMETERS_CHANNEL")) return "ENABLED";
  // Example: with Set_Identity(2, 0x1234, 0x56789A), "PARAMETER:R.2.00000.000.016" builds 14 zeros
  // + "1234" + "56789A" + 8 zeros, which is 32 digits. Fit to 2 × 16 keeps all 32. The vendor is
  // masked to four hex digits and the device to six.
  if (Starts_With(request, "PARAMETER:R.") && Fields(request, "PARAMETER:R.", f, 4, nullptr)) {
    const int ch = f[0], index = f[1], sub = f[2], count = f[3];
    std::string digits;
    const auto id = identity_.find(ch);
    if (index == 0 && sub == 0 && id != identity_.end()) {
      char page[40];
      std::snprintf(page, sizeof page, "00000000000000%04X%06X00000000", id->second.first & 0xFFFF,
                    id->second.second & 0xFFFFFF);
      digits = page;
    } else {
      const auto p = parameters_.find({ch, index, sub});
      if (p != parameters_.end()) digits = p->second;
    }
    char prefix[40];
    // The index is padded to five digits and the subindex to three. The channel is unpadded and
    // the count is not echoed, so "PARAMETER:R.2.00010.002.004" is answered "P:2.00010.002.R: "
    // followed by 8 digits.
    std::snprintf(prefix, sizeof prefix, "P:%d.%.5d.%.3d.R: ", ch, index, sub);
    // A negative count is clamped to 0 and gives no digits after the prefix.
    return prefix + Fit(digits, 2 * static_cast<size_t>(std::max(count, 0)));
  }
  // The data after the count are stored verbatim, even when empty. The count is not checked
  // against their length, and a later read or Parameter() returns them as given.
  if (Starts_With(request, "PARAMETER:W.") && Fields(request, "PARAMETER:W.", f, 4, &rest)) {
    parameters_[{f[0], f[1], f[2]}] = rest;
    return "OK";
  }
  // Example: inputs "0A0B0C" and "PROCESS_DATA:R.1.001.004". Octet 1 starts at digit 2, giving
  // "0B0C", which Fit pads to "0B0C0000". The answer is "D:1.001.004 0B0C0000".
  if (Starts_With(request, "PROCESS_DATA:R.") && Fields(request, "PROCESS_DATA:R.", f, 3, nullptr)) {
    const int ch = f[0], start = f[1], count = std::max(f[2], 0);
    // The count check avoids operator[] inserting an empty entry for an unknown channel.
    std::string all = inputs_.count(ch) ? inputs_[ch] : std::string();
    // A start beyond the stored inputs gives an empty string, so the answer is all zeros.
    const size_t from = 2 * static_cast<size_t>(start);
    std::string digits = from < all.size() ? all.substr(from) : std::string();
    // The header echoes the raw third field, but the digits use the count clamped to zero or more.
    return "D:" + std::to_string(ch) + "." + Three(start) + "." + Three(f[2]) + " " +
           Fit(digits, 2 * static_cast<size_t>(count));
  }
  // Replaces the channel's whole output string rather than merging at the start octet.
  if (Starts_With(request, "PROCESS_DATA:W.") && Fields(request, "PROCESS_DATA:W.", f, 3, &rest)) {
    outputs_[f[0]] = rest;
    return "OK";
  }
  return "OK";
}

namespace {
// A datagram no request begins with: the mark of Settle, with its number.
const std::string Settle_Mark = std::string("\x01settle ");
}  // namespace

// Returns at once when the server is not active or the send fails. Mark numbers rise strictly, so
// waiting for marks_seen_ ≥ mark also accepts a later mark. This relies on one listener seeing
// datagrams in the order they were sent. After 60 s the wait ends without any report.
void Fake_Gateway::Settle() const {
  if (!server_.Active()) return;
  uint64_t mark = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    mark = ++marks_sent_;
  }
  // Sent to the gateway's own address and port like a client request, so it queues behind earlier
  // requests.
  if (!plat::Udp_Send_To(address_, port_, Settle_Mark + std::to_string(mark))) return;
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait_for(lock, std::chrono::seconds(60), [&] { return marks_seen_ >= mark; });
}

void Fake_Gateway::On_Request(const plat::Udp_Datagram& d) {
  // Marks are handled before logging, so they never appear in Log, Requests or Count. std::max
  // keeps marks_seen_ from going back when marks arrive out of order.
  if (Starts_With(d.data, Settle_Mark)) {
    std::lock_guard<std::mutex> lock(mutex_);
    marks_seen_ = std::max<uint64_t>(marks_seen_, std::stoull(d.data.substr(Settle_Mark.size())));
    changed_.notify_all();
    return;
  }
  // The time is taken before the lock, so the logged time is the receipt time, not the time the
  // lock was won.
  const Clock::time_point now = Clock::now();
  std::string answer;
  bool silent = false, foreign = false, other_port = false, two = false;
  std::string second, foreign_text;
  int delay = 0, gap = 0;
  uint16_t to_port = d.sender_port;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back({now, d.data, d.sender, d.sender_port});
    // The first pass looks only at Vanish rules. With nth 0, the first matching request vanishes;
    // with nth 3, the third one does. After that, vanished_ skips this loop and every later
    // request is logged only. Each rule keeps its own counter, keyed by its position.
    for (size_t i = 0; i < rules_.size() && !vanished_; ++i) {
      const Rule& r = rules_[i];
      if (r.what != Inject::Vanish || !Starts_With(d.data, r.pattern)) continue;
      const int n = ++matches_[std::to_string(i)];
      if (!r.nth || n == r.nth) vanished_ = true;
    }
    // Returns before Answer_Of, so a vanished write request leaves the parameters and outputs
    // unchanged.
    if (vanished_) {
      changed_.notify_all();
      return;
    }
    answer = Answer_Of(d.data);
    // Rules act in the order added, and each sees the answer left by the rules before it. For
    // example, Replace followed by Wrong_Prefix puts '#' at the start of the replacement text.
    for (size_t i = 0; i < rules_.size(); ++i) {
      const Rule& r = rules_[i];
      if (r.what == Inject::Vanish || !Starts_With(d.data, r.pattern)) continue;
      const int n = ++matches_[std::to_string(i)];
      // The request is silent on every match except the nth. Counts start at 1, so nth 0 silences
      // every match.
      if (r.what == Inject::Only_Nth) {
        if (n != r.nth) silent = true;
        continue;
      }
      // For the other kinds, nth 2 means only the rule's second matching request is changed.
      if (r.nth && n != r.nth) continue;
      switch (r.what) {
        case Inject::Silence: silent = true; break;
        case Inject::Garbage: answer = r.text.empty() ? All_Bytes() : r.text; break;
        case Inject::Wrong_Prefix:
          // An empty answer is left empty.
          if (!answer.empty()) answer[0] = '#';
          break;
        case Inject::Foreign_Address:
          foreign = true;
          foreign_text = r.text;
          break;
        case Inject::Other_Port: other_port = true; break;
        case Inject::Late: delay = r.delay_ms; break;
        case Inject::Two_Answers:
          two = true;
          second = r.text;
          gap = r.delay_ms;
          break;
        // Also redirects the second answer and the foreign copy, which use the same to_port.
        case Inject::Reply_To_Port: to_port = r.port; break;
        case Inject::Replace: answer = r.text; break;
        default: break;
      }
    }
  }
  // Notified after the lock is released, which wakes Wait_For_Requests for the newly logged
  // datagram.
  changed_.notify_all();
  // A Two_Answers rule without text repeats the final answer, after every rule has acted on it.
  if (two && second.empty()) second = answer;
  const std::string from = other_port ? "other" : "";
  // Late moves the main answer and the second one, but not the foreign copy. That copy goes at
  // receipt time, so it is sent first.
  const Clock::time_point when = now + std::chrono::milliseconds(delay);
  if (foreign) Schedule({now, foreign_address_, d.sender, to_port, foreign_text.empty() ? answer : foreign_text});
  // Silence suppresses the main and second answers but not the foreign copy.
  if (!silent) Schedule({when, from, d.sender, to_port, answer});
  if (!silent && two) Schedule({when + std::chrono::milliseconds(gap), from, d.sender, to_port, second});
}

void Fake_Gateway::Schedule(Send_Job job) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Kept in time order; jobs of the same time in the order scheduled.
  const auto at = std::upper_bound(jobs_.begin(), jobs_.end(), job.when,
                                   [](Clock::time_point t, const Send_Job& j) { return t < j.when; });
  jobs_.insert(at, std::move(job));
  changed_.notify_all();
}

// Holds mutex_ except while sending. wait_until is woken by Schedule's notify, so a job inserted
// earlier than the old front is picked up when the loop checks again.
void Fake_Gateway::Sender_Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      changed_.wait(lock);
      continue;
    }
    // A copy: a job scheduled meanwhile may move the queue's elements.
    const Clock::time_point next = jobs_.front().when;
    if (Clock::now() < next) {
      changed_.wait_until(lock, next);
      continue;
    }
    Send_Job job = std::move(jobs_.front());
    jobs_.erase(jobs_.begin());
    // The lock is released during the send, so On_Request, Settle and the setters are not held up
    // by the socket.
    lock.unlock();
    // Picks the socket from job.from: empty means server_, "other" means other_port_, and anything
    // else means foreign_.
    plat::Udp_Server& via = job.from.empty() ? server_ : job.from == "other" ? other_port_ : foreign_;
    via.Send(job.to_address, job.to_port, job.data);
    lock.lock();
  }
}

}  // namespace fake
