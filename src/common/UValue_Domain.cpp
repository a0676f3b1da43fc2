/*
 * Reads a user's text against a Value_Domain, which describes what a field accepts, from whole
 * numbers in a range or list to items, bounded texts, IPv4 addresses, GUIDs, decimals and byte
 * forms. The builders make a domain by kind, and its chained methods return altered copies.
 * Read_Domain settles a blank input by the domain's default or refusal and hands any other text to
 * Read_Given, which switches on the kind; every whole number passes through Whole_Value.
 * Domain_Description puts the same domain into words.
 */
#include "common/UValue_Domain.h"

#include <algorithm>

#include "common/UConverters.h"

namespace {

constexpr uint64_t Int64_Max = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

// A read with Refused status and every other field at its default.
Domain_Read Refused() {
  Domain_Read r;
  r.status = Domain_Read::Status::Refused;
  return r;
}

// A whole number of the domain's form within min..max (or of `only`, or
// kept), as its signed value (or its 64-bit pattern for the full unsigned
// range).
std::optional<int64_t> Whole_Value(const Value_Domain& d, std::string_view trimmed, int64_t max) {
  const std::optional<Int_Parts> p = Parse_Int_Parts(trimmed);
  // Hexadecimal input is refused only for domains set to the Decimal form.
  if (!p || (p->hex && d.form == Number_Form::Decimal)) return std::nullopt;
  if (d.full_u64) {
    // The full unsigned range skips min, max and every list: "-0" passes as 0, and
    // 18446744073709551615 comes back as the bit pattern -1.
    if (p->negative && p->magnitude != 0) return std::nullopt;
    return static_cast<int64_t>(p->magnitude);
  }
  int64_t v;
  if (p->negative) {
    // A negative magnitude may reach 2^63, one past Int64_Max, which is exactly INT64_MIN;
    // negating it as int64_t would overflow, hence the separate case.
    if (p->magnitude > Int64_Max + 1) return std::nullopt;
    v = p->magnitude == Int64_Max + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(p->magnitude);
  } else {
    if (p->magnitude > Int64_Max) return std::nullopt;
    v = static_cast<int64_t>(p->magnitude);
  }
  if (!d.only.empty() || !d.kept.empty()) {
    // A kept value passes before any other check, even outside min..max, outside the only list or
    // among the excluded values.
    if (std::find(d.kept.begin(), d.kept.end(), v) != d.kept.end()) return v;
    if (!d.only.empty()) {
      // With an only list, the list alone decides; min, max and the excluded values are not
      // consulted.
      if (std::find(d.only.begin(), d.only.end(), v) == d.only.end()) return std::nullopt;
      return v;
    }
  }
  // The upper bound is the caller's max, not d.max, so a caller can set it per call.
  if (v < d.min || v > max) return std::nullopt;
  if (!d.excluded.empty() && std::find(d.excluded.begin(), d.excluded.end(), v) != d.excluded.end())
    return std::nullopt;
  return v;
}


// `text`, given (not blank), read against the domain.
Domain_Read Read_Given(const Value_Domain& d, std::string_view text, int64_t max) {
  Domain_Read r;
  r.status = Domain_Read::Status::Value;
  switch (d.kind) {
    case Domain_Kind::Whole: {
      const std::optional<int64_t> v = Whole_Value(d, Trimmed(text), max);
      if (!v) return Refused();
      r.has_number = true;
      r.number = *v;
      return r;
    }
    case Domain_Kind::Items: {
      const std::string* item = Spelled_Item(d.items, text);
      if (!item) return Refused();
      r.text = *item;
      return r;
    }
    case Domain_Kind::Text:
      // A text never takes more units than UTF-8 bytes: only a longer one is counted.
      if (d.max_bytes > 0 && text.size() > d.max_bytes && Text_Length(d.measure, text) > d.max_bytes)
        return Refused();
      r.text = std::string(text);
      return r;
    case Domain_Kind::IP_Address: {
      const std::string t(Trimmed(text));
      std::string p[4];
      if (!Split_IP_Address(t, p[0], p[1], p[2], p[3])) return Refused();
      uint32_t packed = 0;
      for (const std::string& part : p) packed = packed << 8 | static_cast<uint32_t>(*Parse_Int(part));
      r.has_number = true;
      r.number = packed;
      r.text = t;
      return r;
    }
    case Domain_Kind::Guid: {
      const std::string t(Trimmed(text));
      if (!Is_OPC_UA_Guid_Text(t)) return Refused();
      r.text = t;
      return r;
    }
    case Domain_Kind::Decimal: {
      float v = 0;
      if (!Try_Str_To_Float_Sep('.', std::string(Trimmed(text)), v)) return Refused();
      r.has_decimal = true;
      r.decimal = v;
      return r;
    }
    case Domain_Kind::Byte_List: {
      // Each item is read as any whole number, without this domain's range or lists.
      const Value_Domain item_domain = Whole_Field<int64_t>();
      for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        // Items are split at every comma and trimmed one by one, so "1, 2,3" gives three items.
        const std::string_view item = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const std::optional<int64_t> v = Whole_Value(item_domain, Trimmed(item), item_domain.max);
        if (!v) return Refused();
        // Only the low 8 bits of each value are kept, so an accepted 300 would become 44.
        r.bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(*v) & 0xFF));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
      }
      r.text = std::string(Trimmed(text));
      return r;
    }
    case Domain_Kind::Hex_Bytes: {
      const std::string_view t = Trimmed(text);
      // The digit count must match exactly: Hex_Bytes(2) takes "0aFF" as the bytes 0x0A and 0xFF,
      // while "0aF" and "0aFF00" are refused.
      if (t.size() != 2 * d.max_bytes) return Refused();
      auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
      };
      for (size_t i = 0; i < t.size(); i += 2) {
        const int high = digit(t[i]), low = digit(t[i + 1]);
        if (high < 0 || low < 0) return Refused();
        r.bytes.push_back(static_cast<uint8_t>(high << 4 | low));
      }
      r.text = std::string(t);
      return r;
    }
  }
  return Refused();
}

// A domain of `kind`, its texts or bytes at most `max_bytes` (0: any).
Value_Domain Of_Kind(Domain_Kind kind, size_t max_bytes = 0) {
  Value_Domain d;
  d.kind = kind;
  d.max_bytes = max_bytes;
  return d;
}

std::string Join_Or(const std::vector<std::string>& parts) {
  std::string s;
  for (size_t i = 0; i < parts.size(); ++i) {
    // Example: {"a", "b", "c"} gives "a, b or c"; one part comes back alone, and none gives "".
    if (i > 0) s += i + 1 == parts.size() ? " or " : ", ";
    s += parts[i];
  }
  return s;
}

}  // namespace

Value_Domain Value_Domain::Default(const std::string& value) const {
  Value_Domain d = *this;
  d.blank_refused = false;
  // The default text is read against the domain each time a blank comes in, not when it is set.
  d.blank = value;
  return d;
}
Value_Domain Value_Domain::Required() const {
  Value_Domain d = *this;
  d.blank_refused = true;
  d.blank.clear();
  return d;
}
Value_Domain Value_Domain::Decimal() const {
  Value_Domain d = *this;
  d.form = Number_Form::Decimal;
  return d;
}
Value_Domain Value_Domain::Keep(std::vector<int64_t> values) const {
  Value_Domain d = *this;
  d.kept = std::move(values);
  return d;
}
Value_Domain Value_Domain::Except(std::vector<int64_t> values) const {
  Value_Domain d = *this;
  d.excluded = std::move(values);
  return d;
}

Value_Domain Whole(int64_t min, int64_t max) {
  Value_Domain d;
  d.kind = Domain_Kind::Whole;
  d.min = min;
  d.max = max;
  return d;
}

Value_Domain Whole_One_Of(std::vector<int64_t> values) {
  // The range spans the listed values, so an empty list gives min and max 0.
  Value_Domain d = Whole(values.empty() ? 0 : *std::min_element(values.begin(), values.end()),
                         values.empty() ? 0 : *std::max_element(values.begin(), values.end()));
  d.only = std::move(values);
  return d;
}

Value_Domain Items(std::vector<std::string> items) {
  Value_Domain d = Of_Kind(Domain_Kind::Items);
  d.items = std::move(items);
  return d;
}

Value_Domain Text_Up_To(size_t max_bytes, Text_Measure measure) {
  Value_Domain d = Of_Kind(Domain_Kind::Text, max_bytes);
  d.measure = measure;
  return d;
}

size_t Text_Length(Text_Measure measure, std::string_view text) {
  // One_Byte_Per_Character counts with Utf8_Unit_Count; any other measure counts bytes.
  return measure == Text_Measure::One_Byte_Per_Character ? Utf8_Unit_Count(text) : text.size();
}

Value_Domain IP_Address_Form() { return Of_Kind(Domain_Kind::IP_Address); }
Value_Domain Guid_Form() { return Of_Kind(Domain_Kind::Guid); }
Value_Domain Decimal_Number() { return Of_Kind(Domain_Kind::Decimal); }
Value_Domain Byte_List() { return Of_Kind(Domain_Kind::Byte_List); }
Value_Domain Hex_Bytes(size_t bytes) { return Of_Kind(Domain_Kind::Hex_Bytes, bytes); }

Domain_Read Read_Domain(const Value_Domain& d, std::string_view text, int64_t max) {
  // Blank means empty after trimming, so "  " counts as blank.
  if (!Trimmed(text).empty()) return Read_Given(d, text, max);
  if (d.blank_refused) return Refused();
  Domain_Read r;
  if (!d.blank.empty()) {
    r = Read_Given(d, d.blank, max);
    if (!r.ok()) return r;  // a declaration that does not hold its own default
  }
  // A default that reads keeps its value, but the status is Blank, so callers can tell a filled-in
  // default from typed input; without a default the read holds no value at all.
  r.status = Domain_Read::Status::Blank;
  return r;
}

Domain_Read Read_Domain(const Value_Domain& d, const std::optional<std::string>& text) {
  // A missing text reads as blank and is checked against the domain's own max.
  return Read_Domain(d, text ? std::string_view(*text) : std::string_view(), d.max);
}

std::optional<int64_t> Read_Domain_Number(const Value_Domain& d, std::string_view text, int64_t max) {
  if (d.kind == Domain_Kind::Whole) {
    // Read_Domain's reading of a whole number, without building the read.
    const std::string_view t = Trimmed(text);
    if (!t.empty()) return Whole_Value(d, t, max);
    if (d.blank_refused || d.blank.empty()) return std::nullopt;
    return Whole_Value(d, Trimmed(d.blank), max);
  }
  const Domain_Read r = Read_Domain(d, text, max);
  if (!r.ok() || !r.has_number) return std::nullopt;
  return r.number;
}

std::optional<int64_t> Read_Whole_Number(std::string_view text) {
  static const Value_Domain any = Whole_Field<int64_t>();
  return Whole_Value(any, Trimmed(text), any.max);
}

std::string Domain_Max_Text(const Value_Domain& d) {
  // The full unsigned range is described up to 18446744073709551615, which d.max cannot hold.
  if (d.full_u64) return std::to_string(std::numeric_limits<uint64_t>::max());
  return std::to_string(d.max);
}

std::string Domain_Description(const Value_Domain& d) {
  switch (d.kind) {
    case Domain_Kind::Whole: {
      std::vector<std::string> parts;
      if (!d.only.empty()) {
        // With an only list the values are listed instead of a range: Whole_One_Of({1, 2, 4})
        // gives "1, 2 or 4".
        for (const int64_t v : d.only) parts.push_back(std::to_string(v));
      } else {
        // Example: Whole(1, 10).Except({3, 5, 7}) reads "1 to 10 except 3, 5 and 7"; a full
        // unsigned range starts at "0".
        std::string range = (d.full_u64 ? std::string("0") : std::to_string(d.min)) + " to " + Domain_Max_Text(d);
        if (!d.excluded.empty()) {
          std::vector<std::string> out;
          for (const int64_t v : d.excluded) out.push_back(std::to_string(v));
          std::string joined;
          for (size_t i = 0; i < out.size(); ++i) joined += (i == 0 ? "" : i + 1 == out.size() ? " and " : ", ") + out[i];
          range += " except " + joined;
        }
        parts.push_back(range);
      }
      return Join_Or(parts);
    }
    case Domain_Kind::Items: return "one of " + Join_Or(d.items);
    case Domain_Kind::Text:
      if (d.max_bytes == 0) return "a text";
      return "a text of at most " + std::to_string(d.max_bytes) +
             (d.measure == Text_Measure::One_Byte_Per_Character ? " characters" : " bytes");
    case Domain_Kind::IP_Address: return "an IPv4 address";
    case Domain_Kind::Guid: return "a GUID as XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX";
    case Domain_Kind::Decimal: return "a number from -3.4E38 to 3.4E38";
    case Domain_Kind::Byte_List: return "whole numbers separated by \",\"";
    case Domain_Kind::Hex_Bytes:
      // With 0 bytes every non-blank text fails the length check, so nothing but a blank is taken.
      if (d.max_bytes == 0) return "no value";
      return std::to_string(d.max_bytes) + (d.max_bytes == 1 ? " byte as " : " bytes as ") +
             std::to_string(2 * d.max_bytes) + " hexadecimal digits";
  }
  return {};
}
