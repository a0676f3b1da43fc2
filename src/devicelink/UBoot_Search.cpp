/*
 * Validates boot beacons and collects their senders. Parse_Boot_Beacon checks the size, the prefix
 * and the model's tag, then cuts out and normalizes the MAC. TDevice_List drops repeated
 * addresses. Beacon_Hand_Over is a mutex-guarded queue that Take_All empties, so each pair is
 * delivered once.
 */
#include "devicelink/UBoot_Search.h"

#include "common/UConverters.h"
#include "common/UDevice_Models.h"

std::string Boot_Tag(int model) { return Is_IO_Hub(model) ? "STM32" : "IMXRT"; }

bool Parse_Boot_Beacon(const std::string& data, int model, std::string& mac) {
  mac.clear();
  // "BOOT_" plus a five-letter tag is exactly 10 bytes, so a beacon needs at least one more.
  if (data.size() <= 10 || data.size() > Max_Beacon_Size) return false;
  if (data.compare(0, 5, "BOOT_") != 0) return false;
  if (data.compare(5, 5, Boot_Tag(model)) != 0) return false;
  const size_t at = data.find("MAC=");
  // A beacon without "MAC=" still counts, with an empty MAC.
  if (at == std::string::npos) return true;
  // The MAC ends at the first control character (a gateway may end the
  // field with CR LF before its next one).
  std::string text = data.substr(at + 4, 17);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char u = static_cast<unsigned char>(text[i]);
    if (u < 0x20 || u == 0x7F) {
      text.resize(i);
      break;
    }
  }
  text = Trim(text);
  for (char& c : text) {
    // A byte above 0x7E rejects the whole datagram, and mac stays empty.
    if (static_cast<unsigned char>(c) > 0x7E) return false;
    if (c == ':') c = '-';
  }
  mac = text;
  return true;
}

bool TDevice_List::Add(const std::string& ip, const std::string& mac) {
  if (FindIPAdd(ip)) return false;
  devices_.push_back({ip, mac});
  return true;
}

bool TDevice_List::FindIPAdd(const std::string& ip) const {
  for (const TDevice& d : devices_)
    if (d.IPAdd == ip) return true;
  return false;
}

bool Beacon_Hand_Over::Push(const std::string& ip, const std::string& mac, size_t max_pending) {
  std::lock_guard<std::mutex> lock(mutex_);
  // With the default 256, a push finding 256 pairs waiting is refused.
  if (pending_.size() >= max_pending) return false;
  pending_.emplace_back(ip, mac);
  return true;
}

std::vector<std::pair<std::string, std::string>> Beacon_Hand_Over::Take_All() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::pair<std::string, std::string>> out;
  out.swap(pending_);
  return out;
}

void Beacon_Hand_Over::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
}
