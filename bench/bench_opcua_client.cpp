// The OPC UA client file at its largest: 8 servers with 1024 read and 1024
// write variables each. Loading it into the editor's model, saving it, and
// building the image section from it (read and serialize); also one
// server's tables drawn and taken back by the editor.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "iiot/OPC_UA_Client_Editor.h"
#include "iiot/OPC_UA_Client_Model.h"
#include "image/OPC_UA_Client_Section.h"
#include "platform/Grid_Model.h"
#include "platform/Messages.h"

namespace {

// Builds eight servers, each with OPC_UA_Max_Vars read and as many write variables, whose fields
// cycle with i: i = 3 gives a String node whose id is its display name, with type Int32, and i = 4
// gives a Numeric node with id "1004" and type Boolean.
std::vector<iiot::TOPC_UA_Server> Big_Servers() {
  static const char* const types[] = {"Int16", "Float", "String", "Int32", "Boolean", "DateTime"};
  std::vector<iiot::TOPC_UA_Server> servers(8);
  for (size_t s = 0; s < servers.size(); ++s) {
    iiot::TOPC_UA_Server& srv = servers[s];
    srv.Enable = true;
    // The host part ends in 10 + s, so the eight servers get 10 to 17 and stay distinct.
    srv.ServerAddress = "opc.tcp://192.0.2." + std::to_string(10 + s) + ":4840";
    srv.Authorization = "Username and Password";
    srv.UserName = "op";
    srv.Password = "pw-bench-only";
    srv.SecurityType = "None";
    srv.SecurityPolicy = "Basic 256";
    // Both lists get the same variable for each i, and only VarArray tells them apart: "Variable"
    // for read, "Var" for write.
    for (int i = 0; i < iiot::OPC_UA_Max_Vars; ++i)
      for (auto* list : {&srv.Var_List_R, &srv.Var_List_W}) {
        iiot::TOPC_UA_Variable v;
        v.Enable = true;
        v.DispalyName = "Line1.Cell" + std::to_string(s) + ".Var" + std::to_string(i);
        v.Set_NodeType(i % 3 == 0 ? "String" : "Numeric");
        v.Set_NodeID(i % 3 == 0 ? v.DispalyName : std::to_string(1000 + i));
        v.Set_VarType(types[i % 6]);
        v.nameSpaceIndex = 2;
        v.VarArray = list == &srv.Var_List_R ? "Variable" : "Var";
        v.Start = "0";
        v.Len = "8";
        v.OnChange = "Y";
        v.OnCMD = v.OnTimer = "N";
        v.Time = "1000";
        v.Position = std::to_string(i);
        v.StartBit = "0";
        list->push_back(v);
      }
  }
  return servers;
}

// Writes the big file into a fresh temporary folder when constructed and deletes that folder when
// destroyed, so each benchmark works on its own copy.
class Big_File {
 public:
  Big_File() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "arbolyn-bench-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, which is why tmpl's writable buffer is
    // passed.
    if (::mkdtemp(tmpl.data())) dir_ = tmpl;
    path = dir_ + "/OPC_UA_Client.xml";
    iiot::Save_OPC_UA_Client(path, Big_Servers());
  }
  ~Big_File() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path;

 private:
  std::string dir_;
};

void BM_OPC_UA_Client_Load(benchmark::State& state) {
  Big_File f;
  for (auto _ : state) {
    std::vector<iiot::TOPC_UA_Server> servers;
    // A fresh vector each round, so nothing from the previous load is reused.
    const auto r = iiot::Load_OPC_UA_Client(f.path, servers);
    benchmark::DoNotOptimize(r.status);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(f.path));
}
BENCHMARK(BM_OPC_UA_Client_Load)->Unit(benchmark::kMillisecond);

void BM_OPC_UA_Client_Save(benchmark::State& state) {
  Big_File f;
  const std::vector<iiot::TOPC_UA_Server> servers = Big_Servers();
  // Each round overwrites the same file with the same servers.
  for (auto _ : state) benchmark::DoNotOptimize(iiot::Save_OPC_UA_Client(f.path, servers));
}
BENCHMARK(BM_OPC_UA_Client_Save)->Unit(benchmark::kMillisecond);

void BM_OPC_UA_Client_Build_Section(benchmark::State& state) {
  Big_File f;
  uint32_t size = 0;
  for (auto _ : state) {
    // Each round rereads the file, sizes the section and writes it into a buffer of exactly that
    // size, so all three steps are timed together.
    const image::TOPC_UA_Main m = image::Read_OPC_UA_Client(f.path, 0xB0000);
    size = image::OPC_UA_Client_Section_Size(m);
    std::vector<uint8_t> buffer(size);
    benchmark::DoNotOptimize(image::Write_OPC_UA_Client_Section(m, 0, buffer, size - 1));
  }
  state.counters["section_bytes"] = size;
}
BENCHMARK(BM_OPC_UA_Client_Build_Section)->Unit(benchmark::kMillisecond);

// The editor shows a server's 1024 + 1024 variables and takes them back, as
// a click on another server does.
void BM_OPC_UA_Client_Editor_Switch_Server(benchmark::State& state) {
  Big_File f;
  plat::Message_Recorder quiet;
  plat::TGridRows servers, read, write;
  // The editor is given the three grid models declared before it, so they are destroyed after it.
  iiot::OPC_UA_Client_Editor e(servers, read, write);
  e.Setup();
  e.Show(f.path);
  int row = 1;
  for (auto _ : state) {
    // Cycles 2, 3, ..., 8, 1: from 8 it gives 8 % 8 + 1 = 1, so every round picks a server other
    // than the previous one, as a click on another server would.
    row = row % 8 + 1;
    e.Select_Server_Row(row);
  }
}
BENCHMARK(BM_OPC_UA_Client_Editor_Switch_Server)->Unit(benchmark::kMillisecond);

}  // namespace
