// The maker's answer to the version check: whatever it says, it can at most
// announce a newer version, and only one whose number is greater.
#include <cstdlib>

#include "Fuzz_Support.h"
#include "common/UConverters.h"
#include "shell/UVersion_Check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply = fuzz::Bytes(data, size);
  const int number = Conv_Version(Trim(Upper_Case(reply)));
  if (number < -1 || number > 9999) std::abort();
  if (Reply_Is_Newer(reply, "1.001") && number <= 1001) std::abort();
  return 0;
}
