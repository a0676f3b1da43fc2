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
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "iolink/Channel_File_Project.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/IO_Configuration_Names.h"
#include "iolink/Project_Verdict.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "iolink/UIO_Set_Access.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "support/Channel_Hand_Edits.h"
#include "support/Test_Support.h"

namespace iof = iolink_file;

namespace {

using namespace channel_edits;

std::vector<uint8_t> Section_Bytes(const image::IOLink_Channels& t) {
  uint32_t count = 0;
  return image::IOLink_Section_Bytes(t, 0x80000, count);
}

// The editor's verdict on the project's channel file: what its OK refuses
// with, else what it says on opening of the first value it shows as
// another; "" when it takes the file. The window's opening shows every such
// value in one warning, and its OK the refusal.
std::string Editor_Words(TIOLink_Set_Access& ed) {
  plat::Message_Recorder rec;
  ed.Open_Configuration();
  if (!ed.Not_Shown.empty()) {
    // After the one naming the channels whose IODD it cannot use, if any.
    EXPECT_EQ(rec.count(), ed.Unusable_Channels.empty() ? 1u : 2u) << rec.last();
    EXPECT_EQ(rec.last(), Shown_Instead_Warning(ed.Not_Shown));
  }
  rec.clear();
  const Channel_Failure failure = ed.First_Failure();
  EXPECT_EQ(ed.Check_Configuration(), !failure);
  EXPECT_EQ(rec.errors(), failure.message);
  if (failure) return failure.message;
  return ed.Not_Shown.empty() ? std::string() : ed.Not_Shown.front().message;
}

// A case whose channel file is not well-formed (Case::file_text): the
// editor cannot open it. It says so, naming the file and the reason, and
// starts from its defaults; the build refuses the file in its words, with
// the same reason. The I/O hub has no channel editor and its build reads no
// channel file: the build takes the project.
void Judge_Not_Well_Formed(const Case& c) {
  const Build_Verdict built = Build();
  if (!built.ok) Expect_True_Refusal("the build", built.message);
  if (Is_IO_Hub(Device_Model)) {
    EXPECT_TRUE(built.ok) << built.message;
    EXPECT_FALSE(built.has_table);
    return;
  }
  pugi::xml_document doc;
  std::string reason;
  ASSERT_FALSE(plat::Xml_Load(doc, IOLink_SetAccess_File, &reason)) << "the case's file is well-formed";
  plat::Message_Recorder rec;
  TIOLink_Set_Access ed;
  ed.Open_Configuration();
  EXPECT_EQ(rec.errors().rfind(plat::Cannot_Read_Message(IOLink_SetAccess_File, reason), 0), 0u) << rec.errors();
  ASSERT_FALSE(built.ok) << "the build takes it";
  EXPECT_EQ(built.words, "The project file \"" + IOLink_SetAccess_File + "\" cannot be read: " + reason + ".");
  EXPECT_NE(built.message.find(c.build), std::string::npos) << built.message;
}

// A case the editor opens: its verdict (what it says on opening, then its
// OK) and the build's.
void Judge_Opened(const Case& c) {
  TIOLink_Set_Access ed;
  const std::string editor = Editor_Words(ed);
  const Build_Verdict built = Build();
  // Each refusal, while the file is as they read it.
  if (!ed.Not_Shown.empty()) Expect_True_Refusal("the editor on opening", Shown_Instead_Warning(ed.Not_Shown));
  if (!editor.empty()) Expect_True_Refusal("the editor", editor);
  if (!built.ok) Expect_True_Refusal("the build", built.message);

  if (c.editor) {
    const std::string expected = std::string(c.editor).rfind("Error", 0) == 0
                                     ? c.editor
                                     : "The project file \"" + IOLink_SetAccess_File + "\" " + c.editor;
    EXPECT_EQ(editor.rfind(expected, 0), 0u) << "the editor says: " << editor;
    ASSERT_FALSE(built.ok) << "the build takes it";
    // The build's refusal starts with the editor's words, then names the file, the entry and the value.
    EXPECT_EQ(built.message.rfind(editor, 0), 0u) << built.message;
    const std::string named = "\"" + IOLink_SetAccess_File + "\" ";
    EXPECT_NE(built.message.find(named), std::string::npos) << built.message;
    EXPECT_NE(built.message.find(c.build), std::string::npos) << built.message;
    EXPECT_NE(built.message.find("No configuration image was written."), std::string::npos) << built.message;
    if (ed.First_Failure()) return;
    // OK saves what the window shows: a file it then opens without a word, and the build takes.
    plat::Message_Recorder rec;
    ASSERT_TRUE(ed.Save_Configuration()) << rec.errors();
    TIOLink_Set_Access again;
    EXPECT_EQ(Editor_Words(again), "");
    const Build_Verdict saved = Build();
    EXPECT_TRUE(saved.ok) << saved.message;
    return;
  }
  EXPECT_EQ(editor, "");
  ASSERT_TRUE(built.ok) << built.message;
  if (c.holds) c.holds(built.table, ed);
  // The file the editor saves builds to the same section, and opens without a word.
  plat::Message_Recorder rec;
  ed.Add_Name_to_Configuration();
  ASSERT_TRUE(ed.Save_Configuration()) << rec.errors();
  const Build_Verdict saved = Build();
  ASSERT_TRUE(saved.ok) << saved.message;
  EXPECT_EQ(Section_Bytes(built.table), Section_Bytes(saved.table));
  TIOLink_Set_Access again;
  EXPECT_EQ(Editor_Words(again), "");
}

void Judge(const Case& c) {
  SCOPED_TRACE(c.what);
  Channel_File_Project project(Model_Of(c.project));
  if (!Write_Case(c, project)) return;  // failed: the project could not be written
  if (c.file_text)
    Judge_Not_Well_Formed(c);
  else
    Judge_Opened(c);
}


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
       "Error in Channel #01!! Variable Index 80 and SubIndex  cannot be embty",
       "parameter row 1, Value is missing from the file"},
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
    // Nor do the readers that take the build's values count it.
    const Project_Verdict verdict = Judge_Active_Project(Device_Model);
    ASSERT_TRUE(verdict.Taken()) << verdict.refusal;
    ASSERT_TRUE(verdict.iolink);
    const std::vector<fieldbus::TDev_IOLink> sizes = fieldbus::Port_Sizes_Of(*verdict.iolink, 4);
    EXPECT_LT(sizes[0].Max_ByteIn, 1438);
    const iiot::Import_Result rows = iiot::Import_IO_Link_Rows(Device_Model);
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
      {"X family, a Type of blanks is class B", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, " "}, {"port", "", iof::ReadPin2, "Y"}, {"port", "", iof::Pin2Pos, "1438"}}, nullptr,
       nullptr,
       [&](const image::IOLink_Channels& t, const TIOLink_Set_Access& ed) {
         pin2_unread(t, ed);
         EXPECT_EQ(t.IO_Link_Channels[0].port_options & 0x10, 0x10);
       }},
      {"X family, a Type that spells no class: shown as class B", Project::X_Family, 1, Text_Device,
       {{"port", "", iof::Type, "B"}},
       "holds a value that does not fit: channel 1, Type = B (the field holds one of 1 or 0).", "Type = B"},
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
    Expect_True_Refusal("the editor", message);
    EXPECT_EQ(message.rfind("Error in Channel #02!! ProcessData In Position must start at index #", 0), 0u) << message;
    const Build_Verdict built = Build();
    EXPECT_FALSE(built.ok);
    Expect_True_Refusal("the build", built.message);
    EXPECT_EQ(built.message.rfind(message, 0), 0u) << built.message;
    EXPECT_NE(built.message.find("channel 2, process-data-in row 1, Position = 0 (the field holds byte 8 or a later "
                                 "one, after the data of the channels before it)"),
              std::string::npos)
        << built.message;
  }
}

// The channel file as the editor saves it for a device, edited by hand
// (support/Channel_Hand_Edits.h): the editor says on opening what it shows
// as another value and the build refuses in the same words; entries in
// another order change nothing.
TEST(One_Verdict, Channel_Hand_Edits) {
  const Texts texts;
  const std::vector<Case> cases = Channel_Hand_Edit_Cases();
  for (const Case& c : cases) Judge(c);
}

// ---- The hub file -----------------------------------------------------------------------

// IO_Configuration.xml as the hub editor saves it, edited by hand: the hub
// editor (what it says on opening, then its OK) and the build give one
// verdict in the same words: the build's refusal starts with the editor's
// message and names the file, the input and the value. A file both take
// holds no value the editor shows as another: its saved file holds the
// same values in the editor's spellings and builds to the same block.
TEST(One_Verdict, Hub_Hand_Edits) {
  const Texts texts;
  struct Hub_Case {
    const char* what;
    const char* section;    // "d" digital, "a" analog, "" the root
    int row;                // from 1; 0: the section itself
    const char* attribute;  // null: the row (or section) removed, or `value` appended to it as XML
    const char* value;      // null: the attribute removed
    // Refused: the editor's words; taken: null, and the attribute's text in the saved file.
    const char* editor;
    const char* saved = nullptr;
    const char* type = nullptr;  // the row's Type given as well
  };
  const char* const unread_type = "analog input 1, Type = Volts (the field holds one of Current or Voltage).";
  const Hub_Case cases[] = {
      {"the file as saved", "", 0, nullptr, nullptr, nullptr},
      {"a word in other letters", "d", 2, io_conf::State, "low", nullptr, "Low"},
      {"a word with blanks around it", "d", 3, io_conf::Action, " Blink ", nullptr, "Blink"},
      {"a flag in lower case", "d", 1, io_conf::DryContact, "true", nullptr, "True"},
      {"a type in capitals", "a", 4, io_conf::Type, "VOLTAGE", nullptr, "Voltage"},
      {"an analog state in other letters", "a", 2, io_conf::State, " outrange", nullptr, "OutRange"},
      {"a word missing", "d", 1, io_conf::Action, nullptr, nullptr, "Off"},
      {"a word blank", "a", 1, io_conf::Type, " ", nullptr, "Current"},
      {"a row missing its attributes", "a", 5, nullptr, nullptr, nullptr},
      {"a flag of 2", "d", 1, io_conf::DryContact, "2",
       "digital input 1, DryContact = 2 (the field holds one of True or False)."},
      {"a flag of 1", "d", 4, io_conf::DryContact, "1",
       "digital input 4, DryContact = 1 (the field holds one of True or False)."},
      {"an unknown action", "a", 3, io_conf::Action, "Flash",
       "analog input 3, Action = Flash (the field holds one of Off, On or Blink)."},
      {"a digital state of the analog inputs", "d", 2, io_conf::State, "OutRange",
       "digital input 2, State = OutRange (the field holds one of High or Low)."},
      {"a ninth digital row", "d", 0, nullptr, "<row State=\"Low\"/>",
       "digital input 9 (the hub has 8 digital inputs)."},
      {"a level past the voltage range", "a", 7, io_conf::LowRange, "-10001",
       "Error Analog Input 7!! Low Range must be between -10000 and 10000 mV"},
      {"the same level on a current input", "a", 1, io_conf::LowRange, "-10001", nullptr, "-10001"},
      {"a level past its range", "a", 2, io_conf::HighRange, "65536",
       "Error Analog Input 2!! High Range must be between 0 and 65535 \u00B5A"},
      {"a level blank", "a", 1, io_conf::HighRange, "",
       "Error Analog Input 1!! High Range must be between 0 and 65535 \u00B5A"},
      {"a level in hexadecimal", "a", 1, io_conf::HighRange, "$10", nullptr, "$10"},
      {"an offset given by hand, kept", "a", 1, io_conf::Offset, "-5", nullptr, "-5"},
      {"an offset past 32 bits", "a", 1, io_conf::Offset, "2147483648",
       "analog input 1, Offset = 2147483648 (the field holds -2147483648 to 2147483647)."},
      {"the analog section missing", "a", 0, nullptr, nullptr, nullptr},
      // A level's range hangs on the row's Type: under a Type that spells
      // none the file gives no range, and the Type is refused, whether the
      // type shown in its place would take the level or not.
      {"a level past both ranges under a Type that spells none", "a", 1, io_conf::LowRange, "-40000", unread_type,
       nullptr, "Volts"},
      {"a level past the voltage range under a Type that spells none", "a", 1, io_conf::LowRange, "-20000",
       unread_type, nullptr, "Volts"},
      {"a high level past its range under a Type that spells none", "a", 1, io_conf::HighRange, "65536", unread_type,
       nullptr, "Volts"},
  };
  for (const Hub_Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::Temp_Dir dir;
    const std::string path = dir.file("IO_Configuration.xml");
    // A file as the editor saves it, with a voltage input among the current ones.
    TConfHW start;
    start.List_AI[6].AnaType = atVoltage;
    start.List_AI[6].LowRange = "-10000";
    ASSERT_TRUE(Save_Configuration(start, path));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    pugi::xml_node root = doc.child(io_conf::Root);
    const std::string section = c.section;
    pugi::xml_node list = root.child(section == "d" ? io_conf::Digital_Input : io_conf::Analog_Input);
    pugi::xml_node row;
    for (int k = 1; k <= c.row; ++k) row = k == 1 ? list.first_child() : row.next_sibling();
    if (section.empty()) {
    } else if (c.row == 0 && !c.value) {
      root.remove_child(list);
    } else if (c.row == 0) {
      pugi::xml_document extra;
      ASSERT_TRUE(extra.load_string(c.value));
      list.append_copy(extra.first_child());
    } else if (!c.attribute) {
      while (row.first_attribute()) row.remove_attribute(row.first_attribute());
    } else if (!c.value) {
      row.remove_attribute(c.attribute);
    } else {
      (row.attribute(c.attribute) ? row.attribute(c.attribute) : row.append_attribute(c.attribute)).set_value(c.value);
    }
    if (c.type) row.attribute(io_conf::Type).set_value(c.type);
    ASSERT_TRUE(doc.save_file(path.c_str(), "", pugi::format_raw));

    // The editor: what it says on opening, then its OK.
    TConfHW conf;
    std::vector<Shown_Instead> not_shown;
    ASSERT_EQ(Load_Configuration(path, conf, nullptr, &not_shown), Conf_Load_Status::Loaded);
    const Hub_Check_Failure failure = First_Failure(conf, path);
    const std::string editor = failure ? failure.message : not_shown.empty() ? "" : not_shown.front().message;
    std::optional<image::THub_Block> built;
    std::string build;
    try {
      built = image::Read_IO_Configuration(path, image::Set_Hub_IO_Counts());
    } catch (const image::Image_Error& e) {
      build = e.what();
    }
    {
      if (!not_shown.empty()) Expect_True_Refusal("the editor on opening", Shown_Instead_Warning(not_shown));
      if (!editor.empty()) Expect_True_Refusal("the editor", editor);
      if (!built) Expect_True_Refusal("the build", build);
    }
    if (c.editor) {
      const std::string words = std::string(c.editor).rfind("Error", 0) == 0
                                    ? c.editor
                                    : "The project file \"" + path + "\" holds a value that does not fit: " + c.editor;
      EXPECT_EQ(editor, words);
      ASSERT_FALSE(built) << "the build takes it";
      EXPECT_EQ(build.rfind(editor, 0), 0u) << build;
      EXPECT_NE(build.find("\"" + path + "\""), std::string::npos) << build;
      EXPECT_NE(build.find("No configuration image was written."), std::string::npos) << build;
      continue;
    }
    EXPECT_EQ(editor, "");
    ASSERT_TRUE(built) << build;
    // No value changed without a word: the saved file holds the value in the
    // editor's spelling, and builds to the same block.
    ASSERT_TRUE(Save_Configuration(conf, path));
    if (c.saved) {
      pugi::xml_document saved;
      ASSERT_TRUE(saved.load_file(path.c_str()));
      pugi::xml_node r =
          saved.child(io_conf::Root).child(section == "d" ? io_conf::Digital_Input : io_conf::Analog_Input).first_child();
      for (int k = 1; k < c.row; ++k) r = r.next_sibling();
      EXPECT_STREQ(r.attribute(c.attribute).value(), c.saved);
    }
    EXPECT_EQ(image::Read_IO_Configuration(path, image::Set_Hub_IO_Counts()), *built);
  }
}
