/*
 * Supplies the pieces that table rule checks are built from: safe cell access on rows, limits
 * looked up by name, check builders (total rules, column sum, not blank, declared domain), cell
 * conditions, and the wording of domain errors. A column may declare several domains, and the
 * first one whose Cell_Test conditions all hold on the row applies. Its maximum is either fixed or
 * taken from a named limit plus an offset. Check_Context::Declared_Read reads a cell against that
 * domain once per row and column and keeps the result, so conditions on other columns and later
 * checks reuse it. Domain_Check combines Declared_Read with Declared_Message.
 */
#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <string>

#include "rules/Rule_Defs.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace rules {

namespace {
// Out-of-range lookups return references to these two objects; they live for the whole program, so
// the references never dangle.
const std::string Empty;
const std::optional<std::string> Missing;

bool Blank(const std::string& s) { return Trimmed(s).empty(); }

}  // namespace

// A negative or too large column gives the empty string, e.g. column 5 of a three-cell row.
const std::string& Rule_Row::Cell(int col) const {
  return col >= 0 && static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)] : Empty;
}

const std::optional<std::string>& Raw_Row::At(int col) const {
  return col >= 0 && static_cast<size_t>(col) < values.size() ? values[static_cast<size_t>(col)] : Missing;
}

// Table columns named `name` win over `attributes`, but only where the row holds a value; an empty
// name never matches a column.
std::optional<std::string> Raw_Row::Attribute(const std::string& name) const {
  if (table)
    for (size_t c = 0; c < table->columns.size() && c < values.size(); ++c)
      if (!name.empty() && table->columns[c].attribute == name && values[c]) return values[c];
  for (const auto& [n, v] : attributes)
    if (n == name) return v;
  return std::nullopt;
}

// Without a limits map, or without the name in it, the limit is 0.
int64_t Check_Context::Limit(std::string_view name) const {
  if (!limits) return 0;
  const auto it = limits->find(name);
  return it == limits->end() ? 0 : it->second;
}

// Row number 0 stands in the message when the context has no row.
std::string Check_Context::Row_Message(int text) const {
  return Txt(table_error_text) + std::to_string(row ? row->row : 0) + Txt(text);
}

// A limit missing from `limits` counts as 0, so any rule at all fails. Example: tables of 3 and 4
// rows against a limit of 6 give 7 > 6, and the message ends in "6".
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

// Cells that do not read as numbers add 0; `max` is fixed, and `limits` only serves to resolve
// domain bounds of the column.
Table_Check Sum_Check(int col, int64_t max, int text) {
  return {"sum of a column", [=](const Table_Def& table, const Rule_Rows& rows,
                                 const Limits& limits) -> std::optional<std::string> {
            int64_t sum = 0;
            for (const Rule_Row& row : rows) sum += Cell_Number(table, col, row.cells, &limits).value_or(0);
            if (sum <= max) return std::nullopt;
            return Txt(text);
          }};
}

// Exactly "Y", or whatever Spells_Item accepts as spelling "Y".
bool Flag_Yes(const std::string& s) { return s == "Y" || Spells_Item(s, "Y"); }

// Check columns are stored as Y/N. A list column has a fixed domain only when its items come from
// the column itself, not from cell items or positions.
std::optional<Value_Domain> Stored_Domain(const Column_Def& column) {
  switch (column.kind) {
    case Col_Kind::Check:
    case Col_Kind::Cell_Check: {
      static const std::vector<std::string> box = {"Y", "N"};
      return Items(box);
    }
    case Col_Kind::List:
      if (column.items.empty() || column.cell_items || !column.positions_from.empty()) return std::nullopt;
      return Items(column.items);
    default: return std::nullopt;
  }
}

// A zero or negative `n` gives an empty list; n = 3 gives "0", "1", "2".
std::vector<std::string> Number_Items(int64_t n) {
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(std::max<int64_t>(n, 0)));
  for (int64_t i = 0; i < n; ++i) items.push_back(std::to_string(i));
  return items;
}

// Each (n, none) list is built once under the mutex and kept. Map nodes never move, so the
// returned reference stays valid. n = 2 with `none` gives "None", "0", "1".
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

// A negative enable_column means the table has no enable column, so every rule is on.
bool Rule_Enabled(const Table_Def& table, const Rule_Row& row) {
  return table.enable_column < 0 || Flag_Yes(row.Cell(table.enable_column));
}

// ---- Data requests ------------------------------------------------------------

namespace {
// Declared here because Is_Bit_Type uses it before its definition further down.
bool Cell_Is(const std::string& cell, const std::string& item, bool exact);
}  // namespace

// Compared loosely (not exact), so a type matches a bit type spelled with other letter forms or
// blanks.
bool Is_Bit_Type(const std::string& type, const std::vector<std::string>& bit_types) {
  return std::any_of(bit_types.begin(), bit_types.end(),
                     [&](const std::string& b) { return Cell_Is(type, b, false); });
}

Check_Def Not_Blank_Check(int col, int text) {
  return {"column " + std::to_string(col) + " not blank",
          [=](Check_Context& c) -> std::optional<std::string> {
            // Blank means empty after trimming, so a cell of spaces fails.
            if (!Blank(c.Cell(col))) return std::nullopt;
            return c.Row_Message(text);
          },
          -1, {col}};
}

// ---- Declared domains -------------------------------------------------------------

namespace {
// `cell` spells `item` (`exact`: as they stand).
bool Cell_Is(const std::string& cell, const std::string& item, bool exact) {
  return exact ? cell == item : Spells_Item(cell, Trimmed(item));
}
}  // namespace

namespace {

// Column `col` as a number as Cell_Number reads it without limits, from the
// read `kept` of the row's check where it holds the same (a declaration
// without a bound from a limit, or none), else read anew.
std::optional<int64_t> Number_Of(const Table_Def& table, int col, const std::vector<std::string>& cells,
                                 const Column_Read* kept) {
  // `kept` is indexed by column. A kept read is reused only when it has a declaration without a
  // limit bound, because only then does it match the limitless read that Cell_Number does below.
  if (kept && col >= 0 && static_cast<size_t>(col) < table.columns.size()) {
    const Column_Read& r = kept[col];
    if (r.done && r.declaration && r.declaration->max_limit.empty())
      return r.read.ok() && r.read.has_number ? std::optional<int64_t>(r.read.number) : std::nullopt;
  }
  return Cell_Number(table, col, cells);
}

// The first declaration of column `col` whose tests hold on the row, the
// numbers its tests read taken from `kept` where it holds them.
const Column_Domain* Domain_Of(const Table_Def& table, int col, const std::vector<std::string>& cells,
                               const Column_Read* kept) {
  if (col < 0 || static_cast<size_t>(col) >= table.columns.size()) return nullptr;
  // The first declaration whose conditions all hold applies; a declaration without conditions
  // always holds, so it catches all rows that reach it.
  for (const Column_Domain& d : table.columns[static_cast<size_t>(col)].domains)
    if (std::all_of(d.when.begin(), d.when.end(), [&](const Cell_Test& t) { return t.Holds(table, cells, kept); }))
      return &d;
  return nullptr;
}

}  // namespace

bool Cell_Test::Holds(const Table_Def& table, const std::vector<std::string>& cells, const Column_Read* kept) const {
  // A column past the row's cells tests as the empty string.
  const std::string& cell = col >= 0 && static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)] : Empty;
  bool holds;
  // With no items the test is numeric. A cell that does not read as a number fails before `negate`
  // is applied.
  if (any_of.empty()) {
    const std::optional<int64_t> v = Number_Of(table, col, cells, kept);
    holds = v && *v >= at_least;
  } else if (exact) {
    holds = std::find(any_of.begin(), any_of.end(), cell) != any_of.end();
  } else {
    // The cell trimmed once, each item compared with it (Cell_Is).
    const std::string_view t = Trimmed(cell);
    holds = std::any_of(any_of.begin(), any_of.end(),
                        [&](const std::string& item) { return Same_Letters(t, Trimmed(item)); });
  }
  // `negate` flips every kind of test, e.g. Item_Not_In holds when the cell matches none of the
  // items.
  return holds != negate;
}

// Matches "Y" loosely (trimmed, Same_Letters); Yes_Exact below takes only "Y" as it stands.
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
  return Domain_Of(table, col, cells, nullptr);
}

// A cell with no applicable declaration is read as a plain whole number. A limit-bound maximum
// without `limits` is left unbounded, so the read is not capped.
std::optional<int64_t> Cell_Number(const Table_Def& table, int col, const std::vector<std::string>& cells,
                                   const Limits* limits) {
  const bool known = col >= 0 && static_cast<size_t>(col) < cells.size();
  const std::string_view cell = known ? std::string_view(cells[static_cast<size_t>(col)]) : std::string_view();
  const Column_Domain* d = Domain_At(table, col, cells);
  if (!d) return Read_Whole_Number(cell);
  int64_t max = d->domain.max;
  if (!d->max_limit.empty()) max = limits ? Resolved_Max(*d, *limits) : std::numeric_limits<int64_t>::max();
  return Read_Domain_Number(d->domain, cell, max);
}

// A limit missing from `limits` counts as 0 before the offset: a limit of 10 with offset -1 gives
// 9, and a missing one gives -1.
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
  // Parts {1, 2, 3} join as "1, 2" followed by or_text and "3"; a single part stands alone.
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
        // A domain flagged full_u64 shows its lower bound as "0" whatever `min` holds.
        s = Format_Text(5101, d.full_u64 ? std::string("0") : std::to_string(d.min), Domain_Max_Text(d));
        if (!d.excluded.empty()) {
          std::vector<std::string> parts;
          for (const int64_t v : d.excluded) parts.push_back(std::to_string(v));
          s += Format_Text(5109, join(parts));
        }
      }
      return s;
    }
    case Domain_Kind::Items: return Format_Text(5102, join(d.items));
    case Domain_Kind::Text:
      // A max_bytes of 0 means no length bound. `measure` chooses between the character and byte
      // wordings, and `blank_refused` chooses between the wording that refuses a blank and the one
      // that does not.
      if (d.max_bytes > 0) {
        // In characters where the gateway stores one byte per character.
        const bool chars = d.measure == Text_Measure::One_Byte_Per_Character;
        return Format_Text(d.blank_refused ? (chars ? 5112 : 5107) : (chars ? 5111 : 5103),
                           static_cast<long long>(d.max_bytes));
      }
      return Txt(5108);
    case Domain_Kind::IP_Address: return Txt(5104);
    case Domain_Kind::Guid: return Txt(5105);
    case Domain_Kind::Decimal: return Txt(5110);
    case Domain_Kind::Byte_List:
    case Domain_Kind::Hex_Bytes: return Domain_Description(d);  // no rule column holds bytes
  }
  return {};
}

// Returns the bracketed part of the first domain text holding "!! [", brackets included: "x !!
// [Foo] y" gives "[Foo]".
std::string Table_Name(const Table_Def& table) {
  for (const Column_Def& column : table.columns)
    for (const Column_Domain& d : column.domains) {
      if (d.text == 0) continue;
      const std::string& text = Txt(d.text);
      const size_t open = text.find("!! [");
      const size_t close = open == std::string::npos ? open : text.find(']', open);
      if (close != std::string::npos) return text.substr(open + 3, close - open - 2);
    }
  return {};
}

std::string Column_Message(const Check_Context& c, int col, const std::string& holds) {
  std::string caption;
  if (c.table && col >= 0 && static_cast<size_t>(col) < c.table->columns.size()) {
    // The trimmed header text, or the column's attribute name when the header is empty, prefixed
    // by the table name when there is one.
    caption = Trim(Txt(c.table->columns[static_cast<size_t>(col)].header));
    if (caption.empty()) caption = c.table->columns[static_cast<size_t>(col)].attribute;
    const std::string name = Table_Name(*c.table);
    if (!name.empty()) caption = name + " " + caption;
  }
  return Txt(c.table_error_text) + std::to_string(c.row ? c.row->row : 0) + Format_Text(5100, caption, holds);
}

std::string Domain_Message(const Check_Context& c, int col, const Column_Domain& d, const Value_Domain& resolved) {
  // A declaration without its own text gets the generic column message with the domain words.
  if (d.text == 0) return Column_Message(c, col, Domain_Words(resolved));
  std::string m = c.Row_Message(d.text);
  if (d.append_limit) m += Domain_Max_Text(resolved);
  if (d.append_words) m += " (" + Domain_Words(resolved) + ")";
  return m;
}

namespace {
// Used when the context has no limits, so a limit-bound maximum resolves to 0 plus its offset.
const Limits No_Limits;
}  // namespace

const Domain_Read* Check_Context::Declared_Read(int col) const {
  // Null when the context lacks a table or row, or the column is out of range.
  if (!table || !row || col < 0 || static_cast<size_t>(col) >= table->columns.size()) return nullptr;
  Column_Read* kept_row = reads && static_cast<size_t>(col) < reads->size() ? reads->begin() : nullptr;
  if (!kept_row) {
    // Not kept for the rule: kept here while the context checks it.
    if (own.size() != table->columns.size()) own.assign(table->columns.size(), Column_Read{});
    for (Column_Read& r : own) r.done = r.done && own_row == row;
    own_row = row;
    kept_row = own.data();
  }
  Column_Read& kept = kept_row[col];
  if (!kept.done) {
    kept.done = true;
    // A condition on a column this check read already takes that read.
    const Column_Domain* d = Domain_Of(*table, col, row->cells, kept_row);
    kept.declaration = d;
    if (d) {
      int64_t max = d->domain.max;
      if (!d->max_limit.empty()) {
        // The resolved maximum is kept per column and recomputed only when another declaration
        // applies there.
        if (limit_max.size() != table->columns.size()) limit_max.assign(table->columns.size(), {nullptr, 0});
        auto& resolved = limit_max[static_cast<size_t>(col)];
        if (resolved.first != d) resolved = {d, Resolved_Max(*d, limits ? *limits : No_Limits)};
        max = resolved.second;
      }
      kept.read = Read_Domain(d->domain, Cell(col), max);
    }
  }
  // Null when no declaration applies, which callers treat as nothing to check.
  return kept.declaration ? &kept.read : nullptr;
}

std::optional<int64_t> Check_Context::Declared_Number(int col) const {
  // Empty when no declaration applies, the read failed, or the read gave no number.
  const Domain_Read* r = Declared_Read(col);
  if (!r || !r->ok() || !r->has_number) return std::nullopt;
  return r->number;
}

std::string Check_Context::Declared_Message(int col) const {
  // The declaration is looked up anew without the kept reads; a table's own domain_message, if
  // set, replaces the default wording.
  const Column_Domain* d = table && row ? Domain_At(*table, col, row->cells) : nullptr;
  if (!d) return {};
  const Value_Domain resolved = Resolved(*d, limits ? *limits : No_Limits);
  if (table->domain_message) return table->domain_message(*this, col, *d, resolved);
  return Domain_Message(*this, col, *d, resolved);
}

Check_Def Domain_Check(int col) {
  Check_Def check{"domain of column " + std::to_string(col), [col](Check_Context& c) -> std::optional<std::string> {
                    const Domain_Read* r = c.Declared_Read(col);
                    // A cell with no applicable declaration passes, as does one that reads well.
                    if (!r || r->ok()) return std::nullopt;
                    return c.Declared_Message(col);
                  }};
  check.domain_column = col;
  return check;
}

}  // namespace rules
