// Full image build of the J1939 converter (model 12) in a temporary project:
// parameter block, frame tables and bank files written to disk.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "iiot/J1939_NMEA_Rules.h"
#include "image/USaveBincc.h"
#include "rules/Rule_Frame.h"
#include "shell/UComon.h"
#include "shell/UProject.h"

namespace {

class Temp_Project {
 public:
  Temp_Project() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "arbolyn-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
    std::filesystem::create_directories(path_ + "/bin");
    std::ofstream(path_ + "/ParGen.xml") << "<Par_Gen><J1939_BAUDRATE>7</J1939_BAUDRATE>"
                                            "<Eth_Conn_Device_Name>bench</Eth_Conn_Device_Name></Par_Gen>";
    Device_Model = 12;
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
  for (auto _ : state) {
    const bool built = Create_Bin_Memory();
    const bool saved = Save_Bin_Files();
    benchmark::DoNotOptimize(built && saved);
  }
}
BENCHMARK(BM_Build_Model_12)->Unit(benchmark::kMicrosecond);

void BM_Create_Bin_Memory_Model_12(benchmark::State& state) {
  Temp_Project project;
  for (auto _ : state) benchmark::DoNotOptimize(Create_Bin_Memory());
}
BENCHMARK(BM_Create_Bin_Memory_Model_12)->Unit(benchmark::kMicrosecond);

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
  for (auto _ : state) {
    const bool built = Create_Bin_Memory();
    const bool saved = Save_Bin_Files();
    benchmark::DoNotOptimize(built && saved);
  }
}
BENCHMARK(BM_Build_Model_12_Full_Frame_Files)->Unit(benchmark::kMillisecond);

void BM_Create_Bin_Memory_Model_12_Full_Frame_Files(benchmark::State& state) {
  Temp_Project project;
  Write_Full_Frame_Files();
  for (auto _ : state) benchmark::DoNotOptimize(Create_Bin_Memory());
}
BENCHMARK(BM_Create_Bin_Memory_Model_12_Full_Frame_Files)->Unit(benchmark::kMicrosecond);

}  // namespace
