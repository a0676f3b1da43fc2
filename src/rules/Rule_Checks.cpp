#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

#include "rules/Rule_Defs.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace rules {

namespace {
const std::string Empty;
const std::optional<std::string> Missing;

bool Blank(const std::string& s) { return Trim(s).empty(); }

// The cell as an integer; nullopt when it is no number.
std::optional<int64_t> Number(const std::string& s) {
  const auto v = Parse_Int(s);
  if (!v) return std::nullopt;
  return *v;
}

bool In_Range(const std::optional<int64_t>& v, int64_t min, int64_t max) { return v && *v >= min && *v <= max; }
}  // namespace

const std::string& Rule_Row::Cell(int col) const {
  return col >= 0 && static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)] : Empty;
}

const std::optional<std::string>& Raw_Row::At(int col) const {
  return col >= 0 && static_cast<size_t>(col) < values.size() ? values[static_cast<size_t>(col)] : Missing;
}

std::optional<std::string> Raw_Row::Attribute(const std::string& name) const {
  if (table)
    for (size_t c = 0; c < table->columns.size() && c < values.size(); ++c)
      if (!name.empty() && table->columns[c].attribute == name && values[c]) return values[c];
  for (const auto& [n, v] : attributes)
    if (n == name) return v;
  return std::nullopt;
}

int64_t Check_Context::Limit(const std::string& name) const {
  if (!limits) return 0;
  const auto it = limits->find(name);
  return it == limits->end() ? 0 : it->second;
}

std::string Check_Context::Row_Message(int text) const {
  return Txt(table_error_text) + std::to_string(row ? row->row : 0) + Txt(text);
}

Editor_Check Total_Rules_Check(const std::string& limit, int text) {
  return {"total of rules", [=](const std::vector<Rule_Rows>& tables, const Limits& limits)
                                -> std::optional<std::string> {
            size_t total = 0;
            for (const Rule_Rows& t : tables) total += t.size();
            const auto it = limits.find(limit);
            const int64_t max = it == limits.end() ? 0 : it->second;
            if (static_cast<int64_t>(total) <= max) return std::nullopt;
            return Txt(text) + std::to_string(max);
          }};
}

Table_Check Sum_Check(int col, int64_t max, int text) {
  return {"sum of a column", [=](const Rule_Rows& rows, const Limits&) -> std::optional<std::string> {
            int64_t sum = 0;
            for (const Rule_Row& row : rows) sum += Number(row.Cell(col)).value_or(0);
            if (sum <= max) return std::nullopt;
            return Txt(text);
          }};
}

bool Flag_Yes_Any_Case(const std::string& s) { return s == "Y" || s == "y"; }

std::vector<std::string> Number_Items(int64_t n) {
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(std::max<int64_t>(n, 0)));
  for (int64_t i = 0; i < n; ++i) items.push_back(std::to_string(i));
  return items;
}

const std::vector<std::string>& Position_Items(int64_t n, bool none) {
  static std::mutex guard;
  static std::map<std::pair<int64_t, bool>, std::vector<std::string>> lists;
  const std::lock_guard<std::mutex> lock(guard);
  auto it = lists.find({n, none});
  if (it == lists.end()) {
    std::vector<std::string> items;
    if (none) items.push_back("None");
    std::vector<std::string> numbers = Number_Items(n);
    items.insert(items.end(), std::make_move_iterator(numbers.begin()), std::make_move_iterator(numbers.end()));
    it = lists.emplace(std::make_pair(n, none), std::move(items)).first;
  }
  return it->second;
}

Check_Def Byte_Position_Check(int col, int k, int dim_col, const std::string& memory, int text, int trailing) {
  return {"byte " + std::to_string(k) + " position", [=](Check_Context& c) -> std::optional<std::string> {
            const auto dim = Number(c.Cell(dim_col));
            if (!dim || k > *dim) return std::nullopt;
            const std::string cell = Trim(c.Cell(col));
            if (cell.empty() || cell == "None") return std::nullopt;
            const int64_t last = c.Limit(memory) - 1;
            if (In_Range(Number(cell), 0, last)) return std::nullopt;
            return c.Row_Message(text) + std::to_string(last) + Txt(trailing);
          }};
}

bool Enable_Yes(const Table_Def& table, const std::string& cell) {
  switch (table.enable_test) {
    case Enable_Test::Trimmed: return Trim(cell) == "Y";
    case Enable_Test::Trimmed_Upper: return Upper_Case(Trim(cell)) == "Y";
    case Enable_Test::Upper: return Upper_Case(cell) == "Y";
  }
  return false;
}

bool Rule_Enabled(const Table_Def& table, const Rule_Row& row) {
  return table.enable_column < 0 || Enable_Yes(table, row.Cell(table.enable_column));
}

// ---- Data requests ------------------------------------------------------------

bool Is_Bit_Type(const std::string& type, const std::vector<std::string>& bit_types) {
  const std::string t = Upper_Case(Trim(type));
  return std::any_of(bit_types.begin(), bit_types.end(), [&](const std::string& b) { return Upper_Case(b) == t; });
}

Check_Def Item_Check(int col, std::vector<std::string> items, int text) {
  return {"item of column " + std::to_string(col), [=](Check_Context& c) -> std::optional<std::string> {
            const std::string v = Upper_Case(c.Cell(col));
            for (const std::string& item : items)
              if (Upper_Case(item) == v) return std::nullopt;
            return c.Row_Message(text);
          }};
}

Check_Def Count_By_Type_Check(int type_col, int n_col, std::vector<std::string> bit_types, int64_t bit_max,
                              int64_t reg_max, int text) {
  return {"count by type", [=](Check_Context& c) -> std::optional<std::string> {
            const int64_t max = Is_Bit_Type(c.Cell(type_col), bit_types) ? bit_max : reg_max;
            if (In_Range(Number(c.Cell(n_col)), 1, max)) return std::nullopt;
            return c.Row_Message(text) + std::to_string(max);
          }};
}

Check_Def Start_Bit_Check(int type_col, int bit_col, std::vector<std::string> bit_types, int text) {
  return {"start bit", [=](Check_Context& c) -> std::optional<std::string> {
            if (!Is_Bit_Type(c.Cell(type_col), bit_types) || In_Range(Number(c.Cell(bit_col)), 0, 7))
              return std::nullopt;
            return c.Row_Message(text);
          }};
}

int64_t Last_Byte(const std::string& type, const std::string& position, const std::string& n,
                  const std::string& start_bit, const std::vector<std::string>& bit_types) {
  const int64_t p = Str_To_Int_Def(position, -1);
  const int64_t points = Str_To_Int_Def(n, -1);
  if (!Is_Bit_Type(type, bit_types)) return p + 2 * points - 1;
  return p + (points + Str_To_Int_Def(start_bit, 0) - 1) / 8;
}

Check_Def Last_Byte_Check(int type_col, int pos_col, int n_col, int bit_col, std::vector<std::string> bit_types,
                          const std::string& memory, int text) {
  return {"last byte", [=](Check_Context& c) -> std::optional<std::string> {
            const int64_t last = Last_Byte(c.Cell(type_col), c.Cell(pos_col), c.Cell(n_col), c.Cell(bit_col), bit_types);
            if (last < c.Limit(memory)) return std::nullopt;
            return c.Row_Message(text);
          }};
}

// ---- Addresses ----------------------------------------------------------------

bool Check_IP_Address(const std::string& text) {
  // Three parts before the first three dots, the fourth is all the rest; a
  // missing dot leaves an empty part, which is no number.
  std::string rest = text;
  for (int part = 0; part < 3; ++part) {
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || !In_Range(Number(rest.substr(0, dot)), 0, 255)) return true;
    rest.erase(0, dot + 1);
  }
  return !In_Range(Number(rest), 0, 255);
}

Check_Def IP_Address_Check(int col, int text) {
  return {"IP address", [=](Check_Context& c) -> std::optional<std::string> {
            if (!Check_IP_Address(c.Cell(col))) return std::nullopt;
            return c.Row_Message(text);
          }};
}

namespace {
// True when the options' flag and gate let the check run on the row.
bool Checked_Here(const Range_Options& options, const Check_Context& c) {
  if (options.when_yes >= 0) {
    const std::string& flag = c.Cell(options.when_yes);
    if (!(options.when_yes_upper ? Upper_Case(Trim(flag)) == "Y" : Flag_Yes(flag))) return false;
  }
  return !options.gate || options.gate(*c.row);
}
// The cell as a number in the options' form; nullopt when it is none.
std::optional<int64_t> Cell_Number(const Range_Options& options, const std::string& cell) {
  return options.decimal_only ? Parse_Decimal_Int64(cell) : Number(cell);
}
}  // namespace

Check_Def Range_Check(int col, int64_t min, int64_t max, int text, Range_Options options) {
  return {"range of column " + std::to_string(col),
          [=](Check_Context& c) -> std::optional<std::string> {
            if (!Checked_Here(options, c)) return std::nullopt;
            const int64_t hi = options.max_limit.empty() ? max : c.Limit(options.max_limit) + options.limit_offset;
            if (In_Range(Cell_Number(options, c.Cell(col)), min, hi)) return std::nullopt;
            std::string m = c.Row_Message(text);
            if (options.append_limit) m += std::to_string(hi);
            return m;
          }};
}

Row_Gate When_At_Least(int col, int64_t k) {
  return [=](const Rule_Row& row) {
    const auto v = Number(row.Cell(col));
    return v && *v >= k;
  };
}

Row_Gate When_One_Of(int col, std::vector<int64_t> values) {
  return [values = std::move(values), col](const Rule_Row& row) {
    const auto v = Number(row.Cell(col));
    return v && std::find(values.begin(), values.end(), *v) != values.end();
  };
}

Row_Gate When_Item_In(int col, std::vector<std::string> items) {
  for (std::string& item : items) item = Upper_Case(item);
  return [items = std::move(items), col](const Rule_Row& row) {
    return std::find(items.begin(), items.end(), Upper_Case(Trim(row.Cell(col)))) != items.end();
  };
}

Row_Gate Unless(Row_Gate gate) {
  return [gate = std::move(gate)](const Rule_Row& row) { return !gate(row); };
}

Check_Def One_Of_Check(int col, std::vector<int64_t> values, int text, Range_Options options) {
  return {"value of column " + std::to_string(col), [values = std::move(values), col, text, options](Check_Context& c)
                                                        -> std::optional<std::string> {
            if (!Checked_Here(options, c)) return std::nullopt;
            const auto v = Cell_Number(options, c.Cell(col));
            if (v && std::find(values.begin(), values.end(), *v) != values.end()) return std::nullopt;
            return c.Row_Message(text);
          }};
}

Check_Def Not_Blank_Check(int col, int text) {
  return {"column " + std::to_string(col) + " not blank", [=](Check_Context& c) -> std::optional<std::string> {
            if (!Blank(c.Cell(col))) return std::nullopt;
            return c.Row_Message(text);
          }};
}

Check_Def Capture_Bytes_Check(int tp_col, int fp_col, int start_col, int n_col, Capture_Texts t) {
  return {"capture bytes", [=](Check_Context& c) -> std::optional<std::string> {
            const std::string& start_text = c.Cell(start_col);
            const std::string& n_text = c.Cell(n_col);
            const auto start = Number(start_text);
            const auto n = Number(n_text);
            // A multi-frame protocol: Start from 0 and Start + N up to its size.
            auto multi = [&](int64_t size, int start_msg, int sum_msg) -> std::optional<std::string> {
              if (!In_Range(start, 0, size)) return c.Row_Message(start_msg);
              if (!n || *n < 0 || *start + *n > size) return c.Row_Message(sum_msg);
              c.row_bytes = *n;
              return std::nullopt;
            };
            if (Flag_Yes(c.Cell(tp_col))) return multi(1785, t.tp_start, t.tp_sum);
            if (fp_col >= 0 && Flag_Yes(c.Cell(fp_col))) return multi(223, t.fp_start, t.fp_sum);
            // A single frame of 8 data bytes.
            const bool start_blank = Blank(start_text), n_blank = Blank(n_text);
            if (start_blank && n_blank) {
              c.row_bytes = 8;
              return std::nullopt;
            }
            if (start_blank != n_blank) return c.Row_Message(t.both);
            if (!In_Range(start, 1, 8)) return c.Row_Message(t.sf_start);
            if (!In_Range(n, 1, 8)) return c.Row_Message(t.sf_num);
            if (*start + *n > 8) return c.Row_Message(t.sf_sum);
            c.row_bytes = *n;
            return std::nullopt;
          }};
}

Check_Def Byte_Budget_Check(int count_col, const std::string& limit, int text) {
  return {"byte budget", [=](Check_Context& c) -> std::optional<std::string> {
            if (count_col >= 0) c.row_bytes = Number(c.Cell(count_col)).value_or(0);
            c.total_bytes += c.row_bytes;
            const int64_t max = c.Limit(limit);
            if (c.total_bytes <= max) return std::nullopt;
            return Txt(text) + std::to_string(max);
          }};
}

}  // namespace rules

namespace rules {

// ---- Declared domains -------------------------------------------------------------

namespace {
// `cell` trimmed equals `item` without regard to case (`exact`: as they stand).
bool Cell_Is(const std::string& cell, const std::string& item, bool exact) {
  if (exact) return cell == item;
  size_t b = 0, e = cell.size();
  while (b < e && static_cast<unsigned char>(cell[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(cell[e - 1]) <= ' ') --e;
  size_t ib = 0, ie = item.size();
  while (ib < ie && static_cast<unsigned char>(item[ib]) <= ' ') ++ib;
  while (ie > ib && static_cast<unsigned char>(item[ie - 1]) <= ' ') --ie;
  if (e - b != ie - ib) return false;
  for (size_t i = 0; i < e - b; ++i) {
    char x = cell[b + i], y = item[ib + i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}
}  // namespace

bool Cell_Test::Holds(const std::vector<std::string>& cells) const {
  const std::string& cell = col >= 0 && static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)] : Empty;
  bool holds;
  if (any_of.empty()) {
    const auto v = Number(cell);
    holds = v && *v >= at_least;
  } else {
    holds = std::any_of(any_of.begin(), any_of.end(), [&](const std::string& item) { return Cell_Is(cell, item, exact); });
  }
  return holds != negate;
}

Cell_Test Yes_Upper(int col) { return Item_In(col, {"Y"}); }
Cell_Test Yes_Exact(int col) {
  Cell_Test t = Item_In(col, {"Y"});
  t.exact = true;
  return t;
}
Cell_Test Item_In(int col, std::vector<std::string> items) {
  Cell_Test t;
  t.col = col;
  t.any_of = std::move(items);
  return t;
}
Cell_Test Item_Not_In(int col, std::vector<std::string> items) {
  Cell_Test t = Item_In(col, std::move(items));
  t.negate = true;
  return t;
}
Cell_Test Number_At_Least(int col, int64_t k) {
  Cell_Test t;
  t.col = col;
  t.at_least = k;
  return t;
}

const Column_Domain* Domain_At(const Table_Def& table, int col, const std::vector<std::string>& cells) {
  if (col < 0 || static_cast<size_t>(col) >= table.columns.size()) return nullptr;
  for (const Column_Domain& d : table.columns[static_cast<size_t>(col)].domains)
    if (std::all_of(d.when.begin(), d.when.end(), [&](const Cell_Test& t) { return t.Holds(cells); })) return &d;
  return nullptr;
}

int64_t Resolved_Max(const Column_Domain& d, const Limits& limits) {
  if (d.max_limit.empty()) return d.domain.max;
  const auto it = limits.find(d.max_limit);
  return (it == limits.end() ? 0 : it->second) + d.limit_offset;
}

Value_Domain Resolved(const Column_Domain& d, const Limits& limits) {
  if (d.max_limit.empty()) return d.domain;
  Value_Domain v = d.domain;
  v.max = Resolved_Max(d, limits);
  return v;
}

std::string Domain_Words(const Value_Domain& d) {
  const std::string or_text = Txt(5106);
  auto join = [&](const std::vector<std::string>& parts) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) s += i + 1 == parts.size() ? or_text : ", ";
      s += parts[i];
    }
    return s;
  };
  switch (d.kind) {
    case Domain_Kind::Whole: {
      std::string s;
      if (!d.only.empty()) {
        std::vector<std::string> parts;
        for (const int64_t v : d.only) parts.push_back(std::to_string(v));
        s = Format_Text(5102, join(parts));
      } else {
        s = Format_Text(5101, d.full_u64 ? std::string("0") : std::to_string(d.min), Domain_Max_Text(d));
      }
      for (const std::string& w : d.words) s += or_text + w;
      return s;
    }
    case Domain_Kind::Items: return Format_Text(5102, join(d.items));
    case Domain_Kind::Text:
      if (d.max_bytes > 0) return Format_Text(d.blank_refused ? 5107 : 5103, static_cast<long long>(d.max_bytes));
      return Txt(5108);
    case Domain_Kind::IP_Address: return Txt(5104);
    case Domain_Kind::Guid: return Txt(5105);
  }
  return {};
}

std::string Domain_Message(const Check_Context& c, int col, const Column_Domain& d, const Value_Domain& resolved) {
  if (d.text != 0) {
    std::string m = c.Row_Message(d.text);
    if (d.append_limit) m += Domain_Max_Text(resolved);
    return m;
  }
  std::string caption;
  if (c.table && col >= 0 && static_cast<size_t>(col) < c.table->columns.size())
    caption = Trim(Txt(c.table->columns[static_cast<size_t>(col)].header));
  if (caption.empty() && c.table) caption = c.table->columns[static_cast<size_t>(col)].attribute;
  return Txt(c.table_error_text) + std::to_string(c.row ? c.row->row : 0) +
         Format_Text(5100, caption, Domain_Words(resolved));
}

Check_Def Domain_Check(int col) {
  Check_Def check{"domain of column " + std::to_string(col), [col](Check_Context& c) -> std::optional<std::string> {
                    if (!c.table || !c.row) return std::nullopt;
                    const Column_Domain* d = Domain_At(*c.table, col, c.row->cells);
                    if (!d) return std::nullopt;
                    static const Limits no_limits;
                    const int64_t max = Resolved_Max(*d, c.limits ? *c.limits : no_limits);
                    if (Read_Domain(d->domain, c.Cell(col), max).ok()) return std::nullopt;
                    return Domain_Message(c, col, *d, Resolved(*d, c.limits ? *c.limits : no_limits));
                  }};
  check.domain_column = col;
  return check;
}

}  // namespace rules
