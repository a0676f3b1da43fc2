#pragma once
// The controls of the "Set Communication" window as data: the 34 category
// panels and, per panel, its rows with their labels, check boxes, edits, lists
// and buttons, their design geometry and the numbers of their caption and hint
// texts. A key's control takes its input rules and list items from the key's
// record (ParGen_Registry.h). The window builds its widgets from this table;
// the layout rules, the saver, the loader and the checks find the controls by
// the names used here.

#include <string>
#include <string_view>
#include <vector>

namespace pargen {

struct Key_Def;

// The 34 category panels, in their design order.
enum Panel_Id : int {
  CP_Select_Device,
  CP_Select_Protocol,
  CP_Select_IIoT_Protocol,
  CP_Ethernet_Connection,
  CP_IOLink,
  CP_Modbus_Master,
  CP_Modbus_Slave,
  CP_Modbus_TCP_Master,
  CP_Modbus_TCP_Slave,
  CP_BACnet_Master,
  CP_BACnet_Slave,
  CP_CAN,
  CP_CANopen,
  CP_DeviceNet_Master,
  CP_DeviceNet_Slave,
  CP_EtherNetIP,
  CP_J1939,
  CP_MQTT,
  CP_Ethernet,
  CP_WiFi,
  CP_TLS,
  CP_NTP,
  CP_NMEA2000,
  CP_PROFINET,
  CP_SNMP_Manager,
  CP_SNMP_Agent,
  CP_EtherCAT_Slave,
  CP_OPC_UA_Client,
  CP_OPC_UA_Server,
  CP_RS485_1,
  CP_WebServer,
  CP_PLC,
  CP_RS232,
  CP_RS485_2,
  Panel_Count
};

struct Panel_Def {
  Panel_Id id;
  std::string name;   // "CP_Ethernet"
  int caption_text;   // UI_Texts number that follows "n. " in the caption
};

enum class Kind {
  Label,   // row label
  Edit,    // one-line edit
  Memo,    // file-name box of a certificate row (one line)
  Combo,   // pick list (the user cannot type)
  Check,   // check box
  Button,  // "..." button of a certificate row
  Dot,     // "." between two octet edits
  Link,    // clickable label
};

struct Control_Def {
  std::string name;
  Panel_Id panel;
  Kind kind;
  int x, y, w, h;          // design geometry inside the panel's client area
  int row;                 // design row inside the panel (0 = first)
  std::string row_lead;    // name of the label or check box that starts the row
  int caption_text = 0;    // caption from UI_Texts (0: keeps design_caption)
  int hint_text = 0;       // hint from UI_Texts (0: no hint)
  std::string design_caption;
  std::vector<std::string> items;  // design items of a pick list
  int max_length = 0;      // 0: no limit
  bool lower_case = false; // letters turned to lower case while typed
  bool digits_only = false;
  bool secret = false;     // shown masked
  bool always_disabled = false;
  bool octet = false;      // one octet of an IPv4 address
};

// Layout grid.
constexpr int Row_Pitch = 28;
constexpr int First_Label_Y = 12;
constexpr int Label_X = 14;
constexpr int Input_X = 191;
constexpr int Button_X = 406;
constexpr int Label_H = 13;
constexpr int Check_H = 17;
constexpr int Input_H = 21;
constexpr int Octet_X[4] = {191, 252, 313, 374};
constexpr int Header_Height = 24;  // header of a category panel
constexpr int Client_Width = 460;
constexpr int Client_Height = 700;

const std::vector<Panel_Def>& Panels();
const std::vector<Control_Def>& Controls();

// nullptr when there is no such control.
const Control_Def* Find_Control(std::string_view name);
// The place in Controls() of the control of `key`; -1 when there is none.
int Control_Place(const Key_Def& key);
// Panel_Count when there is no such panel.
Panel_Id Panel_By_Name(const std::string& name);
// Controls of one row (its lead first), in table order.
std::vector<const Control_Def*> Row_Controls(const std::string& row_lead);

// The records of the model's groups (keys and form-only controls), in the
// order the checks run: by group, then in the window's order of controls.
const std::vector<const Key_Def*>& Model_Check_Records(int model);

}  // namespace pargen
