// The hub firmware list versions.json from the maker's server or the local
// folder: whatever it holds, the chosen entry is empty or names a plain file
// in the hub firmware folder (or no entry, with its reason), and versions
// compare without overflow.
#include <cstdlib>

#include "Fuzz_Support.h"
#include "devicelink/UFirmware_Road.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Bytes(data, size);
  std::string reason;
  const fwroad::Firm_Version v = fwroad::Find_Last_Version(text, &reason);
  if (!v.file_name.empty() && !fwroad::Is_Plain_File_Name(v.file_name)) std::abort();
  // no entry always comes with its reason, an entry never with one
  if (v.version.empty() == reason.empty()) std::abort();
  int64_t a = 0, b = 0;
  if (fwroad::Conv_Version(text, a, b) && (a < 0 || b < 0)) std::abort();
  // a version is never newer than itself
  if (fwroad::Conv_Version(text, a, b) && fwroad::Check_Version_Is_Major(text, text)) std::abort();
  return 0;
}
