// A rule file as every editor on the rule-editor frame loads it (over plain
// grids) and as the image compiler's frame readers take it.
#include <deque>
#include <vector>

#include "Fuzz_Support.h"
#include "fieldbus/Modbus_Rules.h"
#include "iiot/J1939_NMEA_Rules.h"
#include "iiot/SNMP_MIB.h"
#include "image/CAN_Section.h"
#include "image/Image_Error.h"
#include "image/J1939_NMEA_Frames.h"
#include "image/Modbus_Section.h"
#include "image/SNMP_Tables.h"
#include "platform/Grid_Model.h"
#include "rules/Rule_Frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string path = fuzz::Scratch_Folder() + "/rules.xml";
  fuzz::Write_File(path, fuzz::Bytes(data, size));
  // The iiot editors come first, then the fieldbus ones, so every editor definition of both loads
  // each input.
  rules::Editor_List editors = iiot::Rule_Editors();
  editors.insert(editors.end(), fieldbus::Rule_Editors().begin(), fieldbus::Rule_Editors().end());
  for (const rules::Editor_Def* def : editors) {
    // One grid for each of the definition's tables. The deque is never resized after this, so the
    // pointers collected in models stay valid while the editor uses them.
    std::deque<plat::TGridRows> grids(def->tables.size());
    std::vector<plat::Grid_Model*> models;
    for (plat::TGridRows& g : grids) models.push_back(&g);
    rules::Rule_Editor editor(*def, models);
    // Setup runs before Show loads the file. The results of Check and of the rewritten rule text
    // are discarded; only the reading and writing are exercised.
    editor.Setup();
    editor.Show(path);
    (void)editor.Check();
    (void)rules::Rule_File_Text(*def, editor.Rules());
  }
  image::Frame_Inputs in;
  // The same file serves as both the receive and the send file.
  in.rec_file = in.send_file = path;
  in.cancel_timeout = 1000;
  // J1939 and NMEA 2000 each get their own try, so a refusal by one reader still lets the other
  // run.
  for (bool j1939 : {true, false}) {
    try {
      const image::Frame_Tables t = j1939 ? image::Read_J1939_Frames(in) : image::Read_NMEA2000_Frames(in);
      // The bank holds exactly two tables of entries, and its last index is passed as the writer's
      // limit.
      std::vector<uint8_t> bank(2 * image::Frame_Table_Entries * image::Frame_Entry_Size);
      image::Write_Frame_Tables(t, 0, bank, static_cast<uint32_t>(bank.size() - 1));
    } catch (const image::Image_Error&) {
      // A file the build refuses: the build stops with the message.
    }
  }
  // The plain Modbus reader and the TCP reader take the same file, each refusal caught separately.
  for (bool tcp : {false, true}) {
    try {
      const image::Modbus_Requests r = tcp ? image::Read_ModbusTCPM_SetAccess(path) : image::Read_ModbusM_SetAccess(path);
      std::vector<uint8_t> bank(image::Modbus_Entries * image::Modbus_Entry_Size);
      image::Write_Modbus_Table(r, 0, bank, static_cast<uint32_t>(bank.size() - 1));
    } catch (const image::Image_Error&) {
    }
  }
  try {
    // The same path is passed as both CAN files.
    const image::CAN_Frames f = image::Read_CAN_Frames(path, path);
    std::vector<uint8_t> bank(image::CAN_Entries * image::CAN_Entry_Size);
    image::Write_CAN_Table(f, 0, bank, static_cast<uint32_t>(bank.size() - 1));
  } catch (const image::Image_Error&) {
  }
  // The BACnet section readers: fuzz_bacnet_files; the CANopen ones: fuzz_canopen_files.
  try {
    const image::SNMP_Tables t = image::Read_SNMP_Trap(path);
    // The bank is sized to exactly both SNMP tables.
    std::vector<uint8_t> bank(image::SNMP_Both_Tables_Size);
    image::Write_SNMP_Tables(t, 0, bank, static_cast<uint32_t>(bank.size() - 1));
  } catch (const image::Image_Error&) {
  }
  iiot::SNMP_MIB_Objects objects;
  // MIB_Lines runs only when both Collect_SNMP_Objects and Check_MIB_Names return false.
  if (!iiot::Collect_SNMP_Objects(path, objects) && !iiot::Check_MIB_Names(objects))
    (void)iiot::MIB_Lines(objects);
  return 0;
}
