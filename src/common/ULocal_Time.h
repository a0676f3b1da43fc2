#pragma once
// The local date and time as the exports stamp their files, from one clock
// that tests can fix.

#include <functional>

struct Local_Time {
  int year = 0, month = 0, day = 0;       // month and day from 1
  int hour = 0, minute = 0, second = 0;   // hour 0..23
};

// The local time now (the clock installed by Set_Local_Clock, else the
// system's).
Local_Time Local_Now();

// Installs `clock` in place of the system's; an empty function restores it.
void Set_Local_Clock(std::function<Local_Time()> clock);
