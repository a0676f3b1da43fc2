/*
 * Loads ParGen.xml for a model and answers key queries with the text the window would save. Every
 * load first resets the reader to a shared empty State, then builds a fresh State and swaps it in,
 * so a failed load leaves the reader empty. Text_Of is the one lookup all queries use. It returns
 * the raw file text for the image's file-read keys, else the opened form's saved text, else the
 * snapshot taken by Of_Form. Read_Key and Key_Number turn an unshowable or out-of-domain value
 * into a Value_Range_Error.
 */
#include "parameters/ParGen_Read.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Open.h"
#include "parameters/ParGen_Registry.h"
#include "parameters/ParGen_Xml.h"
#include "platform/Xml_File.h"
#include "common/UValue_Range.h"

namespace {

}  // namespace

// One empty State is shared by every cleared reader, so clearing allocates nothing.
std::shared_ptr<const ParGen_Reader::State> ParGen_Reader::Empty() {
  static const std::shared_ptr<const State> empty = std::make_shared<State>();
  return empty;
}

void ParGen_Reader::Clear() { state_ = Empty(); }

bool ParGen_Reader::No_File_At(const std::string& path) {
  struct stat st {};
  // Only an empty path, or a stat failure saying the path or a directory on it does not exist,
  // counts as no file. Any other stat error goes on to Read_File, whose reason then reports it.
  return path.empty() || (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR));
}

void ParGen_Reader::New_Project(int model) {
  auto form = std::make_shared<pargen::Window_Form>(model);
  pargen::Apply_New_Project(*form, model);
  auto state = std::make_shared<State>();
  state->form = std::move(form);
  state->model = model;
  state->places = &pargen::Model_Key_Places(model);
  state->without_file = true;
  state_ = std::move(state);
}

bool ParGen_Reader::Load_File(const std::string& path, int model, std::string& reason) {
  Clear();
  if (No_File_At(path)) {
    New_Project(model);
    return true;
  }
  // Read and parsed once: the reader opens the bytes read here.
  std::string text;
  // Load_Text runs only when the read succeeded; whichever step fails fills reason.
  return plat::Read_File(path, text, &reason) && Load_Text(text, model, path, &reason);
}

bool ParGen_Reader::Load_Or_New_Project(const std::string& path, int model, std::string* reason) {
  std::string err;
  if (Load_File(path, model, err)) return true;
  // reason is written only on failure, as the platform's cannot-read message for path.
  if (reason) *reason = plat::Cannot_Read_Message(path, err);
  return false;
}

std::string ParGen_Reader::Load_As_Build(const std::string& path, int model) {
  std::string reason;
  if (!Load_File(path, model, reason)) return plat::Cannot_Read_Message(path, reason);
  // A read or parse failure gives the cannot-read message; otherwise the result is what Refusal()
  // reports for the loaded state.
  return Refusal();
}

ParGen_Reader ParGen_Reader::Of_Form(const Form_State& form, int model) {
  auto state = std::make_shared<State>();
  state->model = model;
  state->places = &pargen::Model_Key_Places(model);
  const std::vector<const pargen::Key_Def*>& keys = pargen::Model_Keys(model);
  state->saved.reserve(keys.size());
  // The snapshot follows Model_Keys order, so Text_Of can index saved by the key's place; no form
  // is kept.
  for (const pargen::Key_Def* k : keys) state->saved.push_back(pargen::Saved_Text(*k, form, model));
  ParGen_Reader r;
  r.state_ = std::move(state);
  return r;
}

bool ParGen_Reader::Load_Text(const std::string& text, int model, const std::string& file, std::string* reason) {
  Clear();
  pugi::xml_document doc;
  // On a parse failure the reader stays cleared and reason holds the parser's text.
  if (!pargen::Parse_ParGen_Text(doc, text, reason)) return false;
  const pugi::xml_node root = plat::Xml_Root(doc);
  pargen::Opened_Document opened = pargen::Open_ParGen_Document(root, model);
  auto state = std::make_shared<State>();
  state->model = model;
  state->places = &pargen::Model_Key_Places(model);
  // The keys the image reads as the file holds them.
  for (const pargen::Key_Def* k : pargen::Image_Read_File_Keys())
    if (const pugi::xml_node e = root.child(k->element)) state->file_texts.emplace_back(k, e.child_value());
  state->not_shown.reserve(opened.not_shown.size());
  for (const pargen::Unshown_Value& v : opened.not_shown)
    state->not_shown.push_back({v.key->element, v.stored, v.holds});
  // The window's verdict: its OK's check (where it is judged through a value
  // shown in place of the file's, that value), else what it said on opening.
  if (const pargen::Unshown_Value* through =
          pargen::Judged_Through(opened.failure, opened.form, model, opened.not_shown))
    state->refusal = pargen::Not_Shown_Message(*through, file);
  else if (opened.failure)
    state->refusal = pargen::Refusal_Message(opened.failure, root, opened.form, model, file);
  else if (!opened.not_shown.empty())
    state->refusal = pargen::Not_Shown_Message(opened.not_shown.front(), file);
  // given is indexed by key place among Model_Keys, which is how In_File reads it.
  state->given = std::move(opened.given);
  state->form = std::make_shared<const pargen::Window_Form>(std::move(opened.form));
  state_ = std::move(state);
  return true;
}

std::optional<std::string> ParGen_Reader::Text_Of(const pargen::Key_Def& k) const {
  const State& s = *state_;
  // Raw file text of the image's file-read keys, matched by element name, wins over the form.
  for (const auto& [key, text] : s.file_texts)
    if (std::strcmp(key->element, k.element) == 0) return text;
  const int place = s.places ? pargen::Model_Key_Place(*s.places, k) : -1;
  if (place < 0) return std::nullopt;
  // A held form is asked first; saved is filled only in readers made by Of_Form.
  if (s.form) return pargen::Saved_Text(k, s.form->Value_Of(k), s.model);
  if (!s.saved.empty()) return s.saved[static_cast<size_t>(place)];
  return std::nullopt;
}

bool ParGen_Reader::Has(const std::string& key) const {
  const pargen::Key_Def* k = pargen::Find_Key(key);
  return k && Text_Of(*k);
}

bool ParGen_Reader::In_File(const std::string& key) const {
  const pargen::Key_Def* k = pargen::Find_Key(key);
  if (!k) return false;
  for (const auto& given : state_->file_texts)
    if (std::strcmp(given.first->element, k->element) == 0) return true;
  const int place = state_->places ? pargen::Model_Key_Place(*state_->places, *k) : -1;
  // The size check covers states whose given is empty, such as those made by New_Project and
  // Of_Form; for them only file_texts can make this true.
  return place >= 0 && static_cast<size_t>(place) < state_->given.size() && state_->given[static_cast<size_t>(place)];
}

std::string ParGen_Reader::Get(const std::string& key, const std::string& def) const {
  const pargen::Key_Def* k = pargen::Find_Key(key);
  std::optional<std::string> text = k ? Text_Of(*k) : std::nullopt;
  return text ? std::move(*text) : def;
}

std::unordered_map<std::string, std::string> ParGen_Reader::Values() const {
  std::unordered_map<std::string, std::string> values;
  if (state_->form || !state_->saved.empty())
    for (const pargen::Key_Def* k : pargen::Model_Keys(state_->model)) values.emplace(k->element, *Text_Of(*k));
  for (const auto& [k, text] : state_->file_texts) values[k->element] = text;
  return values;
}

Domain_Read ParGen_Reader::Read_Key(const std::string& key, int model, const std::string& file) const {
  const pargen::Key_Def* k = pargen::Find_Key(key);
  if (!k) throw std::invalid_argument("The ParGen.xml key " + key + " declares no domain.");
  return Read_Key(*k, model, file);
}

Domain_Read ParGen_Reader::Read_Key(const pargen::Key_Def& k, int model, const std::string& file) const {
  // A value the window could not show is reported with its stored text before any domain read,
  // even for a key without a domain.
  for (const Unshown& v : state_->not_shown)
    if (v.key == k.element)
      throw Value_Range_Error(
          Value_Domain_Message({file, std::string("the key ") + k.element}, "value", v.stored, v.holds));
  if (!k.has_domain) throw std::invalid_argument(std::string("The ParGen.xml key ") + k.element + " declares no domain.");
  const std::optional<std::string> text = Text_Of(k);
  const Domain_Read r = pargen::Read_Key_Text(k, model, text);
  // The element's text; a key the file lacks is said to be missing from it.
  if (!r.ok())
    throw Value_Range_Error(Held_Value_Message({file, std::string("the key ") + k.element}, "value", text,
                                               text.value_or(""), Domain_Description(pargen::Key_Domain(k, model)),
                                               Held_By::Reader));
  return r;
}

int64_t ParGen_Reader::Key_Number(const std::string& key, int model, const std::string& file) const {
  const pargen::Key_Def* k = pargen::Find_Key(key);
  if (!k) throw std::invalid_argument("The ParGen.xml key " + key + " declares no domain.");
  return Key_Number(*k, model, file);
}

int64_t ParGen_Reader::Key_Number(const pargen::Key_Def& k, int model, const std::string& file) const {
  // Goes through Read_Key, so it throws the same errors before converting the value.
  return pargen::Key_Number(k, model, Read_Key(k, model, file));
}
