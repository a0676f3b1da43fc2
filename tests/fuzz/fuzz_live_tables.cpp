// The live data view's tables from a device description: the menu walk into
// the three parameter tables (with every collected value read as one of the
// value kinds), the process-data rows, their values over fixed input octets,
// the checks and the write preparation.
#include "Fuzz_Support.h"
#include "devicelink/ULive_View_Tables.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "platform/Messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIODD a;
  a.StandardDef_Path = std::string(ARBOLYN_SHARED_FIXTURES) + "/iodd/stadef/";
  if (!a.Decode_IODD_Text(fuzz::Bytes(data, size), "fuzz.xml", false, true) || !a.MenuSRSet) return 0;
  plat::Message_Recorder quiet;
  // Values as a gateway might have delivered them.
  int k = 0;
  for (auto& v : a.MenuSRSet->ListVar) {
    switch (k++ % 5) {
      case 0: v->Value = int64_t{k * 7 - 20}; break;
      case 1: v->Value = (k & 2) != 0; break;
      case 2: v->Value = 0.5 * k; break;
      case 3: v->Value = std::string("TRUE"); break;
      default: v->Value = std::vector<uint8_t>{1, 2, 3}; break;
    }
  }
  const TMenuSet& ms = *a.MenuSRSet;
  for (const std::string* menu : {&ms.Ident_MenuId, &ms.Param_MenuId, &ms.Diagn_MenuId}) {
    plat::TGridRows g;
    Init_Live_Grid(g, Param_Col_Count, 5028);
    TRowList rows;
    int n = 0;
    ShowDataSection(*menu, a, g, n, rows, ',');
    for (size_t i = 0; i < rows.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      g.Set_Cells(pcValue, r, i % 2 ? "1,5" : "On");
      Param_Cell_Validate(g, rows, pcValue, r, g.Cells(pcValue, r));
    }
    int count = 0;
    CheckParamTable(rows, g, count);
    SetWriteValues(rows, g, a);
    for (const auto& r : rows) Set_Button_Write(*r, a);
  }
  TRowPDList in, out;
  PrepareProcessData(ms.Obser_MenuId, a, in, out, '.');
  int bin = 0, bout = 0;
  ReadConfigurationProcessData(&a, bin, bout);
  const std::vector<uint8_t> pd(32, 0xA5);
  plat::TGridRows gi, go;
  Init_Live_Grid(gi, PD_Col_Count, 5040);
  Init_Live_Grid(go, PD_Col_Count, 5047);
  ShowProcessData(gi, go, in, out, PD_In_Image(pd, bin), '.');
  for (int r = 1; r < go.RowCount(); ++r) go.Set_Cells(pdValue, r, "3");
  CheckPDOutValues(out, go);
  return 0;
}
