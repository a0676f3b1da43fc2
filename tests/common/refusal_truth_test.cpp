// The check that a refusal tells the truth about the file it names
// (support/Refusal_Truth.h), on hand-written files of each kind and
// messages true and false of them.

#include "support/Refusal_Truth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Test_Support.h"

namespace {

using testsupport::Refusal_Untruths;

class Refusal_Truth : public testing::Test {
 protected:
  // A project file of `text`, and the lead-in of a refusal naming it.
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = dir_.file(name);
    testsupport::Write_Text(path, text);
    return path;
  }
  static std::string Fit(const std::string& path, const std::string& rest) {
    return "The project file \"" + path + "\" holds a value that does not fit: " + rest;
  }
  static std::string Placed(const std::string& path, const std::string& rest) {
    return "The project file \"" + path + "\" holds a value that does not fit where the editor places it: " + rest;
  }
  static std::string Given(const std::string& path, const std::string& rest) {
    return "The project file \"" + path +
           "\" lacks an entry its device gives, and the value the editor gives it does not fit: " + rest;
  }
  testsupport::Temp_Dir dir_;
};

// The untruths of `message` hold each of `words`, and are as many.
void Expect_Untrue(const std::string& message, std::initializer_list<const char*> words) {
  const std::string untrue = Refusal_Untruths(message);
  size_t lines = untrue.empty() ? 0 : 1;
  for (const char c : untrue) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, words.size()) << message << "\n" << untrue;
  for (const char* w : words) EXPECT_NE(untrue.find(w), std::string::npos) << w << "\n" << untrue;
}

const char* const Channel_Text =
    "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IOLink\" Pin2Pos=\"1438\" "
    "Pin2InType=\"PNP\"/>"
    "<Variables><Variable Index=\"80\" Enable=\"2\"/><Variable Index=\"81\" Value=\" \"/></Variables>"
    "<ProcessData><processDataCondition>5</processDataCondition><ProcessDataIn><PD_Record SubIndex=\"2\" "
    "Position=\"7\" BitLength=\"16\"/></ProcessDataIn><ProcessDataOut/></ProcessData><Events><Code "
    "Code=\"1\"/></Events></Channel></IO-Link_Channels></IO-Link>";

TEST_F(Refusal_Truth, A_Channel_File_Refused_In_Its_Own_Words_Holds) {
  const std::string f = File("IOLink_SetAccess.xml", Channel_Text);
  for (const std::string& message : std::vector<std::string>{
           Fit(f, "channel 1, Pin4Mode = IOLink (the field holds one of Disable, IO-Link, DIn or DOut)."),
           "Error in Channel #01!! Variable Index 80 Value Error. " +
               Fit(f, "channel 1, parameter row 1, Enable = 2 (the field holds one of True or False).") +
               " No configuration image was written.",
           Fit(f, "channel 1, parameter row 2, Value is blank (the field holds a text)."),
           Fit(f, "channel 1, parameter row 2, ReadTime is blank (the field holds 0 to 65535)."),
           Fit(f,
               "channel 1, processDataCondition = 5 (the field holds 0 to 0, the process-data variants of its "
               "device \"dev.xml\")."),
           Fit(f, "channel 1, Pin2Pos = 1438 (the field holds 0 to 1437); its editor says: Error."),
           Fit(f, "channel 1, Pin2InType = PNP (the field holds one of None, PNP (Pull Down) or NPN (Pull UP))."),
           Fit(f, "channel 1, event row 1, element = Code (the field holds an Event element)."),
           Fit(f,
               "channel 1, process-data-in row 1, Position = 7 (the field holds byte 8 or a later one, after the "
               "data of the channels before it)."),
           Fit(f,
               "channel 1, process-data-in row 1, Position = 7 and BitLength = 16: the item ends at byte 9, past "
               "the input area of 8 bytes."),
           Placed(f,
                  "channel 1, process-data-in row 1, Position = 7 in the file, placed at 4 (the field holds byte "
                  "8 or a later one, after the data of the channels before it)."),
           Placed(f,
                  "channel 1, process-data-in row 1, Bit is missing from the file, placed at 9 (the field holds 0 "
                  "to 7)."),
           Placed(f, "channel 1, parameter row 2, Value is blank in the file, placed at 9 (the field holds 0 to 7)."),
           Placed(f, "channel 1, process-data-in row 1, Position = 7 (the field holds byte 8 or a later one)."),
           Fit(f,
               "channel 1, process-data-in row 1, Bit is missing from the file, read as 0 (the field holds byte 8 "
               "or a later one)."),
           Fit(f, "channel 1, process-data-in row 1, Position = 7 in the file, read as 0x7 (the field holds 8 to 9)."),
           Given(f,
                 "channel 1, process-data-in item 1, Position = 7 (the field holds byte 8 or a later one, after "
                 "the data of the channels before it)."),
           "Error in Channel #02!! ProcessData In Position must start at index #08!",
       }) {
    SCOPED_TRACE(message);
    EXPECT_EQ(Refusal_Untruths(message), "");
  }
}

TEST_F(Refusal_Truth, A_Channel_File_Refusal_Untrue_Of_The_File_Is_Named) {
  const std::string f = File("IOLink_SetAccess.xml", Channel_Text);
  // A text the entry does not hold, a value inside the range stated, an entry the file lacks.
  Expect_Untrue(Fit(f, "channel 1, parameter row 1, Enable = yes (the field holds one of True or False)."),
                {"parameter row 1, Enable: says Enable = \"yes\"; the file holds Enable = \"2\""});
  Expect_Untrue(Fit(f, "channel 1, process-data-in row 1, Position = 9 (the field holds byte 8 or a later one)."),
                {"the file holds Position = \"7\"", "9 is byte 8 or a later one"});
  Expect_Untrue(Fit(f, "channel 1, Pin2Pos = 1438 (the field holds 0 to 1438)."), {"1438 lies inside 0 to 1438"});
  Expect_Untrue(Fit(f, "channel 1, Pin4Inv = yes (the field holds one of Y or N)."),
                {"the file's element holds no Pin4Inv"});
  Expect_Untrue(Fit(f, "channel 1, parameter row 1, Enable is blank (the field holds one of True or False)."),
                {"says Enable is blank; the file holds Enable = \"2\""});
  Expect_Untrue(Fit(f, "channel 2, Pin4Mode = IOLink (the field holds one of Disable or IO-Link)."),
                {"the file holds 1 channels"});
  Expect_Untrue(Fit(f, "channel 1, process-data-in row 2, Position = 0 (the field holds byte 8 or a later one)."),
                {"its process-data-in list holds 1 rows"});
  // The editor's place quoted as the file's text; a place given where the file holds one.
  Expect_Untrue(Fit(f,
                    "channel 1, process-data-in row 1, Position = 4 (the field holds the place the editor gives "
                    "it, 4)."),
                {"the file holds Position = \"7\""});
  Expect_Untrue(Placed(f,
                       "channel 1, process-data-in row 1, Position is missing from the file, placed at 9 (the "
                       "field holds 0 to 7)."),
                {"says Position is missing from the file; the file holds Position = \"7\""});
  Expect_Untrue(Placed(f,
                       "channel 1, process-data-in row 1, BitLength = 16 in the file, placed at 3 (the field "
                       "holds 0 to 7)."),
                {"3 lies inside 0 to 7"});
  // A value read from the file's text: the text the entry holds, the value read outside the range.
  Expect_Untrue(Fit(f, "channel 1, process-data-in row 1, Position is missing from the file, read as 0 (the field "
                       "holds 0 to 7)."),
                {"says Position is missing from the file; the file holds Position = \"7\"", "0 lies inside 0 to 7"});
  // An entry the file lacks named as a row of its list; its value inside the range.
  Expect_Untrue(Given(f, "channel 1, process-data-in row 1, Position = 9 (the field holds byte 8 or a later one)."),
                {"names a row for an entry the file lacks", "9 is byte 8 or a later one"});
  // Forms the checker does not know.
  Expect_Untrue(Fit(f, "the channel's first item, Position = 0 (the field holds 1 to 2)."),
                {"names an entry the checker cannot resolve"});
  Expect_Untrue(Fit(f, "channel 1 holds too much."), {"is of a form the checker does not know"});
  Expect_Untrue(Fit(f, "channel 1, Pin2Pos holds 1438."), {"is of a form the checker does not know"});
  Expect_Untrue(Fit(dir_.file("gone.xml"), "channel 1, Pin2Pos = 1438 (the field holds 0 to 1437)."),
                {"the file cannot be read"});
}

TEST_F(Refusal_Truth, The_Hub_File) {
  std::string digital;
  for (int i = 0; i < 9; ++i) digital += i == 0 ? "<row DryContact=\"1\"/>" : "<row/>";
  const std::string f = File("IO_Configuration.xml", "<IO_Set_Access><IO_Digital_Input>" + digital +
                                                         "</IO_Digital_Input><IO_Analog_Input><row Type=\"Voltage\" "
                                                         "LowRange=\"-10001\"/></IO_Analog_Input></IO_Set_Access>");
  EXPECT_EQ(Refusal_Untruths(Fit(f, "digital input 1, DryContact = 1 (the field holds one of True or False).")), "");
  EXPECT_EQ(Refusal_Untruths(Fit(f, "digital input 9 (the hub has 8 digital inputs).")), "");
  EXPECT_EQ(Refusal_Untruths(Fit(f, "analog input 1, LowRange = -10001 (the field holds -10000 to 10000).")), "");
  Expect_Untrue(Fit(f, "analog input 1, LowRange = -5000 (the field holds -10000 to 10000)."),
                {"the file holds LowRange = \"-10001\"", "-5000 lies inside -10000 to 10000"});
  Expect_Untrue(Fit(f, "digital input 8 (the hub has 8 digital inputs)."), {"is not beyond the hub's 8"});
  Expect_Untrue(Fit(f, "analog input 2, Type = Voltage (the field holds one of Current or Voltage)."),
                {"its section holds 1 rows"});
}

TEST_F(Refusal_Truth, A_Rule_File) {
  const std::string f = File(
      "Modbus.xml",
      "<EtherNetIP_to_Modbus><Modbus_Read><row Slave_ID=\"0\"/><!-- c --><row Slave_ID=\" 7 \" "
      "Position=\"1\"/></Modbus_Read><A><B><row X=\"1\" Y=\"a (the field holds b\"/></B></A></EtherNetIP_to_Modbus>");
  EXPECT_EQ(Refusal_Untruths("Error row 1!! Slave ID must be a value from 1 to 247. " +
                             Fit(f, "row 1 of Modbus_Read, Slave_ID = 0 (the field holds 1 to 247).")),
            "");
  EXPECT_EQ(Refusal_Untruths(Fit(f,
                                 "row 2 of Modbus_Read, the last byte of its data = 1500 (the field holds 0 to "
                                 "1437).")),
            "");
  EXPECT_EQ(Refusal_Untruths(Fit(f, "row 1 of A/B, X = 1 (the field holds 2 to 3 except 5).")), "");
  EXPECT_EQ(Refusal_Untruths(Fit(f, "row 1, Slave_ID is blank (the field holds 1 to 247).")), "");
  // A value holding the words that begin what the field holds: the file's text.
  EXPECT_EQ(Refusal_Untruths(Fit(f, "row 1 of A/B, Y = a (the field holds b (the field holds one of c).")), "");
  Expect_Untrue(Fit(f, "row 2 of Modbus_Read, Slave_ID = 7 (the field holds 1 to 247)."),
                {"the file holds Slave_ID = \" 7 \"", "7 lies inside 1 to 247"});
  Expect_Untrue(Fit(f, "row 2 of Modbus_Read, the last byte of its data = 15 (the field holds 0 to 1437)."),
                {"15 lies inside 0 to 1437"});
  Expect_Untrue(Fit(f, "row 1 of Modbus_Write, Slave_ID = 0 (the field holds 1 to 247)."),
                {"the file has no section Modbus_Write"});
  Expect_Untrue(Fit(f, "row 3 of Modbus_Read, Slave_ID = 0 (the field holds 1 to 247)."), {"its section holds 2 rows"});
  // A number the range excludes does not fit; one it does not exclude does.
  EXPECT_EQ(Refusal_Untruths(Fit(f, "row 1 of A/B, X = 1 (the field holds 0 to 3 except 1 and 2).")), "");
  Expect_Untrue(Fit(f, "row 1 of A/B, X = 1 (the field holds 0 to 3 except 2 and 3)."), {"1 lies inside 0 to 3"});
}

TEST_F(Refusal_Truth, ParGen) {
  const std::string f =
      File("ParGen.xml", "<Par_Gen><PLC_ENABLE>true</PLC_ENABLE><J1939_TIMEOUT> 7 </J1939_TIMEOUT></Par_Gen>");
  EXPECT_EQ(Refusal_Untruths(Fit(f,
                                 "the key PLC_ENABLE, value = true (the field holds one of 0 or 1). The window "
                                 "shows not ticked in its place.")),
            "");
  EXPECT_EQ(Refusal_Untruths(Fit(f, "the key GONE is missing, read as 3 (the field holds 4 to 5).")), "");
  EXPECT_EQ(Refusal_Untruths(Fit(f, "the key GONE, value is blank (the field holds 4 to 5).")), "");
  Expect_Untrue(Fit(f, "the key J1939_TIMEOUT, value = 7 (the field holds 0 to 100000)."),
                {"the file holds value = \" 7 \"", "7 lies inside 0 to 100000"});
  Expect_Untrue(Fit(f, "the key PLC_ENABLE is missing, read as 0 (the field holds 1 to 1)."),
                {"says the key is missing; the file holds it, \"true\""});
  Expect_Untrue(Fit(f, "the key GONE, value = 1 (the field holds 4 to 5)."), {"holds no value"});
}

TEST_F(Refusal_Truth, The_OPC_UA_Client_File_And_A_Device) {
  const std::string f = File("OPC_UA_Client.xml",
                             "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server ServerAddress=\"opc.tcp://a:4840\" "
                             "Authorization=\"Anon\"><OPC_UA_Variables><OPC_UA_Read_Var><Variable DisplayName=\"\"/>"
                             "<Variable DisplayName=\"t\" Start=\"9\"/></OPC_UA_Read_Var><OPC_UA_Write_Var/>"
                             "</OPC_UA_Variables></OPC_UA_Server></OPC_UA_Server_List></OPC_UA_Client>");
  EXPECT_EQ(Refusal_Untruths(Fit(f,
                                 "server 1 (opc.tcp://a:4840), Authorization = Anon (the field holds one of "
                                 "Anonymous, Username and Password or Certificate).")),
            "");
  EXPECT_EQ(Refusal_Untruths(Fit(f,
                                 "server 1 (opc.tcp://a:4840), read variable 2 (\"t\"), Start = 9 (the field "
                                 "holds 0 to 8).")),
            "");
  Expect_Untrue(Fit(f, "server 1 (opc.tcp://a:4840), read variable 1 (\"t\"), Start = 9 (the field holds 0 to 8)."),
                {"the file's read variable 1 is named \"\""});
  Expect_Untrue(Fit(f, "server 1 (opc.tcp://b), Authorization = Anon (the field holds one of Anonymous)."),
                {"the file's server 1 has the address \"opc.tcp://a:4840\""});
  // A value of a device's description: the range part alone.
  const std::string device = dir_.file("dev.xml");
  EXPECT_EQ(Refusal_Untruths(Fit(device, "its physical layer, bitrate (COM) = 300 (the field holds 0 to 255).")), "");
  Expect_Untrue(Fit(device, "its physical layer, bitrate (COM) = 3 (the field holds 0 to 255)."),
                {"3 lies inside 0 to 255"});
}

}  // namespace

// A file's text that holds the words of another form is quoted as it stands.
TEST_F(Refusal_Truth, A_Text_In_The_Words_Of_Another_Form_Is_The_Files_Own) {
  const std::string f = File("IOLink_SetAccess.xml",
                             "<IO-Link><IO-Link_Channels><Channel><IODD_File/><ProcessData><ProcessDataOut>"
                             "<PD_Record Bit=\"0 in the file, read as 9\" Offset=\"x: the item ends at byte 9\"/>"
                             "</ProcessDataOut></ProcessData></Channel>"
                             "</IO-Link_Channels></IO-Link>");
  EXPECT_EQ(Refusal_Untruths(Fit(f, "channel 1, process-data-out row 1, Bit = 0 in the file, read as 9 (the field "
                                    "holds 0 to 7).")),
            "");
  EXPECT_EQ(Refusal_Untruths(Placed(f, "channel 1, process-data-out row 1, Bit = 0 in the file, read as 9 in the "
                                       "file, placed at 3 (the field holds 4 to 7).")),
            "");
  EXPECT_EQ(Refusal_Untruths(Fit(f, "channel 1, process-data-out row 1, Offset = x: the item ends at byte 9 (the "
                                    "field holds -32768 to 32767).")),
            "");
}
