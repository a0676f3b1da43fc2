/*
 * Gives the first character of the C locale's decimal point, or '.' when that is empty.
 */
#include "platform/Locale.h"

#include <clocale>

namespace plat {
char Decimal_Separator() {
  const std::lconv* lc = std::localeconv();
  if (lc && lc->decimal_point && lc->decimal_point[0]) return lc->decimal_point[0];
  return '.';
}
}  // namespace plat
