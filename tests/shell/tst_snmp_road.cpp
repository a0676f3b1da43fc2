// The SNMP agent gateway (model 18) from a new project to the bank files and
// the MIB, offscreen: the SNMP object editor is filled through its cell
// editors, boxes and lists, saved with OK, reopened, compiled by the Update
// step and exported by the SNMP MIB step. Also the window itself (size,
// pages, numbering on an Enable box, typed-text limits) and its texts after
// a language change.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFBoot.h"
#include "iiot/SNMP_Rules.h"
#include "iiot/TFSNMP_Trap_Access.h"
#include "parameters/TFParGen.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "shell/TFNew_Project.h"
#include "common/ULanguage.h"
#include "support/Bank_Bytes.h"
#include "support/Main_Window_Start.h"
#include "support/MIB_Tools.h"
#include "support/Road.h"

using namespace testsupport;
using namespace ruletest;
using Cells = std::vector<std::string>;

namespace {

// Copies the characters and pads them with zero bytes to a fixed width, the layout of text fields
// in the bank files. For example, "public" at width 16 gives 6 letters and 10 zero bytes. Text
// longer than the width would be cut.
Bytes Text(const std::string& s, size_t width) {
  Bytes b(s.begin(), s.end());
  b.resize(width, 0);
  return b;
}
namespace r = iiot::snmp_read;
namespace w = iiot::snmp_write;

}  // namespace

class Tst_SNMP_Road : public QObject {
  Q_OBJECT
 private slots:
  // The editor is reached through Road's on_editor hook. The checks sit in a lambda called at
  // once, because a failed QCOMPARE returns from the current function and the hook must still
  // return an int. currentTestFailed then shows any failure.
  void the_window() {
    Temp_Dir dir;
    auto main = Start_Main_Window(dir, 18);
    Create_Other_Windows();
    Road road;
    main->Button(Step_Ctl::Btn_New)->click();
    bool checked = false;
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFSNMP_Trap_Access*>(d);
      if (!e) return int(QDialog::Rejected);
      checked = true;
      [&] {
        QCOMPARE(e->objectName(), QString("FSNMP_Trap_Access"));
        QCOMPARE(e->windowTitle(), QString("Set SNMP Trap Access"));
        QCOMPARE(e->size(), QSize(1256, 337));
        QVERIFY(e->PageControl1);
        QCOMPARE(e->PageControl1->count(), 2);
        QCOMPARE(e->PageControl1->tabText(0), QString("SNMP Read"));
        QCOMPARE(e->PageControl1->tabText(1), QString("SNMP Write"));
        QCOMPARE(e->PageControl1->currentIndex(), 0);
        plat::TGrid* g = e->Grid(0);
        QCOMPARE(g->ColCount(), 15);
        QCOMPARE(e->Grid(1)->ColCount(), 10);
        // 257 rows are a header row plus entries numbered 1 to 256.
        QCOMPARE(g->RowCount(), 257);
        QCOMPARE(g->Cells(r::Conversion, 0), std::string("Conversion"));
        QCOMPARE(g->Column_Hint(r::Conversion), std::string("from float to int"));
        QCOMPARE(e->Grid(1)->Column_Hint(w::Conversion), std::string("from int to float"));
        QCOMPARE(g->Cells(0, 256), std::string("256"));
        // A click on an Enable box renumbers the table.
        QVERIFY(Untick_Cell(g, r::Enable, 2));
        QCOMPARE(g->Cells(0, 1), std::string("1"));
        QCOMPARE(g->Cells(0, 2), std::string(""));
        QCOMPARE(g->Cells(0, 3), std::string("2"));
        QVERIFY(Tick_Cell(g, r::Enable, 2));
        QCOMPARE(g->Cells(0, 3), std::string("3"));
        // Community Name offers its items and takes typed text of at most 15 characters.
        QVERIFY(Pick_Cell(g, r::Community_Name, 1, "Private"));
        // The 17 typed characters are cut to 15. Type_Cell returns false because the cell no
        // longer matches what was typed.
        QVERIFY(!Type_Cell(g, r::Community_Name, 1, "abcdefghijklmnopq"));
        QCOMPARE(g->Cells(r::Community_Name, 1), std::string("abcdefghijklmno"));
        QVERIFY(!Type_Cell(g, r::Description, 1, "abcdefghijklmnopq"));
        QCOMPARE(g->Cells(r::Description, 1), std::string("abcdefghijklmno"));
        // Mnemonic takes text longer than 15 characters.
        QVERIFY(Type_Cell(g, r::Mnemonic, 1, "a comment longer than fifteen"));
      }();
      return int(QDialog::Rejected);
    };
    main->Button(Step_Ctl::Btn_SNMP_Trap)->click();
    QVERIFY(checked);
    QVERIFY(!QTest::currentTestFailed());
    // A screenshot is saved only when ARBOLYN_SHOT_DIR is set.
    if (!qEnvironmentVariableIsEmpty("ARBOLYN_SHOT_DIR")) {
      FSNMP_Trap_Access->show();
      FSNMP_Trap_Access->grab().save(qEnvironmentVariable("ARBOLYN_SHOT_DIR") + "/snmp_editor.png");
      FSNMP_Trap_Access->hide();
    }
  }

  void model_18_from_new_project_to_bank_files_and_mib() {
    Temp_Dir dir;
    auto main = Start_Main_Window(dir, 18);
    Create_Other_Windows();
    Road road;
    plat::Message_Recorder rec;
    main->Button(Step_Ctl::Btn_New)->click();
    main->Button(Step_Ctl::Btn_Prm_Gen)->click();
    // Creating the project and running the parameter step raise no message.
    QCOMPARE(rec.count(), size_t(0));

    bool typed = false;
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFSNMP_Trap_Access*>(d);
      if (!e) return int(QDialog::Rejected);
      plat::TGrid* g = e->Grid(0);
      // The chain of && stops at the first helper that fails and leaves typed false.
      typed = Type_Cell(g, r::Community_Name, 1, "public") && Pick_Cell(g, r::Type, 1, "Int") &&
              Tick_Cell(g, r::On_Timer, 1) && Type_Cell(g, r::Time, 1, "1000") &&
              Pick_Cell(g, r::Position, 1, "5") && Pick_Cell(g, r::Bit, 1, "0") &&
              Type_Cell(g, r::NumBits, 1, "16") && Type_Cell(g, r::Description, 1, "temp") &&
              Type_Cell(g, r::IP_Address, 1, "192.168.1.125") && Pick_Cell(g, r::Conversion, 1, "None") &&
              Type_Cell(g, r::Community_Name, 2, "public") && Type_Cell(g, r::Description, 2, "off") &&
              Untick_Cell(g, r::Enable, 2) &&
              Type_Cell(g, r::Community_Name, 3, "private") && Pick_Cell(g, r::Type, 3, "String") &&
              Pick_Cell(g, r::Position, 3, "20") && Pick_Cell(g, r::Bit, 3, "0") &&
              Type_Cell(g, r::NumBits, 3, "16") && Type_Cell(g, r::Description, 3, "label") &&
              Type_Cell(g, r::IP_Address, 3, "10.0.0.1") && Tick_Cell(g, r::On_Change, 3) &&
              Pick_Cell(g, r::Conversion, 3, "None");
      // The write page is made current before its grid is filled.
      e->PageControl1->setCurrentIndex(1);
      plat::TGrid* wg = e->Grid(1);
      typed = typed && Type_Cell(wg, w::Community_Name, 1, "private") && Pick_Cell(wg, w::Type, 1, "Int") &&
              Pick_Cell(wg, w::Position, 1, "100") && Pick_Cell(wg, w::Bit, 1, "3") &&
              Type_Cell(wg, w::NumBits, 1, "4") && Type_Cell(wg, w::Description, 1, "setp") &&
              Pick_Cell(wg, w::Conversion, 1, "Float / 10");
      e->Btn_OK->click();
      return e->result();
    };
    main->Button(Step_Ctl::Btn_SNMP_Trap)->click();
    QVERIFY(typed);
    QCOMPARE(rec.count(), size_t(0));

    // Reopened: the same cells, numbered 1, "", 2.
    std::vector<Cells> seen;
    Cells numbers;
    road.on_editor = [&](QDialog* d) {
      // The reopened editor is read through the TFRule_Editor base.
      auto* e = dynamic_cast<TFRule_Editor*>(d);
      for (int row = 1; row <= 3; ++row) seen.push_back(Row_Texts(*e->Grid(0), row));
      seen.push_back(Row_Texts(*e->Grid(1), 1));
      // Rows 1 to 4 are numbered "1", "", "2", "3", because the disabled row 2 gets no number.
      for (int row = 1; row <= 4; ++row) numbers.push_back(e->Grid(0)->Cells(0, row));
      return int(QDialog::Rejected);
    };
    main->Button(Step_Ctl::Btn_SNMP_Trap)->click();
    QCOMPARE(numbers, (Cells{"1", "", "2", "3"}));
    // Read rows give 14 texts (15 columns minus the number) and the write row gives 9.
    QCOMPARE(seen, (std::vector<Cells>{
                       {"Y", "public", "Int", "", "", "Y", "1000", "5", "0", "16", "temp", "192.168.1.125", "None", ""},
                       {"N", "public", "", "", "", "", "", "", "", "", "off", "", "", ""},
                       {"Y", "private", "String", "Y", "", "", "", "20", "0", "16", "label", "10.0.0.1", "None", ""},
                       {"Y", "private", "Int", "100", "3", "4", "setp", "Float / 10", ""},
                   }));

    // The Update step compiles the project, and TFBoot is the last window shown.
    main->Button(Step_Ctl::Btn_CreateBin)->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(road.shown.back(), std::string("TFBoot"));
    const Bytes bank2 = File_Bytes(Project_Path + "/bin/bank2.bin");
    // 96 bytes hold two 48-byte records (12 + 16 + 16 + 4) for rows 1 and 3. The disabled row's
    // "off" text does not appear.
    QCOMPARE(Slice(bank2, 0, 96),
             Cat({Hex("05 00 00 00 10 00 00 0C E8 03 00 00"), Text("public", 16), Text("temp", 16), Hex("7D 01 A8 C0"),
                  Hex("14 00 00 00 80 00 00 01 00 00 00 00"), Text("private", 16), Text("label", 16),
                  Hex("01 00 00 0A")}));
    // The write table starts at offset 0x3000 with one 48-byte record.
    QCOMPARE(Slice(bank2, 0x3000, 48), Cat({Hex("64 00 03 00 04 00 04 08 00 00 00 00"), Text("private", 16),
                                            Text("setp", 16), Hex("00 00 00 00")}));
    const Bytes bank1 = File_Bytes(Project_Path + "/bin/bank1.bin");
    QCOMPARE(U32(bank1, 0x59C), 2u);
    QCOMPARE(U32(bank1, 0x5A0), 1u);
    QCOMPARE(U32(bank1, 0x5A4), 0x80000u);
    QCOMPARE(U32(bank1, 0x5A8), 0x83000u);
    QCOMPARE(U32(bank1, 0x5F8), 0x86000u);
    // The word at 0x7FC must equal the sum of all 2044 bytes before it.
    uint32_t sum = 0;
    for (size_t i = 0; i < 0x7FC; ++i) sum += bank1[i];
    QCOMPARE(U32(bank1, 0x7FC), sum);

    // The SNMP MIB step: the save dialog, then the module; No to the overwrite question keeps the file.
    const std::string mib = dir.path() + "/gateway.mib";
    std::vector<Save_Dialog_Spec> specs;
    const Save_File_Chooser before = Set_Save_File_Chooser([&](const Save_Dialog_Spec& s) {
      specs.push_back(s);
      return mib;
    });
    main->Button(Step_Ctl::Btn_SNMP_MIB)->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(specs.size(), size_t(1));
    // The save dialog is asked for under the name "SaveMIB" and opens in the project folder.
    QCOMPARE(specs[0].name, std::string("SaveMIB"));
    QCOMPARE(specs[0].start_folder, Project_Path);
    const std::string text = Read_Text(mib);
    QVERIFY(text.find("trapval2 NOTIFICATION-TYPE OBJECTS { label } STATUS current DESCRIPTION \"label\" ::= { "
                      "trapsval 2 }\r\n") != std::string::npos);
    // smilint must print nothing for this file.
    QCOMPARE(Smilint(mib), std::string());
    const Tool_Output oids = Standard_OID_Beside(mib);
    // On a mismatch, QVERIFY2 shows the tool's error output.
    QVERIFY2(oids.out == Standard_SysDescr_Twice, oids.err.c_str());
    QCOMPARE(MIB_Read_Objects, (std::vector<std::string>{"temp", "label"}));
    // Overwriting the file with "kept" shows whether the No answer leaves it untouched.
    Write_Text(mib, "kept");
    rec.answers = {plat::Msg_Answer::No};
    main->Button(Step_Ctl::Btn_SNMP_MIB)->click();
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), Txt(1505));
    QCOMPARE(Read_Text(mib), std::string("kept"));
    rec.answers = {plat::Msg_Answer::Yes};
    main->Button(Step_Ctl::Btn_SNMP_MIB)->click();
    // With Yes, the file is written again with exactly the same text as before.
    QCOMPARE(Read_Text(mib), text);
    Set_Save_File_Chooser(before);
  }

  void a_language_file_relabels_the_editor_and_its_messages() {
    Temp_Dir dir;
    auto main = Start_Main_Window(dir, 18);
    Create_Other_Windows();
    // STR3218 relabels the Community Name header and STR3261 supplies the error text.
    Write_Text(dir.path() + "/LANGUAGE/Testish.lng", "STR3218=Comunita\r\nSTR3261=!! Tipo mancante\r\n");
    Language = "Testish";
    Load_Language();
    // Change_Language applies the loaded texts to windows that already exist.
    main->Change_Language();
    QCOMPARE(FSNMP_Trap_Access->Grid(0)->Cells(r::Community_Name, 0), std::string("Comunita"));
    Road road;
    main->Button(Step_Ctl::Btn_New)->click();
    plat::Message_Recorder rec;
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFSNMP_Trap_Access*>(d);
      if (e && Type_Cell(e->Grid(0), r::Community_Name, 1, "public")) {
        e->Btn_OK->click();
        return e->result();
      }
      return int(QDialog::Rejected);
    };
    main->Button(Step_Ctl::Btn_SNMP_Trap)->click();
    // Row 1 has only its Community Name filled, so OK reports the missing type using the language
    // file's text.
    QCOMPARE(rec.last(), std::string("Error row 1!! Tipo mancante"));
    // English is restored, and the check below confirms the header text returns.
    Language = "English";
    Load_Language();
    main->Change_Language();
    QCOMPARE(FSNMP_Trap_Access->Grid(0)->Cells(r::Community_Name, 0), std::string("Community Name"));
  }
};

ARBOLYN_QTEST_MAIN(Tst_SNMP_Road)
#include "tst_snmp_road.moc"
