// Damaged device descriptions that once cost seconds to minutes: the reader
// must stay fast on them.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "iolink/UIOLink_IODD_Decode.h"

namespace {

const std::string kHead =
    "<IODevice xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><DocumentInfo version=\"1\"/>"
    "<ProfileHeader><ProfileRevision>1.1</ProfileRevision></ProfileHeader><ProfileBody>"
    "<DeviceIdentity vendorId=\"1\" deviceId=\"1\"/><DeviceFunction><DatatypeCollection>";

// A menu that refers `refs` times to an array of 65535 elements, shown in all
// four role menus.
std::string Repeated_Array_Refs(int refs) {
  std::string menu = "<Menu id=\"M0\">";
  for (int i = 0; i < refs; ++i) menu += "<VariableRef variableId=\"V\"/>";
  menu += "</Menu>";
  return kHead +
         "<Datatype id=\"D_Big\" xsi:type=\"ArrayT\" count=\"65535\"><SimpleDatatype xsi:type=\"BooleanT\"/>"
         "</Datatype></DatatypeCollection><VariableCollection>"
         "<Variable id=\"V\" index=\"64\" accessRights=\"rw\"><DatatypeRef datatypeId=\"D_Big\"/></Variable>"
         "</VariableCollection><UserInterface><MenuCollection>" +
         menu +
         "</MenuCollection><SpecialistRoleMenuSet><IdentificationMenu menuId=\"M0\"/>"
         "<ParameterMenu menuId=\"M0\"/><ObservationMenu menuId=\"M0\"/><DiagnosisMenu menuId=\"M0\"/>"
         "</SpecialistRoleMenuSet></UserInterface></DeviceFunction></ProfileBody></IODevice>";
}

// One data type with `n` prefixed "type" attributes bound to another
// namespace, then the schema-instance one.
std::string Many_Type_Prefixes(int n) {
  std::string attrs;
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i);
    attrs += " xmlns:p" + k + "=\"urn:other\" p" + k + ":type=\"BooleanT\"";
  }
  return kHead + "<Datatype id=\"D_Many\"" + attrs +
         " xmlns:s=\"http://www.w3.org/2001/XMLSchema-instance\" s:type=\"UIntegerT\" bitLength=\"8\"/>"
         "</DatatypeCollection></DeviceFunction></ProfileBody></IODevice>";
}

void BM_Decode_Menus_1000_Refs_To_65535_Array(benchmark::State& state) {
  const std::string text = Repeated_Array_Refs(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TIODD iodd;
    if (!iodd.Decode_IODD_Text(text, "refs.xml", false, true)) return state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(iodd.MenuSRSet.get());
  }
  state.SetLabel(std::to_string(text.size() / 1024) + " KB");
}
BENCHMARK(BM_Decode_Menus_1000_Refs_To_65535_Array)->Arg(1000)->Unit(benchmark::kMillisecond);

// 20,000 prefixed attributes at 1x, 4x and 16x: the time grows with the size.
void BM_Decode_Many_Type_Prefixes(benchmark::State& state) {
  const std::string text = Many_Type_Prefixes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TIODD iodd;
    if (!iodd.Decode_IODD_Text(text, "prefixes.xml", false, false)) return state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(iodd.ProfileBody.DeviceFunction.DataTypeCollection.ListDataType.size());
  }
  state.SetLabel(std::to_string(text.size() / 1024) + " KB");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Decode_Many_Type_Prefixes)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The bare XML parse of the same texts, for comparison.
void BM_Parse_Many_Type_Prefixes(benchmark::State& state) {
  const std::string text = Many_Type_Prefixes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
  }
  state.SetLabel(std::to_string(text.size() / 1024) + " KB");
}
BENCHMARK(BM_Parse_Many_Type_Prefixes)->Arg(20000)->Arg(80000)->Arg(320000)->Unit(benchmark::kMillisecond);

}  // namespace
