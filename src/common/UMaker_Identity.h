#pragma once
// The maker of the gateways as the program names it to the outside: its web
// server (version checks, downloads, the firmware of IO-Link hub devices) and
// its identity in the description files that the exports write (PROFINET
// GSDML, EtherCAT ESI, SNMP MIB). Set here once; the exports, the live data
// view and the main window read them.

#include <string>

// Host of the maker's web server as built in.
inline constexpr const char* Maker_Web_Host = "www.qalvex.com";

// Host of the maker's web server (Maker_Web_Host), or the one given to
// Set_Maker_Host_For_Run (tests point it at a loopback server, e.g.
// "127.0.0.1:8080"; "" restores the maker's).
std::string Maker_Host();
void Set_Maker_Host_For_Run(const std::string& host);

// scheme + "://" + Maker_Host() + path (path begins with "/").
std::string Maker_Url(const std::string& scheme, const std::string& path);

// Folder of the IO-Link hub firmware and its list versions.json:
// "https://<host>/download/filefold/fw/hub/files/".
std::string Hub_Firmware_Folder_Url();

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
