#include "shell/ui/Window_Registry.h"

#include <QDialog>
#include <filesystem>
#include <functional>

#include "fieldbus/UProfinetXML.h"
#include "image/USaveBincc.h"
#include "platform/Messages.h"
#include "shell/ui/Save_Dialogs.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"

#include "devicelink/TFBoot.h"
#include "devicelink/TFBootSearchDevices.h"
#include "devicelink/TFDataLiveView.h"
#include "devicelink/TFDataLiveWait.h"
#include "devicelink/TFDownloadProgress.h"
#include "devicelink/TFIOLinkPDSetValue.h"
#include "devicelink/TFLiveView.h"
#include "devicelink/TFLiveViewConnectionOptions.h"
#include "fieldbus/TFBACnetSlaveSetAccess.h"
#include "fieldbus/TFBACnet_BDT.h"
#include "fieldbus/TFBACnet_Eng_Unit.h"
#include "fieldbus/BACnet_Units.h"
#include "fieldbus/UBACnet_EDE_File.h"
#include "fieldbus/CANopen_EDS.h"
#include "fieldbus/TFModbus_TCP_Master_Set_Access.h"
#include "fieldbus/TFProfinetFileName.h"
#include "fieldbus/TFReceiveCAN.h"
#include "fieldbus/TFSetAccess.h"
#include "fieldbus/TFSet_PDO_Access.h"
#include "fieldbus/TFSet_SDO_Client_Access.h"
#include "fieldbus/TFSet_SDO_Server_Access.h"
#include "fieldbus/TFTransmitCAN.h"
#include "iiot/EtherCAT_ESI.h"
#include "iiot/TFEtherCATSlave.h"
#include "iiot/TFEtherCATSlave_Group.h"
#include "iiot/TFMQTT_Set_Topic.h"
#include "iiot/TFNMEA_0183_Set_Access.h"
#include "iiot/TFNMEA_0183_Set_Access2.h"
#include "iiot/TFOPC_UA_Add_Server.h"
#include "iiot/TFOPC_UA_Client_Access.h"
#include "iiot/TFOPC_UA_Scan_Server.h"
#include "iiot/TFOPC_UA_Scan_Server_Min_Max_Vars.h"
#include "iiot/TFOPC_UA_Server_Access.h"
#include "iiot/TFReceiveJ1939.h"
#include "iiot/TFReceiveNMEA.h"
#include "iiot/SNMP_MIB.h"
#include "iiot/TFSNMP_Trap_Access.h"
#include "iiot/TFTopicTemplate.h"
#include "iiot/TFTransmitJ1939.h"
#include "iiot/TFTransmitNMEA.h"
#include "iolink/TFCalibrateAnalog.h"
#include "iolink/TFIOLink_IODD_Catalog.h"
#include "iolink/TFIO_Link_Set_Access.h"
#include "iolink/TFIO_Set_Access.h"
#include "iolink/TFViewDevice.h"
#include "parameters/TFParGen.h"
#include "shell/TFAbout.h"
#include "shell/TFNew_Project.h"
#include "shell/TFOpenConf.h"
#include "shell/TFSoftOptions.h"
#include "shell/UMain_Exports.h"

namespace {

// The entry of window class T kept in the global instance `instance`.
template <typename T, T*& instance>
Window_Entry Entry(const char* name) {
  return {name, [] { return static_cast<QDialog*>(instance); },
          [] {
            if (!instance) instance = new T();
          },
          [] {
            if (instance) instance->Set_Lang();
          }};
}

// The PROFINET GSDML export under the name composed in its dialog: only the
// folder of the file chosen in the save dialog counts.
void Create_PROFINET_XML(const std::string& name) {
  Save_Dialog_Spec spec;
  spec.name = "SaveGSDML";
  spec.filter = "PROFINET XML (" + name + ")";
  spec.start_folder = Project_Path;
  spec.file_name = name;
  const std::string chosen = Choose_Save_File(spec);
  if (chosen.empty()) return;
  const std::string target = (std::filesystem::path(chosen).parent_path() / name).generic_string();
  std::error_code ec;
  if (std::filesystem::exists(target, ec) &&
      plat::Ask_Question(Txt(1811), plat::Msg_Buttons::Yes_No) != plat::Msg_Answer::Yes)
    return;
  std::string error;
  std::vector<std::string> warnings;
  if (!fieldbus::Write_PROFINET_XML(Device_Model, target, error, &warnings)) {
    plat::Show_Error(error);
    return;
  }
  for (const std::string& w : warnings) plat::Show_Message(w, plat::Msg_Kind::Warning);
}

// An export into the file chosen in the main window's save dialog `dialog`
// (none without the main window): the overwrite question first (No ends it),
// then `write`, whose failure is shown.
void Export_To_Chosen_File(const char* dialog, const std::function<bool(const std::string&, std::string&)>& write) {
  const std::string chosen = Save_Dialog_Parent() ? Choose_Export_File(dialog) : std::string();
  if (chosen.empty()) return;
  std::error_code ec;
  if (std::filesystem::exists(chosen, ec) &&
      plat::Ask_Question(Txt(1505), plat::Msg_Buttons::Yes_No) != plat::Msg_Answer::Yes)
    return;
  std::string error;
  if (!write(chosen, error)) plat::Show_Error(error);
}

// The SNMP MIB export: the module from the saved SNMP object file.
void Create_MIB_File() {
  Export_To_Chosen_File("SaveMIB", [](const std::string& file, std::string& error) {
    return iiot::Export_SNMP_MIB(Device_Model, file, error);
  });
}

// The EtherCAT ESI export from the saved ParGen.xml and process data file.
void Create_ESI_File() {
  Export_To_Chosen_File("SaveESI", [](const std::string& file, std::string& error) {
    return iiot::Build_ESI_File(Device_Model, file, error);
  });
}

}  // namespace

// One line per window: class TF<name>, global instance F<name>.
#define WINDOW(instance) Entry<T##instance, instance>("T" #instance)

const std::vector<Window_Entry>& Other_Windows() {
  static const std::vector<Window_Entry> list = {
      WINDOW(FIO_Link_Set_Access),
      WINDOW(FNew_Project),
      WINDOW(FOpenConf),
      WINDOW(FAbout),
      WINDOW(FSoftOptions),
      WINDOW(FParGen),
      WINDOW(FIOLink_IODD_Catalog),
      WINDOW(FBoot),
      WINDOW(FSetAccess),
      WINDOW(FProfinetFileName),
      WINDOW(FModbus_TCP_Master_Set_Access),
      WINDOW(FBACnet_Eng_Unit),
      WINDOW(FBACnetSlaveSetAccess),
      WINDOW(FReceiveCAN),
      WINDOW(FTransmitCAN),
      WINDOW(FSet_PDO_Access),
      WINDOW(FSet_SDO_Client_Access),
      WINDOW(FSet_SDO_Server_Access),
      WINDOW(FReceiveJ1939),
      WINDOW(FTransmitJ1939),
      WINDOW(FReceiveNMEA),
      WINDOW(FTransmitNMEA),
      WINDOW(FSNMP_Trap_Access),
      WINDOW(FMQTT_Set_Topic),
      WINDOW(FTopicTemplate),
      WINDOW(FNMEA_0183_Set_Access2),
      WINDOW(FNMEA_0183_Set_Access),
      WINDOW(FEtherCATSlave),
      WINDOW(FEtherCATSlave_Group),
      WINDOW(FBACnet_BDT),
      WINDOW(FDownloadProgress),
      WINDOW(FOPC_UA_Add_Server),
      WINDOW(FOPC_UA_Client_Access),
      WINDOW(FOPC_UA_Scan_Server),
      WINDOW(FOPC_UA_Scan_Server_Min_Max_Vars),
      WINDOW(FOPC_UA_Server_Access),
      WINDOW(FViewDevice),
      WINDOW(FLiveView),
      WINDOW(FLiveViewConnectionOptions),
      WINDOW(FIOLinkPDSetValue),
      WINDOW(FDataLiveView),
      WINDOW(FBootSearchDevices),
      WINDOW(FDataLiveWait),
      WINDOW(FIO_Set_Access),
      WINDOW(FCalibrateAnalog),
  };
  return list;
}

#undef WINDOW

void Create_Other_Windows() {
  for (const Window_Entry& e : Other_Windows()) e.create();
  // Every step that reads the project takes the verdict of the build Update runs.
  image::Install_Image_Judge();
  // The description-file writers of the main window's export steps.
  Exports().Create_PROFINET_XML = Create_PROFINET_XML;
  Exports().Create_ESI_File = Create_ESI_File;
  Exports().Create_EDE_File = [](const std::string& file) { fieldbus::Create_EDE_File(file); };
  Exports().Create_MIB_File = Create_MIB_File;
  Exports().Write_EDS_File = [](const std::string& file) { fieldbus::Write_EDS_File(file); };
  // The object editor's Eng. Unit cells open the one unit picker.
  fieldbus::Set_Eng_Unit_Picker(
      [](const std::string& current) -> std::optional<std::string> {
        if (!FBACnet_Eng_Unit) return std::nullopt;
        return Ask_BACnet_Eng_Unit(*FBACnet_Eng_Unit, current);
      });
}

const std::vector<std::string>& Set_Lang_Order() {
  // The windows that keep the texts of their creation are not in this list:
  // TFOPC_UA_Scan_Server_Min_Max_Vars, TFLiveView, TFLiveViewConnectionOptions,
  // TFIOLinkPDSetValue, TFDataLiveView, TFBootSearchDevices; TFViewDevice,
  // TFDataLiveWait, TFDownloadProgress and TFAbout show no texts of the table.
  static const std::vector<std::string> order = {
      "TFNew_Project",
      "TFOpenConf",
      "TFSoftOptions",
      "TFBoot",
      "TFParGen",
      "TFIO_Link_Set_Access",
      "TFIOLink_IODD_Catalog",
      "TFSetAccess",
      "TFProfinetFileName",
      "TFModbus_TCP_Master_Set_Access",
      "TFBACnet_Eng_Unit",
      "TFBACnetSlaveSetAccess",
      "TFBACnet_BDT",
      "TFReceiveCAN",
      "TFTransmitCAN",
      "TFSet_PDO_Access",
      "TFSet_SDO_Client_Access",
      "TFSet_SDO_Server_Access",
      "TFReceiveJ1939",
      "TFTransmitJ1939",
      "TFReceiveNMEA",
      "TFTransmitNMEA",
      "TFSNMP_Trap_Access",
      "TFMQTT_Set_Topic",
      "TFTopicTemplate",
      "TFNMEA_0183_Set_Access",
      "TFNMEA_0183_Set_Access2",
      "TFEtherCATSlave",
      "TFEtherCATSlave_Group",
      "TFOPC_UA_Server_Access",
      "TFOPC_UA_Client_Access",
      "TFOPC_UA_Add_Server",
      "TFOPC_UA_Scan_Server",
      "TFIO_Set_Access",
      "TFCalibrateAnalog",
  };
  return order;
}

void Set_Lang_Other_Windows() {
  for (const std::string& name : Set_Lang_Order())
    for (const Window_Entry& e : Other_Windows())
      if (name == e.name) e.set_lang();
}
