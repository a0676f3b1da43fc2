// The import from the IO-Link channel file into the EtherCAT process data
// tables: the type mapping, the rows of each channel in order (process data,
// Pin 2, events, device variables), skipped channels, the question, files
// that cannot be taken (tables unchanged) and the 256-row tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iiot/EtherCAT_Import.h"
#include "iiot/EtherCAT_Rules.h"
#include "iolink/Channel_File_Project.h"
#include "platform/Grid_Model.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "support/Test_Support.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"

using namespace testsupport;

namespace {

const std::string Channels = "iiot/ethercat_import_channels.xml";

std::string Source_Path(const std::string& name) { return Fixture(name); }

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
  const iiot::Import_Result r = iiot::Import_IO_Link_Rows(Source_Path(Channels), "");
  ASSERT_EQ(r.status, iiot::Import_Result::Status::Imported) << r.error;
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
      {"Int16", "2", "Second out", "71", ""},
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

  {  // No: nothing changes.
    plat::Message_Recorder rec;
    rec.default_answer = plat::Msg_Answer::No;
    EXPECT_FALSE(iiot::Import_IO_Link(stom, mtos, Source_Path(Channels), ""));
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.last(), "This Operation delete all the rules inserted in tables. Do you want to Continue?");
    EXPECT_EQ(stom.Cells(4, 1), "kept");
  }
  Temp_Dir dir;
  const struct {
    std::string name, text, message;
  } bad[] = {{"broken.xml", "<IO-Link><IO-Link_Channels>", "cannot be read"},
             {"no_list.xml", "<IO-Link><Channels/></IO-Link>", "has no element IO-Link_Channels"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    Write_Text(dir.file(b.name), b.text);
    plat::Message_Recorder rec;
    rec.default_answer = plat::Msg_Answer::Yes;
    EXPECT_FALSE(iiot::Import_IO_Link(stom, mtos, dir.file(b.name), ""));
    ASSERT_EQ(rec.count(), 2u);
    EXPECT_NE(rec.last().find(dir.file(b.name)), std::string::npos) << rec.last();
    EXPECT_NE(rec.last().find(b.message), std::string::npos) << rec.last();
    EXPECT_EQ(stom.Cells(4, 1), "kept");
  }
  {  // No file: nothing, no message after the question.
    plat::Message_Recorder rec;
    rec.default_answer = plat::Msg_Answer::Yes;
    EXPECT_FALSE(iiot::Import_IO_Link(stom, mtos, dir.file("none.xml"), ""));
    EXPECT_EQ(rec.count(), 1u);
    EXPECT_EQ(stom.Cells(4, 1), "kept");
  }
  {
    plat::Message_Recorder rec;
    rec.default_answer = plat::Msg_Answer::Yes;
    ASSERT_TRUE(iiot::Import_IO_Link(stom, mtos, Source_Path(Channels), ""));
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

// BitLength and a variable's Length and ReadTime are read through their
// declarations, as the image reads them: a blank BitLength is 1 bit, a blank
// Length 0 (no ReadTime: no Slave To Master row); a value its declaration
// does not take (once taken as 0 or as no ReadTime) stops the import with a
// message naming the file, the channel, the row and the attribute, and the
// tables stay as they were. A flag (Enable, On_Change, On_Timer) is the word
// it spells, as the channel editor and the build take it; any other text
// (once taken as False) stops the import too. The port names an IODD the
// project lacks: the channel editor keeps its entries as stored, and the
// import reads them so.
TEST(EtherCATImport, A_Value_That_Is_None_Stops_The_Import) {
  const auto channel = [](const std::string& body) {
    return "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/>" + body +
           "</Channel></IO-Link_Channels></IO-Link>";
  };
  const auto pd_in = [](const std::string& bits) {
    return "<ProcessData><ProcessDataIn><PD_Record BitLength=\"8\" VarType=\"UIntegerT\" Name=\"a\"/>"
           "<PD_Record BitLength=\"" + bits + "\" VarType=\"UIntegerT\" Name=\"b\"/></ProcessDataIn></ProcessData>";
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
      {channel(pd_in("3000000000")), "", 2, 0},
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
  Temp_Dir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Write_Text(dir.file("channels.xml"), c.file);
    const iiot::Import_Result r = iiot::Import_IO_Link_Rows(dir.file("channels.xml"), "");
    if (c.message.empty()) {
      ASSERT_EQ(r.status, iiot::Import_Result::Status::Imported) << r.error;
      EXPECT_EQ(r.stom.size(), c.stom);
      EXPECT_EQ(r.mtos.size(), c.mtos);
      continue;
    }
    EXPECT_EQ(r.status, iiot::Import_Result::Status::Failed);
    EXPECT_TRUE(r.stom.empty() && r.mtos.empty());
    EXPECT_NE(r.error.find("\"" + dir.file("channels.xml") + "\""), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("Nothing was imported and the tables are unchanged."), std::string::npos) << r.error;
  }
  // On the grids: one error box after the question, the tables unchanged.
  ruletest::Builtin_Texts();
  plat::TGridRows stom, mtos;
  rules::Setup_Grid(iiot::EtherCAT_Slave_Def().tables[0], stom);
  rules::Setup_Grid(iiot::EtherCAT_Slave_Def().tables[1], mtos);
  stom.Set_Cells(4, 1, "kept");
  Write_Text(dir.file("channels.xml"), channel(pd_in("abc")));
  plat::Message_Recorder rec;
  rec.default_answer = plat::Msg_Answer::Yes;
  EXPECT_FALSE(iiot::Import_IO_Link(stom, mtos, dir.file("channels.xml"), ""));
  ASSERT_EQ(rec.count(), 2u);
  EXPECT_NE(rec.last().find("BitLength = abc"), std::string::npos) << rec.last();
  EXPECT_EQ(stom.Cells(4, 1), "kept");
}

TEST(EtherCATImport, TablesTakeTheFirst256Rows) {
  Temp_Dir dir;
  std::string records;
  for (int i = 0; i < 300; ++i)
    records += "<PD_Record BitLength=\"8\" Position=\"" + std::to_string(i) + "\" Bit=\"0\" Name=\"v" +
               std::to_string(i) + "\" VarType=\"UIntegerT\"/>";
  Write_Text(dir.file("big.xml"), "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\" "
                                  "Pin4Mode=\"IO-Link\"/>"
                                  "<ProcessData><ProcessDataIn>" + records +
                                      "</ProcessDataIn></ProcessData></Channel></IO-Link_Channels></IO-Link>");
  const iiot::Import_Result r = iiot::Import_IO_Link_Rows(dir.file("big.xml"), "");
  EXPECT_EQ(r.stom.size(), 256u);
  EXPECT_EQ(r.left_out_stom, 44u);
  EXPECT_EQ(r.stom.back().cells[4], "v255");

  ruletest::Builtin_Texts();
  plat::TGridRows stom, mtos;
  rules::Setup_Grid(iiot::EtherCAT_Slave_Def().tables[0], stom);
  rules::Setup_Grid(iiot::EtherCAT_Slave_Def().tables[1], mtos);
  plat::Message_Recorder rec;
  rec.default_answer = plat::Msg_Answer::Yes;
  ASSERT_TRUE(iiot::Import_IO_Link(stom, mtos, dir.file("big.xml"), ""));
  ASSERT_EQ(rec.count(), 2u);
  EXPECT_NE(rec.last().find("300 Slave To Master"), std::string::npos) << rec.last();
  EXPECT_EQ(stom.Cells(4, 256), "v255");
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
  const iiot::Import_Result r = iiot::Import_IO_Link_Rows(IOLink_SetAccess_File, Project_Path);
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
       "channel 1, process-data-in row 1, VariableId is blank"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.words);
    project.Write_Channel_File(c.file);
    const iiot::Import_Result f = iiot::Import_IO_Link_Rows(IOLink_SetAccess_File, Project_Path);
    EXPECT_EQ(f.status, iiot::Import_Result::Status::Failed);
    EXPECT_TRUE(f.stom.empty() && f.mtos.empty());
    EXPECT_NE(f.error.find("\"" + IOLink_SetAccess_File + "\" holds a value that does not fit: " + c.words),
              std::string::npos)
        << f.error;
    EXPECT_TRUE(f.error.ends_with(" Nothing was imported and the tables are unchanged.")) << f.error;
  }
}
