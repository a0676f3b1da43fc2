#include "image/Image_Recipes.h"

#include "image/Bank_Images.h"
#include "image/Hub_Block.h"
#include "image/Image_Error.h"
#include "image/Image_ParGen.h"
#include "image/Param_Block.h"
#include "image/Protocol_Sections.h"
#include "shell/UComon.h"

namespace image {

namespace {

using F = Chip_Family;

// Step of the PROFINET sizes, which fills the block from its own project file.
void Get_PROFINET_Sizes() {}  // Input_Size / Output_Size keep 1438 until computed

// One chip family of the model being built.
class Family {
 public:
  Family(F f, int model) : f_(f), model_(model) {}
  F f() const { return f_; }
  uint32_t Address(int bank) const { return Bank_Address(f_, bank, model_); }
  // Gateway address of the next byte of a bank.
  uint32_t Next_Address(int bank) { return Address(bank) + Bank(f_, bank).size; }

  void Begin(std::initializer_list<int> banks) {
    for (int b : banks) Bank(f_, b).size = 0;
    Put_U32(pb::Chip_Address, Web_Image_Address(f_));
  }

  template <typename Writer>
  void Add(int bank, Writer writer) {
    TBank_Image& b = Bank(f_, bank);
    const uint32_t limit = Bank_Limit(f_, bank, model_);
    const uint32_t end = writer(b.size, b.buffer, limit);
    if (end > limit + 1u) throw Image_Error("A section passes the end of " + Bank_File_Name(f_, bank) + ".");
    b.size = end;
  }

  // The IO-Link section at the current end of `bank`.
  void Add_IOLink(int bank) {
    const uint32_t address = Next_Address(bank);
    Put_U32(pb::IOLink_Section_Address, address);
    Put_U32(pb::IOLink_Channel_Count, 0);
    Add(bank, [&](uint32_t o, std::vector<uint8_t>& buf, uint32_t lim) {
      return Write_IOLink_Section(address, o, buf, lim);
    });
  }

  void Close() {
    TBank_Image& b1 = Bank(f_, 1);
    b1.size = 0;
    b1.size = Copy_Par_Block(0, b1.buffer.data(), Bank_Limit(f_, 1, model_));
  }

 private:
  F f_;
  int model_;
};

template <typename Body>
void For_Families(Body body) {
  for (F f : Recipe_Families(Device_Model)) {
    Family fam(f, Device_Model);
    body(fam);
  }
}

// Models whose bank 2 holds only the IO-Link section (1, 3, 9, 11, 16).
void Create_Bin_IOLink_Only(bool modbus_table_address, bool modbus_fixed) {
  Init_Par_Block();
  Clear_IOLink_Lists();
  Read_Par_Gen();
  if (Device_Model == 16) Get_PROFINET_Sizes();
  Read_IOLink_Channels();
  For_Families([&](Family& fam) {
    fam.Begin({1, 2});
    if (modbus_table_address) Put_U32(pb::Modbus_Table_Address, modbus_fixed ? 0x80000 : fam.Address(2));
    fam.Add_IOLink(2);
    fam.Close();
  });
}

void Create_Bin_Modbus_Master(bool tcp) {
  Init_Par_Block();
  Clear_IOLink_Lists();
  Clear_Modbus_Table();
  Read_Par_Gen();
  Read_IOLink_Channels();
  if (tcp) Read_ModbusTCPM_SetAccess();
  else Read_ModbusM_SetAccess();
  For_Families([](Family& fam) {
    fam.Begin({1, 2});
    Put_U32(pb::Modbus_Table_Address, fam.Address(2));
    fam.Add(2, Write_Modbus_Table);
    fam.Add_IOLink(2);
    fam.Close();
  });
}

void Create_Bin_BACnet_Slave() {
  Init_Par_Block();
  Clear_BACnet_Objects();
  Clear_BACnet_BDT();
  Clear_IOLink_Lists();
  Read_Par_Gen();
  Read_BACnet_Slave_SetAccess();
  Read_IOLink_Channels();
  const bool bdt = (Get_U32(pb::BACnet_Flags) & 0x01) != 0;
  if (bdt) Read_BACnet_BDT();
  For_Families([&](Family& fam) {
    fam.Begin({1, 2});
    Put_U32(pb::BACnet_Table_Address, fam.Address(2));
    Put_U32(pb::BACnet_BDT_Address, fam.Address(2) + BACnet_Objects_Size);
    fam.Add(2, Write_BACnet_Objects);
    if (bdt) fam.Add(2, Write_BACnet_BDT);
    fam.Add_IOLink(2);
    fam.Close();
  });
}

void Create_Bin_CAN() {
  Init_Par_Block();
  Clear_CAN_Table();
  Clear_IOLink_Lists();
  Read_Par_Gen();
  Put_U32(pb::CAN_Frame_Count, Read_CAN_Frames());
  Read_IOLink_Channels();
  For_Families([](Family& fam) {
    fam.Begin({1, 2});
    Put_U32(pb::CAN_Table_Address, fam.Address(2));
    fam.Add(2, Write_CAN_Table);
    fam.Add_IOLink(2);
    fam.Close();
  });
}

void Create_Bin_CANopen() {
  Init_Par_Block();
  Clear_CANopen_Tables();
  Clear_IOLink_Lists();
  Read_Par_Gen();
  const CANopen_Counts c = Read_CANopen_Files();
  Put_U32(pb::SDO_Server_Read_Count, c.sdo_server_read);
  Put_U32(pb::SDO_Server_Write_Count, c.sdo_server_write);
  Put_U32(pb::SDO_Client_Read_Count, c.sdo_client_read);
  Put_U32(pb::SDO_Client_Write_Count, c.sdo_client_write);
  Put_U32(pb::Receive_PDO_Count, c.receive_pdo);
  Put_U32(pb::Transmit_PDO_Count, c.transmit_pdo);
  Read_IOLink_Channels();
  For_Families([](Family& fam) {
    fam.Begin({1, 2});
    const uint32_t a = fam.Address(2);
    Put_U32(pb::SDO_Server_Read_Address, a);
    Put_U32(pb::SDO_Server_Write_Address, a + 0x4000);
    Put_U32(pb::SDO_Client_Read_Address, a + 0x8000);
    Put_U32(pb::SDO_Client_Write_Address, a + 0xA000);
    Put_U32(pb::Receive_PDO_Address, a + 0xC000);
    Put_U32(pb::Transmit_PDO_Address, a + 0xD000);
    fam.Add(2, Write_CANopen_Tables);
    fam.Add_IOLink(2);
    fam.Close();
  });
}

// J1939 (model 12) and NMEA 2000 (model 15).
void Create_Bin_Frames(bool j1939) {
  Init_Par_Block();
  Clear_J1939_NMEA_Tables();
  Clear_IOLink_Lists();
  Read_Par_Gen();
  if (j1939) Read_J1939_Frames();
  else Read_NMEA2000_Frames();
  Read_IOLink_Channels();
  For_Families([](Family& fam) {
    fam.Begin({1, 2});
    fam.Add(2, Write_J1939_NMEA_Tables);
    fam.Add_IOLink(2);
    fam.Close();
  });
}

void Create_Bin_MQTT() {
  Init_Par_Block();
  Clear_MQTT();
  Clear_IOLink_Lists();
  Read_Par_Gen();
  Read_MQTT_Set_Topic();
  Read_IOLink_Channels();
  For_Families([](Family& fam) {
    fam.Begin({1, 2, 3});
    const uint32_t mqtt = fam.Address(3);
    Put_U32(pb::MQTT_Section_Address, mqtt);
    fam.Add_IOLink(2);
    fam.Add(3, [&](uint32_t o, std::vector<uint8_t>& buf, uint32_t lim) {
      return Write_MQTT_Section(mqtt + o, o, buf, lim);
    });
    fam.Close();
  });
}

void Create_Bin_SNMP_Agent() {
  Init_Par_Block();
  Clear_SNMP_Tables();
  Clear_IOLink_Lists();
  Read_Par_Gen();
  Read_SNMP_Trap();
  Read_IOLink_Channels();
  For_Families([](Family& fam) {
    fam.Begin({1, 2});
    fam.Add(2, Write_SNMP_Tables);
    fam.Add_IOLink(2);
    fam.Close();
  });
}

void Create_Bin_EtherCAT_Slave() {
  Init_Par_Block();
  Clear_EtherCAT();
  Clear_IOLink_Lists();
  Read_Par_Gen();
  Read_IOLink_Channels();
  For_Families([](Family& fam) {
    Read_EtherCAT_Files(fam.Address(2));
    fam.Begin({1, 2, 3});
    Put_U32(pb::EtherCAT_Section_Address, fam.Address(2));
    fam.Add(2, Write_EtherCAT_Section);
    fam.Add_IOLink(3);
    fam.Close();
  });
}

void Set_Protocol_Codes() {
  switch (Bin_Slave_Protocol) {
    case spPROFINET: Put_U8(pb::Protocol_Codes + 1, 20); break;
    case spEtherNetIP: Put_U8(pb::Protocol_Codes + 1, 22); break;
    case spModbusTCP: Put_U8(pb::Protocol_Codes + 1, 0); break;
    case spEtherCAT: Put_U8(pb::Protocol_Codes + 1, 31); break;
    default: break;
  }
  switch (Bin_IIoT_Protocol) {
    case iotMQTT: Put_U8(pb::Protocol_Codes + 2, 9); break;
    case iotOPCUAClient: Put_U8(pb::Protocol_Codes + 2, 2); break;
    case iotOPCUAServer: Put_U8(pb::Protocol_Codes + 2, 3); break;
    default: break;
  }
}

// Sets the IIoT section address to `address` and reads the section's file.
void Prepare_IIoT(uint32_t address) {
  Put_U32(pb::MQTT_Section_Address, 0);
  Put_U32(pb::OPC_UA_Client_Section_Address, 0);
  Put_U32(pb::OPC_UA_Server_Section_Address, 0);
  switch (Bin_IIoT_Protocol) {
    case iotMQTT:
      Put_U32(pb::MQTT_Section_Address, address);
      Read_MQTT_Set_Topic();
      break;
    case iotOPCUAClient:
      Put_U32(pb::OPC_UA_Client_Section_Address, address);
      Read_OPC_UA_Client(address);
      break;
    case iotOPCUAServer:
      Put_U32(pb::OPC_UA_Server_Section_Address, address);
      Read_OPC_UA_Server(address);
      break;
    default: break;
  }
}

void Add_IIoT(Family& fam, int bank) {
  const uint32_t address = fam.Address(bank);
  switch (Bin_IIoT_Protocol) {
    case iotMQTT:
      fam.Add(bank, [&](uint32_t o, std::vector<uint8_t>& buf, uint32_t lim) {
        return Write_MQTT_Section(address + o, o, buf, lim);
      });
      break;
    case iotOPCUAClient: fam.Add(bank, Write_OPC_UA_Client_Section); break;
    case iotOPCUAServer: fam.Add(bank, Write_OPC_UA_Server_Section); break;
    default: break;
  }
}

void Create_Bin_X_Family() {
  Init_Par_Block();
  Put_U16(pb::Application_Port, 5000);
  Put_U8(pb::Protocol_Codes, 8);
  Clear_IOLink_Lists();
  Clear_EtherCAT();
  Clear_MQTT();
  Clear_OPC_UA_Client();
  Init_OPC_UA_Server();
  Read_Par_Gen_Multi();
  Set_Protocol_Codes();
  if (Bin_Slave_Protocol == spPROFINET) Get_PROFINET_Sizes();
  Read_IOLink_Channels();
  For_Families([](Family& fam) {
    Put_U32(pb::IOLink_Section_Address, fam.Address(2));
    Put_U32(pb::EtherCAT_Section_Address, 0);
    if (Bin_Slave_Protocol == spEtherCAT) {
      Put_U32(pb::EtherCAT_Section_Address, fam.Address(3));
      Read_EtherCAT_Files(fam.Address(3));
    }
    Prepare_IIoT(fam.Address(4));
    fam.Begin({1, 2, 3, 4});
    fam.Add_IOLink(2);
    if (Bin_Slave_Protocol == spEtherCAT) fam.Add(3, Write_EtherCAT_Section);
    Add_IIoT(fam, 4);
    fam.Close();
  });
}

void Create_Bin_IO_Hub() {
  Init_Par_Block();
  THub_Block hub_block;
  Clear_Hub_Block(hub_block);
  Clear_MQTT();
  Clear_OPC_UA_Client();
  Init_OPC_UA_Server();
  Put_U16(pb::Application_Port, 5000);
  Read_Par_Gen_Hub();
  Set_Protocol_Codes();
  hub_block = Read_IO_Configuration(IO_Configuration_File, Set_Hub_IO_Counts());
  Put_Hub_Block(hub_block);
  For_Families([](Family& fam) {
    Put_U32(pb::EtherCAT_Section_Address, 0);
    Prepare_IIoT(fam.Address(2));
    fam.Begin({1, 2});
    fam.Close();
    Add_IIoT(fam, 2);
  });
}

}  // namespace

bool Has_Recipe(int model) { return !Recipe_Families(model).empty(); }

std::vector<Chip_Family> Recipe_Families(int model) {
  switch (model) {
    case 0: case 2: case 5: case 6: case 7: case 9: case 12: case 15: case 18: case 19:
      return {F::Plain};
    case 1:
      return {F::Plain, F::ESP32};
    case 3:  // its update job also names the STM32 banks
    case 11: case 13: case 16: case 10000: case 11000: case 20000:
      return {F::Plain, F::STM32, F::IMXRT};
    default:
      return {};
  }
}

void Run_Recipe() {
  Reset_Bank_Sizes();
  switch (Device_Model) {
    case 0: Create_Bin_Modbus_Master(false); break;
    case 1: Create_Bin_IOLink_Only(false, false); break;
    case 2: Create_Bin_Modbus_Master(true); break;
    case 3: Create_Bin_IOLink_Only(true, false); break;
    case 5: Create_Bin_BACnet_Slave(); break;
    case 6: Create_Bin_CAN(); break;
    case 7: Create_Bin_CANopen(); break;
    case 9: Create_Bin_IOLink_Only(false, false); break;
    case 11: Create_Bin_IOLink_Only(false, false); break;
    case 12: Create_Bin_Frames(true); break;
    case 13: Create_Bin_MQTT(); break;
    case 15: Create_Bin_Frames(false); break;
    case 16: Create_Bin_IOLink_Only(true, true); break;
    case 18: Create_Bin_SNMP_Agent(); break;
    case 19: Create_Bin_EtherCAT_Slave(); break;
    case 10000: case 11000: Create_Bin_X_Family(); break;
    case 20000: Create_Bin_IO_Hub(); break;
    default: break;
  }
}

}  // namespace image
