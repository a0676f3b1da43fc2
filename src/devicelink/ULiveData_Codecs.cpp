/*
 * Converts between the gateway's hexadecimal texts and octet arrays, reads and writes bit fields
 * of little-endian images, and builds process-data output images from rows and their Value texts.
 * Hex parsing goes through Hex_Digit and Hex_Pair, and In_Bounds checks every length against
 * Live_Data_Max_Octets before an array is sized from it. BuildPDOutImage sizes the image with
 * GetPDOutSize, then Put_Label_Or_Value writes each row at its BitOffset through PutPDBits or
 * Set_Bit; BuildPDOutData reverses that image into wire order.
 */
#include "devicelink/ULiveData_Codecs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "iolink/UIOLink_IODD_Decode.h"
#include "common/UConverters.h"

namespace {

// Either case is accepted; -1 marks any other character, and callers treat a negative result as
// not hexadecimal.
int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The octet of the pair at `pos` (two digits), none when not hexadecimal.
std::optional<uint8_t> Hex_Pair(std::string_view text, size_t pos) {
  // Reads text[pos + 1] unchecked, so every caller first makes sure a second character exists
  // (count = size / 2, or i + 1 < size).
  const int h = Hex_Digit(text[pos]), l = Hex_Digit(text[pos + 1]);
  if (h < 0 || l < 0) return std::nullopt;
  // E.g. "3F" gives 3 * 16 + 15 = 63.
  return static_cast<uint8_t>(h * 16 + l);
}

// Octets of a length in bits, in 64 bits so that no length overflows.
int64_t Octets_Of_Bits(int bits) { return (static_cast<int64_t>(bits) + 7) / 8; }

// Rejects negatives and anything above Live_Data_Max_Octets before an array is sized from the
// count.
bool In_Bounds(int64_t count) { return count >= 0 && count <= Live_Data_Max_Octets; }

// Pairs of `text` as octets (a last single digit as one digit), skipping
// pairs that are not hexadecimal; stops after `limit` octets.
template <class Sink>
void Each_Hex_Octet(std::string_view text, size_t limit, Sink sink) {
  size_t got = 0;
  for (size_t i = 0; i < text.size() && got < limit; i += 2) {
    int v = -1;
    if (i + 1 < text.size()) {
      const auto o = Hex_Pair(text, i);
      if (o) v = *o;
    } else {
      // The odd last digit has no partner and becomes a whole octet, e.g. "ABC" gives 0xAB then
      // 0x0C.
      v = Hex_Digit(text[i]);
    }
    // A pair that is not hexadecimal is skipped without counting toward `limit`, so later pairs
    // move up one position.
    if (v < 0) continue;
    sink(static_cast<uint8_t>(v));
    ++got;
  }
}

std::vector<uint8_t> Little_Endian(uint64_t v, size_t n) {
  std::vector<uint8_t> out(n);
  // Octet i is bits 8i to 8i + 7 of v; octets from index 8 up stay 0, e.g. v = 0x0102, n = 3 gives
  // 02 01 00.
  for (size_t i = 0; i < n && i < 8; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
  return out;
}

uint32_t Float_Bits(float f) {
  uint32_t u;
  // memcpy copies the bit pattern without reading the float through an integer type.
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// A double rounded to the nearest integer (halves to the even neighbour),
// held within 64 bits; none for NaN.
std::optional<int64_t> Round_Even(double x) {
  if (std::isnan(x)) return std::nullopt;
  const double r = std::nearbyint(x);
  // 9.2233720368547758e18 is 2^63; results at or beyond either limit clamp instead of overflowing
  // the cast.
  if (r >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (r <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

}  // namespace

// --- Hexadecimal text to octets ------------------------------------------------

int HexToReversedBytes(std::string_view text, std::vector<uint8_t>& image) {
  // count = size / 2 drops a last single digit; e.g. "0A0B" gives image {0x0B, 0x0A}, the first
  // wire pair landing in the last octet.
  const size_t count = text.size() / 2;
  image.assign(count, 0);
  for (size_t k = 0; k < count; ++k) image[count - 1 - k] = Hex_Pair(text, 2 * k).value_or(0);
  return static_cast<int>(count);
}

void HexToProcessDataIn(std::string_view text, std::span<uint8_t> pd_in) {
  std::string padded;
  // A leading zero keeps pairs aligned at the least significant end, e.g. "ABC" reads as 0x0A,
  // 0xBC; padded outlives every use of the view.
  if (text.size() % 2) {
    padded = "0";
    padded.append(text);
    text = padded;
  }
  // Stops at the shorter of pd_in and the text's pairs, leaving later pd_in octets as they were.
  for (size_t k = 0; k < pd_in.size() && 2 * k + 1 < text.size(); ++k) pd_in[k] = Hex_Pair(text, 2 * k).value_or(0);
}

void HexToBytes(std::string_view text, std::vector<uint8_t>& out) {
  Each_Hex_Octet(text, text.size(), [&](uint8_t o) { out.push_back(o); });
}

bool HexToFixedBytes(std::string_view text, int count, std::vector<uint8_t>& out) {
  // Cleared first so `out` is empty on the out-of-bounds return.
  out.clear();
  if (!In_Bounds(count)) return false;
  out.assign(static_cast<size_t>(count), 0);
  size_t pos = 0;
  // pos never reaches out.size() because Each_Hex_Octet stops after that many octets.
  Each_Hex_Octet(Trimmed(text), out.size(), [&](uint8_t o) { out[pos++] = o; });
  return true;
}

std::optional<float> HexToSingle(std::string_view text) {
  // Exactly eight digits are needed; e.g. "3F800000" shifts in to 0x3F800000, the pattern of 1.0f.
  if (text.size() != 8) return std::nullopt;
  uint32_t bits = 0;
  for (char c : text) {
    const int d = Hex_Digit(c);
    if (d < 0) return std::nullopt;
    bits = bits << 4 | static_cast<uint32_t>(d);
  }
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

std::string SingleToHex(float value) {
  const uint32_t bits = Float_Bits(value);
  // Octets are taken most significant first, the reverse of how HexToSingle shifts the digits in.
  const uint8_t octets[4] = {static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16),
                             static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)};
  return Octets_To_Hex(octets, 4);
}

// --- Numbers ---------------------------------------------------------------------

std::string Octets_To_Hex(const uint8_t* data, size_t size) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out(2 * size, '0');
  for (size_t i = 0; i < size; ++i) {
    // High nibble then low nibble, e.g. 0x5A gives "5A".
    out[2 * i] = digits[data[i] >> 4];
    out[2 * i + 1] = digits[data[i] & 0xF];
  }
  return out;
}

int64_t SignExtend(int N, uint64_t value) {
  // Lengths outside 1..63 are settled here, before N is narrowed to uint8_t.
  if (N <= 0) return 0;
  if (N >= 64) return static_cast<int64_t>(value);
  return Sign_Extend_Bits(static_cast<uint8_t>(N), value);
}

// --- Bit fields ------------------------------------------------------------------

bool GetBoolVal(std::span<const uint8_t> image, int k) { return Get_Bit_Of_Bytes(image, k); }

int64_t GetInt64Val(std::span<const uint8_t> image, int k, int N) {
  // The unsigned field is sign-extended from bit N - 1, e.g. N = 4 with bits 1110 gives -2.
  return SignExtend(N, Get_Bits_Unsigned(image, k, N));
}

uint64_t GetUInt64Val(std::span<const uint8_t> image, int k, int N) { return Get_Bits_Unsigned(image, k, N); }

float GetFloat32Val(std::span<const uint8_t> image, int k) { return Get_Bits_Float32(image, k); }

bool GetOctectStringVal(std::span<const uint8_t> image, int k, int fixed_bits, std::vector<uint8_t>& out) {
  out.clear();
  const int64_t count = Octets_Of_Bits(fixed_bits);
  // E.g. fixed_bits 12 gives 2 octets; after the bounds check count * 8 fits in int32_t.
  if (!In_Bounds(count)) return false;
  return Get_Bits_Bytes(image, k, static_cast<int32_t>(count * 8), out);
}

bool GetStringVal(std::span<const uint8_t> image, int k, int fixed_bits, const std::string& encoding,
                  std::string& out) {
  std::vector<uint8_t> octets;
  if (!GetOctectStringVal(image, k, fixed_bits, octets)) return false;
  return BytesToString(octets, encoding, out);
}

// --- Texts -------------------------------------------------------------------------

bool BytesToString(std::span<const uint8_t> octets, const std::string& encoding, std::string& out) {
  return Bytes_To_Str_Enc(octets, encoding, out);
}

bool GetArrayFromString(const std::string& text, const std::string& encoding, std::vector<uint8_t>& out) {
  return Str_To_Bytes_Enc(text, encoding, out);
}

bool GetString(const std::string& text, int NumByte, const std::string& encoding, std::string& hex) {
  // Cleared first so a failure leaves no digits.
  hex.clear();
  std::vector<uint8_t> octets;
  if (!StringToFixedBytes(text, encoding, NumByte, octets)) return false;
  hex = Octets_To_Hex(octets.data(), octets.size());
  return true;
}

bool StringToFixedBytes(const std::string& text, const std::string& encoding, int count,
                        std::vector<uint8_t>& out) {
  out.clear();
  if (!In_Bounds(count)) return false;
  std::vector<uint8_t> octets;
  if (!GetArrayFromString(text, encoding, octets)) return false;
  // Truncates a longer encoding to `count` octets and pads a shorter one with zeros.
  octets.resize(static_cast<size_t>(count), 0);
  out = std::move(octets);
  return true;
}

// --- Writing bits ------------------------------------------------------------------

namespace {
bool Data_Bit(std::span<const uint8_t> data, int64_t i) {
  const int64_t o = i / 8;
  // Bits past the end of `data` read as 0; callers pass only non-negative i.
  return o < static_cast<int64_t>(data.size()) && (data[static_cast<size_t>(o)] >> (i % 8)) & 1;
}

void Set_Bit(std::span<uint8_t> out, int64_t pos, bool on) {
  uint8_t& o = out[static_cast<size_t>(pos / 8)];
  // Callers keep pos / 8 inside `out`.
  const uint8_t m = static_cast<uint8_t>(1u << (pos % 8));
  o = on ? (o | m) : (o & ~m);
}
}  // namespace

void PutBits(std::span<uint8_t> image, std::span<const uint8_t> data, int N, int k) {
  const int64_t end = static_cast<int64_t>(image.size()) * 8;
  // A negative k starts at i = -k, so nothing below image bit 0 is written; e.g. k = -3 skips data
  // bits 0 to 2.
  for (int64_t i = k < 0 ? -static_cast<int64_t>(k) : 0; i < N; ++i) {
    const int64_t pos = static_cast<int64_t>(k) + i;
    // Positions rise with i, so the first one past the image ends the loop.
    if (pos >= end) break;
    Set_Bit(image, pos, Data_Bit(data, i));
  }
}

void PutPDBits(std::span<uint8_t> out, std::span<const uint8_t> data, int N, int b, int p) {
  // Bit b of octet p is bit 8p + b of the output.
  const int64_t start = static_cast<int64_t>(p) * 8 + b;
  const int64_t end = static_cast<int64_t>(out.size()) * 8;
  // E.g. b = 3, p = 2 starts at output bit 19, which is bit 3 of octet 2.
  for (int64_t i = start < 0 ? -start : 0; i < N; ++i) {
    const int64_t pos = start + i;
    if (pos >= end) break;
    Set_Bit(out, pos, Data_Bit(data, i));
  }
}

// --- Process-data outputs ------------------------------------------------------------

namespace {
// Octets of `n` values of the simple type, Booleans packed as bits.
int64_t Simple_Octets(const TSimpleDataType* S, int64_t n) {
  if (!S || n < 0) return 0;
  switch (S->ActualSimpleDataType) {
    case asdtBooleanT: return (n + 7) / 8;
    case asdtUIntegerT:
    // Integers pack values bit by bit, e.g. 3 values of 5 bits give (15 + 7) / 8 = 2 octets; a
    // negative bit length counts as 0.
    case asdtIntegerT: return (n * std::max(S->BitLength, 0) + 7) / 8;
    case asdtFloat32T: return n * 4;
    case asdtStringT:
    // Only whole octets of FixedLength count; remainder bits are dropped.
    case asdtOctetStringT: return n * (std::max(S->FixedLength, 0) / 8);
    case asdtTimeSpanT: return n * 8;
    default: return 0;
  }
}
}  // namespace

int64_t GetPDOutSize(const TDataType* DT, const TSimpleDataType* SDT) {
  const TComplexDataType* C = DT ? DT->ComplexDataType.get() : nullptr;
  // Without a complex type, one value of SDT when given, else of DT's simple type.
  if (!C) return Simple_Octets(SDT ? SDT : DT ? DT->SimpleDataType.get() : nullptr, 1);
  if (C->ActualComplexDataType == acdtRecordT) return Octets_Of_Bits(C->BitLength);
  // An array counts Count elements of SDT when given, else of its element type.
  if (C->ActualComplexDataType == acdtArrayT) return Simple_Octets(SDT ? SDT : C->Element_Type(), C->Count);
  return 0;
}

namespace {
void Put_Label_Or_Value(const TRowPDObject& row, const std::string& text, char sep, std::span<uint8_t> image) {
  // A negative BitOffset means the row writes nothing.
  if (row.BitOffset < 0) return;
  const int p = row.BitOffset / 8, b = row.BitOffset % 8;
  const TSimpleDataType* S = row.SDT;
  const int bits = S ? S->BitLength : 0;
  auto put_int = [&](int64_t v) {
    // At most 8 octets are built, and PutPDBits copies only the low `bits`; longer fields get
    // zeros from Data_Bit.
    const std::vector<uint8_t> o = Little_Endian(static_cast<uint64_t>(v), static_cast<size_t>(std::min<int64_t>(Octets_Of_Bits(bits), 8)));
    PutPDBits(image, o, bits, b, p);
  };
  auto put_float = [&](float f) { PutPDBits(image, Little_Endian(Float_Bits(f), 4), 32, b, p); };
  auto put_bit = [&](bool on) {
    // Sets the bit only when octet p exists in the image.
    if (static_cast<size_t>(p) < image.size()) Set_Bit(image, static_cast<int64_t>(p) * 8 + b, on);
  };

  // A text equal to a label writes that label's stored value; when the row's list for its kind has
  // no entry j, the text is parsed by type instead.
  const auto label = std::find(row.StrDicretoFinal.begin(), row.StrDicretoFinal.end(), text);
  if (label != row.StrDicretoFinal.end()) {
    const size_t j = static_cast<size_t>(label - row.StrDicretoFinal.begin());
    if (row.isBoolean && j < row.BoolValue.size()) return put_bit(row.BoolValue[j]);
    if (row.isInteger && j < row.IntValue.size()) return put_int(row.IntValue[j]);
    if (row.isFloat && j < row.FloatValue.size()) return put_float(row.FloatValue[j]);
  }
  if (!S) return;
  switch (S->ActualSimpleDataType) {
    case asdtBooleanT: {
      const std::string t = Upper_Case(text);
      put_bit(t == "1" || t == "TRUE");
      return;
    }
    case asdtUIntegerT:
    case asdtIntegerT: {
      float number = 0;
      if (!Str_To_Float_Sep(text, sep, number)) return;
      // Scales back to the raw value, e.g. 25 with Offset 5 and Gradient 0.5 gives 40; a NaN
      // result writes nothing.
      const auto x = Round_Even((static_cast<double>(number) - row.Offset) / row.Gradient);
      if (x) put_int(*x);
      return;
    }
    case asdtFloat32T: {
      float number = 0;
      if (!Str_To_Float_Sep(text, sep, number)) return;
      // Float32 values are scaled back without rounding.
      put_float(static_cast<float>((number - row.Offset) / row.Gradient));
      return;
    }
    case asdtStringT: {
      std::vector<uint8_t> o;
      const int64_t n = std::max(S->FixedLength, 0) / 8;
      // Only whole octets of FixedLength are written, the encoded text truncated or zero-padded to
      // that many.
      if (n <= Live_Data_Max_Octets && StringToFixedBytes(text, S->Encodig, static_cast<int>(n), o))
        PutPDBits(image, o, static_cast<int>(n * 8), b, p);
      return;
    }
    case asdtOctetStringT: {
      std::vector<uint8_t> o;
      const int64_t n = std::max(S->FixedLength, 0) / 8;
      if (n <= Live_Data_Max_Octets && HexToFixedBytes(text, static_cast<int>(n), o))
        PutPDBits(image, o, static_cast<int>(n * 8), b, p);
      return;
    }
    default: return;
  }
}
}  // namespace

bool BuildPDOutImage(const TRowPDList& rows, const std::vector<std::string>& values, char sep,
                     std::vector<uint8_t>& image) {
  image.clear();
  if (rows.empty()) return true;
  // The size comes from the first row's types alone; a null first row gives size 0, so nothing
  // gets written.
  const int64_t size = rows.front() ? GetPDOutSize(rows.front()->DT, rows.front()->SDT) : 0;
  if (!In_Bounds(size)) return false;
  image.assign(static_cast<size_t>(size), 0);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i]) Put_Label_Or_Value(*rows[i], i < values.size() ? values[i] : std::string(), sep, image);
  return true;
}

bool BuildPDOutData(const TRowPDList& rows, const std::vector<std::string>& values, char sep,
                    std::vector<uint8_t>& octets) {
  if (!BuildPDOutImage(rows, values, sep, octets)) return false;
  // Image octet 0, the least significant, becomes the last octet sent, e.g. image {0x34, 0x12}
  // travels as 12 34.
  std::reverse(octets.begin(), octets.end());
  return true;
}

bool Is_Hex_Text(std::string_view s) {
  // An empty text counts as hexadecimal, since all_of holds over no characters.
  return std::all_of(s.begin(), s.end(), [](char c) { return Hex_Digit(c) >= 0; });
}
