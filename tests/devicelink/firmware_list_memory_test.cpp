// The local firmware list read with little memory left: a child process
// whose address space may grow by only so much reads a 40 MiB list. This is
// a program of its own: no other thread has run in it when the child is
// forked, so every allocation of the child comes from the main heap or a new
// mapping, both of which the limit counts (a thread's malloc arena keeps
// reserved address space that would be room the limit does not see).
// AddressSanitizer reserves more address space than the limit allows: the
// normal build runs these cases.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devicelink/UFirmware_Road.h"
#include "platform/Xml_File.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using namespace fwroad;
using testsupport::Temp_Dir;

#ifndef ARBOLYN_TEST_ASAN

namespace {

// A list of about `bytes` bytes written piece by piece (the test itself
// never holds it): many entries, or one entry whose file name is one long
// text; its newest usable entry is hub_9_9.bin, version 9.9.
void Write_Large_List(const std::string& path, std::size_t bytes, bool one_long_text) {
  std::ofstream out(path, std::ios::binary);
  out << R"({"versions":[)";
  if (one_long_text) {
    out << R"({"file_name":")";
    const std::string piece(1 << 20, 'x');
    for (std::size_t n = 0; n < bytes; n += piece.size()) out << piece;
    out << R"(","version":"1.0"},)";
  } else {
    const std::string entry = R"({"file_name":"hub_1_0.bin","version":"1.0"},)";
    for (std::size_t n = 0; n < bytes; n += entry.size()) out << entry;
  }
  out << R"({"file_name":"hub_9_9.bin","version":"9.9"}]})";
  ASSERT_TRUE(out.good());
}

}  // namespace

// A 40 MiB local list read in a child whose address space may grow by less
// than the list needs: a message naming the list and the reason, never an
// abort. The list's number of entries costs no memory beyond its text.
TEST(Firmware_Road_Memory, A_Large_Local_List_Under_A_Small_Address_Space) {
  Temp_Dir dir;
  const std::string hub = dir.path() + "/Hub/";
  const std::string list = hub + "versions.json";
  const std::string no_memory =
      "Check for version offline...Not Available [" + list + ": " + plat::Out_Of_Memory_Reason() + "]";
  const struct Case {
    const char* what;
    bool one_long_text;
    std::size_t room;  // how far the child's address space may grow
    std::vector<std::string> lines;  // after the first two
  } cases[] = {
      {"less room than the list's text", false, std::size_t{16} << 20, {no_memory}},
      {"room for the text, not for a copy of its one long text", true, std::size_t{64} << 20, {no_memory}},
      {"room for the text: its many entries are read", false, std::size_t{64} << 20,
       {"Check for version offline...9.9", "Firmware file " + hub + "hub_9_9.bin not found...Update not started"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(hub);
    fs::create_directories(hub);
    Write_Large_List(list, std::size_t{40} << 20, c.one_long_text);
    ASSERT_GE(fs::file_size(list), std::size_t{40} << 20);
    const std::string report = testsupport::In_Address_Limited_Child(c.room, [&]() -> std::string {
      std::vector<std::string> lines;
      Firmware_Road_Parts parts;
      parts.log.clear = [&] { lines.clear(); };
      parts.log.add = [&](const std::string& l) {
        lines.push_back(l);
        return static_cast<int>(lines.size()) - 1;
      };
      parts.log.replace = [&](int i, const std::string& l) { lines.at(i) = l; };
      parts.pinger = nullptr;  // no internet
      parts.ask = [](const std::string&) { return plat::Msg_Answer::No; };
      parts.show_error = [](const std::string&) {};
      parts.hub_folder = hub;
      parts.program_folder = dir.path();
      const Firmware_Road_Result r = Check_Online_Firmware(parts, "1.4");
      std::vector<std::string> expected = {"Firmware Update Start...", "Check Internet Connection...Not Available"};
      expected.insert(expected.end(), c.lines.begin(), c.lines.end());
      if (lines == expected && !r.job_written) return "";
      std::string got = "lines:";
      for (const auto& l : lines) got += "\n" + l;
      return got;
    });
    EXPECT_EQ(report, "");
  }
}

#endif  // ARBOLYN_TEST_ASAN
