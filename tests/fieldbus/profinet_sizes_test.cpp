// The PROFINET sizes taken straight from a channel file: an item's end is
// Position + (BitLength + 7) div 8, and an end below zero never counts (the
// sizes start at 0). The image's use of them is in tests/image; a negative
// position no longer reaches a build there, so the rule is shown here.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fieldbus/PROFINET_Sizes.h"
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
    const fieldbus::PROFINET_Size size = fieldbus::Get_PROFINET_Sizes(8, channels);
    EXPECT_EQ(size.in, c.in);
    EXPECT_EQ(size.out, c.out);
  }
}
