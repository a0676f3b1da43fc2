/*
 * Parses a dotted IPv4 address, sends one ICMP echo request carrying Echo_Payload, and waits until
 * a deadline for the matching reply. It uses a datagram ICMP socket, or a raw one when that is
 * refused, and Fd closes whichever it got on every return. Each request takes its sequence number
 * from the process-wide counter. A reply counts only when its source, type, sequence and payload
 * match, and on a raw socket its identifier as well.
 */
#include "platform/Icmp_Echo.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace plat {

namespace {

// Leaves out the string's terminating NUL, so only the 24 text bytes are sent.
constexpr size_t Payload_Size = sizeof(Echo_Payload) - 1;
static_assert(Payload_Size == 24);

// Sums big-endian 16-bit words, pads an odd last byte with a zero low byte, folds the carries back
// in and inverts: for the two bytes 08 00 the sum 0x0800 gives 0xF7FF.
uint16_t Checksum(const uint8_t* data, size_t len) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < len; i += 2) sum += uint32_t(data[i]) << 8 | data[i + 1];
  if (len & 1) sum += uint32_t(data[len - 1]) << 8;
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

// Atomic so that calls on several threads never share a number; it wraps from 65535 to 0.
std::atomic<uint16_t> Next_Sequence{1};

}  // namespace


static bool Parse_Dotted(const std::string& text, uint8_t bytes[4]) {
  int parts = 0;
  size_t i = 0;
  while (parts < 4) {
    size_t digits = 0;
    int value = 0;
    // Stops after four digits, so value stays at most 9999; the check below then refuses a fourth
    // digit, as in "1234.0.0.1".
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
      value = value * 10 + (text[i] - '0');
      ++i;
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) return false;
    bytes[parts] = static_cast<uint8_t>(value);
    ++parts;
    if (parts < 4) {
      if (i >= text.size() || text[i] != '.') return false;
      ++i;
    }
  }
  return i == text.size();
}

bool Is_Dotted_IPv4(const std::string& text) {
  uint8_t bytes[4];
  return Parse_Dotted(text, bytes);
}

Echo_Result Icmp_Echo(const std::string& address, int timeout_ms) {
  Echo_Result result;
  uint8_t bytes[4];
  if (!Parse_Dotted(address, bytes)) {
    result.error = "\"" + address + "\" is no IPv4 address";
    return result;
  }
  in_addr target{};
  std::memcpy(&target.s_addr, bytes, 4);  // network order: first octet first

  Fd s;
  bool raw = false;
  s.fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (s.fd < 0) {
    s.fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    raw = true;
  }
  if (s.fd < 0) {
    result.error = std::string("no ICMP socket: ") + std::strerror(errno);
    result.no_socket = true;
    return result;
  }

  const uint16_t ident = static_cast<uint16_t>(getpid() & 0xFFFF);
  const uint16_t seq = Next_Sequence.fetch_add(1);
  // Zero-initialised, so the checksum bytes 2 and 3 are zero when the sum is taken.
  uint8_t packet[8 + Payload_Size] = {};
  packet[0] = ICMP_ECHO;
  packet[1] = 0;
  packet[4] = ident >> 8;
  packet[5] = ident & 0xFF;
  packet[6] = seq >> 8;
  packet[7] = seq & 0xFF;
  std::memcpy(packet + 8, Echo_Payload, Payload_Size);
  const uint16_t sum = Checksum(packet, sizeof(packet));
  packet[2] = sum >> 8;
  packet[3] = sum & 0xFF;

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr = target;
  if (sendto(s.fd, packet, sizeof(packet), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)) < 0) {
    result.error = std::string("echo request not sent: ") + std::strerror(errno);
    return result;
  }

  // A timeout of zero or less leaves no time, so the loop ends at once with No_Reply.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{s.fd, POLLIN, 0};
    const int pr = poll(&p, 1, static_cast<int>(left));
    if (pr < 0 && errno == EINTR) continue;
    if (pr <= 0) break;
    uint8_t buf[1500];
    sockaddr_in from{};
    socklen_t from_len = sizeof(from);
    const ssize_t n = recvfrom(s.fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &from_len);
    if (n <= 0) continue;
    // A raw socket also receives other hosts' ICMP; those packets are skipped.
    if (from.sin_addr.s_addr != target.s_addr) continue;
    const uint8_t* icmp = buf;
    size_t len = static_cast<size_t>(n);
    if (raw) {
      // A raw socket hands over the IP header too.
      if (len < 20) continue;
      // The header length counts 32-bit words: a first byte of 0x45 gives 20 bytes.
      const size_t ihl = size_t(buf[0] & 0x0F) * 4;
      if (ihl < 20 || len < ihl) continue;
      icmp += ihl;
      len -= ihl;
    }
    if (len < 8 || icmp[0] != ICMP_ECHOREPLY) continue;
    const uint16_t r_seq = uint16_t(icmp[6]) << 8 | icmp[7];
    // The kernel rewrites the identifier of datagram ICMP sockets.
    if (raw && (uint16_t(icmp[4]) << 8 | icmp[5]) != ident) continue;
    if (r_seq != seq) continue;
    // A reply with the right sequence but another payload keeps the wait going.
    if (len - 8 >= Payload_Size && std::memcmp(icmp + 8, Echo_Payload, Payload_Size) == 0) {
      result.status = Echo_Status::Reply;
      return result;
    }
  }
  result.status = Echo_Status::No_Reply;
  return result;
}

}  // namespace plat
