// The readers of the IO-Link channel file besides the build, over every
// hand-edited channel file of the channel hand-edit table
// (support/Channel_Hand_Edits.h): the GSDML export and the EtherCAT import
// take the verdict of the whole build Update runs and the values it lays
// out. Where the build refuses the project, each refuses it in the build's
// words followed by its own closing sentence and writes, or imports,
// nothing. Where the build takes it, the export's modules are the spans of
// the image's lists (process data, enabled events, pin 2, enabled
// parameters, pin 4; a port whose IODD the project lacks: its pins), and
// the import's rows hold the places, start bits and lengths of the image's
// lists, with the names and types the editor gives their entries, and the
// build's warning about ports written without their IODD.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fieldbus/UProfinetXML.h"
#include "iiot/EtherCAT_Columns.h"
#include "iiot/EtherCAT_Import.h"
#include "image/IOLink_Section.h"
#include "image/USaveBincc.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/Project_Verdict.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "support/Channel_Hand_Edits.h"
#include "support/Test_Support.h"

namespace {

using namespace channel_edits;

// ---- The GSDML export's modules, from the image's lists ---------------------------------

// Lowest start and highest end (exclusive) of the bytes of one direction.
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

// What the export counts of each port of the image's table: every port the
// image configures has a module; a port in IO-Link mode whose IODD the
// project lacks is written with its pins only.
std::vector<Port_Spans> Spans_Of(const image::IOLink_Channels& t, int port_count) {
  std::vector<Port_Spans> ports(static_cast<size_t>(port_count));
  for (size_t k = 0; k < ports.size() && k < image::IOLink_Port_Count; ++k) {
    const image::TIO_Link_Channel_Header& h = t.IO_Link_Channels[k];
    if (h.channel <= 0) continue;
    Port_Spans& p = ports[k];
    p.counted = true;
    if (h.flags & 0x01) p.in.Add_Byte(h.pin2_pos);
    if (h.pin4_mode == 1) p.in.Add_Byte(h.pin4_pos);
    if (h.pin4_mode == 2) p.out.Add_Byte(h.pin4_pos);
    if (h.pin4_mode != 0 || Missing_IODD(t, static_cast<int>(k) + 1)) continue;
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

// The export's port records of the active project (its own reading of the
// build's table) and the modules of the document it wrote.
void Expect_Port_Sizes(const image::IOLink_Channels& t, const std::vector<fieldbus::TDev_IOLink>& sizes,
                       const pugi::xml_document& doc) {
  const std::vector<Port_Spans> expected = Spans_Of(t, static_cast<int>(sizes.size()));
  for (size_t k = 0; k < sizes.size(); ++k) {
    SCOPED_TRACE("port " + std::to_string(k + 1));
    const fieldbus::TDev_IOLink& d = sizes[k];
    const Port_Spans& e = expected[k];
    EXPECT_EQ(d.Enable, e.counted);
    // The module's input and output lengths, and where they lie.
    EXPECT_EQ(d.En_ByteIn ? d.Num_ByteIn : 0, e.in.Num());
    EXPECT_EQ(d.En_ByteOut ? d.Num_ByteOut : 0, e.out.Num());
    EXPECT_EQ(d.Min_ByteIn, e.in.lo.value_or(0));
    EXPECT_EQ(d.Max_ByteIn, e.in.hi.value_or(0));
    EXPECT_EQ(d.Min_ByteOut, e.out.lo.value_or(0));
    EXPECT_EQ(d.Max_ByteOut, e.out.hi.value_or(0));
    // The file: the port's module in its slot, a side with bytes as its data item.
    const std::string module = "//ModuleItem[@ID='IDM_" + std::to_string(k + 1) + "']";
    ASSERT_EQ(doc.select_nodes(module.c_str()).size(), e.counted ? 1u : 0u);
    for (const bool in : {true, false}) {
      const long long bytes = (in ? e.in : e.out).Num();
      const pugi::xpath_node item = doc.select_node((module + (in ? "//Input" : "//Output") + "/DataItem").c_str());
      EXPECT_EQ(item ? item.node().attribute("Length").as_llong() : 0, e.counted ? bytes : 0) << (in ? "in" : "out");
    }
  }
}

// ---- The EtherCAT import's rows, from the image's lists --------------------------------------

struct Row {
  std::string type, name;  // empty: not compared (an entry the editor keeps as stored)
  std::string length, position, bit;
};

std::string Bytes(int64_t bits) { return std::to_string(iolink_file::Value_Bytes_Of(bits)); }

// The enabled entries of an editor's list, in order.
template <typename Entry>
std::vector<const Entry*> Enabled(const std::vector<Entry>& list) {
  std::vector<const Entry*> enabled;
  for (const Entry& e : list)
    if (e.Enable) enabled.push_back(&e);
  return enabled;
}

// The rows the image's lists give, in the import's order, port by port: the
// process data, pin 2, the enabled events and the enabled parameters (read:
// Slave To Master; written on change or on timer: Master To Slave). A port
// whose IODD the project lacks has its pin row only (the image holds no
// list of it). Where the editor (opened as its window opens the file) holds
// the port's device, the names and types of its entries and which
// parameters are read, else the parameters with a read time.
void Rows_Of(const image::IOLink_Channels& t, const TIOLink_Set_Access& ed, std::vector<Row>& stom,
             std::vector<Row>& mtos) {
  for (size_t k = 0; k < image::IOLink_Port_Count; ++k) {
    const image::TIO_Link_Channel_Header& h = t.IO_Link_Channels[k];
    if (h.channel <= 0 || h.pin4_mode != 0) continue;
    const image::TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[k];
    const bool missing = Missing_IODD(t, static_cast<int>(k) + 1);
    if (missing) {
      SCOPED_TRACE("port " + std::to_string(k + 1) + " without its IODD");
      // The build writes its pins and time-out only.
      EXPECT_TRUE(l.List_ProDataIn.empty() && l.List_ProDataOut.empty() && l.List_Events.empty() &&
                  l.List_Param.empty());
      EXPECT_EQ(h.num_pd_in + h.num_pd_out + h.num_param + h.num_events, 0u);
    }
    const TChannel_IOLink* ch = !missing && k < ed.Channels.size() && k < ed.IODD_List.size() && ed.IODD_List[k]
                                    ? &ed.Channels[k]
                                    : nullptr;
    for (const bool in : {true, false}) {
      const std::vector<image::TIO_Link_Process_Data>& items = in ? l.List_ProDataIn : l.List_ProDataOut;
      for (size_t i = 0; i < items.size(); ++i) {
        const image::TIO_Link_Process_Data& d = items[i];
        const TProcDataObjValue* held = ch && ch->PD_List(in) && i < ch->PD_List(in)->size() ? &(*ch->PD_List(in))[i]
                                                                                              : nullptr;
        (in ? stom : mtos)
            .push_back({held ? iiot::Get_Type(held->VarType, d.bit_length) : std::string(),
                        held ? held->Name : std::string(), Bytes(d.bit_length), std::to_string(d.Position),
                        std::to_string(d.Bit)});
      }
    }
    if (h.flags & 0x01)
      stom.push_back({"Bool", "Pin2 State", "1", std::to_string(h.pin2_pos), std::to_string(h.pin2_bit)});
    using Events = std::vector<const TEventObjValue*>;
    const Events events = ch ? Enabled(ch->Event_List) : Events{};
    for (size_t i = 0; i < l.List_Events.size(); ++i) {
      const image::TIO_Link_Event& e = l.List_Events[i];
      stom.push_back({"Bool", i < events.size() ? events[i]->Name : std::string(), "1", std::to_string(e.position),
                      std::to_string(e.bit_address)});
    }
    using Parameters = std::vector<const TVarObjValue*>;
    const Parameters enabled = ch ? Enabled(ch->Var_List) : Parameters{};
    for (size_t i = 0; i < l.List_Param.size(); ++i) {
      const image::TIO_Link_Parameter& p = l.List_Param[i];
      const TVarObjValue* v = i < enabled.size() ? enabled[i] : nullptr;
      const std::string type = v ? iiot::Get_Type(v->VarType, p.bit_length) : std::string();
      const std::string name = v ? v->Name : std::string();
      const bool read = v ? !Trim(v->ReadTime).empty() : p.readtime != 0;
      if (read)
        stom.push_back({type, name, Bytes(p.bit_length), std::to_string(p.position_read),
                        std::to_string(p.bit_address_read)});
      if (p.options & (image::iolink_opt::On_Change | image::iolink_opt::On_Timer))
        mtos.push_back({type, name, Bytes(p.bit_length), std::to_string(p.position_write),
                        std::to_string(p.bit_address_write)});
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
    if (!expected[i].name.empty()) EXPECT_EQ(cells[iiot::ecat_stm::Name], expected[i].name);
    EXPECT_EQ(cells[iiot::ecat_stm::Length], expected[i].length);
    EXPECT_EQ(cells[static_cast<size_t>(layout.position)], expected[i].position);
    EXPECT_EQ(cells[static_cast<size_t>(layout.bit)], expected[i].bit);
  }
}

// ---- One case -------------------------------------------------------------------------

// The readers on a project the build refuses: each says the build's words,
// then its own closing sentence, and writes or imports nothing.
void Expect_Refused(const Build_Verdict& built, const std::string& gsdml, bool written, const std::string& error,
                    const iiot::Import_Result& rows) {
  EXPECT_FALSE(written) << "the GSDML export writes a file the build refuses: " << built.words;
  EXPECT_EQ(error, built.words + " No GSDML file was written.");
  EXPECT_FALSE(std::filesystem::exists(gsdml));
  EXPECT_EQ(rows.status, iiot::Import_Result::Status::Failed) << "the import takes a file the build refuses";
  EXPECT_EQ(rows.error, built.words + " Nothing was imported and the tables are unchanged.");
  EXPECT_TRUE(rows.stom.empty() && rows.mtos.empty());
  EXPECT_EQ(rows.left_out_stom + rows.left_out_mtos, 0u);
  EXPECT_TRUE(rows.warnings.empty());
}

// The readers on a project of a model whose build reads no channel file
// (the I/O hub): the export takes no notice of the file (it writes the same
// document without it), nor does the import find one to take.
void Expect_Taken_Without_Channels(const std::string& gsdml, bool written, const std::string& error,
                                   const std::vector<std::string>& gsdml_warnings, const iiot::Import_Result& rows) {
  EXPECT_TRUE(Is_IO_Hub(Device_Model));
  ASSERT_TRUE(written) << error;
  const std::string with_file = testsupport::Read_Text(gsdml);
  std::filesystem::remove(IOLink_SetAccess_File);
  std::string again_error;
  ASSERT_TRUE(fieldbus::Write_PROFINET_XML(Device_Model, gsdml, again_error)) << again_error;
  EXPECT_EQ(testsupport::Read_Text(gsdml), with_file);
  EXPECT_TRUE(gsdml_warnings.empty());
  EXPECT_EQ(rows.status, iiot::Import_Result::Status::No_File) << rows.error;
  EXPECT_TRUE(rows.stom.empty() && rows.mtos.empty());
}

// The readers on a project the build takes: the export's modules and the
// import's rows are those of the build's table, with the build's warning.
void Expect_Taken(const Build_Verdict& built, const std::string& gsdml, bool written, const std::string& error,
                  const std::vector<std::string>& gsdml_warnings, const iiot::Import_Result& rows) {
  ASSERT_TRUE(written) << error;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(gsdml.c_str()));
  ASSERT_EQ(rows.status, iiot::Import_Result::Status::Imported) << rows.error;
  // The build's warning about ports written without their IODD, said by both readers.
  const std::string missing = image::Missing_IODD_Warning(built.table);
  const std::vector<std::string> warned = missing.empty() ? std::vector<std::string>{} : std::vector{missing};
  EXPECT_EQ(built.table.missing_iodds.empty(), missing.empty());
  if (!missing.empty())
    EXPECT_NE(std::find(built.warnings.begin(), built.warnings.end(), missing), built.warnings.end());
  EXPECT_EQ(gsdml_warnings, warned);
  EXPECT_EQ(rows.warnings, warned);

  // The export's port records: ParGen.xml as the export reads it, the table as the build laid it out.
  const Project_Verdict verdict = Judge_Active_Project(Device_Model);
  ASSERT_TRUE(verdict.Taken()) << verdict.refusal;
  ASSERT_TRUE(verdict.iolink);
  const int port_count = fieldbus::Read_PROFINET_Settings(Device_Model, &verdict.pargen, ParGen_File).port_count;
  const std::vector<fieldbus::TDev_IOLink> sizes = fieldbus::Port_Sizes_Of(*verdict.iolink, port_count);
  ASSERT_EQ(sizes.size(), static_cast<size_t>(port_count));
  Expect_Port_Sizes(built.table, sizes, doc);

  // The import's rows, on every port.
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

void Judge_Readers(const Case& c) {
  SCOPED_TRACE(c.what);
  Channel_File_Project project(Model_Of(c.project));
  if (!Write_Case(c, project)) return;  // failed: the project could not be written
  const Build_Verdict built = Build();

  // The GSDML export of the active project.
  const std::string gsdml = project.file("out.xml");
  std::string error;
  std::vector<std::string> gsdml_warnings;
  const bool written = fieldbus::Write_PROFINET_XML(Device_Model, gsdml, error, &gsdml_warnings);
  // The EtherCAT import of the active project.
  const iiot::Import_Result rows = iiot::Import_IO_Link_Rows(Device_Model);
  // Each refusal, while the file is as they read it.
  {
    if (!built.ok) Expect_True_Refusal("the build", built.message);
    if (!written) Expect_True_Refusal("the GSDML export", error);
    if (rows.status == iiot::Import_Result::Status::Failed) Expect_True_Refusal("the EtherCAT import", rows.error);
  }

  if (!built.ok)
    Expect_Refused(built, gsdml, written, error, rows);
  else if (!built.has_table)
    Expect_Taken_Without_Channels(gsdml, written, error, gsdml_warnings, rows);
  else
    Expect_Taken(built, gsdml, written, error, gsdml_warnings, rows);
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
// files it takes, some with process data to size and import, some with a
// port whose IODD the project lacks.
TEST(Channel_Readers_Table, Holds_Files_Refused_And_Taken) {
  const std::vector<Case> cases = Channel_Hand_Edit_Cases();
  EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [](const Case& c) { return c.editor != nullptr; }));
  EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [](const Case& c) { return !c.editor && c.device; }));
  EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [](const Case& c) { return c.file_text != nullptr; }));
}
