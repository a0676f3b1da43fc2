/*
 * Builds the gateway's text requests and answer prefixes from the Format helper, and takes answers
 * apart by rebuilding the same prefix or key from the same arguments and matching it.
 * Param_Address gives the index, subindex and octet count of a menu variable. Param_Write_Data
 * turns a write value into exactly that many octets of digits, and Decode_Param_Value turns the
 * digits that follow a matched answer prefix back into the variable's value. Record_Item_Bits
 * encodes the same write values least significant octet first, with a bit count for record images.
 * Apart from the default settings object, nothing here holds state.
 */
#include "devicelink/ULiveData_Protocol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "devicelink/ULiveData_Codecs.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "common/UConverters.h"

// Starts with the member initializers declared with the struct; a change here affects every worker
// created afterwards.
Live_Data_Settings Live_Data_Default_Settings;

namespace {

// Formats into a 96-byte buffer, so the result is cut to at most 95 characters, and a snprintf
// error gives an empty string; for example Format("%.3d", 7) gives "007".
template <class... A>
std::string Format(const char* fmt, A... args) {
  char buf[96];
  const int n = std::snprintf(buf, sizeof buf, fmt, args...);
  return std::string(buf, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
}

bool Is_Hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Valid only after Is_Hex has accepted c: `c | 0x20` lower-cases a letter, so 'B' and 'b' both
// give 11.
int Hex_Value(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// substr clamps to the string's length, so a string shorter than the prefix just compares unequal.
bool Starts_With(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

// --- Requests ------------------------------------------------------------------

std::string Parameter_Read_Request(int channel, int index, int subindex, int count) {
  // For example channel 1, index 16, subindex 0 and count 4 give "PARAMETER:R.1.00016.000.004".
  return Format("PARAMETER:R.%.1d.%.5d.%.3d.%.3d", channel, index, subindex, count);
}

std::string Parameter_Write_Request(int channel, int index, int subindex, int count, const std::string& data) {
  // The data digits are appended outside Format, so the 95-character cut never shortens them.
  return Format("PARAMETER:W.%.1d.%.5d.%.3d.%.3d.", channel, index, subindex, count) + data;
}

std::string Parameter_Answer_Prefix(int channel, int index, int subindex) {
  // The trailing blank belongs to the prefix, so an answer that lacks it does not match; channel
  // 1, index 0, subindex 0 gives "P:1.00000.000.R: ".
  return Format("P:%.1d.%.5d.%.3d.R: ", channel, index, subindex);
}

std::string Process_Data_Read_Request(int channel, int count) {
  // The start field of a port's process data is always 0, written as "000".
  return Format("PROCESS_DATA:R.%.1d.%.3d.%.3d", channel, 0, count);
}

std::string Process_Data_Write_Request(int channel, int count, const std::string& data) {
  return Format("PROCESS_DATA:W.%.1d.%.3d.%.3d.", channel, 0, count) + data;
}

std::string Process_Data_Answer_Prefix(int channel, int count) { return Format("D:%.1d.%.3d.%.3d", channel, 0, count); }

// Port and flag are written unpadded and back to back, so port 3 with flag 0 gives
// "ENABLE_PARAMETERS_CHANNEL30".
std::string Enable_Parameters_Request(int port, int flag) { return Format("ENABLE_PARAMETERS_CHANNEL%d%d", port, flag); }

std::string Cyclic_PD_Request(int direction, int start, int count) {
  // The direction uses plain %d, while the per-port requests use %.1d.
  return Format("PROCESS_DATA:R.%d.%.3d.%.3d", direction, start, count);
}

std::string Cyclic_PD_Answer_Key(int direction, int start, int count) {
  return Format("D:%d.%.3d.%.3d", direction, start, count);
}

// --- Answers -------------------------------------------------------------------

bool Parameter_Answer_Data(std::string_view answer, int channel, int index, int subindex, std::string& data) {
  // The prefix is rebuilt from the same arguments, so an answer for another channel, index or
  // subindex is rejected; data keeps everything after the prefix, untrimmed.
  const std::string prefix = Parameter_Answer_Prefix(channel, index, subindex);
  if (!Starts_With(answer, prefix)) return false;
  data.assign(answer.substr(prefix.size()));
  return true;
}

bool Process_Data_Answer_Data(std::string_view answer, int channel, int count, std::string& data) {
  const std::string prefix = Process_Data_Answer_Prefix(channel, count);
  if (!Starts_With(answer, prefix)) return false;
  // One separator character of any kind follows the prefix.
  data = answer.size() > prefix.size() + 1 ? std::string(Trimmed(answer.substr(prefix.size() + 1))) : std::string();
  return true;
}

bool Cyclic_PD_Answer_Data(std::string_view answer, const std::string& key, std::string& data) {
  // Only the first occurrence of the key counts, wherever it lies. When the key ends the answer,
  // data is empty but the result is still true.
  const size_t at = answer.find(key);
  if (at == std::string_view::npos) return false;
  const size_t from = at + key.size() + 1;
  data = from < answer.size() ? std::string(answer.substr(from)) : std::string();
  return true;
}

std::optional<uint32_t> Parse_Product_Code(std::string_view answer) {
  static constexpr std::string_view key = "CONFIGURATION=";
  const size_t at = answer.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  // substr clamps at the end of the answer, so fewer than eight characters are also read.
  const std::string_view digits = Trimmed(answer.substr(at + key.size(), 8));
  if (digits.empty()) return std::nullopt;
  uint32_t code = 0;
  for (char c : digits) {
    if (!Is_Hex(c)) return std::nullopt;
    // Each digit shifts the code by four bits: "52C" gives 0x5, then 0x52, then 0x52C, and eight
    // digits exactly fill the 32 bits.
    code = code << 4 | static_cast<uint32_t>(Hex_Value(c));
  }
  return code;
}

int Product_Port_Count(uint32_t code) {
  switch (code) {
    case 0x52C:
    case 0x52E: return 8;
    case 0x52D:
    case 0x52F: return 4;
    default: return 0;
  }
}

int Configuration_Port_Count(std::string_view answer) {
  const auto code = Parse_Product_Code(answer);
  return code ? Product_Port_Count(*code) : 0;
}

TProtocols_Status Parse_Protocols_Status(std::string_view answer) {
  auto active = [&](std::string_view key) {
    const size_t at = answer.find(key);
    // The character right after the first occurrence of the key must be '1', and a key at the very
    // end counts as inactive; "FIELD_STATUS=1;IOT_STATUS=0" gives {true, false}.
    return at != std::string_view::npos && at + key.size() < answer.size() && answer[at + key.size()] == '1';
  };
  return {active("FIELD_STATUS="), active("IOT_STATUS=")};
}

bool Parse_Identity(std::string_view answer, int port, int& vendor_id, int& device_id) {
  std::string data;
  if (!Parameter_Answer_Data(answer, port, Identity_Index, 0, data)) return false;
  // Prefix and 13 octets of the page at least.
  if (answer.size() < 43) return false;
  // Octets 7 to 11 of the page.
  int octet[5];
  for (int i = 0; i < 5; ++i) {
    // Octet i of the page starts at digit 2 × i of data, so octet 7 sits at digits 14 and 15.
    const size_t pos = 2 * (7 + static_cast<size_t>(i));
    if (pos + 1 >= data.size() || !Is_Hex(data[pos]) || !Is_Hex(data[pos + 1])) return false;
    octet[i] = Hex_Value(data[pos]) * 16 + Hex_Value(data[pos + 1]);
  }
  // Both ids are big-endian: octets 7 to 11 of 01 2A 00 00 05 give vendor 0x012A = 298 and device
  // 5.
  vendor_id = octet[0] * 256 + octet[1];
  device_id = octet[2] * 65536 + octet[3] * 256 + octet[4];
  return true;
}

// --- Addressing ----------------------------------------------------------------

TParam_Address Param_Address(const TMenuSetVar& var) {
  TParam_Address a;
  // Without a real variable the index is 0.
  a.Index = var.RealVar ? var.RealVar->Index : 0;
  if (!var.SubIndexAccessSup) {
    a.Whole = true;
    a.SubIndex = 0;
    // The count is taken as stored for the variable and is not derived from its type.
    a.Count = var.SubIndexAccessSupLen;
    return a;
  }
  // A subindex text that is no number becomes 0.
  a.SubIndex = Str_To_Int_Def(var.SubIndex, 0);
  const TSimpleDataType* S = var.SDT;
  // Without a type the count stays 0.
  if (!S) return a;
  const int64_t restriction = var.RealVar ? var.RealVar->FixedLengthRestriction : -1;
  int64_t count = 0;
  switch (S->ActualSimpleDataType) {
    case asdtBooleanT: count = 1; break;
    case asdtUIntegerT:
    // The bit length is rounded up to whole octets: 12 bits give (12 + 7) / 8 = 2.
    case asdtIntegerT: count = (static_cast<int64_t>(S->BitLength) + 7) / 8; break;
    case asdtFloat32T: count = 4; break;
    case asdtStringT:
    case asdtOctetStringT:
    // A positive length restriction of the real variable wins; otherwise the type's FixedLength,
    // counted in bits, is divided by 8.
    case asdtTimeT: count = restriction > 0 ? restriction : S->FixedLength / 8; break;
    case asdtTimeSpanT: count = 8; break;
    default: break;
  }
  // Clamping keeps a huge length from overflowing the cast to int; Param_Count_In_Bounds then
  // turns such a count away.
  a.Count = static_cast<int>(std::clamp<int64_t>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  return a;
}

bool Param_Count_In_Bounds(int count) { return count >= 0 && count <= Live_Data_Max_Octets; }

namespace {

// The value as a 64-bit integer: integers, Booleans and floats (rounded).
bool Value_Int(const TMenuValue& v, int64_t& out) {
  if (const auto* i = std::get_if<int64_t>(&v)) return out = *i, true;
  if (const auto* b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
  if (const auto* d = std::get_if<double>(&v)) {
    // Non-finite values and magnitudes at or above 9.2e18, which cannot be held in int64_t, are
    // refused. Other values are rounded by nearbyint under the current rounding mode.
    if (!std::isfinite(*d) || std::fabs(*d) >= 9.2e18) return false;
    out = static_cast<int64_t>(std::nearbyint(*d));
    return true;
  }
  return false;
}

// A Boolean is not taken as a float, and an integer above 2^24 may lose precision in the
// conversion.
bool Value_Float(const TMenuValue& v, float& out) {
  if (const auto* d = std::get_if<double>(&v)) return out = static_cast<float>(*d), true;
  if (const auto* i = std::get_if<int64_t>(&v)) return out = static_cast<float>(*i), true;
  return false;
}

// A double is not taken as a Boolean; any nonzero integer is true.
bool Value_Bool(const TMenuValue& v, bool& out) {
  if (const auto* b = std::get_if<bool>(&v)) return out = *b, true;
  if (const auto* i = std::get_if<int64_t>(&v)) return out = *i != 0, true;
  return false;
}

// The integer WriteValue of an integer item; for IntegerT reduced to the
// type's bit length and sign-extended.
bool Integer_To_Write(const TMenuSetVar& var, int64_t& v) {
  if (!Value_Int(var.WriteValue, v)) return false;
  // An UIntegerT value passes unchanged, so a negative one keeps its 64-bit pattern and only its
  // low octets are written.
  if (var.SDT->ActualSimpleDataType == asdtIntegerT) v = SignExtend(var.SDT->BitLength, static_cast<uint64_t>(v));
  return true;
}

// The count's octets of a two's-complement 64-bit number, most significant
// first; counts above 8 are led by sign octets.
std::string Int_Digits(uint64_t v, bool negative, int count) {
  std::string out;
  out.reserve(2 * static_cast<size_t>(count));
  for (int i = count - 1; i >= 0; --i) {
    // For example -2 with count 2 gives the octets FF FE; with count 10, two sign octets FF lead
    // the eight octets of the value. Count 0 gives an empty string.
    const uint8_t o = i >= 8 ? (negative ? 0xFF : 0x00) : static_cast<uint8_t>(v >> (8 * i));
    out += Octets_To_Hex(&o, 1);
  }
  return out;
}

// The octets of a text or octet-string value, cut or padded with 0 to
// `count`. False for another kind of value or an unknown encoding.
bool Fixed_Octets(const TMenuSetVar& var, int count, std::vector<uint8_t>& out) {
  // Callers pass only StringT or OctetStringT items with a type set; every type but StringT is
  // handled as an octet string.
  const TSimpleDataType& S = *var.SDT;
  if (S.ActualSimpleDataType == asdtStringT) {
    const auto* text = std::get_if<std::string>(&var.WriteValue);
    return text && StringToFixedBytes(*text, S.Encodig, count, out);
  }
  const auto* octets = std::get_if<std::vector<uint8_t>>(&var.WriteValue);
  if (!octets) return false;
  // The first min(size, count) octets are copied and then padded with zeros: {1, 2} with count 4
  // gives {1, 2, 0, 0}.
  out.assign(octets->begin(), octets->begin() + std::min<size_t>(octets->size(), static_cast<size_t>(count)));
  out.resize(static_cast<size_t>(count), 0);
  return true;
}

}  // namespace

bool Param_Write_Data(const TMenuSetVar& var, int count, std::string& data) {
  // Cleared first, so every false return leaves data empty.
  data.clear();
  if (!var.SDT || !Param_Count_In_Bounds(count)) return false;
  const TSimpleDataType& S = *var.SDT;
  switch (S.ActualSimpleDataType) {
    case asdtBooleanT: {
      bool b = false;
      // A Boolean takes exactly one octet, so any other count is refused.
      if (!Value_Bool(var.WriteValue, b) || count != 1) return false;
      data = b ? "01" : "00";
      return true;
    }
    case asdtUIntegerT:
    case asdtIntegerT: {
      int64_t v = 0;
      if (!Integer_To_Write(var, v)) return false;
      // Only IntegerT passes the negative flag, so an UIntegerT count above 8 is led by 00 octets.
      data = Int_Digits(static_cast<uint64_t>(v), S.ActualSimpleDataType == asdtIntegerT && v < 0, count);
      return true;
    }
    case asdtFloat32T: {
      float f = 0;
      // A float is always four octets, so any other count is refused.
      if (!Value_Float(var.WriteValue, f) || count != 4) return false;
      data = SingleToHex(f);
      return true;
    }
    case asdtStringT:
    case asdtOctetStringT: {
      std::vector<uint8_t> octets;
      if (!Fixed_Octets(var, count, octets)) return false;
      data = Octets_To_Hex(octets.data(), octets.size());
      return true;
    }
    default: return false;  // TimeT, TimeSpanT: no encoding is known to the gateway
  }
}

bool Record_Item_Bits(const TMenuSetVar& var, std::vector<uint8_t>& octets, int& bits) {
  octets.clear();
  bits = 0;
  if (!var.SDT) return false;
  const TSimpleDataType& S = *var.SDT;
  // Appends n octets of v, least significant first.
  auto little_endian = [&](uint64_t v, int n) {
    for (int i = 0; i < n; ++i) octets.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  switch (S.ActualSimpleDataType) {
    case asdtBooleanT: {
      bool b = false;
      if (!Value_Bool(var.WriteValue, b)) return false;
      octets.push_back(b ? 1 : 0);
      bits = 1;
      return true;
    }
    case asdtUIntegerT:
    case asdtIntegerT: {
      int64_t v = 0;
      if (!Integer_To_Write(var, v)) return false;
      // All eight octets are always stored, and bits says how many of them the item uses; a
      // negative bit length gives 0 bits.
      little_endian(static_cast<uint64_t>(v), 8);
      bits = std::max(S.BitLength, 0);
      return true;
    }
    case asdtFloat32T: {
      float f = 0;
      if (!Value_Float(var.WriteValue, f)) return false;
      uint32_t u;
      std::memcpy(&u, &f, sizeof u);
      little_endian(u, 4);
      bits = 32;
      return true;
    }
    case asdtStringT:
    case asdtOctetStringT: {
      // The item's whole fixed length: a shorter value is padded with 0, a
      // longer one cut, so that it never reaches into the next item.
      const int64_t n = std::max(S.FixedLength, 0) / 8;
      if (n > Live_Data_Max_Octets || !Fixed_Octets(var, static_cast<int>(n), octets)) return false;
      bits = static_cast<int>(n * 8);
      return true;
    }
    default: return false;
  }
}

// --- Parameter answers -------------------------------------------------------------

void Decode_Param_Value(TMenuSetVar& var, const std::string& data) {
  // The same addressing as the read request, so the count matches the digits the answer carries.
  const TParam_Address a = Param_Address(var);
  const TSimpleDataType* S = var.SDT;
  if (!S || !Param_Count_In_Bounds(a.Count)) return;
  const size_t digits = 2 * static_cast<size_t>(a.Count);
  if (a.Whole) {
    // Exactly the whole variable's digits, so that a trailing line end
    // cannot shift the image; fewer keep the value.
    if (a.Count < 1 || data.size() < digits) return;
    std::vector<uint8_t> image;
    HexToReversedBytes(std::string_view(data).substr(0, digits), image);
    const int k = var.SubIndexAccSupBitOffset;
    switch (S->ActualSimpleDataType) {
      case asdtBooleanT: var.Value = GetBoolVal(image, k); return;
      case asdtIntegerT: var.Value = GetInt64Val(image, k, S->BitLength); return;
      // The unsigned value is stored as int64_t, so values above INT64_MAX wrap to negative.
      case asdtUIntegerT: var.Value = static_cast<int64_t>(GetUInt64Val(image, k, S->BitLength)); return;
      case asdtFloat32T: var.Value = static_cast<double>(GetFloat32Val(image, k)); return;
      case asdtStringT: {
        std::string text;
        if (GetStringVal(image, k, S->FixedLength, S->Encodig, text)) var.Value = std::move(text);
        return;
      }
      case asdtOctetStringT: {
        std::vector<uint8_t> octets;
        if (GetOctectStringVal(image, k, S->FixedLength, octets)) var.Value = std::move(octets);
        return;
      }
      default: return;
    }
  }
  auto pair = [&](size_t i) -> std::optional<uint8_t> {
    // Pair i is made of digits 2i and 2i + 1; there is no value when either lies past the end or
    // is not hexadecimal.
    if (2 * i + 1 >= data.size() || !Is_Hex_Text(std::string_view(data).substr(2 * i, 2))) return std::nullopt;
    return static_cast<uint8_t>(std::stoi(data.substr(2 * i, 2), nullptr, 16));
  };
  switch (S->ActualSimpleDataType) {
    case asdtBooleanT:
      // Any nonzero octet is true.
      if (const auto o = pair(0)) var.Value = *o != 0;
      return;
    case asdtUIntegerT:
    case asdtIntegerT: {
      // With fewer than 2 × count digits, the variable keeps its value.
      if (data.size() < digits) return;
      const std::string_view field = std::string_view(data).substr(0, digits);
      uint64_t v = 0;
      // Only the last 16 digits (the low 64 bits) are used: a count of 10 gives 20 digits, and the
      // first 4 are dropped.
      if (Is_Hex_Text(field))
        for (char c : field.substr(field.size() > 16 ? field.size() - 16 : 0))
          v = v << 4 | static_cast<uint64_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
      var.Value = S->ActualSimpleDataType == asdtIntegerT ? SignExtend(S->BitLength, v) : static_cast<int64_t>(v);
      return;
    }
    case asdtFloat32T:
      // HexToSingle gets the first eight digits and sets the value only when it returns one.
      if (data.size() >= 8)
        if (const auto f = HexToSingle(std::string_view(data).substr(0, 8))) var.Value = static_cast<double>(*f);
      return;
    case asdtStringT: {
      if (data.empty()) return;
      std::vector<uint8_t> octets;
      // Zero octets and bad pairs are skipped rather than ending the text, so "41004200" gives the
      // octets 41 42.
      for (size_t i = 0; i < static_cast<size_t>(a.Count); ++i)
        if (const auto o = pair(i); o && *o != 0) octets.push_back(*o);
      std::string text;
      if (BytesToString(octets, S->Encodig, text)) var.Value = std::move(text);
      return;
    }
    case asdtOctetStringT: {
      if (data.empty()) return;
      // Pre-filled with zeros, so a missing or bad pair leaves 0 in its place.
      std::vector<uint8_t> octets(static_cast<size_t>(a.Count), 0);
      for (size_t i = 0; i < octets.size(); ++i) octets[i] = pair(i).value_or(0);
      var.Value = std::move(octets);
      return;
    }
    default: return;  // TimeT, TimeSpanT: no value
  }
}
