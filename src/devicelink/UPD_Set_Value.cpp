#include "devicelink/UPD_Set_Value.h"

#include "common/UConverters.h"

bool PD_Value_Fits(int var_type, const std::string& text, char decimal_separator) {
  switch (var_type) {
    case pdvUInteger:
    case pdvInteger:
      return Parse_Int64(text).has_value();
    case pdvFloat32: {
      // The other separator is a typing error here, not a second spelling.
      const char other = decimal_separator == ',' ? '.' : ',';
      if (text.find(other) != std::string::npos) return false;
      float value = 0;
      return Try_Str_To_Float_Sep(decimal_separator, text, value);
    }
    default:
      return true;
  }
}
