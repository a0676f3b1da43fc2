// ParGen.xml as the image compiler reads it, for every device model with a
// recipe: the whole build of the configuration images from a project that
// holds only that file.
#include <filesystem>

#include "Fuzz_Support.h"
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/UProject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string project = fuzz::Scratch_Folder() + "/project";
  std::filesystem::create_directories(project);
  fuzz::Write_File(project + "/ParGen.xml", fuzz::Bytes(data, size));
  for (int model : Model_Table) {
    if (!image::Has_Recipe(model)) continue;
    Device_Model = model;
    Project_Name = "project";
    Project_Path = project;
    Set_Files();
    Create_Bin_Memory();
  }
  return 0;
}
