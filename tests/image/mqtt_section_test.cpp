// The MQTT section: layout and bytes as the gateway reads them (expected
// bytes written out by hand), the reader's guards and stops, texts in UTF-8,
// the bound of the serializer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/Image_Error.h"
#include "image/MQTT_Section.h"
#include "image/USaveBincc.h"
#include "platform/Messages.h"
#include "image/support/Image_Test_Project.h"
#include "common/UConverters.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

using namespace testsupport;
using Bytes = std::vector<uint8_t>;
using imagetest::Hex;

namespace {

// The gateway address the section is laid out for by default. Each address field checked is A plus
// a byte offset into the section, such as A + 220 for the empty text at byte 220.
constexpr uint32_t A = 0xB0000;

// Texts lie in the section as their bytes followed by a single zero.
Bytes Text0(const std::string& s) {
  Bytes b(s.begin(), s.end());
  b.push_back(0);
  return b;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}
// A range past the end gives an empty result, so a comparison with it fails instead of reading
// outside b.
Bytes At(const Bytes& b, size_t offset, size_t n) {
  if (offset + n > b.size()) return {};
  return Bytes(b.begin() + static_cast<long>(offset), b.begin() + static_cast<long>(offset + n));
}
uint32_t U32(const Bytes& b, size_t offset) { return imagetest::U32_At(b, offset); }
// Reads 16 bits little-endian; b.at throws on an offset past the end.
uint16_t U16(const Bytes& b, size_t offset) {
  return static_cast<uint16_t>(b.at(offset) | (b.at(offset + 1) << 8));
}

// The defaults are an Int publish of Dimension 2 at Position 0, with topic "t/x", template
// "$VALUE$", mnemonic "m", and timer and change both off. Attributes put in front replace these,
// since the first of two equal attributes wins.
std::string Pub_Row(const std::string& attrs) {
  return "<row " + attrs +
         " Topic=\"t/x\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" IPAddress=\"\" "
         "InputTemplate=\"\" Template=\"$VALUE$\" OnChange=\"N\" OnTimer=\"N\" Time=\"\" Swap=\"N\" "
         "Swap_Word=\"N\" Mnemonic=\"m\"/>";
}
// The subscribe defaults use topic "s/y" and an empty mnemonic. Unlike Pub_Row, they carry Port
// and EthType and no OnChange, OnTimer or Time.
std::string Sub_Row(const std::string& attrs) {
  return "<row " + attrs +
         " Topic=\"s/y\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" IPAddress=\"\" "
         "Port=\"\" EthType=\"\" InputTemplate=\"\" Template=\"$VALUE$\" Swap=\"N\" Swap_Word=\"N\" "
         "Mnemonic=\"\"/>";
}

// A project file of rules and the section built from it.
struct Section {
  Temp_Dir dir;
  std::string path = dir.file("MQTT_Set_Topic.xml");
  // Filled by each read and written by Write. Connection fields a test sets here survive a read of
  // the rules, since Write reads again and those texts still appear.
  image::TMQTT mqtt;
  void Rules(const std::string& publish, const std::string& subscribe) {
    // Writes the file and reads it at once, so a refused file throws out of Rules.
    Write_Unique_Attributes(path, "<MQTT_Set_Topic><MQTT_Publish>" + publish + "</MQTT_Publish><MQTT_Subscribe>" + subscribe +
                         "</MQTT_Subscribe></MQTT_Set_Topic>");
    image::Read_MQTT_Set_Topic(path, mqtt);
  }
  // Lays out again (after connection texts were set) and writes at offset 0.
  Bytes Write(uint32_t address = A) {
    // Reading again replaces the rules and redoes the text layout. The 0x80000-byte buffer, with
    // its last index as the limit, holds any section these tests make, and cutting it to the
    // returned end leaves exactly the section. With no file at path, the read still succeeds with
    // no rules.
    image::Read_MQTT_Set_Topic(path, mqtt);
    Bytes buf(0x80000, 0);
    const uint32_t end = image::Write_MQTT_Section(mqtt, address, 0, buf, 0x7FFFF);
    buf.resize(end);
    return buf;
  }
  // The message of the build error, "" when the file is read.
  std::string Error(const std::string& text) {
    Write_Unique_Attributes(path, text);
    try {
      image::Read_MQTT_Set_Topic(path, mqtt);
    } catch (const image::Image_Error& e) {
      // The refusal is true of the file it names.
      EXPECT_EQ(testsupport::Refusal_Untruths(e.what()), "") << e.what();
      return e.what();
    }
    return "";
  }
};

}  // namespace

TEST(MQTTSection, EmptySectionWithoutFileOrTexts) {
  Section s;  // no file
  const Bytes b = s.Write();
  // An empty section is 220 header bytes plus one zero byte at 220, the empty text each plain text
  // address points to; hence size 221 and A + 220 at byte 8. The counts at 97 and 113 are 0, and
  // the four table addresses point at A itself.
  ASSERT_EQ(b.size(), 221u);
  EXPECT_EQ(U32(b, 8), A + 220);
  EXPECT_EQ(At(b, 14, 4), Bytes({'M', 'Q', 'T', 'C'}));
  EXPECT_EQ(At(b, 39, 4), Bytes({'M', 'Q', 'T', 'W'}));
  EXPECT_EQ(b[22], 4);  // MQTT version
  EXPECT_EQ(U32(b, 97), 0u);
  EXPECT_EQ(U32(b, 113), 0u);
  for (size_t o : {101, 105, 109, 117}) EXPECT_EQ(U32(b, o), A) << o;
  // Every MQTT string is three zero words; every plain text address the empty text.
  for (size_t o : {23, 47, 59, 73, 85, 174, 186, 200}) EXPECT_EQ(At(b, o, 12), Bytes(12, 0)) << o;
  for (size_t o : {129, 141, 149, 161, 165, 212}) EXPECT_EQ(U32(b, o), A + 220) << o;
  for (size_t o : {133, 145, 153, 216}) EXPECT_EQ(U32(b, o), 0u) << o;
  EXPECT_EQ(b[220], 0);
}

TEST(MQTTSection, ConnectionTextsLieOneAfterAnother) {
  Section s;
  image::TMQTT& m = s.mqtt;
  m.Mode = 2;
  m.Time_Poll = 10;
  m.Server_Port = 1883;
  m.Server_Address = "broker";
  m.Connect_Data.ClientID = "gw1";
  m.Connect_Data.Username = "u";
  m.TLS_Server_Cert = "CERT";
  m.NTP_Server_Address = "ntp";
  m.NTP_Server_Poll = 1000;
  const Bytes b = s.Write();
  EXPECT_EQ(At(b, 0, 14), Hex("02 00 00 00 0A 00 00 00 DD 00 0B 00 5B 07"));
  // Texts follow the header, each with its zero: "broker" at 221 to 227, "gw1" at 228 to 231, "u"
  // at 232 and 233, "CERT" at 234 to 238 (length 4 at 133), "ntp" at 239 to 242. That is why the
  // section ends at 243.
  EXPECT_EQ(At(b, 221, 7), Text0("broker"));
  EXPECT_EQ(At(b, 23, 12), Hex("E4 00 0B 00 03 00 00 00 E4 00 0B 00"));  // client id at 228, length 3
  EXPECT_EQ(At(b, 228, 4), Text0("gw1"));
  EXPECT_EQ(U32(b, 73), A + 232);  // the next text
  EXPECT_EQ(U32(b, 129), A + 234);
  EXPECT_EQ(U32(b, 133), 4u);
  EXPECT_EQ(U32(b, 165), A + 239);
  EXPECT_EQ(U32(b, 169), 1000u);
  EXPECT_EQ(b.size(), 243u);
}

TEST(MQTTSection, OnePublishRule) {
  Section s;
  s.Rules(Pub_Row(""), "");
  const Bytes b = s.Write();
  // One publish entry of 49 bytes lies at 221, then its texts: "m" at 270, "t/x" at 272, "$VALUE$"
  // at 276. That gives 221 + 49 + 2 + 4 + 8 = 284.
  ASSERT_EQ(b.size(), 284u);
  EXPECT_EQ(U32(b, 113), 1u);
  EXPECT_EQ(U32(b, 117), A + 221);
  const Bytes entry = At(b, 221, 49);
  EXPECT_EQ(U32(entry, 0), A + 270);
  EXPECT_EQ(At(entry, 4, 12), Cat({Hex("10 01 0B 00 03 00 00 00 10 01 0B 00")}));  // topic at 272
  // An address field with no text points at the empty text A + 220.
  EXPECT_EQ(U32(entry, 21), A + 220);
  EXPECT_EQ(U32(entry, 25), A + 276);
  EXPECT_EQ(U16(entry, 37), 2);
  EXPECT_EQ(U16(entry, 39), 1);
  EXPECT_EQ(At(b, 270, 14), Cat({Text0("m"), Text0("t/x"), Text0("$VALUE$")}));
  // No subscribe rule: the section's own address.
  for (size_t o : {101, 105, 109}) EXPECT_EQ(U32(b, o), A);
}

// The road's subscribe rule and publish rule, with its connection texts.
TEST(MQTTSection, RoadSectionBytes) {
  Section s;
  image::TMQTT& m = s.mqtt;
  m.Mode = 2;
  m.Time_Poll = 10;
  m.Server_Port = 1883;
  m.Server_Address = "broker";
  m.Connect_Data.ClientID = "gw1";
  m.NTP_Server_Poll = 1000;
  s.Rules(
      "<row Topic=\"t/x\" Retained=\"Y\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" Position=\"10\" IPAddress=\"\" "
      "InputTemplate=\"\" Template=\"$VALUE$\" OnChange=\"Y\" OnTimer=\"Y\" Time=\"500\" Swap=\"N\" "
      "Swap_Word=\"Y\" Mnemonic=\"m\"/>",
      "<row Topic=\"s/y\" Retained=\"\" QoS=\"0\" DataType=\"Float\" Dimension=\"4\" Position=\"20\" IPAddress=\"\" "
      "Port=\"\" EthType=\"\" InputTemplate=\"\" Template=\"v=&#13;&#10;$VALUE$\" Swap=\"Y\" Swap_Word=\"Y\" "
      "Mnemonic=\"\"/>");
  const uint32_t a = 0xA0000;
  const Bytes b = s.Write(a);
  // Laid out at 0xA0000: header to 221, then "broker" and "gw1" to 231. Next come the subscribe
  // topic table (one 12-byte MQTT string) at 232, "s/y" at 244 and four zero bytes. The 27-byte
  // subscribe entry is at 252, its template (CR LF kept) at 279, the 49-byte publish entry at 291,
  // and its three texts from 340 to 354.
  ASSERT_EQ(b.size(), 354u);
  EXPECT_EQ(At(b, 0, 35), Cat({Hex("02 00 00 00 0A 00 00 00 DD 00 0A 00 5B 07"), Bytes({'M', 'Q', 'T', 'C'}),
                               Hex("00 00 00 00 04 E4 00 0A 00 03 00 00 00 E4 00 0A 00")}));
  EXPECT_EQ(At(b, 97, 24), Hex("01 00 00 00 E8 00 0A 00 F8 00 0A 00 FC 00 0A 00 01 00 00 00 23 01 0A 00"));
  EXPECT_EQ(At(b, 221, 31), Cat({Text0("broker"), Text0("gw1"), Hex("F4 00 0A 00 03 00 00 00 F4 00 0A 00"),
                                 Text0("s/y"), Hex("00 00 00 00")}));
  EXPECT_EQ(At(b, 252, 27), Cat({Hex("14 00 00 00 04 00 00 00 02 03 00 00 17 01 0A 00 DC 00 0A 00"), Bytes(7, 0)}));
  EXPECT_EQ(At(b, 279, 12), Cat({Hex("76 3D 0D 0A"), Text0("$VALUE$")}));
  EXPECT_EQ(At(b, 291, 49),
            Hex("54 01 0A 00 56 01 0A 00 03 00 00 00 56 01 0A 00 01 01 00 00 00 DC 00 0A 00 5A 01 0A 00 00 00 00 00 "
                "0A 00 00 00 02 00 01 00 F4 01 00 00 05 02 00 00"));
  EXPECT_EQ(At(b, 340, 14), Cat({Text0("m"), Text0("t/x"), Text0("$VALUE$")}));
}

TEST(MQTTSection, RuleFieldsFromTheirAttributes) {
  Section s;
  struct Case {
    const char* name;
    std::string publish, subscribe;
    size_t offset;  // of the value checked, from the start of the entry
    uint32_t value;
  };
  // Publish entries lie at 221; subscribe entries at 221 + 12 + 4 (topic "s/y") + 4 = 241.
  const std::vector<Case> cases = {
      {"Float, Swap and Swap Word", "", Sub_Row("DataType=\"Float\" Dimension=\"4\" Swap=\"Y\" Swap_Word=\"y\""), 8, 0x302},
      {"SInt", "", Sub_Row("DataType=\" sint \""), 8, 4},
      {"Base64", "", Sub_Row("DataType=\"Base64\""), 8, 3},
      {"OnTimer N with Time 500", Pub_Row("OnTimer=\"N\" Time=\"500\""), "", 41, 0},
      {"OnTimer Y with Time 500", Pub_Row("OnTimer=\"Y\" Time=\"500\""), "", 41, 500},
      {"OnTimer Y options", Pub_Row("OnTimer=\"Y\" Time=\"500\""), "", 45, 0x04},
      {"OnTimer Y, Time trimmed", Pub_Row("OnTimer=\"Y\" Time=\" 70 \""), "", 41, 70},
      {"OnChange and Swap", Pub_Row("OnChange=\"y\" Swap=\"Y\""), "", 45, 0x101},
      {"Retained", Pub_Row("Retained=\"y\""), "", 16, 1},
      {"QoS 2", Pub_Row("QoS=\"2\""), "", 17, 2},
      {"empty QoS is 0", Pub_Row("QoS=\"\" Position=\"3\""), "", 17, 0},
  };
  // One Section serves every case. Each Rules call rewrites the file, and the read replaces the
  // earlier rules, so each case's row is the only one. Worked: OnTimer N with Time 500 keeps 0 at
  // 41, since the Time counts only with OnTimer Y.
  for (const Case& c : cases) {
    s.Rules(c.publish, c.subscribe);
    const Bytes b = s.Write();
    // With no publish row, the subscribe entry table address at 109 is used; otherwise the publish
    // table address at 117. Subtracting A turns the gateway address into an index into b.
    const size_t entry = c.publish.empty() ? U32(b, 109) - A : U32(b, 117) - A;
    // Offset 16 is read as one byte and 37 as 16 bits; every other offset as a 32-bit word.
    const uint32_t got = c.offset == 16 ? b.at(entry + 16) : c.offset == 37 ? U16(b, entry + 37) : U32(b, entry + c.offset);
    EXPECT_EQ(got, c.value) << c.name;
  }
}

TEST(MQTTSection, Templates) {
  Section s;
  // Missing Template: "$VALUE$"; empty Template: the empty text.
  s.Rules("<row Topic=\"t\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" Mnemonic=\"\"/>" +
              Pub_Row("Template=\"\""),
          "<row Topic=\"s\" QoS=\"0\" Retained=\"N\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" Mnemonic=\"\"/>" +
              Sub_Row("Template=\"\""));
  // Row 1 of each table has no Template attribute and gets "$VALUE$". Row 2 has an empty one, so
  // its address field points at the empty text A + 220: at 25 in the second publish entry (49
  // bytes on) and at 12 in the second subscribe entry (27 bytes on).
  ASSERT_EQ(s.mqtt.Publish_Data.size(), 2u);
  EXPECT_EQ(s.mqtt.Publish_Data[0].Output_Template, "$VALUE$");
  EXPECT_EQ(s.mqtt.Subscribe_Data[0].Input_Template, "$VALUE$");
  Bytes b = s.Write();
  const size_t pub = U32(b, 117) - A, sub = U32(b, 109) - A;
  EXPECT_EQ(U32(b, pub + 49 + 25), A + 220);
  EXPECT_EQ(U32(b, sub + 27 + 12), A + 220);
  EXPECT_EQ(U32(b, sub + 16), A + 220);  // Output_Template: always empty
  // Line breaks: publish loses them, subscribe keeps them.
  s.Rules(Pub_Row("Template=\"a&#13;&#10;$VALUE$&#10;\""), Sub_Row("Template=\"a&#13;&#10;$VALUE$\""));
  // Publish templates lose every CR and LF, and subscribe templates keep them. Below, the
  // subscribe entry's template address at offset 12 is followed to the text itself.
  EXPECT_EQ(s.mqtt.Publish_Data[0].Output_Template, "a$VALUE$");
  EXPECT_EQ(s.mqtt.Subscribe_Data[0].Input_Template, "a\r\n$VALUE$");
  b = s.Write();
  const size_t text = U32(b, U32(b, 109) - A + 12) - A;
  EXPECT_EQ(At(b, text, 11), Text0("a\r\n$VALUE$"));
}

TEST(MQTTSection, TextsAreUtf8AndLengthsCountBytes) {
  Section s;
  s.Rules(Pub_Row("Topic=\"t/°C\""), "");
  // pugixml keeps the first of two equal attributes: the topic above wins.
  ASSERT_EQ(s.mqtt.Publish_Data[0].Topic, "t/\xC2\xB0" "C");
  const Bytes b = s.Write();
  const size_t entry = U32(b, 117) - A;
  // The topic length at entry + 8 counts bytes. "t/°C" is four characters, but the degree sign
  // takes two bytes in UTF-8, so the length is 5. The size is 221 + 49 + 2 for "m" + 6 for the
  // topic + 8 for "$VALUE$".
  EXPECT_EQ(U32(b, entry + 8), 5u);  // 4 characters, 5 bytes
  const size_t topic = U32(b, entry + 4) - A;
  EXPECT_EQ(At(b, topic, 6), Hex("74 2F C2 B0 43 00"));
  EXPECT_EQ(b.size(), 221u + 49 + 2 + 6 + 8);
}

TEST(MQTTSection, DataTypeCodes) {
  // Codes are matched exactly against the upper-case names. Anything else, including the empty
  // text and "Int", gives 0, the same code as STRING.
  EXPECT_EQ(Str_To_MQTT_Data_Type("STRING"), 0);
  EXPECT_EQ(Str_To_MQTT_Data_Type("INT"), 1);
  EXPECT_EQ(Str_To_MQTT_Data_Type("FLOAT"), 2);
  EXPECT_EQ(Str_To_MQTT_Data_Type("BASE64"), 3);
  EXPECT_EQ(Str_To_MQTT_Data_Type("SINT"), 4);
  EXPECT_EQ(Str_To_MQTT_Data_Type(""), 0);
  EXPECT_EQ(Str_To_MQTT_Data_Type("Int"), 0);  // exact: callers upper-case
  // Strip_CR_LF drops every CR and LF wherever it lies, not only a trailing pair.
  EXPECT_EQ(image::Strip_CR_LF("a\r\nb\rc\n"), "abc");
}

TEST(MQTTSection, FilesTheBuildCannotTakeStopIt) {
  Section s;
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> named;  // parts of the message
  };
  const std::string pub_ok = Pub_Row("");
  // Every case must be refused with a message naming the path and each listed part. The ranges
  // shown: QoS 0 to 2; Position 0 to 1439 in decimal only, though the Modbus reader takes "0x10";
  // Dimension 1, 2, 4 or 8, except String, which takes 1 to 65535; Time 1 to 999999999 for OnTimer
  // Y.
  const std::vector<Case> cases = {
      {"not XML", "<MQTT_Set_Topic><MQTT_Publish>", {"MQTT_Set_Topic.xml"}},
      {"no MQTT_Publish", "<MQTT_Set_Topic><MQTT_Subscribe/></MQTT_Set_Topic>", {"MQTT_Publish"}},
      {"no MQTT_Subscribe", "<MQTT_Set_Topic><MQTT_Publish/></MQTT_Set_Topic>", {"MQTT_Subscribe"}},
      {"publish without Mnemonic",
       "<r><MQTT_Publish>" + pub_ok +
           "<row Topic=\"a\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"0\"/></MQTT_Publish>"
           "<MQTT_Subscribe/></r>",
       {"row 2", "MQTT_Publish", "Mnemonic"}},
      {"publish without Retained",
       "<r><MQTT_Publish><row Topic=\"a\" QoS=\"0\" Mnemonic=\"\"/></MQTT_Publish><MQTT_Subscribe/></r>",
       {"row 1", "Retained"}},
      {"publish without Topic",
       "<r><MQTT_Publish><row Retained=\"N\" QoS=\"0\" Mnemonic=\"\"/></MQTT_Publish><MQTT_Subscribe/></r>",
       {"row 1", "Topic"}},
      {"publish QoS not a number", "<r><MQTT_Publish>" + Pub_Row("QoS=\"x\"") + "</MQTT_Publish><MQTT_Subscribe/></r>",
       {"row 1", "QoS = x"}},
      {"subscribe without QoS",
       "<r><MQTT_Publish/><MQTT_Subscribe><row Topic=\"a\" Retained=\"N\" Mnemonic=\"\"/></MQTT_Subscribe></r>",
       {"row 1", "MQTT_Subscribe", "QoS"}},
      // A value given that the editor refuses is refused here too, never taken as a default.
      {"QoS out of its list", "<r><MQTT_Publish>" + Pub_Row("QoS=\"3\"") + "</MQTT_Publish><MQTT_Subscribe/></r>",
       {"row 1", "QoS = 3", "(the field holds 0 to 2)"}},
      {"unknown type", "<r><MQTT_Publish/><MQTT_Subscribe>" + Sub_Row("DataType=\"Word\"") + "</MQTT_Subscribe></r>",
       {"DataType = Word", "one of Int, SInt, Float, String or Base64"}},
      {"missing type",
       "<r><MQTT_Publish/><MQTT_Subscribe><row Topic=\"s/y\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\"/>"
       "</MQTT_Subscribe></r>",
       {"DataType is missing from the file"}},
      {"Position in hexadecimal", "<r><MQTT_Publish/><MQTT_Subscribe>" + Sub_Row("Position=\"0x10\"") +
       "</MQTT_Subscribe></r>", {"Position = 0x10", "(the field holds 0 to 1439)"}},
      {"Position past the memory", "<r><MQTT_Publish>" + Pub_Row("Position=\"1440\"") + "</MQTT_Publish><MQTT_Subscribe/></r>",
       {"Position = 1440", "(the field holds 0 to 1439)"}},
      {"OnTimer Y without a Time", "<r><MQTT_Publish>" + Pub_Row("OnTimer=\"Y\" Time=\"\"") +
       "</MQTT_Publish><MQTT_Subscribe/></r>", {"Time is blank", "1 to 999999999"}},
      {"Dimension not a number", "<r><MQTT_Publish>" + Pub_Row("Dimension=\"x\"") + "</MQTT_Publish><MQTT_Subscribe/></r>",
       {"Dimension = x", "(the field holds 1, 2, 4 or 8)"}},
      {"String Dimension past the 16-bit length",
       "<r><MQTT_Publish>" + Pub_Row("DataType=\"String\" Dimension=\"70000\"") + "</MQTT_Publish><MQTT_Subscribe/></r>",
       {"Dimension = 70000", "(the field holds 1 to 65535)"}},
      {"String Dimension of 3000000000",
       "<r><MQTT_Publish>" + Pub_Row("DataType=\"String\" Dimension=\"3000000000\"") + "</MQTT_Publish><MQTT_Subscribe/></r>",
       {"Dimension = 3000000000", "(the field holds 1 to 65535)"}},
      {"subscribe without Topic",
       "<r><MQTT_Publish/><MQTT_Subscribe>" + Sub_Row("") + "<row QoS=\"0\"/></MQTT_Subscribe></r>",
       {"row 2", "Topic"}},
  };
  // ASSERT_FALSE stops at the first case the reader accepts, since the checks after it would only
  // repeat that failure.
  for (const Case& c : cases) {
    const std::string e = s.Error(c.text);
    ASSERT_FALSE(e.empty()) << c.name;
    EXPECT_NE(e.find(s.path), std::string::npos) << c.name << ": " << e;
    for (const std::string& part : c.named) EXPECT_NE(e.find(part), std::string::npos) << c.name << ": " << e;
  }
  // Not read, but required where the editor requires them: subscribe
  // Retained (a box, so one of its values) and Mnemonic; publish IPAddress
  // and InputTemplate are neither.
  EXPECT_NE(s.Error("<r><MQTT_Publish/><MQTT_Subscribe><row Topic=\"a\" Retained=\"x\" QoS=\"0\" DataType=\"Int\" "
                    "Dimension=\"2\" Position=\"0\" Mnemonic=\"\"/></MQTT_Subscribe></r>")
                .find("row 1 of MQTT_Subscribe, Retained = x (the field holds one of Y or N)"),
            std::string::npos);
  // A subscribe Retained of " n" is trimmed and case-folded into one of its values, and a blank
  // subscribe QoS is taken, so this file is read without error.
  EXPECT_EQ(s.Error("<r><MQTT_Publish><row Topic=\"a\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" "
                    "Position=\"0\" Mnemonic=\"\"/></MQTT_Publish><MQTT_Subscribe><row Topic=\"a\" Retained=\" n\" "
                    "QoS=\" \" DataType=\"Int\" Dimension=\"2\" Position=\"0\" Mnemonic=\"\"/></MQTT_Subscribe></r>"),
            "");
  const std::string no_retained =
      s.Error("<r><MQTT_Publish/><MQTT_Subscribe><row Topic=\"a\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" "
              "Position=\"0\" Mnemonic=\"\"/></MQTT_Subscribe></r>");
  EXPECT_NE(no_retained.find("row 1 of MQTT_Subscribe has no attribute Retained"), std::string::npos) << no_retained;
}

TEST(MQTTSection, SerializerShiftsAndNeverWritesPastItsLimit) {
  Section s;
  s.mqtt.Server_Address = "broker";
  s.Rules(Pub_Row(""), Sub_Row(""));
  const Bytes at0 = s.Write();
  Bytes buf(0x1000, 0xA5);
  // The section is written into a 0x1000-byte buffer of A5 with limit 0xFFF. The end and bytes
  // must match at0, and the byte just after the section must keep A5.
  EXPECT_EQ(image::Write_MQTT_Section(s.mqtt, A, 0, buf, 0xFFF), at0.size());
  EXPECT_EQ(At(buf, 0, at0.size()), at0);
  EXPECT_EQ(buf[at0.size()], 0xA5);
  Bytes shifted(0x1000, 0xA5);
  // Offset 0x100 with the same gateway address A gives the same bytes 0x100 later. Address fields
  // follow the address argument, not the buffer offset.
  EXPECT_EQ(image::Write_MQTT_Section(s.mqtt, A, 0x100, shifted, 0xFFF), 0x100 + at0.size());
  EXPECT_EQ(At(shifted, 0x100, at0.size()), at0);  // the same gateway address: the same bytes
  EXPECT_EQ(shifted[0xFF], 0xA5);
  EXPECT_EQ(shifted[0x100 + at0.size()], 0xA5);
  // One byte short: refused, nothing written.
  Bytes tight(0x1000, 0xA5);
  try {
    // The limit is the last index allowed, so 0x100 + size - 2 is one byte short. The write is
    // refused with "does not fit" and the buffer is left untouched, while size - 1 fits exactly.
    image::Write_MQTT_Section(s.mqtt, A, 0x100, tight, static_cast<uint32_t>(0x100 + at0.size() - 2));
    ADD_FAILURE() << "written past the limit";
  } catch (const image::Image_Error& e) {
    EXPECT_NE(std::string(e.what()).find("does not fit"), std::string::npos) << e.what();
  }
  EXPECT_EQ(tight, Bytes(0x1000, 0xA5));
  // Exactly the room: written.
  EXPECT_EQ(image::Write_MQTT_Section(s.mqtt, A, 0x100, tight, static_cast<uint32_t>(0x100 + at0.size() - 1)),
            0x100 + at0.size());
}

TEST(MQTTSection, ByteWriters) {
  Bytes b(4, 0xA5);
  // An empty text writes nothing, not even a zero, and returns its offset unchanged. A non-empty
  // one writes its bytes and a zero, growing the vector, and returns the offset past the zero: 2 +
  // 2 + 1 = 5.
  EXPECT_EQ(image::Write_UTF8_Text("", 2, b), 2u);
  EXPECT_EQ(b, Bytes(4, 0xA5));
  EXPECT_EQ(image::Write_UTF8_Text("\xC2\xB0", 2, b), 5u);  // grows the buffer
  EXPECT_EQ(b, Hex("A5 A5 C2 B0 00"));
  image::MQTT_Text_Place place;
  // An unplaced MQTT string is 12 zero bytes, so the end is 1 + 12 = 13. Once placed, it holds the
  // address A + 0x120 at bytes 0 and 8 and the length 3 at byte 4, little-endian.
  EXPECT_EQ(image::Write_MQTT_String(place, A, 1, b), 13u);
  EXPECT_EQ(At(b, 1, 12), Bytes(12, 0));
  place.placed = true;
  place.offset = 0x120;
  place.length = 3;
  image::Write_MQTT_String(place, A, 1, b);
  EXPECT_EQ(At(b, 1, 12), Hex("20 01 0B 00 03 00 00 00 20 01 0B 00"));
}

TEST(MQTTSection, ReadingAgainGivesTheSameLayout) {
  Section s;
  std::string rows;
  for (int i = 0; i < 3; ++i) rows += Pub_Row("Topic=\"p" + std::to_string(i) + "\"");
  s.Rules(rows, Sub_Row(""));
  // Writing twice from one file gives the same bytes. Each read replaces the rules instead of
  // adding, leaving three publish rows and one subscribe row after three reads.
  const Bytes first = s.Write(0x8120000);
  EXPECT_EQ(s.Write(0x8120000), first);
  EXPECT_EQ(s.mqtt.Publish_Data.size(), 3u);
  EXPECT_EQ(s.mqtt.Subscribe_Data.size(), 1u);
}

// ---- Builds of every model with an MQTT section ----------------------------------

namespace {

// The road's rules as the editor saves them.
const std::string Road_Rules =
    "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t/x\" Retained=\"Y\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" "
    "Position=\"10\" IPAddress=\"\" InputTemplate=\"\" Template=\"$VALUE$\" OnChange=\"Y\" OnTimer=\"Y\" "
    "Time=\"500\" Swap=\"\" Swap_Word=\"Y\" Mnemonic=\"m\"/></MQTT_Publish><MQTT_Subscribe><row Topic=\"s/y\" "
    "Retained=\"\" QoS=\"0\" DataType=\"Float\" Dimension=\"4\" Position=\"20\" IPAddress=\"\" Port=\"\" "
    "EthType=\"\" InputTemplate=\"\" Template=\"v=&#13;&#10;$VALUE$\" Swap=\"Y\" Swap_Word=\"Y\" Mnemonic=\"\"/>"
    "</MQTT_Subscribe></MQTT_Set_Topic><!--SW_VERSION = 1.005-->";

using Keys = std::vector<std::pair<std::string, std::string>>;
// The parameter keys the road builds write to the project: server, client id and NTP poll time,
// the same values RoadSectionBytes sets on TMQTT directly.
const Keys Road_Keys = {{"MQTT_Server_URL", "broker"}, {"MQTT_Client_ID", "gw1"}, {"NTP_Poll_Time", "1000"}};
Keys With_IIoT(const std::string& iiot) {
  // Adds the IIoT protocol choice to the road keys. In XFamilyAndHub, "MQTT" gives bank1 a section
  // address at 0x590 and "OPC UA Client" gives 0 there.
  Keys k = Road_Keys;
  k.emplace_back("Select_IIoT_Protocol_Select_IIoT_Protocol", iiot);
  return k;
}

// Offsets of the address fields of a section written at `a`: the plain
// address fields of the header, the MQTT strings that hold a text, the
// addresses in the subscribe and publish tables.
std::vector<size_t> Address_Fields(const Bytes& s, uint32_t a) {
  // Header fields that always hold an address: byte 8, the table addresses from 101 to 117, and
  // the plain text addresses.
  std::vector<size_t> at = {8, 101, 105, 109, 117, 129, 141, 149, 161, 165, 212};
  auto string = [&](size_t o) {
    // An unplaced MQTT string is three zero words, so a zero first word means nothing to move. The
    // length word at o + 4 is never moved.
    if (U32(s, o) != 0) at.insert(at.end(), {o, o + 8});
  };
  for (size_t o : {23, 47, 59, 73, 85, 174, 186, 200}) string(o);
  const uint32_t subs = U32(s, 97), pubs = U32(s, 113);
  for (uint32_t i = 0; i < subs; ++i) {
    // Subscribe topics are a table of 12-byte MQTT strings at the address in 101. Subscribe
    // entries are 27 bytes each at the address in 109, with addresses at +12 and +16.
    string(U32(s, 101) - a + 12 * i);
    const size_t entry = U32(s, 109) - a + 27 * i;
    at.insert(at.end(), {entry + 12, entry + 16});
  }
  for (uint32_t i = 0; i < pubs; ++i) {
    // Publish entries are 49 bytes each at the address in 117, with addresses at +0, +21 and +25
    // and the topic string at +4.
    const size_t entry = U32(s, 117) - a + 49 * i;
    at.insert(at.end(), {entry, entry + 21, entry + 25});
    string(entry + 4);
  }
  return at;
}

// `other` is `plain` (written at `a`) written at `b`: every address field
// moved by b - a, every other byte the same.
void Expect_Rebased(const Bytes& plain, uint32_t a, const Bytes& other, uint32_t b) {
  ASSERT_EQ(other.size(), plain.size());
  Bytes expected = plain;
  for (size_t o : Address_Fields(plain, a)) {
    // Worked: a field holding 0xA00DC in a section built at 0xA0000 must hold 0x81000DC when the
    // section is built at 0x8100000. The four bytes are then set low byte first.
    const uint32_t v = U32(plain, o) - a + b;
    for (int i = 0; i < 4; ++i) expected[o + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  }
  EXPECT_EQ(other, expected);
}

Bytes Road_Bank3() {
  // Builds the road files for model 13 and returns bank3, the bytes XFamilyAndHub compares other
  // models against. EXPECT_TRUE is used because ASSERT_ macros need a function returning void.
  imagetest::Test_Project project(13);
  project.Write_ParGen(Road_Keys);
  project.Write_File("MQTT_Set_Topic.xml", Road_Rules);
  plat::Message_Recorder rec;
  EXPECT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
  return project.Bin("bank3.bin");
}

}  // namespace

TEST(MQTTSectionBuild, Model13AllFamilies) {
  imagetest::Test_Project project(13);
  project.Write_ParGen(Road_Keys);
  project.Write_File("MQTT_Set_Topic.xml", Road_Rules);
  plat::Message_Recorder rec;
  ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
  // The build must raise no message at all.
  EXPECT_EQ(rec.count(), 0u) << rec.last();
  // Model 13 puts the section in bank3 at 0xA0000, with the size and header of RoadSectionBytes,
  // and bank1 holds that address at 0x590. The STM32 and IMXRT banks differ only in their address
  // fields.
  const Bytes plain = project.Bin("bank3.bin");
  ASSERT_EQ(plain.size(), 354u);
  EXPECT_EQ(At(plain, 0, 14), Hex("02 00 00 00 0A 00 00 00 DD 00 0A 00 5B 07"));
  EXPECT_EQ(At(plain, 291, 12), Hex("54 01 0A 00 56 01 0A 00 03 00 00 00"));
  EXPECT_EQ(imagetest::U32_At(project.Bin("bank1.bin"), 0x590), 0xA0000u);
  Expect_Rebased(plain, 0xA0000, project.Bin("bank3_STM32.bin"), 0x8100000);
  Expect_Rebased(plain, 0xA0000, project.Bin("bank3_IMXRT.bin"), 0x70260000);
  EXPECT_EQ(imagetest::U32_At(project.Bin("bank1_STM32.bin"), 0x590), 0x8100000u);
  EXPECT_EQ(imagetest::U32_At(project.Bin("bank1_IMXRT.bin"), 0x590), 0x70260000u);
}

TEST(MQTTSectionBuild, XFamilyAndHub) {
  const Bytes road = Road_Bank3();
  {
    // Model 10000 with MQTT puts the section in bank4 at 0xB0000 and that address at bank1 0x590.
    imagetest::Test_Project project(10000);
    project.Write_ParGen(With_IIoT("MQTT"));
    project.Write_File("MQTT_Set_Topic.xml", Road_Rules);
    plat::Message_Recorder rec;
    ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
    Expect_Rebased(road, 0xA0000, project.Bin("bank4.bin"), 0xB0000);
    const Bytes bank1 = project.Bin("bank1.bin");
    EXPECT_EQ(imagetest::U32_At(bank1, 0x590), 0xB0000u);
    EXPECT_EQ(bank1.at(0x6E6), 9);
  }
  {
    imagetest::Test_Project project(10000);
    // With OPC UA Client, the rules file is present but no section is pointed to. 0x590 holds 0,
    // and bank4 does not carry the MQTC tag at 14.
    project.Write_ParGen(With_IIoT("OPC UA Client"));
    project.Write_File("MQTT_Set_Topic.xml", Road_Rules);
    plat::Message_Recorder rec;
    ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
    EXPECT_EQ(imagetest::U32_At(project.Bin("bank1.bin"), 0x590), 0u);
    const Bytes bank4 = project.Bin("bank4.bin");
    EXPECT_TRUE(bank4.size() < 14 || At(bank4, 14, 4) != Bytes({'M', 'Q', 'T', 'C'}));
  }
  {
    // Model 20000 puts the section in bank2 at 0x80000, and in its STM32 and IMXRT banks at
    // 0x8120000 and 0x70240000.
    imagetest::Test_Project project(20000);
    project.Write_ParGen(With_IIoT("MQTT"));
    project.Write_File("MQTT_Set_Topic.xml", Road_Rules);
    plat::Message_Recorder rec;
    ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << rec.last();
    Expect_Rebased(road, 0xA0000, project.Bin("bank2.bin"), 0x80000);
    Expect_Rebased(road, 0xA0000, project.Bin("bank2_STM32.bin"), 0x8120000);
    Expect_Rebased(road, 0xA0000, project.Bin("bank2_IMXRT.bin"), 0x70240000);
    EXPECT_EQ(imagetest::U32_At(project.Bin("bank1.bin"), 0x590), 0x80000u);
  }
}

TEST(MQTTSectionBuild, FilesTheBuildCannotTakeWriteNothing) {
  std::string pub, sub;
  // 1024 rows in each table, each with its own topic, make a section bigger than the room every
  // model gives, so all three models fail with "does not fit".
  for (int i = 0; i < 1024; ++i) {
    pub += "<row Topic=\"plant/line/" + std::to_string(i) +
           "\" Retained=\"Y\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" Position=\"10\" Template=\"$VALUE$\" "
           "Mnemonic=\"m\"/>";
    sub += "<row Topic=\"plant/in/" + std::to_string(i) +
           "\" Retained=\"\" QoS=\"0\" DataType=\"Float\" Dimension=\"4\" Position=\"20\" "
           "Template=\"v=&#13;&#10;$VALUE$\" Mnemonic=\"\"/>";
  }
  const std::string big = "<MQTT_Set_Topic><MQTT_Publish>" + pub + "</MQTT_Publish><MQTT_Subscribe>" + sub +
                          "</MQTT_Subscribe></MQTT_Set_Topic>";
  struct Case {
    int model;
    std::string iiot;
    std::string file;
    std::vector<std::string> named;
  };
  const std::vector<Case> cases = {
      {13, "", big, {"does not fit"}},
      {10000, "MQTT", big, {"does not fit"}},
      {20000, "MQTT", big, {"does not fit"}},
      {13, "", "<MQTT_Set_Topic><MQTT_Publish>", {"MQTT_Set_Topic.xml"}},
      {13, "", "<M><MQTT_Publish>" + Pub_Row("QoS=\"one\"") + "</MQTT_Publish><MQTT_Subscribe/></M>",
       {"MQTT_Set_Topic.xml", "row 1", "QoS"}},
      {10000, "MQTT", "<M><MQTT_Publish/></M>", {"MQTT_Set_Topic.xml", "MQTT_Subscribe"}},
  };
  // Each case uses a fresh project. Create_Bin_Memory must return false with exactly one message
  // holding every listed part, and no bin file may be written, whether the file is too big or
  // refused.
  for (const Case& c : cases) {
    imagetest::Test_Project project(c.model);
    project.Write_ParGen(c.iiot.empty() ? Road_Keys : With_IIoT(c.iiot));
    Write_Unique_Attributes(project.Path() + "/MQTT_Set_Topic.xml", c.file);
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory()) << c.model;
    ASSERT_EQ(rec.count(), 1u) << c.model;
    for (const std::string& part : c.named) EXPECT_NE(rec.last().find(part), std::string::npos) << rec.last();
    EXPECT_TRUE(project.Bin_Files().empty()) << c.model;
  }
}
