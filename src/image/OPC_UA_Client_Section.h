#pragma once
// The OPC UA client section of the image: the servers the gateway polls and,
// per server, one request per enabled variable to read or write. The reader
// takes OPC_UA_Client.xml as its editor takes it (iiot/OPC_UA_Client_Model.h)
// and computes every gateway address for a section at A; the
// serializer writes it little-endian. Texts are stored one byte per
// character (Text_To_8Bit).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "iiot/OPC_UA_Client_Model.h"

namespace image {

struct TOPC_UA_Client_Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};
};

struct TOPC_UA_Client_Var {
  uint16_t namespaceIndex = 0;
  uint16_t identifierType = 0;
  uint32_t numeric = 0;
  std::string Astring;  // 8-bit text
  uint32_t Astring_add = 0;
  TOPC_UA_Client_Guid Guid;
  std::string byteString;  // 8-bit text
  uint32_t byteString_add = 0;
  uint32_t position = 0;
  uint32_t time = 0;
  uint8_t Atype = 0;
  uint8_t is_read = 0;
  uint8_t options = 0;
  uint8_t StartBit = 0;
  uint16_t Start = 0;
  uint16_t Tot = 0;
};

struct TOPC_UA_Client_Server {
  std::string server_address;  // the texts in their 8-bit form
  uint32_t server_address_add = 0;
  uint32_t user_pass_auth_flag = 0;
  std::string username;
  uint32_t username_add = 0;
  std::string password;
  uint32_t password_add = 0;
  std::string cert;
  uint32_t cert_add = 0;
  std::string priv_key;
  uint32_t priv_key_add = 0;
  uint32_t security_type = 0;
  uint32_t security_policy = 0;
  uint32_t num_requests = 0;
  std::vector<TOPC_UA_Client_Var> requests;
  uint32_t requests_add = 0;
};

struct TOPC_UA_Main {
  uint32_t server_number = 0;
  uint32_t ntp_poll = 0;
  std::string ntp_address;
  uint32_t ntp_address_add = 0;
  std::vector<TOPC_UA_Client_Server> opcua_server;
  uint32_t opcua_server_add = 0;
};
using OPC_UA_Client_Table = TOPC_UA_Main;

// Option bits of a request.
namespace opcua_option {
inline constexpr uint8_t On_Change = 0x01, On_Command = 0x02, Periodic = 0x04, Swap = 0x10, Swap_Word = 0x20,
                         Swap_All = 0x40;
}

// Empties the record: no server, every count and address 0, no NTP text.
void Clear_OPC_UA_Client(TOPC_UA_Main& main);
// The data type lengths the section maps (iiot/OPC_UA_Client_Model.h).
using iiot::OPC_UA_Client_Type_Length;
using iiot::OPC_UA_Is_String_Type;

// Reads OPC_UA_Client.xml for a section at gateway address A as its editor
// takes the file: loaded into the editor's model (iiot/OPC_UA_Client_Model.h),
// refused in the window's words where it says something on opening the file
// (a flag or a server setting that does not fit) or in its OK's words where
// its check refuses a variable, else read in the form its OK saves. Each
// value of an enabled variable is read through its column's declaration
// (iiot/OPC_UA_Client_Columns.h) on the cells the editor shows for it, each
// server setting through its own (iiot::opcua_server_setting): the code is its
// item's place. A refusal throws Image_Error naming the file (with the
// server, the variable, the attribute, its value and what the field holds).
// A missing file gives the empty section.
TOPC_UA_Main Read_OPC_UA_Client(const std::string& path, uint32_t A);
// The same from the file's text `text`, named `file` in messages.
TOPC_UA_Main Read_OPC_UA_Client_Text(const std::string& text, const std::string& file, uint32_t A);
// Size in bytes of the section.
uint32_t OPC_UA_Client_Section_Size(const TOPC_UA_Main& main);
// Writes the section at buffer[offset...]; returns the offset behind it.
// A section that would pass `limit` throws Image_Error ("does not fit").
uint32_t Write_OPC_UA_Client_Section(const TOPC_UA_Main& main, uint32_t offset, std::vector<uint8_t>& buffer,
                                     uint32_t limit);

}  // namespace image
