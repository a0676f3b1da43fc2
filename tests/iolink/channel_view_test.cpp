// What the channel editor's grids show, on plain grids: the parameter grid's
// columns per model, its colours and read-only cells, the process-data grids
// with their variants and Modbus registers, the events and the I/O options.

#include <gtest/gtest.h>

#include "iolink/Channel_Test_Globals.h"
#include "iolink/UIO_Link_View.h"
#include "platform/Grid_Model.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "support/Test_Support.h"

using plat::TGridRows;

namespace {

// Fixture shared by every test below. Device_Model and IOLink_StaDef_Folder are globals that the
// tests reassign freely, and ed is the editor state whose lists the grids are drawn from.
class IOLinkView : public ::testing::Test {
 protected:
  // Every test starts from the J1939 model with two channels. Num_Channels must be set before
  // Create_Channels, which sizes the channel list from it: a later test sets 4 channels and gets 5
  // grid rows. The folder needs its trailing slash.
  void SetUp() override {
    Device_Model = dmJ1939;
    IOLink_StaDef_Folder = testsupport::Fixture("iodd/stadef") + "/";
    ed.Num_Channels = 2;
    ed.Create_Channels();
  }
  // Decodes the device file into IODD_List slot index and marks that channel as an IO-Link channel
  // bound to it. It then builds the channel's variable list, the process-data lists for variant 0,
  // and the event list. A failed decode stops only this helper, as gtest's ASSERT does, and the
  // decoder's reason goes into the failure message.
  void Bind(const std::string& path, int index = 0) {
    std::string why;
    ed.IODD_List[index] = Decode_Channel_File(path, &why);
    ASSERT_NE(ed.IODD_List[index], nullptr) << why;
    ed.Channels[index].IODD_File = "device.xml";
    ed.Channels[index].Pin4Mode = "IO-Link";
    ed.Create_List_Variables(index);
    ed.Create_List_ProcessDataIn(index, 0);
    ed.Create_List_ProcessDataOut(index, 0);
    ed.Create_List_Event(index, 2);
  }
  // Both ends are inclusive: 0..12 yields 13 widths, one for each entry of the narrow list below.
  std::vector<int> Widths(const TGridRows& g, int from, int to) {
    std::vector<int> w;
    for (int c = from; c <= to; ++c) w.push_back(g.Column_Width(c));
    return w;
  }
  // Indices of the hidden columns in ascending order; the vector is empty when every column is
  // shown.
  std::vector<int> Hidden(const TGridRows& g) {
    std::vector<int> h;
    for (int c = 0; c < g.ColCount(); ++c)
      if (g.Column_Hidden(c)) h.push_back(c);
    return h;
  }
  Channel_Test_Globals saved_;
  TIOLink_Set_Access ed;
};

TEST_F(IOLinkView, ParameterGridColumnsFollowTheModel) {
  // Widths of columns 0..12, which are the same under every model tested.
  const std::vector<int> narrow{45, 40, 64, 100, 200, 64, 70, 50, 80, 80, 80, 80, 64};
  struct Case {
    int model;
    std::vector<int> wide;  // columns 13..22
    std::vector<int> hidden;
  };
  // Model 1 shows all 23 columns with their own widths. Model 12 hides columns 13..21 and model 16
  // hides only 15, so their wide widths are not compared. Column 22 stays 100 wide under every
  // model.
  const Case cases[] = {
      {1, {55, 55, 50, 70, 60, 50, 55, 55, 70, 100}, {}},
      {12, {}, {13, 14, 15, 16, 17, 18, 19, 20, 21}},
      {16, {}, {15}},
  };
  TGridRows g;
  for (const Case& c : cases) {
    Device_Model = c.model;
    // Reusing one grid checks that Init_Var_Table also reveals columns again. After model 12 hid
    // 13..21, model 16 must leave only column 15 hidden.
    Init_Var_Table(g, ed);  // the same grid each time, as at every showing
    EXPECT_EQ(g.ColCount(), 23);
    // No variables are shown yet, so the grid holds its header row plus a single row.
    EXPECT_EQ(g.RowCount(), 2) << c.model;
    EXPECT_EQ(Widths(g, 0, 12), narrow) << c.model;
    if (!c.wide.empty()) EXPECT_EQ(Widths(g, 13, 22), c.wide) << c.model;
    EXPECT_EQ(g.Column_Width(22), 100);
    EXPECT_EQ(Hidden(g), c.hidden) << c.model;
    EXPECT_EQ(g.Column_Editor(16), plat::Col_Editor::Data_Check_Box);
  }
}

TEST_F(IOLinkView, ParameterRowsColoursAndEditableCells) {
  Device_Model = 1;
  Bind(testsupport::Fixture("iodd/channel_lists_device.xml"));
  TGridRows g;
  Init_Var_Table(g, ed);
  Show_Data_Variables(g, ed, 0);
  ASSERT_GT(g.RowCount(), 3);
  // Row 0 is the header; every later row is one Var_List entry, so the row count is one more than
  // the list size.
  EXPECT_EQ(g.RowCount() - 1, static_cast<int>(ed.Channels[0].Var_List.size()));
  // Colour pairs alternate per variable: every row of one index shares a pair.
  std::string last_index;
  bool first = false;
  int pairs = 0;
  for (int r = 1; r < g.RowCount(); ++r) {
    if (g.Cells(1, r) != last_index) first = !first, last_index = g.Cells(1, r), ++pairs;
    EXPECT_EQ(g.Cell_Colour(0, r), first ? Var_Colour_User_1 : Var_Colour_User_2) << r;
    EXPECT_EQ(g.Cell_Colour(12, r), first ? Var_Colour_User_1 : Var_Colour_User_2) << r;
    EXPECT_EQ(g.Cell_Colour(4, r), first ? Var_Colour_Other_1 : Var_Colour_Other_2) << r;
    EXPECT_EQ(g.Cell_Colour(22, r), first ? Var_Colour_Other_1 : Var_Colour_Other_2) << r;
  }
  // At least three index groups make the colours go from pair 1 to pair 2 and back again.
  EXPECT_GE(pairs, 3);

  // The "Read Only" variable (index 68): 12..18 read-only, 0 and 19..21 editable.
  int ro_row = -1;
  for (int r = 1; r < g.RowCount(); ++r)
    if (g.Cells(1, r) == "68") ro_row = r;
  ASSERT_GT(ro_row, 0);
  EXPECT_EQ(g.Cells(6, ro_row), "Read Only");
  // User columns 12..18 lock on a read-only variable, while 0 and 19..21 stay open. Columns 1, 5,
  // 11 and 22 are read-only on every row.
  for (int c = 12; c <= 18; ++c) EXPECT_TRUE(g.Read_Only(c, ro_row)) << c;
  for (int c : {0, 19, 20, 21}) EXPECT_FALSE(g.Read_Only(c, ro_row)) << c;
  for (int c : {1, 5, 11, 22}) EXPECT_TRUE(g.Read_Only(c, ro_row)) << c;
  // A read-write row: every user column editable.
  int rw_row = -1;
  for (int r = 1; r < g.RowCount(); ++r)
    if (g.Cells(1, r) == "66" && g.Cells(2, r).empty()) rw_row = r;
  ASSERT_GT(rw_row, 0);
  EXPECT_EQ(g.Cells(6, rw_row), "Read Write");
  EXPECT_EQ(g.Cells(7, rw_row), "24");  // the whole array: Count x element bits
  EXPECT_EQ(g.Cells(9, rw_row), "24");
  EXPECT_EQ(g.Cells(2, rw_row + 1), "1");  // elements numbered from 1
  for (int c = 12; c <= 21; ++c) EXPECT_FALSE(g.Read_Only(c, rw_row)) << c;
}

// Under model 19 the position cells 13, 14, 19 and 20 stay read-only and empty until the triggers
// that need them are set.
TEST_F(IOLinkView, Model19PlacesPositionsWhenTriggersAreSet) {
  Device_Model = 19;
  Bind(testsupport::Fixture("iodd/channel_lists_device.xml"));
  TGridRows g;
  Init_Var_Table(g, ed);
  Show_Data_Variables(g, ed, 0);
  int r = -1;
  for (int k = 1; k < g.RowCount(); ++k)
    if (g.Cells(1, k) == "68") r = k;
  ASSERT_GT(r, 0);
  for (int c : {13, 14, 19, 20}) EXPECT_TRUE(g.Read_Only(c, r)) << c;
  for (int c : {0, 21}) EXPECT_FALSE(g.Read_Only(c, r)) << c;
  EXPECT_EQ(g.Cells(13, r), "");

  // The user ticks Enable and On Change, then types a Read Time: placement fills the cells.
  ed.Var_Check_Box_Click(0, g.Cells(1, r), g.Cells(2, r), vcEnable, true);
  ed.Var_Check_Box_Click(0, g.Cells(1, r), g.Cells(2, r), vcOnChange, true);
  Show_Data_Variables(g, ed, 0);
  // Enable plus On Change fills positions 13 and 14 but not yet 19.
  EXPECT_EQ(g.Cells(16, r), "Y");
  EXPECT_NE(g.Cells(13, r), "");
  EXPECT_NE(g.Cells(14, r), "");
  EXPECT_EQ(g.Cells(19, r), "");
  // A Read Time of "100" appears in column 21 and fills positions 19 and 20 as well.
  ed.Var_Cell_Validate(0, g.Cells(1, r), g.Cells(2, r), vcReadTime, "100");
  Show_Data_Variables(g, ed, 0);
  EXPECT_EQ(g.Cells(21, r), "100");
  EXPECT_NE(g.Cells(19, r), "");
  EXPECT_NE(g.Cells(20, r), "");
}

// The folder is repointed at the shared fixtures before any shared device file is decoded.
TEST_F(IOLinkView, ProcessDataVariantsAndModbusRegisters) {
  ARBOLYN_NEED_SHARED_FIXTURES();
  IOLink_StaDef_Folder = testsupport::Shared_Fixture("iodd/stadef") + "/";
  TGridRows in, out;
  // true builds the input grid, false the output grid.
  Init_PD_Grid(in, true, ed);
  Init_PD_Grid(out, false, ed);
  // The fixture's J1939 model hides the Modbus address column.
  EXPECT_TRUE(in.Column_Hidden(PD_Col::ModbusAdd));  // not the X family with Modbus TCP

  // One variant: no condition panel.
  Bind(testsupport::Shared_Fixture("iodd/devices/IO-Link-16-SimpleProcessDataDevice-20240824-IODD1.1.xml"));
  // TPD_View carries the panel's state: whether any process data exists, whether the condition
  // panel shows, its items and the selected one.
  TPD_View v = Show_Data_ProcessData(in, out, ed, 0);
  EXPECT_TRUE(v.has_process_data);
  EXPECT_FALSE(v.show_condition);
  EXPECT_EQ(v.items, std::vector<std::string>{"x"});
  // The first input item starts at byte 0, bit 0.
  EXPECT_EQ(in.Cells(PD_Col::Position, 1) + "/" + in.Cells(PD_Col::Bit, 1), "0/0");

  // STEGO: two variants, the channel's choice selected; the other rebuilds from byte 0.
  Bind(testsupport::Shared_Fixture("iodd/devices/STEGO-SmartSensor-CSS014-08-20190726-IODD1.1.xml"), 1);
  v = Show_Data_ProcessData(in, out, ed, 1);
  EXPECT_TRUE(v.show_condition);
  EXPECT_EQ(v.items.size(), 2u);
  EXPECT_EQ(v.selected, 0);
  // Selects variant 1 for channel 1. After re-showing, the first row starts again at byte 0 and
  // Modbus address 0.
  ASSERT_TRUE(ed.CB_PD_ConditionListChange(1, 1));
  v = Show_Data_ProcessData(in, out, ed, 1);
  EXPECT_EQ(v.selected, 1);
  EXPECT_EQ(in.Cells(PD_Col::Position, 1), "0");
  EXPECT_EQ(in.Cells(PD_Col::ModbusAdd, 1), "0");
  // If the input grid is visible, it holds at least one data row.
  EXPECT_FALSE(v.in_visible && in.RowCount() < 2);

  // Without a device both grids keep one empty row.
  Show_PD_Grid(in, ed, -1, true);
  EXPECT_EQ(in.RowCount(), 2);
  EXPECT_EQ(in.Cells(PD_Col::Id, 1), "");
}

TEST_F(IOLinkView, ModbusAddColumnOnlyForTheXFamilyWithModbusTcp) {
  TGridRows g;
  // The Modbus column needs both the X family and Protocol 3. Init_PD_Grid is run again after each
  // change so the column state is recomputed.
  Device_Model = dmXFamily;
  ed.Protocol = 3;
  Init_PD_Grid(g, true, ed);
  EXPECT_FALSE(g.Column_Hidden(PD_Col::ModbusAdd));
  ed.Protocol = 1;
  Init_PD_Grid(g, true, ed);
  EXPECT_TRUE(g.Column_Hidden(PD_Col::ModbusAdd));
  // "13" gives "6" and "0" gives "0". A negative number, a non-number or empty text gives an empty
  // address.
  for (const auto& [typed, add] : std::vector<std::pair<std::string, std::string>>{
           {"13", "6"}, {"0", "0"}, {"-1", ""}, {"a", ""}, {"", ""}})
    EXPECT_EQ(Modbus_Add(typed), add) << typed;
}

TEST_F(IOLinkView, EventsAndIoOptions) {
  Bind(testsupport::Fixture("iodd/channel_lists_device.xml"));
  TGridRows ev, io;
  Init_Events_Grid(ev, ed);
  Show_Data_Events(ev, ed, 0);
  EXPECT_EQ(ev.RowCount() - 1, static_cast<int>(ed.Channels[0].Event_List.size()));
  // The first event has code 6001 and is not enabled when first listed.
  EXPECT_EQ(ev.Cells(ecCode, 1), "6001");
  EXPECT_EQ(ev.Cells(ecEnable, 1), "N");
  // A channel without device after one with events: one row, "N".
  Show_Data_Events(ev, ed, 1);
  EXPECT_EQ(ev.RowCount(), 2);
  EXPECT_EQ(ev.Cells(ecEnable, 1), "N");
  EXPECT_EQ(ev.Cells(ecCode, 1), "");

  Init_IO_Options_Grid(io);
  TChannel_IOLink& c = ed.Channels[0];
  c.Pin4Mode = "DIn";
  c.ReadPin2 = "Y";
  c.Pin4_Pos = "3";
  c.Pin4_Bit = "1";
  // With pin 4 as DIn, its row shows Read access and a fixed, read-only input type. Position and
  // bit come from Pin4_Pos and Pin4_Bit.
  Show_Data_IO_Options(io, ed, 0);
  EXPECT_FALSE(io.Row_Hidden(ioRowPin2));
  EXPECT_FALSE(io.Row_Hidden(ioRowPin4));
  EXPECT_EQ(io.Cells(ioAccess, ioRowPin4), "Read");
  EXPECT_EQ(io.Cells(ioInputType, ioRowPin4), "PNP (Pull Down)");
  EXPECT_TRUE(io.Read_Only(ioInputType, ioRowPin4));
  EXPECT_EQ(io.Cells(ioPosition, ioRowPin4) + "/" + io.Cells(ioBit, ioRowPin4), "3/1");

  c.Pin4Mode = "IO-Link";
  c.ReadPin2 = "N";
  // Pin 4 in IO-Link mode hides its row. Pin 2's row stays visible with ReadPin2 "N", but it is
  // empty and locked from ioPosition through ioMnemonic.
  Show_Data_IO_Options(io, ed, 0);
  EXPECT_TRUE(io.Row_Hidden(ioRowPin4));
  EXPECT_FALSE(io.Row_Hidden(ioRowPin2));
  EXPECT_EQ(io.Cells(ioInvert, ioRowPin2), "N");
  EXPECT_EQ(io.Cells(ioName, ioRowPin2), "");
  for (int col = ioPosition; col <= ioMnemonic; ++col) EXPECT_TRUE(io.Read_Only(col, ioRowPin2)) << col;

  // Class B: pin 2 never read, the DOut row alone.
  c.TypeA = false;
  c.ReadPin2 = "Y";
  c.Pin4Mode = "DOut";
  // A channel whose TypeA is false hides the pin 2 row even though ReadPin2 is "Y"; DOut on pin 4
  // shows Write.
  Show_Data_IO_Options(io, ed, 0);
  EXPECT_TRUE(io.Row_Hidden(ioRowPin2));
  EXPECT_EQ(io.Cells(ioAccess, ioRowPin4), "Write");
}

TEST_F(IOLinkView, ChannelGridRowsAndModelColumns) {
  TGridRows g;
  Device_Model = dmJ1939;
  ed.Num_Channels = 4;
  ed.NChannelsB = 2;
  ed.Create_Channels();
  // Channel labels are numbered from 01 with two digits. With NChannelsB at 2, the ReadPin2 cell
  // is locked on rows 1 and 2 and open on row 3.
  Init_Channel_Grid(g, ed);
  Show_Channel_Rows(g, ed);
  EXPECT_EQ(g.RowCount(), 5);
  EXPECT_EQ(g.Cells(ccChannel, 1), "Channel #01");
  EXPECT_EQ(g.Cells(ccChannel, 4), "Channel #04");
  EXPECT_TRUE(g.Read_Only(ccReadPin2, 1));
  EXPECT_TRUE(g.Read_Only(ccReadPin2, 2));
  EXPECT_FALSE(g.Read_Only(ccReadPin2, 3));
  for (int c : {ccType, ccMaxCurrent, ccResetOnInvalidData}) EXPECT_TRUE(g.Column_Hidden(c));
  Device_Model = dmXFamily;
  // After a model change, Set_Channel_Grid_Columns alone shows the three columns that J1939 hid,
  // without rebuilding the rows.
  Set_Channel_Grid_Columns(g, ed);
  for (int c : {ccType, ccMaxCurrent, ccResetOnInvalidData}) EXPECT_FALSE(g.Column_Hidden(c));

  // The TimeOut cell always shows the channel's; a deleted device's names leave the row.
  ed.Channels[2].TimeOut = "7";
  ed.Channels[2].VendorName = "Maker";
  ed.Channels[2].IODD_File = "";
  // Channel index 2 is grid row 3. TimeOut shows regardless of the device. The vendor name is
  // blanked while IODD_File is empty and returns once a file is set.
  Show_Channel_Row(g, ed, 2);
  EXPECT_EQ(g.Cells(ccTimeOut, 3), "7");
  EXPECT_EQ(g.Cells(ccVendor, 3), "");
  ed.Channels[2].IODD_File = "stored.xml";
  Show_Channel_Row(g, ed, 2);
  EXPECT_EQ(g.Cells(ccVendor, 3), "Maker");
  EXPECT_EQ(g.Cells(ccFileName, 3), "stored.xml");
}

}  // namespace
