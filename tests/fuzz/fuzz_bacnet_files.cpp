// A BACnet project file as the image's object and broadcast readers and the
// EDE export take it (no editor grids: fuzz_rule_files loads the editors), so
// many inputs a second reach the byte writers and the CSV builder.
#include <vector>

#include "Fuzz_Support.h"
#include "fieldbus/BACnet_Rules.h"
#include "fieldbus/UBACnet_EDE_File.h"
#include "parameters/ParGen_Read.h"
#include "image/BACnet_Section.h"
#include "image/Image_Error.h"
#include "rules/Rule_Frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string path = fuzz::Scratch_Folder() + "/bacnet.xml";
  fuzz::Write_File(path, fuzz::Bytes(data, size));
  for (bool long_names : {false, true}) {
    try {
      const image::BACnet_Objects o = image::Read_BACnet_Slave_SetAccess(path, long_names);
      std::vector<uint8_t> bank(image::BACnet_Object_Section_Size + image::BACnet_BDT_Section_Size);
      const uint32_t end = image::Write_BACnet_Objects(o, long_names, 0, bank, static_cast<uint32_t>(bank.size() - 1));
      image::Write_BACnet_BDT(image::Read_BACnet_BDT(path), end, bank, static_cast<uint32_t>(bank.size() - 1));
    } catch (const image::Image_Error&) {
      // A file the build refuses: the build stops with the message.
    }
  }
  std::string error;
  const rules::Rule_File objects = rules::Read_Rule_File(fieldbus::BACnet_Objects_Def(), path);
  // The file read as ParGen.xml too, as the build loads it.
  ParGen_Reader keys;
  if (!keys.Load_As_Build(path, 5).empty()) return 0;
  if (const std::optional<fieldbus::EDE_Settings> settings = fieldbus::Read_EDE_Settings(keys, 5, path, &error)) {
    for (bool long_names : {false, true}) {
      fieldbus::EDE_Settings s = *settings;
      s.long_names = long_names;
      (void)fieldbus::Build_EDE_Text(s, objects, path, "Plant;1", 5, Local_Time{}, &error);
    }
  }
  return 0;
}
