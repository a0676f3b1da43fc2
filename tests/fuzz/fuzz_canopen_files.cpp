// A CANopen project file as the image's CANopen reader (as SDO server, SDO
// client and PDO file at once) and the EDS export (as PDO and SDO server
// file) take it; no editor grids (fuzz_rule_files loads the editors), so many
// inputs a second reach the byte writers and the EDS lines.
#include <vector>

#include "Fuzz_Support.h"
#include "fieldbus/CANopen_EDS.h"
#include "fieldbus/CANopen_Rules.h"
#include "image/CANopen_Section.h"
#include "image/Image_Error.h"
#include "rules/Rule_Frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string path = fuzz::Scratch_Folder() + "/canopen.xml";
  fuzz::Write_File(path, fuzz::Bytes(data, size));
  try {
    const image::CANopen_Tables t = image::Read_CANopen_Files(path, path, path);
    std::vector<uint8_t> bank(image::CANopen_Section_Size);
    image::Write_CANopen_Tables(t, 0, bank, static_cast<uint32_t>(bank.size() - 1));
  } catch (const image::Image_Error&) {
    // A file the build refuses: the build stops with the message.
  }
  std::string error;
  const auto eds = fieldbus::EDS_Lines(rules::Read_Rule_File(fieldbus::PDO_Def(), path),
                                       rules::Read_Rule_File(fieldbus::SDO_Server_Def(), path),
                                       Local_Time{2026, 3, 7, 12, 0, 0}, &error);
  if (eds) (void)fieldbus::EDS_File_Text(eds->lines);
  return 0;
}
