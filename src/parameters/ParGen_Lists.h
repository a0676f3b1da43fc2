#pragma once
// Device-variant and protocol lists of the "Set Communication" window:
// the IO-Link device variants of the single-protocol models, the variants of
// the multi-protocol family, its partner edition and the I/O hub, and the
// fieldbus protocols a variant can run.

#include <string>
#include <vector>

class Form_State;

namespace pargen {

// BACnet type index of the list CB_BACnet_Master_Type / CB_BACnet_Slave_Type.
inline constexpr int BACnet_IP = 0;
inline constexpr int BACnet_MSTP = 1;

// The ParGen.xml key of the BACnet type of `model`: BACnet_Master_Type for
// the BACnet master, BACnet_Type for the BACnet slave, null for a model
// without one. Its control is the key's (Find_Key).
const char* BACnet_Type_Key(int model);

// IO-Link device variants of a single-protocol model (0..19): the model's
// device code followed by the port suffixes; long or short list by model and,
// for models 4 and 5, by the BACnet type: only "BACnet/IP" (index 0) has the
// long list, "BACnet MS/TP" and no selection (-1) the short one. Empty for any
// other model.
std::vector<std::string> IOLink_Device_List(int model, int bacnet_type);

// Device variants of the multi-protocol models (X family, partner edition,
// I/O hub); empty for other models.
std::vector<std::string> Select_Device_List(int model);

// A variant name of the other edition of the multi-protocol family (the
// partner edition's name in a file of the X family, or the other way round;
// blanks around and letter case as in every item) as the variant of the same
// place in `model`'s list: both editions read both names as one variant.
// Any other name, and any name for another model, as it stands.
std::string Variant_Of_Edition(int model, const std::string& name);

// The two protocol lists: Ethernet fieldbus variants / EtherCAT variants.
const std::vector<std::string>& Set_Prot1();
const std::vector<std::string>& Set_Prot2();

// Protocol list wanted for a variant text (exact comparison): Set_Prot1 and
// enabled for an M variant, Set_Prot2 and disabled for an E variant. False
// for any other text (I/O hub, empty): the list stays as it is.
bool Protocol_List_For_Variant(const std::string& variant, std::vector<std::string>& items, bool& enabled);

// --- The same applied to the window's controls ------------------------------

// Fills CB_IOLink_SelectDevice (models 0..19, reading the BACnet type of the
// form for models 4 and 5) or CB_Select_Device (multi-protocol models) and
// selects the first item. Other models: nothing.
void IOLink_Set_Device_List(Form_State& form, int model);

// Puts Set_Prot1 into CB_Select_Protocol, selects "PROFINET Slave", enables it.
void Create_Set_Prot_Lists(Form_State& form);

// Fits CB_Select_Protocol to the variant selected in CB_Select_Device; keeps
// the chosen protocol when the list does not change.
void Update_Protocol_Ziverira(Form_State& form);

}  // namespace pargen
