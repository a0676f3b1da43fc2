// The small ParGen.xml reader used by the other subsystems.
#include <gtest/gtest.h>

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
  EXPECT_EQ(r.Get_Int("Modbus_TCP_Slave_Port", 0), 502);
  EXPECT_EQ(r.Get_Int("PLC_TYPE", -7), -7);
  EXPECT_EQ(r.Get_Int("Missing", 9), 9);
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

TEST(ParGenRead, IntegersReadAsTheChecksReadThem) {
  ParGen_Reader r;
  ASSERT_TRUE(r.Load_String(
      "<Par_Gen><D>  42 </D><S>$1F</S><X>0x1f</X><B>x1F</B><N>-7</N><P>+8</P><Z>007</Z>"
      "<Wide>4294967295</Wide><Hex>0xFFFFFFFF</Hex><Bad>0x</Bad><Mid>5 0</Mid><Empty>  </Empty></Par_Gen>"));
  EXPECT_EQ(r.Get_Int("D", 0), 42);
  EXPECT_EQ(r.Get_Int("S", 0), 31);
  EXPECT_EQ(r.Get_Int("X", 0), 31);
  EXPECT_EQ(r.Get_Int("B", 0), 31);
  EXPECT_EQ(r.Get_Int("N", 0), -7);
  EXPECT_EQ(r.Get_Int("P", 0), 8);
  EXPECT_EQ(r.Get_Int("Z", 0), 7);
  EXPECT_EQ(r.Get_Int("Wide", 0), 4294967295LL);  // decimal beyond 32 bits reads as before
  EXPECT_EQ(r.Get_Int("Hex", 0), 4294967295LL);
  EXPECT_EQ(r.Get_Int("Bad", 5), 5);
  EXPECT_EQ(r.Get_Int("Mid", 5), 5);
  EXPECT_EQ(r.Get_Int("Empty", 5), 5);
}
