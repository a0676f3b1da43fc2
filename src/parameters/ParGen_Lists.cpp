/*
 * Builds the item lists of the device-variant and protocol combo boxes and writes them into a
 * Form_State. The list builders read only the model traits, the two variant name tables and the
 * fieldbus protocol table. IOLink_Set_Device_List, Create_Set_Prot_Lists and
 * Update_Protocol_Ziverira apply those lists to named controls. The protocol list follows the
 * selected variant: Protocol_List_For_Variant maps the text of CB_Select_Device to one of the two
 * static parts of the protocol table.
 */
#include "parameters/ParGen_Lists.h"

#include "parameters/Form_State.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Registry.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/UValue_Domain.h"

namespace pargen {

namespace {

// True when `v` is the X-family or partner-edition name of a variant with an
// index in [first, first + 4).
bool Is_Variant_Of(const std::string& v, size_t first) {
  // Index i names the same variant in both tables, so one loop covers both editions; both tables
  // need at least first + 4 entries.
  for (size_t i = first; i < first + 4; ++i)
    if (v == X_Model_Names[i] || v == X_Partner_Model_Names[i]) return true;
  return false;
}

// Variants 0..3 (M) have PROFINET, EtherNet/IP or Modbus TCP; 4..7 (E) EtherCAT.
bool Is_M_Variant(const std::string& v) { return Is_Variant_Of(v, 0); }
bool Is_E_Variant(const std::string& v) { return Is_Variant_Of(v, 4); }

}  // namespace

// Null when the traits give neither BACnet side, so callers must test the result before passing it
// to Find_Key.
const char* BACnet_Type_Key(int model) {
  switch (Traits_Of(model).bacnet) {
    case BACnet_Side::Master: return pargen_key::BACnet_Master_Type;
    case BACnet_Side::Slave: return pargen_key::BACnet_Type;
    default: return nullptr;
  }
}

std::vector<std::string> IOLink_Device_List(int model, int bacnet_type) {
  std::vector<std::string> out;
  const Variant_List kind = Traits_Of(model).variants;
  if (kind == Variant_List::None) return out;
  const std::string code = Device_Code_Of(model);
  // Every model with a list starts with these four suffixes. The long list then adds six (ten in
  // all) and the short list three (seven in all), each prefixed with the device code.
  for (const char* s : {"-A1-4A", "-A1-2A", "-A1-2A-2B", "-A1-2B"}) out.push_back(code + s);
  const bool long_list = kind == Variant_List::Long || (kind == Variant_List::By_BACnet && bacnet_type == BACnet_IP);
  if (long_list) {
    for (const char* s : {"-A1-4B", "-A1-4A-4B", "-A1-8A", "-A1-6A", "-A1-2A-4B", "-A1-4A-2B"}) out.push_back(code + s);
  } else {
    for (const char* s : {"-A1-4B", "-A1-2A-4B", "-A1-6A"}) out.push_back(code + s);
  }
  // The extra variant is appended as a full name rather than a suffix, and only when its text is
  // not empty.
  if (*Traits_Of(model).extra_variant) out.push_back(Traits_Of(model).extra_variant);
  return out;
}

std::vector<std::string> Select_Device_List(int model) {
  switch (Family_Of(model)) {
    case Model_Family::X_Family: return {X_Model_Names.begin(), X_Model_Names.end()};
    case Model_Family::X_Partner: return {X_Partner_Model_Names.begin(), X_Partner_Model_Names.end()};
    case Model_Family::IO_Hub: return {HUB_Model_Name};
    default: return {};
  }
}

const std::vector<std::string>& Set_Prot1() {
  // Built once on the first call and then shared. The first three protocols form the M-variant
  // list and the rest, from index 3, the E-variant list, so the table needs at least three
  // entries.
  static const std::vector<std::string> l(Fieldbus_Protocols().begin(), Fieldbus_Protocols().begin() + 3);
  return l;
}

const std::vector<std::string>& Set_Prot2() {
  static const std::vector<std::string> l(Fieldbus_Protocols().begin() + 3, Fieldbus_Protocols().end());
  return l;
}

std::string Variant_Of_Edition(int model, const std::string& name) {
  const Model_Family family = Family_Of(model);
  if (family != Model_Family::X_Family && family != Model_Family::X_Partner) return name;
  const bool partner = family == Model_Family::X_Partner;
  // The other edition's names as items: read as every item is read.
  static const Value_Domain x_names = Items(std::vector<std::string>(X_Model_Names.begin(), X_Model_Names.end()));
  static const Value_Domain partner_names = Items(std::vector<std::string>(X_Partner_Model_Names.begin(), X_Partner_Model_Names.end()));
  const Domain_Read r = Read_Domain(partner ? x_names : partner_names, name);
  // A name that is no variant of the other edition comes back unchanged, and so does one already
  // of this edition.
  if (r.status != Domain_Read::Status::Value) return name;
  const auto& other = partner ? X_Model_Names : X_Partner_Model_Names;
  const auto& own = partner ? X_Partner_Model_Names : X_Model_Names;
  // The match is by index. For a partner-edition model, a name read as X_Model_Names[2] returns
  // X_Partner_Model_Names[2].
  for (size_t i = 0; i < other.size(); ++i)
    if (r.text == other[i]) return own[i];
  return name;
}

bool Protocol_List_For_Variant(const std::string& variant, std::vector<std::string>& items, bool& enabled) {
  if (Is_M_Variant(variant)) {
    items = Set_Prot1();
    enabled = true;
    return true;
  }
  if (Is_E_Variant(variant)) {
    items = Set_Prot2();
    enabled = false;
    return true;
  }
  return false;
}

void IOLink_Set_Device_List(Form_State& form, int model) {
  if (Is_Single_Protocol(model)) {
    int type = BACnet_IP;
    // A model without a BACnet type key keeps BACnet_IP, so its list depends on its traits alone.
    if (const char* key = BACnet_Type_Key(model)) type = form.Index(Find_Key(key)->control);
    form.Set_Items("CB_IOLink_SelectDevice", IOLink_Device_List(model, type));
    // In Window_Form, Set_Items leaves no selection, so the first item has to be selected
    // explicitly.
    form.Set_Index("CB_IOLink_SelectDevice", 0);
    return;
  }
  const std::vector<std::string> variants = Select_Device_List(model);
  if (variants.empty()) return;
  form.Set_Items("CB_Select_Device", variants);
  form.Set_Index("CB_Select_Device", 0);
}

void Create_Set_Prot_Lists(Form_State& form) {
  form.Set_Items("CB_Select_Protocol", Set_Prot1());
  form.Set_Index("CB_Select_Protocol", 0);
  form.Set_Enabled("CB_Select_Protocol", true);
}

void Update_Protocol_Ziverira(Form_State& form) {
  std::vector<std::string> wanted;
  bool enabled = true;
  if (!Protocol_List_For_Variant(form.Item_Text("CB_Select_Device"), wanted, enabled)) return;
  // Returning here keeps the user's protocol index when the list already matches; replacing the
  // items would reset the selection to the first protocol.
  if (form.Items("CB_Select_Protocol") == wanted) return;
  form.Set_Items("CB_Select_Protocol", wanted);
  form.Set_Index("CB_Select_Protocol", 0);
  form.Set_Enabled("CB_Select_Protocol", enabled);
}

}  // namespace pargen
