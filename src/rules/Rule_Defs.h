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
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/UValue_Domain.h"

namespace plat {
class Grid_Model;
}

namespace rules {

// A hook on a user's action in a data cell (col, row) of a table's grid, rows
// from 1; it may change cells of the grid.
using Cell_Hook = std::function<void(plat::Grid_Model& grid, int col, int row)>;
// The user picked `item` in the drop-down cell (col, row); the hook may set
// other cells of the row.
using Pick_Hook = std::function<void(plat::Grid_Model& grid, int col, int row, const std::string& item)>;

// How a column's cells are edited.
enum class Col_Kind {
  Row_Number,  // column 0: the row number, read-only
  Text,        // free text; numbers are typed as text
  List,        // drop-down list of `items`; the cell holds the item's text
  Combo_Edit,  // drop-down of `items` that also takes typed text
  Check,       // check box: "Y" ticked, "N" unticked, "" never touched
  Cell_Check   // each rule cell holds its own check box and no text; the file
               // and the rule rows hold "Y" (ticked) or "N"
};
// What a box or a list stores is one of its spellings: "Y" or "N" for a box
// ("" too for a Check box never touched), an item of a list; blanks around
// and letter case are the only other spellings of a value (" n " is "N",
// "coil status" is "Coil Status"). Loaded_Cells takes a spelling as its
// value, a missing attribute as the column's `missing`, and anything else as
// a value the window shows as another (Unshown_Cell).

// A condition on another cell of the row, declared (not a function) so that a
// test can write a row that meets it or not.
struct Table_Def;
struct Column_Read;
struct Cell_Test {
  int col = -1;
  // The cell is one of these: trimmed and upper-cased on both sides, or
  // compared as it stands with `exact`.
  std::vector<std::string> any_of;
  bool exact = false;
  // With `any_of` empty: the cell, read as a number as its column's
  // declaration reads it (Cell_Number), is at least this; a cell that gives
  // no number is not.
  int64_t at_least = 0;
  bool negate = false;  // holds where the test above does not
  // On a row of `table` with `cells` (indexed by column); `kept`, when
  // given, the reads the row's check kept so far (by column), whose number
  // of the tested column is taken where it is the one Cell_Number reads.
  bool Holds(const Table_Def& table, const std::vector<std::string>& cells, const Column_Read* kept = nullptr) const;
};
// Cell `col`, trimmed and upper-cased, is "Y" / is exactly "Y" / is one of
// `items` / is not one of `items` / reads as a number of at least `k`.
Cell_Test Yes_Upper(int col);
Cell_Test Yes_Exact(int col);
Cell_Test Item_In(int col, std::vector<std::string> items);
Cell_Test Item_Not_In(int col, std::vector<std::string> items);
Cell_Test Number_At_Least(int col, int64_t k);

// What a column holds where the tests of `when` all hold: one declaration
// that the editor's OK and the image compiler (and the exports) read alike.
struct Column_Domain {
  Value_Domain domain;
  std::vector<Cell_Test> when;  // none: on every rule the editor checks
  // The editor's message: the row message of this text (0: the frame's own
  // message naming the column and what it holds).
  int text = 0;
  // Whole: the upper bound is this limit plus `limit_offset` (a memory of M
  // bytes gives its last position with -1), not domain.max.
  std::string max_limit;
  int64_t limit_offset = 0;
  bool append_limit = false;  // the editor's message ends with the upper bound
  // The editor's message is followed by what the domain holds, in brackets
  // (its text names a bound the domain does not end at).
  bool append_words = false;
};
// `domain`, with its editor text.
inline Column_Domain Holds(Value_Domain domain, int text = 0) {
  Column_Domain d;
  d.domain = std::move(domain);
  d.text = text;
  return d;
}
// The same, only where the tests hold.
inline Column_Domain When(Column_Domain d, std::vector<Cell_Test> tests) {
  d.when = std::move(tests);
  return d;
}
// The same, its message followed by what the domain holds.
inline Column_Domain Holds_Saying(Value_Domain domain, int text) {
  Column_Domain d = Holds(std::move(domain), text);
  d.append_words = true;
  return d;
}
// Upper bound from limit `name` (+ `offset`), appended to the editor's message.
inline Column_Domain Up_To(Column_Domain d, std::string name, int64_t offset = 0, bool append = true) {
  d.max_limit = std::move(name);
  d.limit_offset = offset;
  d.append_limit = append;
  return d;
}

// The items of one list cell, asked for each time the cell is edited (the
// row's other cells may decide them).
using Cell_Items_Fn = std::function<std::vector<std::string>(const plat::Grid_Model& grid, int row)>;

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
  // A missing attribute stops the load at its row (the rows before stay);
  // `missing` is then not used.
  bool required = false;
  // Saved with this text whatever the cell holds; the loaded value is read
  // and ignored (the cell stays empty). "" = the cell text is saved.
  std::string written_as;
  // A position list: the items are "0" to M - 1, M the value of this limit,
  // rebuilt at each showing (`items` stays empty). "" = fixed items.
  std::string positions_from;
  // The position list begins with the item "None" (no position).
  bool positions_none = false;
  // Text typed into a cell takes at most this many characters (0: no limit);
  // loaded texts are kept as they are.
  int max_chars = 0;
  // Run on a double click on a data cell of the column, before the grid's
  // own double-click handling (a picker dialog for the cell, say).
  Cell_Hook on_dbl_click;
  // List: the items of each cell, instead of `items` (see Cell_Items).
  Cell_Items_Fn cell_items;
  // List: a loaded value that is not an item of its cell loads empty, and
  // the window says so (Unshown_Cell).
  bool load_items_only = false;
  // List: older spellings of an item that files may hold (an older name of
  // the same choice), read as the item: {older, item}.
  std::vector<std::pair<std::string, std::string>> older_items;
  // The rule cells are read-only whenever the table is cleared; the table's
  // row-state hook may open single cells.
  bool cells_read_only = false;
  // A hidden column of an attribute that no window shows (an older form of
  // the file), kept where the file gave it (Kept_Cell): a text as given, a
  // box or a list of fixed items as the value its text spells (a text that
  // is none is said, as in any other column); the attribute is written back
  // only where it was given.
  bool kept_if_given = false;
  // What the column holds, each where its tests hold; the first that applies
  // is the column's domain on that row. None applies: the value is neither
  // checked nor read. Every rule the editor checks is checked against it on
  // OK (Domain_Check, or after the table's checks), and the image reads the
  // column through it (image::Rule_Values).
  std::vector<Column_Domain> domains;
};

// The cell of a kept_if_given column: empty where the row had no such
// attribute (as in a cleared or inserted row), else the attribute's text
// behind a mark no file can give (XML holds no character U+0001), so that a
// given empty text is kept apart from none.
inline std::string Kept_Cell(const std::string& value) { return '\x01' + value; }
inline std::optional<std::string> Kept_Value(const std::string& cell) {
  if (cell.empty() || cell[0] != '\x01') return std::nullopt;
  return cell.substr(1);
}

// The column with `domains` declared.
inline Column_Def Holding(Column_Def c, std::vector<Column_Domain> domains) {
  c.domains = std::move(domains);
  return c;
}

// The items "0" to n - 1 (a position list, a Start Bit list).
std::vector<std::string> Number_Items(int64_t n);
// The items of a position list: "None" when `none`, then "0" to n - 1. Built
// once per (n, none) and shared by every column and showing that asks for it.
const std::vector<std::string>& Position_Items(int64_t n, bool none);

// Columns of the usual kinds (change the other fields on the result).
inline Column_Def Row_Number_Col(int header, int width = 30) {
  Column_Def c;
  c.header = header;
  c.kind = Col_Kind::Row_Number;
  c.width = width;
  return c;
}
inline Column_Def Text_Col(std::string attr, int header, int hint, int width) {
  Column_Def c;
  c.attribute = std::move(attr);
  c.header = header;
  c.hint = hint;
  c.width = width;
  return c;
}
// A check box; a missing attribute loads `missing`.
inline Column_Def Check_Col(std::string attr, int header, int hint, int width, std::string missing = "N") {
  Column_Def c = Text_Col(std::move(attr), header, hint, width);
  c.kind = Col_Kind::Check;
  c.missing = std::move(missing);
  return c;
}
inline Column_Def List_Col(std::string attr, int header, int hint, int width, std::vector<std::string> items) {
  Column_Def c = Text_Col(std::move(attr), header, hint, width);
  c.kind = Col_Kind::List;
  c.items = std::move(items);
  return c;
}
// A drop-down of `items` that also takes typed text.
inline Column_Def Combo_Edit_Col(std::string attr, int header, int hint, int width, std::vector<std::string> items) {
  Column_Def c = List_Col(std::move(attr), header, hint, width, std::move(items));
  c.kind = Col_Kind::Combo_Edit;
  return c;
}
// A drop-down of the positions "0" to M - 1, M the value of limit `limit`.
inline Column_Def Position_Col(std::string attr, int header, int hint, int width, std::string limit) {
  Column_Def c = List_Col(std::move(attr), header, hint, width, {});
  c.positions_from = std::move(limit);
  return c;
}
// A column of cells holding their own check boxes ("Y" / "N" in the file);
// a missing attribute loads `missing`.
inline Column_Def Cell_Check_Col(std::string attr, int header, int hint, int width, std::string missing = "N") {
  Column_Def c = Check_Col(std::move(attr), header, hint, width, std::move(missing));
  c.kind = Col_Kind::Cell_Check;
  return c;
}
// A position list whose first item is "None".
inline Column_Def Position_Or_None_Col(std::string attr, int header, int hint, int width, std::string limit) {
  Column_Def c = Position_Col(std::move(attr), header, hint, width, std::move(limit));
  c.positions_none = true;
  return c;
}
// The column, required at load.
inline Column_Def Required(Column_Def c) {
  c.required = true;
  return c;
}
// The columns of the parts, one part after the other (a table built from the
// runs of columns it shares with others).
inline std::vector<Column_Def> Join_Columns(std::initializer_list<std::vector<Column_Def>> parts) {
  std::vector<Column_Def> all;
  for (const std::vector<Column_Def>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// What the check of a rule read of one column through its declaration: kept
// with a rule taken from a file, so that its reader reads each value once.
struct Column_Read {
  bool done = false;
  const Column_Domain* declaration = nullptr;  // none applies on the rule
  Domain_Read read;
};
// What the check of one rule read, by column: a view of the reads its
// table keeps in one block (Reads_Block).
class Row_Reads {
 public:
  Row_Reads() = default;
  Row_Reads(Column_Read* first, size_t count) : first_(first), count_(count) {}
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Column_Read& operator[](size_t col) const { return first_[col]; }
  Column_Read* begin() const { return first_; }
  Column_Read* end() const { return first_ + count_; }

 private:
  Column_Read* first_ = nullptr;
  size_t count_ = 0;
};
// The reads of a table's checked rules: one block of columns for all of
// them, and each rule's view of its own (empty for a rule not checked).
// Moved, never copied: the views point into `columns`.
struct Reads_Block {
  Reads_Block() = default;
  Reads_Block(Reads_Block&&) = default;
  Reads_Block& operator=(Reads_Block&&) = default;
  Reads_Block(const Reads_Block&) = delete;
  Reads_Block& operator=(const Reads_Block&) = delete;
  std::vector<Column_Read> columns;
  std::vector<Row_Reads> rows;  // by rule
};

// The rows of a table as plain texts: one entry per rule row (the grid row
// it came from and its cells by column index, column 0 included).
struct Rule_Row {
  int row = 0;
  std::vector<std::string> cells;
  const std::string& Cell(int col) const;  // "" out of range
  // A rule of a file whose check passed: what the check read (null: none).
  std::shared_ptr<const Row_Reads> reads;
  // A rule taken from a file (Take_Rule_File): the file's text of each cell
  // that holds another value (a spelling taken as its item, a missing
  // attribute taken as the column's value for it), by column; nullopt where
  // the file lacks the attribute. The columns up to 63 whose attribute the
  // file lacks are the bits of `missing_in_file`, the other cells of another
  // value are in `file_texts`. Nothing for a rule taken from a grid.
  uint64_t missing_in_file = 0;
  std::vector<std::pair<int, std::optional<std::string>>> file_texts;
};
using Rule_Rows = std::vector<Rule_Row>;

// One row element of a rule file as read (Read_Rule_File): the value of each
// column's attribute, nullopt when the attribute is missing (column 0 and
// columns without an attribute are always nullopt), and the attributes that
// no column names (older forms, see Load_Hook).
struct Raw_Row {
  std::vector<std::optional<std::string>> values;  // by column index
  std::vector<std::pair<std::string, std::string>> attributes;  // no column's, in file order
  const Table_Def* table = nullptr;  // whose columns `values` follow (Read_Rule_File sets it)
  const std::optional<std::string>& At(int col) const;  // nullopt out of range
  // Any attribute of the element by its name: a column's or another.
  std::optional<std::string> Attribute(const std::string& name) const;
};

// Named limits an editor reads when it is shown (the byte budget, a memory
// size); checks refer to them by name.
using Limits = std::map<std::string, int64_t, std::less<>>;
struct Limit_Def {
  std::string name;
  int64_t value = 0;                  // fixed value ...
  std::function<int64_t()> read;      // ... or read at each showing when set
};

// What a check sees of the row it checks, and the running state of its table.
struct Check_Context {
  int table_error_text = 0;  // the table's "Error in row " text
  const Table_Def* table = nullptr;
  const Rule_Row* row = nullptr;
  const Limits* limits = nullptr;
  int64_t row_bytes = 0;    // bytes of the current row (set by a counting check)
  int64_t total_bytes = 0;  // running total of the table
  // Set by a failing check that knows what the first of its columns must
  // hold ("a text of at most 2 characters"): readers outside the editor
  // name the value and that.
  std::string holds;
  const std::string& Cell(int col) const { return row->Cell(col); }
  int64_t Limit(std::string_view name) const;
  // The table's row prefix, the row number, then text `text`.
  std::string Row_Message(int text) const;
  // Column `col` of the row read through its declaration on the row (bound
  // by the limits): what a check that spans columns computes on, the same
  // value the image reads. The read kept for the row (valid until the next
  // rule is checked), nullptr where no declaration applies.
  const Domain_Read* Declared_Read(int col) const;
  // Its number; nullopt also where the cell stands for no number or the
  // declaration refuses it (the column's own check says so).
  std::optional<int64_t> Declared_Number(int col) const;
  // The editor's message for column `col` refused by its declaration on the
  // row (Domain_Message, or the table's domain_message).
  std::string Declared_Message(int col) const;
  // Where the reads of Declared are kept for the row (none: in `own`).
  Row_Reads* reads = nullptr;
  mutable std::vector<Column_Read> own;
  mutable const Rule_Row* own_row = nullptr;
  // The upper bound of each column's declaration bounded by a limit, as
  // last resolved (the limits do not change while the context checks).
  mutable std::vector<std::pair<const Column_Domain*, int64_t>> limit_max;
};

// A check of one row: nullopt when it passes, else the whole message.
using Check_Fn = std::function<std::optional<std::string>(Check_Context&)>;
struct Check_Def {
  std::string name;  // short name for tests and diagnostics
  Check_Fn run;
  int domain_column = -1;    // Domain_Check: the column whose declaration it checks
  std::vector<int> columns;  // another check: the columns whose values it judges
};

// The first failure of a check run.
struct Check_Failure {
  int table = 0;  // index in Editor_Def::tables; -1 for a check after all tables
  int row = 0;    // grid row
  std::string message;
  std::vector<int> columns;  // the columns whose values the failed check judged
  std::string holds;         // what the first of them must hold, where the check said so
};

// A stored text of a box or a list of a loaded row that is no spelling of
// any value of its column (Column_Def::kind), or a value of an older form of
// the file that stands for others (`attribute`): the window shows a value of
// its own in its place, and OK saves that.
struct Unshown_Cell {
  int col = 0;               // the column; -1 for a value of no column
  std::string stored;        // the text as the file holds it
  std::string shown;         // what the window shows in its place: "not ticked", "no item"
  Value_Domain holds;        // what the column (or the attribute) holds
  std::string attribute;     // col -1: the attribute of the element that holds the text
};

// Changes a row's cells after they were loaded from its element (older
// forms of a file). `cells` are indexed by column; a text the hook cannot
// show goes to `unshown` (when not null) with what it shows instead.
using Load_Hook =
    std::function<void(const Raw_Row& raw, std::vector<std::string>& cells, std::vector<Unshown_Cell>* unshown)>;
// Changes the cells of a rule as they are written to the file (a cell the
// file holds only in some rules); the rule in the grid keeps its cells.
using Save_Hook = std::function<void(std::vector<std::string>& cells)>;

// The row commands, for the hook that runs after them.
enum class Row_Command { Delete, Insert, Paste, Move_Up, Move_Down };

// Sets the per-cell state of rule row `row` (read-only cells) from its cells.
using Row_State_Hook = std::function<void(plat::Grid_Model& grid, int row)>;
// Runs after a row command changed the rows of the grid (`row` is the row it
// acted on).
using Row_Command_Hook = std::function<void(plat::Grid_Model& grid, Row_Command command, int row)>;

// A check over the rules of one table (`table`), run after its rows passed
// their checks (before the next table's): nullopt when it passes, else the
// whole message.
struct Table_Check {
  std::string name;
  std::function<std::optional<std::string>(const Table_Def& table, const Rule_Rows& rows, const Limits& limits)> run;
};

struct Table_Def {
  // Element under the root ("A/B": element B under A, the two tables of one
  // parent share it); "" when rows sit under the root.
  std::string section;
  int tab_text = 0;         // tab caption when the editor has several tables
  int rows = 0;             // rule rows (grid rows - 1)
  // Rule rows from this limit, set at each showing instead of `rows` ("" = fixed).
  std::string rows_from;
  // A rule is a row whose key cell is not blank after trimming; rows without
  // one are left out wherever they stand, so every rule below them is kept.
  int key_column = 1;
  // A key of blanks also makes a rule: only an empty key cell leaves the row out.
  bool blank_key_is_rule = false;
  int enable_column = -1;   // a rule whose cell here is not "Y" is kept but not checked
  int error_text = 0;       // "Error in row "
  int delete_text = 0;      // "Are you sure to delete the Row number " (or "... %d", formatted)
  std::vector<Column_Def> columns;  // column 0 is the row number
  std::vector<Check_Def> checks;    // run in order on every enabled rule
  std::vector<Table_Check> after_rows;  // run after the table's rows passed
  Load_Hook on_load;
  // The columns on_load may set: their cells are compared with the file's
  // texts after it ran (the texts of the other columns may move into the
  // cells).
  std::vector<int> on_load_sets;
  // Run when the user picks an item in a drop-down cell of the table.
  Pick_Hook on_pick;
  // Run when the user completed the edit of a text cell of the table (the
  // cell holds the new text), and when the user ticked or unticked a check box.
  Cell_Hook on_cell_edited;
  Cell_Hook on_check_box;
  Save_Hook on_save;
  std::string row_element = "row";  // element name written for each rule
  // Grid handlers of the table's window: hints over the header cells, Enter
  // moving to the next cell.
  bool header_hints = true;
  bool enter_jump = true;
  // A double click on a column caption fits the column (with the option on).
  bool dbl_click_auto_size = true;
  // Column 0 numbers the enabled rows (1, 2, ... in row order; a row that is
  // not enabled shows nothing) instead of every row: the rule's index as the
  // gateway counts it. Renumbered at each load and when the user ticks or
  // unticks an Enable box, not by the row commands (Index_Row_Build).
  bool number_enabled = false;
  // Run for every rule row after each load (and by the descriptor's own
  // handlers when a cell that decides the state changes). The state belongs
  // to the cell position: row commands leave it unless `after_row_command`
  // sets it again.
  Row_State_Hook row_state;
  Row_Command_Hook after_row_command;  // after Delete, Insert, Paste Row, Move Up, Move Down
  // The message for a value its column's declaration refuses, where the
  // table's messages have their own form (none: Domain_Message).
  std::function<std::string(const Check_Context& c, int col, const Column_Domain& d, const Value_Domain& resolved)>
      domain_message;
  std::string grid_name;  // object name of the table's grid ("": "sga", or "sga1".. with several tables)
};

// The items offered in cell (col, row): the column's `cell_items` when set,
// else its items (position lists: the grid's current column items).
std::vector<std::string> Cell_Items(const Table_Def& table, const plat::Grid_Model& grid, int col, int row);
// True when the table has a column of cell check boxes (the row commands
// then move check boxes with the cells).
bool Has_Cell_Checks(const Table_Def& table);
// Runs the table's row-state hook on every rule row.
void Apply_Row_States(const Table_Def& table, plat::Grid_Model& grid);

// A rule's place as every message outside the editor's own names it:
// "row 3 of Modbus_Read" ("row 3" in a table without a section).
std::string Rule_Place(const Table_Def& table, int row);

// True when `row`'s Enable cell passes the table's test (always true for a
// table without an Enable column): the rule is checked.
bool Rule_Enabled(const Table_Def& table, const Rule_Row& row);

class Rule_Editor;  // rules/Rule_Frame.h

// A check over the rules of every table, run after all tables passed: nullopt
// when it passes, else the whole message.
struct Editor_Check {
  std::string name;
  std::function<std::optional<std::string>(const std::vector<Rule_Rows>& tables, const Limits& limits)> run;
};

// A button of one editor: its widget name, caption and hint (UI texts) and
// what it does (the table of the active tab given).
struct Editor_Button {
  std::string name;
  int caption = 0;
  int hint = 0;
  std::function<void(Rule_Editor& editor, int table)> run;
};

struct Editor_Def {
  std::string window;    // window class, e.g. "TFReceiveJ1939"
  std::string instance;  // its global, e.g. "FReceiveJ1939"
  int caption = 0;       // window caption text; the description is caption + 1
  int buttons = 0;       // first of the six button captions; their hints follow
  // Instead of `buttons`: the six captions (OK, Cancel, Delete Row, Insert
  // Row, Copy Row, Paste Row; 0 keeps the built-in English caption) and the
  // six hints, when an editor's texts are not one run.
  std::vector<int> button_captions, button_hints;
  int width = 800, height = 337;  // client area
  std::function<std::string()> file;  // full path of the project file
  std::string root;                   // root element written
  std::string version;                // "SW_VERSION = <version>" behind the root
  std::vector<Table_Def> tables;
  std::vector<Limit_Def> limits;
  std::function<void(Rule_Editor&)> on_show;  // after the tables were loaded
  std::vector<Editor_Check> after_tables;     // run after every table's checks
  // The copy flags survive a new showing (a row copied before closing still
  // pastes); by default each showing clears them.
  bool keep_copy_flags = false;
  // A file without a table's section is announced by a warning (an editor
  // whose file may simply hold no rules yet) instead of an error box.
  bool missing_section_warns = false;
  // Move Up and Move Down buttons behind the row commands (captions without
  // UI texts): the selected row changes places with its neighbour.
  bool move_buttons = false;
  // Buttons of this editor alone, behind the row commands.
  std::vector<Editor_Button> extra_buttons;
};

// An editor's window and texts: its class and global, its caption text (the
// description follows it; the six button captions and their hints start two
// texts on) and the width of its client area.
inline Editor_Def Editor_Head(std::string window, std::string instance, int caption, int width) {
  Editor_Def d;
  d.window = std::move(window);
  d.instance = std::move(instance);
  d.caption = caption;
  d.buttons = caption + 2;
  d.width = width;
  return d;
}

// ---- Checks of the usual kinds -------------------------------------------------

// Cell `col` must not be blank after trimming.
Check_Def Not_Blank_Check(int col, int text);

// ---- Named checks shared by several editors ---------------------------------

// The values of column `col` of the table's rules, each read as its
// declaration reads it (Cell_Number; a cell that gives no number adds 0), add
// up to at most `max`; else text `text` as it stands (no row prefix).
Table_Check Sum_Check(int col, int64_t max, int text);

// The rules of all tables together must not exceed limit `limit`; the message
// is `text` followed by the limit, without a row prefix.
Editor_Check Total_Rules_Check(const std::string& limit, int text);

// ---- Modbus-style data requests ------------------------------------------------
// The type text, trimmed and upper-cased, is one of `bit_types` (upper-cased):
// a bit type (coils, status inputs).
bool Is_Bit_Type(const std::string& type, const std::vector<std::string>& bit_types);

// ---- Declared domains -------------------------------------------------------------
// The domain of column `col` on a row with `cells` (indexed by column): the
// first of the column's declarations whose tests hold, nullptr when none does
// (or the column declares none).
const Column_Domain* Domain_At(const Table_Def& table, int col, const std::vector<std::string>& cells);
// Column `col` of a row with `cells` as a number, as every reader of the
// column takes it: read through the column's declaration on the row (blanks
// around a number are that number, a blank is the declared value), its upper
// bound from `limits` (without them, a bound from a limit is left to the
// column's own check); a cell that no declaration reads on the row, as any
// whole number (Read_Whole_Number). nullopt where the cell gives no number,
// or its declaration refuses it. Conditions on a cell (Cell_Test) and checks
// over a column (Sum_Check) read numbers only through it.
std::optional<int64_t> Cell_Number(const Table_Def& table, int col, const std::vector<std::string>& cells,
                                   const Limits* limits = nullptr);
// The declaration's domain with its upper bound from the limits.
Value_Domain Resolved(const Column_Domain& d, const Limits& limits);
// Only that upper bound (domain.max without a limit).
int64_t Resolved_Max(const Column_Domain& d, const Limits& limits);
// The check of column `col` against its declared domain, at this place among
// the table's checks. A column with a domain that no Domain_Check names is
// checked after the table's checks, left to right, so a declared column is
// never left unchecked.
Check_Def Domain_Check(int col);
// The editor's message for a refused value of column `col`: the row message
// of the declaration's text, or the frame's own naming the column's caption
// and what it holds.
std::string Domain_Message(const Check_Context& c, int col, const Column_Domain& d, const Value_Domain& resolved);
// What a domain holds, in the user-interface texts ("a whole number from 0
// to 65535").
std::string Domain_Words(const Value_Domain& d);
// The name a table's own messages give it, as they give it: the bracketed
// words behind "!! " ("[Slave to Master]") in the first of its columns'
// declared texts that has them; "" when none does.
std::string Table_Name(const Table_Def& table);
// The frame's message for column `col` of the rule being checked: the row
// prefix, then "!! <the table's name> <the column's caption> must be
// <holds>".
std::string Column_Message(const Check_Context& c, int col, const std::string& holds);

// ---- Flags --------------------------------------------------------------------
// A box's text is "Y": trimmed and in any letter case, its one spelling of
// ticked (a loaded rule holds it as "Y").
bool Flag_Yes(const std::string& s);

// ---- Stored spellings -----------------------------------------------------------
// The value a box or a list of fixed items stores, declared by the column
// itself: "Y" or "N" for a box, the items of a list (older_items as their
// items, for the window's words on a text that is none of them; nullopt for
// a column of any other kind, or a list whose items change with the row or
// the limits.
std::optional<Value_Domain> Stored_Domain(const Column_Def& column);

}  // namespace rules
