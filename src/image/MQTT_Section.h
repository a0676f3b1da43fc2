#pragma once
// The MQTT section of the image (models 13, 10000, 11000 and 20000 with
// MQTT): broker, connect data, TLS, NTP, the message published on connection,
// the subscribe rules and the publish rules, and behind them every text of
// the section, in UTF-8 with a closing zero byte.
//
// The record MQTT_Conf holds it during a build:
// - the ParGen readers (image/Image_ParGen.h) fill the connection fields;
// - Read_MQTT_Set_Topic fills the rule lists from MQTT_Set_Topic.xml (the
//   MQTT topic editor's descriptor, iiot/MQTT_Rules.h, names its attributes)
//   and then lays the section out (Lay_Out_MQTT_Section: every text's offset
//   within the section);
// - Write_MQTT_Section writes it at a gateway address, adding that address
//   to every offset.
// The section has no fixed size; a section that does not fit its bank stops
// the build before anything is written.

#include <cstdint>
#include <string>
#include <vector>

#include "image/Image_Error.h"

namespace image {

// Offset of the section's empty text (a zero byte): plain offset fields of an
// empty text hold it.
constexpr uint32_t MQTT_Empty_Text = 220;
// Bytes before the first text.
constexpr uint32_t MQTT_Header_Size = 221;
constexpr uint32_t MQTT_Subscribe_Entry_Size = 27;
constexpr uint32_t MQTT_Publish_Entry_Size = 49;

// ---- Records that the ParGen readers fill ---------------------------------
struct TMQTT_Will {
  std::string Struct_ID = "MQTW";
  int32_t Struct_Version = 0;
  std::string TopicName;
  std::string WillMessage;
  uint8_t Retained = 0;
  uint8_t QoS = 0;
};
struct TMQTT_Connect_Data {
  std::string Struct_ID = "MQTC";
  int32_t Struct_Version = 0;
  uint8_t MQTTVersion = 4;
  std::string ClientID;
  uint16_t KeepAliveInterval = 0;
  uint8_t CleanSession = 0;
  uint8_t WillFlag = 0;
  TMQTT_Will Will;
  std::string Username;
  std::string Password;
};
struct TMQTT_OnConnect {
  std::string topicName;
  std::string conn_message;
  uint8_t reteined = 0;
  uint8_t qos = 0;
};

// ---- Rules (MQTT_Set_Topic.xml) ---------------------------------------------
// One subscribe rule.
struct TMQTT_Subscribe_Data {
  std::string Topic;  // topic filter, without CR and LF
  int32_t QoS = 0;
  uint32_t Position = 0;
  uint32_t Length = 0;
  uint32_t Type_SubData = 0;   // bits 0-7 data type, bit 8 Swap, bit 9 Swap Word
  std::string Input_Template;  // the rule's Template, line breaks kept
  std::string Output_Template;
  uint32_t IP_Address = 0;
  uint16_t Port = 0;
  uint8_t Proto = 0;
};
// One publish rule.
struct TMQTT_Publish_Data {
  std::string Description;  // the rule's Mnemonic
  std::string Topic;        // without CR and LF
  uint8_t Retained = 0;
  int32_t QoS = 0;
  std::string Input_Template;
  std::string Output_Template;  // the rule's Template, without CR and LF
  uint32_t Source_IP_Address = 0;
  uint32_t Position = 0;
  uint16_t Length = 0;
  uint16_t Type_Data = 0;
  uint32_t Timer = 0;
  uint32_t Options = 0;  // bit 0 OnChange, bit 2 OnTimer, bit 8 Swap, bit 9 Swap Word
};

// Where a text lies in the section. An empty text takes no bytes: its
// `offset` is MQTT_Empty_Text (the plain offset fields hold it) and an MQTT
// string of it is three zero words.
struct MQTT_Text_Place {
  uint32_t offset = MQTT_Empty_Text;
  uint32_t length = 0;  // UTF-8 bytes without the zero byte
  bool placed = false;  // the text is not empty and lies at `offset`
};

// The offsets of the section, from the start of the section.
struct MQTT_Layout {
  // Connection texts in the order they are written.
  enum Text {
    Server_Address, ClientID, Will_TopicName, Will_WillMessage, Username, Password, TLS_Server_Cert,
    TLS_Client_Cert, TLS_Client_Key, TLS_Client_Key_Pass, NTP_Server_Address, OnConnect_TopicName,
    OnConnect_Message, Topic_Answer_Dali, TLS_CA_Cert, Text_Count
  };
  MQTT_Text_Place texts[Text_Count];
  uint32_t topic_filters = 0;  // 0 (the section's own address) without subscribe rules
  uint32_t topic_filter_qos = 0;
  uint32_t subscribe_data = 0;
  uint32_t publish_data = 0;  // 0 without publish rules
  struct Subscribe_Places {
    MQTT_Text_Place topic, input_template, output_template;
  };
  struct Publish_Places {
    MQTT_Text_Place description, topic, input_template, output_template;
  };
  std::vector<Subscribe_Places> subscribe;
  std::vector<Publish_Places> publish;
  uint64_t size = MQTT_Header_Size;  // bytes of the whole section
};

struct TMQTT {
  uint32_t Mode = 0;
  uint32_t Time_Poll = 0;
  std::string Server_Address;
  uint16_t Server_Port = 0;
  TMQTT_Connect_Data Connect_Data;
  uint8_t onconnectFlag = 0;
  TMQTT_OnConnect onconnect;
  std::string topic_answer_dali;
  uint32_t TLS_Flag = 0;
  uint32_t TLS_Server_Authentication = 0;
  std::string TLS_Server_Cert;
  uint32_t TLS_Client_Authentication = 0;
  std::string TLS_Client_Cert;
  std::string TLS_Client_Key;
  uint32_t TLS_Client_Key_Password = 0;
  std::string TLS_Client_Key_Pass;
  std::string TLS_CA_Cert;
  std::string NTP_Server_Address;
  uint32_t NTP_Server_Poll = 0;
  // The rules, in file order, and the layout over them and the texts above.
  std::vector<TMQTT_Subscribe_Data> Subscribe_Data;
  std::vector<TMQTT_Publish_Data> Publish_Data;
  MQTT_Layout Layout;
};
extern TMQTT MQTT_Conf;

// The text without any CR and LF characters.
std::string Strip_CR_LF(const std::string& text);

// The rules of MQTT_Set_Topic.xml at `path`, as the section takes them. A
// missing file gives no rule. A file that is not XML, has no MQTT_Publish or
// no MQTT_Subscribe, or a row whose unguarded attribute is missing or does
// not convert throws Image_Error naming the file (and the section, row and
// attribute). An empty QoS reads as 0, the protocol's default.
struct MQTT_Rules {
  std::vector<TMQTT_Subscribe_Data> subscribe;
  std::vector<TMQTT_Publish_Data> publish;
};
MQTT_Rules Read_MQTT_Rules(const std::string& path);

// The layout of the section over the connection texts and rules of `mqtt`.
MQTT_Layout Lay_Out_MQTT_Section(const TMQTT& mqtt);

// Replaces the rule lists of `mqtt` with the rules of the file at `path`,
// then lays the section out (mqtt.Layout). Reading the same file again gives
// the same lists and layout.
void Read_MQTT_Set_Topic(const std::string& path, TMQTT& mqtt);

// Writes the section of `mqtt` (laid out by Read_MQTT_Set_Topic) at
// buffer[offset...], `address` being the gateway address of buffer[offset];
// returns the offset behind it. A section that passes `limit` (the last
// usable offset) throws Image_Error and leaves the buffer untouched.
uint32_t Write_MQTT_Section(const TMQTT& mqtt, uint32_t address, uint32_t offset, std::vector<uint8_t>& buffer,
                            uint32_t limit);

// The byte writers of the section (the EtherCAT section writes its texts
// with Write_UTF8_Text too). Both write at buffer[offset...], grow the buffer
// when it is shorter, and return the offset behind what they wrote; callers
// check the room against their bank limit.
//
// The 12 bytes of an MQTT string: the text's gateway address (`address`, the
// section's, plus its offset), its length, the address again; an empty text
// gives three zero words.
uint32_t Write_MQTT_String(const MQTT_Text_Place& text, uint32_t address, uint32_t offset,
                           std::vector<uint8_t>& buffer);
// The text's UTF-8 bytes and one zero byte; an empty text writes nothing.
uint32_t Write_UTF8_Text(const std::string& text, uint32_t offset, std::vector<uint8_t>& buffer);

}  // namespace image
