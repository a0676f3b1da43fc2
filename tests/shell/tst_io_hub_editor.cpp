// The I/O hub editor from the main window of a hub project, offscreen: its
// tabs, table and panels, the checks on OK, the saved file in the built bank
// images, and the calibration dialog against a fake hub on 127.0.0.1.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTabBar>
#include <QtTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "support/Qt_Test_Main.h"
#include "image/USaveBincc.h"
#include "iolink/TFCalibrateAnalog.h"
#include "iolink/TFIO_Set_Access.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "platform/Udp_Server.h"
#include "rules/support/Grid_Typing.h"
#include "shell/TFArbolyneFirmWare.h"
#include "shell/TFNew_Project.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "shell/ui/Window_Registry.h"
#include "support/Main_Window_Start.h"
#include "support/Test_Support.h"

using testsupport::Temp_Dir;

namespace {


// Creates the project "Hall" through the New step, as a user would.
void New_Project(TFArbolyneFirmWare& w) {
  Modal_Runner prev = Set_Modal_Runner(testsupport::New_Project_Typing("Hall"));
  w.Button(Step_Ctl::Btn_New)->click();
  Set_Modal_Runner(prev);
}

// Runs `dialog` as shown while `user` works on it; returns its result.
template <typename D>
int Run_Shown(QDialog* d, const std::function<void(D&)>& user) {
  auto* w = qobject_cast<D*>(d);
  if (!w || !user) return int(QDialog::Rejected);
  w->setResult(QDialog::Rejected);
  w->show();
  user(*w);
  if (!w->isHidden()) w->reject();
  return w->result();
}

// Opens the editor from the I/O step and runs `user` on it while it is shown;
// the calibration dialog, when the user opens it, runs `calibrate`.
int Open_Editor(TFArbolyneFirmWare& w, const std::function<void(TFIO_Set_Access&)>& user,
                const std::function<void(TFCalibrateAnalog&)>& calibrate = nullptr) {
  int result = -1;
  Modal_Runner prev = Set_Modal_Runner([&](QDialog* d) {
    if (qobject_cast<TFCalibrateAnalog*>(d)) return Run_Shown<TFCalibrateAnalog>(d, calibrate);
    return result = Run_Shown<TFIO_Set_Access>(d, user);
  });
  w.Button(Step_Ctl::Btn_IO_Set_Access)->click();
  Set_Modal_Runner(prev);
  return result;
}

QStringList Tab_Texts(const QTabBar* bar) {
  QStringList t;
  for (int i = 0; i < bar->count(); ++i) t << bar->tabText(i);
  return t;
}

}  // namespace

class Tst_IO_Hub_Editor : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    testsupport::Create_Windows_After_Main();
    QVERIFY(FIO_Set_Access && FCalibrateAnalog && FNew_Project);
  }

  // With the table option on, Enter on a table cell that is not being edited
  // moves to the next cell; it never presses OK: the editor stays open.
  void enter_moves_to_the_next_cell_with_the_option_on() {
    Temp_Dir dir;
    auto w = testsupport::Start_Main_Window(dir, Model_IO_Hub);
    New_Project(*w);
    plat::Message_Recorder rec;
    const ruletest::Enter_Jump_On option;
    bool stayed = false;
    int col_after = -1, row_after = -1;
    Open_Editor(*w, [&](TFIO_Set_Access& e) {
      e.ACG->setFocus();
      e.ACG->Set_Current(1, 1);
      QTest::keyClick(e.ACG, Qt::Key_Return);
      col_after = e.ACG->Col();
      row_after = e.ACG->Row();
      stayed = e.isVisible();
    });
    QVERIFY(stayed);
    QCOMPARE(col_after, 2);
    QCOMPARE(row_after, 1);
    QCOMPARE(rec.count(), size_t(0));
    QVERIFY(!std::filesystem::exists(IO_Configuration_File));
  }

  // Shown again after OK was clicked, the editor has the keys in its table:
  // with the table option on, Enter moves to the next cell and the editor
  // stays open; the button clicked keeps no hold on Enter.
  void shown_again_after_ok_enter_stays_in_the_table() {
    Temp_Dir dir;
    auto w = testsupport::Start_Main_Window(dir, Model_IO_Hub);
    New_Project(*w);
    plat::Message_Recorder rec;
    const ruletest::Enter_Jump_On option;
    for (int showing = 1; showing <= 2; ++showing) {
      bool focused = false, stayed = false, moved = false, closed_by_ok = false;
      const int result = Open_Editor(*w, [&](TFIO_Set_Access& e) {
        if (!QTest::qWaitForWindowActive(&e)) return;
        QWidget* keys = QApplication::focusWidget();
        focused = keys == e.ACG;
        if (!keys) return;
        e.ACG->Set_Current(1, 1);
        QTest::keyClick(keys, Qt::Key_Return);
        stayed = e.isVisible();
        moved = e.ACG->Col() == 2 && e.ACG->Row() == 1;
        // OK with the mouse: the button has the focus as the editor closes.
        QTest::mouseClick(e.Btn_OK, Qt::LeftButton);
        closed_by_ok = e.isHidden() && e.focusWidget() == e.Btn_OK;
      });
      const QByteArray at = "showing " + QByteArray::number(showing);
      QVERIFY2(focused, at);
      QVERIFY2(stayed, at);
      QVERIFY2(moved, at);
      QVERIFY2(closed_by_ok, at);
      QCOMPARE(result, int(QDialog::Accepted));
    }
    QCOMPARE(rec.count(), size_t(0));
  }

  void edit_check_save_and_build() {
    Temp_Dir dir;
    auto w = testsupport::Start_Main_Window(dir, Model_IO_Hub);
    New_Project(*w);
    QVERIFY(!Project_Path.empty());
    plat::Message_Recorder rec;

    const int result = Open_Editor(*w, [&rec](TFIO_Set_Access& e) {
      QCOMPARE(e.width(), 1256);
      QCOMPARE(e.height(), 457);
      QCOMPARE(e.windowTitle(), QStringLiteral("I/O Set Access"));
      QCOMPARE(Tab_Texts(e.CT_TypeSignal), (QStringList{"Digital Input", "Analog Input"}));
      QCOMPARE(Tab_Texts(e.CT_TableSignals),
               (QStringList{"Table", "DI1", "DI2", "DI3", "DI4", "DI5", "DI6", "DI7", "DI8"}));
      QVERIFY(!e.ACG->isHidden());
      QVERIFY(e.Btn_Calibrate->isHidden());
      QCOMPARE(e.ACG->Cells(1, 1), std::string("High"));
      QCOMPARE(e.ACG->Cells(3, 8), std::string("N"));

      // DI4 in its panel: Low, Blink, dry contact.
      e.CT_TableSignals->setCurrentIndex(4);
      QVERIFY(e.ACG->isHidden());
      QVERIFY(!e.PDataDI->isHidden());
      QCOMPARE(e.L_DI_Title->text(), QStringLiteral("Digital Input 4"));
      e.CB_DI_State->setCurrentIndex(1);
      e.CB_DI_Action->setCurrentIndex(2);
      e.CB_DI_DryContact->setChecked(true);
      e.CT_TableSignals->setCurrentIndex(0);
      QCOMPARE(e.ACG->Cells(1, 4), std::string("Low"));
      QCOMPARE(e.ACG->Cells(2, 4), std::string("Blink"));
      QCOMPARE(e.ACG->Cells(3, 4), std::string("Y"));

      // Analog inputs: AI1 as Voltage in its panel, its low level in the table.
      e.CT_TypeSignal->setCurrentIndex(1);
      QCOMPARE(Tab_Texts(e.CT_TableSignals),
               (QStringList{"Table", "AI1", "AI2", "AI3", "AI4", "AI5", "AI6", "AI7", "AI8"}));
      QVERIFY(!e.Btn_Calibrate->isHidden());
      QCOMPARE(e.Btn_Calibrate->text(), QStringLiteral("Calibrate"));
      e.CT_TableSignals->setCurrentIndex(1);
      QVERIFY(!e.PDataAI->isHidden());
      e.CB_AI_Type->setCurrentIndex(1);
      e.CT_TableSignals->setCurrentIndex(0);
      QCOMPARE(e.ACG->Cells(1, 1), std::string("Voltage"));
      e.ACG->Set_Cells(2, 1, "-10001");

      e.Btn_OK->click();
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(rec.last(), std::string("Error Analog Input 1!! Low Range must be between -10000 and 10000 mV"));
      QVERIFY(!e.isHidden());  // the window stays with the edits
      QVERIFY(!std::filesystem::exists(IO_Configuration_File));

      e.ACG->Set_Cells(2, 1, "-10000");
      // A file that cannot be written: an error naming it, the edits stay.
      const std::string file = IO_Configuration_File;
      IO_Configuration_File = Project_Path + "/no_such_folder/IO_Configuration.xml";
      e.Btn_OK->click();
      QCOMPARE(rec.count(), size_t(2));
      QVERIFY(rec.last().find(IO_Configuration_File) != std::string::npos);
      QVERIFY(!e.isHidden());
      IO_Configuration_File = file;

      e.Btn_OK->click();
      QCOMPARE(rec.count(), size_t(2));
      QVERIFY(e.isHidden());
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(std::filesystem::exists(IO_Configuration_File));

    QVERIFY(Create_Bin_Memory());
    QVERIFY(Save_Bin_Files());
    QCOMPARE(rec.count(), size_t(2));
    const std::string bank = testsupport::Read_Text(Project_Path + "/bin/bank1.bin");
    QCOMPARE(bank.size(), size_t(2048));
    auto at = [&bank](size_t o) { return static_cast<uint8_t>(bank[o]); };
    QCOMPARE(at(0x240), uint8_t(0x12));
    QCOMPARE(at(0x275), uint8_t(0x08));
    QCOMPARE(at(0x274), uint8_t(0xFE));
    QCOMPARE(at(0x254), uint8_t(0xF0));
    QCOMPARE(at(0x255), uint8_t(0xD8));

    // Shown again, the editor starts from the file.
    Open_Editor(*w, [](TFIO_Set_Access& e) {
      QCOMPARE(e.ACG->Cells(2, 4), std::string("Blink"));
      e.CT_TypeSignal->setCurrentIndex(1);
      QCOMPARE(e.ACG->Cells(2, 1), std::string("-10000"));
      e.Btn_Cancel->click();
    });

    // A damaged file: one warning naming it, the defaults shown, the file
    // untouched until OK keeps it as IO_Configuration.xml.bak.
    testsupport::Write_Text(IO_Configuration_File, "<IO_Set_Access><IO_Digital_Input>");
    rec.clear();
    Open_Editor(*w, [&rec](TFIO_Set_Access& e) {
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Warning);
      QVERIFY(rec.last().find(IO_Configuration_File) != std::string::npos);
      QCOMPARE(e.ACG->Cells(2, 4), std::string("Off"));
      e.Btn_OK->click();
    });
    QCOMPARE(testsupport::Read_Text(IO_Configuration_File + ".bak"), std::string("<IO_Set_Access><IO_Digital_Input>"));
  }

  // A file whose analog Types spell no type, with low levels the type shown
  // in their place (Current) would judge: OK refuses the Type, not a level
  // ranged by a type the file does not give. Once the user picks a type,
  // in the table's Type cell or in the panel's Type box (there even the one
  // shown), that type ranges the level.
  void a_picked_type_ranges_the_level_in_place_of_the_files_unread_type() {
    Temp_Dir dir;
    auto w = testsupport::Start_Main_Window(dir, Model_IO_Hub);
    New_Project(*w);
    const std::string row = "<row Type=\"Volts\" LowRange=\"-40000\" HighRange=\"0\" State=\"InRange\" Action=\"Off\"/>";
    testsupport::Write_Text(IO_Configuration_File,
                            "<IO_Set_Access><IO_Analog_Input>" + row + row + "</IO_Analog_Input></IO_Set_Access>");
    const auto unread = [](int input) {
      return "The project file \"" + IO_Configuration_File + "\" holds a value that does not fit: analog input " +
             std::to_string(input) + ", Type = Volts (the field holds one of Current or Voltage).";
    };
    plat::Message_Recorder rec;
    const int result = Open_Editor(*w, [&](TFIO_Set_Access& e) {
      // Named on opening, with the type shown in its place.
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Warning);
      QVERIFY(rec.last().find("analog input 1, Type = Volts") != std::string::npos);
      e.CT_TypeSignal->setCurrentIndex(1);
      QCOMPARE(e.ACG->Cells(1, 1), std::string("Current"));
      e.Btn_OK->click();
      QCOMPARE(rec.count(), size_t(2));
      QCOMPARE(rec.last(), unread(1));

      // The table: the user picks Voltage for input 1.
      QVERIFY(ruletest::Pick_Cell(e.ACG, 1, 1, "Voltage"));
      e.Btn_OK->click();
      QCOMPARE(rec.count(), size_t(3));
      QCOMPARE(rec.last(), std::string("Error Analog Input 1!! Low Range must be between -10000 and 10000 mV"));
      QVERIFY(ruletest::Type_Cell(e.ACG, 2, 1, "-5000"));
      e.Btn_OK->click();
      QCOMPARE(rec.count(), size_t(4));
      QCOMPARE(rec.last(), unread(2));

      // The panel of input 2: the user picks Current, the type it shows.
      e.CT_TableSignals->setCurrentIndex(2);
      QVERIFY(!e.PDataAI->isHidden());
      QCOMPARE(e.CB_AI_Type->currentIndex(), int(atCurrent));
      e.CB_AI_Type->setFocus();
      e.CB_AI_Type->showPopup();
      QAbstractItemView* list = e.CB_AI_Type->view();
      QVERIFY(QTest::qWaitFor([&] { return list->isVisible(); }, testsupport::Hang_Guard_Ms));
      QTest::keyClick(list, Qt::Key_Return);
      QVERIFY(QTest::qWaitFor([&] { return !list->isVisible(); }, testsupport::Hang_Guard_Ms));
      QCOMPARE(e.CB_AI_Type->currentIndex(), int(atCurrent));
      e.Btn_OK->click();
      QCOMPARE(rec.count(), size_t(5));
      QCOMPARE(rec.last(), std::string("Error Analog Input 2!! Low Range must be between -30000 and 30000 \u00B5A"));
      e.E_AI_LowLevel->setText(QStringLiteral("-20000"));
      e.Btn_OK->click();
      QCOMPARE(rec.count(), size_t(5));
      QVERIFY(e.isHidden());
    });
    QCOMPARE(result, int(QDialog::Accepted));
    pugi::xml_document saved;
    QVERIFY(saved.load_file(IO_Configuration_File.c_str()));
    const pugi::xml_node first = saved.child("IO_Set_Access").child("IO_Analog_Input").first_child();
    QCOMPARE(std::string(first.attribute("Type").value()), std::string("Voltage"));
    QCOMPARE(std::string(first.attribute("LowRange").value()), std::string("-5000"));
    QCOMPARE(std::string(first.next_sibling().attribute("Type").value()), std::string("Current"));
    QCOMPARE(std::string(first.next_sibling().attribute("LowRange").value()), std::string("-20000"));
  }

  void calibrate_from_the_editor() {
    Temp_Dir dir;
    auto w = testsupport::Start_Main_Window(dir, Model_IO_Hub);
    New_Project(*w);
    // The fake hub acknowledges every command it gets.
    std::atomic<int> commands{0};
    plat::Udp_Server hub;
    QVERIFY(hub.Start(0, [&](const plat::Udp_Datagram& d) {
      if (d.data == "CALIBRATE\r\n") ++commands;
      hub.Send(d.sender, d.sender_port, "O.K.");
    }, false, "127.0.0.1"));
    std::vector<std::string> pinged;
    // The echo answers only once the window has been looked at (and clicked
    // again) while it waits, however slow the machine is; the wait is bounded
    // so a window that never pumps events fails the test instead of hanging.
    std::atomic<bool> looked{false};
    const Calibration_Settings saved = FCalibrateAnalog->Settings;
    FCalibrateAnalog->Settings.port = hub.Bound_Port();
    FCalibrateAnalog->Settings.pinger = [&pinged, &looked](const std::string& host, int) {
      pinged.push_back(host);
      testsupport::Wait_Until([&] { return looked.load(); });
      return plat::Echo_Result{plat::Echo_Status::Reply, ""};
    };
    // While the echo waits, the address and Calibrate are locked: a second
    // click starts nothing.
    bool locked = false;
    int calibration = -1;
    plat::Message_Recorder rec;
    Open_Editor(
        *w,
        [&calibration](TFIO_Set_Access& e) {
          e.CT_TypeSignal->setCurrentIndex(1);
          e.Btn_Calibrate->click();
          calibration = FCalibrateAnalog->result();
          e.Btn_Cancel->click();
        },
        [&locked, &looked](TFCalibrateAnalog& c) {
          QCOMPARE(c.width(), 400);
          QCOMPARE(c.height(), 166);
          QCOMPARE(c.EIpAddress->text(), QStringLiteral("192.168.2.5"));  // no ParGen.xml yet
          c.EIpAddress->setText(QStringLiteral("127.0.0.1"));
          QTimer::singleShot(20, &c, [&c, &locked, &looked] {
            locked = !c.Btn_Calibrate->isEnabled() && !c.EIpAddress->isEnabled();
            c.Btn_CalibrateClick();
            looked = true;
          });
          c.Btn_Calibrate->click();
          QVERIFY(c.Btn_Calibrate->isEnabled());
        });
    FCalibrateAnalog->Settings = saved;
    hub.Stop();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(calibration, int(QDialog::Accepted));
    QVERIFY(locked);
    QCOMPARE(pinged, std::vector<std::string>{"127.0.0.1"});
    QCOMPARE(commands.load(), 1);
    QVERIFY(!std::filesystem::exists(IO_Configuration_File));  // Cancel saves nothing
  }
};

ARBOLYN_QTEST_MAIN(Tst_IO_Hub_Editor)
#include "tst_io_hub_editor.moc"
