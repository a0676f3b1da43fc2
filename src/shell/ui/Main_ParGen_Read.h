#pragma once
// What the main window reads of the project's ParGen.xml: the protocols of
// the multi-protocol family, its partner edition and the I/O hub, and the
// BACnet type of models 4 and 5.

#include <string>

// Fieldbus and IIoT protocol codes (TSlaveProtocol, TIIoTProtocol) chosen in
// `pargen_file`, read as Set Communication shows it for `model`. A missing or
// damaged file keeps the starting texts "PROFINET Slave" and "None".
void Read_Protocols_GW52X(const std::string& pargen_file, int model, int& protocol, int& iiot_protocol);

// BACnet type of `model` in `pargen_file` (the key pargen::BACnet_Type_Key:
// BACnet_Master_Type for model 4, BACnet_Type for the BACnet slave; 0 for a
// model without either), the file read as Set Communication shows it,
// through the key's declaration (an item
// index, -1 for no selection, a blank as the key's default); 0 when the file
// or the element is missing or its text is no type of the list.
int Read_Type_BACnet(const std::string& pargen_file, int model);
