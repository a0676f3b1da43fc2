#pragma once
// IO-Link unit codes (the `unitCode` of a device description) and their
// symbols, for the unit columns of the live data views.

#include <cstdint>
#include <string>

struct TIOLink_Unit {
  int Unit_Code;
  const char* Unit_Symbol;       // UTF-8
  const char* Unit_Description;  // English, not shown
};

constexpr int IOLink_Unit_First = 1000;
constexpr int IOLink_Unit_Last = 1566;
// Row k holds code IOLink_Unit_First + k; codes 1521 to 1550 are reserved
// (empty symbol and description).
extern const TIOLink_Unit IOLink_Unit_Table[IOLink_Unit_Last - IOLink_Unit_First + 1];

// The symbol of a code given as text: the text itself when it is no decimal
// integer or the code is not one of 1000 to 1520 or 1551 to the last code.
std::string Unit_Code_Symbol(const std::string& code);
// The same for an integer code; an empty text outside those codes.
std::string Unit_Code_Symbol_Int(int64_t code);
