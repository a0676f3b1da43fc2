#pragma once
// The CANopen gateway's (model 7) PDO, SDO client and SDO server editors as
// rule-editor descriptors: files, columns and checks. The editor windows
// (TFSet_PDO_Access, TFSet_SDO_Client_Access, TFSet_SDO_Server_Access), the
// image's CANopen tables (image/CANopen_Section.h) and the EDS export
// (fieldbus/CANopen_EDS.h) all take them; the column numbers below are the
// vocabulary the readers find attributes by.
//
// None of the tables has an Enable column: every row down to the last one
// with a non-blank key is a rule. Every attribute is optional at load (a
// missing one gives an empty cell, which the checks refuse where it counts).

#include "rules/Rule_Frame.h"

namespace fieldbus {

// PDO_CANopen.xml: root PDO_CANopen, "SW_VERSION = 1.008", sections
// Receive_PDO and Transmit_PDO of 30 rows each.
namespace pdo_receive {
enum Col { N, COBID, Dimension, B1, B2, B3, B4, B5, B6, B7, B8, TimeOut, Mnemonic };
}
namespace pdo_transmit {
enum Col { N, COBID, Dimension, B1, B2, B3, B4, B5, B6, B7, B8, Send_Time, On_Change, Mnemonic };
}
// SDO_Client_CANopen.xml: root SDO_Client_CANopen, sections SDO_Read and
// SDO_Write of 256 rows each.
namespace sdo_client_read {
enum Col { N, Device_ID, Index, SubIndex, NByte, Poll_Time, B1, B2, B3, B4, Mnemonic };
}
namespace sdo_client_write {
enum Col { N, Device_ID, Index, SubIndex, NByte, Poll_Time, On_Change, B1, B2, B3, B4, Mnemonic };
}
// SDO_Server_CANopen.xml: root SDO_Server_CANopen, sections SDO_Read and
// SDO_Write of 500 rows each, the same columns in both.
namespace sdo_server {
enum Col { N, Index, SubIndex, NByte, B1, B2, B3, B4, Mnemonic };
}

// Tables of the descriptors (index in Editor_Def::tables).
enum SDO_Table { SDO_Read_Table = 0, SDO_Write_Table = 1 };
enum PDO_Table { Receive_PDO_Table = 0, Transmit_PDO_Table = 1 };

// Object indexes the SDO server may offer (the manufacturer area).
inline constexpr int64_t SDO_Server_First_Index = 0x2000;
inline constexpr int64_t SDO_Server_Last_Index = 0x5FFF;

const rules::Editor_Def& PDO_Def();
const rules::Editor_Def& SDO_Client_Def();
const rules::Editor_Def& SDO_Server_Def();

}  // namespace fieldbus
