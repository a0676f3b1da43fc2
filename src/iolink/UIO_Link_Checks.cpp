// The channel checks run before the IO-Link channel file is saved: the fields
// of every used channel, and the layout of the channels' data in the gateway's
// input and output areas (each channel after the data of the channels before,
// everything inside the two areas).
//
// Every number that the image reads is checked through its declaration
// (IOLink_File_Domains.h), the one the image reads it through: OK refuses
// exactly what the build would refuse. A declaration with a message text of
// the editor shows that text; the others show the editor's generic message,
// "Error in Channel #nn!! <what> must be a whole number from A to B".
#include <algorithm>
#include <optional>

#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"

namespace {

namespace iof = iolink_file;
using iof::Element;

// A length in bits of the device's (a length that is no whole number counts as 0).
int64_t Bits_Of(const std::string& bits) { return Str_To_Int_Def(bits, 0); }

// Shows the error text and answers false.
template <typename... A>
bool Error(int text, const A&... args) {
  plat::Show_Error(Format_Text(text, args...));
  return false;
}

std::string Two_Digits(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// The checks of one channel against the declarations: each names the value
// it checks with `what` in the generic message.
class Channel_Domains {
 public:
  Channel_Domains(int chan, const iof::Byte_Limits& limits) : chan_(chan), limits_(limits) {}

  // The declaration of `attribute` of `element` that applies where `facts`
  // hold; null where none does (the value is then neither checked nor read).
  const iof::Attribute_Domain* Of(Element element, const char* attribute, const iof::Entry_Facts& facts) const {
    return iof::Domain_Of(element, attribute, facts);
  }
  // `text` read through `d` (a blank: its declared value).
  Domain_Read Read(const iof::Attribute_Domain& d, const std::string& text, const iof::Entry_Facts& facts) const {
    return Read_Domain(iof::Resolved(d, limits_, facts), text);
  }
  // The editor's generic message for a value `d` does not take.
  std::string Generic(const iof::Attribute_Domain& d, const std::string& what, const iof::Entry_Facts& facts) const {
    const Value_Domain v = iof::Resolved(d, limits_, facts);
    return "Error in Channel #" + Two_Digits(chan_) +
           Format_Text(5100, what, Format_Text(5101, std::to_string(v.min), Domain_Max_Text(v)));
  }
  // The caption of the value's column (its attribute's name without one).
  static std::string Caption(const iof::Attribute_Domain& d) {
    const std::string caption = d.caption ? Trim(Txt(d.caption)) : std::string();
    return caption.empty() ? d.attribute : caption;
  }

  // Checks `text`; on a refusal shows the declaration's own text, with the
  // entry's `args` (and the area's last place where the text ends with it),
  // or the generic message naming `what`, and answers false. True where no
  // declaration applies.
  bool Check(Element element, const char* attribute, const std::string& text, const iof::Entry_Facts& facts,
             const std::string& what, std::vector<Format_Arg> args) const {
    const iof::Attribute_Domain* d = Of(element, attribute, facts);
    if (!d || Read(*d, text, facts).ok()) return true;
    if (d->text_with_last) args.emplace_back(iof::Resolved(*d, limits_, facts).max);
    plat::Show_Error(d->text ? Format_Text_Args(d->text, args) : Generic(*d, what, facts));
    return false;
  }
  // The same naming the value by its column's caption after `before` and
  // before `after`.
  bool Check_Captioned(Element element, const char* attribute, const std::string& text,
                       const iof::Entry_Facts& facts, const std::string& before, const std::string& after,
                       std::vector<Format_Arg> args) const {
    const iof::Attribute_Domain* d = Of(element, attribute, facts);
    return Check(element, attribute, text, facts, d ? before + Caption(*d) + after : before + after, std::move(args));
  }

  int chan() const { return chan_; }
  const iof::Byte_Limits& limits() const { return limits_; }

 private:
  int chan_;
  const iof::Byte_Limits& limits_;
};

// The texts of one direction of process data.
struct PD_Rules {
  Element element;
  int start;
  const char* direction;  // in the generic message
};
const PD_Rules kPD_In = {Element::PD_In, 1705, "ProcessData In"};
const PD_Rules kPD_Out = {Element::PD_Out, 1706, "ProcessData Out"};

// A number the checks passed (its declared value for a blank).
int Number_Of(const Channel_Domains& c, Element element, const char* attribute, const std::string& text,
              const iof::Entry_Facts& facts) {
  const iof::Attribute_Domain* d = c.Of(element, attribute, facts);
  return d ? static_cast<int>(c.Read(*d, text, facts).number) : 0;
}

// The entries of one list, each against its declarations, then laid out
// after the data of the ports before (iof::Port_Layout). False when one
// fails (its error shown).
bool Check_Process_Data(const std::optional<std::vector<TProcDataObjValue>>& list, const PD_Rules& r,
                        const Channel_Domains& c, const iof::Entry_Facts& port, iof::Port_Layout& layout) {
  if (!list || list->empty()) return true;
  const int chan = c.chan();
  std::vector<std::pair<int64_t, int64_t>> items;
  items.reserve(list->size());
  for (const TProcDataObjValue& p : *list) {
    const std::string item = std::string(r.direction) + " Index " + p.variableId + " and SubIndex " + p.SubIndex + " ";
    auto check = [&](const char* attribute, const std::string& text) {
      return c.Check_Captioned(r.element, attribute, text, port, item, "", {chan, p.variableId, p.SubIndex});
    };
    if (!check(iof::Gradient, p.gradient) || !check(iof::Offset, p.offset) || !check(iof::Position, p.position) || !check(iof::Bit, p.bit) || !check(iof::UnitCode, p.unitCode))
      return false;
    items.emplace_back(Number_Of(c, r.element, iof::Position, p.position, port), Bits_Of(p.BitLength));
  }
  if (const std::optional<int64_t> start = layout.Process_Data(r.element == Element::PD_In, items))
    return Error(r.start, chan, static_cast<int>(*start));
  return true;
}

// Pin 2's and pin 4's places: read by the gateway (pin 2 on a class-A port
// that reads it, pin 4 in "DIn" or "DOut") within their area, else within
// their fields.
bool Pins_Ok(const TChannel_IOLink& ch, const Channel_Domains& c, const iof::Entry_Facts& port) {
  const int chan = c.chan();
  auto pin = [&](const char* number, const char* pos_attr, const std::string& pos, const char* bit_attr,
                 const std::string& bit) {
    const std::string before = std::string("I/O Options, Pin ") + number + ", ";
    return c.Check_Captioned(Element::IODD_File, pos_attr, pos, port, before, "", {chan}) &&
           c.Check_Captioned(Element::IODD_File, bit_attr, bit, port, before, "", {chan});
  };
  return pin("2", iof::Pin2Pos, ch.Pin2_Pos, iof::Pin2Bit, ch.Pin2_Bit) &&
         pin("4", iof::Pin4Pos, ch.Pin4_Pos, iof::Pin4Bit, ch.Pin4_Bit);
}

}  // namespace

bool TIOLink_Set_Access::Check_Configuration() const {
  const iof::Byte_Limits limits{Protocol_Max_Byte_In, Protocol_Max_Byte_Out};
  const bool x = Is_X_Family();
  iof::Port_Layout layout(limits);
  bool low_position = false;
  auto note_low = [&](int pos) {
    if (pos < 512) low_position = true;
  };
  for (int i = 0; i < static_cast<int>(Channels.size()); ++i) {
    const TChannel_IOLink& ch = Channels[static_cast<size_t>(i)];
    const int chan = i + 1;
    if (ch.Pin4Mode == "Disable" || ch.Pin4Mode.empty()) continue;
    const Channel_Domains c(chan, limits);
    // The port's facts as every reader of the file takes them.
    const iof::Entry_Facts port = iof::Port_Facts(ch.Pin4Mode, ch.TypeA, ch.ReadPin2, x);

    if (ch.Pin4Mode != "IO-Link") {
      // Pin 4 is an input bit ("DIn") or an output bit ("DOut").
      if (!Pins_Ok(ch, c, port)) return false;
      continue;
    }

    // The device named, the time-out, a class-B port's current limit.
    if (!c.Check(Element::IODD_File, iof::FileName, ch.IODD_File, port, "FileName", {chan}) ||
        !c.Check(Element::IODD_File, iof::TimeOut, ch.TimeOut, port, "TimeOut", {chan}) ||
        !c.Check(Element::IODD_File, iof::MaxCurrent, ch.MaxCurrent, port, "Max Current", {chan}))
      return false;

    // Enabled parameters: the value, its place, start bit and period in the
    // output area, the period, place and start bit of the value read in the
    // input area.
    for (size_t j = 0; j < ch.Var_List.size(); ++j) {
      const TVarObjValue& v = ch.Var_List[j];
      if (!v.Enable) continue;
      const iof::Entry_Facts facts =
          iof::Parameter_Facts(port, v.Access, v.VarType, Bits_Of(v.Dimension), v.Whole_Only());
      auto check = [&](const char* attribute, const std::string& text) {
        return c.Check_Captioned(Element::Variable, attribute, text, facts, "",
                                 " of Variable Index " + v.Index + " and SubIndex " + v.SubIndex,
                                 {chan, v.Index, v.SubIndex});
      };
      const std::string value = Trim(v.Value);
      if (v.Access != Access_Read_Only) {
        if (value.empty()) return Error(1282, chan, v.Index, v.SubIndex);
        if (!VarInRange(value, i, static_cast<int>(j))) return false;
      }
      // The value as the gateway writes it (or, only read, stores it).
      if (!check(iof::Value, value) || !check(iof::Position, v.Position)) return false;
      if (!Trim(v.Position).empty()) note_low(Number_Of(c, Element::Variable, iof::Position, v.Position, facts));
      if (!check(iof::Bit, v.Bit) || !check(iof::Time, v.Time) || !check(iof::ReadTime, v.ReadTime) ||
          !check(iof::ReadPos, v.ReadPos))
        return false;
      if (!Trim(v.ReadPos).empty()) note_low(Number_Of(c, Element::Variable, iof::ReadPos, v.ReadPos, facts));
      if (!check(iof::ReadBit, v.ReadBit)) return false;
    }

    // A variable whose items cannot be addressed one by one is used whole:
    // its items are all enabled or all disabled.
    std::vector<iof::Item_State> items;
    items.reserve(ch.Var_List.size());
    for (const TVarObjValue& v : ch.Var_List) items.push_back({v.Index, v.SubIndex, v.Enable, v.Whole_Only()});
    if (const std::optional<std::string> partly = iof::Partly_Enabled_Variable(items))
      return Error(1293, chan, *partly);

    // Process data in, then out: after the channels before, inside the area.
    layout.Begin_Port();
    if (!Check_Process_Data(ch.ProcDataIn_List, kPD_In, c, port, layout)) return false;
    if (!Check_Process_Data(ch.ProcDataOut_List, kPD_Out, c, port, layout)) return false;

    // Events, enabled or not: each takes the byte of its bit in the input area.
    for (const TEventObjValue& e : ch.Event_List) {
      for (const auto& [attribute, text] : {std::pair{iof::TimeOut, &e.TimeOut}, std::pair{iof::Position, &e.Position},
                                            std::pair{iof::Bit, &e.Bit}})
        if (!c.Check_Captioned(Element::Event, attribute, *text, port, "Event Code " + e.Code + ", ", "",
                               {chan, e.Code}))
          return false;
      layout.Input_Bit(Number_Of(c, Element::Event, iof::Position, e.Position, port));
    }

    // Pin 2's bit likewise; pin 4's place as the gateway holds it.
    if (!Pins_Ok(ch, c, port)) return false;
    if (port.pin2_read) layout.Input_Bit(Number_Of(c, Element::IODD_File, iof::Pin2Pos, ch.Pin2_Pos, port));
    layout.End_Port();
  }

  if (layout.In_Passes()) return Error(1707, static_cast<int>(layout.In_End()));
  if (layout.Out_Passes()) return Error(1708, static_cast<int>(layout.Out_End()));

  // Where the editor places every position itself, the user placed nothing.
  if (low_position && !Is_Auto_Position_Model())
    plat::Show_Message(Format_Text(1745), plat::Msg_Kind::Warning);
  return true;
}
