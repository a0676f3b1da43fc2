// The Modbus request table of models 0 and 2: entries as the gateway reads
// them (expected bytes written out by hand), row selection, function codes,
// data bytes, blanks and values as the editors' declarations take them, and
// the build stopping on a file it cannot take.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fieldbus/Modbus_Rules.h"
#include "image/Image_Error.h"
#include "image/Modbus_Section.h"
#include "image/Param_Block.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

using namespace testsupport;
using Bytes = std::vector<uint8_t>;

namespace {

// The table always spans 0x8000 bytes. At 32 bytes an entry that is 1024 entries, the number
// FilesTheBuildCannotTakeStopIt fills with 512 read and 512 write rows.
constexpr uint32_t Section = 0x8000;

// Writes the table at offset 0 into a zeroed buffer whose last usable index is Section - 1, so the
// table just fits. The returned end must be Section whatever the count, because unused entries are
// written too.
Bytes Serialize(const image::Modbus_Requests& r) {
  Bytes buf(Section, 0);
  EXPECT_EQ(image::Write_Modbus_Table(r, 0, buf, Section - 1), Section);
  return buf;
}

// Entry k is bytes 32k to 32k + 31 of the section. Nothing checks bounds, so k must stay below
// Section / 32.
Bytes Entry(const Bytes& section, size_t k) {
  return Bytes(section.begin() + static_cast<long>(k * 32), section.begin() + static_cast<long>(k * 32 + 32));
}

// "01 02 ..." -> bytes.
Bytes Hex(const std::string& text) {
  // Tokens are split on whitespace and each is read as base 16. A token that is not hexadecimal
  // makes std::stoul throw, and one above FF would be cut to its low byte by the cast.
  std::istringstream in(text);
  Bytes b;
  std::string byte;
  while (in >> byte) b.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
  return b;
}

// An RTU read row with the given extra attributes in front (they win over
// the defaults behind them, which pugixml ignores once named).
std::string Rtu_Row(const std::string& attrs) {
  // With no extra attributes the row is an enabled Holding Register read of one point from slave 1
  // at Position 0. Its PollTime is 1000, the lowest the read table takes, so every default passes
  // the reader's checks.
  return "<row " + attrs +
         " Enable=\"Y\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"0\" NPoint=\"1\" PollTime=\"1000\" "
         "MaxError=\"0\" Position=\"0\" Bit=\"\" Swap=\"N\" SwapWord=\"N\" OnChange=\"N\" Mnemonic=\"\"/>";
}
// Has the same defaults with an address and port added. It gives no SwapWord default, so a test
// that wants one passes it in front.
std::string Tcp_Row(const std::string& attrs) {
  return "<row " + attrs +
         " Enable=\"Y\" IP_Address=\"192.168.1.10\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" "
         "Address=\"0\" NPoint=\"1\" PollTime=\"1000\" MaxError=\"0\" Position=\"0\" Bit=\"\" Swap=\"N\" "
         "OnChange=\"N\" Mnemonic=\"\"/>";
}

// Each instance has one temporary directory and one rules.xml. Every Rtu or Tcp call rewrites that
// same path and reads it again, so one File can build many tables and a refusal always names
// f.path.
struct File {
  Temp_Dir dir;
  std::string path = dir.file("rules.xml");
  // Read rows go inside Modbus_Read and write rows inside Modbus_Write. The reader puts read
  // entries before write entries in the table.
  image::Modbus_Requests Rtu(const std::string& read, const std::string& write) {
    Write_Unique_Attributes(path, "<EtherNetIP_to_Modbus><Modbus_Read>" + read + "</Modbus_Read><Modbus_Write>" + write +
                         "</Modbus_Write></EtherNetIP_to_Modbus>");
    return image::Read_ModbusM_SetAccess(path);
  }
  // The TCP reader is handed a root element named X, so nothing checked here depends on the root's
  // name.
  image::Modbus_Requests Tcp(const std::string& read, const std::string& write) {
    Write_Unique_Attributes(path, "<X><Modbus_Read>" + read + "</Modbus_Read><Modbus_Write>" + write + "</Modbus_Write></X>");
    return image::Read_ModbusTCPM_SetAccess(path);
  }
  // The message of the build error, "" when the file is read.
  template <class Read>
  std::string Error(Read read) {
    // Only image::Image_Error is caught, so any other exception leaves the lambda and fails the
    // test. A read that returns normally gives "".
    try {
      read();
    } catch (const image::Image_Error& e) {
      // The refusal is true of the file it names.
      EXPECT_EQ(testsupport::Refusal_Untruths(e.what()), "") << e.what();
      return e.what();
    }
    return "";
  }
};

}  // namespace

TEST(ModbusSection, EnabledRowsFillTheTableDenselyReadsBeforeWrites) {
  File f;
  // Row 2 is disabled, so the third read row takes entry 1 and the write row takes entry 2. The
  // count is 3, and byte 10 of each entry carries its Address: 1, 3 and 4.
  const auto r = f.Rtu(Rtu_Row("Address=\"1\"") + Rtu_Row("Enable=\"N\" Address=\"2\"") + Rtu_Row("Address=\"3\""),
                       Rtu_Row("Address=\"4\""));
  EXPECT_EQ(r.count, 3u);
  const Bytes s = Serialize(r);
  EXPECT_EQ(s[10], 1);
  EXPECT_EQ(s[32 + 10], 3);
  EXPECT_EQ(s[64 + 10], 4);
  // ASSERT stops at the first entry that is not all zero, so a fault is reported once rather than
  // for every remaining entry.
  for (size_t k = 3; k < image::Modbus_Entries; ++k) ASSERT_EQ(Entry(s, k), Bytes(32, 0)) << k;
}

TEST(ModbusSection, FunctionCodesAndDataBytes) {
  struct Case {
    bool write;
    const char* type;
    const char* npoint;
    int code;
    int rtu_bytes, tcp_bytes;
  };
  // The type is taken trimmed and in any case, as the editor takes it.
  const Case cases[] = {
      {false, "Coil Status", "2000", 1, 250, 250},     {false, "Input Status", "9", 2, 2, 2},
      {false, "Holding Register", "10", 3, 20, 20},   {false, "Input Register", "125", 4, 250, 250},
      {false, "INPUT register", "1", 4, 2, 2},        {false, " Coil Status", "8", 1, 1, 1},
      {true, "Coil Status", "1", 5, 0, 1},            {true, "Coil Status", "16", 15, 0, 2},
      {true, "Holding Register", "1", 6, 0, 2},       {true, "Holding Register", "10", 16, 0, 20},
      {true, "holding register ", "123", 16, 0, 246},
  };
  // Each case reads one row alone: byte 9 holds the function code and byte 30 the data byte count.
  // Worked: a Holding Register read of 10 gives code 3 and 20 bytes, two per register; a Coil
  // Status read of 2000 gives 2000 / 8 = 250; Input Status of 9 bits rounds up to 2. Single-point
  // writes take 5 or 6, longer ones 15 or 16. RTU writes keep 0 in byte 30, while TCP writes carry
  // the count.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.npoint + (c.write ? " write" : " read"));
    File f;
    // Bit 0 is given because a coil row with a blank Start Bit is refused (see the stops in
    // BlanksAndValuesAsTheEditorTakesThem).
    const std::string row = std::string("Type=\"") + c.type + "\" NPoint=\"" + c.npoint + "\" Bit=\"0\"";
    // The same File serves both readers. Each call rewrites rules.xml, so the TCP read never sees
    // the RTU row.
    const Bytes rtu = Serialize(c.write ? f.Rtu("", Rtu_Row(row)) : f.Rtu(Rtu_Row(row), ""));
    EXPECT_EQ(rtu[9], c.code);
    EXPECT_EQ(rtu[30], c.rtu_bytes);
    const Bytes tcp = Serialize(c.write ? f.Tcp("", Tcp_Row(row)) : f.Tcp(Tcp_Row(row), ""));
    EXPECT_EQ(tcp[9], c.code);
    EXPECT_EQ(tcp[30], c.tcp_bytes);
  }
}

TEST(ModbusSection, EnableVariants) {
  struct Case {
    const char* enable;  // nullptr: no attribute
    bool rtu, tcp;
  };
  // Both editors alike: "Y" in any letter case with blanks around; blank
  // (a box never touched) not ticked; a missing Enable ticked.
  const Case cases[] = {{"Y", true, true},   {"N", false, false}, {"y", true, true},
                        {" Y ", true, true}, {"", false, false},  {nullptr, true, true}};
  // The RTU row is read in the read table and the TCP row in the write table, so each case covers
  // both tables and both readers.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enable ? c.enable : "(none)");
    const std::string attr = c.enable ? std::string("Enable=\"") + c.enable + "\"" : "";
    File f;
    std::string rtu = Rtu_Row(attr), tcp = Tcp_Row(attr);
    if (!c.enable) {  // drop the default Enable behind
      // 11 is the length of ` Enable="Y"`, leading space included, so erasing it leaves the row
      // with no Enable at all.
      rtu.erase(rtu.find(" Enable=\"Y\""), 11);
      tcp.erase(tcp.find(" Enable=\"Y\""), 11);
    }
    EXPECT_EQ(f.Rtu(rtu, "").count, c.rtu ? 1u : 0u);
    EXPECT_EQ(f.Tcp("", tcp).count, c.tcp ? 1u : 0u);
  }
}

TEST(ModbusSection, RtuConversionOperationAndFlags) {
  File f;
  // Byte 28 takes the conversion code, 29 the Operation code, bytes 20 and 21 the topic index and
  // 31 the flags. Lower-case "y" and "little" are taken.
  auto r = f.Rtu(Rtu_Row("Float_Conv=\"y\" Operation=\"x 100\" Endian=\"little\" Index_Topic=\"-1\" Swap=\"y\""), "");
  Bytes s = Serialize(r);
  EXPECT_EQ(s[28], 3);
  EXPECT_EQ(s[29], 6);
  EXPECT_EQ(s[20], 0xFF);
  EXPECT_EQ(s[21], 0xFF);
  EXPECT_EQ(s[31], 4);
  // Float without Endian: no conversion, the operation stays; Signed on its own.
  s = Serialize(f.Rtu(Rtu_Row("Float_Conv=\"Y\" Operation=\": 256\" Signed=\"Y\""), ""));
  EXPECT_EQ(s[28], 4);
  EXPECT_EQ(s[29], 9);
  // Float without Operation: NONE.
  s = Serialize(f.Rtu(Rtu_Row("Float_Conv=\"Y\" Endian=\"BIG\""), ""));
  EXPECT_EQ(s[28], 2);
  EXPECT_EQ(s[29], 0);
  // TCP rows carry neither, nor SwapWord or OnChange, nor a topic (their
  // editor keeps none); Swap "y" is "Y" there too.
  s = Serialize(f.Tcp(Tcp_Row("Float_Conv=\"Y\" Endian=\"LITTLE\" SwapWord=\"Y\" Swap=\"y\" Index_Topic=\"3\""),
                      Tcp_Row("OnChange=\"Y\" Swap=\"y\" Index_Topic=\"3\"")));
  // Entry 0 is the read row and entry 1 the write row. In both, byte 31 shows only the Swap value
  // 4, and the SwapWord and OnChange given leave no mark.
  EXPECT_EQ(Entry(s, 0)[28], 0);
  EXPECT_EQ(Entry(s, 0)[31], 4);
  EXPECT_EQ(Entry(s, 0)[20], 0);
  EXPECT_EQ(Entry(s, 1)[31], 4);
  EXPECT_EQ(Entry(s, 1)[20], 0);
  // RTU write: OnChange and SwapWord upper-cased.
  s = Serialize(f.Rtu("", Rtu_Row("OnChange=\"y\" SwapWord=\"Y\"")));
  EXPECT_EQ(s[31], 9);
  // Modbus_Operation_Code is called directly here. Unlike Type, the Operation text is matched
  // without trimming or case folding, so " X 10" gives 0, the code an absent Operation gets above.
  EXPECT_EQ(image::Modbus_Operation_Code("x 0.008"), 14);
  EXPECT_EQ(image::Modbus_Operation_Code(" X 10"), 0);
}

TEST(ModbusSection, BlanksAndValuesAsTheEditorTakesThem) {
  File f;
  // An address with blanks around its parts in hexadecimal; a register's
  // blank Start Bit is 0, a given one is stored as it is.
  Bytes s = Serialize(f.Tcp(Tcp_Row("IP_Address=\" 10 . 0.0x0.5\" Bit=\"9\""),
                            Tcp_Row("Bit=\"\" PollTime=\"0\" MaxError=\" 7 \"")));
  // Entry 0 is the TCP read. Its spaced address parts 10, 0, 0x0 and 5 are taken with blanks
  // dropped and 0x0 read as hexadecimal, and its Start Bit 9 is kept at byte 2. Entry 1, the write
  // row, takes PollTime 0, although the read table refuses anything below 1000. Its MaxError " 7 "
  // is trimmed to 7 at byte 24.
  EXPECT_EQ(Entry(s, 0), Hex("00 00 09 00 E8 03 00 00 01 03 00 00 01 00 F6 01 05 00 00 0A 00 00 00 00 "
                             "00 00 00 00 00 00 02 00"));
  EXPECT_EQ(Entry(s, 1), Hex("00 00 00 00 00 00 00 00 01 06 00 00 01 00 F6 01 0A 01 A8 C0 00 00 00 00 "
                             "07 00 00 00 00 00 02 00"));
  s = Serialize(f.Rtu(Rtu_Row("Position=\"0x10\""), Rtu_Row("Bit=\"\"")));
  // Position "0x10" is read as hexadecimal, so byte 0 of the read entry is 16. The write row's
  // blank Start Bit gives 0 at byte 2.
  EXPECT_EQ(Entry(s, 0)[0], 16);
  EXPECT_EQ(Entry(s, 1)[2], 0);
  // Every part of an address up to 255.
  s = Serialize(f.Tcp(Tcp_Row("IP_Address=\"255.255.255.255\" Port=\"65535\""), ""));
  // Bytes 14 to 19 hold the port and the four address parts, so all of them at their maximum leave
  // six FF bytes.
  EXPECT_EQ(Bytes(s.begin() + 14, s.begin() + 20), Bytes(6, 0xFF));
  // An RTU entry never carries an address or port.
  s = Serialize(f.Rtu(Rtu_Row("IP_Address=\"1.2.3.4\" Port=\"9\""), ""));
  // The RTU reader leaves those six bytes zero even when the row carries IP_Address and Port.
  EXPECT_EQ(Bytes(s.begin() + 14, s.begin() + 20), Bytes(6, 0));

  // A value the editor refuses stops the build naming the file, the row, the
  // attribute with its value and what the field holds; never a default.
  struct Stop {
    // Each Stop has a label for SCOPED_TRACE, a read that must throw, and the texts that must each
    // appear in the message besides the file path.
    const char* what;
    std::function<void()> read;
    std::vector<std::string> named;
  };
  // Every lambda captures f by reference, so each read rewrites and reads f.path in turn. The
  // two-row write table puts the blank Position in row 2, so the message must count rows from 1
  // within the right table. The coil write limit of 1968 sits below the 2000 a coil read takes.
  const std::vector<Stop> stops = {
      {"RTU Slave_ID x", [&] { f.Rtu(Rtu_Row("Slave_ID=\"x\""), ""); },
       {"row 1 of Modbus_Read", "Slave_ID = x (the field holds 1 to 247)"}},
      {"RTU Slave_ID 248", [&] { f.Rtu(Rtu_Row("Slave_ID=\"248\""), ""); }, {"Slave_ID = 248"}},
      {"RTU write Position blank", [&] { f.Rtu("", Rtu_Row("") + Rtu_Row("Position=\"\"")); },
       {"row 2 of Modbus_Write", "Position is blank (the field holds 0 to 1499)"}},
      {"RTU read Position blank", [&] { f.Rtu(Rtu_Row("Position=\"\""), ""); }, {"Position is blank"}},
      {"RTU register Start Bit q", [&] { f.Rtu(Rtu_Row("Bit=\"q\""), ""); },
       {"Bit = q (the field holds 0 to 65535)"}},
      {"coil without a Start Bit", [&] { f.Rtu(Rtu_Row("Type=\"Coil Status\" Bit=\"\""), ""); },
       {"Bit is blank (the field holds 0 to 7)"}},
      {"coil Start Bit 8", [&] { f.Tcp("", Tcp_Row("Type=\"Coil Status\" Bit=\"8\"")); },
       {"row 1 of Modbus_Write", "Bit = 8 (the field holds 0 to 7)"}},
      {"type of no list", [&] { f.Rtu(Rtu_Row("Type=\"Foo\""), ""); },
       {"Type = Foo (the field holds one of Coil Status, Input Status, Holding Register or Input Register)"}},
      {"read type in the write table", [&] { f.Tcp("", Tcp_Row("Type=\"Input Register\"")); },
       {"Type = Input Register (the field holds one of Coil Status or Holding Register)"}},
      {"register count 126", [&] { f.Rtu(Rtu_Row("NPoint=\"126\""), ""); },
       {"NPoint = 126 (the field holds 1 to 125)"}},
      {"coil count 1969 to write", [&] { f.Rtu("", Rtu_Row("Type=\"Coil Status\" NPoint=\"1969\" Bit=\"0\"")); },
       {"NPoint = 1969 (the field holds 1 to 1968)"}},
      {"read Poll Time 999", [&] { f.Rtu(Rtu_Row("PollTime=\"999\""), ""); },
       {"PollTime = 999 (the field holds 1000 to 100000000)"}},
      {"TCP port blank", [&] { f.Tcp(Tcp_Row("Port=\"\""), ""); }, {"Port is blank (the field holds 0 to 65535)"}},
      {"TCP write PollTime blank", [&] { f.Tcp("", Tcp_Row("PollTime=\"\"")); }, {"PollTime is blank"}},
      {"TCP write MaxError x", [&] { f.Tcp("", Tcp_Row("MaxError=\"x\"")); }, {"MaxError = x"}},
      {"TCP three-part address", [&] { f.Tcp(Tcp_Row("IP_Address=\"192.168.1\""), ""); },
       {"row 1", "IP_Address = 192.168.1 (the field holds an IPv4 address)"}},
      {"TCP address part 256", [&] { f.Tcp(Tcp_Row("IP_Address=\"10.0.0.256\""), ""); }, {"IP_Address = 10.0.0.256"}},
      {"TCP address part -1", [&] { f.Tcp(Tcp_Row("IP_Address=\"10.-1.0.1\""), ""); }, {"IP_Address = 10.-1.0.1"}},
      {"TCP read PollTime", [&] { f.Tcp(Tcp_Row("PollTime=\"1s\""), ""); }, {"row 1", "PollTime = 1s"}},
      {"missing Type", [&] { f.Rtu("<row Enable=\"Y\" Slave_ID=\"1\" NPoint=\"1\" Address=\"0\" PollTime=\"1\" "
                                   "MaxError=\"0\"/>", ""); },
       {"row 1", "Type"}},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.what);
    // If a read is accepted, Error returns "" and the search for f.path fails, so an accepted
    // value is reported rather than passed over.
    const std::string e = f.Error(stop.read);
    EXPECT_NE(e.find(f.path), std::string::npos) << e;
    for (const std::string& part : stop.named) EXPECT_NE(e.find(part), std::string::npos) << e;
  }
}

TEST(ModbusSection, TheLastByteOfARequestLiesInTheMemory) {
  File f;
  // Registers: Position + 2 x NPoint - 1; bits: Position + (NPoint + Start Bit - 1) div 8.
  EXPECT_EQ(f.Rtu(Rtu_Row("NPoint=\"125\" Position=\"1250\""), "").count, 1u);
  // Worked: 125 registers at Position 1250 end at 1250 + 250 - 1 = 1499, the highest Position the
  // field holds. 2000 coils from Start Bit 0 end at 1250 + 1999 div 8 = 1499.
  EXPECT_EQ(f.Rtu(Rtu_Row("Type=\"Coil Status\" NPoint=\"2000\" Position=\"1250\" Bit=\"0\""), "").count, 1u);
  EXPECT_EQ(f.Tcp("", Tcp_Row("Type=\"Coil Status\" NPoint=\"1968\" Position=\"1191\" Bit=\"0\"")).count, 1u);
  struct Stop {
    const char* what;
    std::function<void()> read;
    std::string named;
  };
  // One more byte pushes the RTU cases to 1500: registers at 1251, or coils from Start Bit 1,
  // ending at 1250 + 2000 div 8. The message quotes each attribute the check used, with its value
  // in quotes, after the row and table.
  const std::vector<Stop> stops = {
      {"registers", [&] { f.Rtu(Rtu_Row("NPoint=\"125\" Position=\"1251\""), ""); },
       "row 1 of Modbus_Read, Type = \"Holding Register\", Position = \"1251\", NPoint = \"125\""},
      {"bits from bit 1", [&] { f.Rtu(Rtu_Row("Type=\"Coil Status\" NPoint=\"2000\" Position=\"1250\" Bit=\"1\""), ""); },
       "Position = \"1250\", NPoint = \"2000\", Bit = \"1\""},
      {"TCP write", [&] { f.Tcp("", Tcp_Row("Type=\"Coil Status\" NPoint=\"1968\" Position=\"1192\" Bit=\"1\"")); },
       "row 1 of Modbus_Write, Type = \"Coil Status\", Position = \"1192\", NPoint = \"1968\", Bit = \"1\""},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.what);
    const std::string e = f.Error(stop.read);
    EXPECT_NE(e.find(stop.named), std::string::npos) << e;
  }
}

TEST(ModbusSection, TheTopicIndexAFileHolds) {
  File f;
  // The editor shows no topic and saves -1 whatever the file held: so is
  // the rule built, with no topic.
  for (const char* attr : {"", "Index_Topic=\"\"", "Index_Topic=\"-1\"", "Index_Topic=\"7\"",
                           "Index_Topic=\"70000\"", "Index_Topic=\"$FFFFFFFF\"", "Index_Topic=\"abc\""}) {
    SCOPED_TRACE(attr);
    const Bytes s = Serialize(f.Rtu(Rtu_Row(attr), ""));
    // Bytes 20 and 21 are joined little-endian; << binds tighter than |. Every attribute listed is
    // taken without refusal, including the unparsable "abc" and the 70000 beyond 16 bits.
    EXPECT_EQ(s[20] | s[21] << 8, 0xFFFF);
  }
}

TEST(ModbusSection, FilesTheBuildCannotTakeStopIt) {
  File f;
  // Write_Text puts the text down as given. A file with no Modbus_Write table is refused, and the
  // message names the missing table.
  Write_Text(f.path, "<EtherNetIP_to_Modbus><Modbus_Read/></EtherNetIP_to_Modbus>");
  std::string e = f.Error([&] { image::Read_ModbusM_SetAccess(f.path); });
  EXPECT_NE(e.find("Modbus_Write"), std::string::npos) << e;
  Write_Text(f.path, "<EtherNetIP_to_Modbus><Modbus_Read>");
  e = f.Error([&] { image::Read_ModbusM_SetAccess(f.path); });
  EXPECT_NE(e.find(f.path), std::string::npos) << e;
  // 1024 requests fit, 512 in each of the editor's tables; one more is a
  // rule the editor leaves out.
  std::string rows;
  // 512 default TCP rows in each table fill all 1024 entries. A 513th read row is refused, and the
  // message gives both counts.
  for (int i = 0; i < 512; ++i) rows += Tcp_Row("");
  EXPECT_EQ(f.Tcp(rows, rows).count, 1024u);
  e = f.Error([&] { f.Tcp(rows + Tcp_Row(""), rows); });
  EXPECT_NE(e.find(f.path), std::string::npos) << e;
  EXPECT_NE(e.find("513 rules in Modbus_Read for 512 rows"), std::string::npos) << e;
  // A missing file is no failure.
  EXPECT_EQ(image::Read_ModbusM_SetAccess(f.dir.file("none.xml")).count, 0u);

  // Through the Update step: one message, no bank file.
  imagetest::Test_Project project(0);
  // During Create_Bin_Memory, model 0 reads ModbusM_SetAccess_File. A bad Slave_ID must make the
  // build return false with exactly one message naming the file and the attribute, and leave no
  // bin file.
  Write_Text(ModbusM_SetAccess_File,
             "<EtherNetIP_to_Modbus><Modbus_Read>" + Rtu_Row("Slave_ID=\"x\"") + "</Modbus_Read><Modbus_Write/>"
             "</EtherNetIP_to_Modbus>");
  plat::Message_Recorder rec;
  EXPECT_FALSE(Create_Bin_Memory());
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find(ModbusM_SetAccess_File), std::string::npos) << rec.last();
  EXPECT_NE(rec.last().find("Slave_ID"), std::string::npos) << rec.last();
  EXPECT_TRUE(project.Bin_Files().empty());
}

TEST(ModbusSection, TheTableIsWrittenWholeAndNothingPastIt) {
  File f;
  const auto r = f.Rtu(Rtu_Row("Slave_ID=\"7\""), "");
  Bytes buf(Section + 64, 0xA5);
  // The table is written at offset 16 with the limit at Section + 63, so the end returned is
  // Section + 16. Byte 15 before and byte Section + 16 after keep A5. Slave_ID 7 sits at byte 8 of
  // the first entry, and the last table byte is zeroed like every unused entry.
  EXPECT_EQ(image::Write_Modbus_Table(r, 16, buf, Section + 63), Section + 16);
  EXPECT_EQ(buf[15], 0xA5);
  EXPECT_EQ(buf[16 + 8], 7);
  EXPECT_EQ(buf[16 + Section - 1], 0);
  EXPECT_EQ(buf[16 + Section], 0xA5);
  // No room: nothing written.
  Bytes small(Section, 0xA5);
  // Offset 1 needs bytes 1 to Section, one past the limit Section - 1. The write throws and the
  // buffer keeps every A5, so the room is checked before any byte is written.
  EXPECT_THROW(image::Write_Modbus_Table(r, 1, small, Section - 1), image::Image_Error);
  EXPECT_EQ(small, Bytes(Section, 0xA5));
}

// What the editor shows is what the gateway gets: rules typed into the
// editors, saved by OK, built by the Update step.
TEST(ModbusSection, EditorFilesBuildModel0) {
  // Builtin_Texts is called before the editor is made from ModbusM_Def. Show loads
  // ModbusM_SetAccess_File, Type_Row types a grid row (grid 0 the read table, grid 1 the write
  // table), and Ok saves the file the Update step then builds.
  ruletest::Builtin_Texts();
  imagetest::Test_Project project(0);
  ruletest::Headless_Editor e(fieldbus::ModbusM_Def());
  e.Editor().Show(ModbusM_SetAccess_File);
  using Row = std::vector<std::string>;
  ruletest::Type_Row(e.Grid(0), 1, Row{"Y", "1", "Holding Register", "100", "10", "1000", "3", "0", "", "Y", ""});
  // Row 2 is typed disabled, so the build skips it. bank2 then holds three entries (96 bytes), and
  // bank1 records 3 at 0x48.
  ruletest::Type_Row(e.Grid(0), 2, Row{"N", "999"});
  ruletest::Type_Row(e.Grid(0), 3, Row{"Y", "0x10", "Coil Status", "0", "16", "2000", "0", "20", "3"});
  ruletest::Type_Row(e.Grid(1), 1,
                     Row{"Y", "1", "Holding Register", "200", "2", "0", "Y", "", "5", "100", "", "", "Y"});
  plat::Message_Recorder rec;
  ASSERT_TRUE(e.Editor().Ok(ModbusM_SetAccess_File)) << rec.last();
  ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
  const Bytes bank2 = project.Bin("bank2.bin");
  ASSERT_GE(bank2.size(), 96u);
  EXPECT_EQ(Bytes(bank2.begin(), bank2.begin() + 96),
            Hex("00 00 00 00 E8 03 00 00 01 03 64 00 0A 00 00 00 00 00 00 00 FF FF 00 00 03 00 00 00 00 00 14 04 "
                "14 00 03 00 D0 07 00 00 10 01 00 00 10 00 00 00 00 00 00 00 FF FF 00 00 00 00 00 00 00 00 02 00 "
                "64 00 00 00 00 00 00 00 01 10 C8 00 02 00 00 00 00 00 00 00 00 00 00 00 05 00 00 00 00 00 00 09"));
  const Bytes bank1 = project.Bin("bank1.bin");
  EXPECT_EQ(imagetest::U32_At(bank1, 0x48), 3u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0xC4), 0x80000u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0x5F8), 0x88000u);
  // The word at 2044 of bank1 must equal imagetest::Sum_2044 over that bank, checked once the
  // count and addresses are in place.
  EXPECT_EQ(imagetest::U32_At(bank1, 2044), imagetest::Sum_2044(bank1));
}

TEST(ModbusSection, EditorFilesBuildModel2) {
  ruletest::Builtin_Texts();
  imagetest::Test_Project project(2);
  // Model 2 uses ModbusTCPM_Def and ModbusTCPM_SetAccess_File. One read and one write row give 64
  // bytes in bank2 and 2 at 0x48 of bank1.
  ruletest::Headless_Editor e(fieldbus::ModbusTCPM_Def());
  e.Editor().Show(ModbusTCPM_SetAccess_File);
  using Row = std::vector<std::string>;
  ruletest::Type_Row(e.Grid(0), 1,
                     Row{"Y", "192.168.1.10", "502", "1", "Holding Register", "0", "10", "1000", "3", "0"});
  ruletest::Type_Row(e.Grid(1), 1, Row{"Y", "10.0.0.5", "1502", "2", "Coil Status", "5", "16", "500", "Y", "", "0",
                                       "50", "4", "Y", "Y"});
  plat::Message_Recorder rec;
  ASSERT_TRUE(e.Editor().Ok(ModbusTCPM_SetAccess_File)) << rec.last();
  ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
  const Bytes bank2 = project.Bin("bank2.bin");
  ASSERT_GE(bank2.size(), 64u);
  EXPECT_EQ(Bytes(bank2.begin(), bank2.begin() + 64),
            Hex("00 00 00 00 E8 03 00 00 01 03 00 00 0A 00 F6 01 0A 01 A8 C0 00 00 00 00 03 00 00 00 00 00 14 00 "
                "32 00 04 00 F4 01 00 00 02 0F 05 00 10 00 DE 05 05 00 00 0A 00 00 00 00 00 00 00 00 00 00 02 04"));
  EXPECT_EQ(imagetest::U32_At(project.Bin("bank1.bin"), 0x48), 2u);
}
