#pragma once
// The CAN gateway's (model 6) receive and send frame editors as rule-editor
// descriptors: files, columns, load rules and checks. The editor windows
// TFReceiveCAN and TFTransmitCAN and the image's CAN frame table
// (image/CAN_Section.h) both take them; the column numbers below are the
// vocabulary the reader finds attributes by.

#include <string>
#include <vector>

#include "rules/Rule_Frame.h"

namespace fieldbus {

// CAN_Rec_Frames.xml: root Receive_Frames, "SW_VERSION = 1.004", rows under the root.
namespace can_receive {
enum Col { N, Enable, COBID, Type, Dim, TimeOut, Byte1, Byte2, Byte3, Byte4, Byte5, Byte6, Byte7, Byte8, Mnemonic };
}
// CAN_Send_Frames.xml: root Transmit_Frames, "SW_VERSION = 1.004", rows under the root.
namespace can_send {
enum Col { N, Enable, COBID, Type, Dim, OnChange, OnCMD, OnTimer, Time, Byte1, Byte2, Byte3, Byte4, Byte5, Byte6,
           Byte7, Byte8, Mnemonic };
}

// The identifier formats (items of the Type column).
inline constexpr const char* CAN_Type_11 = "2.0A (11 bits)";
inline constexpr const char* CAN_Type_29 = "2.0B (29 bits)";

// The exchange memory the byte positions address (limit of both editors).
inline constexpr const char* MAX_Byte = "MAX_Byte";

const rules::Editor_Def& CAN_Receive_Def();
const rules::Editor_Def& CAN_Send_Def();

}  // namespace fieldbus
