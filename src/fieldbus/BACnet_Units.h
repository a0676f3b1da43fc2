#pragma once
// The BACnet engineering units: the name of every code of the standard's
// enumeration (0..236), the categories the unit picker offers, and the
// double-click action of the object editor's Eng. Unit cells.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class Grid_Model;
}

namespace fieldbus {

inline constexpr int BACnet_Unit_Count = 237;  // codes 0..236

// The names of the codes, by code.
const std::array<const char*, BACnet_Unit_Count>& BACnet_Units();
// The name of code `num_unit`; "unknown" for any number outside 0..236.
std::string Desc_Unit(long long num_unit);
// "-> " and the name of `code_text` read as a whole number as the Eng. Unit
// column's declaration reads one (Read_Whole_Number: blanks around it aside);
// a text that is none reads as -1, so "-> unknown".
std::string Unit_Label(const std::string& code_text);

// A category of the picker and its units' codes in list order. The 23
// categories together offer every code exactly once.
struct BACnet_Unit_Category {
  const char* name;
  std::vector<int> codes;
};
const std::vector<BACnet_Unit_Category>& BACnet_Unit_Categories();

// Asks the user for an engineering unit, starting from the cell's text: the
// text the cell takes, or nullopt when the user cancelled. The window library
// installs the picker dialog; without one a double click changes nothing.
using Eng_Unit_Picker = std::function<std::optional<std::string>(const std::string& current)>;
void Set_Eng_Unit_Picker(Eng_Unit_Picker picker);
// The double-click hook of the Eng. Unit columns: the picker over the cell.
void Pick_Eng_Unit(plat::Grid_Model& grid, int col, int row);

}  // namespace fieldbus
