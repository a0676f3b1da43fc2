// The device-description reader as the catalogue uses it: identity and texts.
#include "Fuzz_Support.h"
#include "iolink/UIOLink_IODD_Decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIODD iodd;
  iodd.Decode_IODD_Text(fuzz::Bytes(data, size), "fuzz.xml", true, false);
  return 0;
}
