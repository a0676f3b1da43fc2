// IOLink_SetAccess.xml as the image compiler reads it: the raw channel file
// and the PROFINET cyclic sizes computed from it, through the whole build of
// the PROFINET converter and of the multi-protocol family with PROFINET.
#include <filesystem>

#include "Fuzz_Support.h"
#include "fieldbus/PROFINET_Sizes.h"
#include "image/IOLink_Section.h"
#include "image/Image_Error.h"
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
  try {
    for (int ports : {2, 8})
      (void)fieldbus::Get_PROFINET_Sizes(ports, image::Read_Channel_File(channels, project),
                                         iolink_file::Byte_Limits{}, channels);
  } catch (const image::Image_Error&) {
    // an unreadable file: the build stops with its message
  } catch (const Value_Range_Error&) {
    // a position or length its declaration does not take: the build stops with its message
  }
  for (int model : {16, 10000}) {
    Device_Model = model;
    Project_Name = "channel_project";
    Project_Path = project;
    Set_Files();
    Create_Bin_Memory();
  }
  return 0;
}
