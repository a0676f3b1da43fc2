// The SNMP MIB export: the module's bytes for a small project (golden text),
// the module accepted by smilint at level 3 with the OIDs smidump gives and
// loaded by net-snmp beside the standard modules, the names it refuses, and
// the files it cannot take.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/UMaker_Identity.h"
#include "iiot/SNMP_MIB.h"
#include "iiot/SNMP_Rules.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "common/ULanguage.h"
#include "support/Active_Project.h"
#include "support/MIB_Tools.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

using namespace testsupport;

namespace {

// An object row as the editor saves it (the write table reads only its own
// attributes of it), `changes` put in place of its attributes.
std::string Row(const std::string& enable, const std::string& type, const std::string& desc,
                const std::vector<std::pair<std::string, std::string>>& changes = {}) {
  std::vector<std::pair<std::string, std::string>> attrs = {
      {"Enable", enable}, {"Community_Name", "public"}, {"Type", type},  {"On_Change", ""},
      {"On_Command", ""}, {"On_Timer", ""},             {"Time", ""},    {"Position", "0"},
      {"Bit", "0"},       {"NumBits", "8"},             {"Description", desc}, {"IP_Address", "192.0.2.1"},
      {"Conversion", "None"}, {"Mnemonic", ""}};
  for (const auto& [name, value] : changes)
    for (auto& a : attrs)
      if (a.first == name) a.second = value;
  std::string row = "<row";
  for (const auto& [name, value] : attrs) row += " " + name + "=\"" + value + "\"";
  return row + "/>";
}
std::string Trap_File(const std::string& read, const std::string& write) {
  return "<SNMP_Trap><SNMP_Trap_Read>" + read + "</SNMP_Trap_Read><SNMP_Trap_Write>" + write +
         "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->";
}

// The exported module is clean for smilint and, loaded into a manager beside
// the standard modules, leaves the standard tree where it is.
void Expect_Loads_Beside_Standard_MIBs(const std::string& mib) {
  ASSERT_FALSE(Standard_MIB_Path().empty()) << "erlang-snmp's MIB folders are missing (scripts/setup.sh installs them)";
  EXPECT_EQ(Smilint(mib), "");
  const Tool_Output oids = Standard_OID_Beside(mib);
  EXPECT_EQ(oids.out, Standard_SysDescr_Twice) << oids;
}

class SNMP_MIB : public ::testing::Test {
 protected:
  void SetUp() override { ruletest::Builtin_Texts(); }
  // The active project of the SNMP agent, whose build the export takes.
  Active_Project project{18};
  std::string trap = SNMP_Trap_File;
  std::string mib = project.file("gateway.mib");
  // A gateway's objects: level (Int), label (String) with a disabled row between, setp (Int) to write.
  void Write_Project() {
    Write_Text(trap, Trap_File(Row("Y", "Int", "level") + Row("N", "Int", "off") + Row("y", "String", "label"),
                               Row("Y", "INT", "setp")));
  }
};

const std::string Pen = std::to_string(Maker_Enterprise_Number);

}  // namespace

TEST_F(SNMP_MIB, GoldenModule) {
  Write_Project();
  std::string error;
  ASSERT_TRUE(iiot::Export_SNMP_MIB(18, mib, error)) << error;
  EXPECT_EQ(MIB_Read_Objects, (std::vector<std::string>{"level", "label"}));
  EXPECT_EQ(MIB_Write_Objects, (std::vector<std::string>{"setp"}));
  const Maker_Contact& m = Maker_MIB_Contact();
  std::string blocks;
  for (const char* dir : {"in", "out"}) {
    const std::string b = std::string("buffer") + dir;
    const std::string access = std::string(dir) == "in" ? "read-only" : "read-write";
    blocks += b + " OBJECT IDENTIFIER::= { data " + (std::string(dir) == "in" ? "4" : "5") + " }\r\n";
    for (int k = 1; k <= 8; ++k)
      blocks += b + "blk" + std::to_string(k) + " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS " + access +
                " STATUS current DESCRIPTION \"data block n." + std::to_string(k) + "\" ::= { " + b + " " +
                std::to_string(k) + " }\r\n";
    blocks += " " + b + "val OBJECT IDENTIFIER::= { " + b + " 9 }\r\n";
    if (std::string(dir) == "in")
      blocks +=
          "level OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"level\" ::= { "
          "bufferinval 1 }\r\n"
          "label OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"label\" ::= { "
          "bufferinval 2 }\r\n";
    else
      blocks +=
          "setp OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current DESCRIPTION \"setp\" ::= { "
          "bufferoutval 1 }\r\n";
  }
  const std::string expected =
      "GATEWAY DEFINITIONS ::= BEGIN\r\n"
      "IMPORTS\r\n"
      "       MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE\r\n"
      "         FROM SNMPv2-SMI\r\n"
      "         DisplayString, TimeStamp\r\n"
      "         FROM SNMPv2-TC\r\n"
      "         enterprises\r\n"
      "         FROM RFC1155-SMI;\r\n"
      "\r\n"
      "identity MODULE-IDENTITY\r\n"
      "    LAST-UPDATED \"201701310000Z\"\r\n"
      "    ORGANIZATION \"" + Maker_Host() + "\"\r\n"
      "    CONTACT-INFO\r\n"
      "\t \"" + m.street + "\r\n"
      "    " + m.postcode_town + "\r\n"
      "    " + m.country + "\r\n"
      "    email:    " + m.email + "\"\r\n"
      "    DESCRIPTION\r\n"
      "\t\"MIB objects for agent module \"\r\n"
      "    REVISION     \"201701310000Z\"\r\n"
      "    DESCRIPTION\r\n"
      "\t\"Corrected notification \"\r\n"
      "    REVISION     \"200202060000Z\"\r\n"
      "    DESCRIPTION\r\n"
      "\t\"First draft\"\r\n"
      "    ::= { qalvex 2 }\r\n"
      "qalvex          OBJECT IDENTIFIER ::= { enterprises 32473 }\r\n"
      "gateway OBJECT IDENTIFIER::= { qalvex 1 }\r\n"
      "application OBJECT IDENTIFIER::= { gateway 1 }\r\n"
      "data OBJECT IDENTIFIER::= { application 1 }\r\n"
      "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { "
      "data 1}\r\n"
      "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data "
      "2}\r\n"
      "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data "
      "3}\r\n" +
      blocks +
      "traps OBJECT IDENTIFIER::= { application 2 }\r\n"
      " trapsval OBJECT IDENTIFIER::= { traps 1 }\r\n"
      "trapval1 NOTIFICATION-TYPE OBJECTS { level } STATUS current DESCRIPTION \"level\" ::= { trapsval 1 }\r\n"
      "trapval2 NOTIFICATION-TYPE OBJECTS { label } STATUS current DESCRIPTION \"label\" ::= { trapsval 2 }\r\n"
      "END\r\n";
  EXPECT_EQ(Read_Text(mib), expected);
}

TEST_F(SNMP_MIB, ToolsAcceptTheModuleAndSmidumpGivesTheOids) {
  Write_Project();
  std::string error;
  ASSERT_TRUE(iiot::Export_SNMP_MIB(18, mib, error)) << error;
  Expect_Loads_Beside_Standard_MIBs(mib);
  const Tool_Output dump = Smi_Tool("smidump -f identifiers", mib);
  const std::string& ids = dump.out;
  const std::string root = "1.3.6.1.4.1." + Pen;
  EXPECT_NE(ids.find("level  " ), std::string::npos) << ids;
  for (const auto& [name, oid] : std::vector<std::pair<std::string, std::string>>{
           {"level", root + ".1.1.1.4.9.1"}, {"label", root + ".1.1.1.4.9.2"}, {"setp", root + ".1.1.1.5.9.1"},
           {"trapval2", root + ".1.1.2.1.2"}}) {
    bool found = false;
    std::istringstream in(ids);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string module, id, kind, number;
      words >> module >> id >> kind >> number;
      if (id == name) found = number == oid;
    }
    EXPECT_TRUE(found) << name << " " << oid << "\n" << ids;
  }

  // An empty project and a description-less object (bufferinval1) are clean too.
  Write_Text(trap, Trap_File(Row("Y", "String", ""), ""));
  ASSERT_TRUE(iiot::Export_SNMP_MIB(18, mib, error)) << error;
  EXPECT_NE(Read_Text(mib).find("bufferinval1 OBJECT-TYPE SYNTAX OCTET STRING"), std::string::npos);
  Expect_Loads_Beside_Standard_MIBs(mib);
}

// A net-snmp may say more on standard error than the answer (on its first
// run "Created directory: ...", warnings of other modules): only standard
// output counts. A stand-in runs the real snmptranslate and prints lines of
// its own on standard error before and after; the module still loads beside
// the standard modules.
TEST_F(SNMP_MIB, ExtraLinesOnStandardErrorLeaveTheCheckClean) {
  ASSERT_FALSE(Standard_MIB_Path().empty()) << "erlang-snmp's MIB folders are missing (scripts/setup.sh installs them)";
  Write_Project();
  std::string error;
  ASSERT_TRUE(iiot::Export_SNMP_MIB(18, mib, error)) << error;
  const std::string noisy = project.file("noisy-snmptranslate");
  Write_Text(noisy,
             "#!/bin/sh\n"
             "echo 'noisy: a notice before the answer' >&2\n"
             "snmptranslate \"$@\"\n"
             "code=$?\n"
             "echo 'noisy: a notice after the answer' >&2\n"
             "exit $code\n");
  std::filesystem::permissions(noisy, std::filesystem::perms::owner_all);
  const Tool_Output oids = Standard_OID_Beside(mib, noisy);
  EXPECT_NE(oids.err.find("noisy: a notice before the answer"), std::string::npos) << oids;
  EXPECT_NE(oids.err.find("noisy: a notice after the answer"), std::string::npos) << oids;
  EXPECT_EQ(oids.out, Standard_SysDescr_Twice) << oids;
}

TEST_F(SNMP_MIB, NoFileGivesTheFixedLinesOnly) {
  std::string error;
  ASSERT_TRUE(iiot::Export_SNMP_MIB(18, mib, error)) << error;
  const std::string text = Read_Text(mib);
  EXPECT_EQ(text.find("bufferinval "), text.find(" bufferinval OBJECT IDENTIFIER") + 1);
  EXPECT_EQ(text.find("NOTIFICATION-TYPE OBJECTS"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 5), "END\r\n");
  EXPECT_EQ(text.find("\n\n"), std::string::npos);
  Expect_Loads_Beside_Standard_MIBs(mib);
}

TEST_F(SNMP_MIB, NamesThatBreakTheModuleAreRefusedAndNothingIsWritten) {
  struct Case {
    std::string read, write, expected;
  };
  // Refused in the words of the editor's OK (its row message), then the file.
  const auto refused = [&](const std::string& table, int row, const std::string& name, const std::string& why) {
    return "Error row " + std::to_string(row) + "!! [SNMP " + table + "] Description \"" + name + "\" " + why +
           ". The project file \"" + trap + "\" is refused. No MIB file was written.";
  };
  const auto own = [&](const std::string& name, int row = 1, const std::string& table = "Read") {
    return refused(table, row, name, "is a name the MIB module defines itself");
  };
  const auto standard = [&](const std::string& name, int row = 1, const std::string& table = "Read") {
    return refused(table, row, name, "is a name of a standard module that a manager loads beside the MIB module");
  };
  const Case cases[] = {
      {Row("Y", "Int", "data"), "", own("data")},
      {Row("Y", "Int", "enterprises"), "", standard("enterprises")},
      {Row("Y", "Int", "a") + Row("Y", "Int", "trapval1"), "", own("trapval1", 2)},
      {Row("Y", "Int", "") + Row("Y", "Int", "bufferinval1"), "",
       refused("Read", 2, "bufferinval1", "is the name the MIB module gives row 1 of [SNMP Read], which has no Description")},
      {Row("Y", "Int", "bufferinblk3"), "", own("bufferinblk3")},
      // Refused as its editor refuses it: the editor's message, then the file.
      {Row("Y", "Int", "same"), Row("Y", "Int", "same"),
       Txt(3280) + ". The project file \"" + trap + "\" is refused."},
      {Row("N", "Int", "x") + Row("Y", "Int", "Temp"), "", "Error row 2" + Txt(3277)},
      {"", Row("Y", "Int", "temp_1"), "Error row 1" + Txt(3279)},
      {Row("Y", "Int", "abcdefghijklmnop"), "",
       "The project file \"" + trap + "\" holds a value that does not fit: row 1 of SNMP_Trap_Read, Description = "
       "abcdefghijklmnop (the field holds a text of at most 15 characters)"},
      {Row("Y", "Int", "a&quot; ::= x"), "", "Error row 1" + Txt(3277)},
      // The names of the standard modules a manager loads beside this one.
      {Row("Y", "Int", "iso"), "", standard("iso")},
      {Row("Y", "Int", "level"), Row("Y", "Int", "ccitt"), standard("ccitt", 1, "Write")},
      {Row("Y", "Int", "org"), "", standard("org")},
      {Row("Y", "Int", "dod"), "", standard("dod")},
      {Row("Y", "Int", "internet"), "", standard("internet")},
      {Row("Y", "Int", "directory"), "", standard("directory")},
      {Row("Y", "Int", "mgmt"), "", standard("mgmt")},
      {Row("Y", "Int", "transmission"), "", standard("transmission")},
      {Row("Y", "Int", "experimental"), "", standard("experimental")},
      {"", Row("Y", "Int", "private"), standard("private", 1, "Write")},
      {Row("Y", "Int", "security"), "", standard("security")},
      {Row("Y", "Int", "snmpV2"), "", standard("snmpV2")},
      {Row("Y", "Int", "snmpDomains"), "", standard("snmpDomains")},
      {Row("Y", "Int", "snmpProxys"), "", standard("snmpProxys")},
      {Row("Y", "Int", "snmpModules"), "", standard("snmpModules")},
      {Row("Y", "Int", "zeroDotZero"), "", standard("zeroDotZero")},
      // "-" (mib-2, joint-iso-ccitt) and a first capital (macros, types) fail the description test first.
      {Row("Y", "Int", "mib-2"), "", "Error row 1" + Txt(3277)},
      {Row("Y", "Int", "joint-iso-ccitt"), "", "Error row 1" + Txt(3277)},
      {Row("Y", "Int", "level") + Row("Y", "Int", "DisplayString"), "", "Error row 2" + Txt(3277)},
  };
  for (const Case& c : cases) {
    Write_Text(mib, "old");
    Write_Text(trap, Trap_File(c.read, c.write));
    std::string error;
    EXPECT_FALSE(iiot::Export_SNMP_MIB(18, mib, error)) << c.expected;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(Read_Text(mib), "old");
  }
  // Disabled rows and a write object named like a read object's fallback of another index are fine.
  Write_Text(trap, Trap_File(Row("N", "Int", "data") + Row("Y", "Int", ""), Row("Y", "Int", "bufferinval2")));
  std::string error;
  EXPECT_TRUE(iiot::Export_SNMP_MIB(18, mib, error)) << error;
  Expect_Loads_Beside_Standard_MIBs(mib);
  // Standard names are compared as SMI compares them: exactly. Names that
  // only resemble them are the user's own.
  Write_Text(trap, Trap_File(Row("Y", "Int", "iso1") + Row("Y", "Int", "snmpv2") + Row("Y", "Int", "orgs") +
                                 Row("Y", "String", "internets"),
                             Row("Y", "Int", "zerodotzero") + Row("Y", "Int", "mib2") + Row("Y", "Int", "enterprise")));
  EXPECT_TRUE(iiot::Export_SNMP_MIB(18, mib, error)) << error;
  Expect_Loads_Beside_Standard_MIBs(mib);
}

// The names the editor's check keeps apart are those of the module the
// export writes: every name its lines define (but the objects') is one the
// module defines, trapval<N> for each read object, and back; every name it
// imports is a standard one.
TEST_F(SNMP_MIB, TheCheckedNamesAreTheModulesOwn) {
  for (const size_t reads : {size_t{0}, size_t{1}, size_t{3}}) {
    iiot::SNMP_MIB_Objects objects;
    for (size_t i = 0; i < reads; ++i) objects.read.push_back({"r" + std::to_string(i + 1), true, int(i) + 1});
    objects.write.push_back({"", false, 1});
    std::set<std::string> defined, imported;
    bool importing = false;
    for (const std::string& line : iiot::MIB_Lines(objects)) {
      std::istringstream words(line);
      std::string first, second;
      words >> first >> second;
      if (first == "IMPORTS") {
        importing = true;
        continue;
      }
      if (importing) {
        if (first != "FROM") {
          std::istringstream names(line);
          for (std::string name; std::getline(names, name, ',');)
            imported.insert(name.substr(name.find_first_not_of(' ')));
        }
        importing = line.back() != ';';
        continue;
      }
      if (second == "DEFINITIONS" || second == "MODULE-IDENTITY" || second == "OBJECT-TYPE" ||
          second == "NOTIFICATION-TYPE" || (second.rfind("OBJECT", 0) == 0 && line.find("IDENTIFIER") != std::string::npos))
        defined.insert(first);
    }
    for (const auto& o : objects.read) defined.erase(o.description);
    defined.erase("bufferoutval1");
    EXPECT_EQ(defined, iiot::SNMP_Module_Names(reads));
    EXPECT_EQ(imported.size(), 6u);
    for (const std::string& name : imported) EXPECT_EQ(iiot::SNMP_Standard_Names().count(name), 1u) << name;
  }
}

// The module describes only objects the gateway builds: an enabled row with
// a value its editor refuses stops the export with the range message, as it
// stops the build; a disabled row is not read.
TEST_F(SNMP_MIB, ValuesTheEditorRefusesStopTheExport) {
  struct Case {
    std::string read, write, named;
  };
  const std::string read = "row 1 of SNMP_Trap_Read, ";
  const Case cases[] = {
      {Row("Y", "Word", "level"), "", read + "Type = Word (the field holds one of Int or String)"},
      {"<row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" Description=\"level\"/>", "",
       read + "Position is missing from the file"},
      {Row("Y", "Int", "level", {{"Position", "1440"}}), "", read + "Position = 1440 (the field holds 0 to 1439)"},
      {Row("Y", "Int", "level", {{"NumBits", "65"}}), "", read + "NumBits = 65 (the field holds 1 to 64)"},
      {Row("Y", "Int", "level", {{"IP_Address", "10.0.0.256"}}), "", read + "IP_Address = 10.0.0.256"},
      {Row("Y", "Int", "level", {{"On_Timer", "Y"}}), "", read + "Time is blank (the field holds 1 to 1000000000)"},
      {"", Row("Y", "String", "setp", {{"NumBits", "17"}}),
       "row 1 of SNMP_Trap_Write, NumBits = 17 (the field holds 1 to 16)"},
      {Row("Y", "Int", "level", {{"Community_Name", "pub lic"}}), "",
       read + "Community_Name = pub lic (the field holds letters a to z, A to Z and digits 0 to 9)"},
      // A text read as a number: the file's text first, then the number read.
      {Row("Y", "String", "level", {{"Bit", " 1"}, {"NumBits", "4"}}), "",
       read + "Bit = \" 1\" in the file, read as 1 (the field holds 0)"},
  };
  for (const Case& c : cases) {
    Write_Text(mib, "old");
    Write_Text(trap, Trap_File(c.read, c.write));
    std::string error;
    EXPECT_FALSE(iiot::Export_SNMP_MIB(18, mib, error)) << c.named;
    EXPECT_NE(error.find("The project file \"" + trap + "\" holds a value that does not fit: " + c.named),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("No MIB file was written."), std::string::npos) << error;
    EXPECT_EQ(testsupport::Refusal_Untruths(error), "") << error;
    EXPECT_EQ(Read_Text(mib), "old");
  }
  Write_Text(trap, Trap_File(Row("N", "Word", "level", {{"Position", "x"}}) + Row("Y", "INT", "level"), ""));
  std::string error;
  EXPECT_TRUE(iiot::Export_SNMP_MIB(18, mib, error)) << error;
}

// What the refusals prevent: a module with an object named "iso", loaded
// beside the standard modules, moves the whole standard tree under the
// gateway's subtree.
TEST_F(SNMP_MIB, AnObjectNamedIsoWouldMoveTheStandardTree) {
  ASSERT_FALSE(Standard_MIB_Path().empty()) << "erlang-snmp's MIB folders are missing (scripts/setup.sh installs them)";
  Write_Text(trap, Trap_File(Row("Y", "Int", "isx"), ""));
  std::string error;
  ASSERT_TRUE(iiot::Export_SNMP_MIB(18, mib, error)) << error;
  std::string text = Read_Text(mib);
  for (size_t at = text.find("isx"); at != std::string::npos; at = text.find("isx", at)) text.replace(at, 3, "iso");
  Write_Text(mib, text);
  const Tool_Output oids = Standard_OID_Beside(mib);
  EXPECT_NE(oids.out.find(".1.3.6.1.4.1." + Pen + ".1.1.1.4.9.1.3.6.1.2.1.1.1.0"), std::string::npos) << oids;
}

TEST_F(SNMP_MIB, FilesTheExportCannotTake) {
  struct Case {
    std::string text, names;
  };
  std::string rows;
  for (int i = 1; i <= 257; ++i) rows += Row("Y", "Int", "o" + std::to_string(i));
  const Case cases[] = {
      {"<SNMP_Trap><SNMP_Trap_Read>", ""},
      {"<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>", "SNMP_Trap_Write"},
      {Trap_File(rows, ""), "SNMP_Trap_Read"},
  };
  for (const Case& c : cases) {
    Write_Text(trap, c.text);
    std::error_code ec;
    std::filesystem::remove(mib, ec);
    std::string error;
    EXPECT_FALSE(iiot::Export_SNMP_MIB(18, mib, error));
    EXPECT_NE(error.find(trap), std::string::npos) << error;
    EXPECT_NE(error.find(c.names), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(mib));
  }
  Write_Text(trap, Trap_File(rows, ""));
  std::string error;
  iiot::Export_SNMP_MIB(18, mib, error);
  EXPECT_NE(error.find("256"), std::string::npos) << error;

  // A file that cannot be written: the message names it.
  Write_Project();
  std::filesystem::create_directory(mib);
  EXPECT_FALSE(iiot::Export_SNMP_MIB(18, mib, error));
  EXPECT_NE(error.find(mib), std::string::npos) << error;
}
