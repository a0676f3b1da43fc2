#include "image/IOLink_Section.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>

#include <pugixml.hpp>

#include "image/Bank_Images.h"
#include "image/Image_Error.h"
#include "image/Param_Block.h"
#include "image/Section_Files.h"
#include "image/Rule_Values.h"
#include "iolink/Channel_Build_Opening.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Xml_File.h"
#include "common/UConverters.h"
#include "common/UComon.h"

namespace image {

namespace iof = iolink_file;
using iolink_file::Stored_Text;

iolink_file::Channel_File Read_Channel_File(const std::string& path, const std::string& project_folder) {
  iolink_file::Channel_File file = iolink_file::Channel_File::Read(path, project_folder);
  if (file.Unreadable())
    throw Image_Error(plat::Cannot_Read_Message(path, file.Read_Error()));
  return file;
}

void Clear_IOLink_Lists(IOLink_Channels& channels) {
  channels.IO_Link_Channels.fill(TIO_Link_Channel_Header{});
  for (TIO_Link_List_Param_ProcessData& l : channels.IO_Link_Lists) {
    l.List_Param.clear();
    l.List_ProDataIn.clear();
    l.List_ProDataOut.clear();
    l.List_Events.clear();
  }
  channels.missing_iodds.clear();
}

int Get_Pin4Mode_Code(const std::string& text) {
  if (text == iof::Pin4_IOLink) return 0;
  if (text == iof::Pin4_DIn) return 1;
  if (text == iof::Pin4_DOut) return 2;
  return -1;
}

namespace {

// ---- Reading ------------------------------------------------------------------

using iof::Element;

std::string Port_Name(int port) { return "channel " + std::to_string(port); }

// The attributes the section reads of one kind of element, each found once
// per element in one pass over its attributes (the first of a name counts).
class Attribute_Names {
 public:
  static constexpr size_t Max = 24;
  // The slot of `name` in the texts of an element.
  size_t Add(const char* name) {
    if (names_.size() == Max) throw std::logic_error("too many attributes of one element");
    names_.push_back(name);
    return names_.size() - 1;
  }
  // The texts of `node`'s attributes by slot; null where missing.
  std::array<const char*, Max> Texts(const pugi::xml_node& node) const {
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

 private:
  std::vector<const char*> names_;
};

// An attribute the section reads: its slot and, for a number, its
// declarations (iolink/IOLink_File_Domains.h), looked up once.
struct Attribute {
  Attribute(Attribute_Names& names, Element e, const char* n, bool declared = true)
      : name(n), slot(names.Add(n)) {
    if (declared) declarations = iof::Declarations_Of(e, n);
  }
  const char* name;
  size_t slot;
  std::vector<const iof::Attribute_Domain*> declarations;
};

// Every attribute the section reads, by element.
struct Section_Attributes {
  Attribute_Names port_names;
  Attribute pin4_pos{port_names, Element::IODD_File, iof::Pin4Pos},
      pin4_bit{port_names, Element::IODD_File, iof::Pin4Bit}, pin2_pos{port_names, Element::IODD_File, iof::Pin2Pos},
      pin2_bit{port_names, Element::IODD_File, iof::Pin2Bit}, timeout{port_names, Element::IODD_File, iof::TimeOut},
      file_name{port_names, Element::IODD_File, iof::FileName},
      max_current{port_names, Element::IODD_File, iof::MaxCurrent};
  Attribute_Names parameter_names;
  Attribute enable{parameter_names, Element::Variable, iof::Enable},
      access{parameter_names, Element::Variable, iof::Access, false},
      var_type{parameter_names, Element::Variable, iof::VarType, false},
      on_change{parameter_names, Element::Variable, iof::On_Change},
      on_cmd{parameter_names, Element::Variable, iof::On_CMD},
      on_timer{parameter_names, Element::Variable, iof::On_Timer},
      index{parameter_names, Element::Variable, iof::Index}, subindex{parameter_names, Element::Variable, iof::SubIndex},
      length{parameter_names, Element::Variable, iof::Length},
      total_bit_length{parameter_names, Element::Variable, iof::Total_bit_length},
      subindex_access{parameter_names, Element::Variable, iof::SubindexAccessSupported},
      bit_offset{parameter_names, Element::Variable, iof::Bit_offset},
      value{parameter_names, Element::Variable, iof::Value}, position{parameter_names, Element::Variable, iof::Position},
      bit{parameter_names, Element::Variable, iof::Bit}, time{parameter_names, Element::Variable, iof::Time},
      read_time{parameter_names, Element::Variable, iof::ReadTime},
      read_pos{parameter_names, Element::Variable, iof::ReadPos},
      read_bit{parameter_names, Element::Variable, iof::ReadBit};
  struct PD {
    explicit PD(Element e)
        : bit_length(names, e, iof::BitLength), bit_offset(names, e, iof::BitOffset), unit_code(names, e, iof::UnitCode),
          position(names, e, iof::Position), bit(names, e, iof::Bit), offset(names, e, iof::Offset),
          gradient(names, e, iof::Gradient) {}
    Attribute_Names names;
    Attribute bit_length, bit_offset, unit_code, position, bit, offset, gradient;
  } pd_in{Element::PD_In}, pd_out{Element::PD_Out};
  Attribute_Names event_names;
  Attribute event_enable{event_names, Element::Event, iof::Enable},
      event_code{event_names, Element::Event, iof::Code}, event_timeout{event_names, Element::Event, iof::TimeOut},
      event_position{event_names, Element::Event, iof::Position}, event_bit{event_names, Element::Event, iof::Bit};
};

const Section_Attributes& Attributes() {
  static const Section_Attributes a;
  return a;
}

// The values of one entry as the channel editor holds them, by attribute:
// each number through the declaration that applies, as given, or its
// declared value for a blank. A value its declaration does not take stops
// the build with the range message; the place is named only then.
class Entry_Reader {
 public:
  using Texts = std::array<const char*, Attribute_Names::Max>;
  Entry_Reader(const Texts& texts, const iof::Entry_Facts& facts, const iof::Byte_Limits& limits,
               const iof::Entry_At& at)
      : texts_(texts), facts_(facts), limits_(limits), at_(at) {}

  // The attribute's text as stored; null when missing.
  const char* Text(const Attribute& a) const { return texts_[a.slot]; }
  // Takes the attribute as `text` instead.
  void Set(const Attribute& a, const char* text) { texts_[a.slot] = text; }
  // The text is exactly `word`.
  bool Is(const Attribute& a, const char* word) const { return Text(a) && std::strcmp(Text(a), word) == 0; }

  // Whether a declaration of `a` applies to this entry (the image reads it only then).
  bool Declared_Here(const Attribute& a) const { return iof::Domain_Of(a.declarations, facts_) != nullptr; }

  // The attribute through the declaration that applies; reading one that no
  // declaration covers here is a fault of this reader, and stops the build.
  Domain_Read Read(const Attribute& a) const {
    const iof::Attribute_Domain* d = iof::Domain_Of(a.declarations, facts_);
    try {
      if (!d)
        throw Value_Range_Error("The project file \"" + *at_.file + "\" is read at " + at_.Place().entry + ", " +
                                a.name + ", where no declaration says what it holds.");
      return iof::Read_Stored(*d, Text(a), limits_, facts_, at_);
    } catch (const Value_Range_Error& e) {
      throw Image_Error(e.what());
    }
  }

  // A number: the value, or the declared value of a blank.
  int64_t Whole(const Attribute& a) const {
    const Domain_Read r = Read(a);
    if (!r.has_number) No_Number(a);
    return r.number;
  }

  // A decimal number: the value, or the declared value of a blank.
  float Decimal(const Attribute& a) const {
    const Domain_Read r = Read(a);
    if (!r.has_decimal) No_Number(a);
    return r.decimal;
  }

  // The same where a blank stands for no number: `none` then.
  int64_t Whole_Or(const Attribute& a, int64_t none) const {
    const Domain_Read r = Read(a);
    return r.has_number ? r.number : none;
  }

  // The value in its field: every declared domain lies within the field it
  // is stored in, but for the forms kept as their low bits (-1 for none, a
  // signed device value as its two's complement).
  template <std::integral F>
  F As(const Attribute& a) const {
    return static_cast<F>(Whole(a));
  }

  iof::Entry_Facts& Facts() { return facts_; }

 private:
  std::array<const char*, Attribute_Names::Max> texts_;
  iof::Entry_Facts facts_;
  const iof::Byte_Limits& limits_;
  const iof::Entry_At& at_;

  // A value the reader needs as a number where its declaration gives none.
  [[noreturn]] void No_Number(const Attribute& a) const {
    throw Image_Error("The project file \"" + *at_.file + "\" holds no number at " + at_.Place().entry + ", " + a.name +
                      ".");
  }
};

// RecordT and ArrayT: byte i is the hexadecimal number of characters 2i and
// 2i+1 of the text (those that exist); 0 when there are none or they are no
// hexadecimal digits.
std::vector<uint8_t> Hex_Pairs(const std::string& value, size_t count) {
  const std::u16string units = Utf8_To_Units(value);
  std::vector<uint8_t> bytes(count, 0);
  for (size_t i = 0; i < count && 2 * i < units.size(); ++i) {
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

const char* Flag_Word(bool on) { return on ? iof::True_Word : iof::False_Word; }

void Read_Parameter(Entry_Reader& r, const iof::Entry_Facts& port, bool whole_only, TIO_Link_Parameter& p,
                    TIO_Link_Param_Str& s) {
  const Section_Attributes& a = Attributes();
  // The length first: the value's bytes bound its places.
  const int64_t length = r.Whole(a.length);
  const std::string type = r.Text(a.var_type) ? r.Text(a.var_type) : "";
  r.Facts() = iof::Parameter_Facts(port, r.Text(a.access) ? r.Text(a.access) : "", type, length, whole_only);
  p.bit_length = static_cast<uint16_t>(length);
  p.index = r.As<uint16_t>(a.index);
  p.subindex = r.As<uint8_t>(a.subindex);
  // A blank place is none: 0.
  p.position_write = static_cast<uint16_t>(r.Whole_Or(a.position, 0));
  p.bit_address_write = r.As<uint8_t>(a.bit);
  p.position_read = static_cast<uint16_t>(r.Whole_Or(a.read_pos, 0));
  p.bit_address_read = r.As<uint8_t>(a.read_bit);
  p.time = r.As<uint32_t>(a.time);
  if (r.Is(a.on_change, iof::True_Word)) p.options |= iolink_opt::On_Change;
  if (r.Is(a.on_cmd, iof::True_Word)) p.options |= iolink_opt::On_CMD;
  if (r.Is(a.on_timer, iof::True_Word)) p.options |= iolink_opt::On_Timer;
  p.readtime = r.As<uint16_t>(a.read_time);
  p.total_bit_length = r.As<uint32_t>(a.total_bit_length);
  p.subindexAccessSupported = r.As<uint8_t>(a.subindex_access);
  p.bit_offset = r.As<uint32_t>(a.bit_offset);
  if (r.Facts().writable) p.options |= iolink_opt::Writable;

  // A missing Value is an empty one, as the channel editor reads it (and
  // writes it back).
  const std::string value = r.Text(a.value) ? r.Text(a.value) : "";
  if (type == iof::String_Type) {
    // A text the gateway writes is given; it is stored as it stands.
    s.IsStr = 1;
    if (r.Declared_Here(a.value)) r.Read(a.value);
    s.ValueStr = value;
  } else if (type == iof::Octet_String_Type) {
    // The value's bytes: the items' low bytes in order, the rest 0; items beyond them are left out.
    s.IsStr = 2;
    s.ValueOctStr = r.Read(a.value).bytes;
    s.ValueOctStr.resize(static_cast<size_t>(iof::Value_Bytes_Of(length)), 0);
  } else if (iof::Is_Complex_Value_Type(type)) {
    s.IsStr = type == iof::Record_Type ? 3 : 4;
    if (r.Declared_Here(a.value)) {
      // Written: exactly the variable's bytes as hexadecimal pairs.
      s.ValueOctStr = r.Read(a.value).bytes;
    } else {
      // Only read: each pair that is a hexadecimal number, the others 0.
      s.ValueOctStr = Hex_Pairs(value, static_cast<size_t>(iof::Value_Bytes_Of(length)));
    }
  } else if (type == iof::Float_Type) {
    p.value = std::bit_cast<uint32_t>(r.Decimal(a.value));
  } else {
    // A whole number within its device type; a signed one is stored as its two's complement.
    p.value = r.As<uint32_t>(a.value);
  }
}

TIO_Link_Process_Data Read_Process_Data(const Entry_Reader& r, bool in) {
  const Section_Attributes::PD& a = in ? Attributes().pd_in : Attributes().pd_out;
  TIO_Link_Process_Data e;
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

// A process-data item as the editor holds it.
TIO_Link_Process_Data Read_Process_Data(const TProcDataObjValue& d, bool in, const iof::Entry_Facts& port,
                                        const iof::Byte_Limits& limits, const iof::Entry_At& at) {
  const Section_Attributes::PD& a = in ? Attributes().pd_in : Attributes().pd_out;
  Entry_Reader::Texts texts{};
  texts[a.bit_length.slot] = d.BitLength.c_str();
  texts[a.bit_offset.slot] = d.BitOffset.c_str();
  texts[a.unit_code.slot] = d.unitCode.c_str();
  texts[a.position.slot] = d.position.c_str();
  texts[a.bit.slot] = d.bit.c_str();
  texts[a.offset.slot] = d.offset.c_str();
  texts[a.gradient.slot] = d.gradient.c_str();
  return Read_Process_Data(Entry_Reader(texts, port, limits, at), in);
}

// An enabled event.
TIO_Link_Event Read_Event(const Entry_Reader& r) {
  const Section_Attributes& a = Attributes();
  TIO_Link_Event ev;
  ev.time = r.As<uint32_t>(a.event_timeout);
  ev.position = r.As<uint16_t>(a.event_position);
  ev.bit_address = r.As<uint8_t>(a.event_bit);
  ev.code = r.As<uint16_t>(a.event_code);
  return ev;
}

// A port's list within what the header counts (iof::List_Past_Limit).
void Check_Count(const std::string& file, size_t count, int port, const char* what) {
  const std::string past = iof::List_Past_Limit(count, port, what);
  if (!past.empty()) throw Image_Error("The project file \"" + file + "\" " + past);
}

// Adds a parameter to the port's list; its value's bytes, counted over the
// section, must stay within the bank.
void Add_Parameter(const TIO_Link_Parameter& p, TIO_Link_Param_Str s, int port, size_t& value_bytes,
                   TIO_Link_List_Param_ProcessData& l) {
  value_bytes += s.ValueOctStr.size() + (s.IsStr == 1 ? Utf8_To_Units(s.ValueStr).size() + 1 : 0);
  if (value_bytes > Bank_Buffer_Size)
    throw Does_Not_Fit("IO-Link section", value_bytes, Bank_Buffer_Size,
                       "its parameter values alone pass the end of the bank at parameter " + std::to_string(p.index) +
                           " of IO-Link " + Port_Name(port));
  l.List_Param.push_back(p);
  l.List_Param_Str.push_back(std::move(s));
}

// The parameters, process data and events of a port in IO-Link mode, as the
// channel editor laid them out over its device.
void Read_Lists(const std::string& file, const TChannel_IOLink& ch, int port, const iof::Entry_Facts& facts,
                const iof::Byte_Limits& limits, size_t& value_bytes, TIO_Link_Channel_Header& h,
                TIO_Link_List_Param_ProcessData& l) {
  const Section_Attributes& a = Attributes();
  for (size_t i = 0; i < ch.Var_List.size(); ++i) {
    const TVarObjValue& v = ch.Var_List[i];
    if (!v.Enable) continue;
    const iof::Entry_At at{&file, port, "parameter", iof::Entry_Row(v.Stored_Row, i)};
    Entry_Reader::Texts texts{};
    texts[a.enable.slot] = Flag_Word(v.Enable);
    texts[a.access.slot] = v.Access.c_str();
    texts[a.var_type.slot] = v.VarType.c_str();
    texts[a.on_change.slot] = Flag_Word(v.On_Change);
    texts[a.on_cmd.slot] = Flag_Word(v.On_CMD);
    texts[a.on_timer.slot] = Flag_Word(v.On_Timer);
    texts[a.index.slot] = v.Index.c_str();
    texts[a.subindex.slot] = v.SubIndex.c_str();
    texts[a.length.slot] = v.Dimension.c_str();
    texts[a.total_bit_length.slot] = v.total_bit_length.c_str();
    texts[a.subindex_access.slot] = v.subindexAccessSupported.c_str();
    texts[a.bit_offset.slot] = v.bit_offset.c_str();
    texts[a.value.slot] = v.Value.c_str();
    texts[a.position.slot] = v.Position.c_str();
    texts[a.bit.slot] = v.Bit.c_str();
    texts[a.time.slot] = v.Time.c_str();
    texts[a.read_time.slot] = v.ReadTime.c_str();
    texts[a.read_pos.slot] = v.ReadPos.c_str();
    texts[a.read_bit.slot] = v.ReadBit.c_str();
    Entry_Reader r(texts, facts, limits, at);
    TIO_Link_Parameter p;
    TIO_Link_Param_Str s;
    Read_Parameter(r, facts, v.Whole_Only(), p, s);
    p.source.index = static_cast<int>(i);
    Add_Parameter(p, std::move(s), port, value_bytes, l);
  }
  Check_Count(file, l.List_Param.size(), port, "enabled parameters");
  for (const bool in : {true, false}) {
    std::vector<TIO_Link_Process_Data>& entries = in ? l.List_ProDataIn : l.List_ProDataOut;
    if (const auto& list = ch.PD_List(in))
      for (size_t i = 0; i < list->size(); ++i) {
        const TProcDataObjValue& d = (*list)[i];
        entries.push_back(Read_Process_Data(
            d, in, facts, limits,
            iof::Entry_At{&file, port, in ? "process-data-in" : "process-data-out", iof::Entry_Row(d.Stored_Row, i)}));
        entries.back().source.index = static_cast<int>(i);
      }
    Check_Count(file, entries.size(), port, in ? "process-data-in items" : "process-data-out items");
  }
  // The enabled events are listed.
  for (size_t i = 0; i < ch.Event_List.size(); ++i) {
    const TEventObjValue& e = ch.Event_List[i];
    if (!e.Enable) continue;
    const iof::Entry_At at{&file, port, "event", iof::Entry_Row(e.Stored_Row, i)};
    const std::string code = std::to_string(e.RealCode);
    Entry_Reader::Texts texts{};
    texts[a.event_enable.slot] = Flag_Word(e.Enable);
    texts[a.event_code.slot] = code.c_str();
    texts[a.event_timeout.slot] = e.TimeOut.c_str();
    texts[a.event_position.slot] = e.Position.c_str();
    texts[a.event_bit.slot] = e.Bit.c_str();
    l.List_Events.push_back(Read_Event(Entry_Reader(texts, facts, limits, at)));
    l.List_Events.back().source.index = static_cast<int>(i);
  }
  h.num_param = static_cast<uint8_t>(l.List_Param.size());
  h.num_pd_in = static_cast<uint8_t>(l.List_ProDataIn.size());
  h.num_pd_out = static_cast<uint8_t>(l.List_ProDataOut.size());
  h.num_events = static_cast<uint32_t>(l.List_Events.size());
}

// ---- A port whose device the editor cannot use -------------------------------------

// Element children of `list` (comments and text are no entries).
template <typename Body>
void For_Elements(const pugi::xml_node& list, Body body) {
  for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) body(n);
}

// A flag of a stored entry through its declaration, as the editor reads a
// flag: True or False in any letter case and with blanks around it, False
// where blank or missing; a text that spells neither word stops the build
// with the range message naming the file, the entry and the text.
bool Stored_Flag(const Entry_Reader& r, const Attribute& flag) { return r.Read(flag).text == iof::True_Word; }

// The parameters, process data and events of a port in IO-Link mode whose
// IODD the channel editor cannot use although it is a well-formed file: the
// editor keeps their stored settings unchanged (and checks none of them),
// and the build takes them as stored, each value through its declaration;
// `whole_only` are the variables the device writes only whole, as far as
// its description could be read.
void Read_Stored_Lists(const std::string& file, const pugi::xml_node& port_node, int port,
                       const iof::Entry_Facts& facts, const iof::Byte_Limits& limits,
                       const std::vector<int>& whole_only, size_t& value_bytes, TIO_Link_Channel_Header& h,
                       TIO_Link_List_Param_ProcessData& l) {
  const Section_Attributes& a = Attributes();
  auto whole = [&](const char* index) {
    const std::optional<int32_t> i = index ? Parse_Int(index) : std::nullopt;
    return i && std::find(whole_only.begin(), whole_only.end(), *i) != whole_only.end();
  };
  int row = 0;  // rows as the file holds them
  For_Elements(port_node.child(iof::Variables), [&](const pugi::xml_node& v) {
    const iof::Entry_At at{&file, port, "parameter", ++row};
    Entry_Reader r(a.parameter_names.Texts(v), facts, limits, at);
    if (!Stored_Flag(r, a.enable)) return;
    for (const Attribute* flag : {&a.on_change, &a.on_cmd, &a.on_timer}) r.Set(*flag, Flag_Word(Stored_Flag(r, *flag)));
    TIO_Link_Parameter p;
    TIO_Link_Param_Str s;
    Read_Parameter(r, facts, whole(r.Text(a.index)), p, s);
    p.source.row = row;
    Add_Parameter(p, std::move(s), port, value_bytes, l);
  });
  Check_Count(file, l.List_Param.size(), port, "enabled parameters");
  const pugi::xml_node pd = port_node.child(iof::ProcessData);
  for (const bool in : {true, false}) {
    const Section_Attributes::PD& pa = in ? a.pd_in : a.pd_out;
    std::vector<TIO_Link_Process_Data>& entries = in ? l.List_ProDataIn : l.List_ProDataOut;
    row = 0;
    For_Elements(pd.child(in ? iof::ProcessDataIn : iof::ProcessDataOut), [&](const pugi::xml_node& d) {
      const iof::Entry_At at{&file, port, in ? "process-data-in" : "process-data-out", ++row};
      entries.push_back(Read_Process_Data(Entry_Reader(pa.names.Texts(d), facts, limits, at), in));
      entries.back().source.row = row;
      // The item's bytes end inside its area.
      try {
        iof::Check_Item_In_Area(entries.back().Position, entries.back().bit_length, in, limits, at);
      } catch (const Value_Range_Error& error) {
        throw Image_Error(error.what());
      }
    });
    Check_Count(file, entries.size(), port, in ? "process-data-in items" : "process-data-out items");
  }
  row = 0;
  For_Elements(port_node.child(iof::Events), [&](const pugi::xml_node& e) {
    const iof::Entry_At at{&file, port, "event", ++row};
    const Entry_Reader r(a.event_names.Texts(e), facts, limits, at);
    if (!Stored_Flag(r, a.event_enable)) return;
    l.List_Events.push_back(Read_Event(r));
    l.List_Events.back().source.row = row;
  });
  h.num_param = static_cast<uint8_t>(l.List_Param.size());
  h.num_pd_in = static_cast<uint8_t>(l.List_ProDataIn.size());
  h.num_pd_out = static_cast<uint8_t>(l.List_ProDataOut.size());
  h.num_events = static_cast<uint32_t>(l.List_Events.size());
}

}  // namespace

IOLink_Channels Read_IOLink_Channels(const IOLink_Inputs& in) {
  const int model = in.model >= 0 ? in.model : Device_Model;
  const bool x_family = Is_X_Family(model);
  IOLink_Channels t;
  Clear_IOLink_Lists(t);
  t.all_ports_present = x_family;
  for (TIO_Link_Channel_Header& h : t.IO_Link_Channels) h.channel = x_family ? 0 : -1;

  // The file as the channel editor opens it: laid over the ports' devices,
  // placed where the editor places every position itself. What its OK
  // refuses, or what it shows as another value, stops the build in its words.
  // The table keeps both: a reader names its entries as the editor does.
  t.file = std::make_shared<const iolink_file::Channel_File>(Read_Channel_File(in.channel_file, in.project_folder));
  t.editor = std::make_shared<TIOLink_Set_Access>(TIOLink_Set_Access::Project{model, in.project_folder, in.stadef_folder});
  const iolink_file::Channel_File& file = *t.file;
  TIOLink_Set_Access& ed = *t.editor;
  const std::string refusal = iof::Open_For_Build(ed, file, in.setting, in.limits, in.channel_file);
  if (!refusal.empty()) throw Image_Error(refusal);

  const Section_Attributes& a = Attributes();
  size_t value_bytes = 0;
  for (size_t k = 0; k < ed.Channels.size() && k < static_cast<size_t>(IOLink_Port_Count); ++k) {
    const TChannel_IOLink& ch = ed.Channels[k];
    const int port = static_cast<int>(k) + 1;
    const int mode = Get_Pin4Mode_Code(ch.Pin4Mode);
    if (mode < 0) continue;
    TIO_Link_Channel_Header& h = t.IO_Link_Channels[k];
    h.channel = port;
    h.pin4_mode = static_cast<uint8_t>(mode);
    // The port's class, mode and pin 2 as the channel editor holds them.
    const iof::Entry_Facts facts = iof::Port_Facts(ch.Pin4Mode, ch.TypeA, ch.ReadPin2, x_family);
    const iof::Entry_At at{&in.channel_file, port};
    Entry_Reader::Texts texts{};
    texts[a.pin4_pos.slot] = ch.Pin4_Pos.c_str();
    texts[a.pin4_bit.slot] = ch.Pin4_Bit.c_str();
    texts[a.pin2_pos.slot] = ch.Pin2_Pos.c_str();
    texts[a.pin2_bit.slot] = ch.Pin2_Bit.c_str();
    texts[a.timeout.slot] = ch.TimeOut.c_str();
    texts[a.file_name.slot] = ch.IODD_File.c_str();
    texts[a.max_current.slot] = ch.MaxCurrent.c_str();
    const Entry_Reader r(texts, facts, in.limits, at);
    h.pin4_pos = r.As<uint16_t>(a.pin4_pos);
    h.pin4_bit = r.As<uint16_t>(a.pin4_bit);
    h.pin4_inv = ch.Pin4_Inv == iof::Yes_Word ? 1 : 0;
    if (facts.pin2_read) h.flags |= 0x01;
    h.pin2_pos = r.As<uint16_t>(a.pin2_pos);
    h.pin2_bit = r.As<uint16_t>(a.pin2_bit);
    h.pin2_inv = ch.Pin2_Inv == iof::Yes_Word ? 1 : 0;
    h.pin2_in_type = ch.Pin2_In_Type == "PNP (Pull Down)" ? 1 : ch.Pin2_In_Type == "NPN (Pull UP)" ? 2 : 0;
    if (x_family) {
      // A class-B port in IO-Link mode has its current limit chosen.
      h.port_options = Str_To_Current_Limit(ch.MaxCurrent) & 0x0F;
      if (!facts.class_a) h.port_options |= 0x10;
      if (ch.ResetOnInvalidData == iof::Yes_Word) h.flags |= 0x02;
    }
    if (mode != 0) continue;

    // A port in IO-Link mode names its device.
    r.Read(a.file_name);
    h.timeout = r.As<uint16_t>(a.timeout);
    const TIODD* device = k < ed.IODD_List.size() ? ed.IODD_List[k].get() : nullptr;
    if (!device) {
      // The editor keeps its stored settings. A device the project lacks: the
      // port is written without them; one whose description is well-formed
      // though not of a device: with them, as stored.
      const std::string path = Project_IODD_File(in.project_folder, ch.IODD_File);
      if (path.empty()) {
        t.missing_iodds.push_back({port, ch.IODD_File});
        continue;
      }
      TIODD iodd;
      iodd.StandardDef_Path = in.stadef_folder;
      if (!iodd.Decode_IODD(path, false, false) && !iodd.Well_Formed())
        throw Image_Error("The IODD file \"" + path + "\" of IO-Link " + Port_Name(port) +
                          " cannot be read: " + iodd.Decode_Error() + ".");
      h.bit_rate = Fit<uint8_t>(iodd.PhysicalLayer.Get_BitRate(), {path, "its physical layer"}, "bitrate (COM)");
      h.min_cycle_time =
          Fit<uint32_t>(iodd.PhysicalLayer.Get_MinCycleTime(), {path, "its physical layer"}, "minCycleTime");
      Read_Stored_Lists(in.channel_file, file.Channels()[k].node, port, facts, in.limits, Whole_Only_Variables(iodd),
                        value_bytes, h, t.IO_Link_Lists[k]);
      continue;
    }
    const std::string physical = Project_IODD_File(in.project_folder, ch.IODD_File);
    h.bit_rate = Fit<uint8_t>(device->PhysicalLayer.Get_BitRate(), {physical, "its physical layer"}, "bitrate (COM)");
    h.min_cycle_time =
        Fit<uint32_t>(device->PhysicalLayer.Get_MinCycleTime(), {physical, "its physical layer"}, "minCycleTime");
    Read_Lists(in.channel_file, ch, port, facts, in.limits, value_bytes, h, t.IO_Link_Lists[k]);
  }
  return t;
}

void Process_Data_Ends(const IOLink_Channels& t, int port_count, uint32_t& in_end, uint32_t& out_end) {
  in_end = out_end = 0;
  for (int i = 0; i < port_count && i < IOLink_Port_Count; ++i) {
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[static_cast<size_t>(i)];
    for (const TIO_Link_Process_Data& d : l.List_ProDataIn)
      in_end = std::max(in_end, static_cast<uint32_t>(iof::Item_End(d.Position, d.bit_length)));
    for (const TIO_Link_Process_Data& d : l.List_ProDataOut)
      out_end = std::max(out_end, static_cast<uint32_t>(iof::Item_End(d.Position, d.bit_length)));
  }
}

// ---- Writing ------------------------------------------------------------------

namespace {

// The first pass: every list and value with its gateway address.
struct Layout {
  std::array<TIO_Link_Channel_Header, IOLink_Port_Count> headers;
  std::array<std::vector<TIO_Link_Parameter>, IOLink_Port_Count> params;
  std::array<std::vector<std::string>, IOLink_Port_Count> texts;  // 8-bit, in list order
  uint32_t channel_count = 0;
  uint32_t size = 0;
};

Layout Lay_Out(const IOLink_Channels& t, uint32_t address) {
  Layout a;
  a.headers = t.IO_Link_Channels;
  uint32_t running = address;
  for (int i = 0; i < IOLink_Port_Count; ++i)
    if (t.Present(i)) {
      ++a.channel_count;
      running += IOLink_Header_Size;
    }
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[i];
    TIO_Link_Channel_Header& h = a.headers[i];
    h.param_address = running;
    running += IOLink_Param_Size * static_cast<uint32_t>(l.List_Param.size());
    h.pd_in_address = running;
    running += IOLink_Process_Data_Size * static_cast<uint32_t>(l.List_ProDataIn.size());
    h.pd_out_address = running;
    running += IOLink_Process_Data_Size * static_cast<uint32_t>(l.List_ProDataOut.size());
    h.events_address = running;
    running += IOLink_Event_Size * static_cast<uint32_t>(l.List_Events.size());
  }
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[i];
    a.params[i] = l.List_Param;
    for (size_t k = 0; k < a.params[i].size() && k < l.List_Param_Str.size(); ++k) {
      const TIO_Link_Param_Str& s = l.List_Param_Str[k];
      TIO_Link_Parameter& p = a.params[i][k];
      if (s.IsStr == 1) {
        a.texts[i].push_back(Text_To_8Bit(s.ValueStr));
        p.value = running;
        running += static_cast<uint32_t>(a.texts[i].back().size()) + 1;
        p.options |= iolink_opt::Text;
      } else if (s.IsStr >= 2) {
        p.value = running;
        running += static_cast<uint32_t>(s.ValueOctStr.size());
        p.options |= iolink_opt::Byte_Array;
      }
    }
  }
  a.size = running - address;
  return a;
}

void Zeros(LE_Writer& w, int n) {
  for (int i = 0; i < n; ++i) w.U8(0);
}

// What passes the end of a bank that has room for only the first `room`
// bytes of the section, in the section's order: the headers, the lists port
// by port, the values port by port.
std::string Past_The_End(const IOLink_Channels& t, const Layout& a, uint64_t room) {
  uint64_t end = 0;
  const auto passes = [&](uint64_t bytes) { return room < (end += bytes); };
  for (int i = 0; i < IOLink_Port_Count; ++i)
    if (t.Present(i) && passes(IOLink_Header_Size)) return "the header of IO-Link " + Port_Name(i + 1) + " passes the end of the bank";
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[i];
    const std::string port = "IO-Link " + Port_Name(static_cast<int>(i) + 1) + " pass the end of the bank";
    if (passes(uint64_t{IOLink_Param_Size} * l.List_Param.size())) return "the parameter entries of " + port;
    if (passes(uint64_t{IOLink_Process_Data_Size} * l.List_ProDataIn.size()))
      return "the process-data-in entries of " + port;
    if (passes(uint64_t{IOLink_Process_Data_Size} * l.List_ProDataOut.size()))
      return "the process-data-out entries of " + port;
    if (passes(uint64_t{IOLink_Event_Size} * l.List_Events.size())) return "the event entries of " + port;
  }
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[i];
    uint64_t values = 0;
    for (const std::string& text : a.texts[i]) values += text.size() + 1;
    for (size_t k = 0; k < a.params[i].size() && k < l.List_Param_Str.size(); ++k)
      if (l.List_Param_Str[k].IsStr >= 2) values += l.List_Param_Str[k].ValueOctStr.size();
    if (passes(values)) return "the parameter values of IO-Link " + Port_Name(static_cast<int>(i) + 1) + " pass the end of the bank";
  }
  return {};
}

// The second pass: the bytes, after the room for all of them is checked.
void Write_Bytes(const IOLink_Channels& t, const Layout& a, LE_Writer& w) {
  if (a.size == 0) return;
  if (!w.Fits(a.size))
    w.Room(a.size, Past_The_End(t, a, w.Bank_Room() > w.Offset() ? w.Bank_Room() - w.Offset() : 0));
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_Channel_Header& h = a.headers[i];
    w.U8(h.bit_rate);
    w.U8(h.num_param);
    w.U8(h.num_pd_in);
    w.U8(h.num_pd_out);
    w.U8(h.pin2_in_type);
    Zeros(w, 8);
    w.U8(h.port_options);
    w.U16(h.timeout);
    w.U32(h.min_cycle_time);
    w.U32(h.param_address);
    w.U32(h.pd_in_address);
    w.U32(h.pd_out_address);
    w.U32(static_cast<uint32_t>(h.channel));
    w.U8(h.flags);
    w.U8(h.pin4_mode);
    w.U16(h.pin2_pos);
    w.U16(h.pin4_pos);
    w.U16(h.pin2_bit);
    w.U16(h.pin4_bit);
    w.U8(h.pin2_inv);
    w.U8(h.pin4_inv);
    w.U32(h.num_events);
    w.U32(h.events_address);
  }
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[i];
    for (const TIO_Link_Parameter& p : a.params[i]) {
      w.U16(p.index);
      w.U8(p.subindex);
      w.U8(p.options);
      w.U32(p.value);
      w.U16(p.position_read);
      w.U8(p.bit_address_read);
      w.U8(p.bit_address_write);
      w.U16(p.position_write);
      w.U16(p.bit_length);
      w.U32(p.time);
      w.U32(p.counter);
      w.U32(p.total_bit_length);
      w.U8(p.subindexAccessSupported);
      w.U8(p.spare);
      w.U16(p.readtime);
      w.U32(p.bit_offset);
    }
    for (const auto* list : {&l.List_ProDataIn, &l.List_ProDataOut})
      for (const TIO_Link_Process_Data& d : *list) {
        w.U32(std::bit_cast<uint32_t>(d.gradient));
        w.U16(d.unit_code);
        w.U16(d.options);
        w.U32(d.BitOffset);
        w.U32(std::bit_cast<uint32_t>(d.offset));
        w.U32(d.bit_length);
        w.U16(d.Position);
        w.U16(d.Bit);
      }
    for (const TIO_Link_Event& e : l.List_Events) {
      w.U32(e.time);
      w.U16(e.code);
      w.U16(e.position);
      w.U8(e.bit_address);
      Zeros(w, 3);
    }
  }
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[i];
    size_t text = 0;
    for (size_t k = 0; k < a.params[i].size() && k < l.List_Param_Str.size(); ++k) {
      const TIO_Link_Param_Str& s = l.List_Param_Str[k];
      if (s.IsStr == 1) {
        for (char c : a.texts[i][text++]) w.U8(static_cast<uint8_t>(c));
        w.U8(0);
      } else if (s.IsStr >= 2) {
        for (uint8_t b : s.ValueOctStr) w.U8(b);
      }
    }
  }
}

}  // namespace

std::vector<uint8_t> IOLink_Section_Bytes(const IOLink_Channels& t, uint32_t address, uint32_t& channel_count) {
  const Layout a = Lay_Out(t, address);
  channel_count = a.channel_count;
  std::vector<uint8_t> out(a.size, 0);
  LE_Writer w(out, 0, a.size == 0 ? 0 : a.size - 1, "IO-Link section");
  Write_Bytes(t, a, w);
  return out;
}

uint32_t Serialize_IOLink_Section(const IOLink_Channels& channels, uint32_t address, uint32_t offset,
                                  std::vector<uint8_t>& buffer, uint32_t limit) {
  const Layout a = Lay_Out(channels, address);
  LE_Writer w(buffer, offset, limit, "IO-Link section");
  Write_Bytes(channels, a, w);
  Put_U32(pb::IOLink_Channel_Count, a.channel_count);
  return w.Offset();
}

}  // namespace image
