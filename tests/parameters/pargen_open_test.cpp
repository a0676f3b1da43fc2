// ParGen.xml opened for the readers outside the window: over the model's
// opening of a document without elements, reading again what the document
// changes, it holds exactly what opening it whole into a new form holds:
// every control's value, what is hidden, the values shown as others and the
// first check that fails, for every model and for documents that change
// each key, the choices whose lists follow them and the panels shown.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/UDevice_Models.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_Controls.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Lists.h"
#include "parameters/ParGen_Open.h"
#include "parameters/ParGen_Registry.h"
#include "parameters/ParGen_Xml.h"
#include "support/ParGen_Hand_Edits.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

namespace {

using pargen::Key_Def;

std::string Raw_Text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

// The document `saved` with the element of `key` holding `text`, or
// without it (`remove`).
std::string Edited(const pugi::xml_document& saved, const char* key, const std::string& text, bool remove = false) {
  pugi::xml_document doc;
  doc.reset(saved);
  pugi::xml_node root = doc.document_element();
  if (remove)
    root.remove_child(key);
  else
    (root.child(key) ? root.child(key) : root.append_child(key)).text().set(text.c_str());
  return Raw_Text(doc);
}

// Another value of the key than the saved text: the other box value, the
// last item of a list in other letters, a number with blanks around it.
std::string Other_Value(const Key_Def& k, const std::string& saved) {
  if (k.enc == pargen::Enc::Check || k.enc == pargen::Enc::Check_Int1) return saved == "1" ? "0" : "1";
  if (k.items && !k.items->empty()) return testsupport::ParGen_Hand_Edits(k.items->back())[1];
  return " 7 ";
}

// The documents tried for `model`: none of its elements, the new project's
// document, and that document with each key left out, holding no value of
// the key, and holding another value; for the models with a protocol
// choice, each variant with each fieldbus and IIoT protocol.
std::vector<std::string> Documents(int model) {
  pugi::xml_document saved;
  pargen::Build_New_Project_Document(model, saved);
  std::vector<std::string> docs = {"<Par_Gen/>", "<Other><!-- c --></Other>", Raw_Text(saved)};
  for (const Key_Def* k : pargen::Model_Keys(model)) {
    const std::string text = saved.document_element().child(k->element).child_value();
    docs.push_back(Edited(saved, k->element, "", true));
    docs.push_back(Edited(saved, k->element, "Zz9"));
    docs.push_back(Edited(saved, k->element, Other_Value(*k, text)));
  }
  for (const std::string& variant : pargen::Select_Device_List(model))
    for (const std::string& fieldbus : pargen::Fieldbus_Protocols())
      for (const char* iiot : {"None", "MQTT", "OPC UA Server"}) {
        pugi::xml_document doc;
        doc.reset(saved);
        pugi::xml_node root = doc.document_element();
        root.child(pargen_key::Select_Device_Select_Device).text().set(variant.c_str());
        root.child(pargen_key::Select_Protocol_Select_Protocol).text().set(fieldbus.c_str());
        root.child(pargen_key::Select_IIoT_Protocol_Select_IIoT_Protocol).text().set(iiot);
        docs.push_back(Raw_Text(doc));
        // The same choices in a document that holds nothing else.
        docs.push_back("<Par_Gen><Select_Device_Select_Device>" + variant +
                       "</Select_Device_Select_Device><Select_Protocol_Select_Protocol>" + fieldbus +
                       "</Select_Protocol_Select_Protocol><Select_IIoT_Protocol_Select_IIoT_Protocol>" + iiot +
                       "</Select_IIoT_Protocol_Select_IIoT_Protocol></Par_Gen>");
      }
  if (const char* bacnet = pargen::BACnet_Type_Key(model))
    for (const char* type : {"0", "1", "2", "Zz9"}) {
      docs.push_back(Edited(saved, bacnet, type));
      docs.push_back(std::string("<Par_Gen><") + bacnet + ">" + type + "</" + bacnet + "></Par_Gen>");
    }
  return docs;
}

std::string Failure_Words(const pargen::Check_Failure& f) {
  std::string words = f.message;
  if (f.key) words += std::string(" | ") + f.key->element;
  if (f.other) words += std::string(" | ") + f.other->element;
  if (f.domain) words += " | " + Domain_Description(*f.domain);
  return words;
}

// One test per model, so that the models run in parts side by side.
class ParGenOpen : public testing::TestWithParam<int32_t> {};

TEST_P(ParGenOpen, ADocumentOpenedOverTheOpeningWithoutElementsHoldsWhatTheWholeOpeningHolds) {
  const int model = GetParam();
  const testsupport::Temp_Dir dir;
  const std::string file = dir.file("ParGen.xml");
  for (const std::string& text : Documents(model)) {
    SCOPED_TRACE(text);
    pugi::xml_document doc;
    ASSERT_TRUE(pargen::Parse_ParGen_Text(doc, text, nullptr));
    const pugi::xml_node root = doc.document_element();

    pargen::Window_Form whole(model);
    std::vector<pargen::Unshown_Value> not_shown;
    pargen::Open_ParGen(root, whole, &not_shown);
    const pargen::Check_Failure failure = pargen::First_Failure(whole, model);

    const pargen::Opened_Document opened = pargen::Open_ParGen_Document(root, model);
    EXPECT_EQ(Failure_Words(opened.failure), Failure_Words(failure));
    // What the readers refuse the document with is true of it.
    testsupport::Write_Text(file, text);
    for (const pargen::Unshown_Value& v : opened.not_shown) {
      const std::string refusal = pargen::Not_Shown_Message(v, file);
      EXPECT_EQ(testsupport::Refusal_Untruths(refusal), "") << refusal;
    }
    if (opened.failure) {
      const std::string refusal = pargen::Refusal_Message(opened.failure, root, opened.form, model, file);
      EXPECT_EQ(testsupport::Refusal_Untruths(refusal), "") << refusal;
    }
    ASSERT_EQ(opened.not_shown.size(), not_shown.size());
    for (size_t i = 0; i < not_shown.size(); ++i) {
      EXPECT_EQ(opened.not_shown[i].key, not_shown[i].key);
      EXPECT_EQ(opened.not_shown[i].stored, not_shown[i].stored);
      EXPECT_EQ(opened.not_shown[i].shown, not_shown[i].shown);
      EXPECT_EQ(opened.not_shown[i].caption, not_shown[i].caption);
    }
    // The values of every control a record of the model holds; what is
    // hidden of every control.
    for (const Key_Def* k : pargen::Model_Check_Records(model))
      EXPECT_TRUE(opened.form.Value_Of(*k) == whole.Value_Of(*k)) << k->control;
    for (const pargen::Control_Def& c : pargen::Controls())
      EXPECT_EQ(opened.form.Hidden(c.name), whole.Hidden(c.name)) << c.name;
    for (const pargen::Panel_Def& p : pargen::Panels()) EXPECT_EQ(opened.form.Hidden(p.name), whole.Hidden(p.name));
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryModel, ParGenOpen, testing::ValuesIn(Model_Table),
                         [](const testing::TestParamInfo<int32_t>& info) {
                           return "Model_" + std::to_string(info.param);
                         });

}  // namespace
