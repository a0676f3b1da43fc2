#include "image/Bank_Images.h"

#include <algorithm>
#include <array>

#include "image/Chip_Families.h"
#include "image/Image_Error.h"
#include "common/UDevice_Models.h"

namespace image {

namespace {

struct Family_Layout {
  std::array<uint32_t, 4> banks;  // bank 1..4, 0 = none
  uint32_t web;                   // web-server image
  uint32_t plc;                   // PLC program area (0 = none in this family's map)
};

// Gateway memory map of each family (Plain, ESP32, STM32, IMXRT).
constexpr std::array<Family_Layout, Family_Count> Layouts = {{
    {{0x07000, 0x80000, 0xA0000, 0xB0000}, 0xC0000, 0xE0000},
    {{0x09000, 0x310000, 0, 0}, 0x350000, 0},
    {{0x08020800, 0x080E0000, 0x08100000, 0x08120000}, 0x081C0000, 0},
    {{0x70030800, 0x70240000, 0x70260000, 0x70280000}, 0x703C0000, 0x703A0000},
}};

std::array<std::array<TBank_Image, 4>, Family_Count> Banks;

}  // namespace

int Family_Index(Chip_Family family) { return static_cast<int>(family); }

bool Family_Has_Bank(Chip_Family family, int bank) {
  if (bank < 1 || bank > 4) return false;
  return Layouts[Family_Index(family)].banks[bank - 1] != 0;
}

TBank_Image& Bank(Chip_Family family, int bank) {
  if (!Family_Has_Bank(family, bank)) throw Image_Error("Internal error: no bank " + std::to_string(bank) +
                                                          " in the " + Bank_File_Name(family, bank) + " family.");
  TBank_Image& b = Banks[Family_Index(family)][bank - 1];
  if (b.buffer.empty()) b.buffer.assign(bank == 1 ? Bank1_Buffer_Size : Bank_Buffer_Size, 0);
  return b;
}

uint32_t Bank_Address(Chip_Family family, int bank, int model) {
  if (!Family_Has_Bank(family, bank)) return 0;
  if (Is_IO_Hub(model) && family == Chip_Family::STM32 && bank == 2) return Layouts[2].banks[3];
  return Layouts[Family_Index(family)].banks[bank - 1];
}

uint32_t Bank_Limit(Chip_Family family, int bank, int model) {
  const uint32_t buffer_last = (bank == 1 ? Bank1_Buffer_Size : Bank_Buffer_Size) - 1;
  const uint32_t start = Bank_Address(family, bank, model);
  if (start == 0) return buffer_last;
  const Family_Layout& l = Layouts[Family_Index(family)];
  uint32_t next = UINT32_MAX;
  for (uint32_t a : l.banks)
    if (a > start) next = std::min(next, a);
  if (l.web > start) next = std::min(next, l.web);
  if (l.plc > start) next = std::min(next, l.plc);
  if (next == UINT32_MAX) return buffer_last;
  return std::min(buffer_last, next - start - 1);
}

void Reset_Bank_Sizes() {
  for (auto& fam : Banks)
    for (auto& b : fam) b.size = 0;
}

std::string Bank_File_Name(Chip_Family family, int bank) {
  return "bank" + std::to_string(bank) + Chip_Family_Suffix(family) + ".bin";
}

}  // namespace image
