#pragma once
// The bank images of one build: one byte buffer with its size counter per
// bank file name, the gateway addresses of every chip family, and the room
// that each bank has in the gateway before the next area begins.

#include <cstdint>
#include <string>
#include <vector>

#include "common/UDevice_Models.h"

namespace image {

constexpr uint32_t Bank1_Buffer_Size = 0x20000;
constexpr uint32_t Bank_Buffer_Size = 0x80000;  // banks 2-4

struct TBank_Image {
  std::vector<uint8_t> buffer;  // allocated on first use
  uint32_t size = 0;            // bytes of the image so far = next offset
};

constexpr int Family_Count = 4;
int Family_Index(Chip_Family family);

// The image of bank `bank` (1..4) of `family`. ESP32 has banks 1 and 2 only;
// asking for another gives an error.
TBank_Image& Bank(Chip_Family family, int bank);

// True when the family has the bank at all (ESP32: banks 1 and 2).
bool Family_Has_Bank(Chip_Family family, int bank);

// Gateway address of a bank of a family (0 when the family has no such bank).
// `model` matters for the I/O hub, whose STM32 bank 2 lies at the STM32
// bank-4 address.
uint32_t Bank_Address(Chip_Family family, int bank, int model);

// Last offset in the bank buffer that a section may use: the end of the
// buffer or the byte before the next area of the family's gateway memory,
// whichever comes first.
uint32_t Bank_Limit(Chip_Family family, int bank, int model);

// Sets every size counter to 0 (done at the start of each build).
void Reset_Bank_Sizes();

// File name of a bank: "bank2_STM32.bin".
std::string Bank_File_Name(Chip_Family family, int bank);

}  // namespace image
