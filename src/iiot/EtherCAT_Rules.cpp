/*
 * Declares the EtherCAT slave editor's two variable tables (Slave To Master, Master To Slave) and
 * its group editor: their columns, the value domains the image and the ESI export also read rows
 * through, the checks run on OK, and hooks that recompute the Length, Position, BitStart and Group
 * cells as the user edits. Both editor definitions are built once on first use and shared by the
 * readers below. Group names come from the group file, read at each showing into one list that
 * every hook uses. Calc_Position_Bit and Show_Group do the layout, and Import_IO_Link refills both
 * grids from the IO-Link channel file.
 */
#include "iiot/EtherCAT_Rules.h"

#include <algorithm>
#include <utility>

#include "iiot/EtherCAT_Import.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace iiot {

using rules::Check_Context;
using rules::Check_Def;
using rules::Column_Def;
using rules::Editor_Def;
using rules::Table_Def;

namespace {

// One entry per type of the Type list: a length of 0 marks the types (Array, String) whose size
// comes from the Length cell, and cell is the text a pick of the type writes into Length.
struct Type_Row {
  const char* name;
  int length;     // bytes the type fixes; 0: from the Length cell
  const char* cell;  // the Length cell the type puts
};
// The order here fixes the order of EtherCAT_Types and of Fixed_Types.
constexpr Type_Row Type_Table[] = {
    {"Bool", 1, "1"},   {"Int8", 1, "1"},   {"Int16", 2, "2"},   {"Int32", 4, "4"},   {"UInt8", 1, "1"},
    {"UInt16", 2, "2"}, {"UInt32", 4, "4"}, {"Float32", 4, "4"}, {"Array", 0, "10"}, {"String", 0, "10"},
};

// An exact, case-sensitive match, so "bool" or " Bool" finds no type and gives null.
const Type_Row* Find_Type(const std::string& type) {
  for (const Type_Row& t : Type_Table)
    if (type == t.name) return &t;
  return nullptr;
}

// Takes the column by value and makes its cells read-only, for the columns the editor fills
// itself.
Column_Def Computed(Column_Def c) {
  c.cells_read_only = true;
  return c;
}

// Length: from the type when the file has none. Group: never read, the
// editor computes it.
void Load_Variable(const rules::Raw_Row& raw, std::vector<std::string>& cells, int group_col) {
  // A Length is filled in only when the file row has none and the type is known; an unknown type
  // leaves the cell as loaded. The Group cell is always cleared because Show_Group refills it from
  // the group file.
  if (!raw.At(ecat_stm::Length))
    if (const Type_Row* t = Find_Type(cells[ecat_stm::Type])) cells[ecat_stm::Length] = t->cell;
  cells[static_cast<size_t>(group_col)].clear();
}

// Characters of an initial value as the image stores them: one byte per
// UTF-16 unit (a String's bytes; an Array's hexadecimal digits).
size_t Characters(const std::string& s) { return Text_Length(Text_Measure::One_Byte_Per_Character, s); }

// Lower-case a..f pass because the text is upper-cased first; an empty text passes, and odd digit
// counts are refused by the caller, not here.
bool Hex_Digits(const std::string& s) {
  for (char ch : Upper_Case(s))
    if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'))) return false;
  return true;
}

// The types whose bytes the type fixes, in list order.
std::vector<std::string> Fixed_Types() {
  // Every type of Type_Table but Array and String.
  std::vector<std::string> v;
  for (const Type_Row& t : Type_Table)
    if (t.length != 0) v.emplace_back(t.name);
  return v;
}

// A test on the Type cell (the Type column's own declaration takes the names
// exactly, so the upper-cased test holds only on rows whose Type it takes).
rules::Cell_Test Type_In(std::vector<std::string> types) { return rules::Item_In(ecat_stm::Type, std::move(types)); }

// What the columns of a variable table hold; the image and the ESI export
// read them through these declarations. The texts: the editor's Length
// messages of Array and of String.
void Declare_Variable_Columns(Table_Def& t, int table, int array_length_text, int string_length_text) {
  using rules::Holds;
  using rules::When;
  // The layout gives the Position, BitStart and Group columns of the table, which sit at different
  // indexes in the two tables because only Slave To Master has an InitValue column.
  const Var_Layout layout = Layout_Of(table);
  // The Type must be present and must be one of the listed names.
  t.columns[ecat_stm::Type].domains = {Holds(Items(EtherCAT_Types()).Required())};
  // Array and String take their size from Length. For the other types the
  // image and the ESI export take the type's bytes; only the ESI export's
  // count of the input bytes adds a Slave To Master Length (an 8-bit count,
  // blank 0), and no reader takes a Master To Slave one.
  t.columns[ecat_stm::Length].domains = {
      When(Holds(Whole(1, 255).Required(), array_length_text), {Type_In({"Array"})}),
      When(Holds(Whole(1, 255).Required(), string_length_text), {Type_In({"String"})})};
  if (table == Slave_To_Master)
    t.columns[ecat_stm::Length].domains.push_back(
        When(Holds(Whole_Field<uint8_t>().Default(0)), {Type_In(Fixed_Types())}));
  // Computed by the editor; blank stands for 0.
  t.columns[static_cast<size_t>(layout.position)].domains = {Holds(Whole_Field<uint32_t>().Default(0))};
  t.columns[static_cast<size_t>(layout.bit)].domains = {Holds(Whole_Field<uint8_t>().Default(0))};
  // Master To Slave has no InitValue column, so it gets no InitValue domains.
  if (table != Slave_To_Master) return;
  // An integer type's value fits its bytes in its signed or its unsigned
  // form; a Bool keeps bit 0 of any 64-bit number; a Float32 a number its
  // float holds; String and Array are texts whose limit spans Type and Length
  // (EtherCAT_Init_Value_Fault), counted one byte per character as stored.
  // Blank: no initial value.
  t.columns[ecat_stm::InitValue].domains = {
      When(Holds(Whole(-128, 255)), {Type_In({"Int8", "UInt8"})}),
      When(Holds(Whole(-32768, 65535)), {Type_In({"Int16", "UInt16"})}),
      When(Holds(Whole(INT32_MIN, UINT32_MAX)), {Type_In({"Int32", "UInt32"})}),
      When(Holds(Whole_Field<int64_t>()), {Type_In({"Bool"})}),
      When(Holds(Decimal_Number()), {Type_In({"Float32"})}),
      When(Holds(Text_Up_To(0, Text_Measure::One_Byte_Per_Character)), {Type_In({"String", "Array"})})};
}

// The initial value against its Type and Length (after the Length check).
Check_Def Init_Value_Check() {
  // Runs after the Length check and says nothing when Length has no declared number, so a row with
  // a refused Length gets one message, not two. The fault's holds text is kept in the context for
  // the message, and its text id picks a message about the whole row.
  return {"initial value", [](Check_Context& c) -> std::optional<std::string> {
            if (!c.table || !c.row) return std::nullopt;
            const std::optional<int64_t> length = c.Declared_Number(ecat_stm::Length);
            if (!length) return std::nullopt;
            const auto fault = EtherCAT_Init_Value_Fault(c.Cell(ecat_stm::Type), *length, c.Cell(ecat_stm::InitValue));
            if (!fault) return std::nullopt;
            c.holds = fault->holds;
            if (fault->text != 0) return c.Row_Message(fault->text);
            return rules::Column_Message(c, ecat_stm::InitValue, fault->holds);
          },
          -1, {ecat_stm::InitValue, ecat_stm::Type, ecat_stm::Length}};
}

// The group lists of the last showing (the Group column's source).
Group_Lists& Shown_Groups() {
  // A function-local static shared by every hook of both tables; it is assigned only in on_show,
  // so Group cells follow the group file as it was at the last showing.
  static Group_Lists groups;
  return groups;
}
const std::vector<TGroup>& Groups_Of(int table) {
  return table == Slave_To_Master ? Shown_Groups().stom : Shown_Groups().mtos;
}

// The computed columns follow the user's edits: a picked type sets the
// Length cell, the groups (a row with a Type is a variable) and the
// positions; an edited Enable, Type or Length the positions, a Type the
// groups too; an Enable box the groups and the positions; every row command
// the groups and (but Insert) the positions, the Length cells' editability
// following the rows.
void Add_Computed_Hooks(Table_Def& t, int table) {
  // Both layout and table are captured by value, so each hook keeps its own table's columns.
  const Var_Layout layout = Layout_Of(table);
  t.row_state = Set_Length_Editable;
  // VarSetLength runs first so that Calc_Position_Bit reads the Length the newly picked type puts.
  t.on_pick = [layout, table](plat::Grid_Model& grid, int col, int row, const std::string&) {
    if (col != ecat_stm::Type) return;
    VarSetLength(grid, row);
    Show_Group(grid, layout, Groups_Of(table));
    Calc_Position_Bit(grid, layout);
  };
  t.on_cell_edited = [layout, table](plat::Grid_Model& grid, int col, int) {
    if (col == ecat_stm::Type) Show_Group(grid, layout, Groups_Of(table));
    if (col == ecat_stm::Enable || col == ecat_stm::Type || col == ecat_stm::Length) Calc_Position_Bit(grid, layout);
  };
  t.on_check_box = [layout, table](plat::Grid_Model& grid, int col, int) {
    if (col != ecat_stm::Enable) return;
    Show_Group(grid, layout, Groups_Of(table));
    Calc_Position_Bit(grid, layout);
  };
  // A Paste changes only its row, so only that row's Length editability is reset; every other
  // command can move rows, so each data row from 1 up is rechecked.
  t.after_row_command = [layout, table](plat::Grid_Model& grid, rules::Row_Command command, int row) {
    if (command == rules::Row_Command::Paste)
      Set_Length_Editable(grid, row);
    else
      for (int r = 1; r < grid.RowCount(); ++r) Set_Length_Editable(grid, r);
    Show_Group(grid, layout, Groups_Of(table));
    if (command != rules::Row_Command::Insert) Calc_Position_Bit(grid, layout);
  };
}

// The key column is Type: a row with a Type counts as a variable.
Table_Def Variable_Table(const char* section, int tab) {
  Table_Def t;
  t.section = section;
  t.tab_text = tab;
  t.rows = EtherCAT_Rows;
  t.key_column = ecat_stm::Type;
  t.enable_column = ecat_stm::Enable;
  t.error_text = 3751;
  t.delete_text = 3733;
  return t;
}

Editor_Def Make_Slave() {
  Table_Def stm = Variable_Table("EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master", 3734);
  stm.columns = {rules::Row_Number_Col(3714, 40),
                 rules::Cell_Check_Col("Enable", 3715, 3724, 50, "Y"),
                 rules::List_Col("Type", 3716, 3725, 120, EtherCAT_Types()),
                 rules::Text_Col("Length", 3717, 3726, 100),
                 rules::Text_Col("Name", 3719, 3728, 280),
                 rules::Text_Col("InitValue", 3720, 3729, 100),
                 Computed(rules::Text_Col("Position", 3721, 3730, 100)),
                 Computed(rules::Text_Col("BitStart", 3722, 3731, 100)),
                 Computed(rules::Text_Col("Group", 3759, 3761, 100)),
                 rules::Text_Col("Mnemonic", 3723, 3732, 100)};
  // The ecat_stm indexes serve both tables for Enable, Type, Length and Name, which the two tables
  // lay out alike.
  stm.on_load = [](const rules::Raw_Row& raw, std::vector<std::string>& cells, auto*) {
    Load_Variable(raw, cells, ecat_stm::Group);
  };
  // The columns on_load fills, Length (when missing) and Group.
  stm.on_load_sets = {ecat_stm::Length, ecat_stm::Group};
  Declare_Variable_Columns(stm, Slave_To_Master, 3752, 3756);
  // In this order: Type, Length, the InitValue domain, then the check spanning Type, Length and
  // InitValue, which needs Length read first.
  stm.checks = {rules::Domain_Check(ecat_stm::Type), rules::Domain_Check(ecat_stm::Length),
                rules::Domain_Check(ecat_stm::InitValue), Init_Value_Check()};
  Add_Computed_Hooks(stm, Slave_To_Master);

  Table_Def mts = Variable_Table("EtherCAT_Slave_Variables/EtherCAT_Master_To_Slave", 3735);
  mts.columns = {rules::Row_Number_Col(3736, 40),
                 rules::Cell_Check_Col("Enable", 3737, 3744, 50, "Y"),
                 rules::List_Col("Type", 3738, 3745, 120, EtherCAT_Types()),
                 rules::Text_Col("Length", 3739, 3746, 100),
                 rules::Text_Col("Name", 3740, 3747, 280),
                 Computed(rules::Text_Col("Position", 3741, 3748, 100)),
                 Computed(rules::Text_Col("BitStart", 3742, 3749, 100)),
                 Computed(rules::Text_Col("Group", 3760, 3762, 100)),
                 rules::Text_Col("Mnemonic", 3743, 3750, 100)};
  mts.on_load = [](const rules::Raw_Row& raw, std::vector<std::string>& cells, auto*) {
    Load_Variable(raw, cells, ecat_mts::Group);
  };
  mts.on_load_sets = {ecat_stm::Length, ecat_mts::Group};
  // The same message id is passed for both the Array and the String Length message.
  Declare_Variable_Columns(mts, Master_To_Slave, 3758, 3758);
  // No InitValue checks, since this table has no InitValue column.
  mts.checks = {rules::Domain_Check(ecat_mts::Type), rules::Domain_Check(ecat_mts::Length)};
  Add_Computed_Hooks(mts, Master_To_Slave);

  Editor_Def d;
  d.window = "TFEtherCATSlave";
  d.instance = "FEtherCATSlave";
  d.caption = 3700;
  d.buttons = 3702;
  d.width = 1200;
  d.height = 337;
  d.file = [] { return EtherCAT_Slave_File; };
  d.root = "EtherCAT_Slave";
  d.version = "1.006";
  d.tables = {std::move(stm), std::move(mts)};
  d.move_buttons = true;
  // The Import button asks first, then replaces the contents of both grids.
  d.extra_buttons = {{"Btn_Import_IO_Link", 3763, 3764, [](rules::Rule_Editor& editor, int) {
                        Import_IO_Link(editor.Grid(Slave_To_Master), editor.Grid(Master_To_Slave));
                      }}};
  // The group file is read again at each showing, then the Group column of both grids is filled
  // from it.
  d.on_show = [](rules::Rule_Editor& editor) {
    Shown_Groups() = Read_Group_Lists(EtherCAT_Group_Def().file());
    for (int t : {Slave_To_Master, Master_To_Slave}) Show_Group(editor.Grid(t), Layout_Of(t), Groups_Of(t));
  };
  return d;
}

// The headers array holds four text ids, one per column; error is the message for a Num_Variables
// outside 1 to 256, and total the message when the counts of all rows sum past EtherCAT_Rows.
Table_Def Group_Table(const char* section, int tab, int headers[4], int error, int total) {
  Table_Def t;
  t.section = section;
  t.tab_text = tab;
  t.rows = EtherCAT_Groups;
  t.key_column = ecat_group::Group_Name;
  t.error_text = 3825;
  t.delete_text = 3822;
  t.header_hints = false;
  t.columns = {rules::Row_Number_Col(headers[0], 40), rules::Text_Col("Group_Name", headers[1], 0, 300),
               rules::Text_Col("Num_Variables", headers[2], 0, 100),
               rules::Text_Col("Mnemonic", headers[3], 0, 300)};
  // Each group takes 1 to 256 variables (in the program's integer forms).
  t.columns[ecat_group::Num_Variables].domains = {rules::Holds(Whole(1, EtherCAT_Rows).Required(), error)};
  t.checks = {rules::Domain_Check(ecat_group::Num_Variables)};
  t.after_rows = {rules::Sum_Check(ecat_group::Num_Variables, EtherCAT_Rows, total)};
  return t;
}

Editor_Def Make_Group() {
  int stom[4] = {3816, 3817, 3823, 3818};
  int mtos[4] = {3819, 3820, 3824, 3821};
  Editor_Def d;
  d.window = "TFEtherCATSlave_Group";
  d.instance = "FEtherCATSlave_Group";
  d.caption = 3800;
  d.buttons = 3802;
  d.width = 800;
  d.height = 337;
  d.file = [] { return EtherCAT_Slave_Group_File; };
  d.root = "PROFINET_Master_to_Modbus_TCP_Master";
  d.version = "1.006";
  d.tables = {Group_Table("Slave_to_Master", 3814, stom, 3826, 3827),
              Group_Table("Master_to_Slave", 3815, mtos, 3828, 3829)};
  return d;
}

}  // namespace

// Built once, in Type_Table order; it is both the Type column's pick list and its domain.
const std::vector<std::string>& EtherCAT_Types() {
  static const std::vector<std::string> types = [] {
    std::vector<std::string> v;
    for (const Type_Row& t : Type_Table) v.emplace_back(t.name);
    return v;
  }();
  return types;
}

// The byte count of a fixed type ("Int16" gives 2), nothing for Array, String or an unknown name.
std::optional<int> Fixed_Type_Length(const std::string& type) {
  const Type_Row* t = Find_Type(type);
  if (!t || t->length == 0) return std::nullopt;
  return t->length;
}

// The type is trimmed before the compare. For String and Array a text of spaces counts as given,
// since the spaces are part of the value; for the other types the value is trimmed first.
bool Init_Value_Given(const std::string& type, const std::string& init) {
  const std::string t = Trim(type);
  return t == "String" || t == "Array" ? !init.empty() : !Trim(init).empty();
}

// Only String and Array values are tested here; the other types' ranges are the InitValue column's
// domains. Array, Length 2: "0A1" gives 3753 (odd digit count), "0A1B2C" gives 3754 (three pairs),
// "0G" gives 3755 (not hexadecimal), in that order. String, Length 5: "abcdef" gives 3757.
std::optional<Init_Value_Fault> EtherCAT_Init_Value_Fault(const std::string& type, int64_t length,
                                                          const std::string& init) {
  if (!Init_Value_Given(type, init)) return std::nullopt;
  const std::string t = Trim(type);
  if (t == "Array") {
    const std::string holds = "at most " + std::to_string(length) + " pairs of hexadecimal digits (0..9, A..F)";
    const size_t digits = Characters(init);
    if (digits % 2 != 0) return Init_Value_Fault{3753, holds};
    if (length < static_cast<int64_t>(digits / 2)) return Init_Value_Fault{3754, holds};
    if (!Hex_Digits(init)) return Init_Value_Fault{3755, holds};
  } else if (t == "String") {
    if (length < static_cast<int64_t>(Characters(init)))
      return Init_Value_Fault{3757, "a text of at most " + std::to_string(length) + " characters"};
  }
  return std::nullopt;
}

// Reads one stored row of `table` through the editor's declarations, for the image and the ESI
// export. A value the editor's OK would refuse makes Read_Taken, or the initial-value test here,
// throw Value_Range_Error naming its place.
EtherCAT_Var Read_EtherCAT_Var(int table, const rules::Rule_Row& rule, const Value_Place& place) {
  const rules::Table_Def& def = EtherCAT_Slave_Def().tables.at(static_cast<size_t>(table));
  const Var_Layout layout = Layout_Of(table);
  const std::vector<std::string>& cells = rule.cells;
  const auto read = [&](int col) { return rules::Read_Taken(def, col, rule, nullptr, place); };
  EtherCAT_Var v;
  // In the order of the editor's checks.
  v.type = read(ecat_stm::Type).text;
  // A Length read already kept for the row decides whether a declaration applies; otherwise the
  // declarations are matched against the cells. With none applying, v.length is not read from the
  // row.
  const rules::Column_Read* kept_length = rules::Kept_Read(rule, ecat_stm::Length, nullptr);
  if (kept_length ? kept_length->declaration : rules::Domain_At(def, ecat_stm::Length, cells))
    v.length = read(ecat_stm::Length).number;
  if (table == Slave_To_Master) {
    const Domain_Read init = read(ecat_stm::InitValue);
    v.init_text = cells[ecat_stm::InitValue];
    v.has_init = Init_Value_Given(v.type, v.init_text);
    v.init_number = init.number;
    v.init_decimal = init.decimal;
    // The same test Init_Value_Check runs in the editor, so a file the editor's OK refuses is
    // refused here too.
    if (const auto fault = EtherCAT_Init_Value_Fault(v.type, v.length, v.init_text))
      throw Value_Range_Error(rules::Rule_Value_Message(place, def, rule, ecat_stm::InitValue, fault->holds));
  }
  v.position = read(layout.position).number;
  v.bit = read(layout.bit).number;
  v.name = cells[ecat_stm::Name];
  return v;
}

// Built on the first call and shared afterwards, so every reader sees the same table definitions.
const rules::Editor_Def& EtherCAT_Slave_Def() {
  static const Editor_Def d = Make_Slave();
  return d;
}

const rules::Editor_Def& EtherCAT_Group_Def() {
  static const Editor_Def d = Make_Group();
  return d;
}

// An unknown type leaves the row untouched. Picking Array sets Length to "10" and leaves it
// editable; picking Int32 sets "4" and makes it read-only.
void VarSetLength(plat::Grid_Model& grid, int row) {
  const Type_Row* t = Find_Type(grid.Cells(ecat_stm::Type, row));
  if (!t) return;
  grid.Set_Cells(ecat_stm::Length, row, t->cell);
  grid.Set_Read_Only(ecat_stm::Length, row, t->length != 0);
}

// A non-empty type that is not in the list keeps its Length cell's current editability.
void Set_Length_Editable(plat::Grid_Model& grid, int row) {
  const std::string type = grid.Cells(ecat_stm::Type, row);
  if (const Type_Row* t = Find_Type(type))
    grid.Set_Read_Only(ecat_stm::Length, row, t->length != 0);
  else if (Trim(type).empty())
    grid.Set_Read_Only(ecat_stm::Length, row, false);  // a clear row
}

namespace {
// The Enable box of the row (the cell's text where it has no box).
bool Enabled(const plat::Grid_Model& grid, int row) {
  // The check box state wins where the cell has one; otherwise only a trimmed "Y" counts as
  // enabled.
  if (grid.Has_Check(ecat_stm::Enable, row)) return grid.Checked(ecat_stm::Enable, row);
  return Trim(grid.Cells(ecat_stm::Enable, row)) == "Y";
}
}  // namespace

// Lays out the enabled variables in row order: consecutive Bools fill the bits of one byte, and a
// non-Bool after a partly filled byte starts on the next byte. Example: Bool, Bool, Int16, Bool,
// String of Length 5, UInt8 gives 0.0, 0.1, 1.0 (byte advances to 3), 3.0, 4.0 (the String takes 6
// bytes, to 10), and 10.0.
void Calc_Position_Bit(plat::Grid_Model& grid, const Var_Layout& layout) {
  int64_t byte = 0;
  int bit = 0;
  bool bool_run = false;
  grid.Begin_Update();
  for (int r = 1; r < grid.RowCount(); ++r) {
    const std::string type = grid.Cells(ecat_stm::Type, r);
    if (Trim(type).empty()) continue;
    // A disabled row gets 0 and 0 and does not end a Bool run, just as a blank row does not.
    if (!Enabled(grid, r)) {
      grid.Set_Cells(layout.position, r, "0");
      grid.Set_Cells(layout.bit, r, "0");
      continue;
    }
    if (type == "Bool") {
      if (!bool_run) {
        bool_run = true;
        bit = 0;
      }
      grid.Set_Cells(layout.position, r, std::to_string(byte));
      grid.Set_Cells(layout.bit, r, std::to_string(bit));
      // The ninth Bool of a run lands at bit 0 of the next byte.
      if (++bit == 8) {
        bit = 0;
        ++byte;
      }
      continue;
    }
    if (bool_run) {
      if (bit > 0) ++byte;
      bit = 0;
      bool_run = false;
    }
    grid.Set_Cells(layout.position, r, std::to_string(byte));
    grid.Set_Cells(layout.bit, r, "0");
    if (const auto fixed = Fixed_Type_Length(type)) {
      byte += *fixed;
      continue;
    }
    // Length is read through the table's declarations; a blank, unreadable or negative Length
    // counts as 0.
    const rules::Table_Def& table = EtherCAT_Slave_Def().tables.at(static_cast<size_t>(layout.table));
    const int64_t length = std::max<int64_t>(
        rules::Cell_Number(table, ecat_stm::Length, rules::Row_Cells(table, grid, r)).value_or(0), 0);
    // A String takes one byte more than its Length: Length 10 takes 11 bytes.
    byte += type == "String" ? length + 1 : length;
  }
  grid.End_Update();
}

// Numbers only the enabled variable rows, in row order, and gives each the group whose run of
// Num_Var variables covers its index; other rows, and variables past the last group, get an empty
// Group cell.
void Show_Group(plat::Grid_Model& grid, const Var_Layout& layout, const std::vector<TGroup>& groups) {
  const rules::Table_Def& table = EtherCAT_Slave_Def().tables.at(static_cast<size_t>(layout.table));
  grid.Begin_Update();
  int64_t index = 0;  // of the enabled variable, as the build counts them
  for (int r = 1; r < grid.RowCount(); ++r) {
    std::string name;
    if (rules::Is_Rule(table, grid, r) && Enabled(grid, r))
      if (const std::optional<size_t> k = EtherCAT_Group_Of(groups, index++)) name = groups[*k].Name;
    grid.Set_Cells(layout.group, r, name);
  }
  grid.End_Update();
}

// A group row whose Num_Variables gives no number counts 0, so it covers no variables.
std::vector<TGroup> EtherCAT_Groups_Of(int table, const rules::Rule_Rows& rules, const std::string& path) {
  const rules::Table_Def& def = EtherCAT_Group_Def().tables.at(static_cast<size_t>(table));
  std::vector<TGroup> groups;
  groups.reserve(rules.size());
  for (const rules::Rule_Row& rule : rules) {
    const Domain_Read n =
        rules::Read_Taken(def, ecat_group::Num_Variables, rule, nullptr, {path, rules::Rule_Place(def, rule.row)});
    groups.push_back({rule.Cell(ecat_group::Group_Name), n.has_number ? static_cast<int>(n.number) : 0});
  }
  return groups;
}

// Walks the running total of the counts, with a negative count taken as 0. Counts 3, 0, 2: indexes
// 0 to 2 give group 0, 3 and 4 give group 2, and 5 gives nothing.
std::optional<size_t> EtherCAT_Group_Of(const std::vector<TGroup>& groups, int64_t index) {
  int64_t end = 0;
  for (size_t k = 0; k < groups.size(); ++k) {
    end += std::max(groups[k].Num_Var, 0);
    if (index < end) return k;
  }
  return std::nullopt;
}

Group_Lists Read_Group_Lists(const std::string& path) {
  const rules::Editor_Def& def = EtherCAT_Group_Def();
  // The group file is taken as the group editor would take it; any refusal gives empty lists, so
  // no Group names are shown.
  const rules::Editor_Verdict taken = rules::Take_As_Editor(def, path, rules::Read_Limits(def));
  if (taken.status != rules::Editor_Verdict::Status::Taken) return {};
  try {
    return {EtherCAT_Groups_Of(Slave_To_Master, taken.tables.at(Slave_To_Master), path),
            EtherCAT_Groups_Of(Master_To_Slave, taken.tables.at(Master_To_Slave), path)};
  } catch (const Value_Range_Error&) {
    // The refusal is caught here, so it leaves both group lists empty.
    return {};  // a value its OK refuses: the build writes no groups
  }
}

// Returns true only when rows were imported. A No answer or a project with no channel file returns
// false with no message; a failed import shows its error and leaves both grids unchanged.
bool Import_IO_Link(plat::Grid_Model& stom, plat::Grid_Model& mtos) {
  if (plat::Ask_Question(Txt(3765), plat::Msg_Buttons::Yes_No) != plat::Msg_Answer::Yes) return false;
  const Import_Result r = Import_IO_Link_Rows(Device_Model);
  if (r.status == Import_Result::Status::No_File) return false;
  if (r.status == Import_Result::Status::Failed) {
    plat::Show_Error(r.error);
    return false;
  }
  const rules::Editor_Def& def = EtherCAT_Slave_Def();
  for (int t : {Slave_To_Master, Master_To_Slave}) {
    plat::Grid_Model& grid = t == Slave_To_Master ? stom : mtos;
    // Each grid is cleared first, so rows not imported are left blank rather than kept.
    rules::Clear_Grid(def.tables[static_cast<size_t>(t)], grid);
    grid.Begin_Update();
    for (const rules::Rule_Row& row : t == Slave_To_Master ? r.stom : r.mtos)
      for (size_t c = 1; c < row.cells.size() && static_cast<int>(c) < grid.ColCount(); ++c) {
        const int col = static_cast<int>(c);
        if (grid.Has_Check(col, row.row))
          grid.Set_Checked(col, row.row, row.cells[c] != "N");
        else
          grid.Set_Cells(col, row.row, row.cells[c]);
      }
    grid.End_Update();
  }
  // The counts include the rows left out: 300 Slave To Master rows report 300, of which the first
  // 256 were imported.
  if (r.left_out_stom || r.left_out_mtos)
    plat::Show_Message("The project file \"" + IOLink_SetAccess_File + "\" gives more rows than the tables have (" +
                           std::to_string(r.stom.size() + r.left_out_stom) + " Slave To Master, " +
                           std::to_string(r.mtos.size() + r.left_out_mtos) + " Master To Slave, " +
                           std::to_string(EtherCAT_Rows) + " rows each): only the first " +
                           std::to_string(EtherCAT_Rows) + " of each table were imported.",
                       plat::Msg_Kind::Warning);
  // The build's warnings about ports written without their IODD follow the truncation notice.
  for (const std::string& w : r.warnings) plat::Show_Message(w, plat::Msg_Kind::Warning);
  return true;
}

}  // namespace iiot
