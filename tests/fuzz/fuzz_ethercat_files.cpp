// The EtherCAT project files as the image's EtherCAT section and the ESI
// export read them (the input as the process data file and as the group
// file), and the input as the IO-Link channel file of the EtherCAT editor's
// import, which takes the verdict of the build Update runs. The import and
// the build judged apart must agree: the import refuses exactly what the
// build refuses, in the build's words followed by its own closing sentence,
// with no row; where the build takes the project, the import refuses only a
// file without its list of channels (in its own words).
#include <filesystem>
#include <string>
#include <vector>

#include "Fuzz_Build.h"
#include "Fuzz_Support.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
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
    } catch (const image::Image_Error& e) {
      // A file the build refuses: the build stops with the message.
      fuzz::Expect_True_Refusal("the EtherCAT section", e.what());
    }
  }
  // The import of the input as the project's channel file, with a device the editor can use.
  static const std::string project = [] {
    const std::string p =
        fuzz::IODD_Project("ethercat_import_project", {{"dev.xml", "/iodd/channel_lists_device.xml"}});
    std::filesystem::create_directories(p + "/bin");
    return p;
  }();
  IOLink_StaDef_Folder = std::string(ARBOLYN_TEST_FIXTURES) + "/iodd/stadef/";
  fuzz::Activate_Project(project);
  // The ESI export of a project whose ParGen.xml, process data file and
  // channel file are the input.
  std::string error;
  fuzz::Write_File(IOLink_SetAccess_File, fuzz::Bytes(data, size));
  fuzz::Write_File(ParGen_File, fuzz::Bytes(data, size));
  fuzz::Write_File(EtherCAT_Slave_File, fuzz::Bytes(data, size));
  for (int model : {19, 10000, 11000}) {
    // The model the export judges the project for, as the program runs it.
    Device_Model = model;
    if (!iiot::Build_ESI_File(model, fuzz::Scratch_Folder() + "/out.xml", error))
      fuzz::Expect_True_Refusal("the ESI export, model " + std::to_string(model), error);
  }
  std::error_code ec;
  std::filesystem::remove(ParGen_File, ec);
  std::filesystem::remove(EtherCAT_Slave_File, ec);
  for (int model : {12, 10000}) {
    const std::string where = "model " + std::to_string(model);
    const fuzz::Build_Result built = fuzz::Build_Active_Project(model);
    const iiot::Import_Result r = iiot::Import_IO_Link_Rows(model);
    if (!built.built) fuzz::Expect_True_Refusal("the build, " + where, built.message);
    if (r.status == iiot::Import_Result::Status::Failed) fuzz::Expect_True_Refusal("the import, " + where, r.error);
    const bool no_rows = r.stom.empty() && r.mtos.empty() && r.left_out_stom == 0 && r.left_out_mtos == 0;
    if (!built.built) {
      if (r.status != iiot::Import_Result::Status::Failed || !no_rows)
        fuzz::Disagree("the import took a project the build refuses, " + where, built.message);
      const std::string expected =
          fuzz::Build_Words(built.message) + " Nothing was imported and the tables are unchanged.";
      if (r.error != expected)
        fuzz::Disagree("the import refuses in other words than the build, " + where,
                       "import: " + r.error + "\nbuild:  " + built.message);
    } else if (r.status == iiot::Import_Result::Status::Failed) {
      const std::string own = "The project file \"" + IOLink_SetAccess_File +
                              "\" holds no element IO-Link_Channels, so no IO-Link channel to import. Nothing was "
                              "imported and the tables are unchanged.";
      if (r.error != own || !no_rows)
        fuzz::Disagree("the import refused a project the build takes, " + where, r.error);
    }
  }
  return 0;
}
