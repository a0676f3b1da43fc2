// A rule file as its editor opens it and as the build takes it: both refuse
// it in the editor's words (the build naming the value), or both take it,
// and then the file builds to the same banks as the file the editor saves.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/UComon.h"
#include "fieldbus/Modbus_Rules.h"
#include "iiot/EtherCAT_Rules.h"
#include "iiot/J1939_NMEA_Rules.h"
#include "iiot/MQTT_Rules.h"
#include "iiot/OPC_UA_Server_Rules.h"
#include "iiot/SNMP_Rules.h"
#include "fieldbus/BACnet_Rules.h"
#include "fieldbus/CAN_Rules.h"
#include "image/Modbus_Section.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

namespace {

using testsupport::Read_Text;
using testsupport::Write_Text;

// One side's outcome on a rule file. A refusal has taken false and the text shown in message. A
// file that is taken has an empty message. Open_In_Editor and Build both return this, so the test
// compares the two sides field by field.
struct Verdict {
  bool taken = false;
  std::string message;  // the refusal
};

// The editor opens the file (show), then OK: its verdict, and the file it saves.
Verdict Open_In_Editor(const rules::Editor_Def& def, const std::string& path, std::string* saved) {
  // The headless editor is built from the case's rule definition. It opens the file already
  // written at path, so it sees exactly what the build will read.
  ruletest::Headless_Editor e(def);
  // Created before Show, so any message Show raises during opening lands in shown.messages.
  plat::Message_Recorder shown;
  e.Editor().Show(path);
  // The first error or warning shown while opening is the refusal, and Check never runs. A file
  // with several such messages is judged by the earliest one.
  for (const plat::Message& m : shown.messages)
    if (m.kind == plat::Msg_Kind::Error || m.kind == plat::Msg_Kind::Warning) return {false, m.text};
  // Check yields a failure only when the OK button would refuse. Its message is then the editor's
  // words that the build's refusal must also contain.
  if (const auto failure = e.Editor().Check()) return {false, failure->message};
  *saved = rules::Rule_File_Text(def, e.Editor().Rules());
  return {true, {}};
}

// Update's build of the project as it stands: its verdict, and the bank files.
Verdict Build(const imagetest::Test_Project& p, std::vector<std::vector<uint8_t>>* banks) {
  // Catches what each build step shows. last() is taken as the refusal, so only the latest message
  // counts when a step fails.
  plat::Message_Recorder shown;
  // Create_Bin_Memory runs first. If it fails, Save_Bin_Files is never reached, and the refusal is
  // whatever the memory step showed last.
  if (!Create_Bin_Memory()) return {false, shown.last()};
  if (!Save_Bin_Files()) return {false, shown.last()};
  // banks is filled only after both steps pass, so a refused build leaves it as it was handed in.
  banks->clear();
  // Files are gathered in Bin_Files order. Two builds compare equal only with the same files, in
  // the same order, byte for byte.
  for (const std::string& name : p.Bin_Files()) banks->push_back(p.Bin(name));
  return {true, {}};
}

// One hand-edited rule file, the editor definition and project file it belongs to, and the verdict
// both sides must give.
struct Case {
  const char* what;
  // Called in the test to get the definition the headless editor is opened with.
  const rules::Editor_Def& (*def)();
  // Points at a path string. The test dereferences it per case, after the project for that case
  // exists.
  std::string* file;  // the project file (common/UComon.h)
  // The device model handed to Test_Project. The value 10000 also makes the test write the
  // parameter selections for PROFINET Slave and OPC UA Server.
  int model;
  std::string text;
  // The verdict expected from the editor and from the build alike. A mismatch on either side stops
  // the whole test.
  bool taken;
  // Refused: the editor's message as it stands, and what the build's adds
  // (the attribute and its value).
  std::string editor_message;
  // Text the build's message must hold besides the editor's words. For example, "Dimension = 0
  // (the field holds 1 to 65535)" for an MQTT Dimension of 0.
  std::string build_names;
  // Taken: a further look at what the build made of it.
  std::function<void(const std::string& path, const std::string& saved)> also;
};

// Rows for the Slave_To_Master list go in stom, and rows for Master_To_Slave in mtos. Leaving mtos
// at its default gives an empty Master_To_Slave list.
std::string Ethercat(const std::string& stom, const std::string& mtos = "") {
  return "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + stom +
         "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>" + mtos +
         "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>";
}
// An empty type leaves the Type attribute out entirely, which is how the "without a Type" row is
// made. Every row is enabled, at Position 0 and BitStart 0.
std::string Var(const std::string& type, const std::string& length, const std::string& init,
                const std::string& name = "v") {
  return "<row Enable=\"Y\"" + (type.empty() ? std::string() : " Type=\"" + type + "\"") + " Length=\"" + length +
         "\" Name=\"" + name + "\" InitValue=\"" + init + "\" Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"\"/>";
}
// Only Slave_to_Master receives rows. Master_to_Slave is written empty, so group totals are
// checked in one direction.
std::string Ethercat_Groups(const std::string& stom) {
  return "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>" + stom +
         "</Slave_to_Master><Master_to_Slave/></PROFINET_Master_to_Modbus_TCP_Master>";
}
// count goes in verbatim, so cases can put blanks around it, such as " 200" or "100 ".
std::string Ethercat_Group(const std::string& name, const std::string& count) {
  return "<row Group_Name=\"" + name + "\" Num_Variables=\"" + count + "\" Mnemonic=\"\"/>";
}
// Either list may be passed empty, which lets a case test a publish row or a subscribe row on its
// own.
std::string Mqtt(const std::string& publish, const std::string& subscribe) {
  return "<MQTT_Set_Topic><MQTT_Publish>" + publish + "</MQTT_Publish><MQTT_Subscribe>" + subscribe +
         "</MQTT_Subscribe></MQTT_Set_Topic>";
}
// A publish row always sits at Position 10. Only DataType and Dimension vary between cases.
std::string Publish(const std::string& type, const std::string& dimension) {
  return "<row Topic=\"t\" Retained=\"N\" QoS=\"0\" DataType=\"" + type + "\" Dimension=\"" + dimension +
         "\" Position=\"10\" IPAddress=\"\" InputTemplate=\"\" Template=\"$VALUE$\" OnChange=\"Y\" OnTimer=\"N\" "
         "Time=\"\" Swap=\"N\" Swap_Word=\"N\" Mnemonic=\"m\"/>";
}
// A subscribe row always sits at Position 20, apart from the publish row at 10.
std::string Subscribe(const std::string& type, const std::string& dimension) {
  return "<row Topic=\"s\" Retained=\"N\" QoS=\"0\" DataType=\"" + type + "\" Dimension=\"" + dimension +
         "\" Position=\"20\" IPAddress=\"\" Port=\"\" EthType=\"\" InputTemplate=\"\" Template=\"$VALUE$\" "
         "Swap=\"N\" Swap_Word=\"N\" Mnemonic=\"\"/>";
}
// extra is pasted raw before the closing "/>", so it must begin with a blank, e.g. "
// Index_Topic=\"70000\"". An empty extra gives a complete holding-register read of 2 points at
// address 100.
std::string Modbus_Read_Row(const std::string& slave, const std::string& extra) {
  return "<row Enable=\"Y\" Slave_ID=\"" + slave +
         "\" Type=\"Holding Register\" Address=\"100\" NPoint=\"2\" PollTime=\"1000\" MaxError=\"3\" "
         "Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\"" + extra + "/>";
}
// The Modbus_Write list is always written empty.
std::string Modbus(const std::string& read) {
  return "<EtherNetIP_to_Modbus><Modbus_Read>" + read + "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>";
}
// A Modbus TCP master read request of this Type at this Position.
std::string Modbus_TCP(const std::string& type, const std::string& position) {
  // Only Type and Position vary. The request reads 2 points from address 0, so a Position near the
  // end of the area pushes its data past it.
  return "<PROFINET_to_Modbus_TCP><Modbus_Read><row Enable=\"Y\" IP_Address=\"192.168.1.10\" Port=\"502\" "
         "Slave_ID=\"1\" Type=\"" + type + "\" Address=\"0\" NPoint=\"2\" PollTime=\"1000\" MaxError=\"0\" "
         "Position=\"" + position + "\" Bit=\"\" Swap=\"N\" OnChange=\"N\" Mnemonic=\"\"/></Modbus_Read><Modbus_Write/>"
         "</PROFINET_to_Modbus_TCP>";
}
// A BACnet read object of this Data_Type at this Position.
std::string BACnet(const std::string& type, const std::string& position) {
  // Length is fixed at 4, so the Position decides whether the value still fits the area.
  return "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"" + type + "\" Eng_Unit=\"62\" Position=\"" +
         position + "\" Bit=\"\" Length=\"4\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"t\"/></BACnet_in_Read>"
         "<BACnet_in_Write/></BACnet_to_Modbus>";
}
// The rows go into the read list, and the write list stays empty.
std::string Snmp_Read(const std::string& rows) {
  return "<SNMP_Trap><SNMP_Trap_Read>" + rows + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>";
}
// A complete Int object at Position 5. It serves as the one real rule beside a row that holds only
// Enable.
const char* const Snmp_Object =
    "<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"Y\" On_Command=\"\" On_Timer=\"\" "
    "Time=\"\" Position=\"5\" Bit=\"0\" NumBits=\"16\" Description=\"temp\" IP_Address=\"192.168.1.125\" "
    "Conversion=\"None\" Mnemonic=\"\"/>";
// An empty cob_id gives COBID="", the row that counts as no rule. "0x181" gives the row that
// stays.
std::string Can_Row(const std::string& cob_id) {
  return "<row Enable=\"Y\" COBID=\"" + cob_id +
         "\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" TimeOut=\"500\" Byte1=\"10\" Byte2=\"None\" Byte3=\"\" "
         "Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/>";
}
// An empty pgn gives PGN="", which counts as no rule. The other attributes are the same for every
// row.
std::string J1939_Row(const std::string& pgn) {
  return "<row DP=\"1\" PGN=\"" + pgn +
         "\" SA=\"0x80\" TP=\"N\" TP_Start=\"\" TP_NByte=\"\" Delete=\"Y\" OnRequest=\"Y\" OnReq_Time=\"500\" "
         "Mnemonic=\"Oil\"/>";
}

// Priority, PGN and SendTimer are fixed. Only T_Type varies, to test how its spelling is read.
std::string J1939_Send_Row(const std::string& t_type) {
  return "<Transmit_J1939><row Priority=\"6\" DP=\"0\" PGN=\"61442\" SA=\"0x80\" TP_NByte=\"1\" T_Type=\"" + t_type +
         "\" SendTimer=\"100\" Mnemonic=\"\"/></Transmit_J1939>";
}

// The rows a saved file holds (elements named "row").
size_t Rows_In(const std::string& text) {
  // Counts each occurrence of the text "<row", searching again from one past each hit. For
  // example, text with two row elements gives 2.
  size_t n = 0;
  for (size_t at = text.find("<row"); at != std::string::npos; at = text.find("<row", at + 1)) ++n;
  return n;
}

std::vector<Case> Cases() {
  // Shared by the EtherCAT case: three rows are written, the one without a Type is dropped, and 2
  // rows remain in the saved file.
  const auto two_rules = [](const std::string&, const std::string& saved) { EXPECT_EQ(Rows_In(saved), 2u); };
  return {
      {"an enabled EtherCAT variable without a Type is no rule", &iiot::EtherCAT_Slave_Def, &EtherCAT_Slave_File,
       19, Ethercat(Var("Bool", "1", "1") + Var("", "2", "", "no type") + Var("UInt16", "2", "300")), true, "", "",
       two_rules},
      {"an SNMP read row with only Enable is no rule", &iiot::SNMP_Trap_Def, &SNMP_Trap_File, 18,
       Snmp_Read("<row Enable=\"Y\"/>" + std::string(Snmp_Object)), true, "", "",
       [](const std::string&, const std::string& saved) { EXPECT_EQ(Rows_In(saved), 1u); }},
      {"a CAN frame with COBID=\"\" is no rule", &fieldbus::CAN_Receive_Def, &CAN_Rec_Frames_File, 6,
       "<Receive_Frames>" + Can_Row("") + Can_Row("0x181") + "</Receive_Frames>", true, "", "",
       [](const std::string&, const std::string& saved) { EXPECT_EQ(Rows_In(saved), 1u); }},
      {"a J1939 frame with PGN=\"\" is no rule", &iiot::J1939_Receive_Def, &J1939_Rec_Frames_File, 12,
       "<Receive_J1939>" + J1939_Row("") + J1939_Row("0xFEF1") + "</Receive_J1939>", true, "", "",
       [](const std::string&, const std::string& saved) { EXPECT_EQ(Rows_In(saved), 1u); }},
      {"an older J1939 send rule whose T_Type names no send kind", &iiot::J1939_Send_Def, &J1939_Send_Frames_File,
       12, J1939_Send_Row("On Timr"), false,
       "row 1, T_Type = On Timr (the field holds one of On Data Change or On Timer)", "T_Type = On Timr"},
      {"an older J1939 send rule's T_Type in other letters, blanks around", &iiot::J1939_Send_Def,
       &J1939_Send_Frames_File, 12, J1939_Send_Row(" on TIMER "), true, "", "",
       [](const std::string&, const std::string& saved) {
         // " on TIMER " is read as On Timer. The saved row therefore holds three flags with only
         // On_Timer set.
         EXPECT_NE(saved.find("On_Request=\"N\" On_Data_Change=\"N\" On_Timer=\"Y\" SendTimer=\"100\""),
                   std::string::npos)
             << saved;
       }},
      {"Modbus Index_Topic 70000 is read as the editor saves it, -1", &fieldbus::ModbusM_Def,
       &ModbusM_SetAccess_File, 0, Modbus(Modbus_Read_Row("1", " Index_Topic=\"70000\"")), true, "", "",
       [](const std::string& path, const std::string& saved) {
         // The saved text holds -1 for the Index_Topic of 70000, while the build's entry read from
         // the hand-written file holds 0xFFFF.
         EXPECT_NE(saved.find("Index_Topic=\"-1\""), std::string::npos);
         EXPECT_EQ(image::Read_ModbusM_SetAccess(path).entries[0].Index_Topic, 0xFFFF);
       }},
      {"Modbus $FFFFFFFF as Index_Topic likewise", &fieldbus::ModbusM_Def, &ModbusM_SetAccess_File, 0,
       Modbus(Modbus_Read_Row("1", " Index_Topic=\"$FFFFFFFF\"")), true, "", "",
       [](const std::string& path, const std::string&) {
         // Only the build side is checked. "$FFFFFFFF" in the file ends in the same 0xFFFF as
         // 70000 does.
         EXPECT_EQ(image::Read_ModbusM_SetAccess(path).entries[0].Index_Topic, 0xFFFF);
       }},
      {"the older form's float conversion stays with the rule", &fieldbus::ModbusM_Def, &ModbusM_SetAccess_File, 0,
       Modbus(Modbus_Read_Row("1", " Float_Conv=\"Y\" Operation=\"X 100\" Endian=\"LITTLE\"")), true, "", "",
       [](const std::string& path, const std::string& saved) {
         // The three attributes of the older form must come through the editor unchanged and in
         // this order.
         EXPECT_NE(saved.find("Float_Conv=\"Y\" Operation=\"X 100\" Endian=\"LITTLE\""), std::string::npos);
         EXPECT_EQ(saved.find("Signed="), std::string::npos) << "an attribute the row did not give stays out";
         // Read from path before the saved text is written back, so these values come from the
         // hand-written file.
         const image::TModbus_Request e = image::Read_ModbusM_SetAccess(path).entries[0];
         // The expected Conversion and Operation are the values the build derives from these
         // attributes.
         EXPECT_EQ(e.Conversion, 3);
         EXPECT_EQ(e.Operation, 6);
       }},
      {"a row without its key still needs what its editor requires", &fieldbus::ModbusM_Def,
       &ModbusM_SetAccess_File, 0,
       Modbus("<row Enable=\"Y\" Slave_ID=\"\"/>" + Modbus_Read_Row("1", "")), false,
       "cannot be loaded: row 1 of Modbus_Read has no attribute Type", "row 1 of Modbus_Read has no attribute Type"},
      {"OPC UA server variables under a root of another name", &iiot::OPC_UA_Server_Def, &OPC_UA_Server_File,
       10000,
       "<Variables><OPC_UA_Server_Variables><row Enable=\"Y\" NodeType=\"Numeric\" Type=\"Int16\" Name=\"n\" "
       "Position=\"0\" StartBit=\"0\" Length=\"2\" ReadWrite=\"Read Only\" Swap=\"N\" SwapWord=\"N\" SwapAll=\"N\" "
       "Mnemonic=\"\"/></OPC_UA_Server_Variables></Variables>",
       true, "", "", nullptr},
      {"MQTT publish String of Dimension 0", &iiot::MQTT_Set_Topic_Def, &MQTT_Set_Topic_File, 13,
       Mqtt(Publish("String", "0"), ""), false,
       "Error row 1!! [MQTT Publish] Dimension must be major of 0 (a whole number from 1 to 65535)",
       "Dimension = 0 (the field holds 1 to 65535)"},
      {"MQTT subscribe Base64 of Dimension 0", &iiot::MQTT_Set_Topic_Def, &MQTT_Set_Topic_File, 13,
       Mqtt("", Subscribe("Base64", "0")), false,
       "Error row 1!! [MQTT Subscribe] Dimension must be major of 0 (a whole number from 1 to 4294967295)",
       "Dimension = 0 (the field holds 1 to 4294967295)"},
      {"MQTT publish String of Dimension 200", &iiot::MQTT_Set_Topic_Def, &MQTT_Set_Topic_File, 13,
       Mqtt(Publish("String", "200"), Subscribe("SInt", "3")), true, "", "", nullptr},
      {"EtherCAT Int8 initial value 300", &iiot::EtherCAT_Slave_Def, &EtherCAT_Slave_File, 19,
       Ethercat(Var("Int8", "1", "300")), false,
       "Error row 1!! [Slave to Master] Init Value must be a whole number from -128 to 255",
       "InitValue = 300 (the field holds -128 to 255)"},
      {"EtherCAT Slave to Master String of Length 0", &iiot::EtherCAT_Slave_Def, &EtherCAT_Slave_File, 19,
       Ethercat(Var("String", "0", "")), false, "Error row 1!! [Slave to Master] Length must be beetween 1 and 255",
       "Length = 0 (the field holds 1 to 255)"},
      {"EtherCAT groups of \"200\" and \"100 \" variables in one direction", &iiot::EtherCAT_Group_Def,
       &EtherCAT_Slave_Group_File, 19, Ethercat_Groups(Ethercat_Group("A", "200") + Ethercat_Group("B", "100 ")), false,
       "Error!! [Slave to Master] Num Variables in total must be minor or equal to 256", "is refused."},
      {"EtherCAT groups of \" 200\" and \"56 \" variables in one direction", &iiot::EtherCAT_Group_Def,
       &EtherCAT_Slave_Group_File, 19, Ethercat_Groups(Ethercat_Group("A", " 200") + Ethercat_Group("B", "56 ")), true,
       "", "", nullptr},
      // A text read as an item or a number is quoted as the file holds it, then as read.
      {"a Modbus master Type of \" input register\" whose data pass the area", &fieldbus::ModbusM_Def,
       &ModbusM_SetAccess_File, 0,
       Modbus("<row Enable=\"Y\" Slave_ID=\"1\" Type=\" input register\" Address=\"100\" NPoint=\"2\" "
              "PollTime=\"1000\" MaxError=\"3\" Position=\"1499\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\"/>"),
       false, "Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate",
       "holds row 1 of Modbus_Read, Type = \" input register\" in the file, read as \"Input Register\", Position = "
       "\"1499\""},
      {"a Modbus TCP master Type of \"HOLDING REGISTER \" whose data pass the area", &fieldbus::ModbusTCPM_Def,
       &ModbusTCPM_SetAccess_File, 2, Modbus_TCP("HOLDING REGISTER ", "1436"), false,
       "Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate",
       "holds row 1 of Modbus_Read, Type = \"HOLDING REGISTER \" in the file, read as \"Holding Register\""},
      {"a BACnet Data_Type of \"analog value \" whose value passes the area", &fieldbus::BACnet_Objects_Def,
       &BACnet_Slave_SetAccess_File, 5, BACnet("analog value ", "1437"), false,
       "Error row 1!! [BACnet in Read] Too many bytes to save starting from the Position indicate",
       "holds row 1 of BACnet_in_Read, Data_Type = \"analog value \" in the file, read as \"Analog Value\""},
      {"an SNMP String object with Bit=\" 1\"", &iiot::SNMP_Trap_Def, &SNMP_Trap_File, 18,
       Snmp_Read("<row Enable=\"Y\" Community_Name=\"public\" Type=\"String\" On_Change=\"Y\" On_Command=\"\" "
                 "On_Timer=\"\" Time=\"\" Position=\"5\" Bit=\" 1\" NumBits=\"4\" Description=\"temp\" "
                 "IP_Address=\"192.168.1.125\" Conversion=\"None\" Mnemonic=\"\"/>"),
       false, "Error row 1!! [SNMP Read] Start Bit must be 0 if Type is String",
       "row 1 of SNMP_Trap_Read, Bit = \" 1\" in the file, read as 1 (the field holds 0)"},
      // A text holding the channel editor's words about the areas is the file's own.
      {"an SNMP Description holding the words about the areas", &iiot::SNMP_Trap_Def, &SNMP_Trap_File, 18,
       Snmp_Read("<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"Y\" On_Command=\"\" "
                 "On_Timer=\"\" Time=\"\" Position=\"5\" Bit=\"0\" NumBits=\"16\" Description=\"t. The editor "
                 "keeps the data of IO-Link channel 1\" IP_Address=\"192.168.1.125\" Conversion=\"None\" "
                 "Mnemonic=\"\"/>"),
       false, "Error row 1!! [SNMP Read]", "Description = t. The editor keeps the data of IO-Link channel 1"},
      {"EtherCAT Master to Slave Array of Length 300", &iiot::EtherCAT_Slave_Def, &EtherCAT_Slave_File, 19,
       Ethercat("", "<row Enable=\"Y\" Type=\"Array\" Length=\"300\" Name=\"a\" Position=\"0\" BitStart=\"0\" "
                    "Group=\"\" Mnemonic=\"\"/>"),
       false, "Error row 1!! [Master to Slave] Length must be beetween 1 and 255", "Length = 300 (the field holds 1 to 255)"},
  };
}

// Every case writes its file, gets both verdicts, checks that each refusal is true, and for a file
// both take, builds the editor's saved file again.
TEST(OneVerdict, RuleFilesAreRefusedOrTakenByTheEditorAndTheBuildAlike) {
  // Called once, before any case runs.
  ruletest::Builtin_Texts();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    // A project is built per case with that case's model, and the rule file is written into it.
    imagetest::Test_Project p(c.model);
    // Only the model-10000 case writes these parameter selections before the rule file.
    if (c.model == 10000)
      p.Write_ParGen({{"Select_Protocol_Select_Protocol", "PROFINET Slave"},
                      {"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Server"}});
    const std::string path = *c.file;
    // Both sides then read this same hand-written text. The editor does not write to path here;
    // Open_In_Editor only fills saved.
    Write_Text(path, c.text);
    std::string saved;
    // The editor runs first, then the build, on the unchanged file. For a taken file, saved holds
    // the editor's text, but path still holds the case's text.
    const Verdict editor = Open_In_Editor(c.def(), path, &saved);
    std::vector<std::vector<uint8_t>> banks;
    const Verdict build = Build(p, &banks);
    // Each refusal is true of the file it names.
    if (!editor.taken) EXPECT_EQ(testsupport::Refusal_Untruths(editor.message), "") << editor.message;
    if (!build.taken) EXPECT_EQ(testsupport::Refusal_Untruths(build.message), "") << build.message;
    // These are ASSERTs inside the loop, so a wrong verdict on either side ends the whole test and
    // the remaining cases are not run.
    ASSERT_EQ(editor.taken, c.taken) << editor.message;
    ASSERT_EQ(build.taken, c.taken) << build.message;
    if (!c.taken) {
      // The build must repeat the editor's words, add the attribute and value in build_names, and
      // name the file's path.
      EXPECT_NE(editor.message.find(c.editor_message), std::string::npos) << editor.message;
      EXPECT_NE(build.message.find(c.editor_message), std::string::npos) << build.message;
      EXPECT_NE(build.message.find(c.build_names), std::string::npos) << build.message;
      EXPECT_NE(build.message.find(path), std::string::npos) << build.message;
      continue;
    }
    // Runs before saved is written back, so a check that reads path sees the hand-written file,
    // while saved is the editor's text.
    if (c.also) c.also(path, saved);
    // The file the editor saves builds to the same banks.
    Write_Text(path, saved);
    std::vector<std::vector<uint8_t>> again;
    ASSERT_TRUE(Build(p, &again).taken);
    // Equal only if the editor's form of the file gives the same bank files, in the same order,
    // with the same bytes as the hand-written form.
    EXPECT_EQ(banks, again);
  }
}

}  // namespace
