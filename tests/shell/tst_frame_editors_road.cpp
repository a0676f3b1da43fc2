// From a new project to the bank files for the J1939 (12) and NMEA 2000 (15)
// converters and the Modbus RTU (0) and TCP (2) masters, offscreen: the rule
// editors are filled through their cell editors, boxes and lists, saved with
// OK, reopened, and compiled by the Update step. Also the editors' texts
// after a language change, and the NMEA 0183 converter (14), whose Update
// builds no image.

#include <QComboBox>
#include <QFileInfo>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFBoot.h"
#include "fieldbus/TFModbus_TCP_Master_Set_Access.h"
#include "fieldbus/TFReceiveCAN.h"
#include "fieldbus/TFSet_PDO_Access.h"
#include "fieldbus/TFSet_SDO_Client_Access.h"
#include "fieldbus/TFSet_SDO_Server_Access.h"
#include "fieldbus/support/Eds_Check.h"
#include "fieldbus/TFTransmitCAN.h"
#include "fieldbus/TFSetAccess.h"
#include "iiot/TFNMEA_0183_Set_Access.h"
#include "iiot/TFNMEA_0183_Set_Access2.h"
#include "iiot/TFReceiveJ1939.h"
#include "iiot/TFReceiveNMEA.h"
#include "iiot/TFTransmitJ1939.h"
#include "iiot/TFTransmitNMEA.h"
#include "parameters/TFParGen.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "shell/TFArbolyneFirmWare.h"
#include "shell/TFNew_Project.h"
#include "common/ULocal_Time.h"
#include "common/ULanguage.h"
#include "support/Bank_Bytes.h"
#include "support/Main_Window_Start.h"
#include "support/Road.h"

using namespace testsupport;
using namespace ruletest;

namespace {

// The road with what Set Communication is given where set.
struct Frame_Road : Road {
  std::string timeout;  // typed into the J1939 time-out of Set Communication
  std::string can_rate;  // picked in the CAN bit rate of Set Communication
  std::string canopen_id;  // typed into the CANopen ID Device of Set Communication

  // Installs the road's Set Communication hook. A field left empty leaves its control untouched,
  // so each test sets only what its model needs: model 12 the time-out, model 6 the CAN rate and
  // model 7 the CANopen ID.
  Frame_Road() {
    on_settings = [this](TFParGen* p) {
      // The control is looked up by object name on the parameter window each time the hook runs,
      // so the hook works on whichever TFParGen the step opens.
      if (!timeout.empty()) Type_Line_Edit(p->Control("E_J1939_TimeOut"), timeout);
      if (!canopen_id.empty()) Type_Line_Edit(p->Control("E_CANopen_IDDevice"), canopen_id);
      // qobject_cast gives null when the control is not a combo box, and the rate is then skipped.
      // If findText matches no item it returns -1, and setCurrentIndex(-1) leaves the box with no
      // selection.
      if (!can_rate.empty()) {
        if (auto* c = qobject_cast<QComboBox*>(p->Control("CB_CAN_Baudrate")))
          c->setCurrentIndex(c->findText(QString::fromStdString(can_rate)));
      }
    };
  }
};

// Clicks the editor's OK button and returns result() as read after the click. The hook can pass
// that result straight back as the dialog's outcome, so a rejected validation and an accepted save
// both reach the step unchanged.
int Ok(TFRule_Editor* e) {
  e->Btn_OK->click();
  return e->result();
}

}  // namespace

// Each slot starts the main window for one model number in a fresh temporary directory and creates
// the other windows. It clicks New, and usually the parameter step, then drives each rule editor
// through the road's on_editor hook. Cell helpers take a column and then a row, with row 0 holding
// the headers.
class Tst_Frame_Editors_Road : public QObject {
  Q_OBJECT
 private slots:
  // Model 12: fills the J1939 receive and transmit editors, checks that reopening them shows the
  // same cells, then runs Update and compares the bank files.
  void model_12_from_new_project_to_bank_files() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    Create_Other_Windows();
    Frame_Road road;
    road.timeout = "5";
    // The recorder counts every message raised from here on. Each later count of zero shows that a
    // step finished without an error or warning.
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    // The parameter step opens Set Communication, where on_settings types the time-out "5" set on
    // the road above.
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QCOMPARE(rec.count(), size_t(0));

    // typed is set only if every helper in the chain succeeds. Because && short-circuits, the
    // first failing helper stops the chain and leaves typed false, so the QVERIFY after the click
    // catches both a hook that never ran and a cell that could not be entered.
    bool typed = false;
    // on_editor receives each dialog the step opens. Any dialog that is not the expected editor is
    // answered Rejected, so nothing else gets saved.
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFReceiveJ1939*>(d);
      if (!e) return int(QDialog::Rejected);
      plat::TGrid* g = e->Grid();
      // Row 1 picks a list value, types the hex values, ticks columns 7 and 8 and types column 9.
      // Row 2 uses a decimal value and ticks column 4 instead, so both number forms and both tick
      // layouts are saved.
      typed = Pick_Cell(g, 1, 1, "1") && Type_Cell(g, 2, 1, "0xFEF1") && Type_Cell(g, 3, 1, "0x80") &&
              Tick_Cell(g, 7, 1) && Tick_Cell(g, 8, 1) && Type_Cell(g, 9, 1, "500") && Pick_Cell(g, 1, 2, "0") &&
              Type_Cell(g, 2, 2, "65265") && Type_Cell(g, 3, 2, "3") && Tick_Cell(g, 4, 2) &&
              Type_Cell(g, 5, 2, "10") && Type_Cell(g, 6, 2, "100");
      return Ok(e);
    };
    // The click opens the editor and runs it through on_editor before returning. The typed flag
    // and the message count can therefore be checked right after it.
    w->Button(Step_Ctl::Btn_CAN_Rec_Frame)->click();
    QVERIFY(typed);
    QCOMPARE(rec.count(), size_t(0));

    typed = false;
    // This hook replaces the receive hook, so the transmit step sees only transmit handling.
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFTransmitJ1939*>(d);
      if (!e) return int(QDialog::Rejected);
      plat::TGrid* g = e->Grid();
      typed = Type_Cell(g, 1, 1, "6") && Pick_Cell(g, 2, 1, "0") && Type_Cell(g, 3, 1, "0xFEF1") &&
              Type_Cell(g, 4, 1, "0x80") && Type_Cell(g, 5, 1, "8") && Tick_Cell(g, 7, 1) && Tick_Cell(g, 8, 1) &&
              Type_Cell(g, 9, 1, "100");
      return Ok(e);
    };
    w->Button(Step_Ctl::Btn_CAN_Send_Frame)->click();
    QVERIFY(typed);
    QCOMPARE(rec.count(), size_t(0));

    // Reopened, each window shows the same cells.
    std::vector<std::vector<std::string>> seen;
    // The reopen hook reads rows 1 to 3 and rejects, so nothing is saved again. seen collects
    // three rows from each editor in click order: receive first, then transmit.
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFRule_Editor*>(d);
      for (int r = 1; r <= 3; ++r) seen.push_back(Row_Texts(*e->Grid(), r));
      return int(QDialog::Rejected);
    };
    w->Button(Step_Ctl::Btn_CAN_Rec_Frame)->click();
    w->Button(Step_Ctl::Btn_CAN_Send_Frame)->click();
    using Cells = std::vector<std::string>;
    // A row never typed reads back as ten blank cells, the same width as every row in both J1939
    // grids.
    const Cells empty(10, "");
    // Text comes back exactly as typed: "0xFEF1" stays hex and "65265" stays decimal. Ticked boxes
    // read "Y" and unticked ones read blank.
    QCOMPARE(seen, (std::vector<Cells>{
                       {"1", "0xFEF1", "0x80", "", "", "", "Y", "Y", "500", ""},
                       {"0", "65265", "3", "Y", "10", "100", "", "", "", ""},
                       empty,
                       {"6", "0", "0xFEF1", "0x80", "8", "", "Y", "Y", "100", ""},
                       empty,
                       empty,
                   }));

    // Update compiles the saved rules into the bank files. The last window shown must be TFBoot,
    // and no message may be raised.
    w->Button(Step_Ctl::Btn_CreateBin)->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(road.shown.back(), std::string("TFBoot"));
    const Bytes bank2 = File_Bytes(Project_Path + "/bin/bank2.bin");
    // The opening bytes of bank2 and the block at 0x4000 are compared against fixed images. Any
    // change in how the editor rows are packed or padded changes these bytes.
    QCOMPARE(Slice(bank2, 0, 64), Hex("80 F1 FE 01 00 00 00 00 88 13 00 00 00 00 00 00 08 00 00 00 F4 01 00 00 00 00 "
                                      "00 00 00 00 80 00 03 F1 FE 00 00 00 00 00 00 00 00 00 08 00 0A 00 64 00 00 00 "
                                      "00 00 00 00 00 00 00 00 01 00 00 00"));
    QCOMPARE(Slice(bank2, 0x4000, 32), Hex("80 F1 FE 18 64 00 00 00 FF FF FF FF 00 00 00 00 08 00 00 00 FF FF FF FF "
                                           "00 00 00 00 00 00 31 00"));
    const Bytes bank1 = File_Bytes(Project_Path + "/bin/bank1.bin");
    // Fixed words of bank1 are read with U32. The words at 0xCC and 0xD0 differ by 0x4000, the
    // same distance as between the two bank2 slices checked above.
    QCOMPARE(U32(bank1, 0x74), 108u);
    QCOMPARE(U32(bank1, 0x78), 8u);
    QCOMPARE(U32(bank1, 0x90), 2u);
    QCOMPARE(U32(bank1, 0x94), 1u);
    QCOMPARE(U32(bank1, 0xCC), 0x80000u);
    QCOMPARE(U32(bank1, 0xD0), 0x84000u);
    QCOMPARE(U32(bank1, 0x5F8), 0x88000u);
    // The word at 0x7FC must equal the byte sum of bank1's first 0x7FC bytes. The sum is kept in a
    // uint32_t, so it wraps modulo 2^32. For example, bytes 1, 2 and 3 followed by zeros would
    // give 6.
    uint32_t sum = 0;
    for (size_t i = 0; i < 0x7FC; ++i) sum += bank1[i];
    QCOMPARE(U32(bank1, 0x7FC), sum);
  }

  // Model 15 follows the same road for the NMEA 2000 editors, with one hook that tells the receive
  // and transmit dialogs apart by type.
  void model_15_the_same_road() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 15);
    Create_Other_Windows();
    Frame_Road road;
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    bool typed = false;
    // The hook tries both editor types in turn and rejects anything else. One hook therefore
    // serves both step clicks below.
    road.on_editor = [&](QDialog* d) {
      if (auto* e = dynamic_cast<TFReceiveNMEA*>(d)) {
        plat::TGrid* g = e->Grid();
        typed = Type_Cell(g, 1, 1, "129025") && Type_Cell(g, 2, 1, "0") && Tick_Cell(g, 4, 1) &&
                Type_Cell(g, 5, 1, "0") && Type_Cell(g, 6, 1, "8");
        return Ok(e);
      }
      if (auto* e = dynamic_cast<TFTransmitNMEA*>(d)) {
        plat::TGrid* g = e->Grid();
        typed = Type_Cell(g, 1, 1, "2") && Type_Cell(g, 2, 1, "127250") && Type_Cell(g, 3, 1, "35") &&
                Tick_Cell(g, 4, 1) && Type_Cell(g, 5, 1, "230") && Tick_Cell(g, 6, 1);
        return Ok(e);
      }
      return int(QDialog::Rejected);
    };
    w->Button(Step_Ctl::Btn_CAN_Rec_Frame)->click();
    QVERIFY(typed);
    // typed is reset between the clicks, so the second QVERIFY proves the transmit editor itself
    // was filled.
    typed = false;
    w->Button(Step_Ctl::Btn_CAN_Send_Frame)->click();
    QVERIFY(typed);
    QCOMPARE(rec.count(), size_t(0));
    // Update runs here without checking the shown windows, only that no message appears and what
    // the bank bytes are.
    w->Button(Step_Ctl::Btn_CreateBin)->click();
    QCOMPARE(rec.count(), size_t(0));
    const Bytes bank2 = File_Bytes(Project_Path + "/bin/bank2.bin");
    QCOMPARE(Slice(bank2, 0, 32), Hex("00 01 F8 01 FF FF FF FF 00 00 00 00 00 00 00 00 08 00 00 00 FF FF FF FF 00 00 "
                                      "00 00 00 00 04 00"));
    QCOMPARE(Slice(bank2, 0x4000, 32), Hex("23 12 F1 09 00 00 00 00 FF FF FF FF 00 00 00 00 E6 00 00 00 FF FF FF FF "
                                           "00 00 00 00 01 00 45 00"));
    const Bytes bank1 = File_Bytes(Project_Path + "/bin/bank1.bin");
    // Two fixed bank1 words for this model, read with U32.
    QCOMPARE(U32(bank1, 0x74), 8u);
    QCOMPARE(U32(bank1, 0x78), 230u);
  }

  // Model 0, Modbus RTU master: one editor with two tabs, each with its own grid. The tabs are
  // filled, saved, reopened and compiled.
  void model_0_modbus_from_new_project_to_bank_files() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 0);
    Create_Other_Windows();
    Frame_Road road;
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QCOMPARE(rec.count(), size_t(0));
    bool typed = false;
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFSetAccess*>(d);
      if (!e) return int(QDialog::Rejected);
      plat::TGrid* r = e->Grid(0);
      // Row 1 starts enabled; Untick_Cell on column 1 of row 2 disables it, and only its column 2
      // is typed. Row 3 fills every column up to 9 with other register types and values.
      typed = Type_Cell(r, 2, 1, "1") && Pick_Cell(r, 3, 1, "Holding Register") && Type_Cell(r, 4, 1, "100") &&
              Type_Cell(r, 5, 1, "10") && Type_Cell(r, 6, 1, "1000") && Type_Cell(r, 7, 1, "3") &&
              Pick_Cell(r, 8, 1, "0") && Tick_Cell(r, 10, 1) && Untick_Cell(r, 1, 2) && Type_Cell(r, 2, 2, "999") &&
              Type_Cell(r, 2, 3, "0x10") && Pick_Cell(r, 3, 3, "Coil Status") && Type_Cell(r, 4, 3, "0") &&
              Type_Cell(r, 5, 3, "16") && Type_Cell(r, 6, 3, "2000") && Type_Cell(r, 7, 3, "0") &&
              Pick_Cell(r, 8, 3, "20") && Pick_Cell(r, 9, 3, "3");
      // Tab 1 is brought forward before its grid is edited, in the way a user would switch tabs.
      e->PageControl1->setCurrentIndex(1);
      plat::TGrid* g = e->Grid(1);
      // typed is chained with the tab 0 result, so one failure on either tab fails the check.
      typed = typed && Type_Cell(g, 2, 1, "1") && Pick_Cell(g, 3, 1, "Holding Register") &&
              Type_Cell(g, 4, 1, "200") && Type_Cell(g, 5, 1, "2") && Type_Cell(g, 6, 1, "0") && Tick_Cell(g, 7, 1) &&
              Type_Cell(g, 9, 1, "5") && Pick_Cell(g, 10, 1, "100") && Tick_Cell(g, 13, 1);
      return Ok(e);
    };
    w->Button(Step_Ctl::Btn_Modbus_Set_Access)->click();
    QVERIFY(typed);
    QCOMPARE(rec.count(), size_t(0));

    std::vector<std::vector<std::string>> seen;
    // Reads rows 1 to 3 of both tabs, giving six rows: read rows first, then write rows.
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFRule_Editor*>(d);
      for (int t = 0; t < 2; ++t)
        for (int r = 1; r <= 3; ++r) seen.push_back(Row_Texts(*e->Grid(t), r));
      return int(QDialog::Rejected);
    };
    w->Button(Step_Ctl::Btn_Modbus_Set_Access)->click();
    using Cells = std::vector<std::string>;
    // Behind the shown cells, the four hidden ones of the file's older form (none given).
    const Cells empty_write = {"Y", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
    // Read rows come back with 17 cells and write rows with 18. The disabled row 2 reads "N" and
    // keeps only its typed "999"; its other cells are blank.
    QCOMPARE(seen, (std::vector<Cells>{
                       {"Y", "1", "Holding Register", "100", "10", "1000", "3", "0", "", "Y", "", "", "", "", "", "", ""},
                       {"N", "999", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
                       {"Y", "0x10", "Coil Status", "0", "16", "2000", "0", "20", "3", "", "", "", "", "", "", "", ""},
                       {"Y", "1", "Holding Register", "200", "2", "0", "Y", "", "5", "100", "", "", "Y", "", "", "", "",
                        ""},
                       empty_write,
                       empty_write,
                   }));

    // Update for model 0: TFBoot shown last, then bank2's first 96 bytes and three bank1 words
    // compared.
    w->Button(Step_Ctl::Btn_CreateBin)->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(road.shown.back(), std::string("TFBoot"));
    const Bytes bank2 = File_Bytes(Project_Path + "/bin/bank2.bin");
    QCOMPARE(Slice(bank2, 0, 96),
             Hex("00 00 00 00 E8 03 00 00 01 03 64 00 0A 00 00 00 00 00 00 00 FF FF 00 00 03 00 00 00 00 00 14 04 "
                 "14 00 03 00 D0 07 00 00 10 01 00 00 10 00 00 00 00 00 00 00 FF FF 00 00 00 00 00 00 00 00 02 00 "
                 "64 00 00 00 00 00 00 00 01 10 C8 00 02 00 00 00 00 00 00 00 00 00 00 00 05 00 00 00 00 00 00 09"));
    const Bytes bank1 = File_Bytes(Project_Path + "/bin/bank1.bin");
    QCOMPARE(U32(bank1, 0x48), 3u);
    QCOMPARE(U32(bank1, 0xC4), 0x80000u);
    QCOMPARE(U32(bank1, 0x5F8), 0x88000u);
    // Same byte-sum word at 0x7FC as in model 12, taken over bank1's first 0x7FC bytes.
    uint32_t sum = 0;
    for (size_t i = 0; i < 0x7FC; ++i) sum += bank1[i];
    QCOMPARE(U32(bank1, 0x7FC), sum);
  }

  // Model 2, Modbus TCP master: like model 0, but each row adds address and port columns before
  // the register columns.
  void model_2_modbus_tcp_the_same_road() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 2);
    Create_Other_Windows();
    Frame_Road road;
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    bool typed = false;
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFModbus_TCP_Master_Set_Access*>(d);
      if (!e) return int(QDialog::Rejected);
      // Tab 0 gets one fully typed row. Tab 1 is brought forward and gets a row that also ticks
      // columns 9, 14 and 15.
      plat::TGrid* r = e->Grid(0);
      typed = Type_Cell(r, 2, 1, "192.168.1.10") && Type_Cell(r, 3, 1, "502") && Type_Cell(r, 4, 1, "1") &&
              Pick_Cell(r, 5, 1, "Holding Register") && Type_Cell(r, 6, 1, "0") && Type_Cell(r, 7, 1, "10") &&
              Type_Cell(r, 8, 1, "1000") && Type_Cell(r, 9, 1, "3") && Pick_Cell(r, 10, 1, "0");
      e->PageControl1->setCurrentIndex(1);
      plat::TGrid* g = e->Grid(1);
      typed = typed && Type_Cell(g, 2, 1, "10.0.0.5") && Type_Cell(g, 3, 1, "1502") && Type_Cell(g, 4, 1, "2") &&
              Pick_Cell(g, 5, 1, "Coil Status") && Type_Cell(g, 6, 1, "5") && Type_Cell(g, 7, 1, "16") &&
              Type_Cell(g, 8, 1, "500") && Tick_Cell(g, 9, 1) && Type_Cell(g, 11, 1, "0") &&
              Pick_Cell(g, 12, 1, "50") && Pick_Cell(g, 13, 1, "4") && Tick_Cell(g, 14, 1) && Tick_Cell(g, 15, 1);
      return Ok(e);
    };
    w->Button(Step_Ctl::Btn_Modbus_Set_Access)->click();
    QVERIFY(typed);
    QCOMPARE(rec.count(), size_t(0));
    // Only the message count and the bank bytes are checked after this Update. In this run the
    // bank1 word at 0x48 is 2, where model 0 gave 3.
    w->Button(Step_Ctl::Btn_CreateBin)->click();
    QCOMPARE(rec.count(), size_t(0));
    const Bytes bank2 = File_Bytes(Project_Path + "/bin/bank2.bin");
    QCOMPARE(Slice(bank2, 0, 64),
             Hex("00 00 00 00 E8 03 00 00 01 03 00 00 0A 00 F6 01 0A 01 A8 C0 00 00 00 00 03 00 00 00 00 00 14 00 "
                 "32 00 04 00 F4 01 00 00 02 0F 05 00 10 00 DE 05 05 00 00 0A 00 00 00 00 00 00 00 00 00 00 02 04"));
    QCOMPARE(U32(File_Bytes(Project_Path + "/bin/bank1.bin"), 0x48), 2u);
  }

  // Model 6, plain CAN frames: the bit rate "250K" is picked in Set Communication, then receive
  // and transmit rows are typed, saved, checked as XML, reopened and compiled.
  void model_6_can_frames_from_new_project_to_bank_files() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 6);
    Create_Other_Windows();
    Frame_Road road;
    road.can_rate = "250K";
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QCOMPARE(rec.count(), size_t(0));
    bool typed = false;
    road.on_editor = [&](QDialog* d) {
      if (auto* e = dynamic_cast<TFReceiveCAN*>(d)) {
        plat::TGrid* g = e->Grid(0);
        // The receive editor gets two rows, one with an 11-bit and one with a 29-bit identifier,
        // so both frame types reach the bank.
        typed = Type_Cell(g, 2, 1, "0x181") && Pick_Cell(g, 3, 1, "2.0A (11 bits)") && Type_Cell(g, 4, 1, "2") &&
                Type_Cell(g, 5, 1, "500") && Pick_Cell(g, 6, 1, "10") && Pick_Cell(g, 7, 1, "11") &&
                Type_Cell(g, 2, 2, "0x1ABCDE") && Pick_Cell(g, 3, 2, "2.0B (29 bits)") && Type_Cell(g, 4, 2, "1") &&
                Type_Cell(g, 5, 2, "0") && Pick_Cell(g, 6, 2, "20");
        return Ok(e);
      }
      if (auto* e = dynamic_cast<TFTransmitCAN*>(d)) {
        plat::TGrid* g = e->Grid(0);
        // The transmit row ticks columns 5 and 7 and leaves column 6 unticked.
        typed = Type_Cell(g, 2, 1, "0x201") && Pick_Cell(g, 3, 1, "2.0A (11 bits)") && Type_Cell(g, 4, 1, "3") &&
                Tick_Cell(g, 5, 1) && Tick_Cell(g, 7, 1) && Type_Cell(g, 8, 1, "100") && Pick_Cell(g, 9, 1, "10") &&
                Pick_Cell(g, 10, 1, "11") && Pick_Cell(g, 11, 1, "12");
        return Ok(e);
      }
      return int(QDialog::Rejected);
    };
    w->Button(Step_Ctl::Btn_CAN_Rec_Frame)->click();
    QVERIFY(typed);
    typed = false;
    w->Button(Step_Ctl::Btn_CAN_Send_Frame)->click();
    QVERIFY(typed);
    QCOMPARE(rec.count(), size_t(0));
    // The file written at OK has one row element per used row, with attributes in column order.
    // Ticked cells are "Y" and the unticked OnCMD is empty. Unused transmit rows do not appear.
    QCOMPARE(Read_Text(CAN_Send_Frames_File),
             std::string("<Transmit_Frames><row Enable=\"Y\" COBID=\"0x201\" CAN_Type=\"2.0A (11 bits)\" Dim=\"3\" "
                         "OnChange=\"Y\" OnCMD=\"\" OnTimer=\"Y\" Time=\"100\" Byte1=\"10\" Byte2=\"11\" "
                         "Byte3=\"12\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/>"
                         "</Transmit_Frames><!--SW_VERSION = 1.004-->"));

    // Reopened, both windows show the same cells.
    using Cells = std::vector<std::string>;
    // Reads rows 1 and 2 of grid 0 in each editor. Receive rows have 14 cells and transmit rows
    // 17. The unused second transmit row still reads Enable "Y".
    std::vector<Cells> seen;
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFRule_Editor*>(d);
      for (int r = 1; r <= 2; ++r) seen.push_back(Row_Texts(*e->Grid(0), r));
      return int(QDialog::Rejected);
    };
    w->Button(Step_Ctl::Btn_CAN_Rec_Frame)->click();
    w->Button(Step_Ctl::Btn_CAN_Send_Frame)->click();
    QCOMPARE(seen, (std::vector<Cells>{
                       {"Y", "0x181", "2.0A (11 bits)", "2", "500", "10", "11", "", "", "", "", "", "", ""},
                       {"Y", "0x1ABCDE", "2.0B (29 bits)", "1", "0", "20", "", "", "", "", "", "", "", ""},
                       {"Y", "0x201", "2.0A (11 bits)", "3", "Y", "", "Y", "100", "10", "11", "12", "", "", "", "",
                        "", ""},
                       {"Y", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
                   }));

    w->Button(Step_Ctl::Btn_CreateBin)->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(road.shown.back(), std::string("TFBoot"));
    const Bytes bank2 = File_Bytes(Project_Path + "/bin/bank2.bin");
    // bank2 must be exactly 32768 bytes for this model, and the slices below check four 32-byte
    // blocks at its start.
    QCOMPARE(bank2.size(), size_t(32768));
    QCOMPARE(Slice(bank2, 0, 32), Hex("81 01 00 00 00 00 00 00 F4 01 00 00 02 00 00 00 0A 00 0B 00 "
                                      "FF FF FF FF FF FF FF FF FF FF FF FF"));
    QCOMPARE(Slice(bank2, 0x20, 32), Hex("DE BC 1A 80 00 00 00 00 00 00 00 00 01 00 00 00 14 00 "
                                         "FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
    QCOMPARE(Slice(bank2, 0x40, 32), Hex("01 02 00 00 64 00 00 00 00 00 00 00 03 07 00 00 0A 00 0B 00 0C 00 "
                                         "FF FF FF FF FF FF FF FF FF FF"));
    // The block at 0x60 is zeros followed by FF bytes, which fixes how the image looks beyond the
    // typed rows.
    QCOMPARE(Slice(bank2, 0x60, 32), Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                         "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
    const Bytes bank1 = File_Bytes(Project_Path + "/bin/bank1.bin");
    // The first four bytes of bank1 and three fixed words are compared, then the byte-sum word.
    QCOMPARE(Slice(bank1, 0, 4), Hex("90 D0 03 00"));
    QCOMPARE(U32(bank1, 0x70), 3u);
    QCOMPARE(U32(bank1, 0xC8), 0x80000u);
    QCOMPARE(U32(bank1, 0x5F8), 0x88000u);
    uint32_t sum = 0;
    for (size_t i = 0; i < 0x7FC; ++i) sum += bank1[i];
    QCOMPARE(U32(bank1, 0x7FC), sum);
  }

  // Model 7: the three CANopen editors typed through their cells, the bank
  // files, and the EDS of the same project.
  void model_7_canopen_from_new_project_to_bank_files_and_eds() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 7);
    Create_Other_Windows();
    Frame_Road road;
    road.canopen_id = "5";
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QCOMPARE(rec.count(), size_t(0));
    // type_row types each non-empty entry into column index+1 of the given row, and empty strings
    // skip their column. Type_Cell is evaluated before "&& ok", so every cell is still attempted
    // after a failure and the result reports whether all succeeded.
    auto type_row = [](plat::TGrid* g, int row, const std::vector<std::string>& cells) {
      bool ok = true;
      for (size_t c = 0; c < cells.size(); ++c)
        if (!cells[c].empty()) ok = Type_Cell(g, static_cast<int>(c) + 1, row, cells[c]) && ok;
      return ok;
    };
    bool typed = false;
    // One hook serves the SDO server, SDO client and PDO editors by type. The server and PDO
    // editors each fill both tabs, with tab 1 brought forward first.
    road.on_editor = [&](QDialog* d) {
      if (auto* e = dynamic_cast<TFSet_SDO_Server_Access*>(d)) {
        typed = type_row(e->Grid(0), 1, {"0x2000", "1", "2", "20", "21"});
        e->PageControl1->setCurrentIndex(1);
        // "&& typed" comes last, so tab 1 is typed even if tab 0 failed, and the flag carries both
        // results.
        typed = type_row(e->Grid(1), 1, {"0x2001", "0", "1", "30"}) && typed;
        return Ok(e);
      }
      if (auto* e = dynamic_cast<TFSet_SDO_Client_Access*>(d)) {
        typed = type_row(e->Grid(0), 1, {"5", "0x2000", "1", "2", "1000", "20", "21"});
        return Ok(e);
      }
      if (auto* e = dynamic_cast<TFSet_PDO_Access*>(d)) {
        typed = type_row(e->Grid(0), 1, {"0x181", "3", "10", "11", "12", "", "", "", "", "", "100"});
        e->PageControl1->setCurrentIndex(1);
        // Besides the typed cells, the tab 1 row ticks column 12, which reads back as "Y" on
        // reopening.
        typed = type_row(e->Grid(1), 1, {"0x201", "1", "40", "", "", "", "", "", "", "", "1000"}) &&
                Tick_Cell(e->Grid(1), 12, 1) && typed;
        return Ok(e);
      }
      return int(QDialog::Rejected);
    };
    // typed is reset before each click, so each editor must set it itself, and each step must
    // raise no message.
    for (const Step_Ctl step : {Step_Ctl::Btn_SDO_Server_CANopen, Step_Ctl::Btn_SDO_Client_CANopen, Step_Ctl::Btn_PDO_CANopen}) {
      typed = false;
      w->Button(step)->click();
      QVERIFY(typed);
      QCOMPARE(rec.count(), size_t(0));
    }

    // Reopened, every window shows the same cells.
    using Cells = std::vector<std::string>;
    std::vector<Cells> seen;
    // Reads row 1 of tabs 0 and 1 in each editor, giving six rows. The client editor's second grid
    // was never typed, so it reads eleven blank cells.
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFRule_Editor*>(d);
      for (int t = 0; t < 2; ++t) seen.push_back(Row_Texts(*e->Grid(t), 1));
      return int(QDialog::Rejected);
    };
    for (const Step_Ctl step : {Step_Ctl::Btn_SDO_Server_CANopen, Step_Ctl::Btn_SDO_Client_CANopen, Step_Ctl::Btn_PDO_CANopen})
      w->Button(step)->click();
    QCOMPARE(seen, (std::vector<Cells>{
                       {"0x2000", "1", "2", "20", "21", "", "", ""},
                       {"0x2001", "0", "1", "30", "", "", "", ""},
                       {"5", "0x2000", "1", "2", "1000", "20", "21", "", "", ""},
                       {"", "", "", "", "", "", "", "", "", "", ""},
                       {"0x181", "3", "10", "11", "12", "", "", "", "", "", "100", ""},
                       {"0x201", "1", "40", "", "", "", "", "", "", "", "1000", "Y", ""},
                   }));

    w->Button(Step_Ctl::Btn_CreateBin)->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(road.shown.back(), std::string("TFBoot"));
    const Bytes bank2 = File_Bytes(Project_Path + "/bin/bank2.bin");
    // The slices below reach 32 bytes past 0xD000, so bank2 must hold at least 0xE000 bytes.
    QVERIFY(bank2.size() >= size_t(0xE000));
    const Bytes zeros(12, 0);
    // cat builds an expected image as a prefix, then a run of bytes, then more hex. It takes the
    // prefix by value and returns the joined copy.
    auto cat = [](Bytes a, const Bytes& b, const char* c) {
      a.insert(a.end(), b.begin(), b.end());
      const Bytes t = Hex(c);
      a.insert(a.end(), t.begin(), t.end());
      return a;
    };
    QCOMPARE(Slice(bank2, 0x0000, 32), cat(Hex("00 00 00 00 00 20 01 00"), zeros, "14 00 15 00 00 00 00 00 02 00 00 00"));
    QCOMPARE(Slice(bank2, 0x4000, 32), cat(Hex("00 00 00 00 01 20 00 00"), zeros, "1E 00 00 00 00 00 00 00 01 01 00 00"));
    QCOMPARE(Slice(bank2, 0x8000, 32),
             cat(Hex("00 00 00 00 00 20 01 05 E8 03 00 00"), Bytes(8, 0), "14 00 15 00 00 00 00 00 02 00 00 00"));
    QCOMPARE(Slice(bank2, 0xC000, 32),
             cat(Hex("81 01 00 00 00 00 00 00 64 00 00 00 0A 00 0B 00 0C 00"), Bytes(10, 0), "03 00 00 00"));
    QCOMPARE(Slice(bank2, 0xD000, 32), cat(Hex("01 02 00 00 00 00 00 00 E8 03 00 00 28 00"), Bytes(14, 0), "01 03 00 00"));
    const Bytes bank1 = File_Bytes(Project_Path + "/bin/bank1.bin");
    QCOMPARE(U32(bank1, 0x09C), 5u);
    // Six counts at 0xAC and six addresses at 0xE0, each four bytes apart. The one zero count
    // pairs with 0x8A000. The other five addresses less 0x80000 give 0x0000, 0x4000, 0x8000,
    // 0xC000 and 0xD000, the bank2 offsets checked above.
    const uint32_t counts[] = {1, 1, 1, 0, 1, 1};
    for (size_t i = 0; i < 6; ++i) QCOMPARE(U32(bank1, 0xAC + 4 * i), counts[i]);
    const uint32_t addresses[] = {0x80000, 0x84000, 0x88000, 0x8A000, 0x8C000, 0x8D000};
    for (size_t i = 0; i < 6; ++i) QCOMPARE(U32(bank1, 0xE0 + 4 * i), addresses[i]);
    // The word at 0x5F8 is 0x8E000 here, where models 12, 0 and 6 all expect 0x88000.
    QCOMPARE(U32(bank1, 0x5F8), 0x8E000u);
    uint32_t sum = 0;
    for (size_t i = 0; i < 0x7FC; ++i) sum += bank1[i];
    QCOMPARE(U32(bank1, 0x7FC), sum);

    // The EDS of the same project.
    Set_Local_Clock([] { return Local_Time{2026, 3, 7, 12, 30, 0}; });
    std::string asked_folder;
    // The save dialog is replaced by a chooser that records the folder it is offered and answers a
    // file inside it. The earlier chooser is restored after the click, so later code gets normal
    // behaviour.
    Save_File_Chooser prev = Set_Save_File_Chooser([&](const Save_Dialog_Spec& s) {
      asked_folder = s.start_folder;
      return s.start_folder + "/line1.eds";
    });
    w->Button(Step_Ctl::Btn_CANopen_EDS)->click();
    Set_Save_File_Chooser(prev);
    Set_Local_Clock({});
    QCOMPARE(rec.count(), size_t(0));
    // The EDS step must offer the project folder as the save location.
    QCOMPARE(asked_folder, Project_Path);
    const std::string eds_path = Project_Path + "/line1.eds";
    // Eds_Valid checks the written file, and then each expected section must appear verbatim, with
    // CRLF line ends. QVERIFY2 prints the part that is missing.
    QVERIFY(edstest::Eds_Valid(eds_path));
    const std::string eds = Read_Text(eds_path);
    for (const char* part :
         {"CreationTime=12:30PM\r\nCreationDate=03-07-2026\r\n", "NrOfRXPDO=1\r\nNrOfTXPDO=1\r\n",
          "[OptionalObjects]\r\nSupportedObjects=14\r\n", "9=0x1400\r\n10=0x1600\r\n11=0x1800\r\n12=0x1A00\r\n"
          "13=0x7000\r\n14=0x7050\r\n\r\n",
          "[1400sub1]\r\nParameterName=COB-ID\r\nObjectType=0x07\r\nDataType=0x0007\r\nAccessType=rw\r\n"
          "DefaultValue=0x00000181\r\n",
          "[1600]\r\nSubNumber=4\r\n", "[1600sub3]\r\nParameterName=Mapping Entry 3\r\nObjectType=0x07\r\n"
          "DataType=0x0007\r\nAccessType=ro\r\nDefaultValue=0x70000308\r\nPDOMapping=0\r\n\r\n[1800]",
          "[1A00sub1]\r\nParameterName=Mapping Entry 1\r\nObjectType=0x07\r\nDataType=0x0007\r\nAccessType=ro\r\n"
          "DefaultValue=0x70500108\r\n",
          "[7050sub1]\r\nParameterName=l1\r\nObjectType=0x07\r\nDataType=0x0005\r\nAccessType=rwr\r\n",
          "[ManufacturerObjects]\r\nSupportedObjects=2\r\n1=0x2000\r\n2=0x2001\r\n\r\n",
          "[2000sub0]\r\nParameterName=Largest Sub-Index supported\r\nObjectType=0x7\r\nDataType=0x0005\r\n"
          "AccessType=ro\r\nDefaultValue=0x01\r\n",
          "[2000sub1]\r\nParameterName=Application Variable\r\nObjectType=0x7\r\nDataType=0x0006\r\n"
          "LowLimit=0x0000\r\nHighLimit=0xFFFF\r\nDefaultValue=0x0000\r\nAccessType=ro\r\n",
          "[2001]\r\nSubNumber=1\r\n",
          "[2001sub0]\r\nParameterName=Application Variable\r\nObjectType=0x7\r\nDataType=0x0005\r\n"
          "LowLimit=0x00\r\nHighLimit=0xFF\r\nDefaultValue=0x00\r\nAccessType=rw\r\n"})
      QVERIFY2(eds.find(part) != std::string::npos, part);
  }

  // A language file relabels the J1939 receive grid's header and the start of its validation
  // message. Switching back to English restores the header.
  void a_language_file_relabels_the_editor_and_its_messages() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    Create_Other_Windows();
    // The file holds two STR keys with CRLF line ends. Load_Language reads the file named by
    // Language, and Change_Language applies it to the open windows.
    Write_Text(dir.path() + "/LANGUAGE/Testish.lng", "STR2815=Pagina dati\r\nSTR2835=Errore, riga:\r\n");
    Language = "Testish";
    Load_Language();
    w->Change_Language();
    // The header cell in row 0 of column 1 now shows the text given for STR2815.
    QCOMPARE(FReceiveJ1939->Grid()->Cells(1, 0), std::string("Pagina dati"));
    Frame_Road road;
    w->Button(Step_Ctl::Btn_New)->click();
    plat::Message_Recorder rec;
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFReceiveJ1939*>(d);
      // Only column 2 of row 1 is typed before OK. The OK click then raises the validation message
      // checked below.
      if (e && Type_Cell(e->Grid(), 2, 1, "1")) return Ok(e);
      return int(QDialog::Rejected);
    };
    w->Button(Step_Ctl::Btn_CAN_Rec_Frame)->click();
    // Only the text before the row number comes from the language file; the part after it stays in
    // English.
    QCOMPARE(rec.last(), std::string("Errore, riga:1!! Data Page must be 0 or 1"));
    // English is restored and reapplied, and the header cell returns to "Data Page".
    Language = "English";
    Load_Language();
    w->Change_Language();
    QCOMPARE(FReceiveJ1939->Grid()->Cells(1, 0), std::string("Data Page"));
  }

  // Model 14, NMEA 0183: the newer editor is filled and saved, then reopened. Update is checked to
  // build no bank file, and the older editor is shown to read and rewrite the same rules.
  void model_14_nmea0183_sentences_from_new_project_to_update() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 14);
    Create_Other_Windows();
    Frame_Road road;
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QCOMPARE(rec.count(), size_t(0));
    bool typed = false;
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFNMEA_0183_Set_Access2*>(d);
      if (!e) return int(QDialog::Rejected);
      plat::TGrid* g = e->Grid();
      // Picking GGA fills column 5 with "UTC Time" and column 9 with "0", which is checked before
      // anything is typed. Picking a sentence therefore sets those cells.
      typed = Pick_Cell(g, 2, 1, "RS232") && Pick_Cell(g, 3, 1, "GGA") && g->Cells(5, 1) == "UTC Time" &&
              g->Cells(9, 1) == "0" && Pick_Cell(g, 6, 1, "None") && Type_Cell(g, 10, 1, "pos");
      // After XDR, column 9 reads "5", and after "Measurement" is picked in column 5 it reads "4".
      // Column 9 follows the data field choice. Set_Box ticks column 8 of this row.
      typed = typed && Pick_Cell(g, 2, 2, "RS485 / RS422") && Pick_Cell(g, 3, 2, "XDR") && g->Cells(9, 2) == "5" &&
              Type_Cell(g, 4, 2, "3") && Pick_Cell(g, 5, 2, "Measurement") && g->Cells(9, 2) == "4" &&
              Pick_Cell(g, 6, 2, "x 10") && Set_Box(g, 8, 2, true);
      // Set_Box clears column 1 so row 3 is saved disabled. Picking $PJELA sets column 9 to "8".
      typed = typed && Set_Box(g, 1, 3, false) && Pick_Cell(g, 2, 3, "RS485 2") && Pick_Cell(g, 3, 3, "$PJELA") &&
              g->Cells(9, 3) == "8" && Type_Cell(g, 4, 3, "50") && Pick_Cell(g, 6, 3, "None");
      return Ok(e);
    };
    w->Button(Step_Ctl::Btn_NMEA0183_Access)->click();
    QVERIFY(typed);
    QCOMPARE(rec.count(), size_t(0));
    // The expected file has all three rows in column order. Row 2 has Swap16 "Y", and row 3 keeps
    // DataField "Value" even though it was never picked.
    const std::string file =
        "<NMEA_0183><NMEA_Listener><row Enable=\"Y\" Serial_Channel=\"RS232\" Sentence=\"GGA\" Index=\"\" "
        "DataField=\"UTC Time\" PortOperation=\"None\" SwapAll=\"N\" Swap16=\"N\" Position=\"0\" Mnemonic=\"pos\"/>"
        "<row Enable=\"Y\" Serial_Channel=\"RS485 / RS422\" Sentence=\"XDR\" Index=\"3\" DataField=\"Measurement\" "
        "PortOperation=\"x 10\" SwapAll=\"N\" Swap16=\"Y\" Position=\"4\" Mnemonic=\"\"/><row Enable=\"N\" "
        "Serial_Channel=\"RS485 2\" Sentence=\"$PJELA\" Index=\"50\" DataField=\"Value\" PortOperation=\"None\" "
        "SwapAll=\"N\" Swap16=\"N\" Position=\"8\" Mnemonic=\"\"/></NMEA_Listener></NMEA_0183><!--SW_VERSION = 1.000-->";
    QCOMPARE(Read_Text(NMEA_0183_Set_Access_File), file);

    // Reopened: the same cells; Index open on rows 2 and 3 only.
    std::vector<std::vector<std::string>> rows;
    // index_open records, for each row, whether the Index cell in column 4 is editable.
    std::vector<bool> index_open;
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFNMEA_0183_Set_Access2*>(d);
      if (!e) return int(QDialog::Rejected);
      // Four rows are read, so the unused fourth row is checked too.
      for (int r = 1; r <= 4; ++r) {
        rows.push_back(Row_Texts(*e->Grid(), r));
        index_open.push_back(!e->Grid()->Read_Only(4, r));
      }
      return int(QDialog::Rejected);
    };
    w->Button(Step_Ctl::Btn_NMEA0183_Access)->click();
    QCOMPARE(rows.size(), size_t(4));
    QCOMPARE(rows[0], (std::vector<std::string>{"Y", "RS232", "GGA", "", "UTC Time", "None", "N", "N", "0", "pos"}));
    QCOMPARE(rows[1], (std::vector<std::string>{"Y", "RS485 / RS422", "XDR", "3", "Measurement", "x 10", "N", "Y", "4", ""}));
    QCOMPARE(rows[2], (std::vector<std::string>{"N", "RS485 2", "$PJELA", "50", "Value", "None", "N", "N", "8", ""}));
    QCOMPARE(rows[3], (std::vector<std::string>{"Y", "", "", "", "", "", "N", "N", "", ""}));
    // Index is editable only on the XDR and $PJELA rows, not on the GGA row or the blank row.
    QCOMPARE(index_open, (std::vector<bool>{false, true, true, false}));

    // Update: no bank file, the update dialog, the rule file as it was.
    road.shown.clear();
    // shown was cleared just before, so the search finds TFBoot only if this Update showed it.
    w->Button(Step_Ctl::Btn_CreateBin)->click();
    QCOMPARE(rec.count(), size_t(0));
    // This model's Update writes no bank2.bin, and the rule file must be left byte for byte as it
    // was.
    QVERIFY(!QFileInfo::exists(QString::fromStdString(Project_Path + "/bin/bank2.bin")));
    QVERIFY(std::find(road.shown.begin(), road.shown.end(), "TFBoot") != road.shown.end());
    QCOMPARE(Read_Text(NMEA_0183_Set_Access_File), file);

    // The older window, shown directly: the three rules, five attributes at OK.
    FNMEA_0183_Set_Access->show();
    plat::TGrid* og = FNMEA_0183_Set_Access->Grid();
    QCOMPARE(Row_Texts(*og, 1), (std::vector<std::string>{"Y", "GGA", "", "RS232", "pos"}));
    QCOMPARE(Row_Texts(*og, 2), (std::vector<std::string>{"Y", "XDR", "3", "RS485 / RS422", ""}));
    QCOMPARE(Row_Texts(*og, 3), (std::vector<std::string>{"N", "$PJELA", "50", "RS485 2", ""}));
    // OK on the older window rewrites the file with only its five attributes. The fields that only
    // the newer editor keeps are dropped.
    QCOMPARE(Ok(FNMEA_0183_Set_Access), int(QDialog::Accepted));
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(Read_Text(NMEA_0183_Set_Access_File),
             std::string("<NMEA_0183><NMEA_Listener><row Enable=\"Y\" Sentence=\"GGA\" Index=\"\" Serial_Channel=\"RS232\" "
                         "Mnemonic=\"pos\"/><row Enable=\"Y\" Sentence=\"XDR\" Index=\"3\" Serial_Channel=\"RS485 / "
                         "RS422\" Mnemonic=\"\"/><row Enable=\"N\" Sentence=\"$PJELA\" Index=\"50\" "
                         "Serial_Channel=\"RS485 2\" Mnemonic=\"\"/></NMEA_Listener></NMEA_0183><!--SW_VERSION = 1.000-->"));
    rows.clear();
    index_open.clear();
    // Reopening the newer editor on the older file shows DataField and Position blank, and
    // PortOperation "None" with both swaps "N". rows and index_open were cleared first, so only
    // this read is counted.
    w->Button(Step_Ctl::Btn_NMEA0183_Access)->click();
    QCOMPARE(rows.size(), size_t(4));
    QCOMPARE(rows[0], (std::vector<std::string>{"Y", "RS232", "GGA", "", "", "None", "N", "N", "", "pos"}));
    QCOMPARE(rows[1], (std::vector<std::string>{"Y", "RS485 / RS422", "XDR", "3", "", "None", "N", "N", "", ""}));
    QCOMPARE(rows[2], (std::vector<std::string>{"N", "RS485 2", "$PJELA", "50", "", "None", "N", "N", "", ""}));
    QCOMPARE(rec.count(), size_t(0));
  }

  // Both NMEA 0183 editors take their headers from one language file, and the newer editor's
  // position message uses a translated tail.
  void a_language_file_relabels_both_nmea0183_editors() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 14);
    Create_Other_Windows();
    // STR3617 is used for column 3 of the newer grid and STR3516 for column 2 of the older one, as
    // the checks below show.
    Write_Text(dir.path() + "/LANGUAGE/Testish.lng",
               "STR3617=Frase\r\nSTR3516=Frase vecchia\r\nSTR3638=!! Posizione fino a:\r\n");
    Language = "Testish";
    Load_Language();
    w->Change_Language();
    QCOMPARE(FNMEA_0183_Set_Access2->Grid()->Cells(3, 0), std::string("Frase"));
    QCOMPARE(FNMEA_0183_Set_Access->Grid()->Cells(2, 0), std::string("Frase vecchia"));
    Frame_Road road;
    w->Button(Step_Ctl::Btn_New)->click();
    plat::Message_Recorder rec;
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFNMEA_0183_Set_Access2*>(d);
      // A row with RS232, ZDA, None and the position 2000 in column 9 is filled, then OK is
      // clicked. The OK click raises the message checked below.
      if (e && Pick_Cell(e->Grid(), 2, 1, "RS232") && Pick_Cell(e->Grid(), 3, 1, "ZDA") &&
          Pick_Cell(e->Grid(), 6, 1, "None") && Type_Cell(e->Grid(), 9, 1, "2000"))
        return Ok(e);
      return int(QDialog::Rejected);
    };
    w->Button(Step_Ctl::Btn_NMEA0183_Access)->click();
    // Here the row prefix stays in English, and the translated STR3638 text is followed by the
    // typed position.
    QCOMPARE(rec.last(), std::string("Error row 1!! Posizione fino a:2000"));
    // Restoring English gives both headers back the text "Sentence".
    Language = "English";
    Load_Language();
    w->Change_Language();
    QCOMPARE(FNMEA_0183_Set_Access2->Grid()->Cells(3, 0), std::string("Sentence"));
    QCOMPARE(FNMEA_0183_Set_Access->Grid()->Cells(2, 0), std::string("Sentence"));
  }
};

// Builds the test program's main for this class. The moc include below supplies the meta-object
// code that Q_OBJECT needs for a class declared in a .cpp file.
ARBOLYN_QTEST_MAIN(Tst_Frame_Editors_Road)
#include "tst_frame_editors_road.moc"
