// The CANopen EDS export: the whole file of a project without PDOs or SDO
// objects, the PDO and SDO sections of the edge cases, the 12-hour clock,
// objects given twice, and the failures that write nothing. Every file
// written passes the EDS validator.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fieldbus/CANopen_EDS.h"
#include "fieldbus/CANopen_Rules.h"
#include "fieldbus/support/Eds_Check.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/ULocal_Time.h"
#include "support/Test_Support.h"

using namespace testsupport;

namespace {

// The file of a project without PDO and SDO server files, exported on
// 7 March 2026 at 09:41.
const char* const Empty_EDS = R"([FileInfo]
FileName=CANopen_IOLink.eds
FileVersion=1
FileRevision=0
EDSVersion=4.0
Description=Converter IO Link / MQTT
CreationTime=09:41AM
CreationDate=03-07-2026
CreatedBy=Qalvex
ModificationTime=09:41AM
ModificationDate=03-07-2026
ModifiedBy=Qalvex

[DeviceInfo]
VendorName=Qalvex
VendorNumber=0x00
ProductName=Converter IO Link / MQTT
ProductNumber=417
RevisionNumber=0x0
OrderCode=GW52417
BaudRate_10=1
BaudRate_20=1
BaudRate_50=1
BaudRate_125=1
BaudRate_250=1
BaudRate_500=1
BaudRate_800=0
BaudRate_1000=1
DynamicChannelsSupported=0
GroupMessaging=0
LSS_Supported=0
Granularity=0
SimpleBootUpSlave=1
SimpleBootUpMaster=0
NrOfRXPDO=0
NrOfTXPDO=0

[Comments]
Lines=0

[DummyUsage]
Dummy0001=0
Dummy0002=0
Dummy0003=0
Dummy0004=0
Dummy0005=0
Dummy0006=0
Dummy0007=0

[MandatoryObjects]
SupportedObjects=3
1=0x1000
2=0x1001
3=0x1018

[OptionalObjects]
SupportedObjects=8
1=0x1005
2=0x1006
3=0x1008
4=0x1014
5=0x1016
6=0x1017
7=0x1029
8=0x1280

[ManufacturerObjects]
SupportedObjects=0

[1000]
ParameterName=Device Type
ObjectType=0x07
DataType=0x0007
AccessType=const
DefaultValue=0x000101A4
PDOMapping=0

[1001]
ParameterName=Error Register
ObjectType=0x07
DataType=0x0005
AccessType=ro
DefaultValue=0x00
PDOMapping=0

[1005]
ParameterName=COB-ID SYNC
ObjectType=0x07
DataType=0x0007
AccessType=rw
DefaultValue=0x80000080
PDOMapping=0

[1006]
ParameterName=Communication Cycle Period
ObjectType=0x07
DataType=0x0007
AccessType=rw
DefaultValue=0x00000000
PDOMapping=0

[1008]
ParameterName=Manufacturer Device Name
ObjectType=0x07
DataType=0x0009
AccessType=const
DefaultValue=s1
PDOMapping=0

[1014]
ParameterName=COB-ID EMCY
ObjectType=0x07
DataType=0x0007
AccessType=ro
DefaultValue=$NODEID+0x80
PDOMapping=0

[1016]
SubNumber=3
ParameterName=Heartbeat Consumer Entries
ObjectType=0x08

[1016sub0]
ParameterName=Number of Entries
ObjectType=0x07
DataType=0x0005
AccessType=ro
DefaultValue=0x02
PDOMapping=0

[1016sub1]
ParameterName=Consumer Heartbeat Time 1
ObjectType=0x07
DataType=0x0007
AccessType=rw
DefaultValue=0x00000000
PDOMapping=0

[1016sub2]
ParameterName=Consumer Heartbeat Time 2
ObjectType=0x07
DataType=0x0007
AccessType=rw
DefaultValue=0x00000000
PDOMapping=0

[1017]
ParameterName=Producer Heartbeat Time
ObjectType=0x07
DataType=0x0006
AccessType=rw
DefaultValue=0x000003E8
PDOMapping=0

[1018]
SubNumber=5
ParameterName=Identity Object
ObjectType=0x09

[1018sub0]
ParameterName=number of entries
ObjectType=0x07
DataType=0x0005
AccessType=ro
DefaultValue=0x4
PDOMapping=0

[1018sub1]
ParameterName=Vendor Id
ObjectType=0x07
DataType=0x0007
AccessType=ro
PDOMapping=0

[1018sub2]
ParameterName=Product Code
ObjectType=0x07
DataType=0x0007
AccessType=ro
PDOMapping=0

[1018sub3]
ParameterName=Revision number
ObjectType=0x07
DataType=0x0007
AccessType=ro
PDOMapping=0

[1018sub4]
ParameterName=Serial number
ObjectType=0x07
DataType=0x0007
AccessType=ro
PDOMapping=0

[1029]
SubNumber=2
ParameterName=Error Behaviour
ObjectType=0x08

[1029sub0]
ParameterName=Number of Entries
ObjectType=0x07
DataType=0x0005
AccessType=ro
DefaultValue=1
PDOMapping=0

[1029sub1]
ParameterName=Communication Error
ObjectType=0x07
DataType=0x0005
AccessType=rw
DefaultValue=0x0
PDOMapping=0

[1280]
SubNumber=4
ParameterName=Client SDO Parameter 1
ObjectType=0x09

[1280sub0]
ParameterName=Number of Entries
ObjectType=0x07
DataType=0x0005
AccessType=ro
DefaultValue=0x03
PDOMapping=0

[1280sub1]
ParameterName=COB-ID Client -> Server
ObjectType=0x07
DataType=0x0007
AccessType=rw
PDOMapping=0

[1280sub2]
ParameterName=COB-ID Server -> Client
ObjectType=0x07
DataType=0x0007
AccessType=rw
PDOMapping=0

[1280sub3]
ParameterName=Node ID of the SDO Server
ObjectType=0x07
DataType=0x0005
AccessType=rw
PDOMapping=0

)";

// Each "\n" becomes "\r\n" so the LF-only raw text can be compared with the exported file. Any
// "\r" already in the input would be doubled before its "\n".
std::string CRLF(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Only hour and minute vary, with seconds 0, so the date in every expected header stays the same.
Local_Time Clock(int hour, int minute) { return Local_Time{2026, 3, 7, hour, minute, 0}; }

// A project with its PDO and SDO server files and a fixed clock.
struct Project {
  // dir is declared first so it exists before the constructor points the global file paths into
  // it.
  Temp_Dir dir;
  // These initializers run before the constructor body, so they copy the global paths as they were
  // before this Project reassigns them.
  std::string saved_pdo = PDO_CANopen_File, saved_sdo = SDO_Server_CANopen_File;
  Project() {
    // Write_EDS_File reads these globals, so the export sees only the files this Project writes.
    PDO_CANopen_File = dir.file("PDO_CANopen.xml");
    SDO_Server_CANopen_File = dir.file("SDO_Server_CANopen.xml");
    // A fixed clock of 9:41 makes CreationTime and ModificationTime read 09:41AM in every export.
    Set_Local_Clock([] { return Clock(9, 41); });
  }
  ~Project() {
    // Restoring the paths and clearing the clock keeps one test's setup out of the next.
    PDO_CANopen_File = saved_pdo;
    SDO_Server_CANopen_File = saved_sdo;
    Set_Local_Clock({});
  }
  void PDOs(const std::string& rx, const std::string& tx) const {
    // The file is written in the same shape the PDO editor saves, both sections included, even
    // when rx or tx is empty.
    Write_Text(PDO_CANopen_File, "<PDO_CANopen><Receive_PDO>" + rx + "</Receive_PDO><Transmit_PDO>" + tx +
                                     "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.008-->");
  }
  void Objects(const std::string& read, const std::string& write) const {
    Write_Text(SDO_Server_CANopen_File, "<SDO_Server_CANopen><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write +
                                            "</SDO_Write></SDO_Server_CANopen><!--SW_VERSION = 1.008-->");
  }
  // The text of a new export ("" when it failed); the file passes the validator.
  std::string Export(const std::string& name = "out.eds") const {
    const std::string path = dir.file(name);
    // A failed export returns "" before the validator runs; a file that was written is always
    // validated, and the test is marked failed if it is refused.
    if (!fieldbus::Write_EDS_File(path)) return "";
    EXPECT_TRUE(edstest::Eds_Valid(path)) << path;
    return Read_Text(path);
  }
};

// A PDO row as the editor writes it, every address and both times given
// (each direction reads its own time); `more` adds or replaces attributes.
std::string Pdo(const std::string& cob, const std::string& dim, const std::string& more = "") {
  // more goes right after Dimension, and each Address_Bk it already names is skipped below. So
  // Pdo("1", "2", "Address_B2=\"x\"") keeps B2 as "x" and sets the other seven to "0".
  std::string r = "<row COB-ID=\"" + cob + "\" Dimension=\"" + dim + "\" " + more;
  for (int k = 1; k <= 8; ++k)
    if (more.find("Address_B" + std::to_string(k)) == std::string::npos) r += " Address_B" + std::to_string(k) + "=\"0\"";
  // Both times are given so the same row is valid whether it is read as receive or transmit.
  return r + " TimeOut=\"0\" Send_Time=\"0\"/>";
}
std::string Obj(const std::string& index, const std::string& sub, const std::string& n, const std::string& more = "") {
  // Works like Pdo with four addresses and no times; more can also set other attributes.
  std::string r = "<row Index=\"" + index + "\" SubIndex=\"" + sub + "\" NByte=\"" + n + "\" " + more;
  for (int k = 1; k <= 4; ++k)
    if (more.find("Address_B" + std::to_string(k)) == std::string::npos) r += " Address_B" + std::to_string(k) + "=\"0\"";
  return r + "/>";
}

// The lines of section `name` from its header to the line before the next
// header (its empty line included), joined by "|"; "" when there is none.
std::string Block(const std::string& text, const std::string& name) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Splitting on "\r\n" only means a file using bare LF yields no lines; any text after the last
  // CRLF is dropped.
  for (size_t e; (e = text.find("\r\n", start)) != std::string::npos; start = e + 2)
    lines.push_back(text.substr(start, e - start));
  std::string out;
  bool in = false;
  for (const std::string& line : lines) {
    // For example, "[A]\r\nx=1\r\n\r\n[B]\r\n" gives "[A]|x=1|" for A, since the empty line before
    // [B] adds a final "|".
    if (!line.empty() && line[0] == '[') {
      // Reaching the next header ends the block, so a section stops at the line before the
      // following header.
      if (in) break;
      in = line == "[" + name + "]";
      if (!in) continue;
      out = line;
      continue;
    }
    // The last section has no header after it, so it runs to the end of the text, trailing empty
    // lines included.
    if (in) out += "|" + line;
  }
  return out;
}

}  // namespace

TEST(CanopenEds, NoFilesGiveTheFixedObjectsOnly) {
  // Neither file exists yet, so the export holds only the fixed objects, with zero PDOs and no
  // manufacturer objects.
  Project p;
  plat::Message_Recorder rec;
  EXPECT_EQ(p.Export(), CRLF(Empty_EDS));
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  // Empty sections give the same file.
  p.PDOs("", "");
  p.Objects("", "");
  EXPECT_EQ(p.Export("again.eds"), CRLF(Empty_EDS));
}

TEST(CanopenEds, TwelveHourClock) {
  struct Case {
    int hour, minute;
    const char* text;
  } cases[] = {{0, 5, "12:05AM"}, {9, 41, "09:41AM"}, {11, 59, "11:59AM"}, {12, 0, "12:00PM"},
               {12, 30, "12:30PM"}, {13, 0, "01:00PM"}, {23, 59, "11:59PM"}};
  for (const Case& c : cases) EXPECT_EQ(fieldbus::EDS_Time_Text(Clock(c.hour, c.minute)), c.text);
  // The date is written month first, then day, then the four-digit year.
  EXPECT_EQ(fieldbus::EDS_Date_Text(Local_Time{2026, 12, 31, 0, 0, 0}), "12-31-2026");
}

TEST(CanopenEds, OneReceivePDO) {
  Project p;
  p.PDOs(Pdo("0x181", "2"), "");
  const std::string text = p.Export();
  EXPECT_NE(text.find("NrOfRXPDO=1\r\nNrOfTXPDO=0\r\n"), std::string::npos);
  // One RPDO adds three objects (0x1400 communication, 0x1600 mapping, 0x7000 data), so the count
  // goes from 8 to 11.
  EXPECT_EQ(Block(text, "OptionalObjects"),
            "[OptionalObjects]|SupportedObjects=11|1=0x1005|2=0x1006|3=0x1008|4=0x1014|5=0x1016|6=0x1017|7=0x1029|"
            "8=0x1280|9=0x1400|10=0x1600|11=0x7000|");
  // [1400] follows PDOMapping=0 of 1280sub3 without an empty line.
  EXPECT_NE(text.find("Node ID of the SDO Server\r\nObjectType=0x07\r\nDataType=0x0005\r\nAccessType=rw\r\n"
                      "PDOMapping=0\r\n[1400]\r\nSubNumber=4\r\nParameterName=Receive PDO Communication Parameter 1\r\n"),
            std::string::npos);
  // The COB-ID 0x181 is written as eight hex digits, 0x00000181.
  EXPECT_EQ(Block(text, "1400sub1"),
            "[1400sub1]|ParameterName=COB-ID|ObjectType=0x07|DataType=0x0007|AccessType=rw|DefaultValue=0x00000181|"
            "PDOMapping=0|");
  // SubNumber 3 is sub0 plus one mapping entry per byte of Dimension 2.
  EXPECT_EQ(Block(text, "1600"), "[1600]|SubNumber=3|ParameterName=Receive PDO Mapping Parameter|ObjectType=0x09|");
  EXPECT_EQ(Block(text, "1600sub0"),
            "[1600sub0]|ParameterName=Number of Entries|ObjectType=0x07|DataType=0x0005|AccessType=ro|"
            "DefaultValue=0x02|PDOMapping=0|");
  // Mapping values pack the object index, sub-index and bit length: 0x7000 << 16 | 1 << 8 | 8
  // gives 0x70000108 for byte 1.
  EXPECT_NE(Block(text, "1600sub1").find("DefaultValue=0x70000108"), std::string::npos);
  EXPECT_NE(Block(text, "1600sub2").find("DefaultValue=0x70000208"), std::string::npos);
  // The receive data object has one entry per mapped byte plus sub0, again 3 for Dimension 2.
  EXPECT_EQ(Block(text, "7000"), "[7000]|SubNumber=3|ParameterName=RPDO1|ObjectType=0x08|");
  EXPECT_EQ(Block(text, "7000sub0"),
            "[7000sub0]|ParameterName=Number of Entries|ObjectType=0x07|DataType=0x0005|AccessType=ro|"
            "DefaultValue=0x02|PDOMapping=0|");
  EXPECT_EQ(Block(text, "7000sub2"),
            "[7000sub2]|ParameterName=b2|ObjectType=0x07|DataType=0x0005|AccessType=rww|DefaultValue=0x00|"
            "PDOMapping=1||")
      << "the last block, then the final empty line";
  // The file ends with an empty line after the last block, so the final four characters are two
  // CRLFs.
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

TEST(CanopenEds, TwoTransmitPDOs) {
  Project p;
  // "$202" is read as hex, as the 0x00000202 COB-ID below shows.
  p.PDOs("", Pdo("0x201", "1") + Pdo("$202", "8"));
  const std::string text = p.Export();
  EXPECT_NE(text.find("NrOfRXPDO=0\r\nNrOfTXPDO=2\r\n"), std::string::npos);
  // Two TPDOs add three objects each, so 8 + 6 gives 14.
  EXPECT_NE(text.find("SupportedObjects=14\r\n"), std::string::npos);
  EXPECT_EQ(Block(text, "1801"), "[1801]|SubNumber=4|ParameterName=Transmit PDO Communication Parameter 2|ObjectType=0x09|");
  EXPECT_NE(Block(text, "1801sub1").find("DefaultValue=0x00000202"), std::string::npos);
  // Dimension 8 gives SubNumber 9, sub0 plus eight entries; the second TPDO uses 0x1801, 0x1A01
  // and data object 0x7051.
  EXPECT_EQ(Block(text, "1A01"), "[1A01]|SubNumber=9|ParameterName=Transmit PDO Mapping Parameter 2|ObjectType=0x09|");
  // The last entry maps 0x7051 sub 8 with 8 bits, which packs to 0x70510808.
  EXPECT_NE(Block(text, "1A01sub8").find("DefaultValue=0x70510808"), std::string::npos);
  // Unlike the receive data object, whose sub0 is ro, a transmit data object's sub0 is rw.
  EXPECT_EQ(Block(text, "7050sub0"),
            "[7050sub0]|ParameterName=Number of Entries|ObjectType=0x07|DataType=0x0005|AccessType=rw|"
            "DefaultValue=0x01|PDOMapping=0|");
  EXPECT_EQ(Block(text, "7050sub1"),
            "[7050sub1]|ParameterName=l1|ObjectType=0x07|DataType=0x0005|AccessType=rwr|DefaultValue=0x00|"
            "PDOMapping=1|");
  EXPECT_NE(Block(text, "7051sub1").find("ParameterName=m1|"), std::string::npos);
  EXPECT_EQ(Block(text, "7051"), "[7051]|SubNumber=9|ParameterName=TPDO2|ObjectType=0x08|");
}

TEST(CanopenEds, ManufacturerObjects) {
  Project p;
  // Index 0x2000 appears twice and 0x2100 appears in both tables, yet the list below names each
  // index once, sorted ascending. "$2300" is read as hex 0x2300.
  p.Objects(Obj("0x2000", "3", "1") + Obj("0x2000", "1", "1") + Obj("0x2100", "1", "2") + Obj("0x2200", "10", "4"),
            Obj("0x2100", "0", "4") + Obj("$2300", "16", "2"));
  plat::Message_Recorder rec;
  const std::string text = p.Export();
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(Block(text, "ManufacturerObjects"),
            "[ManufacturerObjects]|SupportedObjects=4|1=0x2000|2=0x2100|3=0x2200|4=0x2300|");
  // SubNumber 3 is a generated sub0 plus subs 1 and 3, and sub0's default 0x03 is the largest
  // sub-index given.
  EXPECT_EQ(Block(text, "2000"), "[2000]|SubNumber=3|ParameterName=App Vars|ObjectType=0x9|");
  EXPECT_EQ(Block(text, "2000sub0"),
            "[2000sub0]|ParameterName=Largest Sub-Index supported|ObjectType=0x7|DataType=0x0005|AccessType=ro|"
            "DefaultValue=0x03|PDOMapping=0|");
  // N Byte 1 gives DataType 0x0005 with two-digit limits, N Byte 2 gives 0x0006 with four, and N
  // Byte 4 gives 0x0007 with eight. Rows from the read table are ro and rows from the write table
  // are rw.
  EXPECT_EQ(Block(text, "2000sub1"),
            "[2000sub1]|ParameterName=Application Variable|ObjectType=0x7|DataType=0x0005|LowLimit=0x00|"
            "HighLimit=0xFF|DefaultValue=0x00|AccessType=ro|PDOMapping=0|");
  // Rows were given as sub 3 then sub 1, so sub-indexes are sorted before writing.
  EXPECT_LT(text.find("[2000sub1]"), text.find("[2000sub3]"));
  // Sub-indexes 0 and 1: no generated sub0; sub0 is an application variable.
  EXPECT_EQ(Block(text, "2100"), "[2100]|SubNumber=2|ParameterName=App Vars|ObjectType=0x9|");
  EXPECT_EQ(Block(text, "2100sub0"),
            "[2100sub0]|ParameterName=Application Variable|ObjectType=0x7|DataType=0x0007|LowLimit=0x00000000|"
            "HighLimit=0xFFFFFFFF|DefaultValue=0x00000000|AccessType=rw|PDOMapping=0|");
  EXPECT_NE(Block(text, "2100sub1").find("DataType=0x0006|LowLimit=0x0000|HighLimit=0xFFFF|DefaultValue=0x0000|"),
            std::string::npos);
  // Sub-indexes in hexadecimal.
  EXPECT_NE(Block(text, "2200sub0").find("DefaultValue=0x0A"), std::string::npos);
  EXPECT_NE(Block(text, "2200subA").find("DataType=0x0007"), std::string::npos);
  EXPECT_NE(Block(text, "2300sub10").find("AccessType=rw"), std::string::npos);
}

TEST(CanopenEds, PairsGivenTwiceAreOneEntry) {
  Project p;
  // 0x2000 sub 1 in both tables: one rw entry, no warning.
  p.Objects(Obj("0x2000", "1", "1"), Obj("0x2000", "1", "1"));
  plat::Message_Recorder rec;
  std::string text = p.Export();
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  EXPECT_EQ(Block(text, "2000"), "[2000]|SubNumber=2|ParameterName=App Vars|ObjectType=0x9|");
  EXPECT_NE(Block(text, "2000sub1").find("AccessType=rw|"), std::string::npos);
  // Repeated in one table, or with two N Bytes: one entry (the first N Byte), one warning.
  p.Objects(Obj("0x2000", "1", "1") + Obj("0x2000", "1", "1") + Obj("0x2000", "2", "2"),
            Obj("0x2000", "2", "4") + Obj("0x2001", "0", "1"));
  text = p.Export("twice.eds");
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
  EXPECT_NE(rec.last().find("0x2000 sub 1, 0x2000 sub 2"), std::string::npos) << rec.last();
  EXPECT_EQ(rec.last().find("0x2001"), std::string::npos) << rec.last();
  EXPECT_EQ(Block(text, "2000"), "[2000]|SubNumber=3|ParameterName=App Vars|ObjectType=0x9|");
  // Sub 2 keeps the first N Byte, 2 (DataType 0x0006), and is rw because it also appears in the
  // write table; sub 1, only in the read table, stays ro.
  EXPECT_NE(Block(text, "2000sub2").find("DataType=0x0006|"), std::string::npos);
  EXPECT_NE(Block(text, "2000sub2").find("AccessType=rw|"), std::string::npos);
  EXPECT_NE(Block(text, "2000sub1").find("AccessType=ro|"), std::string::npos);
}

TEST(CanopenEds, FailuresWriteNothing) {
  struct Case {
    const char* what;
    std::string rx, read;
    std::vector<std::string> words;
  };
  std::string pdo_31;
  // COB-IDs run from 0x181 to 0x19F, written as decimal text, so the 31 rows are all valid and
  // only their number fails.
  for (int i = 0; i < 31; ++i) pdo_31 += Pdo(std::to_string(0x181 + i), "1");
  // The range texts are the decimal bounds of each field: 0x2000 to 0x5FFF is 8192 to 24575, and
  // 0x7FF is 2047.
  const std::vector<Case> cases = {
      {"Index no number", "", Obj("abc", "1", "1"), {"SDO_Server_CANopen.xml", "row 1", "SDO_Read", "Index"}},
      {"NByte missing", "", "<row Index=\"0x2000\" SubIndex=\"1\" Address_B1=\"0\"/>", {"row 1", "NByte is missing from the file"}},
      {"SubIndex empty", "", Obj("0x2000", "0", "1") + Obj("0x2000", "", "1"), {"row 2", "SubIndex"}},
      {"Index 0x1FFF", "", Obj("0x1FFF", "0", "1"), {"Index = 0x1FFF", "(the field holds 8192 to 24575)"}},
      {"Index 0x6000", "", Obj("0x6000", "0", "1"), {"Index = 0x6000", "8192 to 24575"}},
      {"Dimension missing", "<row COB-ID=\"1\"/>", "", {"PDO_CANopen.xml", "Receive_PDO", "Dimension"}},
      {"Dimension 9", Pdo("1", "9"), "", {"Receive_PDO", "Dimension"}},
      {"31 PDOs", pdo_31, "", {"PDO_CANopen.xml", "31", "30"}},
      // A value its field in the EDS cannot hold is never cut to its low bits.
      {"SubIndex 256", "", Obj("0x2000", "256", "1"), {"SDO_Server_CANopen.xml", "row 1 of SDO_Read", "SubIndex = 256"}},
      {"NByte 256", "", Obj("0x2000", "1", "256"), {"row 1 of SDO_Read", "NByte = 256", "1, 2 or 4"}},
      // Values the editors refuse are refused as the image refuses them,
      // never written as a default (COB-ID 0, Dimension 8) or as typed.
      {"COB-ID abc", Pdo("abc", "1"), "", {"row 1 of Receive_PDO", "COB-ID = abc", "(the field holds 0 to 2047)"}},
      {"COB-ID past 11 bits", Pdo("2048", "1"), "", {"COB-ID = 2048", "0 to 2047"}},
      {"Dimension abc", Pdo("1", "abc"), "", {"row 1 of Receive_PDO", "Dimension = abc", "(the field holds 1 to 8)"}},
      {"NByte 3", "", Obj("0x2000", "1", "3"), {"NByte = 3", "1, 2 or 4"}},
      // The columns the EDS does not write from are read as the image reads them.
      {"an address of the frame", Pdo("1", "2", "Address_B2=\"x\""), "", {"Address_B2 = x", "0 to 1439"}},
      {"an address of the object", "", Obj("0x2000", "1", "4", "Address_B4=\"1440\""), {"Address_B4 = 1440"}},
      {"TimeOut", "<row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"0\" TimeOut=\"65536\"/>", "",
       {"TimeOut = 65536", "0 to 65535"}},
      {"COB-ID below zero", Pdo("-1", "1"), "", {"PDO_CANopen.xml", "row 1 of Receive_PDO", "COB-ID = -1"}},
      // A number beyond 32 bits is refused, not taken for "no number" (0, 8).
      {"COB-ID 2^32", Pdo("4294967296", "1"), "", {"row 1 of Receive_PDO", "COB-ID = 4294967296", "0 to 2047"}},
      {"Dimension 2^32 + 1", Pdo("1", "4294967297"), "", {"Receive_PDO", "Dimension = 4294967297"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh Project, so only the rows of this case are in the files the export
    // reads.
    Project p;
    p.PDOs(c.rx, "");
    p.Objects(c.read, "");
    const std::string path = p.dir.file("out.eds");
    // Filling the target with "old" beforehand shows that a failed export leaves an existing file
    // untouched.
    Write_Text(path, "old");
    plat::Message_Recorder rec;
    EXPECT_FALSE(fieldbus::Write_EDS_File(path));
    // Each failure raises exactly one Error, which names the target path along with the case's
    // words.
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Error);
    for (const std::string& w : c.words) EXPECT_NE(rec.last().find(w), std::string::npos) << w << " in " << rec.last();
    EXPECT_NE(rec.last().find(path), std::string::npos) << rec.last();
    EXPECT_EQ(Read_Text(path), "old");
  }
  // A missing section, a broken file, an unwritable target.
  Project p;
  plat::Message_Recorder rec;
  // The SDO server file lacks SDO_Write, and the missing PDO file on its own would not fail.
  Write_Text(SDO_Server_CANopen_File, "<SDO_Server_CANopen><SDO_Read/></SDO_Server_CANopen>");
  EXPECT_FALSE(fieldbus::Write_EDS_File(p.dir.file("a.eds")));
  EXPECT_NE(rec.last().find("SDO_Write"), std::string::npos) << rec.last();
  // A truncated PDO file is named by its path in the error.
  Write_Text(PDO_CANopen_File, "<PDO_CANopen><Receive_PDO>");
  EXPECT_FALSE(fieldbus::Write_EDS_File(p.dir.file("a.eds")));
  EXPECT_NE(rec.last().find(PDO_CANopen_File), std::string::npos) << rec.last();
  // Neither failed call created a.eds.
  EXPECT_FALSE(std::filesystem::exists(p.dir.file("a.eds")));
  p.PDOs("", "");
  p.Objects("", "");
  // Valid inputs but a missing folder make the write itself fail, and the message names the
  // target.
  EXPECT_FALSE(fieldbus::Write_EDS_File(p.dir.file("no/such/folder/x.eds")));
  EXPECT_NE(rec.last().find("no/such/folder/x.eds"), std::string::npos) << rec.last();
}

TEST(CanopenEds, LargestValuesAreWrittenAsTheyAre) {
  Project p;
  p.PDOs(Pdo("2047", "1"), "");
  p.Objects(Obj("0x2000", "255", "1"), "");
  const std::string path = p.dir.file("out.eds");
  plat::Message_Recorder rec;
  ASSERT_TRUE(fieldbus::Write_EDS_File(path)) << rec.last();
  // SubIndex 255 becomes "subFF".
  EXPECT_NE(Read_Text(path).find("[2000subFF]"), std::string::npos);
  // 2047 is 0x7FF, the top of the 11-bit COB-ID range.
  EXPECT_NE(Block(Read_Text(path), "1400sub1").find("DefaultValue=0x000007FF|"), std::string::npos)
      << "the largest COB-ID its editor takes is written as it is";
}

// The validator refuses what a strict reader or a master's tool would.
TEST(CanopenEds, ValidatorRefusesBrokenFiles) {
  Project p;
  p.PDOs(Pdo("0x181", "2"), "");
  // The valid export of one two-byte RPDO is the base that each broken copy starts from.
  const std::string good = p.Export();
  ASSERT_FALSE(good.empty());
  // Each call replaces the first occurrence of from with to, writes the result to bad.eds, and is
  // true when the validator refuses it.
  auto refused = [&](const std::string& from, const std::string& to) {
    const size_t at = good.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    std::string bad = good;
    bad.replace(at, from.size(), to);
    const std::string path = p.dir.file("bad.eds");
    Write_Text(path, bad);
    return !edstest::Eds_Valid(path);
  };
  EXPECT_TRUE(refused("[1600sub2]", "[1600sub1]")) << "a duplicate section";
  // A SubNumber of 4 claims one more sub-entry than the three sections written.
  EXPECT_TRUE(refused("SubNumber=3\r\nParameterName=Receive PDO Mapping", "SubNumber=4\r\nParameterName=Receive PDO Mapping"));
  // Sub 3 of 0x7000 does not exist for Dimension 2.
  EXPECT_TRUE(refused("DefaultValue=0x70000208", "DefaultValue=0x70000308")) << "maps a missing object";
  EXPECT_TRUE(refused("AccessType=rww", "AccessType=rx"));
  // The list still names 11 objects while the count says 10.
  EXPECT_TRUE(refused("SupportedObjects=11", "SupportedObjects=10"));
  EXPECT_TRUE(refused("\r\n[1400]", "\n[1400]")) << "a bare line feed";
}
