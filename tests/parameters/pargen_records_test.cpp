// The key records of ParGen.xml: adding a key is adding one record, so every
// record must be complete on its own.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Controls.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Registry.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "common/UValue_Domain.h"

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
      // A list filled at run time: the items it declares (every protocol of the lists).
      const std::vector<std::string>* items = k->items ? k->items : k->has_domain ? &k->domain.items : nullptr;
      ASSERT_NE(items, nullptr) << "binary values without item texts";
      ASSERT_EQ(k->codes->size(), items->size());
      for (size_t i = 0; i < items->size(); ++i) {
        const long long rate = Rate_Of((*items)[i]);
        if (rate >= 0) EXPECT_EQ((*k->codes)[i], static_cast<uint32_t>(rate)) << (*items)[i];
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

// ---- The one declaration of what a key holds ----------------------------------

namespace {

bool Is_Number_Rule(Rule r) {
  return r == Rule::Range || r == Rule::Range_Num || r == Rule::Port || r == Rule::Range64 || r == Rule::Field64;
}

}  // namespace

TEST(Key_Records, Every_Value_The_Image_Or_An_Export_Reads_Is_Declared_Within_Its_Field) {
  for (const Key_Def* k : Every_Record()) {
    SCOPED_TRACE(Name_Of(*k));
    if (Is_Read_Value(*k)) ASSERT_TRUE(k->has_domain) << "read as a number but not declared";
    if (Is_Number_Rule(k->check.rule)) ASSERT_TRUE(k->has_domain) << "a number check without a declaration";
    if (!k->has_domain) continue;
    const Value_Domain& d = k->domain;
    // A blank: refused where the window refuses it, else a value of the key.
    const bool window_refuses_blank = Is_Number_Rule(k->check.rule) && k->check.rule != Rule::Field64;
    EXPECT_EQ(d.blank_refused, window_refuses_blank);
    if (d.kind == Domain_Kind::Whole && !d.blank_refused) {
      const Domain_Read blank = Read_Domain(d, std::string());
      EXPECT_TRUE(blank.ok() && blank.has_number) << "a blank must stand for a number";
    }
    // The number rules are the domain: the rule's range within the field.
    if (Is_Number_Rule(k->check.rule)) {
      EXPECT_EQ(d.kind, Domain_Kind::Whole);
      EXPECT_EQ(d.min, k->check.lo);
      if (!(k->check.rule == Rule::Range_Num && k->check.other)) EXPECT_EQ(d.max, k->check.hi);
      if (k->check.rule == Rule::Port)
        EXPECT_EQ(d.excluded, std::vector<int64_t>(k->check.banned.begin(), k->check.banned.end()));
    }
    if (!Is_Read_Value(*k) || k->store == Store::Code) continue;
    // Every value the key holds fits its field as the image stores it.
    const Value_Domain field = Field_Range(k->store, 1);
    auto fits = [&](int64_t stored) { return stored >= field.min && stored <= field.max; };
    for (const Value_Domain* domain : {&k->domain, &k->field_domain}) {
      if (domain->kind == Domain_Kind::Items) {
        for (size_t i = 0; i < domain->items.size(); ++i)
          EXPECT_TRUE(fits(k->enc == Enc::Item_Text ? k->Code(static_cast<long long>(i)) : static_cast<long long>(i)));
        if (k->enc == Enc::Item_Text) EXPECT_TRUE(fits(k->Code(-1)));  // a blank: none of the items
        continue;
      }
      ASSERT_EQ(domain->kind, Domain_Kind::Whole);
      if (k->enc == Enc::Index) {
        for (int64_t i = domain->min; i <= domain->max; ++i) EXPECT_TRUE(fits(k->Code(i))) << i;
      } else {
        EXPECT_TRUE(fits(domain->min * k->unit)) << domain->min;
        EXPECT_TRUE(fits(domain->max * static_cast<int64_t>(k->unit))) << domain->max;
        if (k->check.rule != Rule::None || k->enc != Enc::Text) continue;
        // A number the window does not check: the whole field.
        EXPECT_EQ(domain->min, field.min);
        EXPECT_EQ(domain->max, field.max / k->unit);
      }
    }
  }
}

TEST(Key_Records, A_Missing_Element_Gives_The_Records_Value) {
  for (const Key_Def* k : Every_Record()) {
    if (!k->has_domain || !Is_Read_Value(*k)) continue;
    SCOPED_TRACE(Name_Of(*k));
    for (int model : Model_Table) {
      if (!Group_Applies(k->group, model)) continue;
      const Domain_Read missing = Read_Key_Text(*k, model, std::nullopt);
      EXPECT_EQ(missing.status, Domain_Read::Status::Blank);
      if (Key_Domain(*k, model).kind == Domain_Kind::Whole) {
        ASSERT_TRUE(missing.has_number);
        EXPECT_EQ(std::to_string(missing.number), k->Missing_Value());
      }
      break;
    }
  }
  // The values the image has always taken for a missing element.
  EXPECT_EQ(Read_Key_Text(*Find_Key("PROFINET_DIAGNOSTIC_ADDRESS"), 16, std::nullopt).number, -1);  // off
  EXPECT_EQ(Read_Key_Text(*Find_Key("OPC_UA_Server_Reset_Inactivity_Time"), 10000, std::nullopt).number, 0);
  EXPECT_EQ(Read_Key_Text(*Find_Key("CANopen_Delay"), 7, std::nullopt).number, 10);
  EXPECT_EQ(Read_Key_Text(*Find_Key("ModbusM_SERIAL"), 0, std::nullopt).number, 1);  // RS485
  // The window always holds a PLC type: "Local" for a missing one.
  EXPECT_EQ(Key_Number(*Find_Key("PLC_TYPE"), 0, Read_Key_Text(*Find_Key("PLC_TYPE"), 0, std::nullopt)), 0);
}

TEST(Key_Records, New_Project_Values_Lie_In_Their_Declarations) {
  for (int model : Model_Table) {
    SCOPED_TRACE("model " + std::to_string(model));
    pugi::xml_document doc;
    Build_New_Project_Document(model, doc);
    const pugi::xml_node root = doc.first_child();
    for (const Key_Def* k : Model_Keys(model)) {
      if (!k->has_domain) continue;
      SCOPED_TRACE(Name_Of(*k));
      const pugi::xml_node e = root.child(k->element);
      ASSERT_TRUE(e);
      EXPECT_TRUE(Read_Key_Text(*k, model, std::string(e.child_value())).ok()) << e.child_value();
    }
  }
}

TEST(Key_Records, A_Key_The_Window_Never_Checks_For_A_Model_Holds_Its_Whole_Field_There) {
  const Key_Def& port = *Find_Key("PROFINET_PORT");
  // Model 16 shows the tunnel port and checks it; the multi-protocol models
  // hide it, and the image stores what the file holds in 16 bits.
  EXPECT_EQ(Domain_Description(Key_Domain(port, 16)),
            "1 to 65535 except 5000, 10000, 10001, 34962, 34963 and 34964");
  EXPECT_EQ(Domain_Description(Key_Domain(port, 10000)), "0 to 65535");
  EXPECT_TRUE(Read_Key_Text(port, 10000, std::string("10000")).ok());
  EXPECT_FALSE(Read_Key_Text(port, 16, std::string("10000")).ok());
  EXPECT_EQ(Read_Key_Text(port, 10000, std::string("")).number, 2000);  // a blank: the record's value
  EXPECT_FALSE(Read_Key_Text(port, 16, std::string("")).ok());          // refused as the window refuses it
}
