// ParGen.xml as the parameter window loads it, for every device model.
#include "Fuzz_Support.h"
#include "parameters/Form_State.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Xml.h"
#include "platform/Xml_File.h"
#include "common/UDevice_Models.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  pugi::xml_document doc;
  std::string error;
  // Text that Parse_ParGen_Text refuses ends the input before any model is tried, and the error
  // text is not examined.
  if (!pargen::Parse_ParGen_Text(doc, fuzz::Bytes(data, size), &error)) return 0;
  for (int model : Model_Table) {
    // A fresh form for each model: Init_Form_Lists fills it for that model, then the same parsed
    // document is applied over it.
    Plain_Form_State form;
    pargen::Init_Form_Lists(form, model);
    pargen::Apply_ParGen_Root(plat::Xml_Root(doc), form, model);
  }
  return 0;
}
