#pragma once
// What each value of the IO-Link channel file (IOLink_SetAccess.xml) and of
// the I/O hub file (IO_Configuration.xml) that reaches the configuration
// image may hold, declared once, beside the files' names
// (IOLink_File_Names.h, IO_Configuration_Names.h): the element and the
// attribute, its domain (common/UValue_Domain.h), where on the port or the
// entry it applies, and what a blank or a missing attribute stands for.
//
// The channel editor's OK (UIO_Link_Checks.cpp), the hub editor's OK
// (UIO_Set_Access.cpp), the image's IO-Link section and hub block, and every
// other reader of these attributes take the value through its declaration:
// the value as given, the declared value of a blank (or of a missing
// attribute), or a refusal. The image refuses with the range message naming
// the file, the entry, the attribute, the value and what the field holds
// (and the steps that take its verdict, iolink/Project_Verdict.h, in its
// words); the editors refuse the same value at OK with their own message.
//
// The floats (Gradient, an input Offset, a Float32T Value), an octet
// string's bytes, and a value the gateway writes as a text (StringT) or as
// the hexadecimal pairs of a whole record or array are declared too, as is a
// whole number within its device type (BooleanT, UIntegerT and IntegerT of
// the entry's Length). So are the words the editors show in their boxes and
// lists (a port's Pin4Mode, class, "Y"/"N" choices, input type and current
// limit; a parameter's and an event's flags; the hub's State, Action,
// DryContact and Type): an item in any letter case and with blanks around
// it is that item, a missing or blank one the editor's default, and any
// other text one the editor shows as its default and names when it opens
// the file (Read_Word), which the build refuses in the same words. A value
// only read (a text, a record or an array as hexadecimal pairs, each pair
// that is no hexadecimal number 0) keeps its reader.
//
// Rules that span entries are one function each here too, for the editor's
// OK and the image alike: a port's facts (Port_Facts), a variable the device
// writes only whole having its items all enabled or all disabled
// (Partly_Enabled_Variable), the ports' data laid out in the areas one port
// after the other (Port_Layout), and a port's lists within what the image's
// header counts (List_Past_Limit).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "common/UValue_Domain.h"
#include "common/UValue_Range.h"
#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Names.h"

class ParGen_Reader;

namespace iolink_file {

// The element an attribute belongs to.
enum class Element {
  IODD_File,        // a port's settings
  Variable,         // a parameter
  PD_In,            // a PD_Record of ProcessDataIn
  PD_Out,           // a PD_Record of ProcessDataOut
  Event,             // an event
  Hub_Digital_Input, // a row of the hub file's IO_Digital_Input
  Hub_Analog_Input   // a row of the hub file's IO_Analog_Input
};

// Who gives the value that is stored.
enum class Holder {
  User,    // the editor holds it (typed, or taken from the file by its reader): its OK checks it
  Device   // the port's IODD: the channel editor's reader does not take it from the file and its save
           // writes the device's; only the text of a file written by hand can differ, and the build judges it
};

// Where the upper bound of a Whole domain comes from.
enum class Bound {
  Declared,            // domain.max
  In_Last,             // the last byte of the gateway's input area
  Out_Last,            // ... of its output area
  In_Last_For_Value,   // the last byte at which a parameter's value (value_bytes, at least one byte)
  Out_Last_For_Value,  // still ends inside the area
  Type_Range,          // domain.min to domain.max within what the parameter's device type holds
  Value_Bytes,         // a Hex_Bytes domain of the parameter's value_bytes
};

// The sizes of the gateway's input and output areas that the positions lie
// in: 1438 bytes each, unless the X family's EtherNet/IP sizes apply.
struct Byte_Limits {
  int64_t in = Protocol_Max_Byte_Default;
  int64_t out = Protocol_Max_Byte_Default;
};

// The byte limits of a project of `model` whose ParGen.xml is
// `pargen_file`: 1438 each; for the X family and its partner edition with
// EtherNet/IP chosen, EtherNetIP_NB_Input and EtherNetIP_NB_Output read
// through their keys' declarations (496 each when missing); a size given
// outside its key's domain throws Value_Range_Error naming the file. A
// missing or unreadable ParGen.xml gives 1438 each.
Byte_Limits Channel_Byte_Limits(int model, const std::string& pargen_file);
// The same from the ParGen.xml values held by `pargen` (`pargen_file` names
// the file in a message).
Byte_Limits Channel_Byte_Limits(int model, const ParGen_Reader& pargen, const std::string& pargen_file);

// What the conditions and bounds of the declarations look at.
struct Entry_Facts {
  std::string pin4_mode;      // the port's Pin4Mode
  bool class_a = true;        // the port is of class A (Class_A_Port)
  bool typed_ports = false;   // the model stores each port's class (the X family and its partner edition)
  bool pin2_read = false;     // the port reads pin 2 (Reads_Pin2)
  bool writable = false;      // a parameter the gateway writes to the device (Is_Writable_Access)
  bool whole_value = true;    // a parameter whose value is a whole number (Is_Whole_Value_Type)
  bool complex_value = false; // a parameter whose value is a whole record or array (Is_Complex_Value_Type)
  bool whole_only = false;    // a parameter of a variable its device writes only whole (it states no access
                              // to the items: subindexAccessSupported false)
  std::string var_type;       // a parameter's VarType (exact)
  int64_t value_bytes = 0;    // the bytes of a parameter's value: (Length + 7) div 8
  bool typed_range = false;   // a whole-number parameter whose device type bounds it (Whole_Type_Range) ...
  int64_t type_min = 0;       // ... from
  int64_t type_max = 0;       // ... to
  bool voltage = false;       // a hub analog input of Type "Voltage"
};

// One declaration.
struct Attribute_Domain {
  Element element = Element::IODD_File;
  const char* attribute = "";
  Value_Domain domain{};
  // Where it applies: every condition given holds.
  std::vector<std::string> pin4_modes{};  // the port's Pin4Mode is one of these (exact); empty: any
  std::optional<bool> class_a{};
  std::optional<bool> typed_ports{};
  std::optional<bool> pin2_read{};
  std::optional<bool> writable{};
  bool whole_value_only = false;    // only for a parameter whose value is a whole number
  bool complex_value_only = false;  // only for a parameter whose value is a whole record or array
  std::optional<bool> whole_only{};
  const char* var_type = nullptr;  // only for a parameter of this VarType (exact)
  std::optional<bool> voltage{};
  Bound bound = Bound::Declared;
  // What a missing attribute stands for where that is not the blank's value:
  // read like a given text (the editor's reader shows it).
  std::optional<std::string> missing{};
  Holder holder = Holder::User;
  // The editor's words: its message text (0: the channel editor's generic
  // message), whether that text ends with the last place the area takes
  // (its "[0..%4d]"), and the caption of the value's column (0: the
  // attribute's name).
  int text = 0;
  bool text_with_last = false;
  int caption = 0;
  // A word (an item or a flag): how the window shows its declared item in
  // place of a text that spells none ("not ticked" for a box); null: the
  // item in quotes.
  const char* shown = nullptr;

  bool Applies(const Entry_Facts& facts) const;
};

// Every declaration of the channel file, and of the hub file.
const std::vector<Attribute_Domain>& Channel_File_Domains();
const std::vector<Attribute_Domain>& Hub_File_Domains();

// The declarations of one attribute of one element, in declaration order
// (the first that applies counts).
std::vector<const Attribute_Domain*> Declarations_Of(Element element, const char* attribute);
// The declaration of the attribute that applies where `facts` hold; null
// when none does (the attribute is then neither checked nor read there).
const Attribute_Domain* Domain_Of(Element element, const char* attribute, const Entry_Facts& facts);
const Attribute_Domain* Domain_Of(const std::vector<const Attribute_Domain*>& declarations, const Entry_Facts& facts);

// The declaration's domain with its upper bound from the limits and facts.
Value_Domain Resolved(const Attribute_Domain& d, const Byte_Limits& limits, const Entry_Facts& facts);
// `text` read through `d` with that bound (its declared value for a blank),
// without a copy of the domain where only the bound changes.
Domain_Read Read_Resolved(const Attribute_Domain& d, std::string_view text, const Byte_Limits& limits,
                          const Entry_Facts& facts);

// ---- The facts, as the file gives them ---------------------------------------------

// Access, trimmed and upper-cased, is "READ WRITE" or "WRITE ONLY".
bool Is_Writable_Access(const std::string& access);
// A VarType whose value is a whole number: none of StringT, OctetStringT,
// RecordT, ArrayT and Float32T (exact; a missing VarType too).
bool Is_Whole_Value_Type(const std::string& var_type);
// A VarType whose value is a whole record or array: RecordT or ArrayT (exact).
bool Is_Complex_Value_Type(const std::string& var_type);
// The VarTypes whose values the file stores as a float, as bytes and as text,
// and the complex ones.
inline constexpr const char* Float_Type = "Float32T";
inline constexpr const char* Octet_String_Type = "OctetStringT";
inline constexpr const char* String_Type = "StringT";
inline constexpr const char* Record_Type = "RecordT";
inline constexpr const char* Array_Type = "ArrayT";
// The values a whole-number device type of `length_bits` bits holds, the
// value test of the channel editor (Check_SimpleDataType) and the
// declaration of a written value alike: BooleanT 0 and 1; UIntegerT 0 to
// 2^L - 1; IntegerT -2^(L-1) to 2^(L-1) - 1 (none at all for L = 0); each
// within 64 bits. nullopt for any other type (its value is not bounded by
// the type).
std::optional<std::pair<int64_t, int64_t>> Whole_Type_Range(std::string_view var_type, int64_t length_bits);
// Whole bytes of a length in bits (none for a length below 1).
int64_t Value_Bytes_Of(int64_t length_bits);
// The first byte after a process-data item of `length_bits` bits at byte
// `position` of its area. The limit that spans an item's Position and its
// BitLength: it must not pass the area's size. The channel editor's layout
// check (the end of all channels' data) and the image (each item) both take
// it from here.
int64_t Item_End(int64_t position, int64_t length_bits);
// How the ports of a project of `model` whose ParGen.xml is `pargen_file`
// are classed: the X family and its partner edition by each port's Type, the
// other models by their IO-Link variant's class-B ports, the file read as
// Set Communication shows it (a missing file as a new project's; none when
// it cannot be read), as the channel editor classes them.
Port_Classes Port_Classes_Of(int model, const std::string& pargen_file);
// The same from a ParGen.xml already read (the image build's).
Port_Classes Port_Classes_Of(int model, const ParGen_Reader& pargen);
// A port's facts: its mode (Pin4Mode, exact), its class and whether it reads
// pin 2 (Reads_Pin2 of its class and ReadPin2), for a model that stores each
// port's class or not. The channel editor's OK (from its channel), the image
// and every other reader of the file (from the port's IODD_File element,
// port numbered from 1) take them here.
Entry_Facts Port_Facts(const std::string& pin4_mode, bool class_a, std::string_view read_pin2, bool typed_ports);
Entry_Facts Port_Facts(const pugi::xml_node& iodd_file, int port, const Port_Classes& classes);
// A parameter's facts on a port with `port`'s facts: from its Access and
// VarType texts, its Length (read through its declaration) in bits, and
// whether its device writes the variable only whole (the channel editor
// takes that from the device description's entry, the image from the
// device description the port names). The channel editor, the image and the
// other readers all take them here.
Entry_Facts Parameter_Facts(const Entry_Facts& port, const std::string& access, const std::string& var_type,
                            int64_t length_bits, bool whole_only = false);
// The same from its Variable element.
Entry_Facts Parameter_Facts(const Entry_Facts& port, const pugi::xml_node& variable, int64_t length_bits,
                            bool whole_only = false);
// A hub analog input's facts from its row.
Entry_Facts Hub_Input_Facts(const pugi::xml_node& row);

// ---- Reading ----------------------------------------------------------------------

// Where an attribute stands, named only for a message: "channel 2",
// "channel 2, parameter row 3" (port from 1 with a list and its row from 1),
// or "analog input 4" (no port: the list and the row). An entry of a port
// that the file does not hold (the channel editor took it from the device
// description) has no row: `lacked` names it by its device's keys
// ("process-data-in item V_Pd SubIndex 1 of its device "dev.xml""), and the
// message says the file lacks it.
struct Entry_At {
  const std::string* file = nullptr;
  int port = 0;
  const char* list = nullptr;
  int row = 0;
  const std::string* lacked = nullptr;
  Value_Place Place() const;
};

// The attribute's text as a reader takes it: the text given, the declared
// text of a missing attribute, or nullopt (missing: a blank).
std::optional<std::string> Stored_Value(const Attribute_Domain& d, const pugi::xml_node& node);
// The text the channel or hub editor's reader shows: the text given, the
// declared text of a missing attribute, or `otherwise` for an attribute
// without one.
std::string Loaded_Text(Element element, const char* attribute, const pugi::xml_node& node,
                        const std::string& otherwise = std::string());

// A word of an entry (an item or a flag: Items domains) read through its
// declaration `d` from its stored text (null: missing): the item the text
// spells (blanks around it and letter case are the only other spellings),
// or the declared item when it is missing or blank. A text that spells no
// item is read as the declared item as well, which is what the window shows
// in its place; it is named in `not_shown` (where given), in the words of
// Value_Domain_Message, with what the window shows.
std::string Read_Word(const Attribute_Domain& d, const char* stored, const Entry_At& at,
                      std::vector<Shown_Instead>* not_shown);
// The same through the declaration of `attribute` of `element` that applies
// where `facts` hold.
std::string Read_Word(Element element, const char* attribute, const pugi::xml_node& node, const Entry_At& at,
                      std::vector<Shown_Instead>* not_shown, const Entry_Facts& facts = Entry_Facts{});

// A reader's refusal of a file that its editor refuses: the editor's message
// (with a closing period where it ends without one, or "!"), then the value
// it is about in the words of the range messages (`value`, naming the file
// and the entry; empty where the editor's message names them already). Each
// reader adds what it did not write.
std::string Editor_Verdict(std::string editor_message, const std::string& value);

// An attribute's text as found in the file (null: missing) read through its
// declaration `d`: the value given, or the declared value of a blank or
// missing attribute. A value the domain does not take throws
// Value_Range_Error (Value_Domain_Message: the file and the entry of `at`,
// the attribute, the text, what the field holds).
Domain_Read Read_Stored(const Attribute_Domain& d, const char* stored, const Byte_Limits& limits,
                        const Entry_Facts& facts, const Entry_At& at);

// A process-data item of `length_bits` bits at byte `position` of the input
// (`in`) or output area must end inside it (Item_End): throws
// Value_Range_Error naming the file and the entry of `at`, the item's
// Position and BitLength, where it ends and the area's size. The image
// checks each stored item here.
void Check_Item_In_Area(int64_t position, int64_t length_bits, bool in, const Byte_Limits& limits,
                        const Entry_At& at);

// ---- Rules across entries -------------------------------------------------------------

// One parameter entry of a port as the all-or-none rule sees it.
struct Item_State {
  std::string_view index;     // Index, as stored
  std::string_view subindex;  // SubIndex, as stored
  bool enabled = false;
  bool whole_only = false;    // its device writes the variable only whole
};
// A variable that its device writes only whole is written with all its items
// or none: among consecutive entries of the same Index, those of such a
// variable whose SubIndex is a whole number other than 0 are all enabled or
// all disabled. The Index of the first variable whose items are not; nullopt
// when there is none. (The channel editor's text 1293; the image refuses the
// same file.)
std::optional<std::string> Partly_Enabled_Variable(const std::vector<Item_State>& entries);

// At most this many enabled parameters, process-data-in items or
// process-data-out items on one port: the image's header counts each list
// in one byte. The channel editor's OK refuses a port with more, and the
// image refuses the same file.
inline constexpr size_t Max_List_Entries = 255;
// What the file holds where the list of port `port` (from 1) of `count`
// entries (`what`: "enabled parameters", "process-data-in items",
// "process-data-out items") passes Max_List_Entries, in the words that
// follow "The project file "<file>" ": "holds 256 process-data-in items on
// IO-Link channel 1; a channel can hold at most 255."; empty where it does
// not. Where the file holds only `in_file` of them and the device gives the
// others, it says so, `others` saying whose they are:
//   lacks 256 of the 256 process-data-in items of IO-Link channel 1: its
//   device "dev.xml" gives them, in its variant of 256 items that
//   processDataCondition = 1 selects; a channel can hold at most 255.
std::string List_Past_Limit(size_t count, int port, const char* what, size_t in_file, const std::string& others);
inline std::string List_Past_Limit(size_t count, int port, const char* what) {
  return List_Past_Limit(count, port, what, count, std::string());
}

// The process data, events and pin-2 bits of the ports in IO-Link mode laid
// out in the gateway's areas, one port after the other, as the channel
// editor's OK checks them and the image refuses them: each port's process
// data in (and out) starts at or after the end of the data of the ports
// before it; a port's input end also covers the byte of each of its events
// (enabled or not) and of its pin-2 bit when it reads pin 2; and all of it
// ends inside the two areas.
class Port_Layout {
 public:
  explicit Port_Layout(const Byte_Limits& limits) : limits_(limits) {}
  // The next port in IO-Link mode begins.
  void Begin_Port() { port_in_ = in_end_; }
  // The items of one direction of the port, each (Position, BitLength): the
  // first byte they may start at when one starts before it; else nullopt,
  // and the end of the direction moves past them (Item_End).
  std::optional<int64_t> Process_Data(bool in, const std::vector<std::pair<int64_t, int64_t>>& items);
  // A bit of the port at byte `position` of the input area (an event, pin 2).
  void Input_Bit(int64_t position) { port_in_ = std::max(port_in_, position + 1); }
  // The port ends: its input end is the end of the ports before the next.
  void End_Port() { in_end_ = port_in_; }
  // The first byte after the data of the ports so far, in each area.
  int64_t In_End() const { return in_end_; }
  int64_t Out_End() const { return out_end_; }
  // After the last port: the data pass the end of the input (output) area.
  bool In_Passes() const { return limits_.in < in_end_; }
  bool Out_Passes() const { return limits_.out < out_end_; }

 private:
  Byte_Limits limits_;
  int64_t in_end_ = 0, out_end_ = 0, port_in_ = 0;
};

// What a reader took through a declaration: tests follow each value from
// the file into the image with it.
struct Attribute_Trace {
  std::string file;
  std::string entry;
  Element element = Element::IODD_File;
  std::string attribute;
  Domain_Read value;
};
// Installs the observer of every declared value read (tests only; an empty
// function removes it). Returns the one installed before.
std::function<void(const Attribute_Trace&)> Set_Attribute_Trace(std::function<void(const Attribute_Trace&)> trace);

}  // namespace iolink_file
