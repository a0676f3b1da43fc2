// IOLink_SetAccess.xml as the GSDML export reads it, through the channel
// editor's opening as the build reads it: the cyclic spans of each port and
// the document written from them, for the converter and the multi-protocol
// family, with one device the editor can use (dev.xml) and one it cannot
// (other.xml). An export that refuses the file writes nothing.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Fuzz_Support.h"
#include "common/UComon.h"
#include "fieldbus/UProfinetXML.h"

namespace {

const std::string& Project() {
  static const std::string project = [] {
    const std::string p = fuzz::IODD_Project("gsdml_project", {{"dev.xml", "/iodd/channel_lists_device.xml"}});
    fuzz::Write_File(p + "/IODD/other.xml", "<IODevice/>");
    fuzz::Write_File(p + "/ParGen.xml",
                     "<Par_Gen><PROFINET_ENABLE_DIAGNOSTIC>1</PROFINET_ENABLE_DIAGNOSTIC><PLC_ENABLE>1</PLC_ENABLE>"
                     "<PROFINET_PLC_NB_IN>4</PROFINET_PLC_NB_IN></Par_Gen>");
    return p;
  }();
  return project;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  IOLink_StaDef_Folder = std::string(ARBOLYN_TEST_FIXTURES) + "/iodd/stadef/";
  const std::string& project = Project();
  const std::string channels = project + "/IOLink_SetAccess.xml";
  const std::string out = project + "/out.xml";
  fuzz::Write_File(channels, fuzz::Bytes(data, size));
  for (int model : {16, 10000}) {
    std::error_code ec;
    std::filesystem::remove(out, ec);
    std::string error;
    if (!fieldbus::Write_PROFINET_XML(model, project, project + "/ParGen.xml", channels, out, error) &&
        std::filesystem::exists(out)) {
      std::fprintf(stderr, "model %d: the export refused the file and wrote one: %s\n", model, error.c_str());
      std::abort();
    }
  }
  return 0;
}
