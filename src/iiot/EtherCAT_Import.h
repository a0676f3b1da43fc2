#pragma once
// The EtherCAT process data editor's import from the IO-Link channel file
// (IOLink_SetAccess.xml): every channel in IO-Link mode gives rows for its
// process data, its Pin 2 input, its enabled events and its enabled device
// variables, at the gateway positions the channel editor gave them.

#include <cstdint>
#include <string>

#include "iiot/EtherCAT_Columns.h"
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

// The project whose channel file is imported: its model, its folder (which
// holds the IODD folder), the folder of the IO-Link standard definitions
// and its ParGen.xml.
struct Import_Project {
  int model = -1;
  std::string folder;
  std::string stadef_folder;
  std::string pargen_file;
};

// Reads the channel file at `path` into rows as the build reads it: opened
// through the channel editor's opening (iolink/Channel_Build_Opening.h),
// with ParGen.xml as the build reads it, so the rows hold the entries,
// places, lengths and types the editor and the build take (the entries of
// a port whose IODD the editor cannot use as stored, as the editor keeps
// them). A missing file gives No_File; Failed, with nothing imported: a
// ParGen.xml the build refuses (ParGen_Reader::Load_As_Build, in the build's
// words); a channel file that is not well-formed or has no
// "IO-Link_Channels"; one the build
// refuses (in the build's words: what the channel editor's OK refuses, a
// value it shows as another); or a BitLength, Length, ReadTime or flag that
// its declaration does not take (iolink/IOLink_File_Domains.h; a blank
// ReadTime: the parameter is not read), the error naming the channel, the
// row and the attribute. Without `project`: the active project's
// (Device_Model, IOLink_StaDef_Folder, ParGen_File) with its IODDs under
// `project_folder`.
Import_Result Import_IO_Link_Rows(const std::string& path, const std::string& project_folder);
Import_Result Import_IO_Link_Rows(const std::string& path, const Import_Project& project);

}  // namespace iiot
