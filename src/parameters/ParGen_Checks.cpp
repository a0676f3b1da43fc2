#include "parameters/ParGen_Checks.h"

#include <string>
#include <vector>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Controls.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Layout.h"
#include "parameters/ParGen_Lists.h"
#include "parameters/ParGen_Registry.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"

namespace pargen {

namespace {

// Text n of the loaded language; the English text when the table has none.
std::string Msg(int n, const std::string& english) {
  const std::string& t = Txt(n);
  if (t.find_first_not_of(' ') == std::string::npos) return english;
  return t;
}

}  // namespace

bool Check_Applies(const Key_Def& k, const Form_State& f, int model) {
  const When& w = k.check.when;
  if (w.panel_shown && f.Hidden(Group_Panel(k.group))) return false;
  if (w.control_shown && f.Hidden(k.control)) return false;
  if (w.shown && f.Hidden(w.shown)) return false;
  if (w.ticked && !f.Checked(w.ticked)) return false;
  if (w.list && (f.Index(w.list) == w.list_index) == w.list_differs) return false;
  if (!Family_Holds(w.family, model)) return false;
  if (w.form_rule && !w.form_rule(f)) return false;
  return true;
}

namespace {

// Text n of the loaded language, the built-in text where it has none.
std::string Text_Or_Builtin(int n) {
  const std::string& t = Txt(n);
  return t.find_first_not_of(' ') == std::string::npos ? Builtin_Text(n) : t;
}

// "a, b or c" with the language's "or".
std::string Join_Or(const std::vector<std::string>& parts) {
  std::string s;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) s += i + 1 == parts.size() ? Text_Or_Builtin(5106) : ", ";
    s += parts[i];
  }
  return s;
}

// The message of a key that the window checks through its domain alone (a
// list the image reads, whose "no selection" it cannot take):
// "Error <panel caption>!! <row caption> must be <what it holds>".
std::string Domain_Message(const Key_Def& k, const Value_Domain& d) {
  std::string panel;
  const Panel_Id p = Panel_By_Name(Group_Panel(k.group));
  if (p != Panel_Count) panel = Trim(Text_Or_Builtin(Panels()[static_cast<size_t>(p)].caption_text));
  std::string caption;
  const Control_Def* c = Find_Control(k.control);
  if (const Control_Def* lead = c ? Find_Control(c->row_lead) : nullptr)
    caption = Trim(lead->caption_text ? Text_Or_Builtin(lead->caption_text) : lead->design_caption);
  if (caption.empty()) caption = k.element ? k.element : k.control;
  std::string words;
  if (k.enc == Enc::Index && k.items)
    words = Format_Text(5102, Join_Or(*k.items));
  else if (d.kind == Domain_Kind::Items)
    words = Format_Text(5102, Join_Or(d.items));
  else
    words = Format_Text(5101, std::to_string(d.min), Domain_Max_Text(d));
  return "Error " + panel + Format_Text(5100, caption, words);
}

// True when the image reads `k` for `model` while its check is one of
// another model family (the PROFINET tunnel port, checked by the PROFINET
// converter only, is read for the models with protocol choice too): the
// window then checks the value against the field the image keeps it in,
// while the key's panel is shown (the image reads the group then).
bool Field_Check_Applies(const Key_Def& k, const Form_State& f, int model) {
  return k.has_domain && Is_Read_Value(k) && !(k.flags & Flag::Export_Only) &&
         !Family_Holds(k.check.when.family, model) && !f.Hidden(Group_Panel(k.group));
}

// The message of the key's check when its control fails it, else "". A key
// with a domain is read against it first, as the window would save it: the
// number rules are that read, with the rule's message; `refused_by` is then
// the domain. `field_only`: the key is checked against its field alone
// (Field_Check_Applies), with the message of its domain.
std::string Failure(const Key_Def& k, const Form_State& f, int model, std::optional<Value_Domain>& refused_by,
                    bool field_only = false) {
  // An edit as it stands (the window checks a port edit that it saves as its
  // default for some models); a list or a box as the saver writes it.
  auto value = [&] { return k.enc == Enc::Text ? f.Text(k.control) : Saved_Text(k, f, model); };
  if (field_only) {
    const Value_Domain& d = Key_Domain(k, model);
    if (Read_Domain(d, value()).ok()) return std::string();
    refused_by = d;
    return Domain_Message(k, d);
  }
  const Check& c = k.check;
  if (k.has_domain) {
    Value_Domain d = Key_Domain(k, model);
    // The bound that follows another control (the diagnosis address below
    // the output bytes) is that control's value here.
    if (c.rule == Rule::Range_Num && c.other) d.max = Field_Value(f.Text(c.other)) - c.hi;
    if (!Read_Domain(d, value()).ok()) {
      refused_by = d;
      if (c.rule == Rule::Range_Num) return Msg(c.text, c.english) + std::to_string(d.max);
      if (c.rule == Rule::Range || c.rule == Rule::Port || c.rule == Rule::Range64 || c.rule == Rule::Field64)
        return Msg(c.text, c.english);
      return Domain_Message(k, d);
    }
  }
  const std::string text = f.Text(k.control);
  switch (c.rule) {
    case Rule::None:
    case Rule::Range:
    case Rule::Range_Num:
    case Rule::Port:
    case Rule::Range64:
    case Rule::Field64:
      return std::string();
    case Rule::Name:
      return Check_Device_Name(text) ? Msg(c.text, c.english) : std::string();
    case Rule::Not_Empty:
      return Trim(text).empty() ? Msg(c.text, c.english) : std::string();
    case Rule::Stop_Parity:
      return f.Index(k.control) > 0 && f.Index(c.other) > 0 ? Msg(c.text, c.english) : std::string();
  }
  return std::string();
}

}  // namespace

bool Check_Device_Name(const std::string& name) {
  for (unsigned char ch : name) {
    const bool alnum = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    if (!alnum) return true;
  }
  return false;
}

long long Field_Value(const std::string& text) {
  auto v = Parse_Int(text);
  return v ? *v : -1;
}

Check_Failure Check_Record(const Key_Def& k, const Form_State& form, int model) {
  if (k.check.rule == Rule::None && !k.has_domain) return Check_Failure{};
  const bool own = Check_Applies(k, form, model);
  const bool field_only = !own && Field_Check_Applies(k, form, model);
  if (!own && !field_only) return Check_Failure{};
  std::optional<Value_Domain> domain;
  std::string message = Failure(k, form, model, domain, field_only);
  if (message.empty()) return Check_Failure{};
  Check_Failure f;
  f.message = std::move(message);
  f.domain = std::move(domain);
  f.key = &k;
  // The other key of a check that reads two (the parity beside the stop
  // bits); a control that no element stores names no key.
  if (k.check.rule == Rule::Stop_Parity && k.check.other) f.other = Find_Key_Of_Control(k.check.other);
  return f;
}

Check_Failure First_Failure(const Form_State& form, int model) {
  for (const Key_Def* k : Model_Check_Records(model))
    if (Check_Failure f = Check_Record(*k, form, model)) return f;
  return Check_Failure{};
}

std::string Check_ParGen(const Form_State& form, int model) { return First_Failure(form, model).message; }

namespace {

// `form` as it would stand had the file given control `name` another value
// (the item `index` of its list, or its box `checked`): the lists that
// follow that choice filled again and their keys read again from the
// file's texts (`unread`, else what the window shows), as the opening reads
// them after it, and the panels laid out anew from these values, as the
// window lays itself out when a choice changes. The controls set here hold
// their own values; every other reads `form`.
class Other_Value_Form : public Form_Reading {
 public:
  Other_Value_Form(const Form_State& form, int model, const std::string& name, int index, bool checked,
                   const std::vector<Unshown_Value>& unread)
      : Form_Reading(form) {
    if (index >= 0)
      Set_Index(name, index);
    else
      Set_Checked(name, checked);
    Follow(model, name, unread);
    layout_.Order_TAB_Panels(model, *this);
    layout_.Move_GroupBoxs(model, *this);
  }

  bool Exists(const std::string& name) const override { return own_.Exists(name) || form_.Exists(name); }
  std::string Text(const std::string& name) const override { return Of(name).Text(name); }
  bool Checked(const std::string& name) const override { return Of(name).Checked(name); }
  int Index(const std::string& name) const override { return Of(name).Index(name); }
  std::vector<std::string> Items(const std::string& name) const override { return Of(name).Items(name); }
  std::string Item_Text(const std::string& name) const override { return Of(name).Item_Text(name); }
  bool Enabled(const std::string& name) const override { return Of(name).Enabled(name); }
  bool Hidden(const std::string& name) const override { return layout_.Hidden(name); }

  void Set_Text(const std::string& name, const std::string& text) override { To_Set(name).Set_Text(name, text); }
  void Set_Checked(const std::string& name, bool checked) override { To_Set(name).Set_Checked(name, checked); }
  void Set_Index(const std::string& name, int index) override { To_Set(name).Set_Index(name, index); }
  void Set_Items(const std::string& name, const std::vector<std::string>& items) override {
    To_Set(name).Set_Items(name, items);
  }
  void Set_Enabled(const std::string& name, bool enabled) override { To_Set(name).Set_Enabled(name, enabled); }

 private:
  // The form that holds the control's value: this one's own once it is set here.
  const Form_State& Of(const std::string& name) const {
    return own_.Exists(name) ? static_cast<const Form_State&>(own_) : form_;
  }
  // The control's own values, starting from those of `form`.
  Plain_Form_State& To_Set(const std::string& name) {
    if (!own_.Exists(name)) {
      own_.Set_Items(name, form_.Items(name));
      own_.Set_Index(name, form_.Index(name));
      own_.Set_Text(name, form_.Text(name));
      own_.Set_Checked(name, form_.Checked(name));
      own_.Set_Enabled(name, form_.Enabled(name));
    }
    return own_;
  }

  // The lists the window fills again when `name` changes (the fieldbus
  // protocols of a variant, the IO-Link variants of a BACnet type), with
  // their keys read again.
  void Follow(int model, const std::string& name, const std::vector<Unshown_Value>& unread) {
    const auto read_again = [&](const char* element) {
      const Key_Def* k = Find_Key(element);
      if (!k) return;
      std::string text = Saved_Text(*k, form_, model);
      for (const Unshown_Value& u : unread)
        if (u.key == k) text = u.stored;
      Read_Key_Text(*k, text, *this, model);
    };
    if (Is_Protocol_Choice_Model(model) && name == "CB_Select_Device") {
      Update_Protocol_Ziverira(*this);
      read_again(pargen_key::Select_Protocol_Select_Protocol);
    }
    const char* bacnet = BACnet_Type_Key(model);
    const Key_Def* bacnet_key = bacnet ? Find_Key(bacnet) : nullptr;
    if (bacnet_key && name == bacnet_key->control && Is_Single_Protocol(model)) {
      IOLink_Set_Device_List(*this, model);
      read_again(pargen_key::IOLink_SelectDevice);
    }
  }

  Plain_Form_State own_;
  ParGen_Layout layout_;
};

// The failing check of `failure` gives another verdict where control `name`
// (a list or a box) holds another of its values.
bool Other_Value_Judges_Otherwise(const Check_Failure& failure, const Form_State& form, int model,
                                  const std::string& name, bool list, const std::vector<Unshown_Value>& unread) {
  const auto otherwise = [&](int index, bool checked) {
    return Check_Record(*failure.key, Other_Value_Form(form, model, name, index, checked, unread), model).message !=
           failure.message;
  };
  if (!list) return otherwise(-1, !form.Checked(name));
  const int shown = form.Index(name);
  const int items = static_cast<int>(form.Items(name).size());
  for (int i = 0; i < items; ++i)
    if (i != shown && otherwise(i, false)) return true;
  return false;
}

}  // namespace

const Unshown_Value* Judged_Through(const Check_Failure& failure, const Form_State& form, int model,
                                    const std::vector<Unshown_Value>& unread) {
  if (!failure || !failure.key) return nullptr;
  for (const Unshown_Value& u : unread) {
    if (!u.key || u.key == failure.key || !u.key->control) continue;
    const bool list = u.key->kind == Ctl::List;
    if (!list && u.key->kind != Ctl::Check) continue;
    if (Other_Value_Judges_Otherwise(failure, form, model, u.key->control, list, unread)) return &u;
  }
  return nullptr;
}

std::string Check_ParGen(const Form_State& form, int model, const std::vector<Unshown_Value>& unread,
                         const std::string& file) {
  const Check_Failure failure = First_Failure(form, model);
  if (const Unshown_Value* u = Judged_Through(failure, form, model, unread)) return Not_Shown_Message(*u, file);
  return failure.message;
}

bool Controllo_Dati(const Form_State& form) { return Controllo_Dati(form, {}); }

bool Controllo_Dati(const Form_State& form, const std::vector<Unshown_Value>& unread) {
  const std::string msg = Check_ParGen(form, Device_Model, unread, ParGen_File);
  if (msg.empty()) return true;
  plat::Show_Error(msg);
  return false;
}

}  // namespace pargen
