// Element names of the communication parameters file ParGen.xml.
// One constant per element; the identifier is the element name itself.
// Groups stand in the order in which the file holds them (Param_Group; the
// model traits of common/UDevice_Models.h say which models write each), and
// the keys of a group in their order inside the file.
// Writer (the parameter saver) and every reader use these names only.
#pragma once

namespace pargen_key {

// Root element of the file.
inline constexpr const char Par_Gen[] = "Par_Gen";

// Device selection - 3 keys
inline constexpr const char Select_Device_Select_Device[] = "Select_Device_Select_Device";
// Each constant is the element's name in both directions: Build_ParGen_Document writes it and
// every reader asks for it. Changing the text therefore renames the element, and a file saved
// under the old name then lacks it and loads the key's Key_Def::Missing_Value, as for any absent
// element.
inline constexpr const char Select_Protocol_Select_Protocol[] = "Select_Protocol_Select_Protocol";
// For a list filled at run time, the loader accepts only an item the window holds. Text naming,
// say, a protocol the chosen variant does not offer becomes an Unshown_Value: the control shows
// its own value, and the opening warning gives both the stored text and what is shown.
inline constexpr const char Select_IIoT_Protocol_Select_IIoT_Protocol[] = "Select_IIoT_Protocol_Select_IIoT_Protocol";

// Ethernet connection (every model) - 12 keys
inline constexpr const char Eth_Conn_Device_Name[] = "Eth_Conn_Device_Name";
// Ethernet connection is one of the three groups marked as written by every model, with Web server
// and PLC. The saver writes every key of a model's groups whatever the window shows, so all twelve
// of these elements appear in every saved file.
inline constexpr const char Eth_Conn_DHCP_Cable[] = "Eth_Conn_DHCP_Cable";
// DHCP_Cable and DHCP_WiFi are two separate keys with their own elements, so a file may hold one
// without the other; the absent one alone takes its Missing_Value.
inline constexpr const char Eth_Conn_DHCP_WiFi[] = "Eth_Conn_DHCP_WiFi";
inline constexpr const char Eth_Conn_Enable_DNS[] = "Eth_Conn_Enable_DNS";
// Each DNS address is spread over four keys numbered 1 to 4. The loader reads each key on its own
// and never stops at a bad element, so one bad part leaves the other three read from the file.
inline constexpr const char Eth_Conn_Primary_DNS1[] = "Eth_Conn_Primary_DNS1";
inline constexpr const char Eth_Conn_Primary_DNS2[] = "Eth_Conn_Primary_DNS2";
inline constexpr const char Eth_Conn_Primary_DNS3[] = "Eth_Conn_Primary_DNS3";
inline constexpr const char Eth_Conn_Primary_DNS4[] = "Eth_Conn_Primary_DNS4";
// The secondary address follows the same four-key split as the primary, in the same 1-to-4 order
// inside the file.
inline constexpr const char Eth_Conn_Secondary_DNS1[] = "Eth_Conn_Secondary_DNS1";
inline constexpr const char Eth_Conn_Secondary_DNS2[] = "Eth_Conn_Secondary_DNS2";
inline constexpr const char Eth_Conn_Secondary_DNS3[] = "Eth_Conn_Secondary_DNS3";
inline constexpr const char Eth_Conn_Secondary_DNS4[] = "Eth_Conn_Secondary_DNS4";

// IO-Link - 1 keys
inline constexpr const char IOLink_SelectDevice[] = "IOLink_SelectDevice";

// Ethernet - 20 keys
inline constexpr const char Ethernet_IP1[] = "Ethernet_IP1";
// The same IP, SM and GAT quartets recur in many groups below under other prefixes. They are
// distinct elements, and a model writes those of the groups that its traits in
// common/UDevice_Models.h give it.
inline constexpr const char Ethernet_IP2[] = "Ethernet_IP2";
inline constexpr const char Ethernet_IP3[] = "Ethernet_IP3";
inline constexpr const char Ethernet_IP4[] = "Ethernet_IP4";
inline constexpr const char Ethernet_SM1[] = "Ethernet_SM1";
inline constexpr const char Ethernet_SM2[] = "Ethernet_SM2";
inline constexpr const char Ethernet_SM3[] = "Ethernet_SM3";
inline constexpr const char Ethernet_SM4[] = "Ethernet_SM4";
inline constexpr const char Ethernet_GAT1[] = "Ethernet_GAT1";
inline constexpr const char Ethernet_GAT2[] = "Ethernet_GAT2";
inline constexpr const char Ethernet_GAT3[] = "Ethernet_GAT3";
inline constexpr const char Ethernet_GAT4[] = "Ethernet_GAT4";
// The enable flag's place varies by group. Here, and in the Modbus TCP, BACnet slave, EtherNet/IP,
// PROFINET, SNMP and OPC UA groups, it follows GAT4, while BACnet_Master_EN_GAT and
// WiFi_EN_Gateway come before GAT1. Each follows its group's order in the file, so keep that order
// when adding keys.
inline constexpr const char Ethernet_EN_GAT[] = "Ethernet_EN_GAT";
inline constexpr const char Ethernet_DNS1[] = "Ethernet_DNS1";
inline constexpr const char Ethernet_DNS2[] = "Ethernet_DNS2";
inline constexpr const char Ethernet_DNS3[] = "Ethernet_DNS3";
inline constexpr const char Ethernet_DNS4[] = "Ethernet_DNS4";
// Ethernet_EN_DNS likewise comes after its four DNS parts, whereas WiFi_EN_DNS precedes WiFi_DNS1
// in its group.
inline constexpr const char Ethernet_EN_DNS[] = "Ethernet_EN_DNS";
inline constexpr const char Ethernet_TCP_Port[] = "Ethernet_TCP_Port";
inline constexpr const char Ethernet_UDP_Port[] = "Ethernet_UDP_Port";

// Modbus master - 6 keys
inline constexpr const char ModbusM_SERIAL[] = "ModbusM_SERIAL";
// The prefixes differ in spelling and letter case between groups (ModbusM_, MODBUS_SLAVE_,
// Modbus_TCP_Master_). The header's allowance for letter case and blanks concerns a list or box
// element's text against its key's values, not these names, which writer and readers use exactly
// as spelled here.
inline constexpr const char ModbusM_BAUDRATE[] = "ModbusM_BAUDRATE";
// When a key is declared as a list, its element may hold a spelling of one of its values, with
// surrounding blanks and letter case ignored, or a number form of its index; a blank text reads as
// the declared value. Any other text is reported as an Unshown_Value rather than stopping the
// load.
inline constexpr const char ModbusM_PARITY[] = "ModbusM_PARITY";
inline constexpr const char ModbusM_STOPBITS[] = "ModbusM_STOPBITS";
inline constexpr const char ModbusM_TIMEOUT[] = "ModbusM_TIMEOUT";
inline constexpr const char ModbusM_CYCLIC[] = "ModbusM_CYCLIC";

// Modbus slave - 7 keys
inline constexpr const char MODBUS_SLAVE_SERIAL[] = "MODBUS_SLAVE_SERIAL";
// The Modbus slave group repeats the serial settings of the master under its own names, so master
// and slave values are stored and read as separate elements.
inline constexpr const char MODBUS_SLAVE_BAUDRATE[] = "MODBUS_SLAVE_BAUDRATE";
inline constexpr const char MODBUS_SLAVE_PARITY[] = "MODBUS_SLAVE_PARITY";
inline constexpr const char MODBUS_SLAVE_STOPBITS[] = "MODBUS_SLAVE_STOPBITS";
inline constexpr const char MODBUS_SLAVE_IDDEVICE[] = "MODBUS_SLAVE_IDDEVICE";
inline constexpr const char MODBUS_SLAVE_READ_INPUT_REGISTER[] = "MODBUS_SLAVE_READ_INPUT_REGISTER";
inline constexpr const char MODBUS_SLAVE_READ_END_LINE_RES[] = "MODBUS_SLAVE_READ_END_LINE_RES";

// Modbus TCP master - 15 keys
inline constexpr const char Modbus_TCP_Master_IP1[] = "Modbus_TCP_Master_IP1";
// Master and slave Modbus TCP groups hold 15 keys each but differ at their tail: the master ends
// with TimeOut and Cyclic, the slave with Port and Read_Input_Register.
inline constexpr const char Modbus_TCP_Master_IP2[] = "Modbus_TCP_Master_IP2";
inline constexpr const char Modbus_TCP_Master_IP3[] = "Modbus_TCP_Master_IP3";
inline constexpr const char Modbus_TCP_Master_IP4[] = "Modbus_TCP_Master_IP4";
inline constexpr const char Modbus_TCP_Master_SM1[] = "Modbus_TCP_Master_SM1";
inline constexpr const char Modbus_TCP_Master_SM2[] = "Modbus_TCP_Master_SM2";
inline constexpr const char Modbus_TCP_Master_SM3[] = "Modbus_TCP_Master_SM3";
inline constexpr const char Modbus_TCP_Master_SM4[] = "Modbus_TCP_Master_SM4";
inline constexpr const char Modbus_TCP_Master_GAT1[] = "Modbus_TCP_Master_GAT1";
inline constexpr const char Modbus_TCP_Master_GAT2[] = "Modbus_TCP_Master_GAT2";
inline constexpr const char Modbus_TCP_Master_GAT3[] = "Modbus_TCP_Master_GAT3";
inline constexpr const char Modbus_TCP_Master_GAT4[] = "Modbus_TCP_Master_GAT4";
inline constexpr const char Modbus_TCP_Master_EN_GAT[] = "Modbus_TCP_Master_EN_GAT";
inline constexpr const char Modbus_TCP_Master_TimeOut[] = "Modbus_TCP_Master_TimeOut";
inline constexpr const char Modbus_TCP_Master_Cyclic[] = "Modbus_TCP_Master_Cyclic";

// Modbus TCP slave - 15 keys
inline constexpr const char Modbus_TCP_Slave_IP1[] = "Modbus_TCP_Slave_IP1";
inline constexpr const char Modbus_TCP_Slave_IP2[] = "Modbus_TCP_Slave_IP2";
inline constexpr const char Modbus_TCP_Slave_IP3[] = "Modbus_TCP_Slave_IP3";
inline constexpr const char Modbus_TCP_Slave_IP4[] = "Modbus_TCP_Slave_IP4";
inline constexpr const char Modbus_TCP_Slave_SM1[] = "Modbus_TCP_Slave_SM1";
inline constexpr const char Modbus_TCP_Slave_SM2[] = "Modbus_TCP_Slave_SM2";
inline constexpr const char Modbus_TCP_Slave_SM3[] = "Modbus_TCP_Slave_SM3";
inline constexpr const char Modbus_TCP_Slave_SM4[] = "Modbus_TCP_Slave_SM4";
inline constexpr const char Modbus_TCP_Slave_GAT1[] = "Modbus_TCP_Slave_GAT1";
inline constexpr const char Modbus_TCP_Slave_GAT2[] = "Modbus_TCP_Slave_GAT2";
inline constexpr const char Modbus_TCP_Slave_GAT3[] = "Modbus_TCP_Slave_GAT3";
inline constexpr const char Modbus_TCP_Slave_GAT4[] = "Modbus_TCP_Slave_GAT4";
inline constexpr const char Modbus_TCP_Slave_EN_GAT[] = "Modbus_TCP_Slave_EN_GAT";
inline constexpr const char Modbus_TCP_Slave_Port[] = "Modbus_TCP_Slave_Port";
// This and MODBUS_SLAVE_READ_INPUT_REGISTER are different element names, one per group; when one
// is absent it takes its own Missing_Value, not the other's value.
inline constexpr const char Modbus_TCP_Slave_Read_Input_Register[] = "Modbus_TCP_Slave_Read_Input_Register";

// BACnet master - 25 keys
inline constexpr const char BACnet_Master_Type[] = "BACnet_Master_Type";
// The BACnet master group holds both its IP keys and its Ser_ keys. Since the saver writes every
// key of a model's groups whatever the window shows, a model with this group writes all 25, those
// the window does not show included.
inline constexpr const char BACnet_Master_IP1[] = "BACnet_Master_IP1";
inline constexpr const char BACnet_Master_IP2[] = "BACnet_Master_IP2";
inline constexpr const char BACnet_Master_IP3[] = "BACnet_Master_IP3";
inline constexpr const char BACnet_Master_IP4[] = "BACnet_Master_IP4";
inline constexpr const char BACnet_Master_SM1[] = "BACnet_Master_SM1";
inline constexpr const char BACnet_Master_SM2[] = "BACnet_Master_SM2";
inline constexpr const char BACnet_Master_SM3[] = "BACnet_Master_SM3";
inline constexpr const char BACnet_Master_SM4[] = "BACnet_Master_SM4";
inline constexpr const char BACnet_Master_EN_GAT[] = "BACnet_Master_EN_GAT";
inline constexpr const char BACnet_Master_GAT1[] = "BACnet_Master_GAT1";
inline constexpr const char BACnet_Master_GAT2[] = "BACnet_Master_GAT2";
inline constexpr const char BACnet_Master_GAT3[] = "BACnet_Master_GAT3";
inline constexpr const char BACnet_Master_GAT4[] = "BACnet_Master_GAT4";
inline constexpr const char BACnet_Master_Port[] = "BACnet_Master_Port";
// Device name and device instance appear twice, once for the IP side and once with Ser_. Each pair
// is two elements, read separately.
inline constexpr const char BACnet_Master_IP_Device_Name[] = "BACnet_Master_IP_Device_Name";
inline constexpr const char BACnet_Master_Dev_Instance[] = "BACnet_Master_Dev_Instance";
inline constexpr const char BACnet_Master_TimeOut_Polling[] = "BACnet_Master_TimeOut_Polling";
inline constexpr const char BACnet_Master_Ser_Baud[] = "BACnet_Master_Ser_Baud";
inline constexpr const char BACnet_Master_Ser_Par[] = "BACnet_Master_Ser_Par";
inline constexpr const char BACnet_Master_Ser_Device_Name[] = "BACnet_Master_Ser_Device_Name";
inline constexpr const char BACnet_Master_Ser_MAC_Address[] = "BACnet_Master_Ser_MAC_Address";
inline constexpr const char BACnet_Master_Ser_Max_Master[] = "BACnet_Master_Ser_Max_Master";
inline constexpr const char BACnet_Master_Ser_Max_Info_Frames[] = "BACnet_Master_Ser_Max_Info_Frames";
inline constexpr const char BACnet_Master_Ser_Dev_Instance[] = "BACnet_Master_Ser_Dev_Instance";

// BACnet slave - 28 keys
inline constexpr const char BACnet_Type[] = "BACnet_Type";
// BACnet_Type, just above, is the key of the example in Not_Shown_Message, and IO-Link variant
// lists follow a BACnet type. When Apply_ParGen_Elements is given that element, it also reads
// those dependent keys, so the form ends as Apply_ParGen_Root would leave it.
inline constexpr const char BACnet_IP1[] = "BACnet_IP1";
inline constexpr const char BACnet_IP2[] = "BACnet_IP2";
inline constexpr const char BACnet_IP3[] = "BACnet_IP3";
inline constexpr const char BACnet_IP4[] = "BACnet_IP4";
inline constexpr const char BACnet_SM1[] = "BACnet_SM1";
inline constexpr const char BACnet_SM2[] = "BACnet_SM2";
inline constexpr const char BACnet_SM3[] = "BACnet_SM3";
inline constexpr const char BACnet_SM4[] = "BACnet_SM4";
inline constexpr const char BACnet_GAT1[] = "BACnet_GAT1";
inline constexpr const char BACnet_GAT2[] = "BACnet_GAT2";
inline constexpr const char BACnet_GAT3[] = "BACnet_GAT3";
inline constexpr const char BACnet_GAT4[] = "BACnet_GAT4";
inline constexpr const char BACnet_EN_GAT[] = "BACnet_EN_GAT";
inline constexpr const char BACnet_PORT[] = "BACnet_PORT";
inline constexpr const char BACnet_NAME_STA[] = "BACnet_NAME_STA";
inline constexpr const char BACnet_DEV_IDE[] = "BACnet_DEV_IDE";
// The slave's serial keys use Baudrate and Parity where the master uses Ser_Baud and Ser_Par.
// These are separate elements, not alternative spellings of one.
inline constexpr const char BACnet_Ser_Baudrate[] = "BACnet_Ser_Baudrate";
inline constexpr const char BACnet_Ser_Parity[] = "BACnet_Ser_Parity";
inline constexpr const char BACnet_Ser_ID[] = "BACnet_Ser_ID";
inline constexpr const char BACnet_Ser_NAME_STA[] = "BACnet_Ser_NAME_STA";
inline constexpr const char BACnet_Ser_Max_Master[] = "BACnet_Ser_Max_Master";
inline constexpr const char BACnet_Ser_Max_Info_Frames[] = "BACnet_Ser_Max_Info_Frames";
inline constexpr const char BACnet_Ser_DEV_IDE[] = "BACnet_Ser_DEV_IDE";
// The last four keys follow the serial block in the group's file order, bringing the slave group
// to 28 elements.
inline constexpr const char BACnet_Ser_Network[] = "BACnet_Ser_Network";
inline constexpr const char BACnet_Desc_Chars_Limit[] = "BACnet_Desc_Chars_Limit";
inline constexpr const char BACnet_EN_BBMD[] = "BACnet_EN_BBMD";
inline constexpr const char BACnet_EN_FDR[] = "BACnet_EN_FDR";

// CAN - 1 keys
inline constexpr const char CAN_BAUDRATE[] = "CAN_BAUDRATE";

// CANopen - 6 keys
inline constexpr const char CANopen_IDDev[] = "CANopen_IDDev";
// CANopen_BAUDRATE, CAN_BAUDRATE and the other BAUDRATE keys are per-group elements. Setting one
// in the file leaves each other at what its own element, or its Missing_Value, gives.
inline constexpr const char CANopen_BAUDRATE[] = "CANopen_BAUDRATE";
inline constexpr const char CANopen_Set_Operational[] = "CANopen_Set_Operational";
inline constexpr const char CANopen_Network_Start[] = "CANopen_Network_Start";
inline constexpr const char CANopen_Delay[] = "CANopen_Delay";
inline constexpr const char CANopen_SDO_TimeOut[] = "CANopen_SDO_TimeOut";

// DeviceNet master - 2 keys
inline constexpr const char DNETM_ID_DEV[] = "DNETM_ID_DEV";
inline constexpr const char DNETM_BAUDRATE[] = "DNETM_BAUDRATE";

// DeviceNet slave - 4 keys
inline constexpr const char DNETS_ID_DEV[] = "DNETS_ID_DEV";
// DeviceNet master and slave keep their own ID and baud rate keys; only the slave adds NB_IN and
// NB_OUT.
inline constexpr const char DNETS_BAUDRATE[] = "DNETS_BAUDRATE";
inline constexpr const char DNETS_NB_IN[] = "DNETS_NB_IN";
inline constexpr const char DNETS_NB_OUT[] = "DNETS_NB_OUT";

// EtherNet/IP - 15 keys
inline constexpr const char EtherNetIP_IP1[] = "EtherNetIP_IP1";
// EtherNet/IP holds the address quartets and enable flag like the Ethernet group, but ends with
// NB_Input and NB_Output instead of DNS and port keys.
inline constexpr const char EtherNetIP_IP2[] = "EtherNetIP_IP2";
inline constexpr const char EtherNetIP_IP3[] = "EtherNetIP_IP3";
inline constexpr const char EtherNetIP_IP4[] = "EtherNetIP_IP4";
inline constexpr const char EtherNetIP_SM1[] = "EtherNetIP_SM1";
inline constexpr const char EtherNetIP_SM2[] = "EtherNetIP_SM2";
inline constexpr const char EtherNetIP_SM3[] = "EtherNetIP_SM3";
inline constexpr const char EtherNetIP_SM4[] = "EtherNetIP_SM4";
inline constexpr const char EtherNetIP_GAT1[] = "EtherNetIP_GAT1";
inline constexpr const char EtherNetIP_GAT2[] = "EtherNetIP_GAT2";
inline constexpr const char EtherNetIP_GAT3[] = "EtherNetIP_GAT3";
inline constexpr const char EtherNetIP_GAT4[] = "EtherNetIP_GAT4";
inline constexpr const char EtherNetIP_EN_GAT[] = "EtherNetIP_EN_GAT";
inline constexpr const char EtherNetIP_NB_Input[] = "EtherNetIP_NB_Input";
inline constexpr const char EtherNetIP_NB_Output[] = "EtherNetIP_NB_Output";

// J1939 - 4 keys
inline constexpr const char J1939_BAUDRATE[] = "J1939_BAUDRATE";
// J1939 and NMEA 2000 share the BAUDRATE, TIMEOUT and PEER_TO_PEER keys in that order, but as
// separate elements; only J1939 adds a device ID.
inline constexpr const char J1939_TIMEOUT[] = "J1939_TIMEOUT";
inline constexpr const char J1939_PEER_TO_PEER[] = "J1939_PEER_TO_PEER";
inline constexpr const char J1939_Device_ID[] = "J1939_Device_ID";

// MQTT - 17 keys
inline constexpr const char MQTT_Server_URL[] = "MQTT_Server_URL";
inline constexpr const char MQTT_Server_Port[] = "MQTT_Server_Port";
inline constexpr const char MQTT_Client_ID[] = "MQTT_Client_ID";
inline constexpr const char MQTT_Keep_Alive[] = "MQTT_Keep_Alive";
inline constexpr const char MQTT_Clean_Session[] = "MQTT_Clean_Session";
// The will and connection keys come as parallel sets (topic name, message, retained); QoS appears
// only among the will keys, and the connection set is preceded by PublishTopicConnection.
inline constexpr const char MQTT_WillFlag[] = "MQTT_WillFlag";
inline constexpr const char MQTT_Will_Topic_Name[] = "MQTT_Will_Topic_Name";
inline constexpr const char MQTT_Will_Message[] = "MQTT_Will_Message";
inline constexpr const char MQTT_Will_Retained[] = "MQTT_Will_Retained";
inline constexpr const char MQTT_Will_QoS[] = "MQTT_Will_QoS";
inline constexpr const char MQTT_PublishTopicConnection[] = "MQTT_PublishTopicConnection";
inline constexpr const char MQTT_Connection_Topic_Name[] = "MQTT_Connection_Topic_Name";
inline constexpr const char MQTT_Connection_Message[] = "MQTT_Connection_Message";
inline constexpr const char MQTT_Connection_Retained[] = "MQTT_Connection_Retained";
// The username and password are written as element text like any other key (Saved_Text).
// Save_ParGen writes the whole file readable by its owner only, which covers these too.
inline constexpr const char MQTT_Username[] = "MQTT_Username";
inline constexpr const char MQTT_Password[] = "MQTT_Password";
inline constexpr const char MQTT_ASync_Send_Time[] = "MQTT_ASync_Send_Time";

// Wi-Fi - 38 keys
inline constexpr const char WiFi_Type[] = "WiFi_Type";
// After WiFi_Type come the address, gateway, DNS and port keys, then WPS, SSID, PWD and
// Secure_Type, then the EN_DHCP block and finally name, client count and channel, 38 in all.
inline constexpr const char WiFi_IP_Auto[] = "WiFi_IP_Auto";
inline constexpr const char WiFi_IP1[] = "WiFi_IP1";
inline constexpr const char WiFi_IP2[] = "WiFi_IP2";
inline constexpr const char WiFi_IP3[] = "WiFi_IP3";
inline constexpr const char WiFi_IP4[] = "WiFi_IP4";
inline constexpr const char WiFi_SM1[] = "WiFi_SM1";
inline constexpr const char WiFi_SM2[] = "WiFi_SM2";
inline constexpr const char WiFi_SM3[] = "WiFi_SM3";
inline constexpr const char WiFi_SM4[] = "WiFi_SM4";
inline constexpr const char WiFi_EN_Gateway[] = "WiFi_EN_Gateway";
inline constexpr const char WiFi_GAT1[] = "WiFi_GAT1";
inline constexpr const char WiFi_GAT2[] = "WiFi_GAT2";
inline constexpr const char WiFi_GAT3[] = "WiFi_GAT3";
inline constexpr const char WiFi_GAT4[] = "WiFi_GAT4";
inline constexpr const char WiFi_EN_DNS[] = "WiFi_EN_DNS";
inline constexpr const char WiFi_DNS1[] = "WiFi_DNS1";
inline constexpr const char WiFi_DNS2[] = "WiFi_DNS2";
inline constexpr const char WiFi_DNS3[] = "WiFi_DNS3";
inline constexpr const char WiFi_DNS4[] = "WiFi_DNS4";
inline constexpr const char WiFi_Port[] = "WiFi_Port";
inline constexpr const char WiFi_EN_WPS[] = "WiFi_EN_WPS";
inline constexpr const char WiFi_SSID[] = "WiFi_SSID";
// Like the MQTT and web server passwords, this element holds the saver's text for the key, in a
// file only its owner can read.
inline constexpr const char WiFi_PWD[] = "WiFi_PWD";
inline constexpr const char WiFi_Secure_Type[] = "WiFi_Secure_Type";
inline constexpr const char WiFi_EN_DHCP[] = "WiFi_EN_DHCP";
// The DHCP block carries a first address and a mask as four keys each, then the lease time, all
// after EN_DHCP in the group's order.
inline constexpr const char WiFi_DHCP_First_IP1[] = "WiFi_DHCP_First_IP1";
inline constexpr const char WiFi_DHCP_First_IP2[] = "WiFi_DHCP_First_IP2";
inline constexpr const char WiFi_DHCP_First_IP3[] = "WiFi_DHCP_First_IP3";
inline constexpr const char WiFi_DHCP_First_IP4[] = "WiFi_DHCP_First_IP4";
inline constexpr const char WiFi_DHCP_SM1[] = "WiFi_DHCP_SM1";
inline constexpr const char WiFi_DHCP_SM2[] = "WiFi_DHCP_SM2";
inline constexpr const char WiFi_DHCP_SM3[] = "WiFi_DHCP_SM3";
inline constexpr const char WiFi_DHCP_SM4[] = "WiFi_DHCP_SM4";
inline constexpr const char WiFi_Lease_Time[] = "WiFi_Lease_Time";
inline constexpr const char WiFi_Name[] = "WiFi_Name";
inline constexpr const char WiFi_Max_Client[] = "WiFi_Max_Client";
inline constexpr const char WiFi_Channel[] = "WiFi_Channel";

// TLS - 8 keys
inline constexpr const char TLS_Enable[] = "TLS_Enable";
// The server-auth enable is followed by its certificate, and the client-auth enable by its CA
// certificate, certificate, key and key password, eight elements with TLS_Enable.
inline constexpr const char TLS_En_Server_Auth[] = "TLS_En_Server_Auth";
inline constexpr const char TLS_Server_Auth_Certificate[] = "TLS_Server_Auth_Certificate";
inline constexpr const char TLS_En_Client_Auth[] = "TLS_En_Client_Auth";
inline constexpr const char TLS_Client_CA_Certificate[] = "TLS_Client_CA_Certificate";
inline constexpr const char TLS_Client_Auth_Certificate[] = "TLS_Client_Auth_Certificate";
inline constexpr const char TLS_Client_Auth_Key[] = "TLS_Client_Auth_Key";
inline constexpr const char TLS_Client_Auth_Key_Password[] = "TLS_Client_Auth_Key_Password";

// NTP - 2 keys
inline constexpr const char NTP_Server_URL[] = "NTP_Server_URL";
inline constexpr const char NTP_Poll_Time[] = "NTP_Poll_Time";

// NMEA 2000 - 3 keys
inline constexpr const char NMEA2000_BAUDRATE[] = "NMEA2000_BAUDRATE";
inline constexpr const char NMEA2000_TIMEOUT[] = "NMEA2000_TIMEOUT";
inline constexpr const char NMEA2000_PEER_TO_PEER[] = "NMEA2000_PEER_TO_PEER";

// PROFINET - 20 keys
inline constexpr const char PROFINET_IP1[] = "PROFINET_IP1";
inline constexpr const char PROFINET_IP2[] = "PROFINET_IP2";
inline constexpr const char PROFINET_IP3[] = "PROFINET_IP3";
inline constexpr const char PROFINET_IP4[] = "PROFINET_IP4";
inline constexpr const char PROFINET_SM1[] = "PROFINET_SM1";
inline constexpr const char PROFINET_SM2[] = "PROFINET_SM2";
inline constexpr const char PROFINET_SM3[] = "PROFINET_SM3";
inline constexpr const char PROFINET_SM4[] = "PROFINET_SM4";
inline constexpr const char PROFINET_GAT1[] = "PROFINET_GAT1";
inline constexpr const char PROFINET_GAT2[] = "PROFINET_GAT2";
inline constexpr const char PROFINET_GAT3[] = "PROFINET_GAT3";
inline constexpr const char PROFINET_GAT4[] = "PROFINET_GAT4";
inline constexpr const char PROFINET_EN_GAT[] = "PROFINET_EN_GAT";
inline constexpr const char PROFINET_PORT[] = "PROFINET_PORT";
inline constexpr const char PROFINET_NAME_STA[] = "PROFINET_NAME_STA";
inline constexpr const char PROFINET_ENABLE_DIAGNOSTIC[] = "PROFINET_ENABLE_DIAGNOSTIC";
inline constexpr const char PROFINET_DIAGNOSTIC_ADDRESS[] = "PROFINET_DIAGNOSTIC_ADDRESS";
inline constexpr const char PROFINET_DIAGNOSTIC_TYPE[] = "PROFINET_DIAGNOSTIC_TYPE";
// These PLC_ keys are the PROFINET group's elements. PROFINET_NB_IN and PROFINET_NB_OUT at the end
// of the file are other names that no group holds.
inline constexpr const char PROFINET_PLC_NB_IN[] = "PROFINET_PLC_NB_IN";
inline constexpr const char PROFINET_PLC_NB_OUT[] = "PROFINET_PLC_NB_OUT";

// SNMP manager - 14 keys
inline constexpr const char SNMP_Manager_IP1[] = "SNMP_Manager_IP1";
// The SNMP manager group has the address quartets and a station name. The agent group below adds
// contact, location, three version keys and the version-3 settings.
inline constexpr const char SNMP_Manager_IP2[] = "SNMP_Manager_IP2";
inline constexpr const char SNMP_Manager_IP3[] = "SNMP_Manager_IP3";
inline constexpr const char SNMP_Manager_IP4[] = "SNMP_Manager_IP4";
inline constexpr const char SNMP_Manager_SM1[] = "SNMP_Manager_SM1";
inline constexpr const char SNMP_Manager_SM2[] = "SNMP_Manager_SM2";
inline constexpr const char SNMP_Manager_SM3[] = "SNMP_Manager_SM3";
inline constexpr const char SNMP_Manager_SM4[] = "SNMP_Manager_SM4";
inline constexpr const char SNMP_Manager_GAT1[] = "SNMP_Manager_GAT1";
inline constexpr const char SNMP_Manager_GAT2[] = "SNMP_Manager_GAT2";
inline constexpr const char SNMP_Manager_GAT3[] = "SNMP_Manager_GAT3";
inline constexpr const char SNMP_Manager_GAT4[] = "SNMP_Manager_GAT4";
inline constexpr const char SNMP_Manager_EN_GAT[] = "SNMP_Manager_EN_GAT";
inline constexpr const char SNMP_Manager_Name_of_Station[] = "SNMP_Manager_Name_of_Station";

// SNMP agent - 25 keys
inline constexpr const char SNMP_Agent_IP1[] = "SNMP_Agent_IP1";
inline constexpr const char SNMP_Agent_IP2[] = "SNMP_Agent_IP2";
inline constexpr const char SNMP_Agent_IP3[] = "SNMP_Agent_IP3";
inline constexpr const char SNMP_Agent_IP4[] = "SNMP_Agent_IP4";
inline constexpr const char SNMP_Agent_SM1[] = "SNMP_Agent_SM1";
inline constexpr const char SNMP_Agent_SM2[] = "SNMP_Agent_SM2";
inline constexpr const char SNMP_Agent_SM3[] = "SNMP_Agent_SM3";
inline constexpr const char SNMP_Agent_SM4[] = "SNMP_Agent_SM4";
inline constexpr const char SNMP_Agent_GAT1[] = "SNMP_Agent_GAT1";
inline constexpr const char SNMP_Agent_GAT2[] = "SNMP_Agent_GAT2";
inline constexpr const char SNMP_Agent_GAT3[] = "SNMP_Agent_GAT3";
inline constexpr const char SNMP_Agent_GAT4[] = "SNMP_Agent_GAT4";
inline constexpr const char SNMP_Agent_EN_GAT[] = "SNMP_Agent_EN_GAT";
inline constexpr const char SNMP_Agent_Name_of_Station[] = "SNMP_Agent_Name_of_Station";
inline constexpr const char SNMP_Agent_Contact[] = "SNMP_Agent_Contact";
inline constexpr const char SNMP_Agent_Location[] = "SNMP_Agent_Location";
// VERSION1, VERSION2 and VERSION3 are three separate keys, so a file may set any combination; each
// is read on its own.
inline constexpr const char SNMP_Agent_VERSION1[] = "SNMP_Agent_VERSION1";
inline constexpr const char SNMP_Agent_VERSION2[] = "SNMP_Agent_VERSION2";
inline constexpr const char SNMP_Agent_VERSION3[] = "SNMP_Agent_VERSION3";
inline constexpr const char SNMP_Agent_VER3_USER[] = "SNMP_Agent_VER3_USER";
// The version-3 keys pair AUTHORITY with AUTHORITY_MODE and PRIVACY with PRIVACY_MODE, after USER
// and SECURITY_LEVEL.
inline constexpr const char SNMP_Agent_VER3_SECURITY_LEVEL[] = "SNMP_Agent_VER3_SECURITY_LEVEL";
inline constexpr const char SNMP_Agent_VER3_AUTHORITY[] = "SNMP_Agent_VER3_AUTHORITY";
inline constexpr const char SNMP_Agent_VER3_AUTHORITY_MODE[] = "SNMP_Agent_VER3_AUTHORITY_MODE";
inline constexpr const char SNMP_Agent_VER3_PRIVACY[] = "SNMP_Agent_VER3_PRIVACY";
inline constexpr const char SNMP_Agent_VER3_PRIVACY_MODE[] = "SNMP_Agent_VER3_PRIVACY_MODE";

// EtherCAT slave - 4 keys
inline constexpr const char EtherCAT_Slave_Revision_Number[] = "EtherCAT_Slave_Revision_Number";
// The EtherCAT slave group holds four keys. EtherCAT_Slave_Eeprom_Config is not among them: it is
// declared with the elements no group holds.
inline constexpr const char EtherCAT_Slave_Name[] = "EtherCAT_Slave_Name";
inline constexpr const char EtherCAT_Slave_Node_Address[] = "EtherCAT_Slave_Node_Address";
inline constexpr const char EtherCAT_Slave_Clear_Data[] = "EtherCAT_Slave_Clear_Data";

// OPC UA client - 13 keys
inline constexpr const char OPC_UA_Client_IP1[] = "OPC_UA_Client_IP1";
// The OPC UA client group stops after its gateway enable flag, 13 keys with no port, while the
// server group adds a port and two inactivity-reset keys.
inline constexpr const char OPC_UA_Client_IP2[] = "OPC_UA_Client_IP2";
inline constexpr const char OPC_UA_Client_IP3[] = "OPC_UA_Client_IP3";
inline constexpr const char OPC_UA_Client_IP4[] = "OPC_UA_Client_IP4";
inline constexpr const char OPC_UA_Client_SM1[] = "OPC_UA_Client_SM1";
inline constexpr const char OPC_UA_Client_SM2[] = "OPC_UA_Client_SM2";
inline constexpr const char OPC_UA_Client_SM3[] = "OPC_UA_Client_SM3";
inline constexpr const char OPC_UA_Client_SM4[] = "OPC_UA_Client_SM4";
inline constexpr const char OPC_UA_Client_GAT1[] = "OPC_UA_Client_GAT1";
inline constexpr const char OPC_UA_Client_GAT2[] = "OPC_UA_Client_GAT2";
inline constexpr const char OPC_UA_Client_GAT3[] = "OPC_UA_Client_GAT3";
inline constexpr const char OPC_UA_Client_GAT4[] = "OPC_UA_Client_GAT4";
inline constexpr const char OPC_UA_Client_EN_GAT[] = "OPC_UA_Client_EN_GAT";

// OPC UA server - 16 keys
inline constexpr const char OPC_UA_Server_IP1[] = "OPC_UA_Server_IP1";
inline constexpr const char OPC_UA_Server_IP2[] = "OPC_UA_Server_IP2";
inline constexpr const char OPC_UA_Server_IP3[] = "OPC_UA_Server_IP3";
inline constexpr const char OPC_UA_Server_IP4[] = "OPC_UA_Server_IP4";
inline constexpr const char OPC_UA_Server_SM1[] = "OPC_UA_Server_SM1";
inline constexpr const char OPC_UA_Server_SM2[] = "OPC_UA_Server_SM2";
inline constexpr const char OPC_UA_Server_SM3[] = "OPC_UA_Server_SM3";
inline constexpr const char OPC_UA_Server_SM4[] = "OPC_UA_Server_SM4";
inline constexpr const char OPC_UA_Server_GAT1[] = "OPC_UA_Server_GAT1";
inline constexpr const char OPC_UA_Server_GAT2[] = "OPC_UA_Server_GAT2";
inline constexpr const char OPC_UA_Server_GAT3[] = "OPC_UA_Server_GAT3";
inline constexpr const char OPC_UA_Server_GAT4[] = "OPC_UA_Server_GAT4";
inline constexpr const char OPC_UA_Server_EN_GAT[] = "OPC_UA_Server_EN_GAT";
inline constexpr const char OPC_UA_Server_Port[] = "OPC_UA_Server_Port";
// Reset_Inactivity and Reset_Inactivity_Time are separate elements; a file holding only one leaves
// the other at its Missing_Value.
inline constexpr const char OPC_UA_Server_Reset_Inactivity[] = "OPC_UA_Server_Reset_Inactivity";
inline constexpr const char OPC_UA_Server_Reset_Inactivity_Time[] = "OPC_UA_Server_Reset_Inactivity_Time";

// Web server (every model) - 2 keys
inline constexpr const char WebServer_Username[] = "WebServer_Username";
// Web server is written by every model, so every saved file holds this password too, under the
// same owner-only file mode.
inline constexpr const char WebServer_Password[] = "WebServer_Password";

// PLC (every model) - 2 keys
inline constexpr const char PLC_ENABLE[] = "PLC_ENABLE";
// PLC is the last of the three every-model groups and the last group declared here, so PLC_TYPE is
// the last key that every saved file holds.
inline constexpr const char PLC_TYPE[] = "PLC_TYPE";

// Elements that readers ask for but that no group holds and the window never
// writes: their readers fall back to their own defaults, but for the EEPROM
// configuration, which the image reads when the file holds it
// (pargen::Image_Read_File_Keys).
inline constexpr const char Working_Mode[] = "Working_Mode";
// The window never writes this key, Working_Mode or the two PROFINET names below. The image still
// reads this one when the file holds it, so text that is no value of the key is reported as an
// Unshown_Value, and the image build refuses the file.
inline constexpr const char EtherCAT_Slave_Eeprom_Config[] = "EtherCAT_Slave_Eeprom_Config";
// A reader asking for PROFINET_NB_IN or PROFINET_NB_OUT falls back to its own default when the
// file lacks them. The saver writes PROFINET_PLC_NB_IN and PROFINET_PLC_NB_OUT instead, so they
// are absent from the files it writes.
inline constexpr const char PROFINET_NB_IN[] = "PROFINET_NB_IN";
inline constexpr const char PROFINET_NB_OUT[] = "PROFINET_NB_OUT";
} // namespace pargen_key
