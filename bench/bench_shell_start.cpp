// Start-up costs of the shell: the language load with a full translation,
// the settings file, and the integer parser and bit readers used in loops.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"
#include "common/USettings.h"

namespace {

// A scratch program folder, removed when the benchmark ends.
struct Scratch_Folder {
  std::string path;
  Scratch_Folder() {
    // The process id in the name keeps parallel runs apart; LANGUAGE is created at once for the
    // translation file.
    auto p = std::filesystem::temp_directory_path() / ("arbolyn_bench_shell_" + std::to_string(::getpid()));
    std::filesystem::create_directories(p / "LANGUAGE");
    path = p.string();
  }
  ~Scratch_Folder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(path, ec);
  }
};

std::string Bench_Folder() {
  // Function-local static: created on the first call and removed at program exit.
  static const Scratch_Folder dir;
  return dir.path;
}

// A translation of every number, written as UTF-16LE.
void Write_Full_Translation() {
  std::string utf8;
  for (int n = 0; n < UI_Texts_Count; ++n)
    utf8 += "STR" + std::to_string(n) + " = Testo numero " + std::to_string(n) + " \xC2\xB6 con coda\xC2\xB6 /#/ nota\r\n";
  // FF FE is the UTF-16LE byte-order mark; each kept UTF-8 byte becomes one unit by appending a
  // zero high byte.
  std::string bytes = "\xFF\xFE";
  for (unsigned char c : utf8) {  // ASCII and U+00B6 only
    // Skipping the lead byte C2 leaves B6, which followed by 00 is U+00B6 in UTF-16LE.
    if (c == 0xC2) continue;
    bytes += static_cast<char>(c);
    bytes += '\0';
  }
  plat::Write_File_Atomic(Bench_Folder() + "/LANGUAGE/Italiano.lng", bytes);
}

void BM_Load_Language_Full_File(benchmark::State& state) {
  Set_Program_Folders(Bench_Folder());
  Write_Full_Translation();
  for (auto _ : state) {
    // Language is set before each load, so every iteration repeats the same work.
    Language = "Italiano";
    Load_Language();
    benchmark::DoNotOptimize(UI_Texts.data());
  }
}
BENCHMARK(BM_Load_Language_Full_File)->Unit(benchmark::kMillisecond);

void BM_Load_Language_Builtin_Only(benchmark::State& state) {
  Set_Program_Folders(Bench_Folder());
  for (auto _ : state) {
    Language = "Missing";
    Load_Language();
    benchmark::DoNotOptimize(UI_Texts.data());
  }
}
BENCHMARK(BM_Load_Language_Builtin_Only)->Unit(benchmark::kMicrosecond);

void BM_Settings_Save_And_Read(benchmark::State& state) {
  Set_Program_Folders(Bench_Folder());
  for (auto _ : state) {
    Save_Setting();
    Read_Setting();
  }
}
BENCHMARK(BM_Settings_Save_And_Read)->Unit(benchmark::kMicrosecond);

void BM_Parse_Int(benchmark::State& state) {
  // Decimal, blank-led, the three hex prefixes, two failures and INT32_MAX, so both the success
  // and failure paths are timed.
  const std::vector<std::string> texts = {"12", "  -7", "$1F", "0x181", "x10", "bad", "2147483647"};
  for (auto _ : state)
    for (const auto& t : texts) benchmark::DoNotOptimize(Parse_Int(t));
}
BENCHMARK(BM_Parse_Int);

void BM_Get_Bits_Unsigned(benchmark::State& state) {
  std::vector<uint8_t> pd(32, 0xA5);
  for (auto _ : state)
    for (int p = 0; p < 192; p += 3) benchmark::DoNotOptimize(Get_Bits_Unsigned(pd, p, 13));
}
BENCHMARK(BM_Get_Bits_Unsigned);

}  // namespace
