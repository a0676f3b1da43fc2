// IOLink_SetAccess.xml as the GSDML export reads it: the cyclic spans of each
// port and the document written from them, for the converter and the
// multi-protocol family.
#include <filesystem>

#include "Fuzz_Support.h"
#include "fieldbus/UProfinetXML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string project = fuzz::Scratch_Folder() + "/gsdml_project";
  std::filesystem::create_directories(project + "/IODD");
  fuzz::Write_File(project + "/IODD/dev.xml", "<IODevice/>");
  fuzz::Write_File(project + "/ParGen.xml",
                   "<Par_Gen><PROFINET_ENABLE_DIAGNOSTIC>1</PROFINET_ENABLE_DIAGNOSTIC><PLC_ENABLE>1</PLC_ENABLE>"
                   "<PROFINET_PLC_NB_IN>4</PROFINET_PLC_NB_IN></Par_Gen>");
  const std::string channels = project + "/IOLink_SetAccess.xml";
  fuzz::Write_File(channels, fuzz::Bytes(data, size));
  for (int model : {16, 10000}) {
    std::string error;
    (void)fieldbus::Write_PROFINET_XML(model, project, project + "/ParGen.xml", channels, project + "/out.xml", error);
  }
  return 0;
}
