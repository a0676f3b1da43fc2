/*
 * Holds in one place the maker's web host, the URLs built on it, and the identifiers, names,
 * contact and icon that the description-file exports take, with a host override that tests can set
 * for the run.
 */
#include "common/UMaker_Identity.h"

#include "common/UDevice_Models.h"

namespace {
const char* const PROFINET_Vendor_ID = "0x0A52";
const char* const Maker_Name = "Qalvex";
const char* const Partner_Name = "Mivano";

// Function-local static: empty until Set_Maker_Host_For_Run stores a host, and empty again after
// it is given "".
std::string& Host_Override() {
  static std::string host;
  return host;
}
}  // namespace

void Set_Maker_Host_For_Run(const std::string& host) { Host_Override() = host; }

std::string Maker_Host() { return Host_Override().empty() ? std::string(Maker_Web_Host) : Host_Override(); }

std::string Maker_Url(const std::string& scheme, const std::string& path) {
  return scheme + "://" + Maker_Host() + path;
}

std::string Hub_Firmware_Folder_Url() { return Maker_Url("https", "/download/filefold/fw/hub/files/"); }

std::string Maker_PROFINET_Vendor_ID() { return PROFINET_Vendor_ID; }

const Maker_Contact& Maker_MIB_Contact() {
  // Built once on the first call; the returned reference stays valid for the whole run.
  static const Maker_Contact contact{"Qalvex Automation, Industrial Park 1", "12345 Springfield", "Italy",
                                     "support@qalvex.com"};
  return contact;
}

std::string Maker_Vendor_Name(int model) { return Is_Partner_Edition(model) ? Partner_Name : Maker_Name; }

std::string Maker_EtherCAT_Vendor_ID() { return "00000A52"; }

std::string Maker_EtherCAT_Product_Code(int model, bool four_ports) {
  // Outside the X family four_ports is ignored.
  if (!Is_X_Family(model)) return "00000429";
  return four_ports ? "0000052A" : "0000052B";
}

// An 8-bit bitmap with 16 colours: a blue frame, white inside, an orange bar.
std::string Maker_Icon_16x14() {
  // The adjacent literals join into one string, which is built anew on each call.
  return
    "424D59010000000000007600000028000000100000000E0000000100080000000000E0000000130B0000130B00001000"
    "0000100000000000000000408000FFFFFF00C06020002090F00000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000303030303030303030303030303030303020202020202020202"
    "020202020203030202020202020202020202020202030302020202020202020202020202020303020202020202020202"
    "020202020203030202020202020202020202020202030302020404040404040404040402020303020204040404040404"
    "040404020203030202020202020202020202020202030302020202020202020202020202020303020202020202020202"
    "020202020203030202020202020202020202020202030302020202020202020202020202020303030303030303030303"
    "030303030303000000";
}
