// The import from the IO-Link channel file into the EtherCAT process data
// tables, as the build of the active project lays the file out: the type
// mapping, the rows of each channel in order (process data, Pin 2, events,
// device variables), skipped channels, a port whose IODD the project lacks
// (its pins, and the build's warning), the question, projects the build
// refuses (in its words; tables unchanged) and the 256-row tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "iiot/EtherCAT_Import.h"
#include "iiot/EtherCAT_Rules.h"
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "iolink/Channel_File_Project.h"
#include "iolink/Project_Verdict.h"
#include "platform/Grid_Model.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "rules/support/Rule_Test.h"
#include "support/Test_Support.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"

using namespace testsupport;

namespace {

const std::string Channels = "iiot/ethercat_import_channels.xml";

// The active project of the CAN converter (whose channel editor places
// nothing itself), unless `model` says otherwise, with the channel file
// `text` and the IODDs `iodds`: each a file that is no device description
// (the channel editor keeps the port's stored lists, and the build writes
// them as stored).
struct Kept_Project {
  Channel_File_Project project;
  explicit Kept_Project(const std::string& text, const std::vector<std::string>& iodds = {"dev.xml", "other.xml"},
                        int model = dmCAN)
      : project(model) {
    for (const std::string& name : iodds) project.Add_IODD(Fixture("iolink/not_a_device.xml"), name);
    project.Write_Channel_File(text);
  }
};

// The EtherCAT editor's two grids, empty, with the texts of their columns.
struct Grids {
  plat::TGridRows stom, mtos;
  Grids() {
    ruletest::Builtin_Texts();
    rules::Setup_Grid(iiot::EtherCAT_Slave_Def().tables[0], stom);
    rules::Setup_Grid(iiot::EtherCAT_Slave_Def().tables[1], mtos);
  }
};

// The build's refusal of the active project, without its closing sentence.
std::string Build_Words() {
  const Project_Verdict verdict = image::Judge_Project(Device_Model, Active_Project_Files());
  EXPECT_FALSE(verdict.Taken()) << "the build takes the project";
  return verdict.refusal;
}

// Type, Length, Name, Position, Start Bit of a row.
std::vector<std::string> Cells(const rules::Rule_Row& row, int table) {
  const iiot::Var_Layout l = iiot::Layout_Of(table);
  return {row.cells[2], row.cells[3], row.cells[4], row.cells[static_cast<size_t>(l.position)],
          row.cells[static_cast<size_t>(l.bit)]};
}

using Expected = std::vector<std::vector<std::string>>;

}  // namespace

TEST(EtherCATImport, TypeMapping) {
  struct Case {
    const char* type;
    int bits;
    const char* result;
  } cases[] = {{"UIntegerT", 8, "UInt8"},   {"UIntegerT", 16, "UInt16"}, {"UIntegerT", 24, "UInt32"},
               {"UIntegerT", 33, "Array"},  {" integert ", 0, "Int8"},   {"IntegerT", 9, "Int16"},
               {"IntegerT", 32, "Int32"},   {"IntegerT", 40, "Array"},   {"Float32T", 64, "Float32"},
               {"BooleanT", 1, "Bool"},     {"OctetStringT", 64, "Array"}, {"", 8, "Array"},
               {"UIntegerT", -3, "UInt8"}};
  for (const Case& c : cases) EXPECT_EQ(iiot::Get_Type(c.type, c.bits), c.result) << c.type << " " << c.bits;
}

TEST(EtherCATImport, RowsOfEachChannelInOrder) {
  const Kept_Project p(Read_Text(Fixture(Channels)));
  const iiot::Import_Result r = iiot::Import_IO_Link_Rows(dmCAN);
  ASSERT_EQ(r.status, iiot::Import_Result::Status::Imported) << r.error;
  EXPECT_TRUE(r.warnings.empty());
  const Expected stom = {
      {"UInt16", "2", "Flow", "0", "0"},       {"Array", "8", "Serial", "2", "0"},
      {"Array", "5", "Wide", "10", "0"},       {"UInt32", "3", "Count", "15", "0"},
      {"Float32", "4", "Temp", "18", "0"},     {"Bool", "1", "Alarm", "22", "5"},
      {"Bool", "1", "Pin2 State", "20", "3"},  {"Bool", "1", "Overheat", "23", "0"},
      {"UInt16", "2", "Setpoint", "40", "0"},  {"Int8", "1", "Second", "70", "0"},
  };
  const Expected mtos = {
      {"UInt8", "1", "Cmd", "0", "0"},
      {"UInt16", "2", "Setpoint", "30", "0"},
      {"Bool", "1", "Lock", "33", "1"},
      {"Int16", "2", "Second out", "71", "0"},
  };
  ASSERT_EQ(r.stom.size(), stom.size());
  for (size_t i = 0; i < stom.size(); ++i) {
    EXPECT_EQ(Cells(r.stom[i], iiot::Slave_To_Master), stom[i]) << i;
    EXPECT_EQ(r.stom[i].cells[1], "Y");
    EXPECT_EQ(r.stom[i].row, static_cast<int>(i) + 1);
    EXPECT_EQ(r.stom[i].cells[iiot::ecat_stm::InitValue], "");
    EXPECT_EQ(r.stom[i].cells[iiot::ecat_stm::Group], "");
  }
  ASSERT_EQ(r.mtos.size(), mtos.size());
  for (size_t i = 0; i < mtos.size(); ++i) EXPECT_EQ(Cells(r.mtos[i], iiot::Master_To_Slave), mtos[i]) << i;
}

// A port in IO-Link mode whose IODD the project's IODD folder lacks: the
// build writes it with its pins and time-out only, and the import gives its
// pin rows only (not its stored lists) and the build's warning.
TEST(EtherCATImport, A_Port_Without_Its_IODD_Gives_Its_Pins) {
  const Kept_Project p(Read_Text(Fixture(Channels)), {"other.xml"});
  const iiot::Import_Result r = iiot::Import_IO_Link_Rows(dmCAN);
  ASSERT_EQ(r.status, iiot::Import_Result::Status::Imported) << r.error;
  const Expected stom = {{"Bool", "1", "Pin2 State", "20", "3"}, {"Int8", "1", "Second", "70", "0"}};
  const Expected mtos = {{"Int16", "2", "Second out", "71", "0"}};
  ASSERT_EQ(r.stom.size(), stom.size());
  for (size_t i = 0; i < stom.size(); ++i) EXPECT_EQ(Cells(r.stom[i], iiot::Slave_To_Master), stom[i]) << i;
  ASSERT_EQ(r.mtos.size(), mtos.size());
  for (size_t i = 0; i < mtos.size(); ++i) EXPECT_EQ(Cells(r.mtos[i], iiot::Master_To_Slave), mtos[i]) << i;
  EXPECT_EQ(r.warnings, std::vector<std::string>{
                            "The IODD files of these IO-Link channels are not in the project's IODD folder: channel 1 "
                            "(\"dev.xml\"). These channels are written with their pins and time-out only, without "
                            "bit rate, cycle time, parameters, process data and events."});

  // On the grids: the rows, then the warning.
  Grids g;
  plat::Message_Recorder rec;
  rec.default_answer = plat::Msg_Answer::Yes;
  ASSERT_TRUE(iiot::Import_IO_Link(g.stom, g.mtos));
  ASSERT_EQ(rec.count(), 2u);
  EXPECT_EQ(rec.last(), r.warnings[0]);
  EXPECT_EQ(g.stom.Cells(4, 1), "Pin2 State");
  EXPECT_EQ(g.mtos.Cells(4, 1), "Second out");
}

TEST(EtherCATImport, CommandOnTheGrids) {
  ruletest::Builtin_Texts();
  const rules::Editor_Def& def = iiot::EtherCAT_Slave_Def();
  plat::TGridRows stom, mtos;
  rules::Setup_Grid(def.tables[0], stom);
  rules::Setup_Grid(def.tables[1], mtos);
  rules::Clear_Grid(def.tables[0], stom);
  rules::Clear_Grid(def.tables[1], mtos);
  stom.Set_Cells(2, 1, "Int8");
  stom.Set_Cells(4, 1, "kept");
  stom.Set_Cells(2, 200, "Int8");
  mtos.Set_Cells(2, 1, "Int8");

  const Kept_Project p(Read_Text(Fixture(Channels)));
  const std::string channels = Read_Text(IOLink_SetAccess_File);
  {  // No: nothing changes.
    plat::Message_Recorder rec;
    rec.default_answer = plat::Msg_Answer::No;
    EXPECT_FALSE(iiot::Import_IO_Link(stom, mtos));
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.last(), "This Operation delete all the rules inserted in tables. Do you want to Continue?");
    EXPECT_EQ(stom.Cells(4, 1), "kept");
  }
  // A channel file the build cannot read, in its words; one without its
  // list of channels, in the import's.
  const struct {
    std::string name, text;
    bool build_refuses;
  } bad[] = {{"not well-formed", "<IO-Link><IO-Link_Channels>", true},
             {"no list", "<IO-Link><Channels/></IO-Link>", false}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    Write_Text(IOLink_SetAccess_File, b.text);
    const std::string words = b.build_refuses ? Build_Words()
                                              : "The project file \"" + IOLink_SetAccess_File +
                                                    "\" holds no element IO-Link_Channels, so no IO-Link "
                                                    "channel to import.";
    plat::Message_Recorder rec;
    rec.default_answer = plat::Msg_Answer::Yes;
    EXPECT_FALSE(iiot::Import_IO_Link(stom, mtos));
    ASSERT_EQ(rec.count(), 2u);
    EXPECT_EQ(rec.last(), words + " Nothing was imported and the tables are unchanged.");
    EXPECT_EQ(stom.Cells(4, 1), "kept");
  }
  {
    pugi::xml_document doc;
    std::string reason;
    Write_Text(IOLink_SetAccess_File, bad[0].text);
    ASSERT_FALSE(plat::Xml_Load(doc, IOLink_SetAccess_File, &reason));
    EXPECT_EQ(Build_Words(), "The project file \"" + IOLink_SetAccess_File + "\" cannot be read: " + reason + ".");
  }
  {  // No file: nothing, no message after the question.
    std::filesystem::remove(IOLink_SetAccess_File);
    plat::Message_Recorder rec;
    rec.default_answer = plat::Msg_Answer::Yes;
    EXPECT_FALSE(iiot::Import_IO_Link(stom, mtos));
    EXPECT_EQ(rec.count(), 1u);
    EXPECT_EQ(stom.Cells(4, 1), "kept");
  }
  {
    Write_Text(IOLink_SetAccess_File, channels);
    plat::Message_Recorder rec;
    rec.default_answer = plat::Msg_Answer::Yes;
    ASSERT_TRUE(iiot::Import_IO_Link(stom, mtos));
    EXPECT_EQ(rec.count(), 1u);
    EXPECT_EQ(stom.Cells(4, 1), "Flow");
    EXPECT_EQ(stom.Cells(2, 10), "Int8");
    EXPECT_EQ(stom.Cells(2, 11), "");
    EXPECT_TRUE(stom.Checked(1, 11));
    EXPECT_TRUE(stom.Checked(1, 1));
    EXPECT_EQ(stom.Cells(2, 200), "");  // cleared
    EXPECT_EQ(mtos.Cells(4, 4), "Second out");
    EXPECT_EQ(mtos.Cells(2, 5), "");
  }
}

// BitLength and a variable's Length and ReadTime are read as the build reads
// them, through their declarations: a blank BitLength is 1 bit, a blank
// Length 0 (no ReadTime: no Slave To Master row); a value its declaration
// does not take (once taken as 0 or as no ReadTime) stops the import in the
// build's words (naming the file, the channel, the row and the attribute),
// and the tables stay as they were. A flag (Enable, On_Change, On_Timer) is
// the word it spells, as the channel editor and the build take it; any
// other text (once taken as False) stops the import too. The port's IODD is
// in the project but is no device the editor can use: the editor keeps its
// entries as stored, and the build writes them so.
TEST(EtherCATImport, A_Value_That_Is_None_Stops_The_Import) {
  const auto channel = [](const std::string& body) {
    return "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/>" + body +
           "</Channel></IO-Link_Channels></IO-Link>";
  };
  const auto pd_in = [](const std::string& bits) {
    return "<ProcessData><ProcessDataIn><PD_Record BitLength=\"8\" Position=\"0\" Bit=\"0\" VarType=\"UIntegerT\" "
           "Name=\"a\"/><PD_Record BitLength=\"" + bits + "\" Position=\"1\" Bit=\"0\" VarType=\"UIntegerT\" "
           "Name=\"b\"/></ProcessDataIn></ProcessData>";
  };
  const auto variable = [](const std::string& attrs) {
    return "<Variables><Variable Enable=\"False\" ReadTime=\"x\" Length=\"x\"/><Variable Enable=\"True\" "
           "VarType=\"UIntegerT\" Name=\"v\" " + attrs + "/></Variables>";
  };
  const struct {
    std::string file;
    std::string message;  // empty: imported
    size_t stom = 0, mtos = 0;
  } cases[] = {
      {channel(pd_in("abc")), "channel 1, process-data-in row 2, BitLength = abc"},
      {channel(pd_in("1.5")), "channel 1, process-data-in row 2, BitLength = 1.5"},
      // Taken by its declaration, but past the input area.
      {channel(pd_in("3000000000")),
       "holds more data than the gateway's input area takes: the data of the IO-Link channels end at byte "
       "375000001"},
      {channel(pd_in("4294967296")),
       "channel 1, process-data-in row 2, BitLength = 4294967296 (the field holds 0 to 4294967295)"},
      {channel(variable("ReadTime=\"65536\" Length=\"8\"")), "channel 1, parameter row 2, ReadTime = 65536"},
      {channel(variable("ReadTime=\"-1\" Length=\"8\"")), "channel 1, parameter row 2, ReadTime = -1"},
      {channel(pd_in("")), "", 2, 0},
      {channel(variable("ReadTime=\"3000000000\" Length=\"8\"")), "channel 1, parameter row 2, ReadTime = 3000000000"},
      {channel(variable("ReadTime=\"abc\" Length=\"8\"")), "channel 1, parameter row 2, ReadTime = abc"},
      {channel(variable("ReadTime=\"0\" Length=\"$10\" On_Change=\"True\"")), "", 1, 1},
      {channel(variable("ReadTime=\"\" Length=\"\" On_Change=\"True\"")), "", 0, 1},
      {channel(variable("ReadTime=\"5\" Length=\"x\"")), "channel 1, parameter row 2, Length = x"},
      {channel("<Variables><Variable Enable=\" true \" VarType=\"UIntegerT\" Name=\"v\" ReadTime=\"0\" "
               "Length=\"8\" On_Timer=\"TRUE\"/></Variables>"),
       "", 1, 1},
      {channel("<Variables><Variable Enable=\"2\" Length=\"8\"/></Variables>"),
       "channel 1, parameter row 1, Enable = 2 (the field holds one of True or False)."},
      {channel(variable("ReadTime=\"0\" Length=\"8\" On_Change=\"yes\"")),
       "channel 1, parameter row 2, On_Change = yes"},
      {channel("<Events><Event Enable=\"true\" Name=\"e\" Position=\"1\" Bit=\"0\"/></Events>"), "", 1, 0},
      {channel("<Events><Event Enable=\"False\"/><Event Enable=\"on\"/></Events>"),
       "channel 1, event row 2, Enable = on"},
  };
  const Kept_Project p("", {"dev.xml"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Write_Text(IOLink_SetAccess_File, c.file);
    const iiot::Import_Result r = iiot::Import_IO_Link_Rows(dmCAN);
    if (c.message.empty()) {
      ASSERT_EQ(r.status, iiot::Import_Result::Status::Imported) << r.error;
      EXPECT_EQ(r.stom.size(), c.stom);
      EXPECT_EQ(r.mtos.size(), c.mtos);
      continue;
    }
    EXPECT_EQ(r.status, iiot::Import_Result::Status::Failed);
    EXPECT_TRUE(r.stom.empty() && r.mtos.empty());
    EXPECT_EQ(r.error, Build_Words() + " Nothing was imported and the tables are unchanged.");
    EXPECT_NE(r.error.find("\"" + IOLink_SetAccess_File + "\""), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
  }
  // On the grids: one error box after the question, the tables unchanged.
  Grids g;
  g.stom.Set_Cells(4, 1, "kept");
  Write_Text(IOLink_SetAccess_File, channel(pd_in("abc")));
  plat::Message_Recorder rec;
  rec.default_answer = plat::Msg_Answer::Yes;
  EXPECT_FALSE(iiot::Import_IO_Link(g.stom, g.mtos));
  ASSERT_EQ(rec.count(), 2u);
  EXPECT_NE(rec.last().find("BitLength = abc"), std::string::npos) << rec.last();
  EXPECT_EQ(g.stom.Cells(4, 1), "kept");
}

// The tables take 256 rows each: the rows beyond are left out with one
// warning. (A port holds at most 255 items in the image: the rows come from
// two ports.)
TEST(EtherCATImport, TablesTakeTheFirst256Rows) {
  std::string ports;
  for (int port = 0; port < 2; ++port) {
    std::string records;
    for (int i = port * 150; i < port * 150 + 150; ++i)
      records += "<PD_Record BitLength=\"8\" Position=\"" + std::to_string(i) + "\" Bit=\"0\" Name=\"v" +
                 std::to_string(i) + "\" VarType=\"UIntegerT\"/>";
    ports += "<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/><ProcessData><ProcessDataIn>" + records +
             "</ProcessDataIn></ProcessData></Channel>";
  }
  const Kept_Project p("<IO-Link><IO-Link_Channels>" + ports + "</IO-Link_Channels></IO-Link>", {"dev.xml"});
  const iiot::Import_Result r = iiot::Import_IO_Link_Rows(dmCAN);
  ASSERT_EQ(r.status, iiot::Import_Result::Status::Imported) << r.error;
  EXPECT_EQ(r.stom.size(), 256u);
  EXPECT_EQ(r.left_out_stom, 44u);
  EXPECT_EQ(r.stom.back().cells[4], "v255");

  Grids g;
  plat::Message_Recorder rec;
  rec.default_answer = plat::Msg_Answer::Yes;
  ASSERT_TRUE(iiot::Import_IO_Link(g.stom, g.mtos));
  ASSERT_EQ(rec.count(), 2u);
  EXPECT_EQ(rec.last(), "The project file \"" + IOLink_SetAccess_File +
                           "\" gives more rows than the tables have (300 Slave To Master, 0 Master To Slave, 256 rows "
                           "each): only the first 256 of each table were imported.");
  EXPECT_EQ(g.stom.Cells(4, 256), "v255");
}

// A port with more items than the image holds (255): the import refuses the
// project in the build's words and brings in no row.
TEST(EtherCATImport, A_Port_Past_The_Image_Brings_In_Nothing) {
  std::string records;
  for (int i = 0; i < 256; ++i)
    records += "<PD_Record BitLength=\"8\" Position=\"" + std::to_string(i) + "\" Bit=\"0\" Name=\"v" +
               std::to_string(i) + "\" VarType=\"UIntegerT\"/>";
  const Kept_Project p("<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/>"
                         "<ProcessData><ProcessDataIn>" + records +
                             "</ProcessDataIn></ProcessData></Channel></IO-Link_Channels></IO-Link>",
                         {"dev.xml"});
  const iiot::Import_Result r = iiot::Import_IO_Link_Rows(dmCAN);
  EXPECT_EQ(r.status, iiot::Import_Result::Status::Failed);
  EXPECT_EQ(r.error, "Error in Channel #01!! Too many ProcessData In items: 256, a channel can hold at most 255. The "
                     "project file \"" + IOLink_SetAccess_File +
                         "\" holds 256 process-data-in items on IO-Link channel 1; a channel can hold at most 255. "
                         "Nothing was imported and the tables are unchanged.");
  EXPECT_EQ(r.error, Build_Words() + " Nothing was imported and the tables are unchanged.");
  EXPECT_TRUE(r.stom.empty() && r.mtos.empty());
  EXPECT_EQ(r.left_out_stom, 0u);
}

// A port whose device the channel editor uses: the rows are the entries the
// editor lays over the device, with the device's lengths and types and the
// places the editor holds; a type other than the device's, an entry the
// file repeats, or one without its key, is refused as the build refuses it,
// in its words, and nothing is imported.
TEST(EtherCATImport, Rows_Are_The_Entries_The_Channel_Editor_Lays_Over_The_Device) {
  Channel_File_Project project(dmCAN);
  project.Add_IODD(Fixture("iolink/text_record_device.xml"), "dev.xml");
  project.Write_Saved_Channel_File(
      "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/></Channel>"
      "</IO-Link_Channels></IO-Link>");
  const std::string saved = project.Channel_File();
  const iiot::Import_Result r = iiot::Import_IO_Link_Rows(dmCAN);
  ASSERT_EQ(r.status, iiot::Import_Result::Status::Imported) << r.error;
  const Expected stom = {{"Int16", "2", "Input", "0", "0"}, {"Int16", "2", "Input", "2", "0"}};
  ASSERT_EQ(r.stom.size(), stom.size());
  for (size_t i = 0; i < stom.size(); ++i) EXPECT_EQ(Cells(r.stom[i], iiot::Slave_To_Master), stom[i]) << i;
  ASSERT_FALSE(r.mtos.empty());

  // A process-data type written by hand other than the device's.
  std::string typed = saved;
  for (size_t at = typed.find("<PD_Record "); at != std::string::npos; at = typed.find("<PD_Record ", at + 1)) {
    const size_t type = typed.find("VarType=\"IntegerT\"", at);
    if (type < typed.find("/>", at))
      typed.replace(type, std::string("VarType=\"IntegerT\"").size(), "VarType=\"Float32T\"");
  }
  ASSERT_NE(typed, saved);

  // A process-data record repeated, or without its key.
  const size_t record = saved.find("<PD_Record ");
  ASSERT_NE(record, std::string::npos);
  const std::string element = saved.substr(record, saved.find("/>", record) + 2 - record);
  const struct {
    std::string file;
    std::string words;
  } refused[] = {
      {typed,
       "channel 1, process-data-in row 1, VarType = Float32T (the field holds the value its device \"dev.xml\" gives, "
       "IntegerT)."},
      {std::string(saved).insert(record, element), "channel 1, process-data-in row 2"},
      {std::string(saved).replace(saved.find("VariableId=", record), std::string("VariableId=").size(), "Other="),
       "channel 1, process-data-in row 1, VariableId is missing from the file"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.words);
    project.Write_Channel_File(c.file);
    const iiot::Import_Result f = iiot::Import_IO_Link_Rows(dmCAN);
    EXPECT_EQ(f.status, iiot::Import_Result::Status::Failed);
    EXPECT_TRUE(f.stom.empty() && f.mtos.empty());
    EXPECT_NE(f.error.find("\"" + IOLink_SetAccess_File + "\" holds a value that does not fit: " + c.words),
              std::string::npos)
        << f.error;
    EXPECT_EQ(f.error, Build_Words() + " Nothing was imported and the tables are unchanged.");
  }
}
