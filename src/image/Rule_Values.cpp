/*
 * Implements the per-row reader. For a column, it prefers the read that the editor's check kept
 * and settled. Otherwise it reads the cell against its declaration and settles it, and a refusal
 * stops the build. Read, Whole and Chosen all go through Taken, while Fail composes the message
 * that names the file, row and attribute. The file also turns an editor verdict into a
 * Build_Rule_File and implements LE_Writer, whose writes are bounded by both limit + 1 and the
 * buffer's size.
 */
#include "image/Rule_Values.h"

#include <algorithm>

#include "image/Image_Error.h"
#include "platform/Xml_File.h"
#include "common/UConverters.h"

namespace image {

// Out-of-range columns and columns without domains return nullptr before Kept_Read or Domain_At is
// asked, so those helpers only see declared columns.
const rules::Column_Domain* Rule_Values::Declared(int col) const {
  if (col < 0 || static_cast<size_t>(col) >= table_.columns.size() ||
      table_.columns[static_cast<size_t>(col)].domains.empty())
    return nullptr;
  if (const rules::Column_Read* kept = rules::Kept_Read(rule_, col, limits_)) return kept->declaration;
  return rules::Domain_At(table_, col, Cells());
}

rules::Declared_Value Rule_Values::Declared_Read(int col) const {
  // What the editor's check read of the column, where it kept it: the same
  // declaration and value, read once.
  if (const rules::Column_Read* kept = rules::Kept_Read(rule_, col, limits_))
    return rules::Declared_Value{kept->declaration, kept->read, false};
  return rules::Take_Declared(table_, col, Cells(), limits_);
}

rules::Declared_Value Rule_Values::Take(int col) const {
  // Settle runs only for a value not yet settled, so a read that the editor's check already
  // settled is not settled a second time.
  rules::Declared_Value v = Declared_Read(col);
  if (!rules::Settled(v)) Settle(col, v);
  return v;
}

// Unlike Take, a column with no declaration on this row gives an empty value instead of being
// settled, which is what lets Whole_As_Or fall back to `unused`.
rules::Declared_Value Rule_Values::Take_Where_Declared(int col) const {
  if (col < 0 || static_cast<size_t>(col) >= table_.columns.size() ||
      table_.columns[static_cast<size_t>(col)].domains.empty())
    return {};
  rules::Declared_Value v = Declared_Read(col);
  if (!v.declaration) return v;
  if (!rules::Settled(v)) Settle(col, v);
  return v;
}

void Rule_Values::Settle(int col, const rules::Declared_Value& v) const {
  Stop_On_Refusal([&] {
    rules::Settle_Declared(
        table_, col, Cells(), limits_, v, [&] { return Value_Place{std::string(file_), Row_Name()}; }, &rule_);
  });
}

// A settled kept read is returned by address without a copy. Anything else lands in scratch_, so
// the pointer stays valid only until the next Taken on this object, which is the lifetime Read_Ref
// promises.
Rule_Values::Taken_Ref Rule_Values::Taken(int col) const {
  if (const rules::Column_Read* kept = rules::Kept_Read(rule_, col, limits_);
      kept && rules::Settled(kept->declaration, kept->read))
    return {kept->declaration, &kept->read};
  scratch_ = Take(col);
  return {scratch_.declaration, &scratch_.read};
}

Domain_Read Rule_Values::Read(int col) const { return *Taken(col).read; }

int64_t Rule_Values::Whole(int col) const {
  const Domain_Read& r = *Taken(col).read;
  // A read without a number stops the build through Fail instead of returning a stale or zero
  // number.
  if (!r.has_number) Fail(col);
  return r.number;
}

std::string Rule_Values::Chosen(int col) const { return Taken(col).read->text; }

std::optional<std::string> Rule_Values::Try_Text(int col) const {
  if (col < 0 || static_cast<size_t>(col) >= table_.columns.size()) return std::nullopt;
  const rules::Column_Def& c = table_.columns[static_cast<size_t>(col)];
  const std::string& cell = rule_.Cell(col);
  if (c.attribute.empty()) return std::nullopt;
  if (c.kept_if_given) return rules::Kept_Value(cell);
  return cell;
}

bool Rule_Values::Flag(int col) const { return rules::Flag_Yes(rule_.Cell(col)); }

// An out-of-range index is named by its number, so a message can still be built: column 12 of a
// 10-column table reads "12".
std::string Rule_Values::Column_Name(int col) const {
  return col >= 0 && static_cast<size_t>(col) < table_.columns.size() ? table_.columns[static_cast<size_t>(col)].attribute
                                                                      : std::to_string(col);
}

std::string Rule_Values::Row_Name() const { return rules::Rule_Place(table_, rule_.row); }

void Rule_Values::Fail(int col) const {
  // The file's text (or that it lacks the attribute), and the value read where it is another.
  const auto text = Try_Text(col) ? rules::File_Text(table_, rule_, col) : std::nullopt;
  const std::string held = rules::Held_Value(table_, rule_, col);
  std::string says = text ? " holds \"" + *text + "\"" : " is missing";
  // Example: file text "abc" with held value "" gives ' holds "abc", read as "", which is not
  // valid'. A missing attribute with an empty held value gives just ' is missing'.
  if (text ? *text != held : !held.empty()) says += ", read as \"" + held + "\"";
  if (text || !held.empty()) says += ", which is not valid";
  throw Image_Error("The project file \"" + std::string(file_) + "\" cannot be compiled: in " + Row_Name() +
                    " the attribute " + Column_Name(col) + says + ".");
}

namespace {

// No_File gives exists false with no tables. Refused throws the editor's refusal text. Any other
// status moves the verdict's tables into a file marked as existing.
Build_Rule_File Taken_Build_File(rules::Editor_Verdict v) {
  Build_Rule_File taken;
  if (v.status == rules::Editor_Verdict::Status::No_File) return taken;
  if (v.status == rules::Editor_Verdict::Status::Refused)
    throw Image_Error(v.refusal);
  taken.exists = true;
  taken.tables = std::move(v.tables);
  return taken;
}

}  // namespace

Build_Rule_File Read_Build_Rule_File(const rules::Editor_Def& def, const std::string& path,
                                     const rules::Limits& limits) {
  // Both entry points pass through Take_As_Editor and Taken_Build_File, so a file read here is
  // refused exactly as a preloaded one would be.
  return Taken_Build_File(rules::Take_As_Editor(def, rules::Read_Rule_File(def, path), path, limits));
}


Build_Rule_File Take_Build_Rule_File(const rules::Editor_Def& def, const rules::Rule_File& file,
                                     const std::string& path, const rules::Limits& limits) {
  return Taken_Build_File(rules::Take_As_Editor(def, file, path, limits));
}

LE_Writer::LE_Writer(std::vector<uint8_t>& buffer, uint32_t offset, uint32_t limit, std::string what)
    : buffer_(buffer), offset_(offset), limit_(limit), what_(std::move(what)) {}

uint64_t LE_Writer::Bank_Room() const {
  // The result is the smaller of limit and the last buffer index, plus one, computed in 64 bits.
  // An empty buffer gives 0, so nothing fits. Example: limit 0xFFFF with a 0x8000-byte buffer
  // gives 0x8000; limit 0x0FFF gives 0x1000.
  return buffer_.empty() ? 0 : std::min<uint64_t>(limit_, buffer_.size() - 1) + 1;
}

// offset_ is widened to 64 bits by the addition, so a large `bytes` cannot wrap past the check.
bool LE_Writer::Fits(uint64_t bytes) const { return offset_ + bytes <= Bank_Room(); }

void LE_Writer::Room(uint64_t bytes, const std::string& detail) const {
  if (!Fits(bytes)) throw Does_Not_Fit(what_, offset_ + bytes, Bank_Room(), detail);
}

void LE_Writer::U8(uint32_t v) {
  // Room builds and throws the exception only after Fits has failed. Each write then advances
  // offset_ by its width, low byte first, so U32(0x12345678) stores 78 56 34 12.
  if (!Fits(1)) Room(1);
  buffer_[offset_++] = static_cast<uint8_t>(v);
}
void LE_Writer::U16(uint32_t v) {
  if (!Fits(2)) Room(2);
  for (int i = 0; i < 2; ++i) buffer_[offset_++] = static_cast<uint8_t>(v >> (8 * i));
}
void LE_Writer::U32(uint32_t v) {
  if (!Fits(4)) Room(4);
  for (int i = 0; i < 4; ++i) buffer_[offset_++] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace image
