#pragma once
// ParGen.xml as the "Set Communication" window takes it: opened into the
// window's controls held as plain data, laid out as the window lays them out
// after opening a file, and judged by the check of its OK. The image build
// takes a file this one way (ParGen_Reader::Load_As_Window), so that what
// the window accepts builds to what the window would save, and what it
// refuses stops the build with the window's message.

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_Layout.h"

namespace pargen {

// The window's controls without widgets: the values as Plain_Form_State
// holds them, hidden and shown as the window's layout of those values leaves
// them (Hidden() is the layout's).
class Window_Form : public Form_State {
 public:
  explicit Window_Form(int model) : model_(model) {}

  int Model() const { return model_; }

  bool Exists(const std::string& name) const override { return values_.Exists(name); }
  std::string Text(const std::string& name) const override { return values_.Text(name); }
  void Set_Text(const std::string& name, const std::string& text) override { values_.Set_Text(name, text); }
  bool Checked(const std::string& name) const override { return values_.Checked(name); }
  void Set_Checked(const std::string& name, bool checked) override { values_.Set_Checked(name, checked); }
  int Index(const std::string& name) const override { return values_.Index(name); }
  void Set_Index(const std::string& name, int index) override { values_.Set_Index(name, index); }
  std::vector<std::string> Items(const std::string& name) const override { return values_.Items(name); }
  void Set_Items(const std::string& name, const std::vector<std::string>& items) override {
    values_.Set_Items(name, items);
  }
  bool Enabled(const std::string& name) const override { return values_.Enabled(name); }
  void Set_Enabled(const std::string& name, bool enabled) override { values_.Set_Enabled(name, enabled); }
  bool Hidden(const std::string& name) const override { return layout_.Hidden(name); }

  // Lays the panels and their rows out anew from the values held, as the
  // window does when it has opened a file or a choice changed: the model's
  // panel set, then the rows of every panel.
  void Lay_Out();

 private:
  int model_;
  Plain_Form_State values_;
  ParGen_Layout layout_;
};

// Opens the document whose root is `root` into `form` as the window's show
// handler does: the keys of the form's model (Apply_ParGen_Root; a null root
// gives the new-project values), then the layout.
void Open_ParGen(pugi::xml_node root, Window_Form& form);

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
