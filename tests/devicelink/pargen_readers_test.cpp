// Every step besides the build that reads a project with its ParGen.xml
// (the GSDML, ESI, EDE, EDS and MIB exports, the EtherCAT import, the
// firmware update job) given the hand-edited files that Set Communication
// and the build are tried with: where the build refuses a file, the step
// refuses it in the build's words followed by what it did not do, and
// writes nothing; where the build takes it, the step takes the values the
// build takes (the variant, its ports, the protocols, the length of the
// BACnet object names).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/UMaker_Identity.h"
#include "common/UProject.h"
#include "devicelink/UUpdate_Job.h"
#include "fieldbus/CANopen_EDS.h"
#include "fieldbus/UBACnet_EDE_File.h"
#include "fieldbus/UProfinetXML.h"
#include "iiot/EtherCAT_ESI.h"
#include "iiot/EtherCAT_Import.h"
#include "iiot/SNMP_MIB.h"
#include "image/Image_Error.h"
#include "image/Image_Recipes.h"
#include "image/Protocol_Sections.h"
#include "image/USaveBincc.h"
#include "platform/Messages.h"
#include "support/ParGen_Hand_Edit_Files.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

namespace {

namespace fs = std::filesystem;

const std::string Build_Tail = " No configuration image was written.";

// An object whose name is longer than the long names: its name in the EDE
// file shows the length the export takes.
const std::string Long_Mnemonic = "Temperature_Of_The_North_Hall_Room_12_Upper";

// A project of `model` in a temporary folder, the active one while it lives;
// the BACnet slave's objects file holds one object.
class Project {
 public:
  explicit Project(int model) {
    Device_Model = model;
    Project_Name = "Readers";
    Project_Path = dir_.path();
    Set_Files();
    if (Traits_Of(model).bacnet == BACnet_Side::Slave)
      testsupport::Write_Text(BACnet_Slave_SetAccess_File,
                              "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" "
                              "Position=\"0\" Bit=\"0\" Length=\"4\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"" +
                                  Long_Mnemonic + "\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
  }
  ~Project() {
    Project_Path.clear();
    Set_Files();
  }
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;
  std::string File(const std::string& name) const { return dir_.file(name); }

 private:
  testsupport::Temp_Dir dir_;
};

// A refusal is true of the file it names, as the reader read it.
void Expect_True(const std::string& refusal) {
  EXPECT_EQ(testsupport::Refusal_Untruths(refusal), "") << refusal;
}

// What the build of the active project makes of its ParGen.xml: its verdict
// in its words (without what it did not write), or the values it takes.
struct Build_Outcome {
  bool built = false;
  std::string verdict;
  image::Build_Context context;
  Channel_Setting setting;  // what the build lays the IO-Link ports out by
  bool long_names = false;  // BACnet_Desc_Chars_Limit as the build takes it
};

Build_Outcome Build(int model) {
  Build_Outcome b;
  try {
    b.context = image::Make_Build_Context(model, Active_Project_Files());
    image::Run_Recipe(b.context);
    b.setting = image::IOLink_Inputs_Of(b.context).setting;
    b.long_names = image::BACnet_Desc_Limit == 1;
    b.built = true;
  } catch (const image::Image_Error& e) {
    const std::string message = e.what();
    Expect_True(message);
    EXPECT_TRUE(message.ends_with(Build_Tail)) << message;
    EXPECT_NE(message.find("\"" + ParGen_File + "\""), std::string::npos) << message;
    b.verdict = message.substr(0, message.size() - std::min(message.size(), Build_Tail.size()));
  }
  return b;
}

// Runs an export into `out` (`write` gives whether it wrote the file, and
// its message): where the build refused the file, the export refuses it in
// the build's words followed by `tail` and writes nothing (nullopt); else
// the text of the file it wrote.
template <class Write>
std::optional<std::string> Exported(const Build_Outcome& b, const std::string& out, const std::string& tail,
                                    Write write) {
  std::string error;
  const bool written = write(out, error);
  if (!written) Expect_True(error);
  if (!b.built) {
    EXPECT_FALSE(written);
    EXPECT_EQ(error, b.verdict + tail);
    EXPECT_FALSE(fs::exists(out));
    return std::nullopt;
  }
  EXPECT_TRUE(written) << error;
  if (!written) return std::nullopt;
  std::string text = testsupport::Read_Text(out);
  fs::remove(out);
  return text;
}

void Check_GSDML(int model, const Project& project, const Build_Outcome& b) {
  SCOPED_TRACE("GSDML export");
  const std::optional<std::string> text =
      Exported(b, project.File("gsdml.xml"), " No GSDML file was written.",
               [&](const std::string& out, std::string& error) {
                 return fieldbus::Write_PROFINET_XML(model, out, error);
               });
  if (!text) return;
  const std::string id = Is_X_Family(model) ? Get_PN_Device_ID_X(b.setting.x_variant)
                         : Is_IO_Hub(model) ? Get_PN_Device_ID_HUB(b.setting.x_variant)
                                            : PN_Device_ID_Of(model);
  EXPECT_NE(text->find("DeviceID=\"" + id + "\""), std::string::npos) << id;
  if (!Is_IO_Hub(model))
    EXPECT_EQ(fieldbus::Read_PROFINET_Settings(model, &b.context.pargen, ParGen_File).port_count,
              b.setting.ports.channels);
}

void Check_ESI(int model, const Project& project, const Build_Outcome& b) {
  SCOPED_TRACE("ESI export");
  const std::optional<std::string> text =
      Exported(b, project.File("esi.xml"), " No ESI file was written.",
               [&](const std::string& out, std::string& error) {
                 return iiot::Build_ESI_File(model, out, error);
               });
  if (!text) return;
  // The 4-port code for the 4-port EtherCAT variants (GW52X4EK, GW52X4EB and
  // their partner names, at the same places) of the build's variant.
  const std::string variant =
      Is_X_Family(model) ? X_Model_Names[static_cast<size_t>(b.setting.x_variant)] : std::string();
  const bool four = variant == "GW52X4EK" || variant == "GW52X4EB";
  const std::string code = Maker_EtherCAT_Product_Code(model, four);
  EXPECT_NE(text->find("ProductCode=\"#x" + code + "\""), std::string::npos) << code;
}

void Check_EtherCAT_Import(int model, const Build_Outcome& b) {
  SCOPED_TRACE("EtherCAT import");
  const iiot::Import_Result r = iiot::Import_IO_Link_Rows(model);
  if (r.status == iiot::Import_Result::Status::Failed) Expect_True(r.error);
  if (!b.built) {
    EXPECT_EQ(r.status, iiot::Import_Result::Status::Failed);
    EXPECT_EQ(r.error, b.verdict + " Nothing was imported and the tables are unchanged.");
    EXPECT_TRUE(r.stom.empty() && r.mtos.empty());
    return;
  }
  EXPECT_NE(r.status, iiot::Import_Result::Status::Failed) << r.error;
}

void Check_EDE(const Project& project, const Build_Outcome& b) {
  SCOPED_TRACE("EDE export");
  const std::string out = project.File("objects.csv");
  const std::optional<std::string> text =
      Exported(b, out, " The EDE file " + out + " was not written.", [](const std::string& path, std::string& error) {
        plat::Message_Recorder rec;
        const bool written = fieldbus::Create_EDE_File(path);
        EXPECT_EQ(rec.count(), written ? 0u : 1u);
        error = rec.last();
        return written;
      });
  if (!text) return;
  // The object's line: key name; device instance; object name; ...
  const size_t name = text->find(";Temperature_");
  ASSERT_NE(name, std::string::npos) << *text;
  const size_t end = text->find(';', name + 1);
  EXPECT_EQ(end - name - 1, b.long_names ? 32u : 16u) << text->substr(name, 60);
}

void Check_Update_Job(int model, const Build_Outcome& b) {
  SCOPED_TRACE("update job");
  Update_Job_Settings job;
  job.model = model;
  std::string error;
  const auto read = Is_IO_Hub(model) ? Read_Configuration_HUB : Read_Configuration_52X;
  const bool ok = read(Judge_Active_Project(model), model, job.device_variant, job.slave_protocol, job.iiot_protocol,
                       &error);
  if (!ok) Expect_True(error);
  if (!b.built) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, b.verdict);
    return;
  }
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(job.device_variant, b.setting.x_variant);
  // The protection id and the firmware of the job are those of the build's
  // variant and protocols.
  Update_Job_Settings built = job;
  built.device_variant = b.setting.x_variant;
  built.slave_protocol = b.context.choice.slave;
  built.iiot_protocol = b.context.choice.iiot;
  EXPECT_EQ(Update_Job_Text(job), Update_Job_Text(built));
}

void Check_EDS(int model, const Project& project, const Build_Outcome& b) {
  SCOPED_TRACE("EDS export");
  const std::string out = project.File("gateway.eds");
  const std::optional<std::string> text =
      Exported(b, out, " The EDS file " + out + " was not written.",
               [&](const std::string& path, std::string& error) { return fieldbus::Write_EDS(model, path, error); });
  if (text) EXPECT_NE(text->find("[DeviceInfo]"), std::string::npos);
}

void Check_MIB(int model, const Project& project, const Build_Outcome& b) {
  SCOPED_TRACE("MIB export");
  const std::optional<std::string> text =
      Exported(b, project.File("gateway.mib"), " No MIB file was written.",
               [&](const std::string& out, std::string& error) { return iiot::Export_SNMP_MIB(model, out, error); });
  if (text) EXPECT_NE(text->find("GATEWAY DEFINITIONS ::= BEGIN"), std::string::npos);
}

bool Has_EDS(int model) { return Traits_Of(model).recipe == Image_Recipe::CANopen; }
bool Has_MIB(int model) { return Traits_Of(model).recipe == Image_Recipe::SNMP_Agent; }

bool Has_Reader(int model) {
  return Has_Group(model, G_PROFINET) || Has_Group(model, G_EtherCAT_Slave) ||
         Traits_Of(model).bacnet == BACnet_Side::Slave || Is_Protocol_Choice_Model(model) || Has_EDS(model) ||
         Has_MIB(model);
}

// The build and every reader of the model on the project's ParGen.xml.
// Returns whether the build took it.
bool Run_Readers(int model, const Project& project) {
  const Build_Outcome b = Build(model);
  if (Has_Group(model, G_PROFINET)) Check_GSDML(model, project, b);
  if (Has_Group(model, G_EtherCAT_Slave)) {
    Check_ESI(model, project, b);
    Check_EtherCAT_Import(model, b);
  }
  if (Traits_Of(model).bacnet == BACnet_Side::Slave) Check_EDE(project, b);
  if (Has_EDS(model)) Check_EDS(model, project, b);
  if (Has_MIB(model)) Check_MIB(model, project, b);
  if (Is_Protocol_Choice_Model(model)) Check_Update_Job(model, b);
  return b.built;
}

// Every hand edit of every list and box of `model` (the files the window and
// the build are tried with).
void Every_Edit(int model) {
  ASSERT_TRUE(Has_Reader(model));
  Project project(model);
  int taken = 0, refused = 0;
  testsupport::For_Each_ParGen_Edit(model, [&](const pargen::Key_Def& key, const std::optional<std::string>& text,
                                               const std::string& file) {
    SCOPED_TRACE(std::string(key.element) + (text ? " = \"" + *text + "\"" : std::string(" left out")));
    testsupport::Write_Text(ParGen_File, file);
    ++(Run_Readers(model, project) ? taken : refused);
  });
  // Both verdicts occur on every model.
  EXPECT_GT(taken, 10);
  EXPECT_GT(refused, 10);
}

}  // namespace

// The single edits of the hand-edit table whose model has a reader.
TEST(ParGen_Readers, Read_Each_Edit_Of_The_Table_As_The_Build_Does) {
  int rows = 0;
  for (const testsupport::ParGen_Edit_Row& r : testsupport::ParGen_Edit_Rows()) {
    if (!Has_Reader(r.model)) continue;
    SCOPED_TRACE(std::string(r.what) + " (model " + std::to_string(r.model) + ")");
    Project project(r.model);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Par_Gen");
    for (const auto& [key, text] : r.context) root.append_child(key.c_str()).text().set(text.c_str());
    if (r.text) root.append_child(r.key.c_str()).text().set(r.text->c_str());
    testsupport::Write_Text(ParGen_File, testsupport::ParGen_Raw_Text(doc));
    EXPECT_EQ(Run_Readers(r.model, project), r.saved != nullptr);
    ++rows;
  }
  EXPECT_GT(rows, 10);
}

// The edits named when these readers were found reading the file their own
// way (a variant that is no item of the list, a word for a ticked box), and
// a file that is not well-formed: refused by every reader in the build's
// words.
TEST(ParGen_Readers, Refuse_What_The_Build_Refuses) {
  const std::string junk_variant =
      "<Par_Gen><Select_Device_Select_Device>GW52X9ZZ</Select_Device_Select_Device></Par_Gen>";
  for (const auto& [model, file] : std::vector<std::pair<int, std::string>>{
           {10000, junk_variant},
           {11000, junk_variant},
           {20000, junk_variant},
           {5, "<Par_Gen><BACnet_Desc_Chars_Limit>true</BACnet_Desc_Chars_Limit></Par_Gen>"},
           {10000, "<Par_Gen><Select_Device_Select_Device>GW52X8EK</Select_Device_Select_Device>"},
           {5, "<Par_Gen><BACnet_Type>0</BACnet_Type></Par_Gen>x"},
           {19, "<Par_Gen><EtherCAT_Slave_Name>a</EtherCAT_Slave_Name></Par"},
           {7, "<Par_Gen><CAN_Baud_Rate>12</CAN_Baud_Rate>"},
           {18, "<Par_Gen><SNMP_Port>161</SNMP_Port></Par"}}) {
    SCOPED_TRACE(std::to_string(model) + " " + file);
    Project project(model);
    testsupport::Write_Text(ParGen_File, file);
    EXPECT_FALSE(Run_Readers(model, project));
    EXPECT_EQ(testsupport::Read_Text(ParGen_File), file);
  }
}

// Each model of the edit table that has a reader besides the build is
// tried below, one test each (they run side by side).
TEST(ParGen_Readers, Every_Model_Of_The_Edit_Table_With_A_Reader_Is_Tried) {
  std::vector<int> with_reader;
  for (const int model : testsupport::ParGen_Edit_Models())
    if (Has_Reader(model)) with_reader.push_back(model);
  EXPECT_EQ(with_reader, (std::vector<int>{5, 16, 18, 19, 10000, 20000}));
}

TEST(ParGen_Readers, Every_Edit_Of_The_BACnet_Slave) { Every_Edit(5); }
TEST(ParGen_Readers, Every_Edit_Of_The_PROFINET_Converter) { Every_Edit(16); }
TEST(ParGen_Readers, Every_Edit_Of_The_SNMP_Agent) { Every_Edit(18); }
TEST(ParGen_Readers, Every_Edit_Of_The_EtherCAT_Converter) { Every_Edit(19); }
TEST(ParGen_Readers, Every_Edit_Of_The_X_Family) { Every_Edit(10000); }
TEST(ParGen_Readers, Every_Edit_Of_The_IO_Hub) { Every_Edit(20000); }
