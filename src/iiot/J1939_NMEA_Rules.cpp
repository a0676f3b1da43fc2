#include "iiot/J1939_NMEA_Rules.h"

#include "iiot/MQTT_Rules.h"
#include "iiot/NMEA_0183_Rules.h"
#include "iiot/OPC_UA_Server_Rules.h"
#include "iiot/EtherCAT_Rules.h"
#include "iiot/SNMP_Rules.h"

#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace iiot {

using rules::Col_Kind;
using rules::Column_Def;
using rules::Editor_Def;
using rules::Table_Def;

namespace {

Column_Def Data_Page_Col(int header, int hint) { return rules::List_Col("DP", header, hint, 70, {"0", "1"}); }

// One column of a frame table after the row number: a text, a check box or
// the data page list, its attribute and width.
struct Frame_Col {
  enum Kind { Text, Check, Page } kind;
  const char* name;
  int width;
};
namespace fc {  // the columns that stand in several frame tables
constexpr Frame_Col Dp{Frame_Col::Page, "DP", 70}, Priority{Frame_Col::Text, "Priority", 60},
    Pgn{Frame_Col::Text, "PGN", 70}, Sa{Frame_Col::Text, "SA", 100}, Tp{Frame_Col::Check, "TP", 110},
    Fp{Frame_Col::Check, "FP", 80}, Tp_Start{Frame_Col::Text, "TP_Start", 70}, Delete{Frame_Col::Check, "Delete", 80};
// The send flags and the send timer of both send tables.
constexpr Frame_Col On_Request{Frame_Col::Check, "On_Request", 65},
    On_Data_Change{Frame_Col::Check, "On_Data_Change", 85}, On_Timer{Frame_Col::Check, "On_Timer", 65},
    Send_Timer{Frame_Col::Text, "SendTimer", 75};
}  // namespace fc
Frame_Col Text(const char* name, int width) { return {Frame_Col::Text, name, width}; }

// The columns of a frame table: the row number with caption text `caption`,
// then `cols`, whose captions follow it one by one and whose hints run from
// `hint` on.
std::vector<Column_Def> Frame_Columns(int caption, int hint, std::initializer_list<Frame_Col> cols) {
  std::vector<Column_Def> out = {rules::Row_Number_Col(caption)};
  for (const Frame_Col& c : cols) {
    ++caption;
    switch (c.kind) {
      case Frame_Col::Text: out.push_back(rules::Text_Col(c.name, caption, hint, c.width)); break;
      case Frame_Col::Check: out.push_back(rules::Check_Col(c.name, caption, hint, c.width)); break;
      case Frame_Col::Page: out.push_back(Data_Page_Col(caption, hint)); break;
    }
    ++hint;
  }
  return out;
}

constexpr int64_t Pgn_16_Bits = 0xFFFF, Pgn_17_Bits = 0x1FFFF;

// ---- Declarations of the frame columns -----------------------------------------
using rules::Holds;
using rules::When;

// A whole number from `min` to `max`, never blank, with the editor's text.
rules::Column_Domain Number(int64_t min, int64_t max, int text) { return Holds(Whole(min, max).Required(), text); }

// Start Byte and N Byte of a receive table, by the frame's protocol (the
// tests of Protocol_Of, first match): transport from 0 and never blank,
// fast packet the same (`fp` -1: the table has no fast packet), a single
// frame from 1, blank standing for the whole frame. Texts: transport Start
// and N, fast packet Start and N, single-frame Start and N.
void Declare_Capture(Table_Def& t, int tp, int fp, int start, int n, std::initializer_list<int> texts) {
  const std::vector<int> x(texts);
  const int64_t tp_size = Frame_Size(Frame_Protocol::Transport), fp_size = Frame_Size(Frame_Protocol::Fast_Packet),
                sf_size = Frame_Size(Frame_Protocol::Single_Frame);
  for (const int col : {start, n}) {
    const size_t k = col == start ? 0 : 1;
    std::vector<rules::Column_Domain>& d = t.columns[static_cast<size_t>(col)].domains;
    d.push_back(When(Number(0, tp_size, x[k]), {rules::Yes_Exact(tp)}));
    if (fp >= 0) d.push_back(When(Number(0, fp_size, x[2 + k]), {rules::Yes_Exact(fp)}));
    d.push_back(Holds(Whole(1, sf_size), x[4 + k]));
  }
}

// The row's value of `col` as its declaration reads it on this row;
// refused where no declaration applies.
const Domain_Read& Read_Cell(const rules::Check_Context& c, int col) {
  static const Domain_Read refused;
  const Domain_Read* r = c.Declared_Read(col);
  return r ? *r : refused;
}

// The texts of a receive table's capture faults that no declaration gives:
// one cell blank in a single frame, and Start + N beyond the size of a
// single frame, a fast-packet frame and a transport frame.
struct Capture_Fault_Texts {
  int one_blank, sf_beyond, fp_beyond, tp_beyond;
};

// The bytes a receive rule captures (Capture_Of), setting the row's byte
// count for the budget; Start Byte and N Byte are checked here through
// their declarations.
rules::Check_Def Capture_Check(int tp, int fp, int start_col, int n_col, Capture_Fault_Texts texts) {
  return {"capture bytes", [=](rules::Check_Context& c) -> std::optional<std::string> {
            const Frame_Protocol protocol = Protocol_Of(c.row->cells, tp, fp);
            const Domain_Read& start = Read_Cell(c, start_col);
            const Domain_Read& n = Read_Cell(c, n_col);
            const Frame_Capture capture = Capture_Of(protocol, start, n);
            switch (capture.fault) {
              case Frame_Capture::Fault::None: c.row_bytes = capture.bytes; return std::nullopt;
              case Frame_Capture::Fault::One_Blank: return c.Row_Message(texts.one_blank);
              case Frame_Capture::Fault::Start: return c.Declared_Message(start_col);
              case Frame_Capture::Fault::Count: return c.Declared_Message(n_col);
              case Frame_Capture::Fault::Beyond: break;
            }
            switch (protocol) {
              case Frame_Protocol::Transport: return c.Row_Message(texts.tp_beyond);
              case Frame_Protocol::Fast_Packet: return c.Row_Message(texts.fp_beyond);
              case Frame_Protocol::Single_Frame: break;
            }
            return c.Row_Message(texts.sf_beyond);
          },
          -1, {start_col, n_col}};
}

// Adds the row's bytes (the value of `count_col` when it is >= 0, else the
// count the capture check set) to the table's total; beyond the budget of
// limit `limit` the message is `text` followed by the budget, without the
// row prefix.
rules::Check_Def Budget_Check(int count_col, const char* limit, int text) {
  return {"byte budget", [=](rules::Check_Context& c) -> std::optional<std::string> {
            if (count_col >= 0) {
              const Domain_Read& n = Read_Cell(c, count_col);
              c.row_bytes = n.has_number ? n.number : 0;
            }
            c.total_bytes += c.row_bytes;
            if (c.total_bytes <= c.Limit(limit)) return std::nullopt;
            return Txt(text) + std::to_string(c.Limit(limit));
          }};
}

// A frame table: rows under the root, keyed by the PGN column.
Table_Def Frame_Table(int rows, int key, int error_text, int delete_text) {
  Table_Def t;
  t.rows = rows;
  t.key_column = key;
  t.error_text = error_text;
  t.delete_text = delete_text;
  return t;
}

// A frame editor: one table; its first text is the caption, the buttons follow
// the description; one byte limit.
Editor_Def Frame_Editor(const char* window, const char* instance, int caption, int width,
                        std::function<std::string()> file, const char* root, const char* version, Table_Def table,
                        const char* limit, int64_t bytes) {
  Editor_Def d = rules::Editor_Head(window, instance, caption, width);
  d.file = std::move(file);
  d.root = root;
  d.version = version;
  d.tables = {std::move(table)};
  d.limits = {{limit, bytes, nullptr}};
  return d;
}

// The older send form: T_Type instead of the three send flags, naming the
// one send kind of the rule (trimmed, in any letter case); blank for none.
const Value_Domain& Send_Kind() {
  static const Value_Domain d = Items({"On Data Change", "On Timer"});
  return d;
}

// A row of the older send form: its T_Type ticks the flag of its kind, the
// other two not ticked; a text that spells neither kind ticks none and is said.
void Load_J1939_Send(const rules::Raw_Row& raw, std::vector<std::string>& cells,
                     std::vector<rules::Unshown_Cell>* unshown) {
  using namespace j1939_send;
  const auto t_type = raw.Attribute("T_Type");
  if (!t_type) return;
  cells[On_Request] = cells[On_Data_Change] = cells[On_Timer] = "N";
  const Domain_Read kind = Read_Domain(Send_Kind(), t_type);
  if (kind.ok()) {
    if (kind.text == Send_Kind().items[0]) cells[On_Data_Change] = "Y";
    if (kind.text == Send_Kind().items[1]) cells[On_Timer] = "Y";
  } else if (unshown) {
    unshown->push_back({-1, *t_type, "none of the send flags ticked", Send_Kind(), "T_Type"});
  }
}

// The columns both send tables share (the same numbers in both): N Bytes
// within the byte budget, with text `n_text` (a blank is refused, or, with
// `blank_bytes`, stands for that many bytes), and the Send Timer of a rule
// with On Timer, 1 to 65535 ms, with text `timer_text`.
void Declare_Send_Bytes(Table_Def& t, int n_text, int timer_text, std::optional<int64_t> blank_bytes = {}) {
  using namespace j1939_send;
  static_assert(int(nmea_send::TP_NByte) == int(TP_NByte) && int(nmea_send::On_Timer) == int(On_Timer) &&
                int(nmea_send::SendTimer) == int(SendTimer));
  const Value_Domain bytes = blank_bytes ? Whole(0, 0).Default(*blank_bytes) : Whole(0, 0).Required();
  t.columns[TP_NByte].domains = {rules::Up_To(Holds(bytes, n_text), Num_Byte_Out)};
  t.columns[SendTimer].domains = {When(Number(1, 65535, timer_text), {rules::Yes_Exact(On_Timer)})};
}

Editor_Def Make_J1939_Receive() {
  using namespace j1939_rec;
  Table_Def t = Frame_Table(512, PGN, 2835, 2847);
  t.columns = Frame_Columns(2814, 2825,
                            {fc::Dp, fc::Pgn, fc::Sa, fc::Tp, fc::Tp_Start, Text("TP_NByte", 60), fc::Delete,
                             {Frame_Col::Check, "OnRequest", 80}, Text("OnReq_Time", 70), Text("Mnemonic", 115)});
  t.columns[OnReq_Time].missing = "1000";
  t.columns[DP].domains = {Number(0, 1, 2836)};
  t.columns[PGN].domains = {Number(0, Pgn_16_Bits, 2837)};
  t.columns[SA].domains = {Number(0, 239, 2838)};
  Declare_Capture(t, TP, -1, TP_Start, TP_NByte, {2839, 2840, 0, 0, 2842, 2843});
  // The image stores the time whatever On Request holds: a time is checked
  // whenever one is given, and must be given for a request; blank without a
  // request stores 0.
  t.columns[OnReq_Time].domains = {When(Number(0, 10000000, 2846), {rules::Yes_Exact(OnRequest)}),
                                   Holds(Whole(0, 10000000).Default(0), 2846)};
  t.checks = {rules::Domain_Check(DP),
              rules::Domain_Check(PGN),
              rules::Domain_Check(SA),
              Capture_Check(TP, -1, TP_Start, TP_NByte, {2841, 2844, 0, 2840}),
              Budget_Check(-1, Num_Byte_In, 2845),
              rules::Domain_Check(OnReq_Time)};
  return Frame_Editor("TFReceiveJ1939", "FReceiveJ1939", 2800, 876, [] { return J1939_Rec_Frames_File; },
                      "Receive_J1939", "1.001", std::move(t), Num_Byte_In, 1440);
}

Editor_Def Make_J1939_Send() {
  using namespace j1939_send;
  Table_Def t = Frame_Table(512, PGN, 2935, 2943);
  t.columns = Frame_Columns(2914, 2925,
                            {fc::Priority, fc::Dp, fc::Pgn, fc::Sa, Text("TP_NByte", 60), fc::On_Request,
                             fc::On_Data_Change, fc::On_Timer, fc::Send_Timer, Text("Mnemonic", 115)});
  t.columns[TP_NByte].missing = "8";
  t.columns[TP_NByte].empty_is_missing = true;
  t.on_load = Load_J1939_Send;
  t.on_load_sets = {j1939_send::On_Request, j1939_send::On_Data_Change, j1939_send::On_Timer};
  t.columns[Priority].domains = {Number(0, 7, 2936)};
  t.columns[DP].domains = {Number(0, 1, 2937)};
  t.columns[PGN].domains = {Number(0, Pgn_17_Bits, 2938)};
  t.columns[SA].domains = {Number(0, 255, 2939)};
  // An empty N Bytes loads as 8 (and the image stores 8): a blank stands for
  // 8 bytes wherever it is read.
  Declare_Send_Bytes(t, 2940, 2942, 8);
  t.checks = {rules::Domain_Check(Priority),
              rules::Domain_Check(DP),
              rules::Domain_Check(PGN),
              rules::Domain_Check(SA),
              rules::Domain_Check(TP_NByte),
              Budget_Check(TP_NByte, Num_Byte_Out, 2941),
              rules::Domain_Check(SendTimer)};
  return Frame_Editor("TFTransmitJ1939", "FTransmitJ1939", 2900, 800, [] { return J1939_Send_Frames_File; },
                      "Transmit_J1939", "1.001", std::move(t), Num_Byte_Out, 512);
}

Editor_Def Make_NMEA_Receive() {
  using namespace nmea_rec;
  Table_Def t = Frame_Table(62, PGN, 3031, 3043);
  t.columns = Frame_Columns(
      3014, 3023,
      {fc::Pgn, fc::Sa, fc::Tp, fc::Fp, fc::Tp_Start, Text("TP_NByte", 60), fc::Delete, Text("Mnemonic", 180)});
  t.columns[PGN].domains = {Number(0, Pgn_17_Bits, 3032)};
  t.columns[SA].domains = {Number(0, 239, 3033)};
  Declare_Capture(t, TP, FP, TP_Start, TP_NByte, {3034, 3035, 3036, 3037, 3039, 3040});
  t.checks = {rules::Domain_Check(PGN), rules::Domain_Check(SA),
              Capture_Check(TP, FP, TP_Start, TP_NByte, {3038, 3041, 3037, 3035}),
              Budget_Check(-1, Num_Byte_In, 3042)};
  return Frame_Editor("TFReceiveNMEA", "FReceiveNMEA", 3000, 810, [] { return NMEA_Rec_Frames_File; },
                      "Receive_NMEA_2000", "1.000", std::move(t), Num_Byte_In, 512);
}

Editor_Def Make_NMEA_Send() {
  using namespace nmea_send;
  Table_Def t = Frame_Table(62, PGN, 3135, 3142);
  t.columns = Frame_Columns(3114, 3125,
                            {fc::Priority, fc::Pgn, fc::Sa, fc::Fp, Text("TP_NByte", 65), fc::On_Request,
                             fc::On_Data_Change, fc::On_Timer, fc::Send_Timer, Text("Mnemonic", 90)});
  static_assert(int(nmea_send::On_Request) == int(j1939_send::On_Request) &&
                int(nmea_send::On_Data_Change) == int(j1939_send::On_Data_Change));
  t.columns[Priority].domains = {Number(0, 7, 3136)};
  t.columns[PGN].domains = {Number(0, Pgn_17_Bits, 3137)};
  t.columns[SA].domains = {Number(0, 239, 3138)};
  Declare_Send_Bytes(t, 3139, 3141);
  t.checks = {rules::Domain_Check(Priority),
              rules::Domain_Check(PGN),
              rules::Domain_Check(SA),
              rules::Domain_Check(TP_NByte),
              Budget_Check(TP_NByte, Num_Byte_Out, 3140),
              rules::Domain_Check(SendTimer)};
  return Frame_Editor("TFTransmitNMEA", "FTransmitNMEA", 3100, 810, [] { return NMEA_Send_Frames_File; },
                      "Receive_NMEA_2000", "1.000", std::move(t), Num_Byte_Out, 512);
}

}  // namespace

Frame_Protocol Protocol_Of(const std::vector<std::string>& cells, int tp_col, int fp_col) {
  auto yes = [&](int col) {
    return col >= 0 && static_cast<size_t>(col) < cells.size() && rules::Flag_Yes(cells[static_cast<size_t>(col)]);
  };
  if (yes(tp_col)) return Frame_Protocol::Transport;
  if (yes(fp_col)) return Frame_Protocol::Fast_Packet;
  return Frame_Protocol::Single_Frame;
}

int64_t Frame_Size(Frame_Protocol protocol) {
  switch (protocol) {
    case Frame_Protocol::Transport: return 1785;
    case Frame_Protocol::Fast_Packet: return 223;
    case Frame_Protocol::Single_Frame: break;
  }
  return 8;
}

Frame_Capture Capture_Of(Frame_Protocol protocol, const Domain_Read& start, const Domain_Read& n) {
  using Status = Domain_Read::Status;
  Frame_Capture c;
  if (protocol == Frame_Protocol::Single_Frame) {
    const bool start_blank = start.status == Status::Blank, n_blank = n.status == Status::Blank;
    if (start_blank && n_blank) {
      c.bytes = Frame_Size(protocol);
      return c;
    }
    if (start_blank != n_blank) {
      c.fault = Frame_Capture::Fault::One_Blank;
      return c;
    }
  }
  if (!start.ok() || !start.has_number) {
    c.fault = Frame_Capture::Fault::Start;
  } else if (!n.ok() || !n.has_number) {
    c.fault = Frame_Capture::Fault::Count;
  } else if (start.number + n.number > Frame_Size(protocol)) {
    c.fault = Frame_Capture::Fault::Beyond;
  } else {
    c.start = start.number;
    c.bytes = n.number;
  }
  return c;
}

const Editor_Def& J1939_Receive_Def() {
  static const Editor_Def d = Make_J1939_Receive();
  return d;
}
const Editor_Def& J1939_Send_Def() {
  static const Editor_Def d = Make_J1939_Send();
  return d;
}
const Editor_Def& NMEA_Receive_Def() {
  static const Editor_Def d = Make_NMEA_Receive();
  return d;
}
const Editor_Def& NMEA_Send_Def() {
  static const Editor_Def d = Make_NMEA_Send();
  return d;
}

const rules::Editor_List& Rule_Editors() {
  static const rules::Editor_List list = {&J1939_Receive_Def(), &J1939_Send_Def(), &NMEA_Receive_Def(),
                                          &NMEA_Send_Def(),     &OPC_UA_Server_Def(), &MQTT_Set_Topic_Def(),
                                          &SNMP_Trap_Def(),     &NMEA_0183_Def(),     &NMEA_0183_Old_Def(),
                                          &EtherCAT_Slave_Def(), &EtherCAT_Group_Def()};
  return list;
}

}  // namespace iiot
