#pragma once
// The live-data text protocol of the multi-protocol gateways: short text
// requests over UDP, each answered by one datagram. This unit formats the
// requests and answer prefixes, recognises answers and takes their fields
// apart; it keeps no state and does no I/O (the worker, UIOLinkLiveData,
// sends and waits).
//
// Numbers: "%.1d", "%.3d", "%.5d" (at least 1, 3 or 5 digits, zero-padded);
// data: two hexadecimal digits per octet, upper case in requests, either case
// in answers, the octet the device transmits first written first.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devicelink/ULiveData_Codecs.h"

struct TMenuSetVar;

// Where the worker talks to the gateway and how long it waits for each try.
struct Live_Data_Settings {
  uint16_t Gateway_Port = 5000;  // destination port of every request
  uint16_t Listen_Port = 5000;   // second local binding; 0: none
  int Try_Timeout_Ms = 5000;     // wait for an answer before a resend
};
// The settings every new worker starts with.
extern Live_Data_Settings Live_Data_Default_Settings;

// Longest datagram taken; a longer one is dropped as malformed.
inline constexpr size_t Live_Data_Max_Datagram = 8192;
// Tries of one request: the first send and up to three resends.
inline constexpr int Live_Data_Tries = 4;
// Process-data inputs kept of an answer.
inline constexpr int Live_Data_PD_In_Size = 32;

// --- Requests ------------------------------------------------------------------
inline constexpr std::string_view Configuration_Request = "READSTATU0";
inline constexpr std::string_view Protocols_Status_Request = "READ_PROTOCOLS_STATUS";

// "PARAMETER:R.ch.iiiii.sss.ccc"
std::string Parameter_Read_Request(int channel, int index, int subindex, int count);
// "PARAMETER:W.ch.iiiii.sss.ccc.<data>"
std::string Parameter_Write_Request(int channel, int index, int subindex, int count, const std::string& data);
// "P:ch.iiiii.sss.R: " (17 characters for one-digit channels); the data of
// the answer begin right after it.
std::string Parameter_Answer_Prefix(int channel, int index, int subindex);
// "PROCESS_DATA:R.ch.000.ccc"
std::string Process_Data_Read_Request(int channel, int count);
// "PROCESS_DATA:W.ch.000.ccc.<data>"
std::string Process_Data_Write_Request(int channel, int count, const std::string& data);
// "D:ch.000.ccc": the answer begins with it; one separator follows.
std::string Process_Data_Answer_Prefix(int channel, int count);
// "ENABLE_PARAMETERS_CHANNEL<port><flag>": flag 0 before a parameter task's
// first request, 1 after its last.
std::string Enable_Parameters_Request(int port, int flag);
// Cyclic read: "PROCESS_DATA:R.<direction>.sss.ccc", direction 1 inputs, 0
// outputs; its answer holds "D:<direction>.sss.ccc" anywhere.
std::string Cyclic_PD_Request(int direction, int start, int count);
std::string Cyclic_PD_Answer_Key(int direction, int start, int count);

// --- Answers -------------------------------------------------------------------
// True when `answer` begins with the parameter prefix of (channel, index,
// subindex); `data` then holds everything after it.
bool Parameter_Answer_Data(std::string_view answer, int channel, int index, int subindex, std::string& data);
// True when `answer` begins with the process-data prefix; `data` then holds
// what follows the prefix and its separator, trimmed of blanks and control
// characters.
bool Process_Data_Answer_Data(std::string_view answer, int channel, int count, std::string& data);
// True when the cyclic key occurs in `answer`; `data` then holds what follows
// the key and its separator (not trimmed).
bool Cyclic_PD_Answer_Data(std::string_view answer, const std::string& key, std::string& data);

// The product code after the first "CONFIGURATION=": the up to eight
// characters after it, trimmed, read as hexadecimal. None without the key or
// when they are not all hexadecimal digits.
std::optional<uint32_t> Parse_Product_Code(std::string_view answer);
// IO-Link ports of a product code: 0x52C and 0x52E 8, 0x52D and 0x52F 4,
// anything else 0 (no supported gateway).
int Product_Port_Count(uint32_t code);
// Ports of the gateway that sent `answer`; 0 when no supported gateway.
int Configuration_Port_Count(std::string_view answer);

struct TProtocols_Status {
  bool Field = false;  // "FIELD_STATUS=" followed by "1"
  bool IIoT = false;   // "IOT_STATUS=" followed by "1"
};
TProtocols_Status Parse_Protocols_Status(std::string_view answer);

// Identity scan of a port: a parameter read of index 0, subindex 0, 16
// octets (direct parameter page 1).
inline constexpr int Identity_Index = 0;
inline constexpr int Identity_Count = 16;
// True when `answer` carries the identity of `port`: the prefix of (port, 0,
// 0), at least 43 characters, and octets 7 to 11 of the page as hexadecimal
// pairs. Vendor id = octets 7..8, device id = octets 9..11.
bool Parse_Identity(std::string_view answer, int port, int& vendor_id, int& device_id);

// --- Addressing of one IO-Link variable ------------------------------------------
struct TParam_Address {
  int Index = 0;
  int SubIndex = 0;
  int Count = 0;  // octets
  bool Whole = false;  // read as the whole variable, the item cut out by bit offset
};
// Index, subindex and octet count of a menu variable: by subindex with the
// octet count of its type, or the whole variable (subindex 0, its whole
// length) when the device does not address its items by subindex.
TParam_Address Param_Address(const TMenuSetVar& var);
// False for an octet count that no answer can carry (below 0 or above
// Live_Data_Max_Octets): such an item is neither read nor written.
bool Param_Count_In_Bounds(int count);

// Data digits of a subindex write of `var` (its WriteValue), exactly 2 x
// `count` digits. False when the item cannot be written: TimeT and TimeSpanT,
// a value of another kind than the type, an encoding the system does not
// know, no type, or a count out of bounds.
bool Param_Write_Data(const TMenuSetVar& var, int count, std::string& data);

// Octets (least significant first) and bit count that a record write puts
// into the read-back image for `var`'s WriteValue. False when the item cannot
// be written (as Param_Write_Data).
bool Record_Item_Bits(const TMenuSetVar& var, std::vector<uint8_t>& octets, int& bits);

// --- Parameter answers -------------------------------------------------------------
// Decodes the data digits of a parameter answer (what follows its prefix)
// into var.Value. By subindex, by the item's type: BooleanT and Float32T keep
// their value when the digits are not hexadecimal, integers become 0; a text
// keeps octets 1 to 255 of its pairs; an octet string takes count octets, 0
// for a bad pair; TimeT and TimeSpanT get no value. A whole variable needs
// exactly 2 x its length in digits (fewer keep the value) and the item is cut
// out at its bit offset. An encoding the system does not know keeps the value.
void Decode_Param_Value(TMenuSetVar& var, const std::string& data);
