/*
 * Builds the maker's and partner's web addresses and the EDE file name, and keeps the one
 * Export_Writers instance that the export steps read and the subsystems fill.
 */
#include "shell/UMain_Exports.h"

#include "common/UConverters.h"
#include "common/UDevice_Models.h"

namespace {
const char* const Partner_Home = "http://www.mivano.com";
}  // namespace

std::string Version_Page_Url(const std::string& check_code) {
  return Maker_Url("http", "/home/download/GetversionSW.asp?nomesw=" + check_code);
}

std::string Download_Page_Url(int model) {
  // The page's anchor is the version-check code with "GW" in place of "CF".
  const std::string code = Get_Check_SW_Code(model);
  // CF52422 gives the anchor GW52422; any code not starting with CF, including the empty code of
  // the partner edition, gives GW52410.
  const std::string anchor = code.rfind("CF", 0) == 0 ? "GW" + code.substr(2) : std::string("GW52410");
  return Maker_Url("http", "/Home/download/download.asp#" + anchor);
}

std::string PLC_Package_Url() { return Maker_Url("https", "/download/" + std::string(PLC_Package_Name)); }

Export_Writers& Exports() {
  static Export_Writers writers;
  return writers;
}

std::string EDE_File_Name(const std::string& chosen) {
  // Names shorter than four characters are compared whole, so "csv" becomes "csv.csv".
  const std::string tail = chosen.size() >= 4 ? chosen.substr(chosen.size() - 4) : chosen;
  return Upper_Case(tail) == ".CSV" ? chosen : chosen + ".csv";
}

std::string Web_Link_Caption(int model) { return Is_Partner_Edition(model) ? "www.mivano.com" : Maker_Web_Host; }

std::string Product_Page_Url(int model, const std::string& sw_code) {
  if (Is_Partner_Edition(model)) return Partner_Home;
  // A number outside every model family gives an empty address.
  if (Family_Of(model) != Model_Family::None) return Maker_Url("http", "/HOME/default.asp?frompg=" + sw_code);
  return {};
}
