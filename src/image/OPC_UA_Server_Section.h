#pragma once
// The OPC UA server section of the image: the server's port, its variables
// bound to the exchange memory and their names. The reader takes
// OPC_UA_Server.xml through the editor's descriptor (iiot/OPC_UA_Server_Rules.h)
// on the section's own terms and computes every gateway address for a section
// at A; the serializer writes it little-endian. Names are stored one byte per
// character (Text_To_8Bit) with a zero byte.

#include <cstdint>
#include <string>
#include <vector>

#include "image/Rule_Values.h"
#include "rules/Rule_Frame.h"

namespace image {

// One variable: 16 bytes in the section.
struct TOPC_UA_Var {
  uint32_t VarType = 0;
  uint16_t Position = 0;
  uint16_t Length = 0;
  uint16_t BitStart = 0;
  uint16_t Options = 0;
  uint32_t Add_Name = 0;
  std::string Name;  // 8-bit text
};

// Option bits of a variable.
namespace opcua_server_option {
inline constexpr uint16_t Writable = 0x0001, Swap = 0x0010, Swap_Word = 0x0020, Swap_All = 0x0040,
                          String_Node = 0x0100;
}

struct TOPC_UA_Server {
  uint16_t Port = 4840;  // set from the communication parameters; the file reader leaves it
  uint16_t Num_Var = 0;
  std::vector<TOPC_UA_Var> Variables;
  uint32_t Add_Num_Var = 0;
  std::string NTP;  // no project setting fills it
  uint32_t Add_NTP = 0;
  uint32_t NTP_Time = 10;
};
extern TOPC_UA_Server OPC_UA_Server_Conf;

// Port 4840, no variable, no NTP text, every address 0, NTP time 10.
void Init_OPC_UA_Server();
// The type code of a Type text (exact match; anything else 0).
uint32_t OPC_UA_Server_Type_Code(const std::string& type);

// Rebuilds the variables of `server` from OPC_UA_Server.xml as its editor
// takes it (`path` names it in messages) and computes the addresses for a
// section at A. A file that was not there gives no variable. Each value of
// an enabled rule is read through its column's declaration: the value
// given, or the declared value of a blank. Port and NTP stay.
void Read_OPC_UA_Server_File(const Build_Rule_File& file, const std::string& path, uint32_t A,
                             TOPC_UA_Server& server);
// The same from the project file: a file its editor would not take whole, or
// whose rules its OK refuses, throws Image_Error naming the file.
void Read_OPC_UA_Server(const std::string& path, uint32_t A, TOPC_UA_Server& server);
// Size in bytes of the section.
uint32_t OPC_UA_Server_Section_Size(const TOPC_UA_Server& server);
// Writes the section at buffer[offset...]; returns the offset behind it. A
// section that would pass `limit` throws Image_Error ("does not fit") and
// writes nothing.
uint32_t Write_OPC_UA_Server_Section(const TOPC_UA_Server& server, uint32_t offset, std::vector<uint8_t>& buffer,
                                     uint32_t limit);

}  // namespace image
