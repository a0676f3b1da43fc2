/*
 * Turns the loaded ParGen.xml values into the parameter block (through Put_U8, Put_U16, Put_U32,
 * Put_Text and Set_Bits) and into the shared connection records MQTT_Conf, EtherCAT_Slave_Conf,
 * OPC_UA_Server_Conf, Receive_Timeout and BACnet_Desc_Limit. Each public entry point first has
 * Load_ParGen fill a ParGen_Reader, then wraps it in Keys, which converts every key through its
 * registry record and stops the build on a refused value. Single-protocol models run one Read_*
 * group per Param_Group their model has. Models with protocol choice first read Protocol_Choice,
 * then Read_Choice_Model places the chosen groups on the first or second network interface.
 * Several groups zero a flags word before setting bits, so call order inside a reader matters.
 */
#include "image/Image_ParGen.h"

#include <array>
#include <concepts>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>

#include "image/Image_Error.h"
#include "image/Param_Block.h"
#include "image/Protocol_Sections.h"
#include "image/Certificates.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Panel_Set.h"
#include "parameters/ParGen_Read.h"
#include "parameters/ParGen_Registry.h"
#include "common/UConverters.h"
#include "common/USettings.h"
#include "platform/Xml_File.h"

namespace image {

namespace {

namespace k = pargen_key;

// Names of the ParGen.xml keys for one address group: four octets each of IP address, subnet mask
// and gateway, plus the gateway's enable box.
struct Addr_Keys {
  std::array<const char*, 4> ip, sm, gat;
  const char* en_gat;
};
// Builds an Addr_Keys by token pasting, so ADDR_KEYS(BACnet) yields k::BACnet_IP1..k::BACnet_IP4,
// k::BACnet_SM1..4, k::BACnet_GAT1..4 and k::BACnet_EN_GAT; every group passed to it needs all
// thirteen keys declared in pargen_key.
#define ADDR_KEYS(P)                                                                               \
  Addr_Keys {                                                                                      \
    {k::P##_IP1, k::P##_IP2, k::P##_IP3, k::P##_IP4}, {k::P##_SM1, k::P##_SM2, k::P##_SM3, k::P##_SM4}, \
        {k::P##_GAT1, k::P##_GAT2, k::P##_GAT3, k::P##_GAT4}, k::P##_EN_GAT                         \
  }


// Parameter-block offsets of the first octet of one interface's IP address, subnet mask and
// gateway; each address fills four bytes from its offset.
struct Interface_Offsets {
  uint32_t ip, sm, gat;
};
constexpr Interface_Offsets First_Interface = {pb::IP_Addr, pb::Subnet_Mask, pb::Gateway_Addr};
constexpr Interface_Offsets Second_Interface = {pb::IP_Addr_2, pb::Subnet_Mask_2, pb::Gateway_Addr_2};

// The keys of ParGen.xml as the image reads them, from the values the
// window shows (ParGen_Reader). A number, a list code or a box goes through
// its record's declaration (pargen::Key_Def::domain): the value given, the
// declared value of a blank, the record's missing value for a missing
// element; a value outside the domain stops the build with the range message
// naming the file and the key. Texts are taken as they stand.
class Keys {
 public:
  // An empty path is reported as "ParGen.xml" in messages; the reader is held by reference and
  // must outlive this object.
  Keys(const ParGen_Reader& r, const std::string& path, int model)
      : r_(r), file_(path.empty() ? std::string("ParGen.xml") : path), model_(model) {}
  // The number the key stands for: the whole number, a list's index, an
  // item's position (-1 for a blank item that chooses none).
  int64_t Number(const char* key) const { return Number(Record(key)); }
  // The key's number in its field of type F, times the record's unit (a key
  // in seconds or minutes kept in milliseconds). The declaration lies within
  // the field; the fit only guards it.
  template <std::integral F>
  F Field(const char* key) const {
    // Record throws Image_Error for a key the registry does not know, before any value is read.
    const pargen::Key_Def& k = Record(key);
    // The scaling happens in int64_t before the fit, so a key of 5 with unit 1000 becomes 5000 and
    // is then checked against F, not the raw 5.
    return Fit_Value<F>(Number(k) * static_cast<int64_t>(k.unit), key);
  }
  // Shorthands for the parameter-block field widths, all scaled by the record's unit.
  uint8_t U8(const char* key) const { return Field<uint8_t>(key); }
  uint16_t U16(const char* key) const { return Field<uint16_t>(key); }
  uint32_t U32(const char* key) const { return Field<uint32_t>(key); }
  // The binary value of the list index or item the key holds, in a field of
  // type F.
  template <std::integral F = uint32_t>
  F Index(const char* key) const {
    // Unlike Field, no unit is applied: the position or index is mapped through the record's Code
    // table, so the stored value is the binary code, not the list place.
    const pargen::Key_Def& k = Record(key);
    return Fit_Value<F>(k.Code(Number(k)), key);
  }
  // A box: ticked ("1"), or not ("0").
  bool Flag(const char* key) const { return Number(key) == 1; }
  // Not the negation of Flag: a value other than 0 or 1 (such as -1 for a blank item) is neither
  // ticked nor not ticked.
  bool Not_Ticked(const char* key) const { return Number(key) == 0; }
  // Texts bypass the record entirely; a missing key gives `def`, which is empty unless the caller
  // passes one.
  std::string Text(const char* key, const std::string& def = std::string()) const { return r_.Get(key, def); }
  // Falls back to the record's declared default rather than to an empty text.
  std::string Text_Or_Default(const char* key) const { return Text(key, Record(key).def); }

 private:
  // Stop_On_Refusal turns the reader's refusal of a value outside the key's domain into the
  // build's stop; the model selects which declaration applies.
  int64_t Number(const pargen::Key_Def& k) const {
    return Stop_On_Refusal([&] { return r_.Key_Number(k, model_, file_); });
  }
  static const pargen::Key_Def& Record(const char* key) {
    const pargen::Key_Def* k = pargen::Find_Key(key);
    if (!k) throw Image_Error(std::string("No record for the ParGen.xml key ") + key + ".");
    return *k;
  }
  // Kept only for messages built by Fit_Value.
  const std::string& File() const { return file_; }
  template <std::integral F>
  F Fit_Value(int64_t value, const char* key) const {
    if (Fits_Field<F>(value)) return static_cast<F>(value);  // the names only for a message
    // Reached only when the scaled value does not fit F; Fit receives the file and key names so
    // its message can point at them.
    return Fit<F>(value, {File(), "the key " + std::string(key)}, "value");
  }

  // Borrowed, not owned; Keys objects are built on the stack of each reader and never outlive the
  // call.
  const ParGen_Reader& r_;
  std::string file_;
  // Passed to every Key_Number call, so the same key may have a different domain per model.
  int model_;
};

// The gateway octets are read only with the gateway on, as the window checks
// them; without it the interface has no gateway (255.255.255.255).
void Read_Address_Group(const Keys& keys, const Addr_Keys& names, const Interface_Offsets& to) {
  // Read first so that the gateway octets are only looked up, and range-checked, when the box is
  // ticked.
  const bool gateway = keys.Flag(names.en_gat);
  for (uint32_t i = 0; i < 4; ++i) {
    Put_U8(to.ip + i, keys.U8(names.ip[i]));
    Put_U8(to.sm + i, keys.U8(names.sm[i]));
    // With the gateway off, all four gateway bytes become 255 whatever the file holds.
    Put_U8(to.gat + i, gateway ? keys.U8(names.gat[i]) : 255);
  }
}

void Read_Eth_Conn(const Keys& keys) {
  // Put_Text receives the offset, two sizes and the text; no other checks are made here.
  Put_Text(pb::Eth_Conn_Device_Name, 32, 31, keys.Text(k::Eth_Conn_Device_Name));
  // The whole DHCP word is zeroed before the two bits are set, so no bit from an earlier build
  // survives.
  Put_U16(pb::DHCP_Flags, 0);
  Set_Bits(pb::DHCP_Flags, 2, 0x01, keys.Flag(k::Eth_Conn_DHCP_Cable));
  Set_Bits(pb::DHCP_Flags, 2, 0x02, keys.Flag(k::Eth_Conn_DHCP_WiFi));
  // With DNS off the DNS bytes are not written at all, so they keep whatever the block held
  // before.
  if (!keys.Flag(k::Eth_Conn_Enable_DNS)) return;
  const std::array<const char*, 4> primary = {k::Eth_Conn_Primary_DNS1, k::Eth_Conn_Primary_DNS2,
                                              k::Eth_Conn_Primary_DNS3, k::Eth_Conn_Primary_DNS4};
  const std::array<const char*, 4> secondary = {k::Eth_Conn_Secondary_DNS1, k::Eth_Conn_Secondary_DNS2,
                                                k::Eth_Conn_Secondary_DNS3, k::Eth_Conn_Secondary_DNS4};
  for (uint32_t i = 0; i < 4; ++i) {
    Put_U8(pb::Primary_DNS + i, keys.U8(primary[i]));
    Put_U8(pb::Secondary_DNS + i, keys.U8(secondary[i]));
  }
}

// Shared by the Modbus master and slave; each passes its own four key names.
void Read_Serial(const Keys& keys, const char* serial, const char* baud, const char* parity, const char* stop) {
  // The flags byte is written whole here, which clears bit 0x40; Read_Modbus_Slave relies on
  // running its own Set_Bits after this call. A serial number of 0 stores 1, any other value
  // stores 0.
  Put_U8(pb::Modbus_Serial_Flags, keys.Number(serial) == 0 ? 1 : 0);
  // Baud rate and stop bits are stored as record codes, while parity is stored as its number.
  Put_U32(pb::Serial_Baudrate, keys.Index(baud));
  Put_U8(pb::Serial_Parity, keys.U8(parity));
  Put_U8(pb::Serial_Stop_Bits, keys.Index<uint8_t>(stop));
  // Data bits are fixed at 8; no key controls them.
  Put_U8(pb::Serial_Data_Bits, 8);
}

void Read_Modbus_Master(const Keys& keys) {
  Read_Serial(keys, k::ModbusM_SERIAL, k::ModbusM_BAUDRATE, k::ModbusM_PARITY, k::ModbusM_STOPBITS);
  // Timeout and cycle pass through Field, so a record declared in seconds is stored multiplied by
  // its unit.
  Put_U32(pb::Modbus_Timeout, keys.U32(k::ModbusM_TIMEOUT));
  Put_U32(pb::Modbus_Cyclic, keys.U32(k::ModbusM_CYCLIC));
}

void Read_Modbus_Slave(const Keys& keys) {
  Read_Serial(keys, k::MODBUS_SLAVE_SERIAL, k::MODBUS_SLAVE_BAUDRATE, k::MODBUS_SLAVE_PARITY,
              k::MODBUS_SLAVE_STOPBITS);
  Put_U32(pb::MODBUS_SLAVE_IDDEVICE, keys.U32(k::MODBUS_SLAVE_IDDEVICE));
  // Sets bit 0x40 only when the box holds exactly 0; nothing here ever clears it.
  if (keys.Not_Ticked(k::MODBUS_SLAVE_READ_INPUT_REGISTER)) Set_Bits(pb::Modbus_Serial_Flags, 1, 0x40, true);
  // Marks the end-line option in the top bit of the parity byte that Read_Serial has just written.
  if (keys.Flag(k::MODBUS_SLAVE_READ_END_LINE_RES)) Set_Bits(pb::Serial_Parity, 1, 0x80, true);
}

void Read_Modbus_TCP_Master(const Keys& keys) {
  // The master always uses the first interface.
  Read_Address_Group(keys, ADDR_KEYS(Modbus_TCP_Master), First_Interface);
  Put_U32(pb::Modbus_Timeout, keys.U32(k::Modbus_TCP_Master_TimeOut));
  Put_U32(pb::Modbus_Cyclic, keys.U32(k::Modbus_TCP_Master_Cyclic));
}

void Read_Modbus_TCP_Slave(const Keys& keys, const Interface_Offsets& to) {
  Read_Address_Group(keys, ADDR_KEYS(Modbus_TCP_Slave), to);
  // One port value goes to both the TCP and the UDP port fields.
  const uint16_t port = keys.U16(k::Modbus_TCP_Slave_Port);
  Put_U16(pb::TCP_Port, port);
  Put_U16(pb::UDP_Port, port);
  // Only sets the bit; Read_Serial is not run here, so the flags byte is not rewritten first.
  if (keys.Not_Ticked(k::Modbus_TCP_Slave_Read_Input_Register)) Set_Bits(pb::Modbus_Serial_Flags, 1, 0x40, true);
}

void Read_BACnet(const Keys& keys) {
  // 0 selects the IP fields and 1 the serial fields; any other type writes nothing but the
  // description limit.
  const int64_t type = keys.Number(k::BACnet_Type);
  // Written for every type, so the reset in Read_Par_Gen is always overwritten when BACnet is
  // present.
  BACnet_Desc_Limit = keys.Flag(k::BACnet_Desc_Chars_Limit) ? 1 : 0;
  if (type == 0) {
    // BACnet over IP fills the first interface itself, which is why Read_Par_Gen keeps the
    // Ethernet panel off for it.
    Read_Address_Group(keys, ADDR_KEYS(BACnet), First_Interface);
    Put_U16(pb::BACnet_PORT, keys.U16(k::BACnet_PORT));
    Put_Text(pb::Station_Name, 16, 15, keys.Text_Or_Default(k::BACnet_NAME_STA));
    Put_U32(pb::BACnet_DEV_IDE, keys.U32(k::BACnet_DEV_IDE));
    Set_Bits(pb::BACnet_Flags, 4, 0x01, keys.Flag(k::BACnet_EN_BBMD));
    Set_Bits(pb::BACnet_Flags, 4, 0x02, keys.Flag(k::BACnet_EN_FDR));
  } else if (type == 1) {
    // The serial branch writes no address group, so the interface bytes come from the Ethernet
    // group or are left alone.
    Put_U32(pb::Serial_Baudrate, keys.Index(k::BACnet_Ser_Baudrate));
    Put_U8(pb::Serial_Parity, keys.Index<uint8_t>(k::BACnet_Ser_Parity));
    Put_U8(pb::BACnet_Ser_ID, keys.U8(k::BACnet_Ser_ID));
    Put_U8(pb::BACnet_Ser_Max_Master, keys.U8(k::BACnet_Ser_Max_Master));
    Put_U8(pb::BACnet_Ser_Max_Info_Frames, keys.U8(k::BACnet_Ser_Max_Info_Frames));
    Put_U32(pb::BACnet_Ser_DEV_IDE, keys.U32(k::BACnet_Ser_DEV_IDE));
    Put_U16(pb::BACnet_Ser_Network, keys.U16(k::BACnet_Ser_Network));
    Put_Text(pb::Station_Name, 16, 15, keys.Text_Or_Default(k::BACnet_Ser_NAME_STA));
  }
}

void Read_CAN(const Keys& keys) {
  // One code stored in both bus baud-rate fields.
  const uint32_t rate = keys.Index(k::CAN_BAUDRATE);
  Put_U32(pb::Bus_Baudrate, rate);
  Put_U32(pb::Bus_Baudrate_2, rate);
}

void Read_CANopen(const Keys& keys) {
  Put_U32(pb::CANopen_IDDev, keys.U32(k::CANopen_IDDev));
  Put_U32(pb::Bus_Baudrate, keys.Index(k::CANopen_BAUDRATE));
  // Cleared before the two bits, so only the current boxes remain set.
  Put_U32(pb::CANopen_Flags, 0);
  Set_Bits(pb::CANopen_Flags, 4, 0x01, keys.Flag(k::CANopen_Set_Operational));
  Set_Bits(pb::CANopen_Flags, 4, 0x02, keys.Flag(k::CANopen_Network_Start));
  Put_U32(pb::CANopen_Delay, keys.U32(k::CANopen_Delay));
  Put_U32(pb::CANopen_SDO_TimeOut, keys.U32(k::CANopen_SDO_TimeOut));
}

void Read_DeviceNet(const Keys& keys) {
  Put_U32(pb::Bus_Device_ID, keys.U32(k::DNETS_ID_DEV));
  Put_U32(pb::Bus_Baudrate, keys.Index(k::DNETS_BAUDRATE));
  Put_U32(pb::Input_Size, keys.U32(k::DNETS_NB_IN));
  Put_U32(pb::Output_Size, keys.U32(k::DNETS_NB_OUT));
}

void Read_EtherNetIP(const Keys& keys, const Interface_Offsets& to) {
  Read_Address_Group(keys, ADDR_KEYS(EtherNetIP), to);
  // Fixed port in both fields; no key sets it.
  Put_U16(pb::TCP_Port, 44818);
  Put_U16(pb::UDP_Port, 44818);
  Put_U32(pb::Input_Size, keys.U32(k::EtherNetIP_NB_Input));
  Put_U32(pb::Output_Size, keys.U32(k::EtherNetIP_NB_Output));
}

// J1939 (model 12) and NMEA 2000 (model 15).
void Read_Vehicle_Bus(const Keys& keys, bool j1939) {
  // Zeroed first so that, if reading the baud rate throws, the timeout is not left from an earlier
  // build.
  Receive_Timeout = 0;
  const uint32_t rate =
      keys.Index(j1939 ? k::J1939_BAUDRATE : k::NMEA2000_BAUDRATE);
  Put_U32(pb::Bus_Baudrate, rate);
  Put_U32(pb::Bus_Baudrate_2, rate);
  Receive_Timeout = keys.U32(j1939 ? k::J1939_TIMEOUT : k::NMEA2000_TIMEOUT);
  // Only J1939 clears the whole Peer_To_Peer word; for NMEA 2000 only bit 0x01 changes and other
  // bits keep their earlier values.
  if (j1939) Put_U32(pb::Peer_To_Peer, 0);
  Set_Bits(pb::Peer_To_Peer, 4, 0x01, keys.Flag(j1939 ? k::J1939_PEER_TO_PEER : k::NMEA2000_PEER_TO_PEER));
  // NMEA 2000 writes no device ID.
  if (j1939) Put_U32(pb::Bus_Device_ID, keys.U32(k::J1939_Device_ID));
}

void Read_MQTT(const Keys& keys) {
  TMQTT& m = MQTT_Conf;
  // Mode and the on-connect QoS are fixed here rather than read from the file.
  m.Mode = 2;
  m.Server_Address = keys.Text(k::MQTT_Server_URL);
  m.Server_Port = keys.U16(k::MQTT_Server_Port);
  m.Connect_Data.ClientID = keys.Text(k::MQTT_Client_ID);
  m.Connect_Data.KeepAliveInterval = keys.U16(k::MQTT_Keep_Alive);
  m.Connect_Data.CleanSession = keys.U8(k::MQTT_Clean_Session);
  m.Connect_Data.WillFlag = keys.U8(k::MQTT_WillFlag);
  m.Connect_Data.Will.TopicName = keys.Text(k::MQTT_Will_Topic_Name);
  m.Connect_Data.Will.WillMessage = keys.Text(k::MQTT_Will_Message);
  m.Connect_Data.Will.Retained = keys.U8(k::MQTT_Will_Retained);
  m.Connect_Data.Will.QoS = keys.U8(k::MQTT_Will_QoS);
  m.onconnectFlag = keys.U8(k::MQTT_PublishTopicConnection);
  m.onconnect.topicName = keys.Text(k::MQTT_Connection_Topic_Name);
  m.onconnect.conn_message = keys.Text(k::MQTT_Connection_Message);
  m.onconnect.reteined = keys.U8(k::MQTT_Connection_Retained);
  m.onconnect.qos = 0;
  m.Connect_Data.Username = keys.Text(k::MQTT_Username);
  m.Connect_Data.Password = keys.Text(k::MQTT_Password);
  m.Time_Poll = keys.U32(k::MQTT_ASync_Send_Time);
  // Emptied on every read so no DALI answer topics carry over from an earlier project.
  m.topic_answer_dali.clear();
}

// TLS keys of the single-protocol MQTT model: the stored file names.
void Read_TLS_Names(const Keys& keys) {
  TMQTT& m = MQTT_Conf;
  // Certificates and keys are stored as names as the file holds them; no file is opened and no CA
  // certificate is set.
  m.TLS_Flag = keys.U32(k::TLS_Enable);
  m.TLS_Server_Authentication = keys.U32(k::TLS_En_Server_Auth);
  m.TLS_Server_Cert = keys.Text(k::TLS_Server_Auth_Certificate);
  m.TLS_Client_Authentication = keys.U32(k::TLS_En_Client_Auth);
  m.TLS_Client_Cert = keys.Text(k::TLS_Client_Auth_Certificate);
  m.TLS_Client_Key = keys.Text(k::TLS_Client_Auth_Key);
  m.TLS_Client_Key_Pass = keys.Text(k::TLS_Client_Auth_Key_Password);
}

// TLS keys of the models with protocol choice: certificates and keys are
// the content of their files in the project's Certificates folder, or the
// stored name when the file cannot be read (the gateway's format takes
// either); the CA certificate is read too. Names of unread files go into
// `notes` while TLS is on.
void Read_TLS_Files(const Keys& keys, const std::string& project_folder, ParGen_Notes& notes) {
  TMQTT& m = MQTT_Conf;
  m.TLS_Flag = keys.U32(k::TLS_Enable);
  std::vector<std::string> unread;
  // Returns the file's content when Read_Certificate_File succeeds, otherwise the name itself. An
  // empty name is returned without being noted, so blank fields never appear in the warning.
  auto file = [&](const char* key) {
    const std::string name = keys.Text(key);
    if (std::optional<std::string> text = Read_Certificate_File(project_folder, name)) return *text;
    // A name that is not a plain file name is still returned as it stands, but tagged in the note,
    // e.g. "a/b.pem (not a plain file name)".
    if (!name.empty()) unread.push_back(Is_Plain_File_Name(name) ? name : name + " (not a plain file name)");
    return name;
  };
  m.TLS_Server_Authentication = keys.U32(k::TLS_En_Server_Auth);
  m.TLS_Server_Cert = file(k::TLS_Server_Auth_Certificate);
  m.TLS_Client_Authentication = keys.U32(k::TLS_En_Client_Auth);
  // Read in the same pass as the client files; the CA field is filled whatever the authentication
  // boxes say.
  m.TLS_CA_Cert = file(k::TLS_Client_CA_Certificate);
  m.TLS_Client_Cert = file(k::TLS_Client_Auth_Certificate);
  m.TLS_Client_Key = file(k::TLS_Client_Auth_Key);
  // The key password is a text, never a file.
  m.TLS_Client_Key_Pass = keys.Text(k::TLS_Client_Auth_Key_Password);
  // With TLS off the unread list is dropped, so no warning is raised for files the gateway will
  // not use.
  if (m.TLS_Flag != 0) notes.unread_tls_files = std::move(unread);
}

void Read_NTP(const Keys& keys) {
  // Shared by MQTT and OPC UA models; both fields live in MQTT_Conf.
  MQTT_Conf.NTP_Server_Address = keys.Text(k::NTP_Server_URL);
  MQTT_Conf.NTP_Server_Poll = keys.U32(k::NTP_Poll_Time);
}

void Read_PROFINET(const Keys& keys, const Interface_Offsets& to) {
  Read_Address_Group(keys, ADDR_KEYS(PROFINET), to);
  Put_U16(pb::PROFINET_PORT, keys.U16(k::PROFINET_PORT));
  Put_Text(pb::PROFINET_NAME_STA, 32, 31, keys.Text_Or_Default(k::PROFINET_NAME_STA));
  // The byte counts are not configurable: the memory limit, as the window's
  // hidden byte-count controls hold it.
  const uint32_t limit = static_cast<uint32_t>(Str_To_Int_Def(pargen::PROFINET_NByte_Limit, 0));
  // Input and output get the same limit.
  Put_U32(pb::Input_Size, limit);
  Put_U32(pb::Output_Size, limit);
  // Cleared first, so with diagnostics off the field holds 0. With the box on, an address of 5 is
  // stored as 6.
  Put_U32(pb::PROFINET_DIAGNOSTIC_ADDRESS, 0);
  if (keys.Flag(k::PROFINET_ENABLE_DIAGNOSTIC)) {
    // The block holds the address plus 1, and 0 for no diagnostics: a
    // missing address (-1, the record's missing value) leaves them off.
    Put_U32(pb::PROFINET_DIAGNOSTIC_ADDRESS,
            static_cast<uint32_t>(keys.Number(k::PROFINET_DIAGNOSTIC_ADDRESS) + 1));
  }
  // Item 1, "Extended", in any letter case.
  Set_Bits(pb::PROFINET_Flags, 4, 0x01, keys.Number(k::PROFINET_DIAGNOSTIC_TYPE) == 1);
}

// Station name, contact and location are stored with different Put_Text sizes; the version bits
// are set from their boxes after the flags word is zeroed.
void Read_SNMP_Agent(const Keys& keys) {
  Read_Address_Group(keys, ADDR_KEYS(SNMP_Agent), First_Interface);
  Put_Text(pb::Station_Name, 16, 15, keys.Text_Or_Default(k::SNMP_Agent_Name_of_Station));
  Put_Text(pb::SNMP_Agent_Contact, 16, 16, keys.Text(k::SNMP_Agent_Contact));
  Put_Text(pb::SNMP_Agent_Location, 16, 16, keys.Text(k::SNMP_Agent_Location));
  Put_U32(pb::SNMP_Flags, 0);
  Set_Bits(pb::SNMP_Flags, 4, 1u << 0, keys.Flag(k::SNMP_Agent_VERSION1));
  Set_Bits(pb::SNMP_Flags, 4, 1u << 1, keys.Flag(k::SNMP_Agent_VERSION2));
  Set_Bits(pb::SNMP_Flags, 4, 1u << 2, keys.Flag(k::SNMP_Agent_VERSION3));
  // Reads back bit 2 just set, so the version 3 fields are only read and written when that box is
  // ticked.
  if ((Get_U32(pb::SNMP_Flags) & (1u << 2)) == 0) return;
  Put_Text(pb::SNMP_Agent_VER3_USER, 20, 19, keys.Text(k::SNMP_Agent_VER3_USER));
  // Level 0 sets neither bit; 1 sets bit 4 (authentication); 2 or more sets bits 4 and 5
  // (authentication and privacy).
  const int64_t level = keys.Number(k::SNMP_Agent_VER3_SECURITY_LEVEL);
  if (level >= 1) Set_Bits(pb::SNMP_Flags, 4, 1u << 4, true);
  if (level >= 2) Set_Bits(pb::SNMP_Flags, 4, 1u << 5, true);
  if (Get_U32(pb::SNMP_Flags) & (1u << 4)) {
    Put_Text(pb::SNMP_Agent_VER3_AUTHORITY, 16, 15, keys.Text(k::SNMP_Agent_VER3_AUTHORITY));
    const bool sha = keys.Number(k::SNMP_Agent_VER3_AUTHORITY_MODE) == 1;
    // Mode 1 sets bit 7, any other mode bit 6; exactly one of the two is set.
    Set_Bits(pb::SNMP_Flags, 4, sha ? (1u << 7) : (1u << 6), true);
  }
  if (Get_U32(pb::SNMP_Flags) & (1u << 5)) {
    Put_Text(pb::SNMP_Agent_VER3_PRIVACY, 16, 15, keys.Text(k::SNMP_Agent_VER3_PRIVACY));
    const bool aes = keys.Number(k::SNMP_Agent_VER3_PRIVACY_MODE) == 1;
    // Mode 1 sets bit 9, any other mode bit 8.
    Set_Bits(pb::SNMP_Flags, 4, aes ? (1u << 9) : (1u << 8), true);
  }
}

void Read_EtherCAT(const Keys& keys) {
  // Writes straight into EtherCAT_Slave_Conf.Eeprom_Config from the text or the record's default.
  Hex_To_Bytes(keys.Text_Or_Default(k::EtherCAT_Slave_Eeprom_Config));
  EtherCAT_Slave_Conf.Revision_Number = keys.U32(k::EtherCAT_Slave_Revision_Number);
  Put_Text(pb::Station_Name, 16, 15, keys.Text_Or_Default(k::EtherCAT_Slave_Name));
  EtherCAT_Slave_Conf.Node_Address = keys.U16(k::EtherCAT_Slave_Node_Address);
  // Reset to 0 first so that a file value other than 1 also leaves it off.
  EtherCAT_Slave_Conf.Clear_Data = 0;
  if (keys.Flag(k::EtherCAT_Slave_Clear_Data)) EtherCAT_Slave_Conf.Clear_Data = 1;
}

// The caller supplies the PLC address; the two readers pass different constants.
void Read_Web_PLC(const Keys& keys, uint32_t plc_address) {
  Put_Text(pb::WebServer_Username, 8, 7, keys.Text(k::WebServer_Username));
  Put_Text(pb::WebServer_Password, 8, 7, keys.Text(k::WebServer_Password));
  // Both fields zeroed first. The type is read only when the address field ends up nonzero, which
  // needs the PLC box ticked and a nonzero plc_address.
  Put_U32(pb::PLC_Address, 0);
  Put_U32(pb::PLC_TYPE, 0);
  if (keys.Flag(k::PLC_ENABLE)) Put_U32(pb::PLC_Address, plc_address);
  if (Get_U32(pb::PLC_Address) != 0) Put_U32(pb::PLC_TYPE, keys.Index(k::PLC_TYPE));
}

void Read_OPC_UA_Server(const Keys& keys, const Interface_Offsets& to) {
  Read_Address_Group(keys, ADDR_KEYS(OPC_UA_Server), to);
  // The port goes into OPC_UA_Server_Conf, not the parameter block.
  OPC_UA_Server_Conf.Port = keys.U16(k::OPC_UA_Server_Port);
  // Zero when the reset box is off; the time is only read, and range-checked, when it is on.
  Put_U32(pb::OPC_UA_Server_Reset_Inactivity_Time, 0);
  if (keys.Flag(k::OPC_UA_Server_Reset_Inactivity))
    Put_U32(pb::OPC_UA_Server_Reset_Inactivity_Time, keys.U32(k::OPC_UA_Server_Reset_Inactivity_Time));
}

// Only these three families read the protocol choice; every other model gets an empty
// Protocol_Choice.
bool Has_Protocol_Choice(const Model_Traits& traits) {
  return traits.family == Model_Family::X_Family || traits.family == Model_Family::X_Partner ||
         traits.family == Model_Family::IO_Hub;
}

// The groups of a model with protocol choice. The gateway has two network
// interfaces: a fieldbus over IP always takes the first; MQTT (through the
// Ethernet group) or OPC UA take the second beside it. EtherCAT needs no
// address, so beside it OPC UA takes the first and the Ethernet group the
// second, and alone the Ethernet group takes the first. The I/O hub puts the
// Ethernet group on the second interface whatever the choice.
ParGen_Notes Read_Choice_Model(const ParGen_Reader& reader, const std::string& path, const Model_Traits& traits,
                               const Protocol_Choice& choice, const std::string& project_folder, bool hub) {
  ParGen_Notes notes;
  // The conf version is set from the model before any group is written.
  Set_Conf_Version(traits.model);
  const Keys keys(reader, path, traits.model);
  const TSlaveProtocol slave = choice.slave;
  const TIIoTProtocol iiot = choice.iiot;
  const bool ethercat = slave == spEtherCAT;
  const bool ip_fieldbus = slave == spPROFINET || slave == spEtherNetIP || slave == spModbusTCP;
  const bool mqtt = iiot == iotMQTT;
  const bool opc_ua = iiot == iotOPCUAClient || iiot == iotOPCUAServer;

  Read_Eth_Conn(keys);
  // The hub reads the Ethernet group only with MQTT; the others read it with EtherCAT or MQTT.
  if (hub ? mqtt : (ethercat || mqtt)) {
    // Example: PROFINET with MQTT gives ip_fieldbus && mqtt, so the second interface; EtherCAT
    // with OPC UA also gives the second; EtherCAT alone gives the first.
    const bool second = hub || (ethercat && opc_ua) || (ip_fieldbus && mqtt);
    Read_Address_Group(keys, ADDR_KEYS(Ethernet), second ? Second_Interface : First_Interface);
  }
  // IP fieldbuses always take the first interface, whatever the IIoT choice.
  if (slave == spModbusTCP) Read_Modbus_TCP_Slave(keys, First_Interface);
  if (slave == spEtherNetIP) Read_EtherNetIP(keys, First_Interface);
  if (mqtt) {
    Read_MQTT(keys);
    // Only the choice models read certificate files; the single-protocol reader keeps names.
    Read_TLS_Files(keys, project_folder, notes);
  }
  if (mqtt || opc_ua) Read_NTP(keys);
  if (slave == spPROFINET) Read_PROFINET(keys, First_Interface);
  // The hub never fills EtherCAT_Slave_Conf, even when EtherCAT is chosen.
  if (ethercat && !hub) Read_EtherCAT(keys);
  // OPC UA moves to the first interface only beside EtherCAT, which leaves that interface free.
  const Interface_Offsets& opc_ua_interface = ethercat ? First_Interface : Second_Interface;
  if (iiot == iotOPCUAClient) Read_Address_Group(keys, ADDR_KEYS(OPC_UA_Client), opc_ua_interface);
  if (iiot == iotOPCUAServer) Read_OPC_UA_Server(keys, opc_ua_interface);
  // Runs last for every choice, with this model-set address.
  Read_Web_PLC(keys, 0x703A0000);
  return notes;
}

}  // namespace

// Pairs are taken two characters at a time. A final lone character is read as one digit, so
// "0A1g3" gives 0x0A and 0x03, with "1g" skipped without using a byte slot. Writing stops when
// Eeprom_Config is full.
void Hex_To_Bytes(const std::string& text) {
  std::string rest = text;
  size_t index = 0;
  while (!rest.empty()) {
    std::string pair;
    // With exactly two characters left, the else branch takes them both and ends the loop.
    if (rest.size() > 2) {
      pair = rest.substr(0, 2);
      rest = rest.substr(2);
    } else {
      pair = rest;
      rest.clear();
    }
    bool ok = !pair.empty();
    unsigned value = 0;
    for (char c : pair) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) {
        ok = false;
        break;
      }
      value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                     ? c - '0'
                                                     : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
    }
    // A skipped pair does not advance index, so later bytes close up behind it.
    if (!ok || value > 255) continue;
    // Checked after validation, so extra text past the array's end is parsed but discarded.
    if (index >= EtherCAT_Slave_Conf.Eeprom_Config.size()) break;
    EtherCAT_Slave_Conf.Eeprom_Config[index++] = static_cast<uint8_t>(value);
  }
}

void Load_ParGen(const std::string& path, int model, ParGen_Reader& reader) {
  // Any non-empty verdict from the reader, such as the window's refusal, stops the build with that
  // text.
  const std::string verdict = reader.Load_As_Build(path, model);
  if (!verdict.empty()) throw Image_Error(verdict);
}

Protocol_Choice Read_Protocol_Choice(const std::string& path, const Model_Traits& traits) {
  ParGen_Reader reader;
  // Non-choice models skip loading; the empty reader is never consulted because the overload below
  // returns at once.
  if (Has_Protocol_Choice(traits)) Load_ParGen(path, traits.model, reader);
  return Read_Protocol_Choice(reader, path, traits);
}

Protocol_Choice Read_Protocol_Choice(const ParGen_Reader& reader, const std::string& path,
                                     const Model_Traits& traits) {
  Protocol_Choice choice;
  if (!Has_Protocol_Choice(traits)) return choice;
  const bool hub = traits.family == Model_Family::IO_Hub;
  const Keys keys(reader, path, traits.model);
  // Only the hub reads the device variant, with a fixed fallback when the key is missing.
  if (hub) choice.hub_device = keys.Text(k::Select_Device_Select_Device, "GW52X8MK");
  // The protocols' codes: the fieldbus's through its record's codes (none
  // for no protocol), the IIoT protocol's its place in the list.
  choice.slave = static_cast<TSlaveProtocol>(keys.Index<uint8_t>(k::Select_Protocol_Select_Protocol));
  choice.iiot = static_cast<TIIoTProtocol>(keys.Index<uint8_t>(k::Select_IIoT_Protocol_Select_IIoT_Protocol));
  return choice;
}

void Read_Par_Gen(const std::string& path, const Model_Traits& traits) {
  ParGen_Reader reader;
  Load_ParGen(path, traits.model, reader);
  Read_Par_Gen(reader, path, traits);
}

void Read_Par_Gen(const ParGen_Reader& reader, const std::string& path, const Model_Traits& traits) {
  // Records of the sections that only this reader sets: a project without
  // ParGen.xml must not keep the values of the project built before it.
  Receive_Timeout = 0;
  BACnet_Desc_Limit = 0;
  Set_Conf_Version(traits.model);
  const Keys keys(reader, path, traits.model);
  // Group membership comes from the model number alone, via Has_Group.
  auto has = [&traits](Param_Group g) { return Has_Group(traits.model, g); };
  Read_Eth_Conn(keys);
  // Runs before any Modbus slave read, so a model with both groups keeps the slave's serial
  // fields, since Read_Serial writes the same offsets.
  if (has(G_Modbus_Master)) Read_Modbus_Master(keys);
  // The Ethernet group where the window shows its panel: the BACnet slave
  // shows it for MS/TP only (BACnet/IP fills the first interface itself).
  const int bacnet_type = has(G_BACnet_Slave) ? static_cast<int>(keys.Number(k::BACnet_Type)) : 0;
  if (has(G_Ethernet) && pargen::Ethernet_Panel_Shown(traits.model, bacnet_type))
    Read_Address_Group(keys, ADDR_KEYS(Ethernet), First_Interface);
  if (has(G_Modbus_Slave)) Read_Modbus_Slave(keys);
  if (has(G_Modbus_TCP_Master)) Read_Modbus_TCP_Master(keys);
  if (has(G_Modbus_TCP_Slave)) Read_Modbus_TCP_Slave(keys, First_Interface);
  if (has(G_BACnet_Slave)) Read_BACnet(keys);
  if (has(G_CAN)) Read_CAN(keys);
  if (has(G_CANopen)) Read_CANopen(keys);
  if (has(G_DeviceNet_Slave)) Read_DeviceNet(keys);
  if (has(G_EtherNetIP)) Read_EtherNetIP(keys, First_Interface);
  // J1939 and NMEA 2000 share Read_Vehicle_Bus; if a model had both, the NMEA 2000 read later
  // would overwrite the shared baud-rate and timeout fields.
  if (has(G_J1939)) Read_Vehicle_Bus(keys, true);
  if (has(G_MQTT)) Read_MQTT(keys);
  if (has(G_TLS)) Read_TLS_Names(keys);
  if (has(G_NTP)) Read_NTP(keys);
  if (has(G_NMEA2000)) Read_Vehicle_Bus(keys, false);
  if (has(G_PROFINET)) Read_PROFINET(keys, First_Interface);
  if (has(G_SNMP_Agent)) Read_SNMP_Agent(keys);
  if (has(G_EtherCAT_Slave)) Read_EtherCAT(keys);
  // Always last, with this model-set PLC address.
  Read_Web_PLC(keys, 0xE0000);
}

ParGen_Notes Read_Par_Gen_Multi(const ParGen_Reader& reader, const std::string& path, const Model_Traits& traits,
                                const Protocol_Choice& choice, const std::string& project_folder) {
  // Differs from the hub reader only in the hub flag.
  return Read_Choice_Model(reader, path, traits, choice, project_folder, false);
}

ParGen_Notes Read_Par_Gen_Multi(const std::string& path, const Model_Traits& traits, const Protocol_Choice& choice,
                                const std::string& project_folder) {
  ParGen_Reader reader;
  Load_ParGen(path, traits.model, reader);
  return Read_Par_Gen_Multi(reader, path, traits, choice, project_folder);
}

ParGen_Notes Read_Par_Gen_Hub(const ParGen_Reader& reader, const std::string& path, const Model_Traits& traits,
                              const Protocol_Choice& choice, const std::string& project_folder) {
  // Passing true changes where the Ethernet group goes and skips the EtherCAT record.
  return Read_Choice_Model(reader, path, traits, choice, project_folder, true);
}

ParGen_Notes Read_Par_Gen_Hub(const std::string& path, const Model_Traits& traits, const Protocol_Choice& choice,
                              const std::string& project_folder) {
  ParGen_Reader reader;
  Load_ParGen(path, traits.model, reader);
  return Read_Par_Gen_Hub(reader, path, traits, choice, project_folder);
}

std::string Unread_TLS_Files_Warning(const ParGen_Notes& notes) {
  // Empty notes, including every build with TLS off, produce no warning.
  if (notes.unread_tls_files.empty()) return std::string();
  std::string text =
      "TLS is enabled, but these certificate or key files are not in the project's Certificates folder. "
      "The gateway receives the file name in place of the certificate or key:";
  // Each unread name goes on its own line after the explanation.
  for (const std::string& name : notes.unread_tls_files) text += "\n" + name;
  return text;
}

}  // namespace image
