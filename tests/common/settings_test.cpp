/*
 * Checks reading and writing of the program's settings file, Arbolyn.xml in the folder given to
 * Set_Program_Folders, through global values such as Project_Name, Language and the option flags.
 * Each test points the program folder at its own temporary directory and scrambles the globals. It
 * then writes a file by hand or calls Save_Setting, calls Read_Setting, and checks the globals.
 * Read_Setting is expected to fall back to each key's default on any missing, damaged or unfit
 * value. Save_Setting is expected to write one fixed, unindented layout and to report failure
 * without harming the file already there.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/USettings.h"
#include "support/Test_Support.h"

namespace {

namespace fs = std::filesystem;

// Fixture shared by every test here; the settings live in globals, so each test must redirect the
// folder and reset the values before it reads.
class Settings_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points Settings_File at this test's temporary directory, so no test touches a settings file
    // outside it.
    Set_Program_Folders(dir_.path());
    // Globals keep their values from one test to the next, so each test starts from the scrambled
    // state.
    Scramble();
  }
  // Values that differ from every default, so a test sees what was read.
  static void Scramble() {
    Project_Name = "stale";
    Project_Path = "/stale";
    Last_IP_Address = "1.1.1.1";
    Language = "Stale";
    // The chained assignment sets all four flags to true, the opposite of their defaults.
    Enable_Internet = Enable_Update = Enable_Jump_Field_Tables = Double_Click_Auto_Size = true;
  }
  void Write_Settings(const std::string& content) { testsupport::Write_Text(dir_.file("Arbolyn.xml"), content); }
  // The values Read_Setting must leave when the file or a key gives nothing usable; Project_Path
  // is expected empty after every read, as Full_File_Is_Read also shows.
  static void Expect_Defaults() {
    EXPECT_EQ(Project_Name, "");
    EXPECT_EQ(Project_Path, "");
    EXPECT_EQ(Last_IP_Address, "192.168.2.205");
    EXPECT_EQ(Language, "English");
    EXPECT_FALSE(Enable_Internet);
    EXPECT_FALSE(Enable_Update);
    EXPECT_FALSE(Enable_Jump_Field_Tables);
    EXPECT_FALSE(Double_Click_Auto_Size);
  }
  testsupport::Temp_Dir dir_;
};

// A complete file in the group layout, indented; enable_update is 0 so that both option values are
// read, and no group holds a project path.
const char* const Full_File =
    "<Conf_Settings>\n"
    "  <lastproj><projectname>Plant 4</projectname></lastproj>\n"
    "  <lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>\n"
    "  <lastlang><language>Italiano</language></lastlang>\n"
    "  <lastinternet>\n"
    "    <enable_internet>1</enable_internet>\n"
    "    <enable_update>0</enable_update>\n"
    "    <enable_jump_field_tables>1</enable_jump_field_tables>\n"
    "    <Double_Click_Auto_Size>1</Double_Click_Auto_Size>\n"
    "  </lastinternet>\n"
    "</Conf_Settings>\n";

// With no file present, the path is still derived from the program folder and every key takes its
// default.
TEST_F(Settings_Test, Missing_File_Gives_Defaults) {
  EXPECT_EQ(Settings_File(), dir_.path() + "/Arbolyn.xml");
  Read_Setting();
  Expect_Defaults();
}

TEST_F(Settings_Test, Full_File_Is_Read) {
  Write_Settings(Full_File);
  Read_Setting();
  EXPECT_EQ(Project_Name, "Plant 4");
  EXPECT_EQ(Project_Path, "");
  EXPECT_EQ(Last_IP_Address, "10.0.0.7");
  EXPECT_EQ(Language, "Italiano");
  EXPECT_TRUE(Enable_Internet);
  EXPECT_FALSE(Enable_Update);
  EXPECT_TRUE(Enable_Jump_Field_Tables);
  EXPECT_TRUE(Double_Click_Auto_Size);
}

TEST_F(Settings_Test, Damaged_And_Foreign_Files_Give_Defaults) {
  // Empty text, non-XML, a cut-short file, raw bytes, a foreign root, an empty root and an empty
  // option group must all read as defaults.
  const char* files[] = {
      "",
      "not xml at all",
      "<Conf_Settings><lastproj><projectname>Plant",  // cut short
      "\xFF\xFE\x00<\x00",
      "<Other><thing>1</thing></Other>",
      "<Conf_Settings/>",
      "<Conf_Settings><lastinternet/></Conf_Settings>",
  };
  for (const char* f : files) {
    SCOPED_TRACE(f);
    // Rescrambled each round, so defaults left by one file cannot hide a failure on the next.
    Scramble();
    Write_Settings(f);
    Read_Setting();
    Expect_Defaults();
  }
}

TEST_F(Settings_Test, Keys_Are_Read_One_By_One) {
  // Only the language is given; the other keys must come out as defaults, not as the scrambled
  // values.
  Write_Settings("<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
  Read_Setting();
  EXPECT_EQ(Language, "Italiano");
  EXPECT_EQ(Project_Name, "");
  EXPECT_EQ(Last_IP_Address, "192.168.2.205");
  EXPECT_FALSE(Enable_Internet || Enable_Update || Enable_Jump_Field_Tables || Double_Click_Auto_Size);

  // Option texts other than exactly "1" are off; a group without its value
  // element gives that key's default.
  Scramble();
  // The project group is empty and the address group uses an element other than ipaddress. One
  // option says true and one has a leading blank, so each of those falls back; only
  // enable_jump_field_tables is exactly 1.
  Write_Settings(
      "<Conf_Settings><lastproj/><lastipadd><address>9.9.9.9</address></lastipadd>"
      "<lastinternet><enable_internet>true</enable_internet><enable_update> 1</enable_update>"
      "<enable_jump_field_tables>1</enable_jump_field_tables></lastinternet></Conf_Settings>");
  Read_Setting();
  EXPECT_EQ(Project_Name, "");
  EXPECT_EQ(Last_IP_Address, "192.168.2.205");
  EXPECT_FALSE(Enable_Internet);
  EXPECT_FALSE(Enable_Update);
  EXPECT_TRUE(Enable_Jump_Field_Tables);
  EXPECT_FALSE(Double_Click_Auto_Size);
}

TEST_F(Settings_Test, Declaration_Or_Comment_Before_The_Root_Is_Harmless) {
  // A declaration, a comment, or both behind leading bytes, placed before the root, must not stop
  // the root from being found.
  for (const char* head : {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "<!-- saved by hand -->\n",
                           "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- x -->"}) {
    SCOPED_TRACE(head);
    Scramble();
    Write_Settings(std::string(head) + Full_File);
    Read_Setting();
    EXPECT_EQ(Project_Name, "Plant 4");
    EXPECT_EQ(Language, "Italiano");
    EXPECT_TRUE(Enable_Internet);
  }
}

TEST_F(Settings_Test, Names_Used_In_Paths_Must_Be_Plain) {
  // Project and language names end up as parts of paths, so dot names, separators of either kind
  // and absolute paths are refused, and the key takes its default.
  const char* bad[] = {"..", ".", "../../etc", "a/b", "a\\b", "/abs"};
  for (const char* name : bad) {
    SCOPED_TRACE(name);
    Scramble();
    Write_Settings(std::string("<Conf_Settings><lastproj><projectname>") + name +
                   "</projectname></lastproj><lastlang><language>" + name +
                   "</language></lastlang></Conf_Settings>");
    Read_Setting();
    EXPECT_EQ(Project_Name, "");
    EXPECT_EQ(Language, "English");
  }
  EXPECT_TRUE(Is_Plain_File_Name("Plant 4"));
  EXPECT_TRUE(Is_Plain_File_Name("Fran\xC3\xA7" "ais"));
  // An empty name and a name with a tab are not plain; a space and bytes outside ASCII are
  // accepted.
  EXPECT_FALSE(Is_Plain_File_Name(""));
  EXPECT_FALSE(Is_Plain_File_Name("a\tb"));
}

TEST_F(Settings_Test, Round_Trip_And_Exact_Layout) {
  // Markup characters in the name test escaping: the file must hold &lt;, &gt; and &amp;, and
  // reading must give back the raw text.
  Project_Name = "Plant <4> & co";
  Last_IP_Address = "10.1.2.3";
  Language = "Deutsch";
  Enable_Internet = true;
  Enable_Update = false;
  Enable_Jump_Field_Tables = false;
  Double_Click_Auto_Size = true;
  std::string error;
  ASSERT_TRUE(Save_Setting(&error)) << error;

  const std::string text = testsupport::Read_Text(Settings_File());
  EXPECT_EQ(text.find("<?xml"), std::string::npos);
  EXPECT_EQ(text.find("<!--"), std::string::npos);
  // No indentation and no line breaks.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // rfind with position 0 can only match at the start, so this checks that the file begins with
  // exactly these two groups.
  EXPECT_EQ(text.rfind("<Conf_Settings><lastproj><projectname>Plant &lt;4&gt; &amp; co</projectname></lastproj>"
                       "<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd>",
                       0),
            0u)
      << text;

  pugi::xml_document doc;
  ASSERT_TRUE(plat::Xml_Load(doc, Settings_File()));
  const pugi::xml_node root = doc.first_child();
  EXPECT_STREQ(root.name(), "Conf_Settings");
  // Groups in order, each value the only child of its group.
  const char* groups[] = {"lastproj", "lastipadd", "lastlang", "lastinternet"};
  int i = 0;
  // Counts the root's children; ASSERT_LT stops the loop before groups[i] reads past its four
  // entries.
  for (pugi::xml_node g = root.first_child(); g; g = g.next_sibling(), ++i) {
    ASSERT_LT(i, 4);
    EXPECT_STREQ(g.name(), groups[i]);
    EXPECT_TRUE(g.attributes().empty());
  }
  EXPECT_EQ(i, 4);
  const char* options[] = {"enable_internet", "enable_update", "enable_jump_field_tables",
                           "Double_Click_Auto_Size"};
  const char* values[] = {"1", "0", "0", "1"};
  i = 0;
  // Options are checked in written order, and each flag is written as 1 or 0.
  for (pugi::xml_node o = root.child("lastinternet").first_child(); o; o = o.next_sibling(), ++i) {
    ASSERT_LT(i, 4);
    EXPECT_STREQ(o.name(), options[i]);
    EXPECT_STREQ(o.text().get(), values[i]);
  }
  EXPECT_EQ(i, 4);

  // Scrambling before the read shows that the values came back from the file, not from the globals
  // just saved.
  Scramble();
  Read_Setting();
  EXPECT_EQ(Project_Name, "Plant <4> & co");
  EXPECT_EQ(Last_IP_Address, "10.1.2.3");
  EXPECT_EQ(Language, "Deutsch");
  EXPECT_TRUE(Enable_Internet);
  EXPECT_FALSE(Enable_Update);
  EXPECT_FALSE(Enable_Jump_Field_Tables);
  EXPECT_TRUE(Double_Click_Auto_Size);
}

// Settings files of earlier versions were written indented.
TEST_F(Settings_Test, Indented_File_Of_An_Earlier_Version_Reads_The_Same) {
  // Line breaks and indentation between elements must not become part of any value read.
  Write_Settings(
      "<Conf_Settings>\n  <lastproj>\n    <projectname>Line1</projectname>\n  </lastproj>\n"
      "  <lastipadd>\n    <ipaddress>10.1.2.3</ipaddress>\n  </lastipadd>\n"
      "  <lastlang>\n    <language>Deutsch</language>\n  </lastlang>\n"
      "  <lastinternet>\n    <enable_internet>1</enable_internet>\n    <enable_update>1</enable_update>\n"
      "    <enable_jump_field_tables>0</enable_jump_field_tables>\n"
      "    <Double_Click_Auto_Size>1</Double_Click_Auto_Size>\n  </lastinternet>\n</Conf_Settings>\n");
  Read_Setting();
  EXPECT_EQ(Project_Name, "Line1");
  EXPECT_EQ(Last_IP_Address, "10.1.2.3");
  EXPECT_EQ(Language, "Deutsch");
  EXPECT_TRUE(Enable_Internet);
  EXPECT_TRUE(Enable_Update);
  EXPECT_FALSE(Enable_Jump_Field_Tables);
  EXPECT_TRUE(Double_Click_Auto_Size);
}

TEST_F(Settings_Test, Unknown_Elements_Are_Dropped_At_The_Next_Write) {
  // An attribute on the root, an unknown child in a known group and an unknown group are all
  // given. Save_Setting writes only the known keys, so all three vanish while the project name is
  // kept.
  Write_Settings(
      "<Conf_Settings extra=\"1\"><lastproj><projectname>P</projectname><note>x</note></lastproj>"
      "<window><left>5</left></window></Conf_Settings>");
  Read_Setting();
  ASSERT_TRUE(Save_Setting());
  const std::string text = testsupport::Read_Text(Settings_File());
  EXPECT_EQ(text.find("extra"), std::string::npos);
  EXPECT_EQ(text.find("note"), std::string::npos);
  EXPECT_EQ(text.find("window"), std::string::npos);
  EXPECT_NE(text.find("<projectname>P</projectname>"), std::string::npos);
}

TEST_F(Settings_Test, Failed_Write_Keeps_The_Previous_File) {
  Write_Settings(Full_File);
  // The settings file's place is taken by a folder: nothing can be written.
  Set_Program_Folders(dir_.file("sub"));
  fs::create_directories(dir_.file("sub/Arbolyn.xml"));
  std::string error;
  EXPECT_FALSE(Save_Setting(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir_.file("sub/Arbolyn.xml")));

  // A missing program folder fails the same way, without a crash.
  Set_Program_Folders(dir_.file("no/such/folder"));
  EXPECT_FALSE(Save_Setting());

  // A write that fails beside an existing file (a full disk) leaves that
  // file as it was, and no temporary file.
  Set_Program_Folders(dir_.path());
  Project_Name = "Other";
  {
    // The limit object lives only in this block, so it is gone before the file is read back.
    testsupport::File_Size_Limit full(8);
    EXPECT_FALSE(Save_Setting());
  }
  // The file written at the start must be unchanged byte for byte, although Project_Name was
  // altered before the failed save.
  EXPECT_EQ(testsupport::Read_Text(dir_.file("Arbolyn.xml")), Full_File);
  // Any entry whose name starts with a dot counts as a leftover temporary file.
  for (const auto& e : fs::recursive_directory_iterator(dir_.path()))
    EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
}

}  // namespace
