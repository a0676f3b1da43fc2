#pragma once
// Gateways announcing themselves with boot beacons: UDP datagrams to port
// 2009 that begin "BOOT_" followed by the chip-family tag and free text with
// "MAC=" and the gateway's MAC address.
//
// The listener thread checks each datagram (Parse_Boot_Beacon) and passes the
// accepted sender address and MAC through a Beacon_Hand_Over; the window
// thread takes them over into its TDevice_List, which lists each sender once.

#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Port on which gateways announce themselves.
inline constexpr unsigned short Boot_Beacon_Port = 2009;
// A beacon may be as long as the largest UDP datagram over IPv4.
inline constexpr size_t Max_Beacon_Size = 65507;

// Chip-family tag that counts for the model: "STM32" for the I/O hub,
// "IMXRT" for every other model.
std::string Boot_Tag(int model);

// True when `data` is a beacon of the model's chip family: longer than 10
// bytes and at most Max_Beacon_Size, "BOOT_" then the tag. `mac` is then the
// (up to) 17 characters after the first "MAC=", trimmed, with every ":"
// replaced by "-" (empty without "MAC="). The MAC ends before the first
// control character; one holding bytes beyond ASCII makes the datagram
// malformed: false.
bool Parse_Boot_Beacon(const std::string& data, int model, std::string& mac);

// One listed gateway.
struct TDevice {
  std::string IPAdd;
  std::string MACAdd;
};

// The gateways of one showing of the search window, in arrival order.
class TDevice_List {
 public:
  // Appends a device unless one with the same address is listed; true when
  // appended. The MAC plays no part in the test.
  bool Add(const std::string& ip, const std::string& mac);
  bool FindIPAdd(const std::string& ip) const;
  void Clear() { devices_.clear(); }
  size_t Count() const { return devices_.size(); }
  const TDevice& operator[](size_t i) const { return devices_[i]; }

 private:
  std::vector<TDevice> devices_;
};

// Hand-over of accepted beacons from the listener thread to the window thread.
class Beacon_Hand_Over {
 public:
  // Listener thread: queues an accepted pair. False (and nothing queued)
  // when more than `max_pending` pairs wait already.
  bool Push(const std::string& ip, const std::string& mac, size_t max_pending = 256);
  // Window thread: takes every waiting pair, oldest first.
  std::vector<std::pair<std::string, std::string>> Take_All();
  void Clear();

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> pending_;
};
