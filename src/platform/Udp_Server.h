#pragma once
// A UDP socket bound to a local port with a listener thread. Every datagram
// that arrives is handed, on the listener thread, to the handler given to
// Start; the handler must hand what it keeps to other threads itself (a lock
// and a queue, or a queued call). Stop ends the listener and waits for its
// thread, so no handler call happens after Stop returns.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace plat {

struct Udp_Datagram {
  std::string sender;     // dotted IPv4 address of the sender
  uint16_t sender_port = 0;
  std::string data;       // the bytes received (at most Max_Size)
  bool truncated = false; // the datagram was longer than Max_Size
};

class Udp_Server {
 public:
  // Bytes read of each datagram unless Set_Read_Size says otherwise; longer
  // ones arrive cut and marked truncated.
  static constexpr size_t Max_Size = 8192;
  // The largest UDP datagram over IPv4.
  static constexpr size_t Largest_Datagram = 65507;

  using Handler = std::function<void(const Udp_Datagram&)>;

  Udp_Server() = default;
  ~Udp_Server();
  Udp_Server(const Udp_Server&) = delete;
  Udp_Server& operator=(const Udp_Server&) = delete;

  // Binds `port` (0: a port chosen by the system) on `bind_address` (dotted
  // IPv4; "0.0.0.0" for every local interface) and starts the listener.
  // False, with `error` set, when the socket cannot be opened or bound; a
  // running listener is stopped first.
  bool Start(uint16_t port, const Handler& handler, bool broadcast = false,
             const std::string& bind_address = "0.0.0.0", std::string* error = nullptr);

  // Stops the listener and closes the socket (nothing when not running).
  void Stop();

  // Bytes read of each datagram from the next Start on (1 to
  // Largest_Datagram; Max_Size until set).
  void Set_Read_Size(size_t bytes);
  size_t Read_Size() const { return read_size_; }

  bool Active() const { return fd_ >= 0; }
  // The local port actually bound (0 when not running).
  uint16_t Bound_Port() const { return bound_port_; }

  // Sends `data` to `address`:`port` from the bound socket. False when not
  // running or the send fails; `error` (optional) then says why.
  bool Send(const std::string& address, uint16_t port, const std::string& data, std::string* error = nullptr);

 private:
  void Listen();

  int fd_ = -1;
  int wake_[2] = {-1, -1};
  uint16_t bound_port_ = 0;
  size_t read_size_ = Max_Size;
  Handler handler_;
  std::thread thread_;
  std::mutex send_mutex_;
};

// Sends one datagram from a fresh socket (any local port). False on failure.
bool Udp_Send_To(const std::string& address, uint16_t port, const std::string& data);

}  // namespace plat
