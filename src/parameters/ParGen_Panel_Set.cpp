#include "parameters/ParGen_Panel_Set.h"

#include "shell/ULanguage.h"

namespace pargen {

std::string Panel_Slot::Caption() const { return std::to_string(number) + ". " + Txt(caption_text); }

namespace {

int Caption_Text(Panel_Id p) { return Panels()[static_cast<size_t>(p)].caption_text; }

// The protocol panel of a single-protocol model (Panel_Count: none).
Panel_Id Protocol_Panel(int model) {
  switch (model) {
    case 0: return CP_Modbus_Master;
    case 1: return CP_Modbus_Slave;
    case 2: return CP_Modbus_TCP_Master;
    case 3: return CP_Modbus_TCP_Slave;
    case 4: return CP_BACnet_Master;
    case 5: return CP_BACnet_Slave;
    case 6: return CP_CAN;
    case 7: return CP_CANopen;
    case 8: return CP_DeviceNet_Master;
    case 9: return CP_DeviceNet_Slave;
    case 11: return CP_EtherNetIP;
    case 12: return CP_J1939;
    case 13: return CP_MQTT;
    case 14: return CP_RS485_1;
    case 15: return CP_NMEA2000;
    case 16: return CP_PROFINET;
    case 17: return CP_SNMP_Manager;
    case 18: return CP_SNMP_Agent;
    case 19: return CP_EtherCAT_Slave;
    default: return Panel_Count;
  }
}

bool Has_Ethernet_Panel(int model) {
  switch (model) {
    case 0: case 1: case 6: case 7: case 8: case 9: case 12: case 13: case 14: case 15: case 19:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Append_Protocol_Choice_Panels(std::vector<Panel_Id>& set, int S, int I) {
  if (S == 1) set.push_back(CP_PROFINET);
  if (S == 2) set.push_back(CP_EtherNetIP);
  if (S == 3) set.push_back(CP_Modbus_TCP_Slave);
  if (S == 4) set.push_back(CP_EtherCAT_Slave);
  if (I == 1) set.push_back(CP_MQTT);
  if (I == 2) set.push_back(CP_OPC_UA_Client);
  if (I == 3) set.push_back(CP_OPC_UA_Server);
  if (S == 4 || I == 1) set.push_back(CP_Ethernet);
  if (I == 1) set.push_back(CP_TLS);
  if (I == 1 || I == 2 || I == 3) set.push_back(CP_NTP);
}

std::vector<Panel_Slot> Panel_Set(int model, int slave_protocol, int iiot_protocol, int bacnet_slave_type) {
  std::vector<Panel_Id> set;
  const int S = slave_protocol;
  const int I = iiot_protocol;
  if (model >= 0 && model <= 19) {
    const Panel_Id proto = Protocol_Panel(model);
    if (proto == Panel_Count) return {};  // model 10: no panel at all
    set = {CP_Ethernet_Connection, CP_IOLink, proto};
    if (Has_Ethernet_Panel(model) || (model == 5 && bacnet_slave_type != 0)) set.push_back(CP_Ethernet);
    if (model == 13) {
      set.push_back(CP_WiFi);
      set.push_back(CP_TLS);
      set.push_back(CP_NTP);
    }
    set.push_back(CP_WebServer);
    set.push_back(CP_PLC);
  } else if (model == 10000 || model == 11000 || model == 20000) {
    set = {CP_Select_Device, CP_Select_Protocol, CP_Select_IIoT_Protocol, CP_Ethernet_Connection};
    Append_Protocol_Choice_Panels(set, S, I);
    if (model == 10000) set.push_back(CP_WebServer);
    set.push_back(CP_PLC);
  } else {
    return {};
  }

  std::vector<Panel_Slot> r;
  for (size_t i = 0; i < set.size(); ++i) {
    int number = static_cast<int>(i) + 1;
    // The BACnet slave's Ethernet panel always carries number 4.
    if (model == 5 && set[i] == CP_Ethernet) number = 4;
    r.push_back({set[i], number, Caption_Text(set[i])});
  }
  return r;
}

}  // namespace pargen
