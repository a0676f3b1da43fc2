// The objects' Descriptions of the SNMP agent (model 18) as its editor's OK,
// the MIB export and the build take them: a Description the MIB module
// cannot hold is refused by all three in the editor's words, and a file one
// of them takes the others take too.

#include <gtest/gtest.h>

#include <string>

#include "common/UComon.h"
#include "iiot/SNMP_MIB.h"
#include "iiot/SNMP_Rules.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "support/Test_Support.h"

namespace {

using testsupport::Write_Text;

// An object row as the editor saves it (the write table reads only its own
// attributes of it).
std::string Row(const std::string& desc, const std::string& enable = "Y") {
  return "<row Enable=\"" + enable +
         "\" Community_Name=\"public\" Type=\"Int\" On_Change=\"\" On_Command=\"\" On_Timer=\"\" Time=\"\" "
         "Position=\"0\" Bit=\"0\" NumBits=\"8\" Description=\"" + desc +
         "\" IP_Address=\"192.0.2.1\" Conversion=\"None\" Mnemonic=\"\"/>";
}
std::string Trap_File(const std::string& read, const std::string& write) {
  return "<SNMP_Trap><SNMP_Trap_Read>" + read + "</SNMP_Trap_Read><SNMP_Trap_Write>" + write +
         "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->";
}

struct Verdict {
  bool taken = false;
  std::string message;  // the refusal
};

// The editor opens the file, then OK.
Verdict Editor_OK(const std::string& path) {
  ruletest::Headless_Editor e(iiot::SNMP_Trap_Def());
  plat::Message_Recorder shown;
  e.Editor().Show(path);
  if (shown.count() > 0) return {false, shown.last()};
  if (const auto failure = e.Editor().Check()) return {false, failure->message};
  return {true, {}};
}

// The export of the active project (whose trap file it is).
Verdict MIB_Export(const std::string& mib) {
  std::string error;
  if (!iiot::Export_SNMP_MIB(18, mib, error)) return {false, error};
  return {true, {}};
}

Verdict Build() {
  plat::Message_Recorder shown;
  if (!Create_Bin_Memory() || !Save_Bin_Files()) return {false, shown.last()};
  return {true, {}};
}

}  // namespace

TEST(SNMPNamesVerdict, TheEditorTheMIBExportAndTheBuildAgree) {
  ruletest::Builtin_Texts();
  struct Case {
    const char* what;
    std::string read, write;
    std::string refusal;  // the editor's message; "" when all three take the file
  };
  const std::string own = "is a name the MIB module defines itself";
  const std::string standard = "is a name of a standard module that a manager loads beside the MIB module";
  const Case cases[] = {
      {"a name the module defines", Row("level") + Row("data"), "",
       "Error row 2!! [SNMP Read] Description \"data\" " + own},
      {"the notification of the second read object", Row("level") + Row("label"), Row("trapval2"),
       "Error row 1!! [SNMP Write] Description \"trapval2\" " + own},
      {"an ASN.1 root", Row("iso"), "", "Error row 1!! [SNMP Read] Description \"iso\" " + standard},
      {"a standard descriptor", "", Row("enterprises"),
       "Error row 1!! [SNMP Write] Description \"enterprises\" " + standard},
      {"the name of an object without a Description", Row("x", "N") + Row(""), Row("bufferinval1"),
       "Error row 1!! [SNMP Write] Description \"bufferinval1\" is the name the MIB module gives row 2 of "
       "[SNMP Read], which has no Description"},
      {"two alike", Row("level"), Row("level"), "Error!! The Descriptions must be all differents"},
      {"names that only resemble those", Row("") + Row("iso1"), Row("trapval3") + Row("bufferinval2"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    imagetest::Test_Project p(18);
    const std::string path = SNMP_Trap_File;
    Write_Text(path, Trap_File(c.read, c.write));
    const Verdict editor = Editor_OK(path);
    const Verdict exported = MIB_Export(p.Path() + "/gateway.mib");
    const Verdict built = Build();
    const bool taken = c.refusal.empty();
    ASSERT_EQ(editor.taken, taken) << editor.message;
    ASSERT_EQ(exported.taken, taken) << exported.message;
    ASSERT_EQ(built.taken, taken) << built.message;
    if (taken) continue;
    EXPECT_EQ(editor.message, c.refusal);
    // Every reader outside the editor: its words, then the file.
    const std::string words = c.refusal + ". The project file \"" + path + "\" is refused.";
    EXPECT_EQ(exported.message, words + " No MIB file was written.");
    EXPECT_EQ(built.message, words + " No configuration image was written.");
    EXPECT_TRUE(p.Bin_Files().empty());
  }
}
