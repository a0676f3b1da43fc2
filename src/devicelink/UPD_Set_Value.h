#pragma once
// The check of a value typed for one process-data output item: integer
// types take a decimal 64-bit integer, the float type a number written with
// the user's decimal separator, every other type any text. No range test:
// the item's width is not consulted.

#include <string>

// Type codes of the value dialog (VarType).
enum PD_Value_Type : int { pdvBoolean = 0, pdvUInteger = 1, pdvInteger = 2, pdvFloat32 = 3 };

bool PD_Value_Fits(int var_type, const std::string& text, char decimal_separator);
