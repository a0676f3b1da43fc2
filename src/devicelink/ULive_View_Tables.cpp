/*
 * Turns a decoded IODD model and the values read from a device into the rows of the live view's
 * grids, and checks and prepares edited values for a write. For parameters, ShowDataSection walks
 * a menu tree and adds one grid row and one TRowObject per simple variable, record item or array
 * element; it continues the shared row counter, so grid row r always belongs to rows[r - 1]. For
 * process data, PrepareProcessData builds TRowPDObject lists from the selected ProcessData, and
 * ShowProcessData decodes their values from a byte image made by PD_In_Image. Before a write,
 * CheckParamTable and CheckPDOutValues validate the Value cells, and SetWriteValues or
 * Set_Button_Write store write values on the model's menu variables. Number text uses the caller's
 * decimal separator on output and accepts either ',' or '.' on input.
 */
#include "devicelink/ULive_View_Tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unordered_map>

#include "devicelink/UIOLink_UnitList.h"
#include "devicelink/ULiveData_Codecs.h"
#include "devicelink/ULiveData_Protocol.h"
#include "platform/Messages.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

// --- Numbers -----------------------------------------------------------------------

std::string Live_Number_Text(long double v, char sep) {
  // NaN and infinities get fixed texts, because the printf form of these values differs between C
  // libraries.
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  char buf[64];
  // Fifteen significant digits without trailing zeros, so 0.1 stored as a double prints as "0.1"
  // and not as its full binary expansion.
  std::snprintf(buf, sizeof buf, "%.15Lg", v);
  std::string s = buf;
  // Exponent form as "1E20" / "1E-7".
  const size_t e = s.find('e');
  // Example: 1e20 prints as "1e+20"; the mantissa is "1" and the exponent "+20", the sign is
  // dropped and it becomes "1E20"; 1e-7 prints as "1e-07" and becomes "1E-7".
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e), ex = s.substr(e + 1);
    bool neg = !ex.empty() && ex[0] == '-';
    if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) ex.erase(0, 1);
    // Leading zeros of the exponent are removed, but at least one digit always stays: for "00",
    // find_first_not_of gives npos and the min keeps the last '0'.
    ex.erase(0, std::min(ex.find_first_not_of('0'), ex.size() - 1));
    s = mant + "E" + (neg ? "-" : "") + ex;
  }
  // A negative zero would otherwise show as "-0".
  if (s == "-0") s = "0";
  for (char& c : s)
    if (c == '.') c = sep;
  return s;
}

// Accepts both decimal separators, so "1,5" and "1.5" both give 1.5. On false, `value` is left
// unchanged.
bool Live_Text_Number(const std::string& text, double& value) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  // Every comma becomes a point, so "1,000.5" turns into "1.000.5", which strtod does not consume
  // to the end, and the text is rejected.
  for (char& c : t)
    if (c == ',') c = '.';
  // Plain decimal notation with an optional exponent; no hexadecimal, no
  // "inf"/"nan".
  for (char c : t)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The whole text must be consumed and the result finite: "1.2.3" stops early and "1e400"
  // overflows to infinity, and both return false.
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// Falls back to `def` for empty, non-numeric or non-finite text.
double ConvStrToFloatDef(const std::string& text, double def) {
  double v = 0;
  return Live_Text_Number(text, v) ? v : def;
}

// Octet strings are shown as hex text; any other variant alternative gives an empty text.
std::string Menu_Value_Text(const TMenuValue& v, char sep) {
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) return Live_Number_Text(*d, sep);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* o = std::get_if<std::vector<uint8_t>>(&v)) return Octets_To_Hex(o->data(), o->size());
  return {};
}

namespace {

// The read value as a number (Booleans 1/0, texts when they are numbers).
bool Menu_Value_Number(const TMenuValue& v, long double& out) {
  // A text counts as a number only when Live_Text_Number accepts it, so "12,5" reads as 12.5 and
  // "abc" gives false.
  if (const auto* b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
  if (const auto* i = std::get_if<int64_t>(&v)) return out = static_cast<long double>(*i), true;
  if (const auto* d = std::get_if<double>(&v)) return out = *d, true;
  if (const auto* s = std::get_if<std::string>(&v)) {
    double d = 0;
    if (Live_Text_Number(*s, d)) return out = d, true;
  }
  return false;
}

// Only "TRUE" or "1", in any case and with surrounding blanks; every other text counts as false.
bool Is_True_Text(const std::string& t) {
  const std::string u = Upper_Case(Trim(t));
  return u == "TRUE" || u == "1";
}

// The texts Is_True_Text and CheckParamTable accept as a Boolean entry.
bool Is_Bool_Text(const std::string& t) {
  const std::string u = Upper_Case(Trim(t));
  return u == "TRUE" || u == "FALSE" || u == "1" || u == "0";
}

// Exact, case-sensitive match against the display texts; the first equal label wins and -1 means
// none.
int Label_Index(const std::vector<std::string>& labels, const std::string& text) {
  for (size_t j = 0; j < labels.size(); ++j)
    if (labels[j] == text) return static_cast<int>(j);
  return -1;
}

// x rounded to the nearest integer, halves to the even neighbour; false
// when it does not fit 64 bits.
bool Round_To_Int64(double x, int64_t& out) {
  // nearbyint uses the current rounding mode, round-to-nearest-even by default, so 2.5 gives 2 and
  // 3.5 gives 4.
  const double r = std::nearbyint(x);
  // 2^63 itself is excluded because it does not fit int64_t; the negated test also rejects NaN,
  // whose comparisons are all false.
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
  out = static_cast<int64_t>(r);
  return true;
}

// A data-type reference is looked up in `first`, then in `second`; null when neither collection
// holds the id.
const TDataType* Resolve_Data_Type(const TDataType* dt, const TDataTypeCollection& first,
                                   const TDataTypeCollection* second) {
  if (!dt) return nullptr;
  if (!dt->IsDataTypeRef) return dt;
  const TDataType* r = first.Get_DataType(dt->Ref_DataTypeId);
  if (!r && second) r = second->Get_DataType(dt->Ref_DataTypeId);
  return r;
}

// A simple type, or the simple type of the data type it names.
const TSimpleDataType* Resolve_Simple(const TSimpleDataType* s, const TDataTypeCollection& first,
                                      const TDataTypeCollection* second) {
  // Only one level of reference is followed: a referenced type whose simple type is itself a
  // reference gives null.
  if (!s) return nullptr;
  if (!s->IsSimpleDataRef) return s;
  const TDataType* r = first.Get_DataType(s->DataTypeId);
  if (!r && second) r = second->Get_DataType(s->DataTypeId);
  if (!r || !r->SimpleDataType || r->SimpleDataType->IsSimpleDataRef) return nullptr;
  return r->SimpleDataType.get();
}

// Single values and ranges of a type into a row object (tables of both kinds).
template <typename Row>
void Decode_Single_Values(Row& row, const TSimpleDataType& sdt, const TIODD& a, bool std_texts, bool pd_row) {
  // Fills the row's single-value lists, with the value, the display text and the text id at the
  // same index in each, and its range. The cell type changes only while it is still ctEdit: the
  // first single value makes it a combo list, or an editable combo when a range came before it. A
  // button row is set to ctButton after this and keeps that type.
  int ranges = 0;
  for (const TSingleValue& sv : sdt.SingleValueRange) {
    if (const auto* b = std::get_if<TBooleanValueT>(&sv)) {
      std::string text;
      // Process-data Booleans without a text id are shown and keyed as "True"/"False"; parameter
      // rows always look up the text id.
      if (pd_row && b->Name.empty())
        text = b->Value ? "True" : "False";
      else
        text = a.GetDesc_ExtTextCol(std_texts, b->Name);
      row.BoolValue.push_back(b->Value);
      row.StrDicretoFinal.push_back(text);
      row.StrDicretoId.push_back(pd_row && b->Name.empty() ? text : b->Name);
      if (row.CellType == ctEdit) row.CellType = ctComboList;
    } else if (const auto* i = std::get_if<TIntegerValueRangeT>(&sv)) {
      if (i->ValueType) {
        row.IntValue.push_back(i->Value);
        row.StrDicretoFinal.push_back(a.GetDesc_ExtTextCol(std_texts, i->Name));
        row.StrDicretoId.push_back(i->Name);
        if (row.CellType == ctEdit) row.CellType = ranges > 0 ? ctComboEdit : ctComboList;
      } else {
        ++ranges;
        row.MinInt = i->LowerValue;
        row.MaxInt = i->UpperValue;
      }
    } else if (const auto* f = std::get_if<TFloat32ValueRangeT>(&sv)) {
      if (f->ValueType) {
        row.FloatValue.push_back(f->Value);
        row.StrDicretoFinal.push_back(a.GetDesc_ExtTextCol(std_texts, f->Name));
        row.StrDicretoId.push_back(f->Name);
        if (row.CellType == ctEdit) row.CellType = ranges > 0 ? ctComboEdit : ctComboList;
      } else {
        ++ranges;
        row.MinFloat = f->LowerValue;
        row.MaxFloat = f->UpperValue;
      }
    }
  }
  // A minimum and maximum are shown only for exactly one range; with two or more, the last range's
  // bounds are stored but not used.
  row.MinMaxExist = ranges == 1;
  const TActualSimpleDataType t = sdt.ActualSimpleDataType;
  row.isBoolean = t == asdtBooleanT;
  row.isInteger = t == asdtUIntegerT || t == asdtIntegerT;
  row.isFloat = t == asdtFloat32T;
}

// Display text of the single value equal to `v` by the row's kind, or none.
template <typename Row>
const std::string* Single_Value_Text(const Row& row, long double v) {
  // Compares by the row's kind; the loops stop at the shorter of the value and text lists, so a
  // mismatch in their lengths cannot read past either.
  if (row.isBoolean) {
    for (size_t j = 0; j < row.BoolValue.size() && j < row.StrDicretoFinal.size(); ++j)
      if ((row.BoolValue[j] ? 1 : 0) == v) return &row.StrDicretoFinal[j];
  } else if (row.isInteger) {
    for (size_t j = 0; j < row.IntValue.size() && j < row.StrDicretoFinal.size(); ++j)
      if (static_cast<long double>(row.IntValue[j]) == v) return &row.StrDicretoFinal[j];
  } else if (row.isFloat) {
    // Both sides are narrowed to float first, so a read double 0.1 matches a single value stored
    // as 0.1f.
    for (size_t j = 0; j < row.FloatValue.size() && j < row.StrDicretoFinal.size(); ++j)
      if (static_cast<long double>(row.FloatValue[j]) == static_cast<long double>(static_cast<float>(v)))
        return &row.StrDicretoFinal[j];
  }
  return nullptr;
}

// The text of a button caption's text id: a command button of a standard
// variable is described in the device's own menus and single values, so the
// device description's texts come first, then the standard definitions';
// `unresolved` when neither holds the id.
std::string Button_Caption_Text(const TIODD& a, const std::string& id, const std::string& unresolved) {
  // A result equal to the id itself is taken as unresolved and replaced by the caller's fallback
  // text.
  const std::string text = a.GetDesc_ExtTextCol2(id);
  return text == id ? unresolved : text;
}

template <typename Row>
std::string Min_Max_Text(const Row& row, bool max, char sep) {
  // Empty unless exactly one range was decoded; Booleans, strings and octet strings never show
  // limits.
  if (!row.MinMaxExist) return {};
  if (row.isInteger) return std::to_string(max ? row.MaxInt : row.MinInt);
  if (row.isFloat) return Live_Number_Text(static_cast<double>(max ? row.MaxFloat : row.MinFloat), sep);
  return {};
}

}  // namespace

// --- Conditions and process-data variants --------------------------------------------

TMenuSetVar* FindMenuSetVar(const std::string& var_id, const std::string& sub, const TIODD& a) {
  // Linear search that returns the first variable with both the same id and the same subindex
  // text.
  if (!a.MenuSRSet) return nullptr;
  for (const auto& v : a.MenuSRSet->ListVar)
    if (v->VariableID == var_id && v->SubIndex == sub) return v.get();
  return nullptr;
}

// The subindex is compared as text, so "1" and "01" are different. Example: a stored Boolean true
// gives "TRUE" and matches only value 1; a stored integer 3 matches value 3.
bool ConditionMatches(const std::string& var_id, const std::string& sub, const TIODD& a, int64_t value) {
  const TMenuSetVar* v = FindMenuSetVar(var_id, sub, a);
  if (!v) return false;
  const std::string u = Upper_Case(Menu_Value_Text(v->Value, '.'));
  if (u == "TRUE") return value == 1;
  if (u == "FALSE") return value == 0;
  long double n = 0;
  // A text value must equal the decimal text exactly, so "05" does not match 5.
  if (std::holds_alternative<std::string>(v->Value)) return std::get<std::string>(v->Value) == std::to_string(value);
  return Menu_Value_Number(v->Value, n) && n == static_cast<long double>(value);
}

// A single ProcessData entry is taken regardless of its condition. With several, the first one
// without a condition or with a matching condition wins, and the first entry is the fallback when
// none matches.
const TProcessData* Select_Process_Data(const TIODD& a) {
  const auto& list = a.ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
  if (list.empty()) return nullptr;
  if (list.size() == 1) return list.front().get();
  for (const auto& pd : list) {
    if (!pd->Condition) return pd.get();
    if (ConditionMatches(pd->Condition->VariableId, pd->Condition->SubIndex, a, pd->Condition->Value)) return pd.get();
  }
  return list.front().get();
}

// Both counts are zeroed first, so a null model or one without process data leaves 0/0.
void ReadConfigurationProcessData(const TIODD* a, int& BytePDIn, int& BytePDOut) {
  BytePDIn = BytePDOut = 0;
  const TProcessData* pd = a ? Select_Process_Data(*a) : nullptr;
  if (!pd) return;
  auto bytes = [](const TProcessDataInOut* s) {
    // Bits are rounded up to whole bytes: 12 bits give (12 + 7) / 8 = 2 bytes; a negative bit
    // length counts as 0.
    return s ? static_cast<int>((std::max<int64_t>(s->BitLength, 0) + 7) / 8) : 0;
  };
  BytePDIn = bytes(pd->ProcessDataIn.get());
  BytePDOut = bytes(pd->ProcessDataOut.get());
}

// --- Parameter tables ------------------------------------------------------------------

void Init_Live_Grid(plat::Grid_Model& g, int cols, int first_text) {
  // Row 0 takes the header texts Txt(first_text), Txt(first_text + 1), and so on; row 1 is an
  // empty data row, so the grid never has fewer than two rows.
  g.Set_ColCount(cols);
  g.Set_RowCount(2);
  for (int c = 0; c < cols; ++c) {
    g.Set_Cells(c, 0, Txt(first_text + c));
    g.Set_Cells(c, 1, "");
  }
}

// Keeps the header and one blank data row, and also undoes the read-only state and colour that
// Add_Row may have set on row 1.
void Erase_Live_Grid(plat::Grid_Model& g) {
  g.Set_RowCount(2);
  for (int c = 0; c < g.ColCount(); ++c) {
    g.Set_Cells(c, 1, "");
    g.Set_Read_Only(c, 1, false);
    g.Set_Cell_Colour(c, 1, -1);
  }
}

namespace {

// What one parameter row is built from.
struct Row_Source {
  const TVariable* v = nullptr;        // row variable
  const TVariable* iodd_ref = nullptr; // the IODD's own entry (the reference for a standard variable)
  bool is_std = false;
  // Whole is a simple variable, Record_Item a record item reached through its variable,
  // Array_Element one array element and Item_Ref a menu reference to a single record item; the
  // kind picks the name texts, the default value and the access rule in Add_Row.
  enum Kind { Whole, Record_Item, Array_Element, Item_Ref } kind = Whole;
  const TRecordItem* item = nullptr;
  std::string sub;
  const TSimpleDataType* sdt = nullptr;
  // The menu reference.
  std::string gradient, offset, unit, access;
  const TMenuButton* button = nullptr;
};

// The collected menu variables by id and subindex (the first of each).
class Var_Index {
 public:
  // Builds the lookup once per walk instead of scanning ListVar for every row; emplace keeps the
  // first variable when id and subindex repeat.
  explicit Var_Index(const TIODD& a) {
    if (!a.MenuSRSet) return;
    map_.reserve(a.MenuSRSet->ListVar.size());
    for (const auto& v : a.MenuSRSet->ListVar) map_.emplace(Key(v->VariableID, v->SubIndex), v.get());
  }
  TMenuSetVar* Find(const std::string& id, const std::string& sub) const {
    auto it = map_.find(Key(id, sub));
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  // The NUL separator keeps pairs such as ("A", "12") and ("A1", "2") apart.
  static std::string Key(const std::string& id, const std::string& sub) { return id + '\0' + sub; }
  std::unordered_map<std::string, TMenuSetVar*> map_;
};

// State shared along one menu walk: Numvar is the caller's running row count, and visited holds
// the menus already expanded.
struct Walk {
  const TIODD& a;
  plat::Grid_Model& g;
  int& Numvar;
  TRowList& rows;
  char sep;
  Var_Index vars;
  std::set<std::string> visited;
  // Adding stops at Live_Max_Table_Rows rows in total, counted across all sections that share
  // Numvar.
  bool Full() const { return Numvar >= Live_Max_Table_Rows; }
};

// Maps the IODD access codes to the texts shown in the Access column; an unknown code gives an
// empty text.
std::string Access_Text(const std::string& restriction) {
  const std::string u = Upper_Case(Trim(restriction));
  if (u == "RO") return "Read Only";
  if (u == "RW") return "Read Write";
  if (u == "WO") return "Write Only";
  return {};
}

// Appends grid row Numvar + 1 and its TRowObject together, so rows[r - 1] always describes grid
// row r, which Param_Cell_Validate and the checks rely on.
void Add_Row(Walk& w, const Row_Source& s) {
  if (w.Full()) return;
  const TIODD& a = w.a;
  plat::Grid_Model& g = w.g;
  w.Numvar += 1;
  const int r = w.Numvar;
  if (g.RowCount() < r + 1) g.Set_RowCount(r + 1);
  // Columns 0 to 3, read-only; Value emptied and editable.
  g.Set_Cells(pcVarID, r, s.v->Id);
  g.Set_Cells(pcIndex, r, std::to_string(s.v->Index));
  g.Set_Cells(pcSubIndex, r, s.sub);
  // Record items take their own name and description; array elements share those of their
  // variable.
  const bool item_texts = s.item && s.kind != Row_Source::Array_Element;
  g.Set_Cells(pcName, r, a.GetDesc_ExtTextCol(s.is_std, item_texts ? s.item->Name : s.v->Name));
  for (int c = 0; c < Param_Col_Count; ++c) g.Set_Read_Only(c, r, c != pcValue);
  g.Set_Cells(pcValue, r, "");

  auto row = std::make_unique<TRowObject>();
  row->SDT = s.sdt;
  row->Variable = s.v;
  Decode_Single_Values(*row, *s.sdt, a, s.is_std, false);
  row->SubIndex = s.sub;
  row->Gradient = s.gradient;
  row->Offset = s.offset;
  // The button of the reference.
  if (s.button) {
    row->Button = true;
    row->Value = s.button->buttonValue;
    row->CellType = ctButton;
    if (!s.button->Description.empty()) {
      // A described button takes its caption from the description's text id, falling back to the
      // id itself.
      row->Button_Caption = Button_Caption_Text(a, s.button->Description, s.button->Description);
    } else {
      const std::string& bv = s.button->buttonValue;
      const std::string* cap = nullptr;
      if (row->isBoolean) {
        // Without a description, the caption is the display text of the single value equal to the
        // button value, e.g. button value "1" on a Boolean row shows the text of its true entry.
        cap = Single_Value_Text(*row, Is_True_Text(bv) ? 1 : 0);
      } else if (row->isInteger) {
        if (auto n = Parse_Int64(Trim(bv))) cap = Single_Value_Text(*row, static_cast<long double>(*n));
      } else if (row->isFloat) {
        double d = 0;
        if (Live_Text_Number(bv, d)) cap = Single_Value_Text(*row, d);
      }
      if (cap) {
        // The pointer's offset in StrDicretoFinal gives the index j, so the text id at the same
        // index can be resolved again through the device and standard texts.
        const size_t j = static_cast<size_t>(cap - row->StrDicretoFinal.data());
        row->Button_Caption = j < row->StrDicretoId.size() ? Button_Caption_Text(a, row->StrDicretoId[j], *cap) : *cap;
      }
    }
  }

  g.Set_Cells(pcUnit, r, Unit_Code_Symbol(s.unit));

  // Default value.
  std::string def;
  // For a whole variable, the IODD's own default wins over the standard definition's, and a blank
  // default counts as none.
  if (s.kind == Row_Source::Whole) {
    if (s.iodd_ref && !Trim(s.iodd_ref->DefaultValue).empty())
      def = s.iodd_ref->DefaultValue;
    else if (s.is_std && !Trim(s.v->DefaultValue).empty())
      def = s.v->DefaultValue;
  } else if (s.kind == Row_Source::Record_Item && s.item) {
    // A record item's default comes from the entry with the same subindex: in the IODD's
    // references for a standard variable, otherwise in the variable's item info.
    if (s.is_std) {
      if (s.iodd_ref)
        for (const auto& ri : s.iodd_ref->StdRecordItemRefList)
          if (ri->Subindex == s.item->SubIndex) {
            def = ri->DefaultValue;
            break;
          }
    } else {
      for (const auto& ri : s.v->RecordItemInfoList)
        if (ri->Subindex == s.item->SubIndex) {
          def = ri->DefaultValue;
          break;
        }
    }
  }
  g.Set_Cells(pcDefault, r, def);

  // Length in bits.
  int64_t bits = s.sdt->GetLengthData();
  // For a whole string or octet-string variable, a fixed length in octets overrides the type
  // length: 16 octets show as 128 bits.
  if (s.kind == Row_Source::Whole &&
      (s.sdt->ActualSimpleDataType == asdtStringT || s.sdt->ActualSimpleDataType == asdtOctetStringT)) {
    const TVariable* fl = s.iodd_ref ? s.iodd_ref : s.v;
    if (fl->FixedLengthRestriction > 0) bits = int64_t{fl->FixedLengthRestriction} * 8;
  }
  g.Set_Cells(pcDim, r, bits == 0 ? "" : std::to_string(bits));

  // Access.
  std::string access;
  const std::string ref_access = Trim(s.access).empty() ? "" : Access_Text(s.access);
  // Whole variables and array elements take the menu reference's access when it is given,
  // otherwise the variable's own.
  if (s.kind == Row_Source::Whole || s.kind == Row_Source::Array_Element) {
    access = !Trim(s.access).empty() ? ref_access : s.v->Get_AccessRights();
  } else if (s.kind == Row_Source::Record_Item) {
    // For a record item, the item's own restriction comes before the menu reference's.
    if (s.item && s.item->AccessRightResPresent)
      access = s.item->GetAccessRightRestrictionStr();
    else if (!Trim(s.access).empty())
      access = ref_access;
    else
      access = s.v->Get_AccessRights();
  } else {
    // For an item reference, the menu reference comes before the item's own restriction.
    if (!Trim(s.access).empty())
      access = ref_access;
    else if (s.item && s.item->AccessRightResPresent)
      access = s.item->GetAccessRightRestrictionStr();
    else
      access = s.v->Get_AccessRights();
  }
  g.Set_Cells(pcAccess, r, access);

  g.Set_Cells(pcMin, r, Min_Max_Text(*row, false, w.sep));
  g.Set_Cells(pcMax, r, Min_Max_Text(*row, true, w.sep));
  g.Set_Cells(pcDescription, r,
              a.GetDesc_ExtTextCol(s.is_std, item_texts ? s.item->Description : s.v->Description));
  // Only the exact text "Read Only" locks the cell; a write-only row stays editable.
  g.Set_Read_Only(pcValue, r, access == "Read Only");
  const std::string value = Var_Value_Text(w.vars.Find(s.v->Id, s.sub), s.gradient, s.offset, *row, w.sep);
  g.Set_Cells(pcValue, r, value);
  g.Set_Cell_Colour(pcValue, r, Live_Cell_White);
  // The shown text is stored as the baseline that Param_Cell_Validate compares against to mark the
  // cell as changed.
  row->ValueOnRead = g.Cells(pcValue, r);
  w.rows.push_back(std::move(row));
}

// The row variable of a reference and its resolved data type.
struct Resolved_Var {
  const TVariable* v = nullptr;
  const TVariable* iodd_ref = nullptr;
  bool is_std = false;
  const TDataType* dt = nullptr;
};

// Finds the row variable and its data type for a menu reference; false when the variable or its
// type is not found, so the caller skips the entry.
bool Resolve_Var(const TIODD& a, const std::string& id, Resolved_Var& out) {
  const TVariableCollection& vc = a.ProfileBody.DeviceFunction.VariableCollection;
  const TVariable* found = vc.Get_Variables_IDs(id);
  if (!found) return false;
  const TDataTypeCollection& iodd_types = a.ProfileBody.DeviceFunction.DataTypeCollection;
  // A standard-variable reference takes the variable from the standard definitions and searches
  // their types first, keeping the IODD entry for defaults and fixed lengths; an IODD variable
  // searches its own types first.
  if (found->VarType == vtStdVarRef) {
    const TVariable* sd = nullptr;
    for (const auto& v : a.SD_VariableCollection.Var_List)
      if (v->Id == id) {
        sd = v.get();
        break;
      }
    if (!sd) return false;
    out = {sd, found, true, Resolve_Data_Type(sd->DataType.get(), a.SD_DataTypeCollection, &iodd_types)};
  } else {
    out = {found, found, false, Resolve_Data_Type(found->DataType.get(), iodd_types, &a.SD_DataTypeCollection)};
  }
  return out.dt != nullptr;
}

// Resolves a simple type with the same collection order as its variable.
const TSimpleDataType* Resolve_For(const TIODD& a, const Resolved_Var& rv, const TSimpleDataType* s) {
  const TDataTypeCollection& iodd_types = a.ProfileBody.DeviceFunction.DataTypeCollection;
  return rv.is_std ? Resolve_Simple(s, a.SD_DataTypeCollection, &iodd_types)
                   : Resolve_Simple(s, iodd_types, &a.SD_DataTypeCollection);
}

// Copies the menu reference's scaling, unit, access and button, which both reference kinds carry.
template <typename Ref>
Row_Source Source_Of(const Resolved_Var& rv, const Ref& ref) {
  Row_Source s;
  s.v = rv.v;
  s.iodd_ref = rv.iodd_ref;
  s.is_std = rv.is_std;
  s.gradient = ref.Gradient;
  s.offset = ref.Offset;
  s.unit = ref.UnitCode;
  s.access = ref.AccessRightRestriction;
  s.button = ref.Button.get();
  return s;
}

// Depth-first over the menu; the depth limit and the visited set stop cycles, and a menu reached
// twice through different paths is expanded only once.
void Walk_Menu(Walk& w, const std::string& menu_id, int depth) {
  if (depth > IODD_Max_Menu_Depth) return;
  const TMenu* menu = w.a.ProfileBody.DeviceFunction.UserInterface.MenuCollection.Find_Menu(menu_id);
  if (!menu || !w.visited.insert(menu_id).second) return;
  for (const TMenuEntry& e : menu->MenuVariableRef_List) {
    if (w.Full()) return;
    if (const auto* vr = std::get_if<TMenuVariableRef>(&e)) {
      Resolved_Var rv;
      if (!Resolve_Var(w.a, vr->VariableId, rv)) continue;
      Row_Source s = Source_Of(rv, *vr);
      // A simple type gives one row; a type that cannot be resolved gives none.
      if (rv.dt->SimpleDataType) {
        s.sdt = Resolve_For(w.a, rv, rv.dt->SimpleDataType.get());
        if (s.sdt) Add_Row(w, s);
        continue;
      }
      if (!rv.dt->ComplexDataType) continue;
      const TComplexDataType& cx = *rv.dt->ComplexDataType;
      // A record gives one row per item, with the item's subindex; items of unresolvable type are
      // skipped.
      if (cx.ActualComplexDataType == acdtRecordT) {
        for (const auto& item : cx.Arr_RecItem) {
          Row_Source is = s;
          is.kind = Row_Source::Record_Item;
          is.item = item.get();
          is.sub = std::to_string(item->SubIndex);
          is.sdt = Resolve_For(w.a, rv, item->SimpleTD.get());
          if (is.sdt) Add_Row(w, is);
        }
      } else if (cx.ActualComplexDataType == acdtArrayT) {
        const TSimpleDataType* el = Resolve_For(w.a, rv, cx.Element_Type());
        if (!el) continue;
        int n = cx.Count;
        // A standard variable's fixed length replaces the array count, and the count is capped by
        // IODD_Max_Array_Count; elements get subindexes 1..n.
        if (rv.is_std && rv.v->FixedLengthRestriction >= 1) n = rv.v->FixedLengthRestriction;
        n = std::min(n, IODD_Max_Array_Count);
        for (int k = 1; k <= n && !w.Full(); ++k) {
          Row_Source es = s;
          es.kind = Row_Source::Array_Element;
          es.sub = std::to_string(k);
          es.sdt = el;
          Add_Row(w, es);
        }
      }
    } else if (const auto* ri = std::get_if<TMenuRecordItemRef>(&e)) {
      // The subindex text must parse to a positive integer and name an item of a record, otherwise
      // the entry is skipped.
      const auto sub = Parse_Int(Trim(ri->SubIndex));
      if (!sub || *sub <= 0) continue;
      Resolved_Var rv;
      if (!Resolve_Var(w.a, ri->VariableId, rv)) continue;
      if (!rv.dt->ComplexDataType || rv.dt->ComplexDataType->ActualComplexDataType != acdtRecordT) continue;
      const TRecordItem* item = nullptr;
      for (const auto& it : rv.dt->ComplexDataType->Arr_RecItem)
        if (it->SubIndex == *sub) {
          item = it.get();
          break;
        }
      if (!item) continue;
      Row_Source s = Source_Of(rv, *ri);
      s.kind = Row_Source::Item_Ref;
      s.item = item;
      s.sub = ri->SubIndex;
      s.sdt = Resolve_For(w.a, rv, item->SimpleTD.get());
      if (s.sdt) Add_Row(w, s);
    } else if (const auto* mr = std::get_if<TMenuref>(&e)) {
      // A conditional submenu is entered only when its condition variable holds the value; an
      // unparsable condition value counts as 0.
      if (mr->ConditionPresent &&
          !ConditionMatches(mr->CondVarId, mr->CondSubInd, w.a, Str_To_Int64_Def(Trim(mr->CondValue), 0)))
        continue;
      Walk_Menu(w, mr->MenuId, depth + 1);
    }
  }
}

}  // namespace

// Numvar and rows continue from earlier calls, so several menus can fill one grid one after the
// other.
void ShowDataSection(const std::string& MenuStr, const TIODD& a, plat::Grid_Model& g, int& Numvar, TRowList& rows,
                     char sep) {
  Walk w{a, g, Numvar, rows, sep, Var_Index(a), {}};
  // Up to Live_Max_Table_Rows rows: the grid shows them once, when all are in.
  g.Begin_Update();
  Walk_Menu(w, MenuStr, 0);
  g.End_Update();
}

// Null when the variable was not read, which gives an empty cell. A matching single value shows
// its text unscaled; otherwise numbers are scaled: raw 100 with gradient "0,1" and offset "-5"
// gives 100 * 0.1 - 5 = 5.
std::string Var_Value_Text(const TMenuSetVar* v, const std::string& gradient, const std::string& offset,
                           const TRowObject& row, char sep) {
  if (!v) return {};
  auto plain = [&]() -> std::string {
    long double n = 0;
    if ((row.isInteger || row.isFloat) && Menu_Value_Number(v->Value, n)) {
      // Texts that are not numbers fall back to gradient 1 and offset 0, which leave the value as
      // read.
      const long double g = ConvStrToFloatDef(gradient, 1.0), o = ConvStrToFloatDef(offset, 0.0);
      return Live_Number_Text(static_cast<double>(static_cast<double>(n) * static_cast<double>(g) +
                                                  static_cast<double>(o)),
                              sep);
    }
    return Menu_Value_Text(v->Value, sep);
  };
  // Rows without single values skip the label lookup.
  if (row.StrDicretoFinal.empty()) return plain();
  long double n = 0;
  if (Menu_Value_Number(v->Value, n))
    if (const std::string* t = Single_Value_Text(row, n)) return *t;
  return plain();
}

// Returns false for any column other than Value and for rows without a row object, such as the
// header.
bool Param_Cell_Validate(plat::Grid_Model& g, TRowList& rows, int col, int row, const std::string& text) {
  if (col != pcValue || row < 1 || row > static_cast<int>(rows.size())) return false;
  TRowObject& r = *rows[row - 1];
  r.ValueChange = text != r.ValueOnRead;
  g.Set_Cell_Colour(pcValue, row, r.ValueChange ? Live_Cell_Changed : Live_Cell_White);
  return true;
}

// --- Process-data tables ---------------------------------------------------------------

namespace {

void Add_PD_Row(TRowPDList& list, const TSimpleDataType* sdt, const TDataType* dt, int sub, int64_t bit_offset,
                TAccessCell access, const std::string& name, const std::string& desc, const TIODD& a) {
  // Offsets beyond the int range are dropped, since the row stores an int offset.
  if (bit_offset > INT32_MAX) return;
  auto row = std::make_unique<TRowPDObject>();
  row->SDT = sdt;
  row->DT = dt;
  row->SubIndex = sub;
  row->BitOffset = static_cast<int>(bit_offset);
  row->AccessCell = access;
  row->CellType = ctEdit;
  Decode_Single_Values(*row, *sdt, a, false, true);
  row->Name = name;
  row->Description = desc;
  list.push_back(std::move(row));
}

// Adds the rows of one direction: input rows read-only, output rows write-only. The name text id
// is resolved once and used by the simple and array rows.
void PD_Side(const TProcessDataInOut* side, bool input, const TIODD& a, TRowPDList& list) {
  if (!side || !side->DataType) return;
  const TDataTypeCollection& types = a.ProfileBody.DeviceFunction.DataTypeCollection;
  const TDataType* dt = Resolve_Data_Type(side->DataType.get(), types, &a.SD_DataTypeCollection);
  if (!dt) return;
  const TAccessCell access = input ? acReadOnly : acWriteOnly;
  const std::string name = a.GetDesc_ExtTextCol2(side->Name);
  if (dt->SimpleDataType) {
    const TSimpleDataType* s = Resolve_Simple(dt->SimpleDataType.get(), types, &a.SD_DataTypeCollection);
    if (s) Add_PD_Row(list, s, dt, 0, 0, access, name, "", a);
    return;
  }
  if (!dt->ComplexDataType) return;
  const TComplexDataType& cx = *dt->ComplexDataType;
  if (cx.ActualComplexDataType == acdtArrayT) {
    // Array elements and record items are resolved in the IODD's own types only.
    const TSimpleDataType* el = Resolve_Simple(cx.Element_Type(), types, nullptr);
    if (!el) return;
    const int64_t L = el->GetLengthData();
    const int n = std::min(cx.Count, IODD_Max_Array_Count);
    // Elements follow each other: 8-bit elements with count 3 sit at bit offsets 0, 8 and 16 and
    // are named Name_1 to Name_3.
    for (int k = 1; k <= n; ++k)
      Add_PD_Row(list, el, dt, k, (k - 1) * L, access, name + "_" + std::to_string(k), "", a);
  } else {
    for (const auto& item : cx.Arr_RecItem) {
      const TSimpleDataType* s = Resolve_Simple(item->SimpleTD.get(), types, nullptr);
      if (!s) continue;
      Add_PD_Row(list, s, dt, item->SubIndex, item->BitOffset, access, a.GetDesc_ExtTextCol2(item->Name),
                 a.GetDesc_ExtTextCol2(item->Description), a);
    }
  }
}

// Sets the scaling and unit of the first row with the given subindex. A null subindex means
// subindex 0, the row of a simple type; an unparsable one becomes -1.
void SetGradOffUnit(TRowPDList& list, const std::string* sub, const std::string& gradient, const std::string& offset,
                    const std::string& unit, char sep) {
  int s = 0;
  if (sub) {
    const auto v = Parse_Int(Trim(*sub));
    s = v ? *v : -1;
  }
  for (auto& row : list) {
    if (row->SubIndex != s) continue;
    float f = 0;
    // A gradient, offset or unit that does not parse leaves the row's current value.
    if (Try_Str_To_Float_Sep(sep, gradient, f)) row->Gradient = f;
    if (Try_Str_To_Float_Sep(sep, offset, f)) row->Offset = f;
    if (const auto u = Parse_Int64(Trim(unit))) row->UnitCode = *u;
    return;
  }
}

// Walks the menus as Walk_Menu does and takes scaling and units only from the references to
// V_ProcessDataInput and V_ProcessDataOutput.
void Search_Gradient_Offset(const std::string& menu_id, const TIODD& a, TRowPDList& in, TRowPDList& out, char sep,
                            std::set<std::string>& visited, int depth) {
  if (depth > IODD_Max_Menu_Depth) return;
  const TMenu* menu = a.ProfileBody.DeviceFunction.UserInterface.MenuCollection.Find_Menu(menu_id);
  if (!menu || !visited.insert(menu_id).second) return;
  for (const TMenuEntry& e : menu->MenuVariableRef_List) {
    if (const auto* vr = std::get_if<TMenuVariableRef>(&e)) {
      if (vr->VariableId == "V_ProcessDataInput")
        SetGradOffUnit(in, nullptr, vr->Gradient, vr->Offset, vr->UnitCode, sep);
      else if (vr->VariableId == "V_ProcessDataOutput")
        SetGradOffUnit(out, nullptr, vr->Gradient, vr->Offset, vr->UnitCode, sep);
    } else if (const auto* ri = std::get_if<TMenuRecordItemRef>(&e)) {
      if (ri->VariableId == "V_ProcessDataInput")
        SetGradOffUnit(in, &ri->SubIndex, ri->Gradient, ri->Offset, ri->UnitCode, sep);
      else if (ri->VariableId == "V_ProcessDataOutput")
        SetGradOffUnit(out, &ri->SubIndex, ri->Gradient, ri->Offset, ri->UnitCode, sep);
    } else if (const auto* mr = std::get_if<TMenuref>(&e)) {
      // Here an unparsable condition value counts as -1, not 0 as in Walk_Menu.
      if (mr->ConditionPresent &&
          !ConditionMatches(mr->CondVarId, mr->CondSubInd, a, Str_To_Int64_Def(Trim(mr->CondValue), -1)))
        continue;
      Search_Gradient_Offset(mr->MenuId, a, in, out, sep, visited, depth + 1);
    }
  }
}

}  // namespace

// Appends to `in` and `out`; with an empty menu id the rows keep their default scaling and no
// unit.
void PrepareProcessData(const std::string& MenuStr, const TIODD& a, TRowPDList& in, TRowPDList& out, char sep) {
  const TProcessData* pd = Select_Process_Data(a);
  if (!pd) return;
  PD_Side(pd->ProcessDataIn.get(), true, a, in);
  PD_Side(pd->ProcessDataOut.get(), false, a, out);
  if (MenuStr.empty()) return;
  std::set<std::string> visited;
  Search_Gradient_Offset(MenuStr, a, in, out, sep, visited, 0);
}

// Returns a zero-filled image of Live_Data_PD_In_Size bytes with the received bytes in reverse
// order: bytes [A, B, C] with byte_in 3 give image[0] = C, image[1] = B, image[2] = A.
std::vector<uint8_t> PD_In_Image(std::span<const uint8_t> process_data_in, int byte_in) {
  std::vector<uint8_t> image(Live_Data_PD_In_Size, 0);
  // The count is clamped to both the received length and the image size, so a short or oversized
  // byte_in never reads or writes past either buffer.
  const int n = std::clamp(byte_in, 0, static_cast<int>(std::min<size_t>(process_data_in.size(), image.size())));
  for (int i = 0; i < n; ++i) image[static_cast<size_t>(n - 1 - i)] = process_data_in[static_cast<size_t>(i)];
  return image;
}

// Decodes one row's value from the image at its bit offset; unsupported types and rows without a
// type give an empty text.
std::string GetPDValue(const TRowPDObject& row, std::span<const uint8_t> image, char sep) {
  if (!row.SDT) return {};
  const TSimpleDataType& t = *row.SDT;
  // A single value is matched on the raw value before scaling; only unmatched numbers get gradient
  // and offset.
  auto scaled = [&](long double raw) {
    if (const std::string* s = Single_Value_Text(row, raw)) return *s;
    return Live_Number_Text(raw * static_cast<long double>(row.Gradient) + static_cast<long double>(row.Offset), sep);
  };
  switch (t.ActualSimpleDataType) {
    case asdtBooleanT: {
      const bool b = Get_Bit_Of_Bytes(image, row.BitOffset);
      if (const std::string* s = Single_Value_Text(row, b ? 1 : 0)) return *s;
      return b ? "True" : "False";
    }
    case asdtUIntegerT:
      return scaled(static_cast<long double>(Get_Bits_Unsigned(image, row.BitOffset, std::clamp(t.BitLength, 0, 64))));
    case asdtIntegerT:
      return scaled(static_cast<long double>(Get_Bits_Signed(image, row.BitOffset, std::clamp(t.BitLength, 0, 64))));
    case asdtFloat32T: {
      const float f = Get_Bits_Float32(image, row.BitOffset);
      if (const std::string* s = Single_Value_Text(row, f)) return *s;
      return Live_Number_Text(static_cast<long double>(f) * row.Gradient + static_cast<long double>(row.Offset), sep);
    }
    case asdtStringT: {
      std::string out;
      // The fixed length in bits is turned into whole octets and capped at Live_Data_Max_Octets.
      const int octets = std::clamp(t.FixedLength / 8, 0, Live_Data_Max_Octets);
      if (!Get_Bits_String(image, row.BitOffset, octets, t.Encodig, out)) return {};
      return out;
    }
    case asdtOctetStringT: {
      std::vector<uint8_t> out;
      Get_Bits_Bytes(image, row.BitOffset, std::clamp(t.FixedLength, 0, Live_Data_Max_Octets * 8), out);
      return Octets_To_Hex(out.data(), out.size());
    }
    default:
      return {};
  }
}

// Rewrites the name and metadata columns of both grids; an empty list erases its grid.
void ShowProcessData(plat::Grid_Model& g_in, plat::Grid_Model& g_out, const TRowPDList& in, const TRowPDList& out,
                     std::span<const uint8_t> image, char sep) {
  auto fill = [&](plat::Grid_Model& g, const TRowPDList& rows, bool input) {
    if (rows.empty()) {
      Erase_Live_Grid(g);
      return;
    }
    g.Begin_Update();
    g.Set_RowCount(static_cast<int>(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
      const TRowPDObject& r = *rows[i];
      const int gr = static_cast<int>(i) + 1;
      g.Set_Cells(pdName, gr, r.Name);
      // Output Value cells are not overwritten, so values the user typed stay across refreshes.
      if (input) g.Set_Cells(pdValue, gr, GetPDValue(r, image, sep));
      g.Set_Cells(pdUnit, gr, Unit_Code_Symbol_Int(r.UnitCode));
      g.Set_Cells(pdDim, gr, std::to_string(r.SDT ? r.SDT->GetLengthData() : 0));
      g.Set_Cells(pdMin, gr, Min_Max_Text(r, false, sep));
      g.Set_Cells(pdMax, gr, Min_Max_Text(r, true, sep));
      g.Set_Cells(pdDescription, gr, r.Description);
      // Input grids are fully read-only; output grids allow editing only in the Value column.
      for (int c = 0; c < PD_Col_Count; ++c) g.Set_Read_Only(c, gr, input || c != pdValue);
    }
    g.End_Update();
  };
  fill(g_in, in, true);
  fill(g_out, out, false);
}

// --- Checks ----------------------------------------------------------------------------

namespace {

// Range test of a number x = (number - offset) / gradient.
template <typename Row>
bool In_Range(const Row& row, double x) {
  // Without exactly one range every value passes; integers are rounded first and fail when they do
  // not fit 64 bits.
  if (!row.MinMaxExist) return true;
  if (row.isInteger) {
    int64_t n = 0;
    if (!Round_To_Int64(x, n)) return false;
    return n >= row.MinInt && n <= row.MaxInt;
  }
  if (row.isFloat) return x >= row.MinFloat && x <= row.MaxFloat;
  return true;
}

// Example: shown 25 with gradient 0.5 and offset 5 gives (25 - 5) / 0.5 = 40 as the raw value.
double Unscale(double number, double gradient, double offset) {
  if (gradient == 0) gradient = 1;  // a zero gradient would divide by zero
  return (number - offset) / gradient;
}

}  // namespace

// Checks only the changed rows and stops at the first bad one, after showing its message. `count`
// grows for each changed row checked, including the failing one, and is not reset here.
bool CheckParamTable(const TRowList& rows, const plat::Grid_Model& g, int& count) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const TRowObject& r = *rows[i];
    if (!r.ValueChange) continue;
    ++count;
    const int gr = static_cast<int>(i) + 1;
    const std::string id = g.Cells(pcVarID, gr), sub = g.Cells(pcSubIndex, gr);
    const std::string text = g.Cells(pcValue, gr);
    auto fail = [&](int two, int one) {
      // The first message id is used when the row has a subindex, the second when it has none.
      plat::Show_Message(sub.empty() ? Format_Text(one, id) : Format_Text(two, id, sub), plat::Msg_Kind::Error);
      return false;
    };
    if (Trim(text).empty()) return fail(5075, 5076);
    // Strings and octet strings are only tested for emptiness.
    if (r.SDT && (r.SDT->ActualSimpleDataType == asdtStringT || r.SDT->ActualSimpleDataType == asdtOctetStringT))
      continue;
    // Text equal to a single-value label is always accepted, before any number test.
    if (Label_Index(r.StrDicretoFinal, text) >= 0) continue;
    if (r.isBoolean) {
      if (!Is_Bool_Text(text)) return fail(5067, 5068);
      continue;
    }
    double number = 0;
    if (!Live_Text_Number(text, number)) return fail(5073, 5074);
    const double x = Unscale(number, ConvStrToFloatDef(r.Gradient, 1.0), ConvStrToFloatDef(r.Offset, 0.0));
    if (!In_Range(r, x)) return r.isInteger ? fail(5069, 5070) : fail(5071, 5072);
  }
  return true;
}

// The Value texts of grid rows 1 to rows.size(), in row order.
std::vector<std::string> PD_Out_Values(const TRowPDList& rows, const plat::Grid_Model& g) {
  std::vector<std::string> v;
  v.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) v.push_back(g.Cells(pdValue, static_cast<int>(i) + 1));
  return v;
}

// Unlike CheckParamTable, every row is checked, because process data is written as a whole; an
// empty list is an error.
bool CheckPDOutValues(const TRowPDList& rows, const plat::Grid_Model& g) {
  if (rows.empty()) {
    plat::Show_Message(Txt(5086), plat::Msg_Kind::Error);
    return false;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const TRowPDObject& r = *rows[i];
    const int n = static_cast<int>(i) + 1;
    const std::string text = g.Cells(pdValue, n);
    auto fail = [&](int t) {
      plat::Show_Message(Format_Text(t, n), plat::Msg_Kind::Error);
      return false;
    };
    if (Trim(text).empty()) return fail(5085);
    if (Label_Index(r.StrDicretoFinal, text) >= 0) continue;
    if (r.isBoolean) {
      if (!Is_Bool_Text(text)) return fail(5081);
      continue;
    }
    double number = 0;
    if (!Live_Text_Number(text, number)) return fail(5084);
    // Process-data rows hold their gradient and offset as numbers, so no text conversion is
    // needed.
    if (!In_Range(r, Unscale(number, r.Gradient, r.Offset))) return fail(r.isInteger ? 5082 : 5083);
  }
  return true;
}

// --- Preparing a write -------------------------------------------------------------------

void ClearWriteFlags(TIODD& a) {
  // Resets every write flag, so that a later write sends only the variables flagged after this.
  if (!a.MenuSRSet) return;
  for (auto& v : a.MenuSRSet->ListVar) v->WriteVar = false;
}

// Sets a write value and flag for each changed row whose variable was read. Flags of other
// variables are not touched, so ClearWriteFlags must come first for a write of only these rows.
void SetWriteValues(const TRowList& rows, const plat::Grid_Model& g, TIODD& a) {
  const Var_Index vars(a);
  for (size_t i = 0; i < rows.size(); ++i) {
    const TRowObject& r = *rows[i];
    if (!r.ValueChange) continue;
    const int gr = static_cast<int>(i) + 1;
    TMenuSetVar* v = vars.Find(g.Cells(pcVarID, gr), g.Cells(pcSubIndex, gr));
    if (!v) continue;
    const std::string text = g.Cells(pcValue, gr);
    // The flag stays false when the text cannot be turned into a value, so that row is left out of
    // the write.
    v->WriteVar = false;
    const int j = Label_Index(r.StrDicretoFinal, text);
    // A label selects its stored value by index; when the row's value list is shorter than the
    // label list, nothing is flagged.
    if (j >= 0) {
      const size_t k = static_cast<size_t>(j);
      if (r.isBoolean && k < r.BoolValue.size())
        v->WriteValue = static_cast<bool>(r.BoolValue[k]), v->WriteVar = true;
      else if (r.isInteger && k < r.IntValue.size())
        v->WriteValue = r.IntValue[k], v->WriteVar = true;
      else if (r.isFloat && k < r.FloatValue.size())
        v->WriteValue = static_cast<double>(r.FloatValue[k]), v->WriteVar = true;
      continue;
    }
    if (r.isBoolean) {
      v->WriteValue = Is_True_Text(text);
      v->WriteVar = true;
    } else if (r.isInteger || r.isFloat) {
      double number = 0;
      // Numbers are unscaled back to raw values, and integers are rounded half to even: shown 5
      // with gradient 2 gives 2.5, which is written as 2.
      if (!Live_Text_Number(text, number)) continue;
      const double x = Unscale(number, ConvStrToFloatDef(r.Gradient, 1.0), ConvStrToFloatDef(r.Offset, 0.0));
      if (r.isFloat) {
        v->WriteValue = x;
        v->WriteVar = true;
      } else {
        int64_t n = 0;
        if (!Round_To_Int64(x, n)) continue;
        v->WriteValue = n;
        v->WriteVar = true;
      }
    } else if (r.SDT && r.SDT->ActualSimpleDataType == asdtStringT) {
      v->WriteValue = text;
      v->WriteVar = true;
    } else if (r.SDT && r.SDT->ActualSimpleDataType == asdtOctetStringT) {
      std::vector<uint8_t> octets;
      HexToBytes(text, octets);
      // An octet string whose hex text gives no bytes is not written.
      if (octets.empty()) continue;
      v->WriteValue = std::move(octets);
      v->WriteVar = true;
    }
  }
}

// Only Boolean and integer buttons are written; false leaves the write flags unchanged.
bool Set_Button_Write(const TRowObject& row, TIODD& a) {
  if (!row.Button || !row.SDT || !row.Variable) return false;
  const TActualSimpleDataType t = row.SDT->ActualSimpleDataType;
  if (t != asdtBooleanT && t != asdtUIntegerT && t != asdtIntegerT) return false;
  TMenuSetVar* v = FindMenuSetVar(row.Variable->Id, row.SubIndex, a);
  if (!v) return false;
  // Clearing all flags first makes the button's variable the only one written.
  ClearWriteFlags(a);
  v->WriteVar = true;
  if (t == asdtBooleanT) {
    v->WriteValue = Is_True_Text(row.Value);
  } else if (t == asdtUIntegerT) {
    uint64_t u = 0;
    const std::string s = Trim(row.Value);
    char* end = nullptr;
    errno = 0;
    if (!s.empty() && s[0] != '-') u = std::strtoull(s.c_str(), &end, 10);
    // An empty or negative value, trailing characters or an overflow (errno set) give 0; "12"
    // gives 12 and "-3" gives 0.
    if (s.empty() || s[0] == '-' || end != s.c_str() + s.size() || errno) u = 0;
    v->WriteValue = static_cast<int64_t>(u);
  } else {
    v->WriteValue = Str_To_Int64_Def(Trim(row.Value), 0);
  }
  return true;
}
