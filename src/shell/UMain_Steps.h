#pragma once
// Layout of the main window's steps: which step labels and buttons are shown,
// where they sit, and the window's client size, as a function of the device
// model and (for the multi-protocol family, its partner edition and the I/O
// hub) of the fieldbus and IIoT protocols chosen in ParGen.xml. Also the
// texts and the click targets of the step buttons. No widgets here.

#include <array>
#include <string>

// Every control of the main window whose place depends on the model.
enum class Step_Ctl {
  L_Step_1, L_Step_2, L_Step_3, L_Step_4, L_Step_5, L_Step_6, L_Step_7, L_Step_8,
  Btn_New, Btn_Open, Btn_Prm_Gen, Btn_IOLink_Set_Access, Btn_CreateBin,
  Btn_Modbus_Set_Access, Btn_PROFINET_XML, Btn_BACnet_SetAccess, Btn_BACnet_BDT_Access,
  Btn_BACnet_EDE_File, Btn_CAN_Rec_Frame, Btn_CAN_Send_Frame, Btn_SDO_Server_CANopen,
  Btn_SDO_Client_CANopen, Btn_PDO_CANopen, Btn_CANopen_EDS, Btn_SNMP_Trap, Btn_SNMP_MIB,
  Btn_MQTT_Set_Topic, Btn_NMEA0183_Access, Btn_EtherCAT_Set_Group, Btn_EtherCAT_Set_Access,
  Btn_EtherCAT_ESI_File, Btn_OPC_UA_Server_Access, Btn_OPC_UA_Client_Access, Btn_IO_Set_Access,
  Btn_DataLiveView,
  Shape1, Shape3, L_Tools, L_Qalvex,
  Count
};

constexpr int Step_Ctl_Count = static_cast<int>(Step_Ctl::Count);

// The control's name as the window names its widget ("Btn_New").
const char* Step_Ctl_Name(Step_Ctl c);

// True for the 27 step buttons (labels, shapes and L_Qalvex are not buttons).
bool Is_Step_Button(Step_Ctl c);

struct Ctl_Place {
  bool visible = false;
  int left = 0;
  int top = 0;
};

struct Step_Layout {
  std::array<Ctl_Place, Step_Ctl_Count> ctl{};
  int client_width = 1429;
  int client_height = 718;
  int steps = 0;  // number of step labels shown

  Ctl_Place& operator[](Step_Ctl c) { return ctl[static_cast<size_t>(c)]; }
  const Ctl_Place& operator[](Step_Ctl c) const { return ctl[static_cast<size_t>(c)]; }
};

// Protocol codes (fieldbus: 0 none, 1 PROFINET, 2 EtherNet/IP, 3 Modbus TCP,
// 4 EtherCAT; IIoT: 0 none, 1 MQTT, 2 OPC UA Client, 3 OPC UA Server).
// Protocols are used only by the models whose steps follow the protocol choice
// (Model_Steps::Protocol_Choice in the model traits); a project
// without ParGen.xml gives PROFINET (1) and none (0).
Step_Layout Main_Step_Layout(int model, int slave_protocol = 1, int iiot_protocol = 0);

// Caption text number of a control (UI_Texts), or -1 when it keeps a fixed
// English caption (Fixed_Caption) or has none.
int Step_Caption_Text(Step_Ctl c);
// Fixed English caption ("PROFINET XML", "Data Live View", "I/O Set Access",
// "Tools"), or "" for the others.
std::string Step_Fixed_Caption(Step_Ctl c);
// Hint text number for the model, or -1 when the control has no hint.
int Step_Hint_Text(Step_Ctl c, int model);

// What a click on a step button does.
enum class Step_Action {
  None,
  // editors shown modally
  ParGen, IOLink_Set_Access, IO_Set_Access, SetAccess, Modbus_TCP_Master_Set_Access,
  BACnetSlaveSetAccess, BACnet_BDT, ReceiveCAN, TransmitCAN, ReceiveJ1939, TransmitJ1939,
  ReceiveNMEA, TransmitNMEA, Set_PDO_Access, Set_SDO_Client_Access, Set_SDO_Server_Access,
  SNMP_Trap_Access, MQTT_Set_Topic, NMEA_0183_Set_Access2, EtherCATSlave, EtherCATSlave_Group,
  OPC_UA_Server_Access, OPC_UA_Client_Access,
  // commands of the main window
  Create_MIB_File, Create_ESI_File, Build_EDS_File, PROFINET_XML, BACnet_EDE_File,
  ConnectAndShowDLV, Update_Device,
};

// The action of a step button (not New/Open, which always work) for the model.
Step_Action Step_Button_Action(Step_Ctl c, int model);
