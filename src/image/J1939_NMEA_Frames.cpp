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

// The row being read, for the messages of the checks across its columns.
struct Row_Place {
  const std::string& path;
  size_t row;  // from 0
};

using Entry_Fill = void (*)(const Rule_Values& v, const Frame_Inputs& in, const Row_Place& at,
                            TJ1939_NMEA_Frame& e);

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
  const Domain_Read r = v.Read(col);
  if (r.has_number && r.number >= 0 && static_cast<uint64_t>(r.number) <= std::numeric_limits<F>::max())
    return static_cast<F>(r.number);
  return v.Whole_As<F>(col);
}
bool Any_Case(const Rule_Values& v, int col) { return v.Try_Flag_Upper(col).value_or(false); }

// Stops the build on a rule that the editor refuses across its columns.
[[noreturn]] void Refuse_Row(const Row_Place& at, const std::string& what) {
  throw Image_Error("The project file \"" + at.path + "\" cannot be compiled: in row " + std::to_string(at.row + 1) +
                    " " + what + ". No configuration image was written.");
}

// Fills `table` from the first table of `def`'s file at `path`; the rules'
// bytes together must fit the editor's byte budget.
void Read_Table(const rules::Editor_Def& def, const std::string& path, const Frame_Inputs& in, Entry_Fill fill,
                Frame_Table& table) {
  const rules::Rule_File file = Read_Build_Rule_File(def, path);
  if (file.status == rules::Rule_File::Status::No_File) return;
  const std::vector<rules::Raw_Row>& rows = file.tables.front();
  if (rows.size() > Frame_Table_Entries)
    throw Image_Error("The project file \"" + path + "\" holds " + std::to_string(rows.size()) +
                      " frames; the frame table has room for " + std::to_string(Frame_Table_Entries) +
                      ". No configuration image was written.");
  const rules::Limits limits = rules::Read_Limits(def);
  const int64_t budget = iiot::Byte_Budget(def, limits);
  uint32_t offset = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    TJ1939_NMEA_Frame& e = table.entries[i];
    const Rule_Values v(path, static_cast<int>(i), def.tables.front(), rows[i], {}, &limits);
    const Row_Place at{path, i};
    fill(v, in, at, e);
    e.Data_Offset = v.Fit_Derived<uint16_t>(offset, "the position of its data (the bytes of the rows before it)");
    offset += e.Num_Bytes;
    if (!iiot::Within_Budget(offset, budget))
      Refuse_Row(at, "the rules up to this one hold " + std::to_string(offset) + " bytes of data, more than the " +
                         std::to_string(budget) + " the gateway takes");
  }
  table.count = static_cast<uint32_t>(rows.size());
  table.data_size = offset;
}

// What the protocol's frame is called in a message.
std::string Frame_Words(iiot::Frame_Protocol p) {
  switch (p) {
    case iiot::Frame_Protocol::Transport: return "a transport-protocol frame";
    case iiot::Frame_Protocol::Fast_Packet: return "a fast-packet frame";
    case iiot::Frame_Protocol::Single_Frame: break;
  }
  return "a single frame";
}

// Receive fields common to both families: the bytes captured (Start Byte
// and N Byte by the frame's protocol, `fp` -1 for none) and Cancel Data.
void Fill_Receive(const Rule_Values& v, const Frame_Inputs& in, const Row_Place& at, int tp, int fp, int start,
                  int n, int del, TJ1939_NMEA_Frame& e) {
  e.Cancel_Timeout = v.Flag_Exact(del) ? in.cancel_timeout : 0;
  const iiot::Frame_Protocol protocol = iiot::Protocol_Of(v.Cells(), tp, fp);
  const Domain_Read start_read = v.Read(start), n_read = v.Read(n);
  const iiot::Frame_Capture capture = iiot::Capture_Of(protocol, start_read, n_read);
  auto shown = [](const Domain_Read& r) { return r.has_number ? std::to_string(r.number) : r.text; };
  auto given = [&](const Domain_Read& r) {
    return r.status == Domain_Read::Status::Blank ? std::string(" is blank") : " = " + shown(r);
  };
  if (capture.fault == iiot::Frame_Capture::Fault::One_Blank)
    Refuse_Row(at, "TP_Start and TP_NByte of a single frame must be both given or both blank (TP_Start" +
                       given(start_read) + ", TP_NByte" + given(n_read) + ")");
  if (capture.fault != iiot::Frame_Capture::Fault::None)  // beyond the frame: each value lies in its declaration
    Refuse_Row(at, "TP_Start + TP_NByte = " + shown(start_read) + " + " + shown(n_read) + " goes beyond the " +
                       std::to_string(iiot::Frame_Size(protocol)) + " data bytes of " + Frame_Words(protocol));
  e.Start_Byte = static_cast<uint16_t>(capture.start);
  e.Num_Bytes = static_cast<uint16_t>(capture.bytes);
}

// Send fields common to both families. The send timer is read where the
// editor checks it (a rule it shows with On Timer ticked) and stored when
// the rule's On_Timer is set.
void Fill_Send(const Rule_Values& v, const Row_Place& at, int nbyte, int on_request, int on_change, int on_timer,
               int timer, TJ1939_NMEA_Frame& e) {
  e.Start_Byte = 0;
  e.Num_Bytes = Num<uint16_t>(v, nbyte);
  e.Rule_Flags = Flag_Send;
  if (Any_Case(v, on_request)) e.Rule_Flags |= Flag_On_Request;
  if (Any_Case(v, on_change)) e.Rule_Flags |= Flag_On_Change;
  const bool timed = Any_Case(v, on_timer);
  const bool declared = v.Declared(timer) != nullptr;
  const uint32_t period = declared ? Num(v, timer) : 0;
  if (timed && !declared)
    Refuse_Row(at, "On_Timer is set beside the older T_Type, from which the editor takes the send flags "
                   "instead; save the file in its editor");
  if (timed) e.Rule_Flags |= Flag_On_Timer;
  e.Send_Timer = timed ? period : 0;
}

void J1939_Receive(const Rule_Values& v, const Frame_Inputs& in, const Row_Place& at, TJ1939_NMEA_Frame& e) {
  using namespace iiot::j1939_rec;
  const uint32_t sa = Num(v, SA);  // checked even where peer to peer leaves it out
  e.Identifier = Identifier(0, Num(v, DP), Num(v, PGN), in.peer_to_peer ? 0u : sa);
  e.Send_Timer = 0;
  Fill_Receive(v, in, at, TP, -1, TP_Start, TP_NByte, Delete, e);
  e.Request_Time = Num(v, OnReq_Time);
  e.Multi_Frame = v.Flag_Exact(TP) ? 1 : 0;
  e.Rule_Flags = Any_Case(v, OnRequest) ? Flag_Request_Pgn : 0;
}

void NMEA_Receive(const Rule_Values& v, const Frame_Inputs& in, const Row_Place& at, TJ1939_NMEA_Frame& e) {
  using namespace iiot::nmea_rec;
  const uint32_t sa = Num(v, SA);
  e.Identifier = Identifier(0, 0, Num(v, PGN), in.peer_to_peer ? 0u : sa);
  Fill_Receive(v, in, at, TP, FP, TP_Start, TP_NByte, Delete, e);
  e.Multi_Frame = 0;
  e.Rule_Flags = (v.Flag_Exact(TP) ? Flag_Transport : 0) | (v.Flag_Exact(FP) ? Flag_Fast_Packet : 0);
}

void J1939_Send(const Rule_Values& v, const Frame_Inputs&, const Row_Place& at, TJ1939_NMEA_Frame& e) {
  using namespace iiot::j1939_send;
  e.Identifier = Identifier(Num(v, Priority), Num(v, DP), Num(v, PGN), Num(v, SA));
  Fill_Send(v, at, TP_NByte, On_Request, On_Data_Change, On_Timer, SendTimer, e);
  e.Multi_Frame = e.Num_Bytes > 8 ? 1 : 0;
}

void NMEA_Send(const Rule_Values& v, const Frame_Inputs&, const Row_Place& at, TJ1939_NMEA_Frame& e) {
  using namespace iiot::nmea_send;
  e.Identifier = Identifier(Num(v, Priority), 0, Num(v, PGN), Num(v, SA));
  Fill_Send(v, at, TP_NByte, On_Request, On_Data_Change, On_Timer, SendTimer, e);
  if (v.Flag_Exact(FP)) {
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
