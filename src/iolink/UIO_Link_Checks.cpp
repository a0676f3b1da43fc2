// The channel checks run before the IO-Link channel file is saved: the fields
// of every used channel, and the layout of the channels' data in the gateway's
// input and output areas (each channel after the data of the channels before,
// everything inside the two areas).
//
// Every number that the image reads is checked through its declaration
// (IOLink_File_Domains.h), the one the image reads it through: OK refuses
// exactly what the build would refuse. A declaration with a message text of
// the editor shows that text; the others show the editor's generic message,
// "Error in Channel #nn!! <what> must be a whole number from A to B". The
// stored entries of a port whose device the editor keeps as stored are read
// as the image reads them when the file is opened (Stored_Read): OK refuses
// the first value refused there as it refuses the same value of a device's
// entry. Each port's lists stay within what the image's header counts
// (iolink_file::List_Past_Limit).
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "iolink/IOLink_Entry_Reader.h"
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

std::string Two_Digits(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// The words of the editor's message about a value, made only when it is
// refused: its text's arguments, and for the generic message the value's
// name (`before` the caption of its column and `after` it, or `before`
// alone where the message names no column).
struct Message_Words {
  std::vector<Format_Arg> args;
  std::string before;
  std::string after;
  bool captioned = true;
};

// A place written by the editor, as a number (none where it left it blank).
std::optional<int64_t> Place_Of(const std::string& text) {
  return Trim(text).empty() ? std::nullopt : Read_Whole_Number(text);
}

// Where the editor places every position itself, one channel after the
// other: the first channel whose data pass the end of the input (or output)
// area of `size` bytes, the byte they end at, and the byte the data of all
// channels end at. A channel whose device the editor keeps as stored has its
// process data and events at the places the file gives them: where such
// data pass the area, the item of the file that ends last (`kept`); the
// kept channels before the one that passes are named too. Nullopt where
// none passes it.
struct Kept_Item {
  const char* list = nullptr;  // "process-data-in", "process-data-out", "event"
  int row = 0;                 // its row in the file's list
  int64_t position = 0;
  int64_t bits = 0;  // 0 for an event
  int64_t end = 0;
};
struct Past_Area {
  int channel = 0;
  int64_t end = 0;
  int64_t all_end = 0;
  std::optional<Kept_Item> kept;
  std::vector<int> kept_before;  // the channels before it whose data the editor keeps at the file's places
};
// The first stored item of a kept channel that ends at byte `end` (where
// the channel's stored data end: Stored_Ends) in the input (or output) area.
std::optional<Kept_Item> Kept_Item_Ending_At(const TChannel_IOLink& ch, bool input, int64_t end) {
  const auto find = [&](const std::vector<TChannel_IOLink::Stored_Place>& places, const char* list,
                        bool event) -> std::optional<Kept_Item> {
    for (size_t r = 0; r < places.size(); ++r) {
      const TChannel_IOLink::Stored_Place& p = places[r];
      if (p.read && (event ? p.position + 1 : iof::Item_End(p.position, p.bits)) == end)
        return Kept_Item{list, static_cast<int>(r) + 1, p.position, event ? 0 : p.bits, end};
    }
    return std::nullopt;
  };
  if (auto item = find(ch.Stored_PD(input), input ? "process-data-in" : "process-data-out", false)) return item;
  return input ? find(ch.Stored_Events, "event", true) : std::nullopt;
}
std::optional<Past_Area> First_Past_Area(const TIOLink_Set_Access& ed, bool input, int64_t size) {
  std::optional<Past_Area> past;
  std::vector<int> kept;
  int64_t end = 0;
  const auto take = [&](std::optional<int64_t> position, int64_t bytes) {
    if (position) end = std::max(end, *position + std::max<int64_t>(bytes, 1));
  };
  for (size_t i = 0; i < ed.Channels.size(); ++i) {
    const TChannel_IOLink& ch = ed.Channels[i];
    const iof::Entry_Facts port = iof::Port_Facts(ch.Pin4Mode, ch.TypeA, ch.ReadPin2, ed.Is_X_Family());
    if (input && port.pin2_read) take(Place_Of(ch.Pin2_Pos), 1);
    if (ch.Pin4Mode == iof::Pin4_DIn && input) take(Place_Of(ch.Pin4_Pos), 1);
    if (ch.Pin4Mode == iof::Pin4_DOut && !input) take(Place_Of(ch.Pin4_Pos), 1);
    std::optional<Kept_Item> kept_item;
    if (ch.Pin4Mode == iof::Pin4_IOLink && ch.Keep_Stored_Device) {
      int in = 0, out = 0;
      ed.Stored_Ends(static_cast<int>(i), in, out);
      const int64_t stored_end = input ? in : out;
      // The kept data are the ones that pass where the pins before them do not.
      if (!past && end <= size && stored_end > size) kept_item = Kept_Item_Ending_At(ch, input, stored_end);
      end = std::max<int64_t>(end, stored_end);
      if (!past && (input ? !ch.Stored_In.empty() || !ch.Stored_Events.empty() : !ch.Stored_Out.empty()))
        kept.push_back(static_cast<int>(i) + 1);
    } else if (ch.Pin4Mode == iof::Pin4_IOLink) {
      if (const auto& list = ch.PD_List(input))
        for (const TProcDataObjValue& p : *list) take(Place_Of(p.position), iof::Value_Bytes_Of(Bits_Of(p.BitLength)));
      if (input)
        for (const TEventObjValue& e : ch.Event_List)
          if (e.Enable) take(Place_Of(e.Position), 1);
      for (const TVarObjValue& v : ch.Var_List)
        if (v.Enable) take(Place_Of(input ? v.ReadPos : v.Position), iof::Value_Bytes_Of(Bits_Of(v.Dimension)));
    }
    if (!past && end > size) {
      past = Past_Area{static_cast<int>(i) + 1, end, 0, kept_item, std::move(kept)};
      // The channel that passes is named on its own.
      if (!past->kept_before.empty() && past->kept_before.back() == past->channel) past->kept_before.pop_back();
    }
  }
  if (past) past->all_end = end;
  return past;
}

// "channel 1", "channels 1 and 3", "channels 1, 3 and 4".
std::string Channels_Words(const std::vector<int>& channels) {
  std::string words = channels.size() == 1 ? "channel " : "channels ";
  for (size_t i = 0; i < channels.size(); ++i)
    words += (i == 0 ? "" : i + 1 == channels.size() ? " and " : ", ") + std::to_string(channels[i]);
  return words;
}

// `message` (the editor's text about a place it gave) followed by what
// passes the end of the area, where the editor places every position
// itself: which channel's data pass it, where they end, the area's size,
// and what the user can take away.
std::string With_Past_Area(std::string message, const TIOLink_Set_Access& ed, bool input) {
  const int64_t size = input ? ed.Protocol_Max_Byte_In : ed.Protocol_Max_Byte_Out;
  const std::optional<Past_Area> past = First_Past_Area(ed, input, size);
  if (!past) return message;
  if (!message.empty() && message.back() != '.' && message.back() != '!') message += '.';
  const std::string chan = std::to_string(past->channel);
  const std::string area =
      "past the " + std::to_string(size) + " bytes of the gateway's " + (input ? "input" : "output") + " area";
  if (const std::optional<Kept_Item>& k = past->kept) {
    // Data the editor does not place: where the file gives them, and what
    // the user can change.
    const bool event = std::string_view(k->list) == "event";
    message += " The editor keeps the data of IO-Link channel " + chan +
               " at the places the file gives them, as it cannot use the channel's IODD: channel " + chan + ", " +
               k->list + " row " + std::to_string(k->row) + " holds " +
               (event ? std::string("an event") : "an item of " + std::to_string(k->bits) + " bits") + " at byte " +
               std::to_string(k->position) + ", which ends at byte " + std::to_string(k->end) + ", " + area;
    if (past->all_end != k->end)
      message += " (the data of all channels end at byte " + std::to_string(past->all_end) + ")";
    return message + ". To fit, give that " + (event ? "event" : "item") +
           " a Position in the file that ends inside the area, or give channel " + chan +
           " an IODD the editor can use.";
  }
  message += " The editor places the data of the IO-Link channels one after the other";
  if (!past->kept_before.empty())
    message += " (the data of " + Channels_Words(past->kept_before) + " it keeps at the places the file gives them)";
  message += ": those of channel " + chan + " end at byte " + std::to_string(past->end) + ", " + area;
  if (past->all_end != past->end) message += " (the data of all channels end at byte " + std::to_string(past->all_end) + ")";
  return message + ". To fit, take fewer entries on that side on channel " + chan + " or a channel before it: " +
         (input ? "process data in, enabled events, parameters read (with a Read Time) or pin 2 read."
                : "process data out, parameters written on change or on timer, or pin 4 as an output.");
}

// The checks of one channel against the declarations. The first refusal is
// kept in `failure` with the value it is about.
class Channel_Domains {
 public:
  // `placing`: the editor whose placement gave this channel's places, where
  // it places every position itself (null: the user places them); `kept`:
  // the channel's entries are a kept device's, at the places the file gives.
  Channel_Domains(int chan, const iof::Byte_Limits& limits, Channel_Failure& failure,
                  const TIOLink_Set_Access* placing = nullptr, bool kept = false)
      : chan_(chan), limits_(limits), failure_(failure), placing_(placing), kept_(kept) {}
  // The channel's port words the file gives as no item (`ch`, of a model
  // that stores each port's class or not: `typed`), which a check of the
  // port may hang on.
  void Port_Words(const TChannel_IOLink& ch, bool typed) {
    ch_ = &ch;
    typed_ = typed;
  }

  // The declaration of `attribute` of `element` that applies where `facts`
  // hold; null where none does (the value is then neither checked nor read).
  const iof::Attribute_Domain* Of(Element element, const char* attribute, const iof::Entry_Facts& facts) const {
    for (const Found& f : found_)
      if (f.element == element && f.attribute == attribute) return iof::Domain_Of(f.declarations, facts);
    found_.push_back({element, attribute, iof::Declarations_Of(element, attribute)});
    return iof::Domain_Of(found_.back().declarations, facts);
  }
  // `text` read through `d` (a blank: its declared value).
  Domain_Read Read(const iof::Attribute_Domain& d, const std::string& text, const iof::Entry_Facts& facts) const {
    return iof::Read_Resolved(d, text, limits_, facts);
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

  // Checks `text` of entry `entry` (-1: the port); on a refusal keeps the
  // declaration's own text with the entry's arguments (and the area's last
  // place where the text ends with it), or the generic message naming the
  // value, from `words()`; and answers false. True where no declaration
  // applies.
  template <typename Words>
  bool Check(Element element, int entry, const char* attribute, const std::string& text,
             const iof::Entry_Facts& facts, Words words) const {
    const iof::Attribute_Domain* d = Of(element, attribute, facts);
    if (!d || Read(*d, text, facts).ok()) return true;
    // A port's value judged only through an item shown in place of a word
    // the file gives as none: that word is refused, in the words the editor
    // said it in on opening.
    if (element == Element::IODD_File)
      if (const TChannel_IOLink::Unread_Word* word = Judged_Through(*d, attribute, text)) {
        Fail(word->message, element, entry, nullptr, text, std::string());
        return false;
      }
    Message_Words w = words();
    const Value_Domain v = iof::Resolved(*d, limits_, facts);
    if (d->text_with_last) w.args.emplace_back(v.max);
    const std::string what = w.captioned ? w.before + Caption(*d) + w.after : w.before;
    std::string message = d->text ? Format_Text_Args(d->text, w.args) : Generic(*d, what, facts);
    // A place the editor gave past the end of its area: the data placed
    // before it fill the area.
    const bool placed = Placed(element) && Area_Bound(d->bound);
    if (placed) {
      const std::optional<int64_t> number = Read_Whole_Number(text);
      if (number && *number > v.max) message = With_Past_Area(std::move(message), *placing_, In_Area(d->bound));
    }
    Fail(std::move(message), element, entry, attribute, text, Domain_Description(v));
    failure_.placed = placed;
    return false;
  }
  // The port word whose item, shown in place of the file's, decides the
  // refusal of `text` (the port's `attribute`, refused through `d`): with
  // another item of it, another declaration would judge the value (or none).
  // Null where none does; a value's own word keeps its check's words.
  const TChannel_IOLink::Unread_Word* Judged_Through(const iof::Attribute_Domain& d, const char* attribute,
                                                     const std::string& text) const {
    if (!ch_) return nullptr;
    iof::Entry_Facts typed;
    typed.typed_ports = typed_;
    for (const TChannel_IOLink::Unread_Word& w : ch_->Unread_Words) {
      const std::string_view word = w.attribute;
      if (word == attribute) continue;
      const iof::Attribute_Domain* items = iof::Domain_Of(Element::IODD_File, w.attribute, typed);
      if (!items) continue;
      for (const std::string& item : items->domain.items) {
        std::string mode = ch_->Pin4Mode, read_pin2 = ch_->ReadPin2;
        bool class_a = ch_->TypeA;
        if (word == iof::Pin4Mode)
          mode = item;
        else if (word == iof::Type)
          class_a = item == iof::Class_A_Type;
        else if (word == iof::ReadPin2)
          read_pin2 = item;
        else
          break;  // no fact of the port
        const iof::Entry_Facts other = iof::Port_Facts(mode, class_a, read_pin2, typed_);
        const iof::Attribute_Domain* judged = Of(Element::IODD_File, attribute, other);
        if (judged != &d || Read(*judged, text, other).ok()) return &w;
      }
    }
    return nullptr;
  }
  // Whether the editor placed the value of `element` itself: a port's pins
  // on every channel it places, a list's entries where they are not a kept
  // device's.
  bool Placed(Element element) const { return placing_ && (element == Element::IODD_File || !kept_); }
  // Keeps a refusal of the value `text` of `attribute`; false.
  bool Fail(std::string message, Element element, int entry, const char* attribute, const std::string& text,
            std::string holds) const {
    failure_.message = std::move(message);
    failure_.channel = chan_ - 1;
    failure_.element = element;
    failure_.entry = entry;
    failure_.attribute = attribute;
    failure_.text = text;
    failure_.holds = std::move(holds);
    return false;
  }

  int chan() const { return chan_; }
  const iof::Byte_Limits& limits() const { return limits_; }

 private:
  // A bound that is the end of the input or output area.
  static bool Area_Bound(iof::Bound b) {
    return b == iof::Bound::In_Last || b == iof::Bound::Out_Last || b == iof::Bound::In_Last_For_Value ||
           b == iof::Bound::Out_Last_For_Value;
  }
  static bool In_Area(iof::Bound b) { return b == iof::Bound::In_Last || b == iof::Bound::In_Last_For_Value; }

  int chan_;
  const iof::Byte_Limits& limits_;
  Channel_Failure& failure_;
  const TIOLink_Set_Access* placing_;
  bool kept_;
  const TChannel_IOLink* ch_ = nullptr;
  bool typed_ = false;
  // The declarations of each attribute looked up, by element and name.
  struct Found {
    Element element;
    const char* attribute;
    std::vector<const iof::Attribute_Domain*> declarations;
  };
  mutable std::vector<Found> found_;
};

// The texts of one direction of process data.
struct PD_Rules {
  Element element;
  int start;
  const char* direction;  // in the generic message
};
const PD_Rules kPD_In = {Element::PD_In, 1705, "ProcessData In"};
const PD_Rules kPD_Out = {Element::PD_Out, 1706, "ProcessData Out"};

// The words of a value of an entry, by the entry's key as the editor holds
// it (or, kept as stored, as the file stores it).
Message_Words Variable_Words(int chan, const std::string& index, const std::string& subindex) {
  return Message_Words{{chan, index, subindex}, std::string(),
                       " of Variable Index " + index + " and SubIndex " + subindex};
}
Message_Words PD_Words(const PD_Rules& r, int chan, const std::string& id, const std::string& subindex) {
  return Message_Words{{chan, id, subindex},
                       std::string(r.direction) + " Index " + id + " and SubIndex " + subindex + " ",
                       std::string()};
}
Message_Words Event_Words(int chan, const std::string& code) {
  return Message_Words{{chan, code}, "Event Code " + code + ", ", std::string()};
}

// A number the checks passed (its declared value for a blank).
int Number_Of(const Channel_Domains& c, Element element, const char* attribute, const std::string& text,
              const iof::Entry_Facts& facts) {
  const iof::Attribute_Domain* d = c.Of(element, attribute, facts);
  return d ? static_cast<int>(c.Read(*d, text, facts).number) : 0;
}

// The items of one direction of a channel, each (Position, BitLength),
// laid out after the data of the channels before (iof::Port_Layout). False
// when one starts inside them: the failure names the first such item, the
// entry `entries[i]` (null: the i-th) with its Position as held
// (`position_of`).
template <typename Position_Of>
bool Lay_Out_Items(const std::vector<std::pair<int64_t, int64_t>>& items, const PD_Rules& r, const Channel_Domains& c,
                   iof::Port_Layout& layout, Position_Of position_of, const std::vector<size_t>* entries = nullptr) {
  const std::optional<int64_t> start = layout.Process_Data(r.element == Element::PD_In, items);
  if (!start) return true;
  size_t first = 0;
  while (first < items.size() && items[first].first >= *start) ++first;
  if (first == items.size()) first = 0;
  const size_t entry = entries ? (*entries)[first] : first;
  return c.Fail(Format_Text(r.start, c.chan(), static_cast<int>(*start)), r.element, static_cast<int>(entry),
                iof::Position, position_of(entry),
                "byte " + std::to_string(*start) + " or a later one, after the data of the channels before it");
}

// The entries of one list, each against its declarations, then laid out
// after the data of the ports before. False when one fails (its failure
// kept).
bool Check_Process_Data(const std::optional<std::vector<TProcDataObjValue>>& list, const PD_Rules& r,
                        const Channel_Domains& c, const iof::Entry_Facts& port, iof::Port_Layout& layout) {
  if (!list || list->empty()) return true;
  const int chan = c.chan();
  std::vector<std::pair<int64_t, int64_t>> items;
  items.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    const TProcDataObjValue& p = (*list)[i];
    auto check = [&](const char* attribute, const std::string& text) {
      return c.Check(r.element, static_cast<int>(i), attribute, text, port,
                     [&] { return PD_Words(r, chan, p.variableId, p.SubIndex); });
    };
    if (!check(iof::Gradient, p.gradient) || !check(iof::Offset, p.offset) || !check(iof::Position, p.position) ||
        !check(iof::Bit, p.bit) || !check(iof::UnitCode, p.unitCode))
      return false;
    items.emplace_back(Number_Of(c, r.element, iof::Position, p.position, port), Bits_Of(p.BitLength));
  }
  return Lay_Out_Items(items, r, c, layout, [&](size_t i) { return (*list)[i].position; });
}

// An enabled event's bit is the channel's own: its byte lies after the data
// of the channels before it (`layout`). False when it lies inside them: the
// failure names the event `entry` with its Position as held (`text`).
bool Event_Ok(int64_t position, const Channel_Domains& c, const iof::Port_Layout& layout, size_t entry,
              const std::string& text) {
  const int64_t start = layout.In_End();
  if (position >= start) return true;
  char message[96];
  std::snprintf(message, sizeof message, "Error in Channel #%.2d!! Event Position must start at index #%.2d!",
                c.chan(), static_cast<int>(start));
  return c.Fail(message, Element::Event, static_cast<int>(entry), iof::Position, text,
                "byte " + std::to_string(start) + " or a later one, after the data of the channels before it");
}

using Stored_Place = TChannel_IOLink::Stored_Place;

// The places of a kept device's stored items that lie within their
// declaration, bounded by the area (the build refuses the others by their
// own message), with the entries they stand for.
std::vector<std::pair<int64_t, int64_t>> Stored_Items(const std::vector<Stored_Place>& places, Element element,
                                                      const Channel_Domains& c, const iof::Entry_Facts& port,
                                                      std::vector<size_t>* entries = nullptr) {
  std::vector<std::pair<int64_t, int64_t>> items;
  const iof::Attribute_Domain* d = c.Of(element, iof::Position, port);
  if (!d) return items;
  const int64_t last = iof::Resolved(*d, c.limits(), port).max;
  items.reserve(places.size());
  for (size_t i = 0; i < places.size(); ++i) {
    const Stored_Place& p = places[i];
    if (!p.read || p.position > last) continue;
    items.emplace_back(p.position, p.bits);
    if (entries) entries->push_back(i);
  }
  return items;
}

// A kept device's stored data laid out as the channel's own: its process
// data in and out after the channels before, its events' bytes.
bool Lay_Out_Stored(const TChannel_IOLink& ch, const Channel_Domains& c, const iof::Entry_Facts& port,
                    iof::Port_Layout& layout) {
  for (const PD_Rules* r : {&kPD_In, &kPD_Out}) {
    const std::vector<Stored_Place>& places = ch.Stored_PD(r == &kPD_In);
    if (places.empty()) continue;
    std::vector<size_t> entries;
    const std::vector<std::pair<int64_t, int64_t>> items = Stored_Items(places, r->element, c, port, &entries);
    if (!Lay_Out_Items(items, *r, c, layout, [&](size_t i) { return std::to_string(places[i].position); }, &entries))
      return false;
  }
  std::vector<size_t> events;
  const std::vector<std::pair<int64_t, int64_t>> items = Stored_Items(ch.Stored_Events, Element::Event, c, port, &events);
  for (size_t i = 0; i < items.size(); ++i) {
    const Stored_Place& e = ch.Stored_Events[events[i]];
    if (e.enabled && !Event_Ok(e.position, c, layout, events[i], std::to_string(e.position))) return false;
    layout.Input_Bit(items[i].first);
  }
  return true;
}

// A kept device's stored entries as the build writes them, read when the
// file was opened (TChannel_IOLink::Stored_Read): false when a value of
// them is refused, refused as the same value of a device's entry, in the
// words of its declaration; a value the reader refused otherwise (a fault
// of the reader), in the reader's words.
bool Stored_Values_Ok(const TChannel_IOLink& ch, const Channel_Domains& c) {
  if (!ch.Stored_Read || !ch.Stored_Read->refusal) return true;
  const iof::Stored_Refusal& r = *ch.Stored_Read->refusal;
  const int entry = r.row - 1;  // a kept entry: the element of its row in the file's list
  const int chan = c.chan();
  auto words = [&] {
    switch (r.element) {
      case Element::PD_In: return PD_Words(kPD_In, chan, r.key, r.subindex);
      case Element::PD_Out: return PD_Words(kPD_Out, chan, r.key, r.subindex);
      case Element::Event: return Event_Words(chan, r.key);
      default: return Variable_Words(chan, r.key, r.subindex);
    }
  };
  if (r.attribute && !c.Check(r.element, entry, r.attribute, r.text, r.facts, words)) return false;
  return c.Fail(r.message, r.element, entry, nullptr, r.text, std::string());
}

// A port's list as counted: its entries, and those of them the file holds
// (the others are the device's).
struct List_Count {
  size_t count = 0;
  size_t in_file = 0;
};
template <typename Entry, typename Counted>
List_Count Count_Of(const std::vector<Entry>& list, Counted counted) {
  List_Count n;
  for (const Entry& e : list)
    if (counted(e)) {
      ++n.count;
      if (e.Stored_Row > 0) ++n.in_file;
    }
  return n;
}

// Each of the port's lists (its enabled parameters, its process data in and
// out) within what the image's header counts (iof::Max_List_Entries). False
// when one passes it: the failure says how many it holds, and where the
// device gives entries the file lacks, whose they are.
bool Lists_Counted(const TChannel_IOLink& ch, List_Count parameters, List_Count in, List_Count out,
                   const Channel_Domains& c, Channel_Failure& failure) {
  struct List {
    List_Count n;
    const char* editor;  // the editor's words
    const char* file;    // the file's (iof::List_Past_Limit)
  };
  const std::string device = "its device \"" + ch.IODD_File + "\"";
  // The variant the port's process data come from, as the file chooses it.
  const auto variant = [&](size_t count) {
    const std::string choice = Held_Value_Words(iof::processDataCondition, ch.Stored_Condition,
                                                std::to_string(ch.ProcDataCondition), Held_By::Reader);
    return device + " gives them, in its variant of " + std::to_string(count) + " items that " + choice + " selects";
  };
  for (const List& l : {List{parameters, "enabled Variables", "enabled parameters"},
                        List{in, "ProcessData In items", "process-data-in items"},
                        List{out, "ProcessData Out items", "process-data-out items"}}) {
    const bool parameter = &l.n == &parameters;
    std::string past = iof::List_Past_Limit(l.n.count, c.chan(), l.file, l.n.in_file,
                                            parameter ? device + " gives them enabled" : variant(l.n.count));
    if (past.empty()) continue;
    char message[160];
    std::snprintf(message, sizeof message, "Error in Channel #%.2d!! Too many %s: %zu, a channel can hold at most %zu",
                  c.chan(), l.editor, l.n.count, iof::Max_List_Entries);
    c.Fail(message, Element::Variable, -1, nullptr, std::string(), std::string());
    failure.value = std::move(past);
    return false;
  }
  return true;
}

// Pin 2's and pin 4's places: read by the gateway (pin 2 on a class-A port
// that reads it, pin 4 in "DIn" or "DOut") within their area, else within
// their fields.
bool Pins_Ok(const TChannel_IOLink& ch, const Channel_Domains& c, const iof::Entry_Facts& port) {
  const int chan = c.chan();
  auto pin = [&](const char* number, const char* pos_attr, const std::string& pos, const char* bit_attr,
                 const std::string& bit) {
    auto words = [&] { return Message_Words{{chan}, std::string("I/O Options, Pin ") + number + ", "}; };
    return c.Check(Element::IODD_File, -1, pos_attr, pos, port, words) &&
           c.Check(Element::IODD_File, -1, bit_attr, bit, port, words);
  };
  return pin("2", iof::Pin2Pos, ch.Pin2_Pos, iof::Pin2Bit, ch.Pin2_Bit) &&
         pin("4", iof::Pin4Pos, ch.Pin4_Pos, iof::Pin4Bit, ch.Pin4_Bit);
}

}  // namespace

void TIOLink_Set_Access::Stored_Ends(int index, int& in, int& out) const {
  in = out = 0;
  if (!Valid(index)) return;
  const TChannel_IOLink& ch = Channels[static_cast<size_t>(index)];
  // Only a port in IO-Link mode has its stored lists written.
  if (ch.Pin4Mode != iof::Pin4_IOLink || (ch.Stored_In.empty() && ch.Stored_Out.empty() && ch.Stored_Events.empty()))
    return;
  Channel_Failure unused;
  const iof::Byte_Limits limits{Protocol_Max_Byte_In, Protocol_Max_Byte_Out};
  const Channel_Domains c(index + 1, limits, unused);
  iof::Port_Layout layout(limits);
  layout.Begin_Port();
  Lay_Out_Stored(ch, c, iof::Port_Facts(ch.Pin4Mode, ch.TypeA, ch.ReadPin2, Is_X_Family()), layout);
  layout.End_Port();
  in = static_cast<int>(layout.In_End());
  out = static_cast<int>(layout.Out_End());
}

Channel_Failure TIOLink_Set_Access::First_Failure() const {
  Channel_Failure failure;
  const iof::Byte_Limits limits{Protocol_Max_Byte_In, Protocol_Max_Byte_Out};
  const bool x = Is_X_Family();
  iof::Port_Layout layout(limits);
  auto note_low = [&](int pos) {
    if (pos < 512) failure.low_position = true;
  };
  // Where the editor places every position itself, the places it gave.
  const TIOLink_Set_Access* placing = Is_Auto_Position_Model() ? this : nullptr;
  for (int i = 0; i < static_cast<int>(Channels.size()); ++i) {
    const TChannel_IOLink& ch = Channels[static_cast<size_t>(i)];
    const int chan = i + 1;
    if (ch.Pin4Mode == "Disable" || ch.Pin4Mode.empty()) continue;
    Channel_Domains c(chan, limits, failure, placing, ch.Keep_Stored_Device);
    c.Port_Words(ch, x);
    // The port's facts as every reader of the file takes them.
    const iof::Entry_Facts port = iof::Port_Facts(ch.Pin4Mode, ch.TypeA, ch.ReadPin2, x);

    if (ch.Pin4Mode != "IO-Link") {
      // Pin 4 is an input bit ("DIn") or an output bit ("DOut").
      if (!Pins_Ok(ch, c, port)) return failure;
      continue;
    }

    // The device named, the time-out, a class-B port's current limit.
    auto named = [chan](const char* what) {
      return [chan, what] { return Message_Words{{chan}, what, std::string(), false}; };
    };
    if (!c.Check(Element::IODD_File, -1, iof::FileName, ch.IODD_File, port, named("FileName")) ||
        !c.Check(Element::IODD_File, -1, iof::TimeOut, ch.TimeOut, port, named("TimeOut")) ||
        !c.Check(Element::IODD_File, -1, iof::MaxCurrent, ch.MaxCurrent, port, named("Max Current")))
      return failure;

    // Enabled parameters: the value, its place, start bit and period in the
    // output area, the period, place and start bit of the value read in the
    // input area.
    for (size_t j = 0; j < ch.Var_List.size(); ++j) {
      const TVarObjValue& v = ch.Var_List[j];
      if (!v.Enable) continue;
      const int entry = static_cast<int>(j);
      const iof::Entry_Facts facts =
          iof::Parameter_Facts(port, v.Access, v.VarType, Bits_Of(v.Dimension), v.Whole_Only());
      auto check = [&](const char* attribute, const std::string& text) {
        return c.Check(Element::Variable, entry, attribute, text, facts,
                       [&] { return Variable_Words(chan, v.Index, v.SubIndex); });
      };
      const std::string value = Trim(v.Value);
      if (v.Access != Access_Read_Only) {
        // The value test of the device's type, in its words; the value's field from its declaration.
        std::string refused = value.empty() ? Format_Text(1282, chan, v.Index, v.SubIndex)
                                            : Value_Refusal(value, i, entry);
        if (!refused.empty()) {
          const iof::Attribute_Domain* d = c.Of(Element::Variable, iof::Value, facts);
          c.Fail(std::move(refused), Element::Variable, entry, iof::Value, v.Value,
                 d ? Domain_Description(iof::Resolved(*d, limits, facts)) : "no value");
          return failure;
        }
      }
      // The value as the gateway writes it (or, only read, stores it).
      if (!check(iof::Value, value) || !check(iof::Position, v.Position)) return failure;
      if (!Trim(v.Position).empty()) note_low(Number_Of(c, Element::Variable, iof::Position, v.Position, facts));
      if (!check(iof::Bit, v.Bit) || !check(iof::Time, v.Time) || !check(iof::ReadTime, v.ReadTime) ||
          !check(iof::ReadPos, v.ReadPos))
        return failure;
      if (!Trim(v.ReadPos).empty()) note_low(Number_Of(c, Element::Variable, iof::ReadPos, v.ReadPos, facts));
      if (!check(iof::ReadBit, v.ReadBit)) return failure;
    }

    // A variable whose items cannot be addressed one by one is used whole:
    // its items are all enabled or all disabled.
    std::vector<iof::Item_State> items;
    items.reserve(ch.Var_List.size());
    for (const TVarObjValue& v : ch.Var_List) items.push_back({v.Index, v.SubIndex, v.Enable, v.Whole_Only()});
    if (const std::optional<std::string> partly = iof::Partly_Enabled_Variable(items)) {
      c.Fail(Format_Text(1293, chan, *partly), Element::Variable, -1, nullptr, std::string(), std::string());
      failure.value = "enables some items of variable " + *partly + " of IO-Link channel " + std::to_string(chan) +
                      " and not others: its device writes the variable only whole, so its items are all enabled or "
                      "all disabled.";
      return failure;
    }

    // A kept device's stored entries as the build reads them; each list
    // within what the image's header counts.
    if (!Stored_Values_Ok(ch, c)) return failure;
    // (A kept device's stored lists are the file's entries.)
    const iof::Stored_Lists* stored = ch.Keep_Stored_Device ? ch.Stored_Read.get() : nullptr;
    const auto all_stored = [](size_t n) { return List_Count{n, n}; };
    const auto every = [](const TProcDataObjValue&) { return true; };
    const auto pd = [&](bool in) {
      const auto& list = ch.PD_List(in);
      return list ? Count_Of(*list, every) : List_Count{};
    };
    const List_Count enabled = stored ? all_stored(stored->lists.List_Param.size())
                                      : Count_Of(ch.Var_List, [](const TVarObjValue& v) { return v.Enable; });
    const List_Count pd_in = stored ? all_stored(stored->lists.List_ProDataIn.size()) : pd(true);
    const List_Count pd_out = stored ? all_stored(stored->lists.List_ProDataOut.size()) : pd(false);
    if (!Lists_Counted(ch, enabled, pd_in, pd_out, c, failure)) return failure;

    // Process data in, then out: after the channels before, inside the area;
    // a kept device's stored data at the places the file gives them.
    layout.Begin_Port();
    if (!Check_Process_Data(ch.ProcDataIn_List, kPD_In, c, port, layout)) return failure;
    if (!Check_Process_Data(ch.ProcDataOut_List, kPD_Out, c, port, layout)) return failure;
    if (!Lay_Out_Stored(ch, c, port, layout)) return failure;

    // Events, enabled or not: each takes the byte of its bit in the input area.
    for (size_t j = 0; j < ch.Event_List.size(); ++j) {
      const TEventObjValue& e = ch.Event_List[j];
      for (const auto& [attribute, text] : {std::pair{iof::TimeOut, &e.TimeOut}, std::pair{iof::Position, &e.Position},
                                            std::pair{iof::Bit, &e.Bit}})
        if (!c.Check(Element::Event, static_cast<int>(j), attribute, *text, port,
                     [&] { return Event_Words(chan, e.Code); }))
          return failure;
      const int position = Number_Of(c, Element::Event, iof::Position, e.Position, port);
      if (e.Enable && !Event_Ok(position, c, layout, j, e.Position)) return failure;
      layout.Input_Bit(position);
    }

    // Pin 2's bit likewise; pin 4's place as the gateway holds it.
    if (!Pins_Ok(ch, c, port)) return failure;
    if (port.pin2_read) layout.Input_Bit(Number_Of(c, Element::IODD_File, iof::Pin2Pos, ch.Pin2_Pos, port));
    layout.End_Port();
  }

  for (const bool input : {true, false}) {
    if (input ? !layout.In_Passes() : !layout.Out_Passes()) continue;
    int64_t end = input ? layout.In_End() : layout.Out_End();
    failure.message = Format_Text(input ? 1707 : 1708, static_cast<int>(end));
    if (placing) {
      // The editor placed the data: which channel's pass the area, and where all of them end.
      failure.message = With_Past_Area(std::move(failure.message), *this, input);
      if (const auto past = First_Past_Area(*this, input, input ? limits.in : limits.out))
        end = std::max(end, past->all_end);
    }
    failure.value = std::string("holds more data than the gateway's ") + (input ? "input" : "output") +
                    " area takes: the data of the IO-Link channels end at byte " + std::to_string(end) + ", past its " +
                    std::to_string(input ? limits.in : limits.out) + " bytes.";
    return failure;
  }
  // Where the editor places every position itself, the user placed nothing.
  if (placing) failure.low_position = false;
  return failure;
}

bool TIOLink_Set_Access::Check_Configuration() const {
  const Channel_Failure failure = First_Failure();
  if (failure) {
    plat::Show_Error(failure.message);
    return false;
  }
  if (failure.low_position) plat::Show_Message(Format_Text(1745), plat::Msg_Kind::Warning);
  return true;
}
