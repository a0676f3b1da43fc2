#include "common/URun_Program.h"

#include "platform/Process.h"

bool Run_Program(const std::string& file, const std::vector<std::string>& args, bool hidden) {
  (void)hidden;
  // A bound of 0 ms starts the program and returns at once; it is reaped in
  // the background when it ends.
  const plat::Run_Result r = plat::Run_And_Wait(file, args, std::string(), 0);
  return r.status != plat::Run_Status::Not_Started;
}

plat::Started_Program Run_Program_Stoppable(const std::string& file, const std::vector<std::string>& args,
                                            const std::string& work_dir, std::string* reason) {
  plat::Started_Program program;
  program.Start(file, args, work_dir, reason);
  return program;
}
