// The checks run on OK in the communication parameters window.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

namespace {

// Edits of a form, separated by "|":
//   ctl=text   set an edit's text      +ctl / -ctl   tick / untick a check box
//   #ctl=n     select list item n      !ctl / ^ctl   hide / show a control or panel
void Apply(Plain_Form_State& form, const std::string& edits) {
  // Splitting on '|' gives one edit per piece; empty pieces are skipped, so an empty edit string
  // leaves the form exactly as Base built it.
  std::stringstream ss(edits);
  std::string e;
  while (std::getline(ss, e, '|')) {
    if (e.empty()) continue;
    // The first character alone picks the action, and any other first character makes the piece a
    // text edit, so a control name can never begin with '+', '-', '!', '^' or '#'.
    const char op = e[0];
    if (op == '+' || op == '-') {
      // substr(1) drops the sign; "+CB_X" ticks CB_X and "-CB_X" unticks it.
      form.Set_Checked(e.substr(1), op == '+');
    } else if (op == '!' || op == '^') {
      // '!' hides the named control or panel and '^' shows it again, which is how rows reopen the
      // panels that Base hides.
      form.Set_Hidden(e.substr(1), op == '!');
    } else if (op == '#') {
      // For "#CB_X=1", eq is 4, so substr(1, 3) yields "CB_X" and stoi("1") selects item 1;
      // "#CB_X=-1" selects index -1, the list left without a selection.
      const size_t eq = e.find('=');
      form.Set_Index(e.substr(1, eq - 1), std::stoi(e.substr(eq + 1)));
    } else {
      // Everything after the first '=' is the text, so "E_X=" sets an empty text and "E_X= 7"
      // keeps its leading blank.
      const size_t eq = e.find('=');
      form.Set_Text(e.substr(0, eq), e.substr(eq + 1));
    }
  }
}

// A new project of `model` with the panels the window hides for it.
Plain_Form_State Base(int model) {
  // Every row starts from the new-project values of its model, so each edit string only describes
  // the difference from a fresh project.
  Plain_Form_State form;
  pargen::Apply_New_Project(form, model);
  // For these three models the other protocol panels are hidden, so their checks pass until a row
  // shows the panel with '^'. For example, {10000, "E_MQTT_Server_Port=65536", ""} passes, while
  // the same bad port with "^CP_MQTT" fails.
  if (model == 10000 || model == 11000 || model == 20000) {
    // "PROFINET Slave" and IIoT "None": the other protocol panels are hidden.
    Apply(form, "!CP_NTP|!CP_MQTT|!CP_TLS|!CP_OPC_UA_Client|!CP_OPC_UA_Server|!CP_EtherNetIP|!CP_Modbus_TCP_Slave|"
                "!CP_EtherCAT_Slave|!CP_Ethernet");
  }
  // Model 10 also hides the Ethernet connection panel, which keeps that panel's checks out of its
  // rows.
  if (model == 10) Apply(form, "!CP_Ethernet_Connection");
  // The window always hides the Ethernet DNS rows and ports.
  Apply(form, "!E_Ethernet_TCP_Port|!E_Ethernet_UDP_Port");
  return form;
}

// One row of the table: the model, the edits applied on top of Base(model) in Apply's syntax, and
// the message Check_ParGen must return.
struct Case {
  int model;
  const char* edits;
  const char* message;  // "" = every check passes
};

// Rows are independent, because each test rebuilds the form from Base before applying a row. Both
// table tests walk this array, so a row added here is also checked against the built-in text
// table. Where a row breaks several fields, only the first failing group's message is expected,
// which pins the order of the checks. Paired rows show which switch enables a check: {12,
// "E_Ethernet_GAT4=300", ""} passes with the gateway box unticked, and fails once
// "+CB_Ethernet_En_GAT" ticks it.
const Case kCases[] = {
    // New projects pass as they are.
    {0, "", ""}, {1, "", ""}, {2, "", ""}, {3, "", ""}, {4, "", ""}, {5, "", ""}, {6, "", ""}, {7, "", ""},
    {8, "", ""}, {9, "", ""}, {10, "", ""}, {11, "", ""}, {12, "", ""}, {13, "", ""}, {14, "", ""}, {15, "", ""},
    {16, "", ""}, {17, "", ""}, {18, "", ""}, {19, "", ""}, {10000, "", ""}, {11000, "", ""}, {20000, "", ""},
    {10000, "^CP_NTP|^CP_MQTT|^CP_TLS|^CP_Ethernet", ""}, {11000, "^CP_NTP|^CP_OPC_UA_Server", ""},
    {20000, "^CP_NTP|^CP_OPC_UA_Client", ""},
    {13, "E_NTP_Poll_Time=", "Error NTP!! Poll Time must be between 0 and 10000000 seconds"},

    // Octets: empty, blanks, hexadecimal, range, order.
    {12, "E_Ethernet_IP1=", "Error Ethernet!! IP Address 1 must be between 0 and 255"},
    {12, "E_Ethernet_IP2= 7", ""},
    // Blanks around the digits: the value the image reads (both take the
    // value through the key's one declaration, which reads it trimmed).
    {12, "E_Ethernet_IP2=7 ", ""},
    {12, "E_Ethernet_IP2=7 8", "Error Ethernet!! IP Address 2 must be between 0 and 255"},
    {12, "E_Ethernet_IP3=0x1F|E_Ethernet_IP4=$FF", ""},
    {12, "E_Ethernet_IP3=0x100", "Error Ethernet!! IP Address 3 must be between 0 and 255"},
    {12, "E_Ethernet_IP3=+7", ""},
    {12, "E_Ethernet_IP4=256", "Error Ethernet!! IP Address 4 must be between 0 and 255"},
    {12, "E_Ethernet_IP4=-1", "Error Ethernet!! IP Address 4 must be between 0 and 255"},
    {12, "E_Ethernet_SM3=abc|E_Ethernet_IP1=300", "Error Ethernet!! IP Address 1 must be between 0 and 255"},
    {12, "E_Ethernet_SM3=abc", "Error Ethernet!! SubNet Mask 3 must be between 0 and 255"},
    {12, "E_Ethernet_GAT4=300", ""},
    {12, "E_Ethernet_GAT4=300|+CB_Ethernet_En_GAT", "Error Ethernet!! Gateway IP 4 must be between 0 and 255"},
    {12, "E_Ethernet_IP1=x|+CB_EthConn_En_DHCP_Cable", "Error Ethernet!! IP Address 1 must be between 0 and 255"},
    {12, "E_Ethernet_IP1=x|!CP_Ethernet", ""},
    {12, "E_EthConn_Pri_DNS_IP1=x", ""},
    {12, "E_EthConn_Pri_DNS_IP1=x|+CB_EthConn_Enable_DNS", "Error Primary DNS!! DNS 1 must be between 0 and 255"},
    {12, "E_EthConn_Sec_DNS_IP4=999|+CB_EthConn_Enable_DNS", "Error Secondary DNS!! DNS 4 must be between 0 and 255"},
    {12, "E_EthConn_Sec_DNS_IP4=999|+CB_EthConn_Enable_DNS|!CP_Ethernet_Connection", ""},
    // The first failing group wins.
    {12, "E_EthConn_Pri_DNS_IP2=x|+CB_EthConn_Enable_DNS|E_Ethernet_IP1=x",
     "Error Primary DNS!! DNS 2 must be between 0 and 255"},
    // Hidden Ethernet ports are not tested; shown ones are.
    {12, "E_Ethernet_TCP_Port=10000", ""},
    {12, "E_Ethernet_TCP_Port=10000|^E_Ethernet_TCP_Port",
     "Error Ethernet!! TCP Port must be between 0 and 65535 and different from 10000"},
    {12, "E_Ethernet_UDP_Port=70000|^E_Ethernet_UDP_Port",
     "Error Ethernet!! UDP Port must be between 0 and 65535 and different from 10000"},
    {12, "E_Ethernet_TCP_Port=65535|^E_Ethernet_TCP_Port", ""},
    {12, "E_Ethernet_TCP_Port=10001|^E_Ethernet_TCP_Port", ""},

    // Modbus serial.
    {0, "#CB_ModbusMaster_StopBits=1|#CB_ModbusMaster_Parity=0", ""},
    {0, "#CB_ModbusMaster_StopBits=0|#CB_ModbusMaster_Parity=2", ""},
    {0, "#CB_ModbusMaster_StopBits=1|#CB_ModbusMaster_Parity=1",
     "Error Modbus Master!! Two Stop Bits can be selected only with None Parity"},
    {0, "E_ModbusMaster_TimeOut=100001", "Error Modbus Master!! TimeOut must be between 0 and 100000ms"},
    {0, "E_ModbusMaster_TimeOut=100001|!CP_Modbus_Master", "Error Modbus Master!! TimeOut must be between 0 and 100000ms"},
    {0, "E_ModbusMaster_CyclicDelay=10001", "Error Modbus Master!! Cyclic Delay must be between 0 and 10000ms"},
    // A list that the image stores as it stands, left without a selection (a
    // loaded index outside the list): no value the image takes.
    {0, "#CB_ModbusMaster_Parity=-1", "Error Modbus Master!! Parity must be one of NONE, ODD or EVEN"},
    {0, "#CB_ModbusMaster_StopBits=-1", "Error Modbus Master!! Stop Bits must be one of 1 Stop Bits or 2 Stop Bits"},
    {1, "#CB_ModbusSlave_Parity=-1", "Error Modbus Slave!! Parity must be one of NONE, ODD or EVEN"},
    // A list whose "no selection" the image reads as its fallback value.
    {0, "#CB_ModbusMaster_Baudrate=-1", ""},
    {0, "#CB_ModbusMaster_Serial=-1", ""},
    {1, "#CB_ModbusSlave_StopBits=1|#CB_ModbusSlave_Parity=1",
     "Error Modbus Slave!! Two Stop Bits can be selected only with None Parity"},
    {1, "E_ModbusSlave_IDDevice=0", "Error Modbus Slave!! ID Device must be between 1 and 247"},
    {1, "E_ModbusSlave_IDDevice=248", "Error Modbus Slave!! ID Device must be between 1 and 247"},
    {1, "E_ModbusSlave_IDDevice=247", ""},
    {2, "E_ModbusTCPMaster_IP3=x", "Error Modbus TCP Master!! IP Address 3 must be between 0 and 255"},
    {2, "E_ModbusTCPMaster_TimeOut=-5", "Error Modbus TCP Master!! TimeOut must be between 0 and 100000ms"},
    {2, "E_ModbusTCPMaster_CyclicDelay=10001", "Error Modbus TCP Master!! Cyclic Delay must be between 0 and 10000ms"},
    {3, "E_ModbusTCPSlave_SM2=x", "Error Modbus TCP Slave!! SubNet Mask 2 must be between 0 and 255"},
    {3, "E_ModbusTCPSlave_Port=10000",
     "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000"},
    {3, "E_ModbusTCPSlave_Port=10001", ""},
    {10000, "E_ModbusTCPSlave_Port=10000", ""},
    {10000, "E_ModbusTCPSlave_Port=10000|^CP_Modbus_TCP_Slave",
     "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000"},

    // BACnet master.
    {4, "E_BACnet_IP_Master_Port=10000", "Error BACnet!! PORT must be between 0 and 65535 and different from 10000"},
    {4, "E_BACnet_IP_Master_Port=10001", ""},
    {4, "E_BACnet_IP_Master_Device_Name=dev-1",
     "Error BACnet!! BACnet Device Name is not correct (allowed characters are 'a'..'z' and '0'..'1')"},
    {4, "E_BACnet_IP_Master_Device_Name=", ""},
    {4, "E_BACnet_IP_Master_Device_Identifier=4194304", "Error BACnet!! Device Instance must be between 0 and 4194303"},
    {4, "E_BACnet_IP_Master_TimeOut_Polling=1000000001",
     "Error BACnet!! TimeOut Polling must be between 0 and 1000000000 ms"},
    {4, "E_BACnet_IP_Master_GAT1=x|+CB_BACnet_IP_Master_GAT", "Error BACnet!! Gateway IP 1 must be between 0 and 255"},
    {4, "#CB_BACnet_Master_Type=1|E_BACnet_IP_Master_IP1=x", ""},
    {4, "#CB_BACnet_Master_Type=1|E_BACnet_MSTP_Master_Device_Name=dev_1",
     "Error BACnet!! BACnet Device Name is not correct (allowed characters are 'a'..'z' and '0'..'1')"},
    {4, "#CB_BACnet_Master_Type=1|E_BACnet_MSTP_Master_MAC_Address=128",
     "Error BACnet!! MAC Address must be between 0 and 127"},
    {4, "#CB_BACnet_Master_Type=1|E_BACnet_MSTP_Master_Max_Master=0",
     "Error BACnet!! Max Master must be between 1 and 127"},
    {4, "#CB_BACnet_Master_Type=1|E_BACnet_MSTP_Master_Max_Info_Frame=101",
     "Error BACnet!! Max Info Frames must be between 1 and 100"},
    {4, "#CB_BACnet_Master_Type=1|E_BACnet_MSTP_Master_Device_Instance=-1",
     "Error BACnet!! Device Instance must be between 0 and 4194303"},

    // BACnet slave.
    {5, "E_BACnet_IP_Slave_Port=10001",
     "Error BACnet!! PORT must be between 0 and 65535, and different from 10000 and 10001"},
    {5, "E_BACnet_IP_Slave_Port=65535", ""},
    {5, "E_BACnet_IP_Slave_Port=10000",
     "Error BACnet!! PORT must be between 0 and 65535, and different from 10000 and 10001"},
    {5, "E_BACnet_IP_Slave_Port=65536",
     "Error BACnet!! PORT must be between 0 and 65535, and different from 10000 and 10001"},
    {5, "E_BACnet_IP_Slave_Device_Name=dev 1",
     "Error BACnet!! BACnet Device Name is not correct (allowed characters are 'a'..'z' and '0'..'1')"},
    {5, "E_BACnet_IP_Slave_Device_Name=caf\xC3\xA9",
     "Error BACnet!! BACnet Device Name is not correct (allowed characters are 'a'..'z' and '0'..'1')"},
    {5, "E_BACnet_IP_Slave_Device_Name=Dev42", ""},
    {5, "E_BACnet_IP_Slave_Device_Identifier=4194304", "Error BACnet!! Device Identifier must be between 0 and 4194303"},
    {5, "E_BACnet_IP_Slave_SM4=x", "Error BACnet!! SubNet Mask 4 must be between 0 and 255"},
    {5, "#CB_BACnet_Slave_Type=1|E_BACnet_MSTP_Slave_Network=0", "Error BACnet!! Network must be between 1 and 65534"},
    {5, "#CB_BACnet_Slave_Type=1|E_BACnet_MSTP_Slave_Network=65535", "Error BACnet!! Network must be between 1 and 65534"},
    {5, "#CB_BACnet_Slave_Type=1|E_BACnet_MSTP_Slave_MAC_Address=x", "Error BACnet!! MAC Address must be between 0 and 127"},
    {5, "#CB_BACnet_Slave_Type=1|E_BACnet_MSTP_Slave_Device_Name=a.b",
     "Error BACnet!! BACnet Device Name is not correct (allowed characters are 'a'..'z' and '0'..'1')"},
    {5, "#CB_BACnet_Slave_Type=1|E_BACnet_IP_Slave_Port=10000", ""},
    {5, "#CB_BACnet_Slave_Type=1|#CB_BACnet_MSTP_Slave_Parity=-1", "Error BACnet Slave!! Parity must be one of NONE, ODD or EVEN"},
    {5, "#CB_BACnet_MSTP_Slave_Parity=-1", ""},

    // CANopen, DeviceNet, EtherNet/IP, J1939, NMEA 2000.
    {7, "E_CANopen_IDDevice=0", "Error CANopen!! ID Device must be between 1 and 127"},
    // The image reads the delay whether or not the network start is ticked.
    {7, "E_CANopen_NetOpe_Delay=256", "Error CANopen!! Delay must be between 0 and 255"},
    {7, "E_CANopen_NetOpe_Delay=255", ""},
    {7, "E_CANopen_NetOpe_Delay=", "Error CANopen!! Delay must be between 0 and 255"},
    {7, "E_CANopen_NetOpe_Delay=256|+CB_CANopen_NetOpe", "Error CANopen!! Delay must be between 0 and 255"},
    {7, "E_CANopen_SDO_Timeout=100001", "Error CANopen!! SDO Client TimeOut must be between 0 and 100000"},
    {8, "E_DeviceNet_Master_IDDevice=64", "Error DeviceNet Master!! ID Device must be between 0 and 63"},
    {9, "E_DeviceNet_Slave_IDDevice=64", "Error DeviceNet Slave!! ID Device must be between 0 and 63"},
    {9, "E_DeviceNet_Slave_NumByteIn=456", "Error DeviceNet Slave!! Number Bytes Input must be between 0 and 455"},
    {9, "E_DeviceNet_Slave_NumByteOut=456", "Error DeviceNet Slave!! Number Bytes Output must be between 0 and 455"},
    {11, "E_EtherNetIP_GAT2=x|+CB_EtherNetIP_GAT", "Error EtherNet/IP!! Gateway IP 2 must be between 0 and 255"},
    {11, "E_EtherNetIP_NByte_In=497", "Error EtherNet/IP!! Number Byte Input must be between 0 and 496"},
    {11, "E_EtherNetIP_NByte_Out=497", "Error EtherNet/IP!! Number Byte Output must be between 0 and 496"},
    {11, "E_EtherNetIP_NByte_Out=497|!CP_EtherNetIP", ""},
    {12, "E_J1939_TimeOut=100001", "Error J1939!! TimeOut must be between 0 and 100000s"},
    {12, "E_J1939_ID_Device=256|!CP_J1939", "Error J1939!! Device ID J1939 must be between 0 and 255"},
    {15, "E_NMEA2000_TimeOut=100001", "Error NMEA 2000!! TimeOut must be between 0 and 100000s"},

    // Wi-Fi.
    {13, "E_WiFi_IP1=x", "Error WiFi!! IP Address 1 must be between 0 and 255"},
    {13, "#CB_WiFi_Type=2|E_WiFi_SM2=x", "Error WiFi!! SubNet Mask 2 must be between 0 and 255"},
    {13, "#CB_WiFi_Type=1|+CB_WiFi_IP_Auto|E_WiFi_IP1=x", ""},
    {13, "#CB_WiFi_Type=1|+CB_WiFi_IP_Auto|E_WiFi_IP1=x|E_WiFi_Port=10000",
     "Error WiFi!! PORT must be between 0 and 65535 or equal to 10000"},
    {13, "#CB_WiFi_Type=1|E_WiFi_IP1=x", "Error WiFi!! IP Address 1 must be between 0 and 255"},
    {13, "E_WiFi_GAT3=x", ""},
    {13, "E_WiFi_GAT3=x|+CB_WiFi_En_Gat", "Error WiFi!! Gateway IP 3 must be between 0 and 255"},
    {13, "E_WiFi_DNS2=x|+CB_WiFi_En_DNS", "Error WiFi!! DNS 2 must be between 0 and 255"},
    {13, "E_WiFi_DHCP_First_IP1=x", "Error WiFi!! DHCP First IP Address 1 must be between 0 and 255"},
    {13, "E_WiFi_DHCP_SM4=x", "Error WiFi!! DHCP SubNet Mask 4 must be between 0 and 255"},
    {13, "E_WiFi_Lease_Time=0", "Error WiFi!! Lease Time must be between 1 and 99999999 seconds"},
    {13, "#CB_WiFi_Type=1|E_WiFi_Lease_Time=0", ""},
    {13, "#CB_WiFi_Type=1|+CB_WiFi_En_DHCP|E_WiFi_Lease_Time=0",
     "Error WiFi!! Lease Time must be between 1 and 99999999 seconds"},
    {13, "E_NTP_Poll_Time=10000001", "Error NTP!! Poll Time must be between 0 and 10000000 seconds"},
    {13, "E_NTP_Poll_Time=10000001|!CP_NTP", ""},

    // PROFINET.
    {16, "E_PROFINET_TunnelPort=0",
     "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001"},
    {16, "E_PROFINET_TunnelPort=5000",
     "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001"},
    {16, "E_PROFINET_TunnelPort=10001",
     "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001"},
    {16, "E_PROFINET_TunnelPort=34963",
     "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001"},
    {16, "E_PROFINET_TunnelPort=10000",
     "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001"},
    {16, "E_PROFINET_TunnelPort=34962",
     "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001"},
    {16, "E_PROFINET_TunnelPort=34964",
     "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001"},
    {16, "E_PROFINET_TunnelPort=65535", ""},
    {16, "E_PROFINET_TunnelPort=34965", ""},
    {10000, "E_PROFINET_TunnelPort=0", ""},
    {16, "E_PROFINET_NByte_In=1439", "Error PROFINET!! Number Bytes Input must be between 0 and 1438"},
    {16, "E_PROFINET_NByte_Out=1439", "Error PROFINET!! Number Bytes Output must be between 0 and 1438"},
    {16, "+CB_PROFINET_Diagnostic|E_PROFINET_Diagnostic=0", ""},
    {16, "+CB_PROFINET_Diagnostic|E_PROFINET_NByte_Out=100|E_PROFINET_Diagnostic=92", ""},
    {16, "+CB_PROFINET_Diagnostic|E_PROFINET_NByte_Out=100|E_PROFINET_Diagnostic=93",
     "Error PROFINET!! Diagnosis Address must be between 0 and 92"},
    {16, "+CB_PROFINET_Diagnostic|E_PROFINET_NByte_Out=4|E_PROFINET_Diagnostic=0",
     "Error PROFINET!! Diagnosis Address must be between 0 and -4"},
    {16, "E_PROFINET_NByte_Out=4|E_PROFINET_Diagnostic=50", ""},
    {16, "+CB_PLC_Enable|E_PROFINET_PLC_NByte_In=101", ""},
    {10000, "+CB_PLC_Enable|E_PROFINET_PLC_NByte_In=100|E_PROFINET_PLC_NByte_Out=100", ""},
    {10000, "+CB_PLC_Enable|E_PROFINET_PLC_NByte_In=101",
     "Error PROFINET!! PLC Number Bytes Input must be between 0 and 100"},
    {20000, "+CB_PLC_Enable|E_PROFINET_PLC_NByte_Out=101",
     "Error PROFINET!! PLC Number Bytes Output must be between 0 and 100"},
    {10000, "-CB_PLC_Enable|E_PROFINET_PLC_NByte_In=101", ""},
    {10000, "+CB_PLC_Enable|!CP_PLC|E_PROFINET_PLC_NByte_In=101", ""},
    {10000, "E_PROFINET_IP2=x|!CP_PROFINET", ""},
    {11000, "E_PROFINET_IP2=x", "Error PROFINET!! IP Address 2 must be between 0 and 255"},

    // SNMP.
    {17, "E_SNMP_Manager_IP4=x", "Error SNMP Manager!! IP Address 4 must be between 0 and 255"},
    {18, "E_SNMP_Agent_GAT3=x|+CB_SNMP_Agent_GAT", "Error SNMP Agent!! Gateway IP 3 must be between 0 and 255"},

    // EtherCAT: the revision is read as a 64-bit value.
    {19, "E_EtherCAT_Slave_Revision_Number=4294967295", ""},
    {19, "E_EtherCAT_Slave_Revision_Number=0xFFFFFFFF", ""},
    {19, "E_EtherCAT_Slave_Revision_Number=4294967296",
     "Error EtherCAT Slave!! Revision Number must be between 0x00000000 and 0xFFFFFFFF"},
    {19, "E_EtherCAT_Slave_Revision_Number=",
     "Error EtherCAT Slave!! Revision Number must be between 0x00000000 and 0xFFFFFFFF"},
    {19, "E_EtherCAT_Slave_Name=   ", "Error EtherCAT Slave!! Slave Name cannot be empty"},
    {19, "E_EtherCAT_Slave_Node_Address=0", "Error EtherCAT Slave!! Node Address must be between 1 and 192"},
    {19, "E_EtherCAT_Slave_Node_Address=193", "Error EtherCAT Slave!! Node Address must be between 1 and 192"},
    {10000, "E_EtherCAT_Slave_Node_Address=193", ""},
    {10000, "E_EtherCAT_Slave_Node_Address=193|^CP_EtherCAT_Slave",
     "Error EtherCAT Slave!! Node Address must be between 1 and 192"},
    {20000, "E_EtherCAT_Slave_Node_Address=193|^CP_EtherCAT_Slave", ""},

    // MQTT: what the image's fields hold (port and keep alive 16 bits, send
    // time 32 bits); a blank field takes the image's default. Checked with its
    // panel shown, the always hidden send time too.
    {13, "E_MQTT_Server_Port=65535|E_MQTT_Keep_Alive=65535|E_MQTT_ASync_Send_Time=4294967295", ""},
    {13, "E_MQTT_Server_Port=0|E_MQTT_Keep_Alive=0|E_MQTT_ASync_Send_Time=0", ""},
    {13, "E_MQTT_Server_Port=|E_MQTT_Keep_Alive= |E_MQTT_ASync_Send_Time=", ""},
    {13, "E_MQTT_Server_Port=0xFFFF|E_MQTT_ASync_Send_Time=$FFFFFFFF", ""},
    {13, "E_MQTT_Server_Port=65536", "Error MQTT!! Server Port must be between 0 and 65535"},
    {13, "E_MQTT_Server_Port=-1", "Error MQTT!! Server Port must be between 0 and 65535"},
    {13, "E_MQTT_Server_Port=x", "Error MQTT!! Server Port must be between 0 and 65535"},
    {13, "E_MQTT_Keep_Alive=65536", "Error MQTT!! Keep Alive must be between 0 and 65535 seconds"},
    {13, "E_MQTT_ASync_Send_Time=4294967296", "Error MQTT!! Send Time must be between 0 and 4294967295 seconds"},
    {13, "E_MQTT_ASync_Send_Time=-1", "Error MQTT!! Send Time must be between 0 and 4294967295 seconds"},
    {13, "E_MQTT_ASync_Send_Time=-1|!E_MQTT_ASync_Send_Time",
     "Error MQTT!! Send Time must be between 0 and 4294967295 seconds"},
    {13, "E_MQTT_Keep_Alive=70000|E_MQTT_Server_Port=70000", "Error MQTT!! Server Port must be between 0 and 65535"},
    {13, "#CB_MQTT_Will_QoS=-1", "Error MQTT!! QoS Will must be one of 0, 1 or 2"},
    {10000, "#CB_MQTT_Will_QoS=-1", ""},
    {10000, "^CP_MQTT|#CB_MQTT_Will_QoS=-1", "Error MQTT!! QoS Will must be one of 0, 1 or 2"},
    {10000, "E_MQTT_Server_Port=65536", ""},
    {10000, "^CP_MQTT|E_MQTT_ASync_Send_Time=4294967296",
     "Error MQTT!! Send Time must be between 0 and 4294967295 seconds"},
    {20000, "^CP_MQTT|E_MQTT_Keep_Alive=65536", "Error MQTT!! Keep Alive must be between 0 and 65535 seconds"},

    // OPC UA.
    {10000, "^CP_OPC_UA_Client|E_OPC_UA_Client_GAT1=x|+CB_OPC_UA_Client_En_GAT",
     "Error OPC UA Client!! GATEWAY IP 1 must be between 0 and 255"},
    {10000, "^CP_OPC_UA_Server|E_OPC_UA_Server_IP3=x", "Error OPC UA Server!! IP Address 3 must be between 0 and 255"},
    {10000, "^CP_OPC_UA_Server|E_OPC_UA_Server_GAT2=x", ""},
    {10000, "^CP_OPC_UA_Server|E_OPC_UA_Server_GAT2=x|+CB_OPC_UA_Server_En_GAT",
     "Error OPC UA Server!! GATEWAY IP 2 must be between 0 and 255"},
    {10000, "^CP_OPC_UA_Server|E_OPC_UA_Server_Port=10000",
     "Error OPC UA Server!! Port must be between 0 and 65535, and different from 10000"},
    {10000, "^CP_OPC_UA_Server|E_OPC_UA_Server_Reset_Inactivity=60001", ""},
    {10000, "^CP_OPC_UA_Server|E_OPC_UA_Server_Reset_Inactivity=60001|+L_OPC_UA_Server_Reset_Inactivity",
     "Error OPC UA Server!! Reset Time for Inactivity must be between 1 and 60000 minutes"},
    {10000, "E_OPC_UA_Server_Port=10000", ""},
    // Group order: PROFINET before OPC UA.
    {10000, "^CP_OPC_UA_Server|E_OPC_UA_Server_Port=10000|E_PROFINET_SM1=x",
     "Error PROFINET!! SubNet Mask 1 must be between 0 and 255"},
};

}  // namespace

// Check_ParGen returns the first failing message or an empty string, and the streamed model and
// edits name the failing row.
TEST(ParGenChecks, CaseTable) {
  for (const Case& c : kCases) {
    // A fresh form for each row keeps one row's edits from reaching the next.
    Plain_Form_State form = Base(c.model);
    Apply(form, c.edits);
    EXPECT_EQ(pargen::Check_ParGen(form, c.model), c.message) << "model " << c.model << " edits " << c.edits;
  }
}

// The same messages come from the loaded text table when it has them, so the
// text numbers are right as well.
TEST(ParGenChecks, CaseTableWithBuiltInTexts) {
  // UI_Texts is global; it is copied here and restored at the end so that other tests see the
  // table as it was.
  const std::vector<std::string> saved = UI_Texts;
  // Filling all three parts loads the built-in texts. The checks then take their messages from the
  // table, and the expectations below require those texts to equal the literal messages in kCases.
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  for (const Case& c : kCases) {
    Plain_Form_State form = Base(c.model);
    Apply(form, c.edits);
    EXPECT_EQ(pargen::Check_ParGen(form, c.model), c.message) << "model " << c.model << " edits " << c.edits;
  }
  // A translated table is used as it stands.
  UI_Texts[858] = "Fehler Ethernet!! IP-Adresse 1 ";
  // Entry 858 was just replaced. The Ethernet IP 1 failure must now return that entry verbatim,
  // trailing blank included, with no range text added to it.
  Plain_Form_State form = Base(12);
  Apply(form, "E_Ethernet_IP1=x");
  EXPECT_EQ(pargen::Check_ParGen(form, 12), "Fehler Ethernet!! IP-Adresse 1 ");
  // Restoring the copy undoes both the fill and the replaced entry.
  UI_Texts = saved;
}

// Check_Device_Name returns true when the name holds any character other than a letter or a digit.
// Upper and lower case letters and every digit pass, as "ABCxyz09" shows, and an empty name passes
// too. A hyphen, an underscore, a blank, a dot or the two UTF-8 bytes of an accented letter each
// make it true.
TEST(ParGenChecks, DeviceNameRule) {
  struct Case {
    const char* name;
    bool has_other;
  } cases[] = {{"", false}, {"abc123", false}, {"ABCxyz09", false}, {"a-b", true},
               {"a_b", true}, {"a b", true},   {"\xC3\xA9", true},   {"dev.1", true}};
  for (const auto& c : cases) EXPECT_EQ(pargen::Check_Device_Name(c.name), c.has_other) << c.name;
}

// Controllo_Dati takes no model, so the test sets the global Device_Model to 12 and restores it at
// the end.
TEST(ParGenChecks, ControlloDatiShowsExactlyOneMessageOnFailure) {
  const int saved = Device_Model;
  Device_Model = 12;
  // The recorder collects the messages shown while it lives, letting the test count them and read
  // their kind and text.
  plat::Message_Recorder rec;
  Plain_Form_State form = Base(12);
  // A new project of model 12 passes: the result is true and nothing is shown.
  EXPECT_TRUE(pargen::Controllo_Dati(form));
  EXPECT_EQ(rec.count(), 0u);
  // Three fields in two groups are broken, yet only the message of the first failing field,
  // Ethernet IP Address 1, is shown.
  Apply(form, "E_Ethernet_IP1=x|E_Ethernet_SM1=x|E_J1939_TimeOut=-1");
  EXPECT_FALSE(pargen::Controllo_Dati(form));
  // ASSERT stops the test here, so messages[0] is never read when nothing was recorded.
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Error);
  EXPECT_EQ(rec.last(), "Error Ethernet!! IP Address 1 must be between 0 and 255");
  // The check changes nothing.
  EXPECT_EQ(form.Text("E_Ethernet_IP1"), "x");
  Device_Model = saved;
}
