// Documents that a lenient parser would take but that are not well-formed:
// refused by the shared loader and by the IODD reader alike, with the reason
// the reader shows beside the file's name. Real device descriptions, which
// have a declaration and comments outside their root, still load.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "iolink/UIOLink_IODD_Decode.h"
#include "platform/Xml_File.h"
#include "support/Test_Support.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char* kReal = "Balluff-BCS_R08RRE-PIM80C-20150206-IODD1.1.xml";

std::string Real_Text() { return testsupport::Read_Text(testsupport::Shared_Fixture("iodd/devices/") + kReal); }

// The real description without its declaration (as a second copy glued on).
std::string Without_Declaration(const std::string& text) {
  const size_t end = text.find("?>");
  return text.rfind("<?xml", 0) == 0 && end != std::string::npos ? text.substr(end + 2) : text;
}

struct Malformed {
  const char* name;
  std::string text;
  const char* reason;  // part of the reason both readers give
};

std::vector<Malformed> Cases() {
  const char* device =
      "<IODevice><ProfileBody><DeviceIdentity vendorId=\"888\" deviceId=\"1\"/></ProfileBody></IODevice>";
  std::vector<Malformed> cases = {
      {"two roots", std::string(device) + "<IODevice/>", "a second top-level element <IODevice>"},
      {"text before the root", std::string("garbage ") + device, "text outside its root element"},
      {"text after the root", std::string(device) + "\n trailing words\n", "text outside its root element"},
      {"character data after the root", std::string(device) + "&amp;", "text outside its root element"},
      {"repeated attribute",
       "<IODevice><ProfileBody><DeviceIdentity vendorId=\"888\" vendorId=\"999\"/></ProfileBody></IODevice>",
       "element <DeviceIdentity> has the attribute vendorId more than once"},
      {"repeated attribute on the root", "<IODevice a=\"1\" b=\"2\" a=\"3\"/>",
       "element <IODevice> has the attribute a more than once"},
  };
  if (testsupport::Shared_Fixtures_Present()) {
    const std::string real = Real_Text();
    cases.push_back({"the same IODD twice", real + real, "a second top-level element <IODevice>"});
    cases.push_back({"the same IODD twice, one declaration", real + Without_Declaration(real),
                     "a second top-level element <IODevice>"});
  }
  return cases;
}

}  // namespace

TEST(Strict_Xml, Malformed_Documents_Are_Refused_By_The_Shared_Loader_And_The_IODD_Reader) {
  testsupport::Temp_Dir dir;
  for (const Malformed& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("doc.xml");
    testsupport::Write_Text(path, c.text);

    pugi::xml_document doc;
    std::string reason;
    EXPECT_FALSE(plat::Xml_Load_String(doc, c.text, &reason));
    EXPECT_TRUE(Contains(reason, c.reason)) << reason;
    reason.clear();
    EXPECT_FALSE(plat::Xml_Load(doc, path, &reason));
    const std::string message = plat::Cannot_Read_Message(path, reason);
    EXPECT_TRUE(Contains(message, "\"" + path + "\"") && Contains(message, c.reason)) << message;

    for (const bool simple : {true, false}) {
      TIODD from_file;
      EXPECT_FALSE(from_file.Decode_IODD(path, simple, false));
      EXPECT_FALSE(from_file.Well_Formed());
      EXPECT_TRUE(Contains(from_file.Decode_Error(), c.reason)) << from_file.Decode_Error();
      TIODD from_text;
      EXPECT_FALSE(from_text.Decode_IODD_Text(c.text, path, simple, false));
      EXPECT_TRUE(Contains(from_text.Decode_Error(), c.reason)) << from_text.Decode_Error();
    }
  }
}

TEST(Strict_Xml, Declarations_Comments_Instructions_And_Blanks_Outside_The_Root_Are_Fine) {
  const std::string text =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- made by hand -->\r\n<?style x?>\n"
      "<Root a=\"1\" b=\"2\"><Child a=\"1\"/><Child a=\"2\"/></Root>\r\n<!--SW_VERSION = 1.0-->\n  \t\n";
  pugi::xml_document doc;
  std::string reason;
  EXPECT_TRUE(plat::Xml_Load_String(doc, text, &reason)) << reason;
  EXPECT_STREQ(plat::Xml_Root(doc).name(), "Root");
  // The same attribute name on different elements is no repetition.
  EXPECT_EQ(plat::Xml_Root(doc).last_child().attribute("a").as_int(), 2);
}

TEST(Strict_Xml, A_Deep_Document_Is_Checked_Without_Exhausting_The_Stack) {
  const int depth = 200000;
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<e>";
  text += "<e x=\"1\" x=\"2\"/>";
  for (int i = 0; i < depth; ++i) text += "</e>";
  pugi::xml_document doc;
  std::string reason;
  EXPECT_FALSE(plat::Xml_Load_String(doc, text, &reason));
  EXPECT_TRUE(Contains(reason, "the attribute x more than once")) << reason;
}

TEST(Strict_Xml, Every_Real_Description_Still_Loads_And_Decodes) {
  ARBOLYN_NEED_SHARED_FIXTURES();
  size_t devices = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testsupport::Shared_Fixture("iodd/devices"))) {
    const std::string path = entry.path().string();
    if (entry.path().extension() != ".xml") continue;
    SCOPED_TRACE(path);
    pugi::xml_document doc;
    std::string reason;
    ASSERT_TRUE(plat::Xml_Load(doc, path, &reason)) << reason;
    if (std::string(plat::Xml_Root(doc).name()) != "IODevice") continue;  // an external language file
    TIODD iodd;
    iodd.StandardDef_Path = testsupport::Shared_Fixture("iodd/stadef") + "/";
    EXPECT_TRUE(iodd.Decode_IODD(path, false, true)) << iodd.Decode_Error();
    ++devices;
  }
  EXPECT_GE(devices, 15u);
}

// Elements of few and of many attributes, with names alike in length and in
// their first and last letters: only a name that is there twice is refused,
// wherever the two stand.
TEST(Strict_Xml, A_Repeated_Attribute_Is_Found_Among_Few_And_Among_Many) {
  // Names that share their first four characters and differ at the fifth
  // ("a1000z", "a1010z") or only at their end, in one length or another
  // ("Address_B2", "Address_B12").
  const auto name = [](int i) {
    return i % 2 ? "a" + std::to_string(1000 + i) + "z" : "Address_B" + std::to_string(i);
  };
  struct Case {
    int count;    // attributes of distinct names
    int repeat;   // index of the name written again at the end, or -1
  };
  const Case cases[] = {{2, -1}, {2, 0}, {2, 1}, {31, -1}, {31, 0}, {31, 30}, {32, -1}, {32, 31},
                        {33, -1}, {33, 0}, {33, 32}, {40, 17}, {200, -1}, {200, 0}, {200, 199}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " attributes, repeat " + std::to_string(c.repeat));
    std::string text = "<Root><Row";
    for (int i = 0; i < c.count; ++i) text += " " + name(i) + "=\"" + std::to_string(i) + "\"";
    if (c.repeat >= 0) text += " " + name(c.repeat) + "=\"again\"";
    text += "/><Row " + name(0) + "=\"1\"/></Root>";
    pugi::xml_document doc;
    std::string reason;
    EXPECT_EQ(plat::Xml_Load_String(doc, text, &reason), c.repeat < 0) << reason;
    if (c.repeat >= 0)
      EXPECT_TRUE(Contains(reason, "element <Row> has the attribute " + name(c.repeat) + " more than once")) << reason;
  }
}
