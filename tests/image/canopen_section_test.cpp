// The CANopen tables of model 7: entries as the gateway reads them (bytes
// written out by hand), the flags, the positions by length, the cleared
// tables, and the build stopping on files it cannot take.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fieldbus/CANopen_Rules.h"
#include "image/CANopen_Section.h"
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

// Size of the whole CANopen section: six tables of 32-byte entries at fixed offsets (server read
// 0x0000, server write 0x4000, client read 0x8000, client write 0xA000, receive PDO 0xC000,
// transmit PDO 0xD000), 0xE000 / 32 = 1792 entries in all.
constexpr uint32_t Section = 0xE000;

using imagetest::Hex;

// The section written at `offset` into a buffer of 0xA5 with one byte of room
// behind it, checked for the bytes around it.
Bytes Serialize(const image::CANopen_Tables& t, uint32_t offset = 0) {
  // The buffer is prefilled with 0xA5 and has one spare byte after the section, so any write
  // outside [offset, offset + Section) shows up as a changed 0xA5.
  Bytes buf(offset + Section + 1, 0xA5);
  // The writer returns the position just past what it wrote; with offset 0x40 that is 0x40 +
  // 0xE000 = 0xE040.
  EXPECT_EQ(image::Write_CANopen_Tables(t, offset, buf, offset + Section), offset + Section);
  // The spare byte must still be 0xA5, so the writer stops exactly at the section's end.
  EXPECT_EQ(buf[offset + Section], 0xA5);
  // With a nonzero offset, the byte just before the section must also be untouched.
  if (offset) EXPECT_EQ(buf[offset - 1], 0xA5);
  return Bytes(buf.begin() + offset, buf.begin() + offset + Section);
}

// Copies n bytes starting at offset; the default of 32 is exactly one table entry.
Bytes At(const Bytes& section, size_t offset, size_t n = 32) {
  return Bytes(section.begin() + static_cast<long>(offset), section.begin() + static_cast<long>(offset + n));
}

// A cleared entry: 12 zero bytes, the 16 address bytes (entry bytes 12..27) set to FF, then 4 zero
// bytes, 0x0C + 0x10 + 0x04 = 32 in all.
const Bytes Cleared = Hex("0C x 00 10 x FF 04 x 00");

// Three file paths in one temporary directory; each writer below replaces its whole file, so a
// later call overrides an earlier one.
struct Files {
  Temp_Dir dir;
  std::string server = dir.file("SDO_Server_CANopen.xml");
  std::string client = dir.file("SDO_Client_CANopen.xml");
  std::string pdo = dir.file("PDO_CANopen.xml");
  void Server(const std::string& read, const std::string& write) {
    Write_Text(server, "<SDO_Server_CANopen><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write +
                           "</SDO_Write></SDO_Server_CANopen><!--SW_VERSION = 1.008-->");
  }
  void Client(const std::string& read, const std::string& write) {
    Write_Text(client, "<SDO_Client_CANopen><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write +
                           "</SDO_Write></SDO_Client_CANopen><!--SW_VERSION = 1.008-->");
  }
  void PDO(const std::string& rx, const std::string& tx) {
    Write_Text(pdo, "<PDO_CANopen><Receive_PDO>" + rx + "</Receive_PDO><Transmit_PDO>" + tx +
                        "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.008-->");
  }
  // Reads the three files exactly as written; a refused file surfaces as image::Image_Error.
  image::CANopen_Tables Read() const { return image::Read_CANopen_Files(server, client, pdo); }
};

// The address list is padded with empty strings to the eight Address_B attributes, so callers pass
// only the addresses they use.
std::string Rx_Row(const std::string& cob, const std::string& dim, std::vector<std::string> b, const std::string& timeout) {
  b.resize(8);
  std::string r = "<row COB-ID=\"" + cob + "\" Dimension=\"" + dim + "\"";
  for (int k = 0; k < 8; ++k) r += " Address_B" + std::to_string(k + 1) + "=\"" + b[static_cast<size_t>(k)] + "\"";
  return r + " TimeOut=\"" + timeout + "\" Mnemonic=\"\"/>";
}
std::string Tx_Row(const std::string& cob, const std::string& dim, std::vector<std::string> b, const std::string& time,
                   const std::string& on_change) {
  b.resize(8);
  std::string r = "<row COB-ID=\"" + cob + "\" Dimension=\"" + dim + "\"";
  for (int k = 0; k < 8; ++k) r += " Address_B" + std::to_string(k + 1) + "=\"" + b[static_cast<size_t>(k)] + "\"";
  return r + " Send_Time=\"" + time + "\" On_Change=\"" + on_change + "\" Mnemonic=\"\"/>";
}
// `lead` is inserted verbatim, so each caller supplies the attributes that differ between server
// and client rows (Device_ID, Poll_Time, On_Change).
std::string Sdo_Row(const std::string& lead, const std::string& n, std::vector<std::string> b) {
  b.resize(4);
  std::string r = "<row " + lead + " NByte=\"" + n + "\"";
  for (int k = 0; k < 4; ++k) r += " Address_B" + std::to_string(k + 1) + "=\"" + b[static_cast<size_t>(k)] + "\"";
  return r + " Mnemonic=\"m\"/>";
}

// Returns the refusal's text, or "" when the files are accepted; each refusal is also checked
// against Refusal_Untruths, which must find nothing wrong with it.
std::string Error_Of(const Files& f) {
  try {
    f.Read();
  } catch (const image::Image_Error& e) {
    // The refusal is true of the file it names.
    EXPECT_EQ(testsupport::Refusal_Untruths(e.what()), "") << e.what();
    return e.what();
  }
  return "";
}

}  // namespace

TEST(CanopenSection, GoldenEntriesOfTheReceivePDOAndTheSDOClient) {
  Files f;
  f.PDO(Rx_Row("0x181", "3", {"10", "11", "12"}, "100"), "");
  f.Client(Sdo_Row("Device_ID=\"5\" Index=\"0x2000\" SubIndex=\"1\" Poll_Time=\"1000\"", "2", {"20", "21"}), "");
  const image::CANopen_Tables t = f.Read();
  EXPECT_EQ(t.counts.receive_pdo, 1u);
  EXPECT_EQ(t.counts.sdo_client_read, 1u);
  // The same tables at two offsets must give identical bytes, so the entries never depend on where
  // the section sits in the buffer.
  for (const uint32_t offset : {0u, 0x40u}) {
    SCOPED_TRACE(offset);
    const Bytes s = Serialize(t, offset);
    // Receive PDO entry: COB-ID 0x181 as "81 01 00 00", TimeOut 100 as "64 00 00 00" at bytes
    // 8..11, then 16-bit addresses 10, 11, 12 from byte 12. Slots without an address are zero, not
    // FF as in a cleared entry, and the Dimension 3 sits at byte 28.
    EXPECT_EQ(At(s, 0xC000), Hex("81 01 00 00 00 00 00 00 64 00 00 00 0A 00 0B 00 0C 00 0A x 00 03 00 00 00"));
    // Client read entry: Index 0x2000 as "00 20", SubIndex 1, Device_ID 5, Poll_Time 1000 as "E8
    // 03 00 00". Addresses 20 and 21 start at byte 20, and the NByte 2 sits at byte 28.
    EXPECT_EQ(At(s, 0x8000), Hex("00 00 00 00 00 20 01 05 E8 03 00 00 08 x 00 14 00 15 00 00 00 00 00 02 00 00 00"));
    EXPECT_EQ(At(s, 0xC020), Cleared);
    // A table with no rules (here the server read table) stays cleared.
    EXPECT_EQ(At(s, 0x0000), Cleared);
  }
}

TEST(CanopenSection, OptionsByTableAndOnChange) {
  Files f;
  f.Server(Sdo_Row("Index=\"8192\" SubIndex=\"0\"", "4", {"1", "2", "3", "4"}),
           Sdo_Row("Index=\"$2001\" SubIndex=\"2\"", "1", {"9", "x", "x", "x"}));
  f.Client("", Sdo_Row("Device_ID=\"1\" Index=\"0x1000\" SubIndex=\"0\" Poll_Time=\"0\" On_Change=\"Y\"", "1", {"0"}) +
                   Sdo_Row("Device_ID=\"1\" Index=\"0x1000\" SubIndex=\"0\" Poll_Time=\"0\" On_Change=\"y\"", "1", {"0"}) +
                   Sdo_Row("Device_ID=\"1\" Index=\"0x1000\" SubIndex=\"0\" Poll_Time=\"0\"", "1", {"0"}));
  std::string tx;
  for (const char* on : {"Y", "y", "N", "", " Y"}) tx += Tx_Row("0x201", "1", {"40"}, "1000", on);
  f.PDO("", tx);
  const image::CANopen_Tables t = f.Read();
  EXPECT_EQ(t.counts.sdo_server_read, 1u);
  EXPECT_EQ(t.counts.sdo_server_write, 1u);
  EXPECT_EQ(t.counts.sdo_client_write, 3u);
  EXPECT_EQ(t.counts.transmit_pdo, 5u);
  const Bytes s = Serialize(t);
  // Server read entry: Index "8192" is decimal 0x2000, and the four addresses fill bytes 20..27
  // with NByte 4 at byte 28. Byte 29 is 0 in the read tables.
  EXPECT_EQ(At(s, 0x0000), Hex("04 x 00 00 20 00 00 04 x 00 08 x 00 01 00 02 00 03 00 04 00 04 00 00 00"));
  // Address_B2.. of a 1-byte object are not read ("x" would not convert).
  EXPECT_EQ(At(s, 0x4000), Hex("04 x 00 01 20 02 00 04 x 00 08 x 00 09 00 06 x 00 01 01 00 00"));
  // Byte 29 of a client write entry is 1, or 3 when On_Change is ticked; the entries here come in
  // file order, 32 bytes apart.
  EXPECT_EQ(s[0xA000 + 29], 3);
  EXPECT_EQ(s[0xA020 + 29], 3) << "\"y\" is Y";
  EXPECT_EQ(s[0xA040 + 29], 1) << "a missing On_Change is not ticked";
  const uint8_t expected[] = {3, 3, 1, 1, 3};  // "y" and " Y" are Y
  // Of the transmit PDO On_Change values "Y", "y", "N", "" and " Y", the Y forms with either case
  // or a leading blank tick the flag (3); the others give 1.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(s[0xD000 + i * 32 + 29], expected[i]) << i;
  // Transmit PDO entry: COB-ID 0x201 as "01 02", Send_Time 1000 in bytes 8..11, address 40 as "28
  // 00", Dimension 1 at byte 28 and the flag at byte 29.
  EXPECT_EQ(At(s, 0xD000), Hex("01 02 00 00 00 00 00 00 E8 03 00 00 28 00 0E x 00 01 03 00 00"));
}

TEST(CanopenSection, AddressesAreReadUpToTheLength) {
  Files f;
  // Dimension 8 makes Address_B8 required, so its blank value is refused with the file, the
  // attribute and the row named.
  f.PDO(Rx_Row("1", "8", {"0", "1", "2", "3", "4", "5", "6", ""}, "0"), "");
  const std::string m = Error_Of(f);
  EXPECT_NE(m.find(f.pdo), std::string::npos) << m;
  EXPECT_NE(m.find("Address_B8"), std::string::npos) << m;
  EXPECT_NE(m.find("row 1"), std::string::npos) << m;
  // With Dimension 7 the blank Address_B8 is never read and the row builds.
  f.PDO(Rx_Row("1", "7", {"0", "1", "2", "3", "4", "5", "6", ""}, "0"), "");
  const Bytes s = Serialize(f.Read());
  // Addresses 0..6 fill seven 16-bit slots, the eighth slot is zero, and byte 28 holds the
  // Dimension 7.
  EXPECT_EQ(At(s, 0xC000 + 12, 17), Hex("00 00 01 00 02 00 03 00 04 00 05 00 06 00 00 00 07"));
}

// The largest values the editors take are built as they are; what they do
// not read (an address beyond the length) stops nothing.
TEST(CanopenSection, ValuesTheEditorsTakeAreBuiltAsTyped) {
  Files f;
  // " 7 " is read as 7 and "abc" sits beyond Dimension 2, so it is not read; the transmit row's
  // "x" likewise lies beyond Dimension 1.
  f.PDO(Rx_Row("2047", "2", {"1439", " 7 ", "abc"}, "65535"), Tx_Row("0", "1", {"0", "x"}, "100000000", "N"));
  f.Client(Sdo_Row("Device_ID=\"127\" Index=\"0xFFFF\" SubIndex=\"255\" Poll_Time=\"100000000\"", "1", {"1439", "x"}), "");
  const Bytes s = Serialize(f.Read());
  // COB-ID 2047 gives "FF 07", TimeOut 65535 gives "FF FF 00 00", and address 1439 gives "9F 05".
  EXPECT_EQ(At(s, 0xC000), Hex("FF 07 00 00 00 00 00 00 FF FF 00 00 9F 05 07 00 0C x 00 02 00 00 00"));
  // Send_Time 100000000 is 0x05F5E100, stored little-endian as "00 E1 F5 05"; On_Change "N" leaves
  // byte 29 at 1.
  EXPECT_EQ(At(s, 0xD000), Hex("00 00 00 00 00 00 00 00 00 E1 F5 05 10 x 00 01 01 00 00"));
  // Index 0xFFFF, SubIndex 255 and Device_ID 127 fill bytes 4..7 as "FF FF FF 7F".
  EXPECT_EQ(At(s, 0x8000), Hex("00 00 00 00 FF FF FF 7F 00 E1 F5 05 08 x 00 9F 05 00 00 00 00 00 00 01 00 00 00"));
}

TEST(CanopenSection, NoFilesGiveClearedTables) {
  // An empty path and paths that do not exist are not errors: every table comes back empty.
  const image::CANopen_Tables t = image::Read_CANopen_Files("", "/nonexistent/a.xml", "/nonexistent/b.xml");
  const image::CANopen_Counts& n = t.counts;
  EXPECT_EQ(n.sdo_server_read + n.sdo_server_write + n.sdo_client_read + n.sdo_client_write + n.receive_pdo +
                n.transmit_pdo,
            0u);
  const Bytes s = Serialize(t);
  // All 1792 entries of the section are cleared entries.
  for (size_t k = 0; k < Section / 32; ++k) ASSERT_EQ(At(s, k * 32), Cleared) << k;
  // No room for the whole section: nothing is written.
  Bytes small(Section - 1, 0xA5);
  // The writer is handed a buffer too small for the whole section; it must throw before touching
  // any byte, and the next line checks that the buffer is unchanged.
  EXPECT_THROW(image::Write_CANopen_Tables(t, 0, small, Section - 2), image::Image_Error);
  EXPECT_EQ(small, Bytes(Section - 1, 0xA5));
}

TEST(CanopenSection, FilesTheBuildCannotTakeStopIt) {
  struct Case {
    const char* what;
    std::string server_read, client_read, pdo_rx;
    bool no_section;
    std::vector<std::string> words;
  };
  // One rule more than each editor's table shows (its tables' rows lie
  // within the gateway's tables).
  const int server_rows = fieldbus::SDO_Server_Def().tables[0].rows;
  const int client_rows = fieldbus::SDO_Client_Def().tables[0].rows;
  const int pdo_rows = fieldbus::PDO_Def().tables[0].rows;
  std::string server_over, client_over, pdo_over;
  // i runs 0..rows, producing rows + 1 rows, one more than the editor holds.
  for (int i = 0; i <= server_rows; ++i) server_over += Sdo_Row("Index=\"0x2000\" SubIndex=\"0\"", "1", {"0"});
  for (int i = 0; i <= client_rows; ++i)
    client_over += Sdo_Row("Device_ID=\"1\" Index=\"0x2000\" SubIndex=\"0\" Poll_Time=\"1\"", "1", {"0"});
  for (int i = 0; i <= pdo_rows; ++i) pdo_over += Rx_Row("1", "1", {"0"}, "0");
  // The message expected for rows + 1 rules against a limit of `rows`, for example "17 rules in
  // SDO_Read for 16 rows" when rows is 16.
  const auto over = [](int rows) { return std::to_string(rows + 1) + " rules in SDO_Read for " + std::to_string(rows) + " rows"; };
  const std::vector<Case> cases = {
      {"index no number", Sdo_Row("Index=\"abc\" SubIndex=\"0\"", "1", {"0"}), "", "", false,
       {"SDO_Server_CANopen.xml", "row 1", "SDO_Read", "Index"}},
      {"empty SubIndex", Sdo_Row("Index=\"0x2000\" SubIndex=\"\"", "1", {"0"}), "", "", false,
       {"row 1", "SubIndex is blank"}},
      {"client without Poll_Time", "", Sdo_Row("Device_ID=\"1\" Index=\"0x1000\" SubIndex=\"0\"", "1", {"0"}), "",
       false, {"SDO_Client_CANopen.xml", "Poll_Time is missing from the file"}},
      // Values the editors refuse, whose fields would hold them: refused here too.
      {"server Index outside the manufacturer area", Sdo_Row("Index=\"0x6000\" SubIndex=\"0\"", "1", {"0"}), "", "",
       false, {"row 1 of SDO_Read", "Index = 0x6000", "(the field holds 8192 to 24575)"}},
      {"server N Byte 3", Sdo_Row("Index=\"0x2000\" SubIndex=\"0\"", "3", {"0", "1", "2"}), "", "", false,
       {"NByte = 3", "(the field holds 1, 2 or 4)"}},
      {"server address past the memory", Sdo_Row("Index=\"0x2000\" SubIndex=\"0\"", "2", {"0", "1440"}), "", "",
       false, {"Address_B2 = 1440", "(the field holds 0 to 1439)"}},
      {"client Device ID 0", "", Sdo_Row("Device_ID=\"0\" Index=\"0x1000\" SubIndex=\"0\" Poll_Time=\"1\"", "1", {"0"}),
       "", false, {"Device_ID = 0", "1 to 127"}},
      {"client Index 0xFFF", "", Sdo_Row("Device_ID=\"1\" Index=\"0xFFF\" SubIndex=\"0\" Poll_Time=\"1\"", "1", {"0"}),
       "", false, {"Index = 0xFFF", "4096 to 65535"}},
      {"client read Poll Time 0", "", Sdo_Row("Device_ID=\"1\" Index=\"0x1000\" SubIndex=\"0\" Poll_Time=\"0\"", "1",
       {"0"}), "", false, {"Poll_Time = 0", "1 to 100000000"}},
      {"PDO COB-ID past 11 bits", "", "", Rx_Row("2048", "1", {"0"}, "0"), false, {"COB-ID = 2048", "0 to 2047"}},
      {"PDO Dimension 9", "", "", Rx_Row("1", "9", {"0"}, "0"), false, {"Dimension = 9", "1 to 8"}},
      {"PDO TimeOut 65536", "", "", Rx_Row("1", "1", {"0"}, "65536"), false, {"TimeOut = 65536", "0 to 65535"}},
      {"PDO None is no position", "", "", Rx_Row("1", "2", {"0", "None"}, "0"), false, {"Address_B2 = None"}},
      {"PDO COB-ID", "", "", Rx_Row("0x", "1", {"0"}, "0"), false, {"PDO_CANopen.xml", "COB-ID"}},
      {"server objects beyond the editor's rows", server_over, "", "", false, {"SDO_Server_CANopen.xml", over(server_rows)}},
      {"client requests beyond the editor's rows", "", client_over, "", false, {"SDO_Client_CANopen.xml", over(client_rows)}},
      {"receive PDOs beyond the editor's rows", "", "", pdo_over, false,
       {"PDO_CANopen.xml", std::to_string(pdo_rows + 1) + " rules in Receive_PDO for " + std::to_string(pdo_rows)}},
      {"no section", "", "", "", true, {"PDO_CANopen.xml", "Transmit_PDO"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files f;
    // A case must name at least one word, so it always checks something about the message.
    ASSERT_FALSE(c.words.empty());
    f.Server(c.server_read, "");
    f.Client(c.client_read, "");
    f.PDO(c.pdo_rx, "");
    // Replaces the PDO file with one lacking the Transmit_PDO section, which the build refuses by
    // naming that section.
    if (c.no_section) Write_Text(f.pdo, "<PDO_CANopen><Receive_PDO/></PDO_CANopen>");
    const std::string m = Error_Of(f);
    // Every refusal states that no configuration image was written.
    EXPECT_NE(m.find("No configuration image was written."), std::string::npos) << m;
    for (const std::string& w : c.words) EXPECT_NE(m.find(w), std::string::npos) << w << " in " << m;
  }
  // As many as each editor shows fit.
  Files f;
  // Dropping the first row (up to its "/>") leaves exactly `rows` rows, which must be accepted.
  f.Server(server_over.substr(server_over.find("/>") + 2), "");
  f.Client(client_over.substr(client_over.find("/>") + 2), "");
  f.PDO(pdo_over.substr(pdo_over.find("/>") + 2), "");
  const image::CANopen_Tables t = f.Read();
  EXPECT_EQ(t.counts.sdo_server_read, static_cast<uint32_t>(server_rows));
  EXPECT_EQ(t.counts.sdo_client_read, static_cast<uint32_t>(client_rows));
  EXPECT_EQ(t.counts.receive_pdo, static_cast<uint32_t>(pdo_rows));

  // Through the Update step: one message, no bank file.
  imagetest::Test_Project project(7);
  // Address "x" does not convert, so the Update step must refuse the PDO file.
  Write_Text(PDO_CANopen_File, "<PDO_CANopen><Receive_PDO>" + Rx_Row("1", "1", {"x"}, "0") + "</Receive_PDO><Transmit_PDO/></PDO_CANopen>");
  plat::Message_Recorder messages;
  // The refusal yields a single message naming the file, and no bank file is produced.
  EXPECT_FALSE(Create_Bin_Memory());
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().find(PDO_CANopen_File), std::string::npos) << messages.last();
  EXPECT_TRUE(project.Bin_Files().empty());
}

// What the editors show is what the gateway gets: the rules typed into the
// three editors, saved by OK, built by the Update step of model 7.
TEST(CanopenSection, EditorFilesBuildModel7) {
  ruletest::Builtin_Texts();
  imagetest::Test_Project project(7);
  using Row = std::vector<std::string>;
  plat::Message_Recorder messages;
  // Each editor is driven headless: Show loads the file, Type_Row fills grid rows, and Ok
  // validates and saves; a failure leaves its reason in the recorded messages.
  ruletest::Headless_Editor server(fieldbus::SDO_Server_Def());
  server.Editor().Show(SDO_Server_CANopen_File);
  ruletest::Type_Row(server.Grid(0), 1, Row{"0x2000", "1", "2", "20", "21"});
  ruletest::Type_Row(server.Grid(1), 1, Row{"0x2001", "0", "1", "30"});
  ASSERT_TRUE(server.Editor().Ok(SDO_Server_CANopen_File)) << messages.last();
  ruletest::Headless_Editor client(fieldbus::SDO_Client_Def());
  client.Editor().Show(SDO_Client_CANopen_File);
  ruletest::Type_Row(client.Grid(0), 1, Row{"5", "0x2000", "1", "2", "1000", "20", "21"});
  ASSERT_TRUE(client.Editor().Ok(SDO_Client_CANopen_File)) << messages.last();
  ruletest::Headless_Editor pdo(fieldbus::PDO_Def());
  pdo.Editor().Show(PDO_CANopen_File);
  ruletest::Type_Row(pdo.Grid(0), 1, Row{"0x181", "3", "10", "11", "12", "", "", "", "", "", "100"});
  ruletest::Type_Row(pdo.Grid(1), 1, Row{"0x201", "1", "40", "", "", "", "", "", "", "", "1000", "Y"});
  ASSERT_TRUE(pdo.Editor().Ok(PDO_CANopen_File)) << messages.last();

  // Both steps must succeed before any bank file exists to read.
  ASSERT_TRUE(Create_Bin_Memory() && Save_Bin_Files()) << messages.last();
  const Bytes bank2 = project.Bin("bank2.bin");
  ASSERT_GE(bank2.size(), Section);
  // bank2 holds the section from offset 0: the server read row typed as "0x2000", SubIndex 1,
  // NByte 2, with addresses 20 and 21.
  EXPECT_EQ(At(bank2, 0x0000), Hex("00 00 00 00 00 20 01 00 0C x 00 14 00 15 00 00 00 00 00 02 00 00 00"));
  // Server write row: Index 0x2001, address 30, NByte 1, and the write flag 1 at byte 29.
  EXPECT_EQ(At(bank2, 0x4000), Hex("00 00 00 00 01 20 00 00 0C x 00 1E 00 00 00 00 00 00 00 01 01 00 00"));
  EXPECT_EQ(At(bank2, 0x8000), Hex("00 00 00 00 00 20 01 05 E8 03 00 00 08 x 00 14 00 15 00 00 00 00 00 02 00 00 00"));
  EXPECT_EQ(At(bank2, 0xC000), Hex("81 01 00 00 00 00 00 00 64 00 00 00 0A 00 0B 00 0C 00 0A x 00 03 00 00 00"));
  EXPECT_EQ(At(bank2, 0xD000), Hex("01 02 00 00 00 00 00 00 E8 03 00 00 28 00 0E x 00 01 03 00 00"));
  // No client write rules were typed, so that table stays cleared.
  EXPECT_EQ(At(bank2, 0xA000), Cleared);
  const Bytes bank1 = project.Bin("bank1.bin");
  // Entry counts in table order: server read, server write, client read, client write, receive
  // PDO, transmit PDO.
  const uint32_t counts[] = {1, 1, 1, 0, 1, 1};
  // Start of each table in the same order: 0x80000 plus the table's offset in the section.
  const uint32_t addresses[] = {0x80000, 0x84000, 0x88000, 0x8A000, 0x8C000, 0x8D000};
  for (size_t i = 0; i < 6; ++i) {
    // bank1 keeps six 32-bit counts from 0xAC and six table addresses from 0xE0, 4 bytes apart.
    EXPECT_EQ(imagetest::U32_At(bank1, 0xAC + 4 * i), counts[i]) << i;
    EXPECT_EQ(imagetest::U32_At(bank1, 0xE0 + 4 * i), addresses[i]) << i;
  }
  // 0x8E000 is 0x80000 + 0xE000, the end of the section.
  EXPECT_EQ(imagetest::U32_At(bank1, 0x5F8), 0x8E000u);
  // After the section's values are written into bank1, the word at 2044 must still match the sum
  // that Sum_2044 computes over bank1.
  EXPECT_EQ(imagetest::U32_At(bank1, 2044), imagetest::Sum_2044(bank1));
}
