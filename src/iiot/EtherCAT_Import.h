#pragma once
// The EtherCAT process data editor's import from the IO-Link channel file
// (IOLink_SetAccess.xml): every channel in IO-Link mode gives rows for its
// process data, its Pin 2 input, its enabled events and its enabled device
// variables, at the gateway positions the channel editor gave them.

#include <cstdint>
#include <string>

#include "iiot/EtherCAT_Columns.h"
#include "iolink/IOLink_Port_Classes.h"
#include "rules/Rule_Defs.h"

namespace iiot {

// The EtherCAT type of an IO-Link type name (trimmed, upper-cased) of `bits`.
std::string Get_Type(const std::string& iolink_type, int64_t bits);

struct Import_Result {
  enum class Status { No_File, Imported, Failed };
  Status status = Status::No_File;
  std::string error;              // Failed: names the file and the reason
  rules::Rule_Rows stom, mtos;    // rows with the cells of each table
  size_t left_out_stom = 0, left_out_mtos = 0;  // rows beyond the 256 of a table
};

// Reads the channel file at `path` (IODDs under `project_folder`) into rows,
// its ports classed as `classes` say (iolink_file::Port_Classes_Of: a port
// gives its Pin 2 row only where it reads pin 2, as the channel editor and
// the image take it; without `classes`, those of the active project:
// Device_Model and its ParGen.xml as the build loads it, a ParGen.xml the
// build refuses giving Failed in the build's words). A missing file gives
// No_File; one that
// is not well-formed, has no "IO-Link_Channels" or gives a BitLength, Length
// or ReadTime that its declaration does not take
// (iolink/IOLink_File_Domains.h; a blank ReadTime: the parameter is not
// read) gives Failed, its error naming the channel, the row and the
// attribute.
Import_Result Import_IO_Link_Rows(const std::string& path, const std::string& project_folder);
Import_Result Import_IO_Link_Rows(const std::string& path, const std::string& project_folder,
                                  const iolink_file::Port_Classes& classes);

}  // namespace iiot
