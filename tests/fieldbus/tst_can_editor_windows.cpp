// The CAN receive and send frame editor windows offscreen: sizes, texts and
// grid options, and rules typed through the cell editors, saved by OK and
// shown again.

#include <QHeaderView>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "support/Qt_Test_Main.h"
#include "fieldbus/TFReceiveCAN.h"
#include "fieldbus/TFTransmitCAN.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;
using namespace ruletest;
using Cells = std::vector<std::string>;

// Each slot builds its own windows; the file globals set once in initTestCase are shared by all of
// them.
class Tst_CAN_Editor_Windows : public QObject {
  Q_OBJECT
  std::unique_ptr<Temp_Dir> dir_;

 private slots:
  // The frame file globals point into `dir_`, so every save lands in the temporary folder.
  void initTestCase() {
    Builtin_Texts();
    SW_Code = "CP_CAN";
    dir_ = std::make_unique<Temp_Dir>();
    CAN_Rec_Frames_File = dir_->file("CAN_Rec_Frames.xml");
    CAN_Send_Frames_File = dir_->file("CAN_Send_Frames.xml");
  }

  void sizes_and_texts() {
    TFReceiveCAN rec;
    QCOMPARE(rec.width(), 1010);
    QCOMPARE(rec.height(), 337);
    QCOMPARE(rec.windowTitle(), QString("Receive CAN Frames Set Access"));
    QCOMPARE(rec.Grid(0)->ColCount(), 15);
    // 513 rows: the header row plus 512 rules.
    QCOMPARE(rec.Grid(0)->RowCount(), 513);
    QCOMPARE(rec.Grid(0)->Cells(2, 0), std::string("CobID"));
    QCOMPARE(rec.Grid(0)->Cells(13, 0), std::string("Byte8"));
    // Column 0 has no header hint; each of columns 1 to 14 must have one.
    QCOMPARE(rec.Grid(0)->Column_Hint(0), std::string());
    for (int c = 1; c < 15; ++c) QVERIFY(!rec.Grid(0)->Column_Hint(c).empty());
    // The receive grid must have a key handler installed.
    QVERIFY(rec.Grid(0)->On_Key_Press != nullptr);

    TFTransmitCAN send;
    QCOMPARE(send.width(), 1100);
    QCOMPARE(send.height(), 337);
    QCOMPARE(send.windowTitle(), QString("Transmit CAN Frames Set Access"));
    QCOMPARE(send.Grid(0)->ColCount(), 18);
    QCOMPARE(send.Grid(0)->Cells(6, 0), std::string("OnCMD"));
    QCOMPARE(send.Grid(0)->Column_Hint(1), std::string("Enable or Disable the Rule for CAN Transmit"));
    // Both editors derive from TFRule_Editor, so the same button checks run on each.
    for (TFRule_Editor* w : std::initializer_list<TFRule_Editor*>{&rec, &send}) {
      QCOMPARE(w->Btn_PasteRow->text(), QString("Paste Row"));
      for (QPushButton* b : {w->Btn_OK, w->Btn_Cancel, w->Btn_DelRow, w->Btn_InsRow, w->Btn_CopyRow, w->Btn_PasteRow})
        QVERIFY(!b->toolTip().isEmpty());
    }
  }

  // A click on row number 3 makes row 3 the one the row commands act on:
  // Delete Row asks about row 3 and takes it out, the rows below move up.
  void a_row_number_click_then_delete_row_deletes_that_row() {
    TFReceiveCAN rec;
    TFTransmitCAN send;
    for (TFRule_Editor* w : std::initializer_list<TFRule_Editor*>{&rec, &send}) {
      const QString what = w->windowTitle();
      w->show();
      QVERIFY(QTest::qWaitForWindowExposed(w));
      plat::TGrid* g = w->Grid(0);
      // Fills the CobID column of rows 1 to 4 with 101 to 104, so every row can be told apart
      // after the delete.
      for (int r = 1; r <= 4; ++r) g->Set_Cells(2, r, std::to_string(100 + r));
      // Row 1 is made current first, so the row-number click must move the current row to 3.
      Click_Cell(g, 2, 1);
      Click_Row_Number(g, 3);
      QVERIFY2(g->Row() == 3, qPrintable(what));
      // The selection model numbers this row 2 while the grid calls it row 3.
      QVERIFY2(g->selectionModel()->isRowSelected(2), qPrintable(what));
      plat::Message_Recorder msgs;
      // The queued Yes answers the confirmation question, so the delete goes ahead.
      msgs.answers.push_back(plat::Msg_Answer::Yes);
      w->Btn_DelRow->click();
      QCOMPARE(msgs.count(), size_t(1));
      QCOMPARE(msgs.messages[0].kind, plat::Msg_Kind::Question);
      QCOMPARE(msgs.last(), std::string("Are you sure to delete the Row number 3"));
      // Row 3 (103) is gone: 102 stays in row 2, 104 moves up to row 3 and row 4 is empty.
      QCOMPARE(g->Cells(2, 2), std::string("102"));
      QCOMPARE(g->Cells(2, 3), std::string("104"));
      QCOMPARE(g->Cells(2, 4), std::string(""));
      // reject closes the window without saving.
      w->reject();
    }
  }

  void typed_rules_are_saved_and_shown_again() {
    TFTransmitCAN w;
    w.show();
    plat::TGrid* g = w.Grid(0);
    // The byte columns offer 1441 choices, and column 16 starts with "None".
    QCOMPARE(static_cast<int>(g->Combo_Items(9).size()), 1441);
    QCOMPARE(g->Combo_Items(16).front(), std::string("None"));
    QVERIFY(Type_Cell(g, 2, 1, "0x201"));
    QVERIFY(Pick_Cell(g, 3, 1, "2.0A (11 bits)"));
    QVERIFY(Type_Cell(g, 4, 1, "3"));
    QVERIFY(Tick_Cell(g, 5, 1));
    QVERIFY(Tick_Cell(g, 7, 1));
    QVERIFY(Pick_Cell(g, 9, 1, "10"));
    QVERIFY(Pick_Cell(g, 10, 1, "11"));
    QVERIFY(Pick_Cell(g, 11, 1, "12"));
    plat::Message_Recorder rec;
    // OnTimer is ticked in column 7 while Time in column 8 is empty, so OK refuses the row.
    w.Btn_OK->click();  // OnTimer without a Time
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), std::string("Error row 1!! Time must be between 0 and 100000000 milliseconds"));
    QVERIFY(w.isVisible());
    QVERIFY(Type_Cell(g, 8, 1, "100"));
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(1));
    QVERIFY(w.isHidden());
    // Blank cells are written as empty attributes and the file ends with a version comment; Enable
    // is saved as "Y" although the test never ticked it.
    QCOMPARE(Read_Text(CAN_Send_Frames_File),
             std::string("<Transmit_Frames><row Enable=\"Y\" COBID=\"0x201\" CAN_Type=\"2.0A (11 bits)\" Dim=\"3\" "
                         "OnChange=\"Y\" OnCMD=\"\" OnTimer=\"Y\" Time=\"100\" Byte1=\"10\" Byte2=\"11\" Byte3=\"12\" "
                         "Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/></Transmit_Frames>"
                         "<!--SW_VERSION = 1.004-->"));
    w.show();
    QCOMPARE(Row_Texts(*w.Grid(0), 1), (Cells{"Y", "0x201", "2.0A (11 bits)", "3", "Y", "", "Y", "100", "10", "11",
                                              "12", "", "", "", "", "", ""}));
    w.hide();
  }

  // The image stores the period of a send frame whatever OnTimer says, so
  // OK checks a period given with OnTimer unticked too: -1 is refused and
  // nothing is written; 500 is saved as typed; blank stays blank.
  void a_send_time_below_zero_is_refused_without_on_timer() {
    // The file is written first so the check below can prove a refused OK leaves it unchanged.
    const std::string before = "<Transmit_Frames/><!--SW_VERSION = 1.004-->";
    Write_Text(CAN_Send_Frames_File, before);
    TFTransmitCAN w;
    plat::Message_Recorder rec;
    w.show();
    plat::TGrid* g = w.Grid(0);
    QVERIFY(Type_Cell(g, 2, 1, "0x181"));
    QVERIFY(Pick_Cell(g, 3, 1, "2.0A (11 bits)"));
    QVERIFY(Type_Cell(g, 4, 1, "1"));
    QVERIFY(Set_Box(g, 7, 1, true));
    // Ticking and then unticking stores "N" rather than leaving the cell blank.
    QVERIFY(Set_Box(g, 7, 1, false));  // OnTimer ticked and unticked again: "N"
    QVERIFY(Type_Cell(g, 8, 1, "-1"));
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), std::string("Error row 1!! Time must be between 0 and 100000000 milliseconds"));
    QVERIFY(w.isVisible());
    QCOMPARE(Read_Text(CAN_Send_Frames_File), before);
    // 4294967296 is 2^32, one past the largest 32-bit unsigned value; it is refused with the same
    // message and counts as the second message.
    QVERIFY(Type_Cell(g, 8, 1, "4294967296"));
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(2));
    QCOMPARE(rec.last(), std::string("Error row 1!! Time must be between 0 and 100000000 milliseconds"));
    QVERIFY(Type_Cell(g, 8, 1, "500"));
    w.Btn_OK->click();
    // The count stays at 2, so 500 was accepted with OnTimer unticked.
    QCOMPARE(rec.count(), size_t(2));
    QVERIFY(w.isHidden());
    QVERIFY(Read_Text(CAN_Send_Frames_File).find("OnTimer=\"N\" Time=\"500\"") != std::string::npos);
  }

  // A Dimension that is no 32-bit number or beyond 8 bytes, typed into the
  // receive editor, is refused with the editor's message.
  void a_receive_dimension_out_of_parse_range_is_refused() {
    TFReceiveCAN w;
    plat::Message_Recorder rec;
    w.show();
    plat::TGrid* g = w.Grid(0);
    QVERIFY(Type_Cell(g, 2, 1, "0x181"));
    QVERIFY(Type_Cell(g, 5, 1, "0"));
    // 4294967297 is 2^32 + 1, whose low 32 bits equal 1, so only a full range check refuses it;
    // "abc" and a lone space are refused too, each with the same message.
    for (const char* dim : {"4294967297", "abc", " "}) {
      QVERIFY(Type_Cell(g, 4, 1, dim));
      w.Btn_OK->click();
      QCOMPARE(rec.last(), std::string("Error row 1!! Dimension must be between 1 and 8"));
      QVERIFY(w.isVisible());
    }
    QVERIFY(Type_Cell(g, 4, 1, "1"));
    // Once Dimension is 1, the row is accepted with column 5 at 0 and column 6 at 1439.
    QVERIFY(Pick_Cell(g, 6, 1, "1439"));
    w.Btn_OK->click();
    QVERIFY(w.isHidden());
  }
};

ARBOLYN_QTEST_MAIN(Tst_CAN_Editor_Windows)
#include "tst_can_editor_windows.moc"
