#pragma once
// ParGen.xml as the "Set Communication" window takes it: opened into the
// window's controls held as plain data, laid out as the window lays them out
// after opening a file, and judged by the check of its OK. Every reader of
// the file takes it this one way (ParGen_Reader), the image build with the
// window's verdict, so that what the window accepts builds to what the
// window would save, and what it refuses stops the build with its message.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Layout.h"

namespace pargen {

// The window's controls without widgets: every control's value held as
// plain data (as Plain_Form_State holds it), hidden and shown as the window's
// layout of those values leaves them (Hidden() is the layout's). A name that
// is no control of the window throws std::invalid_argument, as in
// Plain_Form_State. A form that starts from the values of another (the
// opening of a document without elements, Open_ParGen_Document) holds only
// the values set since, and shares the rest and the layout with it.
class Window_Form : public Form_State {
 public:
  using Control = Plain_Form_State::Control;

  explicit Window_Form(int model);

  int Model() const { return model_; }

  bool Exists(const std::string& name) const override;
  std::string Text(const std::string& name) const override { return Value(Place(name)).text; }
  void Set_Text(const std::string& name, const std::string& text) override { Value_To_Set(Place(name)).text = text; }
  bool Checked(const std::string& name) const override { return Value(Place(name)).checked; }
  void Set_Checked(const std::string& name, bool checked) override { Value_To_Set(Place(name)).checked = checked; }
  int Index(const std::string& name) const override { return Value(Place(name)).index; }
  void Set_Index(const std::string& name, int index) override;
  std::vector<std::string> Items(const std::string& name) const override { return Value(Place(name)).items; }
  void Set_Items(const std::string& name, const std::vector<std::string>& items) override;
  std::string Item_Text(const std::string& name) const override;
  bool Enabled(const std::string& name) const override { return Value(Place(name)).enabled; }
  void Set_Enabled(const std::string& name, bool enabled) override { Value_To_Set(Place(name)).enabled = enabled; }
  bool Hidden(const std::string& name) const override { return layout_->Hidden(name); }
  // The values of the control of `key`.
  const Control& Value_Of(const Key_Def& key) const;

  // Lays the panels and their rows out anew from the values held, as the
  // window does when it has opened a file or a choice changed: the model's
  // panel set, then the rows of every panel.
  void Lay_Out();

 private:
  friend class Opening_Base;

  // The place of the control in Controls(); throws for any other name.
  static size_t Place(const std::string& name);
  const Control& Value(size_t place) const {
    const int own = own_at_.empty() ? -1 : own_at_[place];
    return own < 0 ? (*start_)[place] : own_[static_cast<size_t>(own)];
  }
  Control& Value_To_Set(size_t place);
  // The layout from the values that `values` reads (this form's, or a
  // reading of them).
  void Lay_Out_From(const Form_State& values);

  int model_;
  // The values the form started from, one per control in the order of
  // Controls(), and those set since: own_at_[place] is the place in own_ of
  // a control set since, -1 for one that holds its starting value (an empty
  // own_at_: none is set); own_place_ the place of each control of own_.
  std::shared_ptr<const std::vector<Control>> start_;
  std::vector<int16_t> own_at_;
  std::vector<Control> own_;
  std::vector<uint16_t> own_place_;
  std::shared_ptr<const ParGen_Layout> layout_;
};

// Opens the document whose root is `root` into `form` as the window's show
// handler does: the keys of the form's model (Apply_ParGen_Root; a null root
// gives the new-project values), then the layout. `not_shown` (optional)
// receives the file's values that the window cannot show as stored.
void Open_ParGen(pugi::xml_node root, Window_Form& form, std::vector<Unshown_Value>* not_shown = nullptr);

// ParGen.xml opened for `model` from the document whose root is `root` (not
// null) as Open_ParGen opens it into a new Window_Form, and judged as
// First_Failure judges it: the form, the values the window cannot show as
// stored (as Open_ParGen gives them) and the first check that fails.
// Each model's opening of a document without elements is worked out once,
// when the model first asks: what every missing element gives, its layout,
// the checks that pass then and the controls each check and the layout
// read. A document is then read for the elements it holds (and the lists
// that follow them); it is laid out anew when it changes a control the
// layout read, and then checked whole; else only the checks that read a
// control it changed, or that failed without elements, are run again.
struct Opened_Document {
  Window_Form form;
  std::vector<Unshown_Value> not_shown;
  Check_Failure failure;
  // Per key of the model (by its place among Model_Keys): whether the
  // document holds its element.
  std::vector<char> given;
};
Opened_Document Open_ParGen_Document(pugi::xml_node root, int model);

// The message of a refusal of Set Communication's check of the file `file`
// opened from `root` into `form`: the check's message as the window shows
// it, then where it stands in the file, in the words of the build's other
// range messages: the key(s) the check is about with the text of their
// elements, or that an element is missing and what the window took for it;
// for a value outside its domain, what the field holds:
//   Error J1939!! TimeOut must be between 0 and 100000s. The project file
//   "<file>" holds a value that does not fit: the key J1939_TIMEOUT,
//   value = 100001 (the field holds 0 to 100000).
//   Error Modbus Slave!! Two Stop Bits can be selected only with None
//   Parity. The project file "<file>" holds the key MODBUS_SLAVE_STOPBITS,
//   value = 1 and the key MODBUS_SLAVE_PARITY, value = 1.
std::string Refusal_Message(const Check_Failure& failure, pugi::xml_node root, const Form_State& form, int model,
                            const std::string& file);

}  // namespace pargen
