#pragma once
// The CANopen EDS export: the electronic data sheet (EDS version 4.0) of the
// CANopen gateway (model 7) for the engineering tool of a CANopen master,
// from the project's PDO and SDO server files (not the open editors). Fixed
// device information and communication objects, three objects per receive
// and transmit PDO, and one object per index of the SDO server.
//
// Lines end in CR LF (the last one too), every character is ASCII and
// hexadecimal digits are upper case.

#include <optional>
#include <string>
#include <vector>

#include "rules/Rule_Frame.h"
#include "common/ULocal_Time.h"

namespace fieldbus {

inline constexpr const char* EDS_File_Name = "CANopen_IOLink.eds";
inline constexpr const char* EDS_Product_Name = "Converter IO Link / MQTT";
// The PDOs the EDS names (its tables of entry-name prefixes hold 30).
inline constexpr size_t EDS_Max_PDOs = 30;

// "MM-DD-YYYY" and "hh:mmAM" / "hh:mmPM" (12-hour clock: 00:05 is 12:05AM,
// noon is 12:00PM).
std::string EDS_Date_Text(const Local_Time& t);
std::string EDS_Time_Text(const Local_Time& t);

// The text of an EDS: its lines, and a warning (empty when none) listing the
// SDO objects given more than once.
struct EDS_Text {
  std::vector<std::string> lines;
  std::string warning;
};

// The lines from the PDO file and the SDO server file as read with PDO_Def()
// and SDO_Server_Def() (status No_File: no PDOs, no manufacturer objects).
// Every row is read through the declarations of its editor's columns, as
// the image reads it: nullopt with `error` naming the file and section when
// a section is missing, or the file, the row, the attribute and its value
// when a row holds a value that its editor's OK refuses (a COB-ID or
// Dimension that is missing, no number or out of range, an SDO Index
// outside 0x2000..0x5FFF, an address of a data byte, ...); or when there are
// more than 30 receive or transmit PDOs.
// Messages name the files by `pdo_path` and `sdo_path`.
std::optional<EDS_Text> EDS_Lines(const rules::Rule_File& pdo, const rules::Rule_File& sdo_server,
                                  const Local_Time& time, std::string* error,
                                  const std::string& pdo_path = "PDO_CANopen.xml",
                                  const std::string& sdo_path = "SDO_Server_CANopen.xml");

// The lines joined, each followed by CR LF.
std::string EDS_File_Text(const std::vector<std::string>& lines);

// The export of the active project for `model` into `path` (replaced
// whole), stamped with Local_Now(), where the build takes the project
// (Judge_Active_Project). False with `error` (the whole message, naming the
// file and why, ending " The EDS file <path> was not written." or with the
// reason the file could not be written) and nothing written (an old file at
// `path` stays): the build's words where it refuses the project; a file
// that cannot be read (in the build's words); what EDS_Lines refuses.
// `warning`, when given, gets EDS_Text::warning.
bool Write_EDS(int model, const std::string& path, std::string& error, std::string* warning = nullptr);

// The same for Device_Model: a failure is shown in one error box; objects
// given twice are written once and named in one warning box after the
// file.
bool Write_EDS_File(const std::string& path);

}  // namespace fieldbus
