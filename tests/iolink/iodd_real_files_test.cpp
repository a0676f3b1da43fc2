// Decoding of real device descriptions published by device makers and by the
// IO-Link community, in the three modes the program uses.
#include <gtest/gtest.h>

#include <filesystem>

#include "iolink/UIOLink_IODD_Decode.h"
#include "support/Test_Support.h"

namespace {

// One row per device file, holding the values read from that file; the three parameterized tests
// compare the decoded model against these fields. Every count is a list size after decoding, and
// the texts are compared as exact strings.
struct Real_File {
  const char* file;
  // The vendor and device ids are held as text because the decoded identity stores them as
  // strings, so "888" must match character for character.
  const char* vendor_id;
  const char* device_id;
  const char* vendor_name;
  // This is the resolved text, not the text id; the test looks up the id through the
  // primary-language text collection first.
  const char* device_name;  // text of the device-name text id
  size_t variants;
  size_t process_data;
  size_t menus;
  size_t own_events;
  size_t std_events;
  // The minimum cycle time is compared as a string with the decoded physical layer, so a
  // differently written but equal number would not match.
  const char* min_cycle;
  // Compared with the integer from Get_BitRate(), not with any text from the file.
  int bit_rate;
};

// Expected values read from the files themselves.
const Real_File kFiles[] = {
    {"Balluff-BCS_R08RRE-PIM80C-20150206-IODD1.1.xml", "888", "459267", "BALLUFF", "BCS R08RRE", 1, 1, 8, 0, 3,
     "5000", 2},
    {"Balluff-BISM4A308240107S4-CCM-20210928-IODD1.1.xml", "888", "393780", "Balluff",
     "BIS M-4A3-082-401-07-S4 (CCM)", 1, 1, 79, 17, 43, "1700", 3},
    {"Balluff-BNI_IOL-727-S51-P012-20220211-IODD1.1.xml", "888", "328205", "Balluff", "BNI IOL-727-S51-P012", 1, 1,
     84, 14, 8, "3000", 3},
    {"IO-Link-01-BasicDevice-20240824-IODD1.1.xml", "65535", "1", "IO-Link Community", "Basic Device", 1, 1, 10, 0,
     1, "2300", 2},
    {"IO-Link-02-DeviceVariants-20240824-IODD1.1.xml", "65535", "2", "IO-Link Community", "Basic Device Variants", 3,
     1, 10, 0, 1, "2300", 2},
    {"IO-Link-05-CommCharacteristicsDevice-20240824-IODD1.1.xml", "65535", "5", "IO-Link Community",
     "Communication Characteristics Device", 1, 1, 11, 0, 1, "2300", 2},
    {"IO-Link-06-EventDevice-20240824-IODD1.1.xml", "65535", "6", "IO-Link Community", "Event Device", 1, 1, 10, 2, 4,
     "2300", 2},
    {"IO-Link-09-AllSimpleDatatypesDevice-20240824-IODD1.1.xml", "65535", "9", "IO-Link Community",
     "All Simple Datatypes Device", 1, 1, 12, 0, 1, "2300", 2},
    {"IO-Link-10-AllComplexDatatypesDevice-20240824-IODD1.1.xml", "65535", "10", "IO-Link Community",
     "All Complex Datatype Device", 1, 1, 12, 0, 1, "2300", 2},
    {"IO-Link-16-SimpleProcessDataDevice-20240824-IODD1.1.xml", "65535", "16", "IO-Link Community",
     "Simple Process Data Device", 1, 1, 13, 0, 1, "2300", 2},
    {"IO-Link-17-ComplexProcessDataDevice-20240824-IODD1.1.xml", "65535", "17", "IO-Link Community",
     "Complex Process Data Device", 1, 1, 13, 0, 1, "2300", 2},
    {"IO-Link-20-HierarchicalMenuDevice-20240824-IODD1.1.xml", "65535", "20", "IO-Link Community",
     "Hierarchical Menu Device", 1, 1, 21, 0, 1, "2300", 2},
    {"Pepperl-Fuchs_OBD1000_R10x-20180815-IODD1.1.xml", "1", "1114369", "Pepperl+Fuchs", "OBD1000 R100/R101 series",
     12, 1, 24, 5, 2, "2300", 2},
    {"STEGO-SmartSensor-CSS014-08-20190726-IODD1.1.xml", "1222", "18", "STEGO Elektrotechnik GmbH", "CSS 014", 1, 2,
     26, 16, 0, "10000", 2},
    {"ifm-000176_V1011-20140911-IODD1.1.xml", "310", "374", "ifm electronic gmbh", "TD2**7", 19, 1, 15, 2, 2, "2300",
     2},
};

// Runs each TEST_P once per row of kFiles; SetUp applies the shared-fixture requirement before
// every test body reads a file.
class Real_Iodd : public ::testing::TestWithParam<Real_File> {
 protected:
  void SetUp() override {
    ARBOLYN_NEED_SHARED_FIXTURES();
  }
  // Device files sit under "iodd/devices/" in the shared fixture tree, addressed by the row's file
  // name.
  static std::string Path(const Real_File& f) { return testsupport::Shared_Fixture(std::string("iodd/devices/") + f.file); }
  // The standard-definition folder is given with a trailing slash, the same form every test in
  // this file assigns to StandardDef_Path.
  static std::string StaDef() { return testsupport::Shared_Fixture("iodd/stadef") + "/"; }
};

// The second argument of Decode_IODD selects the simple mode and the third the menu collection;
// this test uses simple mode without menus.
TEST_P(Real_Iodd, SimpleDecodeGivesIdentityAndTexts) {
  const Real_File& f = GetParam();
  TIODD iodd;
  iodd.StandardDef_Path = StaDef();
  // ASSERT stops the test on a failed decode and prints Decode_Error(), so the later checks never
  // read a half-built model.
  ASSERT_TRUE(iodd.Decode_IODD(Path(f), true, false)) << iodd.Decode_Error();
  const TDeviceIdentity& d = iodd.ProfileBody.DeviceIdentity;
  EXPECT_EQ(d.VendorId, f.vendor_id);
  EXPECT_EQ(d.DeviceId, f.device_id);
  EXPECT_EQ(d.VendorName, f.vendor_name);
  // DeviceName holds a text id; GetDesc_ExtTextCol(false, ...) turns it into the text compared
  // with the row.
  EXPECT_EQ(iodd.GetDesc_ExtTextCol(false, d.DeviceName), f.device_name);
  EXPECT_EQ(d.DeviceVariant_List.size(), f.variants);
  // The simple mode reads neither standard definitions nor the device function.
  EXPECT_TRUE(iodd.SD_ExtTextCol.List_Ids.empty());
  EXPECT_TRUE(iodd.ProfileBody.DeviceFunction.VariableCollection.Var_List.empty());
  // The physical layer is not read in simple mode either, so MinCycleTime stays empty here while
  // the full decode fills it.
  EXPECT_TRUE(iodd.PhysicalLayer.MinCycleTime.empty());
}

// The full decode without menus must load the standard definitions, fill the device function and
// leave the menu set unallocated.
TEST_P(Real_Iodd, FullDecodeWithoutMenus) {
  const Real_File& f = GetParam();
  TIODD iodd;
  iodd.StandardDef_Path = StaDef();
  ASSERT_TRUE(iodd.Decode_IODD(Path(f), false, false)) << iodd.Decode_Error();
  const TDeviceFunction& df = iodd.ProfileBody.DeviceFunction;
  // Every file in the table declares profile revision 1.1.
  EXPECT_EQ(iodd.ProfileHeader.ProfileRevision, prPR11);
  EXPECT_EQ(iodd.ProfileBody.DeviceIdentity.DeviceVariant_List.size(), f.variants);
  EXPECT_EQ(df.ProcessDataCollection.ProcessData_List.size(), f.process_data);
  EXPECT_EQ(df.UserInterface.MenuCollection.Menu_List.size(), f.menus);
  EXPECT_EQ(df.EventCollection.Event_List.size(), f.own_events);
  EXPECT_EQ(df.EventCollection.StdEventRef_List.size(), f.std_events);
  EXPECT_EQ(iodd.PhysicalLayer.MinCycleTime, f.min_cycle);
  EXPECT_EQ(iodd.PhysicalLayer.Get_BitRate(), f.bit_rate);
  EXPECT_FALSE(iodd.SD_ExtTextCol.List_Ids.empty());
  EXPECT_FALSE(iodd.SD_VariableCollection.Var_List.empty());
  // With the third argument false, MenuSRSet stays null.
  EXPECT_EQ(iodd.MenuSRSet, nullptr);
  // Passes when the device has either its own variables or standard-variable references; only both
  // being empty fails.
  EXPECT_FALSE(df.VariableCollection.Var_List.empty() && df.VariableCollection.StdVar_List.empty());
  // Every standard-event reference points into this model's standard events.
  for (TEventData* e : df.EventCollection.StdEventRef_List) {
    ASSERT_NE(e, nullptr);
    // Get_Event_SD must return the very same pointer, so a reference is shared with the
    // standard-definition event list, not copied.
    EXPECT_EQ(iodd.Get_Event_SD(e->Code), e);
  }
}

// With menus requested, MenuSRSet is allocated and the role menus are gathered into its lists.
TEST_P(Real_Iodd, FullDecodeWithMenusCollectsRoleMenus) {
  const Real_File& f = GetParam();
  TIODD iodd;
  iodd.StandardDef_Path = StaDef();
  ASSERT_TRUE(iodd.Decode_IODD(Path(f), false, true)) << iodd.Decode_Error();
  ASSERT_NE(iodd.MenuSRSet, nullptr);
  const TMenuSet& s = *iodd.MenuSRSet;
  EXPECT_FALSE(s.Param_MenuId.empty());
  EXPECT_FALSE(s.ListVar.empty());
  EXPECT_FALSE(s.ListObjIdent.empty());
  // Observation menus collect no variable references themselves.
  EXPECT_TRUE(s.ListObjObser.empty());
  // Each collected menu variable must be resolved to its model variable; the variable id is
  // printed on failure.
  for (const auto& v : s.ListVar) EXPECT_NE(v->RealVar, nullptr) << v->VariableID;
  for (const auto& b : s.ListBtn) {
    // A button's IndexVar is a position into ListVar, so it must lie in 0 to ListVar.size() - 1.
    ASSERT_GE(b->IndexVar, 0);
    EXPECT_LT(static_cast<size_t>(b->IndexVar), s.ListVar.size());
  }
}

// Builds test names from file names: the text before "-IODD" is kept and every non-alphanumeric
// character becomes '_', as GoogleTest names allow only letters, digits and underscores and must
// be unique. Example: "Balluff-BCS_R08RRE-PIM80C-20150206-IODD1.1.xml" becomes
// "Balluff_BCS_R08RRE_PIM80C_20150206".
INSTANTIATE_TEST_SUITE_P(Files, Real_Iodd, ::testing::ValuesIn(kFiles), [](const auto& info) {
  std::string n = info.param.file;
  n = n.substr(0, n.find("-IODD"));
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

// A language-only file must be refused in both the simple and the full mode, and the identity must
// stay empty after the failure.
TEST(Real_Iodd_Files, ExternalLanguageFileIsNoDevice) {
  const std::string f = testsupport::Shared_Fixture("iodd/devices/CGI-PD30CTDR10BPxxIO-20210501-IODD1.1-DE.xml");
  ARBOLYN_NEED_SHARED_FIXTURES();
  for (bool simple : {true, false}) {
    TIODD iodd;
    iodd.StandardDef_Path = testsupport::Shared_Fixture("iodd/stadef") + "/";
    // Menus stay off; only the simple flag varies.
    EXPECT_FALSE(iodd.Decode_IODD(f, simple, false));
    EXPECT_TRUE(iodd.ProfileBody.DeviceIdentity.VendorId.empty());
  }
}

// The I/O hub: 128-bit input record of items typed through DatatypeRef,
// standard references with defaults, comments inside the text list.
TEST(Real_Iodd_Files, HubRecordItemsTextsAndStandardDefaults) {
  const std::string f = testsupport::Shared_Fixture("iodd/devices/Balluff-BNI_IOL-727-S51-P012-20220211-IODD1.1.xml");
  ARBOLYN_NEED_SHARED_FIXTURES();
  TIODD a;
  a.StandardDef_Path = testsupport::Shared_Fixture("iodd/stadef") + "/";
  // Full decode with menus, since the last part of this test reads MenuSRSet.
  ASSERT_TRUE(a.Decode_IODD(f, false, true)) << a.Decode_Error();

  const auto& pds = a.ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
  ASSERT_EQ(pds.size(), 1u);
  // Dereferenced without a null check; the size check above only guarantees the entry itself.
  const TProcessDataInOut& in = *pds[0]->ProcessDataIn;
  EXPECT_EQ(in.Id, "V_Pd_InT");
  EXPECT_EQ(in.BitLength, 128);
  // Get_DataTypeStr takes the model because the type may have to be resolved through it.
  EXPECT_EQ(in.Get_DataTypeStr(&a), "RecordT");
  ASSERT_NE(in.DataType->ComplexDataType, nullptr);
  const TComplexDataType& rec = *in.DataType->ComplexDataType;
  EXPECT_EQ(rec.BitLength, 128);
  EXPECT_TRUE(rec.SubIndexAccessSupPresent);
  EXPECT_FALSE(rec.SubIndexAccessSup);
  ASSERT_EQ(rec.Arr_RecItem.size(), 60u);
  // The first item in the list is subindex 1 although it sits at bit offset 96, so list order
  // follows the file, not the bit position.
  const TRecordItem& port4 = *rec.Arr_RecItem[0];
  EXPECT_EQ(port4.SubIndex, 1);
  EXPECT_EQ(port4.BitOffset, 96);
  EXPECT_EQ(port4.Name, "TI_PD_Port4");
  // The item names its type through a reference; resolving it through the model gives IntegerT
  // with a length of "16", returned as text.
  ASSERT_TRUE(port4.SimpleTD->IsSimpleDataRef);
  EXPECT_EQ(port4.SimpleTD->DataTypeId, "DT_AnalogData");
  EXPECT_EQ(port4.SimpleTD->Get_ActualSimpleDataType(&a, false), "IntegerT");
  EXPECT_EQ(port4.SimpleTD->Get_Length(&a, false), "16");
  // The fifth item, subindex 5 at bit offset 120, resolves to a one-bit BooleanT.
  const TRecordItem& digital = *rec.Arr_RecItem[4];
  EXPECT_EQ(digital.SubIndex, 5);
  EXPECT_EQ(digital.BitOffset, 120);
  EXPECT_EQ(digital.SimpleTD->Get_ActualSimpleDataType(&a, false), "BooleanT");
  EXPECT_EQ(digital.SimpleTD->Get_Length(&a, false), "1");

  // 436 texts; the comments between them shift nothing.
  EXPECT_EQ(a.ExtTextCol.Lang_Code_Primary, "en");
  EXPECT_EQ(a.ExtTextCol.List_Ids.size(), 436u);
  // Ids and primary-language values are parallel lists, so both must count the same 436 entries.
  EXPECT_EQ(a.ExtTextCol.PriLang_Values.size(), 436u);
  EXPECT_EQ(a.GetDesc_ExtTextCol(false, "TI_PD_LowUs1"), "Low Us1");
  EXPECT_EQ(a.GetDesc_ExtTextCol(false, "TI_Maintenance_Reset"), "Reset Maintenance");
  EXPECT_EQ(a.GetDesc_ExtTextCol(false, "TN_ProductTypeCode"), "Balluff Product Typecode");

  // The identification menu's standard variables carry the file's defaults.
  ASSERT_NE(a.MenuSRSet, nullptr);
  // The identification menu of this file is the specialist tab.
  EXPECT_EQ(a.MenuSRSet->Ident_MenuId, "M_Tab_IDENTIFICATION_SPECIALIST");
  const struct {
    const char* id;
    const char* value;
  } defaults[] = {{"V_VendorName", "Balluff"}, {"V_VendorText", "www.balluff.com"}, {"V_HardwareRevision", "xx"}};
  for (const auto& d : defaults) {
    const TMenuSetVar* found = nullptr;
    // The loop does not stop at a hit, so the last entry with this id and an empty subindex wins;
    // entries for single subindices are skipped.
    for (const auto& v : a.MenuSRSet->ListVar)
      if (v->VariableID == d.id && v->SubIndex.empty()) found = v.get();
    ASSERT_NE(found, nullptr) << d.id;
    // Value is a variant; the default must have been stored as a string before std::get may read
    // it.
    ASSERT_TRUE(std::holds_alternative<std::string>(found->Value)) << d.id;
    EXPECT_EQ(std::get<std::string>(found->Value), d.value) << d.id;
  }
  // at(0) throws on an empty list, which GoogleTest reports as a failure rather than reading out
  // of bounds.
  EXPECT_EQ(a.MenuSRSet->ListObjIdent.at(0).Var->VariableID, "V_VendorName");
}

// Strings, octet-string arrays and floats of the sensor, the two process-data
// variants of the climate sensor, the empty texts of the distance sensor.
TEST(Real_Iodd_Files, TypesConditionsAndEmptyTexts) {
  // The folder path keeps its trailing slash so file names can be appended directly.
  const std::string dir = testsupport::Shared_Fixture("iodd/devices/");
  ARBOLYN_NEED_SHARED_FIXTURES();
  const std::string stadef = testsupport::Shared_Fixture("iodd/stadef") + "/";
  {
    TIODD a;
    a.StandardDef_Path = stadef;
    ASSERT_TRUE(a.Decode_IODD(dir + "Balluff-BISM4A308240107S4-CCM-20210928-IODD1.1.xml", false, false));
    // Expected index, resolved type, length text, access-rights text and subindex-access text per
    // variable.
    const struct {
      const char* id;
      int index;
      const char* type;
      const char* length;
      const char* access;
      const char* subindex_access;
    } vars[] = {
        {"V_FunctionTag", 25, "StringT", "256", "Read Write", "False"},
        {"V_ProductOrderCode", 1793, "StringT", "56", "Read Only", "False"},
        {"V_PdInpDesc", 14, "ArrayT", "", "Read Only", "False"},
        {"V_EventCodeSupp", 113, "ArrayT", "", "Read Write", "True"},
        {"V_VibrVelocity_Veloc_RMS", 8462, "Float32T", "32", "Read Only", "False"},
    };
    const TVariableCollection& vc = a.ProfileBody.DeviceFunction.VariableCollection;
    for (const auto& c : vars) {
      const TVariable* v = vc.Get_Variables_IDs(c.id);
      ASSERT_NE(v, nullptr) << c.id;
      EXPECT_EQ(v->Index, c.index) << c.id;
      EXPECT_EQ(v->Get_DataType(&a, false), c.type) << c.id;
      EXPECT_EQ(v->Get_Length(&a, false), c.length) << c.id;
      EXPECT_EQ(v->Get_AccessRights(), c.access) << c.id;
      EXPECT_EQ(v->Get_SubIndAccSup(&a, false), c.subindex_access) << c.id;
      // Looking the variable up by its index as text with an empty subindex must return the same
      // object as the lookup by id.
      EXPECT_EQ(vc.Get_Variables(std::to_string(c.index), "", &a), v) << c.id;
    }
    const TComplexDataType& desc = *vc.Get_Variables_IDs("V_PdInpDesc")->DataType->ComplexDataType;
    // Eleven elements, each an octet string of fixed length 24.
    EXPECT_EQ(desc.Count, 11);
    ASSERT_NE(desc.Element_Type(), nullptr);
    EXPECT_EQ(desc.Element_Type()->ActualSimpleDataType, asdtOctetStringT);
    EXPECT_EQ(desc.Element_Type()->FixedLength, 24);
    // An element given by DatatypeRef: no element type.
    const TComplexDataType& supp = *vc.Get_Variables_IDs("V_EventCodeSupp")->DataType->ComplexDataType;
    EXPECT_EQ(supp.Count, 5);
    EXPECT_EQ(supp.Element_Type(), nullptr);
  }
  {
    TIODD a;
    a.StandardDef_Path = stadef;
    ASSERT_TRUE(a.Decode_IODD(dir + "STEGO-SmartSensor-CSS014-08-20190726-IODD1.1.xml", false, false));
    const auto& pds = a.ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
    ASSERT_EQ(pds.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      // Process data entries come in file order: PD_1 with condition value 0, PD_2 with value 1,
      // both on V_PDI_TempMode.
      const TProcessData& pd = *pds[static_cast<size_t>(i)];
      EXPECT_EQ(pd.Id, "PD_" + std::to_string(i + 1));
      ASSERT_NE(pd.Condition, nullptr);
      EXPECT_EQ(pd.Condition->VariableId, "V_PDI_TempMode");
      EXPECT_EQ(pd.Condition->SubIndex, "");
      EXPECT_EQ(pd.Condition->Value, i);
      ASSERT_NE(pd.ProcessDataIn, nullptr);
      EXPECT_EQ(pd.ProcessDataIn->Id, "PDI_" + std::to_string(i + 1));
      EXPECT_EQ(pd.ProcessDataIn->BitLength, 48);
    }
  }
  {
    TIODD a;
    a.StandardDef_Path = stadef;
    // Texts are read even in simple mode, so 220 ids are present here.
    ASSERT_TRUE(a.Decode_IODD(dir + "Pepperl-Fuchs_OBD1000_R10x-20180815-IODD1.1.xml", true, false));
    EXPECT_EQ(a.ExtTextCol.List_Ids.size(), 220u);
    EXPECT_EQ(a.GetDesc_ExtTextCol(false, "TN_vMeasData_reserved"), "");
    // Both of these ids give the empty string.
    EXPECT_EQ(a.GetDesc_ExtTextCol(false, "td_vmeasdata_reserved"), "");
  }
}

// The profile revision picks the real standard-definition file: 1.1 with data
// types and events, 1.0.1 without them and with the process-data variables.
TEST(Real_Iodd_Files, RevisionPicksTheRealStandardDefinitions) {
  const std::string stadef = testsupport::Shared_Fixture("iodd/stadef") + "/";
  const std::string dev = testsupport::Shared_Fixture("iodd/devices/IO-Link-01-BasicDevice-20240824-IODD1.1.xml");
  ARBOLYN_NEED_SHARED_FIXTURES();
  {
    TIODD a;
    a.StandardDef_Path = stadef;
    // Revision 1.1 of the basic device loads the 1.1 standard definitions, counted here as 2 data
    // types, 19 variables, 43 events and 217 texts.
    ASSERT_TRUE(a.Decode_IODD(dev, false, false));
    EXPECT_EQ(a.SD_DataTypeCollection.ListDataType.size(), 2u);
    EXPECT_EQ(a.SD_VariableCollection.Var_List.size() + a.SD_VariableCollection.StdVar_List.size(), 19u);
    EXPECT_EQ(a.SD_EventCollection.Event_List.size(), 43u);
    EXPECT_EQ(a.SD_ExtTextCol.List_Ids.size(), 217u);
    // Find_Var_SD returns -1 for an id that is absent, and otherwise a position into Var_List, as
    // the next line uses it.
    EXPECT_EQ(a.Find_Var_SD("V_ProcessDataIn"), -1);
    ASSERT_GE(a.Find_Var_SD("V_VendorName"), 0);
    EXPECT_EQ(a.SD_VariableCollection.Var_List[static_cast<size_t>(a.Find_Var_SD("V_VendorName"))]->Index, 16);
  }
  {
    TIODD a;
    a.StandardDef_Path = stadef;
    // Uses a local fixture instead of a shared one, so the macro above covers only the shared
    // paths.
    ASSERT_TRUE(a.Decode_IODD(testsupport::Fixture("iodd/rev101_device.xml"), false, false));
    EXPECT_EQ(a.ProfileHeader.ProfileRevision, prPR10);
    EXPECT_TRUE(a.SD_DataTypeCollection.ListDataType.empty());
    EXPECT_TRUE(a.SD_EventCollection.Event_List.empty());
    EXPECT_EQ(a.SD_VariableCollection.Var_List.size() + a.SD_VariableCollection.StdVar_List.size(), 16u);
    EXPECT_EQ(a.SD_ExtTextCol.List_Ids.size(), 47u);
    // In this revision the device's own collection maps index "40" to V_ProcessDataIn, stored as a
    // standard-variable reference.
    const TVariable* in = a.ProfileBody.DeviceFunction.VariableCollection.Get_Variables("40", "", &a);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->Id, "V_ProcessDataIn");
    EXPECT_EQ(in->VarType, vtStdVarRef);
  }
}

// Ties the folder to the table: every file except the language files must have a row, and the file
// count must equal the row count.
TEST(Real_Iodd_Files, EveryDeviceFileOfTheFolderIsInTheTable) {
  const std::string dir = testsupport::Shared_Fixture("iodd/devices");
  ARBOLYN_NEED_SHARED_FIXTURES();
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // Language files end in "-DE.xml" and are checked by ExternalLanguageFileIsNoDevice instead.
    if (name.find("-DE.xml") != std::string::npos) continue;
    bool found = false;
    for (const Real_File& f : kFiles) found = found || name == f.file;
    EXPECT_TRUE(found) << name;
    ++n;
  }
  EXPECT_EQ(n, std::size(kFiles));
}

}  // namespace
