#pragma once
// Starting an external program without waiting for it (the OPC UA scan's
// search program). The program is started directly, never through a shell:
// the arguments reach it exactly as given.

#include <string>
#include <vector>

// Starts `file` with `args`; returns at once. `hidden` asks for no visible
// window (no effect where programs have none). Returns false when the
// program could not be started; callers may ignore the result. The child is
// reaped in the background, so no zombie process remains.
bool Run_Program(const std::string& file, const std::vector<std::string>& args, bool hidden = false);
