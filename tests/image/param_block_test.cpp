// The parameter block: defaults byte for byte, configuration version, text
// fields, checksum; the fixed protocol tables written whole and never past
// their end.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "image/Image_Error.h"
#include "image/Param_Block.h"
#include "image/Protocol_Sections.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "common/UComon.h"

using imagetest::Sum_2044;
using imagetest::Test_Project;
using imagetest::U32_At;

namespace {

// Bytes that are not zero in bank 1 of the J1939 converter built from a
// project without any file: the defaults of the block, the values of a new
// project (whose communication parameters were never confirmed: its address
// and configuration version; its J1939 values are the block's defaults), and
// the addresses of the frame tables, the IO-Link section and the web-server
// image.
const std::map<uint32_t, std::vector<uint8_t>> Golden_Model_12 = {
    {0x000, {0x90, 0xD0, 0x03, 0x00}},  // Bus_Baudrate 250000
    {0x004, {0x90, 0xD0, 0x03, 0x00}},  // Bus_Baudrate_2 250000
    {0x00C, {0x80, 0x25, 0x00, 0x00}},  // 9600
    {0x028, {0xC0, 0xA8, 0x00, 0x0A}},  // a new project's 192.168.0.10
    {0x02C, {0xFF, 0xFF, 0xFF, 0x00}},  // 255.255.255.0
    {0x030, {0xFF, 0xFF, 0xFF, 0xFF}},  // no gateway
    {0x034, {0x10, 0x27}},              // Application_Port 10000
    {0x036, {0x11, 0x27}},              // TCP_Port 10001
    {0x038, {0x11, 0x27}},              // UDP_Port 10001
    {0x0CC, {0x00, 0x00, 0x08, 0x00}},  // receive frames 0x80000
    {0x0D0, {0x00, 0x40, 0x08, 0x00}},  // send frames 0x84000
    {0x1B4, {8, 8, 8, 8, 8, 8, 8, 8}},  // data bits and the seven bytes after them
    {0x5F8, {0x00, 0x80, 0x08, 0x00}},  // IO-Link section 0x88000
    {0x66C, {0x31, 0x2E, 0x30, 0x30, 0x31}},  // configuration version "1.001"
    {0x6E4, {0xFF, 0xFF, 0xFF, 0xFF}},  // protocol codes: none
    {0x70C, {0x00, 0x00, 0x0C, 0x00}},  // web-server image 0xC0000
};

}  // namespace

TEST(Param_Block, Bank_1_Of_A_Project_Without_Files_Is_The_Golden_Block) {
  Test_Project project(12);
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  const std::vector<uint8_t> b1 = project.Bin("bank1.bin");
  ASSERT_EQ(b1.size(), 2048u);

  std::vector<uint8_t> golden(2048, 0);
  for (const auto& [offset, bytes] : Golden_Model_12)
    for (size_t i = 0; i < bytes.size(); ++i) golden[offset + i] = bytes[i];
  uint32_t sum = 0;
  for (size_t i = 0; i < 0x7FC; ++i) sum += golden[i];
  for (int i = 0; i < 4; ++i) golden[0x7FC + i] = static_cast<uint8_t>(sum >> (8 * i));

  for (size_t i = 0; i < 2048; ++i) EXPECT_EQ(b1[i], golden[i]) << "offset 0x" << std::hex << i;
}

TEST(Param_Block, Configuration_Version_Per_Model) {
  struct Case {
    int model;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {1, {0x31, 0x2E, 0x31, 0x30, 0x34, 0, 0, 0}},      // "1.104"
      {0, {0x31, 0x2E, 0x30, 0x30, 0x30, 0, 0, 0}},      // "1.000"
      {16, {0x31, 0x2E, 0x30, 0x31, 0x38, 0, 0, 0}},     // "1.018"
      {19, {0x31, 0x2E, 0x30, 0x30, 0x36, 0, 0, 0}},     // "1.006"
      {10000, {0, 0, 0, 0, 0, 0, 0, 0}},
      {11000, {0, 0, 0, 0, 0, 0, 0, 0}},
      {20000, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Test_Project project(c.model);
    project.Write_ParGen({});
    ASSERT_TRUE(Create_Bin_Memory());
    ASSERT_TRUE(Save_Bin_Files());
    const auto b1 = project.Bin("bank1.bin");
    EXPECT_EQ(std::vector<uint8_t>(b1.begin() + 0x66C, b1.begin() + 0x674), c.bytes);
  }
  // Without ParGen.xml the project builds as a new project: with its version.
  Test_Project project(1);
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  const auto b1 = project.Bin("bank1.bin");
  EXPECT_EQ(std::vector<uint8_t>(b1.begin() + 0x66C, b1.begin() + 0x674),
            (std::vector<uint8_t>{0x31, 0x2E, 0x31, 0x30, 0x34, 0, 0, 0}));
}

TEST(Param_Block, Text_Fields_Are_Cut_And_Never_Overflow) {
  struct Case {
    uint32_t offset, size, max;
    std::string text;
    std::vector<uint8_t> expected;  // the whole field
  };
  std::vector<uint8_t> name40(32, 0);
  for (int i = 0; i < 31; ++i) name40[i] = static_cast<uint8_t>('a' + i % 26);
  std::vector<uint8_t> contact(16, 'C');
  const std::vector<Case> cases = {
      {0x514, 32, 31, "abcdefghijklmnopqrstuvwxyzabcdefghijklmn", name40},
      {0x740, 16, 16, std::string(20, 'C'), contact},                                  // fills without NUL
      {0x724, 8, 7, "\xC5\x81od\xC5\xBA", {0x41, 'o', 'd', 0x7A, 0, 0, 0, 0}},         // U+0141, U+017A
      {0x050, 16, 15, "\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    image::Param_Block.fill(0xAA);
    image::Put_Text(c.offset, c.size, c.max, c.text);
    EXPECT_EQ(std::vector<uint8_t>(image::Param_Block.begin() + c.offset,
                                   image::Param_Block.begin() + c.offset + c.size),
              c.expected);
    EXPECT_EQ(image::Param_Block[c.offset - 1], 0xAA);
    EXPECT_EQ(image::Param_Block[c.offset + c.size], 0xAA);
  }
}

TEST(Param_Block, Checksum_Is_The_Byte_Sum_Stored_Little_Endian) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint32_t, uint8_t>> bytes;  // over a zero block
    bool all_ff;
    std::vector<uint8_t> checksum;
  };
  const std::vector<Case> cases = {
      {"all 0xFF", {}, true, {0x04, 0xF4, 0x07, 0x00}},
      {"0xFF in bytes 0 and 1", {{0, 0xFF}, {1, 0xFF}}, false, {0xFE, 0x01, 0x00, 0x00}},
      {"zero", {}, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    image::Param_Block.fill(c.all_ff ? 0xFF : 0x00);
    for (auto [o, v] : c.bytes) image::Param_Block[o] = v;
    std::vector<uint8_t> buffer(0x20000, 0xAA);
    for (int round = 0; round < 2; ++round) {  // closing twice gives the same sum
      EXPECT_EQ(image::Copy_Par_Block(0x100, buffer.data(), 0x1FFFF), 0x100u + 2048u);
      EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 0x100 + 0x7FC, buffer.begin() + 0x100 + 0x800), c.checksum);
    }
    EXPECT_EQ(buffer[0xFF], 0xAA);
    EXPECT_EQ(buffer[0x900], 0xAA);
  }
  std::vector<uint8_t> small(0x20000, 0xAA);
  EXPECT_THROW(image::Copy_Par_Block(0x1F900, small.data(), 0x1FFFF), image::Image_Error);
  EXPECT_EQ(small[0x1F900], 0xAA);
}

TEST(Protocol_Tables, Empty_Tables_Are_Written_Whole_With_Their_Cleared_Entries) {
  using Writer = std::function<uint32_t(uint32_t, std::vector<uint8_t>&, uint32_t)>;
  struct Case {
    const char* what;
    Writer write;  // the section's empty table through its serializer
    uint32_t size;
    std::vector<uint8_t> first_entry;  // cleared entry
  };
  // The serializer of a section applied to the table its type holds when
  // nothing has been read.
  auto empty = [](auto table, auto serializer) -> Writer {
    return [table, serializer](uint32_t o, std::vector<uint8_t>& b, uint32_t l) { return serializer(table, o, b, l); };
  };
  const std::vector<uint8_t> zero32(32, 0);
  std::vector<uint8_t> can(32, 0), canopen(32, 0), frames(32, 0);
  for (int i = 16; i < 32; ++i) can[i] = 0xFF;                 // byte positions 0xFFFF
  for (int i = 12; i < 28; ++i) canopen[i] = 0xFF;             // position words 0xFFFF
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 21, 22, 23}) frames[i] = 0xFF;
  const std::vector<Case> cases = {
      {"Modbus", empty(image::Modbus_Requests{}, image::Write_Modbus_Table), 0x8000, zero32},
      {"BACnet objects",
       [](uint32_t o, std::vector<uint8_t>& b, uint32_t l) {
         return image::Write_BACnet_Objects(image::BACnet_Objects{}, false, o, b, l);
       },
       0x10800, zero32},
      {"BACnet BDT", empty(image::BACnet_BDT{}, image::Write_BACnet_BDT), 0x100, zero32},
      {"CAN", empty(image::CAN_Frames{}, image::Write_CAN_Table), 0x8000, can},
      {"CANopen", empty(image::CANopen_Tables{}, image::Write_CANopen_Tables), 0xE000, canopen},
      {"J1939 / NMEA 2000", empty(image::Frame_Tables{}, image::Write_Frame_Tables), 0x8000, frames},
      {"SNMP", empty(image::SNMP_Tables{}, image::Write_SNMP_Tables), 0x6000, zero32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> buffer(0x80000, 0xAA);
    const uint32_t offset = 0x40;
    EXPECT_EQ(c.write(offset, buffer, 0x7FFFF), offset + c.size);
    EXPECT_EQ(buffer[offset - 1], 0xAA);
    EXPECT_EQ(buffer[offset + c.size], 0xAA);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + offset, buffer.begin() + offset + 32), c.first_entry);
    // The last entry is cleared the same way (the BACnet areas end in zeros).
    if (c.size % 32 == 0 && c.first_entry != zero32) {
      EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + offset + c.size - 32, buffer.begin() + offset + c.size),
                c.first_entry);
    }

    // A limit one byte short: nothing is written.
    std::vector<uint8_t> tight(0x80000, 0xAA);
    EXPECT_THROW(c.write(offset, tight, offset + c.size - 2), image::Image_Error);
    EXPECT_EQ(tight, std::vector<uint8_t>(0x80000, 0xAA));
  }
}
