#include "shell/ui/Window_Registry.h"

#include <QDialog>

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
#include "fieldbus/TFModbus_TCP_Master_Set_Access.h"
#include "fieldbus/TFProfinetFileName.h"
#include "fieldbus/TFReceiveCAN.h"
#include "fieldbus/TFSetAccess.h"
#include "fieldbus/TFSet_PDO_Access.h"
#include "fieldbus/TFSet_SDO_Client_Access.h"
#include "fieldbus/TFSet_SDO_Server_Access.h"
#include "fieldbus/TFTransmitCAN.h"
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

const std::vector<Window_Entry>& Other_Windows() {
  static const std::vector<Window_Entry> list = {
      {"TFIO_Link_Set_Access", [] { return static_cast<QDialog*>(FIO_Link_Set_Access); }, [] { if (FIO_Link_Set_Access) FIO_Link_Set_Access->Set_Lang(); }},
      {"TFNew_Project", [] { return static_cast<QDialog*>(FNew_Project); }, [] { if (FNew_Project) FNew_Project->Set_Lang(); }},
      {"TFOpenConf", [] { return static_cast<QDialog*>(FOpenConf); }, [] { if (FOpenConf) FOpenConf->Set_Lang(); }},
      {"TFAbout", [] { return static_cast<QDialog*>(FAbout); }, [] { if (FAbout) FAbout->Set_Lang(); }},
      {"TFSoftOptions", [] { return static_cast<QDialog*>(FSoftOptions); }, [] { if (FSoftOptions) FSoftOptions->Set_Lang(); }},
      {"TFParGen", [] { return static_cast<QDialog*>(FParGen); }, [] { if (FParGen) FParGen->Set_Lang(); }},
      {"TFIOLink_IODD_Catalog", [] { return static_cast<QDialog*>(FIOLink_IODD_Catalog); }, [] { if (FIOLink_IODD_Catalog) FIOLink_IODD_Catalog->Set_Lang(); }},
      {"TFBoot", [] { return static_cast<QDialog*>(FBoot); }, [] { if (FBoot) FBoot->Set_Lang(); }},
      {"TFSetAccess", [] { return static_cast<QDialog*>(FSetAccess); }, [] { if (FSetAccess) FSetAccess->Set_Lang(); }},
      {"TFProfinetFileName", [] { return static_cast<QDialog*>(FProfinetFileName); }, [] { if (FProfinetFileName) FProfinetFileName->Set_Lang(); }},
      {"TFModbus_TCP_Master_Set_Access", [] { return static_cast<QDialog*>(FModbus_TCP_Master_Set_Access); }, [] { if (FModbus_TCP_Master_Set_Access) FModbus_TCP_Master_Set_Access->Set_Lang(); }},
      {"TFBACnet_Eng_Unit", [] { return static_cast<QDialog*>(FBACnet_Eng_Unit); }, [] { if (FBACnet_Eng_Unit) FBACnet_Eng_Unit->Set_Lang(); }},
      {"TFBACnetSlaveSetAccess", [] { return static_cast<QDialog*>(FBACnetSlaveSetAccess); }, [] { if (FBACnetSlaveSetAccess) FBACnetSlaveSetAccess->Set_Lang(); }},
      {"TFReceiveCAN", [] { return static_cast<QDialog*>(FReceiveCAN); }, [] { if (FReceiveCAN) FReceiveCAN->Set_Lang(); }},
      {"TFTransmitCAN", [] { return static_cast<QDialog*>(FTransmitCAN); }, [] { if (FTransmitCAN) FTransmitCAN->Set_Lang(); }},
      {"TFSet_PDO_Access", [] { return static_cast<QDialog*>(FSet_PDO_Access); }, [] { if (FSet_PDO_Access) FSet_PDO_Access->Set_Lang(); }},
      {"TFSet_SDO_Client_Access", [] { return static_cast<QDialog*>(FSet_SDO_Client_Access); }, [] { if (FSet_SDO_Client_Access) FSet_SDO_Client_Access->Set_Lang(); }},
      {"TFSet_SDO_Server_Access", [] { return static_cast<QDialog*>(FSet_SDO_Server_Access); }, [] { if (FSet_SDO_Server_Access) FSet_SDO_Server_Access->Set_Lang(); }},
      {"TFReceiveJ1939", [] { return static_cast<QDialog*>(FReceiveJ1939); }, [] { if (FReceiveJ1939) FReceiveJ1939->Set_Lang(); }},
      {"TFTransmitJ1939", [] { return static_cast<QDialog*>(FTransmitJ1939); }, [] { if (FTransmitJ1939) FTransmitJ1939->Set_Lang(); }},
      {"TFReceiveNMEA", [] { return static_cast<QDialog*>(FReceiveNMEA); }, [] { if (FReceiveNMEA) FReceiveNMEA->Set_Lang(); }},
      {"TFTransmitNMEA", [] { return static_cast<QDialog*>(FTransmitNMEA); }, [] { if (FTransmitNMEA) FTransmitNMEA->Set_Lang(); }},
      {"TFSNMP_Trap_Access", [] { return static_cast<QDialog*>(FSNMP_Trap_Access); }, [] { if (FSNMP_Trap_Access) FSNMP_Trap_Access->Set_Lang(); }},
      {"TFMQTT_Set_Topic", [] { return static_cast<QDialog*>(FMQTT_Set_Topic); }, [] { if (FMQTT_Set_Topic) FMQTT_Set_Topic->Set_Lang(); }},
      {"TFTopicTemplate", [] { return static_cast<QDialog*>(FTopicTemplate); }, [] { if (FTopicTemplate) FTopicTemplate->Set_Lang(); }},
      {"TFNMEA_0183_Set_Access2", [] { return static_cast<QDialog*>(FNMEA_0183_Set_Access2); }, [] { if (FNMEA_0183_Set_Access2) FNMEA_0183_Set_Access2->Set_Lang(); }},
      {"TFNMEA_0183_Set_Access", [] { return static_cast<QDialog*>(FNMEA_0183_Set_Access); }, [] { if (FNMEA_0183_Set_Access) FNMEA_0183_Set_Access->Set_Lang(); }},
      {"TFEtherCATSlave", [] { return static_cast<QDialog*>(FEtherCATSlave); }, [] { if (FEtherCATSlave) FEtherCATSlave->Set_Lang(); }},
      {"TFEtherCATSlave_Group", [] { return static_cast<QDialog*>(FEtherCATSlave_Group); }, [] { if (FEtherCATSlave_Group) FEtherCATSlave_Group->Set_Lang(); }},
      {"TFBACnet_BDT", [] { return static_cast<QDialog*>(FBACnet_BDT); }, [] { if (FBACnet_BDT) FBACnet_BDT->Set_Lang(); }},
      {"TFDownloadProgress", [] { return static_cast<QDialog*>(FDownloadProgress); }, [] { if (FDownloadProgress) FDownloadProgress->Set_Lang(); }},
      {"TFOPC_UA_Add_Server", [] { return static_cast<QDialog*>(FOPC_UA_Add_Server); }, [] { if (FOPC_UA_Add_Server) FOPC_UA_Add_Server->Set_Lang(); }},
      {"TFOPC_UA_Client_Access", [] { return static_cast<QDialog*>(FOPC_UA_Client_Access); }, [] { if (FOPC_UA_Client_Access) FOPC_UA_Client_Access->Set_Lang(); }},
      {"TFOPC_UA_Scan_Server", [] { return static_cast<QDialog*>(FOPC_UA_Scan_Server); }, [] { if (FOPC_UA_Scan_Server) FOPC_UA_Scan_Server->Set_Lang(); }},
      {"TFOPC_UA_Scan_Server_Min_Max_Vars", [] { return static_cast<QDialog*>(FOPC_UA_Scan_Server_Min_Max_Vars); }, [] { if (FOPC_UA_Scan_Server_Min_Max_Vars) FOPC_UA_Scan_Server_Min_Max_Vars->Set_Lang(); }},
      {"TFOPC_UA_Server_Access", [] { return static_cast<QDialog*>(FOPC_UA_Server_Access); }, [] { if (FOPC_UA_Server_Access) FOPC_UA_Server_Access->Set_Lang(); }},
      {"TFViewDevice", [] { return static_cast<QDialog*>(FViewDevice); }, [] { if (FViewDevice) FViewDevice->Set_Lang(); }},
      {"TFLiveView", [] { return static_cast<QDialog*>(FLiveView); }, [] { if (FLiveView) FLiveView->Set_Lang(); }},
      {"TFLiveViewConnectionOptions", [] { return static_cast<QDialog*>(FLiveViewConnectionOptions); }, [] { if (FLiveViewConnectionOptions) FLiveViewConnectionOptions->Set_Lang(); }},
      {"TFIOLinkPDSetValue", [] { return static_cast<QDialog*>(FIOLinkPDSetValue); }, [] { if (FIOLinkPDSetValue) FIOLinkPDSetValue->Set_Lang(); }},
      {"TFDataLiveView", [] { return static_cast<QDialog*>(FDataLiveView); }, [] { if (FDataLiveView) FDataLiveView->Set_Lang(); }},
      {"TFBootSearchDevices", [] { return static_cast<QDialog*>(FBootSearchDevices); }, [] { if (FBootSearchDevices) FBootSearchDevices->Set_Lang(); }},
      {"TFDataLiveWait", [] { return static_cast<QDialog*>(FDataLiveWait); }, [] { if (FDataLiveWait) FDataLiveWait->Set_Lang(); }},
      {"TFIO_Set_Access", [] { return static_cast<QDialog*>(FIO_Set_Access); }, [] { if (FIO_Set_Access) FIO_Set_Access->Set_Lang(); }},
      {"TFCalibrateAnalog", [] { return static_cast<QDialog*>(FCalibrateAnalog); }, [] { if (FCalibrateAnalog) FCalibrateAnalog->Set_Lang(); }},
  };
  return list;
}

void Create_Other_Windows() {
  if (!FIO_Link_Set_Access) FIO_Link_Set_Access = new TFIO_Link_Set_Access();
  if (!FNew_Project) FNew_Project = new TFNew_Project();
  if (!FOpenConf) FOpenConf = new TFOpenConf();
  if (!FAbout) FAbout = new TFAbout();
  if (!FSoftOptions) FSoftOptions = new TFSoftOptions();
  if (!FParGen) FParGen = new TFParGen();
  if (!FIOLink_IODD_Catalog) FIOLink_IODD_Catalog = new TFIOLink_IODD_Catalog();
  if (!FBoot) FBoot = new TFBoot();
  if (!FSetAccess) FSetAccess = new TFSetAccess();
  if (!FProfinetFileName) FProfinetFileName = new TFProfinetFileName();
  if (!FModbus_TCP_Master_Set_Access) FModbus_TCP_Master_Set_Access = new TFModbus_TCP_Master_Set_Access();
  if (!FBACnet_Eng_Unit) FBACnet_Eng_Unit = new TFBACnet_Eng_Unit();
  if (!FBACnetSlaveSetAccess) FBACnetSlaveSetAccess = new TFBACnetSlaveSetAccess();
  if (!FReceiveCAN) FReceiveCAN = new TFReceiveCAN();
  if (!FTransmitCAN) FTransmitCAN = new TFTransmitCAN();
  if (!FSet_PDO_Access) FSet_PDO_Access = new TFSet_PDO_Access();
  if (!FSet_SDO_Client_Access) FSet_SDO_Client_Access = new TFSet_SDO_Client_Access();
  if (!FSet_SDO_Server_Access) FSet_SDO_Server_Access = new TFSet_SDO_Server_Access();
  if (!FReceiveJ1939) FReceiveJ1939 = new TFReceiveJ1939();
  if (!FTransmitJ1939) FTransmitJ1939 = new TFTransmitJ1939();
  if (!FReceiveNMEA) FReceiveNMEA = new TFReceiveNMEA();
  if (!FTransmitNMEA) FTransmitNMEA = new TFTransmitNMEA();
  if (!FSNMP_Trap_Access) FSNMP_Trap_Access = new TFSNMP_Trap_Access();
  if (!FMQTT_Set_Topic) FMQTT_Set_Topic = new TFMQTT_Set_Topic();
  if (!FTopicTemplate) FTopicTemplate = new TFTopicTemplate();
  if (!FNMEA_0183_Set_Access2) FNMEA_0183_Set_Access2 = new TFNMEA_0183_Set_Access2();
  if (!FNMEA_0183_Set_Access) FNMEA_0183_Set_Access = new TFNMEA_0183_Set_Access();
  if (!FEtherCATSlave) FEtherCATSlave = new TFEtherCATSlave();
  if (!FEtherCATSlave_Group) FEtherCATSlave_Group = new TFEtherCATSlave_Group();
  if (!FBACnet_BDT) FBACnet_BDT = new TFBACnet_BDT();
  if (!FDownloadProgress) FDownloadProgress = new TFDownloadProgress();
  if (!FOPC_UA_Add_Server) FOPC_UA_Add_Server = new TFOPC_UA_Add_Server();
  if (!FOPC_UA_Client_Access) FOPC_UA_Client_Access = new TFOPC_UA_Client_Access();
  if (!FOPC_UA_Scan_Server) FOPC_UA_Scan_Server = new TFOPC_UA_Scan_Server();
  if (!FOPC_UA_Scan_Server_Min_Max_Vars) FOPC_UA_Scan_Server_Min_Max_Vars = new TFOPC_UA_Scan_Server_Min_Max_Vars();
  if (!FOPC_UA_Server_Access) FOPC_UA_Server_Access = new TFOPC_UA_Server_Access();
  if (!FViewDevice) FViewDevice = new TFViewDevice();
  if (!FLiveView) FLiveView = new TFLiveView();
  if (!FLiveViewConnectionOptions) FLiveViewConnectionOptions = new TFLiveViewConnectionOptions();
  if (!FIOLinkPDSetValue) FIOLinkPDSetValue = new TFIOLinkPDSetValue();
  if (!FDataLiveView) FDataLiveView = new TFDataLiveView();
  if (!FBootSearchDevices) FBootSearchDevices = new TFBootSearchDevices();
  if (!FDataLiveWait) FDataLiveWait = new TFDataLiveWait();
  if (!FIO_Set_Access) FIO_Set_Access = new TFIO_Set_Access();
  if (!FCalibrateAnalog) FCalibrateAnalog = new TFCalibrateAnalog();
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
