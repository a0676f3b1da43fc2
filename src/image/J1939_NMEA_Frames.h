#pragma once
// The receive and send frame tables of the J1939 (model 12) and NMEA 2000
// (model 15) converters: two tables of 512 entries of 32 bytes at the start
// of bank 2, filled from the four frame files of the editors
// (iiot/J1939_NMEA_Rules.h) and written little-endian.
//
// Read_J1939_Frames / Read_NMEA2000_Frames are plain functions of their
// inputs (the section shape of image/Protocol_Sections.h); the recipe gives
// them the files of its build context and the values of the parameter block,
// puts the six parameter-block fields and serializes the tables.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace image {

struct TJ1939_NMEA_Frame {
  uint32_t Identifier = 0xFFFFFFFF;
  uint32_t Send_Timer = 0xFFFFFFFF;
  uint32_t Cancel_Timeout = 0xFFFFFFFF;
  uint16_t Data_Offset = 0;
  uint16_t Start_Byte = 0;
  uint16_t Num_Bytes = 0;
  uint32_t Request_Time = 0xFFFFFFFF;
  uint16_t Multi_Frame = 0;
  uint8_t Rule_Flags = 0;
};

constexpr uint32_t Frame_Table_Entries = 512;
constexpr uint32_t Frame_Entry_Size = 32;

struct Frame_Table {
  std::array<TJ1939_NMEA_Frame, Frame_Table_Entries> entries{};
  uint32_t count = 0;      // entries filled from the file
  uint32_t data_size = 0;  // sum of their Num_Bytes
};

struct Frame_Tables {
  Frame_Table rec;
  Frame_Table send;
};

struct Frame_Inputs {
  std::string rec_file;     // receive rules (missing: no rules)
  std::string send_file;    // send rules (missing: no rules)
  uint32_t cancel_timeout = 0;  // ms, for receive rules with Cancel Data
  bool peer_to_peer = false;    // receive identifiers without the source address
};

// Each column is read through its editor's declaration (iiot/J1939_NMEA_Rules.h),
// a rule's bytes and the tables' byte budgets through the editors' own
// functions: what the editor refuses on OK stops the build. Throw
// Image_Error naming the file for a file that is not well-formed XML, that
// holds more than 512 rules, or that holds a value its editor refuses (the
// row and the attribute named); nothing is kept of such a file.
Frame_Tables Read_J1939_Frames(const Frame_Inputs& in);
Frame_Tables Read_NMEA2000_Frames(const Frame_Inputs& in);
// Writes the 512 receive and then the 512 send entries; returns offset + 32768.
uint32_t Write_Frame_Tables(const Frame_Tables& tables, uint32_t offset, std::vector<uint8_t>& buffer,
                            uint32_t limit);

// The parameter-block fields of the tables: their gateway addresses, the
// data sizes (Input_Size, Output_Size) and the rule counts.
void Put_Frame_Fields(const Frame_Tables& tables);

}  // namespace image
