// The IO-Link channel editor's list builders: parameter entries from the
// device's variables, process-data entries of the chosen variant with their
// default places and menu scaling, event entries, their display names, and
// the value check of one parameter entry.
#include <algorithm>
#include <string_view>
#include <type_traits>

#include "iolink/IOLink_File_Domains.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"

namespace {

// Menu variable ids that Menu_Scaling compares with a menu reference's VariableId: input elements
// use the first, output elements the second.
constexpr const char* kMenu_PD_In = "V_ProcessDataInput";
constexpr const char* kMenu_PD_Out = "V_ProcessDataOutput";

// A length text in bits as a number (0 when it is none).
int Bits_Of(const std::string& text) { return std::max(0, Str_To_Int_Def(text, 0)); }

// The data type of a variable: its own, or the one it names (standard
// definitions for a standard variable, else the device's).
const TDataType* Var_Type(const TVariable& v, const TIODD& I, bool VarRef) {
  // No declared type gives nullptr, which callers treat as a variable without parts.
  if (!v.DataType) return nullptr;
  // A reference is resolved through the device description, and VarRef is passed on so that a
  // standard variable's reference is looked up as a standard one.
  if (v.DataType->IsDataTypeRef) return v.GetDataTypeRef(&I, VarRef);
  return v.DataType.get();
}

// The data type of a process-data element: its own, or the collection entry it names.
const TDataType* PD_Type(const TProcessDataInOut& pd, const TIODD& I) {
  if (!pd.DataType) return nullptr;
  if (pd.DataType->IsDataTypeRef) return pd.GetDataType(&I);
  return pd.DataType.get();
}

// True only for an array that declares exactly one element type, which Array_Length and the hex
// check need before they ask the element for its length.
bool Has_Element(const TComplexDataType& c) { return c.ActualComplexDataType == acdtArrayT && c.Arr_Element.size() == 1; }

// Length of a whole array: Count x the element's length; "" when the
// element's length is unknown.
std::string Array_Length(const TComplexDataType& c, const std::string& element_length) {
  // An unknown element length keeps the whole length unknown instead of turning it into 0.
  if (element_length.empty()) return std::string();
  // Widened before multiplying: an element length "16" and a Count of 4 give "64".
  return std::to_string(static_cast<long long>(c.Count) * Bits_Of(element_length));
}

// The entries one variable gives: the whole variable first, then its array
// elements (1..Count) or record items in the file's order.
void Make_Var_Entries(const TVariable& aVar, bool VarRef, const TIODD& I, std::vector<TVarObjValue>& out) {
  // dt and c are null when the type does not resolve, and then only the whole entry is made, with
  // the variable's own length.
  const TDataType* dt = Var_Type(aVar, I, VarRef);
  const TComplexDataType* c = dt ? dt->ComplexDataType.get() : nullptr;
  const std::string name = I.GetDesc_ExtTextCol(VarRef, aVar.Name);

  TVarObjValue whole;
  whole.Index = std::to_string(aVar.Index);
  whole.Access = aVar.Get_AccessRights();
  whole.Name = name;
  whole.VarType = aVar.Get_DataType(&I, VarRef);
  // Stays "0" unless the complex type declares whether subindex access is supported.
  whole.subindexAccessSupported = "0";
  std::string element_length;
  if (c) {
    if (c->SubIndexAccessSupPresent) {
      whole.SubindexAccSupPresent = true;
      whole.subindexAccessSupported = c->SubIndexAccessSup ? "1" : "0";
    }
    // For an array, the whole length is Count times the element length rather than the variable's
    // declared length, and the element length is kept for the element entries below.
    if (Has_Element(*c)) {
      element_length = c->Element_Type()->Get_Length(&I, VarRef);
      whole.Dimension = Array_Length(*c, element_length);
      whole.SubIndex_Present = true;
    } else {
      whole.Dimension = aVar.Get_Length(&I, VarRef);
      // A record gets item entries only when it lists items.
      whole.SubIndex_Present = c->ActualComplexDataType == acdtRecordT && !c->Arr_RecItem.empty();
    }
  } else {
    whole.Dimension = aVar.Get_Length(&I, VarRef);
  }
  // total_bit_length keeps the whole variable's length, so every element or item entry made below
  // carries it too.
  whole.total_bit_length = whole.Dimension;
  out.push_back(whole);
  // A simple type, a record without items or an array without a single element type stops after
  // the whole entry.
  if (!c || !whole.SubIndex_Present) return;

  // These are the fields each element or item shares with the whole entry; subindex, name, length
  // and type are set per entry.
  auto part = [&whole]() {
    TVarObjValue e;
    e.Index = whole.Index;
    e.Access = whole.Access;
    e.total_bit_length = whole.total_bit_length;
    e.subindexAccessSupported = whole.subindexAccessSupported;
    e.SubindexAccSupPresent = whole.SubindexAccSupPresent;
    e.SubIndex_Present = true;
    return e;
  };
  if (c->ActualComplexDataType == acdtArrayT) {
    // All elements share the element's type and length, and each has bit offset "0" and the whole
    // variable's name.
    const std::string type = c->Element_Type()->Get_ActualSimpleDataType(&I, VarRef);
    out.reserve(out.size() + static_cast<size_t>(c->Count));
    for (int k = 1; k <= c->Count; ++k) {
      TVarObjValue e = part();
      e.SubIndex = std::to_string(k);
      e.Dimension = element_length;
      e.bit_offset = "0";
      e.Name = name;
      e.VarType = type;
      out.push_back(std::move(e));
    }
    return;
  }
  // Record items keep the file's order, so Var_Grid_Rows can pair entry k with item k-1.
  for (const auto& item : c->Arr_RecItem) {
    TVarObjValue e = part();
    e.SubIndex = std::to_string(item->SubIndex);
    // An item without a simple type keeps the empty length and type that part() gives it.
    if (item->SimpleTD) {
      e.Dimension = item->SimpleTD->Get_Length(&I, VarRef);
      e.VarType = item->SimpleTD->Get_ActualSimpleDataType(&I, VarRef);
    }
    // An item's own access restriction replaces the rights of the variable.
    if (item->AccessRightResPresent) e.Access = item->GetAccessRightRestrictionStr();
    e.bit_offset = std::to_string(item->BitOffset);
    e.Name = I.GetDesc_ExtTextCol(VarRef, item->Name);
    out.push_back(std::move(e));
  }
}

// Every variable of the device in entry order: the standard-variable
// references first (the standard variable, with its reference), then the
// device's own variables.
template <typename F>
void For_Each_Variable(const TIODD& I, F f) {
  // f gets the variable to list, the reference it came from (nullptr for the device's own
  // variables) and whether it is a standard variable.
  const TVariableCollection& vc = I.ProfileBody.DeviceFunction.VariableCollection;
  for (const auto& ref : vc.StdVar_List) {
    // Only reference entries are listed, and a reference whose standard variable does not resolve
    // is skipped.
    if (ref->VarType != vtStdVarRef) continue;
    if (const TVariable* sv = ref->Get_Index_Var_Ref(&I)) f(*sv, ref.get(), true);
  }
  for (const auto& v : vc.Var_List)
    if (v->VarType == vtVariable) f(*v, nullptr, false);
}

// Scaling from the menus: the first reference of kind Ref (in menu order)
// that names the process data, matches `sub` (record items only) and gives a
// value the rule needs; an empty gradient in it counts as "1", an empty offset
// as "0". Without one: "1", "0" and no unit.
template <typename Ref>
void Menu_Scaling(const TIODD& I, const std::string& menu, const std::string& sub, std::string& g, std::string& o,
                  std::string& u) {
  // Menus and their entries are searched in order, and the first that fits wins, so a later entry
  // for the same variable is never used.
  for (const auto& m : I.ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List)
    for (const TMenuEntry& e : m->MenuVariableRef_List) {
      // Entries of the other reference kind are skipped.
      const auto* r = std::get_if<Ref>(&e);
      if (!r || r->VariableId != menu) continue;
      if constexpr (std::is_same_v<Ref, TMenuRecordItemRef>) {
        // A record item: its subindex, with a gradient or an offset.
        if (r->SubIndex != sub || (r->Gradient.empty() && r->Offset.empty())) continue;
      } else {
        // Array elements: a gradient, an offset or a unit.
        if (r->Gradient.empty() && r->Offset.empty() && r->UnitCode.empty()) continue;
      }
      // Example: gradient "" and offset "5" give g "1", o "5" and the entry's unit code.
      g = r->Gradient.empty() ? "1" : r->Gradient;
      o = r->Offset.empty() ? "0" : r->Offset;
      u = r->UnitCode;
      return;
    }
  // Every path writes all three outputs, so callers need not reset them.
  g = "1";
  o = "0";
  u.clear();
}

// A null type gives no range list, so CopyValueRangeList leaves the entry's list unset.
const std::vector<TSingleValue>* Ranges_Of(const TSimpleDataType* s) { return s ? &s->SingleValueRange : nullptr; }

// The entries of one process-data element placed from byte add_Data; returns
// the next free byte. An element whose type does not resolve gives none.
int Make_PD_Entries(const TProcessDataInOut& pd, bool In, const TIODD& I, int add_Data,
                    std::vector<TProcDataObjValue>& out) {
  // An unresolved type adds nothing and returns the start byte unchanged.
  const TDataType* dt = PD_Type(pd, I);
  if (!dt) return add_Data;
  // Input and output elements look up their scaling under different menu ids.
  const std::string menu = In ? kMenu_PD_In : kMenu_PD_Out;
  const std::string name = I.GetDesc_ExtTextCol(false, pd.Name);
  // Every entry carries the element's Id and name, and record items replace the name with their
  // own.
  auto entry = [&pd, &name]() {
    TProcDataObjValue p;
    p.variableId = pd.Id;
    p.Name = name;
    return p;
  };

  if (const TSimpleDataType* s = dt->SimpleDataType.get()) {
    TProcDataObjValue p = entry();
    const TSimpleDataType* rs = Resolve_Simple_Type(&I, s);
    const bool boolean = rs && rs->ActualSimpleDataType == asdtBooleanT;
    // A boolean without a declared length takes one bit; any other simple type takes the element's
    // BitLength.
    const int bits = (boolean && rs->BitLength == 0) ? 1 : pd.BitLength;
    p.BitLength = std::to_string(bits);
    p.position = std::to_string(add_Data);
    p.VarType = pd.Get_DataTypeStr(&I);
    CopyValueRangeList(p.ValueRangeList, Ranges_Of(rs));
    out.push_back(std::move(p));
    // The length is rounded up to whole bytes: 12 bits placed from byte 3 give position "3" and a
    // return of 5.
    return add_Data + (std::max(0, bits) + 7) / 8;
  }
  const TComplexDataType* c = dt->ComplexDataType.get();
  if (!c) return add_Data;

  if (c->ActualComplexDataType == acdtArrayT) {
    // The array's elements must resolve to a simple type, or the array gives no entries.
    const TSimpleDataType* el = Resolve_Simple_Type(&I, c->Element_Type());
    if (!el) return add_Data;
    std::string g, o, u;
    // Arrays use the variable-level menu reference with no subindex, so every element gets the
    // same gradient, offset and unit.
    Menu_Scaling<TMenuVariableRef>(I, menu, std::string(), g, o, u);
    const std::string len_text = c->Element_Type()->Get_Length(&I, false);
    const int len = Bits_Of(len_text);
    const std::string type = Simple_Type_Name(el->ActualSimpleDataType);
    const bool boolean = el->ActualSimpleDataType == asdtBooleanT;
    int byte = add_Data, bit = 0;
    out.reserve(out.size() + static_cast<size_t>(c->Count));
    for (int k = 1; k <= c->Count; ++k) {
      TProcDataObjValue p = entry();
      p.SubIndex = std::to_string(k);
      // An unknown element length shows as "0".
      p.BitLength = len_text.empty() ? "0" : len_text;
      p.gradient = g;
      p.offset = o;
      p.unitCode = u;
      p.VarType = type;
      CopyValueRangeList(p.ValueRangeList, Ranges_Of(el));
      p.position = std::to_string(byte);
      p.bit = std::to_string(bit);
      // Boolean elements pack eight to a byte. Example: 10 booleans from byte 2 fill bits 0-7 of
      // byte 2 and bits 0-1 of byte 3.
      if (boolean) {
        if (++bit == 8) {
          bit = 0;
          ++byte;
        }
      } else {
        // Other elements each take whole bytes: 16-bit elements from byte 0 land on 0, 2, 4 and so
        // on.
        byte += (len + 7) / 8;
      }
      out.push_back(std::move(p));
    }
    // A partly used byte counts as taken: in the 10-boolean example the loop ends at byte 3, bit
    // 2, and 4 is returned.
    return (boolean && bit > 0) ? byte + 1 : byte;
  }

  // Only records are left; any other complex kind gives no entries.
  if (c->ActualComplexDataType != acdtRecordT) return add_Data;
  // b is the current item's byte and bit its bit; pending holds the bytes of the previous item,
  // added only when the next item starts a new byte.
  int b = add_Data, bit = 0, pending = 0;
  std::string previous;
  for (const auto& item : c->Arr_RecItem) {
    const TSimpleDataType* s = Resolve_Simple_Type(&I, item->SimpleTD.get());
    TProcDataObjValue p = entry();
    p.SubIndex = std::to_string(item->SubIndex);
    p.Name = I.GetDesc_ExtTextCol(false, item->Name);
    const std::string type = item->SimpleTD ? item->SimpleTD->Get_ActualSimpleDataType(&I, false) : std::string();
    p.VarType = type;
    std::string len_text = item->SimpleTD ? item->SimpleTD->Get_Length(&I, false) : std::string();
    // A boolean item without a declared length counts as one bit.
    if (s && s->ActualSimpleDataType == asdtBooleanT && s->BitLength == 0) len_text = "1";
    p.BitLength = len_text.empty() ? "0" : len_text;
    p.BitOffset = std::to_string(item->BitOffset);
    // Scaling is looked up for each item by its own subindex.
    Menu_Scaling<TMenuRecordItemRef>(I, menu, p.SubIndex, p.gradient, p.offset, p.unitCode);
    CopyValueRangeList(p.ValueRangeList, Ranges_Of(s));
    // A boolean right after a boolean shares its byte, one bit further on, and anything else
    // starts after the previous item's bytes. Example: three booleans and then a 16-bit item from
    // byte 0 get 0/0, 0/1, 0/2 and 1/0, and 3 is returned.
    if (type == "BooleanT" && type == previous) {
      // A ninth boolean in a row moves to bit 0 of the next byte.
      if (++bit == 8) {
        bit = 0;
        ++b;
      }
    } else {
      b += pending;
      bit = 0;
    }
    p.position = std::to_string(b);
    p.bit = std::to_string(bit);
    // pending is this item's length in whole bytes, so an unknown length ("0") takes none.
    pending = (Bits_Of(p.BitLength) + 7) / 8;
    previous = type;
    out.push_back(std::move(p));
  }
  // The last item's bytes are added to give the next free byte.
  return b + pending;
}

// Copies Name and VarType of freshly made entries onto the stored ones, in
// order, where the keys agree.
template <typename Entry, typename Same>
void Copy_Names(const std::vector<Entry>& fresh, std::vector<Entry>& stored, Same same) {
  // Entries are compared by place only. Extra entries on either side are left alone, and a stored
  // entry whose key differs from the fresh entry at its place keeps its own name and type.
  const size_t n = std::min(fresh.size(), stored.size());
  for (size_t i = 0; i < n; ++i) {
    if (!same(fresh[i], stored[i])) continue;
    stored[i].Name = fresh[i].Name;
    stored[i].VarType = fresh[i].VarType;
  }
}

}  // namespace

// ===========================================================================
// Value checks

bool Check_SimpleDataType(const TSimpleDataType& aSimpleDT, const std::string& Value) {
  // Integer and boolean values must parse as a 64-bit integer within the range for the type's name
  // and bit length, and a value is refused when no range is known. Float32 values must parse with
  // the user's decimal separator. All other types are accepted unchecked.
  switch (aSimpleDT.ActualSimpleDataType) {
    case asdtBooleanT:
    case asdtUIntegerT:
    case asdtIntegerT: {
      // The type's range, as the declaration of a written value bounds it.
      const std::optional<int64_t> n = Parse_Int64(Value);
      const auto range =
          iolink_file::Whole_Type_Range(Simple_Type_Name(aSimpleDT.ActualSimpleDataType), aSimpleDT.BitLength);
      return n && range && *n >= range->first && *n <= range->second;
    }
    case asdtFloat32T: {
      float f = 0;
      return Str_To_Float_Sep(Value, Get_Decimal_Separator(), f);
    }
    default: return true;
  }
}

namespace {
// True only for exactly two hexadecimal digits, in either case.
bool Is_Hex_Byte(std::string_view s) {
  auto hex = [](char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
  };
  return s.size() == 2 && hex(s[0]) && hex(s[1]);
}
}  // namespace

// An empty result accepts Value for entry Ind_Var of channel Ind_Chan; otherwise the result is the
// refusal text, in which channels are numbered from 1.
std::string TIOLink_Set_Access::Value_Refusal(const std::string& Value, int Ind_Chan, int Ind_Var) const {
  const int chan = Ind_Chan + 1;
  const TIODD* I = IODD_Of(Ind_Chan);
  if (!I || !Valid(Ind_Chan)) return Format_Text(1281, chan);
  // Ind_Var indexes the channel's parameter entries as Create_List_Variables built them.
  const auto& vars = Channels[static_cast<size_t>(Ind_Chan)].Var_List;
  if (Ind_Var < 0 || static_cast<size_t>(Ind_Var) >= vars.size())
    return Format_Text(1277, chan, std::string(), std::string());
  const TVarObjValue& e = vars[static_cast<size_t>(Ind_Var)];
  auto fail = [&](int text) { return Format_Text(text, chan, e.Index, e.SubIndex); };
  // The entry is found again in the device by its Index and SubIndex texts, and a
  // standard-variable reference is followed to its standard variable.
  const TVariable* v = I->ProfileBody.DeviceFunction.VariableCollection.Get_Variables(e.Index, e.SubIndex, I);
  if (!v) return fail(1277);
  bool VarRef = false;
  if (v->VarType == vtStdVarRef) {
    v = v->Get_Index_Var_Ref(I);
    if (!v) return fail(1277);
    VarRef = true;
  }
  const TDataType* dt = Var_Type(*v, *I, VarRef);
  // Any value is accepted when the variable has no declared type, and likewise when its simple
  // type does not resolve.
  if (!dt) return std::string();
  if (dt->SimpleDataType) {
    const TSimpleDataType* s = Resolve_Simple_Type(I, dt->SimpleDataType.get());
    if (s && !Check_SimpleDataType(*s, Value)) return fail(1278);
    return std::string();
  }
  const TComplexDataType* c = dt->ComplexDataType.get();
  if (!c) return std::string();
  // An item (element) holds its own value, whether or not the device
  // addresses it by itself: its type checks it. The whole-variable entry of
  // a variable written only whole holds the whole variable.
  if (!c->SubIndex_Access_Unsupported() || !e.SubIndex.empty()) {
    // n is -1 when SubIndex is empty or unreadable, so it matches no element number and no item.
    const int n = Str_To_Int_Def(e.SubIndex, -1);
    if (c->ActualComplexDataType == acdtArrayT) {
      if (c->Arr_Element.empty()) return fail(1280);
      // Elements are numbered 1..Count, as Make_Var_Entries made them.
      if (n < 1 || n > c->Count) return fail(1279);
      const TSimpleDataType* s = Resolve_Simple_Type(I, c->Element_Type());
      if (s && !Check_SimpleDataType(*s, Value)) return fail(1278);
      return std::string();
    }
    if (c->ActualComplexDataType == acdtRecordT) {
      if (c->Arr_RecItem.empty()) return fail(1280);
      // The item with the entry's subindex checks the value; when no item has it, the value is
      // refused.
      for (const auto& item : c->Arr_RecItem) {
        if (item->SubIndex != n) continue;
        const TSimpleDataType* s = Resolve_Simple_Type(I, item->SimpleTD.get());
        if (s && !Check_SimpleDataType(*s, Value)) return fail(1278);
        return std::string();
      }
      return fail(1279);
    }
    // Other complex kinds are accepted.
    return std::string();
  }
  // The whole variable as hexadecimal text, two characters per byte.
  long long bits = 0;
  if (c->ActualComplexDataType == acdtRecordT) {
    // Records use their declared BitLength and arrays use Count times the element's length;
    // anything else gives 0, so only an empty value passes.
    bits = c->BitLength;
  } else if (c->ActualComplexDataType == acdtArrayT && Has_Element(*c)) {
    bits = static_cast<long long>(c->Count) * Bits_Of(c->Element_Type()->Get_Length(I, VarRef));
  }
  // Rounded up to bytes: 20 bits give B = 3, so Value must be six characters long.
  const long long B = (std::max(0LL, bits) + 7) / 8;
  if (static_cast<long long>(Value.size()) != 2 * B) return Format_Text(1747, chan, e.Index, B);
  // Each pair of characters must be one hex byte.
  for (size_t i = 0; i + 1 < Value.size(); i += 2)
    if (!Is_Hex_Byte(std::string_view(Value).substr(i, 2))) return Format_Text(1748, chan, e.Index);
  return std::string();
}

bool TIOLink_Set_Access::VarInRange(const std::string& Value, int Ind_Chan, int Ind_Var) const {
  // A refusal is shown to the user, and the value is rejected.
  const std::string refusal = Value_Refusal(Value, Ind_Chan, Ind_Var);
  if (refusal.empty()) return true;
  plat::Show_Error(refusal);
  return false;
}

// ===========================================================================
// Parameters

std::vector<int> Whole_Only_Variables(const TIODD& I) {
  // Collects the Index of every variable, standard ones included, whose complex type has no
  // subindex access, in For_Each_Variable order.
  std::vector<int> indexes;
  For_Each_Variable(I, [&](const TVariable& v, const TVariable*, bool VarRef) {
    const TDataType* dt = Var_Type(v, I, VarRef);
    if (dt && dt->ComplexDataType && dt->ComplexDataType->SubIndex_Access_Unsupported()) indexes.push_back(v.Index);
  });
  return indexes;
}

void TIOLink_Set_Access::Create_List_Variables(int index) {
  const TIODD* I = IODD_Of(index);
  // A channel without a device, or outside the channel set, gets no entries.
  if (!I || !Valid(index)) return;
  // Room for each variable and an item or two of it: fewer moves of the entries as the list grows.
  const TVariableCollection& vc = I->ProfileBody.DeviceFunction.VariableCollection;
  std::vector<TVarObjValue>& list = Channels[static_cast<size_t>(index)].Var_List;
  list.reserve(list.size() + 2 * (vc.StdVar_List.size() + vc.Var_List.size()));
  // Entries are appended after whatever the list already holds, in For_Each_Variable order.
  For_Each_Variable(*I, [&](const TVariable& v, const TVariable* ref, bool VarRef) {
    Insert_Variable(index, v, ref, VarRef, *I);
  });
}

std::vector<std::vector<TVar_Grid_Row>> Var_Grid_Rows(const TIODD& I) {
  std::vector<std::vector<TVar_Grid_Row>> groups;
  // One group of rows per variable, in the same order as the channel's parameter entries.
  For_Each_Variable(I, [&](const TVariable& v, const TVariable* ref, bool VarRef) {
    std::vector<TVarObjValue> entries;
    Make_Var_Entries(v, VarRef, I, entries);
    const TDataType* dt = Var_Type(v, I, VarRef);
    const TComplexDataType* c = dt ? dt->ComplexDataType.get() : nullptr;
    const bool record = c && c->ActualComplexDataType == acdtRecordT;
    std::vector<TVar_Grid_Row> rows;
    rows.reserve(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) {
      TVar_Grid_Row r;
      r.entry = std::move(entries[k]);
      r.Id = v.Id;
      // Every row of a variable carries the variable's Id and its subindex-access flag.
      r.SindAccSupp = v.Get_SubIndAccSup(&I, VarRef);
      r.TotBitLen = r.entry.total_bit_length;
      const std::string var_desc = I.GetDesc_ExtTextCol(VarRef, v.Description);
      // Row 0 is the whole variable: its default comes from the reference when the reference gives
      // one, and from the variable otherwise.
      if (k == 0) {
        r.BitOff = "0";
        r.Default = ref && !ref->DefaultValue.empty() ? ref->DefaultValue : v.DefaultValue;
        r.Description = var_desc;
      } else if (record) {
        r.BitOff = r.entry.bit_offset;
        // Record rows follow the items in file order, so row k belongs to item k-1. Its default is
        // the matching RecordItemInfoList entry, or none.
        const TRecordItem* item = k - 1 < c->Arr_RecItem.size() ? c->Arr_RecItem[k - 1].get() : nullptr;
        r.Description = item ? I.GetDesc_ExtTextCol(VarRef, item->Description) : std::string();
        for (const auto& info : v.RecordItemInfoList)
          if (item && info->Subindex == item->SubIndex) {
            r.Default = info->DefaultValue;
            break;
          }
      } else {
        // Array element rows share the whole variable's description and bit offset "0", and they
        // get no default.
        r.BitOff = "0";
        r.Description = var_desc;
      }
      rows.push_back(std::move(r));
    }
    groups.push_back(std::move(rows));
  });
  return groups;
}

void TIOLink_Set_Access::Insert_Variable(int index, const TVariable& aVar, const TVariable* /*refVar*/, bool VarRef,
                                         const TIODD& IODD) {
  // Appends the variable's entries to the channel's list.
  if (!Valid(index)) return;
  Make_Var_Entries(aVar, VarRef, IODD, Channels[static_cast<size_t>(index)].Var_List);
}

void TIOLink_Set_Access::Add_Name_to_Configuration_Variables(int index) {
  const TIODD* I = IODD_Of(index);
  if (!I || !Valid(index)) return;
  // The fresh entries are built the same way Create_List_Variables builds them, so they line up
  // place by place with a stored list made that way.
  std::vector<TVarObjValue> fresh;
  For_Each_Variable(*I, [&](const TVariable& v, const TVariable*, bool VarRef) {
    Make_Var_Entries(v, VarRef, *I, fresh);
  });
  // Only Name and VarType are copied; the values, places and flags the user set are kept.
  Copy_Names(fresh, Channels[static_cast<size_t>(index)].Var_List,
             [](const TVarObjValue& a, const TVarObjValue& b) { return a.Index == b.Index && a.SubIndex == b.SubIndex; });
}

// ===========================================================================
// Process data

int CopyValueRangeList(std::optional<std::vector<TSingleValue>>& NewList,
                       const std::vector<TSingleValue>* ExistentList) {
  // A missing or empty source leaves NewList as it was, and the result is always 0.
  if (!ExistentList || ExistentList->empty()) return 0;
  NewList.emplace(*ExistentList);
  return 0;
}

// Also clamps the channel's ProcDataCondition: an index outside the variant list becomes 0 and is
// stored back.
const TProcessData* TIOLink_Set_Access::Selected_Variant(int index) {
  const TIODD* I = IODD_Of(index);
  if (!I || !Valid(index)) return nullptr;
  const auto& list = I->ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
  // A device without process-data variants gives nullptr.
  if (list.empty()) return nullptr;
  int& cond = Channels[static_cast<size_t>(index)].ProcDataCondition;
  if (cond < 0 || static_cast<size_t>(cond) >= list.size()) cond = 0;
  return list[static_cast<size_t>(cond)].get();
}

int TIOLink_Set_Access::Create_List_ProcessDataIn(int index, int add_Data) {
  const TProcessData* pd = Selected_Variant(index);
  // Returns add_Data unchanged when there is no selected variant or no input element, and
  // otherwise the next free byte after the input entries.
  if (!pd || !pd->ProcessDataIn) return add_Data;
  return Insert_ProcessData(index, *pd->ProcessDataIn, true, *IODD_Of(index), add_Data);
}

int TIOLink_Set_Access::Create_List_ProcessDataOut(int index, int add_Data) {
  const TProcessData* pd = Selected_Variant(index);
  // Works like the input side, for the output element on the output area.
  if (!pd || !pd->ProcessDataOut) return add_Data;
  return Insert_ProcessData(index, *pd->ProcessDataOut, false, *IODD_Of(index), add_Data);
}

int TIOLink_Set_Access::Insert_ProcessData(int index, const TProcessDataInOut& aProccData, bool ProcessDataIN,
                                           const TIODD& IODD, int add_Data) {
  if (!Valid(index)) return add_Data;
  std::vector<TProcDataObjValue> made;
  const int next = Make_PD_Entries(aProccData, ProcessDataIN, IODD, add_Data, made);
  // When nothing was made, the list, even an absent one, stays as it was.
  if (made.empty()) return next;
  auto& list = Channels[static_cast<size_t>(index)].PD_List(ProcessDataIN);
  // An absent list is created first, and the new entries go after any entries already there.
  if (!list) list.emplace();
  if (list->empty()) {
    *list = std::move(made);
  } else {
    list->reserve(list->size() + made.size());
    for (auto& p : made) list->push_back(std::move(p));
  }
  return next;
}

std::string Condition_Item_Text(const TIODD& IODD, const TProcessData& PD) {
  // A variant without a condition is described from a default condition.
  static const TCondition kNone;
  const TCondition& c = PD.Condition ? *PD.Condition : kNone;
  // When the condition's variable is found by id, its name is shown, using the standard variable's
  // name for a reference; otherwise the raw id, subindex and value are shown.
  if (const TVariable* v = IODD.ProfileBody.DeviceFunction.VariableCollection.Get_Variables_IDs(c.VariableId)) {
    std::string name_id = v->Name;
    if (v->VarType == vtStdVarRef)
      if (const TVariable* sv = v->Get_Index_Var_Ref(&IODD)) name_id = sv->Name;
    return "Var Name : " + IODD.GetDesc_ExtTextCol2(name_id) + ", SubIndex : " + c.SubIndex +
           ", Value : " + std::to_string(c.Value);
  }
  return c.VariableId + " " + c.SubIndex + " " + std::to_string(c.Value);
}

std::vector<std::string> TIOLink_Set_Access::Condition_Items(int index) const {
  std::vector<std::string> items;
  const TIODD* I = IODD_Of(index);
  if (!I) return items;
  // One text per variant, in list order, so an item's place is the variant index that
  // CB_PD_ConditionListChange takes.
  for (const auto& pd : I->ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List)
    items.push_back(Condition_Item_Text(*I, *pd));
  return items;
}

bool TIOLink_Set_Access::CB_PD_ConditionListChange(int index, int item) {
  const TIODD* I = IODD_Of(index);
  if (!I || !Valid(index)) return false;
  const auto& list = I->ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
  if (item < 0 || static_cast<size_t>(item) >= list.size()) return false;
  TChannel_IOLink& ch = Channels[static_cast<size_t>(index)];
  // Choosing a variant drops the current process data and rebuilds both lists from byte 0.
  // Calc_Auto_Position then places them again on models that place automatically.
  ch.ProcDataCondition = item;
  ch.ProcessData_Erase();
  Create_List_ProcessDataIn(index, 0);
  Create_List_ProcessDataOut(index, 0);
  Calc_Auto_Position();
  return true;
}

void TIOLink_Set_Access::Add_Name_to_Configuration_ProcessData(int index) {
  const TProcessData* pd = Selected_Variant(index);
  if (!pd) return;
  // Selected_Variant returned a variant, so the device exists here.
  const TIODD& I = *IODD_Of(index);
  TChannel_IOLink& ch = Channels[static_cast<size_t>(index)];
  auto same = [](const TProcDataObjValue& a, const TProcDataObjValue& b) {
    return a.variableId == b.variableId && a.SubIndex == b.SubIndex;
  };
  // The input and output lists are handled alike, and a side without an element or without a
  // stored list is skipped.
  for (const bool in : {true, false}) {
    const auto& element = in ? pd->ProcessDataIn : pd->ProcessDataOut;
    auto& stored = ch.PD_List(in);
    if (!element || !stored) continue;
    std::vector<TProcDataObjValue> fresh;
    // Rebuilt from byte 0; only names and types are taken, so these positions do not matter.
    Make_PD_Entries(*element, in, I, 0, fresh);
    Copy_Names(fresh, *stored, same);
  }
}

void TIOLink_Set_Access::Add_Name_to_Configuration() {
  // Channels without a device are skipped.
  for (int i = 0; i < static_cast<int>(Channels.size()); ++i) {
    if (!IODD_Of(i)) continue;
    Add_Name_to_Configuration_Variables(i);
    Add_Name_to_Configuration_ProcessData(i);
  }
}

// ===========================================================================
// Events

int TIOLink_Set_Access::Create_List_Event(int index, int add_Data) {
  const TIODD* I = IODD_Of(index);
  if (!I || !Valid(index)) return add_Data;
  const TEventCollection& ec = I->ProfileBody.DeviceFunction.EventCollection;
  // One bit counter runs over both lists, so the device's events continue in the byte where the
  // standard events stopped.
  int bit = 0;
  // Standard event references come first, then the device's own events, and null entries are
  // skipped.
  for (const TEventData* e : ec.StdEventRef_List)
    if (e) Insert_Event(index, *e, true, *I, add_Data, bit);
  for (const auto& e : ec.Event_List)
    if (e) Insert_Event(index, *e, false, *I, add_Data, bit);
  // A partly used last byte counts as taken: 10 events from byte 5 return 7.
  if (bit > 0) ++add_Data;
  return add_Data;
}

void TIOLink_Set_Access::Insert_Event(int index, const TEventData& aEvent, bool EventRef, const TIODD& IODD,
                                      int& add_Data, int& Bit) {
  if (!Valid(index)) return;
  TEventObjValue e;
  e.RealCode = aEvent.Code;
  e.Code = std::to_string(aEvent.Code);
  e.Name = IODD.GetDesc_ExtTextCol(EventRef, aEvent.Name);
  e.Description = IODD.GetDesc_ExtTextCol(EventRef, aEvent.Description);
  e.EventType = aEvent.EventType;
  // Each event takes the current bit, and eight fill a byte: 10 events from byte 5 fill bits 0-7
  // of byte 5 and bits 0-1 of byte 6.
  e.Position = std::to_string(add_Data);
  e.Bit = std::to_string(Bit);
  Channels[static_cast<size_t>(index)].Event_List.push_back(std::move(e));
  // After bit 7, the next event moves to bit 0 of the next byte through the caller's add_Data.
  if (++Bit > 7) {
    Bit = 0;
    ++add_Data;
  }
}
