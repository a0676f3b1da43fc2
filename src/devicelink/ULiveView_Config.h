#pragma once
// The configuration behind the second live view: the gateway address from
// ParGen.xml and the IO-Link channels with their process-data items and value
// ranges from IOLink_SetAccess.xml, plus the texts and byte windows the view
// shows. Plain data; no window.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct TIOValBool {
  bool Value = false;
  std::string Name;
};
struct TIOValInt {
  bool ValueType = false;  // true: a single value
  int32_t Value = 0, LowerValue = 0, UpperValue = 0;
  std::string Name;
};
struct TIOValFloat {
  bool ValueType = false;
  float Value = 0, LowerValue = 0, UpperValue = 0;
  std::string Name;
};
using TIOVal = std::variant<TIOValBool, TIOValInt, TIOValFloat>;

struct TIOPD {
  std::string VarID, SubIndex, BitLength;
  double Gradient = 1;
  double Offset = 0;
  std::string UnitCode;
  int Position = 0;
  int Bit = 0;
  std::string Name, VarType;
  std::vector<TIOVal> ValRangeList;
};

struct TIOChannel {
  std::string IODD_FileName;
  bool Enable = false;
  std::string VendorName, DeviceName;
  int VendorID = -1, DeviceID = -1;
  std::vector<TIOPD> PD_In_List, PD_Out_List;
};

// The gateway address: the fieldbus protocol's address keys of ParGen.xml for
// the multi-protocol family and its partner edition (a missing octet takes
// "192", "168", "2" or "205" by position), else "192.168.2.205".
std::string Live_View_Address(const std::string& pargen_file, int device_model);

// The channels of IOLink_SetAccess.xml, at most `num_channels`, padded with
// disabled empty channels to `num_channels`. A missing file gives only the
// padding; a damaged one too, and returns false with `error` set. A
// process-data item whose octets (Position, then its bit length rounded up to
// octets) reach outside 0..65535 is left out, as if the file did not hold it.
bool Load_Live_View_Channels(const std::string& setaccess_file, int num_channels, char decimal_separator,
                             std::vector<TIOChannel>& channels, std::string* error = nullptr);

// "Channel n [Device : "..."; Vendor : "..."]" or "Channel n [Disabled]".
std::vector<std::string> Live_View_Channel_Items(const std::vector<TIOChannel>& channels);

// (bit length + 7) div 8; a text that is no number counts as 0.
int GetLengthData(const std::string& bit_length);
// The unit symbol of a code text; "" for no number or a code without symbol.
std::string GetUnitCode(const std::string& unit_code);

// The byte window of a list of items taken in ascending position order:
// first byte and count (0, 0 for an empty list). The count never exceeds
// what one answer carries (Live_Data_Max_Octets).
struct PD_Window {
  int offset = 0;
  int count = 0;
};
PD_Window PD_Window_Of(const std::vector<TIOPD>& items);

// The seven cells of an item's table row (the value cell empty).
std::vector<std::string> PD_Row_Cells(const TIOPD& item);

// What a showing of the second live view loads.
struct TLive_View_Config {
  std::string IP_Address = "192.168.2.205";
  int Num_Channels = 0, NChannelsA = 0, NChannelsB = 0;
  std::vector<TIOChannel> Channel_List;
};
// Loads ParGen_File and IOLink_SetAccess_File for Device_Model. A damaged
// channel file is named in an error message; its channels are then all
// disabled.
void Load_Live_View_Config(TLive_View_Config& config, char decimal_separator);

// The value text of an item from the octets of its table's byte window
// (`window_offset` the window's first byte): Boolean, integer and 32-bit
// float items show the Name of a matching value range, else the number
// scaled by Gradient and Offset (integers first octet least significant).
// Other types, and items outside the octets, give "".
std::string PD_Item_Value_Text(const TIOPD& item, const std::vector<uint8_t>& octets, int window_offset, char sep);
