#pragma once
// The descriptor of a rule editor: its window, its file format and its
// tables with their columns and checks. One descriptor per editor, in the
// core library of the editor's owner (e.g. iiot::J1939_Receive_Def()); the
// editor window (rules/TFRule_Editor.h), the headless frame
// (rules/Rule_Frame.h) and the image reader of the file all take it, so the
// file's root, version and attribute names are written down once.
//
// Grid layout of every table: row 0 the header, column 0 the row number,
// rows 1..rows the rules. Column i of a Table_Def is grid column i.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rules {

// How a column's cells are edited.
enum class Col_Kind {
  Row_Number,  // column 0: the row number, read-only
  Text,        // free text; numbers are typed as text
  List,        // drop-down list of `items`; the cell holds the item's text
  Check        // check box: "Y" ticked, "N" unticked, "" never touched
};

struct Column_Def {
  std::string attribute;  // attribute in the file ("" for the row number)
  int header = 0;         // UI text of the header cell
  int hint = 0;           // UI text of the header hint (0: none)
  Col_Kind kind = Col_Kind::Text;
  int width = 64;                  // pixels
  std::vector<std::string> items;  // List: the items in their order
  std::string missing;             // loaded when the attribute is missing
  bool empty_is_missing = false;   // an empty attribute also loads `missing`
  bool hidden = false;             // kept, loaded and saved, never shown
};

// The rows of a table as plain texts: one entry per rule row (the grid row
// it came from and its cells by column index, column 0 included).
struct Rule_Row {
  int row = 0;
  std::vector<std::string> cells;
  const std::string& Cell(int col) const;  // "" out of range
};
using Rule_Rows = std::vector<Rule_Row>;

// One row element of a rule file as read (Read_Rule_File): the value of each
// column's attribute, nullopt when the attribute is missing (column 0 and
// columns without an attribute are always nullopt), and every attribute of
// the element for what no column names (older forms, see Load_Hook).
struct Raw_Row {
  std::vector<std::optional<std::string>> values;  // by column index
  std::vector<std::pair<std::string, std::string>> attributes;  // all, in file order
  const std::optional<std::string>& At(int col) const;  // nullopt out of range
  std::optional<std::string> Attribute(const std::string& name) const;
};

// Named limits an editor reads when it is shown (the byte budget, a memory
// size); checks refer to them by name.
using Limits = std::map<std::string, int64_t>;
struct Limit_Def {
  std::string name;
  int64_t value = 0;                  // fixed value ...
  std::function<int64_t()> read;      // ... or read at each showing when set
};

// What a check sees of the row it checks, and the running state of its table.
struct Check_Context {
  int table_error_text = 0;  // the table's "Error in row " text
  const Rule_Row* row = nullptr;
  const Limits* limits = nullptr;
  int64_t row_bytes = 0;    // bytes of the current row (set by a counting check)
  int64_t total_bytes = 0;  // running total of the table
  const std::string& Cell(int col) const { return row->Cell(col); }
  int64_t Limit(const std::string& name) const;
  // The table's row prefix, the row number, then text `text`.
  std::string Row_Message(int text) const;
};

// A check of one row: nullopt when it passes, else the whole message.
using Check_Fn = std::function<std::optional<std::string>(Check_Context&)>;
struct Check_Def {
  std::string name;  // short name for tests and diagnostics
  Check_Fn run;
};

// The first failure of a check run.
struct Check_Failure {
  int table = 0;  // index in Editor_Def::tables
  int row = 0;    // grid row
  std::string message;
};

// Changes a row's cells after they were loaded from its element (older
// forms of a file). `cells` are indexed by column.
using Load_Hook = std::function<void(const Raw_Row& raw, std::vector<std::string>& cells)>;

struct Table_Def {
  std::string section;      // element under the root; "" when rows sit under the root
  int tab_text = 0;         // tab caption when the editor has several tables
  int rows = 0;             // rule rows (grid rows - 1)
  int key_column = 1;       // a rule is a row whose key cell is not blank
  int enable_column = -1;   // a rule whose cell here is not "Y" is kept but not checked
  int error_text = 0;       // "Error in row "
  int delete_text = 0;      // "Are you sure to delete the Row number "
  std::vector<Column_Def> columns;  // column 0 is the row number
  std::vector<Check_Def> checks;    // run in order on every enabled rule
  Load_Hook on_load;
  std::string row_element = "row";  // element name written for each rule
};

class Rule_Editor;  // rules/Rule_Frame.h

struct Editor_Def {
  std::string window;    // window class, e.g. "TFReceiveJ1939"
  std::string instance;  // its global, e.g. "FReceiveJ1939"
  int caption = 0;       // window caption text; the description is caption + 1
  int buttons = 0;       // first of the six button captions; their hints follow
  int width = 800, height = 337;  // client area
  std::function<std::string()> file;  // full path of the project file
  std::string root;                   // root element written
  bool root_by_name = false;          // readers refuse another root name
  std::string version;                // "SW_VERSION = <version>" behind the root
  std::vector<Table_Def> tables;
  std::vector<Limit_Def> limits;
  std::function<void(Rule_Editor&)> on_show;  // after the tables were loaded
};

// ---- Declarative checks ------------------------------------------------------

struct Range_Options {
  std::string max_limit;      // upper bound from this limit instead of `max`
  bool append_limit = false;  // the message ends with the upper bound in decimal
  int when_yes = -1;          // checked only when this column is exactly "Y"
};
// Tested only when cell `col` is exactly "Y".
inline Range_Options When_Yes(int col) {
  Range_Options o;
  o.when_yes = col;
  return o;
}
// Upper bound from limit `name`, appended to the message.
inline Range_Options Up_To_Limit(const std::string& name) {
  Range_Options o;
  o.max_limit = name;
  o.append_limit = true;
  return o;
}
// Cell `col` read with Parse_Int must lie in [min, max].
Check_Def Range_Check(int col, int64_t min, int64_t max, int text, Range_Options options = {});
// Cell `col` must not be blank after trimming.
Check_Def Not_Blank_Check(int col, int text);

// ---- Named checks shared by several editors ---------------------------------

// The bytes a receive rule captures. With `tp_col` "Y": Start 0..1785 and
// Start + N <= 1785; else with `fp_col` (>= 0) "Y": the same up to 223; else a
// single frame: both blank counts 8 bytes, else Start 1..8, N 1..8, Start + N
// <= 8. Sets the row's byte count to N (8 for the blank single frame).
struct Capture_Texts {
  int tp_start, tp_sum;            // transport protocol
  int fp_start = 0, fp_sum = 0;    // fast packet (when fp_col >= 0)
  int both, sf_start, sf_num, sf_sum;  // single frame
};
Check_Def Capture_Bytes_Check(int tp_col, int fp_col, int start_col, int n_col, Capture_Texts texts);
// Adds the row's bytes to the table's total (the value of `count_col` when it
// is >= 0, else the count a previous check set); above limit `limit` the
// message is `text` followed by the limit, without the row prefix.
Check_Def Byte_Budget_Check(int count_col, const std::string& limit, int text);

// ---- Flags --------------------------------------------------------------------
inline bool Flag_Yes(const std::string& s) { return s == "Y"; }
bool Flag_Yes_Any_Case(const std::string& s);  // "Y" or "y", untrimmed

}  // namespace rules
