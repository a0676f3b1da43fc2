// The I/O hub block: IO_Configuration.xml turned into the 100 bytes at
// 0x214-0x277 of the parameter block, in every bank 1 of the hub's build.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/Hub_Block.h"
#include "image/Image_Error.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"

using image::THub_Block;
using imagetest::Sum_2044;
using imagetest::Test_Project;
using imagetest::U32_At;

namespace {

const char* const Hub_Bank1_Files[] = {"bank1.bin", "bank1_STM32.bin", "bank1_IMXRT.bin"};

std::string Rows(int count, const std::string& row) {
  std::string s;
  for (int i = 0; i < count; ++i) s += row;
  return s;
}

THub_Block Block_Of(const std::string& xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(plat::Xml_Load_String(doc, xml));
  return image::Hub_Block_From(doc, image::Set_Hub_IO_Counts(), "IO_Configuration.xml");
}

// Builds the hub's images of the project and returns the bank-1 files.
std::vector<std::vector<uint8_t>> Build(const Test_Project& p) {
  std::vector<std::vector<uint8_t>> banks;
  plat::Message_Recorder rec;
  EXPECT_TRUE(Create_Bin_Memory());
  EXPECT_TRUE(Save_Bin_Files());
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  for (const char* name : Hub_Bank1_Files) banks.push_back(p.Bin(name));
  return banks;
}

// A file whose inputs set the cases below; the other rows are neutral.
const std::string Case_File =
    "<IO_Set_Access>"
    "<IO_Digital_Input>" +
    Rows(3, "<row State=\"High\" Action=\"On\" DryContact=\"False\"/>") +
    "<row State=\"Low\" Action=\"Blink\" DryContact=\"True\" Mnemonic=\"x\"/>" +
    Rows(4, "<row State=\"High\" Action=\"On\" DryContact=\"False\"/>") +
    "</IO_Digital_Input>"
    "<IO_Analog_Input>"
    "<row Type=\"Current\" LowRange=\"4\" HighRange=\"20\" State=\"InRange\" Action=\"Off\"/>"
    "<row Type=\"Voltage\" LowRange=\"-10000\" HighRange=\"10000\" State=\"OutRange\" Action=\"On\"/>"
    "<row Type=\"Voltage\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"On\" Offset=\"-5\"/>" +
    Rows(5, "<row Type=\"Voltage\" State=\"InRange\" Action=\"On\"/>") +
    "</IO_Analog_Input>"
    "<IO_Digital_Ouput><row State=\"Low\" Action=\"Blink\" DryContact=\"True\"/></IO_Digital_Ouput>"
    "<IO_Analog_Ouput><row Type=\"Current\" Action=\"Blink\"/></IO_Analog_Ouput>"
    "</IO_Set_Access>";

}  // namespace

TEST(Hub_Block, fields_of_the_block) {
  const THub_Block b = Block_Of(Case_File);
  EXPECT_EQ(b[0x2C], 0x12);                 // DI 3: Low + Blink
  EXPECT_EQ(b[0x61], 0x08);                 // DI 3 dry contact
  EXPECT_EQ(b[0x20], 0x00);                 // Action "On": no flag
  EXPECT_EQ(b[0x21], 0x01);                 // AI 0: Off, InRange
  EXPECT_EQ(b[0x25], 0x10);                 // AI 1: OutRange, On
  EXPECT_EQ(b[0x60], 0x01);                 // only AI 0 is Current
  EXPECT_EQ(b[0x40], 0x04);
  EXPECT_EQ(b[0x41], 0x00);
  EXPECT_EQ(b[0x50], 0x14);
  EXPECT_EQ(b[0x51], 0x00);
  EXPECT_EQ(b[0x42], 0xF0);                 // -10000, low 16 bits
  EXPECT_EQ(b[0x43], 0xD8);
  EXPECT_EQ(b[0x52], 0x10);                 // 10000
  EXPECT_EQ(b[0x53], 0x27);
  const std::vector<uint8_t> offset2(b.begin() + 8, b.begin() + 12);
  EXPECT_EQ(offset2, (std::vector<uint8_t>{0xFB, 0xFF, 0xFF, 0xFF}));
  for (int i = 0x00; i < 0x08; ++i) EXPECT_EQ(b[i], 0) << i;  // no Offset attribute: 0
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b[0x22 + 4 * i] | b[0x23 + 4 * i], 0) << "reserved " << i;
  EXPECT_EQ(b[0x62] | b[0x63], 0);

  // Eight digital rows and no analog section: the analog inputs are the hub
  // editor's defaults (current inputs, In Range, LED "Off", levels 0).
  const THub_Block eight = Block_Of("<IO_Set_Access><IO_Digital_Input>" +
                                    Rows(8, "<row State=\"Low\" Action=\"Blink\" DryContact=\"True\"/>") +
                                    "</IO_Digital_Input></IO_Set_Access>");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(eight[0x20 + 4 * i], 0x12) << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(eight[0x21 + 4 * i], 0x01) << i;
  EXPECT_EQ(eight[0x61], 0xFF);
  EXPECT_EQ(eight[0x60], 0xFF);
  for (size_t i = 0x40; i < image::Hub_Block_Size; ++i)
    if (i != 0x61 && i != 0x60) EXPECT_EQ(eight[i], 0) << i;
}

// A missing row or attribute is what the editor reads for it, its default;
// a word is the item it spells in any letter case and with blanks around it
// (the editor's OK saves those, and the block of the saved file is the
// same).
TEST(Hub_Block, missing_attributes_are_the_editors_defaults_and_words_their_items) {
  const THub_Block b = Block_Of(
      "<IO_Set_Access><IO_Digital_Input><!-- no row --><row/><row State=\" low\" Action=\"off \"/></IO_Digital_Input>"
      "<IO_Analog_Input><row Offset=\"\" Type=\"current\"/>"
      "<row LowRange=\"$10\" HighRange=\"65535\" Type=\"VOLTAGE\" Action=\"On\"/></IO_Analog_Input></IO_Set_Access>");
  EXPECT_EQ(b[0x20], 0x01);  // LED "Off", "High"
  EXPECT_EQ(b[0x24], 0x11);  // " low", "off ": Low, Off
  for (int i = 2; i < 8; ++i) EXPECT_EQ(b[0x20 + 4 * i], 0x01) << i;
  EXPECT_EQ(b[0x61], 0);
  EXPECT_EQ(b[0x40] | b[0x41] | b[0x50] | b[0x51], 0);
  for (int i = 0x00; i < 0x04; ++i) EXPECT_EQ(b[i], 0) << i;  // a blank Offset: 0
  EXPECT_EQ(b[0x21], 0x01);  // Action missing: "Off"
  EXPECT_EQ(b[0x25], 0x00);  // "On"
  EXPECT_EQ(b[0x60], 0xFD);  // every input a current input but the second ("VOLTAGE")
  EXPECT_EQ(b[0x42], 0x10);  // the editor's integer parser: "$10" = 16
  EXPECT_EQ(b[0x52], 0xFF);  // the largest high range
  EXPECT_EQ(b[0x53], 0xFF);
}

// A level given that the hub editor's OK refuses (not a whole number, beyond
// the range of the input's type, blank), an Offset that is no 32-bit number,
// a word that spells no item and a row beyond the hub's inputs stop the
// build with one message naming the file, the input and the attribute with
// its value.
TEST(Hub_Block, numbers_the_editor_refuses_stop_the_build) {
  struct Case {
    const char* row;
    const char* names;
  };
  const Case cases[] = {
      {"LowRange=\"4.5\" HighRange=\"0\"", "analog input 1, LowRange = 4.5 (the field holds -30000 to 30000)"},
      {"LowRange=\"0\" HighRange=\"abc\"", "analog input 1, HighRange = abc (the field holds 0 to 65535)"},
      {"LowRange=\"\" HighRange=\"0\"", "analog input 1, LowRange is blank"},
      {"Type=\"Voltage\" LowRange=\"-10001\" HighRange=\"0\"",
       "analog input 1, LowRange = -10001 (the field holds -10000 to 10000)"},
      {"LowRange=\"30001\" HighRange=\"0\"", "analog input 1, LowRange = 30001 (the field holds -30000 to 30000)"},
      {"LowRange=\"0\" HighRange=\"0\" Offset=\"x\"",
       "analog input 1, Offset = x (the field holds -2147483648 to 2147483647)"},
      {"LowRange=\"0\" HighRange=\"0\" Offset=\"2147483648\"", "analog input 1, Offset = 2147483648"},
      {"Action=\"Blinking\"", "analog input 1, Action = Blinking (the field holds one of Off, On or Blink)"},
      {"Type=\"Volt\"", "analog input 1, Type = Volt (the field holds one of Current or Voltage)"},
      {"/><row/><row/><row/><row/><row/><row/><row/><row", "analog input 9 (the hub has 8 analog inputs)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    try {
      Block_Of(std::string("<IO_Set_Access><IO_Analog_Input><row ") + c.row + "/></IO_Analog_Input></IO_Set_Access>");
      ADD_FAILURE() << "built";
    } catch (const image::Image_Error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("The project file \"IO_Configuration.xml\" holds a value that does not fit: "), std::string::npos) << m;
      EXPECT_NE(m.find(c.names), std::string::npos) << m;
      EXPECT_NE(m.find("No configuration image was written."), std::string::npos) << m;
    }
  }
}

TEST(Hub_Block, every_bank1_of_the_hub_carries_the_block_and_its_checksum) {
  Test_Project p(Model_IO_Hub);
  testsupport::Write_Text(IO_Configuration_File, Case_File);
  for (const std::vector<uint8_t>& bank : Build(p)) {
    ASSERT_EQ(bank.size(), 2048u);
    EXPECT_EQ(bank[0x240], 0x12);
    EXPECT_EQ(bank[0x275], 0x08);
    EXPECT_EQ(bank[0x274], 0x01);
    EXPECT_EQ(bank[0x254], 0x04);
    EXPECT_EQ(bank[0x255], 0x00);
    EXPECT_EQ(bank[0x264], 0x14);
    EXPECT_EQ(bank[0x265], 0x00);
    EXPECT_EQ(bank[0x235], 0x01);
    EXPECT_EQ(bank[0x256], 0xF0);
    EXPECT_EQ(bank[0x257], 0xD8);
    EXPECT_EQ(U32_At(bank, 0x21C), 0xFFFFFFFBu);
    EXPECT_EQ(U32_At(bank, 0x7FC), Sum_2044(bank));
  }
}

TEST(Hub_Block, without_the_file_the_block_is_zero_and_a_damaged_file_stops_the_build) {
  Test_Project p(Model_IO_Hub);
  for (const std::vector<uint8_t>& bank : Build(p)) {
    ASSERT_EQ(bank.size(), 2048u);
    for (size_t i = 0x214; i <= 0x277; ++i) EXPECT_EQ(bank[i], 0) << i;
    EXPECT_EQ(U32_At(bank, 0x7FC), Sum_2044(bank));
  }

  testsupport::Write_Text(IO_Configuration_File, "<IO_Set_Access><IO_Digital_Input>");
  EXPECT_THROW(image::Read_IO_Configuration(IO_Configuration_File, image::Set_Hub_IO_Counts()), image::Image_Error);
  plat::Message_Recorder rec;
  EXPECT_FALSE(Create_Bin_Memory());
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find("IO_Configuration.xml"), std::string::npos) << rec.last();
}
