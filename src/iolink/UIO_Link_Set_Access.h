#pragma once
// State and logic of the IO-Link channel editor, without widgets: the channel
// set with the decoded device description of each channel, the port counts
// and protocol read from ParGen.xml, the automatic placement, the builders of
// each channel's parameter, process-data and event entries, the edits of the
// editor's grids and the value check of one parameter entry.
//
// The window owns one TIOLink_Set_Access and moves data between its widgets
// and it; the channel file reader/writer and the channel checks work on it
// too. Every rule that depends on the model reads Device_Model at the call.
//
// Channels are addressed by their index from 0 (channel n is index n - 1).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/UDevice_Models.h"
#include "common/UValue_Range.h"
#include "iolink/IOLink_Port_Classes.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIOLink_Channel.h"
#include "iolink/UIOLink_IODD_Decode.h"

class ParGen_Reader;
namespace iolink_file {
enum class Element;  // IOLink_File_Domains.h
struct Byte_Limits;
}  // namespace iolink_file


// Columns of the parameter grid.
enum TVar_Col {
  vcEnable = 0,
  vcIndex = 1,
  vcSubIndex = 2,
  vcId = 3,
  vcName = 4,
  vcType = 5,
  vcAccess = 6,
  vcLength = 7,
  vcSindAccSupp = 8,
  vcTotBitLen = 9,
  vcBitOff = 10,
  vcDefault = 11,
  vcValue = 12,
  vcPosition = 13,
  vcBit = 14,
  vcOnCMD = 15,
  vcOnChange = 16,
  vcOnTimer = 17,
  vcTime = 18,
  vcReadPos = 19,
  vcReadBit = 20,
  vcReadTime = 21,
  vcDescription = 22,
  Var_Col_Count = 23
};

// Columns of the process-data grids (in and out alike), named in a scope of
// their own (PD_Col::Position), apart from the live view's columns.
namespace PD_Col {
enum Col { Id = 0, SubIndex, Name, Type, Length, Gradient, Offset, Position, Bit, ModbusAdd };
}  // namespace PD_Col

// Columns of the events grid.
enum TEvent_Col { ecEnable = 0, ecCode, ecName, ecType, ecTimeOut, ecPosition, ecBit, ecMnemonic };

// Columns and rows of the I/O options grid.
enum TIO_Col { ioName = 0, ioAccess, ioPosition, ioBit, ioInvert, ioInputType, ioMnemonic };
enum TIO_Row { ioRowPin2 = 1, ioRowPin4 = 2 };

// "Disable", "IO-Link", "DIn" or "DOut" as the text spells it (blanks around
// it and letter case aside), through Pin4Mode's declaration
// (IOLink_File_Domains.h); any other text "Disable".
std::string Get_Pin4Mode(const std::string& Pin4Mode);

// The value check of a simple type: BooleanT 0 or 1; UIntegerT and IntegerT
// within their bit length (whole numbers only); Float32T a decimal number with
// "," or "."; any other type passes. A type that only names another one must
// be resolved first (Resolve_Simple_Type).
bool Check_SimpleDataType(const TSimpleDataType& aSimpleDT, const std::string& Value);

// Copies the single values and ranges of a type (nothing when the source is
// absent or empty; otherwise the destination is created or emptied first).
// Always 0.
int CopyValueRangeList(std::optional<std::vector<TSingleValue>>& NewList,
                       const std::vector<TSingleValue>* ExistentList);

// Modbus register of a position: position div 2 for a whole number from 0
// up, else "".
std::string Modbus_Add(const std::string& position);

// Item text of one process-data variant in the condition list.
std::string Condition_Item_Text(const TIODD& IODD, const TProcessData& PD);

// One row of the parameter grid as the device description gives it: the
// entry (keys, name, type name, access, lengths) and the columns that only
// the description holds.
struct TVar_Grid_Row {
  TVarObjValue entry;
  std::string Id;
  std::string SindAccSupp;  // "True"/"False" of the variable
  std::string TotBitLen;
  std::string BitOff;
  std::string Default;
  std::string Description;
};
// The parameter rows of a device, one group per variable, in the order of
// Create_List_Variables (standard-variable references first).
std::vector<std::vector<TVar_Grid_Row>> Var_Grid_Rows(const TIODD& IODD);

// The device description named by a stored channel FileName, inside
// <project_path>/IODD/: the file of that exact name, or else one whose name
// differs only in letter case (the first in name order). Empty when the name is
// not a plain file name, no project path is given or no such file exists: no
// other place is ever named.
std::string Project_IODD_File(const std::string& project_path, const std::string& file_name);

// The version comment's text of the channel file for a model ("1.001" for 12).
std::string IOLink_File_SW_Version(int model);

// The indexes of the variables a device writes only whole: those whose
// record or array type states that its items cannot be addressed one by one
// (subindexAccessSupported false), as the parameter entries built from the
// description carry it (TVarObjValue::Whole_Only). In entry order.
std::vector<int> Whole_Only_Variables(const TIODD& IODD);

// Decodes a device description in full, without the role menus, with the
// standard definitions of IOLink_StaDef_Folder. Null (and `error` says why)
// when the file cannot be decoded (`partial` as for Decode_Device).
std::unique_ptr<TIODD> Decode_Channel_File(const std::string& path, std::string* error = nullptr,
                                           std::unique_ptr<TIODD>* partial = nullptr);

// The IO-Link channels of a model with the values of ParGen.xml: their
// number, the class-A and class-B ports. A single-protocol model by its
// IO-Link variant (8/0 when it names none of the model's variants), the X
// family and its partner edition by their device variant (8 or 4 ports), any
// other model 4. A project without ParGen.xml (ParGen_Reader::Without_File)
// has 8 ports of class A, as the channel editor lays them out.
struct IOLink_Ports {
  int channels = 8;
  int a = 8;
  int b = 0;
};
IOLink_Ports IOLink_Ports_Of(const ParGen_Reader& values, int model);

// What the channel editor takes from ParGen.xml: the ports and, for the X
// family, the device variant and the two protocols (the fieldbus choice
// decides where the editor places the data itself). A value the window
// shows as none of its items is 0, as the window shows it.
struct Channel_Setting {
  IOLink_Ports ports;
  int x_variant = 0;  // X-family variant 0..7
  int protocol = 0;   // TSlaveProtocol of the X family
  int iiot = 0;       // TIIoTProtocol of the X family
};
Channel_Setting Channel_Setting_Of(const ParGen_Reader& values, int model);

// A device description decoded in full, without the role menus, with the
// standard definitions of `stadef_folder`, as the channel editor decodes it
// (without the editor's warning about missing standard definitions). Null
// (and `error` says why) when the file cannot be decoded; `partial`, where
// given, then gets the description as far as it was decoded.
std::unique_ptr<TIODD> Decode_Device(const std::string& path, const std::string& stadef_folder,
                                     std::string* error = nullptr, std::unique_ptr<TIODD>* partial = nullptr);

// The first refusal of the channel editor's OK (Check_Configuration): its
// message, and the value it is about where it is about one: the channel
// (from 0), the entry (its list and its place there; -1 for the port's own
// settings) and the attribute with its text as the editor holds it and what
// its field holds. A rule across entries names no attribute: `value` then
// words what the file holds, after "The project file "<file>" ". Where the
// editor places every position itself and the places it gives pass the end
// of an area, the message goes on to say which channel's data pass it,
// where they end, the area's size and what to take away.
struct Channel_Failure {
  std::string message;
  int channel = -1;
  iolink_file::Element element{};  // the first: a port's settings
  int entry = -1;
  const char* attribute = nullptr;
  std::string text;
  std::string holds;
  std::string value;
  // The value is a place the editor gave the entry itself (a model that
  // places every position): the file may hold another text there.
  bool placed = false;
  // Positions below 512 outside a model that places them itself: OK warns (text 1745) and goes on.
  bool low_position = false;
  explicit operator bool() const { return !message.empty(); }
};

// The channels of the channel file at `path` from channel `count` + 1 on
// that hold a device, each named with its device: "Channel #06: <device>
// (<file>)". An editor with `count` channels drops them at its next save.
// None when the file is missing or cannot be read.
std::vector<std::string> Bound_Channels_Beyond(const std::string& path, int count);

// Set Communication's OK, before it saves `values`: when they leave fewer
// channels than the channel file at `channel_file` binds devices to, a
// question names those channels and their devices. True to save (no such
// channel, or Yes).
bool Confirm_IOLink_Ports(const ParGen_Reader& values, int model, const std::string& channel_file);

class TIOLink_Set_Access {
 public:
  // The editor of the active project: Device_Model, Project_Path,
  // IOLink_StaDef_Folder and ParGen_File, read at each call.
  TIOLink_Set_Access() = default;
  // The editor as a build opens the channel file of the project it builds:
  // its model, its folder and the standard definitions, and no message shown
  // (what the window would say of the file is kept: Not_Shown).
  struct Project {
    int model = -1;
    std::string folder;
    std::string stadef_folder;
  };
  explicit TIOLink_Set_Access(Project project) : project_(std::move(project)) {}
  // The model, the project folder and the standard-definitions folder worked on.
  int Model() const;
  const std::string& Project_Folder() const;
  const std::string& StaDef_Folder() const;

  // --- State ---
  std::vector<TChannel_IOLink> Channels;         // Num_Channels entries
  std::vector<std::unique_ptr<TIODD>> IODD_List;  // parallel to Channels; null: no decoded device
  int Num_Channels = 0;
  int NChannelsA = 0;
  int NChannelsB = 0;
  int IndexDeviceZiverira = 0;  // X-family variant 0..7
  int Protocol = 0;             // TSlaveProtocol of the X family
  int IIoT_Protocol = 0;        // TIIoTProtocol of the X family
  int Protocol_Max_Byte_In = Protocol_Max_Byte_Default;
  int Protocol_Max_Byte_Out = Protocol_Max_Byte_Default;
  // Variant names of the single-protocol models (IOLink_Get_Device_List).
  std::vector<std::string> Devices;
  // Channels of the loaded file beyond Num_Channels that hold a device (as
  // Bound_Channels_Beyond names them): the next save drops them.
  std::vector<std::string> Dropped_Channels;
  // Channels of the loaded file whose IODD cannot be used ("Channel #02:
  // x.xml (not found in the project's IODD folder)"): their stored device
  // settings are kept unchanged.
  std::vector<std::string> Unusable_Channels;
  // What the loaded file holds that the editor shows as another value (and
  // its OK saves so): a word that spells no item, an entry it drops (no key,
  // a key the device lacks, a key repeated, a channel beyond the variant's),
  // a list the device has that the file lacks, a value the device gives that
  // the file gives otherwise, a place the editor gives itself that the file
  // gives otherwise. In file order; the window names them when it opens the
  // file, and the build refuses the file with the first.
  std::vector<Shown_Instead> Not_Shown;

  // --- Port list and counts ---
  // Rebuilds Devices for Device_Model (empty for the X family and the hub).
  void IOLink_Get_Device_List();
  // Reads ParGen_File as Set Communication shows it and the build reads it
  // (a missing file: a new project's values): the channel count, with the
  // class-A and class-B port counts; for the X family also
  // IndexDeviceZiverira, Protocol and IIoT_Protocol (Channel_Setting_Of).
  // Never fails: a missing or damaged file gives 8 (8/0).
  int Get_ParGen_SelectDevice(int& NChsA, int& NChsB);
  // The start of each showing: reads the counts and makes Num_Channels fresh
  // channels ("Disable", class B for the first NChannelsB ports of a
  // single-protocol model) with no decoded device.
  void Prepare_Channels();
  // The editor as its window opens on the project's file: the variant names,
  // fresh channels, the file laid over them and the automatic positions
  // worked out. What the OK then checks and saves.
  void Open_Configuration();
  // Fresh channels for the current Num_Channels and port counts.
  void Create_Channels();
  // How the ports are classed (the X family by each port's Type, the other
  // models by their class-B ports first), as every reader of the file
  // classes them (iolink_file::Class_A_Port).
  iolink_file::Port_Classes Port_Classes() const;

  // --- Model rules (the window applies them) ---
  // The channel editor's traits of Device_Model with Protocol chosen.
  const Channel_Editor_Traits& Rules() const;
  bool Is_X_Family() const;
  // PROFINET and EtherCAT models place every position themselves.
  bool Is_Auto_Position_Model() const;
  // Position/Start Bit columns of the process-data, I/O options and events
  // grids at the window's creation (model 19, X family with EtherCAT).
  bool Position_Columns_ReadOnly_At_Create() const;
  // The same columns from each showing on.
  bool Position_Columns_ReadOnly() const { return Is_Auto_Position_Model(); }
  // Position, Start Bit, Read Pos and Read Start Bit cells of the parameter grid.
  bool Var_Position_Cells_ReadOnly() const;
  // Parameter grid: columns 13..21 shown; column 15 (On CMD) shown; the wide
  // widths of columns 13..22.
  bool Var_Grid_Shows_Positions() const;
  bool Var_Grid_Shows_On_CMD() const;
  bool Var_Grid_Wide_Columns() const;
  // Whether a cell of the parameter grid may be edited on a row with this access text.
  bool Var_Cell_Editable(int col, const std::string& access) const;
  // Process-data grids' Modbus Add column (X family with Modbus TCP).
  bool Shows_Modbus_Add() const;

  // --- Placement ---
  // Recomputes every position of every channel in an automatic-position
  // model and returns true; returns false and changes nothing otherwise.
  bool Calc_Auto_Position();
  // First free input and output bytes after the channels before RowInUse.
  void Find_First_Address_Data_Free(int RowInUse, int& Num_In, int& Num_Out) const;
  // The first bytes after the stored data of channel `index` whose device
  // the editor keeps as stored (TChannel_IOLink::Stored_In, Stored_Out,
  // Stored_Events), in the input and the output area: the automatic
  // placement goes on after them. 0 where it holds none, or is not in
  // IO-Link mode.
  void Stored_Ends(int index, int& in, int& out) const;

  // --- Binding a device ---
  // Copies IODD_Catalog_Folder/<name> into the project's IODD folder, decodes
  // it and binds it to channel `index` with fresh entries at the first free
  // places. False without change when no project is active, or the name is
  // not a plain file name or not in the catalog; false with an error message, the channel unchanged,
  // when the copy or the decode fails (a copied file stays).
  bool Insert_IODD_File(int index, const std::string& catalog_name);
  // Forgets the channel's device: its model, IODD_File and entries.
  void Delete_IODD(int index);

  // --- List builders ---
  void Create_List_Variables(int index);
  void Insert_Variable(int index, const TVariable& aVar, const TVariable* refVar, bool VarRef, const TIODD& IODD);
  int Create_List_ProcessDataIn(int index, int add_Data);
  int Create_List_ProcessDataOut(int index, int add_Data);
  int Insert_ProcessData(int index, const TProcessDataInOut& aProccData, bool ProcessDataIN, const TIODD& IODD,
                         int add_Data);
  int Create_List_Event(int index, int add_Data);
  void Insert_Event(int index, const TEventData& aEvent, bool EventRef, const TIODD& IODD, int& add_Data, int& Bit);
  // The channel's process-data variant; a stored choice outside the device's
  // variants becomes 0. Null when the device has no process data.
  const TProcessData* Selected_Variant(int index);
  // Item texts of the channel's process-data variants ("" list without device).
  std::vector<std::string> Condition_Items(int index) const;
  // Another variant chosen: rebuilds the channel's process data from byte 0
  // and places again. False when the channel has no device or no such variant.
  bool CB_PD_ConditionListChange(int index, int item);

  // Names and type names of every entry, before saving.
  void Add_Name_to_Configuration();
  void Add_Name_to_Configuration_Variables(int index);
  void Add_Name_to_Configuration_ProcessData(int index);

  // --- Grid edits ---
  // Channel grid.
  void Set_Pin4Mode(int index, const std::string& mode);  // then placement
  void Set_ReadPin2(int index, bool on);                  // then placement
  void Set_Type(int index, bool type_a);
  // Sets the current limit of the channel and of its pair partner (1-2, 3-4,
  // ...); returns the partner's index, or -1 when it does not exist.
  int Set_Max_Current(int index, const std::string& text);
  // Text of the Read Pin 2 cell: the stored choice on class A, "N" on class B.
  std::string Read_Pin2_Cell(int index) const;
  // I/O options grid (rows ioRowPin2/ioRowPin4; the pin-2 row only on class A).
  void IO_Option_Cell(int index, int row, int col, const std::string& value);
  void IO_Option_Invert(int index, int row, bool on);
  void IO_Option_Input_Type(int index, int row, const std::string& text);
  // Parameter grid: a validated cell of the row (Index, SubIndex); then
  // placement. False when no entry has that key.
  bool Var_Cell_Validate(int index, const std::string& Index, const std::string& SubIndex, int col,
                         const std::string& value);
  // A check box of the parameter grid; returns the state the box shows
  // afterwards (the Enable rule may untick it).
  bool Var_Check_Box_Click(int index, const std::string& Index, const std::string& SubIndex, int col, bool state);
  // Process-data grids: gradient, offset, position or start bit of the row
  // (Id, SubIndex). False when no entry has that key.
  bool PD_Cell_Validate(int index, bool PdIn, const std::string& Id, const std::string& SubIndex, int col,
                        const std::string& value);
  // Events grid, row r from 1.
  bool Event_Cell_Validate(int index, int row, int col, const std::string& value);
  void Event_Check_Box(int index, int row, bool state);  // then placement

  // --- Checks ---
  // The value test of entry Ind_Var of channel Ind_Chan against its IODD
  // type; shows the error and returns false when it does not fit.
  bool VarInRange(const std::string& Value, int Ind_Chan, int Ind_Var) const;
  // Every field test and the layout of the channels' data in the two areas,
  // channel after channel, up to the first failure. Changes nothing and
  // shows nothing.
  Channel_Failure First_Failure() const;
  // The same as OK runs it: the first failure's error box and false; else
  // true, after the warning about positions below 512 where it applies.
  bool Check_Configuration() const;
  // The message of the first failure of the value test of entry Ind_Var of
  // channel Ind_Chan against its IODD type; "" when the value fits.
  std::string Value_Refusal(const std::string& Value, int Ind_Chan, int Ind_Var) const;

  // --- Channel file (IOLink_SetAccess_File; UIO_Link_File.cpp) ---
  // The byte limits of the two areas: 1438 each; for the X family with
  // EtherNet/IP chosen in ParGen_File, its input and output sizes (496 when
  // missing or not a number).
  void Read_Byte_Limits();
  // After Prepare_Channels: sets the byte limits, then lays the file over the
  // fresh channels (Lay_Over). A missing file leaves every channel disabled;
  // a damaged one shows an error and leaves the defaults. Channels whose IODD
  // cannot be used are named in one warning; what the editor shows as
  // another value (Not_Shown) in another (Shown_Instead_Warning).
  void Load_Configuration();
  // The same, from a parsed document (the file's content).
  void Apply_Configuration(const pugi::xml_document& doc);
  // The file `doc` (named `file` in what the editor says of it) laid over
  // the fresh channels, as every opening of the editor and the build take
  // it, showing nothing: each channel's IODD (from the project's IODD
  // folder) is decoded and its lists rebuilt; the stored choices are applied
  // to the device's entries, each stored entry to the entry of its key (the
  // n-th stored entry of a key to the n-th entry of the device with it: order
  // alone changes nothing); each word as the item it spells. Fills
  // Unusable_Channels (whose stored settings are kept: Keep_Stored_Device;
  // where the build writes their stored lists, read as it writes them:
  // Stored_Read), Dropped_Channels and Not_Shown; the entries keep their file rows
  // (Stored_Row). Where the editor places every position itself, a place the
  // file gives that its placement changes is named too (the placement is
  // Calc_Auto_Position's, after this).
  void Lay_Over(const pugi::xml_document& doc, const std::string& file);
  // The editor as a build opens the channel file `doc` of its project (null:
  // no file): the variant's channels of `setting`, the byte limits, the file
  // laid over them and the automatic positions; nothing shown.
  void Open_For_Build(const Channel_Setting& setting, const iolink_file::Byte_Limits& limits,
                      const pugi::xml_document* doc, const std::string& file);
  // The file's whole text, as written; `sep` is the decimal separator of the
  // float range values (the user's, Get_Decimal_Separator, when saving).
  std::string Configuration_Xml(char sep) const;
  void Build_Configuration(pugi::xml_document& doc, char sep) const;
  // OK, before the file is written: when the loaded file bound devices to
  // channels beyond Num_Channels, a question names them. True to write (none,
  // or Yes).
  bool Confirm_Dropped_Channels() const;
  // Writes the file whole (an unreadable previous file is kept as ".bak"
  // first). False, with the error shown and the old file untouched, when it
  // cannot be written or no project is active.
  bool Save_Configuration() const;

 private:
  bool Valid(int index) const { return index >= 0 && static_cast<size_t>(index) < Channels.size(); }
  const TIODD* IODD_Of(int index) const;
  // Channel k from its stored Channel element; `counter` is the next free
  // byte for default places. Adds "Channel #kk: file (reason)" to `unusable`
  // when the channel's IODD cannot be used.
  struct Opening;
  void Load_Channel(int k, const pugi::xml_node& node, int& counter, Opening& opening);
  // The channel counts and classes of `setting`, fresh channels.
  void Take_Setting(const Channel_Setting& setting);
  int Devices_Model_ = -1;
  std::optional<Project> project_;
};
