/*
 * Decodes an IODD device description (XML through pugixml) into the TIODD model and answers type,
 * text, variable and menu queries over it. Decode_IODD or Decode_IODD_Text parses once;
 * Decode_Loaded then reads the document info and profile header, copies the standard definitions,
 * and reads the profile body, texts and physical layer. The standard definitions come from a
 * process-wide cache of eight models held under a mutex; each TIODD receives its own clones.
 * References between types and variables are kept as ids and resolved on demand against the
 * standard or the file's collection. The role menus are gathered into one shared value list,
 * bounded by depth and value caps and visiting each menu once per role.
 */
#include "iolink/UIOLink_IODD_Decode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <new>
#include <unordered_map>

#include <sys/stat.h>

#include "common/UConverters.h"

// ===========================================================================
// Text and number helpers

namespace iodd {

// The program's own parsers: integers in the platform's syntax (leading
// blanks, sign, decimal or "$"/"0x" hexadecimal, nothing after the digits),
// decimals with either separator whatever the user's regional settings.
std::string Trim(std::string_view s) { return ::Trim(std::string(s)); }

std::string Upper(std::string_view s) { return ::Upper_Case(std::string(s)); }

// On failure out is left as it was, so callers preload their default into it.
bool Parse_Int(std::string_view s, int64_t& out) {
  const std::optional<int64_t> v = ::Parse_Int64(std::string(s));
  if (!v) return false;
  out = *v;
  return true;
}

bool Parse_Int32(std::string_view s, int& out) {
  const std::optional<int32_t> v = ::Parse_Int(std::string(s));
  if (!v) return false;
  out = *v;
  return true;
}

// The value is parsed as a float, so the double receives float precision: 0.1 comes back as the
// nearest float, not the nearest double.
bool Parse_Float(std::string_view s, double& out) {
  float v = 0;
  if (!::Try_Str_To_Float_Sep('.', std::string(s), v)) return false;
  out = v;
  return true;
}

}  // namespace iodd

namespace {


// Xsi_Type counts a prefix only when an xmlns declaration binds it to exactly this namespace name.
const char* const kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// Text ids are compared with the case of ASCII letters ignored (what tolower
// does in the C and UTF-8 locales), without a library call per character:
// the channel editor looks up every entry's texts.
constexpr char Fold_Ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lengths are compared first. Only ASCII letters are folded; every other byte, including those of
// multi-byte characters, must match exactly.
bool Equal_No_Case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && Fold_Ascii(a[i]) != Fold_Ascii(b[i])) return false;
  return true;
}

// Attribute and child look-ups by exact name, first match. The library's own
// look-ups walk its node lists directly, without a call per attribute or child.
pugi::xml_attribute Find_Attr(pugi::xml_node n, const char* name) { return n.attribute(name); }

pugi::xml_node Find_Child(pugi::xml_node n, const char* name) { return n.child(name); }

// Gives an empty text when the node or attribute is missing, because pugixml yields an empty value
// for a null attribute.
std::string Attr(pugi::xml_node n, const char* name) { return Find_Attr(n, name).value(); }

// Only the exact text "true" counts; "True", "1" or an absent attribute give false.
bool Attr_Bool(pugi::xml_node n, const char* name) { return std::strcmp(Find_Attr(n, name).value(), "true") == 0; }

// def is returned for an absent attribute and for one whose text does not parse as a whole int,
// for example "12x".
int Attr_Int(pugi::xml_node n, const char* name, int def) {
  pugi::xml_attribute a = Find_Attr(n, name);
  if (!a) return def;
  int v = def;
  return iodd::Parse_Int32(a.value(), v) ? v : def;
}

int64_t Attr_Int64(pugi::xml_node n, const char* name, int64_t def) {
  pugi::xml_attribute a = Find_Attr(n, name);
  if (!a) return def;
  int64_t v = def;
  return iodd::Parse_Int(a.value(), v) ? v : def;
}

// Parsed as a double and narrowed to float; def applies on absence or a parse failure.
float Attr_Float(pugi::xml_node n, const char* name, float def) {
  pugi::xml_attribute a = Find_Attr(n, name);
  if (!a) return def;
  double v = 0;
  if (!iodd::Parse_Float(a.value(), v)) return def;
  return static_cast<float>(v);
}

// The wanted attributes of one element, read in one pass over its attributes
// (first occurrence of each name); null for an absent one.
template <size_t N>
struct Attr_Set {
  const char* v[N] = {};
  // The first-character test skips most strcmp calls. A slot is filled only while still null, so
  // the first occurrence of a name wins. The break lets one attribute fill at most one slot.
  Attr_Set(pugi::xml_node n, const char* const (&names)[N]) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      const char* an = a.name();
      for (size_t i = 0; i < N; ++i)
        if (!v[i] && an[0] == names[i][0] && std::strcmp(an, names[i]) == 0) {
          v[i] = a.value();
          break;
        }
    }
  }
  const char* str(size_t i) const { return v[i] ? v[i] : ""; }
  bool is_true(size_t i) const { return v[i] && std::strcmp(v[i], "true") == 0; }
  // def is returned both for an absent attribute and for one that does not parse.
  int to_int(size_t i, int def) const {
    int r = def;
    return v[i] && iodd::Parse_Int32(v[i], r) ? r : def;
  }
};

// The first child of each wanted name, in one pass over the children.
template <size_t N>
struct Child_Set {
  pugi::xml_node c[N];
  // Same scheme as Attr_Set, over child nodes. Text nodes have empty names, so they match no
  // wanted name.
  Child_Set(pugi::xml_node n, const char* const (&names)[N]) {
    for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling()) {
      const char* kn = k.name();
      for (size_t i = 0; i < N; ++i)
        if (!c[i] && kn[0] == names[i][0] && std::strcmp(kn, names[i]) == 0) {
          c[i] = k;
          break;
        }
    }
  }
};

// XML names and type names are ASCII: their letter case is folded without
// regard to the user's locale.
char Ascii_Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True when the element name, trimmed, equals the upper-case word `word`
// without regard to letter case.
bool Name_Is(pugi::xml_node n, const char* word) {
  // Leading and trailing blanks are skipped and letters compared upper-cased, so " DataType "
  // matches "DATATYPE". "DatatypeRef" does not match it, because characters remain after the word.
  // word must already be upper case.
  const char* p = n.name();
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* w = word;
  for (; *p && *w; ++p, ++w)
    if (Ascii_Upper(*p) != *w) return false;
  if (*w) return false;
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return *p == 0;
}

// Attribute textId of the child `child`.
std::string Child_TextId(pugi::xml_node n, const char* child) { return Attr(Find_Child(n, child), "textId"); }

// The xsi:type of an element, whatever prefix the file binds to the XML Schema
// instance namespace; trimmed and upper-cased, empty when missing. The first
// prefixed "type" attribute whose prefix is bound to that namespace counts;
// a prefix is bound by its nearest declaration (the element's own first, then
// its ancestors'), and a file that never declares a prefix takes the customary
// "xsi". One pass over the element's attributes and one over its ancestors',
// whatever the number of prefixed attributes.
std::string Xsi_Type(pugi::xml_node n) {
  // First pass: every attribute named "<prefix>:type", except "xmlns:type", which declares a
  // namespace rather than naming a type.
  std::vector<std::pair<std::string_view, pugi::xml_attribute>> typed;
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    const char* name = a.name();
    const char* colon = std::strchr(name, ':');
    if (!colon || std::strcmp(colon + 1, "type") != 0) continue;
    std::string_view prefix(name, static_cast<size_t>(colon - name));
    if (prefix == "xmlns") continue;
    typed.emplace_back(prefix, a);
  }
  if (typed.empty()) return std::string();
  // Binding of each of these prefixes: -1 undeclared, 1 the XML Schema
  // instance namespace, 0 another one.
  std::unordered_map<std::string_view, int> bound;
  bound.reserve(typed.size());
  for (const auto& t : typed) bound.emplace(t.first, -1);
  // open counts the prefixes still unresolved; both loops stop once it reaches zero.
  size_t open = bound.size();
  // Walks from the element up through its element ancestors and stops at the document node.
  for (pugi::xml_node p = n; p && p.type() == pugi::node_element && open > 0; p = p.parent()) {
    for (pugi::xml_attribute a = p.first_attribute(); a && open > 0; a = a.next_attribute()) {
      const char* name = a.name();
      if (std::strncmp(name, "xmlns:", 6) != 0) continue;
      auto it = bound.find(std::string_view(name + 6));
      // A prefix already bound keeps its binding, so the nearest declaration wins over those of
      // ancestors.
      if (it == bound.end() || it->second >= 0) continue;
      it->second = std::strcmp(a.value(), kXsiNamespace) == 0 ? 1 : 0;
      --open;
    }
  }
  // Attributes are taken in file order. A prefix bound to the namespace counts, and so does an
  // undeclared "xsi". An "xsi" bound to some other namespace does not. Example: xsi:type=" RecordT
  // " gives "RECORDT".
  for (const auto& t : typed) {
    const int b = bound[t.first];
    if (b == 1 || (b < 0 && t.first == "xsi")) {
      std::string v = Trim(t.second.value());
      for (char& c : v) c = Ascii_Upper(c);
      return v;
    }
  }
  return std::string();
}

// Takes the upper-cased names that Xsi_Type returns; "ARRAYT" and "RECORDT" are not simple.
bool Is_Simple_Type_Name(const std::string& t) {
  return t == "BOOLEANT" || t == "UINTEGERT" || t == "INTEGERT" || t == "FLOAT32T" || t == "STRINGT" ||
         t == "OCTETSTRINGT" || t == "TIMET" || t == "TIMESPANT";
}

template <typename F>
void For_Elements(pugi::xml_node parent, F&& f) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) f(c);
}

// Bit length as text. Boolean, Float32 and TimeSpan have fixed widths; integers give their
// bitLength; strings give FixedLength, which Decode_SimpleDataType already stores in bits. Every
// other kind gives an empty text.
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

// VarRef true selects the types of the standard definitions, false the file's own.
const TDataTypeCollection& Collection_Of(const TIODD* a, bool VarRef) {
  return VarRef ? a->SD_DataTypeCollection : a->ProfileBody.DeviceFunction.DataTypeCollection;
}

// The simple type a data-type name resolves to: the standard definitions
// first, then the file; null when absent or not simple.
TSimpleDataType* Named_Simple_Type(const TIODD* a, const std::string& id) {
  if (!a) return nullptr;
  TDataType* dt = a->SD_DataTypeCollection.Get_DataType(id);
  if (!dt) dt = a->ProfileBody.DeviceFunction.DataTypeCollection.Get_DataType(id);
  return dt ? dt->SimpleDataType.get() : nullptr;
}

// A simple type, or the one it names.
TSimpleDataType* Resolve_Simple(const TIODD* a, TSimpleDataType* s) {
  // Follows one reference step; the object it reaches is returned as it stands.
  if (!s) return nullptr;
  if (s->IsSimpleDataRef) return Named_Simple_Type(a, s->DataTypeId);
  return s;
}

}  // namespace

// The helper takes non-const pointers; nothing is modified through the cast here.
const TSimpleDataType* Resolve_Simple_Type(const TIODD* aIODD, const TSimpleDataType* s) {
  return Resolve_Simple(aIODD, const_cast<TSimpleDataType*>(s));
}

// Any value outside the listed kinds gives "UIntegerT".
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

// Any value outside the listed kinds gives "ArrayT".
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
  // A reference is resolved in the collection that VarRef picks. The result is empty when there is
  // no model, the id is not found, or the id names a complex type.
  if (IsSimpleDataRef) {
    if (!aIODD) return std::string();
    TDataType* dt = Collection_Of(aIODD, VarRef).Get_DataType(DataTypeId);
    if (!dt || !dt->SimpleDataType) return std::string();
    return Simple_Type_Name(dt->SimpleDataType->ActualSimpleDataType);
  }
  return Simple_Type_Name(ActualSimpleDataType);
}

// A reference that leads to another reference gives an empty text: only one step is followed.
std::string TSimpleDataType::Get_Length(const TIODD* aIODD, bool VarRef) const {
  if (IsSimpleDataRef) {
    if (!aIODD) return std::string();
    TDataType* dt = Collection_Of(aIODD, VarRef).Get_DataType(DataTypeId);
    if (!dt || !dt->SimpleDataType || dt->SimpleDataType->IsSimpleDataRef) return std::string();
    return Length_Text(*dt->SimpleDataType);
  }
  return Length_Text(*this);
}

// The numeric counterpart of Length_Text, except that TimeT gives 64 here. Unknown kinds give 0.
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

std::string TRecordItem::GetAccessRightRestrictionStr() const {
  switch (AccessRightRestriction) {
    case arRO: return "Read Only";
    case arWO: return "Write Only";
    default: return "Read Write";
  }
}

// The id of whichever part is present. A type with neither part, such as a DatatypeRef, gives the
// static empty text and is indexed under "".
const std::string& TDataType::Own_Id() const {
  static const std::string empty;
  if (SimpleDataType) return SimpleDataType->Id;
  if (ComplexDataType) return ComplexDataType->Id;
  return empty;
}

int TDataTypeCollection::GetDTIndex(const std::string& id) const {
  // A rebuild happens only when the list's length differs from the indexed one, so ids are taken
  // as fixed once listed. emplace keeps the first of duplicate ids: for ids A, B, A the id A maps
  // to 0.
  if (FIndexed != ListDataType.size() || FIndex.size() > ListDataType.size()) {
    FIndex.clear();
    for (size_t i = 0; i < ListDataType.size(); ++i) FIndex.emplace(ListDataType[i]->Own_Id(), static_cast<int>(i));
    FIndexed = ListDataType.size();
  }
  auto it = FIndex.find(id);
  return it == FIndex.end() ? -1 : it->second;
}

// Null for an unknown id.
TDataType* TDataTypeCollection::Get_DataType(const std::string& id) const {
  int i = GetDTIndex(id);
  return i < 0 ? nullptr : ListDataType[static_cast<size_t>(i)].get();
}

// ===========================================================================
// Variables

TDataType* TVariable::GetDataTypeRef(const TIODD* aIODD, bool VarRef) const {
  // Looks up Ref_DataTypeId in the collection that VarRef picks. Null without a type or a model.
  if (!DataType || !aIODD) return nullptr;
  return Collection_Of(aIODD, VarRef).Get_DataType(DataType->Ref_DataTypeId);
}

// An inline type is returned as is; a reference is looked up and may give null.
const TDataType* TVariable::Resolved_Type(const TIODD* aIODD, bool VarRef) const {
  if (!DataType) return nullptr;
  if (DataType->IsDataTypeRef) return GetDataTypeRef(aIODD, VarRef);
  return DataType.get();
}

// The type name of the variable as text, taken from its inline or referenced type. Unresolvable
// references give an empty text.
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

// Simple types give their bit length. Records give their declared bitLength. Arrays and unresolved
// types give an empty text.
std::string TVariable::Get_Length(const TIODD* aIODD, bool VarRef) const {
  const TDataType* dt = Resolved_Type(aIODD, VarRef);
  if (!dt) return std::string();
  if (dt->SimpleDataType) return dt->SimpleDataType->Get_Length(aIODD, VarRef);
  if (dt->ComplexDataType && dt->ComplexDataType->ActualComplexDataType == acdtRecordT)
    return std::to_string(dt->ComplexDataType->BitLength);
  return std::string();
}

// "True" only for a complex type whose subindexAccessSupported attribute is present and true. An
// absent attribute or a simple type gives "False".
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

// For a StdVariableRef, the standard variable with the same id, found by a linear scan; null for
// own variables.
TVariable* TVariable::Get_Index_Var_Ref(const TIODD* aIODD) const {
  if (VarType != vtStdVarRef || !aIODD) return nullptr;
  for (const auto& v : aIODD->SD_VariableCollection.Var_List)
    if (v->Id == Id) return v.get();
  return nullptr;
}

// References to standard variables are searched before the file's own variables; the first id
// match wins.
TVariable* TVariableCollection::Get_Variables_IDs(const std::string& VarIDs) const {
  for (const auto& v : StdVar_List)
    if (v->Id == VarIDs) return v.get();
  for (const auto& v : Var_List)
    if (v->Id == VarIDs) return v.get();
  return nullptr;
}

// SubIndex is not used. An unparsable Index searches for -1. A reference matches through its
// standard variable's Index, an own variable through its own; references are tried first.
TVariable* TVariableCollection::Get_Variables(const std::string& Index, const std::string& /*SubIndex*/,
                                              const TIODD* IODD) const {
  int idx = -1;
  if (!iodd::Parse_Int32(Index, idx)) idx = -1;
  for (const auto& v : StdVar_List) {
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
  // Always resolves in the file's own type collection, never in the standard one.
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

// Null without a type or model. Only the file's collection is searched.
TDataType* TProcessDataInOut::GetDataType(const TIODD* aIODD) const {
  if (!DataType || !aIODD) return nullptr;
  return aIODD->ProfileBody.DeviceFunction.DataTypeCollection.Get_DataType(DataType->Ref_DataTypeId);
}

namespace {
enum class Scale_Field { Gradient, Offset, UnitCode };

// Starts from the defaults "1", "0" and "" and scans every menu entry. A later match overwrites an
// earlier one, so the last match in file order wins. A matching reference without the attribute
// yields "", because Attr_Set gives "" for an absent name. Record-item subindexes are compared as
// text, so "01" does not match "1".
std::string Menu_Scaling(const TIODD* a, bool SimpleDataType, bool ProcessDataIn, const std::string& SubIndex,
                         Scale_Field f) {
  std::string r = f == Scale_Field::Gradient ? "1" : f == Scale_Field::Offset ? "0" : "";
  if (!a) return r;
  const std::string target = ProcessDataIn ? "V_ProcessDataInput" : "V_ProcessDataOutput";
  auto pick = [f](const auto& ref) {
    return f == Scale_Field::Gradient ? ref.Gradient : f == Scale_Field::Offset ? ref.Offset : ref.UnitCode;
  };
  for (const auto& m : a->ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List)
    for (const TMenuEntry& e : m->MenuVariableRef_List) {
      if (SimpleDataType) {
        if (auto* v = std::get_if<TMenuVariableRef>(&e); v && v->VariableId == target) r = pick(*v);
      } else {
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
  // "TRUE" and "FALSE" in any letter case give 1 and 0. Otherwise the text is parsed as an int,
  // and unparsable text gives 0.
  std::string u = Upper_Case(buttonValue);
  if (u == "TRUE") return 1;
  if (u == "FALSE") return 0;
  int v = 0;
  return iodd::Parse_Int32(buttonValue, v) ? static_cast<int64_t>(v) : 0;
}

namespace {
// Trimmed and upper-cased first, so " ro " gives "Read Only". Unknown or absent texts give an
// empty text.
std::string Menu_Access_Text(const std::string& r) {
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
// Menus: collecting the values of the role menus

TMenu* TMenuCollection::Find_Menu(const std::string& id) const {
  for (const auto& m : Menu_List)
    if (m->Id == id) return m.get();
  return nullptr;
}

// When a StdVariableRef matches, its non-empty default and non-zero fixed-length restriction are
// written onto the standard variable in SDVarCol. Later readers of that standard variable
// therefore see the file's narrowing. A reference with no standard variable falls through to the
// file's own variables.
TVariable* TMenuCollection::GetVariable(const std::string& VariableID, const TVariableCollection& VarCol,
                                        const TVariableCollection& SDVarCol) {
  for (const auto& ref : VarCol.StdVar_List) {
    if (ref->Id != VariableID) continue;
    for (const auto& sd : SDVarCol.Var_List) {
      if (sd->Id != VariableID) continue;
      if (!ref->DefaultValue.empty()) sd->DefaultValue = ref->DefaultValue;
      if (ref->FixedLengthRestriction != 0) sd->FixedLengthRestriction = ref->FixedLengthRestriction;
      return sd.get();
    }
  }
  for (const auto& v : VarCol.Var_List)
    if (v->Id == VariableID) return v.get();
  return nullptr;
}

// An inline type is returned directly. A reference is looked up in the standard definitions first,
// then in the file.
TDataType* TMenuCollection::GetDataType(const TVariable* V, const TIODD* a) {
  if (!V || !V->DataType) return nullptr;
  if (!V->DataType->IsDataTypeRef) return V->DataType.get();
  if (!a) return nullptr;
  TDataType* dt = a->SD_DataTypeCollection.Get_DataType(V->DataType->Ref_DataTypeId);
  if (!dt) dt = a->ProfileBody.DeviceFunction.DataTypeCollection.Get_DataType(V->DataType->Ref_DataTypeId);
  return dt;
}

// For an array, the element type is returned as stored. For a record, the item with that SubIndex
// is returned, resolved one step. A record item not found gives null.
TSimpleDataType* TMenuCollection::GetSimpleDataType(const TVariable* V, int SubIndex, const TIODD* a) {
  TDataType* dt = GetDataType(V, a);
  if (!dt) return nullptr;
  if (dt->SimpleDataType) return dt->SimpleDataType.get();
  if (!dt->ComplexDataType) return nullptr;
  const TComplexDataType& c = *dt->ComplexDataType;
  if (c.ActualComplexDataType == acdtArrayT) return c.Element_Type();
  if (c.ActualComplexDataType == acdtRecordT) {
    for (const auto& r : c.Arr_RecItem)
      if (r->SubIndex == SubIndex) return Resolve_Simple(a, r->SimpleTD.get());
  }
  return nullptr;
}

// A linear first-match scan on both texts.
int TMenuCollection::GetIndexVar(const TMenuSetVar& AVar, const std::vector<std::unique_ptr<TMenuSetVar>>& ListVar) {
  for (size_t i = 0; i < ListVar.size(); ++i)
    if (ListVar[i]->VariableID == AVar.VariableID && ListVar[i]->SubIndex == AVar.SubIndex)
      return static_cast<int>(i);
  return -1;
}

namespace {

// A value of the menus: a variable and a sub-index ("" for the whole variable).
struct Value_Key {
  // The views point into strings owned elsewhere, so the entries whose texts they view must
  // outlive the map.
  std::string_view id, sub;
  bool operator==(const Value_Key&) const = default;
};

struct Value_Key_Hash {
  size_t operator()(const Value_Key& k) const {
    const size_t h = std::hash<std::string_view>{}(k.id);
    // Mixes the sub hash into the id hash, so swapping the two texts generally gives a different
    // hash.
    return h ^ (std::hash<std::string_view>{}(k.sub) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
  }
};

// Variables of one list by id, first of each id; the list must outlive it
// and keep its ids.
class Var_Index {
 public:
  // stable_sort keeps the list's order among equal ids, so lower_bound finds the first of each id.
  // That matches the first-match linear scans it replaces.
  explicit Var_Index(const std::vector<std::unique_ptr<TVariable>>& list) {
    e_.reserve(list.size());
    for (const auto& v : list) e_.emplace_back(std::string_view(v->Id), v.get());
    std::stable_sort(e_.begin(), e_.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
  }
  TVariable* Find(std::string_view id) const {
    auto it = std::lower_bound(e_.begin(), e_.end(), id, [](const Entry& a, std::string_view k) { return a.first < k; });
    return it != e_.end() && it->first == id ? it->second : nullptr;
  }

 private:
  using Entry = std::pair<std::string_view, TVariable*>;
  std::vector<Entry> e_;
};

// Look-ups shared by the role menus of one collection.
struct Collect_Shared {
  // (VariableID, SubIndex) -> position in ListVar, so that large arrays do
  // not make collecting quadratic. The keys view the entries' own texts.
  std::unordered_map<Value_Key, int, Value_Key_Hash> index;
  // (id, position in Menu_List), sorted by id; the first menu of an id first.
  std::vector<std::pair<std::string_view, size_t>> menus;
  Var_Index std_refs, sd_vars, vars;
  // Whole arrays and records listed so far (in any role menu): variable id ->
  // what the listing added, kept only for a listing that no cap cut short.
  std::unordered_map<std::string, std::vector<TMenuObjRef>> listed = {};

  // Position of the first menu of that id; -1 when none.
  ptrdiff_t Menu_Position(std::string_view id) const {
    // The menus are stable-sorted by id, so lower_bound lands on the first menu in Menu_List with
    // that id.
    auto it = std::lower_bound(menus.begin(), menus.end(), id,
                               [](const std::pair<std::string_view, size_t>& a, std::string_view k) { return a.first < k; });
    return it != menus.end() && it->first == id ? static_cast<ptrdiff_t>(it->second) : -1;
  }
};

// One per role run. ListVar and ListBtn are shared by all roles, ListObj belongs to one role, and
// shared carries the indexes across roles.
struct Collect_Context {
  const TMenuCollection* col;
  std::vector<std::unique_ptr<TMenuSetVar>>& ListVar;
  std::vector<std::unique_ptr<TMenuBtnVar>>& ListBtn;
  std::vector<TMenuObjRef>& ListObj;
  bool ReadVar;
  const TVariableCollection& VarCol;
  const TVariableCollection& SDVarCol;
  TIODD* a;
  bool ObservePD;
  Collect_Shared& shared;
  // Marks menus already collected in this run; it is sized lazily by Collect_Menu.
  std::vector<char> visited;  // per position in Menu_List
};

int Find_Var(Collect_Context& c, const std::string& id, const std::string& sub) {
  auto it = c.shared.index.find(Value_Key{id, sub});
  return it == c.shared.index.end() ? -1 : it->second;
}

void Append_Var(Collect_Context& c, std::unique_ptr<TMenuSetVar> v) {
  // The key views the strings of the heap object that v owns. Moving the unique_ptr into ListVar
  // does not move that object, so the views stay valid.
  c.shared.index.emplace(Value_Key{v->VariableID, v->SubIndex}, static_cast<int>(c.ListVar.size()));
  c.ListVar.push_back(std::move(v));
}

// TMenuCollection::GetVariable over the indexes of the collection run.
TVariable* Find_Variable(Collect_Context& c, const std::string& id) {
  if (TVariable* ref = c.shared.std_refs.Find(id)) {
    if (TVariable* sd = c.shared.sd_vars.Find(id)) {
      if (!ref->DefaultValue.empty()) sd->DefaultValue = ref->DefaultValue;
      if (ref->FixedLengthRestriction != 0) sd->FixedLengthRestriction = ref->FixedLengthRestriction;
      return sd;
    }
  }
  return c.shared.vars.Find(id);
}

// -1 for an empty or unparsable text.
int Sub_Int(const std::string& s) {
  int v = -1;
  return iodd::Parse_Int32(s, v) ? v : -1;
}

// True when the role menu's list is full: every further value is dropped, so
// the collection stops looping over elements and references.
bool List_Full(const Collect_Context& c) { return c.ListObj.size() >= IODD_Max_Menu_Values; }

// Adds the value (VariableID, SubIndex) once to ListVar (fill() fills a new
// one) and lists it, or a button writing it, in ListObj.
template <typename Fill>
void Collect_Value(Collect_Context& c, const std::string& VariableID, const std::string& SubIndex,
                   const TMenuButton* Button, Fill&& fill) {
  // A value already in ListVar is reused, so a value reached from several menus or roles exists
  // once. fill runs only for a new value. A button entry stores the value's position and the
  // button value rather than pointing at the value directly.
  if (List_Full(c)) return;
  int idx = Find_Var(c, VariableID, SubIndex);
  if (idx < 0) {
    if (c.ListVar.size() >= IODD_Max_Menu_Values) return;
    auto nv = std::make_unique<TMenuSetVar>();
    nv->VariableID = VariableID;
    nv->SubIndex = SubIndex;
    fill(*nv);
    Append_Var(c, std::move(nv));
    idx = static_cast<int>(c.ListVar.size()) - 1;
  }
  TMenuSetVar* entry = c.ListVar[static_cast<size_t>(idx)].get();
  if (!Button) {
    c.ListObj.push_back(TMenuObjRef{entry, nullptr});
  } else {
    auto b = std::make_unique<TMenuBtnVar>();
    b->IndexVar = idx;
    b->btnValue = Button->GetBtnValue();
    c.ListObj.push_back(TMenuObjRef{nullptr, b.get()});
    c.ListBtn.push_back(std::move(b));
  }
}

// With ReadVar false every variable and record-item reference is skipped, while menu references
// and their conditions are still followed. With ObservePD only the two process-data variables
// pass.
bool Skip_Ref(const Collect_Context& c, const std::string& VariableId) {
  if (!c.ReadVar) return true;
  if (c.ObservePD && VariableId != "V_ProcessDataInput" && VariableId != "V_ProcessDataOutput") return true;
  return false;
}

// Bits of one array element: the fixed length of a string, the bit length of
// an integer, and the length of its type for the types that have no bitLength
// attribute (1 for a Boolean, 32 for a float, 64 for the times).
int Element_Bits(const TSimpleDataType* E) { return E ? E->GetLengthData() : 0; }

// The type comes from an inline definition, else from the file's collection, else from the
// standard one.
void Collect_Variable_Ref(Collect_Context& c, const TMenuVariableRef& r) {
  if (List_Full(c) || Skip_Ref(c, r.VariableId)) return;
  TVariable* V = Find_Variable(c, r.VariableId);
  if (!V) return;  // in neither collection: nothing to read or write
  const TDataType* DT = nullptr;
  if (V->DataType && !V->DataType->IsDataTypeRef)
    DT = V->DataType.get();
  else {
    DT = V->GetDataTypeRef(c.a, false);
    if (!DT) DT = V->GetDataTypeRef(c.a, true);
  }
  const TMenuButton* btn = r.Button.get();
  // The type cannot be resolved: one whole-variable value is listed, with whatever simple type
  // GetSimpleDataType finds.
  if (!DT) {
    Collect_Value(c, r.VariableId, "", btn, [&](TMenuSetVar& nv) {
      nv.RealVar = V;
      nv.SDT = TMenuCollection::GetSimpleDataType(V, -1, c.a);
    });
    return;
  }
  if (DT->SimpleDataType) {
    Collect_Value(c, r.VariableId, "", btn, [&](TMenuSetVar& nv) {
      nv.RealVar = V;
      nv.SDT = DT->SimpleDataType.get();
    });
    return;
  }
  if (!DT->ComplexDataType) return;
  const TComplexDataType& cx = *DT->ComplexDataType;
  // The same whole array or record referenced again lists the same values
  // again: they are copied from the first listing instead of being looked up
  // element by element.
  if (!btn) {
    auto it = c.shared.listed.find(r.VariableId);
    if (it != c.shared.listed.end()) {
      const std::vector<TMenuObjRef>& same = it->second;
      const size_t room = IODD_Max_Menu_Values - c.ListObj.size();
      c.ListObj.insert(c.ListObj.end(), same.begin(), same.begin() + static_cast<ptrdiff_t>(std::min(room, same.size())));
      return;
    }
  }
  const size_t first = c.ListObj.size();
  size_t items = 0;
  if (cx.ActualComplexDataType == acdtArrayT) {
    TSimpleDataType* E = Resolve_Simple(c.a, cx.Element_Type());
    // The element count is the variable's fixed-length restriction when positive, otherwise the
    // type's count, capped at IODD_Max_Array_Count. Elements are numbered from 1.
    int n = V->FixedLengthRestriction > 0 ? V->FixedLengthRestriction : cx.Count;
    n = std::min(n, IODD_Max_Array_Count);
    items = static_cast<size_t>(std::max(n, 0));
    const int L = Element_Bits(E);
    for (int k = 1; k <= n && !List_Full(c); ++k) {
      Collect_Value(c, r.VariableId, std::to_string(k), btn, [&](TMenuSetVar& nv) {
        nv.RealVar = V;
        nv.SDT = E;
        if (cx.SubIndex_Access_Unsupported()) {
          nv.SubIndexAccessSup = false;
          // The whole array is accessed, and the element is located by bit offset. Example: 16-bit
          // elements with n = 4 give (16+7)/8*4 = 8 bytes, and element 3 sits at bit (3-1)*16 =
          // 32.
          nv.SubIndexAccessSupLen = static_cast<int>(((static_cast<int64_t>(L) + 7) / 8) * n);
          nv.SubIndexAccSupBitOffset = static_cast<int>(static_cast<int64_t>(k - 1) * L);
        }
      });
    }
  } else {
    // Every record item is listed under its subindex. Without subindex access, the length is the
    // record's bitLength rounded up to bytes and the offset is the item's own bitOffset.
    items = cx.Arr_RecItem.size();
    for (const auto& R : cx.Arr_RecItem) {
      if (List_Full(c)) break;
      Collect_Value(c, r.VariableId, std::to_string(R->SubIndex), btn, [&](TMenuSetVar& nv) {
        nv.RealVar = V;
        nv.SDT = Resolve_Simple(c.a, R->SimpleTD.get());
        if (cx.SubIndex_Access_Unsupported()) {
          nv.SubIndexAccessSup = false;
          nv.SubIndexAccessSupLen = static_cast<int>((static_cast<int64_t>(cx.BitLength) + 7) / 8);
          nv.SubIndexAccSupBitOffset = R->BitOffset;
        }
      });
    }
  }
  // Cached only when this listing added one object per item, so a listing cut short by a cap is
  // never reused as complete.
  if (!btn && c.ListObj.size() - first == items)
    c.shared.listed.emplace(r.VariableId, std::vector<TMenuObjRef>(c.ListObj.begin() + static_cast<ptrdiff_t>(first), c.ListObj.end()));
}

// A single item (record item or array element `sub`) of V: when V's type
// states that its items cannot be reached by sub-index, the item is read and
// written within the whole variable: its length and the item's own bit
// offset, as for the items of a whole-variable reference.
void Item_Access(TMenuSetVar& nv, const TVariable* V, int sub, const TIODD* a) {
  // Changes nothing unless the variable's complex type refuses subindex access. For an array, a
  // sub below 1 leaves the offset as it was. For a record, an unknown sub does the same.
  TDataType* dt = TMenuCollection::GetDataType(V, a);
  if (!dt || !dt->ComplexDataType || !dt->ComplexDataType->SubIndex_Access_Unsupported()) return;
  const TComplexDataType& cx = *dt->ComplexDataType;
  nv.SubIndexAccessSup = false;
  if (cx.ActualComplexDataType == acdtArrayT) {
    const int L = Element_Bits(Resolve_Simple(a, cx.Element_Type()));
    const int n = std::min(V->FixedLengthRestriction > 0 ? V->FixedLengthRestriction : cx.Count, IODD_Max_Array_Count);
    nv.SubIndexAccessSupLen = static_cast<int>(((static_cast<int64_t>(L) + 7) / 8) * n);
    if (sub >= 1) nv.SubIndexAccSupBitOffset = static_cast<int>(static_cast<int64_t>(sub - 1) * L);
  } else {
    nv.SubIndexAccessSupLen = static_cast<int>((static_cast<int64_t>(cx.BitLength) + 7) / 8);
    for (const auto& R : cx.Arr_RecItem)
      if (R->SubIndex == sub) {
        nv.SubIndexAccSupBitOffset = R->BitOffset;
        break;
      }
  }
}

// The record item is keyed by its subindex text exactly as written in the file.
void Collect_Record_Item_Ref(Collect_Context& c, const TMenuRecordItemRef& r) {
  if (List_Full(c) || Skip_Ref(c, r.VariableId)) return;
  TVariable* V = Find_Variable(c, r.VariableId);
  if (!V) return;
  Collect_Value(c, r.VariableId, r.SubIndex, r.Button.get(), [&](TMenuSetVar& nv) {
    nv.RealVar = V;
    nv.SDT = TMenuCollection::GetSimpleDataType(V, Sub_Int(r.SubIndex), c.a);
    Item_Access(nv, V, Sub_Int(r.SubIndex), c.a);
  });
}

void Collect_Menu(Collect_Context& c, const std::string& MenuName, int depth);

void Collect_Menu_Ref(Collect_Context& c, const TMenuref& r, int depth) {
  // The condition's variable is marked Condition. It is added to ListVar when absent, so its value
  // can be read, but it is not listed in the role's ListObj.
  if (r.ConditionPresent) {
    int idx = Find_Var(c, r.CondVarId, r.CondSubInd);
    if (idx >= 0) {
      c.ListVar[static_cast<size_t>(idx)]->Condition = true;
    } else if (c.ListVar.size() >= IODD_Max_Menu_Values) {
      // a crafted file: no more values
    } else if (TVariable* V = Find_Variable(c, r.CondVarId)) {
      auto nv = std::make_unique<TMenuSetVar>();
      nv->VariableID = r.CondVarId;
      nv->SubIndex = r.CondSubInd;
      nv->Condition = true;
      nv->RealVar = V;
      nv->SDT = TMenuCollection::GetSimpleDataType(V, Sub_Int(r.CondSubInd), c.a);
      // A condition on one item is read like a referenced item.
      if (!r.CondSubInd.empty()) Item_Access(*nv, V, Sub_Int(r.CondSubInd), c.a);
      Append_Var(c, std::move(nv));
    }
  }
  // The referenced menu is collected whatever the condition, one level deeper.
  Collect_Menu(c, r.MenuId, depth + 1);
}

void Collect_Menu(Collect_Context& c, const std::string& MenuName, int depth) {
  // The depth cap bounds recursion through long chains of menu references.
  if (depth > IODD_Max_Menu_Depth) return;
  const ptrdiff_t pos = c.shared.Menu_Position(MenuName);
  if (pos < 0) return;
  if (c.visited.size() != c.col->Menu_List.size()) c.visited.assign(c.col->Menu_List.size(), 0);
  // visited belongs to this run's context, so a menu reached twice in the same role is collected
  // once. Another role starts with a fresh context and collects it again.
  if (c.visited[static_cast<size_t>(pos)]) return;  // each menu once per role: cycles end here
  c.visited[static_cast<size_t>(pos)] = 1;
  const TMenu* m = c.col->Menu_List[static_cast<size_t>(pos)].get();
  for (const TMenuEntry& e : m->MenuVariableRef_List) {
    if (auto* v = std::get_if<TMenuVariableRef>(&e))
      Collect_Variable_Ref(c, *v);
    else if (auto* ri = std::get_if<TMenuRecordItemRef>(&e))
      Collect_Record_Item_Ref(c, *ri);
    else if (auto* mr = std::get_if<TMenuref>(&e))
      Collect_Menu_Ref(c, *mr, depth);
  }
}

// Values already in ListVar are indexed first, so a new run reuses them rather than duplicating
// them.
Collect_Shared Make_Shared(const TMenuCollection& col, const std::vector<std::unique_ptr<TMenuSetVar>>& ListVar,
                           const TVariableCollection& VarCol, const TVariableCollection& SDVarCol) {
  // The aggregate initialisation follows the field order: index, menus, then the three variable
  // indexes; listed starts empty.
  Collect_Shared sh{{}, {}, Var_Index(VarCol.StdVar_List), Var_Index(SDVarCol.Var_List), Var_Index(VarCol.Var_List)};
  // Room for about one value per menu entry: spares most rehashing.
  size_t entries = ListVar.size();
  for (const auto& m : col.Menu_List) entries += m->MenuVariableRef_List.size();
  sh.index.reserve(std::min(entries, IODD_Max_Menu_Values));
  for (size_t i = 0; i < ListVar.size(); ++i)
    sh.index.emplace(Value_Key{ListVar[i]->VariableID, ListVar[i]->SubIndex}, static_cast<int>(i));
  sh.menus.reserve(col.Menu_List.size());
  for (size_t i = 0; i < col.Menu_List.size(); ++i) sh.menus.emplace_back(col.Menu_List[i]->Id, i);
  std::stable_sort(sh.menus.begin(), sh.menus.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return sh;
}

}  // namespace

// Collects one menu tree into the caller's lists with a fresh shared index. It always returns
// false.
bool TMenuCollection::RecorsiveMenuCollectionVar(const std::string& MenuName,
                                                 std::vector<std::unique_ptr<TMenuSetVar>>& ListVar,
                                                 std::vector<std::unique_ptr<TMenuBtnVar>>& ListBtn,
                                                 std::vector<TMenuObjRef>& ListObj, bool ReadVar,
                                                 const TVariableCollection& VarCol,
                                                 const TVariableCollection& SDVarCol, TIODD* a,
                                                 bool ObservePD) const {
  Collect_Shared shared = Make_Shared(*this, ListVar, VarCol, SDVarCol);
  Collect_Context c{this, ListVar, ListBtn, ListObj, ReadVar, VarCol, SDVarCol, a, ObservePD, shared, {}};
  Collect_Menu(c, MenuName, 0);
  return false;
}

// ===========================================================================
// Texts and physical layer

void TExtTextCol::Erase_All() {
  // The index is dropped with the lists, so later lookups scan until Index_Ids runs again.
  List_Ids.clear();
  PriLang_Values.clear();
  FId_Index.reset();
}

namespace {
// A copy with ASCII letters lower-cased, used as the index key.
std::string Folded(const std::string& s) {
  std::string f(s);
  for (char& c : f) c = Fold_Ascii(c);
  return f;
}
}  // namespace

// emplace keeps the first of ids that fold to the same key, matching the first match of the linear
// scan. The map is held by shared_ptr and never changed after building, so copies of the
// collection can share it.
void TExtTextCol::Index_Ids() {
  auto index = std::make_shared<std::unordered_map<std::string, int>>();
  index->reserve(List_Ids.size());
  for (size_t i = 0; i < List_Ids.size(); ++i) index->emplace(Folded(List_Ids[i]), static_cast<int>(i));
  FId_Index = std::move(index);
  FIndexed = List_Ids.size();
}

// The index is used only when built for the current length. A hit is confirmed with Equal_No_Case,
// and a miss returns -1 at once. Without a current index, the ids are scanned linearly.
int TExtTextCol::Find_ID(const std::string& ID) const {
  if (FId_Index && FIndexed == List_Ids.size()) {
    const auto it = FId_Index->find(Folded(ID));
    if (it == FId_Index->end()) return -1;
    if (Equal_No_Case(List_Ids[static_cast<size_t>(it->second)], ID)) return it->second;
  }
  for (size_t i = 0; i < List_Ids.size(); ++i)
    if (Equal_No_Case(List_Ids[i], ID)) return static_cast<int>(i);
  return -1;
}

// Value is cleared first, so it is empty whenever false is returned.
bool TExtTextCol::Get_Value_From_ID(const std::string& ID, std::string& Value) const {
  Value.clear();
  int i = Find_ID(ID);
  if (i < 0) return false;
  Value = PriLang_Values[static_cast<size_t>(i)];
  return true;
}

// Resetting the index makes the following lookups scan linearly until Index_Ids is called again.
void TExtTextCol::Add(const std::string& id, const std::string& value) {
  List_Ids.push_back(id);
  PriLang_Values.push_back(value);
  FId_Index.reset();
}

// Takes the number after "COM" in the upper-cased text. For example, " com 3 " gives 3. Text
// without "COM" or without a number after it gives 0.
int TPhysicalLayer::Get_BitRate() const {
  std::string u = Trim(Upper_Case(BitRate));
  if (u.empty()) return 0;
  size_t p = u.find("COM");
  if (p == std::string::npos) return 0;
  int v = 0;
  return iodd::Parse_Int32(Trim(u.substr(p + 3)), v) ? v : 0;
}

// 0 for an absent or unparsable minimum cycle time.
int TPhysicalLayer::Get_MinCycleTime() const {
  int v = 0;
  return iodd::Parse_Int32(MinCycleTime, v) ? v : 0;
}

// ===========================================================================
// The root: lookups

std::string TIODD::GetDesc_ExtTextCol(bool StdDef, const std::string& Text) const {
  std::string v;
  if ((StdDef ? SD_ExtTextCol : ExtTextCol).Get_Value_From_ID(Text, v)) return v;
  return Text;
}

// The file's texts are searched before the standard ones; the id itself is returned when neither
// has it.
std::string TIODD::GetDesc_ExtTextCol2(const std::string& Text) const {
  std::string v;
  if (ExtTextCol.Get_Value_From_ID(Text, v)) return v;
  if (SD_ExtTextCol.Get_Value_From_ID(Text, v)) return v;
  return Text;
}

// Linear scan of the standard events; the first with this code, or null.
TEventData* TIODD::Get_Event_SD(int Code) const {
  for (const auto& e : SD_EventCollection.Event_List)
    if (e->Code == Code) return e.get();
  return nullptr;
}

int TIODD::Find_Var_SD(const std::string& ID) const {
  const auto& l = SD_VariableCollection.Var_List;
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i]->Id == ID) return static_cast<int>(i);
  return -1;
}

int TIODD::Find_DataType(const std::string& ID_DataType, const TDataTypeCollection& DTC) {
  return DTC.GetDTIndex(ID_DataType);
}

// Revision prPR11 selects the first file name; every other revision selects the second.
std::string TIODD::StandardDef_File() const {
  return ProfileHeader.ProfileRevision == prPR11 ? "IODD-StandardDefinitions1.1.xml"
                                                 : "IODD-StandardDefinitions1.0.1.xml";
}

// ===========================================================================
// Decoding

namespace {
constexpr unsigned kIoddParse = pugi::parse_default;  // comments are not needed by any reader
}

// A root not named IODevice gives a null node, so every Device().child(...) lookup then gives null
// nodes, and the readers that require one report failure.
pugi::xml_node TIODD::Device() const {
  pugi::xml_node root = Xml1.document_element();
  return std::strcmp(root.name(), "IODevice") == 0 ? root : pugi::xml_node();
}

// A model decodes once. FDecoded is set before parsing, so even a failed parse cannot be retried
// on the same object. Only a missing file leaves it unset. Errors land in FDecode_Error, including
// memory exhaustion.
bool TIODD::Decode_IODD(const std::string& IODD_FileName, bool Simple_Decode, bool Menu_Decode) {
  FDecode_Error.clear();
  if (FDecoded) {
    FDecode_Error = "already decoded";
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(IODD_FileName, ec)) {
    FDecode_Error = "file not found";
    return false;
  }
  FDecoded = true;
  FIODD_FileName = IODD_FileName;
  try {
    pugi::xml_parse_result r = Xml1.load_file(IODD_FileName.c_str(), kIoddParse);
    if (!r) {
      FDecode_Error = std::string("not well-formed XML: ") + r.description() + " at offset " + std::to_string(r.offset);
      // Frees whatever the failed parse built.
      Xml1.reset();
      return false;
    }
    FWell_Formed = true;
    return Decode_Loaded(Simple_Decode, Menu_Decode);
  } catch (const std::bad_alloc&) {
    FDecode_Error = "out of memory";
  } catch (...) {
    FDecode_Error = "unexpected error";
  }
  return false;
}

// The same as Decode_IODD, but from text in memory. There is no file check; the name is only
// recorded.
bool TIODD::Decode_IODD_Text(const std::string& text, const std::string& IODD_FileName, bool Simple_Decode,
                             bool Menu_Decode) {
  FDecode_Error.clear();
  if (FDecoded) {
    FDecode_Error = "already decoded";
    return false;
  }
  FDecoded = true;
  FIODD_FileName = IODD_FileName;
  try {
    pugi::xml_parse_result r = Xml1.load_buffer(text.data(), text.size(), kIoddParse);
    if (!r) {
      FDecode_Error = std::string("not well-formed XML: ") + r.description() + " at offset " + std::to_string(r.offset);
      Xml1.reset();
      return false;
    }
    FWell_Formed = true;
    return Decode_Loaded(Simple_Decode, Menu_Decode);
  } catch (const std::bad_alloc&) {
    FDecode_Error = "out of memory";
  } catch (...) {
    FDecode_Error = "unexpected error";
  }
  return false;
}

bool TIODD::Decode_Loaded(bool Simple_Decode, bool Menu_Decode) {
  // Simple_Decode skips the document info, header, standard definitions and network profile, and
  // reads only the identity from the profile body. The standard definitions must come before the
  // profile body: StdVariableRef narrows standard types and StdEventRef looks up standard events.
  if (!Simple_Decode) {
    if (!Read_DocumentInfo()) {
      FDecode_Error = "no IODevice/DocumentInfo";
      return false;
    }
    Read_ProfileHeader();
    Read_StandardDef();
  }
  if (!Read_ProfileBody(Simple_Decode, Menu_Decode)) {
    FDecode_Error = "no IODevice/ProfileBody";
    return false;
  }
  Read_ExternalTextCollection();
  if (!Simple_Decode) Read_CommNetworkProfile();
  // Build the type look-up indexes now, so that readers of the finished
  // model only read.
  SD_DataTypeCollection.GetDTIndex(std::string());
  ProfileBody.DeviceFunction.DataTypeCollection.GetDTIndex(std::string());
  return true;
}

bool TIODD::Read_DocumentInfo() {
  pugi::xml_node di = Device().child("DocumentInfo");
  if (!di) return false;
  DocumentInfo.Version = Attr(di, "version");
  DocumentInfo.ReleaseDate = Attr(di, "releaseDate");
  DocumentInfo.Copyright = Attr(di, "copyright");
  return true;
}

bool TIODD::Read_ProfileHeader() {
  pugi::xml_node ph = Device().child("ProfileHeader");
  if (!ph) return false;
  TProfileHeader& h = ProfileHeader;
  // Exactly "1.1" gives prPR11; any other text gives prPR10.
  if (pugi::xml_node n = Find_Child(ph, "ProfileIdentification")) h.ProfileIdentification = n.child_value();
  if (pugi::xml_node n = Find_Child(ph, "ProfileRevision"))
    h.ProfileRevision = std::strcmp(n.child_value(), "1.1") == 0 ? prPR11 : prPR10;
  if (pugi::xml_node n = Find_Child(ph, "ProfileName")) h.ProfileName = n.child_value();
  if (pugi::xml_node n = Find_Child(ph, "ProfileSource")) h.ProfileSource = n.child_value();
  if (pugi::xml_node n = Find_Child(ph, "ProfileClassID")) h.ProfileClassID = n.child_value();
  if (pugi::xml_node iso = Find_Child(ph, "ISO15745Reference")) {
    if (pugi::xml_node n = Find_Child(iso, "ISO15745Part")) h.ISO15745Part = n.child_value();
    if (pugi::xml_node n = Find_Child(iso, "ISO15745Edition")) h.ISO15745Edition = n.child_value();
    if (pugi::xml_node n = Find_Child(iso, "ProfileTechnology")) h.ProfileTechnology = n.child_value();
  }
  return true;
}

// ---------------------------------------------------------------------------
// Standard definitions: read once per file version, copied into each model

namespace {

// A simple type is copied whole with its copy constructor.
std::unique_ptr<TSimpleDataType> Clone(const TSimpleDataType* s) {
  return s ? std::make_unique<TSimpleDataType>(*s) : nullptr;
}

// A deep copy: elements and record items are owned through unique_ptr, so each is cloned rather
// than shared.
std::unique_ptr<TComplexDataType> Clone(const TComplexDataType* c) {
  if (!c) return nullptr;
  auto r = std::make_unique<TComplexDataType>();
  r->ActualComplexDataType = c->ActualComplexDataType;
  r->Id = c->Id;
  r->SubIndexAccessSupPresent = c->SubIndexAccessSupPresent;
  r->SubIndexAccessSup = c->SubIndexAccessSup;
  r->Count = c->Count;
  r->BitLength = c->BitLength;
  r->Arr_Element.reserve(c->Arr_Element.size());
  for (const auto& e : c->Arr_Element) r->Arr_Element.push_back(Clone(e.get()));
  r->Arr_RecItem.reserve(c->Arr_RecItem.size());
  for (const auto& i : c->Arr_RecItem) {
    auto n = std::make_unique<TRecordItem>();
    n->SubIndex = i->SubIndex;
    n->BitOffset = i->BitOffset;
    n->AccessRightRestriction = i->AccessRightRestriction;
    n->AccessRightResPresent = i->AccessRightResPresent;
    n->Name = i->Name;
    n->Description = i->Description;
    n->SimpleTD = Clone(i->SimpleTD.get());
    r->Arr_RecItem.push_back(std::move(n));
  }
  return r;
}

std::unique_ptr<TDataType> Clone(const TDataType* d) {
  if (!d) return nullptr;
  auto r = std::make_unique<TDataType>();
  r->IsSimpleDataType = d->IsSimpleDataType;
  r->IsDataTypeRef = d->IsDataTypeRef;
  r->Ref_DataTypeId = d->Ref_DataTypeId;
  r->SimpleDataType = Clone(d->SimpleDataType.get());
  r->ComplexDataType = Clone(d->ComplexDataType.get());
  return r;
}

// Every owned part is cloned, so narrowing the copy never reaches the cached model.
std::unique_ptr<TVariable> Clone(const TVariable& v) {
  auto r = std::make_unique<TVariable>();
  r->VarType = v.VarType;
  r->Id = v.Id;
  r->AccessRights = v.AccessRights;
  r->Dynamic_V = v.Dynamic_V;
  r->ModifiesOtherVariables = v.ModifiesOtherVariables;
  r->ExcludedFromDataStorage = v.ExcludedFromDataStorage;
  r->Index = v.Index;
  r->DefaultValue = v.DefaultValue;
  r->DataType = Clone(v.DataType.get());
  r->RecordItemInfoList.reserve(v.RecordItemInfoList.size());
  for (const auto& i : v.RecordItemInfoList) r->RecordItemInfoList.push_back(std::make_unique<TRecordItemInfo>(*i));
  r->Name = v.Name;
  r->Description = v.Description;
  r->FixedLengthRestriction = v.FixedLengthRestriction;
  r->StdRecordItemRefList.reserve(v.StdRecordItemRefList.size());
  for (const auto& i : v.StdRecordItemRefList)
    r->StdRecordItemRefList.push_back(std::make_unique<TStdRecordItemInfo>(*i));
  return r;
}

// The target is cleared first; the source order is kept.
void Copy_Variables(const std::vector<std::unique_ptr<TVariable>>& from, std::vector<std::unique_ptr<TVariable>>& to) {
  to.clear();
  to.reserve(from.size());
  for (const auto& v : from) to.push_back(Clone(*v));
}

// Which version of a file was read: a rewritten, replaced or re-permitted
// file differs in one of these.
struct File_Stamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtime_ns = 0, ctime_ns = 0;
  bool operator==(const File_Stamp&) const = default;
};

// False for a path that is missing or not a regular file.
bool Stamp_Of(const std::string& path, File_Stamp& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out.dev = st.st_dev;
  out.ino = st.st_ino;
  out.size = st.st_size;
  // Times in nanoseconds since the epoch, so two writes within one second still differ.
  out.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  out.ctime_ns = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return true;
}

// The standard definitions read from one file version, never changed once
// published: null when the file is damaged or has another root element.
using StdDef_Model = std::shared_ptr<const TIODD>;

struct StdDef_Entry {
  std::string path;
  File_Stamp stamp;
  StdDef_Model model;
};

// Shared by the window thread and the live-data workers.
std::mutex g_StdDef_Mutex;
// At most kStdDef_Cache_Size entries, one per path.
std::vector<StdDef_Entry> g_StdDef_Cache;  // most recently used last
constexpr size_t kStdDef_Cache_Size = 8;

// The parsed document is released after reading, so the cached model holds only the copied lists.
StdDef_Model Read_StdDef_Model(const std::string& path, unsigned parse_options) {
  auto m = std::make_shared<TIODD>();
  if (!m->Xml2.load_file(path.c_str(), parse_options)) return nullptr;  // damaged: counts as missing
  if (std::strcmp(m->Xml2.document_element().name(), "IODDStandardDefinitions") != 0) return nullptr;
  m->Read_SD_ExternalTextCollection();
  m->Read_SD_DatatypeCollection();
  m->Read_SD_VariableCollection();
  m->Read_SD_EventCollection();
  // Build the look-up index before the model is shared: afterwards it is only read.
  m->SD_DataTypeCollection.GetDTIndex(std::string());
  m->Xml2.reset();  // everything needed has been copied out
  return m;
}

// False when the file is missing; `model` is then left null.
bool StdDef_For(const std::string& path, unsigned parse_options, StdDef_Model& model) {
  File_Stamp stamp;
  if (!Stamp_Of(path, stamp)) return false;
  {
    std::lock_guard<std::mutex> lock(g_StdDef_Mutex);
    for (size_t i = 0; i < g_StdDef_Cache.size(); ++i) {
      if (g_StdDef_Cache[i].path != path || !(g_StdDef_Cache[i].stamp == stamp)) continue;
      model = g_StdDef_Cache[i].model;
      // The rotation moves the hit to the end and keeps the order of the others.
      std::rotate(g_StdDef_Cache.begin() + static_cast<std::ptrdiff_t>(i),
                  g_StdDef_Cache.begin() + static_cast<std::ptrdiff_t>(i) + 1, g_StdDef_Cache.end());
      return true;
    }
  }
  // Read outside the lock; two threads may read the same file at once, the
  // later one replaces the entry of the earlier.
  model = Read_StdDef_Model(path, parse_options);
  std::lock_guard<std::mutex> lock(g_StdDef_Mutex);
  auto same = std::find_if(g_StdDef_Cache.begin(), g_StdDef_Cache.end(),
                           [&](const StdDef_Entry& e) { return e.path == path; });
  // The entry of an older version of the same path is replaced rather than kept beside the new
  // one.
  if (same != g_StdDef_Cache.end()) g_StdDef_Cache.erase(same);
  // When full, the least recently used entry at the front is evicted.
  if (g_StdDef_Cache.size() >= kStdDef_Cache_Size) g_StdDef_Cache.erase(g_StdDef_Cache.begin());
  g_StdDef_Cache.push_back(StdDef_Entry{path, stamp, model});
  return true;
}

}  // namespace

void TIODD::Read_StandardDef() {
  StdDef_Model sd;
  // The folder path and file name are joined directly, so StandardDef_Path must end with a
  // separator. Missing, damaged and wrongly rooted files all count as missing.
  FStandardDef_Missing = !StdDef_For(StandardDef_Path + StandardDef_File(), kIoddParse, sd) || !sd;
  if (FStandardDef_Missing) return;
  // Each model gets its own copy: the file's references narrow the standard
  // types and set the standard variables' defaults.
  SD_ExtTextCol = sd->SD_ExtTextCol;
  SD_DataTypeCollection.ListDataType.clear();
  SD_DataTypeCollection.ListDataType.reserve(sd->SD_DataTypeCollection.ListDataType.size());
  for (const auto& d : sd->SD_DataTypeCollection.ListDataType)
    SD_DataTypeCollection.ListDataType.push_back(Clone(d.get()));
  Copy_Variables(sd->SD_VariableCollection.Var_List, SD_VariableCollection.Var_List);
  Copy_Variables(sd->SD_VariableCollection.StdVar_List, SD_VariableCollection.StdVar_List);
  SD_EventCollection.Event_List.clear();
  SD_EventCollection.Event_List.reserve(sd->SD_EventCollection.Event_List.size());
  for (const auto& e : sd->SD_EventCollection.Event_List)
    SD_EventCollection.Event_List.push_back(std::make_unique<TEventData>(*e));
}

namespace {
// The language code is set even when PrimaryLanguage is absent, from the null node's empty
// attribute. The reserve counts every child node, an upper bound on the elements kept. The index
// is built once at the end.
void Read_Texts(pugi::xml_node etc, TExtTextCol& col, bool only_text_elements) {
  pugi::xml_node pl = Find_Child(etc, "PrimaryLanguage");
  col.Lang_Code_Primary = Attr(pl, "xml:lang");
  if (!pl) return;
  col.Erase_All();
  size_t n = 0;
  for (pugi::xml_node c = pl.first_child(); c; c = c.next_sibling()) ++n;
  col.List_Ids.reserve(n);
  col.PriLang_Values.reserve(n);
  For_Elements(pl, [&](pugi::xml_node t) {
    if (only_text_elements && std::strcmp(t.name(), "Text") != 0) return;
    col.List_Ids.emplace_back(Find_Attr(t, "id").value());
    col.PriLang_Values.emplace_back(Find_Attr(t, "value").value());
  });
  col.Index_Ids();
}

// Each element below `parent` read into a new item; the items `read` accepts are kept.
template <class T, class Read>
void Read_Each(pugi::xml_node parent, std::vector<std::unique_ptr<T>>& list, Read read) {
  For_Elements(parent, [&](pugi::xml_node n) {
    auto item = std::make_unique<T>();
    if (read(n, *item)) list.push_back(std::move(item));
  });
}

// The variables below `parent`: references to standard variables apart from the file's own.
void Read_Variables(TIODD& iodd, pugi::xml_node parent, TVariableCollection& col) {
  For_Elements(parent, [&](pugi::xml_node n) {
    auto v = std::make_unique<TVariable>();
    bool ref = false;
    if (!iodd.Read_Variable(n, *v, ref)) return;
    (ref ? col.StdVar_List : col.Var_List).push_back(std::move(v));
  });
}
}  // namespace

bool TIODD::Read_SD_ExternalTextCollection() {
  pugi::xml_node etc = Xml2.document_element().child("ExternalTextCollection");
  if (!etc) return false;
  Read_Texts(etc, SD_ExtTextCol, true);
  return true;
}

bool TIODD::Read_ExternalTextCollection() {
  pugi::xml_node etc = Device().child("ExternalTextCollection");
  if (!etc) return false;
  Read_Texts(etc, ExtTextCol, false);
  return true;
}

// A missing collection yields a null node, and For_Elements over it reads nothing.
bool TIODD::Read_SD_DatatypeCollection() {
  SD_DataTypeCollection.ListDataType.clear();
  Read_Each(Xml2.document_element().child("DatatypeCollection"), SD_DataTypeCollection.ListDataType,
            [&](pugi::xml_node n, TDataType& dt) { return Read_DataType(n, dt); });
  return true;
}

bool TIODD::Read_SD_VariableCollection() {
  Read_Variables(*this, Xml2.document_element().child("VariableCollection"), SD_VariableCollection);
  return true;
}

// Only plain events are kept; references inside the standard file are dropped.
bool TIODD::Read_SD_EventCollection() {
  pugi::xml_node ec = Xml2.document_element().child("EventCollection");
  For_Elements(ec, [&](pugi::xml_node n) {
    auto e = std::make_unique<TEventData>();
    bool ref = false;
    TEventData* shared = nullptr;
    if (Read_Event(n, *e, ref, shared) && !ref) SD_EventCollection.Event_List.push_back(std::move(e));
  });
  return true;
}

// False only without a ProfileBody; a missing DeviceFunction still counts as read.
bool TIODD::Read_ProfileBody(bool Simple_Decode, bool Menu_Decode) {
  pugi::xml_node pb = Device().child("ProfileBody");
  if (!pb) return false;
  Read_ProfileBody_DeviceIdentity(pb);
  if (Simple_Decode) return true;
  pugi::xml_node df = Find_Child(pb, "DeviceFunction");
  if (!df) return true;
  Read_ProfileBody_DeviceFunction_Features(df);
  Read_ProfileBody_DeviceFunction_DataTypeCollection(df);
  Read_ProfileBody_DeviceFunction_VariableCollection(df);
  Read_ProfileBody_DeviceFunction_ProcessDataCollection(df);
  Read_ProfileBody_DeviceFunction_EventCollection(df);
  Read_ProfileBody_DeviceFunction_UserInterface(df, Menu_Decode);
  return true;
}

// The identity's texts are stored as text ids and resolved later through the text collections.
bool TIODD::Read_ProfileBody_DeviceIdentity(pugi::xml_node ProBody) {
  pugi::xml_node di = Find_Child(ProBody, "DeviceIdentity");
  if (!di) return false;
  TDeviceIdentity& d = ProfileBody.DeviceIdentity;
  d.VendorId = Attr(di, "vendorId");
  d.VendorName = Attr(di, "vendorName");
  d.DeviceId = Attr(di, "deviceId");
  d.VendorText = Child_TextId(di, "VendorText");
  d.VendorUrl = Child_TextId(di, "VendorUrl");
  d.DeviceName = Child_TextId(di, "DeviceName");
  d.DeviceFamily = Child_TextId(di, "DeviceFamily");
  d.VendorLogo = Attr(Find_Child(di, "VendorLogo"), "name");
  For_Elements(Find_Child(di, "DeviceVariantCollection"), [&](pugi::xml_node n) {
    if (std::strcmp(n.name(), "DeviceVariant") != 0) return;
    auto v = std::make_unique<TDeviceVariant>();
    v->ProductId = Attr(n, "productId");
    v->DeviceSymbol = Attr(n, "deviceSymbol");
    v->DeviceIcon = Attr(n, "deviceIcon");
    v->Name = Child_TextId(n, "Name");
    v->Description = Child_TextId(n, "Description");
    d.DeviceVariant_List.push_back(std::move(v));
  });
  return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_Features(pugi::xml_node DevFun) {
  pugi::xml_node f = Find_Child(DevFun, "Features");
  if (!f) return false;
  TFeatures& F = ProfileBody.DeviceFunction.Features;
  F.BlockParameter = Attr_Bool(f, "blockParameter");
  F.DataStorage = Attr_Bool(f, "dataStorage");
  if (pugi::xml_node s = Find_Child(f, "SupportedAccessLocks")) {
    F.SAL_LocalUserInterface = Attr_Bool(s, "localUserInterface");
    F.SAL_DataStorage = Attr_Bool(s, "dataStorage");
    F.SAL_Parameter = Attr_Bool(s, "parameter");
    F.SAL_LocalParameterization = Attr_Bool(s, "localParameterization");
  }
  return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_DataTypeCollection(pugi::xml_node DevFun) {
  pugi::xml_node dc = Find_Child(DevFun, "DatatypeCollection");
  if (!dc) return false;
  Read_Each(dc, ProfileBody.DeviceFunction.DataTypeCollection.ListDataType,
            [&](pugi::xml_node n, TDataType& dt) { return Read_DataType(n, dt); });
  return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_VariableCollection(pugi::xml_node DevFun) {
  pugi::xml_node vc = Find_Child(DevFun, "VariableCollection");
  if (!vc) return false;
  Read_Variables(*this, vc, ProfileBody.DeviceFunction.VariableCollection);
  return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_ProcessDataCollection(pugi::xml_node DevFun) {
  pugi::xml_node pc = Find_Child(DevFun, "ProcessDataCollection");
  if (!pc) return false;
  Read_Each(pc, ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List,
            [&](pugi::xml_node n, TProcessData& pd) { return Read_ProcessData(n, pd); });
  return true;
}

// Standard-event references store a pointer into this model's SD_EventCollection, valid while that
// list is not changed.
bool TIODD::Read_ProfileBody_DeviceFunction_EventCollection(pugi::xml_node DevFun) {
  pugi::xml_node ec = Find_Child(DevFun, "EventCollection");
  if (!ec) return false;
  TEventCollection& col = ProfileBody.DeviceFunction.EventCollection;
  For_Elements(ec, [&](pugi::xml_node n) {
    auto e = std::make_unique<TEventData>();
    bool ref = false;
    TEventData* shared = nullptr;
    if (!Read_Event(n, *e, ref, shared)) return;
    if (ref)
      col.StdEventRef_List.push_back(shared);
    else
      col.Event_List.push_back(std::move(e));
  });
  return true;
}

// A DatatypeRef marks the object as a reference and still returns false. Read_Each therefore drops
// it from collections, while a variable keeps the marked object. Any other element name returns
// false unchanged.
bool TIODD::Read_DataType(pugi::xml_node XmlDT, TDataType& App_DT) {
  if (!Name_Is(XmlDT, "DATATYPE")) {
    if (Name_Is(XmlDT, "DATATYPEREF")) {
      App_DT.IsDataTypeRef = true;
      App_DT.Ref_DataTypeId = Attr(XmlDT, "datatypeId");
    }
    return false;
  }
  App_DT.IsDataTypeRef = false;
  App_DT.Ref_DataTypeId.clear();
  const std::string t = Xsi_Type(XmlDT);
  if (Is_Simple_Type_Name(t)) {
    App_DT.IsSimpleDataType = true;
    App_DT.ComplexDataType.reset();
    App_DT.SimpleDataType = std::make_unique<TSimpleDataType>();
    Decode_SimpleDataType(XmlDT, t, *App_DT.SimpleDataType);
    return true;
  }
  App_DT.IsSimpleDataType = false;
  App_DT.SimpleDataType.reset();
  App_DT.ComplexDataType = std::make_unique<TComplexDataType>();
  TComplexDataType& c = *App_DT.ComplexDataType;
  c.Id = Attr(XmlDT, "id");
  // When the attribute is absent, subindex access counts as supported.
  if (pugi::xml_attribute a = Find_Attr(XmlDT, "subindexAccessSupported")) {
    c.SubIndexAccessSupPresent = true;
    c.SubIndexAccessSup = std::strcmp(a.value(), "true") == 0;
  } else {
    c.SubIndexAccessSupPresent = false;
    c.SubIndexAccessSup = true;
  }
  if (t == "ARRAYT") {
    c.ActualComplexDataType = acdtArrayT;
    // The count is clamped to 0..IODD_Max_Array_Count; unparsable or absent gives 0.
    c.Count = std::clamp(Attr_Int(XmlDT, "count", 0), 0, IODD_Max_Array_Count);
    // Only a SimpleDatatype child with a simple xsi:type becomes the element type; other children
    // are not read.
    if (XmlDT.first_child()) {
      c.Arr_Element.clear();
      pugi::xml_node sd = Find_Child(XmlDT, "SimpleDatatype");
      if (sd) {
        const std::string st = Xsi_Type(sd);
        if (Is_Simple_Type_Name(st)) {
          auto e = std::make_unique<TSimpleDataType>();
          Decode_SimpleDataType(sd, st, *e);
          c.Arr_Element.push_back(std::move(e));
        }
      }
    }
  } else if (t == "RECORDT") {
    c.ActualComplexDataType = acdtRecordT;
    c.BitLength = Attr_Int(XmlDT, "bitLength", 0);
    if (XmlDT.first_child()) {
      c.Arr_RecItem.clear();
      size_t n = 0;
      for (pugi::xml_node k = XmlDT.first_child(); k; k = k.next_sibling()) ++n;
      c.Arr_RecItem.reserve(n);
      For_Elements(XmlDT, [&](pugi::xml_node ri) {
        auto item = std::make_unique<TRecordItem>();
        static constexpr const char* kAttrs[] = {"subindex", "bitOffset"};
        const Attr_Set at(ri, kAttrs);
        // A subindex defaults to 1 and a bitOffset to 0.
        item->SubIndex = at.to_int(0, 1);
        item->BitOffset = at.to_int(1, 0);
        static constexpr const char* kChildren[] = {"SimpleDatatype", "DatatypeRef", "Name", "Description"};
        const Child_Set ch(ri, kChildren);
        bool keep = false;
        pugi::xml_node sd = ch.c[0];
        const std::string st = sd ? Xsi_Type(sd) : std::string();
        // An item is kept with a simple SimpleDatatype, or with a DatatypeRef when no
        // SimpleDatatype exists. A SimpleDatatype with another xsi:type drops the item even when a
        // DatatypeRef is also present.
        if (sd && Is_Simple_Type_Name(st)) {
          item->SimpleTD = std::make_unique<TSimpleDataType>();
          Decode_SimpleDataType(sd, st, *item->SimpleTD);
          keep = true;
        } else if (!sd) {
          if (pugi::xml_node ref = ch.c[1]) {
            item->SimpleTD = std::make_unique<TSimpleDataType>();
            item->SimpleTD->IsSimpleDataRef = true;
            item->SimpleTD->DataTypeId = Attr(ref, "datatypeId");
            keep = true;
          }
        }
        item->Name = Attr(ch.c[2], "textId");
        if (pugi::xml_node d = ch.c[3]) item->Description = Attr(d, "textId");
        if (keep) c.Arr_RecItem.push_back(std::move(item));
      });
    }
  }
  return true;
}

void TIODD::Decode_SimpleDataType(pugi::xml_node main_xml, const std::string& DataType, TSimpleDataType& app_SDT) {
  static constexpr const char* kAttrs[] = {"id", "bitLength", "fixedLength", "encoding"};
  const Attr_Set at(main_xml, kAttrs);
  // A type name not handled below leaves ActualSimpleDataType as it was.
  app_SDT.Id = at.str(0);
  if (DataType == "BOOLEANT") {
    app_SDT.ActualSimpleDataType = asdtBooleanT;
  } else if (DataType == "UINTEGERT") {
    app_SDT.ActualSimpleDataType = asdtUIntegerT;
    app_SDT.BitLength = at.to_int(1, 0);
  } else if (DataType == "INTEGERT") {
    app_SDT.ActualSimpleDataType = asdtIntegerT;
    app_SDT.BitLength = at.to_int(1, 0);
  } else if (DataType == "FLOAT32T") {
    app_SDT.ActualSimpleDataType = asdtFloat32T;
  } else if (DataType == "STRINGT") {
    app_SDT.ActualSimpleDataType = asdtStringT;
    // fixedLength is given in bytes and stored in bits: 16 becomes 128. The product is formed in
    // 64 bits and clamped into the int range.
    app_SDT.FixedLength = static_cast<int>(std::clamp<int64_t>(int64_t{at.to_int(2, 0)} * 8,
                                                                std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max()));
    app_SDT.Encodig = at.str(3);
  } else if (DataType == "OCTETSTRINGT") {
    app_SDT.ActualSimpleDataType = asdtOctetStringT;
    app_SDT.FixedLength = static_cast<int>(std::clamp<int64_t>(int64_t{at.to_int(2, 0)} * 8,
                                                                std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max()));
  } else if (DataType == "TIMET") {
    app_SDT.ActualSimpleDataType = asdtTimeT;
  } else if (DataType == "TIMESPANT") {
    app_SDT.ActualSimpleDataType = asdtTimeSpanT;
  }
  app_SDT.SingleValueRange.clear();
  // Single values and ranges are read only for Boolean, integer and Float32 types.
  switch (app_SDT.ActualSimpleDataType) {
    case asdtBooleanT:
    case asdtUIntegerT:
    case asdtIntegerT:
    case asdtFloat32T: {
      size_t n = 0;
      for (pugi::xml_node k = main_xml.first_child(); k; k = k.next_sibling()) ++n;
      app_SDT.SingleValueRange.reserve(n);
      For_Elements(main_xml, [&](pugi::xml_node k) { Read_SingleValueRange(k, app_SDT); });
      break;
    }
    default: break;
  }
}

void TIODD::Read_SingleValueRange(pugi::xml_node XmlSVR, TSimpleDataType& app_SDT) {
  const bool single = Name_Is(XmlSVR, "SINGLEVALUE");
  // Elements other than SingleValue and ValueRange are ignored. A ValueRange under a Boolean adds
  // nothing, and a missing value reads as 0.
  if (!single && !Name_Is(XmlSVR, "VALUERANGE")) return;
  std::string name = Child_TextId(XmlSVR, "Name");
  const auto t = app_SDT.ActualSimpleDataType;
  if (single) {
    if (t == asdtBooleanT) {
      TBooleanValueT v;
      v.Value = Attr_Bool(XmlSVR, "value");
      v.Name = std::move(name);
      app_SDT.SingleValueRange.emplace_back(std::move(v));
    } else if (t == asdtUIntegerT || t == asdtIntegerT) {
      TIntegerValueRangeT v;
      v.ValueType = true;
      v.Value = Attr_Int64(XmlSVR, "value", 0);
      v.Name = std::move(name);
      app_SDT.SingleValueRange.emplace_back(std::move(v));
    } else if (t == asdtFloat32T) {
      TFloat32ValueRangeT v;
      v.ValueType = true;
      v.Value = Attr_Float(XmlSVR, "value", 0);
      v.Name = std::move(name);
      app_SDT.SingleValueRange.emplace_back(std::move(v));
    }
  } else {
    if (t == asdtUIntegerT || t == asdtIntegerT) {
      TIntegerValueRangeT v;
      v.ValueType = false;
      v.LowerValue = Attr_Int64(XmlSVR, "lowerValue", 0);
      v.UpperValue = Attr_Int64(XmlSVR, "upperValue", 0);
      v.Name = std::move(name);
      app_SDT.SingleValueRange.emplace_back(std::move(v));
    } else if (t == asdtFloat32T) {
      TFloat32ValueRangeT v;
      v.ValueType = false;
      v.LowerValue = Attr_Float(XmlSVR, "lowerValue", 0);
      v.UpperValue = Attr_Float(XmlSVR, "upperValue", 0);
      v.Name = std::move(name);
      app_SDT.SingleValueRange.emplace_back(std::move(v));
    }
  }
}

// accessRights "rw" gives arRW and "ro" gives arRO; any other or absent text gives arWO. The index
// defaults to 1. When both Datatype and DatatypeRef are present, DatatypeRef is read second and
// replaces the first.
bool TIODD::Read_Variable(pugi::xml_node XmlVar, TVariable& App_Var, bool& VarRef) {
  if (Name_Is(XmlVar, "VARIABLE")) {
    App_Var.VarType = vtVariable;
    VarRef = false;
    static constexpr const char* kAttrs[] = {"id",           "accessRights", "dynamic",     "modifiesOtherVariables",
                                             "excludedFromDataStorage", "index", "defaultValue"};
    const Attr_Set at(XmlVar, kAttrs);
    App_Var.Id = at.str(0);
    const char* ar = at.str(1);
    App_Var.AccessRights = std::strcmp(ar, "rw") == 0 ? arRW : std::strcmp(ar, "ro") == 0 ? arRO : arWO;
    App_Var.Dynamic_V = at.is_true(2);
    App_Var.ModifiesOtherVariables = at.is_true(3);
    App_Var.ExcludedFromDataStorage = at.is_true(4);
    App_Var.Index = at.to_int(5, 1);
    App_Var.DefaultValue = at.str(6);
    static constexpr const char* kChildren[] = {"Name", "Description", "Datatype", "DatatypeRef"};
    const Child_Set ch(XmlVar, kChildren);
    App_Var.Name = Attr(ch.c[0], "textId");
    App_Var.Description = Attr(ch.c[1], "textId");
    if (ch.c[2]) {
      App_Var.DataType = std::make_unique<TDataType>();
      Read_DataType(ch.c[2], *App_Var.DataType);
    }
    if (ch.c[3]) {
      App_Var.DataType = std::make_unique<TDataType>();
      Read_DataType(ch.c[3], *App_Var.DataType);
    }
    For_Elements(XmlVar, [&](pugi::xml_node n) {
      if (std::strcmp(n.name(), "RecordItemInfo") != 0) return;
      auto rii = std::make_unique<TRecordItemInfo>();
      if (Read_RecordItemInfo(n, *rii)) App_Var.RecordItemInfoList.push_back(std::move(rii));
    });
    return true;
  }
  // Value restrictions of a StdVariableRef are appended to this model's own clone of the standard
  // simple type. The standard definitions must already be read, or the restrictions are dropped.
  if (Name_Is(XmlVar, "STDVARIABLEREF")) {
    App_Var.VarType = vtStdVarRef;
    VarRef = true;
    App_Var.Id = Attr(XmlVar, "id");
    App_Var.DefaultValue = Attr(XmlVar, "defaultValue");
    App_Var.FixedLengthRestriction = Attr_Int(XmlVar, "fixedLengthRestriction", 0);
    App_Var.ExcludedFromDataStorage = Attr_Bool(XmlVar, "excludedFromDataStorage");
    // The standard type that value restrictions of this reference narrow.
    TSimpleDataType* std_type = nullptr;
    if (TVariable* sv = SD_VariableCollection.Get_Variables_IDs(App_Var.Id); sv && sv->DataType) {
      TDataType* dt = sv->DataType.get();
      if (dt->IsDataTypeRef) dt = SD_DataTypeCollection.Get_DataType(dt->Ref_DataTypeId);
      if (dt && dt->SimpleDataType && !dt->SimpleDataType->IsSimpleDataRef) std_type = dt->SimpleDataType.get();
    }
    For_Elements(XmlVar, [&](pugi::xml_node n) {
      const char* nm = n.name();
      if (std::strcmp(nm, "StdRecordItemRef") == 0) {
        auto r = std::make_unique<TStdRecordItemInfo>();
        r->Subindex = Attr_Int(n, "subindex", 0);
        if (pugi::xml_attribute a = Find_Attr(n, "defaultValue")) r->DefaultValue = a.value();
        App_Var.StdRecordItemRefList.push_back(std::move(r));
      } else if (std::strcmp(nm, "SingleValue") == 0 || std::strcmp(nm, "ValueRange") == 0) {
        if (std_type) Read_SingleValueRange(n, *std_type);
      }
    });
    return true;
  }
  return false;
}

bool TIODD::Read_RecordItemInfo(pugi::xml_node XmlRII, TRecordItemInfo& App_RII) {
  // Only a RecordItemInfo element is accepted; absent attributes give subindex 0, an empty default
  // and false flags.
  if (!Name_Is(XmlRII, "RECORDITEMINFO")) return false;
  App_RII.Subindex = Attr_Int(XmlRII, "subindex", 0);
  App_RII.DefaultValue = Attr(XmlRII, "defaultValue");
  App_RII.ModifiesOtherVariables = Attr_Bool(XmlRII, "modifiesOtherVariables");
  App_RII.ExcludedFromDataStorage = Attr_Bool(XmlRII, "excludedFromDataStorage");
  return true;
}

// Always returns true, so every child of the collection is kept. A condition's value defaults to
// 0. A Datatype and a DatatypeRef are both read into the same type, the reference second.
bool TIODD::Read_ProcessData(pugi::xml_node XmlPD, TProcessData& App_PD) {
  App_PD.Id = Attr(XmlPD, "id");
  if (pugi::xml_node c = Find_Child(XmlPD, "Condition")) {
    App_PD.Condition = std::make_unique<TCondition>();
    App_PD.Condition->VariableId = Attr(c, "variableId");
    App_PD.Condition->SubIndex = Attr(c, "subindex");
    App_PD.Condition->Value = Attr_Int(c, "value", 0);
  }
  auto read_io = [&](pugi::xml_node n) {
    auto io = std::make_unique<TProcessDataInOut>();
    io->Id = Attr(n, "id");
    io->BitLength = Attr_Int(n, "bitLength", 0);
    io->Name = Child_TextId(n, "Name");
    if (pugi::xml_node d = Find_Child(n, "Datatype")) Read_DataType(d, *io->DataType);
    if (pugi::xml_node d = Find_Child(n, "DatatypeRef")) Read_DataType(d, *io->DataType);
    return io;
  };
  if (pugi::xml_node n = Find_Child(XmlPD, "ProcessDataIn")) App_PD.ProcessDataIn = read_io(n);
  if (pugi::xml_node n = Find_Child(XmlPD, "ProcessDataOut")) App_PD.ProcessDataOut = read_io(n);
  return true;
}

// An absent or negative code rejects the element. A StdEventRef is accepted only when a standard
// event with that code exists, and Shared then points to it.
bool TIODD::Read_Event(pugi::xml_node XmlEVE, TEventData& App_Event, bool& EventRef, TEventData*& Shared) {
  EventRef = false;
  Shared = nullptr;
  if (Name_Is(XmlEVE, "EVENT")) {
    App_Event.Code = Attr_Int(XmlEVE, "code", -1);
    if (App_Event.Code < 0) return false;
    App_Event.EventType = Attr(XmlEVE, "type");
    App_Event.Name = Child_TextId(XmlEVE, "Name");
    App_Event.Description = Child_TextId(XmlEVE, "Description");
    return true;
  }
  if (Name_Is(XmlEVE, "STDEVENTREF")) {
    EventRef = true;
    App_Event.Code = Attr_Int(XmlEVE, "code", -1);
    if (App_Event.Code < 0) return false;
    Shared = Get_Event_SD(App_Event.Code);
    return Shared != nullptr;
  }
  return false;
}

// baudrate is read after bitrate, so it wins when both are present. sioSupported is trimmed and
// compared without regard to letter case.
void TIODD::Read_CommNetworkProfile() {
  pugi::xml_node pl = Device().child("CommNetworkProfile").child("TransportLayers").child("PhysicalLayer");
  if (!pl) return;
  if (pugi::xml_attribute a = Find_Attr(pl, "bitrate")) PhysicalLayer.BitRate = a.value();
  if (pugi::xml_attribute a = Find_Attr(pl, "baudrate")) PhysicalLayer.BitRate = a.value();
  if (pugi::xml_attribute a = Find_Attr(pl, "minCycleTime")) PhysicalLayer.MinCycleTime = a.value();
  if (pugi::xml_attribute a = Find_Attr(pl, "sioSupported")) {
    std::string s = Trim(a.value());
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    PhysicalLayer.SIOSupported = s == "true";
  }
  if (pugi::xml_attribute a = Find_Attr(pl, "mSequenceCapability")) PhysicalLayer.MSequenceCapability = a.value();
}

// ===========================================================================
// User interface

bool TIODD::Read_ProfileBody_DeviceFunction_UserInterface(pugi::xml_node DevFun, bool Menu_Decode) {
  pugi::xml_node ui = Find_Child(DevFun, "UserInterface");
  if (!ui) return false;
  Read_ProfileBody_DeviceFunction_UserInterface_MenuCollection(ui);
  if (Menu_Decode) {
    Read_ProfileBody_DeviceFunction_UserInterface_SpecialistRoleMenuSet(ui);
    Read_ProfileBody_DeviceFunction_UserInterface_SRMS_GetVar();
    Read_ProfileBody_DeviceFunction_UserInterface_Variables_Default();
  }
  return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_UserInterface_MenuCollection(pugi::xml_node UserInt) {
  pugi::xml_node mc = Find_Child(UserInt, "MenuCollection");
  if (!mc) return false;
  auto& list = ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List;
  For_Elements(mc, [&](pugi::xml_node n) {
    auto m = std::make_unique<TMenu>();
    Read_Menu(n, *m);
    list.push_back(std::move(m));
  });
  return true;
}

namespace {
// Null when the reference carries no Button child.
std::unique_ptr<TMenuButton> Read_Button(pugi::xml_node ref) {
  pugi::xml_node b = Find_Child(ref, "Button");
  if (!b) return nullptr;
  auto btn = std::make_unique<TMenuButton>();
  btn->buttonValue = Attr(b, "buttonValue");
  btn->Description = Child_TextId(b, "Description");
  btn->ActionStartMessage = Child_TextId(b, "ActionStartedMessage");
  return btn;
}
}  // namespace

// Entries keep their file order; child elements other than the four handled ones are ignored.
bool TIODD::Read_Menu(pugi::xml_node XmlMC, TMenu& App_Menu) {
  App_Menu.Id = Attr(XmlMC, "id");
  size_t n = 0;
  for (pugi::xml_node c = XmlMC.first_child(); c; c = c.next_sibling()) ++n;
  App_Menu.MenuVariableRef_List.reserve(n);
  For_Elements(XmlMC, [&](pugi::xml_node n) {
    const char* nm = n.name();
    if (std::strcmp(nm, "Name") == 0) {
      App_Menu.Name = Attr(n, "textId");
    } else if (std::strcmp(nm, "VariableRef") == 0) {
      TMenuVariableRef r;
      static constexpr const char* kAttrs[] = {"variableId", "gradient", "offset", "unitCode",
                                               "accessRightRestriction", "displayFormat"};
      const Attr_Set at(n, kAttrs);
      r.VariableId = at.str(0);
      r.Gradient = at.str(1);
      r.Offset = at.str(2);
      r.UnitCode = at.str(3);
      r.AccessRightRestriction = at.str(4);
      r.DisplayFormat = at.str(5);
      r.Button = Read_Button(n);
      App_Menu.MenuVariableRef_List.emplace_back(std::move(r));
    } else if (std::strcmp(nm, "RecordItemRef") == 0) {
      TMenuRecordItemRef r;
      static constexpr const char* kAttrs[] = {"variableId", "subindex", "gradient", "offset",
                                               "unitCode", "accessRightRestriction", "displayFormat"};
      const Attr_Set at(n, kAttrs);
      r.VariableId = at.str(0);
      r.SubIndex = at.str(1);
      r.Gradient = at.str(2);
      r.Offset = at.str(3);
      r.UnitCode = at.str(4);
      r.AccessRightRestriction = at.str(5);
      r.DisplayFormat = at.str(6);
      r.Button = Read_Button(n);
      App_Menu.MenuVariableRef_List.emplace_back(std::move(r));
    } else if (std::strcmp(nm, "MenuRef") == 0) {
      TMenuref r;
      r.MenuId = Attr(n, "menuId");
      if (pugi::xml_node c = Find_Child(n, "Condition")) {
        r.ConditionPresent = true;
        r.CondVarId = Attr(c, "variableId");
        r.CondSubInd = Attr(c, "subindex");
        r.CondValue = Attr(c, "value");
      }
      App_Menu.MenuVariableRef_List.emplace_back(std::move(r));
    }
  });
  return true;
}

// The set is created even without a SpecialistRoleMenuSet element. Its ids then stay empty, and
// the collection skips every role.
bool TIODD::Read_ProfileBody_DeviceFunction_UserInterface_SpecialistRoleMenuSet(pugi::xml_node UserInt) {
  MenuSRSet = std::make_unique<TMenuSet>();
  if (pugi::xml_node s = Find_Child(UserInt, "SpecialistRoleMenuSet")) {
    MenuSRSet->Ident_MenuId = Attr(Find_Child(s, "IdentificationMenu"), "menuId");
    MenuSRSet->Param_MenuId = Attr(Find_Child(s, "ParameterMenu"), "menuId");
    MenuSRSet->Obser_MenuId = Attr(Find_Child(s, "ObservationMenu"), "menuId");
    MenuSRSet->Diagn_MenuId = Attr(Find_Child(s, "DiagnosisMenu"), "menuId");
  }
  return true;
}

// All four roles share one index and one ListVar, so a value appearing in several roles exists
// once. Each role gets a fresh context and therefore fresh visited marks. The result is always
// false.
bool TIODD::Read_ProfileBody_DeviceFunction_UserInterface_SRMS_GetVar() {
  if (!MenuSRSet) return false;
  TMenuSet& s = *MenuSRSet;
  const TMenuCollection& mc = ProfileBody.DeviceFunction.UserInterface.MenuCollection;
  const TVariableCollection& vc = ProfileBody.DeviceFunction.VariableCollection;
  struct Role {
    const std::string& id;
    std::vector<TMenuObjRef>& obj;
    bool read, observe;
  };
  const Role roles[] = {{s.Ident_MenuId, s.ListObjIdent, true, false},
                        {s.Param_MenuId, s.ListObjParam, true, false},
                        {s.Obser_MenuId, s.ListObjObser, false, true},
                        {s.Diagn_MenuId, s.ListObjDiagn, true, false}};
  // One index of the collected values and the menus for all four roles.
  Collect_Shared shared = Make_Shared(mc, s.ListVar, vc, SD_VariableCollection);
  for (const Role& r : roles) {
    if (r.id.empty()) continue;
    Collect_Context c{&mc, s.ListVar, s.ListBtn, r.obj, r.read, vc, SD_VariableCollection, this, r.observe, shared, {}};
    Collect_Menu(c, r.id, 0);
  }
  return false;
}

namespace {
// The value of a default text for a simple type; empty for the types
// without a value.
TMenuValue Default_Value(const TSimpleDataType* S, const std::string& text) {
  if (!S) return {};
  switch (S->ActualSimpleDataType) {
    case asdtBooleanT: {
      int64_t n = 0;
      return Upper_Case(text) == "TRUE" || (iodd::Parse_Int(text, n) && n == 1);
    }
    case asdtUIntegerT:
    case asdtIntegerT: {
      int64_t n = 0;
      return iodd::Parse_Int(text, n) ? n : int64_t{0};
    }
    case asdtFloat32T: {
      double d = 0;
      return iodd::Parse_Float(text, d) ? d : 0.0;
    }
    case asdtStringT: return text;
    default: return {};
  }
}
}  // namespace

void TIODD::Read_ProfileBody_DeviceFunction_UserInterface_Variables_Default() {
  if (!MenuSRSet) return;
  for (const auto& Ep : MenuSRSet->ListVar) {
    TMenuSetVar& E = *Ep;
    TVariable* V = E.RealVar;
    // Standard-variable references and values without a variable are skipped.
    if (!V || V->VarType == vtStdVarRef) continue;
    const TDataType* DT = nullptr;
    if (V->DataType && !V->DataType->IsDataTypeRef)
      DT = V->DataType.get();
    else {
      DT = V->GetDataTypeRef(this, false);
      // Only V_SystemCommand falls back to the standard type collection, and its bit length is
      // then forced to 8.
      if (!DT && E.VariableID == "V_SystemCommand") DT = V->GetDataTypeRef(this, true);
    }
    if (!DT) continue;
    if (DT->SimpleDataType) {
      const TSimpleDataType& S = *DT->SimpleDataType;
      E.BitLenght = E.VariableID == "V_SystemCommand" ? 8 : S.BitLength;
      if (!V->DefaultValue.empty()) E.Value = Default_Value(&S, V->DefaultValue);
      continue;
    }
    if (!DT->ComplexDataType) continue;
    int sub = -1;
    // Complex types need an item subindex, so whole-variable entries (SubIndex "") are skipped.
    if (!iodd::Parse_Int32(E.SubIndex, sub) || sub < 0) continue;
    const TComplexDataType& C = *DT->ComplexDataType;
    if (C.ActualComplexDataType == acdtRecordT) {
      std::string D;
      for (const auto& rii : V->RecordItemInfoList)
        if (rii->Subindex == sub) {
          D = rii->DefaultValue;
          break;
        }
      // Without a RecordItemInfo default for this subindex, the item keeps its value and bit
      // length.
      if (D.empty()) continue;
      for (const auto& R : C.Arr_RecItem) {
        if (R->SubIndex != sub) continue;
        // An item that names its type takes the named type's length and kind.
        const TSimpleDataType* S = Resolve_Simple(this, R->SimpleTD.get());
        E.BitLenght = S ? S->BitLength : 0;
        E.Value = Default_Value(S, D);
      }
    } else if (const TSimpleDataType* E0 = Resolve_Simple(this, C.Element_Type())) {
      // Array elements receive only their bit length; no default value is set.
      switch (E0->ActualSimpleDataType) {
        case asdtBooleanT: E.BitLenght = 1; break;
        case asdtUIntegerT:
        case asdtIntegerT: E.BitLenght = E0->BitLength; break;
        case asdtFloat32T: E.BitLenght = 32; break;
        case asdtStringT:
        case asdtOctetStringT:
        case asdtTimeT: E.BitLenght = E0->FixedLength; break;
        case asdtTimeSpanT: E.BitLenght = 64; break;
        default: break;
      }
    }
  }
}
