// Full image build of the J1939 converter (model 12) in a temporary project:
// parameter block, frame tables and bank files written to disk.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "image/USaveBincc.h"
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

}  // namespace
