#pragma once
// The channel model of the IO-Link channel editor: per IO-Link port the bound
// device, its pin options and everything placed for it in the gateway's
// exchange memory (device parameters, process data, events).
//
// Plain data: every value is the text shown in the editor's grids, except the
// few Boolean and integer fields. A channel owns its lists and their entries;
// a process-data entry owns its copies of the type's single values and ranges.
// Lookups answer from the first entry whose key matches exactly (case-
// sensitive, no trimming); they keep an index, rebuilt whenever the list was
// replaced or grew or shrank. Keys (Index/SubIndex, variableId/SubIndex) are
// not meant to be edited in place once an entry is in its list.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "iolink/IOLink_Port_Classes.h"
#include "iolink/UIOLink_IODD_Decode.h"

namespace iolink_file {
struct Stored_Lists;  // iolink/IOLink_Entry_Reader.h
}  // namespace iolink_file

// Access texts of a parameter entry.
inline constexpr const char* Access_Read_Only = "Read Only";
inline constexpr const char* Access_Read_Write = "Read Write";
inline constexpr const char* Access_Write_Only = "Write Only";

// One device parameter entry: the whole variable, or one array element or
// record item.
struct TVarObjValue {
  bool Enable = false;
  std::string Index;
  std::string SubIndex;  // empty: whole variable; record item subindex; array element 1..Count
  std::string Value;
  std::string Dimension = "0";  // bits of this entry
  std::string Access;
  std::string total_bit_length;
  std::string subindexAccessSupported;  // "1" / "0"
  std::string bit_offset;
  bool SubindexAccSupPresent = false;
  std::string Position;  // output-area byte of the value to write
  std::string Bit;
  bool On_CMD = false;
  bool On_Change = false;
  bool On_Timer = false;
  std::string Time;
  std::string ReadTime;  // empty: not read
  std::string ReadPos;   // input-area byte of the value read
  std::string ReadBit;
  bool SubIndex_Present = false;
  std::string Name;
  std::string VarType;
  // The row of its list in the channel file that the entry was read from
  // (from 1); 0 when the file holds none.
  int Stored_Row = 0;

  // The device writes the variable only whole: its description states that
  // the items cannot be addressed one by one (subindexAccessSupported false).
  bool Whole_Only() const;
};

// One process-data value: a simple type, one array element or one record item.
struct TProcDataObjValue {
  std::string variableId;
  std::string SubIndex;
  std::string BitLength = "0";
  std::string BitOffset = "0";
  std::string gradient = "1";
  std::string offset = "0";
  std::string unitCode = "-1";
  std::string position = "0";
  std::string bit = "0";
  std::string Name;
  std::string VarType;
  // Copies of the type's single values and ranges; absent until copied.
  std::optional<std::vector<TSingleValue>> ValueRangeList;
  // The row of its list in the channel file that the entry was read from
  // (from 1); 0 when the file holds none.
  int Stored_Row = 0;
};

// One device event.
struct TEventObjValue {
  int RealCode = -1;
  bool Enable = false;
  std::string Code = "-1";
  std::string Name;
  std::string Description;
  std::string EventType;
  std::string TimeOut = "0";
  std::string Position = "0";
  std::string Bit = "0";
  std::string Mnemonic;
  // The row of its list in the channel file that the entry was read from
  // (from 1); 0 when the file holds none.
  int Stored_Row = 0;
};

// First-match index over a list keyed by two texts.
class TKey_Index {
 public:
  // Position of the first entry with this key, or -1. `key_of(i)` gives the
  // two key texts of entry i; `size` and `data` identify the list's state.
  template <typename List, typename KeyOf>
  int Find(const List& list, const std::string& k1, const std::string& k2, KeyOf key_of) const;
  // Forgets the index (the next lookup rebuilds it).
  void Reset() { FData = nullptr; FSize = static_cast<size_t>(-1); FMap.clear(); }

 private:
  static std::string Join(const std::string& a, const std::string& b);
  mutable std::unordered_map<std::string, int> FMap;
  mutable const void* FData = nullptr;
  mutable size_t FSize = static_cast<size_t>(-1);
};

class TChannel_IOLink {
 public:
  std::string IODD_File;
  std::string VendorID;
  std::string VendorName;
  std::string DeviceID;
  std::string DeviceName;
  std::string Pin4Mode;  // "Disable", "IO-Link", "DIn", "DOut"
  std::string ReadPin2 = "N";
  bool TypeA = true;
  std::string Pin2_Pos;
  std::string Pin2_Bit;
  std::string Pin2_Inv = "N";
  std::string Pin2_In_Type = "None";
  std::string Pin2_Mne;
  std::string Pin4_Pos;
  std::string Pin4_Bit;
  std::string Pin4_Inv = "N";
  std::string Pin4_Mne;
  std::string TimeOut;
  std::string MaxCurrent;
  std::string ResetOnInvalidData = "N";
  int ProcDataCondition = 0;
  // The text of the process-data variant as the channel file holds it
  // (nullopt: it holds none), for the messages that name the variant.
  std::optional<std::string> Stored_Condition;
  std::vector<TVarObjValue> Var_List;
  std::optional<std::vector<TProcDataObjValue>> ProcDataIn_List;   // absent until its first entry
  std::optional<std::vector<TProcDataObjValue>> ProcDataOut_List;  // absent until its first entry
  std::vector<TEventObjValue> Event_List;
  // While the channel's IODD cannot be used (missing from the project, not
  // decodable, or a name that is no plain file name): its stored device
  // settings, kept to be written back unchanged (the raw Variables,
  // ProcessData and Events elements; the identity stays in the fields above).
  // Cleared with the device lists, when an IODD is inserted or deleted.
  bool Keep_Stored_Device = false;
  std::string Stored_Device_Xml;
  // Where the build writes such a device's stored lists (its IODD is a file
  // of the project): the places they take, as the file gives them, one for
  // each element of its list (the n-th for the element of row n). The
  // channel checks and the automatic placement lay them out with the other
  // channels' data.
  struct Stored_Place {
    int64_t position = 0;  // Position, read through its declaration (the area's bound aside)
    int64_t bits = 0;      // a process-data item's BitLength, likewise; 1 for an event
    bool read = false;     // both read as numbers (Stored_Read refuses the entry otherwise)
    bool enabled = true;   // an event: its Enable spells True (the gateway sets its bit)
  };
  std::vector<Stored_Place> Stored_In, Stored_Out, Stored_Events;
  const std::vector<Stored_Place>& Stored_PD(bool in) const { return in ? Stored_In : Stored_Out; }
  // The same lists read as the image writes them, when the file was opened:
  // each value through its declaration (iolink_file::Read_Stored_Lists),
  // up to the first one refused, which the channel checks refuse. Null where
  // the build writes none (the IODD is no file of the project).
  std::shared_ptr<const iolink_file::Stored_Lists> Stored_Read;

  // The port's words the loaded file gives as no item (its Pin4Mode, Type,
  // ReadPin2 ...): the attribute, and what the editor said of it on opening
  // (it shows its default in its place). A check of the port that holds or
  // applies only through the item shown is refused through the word
  // instead; a word leaves the list once the user sets it in the window.
  struct Unread_Word {
    const char* attribute;
    std::string message;
  };
  std::vector<Unread_Word> Unread_Words;
  // Whether the file gives the word `attribute` as no item (and the user has
  // not set it since).
  bool Unread(const char* attribute) const;
  // The user set the word `attribute`: what the window shows is the fact.
  void Chosen(const char* attribute);

  // Pin 2 is read only on a class-A port: ReadPin2 "Y" of a class-B channel
  // stays stored (it shows again when the port becomes class A) but takes no
  // place and is not read (iolink_file::Reads_Pin2, as every reader of the
  // file takes it).
  bool Effective_ReadPin2() const { return iolink_file::Reads_Pin2(TypeA, ReadPin2); }

  // --- Parameters, by (index, subindex) ---
  int Get_Index(const std::string& Index, const std::string& SubIndex) const;
  // The entry, or null.
  TVarObjValue* Find_Var(const std::string& Index, const std::string& SubIndex);
  const TVarObjValue* Find_Var(const std::string& Index, const std::string& SubIndex) const;
  bool Get_Enable(const std::string& Index, const std::string& SubIndex) const;
  bool Get_On_CMD(const std::string& Index, const std::string& SubIndex) const;
  bool Get_On_Change(const std::string& Index, const std::string& SubIndex) const;
  bool Get_On_Timer(const std::string& Index, const std::string& SubIndex) const;
  std::string Get_Value(const std::string& Index, const std::string& SubIndex) const;
  std::string Get_Position(const std::string& Index, const std::string& SubIndex) const;
  std::string Get_Bit(const std::string& Index, const std::string& SubIndex) const;
  std::string Get_Time(const std::string& Index, const std::string& SubIndex) const;
  std::string Get_ReadTime(const std::string& Index, const std::string& SubIndex) const;
  std::string Get_ReadPos(const std::string& Index, const std::string& SubIndex) const;
  std::string Get_Read_Position(const std::string& Index, const std::string& SubIndex) const {
    return Get_ReadPos(Index, SubIndex);
  }
  std::string Get_ReadBit(const std::string& Index, const std::string& SubIndex) const;

  // --- Process data, by (in/out, variableId, subindex); an absent list is empty ---
  std::optional<std::vector<TProcDataObjValue>>& PD_List(bool PdIn) { return PdIn ? ProcDataIn_List : ProcDataOut_List; }
  const std::optional<std::vector<TProcDataObjValue>>& PD_List(bool PdIn) const {
    return PdIn ? ProcDataIn_List : ProcDataOut_List;
  }
  int PD_Get_Index(bool PdIn, const std::string& VarId, const std::string& SubIndex) const;
  TProcDataObjValue* PD_Find(bool PdIn, const std::string& VarId, const std::string& SubIndex);
  std::string PD_Get_Gradient(bool PdIn, const std::string& VarId, const std::string& SubIndex) const;  // "1"
  std::string PD_Get_Offset(bool PdIn, const std::string& VarId, const std::string& SubIndex) const;    // "0"
  std::string PD_Get_UnitCode(bool PdIn, const std::string& VarId, const std::string& SubIndex) const;  // ""
  std::string PD_Get_Position(bool PdIn, const std::string& VarId, const std::string& SubIndex) const;  // ""
  std::string PD_Get_Bit(bool PdIn, const std::string& VarId, const std::string& SubIndex) const;       // ""
  // By list position (from 0), VarId ignored; "" beyond the end.
  std::string PD_Get_Position_Arr(bool PdIn, const std::string& VarId, int SubIndex) const;
  std::string PD_Get_Bit_Arr(bool PdIn, const std::string& VarId, int SubIndex) const;

  // Position in Event_List of the first event with this code; -1 when none.
  int Event_Get_Index(int Code) const;

  // Destroys every process-data entry; both lists become absent.
  void ProcessData_Erase();
  // Destroys the parameter, process-data and event entries, and the kept
  // stored settings.
  void Erase_Device_Lists();

 private:
  TKey_Index FVar_Index, FPDIn_Index, FPDOut_Index;
};

// --- TKey_Index implementation ---
template <typename List, typename KeyOf>
int TKey_Index::Find(const List& list, const std::string& k1, const std::string& k2, KeyOf key_of) const {
  const size_t n = list.size();
  const void* data = static_cast<const void*>(list.data());
  auto rebuild = [&]() {
    FMap.clear();
    FMap.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      const auto [a, b] = key_of(i);
      FMap.emplace(Join(a, b), static_cast<int>(i));
    }
    FData = data;
    FSize = n;
  };
  if (FData != data || FSize != n) rebuild();
  auto it = FMap.find(Join(k1, k2));
  if (it != FMap.end()) {
    const auto [a, b] = key_of(static_cast<size_t>(it->second));
    if (a == k1 && b == k2) return it->second;
    rebuild();
    it = FMap.find(Join(k1, k2));
    return it == FMap.end() ? -1 : it->second;
  }
  // A miss is confirmed by a scan, so that an entry changed in place is never
  // missed.
  for (size_t i = 0; i < n; ++i) {
    const auto [a, b] = key_of(i);
    if (a == k1 && b == k2) {
      rebuild();
      return static_cast<int>(i);
    }
  }
  return -1;
}
