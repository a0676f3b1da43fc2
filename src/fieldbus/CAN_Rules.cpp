#include "fieldbus/CAN_Rules.h"

#include <utility>

#include "common/UComon.h"
#include "common/UConverters.h"

namespace fieldbus {

using rules::Column_Def;
using rules::Editor_Def;
using rules::Table_Def;

namespace {

constexpr int64_t Max_Time = 100000000;
constexpr int64_t Memory_Size = 1440;
constexpr int Byte_Count = 8;

std::vector<std::string> Type_Items() { return {CAN_Type_11, CAN_Type_29}; }

// The identifier must fit its format: 29 bits only when the Type, trimmed,
// is "2.0B (29 bits)"; any other Type, an empty one included, is compiled as
// a standard frame and so must fit 11 bits.
rules::Check_Def CobID_Check(int cobid_col, int type_col, int text_11, int text_29) {
  return {"CobID of its type", [=](rules::Check_Context& c) -> std::optional<std::string> {
            const bool extended = Trim(c.Cell(type_col)) == CAN_Type_29;
            const auto id = Parse_Int(c.Cell(cobid_col));
            const int64_t max = extended ? 0x1FFFFFFF : 2047;
            if (id && *id >= 0 && *id <= max) return std::nullopt;
            return c.Row_Message(extended ? text_29 : text_11);
          }};
}

// The columns from Byte1 to Byte8: position lists "None", "0".."1439".
void Add_Byte_Columns(std::vector<Column_Def>& cols, int first_header, int first_hint, int width) {
  for (int k = 0; k < Byte_Count; ++k)
    cols.push_back(rules::Position_Or_None_Col("Byte" + std::to_string(k + 1), first_header + k, first_hint + k,
                                               width, MAX_Byte));
}

// The byte checks of a table: Byte k while k <= Dimension.
void Add_Byte_Checks(std::vector<rules::Check_Def>& checks, int byte1_col, int dim_col, int byte1_text,
                     int byte2_text, int trailing) {
  for (int k = 1; k <= Byte_Count; ++k)
    checks.push_back(rules::Byte_Position_Check(byte1_col + k - 1, k, dim_col, MAX_Byte,
                                                k == 1 ? byte1_text : byte2_text + k - 2, trailing));
}

Table_Def Frame_Table(int error_text, int delete_text) {
  Table_Def t;
  t.rows = 512;
  t.key_column = 2;
  t.enable_column = 1;
  t.enable_test = rules::Enable_Test::Trimmed_Upper;
  t.error_text = error_text;
  t.delete_text = delete_text;
  return t;
}

Editor_Def Frame_Editor(const char* window, const char* instance, int caption, int width,
                        std::function<std::string()> file, const char* root) {
  Editor_Def d;
  d.window = window;
  d.instance = instance;
  d.caption = caption;
  d.width = width;
  d.file = std::move(file);
  d.root = root;
  d.version = "1.004";
  d.limits = {{MAX_Byte, Memory_Size, nullptr}};
  return d;
}

Editor_Def Make_Receive() {
  using namespace can_receive;
  Editor_Def d = Frame_Editor("TFReceiveCAN", "FReceiveCAN", 2300, 1010, [] { return CAN_Rec_Frames_File; },
                              "Receive_Frames");
  d.button_captions = {2302, 2303, 2304, 2305, 2306, 2307};
  d.button_hints = {2323, 2324, 2325, 2326, 2327, 2328};
  Table_Def t = Frame_Table(2344, 2358);
  // Every attribute is optional: Enable "Y", TimeOut "0", the others empty.
  t.columns = {rules::Row_Number_Col(2308),
               rules::Check_Col("Enable", 2309, 2329, 50, "Y"),
               rules::Text_Col("COBID", 2310, 2330, 90),
               rules::List_Col("CAN_Type", 2311, 2331, 110, Type_Items()),
               rules::Text_Col("Dim", 2312, 2332, 70),
               rules::Text_Col("TimeOut", 2313, 2333, 70)};
  t.columns.back().missing = "0";
  Add_Byte_Columns(t.columns, 2314, 2334, 60);
  t.columns.push_back(rules::Text_Col("Mnemonic", 2322, 2342, 80));
  t.checks = {CobID_Check(COBID, Type, 2345, 2346), rules::Range_Check(Dim, 1, 8, 2347),
              rules::Range_Check(TimeOut, 0, Max_Time, 2348)};
  Add_Byte_Checks(t.checks, Byte1, Dim, 2349, 2351, 2350);
  d.tables = {std::move(t)};
  return d;
}

Editor_Def Make_Send() {
  using namespace can_send;
  Editor_Def d = Frame_Editor("TFTransmitCAN", "FTransmitCAN", 2400, 1100, [] { return CAN_Send_Frames_File; },
                              "Transmit_Frames");
  d.button_captions = {2402, 2403, 2404, 2405, 2406, 2407};
  d.button_hints = {2425, 2426, 2427, 2428, 2429, 2430};
  Table_Def t = Frame_Table(2447, 2461);
  Column_Def type = rules::List_Col("CAN_Type", 2411, 2433, 105, Type_Items());
  type.missing = CAN_Type_11;
  t.columns = {rules::Row_Number_Col(2408),
               rules::Check_Col("Enable", 2409, 2431, 50, "Y"),
               rules::Text_Col("COBID", 2410, 2432, 75),
               type,
               rules::Text_Col("Dim", 2412, 2434, 65),
               rules::Check_Col("OnChange", 2413, 2435, 65, "Y"),
               rules::Check_Col("OnCMD", 2462, 2463, 55, "N"),
               rules::Check_Col("OnTimer", 2414, 2436, 60, "N"),
               rules::Text_Col("Time", 2415, 2437, 55)};
  Add_Byte_Columns(t.columns, 2416, 2438, 55);
  t.columns.push_back(rules::Text_Col("Mnemonic", 2424, 2446, 70));
  // A frame sent on timer without a period in the file runs with period 0.
  t.on_load = [](const rules::Raw_Row& raw, std::vector<std::string>& cells) {
    if (!raw.At(Time) && cells[OnTimer] == "Y") cells[Time] = "0";
  };
  t.checks = {CobID_Check(COBID, Type, 2448, 2449), rules::Range_Check(Dim, 1, 8, 2450),
              rules::Range_Check(Time, 0, Max_Time, 2451, rules::When_Yes_Upper(OnTimer))};
  Add_Byte_Checks(t.checks, Byte1, Dim, 2452, 2454, 2453);
  d.tables = {std::move(t)};
  return d;
}

}  // namespace

const Editor_Def& CAN_Receive_Def() {
  static const Editor_Def d = Make_Receive();
  return d;
}
const Editor_Def& CAN_Send_Def() {
  static const Editor_Def d = Make_Send();
  return d;
}

}  // namespace fieldbus
