/*
 * Computes the layout of the communication window as plain data, without widgets. The constructor
 * copies every control's design geometry; Order_TAB_Panels then picks, numbers and orders the
 * shown panels from the model and the protocol choices, and Move_GroupBoxs runs each panel's rule
 * through Protocol_Panel. Each rule shows, hides and moves rows, enables or disables address edits
 * by the cable DHCP box, and sizes its panel from its last control, after which Stack assigns
 * panel tops. Order_TAB_Panels must run first, because Stack walks order_ and the PROFINET rule
 * reads the PLC panel's hidden flag. Next_Octet is separate and only maps an octet edit to the
 * next one in its chain.
 */
#include "parameters/ParGen_Layout.h"

#include <algorithm>
#include <stdexcept>

#include "common/UDevice_Models.h"

namespace pargen {

namespace {

// Space added below the bottom edge of a panel's last control by Set_Height.
constexpr int Bottom_Margin = 12;

// The twelve octet edits of an address block, IP1 .. GAT4.
std::vector<std::string> Standard_Chain(const std::string& prefix) {
  // Builds the edit names in focus order, for example prefix "E_Ethernet_" gives E_Ethernet_IP1 ..
  // IP4, then SM1 .. SM4, then GAT1 .. GAT4.
  std::vector<std::string> v;
  for (const char* part : {"IP", "SM", "GAT"})
    for (int i = 1; i <= 4; ++i) v.push_back(prefix + part + std::to_string(i));
  return v;
}

std::vector<std::string> Octets(const std::string& prefix) {
  // For example prefix "E_WiFi_DNS" gives E_WiFi_DNS1 .. E_WiFi_DNS4.
  std::vector<std::string> v;
  for (int i = 1; i <= 4; ++i) v.push_back(prefix + std::to_string(i));
  return v;
}

}  // namespace

// Wrappers that turn a protocol list's item text into the codes that Panel_Set and
// Append_Protocol_Choice_Panels take.
int Slave_Protocol_Code(const std::string& text) { return Str_To_Slave_Protocol(text); }
int IIoT_Protocol_Code(const std::string& text) { return Str_To_IIoT_Protocol(text); }

// The design table is built once, on the first construction, and every later layout copies it, so
// ctl_ always has one entry per Controls() element, in that order; the panels keep their default
// state, hidden.
ParGen_Layout::ParGen_Layout() {
  // Every layout starts from the same design places.
  static const std::vector<Geometry> design = [] {
    std::vector<Geometry> v;
    for (const Control_Def& c : Controls()) {
      Geometry g;
      g.x = c.x;
      g.y = c.y;
      g.w = c.w;
      g.h = c.h;
      // Controls flagged always_disabled start disabled, and no rule in this file enables them
      // again, except where a rule sets enabled explicitly.
      g.enabled = !c.always_disabled;
      v.push_back(g);
    }
    return v;
  }();
  ctl_ = design;
}

// Turns the name into an index from the offset of its definition within Controls(), which is valid
// only because ctl_ is parallel to Controls(). An unknown name throws std::out_of_range, so every
// name a rule uses must exist in the control table.
Geometry& ParGen_Layout::operator[](const std::string& name) {
  const Control_Def* d = Find_Control(name);
  if (!d) throw std::out_of_range("no control " + name);
  return ctl_[static_cast<size_t>(d - Controls().data())];
}

const Geometry& ParGen_Layout::operator[](const std::string& name) const {
  const Control_Def* d = Find_Control(name);
  if (!d) throw std::out_of_range("no control " + name);
  return ctl_[static_cast<size_t>(d - Controls().data())];
}

// A name that is not a control is tried as a panel name, and Panel_Count, meaning no such panel,
// counts as hidden. A known control is hidden if its own flag or its panel's flag is set.
bool ParGen_Layout::Hidden(const std::string& name) const {
  const Control_Def* d = Find_Control(name);
  if (!d) {
    const Panel_Id p = Panel_By_Name(name);
    return p == Panel_Count || Panel(p).hidden;
  }
  return ctl_[static_cast<size_t>(d - Controls().data())].hidden || Panel(d->panel).hidden;
}

void ParGen_Layout::Order_TAB_Panels(int model, const Form_State& f) {
  const int S = Slave_Protocol_Code(f.Item_Text("CB_Select_Protocol"));
  const int I = IIoT_Protocol_Code(f.Item_Text("CB_Select_IIoT_Protocol"));
  // A negative index, as when no BACnet type is selected, is passed on as 0.
  const int bacnet = f.Index("CB_BACnet_Slave_Type");
  const std::vector<Panel_Slot> set = Panel_Set(model, S, I, bacnet < 0 ? 0 : bacnet);
  // Every panel is first reset to hidden with no tab order, so panels outside the new set never
  // keep a place from an earlier call.
  for (Panel_State& p : panels_) {
    p.hidden = true;
    p.tab_order = -1;
  }
  order_.clear();
  // The position in the set becomes both the tab order and the stacking order, so the first slot
  // gets tab_order 0 and ends up on top.
  for (size_t i = 0; i < set.size(); ++i) {
    Panel_State& p = Panel(set[i].panel);
    p.hidden = false;
    p.caption = set[i].Caption();
    p.tab_order = static_cast<int>(i);
    order_.push_back(set[i].panel);
  }
  // The BACnet slave's Ethernet panel is number 4 whether shown or not.
  if (Traits_Of(model).ethernet == Ethernet_Panel::With_MSTP) Panel(CP_Ethernet).caption = Panel_Slot{CP_Ethernet, 4, Panels()[CP_Ethernet].caption_text}.Caption();
  Stack();
}

// Each shown panel starts where the previous one ends, and a collapsed panel takes only
// Header_Height. For example, shown heights of 40 and 120 give tops of 0 and 40.
void ParGen_Layout::Stack() {
  int y = 0;
  for (Panel_Id id : order_) {
    Panel_State& p = Panel(id);
    if (p.hidden) continue;
    p.top = y;
    y += p.Shown_Height();
  }
}

// Gives the same sum as the final y in Stack, so the two agree as long as no flag changes between
// the calls.
int ParGen_Layout::Content_Height() const {
  int y = 0;
  for (Panel_Id id : order_)
    if (!Panel(id).hidden) y += Panel(id).Shown_Height();
  return y;
}

void ParGen_Layout::Show_Row(const std::string& lead) {
  const Control_Def* d = Find_Control(lead);
  // An unknown lead is ignored here, whereas operator[] would throw for it.
  if (d) Show_Row_At(lead, d->y);
}

// y is the top of the row's labels. Text boxes, memos, combos and buttons go 3 higher so that
// their text lines up with the label, and a dot goes 1 lower when the row is led by a check box.
// For y = 100 this gives a label at 100, an edit at 97 and a dot at 101 after a check box lead.
void ParGen_Layout::Show_Row_At(const std::string& lead, int y) {
  const Control_Def* lead_def = Find_Control(lead);
  const bool check_lead = lead_def && lead_def->kind == Kind::Check;
  for (const Control_Def* c : Row_Controls(lead)) {
    Geometry& g = (*this)[c->name];
    g.hidden = false;
    switch (c->kind) {
      case Kind::Label:
      case Kind::Check:
      case Kind::Link:
        g.y = y;
        break;
      case Kind::Edit:
      case Kind::Memo:
      case Kind::Combo:
      case Kind::Button:  // the "..." button sits at its text box's top
        g.y = y - 3;
        break;
      case Kind::Dot:
        g.y = check_lead ? y + 1 : y;
        break;
    }
  }
}

void ParGen_Layout::Hide_Row(const std::string& lead) {
  // Only the hidden flag changes and y stays as it was, so Label_Top on a hidden lead still gives
  // its last position.
  for (const Control_Def* c : Row_Controls(lead)) (*this)[c->name].hidden = true;
}

// The height is taken from the last control's current place, so call it only after that control
// has been placed. For y = 200 and h = 21 the height is 200 + 21 + 12 + Header_Height.
void ParGen_Layout::Set_Height(Panel_Id p, const std::string& last) {
  const Geometry& g = (*this)[last];
  Panel(p).height = g.y + g.h + Bottom_Margin + Header_Height;
}

// Checking the cable DHCP box disables all twelve octet edits of the block, and with with_check
// set, its gateway check box too. The box is read even when the Ethernet connection panel is
// hidden.
void ParGen_Layout::Dhcp_Rule(const Form_State& f, const std::string& block, const std::string& gat_check,
                              bool with_check) {
  const bool on = !f.Checked("CB_EthConn_En_DHCP_Cable");
  for (const std::string& n : Standard_Chain(block)) (*this)[n].enabled = on;
  if (with_check) (*this)[gat_check].enabled = on;
}

void ParGen_Layout::Ethernet_Connection() {
  (*this)["CB_EthConn_En_DHCP_WiFi"].enabled = false;
  Set_Height(CP_Ethernet_Connection, "E_EthConn_Sec_DNS_IP4");
}

void ParGen_Layout::Ethernet(const Form_State& f) {
  // The DNS, TCP port and UDP port rows are always hidden here, so the panel ends at the gateway's
  // last octet.
  Hide_Row("CB_Ethernet_DNS");
  Hide_Row("L_Ethernet_TCP_Port");
  Hide_Row("L_Ethernet_UDP_Port");
  Set_Height(CP_Ethernet, "E_Ethernet_GAT4");
  Dhcp_Rule(f, "E_Ethernet_", "CB_Ethernet_En_GAT");
}

// Type index 0 shows the IP rows at their design places, and index 1 stacks the MS/TP rows from
// where the IP rows begin. Any other index changes nothing, not even the panel height.
void ParGen_Layout::BACnet(const Form_State& f, bool master) {
  const std::string side = master ? "Master" : "Slave";
  const std::string type = master ? "CB_BACnet_Master_Type" : "CB_BACnet_Slave_Type";
  const std::string ip = "BACnet_IP_" + side;
  const std::string mstp = "BACnet_MSTP_" + side;
  const Panel_Id panel = master ? CP_BACnet_Master : CP_BACnet_Slave;
  std::vector<std::string> ip_rows = {"L_" + ip + "_IP", "L_" + ip + "_SM", "CB_" + ip + "_GAT",
                                      "L_" + ip + "_Port", "L_" + ip + "_Device_Name", "L_" + ip + "_Device_Identifier"};
  if (master) ip_rows.push_back("L_BACnet_IP_Master_TimeOut_Polling");
  std::vector<std::string> mstp_rows = {"L_" + mstp + "_Baudrate",      "L_" + mstp + "_Parity",
                                        "L_" + mstp + "_Device_Name",   "L_" + mstp + "_MAC_Address",
                                        "L_" + mstp + "_Max_Master",    "L_" + mstp + "_Max_Info_Frame",
                                        "L_" + mstp + "_Device_Instance"};
  if (!master) mstp_rows.push_back("L_BACnet_MSTP_Slave_Network");

  if (f.Index(type) == 0) {
    for (const std::string& r : ip_rows) Show_Row(r);
    Dhcp_Rule(f, "E_" + ip + "_", "CB_" + ip + "_GAT");
    for (const std::string& r : mstp_rows) Hide_Row(r);
    if (master) {
      Set_Height(panel, "E_BACnet_IP_Master_TimeOut_Polling");
    } else {
      // In the slave's IP mode the three check rows go one Row_Pitch apart, starting one pitch
      // below the Device_Identifier label.
      int y = Label_Top("L_BACnet_IP_Slave_Device_Identifier") + Row_Pitch;
      Show_Row_At("CB_BACnet_Slave_Desc_32_Chars", y);
      Show_Row_At("CB_BACnet_Slave_Enable_BBMD", y + Row_Pitch);
      Show_Row_At("CB_BACnet_Slave_Enable_Accept_FDR", y + 2 * Row_Pitch);
      Set_Height(panel, "CB_BACnet_Slave_Enable_Accept_FDR");
    }
  } else if (f.Index(type) == 1) {
    for (const std::string& r : ip_rows) Hide_Row(r);
    // The hidden IP address label keeps its place, so the first MS/TP row takes the position of
    // the first IP row.
    int y = Label_Top("L_" + ip + "_IP");
    for (const std::string& r : mstp_rows) {
      Show_Row_At(r, y);
      y += Row_Pitch;
    }
    if (master) {
      Set_Height(panel, "E_BACnet_MSTP_Master_Device_Instance");
    } else {
      // In the slave's MS/TP mode only the 32-character description row follows the network row,
      // and the BBMD and FDR rows are hidden.
      Show_Row_At("CB_BACnet_Slave_Desc_32_Chars", Label_Top("L_BACnet_MSTP_Slave_Network") + Row_Pitch);
      Hide_Row("CB_BACnet_Slave_Enable_BBMD");
      Hide_Row("CB_BACnet_Slave_Enable_Accept_FDR");
      Set_Height(panel, "CB_BACnet_Slave_Desc_32_Chars");
    }
  }
}

void ParGen_Layout::PROFINET(int model, const Form_State& f) {
  // The four byte-count rows are hidden first, and only the protocol-choice branch may show two of
  // them again.
  Hide_Row("L_PROFINET_NByte_In");
  Hide_Row("L_PROFINET_NByte_Out");
  Hide_Row("L_PROFINET_PLC_NByte_In");
  Hide_Row("L_PROFINET_PLC_NByte_Out");
  if (Is_Protocol_Choice_Model(model)) {
    // The tunnel port's design row becomes the start of the stack: the station name, the
    // diagnostic check and the diagnostic type follow one pitch apart.
    const int y = Find_Control("L_PROFINET_TunnelPort")->y;
    Hide_Row("L_PROFINET_TunnelPort");
    Show_Row_At("L_PROFINET_NameStation", y);
    Show_Row_At("CB_PROFINET_Diagnostic", y + Row_Pitch);
    Show_Row_At("L_PROFINET_Diagnostic_Type", y + 2 * Row_Pitch);
    // The PLC byte rows appear only when Order_TAB_Panels has shown the PLC panel and the PLC
    // enable box is checked.
    if (!Panel(CP_PLC).hidden && f.Checked("CB_PLC_Enable")) {
      Show_Row_At("L_PROFINET_PLC_NByte_In", y + 3 * Row_Pitch);
      Show_Row_At("L_PROFINET_PLC_NByte_Out", y + 4 * Row_Pitch);
      Set_Height(CP_PROFINET, "E_PROFINET_PLC_NByte_Out");
    } else {
      Set_Height(CP_PROFINET, "CB_PROFINET_Diagnostic_Type");
    }
  } else if (Is_Single_Protocol(model)) {
    Show_Row("L_PROFINET_TunnelPort");
    Show_Row("L_PROFINET_NameStation");
    // On single-protocol models the two diagnostic rows take the design places of the hidden
    // byte-count rows.
    Show_Row_At("CB_PROFINET_Diagnostic", Find_Control("L_PROFINET_NByte_In")->y);
    Show_Row_At("L_PROFINET_Diagnostic_Type", Find_Control("L_PROFINET_NByte_Out")->y);
    Set_Height(CP_PROFINET, "CB_PROFINET_Diagnostic_Type");
  }
  // This runs for every model, including those matching neither branch, for which it is the only
  // step.
  Dhcp_Rule(f, "E_PROFINET_", "CB_PROFINET_GAT");
}

void ParGen_Layout::SNMP_Agent(const Form_State& f) {
  const char* auth[] = {"L_SNMP_Agent_Authority", "L_SNMP_Agent_AuthorityMode"};
  const char* priv[] = {"L_SNMP_Agent_Privacy", "L_SNMP_Agent_PrivacyMode"};
  // Without version 3 every v3 row is hidden. Security level 0 shows only the user and level rows,
  // level 1 adds the authority rows, and any other index, -1 included, adds the privacy rows too.
  if (!f.Checked("CB_SNMP_Agent_Version3")) {
    for (const char* r : {"L_SNMP_Agent_User", "L_SNMP_Agent_SecurityLevel", "L_SNMP_Agent_Authority",
                          "L_SNMP_Agent_AuthorityMode", "L_SNMP_Agent_Privacy", "L_SNMP_Agent_PrivacyMode"})
      Hide_Row(r);
    Set_Height(CP_SNMP_Agent, "CB_SNMP_Agent_Version3");
  } else {
    Show_Row("L_SNMP_Agent_User");
    Show_Row("L_SNMP_Agent_SecurityLevel");
    const int level = f.Index("CB_SNMP_Agent_SecurityLevel");
    if (level == 0) {
      for (const char* r : auth) Hide_Row(r);
      for (const char* r : priv) Hide_Row(r);
      Set_Height(CP_SNMP_Agent, "CB_SNMP_Agent_SecurityLevel");
    } else if (level == 1) {
      for (const char* r : auth) Show_Row(r);
      for (const char* r : priv) Hide_Row(r);
      Set_Height(CP_SNMP_Agent, "CB_SNMP_Agent_AuthorityMode");
    } else {
      for (const char* r : auth) Show_Row(r);
      for (const char* r : priv) Show_Row(r);
      Set_Height(CP_SNMP_Agent, "CB_SNMP_Agent_PrivacyMode");
    }
  }
  Dhcp_Rule(f, "E_SNMP_Agent_", "CB_SNMP_Agent_GAT");
}

void ParGen_Layout::MQTT(const Form_State& f) {
  const char* will[] = {"L_MQTT_Will_TopicName", "L_MQTT_Will_Message", "CB_MQTT_Will_Retained", "L_MQTT_Will_QoS"};
  int y;
  // y is a running cursor. With the will flag set, the will rows stay at their design places and
  // the next row goes one pitch below the QoS label; without it, the next row takes the topic name
  // row's design place.
  if (f.Checked("CB_MQTT_WillFlag")) {
    for (const char* r : will) Show_Row(r);
    y = Label_Top("L_MQTT_Will_QoS") + Row_Pitch;
  } else {
    for (const char* r : will) Hide_Row(r);
    y = Find_Control("L_MQTT_Will_TopicName")->y;
  }
  Show_Row_At("CB_MQTT_PublishTopicConnection", y);
  y += Row_Pitch;
  const char* conn[] = {"L_MQTT_Connection_TopicName", "L_MQTT_Connection_Message", "CB_MQTT_Connection_Retained"};
  // The connection rows are stacked one pitch apart only when their check box is set, so the
  // username and password rows move up when it is not.
  if (f.Checked("CB_MQTT_PublishTopicConnection")) {
    for (const char* r : conn) {
      Show_Row_At(r, y);
      y += Row_Pitch;
    }
  } else {
    for (const char* r : conn) Hide_Row(r);
  }
  Show_Row_At("L_MQTT_Username", y);
  y += Row_Pitch;
  Show_Row_At("L_MQTT_Password", y);
  // The asynchronous send time row is always hidden.
  Hide_Row("L_MQTT_ASync_Send_Time");
  Set_Height(CP_MQTT, "E_MQTT_Password");
}

void ParGen_Layout::WiFi(const Form_State& f) {
  // place puts a row at the cursor and advances it by one Row_Pitch, starting one pitch below the
  // type label. Type 0 and type 1 each lay out their own sequence of rows, and any other index
  // changes nothing.
  const int type = f.Index("CB_WiFi_Type");
  int y = Label_Top("L_WiFi_Type") + Row_Pitch;
  auto place = [&](const char* lead) {
    Show_Row_At(lead, y);
    y += Row_Pitch;
  };
  const char* addr[] = {"L_WiFi_IP", "L_WiFi_SM", "CB_WiFi_En_Gat", "CB_WiFi_En_DNS"};
  const char* dhcp[] = {"L_WiFi_DHCP_First_IP", "L_WiFi_DHCP_SM", "L_WiFi_Lease_Time"};
  if (type == 0) {
    Hide_Row("CB_WiFi_IP_Auto");
    for (const char* r : addr) place(r);
    place("L_WiFi_Port");
    Hide_Row("CB_WiFi_En_WPS");
    place("L_WiFi_SSID");
    place("L_WiFi_Secure_Type");
    // The password row is placed only for a security type other than index 0; otherwise the rows
    // below move up one pitch.
    if (f.Index("CB_WiFi_Secure_Type") != 0)
      place("L_WiFi_Password");
    else
      Hide_Row("L_WiFi_Password");
    place("CB_WiFi_En_DHCP");
    if (f.Checked("CB_WiFi_En_DHCP")) {
      for (const char* r : dhcp) place(r);
    } else {
      for (const char* r : dhcp) Hide_Row(r);
    }
    Hide_Row("L_WiFi_Name");
    place("L_WiFi_Max_Client");
    place("L_WiFi_Channel");
    Set_Height(CP_WiFi, "CB_WiFi_Channel");
  } else if (type == 1) {
    // For type 1 the automatic IP box decides between the manual address rows and the name row.
    // The DHCP, client count and channel rows are always hidden, and the panel ends at the
    // password.
    place("CB_WiFi_IP_Auto");
    if (!f.Checked("CB_WiFi_IP_Auto")) {
      for (const char* r : addr) place(r);
      Hide_Row("L_WiFi_Name");
    } else {
      for (const char* r : addr) Hide_Row(r);
      place("L_WiFi_Name");
    }
    place("L_WiFi_Port");
    Hide_Row("CB_WiFi_En_WPS");
    place("L_WiFi_SSID");
    Hide_Row("L_WiFi_Secure_Type");
    place("L_WiFi_Password");
    Hide_Row("CB_WiFi_En_DHCP");
    for (const char* r : dhcp) Hide_Row(r);
    Hide_Row("L_WiFi_Max_Client");
    Hide_Row("L_WiFi_Channel");
    Set_Height(CP_WiFi, "E_WiFi_Password");
  }
  // "WiFi Direct": the panel stays as the previous type laid it out.
}

void ParGen_Layout::TLS(const Form_State& f) {
  const char* client_rows[] = {"L_TLS_CA_Cert", "L_TLS_Client_Cert", "L_TLS_Client_Cert_Key",
                               "L_TLS_Client_Cert_Key_Pass"};
  // With TLS off only the enable row remains, and the panel ends there.
  if (!f.Checked("CB_TLS_Enable")) {
    Hide_Row("CB_TLS_En_Server_Auth");
    Hide_Row("L_TLS_Server_Cert");
    Hide_Row("CB_TLS_En_Client_Auth");
    for (const char* r : client_rows) Hide_Row(r);
    Set_Height(CP_TLS, "CB_TLS_Enable");
    return;
  }
  Show_Row("CB_TLS_En_Server_Auth");
  int y = Label_Top("CB_TLS_En_Server_Auth") + Row_Pitch;
  if (f.Checked("CB_TLS_En_Server_Auth")) {
    Show_Row("L_TLS_Server_Cert");
    // The cursor follows the server certificate edit's current place, which is 3 above its label,
    // so the client row goes one pitch below that edit.
    y = (*this)["E_TLS_Server_Cert"].y + Row_Pitch;
  } else {
    Hide_Row("L_TLS_Server_Cert");
  }
  Show_Row_At("CB_TLS_En_Client_Auth", y);
  y += Row_Pitch;
  if (f.Checked("CB_TLS_En_Client_Auth")) {
    for (const char* r : client_rows) {
      Show_Row_At(r, y);
      y += Row_Pitch;
    }
    Set_Height(CP_TLS, "E_TLS_Client_Cert_Key_Pass");
  } else {
    for (const char* r : client_rows) Hide_Row(r);
    Set_Height(CP_TLS, "CB_TLS_En_Client_Auth");
  }
}

// Panels without a rule of their own are only sized to a fixed last control. Panels with address
// blocks also apply the DHCP rule, and the rest delegate to their own method.
void ParGen_Layout::Protocol_Panel(int model, Panel_Id p, const Form_State& f) {
  switch (p) {
    case CP_Select_Device: Set_Height(p, "CB_Select_Device"); break;
    case CP_Select_Protocol: Set_Height(p, "CB_Select_Protocol"); break;
    case CP_Select_IIoT_Protocol: Set_Height(p, "CB_Select_IIoT_Protocol"); break;
    case CP_Ethernet_Connection: Ethernet_Connection(); break;
    case CP_IOLink: Set_Height(p, "CB_IOLink_SelectDevice"); break;
    case CP_Modbus_Master: Set_Height(p, "E_ModbusMaster_CyclicDelay"); break;
    case CP_Modbus_Slave: Set_Height(p, "CB_ModbusSlave_EndLineRes"); break;
    case CP_Modbus_TCP_Master:
      Set_Height(p, "E_ModbusTCPMaster_CyclicDelay");
      Dhcp_Rule(f, "E_ModbusTCPMaster_", "CB_ModbusTCPMaster_En_GAT");
      break;
    case CP_Modbus_TCP_Slave:
      Set_Height(p, "CB_ModbusTCPSlave_ReadInput");
      Dhcp_Rule(f, "E_ModbusTCPSlave_", "CB_ModbusTCPSlave_En_GAT");
      break;
    case CP_BACnet_Master: BACnet(f, true); break;
    case CP_BACnet_Slave: BACnet(f, false); break;
    case CP_CAN: Set_Height(p, "CB_CAN_Baudrate"); break;
    case CP_CANopen: Set_Height(p, "E_CANopen_SDO_Timeout"); break;
    case CP_DeviceNet_Master: Set_Height(p, "CB_DeviceNet_Master_Baudrate"); break;
    case CP_DeviceNet_Slave: Set_Height(p, "E_DeviceNet_Slave_NumByteOut"); break;
    case CP_EtherNetIP:
      Set_Height(p, "E_EtherNetIP_NByte_Out");
      Dhcp_Rule(f, "E_EtherNetIP_", "CB_EtherNetIP_GAT");
      break;
    case CP_J1939: Set_Height(p, "E_J1939_ID_Device"); break;
    case CP_MQTT: MQTT(f); break;
    case CP_Ethernet: Ethernet(f); break;
    case CP_WiFi: WiFi(f); break;
    case CP_TLS: TLS(f); break;
    case CP_NTP: Set_Height(p, "E_NTP_Poll_Time"); break;
    case CP_NMEA2000: Set_Height(p, "CB_NMEA2000_Peer_To_Peer"); break;
    case CP_PROFINET: PROFINET(model, f); break;
    case CP_SNMP_Manager:
      Set_Height(p, "E_SNMP_Manager_NameStation");
      Dhcp_Rule(f, "E_SNMP_Manager_", "CB_SNMP_Manager_GAT");
      break;
    case CP_SNMP_Agent: SNMP_Agent(f); break;
    case CP_EtherCAT_Slave: Set_Height(p, "CB_EtherCAT_Slave_Clear_Data"); break;
    case CP_OPC_UA_Client:
      Set_Height(p, "E_OPC_UA_Client_GAT4");
      Dhcp_Rule(f, "E_OPC_UA_Client_", "CB_OPC_UA_Client_En_GAT");
      break;
    case CP_OPC_UA_Server:
      Set_Height(p, "E_OPC_UA_Server_Reset_Inactivity");
      // The OPC UA server block has no gateway check, so with_check is false and the empty name is
      // never looked up.
      Dhcp_Rule(f, "E_OPC_UA_Server_", "", false);
      break;
    case CP_RS485_1: Set_Height(p, "CB_RS485_1_Stop_Bits"); break;
    case CP_RS232: Set_Height(p, "CB_RS232_Stop_Bits"); break;
    case CP_RS485_2: Set_Height(p, "CB_RS485_2_Stop_Bits"); break;
    case CP_WebServer: Set_Height(p, "E_WebServer_Password"); break;
    case CP_PLC: Set_Height(p, "CB_PLC_Type"); break;
    case Panel_Count: break;
  }
}

// Single-protocol models take their panel list from Single_Protocol_Panels, and an empty list
// returns before Stack. Protocol-choice models get five fixed leading panels, their protocol
// panels, then the web server and PLC panels. Any other model is left untouched.
void ParGen_Layout::Move_GroupBoxs(int model, const Form_State& f) {
  std::vector<Panel_Id> methods;
  if (Is_Single_Protocol(model)) {
    // Every panel the model can show, the Ethernet panel whenever it has one.
    methods = Single_Protocol_Panels(model, Has_Group(model, G_Ethernet));
    if (methods.empty()) return;
  } else if (Is_Protocol_Choice_Model(model)) {
    const int S = Slave_Protocol_Code(f.Item_Text("CB_Select_Protocol"));
    const int I = IIoT_Protocol_Code(f.Item_Text("CB_Select_IIoT_Protocol"));
    methods = {CP_Select_Device, CP_Select_Protocol, CP_Select_IIoT_Protocol, CP_Ethernet_Connection, CP_IOLink};
    Append_Protocol_Choice_Panels(methods, S, I);
    methods.push_back(CP_WebServer);
    methods.push_back(CP_PLC);
  } else {
    return;
  }
  // Every listed panel gets its rule even when it is hidden, so its rows and height are ready if
  // it is shown later.
  for (Panel_Id p : methods) Protocol_Panel(model, p, f);
  Stack();
}

// The DNS chain, the primary octets then the secondary ones, is always searched. On an I/O hub
// has() is always false, so no other chain is added.
std::string Next_Octet(int model, const std::string& edit) {
  // The I/O hub moves the focus in the DNS octets only.
  const bool hub = Is_IO_Hub(model);
  auto has = [model, hub](Param_Group g) { return !hub && Has_Group(model, g); };
  std::vector<std::vector<std::string>> chains;
  {
    std::vector<std::string> dns = Octets("E_EthConn_Pri_DNS_IP");
    for (auto& s : Octets("E_EthConn_Sec_DNS_IP")) dns.push_back(s);
    chains.push_back(dns);
  }
  if (has(G_Ethernet)) chains.push_back(Standard_Chain("E_Ethernet_"));
  if (has(G_WiFi)) {
    // Wi-Fi has two chains: the address block runs on into the DNS octets, so E_WiFi_GAT4 leads to
    // E_WiFi_DNS1, while the DHCP chain stands alone and ends at E_WiFi_DHCP_SM4.
    std::vector<std::string> wifi = Standard_Chain("E_WiFi_");
    for (auto& s : Octets("E_WiFi_DNS")) wifi.push_back(s);
    chains.push_back(wifi);
    std::vector<std::string> dhcp = Octets("E_WiFi_DHCP_First_IP");
    for (auto& s : Octets("E_WiFi_DHCP_SM")) dhcp.push_back(s);
    chains.push_back(dhcp);
  }
  if (has(G_Modbus_TCP_Master)) chains.push_back(Standard_Chain("E_ModbusTCPMaster_"));
  if (has(G_Modbus_TCP_Slave)) chains.push_back(Standard_Chain("E_ModbusTCPSlave_"));
  if (has(G_EtherNetIP)) chains.push_back(Standard_Chain("E_EtherNetIP_"));
  if (has(G_PROFINET)) chains.push_back(Standard_Chain("E_PROFINET_"));
  if (has(G_SNMP_Agent)) chains.push_back(Standard_Chain("E_SNMP_Agent_"));
  if (has(G_SNMP_Manager)) chains.push_back(Standard_Chain("E_SNMP_Manager_"));
  if (has(G_BACnet_Slave)) chains.push_back(Standard_Chain("E_BACnet_IP_Slave_"));
  if (has(G_BACnet_Master)) chains.push_back(Standard_Chain("E_BACnet_IP_Master_"));
  if (has(G_OPC_UA_Server)) chains.push_back(Standard_Chain("E_OPC_UA_Server_"));
  if (has(G_OPC_UA_Client)) chains.push_back(Standard_Chain("E_OPC_UA_Client_"));
  // The first chain containing the edit decides. For example, E_Ethernet_IP4 gives E_Ethernet_SM1,
  // E_EthConn_Pri_DNS_IP4 gives E_EthConn_Sec_DNS_IP1, and the last edit of a chain gives "".
  for (const auto& chain : chains) {
    for (size_t i = 0; i < chain.size(); ++i)
      if (chain[i] == edit) return i + 1 < chain.size() ? chain[i + 1] : std::string();
  }
  return std::string();
}

}  // namespace pargen
