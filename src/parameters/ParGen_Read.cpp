#include "parameters/ParGen_Read.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Open.h"
#include "parameters/ParGen_Registry.h"
#include "parameters/ParGen_Xml.h"
#include "platform/Xml_File.h"
#include "common/UConverters.h"
#include "common/UValue_Range.h"

namespace {

void Collect(const pugi::xml_document& doc, std::unordered_map<std::string, std::string>& values) {
  pugi::xml_node root = plat::Xml_Root(doc);
  for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    values.emplace(n.name(), n.child_value());  // emplace keeps the first one
  }
}

}  // namespace

namespace {

// The bytes of the file at `path`; false and `reason` when it is missing or
// cannot be read.
bool Read_Text(const std::string& path, std::string& text, std::string* reason) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (reason) *reason = "file not found: " + path;
    return false;
  }
  std::string err;
  if (!plat::Read_File(path, text, &err)) {
    if (reason) *reason = plat::Is_Not_Regular_File_Message(err) ? err : "cannot read " + path + ": " + err;
    return false;
  }
  return true;
}

}  // namespace

bool ParGen_Reader::Load(const std::string& path, std::string* reason) {
  Clear();
  std::string text;
  if (!Read_Text(path, text, reason)) return false;
  std::string err;
  if (!Load_String(text, &err)) {
    if (reason) *reason = "cannot read " + path + ": " + err;
    return false;
  }
  return true;
}

bool ParGen_Reader::Load_String(const std::string& xml_text, std::string* reason) {
  Clear();
  pugi::xml_document doc;
  if (!pargen::Parse_ParGen_Text(doc, xml_text, reason)) return false;
  Collect(doc, values_);
  return true;
}

void ParGen_Reader::Load_New_Project(int model) {
  Clear();
  pugi::xml_document doc;
  pargen::Build_New_Project_Document(model, doc);
  Collect(doc, values_);
  without_file_ = true;
}

void ParGen_Reader::Load_Form(const Form_State& form, int model) {
  // The elements the saver writes (Build_ParGen_Document), without the
  // document in between.
  Clear();
  const std::vector<const pargen::Key_Def*>& keys = pargen::Model_Keys(model);
  values_.reserve(keys.size());
  for (const pargen::Key_Def* k : keys) values_.emplace(k->element, pargen::Saved_Text(*k, form, model));
}

ParGen_Reader::Window_Verdict ParGen_Reader::Load_As_Window(const std::string& xml_text, int model,
                                                           const std::string& file, std::string* message) {
  Clear();
  pugi::xml_document doc;
  std::string reason;
  if (!pargen::Parse_ParGen_Text(doc, xml_text, &reason)) {
    if (message) *message = reason;
    return Window_Verdict::Unreadable;
  }
  const pugi::xml_node root = plat::Xml_Root(doc);
  pargen::Window_Form form(model);
  pargen::Open_ParGen(root, form);
  if (const pargen::Check_Failure failure = pargen::First_Failure(form, model)) {
    if (message) *message = pargen::Refusal_Message(failure, root, form, model, file);
    return Window_Verdict::Refused;
  }
  // A value the window shows as another one is never built as that one.
  const std::vector<pargen::Unshown_Value> not_shown = pargen::Values_Not_Shown(root, form, model);
  if (!not_shown.empty()) {
    if (message) *message = pargen::Not_Shown_Message(not_shown.front(), file);
    return Window_Verdict::Refused;
  }
  Load_Form(form, model);
  return Window_Verdict::Accepted;
}

bool ParGen_Reader::Load_As_Shown(const std::string& xml_text, int model, std::string* reason) {
  Clear();
  pugi::xml_document doc;
  if (!pargen::Parse_ParGen_Text(doc, xml_text, reason)) return false;
  const pugi::xml_node root = plat::Xml_Root(doc);
  pargen::Window_Form form(model);
  pargen::Open_ParGen(root, form);
  Load_Form(form, model);
  // What the window cannot show keeps the file's text: read through its
  // declaration it is refused, as the build refuses it.
  for (const pargen::Unshown_Value& v : pargen::Values_Not_Shown(root, form, model)) values_[v.key->element] = v.stored;
  return true;
}

bool ParGen_Reader::Load_Or_New_Project(const std::string& path, int model, std::string* reason) {
  Clear();
  std::error_code ec;
  if (path.empty() || (!std::filesystem::exists(path, ec) && !ec)) {
    Load_New_Project(model);
    return true;
  }
  return Load_File_As_Shown(path, model, reason);
}

bool ParGen_Reader::Load_File_As_Shown(const std::string& path, int model, std::string* reason) {
  Clear();
  std::string text;
  if (!Read_Text(path, text, reason)) return false;
  std::string err;
  if (!Load_As_Shown(text, model, &err)) {
    if (reason) *reason = "cannot read " + path + ": " + err;
    return false;
  }
  return true;
}

std::string ParGen_Reader::Get(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

Domain_Read ParGen_Reader::Read_Key(const std::string& key, int model, const std::string& file) const {
  const pargen::Key_Def* k = pargen::Find_Key(key);
  if (!k || !k->has_domain) throw std::invalid_argument("The ParGen.xml key " + key + " declares no domain.");
  auto it = values_.find(key);
  const std::optional<std::string> text =
      it == values_.end() ? std::nullopt : std::optional<std::string>(it->second);
  const Domain_Read r = pargen::Read_Key_Text(*k, model, text);
  if (!r.ok())
    throw Value_Range_Error(
        Value_Domain_Message({file, "the key " + key}, "value", text.value_or(""), pargen::Key_Domain(*k, model)));
  return r;
}

int64_t ParGen_Reader::Key_Number(const std::string& key, int model, const std::string& file) const {
  const Domain_Read r = Read_Key(key, model, file);  // refuses a key without a record
  return pargen::Key_Number(*pargen::Find_Key(key), model, r);
}

bool ParGen_Reader::Get_Check(const std::string& key, bool def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  return it->second == "1";
}
