#pragma once
// The EtherCAT process data editor's import from the IO-Link channel file
// (IOLink_SetAccess.xml): every channel in IO-Link mode gives rows for its
// process data, its Pin 2 input, its enabled events and its enabled device
// variables, at the gateway positions the build writes for them.

#include <cstdint>
#include <string>
#include <vector>

#include "iiot/EtherCAT_Columns.h"
#include "rules/Rule_Defs.h"

namespace iiot {

// The EtherCAT type of an IO-Link type name (trimmed, upper-cased) of `bits`.
std::string Get_Type(const std::string& iolink_type, int64_t bits);

struct Import_Result {
  enum class Status { No_File, Imported, Failed };
  Status status = Status::No_File;
  std::string error;              // Failed: the whole message
  rules::Rule_Rows stom, mtos;    // rows with the cells of each table
  size_t left_out_stom = 0, left_out_mtos = 0;  // rows beyond the 256 of a table
  std::vector<std::string> warnings;  // Imported: the build's about ports written without their IODD
};

// The rows of the active project's channel file for `model`, from the
// IO-Link section's table the build lays out (Judge_Active_Project): the
// entries, places, start bits and lengths the build writes, each named and
// typed as the channel editor names it (a device the editor keeps as
// stored: as the file names it). A port whose IODD the project lacks gives
// its pin rows only, and the build's warning about it. Failed, with nothing
// imported: the build refuses the project (in the build's words, then
// " Nothing was imported and the tables are unchanged."), or the channel
// file has no "IO-Link_Channels" (importing nothing would clear both
// tables), in the build's form: the file, then what it holds, then that
// sentence. No_File: the project has no channel file.
Import_Result Import_IO_Link_Rows(int model);

}  // namespace iiot
