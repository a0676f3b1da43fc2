#pragma once
// The Modbus RTU master (model 0) and Modbus TCP master (model 2) rule
// editors as rule-editor descriptors: files, columns, load rules and checks.
// The editor windows TFSetAccess and TFModbus_TCP_Master_Set_Access and the
// image's Modbus request table (image/Modbus_Section.h) both take them; the
// column numbers below are the vocabulary the reader finds attributes by.

#include <string>
#include <vector>

#include "rules/Rule_Frame.h"

namespace fieldbus {

// ModbusM_SetAccess.xml: root EtherNetIP_to_Modbus, "SW_VERSION = 1.000".
// Both tables end with the hidden columns of an older form of the file
// (modbus_older), kept where a row gave them.
namespace modbus_read {
enum Col { N, Enable, Slave_ID, Type, Address, NPoint, PollTime, MaxError, Position, Bit, Swap, SwapWord, Topic,
           Mnemonic, Float_Conv };
}
namespace modbus_write {
enum Col { N, Enable, Slave_ID, Type, Address, NPoint, PollTime, OnChange, OnCMD, MaxError, Position, Bit, Swap,
           SwapWord, Mnemonic, Float_Conv };
}
// The older form's attributes, from the table's Float_Conv column on: the
// float conversion ("Y" / "N"), its operation (Modbus_Operations), its byte
// order (Modbus_Byte_Orders), and signed values ("Y" / "N").
namespace modbus_older {
enum Col { Float_Conv, Operation, Endian, Signed };
}
// The operations of the older form, in the order of their scaling codes
// (from 0, "NONE").
const std::vector<std::string>& Modbus_Operations();
// Its byte orders: "LITTLE", "BIG".
const std::vector<std::string>& Modbus_Byte_Orders();
// ModbusTCPM_SetAccess.xml: root PROFINET_Master_to_Modbus_TCP_Master, "SW_VERSION = 1.000".
namespace modbus_tcp_read {
enum Col { N, Enable, IP_Address, Port, Slave_ID, Type, Address, NPoint, PollTime, MaxError, Position, Bit, Swap,
           SwapWord, Topic, Mnemonic };
}
namespace modbus_tcp_write {
enum Col { N, Enable, IP_Address, Port, Slave_ID, Type, Address, NPoint, PollTime, OnChange, OnCMD, MaxError,
           Position, Bit, Swap, SwapWord, Mnemonic };
}

// Tables of both editors: 0 the read rules, 1 the write rules.
enum Modbus_Table { Read_Table, Write_Table };

// The memory sizes the position lists and checks use (limits of the editors).
inline constexpr const char* NByte_IN = "NByte_IN";
inline constexpr const char* NByte_OUT = "NByte_OUT";
// The memory a table's requests fill (read) or take their data from (write).
inline const char* Request_Memory(Modbus_Table table) { return table == Read_Table ? NByte_IN : NByte_OUT; }

// The Type items of the tables, and their bit types.
const std::vector<std::string>& Read_Types();
const std::vector<std::string>& Write_Types();
const std::vector<std::string>& Read_Bit_Types();
const std::vector<std::string>& Write_Bit_Types();
// True when `type` (trimmed, any case) is a bit type of table `table`.
bool Is_Request_Bit_Type(Modbus_Table table, const std::string& type);

// The last byte of the exchange memory a request uses: Position + 2 x NPoint
// - 1 for a register type, Position + (NPoint + Start Bit - 1) div 8 for a
// bit type. The editor's OK refuses a request whose last byte lies at or
// beyond its table's memory size, and the image stops on it alike.
int64_t Request_Last_Byte(bool bit_type, int64_t position, int64_t npoint, int64_t start_bit);

const rules::Editor_Def& ModbusM_Def();
const rules::Editor_Def& ModbusTCPM_Def();

// Every rule editor of this folder (the frame's tests run over them).
const rules::Editor_List& Rule_Editors();

}  // namespace fieldbus
