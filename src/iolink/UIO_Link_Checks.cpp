// The channel checks run before the IO-Link channel file is saved: the fields
// of every used channel, and the layout of the channels' data in the gateway's
// input and output areas (each channel after the data of the channels before,
// everything inside the two areas).
#include <algorithm>
#include <optional>

#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"

namespace {

// A whole number from lo to hi.
bool Whole_In(const std::string& text, long long lo, long long hi) {
  const std::optional<int32_t> n = Parse_Int(text);
  return n && *n >= lo && *n <= hi;
}

bool Is_Number(const std::string& text) {
  float v;
  return Str_To_Float_Sep(text, Get_Decimal_Separator(), v);
}

// Whole bytes of a length in bits (a length that is no whole number counts as 0).
int Bytes_Of(const std::string& bits) { return (std::max(0, Str_To_Int_Def(bits, 0)) + 7) / 8; }

// Shows the error text and answers false.
template <typename... A>
bool Error(int text, const A&... args) {
  plat::Show_Error(Format_Text(text, args...));
  return false;
}

// The texts and the offset rule of one direction of process data.
struct PD_Rules {
  int gradient, offset, position, bit, start;
  bool whole_offset;  // out: a whole number of 16 bits; in: any number
};
constexpr PD_Rules kPD_In = {1283, 1284, 1286, 1287, 1705, false};
constexpr PD_Rules kPD_Out = {1288, 1289, 1291, 1292, 1706, true};

// The entries of one list against an area of `size` bytes; `end` is the end
// of the channels before and becomes this channel's end. False when one fails
// (its error shown).
bool Check_Process_Data(const std::optional<std::vector<TProcDataObjValue>>& list, const PD_Rules& r, int chan,
                        int size, int& end) {
  if (!list || list->empty()) return true;
  int lowest = size;
  int highest = end;
  for (const TProcDataObjValue& p : *list) {
    if (!Is_Number(p.gradient)) return Error(r.gradient, chan, p.variableId, p.SubIndex);
    if (r.whole_offset ? !Whole_In(p.offset, -32768, 32767) : !Is_Number(p.offset))
      return Error(r.offset, chan, p.variableId, p.SubIndex);
    if (!Whole_In(p.position, 0, size - 1)) return Error(r.position, chan, p.variableId, p.SubIndex, size - 1);
    if (!Whole_In(p.bit, 0, 7)) return Error(r.bit, chan, p.variableId, p.SubIndex);
    const int pos = Str_To_Int_Def(p.position, 0);
    lowest = std::min(lowest, pos);
    highest = std::max(highest, pos + Bytes_Of(p.BitLength));
  }
  if (lowest < end) return Error(r.start, chan, end);
  end = highest;
  return true;
}

// Pin 2's place, checked on a class-A port that reads it.
bool Pin2_Ok(const TChannel_IOLink& ch, int chan, int In) {
  if (!ch.Effective_ReadPin2()) return true;
  if (!Whole_In(ch.Pin2_Pos, 0, In - 1)) return Error(1701, chan, In - 1);
  if (!Whole_In(ch.Pin2_Bit, 0, 7)) return Error(1702, chan);
  return true;
}

bool Subindex_Access_Unsupported(const TVarObjValue& v) {
  const std::string sup = Upper_Case(v.subindexAccessSupported);
  return v.SubindexAccSupPresent && (sup == "0" || sup == "FALSE");
}

}  // namespace

bool TIOLink_Set_Access::Check_Configuration() const {
  const int In = Protocol_Max_Byte_In;
  const int Out = Protocol_Max_Byte_Out;
  const bool x = Is_X_Family();
  int in_end = 0, out_end = 0;
  bool low_position = false;
  auto note_low = [&](const std::string& pos) {
    if (Str_To_Int_Def(pos, 512) < 512) low_position = true;
  };
  for (int i = 0; i < static_cast<int>(Channels.size()); ++i) {
    const TChannel_IOLink& ch = Channels[static_cast<size_t>(i)];
    const int chan = i + 1;
    if (ch.Pin4Mode == "Disable" || ch.Pin4Mode.empty()) continue;

    if (ch.Pin4Mode != "IO-Link") {
      if (!Pin2_Ok(ch, chan, In)) return false;
      // Pin 4 is an input bit ("DIn") or an output bit ("DOut").
      const int area = ch.Pin4Mode == "DOut" ? Out : In;
      if (!Whole_In(ch.Pin4_Pos, 0, area - 1)) return Error(1703, chan, area - 1);
      if (!Whole_In(ch.Pin4_Bit, 0, 7)) return Error(1704, chan);
      continue;
    }

    if (ch.IODD_File.empty()) return Error(1700, chan);
    if (!ch.TimeOut.empty() && !Whole_In(ch.TimeOut, 0, 65000)) return Error(1732, chan);
    if (x && !ch.TypeA && ch.MaxCurrent.empty()) return Error(1742, chan);

    // Enabled parameters.
    for (size_t j = 0; j < ch.Var_List.size(); ++j) {
      const TVarObjValue& v = ch.Var_List[j];
      if (!v.Enable) continue;
      if (v.Access != Access_Read_Only) {
        const std::string value = Trim(v.Value);
        if (value.empty()) return Error(1282, chan, v.Index, v.SubIndex);
        if (!VarInRange(value, i, static_cast<int>(j))) return false;
      }
      const int bytes = Bytes_Of(v.Dimension);
      const std::string pos = Trim(v.Position);
      if (!pos.empty()) {
        // The whole value must lie inside the output area.
        if (!Whole_In(pos, 0, Out - 1) || Str_To_Int_Def(pos, 0) + bytes > Out)
          return Error(1727, chan, v.Index, v.SubIndex);
        note_low(pos);
      }
      const std::string read_time = Trim(v.ReadTime);
      if (!read_time.empty() && !Whole_In(read_time, 0, 65535)) return Error(1730, chan, v.Index, v.SubIndex);
      const std::string read_pos = Trim(v.ReadPos);
      if (!read_pos.empty()) {
        if (!Whole_In(read_pos, 0, In - 1) || Str_To_Int_Def(read_pos, 0) + bytes > In)
          return Error(1735, chan, v.Index, v.SubIndex);
        note_low(read_pos);
      }
    }

    // A variable whose items cannot be addressed one by one is used whole:
    // its items are all enabled or all disabled.
    for (size_t j = 0; j < ch.Var_List.size();) {
      size_t end = j;
      bool on = false, off = false;
      while (end < ch.Var_List.size() && ch.Var_List[end].Index == ch.Var_List[j].Index) {
        const TVarObjValue& v = ch.Var_List[end++];
        const std::optional<int32_t> sub = Parse_Int(v.SubIndex);
        if (!Subindex_Access_Unsupported(v) || !sub || *sub == 0) continue;
        (v.Enable ? on : off) = true;
      }
      if (on && off) return Error(1293, chan, ch.Var_List[j].Index);
      j = end;
    }

    // Process data in, then out: after the channels before, inside the area.
    int ch_in_end = in_end;
    if (!Check_Process_Data(ch.ProcDataIn_List, kPD_In, chan, In, ch_in_end)) return false;
    if (!Check_Process_Data(ch.ProcDataOut_List, kPD_Out, chan, Out, out_end)) return false;

    // Events: each takes the byte of its bit in the input area.
    for (const TEventObjValue& e : ch.Event_List) {
      if (!Whole_In(e.TimeOut, 0, 100000000)) return Error(1725, chan, e.Code);
      if (!Whole_In(e.Position, 0, In - 1)) return Error(1726, chan, e.Code, In - 1);
      ch_in_end = std::max(ch_in_end, Str_To_Int_Def(e.Position, 0) + 1);
    }

    // Pin 2's bit likewise.
    if (!Pin2_Ok(ch, chan, In)) return false;
    if (ch.Effective_ReadPin2()) ch_in_end = std::max(ch_in_end, Str_To_Int_Def(ch.Pin2_Pos, 0) + 1);
    in_end = ch_in_end;
  }

  if (In < in_end) return Error(1707, in_end);
  if (Out < out_end) return Error(1708, out_end);

  // Where the editor places every position itself, the user placed nothing.
  if (low_position && !Is_Auto_Position_Model())
    plat::Show_Message(Format_Text(1745), plat::Msg_Kind::Warning);
  return true;
}
