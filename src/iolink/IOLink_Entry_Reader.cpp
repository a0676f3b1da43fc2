/*
 * Reads the parameter, process-data and event entries of a channel-file port into the image
 * structures. Attribute_Names gives each attribute name a slot. Texts looks up a node's attributes
 * once into an array indexed by those slots. Entry_Reader reads each value through the declaration
 * that Domain_Of picks for its current facts, and rethrows range errors as Entry_Value_Error
 * carrying the attribute's name and text. Read_Stored_Lists walks Variables, then process data in
 * and out, then Events, stops at the first refused entry and keeps that refusal in its result.
 */
#include "iolink/IOLink_Entry_Reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Names.h"
#include "common/UConverters.h"

namespace iolink_file {

// ---- The attributes -----------------------------------------------------------

size_t Attribute_Names::Add(const char* name) {
  // Texts returns a fixed array of Max entries, so one more name cannot get a slot. The throw
  // happens while the static attribute tables are being built.
  if (names_.size() == Max) throw std::logic_error("too many attributes of one element");
  names_.push_back(name);
  // The slot is the name's index, which is also its index in Texts' array.
  return names_.size() - 1;
}

std::array<const char*, Attribute_Names::Max> Attribute_Names::Texts(const pugi::xml_node& node) const {
  // Value-initialized to null, so a missing attribute (null) stays distinct from an empty one
  // ("").
  std::array<const char*, Max> texts{};
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    const char* n = a.name();
    for (size_t i = 0; i < names_.size(); ++i)
      if (names_[i][0] == n[0] && !texts[i] && std::strcmp(names_[i], n) == 0) {
        texts[i] = a.value();
        break;
      }
  }
  return texts;
}

Attribute::Attribute(Attribute_Names& names, Element e, const char* n, bool declared)
    : name(n), slot(names.Add(n)) {
  // Attributes built with declared false have no declarations. They serve only as text, such as
  // the key of a refusal.
  if (declared) declarations = Declarations_Of(e, n);
}

Section_Attributes::PD::PD(Element e)
    : bit_length(names, e, BitLength), bit_offset(names, e, BitOffset), unit_code(names, e, UnitCode),
      position(names, e, Position), bit(names, e, Bit), offset(names, e, Offset), gradient(names, e, Gradient),
      variable_id(names, e, VariableId, false), subindex(names, e, SubIndex, false) {}

const Section_Attributes& Read_Attributes() {
  // Built once on first use, and shared by every reader afterwards.
  static const Section_Attributes a;
  return a;
}

// ---- One entry ----------------------------------------------------------------

bool Entry_Reader::Is(const Attribute& a, const char* word) const {
  // False for a missing attribute as well as for other text.
  return Text(a) && std::strcmp(Text(a), word) == 0;
}

Domain_Read Entry_Reader::Read(const Attribute& a) const {
  // The declaration depends on facts_, so the same attribute can be read differently for another
  // type or access.
  const Attribute_Domain* d = Domain_Of(a.declarations, facts_);
  if (!d)
    throw Value_Range_Error("The project file \"" + *at_.file + "\" is read at " + at_.Place().entry + ", " + a.name +
                            ", where no declaration says what it holds.");
  try {
    return Read_Stored(*d, Text(a), limits_, facts_, at_);
  } catch (const Value_Range_Error& e) {
    // The refused text is the attribute's own text or, when it is missing, the declaration's value
    // for a missing attribute ("" when it has none).
    throw Entry_Value_Error(e.what(), a.name, Text(a) ? Text(a) : d->missing.value_or(std::string()), facts_);
  }
}

int64_t Entry_Reader::Whole(const Attribute& a) const {
  const Domain_Read r = Read(a);
  // No_Number always throws, so r.number is only returned when the read gave one.
  if (!r.has_number) No_Number(a);
  return r.number;
}

float Entry_Reader::Decimal(const Attribute& a) const {
  const Domain_Read r = Read(a);
  if (!r.has_decimal) No_Number(a);
  return r.decimal;
}

int64_t Entry_Reader::Whole_Or(const Attribute& a, int64_t none) const {
  const Domain_Read r = Read(a);
  // A refused value still throws; none is returned only when the read succeeds without a number.
  return r.has_number ? r.number : none;
}

void Entry_Reader::No_Number(const Attribute& a) const {
  throw Value_Range_Error("The project file \"" + *at_.file + "\" holds no number at " + at_.Place().entry + ", " +
                          a.name + ".");
}

namespace {

// RecordT and ArrayT: byte i is the hexadecimal number of characters 2i and
// 2i+1 of the text (those that exist); 0 when there are none or they are no
// hexadecimal digits.
std::vector<uint8_t> Hex_Pairs(const std::string& value, size_t count) {
  // Pairs are taken over UTF-16 units, not bytes. A pair with a non-ASCII unit stays 0. For
  // example, "1AZ" with count 3 gives 0x1A, then 0 for "Z", then 0 because no characters remain.
  const std::u16string units = Utf8_To_Units(value);
  std::vector<uint8_t> bytes(count, 0);
  for (size_t i = 0; i < count && 2 * i < units.size(); ++i) {
    // The "$" prefix makes Parse_Int read the pair as a hexadecimal number.
    std::string pair = "$";
    bool ascii = true;
    for (size_t k = 2 * i; k < 2 * i + 2 && k < units.size(); ++k) {
      if (units[k] >= 0x80) ascii = false;
      pair.push_back(static_cast<char>(units[k]));
    }
    if (ascii) bytes[i] = static_cast<uint8_t>(Parse_Int(pair).value_or(0));
  }
  return bytes;
}

}  // namespace

const char* Flag_Word(bool on) { return on ? True_Word : False_Word; }

void Read_Parameter(Entry_Reader& r, const Entry_Facts& port, bool whole_only, image::TIO_Link_Parameter& p,
                    image::TIO_Link_Param_Str& s) {
  namespace opt = image::iolink_opt;
  const Section_Attributes& a = Read_Attributes();
  // The length first: the value's bytes bound its places.
  const int64_t length = r.Whole(a.length);
  const std::string type = r.Text(a.var_type) ? r.Text(a.var_type) : "";
  // The facts are replaced before any further read, so every later value is checked against this
  // parameter's access, type, length and whole_only.
  r.Facts() = Parameter_Facts(port, r.Text(a.access) ? r.Text(a.access) : "", type, length, whole_only);
  p.bit_length = static_cast<uint16_t>(length);
  p.index = r.As<uint16_t>(a.index);
  p.subindex = r.As<uint8_t>(a.subindex);
  // A blank place is none: 0.
  p.position_write = static_cast<uint16_t>(r.Whole_Or(a.position, 0));
  p.bit_address_write = r.As<uint8_t>(a.bit);
  p.position_read = static_cast<uint16_t>(r.Whole_Or(a.read_pos, 0));
  p.bit_address_read = r.As<uint8_t>(a.read_bit);
  p.time = r.As<uint32_t>(a.time);
  if (r.Is(a.on_change, True_Word)) p.options |= opt::On_Change;
  if (r.Is(a.on_cmd, True_Word)) p.options |= opt::On_CMD;
  if (r.Is(a.on_timer, True_Word)) p.options |= opt::On_Timer;
  p.readtime = r.As<uint16_t>(a.read_time);
  p.total_bit_length = r.As<uint32_t>(a.total_bit_length);
  p.subindexAccessSupported = r.As<uint8_t>(a.subindex_access);
  p.bit_offset = r.As<uint32_t>(a.bit_offset);
  // Writable comes from the facts just derived from Access.
  if (r.Facts().writable) p.options |= opt::Writable;

  // A missing Value is an empty one, as the channel editor reads it (and
  // writes it back).
  const std::string value = r.Text(a.value) ? r.Text(a.value) : "";
  if (type == String_Type) {
    // A text the gateway writes is given; it is stored as it stands.
    s.IsStr = 1;
    // When declared, the value is only checked: a refused text throws, and the result is unused.
    if (r.Declared_Here(a.value)) r.Read(a.value);
    s.ValueStr = value;
  } else if (type == Octet_String_Type) {
    // The value's bytes: the items' low bytes in order, the rest 0; items beyond them are left out.
    s.IsStr = 2;
    s.ValueOctStr = r.Read(a.value).bytes;
    // Padded with zeros or cut to the length's value bytes.
    s.ValueOctStr.resize(static_cast<size_t>(Value_Bytes_Of(length)), 0);
  } else if (Is_Complex_Value_Type(type)) {
    // 3 marks a record, 4 an array.
    s.IsStr = type == Record_Type ? 3 : 4;
    if (r.Declared_Here(a.value)) {
      // Written: exactly the variable's bytes as hexadecimal pairs.
      s.ValueOctStr = r.Read(a.value).bytes;
    } else {
      // Only read: each pair that is a hexadecimal number, the others 0.
      s.ValueOctStr = Hex_Pairs(value, static_cast<size_t>(Value_Bytes_Of(length)));
    }
  } else if (type == Float_Type) {
    // The float's bit pattern is stored unchanged in the 32-bit field.
    p.value = std::bit_cast<uint32_t>(r.Decimal(a.value));
  } else {
    // A whole number within its device type; a signed one is stored as its two's complement.
    p.value = r.As<uint32_t>(a.value);
  }
}

image::TIO_Link_Process_Data Read_Process_Data(const Entry_Reader& r, bool in) {
  // Inputs and outputs each have their own attribute table, since their declarations differ.
  const Section_Attributes::PD& a = in ? Read_Attributes().pd_in : Read_Attributes().pd_out;
  image::TIO_Link_Process_Data e;
  e.bit_length = r.As<uint32_t>(a.bit_length);
  e.gradient = r.Decimal(a.gradient);
  // An output's offset is a whole number of 16 bits; an input's a decimal number.
  e.offset = in ? r.Decimal(a.offset) : static_cast<float>(r.Whole(a.offset));
  e.unit_code = r.As<uint16_t>(a.unit_code);
  e.Position = r.As<uint16_t>(a.position);
  e.Bit = r.As<uint16_t>(a.bit);
  e.BitOffset = r.As<uint32_t>(a.bit_offset);
  return e;
}

image::TIO_Link_Event Read_Event(const Entry_Reader& r) {
  const Section_Attributes& a = Read_Attributes();
  image::TIO_Link_Event ev;
  ev.time = r.As<uint32_t>(a.event_timeout);
  ev.position = r.As<uint16_t>(a.event_position);
  ev.bit_address = r.As<uint8_t>(a.event_bit);
  ev.code = r.As<uint16_t>(a.event_code);
  return ev;
}

// ---- A port whose device the channel editor cannot use -------------------------------

Stored_Lists Read_Stored_Lists(const pugi::xml_node& port_node, int port, const Entry_Facts& facts,
                               const Byte_Limits& limits, const std::vector<int>& whole_only,
                               const std::string& file) {
  const Section_Attributes& a = Read_Attributes();
  Stored_Lists stored;
  image::TIO_Link_List_Param_ProcessData& l = stored.lists;
  // True only when the Index parses as a whole number listed in whole_only. A missing or
  // unparsable Index gives false.
  auto whole = [&](const char* index) {
    const std::optional<int32_t> i = index ? Parse_Int(index) : std::nullopt;
    return i && std::find(whole_only.begin(), whole_only.end(), *i) != whole_only.end();
  };
  // A flag as the editor reads it: a text that spells neither word is the word the window takes it for.
  auto flag = [&](const Entry_Reader& r, const Attribute& f, const Entry_At& at) {
    // True only when Read_Word gives the true word. Any other reading, missing text included,
    // counts as off.
    return Read_Word(*Domain_Of(f.declarations, facts), r.Text(f), at, nullptr) == True_Word;
  };
  // Reads one entry (`read`): false, with the refusal kept, when a value of it is refused.
  auto entry = [&](Element element, int row, const Entry_Reader& r, const Attribute& key, const Attribute* subindex,
                   auto read) {
    // Entry_Value_Error carries the attribute, its text and the facts it was read with. Other
    // range errors, such as a missing declaration or number, keep only the port's facts.
    Stored_Refusal refusal;
    try {
      read();
      return true;
    } catch (const Entry_Value_Error& e) {
      refusal.attribute = e.Attribute_Name();
      refusal.text = e.Text();
      refusal.facts = e.Facts();
      refusal.message = e.what();
    } catch (const Value_Range_Error& e) {
      refusal.facts = facts;
      refusal.message = e.what();
    }
    refusal.element = element;
    refusal.row = row;
    refusal.key = r.Text(key) ? r.Text(key) : "";
    refusal.subindex = subindex && r.Text(*subindex) ? r.Text(*subindex) : "";
    stored.refusal = std::move(refusal);
    return false;
  };

  bool ok = true;
  For_Rows(port_node.child(Variables), [&](const pugi::xml_node& v, int row) {
    // After the first refusal, every later row of every list is skipped, so at most one refusal is
    // kept.
    if (!ok) return;
    const Entry_At at{&file, port, "parameter", row};
    Entry_Reader r(a.parameter_names.Texts(v), facts, limits, at);
    // A disabled parameter is skipped without being read; it adds no entry and cannot be refused.
    if (!flag(r, a.enable, at)) return;
    // The flags are rewritten as the exact words, because Read_Parameter tests them with Is
    // against True_Word.
    for (const Attribute* f : {&a.on_change, &a.on_cmd, &a.on_timer}) r.Set(*f, Flag_Word(flag(r, *f, at)));
    ok = entry(Element::Variable, row, r, a.index, &a.subindex, [&] {
      image::TIO_Link_Parameter p;
      image::TIO_Link_Param_Str s;
      Read_Parameter(r, facts, whole(r.Text(a.index)), p, s);
      // The file row is kept with the entry, so later messages can name it.
      p.source.row = row;
      l.List_Param.push_back(p);
      l.List_Param_Str.push_back(std::move(s));
    });
  });
  const pugi::xml_node pd = port_node.child(ProcessData);
  // Inputs are read before outputs, and a refusal in the inputs skips the outputs.
  for (const bool in : {true, false}) {
    const Section_Attributes::PD& pa = in ? a.pd_in : a.pd_out;
    std::vector<image::TIO_Link_Process_Data>& entries = in ? l.List_ProDataIn : l.List_ProDataOut;
    For_Rows(pd.child(in ? ProcessDataIn : ProcessDataOut), [&](const pugi::xml_node& d, int row) {
      if (!ok) return;
      const Entry_At at{&file, port, in ? "process-data-in" : "process-data-out", row};
      const Entry_Reader r(pa.names.Texts(d), facts, limits, at);
      ok = entry(in ? Element::PD_In : Element::PD_Out, row, r, pa.variable_id, &pa.subindex, [&] {
        entries.push_back(Read_Process_Data(r, in));
        entries.back().source.row = row;
      });
    });
  }
  For_Rows(port_node.child(Events), [&](const pugi::xml_node& e, int row) {
    if (!ok) return;
    const Entry_At at{&file, port, "event", row};
    const Entry_Reader r(a.event_names.Texts(e), facts, limits, at);
    // Events also need their enable flag; disabled rows take no part.
    if (!flag(r, a.event_enable, at)) return;
    ok = entry(Element::Event, row, r, a.event_code, nullptr, [&] {
      l.List_Events.push_back(Read_Event(r));
      l.List_Events.back().source.row = row;
    });
  });
  // On a refusal, the lists hold the entries read before it, and stored.refusal names the refused
  // one.
  return stored;
}

}  // namespace iolink_file
