// The windows after the main window: created once, in their fixed order,
// each with the model's software code in its title, each re-labelled on
// request.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QtTest>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/Qt_Test_Main.h"
#include "common/UComon.h"
#include "common/ULanguage.h"
#include "shell/ui/Window_Registry.h"

namespace {

// Order of creation after the main window.
const std::vector<std::string> Expected_Order = {
    "TFIO_Link_Set_Access", "TFNew_Project", "TFOpenConf", "TFAbout", "TFSoftOptions", "TFParGen",
    "TFIOLink_IODD_Catalog", "TFBoot", "TFSetAccess", "TFProfinetFileName", "TFModbus_TCP_Master_Set_Access",
    "TFBACnet_Eng_Unit", "TFBACnetSlaveSetAccess", "TFReceiveCAN", "TFTransmitCAN", "TFSet_PDO_Access",
    "TFSet_SDO_Client_Access", "TFSet_SDO_Server_Access", "TFReceiveJ1939", "TFTransmitJ1939", "TFReceiveNMEA",
    "TFTransmitNMEA", "TFSNMP_Trap_Access", "TFMQTT_Set_Topic", "TFTopicTemplate", "TFNMEA_0183_Set_Access2",
    "TFNMEA_0183_Set_Access", "TFEtherCATSlave", "TFEtherCATSlave_Group", "TFBACnet_BDT", "TFDownloadProgress",
    "TFOPC_UA_Add_Server", "TFOPC_UA_Client_Access", "TFOPC_UA_Scan_Server", "TFOPC_UA_Scan_Server_Min_Max_Vars",
    "TFOPC_UA_Server_Access", "TFViewDevice", "TFLiveView", "TFLiveViewConnectionOptions", "TFIOLinkPDSetValue",
    "TFDataLiveView", "TFBootSearchDevices", "TFDataLiveWait", "TFIO_Set_Access", "TFCalibrateAnalog"};

// Order of the language change (35 windows).
const std::vector<std::string> Expected_Lang_Order = {
    "TFNew_Project", "TFOpenConf", "TFSoftOptions", "TFBoot", "TFParGen", "TFIO_Link_Set_Access",
    "TFIOLink_IODD_Catalog", "TFSetAccess", "TFProfinetFileName", "TFModbus_TCP_Master_Set_Access",
    "TFBACnet_Eng_Unit", "TFBACnetSlaveSetAccess", "TFBACnet_BDT", "TFReceiveCAN", "TFTransmitCAN",
    "TFSet_PDO_Access", "TFSet_SDO_Client_Access", "TFSet_SDO_Server_Access", "TFReceiveJ1939", "TFTransmitJ1939",
    "TFReceiveNMEA", "TFTransmitNMEA", "TFSNMP_Trap_Access", "TFMQTT_Set_Topic", "TFTopicTemplate",
    "TFNMEA_0183_Set_Access", "TFNMEA_0183_Set_Access2", "TFEtherCATSlave", "TFEtherCATSlave_Group",
    "TFOPC_UA_Server_Access", "TFOPC_UA_Client_Access", "TFOPC_UA_Add_Server", "TFOPC_UA_Scan_Server",
    "TFIO_Set_Access", "TFCalibrateAnalog"};

// Window caption: the number of its text in the table.
const std::map<std::string, int> Caption_Text = {
    {"TFIO_Link_Set_Access", 1200}, {"TFNew_Project", 100}, {"TFOpenConf", 200}, {"TFSoftOptions", 300},
    {"TFParGen", 400}, {"TFIOLink_IODD_Catalog", 1300}, {"TFBoot", 1402}, {"TFSetAccess", 1600},
    {"TFProfinetFileName", 1800}, {"TFModbus_TCP_Master_Set_Access", 1900}, {"TFBACnet_Eng_Unit", 2200},
    {"TFBACnetSlaveSetAccess", 2100}, {"TFReceiveCAN", 2300}, {"TFTransmitCAN", 2400}, {"TFSet_PDO_Access", 2500},
    {"TFSet_SDO_Client_Access", 2600}, {"TFSet_SDO_Server_Access", 2700}, {"TFReceiveJ1939", 2800},
    {"TFTransmitJ1939", 2900}, {"TFReceiveNMEA", 3000}, {"TFTransmitNMEA", 3100}, {"TFSNMP_Trap_Access", 3200},
    {"TFMQTT_Set_Topic", 3300}, {"TFTopicTemplate", 3400}, {"TFNMEA_0183_Set_Access2", 3600},
    {"TFNMEA_0183_Set_Access", 3500}, {"TFEtherCATSlave", 3700}, {"TFEtherCATSlave_Group", 3800},
    {"TFBACnet_BDT", 3900}, {"TFOPC_UA_Add_Server", 4400}, {"TFOPC_UA_Client_Access", 4700},
    {"TFOPC_UA_Scan_Server", 4500}, {"TFOPC_UA_Scan_Server_Min_Max_Vars", 4600}, {"TFOPC_UA_Server_Access", 4900},
    {"TFLiveView", 5000}, {"TFLiveViewConnectionOptions", 5200}, {"TFIOLinkPDSetValue", 5300},
    {"TFDataLiveView", 5000}, {"TFBootSearchDevices", 5400}, {"TFIO_Set_Access", 5500},
    {"TFCalibrateAnalog", 5600}};

// Fixed English captions of the windows that take no texts from the table.
const std::map<std::string, std::string> Fixed_Caption = {
    {"TFAbout", "About..."}, {"TFDownloadProgress", "Download Progress"}, {"TFViewDevice", "View Device"}};

// Windows whose fixed layout has no title panel (the About dialog names the
// software code in its own labels when shown).
const std::set<std::string> No_Title_Panel = {"TFAbout", "TFDownloadProgress", "TFViewDevice"};

// Builds "<n>" from a text number, e.g. Marked(1600) is "<1600>". Because initTestCase fills every
// slot n with Marked(n), a title equal to Marked(n) proves that the window took text n of the
// table.
std::string Marked(int n) { return "<" + std::to_string(n) + ">"; }

// Notes the first event each top-level window receives while it is built,
// which gives the order in which the windows were created.
class Creation_Recorder : public QObject {
 public:
  // Class names in the order of each class's first event. Only parentless QDialogs whose class
  // name starts with "TF" are recorded.
  std::vector<std::string> order;
  // Installed on qApp, so it sees events for every object. It returns the base filter's result, so
  // no event is swallowed and the windows are built as usual.
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QDialog*>(o);
    if (w && !w->parentWidget()) {
      const std::string cls = w->metaObject()->className();
      // rfind("TF", 0) == 0 is a prefix test. insert(...).second is true only the first time a
      // class is seen, so later events of the same window add nothing.
      if (cls.rfind("TF", 0) == 0 && seen_.insert(cls).second) order.push_back(cls);
    }
    return QObject::eventFilter(o, e);
  }

 private:
  // Classes already recorded, which keeps order free of duplicates.
  std::set<std::string> seen_;
};

}  // namespace

class Tst_Windows_Registry : public QObject {
  Q_OBJECT
 private slots:
  // Sizes the text table first, then overwrites each slot with its own marker, all before any
  // window exists. The software code and description set here are what the title panels are later
  // checked for.
  void initTestCase() {
    UI_Texts.assign(UI_Texts_Count, " ");
    for (int n = 0; n < UI_Texts_Count; ++n) UI_Texts[n] = Marked(n);
    SW_Code = "CF52422";
    SW_Desc = "IO-Link / J1939 - Converter";
  }

  // The registry's two lists must match the fixed orders exactly. That is 45 windows for creation
  // and 35 for the language change.
  void lists_follow_the_fixed_orders() {
    std::vector<std::string> names;
    for (const Window_Entry& e : Other_Windows()) names.push_back(e.name);
    QCOMPARE(names.size(), size_t(45));
    QVERIFY(names == Expected_Order);
    QVERIFY(Set_Lang_Order() == Expected_Lang_Order);
  }

  // Needs every instance still null, so it has to run before any other slot creates windows. Qt
  // Test runs private slots in their declared order.
  void creates_every_window_once_in_order() {
    for (const Window_Entry& e : Other_Windows()) QVERIFY2(e.instance() == nullptr, e.name);
    Creation_Recorder rec;
    // The filter is installed only around Create_Other_Windows, so that events from anywhere else
    // cannot enter the recorded order.
    qApp->installEventFilter(&rec);
    Create_Other_Windows();
    qApp->removeEventFilter(&rec);

    // The pointers from the first call, compared after the second call.
    std::vector<QDialog*> first;
    for (const Window_Entry& e : Other_Windows()) {
      QVERIFY2(e.instance() != nullptr, e.name);
      // Each entry's instance must really be of the class its name gives.
      QCOMPARE(std::string(e.instance()->metaObject()->className()), std::string(e.name));
      QVERIFY2(e.instance()->parentWidget() == nullptr, e.name);
      // Windows are created hidden and without a parent.
      QVERIFY2(e.instance()->isHidden(), e.name);
      first.push_back(e.instance());
    }
    QVERIFY2(rec.order == Expected_Order, "windows were not created in their fixed order");

    // A second call keeps the existing windows.
    Create_Other_Windows();
    // Pointer equality index by index shows that the second call built no new window.
    for (size_t i = 0; i < Other_Windows().size(); ++i) QCOMPARE(Other_Windows()[i].instance(), first[i]);
  }

  // Uses the windows made by the creation test. The three windows in No_Title_Panel are skipped.
  void title_panel_shows_software_code() {
    for (const Window_Entry& e : Other_Windows()) {
      if (No_Title_Panel.count(e.name)) continue;
      auto* code = e.instance()->findChild<QLabel*>("L_SW_Code");
      QVERIFY2(code != nullptr, e.name);
      QVERIFY2(code->text() == "CF52422", e.name);
      QVERIFY2(e.instance()->findChild<QLabel*>("L_SW_Desc") != nullptr, e.name);
    }
  }

  // Runs set_lang twice, so a second relabel must give the same title. A window in Caption_Text
  // must show its marker, e.g. TFBoot shows "<1402>". A window in Fixed_Caption keeps its English
  // caption. A window in neither map, such as TFDataLiveWait, has its title left unchecked.
  void captions_from_texts_and_set_lang_twice() {
    for (int round = 0; round < 2; ++round) {
      for (const Window_Entry& e : Other_Windows()) {
        e.set_lang();
        const QString title = e.instance()->windowTitle();
        auto ct = Caption_Text.find(e.name);
        if (ct != Caption_Text.end())
          QVERIFY2(title.toStdString() == Marked(ct->second), (std::string(e.name) + ": " + title.toStdString()).c_str());
        auto fc = Fixed_Caption.find(e.name);
        if (fc != Fixed_Caption.end()) QVERIFY2(title.toStdString() == fc->second, e.name);
      }
    }
  }

  // Changes texts 1600 and 2800, which belong to TFSetAccess and TFReceiveJ1939. It then checks
  // that Set_Lang_Other_Windows rereads the table rather than keeping the old titles. The table
  // stays changed for the slots after this one.
  void language_change_relabels_windows() {
    UI_Texts[1600] = "Modbus Master Set Access (new)";
    UI_Texts[2800] = "J1939 (new)";
    Set_Lang_Other_Windows();
    for (const Window_Entry& e : Other_Windows()) {
      if (std::string(e.name) == "TFSetAccess")
        QCOMPARE(e.instance()->windowTitle(), QString("Modbus Master Set Access (new)"));
      if (std::string(e.name) == "TFReceiveJ1939") QCOMPARE(e.instance()->windowTitle(), QString("J1939 (new)"));
    }
  }

  // Every window must have a fixed width and a fixed height, a window colour of RGB 248, 247, 237,
  // and an 11-pixel Verdana font.
  void common_look() {
    for (const Window_Entry& e : Other_Windows()) {
      QDialog* w = e.instance();
      // The Set Communication window keeps only its width fixed.
      QVERIFY2(w->minimumWidth() == w->maximumWidth(), e.name);
      if (std::string(e.name) != "TFParGen") QVERIFY2(w->minimumHeight() == w->maximumHeight(), e.name);
      QVERIFY2(w->palette().color(QPalette::Window) == QColor(248, 247, 237), e.name);
      QVERIFY2(w->font().family() == "Verdana", e.name);
      QVERIFY2(w->font().pixelSize() == 11, e.name);
    }
  }
};

ARBOLYN_QTEST_MAIN(Tst_Windows_Registry)
#include "tst_windows_registry.moc"
