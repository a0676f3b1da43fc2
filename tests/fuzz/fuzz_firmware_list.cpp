// The hub firmware list versions.json from the maker's server or the local
// folder: whatever it holds, the chosen entry is empty or names a plain file
// in the hub firmware folder other than the list, with a version of the form
// major.minor of at most 32 characters (or no entry, with its reason, which
// holds no line break), and versions compare without overflow.
#include <cstdlib>

#include "Fuzz_Support.h"
#include "devicelink/UFirmware_Road.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Bytes(data, size);
  std::string reason;
  const fwroad::Firm_Version v = fwroad::Find_Last_Version(text, &reason);
  if (!v.file_name.empty() && !fwroad::Is_Plain_File_Name(v.file_name)) std::abort();
  if (v.file_name == "versions.json") std::abort();
  int64_t major = 0, minor = 0;
  if (!v.version.empty() &&
      (v.version.size() > fwroad::Max_Version_Length || !fwroad::Conv_Version(v.version, major, minor)))
    std::abort();
  if (reason.find_first_of("\r\n") != std::string::npos) std::abort();
  // no entry always comes with its reason, an entry never with one
  if (v.version.empty() == reason.empty()) std::abort();
  int64_t a = 0, b = 0;
  if (fwroad::Conv_Version(text, a, b) && (a < 0 || b < 0)) std::abort();
  // a version is never newer than itself
  if (fwroad::Conv_Version(text, a, b) && fwroad::Check_Version_Is_Major(text, text)) std::abort();
  return 0;
}
