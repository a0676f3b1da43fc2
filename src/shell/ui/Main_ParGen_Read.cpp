#include "shell/ui/Main_ParGen_Read.h"

#include <cstdint>

#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"
#include "common/UDevice_Models.h"

void Read_Protocols_GW52X(const std::string& pargen_file, int& protocol, int& iiot_protocol) {
  std::string p = "PROFINET Slave";
  std::string i = "None";
  ParGen_Reader r;
  if (!pargen_file.empty() && r.Load(pargen_file)) {
    p = r.Get(pargen_key::Select_Protocol_Select_Protocol, p);
    i = r.Get(pargen_key::Select_IIoT_Protocol_Select_IIoT_Protocol, i);
  }
  protocol = Str_To_Slave_Protocol(p);
  iiot_protocol = Str_To_IIoT_Protocol(i);
}

int Read_Type_BACnet(const std::string& pargen_file, int model) {
  ParGen_Reader r;
  if (pargen_file.empty() || !r.Load(pargen_file)) return 0;
  const long long v = r.Get_Int(Traits_Of(model).bacnet == BACnet_Side::Master ? pargen_key::BACnet_Master_Type
                                                                               : pargen_key::BACnet_Type,
                                 0);
  return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : 0;
}
