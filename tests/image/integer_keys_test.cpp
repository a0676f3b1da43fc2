// Every integer a check of the "Set Communication" window accepts reaches the
// parameter block as the same number, whichever accepted form it was typed in:
// decimal, "$", "0x", bare "x" hexadecimal, or with leading blanks.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "image/Image_Recipes.h"
#include "image/Param_Block.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Registry.h"
#include "platform/Messages.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"

using imagetest::Test_Project;
namespace pb = image::pb;

namespace {

using Key_Values = std::vector<std::pair<std::string, std::string>>;

// One integer form: the text of `value` as the engineer may type it.
struct Form {
  const char* name;
  std::string (*text)(long long value);
};

std::string Hex(long long v) {
  static const char digits[] = "0123456789ABCDEF";
  if (v == 0) return "0";
  std::string s;
  for (unsigned long long u = static_cast<unsigned long long>(v); u; u >>= 4) s.insert(s.begin(), digits[u & 15]);
  return s;
}

const std::vector<Form> Forms = {
    {"decimal", [](long long v) { return std::to_string(v); }},
    {"dollar", [](long long v) { return "$" + Hex(v); }},
    {"0x", [](long long v) { return "0x" + Hex(v); }},
    {"x", [](long long v) { return "x" + Hex(v); }},
    {"leading blanks", [](long long v) { return "  " + std::to_string(v); }},
};

// The value a key gets: one that every check accepts and that differs from
// the key's default, so that it shows in the block.
long long Value_For(const pargen::Key_Def& k) {
  const long long def = Str_To_Int64_Def(k.def, 0);
  // Two stop bits go only with no parity: the stop bits stay at one while
  // the parity moves.
  if (k.check.rule == pargen::Rule::Stop_Parity) return def;
  if (k.enc == pargen::Enc::Check_Int1) return def == 1 ? 0 : 1;
  if (k.enc == pargen::Enc::Index) {
    const long long n = k.items ? static_cast<long long>(k.items->size()) : 1;
    return n > 1 ? (def + 1) % n : 0;
  }
  return def == 31 ? 30 : 31;  // inside every range the checks apply
}

std::vector<const pargen::Key_Def*> Integer_Keys(int model) {
  std::vector<const pargen::Key_Def*> keys;
  for (const pargen::Key_Def* k : pargen::Model_Keys(model))
    if (pargen::Is_Integer_Key(*k)) keys.push_back(k);
  return keys;
}

// Check boxes ticked, so that the fields they enable (gateways, DNS servers,
// the diagnosis address) are read too.
Key_Values Ticked_Boxes(int model) {
  Key_Values boxes;
  for (const pargen::Key_Def* k : pargen::Model_Keys(model))
    if (k->enc == pargen::Enc::Check) boxes.emplace_back(k->element, "1");
  return boxes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> Build(int model, const Key_Values& values) {
  Test_Project project(model);
  Key_Values all = values;
  for (auto& box : Ticked_Boxes(model)) all.push_back(box);
  project.Write_ParGen(all);
  plat::Message_Recorder rec;
  EXPECT_TRUE(Create_Bin_Memory()) << rec.last();
  EXPECT_TRUE(Save_Bin_Files()) << rec.last();
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  for (const std::string& name : project.Bin_Files()) files.emplace_back(name, project.Bin(name));
  return files;
}

}  // namespace

TEST(Integer_Keys, Every_Accepted_Form_Gives_The_Bytes_Of_The_Decimal_Value) {
  for (int model : Model_Table) {
    if (!image::Has_Recipe(model)) continue;
    const std::vector<const pargen::Key_Def*> keys = Integer_Keys(model);
    ASSERT_FALSE(keys.empty());

    Key_Values defaults;
    for (const pargen::Key_Def* k : keys) defaults.emplace_back(k->element, std::to_string(Str_To_Int64_Def(k->def, 0)));
    const auto default_files = Build(model, defaults);

    // Twice: with the lists at another item, and with the lists at their
    // default item (a list such as the BACnet type chooses which keys count).
    for (const bool lists_moved : {true, false}) {
      SCOPED_TRACE("model " + std::to_string(model) + (lists_moved ? ", lists moved" : ", lists at default"));
      std::vector<std::pair<std::string, std::vector<uint8_t>>> decimal_files;
      for (const Form& form : Forms) {
        SCOPED_TRACE(form.name);
        Key_Values values;
        for (const pargen::Key_Def* k : keys) {
          const bool list = k->enc == pargen::Enc::Index;
          const long long v = list && !lists_moved ? Str_To_Int64_Def(k->def, 0) : Value_For(*k);
          values.emplace_back(k->element, form.text(v));
        }
        const auto files = Build(model, values);
        if (decimal_files.empty()) {
          decimal_files = files;
          // The values reach the block: the bank-1 file differs from the one
          // of the default values.
          ASSERT_FALSE(files.empty());
          EXPECT_NE(files.front().second, default_files.front().second);
          continue;
        }
        ASSERT_EQ(files.size(), decimal_files.size());
        for (size_t i = 0; i < files.size(); ++i) {
          EXPECT_EQ(files[i].first, decimal_files[i].first);
          const auto& a = files[i].second;
          const auto& b = decimal_files[i].second;
          ASSERT_EQ(a.size(), b.size()) << files[i].first;
          for (size_t o = 0; o < a.size(); ++o)
            if (a[o] != b[o]) {
              ADD_FAILURE() << files[i].first << " differs first at offset " << o;
              break;
            }
        }
      }
    }
  }
}

// The values of the report that showed the fault, at their places in the block.
TEST(Integer_Keys, Hexadecimal_Values_Reach_Their_Fields) {
  struct Case {
    int model;
    Key_Values values;
    uint32_t offset;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {3,
       {{pargen_key::Modbus_TCP_Slave_IP1, "192"},
        {pargen_key::Modbus_TCP_Slave_IP2, "168"},
        {pargen_key::Modbus_TCP_Slave_IP3, "$0A"},
        {pargen_key::Modbus_TCP_Slave_IP4, "0x1F"}},
       pb::IP_Addr,
       {0xC0, 0xA8, 0x0A, 0x1F}},
      {3, {{pargen_key::Modbus_TCP_Slave_Port, "0x1F7"}}, pb::TCP_Port, {0xF7, 0x01}},
      {12, {{pargen_key::J1939_Device_ID, "0x80"}}, pb::Bus_Device_ID, {0x80, 0, 0, 0}},
      {12, {{pargen_key::J1939_Device_ID, " x7f "}}, pb::Bus_Device_ID, {0x7F, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model) + " " + c.values.back().second);
    const auto files = Build(c.model, c.values);
    ASSERT_FALSE(files.empty());
    ASSERT_EQ(files.front().first, "bank1.bin");
    const auto& b1 = files.front().second;
    ASSERT_GE(b1.size(), c.offset + c.bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(b1.begin() + c.offset, b1.begin() + c.offset + c.bytes.size()), c.bytes);
  }
}

// A text that is no integer is no value of the key: the build stops with the
// key's message rather than take the key's default.
TEST(Integer_Keys, A_Text_That_Is_No_Integer_Stops_The_Build) {
  struct Case {
    int model;
    const char* key;
    const char* text;
  };
  for (const Case& c : {Case{12, pargen_key::J1939_Device_ID, "0x"}, Case{3, pargen_key::Modbus_TCP_Slave_Port, "5O2"},
                        Case{3, pargen_key::Modbus_TCP_Slave_IP3, "$"}, Case{12, pargen_key::J1939_TIMEOUT, "1e3"}}) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    Test_Project project(c.model);
    project.Write_ParGen({{c.key, c.text}});
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_NE(rec.last().find("the key " + std::string(c.key) + ", value = " + c.text + " (the field holds "),
              std::string::npos)
        << rec.last();
  }
}
