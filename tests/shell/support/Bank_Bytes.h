#pragma once
// Bytes of the bank files as the road tests compare them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/Test_Support.h"

namespace testsupport {

using Bytes = std::vector<uint8_t>;

// "01 0A ff" -> {0x01, 0x0A, 0xFF}; blanks between bytes are optional.
inline Bytes Hex(const char* text) {
  Bytes b;
  for (const char* p = text; *p;) {
    while (*p == ' ') ++p;
    if (!*p) break;
    b.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
    p += 2;
  }
  return b;
}

// The parts one after the other.
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

inline Bytes File_Bytes(const std::string& path) {
  const std::string s = Read_Text(path);
  return Bytes(s.begin(), s.end());
}

inline Bytes Slice(const Bytes& b, size_t at, size_t n) {
  return at + n <= b.size() ? Bytes(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n)) : Bytes();
}

// Little-endian 32 bits at `at` (0xDEADBEEF past the end).
inline uint32_t U32(const Bytes& b, size_t at) {
  return b.size() < at + 4 ? 0xDEADBEEF
                           : b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

}  // namespace testsupport
