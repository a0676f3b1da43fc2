#include "iolink/IOLink_File_Domains.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "iolink/IOLink_File_Names.h"
#include "iolink/IO_Configuration_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"

namespace iolink_file {

namespace {

// A signed device value is stored as its two's complement: the 32-bit value
// field holds -2147483648 to 4294967295 (-1 and 4294967295 are the same bytes).
Value_Domain Device_Value() {
  return Whole(std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max());
}

std::vector<Attribute_Domain> Make_Channel_Domains() {
  using E = Element;
  const std::vector<std::string> io_link = {Pin4_IOLink};
  const std::vector<std::string> din = {Pin4_DIn};
  const std::vector<std::string> dout = {Pin4_DOut};
  const std::vector<std::string> pins = {Pin4_DIn, Pin4_DOut};
  const Value_Domain u8 = Whole_Field<uint8_t>().Default(0);
  const Value_Domain u16 = Whole_Field<uint16_t>().Default(0);
  const Value_Domain u32 = Whole_Field<uint32_t>().Default(0);
  const Value_Domain position = Whole(0, 65535);  // its bound is an area's
  const Value_Domain start_bit = Whole(0, 7).Required();
  // The words: a flag of the editor's boxes, a "Y"/"N" choice, the current limits the gateway
  // knows (blank: none chosen).
  const Value_Domain flag = Items({True_Word, False_Word}).Default(False_Word);
  const Value_Domain yes_no = Items({Yes_Word, No_Word}).Default(No_Word);
  const Value_Domain current = Items(std::vector<std::string>(Current_Limit_Texts.begin(), Current_Limit_Texts.end()));
  return {
      // ---- The words of a port (missing or blank: the editor's defaults): its mode; the class of a
      // port of a model that stores the ports' classes ("1" A, "0" B; missing A, blank B), its reset on
      // invalid data; whether it reads pin 2, the pins' inversions and pin 2's input type.
      {.element = E::IODD_File, .attribute = Pin4Mode,
       .domain = Items({Pin4_Disable, Pin4_IOLink, Pin4_DIn, Pin4_DOut}).Default(Pin4_Disable)},
      {.element = E::IODD_File, .attribute = Type, .domain = Items({Class_A_Type, Class_B_Type}).Default(Class_B_Type),
       .typed_ports = true, .missing = Class_A_Type, .shown = "\"B\""},
      {.element = E::IODD_File, .attribute = ResetOnInvalidData, .domain = yes_no, .typed_ports = true,
       .shown = "not ticked"},
      {.element = E::IODD_File, .attribute = ReadPin2, .domain = yes_no, .shown = "not ticked"},
      {.element = E::IODD_File, .attribute = Pin2Inv, .domain = yes_no, .shown = "not ticked"},
      {.element = E::IODD_File, .attribute = Pin4Inv, .domain = yes_no, .shown = "not ticked"},
      {.element = E::IODD_File, .attribute = Pin2InType,
       .domain = Items({"None", "PNP (Pull Down)", "NPN (Pull UP)"}).Default("None")},
      // ---- A port in IO-Link mode names its device; a class-B port of a model that stores the
      // ports' classes has its current limit chosen; the other ports of such a model may leave it
      // blank (missing: "0.25A").
      {.element = E::IODD_File, .attribute = FileName, .domain = Text_Up_To(0).Required(), .pin4_modes = io_link,
       .text = 1700, .caption = 1214},
      {.element = E::IODD_File, .attribute = MaxCurrent, .domain = current.Required(), .pin4_modes = io_link,
       .class_a = false, .typed_ports = true, .missing = "0.25A", .text = 1742, .caption = 1739, .shown = "no item"},
      {.element = E::IODD_File, .attribute = MaxCurrent, .domain = current, .typed_ports = true, .missing = "0.25A",
       .caption = 1739, .shown = "no item"},
      // ---- A port: its pins in a byte of the input (or, pin 4 in "DOut", the output) area; the
      // time-out of an IO-Link port. The image reads the pins of every port it configures.
      {.element = E::IODD_File, .attribute = Pin4Pos, .domain = position.Required(), .pin4_modes = din,
       .bound = Bound::In_Last, .text = 1703, .text_with_last = true, .caption = 1712},
      {.element = E::IODD_File, .attribute = Pin4Pos, .domain = position.Required(), .pin4_modes = dout,
       .bound = Bound::Out_Last, .text = 1703, .text_with_last = true, .caption = 1712},
      {.element = E::IODD_File, .attribute = Pin4Pos, .domain = u16, .pin4_modes = io_link, .caption = 1712},
      {.element = E::IODD_File, .attribute = Pin4Bit, .domain = start_bit, .pin4_modes = pins, .text = 1704,
       .caption = 1713},
      {.element = E::IODD_File, .attribute = Pin4Bit, .domain = u16, .pin4_modes = io_link, .caption = 1713},
      {.element = E::IODD_File, .attribute = Pin2Pos, .domain = position.Required(), .pin2_read = true,
       .bound = Bound::In_Last, .text = 1701, .text_with_last = true, .caption = 1712},
      {.element = E::IODD_File, .attribute = Pin2Pos, .domain = u16, .pin2_read = false, .caption = 1712},
      {.element = E::IODD_File, .attribute = Pin2Bit, .domain = start_bit, .pin2_read = true, .text = 1702,
       .caption = 1713},
      {.element = E::IODD_File, .attribute = Pin2Bit, .domain = u16, .pin2_read = false, .caption = 1713},
      {.element = E::IODD_File, .attribute = TimeOut, .domain = Whole(0, 65000).Default(0), .pin4_modes = io_link,
       .text = 1732, .caption = 1731},

      // ---- A parameter's boxes (missing or blank: not ticked).
      {.element = E::Variable, .attribute = Enable, .domain = flag, .shown = "not ticked"},
      {.element = E::Variable, .attribute = On_CMD, .domain = flag, .shown = "not ticked"},
      {.element = E::Variable, .attribute = On_Change, .domain = flag, .shown = "not ticked"},
      {.element = E::Variable, .attribute = On_Timer, .domain = flag, .shown = "not ticked"},
      // ---- An enabled parameter. What the device description gives:
      {.element = E::Variable, .attribute = Index, .domain = u16, .holder = Holder::Device, .caption = 1218},
      {.element = E::Variable, .attribute = SubIndex, .domain = u8, .holder = Holder::Device, .caption = 1219},
      {.element = E::Variable, .attribute = Length, .domain = u16, .holder = Holder::Device, .caption = 1224},
      {.element = E::Variable, .attribute = Total_bit_length, .domain = u32, .holder = Holder::Device,
       .caption = 1295},
      {.element = E::Variable, .attribute = SubindexAccessSupported, .domain = u8, .holder = Holder::Device,
       .caption = 1294},
      {.element = E::Variable, .attribute = Bit_offset, .domain = u32, .holder = Holder::Device, .caption = 1296},
      // ... and what the user sets: the value written, its place in the output area and its write
      // period; the place of the value read in the input area and its read period. A value the
      // gateway writes must be given: a whole number within its device type (BooleanT, UIntegerT,
      // IntegerT of the entry's Length) and the 32-bit field (its two's complement); a float (its 32
      // bits); an octet string (its items' low bytes, those beyond the value's bytes left out); a
      // text (as it stands); a whole record or array as the hexadecimal pairs of exactly its bytes,
      // where its device writes the variable only whole; where it does not, the whole variable is
      // never written (its items are). A value only read keeps the reading of its kind (a whole
      // number, a float, an octet string through these; a text, a record and an array by their
      // readers). A blank place is none (the image stores 0); a blank Time is 1000 ms, a missing one
      // 0.
      {.element = E::Variable, .attribute = Value, .domain = Device_Value().Required(), .writable = true,
       .whole_value_only = true, .bound = Bound::Type_Range, .text = 1278, .caption = 1226},
      {.element = E::Variable, .attribute = Value, .domain = Device_Value().Default(0), .writable = false,
       .whole_value_only = true, .text = 1278, .caption = 1226},
      {.element = E::Variable, .attribute = Value, .domain = Decimal_Number().Required(), .writable = true,
       .var_type = Float_Type, .text = 1278, .caption = 1226},
      {.element = E::Variable, .attribute = Value, .domain = Decimal_Number().Default("0"), .writable = false,
       .var_type = Float_Type, .text = 1278, .caption = 1226},
      {.element = E::Variable, .attribute = Value, .domain = Byte_List().Required(), .writable = true,
       .var_type = Octet_String_Type, .text = 1278, .caption = 1226},
      {.element = E::Variable, .attribute = Value, .domain = Byte_List().Default(""), .writable = false,
       .var_type = Octet_String_Type, .text = 1278, .caption = 1226},
      {.element = E::Variable, .attribute = Value, .domain = Text_Up_To(0).Required(), .writable = true,
       .var_type = String_Type, .text = 1278, .caption = 1226},
      {.element = E::Variable, .attribute = Value, .domain = Hex_Bytes(0).Required(), .writable = true,
       .complex_value_only = true, .whole_only = true, .bound = Bound::Value_Bytes, .text = 1278, .caption = 1226},
      {.element = E::Variable, .attribute = Value, .domain = Hex_Bytes(0).Required(), .writable = true,
       .complex_value_only = true, .whole_only = false, .text = 1279, .caption = 1226},
      {.element = E::Variable, .attribute = Position, .domain = position,
       .bound = Bound::Out_Last_For_Value, .text = 1727, .caption = 1271},
      {.element = E::Variable, .attribute = Bit, .domain = u8, .caption = 1272},
      {.element = E::Variable, .attribute = Time, .domain = Whole_Field<uint32_t>().Default(1000), .missing = "0",
       .caption = 1276},
      {.element = E::Variable, .attribute = ReadTime, .domain = u16, .text = 1730, .caption = 1729},
      {.element = E::Variable, .attribute = ReadPos, .domain = position,
       .bound = Bound::In_Last_For_Value, .text = 1735, .caption = 1734},
      {.element = E::Variable, .attribute = ReadBit, .domain = u8, .caption = 1737},

      // ---- A process-data item, in and out. Its length and offset in the device's block come from the
      // device description (a blank length is 1 bit, a missing one 0); its unit code (-1: none), scaling,
      // place and start bit from the editor. The gradient and an input's offset are decimal numbers, an
      // output's offset a whole number of 16 bits; a missing one is 0.
      {.element = E::PD_In, .attribute = BitLength, .domain = Whole_Field<uint32_t>().Default(1), .missing = "0",
       .holder = Holder::Device, .caption = 1255},
      {.element = E::PD_In, .attribute = BitOffset, .domain = u32, .holder = Holder::Device},
      {.element = E::PD_In, .attribute = UnitCode, .domain = Whole_Field<uint16_t>().Keep({-1}).Default(0)},
      {.element = E::PD_In, .attribute = Gradient, .domain = Decimal_Number().Required(), .missing = "0",
       .text = 1283, .caption = 1256},
      {.element = E::PD_In, .attribute = Offset, .domain = Decimal_Number().Required(), .missing = "0",
       .text = 1284, .caption = 1257},
      {.element = E::PD_In, .attribute = Position, .domain = position.Required(), .bound = Bound::In_Last,
       .text = 1286, .text_with_last = true, .caption = 1259},
      {.element = E::PD_In, .attribute = Bit, .domain = start_bit, .text = 1287, .caption = 1260},
      {.element = E::PD_Out, .attribute = BitLength, .domain = Whole_Field<uint32_t>().Default(1), .missing = "0",
       .holder = Holder::Device, .caption = 1265},
      {.element = E::PD_Out, .attribute = BitOffset, .domain = u32, .holder = Holder::Device},
      {.element = E::PD_Out, .attribute = UnitCode, .domain = Whole_Field<uint16_t>().Keep({-1}).Default(0)},
      {.element = E::PD_Out, .attribute = Gradient, .domain = Decimal_Number().Required(), .missing = "0",
       .text = 1288, .caption = 1266},
      {.element = E::PD_Out, .attribute = Offset, .domain = Whole(-32768, 32767).Required(), .missing = "0",
       .text = 1289, .caption = 1267},
      {.element = E::PD_Out, .attribute = Position, .domain = position.Required(), .bound = Bound::Out_Last,
       .text = 1291, .text_with_last = true, .caption = 1269},
      {.element = E::PD_Out, .attribute = Bit, .domain = start_bit, .text = 1292, .caption = 1270},

      // ---- An event's box (missing or blank: not ticked).
      {.element = E::Event, .attribute = Enable, .domain = flag, .shown = "not ticked"},
      // ---- An enabled event: its code from the device description (-1: none); its time-out, and the
      // bit in the input area it is shown in. Missing, they are 1000 ms, byte 0 and bit 0.
      {.element = E::Event, .attribute = Code, .domain = Whole_Field<uint16_t>().Keep({-1}).Default(0),
       .holder = Holder::Device, .caption = 1718},
      {.element = E::Event, .attribute = TimeOut, .domain = Whole(0, 100000000).Required(), .missing = "1000",
       .text = 1725, .caption = 1721},
      {.element = E::Event, .attribute = Position, .domain = position.Required(), .bound = Bound::In_Last,
       .missing = "0", .text = 1726, .text_with_last = true, .caption = 1722},
      {.element = E::Event, .attribute = Bit, .domain = u8, .missing = "0", .caption = 1723},
  };
}

std::vector<Attribute_Domain> Make_Hub_Domains() {
  using E = Element;
  namespace n = io_conf;
  // The words of an input: the level at which its LED action applies, the
  // action, a digital input's dry contact and an analog input's type.
  // Missing or blank, each is the editor's default.
  const Value_Domain action = Items({n::Off, n::On, n::Blink}).Default(n::Off);
  // The low level of an analog input in mV (voltage) or µA (current), signed;
  // its high level unsigned. Missing, each is 0. The offset the editor does
  // not show: kept where the file gives it, else 0.
  return {
      {.element = E::Hub_Digital_Input, .attribute = n::State, .domain = Items({n::High, n::Low}).Default(n::High)},
      {.element = E::Hub_Digital_Input, .attribute = n::Action, .domain = action},
      {.element = E::Hub_Digital_Input, .attribute = n::DryContact,
       .domain = Items({n::True_Word, n::False_Word}).Default(n::False_Word), .shown = "not ticked"},
      {.element = E::Hub_Analog_Input, .attribute = n::Type,
       .domain = Items({n::Current, n::Voltage}).Default(n::Current)},
      {.element = E::Hub_Analog_Input, .attribute = n::State,
       .domain = Items({n::InRange, n::OutRange}).Default(n::InRange)},
      {.element = E::Hub_Analog_Input, .attribute = n::Action, .domain = action},
      {.element = E::Hub_Analog_Input, .attribute = io_conf::LowRange, .domain = Whole(-10000, 10000).Required(),
       .voltage = true, .missing = "0", .text = 5537, .caption = 5548},
      {.element = E::Hub_Analog_Input, .attribute = io_conf::LowRange, .domain = Whole(-30000, 30000).Required(),
       .voltage = false, .missing = "0", .text = 5537, .caption = 5548},
      {.element = E::Hub_Analog_Input, .attribute = io_conf::HighRange, .domain = Whole(0, 65535).Required(),
       .missing = "0", .text = 5538, .caption = 5549},
      {.element = E::Hub_Analog_Input, .attribute = io_conf::Offset, .domain = Whole_Field<int32_t>().Default(0)},
  };
}

const std::vector<Attribute_Domain>& Table_Of(Element e) {
  return e == Element::Hub_Analog_Input || e == Element::Hub_Digital_Input ? Hub_File_Domains()
                                                                            : Channel_File_Domains();
}

// The observer of every declared value read (tests only).
std::function<void(const Attribute_Trace&)> trace_observer;
std::function<void(const Attribute_Trace&)>& Trace() { return trace_observer; }

}  // namespace

// ---- Declarations -----------------------------------------------------------------

const std::vector<Attribute_Domain>& Channel_File_Domains() {
  static const std::vector<Attribute_Domain> table = Make_Channel_Domains();
  return table;
}

const std::vector<Attribute_Domain>& Hub_File_Domains() {
  static const std::vector<Attribute_Domain> table = Make_Hub_Domains();
  return table;
}

bool Attribute_Domain::Applies(const Entry_Facts& f) const {
  if (!pin4_modes.empty() && std::find(pin4_modes.begin(), pin4_modes.end(), f.pin4_mode) == pin4_modes.end())
    return false;
  if (class_a && *class_a != f.class_a) return false;
  if (typed_ports && *typed_ports != f.typed_ports) return false;
  if (pin2_read && *pin2_read != f.pin2_read) return false;
  if (writable && *writable != f.writable) return false;
  if (whole_value_only && !f.whole_value) return false;
  if (complex_value_only && !f.complex_value) return false;
  if (whole_only && *whole_only != f.whole_only) return false;
  if (var_type && f.var_type != var_type) return false;
  if (voltage && *voltage != f.voltage) return false;
  return true;
}

std::vector<const Attribute_Domain*> Declarations_Of(Element element, const char* attribute) {
  std::vector<const Attribute_Domain*> found;
  for (const Attribute_Domain& d : Table_Of(element))
    if (d.element == element && std::strcmp(d.attribute, attribute) == 0) found.push_back(&d);
  return found;
}

const Attribute_Domain* Domain_Of(const std::vector<const Attribute_Domain*>& declarations, const Entry_Facts& facts) {
  for (const Attribute_Domain* d : declarations)
    if (d->Applies(facts)) return d;
  return nullptr;
}

const Attribute_Domain* Domain_Of(Element element, const char* attribute, const Entry_Facts& facts) {
  for (const Attribute_Domain& d : Table_Of(element))
    if (d.element == element && std::strcmp(d.attribute, attribute) == 0 && d.Applies(facts)) return &d;
  return nullptr;
}

namespace {

// The upper bound of the declaration's domain from the limits and facts.
int64_t Bound_Max(const Attribute_Domain& d, const Byte_Limits& limits, const Entry_Facts& facts) {
  const int64_t value_bytes = std::max<int64_t>(facts.value_bytes, 1);
  int64_t max = d.domain.max;
  switch (d.bound) {
    case Bound::Declared:
    case Bound::Value_Bytes: return max;
    case Bound::Type_Range: return facts.typed_range ? std::min(max, facts.type_max) : max;
    case Bound::In_Last: max = limits.in - 1; break;
    case Bound::Out_Last: max = limits.out - 1; break;
    case Bound::In_Last_For_Value: max = limits.in - value_bytes; break;
    case Bound::Out_Last_For_Value: max = limits.out - value_bytes; break;
  }
  // An area never takes a place beyond what the field holds.
  return std::min(max, d.domain.max);
}

}  // namespace

Domain_Read Read_Resolved(const Attribute_Domain& d, std::string_view text, const Byte_Limits& limits,
                          const Entry_Facts& facts) {
  if (d.bound == Bound::Type_Range || d.bound == Bound::Value_Bytes)
    return Read_Domain(Resolved(d, limits, facts), text, Bound_Max(d, limits, facts));
  return Read_Domain(d.domain, text, Bound_Max(d, limits, facts));
}

Value_Domain Resolved(const Attribute_Domain& d, const Byte_Limits& limits, const Entry_Facts& facts) {
  Value_Domain v = d.domain;
  v.max = Bound_Max(d, limits, facts);
  if (d.bound == Bound::Type_Range && facts.typed_range) v.min = std::max(v.min, facts.type_min);
  if (d.bound == Bound::Value_Bytes) v.max_bytes = static_cast<size_t>(std::max<int64_t>(facts.value_bytes, 0));
  return v;
}

// ---- Facts ------------------------------------------------------------------------

Byte_Limits Channel_Byte_Limits(int model, const std::string& pargen_file) {
  if (!Is_X_Family(model) || pargen_file.empty()) return Byte_Limits{};
  ParGen_Reader r;
  if (!r.Load_Or_New_Project(pargen_file, model)) return Byte_Limits{};
  return Channel_Byte_Limits(model, r, pargen_file);
}

Byte_Limits Channel_Byte_Limits(int model, const ParGen_Reader& r, const std::string& pargen_file) {
  Byte_Limits limits;
  if (!Is_X_Family(model)) return limits;
  if (Str_To_Slave_Protocol(r.Get(pargen_key::Select_Protocol_Select_Protocol)) != spEtherNetIP) return limits;
  // Through the keys' declarations: a size that no window takes is refused, never read as the default.
  auto size = [&](const char* key) { return r.Key_Number(key, model, pargen_file); };
  limits.in = size(pargen_key::EtherNetIP_NB_Input);
  limits.out = size(pargen_key::EtherNetIP_NB_Output);
  return limits;
}

bool Is_Writable_Access(const std::string& access) {
  const std::string a = Upper_Case(Trim(access));
  return a == "READ WRITE" || a == "WRITE ONLY";
}

bool Is_Whole_Value_Type(const std::string& t) {
  return t != String_Type && t != Octet_String_Type && t != Record_Type && t != Array_Type && t != Float_Type;
}

bool Is_Complex_Value_Type(const std::string& t) { return t == Record_Type || t == Array_Type; }

std::optional<std::pair<int64_t, int64_t>> Whole_Type_Range(std::string_view t, int64_t bits) {
  constexpr int64_t most = std::numeric_limits<int64_t>::max();
  if (t == "BooleanT") return std::pair<int64_t, int64_t>{0, 1};
  if (t == "UIntegerT") {
    if (bits <= 0) return std::pair<int64_t, int64_t>{0, 0};
    return std::pair<int64_t, int64_t>{0, bits >= 63 ? most : (int64_t{1} << bits) - 1};
  }
  if (t == "IntegerT") {
    if (bits <= 0) return std::pair<int64_t, int64_t>{0, -1};
    if (bits >= 64) return std::pair<int64_t, int64_t>{std::numeric_limits<int64_t>::min(), most};
    const int64_t half = int64_t{1} << (bits - 1);
    return std::pair<int64_t, int64_t>{-half, half - 1};
  }
  return std::nullopt;
}

int64_t Value_Bytes_Of(int64_t length_bits) { return length_bits <= 0 ? 0 : (length_bits + 7) / 8; }

int64_t Item_End(int64_t position, int64_t length_bits) { return position + Value_Bytes_Of(length_bits); }

Port_Classes Port_Classes_Of(int model, const std::string& pargen_file) {
  Port_Classes classes;
  classes.by_type = Is_X_Family(model);
  if (classes.by_type) return classes;
  ParGen_Reader r;
  if (r.Load_Or_New_Project(pargen_file, model)) return Port_Classes_Of(model, r);
  return classes;
}

Port_Classes Port_Classes_Of(int model, const ParGen_Reader& pargen) {
  Port_Classes classes;
  classes.by_type = Is_X_Family(model);
  if (!classes.by_type) classes.class_b = IOLink_Ports_Of(pargen, model).b;
  return classes;
}

Entry_Facts Port_Facts(const std::string& pin4_mode, bool class_a, std::string_view read_pin2, bool typed_ports) {
  Entry_Facts f;
  f.pin4_mode = pin4_mode;
  f.class_a = class_a;
  f.typed_ports = typed_ports;
  f.pin2_read = Reads_Pin2(class_a, read_pin2);
  return f;
}

Entry_Facts Port_Facts(const pugi::xml_node& iodd_file, int port, const Port_Classes& classes) {
  return Port_Facts(Read_Word(Element::IODD_File, Pin4Mode, iodd_file, Entry_At{}, nullptr),
                    Class_A_Port(classes, port, iodd_file), iodd_file.attribute(ReadPin2).value(), classes.by_type);
}

Entry_Facts Parameter_Facts(const Entry_Facts& port, const std::string& access, const std::string& var_type,
                            int64_t length_bits, bool whole_only) {
  Entry_Facts f = port;
  f.writable = Is_Writable_Access(access);
  f.whole_value = Is_Whole_Value_Type(var_type);
  f.complex_value = Is_Complex_Value_Type(var_type);
  f.whole_only = whole_only;
  f.var_type = var_type;
  f.value_bytes = Value_Bytes_Of(length_bits);
  if (const auto range = Whole_Type_Range(var_type, length_bits)) {
    f.typed_range = true;
    f.type_min = range->first;
    f.type_max = range->second;
  }
  return f;
}

Entry_Facts Parameter_Facts(const Entry_Facts& port, const pugi::xml_node& v, int64_t length_bits, bool whole_only) {
  return Parameter_Facts(port, Stored_Text(v, Access), Stored_Text(v, VarType), length_bits, whole_only);
}

Entry_Facts Hub_Input_Facts(const pugi::xml_node& row) {
  Entry_Facts f;
  f.voltage = Read_Word(Element::Hub_Analog_Input, io_conf::Type, row, Entry_At{}, nullptr) == io_conf::Voltage;
  return f;
}

// ---- Reading ----------------------------------------------------------------------

Value_Place Entry_At::Place() const {
  Value_Place p;
  p.file = file ? *file : std::string();
  if (port > 0) {
    p.entry = "channel " + std::to_string(port);
    if (lacked) {
      p.entry += ", " + *lacked;
      p.says = "lacks an entry its device gives, and the value the editor gives it does not fit";
    } else if (list) {
      p.entry += std::string(", ") + list + " row " + std::to_string(row);
    }
  } else {
    p.entry = std::string(list ? list : "row") + " " + std::to_string(row);
  }
  return p;
}

std::optional<std::string> Stored_Value(const Attribute_Domain& d, const pugi::xml_node& node) {
  const pugi::xml_attribute a = node.attribute(d.attribute);
  if (a) return std::string(a.value());
  return d.missing;
}

std::string Loaded_Text(Element element, const char* attribute, const pugi::xml_node& node,
                        const std::string& otherwise) {
  const pugi::xml_attribute a = node.attribute(attribute);
  if (a) return a.value();
  for (const Attribute_Domain& d : Table_Of(element))
    if (d.element == element && d.missing && std::strcmp(d.attribute, attribute) == 0) return *d.missing;
  return otherwise;
}

std::string Read_Word(const Attribute_Domain& d, const char* stored, const Entry_At& at,
                      std::vector<Shown_Instead>* not_shown) {
  const std::string_view text = stored ? std::string_view(stored) : d.missing ? std::string_view(*d.missing) : "";
  // An item as the editors write it.
  if (!Trace())
    for (const std::string& item : d.domain.items)
      if (item == text) return item;
  // A blank where one must be chosen: the window shows it blank, and its OK refuses it.
  if (d.domain.blank_refused && Trim(std::string(text)).empty()) return std::string();
  const Domain_Read r = Read_Domain(d.domain, text, d.domain.max);
  if (r.ok()) {
    if (const auto& trace = Trace()) {
      const Value_Place p = at.Place();
      trace({p.file, p.entry, d.element, d.attribute, r});
    }
    return r.text;
  }
  if (not_shown)
    not_shown->push_back(Shown_Value(at.Place(), d.attribute, std::string(text), Domain_Description(d.domain),
                                     d.shown ? std::string(d.shown) : "\"" + d.domain.blank + "\""));
  return d.domain.blank;
}

std::string Read_Word(Element element, const char* attribute, const pugi::xml_node& node, const Entry_At& at,
                      std::vector<Shown_Instead>* not_shown, const Entry_Facts& facts) {
  const Attribute_Domain* d = Domain_Of(element, attribute, facts);
  const pugi::xml_attribute a = node.attribute(attribute);
  return d ? Read_Word(*d, a ? a.value() : nullptr, at, not_shown) : std::string();
}

std::string Editor_Verdict(std::string editor_message, const std::string& value) {
  if (!editor_message.empty() && editor_message.back() != '.' && editor_message.back() != '!') editor_message += '.';
  if (!value.empty()) editor_message += " " + value;
  return editor_message;
}

Domain_Read Read_Stored(const Attribute_Domain& d, const char* stored, const Byte_Limits& limits,
                        const Entry_Facts& facts, const Entry_At& at) {
  const std::string_view text = stored ? std::string_view(stored) : d.missing ? std::string_view(*d.missing) : "";
  // The domain with its bound from the areas (copied only for a message, or
  // where the entry's type or bytes bound it).
  const bool resolved = d.bound == Bound::Type_Range || d.bound == Bound::Value_Bytes;
  const Domain_Read r = resolved ? Read_Domain(Resolved(d, limits, facts), text, Bound_Max(d, limits, facts))
                                 : Read_Domain(d.domain, text, Bound_Max(d, limits, facts));
  // The file's text; an attribute it lacks with the declared value read for it.
  if (!r.ok())
    throw Value_Range_Error(Held_Value_Message(at.Place(), d.attribute,
                                               stored ? std::optional<std::string>(stored) : std::nullopt,
                                               std::string(text), Domain_Description(Resolved(d, limits, facts)),
                                               Held_By::Reader));
  if (const auto& trace = Trace()) {
    const Value_Place p = at.Place();
    trace({p.file, p.entry, d.element, d.attribute, r});
  }
  return r;
}

void Check_Item_In_Area(int64_t position, int64_t length_bits, bool in, const Byte_Limits& limits,
                        const Entry_At& at) {
  const int64_t area = in ? limits.in : limits.out;
  const int64_t end = Item_End(position, length_bits);
  if (end <= area) return;
  throw Value_Range_Error(Value_Lead(at.Place()) + ", " + Position + " = " + std::to_string(position) + " and " + BitLength + " = " +
                          std::to_string(length_bits) + ": the item ends at byte " + std::to_string(end) +
                          ", past the " + (in ? "input" : "output") + " area of " + std::to_string(area) + " bytes.");
}

// ---- Rules across entries -------------------------------------------------------------

std::optional<std::string> Partly_Enabled_Variable(const std::vector<Item_State>& entries) {
  for (size_t j = 0; j < entries.size();) {
    size_t end = j;
    bool on = false, off = false;
    while (end < entries.size() && entries[end].index == entries[j].index) {
      const Item_State& e = entries[end++];
      if (!e.whole_only) continue;
      const std::optional<int32_t> sub = Parse_Int(std::string(e.subindex));
      if (!sub || *sub == 0) continue;
      (e.enabled ? on : off) = true;
    }
    if (on && off) return std::string(entries[j].index);
    j = end;
  }
  return std::nullopt;
}

std::string List_Past_Limit(size_t count, int port, const char* what, size_t in_file, const std::string& others) {
  if (count <= Max_List_Entries) return std::string();
  const std::string most = "; a channel can hold at most " + std::to_string(Max_List_Entries) + ".";
  if (in_file >= count)
    return "holds " + std::to_string(count) + " " + what + " on IO-Link channel " + std::to_string(port) + most;
  return "lacks " + std::to_string(count - in_file) + " of the " + std::to_string(count) + " " + what +
         " of IO-Link channel " + std::to_string(port) + ": " + others + most;
}

std::optional<int64_t> Port_Layout::Process_Data(bool in, const std::vector<std::pair<int64_t, int64_t>>& items) {
  if (items.empty()) return std::nullopt;
  int64_t& end = in ? port_in_ : out_end_;
  int64_t lowest = in ? limits_.in : limits_.out;
  int64_t highest = end;
  for (const auto& [position, bits] : items) {
    lowest = std::min(lowest, position);
    highest = std::max(highest, Item_End(position, bits));
  }
  if (lowest < end) return end;
  end = highest;
  return std::nullopt;
}

std::function<void(const Attribute_Trace&)> Set_Attribute_Trace(std::function<void(const Attribute_Trace&)> trace) {
  return std::exchange(Trace(), std::move(trace));
}

}  // namespace iolink_file
