// The IO-Link channel file judged twice: the file generated from the input
// is opened in the channel editor's model as its window does (shown: the
// port counts from ParGen.xml, the file laid over the devices' fresh lists,
// the automatic placement, with what it says of the values it shows as
// others; OK: the channel checks), and built by the image compiler (the
// build as Update runs it, in a project folder of its own). Both must give
// the same verdict, in the same words when both refuse (the build's message
// starts with the editor's: what its OK refuses with, else the first value
// it names on opening); a file both take must build to the same bank bytes
// as the file the editor saves. A disagreement aborts with one line on the
// error output naming the model and both verdicts.
//
// The input is a channel file (the seeds are channel files). The generated
// file is the input as it stands, its structure and every attribute, the
// device's too, in a project of three small devices: only a FileName is
// mapped onto the project's devices (a blank one or another plain name is
// kept as given: no such device, whose stored settings the editor keeps).
// Then it is edited by hand (Hand_Edits: blanks around a word, other
// letters, "true", "2", an unknown item, a blank or missing attribute, an
// entry or a list removed, an entry repeated or without its key, entries in
// another order). For the X family with PROFINET, whose editor places every
// position itself at each showing, half the inputs have their positions
// placed as the editor places them first, so that both a placed file and one
// placed by hand are judged. Each input is judged on one of three projects,
// chosen by its hash: model 12 with its first two ports of class B, the X
// family with PROFINET, the X family with EtherNet/IP and areas of 64 and
// 32 bytes.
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
#include "Hand_Edits.h"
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
#include "common/UValue_Range.h"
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
    const std::string p = fuzz::IODD_Project("verdict_project", Devices());
    std::filesystem::create_directories(p + "/bin");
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

// ---- The generated file -------------------------------------------------------------

std::vector<pugi::xml_node> Elements(const pugi::xml_node& parent) {
  std::vector<pugi::xml_node> v;
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) v.push_back(n);
  return v;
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
  pugi::xml_document doc;
  // A file that is not well-formed XML is no file the editor reads.
  if (!doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_utf8)) return 0;
  const uint64_t seed = std::hash<std::string>()(fuzz::Bytes(data, size));
  const Project_Choice& c = Choices()[seed % Choices().size()];
  Open_Project(c);

  // The generated file: the input with its FileNames mapped onto the project's devices, edited by hand.
  for (const pugi::xml_node& port : Elements(plat::Xml_Root(doc).child(iof::Channel_List))) {
    pugi::xml_attribute name = port.child(iof::IODD_File).attribute(iof::FileName);
    if (name) name.set_value(Device_For(name.value()).c_str());
  }
  fuzz::Hand_Edits edits(seed / 3);
  edits.Apply(plat::Xml_Root(doc), static_cast<int>((seed / 7) % 4));
  if (c.editor_places && (seed / 11) % 2 == 0) Place_As_The_Editor(doc);
  fuzz::Write_File(IOLink_SetAccess_File, plat::Xml_To_String(doc, plat::Xml_Format::Raw));
  {
    // Kept device elements may hold what the strict reader refuses (a repeated
    // attribute): such a file is no file the editor reads either.
    pugi::xml_document check;
    if (!plat::Xml_Load(check, IOLink_SetAccess_File)) return 0;
  }

  // The editor: shown on the file (what it says of a value it shows as
  // another), then OK.
  TIOLink_Set_Access ed;
  ed.Open_Configuration();
  Errors().clear();
  const Channel_Failure failure = ed.First_Failure();
  const std::string editor = failure ? failure.message : ed.Not_Shown.empty() ? std::string() : ed.Not_Shown.front().message;
  const bool editor_ok = editor.empty();

  const fuzz::Build_Result built = fuzz::Build_Active_Project(c.model);
  // Each refusal, while the file is as they read it.
  if (!ed.Not_Shown.empty())
    fuzz::Expect_True_Refusal(std::string("verdict_channel: ") + c.name + ": the editor on opening",
                              Shown_Instead_Warning(ed.Not_Shown));
  if (failure) fuzz::Expect_True_Refusal(std::string("verdict_channel: ") + c.name + ": the editor's OK", editor);
  if (!built.built) fuzz::Expect_True_Refusal(std::string("verdict_channel: ") + c.name + ": the build", built.message);
  const std::string build = built.built ? "accepts" : "refuses [" + built.message + "]";
  const std::string details = "edits: " + edits.Done();
  if (editor_ok != built.built)
    Disagree(c, "editor " + (editor_ok ? std::string("accepts") : "refuses [" + editor + "]") + "; build " + build,
             details);
  if (!editor_ok) {
    if (built.message.rfind(editor, 0) != 0)
      Disagree(c, "both refuse the file, in other words", "  editor: " + editor + "\n  build: " + built.message +
                                                               "\n  " + details);
    return 0;
  }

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
