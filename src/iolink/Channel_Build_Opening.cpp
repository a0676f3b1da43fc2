#include "iolink/Channel_Build_Opening.h"

#include <pugixml.hpp>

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
// the value in the words of the range messages, as the file holds it; an
// entry the file does not hold (the editor took it from the device) is named
// at its place in the editor's list, with the editor's text.
std::string Refusal(const Channel_Failure& f, const TIOLink_Set_Access& ed, const Channel_File& file,
                    const std::string& path) {
  if (!f.attribute)
    return Editor_Verdict(f.message, f.value.empty() ? std::string() : "The project file \"" + path + "\" " + f.value);
  int stored_row = 0;  // the file's row of the entry; 0: the file lacks it (or a port's settings)
  size_t index = 0;
  if (f.channel >= 0 && static_cast<size_t>(f.channel) < ed.Channels.size() && f.entry >= 0) {
    const TChannel_IOLink& ch = ed.Channels[static_cast<size_t>(f.channel)];
    index = static_cast<size_t>(f.entry);
    if (ch.Keep_Stored_Device) {
      // A kept device's stored entry: the element of its row in the file's list.
      stored_row = f.entry + 1;
    } else {
      switch (f.element) {
        case Element::Variable: stored_row = ch.Var_List[index].Stored_Row; break;
        case Element::PD_In:
        case Element::PD_Out: stored_row = (*ch.PD_List(f.element == Element::PD_In))[index].Stored_Row; break;
        case Element::Event: stored_row = ch.Event_List[index].Stored_Row; break;
        default: break;
      }
    }
  }
  const int row = f.entry >= 0 ? Entry_Row(stored_row, index) : 0;
  const pugi::xml_node stored = f.entry < 0 || stored_row > 0 ? Stored_Element(file, f.channel, f.element, stored_row)
                                                              : pugi::xml_node();
  const pugi::xml_attribute a = stored.attribute(f.attribute);
  const Entry_At at{&path, f.channel + 1, f.entry >= 0 ? List_Name(f.element) : nullptr, row};
  return Editor_Verdict(f.message, Value_Holds_Message(at.Place(), f.attribute, a ? a.value() : f.text, f.holds));
}

// The build's verdict on the file as `ed` holds it after opening it (Open_For_Build).
std::string Channel_Build_Refusal(const TIOLink_Set_Access& ed, const Channel_File& file, const std::string& path) {
  if (const Channel_Failure failure = ed.First_Failure()) return Refusal(failure, ed, file, path);
  if (!ed.Not_Shown.empty()) return Editor_Verdict(ed.Not_Shown.front().message, std::string());
  return std::string();
}

}  // namespace

std::string Open_For_Build(TIOLink_Set_Access& ed, const Channel_File& file, const Channel_Setting& setting,
                           const Byte_Limits& limits, const std::string& path) {
  ed.Open_For_Build(setting, limits, file.Exists() ? &file.Document() : nullptr, path);
  return Channel_Build_Refusal(ed, file, path);
}

}  // namespace iolink_file
