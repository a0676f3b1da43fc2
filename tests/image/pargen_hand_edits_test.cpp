// ParGen.xml edited by hand, opened in Set Communication and built: a text
// that spells a value of its key (blanks around it, other letters, the
// number forms of an index or a Wi-Fi box) is that value in the window and
// in the build; a missing element is the key's declared value; any other
// text (a word for a ticked box, a number that is no box value, an item the
// list lacks, a protocol the variant does not offer) is said by the window
// when it opens the file, with what it shows in its place, and stops the
// build in the same words. A file the window takes builds to the bytes of
// the file its OK saves, but for the keys the window never takes from the
// file, which the image reads as the file holds them.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "common/UComon.h"
#include "common/UProject.h"
#include "image/Bank_Images.h"
#include "image/Image_Error.h"
#include "image/Image_Recipes.h"
#include "image/Param_Block.h"
#include "image/Protocol_Sections.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Open.h"
#include "parameters/ParGen_Registry.h"
#include "platform/Messages.h"
#include "support/ParGen_Hand_Edits.h"
#include "support/Test_Support.h"

using imagetest::Test_Project;

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;
using Banks = std::vector<std::pair<std::string, std::string>>;

std::string Raw_Text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

// Set Communication on the project's ParGen.xml: what it says on opening
// (the values it shows as others), the message of its OK and the document
// its OK saves.
struct Window {
  std::vector<pargen::Unshown_Value> not_shown;
  std::string warning;  // what it says on opening; empty: nothing
  std::string refusal;  // its verdict: the OK's message, else the first value it shows as another
  pugi::xml_document saved;
};

void Open_Window(int model, Window& w) {
  pargen::Window_Form form(model);
  ASSERT_EQ(pargen::Load_ParGen(ParGen_File, form, nullptr, &w.not_shown), pargen::Load_Status::Loaded);
  form.Lay_Out();
  if (!w.not_shown.empty()) w.warning = pargen::Not_Shown_Warning(w.not_shown, ParGen_File);
  w.refusal = pargen::Check_ParGen(form, model);
  if (w.refusal.empty() && !w.not_shown.empty()) w.refusal = pargen::Not_Shown_Message(w.not_shown.front(), ParGen_File);
  pargen::Build_ParGen_Document(form, model, w.saved);
}

// The build of the project as Update builds it: the banks, or its message.
struct Build {
  bool built = false;
  std::string message;
  Banks banks;
};

Build Build_Project(int model) {
  Build b;
  image::Build_Context context;
  try {
    context = image::Make_Build_Context(model, Active_Project_Files());
    image::Run_Recipe(context);
  } catch (const image::Image_Error& e) {
    b.message = e.what();
    return b;
  }
  b.built = true;
  for (const Bank_File& f : Bank_Files_Of(model, context.choice.slave, context.choice.iiot)) {
    const image::TBank_Image& bank = image::Bank(f.family, f.bank);
    b.banks.emplace_back(f.name, std::string(reinterpret_cast<const char*>(bank.buffer.data()), bank.size));
  }
  return b;
}

// The document the window saves, given the keys that the window never takes
// from the file as `file` holds them.
std::string Saved_With_Image_Keys(const pugi::xml_document& saved, const std::string& file) {
  pugi::xml_document doc;
  doc.reset(saved);
  pugi::xml_document original;
  EXPECT_TRUE(original.load_string(file.c_str()));
  for (const pargen::Key_Def* k : pargen::Image_Read_File_Keys()) {
    doc.document_element().remove_child(k->element);
    if (const pugi::xml_node e = original.document_element().child(k->element))
      doc.document_element().append_copy(e);
  }
  return Raw_Text(doc);
}

// One verdict in one set of words: the file as the project holds it, opened
// in the window and built. Returns the window's result and the build's.
struct Verdicts {
  Window window;
  Build build;
};

void Judge(int model, Verdicts& v) {
  const std::string file = testsupport::Read_Text(ParGen_File);
  Open_Window(model, v.window);
  v.build = Build_Project(model);
  const bool window_takes = v.window.refusal.empty();
  ASSERT_EQ(v.build.built, window_takes) << "window: " << v.window.refusal << "\nbuild: " << v.build.message;
  if (!window_takes) {
    // The build says first what the window says, naming the file.
    EXPECT_EQ(v.build.message.rfind(v.window.refusal, 0), 0u) << v.build.message;
    EXPECT_NE(v.build.message.find("\"" + ParGen_File + "\""), std::string::npos) << v.build.message;
    return;
  }
  // The file the window saves builds to the same bytes.
  testsupport::Write_Text(ParGen_File, Saved_With_Image_Keys(v.window.saved, file));
  const Build saved = Build_Project(model);
  testsupport::Write_Text(ParGen_File, file);
  ASSERT_TRUE(saved.built) << saved.message;
  EXPECT_EQ(saved.banks, v.build.banks);
}

std::string Saved_Text_Of(const pugi::xml_document& doc, const std::string& key) {
  return doc.document_element().child(key.c_str()).child_value();
}

const Keys EtherCAT_Variant = {{"Select_Device_Select_Device", "GW52X8EK"}};

}  // namespace

// Each row: a hand-edited text of one key. Either the window takes it and its
// OK saves `saved` for the key (the value the text spells), or it says that
// the text is no value of the key, what the key holds and what it shows in
// its place, and the build refuses the file in those words.
TEST(ParGen_Hand_Edits, The_Window_And_The_Build_Read_Every_Edit_The_Same_Way) {
  struct Row {
    const char* what;
    int model;
    Keys context;
    std::string key;
    std::optional<std::string> text;  // nullopt: the element left out
    const char* saved;                // taken: what the window saves for the key
    const char* holds = nullptr;      // refused: what the key holds
    const char* shown = nullptr;      //          and what the window shows in its place
  };
  const std::vector<Row> rows = {
      // Check boxes: "0" and "1", blanks around them too.
      {"ticked box with a blank before", 12, {}, "PLC_ENABLE", " 1", "1"},
      {"ticked box with blanks after", 12, {}, "J1939_PEER_TO_PEER", "1  ", "1"},
      {"blank box: its declared value", 12, {}, "Eth_Conn_DHCP_Cable", "", "0"},
      {"box \"true\"", 12, {}, "PLC_ENABLE", "true", nullptr, "one of 0 or 1", "not ticked"},
      {"box \"2\"", 12, {}, "J1939_PEER_TO_PEER", "2", nullptr, "one of 0 or 1", "not ticked"},
      {"box \"01\"", 12, {}, "Eth_Conn_DHCP_Cable", "01", nullptr, "one of 0 or 1", "not ticked"},
      {"box \"yes\"", 18, {}, "SNMP_Agent_VERSION1", "yes", nullptr, "one of 0 or 1", "not ticked"},
      {"diagnostics box with a blank", 16, {{"PROFINET_DIAGNOSTIC_ADDRESS", "3"}}, "PROFINET_ENABLE_DIAGNOSTIC", " 1",
       "1"},
      {"gateway box \"on\"", 10000, {}, "Ethernet_EN_GAT", "on", nullptr, "one of 0 or 1", "not ticked"},
      // The Wi-Fi and TLS boxes take the integer forms of 0 and 1.
      {"TLS box \"01\"", 13, {}, "TLS_Enable", "01", "1"},
      {"TLS box \"2\"", 13, {}, "TLS_Enable", "2", nullptr, "0 or 1", "not ticked"},
      {"Wi-Fi box \"true\"", 13, {}, "WiFi_EN_WPS", "true", nullptr, "0 or 1", "not ticked"},
      // Lists of fixed items: blanks around and letter case.
      {"diagnostics type with blanks", 16, {}, "PROFINET_DIAGNOSTIC_TYPE", " Standard ", "Standard"},
      {"diagnostics type with blanks, X family", 10000, {{"Select_Protocol_Select_Protocol", "PROFINET Slave"}},
       "PROFINET_DIAGNOSTIC_TYPE", " Extended ", "Extended"},
      {"diagnostics type in small letters", 16, {}, "PROFINET_DIAGNOSTIC_TYPE", "extended", "Extended"},
      {"diagnostics type of no item", 16, {}, "PROFINET_DIAGNOSTIC_TYPE", "Ext", nullptr, "one of Standard or Extended",
       "no item"},
      {"PLC type in other letters", 12, {{"PLC_ENABLE", "1"}}, "PLC_TYPE", "local + REMOTE", "Local + Remote"},
      {"PLC type of no item", 12, {{"PLC_ENABLE", "1"}}, "PLC_TYPE", "Both", nullptr,
       "one of Local, Remote or Local + Remote", "\"Local\""},
      {"PLC type missing", 12, {}, "PLC_TYPE", std::nullopt, "Local"},
      {"IIoT protocol with blanks", 10000, {}, "Select_IIoT_Protocol_Select_IIoT_Protocol", " mqtt ", "MQTT"},
      {"IIoT protocol of no item", 10000, {}, "Select_IIoT_Protocol_Select_IIoT_Protocol", "Zz9", nullptr,
       "one of None, MQTT, OPC UA Client or OPC UA Server", "no item"},
      {"security level with blanks", 18, {{"SNMP_Agent_VERSION3", "1"}}, "SNMP_Agent_VER3_SECURITY_LEVEL",
       " authority privacy ", "Authority Privacy"},
      {"security level of no item", 18, {{"SNMP_Agent_VERSION3", "1"}}, "SNMP_Agent_VER3_SECURITY_LEVEL", "high",
       nullptr, "one of NoAuthority NoPrivacy, Authority NoPrivacy or Authority Privacy",
       "\"NoAuthority NoPrivacy\""},
      // List indexes: the number forms, blanks around them too.
      {"bit rate with blanks", 0, {}, "ModbusM_BAUDRATE", " 3 ", "3"},
      {"bit rate past the list", 0, {}, "ModbusM_BAUDRATE", "8", nullptr, "-1 to 7", "no item"},
      {"CAN bit rate \"true\"", 6, {}, "CAN_BAUDRATE", "true", nullptr, "-1 to 9", "\"1000K\""},
      {"Wi-Fi channel past the list", 13, {}, "WiFi_Channel", "12", nullptr, "-1 to 11", "no item"},
      // The lists the window fills at run time: the variant chosen decides.
      {"EtherCAT on the first variant (no variant given)", 10000, {}, "Select_Protocol_Select_Protocol",
       "EtherCAT Slave", nullptr, "one of PROFINET Slave, EtherNet/IP Slave or Modbus TCP Slave", "no item"},
      {"EtherCAT on an EtherCAT variant, in small letters", 10000, EtherCAT_Variant, "Select_Protocol_Select_Protocol",
       "ethercat slave", "EtherCAT Slave"},
      {"PROFINET on an EtherCAT variant", 10000, EtherCAT_Variant, "Select_Protocol_Select_Protocol",
       "PROFINET Slave", nullptr, "one of EtherCAT Slave", "no item"},
      {"EtherCAT on the I/O hub", 20000, {}, "Select_Protocol_Select_Protocol", "EtherCAT Slave", nullptr,
       "one of PROFINET Slave, EtherNet/IP Slave or Modbus TCP Slave", "no item"},
      {"fieldbus with blanks", 10000, {}, "Select_Protocol_Select_Protocol", " EtherNet/IP Slave ",
       "EtherNet/IP Slave"},
      {"fieldbus of no item", 11000, {}, "Select_Protocol_Select_Protocol", "Zz9", nullptr,
       "one of PROFINET Slave, EtherNet/IP Slave or Modbus TCP Slave", "no item"},
      {"fieldbus missing: none", 10000, {}, "Select_Protocol_Select_Protocol", std::nullopt, ""},
      {"variant with blanks", 10000, {}, "Select_Device_Select_Device", " GW52X8MK ", "GW52X8MK"},
      {"variant of the partner edition in the X family", 10000, {}, "Select_Device_Select_Device", "QRN-4E-52T",
       "GW52X4EK"},
      {"variant of the X family in the partner edition", 11000, {}, "Select_Device_Select_Device", "gw52x8mk",
       "QRN-8M-52T"},
      {"variant of no item", 10000, {}, "Select_Device_Select_Device", "Zz9", nullptr,
       "one of GW52X8MK, GW52X8MB, GW52X4MK, GW52X4MB, GW52X8EK, GW52X8EB, GW52X4EK or GW52X4EB", "no item"},
      {"hub variant of the X family", 20000, {}, "Select_Device_Select_Device", "GW52X8MK", nullptr,
       "one of GW52N05-A1-8AI-8DI", "no item"},
      {"IO-Link variant in other letters", 12, {}, "IOLink_SelectDevice", "gw52422-a1-2b ", "GW52422-A1-2B"},
      {"IO-Link variant of no item", 12, {}, "IOLink_SelectDevice", "Zz9", nullptr, nullptr, "\"GW52422-A1-4A\""},
      {"IO-Link variant of another model", 12, {}, "IOLink_SelectDevice", "GW52426-A1-2B", nullptr, nullptr,
       "\"GW52422-A1-4A\""},
      // Missing elements: the value the image has always read.
      {"input registers box missing: ticked", 3, {}, "Modbus_TCP_Slave_Read_Input_Register", std::nullopt, "1"},
      {"end-line resistor missing: off", 1, {}, "MODBUS_SLAVE_READ_END_LINE_RES", std::nullopt, "0"},
      // The keys the window never takes from the file: it saves its own
      // value, the image reads the file's; a text that is no value of the
      // key is refused all the same.
      {"DHCP on Wi-Fi ticked", 12, {}, "Eth_Conn_DHCP_WiFi", " 1", "0"},
      {"DHCP on Wi-Fi \"true\"", 12, {}, "Eth_Conn_DHCP_WiFi", "true", nullptr, "one of 0 or 1", "not ticked"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.what) + " (model " + std::to_string(r.model) + ")");
    Test_Project project(r.model);
    Keys keys = r.context;
    if (r.text) keys.emplace_back(r.key, *r.text);
    project.Write_ParGen(keys);
    Verdicts v;
    Judge(r.model, v);
    if (r.saved) {
      EXPECT_EQ(v.window.warning, "");
      EXPECT_TRUE(v.build.built) << v.build.message;
      EXPECT_EQ(Saved_Text_Of(v.window.saved, r.key), r.saved);
      continue;
    }
    ASSERT_EQ(v.window.not_shown.size(), 1u) << v.window.warning;
    const std::string message = "The project file \"" + ParGen_File + "\" holds a value that does not fit: the key " +
                                r.key + ", value = " + *r.text + " (the field holds ";
    EXPECT_EQ(v.window.warning.rfind(message, 0), 0u) << v.window.warning;
    if (r.holds) {
      EXPECT_EQ(v.window.warning.rfind(message + r.holds + ").", 0), 0u) << v.window.warning;
    }
    EXPECT_NE(v.window.warning.find(std::string(" The window shows ") + r.shown + " in its place."), std::string::npos)
        << v.window.warning;
    EXPECT_EQ(v.build.message.rfind(message, 0), 0u) << v.build.message;
  }
}

// The keys the window never takes from the file are built as the image has
// always read them: DHCP on Wi-Fi sets bit 1 of the DHCP flags, the EEPROM
// configuration is taken pair by pair, a pair that is no hexadecimal number
// skipped.
TEST(ParGen_Hand_Edits, The_Keys_The_Window_Never_Takes_Are_Built_From_The_File) {
  {
    Test_Project project(12);
    for (const auto& [text, bit] : std::vector<std::pair<std::optional<std::string>, bool>>{
             {"1", true}, {" 1 ", true}, {"0", false}, {std::nullopt, false}}) {
      SCOPED_TRACE(text.value_or("(missing)"));
      project.Write_ParGen(text ? Keys{{"Eth_Conn_DHCP_WiFi", *text}} : Keys{});
      ASSERT_TRUE(Create_Bin_Memory());
      EXPECT_EQ(image::Param_Block[0x4E8] & 0x02, bit ? 0x02 : 0x00);
    }
  }
  Test_Project project(19);
  for (const auto& [text, bytes] : std::vector<std::pair<std::optional<std::string>, std::vector<uint8_t>>>{
           {"zz0102F", {0x01, 0x02, 0x0F}},
           {std::nullopt, {0x80, 0x0F, 0x00, 0xCC, 0x88, 0x13, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00}}}) {
    SCOPED_TRACE(text.value_or("(missing)"));
    project.Write_ParGen(text ? Keys{{"EtherCAT_Slave_Eeprom_Config", *text}} : Keys{});
    ASSERT_TRUE(Create_Bin_Memory());
    const auto& eeprom = image::EtherCAT_Slave_Conf.Eeprom_Config;
    EXPECT_EQ(std::vector<uint8_t>(eeprom.begin(), eeprom.begin() + static_cast<long>(bytes.size())), bytes);
  }
}

// Every hand edit of every box and list the window reads, and every element
// left out, on the models of each family: one verdict in one set of words,
// and a file the window takes builds as the file it saves. The window takes
// an edit without a word only where the text spells the value it saves.
TEST(ParGen_Hand_Edits, Every_Edit_Of_Every_List_And_Box_Gets_One_Verdict) {
  int taken = 0, refused = 0;
  for (const int model : {0, 5, 13, 16, 18, 19, 10000, 20000}) {
    SCOPED_TRACE("model " + std::to_string(model));
    Test_Project project(model);
    pugi::xml_document base;
    pargen::Build_New_Project_Document(model, base);
    for (const pargen::Key_Def* k : pargen::Model_Keys(model)) {
      if (k->enc == pargen::Enc::Text) continue;
      SCOPED_TRACE(k->element);
      const std::string stored = base.document_element().child(k->element).child_value();
      std::vector<std::optional<std::string>> edits;
      for (const std::string& e : testsupport::ParGen_Hand_Edits(stored)) edits.emplace_back(e);
      edits.emplace_back(std::nullopt);
      for (const std::optional<std::string>& text : edits) {
        SCOPED_TRACE(text ? "\"" + *text + "\"" : std::string("(left out)"));
        pugi::xml_document doc;
        doc.reset(base);
        pugi::xml_node e = doc.document_element().child(k->element);
        if (text)
          e.text().set(text->c_str());
        else
          doc.document_element().remove_child(e);
        testsupport::Write_Text(ParGen_File, Raw_Text(doc));
        Verdicts v;
        Judge(model, v);
        if (!v.window.refusal.empty()) {
          ++refused;
          continue;
        }
        ++taken;
        // Taken without a word: a key with a declaration keeps the value the text spells.
        if (!text || !k->has_domain || (k->flags & pargen::Flag::Always_Off)) continue;
        const Value_Domain& d = pargen::Key_Domain(*k, model);
        const Domain_Read given = Read_Domain(d, *text), kept = Read_Domain(d, Saved_Text_Of(v.window.saved, k->element));
        ASSERT_TRUE(given.ok());
        EXPECT_EQ(pargen::Key_Number(*k, model, given), pargen::Key_Number(*k, model, kept));
      }
    }
  }
  EXPECT_GT(taken, 200);
  EXPECT_GT(refused, 500);
}
