#pragma once
// The online check for a newer version of this software: one HTTP GET of the
// maker's version page, answered by a text such as "VER. 1.005". Nothing is
// downloaded or installed; a newer version is only announced.

#include <string>

// The version number in a version text: the text after the first blank (the
// whole text without one), trimmed; its 1st, 3rd, 4th and 5th characters
// read as a decimal number ("VER. 1.005" -> 1005, "1.000" -> 1000). -1 when
// that text is shorter than five characters or those four are not digits.
int Conv_Version(const std::string& Ver_str);

// True when the server's reply names a version newer than `own_version`
// ("1.001"): the reply is upper-cased and trimmed; empty or "VER. 0.000"
// means no version; both numbers must be valid.
bool Reply_Is_Newer(const std::string& reply, const std::string& own_version);

// Whether the model takes part in the version check: only a model with a
// version-check code does (the partner edition has none).
bool Has_Version_Check(int model);

// The automatic check runs when both options are on and the model has a
// version check.
bool Version_Check_Timer_On(int model, bool enable_internet, bool enable_update);

// Time limits of the version request, in milliseconds.
struct Version_Check_Limits {
  long connect_ms = 5000;
  long total_ms = 10000;
};
// Replaces the limits (tests shorten them); returns the previous ones.
Version_Check_Limits Set_Version_Check_Limits(const Version_Check_Limits& limits);

// Asks the maker's version page (HTTP 1.0, with the Accept and User-Agent
// headers of the original client) for the model's version-check code and
// compares the answer with this software's version. Any failure (no network,
// refused connection, time-out, error status, odd reply) gives false. A model
// without a version-check code gives false and sends nothing.
bool Check_Version(int model);

// Automatic check: first after one minute, then every two hours.
constexpr int Version_Timer_First_Ms = 60000;
constexpr int Version_Timer_Next_Ms = 7200000;
