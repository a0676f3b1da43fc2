// The live data view's table build without traffic (a real description into
// plain grids, a description at the tables' row bound into the window's
// grids), and the catalog lookup of an 8-port scan.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "devicelink/ULive_View.h"
#include "devicelink/ULive_View_Tables.h"
#include "platform/Grid.h"

namespace fs = std::filesystem;

namespace {

// The live view's five tables (identity, parameters, diagnosis, process data
// in and out) with their columns and captions, as the window makes them.
void Init_Live_Tables(plat::Grid_Model& gi, plat::Grid_Model& gp, plat::Grid_Model& gd, plat::Grid_Model& pin,
                      plat::Grid_Model& pout) {
  Init_Live_Grid(gi, Param_Col_Count, 5016);
  Init_Live_Grid(gp, Param_Col_Count, 5028);
  Init_Live_Grid(gd, Param_Col_Count, 5054);
  Init_Live_Grid(pin, PD_Col_Count, 5040);
  Init_Live_Grid(pout, PD_Col_Count, 5047);
}

const std::string Shared = ARBOLYN_SHARED_FIXTURES;

void BM_ShowData_Tables(benchmark::State& state) {
  TIODD a;
  a.StandardDef_Path = Shared + "/iodd/stadef/";
  if (!a.Decode_IODD(Shared + "/iodd/devices/Balluff-BNI_IOL-727-S51-P012-20220211-IODD1.1.xml", false, true)) {
    state.SkipWithError("no shared device description");
    return;
  }
  const TMenuSet& ms = *a.MenuSRSet;
  plat::TGridRows gi, gp, gd, pin, pout;
  Init_Live_Tables(gi, gp, gd, pin, pout);
  std::vector<uint8_t> pd(32, 0x5A);
  size_t rows = 0;
  for (auto _ : state) {
    TRowList ri, rp, rd;
    TRowPDList in, out;
    int n = 0;
    ShowDataSection(ms.Ident_MenuId, a, gi, n, ri, '.');
    n = 0;
    ShowDataSection(ms.Param_MenuId, a, gp, n, rp, '.');
    n = 0;
    ShowDataSection(ms.Diagn_MenuId, a, gd, n, rd, '.');
    PrepareProcessData(ms.Obser_MenuId, a, in, out, '.');
    ShowProcessData(pin, pout, in, out, PD_In_Image(pd, 32), '.');
    rows = ri.size() + rp.size() + rd.size() + in.size() + out.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["menus"] = static_cast<double>(a.ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List.size());
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ShowData_Tables)->Unit(benchmark::kMillisecond);

// Eight ports, two of whose devices are in the catalog: the lookups of one scan.
void BM_Scan_Catalog_Lookup(benchmark::State& state) {
  const fs::path from = Shared + "/iodd/devices";
  const fs::path dir = fs::temp_directory_path() / "bench_live_catalog";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  if (!fs::is_directory(from)) {
    state.SkipWithError("no shared device descriptions");
    return;
  }
  int files = 0;
  for (const auto& e : fs::directory_iterator(from)) {
    fs::copy_file(e.path(), dir / e.path().filename());
    fs::permissions(dir / e.path().filename(), fs::perms::owner_write, fs::perm_options::add);
    ++files;
  }
  const int ids[8][2] = {{65535, 17}, {1, 1}, {1222, 18}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
  int parsed = 0;
  for (auto _ : state) {
    TIODD_Catalog_Index index(dir.string());
    for (const auto& p : ids) benchmark::DoNotOptimize(index.Find(p[0], p[1]));
    parsed = index.Parsed();
  }
  state.counters["files"] = files;
  state.counters["parsed_per_scan"] = parsed;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_Scan_Catalog_Lookup)->Unit(benchmark::kMillisecond);

}  // namespace

// The live view's tables in the window's grids for a description whose
// menus refer about 480 times to one array of 65,535 elements: each of the
// three parameter tables stops at its row bound (Live_Max_Table_Rows).
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_live_view";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

void BM_Live_Tables_At_Row_Bound(benchmark::State& state) {
  App();
  TIODD a;
  a.StandardDef_Path = std::string(ARBOLYN_TEST_FIXTURES) + "/iodd/stadef/";
  const std::string seed = std::string(ARBOLYN_SOURCE_DIR) + "/tests/fuzz/seeds/iodd/repeated_refs_to_huge_array.xml";
  if (!a.Decode_IODD(seed, false, true) || !a.MenuSRSet) {
    state.SkipWithError("the description does not decode");
    return;
  }
  const TMenuSet& ms = *a.MenuSRSet;
  // The window's grids: no fixed column.
  plat::TGrid gi, gp, gd, pin, pout;
  for (plat::TGrid* g : {&gi, &gp, &gd, &pin, &pout}) g->Set_No_Fixed_Column();
  Init_Live_Tables(gi, gp, gd, pin, pout);
  std::vector<uint8_t> pd(32, 0x5A);
  size_t rows = 0;
  for (auto _ : state) {
    TRowList ri, rp, rd;
    TRowPDList in, out;
    struct Table {
      plat::TGrid* g;
      TRowList* rows;
      const std::string* menu;
    } tables[] = {{&gi, &ri, &ms.Ident_MenuId}, {&gp, &rp, &ms.Param_MenuId}, {&gd, &rd, &ms.Diagn_MenuId}};
    for (Table& t : tables) {
      Erase_Live_Grid(*t.g);
      int n = 0;
      ShowDataSection(*t.menu, a, *t.g, n, *t.rows, '.');
      t.g->Set_RowCount(n + 1);
    }
    PrepareProcessData(ms.Obser_MenuId, a, in, out, '.');
    ShowProcessData(pin, pout, in, out, PD_In_Image(pd, 32), '.');
    QApplication::processEvents();
    rows = ri.size() + rp.size() + rd.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["menu_values"] = static_cast<double>(ms.ListVar.size());
  if (rows != 3u * Live_Max_Table_Rows) state.SkipWithError("the tables did not reach their row bound");
}
BENCHMARK(BM_Live_Tables_At_Row_Bound)->Unit(benchmark::kMillisecond);

}  // namespace
