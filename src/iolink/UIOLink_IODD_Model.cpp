// The IODD model's own operations: type names and lengths, the look-ups of
// data types, variables, process data, texts and standard definitions, and
// the small operations of the menu entries. No XML is read here.
#include <memory>
#include <string>
#include <unordered_map>

#include "common/UConverters.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "iolink/UIOLink_IODD_Shared.h"

using namespace iodd_shared;

// ===========================================================================
// Text and number helpers

namespace iodd {

// The program's own parsers: integers in the platform's syntax (leading
// blanks, sign, decimal or "$"/"0x" hexadecimal, nothing after the digits),
// decimals with either separator whatever the user's regional settings.
std::string Trim(std::string_view s) { return std::string(::Trimmed(s)); }

// Letter case is folded by the program's ::Upper_Case; the view is copied into a string first
// because that helper takes a std::string.
std::string Upper(std::string_view s) { return ::Upper_Case(std::string(s)); }

// Returns false and leaves `out` untouched when ::Parse_Int64 rejects the text, so a caller can
// preset `out` with its default and simply ignore a failure.
bool Parse_Int(std::string_view s, int64_t& out) {
  const std::optional<int64_t> v = ::Parse_Int64(std::string(s));
  if (!v) return false;
  out = *v;
  return true;
}

// The 32-bit form with the same contract: on failure `out` keeps its previous value. Attr_Int,
// Attr_Set::to_int and the menu and physical-layer getters rely on this to fall back to their
// defaults.
bool Parse_Int32(std::string_view s, int& out) {
  const std::optional<int32_t> v = ::Parse_Int(std::string(s));
  if (!v) return false;
  out = *v;
  return true;
}

// The text goes through a float, so the stored double keeps only float precision; '.' is passed as
// the separator argument of ::Try_Str_To_Float_Sep.
bool Parse_Float(std::string_view s, double& out) {
  float v = 0;
  if (!::Try_Str_To_Float_Sep('.', std::string(s), v)) return false;
  out = v;
  return true;
}

}  // namespace iodd

namespace {

// Text ids are compared with the case of ASCII letters ignored (what tolower
// does in the C and UTF-8 locales), without a library call per character:
// the channel editor looks up every entry's texts.
constexpr char Fold_Ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Sizes are compared first, so "a" and "ab" differ at once. Fold_Ascii runs only on bytes that
// differ, so "Tn_V1" and "TN_v1" compare equal while "TN_V1" and "TN_V2" stop at the last byte.
bool Equal_No_Case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && Fold_Ascii(a[i]) != Fold_Ascii(b[i])) return false;
  return true;
}

// Gives the bit length of the stored type code as text, with no reference resolution. BooleanT
// gives "1", Float32T "32" and TimeSpanT "64". StringT and OctetStringT give FixedLength, which
// the reader already holds in bits, so fixedLength 4 gives "32". Every other code gives an empty
// string.
std::string Length_Text(const TSimpleDataType& s) {
  switch (s.ActualSimpleDataType) {
    case asdtBooleanT: return "1";
    case asdtUIntegerT:
    case asdtIntegerT: return std::to_string(s.BitLength);
    case asdtFloat32T: return "32";
    case asdtStringT:
    case asdtOctetStringT: return std::to_string(s.FixedLength);
    case asdtTimeSpanT: return "64";
    default: return std::string();
  }
}

// VarRef chooses the standard definitions' collection; otherwise the device's own profile-body
// collection is used. `a` must not be null here, so callers test it first.
const TDataTypeCollection& Collection_Of(const TIODD* a, bool VarRef) {
  return VarRef ? a->SD_DataTypeCollection : a->ProfileBody.DeviceFunction.DataTypeCollection;
}

}  // namespace

// Const is dropped only to pass the pointer to Resolve_Simple, which takes a non-const one.
const TSimpleDataType* Resolve_Simple_Type(const TIODD* aIODD, const TSimpleDataType* s) {
  return Resolve_Simple(aIODD, const_cast<TSimpleDataType*>(s));
}

// Codes that are not listed fall to "UIntegerT", so the result is never empty; only asdtNONE gives
// "None".
std::string Simple_Type_Name(int t) {
  switch (t) {
    case asdtNONE: return "None";
    case asdtBooleanT: return "BooleanT";
    case asdtUIntegerT: return "UIntegerT";
    case asdtIntegerT: return "IntegerT";
    case asdtFloat32T: return "Float32T";
    case asdtStringT: return "StringT";
    case asdtOctetStringT: return "OctetStringT";
    case asdtTimeT: return "TimeT";
    case asdtTimeSpanT: return "TimeSpanT";
    default: return "UIntegerT";
  }
}

// Any code other than NONE and RecordT reads as "ArrayT".
std::string Complex_Type_Name(int t) {
  switch (t) {
    case acdtNONE: return "None";
    case acdtArrayT: return "ArrayT";
    case acdtRecordT: return "RecordT";
    default: return "ArrayT";
  }
}

// ===========================================================================
// Data types

std::string TSimpleDataType::Get_ActualSimpleDataType(const TIODD* aIODD, bool VarRef) const {
  // A reference is followed one step, through the collection chosen by VarRef, and the target's
  // own code is named even when that target is itself a reference. A null model, an unknown id or
  // a complex target each give an empty string.
  if (IsSimpleDataRef) {
    if (!aIODD) return std::string();
    TDataType* dt = Collection_Of(aIODD, VarRef).Get_DataType(DataTypeId);
    if (!dt || !dt->SimpleDataType) return std::string();
    return Simple_Type_Name(dt->SimpleDataType->ActualSimpleDataType);
  }
  return Simple_Type_Name(ActualSimpleDataType);
}

std::string TSimpleDataType::Get_Length(const TIODD* aIODD, bool VarRef) const {
  if (IsSimpleDataRef) {
    if (!aIODD) return std::string();
    TDataType* dt = Collection_Of(aIODD, VarRef).Get_DataType(DataTypeId);
    // Unlike the type name above, a reference that leads to another reference gives an empty
    // length instead of the target's stored code.
    if (!dt || !dt->SimpleDataType || dt->SimpleDataType->IsSimpleDataRef) return std::string();
    return Length_Text(*dt->SimpleDataType);
  }
  return Length_Text(*this);
}

// The numeric counterpart of Length_Text, but TimeT also counts as 64 bits here, and an unknown
// code gives 0. A reference entry gives whatever code it happens to hold, because nothing is
// resolved.
int TSimpleDataType::GetLengthData() const {
  switch (ActualSimpleDataType) {
    case asdtBooleanT: return 1;
    case asdtUIntegerT:
    case asdtIntegerT: return BitLength;
    case asdtFloat32T: return 32;
    case asdtStringT:
    case asdtOctetStringT: return FixedLength;
    case asdtTimeT:
    case asdtTimeSpanT: return 64;
    default: return 0;
  }
}

// Only arRO and arWO have their own names; any other value, arRW included, reads as "Read Write".
std::string TRecordItem::GetAccessRightRestrictionStr() const {
  switch (AccessRightRestriction) {
    case arRO: return "Read Only";
    case arWO: return "Write Only";
    default: return "Read Write";
  }
}

// This is the id under which GetDTIndex files an entry. Entries with neither a simple nor a
// complex part share the empty id, which is held in a function-local static so that a reference
// can be returned.
const std::string& TDataType::Own_Id() const {
  static const std::string empty;
  if (SimpleDataType) return SimpleDataType->Id;
  if (ComplexDataType) return ComplexDataType->Id;
  return empty;
}

int TDataTypeCollection::GetDTIndex(const std::string& id) const {
  // The map is rebuilt whenever the list size differs from the size at the last build, and the
  // second test also catches a map larger than the list. For example, 3 types are indexed and a
  // fourth is pushed: FIndexed is 3, the size is 4, so the map is rebuilt. An entry replaced in
  // place at the same size is not noticed.
  if (FIndexed != ListDataType.size() || FIndex.size() > ListDataType.size()) {
    FIndex.clear();
    // emplace does not overwrite, so when ids repeat, the position of the first declared type is
    // the one kept.
    for (size_t i = 0; i < ListDataType.size(); ++i) FIndex.emplace(ListDataType[i]->Own_Id(), static_cast<int>(i));
    FIndexed = ListDataType.size();
  }
  auto it = FIndex.find(id);
  // Gives -1 when the id is absent, and also for an empty id unless some entry has an empty id.
  return it == FIndex.end() ? -1 : it->second;
}

TDataType* TDataTypeCollection::Get_DataType(const std::string& id) const {
  int i = GetDTIndex(id);
  // Returns null on a miss. The pointer is owned by ListDataType and stays valid only while the
  // list holds that entry.
  return i < 0 ? nullptr : ListDataType[static_cast<size_t>(i)].get();
}

// ===========================================================================
// Variables

TDataType* TVariable::GetDataTypeRef(const TIODD* aIODD, bool VarRef) const {
  // Ref_DataTypeId is looked up whether or not IsDataTypeRef is set; Resolved_Type is the caller
  // that checks the flag first.
  if (!DataType || !aIODD) return nullptr;
  return Collection_Of(aIODD, VarRef).Get_DataType(DataType->Ref_DataTypeId);
}

// An inline type is returned as it is, and a reference is resolved one step. The result is null
// when there is no type or the reference does not resolve.
const TDataType* TVariable::Resolved_Type(const TIODD* aIODD, bool VarRef) const {
  if (!DataType) return nullptr;
  if (DataType->IsDataTypeRef) return GetDataTypeRef(aIODD, VarRef);
  return DataType.get();
}

// For a reference, the simple name comes from Get_ActualSimpleDataType, which may follow one more
// reference, and the complex name comes from the complex type. An inline simple type is named
// straight from its code.
std::string TVariable::Get_DataType(const TIODD* aIODD, bool VarRef) const {
  if (!DataType) return std::string();
  if (DataType->IsDataTypeRef) {
    TDataType* dt = GetDataTypeRef(aIODD, VarRef);
    if (!dt) return std::string();
    if (dt->SimpleDataType) return dt->SimpleDataType->Get_ActualSimpleDataType(aIODD, VarRef);
    if (dt->ComplexDataType) return dt->ComplexDataType->Get_ActualComplexDataType();
    return std::string();
  }
  if (DataType->SimpleDataType) return Simple_Type_Name(DataType->SimpleDataType->ActualSimpleDataType);
  if (DataType->ComplexDataType) return DataType->ComplexDataType->Get_ActualComplexDataType();
  return std::string();
}

// A record gives its declared bitLength. An array, an unresolved type or an entry with neither
// part gives an empty string.
std::string TVariable::Get_Length(const TIODD* aIODD, bool VarRef) const {
  const TDataType* dt = Resolved_Type(aIODD, VarRef);
  if (!dt) return std::string();
  if (dt->SimpleDataType) return dt->SimpleDataType->Get_Length(aIODD, VarRef);
  if (dt->ComplexDataType && dt->ComplexDataType->ActualComplexDataType == acdtRecordT)
    return std::to_string(dt->ComplexDataType->BitLength);
  return std::string();
}

// Gives "True" only when subindexAccessSupported="true" was written in the file. When the
// attribute is absent the reader stores SubIndexAccessSup as true but Present as false, so this
// still gives "False". Simple types also give "False".
std::string TVariable::Get_SubIndAccSup(const TIODD* aIODD, bool VarRef) const {
  const TDataType* dt = Resolved_Type(aIODD, VarRef);
  if (!dt || !dt->ComplexDataType) return "False";
  const TComplexDataType& c = *dt->ComplexDataType;
  return (c.SubIndexAccessSupPresent && c.SubIndexAccessSup) ? "True" : "False";
}

std::string TVariable::Get_AccessRights() const {
  switch (AccessRights) {
    case arRO: return "Read Only";
    case arWO: return "Write Only";
    default: return "Read Write";
  }
}

// Works only on standard variable references. The reference's Id is matched with exact letter case
// against the standard definitions' variables, and the first match is taken.
TVariable* TVariable::Get_Index_Var_Ref(const TIODD* aIODD) const {
  if (VarType != vtStdVarRef || !aIODD) return nullptr;
  for (const auto& v : aIODD->SD_VariableCollection.Var_List)
    if (v->Id == Id) return v.get();
  return nullptr;
}

// Standard references are searched before the device's own variables, so when an id appears in
// both lists, the reference is the one returned.
TVariable* TVariableCollection::Get_Variables_IDs(const std::string& VarIDs) const {
  for (const auto& v : StdVar_List)
    if (v->Id == VarIDs) return v.get();
  for (const auto& v : Var_List)
    if (v->Id == VarIDs) return v.get();
  return nullptr;
}

TVariable* TVariableCollection::Get_Variables(const std::string& Index, const std::string& /*SubIndex*/,
                                              const TIODD* IODD) const {
  // An Index that does not parse leaves idx at -1, which matches only a variable whose Index is
  // -1. The SubIndex argument is not used.
  int idx = -1;
  if (!iodd::Parse_Int32(Index, idx)) idx = -1;
  for (const auto& v : StdVar_List) {
    // A reference carries no index of its own here, so it is matched through the Index of the
    // standard variable it names.
    TVariable* sd = v->Get_Index_Var_Ref(IODD);
    if (sd && sd->Index == idx) return v.get();
  }
  for (const auto& v : Var_List)
    if (v->Index == idx) return v.get();
  return nullptr;
}

// ===========================================================================
// Process data

std::string TProcessDataInOut::Get_DataTypeStr(const TIODD* aIODD) const {
  // This follows TVariable::Get_DataType, but it always uses the device's own collection (VarRef
  // false) and never the standard definitions.
  if (!DataType) return std::string();
  if (DataType->IsDataTypeRef) {
    TDataType* dt = Collection_Of(aIODD, false).Get_DataType(DataType->Ref_DataTypeId);
    if (!dt) return std::string();
    if (dt->SimpleDataType) return dt->SimpleDataType->Get_ActualSimpleDataType(aIODD, false);
    if (dt->ComplexDataType) return dt->ComplexDataType->Get_ActualComplexDataType();
    return std::string();
  }
  if (DataType->SimpleDataType) return Simple_Type_Name(DataType->SimpleDataType->ActualSimpleDataType);
  if (DataType->ComplexDataType) return DataType->ComplexDataType->Get_ActualComplexDataType();
  return std::string();
}

// Ref_DataTypeId is looked up in the device collection whether or not the type is a reference.
TDataType* TProcessDataInOut::GetDataType(const TIODD* aIODD) const {
  if (!DataType || !aIODD) return nullptr;
  return aIODD->ProfileBody.DeviceFunction.DataTypeCollection.Get_DataType(DataType->Ref_DataTypeId);
}

namespace {
enum class Scale_Field { Gradient, Offset, UnitCode };

std::string Menu_Scaling(const TIODD* a, bool SimpleDataType, bool ProcessDataIn, const std::string& SubIndex,
                         Scale_Field f) {
  // These are the results when no menu entry matches: gradient "1", offset "0" and an empty unit
  // code.
  std::string r = f == Scale_Field::Gradient ? "1" : f == Scale_Field::Offset ? "0" : "";
  if (!a) return r;
  const std::string target = ProcessDataIn ? "V_ProcessDataInput" : "V_ProcessDataOutput";
  auto pick = [f](const auto& ref) {
    return f == Scale_Field::Gradient ? ref.Gradient : f == Scale_Field::Offset ? ref.Offset : ref.UnitCode;
  };
  // Every entry of every menu is scanned without stopping, so the last matching entry in document
  // order decides. An entry whose attribute was absent still overwrites the result with "".
  for (const auto& m : a->ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List)
    for (const TMenuEntry& e : m->MenuVariableRef_List) {
      if (SimpleDataType) {
        if (auto* v = std::get_if<TMenuVariableRef>(&e); v && v->VariableId == target) r = pick(*v);
      } else {
        // Record items are matched on the exact subindex text, so "1" and "01" do not match.
        if (auto* v = std::get_if<TMenuRecordItemRef>(&e); v && v->VariableId == target && v->SubIndex == SubIndex)
          r = pick(*v);
      }
    }
  return r;
}
}  // namespace

std::string TProcessDataInOut::Get_Gradient(const TIODD* aIODD, bool SimpleDataType, bool ProcessDataIn,
                                            const std::string& SubIndex) const {
  return Menu_Scaling(aIODD, SimpleDataType, ProcessDataIn, SubIndex, Scale_Field::Gradient);
}
std::string TProcessDataInOut::Get_Offset(const TIODD* aIODD, bool SimpleDataType, bool ProcessDataIn,
                                          const std::string& SubIndex) const {
  return Menu_Scaling(aIODD, SimpleDataType, ProcessDataIn, SubIndex, Scale_Field::Offset);
}
std::string TProcessDataInOut::Get_UnitCode(const TIODD* aIODD, bool SimpleDataType, bool ProcessDataIn,
                                            const std::string& SubIndex) const {
  return Menu_Scaling(aIODD, SimpleDataType, ProcessDataIn, SubIndex, Scale_Field::UnitCode);
}

// ===========================================================================
// Menus: small operations

int64_t TMenuButton::GetBtnValue() const {
  // "true" and "false" in any letter case give 1 and 0. Any other text is parsed as a 32-bit
  // integer, and text that does not parse gives 0.
  std::string u = Upper_Case(buttonValue);
  if (u == "TRUE") return 1;
  if (u == "FALSE") return 0;
  int v = 0;
  return iodd::Parse_Int32(buttonValue, v) ? static_cast<int64_t>(v) : 0;
}

namespace {
std::string Menu_Access_Text(const std::string& r) {
  // The text is trimmed and upper-cased, so " rw " reads as "Read Write". Any other text,
  // including empty text, gives an empty string.
  std::string u = Upper_Case(Trim(r));
  if (u == "RO") return "Read Only";
  if (u == "RW") return "Read Write";
  if (u == "WO") return "Write Only";
  return std::string();
}
}  // namespace

std::string TMenuVariableRef::Get_AccessRights() const { return Menu_Access_Text(AccessRightRestriction); }
std::string TMenuRecordItemRef::Get_AccessRights() const { return Menu_Access_Text(AccessRightRestriction); }

// ===========================================================================
// Texts and physical layer

void TExtTextCol::Erase_All() {
  List_Ids.clear();
  PriLang_Values.clear();
  // Dropping the hash table makes Find_ID use its linear scan until Index_Ids runs again.
  FId_Index.reset();
}

namespace {
// FNV-1a over the characters with bit 5 set, which folds every capital
// letter to its small one: ids equal but for letter case hash alike (a few
// other characters fold together too; the look-up compares the ids anyway).
uint32_t Folded_Hash(const std::string& s) {
  // These are the standard 32-bit FNV-1a offset basis and prime.
  uint32_t h = 2166136261u;
  for (const char c : s) {
    // OR-ing 0x20 maps 'A' (0x41) to 'a' (0x61), but it also maps '@' (0x40) to '`' (0x60). Ids
    // that hash alike may therefore still differ, which is why each probe compares the ids
    // themselves.
    h ^= static_cast<unsigned char>(c) | 0x20u;
    h *= 16777619u;
  }
  return h;
}
}  // namespace

// The look-up is a table of slots (a power of two, at least twice the ids):
// each holds 1 + the position of an id, 0 when free; an id is looked for from
// the slot of its hash onwards. Building it allocates once and copies no id.
void TExtTextCol::Index_Ids() {
  // The table starts at 16 slots and doubles until it holds at least twice the ids: 20 ids take it
  // 16, 32, 64. At least half the slots stay free, so every probe loop here and in Find_ID reaches
  // a free slot.
  size_t size = 16;
  while (size < 2 * List_Ids.size()) size <<= 1;
  auto slots = std::make_shared<std::vector<int32_t>>(size, 0);
  const size_t mask = size - 1;
  for (size_t i = 0; i < List_Ids.size(); ++i) {
    // This is linear probing; the mask wraps the slot number past the end back to 0.
    for (size_t s = Folded_Hash(List_Ids[i]) & mask;; s = (s + 1) & mask) {
      int32_t& slot = (*slots)[s];
      if (slot == 0) {
        // The stored value is position plus 1, so that 0 can mark a free slot.
        slot = static_cast<int32_t>(i) + 1;
        break;
      }
      // An id equal to an earlier one except for letter case is not inserted, so look-ups return
      // the first of them, just as the linear scan does.
      if (Equal_No_Case(List_Ids[static_cast<size_t>(slot - 1)], List_Ids[i])) break;  // the first wins
    }
  }
  FId_Index = std::move(slots);
  // The recorded count lets Find_ID trust the table only while the lists have not grown or shrunk
  // since the build.
  FIndexed = List_Ids.size();
}

int TExtTextCol::Find_ID(const std::string& ID) const {
  // The table is used only when it exists and was built for the current number of ids; Add and
  // Erase_All both drop it.
  if (FId_Index && FIndexed == List_Ids.size()) {
    const std::vector<int32_t>& slots = *FId_Index;
    const size_t mask = slots.size() - 1;
    for (size_t s = Folded_Hash(ID) & mask;; s = (s + 1) & mask) {
      const int32_t slot = slots[s];
      // A free slot ends the probe, because an id that was present would have been placed before
      // this slot.
      if (slot == 0) return -1;
      if (Equal_No_Case(List_Ids[static_cast<size_t>(slot - 1)], ID)) return slot - 1;
    }
  }
  // This fallback runs when there is no current table; it returns the first match ignoring case,
  // so its result equals that of the table.
  for (size_t i = 0; i < List_Ids.size(); ++i)
    if (Equal_No_Case(List_Ids[i], ID)) return static_cast<int>(i);
  return -1;
}

bool TExtTextCol::Get_Value_From_ID(const std::string& ID, std::string& Value) const {
  // Value is emptied first, so it is also empty when the id is not found.
  Value.clear();
  int i = Find_ID(ID);
  if (i < 0) return false;
  // PriLang_Values runs in step with List_Ids, so the same position gives the id's text.
  Value = PriLang_Values[static_cast<size_t>(i)];
  return true;
}

// Both lists grow together to keep positions paired. The table is dropped, and look-ups scan
// linearly until Index_Ids is called again.
void TExtTextCol::Add(const std::string& id, const std::string& value) {
  List_Ids.push_back(id);
  PriLang_Values.push_back(value);
  FId_Index.reset();
}

int TPhysicalLayer::Get_BitRate() const {
  // After upper-casing and trimming, the number that follows the first "COM" is parsed: " com2"
  // gives "COM2" and then 2. Text without "COM", such as "38400", gives 0, and so does an
  // unparsable number.
  std::string u = Trim(Upper_Case(BitRate));
  if (u.empty()) return 0;
  size_t p = u.find("COM");
  if (p == std::string::npos) return 0;
  int v = 0;
  return iodd::Parse_Int32(Trim(u.substr(p + 3)), v) ? v : 0;
}

int TPhysicalLayer::Get_MinCycleTime() const {
  // Gives 0 when MinCycleTime is empty or does not parse as a 32-bit integer.
  int v = 0;
  return iodd::Parse_Int32(MinCycleTime, v) ? v : 0;
}

// ===========================================================================
// The root: lookups

std::string TIODD::GetDesc_ExtTextCol(bool StdDef, const std::string& Text) const {
  // StdDef chooses the standard definitions' texts. An unknown id is returned unchanged, so the
  // caller always has some text to show.
  std::string v;
  if ((StdDef ? SD_ExtTextCol : ExtTextCol).Get_Value_From_ID(Text, v)) return v;
  return Text;
}

// The device's own texts win over the standard ones when both hold the same id.
std::string TIODD::GetDesc_ExtTextCol2(const std::string& Text) const {
  std::string v;
  if (ExtTextCol.Get_Value_From_ID(Text, v)) return v;
  if (SD_ExtTextCol.Get_Value_From_ID(Text, v)) return v;
  return Text;
}

// The standard events are scanned in order and the first one with the code is returned; the result
// is null when none has it.
TEventData* TIODD::Get_Event_SD(int Code) const {
  for (const auto& e : SD_EventCollection.Event_List)
    if (e->Code == Code) return e.get();
  return nullptr;
}

// Ids are compared with exact letter case; the result is the position in Var_List, or -1.
int TIODD::Find_Var_SD(const std::string& ID) const {
  const auto& l = SD_VariableCollection.Var_List;
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i]->Id == ID) return static_cast<int>(i);
  return -1;
}

// Delegates to GetDTIndex, which rebuilds its map first if the collection's size has changed.
int TIODD::Find_DataType(const std::string& ID_DataType, const TDataTypeCollection& DTC) {
  return DTC.GetDTIndex(ID_DataType);
}
