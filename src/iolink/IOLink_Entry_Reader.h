#pragma once
// The entries of a port of the IO-Link channel file as the image's IO-Link
// section takes them (iolink/IOLink_Section_Table.h): each attribute read
// through the declaration that applies to the entry
// (iolink/IOLink_File_Domains.h), as given, or its declared value for a
// blank; a value its declaration does not take is refused with the range
// message naming the file, the entry, the attribute, the text and what the
// field holds.
//
// Two readers take them here. The image reads the entries the channel
// editor holds over a port's device (their texts as the editor holds them).
// The entries of a port whose IODD the editor cannot use (it keeps them as
// stored) are read once, when the editor opens the file
// (TIOLink_Set_Access::Lay_Over): the editor's OK refuses the first value
// no declaration takes, and the image writes the entries as read
// (TChannel_IOLink::Stored_Read).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/UValue_Range.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_Section_Table.h"

namespace iolink_file {

// The attributes the section reads of one kind of element, each found once
// per element in one pass over its attributes (the first of a name counts).
class Attribute_Names {
 public:
  static constexpr size_t Max = 24;
  // The slot of `name` in the texts of an element.
  size_t Add(const char* name);
  // The texts of `node`'s attributes by slot; null where missing.
  std::array<const char*, Max> Texts(const pugi::xml_node& node) const;

 private:
  std::vector<const char*> names_;
};

// An attribute the section reads: its slot and, for a number, its
// declarations, looked up once.
struct Attribute {
  Attribute(Attribute_Names& names, Element e, const char* n, bool declared = true);
  const char* name;
  size_t slot;
  std::vector<const Attribute_Domain*> declarations;
};

// Every attribute the section reads, by element.
struct Section_Attributes {
  Attribute_Names port_names;
  Attribute pin4_pos{port_names, Element::IODD_File, Pin4Pos}, pin4_bit{port_names, Element::IODD_File, Pin4Bit},
      pin2_pos{port_names, Element::IODD_File, Pin2Pos}, pin2_bit{port_names, Element::IODD_File, Pin2Bit},
      timeout{port_names, Element::IODD_File, TimeOut}, file_name{port_names, Element::IODD_File, FileName},
      max_current{port_names, Element::IODD_File, MaxCurrent};
  Attribute_Names parameter_names;
  Attribute enable{parameter_names, Element::Variable, Enable},
      access{parameter_names, Element::Variable, Access, false},
      var_type{parameter_names, Element::Variable, VarType, false},
      on_change{parameter_names, Element::Variable, On_Change}, on_cmd{parameter_names, Element::Variable, On_CMD},
      on_timer{parameter_names, Element::Variable, On_Timer}, index{parameter_names, Element::Variable, Index},
      subindex{parameter_names, Element::Variable, SubIndex}, length{parameter_names, Element::Variable, Length},
      total_bit_length{parameter_names, Element::Variable, Total_bit_length},
      subindex_access{parameter_names, Element::Variable, SubindexAccessSupported},
      bit_offset{parameter_names, Element::Variable, Bit_offset}, value{parameter_names, Element::Variable, Value},
      position{parameter_names, Element::Variable, Position}, bit{parameter_names, Element::Variable, Bit},
      time{parameter_names, Element::Variable, Time}, read_time{parameter_names, Element::Variable, ReadTime},
      read_pos{parameter_names, Element::Variable, ReadPos}, read_bit{parameter_names, Element::Variable, ReadBit};
  struct PD {
    explicit PD(Element e);
    Attribute_Names names;
    Attribute bit_length, bit_offset, unit_code, position, bit, offset, gradient;
    // Its key, for the channel editor's words only.
    Attribute variable_id, subindex;
  } pd_in{Element::PD_In}, pd_out{Element::PD_Out};
  Attribute_Names event_names;
  Attribute event_enable{event_names, Element::Event, Enable}, event_code{event_names, Element::Event, Code},
      event_timeout{event_names, Element::Event, TimeOut}, event_position{event_names, Element::Event, Position},
      event_bit{event_names, Element::Event, Bit};
};
const Section_Attributes& Read_Attributes();

// A value of an entry that the declaration that applies does not take: the
// range message, with the attribute, its text as read (a missing one's
// declared text, else "") and the facts of the entry it was read with.
class Entry_Value_Error : public Value_Range_Error {
 public:
  Entry_Value_Error(const std::string& message, const char* attribute, std::string text, Entry_Facts facts)
      : Value_Range_Error(message), attribute_(attribute), text_(std::move(text)), facts_(std::move(facts)) {}
  const char* Attribute_Name() const { return attribute_; }
  const std::string& Text() const { return text_; }
  const Entry_Facts& Facts() const { return facts_; }

 private:
  const char* attribute_;
  std::string text_;
  Entry_Facts facts_;
};

// The values of one entry, by attribute: each number through the
// declaration that applies, as given, or its declared value for a blank.
// A value its declaration does not take throws Entry_Value_Error (the range
// message); the place is named only then. A value read where no declaration
// applies, or one read as a number where its declaration gives none, is a
// fault of the reader: Value_Range_Error naming the place.
class Entry_Reader {
 public:
  using Texts = std::array<const char*, Attribute_Names::Max>;
  Entry_Reader(const Texts& texts, const Entry_Facts& facts, const Byte_Limits& limits, const Entry_At& at)
      : texts_(texts), facts_(facts), limits_(limits), at_(at) {}

  // The attribute's text as stored; null when missing.
  const char* Text(const Attribute& a) const { return texts_[a.slot]; }
  // Takes the attribute as `text` instead.
  void Set(const Attribute& a, const char* text) { texts_[a.slot] = text; }
  // The text is exactly `word`.
  bool Is(const Attribute& a, const char* word) const;

  // Whether a declaration of `a` applies to this entry (the image reads it only then).
  bool Declared_Here(const Attribute& a) const { return Domain_Of(a.declarations, facts_) != nullptr; }

  // The attribute through the declaration that applies.
  Domain_Read Read(const Attribute& a) const;
  // A number: the value, or the declared value of a blank.
  int64_t Whole(const Attribute& a) const;
  // A decimal number: the value, or the declared value of a blank.
  float Decimal(const Attribute& a) const;
  // The same where a blank stands for no number: `none` then.
  int64_t Whole_Or(const Attribute& a, int64_t none) const;
  // The value in its field: every declared domain lies within the field it
  // is stored in, but for the forms kept as their low bits (-1 for none, a
  // signed device value as its two's complement).
  template <typename F>
  F As(const Attribute& a) const {
    return static_cast<F>(Whole(a));
  }

  Entry_Facts& Facts() { return facts_; }

 private:
  Texts texts_;
  Entry_Facts facts_;
  const Byte_Limits& limits_;
  const Entry_At& at_;

  [[noreturn]] void No_Number(const Attribute& a) const;
};

// The word of a flag (True or False).
const char* Flag_Word(bool on);

// An enabled parameter on a port with `port`'s facts: its facts from its
// Access, VarType and Length, and whether its device writes the variable
// only whole (`whole_only`), then its values.
void Read_Parameter(Entry_Reader& r, const Entry_Facts& port, bool whole_only, image::TIO_Link_Parameter& p,
                    image::TIO_Link_Param_Str& s);
// A process-data item, in (`in`) or out.
image::TIO_Link_Process_Data Read_Process_Data(const Entry_Reader& r, bool in);
// An enabled event.
image::TIO_Link_Event Read_Event(const Entry_Reader& r);

// ---- A port whose device the channel editor cannot use -------------------------------

// The first value of such a port's stored entries that its declaration does
// not take: the entry (its list's element and its row there, from 1), the
// attribute (null where the reader took no value of it: `message` alone
// says why), its text as read, the facts it was read with, and the entry's
// key as stored (a process-data item's VariableId and SubIndex, a
// parameter's Index and SubIndex, an event's Code), for the editor's words.
struct Stored_Refusal {
  Element element = Element::Variable;
  int row = 0;
  const char* attribute = nullptr;
  std::string text;
  Entry_Facts facts;
  std::string message;  // the range message
  std::string key, subindex;
};

// Such a port's stored lists as the image writes them: its enabled
// parameters, its process data in and out and its enabled events, each in
// the file's order with its row there (source.row), up to the first value
// refused (`refusal`; the lists then end before its entry).
struct Stored_Lists {
  image::TIO_Link_List_Param_ProcessData lists;
  std::optional<Stored_Refusal> refusal;
};

// The stored lists of the port element `port_node` (port numbered from 1,
// with `port`'s facts) of the file named `file`, each entry an element
// child of its list (comments and text are none); `whole_only`: the
// variables the port's device writes only whole, as far as its description
// could be read. A flag reads as the editor reads it (a text that spells
// neither word as the word the window takes it for; the editor names it
// when it opens the file).
Stored_Lists Read_Stored_Lists(const pugi::xml_node& port_node, int port, const Entry_Facts& facts,
                               const Byte_Limits& limits, const std::vector<int>& whole_only,
                               const std::string& file);

}  // namespace iolink_file
