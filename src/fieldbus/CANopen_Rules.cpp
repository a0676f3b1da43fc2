/*
 * Builds the three CANopen rule-editor descriptors (PDO, SDO client, SDO server) that the editor
 * windows, the image and the EDS export read. Each Make_ function starts from Editor(), adds
 * tables made by Table() or Server_Table(), appends columns in the exact order of the matching
 * column enum, and then calls a Declare_ helper. That helper attaches a number domain to each
 * column and sets the check order. The public accessors build each descriptor once, on first call,
 * and hand out a reference to it.
 */
#include "fieldbus/CANopen_Rules.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "fieldbus/CAN_Rules.h"
#include "common/UComon.h"

namespace fieldbus {

using rules::Column_Def;
using rules::Editor_Def;
using rules::Table_Def;

namespace {

// The MAX_Byte limit of every editor, so each address domain runs from 0 to 1439.
constexpr int64_t Memory_Size = 1440;
// Upper bound of the transmit Send_Time and of both client Poll_Time columns.
constexpr int64_t Max_Time = 100000000;

// A position 0 .. memory - 1, never blank, the last position appended to
// the editor's message; read where the tests of `when` hold (none: always).
rules::Column_Domain Address_Domain(int text, std::vector<rules::Cell_Test> when = {}) {
  // Up_To replaces the upper bound with the MAX_Byte limit minus one, so the Whole(0, 0) range
  // widens to 0 .. Memory_Size - 1 when the limit resolves.
  return rules::When(rules::Up_To(rules::Holds(Whole(0, 0).Required(), text), MAX_Byte, -1), std::move(when));
}

// Domain_Check of each column in turn.
std::vector<rules::Check_Def> Domain_Checks(std::initializer_list<int> cols) {
  std::vector<rules::Check_Def> checks;
  // The checks run in the order of `cols`, which decides which refusal a row reports first.
  for (const int col : cols) checks.push_back(rules::Domain_Check(col));
  return checks;
}

// `n` address columns named Address_B1.., headers and hints from the given texts.
void Add_Address_Columns(std::vector<Column_Def>& cols, int n, int header, int hint, int width) {
  for (int k = 0; k < n; ++k)
    cols.push_back(rules::Text_Col("Address_B" + std::to_string(k + 1), header + k, hint + k, width));
}

// A check box whose missing attribute gives an empty cell.
Column_Def On_Change_Col(int header, int hint, int width) { return rules::Check_Col("On_Change", header, hint, width, ""); }

// Column 1 is the key: COB-ID in the PDO tables, Device_ID in the client tables and Index in the
// server tables. A row with a non-blank key there is a rule.
Table_Def Table(const char* section, int tab, int rows, int error_text, int delete_text) {
  Table_Def t;
  t.section = section;
  t.tab_text = tab;
  t.rows = rows;
  t.key_column = 1;
  t.error_text = error_text;
  t.delete_text = delete_text;
  return t;
}

Editor_Def Editor(const char* window, const char* instance, int caption, int width, std::function<std::string()> file,
                  const char* root) {
  Editor_Def d = rules::Editor_Head(window, instance, caption, width);
  d.file = std::move(file);
  d.root = root;
  d.version = "1.008";
  // Address_Domain reads this single limit; no other limit is declared for these editors.
  d.limits = {{MAX_Byte, Memory_Size, nullptr}};
  return d;
}

// ---- PDO ------------------------------------------------------------------------

// What a PDO table holds, texts from `first_text` on: COB-ID, Dimension,
// Add B1, Add Bk while k <= Dimension, then the time column (0 to
// `time_max`); each checked in this order.
void Declare_PDO(Table_Def& t, int first_text, int time_col, int64_t time_max) {
  using namespace pdo_receive;
  using rules::Holds;
  // Text offsets from first_text: COB-ID +0, Dimension +1, B1 +2, Bk +k+1 and time +10. For
  // receive (2569), B8 uses 2578 and TimeOut uses 2579.
  t.columns[COBID].domains = {Holds(Whole(0, 2047).Required(), first_text)};
  t.columns[Dimension].domains = {Holds(Whole(1, 8).Required(), first_text + 1)};
  t.columns[B1].domains = {Address_Domain(first_text + 2)};
  // Bk is checked only when Dimension is at least k. With Dimension 3, B1..B3 must hold positions
  // and B4..B8 are ignored.
  for (int k = 2; k <= 8; ++k)
    t.columns[static_cast<size_t>(B1 + k - 1)].domains = {
        Address_Domain(first_text + k + 1, {rules::Number_At_Least(Dimension, k)})};
  // The time limit differs per table: 65535 for the receive TimeOut and Max_Time for the transmit
  // Send_Time.
  t.columns[static_cast<size_t>(time_col)].domains = {Holds(Whole(0, time_max).Required(), first_text + 10)};
  // The pdo_receive names also serve the transmit table, because COBID..B8 have the same numbers
  // (1..10) in both enums.
  t.checks = Domain_Checks({COBID, Dimension, B1, B2, B3, B4, B5, B6, B7, B8, time_col});
}

Editor_Def Make_PDO() {
  Editor_Def d = Editor("TFSet_PDO_Access", "FSet_PDO_Access", 2500, 798, [] { return PDO_CANopen_File; },
                        "PDO_CANopen");
  Table_Def rx = Table("Receive_PDO", 2514, 30, 2568, 2591);
  rx.columns = {rules::Row_Number_Col(2516), rules::Text_Col("COB-ID", 2517, 2543, 60),
                rules::Text_Col("Dimension", 2518, 2544, 65)};
  // Appended right after Dimension, so the eight addresses land at B1..B8 (3..10) of the enum.
  Add_Address_Columns(rx.columns, 8, 2519, 2545, 50);
  rx.columns.push_back(rules::Text_Col("TimeOut", 2527, 2553, 60));
  rx.columns.push_back(rules::Text_Col("Mnemonic", 2528, 2554, 110));
  Declare_PDO(rx, 2569, pdo_receive::TimeOut, 65535);

  Table_Def tx = Table("Transmit_PDO", 2515, 30, 2568, 2591);
  tx.columns = {rules::Row_Number_Col(2529), rules::Text_Col("COB-ID", 2530, 2555, 60),
                rules::Text_Col("Dimension", 2531, 2556, 65)};
  Add_Address_Columns(tx.columns, 8, 2532, 2557, 45);
  tx.columns.push_back(rules::Text_Col("Send_Time", 2540, 2565, 65));
  // Placed between Send_Time and Mnemonic to match pdo_transmit::On_Change = 12.
  tx.columns.push_back(On_Change_Col(2541, 2566, 65));
  tx.columns.push_back(rules::Text_Col("Mnemonic", 2542, 2567, 85));
  // The transmit texts run from 2580 to 2590, just below the shared delete text 2591.
  Declare_PDO(tx, 2580, pdo_transmit::Send_Time, Max_Time);
  d.tables = {std::move(rx), std::move(tx)};
  return d;
}

// ---- SDO ------------------------------------------------------------------------

// The addresses of an SDO from column `b1` on: Add Byte1 always, Add Byte2
// for 2 bytes or more, Add Byte3 and 4 for 4 bytes (N Byte in `nbyte`).
void Declare_SDO_Addresses(Table_Def& t, int b1, int nbyte, int first_text) {
  // NByte 1 checks B1 only, 2 adds B2, and 4 adds B3 and B4. A value of 3 is already refused by
  // Whole_One_Of.
  t.columns[static_cast<size_t>(b1)].domains = {Address_Domain(first_text)};
  t.columns[static_cast<size_t>(b1 + 1)].domains = {Address_Domain(first_text + 1, {rules::Number_At_Least(nbyte, 2)})};
  for (int k = 2; k < 4; ++k)
    t.columns[static_cast<size_t>(b1 + k)].domains = {
        Address_Domain(first_text + k, {rules::Number_At_Least(nbyte, 4)})};
}

// What a client table holds, texts from `first_text` on: Device ID, Index,
// SubIndex, N Byte, Poll Time (from `poll_min`), then the addresses from
// column `b1`; each checked in this order.
void Declare_Client(Table_Def& t, int first_text, int64_t poll_min, int b1) {
  using namespace sdo_client_read;
  using rules::Holds;
  // Device_ID through Poll_Time are 1..5 in both client enums. Only the first address differs: 6
  // for read and 7 for write, after On_Change, so it is passed as `b1`.
  t.columns[Device_ID].domains = {Holds(Whole(1, 127).Required(), first_text)};
  t.columns[Index].domains = {Holds(Whole(0x1000, 0xFFFF).Required(), first_text + 1)};
  t.columns[SubIndex].domains = {Holds(Whole(0, 255).Required(), first_text + 2)};
  t.columns[NByte].domains = {Holds(Whole_One_Of({1, 2, 4}).Required(), first_text + 3)};
  // `poll_min` is 1 for reads and 0 for writes.
  t.columns[Poll_Time].domains = {Holds(Whole(poll_min, Max_Time).Required(), first_text + 4)};
  Declare_SDO_Addresses(t, b1, NByte, first_text + 5);
  t.checks = Domain_Checks({Device_ID, Index, SubIndex, NByte, Poll_Time, b1, b1 + 1, b1 + 2, b1 + 3});
}

// Columns 0..5 take consecutive headers from `header`; the hints start at `hint` with Device_ID,
// since the row number has none.
std::vector<Column_Def> Client_Head(int header, int hint) {
  return {rules::Row_Number_Col(header),          rules::Text_Col("Device_ID", header + 1, hint, 65),
          rules::Text_Col("Index", header + 2, hint + 1, 60), rules::Text_Col("SubIndex", header + 3, hint + 2, 60),
          rules::Text_Col("NByte", header + 4, hint + 3, 50), rules::Text_Col("Poll_Time", header + 5, hint + 4, 65)};
}

Editor_Def Make_SDO_Client() {
  Editor_Def d = Editor("TFSet_SDO_Client_Access", "FSet_SDO_Client_Access", 2600, 798,
                        [] { return SDO_Client_CANopen_File; }, "SDO_Client_CANopen");
  Table_Def rd = Table("SDO_Read", 2614, 256, 2660, 2679);
  rd.columns = Client_Head(2616, 2639);
  Add_Address_Columns(rd.columns, 4, 2622, 2644, 65);
  rd.columns.push_back(rules::Text_Col("Mnemonic", 2626, 2648, 110));
  // The read table's nine texts are 2661..2669: five request columns, then four addresses.
  Declare_Client(rd, 2661, 1, sdo_client_read::B1);

  Table_Def wr = Table("SDO_Write", 2615, 256, 2660, 2679);
  wr.columns = Client_Head(2627, 2649);
  // Pushed before the addresses so that B1 lands at sdo_client_write::B1 = 7.
  wr.columns.push_back(On_Change_Col(2633, 2654, 65));
  Add_Address_Columns(wr.columns, 4, 2634, 2655, 65);
  wr.columns.push_back(rules::Text_Col("Mnemonic", 2638, 2659, 55));
  // The write texts are 2670..2678, just below the delete text 2679.
  Declare_Client(wr, 2670, 0, sdo_client_write::B1);
  d.tables = {std::move(rd), std::move(wr)};
  return d;
}

// Headers run from `header` to `header` + 8 and hints from `hint` to `hint` + 7. Both sections
// share the error text 2750 and the delete text 2765.
Table_Def Server_Table(const char* section, int tab, int header, int hint, int first_text) {
  using namespace sdo_server;
  Table_Def t = Table(section, tab, 500, 2750, 2765);
  t.columns = {rules::Row_Number_Col(header), rules::Text_Col("Index", header + 1, hint, 60),
               rules::Text_Col("SubIndex", header + 2, hint + 1, 60), rules::Text_Col("NByte", header + 3, hint + 2, 50)};
  Add_Address_Columns(t.columns, 4, header + 4, hint + 3, 65);
  t.columns.push_back(rules::Text_Col("Mnemonic", header + 8, hint + 7, 160));
  using rules::Holds;
  // Only the manufacturer range may be offered. Index 0x1FFF or 0x6000 is refused with the text
  // `first_text`.
  t.columns[Index].domains = {Holds(Whole(SDO_Server_First_Index, SDO_Server_Last_Index).Required(), first_text)};
  t.columns[SubIndex].domains = {Holds(Whole(0, 255).Required(), first_text + 1)};
  t.columns[NByte].domains = {Holds(Whole_One_Of({1, 2, 4}).Required(), first_text + 2)};
  Declare_SDO_Addresses(t, B1, NByte, first_text + 3);
  t.checks = Domain_Checks({Index, SubIndex, NByte, B1, B2, B3, B4});
  return t;
}

Editor_Def Make_SDO_Server() {
  Editor_Def d = Editor("TFSet_SDO_Server_Access", "FSet_SDO_Server_Access", 2700, 749,
                        [] { return SDO_Server_CANopen_File; }, "SDO_Server_CANopen");
  // Read texts 2751..2757 and write texts 2758..2764 are seven each: Index, SubIndex, NByte and
  // four addresses.
  d.tables = {Server_Table("SDO_Read", 2714, 2716, 2734, 2751), Server_Table("SDO_Write", 2715, 2725, 2742, 2758)};
  return d;
}

}  // namespace

const Editor_Def& PDO_Def() {
  // The function-local static is built once, on first use, with thread-safe initialization.
  // Rule_Editors keeps its address, which stays valid for the program's lifetime.
  static const Editor_Def d = Make_PDO();
  return d;
}
const Editor_Def& SDO_Client_Def() {
  static const Editor_Def d = Make_SDO_Client();
  return d;
}
const Editor_Def& SDO_Server_Def() {
  static const Editor_Def d = Make_SDO_Server();
  return d;
}

}  // namespace fieldbus
