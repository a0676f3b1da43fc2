// IO-Link unit codes: the two lookups and the table against the standard
// unit definitions.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "devicelink/UIOLink_UnitList.h"
#include "support/Test_Support.h"

// Each code inside the table that has a symbol gives that symbol; any other text comes back
// unchanged. 1521, 1530 and 1550 lie in the empty stretch checked below, "1001 " is not trimmed,
// and "999", "-1" and "abc" are not codes.
TEST(UnitCodes, TextLookupGivesSymbolOrTheTextItself) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"1001", "°C"}, {"1342", "%"}, {"1002", "°F"}, {"1000", "K"}, {"1010", "m"}, {"1013", "mm"},
      {"1054", "s"}, {"1133", "kPa"}, {"1209", "A"}, {"1240", "V"}, {"1520", "kL/d"}, {"1551", "S/cm"},
      {"1565", "mg/l"}, {"1530", "1530"}, {"1521", "1521"}, {"1550", "1550"}, {"999", "999"}, {"abc", "abc"},
      {"", ""}, {"1567", "1567"}, {"1001 ", "1001 "}, {"-1", "-1"}};
  for (const auto& c : cases) EXPECT_EQ(Unit_Code_Symbol(c.in), c.out) << c.in;
}

// Unlike the text lookup, a code with no symbol gives an empty string. That covers codes below the
// table, the empty stretch, 1418, and 1567, which follows 1566, the last code with a symbol here.
TEST(UnitCodes, IntegerLookupIsEmptyOutsideTheTable) {
  EXPECT_EQ(Unit_Code_Symbol_Int(1001), "°C");
  EXPECT_EQ(Unit_Code_Symbol_Int(1342), "%");
  EXPECT_EQ(Unit_Code_Symbol_Int(1530), "");
  EXPECT_EQ(Unit_Code_Symbol_Int(999), "");
  EXPECT_EQ(Unit_Code_Symbol_Int(0), "");
  EXPECT_NE(Unit_Code_Symbol_Int(1566), "");
  EXPECT_EQ(Unit_Code_Symbol_Int(1567), "");
  EXPECT_EQ(Unit_Code_Symbol_Int(1418), "");
  for (int c = 1521; c <= 1550; ++c) {
    // The table is indexed by code minus 1000, so code 1521 sits in slot 521.
    EXPECT_STREQ(IOLink_Unit_Table[c - 1000].Unit_Symbol, "") << c;
    EXPECT_STREQ(IOLink_Unit_Table[c - 1000].Unit_Description, "") << c;
  }
  // Every slot from first to last holds its own code, so indexing by code minus 1000 never lands
  // on a neighbour's entry.
  for (int c = IOLink_Unit_First; c <= IOLink_Unit_Last; ++c) EXPECT_EQ(IOLink_Unit_Table[c - 1000].Unit_Code, c);
}

TEST(UnitCodes, TableFollowsTheStandardUnitDefinitions) {
  const std::string file = testsupport::Shared_Fixture("iodd/stadef/IODD-StandardUnitDefinitions1.1.xml");
  ARBOLYN_NEED_SHARED_FIXTURES();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(file.c_str())) << file;
  int compared = 0;
  for (auto n : doc.document_element().child("UnitCollection").children("Unit")) {
    const int code = n.attribute("code").as_int();
    // Codes outside the table, and 1520, 1565 and 1418, are left out of the comparison with the
    // file's abbr attribute.
    if (code < IOLink_Unit_First || code > IOLink_Unit_Last || code == 1520 || code == 1565 || code == 1418) continue;
    EXPECT_STREQ(IOLink_Unit_Table[code - 1000].Unit_Symbol, n.attribute("abbr").value()) << code;
    ++compared;
  }
  // The count guards against passing with nothing compared, for example when the file lacks the
  // UnitCollection element.
  EXPECT_GT(compared, 500);
}
