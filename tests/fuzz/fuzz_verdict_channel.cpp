// The IO-Link channel file judged twice: the file generated from the input
// is opened in the channel editor's model as its window does (shown: the
// port counts from ParGen.xml, the file laid over the devices' fresh lists,
// the automatic placement; OK: the channel checks), and built by the image
// compiler (the build as Update runs it, in a project folder of its own).
// Both must give the same verdict; a file both take must build to the same
// bank bytes as the file the editor saves. A disagreement aborts with one
// line on the error output naming the model and both verdicts.
//
// The input is a channel file (the seeds are channel files). The generated
// file is the input as the editor would read it from a project of three
// small devices, one port per channel of the project (the editor drops the
// channels beyond its variant's at its save, after a question):
// - what the user holds is the input's, as it stands (present, missing,
//   blank, or in any hand-edited form): each port's settings (FileName
//   mapped onto the project's devices, Pin4Mode, Type, ReadPin2, the pins,
//   TimeOut, MaxCurrent, ResetOnInvalidData), the process-data variant, and
//   every user-held attribute of every parameter, process-data item and
//   event (taken from the input's entry of the same key, else from the one
//   at the same place when that is no entry of the device);
// - what the device description holds (which entries exist, their keys,
//   Name, VarType, Length, Access, the lengths and offsets, the range
//   values, the identity) is written as the editor writes it for that
//   device: the editor takes it from the device description, the build from
//   the file, by design;
// - for the X family with PROFINET, whose editor places every position
//   itself at each showing, the positions are the editor's placement of the
//   generated file (the placement is judged by nothing else).
// A port whose FileName finds no device of the project keeps the input's
// device elements as they are (the editor writes them back unchanged).
// Each input is judged on one of three projects, chosen by its hash: model
// 12 with its first two ports of class B, the X family with PROFINET, the X
// family with EtherNet/IP and areas of 64 and 32 bytes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "Fuzz_Build.h"
#include "Fuzz_Support.h"
#include "image/Bank_Images.h"
#include "image/USaveBincc.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/UProject.h"
#include "common/USettings.h"

namespace {

namespace iof = iolink_file;

// ---- The project -----------------------------------------------------------------

struct Project_Choice {
  const char* name;
  int model;
  std::vector<std::pair<std::string, std::string>> pargen;
  bool editor_places;  // the editor places every position at each showing
};

const std::vector<Project_Choice>& Choices() {
  static const std::vector<Project_Choice> choices = {
      {"model 12 with ports 1 and 2 of class B", 12, {{"IOLink_SelectDevice", Device_Code_Of(12) + "-A1-2A-2B"}}, false},
      {"X family with PROFINET",
       dmXFamily,
       {{"Select_Device_Select_Device", "GW52X4MK"}, {"Select_Protocol_Select_Protocol", "PROFINET Slave"}},
       true},
      {"X family with EtherNet/IP",
       dmXFamily,
       {{"Select_Device_Select_Device", "GW52X4MB"},
        {"Select_Protocol_Select_Protocol", "EtherNet/IP Slave"},
        {"EtherNetIP_NB_Input", "64"},
        {"EtherNetIP_NB_Output", "32"}},
       false},
  };
  return choices;
}

// The devices of the project, by their file name there.
const std::vector<std::pair<std::string, std::string>>& Devices() {
  static const std::vector<std::pair<std::string, std::string>> devices = {
      {"dev.xml", "/iodd/channel_lists_device.xml"},
      {"types.xml", "/iolink/value_types_device.xml"},
      {"text.xml", "/iolink/text_record_device.xml"},
  };
  return devices;
}

const std::string& Project() {
  static const std::string project = [] {
    const std::string p = fuzz::Scratch_Folder() + "/verdict_project";
    std::filesystem::create_directories(p + "/IODD");
    std::filesystem::create_directories(p + "/bin");
    for (const auto& [name, fixture] : Devices())
      std::filesystem::copy_file(std::string(ARBOLYN_TEST_FIXTURES) + fixture, p + "/IODD/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    return p;
  }();
  return project;
}

void Open_Project(const Project_Choice& c) {
  Device_Model = c.model;
  IOLink_StaDef_Folder = std::string(ARBOLYN_TEST_FIXTURES) + "/iodd/stadef/";
  Project_Name = "verdict_project";
  Project_Path = Project();
  Set_Files();
  std::string xml = "<Par_Gen>";
  for (const auto& [key, value] : c.pargen) xml += "<" + key + ">" + value + "</" + key + ">";
  fuzz::Write_File(ParGen_File, xml + "</Par_Gen>");
}

// ---- Messages --------------------------------------------------------------------

std::vector<std::string>& Errors() {
  static std::vector<std::string> errors;
  return errors;
}

void Record_Messages() {
  static const bool installed = [] {
    plat::Set_Message_Handler([](const plat::Message& m, plat::Msg_Buttons) {
      if (m.kind == plat::Msg_Kind::Error) Errors().push_back(m.text);
      return plat::Msg_Answer::Yes;
    });
    return true;
  }();
  (void)installed;
}

std::string Verdict(bool ok) {
  if (ok) return "accepts";
  std::string text = "refuses";
  for (const std::string& e : Errors()) text += " [" + e + "]";
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// ---- The device elements as the editor writes them ---------------------------------

// The Channel element the editor writes for a port bound to `device` with the
// process-data variant `variant`, every choice at its default; empty when the
// device has no such variant.
pugi::xml_node Fresh_Port(const std::string& device, int variant) {
  static std::map<std::pair<std::string, int>, pugi::xml_document> cache;
  auto [it, fresh] = cache.try_emplace({device, variant});
  if (fresh) {
    TIOLink_Set_Access probe;
    probe.Num_Channels = 1;
    probe.Create_Channels();
    pugi::xml_document doc;
    const std::string file = "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"" + device +
                             "\" Pin4Mode=\"IO-Link\"/><ProcessData><processDataCondition>" + std::to_string(variant) +
                             "</processDataCondition></ProcessData></Channel></IO-Link_Channels></IO-Link>";
    doc.load_string(file.c_str());
    probe.Apply_Configuration(doc);
    if (probe.Channels.size() == 1 && probe.Channels[0].ProcDataCondition == variant) {
      probe.Add_Name_to_Configuration();
      probe.Build_Configuration(it->second, Get_Decimal_Separator());
    }
  }
  return plat::Xml_Root(it->second).child(iof::Channel_List).child(iof::Channel);
}

// The port the editor writes for `device` with the stored process-data
// variant `condition`: its reader takes the text as a whole number, and a
// variant the device does not have as the first.
pugi::xml_node Baseline(const std::string& device, const std::string& condition) {
  const int n = Str_To_Int_Def(condition, 0);
  const pugi::xml_node port = n >= 0 && n < 64 ? Fresh_Port(device, n) : pugi::xml_node();
  return port ? port : Fresh_Port(device, 0);
}

const char* const Port_Attributes[] = {iof::Pin4Mode, iof::Type,    iof::ReadPin2, iof::Pin2Pos,   iof::Pin2Bit,
                                       iof::Pin2Inv,  iof::Pin2InType, iof::Pin2Mne, iof::Pin4Pos, iof::Pin4Bit,
                                       iof::Pin4Inv,  iof::Pin4Mne, iof::TimeOut,  iof::MaxCurrent,
                                       iof::ResetOnInvalidData};
const char* const Variable_Choices[] = {iof::Enable,    iof::Value,    iof::Position, iof::Bit,
                                        iof::Time,      iof::On_CMD,   iof::On_Change, iof::On_Timer,
                                        iof::ReadTime,  iof::ReadPos,  iof::ReadBit};
const char* const Item_Choices[] = {iof::Gradient, iof::Offset, iof::UnitCode, iof::Position, iof::Bit};
const char* const Event_Choices[] = {iof::Enable, iof::TimeOut, iof::Position, iof::Bit, iof::Mnemonic};

std::vector<pugi::xml_node> Elements(const pugi::xml_node& parent) {
  std::vector<pugi::xml_node> v;
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) v.push_back(n);
  return v;
}

// The key of an entry: its two key attributes.
std::string Key_Of(const pugi::xml_node& n, const char* key1, const char* key2) {
  std::string k = n.attribute(key1).value();
  if (key2) k += std::string(1, '\0') + n.attribute(key2).value();
  return k;
}

// The input's entry for each of the editor's `fresh` entries: the first with
// the same key, else the one at the same place when its key is none of the
// editor's (an entry of another device), else none.
std::vector<pugi::xml_node> Sources_Of(const std::vector<pugi::xml_node>& input, const std::vector<pugi::xml_node>& fresh,
                                       const char* key1, const char* key2) {
  std::map<std::string, pugi::xml_node> by_key;
  for (const pugi::xml_node& n : input) by_key.try_emplace(Key_Of(n, key1, key2), n);
  std::map<std::string, bool> known;
  for (const pugi::xml_node& n : fresh) known[Key_Of(n, key1, key2)] = true;
  std::vector<pugi::xml_node> sources;
  for (size_t at = 0; at < fresh.size(); ++at) {
    const auto it = by_key.find(Key_Of(fresh[at], key1, key2));
    if (it != by_key.end())
      sources.push_back(it->second);
    else if (at < input.size() && !known.count(Key_Of(input[at], key1, key2)))
      sources.push_back(input[at]);
    else
      sources.emplace_back();
  }
  return sources;
}

// `to` (a copy of the editor's entry) with the user's attributes of `from`:
// each as the input holds it, or left out when the input has none; as the
// editor wrote them without `from`.
template <size_t N>
void Take_Choices(pugi::xml_node to, const pugi::xml_node& from, const char* const (&names)[N]) {
  if (!from) return;  // no entry of the input: the editor's choices
  for (const char* name : names) {
    const pugi::xml_attribute given = from.attribute(name);
    pugi::xml_attribute a = to.attribute(name);
    if (!given) {
      if (a) to.remove_attribute(a);
      continue;
    }
    if (!a) a = to.append_attribute(name);
    a.set_value(given.value());
  }
}

template <size_t N>
void Overlay_List(pugi::xml_node to, const pugi::xml_node& from, const char* key1, const char* key2,
                  const char* const (&names)[N]) {
  const std::vector<pugi::xml_node> entries = Elements(to);
  const std::vector<pugi::xml_node> sources = Sources_Of(Elements(from), entries, key1, key2);
  for (size_t i = 0; i < entries.size(); ++i) Take_Choices(entries[i], sources[i], names);
}

// The project device an input FileName stands for: the name itself when it
// is one, another plain name (no such device: the editor keeps the port's
// stored settings) or a blank as given, else one of the devices.
std::string Device_For(const std::string& name) {
  if (Trim(name).empty()) return name;
  for (const auto& [device, fixture] : Devices())
    if (name == device) return name;
  const size_t h = std::hash<std::string>()(name);
  if (h % 5 == 4 && Is_Plain_File_Name(name)) return name;
  return Devices()[h % Devices().size()].first;
}

// The project's device that a FileName finds (as the editor and the build
// find it: a plain name, letter case aside), "" for none.
std::string Found_Device(const std::string& name) {
  const std::string path = Project_IODD_File(Project_Path, name);
  return path.empty() ? std::string() : std::filesystem::path(path).filename().string();
}

// One port of the generated file from the input's port element `in`.
void Generate_Port(pugi::xml_node channels, const pugi::xml_node& in) {
  pugi::xml_node port = channels.append_child(iof::Channel);
  const pugi::xml_node in_file = in.child(iof::IODD_File);
  if (!in_file && in) return;  // no settings: the editor's defaults
  pugi::xml_node file = port.append_child(iof::IODD_File);
  const pugi::xml_attribute name = in_file.attribute(iof::FileName);
  const std::string device = name ? Device_For(name.value()) : std::string();
  if (name) file.append_attribute(iof::FileName).set_value(device.c_str());
  const std::string found = Found_Device(device);
  if (found.empty()) {
    // The identity and the device elements as the input holds them.
    for (const char* a : {iof::VendorID, iof::VendorName, iof::DeviceID, iof::DeviceName})
      if (in_file.attribute(a)) file.append_attribute(a).set_value(in_file.attribute(a).value());
    Take_Choices(file, in_file, Port_Attributes);
    for (pugi::xml_node n = in.first_child(); n; n = n.next_sibling())
      if (n.type() != pugi::node_element || std::string(n.name()) != iof::IODD_File) port.append_copy(n);
    return;
  }
  const pugi::xml_node in_pd = in.child(iof::ProcessData);
  const pugi::xml_node in_condition = in_pd.child(iof::processDataCondition);
  const std::string condition = in_condition ? in_condition.child_value() : "0";
  const pugi::xml_node fresh = Baseline(found, condition);
  for (const char* a : {iof::VendorID, iof::VendorName, iof::DeviceID, iof::DeviceName})
    file.append_attribute(a).set_value(fresh.child(iof::IODD_File).attribute(a).value());
  Take_Choices(file, in_file, Port_Attributes);

  pugi::xml_node vars = port.append_copy(fresh.child(iof::Variables));
  Overlay_List(vars, in.child(iof::Variables), iof::Index, iof::SubIndex, Variable_Choices);
  pugi::xml_node pd = port.append_copy(fresh.child(iof::ProcessData));
  pd.child(iof::processDataCondition).text().set(condition.c_str());
  Overlay_List(pd.child(iof::ProcessDataIn), in_pd.child(iof::ProcessDataIn), iof::VariableId, iof::SubIndex,
               Item_Choices);
  Overlay_List(pd.child(iof::ProcessDataOut), in_pd.child(iof::ProcessDataOut), iof::VariableId, iof::SubIndex,
               Item_Choices);
  pugi::xml_node events = port.append_copy(fresh.child(iof::Events));
  Overlay_List(events, in.child(iof::Events), iof::Code, nullptr, Event_Choices);
}

void Set(pugi::xml_node n, const char* name, const std::string& value) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) a = n.append_attribute(name);
  a.set_value(value.c_str());
}

// Where the editor places every position itself: the positions of `doc` as
// its placement gives them (read back from the model the file was laid over).
void Place_As_The_Editor(pugi::xml_document& doc) {
  TIOLink_Set_Access ed;
  ed.Prepare_Channels();
  ed.Read_Byte_Limits();
  ed.Apply_Configuration(doc);
  if (!ed.Calc_Auto_Position()) return;
  const std::vector<pugi::xml_node> ports = Elements(plat::Xml_Root(doc).child(iof::Channel_List));
  for (size_t k = 0; k < ports.size() && k < ed.Channels.size(); ++k) {
    const TChannel_IOLink& ch = ed.Channels[k];
    pugi::xml_node file = ports[k].child(iof::IODD_File);
    if (!file) continue;
    Set(file, iof::Pin2Pos, ch.Pin2_Pos);
    Set(file, iof::Pin2Bit, ch.Pin2_Bit);
    Set(file, iof::Pin4Pos, ch.Pin4_Pos);
    Set(file, iof::Pin4Bit, ch.Pin4_Bit);
    if (ch.Keep_Stored_Device || k >= ed.IODD_List.size() || !ed.IODD_List[k]) continue;
    const std::vector<pugi::xml_node> vars = Elements(ports[k].child(iof::Variables));
    for (size_t i = 0; i < vars.size() && i < ch.Var_List.size(); ++i) {
      Set(vars[i], iof::Position, ch.Var_List[i].Position);
      Set(vars[i], iof::Bit, ch.Var_List[i].Bit);
      Set(vars[i], iof::ReadPos, ch.Var_List[i].ReadPos);
      Set(vars[i], iof::ReadBit, ch.Var_List[i].ReadBit);
    }
    const pugi::xml_node pd = ports[k].child(iof::ProcessData);
    for (const bool in : {true, false}) {
      const auto& list = ch.PD_List(in);
      if (!list) continue;
      const std::vector<pugi::xml_node> items = Elements(pd.child(in ? iof::ProcessDataIn : iof::ProcessDataOut));
      for (size_t i = 0; i < items.size() && i < list->size(); ++i) {
        Set(items[i], iof::Position, (*list)[i].position);
        Set(items[i], iof::Bit, (*list)[i].bit);
      }
    }
    const std::vector<pugi::xml_node> events = Elements(ports[k].child(iof::Events));
    for (size_t i = 0; i < events.size() && i < ch.Event_List.size(); ++i) {
      Set(events[i], iof::Position, ch.Event_List[i].Position);
      Set(events[i], iof::Bit, ch.Event_List[i].Bit);
    }
  }
}

// ---- The two verdicts --------------------------------------------------------------

[[noreturn]] void Disagree(const Project_Choice& c, const std::string& what, const std::string& details = "") {
  fuzz::Disagree(std::string("verdict_channel: ") + c.name + ": " + what, details);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Record_Messages();
  pugi::xml_document input;
  // A file that is not well-formed XML is no file the editor reads.
  if (!input.load_buffer(data, size, pugi::parse_default, pugi::encoding_utf8)) return 0;
  const Project_Choice& c = Choices()[std::hash<std::string>()(fuzz::Bytes(data, size)) % Choices().size()];
  Open_Project(c);

  // The generated file: one port per channel of the project.
  TIOLink_Set_Access counts;
  counts.Prepare_Channels();
  const std::vector<pugi::xml_node> in_ports = Elements(plat::Xml_Root(input).child(iof::Channel_List));
  pugi::xml_document doc;
  pugi::xml_node channels = plat::Xml_New(doc, iof::Root, IOLink_File_SW_Version(Device_Model)).append_child(iof::Channel_List);
  for (int k = 0; k < counts.Num_Channels; ++k)
    Generate_Port(channels, static_cast<size_t>(k) < in_ports.size() ? in_ports[static_cast<size_t>(k)] : pugi::xml_node());
  if (c.editor_places) Place_As_The_Editor(doc);
  fuzz::Write_File(IOLink_SetAccess_File, plat::Xml_To_String(doc, plat::Xml_Format::Raw));
  {
    // Kept device elements may hold what the strict reader refuses (a repeated
    // attribute): such a file is no file the editor reads either.
    pugi::xml_document check;
    if (!plat::Xml_Load(check, IOLink_SetAccess_File)) return 0;
  }

  // The editor: shown on the file, then OK.
  TIOLink_Set_Access ed;
  ed.Open_Configuration();
  Errors().clear();
  const bool editor_ok = ed.Check_Configuration();
  const std::string editor = Verdict(editor_ok);

  const fuzz::Build_Result built = fuzz::Build_Active_Project(c.model);
  const std::string build = built.built ? "accepts" : "refuses [" + built.message + "]";
  if (editor_ok != built.built) Disagree(c, "editor " + editor + "; build " + build);
  if (!editor_ok) return 0;

  // The file the editor saves builds to the same bytes.
  ed.Add_Name_to_Configuration();
  Errors().clear();
  if (!ed.Save_Configuration()) Disagree(c, "the editor accepts but cannot save: " + Verdict(false));
  const fuzz::Build_Result saved = fuzz::Build_Active_Project(c.model);
  if (!saved.built)
    Disagree(c, "editor accepts; the build accepts the file but refuses the one the editor saves", saved.message);
  fuzz::Same_Banks(std::string("verdict_channel: ") + c.name + ": the file and the one the editor saves build to other bytes",
                   built, saved);
  return 0;
}
