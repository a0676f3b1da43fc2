// Building every model with a recipe from an empty project: bank file names
// and sizes per chip family, the closed parameter block in every bank 1, and
// the gateway addresses that each family writes into it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "image/Protocol_Sections.h"
#include "image/USaveBincc.h"
#include "platform/Messages.h"
#include "image/support/Image_Test_Project.h"

using imagetest::Sum_2044;
using imagetest::Test_Project;
using imagetest::U32_At;

namespace {

// Marks a size that the first test does not compare: the file must still be written and listed,
// but any byte count passes.
constexpr long Variable = -1;  // size of a section that depends on later parts of the image

// One bank file a model writes, with the exact byte count expected after a build from an empty
// project.
struct File_Case {
  const char* name;
  long size;
};

// Expected output of one model: the folder is checked against these names sorted, while the
// update-job list is checked against them index by index in this order.
struct Model_Case {
  int model;
  std::vector<File_Case> files;  // in writing order
};

// Bank 1 and bank 2 for the plain chip, the STM32 and the i.MX RT.
const std::vector<File_Case> Three_Families_Empty_Bank2 = {
    {"bank1.bin", 2048},       {"bank2.bin", 0},       {"bank1_STM32.bin", 2048},
    {"bank2_STM32.bin", 0},    {"bank1_IMXRT.bin", 2048}, {"bank2_IMXRT.bin", 0}};
// Multi-protocol family: 8 IO-Link channel headers of 56 bytes, configured or not.
const std::vector<File_Case> Three_Families_IOLink_Headers_Bank2 = {
    {"bank1.bin", 2048},      {"bank2.bin", 448},        {"bank1_STM32.bin", 2048},
    {"bank2_STM32.bin", 448}, {"bank1_IMXRT.bin", 2048}, {"bank2_IMXRT.bin", 448}};

// Each model with a recipe; models 4, 8, 10, 14 and 17 are absent because the later tests expect
// them to write and list nothing, and every bank-1 entry is 2048 bytes because the loop asserts
// that size for any name starting with bank1.
const std::vector<Model_Case> Model_Cases = {
    {0, {{"bank1.bin", 2048}, {"bank2.bin", 0x8000}}},
    {1, {{"bank1.bin", 2048}, {"bank2.bin", 0}, {"bank1_ESP32.bin", 2048}, {"bank2_ESP32.bin", 0}}},
    {2, {{"bank1.bin", 2048}, {"bank2.bin", 0x8000}}},
    {3, Three_Families_Empty_Bank2},
    {5, {{"bank1.bin", 2048}, {"bank2.bin", 0x10800}}},
    {6, {{"bank1.bin", 2048}, {"bank2.bin", 0x8000}}},
    {7, {{"bank1.bin", 2048}, {"bank2.bin", 0xE000}}},
    {9, {{"bank1.bin", 2048}, {"bank2.bin", 0}}},
    {11, Three_Families_Empty_Bank2},
    {12, {{"bank1.bin", 2048}, {"bank2.bin", 0x8000}, {"bank3.bin", 0}}},
    {13,
     {{"bank1.bin", 2048},
      {"bank2.bin", 0},
      {"bank3.bin", Variable},
      {"bank1_STM32.bin", 2048},
      {"bank2_STM32.bin", 0},
      {"bank3_STM32.bin", Variable},
      {"bank1_IMXRT.bin", 2048},
      {"bank2_IMXRT.bin", 0},
      {"bank3_IMXRT.bin", Variable}}},
    {15, {{"bank1.bin", 2048}, {"bank2.bin", 0x8000}}},
    {16, Three_Families_Empty_Bank2},
    {18, {{"bank1.bin", 2048}, {"bank2.bin", 0x6000}}},
    {19, {{"bank1.bin", 2048}, {"bank2.bin", Variable}, {"bank3.bin", 0}}},
    {10000, Three_Families_IOLink_Headers_Bank2},
    {11000, Three_Families_IOLink_Headers_Bank2},
    {20000, {{"bank1.bin", 2048}, {"bank1_STM32.bin", 2048}, {"bank1_IMXRT.bin", 2048}}},
};

// A field of the parameter block in the bank-1 file of a family.
struct Field_Case {
  int model;
  // File name of the family's bank 1 to read after the build.
  const char* bank1;
  // Byte offset of the 32-bit word read with U32_At.
  uint32_t offset;
  // Expected word; zero where that family writes no address into the field.
  uint32_t value;
};

// Kept grouped by model: the second test rebuilds only when the model differs from the previous
// entry, so a model split over distant entries would be built more than once.
const std::vector<Field_Case> Field_Cases = {
    // Chip_Address: the family's web-server image.
    {0, "bank1.bin", 0x70C, 0xC0000},
    {1, "bank1_ESP32.bin", 0x70C, 0x350000},
    {11, "bank1_STM32.bin", 0x70C, 0x81C0000},
    {11, "bank1_IMXRT.bin", 0x70C, 0x703C0000},
    {20000, "bank1_STM32.bin", 0x70C, 0x81C0000},
    // IO-Link section behind the protocol tables.
    {0, "bank1.bin", 0x5F8, 0x88000},
    {0, "bank1.bin", 0x0C4, 0x80000},
    {1, "bank1.bin", 0x5F8, 0x80000},
    {1, "bank1_ESP32.bin", 0x5F8, 0x310000},
    {2, "bank1.bin", 0x5F8, 0x88000},
    {2, "bank1.bin", 0x0C4, 0x80000},
    {3, "bank1.bin", 0x0C4, 0x80000},
    {3, "bank1_STM32.bin", 0x0C4, 0x080E0000},
    {3, "bank1_STM32.bin", 0x5F8, 0x080E0000},
    {3, "bank1_IMXRT.bin", 0x0C4, 0x70240000},
    {3, "bank1_IMXRT.bin", 0x5F8, 0x70240000},
    {5, "bank1.bin", 0x0F8, 0x80000},
    {5, "bank1.bin", 0x568, 0x90800},
    {5, "bank1.bin", 0x5F8, 0x90800},
    {6, "bank1.bin", 0x0C8, 0x80000},
    {6, "bank1.bin", 0x5F8, 0x88000},
    {6, "bank1.bin", 0x5F4, 0},
    {7, "bank1.bin", 0x0E0, 0x80000},
    {7, "bank1.bin", 0x0E4, 0x84000},
    {7, "bank1.bin", 0x0E8, 0x88000},
    {7, "bank1.bin", 0x0EC, 0x8A000},
    {7, "bank1.bin", 0x0F0, 0x8C000},
    {7, "bank1.bin", 0x0F4, 0x8D000},
    {7, "bank1.bin", 0x5F8, 0x8E000},
    {9, "bank1.bin", 0x5F8, 0x80000},
    {11, "bank1.bin", 0x5F8, 0x80000},
    {11, "bank1_STM32.bin", 0x5F8, 0x080E0000},
    {11, "bank1_IMXRT.bin", 0x5F8, 0x70240000},
    {12, "bank1.bin", 0x0CC, 0x80000},
    {12, "bank1.bin", 0x0D0, 0x84000},
    {12, "bank1.bin", 0x5F8, 0x88000},
    {13, "bank1.bin", 0x590, 0xA0000},
    {13, "bank1_STM32.bin", 0x590, 0x08100000},
    {13, "bank1_IMXRT.bin", 0x590, 0x70260000},
    {13, "bank1_IMXRT.bin", 0x5F8, 0x70240000},
    {15, "bank1.bin", 0x5F8, 0x88000},
    {16, "bank1.bin", 0x0C4, 0x80000},
    {16, "bank1_STM32.bin", 0x0C4, 0x80000},
    {16, "bank1_IMXRT.bin", 0x0C4, 0x80000},
    {16, "bank1_STM32.bin", 0x5F8, 0x080E0000},
    {18, "bank1.bin", 0x5A4, 0x80000},
    {18, "bank1.bin", 0x5A8, 0x83000},
    {18, "bank1.bin", 0x5F8, 0x86000},
    {19, "bank1.bin", 0x6F0, 0x80000},
    {19, "bank1.bin", 0x5F8, 0xA0000},
    {10000, "bank1.bin", 0x5F8, 0x80000},
    {10000, "bank1_STM32.bin", 0x5F8, 0x080E0000},
    {10000, "bank1_IMXRT.bin", 0x5F8, 0x70240000},
    {10000, "bank1_IMXRT.bin", 0x6F0, 0},
    {10000, "bank1_IMXRT.bin", 0x590, 0},
    {10000, "bank1_IMXRT.bin", 0x620, 0},
    {10000, "bank1_IMXRT.bin", 0x624, 0},
    {20000, "bank1.bin", 0x5F8, 0},
    {20000, "bank1.bin", 0x5F4, 0},
};

// Turns writing order into the order Bin_Files is compared in; model 1's list, for example,
// becomes bank1.bin, bank1_ESP32.bin, bank2.bin, bank2_ESP32.bin, since '.' sorts before '_' and
// '1' before '2'.
std::vector<std::string> Sorted_Names(const std::vector<File_Case>& files) {
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Builds each model in a fresh project, then checks the written folder, each file's size, the
// fixed parts of every bank 1 and the update-job list.
TEST(Bank_Files, Every_Model_With_A_Recipe_Writes_Its_Files_From_An_Empty_Project) {
  for (const Model_Case& c : Model_Cases) {
    SCOPED_TRACE("model " + std::to_string(c.model));
    Test_Project project(c.model);
    // Made before the build so that any message raised by either call makes the count nonzero;
    // rec.last() shows which one.
    plat::Message_Recorder rec;
    // The image is built in memory first; saving without a build has nothing to write.
    ASSERT_TRUE(Create_Bin_Memory());
    ASSERT_TRUE(Save_Bin_Files());
    EXPECT_EQ(rec.count(), 0u) << rec.last();

    // Whole-set comparison, so an extra file fails as well as a missing one.
    EXPECT_EQ(project.Bin_Files(), Sorted_Names(c.files));
    for (const File_Case& f : c.files) {
      SCOPED_TRACE(f.name);
      const std::vector<uint8_t> bytes = project.Bin(f.name);
      if (f.size != Variable) EXPECT_EQ(static_cast<long>(bytes.size()), f.size);
      // rfind at position 0 is a prefix test, so bank1_STM32.bin, bank1_IMXRT.bin and
      // bank1_ESP32.bin are checked here too.
      if (std::string(f.name).rfind("bank1", 0) == 0) {
        // The reads at 0x680 and 2044 need the full 2048 bytes; a short bank 1 ends the whole
        // test, not only this model.
        ASSERT_EQ(bytes.size(), 2048u);
        // The word in the last four bytes must equal Sum_2044 of the same image.
        EXPECT_EQ(U32_At(bytes, 2044), Sum_2044(bytes));
        // Reserved bytes keep their defaults in every image.
        EXPECT_EQ(U32_At(bytes, 0x00C), 9600u);
        EXPECT_EQ(U32_At(bytes, 0x680), 0u);
        // Seven bytes, 0x1B5 through 0x1BB inclusive, each 8; the offset is printed on failure.
        for (size_t i = 0x1B5; i <= 0x1BB; ++i) EXPECT_EQ(bytes[i], 8) << i;
      }
    }

    // The list handed to the update job names exactly these files, in order.
    const auto listed = Bank_Files_Of(c.model);
    // Asserted first because the loop below indexes both vectors by the same position.
    ASSERT_EQ(listed.size(), c.files.size());
    for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i].name, c.files[i].name);
  }
}

// Reads single fields of bank 1 per family, building each model once for its run of entries.
TEST(Bank_Files, Parameter_Block_Carries_The_Addresses_Of_Each_Family) {
  // -1 matches no model, so the first entry always builds.
  int built = -1;
  std::unique_ptr<Test_Project> project;
  for (const Field_Case& c : Field_Cases) {
    SCOPED_TRACE("model " + std::to_string(c.model) + " " + c.bank1 + " offset " + std::to_string(c.offset));
    if (c.model != built) {
      // The old project goes before the next is made, so only one Test_Project exists at a time.
      project.reset();
      project = std::make_unique<Test_Project>(c.model);
      ASSERT_TRUE(Create_Bin_Memory());
      ASSERT_TRUE(Save_Bin_Files());
      built = c.model;
    }
    EXPECT_EQ(U32_At(project->Bin(c.bank1), c.offset), c.value);
  }
}

// Only three places may differ between the families' bank 1: the IO-Link address, the web-server
// address and the checksum word at the end.
TEST(Bank_Files, Families_Of_The_Multi_Protocol_Family_Differ_Only_In_Addresses_And_Checksum) {
  Test_Project project(10000);
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  const auto plain = project.Bin("bank1.bin");
  const auto stm32 = project.Bin("bank1_STM32.bin");
  const auto imxrt = project.Bin("bank1_IMXRT.bin");
  ASSERT_EQ(plain.size(), 2048u);
  for (size_t i = 0; i < 2048; ++i) {
    // 0x5F8..0x5FB, 0x70C..0x70F and 0x7FC..0x7FF; every other byte must be equal in all three
    // images.
    const bool address = (i >= 0x5F8 && i < 0x5FC) || (i >= 0x70C && i < 0x710) || i >= 0x7FC;
    if (!address) {
      EXPECT_EQ(plain[i], stm32[i]) << "offset " << i;
      EXPECT_EQ(plain[i], imxrt[i]) << "offset " << i;
    }
  }
  EXPECT_EQ(plain[0x6E4], 8);     // family code
  EXPECT_EQ(plain[0x6E5], 20);    // a new project's fieldbus: PROFINET
  EXPECT_EQ(plain[0x6E6], 0xFF);  // no IIoT protocol
  EXPECT_EQ(U32_At(plain, 0x34) & 0xFFFF, 5000u);
}

// Sets device, fieldbus and IIoT protocol per case and checks the files and the protocol bytes of
// the i.MX RT bank 1.
TEST(Bank_Files, Multi_Protocol_Banks_Follow_The_Protocol_Choice) {
  struct Case {
    const char* fieldbus;
    const char* iiot;
    std::vector<std::string> files;
    // Expected bytes at 0x6E5 and 0x6E6 of bank 1.
    uint8_t code1, code2;
  };
  // EtherCAT adds the bank-3 files, an IIoT protocol adds bank 4, and Modbus TCP with no IIoT
  // protocol leaves only banks 1 and 2; lists are in sorted order.
  const std::vector<Case> cases = {
      {"EtherCAT Slave", "None",
       {"bank1.bin", "bank1_IMXRT.bin", "bank1_STM32.bin", "bank2.bin", "bank2_IMXRT.bin", "bank2_STM32.bin",
        "bank3.bin", "bank3_IMXRT.bin", "bank3_STM32.bin"},
       31, 0xFF},
      {"PROFINET Slave", "OPC UA Server",
       {"bank1.bin", "bank1_IMXRT.bin", "bank1_STM32.bin", "bank2.bin", "bank2_IMXRT.bin", "bank2_STM32.bin",
        "bank4.bin", "bank4_IMXRT.bin", "bank4_STM32.bin"},
       20, 3},
      {"Modbus TCP Slave", "None",
       {"bank1.bin", "bank1_IMXRT.bin", "bank1_STM32.bin", "bank2.bin", "bank2_IMXRT.bin", "bank2_STM32.bin"},
       0, 0xFF},
      {"EtherNet/IP Slave", "MQTT",
       {"bank1.bin", "bank1_IMXRT.bin", "bank1_STM32.bin", "bank2.bin", "bank2_IMXRT.bin", "bank2_STM32.bin",
        "bank4.bin", "bank4_IMXRT.bin", "bank4_STM32.bin"},
       22, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fieldbus) + " / " + c.iiot);
    // A new project per case, since files a build does not make are left in place.
    Test_Project project(10000);
    // EtherCAT goes with a variant of the EtherCAT family, the others with
    // one of the Ethernet fieldbus family.
    const bool ethercat_variant = std::string(c.fieldbus) == "EtherCAT Slave";
    project.Write_ParGen({{"Select_Device_Select_Device", ethercat_variant ? "GW52X8EK" : "GW52X8MK"},
                          {"Select_Protocol_Select_Protocol", c.fieldbus},
                          {"Select_IIoT_Protocol_Select_IIoT_Protocol", c.iiot}});
    ASSERT_TRUE(Create_Bin_Memory());
    ASSERT_TRUE(Save_Bin_Files());
    EXPECT_EQ(project.Bin_Files(), c.files);
    const auto b1 = project.Bin("bank1_IMXRT.bin");
    EXPECT_EQ(b1[0x6E5], c.code1);
    EXPECT_EQ(b1[0x6E6], c.code2);
    const bool ethercat = std::string(c.fieldbus) == "EtherCAT Slave";
    // 0x70260000 only with EtherCAT, zero for the other fieldbuses.
    EXPECT_EQ(U32_At(b1, 0x6F0), ethercat ? 0x70260000u : 0u);
    if (std::string(c.iiot) == "MQTT") EXPECT_EQ(U32_At(b1, 0x590), 0x70280000u);
    if (std::string(c.iiot) == "OPC UA Server") EXPECT_EQ(U32_At(b1, 0x620), 0x70280000u);
    // The checksum still holds after the protocol fields change.
    EXPECT_EQ(U32_At(b1, 2044), Sum_2044(b1));
  }
}

TEST(Bank_Files, Hub_With_An_IIoT_Protocol_Writes_Bank_2_At_The_Hub_Addresses) {
  Test_Project project(20000);
  project.Write_ParGen({{"Select_IIoT_Protocol_Select_IIoT_Protocol", "MQTT"}});
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  EXPECT_EQ(project.Bin_Files(), (std::vector<std::string>{"bank1.bin", "bank1_IMXRT.bin", "bank1_STM32.bin",
                                                            "bank2.bin", "bank2_IMXRT.bin", "bank2_STM32.bin"}));
  // Each family writes its own bank-2 address at 0x590.
  EXPECT_EQ(U32_At(project.Bin("bank1.bin"), 0x590), 0x80000u);
  EXPECT_EQ(U32_At(project.Bin("bank1_STM32.bin"), 0x590), 0x08120000u);
  EXPECT_EQ(U32_At(project.Bin("bank1_IMXRT.bin"), 0x590), 0x70240000u);
  // The list groups each family's banks, so the STM32 bank 2 comes at index 3, after bank1.bin,
  // bank2.bin and bank1_STM32.bin, and its address matches what bank1_STM32.bin holds at 0x590.
  const auto list = Bank_Files_Of(20000, 0, 1);
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list[3].name, "bank2_STM32.bin");
  EXPECT_EQ(list[3].address, 0x08120000u);
}

// With BBMD on, bank 2 grows from 0x10800 to 0x10900, and the IO-Link pointer at 0x5F8 moves by
// the same 0x100 to 0x90900, while 0x568 keeps 0x90800.
TEST(Bank_Files, BACnet_Broadcast_Table_Moves_The_IO_Link_Section) {
  Test_Project project(5);
  project.Write_ParGen({{"BACnet_Type", "0"}, {"BACnet_EN_BBMD", "1"}});
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  EXPECT_EQ(project.Bin("bank2.bin").size(), 0x10900u);
  const auto b1 = project.Bin("bank1.bin");
  EXPECT_EQ(U32_At(b1, 0x5F8), 0x90900u);
  EXPECT_EQ(U32_At(b1, 0x568), 0x90800u);
}

// Looks up single entries of the update-job list by name for a model, fieldbus and IIoT choice,
// checking address and whether the entry goes to the update job.
TEST(Bank_Files, Update_Job_List_Gives_Addresses_Of_Every_Family) {
  struct Case {
    int model, slave, iiot;
    const char* name;
    uint32_t address;
    bool in_job;
  };
  // Addresses match the parameter block, such as model 0's bank 2 at 0x80000, the word its bank 1
  // holds at 0x0C4; model 12's bank 3 is listed but kept out of the job.
  const std::vector<Case> cases = {
      {0, 0, 0, "bank1.bin", 0x07000, true},
      {0, 0, 0, "bank2.bin", 0x80000, true},
      {1, 0, 0, "bank1_ESP32.bin", 0x09000, true},
      {1, 0, 0, "bank2_ESP32.bin", 0x310000, true},
      {3, 0, 0, "bank1_STM32.bin", 0x08020800, true},
      {3, 0, 0, "bank2_STM32.bin", 0x080E0000, true},
      {12, 0, 0, "bank3.bin", 0xA0000, false},
      {13, 0, 0, "bank3_IMXRT.bin", 0x70260000, true},
      {13, 0, 0, "bank3_STM32.bin", 0x08100000, true},
      {10000, 4, 1, "bank3_STM32.bin", 0x08100000, true},
      {10000, 4, 1, "bank4_STM32.bin", 0x08120000, true},
      {11000, 4, 2, "bank4.bin", 0xB0000, true},
      {10000, 4, 3, "bank1_IMXRT.bin", 0x70030800, true},
      {20000, 0, 3, "bank2_IMXRT.bin", 0x70240000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + " " + c.name);
    const auto list = Bank_Files_Of(c.model, c.slave, c.iiot);
    const auto it = std::find_if(list.begin(), list.end(), [&](const Bank_File& f) { return f.name == c.name; });
    // A missing name ends the test, since it->address would read past the list.
    ASSERT_NE(it, list.end());
    EXPECT_EQ(it->address, c.address);
    EXPECT_EQ(it->in_update_job, c.in_job);
  }
  for (int model : {4, 8, 10, 14, 17}) EXPECT_TRUE(Bank_Files_Of(model).empty()) << model;
}

// Both calls still return true without a recipe; nothing is written and no message is raised.
TEST(Bank_Files, Models_Without_A_Recipe_Build_And_Write_Nothing) {
  for (int model : {4, 8, 10, 14, 17}) {
    SCOPED_TRACE(model);
    Test_Project project(model);
    plat::Message_Recorder rec;
    EXPECT_TRUE(Create_Bin_Memory());
    EXPECT_TRUE(Save_Bin_Files());
    EXPECT_TRUE(project.Bin_Files().empty());
    EXPECT_EQ(rec.count(), 0u);
  }
}

// Files left from earlier builds, one too long and one with content, must be replaced whole: bank
// 2 shrinks from 0x9000 to 0x8000 bytes and bank 3 ends up empty.
TEST(Bank_Files, A_Second_Build_Replaces_Each_File_Whole) {
  Test_Project project(12);
  testsupport::Write_Text(project.Bin_Path("bank2.bin"), std::string(0x9000, 'x'));
  testsupport::Write_Text(project.Bin_Path("bank3.bin"), "old");
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  EXPECT_EQ(project.Bin("bank2.bin").size(), 0x8000u);
  EXPECT_EQ(project.Bin("bank3.bin").size(), 0u);
  // Bank 1 holds the web-server password: no access for group and others.
  const auto perms = std::filesystem::status(project.Bin_Path("bank1.bin")).permissions();
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

// Swaps the IO-Link serializer for a recorder to check the address, offset and limit each family's
// build passes, such as model 0's 0x88000 = 0x80000 + 0x8000, or model 5's 0x90800 = 0x80000 +
// 0x10800.
TEST(Bank_Files, IO_Link_Serializer_Gets_Its_Gateway_Address_Offset_And_Room) {
  struct Call {
    uint32_t address, offset, limit;
    // Defaulted comparison lets whole vectors of calls be compared.
    bool operator==(const Call&) const = default;
  };
  struct Case {
    int model;
    std::vector<Call> calls;  // one per chip family, in building order
  };
  const std::vector<Case> cases = {
      {0, {{0x88000, 0x8000, 0x1FFFF}}},
      {5, {{0x90800, 0x10800, 0x1FFFF}}},
      {7, {{0x8E000, 0xE000, 0x1FFFF}}},
      {18, {{0x86000, 0x6000, 0x1FFFF}}},
      {19, {{0xA0000, 0, 0xFFFF}}},
      {1, {{0x80000, 0, 0x1FFFF}, {0x310000, 0, 0x3FFFF}}},
      {11, {{0x80000, 0, 0x1FFFF}, {0x080E0000, 0, 0x1FFFF}, {0x70240000, 0, 0x1FFFF}}},
      {10000, {{0x80000, 0, 0x1FFFF}, {0x080E0000, 0, 0x1FFFF}, {0x70240000, 0, 0x1FFFF}}},
  };
  // Restored after the loop; only EXPECTs run in between, so the restore is always reached.
  const image::IOLink_Writer saved = image::IOLink_Section_Writer;
  for (const Case& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model));
    std::vector<Call> calls;
    image::IOLink_Section_Writer = [&](const image::IOLink_Channels&, uint32_t address, uint32_t offset,
                                      std::vector<uint8_t>&, uint32_t limit) {
      calls.push_back({address, offset, limit});
      // Returning the offset unchanged tells the builder nothing was written.
      return offset;
    };
    Test_Project project(c.model);
    // The serializer runs while building, so nothing needs to be saved here.
    EXPECT_TRUE(Create_Bin_Memory());
    EXPECT_TRUE(calls == c.calls);
  }
  image::IOLink_Section_Writer = saved;
}

// A build writes only its own files: bank-3 files from an EtherCAT build stay untouched after a
// switch to Modbus TCP, and the update-job list leaves them out.
TEST(Bank_Files, Files_That_A_Later_Build_Does_Not_Make_Stay_As_They_Were) {
  Test_Project project(10000);
  project.Write_ParGen({{"Select_Device_Select_Device", "GW52X8EK"}, {"Select_Protocol_Select_Protocol", "EtherCAT Slave"}});
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  ASSERT_TRUE(project.Bin_Exists("bank3_IMXRT.bin"));
  testsupport::Write_Text(project.Bin_Path("bank3_IMXRT.bin"), "from the EtherCAT build");

  project.Write_ParGen({{"Select_Protocol_Select_Protocol", "Modbus TCP Slave"}});
  plat::Message_Recorder rec;
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  // Stale files raise no message.
  EXPECT_EQ(rec.count(), 0u);
  EXPECT_EQ(testsupport::Read_Text(project.Bin_Path("bank3_IMXRT.bin")), "from the EtherCAT build");
  EXPECT_TRUE(project.Bin_Exists("bank3.bin"));
  EXPECT_TRUE(project.Bin_Exists("bank3_STM32.bin"));
  EXPECT_EQ(project.Bin("bank1_IMXRT.bin")[0x6E5], 0);  // Modbus TCP
  // No bank 3 is listed for this choice, so the stale files are not sent.
  for (const Bank_File& f : Bank_Files_Of(10000, 3, 0)) EXPECT_NE(f.bank, 3) << f.name;
}
