// IOLink_SetAccess.xml as the IO-Link section of the image reads it (ports
// naming a real device description, a damaged one and a missing one), then
// laid out, for a single-protocol model and the multi-protocol family.
#include <filesystem>

#include "Fuzz_Support.h"
#include "image/IOLink_Section.h"
#include "image/Image_Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string project = [] {
    const std::string p = fuzz::Scratch_Folder() + "/section_project";
    std::filesystem::create_directories(p + "/IODD");
    const std::string fixtures = ARBOLYN_TEST_FIXTURES;
    std::filesystem::copy_file(fixtures + "/iodd/menus_device.xml", p + "/IODD/dev.xml",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(fixtures + "/iodd/not_well_formed.xml", p + "/IODD/bad.xml",
                               std::filesystem::copy_options::overwrite_existing);
    return p;
  }();
  image::IOLink_Inputs in;
  in.channel_file = project + "/IOLink_SetAccess.xml";
  in.project_folder = project;
  in.stadef_folder = std::string(ARBOLYN_TEST_FIXTURES) + "/iodd/stadef/";
  fuzz::Write_File(in.channel_file, fuzz::Bytes(data, size));
  for (const int model : {9, 10000}) {
    in.model = model;
    try {
      const image::IOLink_Channels t = image::Read_IOLink_Channels(in);
      uint32_t count = 0;
      (void)image::IOLink_Section_Bytes(t, 0x80000, count);
      (void)image::Missing_IODD_Warning(t);
    } catch (const image::Image_Error&) {
      // a damaged file or a section that cannot fit: the build stops with its message
    }
  }
  return 0;
}
