// IOLink_SetAccess.xml as the image compiler reads it, with the PROFINET
// cyclic sizes taken from it: the whole build of the PROFINET converter and
// of the multi-protocol family with PROFINET.
#include <filesystem>

#include "Fuzz_Support.h"
#include "image/USaveBincc.h"
#include "common/UComon.h"
#include "common/UProject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string project = fuzz::Scratch_Folder() + "/channel_project";
  std::filesystem::create_directories(project + "/IODD");
  fuzz::Write_File(project + "/IODD/dev.xml", "<IODevice/>");
  fuzz::Write_File(project + "/ParGen.xml",
                   "<Par_Gen><Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>"
                   "</Par_Gen>");
  const std::string channels = project + "/IOLink_SetAccess.xml";
  fuzz::Write_File(channels, fuzz::Bytes(data, size));
  for (int model : {16, 10000}) {
    Device_Model = model;
    Project_Name = "channel_project";
    Project_Path = project;
    Set_Files();
    Create_Bin_Memory();
  }
  return 0;
}
