// The bytes of every bank file of every model with a recipe, held as digests
// in tests/fixtures/image/bank_golden.txt: for an empty project (no
// ParGen.xml: built with the values of a new project), and for a
// project that holds a value other than its default, written in decimal, in
// every key of ParGen.xml; the multi-protocol family and the I/O hub once per
// protocol choice. The key values are kept in the fixture too, so that the
// project files written here do not follow later changes of the key table.
//
// A change that is meant to change the images regenerates the fixture
// deliberately:
//   ARBOLYN_REGENERATE_GOLDEN=1 build/tests/image_bank_golden_test
// and the difference of the fixture goes into the same commit.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "image/support/Image_Test_Project.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Lists.h"
#include "parameters/ParGen_Registry.h"
#include "platform/Messages.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/UValue_Domain.h"

using imagetest::Test_Project;

namespace {

const char Golden_Name[] = "image/bank_golden.txt";

using Key_Values = std::vector<std::pair<std::string, std::string>>;

// True when `k` is the parity list beside a choice of two stop bits, which
// the window takes only with no parity.
bool Is_Parity_Of_Stop_Bits(const pargen::Key_Def& k) {
  for (const pargen::Key_Def& other : pargen::All_Keys())
    if (other.check.rule == pargen::Rule::Stop_Parity && other.check.other && k.control == std::string(other.check.other))
      return true;
  return false;
}

// A value other than the key's default, as a commissioning engineer would
// type or choose it (a value the window takes); integers in decimal. The
// parity beside two stop bits keeps its default (none).
std::string Other_Value(const pargen::Key_Def& k) {
  using pargen::Ctl;
  using pargen::Enc;
  const std::string def = k.def;
  if (Is_Parity_Of_Stop_Bits(k)) return def;
  if (k.kind == Ctl::Check) return def == "1" ? "0" : "1";
  if (k.items && !k.items->empty()) {
    const auto& items = *k.items;
    if (k.enc == Enc::Index) {
      const long long i = Str_To_Int_Def(def, 0);
      return std::to_string((i + 1) % static_cast<long long>(items.size()));
    }
    if (k.enc == Enc::Mode_Text) return items[(static_cast<size_t>(Str_To_Int_Def(def, 0)) + 1) % items.size()];
    for (const std::string& item : items)
      if (!item.empty() && item != def) return item;
  }
  if (k.kind == Ctl::List) return std::string("Test ") + k.element;  // list filled at run time
  if (def.empty()) return "23";
  bool is_number = true;
  for (char c : def) is_number = is_number && c >= '0' && c <= '9';
  if (is_number) {
    // One below, or one above where the key's declaration takes no less.
    const long long n = std::stoll(def);
    const std::string below = std::to_string(n == 0 ? 1 : n - 1);
    if (k.has_domain && !Read_Domain(k.domain, below).ok()) return std::to_string(n + 1);
    return below;
  }
  return def + "x";
}

Key_Values Other_Values_From_Registry() {
  Key_Values values;
  for (const pargen::Key_Def& k : pargen::All_Keys()) values.emplace_back(k.element, Other_Value(k));
  values.emplace_back(pargen_key::EtherCAT_Slave_Eeprom_Config, "810E01CD8914fe01010101810101");
  return values;
}

// No fieldbus is a blank choice, as the window saves it.
const std::vector<std::string> Fieldbus_Choices = {"", "PROFINET Slave", "EtherNet/IP Slave", "Modbus TCP Slave",
                                                   "EtherCAT Slave"};
const std::vector<std::string> IIoT_Choices = {"None", "MQTT", "OPC UA Client", "OPC UA Server"};

bool Has_Protocol_Choice(int model) { return model == 10000 || model == 11000 || model == 20000; }

struct Build_Case {
  std::string name;  // no blanks
  int model;
  bool empty;        // no ParGen.xml at all: a new project's values
  bool other_values; // every key holds its other value (else: no key but the protocol choice)
  int fieldbus = 0, iiot = 0;
};

std::vector<Build_Case> Build_Cases() {
  std::vector<Build_Case> cases;
  for (int model : Model_Table) {
    if (!image::Has_Recipe(model)) continue;
    const std::string m = "model" + std::to_string(model);
    cases.push_back({m + "/empty", model, true, false});
    if (!Has_Protocol_Choice(model)) {
      cases.push_back({m + "/no-keys", model, false, false});
      cases.push_back({m + "/other-values", model, false, true});
      continue;
    }
    // The I/O hub offers no EtherCAT.
    const int fieldbus_choices = static_cast<int>(Fieldbus_Choices.size()) - (model == 20000 ? 1 : 0);
    for (int fb = 0; fb < fieldbus_choices; ++fb)
      for (int io = 0; io < static_cast<int>(IIoT_Choices.size()); ++io) {
        const std::string choice = "/fieldbus" + std::to_string(fb) + "-iiot" + std::to_string(io);
        cases.push_back({m + choice + "/defaults", model, false, false, fb, io});
        cases.push_back({m + choice + "/other-values", model, false, true, fb, io});
      }
  }
  return cases;
}

// "<file> <size> <sha256>" of every file in the bin folder, sorted by name.
std::vector<std::string> Build_Digests(const Build_Case& c, const Key_Values& other) {
  Test_Project project(c.model);
  if (!c.empty) {
    Key_Values keys;
    if (c.other_values) keys = other;
    // A file with no key of the model: every value the image's default for a
    // missing element.
    if (!c.other_values) keys.emplace_back("Not_A_Key", "1");
    // The lists the window fills at run time take an item of the model's
    // list: the IO-Link variant its first, the variant of the multi-protocol
    // family a four-port one of the Ethernet fieldbuses, of the EtherCAT
    // family with EtherCAT (which only those variants offer).
    if (c.other_values && !Has_Protocol_Choice(c.model)) {
      std::erase_if(keys, [](const auto& kv) { return kv.first == pargen_key::IOLink_SelectDevice; });
      keys.emplace_back(pargen_key::IOLink_SelectDevice, pargen::IOLink_Device_List(c.model, pargen::BACnet_IP).front());
    }
    if (Has_Protocol_Choice(c.model)) {
      const bool ethercat_variant = c.fieldbus == 4;
      std::erase_if(keys, [&](const auto& kv) {
        return kv.first == pargen_key::Select_Protocol_Select_Protocol ||
               kv.first == pargen_key::Select_IIoT_Protocol_Select_IIoT_Protocol ||
               ((ethercat_variant || c.other_values) && kv.first == pargen_key::Select_Device_Select_Device);
      });
      const std::vector<std::string> variants = pargen::Select_Device_List(c.model);
      if (ethercat_variant)
        keys.emplace_back(pargen_key::Select_Device_Select_Device, variants[4]);
      else if (c.other_values)
        keys.emplace_back(pargen_key::Select_Device_Select_Device, variants[variants.size() > 2 ? 2 : 0]);
      keys.emplace_back(pargen_key::Select_Protocol_Select_Protocol, Fieldbus_Choices[static_cast<size_t>(c.fieldbus)]);
      keys.emplace_back(pargen_key::Select_IIoT_Protocol_Select_IIoT_Protocol, IIoT_Choices[static_cast<size_t>(c.iiot)]);
    }
    project.Write_ParGen(keys);
  }
  plat::Message_Recorder rec;
  EXPECT_TRUE(Create_Bin_Memory()) << c.name << ": " << rec.last();
  EXPECT_TRUE(Save_Bin_Files()) << c.name << ": " << rec.last();
  // The one message a build may show: the warning about TLS certificates that
  // are not in the project (MQTT with TLS on and named files).
  for (const plat::Message& m : rec.messages) {
    EXPECT_EQ(m.kind, plat::Msg_Kind::Warning) << c.name << ": " << m.text;
    EXPECT_NE(m.text.find("Certificates folder"), std::string::npos) << c.name << ": " << m.text;
  }
  std::vector<std::string> lines;
  for (const std::string& name : project.Bin_Files()) {
    const std::vector<uint8_t> bytes = project.Bin(name);
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
        QCryptographicHash::Sha256);
    lines.push_back(name + " " + std::to_string(bytes.size()) + " " + digest.toHex().toStdString());
  }
  return lines;
}

struct Golden {
  Key_Values values;
  std::map<std::string, std::vector<std::string>> banks;  // case name -> digest lines
};

Golden Parse_Golden(const std::string& text) {
  Golden g;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("value ", 0) == 0) {
      const std::string rest = line.substr(6);
      const size_t eq = rest.find('=');
      if (eq != std::string::npos) g.values.emplace_back(rest.substr(0, eq), rest.substr(eq + 1));
    } else if (line.rfind("bank ", 0) == 0) {
      const std::string rest = line.substr(5);
      const size_t sp = rest.find(' ');
      if (sp != std::string::npos) g.banks[rest.substr(0, sp)].push_back(rest.substr(sp + 1));
    }
  }
  return g;
}

std::string Golden_Text(const Key_Values& values, const std::vector<Build_Case>& cases,
                        const std::vector<std::vector<std::string>>& digests) {
  std::string out =
      "# Bank files of every model with a recipe: name, size and SHA-256 per build case.\n"
      "# Generated by tests/image/bank_golden_test.cpp; regenerate only for a change that is meant\n"
      "# to change the images:\n"
      "#   ARBOLYN_REGENERATE_GOLDEN=1 build/tests/image_bank_golden_test\n"
      "# Values written to every key in the other-values cases:\n";
  for (const auto& [k, v] : values) out += "value " + k + "=" + v + "\n";
  out += "# Bank files per case:\n";
  for (size_t i = 0; i < cases.size(); ++i)
    for (const std::string& d : digests[i]) out += "bank " + cases[i].name + " " + d + "\n";
  return out;
}

}  // namespace

TEST(Bank_Golden, Every_Bank_File_Of_Every_Model_Keeps_Its_Bytes) {
  const std::vector<Build_Case> cases = Build_Cases();
  const bool regenerate = std::getenv("ARBOLYN_REGENERATE_GOLDEN") != nullptr;
  const std::string path = testsupport::Fixture(Golden_Name);

  if (regenerate) {
    // The values recorded in the fixture stay (a change of a value is an edit
    // of the fixture); a key it lacks gets its value from the key table.
    Key_Values values = Other_Values_From_Registry();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      const Golden old = Parse_Golden(testsupport::Read_Text(path));
      for (auto& [key, value] : values)
        for (const auto& [old_key, old_value] : old.values)
          if (old_key == key) value = old_value;
    }
    std::vector<std::vector<std::string>> digests;
    for (const Build_Case& c : cases) digests.push_back(Build_Digests(c, values));
    testsupport::Write_Text(path, Golden_Text(values, cases, digests));
    GTEST_SKIP() << "regenerated " << path;
  }

  const Golden golden = Parse_Golden(testsupport::Read_Text(path));
  ASSERT_FALSE(golden.values.empty()) << path;
  size_t compared = 0;
  for (const Build_Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto it = golden.banks.find(c.name);
    ASSERT_NE(it, golden.banks.end()) << "no digests for this case in " << path;
    EXPECT_EQ(Build_Digests(c, golden.values), it->second);
    ++compared;
  }
  EXPECT_EQ(compared, golden.banks.size()) << "the fixture holds cases that are no longer built";
}
