// The live data view opening IODDs without the IO-Link standard definitions:
// the devices are still opened, and the missing file is named once per run.
#include <gtest/gtest.h>

#include <filesystem>

#include "devicelink/ULive_View.h"
#include "devicelink/support/Fake_Gateway.h"
#include "devicelink/support/Live_Worker.h"
#include "iolink/UIOLink_StaDef_Warning.h"
#include "platform/Messages.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

using testsupport::Fixture;
using testsupport::Temp_Dir;

// The standard definitions folder is an empty temporary directory. Both ports report vendor 310
// and device 43, so each scan decodes the catalog file twice.
TEST(LiveView, MissingStandardDefinitionsAreNamedOncePerRun) {
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  // Clears the once-per-run record, so a warning given by an earlier test does not hide this one.
  Reset_StandardDef_Warnings();
  Temp_Dir catalog, stadef;
  std::filesystem::copy_file(Fixture("iodd/live_view_device.xml"), catalog.file("live_view_device.xml"));
  fake::Fake_Gateway gw;
  ASSERT_TRUE(gw.Start());
  gw.Set_Identity(1, 310, 43);
  gw.Set_Identity(2, 310, 43);
  TLive_View v;
  v.Requests.IP_Address_Device = gw.Address();
  v.Requests.Pause_Ms = 2;
  v.Requests.Settings.Gateway_Port = gw.Port();
  v.Requests.Settings.Listen_Port = 0;
  v.Requests.Settings.Try_Timeout_Ms = fake::Answered_Try_Timeout_Ms;
  v.Requests.Bounds = fake::Answered_Bounds;
  v.IODD_Catalog_Folder = catalog.path();
  // The folder is given with a trailing slash, but the expected warning names it without one.
  v.StaDef_Folder = stadef.path() + "/";
  v.Form_Show('.');
  plat::Message_Recorder rec;
  // Any question is answered No.
  rec.default_answer = plat::Msg_Answer::No;

  // Keeps only warning texts; other message kinds are ignored.
  auto warnings = [&rec] {
    std::vector<std::string> w;
    for (const plat::Message& m : rec.messages)
      if (m.kind == plat::Msg_Kind::Warning) w.push_back(m.text);
    return w;
  };
  // Two ports, one scan, two decodes: one warning; a second scan adds none.
  v.Scan();
  // The channel names show that the devices opened even though the definitions file is missing.
  EXPECT_EQ(v.Channel_Items[0], "Channel 1 [Vendor = Live Vendor; Device = Live Device]");
  EXPECT_EQ(v.Channel_Items[1], "Channel 2 [Vendor = Live Vendor; Device = Live Device]");
  v.Scan();
  EXPECT_NE(v.Channel_List[1], nullptr);
  EXPECT_EQ(warnings(), std::vector<std::string>{Missing_StandardDef_Text(stadef.path(),
                                                                          "IODD-StandardDefinitions1.1.xml")});
  EXPECT_NE(warnings().at(0).find("IODD-StandardDefinitions1.1.xml is missing from the folder " + stadef.path() + " "),
            std::string::npos);
  // Clears the record again, so later tests in the same run can still be warned.
  Reset_StandardDef_Warnings();
}
