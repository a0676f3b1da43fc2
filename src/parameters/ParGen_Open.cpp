#include "parameters/ParGen_Open.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include "common/UValue_Range.h"
#include "parameters/ParGen_Controls.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Registry.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"

namespace pargen {

namespace {

using Control = Plain_Form_State::Control;

// Every control blank, as a new form holds them, and laid out as a new
// layout leaves them.
const std::shared_ptr<const std::vector<Control>>& Blank_Values() {
  static const std::shared_ptr<const std::vector<Control>> blank =
      std::make_shared<const std::vector<Control>>(Controls().size());
  return blank;
}

const std::shared_ptr<const ParGen_Layout>& Blank_Layout() {
  static const std::shared_ptr<const ParGen_Layout> blank = std::make_shared<const ParGen_Layout>();
  return blank;
}

}  // namespace

Window_Form::Window_Form(int model) : model_(model), start_(Blank_Values()), layout_(Blank_Layout()) {}

bool Window_Form::Exists(const std::string& name) const { return Find_Control(name) != nullptr; }

size_t Window_Form::Place(const std::string& name) {
  const Control_Def* d = Find_Control(name);
  if (!d) throw std::invalid_argument("The form has no control named \"" + name + "\".");
  return static_cast<size_t>(d - Controls().data());
}

const Plain_Form_State::Control& Window_Form::Value_Of(const Key_Def& key) const {
  const int place = Control_Place(key);
  if (place < 0) throw std::invalid_argument(std::string("The form has no control named \"") + key.control + "\".");
  return Value(static_cast<size_t>(place));
}

Plain_Form_State::Control& Window_Form::Value_To_Set(size_t place) {
  if (own_at_.empty()) own_at_.assign(start_->size(), -1);
  int16_t& own = own_at_[place];
  if (own < 0) {
    own = static_cast<int16_t>(own_.size());
    own_.push_back((*start_)[place]);
    own_place_.push_back(static_cast<uint16_t>(place));
  }
  return own_[static_cast<size_t>(own)];
}

void Window_Form::Set_Index(const std::string& name, int index) {
  Control& c = Value_To_Set(Place(name));
  c.index = (index >= 0 && index < static_cast<int>(c.items.size())) ? index : -1;
}

void Window_Form::Set_Items(const std::string& name, const std::vector<std::string>& items) {
  Control& c = Value_To_Set(Place(name));
  c.items = items;
  c.index = -1;
}

std::string Window_Form::Item_Text(const std::string& name) const {
  const Control& c = Value(Place(name));
  if (c.index < 0 || c.index >= static_cast<int>(c.items.size())) return std::string();
  return c.items[static_cast<size_t>(c.index)];
}

void Window_Form::Lay_Out() { Lay_Out_From(*this); }

void Window_Form::Lay_Out_From(const Form_State& values) {
  auto layout = std::make_shared<ParGen_Layout>();
  layout->Order_TAB_Panels(model_, values);
  layout->Move_GroupBoxs(model_, values);
  layout_ = std::move(layout);
}

void Open_ParGen(pugi::xml_node root, Window_Form& form, std::vector<Unshown_Value>* not_shown) {
  Apply_ParGen_Root(root, form, form.Model(), not_shown);
  form.Lay_Out();
}

namespace {

// A reading of a form that notes the place of every control whose value it
// reads (not whether a control is hidden: that is the layout's).
class Noting_Form : public Form_Reading {
 public:
  Noting_Form(const Form_State& form, std::vector<uint16_t>& read) : Form_Reading(form), read_(read) {}

  std::string Text(const std::string& name) const override { return Note(name).Text(name); }
  bool Checked(const std::string& name) const override { return Note(name).Checked(name); }
  int Index(const std::string& name) const override { return Note(name).Index(name); }
  std::vector<std::string> Items(const std::string& name) const override { return Note(name).Items(name); }
  std::string Item_Text(const std::string& name) const override { return Note(name).Item_Text(name); }
  bool Enabled(const std::string& name) const override { return Note(name).Enabled(name); }

 private:
  const Form_State& Note(const std::string& name) const {
    if (const Control_Def* d = Find_Control(name)) read_.push_back(static_cast<uint16_t>(d - Controls().data()));
    return form_;
  }

  std::vector<uint16_t>& read_;
};

}  // namespace

// The opening of a document without elements for one model, and what its
// layout and checks read.
class Opening_Base {
 public:
  explicit Opening_Base(int model) : form(model) {
    pugi::xml_document doc;
    const pugi::xml_node root = doc.append_child(pargen_key::Par_Gen);
    Apply_ParGen_Root(root, form, model, nullptr);
    // The values held as the values the form starts from.
    auto values = std::make_shared<std::vector<Control>>(Controls().size());
    for (size_t i = 0; i < values->size(); ++i) (*values)[i] = form.Value(i);
    form.start_ = std::move(values);
    form.own_at_.clear();
    form.own_.clear();
    form.own_place_.clear();

    std::vector<uint16_t> read;
    form.Lay_Out_From(Noting_Form(form, read));
    layout_reads.assign(Controls().size(), 0);
    for (uint16_t i : read) layout_reads[i] = 1;

    const std::vector<const Key_Def*>& records = Model_Check_Records(model);
    checks_reading.resize(Controls().size());
    std::vector<char> used(Controls().size(), 0);
    for (size_t r = 0; r < records.size(); ++r) {
      read.clear();
      if (Check_Record(*records[r], Noting_Form(form, read), model)) failing.push_back(r);
      for (uint16_t i : read)
        if (checks_reading[i].empty() || checks_reading[i].back() != r) checks_reading[i].push_back(r);
      // A document is read key by key into each key's own control.
      const Control_Def* c = Find_Control(records[r]->control);
      if (!c || used[static_cast<size_t>(c - Controls().data())]++) whole = true;
    }
    for (const Key_Def* k : Model_Keys(model))
      if (Find_Key(k->element) != k) whole = true;
  }

  // The document opened and judged: its elements read over the opening
  // without elements.
  Opened_Document Open(pugi::xml_node root, const std::vector<pugi::xml_node>& given, int model) const;

  Window_Form form;
  std::vector<char> layout_reads;                // per control: the layout read it
  std::vector<size_t> failing;                   // the check records that fail, in order
  std::vector<std::vector<size_t>> checks_reading;  // per control: the check records that read it
  bool whole = false;                            // every document is opened and checked whole

  static const Opening_Base* Of(int model) {
    static std::array<std::once_flag, std::tuple_size_v<decltype(Model_Table)>> once;
    static std::array<std::unique_ptr<const Opening_Base>, std::tuple_size_v<decltype(Model_Table)>> per_model;
    const int i = Model_Index(model);
    if (i < 0) return nullptr;
    const size_t at = static_cast<size_t>(i);
    std::call_once(once[at], [model, at] { per_model[at] = std::make_unique<const Opening_Base>(model); });
    return per_model[at].get();
  }
};

Opened_Document Open_ParGen_Document(pugi::xml_node root, int model) {
  const std::vector<pugi::xml_node> given = Given_Elements(root, model);
  Opened_Document d = [&] {
    if (const Opening_Base* base = Opening_Base::Of(model); base && !base->whole) return base->Open(root, given, model);
    Opened_Document whole{Window_Form(model), {}, {}, {}};
    Open_ParGen(root, whole.form, &whole.not_shown);
    whole.failure = First_Failure(whole.form, model);
    return whole;
  }();
  d.given.reserve(given.size());
  for (const pugi::xml_node& e : given) d.given.push_back(e ? 1 : 0);
  return d;
}

Opened_Document Opening_Base::Open(pugi::xml_node root, const std::vector<pugi::xml_node>& given, int model) const {
  Opened_Document d{form, {}, {}, {}};
  Window_Form& f = d.form;
  Apply_ParGen_Elements(root, given, f, model, &d.not_shown);

  // The controls whose values the document changed.
  std::vector<size_t> changed;
  bool lay_out = false;
  for (size_t own = 0; own < f.own_.size(); ++own) {
    const size_t place = f.own_place_[own];
    if (f.own_[own] == (*f.start_)[place]) continue;
    changed.push_back(place);
    lay_out = lay_out || layout_reads[place];
  }
  if (lay_out) {
    f.Lay_Out();
    d.failure = First_Failure(f, model);
    return d;
  }
  // The layout is the one without elements: a check that reads no changed
  // control gives what it gave there.
  const std::vector<const Key_Def*>& records = Model_Check_Records(model);
  std::vector<size_t> again = failing;
  for (size_t place : changed) again.insert(again.end(), checks_reading[place].begin(), checks_reading[place].end());
  std::sort(again.begin(), again.end());
  again.erase(std::unique(again.begin(), again.end()), again.end());
  for (size_t r : again) {
    if (Check_Failure failure = Check_Record(*records[r], f, model)) {
      d.failure = std::move(failure);
      break;
    }
  }
  return d;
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
  return key + ", " + Held_Value_Words("value", text, text, Held_By::Reader);
}

}  // namespace

std::string Refusal_Message(const Check_Failure& failure, pugi::xml_node root, const Form_State& form, int model,
                            const std::string& file) {
  std::string text = failure.message;
  if (text.empty() || text.back() != '.') text += '.';
  std::vector<std::string> values;
  for (const Key_Def* k : {failure.key, failure.other})
    if (k && k->element) values.push_back(Key_Value(*k, root, form, model));
  if (values.empty()) return text + " The project file \"" + file + "\" is refused.";
  // A value outside its domain in the words of every other range message:
  // the element's text (a missing element: what the window took for it).
  if (failure.domain) {
    const Key_Def& k = failure.key && failure.key->element ? *failure.key : *failure.other;
    const Value_Place place{file, std::string("the key ") + k.element};
    const pugi::xml_node e = root ? root.child(k.element) : pugi::xml_node();
    const std::string holds = Domain_Description(*failure.domain);
    if (e) return text + " " + Value_Holds_Message(place, "value", e.child_value(), holds);
    return text + " " + Value_Lead(place) + " is missing, read as " + Saved_Text(k, form, model) +
           " (the field holds " + holds + ").";
  }
  text += " The project file \"" + file + "\" holds ";
  for (size_t i = 0; i < values.size(); ++i) text += (i == 0 ? "" : " and ") + values[i];
  return text + ".";
}

}  // namespace pargen
