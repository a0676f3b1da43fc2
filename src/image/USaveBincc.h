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
#include <string>
#include <vector>

#include "iolink/Project_Verdict.h"
#include "image/Certificates.h"
#include "image/Chip_Families.h"
#include "common/UDevice_Models.h"

bool Create_Bin_Memory();
bool Save_Bin_Files();

namespace image {
struct Project_Files;

// The verdict of the build of `model` from `files` for a step that reads
// the project (iolink/Project_Verdict.h): the build Update runs, into the
// same bank images (after it, Save_Bin_Files writes nothing until
// Create_Bin_Memory builds again). A model without a recipe builds nothing:
// ParGen.xml as a build loads it.
Project_Verdict Judge_Project(int model, const Project_Files& files);

// Installs Judge_Project of the active project as the judge of every step.
void Install_Image_Judge();
}  // namespace image
// The files of the active project (Project_Path and the project file paths)
// as a build reads them.
image::Project_Files Active_Project_Files();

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
