// The CAN frame table of model 6: entries as the gateway reads them (bytes
// written out by hand), row selection, unused byte positions, the order and
// count of receive and send frames, and the build stopping on files it
// cannot take, values its editors refuse among them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fieldbus/CAN_Rules.h"
#include "image/CAN_Section.h"
#include "image/Image_Error.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

using namespace testsupport;
using Bytes = std::vector<uint8_t>;

namespace {

// One table of 0x8000 bytes holds 1024 entries of 32 bytes; Entry and the cleared-table checks
// rely on that split.
constexpr uint32_t Section = 0x8000;

using imagetest::Hex;

// Runs Write_CAN_Table inside a buffer filled with 0xA5 and returns only the written section, so
// every test sees the table alone.
Bytes Serialize(const image::CAN_Frames& f, uint32_t offset = 0) {
  // The one extra byte past the section, and the bytes before a nonzero offset, stay 0xA5 unless
  // the writer strays outside its range.
  Bytes buf(offset + Section + 1, 0xA5);
  // The writer must return the end of what it wrote, which is the limit here because the table
  // always fills the whole section.
  EXPECT_EQ(image::Write_CAN_Table(f, offset, buf, offset + Section), offset + Section);
  EXPECT_EQ(buf[offset + Section], 0xA5);
  if (offset) EXPECT_EQ(buf[offset - 1], 0xA5);
  return Bytes(buf.begin() + offset, buf.begin() + offset + Section);
}

// Slices entry k out of a serialized section: bytes k*32 up to k*32+32.
Bytes Entry(const Bytes& section, size_t k) {
  return Bytes(section.begin() + static_cast<long>(k * 32), section.begin() + static_cast<long>(k * 32 + 32));
}

// Each Files object owns its own temporary folder, so the receive and send files of one case never
// leak into another.
struct Files {
  Temp_Dir dir;
  std::string rec = dir.file("CAN_Rec_Frames.xml");
  std::string send = dir.file("CAN_Send_Frames.xml");
  image::CAN_Frames Read(const std::string& rec_rows, const std::string& send_rows) {
    // Every call rewrites both files with the given rows inside their root element plus the
    // version comment, then parses them as a pair.
    Write_Text(rec, "<Receive_Frames>" + rec_rows + "</Receive_Frames><!--SW_VERSION = 1.004-->");
    Write_Text(send, "<Transmit_Frames>" + send_rows + "</Transmit_Frames><!--SW_VERSION = 1.004-->");
    return image::Read_CAN_Frames(rec, send);
  }
};

// One send row: identifier 0x181 (11-bit), three positions (10, 11, 12), period 100, sent on the
// timer only.
const std::string Send_Row =
    "<row Enable=\"Y\" COBID=\"0x181\" CAN_Type=\"2.0A (11 bits)\" Dim=\"3\" OnChange=\"N\" OnCMD=\"N\" OnTimer=\"Y\" "
    "Time=\"100\" Byte1=\"10\" Byte2=\"11\" Byte3=\"12\" Byte4=\"None\" Byte5=\"None\" Byte6=\"None\" Byte7=\"None\" "
    "Byte8=\"None\" Mnemonic=\"\"/>";

// Builds a bare row element from attributes; the send file's rows use the same element, so the
// helper serves both files.
std::string Rec_Row(const std::string& attrs) { return "<row " + attrs + "/>"; }

}  // namespace

TEST(CanSection, TheSendRowOfTheExample) {
  Files f;
  const auto frames = f.Read("", Send_Row);
  ASSERT_EQ(frames.count, 1u);
  // Offset 24 checks the guard before the section too. The entry reads 81 01 00 00 for the
  // identifier, 64 00 00 00 for Time 100, zero timeout, Dim 3 and flags 0x05, then positions 10,
  // 11 and 12 as 16-bit words and 0x0A bytes of FF for the five unused ones.
  EXPECT_EQ(Entry(Serialize(frames, 24), 0),
            Hex("81 01 00 00 64 00 00 00 00 00 00 00 03 05 00 00 0A 00 0B 00 0C 00 0A x FF"));
  // An extended identifier sets bit 31, also with blanks around the type.
  for (const char* type : {"2.0B (29 bits)", "  2.0B (29 bits) "}) {
    std::string row = Send_Row;
    // 14 is the length of "2.0A (11 bits)", so only the type text is swapped.
    row.replace(row.find("2.0A (11 bits)"), 14, type);
    // Byte 3 of the identifier word becomes 0x80 (bit 31), while byte 0 keeps 0x81, so the
    // extended flag is added to the identifier rather than replacing it.
    EXPECT_EQ(Bytes(Entry(Serialize(f.Read("", row)), 0)).at(3), 0x80) << type;
    EXPECT_EQ(Entry(Serialize(f.Read("", row)), 0)[0], 0x81);
  }
}

TEST(CanSection, ReceiveFieldsAndUnusedPositions) {
  Files f;
  const auto frames = f.Read(Rec_Row("Enable=\"Y\" COBID=\"$1ABCDE\" CAN_Type=\"2.0B (29 bits)\" Dim=\"2\" "
                                     "TimeOut=\"500\" Byte1=\"1\" Byte2=\"2\" Byte3=\"3\" Byte4=\"4\" Byte5=\"5\" "
                                     "Byte6=\"6\" Byte7=\"7\" Byte8=\"8\"") +
                                 // Unused positions: "None" (blanks around it too), blank and missing give FFFF.
                                 Rec_Row("COBID=\"0\" Dim=\"8\" TimeOut=\"0\" Byte1=\"None\" Byte2=\"\" "
                                         "Byte3=\" None \" Byte4=\"1439\"") +
                                 // Enable "y" is enabled as the editor checks it; "N" takes no entry.
                                 Rec_Row("Enable=\"y\" COBID=\"1\" Dim=\"1\" TimeOut=\"5\"") + Rec_Row("Enable=\"N\" COBID=\"1\""),
                             "");
  // Four receive rows give three entries: the row without Enable counts as enabled, "y" is
  // enabled, and only the "N" row is dropped.
  ASSERT_EQ(frames.count, 3u);
  const Bytes s = Serialize(frames);
  // "$1ABCDE" is read as hex (DE BC 1A, plus 0x80 for 29 bits) and TimeOut 500 gives F4 01. With
  // Dim 2 only Byte1 and Byte2 are written, so Bytes 3 to 8 become 12 bytes of FF.
  EXPECT_EQ(Entry(s, 0), Hex("DE BC 1A 80 00 00 00 00 F4 01 00 00 02 00 00 00 01 00 02 00 0C x FF"));
  // Positions 1 to 3 ("None", blank, " None ") give 6 bytes of FF; 1439 gives 9F 05; the four
  // missing ones give 8 bytes of FF.
  EXPECT_EQ(Entry(s, 1), Hex("00 00 00 00 00 00 00 00 00 00 00 00 08 00 00 00 06 x FF 9F 05 08 x FF"));
  EXPECT_EQ(Entry(s, 2), Hex("01 00 00 00 00 00 00 00 05 00 00 00 01 00 00 00 10 x FF"));
  // The first unused entry is cleared: 16 zero bytes, then 16 FF bytes of empty positions.
  EXPECT_EQ(Entry(s, 3), Hex("10 x 00 10 x FF"));
}

TEST(CanSection, SendFlagsAndTheOrderOfFrames) {
  Files f;
  const std::string rec = Rec_Row("COBID=\"1\" Dim=\"1\"");
  // Receive rows come first in the table and send rows after them, in file order.
  const auto frames =
      f.Read(rec + rec,
             Rec_Row("COBID=\"2\" Dim=\"1\" OnChange=\"Y\" OnCMD=\"Y\" OnTimer=\"y\" Time=\"0x10\"") +
                 // Without OnChange: ticked, as the editor shows the rule (bit 1).
                 Rec_Row("COBID=\"3\" Dim=\"1\" OnCMD=\"N\"") + Rec_Row("Enable=\"Y\" COBID=\"4\" Dim=\"8\" OnTimer=\"Y\""));
  ASSERT_EQ(frames.count, 5u);
  const Bytes s = Serialize(frames);
  // Byte 13 is 0 for receive entries. Each send entry here has bit 0 set, with bit 1 for OnChange
  // (set when it is missing), bit 2 for OnTimer and bit 3 for OnCMD: 0x0F is all four, 0x03 has no
  // timer, 0x07 adds the timer.
  const uint8_t flags[] = {0, 0, 0x0F, 0x03, 0x07};
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(Entry(s, k)[13], flags[k]) << k;
  EXPECT_EQ(Entry(s, 2)[4], 0x10);  // Send_Time
  EXPECT_EQ(Entry(s, 4)[12], 8);
  // A missing Time leaves the period at 0 even with OnTimer ticked.
  EXPECT_EQ(Entry(s, 4)[4], 0);  // on timer without a Time: period 0
  EXPECT_EQ(Entry(s, 5), Hex("10 x 00 10 x FF"));
}

// A value the editor's OK refuses stops the build with the row, the
// attribute, the value and what the column holds; it never becomes the
// cleared value or a default.
TEST(CanSection, ValuesTheEditorsRefuseStopTheBuild) {
  // named lists the parts of the message each case must contain, on top of the file, the row and
  // the closing sentence checked for every case.
  struct Case {
    const char* what;
    bool send;
    std::string row;
    std::vector<std::string> named;
  };
  const std::string rec = "Enable=\"Y\" CAN_Type=\"2.0A (11 bits)\" TimeOut=\"0\" ";
  const std::string snd = "Enable=\"Y\" CAN_Type=\"2.0A (11 bits)\" OnTimer=\"N\" ";
  // Without CAN_Type the identifier is checked against the 11-bit range. 4294967297 is 2^32+1, so
  // Dim must be refused rather than wrapped to 1.
  const std::vector<Case> cases = {
      {"CobID no number", false, rec + "COBID=\"x\" Dim=\"1\"", {"COBID = x", "(the field holds 0 to 2047)"}},
      {"CobID past 11 bits", false, rec + "COBID=\"2048\" Dim=\"1\"", {"COBID = 2048", "0 to 2047"}},
      {"CobID past 11 bits, no Type", false, "COBID=\"0x800\" Dim=\"1\" TimeOut=\"0\"", {"COBID = 0x800", "0 to 2047"}},
      {"CobID past 29 bits", true, "CAN_Type=\"2.0B (29 bits)\" COBID=\"536870912\" Dim=\"1\"",
       {"COBID = 536870912", "0 to 536870911"}},
      {"Type of no item", false, "CAN_Type=\"2.0C\" COBID=\"1\" Dim=\"1\" TimeOut=\"0\"",
       {"CAN_Type = 2.0C", "one of 2.0A (11 bits) or 2.0B (29 bits)"}},
      {"Dim no number", false, rec + "COBID=\"1\" Dim=\"abc\"", {"Dim = abc", "(the field holds 1 to 8)"}},
      {"Dim blank", true, snd + "COBID=\"1\" Dim=\"\"", {"Dim is blank", "1 to 8"}},
      {"Dim missing", false, rec + "COBID=\"1\"", {"Dim is missing from the file"}},
      {"Dim past 32 bits", false, rec + "COBID=\"1\" Dim=\"4294967297\"", {"Dim = 4294967297"}},
      {"TimeOut no number", false, "COBID=\"1\" Dim=\"1\" TimeOut=\"t\"", {"TimeOut = t", "0 to 100000000"}},
      {"TimeOut blank", false, "COBID=\"1\" Dim=\"1\" TimeOut=\"\"", {"TimeOut is blank"}},
      {"TimeOut past the editor's", false, "COBID=\"1\" Dim=\"1\" TimeOut=\"100000001\"", {"TimeOut = 100000001"}},
      {"Time -1 without OnTimer", true, snd + "COBID=\"1\" Dim=\"1\" Time=\"-1\"", {"Time = -1", "0 to 100000000"}},
      {"Time abc without OnTimer", true, snd + "COBID=\"1\" Dim=\"1\" Time=\"abc\"", {"Time = abc"}},
      {"OnTimer without a Time", true, "COBID=\"1\" Dim=\"1\" OnTimer=\"Y\" Time=\"\"", {"Time is blank"}},
      {"position no number", false, rec + "COBID=\"1\" Dim=\"3\" Byte1=\"1\" Byte3=\"x\"", {"Byte3 = x", "0 to 1439"}},
      {"position past the memory", true, snd + "COBID=\"1\" Dim=\"1\" Byte1=\"1440\"", {"Byte1 = 1440", "0 to 1439"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files f;
    try {
      // The faulty row goes alone into the file its case names, which is why every message must
      // point at row 1 of that file.
      f.Read(c.send ? "" : Rec_Row(c.row), c.send ? Rec_Row(c.row) : "");
      ADD_FAILURE() << "built";
    } catch (const image::Image_Error& e) {
      const std::string m = e.what();
      // The refusal text is also run through Refusal_Untruths, which must report nothing for it.
      EXPECT_EQ(testsupport::Refusal_Untruths(m), "") << m;
      for (const std::string& part :
           std::vector<std::string>{c.send ? f.send : f.rec, "row 1", "No configuration image was written."})
        EXPECT_NE(m.find(part), std::string::npos) << part << " in " << m;
      for (const std::string& part : c.named) EXPECT_NE(m.find(part), std::string::npos) << part << " in " << m;
    }
  }
}

// What the editors take is built as typed; what they do not read (a disabled
// rule, a byte beyond the Dimension) stops nothing.
TEST(CanSection, ValuesTheEditorsTakeAreBuiltAsTyped) {
  Files f;
  // A value the editors take stands even where a rule or byte is never read: Byte3 and Byte8 lie
  // beyond Dim 2, and the disabled rows ("N" and "n") are not checked at all.
  const auto frames = f.Read(
      Rec_Row("COBID=\"2047\" Dim=\"2\" TimeOut=\"100000000\" Byte1=\"1439\" Byte2=\" 7 \" Byte3=\"x\" Byte8=\"-1\"") +
          Rec_Row("Enable=\"N\" COBID=\"x\" Dim=\"x\" TimeOut=\"x\"") +
          Rec_Row("Enable=\"n\" COBID=\"x\" Dim=\"x\""),
      Rec_Row("CAN_Type=\" 2.0B (29 bits) \" COBID=\"0x1FFFFFFF\" Dim=\"1\" OnTimer=\"N\" Time=\"500\"") +
          Rec_Row("CAN_Type=\"\" COBID=\"5\" Dim=\"1\" OnTimer=\"N\" Time=\"\""));
  ASSERT_EQ(frames.count, 3u);
  const Bytes s = Serialize(frames);
  // 2047 gives FF 07 and TimeOut 100000000 gives 00 E1 F5 05. " 7 " is trimmed to 07 00, and 1439
  // gives 9F 05.
  EXPECT_EQ(Entry(s, 0), Hex("FF 07 00 00 00 00 00 00 00 E1 F5 05 02 00 00 00 9F 05 07 00 0C x FF"));
  // Sent whatever OnTimer says: the period as typed (blank: 0); without
  // OnChange the rule is sent on a change, as its editor shows it.
  EXPECT_EQ(Entry(s, 1), Hex("FF FF FF 9F F4 01 00 00 00 00 00 00 01 03 00 00 10 x FF"));
  EXPECT_EQ(Entry(s, 2), Hex("05 00 00 00 00 00 00 00 00 00 00 00 01 03 00 00 10 x FF"));
}

// The send Time the editor refuses with OnTimer unticked stops the Update
// step: one message, no bank file.
TEST(CanSection, ASendTimeBelowZeroWithoutOnTimerStopsTheUpdate) {
  // Model 6 is used here so that Create_Bin_Memory reads the CAN files, whose paths the active
  // project provides.
  imagetest::Test_Project project(6);
  Write_Text(CAN_Send_Frames_File,
             "<Transmit_Frames>" + Rec_Row("COBID=\"1\" Dim=\"1\" OnTimer=\"N\" Time=\"-1\"") + "</Transmit_Frames>");
  plat::Message_Recorder messages;
  // The whole build fails and reports exactly one message; no bank file is written.
  EXPECT_FALSE(Create_Bin_Memory());
  ASSERT_EQ(messages.count(), 1u);
  for (const std::string& part : {CAN_Send_Frames_File, std::string("row 1, Time = -1 (the field holds 0 to 100000000)")})
    EXPECT_NE(messages.last().find(part), std::string::npos) << messages.last();
  EXPECT_TRUE(project.Bin_Files().empty());
}

TEST(CanSection, NoFilesGiveTheClearedTable) {
  Temp_Dir dir;
  // Files that do not exist count as zero frames, not as an error.
  const auto frames = image::Read_CAN_Frames(dir.file("a.xml"), dir.file("b.xml"));
  EXPECT_EQ(frames.count, 0u);
  Bytes cleared;
  // 1024 cleared entries of 32 bytes make exactly the 0x8000-byte section.
  for (int i = 0; i < 1024; ++i) {
    const Bytes e = Hex("10 x 00 10 x FF");
    cleared.insert(cleared.end(), e.begin(), e.end());
  }
  EXPECT_EQ(Serialize(frames, 8), cleared);
  // No room: nothing written.
  Bytes small(Section, 0xA5);
  // From offset 1 up to limit Section-1 there are only Section-2 bytes, too few for the table. The
  // writer throws before touching the buffer, so it stays all 0xA5.
  EXPECT_THROW(image::Write_CAN_Table(frames, 1, small, Section - 1), image::Image_Error);
  EXPECT_EQ(small, Bytes(Section, 0xA5));
}

TEST(CanSection, FilesTheBuildCannotTakeStopIt) {
  Files f;
  std::string rec, send;
  // Each editor shows 512 rules: together they fill the table's 1024 entries.
  for (int i = 0; i < 512; ++i) rec += Rec_Row("COBID=\"1\" Dim=\"1\"");
  for (int i = 0; i < 512; ++i) send += Rec_Row("COBID=\"1\" Dim=\"1\"");
  EXPECT_EQ(f.Read(rec, send).count, 1024u);
  try {
    f.Read(rec, send + Rec_Row("COBID=\"1\" Dim=\"1\""));
    ADD_FAILURE() << "1025 frames were taken";
  } catch (const image::Image_Error& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find(f.send), std::string::npos) << m;
    EXPECT_NE(m.find("513 rules for 512 rows"), std::string::npos) << m;
  }
  // An unclosed element makes the receive file unreadable, and the error must name that file.
  Write_Text(f.rec, "<Receive_Frames><row");
  try {
    image::Read_CAN_Frames(f.rec, "");
    ADD_FAILURE() << "a broken file was taken";
  } catch (const image::Image_Error& e) {
    EXPECT_NE(std::string(e.what()).find(f.rec), std::string::npos) << e.what();
  }

  // Through the Update step: one message, no bank file.
  imagetest::Test_Project project(6);
  Write_Text(CAN_Rec_Frames_File, "<Receive_Frames>" + rec + "</Receive_Frames>");
  // The bare 513th send row must stop the build; the test checks only that the message names the
  // send file.
  Write_Text(CAN_Send_Frames_File, "<Transmit_Frames>" + send + Rec_Row("") + "</Transmit_Frames>");
  plat::Message_Recorder messages;
  EXPECT_FALSE(Create_Bin_Memory());
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().find(CAN_Send_Frames_File), std::string::npos) << messages.last();
  EXPECT_TRUE(project.Bin_Files().empty());
}

// What the editors show is what the gateway gets: rules typed into both
// editors, saved by OK, built by the Update step.
TEST(CanSection, EditorFilesBuildModel6) {
  ruletest::Builtin_Texts();
  imagetest::Test_Project project(6);
  using Row = std::vector<std::string>;
  ruletest::Headless_Editor rec(fieldbus::CAN_Receive_Def());
  rec.Editor().Show(CAN_Rec_Frames_File);
  ruletest::Type_Row(rec.Grid(), 1, Row{"Y", "0x181", "2.0A (11 bits)", "2", "500", "10", "11"});
  ruletest::Type_Row(rec.Grid(), 2, Row{"Y", "0x1ABCDE", "2.0B (29 bits)", "1", "0", "20"});
  ruletest::Headless_Editor send(fieldbus::CAN_Send_Def());
  send.Editor().Show(CAN_Send_Frames_File);
  // The send columns are Enable, COBID, type, Dim, OnChange, OnCMD, OnTimer, Time, then the
  // positions; OnCMD is left blank.
  ruletest::Type_Row(send.Grid(), 1, Row{"Y", "0x201", "2.0A (11 bits)", "3", "Y", "", "Y", "100", "10", "11", "12"});
  plat::Message_Recorder messages;
  ASSERT_TRUE(rec.Editor().Ok(CAN_Rec_Frames_File)) << messages.last();
  ASSERT_TRUE(send.Editor().Ok(CAN_Send_Frames_File)) << messages.last();
  // OK writes every column, leaving blanks as empty attributes (OnCMD and Bytes 4 to 8) followed
  // by the version comment.
  EXPECT_EQ(Read_Text(CAN_Send_Frames_File),
            "<Transmit_Frames><row Enable=\"Y\" COBID=\"0x201\" CAN_Type=\"2.0A (11 bits)\" Dim=\"3\" OnChange=\"Y\" "
            "OnCMD=\"\" OnTimer=\"Y\" Time=\"100\" Byte1=\"10\" Byte2=\"11\" Byte3=\"12\" Byte4=\"\" Byte5=\"\" "
            "Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/></Transmit_Frames><!--SW_VERSION = 1.004-->");
  ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << messages.last();
  const Bytes bank2 = project.Bin("bank2.bin");
  // Bank 2 holds exactly the one CAN section of 32768 bytes.
  ASSERT_EQ(bank2.size(), 32768u);
  // Four entries: receive 0x181 (TimeOut 500, positions 10 and 11); receive 0x1ABCDE with bit 31
  // (position 20 is 14 00); send 0x201 (period 100, flags 0x07 since the blank OnCMD adds
  // nothing); then the first cleared entry.
  EXPECT_EQ(Bytes(bank2.begin(), bank2.begin() + 128),
            Hex("81 01 00 00 00 00 00 00 F4 01 00 00 02 00 00 00 0A 00 0B 00 0C x FF "
                "DE BC 1A 80 00 00 00 00 00 00 00 00 01 00 00 00 14 00 0E x FF "
                "01 02 00 00 64 00 00 00 00 00 00 00 03 07 00 00 0A 00 0B 00 0C 00 0A x FF "
                "10 x 00 10 x FF"));
  const Bytes bank1 = project.Bin("bank1.bin");
  // The word at 0x70 equals the three frames built.
  EXPECT_EQ(imagetest::U32_At(bank1, 0x70), 3u);
  EXPECT_EQ(imagetest::U32_At(bank1, 0xC8), 0x80000u);
  // 0x88000 is 0x80000 plus the 0x8000 bytes of the section.
  EXPECT_EQ(imagetest::U32_At(bank1, 0x5F8), 0x88000u);
  // The last word of the 2048-byte bank 1 must equal Sum_2044 of the bank.
  EXPECT_EQ(imagetest::U32_At(bank1, 2044), imagetest::Sum_2044(bank1));
}
