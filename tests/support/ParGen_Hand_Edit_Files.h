#pragma once
// The hand-edited ParGen.xml files that the tests give Set Communication,
// the build and every other reader of the file: the table of single edits
// with the verdict each one gets, and every hand edit (ParGen_Hand_Edits)
// of every list and box of a model's new project, each element left out
// too.

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Registry.h"
#include "support/ParGen_Hand_Edits.h"

namespace testsupport {

using ParGen_Keys = std::vector<std::pair<std::string, std::string>>;

// A hand-edited text of one key, written with its context keys. Either the
// window takes it and its OK saves `saved` for the key (the value the text
// spells), or it says that the text is no value of the key, what the key
// holds and what it shows in its place, and the build refuses the file in
// those words.
struct ParGen_Edit_Row {
  const char* what;
  int model;
  ParGen_Keys context;
  std::string key;
  std::optional<std::string> text;  // nullopt: the element left out
  const char* saved;                // taken: what the window saves for the key
  const char* holds = nullptr;      // refused: what the key holds
  const char* shown = nullptr;      //          and what the window shows in its place
};

inline const std::vector<ParGen_Edit_Row>& ParGen_Edit_Rows() {
  const ParGen_Keys ethercat_variant = {{"Select_Device_Select_Device", "GW52X8EK"}};
  static const std::vector<ParGen_Edit_Row> rows = {
      // Check boxes: "0" and "1", blanks around them too.
      {"ticked box with a blank before", 12, {}, "PLC_ENABLE", " 1", "1"},
      {"ticked box with blanks after", 12, {}, "J1939_PEER_TO_PEER", "1  ", "1"},
      {"blank box: its declared value", 12, {}, "Eth_Conn_DHCP_Cable", "", "0"},
      {"box \"true\"", 12, {}, "PLC_ENABLE", "true", nullptr, "one of 0 or 1", "not ticked"},
      {"box \"2\"", 12, {}, "J1939_PEER_TO_PEER", "2", nullptr, "one of 0 or 1", "not ticked"},
      {"box \"01\"", 12, {}, "Eth_Conn_DHCP_Cable", "01", nullptr, "one of 0 or 1", "not ticked"},
      {"box \"yes\"", 18, {}, "SNMP_Agent_VERSION1", "yes", nullptr, "one of 0 or 1", "not ticked"},
      {"diagnostics box with a blank", 16, {{"PROFINET_DIAGNOSTIC_ADDRESS", "3"}}, "PROFINET_ENABLE_DIAGNOSTIC", " 1",
       "1"},
      {"gateway box \"on\"", 10000, {}, "Ethernet_EN_GAT", "on", nullptr, "one of 0 or 1", "not ticked"},
      // The Wi-Fi and TLS boxes take the integer forms of 0 and 1.
      {"TLS box \"01\"", 13, {}, "TLS_Enable", "01", "1"},
      {"TLS box \"2\"", 13, {}, "TLS_Enable", "2", nullptr, "0 or 1", "not ticked"},
      {"Wi-Fi box \"true\"", 13, {}, "WiFi_EN_WPS", "true", nullptr, "0 or 1", "not ticked"},
      // Lists of fixed items: blanks around and letter case.
      {"diagnostics type with blanks", 16, {}, "PROFINET_DIAGNOSTIC_TYPE", " Standard ", "Standard"},
      {"diagnostics type with blanks, X family", 10000, {{"Select_Protocol_Select_Protocol", "PROFINET Slave"}},
       "PROFINET_DIAGNOSTIC_TYPE", " Extended ", "Extended"},
      {"diagnostics type in small letters", 16, {}, "PROFINET_DIAGNOSTIC_TYPE", "extended", "Extended"},
      {"diagnostics type of no item", 16, {}, "PROFINET_DIAGNOSTIC_TYPE", "Ext", nullptr, "one of Standard or Extended",
       "no item"},
      {"PLC type in other letters", 12, {{"PLC_ENABLE", "1"}}, "PLC_TYPE", "local + REMOTE", "Local + Remote"},
      {"PLC type of no item", 12, {{"PLC_ENABLE", "1"}}, "PLC_TYPE", "Both", nullptr,
       "one of Local, Remote or Local + Remote", "\"Local\""},
      {"PLC type missing", 12, {}, "PLC_TYPE", std::nullopt, "Local"},
      {"IIoT protocol with blanks", 10000, {}, "Select_IIoT_Protocol_Select_IIoT_Protocol", " mqtt ", "MQTT"},
      {"IIoT protocol of no item", 10000, {}, "Select_IIoT_Protocol_Select_IIoT_Protocol", "Zz9", nullptr,
       "one of None, MQTT, OPC UA Client or OPC UA Server", "no item"},
      {"security level with blanks", 18, {{"SNMP_Agent_VERSION3", "1"}}, "SNMP_Agent_VER3_SECURITY_LEVEL",
       " authority privacy ", "Authority Privacy"},
      {"security level of no item", 18, {{"SNMP_Agent_VERSION3", "1"}}, "SNMP_Agent_VER3_SECURITY_LEVEL", "high",
       nullptr, "one of NoAuthority NoPrivacy, Authority NoPrivacy or Authority Privacy",
       "\"NoAuthority NoPrivacy\""},
      // List indexes: the number forms, blanks around them too.
      {"bit rate with blanks", 0, {}, "ModbusM_BAUDRATE", " 3 ", "3"},
      {"bit rate past the list", 0, {}, "ModbusM_BAUDRATE", "8", nullptr, "-1 to 7", "no item"},
      {"CAN bit rate \"true\"", 6, {}, "CAN_BAUDRATE", "true", nullptr, "-1 to 9", "\"1000K\""},
      {"Wi-Fi channel past the list", 13, {}, "WiFi_Channel", "12", nullptr, "-1 to 11", "no item"},
      // The lists the window fills at run time: the variant chosen decides.
      {"EtherCAT on the first variant (no variant given)", 10000, {}, "Select_Protocol_Select_Protocol",
       "EtherCAT Slave", nullptr, "one of PROFINET Slave, EtherNet/IP Slave or Modbus TCP Slave", "no item"},
      {"EtherCAT on an EtherCAT variant, in small letters", 10000, ethercat_variant, "Select_Protocol_Select_Protocol",
       "ethercat slave", "EtherCAT Slave"},
      {"PROFINET on an EtherCAT variant", 10000, ethercat_variant, "Select_Protocol_Select_Protocol",
       "PROFINET Slave", nullptr, "one of EtherCAT Slave", "no item"},
      {"EtherCAT on the I/O hub", 20000, {}, "Select_Protocol_Select_Protocol", "EtherCAT Slave", nullptr,
       "one of PROFINET Slave, EtherNet/IP Slave or Modbus TCP Slave", "no item"},
      {"fieldbus with blanks", 10000, {}, "Select_Protocol_Select_Protocol", " EtherNet/IP Slave ",
       "EtherNet/IP Slave"},
      {"fieldbus of no item", 11000, {}, "Select_Protocol_Select_Protocol", "Zz9", nullptr,
       "one of PROFINET Slave, EtherNet/IP Slave or Modbus TCP Slave", "no item"},
      {"fieldbus missing: none", 10000, {}, "Select_Protocol_Select_Protocol", std::nullopt, ""},
      {"variant with blanks", 10000, {}, "Select_Device_Select_Device", " GW52X8MK ", "GW52X8MK"},
      {"variant of the partner edition in the X family", 10000, {}, "Select_Device_Select_Device", "QRN-4E-52T",
       "GW52X4EK"},
      {"variant of the X family in the partner edition", 11000, {}, "Select_Device_Select_Device", "gw52x8mk",
       "QRN-8M-52T"},
      {"variant of no item", 10000, {}, "Select_Device_Select_Device", "Zz9", nullptr,
       "one of GW52X8MK, GW52X8MB, GW52X4MK, GW52X4MB, GW52X8EK, GW52X8EB, GW52X4EK or GW52X4EB", "no item"},
      // The fieldbus panel follows the variant: the address is judged only
      // through the variant shown in place of the file's.
      {"variant of no item, with a Modbus TCP Slave address past 255", 10000,
       {{"Select_Protocol_Select_Protocol", "Modbus TCP Slave"}, {"Modbus_TCP_Slave_IP1", "300"}},
       "Select_Device_Select_Device", "Zz9", nullptr,
       "one of GW52X8MK, GW52X8MB, GW52X4MK, GW52X4MB, GW52X8EK, GW52X8EB, GW52X4EK or GW52X4EB", "no item"},
      {"hub variant of the X family", 20000, {}, "Select_Device_Select_Device", "GW52X8MK", nullptr,
       "one of GW52N05-A1-8AI-8DI", "no item"},
      {"IO-Link variant in other letters", 12, {}, "IOLink_SelectDevice", "gw52422-a1-2b ", "GW52422-A1-2B"},
      {"IO-Link variant of no item", 12, {}, "IOLink_SelectDevice", "Zz9", nullptr, nullptr, "\"GW52422-A1-4A\""},
      {"IO-Link variant of another model", 12, {}, "IOLink_SelectDevice", "GW52426-A1-2B", nullptr, nullptr,
       "\"GW52422-A1-4A\""},
      // Missing elements: the value the image has always read.
      {"input registers box missing: ticked", 3, {}, "Modbus_TCP_Slave_Read_Input_Register", std::nullopt, "1"},
      {"end-line resistor missing: off", 1, {}, "MODBUS_SLAVE_READ_END_LINE_RES", std::nullopt, "0"},
      // The keys the window never takes from the file: it saves its own
      // value, the image reads the file's; a text that is no value of the
      // key is refused all the same.
      {"DHCP on Wi-Fi ticked", 12, {}, "Eth_Conn_DHCP_WiFi", " 1", "0"},
      {"DHCP on Wi-Fi \"true\"", 12, {}, "Eth_Conn_DHCP_WiFi", "true", nullptr, "one of 0 or 1", "not ticked"},
  };
  return rows;
}

// The models on which every edit of every list and box is tried: one of
// each family and of each side of the protocols.
inline const std::vector<int>& ParGen_Edit_Models() {
  static const std::vector<int> models = {0, 5, 13, 16, 18, 19, 10000, 20000};
  return models;
}

// The document as the file holds it, without indentation.
inline std::string ParGen_Raw_Text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

// Every hand edit of every list and box of `model`: the new project's file
// with one element's text edited (ParGen_Hand_Edits of its stored text) or
// the element left out, in the order of the model's keys. `visit` gets the
// key, the edited text (nullopt: left out) and the whole file.
template <class Visit>
void For_Each_ParGen_Edit(int model, Visit&& visit) {
  pugi::xml_document base;
  pargen::Build_New_Project_Document(model, base);
  for (const pargen::Key_Def* k : pargen::Model_Keys(model)) {
    if (k->enc == pargen::Enc::Text) continue;
    const std::string stored = base.document_element().child(k->element).child_value();
    std::vector<std::optional<std::string>> edits;
    for (const std::string& e : ParGen_Hand_Edits(stored)) edits.emplace_back(e);
    edits.emplace_back(std::nullopt);
    for (const std::optional<std::string>& text : edits) {
      pugi::xml_document doc;
      doc.reset(base);
      pugi::xml_node e = doc.document_element().child(k->element);
      if (text)
        e.text().set(text->c_str());
      else
        doc.document_element().remove_child(e);
      visit(*k, text, ParGen_Raw_Text(doc));
    }
  }
}

}  // namespace testsupport
