#include "parameters/ParGen_Lists.h"

#include "parameters/Form_State.h"
#include "shell/UComon.h"
#include "shell/UDevice_Models.h"

namespace pargen {

namespace {

const std::vector<std::string> kXFamily = {"GW52X8MK", "GW52X8MB", "GW52X4MK", "GW52X4MB",
                                           "GW52X8EK", "GW52X8EB", "GW52X4EK", "GW52X4EB"};
const std::vector<std::string> kXPartner = {"QRN-8M-52T", "QRN-8M-58V", "QRN-4M-52T", "QRN-4M-58V",
                                            "QRN-8E-52T", "QRN-8E-58V", "QRN-4E-52T", "QRN-4E-58V"};
const std::vector<std::string> kIOHub = {"GW52N05-A1-8AI-8DI"};

// Device code of `model` (the shell's lookup works on Device_Model).
std::string Device_Code_Of(int model) {
  const int saved = Device_Model;
  Device_Model = model;
  std::string code = Get_Device_Code();
  Device_Model = saved;
  return code;
}

bool Is_M_Variant(const std::string& v) {
  for (size_t i = 0; i < 4; ++i)
    if (v == kXFamily[i] || v == kXPartner[i]) return true;
  return false;
}

bool Is_E_Variant(const std::string& v) {
  for (size_t i = 4; i < 8; ++i)
    if (v == kXFamily[i] || v == kXPartner[i]) return true;
  return false;
}

}  // namespace

std::vector<std::string> IOLink_Device_List(int model, int bacnet_type) {
  std::vector<std::string> out;
  if (model < 0 || model > 19) return out;
  const std::string code = Device_Code_Of(model);
  for (const char* s : {"-A1-4A", "-A1-2A", "-A1-2A-2B", "-A1-2B"}) out.push_back(code + s);
  bool long_list = false;
  switch (model) {
    case 2: case 3: case 10: case 11: case 13: case 16: case 17: case 18: case 19:
      long_list = true;
      break;
    case 4: case 5:
      long_list = (bacnet_type == BACnet_IP);
      break;
    default:
      break;
  }
  if (long_list) {
    for (const char* s : {"-A1-4B", "-A1-4A-4B", "-A1-8A", "-A1-6A", "-A1-2A-4B", "-A1-4A-2B"}) out.push_back(code + s);
  } else {
    for (const char* s : {"-A1-4B", "-A1-2A-4B", "-A1-6A"}) out.push_back(code + s);
  }
  if (model == 3) out.push_back("TR52QPA-4-M");
  return out;
}

std::vector<std::string> Select_Device_List(int model) {
  if (model == 10000) return kXFamily;
  if (model == 11000) return kXPartner;
  if (model == 20000) return kIOHub;
  return {};
}

const std::vector<std::string>& Set_Prot1() {
  static const std::vector<std::string> l = {"PROFINET Slave", "EtherNet/IP Slave", "Modbus TCP Slave"};
  return l;
}

const std::vector<std::string>& Set_Prot2() {
  static const std::vector<std::string> l = {"EtherCAT Slave"};
  return l;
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
  if (model >= 0 && model <= 19) {
    int type = BACnet_IP;
    if (model == 4) type = form.Index("CB_BACnet_Master_Type");
    if (model == 5) type = form.Index("CB_BACnet_Slave_Type");
    form.Set_Items("CB_IOLink_SelectDevice", IOLink_Device_List(model, type));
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
  if (form.Items("CB_Select_Protocol") == wanted) return;
  form.Set_Items("CB_Select_Protocol", wanted);
  form.Set_Index("CB_Select_Protocol", 0);
  form.Set_Enabled("CB_Select_Protocol", enabled);
}

}  // namespace pargen
