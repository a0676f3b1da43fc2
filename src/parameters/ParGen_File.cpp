#include "parameters/ParGen_File.h"

#include <sys/stat.h>

#include <exception>
#include <string>
#include <vector>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Lists.h"
#include "parameters/ParGen_Registry.h"
#include "parameters/ParGen_Xml.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/UValue_Range.h"

namespace pargen {

namespace {

bool File_Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

int Default_Index(const Key_Def& k) {
  auto v = Parse_Int(k.def);
  return v ? *v : 0;
}

int Find_Item(const std::vector<std::string>& items, const std::string& text) {
  const std::string t = Upper_Case(text);
  for (size_t i = 0; i < items.size(); ++i)
    if (Upper_Case(items[i]) == t) return static_cast<int>(i);
  return -1;
}

// Selects the item of `text` (any letter case); the key's no-match rule else.
void Select_Item_Text(const Key_Def& k, Form_State& form, const std::string& text) {
  int i = Find_Item(form.Items(k.control), text);
  if (i < 0 && (k.flags & Flag::No_Match_First)) i = 0;
  form.Set_Index(k.control, i);
}

// Gives the control of `k` its default.
void Set_Default(const Key_Def& k, Form_State& form) {
  switch (k.enc) {
    case Enc::Text:
      form.Set_Text(k.control, k.def);
      break;
    case Enc::Check:
    case Enc::Check_Int1:
      form.Set_Checked(k.control, std::string(k.def) == "1");
      break;
    case Enc::Index:
    case Enc::Mode_Text:
      form.Set_Index(k.control, Default_Index(k));
      break;
    case Enc::Item_Text:
      if (k.flags & Flag::Default_First)
        form.Set_Index(k.control, 0);
      else
        Select_Item_Text(k, form, k.def);
      break;
  }
}

// Gives the control of `k` the value of a missing element in a file: the
// value the image has always read for it (Key_Def::Missing_Value), so that the
// window shows what the gateway gets from an older file without the element.
// For most keys it is the new-project default.
void Set_Missing(const Key_Def& k, Form_State& form) {
  if (!k.block_default) {
    Set_Default(k, form);
    return;
  }
  const std::string text = k.block_default;
  switch (k.enc) {
    case Enc::Text:
      form.Set_Text(k.control, text);
      break;
    case Enc::Check:
    case Enc::Check_Int1:
      form.Set_Checked(k.control, text == "1");
      break;
    case Enc::Index: {
      auto v = Parse_Int(text);
      form.Set_Index(k.control, v ? *v : -1);
      break;
    }
    case Enc::Item_Text:
      // The item of that text, or none: no first item in its place.
      form.Set_Index(k.control, Find_Item(form.Items(k.control), text));
      break;
    case Enc::Mode_Text:
      form.Set_Index(k.control, Mode_Text_Index(k, text));
      break;
  }
}

// Sets the control of `k` from the element text.
void Decode(const Key_Def& k, Form_State& form, const std::string& text) {
  switch (k.enc) {
    case Enc::Text:
      form.Set_Text(k.control, text);
      break;
    case Enc::Check:
      form.Set_Checked(k.control, text == "1");
      break;
    case Enc::Check_Int1: {
      auto v = Parse_Int(text);
      if (!v)
        Set_Missing(k, form);  // no integer: as a missing element
      else
        form.Set_Checked(k.control, *v == 1);
      break;
    }
    case Enc::Index: {
      auto v = Parse_Int(text);
      form.Set_Index(k.control, v ? *v : Default_Index(k));  // out of range: no selection
      break;
    }
    case Enc::Item_Text:
      Select_Item_Text(k, form, text);
      break;
    case Enc::Mode_Text:
      form.Set_Index(k.control, Mode_Text_Index(k, text));
      break;
  }
}

// Whether the window takes `k`'s value from the file: a cleared box, a fixed
// value and the Ethernet ports of a model without its own are its own.
bool Read_From_File(const Key_Def& k, int model) {
  if (k.flags & (Flag::Always_Off | Flag::Fixed)) return false;
  return !(k.flags & Flag::Own_Ethernet_Port) || Traits_Of(model).own_ethernet_ports;
}

// Reads one key in a guarded step: a missing element or any failure gives
// the value of a missing element (without a file: the new-project default).
void Read_Key(const Key_Def& k, pugi::xml_node root, Form_State& form, int model) {
  auto missing = [&] {
    if (root)
      Set_Missing(k, form);
    else
      Set_Default(k, form);
  };
  try {
    if (!Read_From_File(k, model)) {
      if (k.flags & Flag::Always_Off)
        form.Set_Checked(k.control, false);
      else
        Set_Default(k, form);
      return;
    }
    pugi::xml_node e = root ? root.child(k.element) : pugi::xml_node();
    if (!e)
      missing();
    else
      Decode(k, form, e.child_value());
  } catch (const std::exception&) {
    try {
      missing();
    } catch (const std::exception&) {
    }
  }
}

}  // namespace

std::string Saved_Text(const Key_Def& k, const Form_State& form, int model) {
  if (!Read_From_File(k, model)) return (k.flags & Flag::Always_Off) ? "0" : k.def;
  switch (k.enc) {
    case Enc::Text:
      return form.Text(k.control);
    case Enc::Check:
    case Enc::Check_Int1:
      return form.Checked(k.control) ? "1" : "0";
    case Enc::Index:
      return std::to_string(form.Index(k.control));
    case Enc::Item_Text:
    case Enc::Mode_Text:
      return form.Item_Text(k.control);
  }
  return std::string();
}

namespace {

// Loads like plat::Xml_Load, but keeps an element text made only of blanks
// (a value typed as blanks must come back as typed).
bool Load_Document(pugi::xml_document& doc, const std::string& path, std::string* error) {
  std::string text;
  if (!plat::Read_File(path, text, error)) return false;
  return Parse_ParGen_Text(doc, text, error);
}

}  // namespace

void Init_Form_Lists(Form_State& form, int model) {
  for (const Key_Def* k : Model_Keys(model)) {
    if (!k->items) continue;
    if (form.Items(k->control).empty()) form.Set_Items(k->control, *k->items);
  }
  if (Is_Protocol_Choice_Model(model) && form.Items("CB_Select_Protocol").empty()) Create_Set_Prot_Lists(form);
  if (Is_Protocol_Choice_Model(model) && form.Items("CB_Select_Device").empty()) IOLink_Set_Device_List(form, model);
  if (Is_Single_Protocol(model) && form.Items("CB_IOLink_SelectDevice").empty()) IOLink_Set_Device_List(form, model);
}

void Build_ParGen_Document(const Form_State& form, int model, pugi::xml_document& doc) {
  doc.reset();
  pugi::xml_node root = doc.append_child(pargen_key::Par_Gen);
  doc.append_child(pugi::node_comment).set_value(Version_Comment(model).c_str());
  for (const Key_Def* k : Model_Keys(model)) {
    pugi::xml_node e = root.append_child(k->element);
    const std::string v = Saved_Text(*k, form, model);
    if (!v.empty()) e.text().set(v.c_str());
  }
}

void Apply_ParGen_Root(pugi::xml_node root, Form_State& form, int model) {
  Init_Form_Lists(form, model);
  const std::vector<const Key_Def*> keys = Model_Keys(model);

  // Device selection first: the protocol list depends on the variant.
  if (Is_Protocol_Choice_Model(model)) {
    IOLink_Set_Device_List(form, model);
    Read_Key(*Find_Key(pargen_key::Select_Device_Select_Device), root, form, model);
    Update_Protocol_Ziverira(form);
    if (!root) {
      // New project: first protocol of the list, first IIoT protocol.
      form.Set_Index("CB_Select_Protocol", 0);
      form.Set_Index("CB_Select_IIoT_Protocol", 0);
    }
  }

  // The IO-Link variant list of the BACnet models depends on the BACnet type:
  // read the type first and build the list for it.
  if (const char* key = BACnet_Type_Key(model)) Read_Key(*Find_Key(key), root, form, model);
  if (Is_Single_Protocol(model)) IOLink_Set_Device_List(form, model);

  for (const Key_Def* k : keys) {
    if (k->group == G_Device_Selection && std::string(k->element) == pargen_key::Select_Device_Select_Device) continue;
    if (k->group == G_Device_Selection && !root) continue;  // set above
    Read_Key(*k, root, form, model);
  }

  // Controls that no element stores (the hidden PROFINET byte counts) hold
  // their record's value.
  for (const Key_Def& k : Form_Only_Records())
    if (Group_Applies(k.group, model)) Set_Default(k, form);
}

void Apply_New_Project(Form_State& form, int model) { Apply_ParGen_Root(pugi::xml_node(), form, model); }

void Build_New_Project_Document(int model, pugi::xml_document& doc) {
  Plain_Form_State form;
  Apply_New_Project(form, model);
  Build_ParGen_Document(form, model, doc);
}

std::vector<Unshown_Value> Values_Not_Shown(pugi::xml_node root, const Form_State& form, int model) {
  std::vector<Unshown_Value> out;
  if (!root) return out;
  for (const Key_Def* k : Model_Keys(model)) {
    // A text is shown as typed; a fixed or cleared box and the Ethernet
    // ports of a model without its own are not read.
    if (k->enc == Enc::Text || !k->has_domain) continue;
    if ((k->flags & Flag::No_Element) || !Read_From_File(*k, model)) continue;
    const pugi::xml_node e = root.child(k->element);
    if (!e) continue;
    Unshown_Value v{k, e.child_value(), Saved_Text(*k, form, model), std::string(), Value_Domain{}};
    if (v.stored == v.shown) continue;
    // An item the list matches in any letter case (a mode, blanks around it too).
    const std::string item = k->enc == Enc::Mode_Text ? Trim(v.stored) : v.stored;
    if ((k->enc == Enc::Item_Text || k->enc == Enc::Mode_Text) && Upper_Case(item) == Upper_Case(v.shown)) continue;
    // Another spelling of the same value ("03" for 3, a blank for the declared default).
    const Domain_Read stored = Read_Key_Text(*k, model, v.stored);
    const Domain_Read shown = Read_Key_Text(*k, model, v.shown);
    if (stored.ok() && shown.ok() && Key_Number(*k, model, stored) == Key_Number(*k, model, shown)) continue;
    v.holds = Key_Domain(*k, model);
    if (k->enc == Enc::Check || k->enc == Enc::Check_Int1)
      v.caption = form.Checked(k->control) ? "ticked" : "not ticked";
    else
      v.caption = form.Index(k->control) < 0 ? "no item" : "\"" + form.Item_Text(k->control) + "\"";
    out.push_back(std::move(v));
  }
  return out;
}

std::string Not_Shown_Warning(const std::vector<Unshown_Value>& values, const std::string& file) {
  std::vector<Shown_Instead> words;
  for (const Unshown_Value& v : values) words.push_back({Not_Shown_Message(v, file), v.caption});
  return Shown_Instead_Warning(words);
}

std::string Not_Shown_Message(const Unshown_Value& value, const std::string& file) {
  return Value_Domain_Message({file, std::string("the key ") + value.key->element}, "value", value.stored,
                              value.holds);
}

Load_Status Load_ParGen(const std::string& path, Form_State& form, std::string* error,
                        std::vector<Unshown_Value>* not_shown) {
  const int model = Device_Model;
  if (!File_Exists(path)) {
    Apply_New_Project(form, model);
    return Load_Status::No_File;
  }
  pugi::xml_document doc;
  std::string err;
  if (!Load_Document(doc, path, &err)) {
    if (error)
      *error = plat::Is_Not_Regular_File_Message(err)
                   ? err
                   : "Cannot read the communication parameters file " + path + (err.empty() ? "" : " (" + err + ")");
    Apply_New_Project(form, model);
    return Load_Status::Unreadable;
  }
  Apply_ParGen_Root(plat::Xml_Root(doc), form, model);
  if (not_shown) *not_shown = Values_Not_Shown(plat::Xml_Root(doc), form, model);
  return Load_Status::Loaded;
}

bool Readable_ParGen_Text(const std::string& text) {
  pugi::xml_document doc;
  return Parse_ParGen_Text(doc, text, nullptr);
}

bool Save_ParGen(const Form_State& form, const std::string& path, std::string* error) {
  if (!plat::Keep_Unreadable_File(path, error, Readable_ParGen_Text)) return false;
  pugi::xml_document doc;
  Build_ParGen_Document(form, Device_Model, doc);
  std::string err;
  if (!plat::Xml_Save(doc, path, &err, 0600, plat::Xml_Format::Raw)) {
    if (error) *error = "Cannot write " + path + (err.empty() ? "" : ": " + err);
    return false;
  }
  return true;
}

}  // namespace pargen
