/*
 * Gives the local date and time, from an installed clock when one is set, else from the system's.
 */
#include "common/ULocal_Time.h"

#include <ctime>
#include <utility>

namespace {

std::function<Local_Time()>& Clock() {
  static std::function<Local_Time()> clock;
  return clock;
}

}  // namespace

Local_Time Local_Now() {
  if (Clock()) return Clock()();
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // std::tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Set_Local_Clock(std::function<Local_Time()> clock) { Clock() = std::move(clock); }
