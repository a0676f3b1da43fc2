#pragma once
// ParGen.xml as the "Set Communication" window takes it: opened into the
// window's controls held as plain data, laid out as the window lays them out
// after opening a file, and judged by the check of its OK. Every reader of
// the file takes it this one way (ParGen_Reader), the image build with the
// window's verdict, so that what the window accepts builds to what the
// window would save, and what it refuses stops the build with its message.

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
// Plain_Form_State.
class Window_Form : public Form_State {
 public:
  explicit Window_Form(int model);

  int Model() const { return model_; }

  bool Exists(const std::string& name) const override;
  std::string Text(const std::string& name) const override { return At(name).text; }
  void Set_Text(const std::string& name, const std::string& text) override { At(name).text = text; }
  bool Checked(const std::string& name) const override { return At(name).checked; }
  void Set_Checked(const std::string& name, bool checked) override { At(name).checked = checked; }
  int Index(const std::string& name) const override { return At(name).index; }
  void Set_Index(const std::string& name, int index) override;
  std::vector<std::string> Items(const std::string& name) const override { return At(name).items; }
  void Set_Items(const std::string& name, const std::vector<std::string>& items) override;
  bool Enabled(const std::string& name) const override { return At(name).enabled; }
  void Set_Enabled(const std::string& name, bool enabled) override { At(name).enabled = enabled; }
  bool Hidden(const std::string& name) const override { return layout_.Hidden(name); }

  // Lays the panels and their rows out anew from the values held, as the
  // window does when it has opened a file or a choice changed: the model's
  // panel set, then the rows of every panel.
  void Lay_Out();

 private:
  Plain_Form_State::Control& At(const std::string& name);
  const Plain_Form_State::Control& At(const std::string& name) const;

  int model_;
  std::vector<Plain_Form_State::Control> values_;  // one per control, in the order of Controls()
  ParGen_Layout layout_;
};

// Opens the document whose root is `root` into `form` as the window's show
// handler does: the keys of the form's model (Apply_ParGen_Root; a null root
// gives the new-project values), then the layout. `not_shown` (optional)
// receives the file's values that the window cannot show as stored.
void Open_ParGen(pugi::xml_node root, Window_Form& form, std::vector<Unshown_Value>* not_shown = nullptr);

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
