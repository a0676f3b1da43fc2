#pragma once
// The four frame editors of the J1939 and NMEA 2000 converters as rule-editor
// descriptors: their files (root, version, attributes), columns, load
// defaults and checks. The editor windows and the image's frame readers
// (image/J1939_NMEA_Frames.h) both take them; the column numbers below are
// the vocabulary the readers use to find a row's attributes.

#include "rules/Rule_Frame.h"

namespace iiot {

// J1939_Rec_Frames.xml: root Receive_J1939, "SW_VERSION = 1.001".
namespace j1939_rec {
enum Col { N, DP, PGN, SA, TP, TP_Start, TP_NByte, Delete, OnRequest, OnReq_Time, Mnemonic };
}
// J1939_Send_Frames.xml: root Transmit_J1939, "SW_VERSION = 1.001".
namespace j1939_send {
enum Col { N, Priority, DP, PGN, SA, TP_NByte, On_Request, On_Data_Change, On_Timer, SendTimer, Mnemonic };
}
// NMEA_Rec_Frames.xml: root Receive_NMEA_2000, "SW_VERSION = 1.000".
namespace nmea_rec {
enum Col { N, PGN, SA, TP, FP, TP_Start, TP_NByte, Delete, Mnemonic };
}
// NMEA_Send_Frames.xml: root Receive_NMEA_2000 as well, "SW_VERSION = 1.000".
namespace nmea_send {
enum Col { N, Priority, PGN, SA, FP, TP_NByte, On_Request, On_Data_Change, On_Timer, SendTimer, Mnemonic };
}

// Names of the limits the checks read.
inline constexpr const char* Num_Byte_In = "NUM_BYTE_IN";
inline constexpr const char* Num_Byte_Out = "NUM_BYTE_OUT";

const rules::Editor_Def& J1939_Receive_Def();
const rules::Editor_Def& J1939_Send_Def();
const rules::Editor_Def& NMEA_Receive_Def();
const rules::Editor_Def& NMEA_Send_Def();

// Every rule editor of this folder (the frame's tests run over them).
const rules::Editor_List& Rule_Editors();

}  // namespace iiot
