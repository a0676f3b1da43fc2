/*
 * Keeps the parameter block as one global byte array. The setters write little-endian and quietly
 * skip any field that does not lie wholly inside the block. Init_Par_Block fills in the defaults,
 * so it must run before the setters. Copy_Par_Block stamps the checksum only when copying, so
 * every earlier write is counted in it.
 */
#include "image/Param_Block.h"

#include <algorithm>
#include <cstring>

#include "image/Image_Error.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"

namespace image {

Par_Block_Bytes Param_Block{};

namespace {

bool Fits(uint32_t offset, uint32_t width) {
  // The check is written as a subtraction so that offset + width cannot overflow; a 4-byte field
  // at Par_Block_Size - 2 fails because 4 > 2.
  return offset <= Par_Block_Size && width <= Par_Block_Size - offset;
}

void Put_Le(uint32_t offset, int width, uint32_t value) {
  if (!Fits(offset, static_cast<uint32_t>(width))) return;
  for (int i = 0; i < width; ++i) Param_Block[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

void Put_U8(uint32_t offset, uint32_t value) { Put_Le(offset, 1, value); }
void Put_U16(uint32_t offset, uint32_t value) { Put_Le(offset, 2, value); }
void Put_U32(uint32_t offset, uint32_t value) { Put_Le(offset, 4, value); }

uint32_t Get_U32(uint32_t offset) {
  if (!Fits(offset, 4)) return 0;
  uint32_t v = 0;
  // The bytes are read from the highest address down, which rebuilds the little-endian value.
  for (int i = 3; i >= 0; --i) v = (v << 8) | Param_Block[offset + i];
  return v;
}

void Set_Bits(uint32_t offset, int width, uint32_t mask, bool on) {
  if (!Fits(offset, static_cast<uint32_t>(width))) return;
  uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | Param_Block[offset + i];
  // Only the bits in mask change; the other bits in the field keep their values.
  v = on ? (v | mask) : (v & ~mask);
  Put_Le(offset, width, v);
}

void Put_Text(uint32_t offset, uint32_t field_size, uint32_t max_chars, const std::string& text) {
  if (!Fits(offset, field_size)) return;
  // Zeroing the whole field pads a shorter text; a text that fills the field has no zero byte
  // behind it.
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

// Multi-protocol models get an empty text, which leaves the version field all zeros.
std::string Conf_Version_Of(int model) { return Is_Single_Protocol(model) ? Get_SW_Version(model) : std::string(); }

void Set_Conf_Version(int model) { Put_Text(pb::Conf_Version, 8, 8, Conf_Version_Of(model)); }

uint32_t Par_Block_Sum(const Par_Block_Bytes& block) {
  uint32_t sum = 0;
  // Only the bytes before the checksum field are summed, so the stored checksum does not feed into
  // itself; the sum wraps modulo 2^32.
  for (uint32_t i = 0; i < pb::Checksum; ++i) sum += block[i];
  return sum;
}

uint32_t Copy_Par_Block(uint32_t offset, uint8_t* buffer, uint32_t limit) {
  // limit is the last usable index, so the block fits when limit - offset >= Par_Block_Size - 1;
  // offset 0 with limit Par_Block_Size - 1 fits exactly.
  if (offset > limit || limit - offset < Par_Block_Size - 1)
    throw Does_Not_Fit("parameter block", static_cast<uint64_t>(offset) + Par_Block_Size,
                       static_cast<uint64_t>(limit) + 1);
  // The checksum is written into the global block as well as into the copy.
  Put_U32(pb::Checksum, Par_Block_Sum(Param_Block));
  std::memcpy(buffer + offset, Param_Block.data(), Par_Block_Size);
  return offset + Par_Block_Size;
}

}  // namespace image
