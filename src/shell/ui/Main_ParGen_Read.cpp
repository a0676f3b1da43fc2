#include "shell/ui/Main_ParGen_Read.h"

#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Lists.h"
#include "parameters/ParGen_Read.h"
#include "common/UDevice_Models.h"
#include "common/UValue_Range.h"

void Read_Protocols_GW52X(const std::string& pargen_file, int model, int& protocol, int& iiot_protocol) {
  std::string p = "PROFINET Slave";
  std::string i = "None";
  // As the window shows the file (without it: a new project's choices), in a
  // file the build refuses too: the main window offers the steps of the
  // protocols the window shows, and Update says why the build refuses it.
  ParGen_Reader r;
  r.Load_As_Build(pargen_file, model);
  if (r.Loaded()) {
    p = r.Get(pargen_key::Select_Protocol_Select_Protocol, p);
    i = r.Get(pargen_key::Select_IIoT_Protocol_Select_IIoT_Protocol, i);
  }
  protocol = Str_To_Slave_Protocol(p);
  iiot_protocol = Str_To_IIoT_Protocol(i);
}

int Read_Type_BACnet(const std::string& pargen_file, int model) {
  // Asked for the update job once the build has taken the file.
  ParGen_Reader r;
  if (!r.Load_As_Build(pargen_file, model).empty()) return 0;
  const char* key = pargen::BACnet_Type_Key(model);
  if (!key || !r.Has(key)) return 0;
  try {
    // Through the key's declaration: an item index, or -1 for none.
    return static_cast<int>(r.Key_Number(key, model, pargen_file));
  } catch (const Value_Range_Error&) {
    return 0;  // not a type of the list: as a damaged file (the build refuses it)
  }
}
