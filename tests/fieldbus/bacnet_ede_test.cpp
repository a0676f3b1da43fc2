// The BACnet EDE export: golden bytes with a fixed clock, numbering per
// object type, name lengths, the device instance, quoting, files it cannot
// take, and every exported file read by a strict CSV reader.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fieldbus/UBACnet_EDE_File.h"
#include "platform/Messages.h"
#include "platform/Process.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;

namespace {

// A project of model 5 with its files in a temporary folder and the clock
// at 2026-02-03 09:05:07.
struct Project {
  Temp_Dir dir;
  // Member initializers run before the constructor body, so this holds the model from before the
  // Project, and the destructor puts it back for later tests.
  int old_model = Device_Model;
  Project() {
    Device_Model = 5;
    Project_Name = "Plant1";
    ParGen_File = dir.file("ParGen.xml");
    BACnet_Slave_SetAccess_File = dir.file("BACnet_Slave_SetAccess.xml");
    // The golden test's TIMESTAMP line depends on this fixed time; without it, that line would
    // follow the real clock.
    Set_Local_Clock([] { return Local_Time{2026, 2, 3, 9, 5, 7}; });
  }
  // Puts back the globals the constructor changed, so one test's model and clock do not reach the
  // next.
  ~Project() {
    Device_Model = old_model;
    Set_Local_Clock({});
  }
  // Replaces the whole objects file on each call and always writes both sections, even empty ones,
  // so a test can switch object sets; Objects("") leaves a file with no rows.
  void Objects(const std::string& read, const std::string& write = "") const {
    Write_Text(BACnet_Slave_SetAccess_File, "<BACnet_to_Modbus><BACnet_in_Read>" + read +
                                                "</BACnet_in_Read><BACnet_in_Write>" + write +
                                                "</BACnet_in_Write></BACnet_to_Modbus>");
  }
  // Overwrites ParGen.xml on each call; Keys("") leaves an empty ParGen element, which the tests
  // expect to give device instance 1.
  void Keys(const std::string& keys) const { Write_Text(ParGen_File, "<ParGen>" + keys + "</ParGen>"); }
  // The object lines of a new export ("" when it failed).
  std::vector<std::string> Export(const std::string& name = "objects.csv") const {
    const std::string path = dir.file(name);
    // A failed export returns no lines, so a caller comparing object lines sees a mismatch rather
    // than reading a missing file.
    if (!fieldbus::Create_EDE_File(path)) return {};
    EXPECT_TRUE(Valid(path));
    std::vector<std::string> lines;
    const std::string text = Read_Text(path);
    size_t start = 0;
    // Each pass takes the text before the next "\r\n" and moves start past those two bytes:
    // "a\r\nb\r\n" gives "a" and "b", with start ending at 6.
    for (size_t e; (e = text.find("\r\n", start)) != std::string::npos; start = e + 2)
      lines.push_back(text.substr(start, e - start));
    // Start reaches the end only when the file ends with "\r\n"; trailing bytes without one are
    // left out of lines and fail this check.
    EXPECT_EQ(start, text.size());
    return lines;
  }
  // The file passes the strict CSV reader.
  static bool Valid(const std::string& path) {
    const std::string script = std::string(ARBOLYN_TEST_FIXTURES) + "/../fieldbus/ede_validate.py";
    // Going through /usr/bin/env finds python3 on the PATH; stdin is empty, and Hang_Guard_Ms
    // bounds the wait.
    const plat::Run_Result r = plat::Run_And_Wait("/usr/bin/env", {"python3", script, path}, "", testsupport::Hang_Guard_Ms);
    // A timeout or a crash counts as invalid; only a finished run with exit code 0 passes.
    return r.status == plat::Run_Status::Finished && r.exit_code == 0;
  }
};

// The row is built as raw text, so callers escape XML themselves, as with "a&quot;b". The unit
// defaults to 62 and the position to 0; the other attributes are fixed.
std::string Row(const std::string& type, const std::string& mnemonic, const std::string& unit = "62",
                const std::string& position = "0") {
  return "<row Data_Type=\"" + type + "\" Eng_Unit=\"" + unit + "\" Position=\"" + position +
         "\" Bit=\"0\" Length=\"4\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"" + mnemonic + "\"/>";
}

std::vector<std::string> Objects_Of(const std::vector<std::string>& lines) {
  // The seven skipped lines are the five keyed header lines and the two "#" lines. A shorter
  // result, such as the empty one from a failed export, is returned as is, so the comparison fails
  // instead of the iterator running past the end.
  return lines.size() < 7 ? lines : std::vector<std::string>(lines.begin() + 7, lines.end());
}

}  // namespace

TEST(BACnetEde, GoldenFile) {
  Project p;
  p.Keys("<BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>502</BACnet_DEV_IDE>");
  p.Objects(Row("Analog Input", "Temperature_Room_North_1"));
  const std::string path = p.dir.file("golden.csv");
  // Stops the test here, so the byte comparison only runs on a file that was written.
  ASSERT_TRUE(fieldbus::Create_EDE_File(path));
  // The object name and description keep only the first 16 of the 24 characters of the mnemonic,
  // while the key name keeps all of it, followed by the per-type index 0.
  EXPECT_EQ(Read_Text(path),
            "PROJECT_NAME; Qalvex-GW52415-Plant1;;;;;;\r\n"
            "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
            "TIMESTAMP_OF_LAST_CHANGE;09:05:07 03/02/2026;;;;;;\r\n"
            "AUTHOR_OF_LAST_CHANGE;Qalvex;;;;;;\r\n"
            "VERSION_OF_LAYOUT;2;;;;;;\r\n"
            "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
            "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;\r\n"
            "502_Temperature_Room_North_1_0;502;Temperature_Room;0;0;Temperature_Room;62;\r\n");
  EXPECT_TRUE(Project::Valid(path));
  // No objects file: the header lines only.
  std::filesystem::remove(BACnet_Slave_SetAccess_File);
  // Export returns nothing on failure, so seven lines shows the export succeeded with the header
  // alone.
  EXPECT_EQ(p.Export().size(), 7u);
}

TEST(BACnetEde, NumberingPerTypeAcrossSections) {
  Project p;
  p.Keys("<BACnet_DEV_IDE>7</BACnet_DEV_IDE>");
  // The type trimmed and in any case, as the editor and the image take it.
  p.Objects(Row("Analog Input", "a") + Row("Binary Value", "b") + Row(" analog input", "c") +
                Row("Multi State Value", "m1") + Row("Multi State Value", "m2"),
            Row("Analog Out", "d") + Row("Binary Value", "e") + Row("Multi State Value", "m3"));
  // Each type has its own counter, running from BACnet_in_Read on into BACnet_in_Write: Analog
  // Input a is 0 and " analog input" c is 1; Binary Value b is 0 and e is 1; Multi State Value m1,
  // m2 and m3 are 0, 1 and 2. The fourth field holds the type code: 0, 5, 19, and 1 for Analog
  // Out.
  EXPECT_EQ(Objects_Of(p.Export()), (std::vector<std::string>{
                                        "7_a_0;7;a;0;0;a;62;", "7_b_0;7;b;5;0;b;62;", "7_c_1;7;c;0;1;c;62;",
                                        "7_m1_0;7;m1;19;0;m1;62;", "7_m2_1;7;m2;19;1;m2;62;",
                                        "7_d_0;7;d;1;0;d;62;", "7_e_1;7;e;5;1;e;62;", "7_m3_2;7;m3;19;2;m3;62;"}));
}

// The unit code is the number the gateway gets, in decimal, whatever form
// of it the editor took: a tool that reads decimal codes reads every line.
TEST(BACnetEde, UnitCodesInDecimal) {
  Project p;
  p.Keys("<BACnet_DEV_IDE>7</BACnet_DEV_IDE>");
  // "0x3E" is hex 62 and " 62" is trimmed. "062" stays 62, so it is not read as octal, which would
  // give 50. "$FFFF" gives 65535, and Analog Value is type 2.
  p.Objects(Row("Analog Input", "a", "0x3E") + Row("Analog Input", "b", " 62") + Row("Analog Input", "c", "062"),
            Row("Analog Value", "d", "$FFFF") + Row("Analog Value", "e", "0"));
  EXPECT_EQ(Objects_Of(p.Export()), (std::vector<std::string>{"7_a_0;7;a;0;0;a;62;", "7_b_1;7;b;0;1;b;62;",
                                                              "7_c_2;7;c;0;2;c;62;", "7_d_0;7;d;2;0;d;65535;",
                                                              "7_e_1;7;e;2;1;e;0;"}));
}

TEST(BACnetEde, NamesDeviceInstanceAndQuoting) {
  Project p;
  // 26 letters, 10 digits and 4 more letters make 40 characters, longer than both name limits.
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
  p.Objects(Row("Analog Input", forty));
  struct Case {
    const char* keys;
    std::string line;
  };
  // A Desc_Chars_Limit of 1 cuts names to 32 characters; 0 or no key cuts them to 16. With
  // BACnet_Type 1, the instance comes from BACnet_Ser_DEV_IDE, which gives 0 when only
  // BACnet_DEV_IDE is set. The key name always carries all 40 characters.
  const std::vector<Case> cases = {
      {"<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit><BACnet_DEV_IDE>9</BACnet_DEV_IDE>",
       "9_" + forty + "_0;9;" + forty.substr(0, 32) + ";0;0;" + forty.substr(0, 32) + ";62;"},
      {"<BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit><BACnet_DEV_IDE>9</BACnet_DEV_IDE>",
       "9_" + forty + "_0;9;" + forty.substr(0, 16) + ";0;0;" + forty.substr(0, 16) + ";62;"},
      // The gateway's own device instance when the key is missing.
      {"", "1_" + forty + "_0;1;" + forty.substr(0, 16) + ";0;0;" + forty.substr(0, 16) + ";62;"},
      {"<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>9</BACnet_DEV_IDE>",
       "0_" + forty + "_0;0;" + forty.substr(0, 16) + ";0;0;" + forty.substr(0, 16) + ";62;"},
      {"<BACnet_Type>1</BACnet_Type><BACnet_Ser_DEV_IDE>33</BACnet_Ser_DEV_IDE>",
       "33_" + forty + "_0;33;" + forty.substr(0, 16) + ";0;0;" + forty.substr(0, 16) + ";62;"},
  };
  for (const Case& c : cases) {
    p.Keys(c.keys);
    EXPECT_EQ(Objects_Of(p.Export()), std::vector<std::string>{c.line}) << c.keys;
  }
  std::filesystem::remove(ParGen_File);
  // With no ParGen.xml at all, the device instance is 1, as with an empty one.
  EXPECT_EQ(Objects_Of(p.Export())[0].substr(0, 2), "1_");

  // ";" and '"' are quoted, line breaks become blanks; one byte per character.
  p.Keys("<BACnet_DEV_IDE>5</BACnet_DEV_IDE>");
  // "&quot;" and "&#10;" reach the export as a quote and a line break. The literal is split after
  // "\xB0" so that the hex escape does not take in the "C".
  p.Objects(Row("Analog Input", "Room;1") + Row("Analog Input", "a&quot;b&#10;c") + Row("Analog Input", "\xC2\xB0" "C"));
  // The project name in the header is quoted too, together with the blank that comes before it.
  Project_Name = "P;1";
  const auto lines = p.Export();
  // Seven header lines and three objects.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "PROJECT_NAME;\" Qalvex-GW52415-P;1\";;;;;;");
  EXPECT_EQ(lines[7], "\"5_Room;1_0\";5;\"Room;1\";0;0;\"Room;1\";62;");
  // The line break became a blank, and the quote is doubled inside the quoted field.
  EXPECT_EQ(lines[8], "\"5_a\"\"b c_1\";5;\"a\"\"b c\";0;1;\"a\"\"b c\";62;");
  // The two-byte UTF-8 sequence is written as the single byte "\xB0".
  EXPECT_EQ(lines[9], "5_\xB0" "C_2;5;\xB0" "C;0;2;\xB0" "C;62;");
}

TEST(BACnetEde, FilesItCannotTakeGiveOneBoxAndNoFile) {
  Project p;
  p.Keys("<BACnet_DEV_IDE>5</BACnet_DEV_IDE>");
  const std::string path = p.dir.file("out.csv");
  struct Case {
    const char* what;
    std::string objects;
    std::string names;  // in the message
  };
  const std::vector<Case> cases = {
      {"row without Mnemonic",
       "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"0\" Bit=\"\" "
       "Length=\"1\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>",
       "row 1 of BACnet_in_Read has no attribute Mnemonic"},
      {"row without Length",
       "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"0\" Bit=\"\" "
       "Mnemonic=\"m\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>",
       "row 1 of BACnet_in_Read has no attribute Length"},
      {"missing section", "<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>", "BACnet_in_Write"},
      {"broken file", "<BACnet_to_Modbus><BACnet_in_Read>", BACnet_Slave_SetAccess_File},
      // A value the editor refuses and the build refuses: the export
      // describes no object the gateway would not serve.
      {"unknown type",
       "<BACnet_to_Modbus><BACnet_in_Read>" + Row("Analog Input", "a") + "</BACnet_in_Read><BACnet_in_Write>" +
           Row("Octet String", "o") + "</BACnet_in_Write></BACnet_to_Modbus>",
       "row 1 of BACnet_in_Write, Data_Type = Octet String (the field holds one of Analog Input, "},
      {"unknown type",
       "<BACnet_to_Modbus><BACnet_in_Read>" + Row("Foo", "a") + "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>",
       "row 1 of BACnet_in_Read, Data_Type = Foo"},
      {"unit code abc",
       "<BACnet_to_Modbus><BACnet_in_Read>" + Row("Analog Input", "a", "abc") +
           "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>",
       "row 1 of BACnet_in_Read, Eng_Unit = abc (the field holds 0 to 65535)"},
      {"unit code 65536",
       "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write>" + Row("Analog Value", "a", "65536") +
           "</BACnet_in_Write></BACnet_to_Modbus>",
       "Eng_Unit = 65536"},
      {"position past the memory",
       "<BACnet_to_Modbus><BACnet_in_Read>" + Row("Analog Input", "a", "62", "1440") +
           "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>",
       "Position = 1440 (the field holds 0 to 1439)"},
  };
  for (const Case& c : cases) {
    // Written raw rather than through Objects, so cases can hold broken XML and missing sections.
    Write_Text(BACnet_Slave_SetAccess_File, c.objects);
    // Made anew for each case, so the count covers only this export.
    plat::Message_Recorder rec;
    EXPECT_FALSE(fieldbus::Create_EDE_File(path)) << c.what;
    ASSERT_EQ(rec.count(), 1u) << c.what;
    EXPECT_NE(rec.last().find(c.names), std::string::npos) << rec.last();
    EXPECT_NE(rec.last().find(BACnet_Slave_SetAccess_File), std::string::npos) << rec.last();
    EXPECT_NE(rec.last().find("The EDE file " + path + " was not written."), std::string::npos) << rec.last();
    // Every case writes to the same path, so a file left over from an earlier case would also fail
    // here.
    EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
  }
  // A row without a type is no object, as its editor takes none from it.
  Write_Text(BACnet_Slave_SetAccess_File, "<BACnet_to_Modbus><BACnet_in_Read>" + Row("", "a") +
                                              "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
  {
    plat::Message_Recorder rec;
    // The empty-type row is skipped and the export succeeds; removing the file keeps the later
    // checks that it does not exist valid.
    EXPECT_TRUE(fieldbus::Create_EDE_File(path)) << rec.last();
    std::filesystem::remove(path);
  }
  // An unreadable ParGen.xml, a folder that cannot be written.
  p.Objects("");
  Write_Text(ParGen_File, "<ParGen>");
  // Stays alive until the end of the test; at the end it counts two messages, the ParGen one and
  // the folder one, because the test expects the loop's messages to reach only the inner recorder.
  plat::Message_Recorder rec;
  EXPECT_FALSE(fieldbus::Create_EDE_File(path));
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_NE(rec.last().find(ParGen_File), std::string::npos) << rec.last();
  // A BACnet type or device instance that no window takes: refused, never
  // read as the default.
  for (const char* keys : {"<BACnet_Type>x</BACnet_Type>", "<BACnet_DEV_IDE>abc</BACnet_DEV_IDE>"}) {
    p.Keys(keys);
    plat::Message_Recorder refused;
    EXPECT_FALSE(fieldbus::Create_EDE_File(path)) << keys;
    ASSERT_EQ(refused.count(), 1u) << keys;
    // Both keys fall in the same message form, so the check stops at "BACnet_" to cover
    // BACnet_Type and BACnet_DEV_IDE.
    EXPECT_NE(refused.last().find(ParGen_File + "\" holds a value that does not fit: the key BACnet_"),
              std::string::npos)
        << refused.last();
    EXPECT_NE(refused.last().find(". The EDE file " + path + " was not written."), std::string::npos) << refused.last();
    EXPECT_FALSE(std::filesystem::exists(path)) << keys;
  }
  // A valid ParGen.xml again, so the missing folder is the only fault left.
  p.Keys("");
  // The export does not create missing folders, so it fails and names the path.
  EXPECT_FALSE(fieldbus::Create_EDE_File(p.dir.file("no/such/folder/out.csv")));
  ASSERT_EQ(rec.count(), 2u);
  EXPECT_NE(rec.last().find("no/such/folder/out.csv"), std::string::npos) << rec.last();
  EXPECT_FALSE(std::filesystem::exists(path));
}
