#include "iolink/Channel_Build_Opening.h"

#include <algorithm>
#include <optional>

#include <pugixml.hpp>

#include "common/UConverters.h"
#include "common/UValue_Range.h"

namespace iolink_file {

namespace {

// The list an entry of `element` stands in, as the build's messages name it.
const char* List_Name(Element element) {
  switch (element) {
    case Element::Variable: return "parameter";
    case Element::PD_In: return "process-data-in";
    case Element::PD_Out: return "process-data-out";
    case Element::Event: return "event";
    default: return nullptr;
  }
}

// The element of the channel file that an entry of the editor was read from; none when the file holds none.
pugi::xml_node Stored_Element(const Channel_File& file, int channel, Element element, int row) {
  if (channel < 0 || static_cast<size_t>(channel) >= file.Channels().size()) return {};
  const pugi::xml_node port = file.Channels()[static_cast<size_t>(channel)].node;
  if (element == Element::IODD_File) return port.child(IODD_File);
  pugi::xml_node list;
  switch (element) {
    case Element::Variable: list = port.child(Variables); break;
    case Element::PD_In: list = port.child(ProcessData).child(ProcessDataIn); break;
    case Element::PD_Out: list = port.child(ProcessData).child(ProcessDataOut); break;
    case Element::Event: list = port.child(Events); break;
    default: return {};
  }
  int r = 0;
  for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element && ++r == row) return n;
  return {};
}

// The refusal of a file the channel editor's OK refuses: its message, then
// the value it refuses in the words of the range messages. An entry the file
// holds is named by its row there, with the file's text of the value and,
// where the editor holds another value (a place it gives itself, a missing
// attribute read as its declared value), that value too; an entry the file
// lacks (the editor took it from the device) by its device's keys.
std::string Refusal(const Channel_Failure& f, const TIOLink_Set_Access& ed, const Channel_File& file,
                    const std::string& path) {
  if (!f.attribute)
    return Editor_Verdict(f.message, f.value.empty() ? std::string() : "The project file \"" + path + "\" " + f.value);
  const bool known = f.channel >= 0 && static_cast<size_t>(f.channel) < ed.Channels.size();
  std::string words;
  Entry_At at{&path, f.channel + 1};
  int stored_row = 0;  // the file's row of the entry (0: a port's settings)
  if (known && f.entry >= 0) {
    const TChannel_IOLink& ch = ed.Channels[static_cast<size_t>(f.channel)];
    at = Entry_Place(path, f.channel + 1, ch, f.element, static_cast<size_t>(f.entry), words);
    if (at.lacked) return Editor_Verdict(f.message, Value_Holds_Message(at.Place(), f.attribute, f.text, f.holds));
    stored_row = at.row;
  }
  const pugi::xml_attribute a = Stored_Element(file, f.channel, f.element, stored_row).attribute(f.attribute);
  const std::optional<std::string> stored = a ? std::optional<std::string>(a.value()) : std::nullopt;
  // A port's word that spells no item is refused as the file gives it, not as the item shown in its place.
  const bool unread = known && f.entry < 0 && ed.Channels[static_cast<size_t>(f.channel)].Unread(f.attribute);
  return Editor_Verdict(f.message,
                        Held_Value_Message(at.Place(), f.attribute, stored, unread && stored ? *stored : f.text,
                                           f.holds, f.placed ? Held_By::Placement : Held_By::Reader));
}

// The build's verdict on the file as `ed` holds it after opening it (Open_For_Build).
std::string Channel_Build_Refusal(const TIOLink_Set_Access& ed, const Channel_File& file, const std::string& path) {
  if (const Channel_Failure failure = ed.First_Failure()) return Refusal(failure, ed, file, path);
  if (!ed.Not_Shown.empty()) return Editor_Verdict(ed.Not_Shown.front().message, std::string());
  return std::string();
}

}  // namespace

Entry_At Entry_Place(const std::string& file, int port, const TChannel_IOLink& ch, Element element, size_t index,
                     std::string& words) {
  Entry_At at{&file, port, List_Name(element)};
  if (ch.Keep_Stored_Device) {
    // A kept device's stored entries are the file's rows, in its order.
    at.row = static_cast<int>(index) + 1;
    return at;
  }
  switch (element) {
    case Element::Variable: at.row = ch.Var_List[index].Stored_Row; break;
    case Element::PD_In:
    case Element::PD_Out: at.row = (*ch.PD_List(element == Element::PD_In))[index].Stored_Row; break;
    case Element::Event: at.row = ch.Event_List[index].Stored_Row; break;
    default: break;
  }
  if (at.row > 0) return at;
  const auto sub = [](const std::string& subindex) {
    return Trim(subindex).empty() ? std::string() : " SubIndex " + subindex;
  };
  switch (element) {
    case Element::Variable:
      words = "parameter Index " + ch.Var_List[index].Index + sub(ch.Var_List[index].SubIndex);
      break;
    case Element::PD_In:
    case Element::PD_Out: {
      const TProcDataObjValue& p = (*ch.PD_List(element == Element::PD_In))[index];
      words = std::string(List_Name(element)) + " item " + p.variableId + sub(p.SubIndex);
      break;
    }
    case Element::Event: words = "event Code " + ch.Event_List[index].Code; break;
    default: break;
  }
  words += " of its device \"" + ch.IODD_File + "\"";
  at.lacked = &words;
  return at;
}

std::string Open_For_Build(TIOLink_Set_Access& ed, const Channel_File& file, const Channel_Setting& setting,
                           const Byte_Limits& limits, const std::string& path) {
  ed.Open_For_Build(setting, limits, file.Exists() ? &file.Document() : nullptr, path);
  return Channel_Build_Refusal(ed, file, path);
}

}  // namespace iolink_file
