// Texts are measured as the gateway stores them. A text the gateway keeps one
// byte per character (the low 8 bits of each UTF-16 unit) is as long as its
// characters, whatever its UTF-8 length; a text it keeps in UTF-8 is as long
// as its UTF-8 bytes. For each such text with a limit, the editor's OK and
// the build take the same texts: one that fits is stored as typed, one past
// the limit is refused by both, the build's message naming the value.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ULanguage.h"
#include "common/UValue_Domain.h"
#include "iiot/EtherCAT_Rules.h"
#include "iiot/SNMP_Rules.h"
#include "image/EtherCAT_Section.h"
#include "image/SNMP_Tables.h"
#include "platform/Messages.h"
#include "rules/Rule_Frame.h"
#include "rules/support/Rule_Test.h"
#include "support/Test_Support.h"

using namespace testsupport;
using Cells = std::vector<std::string>;

namespace {

// "Temp°abcdefghij": 15 characters, 16 bytes in UTF-8; stored one byte per
// character it is 15 Latin-1 bytes.
const std::string Degree = "\xC2\xB0";
const std::string Temp15 = "Temp" + Degree + "abcdefghij";
const std::string Temp15_Latin1 = "Temp\xB0" "abcdefghij";

// What a build stores of the text: the bytes of its field, read from the
// written section. Throws when the build refuses the file.
using Stored_Bytes = std::function<std::string(const std::string& path)>;

namespace r = iiot::snmp_read;
namespace w = iiot::snmp_write;
namespace e = iiot::ecat_stm;

// One SNMP table written, the 48-byte entry 0 of `table`: bytes `offset` to
// `offset` + 16 (Community_Name 12, Description 28).
Stored_Bytes SNMP_Field(int table, size_t offset) {
  return [table, offset](const std::string& path) {
    const image::SNMP_Tables tables = image::Read_SNMP_Trap(path);
    std::vector<uint8_t> bank(image::SNMP_Both_Tables_Size, 0xEE);
    image::Write_SNMP_Tables(tables, 0, bank, static_cast<uint32_t>(bank.size() - 1));
    const size_t at = (table == iiot::SNMP_Write_Table ? image::SNMP_Table_Entries * 48u : 0u) + offset;
    return std::string(bank.begin() + static_cast<long>(at), bank.begin() + static_cast<long>(at + 16));
  };
}

// The EtherCAT section of the process data file alone.
std::vector<uint8_t> EtherCAT_Bytes(const std::string& path) {
  return image::EtherCAT_Section_Bytes(image::Read_EtherCAT_Objects(path, path + ".no_groups.xml", 0x80000, {}));
}
// The first Slave To Master variable's initial value, as the section holds it.
std::string EtherCAT_Init(const std::string& path) {
  const image::EtherCAT_Objects o = image::Read_EtherCAT_Objects(path, path + ".no_groups.xml", 0x80000, {});
  image::EtherCAT_Section_Bytes(o);  // the whole section is written
  return std::string(o.stom[0].init_value.begin(), o.stom[0].init_value.end());
}
// The first Slave To Master variable's name_length (bytes 24-27 of its entry)
// and its name in the name area, up to and with its zero byte.
std::string EtherCAT_Name(const std::string& path) {
  const std::vector<uint8_t> b = EtherCAT_Bytes(path);
  const size_t entry = image::EtherCAT_StoM_Offset;
  const uint32_t length = b[entry + 24] | b[entry + 25] << 8 | b[entry + 26] << 16 | uint32_t{b[entry + 27]} << 24;
  const size_t name = image::EtherCAT_Names_Offset;
  return std::to_string(length) + ":" +
         std::string(b.begin() + static_cast<long>(name), b.begin() + static_cast<long>(name + length + 1));
}

// SNMP rows from column 1 on.
Cells Read_Row(const std::string& community, const std::string& description) {
  return {"Y", community, "Int", "", "", "Y", "1000", "5", "0", "16", description, "192.168.1.125", "None", ""};
}
Cells Write_Row(const std::string& community, const std::string& description) {
  return {"Y", community, "Int", "100", "3", "4", description, "Float / 10", ""};
}
// A Slave To Master variable from column 1 on: Enable, Type, Length, Name,
// Init Value (Position, Start Bit and Group are the editor's).
Cells Variable(const std::string& type, const std::string& length, const std::string& name,
               const std::string& init) {
  return {"Y", type, length, name, init, "", "", "", ""};
}

struct Case {
  const char* what;
  const rules::Editor_Def& (*def)();
  int table;
  Cells row;  // typed from column 1
  Stored_Bytes stored;
  // Taken: the bytes stored. Refused: the text of the editor's message for
  // row 1 and the part of the build's message that names the value.
  std::string bytes;
  int editor_refusal = 0;
  std::string build_refusal;
};

}  // namespace

TEST(Texts_As_Stored, Editor_And_Build_Take_The_Same_Texts) {
  ruletest::Builtin_Texts();
  const std::string read = "row 1 of SNMP_Trap_Read, ";
  const std::string write = "row 1 of SNMP_Trap_Write, ";
  const std::string stom = "row 1 of EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master, ";
  const std::string letters = " (the field holds letters a to z, A to Z and digits 0 to 9";
  const std::string abc15 = "abcdefghijklmno", abc16 = abc15 + "p";
  const std::string zero(1, '\0');
  const Case cases[] = {
      // SNMP: one byte per character in 16-byte fields, at most 15 characters;
      // letters and digits only (the character test), so a degree sign is
      // refused for its character by both, never for its length.
      {"read community of 15", iiot::SNMP_Trap_Def, iiot::SNMP_Read_Table, Read_Row(abc15, "temp"),
       SNMP_Field(iiot::SNMP_Read_Table, 12), abc15 + zero},
      {"read community of 16", iiot::SNMP_Trap_Def, iiot::SNMP_Read_Table, Read_Row(abc16, "temp"),
       SNMP_Field(iiot::SNMP_Read_Table, 12), "", 3276,
       read + "Community_Name = " + abc16 + " (the field holds a text of at most 15 characters)"},
      {"read community Temp°abcdefghij", iiot::SNMP_Trap_Def, iiot::SNMP_Read_Table, Read_Row(Temp15, "temp"),
       SNMP_Field(iiot::SNMP_Read_Table, 12), "", 3276,
       read + "Community_Name = " + Temp15 + letters + ")"},
      {"read description of 15", iiot::SNMP_Trap_Def, iiot::SNMP_Read_Table, Read_Row("public", abc15),
       SNMP_Field(iiot::SNMP_Read_Table, 28), abc15 + zero},
      {"read description of 16", iiot::SNMP_Trap_Def, iiot::SNMP_Read_Table, Read_Row("public", abc16),
       SNMP_Field(iiot::SNMP_Read_Table, 28), "", 3277,
       read + "Description = " + abc16 + " (the field holds a text of at most 15 characters)"},
      {"read description temp°abcdefghij", iiot::SNMP_Trap_Def, iiot::SNMP_Read_Table,
       Read_Row("public", "temp" + Degree + "abcdefghij"), SNMP_Field(iiot::SNMP_Read_Table, 28), "",
       3277, read + "Description = temp" + Degree + "abcdefghij" + letters},
      {"write community of 15", iiot::SNMP_Trap_Def, iiot::SNMP_Write_Table, Write_Row(abc15, "setp"),
       SNMP_Field(iiot::SNMP_Write_Table, 12), abc15 + zero},
      {"write community of 16", iiot::SNMP_Trap_Def, iiot::SNMP_Write_Table, Write_Row(abc16, "setp"),
       SNMP_Field(iiot::SNMP_Write_Table, 12), "", 3278,
       write + "Community_Name = " + abc16 + " (the field holds a text of at most 15 characters)"},
      {"write description of 15", iiot::SNMP_Trap_Def, iiot::SNMP_Write_Table, Write_Row("private", abc15),
       SNMP_Field(iiot::SNMP_Write_Table, 28), abc15 + zero},
      {"write description of 16", iiot::SNMP_Trap_Def, iiot::SNMP_Write_Table, Write_Row("private", abc16),
       SNMP_Field(iiot::SNMP_Write_Table, 28), "", 3279,
       write + "Description = " + abc16 + " (the field holds a text of at most 15 characters)"},
      // EtherCAT String initial value: one byte per character, at most Length
      // characters; a degree sign is one of them.
      {"String value Temp°abcdefghij in 15", iiot::EtherCAT_Slave_Def, iiot::Slave_To_Master,
       Variable("String", "15", "v", Temp15), EtherCAT_Init, Temp15_Latin1},
      {"String value Temp°abcdefghij in 16", iiot::EtherCAT_Slave_Def, iiot::Slave_To_Master,
       Variable("String", "16", "v", Temp15), EtherCAT_Init, Temp15_Latin1 + zero},
      {"String value of 16 characters in 15", iiot::EtherCAT_Slave_Def, iiot::Slave_To_Master,
       Variable("String", "15", "v", Temp15 + "k"), EtherCAT_Init, "", 3757,
       stom + "InitValue = " + Temp15 + "k (the field holds a text of at most 15 characters)"},
      // An Array value counts its characters too: "0°" is two characters, an
      // even number, refused for the one that is no hexadecimal digit.
      {"Array value 0°", iiot::EtherCAT_Slave_Def, iiot::Slave_To_Master, Variable("Array", "1", "v", "0" + Degree),
       EtherCAT_Init, "", 3755, stom + "InitValue = 0" + Degree + " (the field holds at most 1 pairs"},
      // EtherCAT names are stored in UTF-8: name_length counts UTF-8 bytes.
      {"UTF-8 name Temp°abcdefghij", iiot::EtherCAT_Slave_Def, iiot::Slave_To_Master,
       Variable("Int8", "1", Temp15, ""), EtherCAT_Name, "16:" + Temp15 + zero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const rules::Editor_Def& def = c.def();
    Temp_Dir dir;
    // The editor: the rule typed into its table, OK.
    const std::string saved = dir.file("saved.xml");
    ruletest::Headless_Editor editor(def);
    plat::Message_Recorder messages;
    editor.Editor().Show("");
    ruletest::Type_Row(editor.Grid(c.table), 1, c.row);
    const bool taken = editor.Editor().Ok(saved);
    // The build: the file the editor saved, or, where it refused, the file
    // holding the same rule.
    const std::string built = dir.file("built.xml");
    if (!taken) {
      std::vector<rules::Rule_Rows> tables(def.tables.size());
      Cells cells = c.row;
      cells.insert(cells.begin(), "1");
      tables[static_cast<size_t>(c.table)].push_back(rules::Rule_Row{1, cells});
      ASSERT_TRUE(rules::Save_Rule_File(def, tables, built));
    }
    std::string bytes, build_refusal;
    try {
      bytes = c.stored(taken ? saved : built);
    } catch (const std::exception& x) {
      build_refusal = x.what();
    }
    if (c.editor_refusal == 0) {
      EXPECT_TRUE(taken) << messages.last();
      EXPECT_EQ(build_refusal, "");
      EXPECT_EQ(bytes, c.bytes);
    } else {
      EXPECT_FALSE(taken);
      EXPECT_EQ(messages.last(),
                Txt(def.tables[static_cast<size_t>(c.table)].error_text) + "1" + Txt(c.editor_refusal));
      EXPECT_NE(build_refusal.find("\"" + built + "\""), std::string::npos) << build_refusal;
      EXPECT_NE(build_refusal.find(c.build_refusal), std::string::npos) << build_refusal;
      EXPECT_NE(build_refusal.find("No configuration image was written."), std::string::npos) << build_refusal;
    }
  }
}

// The typing limit of the SNMP texts is the declared one, counted as the
// declaration counts (the grid's cell editor counts UTF-16 units).
TEST(Texts_As_Stored, SNMP_Typing_Stops_At_The_Declared_Characters) {
  const rules::Editor_Def& def = iiot::SNMP_Trap_Def();
  for (size_t t = 0; t < def.tables.size(); ++t)
    for (const int col : {int{r::Community_Name}, t == iiot::SNMP_Read_Table ? int{r::Description} : int{w::Description}}) {
      const rules::Column_Def& c = def.tables[t].columns[static_cast<size_t>(col)];
      ASSERT_EQ(c.domains.size(), 1u) << c.attribute;
      const Value_Domain& d = c.domains.front().domain;
      EXPECT_EQ(d.measure, Text_Measure::One_Byte_Per_Character) << c.attribute;
      EXPECT_EQ(c.max_chars, static_cast<int>(d.max_bytes)) << c.attribute;
      EXPECT_EQ(c.max_chars, 15) << c.attribute;
    }
}

// The words of a refusal say characters where the text is measured so.
TEST(Texts_As_Stored, Refusals_Say_Characters_Or_Bytes) {
  ruletest::Builtin_Texts();
  const Value_Domain chars = Text_Up_To(15, Text_Measure::One_Byte_Per_Character);
  EXPECT_EQ(rules::Domain_Words(chars), "a text of at most 15 characters");
  EXPECT_EQ(rules::Domain_Words(chars.Required()), "a text of 1 to 15 characters");
  EXPECT_EQ(rules::Domain_Words(Text_Up_To(15)), "a text of at most 15 bytes");
  EXPECT_EQ(rules::Domain_Words(Text_Up_To(15).Required()), "a text of 1 to 15 bytes");
  EXPECT_EQ(Domain_Description(chars), "a text of at most 15 characters");
  EXPECT_EQ(Domain_Description(Text_Up_To(15)), "a text of at most 15 bytes");
}
