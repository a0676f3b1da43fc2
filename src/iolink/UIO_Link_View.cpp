/*
 * Fills the IO-Link channel editor's grids through the plat::Grid_Model interface, using the state
 * in TIOLink_Set_Access and no widgets. Each grid has an Init function that sets the column count,
 * header texts, editors, read-only columns and widths. A matching Show function writes the rows
 * for one channel index. Row 0 is always the header, so channel or list item k lands on row k+1.
 * An invalid index or a missing device falls back to a header plus one cleared row, and
 * Erase_Grids applies that fallback to four grids at once. Identity and transport texts are
 * returned as plain structs and are not written to any grid.
 */
#include "iolink/UIO_Link_View.h"

#include <cstdio>

#include "common/ULanguage.h"

using plat::Col_Editor;
using plat::Grid_Model;

namespace {

const std::string Y = "Y";
const std::string N = "N";
// Every check-box column uses these shared "Y"/"N" strings. Stored flags are compared against the
// same Y constant, so any text other than exactly "Y" is shown as "N".
std::string YN(bool b) { return b ? Y : N; }

// Header texts and widths of a grid, column by column.
void Set_Headers(Grid_Model& g, const std::vector<int>& texts) {
  // Writes Txt(id) into row 0 of column c and writes only texts; each Init function sets the
  // widths itself. A list shorter than the column count leaves the later headers unchanged.
  for (size_t c = 0; c < texts.size(); ++c) g.Set_Cells(static_cast<int>(c), 0, Txt(texts[c]));
}

// Resets every column of the row to empty, editable and colour -1, and makes the row visible. A
// reused row then carries nothing over from an earlier channel or device.
void Clear_Row(Grid_Model& g, int row) {
  for (int c = 0; c < g.ColCount(); ++c) {
    g.Set_Cells(c, row, "");
    g.Set_Read_Only(c, row, false);
    g.Set_Cell_Colour(c, row, -1);
  }
  g.Set_Row_Hidden(row, false);
}

// Header and one empty row.
void Reset_Rows(Grid_Model& g) {
  // This is the empty state: the header row plus a cleared row 1.
  g.Set_RowCount(2);
  Clear_Row(g, 1);
}

// Returns null when the index is outside IODD_List. The stored entry may itself be empty, so
// callers test the result and not only the index.
const TIODD* Device_Of(const TIOLink_Set_Access& S, int index) {
  if (index < 0 || static_cast<size_t>(index) >= S.IODD_List.size()) return nullptr;
  return S.IODD_List[static_cast<size_t>(index)].get();
}

// Checks the index against Channels only. Callers that also need a device check IODD_List
// separately through Device_Of.
bool Valid_Channel(const TIOLink_Set_Access& S, int index) {
  return index >= 0 && static_cast<size_t>(index) < S.Channels.size();
}

}  // namespace

std::string Channel_Label(int index) {
  char buf[24];
  // %02d pads index+1 to two digits: index 0 gives "Channel #01" and index 11 gives "Channel #12".
  // 24 bytes hold the prefix plus any int.
  std::snprintf(buf, sizeof buf, "Channel #%02d", index + 1);
  return buf;
}

const std::vector<std::string>& Pin4_Mode_Items() {
  // The function-local static is built on the first call and then returned by reference, so the
  // combo items are not rebuilt on each call.
  static const std::vector<std::string> items{"Disable", "IO-Link", "DIn", "DOut"};
  return items;
}

const std::vector<std::string>& Max_Current_Items() {
  static const std::vector<std::string> items{"0.25A", "0.33A", "0.4A", "0.48A", "0.56A", "0.67A", "0.72A",
                                              "0.85A", "1A",    "1.1A",  "1.25A", "1.5A",  "1.6A"};
  return items;
}

// ---------------------------------------------------------------------------
// Channel grid

void Set_Channel_Grid_Columns(Grid_Model& g, const TIOLink_Set_Access& S) {
  // The type, maximum-current and reset-on-invalid-data columns are shown only when S reports the
  // X family, and hidden otherwise.
  const bool x = S.Is_X_Family();
  g.Set_Column_Hidden(ccType, !x);
  g.Set_Column_Hidden(ccMaxCurrent, !x);
  g.Set_Column_Hidden(ccResetOnInvalidData, !x);
}

void Init_Channel_Grid(Grid_Model& g, const TIOLink_Set_Access& S) {
  g.Begin_Update();
  if (g.ColCount() != Channel_Col_Count) g.Set_ColCount(Channel_Col_Count);
  // One row per channel plus the header, so 4 channels give 5 rows. A negative Num_Channels is
  // clamped to 0, which leaves only the header.
  g.Set_RowCount(std::max(S.Num_Channels, 0) + 1);
  Set_Headers(g, {1211, 1297, 1738, 1298, 1212, 1213, 1214, 1731, 1739, 1746});
  g.Set_Column_Editor(ccPin4Mode, Col_Editor::Combo);
  g.Set_Combo_Items(ccPin4Mode, Pin4_Mode_Items());
  g.Set_Column_Editor(ccType, Col_Editor::Combo);
  g.Set_Combo_Items(ccType, {"A", "B"});
  g.Set_Column_Editor(ccReadPin2, Col_Editor::Data_Check_Box);
  g.Set_Column_Editor(ccMaxCurrent, Col_Editor::Combo);
  g.Set_Combo_Items(ccMaxCurrent, Max_Current_Items());
  g.Set_Column_Editor(ccResetOnInvalidData, Col_Editor::Data_Check_Box);
  // The label, vendor, device and file-name columns cannot be edited by the user. Show_Channel_Row
  // fills them from the channel.
  for (int c : {ccChannel, ccVendor, ccDevice, ccFileName}) g.Set_Column_Read_Only(c, true);
  // Holds one width per TChannel_Col value, in enum order, so adding a column means extending this
  // array.
  const int widths[Channel_Col_Count] = {90, 80, 45, 75, 170, 220, 300, 80, 85, 140};
  for (int c = 0; c < Channel_Col_Count; ++c) g.Set_Column_Width(c, widths[c]);
  Set_Channel_Grid_Columns(g, S);
  for (int r = 1; r < g.RowCount(); ++r) {
    Clear_Row(g, r);
    // The row r shows channel index r-1, because Channel_Label counts from 0.
    g.Set_Cells(ccChannel, r, Channel_Label(r - 1));
  }
  g.End_Update();
}

void Show_Channel_Row(Grid_Model& g, const TIOLink_Set_Access& S, int index) {
  // The grid's row count comes from Num_Channels while the data comes from Channels, so both
  // bounds are checked. An index failing either check leaves the grid untouched.
  if (!Valid_Channel(S, index) || index + 1 >= g.RowCount()) return;
  const TChannel_IOLink& ch = S.Channels[static_cast<size_t>(index)];
  const int r = index + 1;
  g.Set_Cells(ccChannel, r, Channel_Label(index));
  g.Set_Cells(ccPin4Mode, r, ch.Pin4Mode);
  g.Set_Cells(ccType, r, ch.TypeA ? "A" : "B");
  // The read-pin-2 text comes from S, not from the channel. The next line makes the cell editable
  // only for type A channels.
  g.Set_Cells(ccReadPin2, r, S.Read_Pin2_Cell(index));
  g.Set_Read_Only(ccReadPin2, r, !ch.TypeA);
  // A deleted device leaves its names in the channel, not in the row.
  const bool bound = !ch.IODD_File.empty();
  g.Set_Cells(ccVendor, r, bound ? ch.VendorName : std::string());
  g.Set_Cells(ccDevice, r, bound ? ch.DeviceName : std::string());
  g.Set_Cells(ccFileName, r, ch.IODD_File);
  g.Set_Cells(ccTimeOut, r, ch.TimeOut);
  g.Set_Cells(ccMaxCurrent, r, ch.MaxCurrent);
  // Any stored value other than exactly "Y" is shown as "N".
  g.Set_Cells(ccResetOnInvalidData, r, ch.ResetOnInvalidData == Y ? Y : N);
}

void Show_Channel_Rows(Grid_Model& g, const TIOLink_Set_Access& S) {
  g.Begin_Update();
  // Loops over every entry of Channels. Entries without a grid row are skipped inside
  // Show_Channel_Row.
  for (size_t i = 0; i < S.Channels.size(); ++i) Show_Channel_Row(g, S, static_cast<int>(i));
  g.End_Update();
}

// ---------------------------------------------------------------------------
// Parameter grid

void Set_Var_Columns(Grid_Model& g, const TIOLink_Set_Access& S) {
  // narrow is indexed by column from 0 through vcValue, and wide by offset from vcPosition through
  // vcDescription. Each array must therefore be as long as its column range.
  static const int narrow[] = {45, 40, 64, 100, 200, 64, 70, 50, 80, 80, 80, 80, 64};
  static const int wide[] = {55, 55, 50, 70, 60, 50, 55, 55, 70, 100};
  for (int c = 0; c <= vcValue; ++c) g.Set_Column_Width(c, narrow[c]);
  // Without wide columns only Description is resized, to 100. The position columns keep whatever
  // widths they had before.
  if (S.Var_Grid_Wide_Columns())
    for (int c = vcPosition; c <= vcDescription; ++c) g.Set_Column_Width(c, wide[c - vcPosition]);
  else
    g.Set_Column_Width(vcDescription, 100);
  const bool positions = S.Var_Grid_Shows_Positions();
  // The columns from vcPosition through vcReadTime are hidden together unless S shows positions.
  // Even when positions are shown, On-CMD can be hidden on its own.
  for (int c = vcPosition; c <= vcReadTime; ++c) g.Set_Column_Hidden(c, !positions);
  if (positions && !S.Var_Grid_Shows_On_CMD()) g.Set_Column_Hidden(vcOnCMD, true);
}

void Init_Var_Table(Grid_Model& g, const TIOLink_Set_Access& S) {
  g.Begin_Update();
  if (g.ColCount() != Var_Col_Count) g.Set_ColCount(Var_Col_Count);
  // The grid starts with the header plus one cleared row. Show_Data_Variables resizes it when a
  // device has entries.
  Reset_Rows(g);
  Set_Headers(g, {1247, 1218, 1219, 1220, 1221, 1222, 1223, 1224, 1294, 1295, 1296, 1225,
                  1226, 1271, 1272, 1273, 1274, 1275, 1276, 1734, 1737, 1729, 1227});
  for (int c : {vcEnable, vcOnCMD, vcOnChange, vcOnTimer}) g.Set_Column_Editor(c, Col_Editor::Data_Check_Box);
  Set_Var_Columns(g, S);
  g.End_Update();
}

// The Enable column and the columns vcValue through vcReadTime get the user colour; all others get
// the other colour. FirstColor picks between pair 1 and pair 2.
void Row_Colors(Grid_Model& g, int row, bool FirstColor) {
  const int user = FirstColor ? Var_Colour_User_1 : Var_Colour_User_2;
  const int other = FirstColor ? Var_Colour_Other_1 : Var_Colour_Other_2;
  for (int c = 0; c < g.ColCount(); ++c)
    g.Set_Cell_Colour(c, row, c == vcEnable || (c >= vcValue && c <= vcReadTime) ? user : other);
}

void SetEditableCells(Grid_Model& g, const TIOLink_Set_Access& S, int row) {
  // Reads the Access text already written to the row, so it must run after that row's vcAccess
  // cell is filled. S decides editability per column and access string.
  const std::string access = g.Cells(vcAccess, row);
  for (int c = 0; c < g.ColCount(); ++c) g.Set_Read_Only(c, row, !S.Var_Cell_Editable(c, access));
}

void Show_Data_Variables(Grid_Model& g, const TIOLink_Set_Access& S, int index) {
  const TIODD* I = Device_Of(S, index);
  // With no device or no channel at index, the result is the empty parameter table.
  if (!I || !Valid_Channel(S, index)) {
    Init_Var_Table(g, S);
    return;
  }
  const TChannel_IOLink& ch = S.Channels[static_cast<size_t>(index)];
  // Rows come in groups, and the grid is sized by the total across all groups. If that total is
  // zero, the empty table is shown instead.
  const auto groups = Var_Grid_Rows(*I);
  size_t rows = 0;
  for (const auto& grp : groups) rows += grp.size();
  if (rows == 0) {
    Init_Var_Table(g, S);
    return;
  }
  g.Begin_Update();
  // Rebuilding the columns also resets the rows to 2, so the row count must be set after this
  // step.
  if (g.ColCount() != Var_Col_Count) Init_Var_Table(g, S);
  g.Set_RowCount(static_cast<int>(rows) + 1);
  int r = 0;
  bool first = true;
  for (const auto& grp : groups) {
    for (const TVar_Grid_Row& row : grp) {
      // r is incremented before use, so the first entry lands on row 1 below the header.
      ++r;
      const TVarObjValue& e = row.entry;
      const std::string& i = e.Index;
      const std::string& s = e.SubIndex;
      g.Set_Row_Hidden(r, false);
      // Entry data comes from the device, while per-channel settings are looked up in ch by the
      // index and subindex pair.
      g.Set_Cells(vcEnable, r, YN(ch.Get_Enable(i, s)));
      g.Set_Cells(vcIndex, r, i);
      g.Set_Cells(vcSubIndex, r, s);
      g.Set_Cells(vcId, r, row.Id);
      g.Set_Cells(vcName, r, e.Name);
      g.Set_Cells(vcType, r, e.VarType);
      g.Set_Cells(vcAccess, r, e.Access);
      g.Set_Cells(vcLength, r, e.Dimension);
      g.Set_Cells(vcSindAccSupp, r, row.SindAccSupp);
      g.Set_Cells(vcTotBitLen, r, row.TotBitLen);
      g.Set_Cells(vcBitOff, r, row.BitOff);
      g.Set_Cells(vcDefault, r, row.Default);
      g.Set_Cells(vcValue, r, ch.Get_Value(i, s));
      g.Set_Cells(vcPosition, r, ch.Get_Position(i, s));
      g.Set_Cells(vcBit, r, ch.Get_Bit(i, s));
      g.Set_Cells(vcOnCMD, r, YN(ch.Get_On_CMD(i, s)));
      g.Set_Cells(vcOnChange, r, YN(ch.Get_On_Change(i, s)));
      g.Set_Cells(vcOnTimer, r, YN(ch.Get_On_Timer(i, s)));
      g.Set_Cells(vcTime, r, ch.Get_Time(i, s));
      g.Set_Cells(vcReadPos, r, ch.Get_ReadPos(i, s));
      g.Set_Cells(vcReadBit, r, ch.Get_ReadBit(i, s));
      g.Set_Cells(vcReadTime, r, ch.Get_ReadTime(i, s));
      g.Set_Cells(vcDescription, r, row.Description);
      // Colour and editability are applied after all cells are written, because SetEditableCells
      // reads vcAccess from the row.
      Row_Colors(g, r, first);
      SetEditableCells(g, S, r);
    }
    // The colour pair flips after each group: groups 0, 2 and 4 use pair 1, and groups 1 and 3 use
    // pair 2.
    first = !first;
  }
  // Column widths and visibility are applied again after filling, because they depend on S.
  Set_Var_Columns(g, S);
  g.End_Update();
}

// ---------------------------------------------------------------------------
// Process data

void Init_PD_Grid(Grid_Model& g, bool in, const TIOLink_Set_Access& S) {
  g.Begin_Update();
  // The column count is ModbusAdd+1, so ModbusAdd must be the last PD_Col. The input and output
  // grids get separate header-id lists of ten entries each.
  if (g.ColCount() != PD_Col::ModbusAdd + 1) g.Set_ColCount(PD_Col::ModbusAdd + 1);
  if (in)
    Set_Headers(g, {1251, 1252, 1253, 1254, 1255, 1256, 1257, 1259, 1260, 1743});
  else
    Set_Headers(g, {1261, 1262, 1263, 1264, 1265, 1266, 1267, 1269, 1270, 1744});
  for (int c : {PD_Col::Id, PD_Col::SubIndex, PD_Col::Name, PD_Col::Type, PD_Col::Length, PD_Col::ModbusAdd})
    g.Set_Column_Read_Only(c, true);
  g.Set_Column_Editor(PD_Col::Bit, Col_Editor::Combo);
  g.Set_Combo_Items(PD_Col::Bit, {"0", "1", "2", "3", "4", "5", "6", "7"});
  // Editability of both Position and Bit follows S.Position_Columns_ReadOnly().
  const bool ro = S.Position_Columns_ReadOnly();
  g.Set_Column_Read_Only(PD_Col::Position, ro);
  g.Set_Column_Read_Only(PD_Col::Bit, ro);
  g.Set_Column_Hidden(PD_Col::ModbusAdd, !S.Shows_Modbus_Add());
  const int widths[] = {200, 70, 200, 110, 60, 80, 80, 70, 70, 90};
  for (int c = 0; c <= PD_Col::ModbusAdd; ++c) g.Set_Column_Width(c, widths[c]);
  g.End_Update();
}

void Show_PD_Grid(Grid_Model& g, const TIOLink_Set_Access& S, int index, bool in) {
  g.Begin_Update();
  // list points at the holder returned by PD_List(in). The empty branch runs when the channel is
  // invalid, the holder is null, or the list has no entries.
  const auto* list = Valid_Channel(S, index) ? &S.Channels[static_cast<size_t>(index)].PD_List(in) : nullptr;
  if (!list || !*list || (*list)->empty()) {
    Reset_Rows(g);
  } else {
    g.Set_RowCount(static_cast<int>((*list)->size()) + 1);
    int r = 0;
    for (const TProcDataObjValue& p : **list) {
      ++r;
      g.Set_Cells(PD_Col::Id, r, p.variableId);
      g.Set_Cells(PD_Col::SubIndex, r, p.SubIndex);
      g.Set_Cells(PD_Col::Name, r, p.Name);
      g.Set_Cells(PD_Col::Type, r, p.VarType);
      g.Set_Cells(PD_Col::Length, r, p.BitLength);
      g.Set_Cells(PD_Col::Gradient, r, p.gradient);
      g.Set_Cells(PD_Col::Offset, r, p.offset);
      g.Set_Cells(PD_Col::Position, r, p.position);
      g.Set_Cells(PD_Col::Bit, r, p.bit);
      // The Modbus address is derived from the position by Modbus_Add and is not read from p.
      g.Set_Cells(PD_Col::ModbusAdd, r, Modbus_Add(p.position));
    }
  }
  g.End_Update();
}

TPD_View Show_Data_ProcessData(Grid_Model& in, Grid_Model& out, TIOLink_Set_Access& S, int index) {
  TPD_View v;
  const TProcessData* pd = S.Selected_Variant(index);
  // With no selected variant, the default view is returned (has_process_data false) and both grids
  // are left untouched.
  if (!pd) return v;
  v.has_process_data = true;
  const TIODD* I = Device_Of(S, index);
  const size_t variants = I->ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List.size();
  // With at most one variant, the condition stays hidden and the list holds the single item "x" at
  // index 0. With more than one, the items come from S and the selection is the channel's stored
  // ProcDataCondition.
  if (variants <= 1) {
    v.items = {"x"};
    v.selected = 0;
  } else {
    v.show_condition = true;
    v.items = S.Condition_Items(index);
    v.selected = S.Channels[static_cast<size_t>(index)].ProcDataCondition;
  }
  // Visibility of each side follows whether the variant has that side, but both grids are filled
  // either way.
  v.in_visible = pd->ProcessDataIn != nullptr;
  v.out_visible = pd->ProcessDataOut != nullptr;
  Show_PD_Grid(in, S, index, true);
  Show_PD_Grid(out, S, index, false);
  return v;
}

// ---------------------------------------------------------------------------
// Events

void Init_Events_Grid(Grid_Model& g, const TIOLink_Set_Access& S) {
  g.Begin_Update();
  if (g.ColCount() != ecMnemonic + 1) g.Set_ColCount(ecMnemonic + 1);
  Set_Headers(g, {1717, 1718, 1719, 1720, 1721, 1722, 1723, 1724});
  g.Set_Column_Editor(ecEnable, Col_Editor::Data_Check_Box);
  for (int c : {ecCode, ecName, ecType}) g.Set_Column_Read_Only(c, true);
  const bool ro = S.Position_Columns_ReadOnly();
  g.Set_Column_Read_Only(ecPosition, ro);
  g.Set_Column_Read_Only(ecBit, ro);
  const int widths[] = {60, 70, 300, 100, 100, 70, 70, 200};
  for (int c = 0; c <= ecMnemonic; ++c) g.Set_Column_Width(c, widths[c]);
  g.End_Update();
}

void Show_Data_Events(Grid_Model& g, const TIOLink_Set_Access& S, int index) {
  g.Begin_Update();
  const auto* list = Valid_Channel(S, index) ? &S.Channels[static_cast<size_t>(index)].Event_List : nullptr;
  // An empty or unavailable list leaves one row whose Enable cell is "N", so the check box shows
  // as unchecked.
  if (!list || list->empty()) {
    Reset_Rows(g);
    g.Set_Cells(ecEnable, 1, N);
  } else {
    g.Set_RowCount(static_cast<int>(list->size()) + 1);
    int r = 0;
    for (const TEventObjValue& e : *list) {
      ++r;
      g.Set_Cells(ecEnable, r, YN(e.Enable));
      g.Set_Cells(ecCode, r, e.Code);
      g.Set_Cells(ecName, r, e.Name);
      g.Set_Cells(ecType, r, e.EventType);
      g.Set_Cells(ecTimeOut, r, e.TimeOut);
      g.Set_Cells(ecPosition, r, e.Position);
      g.Set_Cells(ecBit, r, e.Bit);
      g.Set_Cells(ecMnemonic, r, e.Mnemonic);
    }
  }
  g.End_Update();
}

// ---------------------------------------------------------------------------
// I/O options

void Init_IO_Options_Grid(Grid_Model& g) {
  g.Begin_Update();
  if (g.ColCount() != ioMnemonic + 1) g.Set_ColCount(ioMnemonic + 1);
  // Row 0 is the header, row ioRowPin2 holds pin 2 and row ioRowPin4 holds pin 4.
  g.Set_RowCount(3);
  Set_Headers(g, {1710, 1711, 1712, 1713, 1714, 1733, 1715});
  g.Set_Column_Editor(ioBit, Col_Editor::Combo);
  g.Set_Combo_Items(ioBit, {"0", "1", "2", "3", "4", "5", "6", "7"});
  g.Set_Column_Editor(ioInvert, Col_Editor::Data_Check_Box);
  g.Set_Column_Editor(ioInputType, Col_Editor::Combo);
  g.Set_Combo_Items(ioInputType, {"None", "PNP (Pull Down)", "NPN (Pull UP)"});
  g.Set_Column_Read_Only(ioName, true);
  g.Set_Column_Read_Only(ioAccess, true);
  const int widths[] = {80, 90, 80, 80, 60, 140, 200};
  for (int c = 0; c <= ioMnemonic; ++c) g.Set_Column_Width(c, widths[c]);
  g.End_Update();
}

void Show_Data_IO_Options(Grid_Model& g, const TIOLink_Set_Access& S, int index) {
  if (!Valid_Channel(S, index)) return;
  const TChannel_IOLink& ch = S.Channels[static_cast<size_t>(index)];
  g.Begin_Update();
  // Keeps exactly three rows even if something else resized the grid.
  if (g.RowCount() != 3) g.Set_RowCount(3);
  const bool pos_ro = S.Position_Columns_ReadOnly();
  // Both pin rows are first made visible and emptied. Name and Access are always read-only;
  // Position and Bit are read-only when S says so.
  for (int r : {ioRowPin2, ioRowPin4}) {
    g.Set_Row_Hidden(r, false);
    for (int c = 0; c <= ioMnemonic; ++c) {
      g.Set_Read_Only(c, r, c == ioName || c == ioAccess || (pos_ro && (c == ioPosition || c == ioBit)));
      g.Set_Cells(c, r, "");
    }
  }
  auto pin2 = [&] {
    const int r = ioRowPin2;
    g.Set_Cells(ioName, r, "Pin 2");
    g.Set_Cells(ioAccess, r, "Read Only");
    g.Set_Cells(ioPosition, r, ch.Pin2_Pos);
    g.Set_Cells(ioBit, r, ch.Pin2_Bit);
    g.Set_Cells(ioInvert, r, ch.Pin2_Inv == Y ? Y : N);
    g.Set_Cells(ioInputType, r, ch.Pin2_In_Type);
    g.Set_Cells(ioMnemonic, r, ch.Pin2_Mne);
  };
  // The pin 2 row stays visible, but the columns from ioPosition to ioMnemonic are locked and
  // Invert shows "N".
  auto empty_pin2 = [&] {
    g.Set_Cells(ioInvert, ioRowPin2, N);
    for (int c = ioPosition; c <= ioMnemonic; ++c) g.Set_Read_Only(c, ioRowPin2, true);
  };
  const bool pin2_read = ch.Effective_ReadPin2();
  // For "DIn", pin 4 gets access "Read" and input type "PNP (Pull Down)". For "DOut", it gets
  // "Write" and an empty input type. In both cases the input type is locked, and the pin 2 row is
  // filled but hidden unless Effective_ReadPin2 is true.
  if (ch.Pin4Mode == "DIn" || ch.Pin4Mode == "DOut") {
    pin2();
    const int r = ioRowPin4;
    const bool din = ch.Pin4Mode == "DIn";
    g.Set_Cells(ioName, r, "Pin 4");
    g.Set_Cells(ioAccess, r, din ? "Read" : "Write");
    g.Set_Cells(ioPosition, r, ch.Pin4_Pos);
    g.Set_Cells(ioBit, r, ch.Pin4_Bit);
    g.Set_Cells(ioInvert, r, ch.Pin4_Inv == Y ? Y : N);
    g.Set_Cells(ioInputType, r, din ? "PNP (Pull Down)" : "");
    g.Set_Read_Only(ioInputType, r, true);
    g.Set_Cells(ioMnemonic, r, ch.Pin4_Mne);
    g.Set_Row_Hidden(ioRowPin2, !pin2_read);
  } else {
    // Outside DIn/DOut, the pin 4 row is hidden. Only "IO-Link" with pin 2 read shows pin 2 data;
    // "Disable" or any other mode gets the locked empty row.
    g.Set_Row_Hidden(ioRowPin4, true);
    if (ch.Pin4Mode == "IO-Link" && pin2_read)
      pin2();
    else
      empty_pin2();
  }
  g.End_Update();
}

// Index -1 fails Valid_Channel, so the process-data and events grids take their empty branches.
// The channel and I/O options grids are not touched.
void Erase_Grids(Grid_Model& var, Grid_Model& in, Grid_Model& out, Grid_Model& events, const TIOLink_Set_Access& S) {
  Init_Var_Table(var, S);
  Show_PD_Grid(in, S, -1, true);
  Show_PD_Grid(out, S, -1, false);
  Show_Data_Events(events, S, -1);
}

// ---------------------------------------------------------------------------
// Identity and transport layer

TDevice_Identity_Texts Device_Identity_Texts(const TIODD& I) {
  const TDeviceIdentity& d = I.ProfileBody.DeviceIdentity;
  // Looks up the text for each identity value and falls back to the raw value when the lookup is
  // empty. An id with no text entry therefore shows as itself.
  auto text = [&](const std::string& id) {
    const std::string t = I.GetDesc_ExtTextCol(false, id);
    return t.empty() ? id : t;
  };
  TDevice_Identity_Texts t;
  t.VenID = text(d.VendorId);
  t.VenName = text(d.VendorName);
  t.DevID = text(d.DeviceId);
  t.VenText = text(d.VendorText);
  t.VenURL = text(d.VendorUrl);
  t.DevName = text(d.DeviceName);
  t.DevFam = text(d.DeviceFamily);
  // Null variant entries are skipped. Each remaining variant adds one row of product id, name and
  // description.
  for (const auto& v : d.DeviceVariant_List)
    if (v) t.variants.push_back({text(v->ProductId), text(v->Name), text(v->Description)});
  return t;
}

TTransport_Texts Transport_Texts(const TIODD& I) {
  const TPhysicalLayer& p = I.PhysicalLayer;
  // SIOSupported becomes "True" or "False"; the other fields are passed through unchanged.
  return {p.BitRate, p.MinCycleTime, p.SIOSupported ? "True" : "False", p.MSequenceCapability};
}
