// The settings file beside the program.
#include "Fuzz_Support.h"
#include "common/UComon.h"
#include "common/USettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  Program_Folder = fuzz::Scratch_Folder();
  // Each input overwrites the settings file at Settings_File(), then Read_Setting parses it.
  fuzz::Write_File(Settings_File(), fuzz::Bytes(data, size));
  Read_Setting();
  return 0;
}
