// What the OPC UA client editor saves at the edges of its node columns builds
// an image: the largest Name Space Index and numeric Node ID, and GUIDs at
// both ends, typed into the tables, saved by OK and compiled unchanged.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/UComon.h"
#include "iiot/OPC_UA_Client_Editor.h"
#include "image/OPC_UA_Client_Section.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Grid_Model.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"

namespace {

const char* One_Server =
    "<OPC_UA_Client><OPC_UA_Server_List>"
    "<OPC_UA_Server Enable=\"1\" ServerAddress=\"192.0.2.10\" Authorization=\"Anonymous\" UserName=\"\" "
    "Password=\"\" Certificate=\"\" PrivateKey=\"\" SecurityType=\"None\" SecurityPolicy=\"Basic 256\" "
    "Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var>"
    "<Variable Enable=\"1\" DisplayName=\"Level\" NodeType=\"Numeric\" NodeID=\"42\" VarType=\"Int16\" "
    "NameSpaceIndex=\"0\" VarArray=\"Variable\" Start=\"0\" Length=\"0\" OnChange=\"0\" OnCMD=\"0\" OnTimer=\"0\" "
    "Time=\"1000\" Position=\"10\" StartBit=\"0\" Swap=\"0\" Swap_Word=\"0\" Swap_All=\"0\" Mnemonic=\"\"/>"
    "<Variable Enable=\"1\" DisplayName=\"Id\" NodeType=\"Guid\" NodeID=\"00000001-0002-0003-0A0B-0C0D0E0F1011\" "
    "VarType=\"Int16\" NameSpaceIndex=\"0\" VarArray=\"Variable\" Start=\"0\" Length=\"0\" OnChange=\"0\" "
    "OnCMD=\"0\" OnTimer=\"0\" Time=\"1000\" Position=\"12\" StartBit=\"0\" Swap=\"0\" Swap_Word=\"0\" "
    "Swap_All=\"0\" Mnemonic=\"\"/>"
    "</OPC_UA_Read_Var><OPC_UA_Write_Var>"
    "<Variable Enable=\"1\" DisplayName=\"Setpoint\" NodeType=\"Numeric\" NodeID=\"7\" VarType=\"Float\" "
    "NameSpaceIndex=\"2\" VarArray=\"Var\" Start=\"0\" Length=\"0\" OnChange=\"1\" OnCMD=\"0\" OnTimer=\"0\" "
    "Time=\"\" Position=\"20\" StartBit=\"0\" Swap=\"0\" Swap_Word=\"0\" Swap_All=\"0\" Mnemonic=\"\"/>"
    "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>"
    "</OPC_UA_Server_List></OPC_UA_Client>";

}  // namespace

TEST(OPCUAClientEditorImage, TheExtremesTheEditorSavesBuildUnchanged) {
  imagetest::Test_Project project(10000);
  project.Write_ParGen({{"Select_Protocol_Select_Protocol", ""},
                        {"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Client"}});
  project.Write_File("OPC_UA_Client.xml", One_Server);
  plat::Message_Recorder rec;

  plat::TGridRows servers, read, write;
  iiot::OPC_UA_Client_Editor editor(servers, read, write);
  editor.Setup();
  editor.Show(OPC_UA_Client_File);
  ASSERT_EQ(editor.Servers().size(), 1u) << rec.last();
  // Read table: Node ID column 4, Name Space Index column 6.
  read.Set_Cells(4, 1, "4294967295");
  read.Set_Cells(6, 1, "65535");
  read.Set_Cells(4, 2, "ffffffff-FFFF-ffff-FFFF-ffffffffffff");
  read.Set_Cells(6, 2, "0");
  write.Set_Cells(3, 1, "Guid");
  write.Set_Cells(4, 1, "00000000-0000-0000-0000-000000000000");
  write.Set_Cells(6, 1, "65535");
  ASSERT_TRUE(editor.Ok(OPC_UA_Client_File)) << rec.last();

  ASSERT_TRUE(Create_Bin_Memory()) << rec.last();
  ASSERT_TRUE(Save_Bin_Files()) << rec.last();
  ASSERT_TRUE(project.Bin_Exists("bank4.bin"));

  // The section reads the saved file with every value as typed.
  const image::TOPC_UA_Main m = image::Read_OPC_UA_Client(OPC_UA_Client_File, 0xB0000);
  ASSERT_EQ(m.opcua_server.size(), 1u);
  const auto& q = m.opcua_server[0].requests;
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].namespaceIndex, 65535);
  EXPECT_EQ(q[0].numeric, 4294967295u);
  EXPECT_EQ(q[1].Guid.data1, 0xFFFFFFFFu);
  EXPECT_EQ(q[1].Guid.data2, 0xFFFF);
  EXPECT_EQ(q[1].Guid.data3, 0xFFFF);
  for (const uint8_t b : q[1].Guid.data4) EXPECT_EQ(b, 0xFF);
  EXPECT_EQ(q[2].namespaceIndex, 65535);
  EXPECT_EQ(q[2].identifierType, 4);
  EXPECT_EQ(q[2].Guid.data1, 0u);
  // The bank holds them: the numeric identifier's four bytes and the GUID's
  // sixteen bytes of 0xFF.
  const std::vector<uint8_t> bank = project.Bin("bank4.bin");
  const std::vector<uint8_t> ones(16, 0xFF);
  EXPECT_NE(std::search(bank.begin(), bank.end(), ones.begin(), ones.end()), bank.end());
  const std::vector<uint8_t> numeric = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};  // namespace, kind, id
  EXPECT_NE(std::search(bank.begin(), bank.end(), numeric.begin(), numeric.end()), bank.end());
}
