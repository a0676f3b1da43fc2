#include "image/J1939_NMEA_Frames.h"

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

// A number of `col` (0 when missing or not a number) that must lie within
// `min` to `max`, its field (by default a 32-bit one).
uint32_t Num(const Rule_Values& v, int col, int64_t min = 0, int64_t max = UINT32_MAX) {
  return v.Fit_Col<uint32_t>(v.Try_Int(col).value_or(0), col, {}, min, max);
}

// The parts of a 29-bit identifier, each within its own bits: priority in
// bits 26 to 28, data page in bit 24, the PGN from bit 8 on, the source
// address in bits 0 to 7. A J1939 PGN has 16 bits beside its data-page
// column; an NMEA 2000 PGN, and the J1939 send PGN as its editor takes it,
// 17 (bit 16 is the data page).
constexpr int64_t Max_Priority = 7, Max_Data_Page = 1, Max_PGN_16 = 0xFFFF, Max_PGN_17 = 0x1FFFF, Max_SA = 0xFF;
uint32_t Priority_Of(const Rule_Values& v, int col) { return Num(v, col, 0, Max_Priority); }
uint32_t Data_Page_Of(const Rule_Values& v, int col) { return Num(v, col, 0, Max_Data_Page); }
uint32_t SA_Of(const Rule_Values& v, int col) { return Num(v, col, 0, Max_SA); }
uint16_t Byte_Count(const Rule_Values& v, int col) { return v.Fit_Col<uint16_t>(v.Try_Int(col).value_or(8), col); }
bool Any_Case(const Rule_Values& v, int col) { return v.Try_Flag_Upper(col).value_or(false); }

// Fills `table` from the first table of `def`'s file at `path`.
void Read_Table(const rules::Editor_Def& def, const std::string& path, const Frame_Inputs& in, Entry_Fill fill,
                Frame_Table& table) {
  const rules::Rule_File file = Read_Build_Rule_File(def, path);
  if (file.status == rules::Rule_File::Status::No_File) return;
  const std::vector<rules::Raw_Row>& rows = file.tables.front();
  if (rows.size() > Frame_Table_Entries)
    throw Image_Error("The project file \"" + path + "\" holds " + std::to_string(rows.size()) +
                      " frames; the frame table has room for " + std::to_string(Frame_Table_Entries) +
                      ". No configuration image was written.");
  uint32_t offset = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    TJ1939_NMEA_Frame& e = table.entries[i];
    const Rule_Values v(path, static_cast<int>(i), def.tables.front(), rows[i]);
    fill(v, in, e);
    e.Data_Offset = v.Fit_Derived<uint16_t>(offset, "the position of its data (the bytes of the rows before it)");
    offset += e.Num_Bytes;
  }
  table.count = static_cast<uint32_t>(rows.size());
  table.data_size = offset;
}

// Receive fields common to both families.
void Fill_Receive(const Rule_Values& v, const Frame_Inputs& in, int start, int nbyte, int del,
                  TJ1939_NMEA_Frame& e) {
  e.Cancel_Timeout = v.Flag_Exact(del) ? in.cancel_timeout : 0;
  e.Start_Byte = v.Fit_Col<uint16_t>(v.Try_Int(start).value_or(0), start);
  e.Num_Bytes = Byte_Count(v, nbyte);
}

// Send fields common to both families.
void Fill_Send(const Rule_Values& v, int nbyte, int on_request, int on_change, int on_timer, int timer,
               TJ1939_NMEA_Frame& e) {
  e.Start_Byte = 0;
  e.Num_Bytes = Byte_Count(v, nbyte);
  e.Rule_Flags = Flag_Send;
  if (Any_Case(v, on_request)) e.Rule_Flags |= Flag_On_Request;
  if (Any_Case(v, on_change)) e.Rule_Flags |= Flag_On_Change;
  const bool timed = Any_Case(v, on_timer);
  if (timed) e.Rule_Flags |= Flag_On_Timer;
  e.Send_Timer = timed ? Num(v, timer) : 0;
}

void J1939_Receive(const Rule_Values& v, const Frame_Inputs& in, TJ1939_NMEA_Frame& e) {
  using namespace iiot::j1939_rec;
  e.Identifier = (Data_Page_Of(v, DP) * 65536u + Num(v, PGN, 0, Max_PGN_16)) * 256u + (in.peer_to_peer ? 0u : SA_Of(v, SA));
  e.Send_Timer = 0;
  Fill_Receive(v, in, TP_Start, TP_NByte, Delete, e);
  e.Request_Time = v.Try_Int64_As<uint32_t>(OnReq_Time).value_or(0);
  e.Multi_Frame = v.Flag_Exact(TP) ? 1 : 0;
  e.Rule_Flags = Any_Case(v, OnRequest) ? Flag_Request_Pgn : 0;
}

void NMEA_Receive(const Rule_Values& v, const Frame_Inputs& in, TJ1939_NMEA_Frame& e) {
  using namespace iiot::nmea_rec;
  e.Identifier = Num(v, PGN, 0, Max_PGN_17) * 256u + (in.peer_to_peer ? 0u : SA_Of(v, SA));
  Fill_Receive(v, in, TP_Start, TP_NByte, Delete, e);
  e.Multi_Frame = 0;
  e.Rule_Flags = (v.Flag_Exact(TP) ? Flag_Transport : 0) | (v.Flag_Exact(FP) ? Flag_Fast_Packet : 0);
}

void J1939_Send(const Rule_Values& v, const Frame_Inputs&, TJ1939_NMEA_Frame& e) {
  using namespace iiot::j1939_send;
  e.Identifier = ((Priority_Of(v, Priority) * 4u + Data_Page_Of(v, DP)) * 65536u + Num(v, PGN, 0, Max_PGN_17)) * 256u +
                 SA_Of(v, SA);
  Fill_Send(v, TP_NByte, On_Request, On_Data_Change, On_Timer, SendTimer, e);
  e.Multi_Frame = e.Num_Bytes > 8 ? 1 : 0;
}

void NMEA_Send(const Rule_Values& v, const Frame_Inputs&, TJ1939_NMEA_Frame& e) {
  using namespace iiot::nmea_send;
  e.Identifier = (Priority_Of(v, Priority) * 262144u + Num(v, PGN, 0, Max_PGN_17)) * 256u + SA_Of(v, SA);
  Fill_Send(v, TP_NByte, On_Request, On_Data_Change, On_Timer, SendTimer, e);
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
