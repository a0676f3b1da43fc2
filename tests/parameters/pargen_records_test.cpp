// The key records of ParGen.xml: adding a key is adding one record, so every
// record must be complete on its own.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Controls.h"
#include "parameters/ParGen_Registry.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

using namespace pargen;

namespace {

std::vector<const Key_Def*> Every_Record() {
  std::vector<const Key_Def*> all;
  for (const Key_Def& k : All_Keys()) all.push_back(&k);
  for (const Key_Def& k : Form_Only_Records()) all.push_back(&k);
  return all;
}

std::string Name_Of(const Key_Def& k) { return k.element ? k.element : k.control; }

// A rate written as the list shows it ("9600", "62.5K") -> its number, or -1
// for an item that is no rate.
long long Rate_Of(const std::string& text) {
  if (text.empty()) return -1;
  const bool kilo = text.back() == 'K';
  const std::string digits = kilo ? text.substr(0, text.size() - 1) : text;
  if (digits.find_first_not_of("0123456789.") != std::string::npos) return -1;
  const double v = std::stod(digits);
  return static_cast<long long>(kilo ? v * 1000 : v);
}

struct Texts_Loaded {
  Texts_Loaded() : saved(UI_Texts) {
    Fill_Texts_Part1();
    Fill_Texts_Part2();
    Fill_Texts_Part3();
  }
  ~Texts_Loaded() { UI_Texts = saved; }
  std::vector<std::string> saved;
};

}  // namespace

TEST(Key_Records, Every_Record_Has_Its_Control_Its_Codes_And_A_Built_In_Message) {
  const Texts_Loaded texts;
  for (const Key_Def* k : Every_Record()) {
    SCOPED_TRACE(Name_Of(*k));
    ASSERT_TRUE(k->control && *k->control);
    EXPECT_EQ(k->element == nullptr, (k->flags & Flag::No_Element) != 0);
    const Control_Def* c = Find_Control(k->control);
    ASSERT_NE(c, nullptr) << "no control " << k->control;
    if (k->kind == Ctl::List) EXPECT_EQ(c->kind, Kind::Combo);
    if (k->kind == Ctl::Edit) EXPECT_EQ(c->kind, Kind::Edit);

    // Lists: the items as the window shows them, one binary value per item.
    if (k->enc == Enc::Index) ASSERT_NE(k->items, nullptr) << "an index list needs its items";
    if (k->codes) {
      ASSERT_NE(k->items, nullptr) << "binary values without item texts";
      ASSERT_EQ(k->codes->size(), k->items->size());
      for (size_t i = 0; i < k->items->size(); ++i) {
        const long long rate = Rate_Of((*k->items)[i]);
        if (rate >= 0) EXPECT_EQ((*k->codes)[i], static_cast<uint32_t>(rate)) << (*k->items)[i];
      }
    }
    if (k->items) EXPECT_EQ(c->items, *k->items);
    // A list stored as its item text through a converter reads each item back
    // as its own index.
    if (k->enc == Enc::Mode_Text) {
      ASSERT_NE(k->mode_index, nullptr);
      ASSERT_NE(k->items, nullptr);
      for (size_t i = 0; i < k->items->size(); ++i)
        EXPECT_EQ(Mode_Text_Index(*k, (*k->items)[i]), static_cast<int>(i)) << (*k->items)[i];
    }
    // Typing rules belong to edits.
    if (k->typing.max_length || k->typing.secret || k->typing.lower_case || k->typing.digits_only)
      EXPECT_TRUE(c->kind == Kind::Edit || c->kind == Kind::Memo);
    EXPECT_EQ(c->max_length, k->typing.max_length);
    EXPECT_EQ(c->secret, k->typing.secret);

    const Check& check = k->check;
    if (check.rule == Rule::None) continue;
    // The message: a built-in text that says what the English text says.
    ASSERT_GT(check.text, 0);
    const std::string& built_in = Txt(check.text);
    EXPECT_NE(built_in.find_first_not_of(' '), std::string::npos) << "text " << check.text << " has no built-in text";
    EXPECT_EQ(built_in, check.english) << "text " << check.text;
    // Number rules read integers.
    if (check.rule == Rule::Range || check.rule == Rule::Range_Num || check.rule == Rule::Port ||
        check.rule == Rule::Range64 || check.rule == Rule::Field64)
      EXPECT_TRUE(Is_Integer_Key(*k));
    if (check.rule == Rule::Range || check.rule == Rule::Range64 || check.rule == Rule::Port ||
        check.rule == Rule::Field64)
      EXPECT_LE(check.lo, check.hi);
    // The controls a condition names exist, of the right kind.
    const When& w = check.when;
    if (w.ticked) {
      const Control_Def* box = Find_Control(w.ticked);
      ASSERT_NE(box, nullptr) << w.ticked;
      EXPECT_EQ(box->kind, Kind::Check) << w.ticked;
    }
    if (w.list) {
      const Control_Def* list = Find_Control(w.list);
      ASSERT_NE(list, nullptr) << w.list;
      EXPECT_EQ(list->kind, Kind::Combo) << w.list;
    }
    if (w.shown) EXPECT_NE(Panel_By_Name(w.shown), Panel_Count) << w.shown;
    if (w.panel_shown) EXPECT_NE(Panel_By_Name(Group_Panel(k->group)), Panel_Count);
    if (check.other) EXPECT_NE(Find_Control(check.other), nullptr) << check.other;
  }
}

TEST(Key_Records, List_Codes_Give_The_Value_Of_An_Index_Outside_The_List) {
  const Key_Def* baud = Find_Key("ModbusM_BAUDRATE");
  ASSERT_NE(baud, nullptr);
  EXPECT_EQ(baud->Code(0), 1200);
  EXPECT_EQ(baud->Code(7), 115200);
  EXPECT_EQ(baud->Code(8), 9600);
  EXPECT_EQ(baud->Code(-1), 9600);
  const Key_Def* stop = Find_Key("ModbusM_STOPBITS");
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->Code(1), 2);
  EXPECT_EQ(stop->Code(5), 5);  // no value of its own: the index itself
  const Key_Def* plc = Find_Key("PLC_TYPE");
  ASSERT_NE(plc, nullptr);
  EXPECT_EQ(plc->Item_Code("Local"), 1);
  EXPECT_EQ(plc->Item_Code("Local + Remote"), 3);
  EXPECT_EQ(plc->Item_Code("local"), 0);  // items match exactly
  const Key_Def* parity = Find_Key("ModbusM_PARITY");
  ASSERT_NE(parity, nullptr);
  EXPECT_EQ(parity->Code(2), 2);
}

TEST(Key_Records, Plain_Form_Refuses_A_Name_The_Window_Does_Not_Have) {
  Plain_Form_State form;
  form.Set_Text("E_Ethernet_IP1", "10");
  form.Set_Hidden("CP_Ethernet", true);
  form.Set_Text("E_PROFINET_NByte_In", "1438");
  EXPECT_EQ(form.Text("E_Ethernet_IP1"), "10");
  EXPECT_TRUE(form.Hidden("CP_Ethernet"));
  EXPECT_EQ(form.Text("E_Ethernet_IP2"), "");  // a control not set yet
  EXPECT_THROW(form.Set_Text("E_Ethernet_IPl", "10"), std::invalid_argument);
  EXPECT_THROW(form.Set_Checked("CB_Ethernet_En_Gat", true), std::invalid_argument);
  EXPECT_THROW((void)form.Text("Ethernet_IP1"), std::invalid_argument);  // the element, not the control
  EXPECT_THROW((void)form.Hidden("CP_Ethernett"), std::invalid_argument);
  EXPECT_FALSE(form.Exists("E_Ethernet_IPl"));
}
