#pragma once
// The walk of the ParGen_Domains tests, one test program per group of
// models so that each runs in a short time: every key of ParGen.xml that the
// image reads as a number or a list code, walked from the key records (a key
// added later is covered without a new case): where the "Set Communication" window checks the key, its OK (the
// headless form of the window, laid out as the window lays it out) refuses
// exactly the values that the image build refuses; every value that passes
// reaches the image as typed, a blank as its declared value; a refused value
// stops the build with the range message naming the file and the key.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "image/EtherCAT_Section.h"
#include "image/Image_Error.h"
#include "image/Image_ParGen.h"
#include "image/Image_Recipes.h"
#include "image/MQTT_Section.h"
#include "image/OPC_UA_Server_Section.h"
#include "image/Param_Block.h"
#include "image/Protocol_Sections.h"
#include "parameters/Form_State.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Open.h"
#include "parameters/ParGen_Lists.h"
#include "parameters/ParGen_Registry.h"
#include "support/Test_Support.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/UValue_Domain.h"

namespace pargen_domains {

using namespace pargen;

using Bytes = std::vector<uint8_t>;

// The controls of the model's keys of one encoding.
std::vector<const Key_Def*> Keys_Of(int model, std::initializer_list<Enc> encodings) {
  std::vector<const Key_Def*> out;
  for (const Key_Def* k : Model_Keys(model))
    if (std::find(encodings.begin(), encodings.end(), k->enc) != encodings.end() &&
        !(k->flags & (Flag::Always_Off | Flag::Fixed)) && k->items != nullptr)
      out.push_back(k);
  return out;
}

// The settings the window can be in for a model, each passing OK as it
// stands: every protocol choice of the models that have one, each with
// every check box ticked and the lists at their last item, with every box
// ticked, and as a new project leaves them.
std::vector<Window_Form> Settings(int model) {
  Window_Form start(model);
  Apply_New_Project(start, model);
  std::vector<Window_Form> choices;
  if (Is_Protocol_Choice_Model(model)) {
    std::set<std::pair<std::string, std::string>> seen;
    const std::vector<std::string> devices = start.Items("CB_Select_Device");
    for (size_t d = 0; d < devices.size(); ++d) {
      Window_Form f = start;
      f.Set_Index("CB_Select_Device", static_cast<int>(d));
      Update_Protocol_Ziverira(f);
      const std::vector<std::string> protocols = f.Items("CB_Select_Protocol");
      const std::vector<std::string> iiot = f.Items("CB_Select_IIoT_Protocol");
      for (size_t p = 0; p < protocols.size(); ++p)
        for (size_t i = 0; i < iiot.size(); ++i) {
          if (!seen.insert({protocols[p], iiot[i]}).second) continue;
          Window_Form c = f;
          c.Set_Index("CB_Select_Protocol", static_cast<int>(p));
          c.Set_Index("CB_Select_IIoT_Protocol", static_cast<int>(i));
          choices.push_back(c);
        }
    }
  } else {
    choices.push_back(start);
  }
  std::vector<Window_Form> out;
  for (const Window_Form& choice : choices)
    for (int variant = 0; variant < 3; ++variant) {
      Window_Form f = choice;
      if (variant < 2)
        for (const Key_Def* k : Model_Keys(model))
          if ((k->enc == Enc::Check || k->enc == Enc::Check_Int1) && !(k->flags & (Flag::Always_Off | Flag::Fixed)))
            f.Set_Checked(k->control, true);
      if (variant == 0)
        for (const Key_Def* k : Keys_Of(model, {Enc::Index, Enc::Mode_Text, Enc::Item_Text}))
          f.Set_Index(k->control, static_cast<int>(k->items->size()) - 1);
      f.Lay_Out();
      if (Check_ParGen(f, model).empty()) out.push_back(f);
    }
  return out;
}

// ---- The image's reader --------------------------------------------------------

// What the reader produced: the parameter block and the number fields of the
// connection records, or the message of a refused file.
struct Outcome {
  bool built = false;
  Bytes bytes;
  std::string message;
};

template <class T>
void Append(Bytes& b, T v) {
  for (size_t i = 0; i < sizeof(T); ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
}

class Image_Reader {
 public:
  explicit Image_Reader(int model) : model_(model), path_(dir_.file("ParGen.xml")) {}
  const std::string& Path() const { return path_; }

  // Reads `doc` as the build of the model does.
  Outcome Read(const pugi::xml_document& doc) {
    std::string xml;
    struct Writer : pugi::xml_writer {
      std::string* out;
      void write(const void* data, size_t size) override { out->append(static_cast<const char*>(data), size); }
    } w;
    w.out = &xml;
    doc.save(w, "", pugi::format_raw);
    const auto hit = cache_.find(xml);
    if (hit != cache_.end()) return hit->second;
    // A new file each time: overwriting one in place makes the file system
    // write it out on every close.
    std::filesystem::remove(path_);
    testsupport::Write_Text(path_, xml);
    Outcome o;
    image::Init_Par_Block();
    image::MQTT_Conf = image::TMQTT{};
    image::EtherCAT_Slave_Conf = image::TEtherCAT_Slave_Conf{};
    image::OPC_UA_Server_Conf = image::TOPC_UA_Server{};
    image::Receive_Timeout = 0;
    try {
      const Model_Traits& traits = Traits_Of(model_);
      if (Is_Protocol_Choice_Model(model_)) {
        const image::Protocol_Choice choice = image::Read_Protocol_Choice(path_, traits);
        if (traits.family == Model_Family::IO_Hub)
          image::Read_Par_Gen_Hub(path_, traits, choice, dir_.path());
        else
          image::Read_Par_Gen_Multi(path_, traits, choice, dir_.path());
      } else {
        image::Read_Par_Gen(path_, traits);
      }
      o.built = true;
      o.bytes.assign(image::Param_Block.begin(), image::Param_Block.end());
      const image::TMQTT& m = image::MQTT_Conf;
      Append(o.bytes, m.Time_Poll);
      Append(o.bytes, m.Server_Port);
      Append(o.bytes, m.Connect_Data.KeepAliveInterval);
      Append(o.bytes, m.Connect_Data.CleanSession);
      Append(o.bytes, m.Connect_Data.WillFlag);
      Append(o.bytes, m.Connect_Data.Will.Retained);
      Append(o.bytes, m.Connect_Data.Will.QoS);
      Append(o.bytes, m.onconnectFlag);
      Append(o.bytes, m.onconnect.reteined);
      Append(o.bytes, m.TLS_Flag);
      Append(o.bytes, m.TLS_Server_Authentication);
      Append(o.bytes, m.TLS_Client_Authentication);
      Append(o.bytes, m.NTP_Server_Poll);
      Append(o.bytes, image::EtherCAT_Slave_Conf.Revision_Number);
      Append(o.bytes, image::EtherCAT_Slave_Conf.Node_Address);
      Append(o.bytes, image::OPC_UA_Server_Conf.Port);
      Append(o.bytes, image::Receive_Timeout);
    } catch (const image::Image_Error& e) {
      o.message = e.what();
    }
    cache_[xml] = o;
    return o;
  }

 private:
  int model_;
  testsupport::Temp_Dir dir_;
  std::string path_;
  std::unordered_map<std::string, Outcome> cache_;
};

// The document the window saves, with the key's element holding `text`
// (nullopt: without the element).
pugi::xml_document Saved_With(const pugi::xml_document& saved, const Key_Def& k, const std::optional<std::string>& text) {
  pugi::xml_document doc;
  doc.reset(saved);
  pugi::xml_node root = doc.first_child();
  pugi::xml_node e = root.child(k.element);
  if (!text) {
    root.remove_child(e);
  } else {
    e.text().set(text->c_str());
    if (text->empty()) e.remove_children();
  }
  return doc;
}

pugi::xml_document Saved_With(const Form_State& form, int model, const Key_Def& k,
                              const std::optional<std::string>& text) {
  pugi::xml_document saved;
  Build_ParGen_Document(form, model, saved);
  return Saved_With(saved, k, text);
}

// A file as the window opens it: the message of its OK, else what it says on
// opening of a value it shows as another (empty: it takes the file), and the
// document it saves.
struct Opened {
  std::string refusal;
  pugi::xml_document saved;
};

Opened Open_In_Window(const pugi::xml_document& file, int model, const std::string& path) {
  Opened o;
  Window_Form form(model);
  std::vector<Unshown_Value> not_shown;
  Open_ParGen(file.first_child(), form, &not_shown);
  o.refusal = Check_ParGen(form, model);
  if (o.refusal.empty() && !not_shown.empty()) o.refusal = Not_Shown_Message(not_shown.front(), path);
  Build_ParGen_Document(form, model, o.saved);
  return o;
}

// The text of the key's element in a saved document.
std::string Saved_Text_Of(const pugi::xml_document& doc, const Key_Def& k) {
  return doc.first_child().child(k.element).child_value();
}

// ---- The values tried ----------------------------------------------------------------

std::string Hex(int64_t v) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (uint64_t u = static_cast<uint64_t>(v); u; u >>= 4) s.insert(s.begin(), digits[u & 15]);
  return s.empty() ? "0" : s;
}

// Every value the test types for a domain: the bounds and one past them,
// 2^31, 2^32, 2^63, a 20-digit number, "abc", "1.5", a blank, the largest
// and the least in hexadecimal; each item, in upper case too, for a list of
// items.
std::vector<std::string> Values_For(const Value_Domain& d) {
  std::vector<std::string> v = {"2147483648", "4294967296", "9223372036854775808", "12345678901234567890",
                                "abc",        "1.5",        "",                    " "};
  if (d.kind == Domain_Kind::Whole) {
    v.push_back(std::to_string(d.min - 1));
    v.push_back(std::to_string(d.min));
    v.push_back(Domain_Max_Text(d));
    v.push_back(std::to_string(d.max + 1));
    v.push_back(" " + std::to_string(d.max) + " ");  // blanks around a value
    v.push_back("$" + Hex(d.max));                    // the hexadecimal forms
    v.push_back("0x" + Hex(d.min < 0 ? 0 : d.min));
  } else {
    for (const std::string& item : d.items) {
      v.push_back(item);
      v.push_back(Upper_Case(item));
    }
    v.push_back("-1");
    v.push_back(std::to_string(d.items.size()));
  }
  return v;
}

// The field width and the value a field holds for the number `n` of `k`; 0
// width where the key is a code the image turns into bits.
int Width_Of(const Key_Def& k) {
  switch (k.store) {
    case Store::U8: return 1;
    case Store::U16: return 2;
    case Store::U32: return 4;
    default: return 0;
  }
}
int64_t Stored_Of(const Key_Def& k, int64_t n) {
  if (k.enc == Enc::Index || k.enc == Enc::Item_Text) return k.Code(n);
  // The block holds the diagnosis address plus 1 (0: no diagnostics).
  if (std::string(k.element) == pargen_key::PROFINET_DIAGNOSTIC_ADDRESS) return n + 1;
  return n * static_cast<int64_t>(k.unit);
}

Bytes LE(int64_t value, int width) {
  Bytes b;
  for (int i = 0; i < width; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
  return b;
}

// Every byte in which `a` and `b` differ lies in a field of `width` bytes
// whose bits differ exactly as `va` and `vb` do (the field holds the one in
// `a` and the other in `b`, flags that share its byte aside); at least one
// such field.
void Expect_Field_Holds(const Bytes& a, const Bytes& b, int64_t va, int64_t vb, int width) {
  ASSERT_EQ(a.size(), b.size());
  const size_t w = static_cast<size_t>(width);
  Bytes x = LE(va, width);
  const Bytes y = LE(vb, width);
  for (size_t i = 0; i < w; ++i) x[i] ^= y[i];
  size_t fields = 0;
  const size_t checksum = 2044;  // the block's checksum is not written by the reader
  for (size_t d = 0; d < a.size(); ++d) {
    if (a[d] == b[d] || (d >= checksum && d < image::Par_Block_Size)) continue;
    bool found = false;
    for (size_t s = d >= w - 1 ? d - (w - 1) : 0; s <= d && !found; ++s) {
      if (s + w > a.size()) break;
      bool same = true;
      for (size_t i = 0; i < w && same; ++i) same = static_cast<uint8_t>(a[s + i] ^ b[s + i]) == x[i];
      if (same) {
        found = true;
        ++fields;
        d = s + w - 1;
      }
    }
    ASSERT_TRUE(found) << "byte " << d << " differs outside a field holding the value";
  }
  EXPECT_GE(fields, 1u);
}

// The window holding `text` for the key, where the window can hold it:
// typed into an edit, or the list item, or the check box it stands for.
std::optional<Window_Form> Window_With(const Window_Form& base, const Key_Def& k, const std::string& text) {
  Window_Form f = base;
  switch (k.enc) {
    case Enc::Text:
      f.Set_Text(k.control, text);
      break;
    case Enc::Index: {
      const std::optional<int64_t> i = Parse_Decimal_Int64(text);
      if (!i || std::to_string(*i) != text || *i < -1 || *i >= static_cast<int64_t>(k.items->size())) return std::nullopt;
      f.Set_Index(k.control, static_cast<int>(*i));
      break;
    }
    case Enc::Check:
    case Enc::Check_Int1:
      if (text != "0" && text != "1") return std::nullopt;
      f.Set_Checked(k.control, text == "1");
      break;
    case Enc::Item_Text:
    case Enc::Mode_Text: {
      const std::vector<std::string> items = f.Items(k.control);
      const auto it = std::find(items.begin(), items.end(), text);
      if (text.empty()) {
        f.Set_Index(k.control, -1);
      } else if (it == items.end()) {
        return std::nullopt;
      } else {
        f.Set_Index(k.control, static_cast<int>(it - items.begin()));
      }
      break;
    }
  }
  f.Lay_Out();
  return f;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The keys of the model that the image reads as numbers or list codes.
std::vector<const Key_Def*> Image_Keys(int model) {
  std::vector<const Key_Def*> out;
  for (const Key_Def* k : Model_Keys(model))
    if (Is_Read_Value(*k) && !(k->flags & Flag::Export_Only)) out.push_back(k);
  return out;
}

// Walks one key of one model in the first setting in which the window checks
// it (or, for a key the window never checks for the model, in which its
// panel is shown), and makes sure the image does not read it in the settings
// where the window does not check it. Returns the number of values tried
// through the window.
int Walk_Key(int model, const Key_Def& k, const std::vector<Window_Form>& settings, Image_Reader& reader) {
  const Window_Form* base = nullptr;
  bool window_checks = true;
  for (const Window_Form& s : settings)
    if (Check_Applies(k, s, model)) {
      base = &s;
      break;
    }
  if (!base) {
    window_checks = false;
    for (const Window_Form& s : settings)
      if (!s.Hidden(Group_Panel(k.group))) {
        base = &s;
        break;
      }
  }
  if (!base) {
    ADD_FAILURE() << "no setting shows the key";
    return 0;
  }
  // Where the window does not check the key, an edit takes any text there:
  // the image must not read the key there either. A list or a box cannot
  // hold the text: the window says so on opening, and the build refuses it.
  if (window_checks)
    for (const Window_Form& s : settings)
      if (!Check_Applies(k, s, model)) {
        const Outcome o = reader.Read(Saved_With(s, model, k, std::string("abc")));
        if (k.enc == Enc::Text)
          EXPECT_TRUE(o.built) << "read where the window does not check it: " << o.message;
        else
          EXPECT_TRUE(Contains(o.message, "the key " + std::string(k.element) + ", value = abc (")) << o.message;
      }

  const Value_Domain& d = Key_Domain(k, model);
  // The document the window saves in the setting, made once for the key.
  pugi::xml_document base_saved;
  Build_ParGen_Document(*base, model, base_saved);
  // A missing element: the window reads the record's missing value, and the
  // build gives the window's verdict on it.
  {
    const pugi::xml_document file = Saved_With(base_saved, k, std::nullopt);
    const Outcome missing = reader.Read(file);
    const Opened opened = Open_In_Window(file, model, reader.Path());
    EXPECT_EQ(missing.built, opened.refusal.empty()) << missing.message << " / " << opened.refusal;
    if (missing.built) EXPECT_EQ(missing.bytes, reader.Read(opened.saved).bytes);
  }
  int through_window = 0;

  for (const std::string& text : Values_For(d)) {
    SCOPED_TRACE("value \"" + text + "\"");
    const pugi::xml_document file = Saved_With(base_saved, k, text);
    const Outcome built = reader.Read(file);
    const Domain_Read declared = Read_Domain(d, text);
    // The build takes the file as the window opens it: its verdict is the
    // window's OK's, and a file it takes builds to what the window saves.
    const Opened opened = Open_In_Window(file, model, reader.Path());
    EXPECT_EQ(built.built, opened.refusal.empty()) << built.message << " / " << opened.refusal;
    if (built.built) EXPECT_EQ(built.bytes, reader.Read(opened.saved).bytes);
    else EXPECT_TRUE(Contains(built.message, opened.refusal)) << built.message << " / " << opened.refusal;
    // An edit holds the text as it stands: the build refuses exactly what
    // lies outside the declaration. (A list or a box holds one of its items,
    // none, or its default: see the window's reading above.)
    if (k.enc == Enc::Text) {
      EXPECT_EQ(built.built, declared.ok()) << built.message;
      if (!built.built) {
        EXPECT_TRUE(Contains(built.message, "The project file \"" + reader.Path() + "\" holds a value that does not fit: "
                                            "the key " + std::string(k.element) + ", value "))
            << built.message;
        EXPECT_TRUE(Contains(built.message, Trim(text).empty() ? "value is blank" : "value = " + text)) << built.message;
        EXPECT_TRUE(Contains(built.message, "(the field holds " + Domain_Description(d) + ")")) << built.message;
        EXPECT_TRUE(Contains(built.message, "No configuration image was written.")) << built.message;
      }
    }

    // Through the window, where it can hold the value: OK refuses exactly
    // what the build refuses, and what it saves builds the same.
    if (window_checks) {
      if (const std::optional<Window_Form> typed = Window_With(*base, k, text)) {
        ++through_window;
        const std::string message = Check_ParGen(*typed, model);
        EXPECT_EQ(message.empty(), built.built) << message << " / " << built.message;
        if (message.empty()) {
          pugi::xml_document saved;
          Build_ParGen_Document(*typed, model, saved);
          const Outcome from_window = reader.Read(saved);
          EXPECT_TRUE(from_window.built) << from_window.message;
          EXPECT_EQ(from_window.bytes, built.bytes);
        }
      }
    }
    if (!built.built) continue;
    // What follows holds for a text that the window keeps as it stands (an
    // edit's, or a list's own item or index).
    if (k.enc != Enc::Text && Saved_Text_Of(opened.saved, k) != text) continue;

    // A value that passes reaches the image as typed: as its plain form
    // (the number in decimal, the item as declared), a blank as the
    // declared value.
    const std::string plain = declared.has_number ? std::to_string(declared.number) : declared.text;
    if (declared.status == Domain_Read::Status::Blank && plain.empty()) {
      EXPECT_EQ(built.bytes, reader.Read(Saved_With(base_saved, k, std::string(""))).bytes);
      continue;
    }
    const Outcome as_plain = reader.Read(Saved_With(base_saved, k, plain));
    if (!as_plain.built) {
      ADD_FAILURE() << as_plain.message;
      continue;
    }
    EXPECT_EQ(built.bytes, as_plain.bytes);
    // Against another value of the domain: the key's field holds the one and
    // the other.
    const int width = Width_Of(k);
    if (width == 0) continue;
    const int64_t n = Key_Number(k, model, declared);
    std::string other;
    int64_t other_n = 0;
    if (d.kind == Domain_Kind::Whole) {
      other_n = n == d.min ? d.max : d.min;
      other = std::to_string(other_n);
    } else {
      other_n = n == 0 ? static_cast<int64_t>(d.items.size()) - 1 : 0;
      other = d.items[static_cast<size_t>(other_n)];
    }
    const Outcome alt = reader.Read(Saved_With(base_saved, k, other));
    if (!alt.built) {
      ADD_FAILURE() << alt.message;
      continue;
    }
    const int64_t stored = Stored_Of(k, n), stored_alt = Stored_Of(k, other_n);
    if (stored == stored_alt)
      EXPECT_EQ(built.bytes, alt.bytes);
    else
      Expect_Field_Holds(alt.bytes, built.bytes, stored_alt, stored, width);
  }
  return through_window;
}


// One part of a walk: the keys of each model dealt out in turn to `count`
// parts, so that the parts of a long walk run side by side.
struct Part {
  int index = 0;
  int count = 1;
  bool Takes(size_t key) const { return static_cast<int>(key % static_cast<size_t>(count)) == index; }
};

// The keys that the image reads of each of `models` (with an image).
int Image_Key_Count(std::initializer_list<int> models) {
  int all = 0;
  for (const int model : models)
    if (image::Has_Recipe(model)) all += static_cast<int>(Image_Keys(model).size());
  return all;
}

// Walks the keys of `part` that the image reads of each of `models` (with an
// image); gives the number of keys walked and of values tried through the
// window.
std::pair<int, int> Walk_Models(std::initializer_list<int> models, Part part = {}) {
  int keys = 0, window_values = 0;
  for (const int model : models) {
    if (!image::Has_Recipe(model)) continue;
    SCOPED_TRACE("model " + std::to_string(model));
    const std::vector<Window_Form> settings = Settings(model);
    EXPECT_FALSE(settings.empty());
    if (settings.empty()) continue;
    Image_Reader reader(model);
    const std::vector<const Key_Def*> image_keys = Image_Keys(model);
    for (size_t i = 0; i < image_keys.size(); ++i) {
      if (!part.Takes(i)) continue;
      const Key_Def* k = image_keys[i];
      SCOPED_TRACE(k->element);
      ++keys;
      window_values += Walk_Key(model, *k, settings, reader);
    }
  }
  return {keys, window_values};
}

// The walk of `models` in `parts` parts, one test of each part: the models
// read more than `least_keys` keys in all, and the window holds most values
// (several tried for each key of the part).
#define PARGEN_DOMAINS_WALK(Suite, parts, least_keys, ...)                                                \
  class Suite : public testing::TestWithParam<int> {};                                                    \
  TEST_P(Suite, The_Window_Refuses_What_The_Build_Refuses_And_Every_Value_That_Passes_Is_Built_As_Typed) { \
    const pargen_domains::Part part{GetParam(), parts};                                                   \
    EXPECT_GT(pargen_domains::Image_Key_Count({__VA_ARGS__}), least_keys);                                 \
    const auto [keys, window_values] = pargen_domains::Walk_Models({__VA_ARGS__}, part);                   \
    EXPECT_GT(keys, 0);                                                                                   \
    EXPECT_GT(window_values, 5 * keys);                                                                   \
  }                                                                                                       \
  INSTANTIATE_TEST_SUITE_P(ParGen_Domains, Suite, testing::Range(0, parts),                               \
                           [](const testing::TestParamInfo<int>& info) {                                  \
                             return "Part_" + std::to_string(info.param + 1) + "_Of_" + std::to_string(parts); \
                           })

}  // namespace pargen_domains
