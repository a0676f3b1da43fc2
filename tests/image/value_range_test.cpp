// A value read from a project file is never narrowed in silence: at every
// place where the image stores such a value in a narrower field, the largest
// value the field holds is stored as it is (the banks differ from those of the
// value one below it only in that field's bytes, which hold the value), and
// one past it stops the build with one message naming the file, the entry and
// the field with its value, and no bank file is written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "common/UComon.h"

using imagetest::Test_Project;

namespace {

using Bytes = std::vector<uint8_t>;
using Banks = std::map<std::string, Bytes>;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Replace_V(std::string text, const std::string& value) {
  for (size_t at; (at = text.find("{V}")) != std::string::npos;) text.replace(at, 3, value);
  return text;
}

// One place where the image narrows a value of a project file.
struct Site {
  const char* name;
  int model;
  std::string* file;        // the project file (its path global, set by Test_Project)
  std::string content;      // the file with {V} where the value stands
  int64_t max;              // the largest value the field holds
  int width;                // its bytes in the bank
  const char* entry;        // how the message names the entry
  const char* field;        // and the field
  int64_t past = 0;         // the value that does not fit (0: max + 1)
  bool with_iodd = false;   // the project's IODD folder holds menus.xml
};

const char* kIODD = "iodd/menus_device.xml";

std::string Channel(const std::string& iodd_attrs, const std::string& body = "") {
  return "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"menus.xml\" Pin4Mode=\"IO-Link\" " + iodd_attrs +
         "/>" + body + "</Channel></IO-Link_Channels></IO-Link>";
}
std::string Variable(const std::string& attrs) {
  const std::string index = attrs.find("Index=") == std::string::npos ? "Index=\"24\" " : "";
  return Channel("", "<Variables><Variable Enable=\"False\" Index=\"1\"/><Variable Enable=\"True\" " + index +
                         attrs + "/></Variables>");
}
std::string PD_In(const std::string& attrs) {
  return Channel("", "<ProcessData><ProcessDataIn><PD_Record BitLength=\"16\" " + attrs +
                         "/></ProcessDataIn></ProcessData>");
}
std::string Event(const std::string& attrs) {
  return Channel("", "<Events><Event Enable=\"True\" Code=\"16912\" TimeOut=\"1000\" Position=\"30\" Bit=\"2\"/>"
                     "<Event Enable=\"True\" " + attrs + "/></Events>");
}
std::string Modbus(const std::string& attrs) {
  return "<EtherNetIP_to_Modbus><Modbus_Read><row Enable=\"Y\" Type=\"Holding Register\" PollTime=\"1000\" "
         "MaxError=\"0\" Swap=\"N\" SwapWord=\"N\" OnChange=\"N\" Mnemonic=\"\" " + attrs +
         "/></Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>";
}
const char* kModbus_Base = "Slave_ID=\"1\" Address=\"0\" NPoint=\"1\" Position=\"0\" Bit=\"\"";
std::string BACnet(const std::string& attrs) {
  return "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\" " +
         attrs + "/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>";
}
std::string SNMP(const std::string& attrs) {
  return "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"\" "
         "On_Command=\"\" On_Timer=\"Y\" Time=\"1000\" Description=\"temp\" IP_Address=\"192.168.1.125\" "
         "Conversion=\"None\" Mnemonic=\"\" " + attrs + "/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>";
}
std::string EtherCAT(const std::string& row_attrs) {
  return "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master><row Enable=\"Y\" Name=\"Run\" "
         "Group=\"\" Mnemonic=\"\" " + row_attrs +
         "/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>";
}

std::vector<Site> Sites() {
  const std::string pd_base = "Position=\"10\" Bit=\"0\" UnitCode=\"1001\" BitOffset=\"0\"";
  auto pd = [&](const char* attr) {
    std::string attrs = pd_base;
    const std::string key = std::string(attr) + "=\"";
    attrs.replace(attrs.find(key), attrs.find('"', attrs.find(key) + key.size()) + 1 - attrs.find(key),
                  key + "{V}\"");
    return PD_In(attrs);
  };
  return {
      // IO-Link channel file: the port's header
      {"Pin4Pos", 9, &IOLink_SetAccess_File, Channel("Pin4Pos=\"{V}\""), 65535, 2, "channel 1", "Pin4Pos"},
      {"Pin4Bit", 9, &IOLink_SetAccess_File, Channel("Pin4Bit=\"{V}\""), 65535, 2, "channel 1", "Pin4Bit"},
      {"Pin2Pos", 9, &IOLink_SetAccess_File, Channel("Pin2Pos=\"{V}\""), 65535, 2, "channel 1", "Pin2Pos"},
      {"Pin2Bit", 9, &IOLink_SetAccess_File, Channel("Pin2Bit=\"{V}\""), 65535, 2, "channel 1", "Pin2Bit"},
      {"TimeOut", 9, &IOLink_SetAccess_File, Channel("TimeOut=\"{V}\""), 65535, 2, "channel 1", "TimeOut"},
      // its parameters (row 2: the first row is disabled)
      {"Index", 9, &IOLink_SetAccess_File, Variable("Index=\"{V}\""), 65535, 2, "channel 1, parameter row 2", "Index",
       0, true},
      {"SubIndex", 9, &IOLink_SetAccess_File, Variable("SubIndex=\"{V}\""), 255, 1, "channel 1, parameter row 2",
       "SubIndex", 0, true},
      {"parameter Position", 9, &IOLink_SetAccess_File, Variable("Position=\"{V}\""), 65535, 2,
       "channel 1, parameter row 2", "Position", 0, true},
      {"parameter Bit", 9, &IOLink_SetAccess_File, Variable("Bit=\"{V}\""), 255, 1, "channel 1, parameter row 2",
       "Bit", 0, true},
      {"ReadPos", 9, &IOLink_SetAccess_File, Variable("ReadPos=\"{V}\""), 65535, 2, "channel 1, parameter row 2",
       "ReadPos", 0, true},
      {"ReadBit", 9, &IOLink_SetAccess_File, Variable("ReadBit=\"{V}\""), 255, 1, "channel 1, parameter row 2",
       "ReadBit", 0, true},
      {"Length", 9, &IOLink_SetAccess_File, Variable("Length=\"{V}\""), 65535, 2, "channel 1, parameter row 2",
       "Length", 0, true},
      {"ReadTime", 9, &IOLink_SetAccess_File, Variable("ReadTime=\"{V}\""), 65535, 2, "channel 1, parameter row 2",
       "ReadTime", 0, true},
      {"SubindexAccessSupported", 9, &IOLink_SetAccess_File, Variable("SubindexAccessSupported=\"{V}\""), 255, 1,
       "channel 1, parameter row 2", "SubindexAccessSupported", 0, true},
      {"Time below zero", 9, &IOLink_SetAccess_File, Variable("Time=\"{V}\""), 2147483647, 4,
       "channel 1, parameter row 2", "Time", -1, true},
      {"Value above 32 bits", 9, &IOLink_SetAccess_File, Variable("VarType=\"UIntegerT\" Value=\"{V}\""),
       4294967295, 4, "channel 1, parameter row 2", "Value", 0, true},
      {"Value below the signed 32 bits", 9, &IOLink_SetAccess_File,
       Variable("VarType=\"IntegerT\" Value=\"{V}\""), 4294967295, 4, "channel 1, parameter row 2", "Value",
       -2147483649LL, true},
      // its process data
      {"UnitCode", 9, &IOLink_SetAccess_File, pd("UnitCode"), 65535, 2, "channel 1, process-data-in row 1",
       "UnitCode", 0, true},
      {"UnitCode below -1", 9, &IOLink_SetAccess_File, pd("UnitCode"), 65535, 2, "channel 1, process-data-in row 1",
       "UnitCode", -2, true},
      {"process-data Position", 9, &IOLink_SetAccess_File, pd("Position"), 65535, 2,
       "channel 1, process-data-in row 1", "Position", 0, true},
      {"process-data Bit", 9, &IOLink_SetAccess_File, pd("Bit"), 65535, 2, "channel 1, process-data-in row 1", "Bit",
       0, true},
      {"BitOffset below zero", 9, &IOLink_SetAccess_File, pd("BitOffset"), 2147483647, 4,
       "channel 1, process-data-in row 1", "BitOffset", -1, true},
      // its events (row 2)
      {"event Code", 9, &IOLink_SetAccess_File, Event("Code=\"{V}\" Position=\"0\" Bit=\"0\""), 65535, 2,
       "channel 1, event row 2", "Code", 0, true},
      {"event Position", 9, &IOLink_SetAccess_File, Event("Code=\"1\" Position=\"{V}\" Bit=\"0\""), 65535, 2,
       "channel 1, event row 2", "Position", 0, true},
      {"event Bit", 9, &IOLink_SetAccess_File, Event("Code=\"1\" Position=\"0\" Bit=\"{V}\""), 255, 1,
       "channel 1, event row 2", "Bit", 0, true},
      // ParGen.xml
      {"EtherCAT node address", 19, &ParGen_File,
       "<Par_Gen><EtherCAT_Slave_Node_Address>{V}</EtherCAT_Slave_Node_Address></Par_Gen>", 65535, 2,
       "the key EtherCAT_Slave_Node_Address", "value"},
      {"Modbus TCP slave port", 3, &ParGen_File,
       "<Par_Gen><Modbus_TCP_Slave_Port>{V}</Modbus_TCP_Slave_Port></Par_Gen>", 65535, 2,
       "the key Modbus_TCP_Slave_Port", "value"},
      {"IP address byte", 3, &ParGen_File, "<Par_Gen><Modbus_TCP_Slave_IP4>{V}</Modbus_TCP_Slave_IP4></Par_Gen>", 255,
       1, "the key Modbus_TCP_Slave_IP4", "value"},
      // rule files
      {"Modbus Position", 0, &ModbusM_SetAccess_File,
       Modbus("Slave_ID=\"1\" Address=\"0\" NPoint=\"1\" Position=\"{V}\" Bit=\"\""), 65535, 2,
       "row 1 of Modbus_Read", "Position"},
      {"Modbus Slave_ID", 0, &ModbusM_SetAccess_File,
       Modbus("Slave_ID=\"{V}\" Address=\"0\" NPoint=\"1\" Position=\"0\" Bit=\"\""), 255, 1,
       "row 1 of Modbus_Read", "Slave_ID"},
      {"Modbus Address", 0, &ModbusM_SetAccess_File,
       Modbus("Slave_ID=\"1\" Address=\"{V}\" NPoint=\"1\" Position=\"0\" Bit=\"\""), 65535, 2,
       "row 1 of Modbus_Read", "Address"},
      {"BACnet Eng_Unit", 5, &BACnet_Slave_SetAccess_File,
       BACnet("Eng_Unit=\"{V}\" Position=\"0\" Bit=\"\" Length=\"4\""), 65535, 2, "row 1 of BACnet_in_Read",
       "Eng_Unit"},
      {"SNMP Position", 18, &SNMP_Trap_File, SNMP("Position=\"{V}\" Bit=\"0\" NumBits=\"16\""), 65535, 2,
       "row 1 of SNMP_Trap_Read", "Position"},
      {"SNMP NumBits", 18, &SNMP_Trap_File, SNMP("Position=\"5\" Bit=\"0\" NumBits=\"{V}\""), 65535, 2,
       "row 1 of SNMP_Trap_Read", "NumBits"},
      {"CAN byte position", 6, &CAN_Rec_Frames_File,
       "<Receive_Frames><row Enable=\"Y\" COBID=\"1\" Dim=\"1\" Byte1=\"{V}\"/></Receive_Frames>", 65535, 2,
       "row 1", "Byte1"},
      {"CANopen SDO SubIndex", 7, &SDO_Server_CANopen_File,
       "<SDO_Server_CANopen><SDO_Read><row Index=\"8192\" SubIndex=\"{V}\" NByte=\"1\" Address_B1=\"9\" "
       "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"m\"/></SDO_Read><SDO_Write/></SDO_Server_CANopen>",
       255, 1, "row 1 of SDO_Read", "SubIndex"},
      {"CANopen SDO byte position", 7, &SDO_Server_CANopen_File,
       "<SDO_Server_CANopen><SDO_Read><row Index=\"8192\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"{V}\" "
       "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"m\"/></SDO_Read><SDO_Write/></SDO_Server_CANopen>",
       65535, 2, "row 1 of SDO_Read", "Address_B1"},
      {"J1939 TP_Start", 12, &J1939_Rec_Frames_File,
       "<Receive_J1939><row DP=\"1\" PGN=\"0xFEF1\" SA=\"0\" TP_Start=\"{V}\"/></Receive_J1939>", 65535, 2, "row 1",
       "TP_Start"},
      {"EtherCAT BitStart", 19, &EtherCAT_Slave_File,
       EtherCAT("Type=\"Bool\" Length=\"\" InitValue=\"\" Position=\"0\" BitStart=\"{V}\""), 255, 1,
       "row 1 of EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master", "BitStart"},
      {"EtherCAT UInt8 initial value", 19, &EtherCAT_Slave_File,
       EtherCAT("Type=\"UInt8\" Length=\"\" InitValue=\"{V}\" Position=\"0\" BitStart=\"0\""), 255, 1,
       "row 1 of EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master", "InitValue"},
      {"EtherCAT Int16 initial value", 19, &EtherCAT_Slave_File,
       EtherCAT("Type=\"Int16\" Length=\"\" InitValue=\"{V}\" Position=\"0\" BitStart=\"0\""), 65535, 2,
       "row 1 of EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master", "InitValue", -32769},
  };
}

// Builds the project with `value` in the site's file: the bank files, or
// the one message of a stopped build.
struct Outcome {
  bool built = false;
  Banks banks;
  std::string message;
  size_t messages = 0;
};

// The channel file's ports name menus.xml, which the project's IODD folder holds.
bool Needs_IODD(const Site& s) { return s.with_iodd || s.file == &IOLink_SetAccess_File; }

Outcome Build(const Site& s, int64_t value) {
  Test_Project project(s.model);
  if (Needs_IODD(s))
    project.Write_File("IODD/menus.xml", testsupport::Read_Text(testsupport::Fixture(kIODD)));
  testsupport::Write_Text(*s.file, Replace_V(s.content, std::to_string(value)));
  plat::Message_Recorder rec;
  Outcome o;
  o.built = Create_Bin_Memory();
  if (o.built) {
    EXPECT_TRUE(Save_Bin_Files());
    for (const std::string& name : project.Bin_Files()) o.banks[name] = project.Bin(name);
  } else {
    EXPECT_FALSE(Save_Bin_Files());
    EXPECT_TRUE(project.Bin_Files().empty());
  }
  o.messages = rec.count();
  o.message = rec.count() ? rec.messages.front().text : "";
  return o;
}

Bytes LE(int64_t value, int width) {
  Bytes b;
  for (int i = 0; i < width; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
  return b;
}

// Every byte in which the banks of `high` differ from those of `low` lies in
// a field of `width` bytes that holds `high` in the one and `low` in the
// other; the parameter block's checksum (its last 4 bytes) aside. At least
// one such field.
void Expect_Stored_As_Is(const Banks& low, const Banks& high, int64_t low_value, int64_t high_value, int width) {
  ASSERT_EQ(low.size(), high.size());
  size_t fields = 0;
  for (const auto& [name, a] : low) {
    SCOPED_TRACE(name);
    const Bytes& b = high.at(name);
    ASSERT_EQ(a.size(), b.size());
    const bool param_block = a.size() == 2048 && name.rfind("bank1", 0) == 0;
    const size_t end = param_block ? 2044 : a.size();
    for (size_t d = 0; d < end; ++d) {
      if (a[d] == b[d]) continue;
      bool found = false;
      for (size_t s = d >= static_cast<size_t>(width - 1) ? d - (width - 1) : 0; s <= d && !found; ++s) {
        if (s + width > b.size()) break;
        const Bytes in_a(a.begin() + static_cast<std::ptrdiff_t>(s), a.begin() + static_cast<std::ptrdiff_t>(s + width));
        const Bytes in_b(b.begin() + static_cast<std::ptrdiff_t>(s), b.begin() + static_cast<std::ptrdiff_t>(s + width));
        if (in_a == LE(low_value, width) && in_b == LE(high_value, width)) {
          found = true;
          ++fields;
          d = s + width - 1;
        }
      }
      ASSERT_TRUE(found) << "byte " << d << " differs outside a field holding the value";
    }
  }
  EXPECT_GE(fields, 1u);
}

}  // namespace

TEST(Value_Range, Largest_Value_Is_Stored_As_Is_And_One_Past_It_Stops_The_Build) {
  for (const Site& s : Sites()) {
    SCOPED_TRACE(s.name);
    const Outcome low = Build(s, s.max - 1);
    EXPECT_EQ(low.messages, 0u) << low.message;
    const Outcome high = Build(s, s.max);
    ASSERT_TRUE(low.built) << low.message;
    ASSERT_TRUE(high.built) << high.message;
    EXPECT_EQ(high.messages, 0u) << high.message;
    Expect_Stored_As_Is(low.banks, high.banks, s.max - 1, s.max, s.width);

    const int64_t past = s.past != 0 ? s.past : s.max + 1;
    const Outcome bad = Build(s, past);
    EXPECT_FALSE(bad.built);
    // One message for the build, one for the save that writes nothing.
    EXPECT_EQ(bad.messages, 2u);
    EXPECT_TRUE(Contains(bad.message, "No configuration image was written.")) << bad.message;
  }
}

TEST(Value_Range, The_Message_Names_The_File_The_Entry_And_The_Field_With_Its_Value) {
  for (const Site& s : Sites()) {
    SCOPED_TRACE(s.name);
    const int64_t past = s.past != 0 ? s.past : s.max + 1;
    Test_Project project(s.model);
    if (Needs_IODD(s))
      project.Write_File("IODD/menus.xml", testsupport::Read_Text(testsupport::Fixture(kIODD)));
    testsupport::Write_Text(*s.file, Replace_V(s.content, std::to_string(past)));
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    ASSERT_EQ(rec.count(), 1u);
    const std::string m = rec.last();
    EXPECT_TRUE(Contains(m, "\"" + *s.file + "\"")) << m;
    EXPECT_TRUE(Contains(m, std::string(": ") + s.entry + ", ")) << m;
    EXPECT_TRUE(Contains(m, std::string(s.field) + " = " + std::to_string(past))) << m;
    EXPECT_TRUE(project.Bin_Files().empty());
  }
}

TEST(Value_Range, Forms_The_Program_Writes_Stay_As_They_Were) {
  // The channel editor stores -1 for a process-data item without a unit
  // code and for an event without a code: the gateway reads 0xFFFF.
  for (const std::string& file : {PD_In("Position=\"10\" Bit=\"0\" UnitCode=\"-1\""),
                                  Event("Code=\"-1\" Position=\"0\" Bit=\"0\"")}) {
    SCOPED_TRACE(file);
    Test_Project project(9);
    project.Write_File("IODD/menus.xml", testsupport::Read_Text(testsupport::Fixture(kIODD)));
    testsupport::Write_Text(IOLink_SetAccess_File, file);
    plat::Message_Recorder rec;
    ASSERT_TRUE(Create_Bin_Memory()) << rec.last();
    ASSERT_TRUE(Save_Bin_Files());
    const Bytes bank = project.Bin("bank2.bin");
    const Bytes ffff = {0xFF, 0xFF};
    EXPECT_NE(std::search(bank.begin(), bank.end(), ffff.begin(), ffff.end()), bank.end());
  }
  // A signed device value keeps its two's complement; the RTU read file's
  // "no topic" (-1) builds.
  {
    Test_Project project(9);
    project.Write_File("IODD/menus.xml", testsupport::Read_Text(testsupport::Fixture(kIODD)));
    testsupport::Write_Text(IOLink_SetAccess_File, Variable("VarType=\"IntegerT\" Value=\"-2147483648\""));
    plat::Message_Recorder rec;
    EXPECT_TRUE(Create_Bin_Memory()) << rec.last();
  }
  {
    Test_Project project(0);
    testsupport::Write_Text(ModbusM_SetAccess_File, Modbus(std::string(kModbus_Base) + " Index_Topic=\"-1\""));
    plat::Message_Recorder rec;
    EXPECT_TRUE(Create_Bin_Memory()) << rec.last();
  }
}
