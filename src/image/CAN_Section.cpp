#include "image/CAN_Section.h"

#include "fieldbus/CAN_Rules.h"
#include "image/Image_Error.h"
#include "image/Rule_Values.h"
#include "rules/Rule_Frame.h"
#include "common/UConverters.h"

namespace image {

namespace {

// The columns both editors share have the same numbers (Enable, COBID,
// Type, Dim); the byte columns start elsewhere.
static_assert(fieldbus::can_receive::Enable == fieldbus::can_send::Enable &&
              fieldbus::can_receive::COBID == fieldbus::can_send::COBID &&
              fieldbus::can_receive::Type == fieldbus::can_send::Type &&
              fieldbus::can_receive::Dim == fieldbus::can_send::Dim);
namespace col = fieldbus::can_send;

bool Taken(const rules::Raw_Row& row) {
  const auto& enable = row.At(col::Enable);
  return !enable || *enable == "Y";
}

// The fields both kinds of frames share; `byte1` is the column of Byte1.
void Read_Common(const Rule_Values& v, const rules::Raw_Row& row, int byte1, TCAN_Frame& e) {
  // The identifier takes the bits below the frame type's bit 31.
  e.COB_ID = v.Try_Int64_As<uint32_t>(col::COBID, 0, CAN_Extended_Id - 1).value_or(0);
  const auto& type = row.At(col::Type);
  if (type && Trim(*type) == fieldbus::CAN_Type_29) e.COB_ID |= CAN_Extended_Id;
  const int32_t dim = v.Try_Int(col::Dim).value_or(8);
  e.Dim = v.Fit_Col<uint8_t>(dim, col::Dim);
  for (int k = 1; k <= 8; ++k) {
    uint16_t& position = e.Byte_Position[static_cast<size_t>(k - 1)];
    // Bytes beyond Dim are unused whatever their column holds.
    position = dim < k ? 0xFFFF : v.Fit_Col<uint16_t>(v.Try_Int_Def(byte1 + k - 1, 0xFFFF).value_or(0xFFFF), byte1 + k - 1);
  }
}

// Adds the taken rows of one file; `send` selects the send frame fields.
void Read_File(const rules::Editor_Def& def, const std::string& path, bool send, CAN_Frames& out) {
  if (path.empty()) return;
  const rules::Rule_File file = Read_Build_Rule_File(def, path);
  if (file.status == rules::Rule_File::Status::No_File || file.tables.empty()) return;
  const rules::Table_Def& table = def.tables[0];
  const std::vector<rules::Raw_Row>& rows = file.tables[0];
  for (size_t i = 0; i < rows.size(); ++i) {
    const rules::Raw_Row& row = rows[i];
    if (!Taken(row)) continue;
    if (out.count == CAN_Entries)
      throw Image_Error("The project file \"" + path + "\" brings the CAN frames to more than " +
                        std::to_string(CAN_Entries) + "; the CAN frame table has room for " +
                        std::to_string(CAN_Entries) + ". No configuration image was written.");
    const Rule_Values v(path, static_cast<int>(i), table, row);
    TCAN_Frame& e = out.entries[out.count++];
    if (send) {
      Read_Common(v, row, col::Byte1, e);
      e.CAN_Flags = CAN_Send_Frame;
      if (v.Flag_Exact(col::OnChange)) e.CAN_Flags |= CAN_On_Change;
      if (v.Flag_Exact(col::OnCMD)) e.CAN_Flags |= CAN_On_CMD;
      if (v.Flag_Exact(col::OnTimer)) e.CAN_Flags |= CAN_On_Timer;
      e.Send_Time = v.Try_Int64_As<uint32_t>(col::Time).value_or(0);
    } else {
      Read_Common(v, row, fieldbus::can_receive::Byte1, e);
      e.TimeOut = v.Try_Int64_As<uint32_t>(fieldbus::can_receive::TimeOut).value_or(0);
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
