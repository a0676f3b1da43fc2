// The reader of ParGen.xml for every reader outside Set Communication: the
// file as the window shows it, or a new project's values without it.
#include <gtest/gtest.h>

#include <optional>

#include "common/UValue_Range.h"
#include "parameters/ParGen_Read.h"
#include "support/Test_Support.h"

using testsupport::Temp_Dir;
using testsupport::Write_Text;

TEST(ParGenRead, HoldsWhatTheWindowShowsForEveryKeyOfTheModel) {
  Temp_Dir dir;
  const std::string path = dir.file("ParGen.xml");
  Write_Text(path,
             "<?xml version=\"1.0\"?>\n<!-- c -->\n<Other>\n  <PLC_TYPE> remote </PLC_TYPE>\n"
             "  <Ethernet_IP4>20</Ethernet_IP4><Ethernet_IP4>30</Ethernet_IP4>\n  <WebServer_Username />\n"
             "  <Ethernet_Connection_Name>x</Ethernet_Connection_Name><PLC_ENABLE> 1</PLC_ENABLE>\n"
             "  <Group><Nested>1</Nested></Group><WebServer_Password>  </WebServer_Password>\n</Other>\n"
             "<!--SW_VERSION = 1.001-->\n");
  ParGen_Reader r;
  std::string reason;
  ASSERT_TRUE(r.Load_Or_New_Project(path, 12, &reason)) << reason;
  EXPECT_FALSE(r.Without_File());
  EXPECT_EQ(r.Refusal(), "");
  EXPECT_EQ(r.Get("PLC_TYPE"), "Remote");  // an item in other letters, with blanks around
  EXPECT_EQ(r.Get("PLC_ENABLE"), "1");     // a box value with a blank before it
  EXPECT_EQ(r.Get("Ethernet_IP4"), "20");  // the first one counts
  EXPECT_EQ(r.Get("WebServer_Username", "x"), "");
  EXPECT_EQ(r.Get("WebServer_Password"), "  ");  // a text as written
  EXPECT_EQ(r.Get("Ethernet_IP1"), "192");       // missing: the record's value
  EXPECT_FALSE(r.Has("Nested"));                 // no key of the model
  EXPECT_FALSE(r.Has("Ethernet_Connection_Name"));
  EXPECT_EQ(r.Values().size(), 41u);  // the keys of model 12
  EXPECT_EQ(r.Key_Number("PLC_ENABLE", 12, path), 1);
  EXPECT_EQ(r.Key_Number("PLC_TYPE", 12, path), 1);
}

TEST(ParGenRead, WithoutTheFileANewProjectAndAnUnreadableFileGivesItsReason) {
  Temp_Dir dir;
  ParGen_Reader r;
  std::string reason;
  ASSERT_TRUE(r.Load_Or_New_Project(dir.file("none.xml"), 12, &reason)) << reason;
  EXPECT_TRUE(r.Without_File());
  EXPECT_EQ(r.Get("IOLink_SelectDevice"), "GW52422-A1-4A");
  EXPECT_EQ(r.Get("PLC_TYPE"), "Local");
  ASSERT_TRUE(r.Load_Or_New_Project("", 12));
  EXPECT_TRUE(r.Without_File());
  const std::string bad = dir.file("bad.xml");
  Write_Text(bad, "<Par_Gen><A>1</A>");
  EXPECT_FALSE(r.Load_Or_New_Project(bad, 12, &reason));
  EXPECT_NE(reason.find("bad.xml"), std::string::npos);
  EXPECT_TRUE(r.Values().empty());
  EXPECT_FALSE(r.Without_File());
  EXPECT_FALSE(r.Load_Text("", 12, "ParGen.xml", &reason));
}

// The loading the build shares with every other reader gives the build's
// verdict: nothing for a missing file (a new project's values) or a file
// the window takes; the reason in the build's words for a file that cannot
// be read (the reader then empty); else the window's refusal, with the
// values the window shows.
TEST(ParGenRead, LoadedAsTheBuildLoadsItWithTheBuildsVerdict) {
  Temp_Dir dir;
  ParGen_Reader r;
  EXPECT_FALSE(r.Loaded());
  EXPECT_EQ(r.Load_As_Build(dir.file("none.xml"), 12), "");
  EXPECT_TRUE(r.Loaded());
  EXPECT_TRUE(r.Without_File());
  EXPECT_EQ(r.Get("PLC_TYPE"), "Local");
  const std::string path = dir.file("ParGen.xml");
  Write_Text(path, "<Par_Gen><PLC_TYPE> remote</PLC_TYPE></Par_Gen>");
  EXPECT_EQ(r.Load_As_Build(path, 12), "");
  EXPECT_FALSE(r.Without_File());
  EXPECT_EQ(r.Get("PLC_TYPE"), "Remote");
  Write_Text(path, "<Par_Gen><PLC_TYPE>Remote</PLC_TYPE>");
  const std::string unreadable = r.Load_As_Build(path, 12);
  EXPECT_EQ(unreadable.rfind("The project file \"" + path + "\" cannot be read: ", 0), 0u) << unreadable;
  EXPECT_FALSE(r.Loaded());
  EXPECT_TRUE(r.Values().empty());
  Write_Text(path, "<Par_Gen><PLC_ENABLE>true</PLC_ENABLE><PLC_TYPE>Remote</PLC_TYPE></Par_Gen>");
  const std::string refused = r.Load_As_Build(path, 12);
  EXPECT_NE(refused, "");
  EXPECT_EQ(refused, r.Refusal());
  EXPECT_TRUE(r.Loaded());
  EXPECT_EQ(r.Get("PLC_TYPE"), "Remote");
}

// A value the window cannot show as stored: the reader holds what the window
// shows, a read through the key's declaration refuses it in the window's
// words, and the verdict on the file says the same.
TEST(ParGenRead, AValueTheWindowCannotShowIsRefusedInItsWords) {
  ParGen_Reader r;
  ASSERT_TRUE(r.Load_Text("<Par_Gen><PLC_ENABLE>true</PLC_ENABLE><PLC_TYPE>Both</PLC_TYPE></Par_Gen>", 12, "P.xml"));
  EXPECT_EQ(r.Get("PLC_ENABLE"), "0");
  EXPECT_EQ(r.Get("PLC_TYPE"), "Local");
  const std::string words =
      "The project file \"P.xml\" holds a value that does not fit: the key PLC_ENABLE, value = true (the field holds "
      "one of 0 or 1).";
  EXPECT_EQ(r.Refusal(), words);
  try {
    r.Key_Number("PLC_ENABLE", 12, "P.xml");
    ADD_FAILURE() << "\"true\" was read";
  } catch (const Value_Range_Error& e) {
    EXPECT_EQ(std::string(e.what()), words);
  }
  EXPECT_THROW(r.Key_Number("PLC_TYPE", 12, "P.xml"), Value_Range_Error);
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
    ASSERT_TRUE(r.Load_Text(std::string("<Par_Gen><Modbus_TCP_Slave_Port>") + c.text +
                                "</Modbus_TCP_Slave_Port></Par_Gen>",
                            3, "ParGen.xml"));
    try {
      EXPECT_EQ(r.Key_Number("Modbus_TCP_Slave_Port", 3, "ParGen.xml"), c.number.value_or(-1));
      EXPECT_TRUE(c.number.has_value());
    } catch (const Value_Range_Error& e) {
      EXPECT_FALSE(c.number.has_value()) << e.what();
      EXPECT_NE(std::string(e.what()).find("Modbus_TCP_Slave_Port"), std::string::npos) << e.what();
    }
  }
}
