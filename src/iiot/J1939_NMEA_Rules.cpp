#include "iiot/J1939_NMEA_Rules.h"

#include "iiot/MQTT_Rules.h"
#include "iiot/NMEA_0183_Rules.h"
#include "iiot/OPC_UA_Server_Rules.h"
#include "iiot/EtherCAT_Rules.h"
#include "iiot/SNMP_Rules.h"

#include "common/UComon.h"
#include "common/UConverters.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace iiot {

using rules::Col_Kind;
using rules::Column_Def;
using rules::Editor_Def;
using rules::Range_Check;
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

constexpr int64_t Pgn_17_Bits = 0x1FFFF;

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

// The image takes these flags as set for "y" as well; the box shows them
// ticked (and the check treats them so), so what the window shows is what
// the gateway gets.
void Tick_Any_Case(std::vector<std::string>& cells, std::initializer_list<int> cols) {
  for (int c : cols)
    if (cells[static_cast<size_t>(c)] == "y") cells[static_cast<size_t>(c)] = "Y";
}

void Load_J1939_Receive(const rules::Raw_Row&, std::vector<std::string>& cells) {
  Tick_Any_Case(cells, {j1939_rec::OnRequest});
}

void Load_Send_Flags(const rules::Raw_Row&, std::vector<std::string>& cells) {
  using namespace j1939_send;  // the same columns in nmea_send
  Tick_Any_Case(cells, {On_Request, On_Data_Change, On_Timer});
}

// The older send form: T_Type instead of the three send flags.
void Load_J1939_Send(const rules::Raw_Row& raw, std::vector<std::string>& cells) {
  using namespace j1939_send;
  const auto t_type = raw.Attribute("T_Type");
  if (!t_type) return Load_Send_Flags(raw, cells);
  cells[On_Request] = cells[On_Data_Change] = cells[On_Timer] = "N";
  const std::string kind = Upper_Case(*t_type);
  if (kind == "ON DATA CHANGE") cells[On_Data_Change] = "Y";
  if (kind == "ON TIMER") cells[On_Timer] = "Y";
}

Editor_Def Make_J1939_Receive() {
  using namespace j1939_rec;
  Table_Def t = Frame_Table(512, PGN, 2835, 2847);
  t.columns = Frame_Columns(2814, 2825,
                            {fc::Dp, fc::Pgn, fc::Sa, fc::Tp, fc::Tp_Start, Text("TP_NByte", 60), fc::Delete,
                             {Frame_Col::Check, "OnRequest", 80}, Text("OnReq_Time", 70), Text("Mnemonic", 115)});
  t.columns[OnReq_Time].missing = "1000";
  t.on_load = Load_J1939_Receive;
  t.checks = {rules::Not_Blank_Check(DP, 2836),
              Range_Check(PGN, 0, 0xFFFF, 2837),
              Range_Check(SA, 0, 239, 2838),
              rules::Capture_Bytes_Check(TP, -1, TP_Start, TP_NByte, {2839, 2840, 0, 0, 2841, 2842, 2843, 2844}),
              rules::Byte_Budget_Check(-1, Num_Byte_In, 2845),
              // The image stores the time whatever On Request holds: a time
              // is checked whenever one is given, and must be given for a request.
              Range_Check(OnReq_Time, 0, 10000000, 2846,
                          rules::Gated({}, [](const rules::Rule_Row& row) {
                            return row.Cell(OnRequest) == "Y" || !Trim(row.Cell(OnReq_Time)).empty();
                          }))};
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
  t.checks = {Range_Check(Priority, 0, 7, 2936),
              rules::Not_Blank_Check(DP, 2937),
              Range_Check(PGN, 0, Pgn_17_Bits, 2938),
              Range_Check(SA, 0, 255, 2939),
              Range_Check(TP_NByte, 0, 0, 2940, rules::Up_To_Limit(Num_Byte_Out)),
              rules::Byte_Budget_Check(TP_NByte, Num_Byte_Out, 2941),
              Range_Check(SendTimer, 1, 65535, 2942, rules::When_Yes(On_Timer))};
  return Frame_Editor("TFTransmitJ1939", "FTransmitJ1939", 2900, 800, [] { return J1939_Send_Frames_File; },
                      "Transmit_J1939", "1.001", std::move(t), Num_Byte_Out, 512);
}

Editor_Def Make_NMEA_Receive() {
  using namespace nmea_rec;
  Table_Def t = Frame_Table(62, PGN, 3031, 3043);
  t.columns = Frame_Columns(
      3014, 3023,
      {fc::Pgn, fc::Sa, fc::Tp, fc::Fp, fc::Tp_Start, Text("TP_NByte", 60), fc::Delete, Text("Mnemonic", 180)});
  t.checks = {Range_Check(PGN, 0, Pgn_17_Bits, 3032),
              Range_Check(SA, 0, 239, 3033),
              rules::Capture_Bytes_Check(TP, FP, TP_Start, TP_NByte, {3034, 3035, 3036, 3037, 3038, 3039, 3040, 3041}),
              rules::Byte_Budget_Check(-1, Num_Byte_In, 3042)};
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
                int(nmea_send::On_Timer) == int(j1939_send::On_Timer));
  t.on_load = Load_Send_Flags;
  t.checks = {Range_Check(Priority, 0, 7, 3136),
              Range_Check(PGN, 0, Pgn_17_Bits, 3137),
              Range_Check(SA, 0, 239, 3138),
              Range_Check(TP_NByte, 0, 0, 3139, rules::Up_To_Limit(Num_Byte_Out)),
              rules::Byte_Budget_Check(TP_NByte, Num_Byte_Out, 3140),
              Range_Check(SendTimer, 1, 65535, 3141, rules::When_Yes(On_Timer))};
  return Frame_Editor("TFTransmitNMEA", "FTransmitNMEA", 3100, 810, [] { return NMEA_Send_Frames_File; },
                      "Receive_NMEA_2000", "1.000", std::move(t), Num_Byte_Out, 512);
}

}  // namespace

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
