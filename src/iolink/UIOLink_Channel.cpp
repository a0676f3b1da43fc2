/*
 * Implements the lookups and clearing of the IO-Link channel model. Parameter entries are found by
 * (Index, SubIndex) and process-data entries by (variableId, SubIndex), each through its own
 * TKey_Index. That index answers with the first matching position and rebuilds itself when the
 * list's buffer address or length changes. The typed getters go through Find_Var or PD_Get_Index
 * and return an empty text or a fixed default when nothing matches. The erase methods clear each
 * list together with its index. Unread and Chosen keep the list of port words the loaded file left
 * out.
 */
#include "iolink/UIOLink_Channel.h"

#include <algorithm>
#include <string_view>

#include <utility>

#include "common/UConverters.h"

// True only when the attribute was present and its text, upper-cased, is "0" or "FALSE". For
// example "false" gives true, while "1" or an absent attribute gives false.
bool TVarObjValue::Whole_Only() const {
  const std::string sup = Upper_Case(subindexAccessSupported);
  return SubindexAccSupPresent && (sup == "0" || sup == "FALSE");
}

// The length prefix keeps pairs apart that concatenate to the same text: ("ab","c") gives "2:abc"
// and ("a","bc") gives "1:abc".
std::string TKey_Index::Join(const std::string& a, const std::string& b) {
  std::string k = std::to_string(a.size());
  k += ':';
  k += a;
  k += b;
  return k;
}

namespace {

using Key_Pair = std::pair<const std::string&, const std::string&>;

// One lasting empty text, so that PD_Field can take its default by reference without a temporary
// per call.
const std::string& Empty_Text() {
  static const std::string e;
  return e;
}

// Applies f to the first parameter entry with this key; when there is none, the result is an empty
// text and f is not called.
template <typename F>
std::string Var_Field(const TChannel_IOLink& c, const std::string& Index, const std::string& SubIndex, F f) {
  const TVarObjValue* v = c.Find_Var(Index, SubIndex);
  return v ? f(*v) : std::string();
}

}  // namespace

// The lambda lets the index read Var_List's keys by position. The result is -1 when no entry
// matches.
int TChannel_IOLink::Get_Index(const std::string& Index, const std::string& SubIndex) const {
  return FVar_Index.Find(Var_List, Index, SubIndex,
                         [this](size_t i) { return Key_Pair(Var_List[i].Index, Var_List[i].SubIndex); });
}

// The pointer points into Var_List, so it is valid only until that vector reallocates or is
// replaced.
TVarObjValue* TChannel_IOLink::Find_Var(const std::string& Index, const std::string& SubIndex) {
  const int i = Get_Index(Index, SubIndex);
  return i < 0 ? nullptr : &Var_List[static_cast<size_t>(i)];
}

const TVarObjValue* TChannel_IOLink::Find_Var(const std::string& Index, const std::string& SubIndex) const {
  const int i = Get_Index(Index, SubIndex);
  return i < 0 ? nullptr : &Var_List[static_cast<size_t>(i)];
}

// An absent entry reads as false; the three getters that follow behave the same way.
bool TChannel_IOLink::Get_Enable(const std::string& Index, const std::string& SubIndex) const {
  const TVarObjValue* v = Find_Var(Index, SubIndex);
  return v && v->Enable;
}
bool TChannel_IOLink::Get_On_CMD(const std::string& Index, const std::string& SubIndex) const {
  const TVarObjValue* v = Find_Var(Index, SubIndex);
  return v && v->On_CMD;
}
bool TChannel_IOLink::Get_On_Change(const std::string& Index, const std::string& SubIndex) const {
  const TVarObjValue* v = Find_Var(Index, SubIndex);
  return v && v->On_Change;
}
bool TChannel_IOLink::Get_On_Timer(const std::string& Index, const std::string& SubIndex) const {
  const TVarObjValue* v = Find_Var(Index, SubIndex);
  return v && v->On_Timer;
}
// An absent entry gives an empty text; so do the six getters below.
std::string TChannel_IOLink::Get_Value(const std::string& Index, const std::string& SubIndex) const {
  return Var_Field(*this, Index, SubIndex, [](const TVarObjValue& v) { return v.Value; });
}
std::string TChannel_IOLink::Get_Position(const std::string& Index, const std::string& SubIndex) const {
  return Var_Field(*this, Index, SubIndex, [](const TVarObjValue& v) { return v.Position; });
}
std::string TChannel_IOLink::Get_Bit(const std::string& Index, const std::string& SubIndex) const {
  return Var_Field(*this, Index, SubIndex, [](const TVarObjValue& v) { return v.Bit; });
}
std::string TChannel_IOLink::Get_Time(const std::string& Index, const std::string& SubIndex) const {
  return Var_Field(*this, Index, SubIndex, [](const TVarObjValue& v) { return v.Time; });
}
std::string TChannel_IOLink::Get_ReadTime(const std::string& Index, const std::string& SubIndex) const {
  return Var_Field(*this, Index, SubIndex, [](const TVarObjValue& v) { return v.ReadTime; });
}
std::string TChannel_IOLink::Get_ReadPos(const std::string& Index, const std::string& SubIndex) const {
  return Var_Field(*this, Index, SubIndex, [](const TVarObjValue& v) { return v.ReadPos; });
}
std::string TChannel_IOLink::Get_ReadBit(const std::string& Index, const std::string& SubIndex) const {
  return Var_Field(*this, Index, SubIndex, [](const TVarObjValue& v) { return v.ReadBit; });
}

// An absent (nullopt) list gives -1 without touching its index. In and Out keep separate indexes,
// so lookups that alternate between the two directions do not force rebuilds.
int TChannel_IOLink::PD_Get_Index(bool PdIn, const std::string& VarId, const std::string& SubIndex) const {
  const auto& l = PD_List(PdIn);
  if (!l) return -1;
  const std::vector<TProcDataObjValue>& v = *l;
  return (PdIn ? FPDIn_Index : FPDOut_Index).Find(v, VarId, SubIndex, [&v](size_t i) {
    return Key_Pair(v[i].variableId, v[i].SubIndex);
  });
}

TProcDataObjValue* TChannel_IOLink::PD_Find(bool PdIn, const std::string& VarId, const std::string& SubIndex) {
  const int i = PD_Get_Index(PdIn, VarId, SubIndex);
  // PD_Get_Index returned a position, so the list is present and the dereference of the optional
  // holds.
  return i < 0 ? nullptr : &(*PD_List(PdIn))[static_cast<size_t>(i)];
}

namespace {
template <typename F>
std::string PD_Field(const TChannel_IOLink& c, bool PdIn, const std::string& VarId, const std::string& SubIndex,
                     const std::string& def, F f) {
  const int i = c.PD_Get_Index(PdIn, VarId, SubIndex);
  // The default is fixed per getter: "1" for gradient, "0" for offset and "" for the rest. This is
  // so even though a new TProcDataObjValue starts with unitCode "-1" and position "0".
  return i < 0 ? def : f((*c.PD_List(PdIn))[static_cast<size_t>(i)]);
}
}  // namespace

std::string TChannel_IOLink::PD_Get_Gradient(bool PdIn, const std::string& VarId, const std::string& SubIndex) const {
  return PD_Field(*this, PdIn, VarId, SubIndex, "1", [](const TProcDataObjValue& p) { return p.gradient; });
}
std::string TChannel_IOLink::PD_Get_Offset(bool PdIn, const std::string& VarId, const std::string& SubIndex) const {
  return PD_Field(*this, PdIn, VarId, SubIndex, "0", [](const TProcDataObjValue& p) { return p.offset; });
}
std::string TChannel_IOLink::PD_Get_UnitCode(bool PdIn, const std::string& VarId, const std::string& SubIndex) const {
  return PD_Field(*this, PdIn, VarId, SubIndex, Empty_Text(), [](const TProcDataObjValue& p) { return p.unitCode; });
}
std::string TChannel_IOLink::PD_Get_Position(bool PdIn, const std::string& VarId, const std::string& SubIndex) const {
  return PD_Field(*this, PdIn, VarId, SubIndex, Empty_Text(), [](const TProcDataObjValue& p) { return p.position; });
}
std::string TChannel_IOLink::PD_Get_Bit(bool PdIn, const std::string& VarId, const std::string& SubIndex) const {
  return PD_Field(*this, PdIn, VarId, SubIndex, Empty_Text(), [](const TProcDataObjValue& p) { return p.bit; });
}

// SubIndex is used here as a 0-based list position. A negative position or one at or beyond the
// end gives "", as does an absent list.
std::string TChannel_IOLink::PD_Get_Position_Arr(bool PdIn, const std::string& /*VarId*/, int SubIndex) const {
  const auto& l = PD_List(PdIn);
  if (!l || SubIndex < 0 || static_cast<size_t>(SubIndex) >= l->size()) return std::string();
  return (*l)[static_cast<size_t>(SubIndex)].position;
}

std::string TChannel_IOLink::PD_Get_Bit_Arr(bool PdIn, const std::string& /*VarId*/, int SubIndex) const {
  const auto& l = PD_List(PdIn);
  if (!l || SubIndex < 0 || static_cast<size_t>(SubIndex) >= l->size()) return std::string();
  return (*l)[static_cast<size_t>(SubIndex)].bit;
}

// A linear scan that returns the first event whose RealCode equals Code.
int TChannel_IOLink::Event_Get_Index(int Code) const {
  for (size_t i = 0; i < Event_List.size(); ++i)
    if (Event_List[i].RealCode == Code) return static_cast<int>(i);
  return -1;
}

// The indexes are reset too: a new list could occupy the same address with the same length, which
// Find would otherwise take as unchanged.
void TChannel_IOLink::ProcessData_Erase() {
  ProcDataIn_List.reset();
  ProcDataOut_List.reset();
  FPDIn_Index.Reset();
  FPDOut_Index.Reset();
}

namespace {

// The test of an unread word for the attribute `attribute`.
auto Word_Of(const char* attribute) {
  // The attribute texts are compared by content, not by pointer, so equal words from different
  // string literals match.
  return [attribute](const TChannel_IOLink::Unread_Word& w) { return std::string_view(w.attribute) == attribute; };
}

}  // namespace

bool TChannel_IOLink::Unread(const char* attribute) const {
  return std::ranges::any_of(Unread_Words, Word_Of(attribute));
}

// Removes every unread word for that attribute, not only the first one.
void TChannel_IOLink::Chosen(const char* attribute) { std::erase_if(Unread_Words, Word_Of(attribute)); }

// Clears everything taken from or kept for the device's description, including the raw stored
// settings and their read positions. Identity and pin fields are kept.
void TChannel_IOLink::Erase_Device_Lists() {
  Var_List.clear();
  FVar_Index.Reset();
  ProcessData_Erase();
  Event_List.clear();
  Keep_Stored_Device = false;
  Stored_Device_Xml.clear();
  Stored_In.clear();
  Stored_Out.clear();
  Stored_Events.clear();
  Stored_Read.reset();
}
