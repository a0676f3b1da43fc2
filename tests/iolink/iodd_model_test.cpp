// The device-description model and its reader over small hand-written files.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <atomic>
#include <thread>

#include "iolink/UIOLink_IODD_Decode.h"
#include "iolink/UIOLink_StaDef_Warning.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

using testsupport::Fixture;
using testsupport::Temp_Dir;

namespace {

// Returns the standard-definition folder with a trailing separator. Another test shows that the
// same folder written without the separator finds no file, so keep the slash.
std::string StaDef() { return Fixture("iodd/stadef") + "/"; }

// Builds a fresh model and decodes one fixture file. The standard-definition folder is set before
// decoding because the decode reads those definitions from it. A failed decode is recorded as a
// non-fatal expectation that carries the decode error text, and the model is still returned so the
// caller's checks go on.
std::unique_ptr<TIODD> Decode(const std::string& name, bool simple = false, bool menus = false,
                              const std::string& stadef = StaDef()) {
  auto a = std::make_unique<TIODD>();
  // The folder must be in place before Decode_IODD is called. A folder that is missing or lacks
  // the separator leaves every standard-definition collection empty.
  a->StandardDef_Path = stadef;
  // EXPECT is used rather than ASSERT because gtest's fatal assertions can only be used in
  // functions that return void.
  EXPECT_TRUE(a->Decode_IODD(Fixture("iodd/" + name), simple, menus)) << name << ": " << a->Decode_Error();
  return a;
}

// Uses at(), so an index beyond the list throws std::out_of_range instead of reading past the end.
// The element is a pointer that is dereferenced without a check.
const TDataType& Type(const TIODD& a, size_t i) { return *a.ProfileBody.DeviceFunction.DataTypeCollection.ListDataType.at(i); }

// Looks up a variable by id exactly as written, letter case included. Returns nullptr when no
// variable has that id.
TVariable* Var(const TIODD& a, const std::string& id) {
  return a.ProfileBody.DeviceFunction.VariableCollection.Get_Variables_IDs(id);
}

// A minimal device description around a profile header and a body.
std::string Device_Text(const std::string& header, const std::string& function = "") {
  // The root declares the schema-instance prefix xsi, so any xsi:type in the function text is
  // recognised. DocumentInfo is always present because a full decode of a file without it fails.
  // The vendor and device ids are fixed values.
  return "<IODevice xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
         "<DocumentInfo version=\"1\"/><ProfileHeader>" +
         header +
         "</ProfileHeader><ProfileBody><DeviceIdentity vendorId=\"1\" deviceId=\"2\"/>"
         "<DeviceFunction>" +
         function + "</DeviceFunction></ProfileBody></IODevice>";
}

// ---------------------------------------------------------------------------
// Document, header, identity, features

TEST(Iodd_Reader, DocumentHeaderIdentityAndFeatures) {
  // Checks that the header and identity fields are read verbatim from the fixture.
  auto a = Decode("edge_device.xml");
  EXPECT_EQ(a->IODD_FileName(), Fixture("iodd/edge_device.xml"));
  EXPECT_EQ(a->DocumentInfo.Version, "V0.9");
  EXPECT_EQ(a->DocumentInfo.ReleaseDate, "2024-01-02");
  EXPECT_EQ(a->DocumentInfo.Copyright, "Test Maker");
  const TProfileHeader& h = a->ProfileHeader;
  EXPECT_EQ(h.ProfileIdentification, "IO Device Profile");
  // The fixture's revision text is exactly "1.1", which is the only text that gives prPR11.
  EXPECT_EQ(h.ProfileRevision, prPR11);
  EXPECT_EQ(h.ProfileName, "Device Profile for IO Devices");
  EXPECT_EQ(h.ProfileSource, "IO-Link Consortium");
  EXPECT_EQ(h.ProfileClassID, "Device");
  EXPECT_EQ(h.ISO15745Part, "1");
  EXPECT_EQ(h.ISO15745Edition, "1");
  EXPECT_EQ(h.ProfileTechnology, "IODD");

  const TDeviceIdentity& d = a->ProfileBody.DeviceIdentity;
  EXPECT_EQ(d.VendorId, "042");  // as written
  EXPECT_EQ(d.DeviceId, "0x0101");
  EXPECT_EQ(d.VendorName, "Test Vendor");
  EXPECT_EQ(d.VendorText, "T_VendorText");
  EXPECT_EQ(d.VendorUrl, "T_VendorUrl");
  EXPECT_EQ(d.VendorLogo, "logo.png");
  EXPECT_EQ(d.DeviceName, "T_DeviceName");
  EXPECT_EQ(d.DeviceFamily, "T_DeviceFamily");
  ASSERT_EQ(d.DeviceVariant_List.size(), 2u);  // comment and foreign element skipped
  EXPECT_EQ(d.DeviceVariant_List[0]->ProductId, "P1");
  EXPECT_EQ(d.DeviceVariant_List[0]->DeviceSymbol, "sym.png");
  EXPECT_EQ(d.DeviceVariant_List[0]->DeviceIcon, "icon.png");
  EXPECT_EQ(d.DeviceVariant_List[0]->Name, "T_V1");
  EXPECT_EQ(d.DeviceVariant_List[0]->Description, "T_V1D");
  EXPECT_EQ(d.DeviceVariant_List[1]->ProductId, "P2");
  // The second variant has no symbol and no description, and both read back as empty strings.
  EXPECT_EQ(d.DeviceVariant_List[1]->DeviceSymbol, "");
  EXPECT_EQ(d.DeviceVariant_List[1]->Description, "");

  const TFeatures& f = a->ProfileBody.DeviceFunction.Features;
  EXPECT_TRUE(f.BlockParameter);
  EXPECT_FALSE(f.DataStorage);  // "True": only "true" counts
  EXPECT_FALSE(f.SAL_LocalUserInterface);
  EXPECT_TRUE(f.SAL_DataStorage);
  EXPECT_TRUE(f.SAL_Parameter);
  EXPECT_FALSE(f.SAL_LocalParameterization);
}

// Table-driven. Any revision text other than the literal "1.1", or a missing ProfileRevision
// element, falls back to prPR10. This includes "1.1.0" and "1.10".
TEST(Iodd_Reader, ProfileRevisionOnlyExactOneOneIsPR11) {
  const struct {
    const char* header;
    TProfileRevision expected;
  } cases[] = {
      {"<ProfileRevision>1.1</ProfileRevision>", prPR11},
      {"<ProfileRevision>1.1.0</ProfileRevision>", prPR10},
      {"<ProfileRevision>1.10</ProfileRevision>", prPR10},
      {"<ProfileRevision>1.0.1</ProfileRevision>", prPR10},
      {"<ProfileName>no revision</ProfileName>", prPR10},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh model, because a model decodes only once and a second decode returns
    // false.
    TIODD a;
    a.StandardDef_Path = StaDef();
    // Decodes from memory. The file name is only a label, and ASSERT ends the whole test at the
    // first case that fails to decode.
    ASSERT_TRUE(a.Decode_IODD_Text(Device_Text(c.header), "mem.xml", false, false)) << c.header;
    EXPECT_EQ(a.ProfileHeader.ProfileRevision, c.expected) << c.header;
  }
}

// ---------------------------------------------------------------------------
// Data types

TEST(Iodd_Reader, SimpleTypesLengthsAndValueLists) {
  auto a = Decode("edge_device.xml");
  const auto& list = a->ProfileBody.DeviceFunction.DataTypeCollection.ListDataType;
  ASSERT_EQ(list.size(), 16u);  // the bare DatatypeRef entry is left out

  // Entry 0 of the fixture's type list is the StringT with fixedLength 128.
  const TSimpleDataType& str = *Type(*a, 0).SimpleDataType;
  EXPECT_TRUE(Type(*a, 0).IsSimpleDataType);
  EXPECT_EQ(str.Id, "D_Str");
  EXPECT_EQ(str.ActualSimpleDataType, asdtStringT);
  EXPECT_EQ(str.FixedLength, 128);
  EXPECT_EQ(str.Encodig, "UTF-8");
  EXPECT_TRUE(str.SingleValueRange.empty());  // single values of a StringT are ignored

  // Lengths per type: Get_Length (text) and GetLengthData (bits).
  const struct {
    size_t index;
    const char* name;
    const char* length;
    int bits;
  } cases[] = {
      {0, "StringT", "128", 128}, {1, "TimeT", "", 64},     {2, "TimeSpanT", "64", 64},
      {3, "BooleanT", "1", 1},    {4, "IntegerT", "12", 12}, {5, "Float32T", "32", 32},
      {6, "UIntegerT", "8", 8},   {15, "UIntegerT", "0", 0},
  };
  for (const auto& c : cases) {
    const TDataType& dt = Type(*a, c.index);
    ASSERT_NE(dt.SimpleDataType, nullptr) << c.index;
    // The second argument false resolves types in the device's own collection; true resolves them
    // in the standard definitions.
    EXPECT_EQ(dt.SimpleDataType->Get_ActualSimpleDataType(a.get(), false), c.name) << c.index;
    EXPECT_EQ(dt.SimpleDataType->Get_Length(a.get(), false), c.length) << c.index;
    EXPECT_EQ(dt.SimpleDataType->GetLengthData(), c.bits) << c.index;
    // For a simple type the wrapper reports the same bit count as the simple type itself. Complex
    // types report 0.
    EXPECT_EQ(dt.GetLengthData(), c.bits) << c.index;
  }

  // std::get throws bad_variant_access when the alternative differs, so these checks also prove
  // which kind of value entry the reader stored.
  const auto& bools = Type(*a, 3).SimpleDataType->SingleValueRange;
  ASSERT_EQ(bools.size(), 2u);
  EXPECT_TRUE(std::get<TBooleanValueT>(bools[0]).Value);
  EXPECT_EQ(std::get<TBooleanValueT>(bools[0]).Name, "T_On");
  EXPECT_FALSE(std::get<TBooleanValueT>(bools[1]).Value);

  const auto& ints = Type(*a, 4).SimpleDataType->SingleValueRange;
  ASSERT_EQ(ints.size(), 2u);  // the comment between them is skipped
  // ValueType true marks a single value. False marks a range with lower and upper bounds.
  EXPECT_TRUE(std::get<TIntegerValueRangeT>(ints[0]).ValueType);
  EXPECT_EQ(std::get<TIntegerValueRangeT>(ints[0]).Value, -5);
  EXPECT_FALSE(std::get<TIntegerValueRangeT>(ints[1]).ValueType);
  EXPECT_EQ(std::get<TIntegerValueRangeT>(ints[1]).LowerValue, -100);
  EXPECT_EQ(std::get<TIntegerValueRangeT>(ints[1]).UpperValue, 100);
  EXPECT_EQ(std::get<TIntegerValueRangeT>(ints[1]).Name, "T_Range");

  const auto& floats = Type(*a, 5).SimpleDataType->SingleValueRange;
  ASSERT_EQ(floats.size(), 2u);
  EXPECT_FLOAT_EQ(std::get<TFloat32ValueRangeT>(floats[0]).Value, 150.0f);
  EXPECT_FLOAT_EQ(std::get<TFloat32ValueRangeT>(floats[1]).LowerValue, -0.25f);
  EXPECT_FLOAT_EQ(std::get<TFloat32ValueRangeT>(floats[1]).UpperValue, 3.5f);

  // Blanks and letter case of the type name do not matter; a bad bitLength gives 0.
  EXPECT_EQ(Type(*a, 15).SimpleDataType->ActualSimpleDataType, asdtUIntegerT);
  // The bad bitLength parses to 0, while the padded, differently cased type name still selects
  // UIntegerT.
  EXPECT_EQ(Type(*a, 15).SimpleDataType->BitLength, 0);
}

// Ids compare case-sensitively, and a lookup returns the first of equal ids. D_Dup at index 6 has
// 8 bits. A missing id gives -1 or nullptr.
TEST(Iodd_Reader, IdsCompareExactlyAndTheFirstOfEqualIdsWins) {
  auto a = Decode("edge_device.xml");
  const TDataTypeCollection& c = a->ProfileBody.DeviceFunction.DataTypeCollection;
  EXPECT_EQ(c.GetDTIndex("D_Dup"), 6);
  EXPECT_EQ(c.Get_DataType("D_Dup")->SimpleDataType->BitLength, 8);
  // "d_dup" differs only in case, so it is a separate entry at index 8. "D_DUP" matches neither.
  EXPECT_EQ(c.GetDTIndex("d_dup"), 8);
  EXPECT_EQ(c.GetDTIndex("D_DUP"), -1);
  EXPECT_EQ(c.Get_DataType("nothing"), nullptr);
  // The static Find_DataType searches whatever collection it is given, here the model's copy of
  // the standard definitions.
  EXPECT_EQ(TIODD::Find_DataType("STD_D_Locks", a->SD_DataTypeCollection), 1);

  const TVariableCollection& v = a->ProfileBody.DeviceFunction.VariableCollection;
  // Variables follow the same rule: V_Str and v_str are different entries with indexes 64 and 90.
  EXPECT_EQ(v.Get_Variables_IDs("V_Str")->Index, 64);
  EXPECT_EQ(v.Get_Variables_IDs("v_str")->Index, 90);
  EXPECT_EQ(v.Get_Variables_IDs("V_STR"), nullptr);
}

TEST(Iodd_Reader, RecordsAndArrays) {
  auto a = Decode("edge_device.xml");
  const TDataType& rec_dt = Type(*a, 9);
  EXPECT_FALSE(rec_dt.IsSimpleDataType);
  // A record reports 0 through GetLengthData even though its own BitLength is 20. Bits are only
  // counted for simple types.
  EXPECT_EQ(rec_dt.GetLengthData(), 0);
  const TComplexDataType& rec = *rec_dt.ComplexDataType;
  EXPECT_EQ(rec.Id, "D_Rec");
  EXPECT_EQ(rec.ActualComplexDataType, acdtRecordT);
  EXPECT_EQ(rec.Get_ActualComplexDataType(), "RecordT");
  EXPECT_EQ(rec.BitLength, 20);
  // SubIndexAccessSupPresent records that the attribute was written. SubIndexAccessSup holds its
  // value, here false.
  EXPECT_TRUE(rec.SubIndexAccessSupPresent);
  EXPECT_FALSE(rec.SubIndexAccessSup);
  // Items with an unknown simple type or without a type are left out.
  ASSERT_EQ(rec.Arr_RecItem.size(), 2u);
  const TRecordItem& r1 = *rec.Arr_RecItem[0];
  EXPECT_EQ(r1.SubIndex, 1);
  EXPECT_EQ(r1.BitOffset, 12);
  EXPECT_EQ(r1.Name, "T_R1");
  EXPECT_EQ(r1.Description, "T_R1D");
  EXPECT_EQ(r1.SimpleTD->ActualSimpleDataType, asdtUIntegerT);
  EXPECT_EQ(r1.SimpleTD->BitLength, 8);
  // No restriction is written on this item, yet the text reads "Read Only".
  EXPECT_FALSE(r1.AccessRightResPresent);
  EXPECT_EQ(r1.GetAccessRightRestrictionStr(), "Read Only");
  const TRecordItem& r2 = *rec.Arr_RecItem[1];
  EXPECT_EQ(r2.SubIndex, 2);
  EXPECT_EQ(r2.BitOffset, 4);
  EXPECT_EQ(r2.Description, "");
  // This item names its type by id instead of defining it inline.
  EXPECT_TRUE(r2.SimpleTD->IsSimpleDataRef);
  EXPECT_EQ(r2.SimpleTD->DataTypeId, "STD_D_Shared");
  // The named type lives in the standard definitions.
  EXPECT_EQ(r2.SimpleTD->Get_ActualSimpleDataType(a.get(), true), "UIntegerT");
  // The named type exists only in the standard definitions. With true it resolves to 4 bits; with
  // false both getters give empty text.
  EXPECT_EQ(r2.SimpleTD->Get_Length(a.get(), true), "4");
  EXPECT_EQ(r2.SimpleTD->Get_ActualSimpleDataType(a.get(), false), "");
  EXPECT_EQ(r2.SimpleTD->Get_Length(a.get(), false), "");

  // Entry 10 is a record whose single item lacks a subindex and has a bad offset. It falls back to
  // subindex 1 and offset 0, and its sub-index access is written as true.
  const TComplexDataType& nosub = *Type(*a, 10).ComplexDataType;
  ASSERT_EQ(nosub.Arr_RecItem.size(), 1u);
  EXPECT_EQ(nosub.Arr_RecItem[0]->SubIndex, 1);   // missing subindex
  EXPECT_EQ(nosub.Arr_RecItem[0]->BitOffset, 0);  // bad number
  EXPECT_TRUE(nosub.SubIndexAccessSupPresent);
  EXPECT_TRUE(nosub.SubIndexAccessSup);

  // The array at entry 11 holds 3 elements of an inline 12-bit type. As a complex type it reports
  // 0 bits.
  const TComplexDataType& arr = *Type(*a, 11).ComplexDataType;
  EXPECT_EQ(arr.ActualComplexDataType, acdtArrayT);
  EXPECT_EQ(arr.Count, 3);
  ASSERT_NE(arr.Element_Type(), nullptr);
  EXPECT_EQ(arr.Element_Type()->BitLength, 12);
  EXPECT_EQ(Type(*a, 11).GetLengthData(), 0);

  // When the element type is given by DatatypeRef, Element_Type is null. With no attribute
  // written, sub-index access defaults to true, while the record above wrote false.
  const TComplexDataType& arr_ref = *Type(*a, 12).ComplexDataType;
  EXPECT_EQ(arr_ref.Count, 2);
  EXPECT_EQ(arr_ref.Element_Type(), nullptr);  // element given by DatatypeRef
  EXPECT_FALSE(arr_ref.SubIndexAccessSupPresent);
  EXPECT_TRUE(arr_ref.SubIndexAccessSup);

  EXPECT_EQ(Type(*a, 13).ComplexDataType->Count, 65535);  // absurd count capped

  // An unknown complex type name still produces a complex entry, with acdtNONE and the text
  // "None".
  const TDataType& unknown = Type(*a, 14);
  EXPECT_FALSE(unknown.IsSimpleDataType);
  EXPECT_EQ(unknown.ComplexDataType->ActualComplexDataType, acdtNONE);
  EXPECT_EQ(unknown.ComplexDataType->Get_ActualComplexDataType(), "None");
}

// The name functions also accept integers outside the enumerations: 42 gives "UIntegerT" for
// simple types and "ArrayT" for complex ones.
TEST(Iodd_Reader, TypeNamesOutsideTheEnumerations) {
  EXPECT_EQ(Simple_Type_Name(asdtTimeSpanT), "TimeSpanT");
  EXPECT_EQ(Simple_Type_Name(42), "UIntegerT");
  EXPECT_EQ(Complex_Type_Name(acdtNONE), "None");
  EXPECT_EQ(Complex_Type_Name(42), "ArrayT");
}

// In this fixture the type attribute is recognised by the namespace its prefix is bound to, not by
// the literal text "xsi".
TEST(Iodd_Reader, SchemaInstancePrefixIsTakenFromTheNamespace) {
  auto a = Decode("xsi_prefix.xml");
  ASSERT_EQ(a->ProfileBody.DeviceFunction.DataTypeCollection.ListDataType.size(), 3u);
  const TDataType& x = Type(*a, 0);
  ASSERT_NE(x.SimpleDataType, nullptr);
  EXPECT_EQ(x.SimpleDataType->ActualSimpleDataType, asdtUIntegerT);
  EXPECT_EQ(x.SimpleDataType->BitLength, 10);
  // "xsi" bound to another namespace is not the schema-instance type.
  const TDataType& decoy = Type(*a, 1);
  // The decoy still gets an entry, but as a complex type of kind NONE rather than a simple one.
  EXPECT_EQ(decoy.SimpleDataType, nullptr);
  EXPECT_EQ(decoy.ComplexDataType->ActualComplexDataType, acdtNONE);
  // A prefix declared on the element itself.
  const TDataType& local = Type(*a, 2);
  ASSERT_NE(local.ComplexDataType, nullptr);
  EXPECT_EQ(local.ComplexDataType->ActualComplexDataType, acdtRecordT);
  ASSERT_EQ(local.ComplexDataType->Arr_RecItem.size(), 1u);
  EXPECT_EQ(local.ComplexDataType->Arr_RecItem[0]->SimpleTD->ActualSimpleDataType, asdtBooleanT);
}

// Among thousands of prefixed "type" attributes only the one whose prefix is
// bound to the schema-instance namespace counts, wherever it stands; a
// declaration on the element hides the same prefix's one on the root.
TEST(Iodd_Reader, SchemaInstanceTypeAmongManyPrefixedTypeAttributes) {
  // Each pass adds a prefix p<n> bound to another namespace with its own type attribute, plus a
  // type attribute whose prefix q<n> is never declared. That gives 10000 decoys, so the search
  // must look past every one of them.
  std::string many;
  for (int i = 0; i < 5000; ++i) {
    const std::string n = std::to_string(i);
    many += " xmlns:p" + n + "=\"urn:other\" p" + n + ":type=\"BooleanT\" q" + n + ":type=\"StringT\"";
  }
  // D_Many binds "s" to the schema-instance namespace after all the decoys. D_Hidden rebinds xsi
  // locally to another namespace. D_Undeclared relies on the xsi declared on the root by
  // Device_Text.
  const std::string types =
      "<DatatypeCollection>"
      "<Datatype id=\"D_Many\"" + many +
      " xmlns:s=\"http://www.w3.org/2001/XMLSchema-instance\" s:type=\"UIntegerT\" bitLength=\"12\"/>"
      "<Datatype id=\"D_Hidden\" xmlns:xsi=\"urn:other\" xsi:type=\"BooleanT\"/>"
      "<Datatype id=\"D_Undeclared\"" + many + " xsi:type=\"Float32T\"/>"
      "</DatatypeCollection>";
  TIODD a;
  a.StandardDef_Path = StaDef();
  // The root built by Device_Text declares xsi, which is what D_Undeclared depends on.
  ASSERT_TRUE(a.Decode_IODD_Text(Device_Text("<ProfileRevision>1.1</ProfileRevision>", types), "f.xml", false, false));
  ASSERT_EQ(a.ProfileBody.DeviceFunction.DataTypeCollection.ListDataType.size(), 3u);
  ASSERT_NE(Type(a, 0).SimpleDataType, nullptr);
  EXPECT_EQ(Type(a, 0).SimpleDataType->ActualSimpleDataType, asdtUIntegerT);
  EXPECT_EQ(Type(a, 0).SimpleDataType->BitLength, 12);
  // The local rebinding of xsi hides the root's declaration, so D_Hidden gets no simple type.
  EXPECT_EQ(Type(a, 1).SimpleDataType, nullptr);
  // "q<n>" is declared nowhere and is no "xsi": only the root's xsi counts.
  ASSERT_NE(Type(a, 2).SimpleDataType, nullptr);
  EXPECT_EQ(Type(a, 2).SimpleDataType->ActualSimpleDataType, asdtFloat32T);
}

// ---------------------------------------------------------------------------
// Variables

TEST(Iodd_Reader, VariablesAndStandardReferences) {
  auto a = Decode("edge_device.xml");
  const TVariableCollection& vc = a->ProfileBody.DeviceFunction.VariableCollection;
  // There are five standard references and eleven own variables, kept in separate lists.
  ASSERT_EQ(vc.StdVar_List.size(), 5u);
  ASSERT_EQ(vc.Var_List.size(), 11u);  // the foreign element is left out

  const TVariable& vendor = *vc.StdVar_List[0];
  EXPECT_EQ(vendor.VarType, vtStdVarRef);
  EXPECT_EQ(vendor.Id, "V_VendorName");
  EXPECT_EQ(vendor.DefaultValue, "ACME");
  EXPECT_EQ(vendor.FixedLengthRestriction, 0);
  // A standard reference carries no type of its own. Get_Index_Var_Ref finds the standard variable
  // with the same id and gives its index, 16.
  EXPECT_EQ(vendor.DataType, nullptr);
  ASSERT_NE(vendor.Get_Index_Var_Ref(a.get()), nullptr);
  EXPECT_EQ(vendor.Get_Index_Var_Ref(a.get())->Index, 16);
  EXPECT_EQ(vendor.Get_DataType(a.get(), true), "");  // no own type

  // Value restrictions of a reference go to this model's standard type.
  const auto& cmd = a->SD_DataTypeCollection.Get_DataType("STD_D_SystemCommand")->SimpleDataType->SingleValueRange;
  // The file defines one value for the command type and edge_device's reference adds two. Together
  // they are the single value 128, the value 130 and the range 200 to 210.
  ASSERT_EQ(cmd.size(), 3u);
  EXPECT_EQ(std::get<TIntegerValueRangeT>(cmd[0]).Value, 128);
  EXPECT_EQ(std::get<TIntegerValueRangeT>(cmd[1]).Value, 130);
  EXPECT_EQ(std::get<TIntegerValueRangeT>(cmd[1]).Name, "T_Cmd130");
  EXPECT_EQ(std::get<TIntegerValueRangeT>(cmd[2]).LowerValue, 200);
  EXPECT_EQ(std::get<TIntegerValueRangeT>(cmd[2]).UpperValue, 210);
  // Each model reads its own copy of the standard definitions.
  auto other = Decode("menus_device.xml");
  EXPECT_EQ(other->SD_DataTypeCollection.Get_DataType("STD_D_SystemCommand")->SimpleDataType->SingleValueRange.size(),
            1u);

  // The third standard reference carries two record-item references with their own subindexes and
  // defaults.
  const TVariable& locks = *vc.StdVar_List[2];
  EXPECT_TRUE(locks.ExcludedFromDataStorage);
  ASSERT_EQ(locks.StdRecordItemRefList.size(), 2u);
  EXPECT_EQ(locks.StdRecordItemRefList[0]->Subindex, 2);
  EXPECT_EQ(locks.StdRecordItemRefList[0]->DefaultValue, "true");
  EXPECT_EQ(locks.StdRecordItemRefList[1]->Subindex, 0);  // "z" is no number
  // The fourth reference restricts the fixed length to 2.
  EXPECT_EQ(vc.StdVar_List[3]->FixedLengthRestriction, 2);

  const TVariable& s = *Var(*a, "V_Str");
  EXPECT_EQ(s.VarType, vtVariable);
  EXPECT_EQ(s.AccessRights, arRW);
  EXPECT_EQ(s.Index, 64);
  EXPECT_EQ(s.DefaultValue, "abc");
  EXPECT_TRUE(s.ModifiesOtherVariables);
  EXPECT_FALSE(s.Dynamic_V);
  EXPECT_EQ(s.Name, "T_Str");
  EXPECT_EQ(s.Description, "T_StrD");
  // This own variable has no length restriction, which reads as -1. The standard reference above
  // reads 0.
  EXPECT_EQ(s.FixedLengthRestriction, -1);
  // The inline StringT of V_Str keeps its own length and encoding.
  EXPECT_EQ(s.DataType->SimpleDataType->FixedLength, 256);
  EXPECT_EQ(s.DataType->SimpleDataType->Encodig, "UTF-8");
  EXPECT_TRUE(s.DataType->SimpleDataType->SingleValueRange.empty());

  EXPECT_TRUE(Var(*a, "V_RO")->Dynamic_V);
  EXPECT_EQ(Var(*a, "V_BadIdx")->Index, 1);                     // bad number: default
  EXPECT_FALSE(Var(*a, "V_BadIdx")->ExcludedFromDataStorage);  // "TRUE" is not "true"

  const TVariable& rec = *Var(*a, "V_Rec");
  // A record variable keeps one info entry per item it mentions, each with its subindex, default
  // and modifies flag.
  ASSERT_EQ(rec.RecordItemInfoList.size(), 2u);
  EXPECT_EQ(rec.RecordItemInfoList[0]->Subindex, 1);
  EXPECT_EQ(rec.RecordItemInfoList[0]->DefaultValue, "7");
  EXPECT_TRUE(rec.RecordItemInfoList[0]->ModifiesOtherVariables);
  EXPECT_EQ(rec.RecordItemInfoList[1]->Subindex, 0);

  // A DatatypeRef after an inline Datatype takes its place.
  const TVariable& both = *Var(*a, "V_Both");
  // V_Both ends up with a reference to D_Int even though an inline type came first.
  EXPECT_TRUE(both.DataType->IsDataTypeRef);
  EXPECT_EQ(both.DataType->Ref_DataTypeId, "D_Int");
}

// Each row checks the four text getters against one variable. Length is empty for TimeT and for
// arrays, and a record's length is its BitLength. Only V_RecSup gives "True" for sub-index access.
TEST(Iodd_Reader, VariableTypeLengthAccessTexts) {
  auto a = Decode("edge_device.xml");
  const struct {
    const char* id;
    const char* type;
    const char* length;
    const char* subindex_access;
    const char* access;
  } cases[] = {
      {"V_Str", "StringT", "256", "False", "Read Write"},
      {"v_str", "BooleanT", "1", "False", "Read Only"},
      {"V_NoAccess", "TimeT", "", "False", "Write Only"},  // no accessRights attribute
      {"V_RO", "TimeSpanT", "64", "False", "Read Only"},
      {"V_BadIdx", "BooleanT", "1", "False", "Write Only"},
      {"V_Missing", "", "", "False", "Read Write"},  // type in neither collection
      {"V_Rec", "RecordT", "20", "False", "Read Write"},
      {"V_RecSup", "RecordT", "8", "True", "Read Write"},
      {"V_Arr", "ArrayT", "", "False", "Read Write"},
      {"V_Index16", "UIntegerT", "8", "False", "Read Only"},
      {"V_Both", "IntegerT", "12", "False", "Read Write"},
  };
  for (const auto& c : cases) {
    const TVariable* v = Var(*a, c.id);
    ASSERT_NE(v, nullptr) << c.id;
    EXPECT_EQ(v->Get_DataType(a.get(), false), c.type) << c.id;
    EXPECT_EQ(v->Get_Length(a.get(), false), c.length) << c.id;
    EXPECT_EQ(v->Get_SubIndAccSup(a.get(), false), c.subindex_access) << c.id;
    EXPECT_EQ(v->Get_AccessRights(), c.access) << c.id;
  }
  // A type found in neither collection gives a null reference, whichever collection is searched.
  EXPECT_EQ(Var(*a, "V_Missing")->GetDataTypeRef(a.get(), false), nullptr);
  EXPECT_EQ(Var(*a, "V_Missing")->GetDataTypeRef(a.get(), true), nullptr);

  // Standard variables resolve their types in the standard definitions.
  const TVariable& locks = *a->SD_VariableCollection.Var_List[static_cast<size_t>(a->Find_Var_SD("V_DeviceAccessLocks"))];
  EXPECT_EQ(locks.Get_DataType(a.get(), true), "RecordT");
  EXPECT_EQ(locks.Get_Length(a.get(), true), "16");
  EXPECT_EQ(locks.Get_DataType(a.get(), false), "");
  // The standard lookup is case-sensitive, so "v_level" finds nothing.
  EXPECT_EQ(a->Find_Var_SD("V_Level"), 3);
  EXPECT_EQ(a->Find_Var_SD("v_level"), -1);
}

// Each row gives an index text, the expected id (or none) and whether the match should be a
// standard reference.
TEST(Iodd_Reader, GetVariablesByIndexPrefersStandardReferences) {
  auto a = Decode("edge_device.xml");
  const TVariableCollection& vc = a->ProfileBody.DeviceFunction.VariableCollection;
  const struct {
    const char* index;
    const char* id;  // nullptr: none
    bool std_ref;
  } cases[] = {
      {"16", "V_VendorName", true},  // before the file's own V_Index16
      {"2", "V_SystemCommand", true},
      {"64", "V_Str", false},
      {"1", "V_BadIdx", false},  // bad index in the file became 1
      {"abc", nullptr, false},
      {"999", nullptr, false},
  };
  for (const auto& c : cases) {
    // The subindex text "3" is passed through. The model is needed so that standard references can
    // take their indexes from the standard definitions; they are matched before the file's own
    // variables.
    TVariable* v = vc.Get_Variables(c.index, "3", a.get());
    if (!c.id) {
      EXPECT_EQ(v, nullptr) << c.index;
      continue;
    }
    ASSERT_NE(v, nullptr) << c.index;
    EXPECT_EQ(v->Id, c.id) << c.index;
    EXPECT_EQ(v->VarType == vtStdVarRef, c.std_ref) << c.index;
  }
  // Without standard definitions a reference has no index and matches nothing.
  auto bare = Decode("edge_device.xml", false, false, Fixture("iodd/no_such_folder/"));
  // Without standard definitions the reference at index 16 gets no index, so the file's own
  // V_Index16 is found instead. An empty subindex text is used here.
  EXPECT_EQ(bare->ProfileBody.DeviceFunction.VariableCollection.Get_Variables("16", "", bare.get())->Id, "V_Index16");
}

// ---------------------------------------------------------------------------
// Process data, events, physical layer

TEST(Iodd_Reader, ProcessDataWithConditionsAndBadNumbers) {
  auto a = Decode("edge_device.xml");
  const auto& pd = a->ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
  ASSERT_EQ(pd.size(), 2u);
  const TProcessData& A = *pd[0];
  EXPECT_EQ(A.Id, "PD_A");
  ASSERT_NE(A.Condition, nullptr);
  EXPECT_EQ(A.Condition->VariableId, "V_Str");
  // The condition's subindex is kept as text, even "q". Its value is parsed as a number, and a bad
  // one gives 0.
  EXPECT_EQ(A.Condition->SubIndex, "q");
  EXPECT_EQ(A.Condition->Value, 0);  // "zz" is no number
  ASSERT_NE(A.ProcessDataIn, nullptr);
  EXPECT_EQ(A.ProcessDataIn->Id, "PDin");
  EXPECT_EQ(A.ProcessDataIn->BitLength, 0);  // "abc" is no number
  EXPECT_EQ(A.ProcessDataIn->Name, "T_PDIn");
  // The input's type resolves through the device collection to a record.
  EXPECT_EQ(A.ProcessDataIn->Get_DataTypeStr(a.get()), "RecordT");
  ASSERT_NE(A.ProcessDataOut, nullptr);
  EXPECT_EQ(A.ProcessDataOut->BitLength, 8);
  EXPECT_EQ(A.ProcessDataOut->Get_DataTypeStr(a.get()), "UIntegerT");
  // GetDataType returns the very entry at index 6, not a copy, so the pointers compare equal.
  EXPECT_EQ(A.ProcessDataOut->GetDataType(a.get()), &Type(*a, 6));

  const TProcessData& B = *pd[1];
  EXPECT_EQ(B.Condition->Value, 3);
  EXPECT_EQ(B.Condition->SubIndex, "1");
  // B's input names a type that resolves nowhere, giving an empty text and a null pointer. B has
  // no output at all.
  EXPECT_EQ(B.ProcessDataIn->Get_DataTypeStr(a.get()), "");
  EXPECT_EQ(B.ProcessDataIn->GetDataType(a.get()), nullptr);
  EXPECT_EQ(B.ProcessDataOut, nullptr);
}

TEST(Iodd_Reader, EventsOwnAndStandard) {
  auto a = Decode("edge_device.xml");
  const TEventCollection& ec = a->ProfileBody.DeviceFunction.EventCollection;
  ASSERT_EQ(ec.Event_List.size(), 1u);  // negative and non-numeric codes dropped
  EXPECT_EQ(ec.Event_List[0]->Code, 100);
  EXPECT_EQ(ec.Event_List[0]->EventType, "Notification");
  EXPECT_EQ(ec.Event_List[0]->Name, "T_E100");
  EXPECT_EQ(ec.Event_List[0]->Description, "T_E100D");
  ASSERT_EQ(a->SD_EventCollection.Event_List.size(), 2u);
  ASSERT_EQ(ec.StdEventRef_List.size(), 2u);  // code 99999 is no standard event
  // Standard event references point at entries owned by this model's standard event list, so they
  // stay valid only while the model lives.
  EXPECT_EQ(ec.StdEventRef_List[0], a->SD_EventCollection.Event_List[0].get());
  EXPECT_EQ(ec.StdEventRef_List[0]->Code, 16912);
  EXPECT_EQ(ec.StdEventRef_List[0]->EventType, "Warning");
  // A standard event's name is resolved in the standard texts.
  EXPECT_EQ(a->GetDesc_ExtTextCol(true, ec.StdEventRef_List[0]->Name), "Temperature fault");
  // Get_Event_SD finds a standard event by its code and returns nullptr for an unknown code such
  // as 1.
  EXPECT_EQ(ec.StdEventRef_List[1], a->Get_Event_SD(20496));
  EXPECT_EQ(a->Get_Event_SD(1), nullptr);
}

TEST(Iodd_Reader, PhysicalLayer) {
  auto a = Decode("edge_device.xml");
  EXPECT_EQ(a->PhysicalLayer.BitRate, " com3 ");  // baudrate takes the place of bitrate
  // Get_BitRate trims blanks and ignores letter case, so " com3 " gives 3.
  EXPECT_EQ(a->PhysicalLayer.Get_BitRate(), 3);
  EXPECT_EQ(a->PhysicalLayer.MinCycleTime, "abc");
  // A minimum cycle time that is no number gives 0.
  EXPECT_EQ(a->PhysicalLayer.Get_MinCycleTime(), 0);
  EXPECT_TRUE(a->PhysicalLayer.SIOSupported);
  // MSequenceCapability is kept as the written text.
  EXPECT_EQ(a->PhysicalLayer.MSequenceCapability, "27");
}

// Bit rates: an empty text, a plain number, "COM" without a digit and "COMx" all give 0. "COM 1"
// with an inner blank gives 1. Cycle times accept integers only: "1.5" gives 0, and "-1" passes
// through unchanged.
TEST(Iodd_Model, BitRateAndCycleTimeTexts) {
  const struct {
    const char* text;
    int rate;
  } rates[] = {{"", 0}, {"38400", 0}, {"COM", 0}, {" com3 ", 3}, {"COM2", 2}, {"COM 1", 1}, {"COMx", 0}};
  for (const auto& c : rates) {
    TPhysicalLayer p;
    p.BitRate = c.text;
    EXPECT_EQ(p.Get_BitRate(), c.rate) << '"' << c.text << '"';
  }
  const struct {
    const char* text;
    int time;
  } times[] = {{"2300", 2300}, {"", 0}, {"abc", 0}, {"1.5", 0}, {"-1", -1}};
  for (const auto& c : times) {
    TPhysicalLayer p;
    p.MinCycleTime = c.text;
    EXPECT_EQ(p.Get_MinCycleTime(), c.time) << '"' << c.text << '"';
  }
}

// ---------------------------------------------------------------------------
// Texts and standard definitions

TEST(Iodd_Texts, PrimaryLanguageLookups) {
  auto a = Decode("edge_device.xml");
  const TExtTextCol& t = a->ExtTextCol;
  EXPECT_EQ(t.Lang_Code_Primary, "en");
  // Ids and primary-language values are parallel lists, and the same index pairs an id with its
  // text.
  ASSERT_EQ(t.List_Ids.size(), 6u);
  ASSERT_EQ(t.PriLang_Values.size(), 6u);
  EXPECT_EQ(t.List_Ids[1], "T_VendorText");  // the comment shifts nothing
  EXPECT_EQ(t.PriLang_Values[1], "Vendor text");
  EXPECT_EQ(t.List_Ids[5], "T_Other");

  // The flag picks the standard texts or the device's texts. The id lookup ignores letter case. An
  // unknown id returns the id itself, while an id whose text is empty returns "".
  const struct {
    bool std_def;
    const char* id;
    const char* text;
  } cases[] = {
      {false, "T_DeviceName", "Edge Device"},
      {false, "t_DEVICEname", "Edge Device"},  // letter case ignored, first wins
      {false, "T_Empty", ""},                  // an empty text, not the id
      {false, "T_Unknown", "T_Unknown"},
      {false, "STD_TN_SystemCommand", "STD_TN_SystemCommand"},
      {true, "STD_TN_SystemCommand", "System Command"},
      {true, "std_tn_vendorname", "Vendor Name"},
      {true, "T_DeviceName", "T_DeviceName"},
  };
  // A device id is not found among the standard texts and a standard id is not found among the
  // device's texts. Each case therefore falls back to the id.
  for (const auto& c : cases) EXPECT_EQ(a->GetDesc_ExtTextCol(c.std_def, c.id), c.text) << c.id;

  // GetDesc_ExtTextCol2 searches the device's texts, then the standard texts, and returns the id
  // when neither has it.
  EXPECT_EQ(a->GetDesc_ExtTextCol2("T_Shared"), "device text");  // the device's own text first
  EXPECT_EQ(a->GetDesc_ExtTextCol2("STD_TN_VendorName"), "Vendor Name");
  EXPECT_EQ(a->GetDesc_ExtTextCol2("nowhere"), "nowhere");

  // On a miss Get_Value_From_ID returns false and clears the out value: "old" becomes "". On a hit
  // it ignores letter case.
  std::string v = "old";
  EXPECT_FALSE(t.Get_Value_From_ID("nowhere", v));
  EXPECT_EQ(v, "");
  EXPECT_TRUE(t.Get_Value_From_ID("T_VENDORTEXT", v));
  EXPECT_EQ(v, "Vendor text");
  // Find_ID ignores letter case and returns the position in the list, or -1.
  EXPECT_EQ(t.Find_ID("t_shared"), 3);
  EXPECT_EQ(t.Find_ID("x"), -1);

  // Erase_All empties only the copy. The original's look-up still works, so the two do not share
  // look-up state.
  TExtTextCol copy = t;
  copy.Erase_All();
  EXPECT_TRUE(copy.List_Ids.empty());
  EXPECT_TRUE(copy.PriLang_Values.empty());
  EXPECT_EQ(t.Find_ID("t_shared"), 3);  // the original keeps its look-up

  // Texts added by hand are found with and without the look-up, first one wins.
  copy.Add("A_b", "1");
  copy.Add("a_B", "2");
  copy.Add("Z", "3");
  // The first pass runs before Index_Ids and the second after it. Both must give the same answers:
  // the first of the case-equal ids, the exact position of "Z", and no prefix match for "A_".
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(copy.Find_ID("A_B"), 0) << pass;
    EXPECT_EQ(copy.Find_ID("z"), 2) << pass;
    EXPECT_EQ(copy.Find_ID("A_"), -1) << pass;
    copy.Index_Ids();
  }
  copy.List_Ids.push_back("late");  // changed by hand: walked again
  copy.PriLang_Values.push_back("4");
  // "late" was pushed straight into the lists without Add or Index_Ids, yet Find_ID still finds it
  // at 3.
  EXPECT_EQ(copy.Find_ID("LATE"), 3);

  // Many ids, so that slots of the look-up collide and wrap: each is found at
  // its own place whatever its letter case; a repeat in other letters is not.
  TExtTextCol many;
  // Three hundred ids at positions 0 to 299.
  for (int i = 0; i < 300; ++i) many.Add("TI_Text_" + std::to_string(i), std::to_string(i));
  // The repeat at position 300 differs only in letter case, so it must never be returned for id 7.
  many.Add("ti_text_7", "repeat");
  many.Index_Ids();
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(many.Find_ID("ti_TEXT_" + std::to_string(i)), i);
    EXPECT_EQ(many.Find_ID("TI_Text_" + std::to_string(i) + "x"), -1);
  }
  EXPECT_EQ(many.Find_ID("TI_TEXT_7"), 7);
  // An empty id is never found.
  EXPECT_EQ(many.Find_ID(""), -1);
}

// Revision 1.1 reads the 1.1 standard file, and any other revision reads the 1.0.1 file. Each file
// has its own STD_Revision text.
TEST(Iodd_StandardDefinitions, ProfileRevisionChoosesTheFile) {
  auto a11 = Decode("edge_device.xml");
  EXPECT_EQ(a11->StandardDef_File(), "IODD-StandardDefinitions1.1.xml");
  EXPECT_EQ(a11->GetDesc_ExtTextCol(true, "STD_Revision"), "standard definitions 1.1");
  EXPECT_EQ(a11->SD_ExtTextCol.Lang_Code_Primary, "en");

  auto a10 = Decode("rev101_device.xml");
  EXPECT_EQ(a10->ProfileHeader.ProfileRevision, prPR10);
  EXPECT_EQ(a10->StandardDef_File(), "IODD-StandardDefinitions1.0.1.xml");
  EXPECT_EQ(a10->GetDesc_ExtTextCol(true, "STD_Revision"), "standard definitions 1.0.1");
  // The 1.0.1 definitions hold V_ProcessDataIn first, and index 40 leads to it through the model's
  // variable lookup.
  EXPECT_EQ(a10->Find_Var_SD("V_ProcessDataIn"), 0);
  const TVariable* in = a10->ProfileBody.DeviceFunction.VariableCollection.Get_Variables("40", "", a10.get());
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->Id, "V_ProcessDataIn");
  // A file without texts: every lookup gives the id.
  EXPECT_EQ(a10->GetDesc_ExtTextCol(false, "T_DeviceName"), "T_DeviceName");
  // Both files found; a simple decode looks for none.
  EXPECT_FALSE(a11->StandardDef_Missing());
  EXPECT_FALSE(a10->StandardDef_Missing());
  // A simple decode reads no standard definitions, so even a missing folder is not reported as
  // missing.
  EXPECT_FALSE(Decode("edge_device.xml", true, false, Fixture("iodd/no_such_dir/"))->StandardDef_Missing());
}

TEST(Iodd_StandardDefinitions, MissingOrDamagedFilesLeaveTheCollectionsEmpty) {
  // One folder holds a truncated document and the other a well-formed one with the wrong root.
  // Neither may feed any definitions into the model.
  testsupport::Temp_Dir bad;
  testsupport::Write_Text(bad.file("IODD-StandardDefinitions1.1.xml"), "<IODDStandardDefinitions><Variable");
  testsupport::Temp_Dir foreign;
  testsupport::Write_Text(foreign.file("IODD-StandardDefinitions1.1.xml"),
                          "<Other><ExternalTextCollection><PrimaryLanguage><Text id=\"a\" value=\"b\"/>"
                          "</PrimaryLanguage></ExternalTextCollection></Other>");
  const std::string paths[] = {
      Fixture("iodd/stadef"),        // no trailing separator: no file found
      Fixture("iodd/no_such_dir/"),  // missing folder
      bad.path() + "/",              // not well-formed
      foreign.path() + "/",          // another root element
  };
  // Each bad path leaves every standard collection empty and no standard event references. The
  // file's own event is kept, standard text lookups fall back to the id, and StandardDef_Missing
  // reports true.
  for (const std::string& p : paths) {
    auto a = Decode("edge_device.xml", false, false, p);
    EXPECT_TRUE(a->SD_ExtTextCol.List_Ids.empty()) << p;
    EXPECT_TRUE(a->SD_DataTypeCollection.ListDataType.empty()) << p;
    EXPECT_TRUE(a->SD_VariableCollection.Var_List.empty()) << p;
    EXPECT_TRUE(a->ProfileBody.DeviceFunction.EventCollection.StdEventRef_List.empty()) << p;
    EXPECT_EQ(a->ProfileBody.DeviceFunction.EventCollection.Event_List.size(), 1u) << p;
    EXPECT_EQ(a->GetDesc_ExtTextCol(true, "STD_TN_SystemCommand"), "STD_TN_SystemCommand") << p;
    EXPECT_TRUE(a->StandardDef_Missing()) << p;
  }
}

// Read without its standard definitions, an IODD is warned about once per run
// and expected file, naming the file and its folder; the decode itself goes on.
TEST(Iodd_StandardDefinitions, MissingFileIsWarnedOncePerRunAndFile) {
  // Loads the built-in message texts and clears the memory of earlier warnings. Otherwise a
  // warning from another test or a changed wording would alter what is counted and compared here.
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  Reset_StandardDef_Warnings();
  Temp_Dir empty;
  const std::string folder = empty.path() + "/";
  // Captures the platform messages sent while the recorder is alive.
  plat::Message_Recorder rec;
  for (int pass = 0; pass < 2; ++pass) {
    auto a = Decode("edge_device.xml", false, false, folder);
    EXPECT_NE(a->ProfileBody.DeviceIdentity.VendorId, "") << pass;
    // The decode still succeeds without definitions. Warn_Missing_StandardDef returns true only
    // the first time for this file in the run, and then false.
    EXPECT_EQ(Warn_Missing_StandardDef(*a), pass == 0) << pass;
  }
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
  // The folder in the message has no trailing separator, although the path given to the decode
  // ends with one.
  EXPECT_EQ(rec.messages[0].text, "The IO-Link standard definitions file IODD-StandardDefinitions1.1.xml is missing "
                                  "from the folder " + empty.path() +
                                      " or cannot be read: the IODD is read without its standard parameters, "
                                      "events and texts.");

  // The other revision's file is named once too; a file found warns nothing.
  auto a10 = Decode("rev101_device.xml", false, false, folder);
  // The 1.0.1 file is a different file, so it is warned about once in its own right.
  EXPECT_TRUE(Warn_Missing_StandardDef(*a10));
  EXPECT_FALSE(Warn_Missing_StandardDef(*a10));
  // A model whose definitions were found gives no warning and records no message.
  EXPECT_FALSE(Warn_Missing_StandardDef(*Decode("edge_device.xml")));
  ASSERT_EQ(rec.count(), 2u);
  EXPECT_NE(rec.last().find("IODD-StandardDefinitions1.0.1.xml is missing from the folder " + empty.path() + " "),
            std::string::npos);

  // A language file's wording with the file and folder in their places.
  Apply_Language_Text("STR1510 = Datei %s fehlt in %s\r\n");
  // The folder's trailing separator is dropped in the message text.
  EXPECT_EQ(Missing_StandardDef_Text("/opt/x/IOLink_StaDef/", "f.xml"), "Datei f.xml fehlt in /opt/x/IOLink_StaDef");
  // Clears the warning memory and restores the built-in wording, so later tests see the default
  // texts.
  Reset_StandardDef_Warnings();
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
}

// A standard-definition file with one text and one standard variable.
std::string StaDef_Text(const std::string& revision_text, const std::string& default_value = "") {
  return "<IODDStandardDefinitions xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><VariableCollection>"
         "<Variable id=\"V_VendorName\" index=\"16\" accessRights=\"ro\"" +
         (default_value.empty() ? std::string() : " defaultValue=\"" + default_value + "\"") +
         "><Datatype xsi:type=\"StringT\" fixedLength=\"64\"/></Variable></VariableCollection>"
         "<ExternalTextCollection><PrimaryLanguage xml:lang=\"en\"><Text id=\"STD_Revision\" value=\"" +
         revision_text + "\"/></PrimaryLanguage></ExternalTextCollection></IODDStandardDefinitions>";
}

// Returns the STD_Revision text of a fresh decode. It gives the id itself when no definitions were
// read from the folder.
std::string Revision_Text(const std::string& stadef) {
  auto a = Decode("edge_device.xml", false, false, stadef);
  return a->GetDesc_ExtTextCol(true, "STD_Revision");
}

// Every decode must read the file's current contents: after a rewrite of another length, after a
// whole replacement of the same length, after removal, and after damage and repair.
TEST(Iodd_StandardDefinitions, RewrittenFileIsReadAgainOnTheNextDecode) {
  Temp_Dir dir;
  const std::string folder = dir.path() + "/";
  const std::string file = dir.file("IODD-StandardDefinitions1.1.xml");
  // The first two decodes read the same file and both give the first text.
  testsupport::Write_Text(file, StaDef_Text("first"));
  EXPECT_EQ(Revision_Text(folder), "first");
  EXPECT_EQ(Revision_Text(folder), "first");

  // Rewritten in place with another length.
  testsupport::Write_Text(file, StaDef_Text("second version"));
  EXPECT_EQ(Revision_Text(folder), "second version");

  // Replaced whole by a file of the same length (temporary file, then rename).
  ASSERT_TRUE(plat::Write_File_Atomic(file, StaDef_Text("third version!")));
  EXPECT_EQ(Revision_Text(folder), "third version!");

  // Removed: no standard definitions; written again: read again.
  std::filesystem::remove(file);
  // With the file removed the lookup falls back to the id.
  EXPECT_EQ(Revision_Text(folder), "STD_Revision");
  testsupport::Write_Text(file, StaDef_Text("fourth"));
  EXPECT_EQ(Revision_Text(folder), "fourth");

  // Damaged: none; repaired: read again.
  testsupport::Write_Text(file, "<IODDStandardDefinitions><Variable");
  // A damaged file gives no definitions, and the repaired file is read again on the next decode.
  EXPECT_EQ(Revision_Text(folder), "STD_Revision");
  testsupport::Write_Text(file, StaDef_Text("fifth"));
  EXPECT_EQ(Revision_Text(folder), "fifth");
}

// Model a changes its own copy of the definitions and is destroyed at the end of the block. Model
// b must still read the file's values.
TEST(Iodd_StandardDefinitions, OneModelCannotChangeTheDefinitionsOfTheNext) {
  Temp_Dir dir;
  const std::string folder = dir.path() + "/";
  testsupport::Write_Text(dir.file("IODD-StandardDefinitions1.1.xml"), StaDef_Text("only", "std default"));
  {
    // The file's reference lends its default to this model's standard variable.
    auto a = std::make_unique<TIODD>();
    a->StandardDef_Path = folder;
    // The menu shows V_VendorName in the identification menu. Decoding with menus set, the fourth
    // argument, lets the reference set ACME and length 5 on this model's standard variable.
    const std::string text =
        "<IODevice><DocumentInfo/><ProfileHeader><ProfileRevision>1.1</ProfileRevision></ProfileHeader>"
        "<ProfileBody><DeviceIdentity/><DeviceFunction><VariableCollection>"
        "<StdVariableRef id=\"V_VendorName\" defaultValue=\"ACME\" fixedLengthRestriction=\"5\"/>"
        "</VariableCollection><UserInterface><MenuCollection><Menu id=\"M\"><VariableRef variableId=\"V_VendorName\"/>"
        "</Menu></MenuCollection><SpecialistRoleMenuSet><IdentificationMenu menuId=\"M\"/></SpecialistRoleMenuSet>"
        "</UserInterface></DeviceFunction></ProfileBody></IODevice>";
    ASSERT_TRUE(a->Decode_IODD_Text(text, "ref.xml", false, true));
    const TVariable& sd = *a->SD_VariableCollection.Var_List.at(0);
    EXPECT_EQ(sd.DefaultValue, "ACME");
    EXPECT_EQ(sd.FixedLengthRestriction, 5);
    // A user changing its own model's copy.
    a->SD_ExtTextCol.PriLang_Values.at(0) = "changed";
    a->SD_VariableCollection.Var_List.at(0)->DataType->SimpleDataType->FixedLength = 8;
    a->SD_VariableCollection.Var_List.clear();
  }
  // Model b is decoded without menus, so its standard variable keeps the file's default and no
  // length restriction.
  auto b = Decode("edge_device.xml", false, false, folder);
  EXPECT_EQ(b->GetDesc_ExtTextCol(true, "STD_Revision"), "only");
  ASSERT_EQ(b->SD_VariableCollection.Var_List.size(), 1u);
  const TVariable& sd = *b->SD_VariableCollection.Var_List[0];
  EXPECT_EQ(sd.DefaultValue, "std default");
  EXPECT_EQ(sd.FixedLengthRestriction, -1);
  // b's fixed length is not 8, so a's write to its own copy did not carry over.
  EXPECT_EQ(sd.DataType->SimpleDataType->FixedLength, 512);
}

TEST(Iodd_StandardDefinitions, ModelsDecodedOnSeveralThreadsAtOnce) {
  // Each thread decodes with menus, which narrows and sets defaults in its
  // own copy of the standard definitions; every result must be whole.
  std::vector<std::thread> threads;
  // Threads bump the shared count at the same time, so it is atomic. It is read only after every
  // thread has joined.
  std::atomic<int> failures{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&failures, t] {
      for (int i = 0; i < 25; ++i) {
        TIODD a;
        a.StandardDef_Path = StaDef();
        // (t + i) % 2 alternates the two fixtures, so both kinds run at the same time across the
        // threads.
        const bool ok = a.Decode_IODD(Fixture((t + i) % 2 ? "iodd/edge_device.xml" : "iodd/menus_device.xml"), false, true);
        const TDataType* cmd = a.SD_DataTypeCollection.Get_DataType("STD_D_SystemCommand");
        // A missing type or simple type counts as 0 values, so a broken result shows up as a
        // failure rather than a crash.
        const size_t values = cmd && cmd->SimpleDataType ? cmd->SimpleDataType->SingleValueRange.size() : 0;
        // edge_device adds two restrictions to the one of the file, menus_device none.
        if (!ok || values != ((t + i) % 2 ? 3u : 1u) || a.SD_ExtTextCol.List_Ids.size() != 5u) ++failures;
      }
    });
  // Joins every thread before reading the failure count.
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
}

// A simple decode skips the standard definitions, DocumentInfo, data types and physical layer. The
// device's own texts are still read, since DeviceName resolves.
TEST(Iodd_StandardDefinitions, SimpleDecodeReadsNone) {
  auto a = Decode("edge_device.xml", true);
  EXPECT_TRUE(a->SD_ExtTextCol.List_Ids.empty());
  EXPECT_EQ(a->GetDesc_ExtTextCol(true, "STD_TN_SystemCommand"), "STD_TN_SystemCommand");
  EXPECT_EQ(a->GetDesc_ExtTextCol(false, a->ProfileBody.DeviceIdentity.DeviceName), "Edge Device");
  EXPECT_TRUE(a->DocumentInfo.Version.empty());
  EXPECT_TRUE(a->ProfileBody.DeviceFunction.DataTypeCollection.ListDataType.empty());
  EXPECT_TRUE(a->PhysicalLayer.BitRate.empty());
}

// ---------------------------------------------------------------------------
// Failures

TEST(Iodd_Decode, FailuresGiveFalseAndNeverThrow) {
  const struct {
    const char* file;
    bool simple;
    bool ok;
  } cases[] = {
      {"no_document_info.xml", true, true},
      {"no_document_info.xml", false, false},
      {"not_well_formed.xml", true, false},
      {"not_well_formed.xml", false, false},
      {"missing_file.xml", true, false},
      {"stadef/IODD-StandardDefinitions1.1.xml", true, false},  // not a device description
  };
  for (const auto& c : cases) {
    TIODD a;
    a.StandardDef_Path = StaDef();
    // ok starts true. If the call threw, the assignment would not happen, and the cases expected
    // to fail would report it twice.
    bool ok = true;
    EXPECT_NO_THROW(ok = a.Decode_IODD(Fixture(std::string("iodd/") + c.file), c.simple, true)) << c.file;
    EXPECT_EQ(ok, c.ok) << c.file << " simple=" << c.simple;
    if (!ok) {
      // Every failure leaves a non-empty error text.
      EXPECT_FALSE(a.Decode_Error().empty()) << c.file;
    }
  }
  // No folder is set because a simple decode reads no standard definitions.
  TIODD a;
  ASSERT_TRUE(a.Decode_IODD(Fixture("iodd/no_document_info.xml"), true, false));
  EXPECT_EQ(a.ProfileBody.DeviceIdentity.VendorName, "No Info Vendor");
  // The same model refuses a second decode, even of a file it decoded a moment ago.
  EXPECT_FALSE(a.Decode_IODD(Fixture("iodd/no_document_info.xml"), true, false));  // decoded once
}

TEST(Iodd_Decode, NumbersIgnoreTheRegionalSeparator) {
  // The locale name is copied into a string, since the pointer setlocale returns may be
  // overwritten by the next call.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  const char* comma_locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "it_IT.UTF-8"};
  bool set = false;
  // The || stops at the first locale name that can be set.
  for (const char* l : comma_locales) set = set || std::setlocale(LC_NUMERIC, l) != nullptr;
  if (!set) GTEST_SKIP() << "no locale with a decimal comma is installed";
  auto a = Decode("edge_device.xml");
  // The locale is restored right after decoding, before any expectation runs.
  std::setlocale(LC_NUMERIC, saved.c_str());
  const auto& floats = Type(*a, 5).SimpleDataType->SingleValueRange;
  EXPECT_FLOAT_EQ(std::get<TFloat32ValueRangeT>(floats[0]).Value, 150.0f);
  EXPECT_FLOAT_EQ(std::get<TFloat32ValueRangeT>(floats[1]).LowerValue, -0.25f);
}

// Parse_Float accepts a comma or a point, exponents and surrounding blanks. It rejects empty text,
// trailing junk, nan, infinities and values beyond the float range, such as 1e39. Parse_Int32
// accepts a sign and leading but not trailing blanks, and reads hex after "0x" or "$", so "$1F"
// gives 31. It rejects decimals and values beyond 32 bits.
TEST(Iodd_Decode, NumberTexts) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } floats[] = {{"1.5", true, 1.5}, {"1,5", true, 1.5}, {"-2e3", true, -2000}, {" 7 ", true, 7},
                {"", false, 0},     {"abc", false, 0},  {"1.5x", false, 0},    {"nan", false, 0},
                {"inf", false, 0},  {"-INF", false, 0}, {"1e999", false, 0},   {"1e39", false, 0}};
  for (const auto& c : floats) {
    double v = 0;
    // The value is only compared when parsing succeeded. On failure it is left unchecked.
    EXPECT_EQ(iodd::Parse_Float(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  const struct {
    const char* text;
    bool ok;
    int value;
  } ints[] = {{"12", true, 12},   {"+3", true, 3},   {" -4", true, -4}, {"-4 ", false, 0},
              {"1.0", false, 0},  {"0x10", true, 16}, {"$1F", true, 31}, {"", false, 0},
              {"99999999999", false, 0}};
  for (const auto& c : ints) {
    int v = 0;
    EXPECT_EQ(iodd::Parse_Int32(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(Iodd_Decode, FloatValuesThatAreNoFiniteNumberTakeTheDefault) {
  // Float values that are not finite numbers each take 0 but keep their entry, so three entries
  // remain. The comma in "1,25" is still read as a decimal separator.
  const std::string types =
      "<DatatypeCollection><Datatype id=\"D_F\" xsi:type=\"Float32T\">"
      "<SingleValue value=\"nan\"/><SingleValue value=\"1,25\"/>"
      "<ValueRange lowerValue=\"-inf\" upperValue=\"1e999\"/></Datatype></DatatypeCollection>";
  TIODD a;
  a.StandardDef_Path = StaDef();
  ASSERT_TRUE(a.Decode_IODD_Text(Device_Text("<ProfileRevision>1.1</ProfileRevision>", types), "f.xml", false, false));
  const auto& values = Type(a, 0).SimpleDataType->SingleValueRange;
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(std::get<TFloat32ValueRangeT>(values[0]).Value, 0.0f);
  EXPECT_EQ(std::get<TFloat32ValueRangeT>(values[1]).Value, 1.25f);
  EXPECT_EQ(std::get<TFloat32ValueRangeT>(values[2]).LowerValue, 0.0f);
  EXPECT_EQ(std::get<TFloat32ValueRangeT>(values[2]).UpperValue, 0.0f);
}

}  // namespace

namespace {

// Every element and attribute of a document, in document order.
void Collect_Nodes(pugi::xml_node n, std::vector<pugi::xml_node>& elements) {
  // Walks the tree depth-first, adding each element before its children. Text, comment and other
  // nodes are skipped.
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) {
      elements.push_back(c);
      Collect_Nodes(c, elements);
    }
}

// Damaged variants of the hand-written files (an element or attribute
// removed, an attribute given a strange value) decode in every mode without
// a crash; a damaged file may fail, but never throws.
TEST(Iodd_Decode, DamagedVariantsNeverCrash) {
  // The odd values include the 32-bit limits, an overflowing number, an overflowing float, blanks,
  // and ids and type names that exist in the fixtures.
  const char* odd_values[] = {"", "-1", "x", "99999999999999999999", "1e999", " ", "-2147483648", "2147483647",
                              "V_SystemCommand", "STD_D_Locks", "M_Cyc1", "true", "RecordT", "ArrayT"};
  // A fixed seed makes every run produce the same variants, so a failure names a round that can be
  // reproduced.
  std::mt19937 rng(20240824);
  for (const char* file : {"edge_device.xml", "menus_device.xml"}) {
    const std::string text = testsupport::Read_Text(Fixture(std::string("iodd/") + file));
    for (int round = 0; round < 300; ++round) {
      pugi::xml_document doc;
      // The text is parsed again each round, so damage never carries over from one round to the
      // next.
      ASSERT_TRUE(doc.load_string(text.c_str()));
      std::vector<pugi::xml_node> elements;
      Collect_Nodes(doc, elements);
      for (int k = 0; k < 3; ++k) {
        // Each round makes three random changes: remove an element, remove an element's first
        // attribute, or replace some attribute values.
        pugi::xml_node e = elements[rng() % elements.size()];
        if (!e.parent()) continue;
        switch (rng() % 3) {
          case 0:
            // The root element is never removed. After a removal the element list is rebuilt,
            // because it would still hold nodes from the removed subtree.
            if (e != doc.document_element()) {
              e.parent().remove_child(e);
              elements.clear();
              Collect_Nodes(doc, elements);
            }
            break;
          case 1:
            if (pugi::xml_attribute a = e.first_attribute()) e.remove_attribute(a);
            break;
          default:
            // Each attribute of the chosen element is replaced with a chance of one in two.
            for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute())
              if (rng() % 2) a.set_value(odd_values[rng() % std::size(odd_values)]);
        }
      }
      // The damaged document is saved to text and decoded in three modes: simple, full, and full
      // with menus.
      std::ostringstream out;
      doc.save(out);
      for (int mode = 0; mode < 3; ++mode) {
        TIODD a;
        a.StandardDef_Path = StaDef();
        // Only the absence of an exception is checked. Whether the decode succeeds is not.
        EXPECT_NO_THROW(a.Decode_IODD_Text(out.str(), file, mode == 0, mode == 2)) << file << " round " << round;
      }
    }
  }
}

}  // namespace
