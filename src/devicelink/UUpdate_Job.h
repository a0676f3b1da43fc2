#pragma once
// The update job file Ethernet_Update.xml that the external updater reads:
// which images to write into the gateway (firmware, web pages, bank files of
// the project), at which gateway address each one starts, the ports of the
// update protocol and the product id the gateway must carry.
//
// The job is built from plain settings (no window), so every model, chip
// family and update choice can be checked without a display.

#include <pugixml.hpp>
#include <string>

#include "iolink/Project_Verdict.h"

// Update choices of the update dialog (item index of its list).
enum Update_Choice : int { ucFirmware_Configuration = 0, ucFirmware = 1, ucConfiguration = 2 };

// Update choice kept between showings of the update dialog (0 at start).
extern int Update_Option_Index;

struct Update_Job_Settings {
  int model = 12;                 // Device_Model
  std::string ip_address;         // the four octet texts joined by "." as typed
  int update_choice = ucFirmware_Configuration;
  bool read_back = true;
  int bacnet_type = 0;            // model 5: 1 BACnet MS/TP, else BACnet/IP
  // Multi-protocol family and I/O hub: device variant, fieldbus protocol and
  // IIoT protocol of the project (see Read_Configuration_52X / _HUB).
  int device_variant = 0;
  int slave_protocol = 0;
  int iiot_protocol = 0;
  std::string master_folder;      // folder of the firmware and web images
  std::string project_path;       // the project; its banks lie in bin/
};

// Builds the job into `doc` (any earlier content is removed).
void Build_Update_Job(pugi::xml_document& doc, const Update_Job_Settings& settings);

// The job as the file holds it: no declaration, no indentation.
std::string Update_Job_Text(const Update_Job_Settings& settings);

// Writes the job to `path` whole (temporary file, then rename). False, with
// `error` set, when the file cannot be written; an earlier file then stays.
bool Write_Update_Job(const std::string& path, const Update_Job_Settings& settings, std::string* error = nullptr);

// Program_Folder + "/Ethernet_Update.xml".
std::string Update_Job_File();
// The external updater of the model: Program_Folder + "/Ethernet_Update_Mivano.exe"
// for the partner edition, Program_Folder + "/Ethernet_Update.exe" otherwise.
std::string Updater_Program(int model);

// Device variant, fieldbus protocol and IIoT protocol of a project
// (multi-protocol family and partner edition / I/O hub) as the build of
// `model` takes them: from its verdict on the project (Judge_Active_Project:
// ParGen.xml as the build loaded it, the variant the build takes,
// Channel_Setting_Of; without the file a new project's values). False, with
// `error` set to the build's words (whole sentences naming the file), when
// the build refuses the project; the values are then 0.
bool Read_Configuration_52X(const Project_Verdict& verdict, int model, int& device, int& protocol, int& iiot_prot,
                            std::string* error = nullptr);
bool Read_Configuration_HUB(const Project_Verdict& verdict, int model, int& device, int& protocol, int& iiot_prot,
                            std::string* error = nullptr);

// Job for the firmware of an IO-Link hub device behind a port of a gateway
// (live data view): the same file, with the hub device's ports and ids and
// one firmware operation in each of the base, STM32 and IMXRT blocks.
struct Hub_Device_Job_Settings {
  std::string ip_address;     // the gateway of the live data view
  int channel = 1;            // IO-Link channel of the hub device, 1..8
  std::string firmware_path;  // full path of the firmware file
  bool partner = false;       // partner edition
};
void Build_Hub_Device_Job(pugi::xml_document& doc, const Hub_Device_Job_Settings& settings);
std::string Hub_Device_Job_Text(const Hub_Device_Job_Settings& settings);
bool Write_Hub_Device_Job(const std::string& path, const Hub_Device_Job_Settings& settings,
                          std::string* error = nullptr);
