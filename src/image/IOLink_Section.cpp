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
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Xml_File.h"
#include "common/UConverters.h"

namespace image {

namespace iof = iolink_file;
using iolink_file::Stored_Text;

iolink_file::Channel_File Read_Channel_File(const std::string& path, const std::string& project_folder) {
  iolink_file::Channel_File file = iolink_file::Channel_File::Read(path, project_folder);
  if (file.Unreadable())
    throw Image_Error(plat::Cannot_Read_Message(path, file.Read_Error()) + " No configuration image was written.");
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
  Attribute enable{parameter_names, Element::Variable, iof::Enable, false},
      access{parameter_names, Element::Variable, iof::Access, false},
      var_type{parameter_names, Element::Variable, iof::VarType, false},
      on_change{parameter_names, Element::Variable, iof::On_Change, false},
      on_cmd{parameter_names, Element::Variable, iof::On_CMD, false},
      on_timer{parameter_names, Element::Variable, iof::On_Timer, false},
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
  Attribute event_enable{event_names, Element::Event, iof::Enable, false},
      event_code{event_names, Element::Event, iof::Code}, event_timeout{event_names, Element::Event, iof::TimeOut},
      event_position{event_names, Element::Event, iof::Position}, event_bit{event_names, Element::Event, iof::Bit};
};

const Section_Attributes& Attributes() {
  static const Section_Attributes a;
  return a;
}

// The attributes of one element of the channel file: each number through
// the declaration that applies, as given, or its declared value for a blank
// or a missing attribute. A value its declaration does not take stops the
// build with the range message; the place is named only then.
class Entry_Reader {
 public:
  Entry_Reader(const pugi::xml_node& node, const Attribute_Names& names, const iof::Entry_Facts& facts,
               const iof::Byte_Limits& limits, const iof::Entry_At& at)
      : texts_(names.Texts(node)), facts_(facts), limits_(limits), at_(at) {}

  // The attribute's text as stored; null when missing.
  const char* Text(const Attribute& a) const { return texts_[a.slot]; }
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
      throw Image_Error(std::string(e.what()) + " No configuration image was written.");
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
                      ". No configuration image was written.");
  }
};

bool Is(const pugi::xml_node& n, const char* name, const char* value) {
  return Stored_Text(n, name) == value;
}

// Element children of `list` (comments and text are no entries).
template <typename Body>
void For_Elements(const pugi::xml_node& list, Body body) {
  for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) body(n);
}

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

// The variables a port's device writes only whole (Whole_Only_Variables of
// its description), sorted.
using Whole_Only_Set = std::vector<int>;

bool Whole_Only(const Whole_Only_Set& set, const char* index) {
  const std::optional<int32_t> i = index ? Parse_Int(index) : std::nullopt;
  return i && std::binary_search(set.begin(), set.end(), *i);
}

void Read_Parameter(Entry_Reader& r, const iof::Entry_Facts& port, const Whole_Only_Set& whole_only,
                    TIO_Link_Parameter& p, TIO_Link_Param_Str& s) {
  const Section_Attributes& a = Attributes();
  // The length first: the value's bytes bound its places.
  const int64_t length = r.Whole(a.length);
  const std::string type = r.Text(a.var_type) ? r.Text(a.var_type) : "";
  r.Facts() = iof::Parameter_Facts(port, r.Text(a.access) ? r.Text(a.access) : "", type, length,
                                   Whole_Only(whole_only, r.Text(a.index)));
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

TIO_Link_Process_Data Read_Process_Data(const pugi::xml_node& d, bool in, const iof::Entry_Facts& port,
                                        const iof::Byte_Limits& limits, const iof::Entry_At& at) {
  const Section_Attributes::PD& a = in ? Attributes().pd_in : Attributes().pd_out;
  const Entry_Reader r(d, a.names, port, limits, at);
  TIO_Link_Process_Data e;
  e.bit_length = r.As<uint32_t>(a.bit_length);
  e.gradient = r.Decimal(a.gradient);
  // An output's offset is a whole number of 16 bits; an input's a decimal number.
  e.offset = in ? r.Decimal(a.offset) : static_cast<float>(r.Whole(a.offset));
  e.unit_code = r.As<uint16_t>(a.unit_code);
  e.Position = r.As<uint16_t>(a.position);
  e.Bit = r.As<uint16_t>(a.bit);
  e.BitOffset = r.As<uint32_t>(a.bit_offset);
  // The item's bytes end inside its area, as the channel editor's layout check takes them.
  try {
    iof::Check_Item_In_Area(e.Position, e.bit_length, in, limits, at);
  } catch (const Value_Range_Error& error) {
    throw Image_Error(std::string(error.what()) + " No configuration image was written.");
  }
  return e;
}

void Check_Count(size_t count, int port, const char* what) {
  if (count > IOLink_Max_List_Entries)
    throw Image_Error("IO-Link " + Port_Name(port) + " has " + std::to_string(count) + " " + what +
                      "; a channel can hold at most " + std::to_string(IOLink_Max_List_Entries) +
                      ". No configuration image was written.");
}

// What the image takes of the IODDs of one build, each file decoded once:
// the bit rate and minimum cycle time, and the variables the device writes
// only whole (the channel file does not tell them from the others).
struct Device_Facts {
  int bit_rate = 0;
  int cycle = 0;
  Whole_Only_Set whole_only;
};

class Device_Cache {
 public:
  explicit Device_Cache(std::string stadef) : stadef_(std::move(stadef)) {}

  // Throws Image_Error when the file is not well-formed XML; a description
  // the decoder refuses gives whatever it read.
  const Device_Facts& Of(const std::string& path, int port) {
    const auto it = devices_.find(path);
    if (it != devices_.end()) return it->second;
    TIODD iodd;
    iodd.StandardDef_Path = stadef_;
    if (!iodd.Decode_IODD(path, false, false) && !iodd.Well_Formed())
      throw Image_Error("The IODD file \"" + path + "\" of IO-Link " + Port_Name(port) +
                        " cannot be read: " + iodd.Decode_Error() + ". No configuration image was written.");
    Device_Facts d{iodd.PhysicalLayer.Get_BitRate(), iodd.PhysicalLayer.Get_MinCycleTime(), Whole_Only_Variables(iodd)};
    std::sort(d.whole_only.begin(), d.whole_only.end());
    return devices_.emplace(path, std::move(d)).first->second;
  }

 private:
  std::string stadef_;
  std::map<std::string, Device_Facts> devices_;
};

// The process data of one direction of a port laid out after the ports
// before it (iof::Port_Layout); refused with the first item that starts too
// early.
void Lay_Out_Items(iof::Port_Layout& layout, bool in, const std::vector<std::pair<int64_t, int64_t>>& items,
                   const std::string& file, int port) {
  const std::optional<int64_t> start = layout.Process_Data(in, items);
  if (!start) return;
  size_t row = 0;
  while (row < items.size() && items[row].first >= *start) ++row;
  const char* direction = in ? "in" : "out";
  throw Image_Error("The project file \"" + file + "\" holds a value that does not fit: " + Port_Name(port) +
                    ", process-data-" + direction + " row " + std::to_string(row + 1) + ", " + iof::Position + " = " +
                    std::to_string(row < items.size() ? items[row].first : 0) + ": the process data " + direction +
                    " of a channel starts at byte " + std::to_string(*start) +
                    " or later, after the data of the channels before it. No configuration image was written.");
}

void Read_Lists(const std::string& file, const pugi::xml_node& port_node, int port, const iof::Entry_Facts& facts,
                const iof::Byte_Limits& limits, const Whole_Only_Set& whole_only, iof::Port_Layout& layout,
                size_t& value_bytes, TIO_Link_Channel_Header& h, TIO_Link_List_Param_ProcessData& l) {
  int row = 0;  // rows as the channel editor shows them: enabled or not
  const Section_Attributes& a = Attributes();
  std::vector<iof::Item_State> items;
  For_Elements(port_node.child(iof::Variables), [&](const pugi::xml_node& v) {
    ++row;
    const iof::Entry_At at{&file, port, "parameter", row};
    Entry_Reader r(v, a.parameter_names, facts, limits, at);
    const bool enabled = r.Is(a.enable, iof::True_Word);
    items.push_back({r.Text(a.index) ? r.Text(a.index) : "", r.Text(a.subindex) ? r.Text(a.subindex) : "", enabled,
                     Whole_Only(whole_only, r.Text(a.index))});
    if (!enabled) return;
    TIO_Link_Parameter p;
    TIO_Link_Param_Str s;
    Read_Parameter(r, facts, whole_only, p, s);
    value_bytes += s.ValueOctStr.size() + (s.IsStr == 1 ? Utf8_To_Units(s.ValueStr).size() + 1 : 0);
    if (value_bytes > Bank_Buffer_Size)
      throw Does_Not_Fit("IO-Link section", value_bytes, Bank_Buffer_Size,
                         "its parameter values alone pass the end of the bank at parameter " + std::to_string(p.index) +
                             " of IO-Link " + Port_Name(port));
    l.List_Param.push_back(p);
    l.List_Param_Str.push_back(std::move(s));
  });
  Check_Count(l.List_Param.size(), port, "enabled parameters");
  // A variable its device writes only whole: all its items or none.
  if (const std::optional<std::string> partly = iof::Partly_Enabled_Variable(items))
    throw Image_Error("The project file \"" + file + "\" enables some items of variable " + *partly + " of IO-Link " +
                      Port_Name(port) + " and not others: its device writes the variable only whole, so its items "
                      "are all enabled or all disabled. No configuration image was written.");
  const pugi::xml_node pd = port_node.child(iof::ProcessData);
  for (const bool in : {true, false}) {
    const char* list = in ? "process-data-in" : "process-data-out";
    std::vector<TIO_Link_Process_Data>& entries = in ? l.List_ProDataIn : l.List_ProDataOut;
    std::vector<std::pair<int64_t, int64_t>> places;
    row = 0;
    For_Elements(pd.child(in ? iof::ProcessDataIn : iof::ProcessDataOut), [&](const pugi::xml_node& d) {
      entries.push_back(Read_Process_Data(d, in, facts, limits, iof::Entry_At{&file, port, list, ++row}));
      places.emplace_back(entries.back().Position, entries.back().bit_length);
    });
    Check_Count(entries.size(), port, in ? "process-data-in items" : "process-data-out items");
    Lay_Out_Items(layout, in, places, file, port);
  }
  // Events, enabled or not, as the editor checks them; the enabled ones are listed.
  row = 0;
  For_Elements(port_node.child(iof::Events), [&](const pugi::xml_node& e) {
    ++row;
    const iof::Entry_At at{&file, port, "event", row};
    const Entry_Reader r(e, a.event_names, facts, limits, at);
    TIO_Link_Event ev;
    ev.time = r.As<uint32_t>(a.event_timeout);
    ev.position = r.As<uint16_t>(a.event_position);
    ev.bit_address = r.As<uint8_t>(a.event_bit);
    layout.Input_Bit(ev.position);
    if (!r.Is(a.event_enable, iof::True_Word)) return;
    ev.code = r.As<uint16_t>(a.event_code);
    l.List_Events.push_back(ev);
  });
  h.num_param = static_cast<uint8_t>(l.List_Param.size());
  h.num_pd_in = static_cast<uint8_t>(l.List_ProDataIn.size());
  h.num_pd_out = static_cast<uint8_t>(l.List_ProDataOut.size());
  h.num_events = static_cast<uint32_t>(l.List_Events.size());
}

}  // namespace

IOLink_Channels Read_IOLink_Channels(const IOLink_Inputs& in) {
  IOLink_Channels t;
  Clear_IOLink_Lists(t);
  t.all_ports_present = in.x_family;
  for (TIO_Link_Channel_Header& h : t.IO_Link_Channels) h.channel = in.x_family ? 0 : -1;

  const iolink_file::Channel_File file = Read_Channel_File(in.channel_file, in.project_folder);
  Device_Cache devices(in.stadef_folder);
  const Section_Attributes& a = Attributes();
  iof::Port_Layout layout(in.limits);
  size_t value_bytes = 0;
  for (const iolink_file::Stored_Channel& c : file.Channels()) {
    if (c.port > IOLink_Port_Count) break;  // the section has room for 8 ports
    const int mode = Get_Pin4Mode_Code(c.pin4_mode);
    if (!c.iodd_file || mode < 0) continue;
    const pugi::xml_node& f = c.iodd_file;
    TIO_Link_Channel_Header& h = t.IO_Link_Channels[static_cast<size_t>(c.port - 1)];
    h.channel = c.port;
    h.pin4_mode = static_cast<uint8_t>(mode);
    // The port's class, mode and pin 2 as the channel editor takes them.
    const iof::Entry_Facts facts = iof::Port_Facts(f, c.port, in.classes);
    const iof::Entry_At at{&in.channel_file, c.port};
    const Entry_Reader r(f, a.port_names, facts, in.limits, at);
    h.pin4_pos = r.As<uint16_t>(a.pin4_pos);
    h.pin4_bit = r.As<uint16_t>(a.pin4_bit);
    h.pin4_inv = Is(f, iof::Pin4Inv, iof::Yes_Word) ? 1 : 0;
    if (facts.pin2_read) h.flags |= 0x01;
    h.pin2_pos = r.As<uint16_t>(a.pin2_pos);
    h.pin2_bit = r.As<uint16_t>(a.pin2_bit);
    h.pin2_inv = Is(f, iof::Pin2Inv, iof::Yes_Word) ? 1 : 0;
    const std::string in_type = Stored_Text(f, iof::Pin2InType);
    h.pin2_in_type = in_type == "PNP (Pull Down)" ? 1 : in_type == "NPN (Pull UP)" ? 2 : 0;
    if (in.x_family) {
      // A class-B port in IO-Link mode has its current limit chosen.
      const std::string current = r.Declared_Here(a.max_current)
                                      ? r.Read(a.max_current).text
                                      : iof::Loaded_Text(Element::IODD_File, iof::MaxCurrent, f);
      h.port_options = Str_To_Current_Limit(current) & 0x0F;
      if (!facts.class_a) h.port_options |= 0x10;
      if (Is(f, iof::ResetOnInvalidData, iof::Yes_Word)) h.flags |= 0x02;
    }
    if (mode != 0) continue;

    // A port in IO-Link mode names its device.
    r.Read(a.file_name);
    h.timeout = r.As<uint16_t>(a.timeout);
    layout.Begin_Port();
    if (c.iodd_path.empty()) {
      t.missing_iodds.push_back({c.port, c.file_name});
    } else {
      const Device_Facts& device = devices.Of(c.iodd_path, c.port);
      h.bit_rate = Fit<uint8_t>(device.bit_rate, {c.iodd_path, "its physical layer"}, "bitrate (COM)");
      h.min_cycle_time = Fit<uint32_t>(device.cycle, {c.iodd_path, "its physical layer"}, "minCycleTime");
      Read_Lists(in.channel_file, c.node, c.port, facts, in.limits, device.whole_only, layout, value_bytes, h,
                 t.IO_Link_Lists[static_cast<size_t>(c.port - 1)]);
    }
    if (facts.pin2_read) layout.Input_Bit(h.pin2_pos);
    layout.End_Port();
  }
  for (const bool input : {true, false}) {
    if (input ? !layout.In_Passes() : !layout.Out_Passes()) continue;
    throw Image_Error("The project file \"" + in.channel_file + "\" holds more data than the gateway's " +
                      (input ? "input" : "output") + " area takes: the data of the IO-Link channels end at byte " +
                      std::to_string(input ? layout.In_End() : layout.Out_End()) + ", past its " +
                      std::to_string(input ? in.limits.in : in.limits.out) +
                      " bytes. No configuration image was written.");
  }
  return t;
}

std::string Missing_IODD_Warning(const IOLink_Channels& t) {
  if (t.missing_iodds.empty()) return std::string();
  std::string list;
  for (const IOLink_Missing_IODD& m : t.missing_iodds) {
    if (!list.empty()) list += ", ";
    list += Port_Name(m.port) + " (\"" + m.file_name + "\")";
  }
  return "The IODD files of these IO-Link channels are not in the project's IODD folder: " + list +
         ". These channels are written with their pins and time-out only, without bit rate, cycle time, "
         "parameters, process data and events.";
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
