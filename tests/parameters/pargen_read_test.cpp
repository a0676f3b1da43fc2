// The small ParGen.xml reader used by the other subsystems.
#include <gtest/gtest.h>

#include <optional>

#include "common/UValue_Range.h"
#include "parameters/ParGen_Read.h"
#include "support/Test_Support.h"

using testsupport::Temp_Dir;
using testsupport::Write_Text;

TEST(ParGenRead, ElementsOfTheFirstElementByName) {
  Temp_Dir dir;
  const std::string path = dir.file("ParGen.xml");
  Write_Text(path,
             "<?xml version=\"1.0\"?>\n<!-- c -->\n<Other>\n  <PLC_TYPE>Remote</PLC_TYPE>\n"
             "  <Ethernet_IP4>20</Ethernet_IP4><Ethernet_IP4>30</Ethernet_IP4>\n  <WebServer_Username />\n"
             "  <Modbus_TCP_Slave_Port> 502 </Modbus_TCP_Slave_Port><PLC_ENABLE>01</PLC_ENABLE>\n"
             "  <Group><Nested>1</Nested></Group><Blank>  </Blank>\n</Other>\n<!--SW_VERSION = 1.001-->\n");
  ParGen_Reader r;
  std::string reason;
  ASSERT_TRUE(r.Load(path, &reason)) << reason;
  EXPECT_EQ(r.Get("PLC_TYPE"), "Remote");
  EXPECT_EQ(r.Get("Ethernet_IP4"), "20");  // the first one counts
  EXPECT_TRUE(r.Has("WebServer_Username"));
  EXPECT_EQ(r.Get("WebServer_Username", "x"), "");
  EXPECT_FALSE(r.Has("Nested"));
  EXPECT_EQ(r.Get("Blank"), "  ");
  EXPECT_EQ(r.Get("Ethernet_IP1", "192"), "192");
  EXPECT_EQ(r.Key_Number("Modbus_TCP_Slave_Port", 12, path), 502);
  EXPECT_FALSE(r.Get_Check("PLC_ENABLE"));
  EXPECT_TRUE(r.Get_Check("Missing", true));
}

TEST(ParGenRead, MissingOrDamagedFileGivesReason) {
  Temp_Dir dir;
  ParGen_Reader r;
  std::string reason;
  EXPECT_FALSE(r.Load(dir.file("none.xml"), &reason));
  EXPECT_NE(reason.find("none.xml"), std::string::npos);
  const std::string bad = dir.file("bad.xml");
  Write_Text(bad, "<Par_Gen><A>1</A>");
  reason.clear();
  EXPECT_FALSE(r.Load(bad, &reason));
  EXPECT_NE(reason.find("bad.xml"), std::string::npos);
  EXPECT_TRUE(r.Values().empty());
  EXPECT_FALSE(r.Load_String("", &reason));
}

// A number is read in the forms the window's checks take; one that is no
// number, or a blank the key refuses, is refused, never read as a default.
TEST(ParGenRead, IntegersReadAsTheChecksReadThem) {
  const struct {
    const char* text;
    std::optional<int64_t> number;  // nullopt: refused
  } cases[] = {
      {"  42 ", 42}, {"$1F", 31}, {"0x1f", 31}, {"x1F", 31}, {"+8", 8}, {"007", 7}, {"  ", std::nullopt},
      {"0x", std::nullopt}, {"5 0", std::nullopt}, {"-7", std::nullopt}, {"65536", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ParGen_Reader r;
    ASSERT_TRUE(r.Load_String(std::string("<Par_Gen><Modbus_TCP_Slave_Port>") + c.text +
                              "</Modbus_TCP_Slave_Port></Par_Gen>"));
    try {
      EXPECT_EQ(r.Key_Number("Modbus_TCP_Slave_Port", 12, "ParGen.xml"), c.number.value_or(-1));
      EXPECT_TRUE(c.number.has_value());
    } catch (const Value_Range_Error& e) {
      EXPECT_FALSE(c.number.has_value()) << e.what();
      EXPECT_NE(std::string(e.what()).find("Modbus_TCP_Slave_Port"), std::string::npos) << e.what();
    }
  }
}
