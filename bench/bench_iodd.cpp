// Decoding a device description against a bare XML parse of the same file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "iolink/UIOLink_IODD_Decode.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"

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

// Every device description of the shared fixtures (language files left
// out), by name: the argument of the per-file benchmarks below.
const std::vector<std::string>& Fixture_Iodds() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(kDevices, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (it->path().extension() == ".xml" && name.find("-DE.xml") == std::string::npos) out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }();
  return files;
}

void Per_Fixture(benchmark::internal::Benchmark* b) {
  for (size_t i = 0; i < 15; ++i) b->Arg(static_cast<int64_t>(i));
}

// A bare parse of one fixture, as pugixml reads a file by itself.
void BM_Fixture_Bare_Parse(benchmark::State& state) {
  const auto& files = Fixture_Iodds();
  const size_t i = static_cast<size_t>(state.range(0));
  if (i >= files.size()) return state.SkipWithError("shared IODD fixtures not found");
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_file(files[i].c_str(), pugi::parse_default));
  }
  state.SetLabel(std::filesystem::path(files[i]).filename().string());
}
BENCHMARK(BM_Fixture_Bare_Parse)->Apply(Per_Fixture)->Unit(benchmark::kMicrosecond);

// A warm decode of the same fixture (its standard definitions already read
// once): as the catalog decodes it (second argument 0), in full as the
// IO-Link section of the image does (1), or with the role menus as the
// channel editor does (2).
void BM_Fixture_Warm_Decode(benchmark::State& state) {
  const auto& files = Fixture_Iodds();
  const size_t i = static_cast<size_t>(state.range(0));
  const bool simple = state.range(1) == 0, menus = state.range(1) == 2;
  if (i >= files.size()) return state.SkipWithError("shared IODD fixtures not found");
  {
    TIODD warm;
    warm.StandardDef_Path = kStaDef;
    warm.Decode_IODD(files[i], simple, menus);
  }
  for (auto _ : state) {
    TIODD iodd;
    iodd.StandardDef_Path = kStaDef;
    benchmark::DoNotOptimize(iodd.Decode_IODD(files[i], simple, menus));
  }
  state.SetLabel(std::filesystem::path(files[i]).filename().string());
}
BENCHMARK(BM_Fixture_Warm_Decode)
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (int kind : {0, 1, 2})
        for (int64_t i = 0; i < 15; ++i) b->Args({i, kind});
    })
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


// The channel editor's list building and automatic placement for eight
// channels bound to the largest device, in the PROFINET model.
void BM_Channel_Lists_And_Placement(benchmark::State& state) {
  const std::string file = Largest_Iodd();
  if (file.empty()) return state.SkipWithError("shared IODD fixtures not found");
  const int saved_model = Device_Model;
  const std::string saved_stadef = IOLink_StaDef_Folder;
  Device_Model = dmPROFINET;
  IOLink_StaDef_Folder = kStaDef;
  TIOLink_Set_Access ed;
  ed.Num_Channels = 8;
  ed.Create_Channels();
  for (int i = 0; i < 8; ++i) {
    ed.IODD_List[i] = Decode_Channel_File(file);
    if (!ed.IODD_List[i]) return state.SkipWithError("decode failed");
    ed.Channels[i].IODD_File = std::filesystem::path(file).filename().string();
    ed.Channels[i].Pin4Mode = "IO-Link";
  }
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i) {
      ed.Channels[i].Erase_Device_Lists();
      ed.Create_List_Variables(i);
      int in = 0, out = 0;
      ed.Find_First_Address_Data_Free(i, in, out);
      in = ed.Create_List_ProcessDataIn(i, in);
      ed.Create_List_ProcessDataOut(i, out);
      ed.Create_List_Event(i, in + 1);
    }
    ed.Calc_Auto_Position();
    benchmark::DoNotOptimize(ed.Channels.back().Var_List.data());
  }
  Device_Model = saved_model;
  IOLink_StaDef_Folder = saved_stadef;
}
BENCHMARK(BM_Channel_Lists_And_Placement)->Unit(benchmark::kMillisecond);

// A device with one array variable of the largest element count.
std::unique_ptr<TIODD> Large_Array_Device() {
  auto iodd = std::make_unique<TIODD>();
  const std::string xml =
      "<IODevice xmlns=\"http://www.io-link.com/IODD/2010/10\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
      "<DocumentInfo version=\"V1\" releaseDate=\"2024-01-01\" copyright=\"t\"/>"
      "<ProfileHeader><ProfileRevision>1.1</ProfileRevision></ProfileHeader>"
      "<ProfileBody><DeviceIdentity vendorId=\"1\" vendorName=\"V\" deviceId=\"2\"/><DeviceFunction>"
      "<VariableCollection><Variable id=\"V_Big\" index=\"100\" accessRights=\"rw\">"
      "<Datatype xsi:type=\"ArrayT\" count=\"" + std::to_string(IODD_Max_Array_Count) + "\" "
      "subindexAccessSupported=\"true\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></Datatype>"
      "</Variable></VariableCollection></DeviceFunction></ProfileBody></IODevice>";
  if (!iodd->Decode_IODD_Text(xml, "big.xml", false, false)) return nullptr;
  return iodd;
}

// Building the entries of the 65535-element array.
void BM_Channel_Large_Array_Build(benchmark::State& state) {
  TIOLink_Set_Access ed;
  ed.Num_Channels = 1;
  ed.Create_Channels();
  ed.IODD_List[0] = Large_Array_Device();
  if (!ed.IODD_List[0]) return state.SkipWithError("decode failed");
  for (auto _ : state) {
    ed.Channels[0].Erase_Device_Lists();
    ed.Create_List_Variables(0);
    benchmark::DoNotOptimize(ed.Channels[0].Var_List.data());
  }
}
BENCHMARK(BM_Channel_Large_Array_Build)->Unit(benchmark::kMillisecond);

// The parameter grid's pass over the same array: one lookup per entry, by
// (index, subindex), as each grid row is filled (must stay under 0.1 s).
void BM_Channel_Large_Array_Lookups(benchmark::State& state) {
  TIOLink_Set_Access ed;
  ed.Num_Channels = 1;
  ed.Create_Channels();
  ed.IODD_List[0] = Large_Array_Device();
  if (!ed.IODD_List[0]) return state.SkipWithError("decode failed");
  ed.Create_List_Variables(0);
  const TChannel_IOLink& ch = ed.Channels[0];
  std::vector<std::string> subs;
  for (const TVarObjValue& v : ch.Var_List) subs.push_back(v.SubIndex);
  for (auto _ : state) {
    long long found = 0;
    for (const std::string& s : subs) found += ch.Get_Index("100", s);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(subs.size()));
}
BENCHMARK(BM_Channel_Large_Array_Lookups)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A project of four channels bound to the largest device, every parameter and
// event enabled, saved as the channel file.
struct Channel_File_Bench_Project {
  std::string folder;
  int saved_model = Device_Model;
  std::string saved_stadef = IOLink_StaDef_Folder, saved_project = Project_Path, saved_file = IOLink_SetAccess_File,
              saved_pargen = ParGen_File;
  bool ok = false;

  explicit Channel_File_Bench_Project(const std::string& iodd) {
    folder = (std::filesystem::temp_directory_path() / ("arbolyn_bench_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder + "/IODD");
    const std::string name = std::filesystem::path(iodd).filename().string();
    std::filesystem::copy_file(iodd, folder + "/IODD/" + name, std::filesystem::copy_options::overwrite_existing);
    Device_Model = dmJ1939;
    IOLink_StaDef_Folder = kStaDef;
    Project_Path = folder;
    ParGen_File = folder + "/ParGen.xml";
    IOLink_SetAccess_File = folder + "/IOLink_SetAccess.xml";
    TIOLink_Set_Access ed;
    ed.Num_Channels = 4;
    ed.Create_Channels();
    int in = 0, out = 0;
    for (int i = 0; i < 4; ++i) {
      ed.IODD_List[i] = Decode_Channel_File(folder + "/IODD/" + name);
      if (!ed.IODD_List[i]) return;
      TChannel_IOLink& ch = ed.Channels[i];
      ch.IODD_File = name;
      ch.Pin4Mode = "IO-Link";
      ed.Create_List_Variables(i);
      in = ed.Create_List_ProcessDataIn(i, in);
      out = ed.Create_List_ProcessDataOut(i, out);
      in = ed.Create_List_Event(i, in);
      for (TVarObjValue& v : ch.Var_List) v.Enable = true;
      for (TEventObjValue& e : ch.Event_List) e.Enable = true;
    }
    ok = ed.Save_Configuration();
  }
  ~Channel_File_Bench_Project() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    Device_Model = saved_model;
    IOLink_StaDef_Folder = saved_stadef;
    Project_Path = saved_project;
    IOLink_SetAccess_File = saved_file;
    ParGen_File = saved_pargen;
  }
};

}  // namespace

// Four full decodes of the largest device: what loading its channel file
// costs at least.
void BM_Channel_File_Four_Decodes(benchmark::State& state) {
  const std::string file = Largest_Iodd();
  if (file.empty()) return state.SkipWithError("shared IODD fixtures not found");
  const std::string saved_stadef = IOLink_StaDef_Folder;
  IOLink_StaDef_Folder = kStaDef;
  for (auto _ : state)
    for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(Decode_Channel_File(file));
  IOLink_StaDef_Folder = saved_stadef;
}
BENCHMARK(BM_Channel_File_Four_Decodes)->Unit(benchmark::kMillisecond);

// Loading the channel file of four channels on the largest device: the four
// decodes, the rebuilt entries and the overlay of every stored entry.
void BM_Channel_File_Load(benchmark::State& state) {
  const std::string file = Largest_Iodd();
  if (file.empty()) return state.SkipWithError("shared IODD fixtures not found");
  Channel_File_Bench_Project p(file);
  if (!p.ok) return state.SkipWithError("project not made");
  for (auto _ : state) {
    TIOLink_Set_Access ed;
    ed.Num_Channels = 4;
    ed.Create_Channels();
    ed.Load_Configuration();
    benchmark::DoNotOptimize(ed.Channels.back().Var_List.data());
  }
}
BENCHMARK(BM_Channel_File_Load)->Unit(benchmark::kMillisecond);

// Writing the same file.
void BM_Channel_File_Save(benchmark::State& state) {
  const std::string file = Largest_Iodd();
  if (file.empty()) return state.SkipWithError("shared IODD fixtures not found");
  Channel_File_Bench_Project p(file);
  if (!p.ok) return state.SkipWithError("project not made");
  TIOLink_Set_Access ed;
  ed.Num_Channels = 4;
  ed.Create_Channels();
  ed.Load_Configuration();
  for (auto _ : state) benchmark::DoNotOptimize(ed.Save_Configuration());
}
BENCHMARK(BM_Channel_File_Save)->Unit(benchmark::kMillisecond);
