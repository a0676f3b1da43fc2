// One verdict for the IO-Link channel file and the I/O hub file: a file
// edited by hand is judged by the editor's OK (after the editor has opened
// it) and by the build alike. A value the editor refuses with its text is
// refused by the build with a message naming the value; a value both take is
// in the image as the editor holds it, and the file the editor saves builds
// to the same bytes. The tables: written texts and records, a port's facts
// (class, pin 2, current limit), a missing offset, the rules across entries,
// and the hub's rows.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fieldbus/UProfinetXML.h"
#include "iiot/EtherCAT_Import.h"
#include "image/Hub_Block.h"
#include "image/IOLink_Section.h"
#include "image/Image_Error.h"
#include "iolink/Channel_File_Project.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/IO_Configuration_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "iolink/UIO_Set_Access.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

namespace iof = iolink_file;

namespace {

struct Texts {
  Texts() {
    Fill_Texts_Part1();
    Fill_Texts_Part2();
    Fill_Texts_Part3();
  }
};

// ---- The channel file ---------------------------------------------------------------

// One hand edit of the bound port: its IODD_File ("port"), a Variable by
// Index and SubIndex, a PD_Record of "in" or "out" by SubIndex, an Event by
// Code. A null value removes the attribute.
struct Edit {
  const char* element;
  const char* key;
  const char* attribute;
  const char* value;
  const char* subindex = "";
};

// The model of a case and its channels.
enum class Project { CAN, Model_12_Two_B, X_Family };

struct Case {
  const char* what;
  Project project;
  int port;            // the port bound to the device (from 1)
  const char* device;  // fixture of the device, null: none bound
  std::vector<Edit> edits;
  // Refused: the editor's message and the words of the build's (after
  // "channel N, "); null editor message: taken by both.
  const char* editor = nullptr;
  const char* build = nullptr;
  // Taken: what the image holds, given the editor that holds the file.
  std::function<void(const image::IOLink_Channels&, const TIOLink_Set_Access&)> holds = {};
};

int Model_Of(Project p) {
  switch (p) {
    case Project::CAN: return dmCAN;
    case Project::Model_12_Two_B: return dmJ1939;
    case Project::X_Family: return dmXFamily;
  }
  return dmCAN;
}

void Write_ParGen(const Channel_File_Project& project, Project p) {
  if (p == Project::Model_12_Two_B)
    project.Write_ParGen({{"IOLink_SelectDevice", (Device_Code_Of(dmJ1939) + "-A1-2A-2B").c_str()}});
  else if (p == Project::X_Family)
    project.Write_ParGen({{"Select_Device_Select_Device", "GW52X4MK"}});
}

pugi::xml_node Entry(pugi::xml_node port, const Edit& e) {
  const std::string what = e.element;
  if (what == "port") return port.child(iof::IODD_File);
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

struct Build_Verdict {
  bool ok = true;
  std::string message;
  image::IOLink_Channels table;
};

Build_Verdict Build() {
  image::IOLink_Inputs in;
  in.channel_file = IOLink_SetAccess_File;
  in.project_folder = Project_Path;
  in.stadef_folder = IOLink_StaDef_Folder;
  in.x_family = Is_X_Family(Device_Model);
  in.limits = iof::Channel_Byte_Limits(Device_Model, ParGen_File);
  in.classes = iof::Port_Classes_Of(Device_Model, ParGen_File);
  Build_Verdict v;
  try {
    v.table = image::Read_IOLink_Channels(in);
  } catch (const image::Image_Error& e) {
    v.ok = false;
    v.message = e.what();
  }
  return v;
}

std::vector<uint8_t> Section_Bytes(const image::IOLink_Channels& t) {
  uint32_t count = 0;
  return image::IOLink_Section_Bytes(t, 0x80000, count);
}

// The parameter of the port's list with this index and subindex.
const image::TIO_Link_Parameter* Parameter(const image::IOLink_Channels& t, int port, int index, int subindex,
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
std::string Held(const TIOLink_Set_Access& ed, int port, const char* index, const char* subindex = "") {
  return ed.Channels[static_cast<size_t>(port - 1)].Get_Value(index, subindex);
}

void Judge(const Case& c) {
  SCOPED_TRACE(c.what);
  Channel_File_Project project(Model_Of(c.project));
  Write_ParGen(project, c.project);
  // The port as the editor writes it for the device, in IO-Link mode.
  std::string ports;
  for (int k = 1; k <= c.port; ++k)
    ports += k == c.port && c.device ? "<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/></Channel>"
                                     : "<Channel><IODD_File Pin4Mode=\"Disable\"/></Channel>";
  if (c.device) project.Add_IODD(testsupport::Fixture(c.device), "dev.xml");
  project.Write_Channel_File("<IO-Link><IO-Link_Channels>" + ports + "</IO-Link_Channels></IO-Link>");
  {
    plat::Message_Recorder rec;
    TIOLink_Set_Access ed;
    ed.Prepare_Channels();
    ed.Load_Configuration();
    ASSERT_TRUE(ed.Save_Configuration()) << rec.errors();
  }
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(project.Channel_File().c_str()));
  int k = 0;
  pugi::xml_node port;
  for (pugi::xml_node n : doc.child(iof::Root).child(iof::Channel_List).children(iof::Channel))
    if (++k == c.port) port = n;
  ASSERT_TRUE(port);
  for (const Edit& e : c.edits) {
    pugi::xml_node n = Entry(port, e);
    ASSERT_TRUE(n) << "no " << e.element << " " << e.key;
    if (!e.value) {
      n.remove_attribute(e.attribute);
      continue;
    }
    pugi::xml_attribute a = n.attribute(e.attribute);
    (a ? a : n.append_attribute(e.attribute)).set_value(e.value);
  }
  std::ostringstream text;
  doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  project.Write_Channel_File(text.str());

  plat::Message_Recorder rec;
  TIOLink_Set_Access ed;
  ed.Open_Configuration();
  rec.clear();
  const bool editor_ok = ed.Check_Configuration();
  const std::string editor_message = rec.errors();
  const Build_Verdict built = Build();

  if (c.editor) {
    EXPECT_FALSE(editor_ok) << "the editor takes it";
    EXPECT_EQ(editor_message, c.editor);
    EXPECT_FALSE(built.ok) << "the build takes it";
    const std::string named = "\"" + IOLink_SetAccess_File + "\" ";
    EXPECT_NE(built.message.find(named), std::string::npos) << built.message;
    EXPECT_NE(built.message.find("channel " + std::to_string(c.port)), std::string::npos) << built.message;
    EXPECT_NE(built.message.find(c.build), std::string::npos) << built.message;
    EXPECT_NE(built.message.find("No configuration image was written."), std::string::npos) << built.message;
    return;
  }
  EXPECT_TRUE(editor_ok) << editor_message;
  ASSERT_TRUE(built.ok) << built.message;
  if (c.holds) c.holds(built.table, ed);
  // The file the editor saves builds to the same section.
  ASSERT_TRUE(ed.Save_Configuration()) << rec.errors();
  const Build_Verdict saved = Build();
  ASSERT_TRUE(saved.ok) << saved.message;
  EXPECT_EQ(Section_Bytes(built.table), Section_Bytes(saved.table));
}

const char* const Text_Device = "iolink/text_record_device.xml";
const char* const Lists_Device = "iodd/channel_lists_device.xml";

Edit On(const char* index, const char* subindex = "") { return {"var", index, iof::Enable, "True", subindex}; }
Edit Value(const char* index, const char* value, const char* subindex = "") {
  return {"var", index, iof::Value, value, subindex};
}

std::vector<uint8_t> Bytes_Of(const image::IOLink_Channels& t, int index) {
  const image::TIO_Link_Param_Str* s = nullptr;
  return Parameter(t, 1, index, 0, &s) ? s->ValueOctStr : std::vector<uint8_t>{0xEE};
}

}  // namespace

// A value the gateway writes as a text, a whole record or array, or a whole
// number of its device type: the editor's value test and the build's
// declaration take the same values.
TEST(One_Verdict, Written_Texts_Records_And_Numbers) {
  const Texts texts;
  const std::vector<Case> cases = {
      {"written text left blank", Project::CAN, 1, Text_Device, {On("80"), Value("80", "")},
       "Error in Channel #01!! Variable Index 80 and SubIndex  cannot be embty", "parameter row 1, Value is blank"},
      {"written text of blanks", Project::CAN, 1, Text_Device, {On("80"), Value("80", "   ")},
       "Error in Channel #01!! Variable Index 80 and SubIndex  cannot be embty", "parameter row 1, Value is blank"},
      {"written text missing", Project::CAN, 1, Text_Device, {On("80"), Value("80", nullptr)},
       "Error in Channel #01!! Variable Index 80 and SubIndex  cannot be embty", "parameter row 1, Value is blank"},
      {"written text", Project::CAN, 1, Text_Device, {On("80"), Value("80", "Tank 1")}, nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
         const image::TIO_Link_Param_Str* s = nullptr;
         ASSERT_TRUE(Parameter(t, 1, 80, 0, &s));
         EXPECT_EQ(s->IsStr, 1);
         EXPECT_EQ(s->ValueStr, Held(ed, 1, "80"));
         EXPECT_EQ(s->ValueStr, "Tank 1");
       }},
      {"read-only text left blank", Project::CAN, 1, Text_Device,
       {On("81"), Value("81", ""), {"var", "81", iof::ReadTime, "10"}, {"var", "81", iof::ReadPos, "0"}}, nullptr,
       nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         const image::TIO_Link_Param_Str* s = nullptr;
         ASSERT_TRUE(Parameter(t, 1, 81, 0, &s));
         EXPECT_EQ(s->ValueStr, "");
       }},
      {"whole record written only whole", Project::CAN, 1, Text_Device, {On("82"), Value("82", "0A1B2C")}, nullptr,
       nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
         EXPECT_EQ(Bytes_Of(t, 82), (std::vector<uint8_t>{0x0A, 0x1B, 0x2C}));
         EXPECT_EQ(Held(ed, 1, "82"), "0A1B2C");
       }},
      {"whole record in lower case, blanks around", Project::CAN, 1, Text_Device,
       {On("82"), Value("82", " 0a1b2c ")}, nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         EXPECT_EQ(Bytes_Of(t, 82), (std::vector<uint8_t>{0x0A, 0x1B, 0x2C}));
       }},
      {"whole record too short", Project::CAN, 1, Text_Device, {On("82"), Value("82", "0A1B")},
       "Error in Channel #01!! Variable Index 82 and SubIndex 0 Need 3 Bytes of Data",
       "parameter row 3, Value = 0A1B (the field holds 3 bytes as 6 hexadecimal digits)"},
      {"whole record too long", Project::CAN, 1, Text_Device, {On("82"), Value("82", "0A1B2C3D")},
       "Error in Channel #01!! Variable Index 82 and SubIndex 0 Need 3 Bytes of Data", "parameter row 3, Value = 0A1B2C3D"},
      {"whole record with a pair that is no hexadecimal number", Project::CAN, 1, Text_Device,
       {On("82"), Value("82", "0A1B2G")}, "Error in Channel #01!! Variable Index 82 and SubIndex 0 Values Error",
       "parameter row 3, Value = 0A1B2G"},
      {"whole record left blank", Project::CAN, 1, Text_Device, {On("82"), Value("82", "")},
       "Error in Channel #01!! Variable Index 82 and SubIndex  cannot be embty", "parameter row 3, Value is blank"},
      {"whole array written only whole", Project::CAN, 1, Lists_Device, {On("67"), Value("67", "0f")}, nullptr,
       nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         EXPECT_EQ(Bytes_Of(t, 67), (std::vector<uint8_t>{0x0F}));
       }},
      {"whole array with an odd digit", Project::CAN, 1, Lists_Device, {On("67"), Value("67", "0F0")},
       "Error in Channel #01!! Variable Index 67 and SubIndex 0 Need 1 Bytes of Data", "Value = 0F0"},
      // Only read: the pairs as before, 0 for a pair that is no hexadecimal number.
      {"read-only record keeps its pairs", Project::CAN, 1, Text_Device,
       {On("83"), Value("83", "0G"), {"var", "83", iof::ReadTime, "10"}, {"var", "83", iof::ReadPos, "0"}}, nullptr,
       nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         EXPECT_EQ(Bytes_Of(t, 83), (std::vector<uint8_t>{0x00, 0x00}));
       }},
      {"whole record of a variable written item by item", Project::CAN, 1, Text_Device,
       {On("85"), Value("85", "0000000001")},
       "Error in Channel #01!! Variable Index 85 and SubIndex  SubIndex not exists",
       "Value = 0000000001 (the field holds no value)"},
      // The items of a variable written only whole, all enabled: each holds its own value.
      {"items of a variable written only whole", Project::CAN, 1, Text_Device,
       {On("82", "1"), Value("82", "5", "1"), On("82", "2"), Value("82", "-1", "2")}, nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         ASSERT_TRUE(Parameter(t, 1, 82, 1));
         EXPECT_EQ(Parameter(t, 1, 82, 1)->value, 5u);
         ASSERT_TRUE(Parameter(t, 1, 82, 2));
         EXPECT_EQ(Parameter(t, 1, 82, 2)->value, 0xFFFFFFFFu);
       }},
      {"item of a variable written only whole holding the whole's pairs", Project::CAN, 1, Text_Device,
       {On("82", "1"), Value("82", "0A", "1"), On("82", "2"), Value("82", "1B2C", "2")},
       "Error in Channel #01!! Variable Index 82 and SubIndex 1 Value Error",
       "parameter row 4, Value = 0A (the field holds 0 to 255)"},
      {"whole number past its device type", Project::CAN, 1, Text_Device, {On("86"), Value("86", "-32769")},
       "Error in Channel #01!! Variable Index 86 and SubIndex  Value Error",
       "Value = -32769 (the field holds -32768 to 32767)"},
      {"whole number at the end of its device type", Project::CAN, 1, Text_Device, {On("86"), Value("86", "-32768")},
       nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         ASSERT_TRUE(Parameter(t, 1, 86, 0));
         EXPECT_EQ(Parameter(t, 1, 86, 0)->value, 0xFFFF8000u);
       }},
      {"64-bit whole number past the gateway's field", Project::CAN, 1, Text_Device,
       {On("87"), Value("87", "4294967296")}, "Error in Channel #01!! Variable Index 87 and SubIndex  Value Error",
       "Value = 4294967296 (the field holds 0 to 4294967295)"},
      {"switch past 1", Project::CAN, 1, Text_Device, {On("88"), Value("88", "2")},
       "Error in Channel #01!! Variable Index 88 and SubIndex  Value Error", "Value = 2 (the field holds 0 to 1)"},
      {"item past its 8 bits", Project::CAN, 1, Lists_Device, {On("65", "1"), Value("65", "256", "1")},
       "Error in Channel #01!! Variable Index 65 and SubIndex 1 Value Error", "Value = 256 (the field holds 0 to 255)"},
  };
  for (const Case& c : cases) Judge(c);
}

// A port's class and pin 2, as the channel editor takes them: a class-B port
// (the X family's Type other than "1", a single-protocol variant's first
// ports) reads no pin 2 whatever its ReadPin2, and its place is its field's
// only; a class-A port that reads pin 2 has it inside the input area.
TEST(One_Verdict, Port_Facts) {
  const Texts texts;
  // Port 1, of class B: no pin 2 in the image.
  auto pin2_unread = [](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
    EXPECT_EQ(t.IO_Link_Channels[0].flags & 0x01, 0);
    EXPECT_FALSE(ed.Channels[0].TypeA);
    // Nor do the exports count it.
    const std::vector<fieldbus::TDev_IOLink> sizes = fieldbus::Read_IOLink_Port_Sizes(
        iof::Channel_File::Read(IOLink_SetAccess_File, Project_Path), 4, iof::Byte_Limits{}, IOLink_SetAccess_File,
        iof::Port_Classes_Of(Device_Model, ParGen_File));
    EXPECT_LT(sizes[0].Max_ByteIn, 1438);
    const iiot::Import_Result rows = iiot::Import_IO_Link_Rows(IOLink_SetAccess_File, Project_Path);
    ASSERT_EQ(rows.status, iiot::Import_Result::Status::Imported) << rows.error;
    for (const auto& row : rows.stom) EXPECT_NE(row.cells[iiot::ecat_stm::Name], "Pin2 State");
  };
  const std::vector<Case> cases = {
      {"X family, class B, pin 2 at 1438", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, "0"}, {"port", "", iof::ReadPin2, "Y"}, {"port", "", iof::Pin2Pos, "1438"},
        {"port", "", iof::MaxCurrent, "1A"}},
       nullptr, nullptr,
       [&](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
         pin2_unread(t, ed);
         EXPECT_EQ(t.IO_Link_Channels[0].port_options, 0x10 | Str_To_Current_Limit("1A"));
       }},
      {"X family, class B, pin 2 at 0", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, "0"}, {"port", "", iof::ReadPin2, "Y"}, {"port", "", iof::Pin2Pos, "0"}}, nullptr,
       nullptr, pin2_unread},
      {"X family, a Type of any other text is class B", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, "B"}, {"port", "", iof::ReadPin2, "Y"}, {"port", "", iof::Pin2Pos, "1438"}}, nullptr,
       nullptr,
       [&](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
         pin2_unread(t, ed);
         EXPECT_EQ(t.IO_Link_Channels[0].port_options & 0x10, 0x10);
       }},
      {"X family, class A, pin 2 at 1438", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, "1"}, {"port", "", iof::ReadPin2, "Y"}, {"port", "", iof::Pin2Pos, "1438"}},
       "Error in Channel #01!! I/O Options, Pin 2, Position must be a valid value [0..1437]",
       "Pin2Pos = 1438 (the field holds 0 to 1437)"},
      {"X family, no Type: class A", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, nullptr}, {"port", "", iof::ReadPin2, "Y"}, {"port", "", iof::Pin2Pos, "1438"}},
       "Error in Channel #01!! I/O Options, Pin 2, Position must be a valid value [0..1437]", "Pin2Pos = 1438"},
      {"X family, class A, pin 2 read", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::ReadPin2, "Y"}, {"port", "", iof::Pin2Pos, "20"}, {"port", "", iof::Pin2Bit, "0"}}, nullptr,
       nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         EXPECT_EQ(t.IO_Link_Channels[0].flags & 0x01, 0x01);
         EXPECT_EQ(t.IO_Link_Channels[0].port_options & 0x10, 0);
       }},
      {"class B of a single-protocol variant, pin 2 at 1438", Project::Model_12_Two_B, 1, Text_Device,
       {{"port", "", iof::ReadPin2, "Y"}, {"port", "", iof::Pin2Pos, "1438"}}, nullptr, nullptr, pin2_unread},
      {"class A of a single-protocol variant, pin 2 at 1438", Project::Model_12_Two_B, 3, Text_Device,
       {{"port", "", iof::ReadPin2, "Y"}, {"port", "", iof::Pin2Pos, "1438"}},
       "Error in Channel #03!! I/O Options, Pin 2, Position must be a valid value [0..1437]", "Pin2Pos = 1438"},
      {"X family, class B without its current limit", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, "0"}, {"port", "", iof::MaxCurrent, ""}},
       "Error in Channel #01!! Max Current must be selected", "MaxCurrent is blank"},
      {"X family, class B, current limit missing: 0.25A", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, "0"}, {"port", "", iof::MaxCurrent, nullptr}}, nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
         EXPECT_EQ(t.IO_Link_Channels[0].port_options, 0x10 | Str_To_Current_Limit("0.25A"));
         EXPECT_EQ(ed.Channels[0].MaxCurrent, "0.25A");
       }},
  };
  for (const Case& c : cases) Judge(c);
}

// An Offset missing from a process-data item is 0, out as in; a blank one is
// refused, out as in.
TEST(One_Verdict, Missing_Offset_Is_Zero) {
  const Texts texts;
  const std::vector<Case> cases = {
      {"output offset missing", Project::CAN, 1, Text_Device, {{"out", "2", iof::Offset, nullptr}}, nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
         ASSERT_EQ(t.IO_Link_Lists[0].List_ProDataOut.size(), 2u);
         EXPECT_EQ(std::bit_cast<uint32_t>(t.IO_Link_Lists[0].List_ProDataOut[1].offset), 0u);
         EXPECT_EQ((*ed.Channels[0].ProcDataOut_List)[1].offset, "0");
       }},
      {"output offset blank", Project::CAN, 1, Text_Device, {{"out", "2", iof::Offset, ""}},
       "Error in Channel #01!! ProcessData Out Index PDOut and SubIndex 2 Offset must be a valid value",
       "process-data-out row 2, Offset is blank"},
      {"input offset missing", Project::CAN, 1, Text_Device, {{"in", "1", iof::Offset, nullptr}}, nullptr, nullptr,
       [](const image::IOLink_Channels& t, const TIOLink_Set_Access&) {
         EXPECT_EQ(std::bit_cast<uint32_t>(t.IO_Link_Lists[0].List_ProDataIn[0].offset), 0u);
       }},
      {"input offset blank", Project::CAN, 1, Text_Device, {{"in", "1", iof::Offset, ""}},
       "Error in Channel #01!! ProcessData In Index PDIn and SubIndex 1 Offset must be a valid value",
       "process-data-in row 1, Offset is blank"},
  };
  for (const Case& c : cases) Judge(c);
}

// The editor's checks that span entries, in the build as well: a port in
// IO-Link mode names its device; a variable its device writes only whole has
// all its items enabled or none; every event is checked, enabled or not; a
// port's process data begins after the data of the ports before it.
TEST(One_Verdict, Rules_Across_Entries) {
  const Texts texts;
  const std::vector<Case> cases = {
      {"port in IO-Link mode without its device", Project::CAN, 1, Text_Device,
       {{"port", "", iof::FileName, ""}}, "Error in Channel #01!! Must Select an IODD file for use this channel",
       "FileName is blank"},
      {"items of a variable written only whole, partly enabled", Project::CAN, 1, Text_Device,
       {On("82", "1"), Value("82", "5", "1")}, "Error in Channel #01!! Variable Index 82 must be all selected or unselected",
       "enables some items of variable 82"},
      {"disabled event with a time-out past its range", Project::CAN, 1, Text_Device,
       {{"event", "6101", iof::TimeOut, "100000001"}},
       "Error in Channel #01!! Event Code 6101, TimeOut must be beetwen 0 and 100000000",
       "event row 2, TimeOut = 100000001"},
  };
  for (const Case& c : cases) Judge(c);
  {
    SCOPED_TRACE("second port's process data inside the first port's");
    Channel_File_Project project(dmCAN);
    project.Add_IODD(testsupport::Fixture(Text_Device), "dev.xml");
    const std::string port = "<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/></Channel>";
    project.Write_Channel_File("<IO-Link><IO-Link_Channels>" + port + port + "</IO-Link_Channels></IO-Link>");
    {
      plat::Message_Recorder rec;
      TIOLink_Set_Access ed;
      ed.Prepare_Channels();
      ed.Load_Configuration();
      // Both ports' data from byte 0: the second starts inside the first's.
      for (TChannel_IOLink& ch : ed.Channels)
        for (const bool in : {true, false})
          if (auto& list = ch.PD_List(in)) {
            int at = 0;
            for (TProcDataObjValue& d : *list) d.position = std::to_string(at++);
          }
      ASSERT_TRUE(ed.Save_Configuration()) << rec.errors();
    }
    plat::Message_Recorder rec;
    TIOLink_Set_Access ed;
    ed.Prepare_Channels();
    ed.Load_Configuration();
    rec.clear();
    EXPECT_FALSE(ed.Check_Configuration());
    const std::string message = rec.errors();
    EXPECT_EQ(message.rfind("Error in Channel #02!! ProcessData In Position must start at index #", 0), 0u) << message;
    const Build_Verdict built = Build();
    EXPECT_FALSE(built.ok);
    EXPECT_NE(built.message.find("channel 2, process-data-in row 1, Position = 0: the process data in of a channel "
                                 "starts at byte"),
              std::string::npos)
        << built.message;
  }
}

// ---- The hub file -----------------------------------------------------------------------

// Rows of IO_Configuration.xml edited by hand: the hub editor's OK and the
// build give the same verdict, and a file both take builds to the same block
// as the file the editor saves (a missing row or attribute, or a word the
// editor does not know, is its default).
TEST(One_Verdict, Hub_Rows) {
  const Texts texts;
  struct Hub_Case {
    const char* what;
    const char* digital;  // rows of IO_Digital_Input
    const char* analog;   // rows of IO_Analog_Input
    bool taken;
  };
  const Hub_Case cases[] = {
      {"no rows", "", "", true},
      {"rows without attributes", "<row/><row/>", "<row/>", true},
      {"words the editor does not know", "<row State=\"low\" Action=\"blink\" DryContact=\"true\"/>",
       "<row Type=\"voltage\" State=\"outrange\" Action=\"ON\"/>", true},
      {"words as the editor writes them", "<row State=\"Low\" Action=\"Blink\" DryContact=\"True\"/>",
       "<row Type=\"Voltage\" LowRange=\"-10000\" HighRange=\"10000\" State=\"OutRange\" Action=\"On\"/>", true},
      {"voltage low level past its range", "", "<row Type=\"Voltage\" LowRange=\"-10001\"/>", false},
      {"current low level of a type the editor does not know", "", "<row Type=\"voltage\" LowRange=\"-10001\"/>",
       true},
      {"high level blank", "", "<row HighRange=\" \"/>", false},
      {"an offset given by hand, kept", "", "<row Offset=\"-5\"/>", true},
      {"an offset past 32 bits", "", "<row Offset=\"2147483648\"/>", false},
      {"an offset that is no number", "", "<row Offset=\"x\"/>", false},
  };
  for (const Hub_Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::Temp_Dir dir;
    const std::string path = dir.file("IO_Configuration.xml");
    testsupport::Write_Text(path, std::string("<IO_Set_Access><IO_Digital_Input>") + c.digital +
                                      "</IO_Digital_Input><IO_Analog_Input>" + c.analog +
                                      "</IO_Analog_Input></IO_Set_Access>");
    TConfHW conf;
    ASSERT_EQ(Load_Configuration(path, conf), Conf_Load_Status::Loaded);
    std::string message;
    const std::string was = std::exchange(IO_Configuration_File, path);
    const bool editor_ok = Check_Configuration(conf, message);
    IO_Configuration_File = was;
    std::optional<image::THub_Block> built;
    std::string build_message;
    try {
      built = image::Read_IO_Configuration(path, image::Set_Hub_IO_Counts());
    } catch (const image::Image_Error& e) {
      build_message = e.what();
    }
    EXPECT_EQ(editor_ok, c.taken) << message;
    EXPECT_EQ(built.has_value(), c.taken) << build_message;
    if (!c.taken) {
      EXPECT_NE(build_message.find("analog input 1, "), std::string::npos) << build_message;
      // A value the editor does not show is refused in the image's words.
      if (std::string(c.analog).find("Offset") != std::string::npos) {
        EXPECT_EQ(build_message.rfind(message, 0), 0u) << message << "\n" << build_message;
      }
      continue;
    }
    if (!built) continue;
    ASSERT_TRUE(Save_Configuration(conf, path));
    EXPECT_EQ(image::Read_IO_Configuration(path, image::Set_Hub_IO_Counts()), *built);
  }
}
