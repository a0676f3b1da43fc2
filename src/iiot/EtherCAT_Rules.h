#pragma once
// The EtherCAT slave's process data editor (EtherCAT_Slave.xml) and group
// editor (EtherCAT_Slave_Group.xml) as rule-editor descriptors, and the
// computed columns of the process data tables (positions, start bits,
// groups, the Length cell from the type) over plain grids. The editor
// windows, the ESI export (iiot/EtherCAT_ESI.h) and the image's EtherCAT
// section (image/EtherCAT_Section.h) all take these descriptors; the column
// numbers below are the vocabulary their readers use.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "iiot/EtherCAT_Columns.h"
#include "platform/Grid_Model.h"
#include "rules/Rule_Frame.h"

namespace iiot {

const rules::Editor_Def& EtherCAT_Slave_Def();
const rules::Editor_Def& EtherCAT_Group_Def();

// ---- Types ----------------------------------------------------------------------

// The ten type names in list order: Bool, Int8, Int16, Int32, UInt8, UInt16,
// UInt32, Float32, Array, String (compared exactly everywhere).
const std::vector<std::string>& EtherCAT_Types();
// The bytes a type fixes (1, 2 or 4); nullopt for Array, String and any
// other text (their Length cell gives the size).
std::optional<int> Fixed_Type_Length(const std::string& type);

// ---- Initial values ----------------------------------------------------------------

// Whether an Init Value cell gives a value: String and Array keep their text
// as typed, so any text that is not empty does; the other types a text that
// is not blank.
bool Init_Value_Given(const std::string& type, const std::string& init);

// Why a given initial value cannot be stored as typed: the editor's row text
// (0: the frame's message naming the column) and what the value must be, in
// the words of the editor's and of the build's message.
struct Init_Value_Fault {
  int text = 0;
  std::string holds;
};
// The limit of an initial value that spans the Type and Length columns, one
// function for the editor's OK, the image and the ESI export: an "Array" of
// `length` bytes takes an even number of hexadecimal digits, two a byte; a
// "String" at most `length` characters (UTF-16 units: the image keeps one
// byte of each). nullopt when the value passes, is not given, or the type is
// another (its declaration says what it holds).
std::optional<Init_Value_Fault> EtherCAT_Init_Value_Fault(const std::string& type, int64_t length,
                                                          const std::string& init);

// ---- A variable as the image and the ESI export take it -----------------------------

// An enabled row of a variable table, each column read through its
// declaration as the editor's OK checks it.
struct EtherCAT_Var {
  std::string type;      // one of EtherCAT_Types()
  int64_t length = 0;    // the Length cell: 1..255 for Array and String; for the other types 0..255
                         // (blank 0) in Slave To Master, not read (0) in Master To Slave
  int64_t position = 0;  // 0..4294967295 (blank 0)
  int64_t bit = 0;       // 0..255 (blank 0)
  std::string name;
  // Slave To Master: the initial value, when given; its number for Bool and
  // the integer types, its float for Float32, its text as typed for every type.
  bool has_init = false;
  int64_t init_number = 0;
  float init_decimal = 0;
  std::string init_text;
};
// Reads rule `rule` of table `table` (Slave_To_Master or Master_To_Slave),
// its cells as the editor saves them; a value its OK refuses throws
// Value_Range_Error with
// the range message naming `place` (file and entry), the attribute and the
// value.
EtherCAT_Var Read_EtherCAT_Var(int table, const rules::Rule_Row& rule, const Value_Place& place);

// ---- Computed columns ------------------------------------------------------------

// The Length cell of `row` from its Type: "1"/"2"/"4" and read-only for the
// eight fixed types, "10" and editable for Array and String; any other text
// leaves the cell and its editability alone.
void VarSetLength(plat::Grid_Model& grid, int row);
// Only the editability of the Length cell from the row's Type (a pasted row
// keeps its Length); a row without a type has an editable Length cell.
void Set_Length_Editable(plat::Grid_Model& grid, int row);

// Positions and start bits of the enabled variables (the Enable box ticked,
// or an Enable text "Y" in a grid without boxes): Bools packed eight to a
// byte, every other type from the next whole byte on, String taking Length + 1
// bytes, Array and unknown types Length bytes (the Length as its declaration
// reads it, rules::Cell_Number; 0 where that gives none); a disabled row
// shows 0/0. Rows with an empty Type get nothing and move nothing.
void Calc_Position_Bit(plat::Grid_Model& grid, const Var_Layout& layout);

// ---- Groups ---------------------------------------------------------------------

struct TGroup {
  std::string Name;
  int Num_Var = 0;
};
// The groups of one direction as the image writes them, from the rules of
// table `table` (Slave_To_Master or Master_To_Slave) of the group file at
// `path` as its editor takes them (rules::Take_As_Editor): each rule one
// group, in order, its name as saved and its Num_Variables read through its
// declaration. A value the editor's OK refuses throws Value_Range_Error
// naming the file and the row.
std::vector<TGroup> EtherCAT_Groups_Of(int table, const rules::Rule_Rows& rules, const std::string& path);
// The group (its place in `groups`) of the enabled variable `index` (from 0)
// of a direction: the groups take the enabled variables in order, each as
// many as its count (a count of 0 or less takes none); nullopt behind the
// last group's share. The image's group index and the editor's Group column
// both come from here.
std::optional<size_t> EtherCAT_Group_Of(const std::vector<TGroup>& groups, int64_t index);
// The groups of each direction as the build writes them (EtherCAT_Groups_Of
// on the group file as its editor takes it); none for a missing file, and
// none for a file that its editor refuses (the build then stops).
struct Group_Lists {
  std::vector<TGroup> stom, mtos;
};
Group_Lists Read_Group_Lists(const std::string& path);

// The Group column: the group of each enabled rule (a row with a Type,
// counted as the build counts its variables) from EtherCAT_Group_Of; disabled
// rows, rows without a Type and the rules behind the last group's share are
// left empty.
void Show_Group(plat::Grid_Model& grid, const Var_Layout& layout, const std::vector<TGroup>& groups);

// The Import IO Link command on the editor's two grids (rows of the active
// project's channel file as the build lays it out: Import_IO_Link_Rows,
// iiot/EtherCAT_Import.h): asks text 3765; on Yes reads the rows first, and
// only when they were read clears both tables and fills them (no positions
// or groups computed). A project the build refuses gives an error box and
// changes nothing; rows beyond a table's 256 are left out with one warning,
// and the build's warning about ports written without their IODD is shown.
// True when the tables were replaced.
bool Import_IO_Link(plat::Grid_Model& stom, plat::Grid_Model& mtos);

}  // namespace iiot
