// The IO-Link channel model: defaults and the lookups by key.
#include <gtest/gtest.h>

#include "iolink/UIOLink_Channel.h"

namespace {

// Builds a variable entry from its key and value; every other field keeps its default.
TVarObjValue Var(const std::string& index, const std::string& sub, const std::string& value) {
  TVarObjValue v;
  v.Index = index;
  v.SubIndex = sub;
  v.Value = value;
  return v;
}

// The fixed bit, gradient, offset and unit code differ from the defaults "1", "0" and "-1", so a
// lookup that hits an entry can be told from one that falls back.
TProcDataObjValue PD(const std::string& id, const std::string& sub, const std::string& position) {
  TProcDataObjValue p;
  p.variableId = id;
  p.SubIndex = sub;
  p.position = position;
  p.bit = "3";
  p.gradient = "0.5";
  p.offset = "7";
  p.unitCode = "1001";
  return p;
}

TEST(IOLinkChannel, NewObjectsHoldTheirDefaults) {
  TChannel_IOLink c;
  EXPECT_EQ(c.ReadPin2, "N");
  EXPECT_TRUE(c.TypeA);
  EXPECT_EQ(c.Pin2_Inv, "N");
  EXPECT_EQ(c.Pin2_In_Type, "None");
  EXPECT_EQ(c.ResetOnInvalidData, "N");
  EXPECT_EQ(c.ProcDataCondition, 0);
  // The process-data lists are optionals, absent on a new channel rather than empty.
  EXPECT_FALSE(c.ProcDataIn_List.has_value());
  EXPECT_FALSE(c.ProcDataOut_List.has_value());
  EXPECT_TRUE(c.Var_List.empty());

  TVarObjValue v;
  EXPECT_EQ(v.Dimension, "0");
  EXPECT_FALSE(v.Enable);
  TProcDataObjValue p;
  EXPECT_EQ(p.BitLength, "0");
  EXPECT_EQ(p.gradient, "1");
  EXPECT_EQ(p.offset, "0");
  EXPECT_EQ(p.unitCode, "-1");
  EXPECT_EQ(p.position, "0");
  EXPECT_FALSE(p.ValueRangeList.has_value());
  TEventObjValue e;
  EXPECT_EQ(e.RealCode, -1);
  EXPECT_EQ(e.Code, "-1");
  EXPECT_EQ(e.TimeOut, "0");
}

// Two entries share index 7 and subindex 1; every lookup must answer from the first, so ReadPos is
// "12", not "99".
TEST(IOLinkChannel, VariableLookupsAnswerFromTheFirstExactMatch) {
  TChannel_IOLink c;
  c.Var_List.push_back(Var("5", "", "whole"));
  c.Var_List.push_back(Var("7", "1", "first"));
  c.Var_List.push_back(Var("7", "1", "second"));
  c.Var_List[1].Enable = true;
  c.Var_List[1].On_Timer = true;
  c.Var_List[1].ReadPos = "12";
  c.Var_List[2].ReadPos = "99";

  EXPECT_EQ(c.Get_Index("7", "1"), 1);
  EXPECT_EQ(c.Get_Value("7", "1"), "first");
  EXPECT_TRUE(c.Get_Enable("7", "1"));
  EXPECT_TRUE(c.Get_On_Timer("7", "1"));
  EXPECT_EQ(c.Get_Read_Position("7", "1"), "12");
  // A subindex that does not exist is a missing entry, not the whole variable.
  EXPECT_EQ(c.Get_Index("5", "1"), -1);
  EXPECT_EQ(c.Get_Value("5", "1"), "");
  EXPECT_FALSE(c.Get_Enable("5", "1"));
  // Keys are compared exactly.
  EXPECT_EQ(c.Get_Index("05", ""), -1);
  EXPECT_EQ(c.Get_Index("5 ", ""), -1);
  EXPECT_EQ(c.Get_Index("5", ""), 0);
}

// The lookups must see every change to Var_List, including an entry swapped in place at the same
// size.
TEST(IOLinkChannel, LookupsFollowTheListWhenItChanges) {
  TChannel_IOLink c;
  c.Var_List.push_back(Var("1", "", "a"));
  EXPECT_EQ(c.Get_Index("2", ""), -1);
  c.Var_List.push_back(Var("2", "", "b"));
  EXPECT_EQ(c.Get_Value("2", ""), "b");
  // Same size, another key in place: still found.
  c.Var_List[1] = Var("3", "", "c");
  EXPECT_EQ(c.Get_Index("2", ""), -1);
  EXPECT_EQ(c.Get_Value("3", ""), "c");
  // A duplicate placed before the indexed entry answers first.
  c.Var_List.insert(c.Var_List.begin(), Var("3", "", "d"));
  EXPECT_EQ(c.Get_Value("3", ""), "d");
  // After Erase_Device_Lists the key is no longer found.
  c.Erase_Device_Lists();
  EXPECT_EQ(c.Get_Index("3", ""), -1);
}

TEST(IOLinkChannel, ProcessDataLookups) {
  TChannel_IOLink c;
  // Without process data the lookups give their defaults; the unit code is
  // "" although a new entry holds "-1".
  EXPECT_EQ(c.PD_Get_Index(true, "V", ""), -1);
  EXPECT_EQ(c.PD_Get_Gradient(true, "V", ""), "1");
  EXPECT_EQ(c.PD_Get_Offset(false, "V", ""), "0");
  EXPECT_EQ(c.PD_Get_UnitCode(true, "V", ""), "");
  EXPECT_EQ(c.PD_Get_Position(true, "V", ""), "");
  EXPECT_EQ(c.PD_Get_Bit(true, "V", ""), "");
  // The position lookup gives "" both when the list is absent and, below, when it exists but is
  // empty.
  EXPECT_EQ(c.PD_Get_Position_Arr(true, "V", 0), "");

  c.ProcDataIn_List.emplace();
  EXPECT_EQ(c.PD_Get_Position_Arr(true, "V", 0), "");
  c.ProcDataIn_List->push_back(PD("V", "1", "4"));
  c.ProcDataIn_List->push_back(PD("V", "1", "9"));
  c.ProcDataIn_List->push_back(PD("W", "", "6"));
  // Two entries share the key V/1; the first, at position 0 with position "4", answers.
  EXPECT_EQ(c.PD_Get_Index(true, "V", "1"), 0);
  EXPECT_EQ(c.PD_Get_Position(true, "V", "1"), "4");
  EXPECT_EQ(c.PD_Get_Gradient(true, "V", "1"), "0.5");
  EXPECT_EQ(c.PD_Get_UnitCode(true, "V", "1"), "1001");
  EXPECT_EQ(c.PD_Get_Index(false, "V", "1"), -1);  // the out list is absent
  // By list position, the id ignored.
  EXPECT_EQ(c.PD_Get_Position_Arr(true, "other", 2), "6");
  EXPECT_EQ(c.PD_Get_Bit_Arr(true, "other", 1), "3");
  // Positions past the end and negative positions both give "".
  EXPECT_EQ(c.PD_Get_Position_Arr(true, "V", 3), "");
  EXPECT_EQ(c.PD_Get_Position_Arr(true, "V", -1), "");

  // Erasing resets both optionals to absent, and the lookups fall back again.
  c.ProcessData_Erase();
  EXPECT_FALSE(c.ProcDataIn_List.has_value());
  EXPECT_FALSE(c.ProcDataOut_List.has_value());
  EXPECT_EQ(c.PD_Get_Index(true, "V", "1"), -1);
}

TEST(IOLinkChannel, EventLookupTakesTheFirstCode) {
  TChannel_IOLink c;
  EXPECT_EQ(c.Event_Get_Index(5), -1);
  // Codes 3, 5, 5: the lookup for 5 must give position 1, the first of the two.
  for (int code : {3, 5, 5}) {
    TEventObjValue e;
    e.RealCode = code;
    c.Event_List.push_back(e);
  }
  EXPECT_EQ(c.Event_Get_Index(5), 1);
  EXPECT_EQ(c.Event_Get_Index(4), -1);
}

// ReadPin2 "Y" counts only while TypeA is set; clearing TypeA changes the effective answer but
// leaves the stored "Y" alone.
TEST(IOLinkChannel, EffectiveReadPin2OnlyOnClassA) {
  TChannel_IOLink c;
  c.ReadPin2 = "Y";
  EXPECT_TRUE(c.Effective_ReadPin2());
  c.TypeA = false;
  EXPECT_FALSE(c.Effective_ReadPin2());
  EXPECT_EQ(c.ReadPin2, "Y");
}

}  // namespace
