/*
 * Computes where the main window's step labels and buttons go for a model. Main_Step_Layout picks
 * a fixed single-protocol layout from the model's Model_Steps or, for protocol-choice models,
 * builds one from the chosen fieldbus and IIoT protocol. Both start from Base_Layout and stack one
 * 44-pixel row per step. They then move Update and its frame below the last row and size the
 * client area from it. The remaining functions map each control to its name, its caption and hint
 * text numbers, and the action its click starts.
 */
#include "shell/UMain_Steps.h"

#include <vector>

#include "common/UDevice_Models.h"

namespace {

// Left edges of the two button columns, and the client width that every computed layout sets.
constexpr int Col_1 = 80;
constexpr int Col_2 = 258;
constexpr int Client_Width = 694;

// Rows are 44 pixels apart, starting at 112 for step 1, and a step's label sits 16 pixels lower:
// step 3 gives a row at 200 and a label at 216.
int Row_Top(int step) { return 112 + 44 * (step - 1); }
int Label_Top(int step) { return 128 + 44 * (step - 1); }

// Maps step 1..8 onto L_Step_1..L_Step_8, relying on those eight being consecutive in Step_Ctl.
Step_Ctl Label(int step) { return static_cast<Step_Ctl>(static_cast<int>(Step_Ctl::L_Step_1) + step - 1); }

void Show(Step_Layout& l, Step_Ctl c, int left, int top) { l[c] = Ctl_Place{true, left, top}; }

// Labels 1..count are shown and the rest hidden at their own tops; L_Qalvex is put level with the
// last shown label.
void Show_Labels(Step_Layout& l, int count) {
  for (int k = 1; k <= 8; ++k) {
    if (k <= count) Show(l, Label(k), 16, Label_Top(k));
    else l[Label(k)] = Ctl_Place{false, 16, Label_Top(k)};
  }
  l.steps = count;
  Show(l, Step_Ctl::L_Qalvex, 565, Label_Top(count));
}

// Everything hidden except New, Open, Set Communication and Update.
Step_Layout Base_Layout() {
  // Update is parked at 332 with its frame 51 pixels lower; each layout moves both with
  // Place_Update once the last step is known.
  Step_Layout l;
  for (int k = 1; k <= 8; ++k) l[Label(k)] = Ctl_Place{false, 16, Label_Top(k)};
  Show(l, Step_Ctl::Btn_New, Col_1, Row_Top(1));
  Show(l, Step_Ctl::Btn_Open, Col_2, Row_Top(1));
  Show(l, Step_Ctl::Btn_Prm_Gen, Col_1, Row_Top(2));
  Show(l, Step_Ctl::Btn_CreateBin, Col_1, 332);
  Show(l, Step_Ctl::Shape1, 10, 332 + 51);
  l[Step_Ctl::L_Qalvex] = Ctl_Place{false, 565, 0};
  return l;
}

void Place_Update(Step_Layout& l, int top) {
  Show(l, Step_Ctl::Btn_CreateBin, Col_1, top);
  Show(l, Step_Ctl::Shape1, 10, top + 51);
}

struct Row {
  Step_Ctl first;
  Step_Ctl second;  // Step_Ctl::Count: none
};

// Rows of the middle steps (Step 4 onwards) of the single-protocol models;
// false for the models without a step layout.
bool Single_Rows(int model, std::vector<Row>& out) {
  using S = Step_Ctl;
  using M = Model_Steps;
  constexpr S N = S::Count;
  switch (Traits_Of(model).steps) {
    case M::Modbus_Master: case M::Modbus_TCP_Master: out = {{S::Btn_Modbus_Set_Access, N}}; return true;
    case M::IOLink_Only: out = {}; return true;
    // In two-button rows the second button goes in the right column of the same step.
    case M::BACnet_Slave: out = {{S::Btn_BACnet_SetAccess, S::Btn_BACnet_BDT_Access}, {S::Btn_BACnet_EDE_File, N}}; return true;
    case M::CAN_Frames: case M::J1939_Frames: case M::NMEA2000_Frames:
      out = {{S::Btn_CAN_Rec_Frame, N}, {S::Btn_CAN_Send_Frame, N}};
      return true;
    case M::CANopen:
      out = {{S::Btn_SDO_Server_CANopen, N}, {S::Btn_SDO_Client_CANopen, N}, {S::Btn_PDO_CANopen, N},
             {S::Btn_CANopen_EDS, N}};
      return true;
    case M::MQTT: out = {{S::Btn_MQTT_Set_Topic, N}}; return true;
    case M::NMEA0183: out = {{S::Btn_NMEA0183_Access, N}}; return true;
    case M::PROFINET: out = {{S::Btn_PROFINET_XML, N}}; return true;
    case M::SNMP_Agent: out = {{S::Btn_SNMP_Trap, N}, {S::Btn_SNMP_MIB, N}}; return true;
    case M::EtherCAT: out = {{S::Btn_EtherCAT_Set_Group, S::Btn_EtherCAT_Set_Access}, {S::Btn_EtherCAT_ESI_File, N}}; return true;
    default: return false;
  }
}

Step_Layout Single_Layout(int model) {
  Step_Layout l = Base_Layout();
  std::vector<Row> rows;
  if (!Single_Rows(model, rows)) return l;  // no layout: designed size kept
  // Steps 1..3 are fixed, the rows take steps 4 onwards, and Update takes the step after them.
  // CANopen's four rows give last = 8, Update at Row_Top(8) = 420 and a client height of 572.
  const int last = 4 + static_cast<int>(rows.size());
  Show_Labels(l, last);
  Show(l, Step_Ctl::Btn_IOLink_Set_Access, Col_1, Row_Top(3));
  int step = 4;
  for (const Row& r : rows) {
    Show(l, r.first, Col_1, Row_Top(step));
    if (r.second != Step_Ctl::Count) Show(l, r.second, Col_2, Row_Top(step));
    ++step;
  }
  Place_Update(l, Row_Top(last));
  l.client_width = Client_Width;
  l.client_height = Row_Top(last) + 152;
  return l;
}

Step_Layout GW52X_Layout(int model, int slave, int iiot) {
  Step_Layout l = Base_Layout();
  // Only IIoT codes 1..3 count as a chosen IIoT protocol.
  const bool has_iiot = iiot == 1 || iiot == 2 || iiot == 3;
  int count = 4;
  // The base is four steps; PROFINET (1) adds its XML step, EtherCAT (4) its group/access and ESI
  // steps, and an IIoT protocol adds one more.
  if (slave == 1) count = 5;
  else if (slave == 4) count = 6;
  if (has_iiot) ++count;
  Show_Labels(l, count);

  // Step 3 is the I/O access button on the I/O hub and the IO-Link button on the other models.
  Show(l, Is_IO_Hub(model) ? Step_Ctl::Btn_IO_Set_Access : Step_Ctl::Btn_IOLink_Set_Access, Col_1, Row_Top(3));

  // Codes 1 and 2 pick MQTT and the OPC UA client; any other code picks the OPC UA server, and
  // has_iiot lets only 3 reach it.
  const Step_Ctl iiot_btn = iiot == 1   ? Step_Ctl::Btn_MQTT_Set_Topic
                            : iiot == 2 ? Step_Ctl::Btn_OPC_UA_Client_Access
                                        : Step_Ctl::Btn_OPC_UA_Server_Access;
  // Rows start at Row_Top(4) = 244, and each call of row moves top 44 lower, so top ends where
  // Update goes. For EtherCAT with the OPC UA client, rows fall at 244, 288 and 332, and Update at
  // 376.
  int top = 244;
  auto row = [&](Step_Ctl a, Step_Ctl b = Step_Ctl::Count) {
    Show(l, a, Col_1, top);
    if (b != Step_Ctl::Count) Show(l, b, Col_2, top);
    top += 44;
  };
  switch (slave) {
    case 1:
      if (has_iiot) row(iiot_btn);
      row(Step_Ctl::Btn_PROFINET_XML);
      break;
    case 2: case 3:
      if (has_iiot) row(iiot_btn);
      break;
    case 4:
      row(Step_Ctl::Btn_EtherCAT_Set_Group, Step_Ctl::Btn_EtherCAT_Set_Access);
      if (has_iiot) row(iiot_btn);
      row(Step_Ctl::Btn_EtherCAT_ESI_File);
      break;
    default:
      break;
  }
  Place_Update(l, top);
  l.client_width = Client_Width;
  // The I/O hub ends at Update. Other models get a Tools row 66 pixels below it, so the EtherCAT
  // example reaches 376 + 66 + 152 = 594.
  if (Is_IO_Hub(model)) {
    l.client_height = top + 152;
  } else {
    Show(l, Step_Ctl::L_Tools, 16, top + 77);
    Show(l, Step_Ctl::Btn_DataLiveView, Col_1, top + 66);
    Show(l, Step_Ctl::Shape3, 10, top + 66 + 51);
    l.client_height = top + 66 + 152;
  }
  return l;
}

}  // namespace

const char* Step_Ctl_Name(Step_Ctl c) {
  // Names are in Step_Ctl order; the static_assert keeps the table and the enum the same length,
  // and a value outside the range gives "".
  static const char* const names[] = {
      "L_Step_1", "L_Step_2", "L_Step_3", "L_Step_4", "L_Step_5", "L_Step_6", "L_Step_7", "L_Step_8",
      "Btn_New", "Btn_Open", "Btn_Prm_Gen", "Btn_IOLink_Set_Access", "Btn_CreateBin",
      "Btn_Modbus_Set_Access", "Btn_PROFINET_XML", "Btn_BACnet_SetAccess", "Btn_BACnet_BDT_Access",
      "Btn_BACnet_EDE_File", "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame", "Btn_SDO_Server_CANopen",
      "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen", "Btn_CANopen_EDS", "Btn_SNMP_Trap", "Btn_SNMP_MIB",
      "Btn_MQTT_Set_Topic", "Btn_NMEA0183_Access", "Btn_EtherCAT_Set_Group", "Btn_EtherCAT_Set_Access",
      "Btn_EtherCAT_ESI_File", "Btn_OPC_UA_Server_Access", "Btn_OPC_UA_Client_Access", "Btn_IO_Set_Access",
      "Btn_DataLiveView", "Shape1", "Shape3", "L_Tools", "L_Qalvex"};
  static_assert(sizeof(names) / sizeof(names[0]) == Step_Ctl_Count);
  const int i = static_cast<int>(c);
  return i >= 0 && i < Step_Ctl_Count ? names[i] : "";
}

// True for Btn_New through Btn_DataLiveView in enum order, which leaves out the step labels, the
// frames, L_Tools and L_Qalvex.
bool Is_Step_Button(Step_Ctl c) {
  const int i = static_cast<int>(c);
  return i >= static_cast<int>(Step_Ctl::Btn_New) && i <= static_cast<int>(Step_Ctl::Btn_DataLiveView);
}

// Any model whose steps are not Protocol_Choice takes the single-protocol path, which returns the
// bare Base_Layout when it knows no rows for the model.
Step_Layout Main_Step_Layout(int model, int slave_protocol, int iiot_protocol) {
  if (Traits_Of(model).steps == Model_Steps::Protocol_Choice) return GW52X_Layout(model, slave_protocol, iiot_protocol);
  return Single_Layout(model);
}

// Step labels 1..8 use texts 1..8; controls with no text-table caption, such as Btn_PROFINET_XML,
// give -1 and get their caption from Step_Fixed_Caption.
int Step_Caption_Text(Step_Ctl c) {
  using S = Step_Ctl;
  const int i = static_cast<int>(c);
  if (i >= static_cast<int>(S::L_Step_1) && i <= static_cast<int>(S::L_Step_8)) return i - static_cast<int>(S::L_Step_1) + 1;
  switch (c) {
    case S::Btn_New: return 15;
    case S::Btn_Open: return 16;
    case S::Btn_CreateBin: return 17;
    case S::Btn_Prm_Gen: return 20;
    case S::Btn_IOLink_Set_Access: return 21;
    case S::Btn_Modbus_Set_Access: return 27;
    case S::Btn_BACnet_SetAccess: return 29;
    case S::Btn_BACnet_EDE_File: return 31;
    case S::Btn_CAN_Rec_Frame: return 33;
    case S::Btn_CAN_Send_Frame: return 34;
    case S::Btn_SDO_Server_CANopen: return 41;
    case S::Btn_SDO_Client_CANopen: return 43;
    case S::Btn_PDO_CANopen: return 45;
    case S::Btn_CANopen_EDS: return 47;
    case S::Btn_SNMP_Trap: return 49;
    case S::Btn_SNMP_MIB: return 51;
    case S::Btn_MQTT_Set_Topic: return 53;
    case S::Btn_NMEA0183_Access: return 55;
    case S::Btn_EtherCAT_Set_Access: return 57;
    case S::Btn_EtherCAT_ESI_File: return 59;
    case S::Btn_EtherCAT_Set_Group: return 61;
    case S::Btn_BACnet_BDT_Access: return 63;
    case S::Btn_OPC_UA_Server_Access: return 65;
    case S::Btn_OPC_UA_Client_Access: return 67;
    default: return -1;
  }
}

// These four captions are fixed English texts rather than entries of UI_Texts.
std::string Step_Fixed_Caption(Step_Ctl c) {
  switch (c) {
    case Step_Ctl::Btn_PROFINET_XML: return "PROFINET XML";
    case Step_Ctl::Btn_DataLiveView: return "Data Live View";
    case Step_Ctl::Btn_IO_Set_Access: return "I/O Set Access";
    case Step_Ctl::L_Tools: return "Tools";
    default: return {};
  }
}

namespace {

// The frame buttons' value for the model's frames: J1939, NMEA 2000 or CAN.
template <typename T>
T Frames(int model, T j1939, T nmea2000, T can) {
  // Models whose steps are neither J1939 nor NMEA 2000 frames get the CAN value.
  switch (Traits_Of(model).steps) {
    case Model_Steps::J1939_Frames: return j1939;
    case Model_Steps::NMEA2000_Frames: return nmea2000;
    default: return can;
  }
}

}  // namespace

// The frame buttons depend on the model: receiving is 37 for J1939, 39 for NMEA 2000 and 35
// otherwise. Labels and buttons without a hint, such as Btn_PROFINET_XML, give -1.
int Step_Hint_Text(Step_Ctl c, int model) {
  using S = Step_Ctl;
  switch (c) {
    case S::Btn_New: return 22;
    case S::Btn_Open: return 23;
    case S::Btn_CreateBin: return 26;
    case S::Btn_Prm_Gen: return 24;
    case S::Btn_IOLink_Set_Access: return 25;
    case S::Btn_Modbus_Set_Access: return 28;
    case S::Btn_BACnet_SetAccess: return 30;
    case S::Btn_BACnet_EDE_File: return 32;
    case S::Btn_CAN_Rec_Frame: return Frames(model, 37, 39, 35);
    case S::Btn_CAN_Send_Frame: return Frames(model, 38, 40, 36);
    case S::Btn_SDO_Server_CANopen: return 42;
    case S::Btn_SDO_Client_CANopen: return 44;
    case S::Btn_PDO_CANopen: return 46;
    case S::Btn_CANopen_EDS: return 48;
    case S::Btn_SNMP_Trap: return 50;
    case S::Btn_SNMP_MIB: return 52;
    case S::Btn_MQTT_Set_Topic: return 54;
    case S::Btn_NMEA0183_Access: return 56;
    case S::Btn_EtherCAT_Set_Access: return 58;
    case S::Btn_EtherCAT_ESI_File: return 60;
    case S::Btn_EtherCAT_Set_Group: return 62;
    case S::Btn_BACnet_BDT_Access: return 64;
    case S::Btn_OPC_UA_Server_Access: return 66;
    case S::Btn_OPC_UA_Client_Access: return 68;
    default: return -1;
  }
}

Step_Action Step_Button_Action(Step_Ctl c, int model) {
  using S = Step_Ctl;
  using A = Step_Action;
  switch (c) {
    case S::Btn_Prm_Gen: return A::ParGen;
    case S::Btn_IOLink_Set_Access: return A::IOLink_Set_Access;
    case S::Btn_IO_Set_Access: return A::IO_Set_Access;
    case S::Btn_Modbus_Set_Access:
      // Modbus TCP masters get their own access action; every other model showing this button gets
      // SetAccess.
      return Traits_Of(model).steps == Model_Steps::Modbus_TCP_Master ? A::Modbus_TCP_Master_Set_Access : A::SetAccess;
    case S::Btn_BACnet_SetAccess: return A::BACnetSlaveSetAccess;
    case S::Btn_BACnet_BDT_Access: return A::BACnet_BDT;
    case S::Btn_CAN_Rec_Frame: return Frames(model, A::ReceiveJ1939, A::ReceiveNMEA, A::ReceiveCAN);
    case S::Btn_CAN_Send_Frame: return Frames(model, A::TransmitJ1939, A::TransmitNMEA, A::TransmitCAN);
    case S::Btn_PDO_CANopen: return A::Set_PDO_Access;
    case S::Btn_SDO_Client_CANopen: return A::Set_SDO_Client_Access;
    case S::Btn_SDO_Server_CANopen: return A::Set_SDO_Server_Access;
    case S::Btn_SNMP_Trap: return A::SNMP_Trap_Access;
    case S::Btn_MQTT_Set_Topic: return A::MQTT_Set_Topic;
    case S::Btn_NMEA0183_Access: return A::NMEA_0183_Set_Access2;
    case S::Btn_EtherCAT_Set_Access: return A::EtherCATSlave;
    case S::Btn_EtherCAT_Set_Group: return A::EtherCATSlave_Group;
    case S::Btn_OPC_UA_Server_Access: return A::OPC_UA_Server_Access;
    case S::Btn_OPC_UA_Client_Access: return A::OPC_UA_Client_Access;
    case S::Btn_SNMP_MIB: return A::Create_MIB_File;
    case S::Btn_EtherCAT_ESI_File: return A::Create_ESI_File;
    case S::Btn_CANopen_EDS: return A::Build_EDS_File;
    case S::Btn_PROFINET_XML: return A::PROFINET_XML;
    case S::Btn_BACnet_EDE_File: return A::BACnet_EDE_File;
    case S::Btn_DataLiveView: return A::ConnectAndShowDLV;
    case S::Btn_CreateBin: return A::Update_Device;
    // Btn_New, Btn_Open, the labels and the frames start no step action here.
    default: return A::None;
  }
}
