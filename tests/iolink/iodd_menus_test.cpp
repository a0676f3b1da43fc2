// User-interface menus and the device values collected from the role menus.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "iolink/UIOLink_IODD_Decode.h"
#include "support/Test_Support.h"

using testsupport::Fixture;

namespace {

// Decodes the menu fixture after setting the standard-definition folder; menus switches the
// menu-value mode, which fills MenuSRSet (left null when false, as shown below).
std::unique_ptr<TIODD> Decode_Menus(bool menus = true) {
  auto a = std::make_unique<TIODD>();
  a->StandardDef_Path = Fixture("iodd/stadef") + "/";
  // Returned on the heap so the tests can compare pointers into the decoded object for its whole
  // lifetime.
  EXPECT_TRUE(a->Decode_IODD(Fixture("iodd/menus_device.xml"), false, menus)) << a->Decode_Error();
  return a;
}

// Linear search of the collected values by variable id and sub-index; an empty sub means the whole
// variable, and nullptr means it was not collected.
const TMenuSetVar* Value(const TIODD& a, const std::string& id, const std::string& sub = "") {
  for (const auto& v : a.MenuSRSet->ListVar)
    if (v->VariableID == id && v->SubIndex == sub) return v.get();
  return nullptr;
}

// Same search, but returns the index in ListVar, or -1, so tests can check collection order and
// the IndexVar of buttons.
int Position(const TIODD& a, const std::string& id, const std::string& sub = "") {
  const auto& l = a.MenuSRSet->ListVar;
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i]->VariableID == id && l[i]->SubIndex == sub) return static_cast<int>(i);
  return -1;
}

// An element of a record or array without sub-index access, read within the whole variable.
struct Element_Case {
  const char* id;
  const char* sub;
  int len;     // bytes of the whole variable
  int offset;  // bit offset of the element in it
  // Bit length of the element itself.
  int bits;
};

// Checks that an element is read inside its whole variable: no sub-index access, the byte length
// of the whole variable, the element's bit offset and its bit length.
void Expect_Element(const TMenuSetVar& v, const Element_Case& c) {
  EXPECT_FALSE(v.SubIndexAccessSup) << c.id << "/" << c.sub;
  EXPECT_EQ(v.SubIndexAccessSupLen, c.len) << c.id << "/" << c.sub;
  EXPECT_EQ(v.SubIndexAccSupBitOffset, c.offset) << c.id << "/" << c.sub;
  EXPECT_EQ(v.BitLenght, c.bits) << c.id << "/" << c.sub;
}

// Without menu mode the menus are still decoded; each entry of MenuVariableRef_List is a variant
// holding a variable reference, a record-item reference or a menu reference.
TEST(Iodd_Menus, MenusAreReadInDocumentOrder) {
  auto a = Decode_Menus(false);
  EXPECT_EQ(a->MenuSRSet, nullptr);  // no values without the menu mode
  const auto& menus = a->ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List;
  ASSERT_EQ(menus.size(), 9u);
  EXPECT_EQ(menus[0]->Id, "M_Ident");
  EXPECT_EQ(menus[0]->Name, "T_MIdent");
  EXPECT_EQ(menus[0]->MenuVariableRef_List.size(), 11u);

  const TMenu& param = *menus[1];
  ASSERT_EQ(param.MenuVariableRef_List.size(), 8u);
  const auto& rir = std::get<TMenuRecordItemRef>(param.MenuVariableRef_List[4]);
  EXPECT_EQ(rir.VariableId, "V_Rec20");
  EXPECT_EQ(rir.SubIndex, "2");
  const auto& mref = std::get<TMenuref>(param.MenuVariableRef_List[5]);
  EXPECT_EQ(mref.MenuId, "M_Sub");
  EXPECT_TRUE(mref.ConditionPresent);
  EXPECT_EQ(mref.CondVarId, "V_Cond");
  // A condition without a sub-index keeps an empty CondSubInd.
  EXPECT_EQ(mref.CondSubInd, "");
  EXPECT_EQ(mref.CondValue, "1");
  EXPECT_FALSE(std::get<TMenuref>(param.MenuVariableRef_List[6]).ConditionPresent);

  const auto& btn_ref = std::get<TMenuVariableRef>(menus[2]->MenuVariableRef_List[2]);
  ASSERT_NE(btn_ref.Button, nullptr);
  EXPECT_EQ(btn_ref.Button->buttonValue, "True");
  EXPECT_EQ(btn_ref.Button->Description, "T_BtnOn");
  EXPECT_EQ(btn_ref.Button->ActionStartMessage, "T_BtnMsg");

  // Scaling and format attributes of a process-data reference are kept as their text.
  const auto& pd = std::get<TMenuVariableRef>(menus[8]->MenuVariableRef_List[0]);
  EXPECT_EQ(pd.Gradient, "0.5");
  EXPECT_EQ(pd.Offset, "-3");
  EXPECT_EQ(pd.UnitCode, "1001");
  EXPECT_EQ(pd.DisplayFormat, "Dec.2");
}

// Get_AccessRights maps the restriction text: " rw " still gives Read Write despite its spaces,
// while an absent or unknown restriction gives an empty text.
TEST(Iodd_Menus, AccessRestrictionTexts) {
  auto a = Decode_Menus(false);
  const TMenu& pd = *a->ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List[8];
  EXPECT_EQ(std::get<TMenuVariableRef>(pd.MenuVariableRef_List[0]).Get_AccessRights(), "Read Write");  // " rw "
  EXPECT_EQ(std::get<TMenuVariableRef>(pd.MenuVariableRef_List[1]).Get_AccessRights(), "");           // none
  EXPECT_EQ(std::get<TMenuRecordItemRef>(pd.MenuVariableRef_List[2]).Get_AccessRights(), "Write Only");
  EXPECT_EQ(std::get<TMenuRecordItemRef>(pd.MenuVariableRef_List[3]).Get_AccessRights(), "");  // "xx"
  TMenuVariableRef ro;
  ro.AccessRightRestriction = "ro";
  EXPECT_EQ(ro.Get_AccessRights(), "Read Only");
}

// Any letter case of true/false maps to 1/0 and decimal integers, negative ones too, are parsed;
// text, an empty value and 4294967296 all give 0.
TEST(Iodd_Menus, ButtonValues) {
  const struct {
    const char* text;
    int64_t value;
  } cases[] = {{"true", 1}, {"TRUE", 1}, {"True", 1},         {"false", 0}, {"FaLsE", 0},
               {"7", 7},    {"-2", -2},  {"abc", 0},          {"", 0},      {"4294967296", 0}};
  for (const auto& c : cases) {
    TMenuButton b;
    b.buttonValue = c.text;
    EXPECT_EQ(b.GetBtnValue(), c.value) << c.text;
  }
}

// Scaling is looked up from the menu references: simple selects the whole process data, in picks
// input or output, and sub names a record item.
TEST(Iodd_Menus, ScalingOfProcessDataFromTheMenus) {
  auto a = Decode_Menus(false);
  TProcessDataInOut io;
  const struct {
    bool simple;
    bool in;
    const char* sub;
    const char* gradient;
    const char* offset;
    const char* unit;
  } cases[] = {
      {true, true, "", "2", "", ""},  // the last reference wins, also with absent attributes
      {false, true, "2", "0.1", "4", "1010"},
      {false, true, "3", "1", "0", ""},
      {true, false, "", "1", "0", ""},
      {false, false, "1", "3", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(io.Get_Gradient(a.get(), c.simple, c.in, c.sub), c.gradient) << c.simple << c.in << c.sub;
    EXPECT_EQ(io.Get_Offset(a.get(), c.simple, c.in, c.sub), c.offset) << c.simple << c.in << c.sub;
    EXPECT_EQ(io.Get_UnitCode(a.get(), c.simple, c.in, c.sub), c.unit) << c.simple << c.in << c.sub;
  }
  // A file without any menu reference to the process data.
  TIODD bare;
  bare.StandardDef_Path = Fixture("iodd/stadef") + "/";
  ASSERT_TRUE(bare.Decode_IODD(Fixture("iodd/edge_device.xml"), false, false));
  EXPECT_EQ(io.Get_Gradient(&bare, true, true, ""), "1");
  EXPECT_EQ(io.Get_Offset(&bare, true, true, ""), "0");
  EXPECT_EQ(io.Get_UnitCode(&bare, true, true, ""), "");
}

// ListVar holds each value once, while each ListObj list keeps one entry per reference met in its
// role menu.
TEST(Iodd_Menus, RoleMenuIdsAndListSizes) {
  auto a = Decode_Menus();
  ASSERT_NE(a->MenuSRSet, nullptr);
  const TMenuSet& s = *a->MenuSRSet;
  EXPECT_EQ(s.Ident_MenuId, "M_Ident");
  EXPECT_EQ(s.Param_MenuId, "M_Param");
  EXPECT_EQ(s.Obser_MenuId, "M_Obser");
  EXPECT_EQ(s.Diagn_MenuId, "M_Diag");
  EXPECT_EQ(s.ListVar.size(), 25u);
  EXPECT_EQ(s.ListBtn.size(), 5u);
  EXPECT_EQ(s.ListObjIdent.size(), 10u);  // the unknown variable is skipped
  EXPECT_EQ(s.ListObjParam.size(), 17u);
  EXPECT_EQ(s.ListObjObser.size(), 0u);  // observation collects conditions only
  EXPECT_EQ(s.ListObjDiagn.size(), 2u);
}

// V_A sits in both the identification and the parameter menu but is collected once; both role
// lists point at the same object, tied to its variable and simple type.
TEST(Iodd_Menus, ValueInTwoRoleMenusIsCollectedOnce) {
  auto a = Decode_Menus();
  const TMenuSet& s = *a->MenuSRSet;
  const TMenuSetVar* v = Value(*a, "V_A");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Position(*a, "V_A"), 0);
  EXPECT_EQ(s.ListObjIdent[0].Var, v);
  EXPECT_EQ(s.ListObjParam[0].Var, v);
  EXPECT_EQ(v->RealVar, a->ProfileBody.DeviceFunction.VariableCollection.Get_Variables_IDs("V_A"));
  EXPECT_EQ(v->SDT, a->ProfileBody.DeviceFunction.DataTypeCollection.Get_DataType("D_U8")->SimpleDataType.get());
  // A record item already collected through its whole record is listed again, not copied.
  EXPECT_EQ(s.ListObjParam[9].Var, Value(*a, "V_Rec20", "2"));
}

// The menu reference to V_VendorName resolves to the standard-definition variable; its default
// ACME is stored on that variable and copied into the collected value.
TEST(Iodd_Menus, StandardReferenceLendsDefaultAndLengthToTheStandardVariable) {
  auto a = Decode_Menus();
  const TMenuSetVar* vendor = Value(*a, "V_VendorName");
  ASSERT_NE(vendor, nullptr);
  const TVariable* sd = a->SD_VariableCollection.Var_List[static_cast<size_t>(a->Find_Var_SD("V_VendorName"))].get();
  EXPECT_EQ(vendor->RealVar, sd);
  EXPECT_EQ(sd->DefaultValue, "ACME");
  EXPECT_EQ(std::get<std::string>(vendor->Value), "ACME");
  const TVariable* arr = a->SD_VariableCollection.Var_List[static_cast<size_t>(a->Find_Var_SD("V_ArrStd"))].get();
  EXPECT_EQ(arr->FixedLengthRestriction, 2);
}

// The fixed-length restriction of 2 wins over the array count of 4, so only sub-indices 1 and 2
// exist.
TEST(Iodd_Menus, ArraysAndRecordsAreCollectedPerElement) {
  auto a = Decode_Menus();
  // Array of 4 with a fixed-length restriction of 2: two values.
  ASSERT_NE(Value(*a, "V_ArrStd", "1"), nullptr);
  ASSERT_NE(Value(*a, "V_ArrStd", "2"), nullptr);
  EXPECT_EQ(Value(*a, "V_ArrStd", "3"), nullptr);
  EXPECT_TRUE(Value(*a, "V_ArrStd", "1")->SubIndexAccessSup);
  EXPECT_EQ(Value(*a, "V_ArrStd", "2")->BitLenght, 8);

  // Record of 20 bits without sub-index access; array of 3 x 12 bits likewise.
  const Element_Case cases[] = {
      {"V_Rec20", "1", 3, 8, 12}, {"V_Rec20", "2", 3, 0, 0}, {"V_Rec20", "3", 3, 20, 4},
      {"V_Arr3", "1", 6, 0, 12},  {"V_Arr3", "2", 6, 12, 12}, {"V_Arr3", "3", 6, 24, 12},
  };
  for (const auto& c : cases) {
    const TMenuSetVar* v = Value(*a, c.id, c.sub);
    ASSERT_NE(v, nullptr) << c.id << "/" << c.sub;
    Expect_Element(*v, c);
    ASSERT_NE(v->SDT, nullptr) << c.id << "/" << c.sub;
    EXPECT_EQ(v->SDT->ActualSimpleDataType, asdtUIntegerT) << c.id << "/" << c.sub;
  }
  // Elements are collected back to back: the record at 10 to 12, the array at 13 to 15, the
  // standard array from 16.
  EXPECT_EQ(Position(*a, "V_Rec20", "1"), 10);
  EXPECT_EQ(Position(*a, "V_Arr3", "1"), 13);
  EXPECT_EQ(Position(*a, "V_ArrStd", "1"), 16);
  // The record item naming a standard type takes that type.
  EXPECT_EQ(Value(*a, "V_Rec20", "3")->SDT, a->SD_DataTypeCollection.Get_DataType("STD_D_Shared")->SimpleDataType.get());
  // Record defaults: only items with a RecordItemInfo default get a value.
  EXPECT_EQ(std::get<int64_t>(Value(*a, "V_Rec20", "1")->Value), 9);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Value(*a, "V_Rec20", "2")->Value));
  EXPECT_EQ(std::get<int64_t>(Value(*a, "V_Rec20", "3")->Value), 2);
}

// A single record item of the 16-bit lock record is collected as a boolean inside the 2-byte whole
// variable.
TEST(Iodd_Menus, RecordItemReferences) {
  auto a = Decode_Menus();
  const TMenuSetVar* lock = Value(*a, "V_DeviceAccessLocks", "2");
  ASSERT_NE(lock, nullptr);
  ASSERT_NE(lock->SDT, nullptr);
  EXPECT_EQ(lock->SDT->ActualSimpleDataType, asdtBooleanT);
  EXPECT_FALSE(lock->SubIndexAccessSup);
  EXPECT_EQ(lock->SubIndexAccessSupLen, 2);
  EXPECT_EQ(lock->SubIndexAccSupBitOffset, 1);  // the second lock's bit in the 16-bit record
  // A sub-index that is not a number is still collected and listed in the diagnosis menu, but with
  // no type.
  const TMenuSetVar* bad = Value(*a, "V_DeviceAccessLocks", "x");
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->SDT, nullptr);  // the sub-index is no number
  EXPECT_EQ(a->MenuSRSet->ListObjDiagn[0].Var, lock);
  EXPECT_EQ(a->MenuSRSet->ListObjDiagn[1].Var, bad);
}

// Four buttons on V_Btn each keep V_Btn's index in ListVar and their parsed value, 1, 0, 7 and 0;
// parameter entries 12 to 15 hold the button with no value.
TEST(Iodd_Menus, ButtonsWriteTheirValueInsteadOfListingIt) {
  auto a = Decode_Menus();
  const TMenuSet& s = *a->MenuSRSet;
  const int btn_var = Position(*a, "V_Btn");
  ASSERT_GE(btn_var, 0);
  const int64_t expected[] = {1, 0, 7, 0};
  ASSERT_GE(s.ListBtn.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s.ListBtn[i]->IndexVar, btn_var);
    EXPECT_EQ(s.ListBtn[i]->btnValue, expected[i]);
    EXPECT_EQ(s.ListObjParam[12 + i].Btn, s.ListBtn[i].get());
    EXPECT_EQ(s.ListObjParam[12 + i].Var, nullptr);
  }
  // V_Btn itself is never listed as a value in the parameter menu.
  for (const TMenuObjRef& o : s.ListObjParam) EXPECT_NE(o.Var, Value(*a, "V_Btn"));
  // "V_SystemCommand" is 8 bits whatever its type says; its button writes 130.
  EXPECT_EQ(s.ListBtn[4]->IndexVar, Position(*a, "V_SystemCommand"));
  EXPECT_EQ(s.ListBtn[4]->btnValue, 130);
  EXPECT_EQ(Value(*a, "V_SystemCommand")->BitLenght, 8);
}

// V_Cond is listed once at position 2 and that same entry carries the condition mark.
TEST(Iodd_Menus, ConditionsMarkValuesAndCyclesEnd) {
  auto a = Decode_Menus();
  const TMenuSet& s = *a->MenuSRSet;
  // The condition on a variable that is also listed marks that single entry.
  EXPECT_TRUE(Value(*a, "V_Cond")->Condition);
  EXPECT_EQ(Position(*a, "V_Cond"), 2);
  // A condition with a sub-index is a value of its own; its menu is missing.
  ASSERT_NE(Value(*a, "V_Cond", "1"), nullptr);
  EXPECT_TRUE(Value(*a, "V_Cond", "1")->Condition);
  // The observation menu collects the condition of its sub-menu only.
  const TMenuSetVar* only = Value(*a, "V_CondOnly");
  ASSERT_NE(only, nullptr);
  EXPECT_TRUE(only->Condition);
  EXPECT_EQ(only->BitLenght, 8);
  // V_CondOnly is a value only as a condition: it appears in no role list.
  for (const auto* list : {&s.ListObjIdent, &s.ListObjParam, &s.ListObjDiagn})
    for (const TMenuObjRef& o : *list) EXPECT_NE(o.Var, only);
  EXPECT_FALSE(Value(*a, "V_A")->Condition);
}

// BitLenght stays 0 for booleans, floats and texts; an unparsable integer default gives 0 but
// keeps its 16 bits, and no default leaves monostate.
TEST(Iodd_Menus, DefaultValuesByType) {
  auto a = Decode_Menus();
  const struct {
    const char* id;
    TMenuValue value;
    int bits;
  } cases[] = {
      {"V_A", int64_t{5}, 8},
      {"V_Cond", std::monostate{}, 8},
      {"V_Bool1", true, 0},
      {"V_BoolT", true, 0},
      {"V_BoolX", false, 0},
      {"V_Bool0", false, 0},
      {"V_B", true, 0},
      {"V_Float", 25.0, 0},
      {"V_IntBad", int64_t{0}, 16},
      {"V_Text", std::string("hello"), 0},
  };
  for (const auto& c : cases) {
    const TMenuSetVar* v = Value(*a, c.id);
    ASSERT_NE(v, nullptr) << c.id;
    EXPECT_EQ(v->Value, c.value) << c.id;
    EXPECT_EQ(v->BitLenght, c.bits) << c.id;
    EXPECT_FALSE(v->WriteVar) << c.id;
  }
}

// A generated device description with the given menus.
std::string Menu_Device(const std::string& variables, const std::string& menus, const std::string& types = "") {
  // Both role menus point at M0, so every value met from M0 lands in the identification and the
  // parameter list.
  return "<IODevice xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><DocumentInfo version=\"1\"/>"
         "<ProfileHeader><ProfileRevision>1.1</ProfileRevision></ProfileHeader><ProfileBody>"
         "<DeviceIdentity vendorId=\"1\" deviceId=\"1\"/><DeviceFunction><DatatypeCollection>" +
         types + "</DatatypeCollection><VariableCollection>" + variables +
         "</VariableCollection><UserInterface><MenuCollection>" + menus +
         "</MenuCollection><SpecialistRoleMenuSet><IdentificationMenu menuId=\"M0\"/>"
         "<ParameterMenu menuId=\"M0\"/></SpecialistRoleMenuSet></UserInterface></DeviceFunction>"
         "</ProfileBody></IODevice>";
}

// The last menu refers to M300, which does not exist; walking stops at the depth cap, so ListVar
// holds IODD_Max_Menu_Depth + 1 variables.
TEST(Iodd_Menus, CraftedMenuGraphsTerminate) {
  const std::string u8 = "<Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>";
  // A chain of 300 menus, each with its own variable.
  std::string vars, menus;
  for (int i = 0; i < 300; ++i) {
    const std::string n = std::to_string(i);
    vars += "<Variable id=\"V" + n + "\" index=\"" + std::to_string(64 + i) + "\" accessRights=\"rw\">" + u8 + "</Variable>";
    menus += "<Menu id=\"M" + n + "\"><VariableRef variableId=\"V" + n + "\"/><MenuRef menuId=\"M" +
             std::to_string(i + 1) + "\"/></Menu>";
  }
  {
    TIODD a;
    ASSERT_TRUE(a.Decode_IODD_Text(Menu_Device(vars, menus), "chain.xml", false, true));
    EXPECT_EQ(a.MenuSRSet->ListVar.size(), static_cast<size_t>(IODD_Max_Menu_Depth + 1));
  }
  // 40 levels, each menu referring twice to the next: 2^40 paths without a visited set.
  vars = "<Variable id=\"V\" index=\"64\" accessRights=\"rw\">" + u8 + "</Variable>";
  menus.clear();
  for (int i = 0; i < 40; ++i) {
    const std::string next = "M" + std::to_string(i + 1);
    menus += "<Menu id=\"M" + std::to_string(i) + "\"><VariableRef variableId=\"V\"/><MenuRef menuId=\"" + next +
             "\"/><MenuRef menuId=\"" + next + "\"/><MenuRef menuId=\"M0\"/></Menu>";
  }
  // Walked path by path, this would not end within the test command's limit.
  TIODD b;
  ASSERT_TRUE(b.Decode_IODD_Text(Menu_Device(vars, menus), "diamond.xml", false, true));
  EXPECT_EQ(b.MenuSRSet->ListVar.size(), 1u);
  EXPECT_EQ(b.MenuSRSet->ListObjIdent.size(), 40u);  // each menu once per role
  EXPECT_EQ(b.MenuSRSet->ListObjParam.size(), 40u);
}

// A count of two billion is cut to 65535 elements, the last with sub-index 65535.
TEST(Iodd_Menus, AbsurdArrayCountIsCapped) {
  const std::string types =
      "<Datatype id=\"D_Huge\" xsi:type=\"ArrayT\" count=\"2000000000\" subindexAccessSupported=\"false\">"
      "<SimpleDatatype xsi:type=\"BooleanT\"/></Datatype>";
  const std::string vars = "<Variable id=\"V\" index=\"64\" accessRights=\"rw\"><DatatypeRef datatypeId=\"D_Huge\"/></Variable>";
  const std::string menus = "<Menu id=\"M0\"><VariableRef variableId=\"V\"/></Menu>";
  TIODD a;
  ASSERT_TRUE(a.Decode_IODD_Text(Menu_Device(vars, menus, types), "huge.xml", false, true));
  EXPECT_EQ(a.MenuSRSet->ListVar.size(), 65535u);
  EXPECT_EQ(a.MenuSRSet->ListVar.back()->SubIndex, "65535");
}

// A menu that refers a thousand times to an array of 65535 elements, in both
// role menus: each role's list stops at its cap, the values are collected once.
TEST(Iodd_Menus, RepeatedReferencesToAHugeArrayStopAtTheCap) {
  const std::string types =
      "<Datatype id=\"D_Big\" xsi:type=\"ArrayT\" count=\"65535\"><SimpleDatatype xsi:type=\"BooleanT\"/></Datatype>";
  const std::string vars = "<Variable id=\"V\" index=\"64\" accessRights=\"rw\"><DatatypeRef datatypeId=\"D_Big\"/></Variable>";
  std::string menu = "<Menu id=\"M0\">";
  for (int i = 0; i < 1000; ++i) menu += "<VariableRef variableId=\"V\"/>";
  menu += "</Menu>";
  TIODD a;
  ASSERT_TRUE(a.Decode_IODD_Text(Menu_Device(vars, menu, types), "repeat.xml", false, true));
  EXPECT_EQ(a.MenuSRSet->ListVar.size(), 65535u);
  EXPECT_EQ(a.MenuSRSet->ListObjIdent.size(), IODD_Max_Menu_Values);
  EXPECT_EQ(a.MenuSRSet->ListObjParam.size(), IODD_Max_Menu_Values);
  // Each further reference lists the elements again in order, up to the cap.
  EXPECT_EQ(a.MenuSRSet->ListObjIdent[65535].Var, a.MenuSRSet->ListVar[0].get());
  EXPECT_EQ(a.MenuSRSet->ListObjParam[2 * 65535 + 7].Var, a.MenuSRSet->ListVar[7].get());
  // The last entry is number IODD_Max_Menu_Values - 1, which maps to element IODD_Max_Menu_Values
  // % 65535 - 1.
  EXPECT_EQ(a.MenuSRSet->ListObjIdent.back().Var, a.MenuSRSet->ListVar[IODD_Max_Menu_Values % 65535 - 1].get());
}

// An item referenced alone in a record or array without sub-index access is
// cut from the whole variable at its own bit offset: the live data view reads
// and writes the whole variable and must not take another item's bits.
TEST(Iodd_Menus, RecordItemReferenceWithoutSubIndexAccessKeepsTheItemOffset) {
  const std::string types =
      "<Datatype id=\"D_Rec\" xsi:type=\"RecordT\" bitLength=\"20\" subindexAccessSupported=\"false\">"
      "<RecordItem subindex=\"1\" bitOffset=\"8\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"12\"/></RecordItem>"
      "<RecordItem subindex=\"2\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></RecordItem>"
      "</Datatype>"
      "<Datatype id=\"D_Arr\" xsi:type=\"ArrayT\" count=\"3\" subindexAccessSupported=\"false\">"
      "<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"12\"/></Datatype>";
  const std::string vars =
      "<Variable id=\"V_Rec\" index=\"64\" accessRights=\"rw\"><DatatypeRef datatypeId=\"D_Rec\"/></Variable>"
      "<Variable id=\"V_Arr\" index=\"65\" accessRights=\"rw\"><DatatypeRef datatypeId=\"D_Arr\"/></Variable>";
  // The menu reference to M_None points to no menu, yet its condition value V_Arr/2 is still
  // collected, last and with the condition mark.
  const std::string menus =
      "<Menu id=\"M0\"><RecordItemRef variableId=\"V_Rec\" subindex=\"1\"/>"
      "<RecordItemRef variableId=\"V_Rec\" subindex=\"2\"/>"
      "<RecordItemRef variableId=\"V_Arr\" subindex=\"3\"/>"
      "<RecordItemRef variableId=\"V_Rec\" subindex=\"9\"/>"
      "<MenuRef menuId=\"M_None\"><Condition variableId=\"V_Arr\" subindex=\"2\" value=\"1\"/></MenuRef></Menu>";
  TIODD a;
  ASSERT_TRUE(a.Decode_IODD_Text(Menu_Device(vars, menus, types), "items.xml", false, true));
  const struct {
    const char* id;
    const char* sub;
    int len;     // bytes of the whole variable
    int offset;  // bit offset of the item in it
  } cases[] = {
      {"V_Rec", "1", 3, 8},
      {"V_Rec", "2", 3, 0},
      {"V_Arr", "3", 6, 24},  // three elements of 12 bits: 2 bytes each
      {"V_Rec", "9", 3, 0},   // no such item
      {"V_Arr", "2", 6, 12},  // the value of a menu condition
  };
  const auto& l = a.MenuSRSet->ListVar;
  ASSERT_EQ(l.size(), 5u);
  EXPECT_TRUE(l[4]->Condition);
  for (size_t i = 0; i < 5; ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(l[i]->VariableID, c.id);
    EXPECT_EQ(l[i]->SubIndex, c.sub);
    EXPECT_FALSE(l[i]->SubIndexAccessSup) << c.id << "/" << c.sub;
    EXPECT_EQ(l[i]->SubIndexAccessSupLen, c.len) << c.id << "/" << c.sub;
    EXPECT_EQ(l[i]->SubIndexAccSupBitOffset, c.offset) << c.id << "/" << c.sub;
  }
  EXPECT_EQ(l[3]->SDT, nullptr);
}

// Elements of types without a bitLength attribute still have their length:
// a float array without sub-index access spans 4 bytes per element.
TEST(Iodd_Menus, ArrayElementsWithoutBitLengthAttributeTakeTheirTypeLength) {
  const std::string types =
      "<Datatype id=\"D_F\" xsi:type=\"ArrayT\" count=\"3\" subindexAccessSupported=\"false\">"
      "<SimpleDatatype xsi:type=\"Float32T\"/></Datatype>"
      "<Datatype id=\"D_T\" xsi:type=\"ArrayT\" count=\"2\" subindexAccessSupported=\"false\">"
      "<SimpleDatatype xsi:type=\"TimeSpanT\"/></Datatype>";
  const std::string vars =
      "<Variable id=\"V_F\" index=\"64\" accessRights=\"rw\"><DatatypeRef datatypeId=\"D_F\"/></Variable>"
      "<Variable id=\"V_T\" index=\"65\" accessRights=\"rw\"><DatatypeRef datatypeId=\"D_T\"/></Variable>";
  const std::string menus =
      "<Menu id=\"M0\"><VariableRef variableId=\"V_F\"/><RecordItemRef variableId=\"V_T\" subindex=\"2\"/></Menu>";
  TIODD a;
  ASSERT_TRUE(a.Decode_IODD_Text(Menu_Device(vars, menus, types), "floats.xml", false, true));
  const Element_Case cases[] = {
      {"V_F", "1", 12, 0, 32}, {"V_F", "2", 12, 32, 32}, {"V_F", "3", 12, 64, 32}, {"V_T", "2", 16, 64, 64},
  };
  const auto& l = a.MenuSRSet->ListVar;
  ASSERT_EQ(l.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(l[i]->VariableID, c.id);
    EXPECT_EQ(l[i]->SubIndex, c.sub);
    Expect_Element(*l[i], c);
  }
}

// A user interface without a role menu set still creates MenuSRSet, with empty menu ids and no
// values; without a user interface it stays null.
TEST(Iodd_Menus, UserInterfaceWithoutRoleMenuSet) {
  TIODD a;
  const std::string text =
      "<IODevice><DocumentInfo/><ProfileBody><DeviceIdentity/><DeviceFunction><UserInterface>"
      "<MenuCollection><Menu id=\"M\"/></MenuCollection></UserInterface></DeviceFunction></ProfileBody></IODevice>";
  ASSERT_TRUE(a.Decode_IODD_Text(text, "m.xml", false, true));
  ASSERT_NE(a.MenuSRSet, nullptr);
  EXPECT_EQ(a.MenuSRSet->Param_MenuId, "");
  EXPECT_TRUE(a.MenuSRSet->ListVar.empty());
  TIODD none;
  ASSERT_TRUE(none.Decode_IODD_Text("<IODevice><DocumentInfo/><ProfileBody/></IODevice>", "n.xml", false, true));
  EXPECT_EQ(none.MenuSRSet, nullptr);
}

}  // namespace
