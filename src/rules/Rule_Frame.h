#pragma once
// The rule-editor frame without a window: reading a rule file, loading it
// into grids, taking the rules out of them, checking, saving, and the row
// commands. Everything works on plat::Grid_Model, so the same code runs on
// the editor window's grids and, in tests, on plat::TGridRows.
//
// Rules are the rows whose key cell is not blank (after trimming), in grid
// order; blank rows between them are skipped, so OK never drops a rule typed
// below a blank row. Files keep their form: one element per rule, in order.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/Grid_Model.h"
#include "common/UValue_Range.h"
#include "rules/Rule_Defs.h"

namespace rules {

// ---- Reading a file (editor and image alike) ---------------------------------

struct Rule_File {
  enum class Status { No_File, Loaded, Unreadable };
  Status status = Status::No_File;
  std::string error;                 // Unreadable: the reason
  std::vector<std::vector<Raw_Row>> tables;  // by table of the descriptor
  std::vector<bool> section_found;   // by table; true for tables without a section
};

// Reads `path` in the vocabulary of `def`: the root is the first element,
// whatever its name; each table's rows are the element children of its
// section (of the root without one), in order, comments and text skipped;
// every attribute a column names is read on its own, a missing one kept
// apart from an empty one. A file that does not exist gives No_File; one
// that is not well-formed XML gives Unreadable with the reason.
Rule_File Read_Rule_File(const Editor_Def& def, const std::string& path);
// The same from XML text held in memory.
Rule_File Read_Rule_Text(const Editor_Def& def, const std::string& text);

// ---- A file as its editor takes it (the build and the exports alike) --------------

// Where the editor's load leaves rules of a file out (it then shows an error
// or a warning, and OK keeps the old file as .bak): a section is missing; a
// row, among those the table shows, has no attribute its editor requires;
// a table holds more rows than the editor's.
struct Load_Gap {
  enum class Kind { No_Section, No_Attribute, Too_Many };
  Kind kind = Kind::No_Section;
  int table = 0;
  int row = 0;             // No_Attribute: the row, from 1
  std::string attribute;   // No_Attribute
  size_t file_rows = 0;    // Too_Many: the section's rows
  int rows = 0;            // Too_Many: the editor's rows
};
// What the editor's load and OK take of a read file: each table's rules as
// Rules_Of gives them from its grids once the file is loaded (the rows that
// hold a key, wherever rows without one stand; each with the row it shows
// in), and where the load leaves rules out, in the order the editor meets
// them (a missing section or a missing attribute ends the load).
// A value of a loaded row the window shows as another: Unshown_Cell (Rule_Defs.h).
struct Unshown_Value {
  int table = 0;
  int row = 0;  // from 1
  Unshown_Cell cell;
};
struct Taken_File {
  std::vector<Rule_Rows> tables;
  std::vector<Load_Gap> gaps;
  // The values of its rules the window shows as others, in file order.
  std::vector<Unshown_Value> unshown;
};
Taken_File Take_Rule_File(const Editor_Def& def, const Rule_File& file, const Limits& limits);
// The window's words on each value it shows as another, naming the file at
// `path`, the row, the attribute, the stored text and what the column holds
// (Shown_Instead_Warning joins them into the warning shown on opening; a
// reader outside the window refuses the file with the first one).
std::vector<Shown_Instead> Unshown_Words(const Editor_Def& def, const Taken_File& taken, const std::string& path);
// The words of the first thing the editor says on opening a read file (a
// file it cannot read, a load that stops, a table over its rows, a value it
// shows as another, in that order): every other reader refuses the file in
// these words; "" when the editor opens it without a word.
std::string Load_Words(const Editor_Def& def, const Rule_File& file, const Taken_File& taken,
                       const std::string& path);
// The rows the editor's table has: its rows, or the limit that sets them.
int Table_Rows(const Table_Def& table, const Limits& limits);
// A gap in words: "has no section Modbus_Read", "cannot be loaded: row 2 of
// Modbus_Read has no attribute Type", "holds 300 rules in X for 256 rows".
std::string Gap_Words(const Editor_Def& def, const Load_Gap& gap);
// A rule's cells as its editor's OK writes them: the table's save hook, the
// columns written as fixed texts.
std::vector<std::string> Saved_Cells(const Table_Def& table, const Rule_Row& rule);

// A rule file as every reader outside its editor takes it: only what the
// editor's OK, after opening it, takes and saves. The reader reads the rules
// (their cells as saved, Saved_Cells); a file the editor would not take
// whole, or whose rules its OK refuses, is refused in the editor's words.
struct Editor_Verdict {
  enum class Status { No_File, Taken, Refused };
  Status status = Status::No_File;
  // Refused: why, in the editor's words: what it says on opening the file
  // (Load_Words), or the message of its OK's check followed by the file, the
  // row and the value concerned ("... The project file "<path>" holds a
  // value that does not fit: row 2 of S, Slave_ID = 0 (the field holds 1 to
  // 247).").
  std::string refusal;
  std::vector<Rule_Rows> tables;  // Taken: the rules, by table
};
Editor_Verdict Take_As_Editor(const Editor_Def& def, const std::string& path, const Limits& limits);
// The same for a file already read.
Editor_Verdict Take_As_Editor(const Editor_Def& def, const Rule_File& file, const std::string& path,
                              const Limits& limits);
// The same for a file read for this alone: its texts move into the rules.
Editor_Verdict Take_As_Editor(const Editor_Def& def, Rule_File&& file, const std::string& path, const Limits& limits);

// ---- A rule's values as its file holds them ------------------------------------------

// The text the file holds for column `col` of `rule` (Rule_Row::missing_in_file, file_texts;
// nullopt: the file lacks the attribute), else the value the rule holds.
std::optional<std::string> File_Text(const Table_Def& table, const Rule_Row& rule, int col);
// The value a reader holds for column `col` of `rule`: its cell (a column
// kept where given: its value).
std::string Held_Value(const Table_Def& table, const Rule_Row& rule, int col);
// Column `col` of `rule`, refused by a reader, in the words of the range
// messages naming `place` (the field holds `holds`): the file's text, and
// where the reader holds another value, that one too (Held_Value_Message).
// Every reader that names a refused value of a rule says it so.
std::string Rule_Value_Message(const Value_Place& place, const Table_Def& table, const Rule_Row& rule, int col,
                               const std::string& holds);
// Column `col` of `rule` among the values a message lists (Held_Quoted_Value).
std::string Rule_Value_Words(const Table_Def& table, const Rule_Row& rule, int col);

// ---- Reading a row through its declarations (image and exports alike) -----------

// Column `col` of a row with `cells` (Loaded_Cells) read against the
// column's declaration on that row (Domain_At, its bound from `limits`): the
// value given, or the declared value of a blank. A value outside the domain
// throws Value_Range_Error (Value_Domain_Message: the file and entry of
// `place`, the attribute, the value, what the field holds). Reading a
// column where no declaration applies, or one bounded by a limit without
// `limits`, is a fault of the reader: it throws Value_Range_Error too.
Domain_Read Read_Declared(const Table_Def& table, int col, const std::vector<std::string>& cells,
                          const Limits* limits, const Value_Place& place);

// The same without a place, for readers that name the place only when they
// need it: the declaration that applies (nullptr: none) and what the cell
// read as against it (refused when the declaration is bounded by a limit
// and no `limits` were given: `without_limits`).
struct Declared_Value {
  const Column_Domain* declaration = nullptr;
  Domain_Read read;
  bool without_limits = false;
};
Declared_Value Take_Declared(const Table_Def& table, int col, const std::vector<std::string>& cells,
                             const Limits* limits);
// Read_Declared's failure for `taken` (what Take_Declared gave): throws
// Value_Range_Error naming the place (and, for the cells of `rule`, the
// value as its file holds it: Rule_Value_Message). Also hands an accepted
// value to the installed trace (see Set_Value_Trace); `place` is asked for
// only then.
void Settle_Declared(const Table_Def& table, int col, const std::vector<std::string>& cells, const Limits* limits,
                     const Declared_Value& taken, const std::function<Value_Place()>& place,
                     const Rule_Row* rule = nullptr);
// Nothing is left for Settle_Declared to do: the value was taken and no
// trace is installed.
bool Settled(const Declared_Value& taken);
// The same for a value a check kept (Column_Read).
bool Settled(const Column_Domain* declaration, const Domain_Read& read);

// What the editor's check read of column `col` of a rule taken from its file
// (Take_As_Editor keeps it with the rule): the same declaration and value,
// where it was kept and holds for a reader with `limits` (a declaration
// bounded by a limit needs them); nullptr where none is kept.
const Column_Read* Kept_Read(const Rule_Row& rule, int col, const Limits* limits);
// Read_Declared for a rule taken from its file: the check's read where it
// kept it and the value was taken, else read now.
Domain_Read Read_Taken(const Table_Def& table, int col, const Rule_Row& rule, const Limits* limits,
                       const Value_Place& place);

// What a reader took from one declared column (Read_Declared): tests follow
// every value from the file into the image or export with it.
struct Value_Trace {
  std::string file;
  std::string entry;
  std::string attribute;
  Domain_Read value;
};
// Installs the observer of every declared value read (tests only; an empty
// function removes it). Returns the one installed before.
std::function<void(const Value_Trace&)> Set_Value_Trace(std::function<void(const Value_Trace&)> trace);

// ---- Grids ---------------------------------------------------------------------

// Sizes the grid (columns, header + rule rows) and sets the column editors,
// items, widths, hidden and read-only columns. Once, at window creation.
void Setup_Grid(const Table_Def& table, plat::Grid_Model& grid);
// Header texts and hints from UI_Texts.
void Apply_Grid_Texts(const Table_Def& table, plat::Grid_Model& grid);
// Every rule row reset: the row number in column 0, "Y" in the enable
// column, every other cell empty.
void Clear_Grid(const Table_Def& table, plat::Grid_Model& grid);
// Where a load stopped: the rule (from 1) whose required attribute is missing.
struct Load_Stop {
  int row = 0;
  std::string attribute;
};
// Fills rows 1.. from `rows` (at most table.rows): each column takes its
// attribute's value, or its `missing` value; then the table's load hook;
// then, left to right, a list that takes only its items empties a value that
// is not an item of its cell.
// A row without a required attribute stops the fill there and is returned:
// that row keeps the cells of the columns before the missing attribute, the
// rows before it stay filled.
// The cells a row shows once loaded, by column: each column's attribute, or
// its `missing` value; a box or a list of fixed items the value of which its
// text is a spelling (Col_Kind), or the value the window shows for a text
// that is none (added to `unshown`); then the table's load hook. What the
// editor checks and saves is what the image reads through the columns'
// declarations.
std::vector<std::string> Loaded_Cells(const Table_Def& table, const Raw_Row& raw,
                                      std::vector<Unshown_Cell>* unshown = nullptr);
// The lists of row `row` of `grid` that take only their items, whose items
// depend on the row (a cell of the row, the limits), left to right: each
// cell's value is the item its text spells among those the cell offers
// once the lists before it hold what was taken of them, or none (added to
// `unshown`). `cells` are the row's loaded cells; the grid's list cells
// before the last are left holding what was taken. The window's fill and
// the build's take both go through it.
void Take_Row_Items(const Table_Def& table, plat::Grid_Model& grid, int row, std::vector<std::string>& cells,
                    std::vector<Unshown_Cell>* unshown);
// The first column (from 1) whose required attribute the row lacks; 0 when none.
int Missing_Required(const Table_Def& table, const Raw_Row& raw);
std::optional<Load_Stop> Fill_Grid(const Table_Def& table, const std::vector<Raw_Row>& rows,
                                   plat::Grid_Model& grid);
// With table.number_enabled: column 0 of every rule row gets the row's
// index among the enabled rows (from 1), or "" when the row is not enabled.
void Index_Row_Build(const Table_Def& table, plat::Grid_Model& grid);
// Sets the items of the table's position lists from the limits.
void Set_Position_Lists(const Table_Def& table, const Limits& limits, plat::Grid_Model& grid);
// Row `row` of the grid holds a rule: its key cell is not blank (not empty
// with Table_Def::blank_key_is_rule).
bool Is_Rule(const Table_Def& table, const plat::Grid_Model& grid, int row);
// The same for a row's cells (by column).
bool Is_Rule_Key(const Table_Def& table, const std::string& key);
// The cells of row `row` of the grid, by column, as a rule taken from it
// holds them (Rules_Of): cell check boxes give "Y" / "N".
std::vector<std::string> Row_Cells(const Table_Def& table, const plat::Grid_Model& grid, int row);
// The rules of a grid: every row that holds one, in row order, whatever rows
// without a key stand between them. Cell check boxes give "Y" / "N".
Rule_Rows Rules_Of(const Table_Def& table, const plat::Grid_Model& grid);

// ---- Tables bound to a model ---------------------------------------------------
// A table may show a list held by a model (the variables of the selected
// server) instead of a section of the file: it is drawn from the list's rows
// of cell texts and taken back into it after each row command.
struct Bound_Rows {
  std::vector<std::vector<std::string>> rows;  // cells by column index
  bool editable = true;  // false: shown read-only, never taken back
};
struct Table_Binding {
  // The list as rows now; nullopt when nothing is bound (the table is then
  // read-only and its row commands do nothing).
  std::function<std::optional<Bound_Rows>()> rows;
  // Takes the table's rules into the list.
  std::function<void(const Rule_Rows&)> take;
};
// Fills rows 1.. from cell texts (at most the grid's rows; column 0 keeps
// the row number).
void Fill_Cells(const Table_Def& table, const std::vector<std::vector<std::string>>& rows,
                plat::Grid_Model& grid);

// ---- Check and save --------------------------------------------------------------

// Evaluates the editor's limits (fixed values, or read now).
Limits Read_Limits(const Editor_Def& def);
// Runs the checks of every table in order over its enabled rules; the first
// failure, or nullopt when all pass.
std::optional<Check_Failure> Check_Rules(const Editor_Def& def, const std::vector<Rule_Rows>& tables,
                                         const Limits& limits);
// The same, keeping what the checks read of each enabled rule (by table and
// rule; the rule's columns read through their declarations).
std::optional<Check_Failure> Check_Rules(const Editor_Def& def, const std::vector<Rule_Rows>& tables,
                                         const Limits& limits, std::vector<Reads_Block>& reads);
// The file's document: root, the version comment behind it, sections, one
// element per saved rule with the columns' attributes in column order, cell
// texts unchanged.
void Build_Rule_Document(const Editor_Def& def, const std::vector<Rule_Rows>& tables, pugi::xml_document& doc);
// The file's text as saved (no declaration, no indentation).
std::string Rule_File_Text(const Editor_Def& def, const std::vector<Rule_Rows>& tables);
// Writes the file whole; an existing file that is not well-formed (any
// existing file with `keep_old`: one whose rules were not all shown) is first
// kept as "<path>.bak". False with `error` ("Cannot write <path>: ...") when
// the file cannot be written; the old file is then intact.
bool Save_Rule_File(const Editor_Def& def, const std::vector<Rule_Rows>& tables, const std::string& path,
                    std::string* error = nullptr, bool keep_old = false);

// ---- Window texts -------------------------------------------------------------

// Caption and hint of button i (0 OK, 1 Cancel, 2 Delete Row, 3 Insert Row,
// 4 Copy Row, 5 Paste Row) from the descriptor's texts.
std::string Button_Caption(const Editor_Def& def, int i);
std::string Button_Hint(const Editor_Def& def, int i);

// ---- One editor's state --------------------------------------------------------

// The behaviour of an editor window over its grids, one grid per table. The
// window (rules/TFRule_Editor.h) owns the widgets and forwards to it; tests
// drive it with plat::TGridRows. Messages go through plat::Show_Message and
// plat::Ask_Question.
class Rule_Editor {
 public:
  Rule_Editor(const Editor_Def& def, std::vector<plat::Grid_Model*> grids);

  const Editor_Def& Def() const { return def_; }
  plat::Grid_Model& Grid(int table) const { return *grids_.at(static_cast<size_t>(table)); }

  // Window creation: sizes and column editors, then the texts.
  void Setup();
  void Set_Lang();
  // Each showing: limits, cleared grids, position lists, the file at `path`
  // loaded, every row's state set (Table_Def::row_state), copy flags cleared
  // (unless kept, or the load stopped), then the descriptor's on-show hook. A file
  // that cannot be read gives an error box naming it and empty tables; a
  // table with more rules than rows shows the first ones and one warning
  // naming the file and both counts. A missing section or a row without a
  // required attribute stops the load with one error box naming the file, the
  // section or the row and the attribute; what was loaded before stays.
  // Each of these loads left rules out: OK then keeps the old file as .bak.
  // `stopped_before`: the editor's own load of its data stopped before this
  // showing, so the copy flags stay as they were.
  void Show(const std::string& path, bool stopped_before = false);
  // OK: checks, then writes `path`. False (the window stays open) when a
  // check fails (its message shown) or the file cannot be written (an error
  // box naming it; the old file intact).
  bool Ok(const std::string& path);
  std::optional<Check_Failure> Check() const;
  std::vector<Rule_Rows> Rules() const;

  // The user ticked or unticked a check box in column `col` of table `table`:
  // an Enable box renumbers the table (Index_Row_Build); then, for a rule
  // row, the table's on_check_box hook.
  void Check_Box_Changed(int table, int col, int row = 0);
  // The user completed the edit of text cell (col, row): the table's
  // on_cell_edited hook.
  void Cell_Edited(int table, int col, int row);
  // The user picked `item` in the drop-down cell (col, row) of table
  // `table`: the table's pick hook.
  void Cell_Picked(int table, int col, int row, const std::string& item);
  // A double click on cell (col, row) of table `table` (row 0 the header,
  // column 0 the row numbers): on a data cell the column's double-click hook,
  // then, for every double click, Grid_DblClick_AutoSize.
  void Cell_Dbl_Click(int table, int col, int row);

  // Row commands on table `table` at its current row; a table with cell
  // check boxes uses the Grid_*_Row_CB helpers (Enable in column 1 ticked in
  // an emptied row). Then the table's after_row_command hook. Insert Row,
  // which pushes the last row out of the table, first asks when that row
  // holds a rule (No: nothing changes).
  void Delete_Row(int table);
  void Insert_Row(int table);
  void Copy_Row(int table);
  void Paste_Row(int table);
  // Move Up (`up`) / Move Down: the current row changes places with the row
  // above / below (every cell but the row number, with its check boxes);
  // the selection follows it, then the table's after_row_command hook (and
  // a bound table is taken into its list). Nothing moves at the first / last
  // row, nor in a table that cannot be edited. True when the rows moved.
  bool Move_Row(int table, bool up);
  bool Copied(int table) const { return copied_.at(static_cast<size_t>(table)); }

  // Binds table `table` to a model's list (see Table_Binding). The row
  // commands of a bound table take it into the list afterwards.
  void Bind(int table, Table_Binding binding);
  // Draws a bound table from its list: cleared, filled, and every cell
  // read-only when nothing editable is bound.
  void Draw(int table);
  // Takes a bound table into its list (nothing when it is not editable).
  void Take(int table);
  // An unbound table always is; a bound one while an editable list is bound.
  bool Editable(int table) const;
  // The last showing left rules of the file out (see Show).
  bool Partial_Load() const { return partial_; }
  // The words that the first message of the last showing began with, as
  // every other reader of the file refuses it (Load_Words); "" when the
  // showing said nothing.
  const std::string& Load_Verdict_Words() const { return words_; }

 private:
  const Editor_Def& def_;
  std::vector<plat::Grid_Model*> grids_;
  std::vector<bool> copied_;
  std::vector<Table_Binding> bindings_;
  Limits limits_;
  bool partial_ = false;
  std::string words_;
};

// ---- Registry --------------------------------------------------------------------

// Every editor built on the frame lists its descriptor in its owner's list
// (e.g. iiot::Rule_Editors()); the frame's tests run over all of them.
using Editor_List = std::vector<const Editor_Def*>;

}  // namespace rules
