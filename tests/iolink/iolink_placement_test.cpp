// Automatic placement of the PROFINET and EtherCAT models, the first free
// places of a newly bound device, and the model rules of the editor's cells.
#include <gtest/gtest.h>

#include "iolink/Channel_Test_Globals.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"

namespace {

class IOLinkPlacement : public ::testing::Test {
 protected:
  void SetUp() override { Device_Model = dmPROFINET; }

  static TChannel_IOLink Channel(const std::string& mode) {
    TChannel_IOLink c;
    c.Pin4Mode = mode;
    return c;
  }
  static TProcDataObjValue PD(const std::string& bits) {
    TProcDataObjValue p;
    p.variableId = "V";
    p.BitLength = bits;
    return p;
  }
  static TEventObjValue Event(bool enable) {
    TEventObjValue e;
    e.Enable = enable;
    e.Position = e.Bit = "9";
    return e;
  }
  static TVarObjValue Param(const std::string& dim, bool enable, bool on_change, const std::string& read_time) {
    TVarObjValue v;
    v.Index = "64";
    v.Dimension = dim;
    v.Enable = enable;
    v.On_Change = on_change;
    v.ReadTime = read_time;
    v.Position = v.Bit = v.ReadPos = v.ReadBit = "77";
    return v;
  }
  static std::string At(const std::string& pos, const std::string& bit) { return pos + "/" + bit; }

  // The example channel: 16-bit in, 1-bit out, pin 2, three events (1 and 3
  // enabled), one enabled 8-bit parameter written on change and read.
  static TChannel_IOLink Example_Channel() {
    TChannel_IOLink c = Channel("IO-Link");
    c.IODD_File = "dev.xml";
    c.ReadPin2 = "Y";
    c.ProcDataIn_List.emplace(1, PD("16"));
    c.ProcDataOut_List.emplace(1, PD("1"));
    c.Event_List = {Event(true), Event(false), Event(true)};
    c.Var_List = {Param("8", true, true, "100")};
    return c;
  }
  Channel_Test_Globals saved_;
};

// Traces two copies of the example channel in PROFINET. On the IN side, 16 bits of process data
// take bytes 0 and 1, pin 2 takes byte 2, and enabled events 1 and 3 take bits 0 and 1 of byte 3.
// The read copy of the 8-bit parameter takes byte 4, so channel 2 starts at IN 5. On the OUT side,
// the 1-bit value takes byte 0 and the parameter written on change takes byte 1, so channel 2
// starts at OUT 2.
TEST_F(IOLinkPlacement, TheWorkedExample) {
  TIOLink_Set_Access ed;
  ed.Channels = {Example_Channel(), Example_Channel()};
  // Calc_Auto_Position returns true only in a model that places; OtherModelsChangeNothing expects
  // false elsewhere.
  ASSERT_TRUE(ed.Calc_Auto_Position());
  const TChannel_IOLink& c = ed.Channels[0];
  EXPECT_EQ(At((*c.ProcDataIn_List)[0].position, (*c.ProcDataIn_List)[0].bit), "0/0");
  EXPECT_EQ(At((*c.ProcDataOut_List)[0].position, (*c.ProcDataOut_List)[0].bit), "0/0");
  EXPECT_EQ(At(c.Pin2_Pos, c.Pin2_Bit), "2/0");
  EXPECT_EQ(At(c.Event_List[0].Position, c.Event_List[0].Bit), "3/0");
  // A disabled event gets no place and ends at 0/0, not at its preset "9/9".
  EXPECT_EQ(At(c.Event_List[1].Position, c.Event_List[1].Bit), "0/0");
  EXPECT_EQ(At(c.Event_List[2].Position, c.Event_List[2].Bit), "3/1");
  EXPECT_EQ(At(c.Var_List[0].Position, c.Var_List[0].Bit), "1/0");
  EXPECT_EQ(At(c.Var_List[0].ReadPos, c.Var_List[0].ReadBit), "4/0");
  // Channel 2 starts at IN 5, OUT 2.
  const TChannel_IOLink& d = ed.Channels[1];
  EXPECT_EQ((*d.ProcDataIn_List)[0].position, "5");
  EXPECT_EQ((*d.ProcDataOut_List)[0].position, "2");
}

// Pin 4 of a DIn channel is counted on the input side and pin 4 of a DOut channel on the output
// side, so both channels start at byte 0 of their own side.
TEST_F(IOLinkPlacement, PinModes) {
  TIOLink_Set_Access ed;
  ed.Channels = {Channel("DIn"), Channel("DOut")};
  ed.Calc_Auto_Position();
  EXPECT_EQ(At(ed.Channels[0].Pin2_Pos, ed.Channels[0].Pin2_Bit), "0/0");
  EXPECT_EQ(At(ed.Channels[0].Pin4_Pos, ed.Channels[0].Pin4_Bit), "0/0");
  EXPECT_EQ(At(ed.Channels[1].Pin4_Pos, ed.Channels[1].Pin4_Bit), "0/0");

  // Pin 2 and pin 4 share one byte: pin 2 takes bit 0 and pin 4 moves to bit 1.
  ed.Channels[0].ReadPin2 = "Y";
  ed.Calc_Auto_Position();
  EXPECT_EQ(At(ed.Channels[0].Pin2_Pos, ed.Channels[0].Pin2_Bit), "0/0");
  EXPECT_EQ(At(ed.Channels[0].Pin4_Pos, ed.Channels[0].Pin4_Bit), "0/1");

  // A class-B channel with a stored "Y" takes no pin-2 bit.
  ed.Channels[0].TypeA = false;
  ed.Calc_Auto_Position();
  EXPECT_EQ(At(ed.Channels[0].Pin2_Pos, ed.Channels[0].Pin2_Bit), "0/0");
  EXPECT_EQ(At(ed.Channels[0].Pin4_Pos, ed.Channels[0].Pin4_Bit), "0/0");
  EXPECT_EQ(ed.Channels[0].ReadPin2, "Y");

  // "Disable" leaves pin 4 as it is and zeroes the rest.
  TChannel_IOLink off = Example_Channel();
  off.Pin4Mode = "Disable";
  off.Pin4_Pos = "33";
  off.Pin4_Bit = "5";
  ed.Channels = {off};
  ed.Calc_Auto_Position();
  const TChannel_IOLink& c = ed.Channels[0];
  EXPECT_EQ(At(c.Pin4_Pos, c.Pin4_Bit), "33/5");
  EXPECT_EQ(At((*c.ProcDataIn_List)[0].position, (*c.ProcDataIn_List)[0].bit), "0/0");
  EXPECT_EQ(At(c.Event_List[0].Position, c.Event_List[0].Bit), "0/0");
  // Both parameter places are emptied, so At joins two empty strings into "/".
  EXPECT_EQ(At(c.Var_List[0].Position, c.Var_List[0].ReadPos), "/");
}

// With no pin-2 byte, the 16 bits of process data end at byte 1 and the first enabled event moves
// up to byte 2.
TEST_F(IOLinkPlacement, ClassBChannelInIOLinkModeTakesNoPin2Place) {
  TIOLink_Set_Access ed;
  TChannel_IOLink c = Example_Channel();
  c.TypeA = false;
  ed.Channels = {c};
  ed.Calc_Auto_Position();
  EXPECT_EQ(At(ed.Channels[0].Pin2_Pos, ed.Channels[0].Pin2_Bit), "0/0");
  EXPECT_EQ(ed.Channels[0].Event_List[0].Position, "2");  // right after the process data
}

// Each process-data item starts on a fresh byte. The 1-bit item takes byte 0 and the 16-bit item
// takes bytes 1 and 2. The non-numeric length counts as one bit at byte 3. The nine events then
// fill bits 0 to 7 of byte 4 and spill into bit 0 of byte 5.
TEST_F(IOLinkPlacement, EventsBitsAndProcessDataAlignment) {
  TIOLink_Set_Access ed;
  TChannel_IOLink c = Channel("IO-Link");
  c.IODD_File = "dev.xml";
  c.Event_List.assign(9, Event(true));
  c.ProcDataIn_List.emplace();
  c.ProcDataIn_List->push_back(PD("1"));
  c.ProcDataIn_List->push_back(PD("16"));
  c.ProcDataIn_List->push_back(PD("x"));  // not a number: one bit
  ed.Channels = {c};
  ed.Calc_Auto_Position();
  const auto& pd = *ed.Channels[0].ProcDataIn_List;
  EXPECT_EQ(At(pd[0].position, pd[0].bit), "0/0");
  EXPECT_EQ(At(pd[1].position, pd[1].bit), "1/0");
  EXPECT_EQ(At(pd[2].position, pd[2].bit), "3/0");
  const auto& ev = ed.Channels[0].Event_List;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(At(ev[i].Position, ev[i].Bit), "4/" + std::to_string(i));
  EXPECT_EQ(At(ev[8].Position, ev[8].Bit), "5/0");
}

// A parameter gets no place when it is written only on command, has dimension "0", is disabled, or
// has a non-numeric dimension. Because the first three take nothing, the 1-bit parameter is the
// first one placed: it is written at OUT 0/0 and read back at IN 0/0.
TEST_F(IOLinkPlacement, ParametersWithoutAPlace) {
  TIOLink_Set_Access ed;
  TChannel_IOLink c = Channel("IO-Link");
  TVarObjValue cmd = Param("8", true, false, "");
  cmd.On_CMD = true;
  c.Var_List = {cmd, Param("0", true, true, "5"), Param("8", false, true, "5"), Param("1", true, true, "5"),
                Param("abc", true, true, "")};
  ed.Channels = {c};
  ed.Calc_Auto_Position();
  const auto& v = ed.Channels[0].Var_List;
  EXPECT_EQ(At(v[0].Position, v[0].Bit), "/");
  EXPECT_EQ(At(v[1].Position, v[1].ReadPos), "/");
  EXPECT_EQ(At(v[2].Position, v[2].ReadPos), "/");
  EXPECT_EQ(At(v[3].Position, v[3].Bit), "0/0");
  EXPECT_EQ(At(v[3].ReadPos, v[3].ReadBit), "0/0");
  EXPECT_EQ(At(v[4].Position, v[4].Bit), "/");
}

// Preset values ("41", and "77" from Param) must survive, which shows that no field is rewritten
// when the model does not place.
TEST_F(IOLinkPlacement, OtherModelsChangeNothing) {
  for (int model : {dmJ1939, dmModbusSlave, dmXFamily}) {
    Device_Model = model;
    TIOLink_Set_Access ed;
    // For the X family the protocol decides, so ModbusTCP keeps it out of automatic placement.
    ed.Protocol = spModbusTCP;
    ed.Channels = {Example_Channel()};
    ed.Channels[0].Pin2_Pos = "41";
    EXPECT_FALSE(ed.Calc_Auto_Position());
    EXPECT_EQ(ed.Channels[0].Pin2_Pos, "41");
    EXPECT_EQ((*ed.Channels[0].ProcDataIn_List)[0].position, "0");
    EXPECT_EQ(ed.Channels[0].Var_List[0].Position, "77");
  }
  // The same X family model does place once the protocol is PROFINET.
  Device_Model = dmXFamily;
  TIOLink_Set_Access ed;
  ed.Protocol = spPROFINET;
  EXPECT_TRUE(ed.Is_Auto_Position_Model());
}

// Find_First_Address_Data_Free reads the positions already stored in the channels before the given
// index instead of placing them again. Events are reserved whether or not they are enabled.
TEST_F(IOLinkPlacement, FirstFreePlaces) {
  TIOLink_Set_Access ed;
  TChannel_IOLink a = Channel("IO-Link");
  a.ProcDataIn_List.emplace(1, PD("16"));
  a.ProcDataIn_List->front().position = "0";
  a.Event_List.assign(1, Event(false));
  TChannel_IOLink b = Channel("DOut");
  TChannel_IOLink c = Channel("IO-Link");
  c.ProcDataOut_List.emplace(1, PD("24"));
  c.ProcDataOut_List->front().position = "10";
  c.Event_List.assign(9, Event(false));
  ed.Channels = {a, b, c, Channel("Disable")};
  // Starting at -1 shows that every call writes both outputs.
  int in = -1, out = -1;
  ed.Find_First_Address_Data_Free(0, in, out);
  EXPECT_EQ(in, 0);
  EXPECT_EQ(out, 0);
  ed.Find_First_Address_Data_Free(2, in, out);
  EXPECT_EQ(in, 5);  // two data bytes, pin byte, event byte; then channel 2's pin byte
  EXPECT_EQ(out, 1);  // channel 2's DOut byte
  // Channel index 2 adds its pin byte and two event bytes (nine events) to IN 5. On the OUT side,
  // its 24 bits stored at position 10 fill bytes 10 to 12, so the first free OUT byte is 13.
  ed.Find_First_Address_Data_Free(3, in, out);
  EXPECT_EQ(in, 5 + 1 + 2);
  EXPECT_EQ(out, 13);
}

// Each row gives, for one model and protocol pair, the expected answer of every grid rule.
// Position_Columns_ReadOnly is expected to equal Is_Auto_Position_Model in every row.
TEST_F(IOLinkPlacement, CellRulesPerModel) {
  TIOLink_Set_Access ed;
  struct Case {
    int model, protocol;
    bool auto_pos, create_ro, var_ro, positions, on_cmd, wide, modbus_add;
  };
  const Case cases[] = {
      {dmPROFINET, 0, true, false, false, true, false, false, false},
      // A single-protocol model keeps its own rules whatever protocol is set.
      {dmPROFINET, spEtherCAT, true, false, false, true, false, false, false},
      {dmEtherCATSlave, 0, true, true, true, true, false, false, false},
      {dmJ1939, 0, false, false, false, false, true, false, false},
      {dmModbusSlave, 0, false, false, false, true, true, true, false},
      {dmModbusTCPSlave, 0, false, false, false, true, true, true, false},
      {dmSNMPAgent, 0, false, false, false, true, true, true, false},
      {dmEtherNetIP, 0, false, false, false, false, true, false, false},
      {dmIOHub, spPROFINET, false, false, false, false, true, false, false},
      {dmXFamily, spEtherCAT, true, true, true, true, false, false, false},
      {dmXFamily, spPROFINET, true, false, true, true, false, false, false},
      {dmXFamily, spModbusTCP, false, false, false, true, true, true, true},
      {dmXFamilyPartner, spEtherNetIP, false, false, false, true, false, false, false},
      {dmXFamily, spNone, false, false, false, false, true, false, false},
      {dmXFamily, 7, false, false, false, false, true, false, false},  // no such protocol
  };
  // Device_Model is changed on the same editor between rows, so the rules are read live from the
  // globals and Protocol, not fixed at construction.
  for (const Case& c : cases) {
    Device_Model = c.model;
    ed.Protocol = c.protocol;
    SCOPED_TRACE(std::to_string(c.model) + "/" + std::to_string(c.protocol));
    EXPECT_EQ(ed.Is_Auto_Position_Model(), c.auto_pos);
    EXPECT_EQ(ed.Position_Columns_ReadOnly(), c.auto_pos);
    EXPECT_EQ(ed.Position_Columns_ReadOnly_At_Create(), c.create_ro);
    EXPECT_EQ(ed.Var_Position_Cells_ReadOnly(), c.var_ro);
    EXPECT_EQ(ed.Var_Grid_Shows_Positions(), c.positions);
    EXPECT_EQ(ed.Var_Grid_Shows_On_CMD(), c.on_cmd);
    EXPECT_EQ(ed.Var_Grid_Wide_Columns(), c.wide);
    EXPECT_EQ(ed.Shows_Modbus_Add(), c.modbus_add);
  }
  // Access rights of a row.
  Device_Model = dmJ1939;
  // In J1939 the row's access right locks cells that do not apply to it: value and time on a
  // read-only row, read time on a write-only row. Index and Description stay locked even on a
  // read-write row.
  EXPECT_FALSE(ed.Var_Cell_Editable(vcValue, Access_Read_Only));
  EXPECT_FALSE(ed.Var_Cell_Editable(vcTime, Access_Read_Only));
  EXPECT_TRUE(ed.Var_Cell_Editable(vcReadPos, Access_Read_Only));
  EXPECT_TRUE(ed.Var_Cell_Editable(vcEnable, Access_Read_Only));
  EXPECT_FALSE(ed.Var_Cell_Editable(vcReadTime, Access_Write_Only));
  EXPECT_TRUE(ed.Var_Cell_Editable(vcOnCMD, Access_Write_Only));
  EXPECT_TRUE(ed.Var_Cell_Editable(vcPosition, Access_Read_Write));
  EXPECT_FALSE(ed.Var_Cell_Editable(vcIndex, Access_Read_Write));
  EXPECT_FALSE(ed.Var_Cell_Editable(vcDescription, Access_Read_Write));
  // In EtherCAT the position cells are locked, as var_ro expects, while read time stays editable.
  Device_Model = dmEtherCATSlave;
  EXPECT_FALSE(ed.Var_Cell_Editable(vcPosition, Access_Read_Write));
  EXPECT_FALSE(ed.Var_Cell_Editable(vcReadBit, Access_Read_Write));
  EXPECT_TRUE(ed.Var_Cell_Editable(vcReadTime, Access_Read_Write));
}

TEST_F(IOLinkPlacement, ChannelGridEdits) {
  TIOLink_Set_Access ed;
  ed.Channels.assign(6, Channel("Disable"));
  // The current is set on a channel and its pair partner (2 with 3, 4 with 5), and the partner's
  // index is returned: 3 gives 2 and 4 gives 5. That is why channel 3 still holds "1A" below.
  EXPECT_EQ(ed.Set_Max_Current(3, "1A"), 2);
  EXPECT_EQ(ed.Channels[2].MaxCurrent, "1A");
  EXPECT_EQ(ed.Set_Max_Current(4, "0.4A"), 5);
  EXPECT_EQ(ed.Channels[5].MaxCurrent, "0.4A");
  EXPECT_EQ(ed.Channels[3].MaxCurrent, "1A");

  ed.Set_ReadPin2(1, true);
  EXPECT_EQ(ed.Read_Pin2_Cell(1), "Y");
  // The cell shows "N" for a class B channel and "Y" again once class A returns, without the
  // stored flag being cleared.
  ed.Set_Type(1, false);
  EXPECT_EQ(ed.Read_Pin2_Cell(1), "N");
  ed.Set_Type(1, true);
  EXPECT_EQ(ed.Read_Pin2_Cell(1), "Y");

  // Pin 4 Mode edits place again in an automatic-position model.
  ed.Set_Pin4Mode(0, "DIn");
  EXPECT_EQ(At(ed.Channels[0].Pin4_Pos, ed.Channels[0].Pin4_Bit), "0/0");
  EXPECT_EQ(At(ed.Channels[1].Pin2_Pos, ed.Channels[1].Pin2_Bit), "1/0");

  // I/O options: the pin-2 row only on class A.
  ed.Set_Type(2, false);
  // On a class B channel the pin-2 row ignores edits, leaving the mnemonic empty and the input
  // type "None", while pin-4 edits still apply.
  ed.IO_Option_Cell(2, ioRowPin2, ioMnemonic, "m2");
  ed.IO_Option_Input_Type(2, ioRowPin2, "NPN (Pull UP)");
  ed.IO_Option_Invert(2, ioRowPin4, true);
  ed.IO_Option_Cell(2, ioRowPin4, ioMnemonic, "m4");
  EXPECT_EQ(ed.Channels[2].Pin2_Mne, "");
  EXPECT_EQ(ed.Channels[2].Pin2_In_Type, "None");
  EXPECT_EQ(ed.Channels[2].Pin4_Inv, "Y");
  EXPECT_EQ(ed.Channels[2].Pin4_Mne, "m4");
  ed.IO_Option_Input_Type(3, ioRowPin2, "NPN (Pull UP)");
  EXPECT_EQ(ed.Channels[3].Pin2_In_Type, "NPN (Pull UP)");

  // The mode name is matched without regard to letter case and after leading spaces are skipped.
  // Any other text, an empty one included, gives "Disable".
  EXPECT_EQ(Get_Pin4Mode("DOut"), "DOut");
  EXPECT_EQ(Get_Pin4Mode(" dout"), "DOut");
  EXPECT_EQ(Get_Pin4Mode("D Out"), "Disable");
  EXPECT_EQ(Get_Pin4Mode(""), "Disable");
}

}  // namespace
