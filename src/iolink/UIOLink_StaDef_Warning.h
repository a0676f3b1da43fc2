#pragma once
// The warning that an IODD was read without the IO-Link standard definitions
// of its revision: the channel editor and the live data view show it after a
// full decode, once per program run and expected file, and the decode goes
// on as it is.

#include <string>

class TIODD;

// Shows text 1510 with the file expected and its folder (and why the file
// there cannot be used) when `iodd` was decoded without a usable
// standard-definition file and that file was not named yet in this run; true
// when it showed the warning.
bool Warn_Missing_StandardDef(const TIODD& iodd);

// The warning's text for a file expected in a folder; when the file is there
// but cannot be used, `reason` says why, on a line of its own below:
//   The file "<folder><file>" cannot be read: <reason>.
std::string Missing_StandardDef_Text(const std::string& folder, const std::string& file,
                                     const std::string& reason = std::string());

// Forgets which files were named (as at the start of a run).
void Reset_StandardDef_Warnings();
