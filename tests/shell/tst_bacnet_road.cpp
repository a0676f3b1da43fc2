// From a new project to the BACnet slave's bank files and EDE file, offscreen,
// for model 5: New project, Set Communication (BACnet/IP, device 502, BBMD),
// the object editor with a unit from the picker, the broadcast table, the EDE
// step, then Update Device.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>

#include "support/Qt_Test_Main.h"
#include "fieldbus/TFBACnetSlaveSetAccess.h"
#include "fieldbus/TFBACnet_BDT.h"
#include "fieldbus/TFBACnet_Eng_Unit.h"
#include "parameters/TFParGen.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "platform/Process.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "shell/TFArbolyneFirmWare.h"
#include "shell/TFNew_Project.h"
#include "common/UComon.h"
#include "common/ULocal_Time.h"
#include "shell/ui/Window_Registry.h"
#include "support/Main_Window_Start.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using namespace testsupport;
using namespace ruletest;

namespace {

// The lines of a CR LF text.
std::vector<std::string> Lines(const std::string& text) {
  // Splits the text at each CR LF pair and keeps the piece before it, so "a\r\nb\r\n" gives {"a",
  // "b"}. Text after the last CR LF is dropped, which means "a\r\nb" gives only {"a"}, and empty
  // text gives no lines.
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t e; (e = text.find("\r\n", start)) != std::string::npos; start = e + 2)
    lines.push_back(text.substr(start, e - start));
  return lines;
}

// Compares whole lines exactly, so a line matches only if nothing comes before or after the
// expected text.
bool Has_Line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

class Tst_BACnet_Road : public QObject {
  Q_OBJECT
 private slots:
  // Drives a real main window through its step buttons. The modal runner below stands in for the
  // user in each dialog it opens, and the shared locals carry what the runner saw back to the
  // checks.
  void model_5_project_to_bank_and_ede() {
    Temp_Dir dir, out_dir;
    // Model 5 and a fixed local clock are set before the main window is built. While the test
    // runs, the program reads these clock fields instead of the real time, and
    // Set_Local_Clock(nullptr) at the end hands it back.
    Device_Model = 5;
    Local_Time clock;
    clock.year = 2026;
    clock.month = 2;
    clock.day = 3;
    clock.hour = 9;
    clock.minute = 5;
    clock.second = 7;
    Set_Local_Clock([&] { return clock; });
    Set_Program_Folder_For_Run(dir.path());
    auto w = std::make_unique<TFArbolyneFirmWare>();
    w->show();
    // The other windows are created after the main window, as the program does, and the check
    // below makes sure that the globals the runner casts to exist.
    Create_Other_Windows();
    QVERIFY(FBACnetSlaveSetAccess && FBACnet_BDT && FBACnet_Eng_Unit && FParGen);

    // Failures inside the runner are collected here and reported at the end, because QVERIFY in a
    // lambda returning int would only leave the lambda.
    std::vector<std::string> problems;
    auto expect = [&](bool ok, const std::string& what) {
      if (!ok) problems.push_back(what);
    };
    // While this flag is true, the object editor and the broadcast table only read back their rows
    // and cancel, so the second showing changes nothing.
    bool check_reopened = false;
    std::vector<std::string> reopened_read, reopened_read2, reopened_write, reopened_bdt;
    QString unit_label;
    // Each dialog starts as Rejected, so any path that never reaches a successful OK reports a
    // rejection to the main window.
    const Modal_Runner prev = Set_Modal_Runner([&](QDialog* d) -> int {
      d->setResult(QDialog::Rejected);
      if (auto* n = qobject_cast<TFNew_Project*>(d)) {
        n->show();
        n->E_New_Proj->setText("Plant1");
        QTest::keyClick(n->E_New_Proj, Qt::Key_Return);
        if (!n->isHidden()) n->reject();
        return n->result();
      }
      if (auto* p = qobject_cast<TFParGen*>(d)) {
        p->show();
        auto* type = p->findChild<QComboBox*>("CB_BACnet_Slave_Type");
        auto* id = p->findChild<QLineEdit*>("E_BACnet_IP_Slave_Device_Identifier");
        auto* bbmd = p->findChild<QCheckBox*>("CB_BACnet_Slave_Enable_BBMD");
        expect(type && id && bbmd, "communication controls");
        if (type && id && bbmd) {
          // Picking the entry by its text keeps the test independent of the order of the entries
          // in the combo box.
          type->setCurrentIndex(type->findText("BACnet/IP"));
          id->setText("502");
          bbmd->setChecked(true);
        }
        return Ok_Result(p, p->Btn_OK);
      }
      // The unit picker, opened by the double click on read row 1, column 2. Its label is read
      // before anything is chosen and must read "-> unknown" later. Qt emits activated only on
      // user interaction, so it is emitted here by hand to fill the unit list for "Temperature"
      // before the first unit is chosen.
      if (auto* u = qobject_cast<TFBACnet_Eng_Unit*>(d)) {
        u->show();
        unit_label = u->Label5->text();
        u->CB_Select_Type->setCurrentIndex(u->CB_Select_Type->findText("Temperature"));
        u->CB_Select_Type->activated(u->CB_Select_Type->currentIndex());
        u->CB_Select_Unit->setCurrentIndex(0);
        u->Btn_Select_Eng_Unit->click();
        return Ok_Result(u, u->Btn_OK);
      }
      if (auto* e = qobject_cast<TFBACnetSlaveSetAccess*>(d)) {
        e->show();
        // The editor must be on screen before cells can be opened and typed into.
        if (!QTest::qWaitForWindowExposed(e)) return int(QDialog::Rejected);
        plat::TGrid* r = e->Grid(0);
        plat::TGrid* wr = e->Grid(1);
        if (check_reopened) {
          reopened_read = Row_Texts(*r, 1);
          reopened_read2 = Row_Texts(*r, 2);
          reopened_write = Row_Texts(*wr, 1);
          e->Btn_Cancel->click();
          return e->result();
        }
        // Read row 1 takes its unit from the picker, and read row 2 has its unit typed. The wait
        // lets the nested picker dialog finish before the cell is checked for "62".
        expect(Pick_Cell(r, 1, 1, "Analog Input"), "read 1 type");
        Double_Click_Cell(r, 2, 1);
        expect(QTest::qWaitFor([&] { return r->Cells(2, 1) == "62"; }, testsupport::Hang_Guard_Ms), "read 1 unit from the picker");
        expect(Pick_Cell(r, 3, 1, "0"), "read 1 position");
        expect(Type_Cell(r, 5, 1, "4"), "read 1 length");
        expect(Type_Cell(r, 8, 1, "Temp_Room"), "read 1 mnemonic");
        expect(Pick_Cell(r, 1, 2, "Binary Input"), "read 2 type");
        expect(Type_Cell(r, 2, 2, "95"), "read 2 unit");
        expect(Pick_Cell(r, 3, 2, "10"), "read 2 position");
        expect(Pick_Cell(r, 4, 2, "3"), "read 2 start bit");
        expect(Type_Cell(r, 8, 2, "Door"), "read 2 mnemonic");
        e->PageControl1->setCurrentIndex(1);
        expect(Pick_Cell(wr, 1, 1, "Analog Value"), "write 1 type");
        // Choosing "Analog Value" fills the length 4 by itself, before anything is typed in that
        // column.
        expect(wr->Cells(5, 1) == "4", "write 1 length on selection");
        expect(Type_Cell(wr, 2, 1, "98"), "write 1 unit");
        expect(Pick_Cell(wr, 3, 1, "0"), "write 1 position");
        // The tick in column 6 is read back as "Y" on the second showing.
        expect(Tick_Cell(wr, 6, 1), "write 1 swap");
        expect(Type_Cell(wr, 8, 1, "SetP"), "write 1 mnemonic");
        return Ok_Result(e, e->Btn_OK);
      }
      if (auto* b = qobject_cast<TFBACnet_BDT*>(d)) {
        b->show();
        if (!QTest::qWaitForWindowExposed(b)) return int(QDialog::Rejected);
        plat::TGrid* g = b->Grid(0);
        if (check_reopened) {
          reopened_bdt = Row_Texts(*g, 1);
          b->Btn_Cancel->click();
          return b->result();
        }
        // Only columns 2 to 4 are typed in the first table row. On the second showing, column 1
        // reads "Y" and column 5 is empty.
        expect(Type_Cell(g, 2, 1, "192.168.2.20"), "bdt ip");
        expect(Type_Cell(g, 3, 1, "255.255.255.0"), "bdt mask");
        expect(Type_Cell(g, 4, 1, "47808"), "bdt port");
        return Ok_Result(b, b->Btn_OK);
      }
      return int(QDialog::Rejected);
    });
    // The chooser answers with a name that has no extension, and the EDE step writes "objects.csv"
    // from it.
    const Save_File_Chooser prev_chooser =
        Set_Save_File_Chooser([&](const Save_Dialog_Spec&) { return out_dir.file("objects"); });

    // Every message the program shows is recorded, so a count of zero means that no step reported
    // an error.
    plat::Message_Recorder rec;
    // The order matters: the project must exist before Set Communication, and both come before the
    // editors that write their project files.
    w->Button(Step_Ctl::Btn_New)->click();
    QCOMPARE(Project_Name, std::string("Plant1"));
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    w->Button(Step_Ctl::Btn_BACnet_SetAccess)->click();
    w->Button(Step_Ctl::Btn_BACnet_BDT_Access)->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(unit_label, QString("-> unknown"));
    QVERIFY(fs::exists(BACnet_Slave_SetAccess_File));
    QVERIFY(fs::exists(BACnet_BDT_File));

    // Shown again: the same cells.
    check_reopened = true;
    w->Button(Step_Ctl::Btn_BACnet_SetAccess)->click();
    w->Button(Step_Ctl::Btn_BACnet_BDT_Access)->click();
    check_reopened = false;
    // The eight columns are type, unit, position, start bit, length, swap, an unused column and
    // mnemonic. Empty cells are ones that were never typed.
    QCOMPARE(reopened_read,
             (std::vector<std::string>{"Analog Input", "62", "0", "", "4", "", "", "Temp_Room"}));
    QCOMPARE(reopened_read2, (std::vector<std::string>{"Binary Input", "95", "10", "3", "", "", "", "Door"}));
    QCOMPARE(reopened_write, (std::vector<std::string>{"Analog Value", "98", "0", "", "4", "Y", "", "SetP"}));
    QCOMPARE(reopened_bdt, (std::vector<std::string>{"Y", "192.168.2.20", "255.255.255.0", "47808", ""}));

    // EDE file "objects" -> objects.csv.
    w->Button(Step_Ctl::Btn_BACnet_EDE_File)->click();
    QCOMPARE(rec.count(), size_t(0));
    const std::string ede = out_dir.file("objects.csv");
    QVERIFY(fs::exists(ede));
    const std::vector<std::string> lines = Lines(Read_Text(ede));
    // The first line names the project. The object lines each begin with the device identifier 502
    // typed in Set Communication, followed by the mnemonic and its instance 0.
    QCOMPARE(lines.size(), size_t(10));
    QCOMPARE(lines[0], std::string("PROJECT_NAME; Qalvex-GW52415-Plant1;;;;;;"));
    QVERIFY(Has_Line(lines, "502_Temp_Room_0;502;Temp_Room;0;0;Temp_Room;62;"));
    QVERIFY(Has_Line(lines, "502_Door_0;502;Door;3;0;Door;95;"));
    QVERIFY(Has_Line(lines, "502_SetP_0;502;SetP;2;0;SetP;98;"));
    // An external Python script checks the EDE file. It is started through /usr/bin/env and must
    // finish within the hang guard with exit code 0.
    const std::string script = std::string(ARBOLYN_TEST_FIXTURES) + "/../fieldbus/ede_validate.py";
    const plat::Run_Result valid = plat::Run_And_Wait("/usr/bin/env", {"python3", script, ede}, "", testsupport::Hang_Guard_Ms);
    QCOMPARE(int(valid.status), int(plat::Run_Status::Finished));
    QCOMPARE(valid.exit_code, 0);

    // Update Device.
    w->Button(Step_Ctl::Btn_CreateBin)->click();
    // If a message appeared, the last one is shown as the failure text.
    QVERIFY2(rec.count() == 0, rec.count() ? rec.last().c_str() : "");
    const std::string bank1 = Read_Text(Project_Path + "/bin/bank1.bin");
    const std::string bank2 = Read_Text(Project_Path + "/bin/bank2.bin");
    // The size checks come first, so the fixed offsets read below lie inside both bank files.
    QVERIFY(bank1.size() > 0x600);
    QVERIFY(bank2.size() > 0x10810);
    QCOMPARE(Hex_At(bank2, 0, 48), std::string("00 00 00 00 3E 00 04 00 F1 7F 08 00 01 00 00 00 "
                                            "0A 00 00 00 5F 00 01 00 FB 7F 08 00 02 00 03 00 "
                                            "00 00 00 00 62 00 04 03 00 80 08 00 03 00 00 00"));
    QCOMPARE(Hex_At(bank2, 0x7FF0, 21), std::string("00 54 65 6D 70 5F 52 6F 6F 6D 00 44 6F 6F 72 00 53 65 74 50 00"));
    QCOMPARE(Hex_At(bank2, 0x10800, 12), std::string("01 00 C0 BA 14 02 A8 C0 00 FF FF FF"));
    QCOMPARE(U32_At(bank1, 0x138), 1u);
    QCOMPARE(U32_At(bank1, 0x140), 1u);
    QCOMPARE(U32_At(bank1, 0x144), 1u);
    QCOMPARE(U32_At(bank1, 0x568), 0x90800u);
    QCOMPARE(U32_At(bank1, 0x5F8), 0x90900u);

    // Only the first collected problem is shown, but any problem at all fails the test.
    QVERIFY2(problems.empty(), problems.empty() ? "" : problems.front().c_str());
    Set_Save_File_Chooser(prev_chooser);
    Set_Modal_Runner(prev);
    Set_Local_Clock(nullptr);
  }
};

ARBOLYN_QTEST_MAIN(Tst_BACnet_Road)
#include "tst_bacnet_road.moc"
