#include "fieldbus/CAN_Rules.h"

#include <utility>

#include "common/UComon.h"
#include "common/ULanguage.h"

namespace fieldbus {

using rules::Column_Def;
using rules::Editor_Def;
using rules::Table_Def;

namespace {

constexpr int64_t Max_Time = 100000000;
constexpr int64_t Memory_Size = 1440;
constexpr int Byte_Count = 8;
constexpr int64_t Max_Id_11 = 2047, Max_Id_29 = 0x1FFFFFFF;

std::vector<std::string> Type_Items() { return {CAN_Type_11, CAN_Type_29}; }

// The identifier format and the identifier: the Type is one of the list's
// items, blank standing for a standard frame (the image sets the extended
// bit only for "2.0B (29 bits)"); the identifier must fit 29 bits with that
// Type and 11 bits with any other.
void Declare_Identifier(Table_Def& t, int cobid_col, int type_col, int text_11, int text_29) {
  using rules::Holds;
  t.columns[static_cast<size_t>(type_col)].domains = {Holds(Items(Type_Items()).Default(CAN_Type_11))};
  t.columns[static_cast<size_t>(cobid_col)].domains = {
      rules::When(Holds(Whole(0, Max_Id_29).Required(), text_29), {rules::Item_In(type_col, {CAN_Type_29})}),
      Holds(Whole(0, Max_Id_11).Required(), text_11)};
}

// The columns from Byte1 to Byte8: position lists "None", "0".."1439".
void Add_Byte_Columns(std::vector<Column_Def>& cols, int first_header, int first_hint, int width) {
  for (int k = 0; k < Byte_Count; ++k)
    cols.push_back(rules::Position_Or_None_Col("Byte" + std::to_string(k + 1), first_header + k, first_hint + k,
                                               width, MAX_Byte));
}

// Byte k of a frame is read while k <= the Dimension: "None" as the list
// offers it (not "none") and blank leave the byte unused; anything else is
// a position within the exchange memory.
void Declare_Bytes(Table_Def& t, int byte1_col, int dim_col, int byte1_text, int byte2_text) {
  using rules::Holds;
  using rules::When;
  for (int k = 1; k <= Byte_Count; ++k) {
    const int col = byte1_col + k - 1;
    const int text = k == 1 ? byte1_text : byte2_text + k - 2;
    t.columns[static_cast<size_t>(col)].domains = {
        When(Holds(Items({"None"}), text), {rules::Item_In(col, {"None"}), rules::Number_At_Least(dim_col, k)}),
        When(rules::Up_To(Holds(Whole(0, 0), text), MAX_Byte, -1), {rules::Number_At_Least(dim_col, k)})};
  }
}

// The check of byte column `col` against its declaration, with the editor's
// message: its text, the last position and text `trailing` (" or None").
rules::Check_Def Byte_Check(int col, int text, int trailing) {
  rules::Check_Def check = rules::Domain_Check(col);
  check.run = [text, trailing, refused = std::move(check.run)](rules::Check_Context& c) -> std::optional<std::string> {
    if (!refused(c)) return std::nullopt;
    return c.Row_Message(text) + std::to_string(c.Limit(MAX_Byte) - 1) + Txt(trailing);
  };
  return check;
}

// The byte checks of a table, in byte order.
void Add_Byte_Checks(std::vector<rules::Check_Def>& checks, int byte1_col, int byte1_text, int byte2_text,
                     int trailing) {
  for (int k = 1; k <= Byte_Count; ++k)
    checks.push_back(Byte_Check(byte1_col + k - 1, k == 1 ? byte1_text : byte2_text + k - 2, trailing));
}

Table_Def Frame_Table(int error_text, int delete_text) {
  Table_Def t;
  t.rows = 512;
  t.key_column = 2;
  t.enable_column = 1;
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
  Declare_Identifier(t, COBID, Type, 2345, 2346);
  t.columns[Dim].domains = {rules::Holds(Whole(1, 8).Required(), 2347)};
  t.columns[TimeOut].domains = {rules::Holds(Whole(0, Max_Time).Required(), 2348)};
  Declare_Bytes(t, Byte1, Dim, 2349, 2351);
  // The Type first: the identifier's range depends on it.
  t.checks = {rules::Domain_Check(Type), rules::Domain_Check(COBID), rules::Domain_Check(Dim),
              rules::Domain_Check(TimeOut)};
  Add_Byte_Checks(t.checks, Byte1, 2349, 2351, 2350);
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
  t.on_load = [](const rules::Raw_Row& raw, std::vector<std::string>& cells, auto*) {
    if (!raw.At(Time) && cells[OnTimer] == "Y") cells[Time] = "0";
  };
  t.on_load_sets = {Time};
  Declare_Identifier(t, COBID, Type, 2448, 2449);
  t.columns[Dim].domains = {rules::Holds(Whole(1, 8).Required(), 2450)};
  // The period is required when the frame is sent on timer; the image stores
  // it whatever OnTimer says, so a period given is checked either way (blank
  // without OnTimer: 0).
  t.columns[Time].domains = {
      rules::When(rules::Holds(Whole(0, Max_Time).Required(), 2451), {rules::Yes_Upper(OnTimer)}),
      rules::Holds(Whole(0, Max_Time).Default(0), 2451)};
  Declare_Bytes(t, Byte1, Dim, 2452, 2454);
  t.checks = {rules::Domain_Check(Type), rules::Domain_Check(COBID), rules::Domain_Check(Dim),
              rules::Domain_Check(Time)};
  Add_Byte_Checks(t.checks, Byte1, 2452, 2454, 2453);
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
