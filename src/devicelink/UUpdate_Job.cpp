/*
 * Writes the XML job file that an external Ethernet updater program runs. Plan resolves, from the
 * model and the user's settings, the job's title, product protection id, application port and one
 * block per chip family named by the model's bank files. Fill_Operations and Add_Operation then
 * turn each block into Operation elements for firmware, web file and banks, with family-specific
 * CSS and WID values. Build_Update_Job places the base block's operations under the root and each
 * other family under its own element. A second, fixed job updates an IO-Link device through the
 * hub, and the Read_Configuration functions fetch the protocol codes and variant that the job
 * settings need.
 */
#include "devicelink/UUpdate_Job.h"

#include <sstream>
#include <utility>
#include <vector>

#include "image/USaveBincc.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"
#include "parameters/ParGen_Registry.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/UValue_Range.h"

int Update_Option_Index = 0;

namespace {

// Which writer of the job a model uses.
enum class Writer { Single, X_Family, Hub };

// The X family is tested before the hub, so a model that is both gets the X_Family writer;
// anything else is Single.
Writer Writer_Of(int model) {
  if (Is_X_Family(model)) return Writer::X_Family;
  if (Is_IO_Hub(model)) return Writer::Hub;
  return Writer::Single;
}

// Gateway addresses and image names of one chip family.
struct Block_Def {
  Chip_Family family;
  // Build_Update_Job uses the tag as an element name only for non-Plain families; the base block's
  // operations go to the root Operations element.
  const char* tag;                 // element name of the chip block ("" for the base block)
  const char* address_protection;
  const char* firmware_start;
  const char* web_start;
  // Indexed by the bank number itself, so slot 0 stays empty; an empty entry means the family has
  // no such bank.
  const char* bank_start[5];       // index 1..4
  const char* web_name;
};

// The order of this table fixes the order of the blocks in every job, whatever order the bank
// files list their families in.
const Block_Def Blocks[] = {
    {Chip_Family::Plain, "", "0x07800", "0x8000", "0xC0000", {"", "0x07000", "0x80000", "0xA0000", "0xB0000"},
     "web_files_io_link.bin"},
    {Chip_Family::ESP32, "ESP32", "0x7800", "0x110000", "0x350000", {"", "0x09000", "0x310000", "", ""},
     "web_files_io_link.bin"},
    {Chip_Family::STM32, "STM32", "0x08020000", "0x08040000", "0x081C0000",
     {"", "0x08020800", "0x080E0000", "0x08100000", "0x08120000"}, "web_files_io_link_stm32.bin"},
    {Chip_Family::IMXRT, "IMXRT", "0x70030000", "0x70040000", "0x703C0000",
     {"", "0x70030800", "0x70240000", "0x70260000", "0x70280000"}, "web_files_io_link_imxrt.bin"},
};

// Inserts the family suffix before ".sim": "Sfw52XxMx.sim" -> "Sfw52XxMx_STM32.sim".
std::string With_Suffix(const std::string& name, Chip_Family f) {
  const std::string suffix = Chip_Family_Suffix(f);
  // The suffix goes before the last dot, so a name with several dots keeps all but the last
  // extension in front of it.
  const size_t dot = name.rfind('.');
  return name.substr(0, dot) + suffix + name.substr(dot);
}

// Everything the job names, resolved for one model and one configuration.
struct Job_Plan {
  Writer writer;
  std::string title;
  std::string application_port;
  std::string protection;
  struct Block {
    const Block_Def* def;
    std::string firmware;
    std::string web_name;
    // banks and bank_files are parallel: bank_files[i] is the image written to bank banks[i].
    std::vector<int> banks;
    std::vector<std::string> bank_files;
  };
  std::vector<Block> blocks;
};

Job_Plan Plan(const Update_Job_Settings& s) {
  Job_Plan p;
  p.writer = Writer_Of(s.model);
  std::string base_firmware;
  switch (p.writer) {
    case Writer::Single: {
      // Title, product id and base firmware of the model's update job.
      const Update_Traits& row = Traits_Of(s.model).update;
      p.title = row.title;
      // The BACnet slave over MS/TP carries another product id.
      const bool mstp_slave = Traits_Of(s.model).bacnet == BACnet_Side::Slave && s.bacnet_type == 1;
      p.protection = mstp_slave ? "0x424" : row.protection;
      base_firmware = row.firmware;
      p.application_port = "10000";
      break;
    }
    case Writer::X_Family: {
      p.title = Is_Partner_Edition(s.model) ? "Mivano - Q-ZORA Ethernet Update" : "Qalvex - CF52X Ethernet Update";
      p.protection = Get_PN_Device_ID_X(s.device_variant);
      base_firmware = s.slave_protocol == spEtherCAT ? "Sfw52XxEx.sim" : "Sfw52XxMx.sim";
      p.application_port = "5000";
      break;
    }
    case Writer::Hub:
      p.title = "Qalvex - CF52-HUB Ethernet Update";
      p.protection = "0x581";
      base_firmware = "Sfw52N05_A1_8AI_8DI.sim";
      p.application_port = "5000";
      break;
  }

  // The bank files are those that the image build writes for the model; the
  // families follow from them. Models without an image recipe name the
  // default banks 1 and 2 of the base block.
  const std::vector<Bank_File> files = Bank_Files_Of(s.model, s.slave_protocol, s.iiot_protocol);
  // Families are collected once each, in first-seen order; the order does not matter because the
  // loop below walks the Blocks table instead.
  std::vector<Chip_Family> families;
  for (const Bank_File& f : files) {
    bool seen = false;
    for (Chip_Family g : families) seen = seen || g == f.family;
    if (!seen) families.push_back(f.family);
  }
  // With no bank files at all, only the base block is planned. If files exist but none is Plain,
  // no base block is planned and the base firmware is never written.
  if (families.empty()) families.push_back(Chip_Family::Plain);
  // Blocks stand in the order base, ESP32, STM32, IMXRT.
  for (const Block_Def& def : Blocks) {
    bool used = false;
    for (Chip_Family g : families) used = used || g == def.family;
    if (!used) continue;
    Job_Plan::Block b;
    b.def = &def;
    // Single-writer models use a fixed firmware per extra family; the X family and the hub derive
    // it from the base name, e.g. a suffix inserted before ".sim".
    if (p.writer == Writer::Single) {
      switch (def.family) {
        case Chip_Family::Plain: b.firmware = base_firmware; break;
        case Chip_Family::ESP32: b.firmware = "Sfw52411_ESP32.sim"; break;
        case Chip_Family::STM32: b.firmware = "Sfw52413_STM32.sim"; break;
        case Chip_Family::IMXRT: b.firmware = "Sfw52413_IMXRT.sim"; break;
      }
    } else {
      b.firmware = With_Suffix(base_firmware, def.family);
    }
    // The hub sends one web file to every family; the other writers take the family's own web
    // image.
    b.web_name = p.writer == Writer::Hub ? "web_files_HUB.bin" : def.web_name;
    if (files.empty()) {
      b.banks = {1, 2};
      b.bank_files = {"bank1.bin", "bank2.bin"};
    } else {
      for (const Bank_File& f : files) {
        // Files of other families, or ones the image build writes but that are not part of an
        // update, are skipped; a block can thus end with no banks and get no bank operations.
        if (f.family != def.family || !f.in_update_job) continue;
        b.banks.push_back(f.bank);
        b.bank_files.push_back(f.name);
      }
    }
    p.blocks.push_back(std::move(b));
  }
  return p;
}

enum class Op_Kind { Firmware, Web, Bank };

void Add_Text(pugi::xml_node parent, const char* name, const std::string& text) {
  pugi::xml_node n = parent.append_child(name);
  // An empty text leaves an element without content; Job_Text still writes it as an opening and
  // closing tag pair.
  if (!text.empty()) n.append_child(pugi::node_pcdata).set_value(text.c_str());
}

// The values that differ between the operations of an update job; the rest of an
// Operation element is the same for every job.
struct Operation_Values {
  std::string port, port_sec, file_name, start;
  // The defaults are the base family's values; Add_Operation overrides them per kind and family.
  std::string bank_type = "1";
  bool read_back = false;
  bool write_css = false;
  std::string css_addr = "0x07A00", css_cmd = "0x02";
  bool write_wid = true;
  std::string wid_addr = "0x07810", wid_cmd = "0x02", wid_data = "0x00, 0x00, 0x00, 0x01";
  bool go_to_app_after = false;
};

void Append_Operation(pugi::xml_node operations, const Operation_Values& v) {
  pugi::xml_node op = operations.append_child("Operation");
  Add_Text(op, "Ope_Protection_Enabled", "");
  Add_Text(op, "Ope_GoToBoot_Before", "0");
  Add_Text(op, "Ope_GoToApp_Before", "0");
  Add_Text(op, "Ope_IP_Address", "");
  Add_Text(op, "Ope_Port", v.port);
  Add_Text(op, "Ope_Port_Sec", v.port_sec);
  Add_Text(op, "Ope_Erase_Memory", "0");
  Add_Text(op, "Ope_FileName", v.file_name);
  Add_Text(op, "Ope_Start_Address", v.start);
  Add_Text(op, "Ope_Memory_Type", "0");
  Add_Text(op, "Ope_Bank_Type", v.bank_type);
  Add_Text(op, "Ope_Read_Back", v.read_back ? "1" : "0");
  Add_Text(op, "Ope_Write_CSS", v.write_css ? "1" : "0");
  Add_Text(op, "Ope_Address_CSS", v.css_addr);
  Add_Text(op, "Ope_Command_CSS", v.css_cmd);
  // When write_wid is false the four WID elements are left out entirely. When it is true,
  // Ope_Write_Internal_Data is still written as "0".
  if (v.write_wid) {
    Add_Text(op, "Ope_Write_Internal_Data", "0");
    Add_Text(op, "Ope_WID_Address", v.wid_addr);
    Add_Text(op, "Ope_WID_Command", v.wid_cmd);
    Add_Text(op, "Ope_WID_Data", v.wid_data);
  }
  Add_Text(op, "Ope_GoToApp_After", v.go_to_app_after ? "1" : "0");
}

void Add_Operation(pugi::xml_node operations, const Job_Plan& p, const Job_Plan::Block& b, Op_Kind kind,
                   int bank, const std::string& file_name, const std::string& start, bool read_back, bool last) {
  const Chip_Family fam = b.def->family;
  Operation_Values v;
  v.port = "2008";
  v.port_sec = "2007";
  v.file_name = file_name;
  v.start = start;
  // Bank images are sent with bank type 2, firmware and web images with 1.
  v.bank_type = kind == Op_Kind::Bank ? "2" : "1";
  v.read_back = read_back;
  v.go_to_app_after = last;
  // CSS and WID values.
  if (kind == Op_Kind::Firmware && fam == Chip_Family::STM32) v.css_addr = "0x08020200";
  if (kind == Op_Kind::Firmware && fam == Chip_Family::IMXRT) v.css_addr = "0x70030200";
  // Example: an STM32 firmware operation of a Single-writer model gets CSS address 0x08020200, CSS
  // written (write_css below), and no WID elements at all.
  if (kind == Op_Kind::Firmware && (fam == Chip_Family::STM32 || fam == Chip_Family::IMXRT) &&
      p.writer == Writer::Single)
    v.write_wid = false;
  // ESP32 firmware and web operations use their own CSS/WID addresses and commands and an empty
  // WID data element.
  if (kind != Op_Kind::Bank && fam == Chip_Family::ESP32) {
    v.css_addr = "0x78100";
    v.css_cmd = "0x0B";
    v.wid_addr = "0x78200";
    v.wid_cmd = "0x0B";
    v.wid_data = "";
  }
  // This changes only the CSS address text of these bank operations; write_css below stays false
  // for every bank, so the CSS flag is still "0".
  if (kind == Op_Kind::Bank && (bank == 1 || bank == 2) &&
      (fam == Chip_Family::STM32 || fam == Chip_Family::IMXRT) && p.writer == Writer::Single) {
    v.css_addr = "0x50100";
    v.css_cmd = "0x0B";
  }
  // Only firmware operations on non-ESP32 families ask the updater to write the CSS.
  v.write_css = kind == Op_Kind::Firmware && fam != Chip_Family::ESP32;
  Append_Operation(operations, v);
}

void Fill_Operations(pugi::xml_node operations, const Job_Plan& p, const Job_Plan::Block& b,
                     const Update_Job_Settings& s) {
  // Firmware adds two operations (firmware, then web); configuration adds one per bank, in plan
  // order.
  const bool firmware = s.update_choice == ucFirmware_Configuration || s.update_choice == ucFirmware;
  const bool configuration = s.update_choice == ucFirmware_Configuration || s.update_choice == ucConfiguration;
  const bool hub_stm32 = p.writer == Writer::Hub && b.def->family == Chip_Family::STM32;
  if (firmware) {
    Add_Operation(operations, p, b, Op_Kind::Firmware, 0, s.master_folder + "/" + b.firmware,
                  b.def->firmware_start, s.read_back, false);
    // The web operation returns to the application only when firmware alone is updated; otherwise
    // the last bank does it.
    Add_Operation(operations, p, b, Op_Kind::Web, 0, s.master_folder + "/" + b.web_name, b.def->web_start,
                  s.read_back, s.update_choice == ucFirmware);
  }
  if (configuration) {
    for (size_t i = 0; i < b.banks.size(); ++i) {
      const int bank = b.banks[i];
      // The I/O hub's STM32 bank 2 lies where the other models keep bank 4.
      const std::string start = (hub_stm32 && bank == 2) ? std::string("0x08120000") : b.def->bank_start[bank];
      Add_Operation(operations, p, b, Op_Kind::Bank, bank, s.project_path + "/bin/" + b.bank_files[i], start,
                    s.read_back, i + 1 == b.banks.size());
    }
  }
}

}  // namespace

void Build_Update_Job(pugi::xml_document& doc, const Update_Job_Settings& s) {
  // Resetting first lets a document be reused; the job always starts from an empty tree.
  doc.reset();
  const Job_Plan p = Plan(s);
  pugi::xml_node root = doc.append_child("Ethernet_Update");
  Add_Text(root, "Version", "1000");
  Add_Text(root, "Title", p.title);
  Add_Text(root, "IP_Address_Dev", s.ip_address);
  Add_Text(root, "Application_Port", p.application_port);
  // Root boot ports match the ports every update operation uses (2008 and 2007).
  Add_Text(root, "Boot_Port", "2008");
  Add_Text(root, "Boot_Port_Sec", "2007");
  // The root protection address is fixed and equals the base block's value, even when no base
  // block is planned.
  Add_Text(root, "Address_Protection", "0x07800");
  pugi::xml_node protections = root.append_child("Protections");
  Add_Text(protections, "Protection", p.protection);
  // The root Operations element is always created, so a plan without a base block leaves it empty.
  pugi::xml_node base_ops = root.append_child("Operations");
  for (const Job_Plan::Block& b : p.blocks) {
    if (b.def->family == Chip_Family::Plain) {
      Fill_Operations(base_ops, p, b, s);
      continue;
    }
    pugi::xml_node block = root.append_child(b.def->tag);
    Add_Text(block, "Address_Protection", b.def->address_protection);
    Fill_Operations(block.append_child("Operations"), p, b, s);
  }
}

namespace {

std::string Job_Text(const pugi::xml_document& doc) {
  std::ostringstream out;
  // Raw format with no declaration and no self-closing tags: the whole job is one line of UTF-8
  // text.
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration | pugi::format_no_empty_element_tags,
           pugi::encoding_utf8);
  return out.str();
}

void Add_Hub_Device_Operation(pugi::xml_node operations, const std::string& file, const char* start,
                              const char* css_addr) {
  // Hub-device operations keep the default WID values but use port 5000 for both ports, read back,
  // write the CSS and return to the application after each.
  Operation_Values v;
  v.port = "5000";
  v.port_sec = "5000";
  v.file_name = file;
  v.start = start;
  v.read_back = true;
  v.write_css = true;
  v.css_addr = css_addr;
  v.go_to_app_after = true;
  Append_Operation(operations, v);
}

}  // namespace

std::string Update_Job_Text(const Update_Job_Settings& settings) {
  pugi::xml_document doc;
  Build_Update_Job(doc, settings);
  return Job_Text(doc);
}

void Build_Hub_Device_Job(pugi::xml_document& doc, const Hub_Device_Job_Settings& s) {
  doc.reset();
  pugi::xml_node root = doc.append_child("Ethernet_Update");
  Add_Text(root, "Version", "1000");
  // Unlike Build_Update_Job, the title here is chosen by the settings' partner flag rather than by
  // the model.
  Add_Text(root, "Title", s.partner ? "Mivano - IO-Link Ethernet Update" : "Qalvex - IO-Link Ethernet Update");
  Add_Text(root, "IP_Address_Dev", s.ip_address);
  Add_Text(root, "Application_Port", "5000");
  Add_Text(root, "Boot_Port", "5000");
  Add_Text(root, "Boot_Port_Sec", "5000");
  Add_Text(root, "Address_Protection", "0x07800");
  Add_Text(root, "Enable_Update_IO_Link_Device", "1");
  // The channel is written as a plain decimal number.
  Add_Text(root, "IO_Link_Update_Channel", std::to_string(s.channel));
  pugi::xml_node protections = root.append_child("Protections");
  // Both protection ids are always listed; the job is the same for every model apart from title,
  // address, channel and file.
  Add_Text(protections, "Protection", "0x531");
  Add_Text(protections, "Protection", "0x580");
  // The same firmware file is sent to all three families, each with its own start and CSS address.
  Add_Hub_Device_Operation(root.append_child("Operations"), s.firmware_path, "0x8000", "0x07A00");
  pugi::xml_node stm = root.append_child("STM32");
  Add_Text(stm, "Address_Protection", "0x08020000");
  Add_Hub_Device_Operation(stm.append_child("Operations"), s.firmware_path, "0x08040000", "0x08020200");
  pugi::xml_node imx = root.append_child("IMXRT");
  Add_Text(imx, "Address_Protection", "0x70030000");
  Add_Hub_Device_Operation(imx.append_child("Operations"), s.firmware_path, "0x70040000", "0x70030200");
}

std::string Hub_Device_Job_Text(const Hub_Device_Job_Settings& settings) {
  pugi::xml_document doc;
  Build_Hub_Device_Job(doc, settings);
  return Job_Text(doc);
}

bool Write_Hub_Device_Job(const std::string& path, const Hub_Device_Job_Settings& settings, std::string* error) {
  // Returns the writer's result; a failure message, if any, goes to `error`.
  return plat::Write_File_Atomic(path, Hub_Device_Job_Text(settings), error);
}

bool Write_Update_Job(const std::string& path, const Update_Job_Settings& settings, std::string* error) {
  return plat::Write_File_Atomic(path, Update_Job_Text(settings), error);
}

std::string Update_Job_File() { return Program_Folder + "/Ethernet_Update.xml"; }

std::string Updater_Program(int model) {
  // Partner-edition models start the other updater program in the same folder.
  return Program_Folder + (Is_Partner_Edition(model) ? "/Ethernet_Update_Mivano.exe" : "/Ethernet_Update.exe");
}

namespace {

bool Read_Configuration(const Project_Verdict& verdict, int model, int& device, int& protocol, int& iiot_prot,
                        std::string* error) {
  // The outputs are zeroed first, so every failure path leaves them at 0.
  device = protocol = iiot_prot = 0;
  // What the build refuses is refused in its words.
  if (!verdict.Taken()) {
    if (error) *error = verdict.refusal;
    return false;
  }
  const ParGen_Reader& reader = verdict.pargen;
  using namespace pargen_key;
  try {
    // The protocols' codes as the build takes them (image::Read_Protocol_Choice).
    for (const auto& [key, code] : {std::pair{Select_Protocol_Select_Protocol, &protocol},
                                    std::pair{Select_IIoT_Protocol_Select_IIoT_Protocol, &iiot_prot}})
      if (const pargen::Key_Def* k = pargen::Find_Key(key))
        *code = static_cast<int>(k->Code(reader.Key_Number(*k, model, ParGen_File)));
  } catch (const Value_Range_Error& e) {
    // A value out of range in either key resets both codes and reports the exception's message.
    protocol = iiot_prot = 0;
    if (error) *error = e.what();
    return false;
  }
  // The variant the build takes (what the channel editor lays out); the
  // I/O hub has one.
  device = Channel_Setting_Of(reader, model).x_variant;
  return true;
}

}  // namespace

bool Read_Configuration_52X(const Project_Verdict& verdict, int model, int& device, int& protocol, int& iiot_prot,
                            std::string* error) {
  // Both public readers take the same path; the split exists only in name.
  return Read_Configuration(verdict, model, device, protocol, iiot_prot, error);
}

bool Read_Configuration_HUB(const Project_Verdict& verdict, int model, int& device, int& protocol, int& iiot_prot,
                            std::string* error) {
  return Read_Configuration(verdict, model, device, protocol, iiot_prot, error);
}
