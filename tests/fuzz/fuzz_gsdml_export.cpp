// IOLink_SetAccess.xml as the GSDML export reads it: the export takes the
// verdict of the build Update runs and the port sizes from the IO-Link
// section it lays out, for the converter and the multi-protocol family,
// with one device the editor can use (dev.xml) and one it cannot
// (other.xml). The export and the build judged apart must agree: the export
// refuses exactly what the build refuses, in the build's words followed by
// its own closing sentence, and writes nothing then; it writes its file
// where the build takes the project.
#include <filesystem>
#include <string>

#include "Fuzz_Build.h"
#include "Fuzz_Support.h"
#include "common/UComon.h"
#include "fieldbus/UProfinetXML.h"

namespace {

const std::string& Project() {
  static const std::string project = [] {
    const std::string p = fuzz::IODD_Project("gsdml_project", {{"dev.xml", "/iodd/channel_lists_device.xml"}});
    fuzz::Write_File(p + "/IODD/other.xml", "<IODevice/>");
    fuzz::Write_File(p + "/ParGen.xml",
                     "<Par_Gen><PROFINET_ENABLE_DIAGNOSTIC>1</PROFINET_ENABLE_DIAGNOSTIC>"
                     "<PROFINET_DIAGNOSTIC_ADDRESS>0</PROFINET_DIAGNOSTIC_ADDRESS><PLC_ENABLE>1</PLC_ENABLE>"
                     "<PROFINET_PLC_NB_IN>4</PROFINET_PLC_NB_IN></Par_Gen>");
    std::filesystem::create_directories(p + "/bin");
    return p;
  }();
  return project;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  IOLink_StaDef_Folder = std::string(ARBOLYN_TEST_FIXTURES) + "/iodd/stadef/";
  fuzz::Activate_Project(Project());
  const std::string out = Project_Path + "/out.xml";
  fuzz::Write_File(IOLink_SetAccess_File, fuzz::Bytes(data, size));
  for (int model : {16, 10000}) {
    const std::string where = "model " + std::to_string(model);
    std::error_code ec;
    std::filesystem::remove(out, ec);
    const fuzz::Build_Result built = fuzz::Build_Active_Project(model);
    std::string error;
    const bool written = fieldbus::Write_PROFINET_XML(model, out, error);
    if (!built.built) fuzz::Expect_True_Refusal("the build, " + where, built.message);
    if (!written) fuzz::Expect_True_Refusal("the GSDML export, " + where, error);
    if (!built.built) {
      if (written || std::filesystem::exists(out))
        fuzz::Disagree("the GSDML export wrote a file the build refuses, " + where, built.message);
      const std::string expected = fuzz::Build_Words(built.message) + " No GSDML file was written.";
      if (error != expected)
        fuzz::Disagree("the GSDML export refuses in other words than the build, " + where,
                       "export: " + error + "\nbuild:  " + built.message);
    } else if (!written || !std::filesystem::exists(out)) {
      fuzz::Disagree("the GSDML export refused a project the build takes, " + where, error);
    }
  }
  return 0;
}
