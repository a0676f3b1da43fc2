// Communication parameters: new-project values, save and load of the largest
// ParGen.xml (149 elements), the reader of the other subsystems and the
// build, and the checks run on OK.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Read.h"
#include "common/UComon.h"

namespace {

std::string Read_Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Temp_File() {
  return (std::filesystem::temp_directory_path() / ("bench_pargen_" + std::to_string(::getpid()) + ".xml")).string();
}

void BM_New_Project_10000(benchmark::State& st) {
  Device_Model = 10000;
  for (auto _ : st) {
    Plain_Form_State form;
    pargen::Apply_New_Project(form, 10000);
    benchmark::DoNotOptimize(form);
  }
}
BENCHMARK(BM_New_Project_10000);

void BM_Save_Load_10000(benchmark::State& st) {
  Device_Model = 10000;
  const std::string path = Temp_File();
  Plain_Form_State form;
  pargen::Apply_New_Project(form, 10000);
  for (auto _ : st) {
    pargen::Save_ParGen(form, path);
    Plain_Form_State loaded;
    pargen::Load_ParGen(path, loaded);
    benchmark::DoNotOptimize(loaded);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_Save_Load_10000);

// The reader every reader outside the window takes, as the build takes it:
// the text of the file opened as the window opens it, with its verdict.
void BM_Reader_10000(benchmark::State& st) {
  Device_Model = 10000;
  const std::string path = Temp_File();
  Plain_Form_State form;
  pargen::Apply_New_Project(form, 10000);
  pargen::Save_ParGen(form, path);
  const std::string text = Read_Text(path);
  for (auto _ : st) {
    ParGen_Reader r;
    r.Load_Text(text, 10000, path);
    benchmark::DoNotOptimize(r.Get("PROFINET_IP4"));
    benchmark::DoNotOptimize(r.Refusal());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_Reader_10000);

void BM_Checks_10000(benchmark::State& st) {
  Plain_Form_State form;
  pargen::Apply_New_Project(form, 10000);
  for (auto _ : st) benchmark::DoNotOptimize(pargen::Check_ParGen(form, 10000));
}
BENCHMARK(BM_Checks_10000);

}  // namespace
