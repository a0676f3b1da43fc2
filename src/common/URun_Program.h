#pragma once
// Starting an external program without waiting for it (the OPC UA scan's
// search program). The program is started directly, never through a shell:
// the arguments reach it exactly as given.

#include <string>
#include <vector>

#include "platform/Process.h"

// Starts `file` with `args`; returns at once. `hidden` asks for no visible
// window (no effect where programs have none). Returns false when the
// program could not be started; callers may ignore the result. The child is
// reaped in the background, so no zombie process remains.
bool Run_Program(const std::string& file, const std::vector<std::string>& args, bool hidden = false);

// Starts `file` with `args` in the folder `work_dir` without waiting, and
// hands back the program so that the caller can stop it (Stop, or by
// destroying the handle). Not running (reason set) when it could not start.
plat::Started_Program Run_Program_Stoppable(const std::string& file, const std::vector<std::string>& args,
                                            const std::string& work_dir, std::string* reason = nullptr);
