// The control table of the "Set Communication" window against the key
// registry of ParGen.xml and the window's text numbers.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "parameters/ParGen_Controls.h"
#include "parameters/ParGen_Registry.h"

using namespace pargen;

namespace {

// For each registry key, a control of that name must exist and be of a matching kind: a rich edit
// may be a memo or an edit. A key's item list, when it has one, must equal the control's items,
// and the control must sit on its group's panel.
TEST(Controls, Every_Key_Has_Its_Control_Of_The_Right_Kind) {
  for (const Key_Def& k : All_Keys()) {
    // Find_Control returns nullptr for an unknown name, so ASSERT stops the test before c is
    // dereferenced.
    const Control_Def* c = Find_Control(k.control);
    ASSERT_NE(c, nullptr) << k.element << " -> " << k.control;
    switch (k.kind) {
      case Ctl::Edit: EXPECT_EQ(c->kind, Kind::Edit) << k.control; break;
      case Ctl::Rich_Edit: EXPECT_TRUE(c->kind == Kind::Memo || c->kind == Kind::Edit) << k.control; break;
      case Ctl::Check: EXPECT_EQ(c->kind, Kind::Check) << k.control; break;
      case Ctl::List: EXPECT_EQ(c->kind, Kind::Combo) << k.control; break;
    }
    if (k.items) EXPECT_EQ(c->items, *k.items) << k.control;
    // The device selection group spans three panels, so it only requires the panel id to be at
    // most CP_Select_IIoT_Protocol rather than a single panel name.
    if (k.group == G_Device_Selection)  // one group over the three selection panels
      EXPECT_TRUE(c->panel <= CP_Select_IIoT_Protocol) << k.control;
    else
      EXPECT_EQ(std::string(Group_Panel(k.group)), Panels()[c->panel].name) << k.control;
  }
}

// The table must have 34 panels, unique control names and a row lead for each control on the same
// panel and row. Every panel must hold at least one control, and Panel_By_Name must map each panel
// name back to its id.
TEST(Controls, Table_Is_Consistent) {
  ASSERT_EQ(Panels().size(), 34u);
  std::set<std::string> names;
  std::set<int> panels_with_controls;
  for (const Control_Def& c : Controls()) {
    // insert(...).second is false when the name is already in the set, which flags a control
    // declared twice.
    EXPECT_TRUE(names.insert(c.name).second) << "twice: " << c.name;
    panels_with_controls.insert(c.panel);
    // The row lead is looked up by name; ASSERT stops before lead is used when the name is
    // unknown.
    const Control_Def* lead = Find_Control(c.row_lead);
    ASSERT_NE(lead, nullptr) << c.name;
    EXPECT_EQ(lead->panel, c.panel) << c.name;
    EXPECT_EQ(lead->row, c.row) << c.name;
  }
  EXPECT_EQ(panels_with_controls.size(), 34u);
  for (const Panel_Def& p : Panels()) EXPECT_EQ(Panel_By_Name(p.name), p.id);
}

// Each row pins the caption and hint text numbers of one control; rows with 0 require the control
// to carry 0 in that field.
TEST(Controls, Caption_And_Hint_Numbers) {
  struct C {
    const char* name;
    int caption, hint;
  };
  const C cases[] = {
      {"L_Ethernet_IP", 434, 0},          {"E_Ethernet_IP1", 0, 435},           {"E_Ethernet_IP4", 0, 438},
      {"CB_Ethernet_En_GAT", 444, 445},   {"E_Ethernet_GAT1", 0, 446},          {"E_Ethernet_GAT4", 0, 449},
      {"CB_Ethernet_DNS", 450, 451},      {"E_Ethernet_DNS4", 0, 455},          {"L_Ethernet_TCP_Port", 0, 0},
      {"CB_ModbusTCPSlave_ReadInput", 1075, 1076}, {"CB_ModbusSlave_ReadInput", 597, 598},
      {"CB_ModbusSlave_EndLineRes", 0, 0}, {"L_SNMP_Manager_NameStation", 773, 0},
      {"E_SNMP_Manager_NameStation", 0, 0}, {"CB_RS232_Enable", 1044, 1048},    {"L_RS232_Baud", 1045, 0},
      {"CB_RS232_Baud", 0, 1049},         {"CB_RS232_Stop_Bits", 0, 1051},      {"CB_RS485_1_Enable", 1053, 1057},
      {"CB_RS485_2_Stop_Bits", 0, 1069},  {"L_RS485_2_Stop_Bits", 1065, 0},     {"CB_SNMP_Agent_Version1", 0, 741},
      {"CB_SNMP_Agent_Version3", 0, 743}, {"L_SNMP_Agent_Version", 740, 0},     {"CB_CANopen_NetOpe", 628, 629},
      {"E_CANopen_NetOpe_Delay", 0, 630}, {"E_CANopen_SDO_Timeout", 0, 632},    {"L_TLS_CA_Cert", 4006, 0},
      {"E_TLS_CA_Cert", 0, 4007},         {"Btn_TLS_CA_Cert", 0, 0},            {"L_PLC_Diownload", 1135, 0},
      {"CB_PLC_Enable", 1131, 1132},      {"CB_PLC_Type", 0, 1134},             {"CB_Select_Device", 0, 1137},
      {"CB_Select_IIoT_Protocol", 0, 1141}, {"L_OPC_UA_Server_Reset_Inactivity", 1190, 0},
      {"E_OPC_UA_Server_Reset_Inactivity", 0, 1191}, {"CB_PROFINET_Diagnostic", 707, 708},
      {"E_PROFINET_Diagnostic", 0, 709},  {"L_PROFINET_Diagnostic_Type", 1124, 0},
      {"E_PROFINET_PLC_NByte_Out", 0, 4011}, {"E_EthConn_Sec_DNS_IP4", 0, 1103}, {"E_MQTT_ASync_Send_Time", 0, 432},
      {"CB_MQTT_Connection_Retained", 1083, 1084}, {"CB_WiFi_Type", 0, 458},   {"L_WiFi_Channel", 518, 0},
      {"CB_WiFi_Channel", 0, 519},        {"E_WiFi_DHCP_SM4", 0, 511},          {"CB_BACnet_Slave_Enable_Accept_FDR", 1128, 1129},
      {"E_BACnet_MSTP_Master_Device_Instance", 0, 857}, {"CB_EtherCAT_Slave_Clear_Data", 1111, 1112},
      {"E_OPC_UA_Client_GAT4", 0, 1158},  {"E_WebServer_Password", 0, 1074},
  };
  for (const C& c : cases) {
    const Control_Def* d = Find_Control(c.name);
    ASSERT_NE(d, nullptr) << c.name;
    EXPECT_EQ(d->caption_text, c.caption) << c.name;
    EXPECT_EQ(d->hint_text, c.hint) << c.name;
  }
}

// Panel_By_Name returns Panel_Count for an unknown name, and that is checked first so Panels()[id]
// is never indexed out of range.
TEST(Controls, Panel_Caption_Numbers) {
  struct C {
    const char* panel;
    int text;
  };
  for (const C& c : {C{"CP_Select_Device", 1136}, C{"CP_Ethernet_Connection", 1085}, C{"CP_IOLink", 1040},
                     C{"CP_MQTT", 406}, C{"CP_Ethernet", 433}, C{"CP_TLS", 532}, C{"CP_EtherCAT_Slave", 1104},
                     C{"CP_OPC_UA_Server", 1171}, C{"CP_RS485_1", 1052}, C{"CP_PLC", 1130}}) {
    const Panel_Id id = Panel_By_Name(c.panel);
    ASSERT_NE(id, Panel_Count) << c.panel;
    EXPECT_EQ(Panels()[id].caption_text, c.text) << c.panel;
  }
}

}  // namespace
