/*
 * Runs an IPv4 UDP socket with one listener thread that polls the socket together with the read
 * end of a pipe. Stop writes a byte to the pipe's other end to end that thread, joins it, then
 * closes the socket and both pipe ends. Start calls Stop first, so a server that is already
 * running is shut down before a new socket is bound. Send reuses the bound socket under a mutex;
 * Udp_Send_To opens a fresh socket for each datagram.
 */
#include "platform/Udp_Server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace plat {

namespace {

bool To_Address(const std::string& text, uint16_t port, sockaddr_in& out) {
  std::memset(&out, 0, sizeof(out));
  out.sin_family = AF_INET;
  out.sin_port = htons(port);
  // inet_pton returns 1 only for a valid dotted IPv4 address, so names and malformed text are
  // refused here.
  return inet_pton(AF_INET, text.c_str(), &out.sin_addr) == 1;
}

}  // namespace

Udp_Server::~Udp_Server() { Stop(); }

bool Udp_Server::Start(uint16_t port, const Handler& handler, bool broadcast, const std::string& bind_address,
                       std::string* error) {
  Stop();
  // Because Stop has already run, any descriptor that is not -1 was opened by this call, and only
  // those are closed.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    for (int& w : wake_) {
      if (w >= 0) close(w);
      w = -1;
    }
    return false;
  };
  sockaddr_in local{};
  if (!To_Address(bind_address, port, local)) return fail("\"" + bind_address + "\" is no IPv4 address");
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return fail(std::string("no UDP socket: ") + std::strerror(errno));
  const int one = 1;
  if (broadcast) setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &one, sizeof(one));
  if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0)
    return fail("UDP port " + std::to_string(port) + " cannot be bound: " + std::strerror(errno));
  // Reads back the port actually bound, which differs from `port` when 0 let the system choose
  // one.
  sockaddr_in bound{};
  socklen_t len = sizeof(bound);
  getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &len);
  bound_port_ = ntohs(bound.sin_port);
  // O_NONBLOCK on the pipe keeps the one-byte write in Stop from ever blocking.
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) return fail(std::string("no pipe: ") + std::strerror(errno));
  handler_ = handler;
  thread_ = std::thread([this] { Listen(); });
  return true;
}

void Udp_Server::Stop() {
  if (thread_.joinable()) {
    const char c = 'x';
    (void)!write(wake_[1], &c, 1);
    thread_.join();
  }
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  for (int& w : wake_) {
    if (w >= 0) close(w);
    w = -1;
  }
  bound_port_ = 0;
  handler_ = nullptr;
}

void Udp_Server::Set_Read_Size(size_t bytes) { read_size_ = std::clamp<size_t>(bytes, 1, Largest_Datagram); }

void Udp_Server::Listen() {
  // read_size_ is read once here, so Set_Read_Size takes effect only at the next Start.
  const size_t size = read_size_;
  std::vector<char> buf(size + 1);
  for (;;) {
    pollfd p[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    const int r = poll(p, 2, -1);
    if (r < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Any event on the wake pipe, not just readable data, ends the listener.
    if (p[1].revents) return;
    if (!(p[0].revents & POLLIN)) continue;
    sockaddr_in from{};
    socklen_t from_len = sizeof(from);
    // MSG_TRUNC gives the datagram's real length even when it is cut.
    const ssize_t n = recvfrom(fd_, buf.data(), buf.size(), MSG_TRUNC | MSG_DONTWAIT,
                               reinterpret_cast<sockaddr*>(&from), &from_len);
    // A failed receive, such as EAGAIN with MSG_DONTWAIT, is skipped and polling goes on.
    if (n < 0) continue;
    Udp_Datagram d;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text));
    d.sender = text;
    d.sender_port = ntohs(from.sin_port);
    // With size 8192, a 10000-byte datagram gives n = 10000, so 8192 bytes are kept and truncated
    // is true.
    const size_t got = std::min(static_cast<size_t>(n), size);
    d.truncated = static_cast<size_t>(n) > size;
    d.data.assign(buf.data(), got);
    if (handler_) handler_(d);
  }
}

bool Udp_Server::Send(const std::string& address, uint16_t port, const std::string& data, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::lock_guard<std::mutex> lock(send_mutex_);
  if (fd_ < 0) return fail("the socket is not open");
  sockaddr_in to{};
  if (!To_Address(address, port, to)) return fail("\"" + address + "\" is no IPv4 address");
  const ssize_t sent = sendto(fd_, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
  if (sent < 0) return fail(std::strerror(errno));
  // A short send counts as a failure.
  if (sent != static_cast<ssize_t>(data.size())) return fail("the datagram was sent in part");
  return true;
}

// Reports no reason, and the socket is closed after each datagram.
bool Udp_Send_To(const std::string& address, uint16_t port, const std::string& data) {
  sockaddr_in to{};
  if (!To_Address(address, port, to)) return false;
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)) ==
                  static_cast<ssize_t>(data.size());
  close(fd);
  return ok;
}

}  // namespace plat
