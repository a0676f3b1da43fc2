#pragma once
// The local date and time the program stamps into exported files. Tests fix
// it with Set_Local_Now_For_Run.

#include <ctime>
#include <functional>

// The current local time (fields as std::tm: tm_year counts from 1900,
// tm_mon from 0).
std::tm Local_Now();

// Replaces the clock behind Local_Now; an empty function restores the real
// one. Returns the clock that was installed.
using Local_Clock = std::function<std::tm()>;
Local_Clock Set_Local_Now_For_Run(Local_Clock clock);
