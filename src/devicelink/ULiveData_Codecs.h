#pragma once
// Conversions between the gateway's hexadecimal data and typed IO-Link
// values.
//
// Wire order: the digits list a variable's octets as the device transmits
// them, most significant first. Little-endian image: the same octets
// reversed, so that bit offset k (the numbering of record-item bit offsets in
// a device description, 0 = least significant bit of the variable) is bit
// k mod 8 of image octet k div 8. Bits beyond an image read as 0 and are
// never written. The functions are pure apart from the image they are told
// to change; none makes an array longer than Live_Data_Max_Octets from a
// length it is given.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "devicelink/URow_PD_Object.h"

struct TDataType;
struct TSimpleDataType;
struct TMenuSetVar;

// Most octets one live-data answer can carry: (8192 - 17) / 2. A parameter whose octet
// count lies above it (or below 0) is neither read nor written, and no codec
// makes an octet array longer than this from a length in a device
// description.
inline constexpr int Live_Data_Max_Octets = 4087;

// --- Hexadecimal text to octets ------------------------------------------------
// Pairs from the start; pair k goes to image octet count - 1 - k; a pair that
// is not two hexadecimal digits gives 0, a last single digit is ignored.
// Returns the octet count.
int HexToReversedBytes(std::string_view text, std::vector<uint8_t>& image);
// Process-data inputs in wire order: a text of odd length gets a leading
// "0"; pair k goes to octet k of `pd_in` (a pair that is not hexadecimal
// gives 0); pairs beyond its end are ignored, octets beyond the text keep
// their content.
void HexToProcessDataIn(std::string_view text, std::span<uint8_t> pd_in);
// Appends one octet per hexadecimal pair (a last single digit as one digit);
// pairs that are not hexadecimal are skipped.
void HexToBytes(std::string_view text, std::vector<uint8_t>& out);
// `count` octets, 0 at first, filled from position 0 by the hexadecimal pairs
// of the trimmed text (a last single digit as one digit); pairs that are not
// hexadecimal are skipped and use no position. False (and `out` empty) for a
// count out of bounds.
bool HexToFixedBytes(std::string_view text, int count, std::vector<uint8_t>& out);
// True when every character is a hexadecimal digit (either case).
bool Is_Hex_Text(std::string_view text);
// Eight hexadecimal digits, most significant first, as the bit pattern of a
// 32-bit float; none for any other text.
std::optional<float> HexToSingle(std::string_view text);
// The float's bit pattern as eight upper-case digits, most significant first.
std::string SingleToHex(float value);

// Upper-case hexadecimal digits of octets, in order.
std::string Octets_To_Hex(const uint8_t* data, size_t size);

// --- Numbers ---------------------------------------------------------------------
// N 1..63: the N lowest bits, sign-extended from bit N - 1; N >= 64 the value
// unchanged; N <= 0: 0.
int64_t SignExtend(int N, uint64_t value);

// --- Bit fields of a little-endian image (k offset, N length in bits) -------------
bool GetBoolVal(std::span<const uint8_t> image, int k);
int64_t GetInt64Val(std::span<const uint8_t> image, int k, int N);
uint64_t GetUInt64Val(std::span<const uint8_t> image, int k, int N);
float GetFloat32Val(std::span<const uint8_t> image, int k);
// (fixed_bits + 7) / 8 octets, octet i the 8-bit field at k + 8i. False (and
// `out` empty) when that count is out of bounds.
bool GetOctectStringVal(std::span<const uint8_t> image, int k, int fixed_bits, std::vector<uint8_t>& out);
// The same octets decoded with the named encoding. False for a count out of
// bounds or an encoding the system does not know.
bool GetStringVal(std::span<const uint8_t> image, int k, int fixed_bits, const std::string& encoding,
                  std::string& out);

// --- Texts -------------------------------------------------------------------------
// Octets to text in the named encoding (octets 0 stay in the text). False for
// an unknown encoding.
bool BytesToString(std::span<const uint8_t> octets, const std::string& encoding, std::string& out);
// The text's octets in the named encoding. False for an unknown encoding.
bool GetArrayFromString(const std::string& text, const std::string& encoding, std::vector<uint8_t>& out);
// The first NumByte octets of the text in the encoding, two upper-case digits
// each, padded with "00" up to NumByte octets. False for an unknown encoding
// or NumByte out of bounds.
bool GetString(const std::string& text, int NumByte, const std::string& encoding, std::string& hex);
// `count` octets, 0 at first, the text's octets copied from position 0 (at
// most count). False for an unknown encoding or a count out of bounds.
bool StringToFixedBytes(const std::string& text, const std::string& encoding, int count,
                        std::vector<uint8_t>& out);

// --- Writing bits ------------------------------------------------------------------
// Bit i (0..N-1) of `data` (bit i mod 8 of octet i div 8; 0 beyond it) goes
// to image bit k + i; positions beyond the image are dropped.
void PutBits(std::span<uint8_t> image, std::span<const uint8_t> data, int N, int k);
// Bit i of `data` goes to bit b of output octet p, b and p then moving on
// (after bit 7, bit 0 of the next octet). Positions beyond the output are
// dropped.
void PutPDBits(std::span<uint8_t> out, std::span<const uint8_t> data, int N, int b, int p);

// --- Process-data outputs ------------------------------------------------------------
// Octets of the output image for the process data's data type and the simple
// type of its first item: simple types by the type (BooleanT 1, integers
// (bits + 7) / 8, Float32T 4, StringT and OctetStringT the fixed length,
// TimeSpanT 8, else 0); a record (its bit length + 7) / 8; an array its count
// times the element's size (Booleans as bits). 0 for anything else.
int64_t GetPDOutSize(const TDataType* DT, const TSimpleDataType* SDT);
// The little-endian output image from the output rows and the texts of their
// Value cells (`values[i]` for row i; missing texts are empty), numbers read
// with the decimal separator `sep`. Each row writes its value at its
// BitOffset: a label text its label's value, else the text by the row's
// type, scaled back by the row's gradient and offset. No rows: an empty
// image. False (empty image) when the size is out of bounds.
bool BuildPDOutImage(const TRowPDList& rows, const std::vector<std::string>& values, char sep,
                     std::vector<uint8_t>& image);
// The octets of a process-data write: the image of BuildPDOutImage reversed,
// so that they travel most significant octet first, like parameters.
bool BuildPDOutData(const TRowPDList& rows, const std::vector<std::string>& values, char sep,
                    std::vector<uint8_t>& octets);
