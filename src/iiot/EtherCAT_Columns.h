#pragma once
// The columns of the EtherCAT slave's files, the vocabulary of the editors'
// descriptors (iiot/EtherCAT_Rules.h), the import from the IO-Link channel
// file and the image's EtherCAT section.

namespace iiot {

// EtherCAT_Slave.xml: root EtherCAT_Slave, "SW_VERSION = 1.006"; two tables
// under EtherCAT_Slave_Variables.
namespace ecat_stm {  // EtherCAT_Slave_To_Master
enum Col { N, Enable, Type, Length, Name, InitValue, Position, BitStart, Group, Mnemonic };
}
namespace ecat_mts {  // EtherCAT_Master_To_Slave
enum Col { N, Enable, Type, Length, Name, Position, BitStart, Group, Mnemonic };
}
// EtherCAT_Slave_Group.xml: sections Slave_to_Master and Master_to_Slave.
namespace ecat_group {
enum Col { N, Group_Name, Num_Variables, Mnemonic };
}

// Tables of both descriptors, in their order.
enum EtherCAT_Table { Slave_To_Master = 0, Master_To_Slave = 1 };

inline constexpr int EtherCAT_Rows = 256;  // variables per direction
inline constexpr int EtherCAT_Groups = 16;  // groups per direction

// Where a table's columns are (Enable, Type and Length are 1, 2, 3 in both),
// and which table it is.
struct Var_Layout {
  int position, bit, group;
  int table;
};
inline Var_Layout Layout_Of(int table) {
  if (table == Slave_To_Master) return {ecat_stm::Position, ecat_stm::BitStart, ecat_stm::Group, Slave_To_Master};
  return {ecat_mts::Position, ecat_mts::BitStart, ecat_mts::Group, Master_To_Slave};
}
// The columns of a variable table, the row number's included.
inline int Column_Count(int table) {
  return (table == Slave_To_Master ? ecat_stm::Mnemonic : ecat_mts::Mnemonic) + 1;
}

}  // namespace iiot
