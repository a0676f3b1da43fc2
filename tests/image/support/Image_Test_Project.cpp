/*
 * Sets up a temporary project folder for image-build tests and gives helpers to write its files
 * and read what a build leaves in its bin folder. The constructor sets Device_Model, Project_Name
 * and Project_Path to the temporary folder and calls Set_Files, and the destructor clears
 * Project_Path and calls Set_Files again. The free functions build channel-file XML pieces, turn
 * hex text into bytes, and read little-endian words and byte sums from bank contents.
 */
#include "image/support/Image_Test_Project.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "common/UComon.h"
#include "common/UProject.h"

namespace imagetest {

namespace {
// Escapes &, <, > and " so a value can sit in element text or a double-quoted attribute, so a<b
// becomes a&lt;b; every other character passes through unchanged.
std::string Escape(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == '&') o += "&amp;";
    else if (c == '<') o += "&lt;";
    else if (c == '>') o += "&gt;";
    else if (c == '"') o += "&quot;";
    else o.push_back(c);
  }
  return o;
}
}  // namespace

Test_Project::Test_Project(int model, bool with_bin) {
  Device_Model = model;
  Project_Name = "Image_Test";
  Project_Path = dir_.path();
  Set_Files();
  // The bin folder is made only on request; without it Bin_Files returns an empty list.
  if (with_bin) std::filesystem::create_directories(dir_.path() + "/bin");
}

Test_Project::~Test_Project() {
  // Path is cleared before Set_Files so the derived file paths no longer point into the temporary
  // folder, which is removed with dir_.
  Project_Path.clear();
  Set_Files();
}

bool Test_Project::Bin_Exists(const std::string& name) const { return std::filesystem::exists(Bin_Path(name)); }

std::vector<uint8_t> Test_Project::Bin(const std::string& name) const {
  const std::string s = testsupport::Read_Text(Bin_Path(name));
  return std::vector<uint8_t>(s.begin(), s.end());
}

std::vector<std::string> Test_Project::Bin_Files() const {
  std::vector<std::string> names;
  // The error_code overload makes a missing bin folder end the loop instead of throwing.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path() + "/bin", ec))
    names.push_back(e.path().filename().string());
  // Sorted because directory iteration order is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

void Test_Project::Write_ParGen(const std::vector<std::pair<std::string, std::string>>& keys) const {
  std::string xml = "<Par_Gen>\n";
  // Keys become element names unescaped; only values are escaped, and an empty list writes just
  // the root element.
  for (const auto& [k, v] : keys) xml += "  <" + k + ">" + Escape(v) + "</" + k + ">\n";
  xml += "</Par_Gen>\n";
  testsupport::Write_Text(dir_.path() + "/ParGen.xml", xml);
}

void Test_Project::Write_File(const std::string& relative, const std::string& content) const {
  const std::filesystem::path path = std::filesystem::path(dir_.path()) / relative;
  std::filesystem::create_directories(path.parent_path());
  testsupport::Write_Text(path.string(), content);
}

void Test_Project::Write_Channel_File(const std::string& ports) const {
  Write_File("IOLink_SetAccess.xml",
             "<IO-Link>\n<!--SW_VERSION = 1.001-->\n<IO-Link_Channels>\n" + ports + "</IO-Link_Channels>\n</IO-Link>\n");
}

void Test_Project::Add_IODD(const std::string& name) const {
  Write_File("IODD/" + name, "<IODevice/>\n");
}

namespace {
std::string Attr(const char* name, const char* value) {
  // A null value leaves the attribute out entirely.
  return value ? std::string(" ") + name + "=\"" + Escape(value) + "\"" : std::string();
}
}  // namespace

std::string Channel_Xml(const char* file_name, const char* pin4_mode, const std::string& pd_in,
                        const std::string& pd_out) {
  return "<Channel><IODD_File" + Attr("FileName", file_name) + Attr("Pin4Mode", pin4_mode) +
         " ReadPin2=\"N\" Pin4Pos=\"0\" Pin4Bit=\"0\"/><ProcessData><processDataCondition>0</processDataCondition><ProcessDataIn>" + pd_in +
         "</ProcessDataIn><ProcessDataOut>" + pd_out + "</ProcessDataOut></ProcessData></Channel>\n";
}

std::string PD_Xml(const char* position, const char* bit_length) {
  return "<PD_Record VariableId=\"V_PD\"" + Attr("BitLength", bit_length) + Attr("Position", position) +
         " Bit=\"0\" Offset=\"0\"/>";
}

std::vector<uint8_t> Hex(const std::string& text) {
  std::istringstream in(text);
  std::vector<uint8_t> b;
  std::string byte;
  while (in >> byte) {
    // The previous byte becomes the repeat count: "0A x FF" pushes 0x0A, pops it, then appends ten
    // 0xFF bytes; an "x" with nothing before it goes to stoul, which throws.
    if (byte == "x" && !b.empty()) {
      std::string value;
      in >> value;
      const uint8_t v = static_cast<uint8_t>(std::stoul(value, nullptr, 16));
      const size_t n = b.back();  // the count was read as a byte
      b.pop_back();
      b.insert(b.end(), n, v);
      continue;
    }
    b.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
  }
  return b;
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& b, size_t from, size_t n) {
  // Requires from + n to be no more than b.size().
  return std::vector<uint8_t>(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + n));
}

uint32_t U32_At(const std::vector<uint8_t>& b, size_t o) {
  // Fewer than four bytes left gives a fixed marker value instead of reading past the end.
  if (o + 4 > b.size()) return 0xDEADBEEF;
  // Bytes 01 02 03 04 give 0x04030201.
  return static_cast<uint32_t>(b[o]) | (static_cast<uint32_t>(b[o + 1]) << 8) |
         (static_cast<uint32_t>(b[o + 2]) << 16) | (static_cast<uint32_t>(b[o + 3]) << 24);
}

uint32_t Sum_2044(const std::vector<uint8_t>& b) {
  uint32_t s = 0;
  // A vector shorter than 2044 bytes is summed whole.
  for (size_t i = 0; i < 2044 && i < b.size(); ++i) s += b[i];
  return s;
}

}  // namespace imagetest
