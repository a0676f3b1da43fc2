// The menus of a device description: the look-ups of its menu collection
// and the collection of the values that the four role menus (identification,
// parameter, observation, diagnosis) read and write, with their defaults.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/UConverters.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "iolink/UIOLink_IODD_Shared.h"

using namespace iodd_shared;

// ===========================================================================
// Menus: collecting the values of the role menus

TMenu* TMenuCollection::Find_Menu(const std::string& id) const {
  for (const auto& m : Menu_List)
    if (m->Id == id) return m.get();
  return nullptr;
}

TDataType* TMenuCollection::GetDataType(const TVariable* V, const TIODD* a) {
  if (!V || !V->DataType) return nullptr;
  if (!V->DataType->IsDataTypeRef) return V->DataType.get();
  if (!a) return nullptr;
  TDataType* dt = a->SD_DataTypeCollection.Get_DataType(V->DataType->Ref_DataTypeId);
  if (!dt) dt = a->ProfileBody.DeviceFunction.DataTypeCollection.Get_DataType(V->DataType->Ref_DataTypeId);
  return dt;
}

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

namespace {

// A value of the menus: a variable and a sub-index ("" for the whole variable).
struct Value_Key {
  std::string_view id, sub;
  bool operator==(const Value_Key&) const = default;
};

struct Value_Key_Hash {
  size_t operator()(const Value_Key& k) const {
    const size_t h = std::hash<std::string_view>{}(k.id);
    return h ^ (std::hash<std::string_view>{}(k.sub) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
  }
};

// Variables of one list by id, first of each id; the list must outlive it
// and keep its ids.
class Var_Index {
 public:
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
    auto it = std::lower_bound(menus.begin(), menus.end(), id,
                               [](const std::pair<std::string_view, size_t>& a, std::string_view k) { return a.first < k; });
    return it != menus.end() && it->first == id ? static_cast<ptrdiff_t>(it->second) : -1;
  }
};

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
  std::vector<char> visited;  // per position in Menu_List
};

int Find_Var(Collect_Context& c, const std::string& id, const std::string& sub) {
  auto it = c.shared.index.find(Value_Key{id, sub});
  return it == c.shared.index.end() ? -1 : it->second;
}

void Append_Var(Collect_Context& c, std::unique_ptr<TMenuSetVar> v) {
  c.shared.index.emplace(Value_Key{v->VariableID, v->SubIndex}, static_cast<int>(c.ListVar.size()));
  c.ListVar.push_back(std::move(v));
}

// The variable of an id: the standard definition's variable when the device
// refers to it (taking the reference's default value and fixed length), else
// the device's own; looked up in the indexes of the collection run.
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

bool Skip_Ref(const Collect_Context& c, const std::string& VariableId) {
  if (!c.ReadVar) return true;
  if (c.ObservePD && VariableId != "V_ProcessDataInput" && VariableId != "V_ProcessDataOutput") return true;
  return false;
}

// Bits of one array element: the fixed length of a string, the bit length of
// an integer, and the length of its type for the types that have no bitLength
// attribute (1 for a Boolean, 32 for a float, 64 for the times).
int Element_Bits(const TSimpleDataType* E) { return E ? E->GetLengthData() : 0; }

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
          nv.SubIndexAccessSupLen = static_cast<int>(((static_cast<int64_t>(L) + 7) / 8) * n);
          nv.SubIndexAccSupBitOffset = static_cast<int>(static_cast<int64_t>(k - 1) * L);
        }
      });
    }
  } else {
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
  if (!btn && c.ListObj.size() - first == items)
    c.shared.listed.emplace(r.VariableId, std::vector<TMenuObjRef>(c.ListObj.begin() + static_cast<ptrdiff_t>(first), c.ListObj.end()));
}

// A single item (record item or array element `sub`) of V: when V's type
// states that its items cannot be reached by sub-index, the item is read and
// written within the whole variable: its length and the item's own bit
// offset, as for the items of a whole-variable reference.
void Item_Access(TMenuSetVar& nv, const TVariable* V, int sub, const TIODD* a) {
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
  Collect_Menu(c, r.MenuId, depth + 1);
}

void Collect_Menu(Collect_Context& c, const std::string& MenuName, int depth) {
  if (depth > IODD_Max_Menu_Depth) return;
  const ptrdiff_t pos = c.shared.Menu_Position(MenuName);
  if (pos < 0) return;
  if (c.visited.size() != c.col->Menu_List.size()) c.visited.assign(c.col->Menu_List.size(), 0);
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

Collect_Shared Make_Shared(const TMenuCollection& col, const std::vector<std::unique_ptr<TMenuSetVar>>& ListVar,
                           const TVariableCollection& VarCol, const TVariableCollection& SDVarCol) {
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
    if (!V || V->VarType == vtStdVarRef) continue;
    const TDataType* DT = nullptr;
    if (V->DataType && !V->DataType->IsDataTypeRef)
      DT = V->DataType.get();
    else {
      DT = V->GetDataTypeRef(this, false);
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
    if (!iodd::Parse_Int32(E.SubIndex, sub) || sub < 0) continue;
    const TComplexDataType& C = *DT->ComplexDataType;
    if (C.ActualComplexDataType == acdtRecordT) {
      std::string D;
      for (const auto& rii : V->RecordItemInfoList)
        if (rii->Subindex == sub) {
          D = rii->DefaultValue;
          break;
        }
      if (D.empty()) continue;
      for (const auto& R : C.Arr_RecItem) {
        if (R->SubIndex != sub) continue;
        // An item that names its type takes the named type's length and kind.
        const TSimpleDataType* S = Resolve_Simple(this, R->SimpleTD.get());
        E.BitLenght = S ? S->BitLength : 0;
        E.Value = Default_Value(S, D);
      }
    } else if (const TSimpleDataType* E0 = Resolve_Simple(this, C.Element_Type())) {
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
