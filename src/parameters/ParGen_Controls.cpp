/*
 * Builds the fixed table of the Set Communication window's controls, panel by panel, together with
 * the lookups over it. Build lays out each panel through a Panel_Builder that appends rows in
 * order and gives each control a position, a row number, a row lead and text numbers for its
 * caption and hint. Build_With_Records then lets each key record replace the typing rules and
 * items of the control it names. Controls() holds the result once, and Find_Control,
 * Control_Place, Row_Controls and Model_Check_Records all index into that one vector. A control's
 * place in it is therefore also its place in the order in which the checks run.
 */
#include "parameters/ParGen_Controls.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "parameters/ParGen_Registry.h"

namespace pargen {

namespace {

// Typing rules a row can put on a control through LE or With. A zero max leaves the control's
// length unchanged, and the flags can only be added, never cleared (see Apply).
struct Opt {
  int max = 0;
  bool lower = false;
  bool digits = false;
  bool secret = false;
  bool disabled = false;
};

// Appends the rows of one panel to the table, one row after the other on the
// 28-pixel grid.
class Panel_Builder {
 public:
  // One builder is made per panel, so its row count starts at zero and each panel's first row sits
  // at First_Label_Y. Each method finishes one control before adding the next, because push_back
  // may move the vector's elements and invalidate earlier references.
  Panel_Builder(std::vector<Control_Def>& out, Panel_Id p) : out_(out), p_(p) {}

  // Label + edit; the edit's hint is n + 1 unless `hint` says otherwise.
  Panel_Builder& LE(const std::string& lbl, int n, const std::string& edit, Opt o = {}, int hint = -1) {
    Add_Label(lbl, n);
    // The edit's row lead is the label's name, so Row_Controls and the checks' captions reach the
    // label from the edit. Example: LE("L_EthConn_Device_Name", 1086, ...) gives the label caption
    // 1086 and the edit hint 1087.
    Control_Def& e = Add(edit, Kind::Edit, Input_X, Input_Y(), 240, Input_H, lbl);
    e.hint_text = hint < 0 ? n + 1 : hint;
    Apply(e, o);
    ++r_;
    return *this;
  }
  // Label + pick list.
  // Label + pick list; a key's list takes its items from the key's record.
  Panel_Builder& LC(const std::string& lbl, int n, const std::string& combo, std::vector<std::string> items = {},
                    int hint = -1) {
    Add_Label(lbl, n);
    Control_Def& c = Add(combo, Kind::Combo, Input_X, Input_Y(), 240, Input_H, lbl);
    c.hint_text = hint < 0 ? n + 1 : hint;
    // These items last only until Build_With_Records, which replaces them when a key record naming
    // this list has items of its own.
    c.items = std::move(items);
    ++r_;
    return *this;
  }
  // Pick list alone on its row (the selection panels).
  Panel_Builder& C(const std::string& combo, int hint, std::vector<std::string> items = {}) {
    // The list leads its own row, has no label, starts at Label_X instead of Input_X and is 300
    // wide.
    Control_Def& c = Add(combo, Kind::Combo, Label_X, Input_Y(), 300, Input_H, combo);
    c.hint_text = hint;
    c.items = std::move(items);
    ++r_;
    return *this;
  }
  // Check box alone on its row: caption n, hint n + 1.
  Panel_Builder& CK(const std::string& cb, int n, int hint = -1, const std::string& design = "") {
    Control_Def& c = Add(cb, Kind::Check, Label_X, Label_Y(), 400, Check_H, cb);
    c.caption_text = n;
    // A zero caption with no explicit hint gives hint 0, not 1. CB_ModbusSlave_EndLineRes uses
    // this and keeps a design caption instead.
    c.hint_text = hint < 0 ? (n ? n + 1 : 0) : hint;
    c.design_caption = design;
    ++r_;
    return *this;
  }
  // Label + four octet edits: hints n + 1 .. n + 4.
  Panel_Builder& IP(const std::string& lbl, int n, const std::string& prefix) {
    Add_Label(lbl, n);
    // The octets take hints n + 1 .. n + 4, so a row uses n .. n + 4 and the next row of a Net
    // group starts at n + 5.
    Octets(lbl, prefix, n + 1, Label_Y());
    ++r_;
    return *this;
  }
  // Gateway check box (caption n, hint n + 1) + four octet edits (n + 2 ..).
  Panel_Builder& GW(const std::string& cb, int n, const std::string& prefix) {
    Control_Def& c = Add(cb, Kind::Check, Label_X, Label_Y(), 170, Check_H, cb);
    c.caption_text = n;
    c.hint_text = n + 1;
    // The gateway octets' dots sit one pixel lower than those of an address row (Label_Y() + 1
    // against Label_Y()).
    Octets(cb, prefix, n + 2, Label_Y() + 1);
    ++r_;
    return *this;
  }
  // The network group: address ("L_<tag>_IP", texts n ..), subnet mask
  // ("L_<tag>_SM", n + 5 ..) and the gateway check box `gw` with its address
  // ("E_<tag>_GAT", n + 10 ..).
  Panel_Builder& Net(const std::string& tag, int n, const std::string& gw) {
    // Example, Net("ModbusTCPMaster", 566, ...): address label 566 with octet hints 567..570, mask
    // label 571 with 572..575, and gateway box caption 576, hint 577 with octets 578..581. The
    // panel's next row, the timeout, then starts at 582. Net adds three rows.
    IP("L_" + tag + "_IP", n, "E_" + tag + "_IP");
    IP("L_" + tag + "_SM", n + 5, "E_" + tag + "_SM");
    return GW(gw, n + 10, "E_" + tag + "_GAT");
  }
  // Check box (caption n, hint n + 1) with an edit on its row (hint n + 2).
  Panel_Builder& CKE(const std::string& cb, int n, const std::string& edit, int edit_hint = -1) {
    Control_Def& c = Add(cb, Kind::Check, Label_X, Label_Y(), 170, Check_H, cb);
    c.caption_text = n;
    c.hint_text = n + 1;
    // The edit is led by the check box, which is the row's only caption.
    Control_Def& e = Add(edit, Kind::Edit, Input_X, Input_Y(), 240, Input_H, cb);
    e.hint_text = edit_hint < 0 ? n + 2 : edit_hint;
    ++r_;
    return *this;
  }
  // Certificate row: label n, file-name box n + 1, "..." button.
  Panel_Builder& LMB(const std::string& lbl, int n, const std::string& memo, const std::string& btn) {
    Add_Label(lbl, n);
    // The file-name box stops 4 pixels short of the 25-wide "..." button at Button_X.
    Control_Def& m = Add(memo, Kind::Memo, Input_X, Input_Y(), Button_X - Input_X - 4, Input_H, lbl);
    m.hint_text = n + 1;
    Control_Def& b = Add(btn, Kind::Button, Button_X, Input_Y(), 25, Input_H, lbl);
    b.design_caption = "...";
    ++r_;
    return *this;
  }
  // Label + three check boxes on one row (captions "1", "2", "3").
  Panel_Builder& L3(const std::string& lbl, int n, const std::string& prefix) {
    Add_Label(lbl, n);
    for (int i = 0; i < 3; ++i) {
      // The boxes are named prefix + "1" .. "3" and led by the label. With n = 740 for the SNMP
      // versions, the hints are 741..743 and the next row starts at 744.
      Control_Def& c = Add(prefix + std::to_string(i + 1), Kind::Check, Octet_X[i], Label_Y(), 50, Check_H, lbl);
      c.design_caption = std::to_string(i + 1);
      c.hint_text = n + 1 + i;
    }
    ++r_;
    return *this;
  }
  // Check box with a link label on its row.
  Panel_Builder& CKL(const std::string& cb, int n, const std::string& link, int link_n) {
    Control_Def& c = Add(cb, Kind::Check, Label_X, Label_Y(), 170, Check_H, cb);
    c.caption_text = n;
    c.hint_text = n + 1;
    // For CB_PLC_Enable (1131) the box gets hint 1132 and the link caption 1135, which leaves 1133
    // and 1134 for the PLC type row below.
    Control_Def& l = Add(link, Kind::Link, Input_X, Label_Y(), 240, Label_H, cb);
    l.caption_text = link_n;
    ++r_;
    return *this;
  }
  // Check box alone with explicit caption and hint numbers (check box of an
  // edit row when the edit comes from another text).
  Panel_Builder& CKR(const std::string& cb, int n, const std::string& edit, int edit_hint) {
    // Unlike CKE, this leaves the box's hint as Control_Def sets it by default and takes the
    // edit's hint whole from the caller.
    Control_Def& c = Add(cb, Kind::Check, Label_X, Label_Y(), 170, Check_H, cb);
    c.caption_text = n;
    Control_Def& e = Add(edit, Kind::Edit, Input_X, Input_Y(), 240, Input_H, cb);
    e.hint_text = edit_hint;
    ++r_;
    return *this;
  }
  // Last added control (to adjust its rules).
  Control_Def& Last() { return out_.back(); }
  // Applies to whatever control was added last; for GW or IP rows that is the fourth octet edit.
  Panel_Builder& With(Opt o) {
    Apply(out_.back(), o);
    return *this;
  }
  Panel_Builder& Design(const std::string& lbl_caption) {
    // design caption of the row's label (the controls that keep their texts)
    for (auto it = out_.rbegin(); it != out_.rend(); ++it)
      if (it->kind == Kind::Label || it->kind == Kind::Check) {
        it->design_caption = lbl_caption;
        break;
      }
    return *this;
  }

 private:
  // Row r of the panel puts labels at First_Label_Y + Row_Pitch * r and inputs 3 pixels higher.
  int Label_Y() const { return First_Label_Y + Row_Pitch * r_; }
  int Input_Y() const { return Label_Y() - 3; }

  Control_Def& Add(const std::string& name, Kind k, int x, int y, int w, int h, const std::string& lead) {
    Control_Def c;
    c.name = name;
    c.panel = p_;
    c.kind = k;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    // All controls added by one builder call share row r_, which the caller increments after its
    // last control.
    c.row = r_;
    c.row_lead = lead;
    out_.push_back(std::move(c));
    return out_.back();
  }
  void Add_Label(const std::string& lbl, int n) {
    Control_Def& l = Add(lbl, Kind::Label, Label_X, Label_Y(), 170, Label_H, lbl);
    l.caption_text = n;
  }
  // Adds four edits named prefix + "1".."4" with hints first_hint .. first_hint + 3, and three
  // dots named lead + "_Dot1".."_Dot3" placed just right of the first three 51-wide edits.
  void Octets(const std::string& lead, const std::string& prefix, int first_hint, int dot_y) {
    for (int i = 0; i < 4; ++i) {
      Control_Def& e = Add(prefix + std::to_string(i + 1), Kind::Edit, Octet_X[i], Input_Y(), 51, Input_H, lead);
      e.hint_text = first_hint + i;
      e.octet = true;
      if (i < 3) {
        Control_Def& d = Add(lead + "_Dot" + std::to_string(i + 1), Kind::Dot, Octet_X[i] + 53, dot_y, 6, Label_H, lead);
        d.design_caption = ".";
      }
    }
  }
  static void Apply(Control_Def& c, const Opt& o) {
    // max_length is replaced only by a nonzero max. The flags are OR'd, so a later With can add a
    // rule but never remove one.
    if (o.max) c.max_length = o.max;
    c.lower_case = c.lower_case || o.lower;
    c.digits_only = c.digits_only || o.digits;
    c.secret = c.secret || o.secret;
    c.always_disabled = c.always_disabled || o.disabled;
  }

  std::vector<Control_Def>& out_;
  Panel_Id p_;
  int r_ = 0;
};

// The order of the calls below is the window's order of controls. Model_Check_Records sorts each
// group's checks by control index in this vector, so moving a panel or row changes which failure
// is reported first.
std::vector<Control_Def> Build() {
  std::vector<Control_Def> t;
  const std::vector<std::string> rs_stop = {"1 bit", "2 bits"};

  // Each of the three selection panels holds one list with a hint number and no caption.
  Panel_Builder(t, CP_Select_Device).C("CB_Select_Device", 1137);
  Panel_Builder(t, CP_Select_Protocol).C("CB_Select_Protocol", 1139);
  Panel_Builder(t, CP_Select_IIoT_Protocol)
      .C("CB_Select_IIoT_Protocol", 1141);

  Panel_Builder(t, CP_Ethernet_Connection)
      .LE("L_EthConn_Device_Name", 1086, "E_EthConn_Device_Name")
      .CK("CB_EthConn_En_DHCP_Cable", 1088)
      .CK("CB_EthConn_En_DHCP_WiFi", 1090)
      .CK("CB_EthConn_Enable_DNS", 1092)
      .IP("L_EthConn_Primary_DNS", 1094, "E_EthConn_Pri_DNS_IP")
      .IP("L_EthConn_Secondary_DNS", 1099, "E_EthConn_Sec_DNS_IP");

  Panel_Builder(t, CP_IOLink).LC("L_IOLink_SelectDevice", 1041, "CB_IOLink_SelectDevice");

  Panel_Builder(t, CP_Modbus_Master)
      .LC("L_ModbusMaster_Serial", 553, "CB_ModbusMaster_Serial")
      .LC("L_ModbusMaster_Baudrate", 555, "CB_ModbusMaster_Baudrate")
      .LC("L_ModbusMaster_Parity", 557, "CB_ModbusMaster_Parity")
      .LC("L_ModbusMaster_StopBits", 559, "CB_ModbusMaster_StopBits")
      .LE("L_ModbusMaster_TimeOut", 561, "E_ModbusMaster_TimeOut")
      .LE("L_ModbusMaster_CyclicDelay", 563, "E_ModbusMaster_CyclicDelay");

  Panel_Builder(t, CP_Modbus_Slave)
      .LC("L_ModbusSlave_Serial", 587, "CB_ModbusSlave_Serial")
      .LC("L_ModbusSlave_Baudrate", 589, "CB_ModbusSlave_Baudrate")
      .LC("L_ModbusSlave_Parity", 591, "CB_ModbusSlave_Parity")
      .LC("L_ModbusSlave_StopBits", 593, "CB_ModbusSlave_StopBits")
      .LE("L_ModbusSlave_IDDevice", 595, "E_ModbusSlave_IDDevice")
      .CK("CB_ModbusSlave_ReadInput", 597)
      .CK("CB_ModbusSlave_EndLineRes", 0, 0, "Enable End-Line Resistor");

  Panel_Builder(t, CP_Modbus_TCP_Master)
      .Net("ModbusTCPMaster", 566, "CB_ModbusTCPMaster_En_GAT")
      .LE("L_ModbusTCPMaster_TimeOut", 582, "E_ModbusTCPMaster_TimeOut")
      .LE("L_ModbusTCPMaster_CyclicDelay", 584, "E_ModbusTCPMaster_CyclicDelay");

  Panel_Builder(t, CP_Modbus_TCP_Slave)
      .Net("ModbusTCPSlave", 600, "CB_ModbusTCPSlave_En_GAT")
      .LE("L_ModbusTCPSlave_Port", 616, "E_ModbusTCPSlave_Port")
      .CK("CB_ModbusTCPSlave_ReadInput", 1075);

  Panel_Builder(t, CP_BACnet_Master)
      .LC("L_BACnet_Master_Type", 818, "CB_BACnet_Master_Type")
      .Net("BACnet_IP_Master", 820, "CB_BACnet_IP_Master_GAT")
      .LE("L_BACnet_IP_Master_Port", 836, "E_BACnet_IP_Master_Port")
      .LE("L_BACnet_IP_Master_Device_Name", 838, "E_BACnet_IP_Master_Device_Name")
      .LE("L_BACnet_IP_Master_Device_Identifier", 840, "E_BACnet_IP_Master_Device_Identifier")
      .LE("L_BACnet_IP_Master_TimeOut_Polling", 842, "E_BACnet_IP_Master_TimeOut_Polling")
      .LC("L_BACnet_MSTP_Master_Baudrate", 844, "CB_BACnet_MSTP_Master_Baudrate")
      .LC("L_BACnet_MSTP_Master_Parity", 846, "CB_BACnet_MSTP_Master_Parity")
      .LE("L_BACnet_MSTP_Master_Device_Name", 848, "E_BACnet_MSTP_Master_Device_Name")
      .LE("L_BACnet_MSTP_Master_MAC_Address", 850, "E_BACnet_MSTP_Master_MAC_Address")
      .LE("L_BACnet_MSTP_Master_Max_Master", 852, "E_BACnet_MSTP_Master_Max_Master")
      .LE("L_BACnet_MSTP_Master_Max_Info_Frame", 854, "E_BACnet_MSTP_Master_Max_Info_Frame")
      .LE("L_BACnet_MSTP_Master_Device_Instance", 856, "E_BACnet_MSTP_Master_Device_Instance");

  Panel_Builder(t, CP_BACnet_Slave)
      .LC("L_BACnet_Slave_Type", 775, "CB_BACnet_Slave_Type")
      .Net("BACnet_IP_Slave", 777, "CB_BACnet_IP_Slave_GAT")
      .LE("L_BACnet_IP_Slave_Port", 793, "E_BACnet_IP_Slave_Port")
      .LE("L_BACnet_IP_Slave_Device_Name", 795, "E_BACnet_IP_Slave_Device_Name")
      .LE("L_BACnet_IP_Slave_Device_Identifier", 797, "E_BACnet_IP_Slave_Device_Identifier")
      .LC("L_BACnet_MSTP_Slave_Baudrate", 799, "CB_BACnet_MSTP_Slave_Baudrate")
      .LC("L_BACnet_MSTP_Slave_Parity", 801, "CB_BACnet_MSTP_Slave_Parity")
      .LE("L_BACnet_MSTP_Slave_Device_Name", 803, "E_BACnet_MSTP_Slave_Device_Name")
      .LE("L_BACnet_MSTP_Slave_MAC_Address", 805, "E_BACnet_MSTP_Slave_MAC_Address")
      .LE("L_BACnet_MSTP_Slave_Max_Master", 807, "E_BACnet_MSTP_Slave_Max_Master")
      .LE("L_BACnet_MSTP_Slave_Max_Info_Frame", 809, "E_BACnet_MSTP_Slave_Max_Info_Frame")
      .LE("L_BACnet_MSTP_Slave_Device_Instance", 811, "E_BACnet_MSTP_Slave_Device_Instance")
      .LE("L_BACnet_MSTP_Slave_Network", 813, "E_BACnet_MSTP_Slave_Network")
      .CK("CB_BACnet_Slave_Desc_32_Chars", 815)
      .CK("CB_BACnet_Slave_Enable_BBMD", 1126)
      .CK("CB_BACnet_Slave_Enable_Accept_FDR", 1128);

  Panel_Builder(t, CP_CAN).LC("L_CAN_Baudrate", 619, "CB_CAN_Baudrate");

  Panel_Builder(t, CP_CANopen)
      .LE("L_CANopen_IDDevice", 622, "E_CANopen_IDDevice")
      .LC("L_CANopen_Baudrate", 624, "CB_CANopen_Baudrate")
      .CK("CB_CANopen_SetOpe", 626)
      .CKE("CB_CANopen_NetOpe", 628, "E_CANopen_NetOpe_Delay")
      .LE("L_CANopen_SDO_Timeout", 631, "E_CANopen_SDO_Timeout");

  Panel_Builder(t, CP_DeviceNet_Master)
      .LE("L_DeviceNet_Master_IDDevice", 643, "E_DeviceNet_Master_IDDevice")
      .LC("L_DeviceNet_Master_Baudrate", 645, "CB_DeviceNet_Master_Baudrate");

  Panel_Builder(t, CP_DeviceNet_Slave)
      .LE("L_DeviceNet_Slave_IDDevice", 648, "E_DeviceNet_Slave_IDDevice")
      .LC("L_DeviceNet_Slave_Baudrate", 650, "CB_DeviceNet_Slave_Baudrate")
      .LE("L_DeviceNet_Slave_NumByteIn", 652, "E_DeviceNet_Slave_NumByteIn")
      .LE("L_DeviceNet_Slave_NumByteOut", 654, "E_DeviceNet_Slave_NumByteOut");

  // The tunnel port edit is marked as always disabled here. Build_With_Records overwrites that
  // flag if a key record names this edit.
  Panel_Builder(t, CP_EtherNetIP)
      .Net("EtherNetIP", 657, "CB_EtherNetIP_GAT")
      .LE("L_EtherNetIP_TunnelPort", 673, "E_EtherNetIP_TunnelPort", Opt{0, false, false, false, true})
      .LE("L_EtherNetIP_NByte_In", 675, "E_EtherNetIP_NByte_In")
      .LE("L_EtherNetIP_NByte_Out", 677, "E_EtherNetIP_NByte_Out");

  Panel_Builder(t, CP_J1939)
      .LC("L_J1939_Baudrate", 634, "CB_J1939_Baudrate")
      .LE("L_J1939_TimeOut", 636, "E_J1939_TimeOut")
      .CK("CB_J1939_Enable_Peer_To_Peer", 638)
      .LE("L_J1939_ID_Device", 640, "E_J1939_ID_Device");

  Panel_Builder(t, CP_MQTT)
      .LE("L_MQTT_Server", 407, "E_MQTT_Server")
      .LE("L_MQTT_Server_Port", 409, "E_MQTT_Server_Port")
      .LE("L_MQTT_Client_ID", 411, "E_MQTT_Client_ID")
      .LE("L_MQTT_Keep_Alive", 413, "E_MQTT_Keep_Alive")
      .CK("CB_MQTT_Clean_Session", 415)
      .CK("CB_MQTT_WillFlag", 417)
      .LE("L_MQTT_Will_TopicName", 419, "E_MQTT_Will_TopicName")
      .LE("L_MQTT_Will_Message", 421, "E_MQTT_Will_Message")
      .CK("CB_MQTT_Will_Retained", 423)
      .LC("L_MQTT_Will_QoS", 425, "CB_MQTT_Will_QoS")
      .CK("CB_MQTT_PublishTopicConnection", 1077)
      .LE("L_MQTT_Connection_TopicName", 1079, "E_MQTT_Connection_TopicName")
      .LE("L_MQTT_Connection_Message", 1081, "E_MQTT_Connection_Message")
      .CK("CB_MQTT_Connection_Retained", 1083)
      .LE("L_MQTT_Username", 427, "E_MQTT_Username")
      .LE("L_MQTT_Password", 429, "E_MQTT_Password")
      .LE("L_MQTT_ASync_Send_Time", 431, "E_MQTT_ASync_Send_Time");

  // The DNS row reuses GW: box caption 450, hint 451, octets 452..455. The TCP and UDP port rows
  // have caption and hint 0 and take their label text from Design.
  Panel_Builder(t, CP_Ethernet)
      .Net("Ethernet", 434, "CB_Ethernet_En_GAT")
      .GW("CB_Ethernet_DNS", 450, "E_Ethernet_DNS")
      .LE("L_Ethernet_TCP_Port", 0, "E_Ethernet_TCP_Port", {}, 0)
      .Design("TCP Port")
      .LE("L_Ethernet_UDP_Port", 0, "E_Ethernet_UDP_Port", {}, 0)
      .Design("UDP Port");

  Panel_Builder(t, CP_WiFi)
      .LC("L_WiFi_Type", 457, "CB_WiFi_Type")
      .CK("CB_WiFi_IP_Auto", 462)
      .Net("WiFi", 464, "CB_WiFi_En_Gat")
      .GW("CB_WiFi_En_DNS", 480, "E_WiFi_DNS")
      .LE("L_WiFi_Port", 486, "E_WiFi_Port")
      .CK("CB_WiFi_En_WPS", 488)
      .LE("L_WiFi_SSID", 490, "E_WiFi_SSID")
      .LE("L_WiFi_Password", 492, "E_WiFi_Password")
      .LC("L_WiFi_Secure_Type", 494, "CB_WiFi_Secure_Type")
      .CK("CB_WiFi_En_DHCP", 500)
      .IP("L_WiFi_DHCP_First_IP", 502, "E_WiFi_DHCP_First_IP")
      .IP("L_WiFi_DHCP_SM", 507, "E_WiFi_DHCP_SM")
      .LE("L_WiFi_Lease_Time", 512, "E_WiFi_Lease_Time")
      .LE("L_WiFi_Name", 514, "E_WiFi_Name")
      .LC("L_WiFi_Max_Client", 516, "CB_WiFi_Max_Client")
      .LC("L_WiFi_Channel", 518, "CB_WiFi_Channel", {}, 519);

  // Each LMB row uses n and n + 1. The CA certificate row takes 4006 and 4007, while the rows
  // around it count up from 533.
  Panel_Builder(t, CP_TLS)
      .CK("CB_TLS_Enable", 533)
      .CK("CB_TLS_En_Server_Auth", 535)
      .LMB("L_TLS_Server_Cert", 537, "E_TLS_Server_Cert", "Btn_TLS_Server_Cert")
      .CK("CB_TLS_En_Client_Auth", 539)
      .LMB("L_TLS_CA_Cert", 4006, "E_TLS_CA_Cert", "Btn_TLS_CA_Cert")
      .LMB("L_TLS_Client_Cert", 541, "E_TLS_Client_Cert", "Btn_TLS_Client_Cert")
      .LMB("L_TLS_Client_Cert_Key", 543, "E_TLS_Client_Cert_Key", "Btn_TLS_Client_Cert_Key")
      .LE("L_TLS_Client_Cert_Key_Pass", 545, "E_TLS_Client_Cert_Key_Pass");

  Panel_Builder(t, CP_NTP)
      .LE("L_NTP_Server_URL", 548, "E_NTP_Server_URL")
      .LE("L_NTP_Poll_Time", 550, "E_NTP_Poll_Time");

  Panel_Builder(t, CP_NMEA2000)
      .LC("L_NMEA2000_Baudrate", 711, "CB_NMEA2000_Baudrate")
      .LE("L_NMEA2000_TimeOut", 713, "E_NMEA2000_TimeOut")
      .CK("CB_NMEA2000_Peer_To_Peer", 715);

  // The diagnostic CKE at 707 uses 707..709. The rows after it start at 1124, 4008 and 4010 rather
  // than continuing that run.
  Panel_Builder(t, CP_PROFINET)
      .Net("PROFINET", 683, "CB_PROFINET_GAT")
      .LE("L_PROFINET_TunnelPort", 699, "E_PROFINET_TunnelPort")
      .LE("L_PROFINET_NameStation", 701, "E_PROFINET_NameStation")
      .LE("L_PROFINET_NByte_In", 703, "E_PROFINET_NByte_In")
      .LE("L_PROFINET_NByte_Out", 705, "E_PROFINET_NByte_Out")
      .CKE("CB_PROFINET_Diagnostic", 707, "E_PROFINET_Diagnostic")
      .LC("L_PROFINET_Diagnostic_Type", 1124, "CB_PROFINET_Diagnostic_Type")
      .LE("L_PROFINET_PLC_NByte_In", 4008, "E_PROFINET_PLC_NByte_In")
      .LE("L_PROFINET_PLC_NByte_Out", 4010, "E_PROFINET_PLC_NByte_Out");

  Panel_Builder(t, CP_SNMP_Manager)
      .Net("SNMP_Manager", 757, "CB_SNMP_Manager_GAT")
      .LE("L_SNMP_Manager_NameStation", 773, "E_SNMP_Manager_NameStation", {}, 0);

  Panel_Builder(t, CP_SNMP_Agent)
      .Net("SNMP_Agent", 718, "CB_SNMP_Agent_GAT")
      .LE("L_SNMP_Agent_NameStation", 734, "E_SNMP_Agent_NameStation")
      .LE("L_SNMP_Agent_Contact", 736, "E_SNMP_Agent_Contact")
      .LE("L_SNMP_Agent_Location", 738, "E_SNMP_Agent_Location")
      .L3("L_SNMP_Agent_Version", 740, "CB_SNMP_Agent_Version")
      .LE("L_SNMP_Agent_User", 744, "E_SNMP_Agent_User")
      .LC("L_SNMP_Agent_SecurityLevel", 746, "CB_SNMP_Agent_SecurityLevel")
      .LE("L_SNMP_Agent_Authority", 748, "E_SNMP_Agent_Authority")
      .LC("L_SNMP_Agent_AuthorityMode", 750, "CB_SNMP_Agent_AuthorityMode")
      .LE("L_SNMP_Agent_Privacy", 752, "E_SNMP_Agent_Privacy")
      .LC("L_SNMP_Agent_PrivacyMode", 754, "CB_SNMP_Agent_PrivacyMode");

  Panel_Builder(t, CP_EtherCAT_Slave)
      .LE("L_EtherCAT_Slave_Revision_Number", 1105, "E_EtherCAT_Slave_Revision_Number")
      .LE("L_EtherCAT_Slave_Name", 1107, "E_EtherCAT_Slave_Name")
      .LE("L_EtherCAT_Slave_Node_Address", 1109, "E_EtherCAT_Slave_Node_Address")
      .CK("CB_EtherCAT_Slave_Clear_Data", 1111);

  Panel_Builder(t, CP_OPC_UA_Client)
      .Net("OPC_UA_Client", 1143, "CB_OPC_UA_Client_En_GAT");

  // The reset row's check box gets caption 1190 and no hint of its own; its edit gets hint 1191.
  Panel_Builder(t, CP_OPC_UA_Server)
      .Net("OPC_UA_Server", 1172, "CB_OPC_UA_Server_En_GAT")
      .LE("L_OPC_UA_Server_Port", 1188, "E_OPC_UA_Server_Port")
      .CKR("L_OPC_UA_Server_Reset_Inactivity", 1190, "E_OPC_UA_Server_Reset_Inactivity", 1191);

  // The serial-port panels: captions n .. n + 3, hints n + 4 .. n + 7.
  auto serial_panel = [&](Panel_Id p, const std::string& tag, int n) {
    // Example, RS485_1 at 1053: enable box caption 1053 hint 1057, baud 1054/1058, parity
    // 1055/1059, stop bits 1056/1060. The panel caption 1052 comes just before them.
    Panel_Builder b(t, p);
    b.CK("CB_" + tag + "_Enable", n, n + 4);
    b.LC("L_" + tag + "_Baud", n + 1, "CB_" + tag + "_Baud", Serial_Rates(), n + 5);
    b.LC("L_" + tag + "_Parity", n + 2, "CB_" + tag + "_Parity", Parities(), n + 6);
    b.LC("L_" + tag + "_Stop_Bits", n + 3, "CB_" + tag + "_Stop_Bits", rs_stop, n + 7);
  };
  serial_panel(CP_RS485_1, "RS485_1", 1053);

  Panel_Builder(t, CP_WebServer)
      .LE("L_WebServer_Username", 1071, "E_WebServer_Username")
      .LE("L_WebServer_Password", 1073, "E_WebServer_Password");

  Panel_Builder(t, CP_PLC)
      .CKL("CB_PLC_Enable", 1131, "L_PLC_Diownload", 1135)
      .LC("L_PLC_Type", 1133, "CB_PLC_Type");

  // RS485_1 is built before the web server and PLC panels, while RS232 and RS485_2 come after
  // them; this is their place in the table order.
  serial_panel(CP_RS232, "RS232", 1044);
  serial_panel(CP_RS485_2, "RS485_2", 1062);
  return t;
}

}  // namespace

const std::vector<Panel_Def>& Panels() {
  // Each entry holds a panel id, the name Panel_By_Name matches, and the caption text number.
  // Domain_Message in the checks reads Panels()[id], so each entry must stay at the position of
  // its id.
  static const std::vector<Panel_Def> v = {
      {CP_Select_Device, "CP_Select_Device", 1136},
      {CP_Select_Protocol, "CP_Select_Protocol", 1138},
      {CP_Select_IIoT_Protocol, "CP_Select_IIoT_Protocol", 1140},
      {CP_Ethernet_Connection, "CP_Ethernet_Connection", 1085},
      {CP_IOLink, "CP_IOLink", 1040},
      {CP_Modbus_Master, "CP_Modbus_Master", 552},
      {CP_Modbus_Slave, "CP_Modbus_Slave", 586},
      {CP_Modbus_TCP_Master, "CP_Modbus_TCP_Master", 565},
      {CP_Modbus_TCP_Slave, "CP_Modbus_TCP_Slave", 599},
      {CP_BACnet_Master, "CP_BACnet_Master", 817},
      {CP_BACnet_Slave, "CP_BACnet_Slave", 774},
      {CP_CAN, "CP_CAN", 618},
      {CP_CANopen, "CP_CANopen", 621},
      {CP_DeviceNet_Master, "CP_DeviceNet_Master", 642},
      {CP_DeviceNet_Slave, "CP_DeviceNet_Slave", 647},
      {CP_EtherNetIP, "CP_EtherNetIP", 656},
      {CP_J1939, "CP_J1939", 633},
      {CP_MQTT, "CP_MQTT", 406},
      {CP_Ethernet, "CP_Ethernet", 433},
      {CP_WiFi, "CP_WiFi", 456},
      {CP_TLS, "CP_TLS", 532},
      {CP_NTP, "CP_NTP", 547},
      {CP_NMEA2000, "CP_NMEA2000", 710},
      {CP_PROFINET, "CP_PROFINET", 682},
      {CP_SNMP_Manager, "CP_SNMP_Manager", 756},
      {CP_SNMP_Agent, "CP_SNMP_Agent", 717},
      {CP_EtherCAT_Slave, "CP_EtherCAT_Slave", 1104},
      {CP_OPC_UA_Client, "CP_OPC_UA_Client", 1142},
      {CP_OPC_UA_Server, "CP_OPC_UA_Server", 1171},
      {CP_RS485_1, "CP_RS485_1", 1052},
      {CP_WebServer, "CP_WebServer", 1070},
      {CP_PLC, "CP_PLC", 1130},
      {CP_RS232, "CP_RS232", 1043},
      {CP_RS485_2, "CP_RS485_2", 1061},
  };
  return v;
}

// A key's control takes its typing rules and list items from the key's record.
std::vector<Control_Def> Build_With_Records() {
  std::vector<Control_Def> t = Build();
  // The string_views in `place` point into t's names, and they stay valid because t is not resized
  // while `place` is in use.
  std::unordered_map<std::string_view, size_t> place;
  place.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) place.emplace(t[i].name, i);
  // A key record that names a table control replaces that control's typing rules outright, so an
  // Opt given in Build does not survive on it. Items are replaced only when the record has some.
  for (const Key_Def& k : All_Keys()) {
    const auto it = place.find(k.control);
    // A key whose control is not in the table is skipped.
    if (it == place.end()) continue;
    Control_Def& c = t[it->second];
    if (k.items) c.items = *k.items;
    c.max_length = k.typing.max_length;
    c.lower_case = k.typing.lower_case;
    c.digits_only = k.typing.digits_only;
    c.secret = k.typing.secret;
    c.always_disabled = k.typing.always_disabled;
  }
  return t;
}

const std::vector<Control_Def>& Controls() {
  // Built on first call and never changed afterwards, so pointers and string_views into it stay
  // valid for the program's life.
  static const std::vector<Control_Def> v = Build_With_Records();
  return v;
}

namespace {
const std::unordered_map<std::string_view, size_t>& Index() {
  static const std::unordered_map<std::string_view, size_t> m = [] {
    std::unordered_map<std::string_view, size_t> r;
    const auto& c = Controls();
    // emplace keeps the first control of a repeated name, so Find_Control returns that one.
    for (size_t i = 0; i < c.size(); ++i) r.emplace(c[i].name, i);
    return r;
  }();
  return m;
}
}  // namespace

const Control_Def* Find_Control(std::string_view name) {
  const auto& m = Index();
  auto it = m.find(name);
  return it == m.end() ? nullptr : &Controls()[it->second];
}

// Returns the index of the key's control in Controls(), or -1. A key stored inside All_Keys()
// reads its place from a table built on first use and indexed by the key's position. Any other
// Key_Def looks its control up by name.
int Control_Place(const Key_Def& key) {
  // The places of the records' controls, worked out once.
  static const std::vector<int16_t> places = [] {
    std::vector<int16_t> v;
    v.reserve(All_Keys().size());
    for (const Key_Def& k : All_Keys()) {
      const Control_Def* c = Find_Control(k.control);
      // Places are stored as int16_t, so they hold indexes up to 32767. A key with no control in
      // the table gets -1.
      v.push_back(c ? static_cast<int16_t>(c - Controls().data()) : int16_t{-1});
    }
    return v;
  }();
  const std::vector<Key_Def>& all = All_Keys();
  if (&key >= all.data() && &key < all.data() + all.size()) return places[static_cast<size_t>(&key - all.data())];
  const Control_Def* c = Find_Control(key.control);
  return c ? static_cast<int>(c - Controls().data()) : -1;
}

bool Is_Form_Name(const std::string& name) { return Find_Control(name) || Panel_By_Name(name) != Panel_Count; }

Panel_Id Panel_By_Name(const std::string& name) {
  // Built once from Panels(); an unknown name gives Panel_Count.
  static const std::unordered_map<std::string, Panel_Id> index = [] {
    std::unordered_map<std::string, Panel_Id> m;
    for (const Panel_Def& p : Panels()) m.emplace(p.name, p.id);
    return m;
  }();
  auto it = index.find(name);
  return it == index.end() ? Panel_Count : it->second;
}

// All controls of a row share its lead: the label, the check box that starts the row, or the list
// itself for C rows. The dots of an octet row belong to it too. Returns a copy in table order, or
// an empty vector for an unknown lead.
std::vector<const Control_Def*> Row_Controls(const std::string& row_lead) {
  // The rows of the table, worked out once: each lead with its controls in table order.
  static const std::unordered_map<std::string_view, std::vector<const Control_Def*>> rows = [] {
    std::unordered_map<std::string_view, std::vector<const Control_Def*>> m;
    for (const Control_Def& c : Controls()) m[c.row_lead].push_back(&c);
    return m;
  }();
  const auto it = rows.find(row_lead);
  return it == rows.end() ? std::vector<const Control_Def*>() : it->second;
}

// Cached per position in Model_Table. Each entry is filled once under its own once_flag, so
// concurrent first calls for one model build it only once, and the returned reference lasts for
// the program's life.
const std::vector<const Key_Def*>& Model_Check_Records(int model) {
  // Worked out once per model of the table, when the model first asks; any
  // other number has no group.
  static std::array<std::once_flag, std::tuple_size_v<decltype(Model_Table)>> once;
  static std::array<std::vector<const Key_Def*>, std::tuple_size_v<decltype(Model_Table)>> per_model;
  static const std::vector<const Key_Def*> none;
  const int i = Model_Index(model);
  // A model that Model_Index does not know gets the shared empty list, so First_Failure has
  // nothing to check.
  if (i < 0) return none;
  const size_t at = static_cast<size_t>(i);
  std::call_once(once[at], [model, at] {
    // The list is the model's key records plus the form-only records whose group applies to this
    // model.
    std::vector<const Key_Def*> out = Model_Keys(model);
    for (const Key_Def& k : Form_Only_Records())
      if (Group_Applies(k.group, model)) out.push_back(&k);
    // By group, then at the place of each control in the window's table.
    auto place = [](const Key_Def* k) {
      const Control_Def* c = Find_Control(k->control);
      // A key with no control in the table sorts after every placed key of its group.
      return c ? static_cast<size_t>(c - Controls().data()) : Controls().size();
    };
    std::vector<std::pair<size_t, const Key_Def*>> keyed;
    keyed.reserve(out.size());
    for (const Key_Def* k : out) keyed.emplace_back(place(k), k);
    // Example: keys of one group at places 40, 12 and one unplaced come out as 12, 40, unplaced.
    // stable_sort keeps the input order of equal places, such as two keys on the same control.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      if (a.second->group != b.second->group) return a.second->group < b.second->group;
      return a.first < b.first;
    });
    per_model[at].reserve(keyed.size());
    for (const auto& [p, k] : keyed) per_model[at].push_back(k);
  });
  return per_model[at];
}

}  // namespace pargen
