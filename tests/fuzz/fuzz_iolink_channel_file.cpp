// IOLink_SetAccess.xml as the IO-Link channel editor loads it (channels naming
// two small device descriptions of the project), checked and written again,
// for a single-protocol model and the X family.
#include <filesystem>

#include "Fuzz_Support.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"

namespace {
// Prepare_Project runs its body for the first input only: the static flag makes each later call
// return at once, so the fixture copies and the global paths persist across inputs.
void Prepare_Project() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::string project = fuzz::Scratch_Folder() + "/project";
  std::filesystem::create_directories(project + "/IODD");
  const std::string fixtures = ARBOLYN_TEST_FIXTURES;
  std::filesystem::copy_file(fixtures + "/iodd/channel_lists_device.xml", project + "/IODD/dev.xml",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(fixtures + "/iolink/float_device.xml", project + "/IODD/float.xml",
                             std::filesystem::copy_options::overwrite_existing);
  IOLink_StaDef_Folder = fixtures + "/iodd/stadef/";
  Project_Path = project;
  ParGen_File = project + "/ParGen.xml";
  IOLink_SetAccess_File = project + "/IOLink_SetAccess.xml";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  Prepare_Project();
  // Each input overwrites the channel file before the model loop, so both models read the same
  // bytes.
  fuzz::Write_File(IOLink_SetAccess_File, fuzz::Bytes(data, size));
  // Two passes: a single-protocol model, then the X family.
  for (int model : {static_cast<int>(dmJ1939), static_cast<int>(dmXFamily)}) {
    Device_Model = model;
    // A fresh editor for each model, so no channel state carries over from the previous pass.
    TIOLink_Set_Access ed;
    // The channel counts are set before Create_Channels is called.
    ed.Num_Channels = 4;
    ed.NChannelsB = 2;
    ed.Create_Channels();
    // The order matters: channels exist before the file is loaded into them, and the check,
    // placement and naming act on what was loaded before Configuration_Xml writes it again.
    ed.Load_Configuration();
    ed.Check_Configuration();
    ed.Calc_Auto_Position();
    ed.Add_Name_to_Configuration();
    (void)ed.Configuration_Xml(',');
  }
  return 0;
}
