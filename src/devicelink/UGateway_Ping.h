#pragma once
// The pings of the update dialog and the device list (plat::Ping_Gateway).

#include "platform/Gateway_Ping.h"

using plat::Ping_Gateway;
using plat::Ping_Outcome;
using plat::Ping_Settings;

// Update dialog: two replies or 5 s. Device list: one reply or 10 s.
inline Ping_Settings Update_Ping_Settings() { return {2, 5000, plat::Echo_Timeout_Ms, 10}; }
inline Ping_Settings Search_Ping_Settings() { return {1, 10000, plat::Echo_Timeout_Ms, 10}; }
