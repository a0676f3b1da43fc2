#include "parameters/ParGen_Checks.h"

#include <string>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Controls.h"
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

bool Family_Holds(Family family, int model) {
  switch (family) {
    case Family::Any: return true;
    case Family::Single_Protocol: return Is_Single_Protocol(model);
    case Family::Protocol_Choice: return Is_Protocol_Choice_Model(model);
  }
  return false;
}

bool Applies(const Key_Def& k, const Form_State& f, int model) {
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

// The message of the key's check when its control fails it, else "".
std::string Failure(const Key_Def& k, const Form_State& f) {
  const Check& c = k.check;
  const std::string text = f.Text(k.control);
  switch (c.rule) {
    case Rule::None:
      return std::string();
    case Rule::Range: {
      const long long v = Field_Value(text);
      return v < c.lo || v > c.hi ? Msg(c.text, c.english) : std::string();
    }
    case Rule::Range_Num: {
      const long long hi = c.other ? Field_Value(f.Text(c.other)) - c.hi : c.hi;
      const long long v = Field_Value(text);
      return v < c.lo || v > hi ? Msg(c.text, c.english) + std::to_string(hi) : std::string();
    }
    case Rule::Port: {
      const long long v = Field_Value(text);
      bool ok = v >= c.lo && v <= c.hi;
      for (long long b : c.banned)
        if (v == b) ok = false;
      return ok ? std::string() : Msg(c.text, c.english);
    }
    case Rule::Range64:
    case Rule::Field64: {
      if (c.rule == Rule::Field64 && Trim(text).empty()) return std::string();
      const long long v = Field_Value64(text);
      return v < c.lo || v > c.hi ? Msg(c.text, c.english) : std::string();
    }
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

long long Field_Value64(const std::string& text) {
  auto v = Parse_Int64(text);
  return v ? *v : -1;
}

std::string Check_ParGen(const Form_State& form, int model) {
  for (const Key_Def* k : Model_Check_Records(model)) {
    if (k->check.rule == Rule::None || !Applies(*k, form, model)) continue;
    std::string message = Failure(*k, form);
    if (!message.empty()) return message;
  }
  return std::string();
}

bool Controllo_Dati(const Form_State& form) {
  const std::string msg = Check_ParGen(form, Device_Model);
  if (msg.empty()) return true;
  plat::Show_Error(msg);
  return false;
}

}  // namespace pargen
