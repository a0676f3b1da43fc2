// The I/O hub configuration: its file as the editor writes and reads it, the
// checks of the analog ranges, the device address for the calibration, and
// the table cells in the user-interface language.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "iolink/UIO_Set_Access.h"
#include "platform/Xml_File.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

using testsupport::Read_Text;
using testsupport::Temp_Dir;
using testsupport::Write_Text;

namespace {

// Fills the built-in text table in its three parts. Tests that compare messages call it first, and
// the language test calls it again at its end to undo its overrides.
void Builtin_Texts() {
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
}

// The whole file a new project saves: raw, like every project file.
std::string Rows(const std::string& row) {
  // One copy of row for each of the eight inputs of a kind.
  std::string rows;
  for (int i = 0; i < 8; ++i) rows += row;
  return rows;
}
// The exact bytes a default configuration saves: no whitespace between elements, the version
// comment after the root element, and no final newline.
const std::string New_Project_File =
    "<IO_Set_Access><IO_Digital_Input>" +
    Rows("<row State=\"High\" Action=\"Off\" DryContact=\"False\" Mnemonic=\"\"/>") +
    "</IO_Digital_Input><IO_Analog_Input>" +
    Rows("<row Type=\"Current\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"Off\" Mnemonic=\"\"/>") +
    "</IO_Analog_Input></IO_Set_Access><!--SW_VERSION = 1.000-->";

// The same file indented, as older versions wrote it.
const char Indented_New_Project_File[] =
    "<IO_Set_Access>\n"
    "  <IO_Digital_Input>\n"
    "    <row State=\"High\" Action=\"Off\" DryContact=\"False\" Mnemonic=\"\" />\n"
    "    <row State=\"High\" Action=\"Off\" DryContact=\"False\" Mnemonic=\"\" />\n"
    "    <row State=\"High\" Action=\"Off\" DryContact=\"False\" Mnemonic=\"\" />\n"
    "    <row State=\"High\" Action=\"Off\" DryContact=\"False\" Mnemonic=\"\" />\n"
    "    <row State=\"High\" Action=\"Off\" DryContact=\"False\" Mnemonic=\"\" />\n"
    "    <row State=\"High\" Action=\"Off\" DryContact=\"False\" Mnemonic=\"\" />\n"
    "    <row State=\"High\" Action=\"Off\" DryContact=\"False\" Mnemonic=\"\" />\n"
    "    <row State=\"High\" Action=\"Off\" DryContact=\"False\" Mnemonic=\"\" />\n"
    "  </IO_Digital_Input>\n"
    "  <IO_Analog_Input>\n"
    "    <row Type=\"Current\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"Off\" Mnemonic=\"\" />\n"
    "    <row Type=\"Current\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"Off\" Mnemonic=\"\" />\n"
    "    <row Type=\"Current\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"Off\" Mnemonic=\"\" />\n"
    "    <row Type=\"Current\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"Off\" Mnemonic=\"\" />\n"
    "    <row Type=\"Current\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"Off\" Mnemonic=\"\" />\n"
    "    <row Type=\"Current\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"Off\" Mnemonic=\"\" />\n"
    "    <row Type=\"Current\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"Off\" Mnemonic=\"\" />\n"
    "    <row Type=\"Current\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"Off\" Mnemonic=\"\" />\n"
    "  </IO_Analog_Input>\n"
    "</IO_Set_Access>\n"
    "<!--SW_VERSION = 1.000-->\n";

// The configuration read from `text` as the file "hub.xml", with the values
// the editor names on opening.
TConfHW Loaded(const char* text, std::vector<Shown_Instead>& not_shown) {
  // The parse is only EXPECTed, so a bad text still runs Load_Configuration on an empty document.
  // "hub.xml" is the name the messages quote, and not_shown collects every value replaced on
  // loading.
  pugi::xml_document doc;
  EXPECT_TRUE(plat::Xml_Load_String(doc, text));
  TConfHW conf;
  Load_Configuration(doc, conf, "hub.xml", &not_shown);
  return conf;
}

}  // namespace

// A default TConfHW holds 8 digital and 8 analog inputs and no outputs. Saving where no file
// existed leaves no .bak behind.
TEST(IO_Configuration, a_new_project_saves_eight_default_rows_of_each_kind_and_nothing_else) {
  Temp_Dir dir;
  const TConfHW conf;
  EXPECT_EQ(conf.List_DI.size(), 8u);
  EXPECT_EQ(conf.List_AI.size(), 8u);
  EXPECT_TRUE(conf.List_DO.empty());
  EXPECT_TRUE(conf.List_AO.empty());
  std::string error;
  ASSERT_TRUE(Save_Configuration(conf, dir.file("IO_Configuration.xml"), &error)) << error;
  EXPECT_EQ(Read_Text(dir.file("IO_Configuration.xml")), New_Project_File);
  EXPECT_FALSE(std::filesystem::exists(dir.file("IO_Configuration.xml.bak")));
}

TEST(IO_Configuration, a_word_is_its_item_in_any_letter_case_and_another_text_is_named) {
  std::vector<Shown_Instead> not_shown;
  // Words match in any letter case and with surrounding spaces: "low" gives Low and " Blink "
  // gives Blink. Comments between rows are skipped, and range texts are kept as written, even
  // "$10"; their check comes later in Check_Configuration.
  const TConfHW c = Loaded(
      "<IO_Set_Access><!--SW_VERSION = 1.000-->"
      "<IO_Digital_Input>"
      "<row State=\"low\" Action=\" Blink \" DryContact=\"true\" Mnemonic=\"Door\"/>"
      "<!-- a comment is no row -->"
      "<row State=\"Low\" Action=\"On\" DryContact=\"True\"/>"
      "<row Action=\"Blinking\" DryContact=\"Yes\"/>"
      "</IO_Digital_Input>"
      "<IO_Analog_Input>"
      "<row Type=\"Voltage\" LowRange=\"-500\" HighRange=\"$10\" State=\"OutRange\" Action=\"Blink\" Mnemonic=\"Tank\"/>"
      "<row Type=\"voltage\" State=\"outrange\" Action=\"on\"/>"
      "<row Type=\"\" State=\"Out\"/>"
      "</IO_Analog_Input></IO_Set_Access>",
      not_shown);
  EXPECT_EQ(c.List_DI[0].LedModeState, dlmsLow);
  EXPECT_EQ(c.List_DI[0].LedModeAction, lmaBlink);
  EXPECT_TRUE(c.List_DI[0].DryContact);
  EXPECT_EQ(c.List_DI[0].Mnemonic, "Door");
  EXPECT_EQ(c.List_DI[1].LedModeState, dlmsLow);
  EXPECT_EQ(c.List_DI[1].LedModeAction, lmaOn);
  EXPECT_TRUE(c.List_DI[1].DryContact);
  // Texts that spell no word: the window shows the default in their place.
  EXPECT_EQ(c.List_DI[2].LedModeAction, lmaOff);
  EXPECT_FALSE(c.List_DI[2].DryContact);
  EXPECT_EQ(c.List_DI[3].LedModeState, dlmsHigh);  // no row: defaults

  EXPECT_EQ(c.List_AI[0].AnaType, atVoltage);
  EXPECT_EQ(c.List_AI[0].LowRange, "-500");
  EXPECT_EQ(c.List_AI[0].HighRange, "$10");
  EXPECT_EQ(c.List_AI[0].LedModeState, almsOutRange);
  EXPECT_EQ(c.List_AI[0].LedModeAction, lmaBlink);
  EXPECT_EQ(c.List_AI[0].Mnemonic, "Tank");
  EXPECT_EQ(c.List_AI[1].AnaType, atVoltage);
  // Missing range attributes load as "0", the same text a new project saves.
  EXPECT_EQ(c.List_AI[1].LowRange, "0");  // missing: "0"
  EXPECT_EQ(c.List_AI[1].HighRange, "0");
  EXPECT_EQ(c.List_AI[1].LedModeState, almsOutRange);
  EXPECT_EQ(c.List_AI[1].LedModeAction, lmaOn);
  // An empty Type falls back to Current silently: none of the three reports concerns it.
  EXPECT_EQ(c.List_AI[2].AnaType, atCurrent);  // blank: the default, no word
  EXPECT_EQ(c.List_AI[2].LedModeState, almsInRange);

  // Reports come in file order, with inputs numbered from 1, each paired with the text the window
  // shows instead.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"digital input 3, Action = Blinking (the field holds one of Off, On or Blink).", "\"Off\""},
      {"digital input 3, DryContact = Yes (the field holds one of True or False).", "not ticked"},
      {"analog input 3, State = Out (the field holds one of InRange or OutRange).", "\"InRange\""},
  };
  ASSERT_EQ(not_shown.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(not_shown[i].message,
              "The project file \"hub.xml\" holds a value that does not fit: " + expected[i].first);
    EXPECT_EQ(not_shown[i].shown, expected[i].second);
  }
}

// Ten digital rows: only the first eight are kept, and rows 9 and 10 are reported. The missing
// analog section leaves all eight analog inputs at their defaults.
TEST(IO_Configuration, ten_rows_give_eight_inputs_and_name_the_two_the_hub_lacks) {
  std::string rows;
  for (int i = 0; i < 10; ++i) rows += "<row State=\"Low\" Mnemonic=\"M" + std::to_string(i) + "\"/>";
  pugi::xml_document doc;
  ASSERT_TRUE(
      plat::Xml_Load_String(doc, "<IO_Set_Access><IO_Digital_Input>" + rows + "</IO_Digital_Input></IO_Set_Access>"));
  TConfHW c;
  std::vector<Shown_Instead> not_shown;
  Load_Configuration(doc, c, "hub.xml", &not_shown);
  ASSERT_EQ(c.List_DI.size(), 8u);
  EXPECT_EQ(c.List_DI[7].Mnemonic, "M7");
  EXPECT_EQ(c.List_DI[7].LedModeState, dlmsLow);
  ASSERT_EQ(c.List_AI.size(), 8u);
  for (const TAnaIn& in : c.List_AI) {
    EXPECT_EQ(in.AnaType, atCurrent);
    EXPECT_EQ(in.LowRange, "0");
  }
  ASSERT_EQ(not_shown.size(), 2u);
  EXPECT_EQ(not_shown[1].message,
            "The project file \"hub.xml\" holds a value that does not fit: digital input 10 (the hub has 8 digital "
            "inputs).");
  // The warning joins the messages with one newline, adds to each the sentence that nothing is
  // shown in its place, and ends with what OK does.
  EXPECT_EQ(Shown_Instead_Warning(not_shown),
            not_shown[0].message + " The window shows nothing in its place.\n" + not_shown[1].message +
                " The window shows nothing in its place.\nOK saves what the window shows; until then no "
                "configuration image is built from this file.");
}

TEST(IO_Configuration, load_then_save_gives_the_same_file) {
  Temp_Dir dir;
  const std::string path = dir.file("IO_Configuration.xml");
  std::string text = New_Project_File;
  // Replaces only the first match, so the third call lands on the second analog row, the first one
  // being changed already.
  auto replace = [&text](const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
  };
  // The &amp; escape must come back byte for byte after the load and save.
  replace("State=\"High\" Action=\"Off\" DryContact=\"False\" Mnemonic=\"\"",
          "State=\"Low\" Action=\"Blink\" DryContact=\"True\" Mnemonic=\"Door &amp; gate\"");
  replace("Type=\"Current\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"Off\" Mnemonic=\"\"",
          "Type=\"Voltage\" LowRange=\"-10000\" HighRange=\"65535\" State=\"OutRange\" Action=\"On\" Mnemonic=\"Tank\"");
  // An Offset the editor does not show, given by hand, is kept.
  replace("Type=\"Current\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"Off\" Mnemonic=\"\"",
          "Type=\"Current\" LowRange=\"0\" HighRange=\"0\" State=\"InRange\" Action=\"Off\" Mnemonic=\"\" Offset=\"-7\"");
  Write_Text(path, text);
  TConfHW conf;
  ASSERT_EQ(Load_Configuration(path, conf), Conf_Load_Status::Loaded);
  ASSERT_TRUE(Save_Configuration(conf, path));
  EXPECT_EQ(Read_Text(path), text);

  // An indented file of an older version loads the same and is saved raw.
  Write_Text(path, Indented_New_Project_File);
  TConfHW old;
  ASSERT_EQ(Load_Configuration(path, old), Conf_Load_Status::Loaded);
  ASSERT_TRUE(Save_Configuration(old, path));
  EXPECT_EQ(Read_Text(path), New_Project_File);
}

TEST(IO_Configuration, a_damaged_file_loads_as_defaults_and_is_kept_before_it_is_replaced) {
  Temp_Dir dir;
  const std::string path = dir.file("IO_Configuration.xml");
  // Cut off mid-tag, so the XML parser refuses it.
  const std::string damaged = "<IO_Set_Access><IO_Digital_Input><row State=\"Low\"";
  Write_Text(path, damaged);
  TConfHW conf;
  std::string error;
  EXPECT_EQ(Load_Configuration(path, conf, &error), Conf_Load_Status::Unreadable);
  // In the build's words, then what the editor does.
  pugi::xml_document doc;
  std::string reason;
  ASSERT_FALSE(plat::Xml_Load(doc, path, &reason));
  // The message embeds the parser's own reason from Xml_Load, then says that defaults are shown
  // and names the backup file OK will create.
  EXPECT_EQ(error, "The project file \"" + path + "\" cannot be read: " + reason +
                       ". The default settings are shown; OK replaces the file and keeps the old one as \"" + path +
                       ".bak\".");
  EXPECT_EQ(conf.List_DI[0].LedModeState, dlmsHigh);
  EXPECT_EQ(Read_Text(path), damaged);  // loading changes nothing

  // Saving over the damaged file first keeps it as .bak, then writes the defaults.
  ASSERT_TRUE(Save_Configuration(conf, path, &error)) << error;
  EXPECT_EQ(Read_Text(path + ".bak"), damaged);
  EXPECT_EQ(Read_Text(path), New_Project_File);

  TConfHW none;
  // A path with no file gives No_File, not Unreadable.
  EXPECT_EQ(Load_Configuration(dir.file("missing.xml"), none), Conf_Load_Status::No_File);
}

TEST(IO_Configuration, a_save_that_fails_names_the_file_and_leaves_the_old_one) {
  Temp_Dir dir;
  // The parent folder does not exist, so the save fails and the error names the path.
  const std::string path = dir.file("no_such_folder/IO_Configuration.xml");
  std::string error;
  EXPECT_FALSE(Save_Configuration(TConfHW(), path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  // A folder in the file's place: said as every reader of a project file says it.
  const std::string folder = dir.file("IO_Configuration.xml");
  // With a folder at the file's path, the error is the shared not-a-regular-file message, and the
  // folder is left in place.
  std::filesystem::create_directory(folder);
  EXPECT_FALSE(Save_Configuration(TConfHW(), folder, &error));
  EXPECT_EQ(error, plat::Not_Regular_File_Message(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Low Range must lie within ±10000 mV for voltage and ±30000 µA for current. High Range must lie
// in 0..65535 for both types. Only whole numbers pass, so "abc", "" and "1.5" fail. The message
// numbers inputs from 1: index 4 is "Input 5". Check_Configuration returns true exactly when the
// message stays empty.
TEST(IO_Configuration, checks_of_the_analog_ranges) {
  Builtin_Texts();
  struct Case {
    const char* name;
    int input;  // 0-based
    TAnaType type;
    const char* low;
    const char* high;
    const char* message;  // "" passes
  } cases[] = {
      {"voltage below its bound", 0, atVoltage, "-10001", "0",
       "Error Analog Input 1!! Low Range must be between -10000 and 10000 mV"},
      {"voltage at its bound", 0, atVoltage, "-10000", "0", ""},
      {"the same value as current", 0, atCurrent, "-10001", "0", ""},
      {"current below its bound", 0, atCurrent, "-30001", "0",
       "Error Analog Input 1!! Low Range must be between -30000 and 30000 \u00B5A"},
      {"current above its bound", 4, atCurrent, "30001", "0",
       "Error Analog Input 5!! Low Range must be between -30000 and 30000 \u00B5A"},
      {"no number", 0, atCurrent, "abc", "0",
       "Error Analog Input 1!! Low Range must be between -30000 and 30000 \u00B5A"},
      {"empty", 0, atVoltage, "", "0", "Error Analog Input 1!! Low Range must be between -10000 and 10000 mV"},
      {"high at its bound", 0, atCurrent, "0", "65535", ""},
      {"high above it", 0, atCurrent, "0", "65536",
       "Error Analog Input 1!! High Range must be between 0 and 65535 \u00B5A"},
      {"high negative", 1, atVoltage, "0", "-1", "Error Analog Input 2!! High Range must be between 0 and 65535 mV"},
      {"high no number", 0, atCurrent, "0", "1.5",
       "Error Analog Input 1!! High Range must be between 0 and 65535 \u00B5A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TConfHW conf;
    conf.List_AI[c.input].AnaType = c.type;
    conf.List_AI[c.input].LowRange = c.low;
    conf.List_AI[c.input].HighRange = c.high;
    std::string message;
    EXPECT_EQ(Check_Configuration(conf, message), std::string(c.message).empty());
    EXPECT_EQ(message, c.message);
  }
}

// A level's range hangs on its row's Type. Where the Type spells no type,
// the file gives no range: a level the type shown in its place refuses is
// refused through the Type, in the words of the opening; a level it takes
// leaves the Type to the opening's word alone. Once the user picks a type
// (a Type cell holding another type, or Choose_Type), that type ranges it.
TEST(IO_Configuration, a_type_that_spells_none_is_refused_before_the_level_it_would_range) {
  // "Volts" spells no type, so each row shows Current while Unread_Type keeps "Volts". Row 4 had
  // no row in the file, so nothing is unread there.
  Builtin_Texts();
  const THub_Lists lists = Hub_Lists();
  std::vector<Shown_Instead> not_shown;
  TConfHW conf = Loaded(
      "<IO_Set_Access><IO_Analog_Input><row Type=\"Volts\" LowRange=\"-40000\"/><row Type=\"Volts\" "
      "LowRange=\"-20000\"/><row Type=\"Volts\" HighRange=\"70000\"/></IO_Analog_Input></IO_Set_Access>",
      not_shown);
  const auto unread = [](int input) {
    return "The project file \"hub.xml\" holds a value that does not fit: analog input " + std::to_string(input) +
           ", Type = Volts (the field holds one of Current or Voltage).";
  };
  ASSERT_EQ(not_shown.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(conf.List_AI[i].AnaType, atCurrent);
    EXPECT_EQ(conf.List_AI[i].Unread_Type, "Volts");
    EXPECT_EQ(not_shown[static_cast<size_t>(i)].message, unread(i + 1));
  }
  EXPECT_FALSE(conf.List_AI[3].Unread_Type);  // no row: nothing unread

  // First_Failure reports the unread Type of input 1 before its level, with an empty value.
  const auto failure = [&conf] { return First_Failure(conf, "hub.xml"); };
  EXPECT_EQ(failure().message, unread(1));
  EXPECT_EQ(failure().value, "");
  // The cells as the table shows them leave it unread.
  AI_From_Cells(AI_Cells(conf.List_AI[0], lists), lists, conf.List_AI[0]);
  EXPECT_EQ(failure().message, unread(1));
  // The user picks Voltage in its Type cell: the level is ranged by it.
  std::vector<std::string> cells = AI_Cells(conf.List_AI[0], lists);
  cells[0] = "Voltage";
  // Picking Voltage clears Unread_Type. Now -40000 is outside ±10000 mV and is reported, and the
  // value names the file's field and its range.
  AI_From_Cells(cells, lists, conf.List_AI[0]);
  EXPECT_FALSE(conf.List_AI[0].Unread_Type);
  EXPECT_EQ(failure().message, "Error Analog Input 1!! Low Range must be between -10000 and 10000 mV");
  EXPECT_EQ(failure().value,
            "The project file \"hub.xml\" holds a value that does not fit: analog input 1, LowRange = -40000 (the "
            "field holds -10000 to 10000).");
  // Input 2's -20000 lies within ±30000 µA, the range of the Current type shown, so it passes.
  // Input 3's 70000 exceeds 65535 under either type, so its Type is what gets refused.
  conf.List_AI[0].LowRange = "-5000";
  // Input 2's level fits the current range shown: the Type is the
  // opening's word alone, and OK passes it (the window saves what it shows).
  // Input 3's high level is past its range under either type, but its unit
  // is the type's: the Type is refused.
  EXPECT_EQ(failure().message, unread(3));
  // The user picks Current, the type shown, in the panel.
  Choose_Type(conf.List_AI[2], atCurrent);
  EXPECT_EQ(failure().message, "Error Analog Input 3!! High Range must be between 0 and 65535 \u00B5A");
  conf.List_AI[2].HighRange = "0";
  EXPECT_FALSE(failure());
}

TEST(IO_Configuration, only_the_first_wrong_input_is_reported) {
  Builtin_Texts();
  TConfHW conf;
  // Indices 2 and 5 are both wrong, but the check stops at index 2, reported as Input 3. Digital
  // inputs are not checked at all.
  conf.List_AI[2].LowRange = "x";
  conf.List_AI[5].LowRange = "y";
  conf.List_DI[0].Mnemonic = "digital inputs have no checks";
  std::string message;
  EXPECT_FALSE(Check_Configuration(conf, message));
  // rfind at position 0 tests that the message starts with this text.
  EXPECT_EQ(message.rfind("Error Analog Input 3!!", 0), 0u) << message;
}

TEST(IO_Configuration, device_address_for_the_calibration) {
  Temp_Dir dir;
  const std::string path = dir.file("ParGen.xml");
  struct Case {
    const char* name;
    const char* file;  // nullptr: no file
    int model;
    const char* address;
  } cases[] = {
      {"no file", nullptr, dmIOHub, "192.168.2.5"},
      {"PROFINET without its third octet",
       "<Par_Gen><Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>"
       "<PROFINET_IP1>10</PROFINET_IP1><PROFINET_IP2>1</PROFINET_IP2><PROFINET_IP4>7</PROFINET_IP4></Par_Gen>",
       dmIOHub, "10.1.0.7"},
      {"Modbus TCP without octets",
       "<Par_Gen><Select_Protocol_Select_Protocol>Modbus TCP Slave</Select_Protocol_Select_Protocol></Par_Gen>",
       dmIOHub, "192.168.0.5"},
      {"EtherNet/IP in other letters",
       "<Par_Gen><Select_Protocol_Select_Protocol>EtherNet/IP slave</Select_Protocol_Select_Protocol>"
       "<EtherNetIP_IP1>172</EtherNetIP_IP1><EtherNetIP_IP2>16</EtherNetIP_IP2><EtherNetIP_IP3>3</EtherNetIP_IP3>"
       "<EtherNetIP_IP4>4</EtherNetIP_IP4></Par_Gen>",
       dmXFamily, "172.16.3.4"},
      {"EtherCAT has no address",
       "<Par_Gen><Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol></Par_Gen>",
       dmIOHub, "192.168.2.5"},
      {"a single-protocol model has no protocol choice",
       "<Par_Gen><Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>"
       "<PROFINET_IP1>10</PROFINET_IP1></Par_Gen>",
       dmPROFINET, "192.168.2.5"},
      {"a file that cannot be read counts as missing", "<Par_Gen><Select_Protocol_Select_Protocol>PROF", dmIOHub,
       "192.168.2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is removed before each case so that no case reads the one before it.
    std::filesystem::remove(path);
    if (c.file) Write_Text(path, c.file);
    EXPECT_EQ(Load_IP_Address_Device(path, c.model), c.address);
  }
}

TEST(IO_Configuration, table_cells_follow_the_language_and_map_back_by_position) {
  Builtin_Texts();
  // Overrides two texts, which the Low state and the Blink action then show in the cells. The
  // other texts stay built in.
  Apply_Language_Text("STR5508 = Clignotant\nSTR5510 = Bas\n");
  const THub_Lists lists = Hub_Lists();
  pugi::xml_document doc;
  ASSERT_TRUE(plat::Xml_Load_String(
      doc,
      "<IO_Set_Access><IO_Digital_Input><row State=\"Low\" Action=\"Blink\" DryContact=\"True\" Mnemonic=\"D\"/>"
      "</IO_Digital_Input><IO_Analog_Input><row Type=\"Voltage\" LowRange=\"-5\" HighRange=\"20\" State=\"OutRange\" "
      "Action=\"Blink\" Mnemonic=\"A\"/></IO_Analog_Input></IO_Set_Access>"));
  TConfHW stored;
  Load_Configuration(doc, stored);
  // DryContact shows as "Y", and the analog state shows as the words "Out Range".
  EXPECT_EQ(DI_Cells(stored.List_DI[0], lists), (std::vector<std::string>{"Bas", "Clignotant", "Y", "D"}));
  EXPECT_EQ(AI_Cells(stored.List_AI[0], lists),
            (std::vector<std::string>{"Voltage", "-5", "20", "Out Range", "Clignotant", "A"}));

  TDigIn di;
  // Cells map back by their position in the lists, so "Bas" gives Low, and "y" in lower case ticks
  // DryContact.
  DI_From_Cells({"Bas", "Clignotant", "y", "Pump"}, lists, di);
  EXPECT_EQ(di.LedModeState, dlmsLow);
  EXPECT_EQ(di.LedModeAction, lmaBlink);
  EXPECT_TRUE(di.DryContact);
  EXPECT_EQ(di.Mnemonic, "Pump");
  // "unknown" is in no list, so the state keeps its Low from before. "On", which was not
  // overridden, is still accepted, and "N" unticks DryContact.
  DI_From_Cells({"unknown", "On", "N", ""}, lists, di);
  EXPECT_EQ(di.LedModeState, dlmsLow);  // a text in no list keeps the value
  EXPECT_EQ(di.LedModeAction, lmaOn);
  EXPECT_FALSE(di.DryContact);

  TAnaIn ai;
  AI_From_Cells({"Voltage", "-10", "30", "Out Range", "Off", "T"}, lists, ai);
  EXPECT_EQ(ai.AnaType, atVoltage);
  EXPECT_EQ(ai.LowRange, "-10");
  EXPECT_EQ(ai.HighRange, "30");
  EXPECT_EQ(ai.LedModeState, almsOutRange);
  EXPECT_EQ(ai.LedModeAction, lmaOff);
  EXPECT_EQ(ai.Mnemonic, "T");
  // Restores the built-in texts so that later tests do not see the overrides.
  Builtin_Texts();
}
