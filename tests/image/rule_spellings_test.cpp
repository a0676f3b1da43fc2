// Hand-edited rule files: every box and list of every rule file of the
// mapping editors, every number, and the rows themselves, mutated as a user
// editing the file by hand would (blanks around, other letters, "true", "2",
// unknown items, missing attributes, repeated and keyless rows). For each:
// the editor opening the file and the build give one verdict in the same
// words; a spelling of a value is that value (the file builds to the bytes of
// the unmutated one); a file the editor takes builds to the bytes of the file
// its OK saves; a text that is no value of its box is said on opening and
// refused by the build.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UValue_Domain.h"
#include "fieldbus/BACnet_Rules.h"
#include "fieldbus/CAN_Rules.h"
#include "fieldbus/CANopen_Rules.h"
#include "fieldbus/Modbus_Rules.h"
#include "iiot/EtherCAT_Rules.h"
#include "iiot/J1939_NMEA_Rules.h"
#include "iiot/MQTT_Rules.h"
#include "iiot/NMEA_0183_Rules.h"
#include "iiot/OPC_UA_Client_Editor.h"
#include "iiot/OPC_UA_Server_Rules.h"
#include "iiot/SNMP_Rules.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

namespace {

using testsupport::Read_Text;
using testsupport::Write_Text;
using Rows = std::vector<std::vector<std::string>>;  // cells by column, column 0 included

// What a mutation of a file must come to.
enum class Expect {
  Same_Value,  // a spelling of the value: taken, and built as the unmutated file
  Same_Number,  // numbers with blanks around: taken, saved as typed, and built as the unmutated file
  Same_As,     // a spelling of another value: taken, saved and built as the file with that value
  Refused,     // no value of the field: refused by both, naming the attribute and the text
  Agree        // whatever it is: one verdict, in the same words
};

// A text put by hand into an attribute of an older form of the file, which
// no column holds (the older J1939 send form's T_Type), added to the first
// table's rule: Same_As with `spells` in its place, Refused, or Agree.
struct Older_Text {
  std::string attribute, text;
  Expect expect;
  std::string spells;
};

// One kind of rule file: its editor, the project file, the model whose build
// reads it (-1: none does), the ParGen.xml that has the build read it, one
// rule per table (none: the table is empty) that the editor takes, and the
// texts of an older form's attributes tried beside its columns.
struct File_Kind {
  const rules::Editor_Def& (*def)();
  std::string* file;
  int model;
  std::vector<std::pair<std::string, std::string>> pargen;
  std::vector<Rows> rules;  // by table
  std::vector<Older_Text> older = {};
};

const std::vector<std::pair<std::string, std::string>> OPC_UA_Server_Keys = {
    {"Select_Protocol_Select_Protocol", "PROFINET Slave"},
    {"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Server"}};

std::vector<File_Kind> Kinds() {
  return {
      // With the hidden attributes of the file's older form: Float_Conv,
      // Operation, Endian, Signed (kept where given).
      {&fieldbus::ModbusM_Def, &ModbusM_SetAccess_File, 0, {},
       {{{"1", "Y", "1", "Holding Register", "100", "2", "1000", "3", "0", "", "Y", "N", "", "Rule",
          rules::Kept_Cell("Y"), rules::Kept_Cell("X 100"), rules::Kept_Cell("LITTLE"), rules::Kept_Cell("N")}},
        {{"1", "Y", "2", "Coil Status", "7", "8", "0", "Y", "N", "0", "20", "3", "N", "Y", "Rule",
          rules::Kept_Cell("N"), "", rules::Kept_Cell("BIG"), rules::Kept_Cell("Y")}}}},
      {&fieldbus::ModbusTCPM_Def, &ModbusTCPM_SetAccess_File, 2, {},
       {{{"1", "Y", "192.168.1.10", "502", "1", "Input Status", "0", "10", "1000", "3", "0", "2", "N", "Y", "", ""}},
        {{"1", "Y", "10.0.0.5", "502", "2", "Holding Register", "5", "1", "0", "Y", "N", "0", "50", "", "Y", "Y",
          ""}}}},
      {&fieldbus::CAN_Receive_Def, &CAN_Rec_Frames_File, 6, {},
       {{{"1", "Y", "0x181", "2.0A (11 bits)", "2", "500", "10", "None", "", "", "", "", "", "", "Frame"},
         {"2", "Y", "0x182", "2.0A (11 bits)", "2", "500", "12", "13", "", "", "", "", "", "", "Frame"}}}},
      {&fieldbus::CAN_Send_Def, &CAN_Send_Frames_File, 6, {},
       {{{"1", "Y", "0x201", "2.0B (29 bits)", "2", "Y", "N", "Y", "100", "10", "11", "", "", "", "", "", "",
          "Frame"}}}},
      {&fieldbus::BACnet_Objects_Def, &BACnet_Slave_SetAccess_File, 5, {},
       {{{"1", "Analog Input", "62", "4", "", "4", "N", "Y", "Sensor"}},
        {{"1", "Binary Value", "95", "30", "3", "1", "Y", "N", "Switch"}}}},
      {&fieldbus::BACnet_BDT_Def, &BACnet_BDT_File, 5, {{"BACnet_EN_BBMD", "1"}},
       {{{"1", "Y", "192.168.2.20", "255.255.255.0", "47808", "Peer"}}}},
      {&fieldbus::PDO_Def, &PDO_CANopen_File, 7, {},
       {{{"", "385", "8", "1", "2", "3", "4", "5", "6", "7", "8", "100", "PDO"}},
        {{"", "513", "8", "1", "2", "3", "4", "5", "6", "7", "8", "1000", "Y", "PDO"}}}},
      {&fieldbus::SDO_Server_Def, &SDO_Server_CANopen_File, 7, {},
       {{{"", "8193", "1", "4", "1", "2", "3", "4", "Object"}}, {{"", "12289", "0", "2", "5", "6", "", "", "Object"}}}},
      {&fieldbus::SDO_Client_Def, &SDO_Client_CANopen_File, 7, {},
       {{{"", "5", "0x2000", "1", "4", "1000", "1", "2", "3", "4", "Request"}},
        {{"", "6", "0x2000", "2", "2", "0", "Y", "5", "6", "", "", "Request"}}}},
      {&iiot::J1939_Receive_Def, &J1939_Rec_Frames_File, 12, {},
       {{{"", "0", "61441", "0x80", "Y", "0", "2", "Y", "Y", "1000", "Rule"}}}},
      {&iiot::J1939_Send_Def, &J1939_Send_Frames_File, 12, {},
       {{{"", "6", "0", "61442", "0x80", "1", "N", "Y", "Y", "100", "Rule"}}},
       // The older form's send kind in place of the three flags.
       {{"T_Type", "On Data Change", Expect::Agree, ""},
        {"T_Type", " on data change ", Expect::Same_As, "On Data Change"},
        {"T_Type", "ON TIMER", Expect::Same_As, "On Timer"},
        {"T_Type", " ", Expect::Same_As, ""},
        {"T_Type", "cyclic", Expect::Refused, ""},
        {"T_Type", "On Timr", Expect::Refused, ""}}},
      {&iiot::NMEA_Receive_Def, &NMEA_Rec_Frames_File, 15, {},
       {{{"", "129025", "0", "N", "Y", "0", "8", "Y", "Position"}}}},
      {&iiot::NMEA_Send_Def, &NMEA_Send_Frames_File, 15, {},
       {{{"", "2", "127250", "35", "N", "1", "Y", "N", "Y", "100", "Heading"}}}},
      {&iiot::OPC_UA_Server_Def, &OPC_UA_Server_File, 10000, OPC_UA_Server_Keys,
       {{{"1", "Y", "Numeric", "Int32", "4", "0", "4", "Level", "Read/Write", "N", "Y", "N", "m"}}}},
      {&iiot::MQTT_Set_Topic_Def, &MQTT_Set_Topic_File, 13, {},
       {{{"1", "t/1", "Y", "1", "Int", "2", "10", "", "", "$VALUE$", "Y", "", "N", "", "", "N", "Y", "m"}}, {}}},
      {&iiot::SNMP_Trap_Def, &SNMP_Trap_File, 18, {},
       {{{"1", "Y", "public", "Int", "Y", "", "Y", "1000", "5", "0", "32", "obj", "192.168.1.5", "Float * 10", "m"}},
        {{"1", "Y", "private", "Int", "7", "3", "4", "set", "Float / 10", ""}}}},
      {&iiot::NMEA_0183_Def, &NMEA_0183_Set_Access_File, -1, {},
       {{{"1", "Y", "RS485 / RS422", "GGA", "", "UTC Time", "x 10", "N", "Y", "0", "pos"}}}},
      {&iiot::EtherCAT_Slave_Def, &EtherCAT_Slave_File, 19, {},
       {{{"1", "Y", "UInt16", "2", "Speed", "300", "0", "0", "", "m"}},
        {{"1", "Y", "Int8", "1", "Set", "0", "0", "", "m"}}}},
  };
}

// A refusal is true of the file it names (the file as the reader read it).
void Expect_True(const std::string& refusal) {
  EXPECT_EQ(testsupport::Refusal_Untruths(refusal), "") << refusal;
}

// What the editor and the build made of one file.
struct Verdict {
  bool taken = false;
  std::string words;  // refused: the words every reader refuses it in
  std::string shown;  // refused: the message the editor showed (or its OK's)
};

// The editor opens the file (show), then OK: its verdict, and the text it saves.
Verdict Open_In_Editor(const rules::Editor_Def& def, const std::string& path, std::string* saved) {
  ruletest::Headless_Editor e(def);
  plat::Message_Recorder shown;
  e.Editor().Show(path);
  for (const plat::Message& m : shown.messages)
    if (m.kind == plat::Msg_Kind::Error || m.kind == plat::Msg_Kind::Warning) {
      Expect_True(m.text);
      return {false, e.Editor().Load_Verdict_Words(), m.text};
    }
  if (const auto failure = e.Editor().Check()) {
    Expect_True(failure->message);
    return {false, failure->message, failure->message};
  }
  *saved = rules::Rule_File_Text(def, e.Editor().Rules());
  return {true, {}, {}};
}

// Update's build of the project as it stands, and the bank files it wrote.
Verdict Build(const imagetest::Test_Project& p, std::vector<std::vector<uint8_t>>* banks) {
  plat::Message_Recorder shown;
  banks->clear();
  if (!Create_Bin_Memory() || !Save_Bin_Files()) {
    Expect_True(shown.last());
    return {false, shown.last(), shown.last()};
  }
  for (const std::string& name : p.Bin_Files()) banks->push_back(p.Bin(name));
  return {true, {}, {}};
}

// The text of the `n`-th row element (from 0) of a rule file, as a range.
std::pair<size_t, size_t> Row_Range(const std::string& text, size_t n) {
  size_t at = text.find("<row");
  for (size_t i = 0; i < n && at != std::string::npos; ++i) at = text.find("<row", at + 1);
  if (at == std::string::npos) return {std::string::npos, 0};
  return {at, text.find("/>", at) + 2 - at};
}

// The file with attribute `name` of row `n` set to `value` (nullptr: removed).
std::string With_Attribute(std::string text, size_t n, const std::string& name, const char* value) {
  const auto [at, length] = Row_Range(text, n);
  const std::string row = text.substr(at, length);
  const size_t a = row.find(" " + name + "=\"");
  if (a == std::string::npos) return text;
  const size_t end = row.find('"', a + name.size() + 3);
  const std::string changed = value ? row.substr(0, a) + " " + name + "=\"" + value + "\"" + row.substr(end + 1)
                                    : row.substr(0, a) + row.substr(end + 1);
  return text.replace(at, length, changed);
}

// The file with row `n` written twice.
std::string With_Row_Repeated(std::string text, size_t n) {
  const auto [at, length] = Row_Range(text, n);
  return text.insert(at, text.substr(at, length));
}

// The file with attribute `name` given as `value` in row `n`, after the row's others.
std::string With_Added_Attribute(std::string text, size_t n, const std::string& name, const std::string& value) {
  const auto [at, length] = Row_Range(text, n);
  return text.insert(at + length - 2, " " + name + "=\"" + value + "\"");
}

// One mutation of a file: what it does, and what it must come to.
struct Mutation {
  std::string what;
  std::string text;
  Expect expect;
  std::string attribute, value;  // Refused: what the words name
  std::string same_as;           // Same_As: the file with the value spelled
};

// "coil status" for "Coil Status"; "y" for "Y".
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The file of `tables` with every number typed as `spelled` puts it (" 5",
// "5 "): each cell of a column that keeps its text as typed (not a box nor a
// list of fixed items, whose spellings are their values) and that its
// column's declaration on the row reads as a whole number.
std::string With_Numbers(const rules::Editor_Def& def, std::vector<rules::Rule_Rows> tables,
                         const std::function<std::string(const std::string&)>& spelled) {
  for (size_t t = 0; t < tables.size(); ++t)
    for (rules::Rule_Row& rule : tables[t]) {
      const std::vector<std::string> cells = rule.cells;
      for (size_t c = 1; c < cells.size(); ++c) {
        const rules::Table_Def& table = def.tables[t];
        const rules::Column_Domain* d = rules::Domain_At(table, static_cast<int>(c), cells);
        if (d && d->domain.kind == Domain_Kind::Whole && !rules::Stored_Domain(table.columns[c]) &&
            Read_Whole_Number(cells[c]))
          rule.cells[c] = spelled(cells[c]);
      }
    }
  return rules::Rule_File_Text(def, tables);
}

std::vector<Mutation> Mutations(const rules::Editor_Def& def, const std::vector<Rows>& rules,
                                const std::vector<Older_Text>& older, const std::string& base,
                                const std::vector<rules::Rule_Rows>& tables) {
  std::vector<Mutation> out;
  out.push_back({"a blank after every number", With_Numbers(def, tables, [](const std::string& n) { return n + " "; }),
                 Expect::Same_Number});
  out.push_back({"a blank before every number", With_Numbers(def, tables, [](const std::string& n) { return " " + n; }),
                 Expect::Same_Number});
  for (const Older_Text& o : older)
    out.push_back({"older form " + o.attribute + " \"" + o.text + "\"", With_Added_Attribute(base, 0, o.attribute, o.text),
                   o.expect, o.attribute, o.text, With_Added_Attribute(base, 0, o.attribute, o.spells)});
  size_t n = 0;  // the row element of the table's rule
  for (size_t t = 0; t < def.tables.size(); ++t) {
    if (t >= rules.size() || rules[t].empty()) continue;
    const rules::Table_Def& table = def.tables[t];
    const std::vector<std::string>& cells = rules[t].front();
    for (size_t c = 1; c < table.columns.size() && c < cells.size(); ++c) {
      const rules::Column_Def& col = table.columns[c];
      if (col.attribute.empty() || col.cells_read_only) continue;
      // A hidden column of an older form of the file, where the rule gives it.
      if (col.hidden && !(col.kept_if_given && rules::Kept_Value(cells[c]))) continue;
      const std::string& name = col.attribute;
      const std::string value = col.kept_if_given ? *rules::Kept_Value(cells[c]) : cells[c];
      const std::string at = "table " + std::to_string(t) + " " + name + " ";
      const bool box = col.kind == rules::Col_Kind::Check || col.kind == rules::Col_Kind::Cell_Check;
      const bool list = col.kind == rules::Col_Kind::List && rules::Stored_Domain(col).has_value();
      if (!box && !list) continue;
      if (!value.empty()) {
        const std::string spelled = " " + Lower(value) + " ";
        out.push_back({at + "\"" + spelled + "\"", With_Attribute(base, n, name, spelled.c_str()), Expect::Same_Value});
      }
      for (const char* other : box ? std::vector<const char*>{"true", "2", "Yes"} : std::vector<const char*>{"Zz9"})
        out.push_back({at + "\"" + other + "\"", With_Attribute(base, n, name, other),
                       box || col.load_items_only ? Expect::Refused : Expect::Agree, name, other});
      out.push_back({at + "missing", With_Attribute(base, n, name, nullptr), Expect::Agree});
    }
    const std::string& key = table.columns[static_cast<size_t>(table.key_column)].attribute;
    out.push_back({"table " + std::to_string(t) + " rule repeated", With_Row_Repeated(base, n), Expect::Agree});
    out.push_back({"table " + std::to_string(t) + " rule without its key", With_Attribute(base, n, key, ""),
                   Expect::Agree});
    ++n;
  }
  return out;
}

class Rule_Spellings : public ::testing::TestWithParam<File_Kind> {
 protected:
  void SetUp() override { ruletest::Builtin_Texts(); }
};

TEST_P(Rule_Spellings, EveryHandEditHasOneVerdictInOneSetOfWordsAndChangesNoValueWithoutAWord) {
  const File_Kind& kind = GetParam();
  const rules::Editor_Def& def = kind.def();
  imagetest::Test_Project p(kind.model < 0 ? 12 : kind.model);
  if (!kind.pargen.empty()) p.Write_ParGen(kind.pargen);
  const std::string path = *kind.file;
  std::vector<rules::Rule_Rows> tables(def.tables.size());
  for (size_t t = 0; t < kind.rules.size(); ++t)
    for (const std::vector<std::string>& cells : kind.rules[t])
      tables[t].push_back({static_cast<int>(tables[t].size()) + 1, cells});
  const std::string base = rules::Rule_File_Text(def, tables);

  // The unmutated file: taken, saved as it stands, and built.
  Write_Text(path, base);
  std::string saved;
  const Verdict editor = Open_In_Editor(def, path, &saved);
  ASSERT_TRUE(editor.taken) << editor.shown;
  EXPECT_EQ(saved, base);
  std::vector<std::vector<uint8_t>> base_banks;
  if (kind.model >= 0) ASSERT_TRUE(Build(p, &base_banks).taken);

  for (const Mutation& m : Mutations(def, kind.rules, kind.older, base, tables)) {
    SCOPED_TRACE(m.what + ": " + m.text);
    // Same_As: the file with the value it spells, as the editor saves it and the build makes it.
    std::string spelled_saved;
    std::vector<std::vector<uint8_t>> spelled_banks;
    if (m.expect == Expect::Same_As) {
      Write_Text(path, m.same_as);
      ASSERT_TRUE(Open_In_Editor(def, path, &spelled_saved).taken);
      if (kind.model >= 0) ASSERT_TRUE(Build(p, &spelled_banks).taken);
    }
    Write_Text(path, m.text);
    std::string mutated_saved;
    const Verdict e = Open_In_Editor(def, path, &mutated_saved);
    if (m.expect == Expect::Same_Value) {
      ASSERT_TRUE(e.taken) << e.shown;
      EXPECT_EQ(mutated_saved, base) << "the editor saves the value in its own spelling";
    }
    if (m.expect == Expect::Same_Number) {
      ASSERT_TRUE(e.taken) << e.shown;
      EXPECT_EQ(mutated_saved, m.text) << "the editor keeps every number as typed";
    }
    if (m.expect == Expect::Same_As) {
      ASSERT_TRUE(e.taken) << e.shown;
      EXPECT_EQ(mutated_saved, spelled_saved) << "the editor takes the spelling as the value it spells";
    }
    if (m.expect == Expect::Refused) {
      ASSERT_FALSE(e.taken);
      EXPECT_NE(e.words.find(m.attribute + " = " + m.value), std::string::npos) << e.words;
      EXPECT_NE(e.shown.find("The window shows"), std::string::npos) << e.shown;
    }
    if (!e.taken) EXPECT_EQ(e.shown.rfind(e.words, 0), 0u) << "the message shown begins with the words";
    if (kind.model < 0) continue;
    std::vector<std::vector<uint8_t>> banks;
    const Verdict b = Build(p, &banks);
    ASSERT_EQ(b.taken, e.taken) << "editor: " << (e.taken ? "takes it" : e.shown)
                                << "\nbuild: " << (b.taken ? "builds it" : b.shown);
    if (!e.taken) {
      EXPECT_EQ(b.words.rfind(e.words, 0), 0u) << "editor: " << e.words << "\nbuild: " << b.words;
      EXPECT_NE(b.words.find(path), std::string::npos) << b.words;
      continue;
    }
    if (m.expect == Expect::Same_Value || m.expect == Expect::Same_Number) EXPECT_EQ(banks, base_banks);
    if (m.expect == Expect::Same_As) EXPECT_EQ(banks, spelled_banks);
    // The file the editor saves builds to the same bytes.
    Write_Text(path, mutated_saved);
    std::vector<std::vector<uint8_t>> again;
    ASSERT_TRUE(Build(p, &again).taken);
    EXPECT_EQ(banks, again);
  }
}

INSTANTIATE_TEST_SUITE_P(Frame, Rule_Spellings, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<File_Kind>& info) { return info.param.def().window; });

// ---- The OPC UA client file: bound to its model, flags "1" and "0", settings items --

const char* const Client_Base =
    "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"1\" ServerAddress=\"opc.tcp://10.0.0.1:4840\" "
    "Authorization=\"Anonymous\" UserName=\"\" Password=\"\" Certificate=\"\" PrivateKey=\"\" "
    "SecurityType=\"None\" SecurityPolicy=\"None\" Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var>"
    "<Variable Enable=\"1\" DisplayName=\"Level\" NodeType=\"Numeric\" NodeID=\"5\" VarType=\"Int32\" "
    "NameSpaceIndex=\"1\" VarArray=\"Variable\" Start=\"0\" Length=\"0\" OnChange=\"0\" OnCMD=\"0\" OnTimer=\"0\" "
    "Time=\"1000\" Position=\"0\" StartBit=\"0\" Swap=\"1\" Swap_Word=\"0\" Swap_All=\"0\" Mnemonic=\"\"/>"
    "<Variable Enable=\"1\" DisplayName=\"Flow\" NodeType=\"Numeric\" NodeID=\"6\" VarType=\"Int16\" "
    "NameSpaceIndex=\"1\" VarArray=\"Variable\" Start=\"0\" Length=\"0\" OnChange=\"0\" OnCMD=\"0\" "
    "OnTimer=\"0\" Time=\"1000\" Position=\"8\" StartBit=\"0\" Swap=\"0\" Swap_Word=\"0\" Swap_All=\"0\" "
    "Mnemonic=\"\"/></OPC_UA_Read_Var><OPC_UA_Write_Var/></OPC_UA_Variables></OPC_UA_Server></OPC_UA_Server_List>"
    "</OPC_UA_Client>";

// The client file with attribute `name` of the first element `element`
// ("<OPC_UA_Server ", "<Variable ") set to `value`.
std::string Client_File(const std::string& element, const std::string& name, const std::string& value) {
  std::string text = Client_Base;
  const size_t at = text.find(element);
  const size_t a = text.find(" " + name + "=\"", at);
  const size_t from = a + name.size() + 3;
  return text.replace(from, text.find('"', from) - from, value);
}

Verdict Open_In_Client_Editor(const std::string& path, std::string* saved) {
  plat::TGridRows servers, read, write;
  iiot::OPC_UA_Client_Editor editor(servers, read, write);
  editor.Setup();
  plat::Message_Recorder shown;
  editor.Show(path);
  for (const plat::Message& m : shown.messages)
    if (m.kind == plat::Msg_Kind::Error || m.kind == plat::Msg_Kind::Warning) {
      Expect_True(m.text);
      return {false, m.text, m.text};
    }
  const std::string out = path + ".saved";
  if (!editor.Ok(out)) {
    Expect_True(shown.last());
    return {false, shown.last(), shown.last()};
  }
  *saved = Read_Text(out);
  return {true, {}, {}};
}

TEST(OPC_UA_Client_Spellings, FlagsAreOneOrZeroSettingsTheirItemsAndAVariableWithoutANameIsNone) {
  ruletest::Builtin_Texts();
  imagetest::Test_Project p(10000);
  p.Write_ParGen({{"Select_Protocol_Select_Protocol", "PROFINET Slave"},
                  {"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Client"}});
  const std::string path = OPC_UA_Client_File;
  Write_Text(path, Client_Base);
  std::vector<std::vector<uint8_t>> base;
  {
    const Verdict b = Build(p, &base);
    ASSERT_TRUE(b.taken) << b.shown;
  }
  std::string base_saved;
  ASSERT_TRUE(Open_In_Client_Editor(path, &base_saved).taken);
  std::vector<std::vector<uint8_t>> no_first;
  {
    // Without its first variable, as the build of a file that lacks it.
    Write_Text(path, Client_File("<Variable ", "Enable", "0"));
    ASSERT_TRUE(Build(p, &no_first).taken);
  }
  const std::string server = "<OPC_UA_Server ", variable = "<Variable ";
  const std::string kept = "The window keeps it as stored", not_ticked = "The window shows not ticked in its place";
  const std::string auth_items = " (the field holds one of Anonymous, Username and Password or Certificate)";
  struct Case {
    std::string element, name, value;
    enum { Same, Other, Refused, Dropped } expect;
    std::string names;  // Refused: what the words name
    std::string shown;  // Refused: what the window says it does with the value
  };
  const std::vector<Case> cases = {
      {variable, "Enable", " 1", Case::Same, "", ""},
      {variable, "Swap", "1 ", Case::Same, "", ""},
      {variable, "Swap", " 1 ", Case::Same, "", ""},
      {variable, "Enable", "true", Case::Refused, "Enable = true (the field holds one of 1 or 0)", not_ticked},
      {variable, "Swap", "2", Case::Refused, "Swap = 2 (the field holds one of 1 or 0)", not_ticked},
      {variable, "Swap", "Y", Case::Refused, "Swap = Y", not_ticked},
      {variable, "DisplayName", "", Case::Dropped, "", ""},
      // The server settings: their items with blanks around or in other
      // letters; anything else, blank included, is kept and said.
      {server, "Authorization", " anonymous ", Case::Same, "", ""},
      {server, "Authorization", "ANONYMOUS", Case::Same, "", ""},
      {server, "Authorization", "username and password", Case::Other, "", ""},
      {server, "Authorization", " Certificate", Case::Other, "", ""},
      {server, "Authorization", "Anon", Case::Refused, "Authorization = Anon" + auth_items, kept},
      {server, "Authorization", "", Case::Refused, "Authorization is blank" + auth_items, kept},
      {server, "SecurityType", "none", Case::Same, "", ""},
      {server, "SecurityType", "Sign ", Case::Other, "", ""},
      {server, "SecurityType", "sign and encrypt", Case::Other, "", ""},
      {server, "SecurityType", "Encrypt", Case::Refused,
       "SecurityType = Encrypt (the field holds one of None, Sign or Sign and Encrypt)", kept},
      {server, "SecurityPolicy", " NONE ", Case::Same, "", ""},
      {server, "SecurityPolicy", "basic 256", Case::Other, "", ""},
      {server, "SecurityPolicy", "Basic 256 sha 256", Case::Other, "", ""},
      {server, "SecurityPolicy", "aes 128 sha 256 rsa oaep", Case::Other, "", ""},
      {server, "SecurityPolicy", "Basic256", Case::Refused,
       "SecurityPolicy = Basic256 (the field holds one of None, Basic 128 RSA 15, Basic 256, Basic 256 SHA 256 or "
       "AES 128 SHA 256 RSA OAEP)",
       kept},
      {server, "SecurityPolicy", "Zz9", Case::Refused, "SecurityPolicy = Zz9", kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element + c.name + " \"" + c.value + "\"");
    Write_Text(path, Client_File(c.element, c.name, c.value));
    std::string saved;
    const Verdict e = Open_In_Client_Editor(path, &saved);
    std::vector<std::vector<uint8_t>> banks;
    const Verdict b = Build(p, &banks);
    ASSERT_EQ(e.taken, b.taken) << "editor: " << e.shown << "\nbuild: " << b.shown;
    if (c.expect == Case::Refused) {
      ASSERT_FALSE(e.taken);
      EXPECT_NE(e.shown.find(c.names), std::string::npos) << e.shown;
      EXPECT_NE(e.shown.find(c.shown), std::string::npos) << e.shown;
      const std::string words = e.shown.substr(0, e.shown.find(" The window "));
      EXPECT_EQ(b.words.rfind(words, 0), 0u) << "editor: " << words << "\nbuild: " << b.words;
      continue;
    }
    ASSERT_TRUE(e.taken) << e.shown;
    if (c.expect == Case::Same) {
      EXPECT_EQ(banks, base);
      EXPECT_EQ(saved, base_saved) << "the window saves the value in its own spelling";
    }
    if (c.expect == Case::Other) EXPECT_NE(banks, base);
    if (c.expect == Case::Dropped) EXPECT_EQ(banks, no_first);
    Write_Text(path, saved);
    std::vector<std::vector<uint8_t>> again;
    ASSERT_TRUE(Build(p, &again).taken);
    EXPECT_EQ(banks, again);
  }
}

}  // namespace
