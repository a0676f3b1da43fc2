// The check of a typed process-data value by type code.
#include <gtest/gtest.h>

#include "devicelink/UPD_Set_Value.h"

// Each case pairs a type code, a text and a separator with whether PD_Value_Fits accepts it; codes
// 4 and 7 accept any text, even empty, and pdvUInteger takes "-5".
TEST(PD_Set_Value, Fits_By_Type) {
  struct Case {
    int type;
    const char* text;
    // The decimal separator: pdvFloat32 takes "1,5" only with ',' and "1.5" only with '.'.
    char sep;
    bool fits;
  } cases[] = {
      {pdvUInteger, "12", ',', true},           {pdvUInteger, "12a", ',', false},
      {pdvUInteger, "-5", ',', true},           {pdvUInteger, "", ',', false},
      {pdvInteger, "9223372036854775807", ',', true}, {pdvInteger, "9223372036854775808", ',', false},
      {pdvInteger, "1,5", ',', false},          {pdvFloat32, "1,5", ',', true},
      {pdvFloat32, "1.5", ',', false},          {pdvFloat32, "1.5", '.', true},
      {pdvFloat32, "1,5", '.', false},          {pdvFloat32, "abc", ',', false},
      {pdvFloat32, "", ',', false},             {pdvFloat32, "-2", ',', true},
      {4, "", ',', true},                       {4, "any text", ',', true},
      {7, "12a", ',', true},
  };
  // The message names the type, text and separator of a failing case.
  for (const auto& c : cases)
    EXPECT_EQ(PD_Value_Fits(c.type, c.text, c.sep), c.fits) << c.type << " '" << c.text << "' sep " << c.sep;
}
