// A datagram from a gateway taken as the answer to each live-data request:
// product code, bus status, identity, process data (read and cyclic), and
// parameter values of every type, by subindex and cut out of whole variables.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Fuzz_Support.h"
#include "devicelink/ULiveData_Codecs.h"
#include "devicelink/ULiveData_Protocol.h"
#include "iolink/UIOLink_IODD_Decode.h"

namespace {

struct Typed_Var {
  TVariable variable;
  TSimpleDataType type;
  TMenuSetVar var;
};

// Items of every simple type, lengths at and beyond the bounds included.
std::vector<std::unique_ptr<Typed_Var>> Make_Vars() {
  const struct {
    TActualSimpleDataType t;
    int bits, fixed_bits, whole, offset;
  } kinds[] = {
      {asdtBooleanT, 0, 0, 0, 0},         {asdtUIntegerT, 12, 0, 0, 0},       {asdtIntegerT, 64, 0, 0, 0},
      {asdtIntegerT, 300, 0, 0, 0},       {asdtFloat32T, 0, 0, 0, 0},         {asdtStringT, 0, 64, 0, 0},
      {asdtOctetStringT, 0, 32, 0, 0},    {asdtOctetStringT, 0, 2147483647, 0, 0},
      {asdtTimeT, 0, 64, 0, 0},           {asdtTimeSpanT, 0, 0, 0, 0},
      {asdtBooleanT, 0, 0, 3, 23},        {asdtUIntegerT, 4, 0, 3, 12},       {asdtIntegerT, 70, 0, 9, 3},
      {asdtFloat32T, 0, 0, 5, 7},         {asdtStringT, 0, 24, 4, 5},         {asdtOctetStringT, 0, 40, 4, 9},
      {asdtUIntegerT, 8, 0, 4087, 32000}, {asdtUIntegerT, 8, 0, 4088, 0},     {asdtStringT, 0, 2147483647, 2, 0},
  };
  std::vector<std::unique_ptr<Typed_Var>> out;
  for (const auto& k : kinds) {
    auto v = std::make_unique<Typed_Var>();
    v->variable.Index = 64;
    v->type.ActualSimpleDataType = k.t;
    v->type.BitLength = k.bits;
    v->type.FixedLength = k.fixed_bits;
    v->type.Encodig = "UTF-8";
    v->var.RealVar = &v->variable;
    v->var.SDT = &v->type;
    v->var.SubIndex = "1";
    if (k.whole) {
      v->var.SubIndexAccessSup = false;
      v->var.SubIndexAccessSupLen = k.whole;
      v->var.SubIndexAccSupBitOffset = k.offset;
    }
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > Live_Data_Max_Datagram) return 0;  // dropped before any decoding
  static const std::vector<std::unique_ptr<Typed_Var>> vars = Make_Vars();
  const std::string answer = fuzz::Bytes(data, size);

  Configuration_Port_Count(answer);
  Parse_Protocols_Status(answer);
  int vendor = 0, device = 0;
  Parse_Identity(answer, 1, vendor, device);

  std::string digits;
  std::array<uint8_t, Live_Data_PD_In_Size> pd{};
  if (Process_Data_Answer_Data(answer, 0, 2, digits)) HexToProcessDataIn(digits, pd);
  std::vector<uint8_t> octets;
  if (Cyclic_PD_Answer_Data(answer, Cyclic_PD_Answer_Key(1, 0, 3), digits)) HexToReversedBytes(digits, octets);
  HexToBytes(answer, octets);
  HexToFixedBytes(answer, 16, octets);

  // The answer's data as the data of a parameter answer.
  for (const auto& v : vars) {
    v->var.Value = {};
    Decode_Param_Value(v->var, answer);
  }
  return 0;
}
