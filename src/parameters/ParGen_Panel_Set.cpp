/*
 * Decides which category panels the window shows, in which order and under which numbers.
 * Panel_Set picks the panel list by model family. Single-protocol models take their panels from
 * the model traits through Single_Protocol_Panels. Protocol-choice models take a fixed head,
 * followed by the panels their fieldbus and IIoT codes imply. Each panel is then numbered by its
 * position and given its caption text.
 */
#include "parameters/ParGen_Panel_Set.h"

#include "common/UDevice_Models.h"
#include "common/ULanguage.h"

namespace pargen {

std::string Panel_Slot::Caption() const { return std::to_string(number) + ". " + Txt(caption_text); }

namespace {

int Caption_Text(Panel_Id p) { return Panels()[static_cast<size_t>(p)].caption_text; }

}  // namespace

Panel_Id Protocol_Panel_Of(int model) {
  const char* name = Traits_Of(model).protocol_panel;
  // An empty panel name in the traits means the model has no protocol panel; Panel_Count marks
  // that, and callers test for it.
  return *name ? Panel_By_Name(name) : Panel_Count;
}

std::vector<Panel_Id> Single_Protocol_Panels(int model, bool ethernet_shown) {
  const Panel_Id proto = Protocol_Panel_Of(model);
  if (!Is_Single_Protocol(model) || proto == Panel_Count) return {};
  std::vector<Panel_Id> set = {CP_Ethernet_Connection, CP_IOLink, proto};
  // Example: with the Ethernet panel and no WiFi, TLS, NTP or web server, the set is Ethernet
  // connection, IO-Link, protocol, Ethernet and PLC, numbered 1 to 5.
  if (ethernet_shown) set.push_back(CP_Ethernet);
  if (Has_Group(model, G_WiFi)) set.push_back(CP_WiFi);
  if (Has_Group(model, G_TLS)) set.push_back(CP_TLS);
  if (Has_Group(model, G_NTP)) set.push_back(CP_NTP);
  if (Traits_Of(model).web_server_panel) set.push_back(CP_WebServer);
  set.push_back(CP_PLC);
  return set;
}

bool Ethernet_Panel_Shown(int model, int bacnet_slave_type) {
  const Ethernet_Panel e = Traits_Of(model).ethernet;
  // Any BACnet type but 0 shows the panel, including -1 when nothing is selected.
  return e == Ethernet_Panel::Always || (e == Ethernet_Panel::With_MSTP && bacnet_slave_type != 0);
}

bool Panel_Set_Follows_Choices(int model) {
  const Ethernet_Panel e = Traits_Of(model).ethernet;
  return e == Ethernet_Panel::With_MSTP || e == Ethernet_Panel::By_Protocol;
}

void Append_Protocol_Choice_Panels(std::vector<Panel_Id>& set, int S, int I) {
  if (S == 1) set.push_back(CP_PROFINET);
  if (S == 2) set.push_back(CP_EtherNetIP);
  if (S == 3) set.push_back(CP_Modbus_TCP_Slave);
  if (S == 4) set.push_back(CP_EtherCAT_Slave);
  if (I == 1) set.push_back(CP_MQTT);
  if (I == 2) set.push_back(CP_OPC_UA_Client);
  if (I == 3) set.push_back(CP_OPC_UA_Server);
  if (S == 4 || I == 1) set.push_back(CP_Ethernet);
  if (I == 1) set.push_back(CP_TLS);
  if (I == 1 || I == 2 || I == 3) set.push_back(CP_NTP);
}

std::vector<Panel_Slot> Panel_Set(int model, int slave_protocol, int iiot_protocol, int bacnet_slave_type) {
  std::vector<Panel_Id> set;
  const int S = slave_protocol;
  const int I = iiot_protocol;
  const Model_Traits& t = Traits_Of(model);
  if (t.family == Model_Family::Single_Protocol) {
    set = Single_Protocol_Panels(model, Ethernet_Panel_Shown(model, bacnet_slave_type));
    if (set.empty()) return {};
  } else if (Is_Protocol_Choice_Model(model)) {
    set = {CP_Select_Device, CP_Select_Protocol, CP_Select_IIoT_Protocol, CP_Ethernet_Connection};
    Append_Protocol_Choice_Panels(set, S, I);
    if (t.web_server_panel) set.push_back(CP_WebServer);
    set.push_back(CP_PLC);
  } else {
    // Any model that is neither single-protocol nor protocol-choice gets no panels.
    return {};
  }

  std::vector<Panel_Slot> r;
  for (size_t i = 0; i < set.size(); ++i) {
    int number = static_cast<int>(i) + 1;
    // The BACnet slave's Ethernet panel always carries number 4.
    if (t.ethernet == Ethernet_Panel::With_MSTP && set[i] == CP_Ethernet) number = 4;
    r.push_back({set[i], number, Caption_Text(set[i])});
  }
  return r;
}

}  // namespace pargen
