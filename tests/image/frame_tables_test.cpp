// The J1939 / NMEA 2000 frame tables: identifiers, positions, flags and
// blanks as the gateway reads them (expected bytes written out by hand),
// the conversions every rule-file reader uses, and the build stopping on a
// file it cannot take: one that is no XML, and every value the editors
// refuse on OK.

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
#include "rules/support/Rule_Test.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

using namespace testsupport;
using Bytes = std::vector<uint8_t>;

namespace {

// Two tables of 512 entries of 32 bytes each: 2 × 512 × 32 = 32768, the whole section
// Write_Frame_Tables is expected to fill.
constexpr uint32_t Section = 32768;

// The bytes of entry `k` of the receive (table 0) or send (table 1) table.
Bytes Entry(const Bytes& section, int table, int k) {
  // Receive entries come first, then send entries: table 1, entry 0 starts at (512 + 0) × 32 =
  // 16384.
  const size_t at = (static_cast<size_t>(table) * 512 + static_cast<size_t>(k)) * 32;
  return Bytes(section.begin() + static_cast<long>(at), section.begin() + static_cast<long>(at + 32));
}

// The 32 bytes each entry without a rule holds: bytes 0–11 and 20–23 are 0xFF, the rest 0. The
// send cases below check that filled send entries keep the 0xFF at bytes 8–11 and 20–23 as well.
const Bytes Empty_Entry = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,
                           0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0, 0, 0, 0};

// Writes the rule files into a temporary folder and builds the section.
struct Frames {
  // Owns the folder holding rec.xml and send.xml for as long as the fixture lives.
  Temp_Dir dir;
  // What the reader returned; tests read counts and data sizes from it as well as from the written
  // bytes.
  image::Frame_Tables tables;
  Bytes section;

  // Builds everything in the constructor: j1939 picks the J1939 or NMEA 2000 reader and root
  // elements, and the row strings go between the root tags unchanged, so a case can hold several
  // rows. The 5000 default time-out shows in entries as the bytes 0x88, 0x13 (0x1388 = 5000).
  Frames(bool j1939, const std::string& rec_rows, const std::string& send_rows, bool peer_to_peer = false,
         uint32_t timeout = 5000) {
    image::Frame_Inputs in;
    in.cancel_timeout = timeout;
    in.peer_to_peer = peer_to_peer;
    const std::string rec_root = j1939 ? "Receive_J1939" : "Receive_NMEA_2000";
    const std::string send_root = j1939 ? "Transmit_J1939" : "Receive_NMEA_2000";
    in.rec_file = dir.file("rec.xml");
    in.send_file = dir.file("send.xml");
    // An empty row string writes no file at all, so the reader gets a path with nothing behind it;
    // the no-files test shows that gives zero rules in both tables.
    if (!rec_rows.empty()) Write_Text(in.rec_file, "<" + rec_root + ">" + rec_rows + "</" + rec_root + ">");
    if (!send_rows.empty()) Write_Text(in.send_file, "<" + send_root + ">" + send_rows + "</" + send_root + ">");
    tables = j1939 ? image::Read_J1939_Frames(in) : image::Read_NMEA2000_Frames(in);
    // Filling with 0xA5 first makes any byte the writer skips visible, since no expected entry
    // pattern in these tests uses that value.
    section.assign(Section, 0xA5);
    // The limit is the last index the writer may touch: start 0 and limit Section − 1 fit exactly,
    // and the return is the offset just past the written bytes, 0 + 32768.
    EXPECT_EQ(image::Write_Frame_Tables(tables, 0, section, Section - 1), Section);
  }
};

}  // namespace

// Only the first four bytes of entry 0 are compared: the 29-bit identifier, least significant byte
// first. For the J1939 send case, priority 6 shifted by 26 gives 0x18000000, PGN 0xFEF1 shifted by
// 8 gives 0x00FEF100, and SA 0x80 fills the low byte: 0x18FEF180, stored as 80 F1 FE 18.
TEST(FrameTables, Identifiers) {
  struct Case {
    const char* what;
    bool j1939;
    std::string rec, send;
    bool p2p;
    int table;
    Bytes identifier;
  };
  // Receive identifiers carry no priority, and with peer to peer their source-address byte is 0
  // whatever SA says (0x55 and 7 both give 0x00), while send identifiers keep SA. NMEA 2000 PGN
  // 127250 is 0x1F112: with priority 2 and SA 35 that makes 0x09F11223.
  const std::vector<Case> cases = {
      {"J1939 receive", true, "<row DP=\"1\" PGN=\"0xFEF1\" SA=\"0\"/>", "", false, 0, {0x00, 0xF1, 0xFE, 0x01}},
      {"J1939 receive, peer to peer", true, "<row DP=\"1\" PGN=\"0xFEF1\" SA=\"0x55\"/>", "", true, 0,
       {0x00, 0xF1, 0xFE, 0x01}},
      {"J1939 send", true, "", "<row Priority=\"6\" DP=\"0\" PGN=\"0xFEF1\" SA=\"0x80\"/>", false, 1,
       {0x80, 0xF1, 0xFE, 0x18}},
      {"J1939 send, peer to peer keeps SA", true, "", "<row Priority=\"6\" DP=\"0\" PGN=\"0xFEF1\" SA=\"0x80\"/>",
       true, 1, {0x80, 0xF1, 0xFE, 0x18}},
      {"NMEA 2000 send", false, "", "<row Priority=\"2\" PGN=\"127250\" SA=\"35\" TP_NByte=\"8\"/>", false, 1,
       {0x23, 0x12, 0xF1, 0x09}},
      {"NMEA 2000 receive", false, "<row PGN=\"129025\" SA=\"7\"/>", "", false, 0, {0x07, 0x01, 0xF8, 0x01}},
      {"NMEA 2000 receive, peer to peer", false, "<row PGN=\"129025\" SA=\"7\"/>", "", true, 0,
       {0x00, 0x01, 0xF8, 0x01}},
      {"blanks around a number", true, "<row DP=\" 1\" PGN=\"0xFEF1 \" SA=\" 7 \"/>", "", false, 0,
       {0x07, 0xF1, 0xFE, 0x01}},
      // The data page is bit 24, set by DP or by bit 16 of the PGN; nothing
      // carries into the priority.
      {"J1939 send, DP 1 and a PGN with bit 16", true, "", "<row Priority=\"3\" DP=\"1\" PGN=\"0x1F004\" SA=\"0\"/>",
       false, 1, {0x00, 0x04, 0xF0, 0x0D}},
      {"J1939 send, DP 0 and a PGN with bit 16", true, "", "<row Priority=\"3\" DP=\"0\" PGN=\"0x1F004\" SA=\"0\"/>",
       false, 1, {0x00, 0x04, 0xF0, 0x0D}},
      {"J1939 send, DP 1 and a PGN without bit 16", true, "",
       "<row Priority=\"3\" DP=\"1\" PGN=\"0xF004\" SA=\"0\"/>", false, 1, {0x00, 0x04, 0xF0, 0x0D}},
      {"J1939 send, the largest parts", true, "", "<row Priority=\"7\" DP=\"1\" PGN=\"0x1FFFF\" SA=\"255\"/>",
       false, 1, {0xFF, 0xFF, 0xFF, 0x1D}},
      {"NMEA 2000 send, priority 7 and a PGN with bit 16", false, "",
       "<row Priority=\"7\" PGN=\"0x1F004\" SA=\"239\" TP_NByte=\"8\"/>", false, 1, {0xEF, 0x04, 0xF0, 0x1D}},
  };
  // Each case gets its own fixture and folder, so the rows of one case never reach another;
  // SCOPED_TRACE names the failing case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frames f(c.j1939, c.rec, c.send, c.p2p);
    const Bytes e = Entry(f.section, c.table, 0);
    EXPECT_EQ(Bytes(e.begin(), e.begin() + 4), c.identifier);
  }
}

// NMEA 2000 receive data is packed back to back in row order: the plain row takes 8 bytes at 0,
// the fast-packet row 223 bytes at 8, and the transport row 5 bytes at 8 + 223 = 231, for 236 in
// all.
TEST(FrameTables, ReceiveEntriesAndPositions) {
  // Blank, 223 and 5 bytes: positions 0, 8 and 231; 236 bytes of input data.
  Frames f(false,
           "<row PGN=\"1\" SA=\"0\"/><row PGN=\"2\" SA=\"0\" FP=\"Y\" TP_Start=\"0\" TP_NByte=\"223\" Delete=\"Y\"/>"
           "<row PGN=\"3\" SA=\"0\" TP=\"Y\" TP_Start=\"300\" TP_NByte=\"5\" Delete=\"y\"/>",
           "");
  EXPECT_EQ(f.tables.rec.count, 3u);
  EXPECT_EQ(f.tables.rec.data_size, 236u);
  // Bytes 12–13 hold the position and 16–19 the byte count. The first row has no Delete, so bytes
  // 8–11 stay 0, while both Delete rows store 0x1388, the 5000 time-out.
  EXPECT_EQ(Entry(f.section, 0, 0), (Bytes{0x00, 0x01, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
                                           8,    0,    0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Entry(f.section, 0, 1), (Bytes{0x00, 0x02, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x88, 0x13, 0, 0, 8, 0, 0, 0,
                                           223,  0,    0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0, 0, 0, 0, 4, 0}));
  // TP_Start 300 appears as 0x2C, 0x01 in bytes 14–15, apart from the packed position 231 in bytes
  // 12–13. Byte 30 differs between the fast-packet row (4) and the transport row (2).
  EXPECT_EQ(Entry(f.section, 0, 2), (Bytes{0x00, 0x03, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x88, 0x13, 0, 0, 231, 0, 0x2C, 1,
                                           5,    0,    0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0,   0, 2,    0}));
  EXPECT_EQ(Entry(f.section, 0, 3), Empty_Entry);

  // J1939: Request_Time stored whatever On Request holds; 0x80 for "y" too.
  Frames j(true,
           "<row DP=\"0\" PGN=\"256\" SA=\"1\" TP=\"Y\" TP_Start=\"10\" TP_NByte=\"100\" OnRequest=\"N\" "
           "OnReq_Time=\"0x989680\"/><row DP=\"0\" PGN=\"1\" SA=\"0\" OnRequest=\"y\" OnReq_Time=\"7\" "
           "Delete=\"Y\"/>",
           "", false, 0);
  // Here the time-out is 0. The first row's 10000000 (0x989680) sits in bytes 20–22 although On
  // Request is N, and its 100 transport bytes push the second row to position 100 in bytes 12–13.
  EXPECT_EQ(Entry(j.section, 0, 0), (Bytes{0x01, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0,
                                           100,  0,    0,    0, 0x80, 0x96, 0x98, 0, 0, 0, 0, 0, 1, 0, 0,  0}));
  // The second row has Delete set, but the 0 time-out leaves bytes 8–11 at 0; OnRequest y sets
  // 0x80 in byte 30.
  EXPECT_EQ(Entry(j.section, 0, 1), (Bytes{0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0,
                                           8, 0,    0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0,   0, 0x80, 0}))
      << "Cancel Data with the time-out key missing stores 0";
}

// A blank where the editor takes one stores what the blank means there; a
// missing attribute what the editor loads for it.
TEST(FrameTables, BlanksStoreWhatTheyMean) {
  // J1939 receive: a single frame with both byte cells blank captures the
  // whole frame from byte 0; a blank time without On Request is 0, a
  // missing one loads (and stores) 1000.
  Frames r(true,
           "<row DP=\"0\" PGN=\"1\" SA=\"0\" TP_Start=\" \" TP_NByte=\"\" OnReq_Time=\"\"/>"
           "<row DP=\"0\" PGN=\"2\" SA=\"0\"/>",
           "");
  // Bytes 12–17 of each entry must be position 8 × k and count 8, so the blank row and the bare
  // row both take a full frame, from byte 0 of that frame.
  for (int k = 0; k < 2; ++k) {
    const Bytes e = Entry(r.section, 0, k);
    EXPECT_EQ(Bytes(e.begin() + 12, e.begin() + 18), (Bytes{static_cast<uint8_t>(8 * k), 0, 0, 0, 8, 0})) << k;
  }
  const Bytes blank_time = Entry(r.section, 0, 0), missing_time = Entry(r.section, 0, 1);
  EXPECT_EQ(Bytes(blank_time.begin() + 20, blank_time.begin() + 24), (Bytes{0, 0, 0, 0}));
  // 0xE8, 0x03 is 1000, least significant byte first.
  EXPECT_EQ(Bytes(missing_time.begin() + 20, missing_time.begin() + 24), (Bytes{0xE8, 0x03, 0, 0}));
  // J1939 send: N Bytes blank or missing is 8, as the editor loads it.
  Frames s(true, "",
           "<row Priority=\"0\" DP=\"0\" PGN=\"1\" SA=\"0\" TP_NByte=\"\"/>"
           "<row Priority=\"0\" DP=\"0\" PGN=\"1\" SA=\"0\"/>");
  // Two rows of 8 bytes each give 16, whether TP_NByte is blank or absent.
  EXPECT_EQ(s.tables.send.data_size, 16u);
}

// Byte 30 holds the flags, bytes 28–29 a 16-bit value called multi here, and bytes 4–7 the send
// timer. In these cases 0x01 is in every entry, FP adds 0x04, On_Request 0x40, On_Timer 0x10 and
// On_Data_Change 0x20 (0x01 + 0x10 + 0x20 + 0x40 = 0x71). 0x02 appears with more than 8 bytes
// without FP, or more than 233 with FP, and multi is 1 with FP or with more than 8 bytes.
TEST(FrameTables, SendFlags) {
  struct Case {
    const char* what;
    bool j1939;
    std::string row;
    uint8_t flags;
    uint16_t multi;
    Bytes send_timer;
  };
  // The timer bytes stay zero unless On_Timer is set; then SendTimer is stored, 65535 as FF FF and
  // "$10" as 16. A non-numeric timer beside On_Timer N is not refused.
  const Bytes zero = {0, 0, 0, 0};
  const std::vector<Case> cases = {
      {"fast packet, 230 bytes", false, "FP=\"Y\" TP_NByte=\"230\" On_Request=\"Y\"", 0x45, 1, zero},
      {"fast packet, 234 bytes", false, "FP=\"Y\" TP_NByte=\"234\"", 0x07, 1, zero},
      {"fast packet, 233 bytes", false, "FP=\"Y\" TP_NByte=\"233\"", 0x05, 1, zero},
      {"no fast packet, 9 bytes", false, "FP=\"N\" TP_NByte=\"9\"", 0x03, 1, zero},
      {"no fast packet, 8 bytes", false, "TP_NByte=\"8\"", 0x01, 0, zero},
      {"fast packet flag in lower case", false, "FP=\"y\" TP_NByte=\"8\"", 0x05, 1, zero},
      {"J1939, 9 bytes, all three send flags", true,
       "TP_NByte=\"9\" On_Request=\"y\" On_Data_Change=\"Y\" On_Timer=\"Y\" SendTimer=\"100\"", 0x71, 1,
       {100, 0, 0, 0}},
      {"J1939, timer without On Timer", true, "TP_NByte=\"\" SendTimer=\"100\"", 0x01, 0, zero},
      {"J1939, On Timer 65535", true, "On_Timer=\"Y\" SendTimer=\"65535\"", 0x11, 0, {0xFF, 0xFF, 0, 0}},
      {"NMEA 2000, On Timer in lower case", false, "TP_NByte=\"1\" On_Timer=\"y\" SendTimer=\"$10\"", 0x11, 0,
       {0x10, 0, 0, 0}},
      {"NMEA 2000, a timer without On Timer", false, "TP_NByte=\"1\" On_Timer=\"N\" SendTimer=\"abc\"", 0x01, 0,
       zero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Priority 3, PGN 1 and SA 2 are fixed; DP is a J1939 column only, so it is added for J1939
    // rows alone.
    Frames f(c.j1939, "", std::string("<row Priority=\"3\" ") + (c.j1939 ? "DP=\"0\" " : "") +
                              "PGN=\"1\" SA=\"2\" " + c.row + "/>");
    const Bytes e = Entry(f.section, 1, 0);
    EXPECT_EQ(e[30], c.flags);
    EXPECT_EQ(e[28] | (e[29] << 8), c.multi);
    EXPECT_EQ(Bytes(e.begin() + 4, e.begin() + 8), c.send_timer);
    EXPECT_EQ(Bytes(e.begin() + 8, e.begin() + 12), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(e.begin() + 20, e.begin() + 24), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  }
}

// With no rule files, each of the 1024 entries holds the empty pattern; ASSERT stops at the first
// difference instead of reporting up to 1024.
TEST(FrameTables, NoFilesGiveTheEmptyPatternAndTheOutputShiftsWhole) {
  Frames none(true, "", "");
  EXPECT_EQ(none.tables.rec.count + none.tables.send.count, 0u);
  for (int t = 0; t < 2; ++t)
    for (int k = 0; k < 512; ++k) ASSERT_EQ(Entry(none.section, t, k), Empty_Entry) << t << " " << k;

  // The same tables written 100 bytes further on: identical bytes, shifted,
  // and the sentinel around them untouched.
  Frames f(true, "<row DP=\"1\" PGN=\"2\" SA=\"3\"/>",
           "<row Priority=\"1\" DP=\"0\" PGN=\"4\" SA=\"0\" TP_NByte=\"20\"/>");
  // Two hundred spare bytes: writing at 100 leaves 100 bytes before the section and 100 after it.
  Bytes shifted(Section + 200, 0xA5);
  // Limit Section + 199 is the last index of the buffer; the return Section + 100 is the offset
  // just past the last written byte.
  EXPECT_EQ(image::Write_Frame_Tables(f.tables, 100, shifted, Section + 199), Section + 100);
  EXPECT_EQ(Bytes(shifted.begin() + 100, shifted.begin() + 100 + Section), f.section);
  EXPECT_EQ(shifted[99], 0xA5);
  EXPECT_EQ(shifted[100 + Section], 0xA5);

  // A limit one byte short: an error, nothing written.
  Bytes tight(Section + 200, 0xA5);
  // The last byte to write is 100 + 32768 − 1 = Section + 99, so limit Section + 98 is one short.
  EXPECT_THROW(image::Write_Frame_Tables(f.tables, 100, tight, Section + 98), image::Image_Error);
  // The buffer is compared whole, so even a partial write before the throw would fail here.
  EXPECT_EQ(tight, Bytes(Section + 200, 0xA5));
}

TEST(FrameTables, FilesTheBuildCannotTakeStopIt) {
  Temp_Dir dir;
  image::Frame_Inputs in;
  in.rec_file = dir.file("J1939_Rec_Frames.xml");
  // The XML is cut off inside the first row, so the file cannot be parsed; the error text must
  // still name its path.
  Write_Text(in.rec_file, "<Receive_J1939><row PGN=\"1\"");
  try {
    image::Read_J1939_Frames(in);
    ADD_FAILURE() << "a broken file was read";
  } catch (const image::Image_Error& e) {
    EXPECT_NE(std::string(e.what()).find(in.rec_file), std::string::npos) << e.what();
  }
  std::string rows;
  // 513 rows, one more than the 512 entries a table has; the message must name both the file and
  // that limit.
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
  // The project set up just above supplies the file the Update step reads; its send-frames file is
  // made unparsable here.
  Write_Text(J1939_Send_Frames_File, "not xml");
  // Records the messages raised while it lives; exactly one is expected, naming the broken file.
  plat::Message_Recorder rec;
  EXPECT_FALSE(Create_Bin_Memory());
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find(J1939_Send_Frames_File), std::string::npos) << rec.last();
  // A failed step leaves no bank file behind.
  EXPECT_TRUE(project.Bin_Files().empty());
}

// A hand-edited file holding a value its editor refuses on OK: the build
// stops with one message naming the file, the row, the attribute and the
// value (or what the columns together break), and nothing is read on.
TEST(FrameTables, ValuesTheEditorsRefuseStopTheBuild) {
  ruletest::Builtin_Texts();  // the editors' words in the build's messages
  struct Case {
    const char* what;
    bool j1939;
    bool rec;
    std::string row;
    std::string message;  // a part of the message
    bool p2p = false;
  };
  // Valid column prefixes for J1939 receive, J1939 send, NMEA 2000 receive and NMEA 2000 send
  // rows, so each case varies only the value under test.
  const std::string jr = "DP=\"0\" PGN=\"1\" SA=\"0\" ", js = "Priority=\"0\" DP=\"0\" PGN=\"1\" SA=\"0\" ",
                    nr = "PGN=\"1\" SA=\"0\" ", ns = "Priority=\"0\" PGN=\"1\" SA=\"0\" ";
  // Some row strings close the row and open a second one: TP_NByte 1440 plus the second row's 8
  // bytes makes 1448, past 1440, and 256 + 257 = 513 send bytes pass 512. The NMEA 2000 case with
  // 513 trips the same 512 total with a single row.
  const std::vector<Case> cases = {
      {"J1939 receive PGN 65536", true, true, "DP=\"0\" SA=\"0\" PGN=\"65536\"",
       "Error in row 1!! PGN must be between 0x0000 and 0xFFFF. The project file"},
      {"J1939 receive PGN 3000000000", true, true, "DP=\"0\" SA=\"0\" PGN=\"3000000000\"", "PGN = 3000000000 "},
      {"J1939 receive PGN abc", true, true, "DP=\"0\" SA=\"0\" PGN=\"abc\"", "PGN = abc "},
      {"J1939 receive DP 2", true, true, "DP=\"2\" PGN=\"1\" SA=\"0\"", "DP = 2 (the field holds 0 to 1)"},
      {"J1939 receive DP blank", true, true, "DP=\"\" PGN=\"1\" SA=\"0\"", "DP is blank "},
      {"J1939 receive SA 240", true, true, "DP=\"0\" PGN=\"1\" SA=\"240\"", "SA = 240 (the field holds 0 to 239)"},
      {"J1939 receive SA abc, peer to peer", true, true, "DP=\"0\" PGN=\"1\" SA=\"abc\"", "SA = abc ", true},
      {"J1939 receive TP_Start abc", true, true, jr + "TP_Start=\"abc\" TP_NByte=\"2\"",
       "TP_Start = abc (the field holds 1 to 8)"},
      {"J1939 receive TP_NByte 1.5", true, true, jr + "TP_Start=\"1\" TP_NByte=\"1.5\"",
       "TP_NByte = 1.5 (the field holds 1 to 8)"},
      {"J1939 receive TP_Start without TP_NByte", true, true, jr + "TP_Start=\"3\"",
       "Error in row 1!! Start Byte and Number Bytes must be both compiled. The project file"},
      {"J1939 receive single frame 4 + 5", true, true, jr + "TP_Start=\"4\" TP_NByte=\"5\"",
       "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9. The project file"},
      {"J1939 receive transport TP_NByte blank", true, true, jr + "TP=\"Y\" TP_Start=\"0\" TP_NByte=\"\"",
       "TP_NByte is blank (the field holds 0 to 1785)"},
      {"J1939 receive transport TP_Start 65535", true, true, jr + "TP=\"Y\" TP_Start=\"65535\" TP_NByte=\"0\"",
       "TP_Start = 65535 (the field holds 0 to 1785)"},
      {"J1939 receive transport 1000 + 786", true, true, jr + "TP=\"Y\" TP_Start=\"1000\" TP_NByte=\"786\"",
       "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785. The project file"},
      {"J1939 receive OnReq_Time abc", true, true, jr + "OnReq_Time=\"abc\"",
       "OnReq_Time = abc (the field holds 0 to 10000000)"},
      {"J1939 receive On Request without a time", true, true, jr + "OnRequest=\"Y\" OnReq_Time=\" \"",
       "OnReq_Time is blank"},
      {"J1939 receive beyond the 1440 bytes", true, true, jr + "TP=\"Y\" TP_Start=\"0\" TP_NByte=\"1440\"/><row " + jr,
       "Error!! Too many bytes of data, the max number is 1440. The project file"},
      {"J1939 send Priority 8", true, false, "Priority=\"8\" DP=\"0\" PGN=\"1\" SA=\"0\"",
       "Priority = 8 (the field holds 0 to 7)"},
      {"J1939 send Priority missing", true, false, "DP=\"0\" PGN=\"1\" SA=\"0\"", "Priority is missing from the file"},
      {"J1939 send PGN 0x20000", true, false, "Priority=\"0\" DP=\"0\" PGN=\"0x20000\" SA=\"0\"",
       "PGN = 0x20000 (the field holds 0 to 131071)"},
      {"J1939 send SA 256", true, false, "Priority=\"0\" DP=\"0\" PGN=\"1\" SA=\"256\"",
       "SA = 256 (the field holds 0 to 255)"},
      {"J1939 send TP_NByte 513", true, false, js + "TP_NByte=\"513\"", "TP_NByte = 513 (the field holds 0 to 512)"},
      {"J1939 send TP_NByte abc", true, false, js + "TP_NByte=\"abc\"", "TP_NByte = abc "},
      {"J1939 send SendTimer 0", true, false, js + "On_Timer=\"Y\" SendTimer=\"0\"",
       "SendTimer = 0 (the field holds 1 to 65535)"},
      {"J1939 send SendTimer x", true, false, js + "On_Timer=\"y\" SendTimer=\"x\"", "SendTimer = x "},
      {"J1939 send SendTimer missing", true, false, js + "On_Timer=\"Y\"", "SendTimer is missing from the file"},
      {"J1939 send beyond the 512 bytes", true, false,
       js + "TP_NByte=\"256\"/><row " + js + "TP_NByte=\"257\"",
       "Error!! Too many bytes of data, the max number is 512. The project file"},
      {"NMEA 2000 receive PGN 0x20000", false, true, "PGN=\"0x20000\" SA=\"0\"",
       "PGN = 0x20000 (the field holds 0 to 131071)"},
      {"NMEA 2000 receive SA 240", false, true, "PGN=\"1\" SA=\"240\"", "SA = 240 (the field holds 0 to 239)"},
      {"NMEA 2000 receive fast packet TP_Start 224", false, true, nr + "FP=\"Y\" TP_Start=\"224\" TP_NByte=\"0\"",
       "TP_Start = 224 (the field holds 0 to 223)"},
      {"NMEA 2000 receive fast packet 200 + 24", false, true, nr + "FP=\"Y\" TP_Start=\"200\" TP_NByte=\"24\"",
       "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 223. The project file"},
      {"NMEA 2000 receive transport N 513", false, true, nr + "TP=\"Y\" FP=\"Y\" TP_Start=\"0\" TP_NByte=\"513\"",
       "Error!! Too many bytes of data, the max number is 512. The project file"},
      {"NMEA 2000 send TP_NByte missing", false, false, ns, "TP_NByte is missing from the file (the field holds 0 to 512)"},
      {"NMEA 2000 send SA 240", false, false, "Priority=\"0\" PGN=\"1\" SA=\"240\" TP_NByte=\"8\"",
       "SA = 240 (the field holds 0 to 239)"},
      {"NMEA 2000 send SendTimer 70000", false, false, ns + "TP_NByte=\"8\" On_Timer=\"Y\" SendTimer=\"70000\"",
       "SendTimer = 70000 (the field holds 1 to 65535)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir dir;
    image::Frame_Inputs in;
    in.peer_to_peer = c.p2p;
    // NMEA 2000 rows use the Receive_NMEA_2000 root for both files, as the fixture does.
    const std::string root = c.j1939 ? (c.rec ? "Receive_J1939" : "Transmit_J1939") : "Receive_NMEA_2000";
    const std::string path = dir.file(c.rec ? "rec.xml" : "send.xml");
    (c.rec ? in.rec_file : in.send_file) = path;
    Write_Text(path, "<" + root + "><row " + c.row + "/></" + root + ">");
    try {
      // The ternary calls one reader and discards its result; reaching the next line means nothing
      // was refused.
      c.j1939 ? image::Read_J1939_Frames(in) : image::Read_NMEA2000_Frames(in);
      ADD_FAILURE() << "the file was built";
    } catch (const image::Image_Error& e) {
      const std::string m = e.what();
      // Refusal_Untruths must return an empty string for each refusal message.
      EXPECT_EQ(testsupport::Refusal_Untruths(m), "") << m;
      // The path must appear inside double quotes.
      EXPECT_NE(m.find("\"" + path + "\""), std::string::npos) << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << m;
      // Each refusal must also carry this closing sentence.
      EXPECT_NE(m.find("No configuration image was written."), std::string::npos) << m;
    }
  }

  // What the editors take builds: a row without its PGN is no rule; the
  // older T_Type gives the send flags whatever On_Timer says beside it.
  {
    Temp_Dir dir;
    image::Frame_Inputs in;
    in.rec_file = dir.file("rec.xml");
    in.send_file = dir.file("send.xml");
    // The first receive row has no PGN, so only the second counts as a rule.
    Write_Text(in.rec_file, "<Receive_J1939><row DP=\"0\" SA=\"0\"/><row " + jr + "/></Receive_J1939>");
    Write_Text(in.send_file, "<Transmit_J1939><row " + js + "TP_NByte=\"8\" T_Type=\"On Data Change\" "
                             "On_Timer=\"Y\" SendTimer=\"100\"/></Transmit_J1939>");
    // T_Type On Data Change sets 0x20 next to 0x01, and the On_Timer Y beside it is ignored: there
    // is no 0x10, and Send_Timer is 0 despite SendTimer 100.
    const image::Frame_Tables t = image::Read_J1939_Frames(in);
    EXPECT_EQ(t.rec.count, 1u);
    ASSERT_EQ(t.send.count, 1u);
    EXPECT_EQ(t.send.entries[0].Send_Timer, 0u);
    EXPECT_EQ(t.send.entries[0].Rule_Flags, 0x01 | 0x20) << "sent, on a change";
  }

  // Through the Update step: one message, no bank file.
  imagetest::Test_Project project(15);
  // A Priority of 3000000000 in the NMEA 2000 send file; the one message must carry both the
  // editor's sentence and the file, row, attribute and value.
  Write_Text(NMEA_Send_Frames_File, "<Receive_NMEA_2000><row Priority=\"3000000000\" PGN=\"1\" SA=\"0\" "
                                    "TP_NByte=\"8\"/></Receive_NMEA_2000>");
  plat::Message_Recorder rec;
  EXPECT_FALSE(Create_Bin_Memory());
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(testsupport::Refusal_Untruths(rec.last()), "") << rec.last();
  EXPECT_NE(rec.last().find("Error in row 1!! Priority must be between 0 and 7. The project file \"" +
                            NMEA_Send_Frames_File + "\" holds a value that does not fit: row 1, Priority = "
                            "3000000000 (the field holds 0 to 7)."),
            std::string::npos)
      << rec.last();
  // Save_Bin_Files refuses as well and still leaves no bank files.
  EXPECT_FALSE(Save_Bin_Files());
  EXPECT_TRUE(project.Bin_Files().empty());
}

// What a rule gives the readers: texts and flags as its editor saves them,
// numbers only through their column's declaration (the editor's domain),
// never a default in place of a value given.
TEST(RuleValues, TextsFlagsAndDeclaredNumbers) {
  // The first table of the J1939 receive rule definition supplies the column list and the
  // declarations Whole_As reads.
  const rules::Table_Def& table = iiot::J1939_Receive_Def().tables.front();
  using namespace iiot::j1939_rec;
  // The rule of row 5 whose PGN is `text` (nullptr: the attribute is missing).
  const auto rule_of = [&](int col, const char* text) {
    // Every column but col stays empty; Loaded_Cells then Saved_Cells run the raw row through the
    // editor's load and save, and 5 is the row number the messages report.
    rules::Raw_Row raw;
    raw.values.resize(table.columns.size());
    if (text) raw.values[static_cast<size_t>(col)] = text;
    rules::Rule_Row rule{5, rules::Loaded_Cells(table, raw)};
    rule.cells = rules::Saved_Cells(table, rule);
    return rule;
  };
  struct Case {
    const char* text;  // nullptr: the attribute is missing
    std::string saved;  // the text the editor saves
    std::optional<int64_t> pgn;  // the declared PGN; nullopt: refused
    bool flag;  // read as a ticked box: "Y", blanks around and letter case aside
  };
  // Numbers take hex as 0x or $ and a trailing blank. Missing or empty values, letters, "  -7" and
  // 0x100000005 (beyond uint16_t) are refused. Flag is true only for a single Y in either letter
  // case, blanks aside.
  const std::vector<Case> cases = {
      {nullptr, "", std::nullopt, false},
      {"", "", std::nullopt, false},
      {"abc", "abc", std::nullopt, false},
      {"0x10", "0x10", 16, false},
      {"$10", "$10", 16, false},
      {"  -7", "  -7", std::nullopt, false},
      {"7 ", "7 ", 7, false},
      {"65535", "65535", 65535, false},
      {"0x100000005", "0x100000005", std::nullopt, false},
      {"Y", "Y", std::nullopt, true},
      {"y", "y", std::nullopt, true},
      {" Y", " Y", std::nullopt, true},
      {"YY", "YY", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? std::string("\"") + c.text + "\"" : std::string("missing"));
    const rules::Rule_Row rule = rule_of(PGN, c.text);
    const image::Rule_Values v("f.xml", rule, table);
    // Try_Text returns the saved text even for a missing attribute, as an empty string rather than
    // nullopt.
    EXPECT_EQ(v.Try_Text(PGN), std::optional<std::string>(c.saved));
    if (c.pgn)
      EXPECT_EQ(v.Whole_As<uint16_t>(PGN), *c.pgn);
    else
      EXPECT_THROW(v.Whole_As<uint16_t>(PGN), image::Image_Error);
    EXPECT_EQ(v.Flag(PGN), c.flag);
  }
  // SA "x" is neither a ticked box nor a number: Flag gives false, while Whole throws.
  const rules::Rule_Row rule = rule_of(SA, "x");
  const image::Rule_Values v("/p/J1939_Rec_Frames.xml", rule, table);
  EXPECT_EQ(v.Flag(SA), false);
  try {
    v.Whole(SA);
    ADD_FAILURE() << "a read failed silently";
  } catch (const image::Image_Error& e) {
    const std::string m = e.what();
    // The message names the path as passed, the row number 5 from rule_of and the column SA.
    EXPECT_NE(m.find("/p/J1939_Rec_Frames.xml"), std::string::npos) << m;
    EXPECT_NE(m.find("row 5"), std::string::npos) << m;
    EXPECT_NE(m.find(" SA "), std::string::npos) << m;
  }
}
