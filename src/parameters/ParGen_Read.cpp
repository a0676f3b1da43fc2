#include "parameters/ParGen_Read.h"

#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>

#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Open.h"
#include "parameters/ParGen_Registry.h"
#include "parameters/ParGen_Xml.h"
#include "platform/Xml_File.h"
#include "common/UValue_Range.h"

namespace {

// The bytes of the file at `path`; false and `reason` when it cannot be read.
bool Read_Text(const std::string& path, std::string& text, std::string* reason) {
  std::string err;
  if (!plat::Read_File(path, text, &err)) {
    if (reason) *reason = plat::Is_Not_Regular_File_Message(err) ? err : "cannot read " + path + ": " + err;
    return false;
  }
  return true;
}

// The values that the window's OK saves from `form` for `model`: the
// elements the saver writes (Build_ParGen_Document), without the document in
// between.
void Saved_Values(const Form_State& form, int model, std::unordered_map<std::string, std::string>& values) {
  const std::vector<const pargen::Key_Def*>& keys = pargen::Model_Keys(model);
  values.reserve(keys.size() + pargen::Image_Read_File_Keys().size());
  for (const pargen::Key_Def* k : keys) values.emplace(k->element, pargen::Saved_Text(*k, form, model));
}

}  // namespace

std::shared_ptr<const ParGen_Reader::State> ParGen_Reader::Empty() {
  static const std::shared_ptr<const State> empty = std::make_shared<State>();
  return empty;
}

void ParGen_Reader::Clear() { state_ = Empty(); }

bool ParGen_Reader::Load_Or_New_Project(const std::string& path, int model, std::string* reason) {
  Clear();
  struct stat st {};
  if (path.empty() || (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))) {
    // The values that the window's OK saves for a new project left unchanged.
    auto state = std::make_shared<State>();
    pargen::Window_Form form(model);
    pargen::Apply_New_Project(form, model);
    Saved_Values(form, model, state->values);
    state->without_file = true;
    state_ = std::move(state);
    return true;
  }
  std::string text;
  if (!Read_Text(path, text, reason)) return false;
  std::string err;
  if (!Load_Text(text, model, path, &err)) {
    if (reason) *reason = "cannot read " + path + ": " + err;
    return false;
  }
  return true;
}

ParGen_Reader ParGen_Reader::Of_Form(const Form_State& form, int model) {
  ParGen_Reader r;
  auto state = std::make_shared<State>();
  Saved_Values(form, model, state->values);
  r.state_ = std::move(state);
  return r;
}

bool ParGen_Reader::Load_Text(const std::string& text, int model, const std::string& file, std::string* reason) {
  Clear();
  pugi::xml_document doc;
  if (!pargen::Parse_ParGen_Text(doc, text, reason)) return false;
  const pugi::xml_node root = plat::Xml_Root(doc);
  pargen::Window_Form form(model);
  std::vector<pargen::Unshown_Value> not_shown;
  pargen::Open_ParGen(root, form, &not_shown);
  auto state = std::make_shared<State>();
  Saved_Values(form, model, state->values);
  // The keys the image reads as the file holds them.
  for (const pargen::Key_Def* k : pargen::Image_Read_File_Keys())
    if (const pugi::xml_node e = root.child(k->element)) state->values[k->element] = e.child_value();
  state->not_shown.reserve(not_shown.size());
  for (const pargen::Unshown_Value& v : not_shown) state->not_shown.push_back({v.key->element, v.stored, v.holds});
  // The window's verdict: its OK's check, else what it said on opening.
  const pargen::Check_Failure failure = pargen::First_Failure(form, model);
  if (failure)
    state->refusal = pargen::Refusal_Message(failure, root, form, model, file);
  else if (!not_shown.empty())
    state->refusal = pargen::Not_Shown_Message(not_shown.front(), file);
  state_ = std::move(state);
  return true;
}

std::string ParGen_Reader::Get(const std::string& key, const std::string& def) const {
  auto it = state_->values.find(key);
  return it == state_->values.end() ? def : it->second;
}

Domain_Read ParGen_Reader::Read_Key(const std::string& key, int model, const std::string& file) const {
  for (const Unshown& v : state_->not_shown)
    if (v.key == key)
      throw Value_Range_Error(Value_Domain_Message({file, "the key " + key}, "value", v.stored, v.holds));
  const pargen::Key_Def* k = pargen::Find_Key(key);
  if (!k || !k->has_domain) throw std::invalid_argument("The ParGen.xml key " + key + " declares no domain.");
  auto it = state_->values.find(key);
  const std::optional<std::string> text =
      it == state_->values.end() ? std::nullopt : std::optional<std::string>(it->second);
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
