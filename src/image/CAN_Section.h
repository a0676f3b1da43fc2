#pragma once
// The CAN frame table of the CAN gateway (model 6): 1024 frames of 32 bytes
// at the start of bank 2, the receive frames of CAN_Rec_Frames.xml first,
// then the send frames of CAN_Send_Frames.xml, read with the descriptors of
// their editors (fieldbus/CAN_Rules.h) and written little-endian.
//
// A row is taken when its Enable is exactly "Y" or missing; its values are
// read through the declarations of the editors' columns, so a taken row
// builds exactly when its editor's OK takes it: a value outside what the
// editor accepts (an identifier beyond its format, a Dim that is no number)
// stops the build, never turning into a default. A file that is not XML, or
// more than 1024 frames in both files, stops it too.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace image {

struct TCAN_Frame {
  uint32_t COB_ID = 0;  // bit 31: extended (29-bit) identifier
  uint32_t Send_Time = 0;
  uint32_t TimeOut = 0;
  uint8_t Dim = 0;
  uint8_t CAN_Flags = 0;  // send frames: 1 | 2 OnChange | 4 OnTimer | 8 OnCMD
  std::array<uint16_t, 8> Byte_Position{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
};

constexpr uint32_t CAN_Entries = 1024;
constexpr uint32_t CAN_Entry_Size = 32;

// CAN_Flags bits.
constexpr uint8_t CAN_Send_Frame = 0x01, CAN_On_Change = 0x02, CAN_On_Timer = 0x04, CAN_On_CMD = 0x08;
constexpr uint32_t CAN_Extended_Id = 0x80000000u;

// The cleared table (Clear_CAN_Table) and the number of frames taken.
struct CAN_Frames {
  std::array<TCAN_Frame, CAN_Entries> entries{};
  uint32_t count = 0;  // entries filled, dense from entry 0
};

// Reads both files (either may be missing or empty of path). Throws
// Image_Error naming the file for a file that is not XML, for a value of a
// taken row that its column does not hold (naming the row and attribute),
// and for more than 1024 frames taken from both files (naming the file that
// overflows).
CAN_Frames Read_CAN_Frames(const std::string& rec_path, const std::string& send_path);
// Writes the 1024 entries whole (nothing when they do not fit); returns
// offset + 0x8000.
uint32_t Write_CAN_Table(const CAN_Frames& frames, uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit);

}  // namespace image
