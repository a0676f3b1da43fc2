/*
 * Maps each chip family to the suffix of its file names and to the gateway address of its
 * web-server image.
 */
#include "image/Chip_Families.h"

std::string Chip_Family_Suffix(Chip_Family family) {
  switch (family) {
    case Chip_Family::ESP32: return "_ESP32";
    case Chip_Family::STM32: return "_STM32";
    case Chip_Family::IMXRT: return "_IMXRT";
    // Any family not listed gets no suffix here and address 0xC0000 below.
    default: return "";
  }
}

uint32_t Web_Image_Address(Chip_Family family) {
  switch (family) {
    case Chip_Family::ESP32: return 0x350000;
    case Chip_Family::STM32: return 0x081C0000;
    case Chip_Family::IMXRT: return 0x703C0000;
    default: return 0xC0000;
  }
}
