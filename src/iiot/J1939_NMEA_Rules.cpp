#include "iiot/J1939_NMEA_Rules.h"

#include "iiot/MQTT_Rules.h"
#include "iiot/NMEA_0183_Rules.h"
#include "iiot/OPC_UA_Server_Rules.h"
#include "iiot/EtherCAT_Rules.h"
#include "iiot/SNMP_Rules.h"

#include "common/UComon.h"
#include "common/UConverters.h"

#include <utility>

namespace iiot {

using rules::Col_Kind;
using rules::Column_Def;
using rules::Editor_Def;
using rules::Range_Check;
using rules::Table_Def;

namespace {

Column_Def Data_Page_Col(int header, int hint) { return rules::List_Col("DP", header, hint, 70, {"0", "1"}); }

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
  Editor_Def d;
  d.window = window;
  d.instance = instance;
  d.caption = caption;
  d.buttons = caption + 2;
  d.width = width;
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
  t.columns = {rules::Row_Number_Col(2814),
               Data_Page_Col(2815, 2825),
               rules::Text_Col("PGN", 2816, 2826, 70),
               rules::Text_Col("SA", 2817, 2827, 100),
               rules::Check_Col("TP", 2818, 2828, 110),
               rules::Text_Col("TP_Start", 2819, 2829, 70),
               rules::Text_Col("TP_NByte", 2820, 2830, 60),
               rules::Check_Col("Delete", 2821, 2831, 80),
               rules::Check_Col("OnRequest", 2822, 2832, 80),
               rules::Text_Col("OnReq_Time", 2823, 2833, 70),
               rules::Text_Col("Mnemonic", 2824, 2834, 115)};
  t.columns[OnReq_Time].missing = "1000";
  t.on_load = Load_J1939_Receive;
  t.checks = {rules::Not_Blank_Check(DP, 2836),
              Range_Check(PGN, 0, 0xFFFF, 2837),
              Range_Check(SA, 0, 239, 2838),
              rules::Capture_Bytes_Check(TP, -1, TP_Start, TP_NByte, {2839, 2840, 0, 0, 2841, 2842, 2843, 2844}),
              rules::Byte_Budget_Check(-1, Num_Byte_In, 2845),
              Range_Check(OnReq_Time, 0, 10000000, 2846, rules::When_Yes(OnRequest))};
  return Frame_Editor("TFReceiveJ1939", "FReceiveJ1939", 2800, 876, [] { return J1939_Rec_Frames_File; },
                      "Receive_J1939", "1.001", std::move(t), Num_Byte_In, 1440);
}

Editor_Def Make_J1939_Send() {
  using namespace j1939_send;
  Table_Def t = Frame_Table(512, PGN, 2935, 2943);
  t.columns = {rules::Row_Number_Col(2914),
               rules::Text_Col("Priority", 2915, 2925, 60),
               Data_Page_Col(2916, 2926),
               rules::Text_Col("PGN", 2917, 2927, 70),
               rules::Text_Col("SA", 2918, 2928, 100),
               rules::Text_Col("TP_NByte", 2919, 2929, 60),
               rules::Check_Col("On_Request", 2920, 2930, 65),
               rules::Check_Col("On_Data_Change", 2921, 2931, 85),
               rules::Check_Col("On_Timer", 2922, 2932, 65),
               rules::Text_Col("SendTimer", 2923, 2933, 75),
               rules::Text_Col("Mnemonic", 2924, 2934, 115)};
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
  t.columns = {rules::Row_Number_Col(3014),
               rules::Text_Col("PGN", 3015, 3023, 70),
               rules::Text_Col("SA", 3016, 3024, 100),
               rules::Check_Col("TP", 3017, 3025, 110),
               rules::Check_Col("FP", 3018, 3026, 80),
               rules::Text_Col("TP_Start", 3019, 3027, 70),
               rules::Text_Col("TP_NByte", 3020, 3028, 60),
               rules::Check_Col("Delete", 3021, 3029, 80),
               rules::Text_Col("Mnemonic", 3022, 3030, 180)};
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
  t.columns = {rules::Row_Number_Col(3114),
               rules::Text_Col("Priority", 3115, 3125, 60),
               rules::Text_Col("PGN", 3116, 3126, 70),
               rules::Text_Col("SA", 3117, 3127, 100),
               rules::Check_Col("FP", 3118, 3128, 80),
               rules::Text_Col("TP_NByte", 3119, 3129, 65),
               rules::Check_Col("On_Request", 3120, 3130, 65),
               rules::Check_Col("On_Data_Change", 3121, 3131, 85),
               rules::Check_Col("On_Timer", 3122, 3132, 65),
               rules::Text_Col("SendTimer", 3123, 3133, 75),
               rules::Text_Col("Mnemonic", 3124, 3134, 90)};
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
