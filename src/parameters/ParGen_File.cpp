#include "parameters/ParGen_File.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>
#include <string>
#include <string_view>
#include <unordered_map>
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
  for (size_t i = 0; i < items.size(); ++i)
    if (Same_Letters(items[i], text)) return static_cast<int>(i);
  return -1;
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
      form.Set_Index(k.control, (k.flags & Flag::Default_First) ? 0 : Find_Item(form.Items(k.control), k.def));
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

// True for a list that the window fills at run time (the device variants,
// the fieldbus protocols of the variant chosen, the IO-Link variants).
bool Run_Time_List(const Key_Def& k) { return k.enc == Enc::Item_Text && !k.items; }

// The text of a missing or blank element of a run-time list: the first item
// where the record says so, else the record's value (none for "").
std::string Run_Time_Blank(const Key_Def& k, const std::vector<std::string>& items) {
  if (k.block_default) return k.block_default;
  if (k.flags & Flag::Default_First) return items.empty() ? std::string() : items.front();
  return k.def;
}

// Shows the value that a text of the key's declaration stands for (a blank:
// the declared value).
void Show_Value(const Key_Def& k, Form_State& form, const Domain_Read& r) {
  switch (k.enc) {
    case Enc::Text:
      form.Set_Text(k.control, r.text);
      break;
    case Enc::Check:
      form.Set_Checked(k.control, r.text == "1");
      break;
    case Enc::Check_Int1:
      form.Set_Checked(k.control, r.has_number && r.number == 1);
      break;
    case Enc::Index:
      form.Set_Index(k.control, r.has_number ? static_cast<int>(r.number) : -1);
      break;
    case Enc::Item_Text:
    case Enc::Mode_Text:
      form.Set_Index(k.control, r.text.empty() ? -1 : Find_Item(form.Items(k.control), r.text));
      break;
  }
}

// Shows what the window has always shown for a text that is no value of the
// key: a box not ticked (the missing value for a Wi-Fi or TLS box that is no
// number), a list index outside the list as no item and any other text as
// the default item, an item text as no item (or the first item where the
// window always holds one), a mode as its converter reads it.
void Show_In_Place(const Key_Def& k, Form_State& form, const std::string& text) {
  switch (k.enc) {
    case Enc::Text:
      form.Set_Text(k.control, text);
      break;
    case Enc::Check:
      form.Set_Checked(k.control, false);
      break;
    case Enc::Check_Int1:
      if (Parse_Int(text))
        form.Set_Checked(k.control, false);
      else
        Set_Missing(k, form);
      break;
    case Enc::Index: {
      auto v = Parse_Int(text);
      form.Set_Index(k.control, v ? *v : Default_Index(k));  // out of range: no selection
      break;
    }
    case Enc::Item_Text:
      form.Set_Index(k.control, (k.flags & Flag::Shown_As_First) ? 0 : -1);
      break;
    case Enc::Mode_Text:
      form.Set_Index(k.control, Mode_Text_Index(k, text));
      break;
  }
}

// What the control of `k` shows, in the words of the window's warning.
std::string Caption(const Key_Def& k, const Form_State& form) {
  if (k.enc == Enc::Check || k.enc == Enc::Check_Int1) return form.Checked(k.control) ? "ticked" : "not ticked";
  return form.Index(k.control) < 0 ? "no item" : "\"" + form.Item_Text(k.control) + "\"";
}

// Whether the window takes `k`'s value from the file: a cleared box, a fixed
// value and the Ethernet ports of a model without its own are its own.
bool Read_From_File(const Key_Def& k, int model) {
  if (k.flags & (Flag::Always_Off | Flag::Fixed)) return false;
  return !(k.flags & Flag::Own_Ethernet_Port) || Traits_Of(model).own_ethernet_ports;
}

// Reads the element `e` of `k` (null: missing; `from_file` false: no file at
// all, the new-project default) into the control in a guarded step: a
// failure gives the value of a missing element. A text that is no value of
// the key is shown as the window has always shown it and goes into
// `not_shown` (when given); so does a text the image reads for a key the
// window never takes from the file.
void Read_Key(const Key_Def& k, pugi::xml_node e, bool from_file, Form_State& form, int model,
              std::vector<Unshown_Value>* not_shown) {
  auto missing = [&] {
    if (from_file)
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
      // A key the image reads from the file: its text is still one of its values, or no value of it.
      if (e && not_shown && (k.flags & Flag::Image_Reads_File) && k.has_domain &&
          !Read_Domain(Key_Domain(k, model), std::string(e.child_value())).ok())
        not_shown->push_back({&k, e.child_value(), Saved_Text(k, form, model), Caption(k, form), Key_Domain(k, model)});
      return;
    }
    if (!e) {
      missing();
      return;
    }
    const std::string text = e.child_value();
    if (k.enc == Enc::Text) {
      form.Set_Text(k.control, text);
      return;
    }
    Value_Domain run_time;
    const Value_Domain* d = nullptr;
    if (Run_Time_List(k)) {
      const std::vector<std::string> items = form.Items(k.control);
      run_time = Items(items).Default(Run_Time_Blank(k, items));
      d = &run_time;
    } else if (k.has_domain) {
      d = &Key_Domain(k, model);
    }
    if (!d) {
      Show_In_Place(k, form, text);
      return;
    }
    const bool variant = std::string_view(k.element) == pargen_key::Select_Device_Select_Device;
    const Domain_Read r = Read_Domain(*d, variant ? Variant_Of_Edition(model, text) : text);
    if (r.ok()) {
      Show_Value(k, form, r);
      return;
    }
    Show_In_Place(k, form, text);
    if (not_shown) not_shown->push_back({&k, text, Saved_Text(k, form, model), Caption(k, form), *d});
  } catch (const std::exception&) {
    try {
      missing();
    } catch (const std::exception&) {
    }
  }
}

}  // namespace

void Read_Key_Text(const Key_Def& k, const std::string& text, Form_State& form, int model) {
  pugi::xml_document doc;
  pugi::xml_node e = doc.append_child(k.element);
  e.text().set(text.c_str());
  Read_Key(k, e, true, form, model, nullptr);
}

namespace {

// The text the saver writes for `k` from its control as `c` reads it.
template <class Control_Read>
std::string Saved_From(const Key_Def& k, int model, const Control_Read& c) {
  if (!Read_From_File(k, model)) return (k.flags & Flag::Always_Off) ? "0" : k.def;
  switch (k.enc) {
    case Enc::Text:
      return c.Text();
    case Enc::Check:
    case Enc::Check_Int1:
      return c.Checked() ? "1" : "0";
    case Enc::Index:
      return std::to_string(c.Index());
    case Enc::Item_Text:
    case Enc::Mode_Text:
      return c.Item_Text();
  }
  return std::string();
}

// The control of a key read through the form, by its name.
struct Form_Control {
  const Form_State& form;
  const char* name;
  std::string Text() const { return form.Text(name); }
  bool Checked() const { return form.Checked(name); }
  int Index() const { return form.Index(name); }
  std::string Item_Text() const { return form.Item_Text(name); }
};

// The values of a control held as plain data.
struct Control_Values {
  const Plain_Form_State::Control& c;
  const std::string& Text() const { return c.text; }
  bool Checked() const { return c.checked; }
  int Index() const { return c.index; }
  std::string Item_Text() const {
    return c.index < 0 || c.index >= static_cast<int>(c.items.size()) ? std::string() : c.items[static_cast<size_t>(c.index)];
  }
};

}  // namespace

std::string Saved_Text(const Key_Def& k, const Form_State& form, int model) {
  return Saved_From(k, model, Form_Control{form, k.control});
}

std::string Saved_Text(const Key_Def& k, const Plain_Form_State::Control& control, int model) {
  return Saved_From(k, model, Control_Values{control});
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

void Apply_ParGen_Root(pugi::xml_node root, Form_State& form, int model, std::vector<Unshown_Value>* not_shown) {
  Init_Form_Lists(form, model);
  const std::vector<const Key_Def*>& keys = Model_Keys(model);

  // The first element of each name, found once.
  std::unordered_map<std::string_view, pugi::xml_node> elements;
  if (root) {
    elements.reserve(keys.size());
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
      if (n.type() == pugi::node_element) elements.emplace(n.name(), n);
  }
  auto read = [&](const Key_Def& k) {
    const auto it = root ? elements.find(k.element) : elements.end();
    Read_Key(k, it == elements.end() ? pugi::xml_node() : it->second, bool(root), form, model, not_shown);
  };
  if (not_shown) not_shown->clear();

  // Device selection first: the protocol list depends on the variant.
  if (Is_Protocol_Choice_Model(model)) {
    IOLink_Set_Device_List(form, model);
    read(*Find_Key(pargen_key::Select_Device_Select_Device));
    Update_Protocol_Ziverira(form);
    if (!root) {
      // New project: first protocol of the list, first IIoT protocol.
      form.Set_Index("CB_Select_Protocol", 0);
      form.Set_Index("CB_Select_IIoT_Protocol", 0);
    }
  }

  // The IO-Link variant list of the BACnet models depends on the BACnet type:
  // read the type first and build the list for it.
  const char* bacnet_key = BACnet_Type_Key(model);
  if (bacnet_key) read(*Find_Key(bacnet_key));
  if (Is_Single_Protocol(model)) IOLink_Set_Device_List(form, model);

  for (const Key_Def* k : keys) {
    if (k->group == G_Device_Selection && std::string_view(k->element) == pargen_key::Select_Device_Select_Device) continue;
    if (k->group == G_Device_Selection && !root) continue;  // set above
    if (bacnet_key && std::string_view(k->element) == bacnet_key) continue;  // read above
    read(*k);
  }

  // Controls that no element stores (the hidden PROFINET byte counts) hold
  // their record's value.
  for (const Key_Def& k : Form_Only_Records())
    if (Group_Applies(k.group, model)) Set_Default(k, form);

  // In the order of the file the window saves.
  if (not_shown)
    std::stable_sort(not_shown->begin(), not_shown->end(),
                     [](const Unshown_Value& a, const Unshown_Value& b) { return a.key < b.key; });
}

std::vector<pugi::xml_node> Given_Elements(pugi::xml_node root, int model) {
  const std::vector<int16_t>& places = Model_Key_Places(model);
  std::vector<pugi::xml_node> given(Model_Keys(model).size());
  for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    const Key_Def* k = Find_Key(n.name());
    const int at = k ? Model_Key_Place(places, *k) : -1;
    if (at >= 0 && !given[static_cast<size_t>(at)]) given[static_cast<size_t>(at)] = n;
  }
  return given;
}

namespace {

// The first element of `root` named `name`.
pugi::xml_node First_Element(pugi::xml_node root, const char* name) {
  for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0) return n;
  return pugi::xml_node();
}

}  // namespace

void Apply_ParGen_Elements(pugi::xml_node root, const std::vector<pugi::xml_node>& given, Form_State& form, int model,
                           std::vector<Unshown_Value>* not_shown) {
  const std::vector<const Key_Def*>& keys = Model_Keys(model);
  const std::vector<int16_t>& places = Model_Key_Places(model);
  auto place = [&](const char* element) {
    const Key_Def* k = Find_Key(element);
    return k ? Model_Key_Place(places, *k) : -1;
  };
  // The keys to read by their place among the model's keys, with the
  // element the document holds (none: a key whose list follows another key,
  // read as missing).
  std::vector<std::pair<int, pugi::xml_node>> to_read;
  for (size_t i = 0; i < given.size(); ++i)
    if (given[i]) to_read.emplace_back(static_cast<int>(i), given[i]);
  // The keys read first, whether the model writes them or not.
  auto element_of = [&](const Key_Def* k) {
    if (!k) return pugi::xml_node();
    const int at = Model_Key_Place(places, *k);
    return at >= 0 ? given[static_cast<size_t>(at)] : First_Element(root, k->element);
  };
  const Key_Def* device_key = Find_Key(pargen_key::Select_Device_Select_Device);
  const char* bacnet_element = BACnet_Type_Key(model);
  const Key_Def* bacnet_key = bacnet_element ? Find_Key(bacnet_element) : nullptr;
  const pugi::xml_node device = element_of(device_key), bacnet = element_of(bacnet_key);
  auto follows = [&](const char* element) {
    const int at = place(element);
    if (at >= 0 && !given[static_cast<size_t>(at)]) to_read.emplace_back(at, pugi::xml_node());
  };
  // Read first and only there, as Apply_ParGen_Root reads them.
  const int read_first[] = {device_key ? Model_Key_Place(places, *device_key) : -1,
                            bacnet_key ? Model_Key_Place(places, *bacnet_key) : -1};
  if (not_shown) not_shown->clear();

  // Device selection first: the protocol list depends on the variant, and
  // follows it from the list the window starts with.
  if (Is_Protocol_Choice_Model(model) && device) {
    IOLink_Set_Device_List(form, model);
    Create_Set_Prot_Lists(form);
    Read_Key(*device_key, device, true, form, model, not_shown);
    Update_Protocol_Ziverira(form);
    follows(pargen_key::Select_Protocol_Select_Protocol);
  }

  // The IO-Link variant list of the BACnet models depends on the BACnet type.
  if (bacnet_key) {
    if (bacnet) {
      Read_Key(*bacnet_key, bacnet, true, form, model, not_shown);
      if (Is_Single_Protocol(model)) {
        IOLink_Set_Device_List(form, model);
        follows(pargen_key::IOLink_SelectDevice);
      }
    }
  }

  std::sort(to_read.begin(), to_read.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [at, e] : to_read)
    if (at != read_first[0] && at != read_first[1])
      Read_Key(*keys[static_cast<size_t>(at)], e, true, form, model, not_shown);

  // In the order of the file the window saves.
  if (not_shown)
    std::stable_sort(not_shown->begin(), not_shown->end(),
                     [](const Unshown_Value& a, const Unshown_Value& b) { return a.key < b.key; });
}

void Apply_New_Project(Form_State& form, int model) { Apply_ParGen_Root(pugi::xml_node(), form, model); }

void Build_New_Project_Document(int model, pugi::xml_document& doc) {
  Plain_Form_State form;
  Apply_New_Project(form, model);
  Build_ParGen_Document(form, model, doc);
}

namespace {

// A value the window shows as another, with its parts for the warning.
Shown_Instead Not_Shown(const Unshown_Value& v, const std::string& file) {
  return Shown_Value({file, std::string("the key ") + v.key->element}, "value", v.stored, v.holds, v.caption);
}

}  // namespace

std::string Not_Shown_Warning(const std::vector<Unshown_Value>& values, const std::string& file) {
  std::vector<Shown_Instead> words;
  words.reserve(values.size());
  for (const Unshown_Value& v : values) words.push_back(Not_Shown(v, file));
  return Shown_Instead_Warning(words);
}

void Chosen_By_User(std::vector<Unshown_Value>& unread, const std::string& control) {
  std::erase_if(unread, [&](const Unshown_Value& u) { return u.key && u.key->control && control == u.key->control; });
}

std::string Not_Shown_Message(const Unshown_Value& value, const std::string& file) {
  return Not_Shown(value, file).message;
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
                   : plat::Cannot_Read_Message(path, err);
    Apply_New_Project(form, model);
    return Load_Status::Unreadable;
  }
  Apply_ParGen_Root(plat::Xml_Root(doc), form, model, not_shown);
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
