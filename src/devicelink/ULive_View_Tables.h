#pragma once
// The tables of the live data view, without a window: the parameter tables
// built from the IODD's role menus, the process-data tables, the value texts
// and their scaling, the checks that run before a write and the copying of
// edited values into the IODD model's write fields.
//
// Grids are plain grids (platform/Grid_Model.h) with the header in row 0 and
// no fixed column: data row r (from 1) is described by row object r - 1.
// Number texts are read with either decimal separator and written with the
// user's `sep`.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "devicelink/URow_PD_Object.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "platform/Grid_Model.h"

// One row of the Identity, Variables - Parameters and Diagnosis tables.
struct TRowObject {
  const TSimpleDataType* SDT = nullptr;  // type of the row's value (not owning)
  const TVariable* Variable = nullptr;   // row variable (not owning)
  bool Button = false;                   // the Value cell carries a button
  std::string Value;                     // the button's value
  std::string Button_Caption;            // the button's caption
  std::string SubIndex;                  // empty for a whole variable
  TAccessCell AccessCell = acNone;
  TCellType CellType = ctEdit;
  bool isBoolean = false, isInteger = false, isFloat = false;
  std::vector<bool> BoolValue;
  std::vector<int64_t> IntValue;
  std::vector<float> FloatValue;
  std::vector<std::string> StrDicretoFinal, StrDicretoId;
  bool MinMaxExist = false;
  int64_t MinInt = 0, MaxInt = 0;
  float MinFloat = 0, MaxFloat = 0;
  std::string ValueOnRead;  // the Value cell right after the build
  bool ValueChange = false;
  std::string Gradient, Offset;  // as written in the menu reference
};
using TRowList = std::vector<std::unique_ptr<TRowObject>>;

// Columns of the parameter tables and of the process-data tables.
enum TParam_Col {
  pcVarID, pcIndex, pcSubIndex, pcName, pcValue, pcUnit, pcDefault, pcDim, pcAccess, pcMin, pcMax, pcDescription,
  Param_Col_Count
};
enum TPD_Col { pdName, pdValue, pdUnit, pdDim, pdMin, pdMax, pdDescription, PD_Col_Count };

// Most rows of one parameter table; a walk stops there (a damaged
// description can reference huge arrays many times). One whole array of the
// largest count with its own row fits.
constexpr int Live_Max_Table_Rows = IODD_Max_Array_Count + 1;

// Cell colours of the Value column (0xRRGGBB).
constexpr int Live_Cell_White = 0xFFFFFF;
constexpr int Live_Cell_Changed = 0xFFFF00;

// --- Numbers -----------------------------------------------------------------------
// General number format: shortest form, at most 15 significant digits, with
// the separator `sep`.
std::string Live_Number_Text(long double v, char sep);
// The number in a text written with "." or ","; `def` when it is none.
double ConvStrToFloatDef(const std::string& text, double def);
// True with the number when the trimmed text is one (either separator).
bool Live_Text_Number(const std::string& text, double& value);
// A read value as text: "True"/"False", decimal, general format, the text,
// or octets as upper-case hexadecimal; empty when nothing was read.
std::string Menu_Value_Text(const TMenuValue& v, char sep);

// --- Conditions and process-data variants --------------------------------------------
// The first collected menu variable with that id and subindex, or null.
TMenuSetVar* FindMenuSetVar(const std::string& var_id, const std::string& sub, const TIODD& a);
// True when that variable's read value is `value`; a read "TRUE" (any case)
// counts as 1, "FALSE" as 0. False without such a variable.
bool ConditionMatches(const std::string& var_id, const std::string& sub, const TIODD& a, int64_t value);
// The process-data variant in force: with several, the first without a
// condition or whose condition holds, else the first. Null without any.
const TProcessData* Select_Process_Data(const TIODD& a);
// Octet counts of the chosen variant's inputs and outputs (0 for a missing side).
void ReadConfigurationProcessData(const TIODD* a, int& BytePDIn, int& BytePDOut);

// --- Parameter tables ------------------------------------------------------------------
// Column count, header texts (from `first_text` on) and one empty data row.
void Init_Live_Grid(plat::Grid_Model& g, int cols, int first_text);
// Row count 2, every cell of row 1 empty.
void Erase_Live_Grid(plat::Grid_Model& g);
// Appends the rows of menu `MenuStr` and of the menus it refers to (each menu
// once per walk). Numvar counts the rows; the grid's row count follows it.
void ShowDataSection(const std::string& MenuStr, const TIODD& a, plat::Grid_Model& g, int& Numvar, TRowList& rows,
                     char sep);
// The text shown for the collected variable `v` (null: nothing was read):
// its single-value name, or its value x gradient + offset.
std::string Var_Value_Text(const TMenuSetVar* v, const std::string& gradient, const std::string& offset,
                           const TRowObject& row, char sep);
// A Value cell was left with `text`: marks or clears the change (and the
// cell colour). False when the cell is no Value cell of a row object.
bool Param_Cell_Validate(plat::Grid_Model& g, TRowList& rows, int col, int row, const std::string& text);

// --- Process-data tables ---------------------------------------------------------------
// Appends the rows of the chosen variant's inputs and outputs, then applies
// the scaling of observation menu `MenuStr`.
void PrepareProcessData(const std::string& MenuStr, const TIODD& a, TRowPDList& in, TRowPDList& out, char sep);
// The inputs as the view applies bit offsets: the first `byte_in` octets of
// the gateway's answer (most significant first) reversed; 32 octets.
std::vector<uint8_t> PD_In_Image(std::span<const uint8_t> process_data_in, int byte_in);
// Display text of an input row's value in `image` (PD_In_Image).
std::string GetPDValue(const TRowPDObject& row, std::span<const uint8_t> image, char sep);
// Writes both tables from the rows (the output Value column is left as it
// is) and sets their row counts (an empty table keeps one blank row).
void ShowProcessData(plat::Grid_Model& g_in, plat::Grid_Model& g_out, const TRowPDList& in, const TRowPDList& out,
                     std::span<const uint8_t> image, char sep);

// --- Checks before a write (each shows its message and stops at the first) ---------------
bool CheckParamTable(const TRowList& rows, const plat::Grid_Model& g, int& count);
bool CheckPDOutValues(const TRowPDList& rows, const plat::Grid_Model& g);
// Texts of the output Value column, row i for row object i.
std::vector<std::string> PD_Out_Values(const TRowPDList& rows, const plat::Grid_Model& g);

// --- Preparing a parameter write ---------------------------------------------------------
void ClearWriteFlags(TIODD& a);
void SetWriteValues(const TRowList& rows, const plat::Grid_Model& g, TIODD& a);
// The write of a row's button: the button value into the row's variable,
// every other variable unmarked. False when the row is no integer or
// Boolean button row or the model has no such variable.
bool Set_Button_Write(const TRowObject& row, TIODD& a);
