#include "image/Param_Block.h"

#include <algorithm>
#include <cstring>

#include "image/Image_Error.h"
#include "shell/UDevice_Models.h"

namespace image {

Par_Block_Bytes Param_Block{};

namespace {

bool Fits(uint32_t offset, uint32_t width) {
  return offset <= Par_Block_Size && width <= Par_Block_Size - offset;
}

void Put_Le(uint32_t offset, int width, uint32_t value) {
  if (!Fits(offset, static_cast<uint32_t>(width))) return;
  for (int i = 0; i < width; ++i) Param_Block[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Appends the UTF-16 code units of one code point.
void Append_Units(std::u16string& out, uint32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

}  // namespace

std::u16string Utf8_To_Units(const std::string& s) {
  std::u16string out;
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<uint8_t>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out.push_back(c);  // stray byte: kept as it is
      ++i;
      continue;
    }
    bool ok = i + static_cast<size_t>(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      const auto d = static_cast<uint8_t>(s[i + k]);
      if ((d & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (d & 0x3F);
    }
    if (!ok) {
      out.push_back(c);
      ++i;
      continue;
    }
    Append_Units(out, cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void Put_U8(uint32_t offset, uint32_t value) { Put_Le(offset, 1, value); }
void Put_U16(uint32_t offset, uint32_t value) { Put_Le(offset, 2, value); }
void Put_U32(uint32_t offset, uint32_t value) { Put_Le(offset, 4, value); }

uint8_t Get_U8(uint32_t offset) { return Fits(offset, 1) ? Param_Block[offset] : 0; }

uint32_t Get_U32(uint32_t offset) {
  if (!Fits(offset, 4)) return 0;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | Param_Block[offset + i];
  return v;
}

void Set_Bits(uint32_t offset, int width, uint32_t mask, bool on) {
  if (!Fits(offset, static_cast<uint32_t>(width))) return;
  uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | Param_Block[offset + i];
  v = on ? (v | mask) : (v & ~mask);
  Put_Le(offset, width, v);
}

std::string Text_To_8Bit(const std::string& utf8) {
  const std::u16string units = Utf8_To_Units(utf8);
  std::string out;
  out.reserve(units.size());
  for (char16_t u : units) out.push_back(static_cast<char>(u & 0xFF));
  return out;
}

void Put_Text(uint32_t offset, uint32_t field_size, uint32_t max_chars, const std::string& text) {
  if (!Fits(offset, field_size)) return;
  std::memset(Param_Block.data() + offset, 0, field_size);
  const std::string bytes = Text_To_8Bit(text);
  const size_t n = std::min<size_t>({bytes.size(), max_chars, field_size});
  std::memcpy(Param_Block.data() + offset, bytes.data(), n);
}

void Init_Par_Block() {
  Param_Block.fill(0);
  Put_U32(pb::Bus_Baudrate, 250000);
  Put_U32(pb::Bus_Baudrate_2, 250000);
  Put_U32(0x00C, 9600);
  const uint8_t ip[4] = {192, 168, 2, 205};
  const uint8_t mask[4] = {255, 255, 255, 0};
  for (int i = 0; i < 4; ++i) {
    Param_Block[pb::IP_Addr + i] = ip[i];
    Param_Block[pb::Subnet_Mask + i] = mask[i];
    Param_Block[pb::Gateway_Addr + i] = 255;
  }
  Put_U16(pb::Application_Port, 10000);
  Put_U16(pb::TCP_Port, 10001);
  Put_U16(pb::UDP_Port, 10001);
  for (uint32_t o = pb::Serial_Data_Bits; o <= 0x1BB; ++o) Param_Block[o] = 8;
  for (int i = 0; i < 4; ++i) Param_Block[pb::Protocol_Codes + i] = 0xFF;
}

std::string Conf_Version_Of(int model) { return Is_Single_Protocol(model) ? Get_SW_Version(model) : std::string(); }

void Set_Conf_Version(int model) { Put_Text(pb::Conf_Version, 8, 8, Conf_Version_Of(model)); }

uint32_t Par_Block_Sum(const Par_Block_Bytes& block) {
  uint32_t sum = 0;
  for (uint32_t i = 0; i < pb::Checksum; ++i) sum += block[i];
  return sum;
}

uint32_t Copy_Par_Block(uint32_t offset, uint8_t* buffer, uint32_t limit) {
  if (offset > limit || limit - offset < Par_Block_Size - 1)
    throw Image_Error("The parameter block does not fit into bank 1.");
  Put_U32(pb::Checksum, Par_Block_Sum(Param_Block));
  std::memcpy(buffer + offset, Param_Block.data(), Par_Block_Size);
  return offset + Par_Block_Size;
}

}  // namespace image
