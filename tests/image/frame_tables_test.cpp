// The J1939 / NMEA 2000 frame tables: identifiers, positions, flags and
// fallbacks as the gateway reads them (expected bytes written out by hand),
// the conversions every rule-file reader uses, and the build stopping on a
// file it cannot take.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iiot/J1939_NMEA_Rules.h"
#include "image/Image_Error.h"
#include "image/J1939_NMEA_Frames.h"
#include "image/Param_Block.h"
#include "image/Rule_Values.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr uint32_t Section = 32768;

// The bytes of entry `k` of the receive (table 0) or send (table 1) table.
Bytes Entry(const Bytes& section, int table, int k) {
  const size_t at = (static_cast<size_t>(table) * 512 + static_cast<size_t>(k)) * 32;
  return Bytes(section.begin() + static_cast<long>(at), section.begin() + static_cast<long>(at + 32));
}

const Bytes Empty_Entry = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,
                           0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0, 0, 0, 0};

// Writes the rule files into a temporary folder and builds the section.
struct Frames {
  Temp_Dir dir;
  image::Frame_Tables tables;
  Bytes section;

  Frames(bool j1939, const std::string& rec_rows, const std::string& send_rows, bool peer_to_peer = false,
         uint32_t timeout = 5000) {
    image::Frame_Inputs in;
    in.cancel_timeout = timeout;
    in.peer_to_peer = peer_to_peer;
    const std::string rec_root = j1939 ? "Receive_J1939" : "Receive_NMEA_2000";
    const std::string send_root = j1939 ? "Transmit_J1939" : "Receive_NMEA_2000";
    in.rec_file = dir.file("rec.xml");
    in.send_file = dir.file("send.xml");
    if (!rec_rows.empty()) Write_Text(in.rec_file, "<" + rec_root + ">" + rec_rows + "</" + rec_root + ">");
    if (!send_rows.empty()) Write_Text(in.send_file, "<" + send_root + ">" + send_rows + "</" + send_root + ">");
    tables = j1939 ? image::Read_J1939_Frames(in) : image::Read_NMEA2000_Frames(in);
    section.assign(Section, 0xA5);
    EXPECT_EQ(image::Write_Frame_Tables(tables, 0, section, Section - 1), Section);
  }
};

}  // namespace

TEST(FrameTables, Identifiers) {
  struct Case {
    const char* what;
    bool j1939;
    std::string rec, send;
    bool p2p;
    int table;
    Bytes identifier;
  };
  const std::vector<Case> cases = {
      {"J1939 receive", true, "<row DP=\"1\" PGN=\"0xFEF1\" SA=\"0\"/>", "", false, 0, {0x00, 0xF1, 0xFE, 0x01}},
      {"J1939 receive, peer to peer", true, "<row DP=\"1\" PGN=\"0xFEF1\" SA=\"0x55\"/>", "", true, 0,
       {0x00, 0xF1, 0xFE, 0x01}},
      {"J1939 send", true, "", "<row Priority=\"6\" DP=\"0\" PGN=\"0xFEF1\" SA=\"0x80\"/>", false, 1,
       {0x80, 0xF1, 0xFE, 0x18}},
      {"J1939 send, peer to peer keeps SA", true, "", "<row Priority=\"6\" DP=\"0\" PGN=\"0xFEF1\" SA=\"0x80\"/>",
       true, 1, {0x80, 0xF1, 0xFE, 0x18}},
      {"NMEA 2000 send", false, "", "<row Priority=\"2\" PGN=\"127250\" SA=\"35\"/>", false, 1,
       {0x23, 0x12, 0xF1, 0x09}},
      {"NMEA 2000 receive", false, "<row PGN=\"129025\" SA=\"7\"/>", "", false, 0, {0x07, 0x01, 0xF8, 0x01}},
      {"NMEA 2000 receive, peer to peer", false, "<row PGN=\"129025\" SA=\"7\"/>", "", true, 0,
       {0x00, 0x01, 0xF8, 0x01}},
      {"bad numbers are 0", true, "<row DP=\"x\" PGN=\"12 \" SA=\"\"/>", "", false, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frames f(c.j1939, c.rec, c.send, c.p2p);
    const Bytes e = Entry(f.section, c.table, 0);
    EXPECT_EQ(Bytes(e.begin(), e.begin() + 4), c.identifier);
  }
}

TEST(FrameTables, ReceiveEntriesAndPositions) {
  // Blank, 223 and 5 bytes: positions 0, 8 and 231; 236 bytes of input data.
  Frames f(false,
           "<row PGN=\"1\" SA=\"0\"/><row PGN=\"2\" SA=\"0\" FP=\"Y\" TP_Start=\"0\" TP_NByte=\"223\" Delete=\"Y\"/>"
           "<row PGN=\"3\" SA=\"0\" TP=\"Y\" TP_Start=\"300\" TP_NByte=\"5\" Delete=\"y\"/>",
           "");
  EXPECT_EQ(f.tables.rec.count, 3u);
  EXPECT_EQ(f.tables.rec.data_size, 236u);
  EXPECT_EQ(Entry(f.section, 0, 0), (Bytes{0x00, 0x01, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
                                           8,    0,    0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Entry(f.section, 0, 1), (Bytes{0x00, 0x02, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x88, 0x13, 0, 0, 8, 0, 0, 0,
                                           223,  0,    0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0, 0, 0, 0, 4, 0}));
  EXPECT_EQ(Entry(f.section, 0, 2), (Bytes{0x00, 0x03, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 231, 0, 0x2C, 1,
                                           5,    0,    0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0,   0, 2,    0}));
  EXPECT_EQ(Entry(f.section, 0, 3), Empty_Entry);

  // J1939: Request_Time stored whatever On Request holds; 0x80 for "y" too.
  Frames j(true,
           "<row DP=\"0\" PGN=\"256\" SA=\"1\" TP=\"Y\" TP_Start=\"10\" TP_NByte=\"100\" OnRequest=\"N\" "
           "OnReq_Time=\"0xFFFFFFFF\"/><row PGN=\"1\" OnRequest=\"y\" OnReq_Time=\"abc\" Delete=\"Y\"/>",
           "", false, 0);
  EXPECT_EQ(Entry(j.section, 0, 0), (Bytes{0x01, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0,
                                           100,  0,    0,    0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0,  0}));
  EXPECT_EQ(Entry(j.section, 0, 1), (Bytes{0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0,
                                           8, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0, 0x80, 0}))
      << "Cancel Data with the time-out key missing stores 0";
}

TEST(FrameTables, SendFlags) {
  struct Case {
    const char* what;
    bool j1939;
    std::string row;
    uint8_t flags;
    uint16_t multi;
    Bytes send_timer;
  };
  const Bytes zero = {0, 0, 0, 0};
  const std::vector<Case> cases = {
      {"fast packet, 230 bytes", false, "FP=\"Y\" TP_NByte=\"230\" On_Request=\"Y\"", 0x45, 1, zero},
      {"fast packet, 234 bytes", false, "FP=\"Y\" TP_NByte=\"234\"", 0x07, 1, zero},
      {"fast packet, 233 bytes", false, "FP=\"Y\" TP_NByte=\"233\"", 0x05, 1, zero},
      {"no fast packet, 9 bytes", false, "FP=\"N\" TP_NByte=\"9\"", 0x03, 1, zero},
      {"no fast packet, 8 bytes", false, "TP_NByte=\"8\"", 0x01, 0, zero},
      {"fast packet flag in lower case", false, "FP=\"y\" TP_NByte=\"8\"", 0x01, 0, zero},
      {"J1939, 9 bytes, all three send flags", true,
       "TP_NByte=\"9\" On_Request=\"y\" On_Data_Change=\"Y\" On_Timer=\"Y\" SendTimer=\"100\"", 0x71, 1,
       {100, 0, 0, 0}},
      {"J1939, timer without On Timer", true, "TP_NByte=\"\" SendTimer=\"100\"", 0x01, 0, zero},
      {"J1939, On Timer without a number", true, "On_Timer=\"Y\" SendTimer=\"x\"", 0x11, 0, zero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frames f(c.j1939, "", "<row Priority=\"3\" PGN=\"1\" SA=\"2\" " + c.row + "/>");
    const Bytes e = Entry(f.section, 1, 0);
    EXPECT_EQ(e[30], c.flags);
    EXPECT_EQ(e[28] | (e[29] << 8), c.multi);
    EXPECT_EQ(Bytes(e.begin() + 4, e.begin() + 8), c.send_timer);
    EXPECT_EQ(Bytes(e.begin() + 8, e.begin() + 12), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(e.begin() + 20, e.begin() + 24), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  }
}

TEST(FrameTables, NoFilesGiveTheEmptyPatternAndTheOutputShiftsWhole) {
  Frames none(true, "", "");
  EXPECT_EQ(none.tables.rec.count + none.tables.send.count, 0u);
  for (int t = 0; t < 2; ++t)
    for (int k = 0; k < 512; ++k) ASSERT_EQ(Entry(none.section, t, k), Empty_Entry) << t << " " << k;

  // The same tables written 100 bytes further on: identical bytes, shifted,
  // and the sentinel around them untouched.
  Frames f(true, "<row DP=\"1\" PGN=\"2\" SA=\"3\"/>", "<row Priority=\"1\" PGN=\"4\" TP_NByte=\"20\"/>");
  Bytes shifted(Section + 200, 0xA5);
  EXPECT_EQ(image::Write_Frame_Tables(f.tables, 100, shifted, Section + 199), Section + 100);
  EXPECT_EQ(Bytes(shifted.begin() + 100, shifted.begin() + 100 + Section), f.section);
  EXPECT_EQ(shifted[99], 0xA5);
  EXPECT_EQ(shifted[100 + Section], 0xA5);

  // A limit one byte short: an error, nothing written.
  Bytes tight(Section + 200, 0xA5);
  EXPECT_THROW(image::Write_Frame_Tables(f.tables, 100, tight, Section + 98), image::Image_Error);
  EXPECT_EQ(tight, Bytes(Section + 200, 0xA5));
}

TEST(FrameTables, FilesTheBuildCannotTakeStopIt) {
  Temp_Dir dir;
  image::Frame_Inputs in;
  in.rec_file = dir.file("J1939_Rec_Frames.xml");
  Write_Text(in.rec_file, "<Receive_J1939><row PGN=\"1\"");
  try {
    image::Read_J1939_Frames(in);
    ADD_FAILURE() << "a broken file was read";
  } catch (const image::Image_Error& e) {
    EXPECT_NE(std::string(e.what()).find(in.rec_file), std::string::npos) << e.what();
  }
  std::string rows;
  for (int i = 0; i < 513; ++i) rows += "<row PGN=\"1\"/>";
  Write_Text(in.rec_file, "<Receive_J1939>" + rows + "</Receive_J1939>");
  try {
    image::Read_J1939_Frames(in);
    ADD_FAILURE() << "513 rules were read";
  } catch (const image::Image_Error& e) {
    EXPECT_NE(std::string(e.what()).find(in.rec_file), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("512"), std::string::npos) << e.what();
  }

  // Through the Update step: a message, no bank file.
  imagetest::Test_Project project(12);
  Write_Text(J1939_Send_Frames_File, "not xml");
  plat::Message_Recorder rec;
  EXPECT_FALSE(Create_Bin_Memory());
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find(J1939_Send_Frames_File), std::string::npos) << rec.last();
  EXPECT_TRUE(project.Bin_Files().empty());
}

TEST(RuleValues, TheSixConversions) {
  const rules::Table_Def& table = iiot::J1939_Receive_Def().tables.front();
  using namespace iiot::j1939_rec;
  struct Case {
    const char* text;  // nullptr: the attribute is missing
    std::optional<int32_t> integer;
    std::optional<int64_t> int64;
    std::optional<int32_t> int_def_7;
    bool exact;
    std::optional<bool> upper;
  };
  const std::vector<Case> cases = {
      {nullptr, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt},
      {"", std::nullopt, std::nullopt, 7, false, false},
      {"abc", std::nullopt, std::nullopt, 7, false, false},
      {"0x10", 16, 16, 16, false, false},
      {"$10", 16, 16, 16, false, false},
      {"  -7", -7, -7, -7, false, false},
      {"7 ", std::nullopt, std::nullopt, 7, false, false},
      {"0x100000005", std::nullopt, 0x100000005, 7, false, false},
      {"Y", std::nullopt, std::nullopt, 7, true, true},
      {"y", std::nullopt, std::nullopt, 7, false, true},
      {" Y", std::nullopt, std::nullopt, 7, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? std::string("\"") + c.text + "\"" : std::string("missing"));
    rules::Raw_Row raw;
    raw.values.resize(table.columns.size());
    if (c.text) raw.values[PGN] = c.text;
    const image::Rule_Values v("f.xml", 4, table, raw);
    EXPECT_EQ(v.Try_Text(PGN), c.text ? std::optional<std::string>(c.text) : std::nullopt);
    EXPECT_EQ(v.Try_Int(PGN), c.integer);
    EXPECT_EQ(v.Try_Int64(PGN), c.int64);
    // In a 32-bit field: a read failure stays one; a number the field cannot
    // hold stops the build.
    if (!c.int64) {
      EXPECT_EQ(v.Try_Int64_As<uint32_t>(PGN), std::nullopt);
    } else if (*c.int64 >= 0 && *c.int64 <= UINT32_MAX) {
      EXPECT_EQ(v.Try_Int64_As<uint32_t>(PGN), static_cast<uint32_t>(*c.int64));
    } else {
      EXPECT_THROW(v.Try_Int64_As<uint32_t>(PGN), image::Image_Error);
    }
    EXPECT_EQ(v.Try_Int_Def(PGN, 7), c.int_def_7);
    EXPECT_EQ(v.Flag_Exact(PGN), c.exact);
    EXPECT_EQ(v.Try_Flag_Upper(PGN), c.upper);
  }
  rules::Raw_Row raw;
  raw.values.resize(table.columns.size());
  raw.values[SA] = "x";
  const image::Rule_Values v("/p/J1939_Rec_Frames.xml", 4, table, raw);
  EXPECT_EQ(v.Try_Flag_Upper(SA, true), false);
  using Read = void (*)(const image::Rule_Values&);
  const Read int_read = [](const image::Rule_Values& r) { r.Int(SA); };
  const Read text_read = [](const image::Rule_Values& r) { r.Text(PGN); };
  for (Read read : {int_read, text_read}) {
    try {
      read(v);
      ADD_FAILURE() << "an unguarded read failed silently";
    } catch (const image::Image_Error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("/p/J1939_Rec_Frames.xml"), std::string::npos) << m;
      EXPECT_NE(m.find("row 5"), std::string::npos) << m;
      EXPECT_TRUE(m.find(" SA ") != std::string::npos || m.find(" PGN ") != std::string::npos) << m;
    }
  }
}
