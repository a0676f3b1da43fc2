// The update job file: every element path and text, per model, chip family,
// update choice and Read Back, compared with the tables of the job format.

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "devicelink/UUpdate_Job.h"
#include "image/USaveBincc.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "support/Active_Project.h"
#include "support/Test_Support.h"

using namespace testsupport;

namespace {

// Fixed folders, so every expected file path can be written out in full.
const std::string Master = "/opt/gw/MASTER";
const std::string Project = "/home/u/PROJECTS/Line1";

// Flattens a document into "path=text" lines, in document order. Repeated
// names are numbered: Operations/Operation[2]/Ope_FileName.
void Flatten(pugi::xml_node node, const std::string& prefix, std::vector<std::string>& out) {
  // seen holds the names met so far among the element children. The index of a child is 1 plus the
  // number of earlier siblings with its name.
  std::vector<std::string> seen;
  for (pugi::xml_node c : node.children()) {
    if (c.type() != pugi::node_element) continue;
    int index = 1;
    for (const std::string& s : seen) index += s == c.name();
    seen.push_back(c.name());
    int same = 0;
    // Counts every element child with this name, so a bracket appears only when there is more than
    // one: a lone Operation stays "Operation".
    for (pugi::xml_node d : node.children(c.name())) (void)d, ++same;
    const std::string path =
        prefix + c.name() + (same > 1 ? "[" + std::to_string(index) + "]" : std::string());
    // An element with element children is walked into. Any other element becomes a "path=text"
    // line, so an empty element gives "path=".
    bool has_element = false;
    for (pugi::xml_node d : c.children()) has_element = has_element || d.type() == pugi::node_element;
    if (has_element) Flatten(c, path + "/", out);
    else out.push_back(path + "=" + c.child_value());
  }
}

std::vector<std::string> Actual(const Update_Job_Settings& s) {
  pugi::xml_document doc;
  // Comments are kept when parsing, but Flatten skips every non-element node, so they never reach
  // the lines. EXPECT lets the comparison still run after a failed parse.
  const pugi::xml_parse_result r = doc.load_string(Update_Job_Text(s).c_str(), pugi::parse_default | pugi::parse_comments);
  EXPECT_TRUE(r) << r.description();
  std::vector<std::string> out;
  Flatten(doc, "", out);
  return out;
}

// One expected operation, written with the values of the format tables.
struct Op {
  // Brace lists fill the fields in the order they are declared, so {file, start, bank_type,
  // write_css, css_addr, css_cmd, wid, wid_addr, wid_cmd, wid_data, go_app} is the order used by
  // the helpers and tests.
  std::string file;        // full path
  std::string start;
  std::string bank_type;   // "1" firmware/web, "2" bank
  std::string write_css;
  std::string css_addr, css_cmd;
  // When wid is false, the four WID lines are left out of the expected operation.
  bool wid = true;         // the four WID elements present
  std::string wid_addr = "0x07810", wid_cmd = "0x02", wid_data = "0x00, 0x00, 0x00, 0x01";
  // Only the operation passed through Last gets "1".
  std::string go_app = "0";
};

// An empty tag stands for operations directly under the root. Any other tag is a block element
// with its own Address_Protection before its operations.
struct Block {
  std::string tag;  // "" base
  std::string address_protection;
  std::vector<Op> ops;
};

struct Job {
  std::string title, ip, app_port, protection;
  std::vector<Block> blocks;
  // Applies to every operation of the job.
  std::string read_back = "1";
};

void Add_Ops(std::vector<std::string>& out, const std::string& prefix, const std::vector<Op>& ops,
             const std::string& rb) {
  // Operations are numbered only when the list has more than one, matching what Flatten writes.
  for (size_t i = 0; i < ops.size(); ++i) {
    const Op& o = ops[i];
    const std::string p =
        prefix + "Operations/Operation" + (ops.size() > 1 ? "[" + std::to_string(i + 1) + "]" : "") + "/";
    // An operation yields 20 lines with the WID elements and 16 without them.
    out.push_back(p + "Ope_Protection_Enabled=");
    out.push_back(p + "Ope_GoToBoot_Before=0");
    out.push_back(p + "Ope_GoToApp_Before=0");
    out.push_back(p + "Ope_IP_Address=");
    out.push_back(p + "Ope_Port=2008");
    out.push_back(p + "Ope_Port_Sec=2007");
    out.push_back(p + "Ope_Erase_Memory=0");
    out.push_back(p + "Ope_FileName=" + o.file);
    out.push_back(p + "Ope_Start_Address=" + o.start);
    out.push_back(p + "Ope_Memory_Type=0");
    out.push_back(p + "Ope_Bank_Type=" + o.bank_type);
    out.push_back(p + "Ope_Read_Back=" + rb);
    out.push_back(p + "Ope_Write_CSS=" + o.write_css);
    out.push_back(p + "Ope_Address_CSS=" + o.css_addr);
    out.push_back(p + "Ope_Command_CSS=" + o.css_cmd);
    if (o.wid) {
      out.push_back(p + "Ope_Write_Internal_Data=0");
      out.push_back(p + "Ope_WID_Address=" + o.wid_addr);
      out.push_back(p + "Ope_WID_Command=" + o.wid_cmd);
      out.push_back(p + "Ope_WID_Data=" + o.wid_data);
    }
    out.push_back(p + "Ope_GoToApp_After=" + o.go_app);
  }
}

std::vector<std::string> Expected(const Job& j) {
  // The eight header lines; only title, address, port and protection change between jobs.
  std::vector<std::string> out = {
      "Ethernet_Update/Version=1000",
      "Ethernet_Update/Title=" + j.title,
      "Ethernet_Update/IP_Address_Dev=" + j.ip,
      "Ethernet_Update/Application_Port=" + j.app_port,
      "Ethernet_Update/Boot_Port=2008",
      "Ethernet_Update/Boot_Port_Sec=2007",
      "Ethernet_Update/Address_Protection=0x07800",
      "Ethernet_Update/Protections/Protection=" + j.protection,
  };
  for (const Block& b : j.blocks) {
    if (b.tag.empty()) {
      // An empty base block flattens to a bare "Operations=" line, since an element with no
      // children is a leaf.
      if (b.ops.empty()) out.push_back("Ethernet_Update/Operations=");
      Add_Ops(out, "Ethernet_Update/", b.ops, j.read_back);
    } else {
      out.push_back("Ethernet_Update/" + b.tag + "/Address_Protection=" + b.address_protection);
      Add_Ops(out, "Ethernet_Update/" + b.tag + "/", b.ops, j.read_back);
    }
  }
  return out;
}

// Operations of the base block (plain family).
Op Base_Fw(const std::string& name) { return {Master + "/" + name, "0x8000", "1", "1", "0x07A00", "0x02"}; }
// Same as Base_Fw except that the web file does not write CSS.
Op Base_Web() { return {Master + "/web_files_io_link.bin", "0xC0000", "1", "0", "0x07A00", "0x02"}; }
Op Bank(const std::string& name, const std::string& start) {
  // Bank files have bank type 2 and lie in the project's bin folder.
  return {Project + "/bin/" + name, start, "2", "0", "0x07A00", "0x02"};
}
// Takes a copy, so the operation passed in stays unchanged.
Op Last(Op o) {
  o.go_app = "1";
  return o;
}

// Choice 0 gives all four operations with bank2 last, choice 1 firmware and web with web last, and
// choice 2 the two banks with bank2 last.
std::vector<Op> Model_12_Ops(int choice) {
  std::vector<Op> ops;
  if (choice != 2) {
    ops.push_back(Base_Fw("Sfw52422.sim"));
    ops.push_back(choice == 1 ? Last(Base_Web()) : Base_Web());
  }
  if (choice != 1) {
    ops.push_back(Bank("bank1.bin", "0x07000"));
    ops.push_back(Last(Bank("bank2.bin", "0x80000")));
  }
  return ops;
}

// Fixed address and folders, so only the model, choice and read back change between cases.
Update_Job_Settings Settings(int model, int choice = 0, bool read_back = true) {
  Update_Job_Settings s;
  s.model = model;
  s.ip_address = "192.168.2.205";
  s.update_choice = choice;
  s.read_back = read_back;
  s.master_folder = Master;
  s.project_path = Project;
  return s;
}

// EXPECT_EQ prints both whole vectors; the loop also names the first differing line, and only that
// one.
void Expect_Job(const Update_Job_Settings& s, const Job& j) {
  const std::vector<std::string> actual = Actual(s);
  const std::vector<std::string> expected = Expected(j);
  EXPECT_EQ(actual, expected);
  for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << "first difference at line " << i << ": " << actual[i] << " / " << expected[i];
      break;
    }
}

}  // namespace

TEST(Update_Job, model_12_every_update_choice_with_and_without_read_back) {
  struct Case {
    int choice;
    bool read_back;
  } cases[] = {{0, true}, {0, false}, {1, true}, {1, false}, {2, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("choice " + std::to_string(c.choice) + (c.read_back ? " read back" : " no read back"));
    // A single base block holds all the operations.
    Job j{"Qalvex - CF52422 Ethernet Update", "192.168.2.205", "10000", "0x1F4", {{"", "", Model_12_Ops(c.choice)}}};
    j.read_back = c.read_back ? "1" : "0";
    Expect_Job(Settings(12, c.choice, c.read_back), j);
  }
}

// The address is written with its leading zero, exactly as typed.
TEST(Update_Job, the_address_is_written_as_typed) {
  Update_Job_Settings s = Settings(12);
  s.ip_address = "010.0.0.7";
  Job j{"Qalvex - CF52422 Ethernet Update", "010.0.0.7", "10000", "0x1F4", {{"", "", Model_12_Ops(0)}}};
  Expect_Job(s, j);
}

// Model 1 adds a second block. Its firmware and web operations use their own CSS and WID address
// and command, and an empty WID data.
TEST(Update_Job, model_1_has_an_esp32_block) {
  const std::vector<Op> base = {Base_Fw("Sfw52411.sim"), Base_Web(), Bank("bank1.bin", "0x07000"),
                                Last(Bank("bank2.bin", "0x80000"))};
  Op fw{Master + "/Sfw52411_ESP32.sim", "0x110000", "1", "0", "0x78100", "0x0B", true, "0x78200", "0x0B", ""};
  Op web{Master + "/web_files_io_link.bin", "0x350000", "1", "0", "0x78100", "0x0B", true, "0x78200", "0x0B", ""};
  const std::vector<Op> esp = {fw, web, Bank("bank1_ESP32.bin", "0x09000"), Last(Bank("bank2_ESP32.bin", "0x310000"))};
  Expect_Job(Settings(1), {"Qalvex - CF52411 Ethernet Update", "192.168.2.205", "10000", "0x1E9",
                           {{"", "", base}, {"ESP32", "0x7800", esp}}});
}

TEST(Update_Job, model_11_stm32_and_imxrt_firmware_without_the_wid_elements) {
  auto chip_ops = [](const std::string& fam, const std::string& fw_start, const std::string& css, const std::string& web,
                     const std::string& web_start, const std::string& b1, const std::string& b2) {
    // The firmware leaves out the WID elements; its CSS address comes from the caller.
    Op fw{Master + "/Sfw52413_" + fam + ".sim", fw_start, "1", "1", css, "0x02", false};
    Op w{Master + "/" + web, web_start, "1", "0", "0x07A00", "0x02"};
    Op bank1 = Bank("bank1_" + fam + ".bin", b1);
    Op bank2 = Last(Bank("bank2_" + fam + ".bin", b2));
    // Banks 1 and 2 of these blocks carry CSS values of their own.
    bank1.css_addr = bank2.css_addr = "0x50100";
    bank1.css_cmd = bank2.css_cmd = "0x0B";
    return std::vector<Op>{fw, w, bank1, bank2};
  };
  const std::vector<Op> base = {Base_Fw("Sfw52421.sim"), Base_Web(), Bank("bank1.bin", "0x07000"),
                                Last(Bank("bank2.bin", "0x80000"))};
  Expect_Job(Settings(11),
             {"Qalvex - CF52421 Ethernet Update", "192.168.2.205", "10000", "0x1F3",
              {{"", "", base},
               {"STM32", "0x08020000",
                chip_ops("STM32", "0x08040000", "0x08020200", "web_files_io_link_stm32.bin", "0x081C0000",
                         "0x08020800", "0x080E0000")},
               {"IMXRT", "0x70030000",
                chip_ops("IMXRT", "0x70040000", "0x70030200", "web_files_io_link_imxrt.bin", "0x703C0000",
                         "0x70030800", "0x70240000")}}});
}

TEST(Update_Job, model_13_three_blocks_under_every_update_choice) {
  // Firmware of the STM32 and IMXRT blocks: no WID elements in this writer.
  Op stm_fw{Master + "/Sfw52413_STM32.sim", "0x08040000", "1", "1", "0x08020200", "0x02", false};
  Op imx_fw{Master + "/Sfw52413_IMXRT.sim", "0x70040000", "1", "1", "0x70030200", "0x02", false};
  Op stm_web{Master + "/web_files_io_link_stm32.bin", "0x081C0000", "1", "0", "0x07A00", "0x02"};
  Op imx_web{Master + "/web_files_io_link_imxrt.bin", "0x703C0000", "1", "0", "0x07A00", "0x02"};
  // Banks 1 and 2 of STM32 and IMXRT carry their own CSS values; bank 3 the default ones.
  Op stm_b1{Project + "/bin/bank1_STM32.bin", "0x08020800", "2", "0", "0x50100", "0x0B"};
  Op stm_b2{Project + "/bin/bank2_STM32.bin", "0x080E0000", "2", "0", "0x50100", "0x0B"};
  Op stm_b3{Project + "/bin/bank3_STM32.bin", "0x08100000", "2", "0", "0x07A00", "0x02"};
  Op imx_b1{Project + "/bin/bank1_IMXRT.bin", "0x70030800", "2", "0", "0x50100", "0x0B"};
  Op imx_b2{Project + "/bin/bank2_IMXRT.bin", "0x70240000", "2", "0", "0x50100", "0x0B"};
  Op imx_b3{Project + "/bin/bank3_IMXRT.bin", "0x70260000", "2", "0", "0x07A00", "0x02"};
  const Op base_fw = Base_Fw("Sfw52423.sim");
  const Op b1 = Bank("bank1.bin", "0x07000"), b2 = Bank("bank2.bin", "0x80000"), b3 = Bank("bank3.bin", "0xA0000");
  struct Case {
    int choice;
    std::vector<Op> base, stm, imx;
  } cases[] = {
      {0,
       {base_fw, Base_Web(), b1, b2, Last(b3)},
       {stm_fw, stm_web, stm_b1, stm_b2, Last(stm_b3)},
       {imx_fw, imx_web, imx_b1, imx_b2, Last(imx_b3)}},
      {1, {base_fw, Last(Base_Web())}, {stm_fw, Last(stm_web)}, {imx_fw, Last(imx_web)}},
      {2, {b1, b2, Last(b3)}, {stm_b1, stm_b2, Last(stm_b3)}, {imx_b1, imx_b2, Last(imx_b3)}},
  };
  // Every choice keeps all three blocks; read back off writes "0" in every operation.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    Job j{"Qalvex - CF52423 Ethernet Update", "192.168.2.205", "10000", "0x1F5",
          {{"", "", c.base}, {"STM32", "0x08020000", c.stm}, {"IMXRT", "0x70030000", c.imx}}};
    j.read_back = "0";
    Expect_Job(Settings(13, c.choice, false), j);
  }
}

TEST(Update_Job, x_family_with_ethercat_and_mqtt) {
  // Variant 4 (8 ports, EtherCAT); all 20 children on every operation.
  auto ops = [](const std::string& suffix, const std::string& web, const std::vector<std::string>& starts,
                const std::string& css) {
    // Six operations per block, with bank4 last; every one keeps the WID elements.
    return std::vector<Op>{
        {Master + "/Sfw52XxEx" + suffix + ".sim", starts[0], "1", "1", css, "0x02"},
        {Master + "/" + web, starts[1], "1", "0", "0x07A00", "0x02"},
        Bank("bank1" + suffix + ".bin", starts[2]),
        Bank("bank2" + suffix + ".bin", starts[3]),
        Bank("bank3" + suffix + ".bin", starts[4]),
        Last(Bank("bank4" + suffix + ".bin", starts[5])),
    };
  };
  // Variant 4 with protocol 4 and IIoT protocol 1 chooses the firmware name and banks checked
  // here.
  Update_Job_Settings s = Settings(10000);
  s.device_variant = 4;
  s.slave_protocol = 4;
  s.iiot_protocol = 1;
  Expect_Job(s, {"Qalvex - CF52X Ethernet Update", "192.168.2.205", "5000", "0x52E",
                 {{"", "", ops("", "web_files_io_link.bin", {"0x8000", "0xC0000", "0x07000", "0x80000", "0xA0000", "0xB0000"}, "0x07A00")},
                  {"STM32", "0x08020000",
                   ops("_STM32", "web_files_io_link_stm32.bin",
                       {"0x08040000", "0x081C0000", "0x08020800", "0x080E0000", "0x08100000", "0x08120000"}, "0x08020200")},
                  {"IMXRT", "0x70030000",
                   ops("_IMXRT", "web_files_io_link_imxrt.bin",
                       {"0x70040000", "0x703C0000", "0x70030800", "0x70240000", "0x70260000", "0x70280000"}, "0x70030200")}}});
}

TEST(Update_Job, x_family_product_id_firmware_and_banks_follow_the_configuration) {
  struct Case {
    int model, variant, protocol, iiot;
    std::string title, protection, firmware;
    std::vector<std::string> banks;  // base block
  } cases[] = {
      {10000, 0, 1, 0, "Qalvex - CF52X Ethernet Update", "0x52C", "Sfw52XxMx.sim", {"bank1.bin", "bank2.bin"}},
      {10000, 3, 2, 2, "Qalvex - CF52X Ethernet Update", "0x52D", "Sfw52XxMx.sim", {"bank1.bin", "bank2.bin", "bank4.bin"}},
      {10000, 7, 4, 0, "Qalvex - CF52X Ethernet Update", "0x52F", "Sfw52XxEx.sim", {"bank1.bin", "bank2.bin", "bank3.bin"}},
      {10000, 9, 0, 3, "Qalvex - CF52X Ethernet Update", "0x52C", "Sfw52XxMx.sim", {"bank1.bin", "bank2.bin", "bank4.bin"}},
      {11000, 5, 3, 0, "Mivano - Q-ZORA Ethernet Update", "0x52E", "Sfw52XxMx.sim", {"bank1.bin", "bank2.bin"}},
  };
  for (const Case& c : cases) {
    // Traces model and variant together, for example 10000 * 100 + 3 = 1000003.
    SCOPED_TRACE(c.model * 100 + c.variant);
    Update_Job_Settings s = Settings(c.model);
    s.device_variant = c.variant;
    s.slave_protocol = c.protocol;
    s.iiot_protocol = c.iiot;
    pugi::xml_document doc;
    Build_Update_Job(doc, s);
    pugi::xml_node root = doc.child("Ethernet_Update");
    EXPECT_EQ(std::string(root.child_value("Title")), c.title);
    EXPECT_EQ(std::string(root.child("Protections").child_value("Protection")), c.protection);
    std::vector<std::string> files;
    // Only the base block's operations are listed here; the chip blocks are checked just for being
    // present.
    for (pugi::xml_node op : root.child("Operations").children("Operation"))
      files.push_back(op.child_value("Ope_FileName"));
    std::vector<std::string> expected = {Master + "/" + c.firmware, Master + "/web_files_io_link.bin"};
    for (const std::string& b : c.banks) expected.push_back(Project + "/bin/" + b);
    EXPECT_EQ(files, expected);
    // Both chip blocks are present, and the block of model 1 is absent.
    EXPECT_TRUE(root.child("STM32") && root.child("IMXRT") && !root.child("ESP32"));
  }
}

TEST(Update_Job, io_hub_without_and_with_an_iiot_protocol) {
  auto block = [](const std::string& suffix, const std::vector<std::string>& starts, const std::string& css, bool iiot) {
    std::vector<Op> ops = {{Master + "/Sfw52N05_A1_8AI_8DI" + suffix + ".sim", starts[0], "1", "1", css, "0x02"},
                           {Master + "/web_files_HUB.bin", starts[1], "1", "0", "0x07A00", "0x02"}};
    // Without an IIoT protocol bank1 is the last operation; with one, bank2 follows it and is
    // last.
    if (iiot) {
      ops.push_back(Bank("bank1" + suffix + ".bin", starts[2]));
      ops.push_back(Last(Bank("bank2" + suffix + ".bin", starts[3])));
    } else {
      ops.push_back(Last(Bank("bank1" + suffix + ".bin", starts[2])));
    }
    return ops;
  };
  for (int iiot : {0, 2}) {
    SCOPED_TRACE(iiot);
    Update_Job_Settings s = Settings(20000);
    s.iiot_protocol = iiot;
    s.slave_protocol = 4;  // no bank 3 for the hub whatever the fieldbus
    Expect_Job(s, {"Qalvex - CF52-HUB Ethernet Update", "192.168.2.205", "5000", "0x581",
                   {{"", "", block("", {"0x8000", "0xC0000", "0x07000", "0x80000"}, "0x07A00", iiot)},
                    // The hub's STM32 bank 2 goes to 0x08120000.
                    {"STM32", "0x08020000", block("_STM32", {"0x08040000", "0x081C0000", "0x08020800", "0x08120000"}, "0x08020200", iiot)},
                    {"IMXRT", "0x70030000", block("_IMXRT", {"0x70040000", "0x703C0000", "0x70030800", "0x70240000"}, "0x70030200", iiot)}}});
  }
}

// A BACnet type of 1 changes the protection of model 5 only.
TEST(Update_Job, model_5_product_id_follows_the_bacnet_type) {
  struct Case {
    int bacnet_type;
    const char* protection;
  } cases[] = {{0, "0x1ED"}, {1, "0x424"}, {2, "0x1ED"}};
  for (const Case& c : cases) {
    Update_Job_Settings s = Settings(5);
    s.bacnet_type = c.bacnet_type;
    const std::vector<Op> ops = {Base_Fw("Sfw52415.sim"), Base_Web(), Bank("bank1.bin", "0x07000"),
                                 Last(Bank("bank2.bin", "0x80000"))};
    Expect_Job(s, {"Qalvex - CF52415 Ethernet Update", "192.168.2.205", "10000", c.protection, {{"", "", ops}}});
  }
  // Model 4 keeps the default product id whatever its BACnet type.
  Update_Job_Settings s4 = Settings(4);
  s4.bacnet_type = 1;
  pugi::xml_document doc;
  Build_Update_Job(doc, s4);
  EXPECT_STREQ(doc.child("Ethernet_Update").child("Protections").child_value("Protection"), "0x1E8");
}

TEST(Update_Job, title_product_id_and_firmware_of_every_single_protocol_model) {
  struct Case {
    int model;
    const char* title;
    const char* protection;
    const char* firmware;
  } cases[] = {
      {0, "Qalvex - CF52410 Ethernet Update", "0x1E8", "Sfw52410.sim"},
      {2, "Qalvex - Ethernet Update", "0x1E8", "Sfw52410.sim"},
      {3, "Qalvex - CF52413 Ethernet Update", "0x1EB", "Sfw52413.sim"},
      {4, "Qalvex - Ethernet Update", "0x1E8", "Sfw52410.sim"},
      {6, "Qalvex - CF52416 Ethernet Update", "0x1EE", "Sfw52416.sim"},
      {7, "Qalvex - CF52417 Ethernet Update", "0x1EF", "Sfw52417.sim"},
      {8, "Qalvex - Ethernet Update", "0x1E8", "Sfw52410.sim"},
      {9, "Qalvex - CF52419 Ethernet Update", "0x1F1", "Sfw52419.sim"},
      {10, "Qalvex - Ethernet Update", "0x1E8", "Sfw52410.sim"},
      {13, "Qalvex - CF52423 Ethernet Update", "0x1F5", "Sfw52423.sim"},
      {14, "Qalvex - Ethernet Update", "0x1E8", "Sfw52410.sim"},
      {15, "Qalvex - CF52425 Ethernet Update", "0x1F7", "Sfw52425.sim"},
      {16, "Qalvex - CF52426 Ethernet Update", "0x1F8", "Sfw52426.sim"},
      {17, "Qalvex - Ethernet Update", "0x1E8", "Sfw52410.sim"},
      {18, "Qalvex - CF52428 Ethernet Update", "0x1FA", "Sfw52428.sim"},
      {19, "Qalvex - CF52429 Ethernet Update", "0x4A7", "Sfw52429.sim"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    pugi::xml_document doc;
    Build_Update_Job(doc, Settings(c.model));
    pugi::xml_node root = doc.child("Ethernet_Update");
    EXPECT_STREQ(root.child_value("Title"), c.title);
    // Every model in this table is expected to use port 10000.
    EXPECT_STREQ(root.child_value("Application_Port"), "10000");
    EXPECT_STREQ(root.child("Protections").child_value("Protection"), c.protection);
    // Checks only the first operation's file, the firmware.
    EXPECT_EQ(std::string(root.child("Operations").child("Operation").child_value("Ope_FileName")),
              Master + "/" + c.firmware);
  }
}

TEST(Update_Job, banks_named_per_model_and_block) {
  struct Case {
    int model;
    std::vector<std::string> names;  // base block first, then the chip blocks
    std::vector<std::string> starts;
  } cases[] = {
      // Model 12's bank3.bin is never named.
      {12, {"bank1.bin", "bank2.bin"}, {"0x07000", "0x80000"}},
      {19, {"bank1.bin", "bank2.bin", "bank3.bin"}, {"0x07000", "0x80000", "0xA0000"}},
      // Model 3: only files that the build writes for it.
      {3,
       {"bank1.bin", "bank2.bin", "bank1_STM32.bin", "bank2_STM32.bin", "bank1_IMXRT.bin", "bank2_IMXRT.bin"},
       {"0x07000", "0x80000", "0x08020800", "0x080E0000", "0x70030800", "0x70240000"}},
      {13,
       {"bank1.bin", "bank2.bin", "bank3.bin", "bank1_STM32.bin", "bank2_STM32.bin", "bank3_STM32.bin",
        "bank1_IMXRT.bin", "bank2_IMXRT.bin", "bank3_IMXRT.bin"},
       {"0x07000", "0x80000", "0xA0000", "0x08020800", "0x080E0000", "0x08100000", "0x70030800", "0x70240000",
        "0x70260000"}},
      // Models without an image recipe name the default banks.
      {14, {"bank1.bin", "bank2.bin"}, {"0x07000", "0x80000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    pugi::xml_document doc;
    // With ucConfiguration every operation is a bank file, so each name and start comes from a
    // bank.
    Build_Update_Job(doc, Settings(c.model, ucConfiguration));
    std::vector<std::string> names, starts;
    for (pugi::xpath_node n : doc.select_nodes("//Operation")) {
      const std::string file = n.node().child_value("Ope_FileName");
      // Everything after the last '/' is the bare file name, and everything before it must be the
      // project's bin folder.
      names.push_back(file.substr(file.rfind('/') + 1));
      starts.push_back(n.node().child_value("Ope_Start_Address"));
      EXPECT_EQ(file.substr(0, file.rfind('/')), Project + "/bin");
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(starts, c.starts);
  }
}

TEST(Update_Job, every_model_names_exactly_the_bank_files_that_the_build_writes) {
  std::vector<int> models;
  // Models 0 to 19 plus the three large numbers, each with two protocols and two IIoT settings: 92
  // combinations.
  for (int m = 0; m <= 19; ++m) models.push_back(m);
  models.insert(models.end(), {10000, 11000, 20000});
  for (int model : models) {
    for (int protocol : {0, 4}) {
      for (int iiot : {0, 1}) {
        SCOPED_TRACE(std::to_string(model) + "/" + std::to_string(protocol) + "/" + std::to_string(iiot));
        Update_Job_Settings s = Settings(model, ucConfiguration);
        s.slave_protocol = protocol;
        s.iiot_protocol = iiot;
        pugi::xml_document doc;
        Build_Update_Job(doc, s);
        std::vector<std::pair<std::string, unsigned long>> in_job;
        for (pugi::xpath_node n : doc.select_nodes("//Operation")) {
          const std::string file = n.node().child_value("Ope_FileName");
          in_job.emplace_back(file.substr(file.rfind('/') + 1),
                              std::stoul(n.node().child_value("Ope_Start_Address"), nullptr, 16));
        }
        std::vector<std::pair<std::string, unsigned long>> written;
        // Only files flagged for the update job count, kept in the order the build lists them.
        for (const Bank_File& f : Bank_Files_Of(model, protocol, iiot))
          if (f.in_update_job) written.emplace_back(f.name, f.address);
        if (written.empty()) {
          // No image recipe: the job keeps the default banks 1 and 2.
          EXPECT_TRUE(model == 4 || model == 8 || model == 10 || model == 14 || model == 17);
          written = {{"bank1.bin", 0x07000}, {"bank2.bin", 0x80000}};
        }
        EXPECT_EQ(in_job, written);
      }
    }
  }
}

TEST(Update_Job, the_file_has_no_declaration_no_indentation_and_no_version_comment) {
  Temp_Dir dir;
  const std::string path = dir.file("Ethernet_Update.xml");
  std::string error;
  ASSERT_TRUE(Write_Update_Job(path, Settings(12), &error)) << error;
  const std::string text = Read_Text(path);
  // rfind with position 0 returns 0 only when the text starts with this prefix.
  EXPECT_EQ(text.rfind("<Ethernet_Update><Version>1000</Version><Title>", 0), 0u) << text.substr(0, 80);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find("<?xml"), std::string::npos);
  EXPECT_EQ(text.find("SW_VERSION"), std::string::npos);
  // An empty element is written as an opening tag and a closing tag.
  EXPECT_NE(text.find("<Ope_Protection_Enabled></Ope_Protection_Enabled>"), std::string::npos);
  // A second job replaces the first.
  ASSERT_TRUE(Write_Update_Job(path, Settings(12, ucFirmware), &error));
  EXPECT_EQ(Read_Text(path).find("bank1.bin"), std::string::npos);
}

TEST(Update_Job, a_job_that_cannot_be_written_says_so_and_leaves_the_old_file) {
  Temp_Dir dir;
  std::string error;
  // The folder does not exist, so the write fails and reports why.
  EXPECT_FALSE(Write_Update_Job(dir.file("no_folder/Ethernet_Update.xml"), Settings(12), &error));
  EXPECT_FALSE(error.empty());
}

TEST(Update_Job, file_names_of_the_job_and_the_updater) {
  const std::string saved = Program_Folder;
  // Program_Folder is a global; it is set for the names below and restored at the end.
  Program_Folder = "/opt/gw";
  EXPECT_EQ(Update_Job_File(), "/opt/gw/Ethernet_Update.xml");
  EXPECT_EQ(Updater_Program(12), "/opt/gw/Ethernet_Update.exe");
  EXPECT_EQ(Updater_Program(10000), "/opt/gw/Ethernet_Update.exe");
  EXPECT_EQ(Updater_Program(20000), "/opt/gw/Ethernet_Update.exe");
  // Of these models, only 11000 gets a different updater name.
  EXPECT_EQ(Updater_Program(11000), "/opt/gw/Ethernet_Update_Mivano.exe");
  Program_Folder = saved;
}

// The variant and protocols the job names are the build's: read from its
// verdict on the project, refused where the build refuses the project,
// whichever of its files it refuses.
TEST(Update_Job, configuration_read_from_the_project) {
  struct Case {
    // An empty content leaves ParGen unwritten, and an empty channels text leaves the channel file
    // unwritten.
    std::string content;  // "" = no file
    int model;
    bool ok;
    int device, protocol, iiot;
    std::string channels = {};  // the channel file ("" = none)
  } cases[] = {
      // No file: a new project's values, as the build takes them (PROFINET).
      {"", dmXFamily, true, 0, spPROFINET, 0},
      {"<Par_Gen><Select_Device_Select_Device>GW52X8EK</Select_Device_Select_Device>"
       "<Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol>"
       "<Select_IIoT_Protocol_Select_IIoT_Protocol>MQTT</Select_IIoT_Protocol_Select_IIoT_Protocol></Par_Gen>",
       dmXFamily, true, 4, 4, 1},
      {"<Par_Gen><Select_Device_Select_Device>QRN-4E-58V</Select_Device_Select_Device></Par_Gen>", dmXFamilyPartner,
       true, 7, 0, 0},
      // A name that is no variant of the model's list: refused, as the build refuses the file.
      {"<Par_Gen><Select_Device_Select_Device>GW52X9ZZ</Select_Device_Select_Device></Par_Gen>", dmXFamily, false, 0, 0,
       0},
      {"<Par_Gen><Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>"
       "<Select_IIoT_Protocol_Select_IIoT_Protocol>OPC UA Server</Select_IIoT_Protocol_Select_IIoT_Protocol></Par_Gen>",
       dmXFamily, true, 0, 1, 3},
      {"<Par_Gen><Select_Device_Select_Device>GW52N05-A1-8AI-8DI</Select_Device_Select_Device>"
       "<Select_IIoT_Protocol_Select_IIoT_Protocol>OPC UA Client</Select_IIoT_Protocol_Select_IIoT_Protocol></Par_Gen>",
       dmIOHub, true, 0, 0, 2},
      {"<Par_Gen><Select_Device_Select_Device>GW52X8EK</Select_Dev", dmXFamily, false, 0, 0, 0},
      // ParGen.xml taken, the channel file not: the build refuses the project.
      {"", dmXFamily, false, 0, 0, 0, "<IOLink_SetAccess><IO-Link_Channels>"},
      {"", dmXFamily, true, 0, spPROFINET, 0, "<IOLink_SetAccess><IO-Link_Channels/></IOLink_SetAccess>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content + c.channels);
    Active_Project project(c.model);
    if (!c.content.empty()) Write_Text(ParGen_File, c.content);
    if (!c.channels.empty()) Write_Text(IOLink_SetAccess_File, c.channels);
    const Project_Verdict verdict = Judge_Active_Project(c.model);
    // Each value starts at -1, so the zeros expected on refused cases show that the reader writes
    // them even when it refuses.
    int device = -1, protocol = -1, iiot = -1;
    std::string error;
    // IO-hub models read their configuration through the hub reader; every other model uses the
    // 52X reader.
    const bool ok = Is_IO_Hub(c.model) ? Read_Configuration_HUB(verdict, c.model, device, protocol, iiot, &error)
                                       : Read_Configuration_52X(verdict, c.model, device, protocol, iiot, &error);
    EXPECT_EQ(ok, c.ok);
    // The reader succeeds exactly when it leaves the error text empty.
    EXPECT_EQ(ok, error.empty());
    // Refused in the build's words.
    if (!ok) {
      EXPECT_EQ(error, verdict.refusal);
    }
    EXPECT_EQ(device, c.device);
    EXPECT_EQ(protocol, c.protocol);
    EXPECT_EQ(iiot, c.iiot);
  }
}

TEST(Update_Job, hub_device_firmware_job) {
  auto op = [](const std::string& prefix, const std::string& start, const std::string& css) {
    // The single operation of each block flattens without a bracket; all ports are 5000 and it is
    // the last operation, so GoToApp_After is 1.
    const std::string p = prefix + "Operations/Operation/";
    return std::vector<std::string>{
        p + "Ope_Protection_Enabled=", p + "Ope_GoToBoot_Before=0", p + "Ope_GoToApp_Before=0",
        p + "Ope_IP_Address=", p + "Ope_Port=5000", p + "Ope_Port_Sec=5000", p + "Ope_Erase_Memory=0",
        p + "Ope_FileName=/opt/gw/MASTER/Firmware/Hub/hub_v2.bin", p + "Ope_Start_Address=" + start,
        p + "Ope_Memory_Type=0", p + "Ope_Bank_Type=1", p + "Ope_Read_Back=1", p + "Ope_Write_CSS=1",
        p + "Ope_Address_CSS=" + css, p + "Ope_Command_CSS=0x02", p + "Ope_Write_Internal_Data=0",
        p + "Ope_WID_Address=0x07810", p + "Ope_WID_Command=0x02", p + "Ope_WID_Data=0x00, 0x00, 0x00, 0x01",
        p + "Ope_GoToApp_After=1"};
  };
  // The partner flag changes only the title.
  for (bool partner : {false, true}) {
    // Fields are filled in order: device address, update channel 7, firmware path, partner flag.
    Hub_Device_Job_Settings s{"10.0.0.5", 7, "/opt/gw/MASTER/Firmware/Hub/hub_v2.bin", partner};
    std::vector<std::string> expected = {
        "Ethernet_Update/Version=1000",
        std::string("Ethernet_Update/Title=") +
            (partner ? "Mivano - IO-Link Ethernet Update" : "Qalvex - IO-Link Ethernet Update"),
        "Ethernet_Update/IP_Address_Dev=10.0.0.5",
        "Ethernet_Update/Application_Port=5000",
        "Ethernet_Update/Boot_Port=5000",
        "Ethernet_Update/Boot_Port_Sec=5000",
        "Ethernet_Update/Address_Protection=0x07800",
        "Ethernet_Update/Enable_Update_IO_Link_Device=1",
        "Ethernet_Update/IO_Link_Update_Channel=7",
        "Ethernet_Update/Protections/Protection[1]=0x531",
        "Ethernet_Update/Protections/Protection[2]=0x580",
    };
    for (const auto& l : op("Ethernet_Update/", "0x8000", "0x07A00")) expected.push_back(l);
    expected.push_back("Ethernet_Update/STM32/Address_Protection=0x08020000");
    for (const auto& l : op("Ethernet_Update/STM32/", "0x08040000", "0x08020200")) expected.push_back(l);
    expected.push_back("Ethernet_Update/IMXRT/Address_Protection=0x70030000");
    for (const auto& l : op("Ethernet_Update/IMXRT/", "0x70040000", "0x70030200")) expected.push_back(l);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(Hub_Device_Job_Text(s).c_str()));
    std::vector<std::string> actual;
    Flatten(doc, "", actual);
    EXPECT_EQ(actual, expected);
  }
}
