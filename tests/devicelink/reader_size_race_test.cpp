// A file that changes size while it is read never gets past the size limit:
// each reader opens the file once, checks the size of what it opened and
// reads no more than the limit allows. The file flips between exactly the
// limit and the limit plus 4 KiB. At the limit it ends inside an unclosed
// comment (not well-formed: refused); the 4 KiB closes the comment, so that
// a reader that took the longer file would load it. A reader that loads the
// file at all has therefore read past the limit.
//
// Which of the two files a read meets depends on how the threads interleave,
// so the race asserts only what holds whichever it meets: nothing is loaded.
// That the longer file is refused by its size is shown on that file itself,
// before the race, with nothing changing it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "devicelink/ULive_View.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "platform/Xml_File.h"
#include "support/Test_Support.h"

namespace {

constexpr size_t kTail = 4096;
constexpr int kAttempts = 24;  // reads of the flipping file per reader

// What one read of the flipping file gave.
struct Outcome {
  bool loaded = false;      // the reader took the file (or, for raw bytes, more than the limit)
  bool too_large = false;   // refused by its size
};

struct Reader {
  const char* name;
  std::string head;  // the document up to the comment that runs to the limit
  std::string file;  // the name the reader looks for
  std::function<Outcome(const std::string& path)> read;
  bool says_why = true;  // the reader gives the reason of a refusal
  bool loads = true;     // a small whole document counts as loaded (raw bytes only count past the limit)
};

std::string Device_Head() {
  std::string text = testsupport::Read_Text(testsupport::Fixture("iodd/edge_device.xml"));
  if (text.rfind("<?xml", 0) == 0) text = text.substr(text.find("?>") + 2);
  return text;
}

std::vector<Reader> Readers(const std::string& folder) {
  const std::string device = Device_Head();
  return {
      {"raw bytes", device, "doc.xml",
       [](const std::string& path) {
         std::string content, reason;
         const bool read = plat::Read_File(path, content, &reason);
         return Outcome{read && content.size() > plat::Max_File_Size, plat::Is_Too_Large_Reason(reason)};
       },
       true, false},
      {"shared loader", device, "doc.xml",
       [](const std::string& path) {
         pugi::xml_document doc;
         std::string reason;
         const bool loaded = plat::Xml_Load(doc, path, &reason);
         return Outcome{loaded, plat::Is_Too_Large_Reason(reason)};
       }},
      {"IODD reader", device, "doc.xml",
       [](const std::string& path) {
         TIODD iodd;
         iodd.Decode_IODD(path, true, false);
         return Outcome{iodd.Well_Formed(), plat::Is_Too_Large_Reason(iodd.Decode_Error())};
       }},
      {"standard definitions", "<IODDStandardDefinitions/>", "IODD-StandardDefinitions1.1.xml",
       [folder](const std::string&) {
         TIODD iodd;
         iodd.StandardDef_Path = folder + "/";
         iodd.Decode_IODD(testsupport::Fixture("iodd/edge_device.xml"), false, false);
         return Outcome{!iodd.StandardDef_Missing(), plat::Is_Too_Large_Reason(iodd.StandardDef_Error())};
       }},
      {"live view identity", device, "doc.xml",
       [](const std::string& path) { return Outcome{CheckIODDwithVendorDevice(path, 42, 0x0101), false}; }, false},
  };
}

// Writes `head` + "<!--" + filler up to exactly Max_File_Size bytes.
void Write_At_Limit(const std::string& path, const std::string& head) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  std::string block = head + "<!--";
  block.resize(1 << 20, 'x');
  size_t written = 0;
  while (written < plat::Max_File_Size) {
    ASSERT_EQ(::write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
    written += block.size();
    if (written == block.size()) block.assign(block.size(), 'x');
  }
  ::close(fd);
}

// The tail that closes the comment: kTail bytes.
std::string Closing_Tail() {
  std::string tail(kTail - 4, 'x');
  return tail + "-->\n";
}

}  // namespace

// One test per reader, so that ctest may run the readers side by side.
class Reader_Size_Race : public testing::TestWithParam<size_t> {};

TEST_P(Reader_Size_Race, A_File_Flipping_Across_The_Limit_Is_Never_Loaded_Over_It) {
  testsupport::Temp_Dir dir;
  const std::string tail = Closing_Tail();
  const std::vector<Reader> readers = Readers(dir.path());
  {
    const Reader& r = readers.at(GetParam());
    SCOPED_TRACE(r.name);
    const std::string path = dir.file(r.file);

    // The reader's signal is real: the same document, small and whole, loads.
    testsupport::Write_Text(path, r.head + "<!--" + tail);
    ASSERT_EQ(r.read(path).loaded, r.loads);

    Write_At_Limit(path, r.head);
    // The longer file, standing still: refused, and by its size where the
    // reader says why.
    {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(plat::Max_File_Size)),
                static_cast<ssize_t>(tail.size()));
      ::close(fd);
      const Outcome o = r.read(path);
      EXPECT_FALSE(o.loaded);
      EXPECT_EQ(o.too_large, r.says_why);
    }
    // At the limit: read whole and refused, never for its size.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(plat::Max_File_Size)), 0);
    {
      const Outcome o = r.read(path);
      EXPECT_FALSE(o.loaded);
      EXPECT_FALSE(o.too_large);
    }

    std::atomic<bool> stop{false};
    std::atomic<long> flips{0};
    std::thread flipper([&] {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) return;
      const off_t limit = static_cast<off_t>(plat::Max_File_Size);
      while (!stop.load()) {
        if (::pwrite(fd, tail.data(), tail.size(), limit) != static_cast<ssize_t>(tail.size())) break;
        if (::ftruncate(fd, limit) != 0) break;
        flips.fetch_add(1);
      }
      ::close(fd);
    });
    const bool flipping = testsupport::Wait_Until([&] { return flips.load() > 0; });
    int loaded = 0;
    for (int attempt = 0; flipping && attempt < kAttempts; ++attempt) loaded += r.read(path).loaded;
    stop = true;
    flipper.join();
    ASSERT_TRUE(flipping) << "the file never changed its size";
    EXPECT_EQ(loaded, 0);
  }
}

// Every reader of Readers(), named after it.
INSTANTIATE_TEST_SUITE_P(Each_Reader, Reader_Size_Race, testing::Range<size_t>(0, Readers("").size()),
                         [](const testing::TestParamInfo<size_t>& p) {
                           std::string name = Readers("").at(p.param).name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });
