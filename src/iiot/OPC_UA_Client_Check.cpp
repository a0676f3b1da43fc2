#include "iiot/OPC_UA_Client_Check.h"

#include <algorithm>
#include <optional>

#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace iiot {

namespace {

// A decimal integer (optional sign, digits only, nothing around them).
std::optional<int64_t> Decimal(const std::string& s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (i >= s.size() || s.size() - i > 18) return std::nullopt;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return std::nullopt;
  return std::stoll(s);
}

bool Int_In(const std::string& s, int64_t lo, int64_t hi) {
  const auto v = Decimal(s);
  return v && *v >= lo && *v <= hi;
}

bool Blank(const std::string& s) { return Trim(s).empty(); }

constexpr int64_t Big = INT32_MAX;

// Last of a variable's checks: the node identifier and the namespace index.
// The model holds them parsed only when they fit their fields; a text that
// does not is refused here, never cut. `first` is the table's first text of
// the three (numeric identifier, GUID, namespace index).
int Check_Node(const TOPC_UA_Variable& v, int first) {
  if (v.nodeIdText) return v.identifierType == 4 ? first + 1 : first;
  if (v.nameSpaceText) return first + 2;
  return 0;
}

int Check_Read(const TOPC_UA_Variable& v) {
  if (Blank(v.VarArray)) return 4819;
  const bool string_type = OPC_UA_Is_String_Type(v.VarType());
  if (Upper_Case(Trim(v.VarArray)) == "ARRAY") {
    if (string_type) return 4822;
    if (!Int_In(v.Start, 0, Big)) return 4823;
    if (!Int_In(v.Len, 0, Big)) return 4824;
  } else if (string_type) {
    if (!Int_In(v.Start, 0, Big)) return 4820;
    if (!Int_In(v.Len, 0, Big)) return 4821;
  }
  if (Blank(v.Time)) return 4797;
  if (!Int_In(v.Time, 1, Big)) return 4798;
  if (Blank(v.Position)) return 4799;
  if (!Int_In(v.Position, 0, OPC_UA_Max_Position)) return 4800;
  if (Blank(v.StartBit)) return 4833;
  if (!Int_In(v.StartBit, 0, 7)) return 4834;
  return Check_Node(v, 4840);
}

int Check_Write(const TOPC_UA_Variable& v) {
  if (OPC_UA_Is_String_Type(v.VarType()) && !Int_In(v.Len, 1, 100)) return 4837;
  if (v.OnTimer == "Y") {
    if (Blank(v.Time)) return 4801;
    if (!Int_In(v.Time, 1, Big)) return 4802;
  } else if (!Blank(v.Time) && !Int_In(v.Time, 0, Big)) {
    return 4802;  // the image stores a time given without On Timer as well
  }
  if (Blank(v.Position)) return 4803;
  if (!Int_In(v.Position, 0, OPC_UA_Max_Position)) return 4804;
  if (Blank(v.StartBit)) return 4835;
  if (!Int_In(v.StartBit, 0, 7)) return 4836;
  return Check_Node(v, 4843);
}

std::string Message(int n, size_t server, size_t var) {
  const int s = static_cast<int>(server + 1), v = static_cast<int>(var + 1);
  if (n == 4800 || n == 4804) return Format_Text(n, s, v, OPC_UA_Max_Position);
  return Format_Text(n, s, v);
}

}  // namespace

std::string Check_OPC_UA_Client(const std::vector<TOPC_UA_Server>& servers) {
  for (size_t s = 0; s < servers.size(); ++s) {
    const auto& r = servers[s].Var_List_R;
    for (size_t i = 0; i < r.size(); ++i)
      if (r[i].Enable)
        if (const int n = Check_Read(r[i])) return Message(n, s, i);
    const auto& w = servers[s].Var_List_W;
    for (size_t i = 0; i < w.size(); ++i)
      if (w[i].Enable)
        if (const int n = Check_Write(w[i])) return Message(n, s, i);
  }
  return {};
}

int GetLenVarType(const std::string& type) {
  const std::string t = Upper_Case(type);
  if (t == "STRING" || t == "BYTESTRING") return 20;
  if (t == "BOOLEAN" || t == "INT8" || t == "UINT8" || t == "INT16" || t == "UINT16" || t == "INT32" ||
      t == "UINT32" || t == "FLOAT" || t == "INT64" || t == "UINT64" || t == "DOUBLE" || t == "DATETIME" ||
      t == "GUID")
    return static_cast<int>(OPC_UA_Client_Type_Length(t));
  return 0;
}

int Mapped_Bytes(const TOPC_UA_Variable& v, bool read) {
  const std::string type = v.VarType();
  const int L = static_cast<int>(OPC_UA_Client_Type_Length(type));
  const auto len = Decimal(v.Len);
  if (read && v.VarArray == "Array") {
    const auto start = Decimal(v.Start);
    return (len && start) ? static_cast<uint16_t>(*len * L) : L;
  }
  if (OPC_UA_Is_String_Type(type)) return len ? static_cast<uint16_t>(*len) : L;
  return L;
}

namespace {
int End_Of(const TOPC_UA_Variable& v, bool read) {
  const auto p = Decimal(v.Position);
  const int64_t pos = p ? *p : 0;
  return static_cast<int>(std::clamp<int64_t>(pos, 0, Big - 0x20000) +
                          std::max(GetLenVarType(v.VarType()), Mapped_Bytes(v, read)));
}
}  // namespace

void Start_Position(const std::vector<TOPC_UA_Server>& servers, int index, int& sp_read, int& sp_write) {
  sp_read = 0;
  sp_write = 0;
  for (int s = 0; s < index && s < static_cast<int>(servers.size()); ++s) {
    for (const auto& v : servers[static_cast<size_t>(s)].Var_List_R) sp_read = std::max(sp_read, End_Of(v, true));
    for (const auto& v : servers[static_cast<size_t>(s)].Var_List_W) sp_write = std::max(sp_write, End_Of(v, false));
  }
}

void Auto_Position(std::vector<TOPC_UA_Server>& servers, int index) {
  if (index < 0 || index >= static_cast<int>(servers.size())) return;
  int sp_read = 0, sp_write = 0;
  Start_Position(servers, index, sp_read, sp_write);
  for (auto& v : servers[static_cast<size_t>(index)].Var_List_R) {
    v.Position = std::to_string(sp_read);
    sp_read += std::max(GetLenVarType(v.VarType()), Mapped_Bytes(v, true));
  }
  for (auto& v : servers[static_cast<size_t>(index)].Var_List_W) {
    v.Position = std::to_string(sp_write);
    sp_write += std::max(GetLenVarType(v.VarType()), Mapped_Bytes(v, false));
  }
}

}  // namespace iiot
