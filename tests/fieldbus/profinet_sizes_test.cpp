// The PROFINET sizes taken straight from a channel file: an item ends at
// Position + (BitLength + 7) div 8, each number read through its declaration
// as the image reads it, and an item must end inside its area.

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
fieldbus::PROFINET_Size Sizes_Of(const Temp_Dir& project, const std::string& ports, int port_count = 8,
                                 const iolink_file::Byte_Limits& limits = {}) {
  std::filesystem::create_directory(project.file("IODD"));
  Write_Text(project.file("IODD/dev.xml"), "<IODevice/>");
  Write_Text(project.file("IOLink_SetAccess.xml"),
             "<IO-Link><IO-Link_Channels>" + ports + "</IO-Link_Channels></IO-Link>");
  const iolink_file::Channel_File channels =
      iolink_file::Channel_File::Read(project.file("IOLink_SetAccess.xml"), project.path());
  return fieldbus::Get_PROFINET_Sizes(port_count, channels, limits, project.file("IOLink_SetAccess.xml"));
}

}  // namespace

// Position and BitLength are read through their declarations: a place is
// required and lies in its area, a blank BitLength is 1 bit; a value its
// declaration does not take, or an item that ends past its area, throws the
// message naming the file, the channel, the row and the attribute.
TEST(PROFINET_Sizes, Each_Number_Is_Read_Through_Its_Declaration) {
  const iolink_file::Byte_Limits small{100, 50};
  const struct {
    std::string ports;
    std::string message;  // empty: read
    uint32_t in = 0, out = 0;
    int port_count = 8;
    iolink_file::Byte_Limits limits = {};
  } cases[] = {
      // An item that ends at the last byte of its area; the program's number forms, trimmed.
      {Port(PD("1430", "64"), ""), "", 1438, 0},
      {Port(PD(" 0x10 ", "$8"), PD("3", "")), "", 17, 4},
      {Port(PD("0", "16") + PD("10", "9"), PD("3", "1")), "", 12, 4},
      {Port(PD("2", "8"), "") + Port(PD("0", "16"), PD("1", "16")), "", 3, 3},
      {Port(PD("99", "8"), PD("49", "8")), "", 100, 50, 8, small},
      {Port(PD("1", "8") + PD("abc", "8"), ""),
       "channel 1, process-data-in row 2, Position = abc (the field holds 0 to 1437)."},
      {Port("", PD("2147483648", "8")), "channel 1, process-data-out row 1, Position = 2147483648"},
      {Port(PD("-1", "8"), ""), "channel 1, process-data-in row 1, Position = -1"},
      {Port(PD("", "8"), ""), "channel 1, process-data-in row 1, Position is blank"},
      {Port("", PD("50", "8")), "channel 1, process-data-out row 1, Position = 50", 0, 0, 8, small},
      {Port(PD("0", "12345678901234567890"), ""), "channel 1, process-data-in row 1, BitLength = 12345678901234567890"},
      {Port(PD("0", "8"), "") + Port(PD("0", "1.5"), ""), "channel 2, process-data-in row 1, BitLength = 1.5"},
      {Port(PD("1437", "16"), ""),
       "channel 1, process-data-in row 1, Position = 1437 and BitLength = 16: the item ends at byte 1439, past the "
       "input area of 1438 bytes."},
      // Ports that do not count are not read.
      {Port(PD("0", "8"), "") + Port(PD("0", "x"), ""), "", 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ports);
    Temp_Dir project;
    try {
      const fieldbus::PROFINET_Size size = Sizes_Of(project, c.ports, c.port_count, c.limits);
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
