#pragma once
// The four frame editors of the J1939 and NMEA 2000 converters as rule-editor
// descriptors: their files (root, version, attributes), columns, load
// defaults and checks. The editor windows and the image's frame readers
// (image/J1939_NMEA_Frames.h) both take them; the column numbers below are
// the vocabulary the readers use to find a row's attributes.

#include <cstdint>
#include <string>
#include <vector>

#include "common/UValue_Domain.h"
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

// ---- What a frame rule holds across its columns --------------------------------
// The editors' checks on OK and the image's frame reader
// (image/J1939_NMEA_Frames.h) both take a rule's bytes through these, so a
// file the editor refuses is one the build refuses too. The single columns
// are declared on the descriptors (rules::Column_Def::domains).

// The protocol a receive rule's frame arrives by: the transport protocol
// when TP is "Y" (exact), whatever FP holds; else the fast-packet protocol
// when FP is "Y" (exact; NMEA 2000 only); else a single frame.
enum class Frame_Protocol { Single_Frame, Fast_Packet, Transport };
// The protocol of a receive rule with these cells (`fp_col` -1: none).
Frame_Protocol Protocol_Of(const std::vector<std::string>& cells, int tp_col, int fp_col);
// The data bytes a frame of the protocol carries: 8, 223 or 1785.
int64_t Frame_Size(Frame_Protocol protocol);

// What a receive rule captures of its frame from its Start Byte and N Byte,
// each as its declaration reads it. A single frame takes both blank (the
// whole frame, its 8 bytes from byte 0) or both given (Start from 1); a
// multi-frame protocol both given (Start from 0); Start + N within the
// frame's size. The faults in the order the editor reports them.
struct Frame_Capture {
  enum class Fault {
    None,
    One_Blank,  // a single frame with one of the two cells blank
    Start,      // Start Byte outside its declaration
    Count,      // N Byte outside its declaration
    Beyond      // Start + N beyond the frame's size
  };
  Fault fault = Fault::None;
  int64_t start = 0;  // the first byte captured
  int64_t bytes = 0;  // the bytes captured
};
Frame_Capture Capture_Of(Frame_Protocol protocol, const Domain_Read& start, const Domain_Read& n);


const rules::Editor_Def& J1939_Receive_Def();
const rules::Editor_Def& J1939_Send_Def();
const rules::Editor_Def& NMEA_Receive_Def();
const rules::Editor_Def& NMEA_Send_Def();

// Every rule editor of this folder (the frame's tests run over them).
const rules::Editor_List& Rule_Editors();

}  // namespace iiot
