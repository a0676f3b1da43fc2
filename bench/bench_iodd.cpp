// Decoding a device description against a bare XML parse of the same file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>

#include "iolink/UIOLink_IODD_Decode.h"

namespace {

const std::string kDevices = std::string(ARBOLYN_SHARED_FIXTURES) + "/iodd/devices/";
const std::string kStaDef = std::string(ARBOLYN_SHARED_FIXTURES) + "/iodd/stadef/";

// The largest device description of the shared fixtures.
std::string Largest_Iodd() {
  std::string best;
  std::uintmax_t size = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(kDevices, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find("-DE.xml") != std::string::npos) continue;  // a language file, not a device
    std::uintmax_t s = it->file_size(ec);
    if (!ec && s > size) size = s, best = it->path().string();
  }
  return best;
}

void BM_Pugixml_Parse(benchmark::State& state) {
  const std::string file = Largest_Iodd();
  if (file.empty()) return state.SkipWithError("shared IODD fixtures not found");
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_file(file.c_str(), pugi::parse_default));
  }
  state.SetLabel(std::filesystem::path(file).filename().string());
}
BENCHMARK(BM_Pugixml_Parse)->Unit(benchmark::kMicrosecond);

// The same plus the standard definitions that a full decode also reads.
void BM_Pugixml_Parse_With_StaDef(benchmark::State& state) {
  const std::string file = Largest_Iodd();
  if (file.empty()) return state.SkipWithError("shared IODD fixtures not found");
  const std::string stadef = kStaDef + "IODD-StandardDefinitions1.1.xml";
  for (auto _ : state) {
    pugi::xml_document doc, sd;
    benchmark::DoNotOptimize(doc.load_file(file.c_str(), pugi::parse_default));
    benchmark::DoNotOptimize(sd.load_file(stadef.c_str(), pugi::parse_default));
  }
}
BENCHMARK(BM_Pugixml_Parse_With_StaDef)->Unit(benchmark::kMicrosecond);

void BM_Decode_Full_With_Menus(benchmark::State& state) {
  const std::string file = Largest_Iodd();
  if (file.empty()) return state.SkipWithError("shared IODD fixtures not found");
  for (auto _ : state) {
    TIODD iodd;
    iodd.StandardDef_Path = kStaDef;
    if (!iodd.Decode_IODD(file, false, true)) return state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(iodd.MenuSRSet.get());
  }
}
BENCHMARK(BM_Decode_Full_With_Menus)->Unit(benchmark::kMicrosecond);

// Several threads decoding at once, as the window thread and the live-data
// workers do: they share the standard definitions read once.
BENCHMARK(BM_Decode_Full_With_Menus)
    ->Name("BM_Decode_Full_Threads")
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_Decode_Simple(benchmark::State& state) {
  const std::string file = Largest_Iodd();
  if (file.empty()) return state.SkipWithError("shared IODD fixtures not found");
  for (auto _ : state) {
    TIODD iodd;
    if (!iodd.Decode_IODD(file, true, false)) return state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(iodd.ProfileBody.DeviceIdentity.DeviceName.data());
  }
}
BENCHMARK(BM_Decode_Simple)->Unit(benchmark::kMicrosecond);

}  // namespace
