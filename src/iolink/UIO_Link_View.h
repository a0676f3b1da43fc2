#pragma once
// What the IO-Link channel editor shows, without widgets: each function fills
// one of the editor's grids (texts, check boxes, colours, read-only cells,
// hidden columns and rows, widths) from the editor state. The window passes
// its TGrid; tests pass a plat::TGridRows.

#include <string>
#include <vector>

#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Grid_Model.h"

// Columns of the channel grid.
enum TChannel_Col {
  ccChannel = 0,
  ccPin4Mode,
  ccType,
  ccReadPin2,
  ccVendor,
  ccDevice,
  ccFileName,
  ccTimeOut,
  ccMaxCurrent,
  ccResetOnInvalidData,
  Channel_Col_Count
};

// Row colours of the parameter grid (0xRRGGBB): the user columns and the
// others of the first and of the second pair.
inline constexpr int Var_Colour_User_1 = 0xB9FFFF;
inline constexpr int Var_Colour_Other_1 = 0xBBFFBB;
inline constexpr int Var_Colour_User_2 = 0xFFE7CE;
inline constexpr int Var_Colour_Other_2 = 0xFFFFCC;

// "Channel #01" .. for the row of channel index (from 0).
std::string Channel_Label(int index);
// The items of the channel grid's drop-down columns.
const std::vector<std::string>& Pin4_Mode_Items();
const std::vector<std::string>& Max_Current_Items();

// Channel grid: headers, editors and the model's columns; then one empty row
// per channel with its label.
void Init_Channel_Grid(plat::Grid_Model& g, const TIOLink_Set_Access& S);
// Shows the model's columns 2, 8 and 9 only for the X family.
void Set_Channel_Grid_Columns(plat::Grid_Model& g, const TIOLink_Set_Access& S);
// Row of channel index from its channel.
void Show_Channel_Row(plat::Grid_Model& g, const TIOLink_Set_Access& S, int index);
void Show_Channel_Rows(plat::Grid_Model& g, const TIOLink_Set_Access& S);

// Parameter grid.
void Init_Var_Table(plat::Grid_Model& g, const TIOLink_Set_Access& S);
void Set_Var_Columns(plat::Grid_Model& g, const TIOLink_Set_Access& S);  // widths and shown columns
void Row_Colors(plat::Grid_Model& g, int row, bool FirstColor);
void SetEditableCells(plat::Grid_Model& g, const TIOLink_Set_Access& S, int row);
void Show_Data_Variables(plat::Grid_Model& g, const TIOLink_Set_Access& S, int index);

// Process-data grids; what the window shows around them.
struct TPD_View {
  bool has_process_data = false;  // false: the tabs stay as they are
  bool show_condition = false;
  std::vector<std::string> items;  // condition list
  int selected = 0;
  bool in_visible = true;
  bool out_visible = true;
};
void Init_PD_Grid(plat::Grid_Model& g, bool in, const TIOLink_Set_Access& S);
// Fills both grids for the channel's chosen variant.
TPD_View Show_Data_ProcessData(plat::Grid_Model& in, plat::Grid_Model& out, TIOLink_Set_Access& S, int index);
void Show_PD_Grid(plat::Grid_Model& g, const TIOLink_Set_Access& S, int index, bool in);

// Events grid.
void Init_Events_Grid(plat::Grid_Model& g, const TIOLink_Set_Access& S);
void Show_Data_Events(plat::Grid_Model& g, const TIOLink_Set_Access& S, int index);

// I/O options grid (rows 1 pin 2, 2 pin 4).
void Init_IO_Options_Grid(plat::Grid_Model& g);
void Show_Data_IO_Options(plat::Grid_Model& g, const TIOLink_Set_Access& S, int index);

// A channel without device: the grids keep one empty row ("N" in the events).
void Erase_Grids(plat::Grid_Model& var, plat::Grid_Model& in, plat::Grid_Model& out, plat::Grid_Model& events,
                 const TIOLink_Set_Access& S);

// Texts of the device identity and transport layer tabs.
struct TDevice_Identity_Texts {
  std::string VenID, VenName, DevID, VenText, VenURL, DevName, DevFam;
  std::vector<std::vector<std::string>> variants;  // Product ID, Name, Description
};
TDevice_Identity_Texts Device_Identity_Texts(const TIODD& I);
struct TTransport_Texts {
  std::string BitRate, MinCycleTime, SIOSupp, MSequence;
};
TTransport_Texts Transport_Texts(const TIODD& I);
