// Showing rule editors offscreen with full files: the J1939 receive frame
// editor with 512 rules, the Modbus RTU master editor with 512 + 512, the
// CAN send frame editor with 512.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
#include "shell/UComon.h"
#include "shell/ULanguage.h"

namespace {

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

void BM_Show_Full_J1939_Receive_Editor(benchmark::State& state) {
  App();
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  std::string dir = (std::filesystem::temp_directory_path() / "arbolyn-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return;
  J1939_Rec_Frames_File = dir + "/J1939_Rec_Frames.xml";
  rules::Rule_Rows rows;
  for (int r = 1; r <= 512; ++r)
    rows.push_back({r, {"", "0", std::to_string(0xF000 + r), "0x80", "Y", "0", "2", "Y", "Y", "1000", "Rule"}});
  rules::Save_Rule_File(iiot::J1939_Receive_Def(), {rows}, J1939_Rec_Frames_File);
  TFReceiveJ1939 w;
  for (auto _ : state) {
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.Grid()->Cells(2, 512));
    w.hide();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Show_Full_J1939_Receive_Editor)->Unit(benchmark::kMillisecond);

void BM_Show_Full_Modbus_Editor(benchmark::State& state) {
  App();
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  std::string dir = (std::filesystem::temp_directory_path() / "arbolyn-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return;
  ModbusM_SetAccess_File = dir + "/ModbusM_SetAccess.xml";
  rules::Rule_Rows read, write;
  for (int r = 1; r <= 512; ++r) {
    const std::string n = std::to_string(r);
    read.push_back({r, {n, "Y", "1", "Holding Register", n, "1", "1000", "3", n, "", "Y", "N", "", "Rule"}});
    write.push_back({r, {n, "Y", "2", "Coil Status", n, "8", "0", "Y", "N", "0", n, "0", "N", "N", "Rule"}});
  }
  rules::Save_Rule_File(fieldbus::ModbusM_Def(), {read, write}, ModbusM_SetAccess_File);
  TFSetAccess w;
  for (auto _ : state) {
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.Grid(1)->Cells(2, 512));
    w.hide();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Show_Full_Modbus_Editor)->Unit(benchmark::kMillisecond);

void BM_Show_Full_CAN_Send_Editor(benchmark::State& state) {
  App();
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  std::string dir = (std::filesystem::temp_directory_path() / "arbolyn-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return;
  CAN_Send_Frames_File = dir + "/CAN_Send_Frames.xml";
  rules::Rule_Rows rows;
  for (int r = 1; r <= 512; ++r) {
    const std::string n = std::to_string(r);
    rows.push_back({r, {n, "Y", n, "2.0A (11 bits)", "8", "Y", "N", "Y", "100", n, n, n, n, n, n, n, "None",
                        "Frame"}});
  }
  rules::Save_Rule_File(fieldbus::CAN_Send_Def(), {rows}, CAN_Send_Frames_File);
  TFTransmitCAN w;
  for (auto _ : state) {
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.Grid(0)->Cells(2, 512));
    w.hide();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Show_Full_CAN_Send_Editor)->Unit(benchmark::kMillisecond);

void BM_Show_Full_BACnet_Object_Editor(benchmark::State& state) {
  App();
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  std::string dir = (std::filesystem::temp_directory_path() / "arbolyn-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return;
  BACnet_Slave_SetAccess_File = dir + "/BACnet_Slave_SetAccess.xml";
  ParGen_File = dir + "/ParGen.xml";
  rules::Rule_Rows read, write;
  for (int r = 1; r <= 1000; ++r) {
    const std::string n = std::to_string(r);
    read.push_back({r, {n, "Analog Input", "62", std::to_string(r % 1437), "", "4", "N", "N", "Sensor_" + n}});
    write.push_back({r, {n, "Binary Value", "95", std::to_string(r % 1440), "3", "1", "N", "N", "Switch_" + n}});
  }
  rules::Save_Rule_File(fieldbus::BACnet_Objects_Def(), {read, write}, BACnet_Slave_SetAccess_File);
  TFBACnetSlaveSetAccess w;
  for (auto _ : state) {
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.Grid(1)->Cells(2, 1000));
    w.hide();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Show_Full_BACnet_Object_Editor)->Unit(benchmark::kMillisecond);

// 1024 publish and 1024 subscribe rules, the subscribe templates on two lines.
void BM_Show_Full_MQTT_Editor(benchmark::State& state) {
  App();
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  std::string dir = (std::filesystem::temp_directory_path() / "arbolyn-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return;
  MQTT_Set_Topic_File = dir + "/MQTT_Set_Topic.xml";
  rules::Rule_Rows pub, sub;
  for (int r = 1; r <= 1024; ++r) {
    const std::string n = std::to_string(r);
    pub.push_back({r, {n, "plant/line/" + n, "Y", "1", "Int", "2", std::to_string(r % 1440), "", "", "$VALUE$", "Y",
                       "", "Y", "500", "", "N", "Y", "m" + n}});
    sub.push_back({r, {n, "plant/in/" + n, "", "0", "Float", "4", std::to_string(r % 1440), "", "", "", "",
                       "v=\r\n$VALUE$", "Y", "Y", ""}});
  }
  rules::Save_Rule_File(iiot::MQTT_Set_Topic_Def(), {pub, sub}, MQTT_Set_Topic_File);
  TFMQTT_Set_Topic w;
  for (auto _ : state) {
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.Grid(1)->Cells(1, 1024));
    w.hide();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Show_Full_MQTT_Editor)->Unit(benchmark::kMillisecond);

void BM_Show_Full_SNMP_Editor(benchmark::State& state) {
  App();
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  std::string dir = (std::filesystem::temp_directory_path() / "arbolyn-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return;
  SNMP_Trap_File = dir + "/SNMP_Trap.xml";
  rules::Rule_Rows read, write;
  for (int r = 1; r <= 256; ++r) {
    const std::string n = std::to_string(r);
    read.push_back({r, {n, "Y", "public", "Int", "Y", "", "Y", "1000", std::to_string(r), "0", "32", "obj" + n,
                        "192.168.1.10", "None", "m"}});
    write.push_back({r, {n, "Y", "private", "Int", std::to_string(r), "3", "4", "set" + n, "Float / 10", ""}});
  }
  rules::Save_Rule_File(iiot::SNMP_Trap_Def(), {read, write}, SNMP_Trap_File);
  TFSNMP_Trap_Access w;
  for (auto _ : state) {
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.Grid(1)->Cells(2, 256));
    w.hide();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Show_Full_SNMP_Editor)->Unit(benchmark::kMillisecond);

}  // namespace

void BM_Show_Full_NMEA_0183_Editor(benchmark::State& state) {
  App();
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  std::string dir = (std::filesystem::temp_directory_path() / "arbolyn-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return;
  NMEA_0183_Set_Access_File = dir + "/NMEA_0183_Set_Access.xml";
  rules::Rule_Rows rows;
  for (int r = 1; r <= 100; ++r)
    rows.push_back({r, {"", "Y", "RS232", "GSV", std::to_string(r % 36 + 1), "SNR", "x 10", "N", "Y",
                        std::to_string(r * 4), "Satellite"}});
  rules::Save_Rule_File(iiot::NMEA_0183_Def(), {rows}, NMEA_0183_Set_Access_File);
  TFNMEA_0183_Set_Access2 w;
  for (auto _ : state) {
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.Grid()->Cells(5, 100));
    w.hide();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Show_Full_NMEA_0183_Editor)->Unit(benchmark::kMillisecond);

void BM_Show_Full_OPC_UA_Server_Editor(benchmark::State& state) {
  App();
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  std::string dir = (std::filesystem::temp_directory_path() / "arbolyn-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return;
  OPC_UA_Server_File = dir + "/OPC_UA_Server.xml";
  rules::Rule_Rows rows;
  for (int r = 1; r <= 250; ++r) {
    const std::string n = std::to_string(r);
    rows.push_back({r, {n, "Y", "Numeric", r % 3 ? "Int32" : "String", std::to_string(r * 4), "0", "4",
                        "Variable_" + n, "Read/Write", "Y", "N", "N", "Mnemonic " + n}});
  }
  rules::Save_Rule_File(iiot::OPC_UA_Server_Def(), {rows}, OPC_UA_Server_File);
  TFOPC_UA_Server_Access w;
  for (auto _ : state) {
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.Grid(0)->Cells(7, 250));
    w.hide();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Show_Full_OPC_UA_Server_Editor)->Unit(benchmark::kMillisecond);
