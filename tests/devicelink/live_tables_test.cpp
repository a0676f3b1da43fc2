// Tables of the live data view built headless from a hand-written device
// description: parameter rows from the menus, value texts and scaling,
// process-data rows, checks and write preparation.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "devicelink/ULive_View_Tables.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "iolink/UIO_Link_View.h"
#include "platform/Messages.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

using testsupport::Fixture;

namespace {

std::unique_ptr<TIODD> Live_Device() {
  auto a = std::make_unique<TIODD>();
  a->StandardDef_Path = Fixture("iodd/stadef") + "/";
  EXPECT_TRUE(a->Decode_IODD(Fixture("iodd/live_view_device.xml"), false, true)) << a->Decode_Error();
  return a;
}

void Set_Read(TIODD& a, const std::string& id, const std::string& sub, TMenuValue v) {
  TMenuSetVar* m = FindMenuSetVar(id, sub, a);
  ASSERT_NE(m, nullptr) << id << "." << sub;
  m->Value = std::move(v);
}

struct Param_Table {
  plat::TGridRows g;
  TRowList rows;
  int n = 0;
  Param_Table() { Init_Live_Grid(g, Param_Col_Count, 5028); }
  void Build(const TIODD& a, const std::string& menu, char sep = '.') {
    rows.clear();
    n = 0;
    Erase_Live_Grid(g);
    ShowDataSection(menu, a, g, n, rows, sep);
  }
  // First grid row whose VarID and SubIndex are these; 0 when none.
  int Find(const std::string& id, const std::string& sub = "") const {
    for (int r = 1; r <= n; ++r)
      if (g.Cells(pcVarID, r) == id && g.Cells(pcSubIndex, r) == sub) return r;
    return 0;
  }
  int Count(const std::string& id) const {
    int c = 0;
    for (int r = 1; r <= n; ++r) c += g.Cells(pcVarID, r) == id;
    return c;
  }
};

}  // namespace

TEST(LiveTables, RecordArrayAndItemReferenceRows) {
  auto a = Live_Device();
  Param_Table t;
  t.Build(*a, "M_Param");
  // Record: sub 1, 2, 3 from the variable reference, then sub 2 from the item reference; sub 0 and "x" give none.
  ASSERT_EQ(t.Count("V_Rec"), 4);
  EXPECT_EQ(t.g.Cells(pcSubIndex, 1), "1");
  EXPECT_EQ(t.g.Cells(pcSubIndex, 2), "2");
  EXPECT_EQ(t.g.Cells(pcSubIndex, 3), "3");
  EXPECT_EQ(t.g.Cells(pcSubIndex, 4), "2");
  EXPECT_EQ(t.g.Cells(pcName, 1), "Item One");
  EXPECT_EQ(t.g.Cells(pcDescription, 1), "First item");
  EXPECT_EQ(t.g.Cells(pcIndex, 1), "64");
  EXPECT_EQ(t.g.Cells(pcDefault, 1), "7");  // its record-item info
  EXPECT_EQ(t.g.Cells(pcDefault, 4), "");   // item references show none
  // Item 3 is typed by a reference: its Dim(Bits) uses the resolved type.
  EXPECT_EQ(t.g.Cells(pcDim, 3), "8");
  // Array of Count 4: four rows named after the variable.
  ASSERT_EQ(t.Count("V_Arr"), 4);
  const int arr = t.Find("V_Arr", "1");
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(t.g.Cells(pcSubIndex, arr + k), std::to_string(k + 1));
    EXPECT_EQ(t.g.Cells(pcName, arr + k), "Array");
  }
  // An unknown variable gives no row; the rows match their objects.
  EXPECT_EQ(t.Find("V_Unknown"), 0);
  EXPECT_EQ(static_cast<int>(t.rows.size()), t.n);
  EXPECT_EQ(t.g.RowCount(), t.n + 1);
}

TEST(LiveTables, SingleValuesRangesAndEditors) {
  auto a = Live_Device();
  Set_Read(*a, "V_OnOff", "", int64_t{1});
  Param_Table t;
  t.Build(*a, "M_Param");
  const int on = t.Find("V_OnOff");
  ASSERT_GT(on, 0);
  const TRowObject& r = *t.rows[on - 1];
  EXPECT_EQ(r.CellType, ctComboList);
  EXPECT_EQ(r.StrDicretoFinal, (std::vector<std::string>{"Off", "On"}));
  EXPECT_EQ(t.g.Cells(pcValue, on), "On");
  EXPECT_EQ(t.g.Cells(pcMin, on), "");
  EXPECT_EQ(t.g.Cells(pcMax, on), "");
  EXPECT_EQ(t.g.Cells(pcDefault, on), "0");
  EXPECT_EQ(r.ValueOnRead, "On");
  Set_Read(*a, "V_OnOff", "", int64_t{2});
  t.Build(*a, "M_Param");
  EXPECT_EQ(t.g.Cells(pcValue, on), "2");

  const int rf = t.Find("V_RangeFirst");
  EXPECT_EQ(t.rows[rf - 1]->CellType, ctComboEdit);
  EXPECT_EQ(t.g.Cells(pcMin, rf), "0");
  EXPECT_EQ(t.g.Cells(pcMax, rf), "100");
  const int tr = t.Find("V_TwoRanges");
  EXPECT_FALSE(t.rows[tr - 1]->MinMaxExist);
  EXPECT_EQ(t.g.Cells(pcMin, tr), "");
  EXPECT_EQ(t.g.Cells(pcMax, tr), "");
  const int fl = t.Find("V_Float");
  EXPECT_EQ(t.g.Cells(pcMin, fl), "0.100000001490116");
  EXPECT_EQ(t.g.Cells(pcMax, fl), "2.5");
  t.Build(*a, "M_Param", ',');
  EXPECT_EQ(t.g.Cells(pcMin, fl), "0,100000001490116");
}

TEST(LiveTables, ScalingUnitAndAccess) {
  auto a = Live_Device();
  Param_Table t;
  for (auto [raw, sep, text] : {std::tuple{int64_t{650}, ',', "25"}, std::tuple{int64_t{655}, ',', "25,5"},
                                std::tuple{int64_t{655}, '.', "25.5"}}) {
    Set_Read(*a, "V_Temp", "", raw);
    t.Build(*a, "M_Ident", sep);
    const int r = t.Find("V_Temp");
    EXPECT_EQ(t.g.Cells(pcValue, r), text) << raw;
    EXPECT_EQ(t.g.Cells(pcUnit, r), "°C");
  }
  // Read-only variable without restriction, then "rw" on the same variable, then a write-only variable.
  EXPECT_EQ(t.g.Cells(pcAccess, 2), "Read Only");
  EXPECT_TRUE(t.g.Read_Only(pcValue, 2));
  EXPECT_EQ(t.g.Cells(pcAccess, 3), "Read Write");
  EXPECT_FALSE(t.g.Read_Only(pcValue, 3));
  EXPECT_EQ(t.g.Cells(pcValue, 3), "655");  // no gradient on that reference
  EXPECT_EQ(t.g.Cells(pcAccess, 4), "Write Only");
  EXPECT_FALSE(t.g.Read_Only(pcValue, 4));
  EXPECT_TRUE(t.g.Read_Only(pcName, 4));
  // A standard variable takes the IODD reference's default value and the standard texts.
  EXPECT_EQ(t.g.Cells(pcVarID, 1), "V_VendorName");
  EXPECT_EQ(t.g.Cells(pcDefault, 1), "Live");
  EXPECT_EQ(t.g.Cells(pcIndex, 1), "16");
}

// Command buttons of the standard variable V_SystemCommand in real device
// descriptions: their captions are texts of the device description (button
// descriptions, and single values the device adds to the standard type), and
// a text id found nowhere shows as itself.
TEST(LiveTables, CommandButtonCaptionsOfRealDevices) {
  const std::string devices = testsupport::Shared_Fixture("iodd/devices");
  ARBOLYN_NEED_SHARED_FIXTURES();
  auto captions = [](const std::string& file) {
    TIODD a;
    a.StandardDef_Path = testsupport::Shared_Fixture("iodd/stadef") + "/";
    EXPECT_TRUE(a.Decode_IODD(file, false, true)) << a.Decode_Error();
    std::map<std::string, std::string> by_value;  // button value -> caption
    if (!a.MenuSRSet) return by_value;
    // The sensor's temperature menu is shown for mode 0.
    if (TMenuSetVar* mode = FindMenuSetVar("V_PDI_TempMode", "", a)) mode->Value = int64_t{0};
    for (const std::string& menu : {a.MenuSRSet->Ident_MenuId, a.MenuSRSet->Param_MenuId, a.MenuSRSet->Diagn_MenuId}) {
      Param_Table t;
      t.Build(a, menu);
      for (const auto& r : t.rows)
        if (r->Button && r->Variable && r->Variable->Id == "V_SystemCommand") by_value[r->Value] = r->Button_Caption;
    }
    return by_value;
  };
  const std::string stego = devices + "/STEGO-SmartSensor-CSS014-08-20190726-IODD1.1.xml";
  auto stego_captions = captions(stego);
  EXPECT_EQ(stego_captions["160"], "Temperature Points: Reset/Disable");  // TN_SystemCommand_160
  const auto sample = captions(devices + "/IO-Link-17-ComplexProcessDataDevice-20240824-IODD1.1.xml");
  ASSERT_EQ(sample.count("160"), 1u);
  EXPECT_EQ(sample.at("160"),  // TD_X_SystemCommand_Teachin
            "The values of the parameter 'Param Chan1' will be adjusted upon execution of this command.");
  ASSERT_EQ(sample.count("129"), 1u);
  EXPECT_EQ(sample.at("129").rfind("The parameter of the technology-specific application are set to default values.", 0),
            0u)
      << sample.at("129");  // TD_STD_SystemCommand_ApplicationReset

  // The same device without the text: the id shows as before.
  testsupport::Temp_Dir dir;
  std::string text = testsupport::Read_Text(stego);
  const std::string def = "<Text id=\"TN_SystemCommand_160\"";
  const size_t at = text.find(def);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, def.size(), "<Text id=\"TN_Elsewhere_160\"");
  testsupport::Write_Text(dir.file("stego.xml"), text);
  stego_captions = captions(dir.file("stego.xml"));
  EXPECT_EQ(stego_captions["160"], "TN_SystemCommand_160");
}

TEST(LiveTables, ConditionalAndSelfReferencingMenusAndButtons) {
  auto a = Live_Device();
  Param_Table t;
  // V_Mode unread: the conditional menu is not followed; the self-referencing menu ends.
  t.Build(*a, "M_Param");
  EXPECT_EQ(t.Count("V_Mode"), 1);  // only the button row of M_Self
  EXPECT_EQ(t.Count("V_Enable"), 1);
  Set_Read(*a, "V_Mode", "", int64_t{1});
  t.Build(*a, "M_Param");
  EXPECT_EQ(t.Count("V_Mode"), 2);
  // Buttons: caption from the description, or from the single value the button value names.
  const int en = t.Find("V_Enable");
  const TRowObject& b = *t.rows[en - 1];
  EXPECT_TRUE(b.Button);
  EXPECT_EQ(b.Button_Caption, "Enabled");
  EXPECT_EQ(b.Value, "1");
  int mode_btn = 0;
  for (int r = 1; r <= t.n; ++r)
    if (t.g.Cells(pcVarID, r) == "V_Mode" && t.rows[r - 1]->Button) mode_btn = r;
  ASSERT_GT(mode_btn, 0);
  EXPECT_EQ(t.rows[mode_btn - 1]->Button_Caption, "Set mode three");

  // The button write: only that variable is marked, with the button value.
  FindMenuSetVar("V_OnOff", "", *a)->WriteVar = true;
  ASSERT_TRUE(Set_Button_Write(*t.rows[mode_btn - 1], *a));
  EXPECT_FALSE(FindMenuSetVar("V_OnOff", "", *a)->WriteVar);
  EXPECT_TRUE(FindMenuSetVar("V_Mode", "", *a)->WriteVar);
  EXPECT_EQ(std::get<int64_t>(FindMenuSetVar("V_Mode", "", *a)->WriteValue), 3);
  ASSERT_TRUE(Set_Button_Write(b, *a));
  EXPECT_EQ(std::get<bool>(FindMenuSetVar("V_Enable", "", *a)->WriteValue), true);
  // A row without a button, or of another type, writes nothing.
  EXPECT_FALSE(Set_Button_Write(*t.rows[t.Find("V_Float") - 1], *a));
}

TEST(LiveTables, ConditionMatchesMapsBooleans) {
  auto a = Live_Device();
  EXPECT_FALSE(ConditionMatches("V_Enable", "", *a, 1));  // not read
  Set_Read(*a, "V_Enable", "", true);
  EXPECT_TRUE(ConditionMatches("V_Enable", "", *a, 1));
  EXPECT_FALSE(ConditionMatches("V_Enable", "", *a, 0));
  Set_Read(*a, "V_Enable", "", std::string("false"));
  EXPECT_TRUE(ConditionMatches("V_Enable", "", *a, 0));
  EXPECT_FALSE(ConditionMatches("V_Nothing", "", *a, 0));
}

TEST(LiveTables, ProcessDataVariantRowsAndScaling) {
  auto a = Live_Device();
  int in = -1, out = -1;
  // V_Mode unread: the first variant's condition fails, the second has none.
  ReadConfigurationProcessData(a.get(), in, out);
  EXPECT_EQ(in, 1);
  EXPECT_EQ(out, 0);
  Set_Read(*a, "V_Mode", "", int64_t{1});
  ReadConfigurationProcessData(a.get(), in, out);
  EXPECT_EQ(in, 4);
  EXPECT_EQ(out, 2);

  TRowPDList rin, rout;
  PrepareProcessData(a->MenuSRSet->Obser_MenuId, *a, rin, rout, '.');
  ASSERT_EQ(rin.size(), 3u);
  ASSERT_EQ(rout.size(), 1u);
  EXPECT_EQ(rin[0]->Name, "PD Temperature");
  EXPECT_EQ(rin[0]->Description, "Scaled input");
  EXPECT_EQ(rin[0]->SubIndex, 1);
  EXPECT_EQ(rin[0]->BitOffset, 16);
  EXPECT_FLOAT_EQ(rin[0]->Gradient, 0.5f);
  EXPECT_EQ(rin[0]->UnitCode, 1001);
  EXPECT_FLOAT_EQ(rin[1]->Gradient, 1.0f);  // only sub 1 is scaled
  EXPECT_EQ(rout[0]->Name, "Outputs");
  EXPECT_EQ(rout[0]->AccessCell, acWriteOnly);
  EXPECT_FLOAT_EQ(rout[0]->Gradient, 2.0f);

  // Gateway octets, most significant first: 00 EB | 03 | 01.
  const uint8_t wire[4] = {0x00, 0xEB, 0x03, 0x01};
  const auto image = PD_In_Image(wire, 4);
  EXPECT_EQ(GetPDValue(*rin[0], image, '.'), "117.5");
  EXPECT_EQ(GetPDValue(*rin[1], image, '.'), "Three");  // a single value's name
  EXPECT_EQ(GetPDValue(*rin[2], image, '.'), "True");
  rin[0]->Gradient = 0.1f;
  EXPECT_EQ(GetPDValue(*rin[0], image, ','), "23,5000003501773");

  plat::TGridRows gi, go;
  Init_Live_Grid(gi, PD_Col_Count, 5040);
  Init_Live_Grid(go, PD_Col_Count, 5047);
  go.Set_Cells(pdValue, 1, "typed");
  ShowProcessData(gi, go, rin, rout, image, '.');
  EXPECT_EQ(gi.RowCount(), 4);
  EXPECT_EQ(gi.Cells(pdUnit, 1), "°C");
  EXPECT_EQ(gi.Cells(pdDim, 1), "16");
  EXPECT_EQ(gi.Cells(pdDim, 3), "1");
  EXPECT_EQ(go.Cells(pdUnit, 1), "%");
  EXPECT_EQ(go.Cells(pdValue, 1), "typed");  // the output value survives every refresh
  ShowProcessData(gi, go, rin, rout, image, '.');
  EXPECT_EQ(go.Cells(pdValue, 1), "typed");
}

namespace {
// A device whose inputs are the given data type, for the shapes of process data.
std::unique_ptr<TIODD> PD_Device(const std::string& types, const std::string& pd_in, const std::string& menu = "") {
  const std::string text =
      "<IODevice xmlns=\"http://www.io-link.com/IODD/2010/10\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
      "<DocumentInfo version=\"V1\" releaseDate=\"2024-01-01\" copyright=\"T\"/>"
      "<ProfileHeader><ProfileRevision>1.1</ProfileRevision></ProfileHeader><ProfileBody>"
      "<DeviceIdentity vendorId=\"1\" vendorName=\"V\" deviceId=\"2\"><DeviceName textId=\"T_N\"/></DeviceIdentity>"
      "<DeviceFunction><DatatypeCollection>" + types + "</DatatypeCollection><VariableCollection/>"
      "<ProcessDataCollection><ProcessData id=\"P\">" + pd_in + "</ProcessData></ProcessDataCollection>"
      "<UserInterface><MenuCollection><Menu id=\"M_O\">" + menu + "</Menu></MenuCollection>"
      "<SpecialistRoleMenuSet><IdentificationMenu menuId=\"M_O\"/><ParameterMenu menuId=\"M_O\"/>"
      "<ObservationMenu menuId=\"M_O\"/><DiagnosisMenu menuId=\"M_O\"/></SpecialistRoleMenuSet></UserInterface>"
      "</DeviceFunction></ProfileBody>"
      "<ExternalTextCollection><PrimaryLanguage xml:lang=\"en\"><Text id=\"T_N\" value=\"PD\"/></PrimaryLanguage>"
      "</ExternalTextCollection></IODevice>";
  auto a = std::make_unique<TIODD>();
  a->StandardDef_Path = Fixture("iodd/stadef") + "/";
  EXPECT_TRUE(a->Decode_IODD_Text(text, "pd.xml", false, true)) << a->Decode_Error();
  return a;
}
}  // namespace

TEST(LiveTables, ProcessDataShapes) {
  struct Case {
    std::string type;
    std::vector<int> offsets;
  } cases[] = {
      {"<Datatype id=\"D\" xsi:type=\"ArrayT\" count=\"4\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></Datatype>",
       {0, 8, 16, 24}},
      {"<Datatype id=\"D\" xsi:type=\"ArrayT\" count=\"3\"><SimpleDatatype xsi:type=\"BooleanT\"/></Datatype>", {0, 1, 2}},
      {"<Datatype id=\"D\" xsi:type=\"ArrayT\" count=\"2\"><SimpleDatatype xsi:type=\"Float32T\"/></Datatype>", {0, 32}},
  };
  for (const auto& c : cases) {
    auto a = PD_Device(c.type, "<ProcessDataIn id=\"I\" bitLength=\"64\"><DatatypeRef datatypeId=\"D\"/><Name textId=\"T_N\"/></ProcessDataIn>");
    TRowPDList in, out;
    PrepareProcessData("", *a, in, out, '.');
    ASSERT_EQ(in.size(), c.offsets.size()) << c.type;
    for (size_t k = 0; k < in.size(); ++k) {
      EXPECT_EQ(in[k]->BitOffset, c.offsets[k]);
      EXPECT_EQ(in[k]->Name, "PD_" + std::to_string(k + 1));
      EXPECT_EQ(in[k]->SubIndex, static_cast<int>(k) + 1);
    }
    EXPECT_TRUE(out.empty());
  }
  // OctetStringT of 4 octets: eight hexadecimal digits; a gradient written with "," works.
  auto o = PD_Device("", "<ProcessDataIn id=\"I\" bitLength=\"32\"><Datatype xsi:type=\"OctetStringT\" fixedLength=\"4\"/><Name textId=\"T_N\"/></ProcessDataIn>");
  TRowPDList in, out;
  PrepareProcessData("", *o, in, out, '.');
  ASSERT_EQ(in.size(), 1u);
  const uint8_t wire[4] = {0x12, 0xAB, 0x00, 0xFF};
  EXPECT_EQ(GetPDValue(*in[0], PD_In_Image(wire, 4), '.').size(), 8u);
  auto s = PD_Device("", "<ProcessDataIn id=\"I\" bitLength=\"16\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"16\"/><Name textId=\"T_N\"/></ProcessDataIn>",
                     "<VariableRef variableId=\"V_ProcessDataInput\" gradient=\"0,1\" offset=\"abc\" unitCode=\"x\"/>");
  TRowPDList sin, sout;
  PrepareProcessData("M_O", *s, sin, sout, '.');
  ASSERT_EQ(sin.size(), 1u);
  const uint8_t raw[2] = {0x00, 0xEB};
  EXPECT_EQ(GetPDValue(*sin[0], PD_In_Image(raw, 2), '.'), "23.5000003501773");
  EXPECT_FLOAT_EQ(sin[0]->Offset, 0.0f);  // "abc" keeps the default
  EXPECT_EQ(sin[0]->UnitCode, 0);
}

TEST(LiveTables, ChecksBeforeAWrite) {
  auto a = Live_Device();
  Set_Read(*a, "V_Limit", "", int64_t{1});
  Set_Read(*a, "V_Rec", "2", int64_t{5});
  Param_Table t;
  t.Build(*a, "M_Param");
  plat::Message_Recorder rec;
  const int lim = t.Find("V_Limit");
  auto edit = [&](int r, const std::string& text) {
    t.g.Set_Cells(pcValue, r, text);
    Param_Cell_Validate(t.g, t.rows, pcValue, r, text);
  };
  struct Case { std::string text; bool ok; std::string message; } cases[] = {
      {"2.5", true, ""}, {"2,5", true, ""}, {"3.5", false, Format_Text(5070, "V_Limit")},
      {"", false, Format_Text(5076, "V_Limit")}, {"abc", false, Format_Text(5074, "V_Limit")},
      {"-0.4", true, ""}, {"-0.6", false, Format_Text(5070, "V_Limit")}};
  for (const auto& c : cases) {
    rec.clear();
    edit(lim, c.text);
    int count = 0;
    EXPECT_EQ(CheckParamTable(t.rows, t.g, count), c.ok) << c.text;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(rec.last(), c.message) << c.text;
  }
  edit(lim, t.rows[lim - 1]->ValueOnRead);  // typed back: no longer changed
  EXPECT_FALSE(t.rows[lim - 1]->ValueChange);
  EXPECT_EQ(t.g.Cell_Colour(pcValue, lim), Live_Cell_White);

  Param_Table d;
  d.Build(*a, "M_Diag");
  for (auto [text, ok] : {std::pair{"True", true}, std::pair{"tRuE", true}, std::pair{"0", true},
                          std::pair{"Disabled", true}, std::pair{"yes", false}}) {
    rec.clear();
    d.g.Set_Cells(pcValue, 1, text);
    Param_Cell_Validate(d.g, d.rows, pcValue, 1, text);
    EXPECT_EQ(d.g.Cell_Colour(pcValue, 1), Live_Cell_Changed);
    int count = 0;
    EXPECT_EQ(CheckParamTable(d.rows, d.g, count), ok) << text;
    if (!ok) EXPECT_EQ(rec.last(), Format_Text(5068, "V_Enable"));
  }
  // A record item names its subindex in the message.
  rec.clear();
  edit(2, "");
  int count = 0;
  EXPECT_FALSE(CheckParamTable(t.rows, t.g, count));
  EXPECT_EQ(rec.last(), Format_Text(5075, "V_Rec", "2"));
}

TEST(LiveTables, WriteValuesFromEditedRows) {
  auto a = Live_Device();
  Set_Read(*a, "V_Temp", "", int64_t{650});
  Param_Table t;
  t.Build(*a, "M_Param");
  auto edit = [&](const std::string& id, const std::string& sub, const std::string& text) {
    const int r = t.Find(id, sub);
    ASSERT_GT(r, 0) << id;
    t.g.Set_Cells(pcValue, r, text);
    Param_Cell_Validate(t.g, t.rows, pcValue, r, text);
  };
  edit("V_OnOff", "", "On");
  edit("V_Limit", "", "2.5");
  edit("V_Float", "", "1,25");
  edit("V_Text", "", "abcd");
  edit("V_Rec", "2", "-3");
  ClearWriteFlags(*a);
  SetWriteValues(t.rows, t.g, *a);
  EXPECT_EQ(std::get<int64_t>(FindMenuSetVar("V_OnOff", "", *a)->WriteValue), 1);
  EXPECT_EQ(std::get<int64_t>(FindMenuSetVar("V_Limit", "", *a)->WriteValue), 2);  // halves to even
  EXPECT_DOUBLE_EQ(std::get<double>(FindMenuSetVar("V_Float", "", *a)->WriteValue), 1.25);
  EXPECT_EQ(std::get<std::string>(FindMenuSetVar("V_Text", "", *a)->WriteValue), "abcd");
  EXPECT_EQ(std::get<int64_t>(FindMenuSetVar("V_Rec", "2", *a)->WriteValue), -3);
  EXPECT_FALSE(FindMenuSetVar("V_Arr", "1", *a)->WriteVar);

  // Scaled rows are written back unscaled: 25.5 with gradient 0.1, offset -40 is 655.
  Param_Table id;
  id.Build(*a, "M_Ident");
  const int r = id.Find("V_Temp");
  id.g.Set_Cells(pcValue, r, "25.5");
  Param_Cell_Validate(id.g, id.rows, pcValue, r, "25.5");
  SetWriteValues(id.rows, id.g, *a);
  EXPECT_EQ(std::get<int64_t>(FindMenuSetVar("V_Temp", "", *a)->WriteValue), 655);
}

TEST(LiveTables, ProcessDataOutputChecks) {
  plat::Message_Recorder rec;
  TRowPDList none;
  plat::TGridRows g;
  Init_Live_Grid(g, PD_Col_Count, 5047);
  EXPECT_FALSE(CheckPDOutValues(none, g));
  EXPECT_EQ(rec.last(), Txt(5086));

  auto a = Live_Device();
  Set_Read(*a, "V_Mode", "", int64_t{1});
  TRowPDList in, out;
  PrepareProcessData("", *a, in, out, '.');
  out.push_back(std::make_unique<TRowPDObject>(*out[0]));
  g.Set_RowCount(3);
  g.Set_Cells(pdValue, 1, "5");
  g.Set_Cells(pdValue, 2, " ");
  EXPECT_FALSE(CheckPDOutValues(out, g));
  EXPECT_EQ(rec.last(), "Error in ProcessData Out Row 2! The Value cannot be empty");
  g.Set_Cells(pdValue, 2, "x");
  EXPECT_FALSE(CheckPDOutValues(out, g));
  EXPECT_EQ(rec.last(), Format_Text(5084, 2));
  g.Set_Cells(pdValue, 2, "7");
  EXPECT_TRUE(CheckPDOutValues(out, g));
}

// The live view's columns and the channel editor's process-data columns are
// known side by side in one unit: each grid is laid out by its own names.
TEST(LiveTables, ChannelEditorColumnsBesideTheLiveOnes) {
  plat::TGridRows live, editor;
  Init_Live_Grid(live, PD_Col_Count, 5040);
  TIOLink_Set_Access channels;
  Init_PD_Grid(editor, true, channels);
  EXPECT_EQ(live.ColCount(), PD_Col_Count);
  EXPECT_EQ(live.Cells(pdName, 0), Txt(5040));
  EXPECT_EQ(editor.ColCount(), PD_Col::ModbusAdd + 1);
  EXPECT_EQ(editor.Cells(PD_Col::Name, 0), Txt(1253));
  EXPECT_EQ(editor.Column_Editor(PD_Col::Bit), plat::Col_Editor::Combo);
  EXPECT_EQ(live.Column_Editor(PD_Col::Bit), plat::Col_Editor::Text);
}
