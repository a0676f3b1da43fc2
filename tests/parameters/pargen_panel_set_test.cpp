// Which panels the "Set Communication" window shows per model and protocol
// choice, with their numbered captions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parameters/ParGen_Panel_Set.h"
#include "common/ULanguage.h"

namespace {

// UI_Texts is global and another test in this file overwrites an entry. Assigning every one of the
// UI_Texts_Count entries first discards such edits, so each case starts from the same captions.
void Load_English_Captions() {
  UI_Texts.assign(UI_Texts_Count, " ");
  const std::vector<std::pair<int, const char*>> texts = {
      {1136, "Select Device"}, {1138, "Select Protocol"}, {1140, "Select IIoT Protocol"},
      {1085, "Ethernet Connection"}, {1040, "IO-Link"}, {552, "Modbus Master"}, {586, "Modbus Slave"},
      {565, "Modbus TCP Master"}, {599, "Modbus TCP Slave"}, {817, "BACnet Master"}, {774, "BACnet Slave"},
      {618, "CAN"}, {621, "CANopen"}, {642, "DeviceNet Master"}, {647, "DeviceNet Slave"}, {656, "EtherNet/IP"},
      {633, "J1939"}, {406, "MQTT"}, {433, "Ethernet"}, {456, "Wi-Fi"}, {532, "TLS (Transport Layer Security)"},
      {547, "NTP (Network Time Protocol)"}, {710, "NMEA 2000"}, {682, "PROFINET"}, {756, "SNMP Manager"},
      {717, "SNMP Agent"}, {1104, "EtherCAT Slave"}, {1142, "OPC UA Client"}, {1171, "OPC UA Server"},
      {1052, "RS485 - 1"}, {1070, "WebServer"}, {1130, "PLC"}};
  // Every index in the table must be below UI_Texts_Count, or the write runs past the vector
  // filled above.
  for (const auto& [n, s] : texts) UI_Texts[static_cast<size_t>(n)] = s;
}

// Collects each slot's Caption() in order, so one comparison checks the numbering, the text and
// the order of the panels.
std::vector<std::string> Captions(const std::vector<pargen::Panel_Slot>& set) {
  std::vector<std::string> v;
  for (const auto& s : set) v.push_back(s.Caption());
  return v;
}

// what only labels a failing row. model, slave, iiot and bacnet are passed to Panel_Set in this
// order. captions is the full expected list, empty where no panel is shown.
struct Case {
  const char* what;
  int model, slave, iiot, bacnet;
  std::vector<std::string> captions;
};

class Panel_Set_Table : public ::testing::TestWithParam<Case> {};

// The captions are reloaded in every case, because the order of tests is not fixed and
// Captions_Follow_The_Loaded_Texts changes an entry.
TEST_P(Panel_Set_Table, Shows_The_Numbered_Panels_In_Order) {
  Load_English_Captions();
  const Case& c = GetParam();
  EXPECT_EQ(Captions(pargen::Panel_Set(c.model, c.slave, c.iiot, c.bacnet)), c.captions) << c.what;
}

// These four panels lead every case for models 10000, 11000 and 20000.
const std::vector<std::string> X_Head = {"1. Select Device", "2. Select Protocol", "3. Select IIoT Protocol",
                                         "4. Ethernet Connection"};
// X only appends. The tail entries must already carry their numbers from 5 upward, because nothing
// renumbers them.
std::vector<std::string> X(std::vector<std::string> tail) {
  std::vector<std::string> v = X_Head;
  v.insert(v.end(), tail.begin(), tail.end());
  return v;
}

// Models 10, 77, 10001 and -1 show no panel. Each remaining model below 10000 shows Ethernet
// Connection, IO-Link, one protocol panel, in some models Ethernet, then WebServer and PLC. The
// bacnet value adds Ethernet only for model 5; model 4 ignores it. In the X rows, slave 1–4 picks
// PROFINET, EtherNet/IP, Modbus TCP Slave or EtherCAT Slave, and 0 picks none. iiot 1 adds MQTT
// with Ethernet, TLS and NTP; iiot 2 and 3 add an OPC UA panel with NTP. Models 11000 and 20000
// drop WebServer.
INSTANTIATE_TEST_SUITE_P(
    Models, Panel_Set_Table,
    ::testing::Values(
        Case{"model 10 shows no panel", 10, 0, 0, 0, {}},
        Case{"unknown model", 77, 1, 1, 0, {}},
        Case{"unknown model in the X range", 10001, 1, 1, 0, {}},
        Case{"negative model", -1, 0, 0, 0, {}},
        Case{"model 0", 0, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. Modbus Master", "4. Ethernet", "5. WebServer", "6. PLC"}},
        Case{"model 1", 1, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. Modbus Slave", "4. Ethernet", "5. WebServer", "6. PLC"}},
        Case{"model 2", 2, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. Modbus TCP Master", "4. WebServer", "5. PLC"}},
        Case{"model 3", 3, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. Modbus TCP Slave", "4. WebServer", "5. PLC"}},
        Case{"model 6", 6, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. CAN", "4. Ethernet", "5. WebServer", "6. PLC"}},
        Case{"model 7", 7, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. CANopen", "4. Ethernet", "5. WebServer", "6. PLC"}},
        Case{"model 8", 8, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. DeviceNet Master", "4. Ethernet", "5. WebServer", "6. PLC"}},
        Case{"model 9", 9, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. DeviceNet Slave", "4. Ethernet", "5. WebServer", "6. PLC"}},
        Case{"model 11", 11, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. EtherNet/IP", "4. WebServer", "5. PLC"}},
        Case{"model 15", 15, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. NMEA 2000", "4. Ethernet", "5. WebServer", "6. PLC"}},
        Case{"model 17", 17, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. SNMP Manager", "4. WebServer", "5. PLC"}},
        Case{"model 18", 18, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. SNMP Agent", "4. WebServer", "5. PLC"}},
        Case{"model 12", 12, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. J1939", "4. Ethernet", "5. WebServer", "6. PLC"}},
        Case{"model 5 BACnet/IP", 5, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. BACnet Slave", "4. WebServer", "5. PLC"}},
        Case{"model 5 BACnet MS/TP", 5, 0, 0, 1,
             {"1. Ethernet Connection", "2. IO-Link", "3. BACnet Slave", "4. Ethernet", "5. WebServer", "6. PLC"}},
        Case{"model 4 ignores the slave type", 4, 0, 0, 1,
             {"1. Ethernet Connection", "2. IO-Link", "3. BACnet Master", "4. WebServer", "5. PLC"}},
        Case{"model 13: nine panels", 13, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. MQTT", "4. Ethernet", "5. Wi-Fi",
              "6. TLS (Transport Layer Security)", "7. NTP (Network Time Protocol)", "8. WebServer", "9. PLC"}},
        Case{"model 14", 14, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. RS485 - 1", "4. Ethernet", "5. WebServer", "6. PLC"}},
        Case{"model 16 has no Ethernet panel", 16, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. PROFINET", "4. WebServer", "5. PLC"}},
        Case{"model 19", 19, 0, 0, 0,
             {"1. Ethernet Connection", "2. IO-Link", "3. EtherCAT Slave", "4. Ethernet", "5. WebServer", "6. PLC"}},
        Case{"X family PROFINET + None", 10000, 1, 0, 0, X({"5. PROFINET", "6. WebServer", "7. PLC"})},
        Case{"X family EtherCAT + MQTT", 10000, 4, 1, 0,
             X({"5. EtherCAT Slave", "6. MQTT", "7. Ethernet", "8. TLS (Transport Layer Security)",
                "9. NTP (Network Time Protocol)", "10. WebServer", "11. PLC"})},
        Case{"X family Modbus TCP + OPC UA Server", 10000, 3, 3, 0,
             X({"5. Modbus TCP Slave", "6. OPC UA Server", "7. NTP (Network Time Protocol)", "8. WebServer",
                "9. PLC"})},
        Case{"X family EtherNet/IP + OPC UA Client", 10000, 2, 2, 0,
             X({"5. EtherNet/IP", "6. OPC UA Client", "7. NTP (Network Time Protocol)", "8. WebServer",
                "9. PLC"})},
        Case{"partner edition EtherCAT + MQTT: no WebServer", 11000, 4, 1, 0,
             X({"5. EtherCAT Slave", "6. MQTT", "7. Ethernet", "8. TLS (Transport Layer Security)",
                "9. NTP (Network Time Protocol)", "10. PLC"})},
        Case{"I/O hub PROFINET + None: no WebServer", 20000, 1, 0, 0, X({"5. PROFINET", "6. PLC"})},
        Case{"X family without any protocol", 10000, 0, 0, 0, X({"5. WebServer", "6. PLC"})}));

// Overwriting one loaded entry shows that the first panel of model 12 takes its text from
// UI_Texts[1085] and only adds the "1. " prefix. The ASSERT keeps set[0] from being read from an
// empty set.
TEST(Panel_Set, Captions_Follow_The_Loaded_Texts) {
  Load_English_Captions();
  UI_Texts[1085] = "Connessione Ethernet";
  const auto set = pargen::Panel_Set(12, 0, 0, 0);
  ASSERT_FALSE(set.empty());
  EXPECT_EQ(set[0].Caption(), "1. Connessione Ethernet");
}

}  // namespace
