// ParGen.xml: saver, loader, new-project values and decoding rules.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "parameters/Form_State.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Keys.h"
#include "platform/Xml_File.h"
#include "parameters/ParGen_Lists.h"
#include "parameters/ParGen_Read.h"
#include "parameters/ParGen_Registry.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using testsupport::Fixture;
using testsupport::Read_Text;
using testsupport::Temp_Dir;
using testsupport::Write_Text;

namespace {

// All 23 model numbers the tests cover: 0 to 19 and the three multi-protocol models.
const int kAllModels[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 10000, 11000, 20000};

// saved is initialised from Device_Model before the constructor body sets the new model, because
// member initialisers run first. The destructor restores it even when an ASSERT leaves the scope
// early.
struct Model_Guard {
  int saved = Device_Model;
  explicit Model_Guard(int m) { Device_Model = m; }
  ~Model_Guard() { Device_Model = saved; }
};

using Elements = std::vector<std::pair<std::string, std::string>>;

// Elements of the root in file order, and the text of the node after the root.
Elements Read_Elements(const std::string& path, std::string* comment = nullptr) {
  pugi::xml_document doc;
  const std::string text = Read_Text(path);
  // parse_comments keeps the version comment that follows the root. parse_ws_pcdata_single keeps
  // whitespace-only text that is an element's only child, so a value such as "  " reads back as it
  // was written.
  EXPECT_TRUE(doc.load_buffer(text.data(), text.size(),
                              pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata_single))
      << path;
  Elements out;
  // The root comes through plat::Xml_Root, the same lookup the loader uses, rather than a root
  // looked up by a fixed name.
  pugi::xml_node root = plat::Xml_Root(doc);
  // child_value gives the element's text, or "" for an empty element; duplicates are kept, in file
  // order.
  for (pugi::xml_node n : root.children()) out.emplace_back(n.name(), n.child_value());
  if (comment) {
    pugi::xml_node c = root.next_sibling();
    *comment = (c.type() == pugi::node_comment) ? c.value() : std::string("<none>");
  }
  return out;
}

std::string Value_Of(const Elements& els, const std::string& name) {
  // The first element of that name wins, and "<missing>" lets the tests assert that an element was
  // not written at all.
  for (const auto& e : els)
    if (e.first == name) return e.second;
  return "<missing>";
}

// Saves the new-project values of `model` and returns the elements.
Elements New_Project_Elements(int model, const Temp_Dir& dir, std::string* comment = nullptr) {
  // Save_ParGen takes no model argument, so the guard sets Device_Model for the save and restores
  // it when the function returns.
  Model_Guard g(model);
  Plain_Form_State form;
  pargen::Apply_New_Project(form, model);
  // A file name per model keeps the files of one Temp_Dir apart; saving the same model again
  // overwrites its file.
  const std::string path = dir.file("ParGen_" + std::to_string(model) + ".xml");
  std::string err;
  EXPECT_TRUE(pargen::Save_ParGen(form, path, &err)) << err;
  return Read_Elements(path, comment);
}

// Loads `xml` as ParGen.xml of `model` into a fresh form.
Plain_Form_State Load_Text(int model, const std::string& xml, const Temp_Dir& dir) {
  // Load_ParGen also takes no model, so the guard selects which keys the loader reads.
  Model_Guard g(model);
  const std::string path = dir.file("in.xml");
  Write_Text(path, xml);
  Plain_Form_State form;
  // Any status other than Loaded fails the calling test, which then inspects a form whose values
  // may not come from xml.
  EXPECT_EQ(pargen::Load_ParGen(path, form), pargen::Load_Status::Loaded);
  return form;
}

// Wraps the given elements in a Par_Gen root, with no declaration and no version comment.
std::string Wrap(const std::string& body) { return "<Par_Gen>" + body + "</Par_Gen>"; }

unsigned File_Mode(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // Only the permission bits are kept. If stat fails, st stays zeroed and the result is 0.
  return st.st_mode & 0777;
}

}  // namespace

// Each model's new project saves a fixed number of elements followed by its own version comment,
// and no element name may appear twice in a file.
TEST(ParGenFile, ElementCountAndVersionCommentPerModel) {
  struct Case {
    int model;
    size_t count;
    const char* comment;
  } cases[] = {
      {0, 43, "SW_VERSION = 1.000"},     {1, 44, "SW_VERSION = 1.104"},     {2, 32, "SW_VERSION = 1.000"},
      {3, 32, "SW_VERSION = 1.017"},     {4, 42, "SW_VERSION = 1.000"},     {5, 65, "SW_VERSION = 1.101"},
      {6, 38, "SW_VERSION = 1.004"},     {7, 43, "SW_VERSION = 1.008"},     {8, 39, "SW_VERSION = 1.000"},
      {9, 41, "SW_VERSION = 1.001"},     {10, 17, "SW_VERSION = 1.000"},    {11, 32, "SW_VERSION = 1.004"},
      {12, 41, "SW_VERSION = 1.001"},    {13, 102, "SW_VERSION = 1.005"},   {14, 37, "SW_VERSION = 1.000"},
      {15, 40, "SW_VERSION = 1.000"},    {16, 37, "SW_VERSION = 1.018"},    {17, 31, "SW_VERSION = 1.000"},
      {18, 42, "SW_VERSION = 1.000"},    {19, 41, "SW_VERSION = 1.000"},    {10000, 149, "SW_VERSION = 1.007"},
      {11000, 149, "SW_VERSION = 1.007"}, {20000, 145, "SW_VERSION = 1.007"},
  };
  Temp_Dir dir;
  for (const auto& c : cases) {
    std::string comment;
    const Elements els = New_Project_Elements(c.model, dir, &comment);
    EXPECT_EQ(els.size(), c.count) << "model " << c.model;
    EXPECT_EQ(comment, c.comment) << "model " << c.model;
    std::set<std::string> names;
    for (const auto& e : els) EXPECT_TRUE(names.insert(e.first).second) << "duplicate " << e.first << " model " << c.model;
  }
  // The registry holds 328 keys in all, more than any single model writes, so each model saves a
  // subset of them.
  EXPECT_EQ(pargen::All_Keys().size(), 328u);
}

TEST(ParGenFile, NewProjectMatchesGoldenFiles) {
  Temp_Dir dir;
  // 4 and 5: the BACnet gateway box stands before the gateway octets in the
  // master group and after them in the slave group; 18: the mode texts.
  for (int model : {4, 5, 12, 13, 18, 10000, 20000}) {
    std::string comment, golden_comment;
    const Elements got = New_Project_Elements(model, dir, &comment);
    const Elements want =
        Read_Elements(Fixture("pargen/new_project_model_" + std::to_string(model) + ".xml"), &golden_comment);
    EXPECT_EQ(comment, golden_comment) << "model " << model;
    // Equal sizes are asserted first so that the loop below can index got with each index of want.
    ASSERT_EQ(got.size(), want.size()) << "model " << model;
    for (size_t i = 0; i < want.size(); ++i) {
      // Names and values are compared position by position, so the element order must also match
      // the golden file.
      EXPECT_EQ(got[i].first, want[i].first) << "model " << model << " element " << i;
      EXPECT_EQ(got[i].second, want[i].second) << "model " << model << " element " << want[i].first;
    }
  }
}

// Single values of new projects; "<missing>" rows assert that the model does not write that
// element at all.
TEST(ParGenFile, NewProjectSpotValues) {
  Temp_Dir dir;
  struct Case {
    int model;
    const char* element;
    const char* value;
  } cases[] = {
      {12, "Ethernet_IP4", "10"},
      {12, "Ethernet_SM1", "255"},
      {12, "Ethernet_TCP_Port", "10001"},
      {12, "Ethernet_DNS4", "5"},
      {12, "Eth_Conn_DHCP_WiFi", "0"},
      {12, "PLC_TYPE", "Local"},
      {12, "IOLink_SelectDevice", "GW52422-A1-4A"},
      {1, "MODBUS_SLAVE_READ_INPUT_REGISTER", "1"},
      {1, "MODBUS_SLAVE_READ_END_LINE_RES", "1"},
      {1, "MODBUS_SLAVE_BAUDRATE", "7"},
      {1, "MODBUS_SLAVE_IDDEVICE", "10"},
      {4, "BACnet_Master_Ser_Baud", "0"},
      {5, "BACnet_Ser_Baudrate", "3"},
      {5, "Ethernet_IP1", "192"},
      {5, "Ethernet_IP4", "10"},
      {6, "CAN_BAUDRATE", "9"},
      {7, "CANopen_BAUDRATE", "5"},
      {7, "CANopen_SDO_TimeOut", "10000"},
      {13, "WiFi_IP4", "11"},
      {13, "WiFi_DHCP_First_IP4", "200"},
      {13, "WiFi_Lease_Time", "86400"},
      {13, "WiFi_Max_Client", "0"},
      {13, "WiFi_Channel", "1"},
      {13, "MQTT_Server_Port", "1883"},
      {16, "PROFINET_DIAGNOSTIC_TYPE", "Standard"},
      {16, "PROFINET_PORT", "2000"},
      {18, "SNMP_Agent_VER3_SECURITY_LEVEL", "NoAuthority NoPrivacy"},
      {18, "SNMP_Agent_VER3_AUTHORITY_MODE", "MD5"},
      {18, "SNMP_Agent_VER3_PRIVACY_MODE", "DES"},
      {10000, "Select_Device_Select_Device", "GW52X8MK"},
      {11000, "Select_Device_Select_Device", "QRN-8M-52T"},
      {10000, "Select_Protocol_Select_Protocol", "PROFINET Slave"},
      {10000, "Select_IIoT_Protocol_Select_IIoT_Protocol", "None"},
      {10000, "OPC_UA_Server_Reset_Inactivity_Time", "1440"},
      {10000, "OPC_UA_Server_Port", "4840"},
      {20000, "EtherCAT_Slave_Name", "<missing>"},
      {20000, "WiFi_Type", "<missing>"},
      {14, "RS485_1_ENABLE", "<missing>"},
  };
  for (const auto& c : cases) {
    const Elements els = New_Project_Elements(c.model, dir);
    EXPECT_EQ(Value_Of(els, c.element), c.value) << "model " << c.model << " " << c.element;
  }
}

// Gives every key a value other than its default.
static void Set_Non_Defaults(Plain_Form_State& form, int model) {
  // Device selection first: the protocol list follows the variant.
  for (const pargen::Key_Def* k : pargen::Model_Keys(model)) {
    // Keys flagged Fixed or Always_Off keep their new-project values and are not changed by this
    // function.
    if (k->flags & (pargen::Flag::Fixed | pargen::Flag::Always_Off)) continue;
    // The I/O-Link variant is set after the loop, once the BACnet type that decides its item list
    // has been set.
    if (std::string(k->element) == pargen_key::IOLink_SelectDevice) continue;  // below
    // Only model 0 takes these Ethernet port keys from the file. The DecodingRules rows show model
    // 12 keeping 10001 where model 0 reads 5000, so a changed value could not round-trip for the
    // other models.
    if ((k->flags & pargen::Flag::Own_Ethernet_Port) && model != 0) continue;
    const std::string ctl = k->control;
    switch (k->enc) {
      case pargen::Enc::Text:
        // Each text holds its element name, surrounding blanks and the XML specials '<', '&' and
        // '>'. The values are therefore all different, and the saver must escape them for the
        // round trip to hold.
        form.Set_Text(ctl, std::string(" v ") + k->element + " <&>");
        break;
      case pargen::Enc::Check:
      case pargen::Enc::Check_Int1:
        // The box is set to the opposite of its default: a key whose default is "1" is unticked,
        // and every other key is ticked.
        form.Set_Checked(ctl, std::string(k->def) != "1");
        break;
      default: {
        // ASSERT_GT in a void function returns only from Set_Non_Defaults, so the test goes on
        // with the keys left unchanged.
        const int n = static_cast<int>(form.Items(ctl).size());
        ASSERT_GT(n, 0) << ctl << " model " << model;
        int i = n - 1;
        // The last item is chosen unless it is already selected, in which case the one before it
        // is. With 3 items and index 2 selected, i becomes 1; a single-item list keeps index 0.
        if (i == form.Index(ctl) && n > 1) i = n - 2;  // single-item lists keep their item
        form.Set_Index(ctl, i);
        if (std::string(k->element) == pargen_key::Select_Device_Select_Device) {
          pargen::Update_Protocol_Ziverira(form);  // as the window does on a change of the variant
        }
        break;
      }
    }
  }
  // The variant list follows the BACnet type, as the window rebuilds it on a type change.
  if (model >= 0 && model <= 19) {
    // The I/O-Link variant list exists only for models 0 to 19. It is rebuilt from the BACnet type
    // chosen above, and then its last item is picked.
    pargen::IOLink_Set_Device_List(form, model);
    form.Set_Index("CB_IOLink_SelectDevice", static_cast<int>(form.Items("CB_IOLink_SelectDevice").size()) - 1);
  }
}

// The file is written without indentation; files that earlier versions wrote
// indented read the same.
TEST(ParGenFile, SavedWithoutIndentationAndIndentedFilesReadTheSame) {
  Temp_Dir dir;
  Model_Guard g(12);
  Plain_Form_State form;
  pargen::Apply_New_Project(form, 12);
  const std::string raw = dir.file("ParGen.xml");
  ASSERT_TRUE(pargen::Save_ParGen(form, raw));
  const std::string text = Read_Text(raw);
  // The saved text holds no newline, no XML declaration, the Par_Gen root first, and the version
  // comment directly after the closing root tag.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find("<?xml"), std::string::npos);
  EXPECT_EQ(text.rfind("<Par_Gen><", 0), 0u) << text.substr(0, 80);
  EXPECT_NE(text.find("</Par_Gen><!--SW_VERSION = 1.001-->"), std::string::npos);

  // The same values as an earlier version wrote them.
  pugi::xml_document doc;
  // The same document is built here with the model passed explicitly, then saved indented with
  // owner-only permissions.
  pargen::Build_ParGen_Document(form, 12, doc);
  const std::string indented = dir.file("ParGen_indented.xml");
  ASSERT_TRUE(plat::Xml_Save(doc, indented, nullptr, 0600, plat::Xml_Format::Indented));
  // The search for a newline followed by two blanks and '<' confirms that the indented file really
  // is indented.
  ASSERT_NE(Read_Text(indented).find("\n  <"), std::string::npos);

  // The compact file, the indented file and the golden fixture must each load to the same key
  // values. Each must also save back to exactly the bytes of the compact file.
  for (const std::string& path : {raw, indented, Fixture("pargen/new_project_model_12.xml")}) {
    Plain_Form_State loaded;
    ASSERT_EQ(pargen::Load_ParGen(path, loaded), pargen::Load_Status::Loaded) << path;
    for (const pargen::Key_Def* k : pargen::Model_Keys(12)) {
      const std::string ctl = k->control;
      EXPECT_EQ(loaded.Text(ctl), form.Text(ctl)) << ctl << " " << path;
      EXPECT_EQ(loaded.Checked(ctl), form.Checked(ctl)) << ctl << " " << path;
      EXPECT_EQ(loaded.Item_Text(ctl), form.Item_Text(ctl)) << ctl << " " << path;
    }
    // Saved again, each gives the same file.
    const std::string again = dir.file("again.xml");
    ASSERT_TRUE(pargen::Save_ParGen(loaded, again));
    EXPECT_TRUE(Read_Text(again) == text) << path;
  }
}

// For every model, non-default values are saved and loaded. Each key's text, tick and item text
// are compared, and a second save must match the first file byte for byte.
TEST(ParGenFile, RoundTripOfNonDefaultValuesReloadsIdenticallyAndSavesSameBytes) {
  Temp_Dir dir;
  for (int model : kAllModels) {
    // One guard per pass sets the model for that pass's saves and loads and restores it when the
    // pass ends.
    Model_Guard g(model);
    Plain_Form_State form;
    pargen::Apply_New_Project(form, model);
    if (model == 10000 || model == 11000 || model == 20000) {
      // The I/O hub has a single variant: keep it.
    }
    Set_Non_Defaults(form, model);
    const std::string first = dir.file("first.xml");
    const std::string second = dir.file("second.xml");
    ASSERT_TRUE(pargen::Save_ParGen(form, first));

    Plain_Form_State loaded;
    ASSERT_EQ(pargen::Load_ParGen(first, loaded), pargen::Load_Status::Loaded);
    for (const pargen::Key_Def* k : pargen::Model_Keys(model)) {
      const std::string ctl = k->control;
      EXPECT_EQ(loaded.Text(ctl), form.Text(ctl)) << ctl << " model " << model;
      EXPECT_EQ(loaded.Checked(ctl), form.Checked(ctl)) << ctl << " model " << model;
      EXPECT_EQ(loaded.Item_Text(ctl), form.Item_Text(ctl)) << ctl << " model " << model;
    }
    ASSERT_TRUE(pargen::Save_ParGen(loaded, second));
    EXPECT_TRUE(Read_Text(first) == Read_Text(second)) << "model " << model;
  }
}

// Each row loads one body for a model and checks one control. When saved_element is set, the form
// is saved again and that element's value is checked. In one list rule, ModbusM_BAUDRATE 8 leaves
// index -1 and saves "-1", while "abc" or an empty value gives index 7. In one box rule, "01"
// leaves Eth_Conn_DHCP_Cable unticked but ticks TLS_Enable.
TEST(ParGenFile, DecodingRules) {
  struct Case {
    int model;
    const char* body;     // elements inside the root
    const char* control;
    const char* want;     // "checked"/"unchecked", "#n" for an index, else the item text or edit text
    const char* saved_element;  // element to look at after saving ("" = none)
    const char* saved_value;
  } cases[] = {
      // list index
      {0, "<ModbusM_BAUDRATE>8</ModbusM_BAUDRATE>", "CB_ModbusMaster_Baudrate", "#-1", "ModbusM_BAUDRATE", "-1"},
      {0, "<ModbusM_BAUDRATE>-1</ModbusM_BAUDRATE>", "CB_ModbusMaster_Baudrate", "#-1", "ModbusM_BAUDRATE", "-1"},
      {0, "<ModbusM_BAUDRATE>abc</ModbusM_BAUDRATE>", "CB_ModbusMaster_Baudrate", "#7", "ModbusM_BAUDRATE", "7"},
      {0, "<ModbusM_BAUDRATE></ModbusM_BAUDRATE>", "CB_ModbusMaster_Baudrate", "#7", "ModbusM_BAUDRATE", "7"},
      {0, "<ModbusM_BAUDRATE>3</ModbusM_BAUDRATE>", "CB_ModbusMaster_Baudrate", "9600", "", ""},
      {5, "<BACnet_Ser_Baudrate>x</BACnet_Ser_Baudrate>", "CB_BACnet_MSTP_Slave_Baudrate", "57600", "", ""},
      // A missing element: the value the image has always read for it (the
      // new project's default for most keys, not for these).
      {5, "", "CB_BACnet_MSTP_Slave_Baudrate", "115200", "BACnet_Ser_Baudrate", "5"},
      {4, "", "CB_BACnet_MSTP_Master_Baudrate", "9600", "BACnet_Master_Ser_Baud", "0"},
      {6, "<CAN_BAUDRATE>3</CAN_BAUDRATE>", "CB_CAN_Baudrate", "62.5K", "CAN_BAUDRATE", "3"},
      {7, "<CANopen_BAUDRATE>3</CANopen_BAUDRATE>", "CB_CANopen_Baudrate", "100K", "", ""},
      {7, "<CANopen_BAUDRATE>9</CANopen_BAUDRATE>", "CB_CANopen_Baudrate", "#9", "CANopen_BAUDRATE", "9"},
      {7, "", "CB_CANopen_Baudrate", "1000K", "CANopen_BAUDRATE", "8"},
      {13, "<WiFi_Channel>abc</WiFi_Channel>", "CB_WiFi_Channel", "1", "WiFi_Channel", "1"},
      {13, "", "CB_WiFi_Channel", "#1", "WiFi_Channel", "1"},
      // check boxes
      {12, "<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable>", "CB_EthConn_En_DHCP_Cable", "checked", "Eth_Conn_DHCP_Cable", "1"},
      {12, "<Eth_Conn_DHCP_Cable>01</Eth_Conn_DHCP_Cable>", "CB_EthConn_En_DHCP_Cable", "unchecked", "Eth_Conn_DHCP_Cable", "0"},
      {12, "<Eth_Conn_DHCP_Cable>yes</Eth_Conn_DHCP_Cable>", "CB_EthConn_En_DHCP_Cable", "unchecked", "", ""},
      {12, "<Eth_Conn_DHCP_Cable></Eth_Conn_DHCP_Cable>", "CB_EthConn_En_DHCP_Cable", "unchecked", "", ""},
      {12, "<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>", "CB_EthConn_En_DHCP_WiFi", "unchecked", "Eth_Conn_DHCP_WiFi", "0"},
      {13, "<TLS_Enable>01</TLS_Enable>", "CB_TLS_Enable", "checked", "TLS_Enable", "1"},
      {13, "<WiFi_EN_DHCP>01</WiFi_EN_DHCP>", "CB_WiFi_En_DHCP", "checked", "WiFi_EN_DHCP", "1"},
      {13, "<WiFi_EN_DHCP>on</WiFi_EN_DHCP>", "CB_WiFi_En_DHCP", "unchecked", "WiFi_EN_DHCP", "0"},
      {13, "<MQTT_Clean_Session>01</MQTT_Clean_Session>", "CB_MQTT_Clean_Session", "unchecked", "MQTT_Clean_Session", "0"},
      {1, "", "CB_ModbusSlave_EndLineRes", "unchecked", "MODBUS_SLAVE_READ_END_LINE_RES", "0"},
      {1, "<MODBUS_SLAVE_READ_END_LINE_RES>0</MODBUS_SLAVE_READ_END_LINE_RES>", "CB_ModbusSlave_EndLineRes", "unchecked", "", ""},
      // item text
      {12, "<PLC_TYPE>local + REMOTE</PLC_TYPE>", "CB_PLC_Type", "Local + Remote", "PLC_TYPE", "Local + Remote"},
      {12, "<PLC_TYPE>Both</PLC_TYPE>", "CB_PLC_Type", "Local", "PLC_TYPE", "Local"},
      {12, "<IOLink_SelectDevice>GW52422-A1-8A</IOLink_SelectDevice>", "CB_IOLink_SelectDevice", "GW52422-A1-4A", "", ""},
      {12, "<IOLink_SelectDevice>gw52422-a1-2b</IOLink_SelectDevice>", "CB_IOLink_SelectDevice", "GW52422-A1-2B", "IOLink_SelectDevice", "GW52422-A1-2B"},
      {16, "<PROFINET_DIAGNOSTIC_TYPE>extended</PROFINET_DIAGNOSTIC_TYPE>", "CB_PROFINET_Diagnostic_Type", "Extended", "PROFINET_DIAGNOSTIC_TYPE", "Extended"},
      {16, "<PROFINET_DIAGNOSTIC_TYPE>Full</PROFINET_DIAGNOSTIC_TYPE>", "CB_PROFINET_Diagnostic_Type", "#-1", "PROFINET_DIAGNOSTIC_TYPE", ""},
      {10000, "<Select_IIoT_Protocol_Select_IIoT_Protocol>mqtt</Select_IIoT_Protocol_Select_IIoT_Protocol>", "CB_Select_IIoT_Protocol", "MQTT", "", ""},
      {10000, "<Select_IIoT_Protocol_Select_IIoT_Protocol>AMQP</Select_IIoT_Protocol_Select_IIoT_Protocol>", "CB_Select_IIoT_Protocol", "#-1", "", ""},
      {10000, "<Select_Device_Select_Device>GW52X9</Select_Device_Select_Device>", "CB_Select_Device", "#-1", "Select_Device_Select_Device", ""},
      // mode texts
      {18, "<SNMP_Agent_VER3_SECURITY_LEVEL>  authority privacy </SNMP_Agent_VER3_SECURITY_LEVEL>", "CB_SNMP_Agent_SecurityLevel", "Authority Privacy", "SNMP_Agent_VER3_SECURITY_LEVEL", "Authority Privacy"},
      {18, "<SNMP_Agent_VER3_SECURITY_LEVEL>high</SNMP_Agent_VER3_SECURITY_LEVEL>", "CB_SNMP_Agent_SecurityLevel", "NoAuthority NoPrivacy", "", ""},
      {18, "<SNMP_Agent_VER3_AUTHORITY_MODE>sha</SNMP_Agent_VER3_AUTHORITY_MODE>", "CB_SNMP_Agent_AuthorityMode", "SHA", "", ""},
      {18, "<SNMP_Agent_VER3_PRIVACY_MODE>AES</SNMP_Agent_VER3_PRIVACY_MODE>", "CB_SNMP_Agent_PrivacyMode", "AES", "", ""},
      // text, duplicates, keys read only for model 0, fixed keys
      {12, "<Ethernet_IP4>20</Ethernet_IP4><Ethernet_IP4>30</Ethernet_IP4>", "E_Ethernet_IP4", "20", "Ethernet_IP4", "20"},
      {12, "<Ethernet_IP4> 7 x</Ethernet_IP4>", "E_Ethernet_IP4", " 7 x", "Ethernet_IP4", " 7 x"},
      {12, "<Ethernet_IP4/>", "E_Ethernet_IP4", "", "Ethernet_IP4", ""},
      {12, "<WebServer_Username>  </WebServer_Username>", "E_WebServer_Username", "  ", "WebServer_Username", "  "},
      {12, "<WebServer_Password>a&amp;b&lt;&#1;</WebServer_Password>", "E_WebServer_Password", "a&b<\x01", "WebServer_Password", "a&b<\x01"},
      {12, "<Ethernet_TCP_Port>5000</Ethernet_TCP_Port>", "E_Ethernet_TCP_Port", "10001", "Ethernet_TCP_Port", "10001"},
      {0, "<Ethernet_TCP_Port>5000</Ethernet_TCP_Port>", "E_Ethernet_TCP_Port", "5000", "Ethernet_TCP_Port", "5000"},
      {12, "<Ethernet_DNS4>9</Ethernet_DNS4><Ethernet_EN_DNS>1</Ethernet_EN_DNS>", "E_Ethernet_DNS4", "5", "Ethernet_EN_DNS", "0"},
      {13, "<TLS_Server_Auth_Certificate>absent.pem</TLS_Server_Auth_Certificate>", "E_TLS_Server_Cert", "absent.pem", "TLS_Server_Auth_Certificate", "absent.pem"},
  };
  Temp_Dir dir;
  // All rows share one directory; Load_Text reuses in.xml and the save reuses out.xml, each
  // overwritten by the next row.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("model ") + std::to_string(c.model) + " " + c.body);
    Plain_Form_State form = Load_Text(c.model, Wrap(c.body), dir);
    const std::string want = c.want;
    // The kind of check follows want: a tick state, then an index after '#', then the edit text
    // for controls without items, and otherwise the selected item text.
    if (want == "checked" || want == "unchecked")
      EXPECT_EQ(form.Checked(c.control), want == "checked");
    else if (!want.empty() && want[0] == '#')
      EXPECT_EQ(form.Index(c.control), std::stoi(want.substr(1)));
    else if (form.Items(c.control).empty())
      EXPECT_EQ(form.Text(c.control), want);
    else
      EXPECT_EQ(form.Item_Text(c.control), want);
    // Load_Text's guard ended when it returned, so a new guard sets the row's model again for the
    // save.
    if (*c.saved_element) {
      Model_Guard g(c.model);
      const std::string out = dir.file("out.xml");
      ASSERT_TRUE(pargen::Save_ParGen(form, out));
      EXPECT_EQ(Value_Of(Read_Elements(out), c.saved_element), c.saved_value);
    }
  }
}

// The loader takes the first element as the root, whatever its name and whatever declaration or
// comment stands before it.
TEST(ParGenFile, RootIsFirstElementWhateverItsNameOrWhatComesBefore) {
  Temp_Dir dir;
  for (const char* text : {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Par_Gen><Ethernet_IP4>33</Ethernet_IP4></Par_Gen>",
                           "<!-- saved by hand -->\n<Par_Gen><Ethernet_IP4>33</Ethernet_IP4></Par_Gen>",
                           "<Other><Ethernet_IP4>33</Ethernet_IP4></Other>"}) {
    Plain_Form_State form = Load_Text(12, text, dir);
    EXPECT_EQ(form.Text("E_Ethernet_IP4"), "33") << text;
    // An element absent from the file gives the new-project value, here "0".
    EXPECT_EQ(form.Text("E_Ethernet_IP3"), "0") << text;  // missing element: default
  }
}

// A model 12 load reads the keys model 12 shares, such as Ethernet and J1939. The save writes only
// model 12's 41 elements, so the Wi-Fi and MQTT values read from the file are dropped.
TEST(ParGenFile, FileOfAnotherModelReadsSharedKeysAndSavesOnlyThisModelsKeys) {
  Temp_Dir dir;
  const std::string body =
      "<Ethernet_IP4>44</Ethernet_IP4><WiFi_IP4>99</WiFi_IP4><J1939_Device_ID>7</J1939_Device_ID>"
      "<MQTT_Server_URL>broker</MQTT_Server_URL>";
  Plain_Form_State form = Load_Text(12, Wrap(body), dir);
  EXPECT_EQ(form.Text("E_Ethernet_IP4"), "44");
  EXPECT_EQ(form.Text("E_J1939_ID_Device"), "7");
  Model_Guard g(12);
  const std::string out = dir.file("out.xml");
  ASSERT_TRUE(pargen::Save_ParGen(form, out));
  const Elements els = Read_Elements(out);
  EXPECT_EQ(els.size(), 41u);
  EXPECT_EQ(Value_Of(els, "WiFi_IP4"), "<missing>");
  EXPECT_EQ(Value_Of(els, "MQTT_Server_URL"), "<missing>");
}

// The BACnet type in the file is applied before the variant, so the variant is looked up in the
// list for that type: 10 items for BACnet/IP and 7 otherwise. A variant that is not in the list
// gives the A1-4A entry of that model, as in the third row.
TEST(ParGenFile, BACnetTypeIsReadBeforeTheDeviceVariant) {
  Temp_Dir dir;
  struct Case {
    int model;
    const char* body;
    const char* device;
    size_t items;
  } cases[] = {
      {5, "<BACnet_Type>0</BACnet_Type><IOLink_SelectDevice>GW52415-A1-8A</IOLink_SelectDevice>", "GW52415-A1-8A", 10},
      {5, "<BACnet_Type>1</BACnet_Type><IOLink_SelectDevice>GW52415-A1-6A</IOLink_SelectDevice>", "GW52415-A1-6A", 7},
      {5, "<BACnet_Type>1</BACnet_Type><IOLink_SelectDevice>GW52415-A1-8A</IOLink_SelectDevice>", "GW52415-A1-4A", 7},
      {4, "<BACnet_Master_Type>0</BACnet_Master_Type><IOLink_SelectDevice>GW52414-A1-4A-2B</IOLink_SelectDevice>",
       "GW52414-A1-4A-2B", 10},
      // A type beyond the list leaves no selection, which is not "BACnet/IP": the short list.
      {5, "<BACnet_Type>2</BACnet_Type><IOLink_SelectDevice>GW52415-A1-8A</IOLink_SelectDevice>", "GW52415-A1-4A", 7},
      {4, "<BACnet_Master_Type>-1</BACnet_Master_Type><IOLink_SelectDevice>GW52414-A1-6A</IOLink_SelectDevice>",
       "GW52414-A1-6A", 7},
  };
  for (const auto& c : cases) {
    Model_Guard g(c.model);
    const std::string path = dir.file("bacnet.xml");
    Write_Text(path, Wrap(c.body));
    // The form's list was last built for the other type.
    Plain_Form_State form;
    // The form is preset with the list built for the other type: index 1 when the file's type is
    // 0, and index 0 otherwise. The loader must therefore apply the file's type and not the
    // form's.
    form.Set_Items(c.model == 5 ? "CB_BACnet_Slave_Type" : "CB_BACnet_Master_Type", {"BACnet/IP", "BACnet MS/TP"});
    form.Set_Index(c.model == 5 ? "CB_BACnet_Slave_Type" : "CB_BACnet_Master_Type", c.items == 10 ? 1 : 0);
    ASSERT_EQ(pargen::Load_ParGen(path, form), pargen::Load_Status::Loaded);
    EXPECT_EQ(form.Item_Text("CB_IOLink_SelectDevice"), c.device) << c.body;
    EXPECT_EQ(form.Items("CB_IOLink_SelectDevice").size(), c.items) << c.body;
  }
}

TEST(ParGenFile, MultiProtocolFamilyReadsVariantThenProtocols) {
  Temp_Dir dir;
  {
    // The EtherCAT variant leaves one protocol in the list and disables it. Even so, the save
    // writes every fieldbus group, all 149 elements, with new-project values where the file had
    // none.
    Plain_Form_State form = Load_Text(
        10000,
        Wrap("<Select_Device_Select_Device>GW52X8EK</Select_Device_Select_Device>"
             "<Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol>"
             "<Modbus_TCP_Slave_IP4>77</Modbus_TCP_Slave_IP4>"),
        dir);
    EXPECT_EQ(form.Item_Text("CB_Select_Device"), "GW52X8EK");
    EXPECT_EQ(form.Items("CB_Select_Protocol"), std::vector<std::string>{"EtherCAT Slave"});
    EXPECT_EQ(form.Item_Text("CB_Select_Protocol"), "EtherCAT Slave");
    EXPECT_FALSE(form.Enabled("CB_Select_Protocol"));
    // Every fieldbus group is written whichever protocol is selected.
    Model_Guard g(10000);
    const std::string out = dir.file("out.xml");
    ASSERT_TRUE(pargen::Save_ParGen(form, out));
    const Elements els = Read_Elements(out);
    EXPECT_EQ(els.size(), 149u);
    EXPECT_EQ(Value_Of(els, "Modbus_TCP_Slave_IP4"), "77");
    EXPECT_EQ(Value_Of(els, "EtherNetIP_IP4"), "5");
    EXPECT_EQ(Value_Of(els, "PROFINET_IP4"), "5");
    EXPECT_EQ(Value_Of(els, "Select_Protocol_Select_Protocol"), "EtherCAT Slave");
  }
  {
    // The protocol text "modbus tcp slave" matches its item regardless of case, the list stays
    // enabled for this variant, and the missing IIoT element gives "None".
    Plain_Form_State form = Load_Text(
        11000,
        Wrap("<Select_Device_Select_Device>QRN-4M-58V</Select_Device_Select_Device>"
             "<Select_Protocol_Select_Protocol>modbus tcp slave</Select_Protocol_Select_Protocol>"),
        dir);
    EXPECT_EQ(form.Item_Text("CB_Select_Device"), "QRN-4M-58V");
    EXPECT_EQ(form.Item_Text("CB_Select_Protocol"), "Modbus TCP Slave");
    EXPECT_TRUE(form.Enabled("CB_Select_Protocol"));
    EXPECT_EQ(form.Item_Text("CB_Select_IIoT_Protocol"), "None");  // missing element
  }
}

// An empty file still gives 1438 for both hidden PROFINET byte counts, the upper limit the checks
// accept for them.
TEST(ParGenFile, HiddenProfinetByteCountsHoldTheMemoryLimit) {
  Temp_Dir dir;
  for (int model : {16, 10000, 20000}) {
    Plain_Form_State form = Load_Text(model, Wrap(""), dir);
    EXPECT_EQ(form.Text("E_PROFINET_NByte_In"), "1438") << model;
    EXPECT_EQ(form.Text("E_PROFINET_NByte_Out"), "1438") << model;
  }
}

// Apply_New_Project resets every key of the model, so values left by an earlier showing cannot
// survive into a new project.
TEST(ParGenFile, LoadingReplacesEveryValueOfAnEarlierShowing) {
  Temp_Dir dir;
  Model_Guard g(13);
  Plain_Form_State form;
  pargen::Apply_New_Project(form, 13);
  Set_Non_Defaults(form, 13);  // what an earlier project left in the window
  pargen::Apply_New_Project(form, 13);
  Plain_Form_State fresh;
  pargen::Apply_New_Project(fresh, 13);
  for (const pargen::Key_Def* k : pargen::Model_Keys(13)) {
    EXPECT_EQ(form.Text(k->control), fresh.Text(k->control)) << k->control;
    EXPECT_EQ(form.Checked(k->control), fresh.Checked(k->control)) << k->control;
    EXPECT_EQ(form.Index(k->control), fresh.Index(k->control)) << k->control;
  }
}

// Each damaged text returns Unreadable. The error equals the text ParGen_Reader builds and starts
// with the file name, and the form gets new-project values, with "99" replaced by "10". The load
// leaves the file as it was and makes no .bak. Only the save afterwards copies the damaged text to
// .bak and writes the 41 elements of model 12.
TEST(ParGenFile, DamagedFileGivesNewProjectValuesAndIsKeptAsBackupBeforeTheSave) {
  const char* damaged[] = {
      "<Par_Gen><Ethernet_IP4>20</Ethernet_IP4><Ethern",
      "",
      "\x01\x02\xff\xfe binary",
      "just some text",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    Temp_Dir dir;
    Model_Guard g(12);
    const std::string path = dir.file("ParGen.xml");
    Write_Text(path, text);
    Plain_Form_State form;
    form.Set_Text("E_Ethernet_IP4", "99");  // left over from another project
    std::string error;
    ASSERT_EQ(pargen::Load_ParGen(path, form, &error), pargen::Load_Status::Unreadable);
    // In the build's words.
    ParGen_Reader build;
    EXPECT_EQ(error, build.Load_As_Build(path, 12));
    EXPECT_TRUE(error.starts_with("The project file \"" + path + "\" cannot be read: ")) << error;
    EXPECT_EQ(form.Text("E_Ethernet_IP4"), "10");
    EXPECT_EQ(Read_Text(path), text);  // loading never writes
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));

    ASSERT_TRUE(pargen::Save_ParGen(form, path, &error)) << error;
    EXPECT_EQ(Read_Text(path + ".bak"), text);
    EXPECT_EQ(Read_Elements(path).size(), 41u);
  }
}

TEST(ParGenFile, AnEarlierBackupIsNeverOverwritten) {
  Temp_Dir dir;
  Model_Guard g(12);
  const std::string path = dir.file("ParGen.xml");
  Plain_Form_State form;
  pargen::Apply_New_Project(form, 12);
  Write_Text(path, "<Par_Gen><broken");
  ASSERT_TRUE(pargen::Save_ParGen(form, path));
  Write_Text(path, "second damage");
  // The same unreadable content is kept only once: the second call adds no backup, and the save
  // after it makes no .bak2.
  ASSERT_TRUE(plat::Keep_Unreadable_File(path, nullptr, pargen::Readable_ParGen_Text));
  ASSERT_TRUE(plat::Keep_Unreadable_File(path, nullptr, pargen::Readable_ParGen_Text));  // the same file is kept once
  ASSERT_TRUE(pargen::Save_ParGen(form, path));
  // The first damage stays in .bak and the second goes to .bak1; an existing backup is never
  // replaced.
  EXPECT_EQ(Read_Text(path + ".bak"), "<Par_Gen><broken");
  EXPECT_EQ(Read_Text(path + ".bak1"), "second damage");
  EXPECT_FALSE(std::filesystem::exists(path + ".bak2"));
}

// Only direct children of the root are read, so the nested Ethernet_IP4 gives the default "10".
// Ethernet_IP1 reads "1" even though a child element stands before its text.
TEST(ParGenFile, ForeignXmlLoadsAsDefaultsWithoutCrash) {
  Temp_Dir dir;
  Plain_Form_State form = Load_Text(
      12, "<IODevice><ProfileBody><Ethernet_IP4>5</Ethernet_IP4></ProfileBody><Ethernet_IP1><x/>1</Ethernet_IP1></IODevice>",
      dir);
  EXPECT_EQ(form.Text("E_Ethernet_IP4"), "10");  // not a child of the root
  EXPECT_EQ(form.Text("E_Ethernet_IP1"), "1");
}

TEST(ParGenFile, NoFileGivesNewProjectValues) {
  Temp_Dir dir;
  Model_Guard g(7);
  Plain_Form_State form;
  // A missing file returns No_File, fills new-project values and is not created by the load.
  EXPECT_EQ(pargen::Load_ParGen(dir.file("none.xml"), form), pargen::Load_Status::No_File);
  EXPECT_EQ(form.Item_Text("CB_CANopen_Baudrate"), "250K");
  EXPECT_EQ(form.Text("E_CANopen_SDO_Timeout"), "10000");
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.xml")));
}

TEST(ParGenFile, SavedFileIsOwnerOnlyAndAFailedWriteKeepsTheOldFile) {
  Temp_Dir dir;
  Model_Guard g(12);
  Plain_Form_State form;
  pargen::Apply_New_Project(form, 12);
  const std::string path = dir.file("ParGen.xml");
  Write_Text(path, "<Par_Gen><Ethernet_IP4>3</Ethernet_IP4></Par_Gen>");
  ::chmod(path.c_str(), 0644);
  // Saving over a 0644 file leaves mode 0600. No .bak is made because the old file was readable.
  ASSERT_TRUE(pargen::Save_ParGen(form, path));
  EXPECT_EQ(File_Mode(path), 0600u);
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));  // the old file was readable

  std::string error;
  // A target in a missing directory returns false with an error text and leaves no file behind.
  EXPECT_FALSE(pargen::Save_ParGen(form, dir.file("missing/ParGen.xml"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing/ParGen.xml")));
}

// A hand-edited file with carriage returns written as "&#13;" in its texts
// saves and loads back byte for byte: the returns stay returns.
TEST(ParGenFile, CarriageReturnReferencesInTextsSaveAndLoadBackByteForByte) {
  Temp_Dir dir;
  const int model = 10000;  // a model with the Ethernet connection's device name
  Model_Guard g(model);
  Plain_Form_State form;
  pargen::Apply_New_Project(form, model);
  const std::string path = dir.file("ParGen.xml");
  ASSERT_TRUE(pargen::Save_ParGen(form, path));
  std::string edited = Read_Text(path);
  const std::string name = pargen_key::Eth_Conn_Device_Name;
  // A new project saves the device name as an empty, self-closed element. That element is swapped
  // for one whose text holds three "&#13;" references, one after a blank.
  const std::string empty = "<" + name + "/>";  // a new project has no name
  const size_t at = edited.find(empty);
  ASSERT_NE(at, std::string::npos) << edited;
  edited.replace(at, empty.size(), "<" + name + ">gw&#13;one&#13;two &#13;</" + name + ">");
  Write_Text(path, edited);

  // The second round loads the file the first round saved, so the returns must survive repeated
  // load and save. The saver writes each '\r' back as "&#13;", which is why the bytes match the
  // edited file.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Plain_Form_State loaded;
    ASSERT_EQ(pargen::Load_ParGen(path, loaded), pargen::Load_Status::Loaded);
    EXPECT_EQ(loaded.Text("E_EthConn_Device_Name"), "gw\rone\rtwo \r");
    ASSERT_TRUE(pargen::Save_ParGen(loaded, path));
    EXPECT_EQ(Read_Text(path), edited);
  }
}
