#include "image/J1939_NMEA_Frames.h"

#include <limits>

#include "iiot/J1939_NMEA_Rules.h"
#include "image/Image_Error.h"
#include "image/Param_Block.h"
#include "image/Section_Files.h"
#include "image/Rule_Values.h"
#include "rules/Rule_Frame.h"

namespace image {

namespace {

constexpr uint8_t Flag_Request_Pgn = 0x80;
constexpr uint8_t Flag_On_Request = 0x40;
constexpr uint8_t Flag_On_Change = 0x20;
constexpr uint8_t Flag_On_Timer = 0x10;
constexpr uint8_t Flag_Fast_Packet = 0x04;
constexpr uint8_t Flag_Transport = 0x02;
constexpr uint8_t Flag_Send = 0x01;

using Entry_Fill = void (*)(const Rule_Values& v, const Frame_Inputs& in, TJ1939_NMEA_Frame& e);

// A 29-bit identifier from its parts, each in its own bits: the priority in
// bits 26 to 28, the data page in bit 24 (set by DP or by bit 16 of a 17-bit
// PGN, never added into the bits above), the PGN's PDU format and PDU
// specific in bits 8 to 23, the source address in bits 0 to 7. The parts
// lie within their declarations (priority 0 to 7, DP 0 or 1, PGN up to
// 0x1FFFF, SA up to 255).
uint32_t Identifier(uint32_t priority, uint32_t data_page, uint32_t pgn, uint32_t sa) {
  const uint32_t page = (data_page | pgn >> 16) & 1u;
  return (priority & 7u) << 26 | page << 24 | (pgn & 0xFFFFu) << 8 | (sa & 0xFFu);
}

// A declared whole number of `col` in a field of type F. The declarations
// lie within their fields, so the value read is stored as it is; one that
// would not fit goes to Whole_As, which refuses it.
template <class F = uint32_t>
F Num(const Rule_Values& v, int col) {
  const Domain_Read& r = v.Read_Ref(col);
  if (r.has_number && r.number >= 0 && static_cast<uint64_t>(r.number) <= std::numeric_limits<F>::max())
    return static_cast<F>(r.number);
  return v.Whole_As<F>(col);
}

// Fills `table` from the first table of `def`'s file at `path`, as its
// editor takes it (the capture of each rule and the byte budget of all are
// its checks).
void Read_Table(const rules::Editor_Def& def, const std::string& path, const Frame_Inputs& in, Entry_Fill fill,
                Frame_Table& table) {
  const rules::Limits limits = rules::Read_Limits(def);
  const Build_Rule_File file = Read_Build_Rule_File(def, path, limits);
  if (!file.exists) return;
  const rules::Rule_Rows& rows = file.tables.front();
  if (rows.size() > Frame_Table_Entries)
    throw Image_Error("The project file \"" + path + "\" holds " + std::to_string(rows.size()) +
                      " frames; the frame table has room for " + std::to_string(Frame_Table_Entries) +
                      ".");
  uint32_t offset = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    TJ1939_NMEA_Frame& e = table.entries[i];
    const Rule_Values v(path, rows[i], def.tables.front(), &limits);
    fill(v, in, e);
    e.Data_Offset = v.Fit_Derived<uint16_t>(offset, "the position of its data (the bytes of the rows before it)");
    offset += e.Num_Bytes;
  }
  table.count = static_cast<uint32_t>(rows.size());
  table.data_size = offset;
}

// Receive fields common to both families: the bytes captured (Start Byte
// and N Byte by the frame's protocol, `fp` -1 for none, as the editor's
// check took them) and Cancel Data.
void Fill_Receive(const Rule_Values& v, const Frame_Inputs& in, int tp, int fp, int start, int n, int del,
                  TJ1939_NMEA_Frame& e) {
  e.Cancel_Timeout = v.Flag(del) ? in.cancel_timeout : 0;
  const iiot::Frame_Capture capture =
      iiot::Capture_Of(iiot::Protocol_Of(v.Cells(), tp, fp), v.Read(start), v.Read(n));
  e.Start_Byte = static_cast<uint16_t>(capture.start);
  e.Num_Bytes = static_cast<uint16_t>(capture.bytes);
}

// Send fields common to both families, as the editor shows the rule (an
// older T_Type has given its flags): the send timer is read and stored with
// On_Timer set, where the editor checks it.
void Fill_Send(const Rule_Values& v, int nbyte, int on_request, int on_change, int timer, TJ1939_NMEA_Frame& e) {
  e.Start_Byte = 0;
  e.Num_Bytes = Num<uint16_t>(v, nbyte);
  e.Rule_Flags = Flag_Send;
  if (v.Flag(on_request)) e.Rule_Flags |= Flag_On_Request;
  if (v.Flag(on_change)) e.Rule_Flags |= Flag_On_Change;
  const bool timed = v.Declared(timer) != nullptr;
  if (timed) e.Rule_Flags |= Flag_On_Timer;
  e.Send_Timer = timed ? Num(v, timer) : 0;
}

void J1939_Receive(const Rule_Values& v, const Frame_Inputs& in, TJ1939_NMEA_Frame& e) {
  using namespace iiot::j1939_rec;
  const uint32_t sa = Num(v, SA);  // checked even where peer to peer leaves it out
  e.Identifier = Identifier(0, Num(v, DP), Num(v, PGN), in.peer_to_peer ? 0u : sa);
  e.Send_Timer = 0;
  Fill_Receive(v, in, TP, -1, TP_Start, TP_NByte, Delete, e);
  e.Request_Time = Num(v, OnReq_Time);
  e.Multi_Frame = v.Flag(TP) ? 1 : 0;
  e.Rule_Flags = v.Flag(OnRequest) ? Flag_Request_Pgn : 0;
}

void NMEA_Receive(const Rule_Values& v, const Frame_Inputs& in, TJ1939_NMEA_Frame& e) {
  using namespace iiot::nmea_rec;
  const uint32_t sa = Num(v, SA);
  e.Identifier = Identifier(0, 0, Num(v, PGN), in.peer_to_peer ? 0u : sa);
  Fill_Receive(v, in, TP, FP, TP_Start, TP_NByte, Delete, e);
  e.Multi_Frame = 0;
  e.Rule_Flags = (v.Flag(TP) ? Flag_Transport : 0) | (v.Flag(FP) ? Flag_Fast_Packet : 0);
}

void J1939_Send(const Rule_Values& v, const Frame_Inputs&, TJ1939_NMEA_Frame& e) {
  using namespace iiot::j1939_send;
  e.Identifier = Identifier(Num(v, Priority), Num(v, DP), Num(v, PGN), Num(v, SA));
  Fill_Send(v, TP_NByte, On_Request, On_Data_Change, SendTimer, e);
  e.Multi_Frame = e.Num_Bytes > 8 ? 1 : 0;
}

void NMEA_Send(const Rule_Values& v, const Frame_Inputs&, TJ1939_NMEA_Frame& e) {
  using namespace iiot::nmea_send;
  e.Identifier = Identifier(Num(v, Priority), 0, Num(v, PGN), Num(v, SA));
  Fill_Send(v, TP_NByte, On_Request, On_Data_Change, SendTimer, e);
  if (v.Flag(FP)) {
    e.Rule_Flags |= Flag_Fast_Packet;
    e.Multi_Frame = 1;
    if (e.Num_Bytes > 233) e.Rule_Flags |= Flag_Transport;
  } else if (e.Num_Bytes > 8) {
    e.Multi_Frame = 1;
    e.Rule_Flags |= Flag_Transport;
  }
}

}  // namespace

void Put_Frame_Fields(const Frame_Tables& t) {
  Put_U32(pb::Rec_Frame_Table_Address, 0x80000);
  Put_U32(pb::Send_Frame_Table_Address, 0x84000);
  Put_U32(pb::Input_Size, t.rec.data_size);
  Put_U32(pb::Output_Size, t.send.data_size);
  Put_U32(pb::Rec_Frame_Count, t.rec.count);
  Put_U32(pb::Send_Frame_Count, t.send.count);
}

Frame_Tables Read_J1939_Frames(const Frame_Inputs& in) {
  Frame_Tables t;
  Read_Table(iiot::J1939_Receive_Def(), in.rec_file, in, J1939_Receive, t.rec);
  Read_Table(iiot::J1939_Send_Def(), in.send_file, in, J1939_Send, t.send);
  return t;
}

Frame_Tables Read_NMEA2000_Frames(const Frame_Inputs& in) {
  Frame_Tables t;
  Read_Table(iiot::NMEA_Receive_Def(), in.rec_file, in, NMEA_Receive, t.rec);
  Read_Table(iiot::NMEA_Send_Def(), in.send_file, in, NMEA_Send, t.send);
  return t;
}

uint32_t Write_Frame_Tables(const Frame_Tables& tables, uint32_t offset, std::vector<uint8_t>& buffer,
                            uint32_t limit) {
  LE_Writer w(buffer, offset, limit, "frame tables");
  w.Room(2 * Frame_Table_Entries * Frame_Entry_Size);
  for (const Frame_Table* table : {&tables.rec, &tables.send}) {
    for (const TJ1939_NMEA_Frame& e : table->entries) {
      w.U32(e.Identifier);
      w.U32(e.Send_Timer);
      w.U32(e.Cancel_Timeout);
      w.U16(e.Data_Offset);
      w.U16(e.Start_Byte);
      w.U16(e.Num_Bytes);
      w.U16(0);
      w.U32(e.Request_Time);
      w.U32(0);
      w.U16(e.Multi_Frame);
      w.U8(e.Rule_Flags);
      w.U8(0);
    }
  }
  return w.Offset();
}

}  // namespace image
