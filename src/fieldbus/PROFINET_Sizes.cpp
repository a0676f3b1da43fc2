#include "fieldbus/PROFINET_Sizes.h"

#include "common/UDevice_Models.h"
#include "iolink/UIO_Link_Set_Access.h"

namespace fieldbus {

int Get_PROFINET_Port_Count(int model, const ParGen_Reader& reader) {
  // A single-protocol converter counts the ports of its IO-Link variant, as
  // the channel editor lays them out (8 without ParGen.xml or the element).
  return Is_Single_Protocol(model) ? IOLink_Ports_Of(reader, model).channels : 8;
}

}  // namespace fieldbus
