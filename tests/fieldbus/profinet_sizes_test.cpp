// The PROFINET sizes taken straight from a channel file: an item's end is
// Position + (BitLength + 7) div 8, and an end below zero never counts (the
// sizes start at 0). The image's use of them is in tests/image; a negative
// position no longer reaches a build there, so the rule is shown here.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fieldbus/PROFINET_Sizes.h"
#include "common/UValue_Range.h"
#include "iolink/IOLink_Channel_File.h"
#include "support/Test_Support.h"

using testsupport::Temp_Dir;
using testsupport::Write_Text;

namespace {

std::string PD(const char* position, const char* bit_length) {
  return std::string("<PD_Record VariableId=\"V_PD\" BitLength=\"") + bit_length + "\" Position=\"" + position +
         "\" Bit=\"0\"/>";
}

// One port in IO-Link mode whose IODD is in the project.
std::string Port(const std::string& pd_in, const std::string& pd_out) {
  return "<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\" ReadPin2=\"N\"/><ProcessData>"
         "<ProcessDataIn>" + pd_in + "</ProcessDataIn><ProcessDataOut>" + pd_out +
         "</ProcessDataOut></ProcessData></Channel>";
}

}  // namespace

namespace {

// The sizes of a channel file holding `ports`, each port's IODD in the project.
fieldbus::PROFINET_Size Sizes_Of(const Temp_Dir& project, const std::string& ports, int port_count = 8) {
  std::filesystem::create_directory(project.file("IODD"));
  Write_Text(project.file("IODD/dev.xml"), "<IODevice/>");
  Write_Text(project.file("IOLink_SetAccess.xml"),
             "<IO-Link><IO-Link_Channels>" + ports + "</IO-Link_Channels></IO-Link>");
  const iolink_file::Channel_File channels =
      iolink_file::Channel_File::Read(project.file("IOLink_SetAccess.xml"), project.path());
  return fieldbus::Get_PROFINET_Sizes(port_count, channels, project.file("IOLink_SetAccess.xml"));
}

}  // namespace

// Position and BitLength are 32-bit whole numbers in the program's forms; a
// blank counts 0, and a given value that is none throws the range message
// naming the file, the channel, the row and the attribute.
TEST(PROFINET_Sizes, A_Given_Value_Must_Be_A_32_Bit_Number) {
  const struct {
    std::string ports;
    std::string message;  // empty: read
    uint32_t in = 0, out = 0;
    int port_count = 8;
  } cases[] = {
      {Port(PD("2147483647", "2147483647"), ""), "", 2147483647u + 268435456u, 0},
      {Port(PD(" 0x10 ", "$8"), PD("", "")), "", 17, 0},
      {Port(PD("1", "8") + PD("abc", "8"), ""),
       "channel 1, process-data-in row 2, Position = abc (the field holds -2147483648 to 2147483647)."},
      {Port("", PD("2147483648", "8")),
       "channel 1, process-data-out row 1, Position = 2147483648 (the field holds -2147483648 to 2147483647)."},
      {Port(PD("0", "12345678901234567890"), ""), "channel 1, process-data-in row 1, BitLength = 12345678901234567890"},
      {Port(PD("0", "8"), "") + Port(PD("0", "1.5"), ""), "channel 2, process-data-in row 1, BitLength = 1.5"},
      // Ports that do not count are not read.
      {Port(PD("0", "8"), "") + Port(PD("0", "x"), ""), "", 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ports);
    Temp_Dir project;
    try {
      const fieldbus::PROFINET_Size size = Sizes_Of(project, c.ports, c.port_count);
      EXPECT_EQ(c.message, "");
      EXPECT_EQ(size.in, c.in);
      EXPECT_EQ(size.out, c.out);
    } catch (const Value_Range_Error& e) {
      const std::string m = e.what();
      EXPECT_NE(c.message, "") << m;
      EXPECT_NE(m.find("\"" + project.file("IOLink_SetAccess.xml") + "\""), std::string::npos) << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
  }
}

TEST(PROFINET_Sizes, An_End_Below_Zero_Never_Counts) {
  struct Case {
    const char* what;
    std::string ports;
    uint32_t in, out;
  } cases[] = {
      {"negative position never counts", Port(PD("-100", "16"), PD("-1", "8")), 0, 0},
      {"the largest negative position", Port(PD("-2147483648", "2147483647"), ""), 0, 0},
      {"beside an item that ends at 12", Port(PD("-100", "16") + PD("10", "9"), PD("-5", "8") + PD("3", "1")), 12, 4},
      {"on a later port", Port(PD("2", "8"), "") + Port(PD("-100", "16"), PD("-3", "16")), 3, 0},
      // A negative position whose bytes reach past 0 ends where they end.
      {"negative position, end above zero", Port(PD("-2", "40"), ""), 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir project;
    std::filesystem::create_directory(project.file("IODD"));
    Write_Text(project.file("IODD/dev.xml"), "<IODevice/>");
    Write_Text(project.file("IOLink_SetAccess.xml"),
               "<IO-Link><IO-Link_Channels>" + c.ports + "</IO-Link_Channels></IO-Link>");
    const iolink_file::Channel_File channels =
        iolink_file::Channel_File::Read(project.file("IOLink_SetAccess.xml"), project.path());
    ASSERT_FALSE(channels.Channels().empty()) << channels.Read_Error();
    for (const auto& port : channels.Channels()) ASSERT_FALSE(port.iodd_path.empty()) << "port " << port.port;
    const fieldbus::PROFINET_Size size = fieldbus::Get_PROFINET_Sizes(8, channels, project.file("IOLink_SetAccess.xml"));
    EXPECT_EQ(size.in, c.in);
    EXPECT_EQ(size.out, c.out);
  }
}
