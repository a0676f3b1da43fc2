#pragma once
// The PROFINET device description (GSDML, schema 2.31) of the gateway: the
// name composed in the file-name dialog, the export settings read from
// ParGen.xml, the cyclic sizes of each IO-Link port read from the channel file,
// the document's lines and the file itself. Nothing here needs a display.

#include <string>
#include <vector>

#include "iolink/IOLink_File_Domains.h"

class ParGen_Reader;
class TIOLink_Set_Access;
struct Local_Time;

namespace fieldbus {

// First fixed part of the GSDML file name for `model`:
// 10000 "GSDML-V2.31-Qalvex-GW52X", 11000 "GSDML-V2.31-Mivano-QZORA",
// 20000 "GSDML-V2.31-Qalvex-GW52HUB", every other model
// "GSDML-V2.31-Qalvex-GW52426".
std::string GSDML_Name_Fix1(int model);
// Second fixed part: "-YYYYMMDD.xml" of `date`.
std::string GSDML_Name_Fix2(const Local_Time& date);
// The user part as it goes into the name: / \ : * ? " < > | and control
// characters become "_", so the name stays a plain file name.
std::string GSDML_User_Part(const std::string& user);
// The whole file name: fix1 + fix2 when `user` is blank; fix1 + user + fix2
// when it begins with "_"; else fix1 + "_" + user + fix2. The user part keeps
// its blanks.
std::string GSDML_File_Name(int model, const Local_Time& date, const std::string& user);

// The export settings.
struct PROFINET_Settings {
  int port_count = 8;
  std::string station_name = "devicename1";
  std::string device_code;
  std::string device_id;
  bool diag_enable = false;
  bool diag_extended = false;
  bool plc_enable = false;
  long long plc_in = 0;
  long long plc_out = 0;
};

// The settings of `model` from ParGen.xml in `pargen` (a project without the
// file: the new project's values); nullptr gives every setting its default.
// The variant and the X family's ports are those the build takes
// (Channel_Setting_Of).
// The numbers, lists and boxes are read through their keys' declarations: a value
// given outside its key's domain throws Value_Range_Error naming
// `pargen_path`.
PROFINET_Settings Read_PROFINET_Settings(int model, const ParGen_Reader* pargen, const std::string& pargen_path = {});

// Cyclic data of one IO-Link port. Spans are in bytes, the end exclusive.
struct TDev_IOLink {
  bool Enable = false;
  bool En_ByteIn = false;
  long long Num_ByteIn = 0;
  long long Min_ByteIn = 0;
  long long Max_ByteIn = 0;
  bool En_ByteOut = false;
  long long Num_ByteOut = 0;
  long long Min_ByteOut = 0;
  long long Max_ByteOut = 0;
};

// One record per port 1..port_count (ports beyond the editor's channels
// are left clear) of the channel file `file` at `path` as the channel editor
// `ed` opened it (iolink_file::Open_For_Build), as the build takes it: a
// port in IO-Link mode counts with its IODD in the project (its process
// data, enabled events and enabled parameters as the editor laid them over
// the device; where the editor cannot use the IODD, as stored, through their
// declarations), a port in "DIn" or "DOut" mode with its pin 4; pin 2 where
// the port reads it. Every other port has no module. Each position and
// length is read through its declaration as the image reads it: a blank
// place of a parameter is none (counted at byte 0, the place the image
// stores for it). A value its declaration does not take, or a stored
// process-data item that ends past its area, throws Value_Range_Error naming
// `path`.
std::vector<TDev_IOLink> Read_IOLink_Port_Sizes(const TIOLink_Set_Access& ed, const iolink_file::Channel_File& file,
                                                int port_count, const std::string& path);
// The same after opening `file` for a project of `model` in
// `project_folder` with the values `pargen` holds of its ParGen.xml
// (`pargen_file`) as the build opens it; where the build refuses the file,
// Value_Range_Error with the build's words (iolink_file::Open_For_Build,
// without its closing sentence).
std::vector<TDev_IOLink> Read_IOLink_Port_Sizes(int model, const std::string& project_folder,
                                                const ParGen_Reader& pargen, const std::string& pargen_file,
                                                const iolink_file::Channel_File& file, const std::string& path,
                                                int port_count);

// The value as it may stand in an attribute: & < > " ' escaped, characters
// that XML 1.0 forbids (and broken UTF-8) left out.
std::string Xml_Escape(const std::string& value);

// The document, one line per element (no line ends).
std::vector<std::string> GSDML_Lines(int model, const PROFINET_Settings& settings,
                                     const std::vector<TDev_IOLink>& ports);

// Reads the project's ParGen.xml (without it, the values of a new project)
// and channel file (the folder of both) and
// writes the GSDML to `path`: UTF-8 with a byte-order mark, CR LF after every
// line, the file replaced whole. False with `error` (one message naming the
// file) when the build refuses ParGen.xml (ParGen_Reader::Load_As_Build: the
// build's words, then " No GSDML file was written."), the channel file
// exists but is not well-formed, or the build refuses the channel file (in
// the build's words: what the channel editor's OK refuses, a value it shows
// as another, a position or length that its declaration does not take;
// nothing written), or the file
// cannot be written (an existing file stays as it was).
bool Write_PROFINET_XML(int model, const std::string& project_folder, const std::string& pargen_file,
                        const std::string& iolink_setaccess_file, const std::string& path, std::string& error);

}  // namespace fieldbus
