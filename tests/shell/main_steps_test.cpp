// Step layout of the main window for every model and, for the multi-protocol
// family, the partner edition and the I/O hub, every protocol choice.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "shell/UMain_Commands.h"
#include "shell/UMain_Exports.h"
#include "shell/UMain_Steps.h"

namespace {

// One expected control: its name and its left and top place.
struct Placed {
  std::string name;
  int left;
  int top;
};

// Visible step buttons and labels (with their places), shapes and L_Qalvex
// aside, as a name -> place map.
std::map<std::string, std::pair<int, int>> Visible(const Step_Layout& l) {
  // Walks every control index, keeping only the visible ones; a map makes the comparison
  // independent of order.
  std::map<std::string, std::pair<int, int>> r;
  for (int i = 0; i < Step_Ctl_Count; ++i) {
    const auto c = static_cast<Step_Ctl>(i);
    if (l[c].visible) r[Step_Ctl_Name(c)] = {l[c].left, l[c].top};
  }
  return r;
}

// Builds the expected map in the same shape; a repeated name keeps its last place.
std::map<std::string, std::pair<int, int>> Expect(const std::vector<Placed>& v) {
  std::map<std::string, std::pair<int, int>> r;
  for (const auto& p : v) r[p.name] = {p.left, p.top};
  return r;
}

// Labels 1..n at left 16, 44 pixels apart from top 128.
std::vector<Placed> Labels(int n) {
  // Tops step by 44 pixels, e.g. label 5 at 128 + 4 * 44 = 304; n must be 1..8 or the array is
  // read out of range.
  std::vector<Placed> v;
  const int tops[] = {128, 172, 216, 260, 304, 348, 392, 436};
  for (int k = 1; k <= n; ++k) v.push_back({"L_Step_" + std::to_string(k), 16, tops[k - 1]});
  return v;
}

// Takes `a` by value so the caller's vectors stay unchanged.
std::vector<Placed> Join(std::vector<Placed> a, const std::vector<Placed>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// steps is the number of step labels shown and height the expected client height; across the cases
// height is 220 + 44 * steps, e.g. 5 steps give 440.
struct Single_Case {
  int model;
  std::vector<Placed> middle;  // buttons of Step 4 onwards, Update and Shape1 included
  int steps;
  int height;
};

}  // namespace

// Every model here shares New, Open, Parameter and IO-Link access in the first three steps; the
// model-specific buttons start at top 244, and Shape1 sits 51 pixels below the update button.
TEST(Main_Step_Layout, Single_Protocol_Models) {
  const std::vector<Placed> common = {{"Btn_New", 80, 112},     {"Btn_Open", 258, 112},
                                      {"Btn_Prm_Gen", 80, 156}, {"Btn_IOLink_Set_Access", 80, 200}};
  const std::vector<Single_Case> cases = {
      {0, {{"Btn_Modbus_Set_Access", 80, 244}, {"Btn_CreateBin", 80, 288}, {"Shape1", 10, 339}}, 5, 440},
      {2, {{"Btn_Modbus_Set_Access", 80, 244}, {"Btn_CreateBin", 80, 288}, {"Shape1", 10, 339}}, 5, 440},
      {1, {{"Btn_CreateBin", 80, 244}, {"Shape1", 10, 295}}, 4, 396},
      {3, {{"Btn_CreateBin", 80, 244}, {"Shape1", 10, 295}}, 4, 396},
      {9, {{"Btn_CreateBin", 80, 244}, {"Shape1", 10, 295}}, 4, 396},
      {11, {{"Btn_CreateBin", 80, 244}, {"Shape1", 10, 295}}, 4, 396},
      {5,
       {{"Btn_BACnet_SetAccess", 80, 244},
        {"Btn_BACnet_BDT_Access", 258, 244},
        {"Btn_BACnet_EDE_File", 80, 288},
        {"Btn_CreateBin", 80, 332},
        {"Shape1", 10, 383}},
       6,
       484},
      {6, {{"Btn_CAN_Rec_Frame", 80, 244}, {"Btn_CAN_Send_Frame", 80, 288}, {"Btn_CreateBin", 80, 332}, {"Shape1", 10, 383}}, 6, 484},
      {12, {{"Btn_CAN_Rec_Frame", 80, 244}, {"Btn_CAN_Send_Frame", 80, 288}, {"Btn_CreateBin", 80, 332}, {"Shape1", 10, 383}}, 6, 484},
      {15, {{"Btn_CAN_Rec_Frame", 80, 244}, {"Btn_CAN_Send_Frame", 80, 288}, {"Btn_CreateBin", 80, 332}, {"Shape1", 10, 383}}, 6, 484},
      {7,
       {{"Btn_SDO_Server_CANopen", 80, 244},
        {"Btn_SDO_Client_CANopen", 80, 288},
        {"Btn_PDO_CANopen", 80, 332},
        {"Btn_CANopen_EDS", 80, 376},
        {"Btn_CreateBin", 80, 420},
        {"Shape1", 10, 471}},
       8,
       572},
      {13, {{"Btn_MQTT_Set_Topic", 80, 244}, {"Btn_CreateBin", 80, 288}, {"Shape1", 10, 339}}, 5, 440},
      {14, {{"Btn_NMEA0183_Access", 80, 244}, {"Btn_CreateBin", 80, 288}, {"Shape1", 10, 339}}, 5, 440},
      {16, {{"Btn_PROFINET_XML", 80, 244}, {"Btn_CreateBin", 80, 288}, {"Shape1", 10, 339}}, 5, 440},
      {18, {{"Btn_SNMP_Trap", 80, 244}, {"Btn_SNMP_MIB", 80, 288}, {"Btn_CreateBin", 80, 332}, {"Shape1", 10, 383}}, 6, 484},
      {19,
       {{"Btn_EtherCAT_Set_Group", 80, 244},
        {"Btn_EtherCAT_Set_Access", 258, 244},
        {"Btn_EtherCAT_ESI_File", 80, 288},
        {"Btn_CreateBin", 80, 332},
        {"Shape1", 10, 383}},
       6,
       484},
  };
  // The label placed at left 565 is level with the last step label, e.g. at 304 for five steps.
  const int label_tops[] = {128, 172, 216, 260, 304, 348, 392, 436};
  for (const auto& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model));
    const Step_Layout l = Main_Step_Layout(c.model);
    // The expected set is the common rows, the model's middle rows and one label per step.
    auto want = Join(Join(common, c.middle), Labels(c.steps));
    want.push_back({"L_Qalvex", 565, label_tops[c.steps - 1]});
    EXPECT_EQ(Visible(l), Expect(want));
    EXPECT_EQ(l.client_width, 694);
    EXPECT_EQ(l.client_height, c.height);
  }
}

// These models keep the designed client size of 1429 by 718, with no step labels, the update
// button at 332 and exactly four visible step buttons.
TEST(Main_Step_Layout, Models_Without_Steps_Keep_Designed_Size) {
  for (int model : {4, 8, 10, 17}) {
    SCOPED_TRACE("model " + std::to_string(model));
    const Step_Layout l = Main_Step_Layout(model);
    const auto v = Visible(l);
    EXPECT_EQ(v.count("Btn_New"), 1u);
    EXPECT_EQ(v.at("Btn_New"), std::make_pair(80, 112));
    EXPECT_EQ(v.at("Btn_Open"), std::make_pair(258, 112));
    EXPECT_EQ(v.at("Btn_Prm_Gen"), std::make_pair(80, 156));
    EXPECT_EQ(v.at("Btn_CreateBin"), std::make_pair(80, 332));
    int buttons = 0, labels = 0;
    for (int i = 0; i < Step_Ctl_Count; ++i) {
      const auto c = static_cast<Step_Ctl>(i);
      if (!l[c].visible) continue;
      if (Is_Step_Button(c)) ++buttons;
      // Labels are counted by the "L_Step_" name prefix.
      if (std::string(Step_Ctl_Name(c)).rfind("L_Step_", 0) == 0) ++labels;
    }
    EXPECT_EQ(buttons, 4);
    EXPECT_EQ(labels, 0);
    EXPECT_FALSE(l[Step_Ctl::L_Qalvex].visible);
    EXPECT_FALSE(l[Step_Ctl::Btn_IOLink_Set_Access].visible);
    EXPECT_EQ(l.client_width, 1429);
    EXPECT_EQ(l.client_height, 718);
  }
}

namespace {

// As Single_Case, with the slave and IIoT protocol codes that the layout also takes.
struct X_Case {
  int model;
  int slave;
  int iiot;
  std::vector<Placed> middle;  // from Step 4: buttons, Update, Shape1, tools row
  int steps;
  int height;
};

}  // namespace

// The IIoT button comes before the fieldbus button, and the two EtherCAT set buttons share the row
// at 244, pushing the IIoT button to 288 and the ESI button to 332.
TEST(Main_Step_Layout, Multi_Protocol_Family_Hub_And_Partner) {
  const std::vector<Placed> top_rows = {{"Btn_New", 80, 112}, {"Btn_Open", 258, 112}, {"Btn_Prm_Gen", 80, 156}};
  // The tools row sits under the update button: Data Live View 66 pixels below, its label 77 below
  // and Shape3 117 below.
  auto tools = [](int update_top) {
    return std::vector<Placed>{{"L_Tools", 16, update_top + 77},
                               {"Btn_DataLiveView", 80, update_top + 66},
                               {"Shape3", 10, update_top + 66 + 51}};
  };
  // Shape1 sits 51 pixels below the update button, e.g. 288 gives 339.
  auto upd = [](int top) { return std::vector<Placed>{{"Btn_CreateBin", 80, top}, {"Shape1", 10, top + 51}}; };

  // slave: 0 none, 1 PROFINET, 2 EtherNet/IP, 3 Modbus TCP, 4 EtherCAT;
  // iiot: 0 none, 1 MQTT, 2 OPC UA Client, 3 OPC UA Server.
  const std::vector<X_Case> cases = {
      {10000, 1, 0, Join(Join({{"Btn_PROFINET_XML", 80, 244}}, upd(288)), tools(288)), 5, 288 + 66 + 152},
      {10000, 1, 1, Join(Join({{"Btn_MQTT_Set_Topic", 80, 244}, {"Btn_PROFINET_XML", 80, 288}}, upd(332)), tools(332)), 6, 550},
      {10000, 1, 2, Join(Join({{"Btn_OPC_UA_Client_Access", 80, 244}, {"Btn_PROFINET_XML", 80, 288}}, upd(332)), tools(332)), 6, 550},
      {10000, 1, 3, Join(Join({{"Btn_OPC_UA_Server_Access", 80, 244}, {"Btn_PROFINET_XML", 80, 288}}, upd(332)), tools(332)), 6, 550},
      {10000, 3, 0, Join(upd(244), tools(244)), 4, 462},
      {10000, 2, 0, Join(upd(244), tools(244)), 4, 462},
      {10000, 2, 1, Join(Join({{"Btn_MQTT_Set_Topic", 80, 244}}, upd(288)), tools(288)), 5, 506},
      {10000, 3, 3, Join(Join({{"Btn_OPC_UA_Server_Access", 80, 244}}, upd(288)), tools(288)), 5, 506},
      {10000, 4, 0,
       Join(Join({{"Btn_EtherCAT_Set_Group", 80, 244}, {"Btn_EtherCAT_Set_Access", 258, 244}, {"Btn_EtherCAT_ESI_File", 80, 288}}, upd(332)),
            tools(332)),
       6, 550},
      // EtherCAT and OPC UA Server: seven steps, Update at 376, Data Live View at 442, height 594.
      {10000, 4, 3,
       Join(Join({{"Btn_EtherCAT_Set_Group", 80, 244},
                  {"Btn_EtherCAT_Set_Access", 258, 244},
                  {"Btn_OPC_UA_Server_Access", 80, 288},
                  {"Btn_EtherCAT_ESI_File", 80, 332}},
                 upd(376)),
            tools(376)),
       7, 594},
      {10000, 4, 1,
       Join(Join({{"Btn_EtherCAT_Set_Group", 80, 244},
                  {"Btn_EtherCAT_Set_Access", 258, 244},
                  {"Btn_MQTT_Set_Topic", 80, 288},
                  {"Btn_EtherCAT_ESI_File", 80, 332}},
                 upd(376)),
            tools(376)),
       7, 594},
      // An unknown fieldbus with an IIoT protocol: label 5 shown, Update in Step 4, no IIoT button.
      {10000, 0, 1, Join(upd(244), tools(244)), 5, 462},
      {10000, 0, 0, Join(upd(244), tools(244)), 4, 462},
      {11000, 1, 0, Join(Join({{"Btn_PROFINET_XML", 80, 244}}, upd(288)), tools(288)), 5, 506},
      {11000, 4, 2,
       Join(Join({{"Btn_EtherCAT_Set_Group", 80, 244},
                  {"Btn_EtherCAT_Set_Access", 258, 244},
                  {"Btn_OPC_UA_Client_Access", 80, 288},
                  {"Btn_EtherCAT_ESI_File", 80, 332}},
                 upd(376)),
            tools(376)),
       7, 594},
      // I/O hub: no tools row, client height Update + 152.
      {20000, 1, 0, Join({{"Btn_PROFINET_XML", 80, 244}}, upd(288)), 5, 440},
      {20000, 3, 1, Join({{"Btn_MQTT_Set_Topic", 80, 244}}, upd(288)), 5, 440},
      {20000, 2, 0, upd(244), 4, 396},
  };
  const int label_tops[] = {128, 172, 216, 260, 304, 348, 392, 436};
  for (const auto& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model) + " slave " + std::to_string(c.slave) + " iiot " +
                 std::to_string(c.iiot));
    const Step_Layout l = Main_Step_Layout(c.model, c.slave, c.iiot);
    auto want = Join(Join(top_rows, c.middle), Labels(c.steps));
    // The hub shows its own access button in place of the IO-Link one, at the same place.
    want.push_back({c.model == 20000 ? "Btn_IO_Set_Access" : "Btn_IOLink_Set_Access", 80, 200});
    want.push_back({"L_Qalvex", 565, label_tops[c.steps - 1]});
    EXPECT_EQ(Visible(l), Expect(want));
    EXPECT_EQ(l.client_width, 694);
    EXPECT_EQ(l.client_height, c.height);
  }
}

// A caption of -1 marks a button with fixed text (read with Step_Fixed_Caption), and a hint of -1
// no hint; labels have captions but no hints.
TEST(Main_Step_Layout, Texts_Of_Buttons) {
  struct Case {
    Step_Ctl c;
    int model;
    int caption;
    int hint;
  };
  // The receive and send CAN buttons get different hints for models 12, 15 and 6 while keeping the
  // same captions.
  const Case cases[] = {
      {Step_Ctl::L_Step_1, 12, 1, -1},           {Step_Ctl::L_Step_8, 12, 8, -1},
      {Step_Ctl::Btn_New, 12, 15, 22},           {Step_Ctl::Btn_Open, 12, 16, 23},
      {Step_Ctl::Btn_CreateBin, 12, 17, 26},     {Step_Ctl::Btn_Prm_Gen, 12, 20, 24},
      {Step_Ctl::Btn_IOLink_Set_Access, 12, 21, 25},
      {Step_Ctl::Btn_CAN_Rec_Frame, 12, 33, 37}, {Step_Ctl::Btn_CAN_Send_Frame, 12, 34, 38},
      {Step_Ctl::Btn_CAN_Rec_Frame, 15, 33, 39}, {Step_Ctl::Btn_CAN_Send_Frame, 15, 34, 40},
      {Step_Ctl::Btn_CAN_Rec_Frame, 6, 33, 35},  {Step_Ctl::Btn_CAN_Send_Frame, 6, 34, 36},
      {Step_Ctl::Btn_EtherCAT_Set_Group, 19, 61, 62},
      {Step_Ctl::Btn_BACnet_BDT_Access, 5, 63, 64},
      {Step_Ctl::Btn_OPC_UA_Client_Access, 10000, 67, 68},
      {Step_Ctl::Btn_PROFINET_XML, 16, -1, -1},  {Step_Ctl::Btn_DataLiveView, 10000, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Step_Ctl_Name(c.c));
    EXPECT_EQ(Step_Caption_Text(c.c), c.caption);
    EXPECT_EQ(Step_Hint_Text(c.c, c.model), c.hint);
  }
  EXPECT_EQ(Step_Fixed_Caption(Step_Ctl::Btn_PROFINET_XML), "PROFINET XML");
  EXPECT_EQ(Step_Fixed_Caption(Step_Ctl::Btn_DataLiveView), "Data Live View");
  EXPECT_EQ(Step_Fixed_Caption(Step_Ctl::Btn_IO_Set_Access), "I/O Set Access");
  EXPECT_EQ(Step_Fixed_Caption(Step_Ctl::L_Tools), "Tools");
}

// One button can lead to different actions: e.g. the Modbus access button runs the TCP master
// action for model 2 and the plain one for model 0.
TEST(Main_Step_Layout, Click_Targets_Depend_On_Model) {
  struct Case {
    Step_Ctl c;
    int model;
    Step_Action a;
  };
  const Case cases[] = {
      {Step_Ctl::Btn_Modbus_Set_Access, 2, Step_Action::Modbus_TCP_Master_Set_Access},
      {Step_Ctl::Btn_Modbus_Set_Access, 0, Step_Action::SetAccess},
      {Step_Ctl::Btn_CAN_Rec_Frame, 12, Step_Action::ReceiveJ1939},
      {Step_Ctl::Btn_CAN_Send_Frame, 12, Step_Action::TransmitJ1939},
      {Step_Ctl::Btn_CAN_Rec_Frame, 15, Step_Action::ReceiveNMEA},
      {Step_Ctl::Btn_CAN_Send_Frame, 15, Step_Action::TransmitNMEA},
      {Step_Ctl::Btn_CAN_Rec_Frame, 6, Step_Action::ReceiveCAN},
      {Step_Ctl::Btn_CAN_Send_Frame, 6, Step_Action::TransmitCAN},
      {Step_Ctl::Btn_NMEA0183_Access, 14, Step_Action::NMEA_0183_Set_Access2},
      {Step_Ctl::Btn_SNMP_MIB, 18, Step_Action::Create_MIB_File},
      {Step_Ctl::Btn_EtherCAT_ESI_File, 19, Step_Action::Create_ESI_File},
      {Step_Ctl::Btn_CANopen_EDS, 7, Step_Action::Build_EDS_File},
      {Step_Ctl::Btn_CreateBin, 12, Step_Action::Update_Device},
      {Step_Ctl::Btn_DataLiveView, 10000, Step_Action::ConnectAndShowDLV},
      {Step_Ctl::Btn_IO_Set_Access, 20000, Step_Action::IO_Set_Access},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Step_Ctl_Name(c.c)) + " model " + std::to_string(c.model));
    EXPECT_EQ(Step_Button_Action(c.c, c.model), c.a);
  }
}

// Spaces and tabs split words; quotes group text and are dropped, a doubled quote inside quotes
// gives one quote, quotes inside a word join it, and an unclosed quote runs to the end.
TEST(Main_Commands, Split_Parameters) {
  struct Case {
    std::string text;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"   ", {}},
      {"COM3 115200", {"COM3", "115200"}},
      {"  a\t b  ", {"a", "b"}},
      {"\"C:/Program Files/x.bin\" -v", {"C:/Program Files/x.bin", "-v"}},
      {"\"\"", {""}},
      {"say\"a b\"c", {"saya bc"}},
      {"\"q\"\"q\"", {"q\"q"}},
      {"$(rm -rf x); `id` > out", {"$(rm", "-rf", "x);", "`id`", ">", "out"}},
      {"\"unclosed text", {"unclosed text"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Split_Parameters(c.text), c.args);
  }
}

TEST(Main_Commands, Ede_File_Name_And_Web_Link) {
  struct Name_Case {
    std::string chosen;
    std::string file;
  };
  // ".csv" is added unless the name already ends with it in any case, so "plant.csv.txt" gets a
  // second ".csv" and a bare "csv" becomes "csv.csv".
  for (const Name_Case& c : std::vector<Name_Case>{{"/p/Plant", "/p/Plant.csv"},
                                                   {"/p/PLANT.CSV", "/p/PLANT.CSV"},
                                                   {"/p/plant.Csv", "/p/plant.Csv"},
                                                   {"/p/plant.csv.txt", "/p/plant.csv.txt.csv"},
                                                   {"csv", "csv.csv"}}) {
    EXPECT_EQ(EDE_File_Name(c.chosen), c.file) << c.chosen;
  }
  // Known models get a page address that holds the page path and the code; model 11000 gets an
  // address of another form; unknown models give "".
  const std::string page = "/HOME/default.asp?frompg=";
  EXPECT_NE(Product_Page_Url(12, "CF52422").find(page + "CF52422"), std::string::npos);
  EXPECT_EQ(Product_Page_Url(12, "CF52422").rfind("http://", 0), 0u);
  EXPECT_NE(Product_Page_Url(10000, "CF52X").find(page + "CF52X"), std::string::npos);
  EXPECT_NE(Product_Page_Url(20000, "CF52-HUB").find(page + "CF52-HUB"), std::string::npos);
  EXPECT_EQ(Product_Page_Url(11000, "Q-ZORA").find(page), std::string::npos);
  EXPECT_FALSE(Product_Page_Url(11000, "Q-ZORA").empty());
  EXPECT_EQ(Product_Page_Url(77, ""), "");
  EXPECT_EQ(Product_Page_Url(-1, ""), "");
  // Model 11000 also gets a link caption of its own.
  EXPECT_NE(Web_Link_Caption(11000), Web_Link_Caption(12));
}
