#pragma once
// The image recipe of every device model that has one, and the build context
// the recipes work from.

#include <memory>
#include <string>
#include <vector>

#include "image/IOLink_Section.h"
#include "image/Image_ParGen.h"
#include "parameters/ParGen_Read.h"
#include "common/UDevice_Models.h"

namespace image {

// The project files an image build reads (full paths; empty when the project
// has no such path) and the project folder.
struct Project_Files {
  std::string folder;
  std::string pargen;
  std::string iolink_setaccess;
  std::string modbus_master_setaccess;
  std::string modbus_tcp_master_setaccess;
  std::string bacnet_slave_setaccess;
  std::string bacnet_bdt;
  std::string can_rec_frames, can_send_frames;
  std::string pdo_canopen, sdo_client_canopen, sdo_server_canopen;
  std::string j1939_rec_frames, j1939_send_frames;
  std::string nmea_rec_frames, nmea_send_frames;
  std::string snmp_trap;
  std::string mqtt_set_topic;
  std::string ethercat_slave, ethercat_slave_group;
  std::string opc_ua_client, opc_ua_server;
  std::string io_configuration;
  std::string iolink_stadef;  // folder of the IO-Link standard definitions
};

// Everything one build works from: the model with its traits, the project's
// files, the values of its ParGen.xml as Set Communication takes them and the
// protocol choice among them. The recipes and the readers below them take
// this (or the parts they need) and read no global.
struct Build_Context {
  int model = -1;
  Model_Traits traits = Traits_Of(-1);
  Project_Files files;
  ParGen_Reader pargen;
  Protocol_Choice choice;
};

// The context of a build of `model` from `files`: the traits of the model,
// files.pargen loaded once (Load_ParGen: what the window's OK would save, or
// a new project's values without the file) and the protocol choice read from
// it (for the models with protocol choice). Throws Image_Error when
// ParGen.xml exists but cannot be read, or when the window's OK refuses it.
Build_Context Make_Build_Context(int model, Project_Files files);

// What the IO-Link section of the context's build reads: the channel
// file, the project and standard-definitions folders, the model, what the
// channel editor takes from ParGen.xml and the sizes of the gateway's areas.
// Throws Image_Error naming ParGen.xml when it gives the areas a size no
// window takes.
IOLink_Inputs IOLink_Inputs_Of(const Build_Context& context);

// True when `model` has an image recipe.
bool Has_Recipe(int model);

// Chip families that the recipe of `model` builds, in building order.
std::vector<Chip_Family> Recipe_Families(int model);

// What a build that succeeded has to tell the user: each warning is one
// message of the Update step; the images are built all the same. With it,
// the IO-Link section's table the build laid out (null where the model's
// build reads no channel file), for the steps that take the build's values.
struct Build_Report {
  std::vector<std::string> warnings;
  std::shared_ptr<const IOLink_Channels> iolink;
};

// Runs the recipe of the context's model into the bank images. Throws
// Image_Error when a project file cannot be read or a section does not fit
// its bank.
Build_Report Run_Recipe(const Build_Context& context);

}  // namespace image
