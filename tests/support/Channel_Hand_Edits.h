#pragma once
// The channel file as the channel editor saves it for a device, edited by
// hand, one case per edit: the table every reader of the channel file is
// judged on (the channel editor and the build in one_verdict_test, the
// exports and the import beside the build). A case names the model, the
// port bound to the device and the edits; where the editor refuses the
// file, its words and words of the build's message; where it takes it, what
// the image holds. The build is the whole build Update runs (every file of
// the model, the limits of the image included).

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstring>
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "image/IOLink_Section.h"
#include "image/Image_Error.h"
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "iolink/Channel_File_Project.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "support/Refusal_Truth.h"
#include "support/Test_Support.h"

namespace channel_edits {

namespace iof = iolink_file;

struct Texts {
  Texts() {
    Fill_Texts_Part1();
    Fill_Texts_Part2();
    Fill_Texts_Part3();
  }
};

// ---- The truth of a refusal ------------------------------------------------------------

// Every refusal a reader gives in a case, each checked when it is given
// (its file on disk as the reader read it): true of the file it names
// (testsupport::Refusal_Untruths). `who` names the reader.
inline void Expect_True_Refusal(const std::string& who, const std::string& message) {
  EXPECT_EQ(testsupport::Refusal_Untruths(message), "") << who << " says what the file does not hold: " << message;
}

// ---- The channel file ---------------------------------------------------------------

// One hand edit of the bound port: its IODD_File ("port"), a Variable by
// Index and SubIndex ("var"), a PD_Record of "in" or "out" by SubIndex, an
// Event by Code ("event"), a list by its name ("Variables", "ProcessData",
// "ProcessDataIn", "ProcessDataOut", "Events"), the process-data variant
// ("condition": its text), the port's Channel element ("channel"), or the
// channel list ("channels": `value` is a port element appended to it).
enum class Op {
  Set,     // the attribute set to `value`; a null value removes it
  Remove,  // the element removed
  Repeat,  // a copy of the element after it
  Last,    // the element moved to the end of its list
  Append   // the elements of `value` appended to it
};
struct Edit {
  const char* element;
  const char* key;
  const char* attribute;
  const char* value;
  const char* subindex = "";
  Op op = Op::Set;
  int port = 0;  // the port edited (from 1); 0: the case's
};

// The model of a case and its channels.
enum class Project { CAN, Model_12_Two_B, X_Family, X_Family_PROFINET, PROFINET, EtherCAT, X_Family_EtherCAT, IO_Hub };

struct Case {
  const char* what;
  Project project;
  int port;            // the port bound to the device (from 1)
  const char* device;  // fixture of the device, null: none bound
  std::vector<Edit> edits;
  // Refused: the editor's words (what its OK refuses with, else what it says
  // on opening of the first value it shows as another: then after "The
  // project file "<file>" "), the start of them, and words of the build's
  // message; null editor words: taken by the editor, and by the build too
  // unless build words are given (a file the editor cannot open).
  const char* editor = nullptr;
  const char* build = nullptr;
  // Taken: what the image holds, given the editor that holds the file.
  std::function<void(const image::IOLink_Channels&, const TIOLink_Set_Access&)> holds = {};
  // The device is bound to every port up to `port`, not to that one alone.
  bool every_port = false;
  // The channel file written as this text instead of the editor's save (a
  // file that is not well-formed); the case has no edits.
  const char* file_text = nullptr;
};

inline int Model_Of(Project p) {
  switch (p) {
    case Project::CAN: return dmCAN;
    case Project::Model_12_Two_B: return dmJ1939;
    case Project::X_Family:
    case Project::X_Family_PROFINET: return dmXFamily;
    case Project::PROFINET: return dmPROFINET;
    case Project::EtherCAT: return dmEtherCATSlave;
    case Project::X_Family_EtherCAT: return dmXFamily;
    case Project::IO_Hub: return dmIOHub;
  }
  return dmCAN;
}

inline void Write_ParGen(const Channel_File_Project& project, Project p) {
  if (p == Project::Model_12_Two_B)
    project.Write_ParGen({{"IOLink_SelectDevice", (Device_Code_Of(dmJ1939) + "-A1-2A-2B").c_str()}});
  else if (p == Project::X_Family)
    project.Write_ParGen({{"Select_Device_Select_Device", "GW52X4MK"}});
  else if (p == Project::X_Family_PROFINET)
    project.Write_ParGen({{"Select_Protocol_Select_Protocol", "PROFINET Slave"}});
  else if (p == Project::X_Family_EtherCAT)
    project.Write_ParGen(
        {{"Select_Device_Select_Device", "GW52X4EK"}, {"Select_Protocol_Select_Protocol", "EtherCAT Slave"}});
}

inline pugi::xml_node Entry(pugi::xml_node port, const Edit& e) {
  const std::string what = e.element;
  if (what == "channel") return port;
  if (what == "port") return port.child(iof::IODD_File);
  if (what == "condition") return port.child(iof::ProcessData).child(iof::processDataCondition);
  if (what == iof::Variables || what == iof::Events || what == iof::ProcessData) return port.child(e.element);
  if (what == iof::ProcessDataIn || what == iof::ProcessDataOut) return port.child(iof::ProcessData).child(e.element);
  const char* list = what == "var" ? iof::Variables : what == "event" ? iof::Events : nullptr;
  pugi::xml_node parent = list ? port.child(list)
                               : port.child(iof::ProcessData).child(what == "in" ? iof::ProcessDataIn : iof::ProcessDataOut);
  for (pugi::xml_node n : parent.children()) {
    if (what == "var" && std::strcmp(n.attribute(iof::Index).value(), e.key) == 0 &&
        std::strcmp(n.attribute(iof::SubIndex).value(), e.subindex) == 0)
      return n;
    if (what == "event" && std::strcmp(n.attribute(iof::Code).value(), e.key) == 0) return n;
    if ((what == "in" || what == "out") && std::strcmp(n.attribute(iof::SubIndex).value(), e.key) == 0) return n;
  }
  return {};
}

// Applies `e` to `port`; false (with a failure) when it finds no entry or
// its value is no XML.
[[nodiscard]] inline bool Apply(pugi::xml_node port, const Edit& e) {
  auto fragment = [&](pugi::xml_document& extra) {
    const bool read = static_cast<bool>(extra.load_string(e.value));
    EXPECT_TRUE(read) << "no XML: " << e.value;
    return read;
  };
  if (std::string(e.element) == "channels") {
    pugi::xml_document extra;
    if (!fragment(extra)) return false;
    port.parent().append_copy(extra.first_child());
    return true;
  }
  pugi::xml_node n = Entry(port, e);
  EXPECT_TRUE(n) << "no " << e.element << " " << e.key;
  if (!n) return false;
  switch (e.op) {
    case Op::Remove: n.parent().remove_child(n); return true;
    case Op::Repeat: n.parent().insert_copy_after(n, n); return true;
    case Op::Last: n.parent().append_move(n); return true;
    case Op::Append: {
      pugi::xml_document extra;
      if (!fragment(extra)) return false;
      for (pugi::xml_node c : extra.children()) n.append_copy(c);
      return true;
    }
    case Op::Set: break;
  }
  if (std::string(e.element) == "condition") {
    n.text().set(e.value);
    return true;
  }
  if (!e.value) {
    n.remove_attribute(e.attribute);
    return true;
  }
  pugi::xml_attribute a = n.attribute(e.attribute);
  (a ? a : n.append_attribute(e.attribute)).set_value(e.value);
  return true;
}

// A well-formed file that is no device description: the editor keeps the
// port's stored lists, and the build writes them as stored.
const char* const Kept_Device = "iolink/not_a_device.xml";
// A channel file cut off inside its list: not well-formed.
const char* const Not_Well_Formed = "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\"";

// Writes the project of case `c` into `project`: its ParGen.xml, the device
// bound to its port, the channel file as the editor saves it, then the
// case's edits (or the case's own text). False, with a failure, when the
// editor cannot save the file or an edit finds no entry: the case is not
// judged, and the test has failed.
[[nodiscard]] inline bool Write_Case(const Case& c, const Channel_File_Project& project) {
  Write_ParGen(project, c.project);
  if (c.file_text) {
    project.Write_Channel_File(c.file_text);
    return true;
  }
  // The port as the editor writes it for the device, in IO-Link mode.
  std::string ports;
  for (int k = 1; k <= c.port; ++k)
    ports += (k == c.port || c.every_port) && c.device
                 ? "<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/></Channel>"
                 : "<Channel><IODD_File Pin4Mode=\"Disable\"/></Channel>";
  if (c.device) project.Add_IODD(testsupport::Fixture(c.device), "dev.xml");
  // A device a port can be given by hand, whose stored lists the editor keeps.
  project.Add_IODD(testsupport::Fixture(Kept_Device), "kept.xml");
  project.Write_Channel_File("<IO-Link><IO-Link_Channels>" + ports + "</IO-Link_Channels></IO-Link>");
  {
    plat::Message_Recorder rec;
    TIOLink_Set_Access ed;
    ed.Open_Configuration();
    ed.Add_Name_to_Configuration();
    const bool saved = ed.Save_Configuration();
    EXPECT_TRUE(saved) << rec.errors();
    if (!saved) return false;
  }
  pugi::xml_document doc;
  if (!doc.load_string(project.Channel_File().c_str())) {
    ADD_FAILURE() << "the editor saved a file that is not well-formed";
    return false;
  }
  std::vector<pugi::xml_node> channels;
  for (pugi::xml_node n : doc.child(iof::Root).child(iof::Channel_List).children(iof::Channel)) channels.push_back(n);
  EXPECT_LE(static_cast<size_t>(c.port), channels.size());
  if (static_cast<size_t>(c.port) > channels.size()) return false;
  for (const Edit& e : c.edits) {
    const int k = e.port ? e.port : c.port;
    EXPECT_LE(static_cast<size_t>(k), channels.size());
    if (static_cast<size_t>(k) > channels.size() || !Apply(channels[static_cast<size_t>(k - 1)], e)) return false;
  }
  std::ostringstream text;
  doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  project.Write_Channel_File(text.str());
  return true;
}

// The verdict of the whole build Update runs on the active project
// (image::Judge_Project): the IO-Link section as the build laid it out, or
// its refusal.
struct Build_Verdict {
  bool ok = true;
  std::string message;  // the build's whole message: its words, then image::Build_Closing
  std::string words;    // its words alone, what every other reader says before its own closing
  std::vector<std::string> warnings;
  bool has_table = false;  // the model's build reads the channel file
  image::IOLink_Channels table;
};

inline Build_Verdict Build() {
  Build_Verdict v;
  const Project_Verdict verdict = image::Judge_Project(Device_Model, Active_Project_Files());
  v.ok = verdict.Taken();
  if (!v.ok) {
    v.words = verdict.refusal;
    v.message = verdict.refusal + image::Build_Closing;
    return v;
  }
  v.warnings = verdict.warnings;
  v.has_table = verdict.iolink != nullptr;
  if (verdict.iolink) v.table = *verdict.iolink;
  return v;
}

// The parameter of the port's list with this index and subindex.
inline const image::TIO_Link_Parameter* Parameter(const image::IOLink_Channels& t, int port, int index, int subindex,
                                           const image::TIO_Link_Param_Str** value = nullptr) {
  const auto& l = t.IO_Link_Lists[static_cast<size_t>(port - 1)];
  for (size_t i = 0; i < l.List_Param.size(); ++i)
    if (l.List_Param[i].index == index && l.List_Param[i].subindex == subindex) {
      if (value) *value = &l.List_Param_Str[i];
      return &l.List_Param[i];
    }
  return nullptr;
}

// The value the editor holds for the entry.
inline std::string Held(const TIOLink_Set_Access& ed, int port, const char* index, const char* subindex = "") {
  return ed.Channels[static_cast<size_t>(port - 1)].Get_Value(index, subindex);
}
const char* const Text_Device = "iolink/text_record_device.xml";
const char* const Lists_Device = "iodd/channel_lists_device.xml";
// A device of 256 parameter entries (variable 70: the whole and its items 1
// to 255) and 255 process-data-in items (256 in its variant "1").
const char* const Many_Device = "iolink/many_entries_device.xml";
// A device whose read texts fill the input area in a few ports: a 16-bit
// process-data input, events 6100 and 6101, and texts of 200 (variables 100
// and 101), 30 (102) and 28 (103) bytes.
const char* const Wide_Device = "iolink/wide_device.xml";

// The channel file as the editor saves it for a device, edited by hand: a
// word with blanks around it or in other letters is the word; "true" is
// True; "2", an item no list holds, an entry without its key, a key the
// device lacks, a key repeated, a list missing, a value the device gives
// given otherwise, a channel beyond the variant's: the editor says so on
// opening (what it shows instead) and the build refuses in the same words;
// entries in another order change nothing.
inline std::vector<Case> Channel_Hand_Edit_Cases() {
  auto on = [](const char* index, const char* value) {
    return std::vector<Edit>{{"var", index, iof::Enable, "True"}, {"var", index, iof::Value, value}};
  };
  auto with = [](std::vector<Edit> a, std::initializer_list<Edit> b) {
    a.insert(a.end(), b);
    return a;
  };
  static const std::string other_port =
      "<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/><Variables/><Events/></Channel>";
  // A port's first process-data item moved onto the data of the port before.
  const Edit onto_port_1{"in", "1", iof::Position, "0"};
  // The stored lists of a port whose device the editor keeps as stored.
  static std::deque<std::string> stored;
  // The parameters `indexes` of Wide_Device on port `port` enabled and read.
  auto reads = [](int port, std::initializer_list<const char*> indexes) {
    std::vector<Edit> edits;
    for (const char* index : indexes) {
      edits.push_back({"var", index, iof::Enable, "True", "", Op::Set, port});
      edits.push_back({"var", index, iof::ReadTime, "100", "", Op::Set, port});
    }
    return edits;
  };
  // Where the editor places every position itself: ports 1 to `ports` of
  // Wide_Device, each reading its texts of 200 bytes, take 402 bytes of the
  // input area each (its process data, then the texts): port 4's second
  // text is placed at byte 1408, past the last byte it may start at, 1238.
  auto fill_input = [&](int ports) {
    std::vector<Edit> edits;
    for (int p = 1; p <= ports; ++p)
      for (const Edit& e : reads(p, {"100", "101"})) edits.push_back(e);
    return edits;
  };
  // The same where the file gives each text the place the editor gives it.
  auto fill_input_as_placed = [&](int ports) {
    std::vector<Edit> edits = fill_input(ports);
    for (int p = 1; p <= ports; ++p) {
      edits.push_back({"var", "100", iof::ReadPos, stored.emplace_back(std::to_string(402 * (p - 1) + 2)).c_str(),
                       "", Op::Set, p});
      edits.push_back({"var", "101", iof::ReadPos, stored.emplace_back(std::to_string(402 * (p - 1) + 202)).c_str(),
                       "", Op::Set, p});
    }
    return edits;
  };
  // Ports 1 to 3 as above, port 4 reading texts of 200 and 30 bytes: the
  // input area is full to its last byte (1438), and port 5's data lie past it.
  auto fill_input_to_the_end = [&]() {
    std::vector<Edit> edits = fill_input(3);
    for (const Edit& e : reads(4, {"100", "102"})) edits.push_back(e);
    return edits;
  };
  // The editor's text about a place past the input area, and what follows it.
  static std::deque<std::string> words;
  auto placed_past = [&](const char* text, const char* channel, const char* end, const char* all_end) {
    return words
        .emplace_back(std::string(text) +
                      ". The editor places the data of the IO-Link channels one after the other: those of channel " +
                      channel + " end at byte " + end + ", past the 1438 bytes of the gateway's input area" +
                      (all_end ? std::string(" (the data of all channels end at byte ") + all_end + ")" : "") +
                      ". To fit, take fewer entries on that side on channel " + channel +
                      " or a channel before it: process data in, enabled events, parameters read (with a Read Time) "
                      "or pin 2 read.")
        .c_str();
  };
  const char* const read_past = placed_past(
      "Error in Channel #04!! Read Position of Variable Index 101 and SubIndex  must be a valid value, better if major "
      "of 512",
      "4", "1608", nullptr);
  const char* const read_placed = "channel 4, parameter row 2, ReadPos = 0 in the file, placed at 1408 (the field "
                                  "holds 0 to 1238).";
  auto stored_pd = [&](const char* in_position) {
    return stored
        .emplace_back(std::string("<ProcessData><processDataCondition>0</processDataCondition><ProcessDataIn>"
                                  "<PD_Record VariableId=\"V_PD\" SubIndex=\"0\" BitLength=\"16\" Gradient=\"1\" "
                                  "Offset=\"0\" UnitCode=\"0\" Position=\"") +
                      in_position +
                      "\" Bit=\"0\" BitOffset=\"0\" Name=\"In\" VarType=\"UIntegerT\"/></ProcessDataIn>"
                      "<ProcessDataOut/></ProcessData>")
        .c_str();
  };
  auto stored_flags = [&](const char* enable, const char* on_change, const char* event_enable) -> std::vector<Edit> {
    const char* lists =
        stored
            .emplace_back(std::string("<Variables><Variable Enable=\"") + enable +
                          "\" Index=\"80\" SubIndex=\"\" Value=\"7\" Position=\"4\" Bit=\"0\" Time=\"0\" "
                          "On_CMD=\"False\" On_Change=\"" + on_change +
                          "\" On_Timer=\"False\" Length=\"8\" Access=\"Read Write\" ReadTime=\"\" ReadPos=\"\" "
                          "ReadBit=\"\" total_bit_length=\"0\" subindexAccessSupported=\"0\" bit_offset=\"0\" "
                          "Name=\"P\" VarType=\"UIntegerT\"/></Variables><Events><Event Enable=\"" + event_enable +
                          "\" Code=\"6100\" TimeOut=\"0\" Position=\"0\" Bit=\"0\" Mnemonic=\"0\" Name=\"E\"/>"
                          "</Events>")
            .c_str();
    return {{"channel", "", nullptr, lists, "", Op::Append}};
  };
  // Port 1 given the kept device by hand, with one stored item at byte 0 (16 bits).
  const std::vector<Edit> kept_port_1 = {{"port", "", iof::FileName, "kept.xml", "", Op::Set, 1},
                                         {"port", "", iof::Pin4Mode, "IO-Link", "", Op::Set, 1},
                                         {"channel", "", nullptr, stored_pd("0"), "", Op::Append, 1}};
  // The stored lists of a kept device with one process-data-in item of `bits` bits at `position`.
  auto stored_item = [&](const char* position, const char* bits) {
    return stored
        .emplace_back(std::string("<ProcessData><processDataCondition>0</processDataCondition><ProcessDataIn>"
                                  "<PD_Record VariableId=\"V_PD\" SubIndex=\"0\" BitLength=\"") +
                      bits + "\" Gradient=\"1\" Offset=\"0\" UnitCode=\"0\" Position=\"" + position +
                      "\" Bit=\"0\" BitOffset=\"0\" Name=\"In\" VarType=\"OctetStringT\"/></ProcessDataIn>"
                      "<ProcessDataOut/></ProcessData>")
        .c_str();
  };
  // Port 1 kept as stored (its IODD no device) with that item.
  auto kept_port_1_item = [&](const char* position, const char* bits) {
    return std::vector<Edit>{{"port", "", iof::FileName, "kept.xml", "", Op::Set, 1},
                             {"port", "", iof::Pin4Mode, "IO-Link", "", Op::Set, 1},
                             {"channel", "", nullptr, stored_item(position, bits), "", Op::Append, 1}};
  };
  // The stored lists of a kept device with `count` process-data-in items of a byte each.
  auto stored_items = [&](int count) {
    std::string items;
    for (int i = 0; i < count; ++i)
      items += "<PD_Record VariableId=\"V_PD\" SubIndex=\"" + std::to_string(i) +
               "\" BitLength=\"8\" Gradient=\"1\" Offset=\"0\" UnitCode=\"0\" Position=\"" + std::to_string(i) +
               "\" Bit=\"0\" BitOffset=\"0\" Name=\"In " + std::to_string(i) + "\" VarType=\"UIntegerT\"/>";
    return stored
        .emplace_back("<ProcessData><processDataCondition>0</processDataCondition><ProcessDataIn>" + items +
                      "</ProcessDataIn><ProcessDataOut/></ProcessData>")
        .c_str();
  };
  // The first `count` parameter entries of variable 70 of Many_Device enabled (its whole, then its items).
  auto enable_bits = [&](int count) {
    std::vector<Edit> edits;
    for (int i = 0; i < count; ++i)
      edits.push_back({"var", "70", iof::Enable, "True", i == 0 ? "" : stored.emplace_back(std::to_string(i)).c_str()});
    return edits;
  };
  // Port 2 written without its IODD (its pins only), after port 1 with the device.
  auto missing_port_2 = [](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
    ASSERT_EQ(t.missing_iodds.size(), 1u);
    EXPECT_EQ(t.missing_iodds[0].port, 2);
    EXPECT_EQ(t.missing_iodds[0].file_name, "gone.xml");
    EXPECT_EQ(t.IO_Link_Channels[1].channel, 2);
    // Its pin 2, after the data of port 1.
    EXPECT_EQ(t.IO_Link_Channels[1].flags & 0x01, 0x01);
    EXPECT_EQ(t.IO_Link_Channels[1].pin2_pos, 4);
    const image::TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[1];
    EXPECT_TRUE(l.List_ProDataIn.empty() && l.List_ProDataOut.empty() && l.List_Events.empty() &&
                l.List_Param.empty());
    EXPECT_FALSE(t.IO_Link_Lists[0].List_ProDataIn.empty());
    EXPECT_FALSE(ed.IODD_List[1]);
  };
  // Port 1's kept parameter 80 and event 6100 as the image holds them.
  auto kept_flags = [](bool parameter, bool on_change, bool event) {
    return [=](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
      EXPECT_TRUE(ed.Channels[0].Keep_Stored_Device);
      const image::TIO_Link_Parameter* p = Parameter(t, 1, 80, 0);
      ASSERT_EQ(p != nullptr, parameter);
      if (p) {
        EXPECT_EQ((p->options & image::iolink_opt::On_Change) != 0, on_change);
      }
      EXPECT_EQ(t.IO_Link_Lists[0].List_Events.size(), event ? 1u : 0u);
    };
  };
  const std::vector<Case> cases = {
      {"the file as saved", Project::CAN, 1, Text_Device, {}},
      {"a mode with blanks around it", Project::CAN, 1, Text_Device, {{"port", "", iof::Pin4Mode, " IO-Link "}},
       nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
         EXPECT_EQ(ed.Channels[0].Pin4Mode, "IO-Link");
         EXPECT_EQ(t.IO_Link_Channels[0].channel, 1);
         EXPECT_EQ(t.IO_Link_Channels[0].pin4_mode, 0);
       }},
      {"a mode in other letters", Project::CAN, 1, Text_Device, {{"port", "", iof::Pin4Mode, "io-link"}}, nullptr,
       nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) { EXPECT_EQ(t.IO_Link_Channels[0].channel, 1); }},
      {"a mode that spells none", Project::CAN, 1, Text_Device, {{"port", "", iof::Pin4Mode, "IOLink"}},
       "holds a value that does not fit: channel 1, Pin4Mode = IOLink (the field holds one of Disable, IO-Link, DIn "
       "or DOut).",
       "Pin4Mode = IOLink"},
      {"a flag in lower case", Project::CAN, 1, Text_Device,
       with(on("80", "Tank 1"), {{"var", "80", iof::Enable, "true"}}), nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
         EXPECT_TRUE(ed.Channels[0].Get_Enable("80", ""));
         EXPECT_TRUE(Parameter(t, 1, 80, 0));
       }},
      {"On_Change in lower case", Project::CAN, 1, Text_Device,
       with(on("86", "5"), {{"var", "86", iof::On_Change, "true"}, {"var", "86", iof::Position, "0"},
                            {"var", "86", iof::Bit, "0"}}),
       nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         ASSERT_TRUE(Parameter(t, 1, 86, 0));
         EXPECT_EQ(Parameter(t, 1, 86, 0)->options & image::iolink_opt::On_Change, image::iolink_opt::On_Change);
       }},
      {"a flag of 2", Project::CAN, 1, Text_Device, with(on("80", "Tank 1"), {{"var", "80", iof::Enable, "2"}}),
       "holds a value that does not fit: channel 1, parameter row 1, Enable = 2 (the field holds one of True or "
       "False).",
       "Enable = 2"},
      {"a flag of 1", Project::CAN, 1, Text_Device, {{"var", "86", iof::On_Timer, "1"}},
       "holds a value that does not fit: channel 1, parameter row 15, On_Timer = 1", "On_Timer = 1"},
      {"an event's flag in capitals", Project::CAN, 1, Text_Device, {{"event", "6100", iof::Enable, "TRUE"}}, nullptr,
       nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         ASSERT_EQ(t.IO_Link_Lists[0].List_Events.size(), 1u);
         EXPECT_EQ(t.IO_Link_Lists[0].List_Events[0].code, 6100);
       }},
      {"a variable without its Index", Project::CAN, 1, Text_Device,
       with(on("80", "Tank 1"), {{"var", "80", iof::Index, nullptr}}),
       "holds a value that does not fit: channel 1, parameter row 1, Index is missing from the file (the field holds "
       "the index of a variable of its device \"dev.xml\").",
       "Index is missing from the file"},
      {"a variable the device lacks", Project::CAN, 1, Text_Device,
       with(on("80", "Tank 1"), {{"var", "80", iof::Index, "99"}}),
       "holds a value that does not fit: channel 1, parameter row 1, Index = 99 (the field holds the index of a "
       "variable of its device \"dev.xml\").",
       "Index = 99"},
      {"a subindex the device lacks", Project::CAN, 1, Text_Device, {{"var", "82", iof::SubIndex, "7", "1"}},
       "holds a value that does not fit: channel 1, parameter row 4, SubIndex = 7 (the field holds a subindex of "
       "variable 82 of its device \"dev.xml\", or none).",
       "SubIndex = 7"},
      {"a variable repeated", Project::CAN, 1, Text_Device,
       with(on("80", "Tank 1"), {{"var", "80", nullptr, nullptr, "", Op::Repeat}}),
       "holds a value that does not fit: channel 1, parameter row 2, Index = 80 (the field holds each entry once: row "
       "1 holds the same entry).",
       "row 2, Index = 80"},
      {"an Index in hexadecimal", Project::CAN, 1, Text_Device,
       with(on("86", "-5"), {{"var", "86", iof::Index, "$56"}}), nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
         EXPECT_EQ(Held(ed, 1, "86"), "-5");
         ASSERT_TRUE(Parameter(t, 1, 86, 0));
         EXPECT_EQ(Parameter(t, 1, 86, 0)->value, 0xFFFFFFFBu);
       }},
      {"variables in another order", Project::CAN, 1, Text_Device,
       with(on("80", "Tank 1"), {{"var", "80", nullptr, nullptr, "", Op::Last}}), nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
         EXPECT_EQ(Held(ed, 1, "80"), "Tank 1");
         EXPECT_TRUE(Parameter(t, 1, 80, 0));
       }},
      {"the Variables list missing", Project::CAN, 1, Text_Device,
       {{iof::Variables, "", nullptr, nullptr, "", Op::Remove}},
       "lacks a list its device gives: channel 1, Variables (18 entries of the device \"dev.xml\").", "Variables"},
      // A number with blanks around it is judged without them: the file's text, then as read.
      {"a float read parameter of \" x \"", Project::CAN, 1, "iolink/value_types_device.xml", on("71", " x "),
       "Error in Channel #01!! Variable Index 71 and SubIndex  Value Error",
       "Value = \" x \" in the file, read as x (the field holds a number from -3.4E38 to 3.4E38)."},
      {"a length the device gives otherwise", Project::CAN, 1, Text_Device,
       with(on("80", "Tank 1"), {{"var", "80", iof::Length, "32"}}),
       "holds a value that does not fit: channel 1, parameter row 1, Length = 32 (the field holds the value its device "
       "\"dev.xml\" gives, 64).",
       "Length = 32"},
      {"a type the device gives, in other letters", Project::CAN, 1, Text_Device,
       with(on("80", "Tank 1"), {{"var", "80", iof::VarType, " stringt"}}), nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) { EXPECT_TRUE(Parameter(t, 1, 80, 0)); }},
      {"a device name given otherwise", Project::CAN, 1, Text_Device, {{"port", "", iof::DeviceName, "Other"}},
       "holds a value that does not fit: channel 1, DeviceName = Other (the field holds the value its device "
       "\"dev.xml\" gives, Text Device).",
       "DeviceName = Other"},
      {"a process-data item without its id", Project::CAN, 1, Text_Device, {{"in", "1", iof::VariableId, nullptr}},
       "holds a value that does not fit: channel 1, process-data-in row 1, VariableId is missing from the file",
       "VariableId is missing from the file"},
      {"process-data items in another order", Project::CAN, 1, Text_Device,
       {{"in", "1", nullptr, nullptr, "", Op::Last}, {"in", "2", iof::Gradient, "0.5"}}, nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         ASSERT_EQ(t.IO_Link_Lists[0].List_ProDataIn.size(), 2u);
         EXPECT_EQ(t.IO_Link_Lists[0].List_ProDataIn[1].gradient, 0.5f);
       }},
      // The editor takes the item the file lacks from the device, at a place
      // over the data of port 1: the build names that item with the place
      // the editor gave it, not the item that follows it in the file.
      {"a process-data item the file lacks, placed over the port before", Project::CAN, 2, Text_Device,
       {{"in", "1", nullptr, nullptr, "", Op::Remove}},
       "Error in Channel #02!! ProcessData In Position must start at index #08!",
       "lacks an entry its device gives, and the value the editor gives it does not fit: channel 2, process-data-in "
       "item PDIn SubIndex 1 of its device \"dev.xml\", Position = 7 (the field holds byte 8 or a later one",
       nullptr, true},
      // The same item under an element name the editor does not read: the
      // editor names that element on opening, and the file lacks the entry.
      {"a process-data item under another element name, placed over the port before", Project::CAN, 2, Text_Device,
       {{"in", "1", nullptr, nullptr, "", Op::Remove},
        {iof::ProcessDataIn, "", nullptr,
         "<PD_RecordQ VariableId=\"PDIn\" SubIndex=\"1\" BitLength=\"16\" Position=\"8\" Bit=\"0\"/>", "",
         Op::Append}},
       "Error in Channel #02!! ProcessData In Position must start at index #08!",
       "lacks an entry its device gives, and the value the editor gives it does not fit: channel 2, process-data-in "
       "item PDIn SubIndex 1 of its device \"dev.xml\", Position = 7 (the field holds byte 8 or a later one",
       nullptr, true},
      {"the ProcessDataOut list missing", Project::CAN, 1, Text_Device,
       {{iof::ProcessDataOut, "", nullptr, nullptr, "", Op::Remove}},
       "lacks a list its device gives: channel 1, ProcessDataOut (2 entries of the device \"dev.xml\").",
       "ProcessDataOut"},
      {"a process-data variant the device lacks", Project::CAN, 1, Text_Device, {{"condition", "", nullptr, "5"}},
       "holds a value that does not fit: channel 1, processDataCondition = 5 (the field holds 0 to 0, the process-data "
       "variants of its device \"dev.xml\").",
       "processDataCondition = 5"},
      {"an event without its code", Project::CAN, 1, Text_Device, {{"event", "6101", iof::Code, "abc"}},
       "holds a value that does not fit: channel 1, event row 2, Code = abc (the field holds the code of an event of "
       "its device \"dev.xml\").",
       "Code = abc"},
      {"an event repeated", Project::CAN, 1, Text_Device, {{"event", "6100", nullptr, nullptr, "", Op::Repeat}},
       "holds a value that does not fit: channel 1, event row 2, Code = 6100", "event row 2, Code = 6100"},
      {"pin 2 read and inverted in lower case", Project::CAN, 1, Text_Device,
       {{"port", "", iof::ReadPin2, " y"}, {"port", "", iof::Pin2Inv, "y"}, {"port", "", iof::Pin2Pos, "20"},
        {"port", "", iof::Pin2Bit, "0"}, {"port", "", iof::Pin2InType, "pnp (pull down)"}},
       nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         EXPECT_EQ(t.IO_Link_Channels[0].flags & 0x01, 0x01);
         EXPECT_EQ(t.IO_Link_Channels[0].pin2_inv, 1);
         EXPECT_EQ(t.IO_Link_Channels[0].pin2_in_type, 1);
       }},
      {"an input type no list holds", Project::CAN, 1, Text_Device, {{"port", "", iof::Pin2InType, "PNP"}},
       "holds a value that does not fit: channel 1, Pin2InType = PNP (the field holds one of None, PNP (Pull Down) or "
       "NPN (Pull UP)).",
       "Pin2InType = PNP"},
      // Two words that spell none, one holding a line break and the words of
      // the window's warning: each value said as the file holds it.
      {"an input type holding a line break, and an inversion of \"yes\"", Project::CAN, 1, Text_Device,
       {{"port", "", iof::Pin2InType, "PNP\n in its place:\nchannel 1"}, {"port", "", iof::Pin4Inv, "yes"}},
       "holds a value that does not fit: channel 1, Pin2InType = PNP\n in its place:\nchannel 1 (the field holds one of "
       "None, PNP (Pull Down) or NPN (Pull UP)).",
       "Pin2InType = PNP\n in its place:\nchannel 1"},
      {"an inversion of \"yes\"", Project::CAN, 1, Text_Device, {{"port", "", iof::Pin4Inv, "yes"}},
       "holds a value that does not fit: channel 1, Pin4Inv = yes (the field holds one of Y or N).", "Pin4Inv = yes"},
      {"a channel beyond the variant's", Project::Model_12_Two_B, 4, Text_Device,
       {{"channels", "", nullptr, other_port.c_str()}},
       "holds a value that does not fit: channel 5, FileName = dev.xml (the field holds nothing: the device variant "
       "has 4 IO-Link channels).",
       "channel 5"},
      {"a channel beyond the variant's, its mode spelling none", Project::Model_12_Two_B, 4, Text_Device,
       {{"channels", "", nullptr,
         "<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"DOup\"/><Variables/><Events/></Channel>"}},
       "holds a value that does not fit: channel 5, FileName = dev.xml (the field holds nothing: the device variant "
       "has 4 IO-Link channels).",
       "channel 5"},
      {"X family, a class with blanks around it", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, " 0 "}, {"port", "", iof::MaxCurrent, "1a"}}, nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
         EXPECT_FALSE(ed.Channels[0].TypeA);
         EXPECT_EQ(ed.Channels[0].MaxCurrent, "1A");
         EXPECT_EQ(t.IO_Link_Channels[0].port_options, 0x10 | Str_To_Current_Limit("1A"));
       }},
      {"X family, a current limit no list holds", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, "0"}, {"port", "", iof::MaxCurrent, "3A"}},
       "Error in Channel #01!! Max Current must be selected", "MaxCurrent = 3A"},
      // A port's value whose check hangs on a word the file gives as no item
      // (the class, whether pin 2 is read): that word is refused, not the
      // value through the item shown in its place.
      {"X family, a class no list holds and no current limit", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, "A"}, {"port", "", iof::MaxCurrent, ""}},
       "holds a value that does not fit: channel 1, Type = A (the field holds one of 1 or 0).", "Type = A"},
      {"X family, a class no list holds and pin 2 read past its field", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, "A"}, {"port", "", iof::ReadPin2, "Y"}, {"port", "", iof::Pin2Pos, "70000"}},
       "holds a value that does not fit: channel 1, Type = A (the field holds one of 1 or 0).", "Type = A"},
      // A value no item of the unread word would take: refused as it stands.
      {"X family, a class no list holds, pin 2 not read and its place no number", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, "1<x>"}, {"port", "", iof::ReadPin2, "N"}, {"port", "", iof::Pin2Pos, "PrimaryLanguage"}},
       "Error in Channel #01!! I/O Options, Pin 2, Position must be a whole number from 0 to 65535",
       "channel 1, Pin2Pos = PrimaryLanguage (the field holds 0 to 65535)."},
      {"a pin 2 choice of \"yes\" and its place past its field", Project::CAN, 1, Text_Device,
       {{"port", "", iof::ReadPin2, "yes"}, {"port", "", iof::Pin2Pos, "70000"}},
       "holds a value that does not fit: channel 1, ReadPin2 = yes (the field holds one of Y or N).",
       "ReadPin2 = yes"},
      {"X family, a reset of \"true\"", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::ResetOnInvalidData, "true"}},
       "holds a value that does not fit: channel 1, ResetOnInvalidData = true (the field holds one of Y or N).",
       "ResetOnInvalidData = true"},
      // A port's first process-data item moved onto the data of the port
      // before it: where the user places the data, OK refuses it; where the
      // editor places every position itself, it names the place it gives.
      {"a first process-data item moved onto the port before, model 12", Project::Model_12_Two_B, 2, Text_Device,
       {onto_port_1}, "Error in Channel #02!! ProcessData In Position must start at index #08!",
       "channel 2, process-data-in row 1, Position = 0 (the field holds byte 8 or a later one, after the data of the "
       "channels before it)",
       nullptr, true},
      {"a first process-data item moved onto the port before, model 10000 with PROFINET", Project::X_Family_PROFINET,
       2, Text_Device, {onto_port_1},
       "holds a value that does not fit: channel 2, process-data-in row 1, Position = 0 (the field holds the place the "
       "editor gives it, 4).",
       "Position = 0", nullptr, true},
      {"a first process-data item moved onto the port before, model 16", Project::PROFINET, 2, Text_Device,
       {onto_port_1},
       "holds a value that does not fit: channel 2, process-data-in row 1, Position = 0 (the field holds the place the "
       "editor gives it, 4).",
       "Position = 0", nullptr, true},
      // The same where the stored lists of both ports are kept as stored (the
      // editor cannot use their device): the data stay where the file puts
      // them, and a port's data inside the port's before it are refused.
      {"kept stored data moved onto the port before, model 10000 with PROFINET", Project::X_Family_PROFINET, 2,
       Kept_Device,
       {{"channel", "", nullptr, stored_pd("0"), "", Op::Append, 1},
        {"channel", "", nullptr, stored_pd("0"), "", Op::Append}},
       "Error in Channel #02!! ProcessData In Position must start at index #02!",
       "channel 2, process-data-in row 1, Position = 0 (the field holds byte 2 or a later one, after the data of the "
       "channels before it)",
       nullptr, true},
      {"kept stored data moved onto the port before, model 16", Project::PROFINET, 2, Kept_Device,
       {{"channel", "", nullptr, stored_pd("0"), "", Op::Append, 1},
        {"channel", "", nullptr, stored_pd("1"), "", Op::Append}},
       "Error in Channel #02!! ProcessData In Position must start at index #02!",
       "channel 2, process-data-in row 1, Position = 1 (the field holds byte 2 or a later one", nullptr, true},
      {"kept stored data moved onto the port before, model 12", Project::Model_12_Two_B, 2, Kept_Device,
       {{"channel", "", nullptr, stored_pd("0"), "", Op::Append, 1},
        {"channel", "", nullptr, stored_pd("0"), "", Op::Append}},
       "Error in Channel #02!! ProcessData In Position must start at index #02!",
       "channel 2, process-data-in row 1, Position = 0 (the field holds byte 2 or a later one", nullptr, true},
      {"kept stored data after the port before, model 10000 with PROFINET", Project::X_Family_PROFINET, 2, Kept_Device,
       {{"channel", "", nullptr, stored_pd("0"), "", Op::Append, 1},
        {"channel", "", nullptr, stored_pd("2"), "", Op::Append}},
       nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         ASSERT_EQ(t.IO_Link_Lists[1].List_ProDataIn.size(), 1u);
         EXPECT_EQ(t.IO_Link_Lists[0].List_ProDataIn[0].Position, 0);
         EXPECT_EQ(t.IO_Link_Lists[1].List_ProDataIn[0].Position, 2);
       },
       true},
      // An enabled event's bit is its port's own: moved onto the data of the
      // port before, it is refused; a disabled event takes no place.
      {"an enabled event moved onto the port before, model 12", Project::Model_12_Two_B, 2, Text_Device,
       {{"event", "6100", iof::Enable, "True"}, {"event", "6100", iof::Position, "0"}},
       "Error in Channel #02!! Event Position must start at index #08!",
       "channel 2, event row 1, Position = 0 (the field holds byte 8 or a later one, after the data of the channels "
       "before it)",
       nullptr, true},
      {"an enabled event without its Position, model 12", Project::Model_12_Two_B, 2, Text_Device,
       {{"event", "6100", iof::Enable, "True"}, {"event", "6100", iof::Position, nullptr}},
       "Error in Channel #02!! Event Position must start at index #08!",
       "channel 2, event row 1, Position is missing from the file, read as 0 (the field holds byte 8 or a later one",
       nullptr, true},
      {"a disabled event at byte 0 of the port after, model 12", Project::Model_12_Two_B, 2, Text_Device,
       {{"event", "6100", iof::Enable, "False"}, {"event", "6100", iof::Position, "0"}}, nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         EXPECT_TRUE(t.IO_Link_Lists[1].List_Events.empty());
       },
       true},
      {"a kept enabled event moved onto the port before, model 12", Project::Model_12_Two_B, 2, Kept_Device,
       [&] {
         std::vector<Edit> e = {{"channel", "", nullptr, stored_pd("0"), "", Op::Append, 1}};
         for (const Edit& x : stored_flags("True", "False", "True")) e.push_back(x);
         return e;
       }(),
       "Error in Channel #02!! Event Position must start at index #02!",
       "channel 2, event row 1, Position = 0 (the field holds byte 2 or a later one", nullptr, true},
      // Where the editor places every position itself and the file gives
      // another place, the refusal of a place past the end of the input area
      // quotes the file's text and the place the editor gives; the editor's
      // text about the field comes first, then which channel's placed data
      // pass the area and what to take away.
      {"a read place the file gives otherwise, past the input area, model 10000 with PROFINET",
       Project::X_Family_PROFINET, 4, Wide_Device, with(fill_input(4), {{"var", "101", iof::ReadPos, "0", "", Op::Set, 4}}),
       read_past, read_placed, nullptr, true},
      {"a read place the file gives otherwise, past the input area, model 10000 with EtherCAT",
       Project::X_Family_EtherCAT, 4, Wide_Device, with(fill_input(4), {{"var", "101", iof::ReadPos, "0", "", Op::Set, 4}}),
       read_past, read_placed, nullptr, true},
      {"a read place the file gives otherwise, past the input area, model 16", Project::PROFINET, 4, Wide_Device,
       with(fill_input(4), {{"var", "101", iof::ReadPos, "0", "", Op::Set, 4}}), read_past, read_placed, nullptr,
       true},
      {"a read place the file gives otherwise, past the input area, model 19", Project::EtherCAT, 4, Wide_Device,
       with(fill_input(4), {{"var", "101", iof::ReadPos, "0", "", Op::Set, 4}}), read_past, read_placed, nullptr,
       true},
      // The file gives each place as the editor gives it: the data of five
      // ports pass the area, those of port 4 first.
      {"read places past the input area as the editor gives them, model 10000 with PROFINET",
       Project::X_Family_PROFINET, 5, Wide_Device, fill_input_as_placed(5),
       placed_past("Error in Channel #04!! Read Position of Variable Index 101 and SubIndex  must be a valid value, "
                   "better if major of 512",
                   "4", "1608", "2010"),
       "holds a value that does not fit where the editor places it: channel 4, parameter row 2, ReadPos = 1408 (the "
       "field holds 0 to 1238).",
       nullptr, true},
      // A process-data item, an event and pin 4 placed at the first byte
      // past the full input area.
      {"a process-data place the file gives otherwise, past the full input area, model 16", Project::PROFINET, 5,
       Wide_Device, with(fill_input_to_the_end(), {{"in", "", iof::Position, "5", "", Op::Set, 5}}),
       placed_past("Error in Channel #05!! ProcessData In Index PDIn and SubIndex  Position must be a valid value "
                   "[0..1437]",
                   "5", "1440", nullptr),
       "channel 5, process-data-in row 1, Position = 5 in the file, placed at 1438 (the field holds 0 to 1437).",
       nullptr, true},
      {"an event place the file gives otherwise, past the full input area, model 19", Project::EtherCAT, 5,
       Wide_Device,
       with(fill_input(3), {{"var", "100", iof::Enable, "True", "", Op::Set, 4},
                            {"var", "100", iof::ReadTime, "100", "", Op::Set, 4},
                            {"var", "103", iof::Enable, "True", "", Op::Set, 4},
                            {"var", "103", iof::ReadTime, "100", "", Op::Set, 4},
                            {"event", "6100", iof::Enable, "True", "", Op::Set, 5},
                            {"event", "6100", iof::Position, "3", "", Op::Set, 5}}),
       placed_past("Error in Channel #05!! Event Code 6100, Position must be a valid value [0..1437]", "5", "1439",
                   nullptr),
       "channel 5, event row 1, Position = 3 in the file, placed at 1438 (the field holds 0 to 1437).", nullptr, true},
      {"a pin 4 place the file gives otherwise, past the full input area, model 10000 with PROFINET",
       Project::X_Family_PROFINET, 5, Wide_Device,
       with(fill_input_to_the_end(), {{"port", "", iof::FileName, "", "", Op::Set, 5},
                                      {"port", "", iof::Pin4Mode, "DIn", "", Op::Set, 5},
                                      {"port", "", iof::Pin4Pos, "2", "", Op::Set, 5}}),
       placed_past("Error in Channel #05!! I/O Options, Pin 4, Position must be a valid value [0..1437]", "5",
                   "1439", nullptr),
       "channel 5, Pin4Pos = 2 in the file, placed at 1438 (the field holds 0 to 1437).", nullptr, true},
      // A text written on change by each of 8 ports: port 8's is placed
      // past the last byte it may start at in the output area.
      {"a written place the file leaves blank, past the output area, model 16", Project::PROFINET, 8, Wide_Device,
       [] {
         std::vector<Edit> edits;
         for (int p = 1; p <= 8; ++p)
           for (const Edit& e : std::initializer_list<Edit>{{"var", "104", iof::Enable, "True", "", Op::Set, p},
                                                            {"var", "104", iof::Value, "x", "", Op::Set, p},
                                                            {"var", "104", iof::On_Change, "True", "", Op::Set, p}})
             edits.push_back(e);
         return edits;
       }(),
       "Error in Channel #08!! Position of Variable Index 104 and SubIndex  must be a valid value, better if major of "
       "512. The editor places the data of the IO-Link channels one after the other: those of channel 8 end at byte "
       "1600, past the 1438 bytes of the gateway's output area. To fit, take fewer entries on that side on channel 8 "
       "or a channel before it: process data out, parameters written on change or on timer, or pin 4 as an output.",
       "channel 8, parameter row 5, Position is blank in the file, placed at 1400 (the field holds 0 to 1238).",
       nullptr, true},
      // Placed process data that end past the area, no place past its field.
      {"placed process data ending past the input area, model 19", Project::EtherCAT, 5, Wide_Device,
       with(fill_input(3), {{"event", "6100", iof::Enable, "True", "", Op::Set, 4},
                            {"var", "100", iof::Enable, "True", "", Op::Set, 4},
                            {"var", "100", iof::ReadTime, "100", "", Op::Set, 4},
                            {"var", "103", iof::Enable, "True", "", Op::Set, 4},
                            {"var", "103", iof::ReadTime, "100", "", Op::Set, 4}}),
       placed_past("Error!! Too many bytes used in ProcessData In (#1439)", "5", "1439", nullptr),
       "holds more data than the gateway's input area takes: the data of the IO-Link channels end at byte 1439, past "
       "its 1438 bytes.",
       nullptr, true},
      // Where the editor places every position itself, a port after kept
      // stored data is placed after them.
      {"a port placed after the kept stored data of the port before, model 10000 with PROFINET",
       Project::X_Family_PROFINET, 2, Text_Device, kept_port_1,
       "holds a value that does not fit: channel 2, process-data-in row 1, Position = 0 (the field holds the place the "
       "editor gives it, 2).",
       "Position = 0"},
      {"a port placed after the kept stored data of the port before, model 16", Project::PROFINET, 2, Text_Device,
       kept_port_1,
       "holds a value that does not fit: channel 2, process-data-in row 1, Position = 0 (the field holds the place the "
       "editor gives it, 2).",
       "Position = 0"},
      // Kept data stay where the file puts them: where they pass the area,
      // the refusal names the item and its place, and what the user can
      // change, not a placement of the editor's.
      {"a kept 128-bit item at byte 1430, past the input area, model 16", Project::PROFINET, 1, Kept_Device,
       {{"channel", "", nullptr, stored_item("1430", "128"), "", Op::Append}},
       "Error!! Too many bytes used in ProcessData In (#1446). The editor keeps the data of IO-Link channel 1 at the "
       "places the file gives them, as it cannot use the channel's IODD: channel 1, process-data-in row 1 holds an "
       "item of 128 bits at byte 1430, which ends at byte 1446, past the 1438 bytes of the gateway's input area. To "
       "fit, give that item a Position in the file that ends inside the area, or give channel 1 an IODD the editor "
       "can use.",
       "holds more data than the gateway's input area takes: the data of the IO-Link channels end at byte 1446, past "
       "its 1438 bytes."},
      {"a kept 128-bit item at byte 1430, past the input area, model 19", Project::EtherCAT, 1, Kept_Device,
       {{"channel", "", nullptr, stored_item("1430", "128"), "", Op::Append}},
       "Error!! Too many bytes used in ProcessData In (#1446). The editor keeps the data of IO-Link channel 1 at the "
       "places the file gives them",
       "holds more data than the gateway's input area takes: the data of the IO-Link channels end at byte 1446"},
      {"a kept 128-bit item at byte 1430, past the input area, model 10000 with PROFINET",
       Project::X_Family_PROFINET, 1, Kept_Device, {{"channel", "", nullptr, stored_item("1430", "128"), "", Op::Append}},
       "Error!! Too many bytes used in ProcessData In (#1446). The editor keeps the data of IO-Link channel 1 at the "
       "places the file gives them",
       "holds more data than the gateway's input area takes: the data of the IO-Link channels end at byte 1446"},
      {"a kept 128-bit item at byte 1422, model 16", Project::PROFINET, 1, Kept_Device,
       {{"channel", "", nullptr, stored_item("1422", "128"), "", Op::Append}}, nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         ASSERT_EQ(t.IO_Link_Lists[0].List_ProDataIn.size(), 1u);
         EXPECT_EQ(t.IO_Link_Lists[0].List_ProDataIn[0].Position, 1422);
       }},
      // A kept port, then a port the editor places after it.
      {"a kept item past the input area, then a placed port, model 16", Project::PROFINET, 2, Text_Device,
       kept_port_1_item("1430", "128"),
       "Error in Channel #02!! ProcessData In Index PDIn and SubIndex 1 Position must be a valid value [0..1437]. The "
       "editor keeps the data of IO-Link channel 1 at the places the file gives them, as it cannot use the channel's "
       "IODD: channel 1, process-data-in row 1 holds an item of 128 bits at byte 1430, which ends at byte 1446, past "
       "the 1438 bytes of the gateway's input area (the data of all channels end at byte 1450). To fit, give that "
       "item a Position in the file that ends inside the area, or give channel 1 an IODD the editor can use.",
       "channel 2, process-data-in row 1, Position = 0 in the file, placed at 1446 (the field holds 0 to 1437)."},
      {"a kept item inside the input area, then a placed port past it, model 19", Project::EtherCAT, 2, Text_Device,
       kept_port_1_item("1420", "128"),
       "Error in Channel #02!! ProcessData In Index PDIn and SubIndex 2 Position must be a valid value [0..1437]. The "
       "editor places the data of the IO-Link channels one after the other (the data of channel 1 it keeps at the "
       "places the file gives them): those of channel 2 end at byte 1440, past the 1438 bytes of the gateway's input "
       "area.",
       "channel 2, process-data-in row 2, Position = 2 in the file, placed at 1438 (the field holds 0 to 1437)."},
      // The flags of a port whose device the editor keeps as stored read as
      // every flag of the file: a word in other letters or with blanks
      // around it is the word; a text that spells neither is named, and
      // refused by the build.
      {"kept flags with blanks around them", Project::CAN, 1, Kept_Device, stored_flags(" True ", " true", "  False"),
       nullptr, nullptr, kept_flags(true, true, false)},
      {"kept flags in other letters", Project::CAN, 1, Kept_Device, stored_flags("TRUE", "false", "tRUE"), nullptr,
       nullptr, kept_flags(true, false, true)},
      {"kept flags blank or missing", Project::CAN, 1, Kept_Device, stored_flags("", "", ""), nullptr, nullptr,
       kept_flags(false, false, false)},
      {"a kept Enable that spells neither word", Project::CAN, 1, Kept_Device, stored_flags("yes", "False", "True"),
       "holds a value that does not fit: channel 1, parameter row 1, Enable = yes (the field holds one of True or "
       "False).",
       "parameter row 1, Enable = yes"},
      {"a kept On_Change of 1", Project::CAN, 1, Kept_Device, stored_flags("True", "1", "True"),
       "holds a value that does not fit: channel 1, parameter row 1, On_Change = 1 (the field holds one of True or "
       "False).",
       "parameter row 1, On_Change = 1"},
      {"a kept event's Enable of junk", Project::CAN, 1, Kept_Device, stored_flags("True", "True", "Zz9"),
       "holds a value that does not fit: channel 1, event row 1, Enable = Zz9 (the field holds one of True or False).",
       "event row 1, Enable = Zz9"},
      // A port whose IODD the project's IODD folder lacks (the device of the
      // port before it there), reading pin 2: the build writes it with its
      // pins and time-out only, and says so.
      {"an IODD missing from the project, model 19", Project::EtherCAT, 2, Text_Device,
       {{"port", "", iof::FileName, "gone.xml"}, {"port", "", iof::ReadPin2, "Y"}, {"port", "", iof::Pin2Pos, "4"}},
       nullptr, nullptr, missing_port_2, true},
      {"an IODD missing from the project, model 10000 with EtherCAT", Project::X_Family_EtherCAT, 2, Text_Device,
       {{"port", "", iof::FileName, "gone.xml"}, {"port", "", iof::ReadPin2, "Y"}, {"port", "", iof::Pin2Pos, "4"}},
       nullptr, nullptr, missing_port_2, true},
      // A kept entry's values as the build reads them, each through its
      // declaration: the editor's OK refuses one its declaration does not
      // take as it refuses the same value of a device's entry.
      {"a kept process-data item without its Bit, model 16", Project::PROFINET, 1, Kept_Device,
       {{"channel", "", nullptr, stored_pd("0"), "", Op::Append}, {"in", "0", iof::Bit, nullptr}},
       "Error in Channel #01!! ProcessData In Index V_PD and SubIndex 0 Start Bit must be a valid value [0..7]",
       "channel 1, process-data-in row 1, Bit is missing from the file (the field holds 0 to 7)."},
      {"a kept process-data item with a Gradient of abc, model 16", Project::PROFINET, 1, Kept_Device,
       {{"channel", "", nullptr, stored_pd("0"), "", Op::Append}, {"in", "0", iof::Gradient, "abc"}},
       "Error in Channel #01!! ProcessData In Index V_PD and SubIndex 0 Gradient must be a valid float value",
       "channel 1, process-data-in row 1, Gradient = abc (the field holds a number from -3.4E38 to 3.4E38)."},
      {"a kept output item past its Offset's field, in row 2", Project::CAN, 1, Kept_Device,
       {{"channel", "", nullptr,
         "<ProcessData><ProcessDataIn/><ProcessDataOut>"
         "<PD_Record VariableId=\"V_Out\" SubIndex=\"1\" BitLength=\"8\" Offset=\"0\" Position=\"0\" Bit=\"0\"/>"
         "<PD_Record VariableId=\"V_Out\" SubIndex=\"2\" BitLength=\"8\" Offset=\"40000\" Position=\"1\" "
         "Bit=\"0\"/></ProcessDataOut></ProcessData>",
         "", Op::Append}},
       "Error in Channel #01!! ProcessData Out Index V_Out and SubIndex 2 Offset must be a valid value",
       "channel 1, process-data-out row 2, Offset = 40000 (the field holds -32768 to 32767)."},
      {"a kept parameter with a Length past its field", Project::CAN, 1, Kept_Device,
       with(stored_flags("True", "False", "False"), {{"var", "80", iof::Length, "65536"}}),
       "Error in Channel #01!! Length of Variable Index 80 and SubIndex  must be a whole number from 0 to 65535",
       "channel 1, parameter row 1, Length = 65536 (the field holds 0 to 65535)."},
      {"a kept written parameter past its device type", Project::CAN, 1, Kept_Device,
       with(stored_flags("True", "False", "False"), {{"var", "80", iof::Value, "256"}}),
       "Error in Channel #01!! Variable Index 80 and SubIndex  Value Error",
       "channel 1, parameter row 1, Value = 256 (the field holds 0 to 255)."},
      {"a kept enabled event with a time-out past its range", Project::CAN, 1, Kept_Device,
       with(stored_flags("False", "False", "True"), {{"event", "6100", iof::TimeOut, "100000001"}}),
       "Error in Channel #01!! Event Code 6100, TimeOut must be beetwen 0 and 100000000",
       "channel 1, event row 1, TimeOut = 100000001"},
      // The same values of a kept entry the build does not write (a disabled
      // parameter or event) are kept as they stand.
      {"a kept disabled parameter and event with values past their fields", Project::CAN, 1, Kept_Device,
       with(stored_flags("False", "False", "False"),
            {{"var", "80", iof::Length, "65536"}, {"event", "6100", iof::TimeOut, "100000001"}}),
       nullptr, nullptr, kept_flags(false, false, false)},
      // One item more than a port's list holds in the image, kept or of a
      // device; as many as it holds are taken.
      {"256 process-data items on one port", Project::CAN, 1, Kept_Device,
       {{"channel", "", nullptr, stored_items(256), "", Op::Append}},
       "Error in Channel #01!! Too many ProcessData In items: 256, a channel can hold at most 255",
       "holds 256 process-data-in items on IO-Link channel 1; a channel can hold at most 255."},
      // The file holds none of the items of the variant it chooses: the count is the device's.
      {"256 process-data items of a device", Project::CAN, 1, Many_Device, {{"condition", "", nullptr, "1"}},
       "Error in Channel #01!! Too many ProcessData In items: 256, a channel can hold at most 255",
       "lacks 256 of the 256 process-data-in items of IO-Link channel 1: its device \"dev.xml\" gives them, in its "
       "variant of 256 items that processDataCondition = 1 selects; a channel can hold at most 255."},
      {"256 enabled parameters of a device", Project::CAN, 1, Many_Device, enable_bits(256),
       "Error in Channel #01!! Too many enabled Variables: 256, a channel can hold at most 255",
       "holds 256 enabled parameters on IO-Link channel 1; a channel can hold at most 255."},
      {"255 enabled parameters and 255 process-data items of a device", Project::CAN, 1, Many_Device,
       enable_bits(255), nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         EXPECT_EQ(t.IO_Link_Lists[0].List_Param.size(), 255u);
         EXPECT_EQ(t.IO_Link_Lists[0].List_ProDataIn.size(), 255u);
         EXPECT_EQ(t.IO_Link_Channels[0].num_param, 255);
         EXPECT_EQ(t.IO_Link_Channels[0].num_pd_in, 255);
       }},
      // A channel file that is not well-formed: the editor cannot open it
      // (it starts from its defaults), the build refuses it; the I/O hub's
      // build reads no channel file.
      {"a channel file that is not well-formed, model 16", Project::PROFINET, 1, nullptr, {}, nullptr,
       "cannot be read: ", {}, false, Not_Well_Formed},
      {"a channel file that is not well-formed, model 19", Project::EtherCAT, 1, nullptr, {}, nullptr,
       "cannot be read: ", {}, false, Not_Well_Formed},
      {"a channel file that is not well-formed, model 20000", Project::IO_Hub, 1, nullptr, {}, nullptr, nullptr, {},
       false, Not_Well_Formed},
  };
  return cases;
}

}  // namespace channel_edits
