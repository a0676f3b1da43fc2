#include "shell/UMain_Exports.h"

#include "shell/UConverters.h"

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

std::string Web_Link_Caption(int model) { return model == 11000 ? "www.mivano.com" : Maker_Host; }

std::string Product_Page_Url(int model, const std::string& sw_code) {
  if (model == 11000) return Partner_Home;
  if ((model >= 0 && model <= 19) || model == 10000 || model == 20000)
    return std::string("http://") + Maker_Host + "/HOME/default.asp?frompg=" + sw_code;
  return {};
}
