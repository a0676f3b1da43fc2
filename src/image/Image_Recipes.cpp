/*
 * Builds the bank images of a device model from its project files. Run_Recipe picks one Create_Bin
 * function by the model's recipe. Each of them starts a fresh parameter block, reads ParGen.xml
 * into it, reads the protocol's own files and puts their counts and addresses into the block.
 * Then, family by family, it lays the sections out in the banks. Family keeps each bank's fill
 * level in the shared bank images, so every family must Begin before it Adds, and must have all
 * its parameter fields put before Close copies the block into bank 1. The IO-Link channel table
 * read on the way goes back in the Build_Report with any warnings.
 */
#include "image/Image_Recipes.h"

#include <memory>
#include <utility>

#include "image/Bank_Images.h"
#include "image/Chip_Families.h"
#include "image/Hub_Block.h"
#include "image/Image_Error.h"
#include "image/Image_ParGen.h"
#include "image/Param_Block.h"
#include "image/Protocol_Sections.h"
#include "fieldbus/PROFINET_Sizes.h"
#include "common/UConverters.h"

namespace image {

namespace {

using F = Chip_Family;

// The sizes of the gateway's input and output areas that the channel file's
// places lie in.
iolink_file::Byte_Limits Channel_Limits(const Build_Context& c) {
  // The reader works from the model, the loaded ParGen values and the ParGen.xml path. A refusal
  // by the channel editor passes through Stop_On_Refusal and ends the build here, before any
  // channel is read.
  return Stop_On_Refusal([&] { return iolink_file::Channel_Byte_Limits(c.model, c.pargen, c.files.pargen); });
}

// The PROFINET cyclic sizes into Input_Size and Output_Size: the ends of the
// furthest process-data items of the counted ports, as the IO-Link section
// takes them from the channel file.
void Put_PROFINET_Sizes(const Build_Context& c, const IOLink_Channels& iolink) {
  uint32_t in = 0, out = 0;
  // Both sizes start at 0 and are filled by Process_Data_Ends. Only the port count the PROFINET
  // settings give is passed, so items on ports past that count do not widen the areas.
  Process_Data_Ends(iolink, fieldbus::Get_PROFINET_Port_Count(c.model, c.pargen), in, out);
  Put_U32(pb::Input_Size, in);
  Put_U32(pb::Output_Size, out);
}

}  // namespace

// Every input comes from the context alone, so the IO-Link reader sees the same files and ParGen
// values the recipe loaded. The limits step can throw before the channel file is touched.
IOLink_Inputs IOLink_Inputs_Of(const Build_Context& c) {
  IOLink_Inputs in;
  in.channel_file = c.files.iolink_setaccess;
  in.project_folder = c.files.folder;
  in.stadef_folder = c.files.iolink_stadef;
  in.model = c.model;
  in.setting = Channel_Setting_Of(c.pargen, c.model);
  in.limits = Channel_Limits(c);
  return in;
}

namespace {

// One chip family of the model being built.
class Family {
 public:
  Family(F f, int model) : f_(f), model_(model) {}
  F f() const { return f_; }
  // The bank's start for this family and model does not depend on how far the bank is filled.
  // Recipes therefore read it before Begin and get the same value as after.
  uint32_t Address(int bank) const { return Bank_Address(f_, bank, model_); }
  // Gateway address of the next byte of a bank.
  uint32_t Next_Address(int bank) { return Address(bank) + Bank(f_, bank).size; }

  // Only the listed banks are emptied, so sections left by an earlier family or build do not shift
  // the new ones. The chip address put here reaches bank 1 only if it precedes Close.
  void Begin(std::initializer_list<int> banks) {
    for (int b : banks) Bank(f_, b).size = 0;
    Put_U32(pb::Chip_Address, Web_Image_Address(f_));
  }

  template <typename Writer>
  void Add(int bank, Writer writer) {
    TBank_Image& b = Bank(f_, bank);
    const uint32_t limit = Bank_Limit(f_, bank, model_);
    const uint32_t end = writer(b.size, b.buffer, limit);
    // The writer gets the fill level as its offset and returns where its bytes end. `limit` counts
    // as the last usable offset: with a limit of 0xFFFF, an end of 0x10000 passes and 0x10001
    // throws. The size advances only after the check, so a section that does not fit leaves the
    // fill level unchanged.
    if (end > limit + 1u)
      throw Does_Not_Fit("section at the end of " + Bank_File_Name(f_, bank), end, static_cast<uint64_t>(limit) + 1);
    b.size = end;
  }

  // A section table at the current end of `bank` through its serializer.
  template <typename Table, typename Serializer>
  void Add_Table(int bank, const Table& table, Serializer serializer) {
    // Adapts a serializer taking (table, offset, buffer, limit) to the writer shape Add expects.
    // Placement and the fit check stay in Add.
    Add(bank, [&](uint32_t o, std::vector<uint8_t>& buf, uint32_t lim) { return serializer(table, o, buf, lim); });
  }

  // The IO-Link section at the current end of `bank`.
  void Add_IOLink(int bank, const IOLink_Channels& channels) {
    // The address is taken from the fill level before writing, so it is the gateway address of the
    // section's first byte. The same value goes both to the parameter block and into the section,
    // whose internal addresses are built on it.
    const uint32_t address = Next_Address(bank);
    Put_U32(pb::IOLink_Section_Address, address);
    Put_U32(pb::IOLink_Channel_Count, 0);
    Add(bank, [&](uint32_t o, std::vector<uint8_t>& buf, uint32_t lim) {
      return Write_IOLink_Section(channels, address, o, buf, lim);
    });
  }

  void Close() {
    // Bank 1 is rebuilt on every Close. Its size is zeroed so Copy_Par_Block starts at offset 0,
    // and the returned end becomes the size. Any Put made after this reaches the parameter block
    // but not this family's bank 1.
    TBank_Image& b1 = Bank(f_, 1);
    b1.size = 0;
    b1.size = Copy_Par_Block(0, b1.buffer.data(), Bank_Limit(f_, 1, model_));
  }

 private:
  F f_;
  int model_;
};

// The IO-Link section's table, with the warning about ports written without
// their IODD.
const IOLink_Channels& Read_IOLink(const Build_Context& c, Build_Report& report) {
  const IOLink_Inputs in = IOLink_Inputs_Of(c);
  // The table is read once per build and owned by report.iolink. The returned reference stays
  // valid while the report lives and its iolink is not replaced.
  report.iolink = std::make_shared<const IOLink_Channels>(Read_IOLink_Channels(in));
  const std::string warning = Missing_IODD_Warning(*report.iolink);
  // An empty text means no port was written without its IODD, so no warning is added.
  if (!warning.empty()) report.warnings.push_back(warning);
  return *report.iolink;
}

template <typename Body>
void For_Families(const Build_Context& c, Body body) {
  // Each family gets a fresh Family object, in the order Recipe_Families gives. The parameter
  // block carries over between iterations, which is why family-dependent fields are put again
  // inside each body.
  for (F f : Recipe_Families(c.model)) {
    Family fam(f, c.model);
    body(fam);
  }
}

// Models whose bank 2 holds only the IO-Link section; the Modbus TCP slave
// also names bank 2 as its Modbus table, PROFINET a fixed table address.
void Create_Bin_IOLink_Only(const Build_Context& c, Build_Report& report, bool modbus_table_address, bool modbus_fixed) {
  // The block is initialised before ParGen.xml is read, so fields the file does not set start from
  // their initial values. The recipe's own Puts come after the read and override it.
  Init_Par_Block();
  Read_Par_Gen(c.pargen, c.files.pargen, c.traits);
  // The channel file as its editor takes it first: a file it refuses stops the build in its words.
  const IOLink_Channels& iolink = Read_IOLink(c, report);
  // Only the PROFINET recipe gets cyclic sizes. The Modbus TCP slave and plain IO-Link models
  // share this function without them.
  if (c.traits.recipe == Image_Recipe::PROFINET) Put_PROFINET_Sizes(c, iolink);
  For_Families(c, [&](Family& fam) {
    fam.Begin({1, 2});
    // PROFINET (modbus_fixed) puts the fixed 0x80000 for every family. The Modbus TCP slave puts
    // this family's bank 2 start, which is also where the IO-Link section begins, since bank 2 is
    // empty after Begin.
    if (modbus_table_address) Put_U32(pb::Modbus_Table_Address, modbus_fixed ? 0x80000 : fam.Address(2));
    fam.Add_IOLink(2, iolink);
    fam.Close();
  });
}

void Create_Bin_Modbus_Master(const Build_Context& c, Build_Report& report, bool tcp) {
  Init_Par_Block();
  Read_Par_Gen(c.pargen, c.files.pargen, c.traits);
  const IOLink_Channels& iolink = Read_IOLink(c, report);
  // The tcp flag chooses both the reader and its file; only the chosen file is read.
  const Modbus_Requests requests = tcp ? Read_ModbusTCPM_SetAccess(c.files.modbus_tcp_master_setaccess)
                                        : Read_ModbusM_SetAccess(c.files.modbus_master_setaccess);
  Put_U32(pb::Modbus_Request_Count, requests.count);
  For_Families(c, [&](Family& fam) {
    fam.Begin({1, 2});
    Put_U32(pb::Modbus_Table_Address, fam.Address(2));
    // The request table starts bank 2, matching the Modbus_Table_Address just put. The IO-Link
    // section follows at the end the serializer returns.
    fam.Add_Table(2, requests, Write_Modbus_Table);
    fam.Add_IOLink(2, iolink);
    fam.Close();
  });
}

void Create_Bin_BACnet_Slave(const Build_Context& c, Build_Report& report) {
  Init_Par_Block();
  Read_Par_Gen(c.pargen, c.files.pargen, c.traits);
  // BACnet_Desc_Limit is a value from outside the context. When it is 1, object names are read and
  // written in their long form.
  const bool long_names = BACnet_Desc_Limit == 1;
  const BACnet_Objects objects = Read_BACnet_Slave_SetAccess(c.files.bacnet_slave_setaccess, long_names);
  // Counts go into consecutive 32-bit fields, one per entry of objects.counts. For example, entry
  // 2 lands at BACnet_Object_Counts + 8.
  for (uint32_t i = 0; i < objects.counts.size(); ++i) Put_U32(pb::BACnet_Object_Counts + 4 * i, objects.counts[i]);
  const IOLink_Channels& iolink = Read_IOLink(c, report);
  // Bit 0 of BACnet_Flags comes from ParGen.xml, so this test must follow Read_Par_Gen. Without
  // the bit, the BDT file is not read and no BDT table is written.
  const bool with_bdt = (Get_U32(pb::BACnet_Flags) & 0x01) != 0;
  const BACnet_BDT bdt = with_bdt ? Read_BACnet_BDT(c.files.bacnet_bdt) : BACnet_BDT{};
  For_Families(c, [&](Family& fam) {
    fam.Begin({1, 2});
    Put_U32(pb::BACnet_Table_Address, fam.Address(2));
    // The BDT address is put at the fixed distance BACnet_Object_Section_Size from the start of
    // bank 2, where the objects section begins.
    Put_U32(pb::BACnet_BDT_Address, fam.Address(2) + BACnet_Object_Section_Size);
    fam.Add(2, [&](uint32_t o, std::vector<uint8_t>& buf, uint32_t lim) {
      return Write_BACnet_Objects(objects, long_names, o, buf, lim);
    });
    if (with_bdt) fam.Add_Table(2, bdt, Write_BACnet_BDT);
    fam.Add_IOLink(2, iolink);
    fam.Close();
  });
}

void Create_Bin_CAN(const Build_Context& c, Build_Report& report) {
  Init_Par_Block();
  Read_Par_Gen(c.pargen, c.files.pargen, c.traits);
  const CAN_Frames frames = Read_CAN_Frames(c.files.can_rec_frames, c.files.can_send_frames);
  Put_U32(pb::CAN_Frame_Count, frames.count);
  const IOLink_Channels& iolink = Read_IOLink(c, report);
  For_Families(c, [&](Family& fam) {
    fam.Begin({1, 2});
    // The frame table is the first thing in bank 2, so its address is the bank's start.
    Put_U32(pb::CAN_Table_Address, fam.Address(2));
    fam.Add_Table(2, frames, Write_CAN_Table);
    fam.Add_IOLink(2, iolink);
    fam.Close();
  });
}

void Create_Bin_CANopen(const Build_Context& c, Build_Report& report) {
  Init_Par_Block();
  Read_Par_Gen(c.pargen, c.files.pargen, c.traits);
  const CANopen_Tables tables =
      Read_CANopen_Files(c.files.sdo_server_canopen, c.files.sdo_client_canopen, c.files.pdo_canopen);
  const CANopen_Counts& n = tables.counts;
  Put_U32(pb::SDO_Server_Read_Count, n.sdo_server_read);
  Put_U32(pb::SDO_Server_Write_Count, n.sdo_server_write);
  Put_U32(pb::SDO_Client_Read_Count, n.sdo_client_read);
  Put_U32(pb::SDO_Client_Write_Count, n.sdo_client_write);
  Put_U32(pb::Receive_PDO_Count, n.receive_pdo);
  Put_U32(pb::Transmit_PDO_Count, n.transmit_pdo);
  const IOLink_Channels& iolink = Read_IOLink(c, report);
  For_Families(c, [&](Family& fam) {
    fam.Begin({1, 2});
    const uint32_t a = fam.Address(2);
    Put_U32(pb::SDO_Server_Read_Address, a);
    // The sub-tables sit at fixed offsets from the bank start, whatever their counts, so the gaps
    // bound each one: 0x4000 bytes each for server read and write, 0x2000 each for client read and
    // write, and 0x1000 for receive PDOs.
    Put_U32(pb::SDO_Server_Write_Address, a + 0x4000);
    Put_U32(pb::SDO_Client_Read_Address, a + 0x8000);
    Put_U32(pb::SDO_Client_Write_Address, a + 0xA000);
    Put_U32(pb::Receive_PDO_Address, a + 0xC000);
    Put_U32(pb::Transmit_PDO_Address, a + 0xD000);
    // The IO-Link section goes after whatever end Write_CANopen_Tables returns, not after the last
    // fixed offset.
    fam.Add_Table(2, tables, Write_CANopen_Tables);
    fam.Add_IOLink(2, iolink);
    fam.Close();
  });
}

// J1939 and NMEA 2000.
void Create_Bin_Frames(const Build_Context& c, Build_Report& report, bool j1939) {
  Init_Par_Block();
  Read_Par_Gen(c.pargen, c.files.pargen, c.traits);
  Frame_Inputs in;
  in.rec_file = j1939 ? c.files.j1939_rec_frames : c.files.nmea_rec_frames;
  in.send_file = j1939 ? c.files.j1939_send_frames : c.files.nmea_send_frames;
  // Receive_Timeout is a value from outside the context. It is stored only in receive rules that
  // have Cancel Data.
  in.cancel_timeout = Receive_Timeout;
  // Read from bit 0 of the parameter block's field, so it reflects ParGen.xml only because
  // Read_Par_Gen ran above.
  in.peer_to_peer = (Get_U32(pb::Peer_To_Peer) & 1u) != 0;
  const Frame_Tables frames = j1939 ? Read_J1939_Frames(in) : Read_NMEA2000_Frames(in);
  // Table addresses, data sizes and counts do not depend on the family, so they are put once,
  // before the loop.
  Put_Frame_Fields(frames);
  const IOLink_Channels& iolink = Read_IOLink(c, report);
  For_Families(c, [&](Family& fam) {
    fam.Begin({1, 2});
    fam.Add_Table(2, frames, Write_Frame_Tables);
    fam.Add_IOLink(2, iolink);
    fam.Close();
  });
}

void Create_Bin_MQTT(const Build_Context& c, Build_Report& report) {
  Init_Par_Block();
  // MQTT_Conf is shared configuration. Clearing it before anything is read keeps a previous
  // build's rules and texts out of this one.
  Clear_MQTT();
  Read_Par_Gen(c.pargen, c.files.pargen, c.traits);
  // The rules are read and laid out once; the layout fixes each text's offset inside the section
  // for every family.
  Read_MQTT_Set_Topic(c.files.mqtt_set_topic, MQTT_Conf);
  const IOLink_Channels& iolink = Read_IOLink(c, report);
  For_Families(c, [&](Family& fam) {
    fam.Begin({1, 2, 3});
    const uint32_t mqtt = fam.Address(3);
    Put_U32(pb::MQTT_Section_Address, mqtt);
    // In this recipe the IO-Link section takes bank 2 and the MQTT section bank 3.
    fam.Add_IOLink(2, iolink);
    fam.Add(3, [&](uint32_t o, std::vector<uint8_t>& buf, uint32_t lim) {
      // Bank 3 was emptied by Begin, so o is 0 and mqtt + o equals the MQTT_Section_Address just
      // put. Every address inside the section is built on it.
      return Write_MQTT_Section(MQTT_Conf, mqtt + o, o, buf, lim);
    });
    fam.Close();
  });
}

void Create_Bin_SNMP_Agent(const Build_Context& c, Build_Report& report) {
  Init_Par_Block();
  Read_Par_Gen(c.pargen, c.files.pargen, c.traits);
  const SNMP_Tables objects = Read_SNMP_Trap(c.files.snmp_trap);
  Put_U32(pb::SNMP_Read_Count, objects.read_count);
  Put_U32(pb::SNMP_Write_Count, objects.write_count);
  Put_U32(pb::SNMP_Read_Address, objects.read_address);
  Put_U32(pb::SNMP_Write_Address, objects.write_address);
  const IOLink_Channels& iolink = Read_IOLink(c, report);
  For_Families(c, [&](Family& fam) {
    fam.Begin({1, 2});
    fam.Add_Table(2, objects, Write_SNMP_Tables);
    fam.Add_IOLink(2, iolink);
    fam.Close();
  });
}

void Create_Bin_EtherCAT_Slave(const Build_Context& c, Build_Report& report) {
  Init_Par_Block();
  Clear_EtherCAT();
  Read_Par_Gen(c.pargen, c.files.pargen, c.traits);
  const IOLink_Channels& iolink = Read_IOLink(c, report);
  For_Families(c, [&](Family& fam) {
    // Read inside the loop because the reader takes the family's bank 2 address. Reading before
    // Begin gives the same address, since Address ignores fill levels.
    const EtherCAT_Objects objects =
        Read_EtherCAT_Objects(c.files.ethercat_slave, c.files.ethercat_slave_group, fam.Address(2),
                              EtherCAT_Slave_Conf);
    fam.Begin({1, 2, 3});
    Put_U32(pb::EtherCAT_Section_Address, fam.Address(2));
    fam.Add_Table(2, objects, Write_EtherCAT_Section);
    // EtherCAT objects fill bank 2, so the IO-Link section moves to bank 3 in this recipe.
    fam.Add_IOLink(3, iolink);
    fam.Close();
  });
}

void Set_Protocol_Codes(const Protocol_Choice& choice) {
  // Byte 1 of Protocol_Codes carries the slave code and byte 2 the IIoT code. A choice not listed
  // leaves its byte as it was.
  switch (choice.slave) {
    case spPROFINET: Put_U8(pb::Protocol_Codes + 1, 20); break;
    case spEtherNetIP: Put_U8(pb::Protocol_Codes + 1, 22); break;
    case spModbusTCP: Put_U8(pb::Protocol_Codes + 1, 0); break;
    case spEtherCAT: Put_U8(pb::Protocol_Codes + 1, 31); break;
    default: break;
  }
  switch (choice.iiot) {
    case iotMQTT: Put_U8(pb::Protocol_Codes + 2, 9); break;
    case iotOPCUAClient: Put_U8(pb::Protocol_Codes + 2, 2); break;
    case iotOPCUAServer: Put_U8(pb::Protocol_Codes + 2, 3); break;
    default: break;
  }
}

// The table of the chosen IIoT protocol (MQTT: the rules and layout in
// MQTT_Conf).
struct IIoT_Tables {
  // Only the member of the chosen protocol is filled; MQTT rules stay in the shared MQTT_Conf.
  OPC_UA_Client_Table opc_ua_client;
  TOPC_UA_Server opc_ua_server;
};

// Sets the IIoT section address to `address` and reads the section's file.
IIoT_Tables Prepare_IIoT(const Build_Context& c, uint32_t address) {
  IIoT_Tables t;
  // All three addresses are zeroed first. Only the chosen protocol's address ends up nonzero, and
  // with no IIoT choice all three stay 0.
  Put_U32(pb::MQTT_Section_Address, 0);
  Put_U32(pb::OPC_UA_Client_Section_Address, 0);
  Put_U32(pb::OPC_UA_Server_Section_Address, 0);
  switch (c.choice.iiot) {
    case iotMQTT:
      Put_U32(pb::MQTT_Section_Address, address);
      Read_MQTT_Set_Topic(c.files.mqtt_set_topic, MQTT_Conf);
      break;
    case iotOPCUAClient:
      Put_U32(pb::OPC_UA_Client_Section_Address, address);
      // The readers take the address because the section's internal pointers are built from it.
      // The caller must therefore pass the address of the bank the section is later written to.
      t.opc_ua_client = Read_OPC_UA_Client(c.files.opc_ua_client, address);
      break;
    case iotOPCUAServer:
      Put_U32(pb::OPC_UA_Server_Section_Address, address);
      Read_OPC_UA_Server(c.files.opc_ua_server, address, OPC_UA_Server_Conf);
      // The server reader fills the shared OPC_UA_Server_Conf; a copy is kept for Add_IIoT.
      t.opc_ua_server = OPC_UA_Server_Conf;
      break;
    default: break;
  }
  return t;
}

void Add_IIoT(const Build_Context& c, const IIoT_Tables& t, Family& fam, int bank) {
  // The bank's start address. The MQTT writer adds the fill offset o, so its pointers match where
  // its bytes land.
  const uint32_t address = fam.Address(bank);
  switch (c.choice.iiot) {
    case iotMQTT:
      fam.Add(bank, [&](uint32_t o, std::vector<uint8_t>& buf, uint32_t lim) {
        return Write_MQTT_Section(MQTT_Conf, address + o, o, buf, lim);
      });
      break;
    case iotOPCUAClient: fam.Add_Table(bank, t.opc_ua_client, Write_OPC_UA_Client_Section); break;
    case iotOPCUAServer: fam.Add_Table(bank, t.opc_ua_server, Write_OPC_UA_Server_Section); break;
    default: break;
  }
}

// The warnings of the ParGen.xml reader of a model with protocol choice.
void Add_Notes(const ParGen_Notes& notes, Build_Report& report) {
  // An empty text means every TLS file was read, so no warning is added.
  const std::string tls = Unread_TLS_Files_Warning(notes);
  if (!tls.empty()) report.warnings.push_back(tls);
}

void Create_Bin_X_Family(const Build_Context& c, Build_Report& report) {
  Init_Par_Block();
  // These defaults are put and the shared EtherCAT, MQTT and OPC UA server configurations are
  // reset before ParGen.xml is read, so nothing from a previous build carries over.
  Put_U16(pb::Application_Port, 5000);
  Put_U8(pb::Protocol_Codes, 8);
  Clear_EtherCAT();
  Clear_MQTT();
  Init_OPC_UA_Server();
  Add_Notes(Read_Par_Gen_Multi(c.pargen, c.files.pargen, c.traits, c.choice, c.files.folder), report);
  Set_Protocol_Codes(c.choice);
  const IOLink_Channels& iolink = Read_IOLink(c, report);
  // Only a PROFINET slave choice gets cyclic sizes.
  if (c.choice.slave == spPROFINET) Put_PROFINET_Sizes(c, iolink);
  const bool ethercat = c.choice.slave == spEtherCAT;
  For_Families(c, [&](Family& fam) {
    // Equals what Add_IOLink puts after Begin, since bank 2 is empty then.
    Put_U32(pb::IOLink_Section_Address, fam.Address(2));
    // Zeroed for every family and set only when EtherCAT is the chosen slave.
    Put_U32(pb::EtherCAT_Section_Address, 0);
    EtherCAT_Objects objects;
    if (ethercat) {
      Put_U32(pb::EtherCAT_Section_Address, fam.Address(3));
      objects = Read_EtherCAT_Objects(c.files.ethercat_slave, c.files.ethercat_slave_group, fam.Address(3),
                                      EtherCAT_Slave_Conf);
    }
    // Prepared before Begin and Close because it puts the IIoT section address, which must reach
    // bank 1.
    const IIoT_Tables iiot = Prepare_IIoT(c, fam.Address(4));
    // Bank 1 holds the parameter block, bank 2 the IO-Link section, bank 3 the EtherCAT section
    // when chosen, and bank 4 the IIoT section.
    fam.Begin({1, 2, 3, 4});
    fam.Add_IOLink(2, iolink);
    if (ethercat) fam.Add_Table(3, objects, Write_EtherCAT_Section);
    Add_IIoT(c, iiot, fam, 4);
    fam.Close();
  });
}

void Create_Bin_IO_Hub(const Build_Context& c, Build_Report& report) {
  Init_Par_Block();
  // This recipe reads no channel file, so report.iolink stays null. The hub block is read from the
  // IO configuration and then put into the parameter block.
  THub_Block hub_block;
  Clear_Hub_Block(hub_block);
  Clear_MQTT();
  Init_OPC_UA_Server();
  Put_U16(pb::Application_Port, 5000);
  Add_Notes(Read_Par_Gen_Hub(c.pargen, c.files.pargen, c.traits, c.choice, c.files.folder), report);
  Set_Protocol_Codes(c.choice);
  hub_block = Read_IO_Configuration(c.files.io_configuration, Set_Hub_IO_Counts());
  Put_Hub_Block(hub_block);
  For_Families(c, [&](Family& fam) {
    Put_U32(pb::EtherCAT_Section_Address, 0);
    const IIoT_Tables iiot = Prepare_IIoT(c, fam.Address(2));
    fam.Begin({1, 2});
    fam.Close();
    // Close touches only bank 1, and Prepare_IIoT already put the section address. The IIoT
    // section written after it still lands at the start of bank 2.
    Add_IIoT(c, iiot, fam, 2);
  });
}

}  // namespace

Build_Context Make_Build_Context(int model, Project_Files files) {
  Build_Context c;
  c.model = model;
  c.traits = Traits_Of(model);
  c.files = std::move(files);
  // ParGen.xml is loaded only for models with a recipe; otherwise pargen keeps its defaults and
  // the protocol choice is read from them.
  if (Has_Recipe(model)) Load_ParGen(c.files.pargen, model, c.pargen);
  c.choice = Read_Protocol_Choice(c.pargen, c.files.pargen, c.traits);
  return c;
}

bool Has_Recipe(int model) { return Traits_Of(model).recipe != Image_Recipe::None; }

std::vector<Chip_Family> Recipe_Families(int model) { return Chip_Families_Of(model); }

Build_Report Run_Recipe(const Build_Context& c) {
  Build_Report report;
  // Every bank is emptied before the recipe runs. R::None returns an empty report whose iolink is
  // null.
  Reset_Bank_Sizes();
  using R = Image_Recipe;
  switch (c.traits.recipe) {
    case R::Modbus_Master: Create_Bin_Modbus_Master(c, report, false); break;
    case R::Modbus_TCP_Master: Create_Bin_Modbus_Master(c, report, true); break;
    case R::IOLink_Only: Create_Bin_IOLink_Only(c, report, false, false); break;
    // The Modbus TCP slave and PROFINET share the IO-Link-only recipe and differ only in the
    // Modbus table address they put.
    case R::Modbus_TCP_Slave: Create_Bin_IOLink_Only(c, report, true, false); break;
    case R::PROFINET: Create_Bin_IOLink_Only(c, report, true, true); break;
    case R::BACnet_Slave: Create_Bin_BACnet_Slave(c, report); break;
    case R::CAN: Create_Bin_CAN(c, report); break;
    case R::CANopen: Create_Bin_CANopen(c, report); break;
    case R::J1939: Create_Bin_Frames(c, report, true); break;
    case R::NMEA2000: Create_Bin_Frames(c, report, false); break;
    case R::MQTT: Create_Bin_MQTT(c, report); break;
    case R::SNMP_Agent: Create_Bin_SNMP_Agent(c, report); break;
    case R::EtherCAT_Slave: Create_Bin_EtherCAT_Slave(c, report); break;
    case R::X_Family: Create_Bin_X_Family(c, report); break;
    case R::IO_Hub: Create_Bin_IO_Hub(c, report); break;
    case R::None: break;
  }
  return report;
}

}  // namespace image
