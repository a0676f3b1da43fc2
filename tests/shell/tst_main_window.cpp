// The main window started offscreen on a temporary program folder: captions
// per model, program folders, settings, projects (New, Open, reopening), the
// step buttons and the commands of the steps.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFBoot.h"
#include "devicelink/TFDataLiveView.h"
#include "devicelink/TFLiveViewConnectionOptions.h"
#include "platform/Messages.h"
#include "shell/TFArbolyneFirmWare.h"
#include "shell/TFNew_Project.h"
#include "shell/TFOpenConf.h"
#include "common/UComon.h"
#include "common/ULanguage.h"
#include "shell/UMain_Exports.h"
#include "shell/ui/Window_Registry.h"
#include "support/Main_Window_Start.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using testsupport::New_Project_Typing;
using testsupport::Start_Main_Window;
using testsupport::Temp_Dir;
using testsupport::Write_Text;

namespace {

// Records which windows would have been shown; answers with `result`.
struct Shown {
  // Class names of the dialogs handed to the modal runner, in the order they would have been
  // shown. Tests compare this list with the one window a click should open, or check that it stays
  // empty.
  std::vector<std::string> names;
  // The answer returned for every dialog. The default, Rejected, acts like a user cancelling.
  // Tests set Accepted where the caller must take its confirmed path, as Options and Set
  // Communication do.
  int result = QDialog::Rejected;
  // The runner that was installed before this one. The destructor puts it back, so nested Shown
  // objects and the helpers' own runners unwind in reverse order.
  Modal_Runner previous;
  // The runner is installed in the constructor, so a Shown must be created before the click it
  // observes and must die after it. Its scope is the span being recorded.
  Shown() {
    // The lambda captures this, so the Shown must outlive every dialog run while it is installed.
    // The dialog itself never appears on screen; only its class name is kept.
    previous = Set_Modal_Runner([this](QDialog* d) {
      names.push_back(d->metaObject()->className());
      return result;
    });
  }
  // Restores the earlier runner, even one left by an outer Shown or by New_Project_Typing.
  ~Shown() { Set_Modal_Runner(previous); }
};

// Creates the project "Line1" through the New step, as a user would.
void New_Line1(TFArbolyneFirmWare& w) {
  // New_Project_Typing supplies a runner that answers the New Project dialog with this name. The
  // previous runner is kept so the caller's own setting returns afterwards.
  Modal_Runner prev = Set_Modal_Runner(New_Project_Typing("Line1"));
  // The project is made through the main window's New step button, the same path a user takes.
  // This is what sets Project_Path and the project files that later steps need.
  w.Button(Step_Ctl::Btn_New)->click();
  // Restored right after the single click, so any later dialog goes to the caller's runner again.
  Set_Modal_Runner(prev);
}

// The size test comes first because size_t subtraction would wrap around when tail is longer than
// s.
bool Ends_With(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// English built-in texts 9, 10 and 11 as the main window shows them. Texts 9 and 10 are the two
// lines shown with no project open. Text 11 is the first line once a project is open, and the
// second line then holds the project name. The trailing spaces are part of the expected text.
const char* const Text_9 = "None Configuration Opened ";
const char* const Text_10 = "Use Step1 to open or create new configuration";
const char* const Text_11 = "Opened Configuration of the Converter : ";

}  // namespace

// Each test starts its own main window on a fresh temporary folder. The other windows
// (FNew_Project, FOpenConf, FBoot, ...) are globals created once and shared by every test, so
// state set on them by one test carries into the next.
class Tst_Main_Window : public QObject {
  Q_OBJECT
 private slots:
  // Runs once, before the first test.
  void initTestCase() {
    // The other windows need the texts and codes the main window loads.
    testsupport::Create_Windows_After_Main();
    // Later tests use these globals without checking them, so a failed creation stops the run
    // here.
    QVERIFY(FNew_Project && FOpenConf && FBoot && FDataLiveView);
  }

  // Each row holds a model number, the expected window title, the software code and the
  // description. Model 77 has no entry, so all three texts are expected to be empty.
  void start_per_model_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("desc");
    // The titles end with a space, and the comparison is exact.
    QTest::newRow("0") << 0 << "Qalvex - Configurator CF52410 - IO-Link / Modbus Master " << "CF52410"
                       << "IO-Link / Modbus Master - Converter";
    QTest::newRow("4") << 4 << "Qalvex - Configurator CF52414 - IO-Link / BACnet Master " << "CF52414"
                       << "IO-Link / BACnet Master - Converter";
    QTest::newRow("12") << 12 << "Qalvex - Configurator CF52422 - IO-Link / J1939 " << "CF52422"
                        << "IO-Link / J1939 - Converter";
    QTest::newRow("10000") << 10000 << "Qalvex - Configurator CF52X - IO-Link " << "CF52X"
                           << "IO-Link Master Interface";
    QTest::newRow("11000") << 11000 << "Mivano - Configurator Q-ZORA - IO-Link " << "Q-ZORA"
                           << "IO-Link Master Interface";
    QTest::newRow("20000") << 20000 << "Qalvex - Configurator CF52-HUB - I/O " << "CF52-HUB" << "I/O Interface";
    QTest::newRow("unknown") << 77 << "" << "" << "";
  }

  // Starts one model on its own folder, then checks the header texts, the two no-project lines,
  // the folders made at start, and that settings are written at close.
  void start_per_model() {
    QFETCH(int, model);
    QFETCH(QString, caption);
    QFETCH(QString, code);
    QFETCH(QString, desc);
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, model);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->L_SW_Code->text(), code);
    QCOMPARE(w->L_SW_Desc->text(), desc);
    QCOMPARE(w->L_Name_Conf->text(), QString(Text_9));
    QCOMPARE(w->L_Name_Conf_L2->text(), QString(Text_10));
    // Each folder must exist after the first start on an empty program folder. The name passed to
    // QVERIFY2 tells which one was missing.
    for (const char* f : {"MASTER", "MASTER/Firmware/Hub", "PROJECTS", "LANGUAGE", "IODD_Catalog", "IOLink_StaDef", "Image"})
      QVERIFY2(fs::is_directory(dir.path() + "/" + f), f);
    // Starting alone does not write the settings file; closing the window does.
    QVERIFY(!fs::exists(dir.file("Arbolyn.xml")));
    w->close();
    QVERIFY(fs::exists(dir.file("Arbolyn.xml")));
  }

  void client_size_per_model() {
    struct Case {
      int model;
      int width;
      int height;
    };
    // Models 4, 8, 10 and 17 share the 1429 x 718 layout. The others are 694 wide, with a height
    // that depends on the model.
    for (const Case c : {Case{4, 1429, 718}, Case{8, 1429, 718}, Case{10, 1429, 718}, Case{17, 1429, 718},
                         Case{12, 694, 484}, Case{7, 694, 572}, Case{10000, 694, 506}, Case{20000, 694, 440}}) {
      Temp_Dir dir;
      auto w = Start_Main_Window(dir, c.model);
      QCOMPARE(w->width(), c.width);
      QCOMPARE(w->height(), c.height);
    }
  }

  // Model 12 shows Steps 1 to 6 and hides 7 and 8. Its step buttons sit 44 pixels apart (y 244,
  // 288, 332). The Modbus access and live-view buttons are hidden.
  void model_12_steps_and_texts() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    // Casts 0 to 5 to Step_Ctl. The loop therefore checks whatever controls the first six enum
    // values name, which this test takes to be Steps 1 to 6; reordering the enum changes what is
    // checked.
    for (int k = 1; k <= 6; ++k) QVERIFY(!w->Ctl(static_cast<Step_Ctl>(k - 1))->isHidden());
    QVERIFY(w->Ctl(Step_Ctl::L_Step_7)->isHidden());
    QVERIFY(w->Ctl(Step_Ctl::L_Step_8)->isHidden());
    QCOMPARE(w->Button(Step_Ctl::Btn_CAN_Rec_Frame)->text(), QString("Receive Frames"));
    QCOMPARE(w->Button(Step_Ctl::Btn_CAN_Rec_Frame)->toolTip(), QString("Set the J1939 Receive Frames Rules"));
    QCOMPARE(w->Button(Step_Ctl::Btn_CAN_Rec_Frame)->pos(), QPoint(80, 244));
    QCOMPARE(w->Button(Step_Ctl::Btn_CAN_Send_Frame)->pos(), QPoint(80, 288));
    QCOMPARE(w->Button(Step_Ctl::Btn_CreateBin)->pos(), QPoint(80, 332));
    QCOMPARE(w->Button(Step_Ctl::Btn_CreateBin)->text(), QString("Update Device UDP"));
    QCOMPARE(w->Button(Step_Ctl::Btn_New)->text(), QString("New Configuration"));
    QVERIFY(w->Button(Step_Ctl::Btn_Modbus_Set_Access)->isHidden());
    QVERIFY(w->Button(Step_Ctl::Btn_DataLiveView)->isHidden());
  }

  // The header controls' positions, mapped into the main window's own coordinates so that nested
  // panels do not shift the expected points.
  void header_places() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    // mapTo from the control's origin gives its top-left corner relative to the main window,
    // whatever panels lie in between.
    auto at = [&w](QWidget* c) { return c->mapTo(w.get(), QPoint(0, 0)); };
    QCOMPARE(at(w->L_SW_Code), QPoint(16, 8));
    QCOMPARE(at(w->L_SW_Desc), QPoint(16, 42));
    QCOMPARE(at(w->L_Begin), QPoint(16, 84));
    QCOMPARE(at(w->Shape2), QPoint(80, 70));
    QCOMPARE(w->Shape2->size(), QSize(348, 36));
    QCOMPARE(at(w->L_Name_Conf), QPoint(87, 75));
    QCOMPARE(at(w->L_Name_Conf_L2), QPoint(87, 88));
    QCOMPARE(at(w->Btn_Info), QPoint(516, 8));
    QCOMPARE(at(w->Btn_Opz), QPoint(574, 8));
    QCOMPARE(at(w->Btn_Close), QPoint(632, 8));
    QCOMPARE(w->Btn_Close->size(), QSize(50, 50));
    // The update link has its place in the header even while it is hidden.
    QCOMPARE(at(w->LL_Update), QPoint(208, 19));
    QVERIFY(w->LL_Update->isHidden());
    QCOMPARE(w->L_Begin->text(), QString("Begin"));
  }

  // Every step button of every model that shows it, with a project open:
  // the window it shows or the export it runs.
  void step_buttons_dispatch_per_model() {
    struct Case {
      int model;
      Step_Ctl button;
      const char* target;  // window class, or the export run
    };
    // One row per button and model, and a model may appear in several rows. The target is either a
    // dialog class reported through Shown or the tag that a replaced export writer records.
    const Case cases[] = {
        {0, Step_Ctl::Btn_Modbus_Set_Access, "TFSetAccess"},
        {2, Step_Ctl::Btn_Modbus_Set_Access, "TFModbus_TCP_Master_Set_Access"},
        {5, Step_Ctl::Btn_BACnet_SetAccess, "TFBACnetSlaveSetAccess"},
        {5, Step_Ctl::Btn_BACnet_BDT_Access, "TFBACnet_BDT"},
        {5, Step_Ctl::Btn_BACnet_EDE_File, "EDE"},
        {6, Step_Ctl::Btn_CAN_Rec_Frame, "TFReceiveCAN"},
        {6, Step_Ctl::Btn_CAN_Send_Frame, "TFTransmitCAN"},
        {15, Step_Ctl::Btn_CAN_Rec_Frame, "TFReceiveNMEA"},
        {15, Step_Ctl::Btn_CAN_Send_Frame, "TFTransmitNMEA"},
        {7, Step_Ctl::Btn_SDO_Server_CANopen, "TFSet_SDO_Server_Access"},
        {7, Step_Ctl::Btn_SDO_Client_CANopen, "TFSet_SDO_Client_Access"},
        {7, Step_Ctl::Btn_PDO_CANopen, "TFSet_PDO_Access"},
        {7, Step_Ctl::Btn_CANopen_EDS, "EDS"},
        {13, Step_Ctl::Btn_MQTT_Set_Topic, "TFMQTT_Set_Topic"},
        {14, Step_Ctl::Btn_NMEA0183_Access, "TFNMEA_0183_Set_Access2"},
        {16, Step_Ctl::Btn_PROFINET_XML, "TFProfinetFileName"},
        {18, Step_Ctl::Btn_SNMP_Trap, "TFSNMP_Trap_Access"},
        {18, Step_Ctl::Btn_SNMP_MIB, "MIB"},
        {19, Step_Ctl::Btn_EtherCAT_Set_Group, "TFEtherCATSlave_Group"},
        {19, Step_Ctl::Btn_EtherCAT_Set_Access, "TFEtherCATSlave"},
        {19, Step_Ctl::Btn_EtherCAT_ESI_File, "ESI"},
        {10000, Step_Ctl::Btn_OPC_UA_Client_Access, "TFOPC_UA_Client_Access"},
        {10000, Step_Ctl::Btn_OPC_UA_Server_Access, "TFOPC_UA_Server_Access"},
        {11000, Step_Ctl::Btn_MQTT_Set_Topic, "TFMQTT_Set_Topic"},
        {20000, Step_Ctl::Btn_IO_Set_Access, "TFIO_Set_Access"},
        {10000, Step_Ctl::Btn_IOLink_Set_Access, "TFIO_Link_Set_Access"},
    };
    // Tags of the exports that ran. The four export hooks are replaced so that nothing is written,
    // and each run only records its tag.
    std::vector<std::string> runs;
    Exports().Create_EDE_File = [&runs](const std::string&) { runs.push_back("EDE"); };
    Exports().Write_EDS_File = [&runs](const std::string&) { runs.push_back("EDS"); };
    Exports().Create_MIB_File = [&runs] { runs.push_back("MIB"); };
    Exports().Create_ESI_File = [&runs] { runs.push_back("ESI"); };
    // Save dialogs answer at once with a file "out" in the proposed start folder, so exports that
    // ask for a name go on without a user.
    Save_File_Chooser prev = Set_Save_File_Chooser([](const Save_Dialog_Spec& s) { return s.start_folder + "/out"; });
    // Each case gets a fresh folder and main window, so the layout and project of one model do not
    // reach the next.
    for (const Case& c : cases) {
      const std::string what = std::string(Step_Ctl_Name(c.button)) + " model " + std::to_string(c.model);
      Temp_Dir dir;
      auto w = Start_Main_Window(dir, c.model);
      // An empty folder P under PROJECTS is enough for Open_Chosen to list it and open it.
      fs::create_directories(dir.path() + "/PROJECTS/P");
      QVERIFY2(Open_Chosen("P"), what.c_str());
      // Cleared after opening, so only the exports of this click count.
      runs.clear();
      // No message may appear; an error such as "Project not Valid" would mean the open project
      // was not seen.
      plat::Message_Recorder rec;
      Shown shown;
      w->Button(c.button)->click();
      QVERIFY2(rec.count() == 0, what.c_str());
      std::vector<std::string> all = shown.names;
      all.insert(all.end(), runs.begin(), runs.end());
      // Dialogs and exports are compared together: exactly one of them, the expected one, must
      // have run.
      QVERIFY2(all == std::vector<std::string>{c.target}, (what + " ran " + (all.empty() ? "nothing" : all[0])).c_str());
    }
    // Restores the save chooser. Exports() is then reset to a default Export_Writers, dropping the
    // lambdas that refer to the local runs vector.
    Set_Save_File_Chooser(prev);
    Exports() = Export_Writers();
  }

  // Creates Line1 through New, then tries three refused names. Each refusal adds exactly one error
  // message and leaves Line1 active.
  void new_project_line1() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    plat::Message_Recorder rec;
    Modal_Runner prev = Set_Modal_Runner(New_Project_Typing("Line1"));
    w->Button(Step_Ctl::Btn_New)->click();
    QCOMPARE(rec.count(), size_t(0));
    // The project folder is created together with its bin subfolder.
    QVERIFY(fs::is_directory(dir.path() + "/PROJECTS/Line1/bin"));
    QCOMPARE(w->L_Name_Conf->text(), QString(Text_11));
    QCOMPARE(w->L_Name_Conf_L2->text(), QString("Line1"));
    // Checks both the file-name suffix and the full path under the temporary folder.
    QVERIFY(Ends_With(ParGen_File, "PROJECTS/Line1/ParGen.xml"));
    QCOMPARE(ParGen_File, dir.path() + "/PROJECTS/Line1/ParGen.xml");

    // The same name again: text 106, the dialog stays open (cancelled here).
    w->Button(Step_Ctl::Btn_New)->click();
    // The count is now 1: the same name again was refused with a single message.
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), std::string("Error! Name project is not valid because directory already exists"));
    QCOMPARE(rec.messages.back().kind, plat::Msg_Kind::Error);

    // A name that leaves PROJECTS: text 105, nothing created.
    Set_Modal_Runner(New_Project_Typing("../x"));
    w->Button(Step_Ctl::Btn_New)->click();
    QCOMPARE(rec.count(), size_t(2));
    QCOMPARE(rec.last(), std::string("Error! Name project is not valid"));
    // dir/x is where "../x" would land relative to PROJECTS.
    QVERIFY(!fs::exists(dir.path() + "/x"));

    // An empty name: text 107.
    Set_Modal_Runner(New_Project_Typing(""));
    w->Button(Step_Ctl::Btn_New)->click();
    QCOMPARE(rec.count(), size_t(3));
    // Text 107 differs from text 105 only in the capital P of "Project", so the exact comparison
    // tells the two refusals apart.
    QCOMPARE(rec.last(), std::string("Error! Name Project is not valid"));

    // The failed attempts left Line1 active.
    QCOMPARE(w->L_Name_Conf_L2->text(), QString("Line1"));
    // Project_Path still points at Line1 after the three refusals.
    QCOMPARE(Project_Path, dir.path() + "/PROJECTS/Line1");
    Set_Modal_Runner(prev);
  }

  // Cancelling New Project creates no folder and opens no project, and the main window keeps text
  // 9. The dialogs' own English captions are checked as well.
  void new_project_cancel_changes_nothing() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    // Text left over in the edit; the check after the click shows that the dialog empties it when
    // shown.
    FNew_Project->E_New_Proj->setText("Left over");
    QString shown_text = "unset";
    // Shows the real dialog, records what the edit holds right after showing, types a name and
    // presses Cancel. It returns the dialog's own result rather than a fixed answer.
    Modal_Runner prev = Set_Modal_Runner([&shown_text](QDialog* d) {
      auto* n = qobject_cast<TFNew_Project*>(d);
      n->show();
      shown_text = n->E_New_Proj->text();
      n->E_New_Proj->setText("Line9");
      n->Btn_Cancel->click();
      return n->result();
    });
    w->Button(Step_Ctl::Btn_New)->click();
    Set_Modal_Runner(prev);
    QCOMPARE(shown_text, QString());  // emptied on showing
    QVERIFY(!fs::exists(dir.path() + "/PROJECTS/Line9"));
    QCOMPARE(Project_Path, std::string());
    QCOMPARE(w->L_Name_Conf->text(), QString(Text_9));
    QCOMPARE(FNew_Project->windowTitle(), QString("Create New Configuration"));
    // New Project shows the software code of the model the window started with.
    QCOMPARE(FNew_Project->L_SW_Code->text(), QString("CF52422"));
    QCOMPARE(FOpenConf->windowTitle(), QString("Open Configuration"));
    QCOMPARE(FOpenConf->L_SW_Desc->text(), QString("Open an Existing Configuration"));
  }

  // Three starts on one program folder. The first opens Line1 from the list. The second gets Line1
  // back from the settings. The third starts after the folder was deleted.
  void open_lists_projects_and_next_start_reopens() {
    Temp_Dir dir;
    {
      auto w = Start_Main_Window(dir, 12);
      // Folders with mixed letter case, created out of their listed order.
      for (const char* n : {"Line1", "Alpha", "zeta"}) fs::create_directory(dir.path() + "/PROJECTS/" + n);
      QStringList listed;
      // Dialogs other than TFOpenConf are rejected at once.
      Modal_Runner prev = Set_Modal_Runner([&listed](QDialog* d) {
        auto* o = qobject_cast<TFOpenConf*>(d);
        if (!o) return int(QDialog::Rejected);
        o->show();
        for (int i = 0; i < o->ListBox1->count(); ++i) listed << o->ListBox1->item(i)->text();
        // No project yet: the first item is preselected.
        if (o->ListBox1->currentRow() != 0) return int(QDialog::Rejected);
        // The row of Line1 is found by its text among the listed names rather than by a fixed
        // position.
        o->ListBox1->setCurrentRow(listed.indexOf("Line1"));
        o->Btn_OK->click();
        return o->result();
      });
      w->Button(Step_Ctl::Btn_Open)->click();
      Set_Modal_Runner(prev);
      // The list's order, independent of the order the folders were created in.
      QCOMPARE(listed, QStringList({"Alpha", "Line1", "zeta"}));
      QCOMPARE(w->L_Name_Conf->text(), QString(Text_11));
      QCOMPARE(w->L_Name_Conf_L2->text(), QString("Line1"));
      QCOMPARE(ParGen_File, dir.path() + "/PROJECTS/Line1/ParGen.xml");
      // Close writes the settings, including the project name that the next start reads.
      w->close();
    }
    // Cleared by hand, so the second start can only get Line1 back from the settings file and not
    // from memory.
    Project_Name.clear();
    Project_Path.clear();
    {
      auto w = Start_Main_Window(dir, 12);
      QCOMPARE(Project_Path, dir.path() + "/PROJECTS/Line1");
      QCOMPARE(w->L_Name_Conf->text(), QString(Text_11));
      QCOMPARE(w->L_Name_Conf_L2->text(), QString("Line1"));
      // Reopening sets the other per-project file paths too, not only ParGen_File.
      QCOMPARE(SDO_Server_CANopen_File, dir.path() + "/PROJECTS/Line1/SDO_Server_CANopen.xml");

      // Opening again preselects the active project whatever its letter case.
      int preselected = -2;
      Modal_Runner prev = Set_Modal_Runner([&preselected](QDialog* d) {
        auto* o = qobject_cast<TFOpenConf*>(d);
        o->show();
        preselected = o->ListBox1->currentRow();
        o->Btn_Cancel->click();
        return o->result();
      });
      w->Button(Step_Ctl::Btn_Open)->click();
      Set_Modal_Runner(prev);
      // Row 1 is Line1 in the three-item list.
      QCOMPARE(preselected, 1);
      // Cancel leaves the active project as it was.
      QCOMPARE(Project_Path, dir.path() + "/PROJECTS/Line1");
      w->close();
    }
    // Folder deleted between two runs: no project, the name stays in the settings.
    fs::remove_all(dir.path() + "/PROJECTS/Line1");
    {
      auto w = Start_Main_Window(dir, 12);
      // The folder is gone, so no project becomes active and its file paths stay empty.
      QCOMPARE(Project_Path, std::string());
      QCOMPARE(ParGen_File, std::string());
      QCOMPARE(w->L_Name_Conf->text(), QString(Text_9));
      QCOMPARE(w->L_Name_Conf_L2->text(), QString(Text_10));
      w->close();
      // The name is still saved after close, even though that project could not be opened.
      QVERIFY(testsupport::Read_Text(dir.file("Arbolyn.xml")).find("<projectname>Line1</projectname>") !=
              std::string::npos);
    }
  }

  // Open confirmed with an empty chosen name, and then with a name whose folder does not exist.
  // Neither opens a project.
  void open_with_empty_list_opens_nothing() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    // Name_Conf is the name the dialog keeps from a showing. It is cleared so that the first
    // accept has no name to open.
    FOpenConf->Name_Conf.clear();
    // Accepts without selecting any row.
    Modal_Runner prev = Set_Modal_Runner([](QDialog* d) {
      d->show();
      d->accept();
      return d->result();
    });
    w->Button(Step_Ctl::Btn_Open)->click();
    // A name left from an earlier showing whose folder is gone.
    FOpenConf->Name_Conf = "Gone";
    Set_Modal_Runner([](QDialog* d) {
      d->show();
      d->accept();
      return d->result();
    });
    w->Button(Step_Ctl::Btn_Open)->click();
    Set_Modal_Runner(prev);
    QCOMPARE(Project_Path, std::string());
    QCOMPARE(ParGen_File, std::string());
    QCOMPARE(w->L_Name_Conf->text(), QString(Text_9));
    QCOMPARE(w->L_Name_Conf_L2->text(), QString(Text_10));
  }

  // Five step buttons pressed with no project. Each shows exactly one error and opens no window.
  void step_buttons_without_project_show_text_18_once() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    const Step_Ctl buttons[] = {Step_Ctl::Btn_Prm_Gen, Step_Ctl::Btn_IOLink_Set_Access, Step_Ctl::Btn_CAN_Rec_Frame,
                                Step_Ctl::Btn_CAN_Send_Frame, Step_Ctl::Btn_CreateBin};
    for (Step_Ctl b : buttons) {
      // A fresh recorder and Shown for each button, so every count starts at zero.
      plat::Message_Recorder rec;
      Shown shown;
      w->Button(b)->click();
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(rec.last(), std::string("Error! Project not Valid"));
      QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Error);
      QVERIFY(shown.names.empty());
    }
    // Information and Options work without a project.
    plat::Message_Recorder rec;
    Shown shown;
    w->Btn_Info->click();
    w->Btn_Opz->click();
    QCOMPARE(rec.count(), size_t(0));
    // The About and Options dialogs are recorded in the order they were clicked.
    QCOMPARE(shown.names, (std::vector<std::string>{"TFAbout", "TFSoftOptions"}));
  }

  // Model 5's BACnet access step is refused without a project, like the other steps.
  void model_5_bacnet_step_without_project() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 5);
    plat::Message_Recorder rec;
    Shown shown;
    QVERIFY(!w->Button(Step_Ctl::Btn_BACnet_SetAccess)->isHidden());
    w->Button(Step_Ctl::Btn_BACnet_SetAccess)->click();
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), std::string("Error! Project not Valid"));
    QVERIFY(shown.names.empty());
  }

  // After New, each of model 12's four step buttons opens its own dialog with no message.
  void model_12_step_buttons_open_their_windows() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    New_Line1(*w);
    QVERIFY(!Project_Path.empty());

    struct Case {
      Step_Ctl button;
      const char* window;
    };
    const Case cases[] = {
        {Step_Ctl::Btn_Prm_Gen, "TFParGen"},
        {Step_Ctl::Btn_IOLink_Set_Access, "TFIO_Link_Set_Access"},
        {Step_Ctl::Btn_CAN_Rec_Frame, "TFReceiveJ1939"},
        {Step_Ctl::Btn_CAN_Send_Frame, "TFTransmitJ1939"},
    };
    for (const Case& c : cases) {
      plat::Message_Recorder rec;
      Shown shown;
      w->Button(c.button)->click();
      QCOMPARE(rec.count(), size_t(0));
      QCOMPARE(shown.names, std::vector<std::string>{c.window});
    }
  }

  void update_writes_images_and_stops_on_a_reported_failure() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    New_Line1(*w);
    {
      // Form_Type is set to 0 beforehand; the check after the click shows that the update step
      // sets it to 1.
      FBoot->Form_Type = 0;
      plat::Message_Recorder rec;
      Shown shown;
      w->Button(Step_Ctl::Btn_CreateBin)->click();
      QCOMPARE(rec.count(), size_t(0));
      QCOMPARE(shown.names, std::vector<std::string>{"TFBoot"});
      QCOMPARE(FBoot->Form_Type, 1);
      // bank1.bin in the project's bin folder is written before the dialog opens.
      QVERIFY(fs::exists(Project_Path + "/bin/bank1.bin"));
    }
    // The bin folder replaced by a file: the images cannot be written, the
    // failure is reported and the update dialog stays shut.
    fs::remove_all(Project_Path + "/bin");
    // A file named bin now takes the folder's place.
    Write_Text(Project_Path + "/bin", "not a folder");
    plat::Message_Recorder rec;
    Shown shown;
    w->Button(Step_Ctl::Btn_CreateBin)->click();
    // Exactly one error, and the dialog is not shown.
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Error);
    QVERIFY(shown.names.empty());
  }

  // Models whose update builds no image still open the dialog with form 1. BACnetType is preset to
  // -1, so a case expecting -1 shows that the value was left alone.
  void update_of_models_without_recipe_and_bacnet_type() {
    struct Case {
      int model;
      const char* pargen;
      int bacnet_type;
    };
    // Model 4 takes BACnet_Master_Type, and gets 0 when there is no file. Model 8 keeps -1 even
    // with BACnet_Type in its file.
    const Case cases[] = {
        {4, "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>", 1},
        {4, nullptr, 0},
        {8, "<Par_Gen><BACnet_Type>1</BACnet_Type></Par_Gen>", -1},
        // NMEA 0183: steps and editor, but no image recipe.
        {14, nullptr, -1},
        {17, nullptr, -1},
    };
    for (const Case& c : cases) {
      Temp_Dir dir;
      auto w = Start_Main_Window(dir, c.model);
      fs::create_directories(dir.path() + "/PROJECTS/P");
      QVERIFY(Open_Chosen("P"));
      // Without content no ParGen.xml is written, so the project has none.
      if (c.pargen) Write_Text(ParGen_File, c.pargen);
      FBoot->BACnetType = -1;
      FBoot->Form_Type = 0;
      plat::Message_Recorder rec;
      Shown shown;
      w->Button(Step_Ctl::Btn_CreateBin)->click();
      QCOMPARE(rec.count(), size_t(0));
      QCOMPARE(shown.names, std::vector<std::string>{"TFBoot"});
      QCOMPARE(FBoot->Form_Type, 1);
      // Models 4 and 5 only take the BACnet type; the others leave it alone.
      QCOMPARE(FBoot->BACnetType, c.bacnet_type);
      // Nothing to build: no bank file.
      QVERIFY(!fs::exists(Project_Path + "/bin/bank1.bin"));
    }
  }

  // Get_Type_BACnet reads the open project's ParGen.xml. The element it reads depends on
  // Device_Model, and with no file it returns 0.
  void get_type_bacnet() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 5);
    fs::create_directory(dir.path() + "/PROJECTS/B");
    QVERIFY(Open_Chosen("B"));
    // Without ParGen.xml: 0.
    QCOMPARE(w->Get_Type_BACnet(), 0);
    struct Case {
      int model;
      const char* content;
      int type;
    };
    // Model 5 reads BACnet_Type and model 4 reads BACnet_Master_Type. A value that is not a number
    // gives 0, and so does a file cut off before its end.
    const Case cases[] = {
        {5, "<Par_Gen><BACnet_Type>1</BACnet_Type></Par_Gen>", 1},
        {5, "<Par_Gen><BACnet_Type>0</BACnet_Type><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>", 0},
        {4, "<Par_Gen><BACnet_Type>0</BACnet_Type><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>", 1},
        {4, "<Par_Gen><BACnet_Type>1</BACnet_Type></Par_Gen>", 0},
        {5, "<Par_Gen><BACnet_Type>MS/TP</BACnet_Type></Par_Gen>", 0},
        {5, "<Par_Gen><BACnet_Type>1", 0},
    };
    for (const Case& c : cases) {
      Write_Text(ParGen_File, c.content);
      // Device_Model changes after the window started for model 5, so only the reading follows the
      // new model, not the window's layout.
      Device_Model = c.model;
      QCOMPARE(w->Get_Type_BACnet(), c.type);
    }
  }

  void protocols_read_element_by_element() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 10000);
    fs::create_directories(dir.path() + "/PROJECTS/X1");
    QVERIFY(Open_Chosen("X1"));
    struct Case {
      const char* content;  // nullptr: no ParGen.xml
      int protocol;
      int iiot;
    };
    // The file as Set Communication shows it, as the build reads it: a
    // missing fieldbus is none, an item in other letters is that item.
    const Case cases[] = {
        {nullptr, 1, 0},
        {"<Par_Gen><Select_IIoT_Protocol_Select_IIoT_Protocol>MQTT</Select_IIoT_Protocol_Select_IIoT_Protocol></Par_Gen>", 0, 1},
        {"<Par_Gen><Select_Protocol_Select_Protocol>EtherNet/IP Slave</Select_Protocol_Select_Protocol></Par_Gen>", 2, 0},
        {"<Par_Gen><Select_Protocol_Select_Protocol>Modbus TCP slave</Select_Protocol_Select_Protocol>"
         "<Select_IIoT_Protocol_Select_IIoT_Protocol>OPC UA Client</Select_IIoT_Protocol_Select_IIoT_Protocol></Par_Gen>", 3, 2},
        {"<Par_Gen><Select_Protocol_Select_Protocol>EtherCAT Slave", 1, 0},
        {"<Other><Select_Protocol_Select_Protocol>Modbus TCP Slave</Select_Protocol_Select_Protocol></Other>", 3, 0},
    };
    // Removed before each case, so the nullptr case really has no file.
    for (const Case& c : cases) {
      fs::remove(ParGen_File);
      if (c.content) Write_Text(ParGen_File, c.content);
      // Both outputs are preset before the call; the expected numbers show what the call left in
      // them.
      TSlaveProtocol p = spNone;
      TIIoTProtocol i = iotMQTT;
      w->Read_Configuration_GW52X(p, i);
      QCOMPARE(int(p), c.protocol);
      QCOMPARE(int(i), c.iiot);
    }
  }

  // Model 10000's layout follows the protocols in ParGen.xml: at start, after Open, after Set
  // Communication is confirmed, and not after it is cancelled.
  void multi_protocol_layout_follows_pargen() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 10000);
    // Without a project: the PROFINET layout, Steps 1 to 5.
    QCOMPARE(w->Button(Step_Ctl::Btn_PROFINET_XML)->pos(), QPoint(80, 244));
    QVERIFY(!w->Button(Step_Ctl::Btn_PROFINET_XML)->isHidden());
    QVERIFY(!w->Ctl(Step_Ctl::L_Step_5)->isHidden());
    QVERIFY(w->Ctl(Step_Ctl::L_Step_6)->isHidden());

    fs::create_directories(dir.path() + "/PROJECTS/X1");
    Write_Text(dir.path() + "/PROJECTS/X1/ParGen.xml",
               "<Par_Gen><Select_Device_Select_Device>GW52X8EK</Select_Device_Select_Device>"
               "<Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol>"
               "<Select_IIoT_Protocol_Select_IIoT_Protocol>OPC UA Server</Select_IIoT_Protocol_Select_IIoT_Protocol>"
               "</Par_Gen>");
    // Confirms the preselected row. X1 is the only project, so it is the one opened.
    Modal_Runner prev = Set_Modal_Runner([](QDialog* d) {
      auto* o = qobject_cast<TFOpenConf*>(d);
      o->show();
      o->Btn_OK->click();
      return o->result();
    });
    w->Button(Step_Ctl::Btn_Open)->click();
    Set_Modal_Runner(prev);
    // The EtherCAT group and access buttons share the row at y 244, at x 80 and 258. The later
    // rows sit 44 pixels apart, and the live-view button sits 66 below the update button.
    QCOMPARE(w->Button(Step_Ctl::Btn_EtherCAT_Set_Group)->pos(), QPoint(80, 244));
    QCOMPARE(w->Button(Step_Ctl::Btn_EtherCAT_Set_Access)->pos(), QPoint(258, 244));
    QCOMPARE(w->Button(Step_Ctl::Btn_OPC_UA_Server_Access)->pos(), QPoint(80, 288));
    QCOMPARE(w->Button(Step_Ctl::Btn_EtherCAT_ESI_File)->pos(), QPoint(80, 332));
    QCOMPARE(w->Button(Step_Ctl::Btn_CreateBin)->pos(), QPoint(80, 376));
    QCOMPARE(w->Button(Step_Ctl::Btn_DataLiveView)->pos(), QPoint(80, 442));
    QVERIFY(w->Button(Step_Ctl::Btn_PROFINET_XML)->isHidden());
    QVERIFY(!w->Ctl(Step_Ctl::L_Step_7)->isHidden());
    QCOMPARE(w->height(), 594);
    QCOMPARE(w->width(), 694);

    // Set Communication confirmed after the protocols changed: laid out again.
    Write_Text(ParGen_File,
               "<Par_Gen><Select_Protocol_Select_Protocol>Modbus TCP Slave</Select_Protocol_Select_Protocol></Par_Gen>");
    {
      Shown shown;
      // Accepted is the answer that makes the main window lay its steps out again.
      shown.result = QDialog::Accepted;
      w->Button(Step_Ctl::Btn_Prm_Gen)->click();
      QCOMPARE(shown.names, std::vector<std::string>{"TFParGen"});
    }
    QCOMPARE(w->Button(Step_Ctl::Btn_CreateBin)->pos(), QPoint(80, 244));
    QVERIFY(w->Button(Step_Ctl::Btn_EtherCAT_Set_Group)->isHidden());
    QVERIFY(w->Ctl(Step_Ctl::L_Step_5)->isHidden());
    // 462 high with fewer steps, against 594 before.
    QCOMPARE(w->height(), 462);
    // Cancelled: no new layout even when the file changed meanwhile.
    Write_Text(ParGen_File, "<Par_Gen/>");
    {
      Shown shown;
      w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    }
    QCOMPARE(w->Button(Step_Ctl::Btn_CreateBin)->pos(), QPoint(80, 244));
  }

  void data_live_view_address() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 10000);
    fs::create_directories(dir.path() + "/PROJECTS/X1");
    QVERIFY(Open_Chosen("X1"));
    std::vector<std::string> names;
    // The connection dialog is answered with four octets and accepted; every other dialog, the
    // live view included, is rejected.
    Modal_Runner prev = Set_Modal_Runner([&names](QDialog* d) {
      names.push_back(d->metaObject()->className());
      if (auto* c = qobject_cast<TFLiveViewConnectionOptions*>(d)) {
        c->E_IP1->setText("192");
        c->E_IP2->setText("168");
        c->E_IP3->setText("2");
        c->E_IP4->setText("10");
        return int(QDialog::Accepted);
      }
      return int(QDialog::Rejected);
    });
    w->Button(Step_Ctl::Btn_DataLiveView)->click();
    QCOMPARE(names, (std::vector<std::string>{"TFLiveViewConnectionOptions", "TFDataLiveView"}));
    // The four edits are joined with dots into the device address.
    QCOMPARE(FDataLiveView->IP_Address_Device, std::string("192.168.2.10"));

    // Cancelling the connection dialog leaves the address empty.
    names.clear();
    Set_Modal_Runner([&names](QDialog* d) {
      names.push_back(d->metaObject()->className());
      return int(QDialog::Rejected);
    });
    w->Button(Step_Ctl::Btn_DataLiveView)->click();
    Set_Modal_Runner(prev);
    QCOMPARE(names, std::vector<std::string>{"TFLiveViewConnectionOptions"});
    // The address from the accepted run does not stay behind after the cancel.
    QCOMPARE(FDataLiveView->IP_Address_Device, std::string());
  }

  void ede_export_file_name_and_overwrite() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 5);
    fs::create_directories(dir.path() + "/PROJECTS/B");
    QVERIFY(Open_Chosen("B"));
    std::vector<std::string> written;
    Exports().Create_EDE_File = [&written](const std::string& f) { written.push_back(f); };
    std::string typed;
    std::string start_folder;
    // Records the folder the save dialog starts in and answers with whatever the test put in
    // typed. An empty answer acts as a cancel.
    Save_File_Chooser prev = Set_Save_File_Chooser([&](const Save_Dialog_Spec& s) {
      start_folder = s.start_folder;
      return typed;
    });
    plat::Message_Recorder rec;

    // A name with no extension gets ".csv" in lower case.
    typed = dir.file("Plant");
    w->Button(Step_Ctl::Btn_BACnet_EDE_File)->click();
    QCOMPARE(start_folder, Project_Path);
    // A name already ending in CSV in capitals is kept as typed, with no second extension.
    typed = dir.file("PLANT.CSV");
    w->Button(Step_Ctl::Btn_BACnet_EDE_File)->click();
    typed = "";  // cancelled
    w->Button(Step_Ctl::Btn_BACnet_EDE_File)->click();
    // Only two writes; the cancelled third click wrote nothing and showed no message.
    QCOMPARE(written, (std::vector<std::string>{dir.file("Plant.csv"), dir.file("PLANT.CSV")}));
    QCOMPARE(rec.count(), size_t(0));

    // An existing file: only Yes goes on.
    Write_Text(dir.file("Plant.csv"), "old");
    typed = dir.file("Plant");
    written.clear();
    // The recorder answers the three overwrite questions in turn: No, Cancel, Yes.
    rec.answers = {plat::Msg_Answer::No, plat::Msg_Answer::Cancel, plat::Msg_Answer::Yes};
    for (int i = 0; i < 3; ++i) w->Button(Step_Ctl::Btn_BACnet_EDE_File)->click();
    QCOMPARE(rec.count(), size_t(3));
    QCOMPARE(rec.last(), std::string("File already exists. Do you want to overwrite?"));
    QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Question);
    // Only the Yes answer let the export write.
    QCOMPARE(written, std::vector<std::string>{dir.file("Plant.csv")});

    Set_Save_File_Chooser(prev);
    // Cleared because the lambda refers to the local written vector.
    Exports().Create_EDE_File = nullptr;
  }

  void close_writes_settings() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    Last_IP_Address = "10.0.0.7";
    w->Btn_Close->click();
    const std::string s = testsupport::Read_Text(dir.file("Arbolyn.xml"));
    QVERIFY(s.find("<ipaddress>10.0.0.7</ipaddress>") != std::string::npos);
    // rfind at position 0 checks that the file starts with the root element, with nothing before
    // it.
    QVERIFY(s.rfind("<Conf_Settings>", 0) == 0);
  }

  void options_confirmed_writes_settings_and_sets_timer() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    QVERIFY(!w->Timer_Update->isActive());
    Enable_Internet = true;
    Enable_Update = true;
    {
      Shown shown;
      shown.result = QDialog::Accepted;
      w->Btn_Opz->click();
    }
    QVERIFY(w->Timer_Update->isActive());
    // One minute, in milliseconds.
    QCOMPARE(w->Timer_Update->interval(), 60000);
    const std::string s = testsupport::Read_Text(dir.file("Arbolyn.xml"));
    QVERIFY(s.find("<enable_internet>1</enable_internet>") != std::string::npos);
    Enable_Update = false;
    {
      Shown shown;
      shown.result = QDialog::Accepted;
      w->Btn_Opz->click();
    }
    // Confirming with updates turned off stops the timer again.
    QVERIFY(!w->Timer_Update->isActive());
    // Cancelled: nothing written.
    fs::remove(dir.file("Arbolyn.xml"));
    {
      Shown shown;
      w->Btn_Opz->click();
    }
    QVERIFY(!fs::exists(dir.file("Arbolyn.xml")));
    // Reset because Enable_Internet is a global that later tests read.
    Enable_Internet = false;
  }

  void settings_that_cannot_be_written() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    // A folder in place of the settings file: it cannot be replaced.
    fs::create_directory(dir.file("Arbolyn.xml"));
    {
      plat::Message_Recorder rec;
      Shown shown;
      shown.result = QDialog::Accepted;
      w->Btn_Opz->click();
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Error);
      // The error message names the settings file.
      QVERIFY(rec.last().find("Arbolyn.xml") != std::string::npos);
    }
    // Closing still ends the program, without a message.
    plat::Message_Recorder rec;
    // close returns true and the window hides, even though the settings could not be written.
    QVERIFY(w->close());
    QVERIFY(w->isHidden());
    QCOMPARE(rec.count(), size_t(0));
    QVERIFY(fs::is_directory(dir.file("Arbolyn.xml")));
  }

  void language_switch_keeps_project_lines_rule() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    // Values for texts 9, 10, 11, 15, 100 and 202. STR11 ends in a space, yet the label expected
    // below has none, while the English Text_11 keeps its trailing space.
    Write_Text(dir.path() + "/LANGUAGE/Testish.lng",
               "STR9=Nessuna configurazione\r\nSTR10=Usa il passo 1\r\nSTR11=Configurazione aperta : \r\n"
               "STR15=Nuova\r\nSTR100=Nuova configurazione\r\nSTR202=Elenco\r\n");
    Language = "Testish";
    // Load_Language reads the file named by Language. Set_Lang then applies it to the main window.
    Load_Language();
    w->Set_Lang();
    QCOMPARE(w->L_Name_Conf->text(), QString("Nessuna configurazione"));
    QCOMPARE(w->L_Name_Conf_L2->text(), QString("Usa il passo 1"));
    QCOMPARE(w->Button(Step_Ctl::Btn_New)->text(), QString("Nuova"));
    Modal_Runner prev = Set_Modal_Runner(New_Project_Typing("Linea"));
    w->Button(Step_Ctl::Btn_New)->click();
    Set_Modal_Runner(prev);
    // Change_Language applies the language to other windows too, as the FNew_Project and FOpenConf
    // checks show. It keeps the project lines as text 11 plus the project name.
    w->Change_Language();
    QCOMPARE(w->L_Name_Conf->text(), QString("Configurazione aperta :"));
    QCOMPARE(w->L_Name_Conf_L2->text(), QString("Linea"));
    QCOMPARE(FNew_Project->windowTitle(), QString("Nuova configurazione"));
    QCOMPARE(FOpenConf->Label1->text(), QString("Elenco"));
    // Switched back so that the shared windows show English for later tests.
    Language = "English";
    Load_Language();
    w->Change_Language();
    QCOMPARE(FNew_Project->windowTitle(), QString("Create New Configuration"));
  }

  void start_program_waits_and_passes_arguments_unchanged() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    const std::string script = dir.file("updater.sh");
    // The script sleeps, then writes each argument it received in brackets, one per line.
    Write_Text(script, "#!/bin/sh\nsleep 0.3\nfor a in \"$@\"; do echo \"[$a]\"; done > " + dir.file("args.txt") + "\n");
    fs::permissions(script, fs::perms::owner_all);
    // The program writes its file only after a while: read at once, the file
    // shows that the start waited for the program's end.
    w->Start_Program(script, "\"a b\" $(touch " + dir.file("hacked") + ") ;c", false);
    // The quotes join "a b" into one argument, while $(, the path with ) and ;c arrive as plain
    // words. So no shell reads them, and the touch never runs.
    QCOMPARE(testsupport::Read_Text(dir.file("args.txt")), std::string("[a b]\n[$(touch]\n[" + dir.file("hacked") + ")]\n[;c]\n"));
    QVERIFY(!fs::exists(dir.file("hacked")));
    // A program that cannot be started: no message, the caller goes on.
    plat::Message_Recorder rec;
    // Passes an empty argument string and true instead of false.
    w->Start_Program(dir.file("missing.exe"), "", true);
    QCOMPARE(rec.count(), size_t(0));
  }

  void second_start_recreates_missing_folders() {
    Temp_Dir dir;
    { auto w = Start_Main_Window(dir, 12); }
    // A file placed in Image must survive the second start, which recreates the missing folders.
    Write_Text(dir.path() + "/Image/keep.png", "x");
    fs::remove_all(dir.path() + "/MASTER");
    fs::remove_all(dir.path() + "/LANGUAGE");
    { auto w = Start_Main_Window(dir, 12); }
    for (const char* f : {"MASTER", "MASTER/Firmware/Hub", "PROJECTS", "LANGUAGE", "IODD_Catalog", "IOLink_StaDef", "Image"})
      QVERIFY2(fs::is_directory(dir.path() + "/" + f), f);
    QVERIFY(fs::exists(dir.path() + "/Image/keep.png"));
  }

 private:
  // Opens the named project through the Open step with the real dialog. It returns false if the
  // list has no entry for the name or if no project became active.
  static bool Open_Chosen(const std::string& name) {
    bool ok = false;
    Modal_Runner prev = Set_Modal_Runner([&](QDialog* d) {
      auto* o = qobject_cast<TFOpenConf*>(d);
      o->show();
      // Search_Open_Conf gives the row for the name, or a negative value when the name is not
      // listed.
      const int i = o->Search_Open_Conf(name);
      if (i < 0) return int(QDialog::Rejected);
      o->ListBox1->setCurrentRow(i);
      o->Btn_OK->click();
      ok = true;
      return o->result();
    });
    // Clicks through the global FArbolyneFirmWare rather than a window passed in, so callers start
    // their main window before calling.
    FArbolyneFirmWare->Button(Step_Ctl::Btn_Open)->click();
    Set_Modal_Runner(prev);
    // ok alone is not enough: the click must also have set Project_Path.
    return ok && !Project_Path.empty();
  }
};

ARBOLYN_QTEST_MAIN(Tst_Main_Window)
#include "tst_main_window.moc"
