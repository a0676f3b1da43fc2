/*
 * Builds the configuration images of the current device model from the active project and writes
 * them as bank files. Create_Bin_Memory clears Last_Build, runs one build through Run_Build and,
 * only when it succeeds, records the model, project folder and bank file list. Save_Bin_Files
 * writes exactly those banks, and refuses when the record is invalid or belongs to another model
 * or project folder. Judge_Project runs the same build for other steps but clears Last_Build
 * without filling it, so a save after it needs Create_Bin_Memory again. Run_Build turns every
 * exception into text, so callers only check Built().
 */
#include "image/USaveBincc.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <utility>

#include "image/Bank_Images.h"
#include "image/Image_Error.h"
#include "image/Image_ParGen.h"
#include "image/Image_Recipes.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/USettings.h"

namespace {

// What the last successful build produced; Save_Bin_Files writes only that.
struct Build_Record {
  // Set only after a build that succeeded; Create_Bin_Memory and Judge_Project reset the whole
  // record before they build.
  bool valid = false;
  int model = -1;
  std::string project_path;
  std::vector<Bank_File> files;
};
// Shared by Create_Bin_Memory, Judge_Project and Save_Bin_Files; it is the only link between a
// build and the files later written.
Build_Record Last_Build;

}  // namespace

image::Project_Files Active_Project_Files() {
  image::Project_Files f;
  f.folder = Project_Path;
  f.pargen = ParGen_File;
  f.iolink_setaccess = IOLink_SetAccess_File;
  f.modbus_master_setaccess = ModbusM_SetAccess_File;
  f.modbus_tcp_master_setaccess = ModbusTCPM_SetAccess_File;
  f.bacnet_slave_setaccess = BACnet_Slave_SetAccess_File;
  f.bacnet_bdt = BACnet_BDT_File;
  f.can_rec_frames = CAN_Rec_Frames_File;
  f.can_send_frames = CAN_Send_Frames_File;
  f.pdo_canopen = PDO_CANopen_File;
  f.sdo_client_canopen = SDO_Client_CANopen_File;
  f.sdo_server_canopen = SDO_Server_CANopen_File;
  f.j1939_rec_frames = J1939_Rec_Frames_File;
  f.j1939_send_frames = J1939_Send_Frames_File;
  f.nmea_rec_frames = NMEA_Rec_Frames_File;
  f.nmea_send_frames = NMEA_Send_Frames_File;
  f.snmp_trap = SNMP_Trap_File;
  f.mqtt_set_topic = MQTT_Set_Topic_File;
  f.ethercat_slave = EtherCAT_Slave_File;
  f.ethercat_slave_group = EtherCAT_Slave_Group_File;
  f.opc_ua_client = OPC_UA_Client_File;
  f.opc_ua_server = OPC_UA_Server_File;
  f.io_configuration = IO_Configuration_File;
  f.iolink_stadef = IOLink_StaDef_Folder;
  return f;
}

std::vector<Bank_File> Bank_Files_Of(int model, int slave_protocol, int iiot_protocol) {
  std::vector<Bank_File> files;
  // Each file's bank address comes from its family, bank and model; a file is in the update job
  // unless the caller passes false.
  auto add = [&](Chip_Family f, int bank, bool in_job = true) {
    files.push_back({image::Bank_File_Name(f, bank), f, bank, image::Bank_Address(f, bank, model), in_job});
  };
  // IIoT codes 1 to 3 add a bank. For example, the X family with slave_protocol 0 and
  // iiot_protocol 2 gets banks 1, 2 and 4 for each family.
  const bool iiot = iiot_protocol >= 1 && iiot_protocol <= 3;
  using R = Image_Recipe;
  const R recipe = Traits_Of(model).recipe;
  // Families form the outer loop, so all banks of one family come before the next family's banks.
  for (Chip_Family f : image::Recipe_Families(model)) {
    switch (recipe) {
      case R::J1939:
        add(f, 1);
        add(f, 2);
        // Bank 3 of the J1939 recipe is listed and written, but is kept out of the update job.
        add(f, 3, false);
        break;
      case R::MQTT: case R::EtherCAT_Slave:
        add(f, 1);
        add(f, 2);
        add(f, 3);
        break;
      case R::X_Family:
        add(f, 1);
        add(f, 2);
        if (slave_protocol == spEtherCAT) add(f, 3);
        if (iiot) add(f, 4);
        break;
      case R::IO_Hub:
        add(f, 1);
        if (iiot) add(f, 2);
        break;
      default:
        add(f, 1);
        add(f, 2);
        break;
    }
  }
  return files;
}

namespace {

// One build of `model` from `files`, as Update runs it: what it read and
// wrote, or why it stopped.
struct Build_Run {
  image::Build_Context context;
  image::Build_Report report;
  std::string refusal;  // the build's words, without its closing sentence
  std::string message;  // the whole message Update shows
  // An empty message means that neither catch ran.
  bool Built() const { return message.empty(); }
};

Build_Run Run_Build(int model, image::Project_Files files) {
  Build_Run run;
  try {
    run.context = image::Make_Build_Context(model, std::move(files));
    run.report = image::Run_Recipe(run.context);
  } catch (const image::Image_Error& e) {
    run.refusal = e.Reason();
    run.message = e.what();
  } catch (const std::exception& e) {
    // Any other failure has no separate reason, so the refusal and the message get the same text.
    run.message = run.refusal = std::string("The configuration image cannot be built: ") + e.what();
  }
  return run;
}

}  // namespace

bool Create_Bin_Memory() {
  // Cleared first, so a failed or missing build leaves Save_Bin_Files refusing instead of writing
  // older images.
  Last_Build = {};
  if (!image::Has_Recipe(Device_Model)) return true;
  if (Project_Path.empty()) {
    plat::Show_Error("No project is open: the configuration image cannot be built.");
    return false;
  }
  const Build_Run run = Run_Build(Device_Model, Active_Project_Files());
  if (!run.Built()) {
    plat::Show_Error(run.message);
    return false;
  }
  Last_Build.valid = true;
  Last_Build.model = run.context.model;
  Last_Build.project_path = run.context.files.folder;
  // The bank list comes from the fieldbus and IIoT choice the build itself read, not from the
  // current globals.
  Last_Build.files = Bank_Files_Of(run.context.model, run.context.choice.slave, run.context.choice.iiot);
  for (const std::string& w : run.report.warnings) plat::Show_Message(w, plat::Msg_Kind::Warning);
  return true;
}

namespace image {

Project_Verdict Judge_Project(int model, const Project_Files& files) {
  Project_Verdict verdict;
  if (!Has_Recipe(model)) {
    // Nothing is built: ParGen.xml as a build would load it.
    verdict.refusal = verdict.pargen.Load_As_Build(files.pargen, model);
    return verdict;
  }
  // The banks are built anew: what Update built before is no longer the images of record.
  Last_Build = {};
  Build_Run run = Run_Build(model, files);
  verdict.refusal = std::move(run.refusal);
  if (!run.Built()) return verdict;
  verdict.warnings = std::move(run.report.warnings);
  verdict.pargen = run.context.pargen;
  verdict.iolink = std::move(run.report.iolink);
  return verdict;
}

void Install_Image_Judge() {
  Install_Project_Judge([](int model) { return Judge_Project(model, Active_Project_Files()); });
}

}  // namespace image

bool Save_Bin_Files() {
  if (!image::Has_Recipe(Device_Model)) return true;
  // A build made for another model or another project folder counts as no build. For example,
  // opening a different project after Update makes the save refuse.
  if (!Last_Build.valid || Last_Build.model != Device_Model || Last_Build.project_path != Project_Path) {
    plat::Show_Error("The configuration image of this project has not been built: no bank file was written.");
    return false;
  }
  std::vector<std::string> failed;
  for (const Bank_File& file : Last_Build.files) {
    // Only bank.size bytes of the bank's buffer become the file.
    const image::TBank_Image& bank = image::Bank(file.family, file.bank);
    const std::string path = Project_Path + "/bin/" + file.name;
    const std::string content(reinterpret_cast<const char*>(bank.buffer.data()), bank.size);
    std::string reason;
    // Bank 1 carries the web-server password: readable by the owner only.
    if (!plat::Write_File_Atomic(path, content, &reason, 0600)) failed.push_back(path + " (" + reason + ")");
  }
  // The loop does not stop at a failed write, so the message lists every path that failed.
  if (failed.empty()) return true;
  std::string msg = "The following configuration image files could not be written:";
  for (const std::string& f : failed) msg += "\n" + f;
  msg += "\nThe gateway must not be updated with these images.";
  plat::Show_Error(msg);
  return false;
}
