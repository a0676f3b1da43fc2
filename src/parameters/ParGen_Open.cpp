#include "parameters/ParGen_Open.h"

#include <stdexcept>

#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Registry.h"
#include "common/UConverters.h"

namespace pargen {

Window_Form::Window_Form(int model) : model_(model), values_(Controls().size()) {}

bool Window_Form::Exists(const std::string& name) const { return Find_Control(name) != nullptr; }

Plain_Form_State::Control& Window_Form::At(const std::string& name) {
  const Control_Def* d = Find_Control(name);
  if (!d) throw std::invalid_argument("The form has no control named \"" + name + "\".");
  return values_[static_cast<size_t>(d - Controls().data())];
}

const Plain_Form_State::Control& Window_Form::At(const std::string& name) const {
  return const_cast<Window_Form*>(this)->At(name);
}

void Window_Form::Set_Index(const std::string& name, int index) {
  Plain_Form_State::Control& c = At(name);
  c.index = (index >= 0 && index < static_cast<int>(c.items.size())) ? index : -1;
}

void Window_Form::Set_Items(const std::string& name, const std::vector<std::string>& items) {
  Plain_Form_State::Control& c = At(name);
  c.items = items;
  c.index = -1;
}

void Window_Form::Lay_Out() {
  layout_ = ParGen_Layout();
  layout_.Order_TAB_Panels(model_, *this);
  layout_.Move_GroupBoxs(model_, *this);
}

void Open_ParGen(pugi::xml_node root, Window_Form& form, std::vector<Unshown_Value>* not_shown) {
  Apply_ParGen_Root(root, form, form.Model(), not_shown);
  form.Lay_Out();
}

namespace {

// "the key KEY, value = text" for an element of the file ("the key KEY,
// value is blank" for a blank one), "the key KEY is missing, read as text"
// for a missing one (the text the window took for it).
std::string Key_Value(const Key_Def& k, pugi::xml_node root, const Form_State& form, int model) {
  const std::string key = std::string("the key ") + k.element;
  const pugi::xml_node e = root ? root.child(k.element) : pugi::xml_node();
  if (!e) return key + " is missing, read as " + Saved_Text(k, form, model);
  const std::string text = e.child_value();
  return Trim(text).empty() ? key + ", value is blank" : key + ", value = " + text;
}

}  // namespace

std::string Refusal_Message(const Check_Failure& failure, pugi::xml_node root, const Form_State& form, int model,
                            const std::string& file) {
  std::string text = failure.message;
  if (text.empty() || text.back() != '.') text += '.';
  std::vector<std::string> values;
  for (const Key_Def* k : {failure.key, failure.other})
    if (k && k->element) values.push_back(Key_Value(*k, root, form, model));
  text += " The project file \"" + file + "\"";
  if (values.empty()) return text + " is refused.";
  // A value outside its domain in the words of every other range message.
  if (failure.domain)
    return text + " holds a value that does not fit: " + values.front() + " (the field holds " +
           Domain_Description(*failure.domain) + ").";
  text += " holds ";
  for (size_t i = 0; i < values.size(); ++i) text += (i == 0 ? "" : " and ") + values[i];
  return text + ".";
}

}  // namespace pargen
