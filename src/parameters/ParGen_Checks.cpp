#include "parameters/ParGen_Checks.h"

#include <initializer_list>
#include <string>

#include "parameters/Form_State.h"
#include "platform/Messages.h"
#include "shell/UComon.h"
#include "shell/UConverters.h"
#include "shell/UDevice_Models.h"
#include "shell/ULanguage.h"

namespace pargen {

namespace {

// Text n of the loaded language; the English text when the table has none.
std::string Msg(int n, const std::string& english) {
  const std::string& t = Txt(n);
  if (t.find_first_not_of(' ') == std::string::npos) return english;
  return t;
}

class Checker {
 public:
  Checker(const Form_State& f) : f_(f) {}

  const std::string& Message() const { return msg_; }

  bool Shown(const char* panel) const { return !f_.Hidden(panel); }
  bool Ticked(const char* box) const { return f_.Checked(box); }
  int Index(const char* list) const { return f_.Index(list); }

  bool Fail(int n, const std::string& english) {
    msg_ = Msg(n, english);
    return false;
  }

  // lo <= value <= hi, else text n.
  bool Range(const std::string& edit, long long lo, long long hi, int n, const std::string& english) {
    const long long v = Field_Value(f_.Text(edit));
    if (v < lo || v > hi) return Fail(n, english);
    return true;
  }

  // As Range, the message being text n followed by `number` in decimal.
  bool Range_Num(const std::string& edit, long long lo, long long hi, int n, const std::string& english,
                 long long number) {
    const long long v = Field_Value(f_.Text(edit));
    if (v < lo || v > hi) {
      msg_ = Msg(n, english) + std::to_string(number);
      return false;
    }
    return true;
  }

  // A port: 0..65535 and none of `banned`.
  bool Port(const std::string& edit, std::initializer_list<long long> banned, int n, const std::string& english,
            long long lo = 0) {
    const long long v = Field_Value(f_.Text(edit));
    bool ok = v >= lo && v <= 65535;
    for (long long b : banned)
      if (v == b) ok = false;
    if (!ok) return Fail(n, english);
    return true;
  }

  // Four octets `prefix`1..4, texts first_text..first_text+3.
  bool Octets(const std::string& prefix, int first_text, const std::string& group_word, const std::string& field_word) {
    for (int i = 1; i <= 4; ++i) {
      const std::string english =
          "Error " + group_word + "!! " + field_word + " " + std::to_string(i) + " must be between 0 and 255";
      if (!Range(prefix + std::to_string(i), 0, 255, first_text + i - 1, english)) return false;
    }
    return true;
  }

  // IP, subnet mask, and the gateway when its box is ticked.
  bool Block(const std::string& prefix, const char* gat_box, int ip_text, int sm_text, int gat_text,
             const std::string& group_word, const std::string& gateway_word = "Gateway IP") {
    if (!Octets(prefix + "IP", ip_text, group_word, "IP Address")) return false;
    if (!Octets(prefix + "SM", sm_text, group_word, "SubNet Mask")) return false;
    if (Ticked(gat_box) && !Octets(prefix + "GAT", gat_text, group_word, gateway_word)) return false;
    return true;
  }

  bool Name_Rule(const std::string& edit, int n, const std::string& english) {
    if (Check_Device_Name(f_.Text(edit))) return Fail(n, english);
    return true;
  }

  const Form_State& f_;

 private:
  std::string msg_;
};

const char kBACnetName[] = "Error BACnet!! BACnet Device Name is not correct (allowed characters are 'a'..'z' and '0'..'1')";
const char kBACnetMAC[] = "Error BACnet!! MAC Address must be between 0 and 127";
const char kBACnetMaxMaster[] = "Error BACnet!! Max Master must be between 1 and 127";
const char kBACnetInfoFrames[] = "Error BACnet!! Max Info Frames must be between 1 and 100";
const char kBACnetInstance[] = "Error BACnet!! Device Instance must be between 0 and 4194303";

bool Run(Checker& c, int m) {
  const Form_State& f = c.f_;
  auto Has = [m](Param_Group g) { return Has_Group(m, g); };

  // 1 Ethernet Connection
  if (c.Shown("CP_Ethernet_Connection") && c.Ticked("CB_EthConn_Enable_DNS")) {
    if (!c.Octets("E_EthConn_Pri_DNS_IP", 1113, "Primary DNS", "DNS")) return false;
    if (!c.Octets("E_EthConn_Sec_DNS_IP", 1117, "Secondary DNS", "DNS")) return false;
  }

  // 2 Ethernet
  if (Has(G_Ethernet) && c.Shown("CP_Ethernet")) {
    if (!c.Block("E_Ethernet_", "CB_Ethernet_En_GAT", 858, 862, 866, "Ethernet")) return false;
    if (!f.Hidden("E_Ethernet_TCP_Port") &&
        !c.Port("E_Ethernet_TCP_Port", {10000}, 874,
                "Error Ethernet!! TCP Port must be between 0 and 65535 and different from 10000"))
      return false;
    if (!f.Hidden("E_Ethernet_UDP_Port") &&
        !c.Port("E_Ethernet_UDP_Port", {10000}, 875,
                "Error Ethernet!! UDP Port must be between 0 and 65535 and different from 10000"))
      return false;
  }

  // 3 Modbus Master
  if (Has(G_Modbus_Master)) {
    if (c.Index("CB_ModbusMaster_StopBits") > 0 && c.Index("CB_ModbusMaster_Parity") > 0)
      return c.Fail(876, "Error Modbus Master!! Two Stop Bits can be selected only with None Parity");
    if (!c.Range("E_ModbusMaster_TimeOut", 0, 100000, 877,
                 "Error Modbus Master!! TimeOut must be between 0 and 100000ms"))
      return false;
    if (!c.Range("E_ModbusMaster_CyclicDelay", 0, 10000, 878,
                 "Error Modbus Master!! Cyclic Delay must be between 0 and 10000ms"))
      return false;
  }

  // 4 Modbus Slave
  if (Has(G_Modbus_Slave)) {
    if (c.Index("CB_ModbusSlave_StopBits") > 0 && c.Index("CB_ModbusSlave_Parity") > 0)
      return c.Fail(879, "Error Modbus Slave!! Two Stop Bits can be selected only with None Parity");
    if (!c.Range("E_ModbusSlave_IDDevice", 1, 247, 880, "Error Modbus Slave!! ID Device must be between 1 and 247"))
      return false;
  }

  // 5 Modbus TCP Master
  if (Has(G_Modbus_TCP_Master)) {
    if (!c.Block("E_ModbusTCPMaster_", "CB_ModbusTCPMaster_En_GAT", 881, 885, 889, "Modbus TCP Master")) return false;
    if (!c.Range("E_ModbusTCPMaster_TimeOut", 0, 100000, 893,
                 "Error Modbus TCP Master!! TimeOut must be between 0 and 100000ms"))
      return false;
    if (!c.Range("E_ModbusTCPMaster_CyclicDelay", 0, 10000, 894,
                 "Error Modbus TCP Master!! Cyclic Delay must be between 0 and 10000ms"))
      return false;
  }

  // 6 Modbus TCP Slave
  if (Has(G_Modbus_TCP_Slave) && c.Shown("CP_Modbus_TCP_Slave")) {
    if (!c.Block("E_ModbusTCPSlave_", "CB_ModbusTCPSlave_En_GAT", 895, 899, 903, "Modbus TCP Slave")) return false;
    if (!c.Port("E_ModbusTCPSlave_Port", {10000}, 907,
                "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000"))
      return false;
  }

  // 7 BACnet Master
  if (Has(G_BACnet_Master)) {
    if (c.Index("CB_BACnet_Master_Type") != 0) {
      if (!c.Name_Rule("E_BACnet_MSTP_Master_Device_Name", 921, kBACnetName)) return false;
      if (!c.Range("E_BACnet_MSTP_Master_MAC_Address", 0, 127, 923, kBACnetMAC)) return false;
      if (!c.Range("E_BACnet_MSTP_Master_Max_Master", 1, 127, 924, kBACnetMaxMaster)) return false;
      if (!c.Range("E_BACnet_MSTP_Master_Max_Info_Frame", 1, 100, 925, kBACnetInfoFrames)) return false;
      if (!c.Range("E_BACnet_MSTP_Master_Device_Instance", 0, 4194303, 926, kBACnetInstance)) return false;
    } else {
      if (!c.Block("E_BACnet_IP_Master_", "CB_BACnet_IP_Master_GAT", 908, 912, 916, "BACnet")) return false;
      if (!c.Port("E_BACnet_IP_Master_Port", {10000}, 920,
                  "Error BACnet!! PORT must be between 0 and 65535 and different from 10000"))
        return false;
      if (!c.Name_Rule("E_BACnet_IP_Master_Device_Name", 921, kBACnetName)) return false;
      if (!c.Range("E_BACnet_IP_Master_Device_Identifier", 0, 4194303, 926, kBACnetInstance)) return false;
      if (!c.Range("E_BACnet_IP_Master_TimeOut_Polling", 0, 1000000000, 922,
                   "Error BACnet!! TimeOut Polling must be between 0 and 1000000000 ms"))
        return false;
    }
  }

  // 8 BACnet Slave
  if (Has(G_BACnet_Slave)) {
    if (c.Index("CB_BACnet_Slave_Type") != 0) {
      if (!c.Name_Rule("E_BACnet_MSTP_Slave_Device_Name", 940, kBACnetName)) return false;
      if (!c.Range("E_BACnet_MSTP_Slave_MAC_Address", 0, 127, 942, kBACnetMAC)) return false;
      if (!c.Range("E_BACnet_MSTP_Slave_Max_Master", 1, 127, 943, kBACnetMaxMaster)) return false;
      if (!c.Range("E_BACnet_MSTP_Slave_Max_Info_Frame", 1, 100, 944, kBACnetInfoFrames)) return false;
      if (!c.Range("E_BACnet_MSTP_Slave_Device_Instance", 0, 4194303, 945, kBACnetInstance)) return false;
      if (!c.Range("E_BACnet_MSTP_Slave_Network", 1, 65534, 946, "Error BACnet!! Network must be between 1 and 65534"))
        return false;
    } else {
      if (!c.Block("E_BACnet_IP_Slave_", "CB_BACnet_IP_Slave_GAT", 927, 931, 935, "BACnet")) return false;
      if (!c.Port("E_BACnet_IP_Slave_Port", {10000, 10001}, 939,
                  "Error BACnet!! PORT must be between 0 and 65535, and different from 10000 and 10001"))
        return false;
      if (!c.Name_Rule("E_BACnet_IP_Slave_Device_Name", 940, kBACnetName)) return false;
      if (!c.Range("E_BACnet_IP_Slave_Device_Identifier", 0, 4194303, 941,
                   "Error BACnet!! Device Identifier must be between 0 and 4194303"))
        return false;
    }
  }

  // 9 CANopen
  if (Has(G_CANopen)) {
    if (!c.Range("E_CANopen_IDDevice", 1, 127, 947, "Error CANopen!! ID Device must be between 1 and 127"))
      return false;
    if (c.Ticked("CB_CANopen_NetOpe") &&
        !c.Range("E_CANopen_NetOpe_Delay", 0, 255, 948, "Error CANopen!! Delay must be between 0 and 255"))
      return false;
    if (!c.Range("E_CANopen_SDO_Timeout", 0, 100000, 949,
                 "Error CANopen!! SDO Client TimeOut must be between 0 and 100000"))
      return false;
  }

  // 10 DeviceNet Master
  if (Has(G_DeviceNet_Master) && !c.Range("E_DeviceNet_Master_IDDevice", 0, 63, 950,
                         "Error DeviceNet Master!! ID Device must be between 0 and 63"))
    return false;

  // 11 DeviceNet Slave
  if (Has(G_DeviceNet_Slave)) {
    if (!c.Range("E_DeviceNet_Slave_IDDevice", 0, 63, 951, "Error DeviceNet Slave!! ID Device must be between 0 and 63"))
      return false;
    if (!c.Range("E_DeviceNet_Slave_NumByteIn", 0, 455, 952,
                 "Error DeviceNet Slave!! Number Bytes Input must be between 0 and 455"))
      return false;
    if (!c.Range("E_DeviceNet_Slave_NumByteOut", 0, 455, 953,
                 "Error DeviceNet Slave!! Number Bytes Output must be between 0 and 455"))
      return false;
  }

  // 12 EtherNet/IP
  if (Has(G_EtherNetIP) && c.Shown("CP_EtherNetIP")) {
    if (!c.Block("E_EtherNetIP_", "CB_EtherNetIP_GAT", 954, 958, 962, "EtherNet/IP")) return false;
    if (!c.Range_Num("E_EtherNetIP_NByte_In", 0, 496, 967,
                     "Error EtherNet/IP!! Number Byte Input must be between 0 and ", 496))
      return false;
    if (!c.Range_Num("E_EtherNetIP_NByte_Out", 0, 496, 968,
                     "Error EtherNet/IP!! Number Byte Output must be between 0 and ", 496))
      return false;
  }

  // 13 J1939
  if (Has(G_J1939)) {
    if (!c.Range("E_J1939_TimeOut", 0, 100000, 970, "Error J1939!! TimeOut must be between 0 and 100000s"))
      return false;
    if (!c.Range("E_J1939_ID_Device", 0, 255, 971, "Error J1939!! Device ID J1939 must be between 0 and 255"))
      return false;
  }

  // 14 Wi-Fi
  if (Has(G_WiFi)) {
    const int type = c.Index("CB_WiFi_Type");
    if (type == 0 || type == 2 || (type == 1 && !c.Ticked("CB_WiFi_IP_Auto"))) {
      if (!c.Octets("E_WiFi_IP", 972, "WiFi", "IP Address")) return false;
      if (!c.Octets("E_WiFi_SM", 976, "WiFi", "SubNet Mask")) return false;
      if (c.Ticked("CB_WiFi_En_Gat") && !c.Octets("E_WiFi_GAT", 980, "WiFi", "Gateway IP")) return false;
      if (c.Ticked("CB_WiFi_En_DNS") && !c.Octets("E_WiFi_DNS", 984, "WiFi", "DNS")) return false;
    }
    if (!c.Port("E_WiFi_Port", {10000}, 988, "Error WiFi!! PORT must be between 0 and 65535 or equal to 10000"))
      return false;
    if (type == 0 || c.Ticked("CB_WiFi_En_DHCP")) {
      if (!c.Octets("E_WiFi_DHCP_First_IP", 989, "WiFi", "DHCP First IP Address")) return false;
      if (!c.Octets("E_WiFi_DHCP_SM", 993, "WiFi", "DHCP SubNet Mask")) return false;
      if (!c.Range("E_WiFi_Lease_Time", 1, 99999999, 997,
                   "Error WiFi!! Lease Time must be between 1 and 99999999 seconds"))
        return false;
    }
  }

  // 15 NTP
  if (Has(G_NTP) && c.Shown("CP_NTP") &&
      !c.Range("E_NTP_Poll_Time", 0, 10000000, 998, "Error NTP!! Poll Time must be between 0 and 10000000 seconds"))
    return false;

  // 16 NMEA 2000
  if (Has(G_NMEA2000) &&
      !c.Range("E_NMEA2000_TimeOut", 0, 100000, 999, "Error NMEA 2000!! TimeOut must be between 0 and 100000s"))
    return false;

  // 17 PROFINET
  if (Has(G_PROFINET) && c.Shown("CP_PROFINET")) {
    if (!c.Block("E_PROFINET_", "CB_PROFINET_GAT", 1000, 1004, 1008, "PROFINET")) return false;
    if (Is_Single_Protocol(m) &&
        !c.Port("E_PROFINET_TunnelPort", {5000, 10000, 10001, 34962, 34963, 34964}, 1012,
                "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001",
                1))
      return false;
    if (!c.Range_Num("E_PROFINET_NByte_In", 0, 1438, 1013,
                     "Error PROFINET!! Number Bytes Input must be between 0 and ", 1438))
      return false;
    if (!c.Range_Num("E_PROFINET_NByte_Out", 0, 1438, 1014,
                     "Error PROFINET!! Number Bytes Output must be between 0 and ", 1438))
      return false;
    if (c.Ticked("CB_PROFINET_Diagnostic")) {
      const long long limit = Field_Value(f.Text("E_PROFINET_NByte_Out")) - 8;
      if (!c.Range_Num("E_PROFINET_Diagnostic", 0, limit, 1015,
                       "Error PROFINET!! Diagnosis Address must be between 0 and ", limit))
        return false;
    }
    if (Is_Protocol_Choice_Model(m) && c.Shown("CP_PLC") && c.Ticked("CB_PLC_Enable")) {
      if (!c.Range("E_PROFINET_PLC_NByte_In", 0, 100, 4012,
                   "Error PROFINET!! PLC Number Bytes Input must be between 0 and 100"))
        return false;
      if (!c.Range("E_PROFINET_PLC_NByte_Out", 0, 100, 4013,
                   "Error PROFINET!! PLC Number Bytes Output must be between 0 and 100"))
        return false;
    }
  }

  // 18 SNMP Manager
  if (Has(G_SNMP_Manager) && !c.Block("E_SNMP_Manager_", "CB_SNMP_Manager_GAT", 1016, 1020, 1024, "SNMP Manager")) return false;

  // 19 SNMP Agent
  if (Has(G_SNMP_Agent) && !c.Block("E_SNMP_Agent_", "CB_SNMP_Agent_GAT", 1028, 1032, 1036, "SNMP Agent")) return false;

  // 20 EtherCAT Slave
  if (Has(G_EtherCAT_Slave) && c.Shown("CP_EtherCAT_Slave")) {
    const long long rev = Field_Value64(f.Text("E_EtherCAT_Slave_Revision_Number"));
    if (rev < 0 || rev > 4294967295LL)
      return c.Fail(1121, "Error EtherCAT Slave!! Revision Number must be between 0x00000000 and 0xFFFFFFFF");
    if (Trim(f.Text("E_EtherCAT_Slave_Name")).empty())
      return c.Fail(1122, "Error EtherCAT Slave!! Slave Name cannot be empty");
    if (!c.Range("E_EtherCAT_Slave_Node_Address", 1, 192, 1123,
                 "Error EtherCAT Slave!! Node Address must be between 1 and 192"))
      return false;
  }

  // 21 OPC UA Client
  if (Has(G_OPC_UA_Client) && c.Shown("CP_OPC_UA_Client") &&
      !c.Block("E_OPC_UA_Client_", "CB_OPC_UA_Client_En_GAT", 1159, 1163, 1167, "OPC UA Client", "GATEWAY IP"))
    return false;

  // 22 OPC UA Server
  if (Has(G_OPC_UA_Server) && c.Shown("CP_OPC_UA_Server")) {
    if (!c.Block("E_OPC_UA_Server_", "CB_OPC_UA_Server_En_GAT", 1192, 1196, 4000, "OPC UA Server", "GATEWAY IP"))
      return false;
    if (!c.Port("E_OPC_UA_Server_Port", {10000}, 4004,
                "Error OPC UA Server!! Port must be between 0 and 65535, and different from 10000"))
      return false;
    if (c.Ticked("L_OPC_UA_Server_Reset_Inactivity") &&
        !c.Range("E_OPC_UA_Server_Reset_Inactivity", 1, 60000, 4005,
                 "Error OPC UA Server!! Reset Time for Inactivity must be between 1 and 60000 minutes"))
      return false;
  }

  return true;
}

}  // namespace

bool Check_Device_Name(const std::string& name) {
  for (unsigned char ch : name) {
    const bool alnum = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    if (!alnum) return true;
  }
  return false;
}

long long Field_Value(const std::string& text) {
  auto v = Parse_Int(text);
  return v ? *v : -1;
}

long long Field_Value64(const std::string& text) {
  auto v = Parse_Int64(text);
  return v ? *v : -1;
}

std::string Check_ParGen(const Form_State& form, int model) {
  Checker c(form);
  if (Run(c, model)) return std::string();
  return c.Message();
}

bool Controllo_Dati(const Form_State& form) {
  const std::string msg = Check_ParGen(form, Device_Model);
  if (msg.empty()) return true;
  plat::Show_Error(msg);
  return false;
}

}  // namespace pargen
