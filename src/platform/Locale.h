#pragma once
// The user's regional decimal separator (the C locale's LC_NUMERIC).
namespace plat {
char Decimal_Separator();
}
