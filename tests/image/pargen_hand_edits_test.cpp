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
#include "support/ParGen_Hand_Edit_Files.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

using imagetest::Test_Project;

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;
using Banks = std::vector<std::pair<std::string, std::string>>;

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
  w.refusal = pargen::Check_ParGen(form, model, w.not_shown, ParGen_File);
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
  return testsupport::ParGen_Raw_Text(doc);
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
  // Each refusal is true of the file as they read it.
  for (const std::string* refusal : {&v.window.warning, &v.window.refusal, &v.build.message})
    if (!refusal->empty()) EXPECT_EQ(testsupport::Refusal_Untruths(*refusal), "") << *refusal;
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

}  // namespace

// Each row (testsupport::ParGen_Edit_Rows): a hand-edited text of one key.
// Either the window takes it and its OK saves `saved` for the key (the value
// the text spells), or it says that the text is no value of the key, what
// the key holds and what it shows in its place, and the build refuses the
// file in those words.
TEST(ParGen_Hand_Edits, The_Window_And_The_Build_Read_Every_Edit_The_Same_Way) {
  for (const testsupport::ParGen_Edit_Row& r : testsupport::ParGen_Edit_Rows()) {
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
  for (const int model : testsupport::ParGen_Edit_Models()) {
    SCOPED_TRACE("model " + std::to_string(model));
    Test_Project project(model);
    testsupport::For_Each_ParGen_Edit(model, [&](const pargen::Key_Def& key, const std::optional<std::string>& text,
                                                 const std::string& file) {
      const pargen::Key_Def* k = &key;
      SCOPED_TRACE(k->element);
      SCOPED_TRACE(text ? "\"" + *text + "\"" : std::string("(left out)"));
      testsupport::Write_Text(ParGen_File, file);
      Verdicts v;
      Judge(model, v);
      if (!v.window.refusal.empty()) {
        ++refused;
        return;
      }
      ++taken;
      // Taken without a word: a key with a declaration keeps the value the text spells.
      if (!text || !k->has_domain || (k->flags & pargen::Flag::Always_Off)) return;
      const Value_Domain& d = pargen::Key_Domain(*k, model);
      const Domain_Read given = Read_Domain(d, *text), kept = Read_Domain(d, Saved_Text_Of(v.window.saved, k->element));
      ASSERT_TRUE(given.ok());
      EXPECT_EQ(pargen::Key_Number(*k, model, given), pargen::Key_Number(*k, model, kept));
    });
  }
  EXPECT_GT(taken, 200);
  EXPECT_GT(refused, 500);
}
