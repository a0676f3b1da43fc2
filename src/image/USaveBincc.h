#pragma once
// Image compiler entries of the Update step.
//
// Create_Bin_Memory builds the configuration images of Device_Model from the
// active project (Project_Path and the project file paths of common/UComon.h)
// into memory, once for every chip family of the model. Save_Bin_Files then
// writes them as bank files into Project_Path + "/bin/". Both report their own
// errors through plat::Show_Error and return false after a reported failure,
// true otherwise (models without a recipe build and write nothing and return
// true). A build that succeeds may still show warnings (Msg_Kind::Warning),
// such as TLS certificates missing from the project, and returns true.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/UDevice_Models.h"

bool Create_Bin_Memory();
bool Save_Bin_Files();

// Content of a TLS certificate or key file of a project: the file
// project_path + "/Certificates/" + name read as text, every line ended by
// CR LF. Only a plain file name (Is_Plain_File_Name) is looked up there; a
// missing file, an empty name, a name with a folder part or with control
// characters gives the name itself back unchanged.
std::string Read_Certificate(const std::string& project_path, const std::string& name);
// The same, but nothing when the file was not read (missing, unreadable, an
// empty name or one that is no plain file name).
std::optional<std::string> Read_Certificate_File(const std::string& project_path, const std::string& name);
// The same in the active project (Project_Path).
std::string Read_Certificate(const std::string& name);

// One bank file that Save_Bin_Files writes.
struct Bank_File {
  std::string name;         // e.g. "bank2_STM32.bin"
  Chip_Family family;
  int bank;                 // 1..4
  uint32_t address;         // gateway address at which the bank is written
  bool in_update_job;       // false only for model 12's bank3.bin, always empty
};

// The bank files that Save_Bin_Files writes for `model`, in writing order.
// For the multi-protocol family, its partner edition and the I/O hub the
// files depend on the fieldbus code `slave_protocol` (0 none, 1 PROFINET,
// 2 EtherNet/IP, 3 Modbus TCP, 4 EtherCAT) and the IIoT code `iiot_protocol`
// (0 none, 1 MQTT, 2 OPC UA client, 3 OPC UA server). Models without a recipe
// give an empty list.
std::vector<Bank_File> Bank_Files_Of(int model, int slave_protocol = 0, int iiot_protocol = 0);

// Suffix of the family's file names: "", "_ESP32", "_STM32", "_IMXRT".
std::string Chip_Family_Suffix(Chip_Family family);

// Gateway address of the family's web-server image.
uint32_t Web_Image_Address(Chip_Family family);
