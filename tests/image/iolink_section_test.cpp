// The IO-Link section of the image: the channel file read raw (stored
// attributes with their defaults, IODD only for timing), the two-pass layout
// with absolute addresses, the channel count, and the builds that must stop.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "image/IOLink_Section.h"
#include "image/Image_Error.h"
#include "image/Param_Block.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UConverters.h"

using imagetest::Test_Project;
using imagetest::U32_At;

namespace {

using Bytes = std::vector<uint8_t>;

// "02 02 01 5x00" -> bytes; "Nx00" repeats a byte N times.
Bytes Hex(const std::string& text) {
  Bytes out;
  size_t i = 0;
  // Tokens are split on single spaces, and a run of blanks is skipped one character at a time, so
  // any spacing between tokens gives the same bytes. A token that is not hexadecimal makes
  // std::stoul throw, which fails the test that builds the expected bytes.
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    const std::string tok = text.substr(i, end - i);
    // A token holding 'x' is a repeat: the part before it is a decimal count and the part after it
    // a hexadecimal byte. So "8x00" gives eight zero bytes and "16x00" gives sixteen, not
    // twenty-two.
    const size_t x = tok.find('x');
    if (x != std::string::npos) out.insert(out.end(), std::stoul(tok.substr(0, x)), static_cast<uint8_t>(std::stoul(tok.substr(x + 1), nullptr, 16)));
    else out.push_back(static_cast<uint8_t>(std::stoul(tok, nullptr, 16)));
    // end is either the next blank or the end of the text, so the loop always moves forward.
    i = end;
  }
  return out;
}

Bytes Slice(const Bytes& b, size_t offset, size_t n) {
  // Out of range gives an empty vector instead of reading past the end, so a comparison with the
  // expected bytes fails as a plain mismatch.
  if (offset + n > b.size()) return {};
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(offset), b.begin() + static_cast<std::ptrdiff_t>(offset + n));
}

// One Channel element: the IODD_File element carries the port's settings as attributes and is
// closed at once, and the variables, process data and events follow it as its siblings. Port("")
// is a port whose settings are all missing, which the tests treat as an unconfigured port.
std::string Port(const std::string& iodd_file_attrs, const std::string& body = "") {
  return "<Channel><IODD_File " + iodd_file_attrs + "/>" + body + "</Channel>\n";
}

// Copies a fixture IODD into the project's IODD folder.
void Add_IODD_Copy(const Test_Project& p, const std::string& name, const std::string& source) {
  // The copy goes into the project's IODD folder, where the channel file's FileName is looked up.
  p.Write_File("IODD/" + name, testsupport::Read_Text(source));
}

// Reads the channel file of p directly, without a build, so a test can look at the parsed headers
// and lists. The model comes from the global Device_Model, not from p. A refused value comes back
// as an image::Image_Error thrown from Read_IOLink_Channels.
image::IOLink_Channels Read(const Test_Project& p) {
  image::IOLink_Inputs in;
  in.channel_file = p.Path() + "/IOLink_SetAccess.xml";
  in.project_folder = p.Path();
  in.stadef_folder = testsupport::Fixture("iodd/stadef/");
  in.model = Device_Model;
  return image::Read_IOLink_Channels(in);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One disabled variable (Index 23), two enabled ones (24 and 25), one process-data-in record and
// two events, of which only the first is enabled. Only enabled entries reach the block, so a port
// built from these has two parameters and one event.
const char* Golden_Variables =
    "<Variables>"
    "<Variable Enable=\"False\" Index=\"23\"/>"
    "<Variable Enable=\"True\" Index=\"24\" VarType=\"StringT\" Value=\"AB\" Length=\"16\" Time=\"500\" "
    "Position=\"2\" Bit=\"3\" On_Timer=\"True\" Access=\"Read Write\"/>"
    "<Variable Enable=\"True\" Index=\"25\" SubIndex=\"1\" VarType=\"OctetStringT\" Value=\"1,2,3\" Length=\"24\" "
    "ReadPos=\"4\" ReadBit=\"5\" ReadTime=\"200\" Total_bit_length=\"48\" SubindexAccessSupported=\"1\" "
    "Bit_offset=\"8\" Access=\"Read Write\"/>"
    "</Variables>"
    "<ProcessData><processDataCondition>0</processDataCondition><ProcessDataIn>"
    "<PD_Record VariableId=\"V_PD\" BitLength=\"16\" Gradient=\"0.5\" Offset=\"-1,5\" UnitCode=\"1001\" "
    "Position=\"10\" Bit=\"0\"/>"
    "</ProcessDataIn></ProcessData>"
    "<Events>"
    "<Event Enable=\"True\" Code=\"16912\" TimeOut=\"1000\" Position=\"30\" Bit=\"2\"/>"
    "<Event Enable=\"False\" Code=\"16913\" TimeOut=\"1000\" Position=\"31\" Bit=\"0\"/>"
    "</Events>";

}  // namespace

// A port whose description is no device the channel editor can use keeps
// its stored settings (the editor writes them back unchanged): the section
// of its settings as stored, without bit rate and cycle time.
TEST(IOLink_Section, Golden_Section_Of_One_Port) {
  Test_Project p(9);
  p.Add_IODD("menus.xml");  // no device the editor can use: its settings kept as stored
  // The port's stored TimeOut of 3 is meant to reach its header.
  p.Write_Channel_File(Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\" TimeOut=\"3\"", Golden_Variables));
  plat::Message_Recorder rec;
  // Create_Bin_Memory lays out the images and Save_Bin_Files writes them, so the files exist only
  // after both calls have succeeded.
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  // The whole of bank2.bin for one port, in the order of the comments inside: the port's header,
  // the two enabled parameters, the process-data-in record, then the event and the value bytes the
  // parameters point to.
  const Bytes expected = Hex(
      // header
      "00 02 01 00 00 8x00 00 03 00 00 00 00 00 38 00 08 00 80 00 08 00 98 00 08 00 01 00 00 00 12x00 "
      "01 00 00 00 98 00 08 00 "
      // V1, V2
      "18 00 00 1C A4 00 08 00 00 00 00 03 02 00 10 00 F4 01 00 00 16x00 "
      "19 00 01 28 A7 00 08 00 04 00 05 00 00 00 18 00 8x00 30 00 00 00 01 00 C8 00 08 00 00 00 "
      // process data in
      "00 00 00 3F E9 03 00 00 00 00 00 00 00 00 C0 BF 10 00 00 00 0A 00 00 00 "
      // event, values
      "E8 03 00 00 10 42 1E 00 02 00 00 00 41 42 00 01 02 03");
  // Guards the expected text itself: a repeat count typed wrong changes this size before the bytes
  // are compared.
  ASSERT_EQ(expected.size(), 170u);
  // For model 9 the IO-Link section is all that bank2.bin holds.
  EXPECT_EQ(p.Bin("bank2.bin"), expected);
  const Bytes bank1 = p.Bin("bank1.bin");
  // Bank 1 at 0x5F4 holds the number of headers written, and at 0x5F8 the absolute address of the
  // first header, which for model 9 is the start of bank 2.
  EXPECT_EQ(U32_At(bank1, 0x5F4), 1u);
  EXPECT_EQ(U32_At(bank1, 0x5F8), 0x80000u);
}

TEST(IOLink_Section, Reader_Takes_Stored_Attributes_With_Their_Defaults) {
  Test_Project p(9);
  p.Add_IODD("menus.xml");  // no device the editor can use: its settings kept as stored
  // value is the 32-bit value field of the parameter, bytes the text or byte array kept beside it,
  // and options the flag byte.
  struct Case {
    const char* name;
    const char* variable;  // attributes of one enabled variable
    uint32_t value;
    Bytes bytes;           // its text (8-bit) or byte array
    uint32_t time;
    uint8_t options;
  };
  // A byte array takes its Length in bits rounded up to whole bytes and pads with zeros. Length 12
  // gives two bytes, so a third item is dropped, and Length 24 gives three. An octet item keeps
  // its low 8 bits: 300 becomes 0x2C and -1 becomes 0xFF. Records and arrays are read as
  // hexadecimal pairs: "0A1" gives 0x0A, 0x01 and a padding zero, and a pair that is not
  // hexadecimal, such as "G1", gives 0.
  const std::vector<Case> cases = {
      {"octet string beyond its length", "VarType=\"OctetStringT\" Length=\"12\" Value=\"1,2,300\"", 0, {1, 2}, 0, 0},
      {"octet string low bits", "VarType=\"OctetStringT\" Length=\"24\" Value=\"300,-1\"", 0, {0x2C, 0xFF, 0}, 0, 0},
      {"octet string, fewer items than bytes", "VarType=\"OctetStringT\" Length=\"24\" Value=\" 1, $FF \"", 0,
       {1, 0xFF, 0}, 0, 0},
      {"octet string blank", "VarType=\"OctetStringT\" Length=\"12\" Value=\"\"", 0, {0, 0}, 0, 0},
      {"record hex pairs", "VarType=\"RecordT\" Length=\"20\" Value=\"0A1\"", 0, {0x0A, 0x01, 0x00}, 0, 0},
      {"array hex pairs, not hex", "VarType=\"ArrayT\" Length=\"16\" Value=\"G1FF\"", 0, {0x00, 0xFF}, 0, 0},
      {"zero length", "VarType=\"OctetStringT\" Length=\"0\" Value=\"1\"", 0, {}, 0, 0},
      // A missing Value is an empty one, as the channel editor reads (and saves) it.
      {"byte array without value", "VarType=\"RecordT\" Length=\"16\"", 0, {0, 0}, 0, 0},
      {"octet string without value", "VarType=\"OctetStringT\" Length=\"12\"", 0, {0, 0}, 0, 0},
      {"time empty", "Time=\"\"", 0, {}, 1000, 0},
      {"time missing", "", 0, {}, 0, 0},
      {"time above 31 bits", "Time=\"3000000000\"", 0, {}, 3000000000u, 0},
      {"time largest", "Time=\"4294967295\"", 0, {}, 4294967295u, 0},
      {"float", "VarType=\"Float32T\" Value=\"1,5\"", 0x3FC00000, {}, 0, 0},
      {"float blank, read only", "VarType=\"Float32T\" Value=\"\"", 0, {}, 0, 0},
      {"float, written", "VarType=\"Float32T\" Access=\"Read Write\" Value=\" -2.5 \"", 0xC0200000, {}, 0, 8},
      {"integer 64-bit, largest unsigned 32-bit", "VarType=\"UIntegerT\" Value=\"4294967295\"", 0xFFFFFFFF, {}, 0, 0},
      {"integer hex", "VarType=\"IntegerT\" Value=\"-1\"", 0xFFFFFFFF, {}, 0, 0},
      {"integer empty, read only", "Value=\"\"", 0, {}, 0, 0},
      {"access trimmed, upper-cased", "Access=\" read write \" Value=\"0\"", 0, {}, 0, 8},
      {"write only", "Access=\"Write Only\" Value=\"0\"", 0, {}, 0, 8},
      {"read only", "Access=\"Read Only\"", 0, {}, 0, 0},
      // A flag in other letters or with blanks around it is the flag (one that
      // spells neither word stops the build: Given_Values_Outside_Their_Domain_Stop_The_Build).
      {"flags in any letter case", "On_Change=\"True\" On_CMD=\"true\" On_Timer=\" TRUE\"", 0, {}, 0, 7},
      {"flags blank or missing", "On_Change=\"\" On_Timer=\" \"", 0, {}, 0, 0},
  };
  // The same project is reused: each case rewrites the channel file, so nothing from the previous
  // case stays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.Write_Channel_File(Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"",
                              std::string("<Variables><Variable Enable=\"True\" ") + c.variable +
                                  "/></Variables>"));
    // An empty Time gives 1000 while a missing Time gives 0. A written parameter (Read Write or
    // Write Only) sets 0x08 in options, and the three flags together give 7. A float value takes
    // either ',' or '.' as its decimal separator: "1,5" is the float 1.5 and " -2.5 " is -2.5.
    const image::IOLink_Channels t = Read(p);
    // The list of values and the list of their texts run in step, so entry 0 of each belongs to
    // the one enabled variable.
    ASSERT_EQ(t.IO_Link_Lists[0].List_Param.size(), 1u);
    const image::TIO_Link_Parameter& v = t.IO_Link_Lists[0].List_Param[0];
    const image::TIO_Link_Param_Str& s = t.IO_Link_Lists[0].List_Param_Str[0];
    EXPECT_EQ(v.value, c.value);
    EXPECT_EQ(s.ValueOctStr, c.bytes);
    EXPECT_EQ(v.time, c.time);
    EXPECT_EQ(v.options, c.options);
  }

  // Process-data scaling and field widths.
  struct PD_Case {
    // offset and gradient are checked as floats, and unit is the 16-bit unit code.
    const char* attrs;
    float gradient, offset;
    uint32_t bit_length;
    uint16_t unit;
  };
  // An input's offset is any number; missing scaling and blank and missing lengths take their
  // declared values.
  const std::vector<PD_Case> pd = {
      {"Gradient=\"-1,5E3\" Offset=\" 7 \" BitLength=\"\" UnitCode=\"-1\"", -1500.0f, 7.0f, 1, 0xFFFF},
      {"", 0.0f, 0.0f, 0, 0},
      {"Gradient=\"2.5\" Offset=\"-0,25\" BitLength=\"8\" UnitCode=\"1001\"", 2.5f, -0.25f, 8, 1001},
  };
  // "-1,5E3" is -1500, with a comma separator and an exponent. A UnitCode of -1 keeps its low 16
  // bits, 0xFFFF. A blank BitLength gives 1 while a missing one gives 0, and a record with no
  // scaling attributes gets zeros.
  for (const PD_Case& c : pd) {
    SCOPED_TRACE(c.attrs);
    p.Write_Channel_File(Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"",
                              std::string("<ProcessData><ProcessDataIn><!-- note --><PD_Record Position=\"0\" "
                                          "Bit=\"0\" ") +
                                  c.attrs + "/></ProcessDataIn></ProcessData>"));
    const image::IOLink_Channels t = Read(p);
    ASSERT_EQ(t.IO_Link_Lists[0].List_ProDataIn.size(), 1u);  // a comment is no item
    const image::TIO_Link_Process_Data& d = t.IO_Link_Lists[0].List_ProDataIn[0];
    EXPECT_EQ(d.gradient, c.gradient);
    EXPECT_EQ(d.offset, c.offset);
    EXPECT_EQ(d.bit_length, c.bit_length);
    EXPECT_EQ(d.unit_code, c.unit);
    // The header's count of process-data-in records follows the list.
    EXPECT_EQ(t.IO_Link_Channels[0].num_pd_in, 1);
  }
  // An output's offset is a whole number of 16 bits, stored as its float.
  p.Write_Channel_File(Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"",
                            "<ProcessData><ProcessDataOut><PD_Record Position=\"0\" Bit=\"0\" BitLength=\"8\" "
                            "Gradient=\"1\" Offset=\"-32768\"/></ProcessDataOut></ProcessData>"));
  // -32768 is the lowest offset an output takes, and it is kept as the exact float.
  const image::IOLink_Channels t = Read(p);
  ASSERT_EQ(t.IO_Link_Lists[0].List_ProDataOut.size(), 1u);
  EXPECT_EQ(t.IO_Link_Lists[0].List_ProDataOut[0].offset, -32768.0f);
}

// A value given that its declaration does not take, or a required one left
// blank, stops the build with one message naming the file, the entry and the
// attribute with its value; nothing is written. (These built with a default
// in its place before.)
TEST(IOLink_Section, Given_Values_Outside_Their_Domain_Stop_The_Build) {
  struct Case {
    const char* name;
    std::string ports;
    const char* names;  // in the message
  };
  // These prefixes are left open, so each case closes the element after adding the attribute under
  // test.
  const std::string vars = "<Variables><Variable Enable=\"True\" Index=\"24\" ";
  const std::string pd_in = "<ProcessData><ProcessDataIn><PD_Record ";
  const std::string pd_out = "<ProcessData><ProcessDataOut><PD_Record ";
  auto io_link = [](const std::string& body) { return Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"", body); };
  // The limits come from the output area of 1438 bytes. A one-byte value may start at 0 to 1437,
  // while a 32-bit Length needs four bytes, so it may start only up to 1434 (1434 + 4 = 1438). A
  // 16-bit item at 1437 ends at byte 1439, past the area, and is refused as a rule across the
  // ports.
  const std::vector<Case> cases = {
      {"time not a number", io_link(vars + "Time=\"x\"/></Variables>"), "parameter row 1, Time = x (the field holds 0 to 4294967295)"},
      {"time past 32 bits", io_link(vars + "Time=\"4294967296\"/></Variables>"), "parameter row 1, Time = 4294967296"},
      {"bit past its field", io_link(vars + "Bit=\"300\"/></Variables>"), "parameter row 1, Bit = 300 (the field holds 0 to 255)"},
      {"read bit not a number", io_link(vars + "ReadBit=\"abc\"/></Variables>"), "parameter row 1, ReadBit = abc"},
      {"integer not a number", io_link(vars + "Value=\"12a\"/></Variables>"), "parameter row 1, Value = 12a"},
      {"64-bit unsigned value past the 32-bit field",
       io_link(vars + "VarType=\"UIntegerT\" Value=\"18446744073709551615\"/></Variables>"),
       "parameter row 1, Value = 18446744073709551615 (the field holds -2147483648 to 4294967295)"},
      {"value of a written parameter blank", io_link(vars + "Access=\"Read Write\" Value=\"\"/></Variables>"),
       "parameter row 1, Value is blank"},
      {"total bit length past 32 bits", io_link(vars + "Total_bit_length=\"4294967296\"/></Variables>"),
       "parameter row 1, Total_bit_length = 4294967296"},
      {"position past the output area", io_link(vars + "Position=\"1438\"/></Variables>"),
       "parameter row 1, Position = 1438 (the field holds 0 to 1437)"},
      {"position of a 4-byte value past the output area", io_link(vars + "Length=\"32\" Position=\"1435\"/></Variables>"),
       "parameter row 1, Position = 1435 (the field holds 0 to 1434)"},
      {"process-data length not a number", io_link(pd_in + "Position=\"0\" Bit=\"0\" BitLength=\"x\"/></ProcessDataIn></ProcessData>"),
       "process-data-in row 1, BitLength = x"},
      {"process-data position missing", io_link(pd_in + "Bit=\"0\"/></ProcessDataIn></ProcessData>"),
       "process-data-in row 1, Position is missing from the file"},
      {"process-data start bit 8", io_link(pd_in + "Position=\"0\" Bit=\"8\"/></ProcessDataIn></ProcessData>"),
       "process-data-in row 1, Bit = 8 (the field holds 0 to 7)"},
      {"gradient not a number", io_link(pd_in + "Position=\"0\" Bit=\"0\" Gradient=\"x\"/></ProcessDataIn></ProcessData>"),
       "process-data-in row 1, Gradient = x (the field holds a number from -3.4E38 to 3.4E38)"},
      {"gradient blank", io_link(pd_in + "Position=\"0\" Bit=\"0\" Gradient=\"\"/></ProcessDataIn></ProcessData>"),
       "process-data-in row 1, Gradient is blank"},
      {"input offset not a number", io_link(pd_in + "Position=\"0\" Bit=\"0\" Offset=\"1,5x\"/></ProcessDataIn></ProcessData>"),
       "process-data-in row 1, Offset = 1,5x"},
      {"output gradient past a float", io_link(pd_out + "Position=\"0\" Bit=\"0\" Offset=\"0\" Gradient=\"1E39\"/></ProcessDataOut></ProcessData>"),
       "process-data-out row 1, Gradient = 1E39"},
      {"float value not a number", io_link(vars + "VarType=\"Float32T\" Value=\"abc\"/></Variables>"),
       "parameter row 1, Value = abc (the field holds a number from -3.4E38 to 3.4E38)"},
      {"float value of a written parameter blank", io_link(vars + "VarType=\"Float32T\" Access=\"Read Write\" Value=\"\"/></Variables>"),
       "parameter row 1, Value is blank"},
      {"octet string item not a number", io_link(vars + "VarType=\"OctetStringT\" Length=\"24\" Value=\"1,x\"/></Variables>"),
       "parameter row 1, Value = 1,x (the field holds whole numbers separated by \",\")"},
      {"octet string item left empty", io_link(vars + "VarType=\"OctetStringT\" Length=\"24\" Value=\"1,,2\"/></Variables>"),
       "parameter row 1, Value = 1,,2"},
      {"output offset a fraction", io_link(pd_out + "Position=\"0\" Bit=\"0\" Offset=\"0,5\"/></ProcessDataOut></ProcessData>"),
       "process-data-out row 1, Offset = 0,5 (the field holds -32768 to 32767)"},
      // The stored data laid out with the ports' data, as the channel editor's OK takes them.
      {"item past the end of its area", io_link(pd_out + "Position=\"1437\" Bit=\"0\" Offset=\"0\" BitLength=\"16\"/></ProcessDataOut></ProcessData>"),
       "holds more data than the gateway's output area takes: the data of the IO-Link channels end at byte 1439, "
       "past its 1438 bytes."},
      {"flags that spell neither word", io_link(vars + "On_Change=\"1\" On_CMD=\"yes\"/></Variables>"),
       "parameter row 1, On_CMD = yes (the field holds one of True or False)."},
      {"an event's flag that spells neither word", io_link("<Events><Event Enable=\"Zz9\" Code=\"1\"/></Events>"),
       "event row 1, Enable = Zz9 (the field holds one of True or False)."},
      {"event bit past its field", io_link("<Events><Event Enable=\"True\" Code=\"1\" TimeOut=\"0\" Position=\"0\" Bit=\"256\"/></Events>"),
       "event row 1, Bit = 256"},
      {"event time-out blank", io_link("<Events><Event Enable=\"True\" Code=\"1\" TimeOut=\"\"/></Events>"),
       "event row 1, TimeOut is blank"},
      {"time-out past its range", Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\" TimeOut=\"65001\""),
       "channel 1, TimeOut = 65001 (the field holds 0 to 65000)"},
      // The channel editor's OK asks a port in IO-Link mode for its device (text 1700).
      {"IO-Link port without a file name", Port("Pin4Mode=\"IO-Link\""), "channel 1, FileName is missing from the file"},
      {"IO-Link port with a blank file name", Port("FileName=\" \" Pin4Mode=\"IO-Link\""), "channel 1, FileName is blank"},
      {"pin 4 of a digital input without its start bit", Port("Pin4Mode=\"DIn\" Pin4Pos=\"3\""), "channel 1, Pin4Bit is missing from the file"},
      {"pin 4 of a digital output past the output area", Port("Pin4Mode=\"DOut\" Pin4Pos=\"1438\" Pin4Bit=\"0\""),
       "channel 1, Pin4Pos = 1438 (the field holds 0 to 1437)"},
      {"pin 2 read, start bit 8", Port("Pin4Mode=\"DIn\" Pin4Pos=\"0\" Pin4Bit=\"0\" ReadPin2=\"Y\" Pin2Pos=\"0\" Pin2Bit=\"8\""),
       "channel 1, Pin2Bit = 8 (the field holds 0 to 7)"},
  };
  // A fresh project for each case, so one refused file cannot hide behind the previous case's
  // state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Test_Project p(9);
    p.Add_IODD("menus.xml");  // no device the editor can use: its settings kept as stored
    p.Write_Channel_File(c.ports);
    // A stale bank2.bin lets the test see that a refused build leaves the old file as it was.
    testsupport::Write_Text(p.Bin_Path("bank2.bin"), "old");
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    ASSERT_EQ(rec.count(), 1u);
    // The file named, then the port (or, for a rule across the ports, what the file holds).
    const bool across = std::string(c.names).rfind("holds ", 0) == 0;
    EXPECT_TRUE(Contains(rec.last(), "The project file \"" + IOLink_SetAccess_File + "\" " +
                                         (across ? c.names : "holds a value that does not fit: channel 1")))
        << rec.last();
    EXPECT_TRUE(Contains(rec.last(), c.names)) << rec.last();
    EXPECT_TRUE(Contains(rec.last(), "No configuration image was written.")) << rec.last();
    // With no images built, the save refuses as well.
    EXPECT_FALSE(Save_Bin_Files());
    EXPECT_EQ(testsupport::Read_Text(p.Bin_Path("bank2.bin")), "old");
  }
}

// The values the 32-bit reader took as a default or cut before are built as
// given: a Time of 3000000000 ms, a total bit length and a bit offset above
// 2^31.
TEST(IOLink_Section, Values_Above_31_Bits_Are_Built_As_Given) {
  Test_Project p(9);
  p.Add_IODD("menus.xml");  // no device the editor can use: its settings kept as stored
  p.Write_Channel_File(Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"",
                            "<Variables><Variable Enable=\"True\" Index=\"24\" Time=\"3000000000\" "
                            "Total_bit_length=\"4294967295\" Bit_offset=\"2147483648\"/></Variables>"
                            "<ProcessData><ProcessDataIn><PD_Record Position=\"0\" Bit=\"0\" "
                            "BitOffset=\"4294967295\"/></ProcessDataIn></ProcessData>"));
  // Read only, no build: these values are checked as the reader keeps them, at their full 32 bits.
  const image::IOLink_Channels t = Read(p);
  ASSERT_EQ(t.IO_Link_Lists[0].List_Param.size(), 1u);
  EXPECT_EQ(t.IO_Link_Lists[0].List_Param[0].time, 3000000000u);
  EXPECT_EQ(t.IO_Link_Lists[0].List_Param[0].total_bit_length, 4294967295u);
  EXPECT_EQ(t.IO_Link_Lists[0].List_Param[0].bit_offset, 2147483648u);
  ASSERT_EQ(t.IO_Link_Lists[0].List_ProDataIn.size(), 1u);
  EXPECT_EQ(t.IO_Link_Lists[0].List_ProDataIn[0].BitOffset, 4294967295u);
}

// The byte limits of an X-family EtherNet/IP project bound the positions the
// image takes, as they bound the channel editor's.
TEST(IOLink_Section, EtherNetIP_Sizes_Bound_The_Positions) {
  Test_Project p(10000);
  // An EtherNet/IP slave project with 100 input and 50 output bytes, which bound the IO-Link
  // positions for this model.
  p.Write_File("ParGen.xml", "<Par_Gen><Select_Protocol_Select_Protocol>EtherNet/IP Slave</Select_Protocol_Select_Protocol>"
                             "<EtherNetIP_NB_Input>100</EtherNetIP_NB_Input><EtherNetIP_NB_Output>50</EtherNetIP_NB_Output>"
                             "</Par_Gen>");
  const iolink_file::Byte_Limits limits = iolink_file::Channel_Byte_Limits(10000, p.Path() + "/ParGen.xml");
  EXPECT_EQ(limits.in, 100);
  EXPECT_EQ(limits.out, 50);
  // With 50 output bytes the last position is 49, so 49 builds and 50 is refused with the bound
  // named.
  for (const auto& [pos, ok] : std::vector<std::pair<const char*, bool>>{{"49", true}, {"50", false}}) {
    SCOPED_TRACE(pos);
    p.Write_Channel_File(Port(std::string("Pin4Mode=\"DOut\" Pin4Bit=\"0\" Pin4Pos=\"") + pos + "\""));
    plat::Message_Recorder rec;
    EXPECT_EQ(Create_Bin_Memory(), ok) << rec.last();
    if (!ok) EXPECT_TRUE(Contains(rec.last(), "channel 1, Pin4Pos = 50 (the field holds 0 to 49)")) << rec.last();
  }
}

// A port is configured in a mode its Pin4Mode spells (blanks around it and
// letter case aside); a disabled port is absent; a mode that spells none is
// what the channel editor shows as "Disable" and says so: the build refuses.
TEST(IOLink_Section, Ports_Absent_Unless_Configured) {
  Test_Project p(9);
  // A blank mode, "Disable" in either spelling and a missing Pin4Mode all leave the port
  // unconfigured, marked by channel -1.
  for (const char* mode : {"Pin4Mode=\"\"", "Pin4Mode=\"Disable\"", "Pin4Mode=\" disable \"", ""}) {
    SCOPED_TRACE(mode);
    p.Write_Channel_File(Port(mode));
    const image::IOLink_Channels t = Read(p);
    EXPECT_EQ(t.IO_Link_Channels[0].channel, -1);
    // count starts at 99 so the test sees that it is set to 0 when there are no configured ports.
    uint32_t count = 99;
    EXPECT_TRUE(image::IOLink_Section_Bytes(t, 0x80000, count).empty());
    EXPECT_EQ(count, 0u);
  }
  // A mode in lower case is still read as the digital input mode, code 1.
  p.Write_Channel_File(Port("Pin4Mode=\"din\" Pin4Pos=\"0\" Pin4Bit=\"0\""));
  EXPECT_EQ(Read(p).IO_Link_Channels[0].pin4_mode, 1);
  p.Write_Channel_File(Port("Pin4Mode=\"Digital\""));
  try {
    Read(p);
    ADD_FAILURE() << "took a mode that spells none";
  } catch (const image::Image_Error& e) {
    EXPECT_TRUE(
        Contains(e.what(), "channel 1, Pin4Mode = Digital (the field holds one of Disable, IO-Link, DIn or DOut)"))
        << e.what();
  }
  // No "IO-Link_Channels" and no file: nothing configured.
  p.Write_File("IOLink_SetAccess.xml", "<IO-Link><Other><Channel><IODD_File Pin4Mode=\"DIn\"/></Channel></Other></IO-Link>");
  EXPECT_EQ(Read(p).IO_Link_Channels[0].channel, -1);
  // Get_Pin4Mode_Code itself matches only the exact spelling: "DIN" gives -1, although the reader
  // takes "din" from a file.
  EXPECT_EQ(image::Get_Pin4Mode_Code("DOut"), 2);
  EXPECT_EQ(image::Get_Pin4Mode_Code("DIN"), -1);
}

TEST(IOLink_Section, Text_Keeps_Low_Byte_And_Digital_Port_Is_Header_Only) {
  Test_Project p(9);
  p.Add_IODD("menus.xml");  // no device the editor can use: its settings kept as stored
  // A digital-input port that still stores a file name, a TimeOut and variables, followed by an
  // IO-Link port whose text value is the two bytes of one UTF-8 character followed by "x".
  p.Write_Channel_File(
      Port("FileName=\"menus.xml\" Pin4Mode=\"DIn\" TimeOut=\"7\" Pin4Pos=\"12\" Pin4Bit=\"3\" Pin4Inv=\"Y\"",
           "<Variables><Variable Enable=\"True\" Index=\"1\"/></Variables>") +
      Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"",
           "<Variables><Variable Enable=\"True\" Index=\"2\" VarType=\"StringT\" Value=\"\xC5\x81x\"/></Variables>"));
  const image::IOLink_Channels t = Read(p);
  const image::TIO_Link_Channel_Header& din = t.IO_Link_Channels[0];
  EXPECT_EQ(din.channel, 1);
  EXPECT_EQ(din.pin4_mode, 1);
  // A digital port keeps its pin settings but takes no TimeOut, bit rate or parameters.
  EXPECT_EQ(din.timeout, 0);
  EXPECT_EQ(din.bit_rate, 0);
  EXPECT_EQ(din.pin4_pos, 12);
  EXPECT_EQ(din.pin4_bit, 3);
  EXPECT_EQ(din.pin4_inv, 1);
  EXPECT_TRUE(t.IO_Link_Lists[0].List_Param.empty());
  uint32_t count = 0;
  const Bytes b = image::IOLink_Section_Bytes(t, 0x1000, count);
  // Both configured ports get headers, and the digital one gets only its header.
  EXPECT_EQ(count, 2u);
  // Two headers, one parameter, then the text U+0141 "x" as 41 78 00.
  ASSERT_EQ(b.size(), 2 * 56 + 36 + 3u);
  EXPECT_EQ(Slice(b, b.size() - 3, 3), Hex("41 78 00"));
  // Header field +20 is the absolute address of the port's parameter list: 0x1000 plus the 112
  // bytes of the two headers.
  EXPECT_EQ(U32_At(b, 56 + 20), 0x1000u + 112);        // port 2's parameters after both headers
  // The parameter's field +4 points to its text, which follows the lists at 0x1000 + 112 + 36.
  EXPECT_EQ(U32_At(b, 112 + 4), 0x1000u + 112 + 36);  // the text right after the lists
}

TEST(IOLink_Section, Missing_IODD_Port_Keeps_Pins_And_Is_Named_Once) {
  Test_Project p(9);
  // Port 1 names a description that is absent from the project, and port 2 points out of the IODD
  // folder at ParGen.xml, which is written below.
  p.Write_Channel_File(
      Port("FileName=\"gone.xml\" Pin4Mode=\"IO-Link\" TimeOut=\"4\" ReadPin2=\"Y\" Pin2Pos=\"6\" Pin2Bit=\"1\" "
           "Pin2InType=\"PNP (Pull Down)\"",
           Golden_Variables) +
      Port("FileName=\"../ParGen.xml\" Pin4Mode=\"IO-Link\"", Golden_Variables));
  p.Write_File("ParGen.xml", "<Par_Gen/>");
  const image::IOLink_Channels t = Read(p);
  // Both ports are read like a port without a description: no bit rate, no cycle time and no
  // lists, although the stored variables and events are there.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.IO_Link_Channels[i].channel, i + 1);
    EXPECT_EQ(t.IO_Link_Channels[i].bit_rate, 0);
    EXPECT_EQ(t.IO_Link_Channels[i].min_cycle_time, 0u);
    EXPECT_TRUE(t.IO_Link_Lists[i].List_Param.empty());
    EXPECT_TRUE(t.IO_Link_Lists[i].List_ProDataIn.empty());
    EXPECT_TRUE(t.IO_Link_Lists[i].List_Events.empty());
  }
  EXPECT_EQ(t.IO_Link_Channels[0].timeout, 4);
  // ReadPin2 "Y" sets flag 1 and "PNP (Pull Down)" gives pin-2 input type 1; these pin settings
  // are kept.
  EXPECT_EQ(t.IO_Link_Channels[0].flags, 1);
  EXPECT_EQ(t.IO_Link_Channels[0].pin2_in_type, 1);

  // The build goes on with one warning naming both ports.
  plat::Message_Recorder rec;
  // The build still succeeds: both ports go into a single warning, not one message each.
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_TRUE(Contains(rec.last(), "channel 1 (\"gone.xml\")")) << rec.last();
  EXPECT_TRUE(Contains(rec.last(), "channel 2 (\"../ParGen.xml\")")) << rec.last();
  ASSERT_TRUE(Save_Bin_Files());
  // Only the two headers are written, since both ports have empty lists.
  EXPECT_EQ(p.Bin("bank2.bin").size(), 2 * 56u);
}

TEST(IOLink_Section, Ports_Two_And_Five_In_Port_Order) {
  Test_Project p(9);
  p.Add_IODD("menus.xml");  // no device the editor can use: its settings kept as stored
  const std::string params2 = "<Variables><Variable Enable=\"True\" Index=\"2\"/></Variables>";
  const std::string params5 = "<Variables><Variable Enable=\"True\" Index=\"5\"/></Variables>";
  // Disabled, IO-Link, unconfigured, disabled and IO-Link again. The comment between the third and
  // fourth Channel is not counted, so the last one is port 5.
  p.Write_Channel_File(Port("Pin4Mode=\"Disable\"") + Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"", params2) +
                       Port("") + "<!-- a comment is no port -->" + Port("Pin4Mode=\" disable\"") +
                       Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"", params5));
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  const Bytes b = p.Bin("bank2.bin");
  // Only ports 2 and 5 get a header, and each has one 36-byte parameter.
  ASSERT_EQ(b.size(), 2 * 56 + 2 * 36u);
  // Header field +32 holds the port number, 1-based.
  EXPECT_EQ(U32_At(b, 32), 2u);
  EXPECT_EQ(U32_At(b, 56 + 32), 5u);
  // The lists come in port order right after the headers: port 2's at 112 and port 5's 36 bytes
  // further.
  EXPECT_EQ(U32_At(b, 20), 0x80000u + 112);
  EXPECT_EQ(U32_At(b, 56 + 20), 0x80000u + 112 + 36);
  // The first byte of each parameter is the low byte of its Index.
  EXPECT_EQ(b[112], 2);
  EXPECT_EQ(b[148], 5);
  // Bank 1 counts only the two configured ports.
  EXPECT_EQ(U32_At(p.Bin("bank1.bin"), 0x5F4), 2u);
}

TEST(IOLink_Section, Multi_Protocol_Family_Writes_Every_Header) {
  Test_Project p(10000);
  // No channel file at all: this family still writes a header for each of its eight ports.
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  for (const auto& [suffix, address] : std::vector<std::pair<std::string, uint32_t>>{
           {"", 0x80000}, {"_STM32", 0x080E0000}, {"_IMXRT", 0x70240000}}) {
    SCOPED_TRACE(suffix);
    const Bytes b = p.Bin("bank2" + suffix + ".bin");
    // 8 headers of 56 bytes make 448 bytes, 0x1C0.
    ASSERT_EQ(b.size(), 448u);
    for (size_t h = 0; h < 8; ++h) {
      EXPECT_EQ(U32_At(b, h * 56 + 32), 0u);
      // With every list empty, all four list addresses point just past the headers: the family's
      // bank-2 address plus 0x1C0.
      for (size_t f : {20u, 24u, 28u, 52u}) EXPECT_EQ(U32_At(b, h * 56 + f), address + 0x1C0);
      EXPECT_EQ(b[h * 56 + 13], 0);  // not configured: no port options
    }
    EXPECT_EQ(U32_At(p.Bin("bank1" + suffix + ".bin"), 0x5F4), 8u);
  }

  // A digital-input port with its pin and port options.
  p.Write_Channel_File(Port("") + Port("") +
                       Port("Pin4Mode=\"DIn\" MaxCurrent=\"1A\" Type=\"0\" ReadPin2=\"Y\" ResetOnInvalidData=\"Y\" "
                            "Pin2InType=\"NPN (Pull UP)\" TimeOut=\"9\" Pin2Pos=\"0\" Pin2Bit=\"0\" Pin4Pos=\"0\" "
                            "Pin4Bit=\"0\"") +
                       Port("Pin4Mode=\"DOut\" Pin4Pos=\"0\" Pin4Bit=\"0\""));
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  const Bytes b = p.Bin("bank2.bin");
  ASSERT_EQ(b.size(), 448u);
  // 0x70 is 2 * 56, the header of port 3.
  const size_t h = 0x70;
  EXPECT_EQ(b[h + 4], 0x02);
  EXPECT_EQ(b[h + 13], 0x18);
  EXPECT_EQ(b[h + 36], 0x02);  // class B: its stored ReadPin2 "Y" reads no pin 2
  EXPECT_EQ(b[h + 37], 0x01);
  EXPECT_EQ(b[h + 14] | b[h + 15], 0);
  // The header of port 3 carries its port number even when ports 1 and 2 are unconfigured.
  EXPECT_EQ(U32_At(b, h + 32), 3u);
  EXPECT_EQ(b[3 * 56 + 13], 0x00);  // port 4: "0.25A" when MaxCurrent is missing, class A
  EXPECT_EQ(U32_At(b, 3 * 56 + 32), 4u);
}

TEST(IOLink_Section, Families_Differ_Only_In_Addresses) {
  Test_Project p(11);
  p.Add_IODD("menus.xml");  // no device the editor can use: its settings kept as stored
  // The second port's data after the first port's (which end at byte 32).
  std::string second = Golden_Variables;
  // Only the first match of each position is replaced: the process-data record (10), the enabled
  // event (30) and the disabled event (31).
  for (const auto& [from, to] : {std::pair{"Position=\"10\"", "Position=\"40\""},
                                 std::pair{"Position=\"30\"", "Position=\"60\""},
                                 std::pair{"Position=\"31\"", "Position=\"61\""}})
    second.replace(second.find(from), std::string(from).size(), to);
  p.Write_Channel_File(Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\" TimeOut=\"3\"", Golden_Variables) +
                       Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"", second));
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  Bytes plain = p.Bin("bank2.bin");
  Bytes stm32 = p.Bin("bank2_STM32.bin");
  ASSERT_EQ(plain.size(), stm32.size());
  // Two headers, then for each port two 36-byte parameters, one 24-byte process-data record and
  // one 12-byte event (the disabled event takes no room), and 6 value bytes: the text with its
  // terminating zero and the three octets.
  ASSERT_EQ(plain.size(), 2 * 56 + 2 * (2 * 36 + 24 + 12 + 6u));
  EXPECT_NE(plain, stm32);
  // Zeroes a 32-bit absolute address, so that only addresses can make the two banks differ.
  auto mask = [](Bytes& b, size_t o) { b[o] = b[o + 1] = b[o + 2] = b[o + 3] = 0; };
  for (Bytes* b : {&plain, &stm32}) {
    // The four list addresses of each header are the addresses.
    for (size_t h = 0; h < 2; ++h)
      for (size_t f : {20u, 24u, 28u, 52u}) mask(*b, h * 56 + f);
    for (size_t v = 0; v < 2; ++v)  // the parameter values of each port point into the value area
      for (size_t k = 0; k < 2; ++k) mask(*b, 112 + v * (2 * 36 + 24 + 12) + k * 36 + 4);
  }
  EXPECT_EQ(plain, stm32);
}

TEST(IOLink_Section, Header_Counts_Stop_At_255) {
  for (int n : {255, 256}) {
    SCOPED_TRACE(n);
    Test_Project p(9);
    p.Add_IODD("menus.xml");  // no device the editor can use: its settings kept as stored
    std::string vars = "<Variables>";
    for (int i = 0; i < n; ++i) vars += "<Variable Enable=\"True\" Index=\"" + std::to_string(i) + "\"/>";
    // The disabled variable at the end shows that only enabled variables are counted.
    vars += "<Variable Enable=\"False\"/></Variables>";
    p.Write_Channel_File(Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"", vars));
    testsupport::Write_Text(p.Bin_Path("bank2.bin"), "old");
    plat::Message_Recorder rec;
    if (n == 255) {
      ASSERT_TRUE(Create_Bin_Memory());
      ASSERT_TRUE(Save_Bin_Files());
      const Bytes b = p.Bin("bank2.bin");
      // Header byte 1 holds the number of enabled parameters in 8 bits, so 255 is the most it can
      // hold.
      EXPECT_EQ(b[1], 0xFF);
      // One header and 255 parameters of 36 bytes each; no value bytes, since the variables have
      // no Value.
      EXPECT_EQ(b.size(), 56 + 255 * 36u);
    } else {
      EXPECT_FALSE(Create_Bin_Memory());
      ASSERT_EQ(rec.count(), 1u);
      // A single message carries both the channel-editor wording and the image wording.
      EXPECT_TRUE(Contains(rec.last(), "Error in Channel #01!! Too many enabled Variables: 256")) << rec.last();
      EXPECT_TRUE(Contains(rec.last(), "holds 256 enabled parameters on IO-Link channel 1")) << rec.last();
      EXPECT_FALSE(Save_Bin_Files());
      EXPECT_EQ(testsupport::Read_Text(p.Bin_Path("bank2.bin")), "old");
    }
  }
  // The process-data lists count too.
  Test_Project p(9);
  p.Add_IODD("menus.xml");  // no device the editor can use: its settings kept as stored
  std::string pd = "<ProcessData><ProcessDataIn>";
  for (int i = 0; i < 256; ++i) pd += "<PD_Record Position=\"0\" Bit=\"0\"/>";
  pd += "</ProcessDataIn></ProcessData>";
  // The 256 process-data-in records sit on port 2, so the message names channel 2, and the reader
  // refuses them before any build.
  p.Write_Channel_File(Port("") + Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"", pd));
  try {
    Read(p);
    ADD_FAILURE() << "read 256 process-data-in items";
  } catch (const image::Image_Error& e) {
    EXPECT_TRUE(Contains(e.what(), "holds 256 process-data-in items on IO-Link channel 2")) << e.what();
  }
}

TEST(IOLink_Section, Values_That_Cannot_Fit_Stop_The_Build) {
  struct Case {
    const char* name;
    std::string variable;
    const char* message;
  };
  // The text needs 0x20000 bytes plus a terminating zero. With a 56-byte header and a 36-byte
  // parameter that makes 131165 bytes, against the 131072 bytes (0x20000) of the bank.
  const std::vector<Case> cases = {
      // Bank 2 of model 9 has 0x20000 bytes before bank 3.
      // 56 + 36 + 0x20001 bytes.
      {"text larger than the room", "VarType=\"StringT\" Value=\"" + std::string(0x20000, 'a') + "\"",
       "The IO-Link section does not fit into its bank: it needs 131165 bytes, the bank has room for 131072 bytes; "
       "the parameter values of IO-Link channel 1 pass the end of the bank."},
      // A length is 16 bits: no value's bytes can pass a bank alone.
      {"length beyond its field", "VarType=\"OctetStringT\" Length=\"2147483647\" Value=\"1\"",
       "channel 1, parameter row 1, Length = 2147483647 (the field holds 0 to 65535). No configuration image was "
       "written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Test_Project p(9);
    p.Add_IODD("menus.xml");  // no device the editor can use: its settings kept as stored
    p.Write_Channel_File(Port("FileName=\"menus.xml\" Pin4Mode=\"IO-Link\"",
                              "<Variables><Variable Enable=\"True\" Index=\"1\" " + c.variable + "/></Variables>"));
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_TRUE(Contains(rec.last(), c.message)) << rec.last();
    EXPECT_FALSE(Save_Bin_Files());
    // A fresh project had no bank2.bin, and the refused build writes none.
    EXPECT_FALSE(p.Bin_Exists("bank2.bin"));
  }
}

TEST(IOLink_Section, Damaged_Files_Stop_The_Build_Naming_Them) {
  {
    Test_Project p(9);
    // A channel file cut off inside its elements is not well-formed XML.
    p.Write_File("IOLink_SetAccess.xml", "<IO-Link><IO-Link_Channels><Channel>");
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_TRUE(Contains(rec.last(), "IOLink_SetAccess.xml")) << rec.last();
    EXPECT_FALSE(Save_Bin_Files());
    EXPECT_TRUE(p.Bin_Files().empty());
  }
  {
    Test_Project p(9);
    Add_IODD_Copy(p, "broken.xml", testsupport::Fixture("iodd/not_well_formed.xml"));
    // The broken description belongs to the second port, so the message names channel 2.
    p.Write_Channel_File(Port("") + Port("FileName=\"broken.xml\" Pin4Mode=\"IO-Link\""));
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_TRUE(Contains(rec.last(), "broken.xml")) << rec.last();
    EXPECT_TRUE(Contains(rec.last(), "channel 2")) << rec.last();
    EXPECT_FALSE(Save_Bin_Files());
    EXPECT_TRUE(p.Bin_Files().empty());
  }
  {
    // Well-formed but refused by the decoder: whatever timing it read (none).
    Test_Project p(9);
    Add_IODD_Copy(p, "plain.xml", testsupport::Fixture("iodd/no_document_info.xml"));
    p.Write_Channel_File(Port("FileName=\"plain.xml\" Pin4Mode=\"IO-Link\"", Golden_Variables));
    const image::IOLink_Channels t = Read(p);
    EXPECT_EQ(t.IO_Link_Channels[0].bit_rate, 0);
    // The stored settings are still built: the two enabled variables of Golden_Variables, with no
    // bit rate.
    EXPECT_EQ(t.IO_Link_Lists[0].List_Param.size(), 2u);
  }
}

namespace {

// Little-endian, and 0 past the end, so a short bank shows as a mismatch instead of a read out of
// bounds.
uint16_t U16_At(const Bytes& b, size_t o) { return o + 2 <= b.size() ? static_cast<uint16_t>(b[o] | (b[o + 1] << 8)) : 0; }

// A missing or unparsable attribute counts as 0, as a field left empty in the file.
int Int_Attr(const pugi::xml_node& n, const char* name) { return Parse_Int(n.attribute(name).value()).value_or(0); }

// Checks the lists of the header at bank-2 offset `h` against the port
// element `port` of the saved channel file.
void Expect_Lists_Of(const Bytes& b, uint32_t bank_address, size_t h, const pugi::xml_node& port) {
  // The header holds absolute addresses, so subtracting the bank's address gives offsets into b.
  auto at = [&](size_t field) { return static_cast<size_t>(U32_At(b, h + field) - bank_address); };
  size_t o = at(20);
  size_t enabled = 0;
  // The enabled variables are expected in file order, 36 bytes each. The checked fields are the
  // Index at 0, the SubIndex at 2, ReadPos at 8, Position at 12, Length at 14 and Total_bit_length
  // at 24.
  for (pugi::xml_node v : port.child("Variables").children()) {
    if (std::string(v.attribute("Enable").value()) != "True") continue;
    ++enabled;
    SCOPED_TRACE(std::string("variable ") + v.attribute("Index").value() + "/" + v.attribute("SubIndex").value());
    EXPECT_EQ(U16_At(b, o), static_cast<uint16_t>(Int_Attr(v, "Index")));
    EXPECT_EQ(b[o + 2], static_cast<uint8_t>(Int_Attr(v, "SubIndex")));
    EXPECT_EQ(U16_At(b, o + 8), static_cast<uint16_t>(Int_Attr(v, "ReadPos")));
    EXPECT_EQ(U16_At(b, o + 12), static_cast<uint16_t>(Int_Attr(v, "Position")));
    EXPECT_EQ(U16_At(b, o + 14), static_cast<uint16_t>(Int_Attr(v, "Length")));
    EXPECT_EQ(U32_At(b, o + 24), static_cast<uint32_t>(Int_Attr(v, "Total_bit_length")));
    o += 36;
  }
  // Header byte 1 must equal the number of enabled variables, and the assertion after it keeps the
  // check from passing on an empty list.
  EXPECT_EQ(b[h + 1], enabled);
  ASSERT_GT(enabled, 0u);
  for (const char* dir : {"ProcessDataIn", "ProcessDataOut"}) {
    // Header field +24 addresses the process-data-in list and +28 the output list, 24 bytes per
    // record.
    o = at(std::string(dir) == "ProcessDataIn" ? 24 : 28);
    size_t n = 0;
    for (pugi::xml_node d : port.child("ProcessData").child(dir).children()) {
      ++n;
      SCOPED_TRACE(std::string(dir) + " " + d.attribute("VariableId").value());
      float gradient = 0;
      // The gradient is parsed with ',' as its decimal separator and compared by its float bits,
      // so a rounding difference shows too.
      ASSERT_TRUE(Str_To_Float_Sep(d.attribute("Gradient").value(), ',', gradient));
      uint32_t g = 0;
      std::memcpy(&g, &gradient, 4);
      EXPECT_EQ(U32_At(b, o), g);
      EXPECT_EQ(U16_At(b, o + 4), static_cast<uint16_t>(Int_Attr(d, "UnitCode")));
      EXPECT_EQ(U32_At(b, o + 8), static_cast<uint32_t>(Int_Attr(d, "BitOffset")));
      EXPECT_EQ(U32_At(b, o + 16), static_cast<uint32_t>(Int_Attr(d, "BitLength")));
      EXPECT_EQ(U16_At(b, o + 20), static_cast<uint16_t>(Int_Attr(d, "Position")));
      EXPECT_EQ(U16_At(b, o + 22), static_cast<uint16_t>(Int_Attr(d, "Bit")));
      o += 24;
    }
    // Header bytes 2 and 3 count the input and the output records.
    EXPECT_EQ(b[h + (std::string(dir) == "ProcessDataIn" ? 2 : 3)], n);
  }
  // Header field +52 addresses the events, 12 bytes each, and only the enabled ones are laid out.
  o = at(52);
  size_t events = 0;
  for (pugi::xml_node e : port.child("Events").children()) {
    if (std::string(e.attribute("Enable").value()) != "True") continue;
    ++events;
    SCOPED_TRACE(std::string("event ") + e.attribute("Code").value());
    EXPECT_EQ(U32_At(b, o), static_cast<uint32_t>(Int_Attr(e, "TimeOut")));
    EXPECT_EQ(U16_At(b, o + 4), static_cast<uint16_t>(Int_Attr(e, "Code")));
    EXPECT_EQ(U16_At(b, o + 6), static_cast<uint16_t>(Int_Attr(e, "Position")));
    EXPECT_EQ(b[o + 8], static_cast<uint8_t>(Int_Attr(e, "Bit")));
    o += 12;
  }
  // The event count is a 32-bit field at header +48.
  EXPECT_EQ(U32_At(b, h + 48), events);
  EXPECT_GT(events, 0u);
}

}  // namespace

TEST(IOLink_Section, Model_12_Built_From_The_Channel_Editors_File) {
  const std::string balluff =
      testsupport::Shared_Fixture("iodd/devices/Balluff-BNI_IOL-727-S51-P012-20220211-IODD1.1.xml");
  const std::string events = testsupport::Shared_Fixture("iodd/devices/IO-Link-06-EventDevice-20240824-IODD1.1.xml");
  ARBOLYN_NEED_SHARED_FIXTURES();
  Test_Project p(12);
  // Restores the global stadef folder when the test leaves its scope, also when an assertion
  // returns early, so later tests see the folder they had.
  struct Stadef_Guard {
    std::string saved = IOLink_StaDef_Folder;
    ~Stadef_Guard() { IOLink_StaDef_Folder = saved; }
  } guard;
  IOLink_StaDef_Folder = testsupport::Shared_Fixture("iodd/stadef/");
  Add_IODD_Copy(p, "hub.xml", balluff);
  Add_IODD_Copy(p, "events.xml", events);
  // IO-Link ports 1 and 3 with real device descriptions, and port 2 unconfigured.
  p.Write_Channel_File(Port("FileName=\"hub.xml\" Pin4Mode=\"IO-Link\" TimeOut=\"5\"") + Port("") +
                       Port("FileName=\"events.xml\" Pin4Mode=\"IO-Link\""));
  plat::Message_Recorder rec;
  {
    // The channel editor's own object: its channels must be prepared before the configuration is
    // loaded into them.
    TIOLink_Set_Access ed;
    ed.Prepare_Channels();
    ed.Load_Configuration();
    // Indexes 0 and 2 are ports 1 and 3.
    for (size_t ch : {0u, 2u}) {
      TChannel_IOLink& c = ed.Channels[ch];
      ASSERT_FALSE(c.Var_List.empty());
      // Every third variable is enabled, which spreads the tested entries over each description's
      // list.
      for (size_t i = 0; i < c.Var_List.size(); i += 3) {
        // Of a variable written whole only all items or none; a whole record or array of one written
        // item by item never.
        if (c.Var_List[i].Whole_Only() || (iolink_file::Is_Complex_Value_Type(c.Var_List[i].VarType) &&
                                           c.Var_List[i].Access != Access_Read_Only))
          continue;
        // Position i and ReadPos i + 1 keep every entry at its own place in the data, and each
        // gets a Time of 250.
        c.Var_List[i].Enable = true;
        c.Var_List[i].Position = std::to_string(i);
        c.Var_List[i].ReadPos = std::to_string(i + 1);
        c.Var_List[i].Time = "250";
        // A value for each entry the gateway writes, as the editor's OK asks for one.
        if (c.Var_List[i].Access != Access_Read_Only && Trim(c.Var_List[i].Value).empty()) c.Var_List[i].Value = "0";
      }
      ASSERT_FALSE(c.Event_List.empty());
      // Each channel's events after its own data: channel 3's after channel 1's.
      for (size_t i = 0; i < c.Event_List.size(); i += 2) {
        c.Event_List[i].Enable = true;
        c.Event_List[i].Position = std::to_string((ch == 0 ? 40 : 200) + i);
        c.Event_List[i].Bit = "1";
      }
    }
    // Channel 3's process data after channel 1's data.
    for (const bool in : {true, false})
      if (auto& list = ed.Channels[2].PD_List(in))
        for (TProcDataObjValue& d : *list) d.position = std::to_string(100 + std::stoi(d.position));
    // The check the editor's OK runs must pass before saving, so the file the build reads is one
    // the editor accepts.
    ASSERT_TRUE(ed.Check_Configuration()) << rec.last();
    rec.clear();  // its warning on positions below 512
    // Saving writes the channel file that Create_Bin_Memory then reads.
    ASSERT_TRUE(ed.Save_Configuration());
  }
  ASSERT_TRUE(Create_Bin_Memory()) << rec.last();
  ASSERT_TRUE(Save_Bin_Files());
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  const Bytes bank1 = p.Bin("bank1.bin");
  const Bytes bank2 = p.Bin("bank2.bin");
  // For model 12 the first header sits at bank-2 offset 0x8000, which is address 0x88000.
  EXPECT_EQ(Slice(bank1, 0x5F8, 4), Hex("00 80 08 00"));
  EXPECT_EQ(U32_At(bank1, 0x5F4), 2u);
  const size_t h1 = 0x8000, h2 = 0x8000 + 56;
  EXPECT_EQ(bank2[h1], 3);
  EXPECT_EQ(Slice(bank2, h1 + 16, 4), Hex("B8 0B 00 00"));
  // The port's TimeOut of 5 reaches header field +14.
  EXPECT_EQ(U16_At(bank2, h1 + 14), 5);
  // Only the configured ports get headers, so port 3's header follows port 1's directly.
  EXPECT_EQ(U32_At(bank2, h1 + 32), 1u);
  EXPECT_EQ(bank2[h2], 2);
  EXPECT_EQ(Slice(bank2, h2 + 16, 4), Hex("FC 08 00 00"));
  EXPECT_EQ(U32_At(bank2, h2 + 32), 3u);
  // Port 1's parameters start right after the two headers: 0x88000 + 112 = 0x88070.
  EXPECT_EQ(U32_At(bank2, h1 + 20), 0x88070u);

  pugi::xml_document saved;
  // The lists are checked against the file as the editor saved it, not against the values set
  // above.
  ASSERT_TRUE(saved.load_file(IOLink_SetAccess_File.c_str()));
  std::vector<pugi::xml_node> ports;
  // Every Channel element counts here, the unconfigured one too, so ports[2] is port 3.
  for (pugi::xml_node n : saved.first_child().child("IO-Link_Channels").children("Channel")) ports.push_back(n);
  ASSERT_GE(ports.size(), 3u);
  {
    SCOPED_TRACE("port 1");
    Expect_Lists_Of(bank2, 0x80000, h1, ports[0]);
  }
  {
    SCOPED_TRACE("port 3");
    Expect_Lists_Of(bank2, 0x80000, h2, ports[2]);
  }

  // Loading and saving the file again changes nothing the gateway gets.
  {
    // Loading and saving a second time, with nothing changed, must give the same bank 2 and no
    // messages.
    TIOLink_Set_Access ed;
    ed.Prepare_Channels();
    ed.Load_Configuration();
    ASSERT_TRUE(ed.Save_Configuration());
  }
  ASSERT_TRUE(Create_Bin_Memory());
  ASSERT_TRUE(Save_Bin_Files());
  EXPECT_EQ(p.Bin("bank2.bin"), bank2);
  EXPECT_EQ(rec.count(), 0u) << rec.last();
}

// A port element after the variant's channels is none the channel editor
// shows: one configured there stops the build, naming it.
TEST(IOLink_Section, Port_Elements_After_The_Variants_Channels) {
  Test_Project p(9);
  std::string ports;
  // Eight digital-input ports, each at its own position from 1 to 8, and a ninth element that is
  // disabled.
  for (int i = 1; i <= 8; ++i) ports += Port("Pin4Mode=\"DIn\" Pin4Bit=\"0\" Pin4Pos=\"" + std::to_string(i) + "\"");
  p.Write_Channel_File(ports + Port("Pin4Mode=\"Disable\""));
  const image::IOLink_Channels t = Read(p);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.IO_Link_Channels[i].pin4_pos, i + 1);
  uint32_t count = 0;
  // The disabled ninth element is ignored: eight headers and no more.
  EXPECT_EQ(image::IOLink_Section_Bytes(t, 0x80000, count).size(), 8 * 56u);
  EXPECT_EQ(count, 8u);

  // A configured ninth port is refused at read time, with the variant's channel count in the
  // message.
  p.Write_Channel_File(ports + Port("Pin4Mode=\"DIn\" Pin4Bit=\"0\" Pin4Pos=\"9\""));
  try {
    Read(p);
    ADD_FAILURE() << "took a ninth port";
  } catch (const image::Image_Error& e) {
    EXPECT_TRUE(Contains(e.what(), "channel 9, Pin4Mode = DIn (the field holds nothing: the device variant has 8 "
                                   "IO-Link channels)"))
        << e.what();
  }
}
