#pragma once
// Readers of ParGen.xml (the communication parameters) into the parameter
// block and the connection records of the protocol sections.

#include <cstdint>
#include <string>

#include "shell/UDevice_Models.h"

namespace image {

// Fieldbus and IIoT choices of the multi-protocol family and the I/O hub
// (codes of the shell's model table).
using ::TSlaveProtocol;
using ::TIIoTProtocol;

extern TSlaveProtocol Bin_Slave_Protocol;
extern TIIoTProtocol Bin_IIoT_Protocol;
extern std::string Hub_Device;

// Single-protocol models (0-19). Without ParGen.xml nothing is read and the
// block keeps its defaults. A file that exists but cannot be read throws
// Image_Error naming it.
void Read_Par_Gen();

// Multi-protocol family with its partner edition, and the I/O hub: the
// protocol and device selections, the network-connection group and the web
// server / PLC group.
void Read_Par_Gen_Multi();
void Read_Par_Gen_Hub();

// Hexadecimal text, two digits a byte, into Eeprom_Config of the EtherCAT
// slave header (at most 14 bytes; pairs that are no hexadecimal number are
// skipped).
void Hex_To_Bytes(const std::string& text);

}  // namespace image
