/*
 * Local_Now calls the installed clock when one is set, otherwise converts std::time with
 * localtime_r; Set_Local_Now_For_Run swaps clocks and returns the previous one.
 */
#include "shell/ULocal_Now.h"

#include <utility>

namespace {

Local_Clock& Clock() {
  static Local_Clock c;
  return c;
}

}  // namespace

std::tm Local_Now() {
  if (Clock()) return Clock()();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

Local_Clock Set_Local_Now_For_Run(Local_Clock clock) {
  Local_Clock prev = std::move(Clock());
  Clock() = std::move(clock);
  return prev;
}
