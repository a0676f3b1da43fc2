// The readers of the IO-Link channel file besides the build, over every
// hand-edited channel file of the channel hand-edit table
// (support/Channel_Hand_Edits.h): the GSDML export and the EtherCAT import
// open the file through the channel editor's opening, as the build does.
// Where the build refuses the file, each refuses it in the build's words and
// writes, or imports, nothing. Where the build takes it, the export's port
// sizes are the spans of the image's lists (process data, enabled events,
// pin 2, enabled parameters, pin 4), and the import's rows hold the places,
// start bits and lengths of the image's lists, with the types the editor
// gives their entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fieldbus/UProfinetXML.h"
#include "iiot/EtherCAT_Columns.h"
#include "iiot/EtherCAT_Import.h"
#include "image/IOLink_Section.h"
#include "image/Image_Error.h"
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Domains.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "support/Channel_Hand_Edits.h"

namespace {

using namespace channel_edits;

// The build's refusal without its closing sentence: what every reader says
// before its own.
std::string Build_Words(const std::string& message) {
  const std::string closing = " No configuration image was written.";
  EXPECT_TRUE(message.ends_with(closing)) << message;
  return message.substr(0, message.size() - std::min(message.size(), closing.size()));
}

// ---- The GSDML export's port sizes, from the image's lists ---------------------------------

// Lowest start and highest end (exclusive) of the items of one direction.
struct Span {
  std::optional<long long> lo, hi;
  void Add_Bits(long long pos, long long bits) { Add(pos, bits < 2 ? pos + 1 : pos + (bits + 7) / 8); }
  void Add_Byte(long long pos) { Add(pos, pos + 1); }
  void Add(long long start, long long end) {
    lo = lo ? std::min(*lo, start) : start;
    hi = hi ? std::max(*hi, end) : end;
  }
  long long Num() const { return lo ? *hi - *lo : 0; }
};

bool Missing_IODD(const image::IOLink_Channels& t, int port) {
  return std::any_of(t.missing_iodds.begin(), t.missing_iodds.end(),
                     [&](const image::IOLink_Missing_IODD& m) { return m.port == port; });
}

struct Port_Spans {
  bool counted = false;
  Span in, out;
};

// What the export counts of each port of the image's table.
std::vector<Port_Spans> Spans_Of(const image::IOLink_Channels& t, int port_count) {
  std::vector<Port_Spans> ports(static_cast<size_t>(port_count));
  for (size_t k = 0; k < ports.size() && k < image::IOLink_Port_Count; ++k) {
    const image::TIO_Link_Channel_Header& h = t.IO_Link_Channels[k];
    if (h.channel <= 0 || (h.pin4_mode == 0 && Missing_IODD(t, static_cast<int>(k) + 1))) continue;
    Port_Spans& p = ports[k];
    p.counted = true;
    if (h.flags & 0x01) p.in.Add_Byte(h.pin2_pos);
    if (h.pin4_mode == 1) p.in.Add_Byte(h.pin4_pos);
    if (h.pin4_mode == 2) p.out.Add_Byte(h.pin4_pos);
    if (h.pin4_mode != 0) continue;
    const image::TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[k];
    for (const image::TIO_Link_Process_Data& d : l.List_ProDataIn) p.in.Add_Bits(d.Position, d.bit_length);
    for (const image::TIO_Link_Process_Data& d : l.List_ProDataOut) p.out.Add_Bits(d.Position, d.bit_length);
    for (const image::TIO_Link_Event& e : l.List_Events) p.in.Add_Byte(e.position);
    for (const image::TIO_Link_Parameter& v : l.List_Param) {
      p.in.Add_Bits(v.position_read, v.bit_length);
      p.out.Add_Bits(v.position_write, v.bit_length);
    }
  }
  return ports;
}

void Expect_Port_Sizes(const image::IOLink_Channels& t, const std::vector<fieldbus::TDev_IOLink>& sizes) {
  const std::vector<Port_Spans> expected = Spans_Of(t, static_cast<int>(sizes.size()));
  for (size_t k = 0; k < sizes.size(); ++k) {
    SCOPED_TRACE("port " + std::to_string(k + 1));
    const fieldbus::TDev_IOLink& d = sizes[k];
    const Port_Spans& e = expected[k];
    ASSERT_EQ(d.Enable, e.counted);
    // The module's input and output lengths, and where they lie.
    EXPECT_EQ(d.En_ByteIn ? d.Num_ByteIn : 0, e.in.Num());
    EXPECT_EQ(d.En_ByteOut ? d.Num_ByteOut : 0, e.out.Num());
    EXPECT_EQ(d.Min_ByteIn, e.in.lo.value_or(0));
    EXPECT_EQ(d.Max_ByteIn, e.in.hi.value_or(0));
    EXPECT_EQ(d.Min_ByteOut, e.out.lo.value_or(0));
    EXPECT_EQ(d.Max_ByteOut, e.out.hi.value_or(0));
  }
}

// ---- The EtherCAT import's rows, from the image's lists --------------------------------------

struct Row {
  std::string type;  // empty: not compared (an entry the editor keeps as stored)
  std::string length, position, bit;
};

std::string Bytes(int64_t bits) { return std::to_string(iolink_file::Value_Bytes_Of(bits)); }

// The rows the image's lists give, in the import's order, port by port: the
// process data, pin 2, the enabled events and the enabled parameters (read:
// Slave To Master; written on change or on timer: Master To Slave). Where
// the editor (opened as its window opens the file) holds the port's device,
// the types of its entries and which parameters are read, else the
// parameters with a read time.
void Rows_Of(const image::IOLink_Channels& t, const TIOLink_Set_Access& ed, std::vector<Row>& stom,
             std::vector<Row>& mtos) {
  for (size_t k = 0; k < image::IOLink_Port_Count; ++k) {
    const image::TIO_Link_Channel_Header& h = t.IO_Link_Channels[k];
    if (h.channel <= 0 || h.pin4_mode != 0) continue;
    const image::TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[k];
    const TChannel_IOLink* ch = k < ed.Channels.size() && k < ed.IODD_List.size() && ed.IODD_List[k]
                                    ? &ed.Channels[k]
                                    : nullptr;
    for (const bool in : {true, false}) {
      const std::vector<image::TIO_Link_Process_Data>& items = in ? l.List_ProDataIn : l.List_ProDataOut;
      for (size_t i = 0; i < items.size(); ++i) {
        const image::TIO_Link_Process_Data& d = items[i];
        const std::string type =
            ch && ch->PD_List(in) ? iiot::Get_Type((*ch->PD_List(in))[i].VarType, d.bit_length) : std::string();
        (in ? stom : mtos)
            .push_back({type, Bytes(d.bit_length), std::to_string(d.Position), std::to_string(d.Bit)});
      }
    }
    if (h.flags & 0x01) stom.push_back({"Bool", "1", std::to_string(h.pin2_pos), std::to_string(h.pin2_bit)});
    for (const image::TIO_Link_Event& e : l.List_Events)
      stom.push_back({"Bool", "1", std::to_string(e.position), std::to_string(e.bit_address)});
    std::vector<const TVarObjValue*> enabled;
    if (ch)
      for (const TVarObjValue& v : ch->Var_List)
        if (v.Enable) enabled.push_back(&v);
    for (size_t i = 0; i < l.List_Param.size(); ++i) {
      const image::TIO_Link_Parameter& p = l.List_Param[i];
      const TVarObjValue* v = i < enabled.size() ? enabled[i] : nullptr;
      const std::string type = v ? iiot::Get_Type(v->VarType, p.bit_length) : std::string();
      const bool read = v ? !Trim(v->ReadTime).empty() : p.readtime != 0;
      if (read)
        stom.push_back(
            {type, Bytes(p.bit_length), std::to_string(p.position_read), std::to_string(p.bit_address_read)});
      if (p.options & (image::iolink_opt::On_Change | image::iolink_opt::On_Timer))
        mtos.push_back(
            {type, Bytes(p.bit_length), std::to_string(p.position_write), std::to_string(p.bit_address_write)});
    }
  }
}

void Expect_Rows(const rules::Rule_Rows& rows, const std::vector<Row>& expected, int table) {
  const iiot::Var_Layout layout = iiot::Layout_Of(table);
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    const std::vector<std::string>& cells = rows[i].cells;
    if (!expected[i].type.empty()) EXPECT_EQ(cells[iiot::ecat_stm::Type], expected[i].type);
    EXPECT_EQ(cells[iiot::ecat_stm::Length], expected[i].length);
    EXPECT_EQ(cells[static_cast<size_t>(layout.position)], expected[i].position);
    EXPECT_EQ(cells[static_cast<size_t>(layout.bit)], expected[i].bit);
  }
}

// ---- One case -------------------------------------------------------------------------

void Judge_Readers(const Case& c) {
  SCOPED_TRACE(c.what);
  Channel_File_Project project(Model_Of(c.project));
  Write_Case(c, project);
  if (testing::Test::HasFatalFailure()) return;
  const Build_Verdict built = Build();

  // The GSDML export.
  const std::string gsdml = project.file("out.xml");
  std::string error;
  const bool written =
      fieldbus::Write_PROFINET_XML(Device_Model, Project_Path, ParGen_File, IOLink_SetAccess_File, gsdml, error);
  // The EtherCAT import of the active project.
  const iiot::Import_Result rows = iiot::Import_IO_Link_Rows(IOLink_SetAccess_File, Project_Path);

  if (!built.ok) {
    const std::string words = Build_Words(built.message);
    EXPECT_FALSE(written) << "the GSDML export writes a file the build refuses: " << words;
    EXPECT_EQ(error, words + " No GSDML file was written.");
    EXPECT_FALSE(std::filesystem::exists(gsdml));
    EXPECT_EQ(rows.status, iiot::Import_Result::Status::Failed) << "the import takes a file the build refuses";
    EXPECT_EQ(rows.error, words + " Nothing was imported and the tables are unchanged.");
    EXPECT_TRUE(rows.stom.empty() && rows.mtos.empty());
    return;
  }
  ASSERT_TRUE(written) << error;
  ASSERT_EQ(rows.status, iiot::Import_Result::Status::Imported) << rows.error;

  // The export's port sizes: ParGen.xml as the export reads it, the channel file as the build opens it.
  ParGen_Reader pargen;
  ASSERT_TRUE(pargen.Load_Or_New_Project(ParGen_File, Device_Model));
  const int port_count = fieldbus::Read_PROFINET_Settings(Device_Model, &pargen, ParGen_File).port_count;
  const std::vector<fieldbus::TDev_IOLink> sizes = fieldbus::Read_IOLink_Port_Sizes(
      Device_Model, Project_Path, pargen, ParGen_File,
      iolink_file::Channel_File::Read(IOLink_SetAccess_File, Project_Path), IOLink_SetAccess_File, port_count);
  ASSERT_EQ(sizes.size(), static_cast<size_t>(port_count));
  Expect_Port_Sizes(built.table, sizes);

  // The import's rows. A port whose IODD the project lacks has no lists in
  // the image; the import takes its entries as stored, as the editor keeps them.
  if (!built.table.missing_iodds.empty()) return;
  TIOLink_Set_Access ed;
  {
    plat::Message_Recorder quiet;
    ed.Open_Configuration();
    ed.Add_Name_to_Configuration();
  }
  std::vector<Row> stom, mtos;
  Rows_Of(built.table, ed, stom, mtos);
  {
    SCOPED_TRACE("Slave To Master");
    Expect_Rows(rows.stom, stom, iiot::Slave_To_Master);
  }
  {
    SCOPED_TRACE("Master To Slave");
    Expect_Rows(rows.mtos, mtos, iiot::Master_To_Slave);
  }
}

}  // namespace

// Every row of the channel hand-edit table, whatever rows it holds, dealt
// out over four parts (the program runs in two).
constexpr size_t Parts = 4;

class Channel_Readers : public testing::TestWithParam<size_t> {};

TEST_P(Channel_Readers, Read_Every_Hand_Edit_As_The_Build) {
  const Texts texts;
  const std::vector<Case> cases = Channel_Hand_Edit_Cases();
  for (size_t i = GetParam(); i < cases.size(); i += Parts) Judge_Readers(cases[i]);
}

INSTANTIATE_TEST_SUITE_P(Part, Channel_Readers, testing::Range<size_t>(0, Parts));

// The table judges the readers on both sides: files the build refuses and
// files it takes, some with process data to size and import.
TEST(Channel_Readers_Table, Holds_Files_Refused_And_Taken) {
  const std::vector<Case> cases = Channel_Hand_Edit_Cases();
  EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [](const Case& c) { return c.editor != nullptr; }));
  EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [](const Case& c) { return !c.editor && c.device; }));
}
