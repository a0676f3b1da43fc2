#pragma once
// The EtherCAT slave's process data editor (EtherCAT_Slave.xml) and group
// editor (EtherCAT_Slave_Group.xml) as rule-editor descriptors, and the
// computed columns of the process data tables (positions, start bits,
// groups, the Length cell from the type) over plain grids. The editor
// windows, the ESI export (iiot/EtherCAT_ESI.h) and the image's EtherCAT
// section (image/EtherCAT_Section.h) all take these descriptors; the column
// numbers below are the vocabulary their readers use.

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
// bytes, Array and unknown types Length bytes; a disabled row shows 0/0.
// Rows with an empty Type get nothing and move nothing.
void Calc_Position_Bit(plat::Grid_Model& grid, const Var_Layout& layout);

struct TGroup {
  std::string Name;
  int Num_Var = 0;
};
// The groups of each direction as the group file lists them (missing,
// unreadable or without the section: none).
struct Group_Lists {
  std::vector<TGroup> stom, mtos;
};
Group_Lists Read_Group_Lists(const std::string& path);

// The Group column: the groups take the enabled rows in order, each as many
// as its count (groups of 0 or less are skipped); disabled rows and the rows
// behind the last group's share are left empty.
void Show_Group(plat::Grid_Model& grid, const Var_Layout& layout, const std::vector<TGroup>& groups);

// The Import IO Link command on the editor's two grids (rows read by
// Import_IO_Link_Rows, iiot/EtherCAT_Import.h): asks text 3765; on
// Yes reads the file first, and only when it was read clears both tables and
// fills them (no positions or groups computed). A file that cannot be taken
// gives an error box and changes nothing; rows beyond a table's 256 are left
// out with one warning. True when the tables were replaced.
bool Import_IO_Link(plat::Grid_Model& stom, plat::Grid_Model& mtos, const std::string& path,
                    const std::string& project_folder);

}  // namespace iiot
