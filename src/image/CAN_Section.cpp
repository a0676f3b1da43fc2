#include "image/CAN_Section.h"

#include "fieldbus/CAN_Rules.h"
#include "image/Image_Error.h"
#include "image/Rule_Values.h"
#include "rules/Rule_Frame.h"

namespace image {

namespace {

// The columns both editors share have the same numbers (Enable, COBID,
// Type, Dim); the byte columns start elsewhere.
static_assert(fieldbus::can_receive::Enable == fieldbus::can_send::Enable &&
              fieldbus::can_receive::COBID == fieldbus::can_send::COBID &&
              fieldbus::can_receive::Type == fieldbus::can_send::Type &&
              fieldbus::can_receive::Dim == fieldbus::can_send::Dim);
namespace col = fieldbus::can_send;

// The identifier, its format and the length, which both kinds of frames
// share; bit 31 marks an extended (29-bit) identifier.
void Read_Frame(const Rule_Values& v, TCAN_Frame& e) {
  const bool extended = v.Chosen(col::Type) == fieldbus::CAN_Type_29;
  e.COB_ID = v.Whole_As<uint32_t>(col::COBID) | (extended ? CAN_Extended_Id : 0);
  e.Dim = v.Whole_As<uint8_t>(col::Dim);
}

// The positions of the data bytes from column `byte1` on: a byte is read
// while its number is at most Dim; unused (0xFFFF) beyond it, and for
// "None" or blank.
void Read_Positions(const Rule_Values& v, int byte1, TCAN_Frame& e) {
  for (int k = 0; k < 8; ++k) {
    const int c = byte1 + k;
    e.Byte_Position[static_cast<size_t>(k)] = v.Whole_As_Or<uint16_t>(c, 0xFFFF);
  }
}

// Adds the taken rows of one file; `send` selects the send frame fields.
void Read_File(const rules::Editor_Def& def, const std::string& path, bool send, CAN_Frames& out) {
  if (path.empty()) return;
  const rules::Table_Def& table = def.tables[0];
  const rules::Limits limits = rules::Read_Limits(def);
  const Build_Rule_File file = Read_Build_Rule_File(def, path, limits);
  if (!file.exists) return;
  for (const rules::Rule_Row& rule : file.tables[0]) {
    const Rule_Values v(path, rule, table, &limits);
    if (!v.Enabled()) continue;
    if (out.count == CAN_Entries)
      throw Image_Error("The project file \"" + path + "\" brings the CAN frames to more than " +
                        std::to_string(CAN_Entries) + "; the CAN frame table has room for " +
                        std::to_string(CAN_Entries) + ".");
    TCAN_Frame& e = out.entries[out.count++];
    Read_Frame(v, e);
    if (send) {
      e.CAN_Flags = CAN_Send_Frame;
      if (v.Flag(col::OnChange)) e.CAN_Flags |= CAN_On_Change;
      if (v.Flag(col::OnCMD)) e.CAN_Flags |= CAN_On_CMD;
      if (v.Flag(col::OnTimer)) e.CAN_Flags |= CAN_On_Timer;
      // Stored whatever OnTimer says, as the editor checks it.
      e.Send_Time = v.Whole_As<uint32_t>(col::Time);
      Read_Positions(v, col::Byte1, e);
    } else {
      e.TimeOut = v.Whole_As<uint32_t>(fieldbus::can_receive::TimeOut);
      Read_Positions(v, fieldbus::can_receive::Byte1, e);
    }
  }
}

}  // namespace

CAN_Frames Read_CAN_Frames(const std::string& rec_path, const std::string& send_path) {
  CAN_Frames out;
  Read_File(fieldbus::CAN_Receive_Def(), rec_path, false, out);
  Read_File(fieldbus::CAN_Send_Def(), send_path, true, out);
  return out;
}

uint32_t Write_CAN_Table(const CAN_Frames& frames, uint32_t offset, std::vector<uint8_t>& buffer, uint32_t limit) {
  LE_Writer w(buffer, offset, limit, "CAN frame table");
  w.Room(CAN_Entries * CAN_Entry_Size);
  for (const TCAN_Frame& e : frames.entries) {
    w.U32(e.COB_ID);
    w.U32(e.Send_Time);
    w.U32(e.TimeOut);
    w.U8(e.Dim);
    w.U8(e.CAN_Flags);
    w.U16(0);
    for (uint16_t p : e.Byte_Position) w.U16(p);
  }
  return w.Offset();
}

}  // namespace image
