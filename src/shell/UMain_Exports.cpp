#include "shell/UMain_Exports.h"

#include "shell/UConverters.h"
#include "shell/UDevice_Models.h"

namespace {
const char* const Maker_Host = "www.qalvex.com";
const char* const Partner_Home = "http://www.mivano.com";
}  // namespace

Export_Writers& Exports() {
  static Export_Writers writers;
  return writers;
}

std::string EDE_File_Name(const std::string& chosen) {
  const std::string tail = chosen.size() >= 4 ? chosen.substr(chosen.size() - 4) : chosen;
  return Upper_Case(tail) == ".CSV" ? chosen : chosen + ".csv";
}

std::string Web_Link_Caption(int model) { return Is_Partner_Edition(model) ? "www.mivano.com" : Maker_Host; }

std::string Product_Page_Url(int model, const std::string& sw_code) {
  if (Is_Partner_Edition(model)) return Partner_Home;
  if (Family_Of(model) != Model_Family::None)
    return std::string("http://") + Maker_Host + "/HOME/default.asp?frompg=" + sw_code;
  return {};
}
