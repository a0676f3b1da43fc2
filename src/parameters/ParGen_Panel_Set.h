#pragma once
// Which category panels the "Set Communication" window shows for a device
// model, in which order and under which numbers.

#include <string>
#include <vector>

#include "parameters/ParGen_Controls.h"

namespace pargen {

struct Panel_Slot {
  Panel_Id panel;
  int number;        // the number in front of the caption
  int caption_text;  // UI_Texts number of the caption's text
  // "n. " followed by the caption text from UI_Texts.
  std::string Caption() const;
};

// The shown panels, top to bottom; a panel's tab order is its position in the
// result. `slave_protocol` and `iiot_protocol` are the fieldbus and IIoT codes
// chosen in the multi-protocol models (1 PROFINET, 2 EtherNet/IP, 3 Modbus TCP,
// 4 EtherCAT; 1 MQTT, 2 OPC UA Client, 3 OPC UA Server; 0 none);
// `bacnet_slave_type` is the item index of the BACnet slave type (model 5).
// Unknown models and model 10 give no panel.
std::vector<Panel_Slot> Panel_Set(int model, int slave_protocol, int iiot_protocol, int bacnet_slave_type);

// The protocol panel of a single-protocol model from the model traits
// (Panel_Count: none, as for model 10 and the multi-protocol models).
Panel_Id Protocol_Panel_Of(int model);

// The panels of a single-protocol model in their order, the Ethernet panel
// included when `ethernet_shown`; empty for any other model and for a model
// without a protocol panel.
std::vector<Panel_Id> Single_Protocol_Panels(int model, bool ethernet_shown);

// True when a single-protocol model shows its Ethernet panel: always, or for
// the BACnet slave with any type but BACnet/IP (item 0).
bool Ethernet_Panel_Shown(int model, int bacnet_slave_type);

// True when the panel set changes with the choices in the window (the BACnet
// slave type, the protocol choice of the multi-protocol models).
bool Panel_Set_Follows_Choices(int model);

// Appends the panels that follow from the protocol choice of a multi-protocol
// model (codes as above): the fieldbus, the IIoT protocol, Ethernet, TLS and NTP
// where they apply.
void Append_Protocol_Choice_Panels(std::vector<Panel_Id>& set, int slave_protocol, int iiot_protocol);

}  // namespace pargen
