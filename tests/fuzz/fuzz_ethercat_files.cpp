// The EtherCAT project files as the image's EtherCAT section and the ESI
// export read them (the input as the process data file and as the group
// file), and the input as the IO-Link channel file of the EtherCAT editor's
// import, opened as the build opens it (a refused file gives no rows).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Fuzz_Support.h"
#include "iiot/EtherCAT_ESI.h"
#include "iiot/EtherCAT_Import.h"
#include "image/EtherCAT_Section.h"
#include "image/Image_Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string path = fuzz::Scratch_Folder() + "/ethercat.xml";
  const std::string none = fuzz::Scratch_Folder() + "/none.xml";
  fuzz::Write_File(path, fuzz::Bytes(data, size));
  const std::pair<std::string, std::string> files[] = {{path, none}, {none, path}, {path, path}};
  for (const auto& [slave, groups] : files) {
    try {
      const image::EtherCAT_Objects o = image::Read_EtherCAT_Objects(slave, groups, 0x80000, {});
      std::vector<uint8_t> bank(0x80000);
      image::Write_EtherCAT_Section(o, 0, bank, static_cast<uint32_t>(bank.size() - 1));
    } catch (const image::Image_Error&) {
      // A file the build refuses: the build stops with the message.
    }
  }
  std::string error;
  for (int model : {19, 10000, 11000})
    (void)iiot::Build_ESI_File(model, path, path, fuzz::Scratch_Folder() + "/out.xml", error);
  // The import opens the input as the build opens the channel file, with a device the editor can use.
  static const std::string project =
      fuzz::IODD_Project("ethercat_import_project", {{"dev.xml", "/iodd/channel_lists_device.xml"}});
  for (int model : {12, 10000}) {
    const iiot::Import_Result r = iiot::Import_IO_Link_Rows(
        path, iiot::Import_Project{model, project, std::string(ARBOLYN_TEST_FIXTURES) + "/iodd/stadef/", none});
    if (r.status == iiot::Import_Result::Status::Failed && !(r.stom.empty() && r.mtos.empty())) {
      std::fprintf(stderr, "model %d: the import refused the file and gave rows: %s\n", model, r.error.c_str());
      std::abort();
    }
  }
  return 0;
}
