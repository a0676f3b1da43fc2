// A value read from a project file is never narrowed in silence: at every
// place where the image stores such a value in a narrower field, the largest
// value the field holds is stored as it is (the banks differ from those of the
// value one below it only in that field's bytes, which hold the value), and
// one past it stops the build with one message naming the file, the entry and
// the field with its value, and no bank file is written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "image/USaveBincc.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "image/support/Image_Test_Project.h"
#include "parameters/ParGen_Registry.h"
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
  std::string entry;        // how the message names the entry
  const char* field;        // and the field
  int64_t past = 0;         // the value that does not fit (0: max + 1)
  bool with_iodd = false;   // the project's IODD folder holds menus.xml
  // How the field holds the value, when not as it is (the part of an
  // identifier in its place, seconds as milliseconds).
  int64_t (*stored)(int64_t) = nullptr;
  // A second file the place needs (ParGen.xml choosing the protocol, the
  // frames a time-out applies to).
  std::string* other_file = nullptr;
  std::string other_content = {};
  // A second field that holds the value in another form (a count's bytes).
  int other_width = 0;
  int64_t (*other_stored)(int64_t) = nullptr;
  // The project's IODD menus.xml with {V} where the value stands (the
  // channel file names it); empty: the fixture as it is.
  std::string iodd = {};
};

const char* kIODD = "iodd/menus_device.xml";
// The device of the channel file's places: texts, records and process data
// (its entries in the file the editor saves: parameters 80, 81, 82, 82/1,
// 82/2, ..., 86 (row 15, a signed 16-bit number), 87 (row 16, 64 bits), 88
// (row 17, a write-only switch), 89 (row 18, a signed 32-bit number);
// process data in and out of two items of 16 bits; events 6100 and 6101).
const char* kChannel_Device = "iolink/text_record_device.xml";

// The channel file as the channel editor saves it for port 1 bound to the
// project's menus.xml, then edited: `edits` are "<entry> <attribute>=<text>"
// separated by ";", where the entry is "port", "var <Index>", "in
// <SubIndex>", "out <SubIndex>" or "event <Code>". Write_Site makes it in
// the project.
const char* const Saved_Prefix = "saved channel file:";
std::string Saved(const std::string& edits) { return Saved_Prefix + edits; }

std::string Saved_Channel_File(const std::string& edits) {
  testsupport::Write_Text(IOLink_SetAccess_File,
                          "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"/>"
                          "</Channel></IO-Link_Channels></IO-Link>");
  {
    plat::Message_Recorder quiet;
    TIOLink_Set_Access ed;
    ed.Prepare_Channels();
    ed.Load_Configuration();
    ed.Add_Name_to_Configuration();
    EXPECT_TRUE(ed.Save_Configuration());
  }
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(IOLink_SetAccess_File.c_str()));
  const pugi::xml_node port = doc.child(iolink_file::Root).child(iolink_file::Channel_List).child(iolink_file::Channel);
  size_t from = 0;
  while (from < edits.size()) {
    size_t end = edits.find(';', from);
    if (end == std::string::npos) end = edits.size();
    const std::string edit = edits.substr(from, end - from);
    from = end + 1;
    const size_t space = edit.rfind(' '), eq = edit.find('=', space);
    const std::string where = edit.substr(0, space), attribute = edit.substr(space + 1, eq - space - 1);
    const std::string value = edit.substr(eq + 1);
    pugi::xml_node e;
    if (where == "port") {
      e = port.child(iolink_file::IODD_File);
    } else {
      const std::string kind = where.substr(0, where.find(' ')), key = where.substr(where.find(' ') + 1);
      const pugi::xml_node list =
          kind == "var"     ? port.child(iolink_file::Variables)
          : kind == "event" ? port.child(iolink_file::Events)
                            : port.child(iolink_file::ProcessData)
                                  .child(kind == "in" ? iolink_file::ProcessDataIn : iolink_file::ProcessDataOut);
      const char* key_attribute = kind == "var"     ? iolink_file::Index
                                  : kind == "event" ? iolink_file::Code
                                                    : iolink_file::SubIndex;
      for (pugi::xml_node n : list.children())
        if (key == n.attribute(key_attribute).value() &&
            (kind != "var" || !*n.attribute(iolink_file::SubIndex).value())) {
          e = n;
          break;
        }
    }
    EXPECT_TRUE(e) << "no " << where;
    e.attribute(attribute.c_str()).set_value(value.c_str());
  }
  std::ostringstream text;
  doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  return text.str();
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
// A read object with its trap period and flag given in `attrs`.
std::string SNMP_Timed(const std::string& attrs) {
  return "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"\" "
         "On_Command=\"\" Position=\"5\" Bit=\"0\" NumBits=\"16\" Description=\"temp\" "
         "IP_Address=\"192.168.1.125\" Conversion=\"None\" Mnemonic=\"\" " + attrs +
         "/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>";
}
// OPC_UA_Server.xml with one enabled variable.
std::string OPC_UA_Server_Var(const std::string& attrs) {
  return "<OPC_UA_Server><OPC_UA_Server_Variables><row Enable=\"Y\" NodeType=\"Numeric\" Name=\"v\" "
         "ReadWrite=\"Read Only\" Swap=\"N\" SwapWord=\"N\" SwapAll=\"N\" Mnemonic=\"\" " + attrs +
         "/></OPC_UA_Server_Variables></OPC_UA_Server>";
}
std::string EtherCAT(const std::string& row_attrs) {
  return "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master><row Enable=\"Y\" Name=\"Run\" "
         "Group=\"\" Mnemonic=\"\" " + row_attrs +
         "/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>";
}

// ParGen.xml with these elements ({V} where the value stands).
std::string ParGen(const std::vector<std::pair<std::string, std::string>>& keys) {
  std::string s = "<Par_Gen>";
  for (const auto& [key, text] : keys) s += "<" + key + ">" + text + "</" + key + ">";
  return s + "</Par_Gen>";
}
std::string Key(const char* key) { return ParGen({{key, "{V}"}}); }
// ParGen.xml of the multi-protocol family choosing its protocols.
std::string Choice(const char* fieldbus, const char* iiot,
                   std::vector<std::pair<std::string, std::string>> keys = {}) {
  // No fieldbus ("None") is a blank choice, as the window saves it.
  keys.insert(keys.begin(), {{"Select_Protocol_Select_Protocol", std::string(fieldbus) == "None" ? "" : fieldbus},
                             {"Select_IIoT_Protocol_Select_IIoT_Protocol", iiot}});
  return ParGen(keys);
}
std::string Modbus_Row(const std::string& attrs) {
  return "<EtherNetIP_to_Modbus><Modbus_Read><row Enable=\"Y\" Slave_ID=\"1\" Address=\"0\" Position=\"0\" "
         "Bit=\"\" Swap=\"N\" SwapWord=\"N\" OnChange=\"N\" Mnemonic=\"\" " + attrs +
         "/></Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>";
}
// A read rule of the given type with every column the declarations need.
std::string Modbus_Of(const char* type, const std::string& attrs) {
  return std::string("<EtherNetIP_to_Modbus><Modbus_Read><row Enable=\"Y\" Slave_ID=\"1\" Type=\"") + type +
         "\" Address=\"0\" PollTime=\"1000\" MaxError=\"0\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\" " + attrs +
         "/></Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>";
}
std::string BACnet_Of(const char* type, const std::string& attrs) {
  return std::string("<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"") + type +
         "\" Eng_Unit=\"1\" Position=\"0\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\" " + attrs +
         "/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>";
}
const char* kCAN_Rec = "<Receive_Frames><row Enable=\"Y\" COBID=\"1\" Dim=\"1\" Byte1=\"0\" TimeOut=\"{V}\"/></Receive_Frames>";
std::string SDO_Client(const std::string& poll) {
  return "<SDO_Client_CANopen><SDO_Read><row Device_ID=\"1\" Index=\"8192\" SubIndex=\"0\" NByte=\"1\" Poll_Time=\"" +
         poll + "\" Address_B1=\"9\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"m\"/></SDO_Read>"
         "<SDO_Write/></SDO_Client_CANopen>";
}
std::string PDO(const std::string& rx, const std::string& tx) {
  return "<PDO_CANopen><Receive_PDO>" + rx + "</Receive_PDO><Transmit_PDO>" + tx + "</Transmit_PDO></PDO_CANopen>";
}
std::string PDO_Row(const std::string& attrs) {
  return "<row Dimension=\"1\" Address_B1=\"0\" Mnemonic=\"\" " + attrs + "/>";
}
std::string J1939_Rec(const std::string& attrs) { return "<Receive_J1939><row " + attrs + "/></Receive_J1939>"; }
std::string J1939_Send(const std::string& attrs) { return "<Transmit_J1939><row " + attrs + "/></Transmit_J1939>"; }
std::string NMEA_Rec(const std::string& attrs) { return "<Receive_NMEA_2000><row " + attrs + "/></Receive_NMEA_2000>"; }
std::string NMEA_Send(const std::string& attrs) {
  return "<Transmit_NMEA_2000><row " + attrs + "/></Transmit_NMEA_2000>";
}
std::string MQTT(const std::string& publish, const std::string& subscribe) {
  return "<MQTT_Set_Topic><MQTT_Publish>" + publish + "</MQTT_Publish><MQTT_Subscribe>" + subscribe +
         "</MQTT_Subscribe></MQTT_Set_Topic>";
}
std::string Publish(const std::string& attrs) {
  return "<row Topic=\"t/x\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" IPAddress=\"\" "
         "InputTemplate=\"\" Template=\"$VALUE$\" OnChange=\"N\" Swap=\"N\" Swap_Word=\"N\" Mnemonic=\"m\" " +
         attrs + "/>";
}
std::string Subscribe(const std::string& attrs) {
  return "<row Topic=\"s/y\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" IPAddress=\"\" Port=\"\" EthType=\"\" "
         "InputTemplate=\"\" Template=\"$VALUE$\" Swap=\"N\" Swap_Word=\"N\" Mnemonic=\"\" " + attrs + "/>";
}
// OPC_UA_Client.xml with one enabled server and one enabled read or write
// variable "L" (`attrs` give NodeType, NodeID, Time and Position), or with
// only the flags set (`Variable` gives every other attribute).
std::string OPC_UA_Client_Variable(bool read, const std::string& attrs) {
  const std::string var = "<Variable Enable=\"1\" Mnemonic=\"\" DisplayName=\"L\" OnChange=\"0\" OnCMD=\"0\" "
                          "OnTimer=\"0\" Swap=\"0\" Swap_Word=\"0\" Swap_All=\"0\" " + attrs + "/>";
  return "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"1\" ServerAddress=\"192.0.2.10\" "
         "Authorization=\"Anonymous\" UserName=\"\" Password=\"\" Certificate=\"\" PrivateKey=\"\" "
         "SecurityType=\"None\" SecurityPolicy=\"Basic 256\" Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var>" +
         (read ? var : "") + "</OPC_UA_Read_Var><OPC_UA_Write_Var>" + (read ? "" : var) +
         "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server></OPC_UA_Server_List></OPC_UA_Client>";
}
std::string OPC_UA_Client(bool read, const std::string& attrs) {
  return OPC_UA_Client_Variable(read, "VarType=\"Int16\" NameSpaceIndex=\"0\" VarArray=\"Variable\" Start=\"0\" "
                                      "Length=\"0\" StartBit=\"0\" " + attrs);
}
std::string Hub_Input(const std::string& attrs) {
  return "<IO_Set_Access><IO_Analog_Input><row Type=\"Voltage\" State=\"InRange\" Action=\"On\" " + attrs +
         "/></IO_Analog_Input></IO_Set_Access>";
}

// The largest and the smallest value of a ParGen key's declaration for `model`.
int64_t Declared_Max(const char* key, int model) { return pargen::Key_Domain(*pargen::Find_Key(key), model).max; }
int64_t Declared_Min(const char* key, int model) { return pargen::Key_Domain(*pargen::Find_Key(key), model).min; }

int64_t Times_1000(int64_t v) { return v * 1000; }
int64_t Times_60000(int64_t v) { return v * 60000; }
int64_t Plus_1(int64_t v) { return v + 1; }
// A CAN identifier of the 29-bit format: bit 31 set.
int64_t Extended_Id(int64_t v) { return v | 0x80000000; }
int64_t Times_2(int64_t v) { return v * 2; }
int64_t Times_4(int64_t v) { return v * 4; }
int64_t Times_8(int64_t v) { return v * 8; }
// The priority in bits 26 to 28 of an identifier: bits 2 to 4 of its last byte.
int64_t Priority_Byte(int64_t v) { return v * 4; }

// The places of 64-bit ParGen values in 32-bit fields and of the values of
// rule files read as 64-bit numbers or built from parts.
std::vector<Site> More_Sites() {
  const int64_t u32 = 4294967295, i32 = 2147483647;
  auto key = [](const char* k) { return std::string("the key ") + k; };
  std::vector<Site> s;
  auto add = [&s](Site site) { s.push_back(std::move(site)); };
  // ParGen.xml: each key from the largest value its declaration takes (the
  // window's range within the field: 4294967295 where the key holds the
  // whole unsigned 32-bit field) to one past it, and one below the smallest.
  // (The TLS check boxes are none of them: the window reads any integer but
  // 1 as not ticked, so no text of theirs lies outside their field.)
  for (const auto& [model, name] : std::vector<std::pair<int, const char*>>{
           {0, "ModbusM_TIMEOUT"}, {0, "ModbusM_CYCLIC"}, {1, "MODBUS_SLAVE_IDDEVICE"},
           {2, "Modbus_TCP_Master_TimeOut"}, {2, "Modbus_TCP_Master_Cyclic"}, {5, "BACnet_DEV_IDE"},
           {7, "CANopen_IDDev"}, {7, "CANopen_SDO_TimeOut"}, {9, "DNETS_ID_DEV"}, {9, "DNETS_NB_IN"},
           {9, "DNETS_NB_OUT"}, {11, "EtherNetIP_NB_Input"}, {11, "EtherNetIP_NB_Output"}, {12, "J1939_Device_ID"},
           {13, "MQTT_ASync_Send_Time"}, {13, "NTP_Poll_Time"}, {19, "EtherCAT_Slave_Revision_Number"}})
    for (const int64_t past : {Declared_Max(name, model) + 1, Declared_Min(name, model) - 1})
      if (past != 0)  // (0 here is the harness's "max + 1"; pargen_domains_test tries below the least)
        add({name, model, &ParGen_File, Key(name), Declared_Max(name, model), 4, key(name), "value", past});
  add({"BACnet MS/TP device", 5, &ParGen_File, ParGen({{"BACnet_Type", "1"}, {"BACnet_Ser_DEV_IDE", "{V}"}}),
       Declared_Max("BACnet_Ser_DEV_IDE", 5), 4, "the key BACnet_Ser_DEV_IDE", "value"});
  // list codes in 8-bit fields: an index outside the list stops the build
  add({.name = "stop bits", .model = 0, .file = &ParGen_File, .content = Key("ModbusM_STOPBITS"),
       .max = Declared_Max("ModbusM_STOPBITS", 0), .width = 1, .entry = "the key ModbusM_STOPBITS", .field = "value",
       .stored = Times_2});
  add({.name = "BACnet MS/TP parity", .model = 5, .file = &ParGen_File,
       .content = ParGen({{"BACnet_Type", "1"}, {"BACnet_Ser_Parity", "{V}"}}), .max = 1, .width = 1,
       .entry = "the key BACnet_Ser_Parity", .field = "value", .past = Declared_Max("BACnet_Ser_Parity", 5) + 1,
       .stored = Times_2});
  // seconds and minutes as milliseconds
  add({.name = "CANopen delay", .model = 7, .file = &ParGen_File, .content = Key("CANopen_Delay"),
       .max = Declared_Max("CANopen_Delay", 7), .width = 4, .entry = "the key CANopen_Delay", .field = "value",
       .stored = Times_1000});
  add({.name = "J1939 time-out", .model = 12, .file = &ParGen_File, .content = Key("J1939_TIMEOUT"),
       .max = Declared_Max("J1939_TIMEOUT", 12), .width = 4, .entry = "the key J1939_TIMEOUT", .field = "value",
       .stored = Times_1000, .other_file = &J1939_Rec_Frames_File,
       .other_content = J1939_Rec("DP=\"0\" PGN=\"1\" SA=\"0\" Delete=\"Y\"")});
  add({.name = "J1939 time-out below zero", .model = 12, .file = &ParGen_File, .content = Key("J1939_TIMEOUT"),
       .max = Declared_Max("J1939_TIMEOUT", 12), .width = 4, .entry = "the key J1939_TIMEOUT", .field = "value",
       .past = -1, .stored = Times_1000, .other_file = &J1939_Rec_Frames_File,
       .other_content = J1939_Rec("DP=\"0\" PGN=\"1\" SA=\"0\" Delete=\"Y\"")});
  add({.name = "NMEA 2000 time-out", .model = 15, .file = &ParGen_File, .content = Key("NMEA2000_TIMEOUT"),
       .max = Declared_Max("NMEA2000_TIMEOUT", 15), .width = 4, .entry = "the key NMEA2000_TIMEOUT",
       .field = "value", .stored = Times_1000, .other_file = &NMEA_Rec_Frames_File,
       .other_content = NMEA_Rec("PGN=\"1\" SA=\"0\" Delete=\"Y\"")});
  for (const int64_t past : {Declared_Max("OPC_UA_Server_Reset_Inactivity_Time", 10000) + 1, int64_t{-1}})
    add({.name = "OPC UA server inactivity reset", .model = 10000, .file = &ParGen_File,
         .content = Choice("None", "OPC UA Server",
                           {{"OPC_UA_Server_Reset_Inactivity", "1"}, {"OPC_UA_Server_Reset_Inactivity_Time", "{V}"}}),
         .max = Declared_Max("OPC_UA_Server_Reset_Inactivity_Time", 10000), .width = 4,
         .entry = "the key OPC_UA_Server_Reset_Inactivity_Time", .field = "value", .past = past,
         .stored = Times_60000});
  // the PROFINET diagnostic address plus 1, up to the output bytes less 8
  for (const int64_t past : {Declared_Max("PROFINET_DIAGNOSTIC_ADDRESS", 16) + 1, int64_t{-1}})
    add({.name = "PROFINET diagnostic address", .model = 16, .file = &ParGen_File,
         .content = ParGen({{"PROFINET_ENABLE_DIAGNOSTIC", "1"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "{V}"}}),
         .max = Declared_Max("PROFINET_DIAGNOSTIC_ADDRESS", 16), .width = 4,
         .entry = "the key PROFINET_DIAGNOSTIC_ADDRESS", .field = "value", .past = past, .stored = Plus_1});
  // ports: the largest, one past it, and a port the window keeps for itself
  for (const int64_t past : {int64_t{65536}, int64_t{10000}})
    add({"Modbus TCP slave port", 3, &ParGen_File, Key("Modbus_TCP_Slave_Port"),
         Declared_Max("Modbus_TCP_Slave_Port", 3), 2, "the key Modbus_TCP_Slave_Port", "value", past});

  // CAN: the identifier within its format (11 bits, or 29 below the frame
  // type's bit 31), the times as the editors take them
  for (const int64_t past : {int64_t{0}, int64_t{-1}})
    add({"CAN COBID", 6, &CAN_Rec_Frames_File,
         "<Receive_Frames><row Enable=\"Y\" COBID=\"{V}\" Dim=\"1\" Byte1=\"0\"/></Receive_Frames>", 2047, 4,
         "row 1", "COBID", past});
  add({.name = "CAN extended COBID", .model = 6, .file = &CAN_Rec_Frames_File,
       .content = "<Receive_Frames><row Enable=\"Y\" COBID=\"{V}\" CAN_Type=\"2.0B (29 bits)\" Dim=\"1\" "
                  "Byte1=\"0\"/></Receive_Frames>",
       .max = 0x1FFFFFFF, .width = 4, .entry = "row 1", .field = "COBID", .stored = Extended_Id});
  for (const int64_t past : {int64_t{0}, int64_t{-1}})
    add({"CAN TimeOut", 6, &CAN_Rec_Frames_File, kCAN_Rec, 100000000, 4, "row 1", "TimeOut", past});
  add({"CAN send Time", 6, &CAN_Send_Frames_File,
       "<Transmit_Frames><row Enable=\"Y\" COBID=\"1\" Dim=\"1\" Byte1=\"0\" OnTimer=\"Y\" Time=\"{V}\"/>"
       "</Transmit_Frames>",
       100000000, 4, "row 1", "Time"});
  // stored whatever OnTimer says
  for (const int64_t past : {int64_t{0}, int64_t{-1}})
    add({"CAN send Time without OnTimer", 6, &CAN_Send_Frames_File,
         "<Transmit_Frames><row Enable=\"Y\" COBID=\"1\" Dim=\"1\" Byte1=\"0\" OnTimer=\"N\" Time=\"{V}\"/>"
         "</Transmit_Frames>",
         100000000, 4, "row 1", "Time", past});
  // Modbus: the times and counts as the editor takes them, the data bytes of
  // a request's count in 8 bits, a register's Start Bit in 16 bits
  for (const int64_t past : {int64_t{0}, int64_t{999}})
    add({"Modbus PollTime", 0, &ModbusM_SetAccess_File,
         Modbus_Row("Type=\"Holding Register\" NPoint=\"1\" PollTime=\"{V}\" MaxError=\"0\""), 100000000, 4,
         "row 1 of Modbus_Read", "PollTime", past});
  for (const int64_t past : {int64_t{0}, int64_t{-1}})
    add({"Modbus MaxError", 0, &ModbusM_SetAccess_File,
         Modbus_Row("Type=\"Holding Register\" NPoint=\"1\" PollTime=\"1000\" MaxError=\"{V}\""), 100000000, 4,
         "row 1 of Modbus_Read", "MaxError", past});
  add({"Modbus coils", 0, &ModbusM_SetAccess_File, Modbus_Of("Coil Status", "NPoint=\"{V}\" Position=\"0\" Bit=\"0\""),
       2000, 2, "row 1 of Modbus_Read", "NPoint"});
  add({.name = "Modbus registers", .model = 0, .file = &ModbusM_SetAccess_File,
       .content = Modbus_Row("Type=\"Holding Register\" NPoint=\"{V}\" PollTime=\"1000\" MaxError=\"0\""),
       .max = 125, .width = 2, .entry = "row 1 of Modbus_Read", .field = "NPoint", .other_width = 1,
       .other_stored = Times_2});
  add({"Modbus coil Start Bit", 0, &ModbusM_SetAccess_File,
       Modbus_Of("Coil Status", "NPoint=\"1\" Position=\"0\" Bit=\"{V}\""), 7, 2, "row 1 of Modbus_Read", "Bit"});
  add({"Modbus register Start Bit", 0, &ModbusM_SetAccess_File,
       Modbus_Of("Holding Register", "NPoint=\"1\" Position=\"0\" Bit=\"{V}\""), 65535, 2, "row 1 of Modbus_Read",
       "Bit"});
  add({"Modbus TCP Port", 2, &ModbusTCPM_SetAccess_File,
       "<ModbusTCP_Master><Modbus_Read><row Enable=\"Y\" IP_Address=\"10.0.0.1\" Port=\"{V}\" Slave_ID=\"1\" "
       "Type=\"Holding Register\" Address=\"0\" NPoint=\"1\" PollTime=\"1000\" MaxError=\"0\" Position=\"0\" "
       "Bit=\"\" Swap=\"N\" Mnemonic=\"\"/></Modbus_Read><Modbus_Write/></ModbusTCP_Master>",
       65535, 2, "row 1 of Modbus_Read", "Port"});
  // BACnet: positions within the exchange memory, lengths and start bits by type
  for (const int64_t past : {int64_t{0}, int64_t{-1}})
    add({"BACnet Position", 5, &BACnet_Slave_SetAccess_File,
         BACnet("Eng_Unit=\"1\" Position=\"{V}\" Bit=\"\" Length=\"1\""), 1439, 4, "row 1 of BACnet_in_Read",
         "Position", past});
  add({"BACnet binary Start Bit", 5, &BACnet_Slave_SetAccess_File,
       BACnet_Of("Binary Input", "Bit=\"{V}\" Length=\"\""), 7, 1, "row 1 of BACnet_in_Read", "Bit"});
  add({"BACnet value Start Bit", 5, &BACnet_Slave_SetAccess_File,
       BACnet_Of("Analog Input", "Bit=\"{V}\" Length=\"4\""), 255, 1, "row 1 of BACnet_in_Read", "Bit"});
  add({"BACnet Analog Input Length", 5, &BACnet_Slave_SetAccess_File,
       BACnet_Of("Analog Input", "Bit=\"\" Length=\"{V}\""), 4, 1, "row 1 of BACnet_in_Read", "Length"});
  add({"BACnet Large Analog Value Length", 5, &BACnet_Slave_SetAccess_File,
       BACnet_Of("Large Analog Value", "Bit=\"\" Length=\"{V}\""), 8, 1, "row 1 of BACnet_in_Read", "Length"});
  add({"BACnet Integer Value Length", 5, &BACnet_Slave_SetAccess_File,
       BACnet_Of("Integer Value", "Bit=\"\" Length=\"{V}\""), 255, 1, "row 1 of BACnet_in_Read", "Length"});
  add({"BACnet binary Length", 5, &BACnet_Slave_SetAccess_File,
       BACnet_Of("Binary Input", "Bit=\"0\" Length=\"{V}\""), 255, 1, "row 1 of BACnet_in_Read", "Length"});
  add({.name = "BACnet broadcast Port", .model = 5, .file = &BACnet_BDT_File,
       .content = "<BACnet_BDT><row Enable=\"Y\" IP_Address=\"10.0.0.1\" SubNet_Mask=\"255.0.0.0\" Port=\"{V}\" "
                  "Mnemonic=\"\"/></BACnet_BDT>",
       .max = 65535, .width = 2, .entry = "row 1", .field = "Port", .other_file = &ParGen_File,
       .other_content = ParGen({{"BACnet_EN_BBMD", "1"}})});
  // CANopen: the identifiers, times and device numbers as the editors take them
  add({"CANopen client Poll_Time", 7, &SDO_Client_CANopen_File, SDO_Client("{V}"), 100000000, 4,
       "row 1 of SDO_Read", "Poll_Time"});
  for (const int64_t past : {int64_t{0}, int64_t{-1}})
    add({"CANopen PDO COB-ID", 7, &PDO_CANopen_File, PDO(PDO_Row("COB-ID=\"{V}\" TimeOut=\"0\""), ""), 2047, 4,
         "row 1 of Receive_PDO", "COB-ID", past});
  add({"CANopen PDO TimeOut", 7, &PDO_CANopen_File, PDO(PDO_Row("COB-ID=\"1\" TimeOut=\"{V}\""), ""), 65535, 4,
       "row 1 of Receive_PDO", "TimeOut"});
  add({"CANopen PDO Send_Time", 7, &PDO_CANopen_File,
       PDO("", PDO_Row("COB-ID=\"1\" Send_Time=\"{V}\" On_Change=\"N\"")), 100000000, 4, "row 1 of Transmit_PDO",
       "Send_Time"});
  add({"CANopen client Device_ID", 7, &SDO_Client_CANopen_File,
       "<SDO_Client_CANopen><SDO_Read><row Device_ID=\"{V}\" Index=\"8192\" SubIndex=\"0\" NByte=\"1\" "
       "Poll_Time=\"1\" Address_B1=\"9\"/></SDO_Read><SDO_Write/></SDO_Client_CANopen>",
       127, 1, "row 1 of SDO_Read", "Device_ID"});
  for (const int64_t past : {int64_t{0}, int64_t{0x1FFF}})
    add({"CANopen server Index", 7, &SDO_Server_CANopen_File,
         "<SDO_Server_CANopen><SDO_Read><row Index=\"{V}\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"9\"/>"
         "</SDO_Read><SDO_Write/></SDO_Server_CANopen>",
         0x5FFF, 2, "row 1 of SDO_Read", "Index", past});
  // J1939 and NMEA 2000: each part of an identifier in its own bits, as
  // far as the editors take it; the bytes a frame captures or sends
  add({"J1939 receive DP", 12, &J1939_Rec_Frames_File, J1939_Rec("DP=\"{V}\" PGN=\"0\" SA=\"0\""), 1, 1, "row 1",
       "DP"});
  add({"J1939 receive PGN", 12, &J1939_Rec_Frames_File, J1939_Rec("DP=\"0\" PGN=\"{V}\" SA=\"0\""), 0xFFFF, 2,
       "row 1", "PGN"});
  add({"J1939 receive SA", 12, &J1939_Rec_Frames_File, J1939_Rec("DP=\"0\" PGN=\"0\" SA=\"{V}\""), 239, 1,
       "row 1", "SA"});
  add({"J1939 receive SA below zero", 12, &J1939_Rec_Frames_File, J1939_Rec("DP=\"0\" PGN=\"0\" SA=\"{V}\""),
       239, 1, "row 1", "SA", -1});
  for (const int64_t past : {int64_t{0}, int64_t{-1}, int64_t{4294967295}})
    add({"J1939 OnReq_Time", 12, &J1939_Rec_Frames_File,
         J1939_Rec("DP=\"0\" PGN=\"0\" SA=\"0\" OnReq_Time=\"{V}\""), 10000000, 4, "row 1", "OnReq_Time", past});
  add({.name = "J1939 send Priority", .model = 12, .file = &J1939_Send_Frames_File,
       .content = J1939_Send("Priority=\"{V}\" DP=\"0\" PGN=\"0\" SA=\"0\""), .max = 7, .width = 1,
       .entry = "row 1", .field = "Priority", .stored = Priority_Byte});
  add({"J1939 send DP", 12, &J1939_Send_Frames_File, J1939_Send("Priority=\"0\" DP=\"{V}\" PGN=\"0\" SA=\"0\""),
       1, 1, "row 1", "DP"});
  add({"J1939 send PGN", 12, &J1939_Send_Frames_File,
       J1939_Send("Priority=\"0\" DP=\"0\" PGN=\"{V}\" SA=\"0\""), 0x1FFFF, 3, "row 1", "PGN"});
  add({"J1939 send SA", 12, &J1939_Send_Frames_File, J1939_Send("Priority=\"0\" DP=\"0\" PGN=\"0\" SA=\"{V}\""),
       255, 1, "row 1", "SA"});
  for (const int64_t past : {int64_t{0}, int64_t{-1}})
    add({"J1939 SendTimer", 12, &J1939_Send_Frames_File,
         J1939_Send("Priority=\"0\" DP=\"0\" PGN=\"0\" SA=\"0\" On_Timer=\"Y\" SendTimer=\"{V}\""), 65535, 4,
         "row 1", "SendTimer", past});
  add({.name = "J1939 send TP_NByte", .model = 12, .file = &J1939_Send_Frames_File,
       .content = J1939_Send("Priority=\"0\" DP=\"0\" PGN=\"0\" SA=\"0\" TP_NByte=\"{V}\""), .max = 512,
       .width = 2, .entry = "row 1", .field = "TP_NByte", .other_width = 4});
  add({"NMEA 2000 receive PGN", 15, &NMEA_Rec_Frames_File, NMEA_Rec("PGN=\"{V}\" SA=\"0\""), 0x1FFFF, 3, "row 1",
       "PGN"});
  add({"NMEA 2000 receive SA", 15, &NMEA_Rec_Frames_File, NMEA_Rec("PGN=\"0\" SA=\"{V}\""), 239, 1, "row 1",
       "SA"});
  add({"NMEA 2000 receive fast-packet TP_Start", 15, &NMEA_Rec_Frames_File,
       NMEA_Rec("PGN=\"0\" SA=\"0\" FP=\"Y\" TP_Start=\"{V}\" TP_NByte=\"0\""), 223, 2, "row 1", "TP_Start"});
  add({.name = "NMEA 2000 receive fast-packet TP_NByte", .model = 15, .file = &NMEA_Rec_Frames_File,
       .content = NMEA_Rec("PGN=\"0\" SA=\"0\" FP=\"Y\" TP_Start=\"0\" TP_NByte=\"{V}\""), .max = 223,
       .width = 2, .entry = "row 1", .field = "TP_NByte", .other_width = 4});
  add({.name = "NMEA 2000 send Priority", .model = 15, .file = &NMEA_Send_Frames_File,
       .content = NMEA_Send("Priority=\"{V}\" PGN=\"0\" SA=\"0\" TP_NByte=\"8\""), .max = 7, .width = 1,
       .entry = "row 1", .field = "Priority", .stored = Priority_Byte});
  add({"NMEA 2000 send PGN", 15, &NMEA_Send_Frames_File,
       NMEA_Send("Priority=\"0\" PGN=\"{V}\" SA=\"0\" TP_NByte=\"8\""), 0x1FFFF, 3, "row 1", "PGN"});
  add({"NMEA 2000 send SA", 15, &NMEA_Send_Frames_File,
       NMEA_Send("Priority=\"0\" PGN=\"0\" SA=\"{V}\" TP_NByte=\"8\""), 239, 1, "row 1", "SA"});
  add({"NMEA 2000 SendTimer", 15, &NMEA_Send_Frames_File,
       NMEA_Send("Priority=\"0\" PGN=\"0\" SA=\"0\" TP_NByte=\"8\" On_Timer=\"Y\" SendTimer=\"{V}\""), 65535, 4,
       "row 1", "SendTimer"});
  // MQTT rules: positions within the exchange memory, lengths of their
  // 16- and 32-bit fields, times as the editor takes them
  add({"MQTT publish Position", 13, &MQTT_Set_Topic_File, MQTT(Publish("Position=\"{V}\" OnTimer=\"N\" Time=\"\""), ""),
       1439, 4, "row 1 of MQTT_Publish", "Position"});
  add({"MQTT publish Time", 13, &MQTT_Set_Topic_File, MQTT(Publish("Position=\"0\" OnTimer=\"Y\" Time=\"{V}\""), ""),
       999999999, 4, "row 1 of MQTT_Publish", "Time"});
  add({"MQTT publish String Dimension", 13, &MQTT_Set_Topic_File,
       MQTT("<row Topic=\"t/x\" Retained=\"N\" QoS=\"0\" DataType=\"String\" Dimension=\"{V}\" Position=\"0\" "
            "Template=\"$VALUE$\" OnChange=\"N\" OnTimer=\"N\" Time=\"\" Swap=\"N\" Swap_Word=\"N\" Mnemonic=\"m\"/>",
            ""),
       65535, 2, "row 1 of MQTT_Publish", "Dimension"});
  add({"MQTT subscribe Position", 13, &MQTT_Set_Topic_File,
       MQTT("", Subscribe("Dimension=\"2\" Position=\"{V}\"")), 1439, 4, "row 1 of MQTT_Subscribe", "Position"});
  add({"MQTT subscribe String Dimension", 13, &MQTT_Set_Topic_File,
       MQTT("", "<row Topic=\"s/y\" Retained=\"N\" QoS=\"0\" DataType=\"String\" Dimension=\"{V}\" Position=\"0\" "
                "Template=\"$VALUE$\" Swap=\"N\" Swap_Word=\"N\" Mnemonic=\"\"/>"),
       u32, 4, "row 1 of MQTT_Subscribe", "Dimension"});
  // EtherCAT: the 32-bit position, an Array's 8-bit length, a 32-bit
  // initial value in its signed or unsigned form
  const char* ecat_row = "row 1 of EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master";
  for (const int64_t past : {int64_t{0}, int64_t{-1}})
    add({"EtherCAT Position", 19, &EtherCAT_Slave_File,
         EtherCAT("Type=\"Bool\" Length=\"\" InitValue=\"\" Position=\"{V}\" BitStart=\"0\""), u32, 4, ecat_row,
         "Position", past});
  add({"EtherCAT Array Length", 19, &EtherCAT_Slave_File,
       EtherCAT("Type=\"Array\" Length=\"{V}\" InitValue=\"\" Position=\"0\" BitStart=\"0\""), 255, 1, ecat_row,
       "Length"});
  for (const int64_t past : {int64_t{0}, int64_t{-2147483649}})
    add({"EtherCAT UInt32 initial value", 19, &EtherCAT_Slave_File,
         EtherCAT("Type=\"UInt32\" Length=\"4\" InitValue=\"{V}\" Position=\"0\" BitStart=\"0\""), u32, 4,
         ecat_row, "InitValue", past});
  // SNMP: a string's bytes as bits; the trap period by On Timer
  add({.name = "SNMP String NumBits", .model = 18, .file = &SNMP_Trap_File,
       .content = [] {
         std::string text = SNMP("Position=\"5\" Bit=\"0\" NumBits=\"{V}\"");
         const std::string type = "Type=\"Int\"";
         return text.replace(text.find(type), type.size(), "Type=\"String\"");
       }(),
       .max = 16, .width = 2, .entry = "row 1 of SNMP_Trap_Read", .field = "NumBits", .stored = Times_8});
  add({"SNMP Time with On Timer", 18, &SNMP_Trap_File, SNMP_Timed("On_Timer=\"Y\" Time=\"{V}\""), 1000000000, 4,
       "row 1 of SNMP_Trap_Read", "Time"});
  for (const int64_t past : {int64_t{0}, int64_t{-2147483649LL}})
    add({"SNMP Time without On Timer", 18, &SNMP_Trap_File, SNMP_Timed("On_Timer=\"N\" Time=\"{V}\""), i32, 4,
         "row 1 of SNMP_Trap_Read", "Time", past});
  // OPC UA server variables: the position within the exchange memory, the
  // start bit and a String's length in their 16-bit fields
  const std::string server_pargen = Choice("None", "OPC UA Server");
  add({.name = "OPC UA server Position", .model = 10000, .file = &OPC_UA_Server_File,
       .content = OPC_UA_Server_Var("Type=\"Int32\" Position=\"{V}\" StartBit=\"0\" Length=\"4\""), .max = 1999,
       .width = 2, .entry = "row 1 of OPC_UA_Server_Variables", .field = "Position", .other_file = &ParGen_File,
       .other_content = server_pargen});
  add({.name = "OPC UA server StartBit", .model = 10000, .file = &OPC_UA_Server_File,
       .content = OPC_UA_Server_Var("Type=\"Boolean\" Position=\"0\" StartBit=\"{V}\" Length=\"1\""),
       .max = 65535, .width = 2, .entry = "row 1 of OPC_UA_Server_Variables", .field = "StartBit",
       .other_file = &ParGen_File, .other_content = server_pargen});
  for (const int64_t past : {int64_t{0}, int64_t{-1}})
    add({.name = "OPC UA server String Length", .model = 10000, .file = &OPC_UA_Server_File,
         .content = OPC_UA_Server_Var("Type=\"String\" Position=\"0\" StartBit=\"0\" Length=\"{V}\""),
         .max = 65535, .width = 2, .entry = "row 1 of OPC_UA_Server_Variables", .field = "Length", .past = past,
         .other_file = &ParGen_File, .other_content = server_pargen});
  // OPC UA client
  const std::string client_pargen = Choice("None", "OPC UA Client");
  const char* read_var = "server 1 (192.0.2.10), read variable 1 (\"L\")";
  const char* write_var = "server 1 (192.0.2.10), write variable 1 (\"L\")";
  for (const int64_t past : {int64_t{0}, int64_t{-1}}) {
    add({.name = "OPC UA numeric NodeID", .model = 10000, .file = &OPC_UA_Client_File,
         .content = OPC_UA_Client(true, "NodeType=\"Numeric\" NodeID=\"{V}\" Time=\"1000\" Position=\"0\""),
         .max = u32, .width = 4, .entry = read_var, .field = "NodeID", .past = past, .other_file = &ParGen_File,
         .other_content = client_pargen});
    // the position within the exchange memory, as the editor takes it
    add({.name = "OPC UA Position", .model = 10000, .file = &OPC_UA_Client_File,
         .content = OPC_UA_Client(true, "NodeType=\"Numeric\" NodeID=\"1\" Time=\"1000\" Position=\"{V}\""),
         .max = 1499, .width = 4, .entry = read_var, .field = "Position", .past = past, .other_file = &ParGen_File,
         .other_content = client_pargen});
  }
  // the poll period as the editor takes it (from 1 ms, 32-bit signed)
  add({.name = "OPC UA read Time", .model = 10000, .file = &OPC_UA_Client_File,
       .content = OPC_UA_Client(true, "NodeType=\"Numeric\" NodeID=\"1\" Time=\"{V}\" Position=\"0\""),
       .max = i32, .width = 4, .entry = read_var, .field = "Time", .other_file = &ParGen_File,
       .other_content = client_pargen});
  add({.name = "OPC UA NameSpaceIndex", .model = 10000, .file = &OPC_UA_Client_File,
       .content = OPC_UA_Client_Variable(true, "NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Int16\" "
                                               "NameSpaceIndex=\"{V}\" VarArray=\"Variable\" Time=\"1000\" "
                                               "Position=\"0\" StartBit=\"0\""),
       .max = 65535, .width = 2, .entry = read_var, .field = "NameSpaceIndex", .other_file = &ParGen_File,
       .other_content = client_pargen});
  add({.name = "OPC UA StartBit", .model = 10000, .file = &OPC_UA_Client_File,
       .content = OPC_UA_Client_Variable(true, "NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Boolean\" "
                                               "NameSpaceIndex=\"0\" VarArray=\"Variable\" Time=\"1000\" "
                                               "Position=\"0\" StartBit=\"{V}\""),
       .max = 7, .width = 1, .entry = read_var, .field = "StartBit", .other_file = &ParGen_File,
       .other_content = client_pargen});
  // an array's first element and elements as bytes in 16 bits: 16383 Int32
  const char* int32_array = "NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Int32\" NameSpaceIndex=\"0\" "
                            "VarArray=\"Array\" Time=\"1000\" Position=\"0\" StartBit=\"0\" ";
  add({.name = "OPC UA Int32 array Start", .model = 10000, .file = &OPC_UA_Client_File,
       .content = OPC_UA_Client_Variable(true, std::string(int32_array) + "Start=\"{V}\" Length=\"1\""),
       .max = 16383, .width = 2, .entry = read_var, .field = "Start", .stored = Times_4, .other_file = &ParGen_File,
       .other_content = client_pargen});
  add({.name = "OPC UA Int32 array Length", .model = 10000, .file = &OPC_UA_Client_File,
       .content = OPC_UA_Client_Variable(true, std::string(int32_array) + "Start=\"0\" Length=\"{V}\""),
       .max = 16383, .width = 2, .entry = read_var, .field = "Length", .stored = Times_4, .other_file = &ParGen_File,
       .other_content = client_pargen});
  add({.name = "OPC UA String Start", .model = 10000, .file = &OPC_UA_Client_File,
       .content = OPC_UA_Client_Variable(true, "NodeType=\"Numeric\" NodeID=\"1\" VarType=\"String\" "
                                               "NameSpaceIndex=\"0\" VarArray=\"Variable\" Time=\"1000\" "
                                               "Position=\"0\" StartBit=\"0\" Start=\"{V}\" Length=\"1\""),
       .max = 65535, .width = 2, .entry = read_var, .field = "Start", .other_file = &ParGen_File,
       .other_content = client_pargen});
  add({.name = "OPC UA write Str Length", .model = 10000, .file = &OPC_UA_Client_File,
       .content = OPC_UA_Client_Variable(false, "NodeType=\"Numeric\" NodeID=\"1\" VarType=\"ByteString\" "
                                                "NameSpaceIndex=\"0\" Time=\"\" Position=\"0\" StartBit=\"0\" "
                                                "Length=\"{V}\""),
       .max = 100, .width = 2, .entry = write_var, .field = "Length", .other_file = &ParGen_File,
       .other_content = client_pargen});
  add({.name = "OPC UA write Time below zero", .model = 10000, .file = &OPC_UA_Client_File,
       .content = OPC_UA_Client(false, "NodeType=\"Numeric\" NodeID=\"1\" Time=\"{V}\" Position=\"0\""),
       .max = i32, .width = 4, .entry = write_var, .field = "Time", .past = -1, .other_file = &ParGen_File,
       .other_content = client_pargen});
  // The physical layer of a channel's IODD
  const std::string iodd = testsupport::Read_Text(testsupport::Fixture(kIODD));
  auto physical = [&iodd](const std::string& attrs) {
    std::string text = iodd;
    const std::string layer = "<PhysicalLayer bitrate=\"COM2\" minCycleTime=\"1000\"/>";
    return text.replace(text.find(layer), layer.size(), "<PhysicalLayer " + attrs + "/>");
  };
  add({.name = "IODD bitrate", .model = 9, .file = &IOLink_SetAccess_File, .content = Saved(""), .max = 255,
       .width = 1, .entry = "its physical layer", .field = "bitrate (COM)",
       .iodd = physical("bitrate=\"COM{V}\" minCycleTime=\"1000\"")});
  add({.name = "IODD minCycleTime below zero", .model = 9, .file = &IOLink_SetAccess_File, .content = Saved(""),
       .max = i32, .width = 4, .entry = "its physical layer", .field = "minCycleTime", .past = -1,
       .iodd = physical("bitrate=\"COM2\" minCycleTime=\"{V}\"")});
  // The hub's analog ranges: the low range signed within the hub editor's
  // range of its type (Hub_Input: voltage, in mV; current in µA), the high
  // range unsigned; the offset signed 32-bit
  for (const int64_t past : {int64_t{0}, int64_t{-10001}})
    add({"hub LowRange", 20000, &IO_Configuration_File, Hub_Input("LowRange=\"{V}\" HighRange=\"0\""), 10000, 2,
         "analog input 1", "LowRange", past});
  for (const int64_t past : {int64_t{0}, int64_t{-30001}}) {
    std::string current = Hub_Input("LowRange=\"{V}\" HighRange=\"0\"");
    current.replace(current.find("Voltage"), 7, "Current");
    add({"hub LowRange of a current input", 20000, &IO_Configuration_File, current, 30000, 2, "analog input 1",
         "LowRange", past});
  }
  add({"hub HighRange", 20000, &IO_Configuration_File, Hub_Input("LowRange=\"0\" HighRange=\"{V}\""), 65535, 2,
       "analog input 1", "HighRange"});
  for (const int64_t past : {int64_t{0}, -int64_t{2147483649}})
    add({"hub Offset", 20000, &IO_Configuration_File, Hub_Input("LowRange=\"0\" HighRange=\"0\" Offset=\"{V}\""),
         i32, 4, "analog input 1", "Offset", past});
  return s;
}

std::vector<Site> Field_Sites() {
  // A parameter enabled with a value its device takes; what the device gives
  // (its keys, lengths, offsets, codes) comes from its description, not
  // from the file, and has no place here.
  const std::string on88 = "var 88 Enable=True;var 88 Value=1;";
  const char* const p17 = "channel 1, parameter row 17";
  return {
      // IO-Link channel file: the port's header
      {"Pin4Pos", 9, &IOLink_SetAccess_File, Saved("port Pin4Pos={V}"), 65535, 2, "channel 1", "Pin4Pos"},
      {"Pin4Bit", 9, &IOLink_SetAccess_File, Saved("port Pin4Bit={V}"), 65535, 2, "channel 1", "Pin4Bit"},
      {"Pin2Pos", 9, &IOLink_SetAccess_File, Saved("port Pin2Pos={V}"), 65535, 2, "channel 1", "Pin2Pos"},
      {"Pin2Bit", 9, &IOLink_SetAccess_File, Saved("port Pin2Bit={V}"), 65535, 2, "channel 1", "Pin2Bit"},
      {"TimeOut", 9, &IOLink_SetAccess_File, Saved("port TimeOut={V}"), 65000, 2, "channel 1", "TimeOut"},
      // its parameters (a place within the gateway's output area of 1438 bytes)
      {"parameter Position", 9, &IOLink_SetAccess_File, Saved(on88 + "var 88 Position={V}"), 1437, 2, p17,
       "Position", 0, true},
      {"parameter Bit", 9, &IOLink_SetAccess_File, Saved(on88 + "var 88 Bit={V}"), 255, 1, p17, "Bit", 0, true},
      {"ReadPos", 9, &IOLink_SetAccess_File, Saved(on88 + "var 88 ReadPos={V}"), 1437, 2, p17, "ReadPos", 0, true},
      {"ReadBit", 9, &IOLink_SetAccess_File, Saved(on88 + "var 88 ReadBit={V}"), 255, 1, p17, "ReadBit", 0, true},
      {"ReadTime", 9, &IOLink_SetAccess_File, Saved(on88 + "var 88 ReadTime={V}"), 65535, 2, p17, "ReadTime", 0,
       true},
      {"Time", 9, &IOLink_SetAccess_File, Saved(on88 + "var 88 Time={V}"), 4294967295, 4, p17, "Time", 0, true},
      {"Time below zero", 9, &IOLink_SetAccess_File, Saved(on88 + "var 88 Time={V}"), 4294967295, 4, p17, "Time", -1,
       true},
      {"Value above 32 bits", 9, &IOLink_SetAccess_File, Saved("var 87 Enable=True;var 87 Value={V}"), 4294967295, 4,
       "channel 1, parameter row 16", "Value", 0, true},
      {"Value below the signed 32 bits", 9, &IOLink_SetAccess_File, Saved("var 89 Enable=True;var 89 Value={V}"),
       2147483647, 4, "channel 1, parameter row 18", "Value", -2147483649LL, true},
      // its process data (the first input item, 16 bits: up to the last but one byte of the input area)
      {"UnitCode", 9, &IOLink_SetAccess_File, Saved("in 1 UnitCode={V}"), 65535, 2, "channel 1, process-data-in row 1",
       "UnitCode", 0, true},
      {"UnitCode below -1", 9, &IOLink_SetAccess_File, Saved("in 1 UnitCode={V}"), 65535, 2,
       "channel 1, process-data-in row 1", "UnitCode", -2, true},
      {"process-data Position", 9, &IOLink_SetAccess_File, Saved("in 1 Position={V}"), 1436, 2,
       "channel 1, process-data-in row 1", "Position", 1438, true},
      {"process-data Bit", 9, &IOLink_SetAccess_File, Saved("in 1 Bit={V}"), 7, 2, "channel 1, process-data-in row 1",
       "Bit", 0, true},
      // its events (row 2)
      {"event Position", 9, &IOLink_SetAccess_File, Saved("event 6101 Enable=True;event 6101 Position={V}"), 1437, 2,
       "channel 1, event row 2", "Position", 0, true},
      {"event Bit", 9, &IOLink_SetAccess_File, Saved("event 6101 Enable=True;event 6101 Bit={V}"), 255, 1,
       "channel 1, event row 2", "Bit", 0, true},
      // ParGen.xml: the node address as the window takes it (1 to 192)
      {"EtherCAT node address", 19, &ParGen_File,
       "<Par_Gen><EtherCAT_Slave_Node_Address>{V}</EtherCAT_Slave_Node_Address></Par_Gen>", 192, 2,
       "the key EtherCAT_Slave_Node_Address", "value"},
      {"IP address byte", 3, &ParGen_File, "<Par_Gen><Modbus_TCP_Slave_IP4>{V}</Modbus_TCP_Slave_IP4></Par_Gen>", 255,
       1, "the key Modbus_TCP_Slave_IP4", "value"},
      // rule files
      {"Modbus Position", 0, &ModbusM_SetAccess_File,
       Modbus_Of("Coil Status", "NPoint=\"1\" Position=\"{V}\" Bit=\"0\""), 1499, 2,
       "row 1 of Modbus_Read", "Position"},
      {"Modbus Slave_ID", 0, &ModbusM_SetAccess_File,
       Modbus("Slave_ID=\"{V}\" Address=\"0\" NPoint=\"1\" Position=\"0\" Bit=\"\""), 247, 1,
       "row 1 of Modbus_Read", "Slave_ID"},
      {"Modbus Address", 0, &ModbusM_SetAccess_File,
       Modbus("Slave_ID=\"1\" Address=\"{V}\" NPoint=\"1\" Position=\"0\" Bit=\"\""), 65535, 2,
       "row 1 of Modbus_Read", "Address"},
      {"BACnet Eng_Unit", 5, &BACnet_Slave_SetAccess_File,
       BACnet("Eng_Unit=\"{V}\" Position=\"0\" Bit=\"\" Length=\"4\""), 65535, 2, "row 1 of BACnet_in_Read",
       "Eng_Unit"},
      {"SNMP Position", 18, &SNMP_Trap_File, SNMP("Position=\"{V}\" Bit=\"0\" NumBits=\"16\""), 1439, 2,
       "row 1 of SNMP_Trap_Read", "Position"},
      {"SNMP Bit", 18, &SNMP_Trap_File, SNMP("Position=\"5\" Bit=\"{V}\" NumBits=\"16\""), 65535, 2,
       "row 1 of SNMP_Trap_Read", "Bit"},
      {"SNMP NumBits", 18, &SNMP_Trap_File, SNMP("Position=\"5\" Bit=\"0\" NumBits=\"{V}\""), 64, 2,
       "row 1 of SNMP_Trap_Read", "NumBits"},
      {"CAN byte position", 6, &CAN_Rec_Frames_File,
       "<Receive_Frames><row Enable=\"Y\" COBID=\"1\" Dim=\"1\" Byte1=\"{V}\"/></Receive_Frames>", 1439, 2,
       "row 1", "Byte1"},
      {"CANopen SDO SubIndex", 7, &SDO_Server_CANopen_File,
       "<SDO_Server_CANopen><SDO_Read><row Index=\"8192\" SubIndex=\"{V}\" NByte=\"1\" Address_B1=\"9\" "
       "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"m\"/></SDO_Read><SDO_Write/></SDO_Server_CANopen>",
       255, 1, "row 1 of SDO_Read", "SubIndex"},
      {"CANopen SDO byte position", 7, &SDO_Server_CANopen_File,
       "<SDO_Server_CANopen><SDO_Read><row Index=\"8192\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"{V}\" "
       "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"m\"/></SDO_Read><SDO_Write/></SDO_Server_CANopen>",
       1439, 2, "row 1 of SDO_Read", "Address_B1"},
      {"J1939 TP_Start", 12, &J1939_Rec_Frames_File,
       "<Receive_J1939><row DP=\"1\" PGN=\"0xFEF1\" SA=\"0\" TP=\"Y\" TP_Start=\"{V}\" TP_NByte=\"0\"/>"
       "</Receive_J1939>",
       1785, 2, "row 1", "TP_Start"},
      {"EtherCAT BitStart", 19, &EtherCAT_Slave_File,
       EtherCAT("Type=\"Bool\" Length=\"\" InitValue=\"\" Position=\"0\" BitStart=\"{V}\""), 255, 1,
       "row 1 of EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master", "BitStart"},
      {"EtherCAT UInt8 initial value", 19, &EtherCAT_Slave_File,
       EtherCAT("Type=\"UInt8\" Length=\"\" InitValue=\"{V}\" Position=\"0\" BitStart=\"0\""), 255, 1,
       "row 1 of EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master", "InitValue"},
      {"EtherCAT Int16 initial value", 19, &EtherCAT_Slave_File,
       EtherCAT("Type=\"Int16\" Length=\"\" InitValue=\"{V}\" Position=\"0\" BitStart=\"0\""), 65535, 2,
       "row 1 of EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master", "InitValue", -32769},
      {"EtherCAT Int16 initial value past its unsigned form", 19, &EtherCAT_Slave_File,
       EtherCAT("Type=\"Int16\" Length=\"\" InitValue=\"{V}\" Position=\"0\" BitStart=\"0\""), 65535, 2,
       "row 1 of EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master", "InitValue"},
  };
}

std::vector<Site> Sites() {
  std::vector<Site> s = Field_Sites();
  for (Site& more : More_Sites()) s.push_back(std::move(more));
  return s;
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

// Writes the site's files with `value` in its place.
void Write_Site(const Site& s, const Test_Project& project, int64_t value) {
  if (Needs_IODD(s))
    project.Write_File("IODD/menus.xml", s.iodd.empty() ? testsupport::Read_Text(testsupport::Fixture(kIODD))
                                                         : Replace_V(s.iodd, std::to_string(value)));
  if (s.other_file) testsupport::Write_Text(*s.other_file, s.other_content);
  if (s.content.rfind(Saved_Prefix, 0) == 0) {
    if (s.iodd.empty())
      project.Write_File("IODD/menus.xml", testsupport::Read_Text(testsupport::Fixture(kChannel_Device)));
    testsupport::Write_Text(*s.file, Saved_Channel_File(Replace_V(s.content.substr(std::strlen(Saved_Prefix)),
                                                                  std::to_string(value))));
    return;
  }
  testsupport::Write_Text(*s.file, Replace_V(s.content, std::to_string(value)));
}


Outcome Build(const Site& s, int64_t value) {
  Test_Project project(s.model);
  Write_Site(s, project, value);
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

// How a field holds a value: its bytes and the value's form in it.
struct Form {
  int width;
  int64_t (*stored)(int64_t);
  int64_t Of(int64_t v) const { return stored ? stored(v) : v; }
};

// Every byte in which the banks of `high` differ from those of `low` lies in
// a field of one of the forms that holds `high` in the one and `low` in the
// other; the parameter block's checksum (its last 4 bytes) aside. At least
// one such field.
void Expect_Stored_As_Is(const Banks& low, const Banks& high, int64_t low_value, int64_t high_value,
                         const std::vector<Form>& forms) {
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
      for (const Form& f : forms) {
        const size_t width = static_cast<size_t>(f.width);
        for (size_t s = d >= width - 1 ? d - (width - 1) : 0; s <= d && !found; ++s) {
          if (s + width > b.size()) break;
          const Bytes in_a(a.begin() + static_cast<std::ptrdiff_t>(s), a.begin() + static_cast<std::ptrdiff_t>(s + width));
          const Bytes in_b(b.begin() + static_cast<std::ptrdiff_t>(s), b.begin() + static_cast<std::ptrdiff_t>(s + width));
          if (in_a == LE(f.Of(low_value), f.width) && in_b == LE(f.Of(high_value), f.width)) {
            found = true;
            ++fields;
            d = s + width - 1;
          }
        }
        if (found) break;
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
    std::vector<Form> forms = {{s.width, s.stored}};
    if (s.other_width) forms.push_back({s.other_width, s.other_stored});
    Expect_Stored_As_Is(low.banks, high.banks, s.max - 1, s.max, forms);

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
    Write_Site(s, project, past);
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    ASSERT_EQ(rec.count(), 1u);
    const std::string m = rec.last();
    const std::string file = s.iodd.empty() ? *s.file : project.Path() + "/IODD/menus.xml";
    EXPECT_TRUE(Contains(m, "\"" + file + "\"")) << m;
    EXPECT_TRUE(Contains(m, std::string(": ") + s.entry + ", ")) << m;
    EXPECT_TRUE(Contains(m, std::string(s.field) + " = " + std::to_string(past))) << m;
    EXPECT_TRUE(project.Bin_Files().empty());
  }
}

TEST(Value_Range, Forms_The_Program_Writes_Stay_As_They_Were) {
  // The channel editor stores -1 for a process-data item without a unit
  // code: the gateway reads 0xFFFF.
  {
    Test_Project project(9);
    project.Write_File("IODD/menus.xml", testsupport::Read_Text(testsupport::Fixture(kChannel_Device)));
    testsupport::Write_Text(IOLink_SetAccess_File, Saved_Channel_File("in 1 UnitCode=-1"));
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
    project.Write_File("IODD/menus.xml", testsupport::Read_Text(testsupport::Fixture(kChannel_Device)));
    testsupport::Write_Text(IOLink_SetAccess_File, Saved_Channel_File("var 89 Enable=True;var 89 Value=-2147483648"));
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

TEST(Value_Range, A_Frame_Tables_Data_Stays_Within_The_Editors_Byte_Budget) {
  // The editors take 1440 bytes of J1939 receive data: rows of 1785 bytes,
  // which the 16-bit data positions would hold 36 of, stop at the first.
  auto rows = [](int count, const std::string& bytes) {
    std::string s = "<Receive_J1939>";
    for (int i = 0; i < count; ++i)
      s += "<row DP=\"0\" PGN=\"" + std::to_string(i) + "\" SA=\"0\" TP=\"Y\" TP_Start=\"0\" TP_NByte=\"" +
           bytes + "\"/>";
    return s + "</Receive_J1939>";
  };
  const auto data_offset = [](const Bytes& bank, size_t entry) {
    return bank.at(32 * entry + 12) | bank.at(32 * entry + 13) << 8;
  };
  {
    // 5 rows of 288 bytes: the last starts at 1152, 1440 bytes in all.
    Test_Project project(12);
    testsupport::Write_Text(J1939_Rec_Frames_File, rows(5, "288"));
    plat::Message_Recorder rec;
    ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
    EXPECT_EQ(data_offset(project.Bin("bank2.bin"), 4), 1152);
    const Bytes bank1 = project.Bin("bank1.bin");
    EXPECT_EQ(Bytes(bank1.begin() + 0x74, bank1.begin() + 0x78), LE(1440, 4));
  }
  for (const auto& [count, bytes, row, total] :
       std::vector<std::tuple<int, const char*, int, int>>{{5, "289", 5, 1445}, {1, "1785", 1, 1785}}) {
    Test_Project project(12);
    testsupport::Write_Text(J1939_Rec_Frames_File, rows(count, bytes));
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    ASSERT_EQ(rec.count(), 1u);
    // The editor's message, then the file and the row.
    EXPECT_TRUE(Contains(rec.last(), ". The project file \"" + J1939_Rec_Frames_File + "\" holds row " +
                                         std::to_string(row) + ". No configuration image was written."))
        << rec.last() << " (" << total << " bytes)";
    EXPECT_FALSE(Save_Bin_Files());
    EXPECT_TRUE(project.Bin_Files().empty());
  }
  // The send tables: 512 bytes.
  for (const auto& [second, built] : std::vector<std::pair<const char*, bool>>{{"256", true}, {"257", false}}) {
    Test_Project project(15);
    testsupport::Write_Text(NMEA_Send_Frames_File,
                            NMEA_Send(std::string("Priority=\"2\" PGN=\"1\" SA=\"0\" TP_NByte=\"256\"/><row "
                                                  "Priority=\"2\" PGN=\"2\" SA=\"0\" TP_NByte=\"") +
                                      second + "\""));
    plat::Message_Recorder rec;
    EXPECT_EQ(Create_Bin_Memory(), built) << rec.last();
    if (!built)
      EXPECT_TRUE(Contains(rec.last(), ". The project file \"" + NMEA_Send_Frames_File + "\" holds row 2."))
          << rec.last();
  }
}

TEST(Value_Range, A_J1939_Identifiers_Data_Page_Is_One_Bit) {
  // The send editor takes PGNs of 17 bits: bit 16 is the data page, as DP
  // is; either sets bit 24, and nothing carries into the priority above it.
  Test_Project project(12);
  testsupport::Write_Text(J1939_Send_Frames_File,
                          "<Transmit_J1939><row Priority=\"6\" DP=\"0\" PGN=\"0x1FEF1\" SA=\"128\"/>"
                          "<row Priority=\"7\" DP=\"1\" PGN=\"0x1FFFF\" SA=\"255\"/>"
                          "<row Priority=\"3\" DP=\"1\" PGN=\"0x1F004\" SA=\"0\"/></Transmit_J1939>");
  plat::Message_Recorder rec;
  ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
  const Bytes bank = project.Bin("bank2.bin");
  // The send table follows the 512 receive entries.
  const size_t send = 512 * 32;
  EXPECT_EQ(Bytes(bank.begin() + send, bank.begin() + send + 4), (Bytes{0x80, 0xF1, 0xFE, 0x19}));
  EXPECT_EQ(Bytes(bank.begin() + send + 32, bank.begin() + send + 36), (Bytes{0xFF, 0xFF, 0xFF, 0x1D}));
  EXPECT_EQ(Bytes(bank.begin() + send + 64, bank.begin() + send + 68), (Bytes{0x00, 0x04, 0xF0, 0x0D}));
}
