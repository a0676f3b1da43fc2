// Showing rule editors offscreen with full files: the J1939 receive frame
// editor with 512 rules, the Modbus RTU master editor with 512 + 512, the
// CAN send frame editor with 512.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fieldbus/BACnet_Rules.h"
#include "fieldbus/CAN_Rules.h"
#include "fieldbus/Modbus_Rules.h"
#include "fieldbus/TFBACnetSlaveSetAccess.h"
#include "iiot/SNMP_Rules.h"
#include "iiot/TFSNMP_Trap_Access.h"
#include "fieldbus/TFTransmitCAN.h"
#include "fieldbus/TFSetAccess.h"
#include "iiot/J1939_NMEA_Rules.h"
#include "iiot/MQTT_Rules.h"
#include "iiot/TFMQTT_Set_Topic.h"
#include "iiot/NMEA_0183_Rules.h"
#include "iiot/TFNMEA_0183_Set_Access2.h"
#include "iiot/TFReceiveJ1939.h"
#include "iiot/OPC_UA_Server_Rules.h"
#include "iiot/TFOPC_UA_Server_Access.h"
#include "platform/Grid.h"
#include "rules/Rule_Frame.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

namespace {

// One QApplication for the whole process, made on the first call; argc and argv are static because
// Qt requires them to stay valid for the application's lifetime, and setenv with 0 keeps a
// platform the caller already set, otherwise it selects offscreen.
QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_rule_editor";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

// Saves `tables` as the rule file `file_name` of `def` in a fresh temporary
// folder (with `file` set to its path, and every global of `also` to a file of
// that folder), then times showing a `Window` on it: each round shows it, lets
// it lay out, reads a cell through `touch` and hides it.
template <class Window, class Touch>
void Show_Full_Editor(benchmark::State& state, const rules::Editor_Def& def, std::string& file,
                      const std::string& file_name, const std::vector<rules::Rule_Rows>& tables, Touch touch,
                      std::initializer_list<std::pair<std::string*, const char*>> also = {}) {
  App();
  // The three text tables are filled on every call, before the window is made.
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  std::string dir = (std::filesystem::temp_directory_path() / "arbolyn-bench-XXXXXX").string();
  // If no folder can be made, it returns before the timed loop and no round runs.
  if (!::mkdtemp(dir.data())) return;
  file = dir + "/" + file_name;
  // Each extra global points into the same folder; the BACnet benchmark, for example, sets
  // ParGen_File to ParGen.xml there, while only the rule file is written here.
  for (const auto& [global, name] : also) *global = dir + "/" + name;
  // The rule file exists before the window is constructed below.
  rules::Save_Rule_File(def, tables, file);
  {
    // Made once, outside the rounds, so its construction is not timed; each round only shows, lays
    // out and hides.
    Window w;
    for (auto _ : state) {
      w.show();
      // Runs the pending show, layout and paint events before the cell is read.
      QApplication::processEvents();
      // Reading a cell and passing it to DoNotOptimize keeps each round's result in use.
      benchmark::DoNotOptimize(touch(w));
      w.hide();
    }
  }
  std::filesystem::remove_all(dir);
}

void BM_Show_Full_J1939_Receive_Editor(benchmark::State& state) {
  rules::Rule_Rows rows;
  // Rule r carries 0xF000 + r in its third field ("61441" for r = 1), so all 512 values differ.
  for (int r = 1; r <= 512; ++r)
    rows.push_back({r, {"", "0", std::to_string(0xF000 + r), "0x80", "Y", "0", "2", "Y", "Y", "1000", "Rule"}});
  // The touch reads Cells(2, 512), whose second argument matches the 512 rules written.
  Show_Full_Editor<TFReceiveJ1939>(state, iiot::J1939_Receive_Def(), J1939_Rec_Frames_File, "J1939_Rec_Frames.xml",
                          {rows}, [](auto& w) { return w.Grid()->Cells(2, 512); });
}
BENCHMARK(BM_Show_Full_J1939_Receive_Editor)->Unit(benchmark::kMillisecond);

void BM_Show_Full_Modbus_Editor(benchmark::State& state) {
  rules::Rule_Rows read, write;
  for (int r = 1; r <= 512; ++r) {
    const std::string n = std::to_string(r);
    read.push_back({r, {n, "Y", "1", "Holding Register", n, "1", "1000", "3", n, "", "Y", "N", "", "Rule"}});
    // The tables go to the file in the order read, write; the touch reads Grid(1), the second
    // grid.
    write.push_back({r, {n, "Y", "2", "Coil Status", n, "8", "0", "Y", "N", "0", n, "0", "N", "N", "Rule"}});
  }
  Show_Full_Editor<TFSetAccess>(state, fieldbus::ModbusM_Def(), ModbusM_SetAccess_File, "ModbusM_SetAccess.xml",
                          {read, write}, [](auto& w) { return w.Grid(1)->Cells(2, 512); });
}
BENCHMARK(BM_Show_Full_Modbus_Editor)->Unit(benchmark::kMillisecond);

void BM_Show_Full_CAN_Send_Editor(benchmark::State& state) {
  rules::Rule_Rows rows;
  for (int r = 1; r <= 512; ++r) {
    // Each row has 18 fields, nine of them the rule number.
    const std::string n = std::to_string(r);
    rows.push_back({r, {n, "Y", n, "2.0A (11 bits)", "8", "Y", "N", "Y", "100", n, n, n, n, n, n, n, "None",
                        "Frame"}});
  }
  Show_Full_Editor<TFTransmitCAN>(state, fieldbus::CAN_Send_Def(), CAN_Send_Frames_File, "CAN_Send_Frames.xml",
                          {rows}, [](auto& w) { return w.Grid(0)->Cells(2, 512); });
}
BENCHMARK(BM_Show_Full_CAN_Send_Editor)->Unit(benchmark::kMillisecond);

void BM_Show_Full_BACnet_Object_Editor(benchmark::State& state) {
  rules::Rule_Rows read, write;
  for (int r = 1; r <= 1000; ++r) {
    const std::string n = std::to_string(r);
    // The fourth field wraps with r % 1437 and r % 1440: r = 1437 gives "0" for read, while write
    // gives "1437".
    read.push_back({r, {n, "Analog Input", "62", std::to_string(r % 1437), "", "4", "N", "N", "Sensor_" + n}});
    write.push_back({r, {n, "Binary Value", "95", std::to_string(r % 1440), "3", "1", "N", "N", "Switch_" + n}});
  }
  Show_Full_Editor<TFBACnetSlaveSetAccess>(
      state, fieldbus::BACnet_Objects_Def(), BACnet_Slave_SetAccess_File, "BACnet_Slave_SetAccess.xml", {read, write},
      [](auto& w) { return w.Grid(1)->Cells(2, 1000); }, {{&ParGen_File, "ParGen.xml"}});
}
BENCHMARK(BM_Show_Full_BACnet_Object_Editor)->Unit(benchmark::kMillisecond);

// 1024 publish and 1024 subscribe rules, the subscribe templates on two lines.
void BM_Show_Full_MQTT_Editor(benchmark::State& state) {
  rules::Rule_Rows pub, sub;
  for (int r = 1; r <= 1024; ++r) {
    const std::string n = std::to_string(r);
    // The seventh field wraps as r % 1440, so r = 1440 gives "0".
    pub.push_back({r, {n, "plant/line/" + n, "Y", "1", "Int", "2", std::to_string(r % 1440), "", "", "$VALUE$", "Y",
                       "", "Y", "500", "", "N", "Y", "m" + n}});
    // The template holds a CR LF, so it spans two lines.
    sub.push_back({r, {n, "plant/in/" + n, "", "0", "Float", "4", std::to_string(r % 1440), "", "", "", "",
                       "v=\r\n$VALUE$", "Y", "Y", ""}});
  }
  Show_Full_Editor<TFMQTT_Set_Topic>(state, iiot::MQTT_Set_Topic_Def(), MQTT_Set_Topic_File, "MQTT_Set_Topic.xml",
                          {pub, sub}, [](auto& w) { return w.Grid(1)->Cells(1, 1024); });
}
BENCHMARK(BM_Show_Full_MQTT_Editor)->Unit(benchmark::kMillisecond);

void BM_Show_Full_SNMP_Editor(benchmark::State& state) {
  rules::Rule_Rows read, write;
  for (int r = 1; r <= 256; ++r) {
    const std::string n = std::to_string(r);
    read.push_back({r, {n, "Y", "public", "Int", "Y", "", "Y", "1000", std::to_string(r), "0", "32", "obj" + n,
                        "192.168.1.10", "None", "m"}});
    write.push_back({r, {n, "Y", "private", "Int", std::to_string(r), "3", "4", "set" + n, "Float / 10", ""}});
  }
  Show_Full_Editor<TFSNMP_Trap_Access>(state, iiot::SNMP_Trap_Def(), SNMP_Trap_File, "SNMP_Trap.xml",
                          {read, write}, [](auto& w) { return w.Grid(1)->Cells(2, 256); });
}
BENCHMARK(BM_Show_Full_SNMP_Editor)->Unit(benchmark::kMillisecond);

}  // namespace

// This and the next benchmark stand outside the anonymous namespace, so their functions have
// external linkage.
void BM_Show_Full_NMEA_0183_Editor(benchmark::State& state) {
  rules::Rule_Rows rows;
  // The fifth field cycles from 1 to 36 as r % 36 + 1 (r = 35 gives 36, r = 36 gives 1); the tenth
  // field is r * 4, from 4 to 400.
  for (int r = 1; r <= 100; ++r)
    rows.push_back({r, {"", "Y", "RS232", "GSV", std::to_string(r % 36 + 1), "SNR", "x 10", "N", "Y",
                        std::to_string(r * 4), "Satellite"}});
  // The touch reads Cells(5, 100), whose second argument matches the 100 rules.
  Show_Full_Editor<TFNMEA_0183_Set_Access2>(state, iiot::NMEA_0183_Def(), NMEA_0183_Set_Access_File,
                                            "NMEA_0183_Set_Access.xml", {rows},
                                            [](auto& w) { return w.Grid()->Cells(5, 100); });
}
BENCHMARK(BM_Show_Full_NMEA_0183_Editor)->Unit(benchmark::kMillisecond);

void BM_Show_Full_OPC_UA_Server_Editor(benchmark::State& state) {
  rules::Rule_Rows rows;
  for (int r = 1; r <= 250; ++r) {
    const std::string n = std::to_string(r);
    // r % 3 is zero for r = 3, 6, ..., so every third rule is a String and the rest are Int32; the
    // fifth field r * 4 runs from 4 to 1000.
    rows.push_back({r, {n, "Y", "Numeric", r % 3 ? "Int32" : "String", std::to_string(r * 4), "0", "4",
                        "Variable_" + n, "Read/Write", "Y", "N", "N", "Mnemonic " + n}});
  }
  // The touch reads Cells(7, 250) of Grid(0); 250 matches the rule count.
  Show_Full_Editor<TFOPC_UA_Server_Access>(state, iiot::OPC_UA_Server_Def(), OPC_UA_Server_File, "OPC_UA_Server.xml",
                          {rows}, [](auto& w) { return w.Grid(0)->Cells(7, 250); });
}
BENCHMARK(BM_Show_Full_OPC_UA_Server_Editor)->Unit(benchmark::kMillisecond);
