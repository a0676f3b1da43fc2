#pragma once
// The description-file writers that the main window's export steps call, and
// the small rules of those steps. A writer that is not installed makes its
// step do nothing.

#include <functional>
#include <string>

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

// --- The maker's web server ------------------------------------------------

// Host of the maker's web server ("www.qalvex.com"), or the one given to
// Set_Maker_Host_For_Run (tests point it at a loopback server, e.g.
// "127.0.0.1:8080"; "" restores the maker's).
std::string Maker_Host();
void Set_Maker_Host_For_Run(const std::string& host);

// --- The maker's identity in description files ----------------------------

// PROFINET vendor id of the maker: "0x" and four hexadecimal digits.
std::string Maker_PROFINET_Vendor_ID();
// Vendor name: "Qalvex", for the partner edition "Mivano".
std::string Maker_Vendor_Name(int model);
// EtherCAT vendor id of the maker: eight hexadecimal digits.
std::string Maker_EtherCAT_Vendor_ID();
// The product code of the EtherCAT slave in the ESI file (eight hexadecimal
// digits): the X family and its partner edition have one for their 4-port
// and one for their 8-port EtherCAT variants; every other model "00000429".
std::string Maker_EtherCAT_Product_Code(int model, bool four_ports);
// The maker's 16 x 14 icon of description files: a bitmap file as 690
// upper-case hexadecimal digits.
std::string Maker_Icon_16x14();

// The maker's contact in the SNMP MIB module (no double quotes in them).
struct Maker_Contact {
  std::string street;         // street address
  std::string postcode_town;  // postcode and town
  std::string country;
  std::string email;
};
const Maker_Contact& Maker_MIB_Contact();
// The maker's private enterprise number (IANA), root of its MIB subtree.
// 32473 is IANA's number for documentation, used until the maker's own
// number is given.
constexpr unsigned Maker_Enterprise_Number = 32473;

// scheme + "://" + Maker_Host() + path (path begins with "/").
std::string Maker_Url(const std::string& scheme, const std::string& path);

// Folder of the IO-Link hub firmware and its list versions.json:
// "https://<host>/download/filefold/fw/hub/files/".
std::string Hub_Firmware_Folder_Url();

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
