// A gateway's search announcement (boot beacon datagram), for every model's
// chip family.
#include "Fuzz_Support.h"
#include "devicelink/UBoot_Search.h"
#include "common/UDevice_Models.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string datagram = fuzz::Bytes(data, size);
  for (int model : Model_Table) {
    std::string mac;
    if (Parse_Boot_Beacon(datagram, model, mac)) {
      // A listed MAC is at most 17 printable ASCII characters, ":" shown as "-".
      if (mac.size() > 17) __builtin_trap();
      for (char c : mac)
        if (c < 0x20 || c > 0x7E || c == ':') __builtin_trap();
      TDevice_List list;
      list.Add("192.168.2.205", mac);
    }
  }
  return 0;
}
