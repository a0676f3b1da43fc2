// A build that cannot succeed stops with a message and writes nothing:
// sections that do not fit their bank, project files that cannot be read,
// bank files that cannot be written. Certificate files are looked up only by
// bare name in the project's Certificates folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "image/Param_Block.h"
#include "image/Protocol_Sections.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "common/UComon.h"

using imagetest::Test_Project;
using imagetest::U32_At;

namespace {

// Installs an IO-Link serializer that writes `size` bytes of 0x5A, and puts
// the default back at the end.
class IOLink_Of_Size {
 public:
  explicit IOLink_Of_Size(uint32_t size) : saved_(image::IOLink_Section_Writer) {
    image::IOLink_Section_Writer = [size](const image::IOLink_Channels&, uint32_t, uint32_t offset,
                                          std::vector<uint8_t>& buffer, uint32_t limit) {
      return image::Put_Section_Bytes(std::vector<uint8_t>(size, 0x5A), offset, buffer, limit, "IO-Link section");
    };
  }
  ~IOLink_Of_Size() { image::IOLink_Section_Writer = saved_; }

 private:
  image::IOLink_Writer saved_;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(Build_Errors, Section_That_Passes_The_Next_Bank_Stops_The_Build) {
  struct Case {
    int model;
    uint32_t iolink_size;
    bool fits;
    const char* bank_file;  // where the IO-Link section ends up
    uint32_t bank_size;     // when it fits
  };
  const std::vector<Case> cases = {
      {12, 0x18000, true, "bank2.bin", 0x20000},    // frame tables + IO-Link end at 0xA0000
      {12, 0x18001, false, "bank2.bin", 0},
      {9, 0x20000, true, "bank2.bin", 0x20000},
      {9, 0x20001, false, "bank2.bin", 0},
      {19, 0x10000, true, "bank3.bin", 0x10000},    // 0xA0000 .. 0xB0000
      {19, 0x10001, false, "bank3.bin", 0},
      {5, 0xF800, true, "bank2.bin", 0x20000},      // behind the 0x10800 bytes of BACnet objects
      {5, 0xF801, false, "bank2.bin", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model) + " IO-Link " + std::to_string(c.iolink_size));
    Test_Project project(c.model);
    testsupport::Write_Text(project.Bin_Path("bank1.bin"), "old");
    IOLink_Of_Size iolink(c.iolink_size);
    plat::Message_Recorder rec;
    EXPECT_EQ(Create_Bin_Memory(), c.fits);
    if (c.fits) {
      EXPECT_EQ(rec.count(), 0u) << rec.last();
      ASSERT_TRUE(Save_Bin_Files());
      EXPECT_EQ(project.Bin(c.bank_file).size(), c.bank_size);
      EXPECT_EQ(project.Bin("bank1.bin").size(), 2048u);
    } else {
      ASSERT_EQ(rec.count(), 1u);
      EXPECT_TRUE(Contains(rec.last(), "does not fit")) << rec.last();
      // The main window would not go on; even if Save is called, nothing is written.
      EXPECT_FALSE(Save_Bin_Files());
      EXPECT_EQ(rec.count(), 2u);
      EXPECT_EQ(project.Bin_Files(), std::vector<std::string>{"bank1.bin"});
      EXPECT_EQ(testsupport::Read_Text(project.Bin_Path("bank1.bin")), "old");
    }
  }
}

TEST(Build_Errors, Limit_Of_Each_Family_Comes_From_Its_Next_Area) {
  // Model 11: bank 2 of every family has 0x20000 bytes before bank 3.
  Test_Project project(11);
  {
    IOLink_Of_Size iolink(0x20000);
    ASSERT_TRUE(Create_Bin_Memory());
    ASSERT_TRUE(Save_Bin_Files());
    EXPECT_EQ(project.Bin("bank2_IMXRT.bin").size(), 0x20000u);
    EXPECT_EQ(project.Bin("bank2_STM32.bin").size(), 0x20000u);
  }
  // Model 1: the ESP32 bank 2 has 0x40000 bytes, the plain one 0x20000.
  Test_Project esp(1);
  IOLink_Of_Size iolink(0x20001);
  plat::Message_Recorder rec;
  EXPECT_FALSE(Create_Bin_Memory());
  EXPECT_TRUE(Contains(rec.last(), "does not fit"));
}

TEST(Build_Errors, Project_File_That_Cannot_Be_Read_Stops_The_Build) {
  struct Case {
    int model;
    const char* file;
    const char* content;
  };
  const std::vector<Case> cases = {
      {12, "ParGen.xml", "<Par_Gen><J1939_BAUDRATE>6</J1939_BAUDRATE>"},
      {12, "ParGen.xml", ""},
      {10000, "ParGen.xml", "<Par_Gen><Select_Protocol_Select_Protocol>"},
      {0, "ModbusM_SetAccess.xml", "<ModbusM_SetAccess><Row a=\"1\"></ModbusM_SetAccess>"},
      {12, "IOLink_SetAccess.xml", "<IOLink_SetAccess><IO-Link_Channels>"},
      {12, "J1939_Rec_Frames.xml", "not xml at all"},
      {20000, "IO_Configuration.xml", "<IO_Configuration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " model " + std::to_string(c.model));
    Test_Project project(c.model);
    testsupport::Write_Text(project.Path() + "/" + c.file, c.content);
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_TRUE(Contains(rec.last(), project.Path() + "/" + c.file)) << rec.last();
    EXPECT_FALSE(Save_Bin_Files());
    EXPECT_TRUE(project.Bin_Files().empty());
  }
}

// The sizes of the areas the channels' data lies in are read through their
// keys' declarations: a size no window takes stops the build, never becoming
// the default.
TEST(Build_Errors, An_Area_Size_No_Window_Takes_Stops_The_Build) {
  Test_Project project(10000);
  project.Write_ParGen({{"Select_Protocol_Select_Protocol", "EtherNet/IP Slave"},
                        {"Select_IIoT_Protocol_Select_IIoT_Protocol", "None"},
                        {"EtherNetIP_NB_Input", "100"},
                        {"EtherNetIP_NB_Output", "abc"}});
  plat::Message_Recorder rec;
  EXPECT_FALSE(Create_Bin_Memory());
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_TRUE(Contains(rec.last(), project.Path() + "/ParGen.xml")) << rec.last();
  EXPECT_TRUE(Contains(rec.last(), "Error EtherNet/IP!! Number Byte Output must be between 0 and 496.")) << rec.last();
  EXPECT_TRUE(Contains(rec.last(), "the key EtherNetIP_NB_Output, value = abc")) << rec.last();
  EXPECT_TRUE(Contains(rec.last(), "No configuration image was written.")) << rec.last();
  EXPECT_FALSE(Save_Bin_Files());
  EXPECT_TRUE(project.Bin_Files().empty());
}

TEST(Build_Errors, Bank_File_That_Cannot_Be_Written_Is_Reported) {
  Test_Project project(12, /*with_bin=*/false);
  plat::Message_Recorder rec;
  ASSERT_TRUE(Create_Bin_Memory());
  EXPECT_EQ(rec.count(), 0u);
  EXPECT_FALSE(Save_Bin_Files());
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_TRUE(Contains(rec.last(), "bank1.bin")) << rec.last();
  EXPECT_TRUE(Contains(rec.last(), "bank2.bin")) << rec.last();
  EXPECT_FALSE(std::filesystem::exists(project.Path() + "/bin"));
}

TEST(Build_Errors, Save_Writes_Only_What_The_Last_Build_Of_This_Project_Made) {
  Test_Project first(12);
  ASSERT_TRUE(Create_Bin_Memory());
  Test_Project second(12);  // another project became active
  plat::Message_Recorder rec;
  EXPECT_FALSE(Save_Bin_Files());
  EXPECT_EQ(rec.count(), 1u);
  EXPECT_TRUE(second.Bin_Files().empty());
}

TEST(Build_Errors, No_Active_Project) {
  Test_Project project(12);
  Project_Path.clear();
  plat::Message_Recorder rec;
  EXPECT_FALSE(Create_Bin_Memory());
  EXPECT_EQ(rec.count(), 1u);
}

TEST(Certificates, Only_Bare_Names_Inside_The_Certificates_Folder_Are_Read) {
  Test_Project project(10000);
  const std::string certs = project.Path() + "/Certificates";
  std::filesystem::create_directories(certs + "/sub");
  testsupport::Write_Text(certs + "/ca.pem", "-----BEGIN-----\nAAAA\n-----END-----");
  testsupport::Write_Text(certs + "/crlf.pem", "one\r\ntwo\r\n");
  testsupport::Write_Text(certs + "/bom.pem", "\xEF\xBB\xBFline");
  testsupport::Write_Text(certs + "/latin1.key", "caf\xE9");
  testsupport::Write_Text(certs + "/utf16.pem", std::string("\xFF\xFE" "a\0b\0\n\0", 8));
  testsupport::Write_Text(certs + "/empty.pem", "");
  testsupport::Write_Text(certs + "/sub/x.pem", "inner");
  testsupport::Write_Text(project.Path() + "/secret.txt", "outside");

  struct Case {
    std::string name;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"ca.pem", "-----BEGIN-----\r\nAAAA\r\n-----END-----\r\n"},
      {"crlf.pem", "one\r\ntwo\r\n"},
      {"bom.pem", "line\r\n"},
      {"latin1.key", "caf\xC3\xA9\r\n"},
      {"utf16.pem", "ab\r\n"},
      {"empty.pem", ""},
      {"missing.pem", "missing.pem"},
      {"", ""},
      {"../secret.txt", "../secret.txt"},
      {"..", ".."},
      {"sub/x.pem", "sub/x.pem"},
      {"sub\\x.pem", "sub\\x.pem"},
      {project.Path() + "/secret.txt", project.Path() + "/secret.txt"},
      {"sub", "sub"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read_Certificate(c.name), c.expected);
  }
}
