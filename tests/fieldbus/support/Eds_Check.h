#pragma once
// Runs the EDS validator (tests/fieldbus/eds_check.py: a strict INI reader
// and the object checks) on a file the tests wrote; its findings go to the
// test's output.

#include <string>

#include "platform/Process.h"
#include "support/Test_Support.h"

namespace edstest {

inline bool Eds_Valid(const std::string& path) {
  const std::string script = std::string(ARBOLYN_TEST_FIXTURES) + "/../fieldbus/eds_check.py";
  const plat::Run_Result r = plat::Run_And_Wait("/usr/bin/env", {"python3", script, path}, "", testsupport::Hang_Guard_Ms);
  return r.status == plat::Run_Status::Finished && r.exit_code == 0;
}

}  // namespace edstest
