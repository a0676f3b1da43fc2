// The IO-Link channel file IOLink_SetAccess.xml: written whole from the
// channel set, read back by decoding each channel's IODD again, rebuilding its
// entries and laying the stored choices over the entries that still exist.
// The one reading of the file: the editor's opening and the build both lay
// it over the devices here, and what the editor would drop, repeat or change
// is named (Not_Shown).
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_Entry_Reader.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/USettings.h"

namespace fs = std::filesystem;
namespace iof = iolink_file;

namespace {

// The attribute's text, or `def` when the attribute is missing.
std::string Attr(const pugi::xml_node& n, const char* name, const char* def = "") {
  const pugi::xml_attribute a = n.attribute(name);
  return a ? std::string(a.value()) : std::string(def);
}

const char* Bool_Text(bool b) { return b ? iof::True_Word : iof::False_Word; }

void Set(pugi::xml_node& n, const char* name, const std::string& value) {
  n.append_attribute(name).set_value(value.c_str());
}

std::string Lower_Ascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Channel_Label(int index) {
  std::string n = std::to_string(index + 1);
  if (n.size() < 2) n.insert(0, "0");
  return "Channel #" + n;
}

// --- Writing ----------------------------------------------------------------

void Write_Range_Values(pugi::xml_node& rec, const std::vector<TSingleValue>& values, const TIODD* iodd, char sep) {
  pugi::xml_node list = rec.append_child(iof::PD_RangeValues);
  auto name_of = [&](const std::string& id) { return iodd ? iodd->GetDesc_ExtTextCol(false, id) : id; };
  for (const TSingleValue& v : values) {
    if (const auto* b = std::get_if<TBooleanValueT>(&v)) {
      pugi::xml_node e = list.append_child(iof::PD_RangeValue_Bool);
      Set(e, iof::Value, Bool_Text(b->Value));
      Set(e, iof::Name, name_of(b->Name));
    } else if (const auto* i = std::get_if<TIntegerValueRangeT>(&v)) {
      pugi::xml_node e = list.append_child(iof::PD_RangeValue_Integer);
      Set(e, iof::ValueType, Bool_Text(i->ValueType));
      Set(e, iof::Value, std::to_string(i->Value));
      Set(e, iof::LowerValue, std::to_string(i->LowerValue));
      Set(e, iof::UpperValue, std::to_string(i->UpperValue));
      Set(e, iof::Name, name_of(i->Name));
    } else if (const auto* f = std::get_if<TFloat32ValueRangeT>(&v)) {
      pugi::xml_node e = list.append_child(iof::PD_RangeValue_Float);
      Set(e, iof::ValueType, Bool_Text(f->ValueType));
      Set(e, iof::Value, Float_To_Str_General(static_cast<double>(f->Value), sep));
      Set(e, iof::LowerValue, Float_To_Str_General(static_cast<double>(f->LowerValue), sep));
      Set(e, iof::UpperValue, Float_To_Str_General(static_cast<double>(f->UpperValue), sep));
      Set(e, iof::Name, name_of(f->Name));
    }
  }
}

void Write_Process_Data(pugi::xml_node& parent, const char* name, const std::vector<TProcDataObjValue>& list,
                        const TIODD* iodd, char sep) {
  pugi::xml_node block = parent.append_child(name);
  for (const TProcDataObjValue& p : list) {
    pugi::xml_node r = block.append_child(iof::PD_Record);
    Set(r, iof::VariableId, p.variableId);
    Set(r, iof::SubIndex, p.SubIndex);
    Set(r, iof::BitLength, p.BitLength);
    Set(r, iof::Gradient, p.gradient);
    Set(r, iof::Offset, p.offset);
    Set(r, iof::UnitCode, p.unitCode);
    Set(r, iof::Position, p.position);
    Set(r, iof::Bit, p.bit);
    Set(r, iof::BitOffset, p.BitOffset);
    Set(r, iof::Name, p.Name);
    Set(r, iof::VarType, p.VarType);
    if (p.ValueRangeList && !p.ValueRangeList->empty()) Write_Range_Values(r, *p.ValueRangeList, iodd, sep);
  }
}

void Write_Device(pugi::xml_node& chan, const TChannel_IOLink& ch, const TIODD* iodd, char sep) {
  pugi::xml_node vars = chan.append_child(iof::Variables);
  for (const TVarObjValue& v : ch.Var_List) {
    pugi::xml_node e = vars.append_child(iof::Variable);
    Set(e, iof::Enable, Bool_Text(v.Enable));
    Set(e, iof::Index, v.Index);
    Set(e, iof::SubIndex, v.SubIndex);
    Set(e, iof::Value, v.Value);
    Set(e, iof::Position, v.Position);
    Set(e, iof::Bit, v.Bit);
    Set(e, iof::Time, v.Time);
    Set(e, iof::On_CMD, Bool_Text(v.On_CMD));
    Set(e, iof::On_Change, Bool_Text(v.On_Change));
    Set(e, iof::On_Timer, Bool_Text(v.On_Timer));
    Set(e, iof::Length, v.Dimension);
    Set(e, iof::Access, v.Access);
    Set(e, iof::ReadTime, v.ReadTime);
    Set(e, iof::ReadPos, v.ReadPos);
    Set(e, iof::ReadBit, v.ReadBit);
    Set(e, iof::Total_bit_length, v.total_bit_length);
    Set(e, iof::SubindexAccessSupported, v.subindexAccessSupported);
    Set(e, iof::Bit_offset, v.bit_offset);
    Set(e, iof::Name, v.Name);
    Set(e, iof::VarType, v.VarType);
  }
  pugi::xml_node pd = chan.append_child(iof::ProcessData);
  pd.append_child(iof::processDataCondition).text().set(std::to_string(ch.ProcDataCondition).c_str());
  if (ch.ProcDataIn_List) Write_Process_Data(pd, iof::ProcessDataIn, *ch.ProcDataIn_List, iodd, sep);
  if (ch.ProcDataOut_List) Write_Process_Data(pd, iof::ProcessDataOut, *ch.ProcDataOut_List, iodd, sep);
  pugi::xml_node events = chan.append_child(iof::Events);
  for (const TEventObjValue& ev : ch.Event_List) {
    pugi::xml_node e = events.append_child(iof::Event);
    Set(e, iof::Enable, Bool_Text(ev.Enable));
    Set(e, iof::Code, std::to_string(ev.RealCode));
    Set(e, iof::TimeOut, ev.TimeOut);
    Set(e, iof::Position, ev.Position);
    Set(e, iof::Bit, ev.Bit);
    Set(e, iof::Mnemonic, ev.Mnemonic);
    Set(e, iof::Name, ev.Name);
  }
}

// --- Reading ----------------------------------------------------------------

// The attributes of one kind of element that the reader takes, found in one
// pass over an element's attributes (the first of a name counts).
template <size_t N>
class Attribute_Slots {
 public:
  explicit constexpr Attribute_Slots(const std::array<const char*, N>& names) : names_(names) {}
  std::array<const char*, N> Texts(const pugi::xml_node& e) const {
    std::array<const char*, N> texts{};
    size_t next = 0;  // the names are in the order the editor writes them: most follow each other
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
      const char* n = a.name();
      if (next < N && !texts[next] && std::strcmp(names_[next], n) == 0) {
        texts[next++] = a.value();
        continue;
      }
      for (size_t i = 0; i < N; ++i)
        if (names_[i][0] == n[0] && !texts[i] && std::strcmp(names_[i], n) == 0) {
          texts[i] = a.value();
          next = i + 1;
          break;
        }
    }
    return texts;
  }

 private:
  std::array<const char*, N> names_;
};

// The attributes of each kind of element, in the order Write_Device writes them.
enum Var_Attr {
  vaEnable, vaIndex, vaSubIndex, vaValue, vaPosition, vaBit, vaTime, vaOn_CMD, vaOn_Change, vaOn_Timer, vaLength,
  vaAccess, vaReadTime, vaReadPos, vaReadBit, vaTotal_bit_length, vaSubindexAccessSupported, vaBit_offset, vaName,
  vaVarType, Var_Attr_Count
};
constexpr Attribute_Slots<Var_Attr_Count> Var_Slots({iof::Enable, iof::Index, iof::SubIndex, iof::Value,
                                                     iof::Position, iof::Bit, iof::Time, iof::On_CMD,
                                                     iof::On_Change, iof::On_Timer, iof::Length, iof::Access,
                                                     iof::ReadTime, iof::ReadPos, iof::ReadBit, iof::Total_bit_length,
                                                     iof::SubindexAccessSupported, iof::Bit_offset, iof::Name,
                                                     iof::VarType});

enum PD_Attr {
  paVariableId, paSubIndex, paBitLength, paGradient, paOffset, paUnitCode, paPosition, paBit, paBitOffset, paName,
  paVarType, PD_Attr_Count
};
constexpr Attribute_Slots<PD_Attr_Count> PD_Slots({iof::VariableId, iof::SubIndex, iof::BitLength, iof::Gradient,
                                                   iof::Offset, iof::UnitCode, iof::Position, iof::Bit,
                                                   iof::BitOffset, iof::Name, iof::VarType});

enum Event_Attr { eaEnable, eaCode, eaTimeOut, eaPosition, eaBit, eaMnemonic, eaName, Event_Attr_Count };
constexpr Attribute_Slots<Event_Attr_Count> Event_Slots({iof::Enable, iof::Code, iof::TimeOut, iof::Position, iof::Bit,
                                                         iof::Mnemonic, iof::Name});

// A stored number through its declaration `d` (null: none), the bound from
// the areas aside (the channel checks bound it): the value given, or the
// declared value of a blank or missing one; nullopt where the declaration
// takes no number.
std::optional<int64_t> Declared_Number(const iof::Attribute_Domain* d, const char* stored) {
  if (!d) return std::nullopt;
  const Value_Domain& v = d->domain;
  // The form the editor writes, read at once: decimal digits without a leading zero.
  if (stored && v.kind == Domain_Kind::Whole && !v.full_u64 && v.only.empty() && v.kept.empty() &&
      v.excluded.empty() && *stored >= '0' && *stored <= '9' && (stored[0] != '0' || !stored[1])) {
    int64_t n = 0;
    const char* c = stored;
    for (; *c >= '0' && *c <= '9' && c - stored < 18; ++c) n = n * 10 + (*c - '0');
    if (!*c) return n >= v.min && n <= v.max ? std::optional<int64_t>(n) : std::nullopt;
  }
  const std::string_view text = stored ? std::string_view(stored) : d->missing ? std::string_view(*d->missing) : "";
  const Domain_Read r = Read_Domain(v, text, v.max);
  if (!r.ok() || !r.has_number) return std::nullopt;
  return r.number;
}

// An attribute's text; null when missing.
const char* Text_Of(const pugi::xml_node& n, const char* name) {
  const pugi::xml_attribute a = n.attribute(name);
  return a ? a.value() : nullptr;
}

std::string Text_Or(const char* text, const std::string& otherwise = std::string()) {
  return text ? std::string(text) : otherwise;
}

// An attribute's text as stored; nullopt where the element lacks it.
std::optional<std::string> Stored_Text_Of(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

// A stored key as the editor's entries hold it: a whole number in the
// file's forms (blanks around it; "$50" and "080" are "80"), "" for a blank;
// nullopt for any other text.
std::optional<std::string> Number_Key(const char* text) {
  const std::string_view t = Trimmed(text ? text : "");
  if (t.empty()) return std::string();
  // Decimal digits without a leading zero: the number as written.
  bool plain = t.size() == 1 || t[0] != '0';
  for (const char c : t) plain = plain && c >= '0' && c <= '9';
  if (plain && t.size() < 19) return std::string(t);
  const std::optional<int64_t> v = Parse_Int64(std::string(t));
  if (!v) return std::nullopt;
  return std::to_string(*v);
}

// A subindex as matched: a blank and 0 are the whole variable.
std::optional<std::string> Sub_Key(const char* text) {
  const std::optional<std::string> k = Number_Key(text);
  return k && *k == "0" ? std::string() : k;
}

// A process-data item's id as matched: blanks around it and letter case aside.
std::string Id_Key(std::string_view id) {
  std::string k(Trimmed(id));
  for (char& c : k)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return k;
}

std::string Join_Key(const std::string& a, const std::string& b) {
  std::string k;
  k.reserve(a.size() + b.size() + 1);
  k += a;
  k += '\x01';
  k += b;
  return k;
}

// How a stored text spells the device's value.
enum class Spelling {
  Number,  // the same whole number in any of the file's forms (else the same text, blanks around it aside)
  Item,    // the same text, blanks around it and letter case aside
  Text     // exactly the same text
};

// `how` a number: through the declaration of the attribute where it has
// one (a blank is its declared value), else as Number_Key reads it.
bool Spells(const char* stored, const std::string& device, Spelling how,
            const iof::Attribute_Domain* declared = nullptr) {
  if (device == stored) return true;  // as the editor writes it
  switch (how) {
    case Spelling::Text: return false;
    case Spelling::Item: return Spells_Item(stored, Trimmed(device));
    case Spelling::Number: {
      if (declared) {
        const Domain_Read a = Read_Domain(declared->domain, std::string(stored));
        const Domain_Read b = Read_Domain(declared->domain, device);
        if (a.has_number && b.has_number) return a.number == b.number;
      }
      const std::optional<std::string> a = Number_Key(stored), b = Number_Key(device.c_str());
      if (a && b) return *a == *b;
      return Trim(stored) == Trim(device);
    }
  }
  return false;
}

std::string Quoted(const std::string& text) { return text.empty() ? "a blank" : "\"" + text + "\""; }

std::string Entries(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The words of the file's entries, each through its declaration (looked up once).
struct Word_Declarations {
  const iof::Attribute_Domain* var_enable = iof::Domain_Of(iof::Element::Variable, iof::Enable, {});
  const iof::Attribute_Domain* on_cmd = iof::Domain_Of(iof::Element::Variable, iof::On_CMD, {});
  const iof::Attribute_Domain* on_change = iof::Domain_Of(iof::Element::Variable, iof::On_Change, {});
  const iof::Attribute_Domain* on_timer = iof::Domain_Of(iof::Element::Variable, iof::On_Timer, {});
  const iof::Attribute_Domain* event_enable = iof::Domain_Of(iof::Element::Event, iof::Enable, {});
};
const Word_Declarations& Words() {
  static const Word_Declarations w;
  return w;
}

// Why a stored entry has no key the device gives: the attribute, its text
// and what it holds.
struct No_Key {
  const char* field;
  std::optional<std::string> text;  // nullopt: the entry lacks the attribute
  std::string holds;
};

}  // namespace

// What one opening of the file gathers besides the channels: the file named
// in what it says, the channels whose IODD cannot be used, what the window
// shows as another value, and the elements each entry was read from.
struct TIOLink_Set_Access::Opening {
  const std::string& file;
  std::vector<std::string>& unusable;
  std::vector<Shown_Instead>& not_shown;
  struct Nodes {
    pugi::xml_node port;
    std::vector<pugi::xml_node> vars, in, out, events;
  };
  std::vector<Nodes> nodes;
  // The declarations of the numbers the device gives, looked up once.
  struct Found {
    iof::Element element;
    const char* attribute;
    const iof::Attribute_Domain* declaration;
  };
  std::vector<Found> found;
  const iof::Attribute_Domain* Declared(iof::Element element, const char* attribute) {
    for (const Found& f : found)
      if (f.element == element && f.attribute == attribute) return f.declaration;
    found.push_back({element, attribute, iof::Domain_Of(element, attribute, iof::Entry_Facts{})});
    return found.back().declaration;
  }

  iof::Entry_At At(int k, const char* list = nullptr, int row = 0) const { return {&file, k + 1, list, row}; }
  // `who` names the entry to a user beside its value in the warning (not in the build's words).
  void Say(const iof::Entry_At& at, const std::string& field, const std::optional<std::string>& text,
           const std::string& holds, const std::string& shown, const std::string& who = std::string()) {
    not_shown.push_back(Shown_Value(at.Place(), field, text, holds, shown, who));
  }
  // A device-held attribute of a stored entry of `element` that gives another value than the device.
  void Device_Held(const iof::Entry_At& at, iof::Element element, const char* attribute, const char* stored,
                   const std::string& device, Spelling how, const std::string& device_file) {
    if (!stored || device == stored) return;
    if (Spells(stored, device, how, how == Spelling::Number ? Declared(element, attribute) : nullptr)) return;
    Say(at, attribute, stored,
        "the value its device \"" + device_file + "\" gives, " + (device.empty() ? std::string("none") : device),
        Quoted(device));
  }
  // The stored device settings of channel k (everything of `node` but its
  // IODD_File) whose IODD the editor cannot use, kept to be written back as
  // the file writer writes them (a carriage return in a text as "&#13;"), so
  // that they read back as they were read. Each flag of its parameters and
  // events reads as the editor reads a flag: a text that spells neither
  // word is named, and kept as the word the window takes it for. Where the
  // build writes the stored lists (`placed`: the IODD is a file of the
  // project), the places they take go to `ch` (Stored_In, Stored_Out,
  // Stored_Events), in the file's order.
  std::string Kept_Device(int k, const pugi::xml_node& node, bool placed, TChannel_IOLink& ch) {
    const Word_Declarations& w = Words();
    // Each flag of the parameters and events read through its declaration,
    // what spells neither word named in `said` and given to `junk(attribute, word)`.
    auto flags = [&](const pugi::xml_node& from, std::vector<Shown_Instead>* said, auto junk) {
      auto flag = [&](pugi::xml_node e, const iof::Attribute_Domain* d, const iof::Entry_At& at) {
        const pugi::xml_attribute a = e.attribute(d->attribute);
        if (!a) return;  // missing: False
        const size_t before = said->size();
        const std::string word = iof::Read_Word(*d, a.value(), at, said);
        if (said->size() != before) junk(a, word);
      };
      iof::For_Rows(from.child(iof::Variables), [&](pugi::xml_node v, int row) {
        const iof::Entry_At at = At(k, "parameter", row);
        for (const iof::Attribute_Domain* d : {w.var_enable, w.on_cmd, w.on_change, w.on_timer}) flag(v, d, at);
      });
      iof::For_Rows(from.child(iof::Events),
                    [&](pugi::xml_node e, int row) { flag(e, w.event_enable, At(k, "event", row)); });
    };
    bool junk = false;
    flags(node, &not_shown, [&](pugi::xml_attribute, const std::string&) { junk = true; });
    if (placed) {
      const iof::Attribute_Domain* event_position = Declared(iof::Element::Event, iof::Position);
      iof::For_Rows(node.child(iof::Events), [&](const pugi::xml_node& e, int) {
        const std::optional<int64_t> at = Declared_Number(event_position, Text_Of(e, iof::Position));
        const bool enabled = iof::Read_Word(*w.event_enable, Text_Of(e, iof::Enable), iof::Entry_At{}, nullptr) ==
                             iof::True_Word;
        ch.Stored_Events.push_back({at.value_or(0), 1, at.has_value(), enabled});
      });
      const pugi::xml_node pd = node.child(iof::ProcessData);
      for (const bool in : {true, false}) {
        const iof::Element element = in ? iof::Element::PD_In : iof::Element::PD_Out;
        const iof::Attribute_Domain* position = Declared(element, iof::Position);
        const iof::Attribute_Domain* bit_length = Declared(element, iof::BitLength);
        std::vector<TChannel_IOLink::Stored_Place>& places = in ? ch.Stored_In : ch.Stored_Out;
        iof::For_Rows(pd.child(in ? iof::ProcessDataIn : iof::ProcessDataOut), [&](const pugi::xml_node& d, int) {
          const std::optional<int64_t> at = Declared_Number(position, Text_Of(d, iof::Position));
          const std::optional<int64_t> bits = Declared_Number(bit_length, Text_Of(d, iof::BitLength));
          places.push_back({at.value_or(0), bits.value_or(0), at && bits});
        });
      }
    }
    if (!junk) return plat::Xml_Children_To_String(node, iof::IODD_File);
    // A flag that spells neither word is kept as the word the window takes it for.
    pugi::xml_document kept;
    const pugi::xml_node copy = kept.append_copy(node);
    std::vector<Shown_Instead> again;
    flags(copy, &again, [](pugi::xml_attribute a, const std::string& word) { a.set_value(word.c_str()); });
    return plat::Xml_Children_To_String(copy, iof::IODD_File);
  }

  // A list the device gives entries to that the channel's element lacks.
  void Missing_List(int k, const char* list, size_t entries, const std::string& device_file) {
    const Value_Place p = At(k).Place();
    Shown_Instead v;
    v.file = p.file;
    v.reason = "The file lacks a list its device gives";
    v.entry = p.entry + ", " + list + " (" + Entries(entries, "entry", "entries") + " of the device \"" + device_file +
              "\")";
    v.message = "The project file \"" + p.file + "\" lacks a list its device gives: " + v.entry + ".";
    v.shown = "the device's entries with their defaults";
    not_shown.push_back(std::move(v));
  }

  // The stored entries of `list` (its element children, rows from 1) laid
  // over the `count` entries of the device: the n-th stored entry of a key
  // takes the n-th entry of the device with that key (`entry_key(i)`); each
  // is given to `take(i, node, row)`. An element of another name, an entry
  // without a key the device gives (`stored_key`: none, then `no_key` says
  // why) and one more of a key than the device has (named by its
  // `key_attribute`) are dropped, and named. A file in the device's order
  // is matched entry by entry; another order through the keys.
  template <typename Entry_Key, typename Key_Of, typename Why, typename Take>
  void Match(const pugi::xml_node& list, const char* element, size_t count, const iof::Entry_At& list_at,
             const char* key_attribute, Entry_Key entry_key, Key_Of stored_key, Why no_key, Take take) {
    std::vector<int> row_of(count, 0);  // the row that took each entry of the device
    std::unordered_map<std::string, std::vector<int>> by_key;
    size_t next = 0;
    int row = 0;
    for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling()) {
      if (n.type() != pugi::node_element) continue;
      iof::Entry_At at = list_at;
      at.row = ++row;
      if (std::strcmp(n.name(), element) != 0) {
        Say(at, "element", n.name(), std::string("a ") + element + " element", "nothing");
        continue;
      }
      const std::optional<std::string> key = stored_key(n);
      int taken = -1;
      if (key && next < count && row_of[next] == 0 && entry_key(next) == *key) {
        taken = static_cast<int>(next);
      } else if (key) {
        if (by_key.empty())
          for (size_t i = 0; i < count; ++i) by_key[entry_key(i)].push_back(static_cast<int>(i));
        const auto it = by_key.find(*key);
        if (it != by_key.end()) {
          for (const int i : it->second)
            if (row_of[static_cast<size_t>(i)] == 0) {
              taken = i;
              break;
            }
          if (taken < 0) {
            const pugi::xml_attribute a = n.attribute(key_attribute);
            Say(at, key_attribute, a.value(),
                "each entry once: row " + std::to_string(row_of[static_cast<size_t>(it->second.front())]) +
                    " holds the same entry",
                "nothing");
            continue;
          }
        }
      }
      if (taken < 0) {
        const No_Key why = no_key(n);
        Say(at, why.field, why.text, why.holds, "nothing");
        continue;
      }
      row_of[static_cast<size_t>(taken)] = row;
      next = static_cast<size_t>(taken) + 1;
      take(taken, n, row);
    }
  }
};

namespace {

// A stored channel that holds a device, named with it: "Channel #06:
// <device> (<file>)"; "" when the channel holds none.
std::string Bound_Channel(int index, const pugi::xml_node& channel) {
  const pugi::xml_node f = channel.child(iof::IODD_File);
  const std::string file = Attr(f, iof::FileName);
  if (file.empty()) return std::string();
  const std::string device = Attr(f, iof::DeviceName);
  return Channel_Label(index) + ": " + (device.empty() ? file : device + " (" + file + ")");
}

std::string Channel_Lines(const std::vector<std::string>& channels) {
  std::string text;
  for (const std::string& c : channels) text += "\n" + c;
  return text;
}

}  // namespace

// ===========================================================================

std::string Get_Pin4Mode(const std::string& Pin4Mode) {
  static const iof::Attribute_Domain& mode = *iof::Domain_Of(iof::Element::IODD_File, iof::Pin4Mode, {});
  return iof::Read_Word(mode, Pin4Mode.c_str(), iof::Entry_At{}, nullptr);
}

std::string Project_IODD_File(const std::string& project_path, const std::string& file_name) {
  if (project_path.empty() || !Is_Plain_File_Name(file_name)) return std::string();
  const fs::path folder = fs::path(project_path) / "IODD";
  std::error_code ec;
  const fs::path exact = folder / file_name;
  if (fs::is_regular_file(exact, ec)) return exact.generic_string();
  // Projects made on systems whose file names ignore letter case.
  const std::string wanted = Lower_Ascii(file_name);
  std::string found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (Lower_Ascii(name) != wanted) continue;
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    if (found.empty() || name < found) found = name;
  }
  return found.empty() ? std::string() : (folder / found).generic_string();
}

std::vector<std::string> Bound_Channels_Beyond(const std::string& path, int count) {
  std::vector<std::string> bound;
  const iof::Channel_File file = iof::Channel_File::Read(path, std::string());
  for (const iof::Stored_Channel& c : file.Channels()) {
    if (c.port <= count) continue;
    const std::string b = Bound_Channel(c.port - 1, c.node);
    if (!b.empty()) bound.push_back(b);
  }
  return bound;
}

bool Confirm_IOLink_Ports(const ParGen_Reader& values, int model, const std::string& channel_file) {
  const int count = IOLink_Ports_Of(values, model).channels;
  const std::vector<std::string> bound = Bound_Channels_Beyond(channel_file, count);
  if (bound.empty()) return true;
  return plat::Ask_Question("The chosen device variant has " + std::to_string(count) +
                                " IO-Link channels, but the IO-Link channel file binds devices to channels beyond "
                                "them:" +
                                Channel_Lines(bound) +
                                "\nThe IO-Link channel editor drops these channels when it next saves. Save the "
                                "communication parameters with this variant?",
                            plat::Msg_Buttons::Yes_No) == plat::Msg_Answer::Yes;
}

std::string IOLink_File_SW_Version(int model) {
  const std::string v = Get_SW_Version(model);
  return v.empty() ? "1.000" : v;
}

// ===========================================================================
// Writing

void TIOLink_Set_Access::Build_Configuration(pugi::xml_document& doc, char sep) const {
  const bool x = Is_X_Family();
  pugi::xml_node root = plat::Xml_New(doc, iof::Root, IOLink_File_SW_Version(Device_Model));
  pugi::xml_node chans = root.append_child(iof::Channel_List);
  for (size_t i = 0; i < Channels.size(); ++i) {
    const TChannel_IOLink& ch = Channels[i];
    pugi::xml_node chan = chans.append_child(iof::Channel);
    pugi::xml_node f = chan.append_child(iof::IODD_File);
    Set(f, iof::FileName, ch.IODD_File);
    Set(f, iof::VendorID, ch.VendorID);
    Set(f, iof::VendorName, ch.VendorName);
    Set(f, iof::DeviceID, ch.DeviceID);
    Set(f, iof::DeviceName, ch.DeviceName);
    Set(f, iof::Pin4Mode, ch.Pin4Mode);
    if (x) Set(f, iof::Type, ch.TypeA ? "1" : "0");
    // Pin 2 is read only on a class-A port: the file holds what takes effect.
    Set(f, iof::ReadPin2, ch.Effective_ReadPin2() ? iof::Yes_Word : iof::No_Word);
    Set(f, iof::Pin2Pos, ch.Pin2_Pos);
    Set(f, iof::Pin2Bit, ch.Pin2_Bit);
    Set(f, iof::Pin2Inv, ch.Pin2_Inv);
    Set(f, iof::Pin2InType, ch.Pin2_In_Type);
    Set(f, iof::Pin2Mne, ch.Pin2_Mne);
    Set(f, iof::Pin4Pos, ch.Pin4_Pos);
    Set(f, iof::Pin4Bit, ch.Pin4_Bit);
    Set(f, iof::Pin4Inv, ch.Pin4_Inv);
    Set(f, iof::Pin4Mne, ch.Pin4_Mne);
    Set(f, iof::TimeOut, ch.TimeOut);
    if (x) {
      Set(f, iof::MaxCurrent, ch.MaxCurrent);
      Set(f, iof::ResetOnInvalidData, ch.ResetOnInvalidData);
    }
    if (ch.IODD_File.empty()) continue;
    if (ch.Keep_Stored_Device) {
      // The stored settings of a device whose IODD cannot be used, unchanged.
      if (!ch.Stored_Device_Xml.empty())
        chan.append_buffer(ch.Stored_Device_Xml.data(), ch.Stored_Device_Xml.size(),
                           pugi::parse_default | pugi::parse_comments);
      continue;
    }
    Write_Device(chan, ch, i < IODD_List.size() ? IODD_List[i].get() : nullptr, sep);
  }
}

std::string TIOLink_Set_Access::Configuration_Xml(char sep) const {
  pugi::xml_document doc;
  Build_Configuration(doc, sep);
  return plat::Xml_To_String(doc, plat::Xml_Format::Raw);
}

bool TIOLink_Set_Access::Confirm_Dropped_Channels() const {
  if (Dropped_Channels.empty()) return true;
  return plat::Ask_Question("The IO-Link channel file binds devices to channels beyond the " +
                                std::to_string(Channels.size()) + " channels of the device variant:" +
                                Channel_Lines(Dropped_Channels) +
                                "\nSave the file without these channels and their devices?",
                            plat::Msg_Buttons::Yes_No) == plat::Msg_Answer::Yes;
}

bool TIOLink_Set_Access::Save_Configuration() const {
  const std::string& path = IOLink_SetAccess_File;
  if (path.empty() || Project_Path.empty()) {
    plat::Show_Error("Cannot write the IO-Link channel file: no project is active");
    return false;
  }
  std::string err;
  if (!plat::Keep_Unreadable_File(path, &err)) {
    plat::Show_Error(err);
    return false;
  }
  pugi::xml_document doc;
  Build_Configuration(doc, Get_Decimal_Separator());
  if (!plat::Xml_Save(doc, path, &err, 0644, plat::Xml_Format::Raw)) {
    plat::Show_Error("Cannot write " + path + (err.empty() ? "" : ": " + err));
    return false;
  }
  return true;
}

// ===========================================================================
// Reading

void TIOLink_Set_Access::Read_Byte_Limits() {
  iof::Byte_Limits limits;
  try {
    limits = iof::Channel_Byte_Limits(Model(), ParGen_File);
  } catch (const Value_Range_Error& e) {
    // Set Communication refuses such a size; the editor says so and keeps the sizes of a new project.
    plat::Show_Error(e.what());
    limits.in = limits.out = Protocol_Max_Byte_EtherNetIP_Default;
  }
  Protocol_Max_Byte_In = static_cast<int>(limits.in);
  Protocol_Max_Byte_Out = static_cast<int>(limits.out);
}

void TIOLink_Set_Access::Load_Configuration() {
  Dropped_Channels.clear();
  Read_Byte_Limits();
  const std::string& path = IOLink_SetAccess_File;
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) {
    for (TChannel_IOLink& ch : Channels) ch.Pin4Mode = iof::Pin4_Disable;
    return;
  }
  pugi::xml_document doc;
  std::string err;
  if (!plat::Xml_Load(doc, path, &err)) {
    plat::Show_Error(plat::Is_Not_Regular_File_Message(err)
                         ? err
                         : plat::Cannot_Read_Message(path, err) +
                               "\nThe IO-Link channels start with their defaults; the unreadable file is kept as a "
                               ".bak copy when they are saved.");
    for (TChannel_IOLink& ch : Channels) ch.Pin4Mode = iof::Pin4_Disable;
    return;
  }
  Apply_Configuration(doc);
}

void TIOLink_Set_Access::Open_For_Build(const Channel_Setting& setting, const iof::Byte_Limits& limits,
                                        const pugi::xml_document* doc, const std::string& file) {
  Take_Setting(setting);
  Protocol_Max_Byte_In = static_cast<int>(limits.in);
  Protocol_Max_Byte_Out = static_cast<int>(limits.out);
  Dropped_Channels.clear();
  Unusable_Channels.clear();
  Not_Shown.clear();
  if (doc)
    Lay_Over(*doc, file);
  else
    for (TChannel_IOLink& ch : Channels) ch.Pin4Mode = iof::Pin4_Disable;
  Calc_Auto_Position();
}

void TIOLink_Set_Access::Apply_Configuration(const pugi::xml_document& doc) {
  Lay_Over(doc, IOLink_SetAccess_File);
  if (!Unusable_Channels.empty()) {
    std::string text =
        "The IODD files of these IO-Link channels cannot be used. Their device settings are kept unchanged "
        "until an IODD is inserted or deleted on the channel:";
    for (const std::string& u : Unusable_Channels) text += "\n" + u;
    plat::Show_Message(text, plat::Msg_Kind::Warning);
  }
  if (!Not_Shown.empty()) plat::Show_Message(Shown_Instead_Warning(Not_Shown), plat::Msg_Kind::Warning);
}

void TIOLink_Set_Access::Lay_Over(const pugi::xml_document& doc, const std::string& file) {
  if (IODD_List.size() < Channels.size()) IODD_List.resize(Channels.size());
  Dropped_Channels.clear();
  Unusable_Channels.clear();
  Not_Shown.clear();
  Opening o{file, Unusable_Channels, Not_Shown, {}, {}};
  o.nodes.resize(Channels.size());
  const pugi::xml_node chans = plat::Xml_Root(doc).child(iof::Channel_List);
  int counter = 0;
  int k = 0;
  for (pugi::xml_node c = chans.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (k < static_cast<int>(Channels.size())) {
      Load_Channel(k, c, counter, o);
    } else {
      // Beyond the variant's channels: not shown, and not saved again.
      const std::string bound = Bound_Channel(k, c);
      if (!bound.empty()) Dropped_Channels.push_back(bound);
      const pugi::xml_node f = c.child(iof::IODD_File);
      const std::string holds =
          "nothing: the device variant has " + std::to_string(Channels.size()) + " IO-Link channels";
      const std::string mode = iof::Read_Word(iof::Element::IODD_File, iof::Pin4Mode, f, o.At(k), nullptr);
      const std::string device = Attr(f, iof::DeviceName);
      if (!Trim(Attr(f, iof::FileName)).empty())
        o.Say(o.At(k), iof::FileName, Attr(f, iof::FileName), holds, "nothing",
              Trim(device).empty() ? std::string() : "device " + device);
      else if (mode != iof::Pin4_Disable)
        o.Say(o.At(k), iof::Pin4Mode, Attr(f, iof::Pin4Mode), holds, "nothing");
    }
    ++k;
  }
  if (!Is_Auto_Position_Model()) return;
  // The places the editor gives every entry itself, against those the file gives.
  std::vector<TChannel_IOLink> placed = Channels;
  std::swap(Channels, placed);
  Calc_Auto_Position();
  std::swap(Channels, placed);
  for (size_t c = 0; c < placed.size() && c < o.nodes.size(); ++c) {
    const TChannel_IOLink& ch = placed[c];
    const Opening::Nodes& n = o.nodes[c];
    const int kk = static_cast<int>(c);
    auto compare = [&](const iof::Entry_At& at, const pugi::xml_node& e, const char* attribute,
                       const std::string& place) {
      const pugi::xml_attribute a = e.attribute(attribute);
      if (!a || Spells(a.value(), place, Spelling::Number)) return;
      o.Say(at, attribute, a.value(), "the place the editor gives it, " + (place.empty() ? std::string("none") : place),
            Quoted(place));
    };
    if (n.port) {
      if (ch.Effective_ReadPin2()) {
        compare(o.At(kk), n.port, iof::Pin2Pos, ch.Pin2_Pos);
        compare(o.At(kk), n.port, iof::Pin2Bit, ch.Pin2_Bit);
      }
      if (ch.Pin4Mode == iof::Pin4_DIn || ch.Pin4Mode == iof::Pin4_DOut) {
        compare(o.At(kk), n.port, iof::Pin4Pos, ch.Pin4_Pos);
        compare(o.At(kk), n.port, iof::Pin4Bit, ch.Pin4_Bit);
      }
    }
    for (const bool in : {true, false}) {
      const auto& list = ch.PD_List(in);
      const std::vector<pugi::xml_node>& nodes = in ? n.in : n.out;
      if (!list) continue;
      for (size_t i = 0; i < list->size() && i < nodes.size(); ++i) {
        if (!nodes[i]) continue;
        const TProcDataObjValue& p = (*list)[i];
        const iof::Entry_At at = o.At(kk, in ? "process-data-in" : "process-data-out", p.Stored_Row);
        compare(at, nodes[i], iof::Position, p.position);
        compare(at, nodes[i], iof::Bit, p.bit);
      }
    }
    for (size_t i = 0; i < ch.Event_List.size() && i < n.events.size(); ++i) {
      const TEventObjValue& e = ch.Event_List[i];
      if (!n.events[i] || !e.Enable) continue;
      const iof::Entry_At at = o.At(kk, "event", e.Stored_Row);
      compare(at, n.events[i], iof::Position, e.Position);
      compare(at, n.events[i], iof::Bit, e.Bit);
    }
    for (size_t i = 0; i < ch.Var_List.size() && i < n.vars.size(); ++i) {
      const TVarObjValue& v = ch.Var_List[i];
      if (!n.vars[i] || !v.Enable) continue;
      const iof::Entry_At at = o.At(kk, "parameter", v.Stored_Row);
      for (const auto& [attribute, place] : {std::pair{iof::Position, &v.Position}, std::pair{iof::Bit, &v.Bit},
                                             std::pair{iof::ReadPos, &v.ReadPos}, std::pair{iof::ReadBit, &v.ReadBit}})
        compare(at, n.vars[i], attribute, *place);
    }
  }
}

void TIOLink_Set_Access::Load_Channel(int k, const pugi::xml_node& node, int& counter, Opening& o) {
  TChannel_IOLink& ch = Channels[static_cast<size_t>(k)];
  Opening::Nodes& nodes = o.nodes[static_cast<size_t>(k)];
  // Nothing of an earlier load stays bound to the channel.
  IODD_List[static_cast<size_t>(k)].reset();
  ch.Erase_Device_Lists();
  ch.IODD_File.clear();
  const pugi::xml_node f = node.child(iof::IODD_File);
  if (!f) return;
  nodes.port = f;
  ch.IODD_File = Attr(f, iof::FileName);

  int c0 = counter, c1 = counter, c2 = counter;
  bool decoded = false;
  bool in_project = false;  // the IODD is a file of the project
  std::vector<int> whole_only;
  if (!ch.IODD_File.empty()) {
    std::string why;
    std::unique_ptr<TIODD> model, partial;
    if (!Is_Plain_File_Name(ch.IODD_File)) {
      why = "not a plain file name";
    } else {
      const std::string file = Project_IODD_File(Project_Folder(), ch.IODD_File);
      in_project = !file.empty();
      if (file.empty())
        why = "not found in the project's IODD folder";
      else
        model = project_ ? Decode_Device(file, StaDef_Folder(), &why, &partial)
                         : Decode_Channel_File(file, &why, &partial);
    }
    // The variables such a description writes only whole, as far as it could be decoded.
    if (partial) whole_only = Whole_Only_Variables(*partial);
    if (model) {
      IODD_List[static_cast<size_t>(k)] = std::move(model);
      const TIODD& I = *IODD_List[static_cast<size_t>(k)];
      const TDeviceIdentity& id = I.ProfileBody.DeviceIdentity;
      ch.Erase_Device_Lists();
      Create_List_Variables(k);
      c1 = Create_List_ProcessDataIn(k, c0);
      c2 = Create_List_ProcessDataOut(k, c1);
      counter = Create_List_Event(k, c2);
      ch.VendorID = id.VendorId;
      ch.DeviceID = id.DeviceId;
      ch.VendorName = I.GetDesc_ExtTextCol(false, id.VendorName);
      ch.DeviceName = I.GetDesc_ExtTextCol(false, id.DeviceName);
      decoded = true;
    } else {
      o.unusable.push_back(Channel_Label(k) + ": " + ch.IODD_File + " (" + why + ")");
    }
  }

  // The port's words as the items they spell; what spells none is shown as the editor's default.
  const iof::Entry_At port_at = o.At(k);
  ch.Unread_Words.clear();
  auto word = [&](const char* attribute, const iof::Entry_Facts& facts = iof::Entry_Facts{}) {
    const size_t said = o.not_shown.size();
    std::string item = iof::Read_Word(iof::Element::IODD_File, attribute, f, port_at, &o.not_shown, facts);
    if (o.not_shown.size() != said) ch.Unread_Words.push_back({attribute, o.not_shown.back().message});
    return item;
  };
  ch.Pin4Mode = word(iof::Pin4Mode);
  iof::Entry_Facts typed;
  typed.typed_ports = true;
  if (Is_X_Family()) {
    word(iof::Type, typed);  // a text that spells no class is named
    ch.TypeA = iof::Class_A_Port(Port_Classes(), k + 1, f);
  }
  ch.ReadPin2 = word(iof::ReadPin2);
  if (Is_X_Family()) {
    const iof::Entry_Facts facts = iof::Port_Facts(ch.Pin4Mode, ch.TypeA, ch.ReadPin2, true);
    ch.MaxCurrent = word(iof::MaxCurrent, facts);
    ch.ResetOnInvalidData = word(iof::ResetOnInvalidData, typed);
  }
  ch.Pin2_Pos = Attr(f, iof::Pin2Pos);
  ch.Pin2_Bit = Attr(f, iof::Pin2Bit);
  ch.Pin2_Inv = word(iof::Pin2Inv);
  ch.Pin2_In_Type = word(iof::Pin2InType);
  ch.Pin2_Mne = Attr(f, iof::Pin2Mne);
  ch.Pin4_Pos = Attr(f, iof::Pin4Pos);
  ch.Pin4_Bit = Attr(f, iof::Pin4Bit);
  ch.Pin4_Inv = word(iof::Pin4Inv);
  ch.Pin4_Mne = Attr(f, iof::Pin4Mne);
  ch.TimeOut = Attr(f, iof::TimeOut);

  if (ch.IODD_File.empty()) return;
  const pugi::xml_node pd = node.child(iof::ProcessData);
  if (!decoded) {
    if (pd) ch.ProcDataCondition = Str_To_Int_Def(pd.child(iof::processDataCondition).child_value(), 0);
    // Written back as stored until the user binds or removes a device.
    ch.VendorID = Attr(f, iof::VendorID);
    ch.VendorName = Attr(f, iof::VendorName);
    ch.DeviceID = Attr(f, iof::DeviceID);
    ch.DeviceName = Attr(f, iof::DeviceName);
    ch.Keep_Stored_Device = true;
    ch.Stored_Device_Xml = o.Kept_Device(k, node, in_project, ch);
    if (in_project) {
      // The build writes the stored lists: each value read as it reads it, on
      // the port in IO-Link mode (no declaration of an entry looks at the
      // port's class or pin 2, which the window may change), once.
      const iof::Byte_Limits limits{Protocol_Max_Byte_In, Protocol_Max_Byte_Out};
      ch.Stored_Read = std::make_shared<const iof::Stored_Lists>(iof::Read_Stored_Lists(
          node, k + 1, iof::Port_Facts(iof::Pin4_IOLink, ch.TypeA, ch.ReadPin2, Is_X_Family()), limits, whole_only,
          o.file));
    }
    return;
  }
  const TIODD& I = *IODD_List[static_cast<size_t>(k)];
  // The device's identity as the file gives it.
  // What the device gives, given otherwise by an entry at `at` of `element`.
  auto held = [&](const iof::Entry_At& at, iof::Element element) {
    return [&o, &ch, at, element](const char* attribute, const char* stored, const std::string& device, Spelling how) {
      o.Device_Held(at, element, attribute, stored, device, how, ch.IODD_File);
    };
  };
  const auto identity = held(port_at, iof::Element::IODD_File);
  identity(iof::VendorID, Text_Of(f, iof::VendorID), ch.VendorID, Spelling::Number);
  identity(iof::VendorName, Text_Of(f, iof::VendorName), ch.VendorName, Spelling::Text);
  identity(iof::DeviceID, Text_Of(f, iof::DeviceID), ch.DeviceID, Spelling::Number);
  identity(iof::DeviceName, Text_Of(f, iof::DeviceName), ch.DeviceName, Spelling::Text);

  // Parameters.
  const pugi::xml_node vars = node.child(iof::Variables);
  nodes.vars.assign(ch.Var_List.size(), pugi::xml_node());
  if (!vars && !ch.Var_List.empty()) o.Missing_List(k, iof::Variables, ch.Var_List.size(), ch.IODD_File);
  {
    const Word_Declarations& w = Words();
    std::array<const char*, Var_Attr_Count> a{};  // the attributes of the stored entry being matched
    o.Match(
        vars, iof::Variable, ch.Var_List.size(), o.At(k, "parameter"), iof::Index,
        // The device's keys as the editor builds them: numbers as written, a blank subindex.
        [&](size_t i) { return Join_Key(ch.Var_List[i].Index, ch.Var_List[i].SubIndex); },
        [&](const pugi::xml_node& e) -> std::optional<std::string> {
          a = Var_Slots.Texts(e);
          const std::optional<std::string> i = Number_Key(a[vaIndex]), j = Sub_Key(a[vaSubIndex]);
          if (!i || i->empty() || !j) return std::nullopt;
          return Join_Key(*i, *j);
        },
        [&](const pugi::xml_node& e) {
          const char* index = Text_Of(e, iof::Index);
          const std::optional<std::string> i = Number_Key(index);
          bool known = false;
          for (const TVarObjValue& v : ch.Var_List) known = known || (i && v.Index == *i);
          if (!i || i->empty() || !known)
            return No_Key{iof::Index, Stored_Text_Of(index), "the index of a variable of its device \"" + ch.IODD_File + "\""};
          return No_Key{iof::SubIndex, Stored_Text_Of(Text_Of(e, iof::SubIndex)),
                        "a subindex of variable " + *i + " of its device \"" + ch.IODD_File + "\", or none"};
        },
        [&](int i, const pugi::xml_node& e, int row) {
          TVarObjValue& v = ch.Var_List[static_cast<size_t>(i)];
          nodes.vars[static_cast<size_t>(i)] = e;
          v.Stored_Row = row;
          const iof::Entry_At at = o.At(k, "parameter", row);
          auto flag = [&](const iof::Attribute_Domain* d, Var_Attr slot) {
            return iof::Read_Word(*d, a[slot], at, &o.not_shown) == iof::True_Word;
          };
          v.Enable = flag(w.var_enable, vaEnable);
          v.On_CMD = flag(w.on_cmd, vaOn_CMD);
          v.On_Change = flag(w.on_change, vaOn_Change);
          v.On_Timer = flag(w.on_timer, vaOn_Timer);
          v.Value = Text_Or(a[vaValue]);
          v.Position = Text_Or(a[vaPosition]);
          v.Bit = Text_Or(a[vaBit]);
          // A missing Time shows what the image reads it as.
          v.Time = a[vaTime] ? std::string(a[vaTime])
                             : iof::Loaded_Text(iof::Element::Variable, iof::Time, pugi::xml_node());
          v.ReadTime = Text_Or(a[vaReadTime]);
          v.ReadPos = Text_Or(a[vaReadPos]);
          v.ReadBit = Text_Or(a[vaReadBit]);
          const auto device = held(at, iof::Element::Variable);
          device(iof::Length, a[vaLength], v.Dimension, Spelling::Number);
          device(iof::Access, a[vaAccess], v.Access, Spelling::Item);
          device(iof::Total_bit_length, a[vaTotal_bit_length], v.total_bit_length, Spelling::Number);
          device(iof::SubindexAccessSupported, a[vaSubindexAccessSupported], v.subindexAccessSupported,
                 Spelling::Number);
          device(iof::Bit_offset, a[vaBit_offset], v.bit_offset, Spelling::Number);
          device(iof::Name, a[vaName], v.Name, Spelling::Text);
          device(iof::VarType, a[vaVarType], v.VarType, Spelling::Item);
        });
  }

  // Process data: the stored variant, built again from the same first bytes
  // (the lists already built are the first variant's).
  const auto& variants = I.ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
  if (!pd && !variants.empty()) {
    size_t entries = 0;
    for (const bool in : {true, false})
      if (ch.PD_List(in)) entries += ch.PD_List(in)->size();
    o.Missing_List(k, iof::ProcessData, entries, ch.IODD_File);
  }
  if (pd) {
    const pugi::xml_node condition = pd.child(iof::processDataCondition);
    int chosen = 0;
    if (condition) ch.Stored_Condition = condition.child_value();
    if (condition) {
      const std::string text = condition.child_value();
      const std::optional<std::string> n = Number_Key(text.c_str());
      const long long number = n && !n->empty() ? std::stoll(*n) : 0;
      // A number the device has no variant for (any whole number of the field where it has none).
      const bool fits = n && (variants.empty() ? number >= INT_MIN && number <= INT_MAX
                                               : number >= 0 && number < static_cast<long long>(variants.size()));
      if (fits) chosen = static_cast<int>(number);
      if (!fits)
        o.Say(port_at, iof::processDataCondition, text,
              variants.empty() ? std::string("a whole number")
                               : "0 to " + std::to_string(variants.size() - 1) + ", the process-data variants of its "
                                 "device \"" + ch.IODD_File + "\"",
              variants.empty() ? std::string("0") : Quoted(Condition_Item_Text(I, *variants.front())));
    }
    if (variants.empty()) {
      ch.ProcDataCondition = chosen;
      counter = c2;
    } else if (chosen != ch.ProcDataCondition) {
      ch.ProcDataCondition = chosen;
      ch.ProcessData_Erase();
      Create_List_ProcessDataIn(k, c0);
      counter = Create_List_ProcessDataOut(k, c1);
    } else {
      counter = c2;
    }
    for (const bool in : {true, false}) {
      const pugi::xml_node block = pd.child(in ? iof::ProcessDataIn : iof::ProcessDataOut);
      auto& list = ch.PD_List(in);
      const size_t count = list ? list->size() : 0;
      std::vector<pugi::xml_node>& where = in ? nodes.in : nodes.out;
      where.assign(count, pugi::xml_node());
      if (!block && count > 0) o.Missing_List(k, in ? iof::ProcessDataIn : iof::ProcessDataOut, count, ch.IODD_File);
      const iof::Element element = in ? iof::Element::PD_In : iof::Element::PD_Out;
      o.Match(
          block, iof::PD_Record, count, o.At(k, in ? "process-data-in" : "process-data-out"), iof::VariableId,
          [&](size_t i) {
            const TProcDataObjValue& p = (*list)[i];
            return Join_Key(Id_Key(p.variableId), Number_Key(p.SubIndex.c_str()).value_or(p.SubIndex));
          },
          [&](const pugi::xml_node& e) -> std::optional<std::string> {
            const char* id = Text_Of(e, iof::VariableId);
            const std::optional<std::string> j = Number_Key(Text_Of(e, iof::SubIndex));
            if (!id || Trimmed(id).empty() || !j) return std::nullopt;
            return Join_Key(Id_Key(id), *j);
          },
          [&](const pugi::xml_node& e) {
            const char* id = Text_Of(e, iof::VariableId);
            const std::string holds_id = "the id of a process-data item of its device \"" + ch.IODD_File + "\"";
            bool known = false;
            for (size_t i = 0; i < count && id && !known; ++i) known = Id_Key((*list)[i].variableId) == Id_Key(id);
            if (!known) return No_Key{iof::VariableId, Stored_Text_Of(id), holds_id};
            return No_Key{iof::SubIndex, Stored_Text_Of(Text_Of(e, iof::SubIndex)),
                          "a subindex of process-data item " + std::string(Trimmed(id)) + " of its device \"" +
                              ch.IODD_File + "\", or none"};
          },
          [&](int i, const pugi::xml_node& e, int row) {
            TProcDataObjValue& p = (*list)[static_cast<size_t>(i)];
            where[static_cast<size_t>(i)] = e;
            p.Stored_Row = row;
            const iof::Entry_At at = o.At(k, in ? "process-data-in" : "process-data-out", row);
            const auto a = PD_Slots.Texts(e);
            p.gradient = a[paGradient] ? std::string(a[paGradient])
                                       : iof::Loaded_Text(element, iof::Gradient, pugi::xml_node());
            p.offset =
                a[paOffset] ? std::string(a[paOffset]) : iof::Loaded_Text(element, iof::Offset, pugi::xml_node());
            p.unitCode = Text_Or(a[paUnitCode]);
            p.position = Text_Or(a[paPosition]);
            p.bit = Text_Or(a[paBit]);
            const auto device = held(at, element);
            device(iof::BitLength, a[paBitLength], p.BitLength, Spelling::Number);
            device(iof::BitOffset, a[paBitOffset], p.BitOffset, Spelling::Number);
            device(iof::Name, a[paName], p.Name, Spelling::Text);
            device(iof::VarType, a[paVarType], p.VarType, Spelling::Item);
          });
    }
  }

  // Events.
  const pugi::xml_node events = node.child(iof::Events);
  nodes.events.assign(ch.Event_List.size(), pugi::xml_node());
  if (!events && !ch.Event_List.empty()) o.Missing_List(k, iof::Events, ch.Event_List.size(), ch.IODD_File);
  o.Match(
      events, iof::Event, ch.Event_List.size(), o.At(k, "event"), iof::Code,
      [&](size_t i) { return std::to_string(ch.Event_List[i].RealCode); },
      [&](const pugi::xml_node& e) -> std::optional<std::string> {
        const std::optional<std::string> c = Number_Key(Text_Of(e, iof::Code));
        if (!c || c->empty()) return std::nullopt;
        return c;
      },
      [&](const pugi::xml_node& e) {
        return No_Key{iof::Code, Stored_Text_Of(Text_Of(e, iof::Code)),
                      "the code of an event of its device \"" + ch.IODD_File + "\""};
      },
      [&](int i, const pugi::xml_node& e, int row) {
        TEventObjValue& ev = ch.Event_List[static_cast<size_t>(i)];
        nodes.events[static_cast<size_t>(i)] = e;
        ev.Stored_Row = row;
        const iof::Entry_At at = o.At(k, "event", row);
        const auto a = Event_Slots.Texts(e);
        ev.Enable = iof::Read_Word(*Words().event_enable, a[eaEnable], at, &o.not_shown) == iof::True_Word;
        auto declared = [&](Event_Attr slot, const char* attribute) {
          return a[slot] ? std::string(a[slot]) : iof::Loaded_Text(iof::Element::Event, attribute, pugi::xml_node());
        };
        ev.TimeOut = declared(eaTimeOut, iof::TimeOut);
        ev.Position = declared(eaPosition, iof::Position);
        ev.Bit = declared(eaBit, iof::Bit);
        ev.Mnemonic = Text_Or(a[eaMnemonic], "0");
        held(at, iof::Element::Event)(iof::Name, a[eaName], ev.Name, Spelling::Text);
      });
}
