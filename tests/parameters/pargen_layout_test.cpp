// Rows, heights and enabled states of the "Set Communication" panels, worked
// out on plain data.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Layout.h"

using namespace pargen;

namespace {

// Leads of the shown rows of a panel, top to bottom.
std::vector<std::string> Rows(const ParGen_Layout& l, Panel_Id p) {
  // Pairs each visible row lead of panel p with its y. A control counts as a lead only when its
  // row_lead field names itself, so the other controls of a row are left out.
  std::vector<std::pair<int, std::string>> rows;
  for (const Control_Def& c : Controls())
    if (c.panel == p && c.row_lead == c.name && !l[c.name].hidden) rows.push_back({l[c.name].y, c.name});
  // The sort compares y alone and is stable, so two leads at the same y keep their order from
  // Controls(). The tests compare the result with exact lists, so that order matters.
  std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<std::string> v;
  for (auto& r : rows) v.push_back(r.second);
  return v;
}

// Rows must be 28 pixels apart, every control of a row on it.
void Expect_Grid(const ParGen_Layout& l, Panel_Id p, int first_y) {
  // Row leads are expected at first_y, first_y + 28, first_y + 56 and so on. For example, with
  // first_y 12 the third lead must sit at 68.
  int y = first_y;
  for (const std::string& lead : Rows(l, p)) {
    EXPECT_EQ(l[lead].y, y) << lead;
    // Every control that Row_Controls gives for the lead must be shown, not only the lead itself.
    for (const Control_Def* c : Row_Controls(lead)) {
      EXPECT_FALSE(l[c->name].hidden) << c->name;
      // Only edits, combos, memos and buttons get a position check. Other kinds, such as the lead
      // itself, are checked only for being shown.
      if (c->kind == Kind::Edit || c->kind == Kind::Combo || c->kind == Kind::Memo || c->kind == Kind::Button) {
        // These input kinds sit 3 pixels above their row's lead. A row whose lead is at 40 puts
        // its edit at 37.
        EXPECT_EQ(l[c->name].y, y - 3) << c->name;
      }
    }
    y += 28;
  }
}

// Gives the expected panel height when `last` is its lowest control: the control's bottom edge,
// plus a 12-pixel margin, plus Header_Height. A control at y 40 with h 21 gives 73 +
// Header_Height.
int Bottom_Height(const ParGen_Layout& l, const std::string& last) {
  return l[last].y + l[last].h + 12 + Header_Height;
}

// Every combo gets the items Controls() defines for it, and the first item is selected when there
// are any. Combos without items keep no selection.
Plain_Form_State Form(int model) {
  Plain_Form_State f;
  for (const Control_Def& c : Controls())
    if (c.kind == Kind::Combo) {
      f.Set_Items(c.name, c.items);
      if (!c.items.empty()) f.Set_Index(c.name, 0);
    }
  // For models of 10000 and above, the protocol combo's defaults are replaced by four protocol
  // entries, with the first one selected.
  if (model >= 10000) {
    f.Set_Items("CB_Select_Protocol", {"PROFINET Slave", "EtherNet/IP Slave", "Modbus TCP Slave", "EtherCAT Slave"});
    f.Set_Index("CB_Select_Protocol", 0);
  }
  return f;
}

// Panel ordering runs before control placement. Tests that change only control-level state later
// call Move_GroupBoxs by itself on the same layout.
ParGen_Layout Lay(int model, const Form_State& f) {
  ParGen_Layout l;
  l.Order_TAB_Panels(model, f);
  l.Move_GroupBoxs(model, f);
  return l;
}

TEST(Layout, Panels_Stack_Without_Gaps_And_Heights_Come_From_The_Last_Row) {
  Plain_Form_State f = Form(12);
  ParGen_Layout l = Lay(12, f);
  // Model 12 shows exactly six panels; the loop below checks each one.
  ASSERT_EQ(l.Order().size(), 6u);
  int top = 0;
  for (Panel_Id p : l.Order()) {
    EXPECT_FALSE(l.Panel(p).hidden);
    // Each top must equal the sum of the heights above it, so panels touch with no gap. The final
    // sum must also match Content_Height.
    EXPECT_EQ(l.Panel(p).top, top);
    top += l.Panel(p).height;
  }
  EXPECT_EQ(l.Content_Height(), top);
  // The J1939 and Ethernet heights are both taken from the bottom of their last shown row.
  EXPECT_EQ(l.Panel(CP_J1939).height, Bottom_Height(l, "E_J1939_ID_Device"));
  EXPECT_EQ(l.Panel(CP_Ethernet).height, Bottom_Height(l, "E_Ethernet_GAT4"));
  // Model 12 hides the Ethernet DNS and port fields. It also hides the MQTT controls, whose panel
  // it does not show.
  EXPECT_TRUE(l.Hidden("E_Ethernet_DNS1"));
  EXPECT_TRUE(l.Hidden("E_Ethernet_TCP_Port"));
  EXPECT_TRUE(l.Hidden("L_Ethernet_UDP_Port"));
  EXPECT_TRUE(l.Hidden("E_MQTT_Server")) << "panel of another model";

  // A collapsed panel keeps only its header; the panels below move up.
  l.Panel(CP_IOLink).collapsed = true;
  // Stack recomputes tops after the flag changes. The check also implies that J1939 comes directly
  // after IO-Link in model 12's order.
  l.Stack();
  EXPECT_EQ(l.Panel(CP_J1939).top, l.Panel(CP_IOLink).top + Header_Height);
}

TEST(Layout, Dhcp_Disables_Address_Fields_Of_Model_16_Whatever_The_Gateway_Box) {
  Plain_Form_State f = Form(16);
  // The gateway box is unchecked here, to show that DHCP alone disables the gateway octets and the
  // box itself.
  f.Set_Checked("CB_PROFINET_GAT", false);
  f.Set_Checked("CB_EthConn_En_DHCP_Cable", true);
  ParGen_Layout l = Lay(16, f);
  // Address, mask and gateway octets, and the gateway box, are all disabled while cable DHCP is
  // on. The station name stays enabled.
  for (const char* n : {"E_PROFINET_IP1", "E_PROFINET_IP4", "E_PROFINET_SM2", "E_PROFINET_GAT1", "E_PROFINET_GAT4",
                        "CB_PROFINET_GAT"})
    EXPECT_FALSE(l[n].enabled) << n;
  EXPECT_TRUE(l["E_PROFINET_NameStation"].enabled);
  EXPECT_TRUE(l["E_EthConn_Pri_DNS_IP1"].enabled) << "DNS fields do not follow DHCP";

  // After DHCP is turned off, re-running only Move_GroupBoxs enables the fields again. So enabled
  // state is recomputed on every placement pass.
  f.Set_Checked("CB_EthConn_En_DHCP_Cable", false);
  l.Move_GroupBoxs(16, f);
  for (const char* n : {"E_PROFINET_IP1", "E_PROFINET_GAT4", "CB_PROFINET_GAT"}) EXPECT_TRUE(l[n].enabled) << n;
}

TEST(Layout, Dhcp_In_X_Family_Opc_Ua_Server_Keeps_Its_Gateway_Box_Enabled) {
  Plain_Form_State f = Form(10000);
  // IIoT index 3 makes the OPC UA Server panel shown for model 10000, as the first check confirms.
  f.Set_Index("CB_Select_IIoT_Protocol", 3);
  f.Set_Checked("CB_EthConn_En_DHCP_Cable", true);
  ParGen_Layout l = Lay(10000, f);
  EXPECT_FALSE(l.Panel(CP_OPC_UA_Server).hidden);
  // With DHCP on, the server's address octets are disabled. Unlike PROFINET in model 16, the
  // gateway box and the port stay enabled.
  for (const char* n : {"E_OPC_UA_Server_IP1", "E_OPC_UA_Server_SM4", "E_OPC_UA_Server_GAT4"})
    EXPECT_FALSE(l[n].enabled) << n;
  EXPECT_TRUE(l["CB_OPC_UA_Server_En_GAT"].enabled);
  EXPECT_TRUE(l["E_OPC_UA_Server_Port"].enabled);
  // The panel height is taken from the inactivity-reset row, so that row is the panel's last.
  EXPECT_EQ(l.Panel(CP_OPC_UA_Server).height, Bottom_Height(l, "E_OPC_UA_Server_Reset_Inactivity"));
}

TEST(Layout, Dhcp_Wifi_Box_Is_Disabled_After_Every_Layout) {
  Plain_Form_State f = Form(12);
  ParGen_Layout l = Lay(12, f);
  // The WiFi DHCP box is enabled by hand between passes. The next Move_GroupBoxs must still
  // disable it.
  l["CB_EthConn_En_DHCP_WiFi"].enabled = true;
  l.Move_GroupBoxs(12, f);
  EXPECT_FALSE(l["CB_EthConn_En_DHCP_WiFi"].enabled);
  // The EtherNet/IP tunnel port is also expected disabled in model 12.
  EXPECT_FALSE(l["E_EtherNetIP_TunnelPort"].enabled);
}

TEST(Layout, BACnet_Slave_Rows_By_Type) {
  Plain_Form_State f = Form(5);
  ParGen_Layout l = Lay(5, f);
  // Form selected slave type 0, which gives the IP rows. The IP label's y and the first octet's y
  // are kept, so the MS/TP rows can be shown to reuse them.
  const int ip_label = l["L_BACnet_IP_Slave_IP"].y;
  const int ip_octet = l["E_BACnet_IP_Slave_IP1"].y;
  EXPECT_EQ(Rows(l, CP_BACnet_Slave),
            (std::vector<std::string>{"L_BACnet_Slave_Type", "L_BACnet_IP_Slave_IP", "L_BACnet_IP_Slave_SM",
                                      "CB_BACnet_IP_Slave_GAT", "L_BACnet_IP_Slave_Port",
                                      "L_BACnet_IP_Slave_Device_Name", "L_BACnet_IP_Slave_Device_Identifier",
                                      "CB_BACnet_Slave_Desc_32_Chars", "CB_BACnet_Slave_Enable_BBMD",
                                      "CB_BACnet_Slave_Enable_Accept_FDR"}));
  Expect_Grid(l, CP_BACnet_Slave, 12);
  EXPECT_EQ(l.Panel(CP_BACnet_Slave).height, Bottom_Height(l, "CB_BACnet_Slave_Enable_Accept_FDR"));
  // Model 5 hides the Ethernet panel for the IP type. Its caption still carries the number it has
  // when shown.
  EXPECT_TRUE(l.Panel(CP_Ethernet).hidden);
  EXPECT_EQ(l.Panel(CP_Ethernet).caption.substr(0, 3), "4. ") << "numbered also while hidden";

  // Both passes are run again, because the Ethernet panel's visibility changes with the slave
  // type, as checked at the end of this test.
  f.Set_Index("CB_BACnet_Slave_Type", 1);
  l.Order_TAB_Panels(5, f);
  l.Move_GroupBoxs(5, f);
  // The MS/TP baud-rate label and combo take exactly the places of the IP label and first octet,
  // so both row sets start at the same height.
  EXPECT_EQ(l["L_BACnet_MSTP_Slave_Baudrate"].y, ip_label);
  EXPECT_EQ(l["CB_BACnet_MSTP_Slave_Baudrate"].y, ip_octet);
  EXPECT_EQ(Rows(l, CP_BACnet_Slave),
            (std::vector<std::string>{"L_BACnet_Slave_Type", "L_BACnet_MSTP_Slave_Baudrate",
                                      "L_BACnet_MSTP_Slave_Parity", "L_BACnet_MSTP_Slave_Device_Name",
                                      "L_BACnet_MSTP_Slave_MAC_Address", "L_BACnet_MSTP_Slave_Max_Master",
                                      "L_BACnet_MSTP_Slave_Max_Info_Frame", "L_BACnet_MSTP_Slave_Device_Instance",
                                      "L_BACnet_MSTP_Slave_Network", "CB_BACnet_Slave_Desc_32_Chars"}));
  Expect_Grid(l, CP_BACnet_Slave, 12);
  // The BBMD and FDR boxes belong only to the IP type. Here the height comes from the 32-character
  // description box instead.
  EXPECT_TRUE(l["CB_BACnet_Slave_Enable_BBMD"].hidden);
  EXPECT_TRUE(l["CB_BACnet_Slave_Enable_Accept_FDR"].hidden);
  EXPECT_EQ(l.Panel(CP_BACnet_Slave).height, Bottom_Height(l, "CB_BACnet_Slave_Desc_32_Chars"));
  EXPECT_FALSE(l.Panel(CP_Ethernet).hidden);
  EXPECT_EQ(l.Panel(CP_Ethernet).caption.substr(0, 3), "4. ");
}

TEST(Layout, BACnet_Master_Ms_Tp_Ends_With_Device_Instance) {
  Plain_Form_State f = Form(4);
  f.Set_Index("CB_BACnet_Master_Type", 1);
  ParGen_Layout l = Lay(4, f);
  // With master type 1 (MS/TP), the rows keep the 28-pixel grid and end with the device instance.
  // The IP polling timeout is hidden.
  Expect_Grid(l, CP_BACnet_Master, 12);
  EXPECT_EQ(Rows(l, CP_BACnet_Master).back(), "L_BACnet_MSTP_Master_Device_Instance");
  EXPECT_TRUE(l["E_BACnet_IP_Master_TimeOut_Polling"].hidden);
  EXPECT_EQ(l.Panel(CP_BACnet_Master).height, Bottom_Height(l, "E_BACnet_MSTP_Master_Device_Instance"));
}

TEST(Layout, Snmp_Agent_Version3_And_Security_Level) {
  struct C {
    bool v3;
    int level;
    const char* last_row;
    const char* height_from;
  };
  // Without version 3, the version row is last, even at level 2. With version 3, level 0 ends at
  // the security level, level 1 adds the authority mode row, and level 2 adds the privacy mode
  // row.
  for (const C& c : {C{false, 2, "L_SNMP_Agent_Version", "CB_SNMP_Agent_Version3"},
                     C{true, 0, "L_SNMP_Agent_SecurityLevel", "CB_SNMP_Agent_SecurityLevel"},
                     C{true, 1, "L_SNMP_Agent_AuthorityMode", "CB_SNMP_Agent_AuthorityMode"},
                     C{true, 2, "L_SNMP_Agent_PrivacyMode", "CB_SNMP_Agent_PrivacyMode"}}) {
    Plain_Form_State f = Form(18);
    f.Set_Checked("CB_SNMP_Agent_Version3", c.v3);
    f.Set_Index("CB_SNMP_Agent_SecurityLevel", c.level);
    ParGen_Layout l = Lay(18, f);
    // The stream output labels a failing case by its version flag and level.
    EXPECT_EQ(Rows(l, CP_SNMP_Agent).back(), c.last_row) << c.v3 << c.level;
    Expect_Grid(l, CP_SNMP_Agent, 12);
    EXPECT_EQ(l.Panel(CP_SNMP_Agent).height, Bottom_Height(l, c.height_from));
  }
}

TEST(Layout, Mqtt_Will_And_Publish_Rows) {
  struct C {
    bool will, publish;
    std::vector<std::string> tail;  // rows after Will Flag
  };
  // Will rows appear only with the will flag, and they come before the publish box. Connection
  // topic rows appear only when the publish box is checked, and they come after it.
  const std::vector<std::string> will_rows = {"L_MQTT_Will_TopicName", "L_MQTT_Will_Message", "CB_MQTT_Will_Retained",
                                              "L_MQTT_Will_QoS"};
  const std::vector<std::string> conn_rows = {"L_MQTT_Connection_TopicName", "L_MQTT_Connection_Message",
                                              "CB_MQTT_Connection_Retained"};
  // Joins the row groups in the given order, so each case's tail reads in panel order.
  auto cat = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> v;
    for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
  };
  const std::vector<std::string> pub = {"CB_MQTT_PublishTopicConnection"};
  // Username and password close the panel in every case, so the height always comes from the
  // password edit.
  const std::vector<std::string> user = {"L_MQTT_Username", "L_MQTT_Password"};
  for (const C& c : {C{false, false, cat({pub, user})}, C{true, false, cat({will_rows, pub, user})},
                     C{false, true, cat({pub, conn_rows, user})}, C{true, true, cat({will_rows, pub, conn_rows, user})}}) {
    Plain_Form_State f = Form(13);
    f.Set_Checked("CB_MQTT_WillFlag", c.will);
    f.Set_Checked("CB_MQTT_PublishTopicConnection", c.publish);
    ParGen_Layout l = Lay(13, f);
    // These six rows lead the panel whatever the will and publish boxes hold.
    std::vector<std::string> expected = {"L_MQTT_Server", "L_MQTT_Server_Port", "L_MQTT_Client_ID",
                                         "L_MQTT_Keep_Alive", "CB_MQTT_Clean_Session", "CB_MQTT_WillFlag"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(Rows(l, CP_MQTT), expected) << c.will << c.publish;
    Expect_Grid(l, CP_MQTT, 12);
    // The asynchronous send time stays hidden in all four cases.
    EXPECT_TRUE(l["E_MQTT_ASync_Send_Time"].hidden);
    EXPECT_EQ(l.Panel(CP_MQTT).height, Bottom_Height(l, "E_MQTT_Password"));
  }
}

TEST(Layout, Wifi_Rows_By_Type) {
  struct C {
    const char* what;
    int type, secure;
    bool dhcp, ip_auto;
    std::vector<std::string> rows;
    const char* height_from;
  };
  // An access point with security index 0 has no password row; index 2 adds one. DHCP adds the
  // first IP, mask and lease time rows. A client always shows the password. A client with
  // automatic address shows the name row but no address rows. A client with a fixed address shows
  // the address rows but no name, and its DHCP box adds nothing.
  const std::vector<C> cases = {
      {"access point, unsecured, no DHCP", 0, 0, false, false,
       {"L_WiFi_Type", "L_WiFi_IP", "L_WiFi_SM", "CB_WiFi_En_Gat", "CB_WiFi_En_DNS", "L_WiFi_Port", "L_WiFi_SSID",
        "L_WiFi_Secure_Type", "CB_WiFi_En_DHCP", "L_WiFi_Max_Client", "L_WiFi_Channel"},
       "CB_WiFi_Channel"},
      {"access point, WPA2, DHCP", 0, 2, true, false,
       {"L_WiFi_Type", "L_WiFi_IP", "L_WiFi_SM", "CB_WiFi_En_Gat", "CB_WiFi_En_DNS", "L_WiFi_Port", "L_WiFi_SSID",
        "L_WiFi_Secure_Type", "L_WiFi_Password", "CB_WiFi_En_DHCP", "L_WiFi_DHCP_First_IP", "L_WiFi_DHCP_SM",
        "L_WiFi_Lease_Time", "L_WiFi_Max_Client", "L_WiFi_Channel"},
       "CB_WiFi_Channel"},
      {"client, automatic address", 1, 0, false, true,
       {"L_WiFi_Type", "CB_WiFi_IP_Auto", "L_WiFi_Name", "L_WiFi_Port", "L_WiFi_SSID", "L_WiFi_Password"},
       "E_WiFi_Password"},
      {"client, fixed address", 1, 0, true, false,
       {"L_WiFi_Type", "CB_WiFi_IP_Auto", "L_WiFi_IP", "L_WiFi_SM", "CB_WiFi_En_Gat", "CB_WiFi_En_DNS",
        "L_WiFi_Port", "L_WiFi_SSID", "L_WiFi_Password"},
       "E_WiFi_Password"},
  };
  for (const C& c : cases) {
    Plain_Form_State f = Form(13);
    f.Set_Index("CB_WiFi_Type", c.type);
    f.Set_Index("CB_WiFi_Secure_Type", c.secure);
    f.Set_Checked("CB_WiFi_En_DHCP", c.dhcp);
    f.Set_Checked("CB_WiFi_IP_Auto", c.ip_auto);
    ParGen_Layout l = Lay(13, f);
    EXPECT_EQ(Rows(l, CP_WiFi), c.rows) << c.what;
    Expect_Grid(l, CP_WiFi, 12);
    // The WPS box is hidden for every type tested.
    EXPECT_TRUE(l["CB_WiFi_En_WPS"].hidden) << c.what;
    // Access-point heights come from the channel combo and client heights from the password edit,
    // matching each last row.
    EXPECT_EQ(l.Panel(CP_WiFi).height, Bottom_Height(l, c.height_from)) << c.what;
  }
}

TEST(Layout, Wifi_Direct_Keeps_The_Previous_Layout) {
  Plain_Form_State f = Form(13);
  f.Set_Index("CB_WiFi_Type", 1);
  ParGen_Layout l = Lay(13, f);
  const std::vector<std::string> before = Rows(l, CP_WiFi);
  const int height = l.Panel(CP_WiFi).height;
  // After switching to type 2, only the placement pass runs. The rows and height left by type 1
  // must stay exactly as they were.
  f.Set_Index("CB_WiFi_Type", 2);
  l.Move_GroupBoxs(13, f);
  EXPECT_EQ(Rows(l, CP_WiFi), before);
  EXPECT_EQ(l.Panel(CP_WiFi).height, height);
}

TEST(Layout, Tls_Rows) {
  struct C {
    bool enable, server, client;
    std::vector<std::string> rows;
    const char* height_from;
  };
  // With TLS disabled, only the enable row shows, whatever the two auth boxes hold. The height
  // then comes from the enable box itself.
  const std::vector<C> cases = {
      {false, true, true, {"CB_TLS_Enable"}, "CB_TLS_Enable"},
      {true, false, true,
       {"CB_TLS_Enable", "CB_TLS_En_Server_Auth", "CB_TLS_En_Client_Auth", "L_TLS_CA_Cert", "L_TLS_Client_Cert",
        "L_TLS_Client_Cert_Key", "L_TLS_Client_Cert_Key_Pass"},
       "E_TLS_Client_Cert_Key_Pass"},
      {true, true, false,
       {"CB_TLS_Enable", "CB_TLS_En_Server_Auth", "L_TLS_Server_Cert", "CB_TLS_En_Client_Auth"},
       "CB_TLS_En_Client_Auth"},
  };
  for (const C& c : cases) {
    Plain_Form_State f = Form(13);
    f.Set_Checked("CB_TLS_Enable", c.enable);
    f.Set_Checked("CB_TLS_En_Server_Auth", c.server);
    f.Set_Checked("CB_TLS_En_Client_Auth", c.client);
    ParGen_Layout l = Lay(13, f);
    EXPECT_EQ(Rows(l, CP_TLS), c.rows);
    // With server auth, the server certificate row sits between the two boxes and breaks the plain
    // grid. So positions are checked relative to the server rows instead.
    if (c.enable && c.server) {
      // The client box goes 28 below the server certificate's text box.
      EXPECT_EQ(l["CB_TLS_En_Client_Auth"].y, l["E_TLS_Server_Cert"].y + 28);
      // The server certificate label sits one 28-pixel step below the server box.
      EXPECT_EQ(l["L_TLS_Server_Cert"].y, l["CB_TLS_En_Server_Auth"].y + 28);
    } else {
      Expect_Grid(l, CP_TLS, 12);
    }
    EXPECT_EQ(l.Panel(CP_TLS).height, Bottom_Height(l, c.height_from));
    // With client auth, the four certificate rows follow the client box. Their buttons are placed
    // on the same y as their edits and are shown.
    if (c.enable && c.client) {
      EXPECT_EQ(l["Btn_TLS_CA_Cert"].y, l["E_TLS_CA_Cert"].y);
      EXPECT_FALSE(l["Btn_TLS_Client_Cert_Key"].hidden);
    }
  }
}

TEST(Layout, Profinet_Rows_By_Model_And_Plc) {
  // Model 16: tunnelling port shown, diagnostic rows take the byte-count rows.
  Plain_Form_State f = Form(16);
  // Model 16 lists the tunnelling port row after the gateway box and ends with the diagnostic
  // type.
  ParGen_Layout l = Lay(16, f);
  EXPECT_EQ(Rows(l, CP_PROFINET),
            (std::vector<std::string>{"L_PROFINET_IP", "L_PROFINET_SM", "CB_PROFINET_GAT", "L_PROFINET_TunnelPort",
                                      "L_PROFINET_NameStation", "CB_PROFINET_Diagnostic",
                                      "L_PROFINET_Diagnostic_Type"}));
  Expect_Grid(l, CP_PROFINET, 12);
  EXPECT_EQ(l.Panel(CP_PROFINET).height, Bottom_Height(l, "CB_PROFINET_Diagnostic_Type"));

  // X family with the PLC enabled: the PLC byte rows follow the diagnostic type.
  Plain_Form_State x = Form(10000);
  x.Set_Checked("CB_PLC_Enable", true);
  ParGen_Layout lx = Lay(10000, x);
  // X-family PROFINET has no tunnelling port row. The two PLC byte rows are appended only while
  // the PLC is enabled.
  const std::vector<std::string> base = {"L_PROFINET_IP", "L_PROFINET_SM", "CB_PROFINET_GAT", "L_PROFINET_NameStation",
                                         "CB_PROFINET_Diagnostic", "L_PROFINET_Diagnostic_Type"};
  std::vector<std::string> with_plc = base;
  with_plc.push_back("L_PROFINET_PLC_NByte_In");
  with_plc.push_back("L_PROFINET_PLC_NByte_Out");
  EXPECT_EQ(Rows(lx, CP_PROFINET), with_plc);
  Expect_Grid(lx, CP_PROFINET, 12);
  const int tall = lx.Panel(CP_PROFINET).height;
  EXPECT_EQ(tall, Bottom_Height(lx, "E_PROFINET_PLC_NByte_Out"));

  // Turning the PLC off removes two rows, so the height falls by exactly 2 * 28, that is 56
  // pixels.
  x.Set_Checked("CB_PLC_Enable", false);
  lx.Move_GroupBoxs(10000, x);
  EXPECT_EQ(Rows(lx, CP_PROFINET), base);
  EXPECT_EQ(lx.Panel(CP_PROFINET).height, tall - 2 * 28);
  // The PLC panel starts right after PROFINET and the web server panel. That places the web server
  // panel between them, with no gap.
  EXPECT_EQ(lx.Panel(CP_PLC).top, lx.Panel(CP_PROFINET).top + lx.Panel(CP_PROFINET).height + 0 +
                                      lx.Panel(CP_WebServer).height);
}

TEST(Layout, Every_Model_And_Protocol_Choice_Lays_Out_Every_Shown_Panel) {
  const std::vector<std::string> protocols = {"", "PROFINET Slave", "EtherNet/IP Slave", "Modbus TCP Slave",
                                              "EtherCAT Slave"};
  std::vector<int> models;
  // Models 0 to 19 are tested, plus several others, including -1. Only 10000, 11000 and 20000
  // count as X family here, even though 10001 and 25000 are above 10000.
  for (int m = 0; m <= 19; ++m) models.push_back(m);
  for (int m : {10000, 11000, 20000, 10001, 25000, -1}) models.push_back(m);
  for (int model : models) {
    const bool x = model == 10000 || model == 11000 || model == 20000;
    // X-family models also loop over five protocol choices, one of them empty, and four IIoT
    // indices. Every combination is tried with both BACnet types.
    for (size_t s = 0; s < (x ? protocols.size() : 1); ++s)
      for (int iiot = 0; iiot < (x ? 4 : 1); ++iiot)
        for (int bacnet = 0; bacnet < 2; ++bacnet) {
          Plain_Form_State f = Form(model);
          // The protocol list is replaced by one entry, so index 0 selects exactly the protocol
          // under test, or the empty string.
          f.Set_Items("CB_Select_Protocol", {protocols[s]});
          f.Set_Index("CB_Select_Protocol", 0);
          f.Set_Index("CB_Select_IIoT_Protocol", iiot);
          f.Set_Index("CB_BACnet_Slave_Type", bacnet);
          f.Set_Index("CB_BACnet_Master_Type", bacnet);
          ParGen_Layout l;
          // ASSERT_NO_THROW ends the test at the first model whose pass throws, before the panel
          // checks for it run.
          ASSERT_NO_THROW(l.Order_TAB_Panels(model, f)) << model;
          ASSERT_NO_THROW(l.Move_GroupBoxs(model, f)) << model;
          int top = 0;
          for (Panel_Id p : l.Order()) {
            EXPECT_EQ(l.Panel(p).top, top) << model << " " << Panels()[p].name;
            // Every shown panel was sized from a control below its header.
            EXPECT_GT(l.Panel(p).height, Header_Height + 12) << model << " " << Panels()[p].name;
            top += l.Panel(p).height;
          }
          // These four models must show no panel at all, whatever the choices.
          if (model == 10 || model == 10001 || model == 25000 || model == -1) {
            EXPECT_TRUE(l.Order().empty());
          }
        }
  }
}

TEST(Layout, Dot_Moves_Only_Within_The_Chains_Of_The_Model) {
  struct C {
    int model;
    const char* edit;
    const char* next;
  };
  // Each case names an edit and the edit that Next_Octet gives after it. An empty string means no
  // next edit: the last octet of a chain, an edit in a chain the model does not use, or an edit
  // that is not an octet at all.
  const std::vector<C> cases = {
      {12, "E_Ethernet_IP1", "E_Ethernet_IP2"},
      {12, "E_Ethernet_IP4", "E_Ethernet_SM1"},
      {12, "E_Ethernet_SM4", "E_Ethernet_GAT1"},
      {12, "E_Ethernet_GAT4", ""},
      {12, "E_EthConn_Pri_DNS_IP4", "E_EthConn_Sec_DNS_IP1"},
      {12, "E_EthConn_Sec_DNS_IP4", ""},
      {12, "E_PROFINET_IP1", ""},
      {16, "E_Ethernet_IP1", ""},
      {16, "E_PROFINET_IP4", "E_PROFINET_SM1"},
      {13, "E_WiFi_GAT4", "E_WiFi_DNS1"},
      {13, "E_WiFi_DNS4", ""},
      {13, "E_WiFi_DHCP_First_IP4", "E_WiFi_DHCP_SM1"},
      {2, "E_ModbusTCPMaster_SM4", "E_ModbusTCPMaster_GAT1"},
      {3, "E_ModbusTCPSlave_IP1", "E_ModbusTCPSlave_IP2"},
      {4, "E_BACnet_IP_Master_IP4", "E_BACnet_IP_Master_SM1"},
      {5, "E_BACnet_IP_Slave_IP4", "E_BACnet_IP_Slave_SM1"},
      {5, "E_BACnet_IP_Master_IP1", ""},
      {17, "E_SNMP_Manager_IP1", "E_SNMP_Manager_IP2"},
      {18, "E_SNMP_Agent_GAT3", "E_SNMP_Agent_GAT4"},
      {11, "E_EtherNetIP_SM4", "E_EtherNetIP_GAT1"},
      {10000, "E_OPC_UA_Client_IP4", "E_OPC_UA_Client_SM1"},
      {11000, "E_OPC_UA_Server_SM4", "E_OPC_UA_Server_GAT1"},
      {10000, "E_Ethernet_IP1", "E_Ethernet_IP2"},
      {20000, "E_Ethernet_IP1", ""},
      {20000, "E_PROFINET_IP1", ""},
      {20000, "E_EthConn_Pri_DNS_IP1", "E_EthConn_Pri_DNS_IP2"},
      {12, "E_J1939_TimeOut", ""},
  };
  // Chains run across address, mask and gateway, so IP4 leads to SM1 and SM4 to GAT1. The two DNS
  // addresses join in the same way.
  for (const C& c : cases) EXPECT_EQ(Next_Octet(c.model, c.edit), c.next) << c.model << " " << c.edit;
}

}  // namespace
