/*
 * Keeps the one installed project judge in a function-local static and forwards each verdict
 * request to it.
 */
#include "iolink/Project_Verdict.h"

#include <utility>

namespace {

Project_Judge& Installed() {
  static Project_Judge judge;
  return judge;
}

}  // namespace

void Install_Project_Judge(Project_Judge judge) { Installed() = std::move(judge); }

Project_Verdict Judge_Active_Project(int model) {
  // An empty std::function tests false, so a judge removed by installing an empty function also
  // leads to the refusal.
  if (const Project_Judge& judge = Installed()) return judge(model);
  Project_Verdict none;
  none.refusal = "The project cannot be checked: the configuration image compiler is not available.";
  return none;
}
