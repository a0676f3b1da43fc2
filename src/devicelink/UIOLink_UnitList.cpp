/*
 * Looks up unit symbols in a table whose row k holds code IOLink_Unit_First + k; the text form
 * first parses a decimal code and otherwise returns the text it was given.
 */
#include "devicelink/UIOLink_UnitList.h"

#include <charconv>

const TIOLink_Unit IOLink_Unit_Table[IOLink_Unit_Last - IOLink_Unit_First + 1] = {
#include "devicelink/UIOLink_Unit_Table.inc"
};

namespace {
bool In_Table(int64_t code) {
  return (code >= IOLink_Unit_First && code <= 1520) || (code >= 1551 && code <= IOLink_Unit_Last);
}
}  // namespace

std::string Unit_Code_Symbol_Int(int64_t code) {
  if (!In_Table(code)) return {};
  return IOLink_Unit_Table[code - IOLink_Unit_First].Unit_Symbol;
}

std::string Unit_Code_Symbol(const std::string& code) {
  int64_t v = -1;
  const char* b = code.data();
  const char* e = b + code.size();
  if (b != e && *b == '+') ++b;  // a leading sign is part of a decimal integer
  auto r = std::from_chars(b, e, v);
  // Empty text, a parse error or trailing characters such as "12a" force -1, which lies outside
  // the table, so the text itself is returned.
  if (b == e || r.ec != std::errc() || r.ptr != e) v = -1;
  return In_Table(v) ? Unit_Code_Symbol_Int(v) : code;
}
