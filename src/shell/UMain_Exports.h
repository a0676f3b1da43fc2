#pragma once
// The registry of the description-file writers that the main window's export
// steps call, the small rules of those steps, and the maker's pages that the
// main window opens. A writer that is not installed makes its step do
// nothing.

#include <functional>
#include <string>

#include "common/UMaker_Identity.h"

struct Export_Writers {
  // CANopen EDS into the named file (replaced).
  std::function<void(const std::string& file)> Write_EDS_File;
  // BACnet EDE into the named file (replaced).
  std::function<void(const std::string& file)> Create_EDE_File;
  // PROFINET GSDML with the given file name; asks for the folder itself.
  std::function<void(const std::string& name)> Create_PROFINET_XML;
  // SNMP MIB and EtherCAT ESI; each asks for its file itself.
  std::function<void()> Create_MIB_File;
  std::function<void()> Create_ESI_File;
};

// The writers in use (installed by the subsystems that own them).
Export_Writers& Exports();

// The EDE file name for the name confirmed in the save dialog: ".csv" is
// appended unless the name already ends in ".csv" (any letter case).
std::string EDE_File_Name(const std::string& chosen);

// Web address shown in L_Qalvex: the maker's site, or the partner's site for
// the partner edition.
std::string Web_Link_Caption(int model);

// The page L_Qalvex opens for the model: the product page
// "http://<maker host>/HOME/default.asp?frompg=<sw_code>" for every model
// but the partner edition, the partner's home page for it, "" for a number
// that is no model.
std::string Product_Page_Url(int model, const std::string& sw_code);

// The maker's web server and identity: common/UMaker_Identity.h.

// The version query page for a version-check code:
// "http://<host>/home/download/GetversionSW.asp?nomesw=<code>".
std::string Version_Page_Url(const std::string& check_code);

// The download page announced by the version check:
// "http://<host>/Home/download/download.asp#<anchor>", the anchor being the
// model's version-check code with "GW" in place of "CF" (GW52422, GW52X,
// GW52-HUB), GW52410 for a model without one.
std::string Download_Page_Url(int model);

// The PLC software package.
constexpr const char* PLC_Package_Name = "Setup_QVX_PLC.zip";
// "https://<host>/download/Setup_QVX_PLC.zip".
std::string PLC_Package_Url();
