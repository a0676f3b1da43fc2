#pragma once
// File-name suffix and web-server image address of each chip family.

#include <cstdint>
#include <string>

#include "common/UDevice_Models.h"

// Suffix of the family's file names: "", "_ESP32", "_STM32", "_IMXRT".
std::string Chip_Family_Suffix(Chip_Family family);

// Gateway address of the family's web-server image.
uint32_t Web_Image_Address(Chip_Family family);
