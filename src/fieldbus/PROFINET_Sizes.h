#pragma once
// The IO-Link ports of a PROFINET gateway whose process data counts for its
// cyclic sizes: the image's recipes of the PROFINET converter and of the
// multi-protocol family with PROFINET write into Input_Size and Output_Size
// the ends of the furthest process-data items of these ports, as the IO-Link
// section takes them from the channel file (image::Process_Data_Ends); the
// GSDML export takes the count too.

class ParGen_Reader;

namespace fieldbus {

// The number of IO-Link ports whose process data counts for `model`, from a
// loaded ParGen.xml: for a single-protocol converter the channels of its
// IO-Link variant as the channel editor lays them out (IOLink_Ports_Of: the
// variant the window shows, 8 without the element or without ParGen.xml);
// the multi-protocol family and its partner edition: 8.
int Get_PROFINET_Port_Count(int model, const ParGen_Reader& pargen);

}  // namespace fieldbus
