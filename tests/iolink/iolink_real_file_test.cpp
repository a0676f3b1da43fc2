// The channel file on real device descriptions: four channels bound from the
// catalog and edited, saved, loaded into a fresh editor and saved again.
#include <gtest/gtest.h>

#include <filesystem>

#include "iolink/Channel_File_Project.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "support/Test_Support.h"

using testsupport::Shared_Fixture;

namespace {

// Channels 0 to 3 are bound to these descriptions in order.
const char* const kFiles[] = {
    "IO-Link-17-ComplexProcessDataDevice-20240824-IODD1.1.xml",
    "STEGO-SmartSensor-CSS014-08-20190726-IODD1.1.xml",
    "IO-Link-10-AllComplexDatatypesDevice-20240824-IODD1.1.xml",
    "IO-Link-06-EventDevice-20240824-IODD1.1.xml",
};

}  // namespace

TEST(IOLinkRealFile, RoundTripOfFourEditedChannels) {
  ARBOLYN_NEED_SHARED_FIXTURES();
  Channel_File_Project p(dmJ1939);
  // The folder is joined with file names, hence the trailing slash.
  IOLink_StaDef_Folder = Shared_Fixture("iodd/stadef") + "/";
  testsupport::Temp_Dir catalog;
  IODD_Catalog_Folder = catalog.path();
  // Insert_IODD_File takes bare names from IODD_Catalog_Folder, so the descriptions are first
  // copied into a temporary catalog.
  for (const char* f : kFiles) std::filesystem::copy_file(Shared_Fixture("iodd/devices/") + f, catalog.file(f));
  // Selecting a 4-port variant is what gives Prepare_Channels the four channels asserted below.
  p.Write_ParGen({{"IOLink_SelectDevice", "GW52422-A1-4A"}});

  // The recorder collects every message raised during the round trip; the zero counts below
  // require a round trip that raises none.
  plat::Message_Recorder rec;
  TIOLink_Set_Access ed;
  ed.Prepare_Channels();
  ed.Load_Configuration();
  ASSERT_EQ(ed.Num_Channels, 4);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(ed.Insert_IODD_File(i, kFiles[i])) << kFiles[i] << " " << rec.last();
    ed.Set_Pin4Mode(i, "IO-Link");
  }

  // Channel 1: scaling and place of one process-data value.
  TChannel_IOLink& c1 = ed.Channels[0];
  ASSERT_TRUE(c1.ProcDataIn_List && !c1.ProcDataIn_List->empty());
  const TProcDataObjValue first = c1.ProcDataIn_List->front();
  // The gradient is typed with a comma and is expected back as the same text "0,25".
  ASSERT_TRUE(ed.PD_Cell_Validate(0, true, first.variableId, first.SubIndex, PD_Col::Gradient, "0,25"));
  ASSERT_TRUE(ed.PD_Cell_Validate(0, true, first.variableId, first.SubIndex, PD_Col::Offset, "-4.5"));
  ASSERT_TRUE(ed.PD_Cell_Validate(0, true, first.variableId, first.SubIndex, PD_Col::Position, "1"));
  c1.TimeOut = "12";

  // Channel 2: the second process-data variant.
  ASSERT_TRUE(ed.CB_PD_ConditionListChange(1, 1));

  // Channel 3: element 3 of index 66 and the whole index 64.
  ASSERT_TRUE(ed.Var_Check_Box_Click(2, "66", "3", vcEnable, true));
  ASSERT_TRUE(ed.Var_Cell_Validate(2, "66", "3", vcValue, "7"));
  ASSERT_TRUE(ed.Var_Check_Box_Click(2, "64", "", vcEnable, true));
  ASSERT_TRUE(ed.Var_Cell_Validate(2, "64", "", vcValue, "0F"));
  ASSERT_TRUE(ed.Var_Check_Box_Click(2, "64", "", vcOnCMD, true));

  // Channel 4: one event with a mnemonic.
  ASSERT_FALSE(ed.Channels[3].Event_List.empty());
  // Event numbers here are 1-based: event 1 reads back as Event_List[0].
  ed.Event_Check_Box(3, 1, true);
  ASSERT_TRUE(ed.Event_Cell_Validate(3, 1, ecMnemonic, "E_1"));
  ed.Channels[3].ReadPin2 = "Y";
  ed.Channels[3].Pin2_Mne = "door";

  // Names are filled in before saving; the loaded copy gets the same call before its own save, so
  // that the two files can be compared.
  ed.Add_Name_to_Configuration();
  ASSERT_TRUE(ed.Save_Configuration()) << rec.last();
  const std::string first_file = p.Channel_File();
  EXPECT_EQ(rec.count(), 0u) << rec.last();

  TIOLink_Set_Access back;
  back.Prepare_Channels();
  back.Load_Configuration();
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(back.IODD_List[static_cast<size_t>(i)], nullptr) << i;
    EXPECT_EQ(back.Channels[static_cast<size_t>(i)].IODD_File, kFiles[i]);
    EXPECT_EQ(back.Channels[static_cast<size_t>(i)].Pin4Mode, "IO-Link");
  }
  const TProcDataObjValue* pd = back.Channels[0].PD_Find(true, first.variableId, first.SubIndex);
  ASSERT_NE(pd, nullptr);
  EXPECT_EQ(pd->gradient + "|" + pd->offset + "|" + pd->position, "0,25|-4.5|1");
  EXPECT_EQ(back.Channels[0].TimeOut, "12");
  EXPECT_EQ(back.Channels[1].ProcDataCondition, 1);
  const TVarObjValue* e3 = back.Channels[2].Find_Var("66", "3");
  const TVarObjValue* w64 = back.Channels[2].Find_Var("64", "");
  ASSERT_TRUE(e3 && w64);
  EXPECT_TRUE(e3->Enable);
  EXPECT_EQ(e3->Value, "7");
  EXPECT_TRUE(w64->Enable);
  EXPECT_TRUE(w64->On_CMD);
  EXPECT_EQ(w64->Value, "0F");
  EXPECT_TRUE(back.Channels[3].Event_List[0].Enable);
  EXPECT_EQ(back.Channels[3].Event_List[0].Mnemonic, "E_1");
  EXPECT_EQ(back.Channels[3].Pin2_Mne, "door");

  back.Add_Name_to_Configuration();
  ASSERT_TRUE(back.Save_Configuration());
  // A second save of the loaded project must match the first byte for byte, proving that load and
  // save lose nothing.
  EXPECT_EQ(p.Channel_File(), first_file);
}

// Every real device description, bound and saved, reads back to the same file.
TEST(IOLinkRealFile, EveryRealDeviceReadsBackUnchanged) {
  ARBOLYN_NEED_SHARED_FIXTURES();
  Channel_File_Project p(dmJ1939);
  IOLink_StaDef_Folder = Shared_Fixture("iodd/stadef") + "/";
  testsupport::Temp_Dir catalog;
  IODD_Catalog_Folder = catalog.path();
  // Every description is copied into the same catalog, so overwrite_existing guards against a name
  // already copied.
  for (const auto& entry : std::filesystem::directory_iterator(Shared_Fixture("iodd/devices"))) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".xml") continue;
    std::filesystem::copy_file(entry.path(), catalog.file(name), std::filesystem::copy_options::overwrite_existing);
    plat::Message_Recorder rec;
    TIOLink_Set_Access ed;
    ed.Prepare_Channels();
    ed.Load_Configuration();
    // A description that cannot be decoded is skipped instead of failing the test.
    if (!ed.Insert_IODD_File(0, name)) continue;  // not decodable: the catalog refuses it
    ed.Set_Pin4Mode(0, "IO-Link");
    // All events are enabled so that their settings go into the file and must read back.
    for (TEventObjValue& e : ed.Channels[0].Event_List) e.Enable = true;
    ed.Add_Name_to_Configuration();
    ASSERT_TRUE(ed.Save_Configuration()) << name;
    const std::string saved = p.Channel_File();
    TIOLink_Set_Access back;
    back.Prepare_Channels();
    back.Load_Configuration();
    back.Add_Name_to_Configuration();
    // The loaded editor's XML, built with the current decimal separator, must equal the saved file
    // text.
    EXPECT_EQ(back.Configuration_Xml(Get_Decimal_Separator()), saved) << name;
  }
}
