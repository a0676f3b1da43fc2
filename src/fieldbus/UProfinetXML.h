#pragma once
// The PROFINET device description (GSDML, schema 2.31) of the gateway: the
// name composed in the file-name dialog, the export settings read from
// ParGen.xml, the cyclic sizes of each IO-Link port as the build lays them
// out, the document's lines and the file itself. Nothing here needs a
// display.

#include <string>
#include <vector>

#include "iolink/IOLink_Section_Table.h"

class ParGen_Reader;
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

// One record per port 1..port_count from the IO-Link section's table that
// the build laid out (Project_Verdict::iolink): each port the build writes
// as configured has a module, whose input and output spans are the bytes
// its data takes in the gateway's areas: the process data, the enabled
// events and the enabled parameters (read in, written out) of a port in
// IO-Link mode, pin 2 where the port reads it, pin 4 of a port in "DIn" or
// "DOut" mode. A port whose IODD the project lacks is written with its pins
// only, and so counted. Every other port has no module.
std::vector<TDev_IOLink> Port_Sizes_Of(const image::IOLink_Channels& table, int port_count);

// The value as it may stand in an attribute: & < > " ' escaped, characters
// that XML 1.0 forbids (and broken UTF-8) left out.
std::string Xml_Escape(const std::string& value);

// The document, one line per element (no line ends).
std::vector<std::string> GSDML_Lines(int model, const PROFINET_Settings& settings,
                                     const std::vector<TDev_IOLink>& ports);

// Writes the GSDML of the active project for `model` to `path`: UTF-8 with
// a byte-order mark, CR LF after every line, the file replaced whole. The
// project as the build takes it (Judge_Active_Project): its ParGen.xml as
// the build loaded it, the ports' sizes from the IO-Link section the build
// laid out. False with `error` (one message) when the build refuses the
// project (the build's words, then " No GSDML file was written."; nothing
// written), or the file cannot be written (an existing file stays as it
// was). `warnings`, when given, gets the build's warning about ports
// written without their IODD.
bool Write_PROFINET_XML(int model, const std::string& path, std::string& error,
                        std::vector<std::string>* warnings = nullptr);

}  // namespace fieldbus
