#pragma once
// Access to the controls of the "Set Communication" window by control name,
// so that the parameter saver, loader, device lists and checks run on plain
// data. The window implements Form_State over its real widgets;
// Plain_Form_State keeps everything in memory (tests, new-project values).
//
// Hidden() is the control's own hidden flag: true when the control itself or
// the panel holding it is hidden, whether or not the window is on screen.

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

class Form_State {
 public:
  virtual ~Form_State() = default;

  // True when the window has a control of this name.
  virtual bool Exists(const std::string& name) const = 0;

  // Edit / rich edit text.
  virtual std::string Text(const std::string& name) const = 0;
  virtual void Set_Text(const std::string& name, const std::string& text) = 0;

  // Check box state.
  virtual bool Checked(const std::string& name) const = 0;
  virtual void Set_Checked(const std::string& name, bool checked) = 0;

  // List selection: zero-based item index, -1 = no selection.
  virtual int Index(const std::string& name) const = 0;
  virtual void Set_Index(const std::string& name, int index) = 0;

  // List items. Set_Items leaves the list without a selection.
  virtual std::vector<std::string> Items(const std::string& name) const = 0;
  virtual void Set_Items(const std::string& name, const std::vector<std::string>& items) = 0;

  // Enabled state (the protocol list is greyed for the EtherCAT variants).
  virtual bool Enabled(const std::string& name) const = 0;
  virtual void Set_Enabled(const std::string& name, bool enabled) = 0;

  // The control's own hidden flag (control or its panel hidden).
  virtual bool Hidden(const std::string& name) const = 0;

  // Text of the selected list item; empty when nothing is selected.
  virtual std::string Item_Text(const std::string& name) const {
    const int i = Index(name);
    const std::vector<std::string> items = Items(name);
    if (i < 0 || i >= static_cast<int>(items.size())) return std::string();
    return items[static_cast<size_t>(i)];
  }
};

// True when the "Set Communication" window has a control or a category panel
// of this name (ParGen_Controls).
namespace pargen {
bool Is_Form_Name(const std::string& name);
}

// In-memory controls. Only names of the window's controls and panels are
// taken: any other name (a misspelt one would do nothing in the window)
// throws std::invalid_argument. Setting any property of a name creates the
// control; reading a name not set yet gives empty text, unchecked, index -1,
// no items, enabled and not hidden.
class Plain_Form_State : public Form_State {
 public:
  struct Control {
    std::string text;
    bool checked = false;
    int index = -1;
    std::vector<std::string> items;
    bool enabled = true;
    bool hidden = false;
    bool operator==(const Control&) const = default;
  };

  bool Exists(const std::string& name) const override { return controls_.count(name) != 0; }

  std::string Text(const std::string& name) const override { return Get(name).text; }
  void Set_Text(const std::string& name, const std::string& text) override { Put(name).text = text; }

  bool Checked(const std::string& name) const override { return Get(name).checked; }
  void Set_Checked(const std::string& name, bool checked) override { Put(name).checked = checked; }

  int Index(const std::string& name) const override { return Get(name).index; }
  void Set_Index(const std::string& name, int index) override {
    Control& c = Put(name);
    c.index = (index >= 0 && index < static_cast<int>(c.items.size())) ? index : -1;
  }

  std::vector<std::string> Items(const std::string& name) const override { return Get(name).items; }
  void Set_Items(const std::string& name, const std::vector<std::string>& items) override {
    Control& c = Put(name);
    c.items = items;
    c.index = -1;
  }

  bool Enabled(const std::string& name) const override { return Get(name).enabled; }
  void Set_Enabled(const std::string& name, bool enabled) override { Put(name).enabled = enabled; }

  bool Hidden(const std::string& name) const override { return Get(name).hidden; }
  void Set_Hidden(const std::string& name, bool hidden) { Put(name).hidden = hidden; }

  const std::unordered_map<std::string, Control>& Controls() const { return controls_; }

 private:
  static void Refuse_Unknown(const std::string& name) {
    if (!pargen::Is_Form_Name(name)) throw std::invalid_argument("The form has no control named \"" + name + "\".");
  }
  const Control& Get(const std::string& name) const {
    static const Control none;
    auto it = controls_.find(name);
    if (it != controls_.end()) return it->second;
    Refuse_Unknown(name);
    return none;
  }
  Control& Put(const std::string& name) {
    auto it = controls_.find(name);
    if (it != controls_.end()) return it->second;
    Refuse_Unknown(name);
    return controls_[name];
  }
  std::unordered_map<std::string, Control> controls_;
};

// A reading of another form: every value as `form` holds it, and no control
// set (a set throws std::logic_error). A reading that notes or changes what
// it reads overrides the reads it concerns.
class Form_Reading : public Form_State {
 public:
  explicit Form_Reading(const Form_State& form) : form_(form) {}

  bool Exists(const std::string& name) const override { return form_.Exists(name); }
  std::string Text(const std::string& name) const override { return form_.Text(name); }
  bool Checked(const std::string& name) const override { return form_.Checked(name); }
  int Index(const std::string& name) const override { return form_.Index(name); }
  std::vector<std::string> Items(const std::string& name) const override { return form_.Items(name); }
  std::string Item_Text(const std::string& name) const override { return form_.Item_Text(name); }
  bool Enabled(const std::string& name) const override { return form_.Enabled(name); }
  bool Hidden(const std::string& name) const override { return form_.Hidden(name); }
  void Set_Text(const std::string&, const std::string&) override { Refuse(); }
  void Set_Checked(const std::string&, bool) override { Refuse(); }
  void Set_Index(const std::string&, int) override { Refuse(); }
  void Set_Items(const std::string&, const std::vector<std::string>&) override { Refuse(); }
  void Set_Enabled(const std::string&, bool) override { Refuse(); }

 protected:
  const Form_State& form_;

 private:
  [[noreturn]] static void Refuse() { throw std::logic_error("A reading of the form sets no control."); }
};
