// The full device-description reader with the role menus' values, as the
// channel editor and the live view decode, against the real standard
// definitions.
#include "Fuzz_Support.h"
#include "iolink/UIOLink_IODD_Decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIODD iodd;
  iodd.StandardDef_Path = std::string(ARBOLYN_SHARED_FIXTURES) + "/iodd/stadef/";
  if (iodd.Decode_IODD_Text(fuzz::Bytes(data, size), "fuzz.xml", false, true) && iodd.MenuSRSet) {
    // What the windows read from the lists afterwards.
    for (const auto& v : iodd.MenuSRSet->ListVar)
      if (v->RealVar) (void)v->RealVar->Get_Length(&iodd, v->RealVar->VarType == vtStdVarRef);
  }
  return 0;
}
