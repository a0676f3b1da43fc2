#pragma once
// ICMP echo ("ping") to an IPv4 address, over a socket: a datagram ICMP
// socket where the system allows one, else (whenever the datagram socket is
// refused) a raw socket, which needs root or CAP_NET_RAW. Never runs a ping command. Only dotted IPv4 addresses are
// accepted: no host name is ever looked up.

#include <functional>
#include <string>

namespace plat {

// Payload of every echo request.
inline constexpr const char Echo_Payload[] = "abcdefghijklmnopqrstuvwa";  // 24 bytes
// Receive time-out of one request.
inline constexpr int Echo_Timeout_Ms = 400;

enum class Echo_Status {
  Reply,     // an echo reply with our payload came back
  No_Reply,  // nothing came back within the time-out
  Error      // the address is unusable or no ICMP socket could be opened
};

struct Echo_Result {
  Echo_Status status = Echo_Status::Error;
  std::string error;  // reason for Error
  bool no_socket = false;  // the Error is that the system gave no ICMP socket
};

// Sends one echo request to `address` (dotted IPv4 text) and waits at most
// `timeout_ms` for its reply.
Echo_Result Icmp_Echo(const std::string& address, int timeout_ms = Echo_Timeout_Ms);

// A pinger as the windows use it; tests put a fake one in its place.
using Pinger = std::function<Echo_Result(const std::string& address, int timeout_ms)>;

// True when `text` is a dotted IPv4 address of four decimal parts 0..255
// (leading zeros allowed, no blanks, no other forms).
bool Is_Dotted_IPv4(const std::string& text);

}  // namespace plat
