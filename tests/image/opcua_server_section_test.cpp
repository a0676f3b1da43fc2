// The OPC UA server section: variables read from OPC_UA_Server.xml, the
// addresses, the bytes, and the recipes that place it in the IIoT bank.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iiot/OPC_UA_Server_Rules.h"
#include "image/Image_Error.h"
#include "image/OPC_UA_Server_Section.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Grid_Model.h"
#include "platform/Messages.h"
#include "rules/Rule_Frame.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

using namespace image;
using Bytes = std::vector<uint8_t>;

namespace {

// Base address for most tests; the expected addresses below are offsets from it.
constexpr uint32_t A = 0xB0000;

// A bare row with raw attributes, for tests that need missing, blank or unusual attributes.
std::string Row(const std::string& attrs) { return "<row " + attrs + "/>"; }

// Each file ends with a comment after the root element, which the reader must ignore.
std::string File(const std::string& rows) {
  return "<OPC_UA_Server><OPC_UA_Server_Variables>" + rows +
         "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.007-->";
}

// A row as the editor writes it.
std::string Var(const std::string& enable, const std::string& node, const std::string& type,
                const std::string& position, const std::string& length, const std::string& name,
                const std::string& rw, const std::string& swap = "N") {
  // Every row written this way has StartBit 0, SwapWord and SwapAll "N" and a blank Mnemonic. Swap
  // is "N" unless the caller passes another value.
  return Row("Enable=\"" + enable + "\" NodeType=\"" + node + "\" Type=\"" + type + "\" Position=\"" + position +
             "\" StartBit=\"0\" Length=\"" + length + "\" Name=\"" + name + "\" ReadWrite=\"" + rw + "\" Swap=\"" +
             swap + "\" SwapWord=\"N\" SwapAll=\"N\" Mnemonic=\"\"");
}

// The file as its editor takes it.
Build_Rule_File Taken(const std::string& text) {
  // Parses the text with the editor definition's reader and limits, then turns it into the build's
  // rule file, so these tests see the file as the build does.
  const rules::Editor_Def& def = iiot::OPC_UA_Server_Def();
  return Take_Build_Rule_File(def, rules::Read_Rule_Text(def, text), "OPC_UA_Server.xml", rules::Read_Limits(def));
}

TOPC_UA_Server Read_Text(const std::string& text, uint32_t at = A, uint16_t port = 4840) {
  // Port is set before reading because the reader keeps the port the struct already holds; the
  // rereads test shows 4841 surviving a second read.
  TOPC_UA_Server s;
  s.Port = port;
  Read_OPC_UA_Server_File(Taken(text), "OPC_UA_Server.xml", at, s);
  return s;
}

// The section written at `offset` inside a buffer of 0xA5 bytes; the bytes
// around it must stay 0xA5.
Bytes Serialize(const TOPC_UA_Server& s, uint32_t offset = 0) {
  // The section may be written at a nonzero offset inside this 0xA5-filled buffer.
  Bytes buf(0x80000, 0xA5);
  const uint32_t end = Write_OPC_UA_Server_Section(s, offset, buf, 0x7FFFF);
  // The writer and OPC_UA_Server_Section_Size must agree on the length.
  EXPECT_EQ(end - offset, OPC_UA_Server_Section_Size(s));
  // Every byte before the offset, and the byte just past the end, must still be 0xA5, so the
  // writer touches only its own span.
  for (uint32_t i = 0; i < offset; ++i) EXPECT_EQ(buf[i], 0xA5) << i;
  EXPECT_EQ(buf[end], 0xA5);
  return Bytes(buf.begin() + offset, buf.begin() + end);
}

Bytes Of(std::initializer_list<int> bytes) {
  Bytes b;
  for (int v : bytes) b.push_back(static_cast<uint8_t>(v));
  return b;
}
void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
void Append(Bytes& b, const std::string& text) {
  b.insert(b.end(), text.begin(), text.end());
  b.push_back(0);
}

// Entries are 16 bytes each and start after the 16-byte header. This returns only the first 12
// bytes of an entry, because the last 4 hold the name address (0xB0031 for the first entry in the
// first test), which moves with the names.
Bytes Entry_At(const Bytes& section, size_t i) {
  return Bytes(section.begin() + 16 + 16 * static_cast<long>(i), section.begin() + 28 + 16 * static_cast<long>(i));
}

// Three rows with the middle one disabled: "temp" is an Int32, Read/Write, with Swap; "pressure"
// is a Float on a String node.
const std::string Temp_Pressure =
    File(Var("Y", "Numeric", "Int32", "100", "4", "temp", "Read/Write", "Y") +
         Var("N", "Numeric", "Int16", "5", "2", "off", "Read Only") +
         Var("Y", "String", "Float", "104", "4", "pressure", "Read Only"));

}  // namespace

TEST(OPCUAServerSection, TwoVariablesAndADisabledRow) {
  const TOPC_UA_Server s = Read_Text(Temp_Pressure);
  // The disabled "off" row takes no entry.
  EXPECT_EQ(s.Num_Var, 2);
  EXPECT_EQ(s.Add_Num_Var, 0xB0010u);
  // A + 16 + 2×16 = A + 0x30, just past the two entries. With NTP empty, Add_NTP is the zero byte
  // there. Names start at 0x31, "temp" and its zero byte take 5 bytes, so "pressure" begins at
  // 0x36.
  EXPECT_EQ(s.Add_NTP, 0xB0030u);
  ASSERT_EQ(s.Variables.size(), 2u);
  EXPECT_EQ(s.Variables[0].Add_Name, 0xB0031u);
  EXPECT_EQ(s.Variables[1].Add_Name, 0xB0036u);
  const Bytes bytes = Serialize(s);
  Bytes e = Of({0xE8, 0x12, 0x02, 0x00, 0x10, 0x00, 0x0B, 0x00, 0x30, 0x00, 0x0B, 0x00, 0x0A, 0x00, 0x00, 0x00});
  Append(e, Of({0x05, 0, 0, 0, 0x64, 0, 0x04, 0, 0, 0, 0x11, 0x00, 0x31, 0x00, 0x0B, 0x00}));
  Append(e, Of({0x09, 0, 0, 0, 0x68, 0, 0x04, 0, 0, 0, 0x00, 0x01, 0x36, 0x00, 0x0B, 0x00}));
  e.push_back(0);
  Append(e, std::string("temp"));
  Append(e, std::string("pressure"));
  // 16 header + 32 for the entries + 1 zero byte + 5 for "temp" + 9 for "pressure" = 63.
  EXPECT_EQ(bytes.size(), 63u);
  EXPECT_EQ(bytes, e);
}

TEST(OPCUAServerSection, EntryFields) {
  struct Case {
    const char* what;
    std::string row;
    Bytes entry;  // the first 12 bytes of the entry; no entry when empty
  };
  const Case cases[] = {
      {"Int32 at 100, Read/Write, String node, Swap", Var("Y", "String", "Int32", "100", "4", "t", "Read/Write", "Y"),
       Of({0x05, 0, 0, 0, 0x64, 0, 0x04, 0, 0, 0, 0x11, 0x01})},
      {"Signed Byte", Var("Y", "Numeric", "Signed Byte", "1", "1", "t", "Read Only"),
       Of({0x01, 0, 0, 0, 0x01, 0, 0x01, 0, 0, 0, 0, 0})},
      {"ByteString is 14", Var("Y", "Numeric", "ByteString", "0", "10", "t", "Read Only"),
       Of({0x0E, 0, 0, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0})},
      // The editor ticks Enable unless it is exactly "N": "y" and a missing one are enabled.
      {"Enable y is enabled", Var("y", "Numeric", "Int32", "0", "4", "t", "Read Only"),
       Of({0x05, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0})},
      {"missing Enable is enabled", Row("Type=\"Int32\" Position=\"0\""), Of({0x05, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0})},
      {"Enable N takes no entry", Var("N", "Numeric", "Int32", "0", "4", "t", "Read Only"), {}},
      {"Swap y counts", Var("Y", "Numeric", "Byte", "0", "1", "t", "Read Only", "y"),
       Of({0x02, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x10, 0})},
      {"swap words and all",
       Row("Enable=\"Y\" Type=\"Byte\" Position=\"0\" Length=\"1\" SwapWord=\"y\" SwapAll=\"Y\""),
       Of({0x02, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x60, 0})},
      {"hexadecimal and 16-bit fields",
       Row("Enable=\"Y\" Type=\"Boolean\" Position=\"$7CF\" StartBit=\"0x7\" Length=\"65535\""),
       Of({0, 0, 0, 0, 0xCF, 0x07, 0xFF, 0xFF, 7, 0, 0, 0})},
      {"the largest Start Bit, a String of 65535 bytes",
       Row("Enable=\"Y\" Type=\"String\" Position=\" 1999 \" StartBit=\"65535\" Length=\"65535\""),
       Of({0x0B, 0, 0, 0, 0xCF, 0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
      // Blank or missing: the declared value.
      {"blank Length of a type of fixed size: its size",
       Row("Enable=\"Y\" NodeType=\"\" Type=\"Int32\" Position=\"1\" StartBit=\"\" Length=\"\" ReadWrite=\"\""),
       Of({0x05, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0})},
      {"missing Length of a Double: 8", Row("Enable=\"Y\" Type=\"Double\" Position=\"1\""),
       Of({0x0A, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0})},
      {"blank Length of a ByteString: 1", Row("Enable=\"Y\" Type=\"ByteString\" Position=\"1\" Length=\" \""),
       Of({0x0E, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0})},
      // Type is the key: a row without one is no rule.
      {"a row without type is no variable", Row("Enable=\"Y\" Position=\"2\""), {}},
  };
  // Each case is a file of one row. An empty expected entry means the row yields no variable,
  // leaving only the header and the zero byte: 17 bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TOPC_UA_Server s = Read_Text(File(c.row));
    const Bytes bytes = Serialize(s);
    if (c.entry.empty()) {
      EXPECT_EQ(s.Num_Var, 0);
      EXPECT_EQ(bytes.size(), 17u);
      continue;
    }
    ASSERT_EQ(s.Num_Var, 1);
    EXPECT_EQ(Entry_At(bytes, 0), c.entry);
  }
}

// A value the editor refuses at OK stops the build, never taken as a
// default: the message names the file, the row, the attribute with the value
// and what the field holds; nothing is built.
TEST(OPCUAServerSection, ValuesTheEditorRefusesStopTheBuild) {
  const std::string row = "row 1 of OPC_UA_Server_Variables, ";
  // Each row must be refused. The second string is the message text expected after "does not fit:
  // ", naming row 1 because each file has only that row.
  const std::pair<std::string, std::string> cases[] = {
      {Var("Y", "Numeric", "String", "0", "70000", "t", "Read Only"),
       row + "Length = 70000 (the field holds 0 to 65535)"},
      {Var("Y", "Numeric", "String", "0", "5000000000", "t", "Read Only"), row + "Length = 5000000000"},
      {Var("Y", "Numeric", "ByteString", "0", "-1", "t", "Read Only"), row + "Length = -1"},
      {Var("Y", "Numeric", "Int32", "0", "abc", "t", "Read Only"), row + "Length = abc"},
      {Var("Y", "Numeric", "Int32", "2000", "4", "t", "Read Only"),
       row + "Position = 2000 (the field holds 0 to 1999)"},
      {Var("Y", "Numeric", "Int32", "abc", "4", "t", "Read Only"), row + "Position = abc"},
      {Row("Enable=\"Y\" Type=\"Int16\""), row + "Position is missing from the file (the field holds 0 to 1999)"},
      {Var("Y", "Numeric", "Foo", "0", "1", "t", "Read Only"),
       row + "Type = Foo (the field holds one of Boolean, Signed Byte, Byte, Int16, UInt16, Int32, UInt32, Int64, "
             "UInt64, Float, Double, String or ByteString)"},
      {Row("Enable=\"Y\" Type=\"Byte\" Position=\"0\" StartBit=\"65536\""),
       row + "StartBit = 65536 (the field holds 0 to 65535)"},
  };
  for (const auto& [text, named] : cases) {
    SCOPED_TRACE(text);
    try {
      Read_Text(File(text));
      ADD_FAILURE() << "built";
    } catch (const Image_Error& e) {
      const std::string m = e.what();
      // Read_Text passes the name OPC_UA_Server.xml, so that name is quoted rather than a path.
      EXPECT_NE(m.find("\"OPC_UA_Server.xml\" holds a value that does not fit: " + named), std::string::npos) << m;
      EXPECT_NE(m.find("No configuration image was written."), std::string::npos) << m;
    }
  }
  // A disabled row is not read.
  EXPECT_EQ(Read_Text(File(Var("N", "Numeric", "String", "x", "70000", "t", "Read Only"))).Num_Var, 0);
}

TEST(OPCUAServerSection, Names) {
  // An empty name points at the zero byte and takes no room.
  const TOPC_UA_Server s = Read_Text(File(Var("Y", "Numeric", "Byte", "0", "1", "", "Read Only") +
                                          Var("Y", "Numeric", "Byte", "1", "1", "b", "Read Only") +
                                          Row("Enable=\"Y\" Type=\"Byte\" Position=\"2\"")));
  ASSERT_EQ(s.Variables.size(), 3u);
  // Three entries end at A + 16 + 48, where the zero byte lies. An empty name points at that byte,
  // and "b" with its own zero byte follows at Z + 1, giving 16 + 48 + 1 + 2 bytes.
  const uint32_t Z = A + 16 + 48;
  EXPECT_EQ(s.Variables[0].Add_Name, Z);
  EXPECT_EQ(s.Variables[1].Add_Name, Z + 1);
  EXPECT_EQ(s.Variables[2].Add_Name, Z);  // a missing name is empty
  EXPECT_EQ(Serialize(s).size(), 16u + 48 + 1 + 2);

  // One byte per character: "Temp°" ends with 0xB0.
  const Bytes temp = Serialize(Read_Text(File(Var("Y", "Numeric", "Byte", "0", "1", "Temp\xC2\xB0", "Read Only"))));
  // The last six bytes are the name written one byte per character, followed by its zero byte.
  EXPECT_EQ(Bytes(temp.end() - 6, temp.end()), Of({0x54, 0x65, 0x6D, 0x70, 0xB0, 0x00}));

  // An NTP text (no project setting fills it yet) goes before the names.
  TOPC_UA_Server ntp;
  // NTP is set before reading, and the reader keeps it as it keeps the port.
  ntp.NTP = "pool";
  Read_OPC_UA_Server_File(Taken(File(Var("Y", "Numeric", "Byte", "0", "1", "n", "Read Only"))), "x", A, ntp);
  // One entry ends at offset 32, and the zero byte stays there, so "pool" starts at A + 33. Its 4
  // characters and zero byte put the name at A + 38.
  EXPECT_EQ(ntp.Add_NTP, A + 33);
  EXPECT_EQ(ntp.Variables[0].Add_Name, A + 38);
  const Bytes b = Serialize(ntp);
  EXPECT_EQ(Bytes(b.begin() + 32, b.end()), Of({0, 'p', 'o', 'o', 'l', 0, 'n', 0}));
}

TEST(OPCUAServerSection, NoFileAndCommentsAndRereads) {
  // No file: the header and the zero byte.
  TOPC_UA_Server s;
  // An empty path reads no file and gives the 17-byte empty section.
  Read_OPC_UA_Server("", A, s);
  EXPECT_EQ(Serialize(s), Of({0xE8, 0x12, 0x00, 0x00, 0x10, 0x00, 0x0B, 0x00, 0x10, 0x00, 0x0B, 0x00, 0x0A, 0x00,
                              0x00, 0x00, 0x00}));
  // A comment among the rows is no row.
  const TOPC_UA_Server c = Read_Text("<OPC_UA_Server><OPC_UA_Server_Variables><!-- note -->" +
                                     Var("Y", "Numeric", "Byte", "0", "1", "a", "Read Only") +
                                     "text</OPC_UA_Server_Variables></OPC_UA_Server>");
  EXPECT_EQ(c.Num_Var, 1);
  // The reader rebuilds its list at each call and keeps the port; names
  // follow the address.
  TOPC_UA_Server r = Read_Text(Temp_Pressure, A, 4841);
  Read_OPC_UA_Server_File(Taken(Temp_Pressure), "x", 0x8120000, r);
  EXPECT_EQ(r.Port, 4841);
  ASSERT_EQ(r.Variables.size(), 2u);
  EXPECT_EQ(r.Add_Num_Var, 0x8120010u);
  EXPECT_EQ(r.Variables[0].Add_Name, 0x8120031u);
  EXPECT_EQ(r.Variables[1].Add_Name, 0x8120036u);
}

TEST(OPCUAServerSection, BadFilesStopTheBuild) {
  const std::string bad[] = {
      "<OPC_UA_Server/>",                          // no section
      "<OPC_UA_Server><row/>",                     // not well-formed
  };
  // Each text is written to a fresh temporary file and read by path; the thrown message must
  // contain that path.
  for (const std::string& text : bad) {
    testsupport::Temp_Dir dir;
    const std::string path = dir.file("OPC_UA_Server.xml");
    testsupport::Write_Text(path, text);
    TOPC_UA_Server s;
    try {
      Read_OPC_UA_Server(path, A, s);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const Image_Error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

// The root is taken whatever its name, as the editor takes it.
TEST(OPCUAServerSection, ARootOfAnotherNameIsReadAsTheEditorReadsIt) {
  std::string other = Temp_Pressure;
  // "<OPC_UA_Server>" is 15 characters and the closing tag 16, so both tags become the Other tags;
  // the resulting bytes must match the original's.
  other.replace(other.find("<OPC_UA_Server>"), 15, "<Other>");
  other.replace(other.find("</OPC_UA_Server>"), 16, "</Other>");
  EXPECT_EQ(Serialize(Read_Text(other)), Serialize(Read_Text(Temp_Pressure)));
}

TEST(OPCUAServerSection, ShiftedAndBounded) {
  const TOPC_UA_Server s = Read_Text(Temp_Pressure);
  // Serialize returns only the section's bytes, so writing at 0x100 must give the same bytes as
  // writing at 0.
  EXPECT_EQ(Serialize(s, 0x100), Serialize(s, 0));
  // A section that does not fit writes nothing.
  Bytes buf(100, 0xA5);
  // The 63-byte section written at 40 would end at index 102, past the limit of 99, so it throws
  // and the buffer stays untouched.
  EXPECT_THROW(Write_OPC_UA_Server_Section(s, 40, buf, 99), Image_Error);
  EXPECT_EQ(buf, Bytes(100, 0xA5));
  // 37 + 63 = 100, which ends exactly at the buffer's end.
  EXPECT_EQ(Write_OPC_UA_Server_Section(s, 37, buf, 99), 100u);
  Bytes small(100, 0xA5);
  // A limit of 40 leaves 41 bytes, fewer than 63, so nothing is written even at offset 0.
  EXPECT_THROW(Write_OPC_UA_Server_Section(s, 0, small, 40), Image_Error);
  EXPECT_EQ(small, Bytes(100, 0xA5));
}

TEST(OPCUAServerSection, RecipesOfTheXFamily) {
  imagetest::Test_Project project(10000);
  project.Write_ParGen({{"Select_Protocol_Select_Protocol", ""},
                        {"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Server"}});
  plat::Message_Recorder rec;
  ASSERT_TRUE(Create_Bin_Memory()) << rec.last();
  ASSERT_TRUE(Save_Bin_Files()) << rec.last();
  // With no file, bank4.bin equals the section read from a file with no rows.
  EXPECT_EQ(project.Bin("bank4.bin"), Serialize(Read_Text(File(""))));

  project.Write_File("OPC_UA_Server.xml", Temp_Pressure);
  ASSERT_TRUE(Create_Bin_Memory()) << rec.last();
  ASSERT_TRUE(Save_Bin_Files()) << rec.last();
  const Bytes bank4 = project.Bin("bank4.bin");
  EXPECT_EQ(bank4, Serialize(Read_Text(Temp_Pressure)));
  const Bytes bank1 = project.Bin("bank1.bin");
  ASSERT_GT(bank1.size(), 0x6E6u);
  // bank1 records the base 0xB0000 at offset 0x620 and the value 3 at 0x6E6.
  EXPECT_EQ(imagetest::U32_At(bank1, 0x620), 0xB0000u);
  EXPECT_EQ(bank1[0x6E6], 3);
  // The other chip families differ only in the addresses.
  const std::pair<const char*, uint32_t> families[] = {{"bank4_STM32.bin", 0x8120000}, {"bank4_IMXRT.bin", 0x70280000}};
  for (const auto& [name, at] : families) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(project.Bin_Exists(name));
    const Bytes other = project.Bin(name);
    EXPECT_EQ(other, Serialize(Read_Text(Temp_Pressure, at)));
    ASSERT_EQ(other.size(), bank4.size());
    for (size_t i = 0; i < other.size(); ++i) {
      // Bytes 4 to 11 of the header (Add_Num_Var and Add_NTP) and the last four bytes of each of
      // the two entries hold addresses. Every other byte must match bank4.bin.
      const bool address = (i >= 4 && i < 12) || (i >= 16 && i < 48 && (i - 16) % 16 >= 12);
      if (!address) EXPECT_EQ(other[i], bank4[i]) << i;
    }
  }

  // A file the build cannot read whole stops it, naming the file; nothing is written.
  project.Write_File("OPC_UA_Server.xml", "<OPC_UA_Server/>");
  // bank4.bin is removed first, so the check below shows the failing build wrote none.
  std::remove(project.Bin_Path("bank4.bin").c_str());
  EXPECT_FALSE(Create_Bin_Memory());
  EXPECT_NE(rec.last().find("OPC_UA_Server.xml"), std::string::npos) << rec.last();
  EXPECT_FALSE(project.Bin_Exists("bank4.bin"));
}

TEST(OPCUAServerSection, RecipeOfTheHub) {
  imagetest::Test_Project project(20000);
  project.Write_ParGen({{"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Server"}});
  project.Write_File("OPC_UA_Server.xml", Temp_Pressure);
  plat::Message_Recorder rec;
  ASSERT_TRUE(Create_Bin_Memory()) << rec.last();
  ASSERT_TRUE(Save_Bin_Files()) << rec.last();
  const Bytes bank2 = project.Bin("bank2.bin");
  ASSERT_GE(bank2.size(), 16u);
  // Add_Num_Var is A + 0x10, so bank2 is built at base 0x80000, while its STM32 file uses
  // 0x8120000.
  EXPECT_EQ(imagetest::U32_At(bank2, 4), 0x80010u);
  const Bytes stm = project.Bin("bank2_STM32.bin");
  ASSERT_GE(stm.size(), 16u);
  EXPECT_EQ(imagetest::U32_At(stm, 4), 0x8120010u);
  EXPECT_EQ(stm, Serialize(Read_Text(Temp_Pressure, 0x8120000)));
  const Bytes bank1 = project.Bin("bank1.bin");
  // bank1 records the hub's base 0x80000 at offset 0x620 and the same value 3 at 0x6E6.
  EXPECT_EQ(imagetest::U32_At(bank1, 0x620), 0x80000u);
  EXPECT_EQ(bank1[0x6E6], 3);
}

TEST(OPCUAServerSection, TooBigForTheBankStopsTheBuild) {
  // The plain family's bank 4 ends below the web-server image at 0xC0000:
  // 65536 bytes. One variable takes 17 + 16 bytes and its name + 1.
  imagetest::Test_Project project(10000);
  project.Write_ParGen({{"Select_Protocol_Select_Protocol", ""},
                        {"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Server"}});
  // Writes a file with one enabled Byte variable whose name is `length` 'n' characters.
  const auto one_name = [&](size_t length) {
    project.Write_File("OPC_UA_Server.xml", File(Var("Y", "Numeric", "Byte", "0", "1", std::string(length, 'n'),
                                                     "Read Only")));
  };
  plat::Message_Recorder rec;
  // 17 + 16 + 65503 + 1 = 65537, one byte over 65536: the build is refused and no bank4.bin is
  // left.
  one_name(65503);
  EXPECT_FALSE(Create_Bin_Memory());
  EXPECT_NE(rec.last().find("OPC UA server section does not fit"), std::string::npos) << rec.last();
  EXPECT_FALSE(project.Bin_Exists("bank4.bin"));
  // 65502 gives exactly 65536 bytes, which fits and fills the bank.
  one_name(65502);
  ASSERT_TRUE(Create_Bin_Memory()) << rec.last();
  ASSERT_TRUE(Save_Bin_Files()) << rec.last();
  EXPECT_EQ(project.Bin("bank4.bin").size(), 65536u);
}

TEST(OPCUAServerSection, TakesEveryVariableTheEditorSavedBelowARowWithoutType) {
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  testsupport::Temp_Dir dir;
  const std::string path = dir.file("OPC_UA_Server.xml");
  plat::TGridRows grid;
  // The editor works on an in-memory grid; Show opens the file at path.
  rules::Rule_Editor editor(iiot::OPC_UA_Server_Def(), {&grid});
  editor.Setup();
  plat::Message_Recorder rec;
  editor.Show(path);
  // Rows 1 to 3 get type Int16, positions 2, 4 and 6, and names v1 to v3.
  for (int r = 1; r <= 3; ++r) {
    grid.Set_Cells(iiot::opcua_server::Type, r, "Int16");
    grid.Set_Cells(iiot::opcua_server::Position, r, std::to_string(2 * r));
    grid.Set_Cells(iiot::opcua_server::Name, r, "v" + std::to_string(r));
  }
  // With row 2 current, Insert_Row adds a row without a Type among the three, and Ok saves through
  // the editor.
  grid.Set_Current(iiot::opcua_server::Type, 2);
  editor.Insert_Row(0);
  ASSERT_TRUE(editor.Ok(path)) << rec.last();
  TOPC_UA_Server s;
  Read_OPC_UA_Server(path, A, s);
  // All three saved variables are taken past the typeless row: v2 is second and the third keeps
  // Position 6.
  ASSERT_EQ(s.Num_Var, 3);
  EXPECT_EQ(s.Variables[1].Name, "v2");
  EXPECT_EQ(s.Variables[2].Position, 6);
}
