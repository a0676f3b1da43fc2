// Full image builds in a temporary project: parameter block, protocol
// section and bank files written to disk, for the J1939 converter (model 12),
// the Modbus RTU master (model 0), the CAN gateway (model 6) and the CANopen
// gateway (model 7).

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "fieldbus/BACnet_Rules.h"
#include "iiot/SNMP_Rules.h"
#include "fieldbus/CAN_Rules.h"
#include "fieldbus/CANopen_EDS.h"
#include "fieldbus/CANopen_Rules.h"
#include "fieldbus/UBACnet_EDE_File.h"
#include "fieldbus/UProfinetXML.h"
#include "fieldbus/Modbus_Rules.h"
#include "iiot/EtherCAT_ESI.h"
#include "iiot/EtherCAT_Import.h"
#include "iiot/EtherCAT_Rules.h"
#include "iiot/J1939_NMEA_Rules.h"
#include "iiot/MQTT_Rules.h"
#include "iiot/OPC_UA_Server_Rules.h"
#include "iiot/SNMP_MIB.h"
#include "image/USaveBincc.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/ParGen_File.h"
#include "platform/Messages.h"
#include "rules/Rule_Frame.h"
#include "common/UComon.h"
#include "common/UProject.h"

namespace {

long Minor_Faults() {
  rusage u {};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// Counts the minor page faults of the calls of one benchmark: "minflt" per
// call over the whole run, beside the time (reported from the destructor).
class Fault_Count {
 public:
  explicit Fault_Count(benchmark::State& state) : state_(state), start_(Minor_Faults()) {}
  ~Fault_Count() {
    state_.counters["minflt"] =
        benchmark::Counter(static_cast<double>(Minor_Faults() - start_), benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& state_;
  long start_;
};

// The timed loop of every build benchmark: the image built and its bank files
// saved, with the minor page faults counted per build.
// A build that fails measures nothing: the benchmark then stops with the
// build's message.
void Build_And_Save(benchmark::State& state) {
  Fault_Count faults(state);
  plat::Message_Recorder messages;
  for (auto _ : state) {
    const bool built = Create_Bin_Memory();
    const bool saved = Save_Bin_Files();
    benchmark::DoNotOptimize(built && saved);
    if (!built || !saved) {
      state.SkipWithError(("the build failed: " + messages.last()).c_str());
      break;
    }
  }
}

// The same for the build alone, nothing saved.
void Build_Only(benchmark::State& state) {
  Fault_Count faults(state);
  plat::Message_Recorder messages;
  for (auto _ : state) {
    const bool built = Create_Bin_Memory();
    benchmark::DoNotOptimize(built);
    if (!built) {
      state.SkipWithError(("the build failed: " + messages.last()).c_str());
      break;
    }
  }
}

class Temp_Project {
 public:
  explicit Temp_Project(int model = 12) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "arbolyn-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
    std::filesystem::create_directories(path_ + "/bin");
    std::ofstream(path_ + "/ParGen.xml") << "<Par_Gen><J1939_BAUDRATE>7</J1939_BAUDRATE>"
                                            "<Eth_Conn_Device_Name>bench</Eth_Conn_Device_Name></Par_Gen>";
    Device_Model = model;
    Project_Name = "bench";
    Project_Path = path_;
    Set_Files();
  }
  ~Temp_Project() {
    Project_Path.clear();
    Set_Files();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::string path_;
};

void BM_Build_Model_12(benchmark::State& state) {
  Temp_Project project;
  Build_And_Save(state);
}
BENCHMARK(BM_Build_Model_12)->Unit(benchmark::kMicrosecond);

void BM_Create_Bin_Memory_Model_12(benchmark::State& state) {
  Temp_Project project;
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_Model_12)->Unit(benchmark::kMicrosecond);

// A project of the X family whose communication parameters were never
// confirmed: the build reads a new project's values in place of ParGen.xml.
void BM_Create_Bin_Memory_X_Family_Without_ParGen(benchmark::State& state) {
  Temp_Project project(10000);
  std::filesystem::remove(Project_Path + "/ParGen.xml");
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_X_Family_Without_ParGen)->Unit(benchmark::kMicrosecond);

void BM_Create_Bin_Memory_X_Family_With_ParGen(benchmark::State& state) {
  Temp_Project project(10000);
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_X_Family_With_ParGen)->Unit(benchmark::kMicrosecond);

// 512 rules in each J1939 frame file, as the editors write them: receive
// rules of 2 bytes through the transport protocol, send rules of 1 byte.
void Write_Full_Frame_Files() {
  for (const rules::Editor_Def* def : {&iiot::J1939_Receive_Def(), &iiot::J1939_Send_Def()}) {
    const bool rec = def == &iiot::J1939_Receive_Def();
    rules::Rule_Rows rows;
    for (int r = 1; r <= 512; ++r) {
      const std::string pgn = std::to_string(0xF000 + r);
      rules::Rule_Row row;
      row.row = r;
      if (rec)
        row.cells = {"", "0", pgn, "0x80", "Y", "0", "2", "Y", "Y", "1000", "Rule " + std::to_string(r)};
      else
        row.cells = {"", "6", "0", pgn, "0x80", "1", "N", "Y", "Y", "100", "Rule " + std::to_string(r)};
      rows.push_back(row);
    }
    rules::Save_Rule_File(*def, {rows}, def->file());
  }
}

void BM_Build_Model_12_Full_Frame_Files(benchmark::State& state) {
  Temp_Project project;
  Write_Full_Frame_Files();
  Build_And_Save(state);
}
BENCHMARK(BM_Build_Model_12_Full_Frame_Files)->Unit(benchmark::kMillisecond);

void BM_Create_Bin_Memory_Model_12_Full_Frame_Files(benchmark::State& state) {
  Temp_Project project;
  Write_Full_Frame_Files();
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_Model_12_Full_Frame_Files)->Unit(benchmark::kMicrosecond);

// 512 read and 512 write rules in ModbusM_SetAccess.xml, as the editor writes them.
void Write_Full_Modbus_File() {
  rules::Rule_Rows read, write;
  for (int r = 1; r <= 512; ++r) {
    const std::string n = std::to_string(r);
    read.push_back({r, {n, "Y", "1", "Holding Register", n, "1", "1000", "3", n, "", "Y", "N", "", "Rule " + n}});
    write.push_back(
        {r, {n, "Y", "2", "Coil Status", n, "8", "0", "Y", "N", "0", n, "0", "N", "N", "Rule " + n}});
  }
  rules::Save_Rule_File(fieldbus::ModbusM_Def(), {read, write}, ModbusM_SetAccess_File);
}

void BM_Build_Model_0_Full_Modbus_File(benchmark::State& state) {
  Temp_Project project(0);
  Write_Full_Modbus_File();
  Build_And_Save(state);
}
BENCHMARK(BM_Build_Model_0_Full_Modbus_File)->Unit(benchmark::kMillisecond);

void BM_Create_Bin_Memory_Model_0_Full_Modbus_File(benchmark::State& state) {
  Temp_Project project(0);
  Write_Full_Modbus_File();
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_Model_0_Full_Modbus_File)->Unit(benchmark::kMicrosecond);

// 512 receive and 512 send frames in the CAN files, as the editors write them.
void Write_Full_CAN_Files() {
  rules::Rule_Rows rec, send;
  for (int r = 1; r <= 512; ++r) {
    const std::string n = std::to_string(r), p = std::to_string(r % 1440);
    rec.push_back({r, {n, "Y", n, "2.0A (11 bits)", "8", "500", p, p, p, p, p, p, p, "None", "Frame " + n}});
    send.push_back({r, {n, "Y", "0x" + n, "2.0B (29 bits)", "8", "Y", "N", "Y", "100", p, p, p, p, p, p, p, "None",
                        "Frame " + n}});
  }
  rules::Save_Rule_File(fieldbus::CAN_Receive_Def(), {rec}, CAN_Rec_Frames_File);
  rules::Save_Rule_File(fieldbus::CAN_Send_Def(), {send}, CAN_Send_Frames_File);
}

void BM_Build_Model_6_Full_CAN_Files(benchmark::State& state) {
  Temp_Project project(6);
  Write_Full_CAN_Files();
  Build_And_Save(state);
}
BENCHMARK(BM_Build_Model_6_Full_CAN_Files)->Unit(benchmark::kMillisecond);

void BM_Create_Bin_Memory_Model_6_Full_CAN_Files(benchmark::State& state) {
  Temp_Project project(6);
  Write_Full_CAN_Files();
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_Model_6_Full_CAN_Files)->Unit(benchmark::kMicrosecond);

// Full CANopen files as the editors write them: 500 + 500 SDO server
// objects (on 250 indexes), 256 + 256 SDO client requests, 30 + 30 PDOs of 8 bytes.
void Write_Full_CANopen_Files() {
  rules::Rule_Rows server_read, server_write, client_read, client_write, rx, tx;
  for (int r = 1; r <= 500; ++r) {
    const std::string index = std::to_string(0x2000 + r / 2), sub = std::to_string(r % 2), p = std::to_string(r % 1437);
    server_read.push_back({r, {"", index, sub, "4", p, p, p, p, "Object"}});
    server_write.push_back({r, {"", std::to_string(0x3000 + r / 2), sub, "2", p, p, "", "", "Object"}});
  }
  for (int r = 1; r <= 256; ++r) {
    const std::string p = std::to_string(r % 1437);
    client_read.push_back({r, {"", "5", "0x2000", std::to_string(r % 256), "4", "1000", p, p, p, p, "Request"}});
    client_write.push_back({r, {"", "6", "0x2000", std::to_string(r % 256), "2", "0", "Y", p, p, "", "", "Request"}});
  }
  for (int r = 1; r <= 30; ++r) {
    const std::string p = std::to_string(r);
    rx.push_back({r, {"", std::to_string(0x180 + r), "8", p, p, p, p, p, p, p, p, "100", "PDO"}});
    tx.push_back({r, {"", std::to_string(0x200 + r), "8", p, p, p, p, p, p, p, p, "1000", "Y", "PDO"}});
  }
  rules::Save_Rule_File(fieldbus::SDO_Server_Def(), {server_read, server_write}, SDO_Server_CANopen_File);
  rules::Save_Rule_File(fieldbus::SDO_Client_Def(), {client_read, client_write}, SDO_Client_CANopen_File);
  rules::Save_Rule_File(fieldbus::PDO_Def(), {rx, tx}, PDO_CANopen_File);
}

void BM_Build_Model_7_Full_CANopen_Files(benchmark::State& state) {
  Temp_Project project(7);
  Write_Full_CANopen_Files();
  Build_And_Save(state);
}
BENCHMARK(BM_Build_Model_7_Full_CANopen_Files)->Unit(benchmark::kMillisecond);

void BM_Create_Bin_Memory_Model_7_Full_CANopen_Files(benchmark::State& state) {
  Temp_Project project(7);
  Write_Full_CANopen_Files();
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_Model_7_Full_CANopen_Files)->Unit(benchmark::kMicrosecond);

// The EDS of the full files, read from disk and written atomically.
void BM_Write_EDS_Full_CANopen_Files(benchmark::State& state) {
  Temp_Project project(7);
  Write_Full_CANopen_Files();
  const std::string path = Project_Path + "/bench.eds";
  image::Install_Image_Judge();
  Fault_Count faults(state);
  for (auto _ : state) benchmark::DoNotOptimize(fieldbus::Write_EDS_File(path));
}
BENCHMARK(BM_Write_EDS_Full_CANopen_Files)->Unit(benchmark::kMillisecond);

// 1000 read and 1000 write objects in BACnet_Slave_SetAccess.xml, as the
// editor writes them, with 16-character names.
void Write_Full_BACnet_File() {
  rules::Rule_Rows read, write;
  for (int r = 1; r <= 1000; ++r) {
    const std::string n = std::to_string(r);
    read.push_back({r, {n, "Analog Input", "62", std::to_string(r % 1437), "", "4", "N", "N", "Sensor_Name_" + n}});
    write.push_back({r, {n, "Binary Value", "95", std::to_string(r % 1440), "3", "1", "N", "N", "Switch_Name_" + n}});
  }
  rules::Save_Rule_File(fieldbus::BACnet_Objects_Def(), {read, write}, BACnet_Slave_SetAccess_File);
}

void BM_Build_Model_5_Full_BACnet_File(benchmark::State& state) {
  Temp_Project project(5);
  Write_Full_BACnet_File();
  Build_And_Save(state);
}
BENCHMARK(BM_Build_Model_5_Full_BACnet_File)->Unit(benchmark::kMillisecond);

void BM_Create_Bin_Memory_Model_5_Full_BACnet_File(benchmark::State& state) {
  Temp_Project project(5);
  Write_Full_BACnet_File();
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_Model_5_Full_BACnet_File)->Unit(benchmark::kMillisecond);

// 1000 publish rules in MQTT_Set_Topic.xml, as the editor writes them: the
// section just fits the plain bank 3 (0x10000 bytes).
void Write_MQTT_Publish_File() {
  rules::Rule_Rows pub;
  for (int r = 1; r <= 1000; ++r)
    pub.push_back({r, {std::to_string(r), "t/" + std::to_string(r % 1000), "Y", "1", "Int", "2",
                       std::to_string(r % 1440), "", "", "$VALUE$", "Y", "", "Y", "500", "", "N", "Y", "m"}});
  rules::Save_Rule_File(iiot::MQTT_Set_Topic_Def(), {pub, {}}, MQTT_Set_Topic_File);
}

// The same build without a rule file: what the disk takes for the nine bank files.
void BM_Build_Model_13(benchmark::State& state) {
  Temp_Project project(13);
  Build_And_Save(state);
}
BENCHMARK(BM_Build_Model_13)->Unit(benchmark::kMillisecond);

void BM_Build_Model_13_1000_Publish_Rules(benchmark::State& state) {
  Temp_Project project(13);
  Write_MQTT_Publish_File();
  Fault_Count faults(state);
  for (auto _ : state) {
    const bool built = Create_Bin_Memory();
    const bool saved = Save_Bin_Files();
    if (!built || !saved) state.SkipWithError("the build failed");
    benchmark::DoNotOptimize(built && saved);
  }
}
BENCHMARK(BM_Build_Model_13_1000_Publish_Rules)->Unit(benchmark::kMillisecond);

void BM_Create_Bin_Memory_Model_13_1000_Publish_Rules(benchmark::State& state) {
  Temp_Project project(13);
  Write_MQTT_Publish_File();
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_Model_13_1000_Publish_Rules)->Unit(benchmark::kMillisecond);

// The X family (model 10000) as OPC UA server with 250 variables in
// OPC_UA_Server.xml, as the editor writes them, with 24-character names.
void Write_Full_OPC_UA_Server_Project() {
  std::ofstream(Project_Path + "/ParGen.xml")
      << "<Par_Gen><Select_IIoT_Protocol_Select_IIoT_Protocol>OPC UA Server</Select_IIoT_Protocol_Select_IIoT_Protocol>"
         "<OPC_UA_Server_Port>4841</OPC_UA_Server_Port></Par_Gen>";
  rules::Rule_Rows rows;
  for (int r = 1; r <= 250; ++r) {
    const std::string n = std::to_string(r);
    rows.push_back({r, {n, "Y", r % 2 ? "Numeric" : "String", "Int32", std::to_string(r * 4), "0", "4",
                        "Process_Variable_Name_" + n, "Read/Write", "N", "N", "N", "Mnemonic " + n}});
  }
  rules::Save_Rule_File(iiot::OPC_UA_Server_Def(), {rows}, OPC_UA_Server_File);
}

void BM_Build_Model_10000_Full_OPC_UA_Server_File(benchmark::State& state) {
  Temp_Project project(10000);
  Write_Full_OPC_UA_Server_Project();
  Fault_Count faults(state);
  for (auto _ : state) {
    const bool built = Create_Bin_Memory();
    const bool saved = Save_Bin_Files();
    if (!built || !saved) state.SkipWithError("the build failed");
    benchmark::DoNotOptimize(built && saved);
  }
}
BENCHMARK(BM_Build_Model_10000_Full_OPC_UA_Server_File)->Unit(benchmark::kMillisecond);

void BM_Create_Bin_Memory_Model_10000_Full_OPC_UA_Server_File(benchmark::State& state) {
  Temp_Project project(10000);
  Write_Full_OPC_UA_Server_Project();
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_Model_10000_Full_OPC_UA_Server_File)->Unit(benchmark::kMillisecond);

// An 8-port channel file with 255 process-data items each way on every
// port, every port in IO-Link mode with its IODD in the project, every item
// inside the gateway's areas of 1438 bytes.
void Write_Full_Channel_File() {
  std::filesystem::create_directories(Project_Path + "/IODD");
  std::ofstream(Project_Path + "/IODD/dev.xml") << "<IODevice/>";
  std::string xml = "<IO-Link>\n<!--SW_VERSION = 1.000-->\n<IO-Link_Channels>\n";
  for (int port = 0; port < 8; ++port) {
    std::string in, out;
    for (int i = 0; i < 255; ++i) {
      const std::string pos = std::to_string(port * 179 + i % 179);  // inside the 1438 bytes of the area
      in += "<PD_Record VariableId=\"V_PD\" SubIndex=\"0\" BitLength=\"8\" Gradient=\"1\" Offset=\"0\" "
            "UnitCode=\"0\" Position=\"" + pos + "\" Bit=\"0\" BitOffset=\"0\" Name=\"In\" VarType=\"UIntegerT\"/>";
      out += "<PD_Record VariableId=\"V_PD\" SubIndex=\"0\" BitLength=\"1\" Gradient=\"1\" Offset=\"0\" "
             "UnitCode=\"0\" Position=\"" + pos + "\" Bit=\"0\" BitOffset=\"0\" Name=\"Out\" VarType=\"BooleanT\"/>";
    }
    xml += "<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\" ReadPin2=\"N\"/><ProcessData>"
           "<processDataCondition>0</processDataCondition><ProcessDataIn>" + in + "</ProcessDataIn><ProcessDataOut>" +
           out + "</ProcessDataOut></ProcessData></Channel>\n";
  }
  xml += "</IO-Link_Channels>\n</IO-Link>\n";
  std::ofstream(IOLink_SetAccess_File) << xml;
}

// The multi-protocol family with PROFINET and MQTT (a CA certificate named,
// not in the project) and the full channel file.
void BM_Create_Bin_Memory_X_Family_PROFINET_MQTT(benchmark::State& state) {
  Temp_Project project(10000);
  std::ofstream(ParGen_File) << "<Par_Gen><Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>"
                                "<Select_IIoT_Protocol_Select_IIoT_Protocol>MQTT</Select_IIoT_Protocol_Select_IIoT_Protocol>"
                                "<TLS_Enable>0</TLS_Enable><TLS_Client_CA_Certificate>ca.pem</TLS_Client_CA_Certificate>"
                                "</Par_Gen>";
  Write_Full_Channel_File();
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_X_Family_PROFINET_MQTT)->Unit(benchmark::kMicrosecond);

// A ParGen.xml as Set Communication's OK saves it for a new project (every
// key of the model's groups), with the protocol choice `fieldbus` / `iiot`
// for the models that have one.
void Write_Saved_ParGen(int model, const char* fieldbus = nullptr, const char* iiot = nullptr) {
  pugi::xml_document doc;
  pargen::Build_New_Project_Document(model, doc);
  pugi::xml_node root = doc.first_child();
  if (fieldbus) root.child("Select_Protocol_Select_Protocol").text().set(fieldbus);
  if (iiot) root.child("Select_IIoT_Protocol_Select_IIoT_Protocol").text().set(iiot);
  doc.save_file(ParGen_File.c_str(), "", pugi::format_raw);
}

// The ParGen.xml readers of a build over a whole file: the J1939 converter,
// and the multi-protocol family with PROFINET and MQTT.
void BM_Create_Bin_Memory_Model_12_Saved_ParGen(benchmark::State& state) {
  Temp_Project project(12);
  Write_Saved_ParGen(12);
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_Model_12_Saved_ParGen)->Unit(benchmark::kMicrosecond);

void BM_Create_Bin_Memory_X_Family_Saved_ParGen(benchmark::State& state) {
  Temp_Project project(10000);
  Write_Saved_ParGen(10000, "PROFINET Slave", "MQTT");
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_X_Family_Saved_ParGen)->Unit(benchmark::kMicrosecond);

// The `n` largest shared device descriptions, largest first; empty when the
// shared fixtures are absent.
std::vector<std::filesystem::path> Largest_Shared_IODDs(size_t n) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(ARBOLYN_SHARED_FIXTURES "/iodd/devices", ec))
    if (e.path().extension() == ".xml") files.push_back(e.path());
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return std::filesystem::file_size(a) > std::filesystem::file_size(b);
  });
  if (files.size() > n) files.resize(n);
  return files;
}

// 8 IO-Link ports, each on one of the largest shared device descriptions,
// as the channel editor saves them: on each port up to 64 enabled
// parameters of every value kind its device reads (the whole variables the
// gateway only reads), its process data at the places the editor gives
// them, up to 16 enabled events. False when the shared fixtures are absent.
bool Write_Eight_IOLink_Ports() {
  const auto iodds = Largest_Shared_IODDs(8);
  if (iodds.size() < 8) return false;
  IOLink_StaDef_Folder = ARBOLYN_SHARED_FIXTURES "/iodd/stadef/";
  std::filesystem::create_directories(Project_Path + "/IODD");
  std::string xml = "<IO-Link><!--SW_VERSION = 1.001--><IO-Link_Channels>";
  for (size_t port = 0; port < 8; ++port) {
    const std::string name = iodds[port].filename().string();
    std::filesystem::copy_file(iodds[port], Project_Path + "/IODD/" + name,
                               std::filesystem::copy_options::overwrite_existing);
    xml += "<Channel><IODD_File FileName=\"" + name + "\" Pin4Mode=\"IO-Link\" TimeOut=\"3\"/></Channel>";
  }
  std::ofstream(IOLink_SetAccess_File) << xml + "</IO-Link_Channels></IO-Link>";
  plat::Message_Recorder quiet;
  TIOLink_Set_Access editor;
  editor.Prepare_Channels();
  editor.Load_Configuration();
  for (TChannel_IOLink& ch : editor.Channels) {
    int enabled = 0;
    for (TVarObjValue& v : ch.Var_List) {
      if (enabled == 64) break;
      if (!v.SubIndex.empty() || v.Access != Access_Read_Only) continue;
      v.Enable = true;
      v.ReadTime = "1000";
      v.ReadPos = "0";
      v.ReadBit = "0";
      ++enabled;
    }
    int events = 0;
    for (TEventObjValue& e : ch.Event_List)
      if (events++ < 16) e.Enable = true;
  }
  editor.Add_Name_to_Configuration();
  return editor.Save_Configuration();
}

void BM_Create_Bin_Memory_Model_12_Eight_IOLink_Ports(benchmark::State& state) {
  Temp_Project project;
  if (!Write_Eight_IOLink_Ports()) {
    state.SkipWithError("shared device descriptions absent");
    return;
  }
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_Model_12_Eight_IOLink_Ports)->Unit(benchmark::kMillisecond);

// The model-12 large project: the 8 IO-Link ports above and 512 + 512 J1939
// rules, built and saved.
void BM_Build_Model_12_Large_Project(benchmark::State& state) {
  Temp_Project project;
  if (!Write_Eight_IOLink_Ports()) {
    state.SkipWithError("shared device descriptions absent");
    return;
  }
  Write_Full_Frame_Files();
  Build_And_Save(state);
}
BENCHMARK(BM_Build_Model_12_Large_Project)->Unit(benchmark::kMillisecond);

// The decoding share of the build above: the 8 descriptions decoded as the
// IO-Link section does (in full, without menus), once each.
void BM_Decode_Eight_IOLink_IODDs(benchmark::State& state) {
  const auto iodds = Largest_Shared_IODDs(8);
  if (iodds.size() < 8) {
    state.SkipWithError("shared device descriptions absent");
    return;
  }
  Fault_Count faults(state);
  for (auto _ : state)
    for (const auto& f : iodds) {
      TIODD iodd;
      iodd.StandardDef_Path = ARBOLYN_SHARED_FIXTURES "/iodd/stadef/";
      benchmark::DoNotOptimize(iodd.Decode_IODD(f.string(), false, false));
    }
}
BENCHMARK(BM_Decode_Eight_IOLink_IODDs)->Unit(benchmark::kMillisecond);

// 256 read and 256 write objects in SNMP_Trap.xml, as the editor writes them.
void Write_Full_SNMP_File() {
  rules::Rule_Rows read, write;
  for (int r = 1; r <= 256; ++r) {
    const std::string n = std::to_string(r);
    read.push_back({r, {n, "Y", "public", r % 2 ? "Int" : "String", "Y", "", "Y", "1000", std::to_string(r), "0",
                        r % 2 ? "32" : "16", "obj" + n, "192.168.1." + std::to_string(r % 250), "Float * 10", "m"}});
    write.push_back({r, {n, "Y", "private", "Int", std::to_string(r), "3", "4", "set" + n, "Float / 10", ""}});
  }
  rules::Save_Rule_File(iiot::SNMP_Trap_Def(), {read, write}, SNMP_Trap_File);
}

void BM_Build_Model_18_Full_SNMP_File(benchmark::State& state) {
  Temp_Project project(18);
  Write_Full_SNMP_File();
  Build_And_Save(state);
}
BENCHMARK(BM_Build_Model_18_Full_SNMP_File)->Unit(benchmark::kMillisecond);

void BM_Create_Bin_Memory_Model_18_Full_SNMP_File(benchmark::State& state) {
  Temp_Project project(18);
  Write_Full_SNMP_File();
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_Model_18_Full_SNMP_File)->Unit(benchmark::kMillisecond);

}  // namespace

// Model 19 with full EtherCAT files: 256 + 256 variables of every type with
// 40-character names and initial values, 16 + 16 groups.
void Write_Full_EtherCAT_Files() {
  const std::vector<std::string>& types = iiot::EtherCAT_Types();
  rules::Rule_Rows stom, mtos;
  for (int r = 1; r <= 256; ++r) {
    const std::string type = types[static_cast<size_t>(r) % types.size()];
    const std::string length = type == "Array" || type == "String" ? "16" : "4";
    std::string name = "Variable_" + std::to_string(r);
    name.resize(40, 'x');
    const std::string init = type == "Array" ? "0A1B2C3D" : type == "Float32" ? "1.5" : "12";
    stom.push_back({r, {std::to_string(r), "Y", type, length, name, init, "0", "0", "", "m"}});
    mtos.push_back({r, {std::to_string(r), "Y", type, length, name, "0", "0", "", "m"}});
  }
  rules::Save_Rule_File(iiot::EtherCAT_Slave_Def(), {stom, mtos}, EtherCAT_Slave_File);
  rules::Rule_Rows groups;
  for (int g = 1; g <= 16; ++g) {
    std::string name = "Group_" + std::to_string(g);
    name.resize(40, 'g');
    groups.push_back({g, {std::to_string(g), name, "16", ""}});
  }
  rules::Save_Rule_File(iiot::EtherCAT_Group_Def(), {groups, groups}, EtherCAT_Slave_Group_File);
}

void BM_Build_Model_19_Full_EtherCAT_Files(benchmark::State& state) {
  Temp_Project project(19);
  Write_Full_EtherCAT_Files();
  Build_And_Save(state);
}
BENCHMARK(BM_Build_Model_19_Full_EtherCAT_Files)->Unit(benchmark::kMillisecond);

void BM_Create_Bin_Memory_Model_19_Full_EtherCAT_Files(benchmark::State& state) {
  Temp_Project project(19);
  Write_Full_EtherCAT_Files();
  Build_Only(state);
}
BENCHMARK(BM_Create_Bin_Memory_Model_19_Full_EtherCAT_Files)->Unit(benchmark::kMillisecond);

// ---- The steps that read a project besides Update ------------------------------
// Each takes the verdict of the build Update runs, then reads and writes what
// it exports, on the largest project of its model above.

namespace {

// The timed loop of a step that writes `out`; one that fails stops the
// benchmark with its message.
template <typename Step>
void Read_Project(benchmark::State& state, Step step) {
  image::Install_Image_Judge();
  Fault_Count faults(state);
  plat::Message_Recorder messages;
  for (auto _ : state) {
    std::string error;
    const bool done = step(error);
    benchmark::DoNotOptimize(done);
    if (!done) {
      state.SkipWithError((error.empty() ? messages.last() : error).c_str());
      break;
    }
  }
}

// The multi-protocol family's full channel file with PROFINET.
void BM_GSDML_Export_X_Family_Full_Channel_File(benchmark::State& state) {
  Temp_Project project(10000);
  std::ofstream(ParGen_File) << "<Par_Gen><Select_Protocol_Select_Protocol>PROFINET Slave"
                                "</Select_Protocol_Select_Protocol></Par_Gen>";
  Write_Full_Channel_File();
  const std::string out = Project_Path + "/bench.xml";
  Read_Project(state, [&](std::string& error) { return fieldbus::Write_PROFINET_XML(10000, out, error); });
}
BENCHMARK(BM_GSDML_Export_X_Family_Full_Channel_File)->Unit(benchmark::kMillisecond);

// The same channel file with EtherCAT: the import's rows.
void BM_IOLink_Import_X_Family_Full_Channel_File(benchmark::State& state) {
  Temp_Project project(10000);
  std::ofstream(ParGen_File) << "<Par_Gen><Select_Device_Select_Device>GW52X8EB</Select_Device_Select_Device>"
                                "<Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol>"
                                "</Par_Gen>";
  Write_Full_Channel_File();
  Read_Project(state, [&](std::string& error) {
    const iiot::Import_Result r = iiot::Import_IO_Link_Rows(10000);
    error = r.error;
    return r.status == iiot::Import_Result::Status::Imported;
  });
}
BENCHMARK(BM_IOLink_Import_X_Family_Full_Channel_File)->Unit(benchmark::kMillisecond);

void BM_ESI_Export_Model_19_Full_EtherCAT_Files(benchmark::State& state) {
  Temp_Project project(19);
  Write_Full_EtherCAT_Files();
  const std::string out = Project_Path + "/bench.esi";
  Read_Project(state, [&](std::string& error) { return iiot::Build_ESI_File(19, out, error); });
}
BENCHMARK(BM_ESI_Export_Model_19_Full_EtherCAT_Files)->Unit(benchmark::kMillisecond);

void BM_EDE_Export_Model_5_Full_BACnet_File(benchmark::State& state) {
  Temp_Project project(5);
  Write_Full_BACnet_File();
  const std::string out = Project_Path + "/bench.csv";
  Read_Project(state, [&](std::string& error) { return fieldbus::Write_EDE_File(5, out, error); });
}
BENCHMARK(BM_EDE_Export_Model_5_Full_BACnet_File)->Unit(benchmark::kMillisecond);

void BM_MIB_Export_Model_18_Full_SNMP_File(benchmark::State& state) {
  Temp_Project project(18);
  Write_Full_SNMP_File();
  const std::string out = Project_Path + "/bench.mib";
  Read_Project(state, [&](std::string& error) { return iiot::Export_SNMP_MIB(18, out, error); });
}
BENCHMARK(BM_MIB_Export_Model_18_Full_SNMP_File)->Unit(benchmark::kMillisecond);

}  // namespace
