#pragma once
// What every protocol-section reader does with a row of a rule file (read by
// rules::Read_Rule_File): numbers, items, addresses and bounded texts only
// through their column's declaration (what the editor's OK takes), a value
// outside it stopping the build with the range message; free texts and flags
// as they stand (unguarded: a read failure stops the build with an error
// naming the file, the row and the attribute; guarded Try_...: nullopt); and
// the bounded little-endian writer of the serializers.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "image/Image_Error.h"
#include "rules/Rule_Frame.h"

namespace image {

// One rule of one rule file, as its editor's OK saves it (read_Build_Rule_File).
class Rule_Values {
 public:
  // `rule`: the rule's row and its cells as saved (rules::Saved_Cells);
  // messages name its place in `table` (rules::Rule_Place). `limits`: the
  // editor's limits (rules::Read_Limits), for columns whose declared upper
  // bound is a limit. The file's path, the rule and the table are the
  // caller's, and outlive the reader.
  Rule_Values(std::string_view file, const rules::Rule_Row& rule, const rules::Table_Def& table,
              const rules::Limits* limits = nullptr)
      : file_(file), table_(table), rule_(rule), limits_(limits) {}

  // The rule is enabled as its editor's check takes it (rules::Rule_Enabled).
  bool Enabled() const { return rules::Rule_Enabled(table_, rule_); }

  // ---- Through the column's declaration (rules::Column_Def::domains) ----------
  // The rule's cells as its editor saves them: what its OK checked is what
  // is read here.
  const std::vector<std::string>& Cells() const { return rule_.cells; }
  // The declaration of `col` that applies on this row; nullptr where none
  // does (the editor does not check the column there, and the image does not
  // read it).
  const rules::Column_Domain* Declared(int col) const;
  // `col` read against its declaration: the value given, or the declared
  // value for a blank. A value outside the domain stops the build with the
  // range message (file, row, attribute, the value, what the field holds).
  // Reading a column where no declaration applies is a fault of the reader:
  // it stops the build as well.
  Domain_Read Read(int col) const;
  // The same without a copy, valid until the next read of this rule.
  const Domain_Read& Read_Ref(int col) const { return *Taken(col).read; }
  // A whole number: the value, or the declared value of a blank.
  int64_t Whole(int col) const;
  // Whole(col) stored in a field of type F; the declaration's kept forms
  // (-1 for none) are stored as their low bits.
  template <std::integral F>
  F Whole_As(int col) const {
    const Taken_Ref v = Taken(col);
    if (!v.read->has_number) Fail(col);
    return Store<F>(*v.declaration, v.read->number, col);
  }
  // Whole_As(col) where a declaration of `col` applies and the value is a
  // number; `unused` where none applies or a blank stands for no number.
  template <std::integral F>
  F Whole_As_Or(int col, F unused) const {
    const rules::Declared_Value v = Take_Where_Declared(col);
    if (!v.declaration || !v.read.has_number) return unused;
    return Store<F>(*v.declaration, v.read.number, col);
  }
  // The text taken: an item as declared, a text as given, a form trimmed.
  std::string Chosen(int col) const;

  // The attribute's text as saved; nullopt for an attribute that the editor
  // writes only where it was given (rules::Column_Def::kept_if_given) and
  // the row lacks.
  std::optional<std::string> Try_Text(int col) const;
  // A box of the rule is ticked: "Y" (rules::Flag_Yes; a taken rule holds
  // each box as "Y", "N" or, never touched, "").
  bool Flag(int col) const;
  std::string Text(int col) const { return Try_Text(col).value_or(std::string()); }
  // Stops the build: `col` holds a value the reader cannot take.
  [[noreturn]] void Fail(int col) const;

  // `value`, read from `col`, stored in a field of type F that holds `min`
  // to `max` (by default its whole range): a value the field cannot hold
  // (but the forms of `kept`) stops the build with a message naming the
  // file, the row and the attribute (Fit).
  template <std::integral F>
  F Fit_Col(int64_t value, int col, std::initializer_list<int64_t> kept = {}, int64_t min = Field_Min<F>(),
            int64_t max = Field_Max<F>()) const {
    if (value >= min && value <= max) return static_cast<F>(value);  // the names only for a message
    return Fit<F>(value, {std::string(file_), Row_Name()}, Column_Name(col), kept, min, max);
  }
  // The same for a part of what `col` holds (an address byte): the message
  // names the attribute and `part` ("part 4").
  template <std::integral F>
  F Fit_Part(int64_t value, int col, const char* part, int64_t min = Field_Min<F>(),
             int64_t max = Field_Max<F>()) const {
    if (value >= min && value <= max) return static_cast<F>(value);
    return Fit<F>(value, {std::string(file_), Row_Name()}, Column_Name(col) + " " + part, {}, min, max);
  }
  // The same for a value the row's place gives (no attribute holds it):
  // the message names `field`.
  template <std::integral F>
  F Fit_Derived(int64_t value, const char* field, int64_t min = Field_Min<F>(), int64_t max = Field_Max<F>()) const {
    if (value >= min && value <= max) return static_cast<F>(value);
    return Fit<F>(value, {std::string(file_), Row_Name()}, field, {}, min, max);
  }

 private:
  // `col` read against its declaration (as the editor's check read it, where
  // the rule keeps that); a refusal has stopped the build.
  rules::Declared_Value Declared_Read(int col) const;
  rules::Declared_Value Take(int col) const;
  // The same where a declaration applies; no declaration where none does.
  rules::Declared_Value Take_Where_Declared(int col) const;
  // Stops the build for a refused value (and traces a taken one).
  void Settle(int col, const rules::Declared_Value& v) const;
  // What was taken of `col`: the read a check kept for the rule where it
  // settles the value, else read now (a refusal stops the build); valid
  // until the next call.
  struct Taken_Ref {
    const rules::Column_Domain* declaration;
    const Domain_Read* read;
  };
  Taken_Ref Taken(int col) const;
  // A number taken through its declaration `decl`, in a field of type F: the
  // full unsigned range as its bit pattern, kept forms as their low bits.
  template <std::integral F>
  F Store(const rules::Column_Domain& decl, int64_t value, int col) const {
    const Value_Domain& d = decl.domain;
    if (d.full_u64) return static_cast<F>(static_cast<uint64_t>(value));
    if (!d.kept.empty() && std::find(d.kept.begin(), d.kept.end(), value) != d.kept.end())
      return static_cast<F>(value);
    return Fit_Col<F>(value, col);
  }
  std::string Column_Name(int col) const;
  std::string Row_Name() const;
  std::string_view file_;
  const rules::Table_Def& table_;
  const rules::Rule_Row& rule_;
  const rules::Limits* limits_ = nullptr;
  mutable rules::Declared_Value scratch_;
};

// A rule file as a build reads it: what its editor's OK, after opening it,
// takes and saves (rules::Take_As_Editor): each table's rules, their cells as
// saved; none for a missing file (`exists` false). A file the editor would
// not take whole, or whose rules its OK refuses, stops the build with the
// editor's words (Image_Error).
struct Build_Rule_File {
  bool exists = false;
  std::vector<rules::Rule_Rows> tables;
};
Build_Rule_File Read_Build_Rule_File(const rules::Editor_Def& def, const std::string& path,
                                     const rules::Limits& limits);
// The same for a file already read (`path` names it in messages).
Build_Rule_File Take_Build_Rule_File(const rules::Editor_Def& def, const rules::Rule_File& file,
                                     const std::string& path, const rules::Limits& limits);

// Writes little-endian numbers into a bank buffer from `offset` on, never at
// or beyond limit + 1 nor past the buffer: a write that would throws
// Image_Error naming `what`.
class LE_Writer {
 public:
  LE_Writer(std::vector<uint8_t>& buffer, uint32_t offset, uint32_t limit, std::string what);
  void U8(uint32_t v);
  void U16(uint32_t v);
  void U32(uint32_t v);
  // Checks room for `bytes` more before a section is written, so that a
  // section that does not fit leaves the buffer untouched (Does_Not_Fit with
  // `detail`).
  void Room(uint64_t bytes, const std::string& detail = {}) const;
  bool Fits(uint64_t bytes) const;
  // The bytes of the bank it may write: up to limit + 1, and the buffer's size.
  uint64_t Bank_Room() const;
  uint32_t Offset() const { return offset_; }

 private:
  std::vector<uint8_t>& buffer_;
  uint32_t offset_;
  uint32_t limit_;
  std::string what_;
};

}  // namespace image
