#pragma once
// Readers of ParGen.xml (the communication parameters) into the parameter
// block and the connection records of the protocol sections.

#include <cstdint>
#include <string>
#include <vector>

#include "common/UDevice_Models.h"

class ParGen_Reader;

namespace image {

// Fieldbus and IIoT choices of the multi-protocol family and the I/O hub
// (codes of the shell's model table).
using ::TSlaveProtocol;
using ::TIIoTProtocol;

// The protocol choice stored in ParGen.xml. A model without protocol choice
// chooses nothing.
struct Protocol_Choice {
  TSlaveProtocol slave = spNone;
  TIIoTProtocol iiot = iotNone;
  std::string hub_device;  // the I/O hub's variant, as the window holds it
};

// Loads ParGen.xml at `path` into `reader` as Set Communication opens it for
// `model` (ParGen_Reader::Load_As_Build, the loading every other reader of
// the file shares, with the same verdict): the reader holds what the window shows
// and its OK would save, and the keys that the window never takes from the
// file but the image reads (pargen::Image_Read_File_Keys) as the file holds
// them; so a file the window takes builds to the bytes of the file it would
// save, those keys aside. A file that the window would not take as it shows
// it (ParGen_Reader::Refusal: its OK's check refuses it, or it holds a value
// the window cannot show as stored) stops the build: Image_Error with the
// window's message and the file's value(s) it is about, then " No
// configuration image was written.". Without the file (or with an empty
// path) the reader holds the values that the OK saves for a new project of
// `model` left unchanged, so a project whose communication parameters were
// never confirmed builds as it does after that OK. Throws Image_Error naming
// the file when it exists but cannot be read or parsed.
void Load_ParGen(const std::string& path, int model, ParGen_Reader& reader);

// The protocol choice of the ParGen.xml values in `reader` (loaded by
// Load_ParGen) for a model of the X family or the I/O hub; nothing chosen
// for every other model. `path` names the file in messages. The form with a
// path loads the file first.
Protocol_Choice Read_Protocol_Choice(const ParGen_Reader& reader, const std::string& path,
                                     const Model_Traits& traits);
Protocol_Choice Read_Protocol_Choice(const std::string& path, const Model_Traits& traits);

// The parameter block from the ParGen.xml values in `reader` (loaded by
// Load_ParGen from `path`) for a single-protocol model: the groups its
// traits give. The connection records (MQTT_Conf, EtherCAT_Slave_Conf,
// Receive_Timeout, BACnet_Desc_Limit) are filled as well. The form with a
// path alone loads the file first.
void Read_Par_Gen(const ParGen_Reader& reader, const std::string& path, const Model_Traits& traits);
void Read_Par_Gen(const std::string& path, const Model_Traits& traits);

// What the readers of the models with protocol choice found amiss in the
// project, for the warning of the Update step (the build goes on).
struct ParGen_Notes {
  // With MQTT over TLS: each certificate or key named in ParGen.xml whose
  // file could not be read from the project's Certificates folder, as
  // "name" or "name (not a plain file name)". The gateway gets the name in
  // place of the file's content.
  std::vector<std::string> unread_tls_files;
};

// The warning text naming the unread certificate and key files; empty when
// there are none.
std::string Unread_TLS_Files_Warning(const ParGen_Notes& notes);

// The parameter block from ParGen.xml at `path` for the multi-protocol family
// and its partner edition (X), or the I/O hub (H), with the protocol choice of
// the build: the network-connection group, then the groups of the chosen
// fieldbus and IIoT protocol on the interface each combination gives them,
// then the web server / PLC group. Fills MQTT_Conf (MQTT, TLS, NTP),
// EtherCAT_Slave_Conf (X with EtherCAT) and OPC_UA_Server_Conf. Certificates
// and keys are read from `project_folder` + "/Certificates/". The values are
// those of `reader` (loaded by Load_ParGen from `path`); the forms with a
// path alone load the file first (without the file: a new project's values).
ParGen_Notes Read_Par_Gen_Multi(const ParGen_Reader& reader, const std::string& path, const Model_Traits& traits,
                                const Protocol_Choice& choice, const std::string& project_folder);
ParGen_Notes Read_Par_Gen_Multi(const std::string& path, const Model_Traits& traits, const Protocol_Choice& choice,
                                const std::string& project_folder);
ParGen_Notes Read_Par_Gen_Hub(const ParGen_Reader& reader, const std::string& path, const Model_Traits& traits,
                              const Protocol_Choice& choice, const std::string& project_folder);
ParGen_Notes Read_Par_Gen_Hub(const std::string& path, const Model_Traits& traits, const Protocol_Choice& choice,
                              const std::string& project_folder);

// Hexadecimal text, two digits a byte, into Eeprom_Config of the EtherCAT
// slave header (at most 14 bytes; pairs that are no hexadecimal number are
// skipped).
void Hex_To_Bytes(const std::string& text);

}  // namespace image
