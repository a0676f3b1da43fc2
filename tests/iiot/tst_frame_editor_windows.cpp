// The four frame editor windows offscreen: sizes and tables, typing through
// the cell editors, the row buttons on a real grid, OK and Cancel.

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "support/Qt_Test_Main.h"
#include "iiot/TFReceiveJ1939.h"
#include "iiot/TFReceiveNMEA.h"
#include "iiot/TFTransmitJ1939.h"
#include "iiot/TFTransmitNMEA.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;
using namespace ruletest;

class Tst_Frame_Editor_Windows : public QObject {
  Q_OBJECT
  std::unique_ptr<Temp_Dir> dir_;

 private slots:
  void initTestCase() {
    Builtin_Texts();
    // The frame files, the copied row and the grids are set up per slot, but these four file paths
    // stay fixed for every slot and nothing deletes the files between slots, so a slot may load
    // what an earlier slot saved.
    SW_Code = "CF52422";
    dir_ = std::make_unique<Temp_Dir>();
    // Each editor reads and writes its rules through one of these global paths, so pointing them
    // into the temporary folder keeps OK from touching any other file; the folder lives as long as
    // the test object.
    J1939_Rec_Frames_File = dir_->file("J1939_Rec_Frames.xml");
    J1939_Send_Frames_File = dir_->file("J1939_Send_Frames.xml");
    NMEA_Rec_Frames_File = dir_->file("NMEA_Rec_Frames.xml");
    NMEA_Send_Frames_File = dir_->file("NMEA_Send_Frames.xml");
  }

  void sizes_tables_and_texts() {
    // One entry per editor: its expected width, table size, title and the header text of column 1;
    // every editor is expected to be 337 high.
    struct Case {
      std::unique_ptr<TFRule_Editor> w;
      int width, rows, cols;
      QString title, header1;
    };
    Case cases[] = {
        {std::make_unique<TFReceiveJ1939>(), 876, 513, 11, "J1939 Receive Frames", "Data Page"},
        {std::make_unique<TFTransmitJ1939>(), 800, 513, 11, "J1939 Send Frames", "Priority"},
        {std::make_unique<TFReceiveNMEA>(), 810, 63, 9, "NMEA 2000 Receive Frames", "PGN"},
        {std::make_unique<TFTransmitNMEA>(), 810, 63, 11, "NMEA 2000 Send Frames", "Priority"},
    };
    for (Case& c : cases) {
      QCOMPARE(c.w->width(), c.width);
      QCOMPARE(c.w->height(), 337);
      QCOMPARE(c.w->windowTitle(), c.title);
      QCOMPARE(c.w->Grid()->RowCount(), c.rows);
      QCOMPARE(c.w->Grid()->ColCount(), c.cols);
      // Cells takes the column first and the row second, so (1, 0) is the header of column 1.
      QCOMPARE(QString::fromStdString(c.w->Grid()->Cells(1, 0)), c.header1);
      // Row 0 holds the headers and column 0 the row numbers, so the last row shows its own
      // number: in a 513-row J1939 table, row 512 shows "512".
      QCOMPARE(c.w->Grid()->Cells(0, c.rows - 1), std::to_string(c.rows - 1));
      QCOMPARE(c.w->Btn_PasteRow->text(), QString("Paste Row"));
      QCOMPARE(c.w->Btn_OK->toolTip().isEmpty(), false);
    }
  }

  void typing_and_ok_writes_the_file_and_closes() {
    TFReceiveJ1939 w;
    w.show();
    plat::TGrid* g = w.Grid();
    // Column 1 is a drop-down, so it is picked; columns 7 and 8 are tick boxes, which the file
    // below stores as Y, while the untouched columns 4 to 6 are still written as empty attributes.
    QVERIFY(Pick_Cell(g, 1, 1, "1"));
    QVERIFY(Type_Cell(g, 2, 1, "0xFEF1"));
    QVERIFY(Type_Cell(g, 3, 1, "0x80"));
    QVERIFY(Tick_Cell(g, 7, 1));
    QVERIFY(Tick_Cell(g, 8, 1));
    QVERIFY(Type_Cell(g, 9, 1, "500"));
    QVERIFY(Type_Cell(g, 10, 1, "Oil"));
    plat::Message_Recorder rec;
    w.Btn_OK->click();
    // The recorder counts every message shown while it exists; a valid OK shows none, hides the
    // window and leaves the result as Accepted.
    QCOMPARE(rec.count(), size_t(0));
    QVERIFY(w.isHidden());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(Read_Text(J1939_Rec_Frames_File),
             std::string("<Receive_J1939><row DP=\"1\" PGN=\"0xFEF1\" SA=\"0x80\" TP=\"\" TP_Start=\"\" TP_NByte=\"\" "
                         "Delete=\"Y\" OnRequest=\"Y\" OnReq_Time=\"500\" Mnemonic=\"Oil\"/></Receive_J1939>"
                         "<!--SW_VERSION = 1.001-->"));

    // Shown again: the file's rules; a failing check keeps the window open.
    w.show();
    // show() loads the rules from the file again, so the PGN seen here comes back from the file OK
    // wrote.
    QCOMPARE(g->Cells(2, 1), std::string("0xFEF1"));
    QVERIFY(Type_Cell(g, 2, 1, "0x1FEF1"));
    w.Btn_OK->click();
    // 0x1FEF1 needs more than 16 bits, so it is refused; the check names row 1 and the column's
    // limits.
    QCOMPARE(rec.last(), std::string("Error in row 1!! PGN must be between 0x0000 and 0xFFFF"));
    QVERIFY(w.isVisible());
    // Cancel after a refused OK closes the window without writing, so the file keeps the earlier
    // PGN.
    w.Btn_Cancel->click();
    QVERIFY(w.isHidden());
    QCOMPARE(Read_Text(J1939_Rec_Frames_File).find("0x1FEF1"), std::string::npos);

    // A number with blanks around it is taken, as the build takes it, and
    // saved as typed.
    w.show();
    // Cleared so that the count below starts from zero for this showing.
    rec.clear();
    QVERIFY(Type_Cell(g, 2, 1, "0xFEF1 "));
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(0));
    QVERIFY(w.isHidden());
    // The trailing blank is kept in the file as typed, not trimmed.
    QVERIFY(Read_Text(J1939_Rec_Frames_File).find("PGN=\"0xFEF1 \"") != std::string::npos);
  }

  // A hand-edited file holding what the editor refuses: shown as it stands,
  // refused on OK with the row and the column's text, and the file kept.
  void values_of_a_hand_edited_file_are_refused_on_ok() {
    // One hand-written file per case: the global path the editor reads, the file text, the column
    // that fails, the text that cell shows after loading, and the message OK gives.
    struct Case {
      std::unique_ptr<TFRule_Editor> w;
      std::string* file;
      std::string text;
      int col;
      std::string shown, message;
    };
    Case cases[] = {
        {std::make_unique<TFReceiveJ1939>(), &J1939_Rec_Frames_File,
         "<Receive_J1939><row DP=\"5\" PGN=\"1\" SA=\"0\"/></Receive_J1939>", 1, "5",
         "Error in row 1!! Data Page must be 0 or 1"},
        {std::make_unique<TFReceiveJ1939>(), &J1939_Rec_Frames_File,
         "<Receive_J1939><row DP=\"0\" PGN=\"1\" SA=\"3000000000\"/></Receive_J1939>", 3, "3000000000",
         "Error in row 1!! Source Address must be between 0 and 239"},
        {std::make_unique<TFTransmitJ1939>(), &J1939_Send_Frames_File,
         "<Transmit_J1939><row Priority=\"0\" DP=\"1\" PGN=\"1\" SA=\"0\" On_Timer=\"Y\" "
         "SendTimer=\"4294967296\"/></Transmit_J1939>",
         9, "4294967296", "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
        {std::make_unique<TFReceiveNMEA>(), &NMEA_Rec_Frames_File,
         "<Receive_NMEA_2000><row PGN=\"1\" SA=\"0\" TP=\"Y\" TP_Start=\"abc\" TP_NByte=\"1\"/>"
         "</Receive_NMEA_2000>",
         5, "abc", "Error in row 1!! Start Byte must be between 0 and 1785"},
        {std::make_unique<TFTransmitNMEA>(), &NMEA_Send_Frames_File,
         "<Receive_NMEA_2000><row Priority=\"0\" PGN=\"1\" SA=\"0\"/></Receive_NMEA_2000>", 5, "",
         "Error in row 1!! Num Byte must be between 0 and 512"},
    };
    // Each case writes its file first, so the editor loads it at show(); loading reports nothing
    // even for a value OK later refuses.
    for (Case& c : cases) {
      Write_Text(*c.file, c.text);
      plat::Message_Recorder rec;
      c.w->show();
      QCOMPARE(rec.count(), size_t(0));
      // The cell shows the attribute as written, e.g. "3000000000" for SA, or an empty cell for an
      // attribute the row leaves out.
      QCOMPARE(c.w->Grid()->Cells(c.col, 1), c.shown);
      c.w->Btn_OK->click();
      QCOMPARE(rec.last(), c.message);
      QVERIFY(c.w->isVisible());
      c.w->Btn_Cancel->click();
      // Cancel after the refused OK leaves the file exactly as the case wrote it.
      QCOMPARE(Read_Text(*c.file), c.text);
    }
  }

  // J1939 send: an emptied N Bytes is 8 bytes, as the file's empty value
  // loads and builds.
  void an_empty_n_bytes_is_eight_bytes() {
    // The window is built before the file exists; the value below comes from the file, so show()
    // is where the rules are loaded.
    TFTransmitJ1939 w;
    Write_Text(J1939_Send_Frames_File,
               "<Transmit_J1939><row Priority=\"6\" DP=\"0\" PGN=\"0xFEF1\" SA=\"0x80\" TP_NByte=\"\"/>"
               "</Transmit_J1939>");
    w.show();
    plat::TGrid* g = w.Grid();
    // An empty TP_NByte attribute is shown as 8.
    QCOMPARE(g->Cells(5, 1), std::string("8"));
    // Open_Cell_Editor hands back the cell's editor widget; the cast yields null if that editor is
    // not a line edit.
    auto* ed = qobject_cast<QLineEdit*>(Open_Cell_Editor(g, 5, 1));
    QVERIFY(ed);
    // Select all, Delete and Return empty the cell through the real editor and commit the empty
    // text.
    ed->selectAll();
    QTest::keyClick(ed, Qt::Key_Delete);
    QTest::keyClick(ed, Qt::Key_Return);
    // The emptied cell stays empty rather than being refilled with 8 while editing.
    QVERIFY(Settles_To(g, 5, 1, ""));
    plat::Message_Recorder rec;
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(0));
    QVERIFY(w.isHidden());
    // OK accepts the empty cell and saves it as an empty attribute, which the next show() again
    // displays as 8.
    QVERIFY(Read_Text(J1939_Send_Frames_File).find("TP_NByte=\"\"") != std::string::npos);
    w.show();
    QCOMPARE(g->Cells(5, 1), std::string("8"));
    w.reject();
  }

  void delete_asks_with_the_row_number() {
    TFReceiveJ1939 w;
    w.show();
    plat::TGrid* g = w.Grid();
    // Rows 1 to 6 get PGNs 101 to 106, so a shift after a delete can be read off the values.
    for (int r = 1; r <= 6; ++r) QVERIFY(Type_Cell(g, 2, r, std::to_string(100 + r)));
    // Column 3, row 5: the delete acts on the current row.
    g->Set_Current(3, 5);
    plat::Message_Recorder rec;
    // Answers are handed out in order: No to the first question, Yes to the second.
    rec.answers = {plat::Msg_Answer::No, plat::Msg_Answer::Yes};
    w.Btn_DelRow->click();
    QCOMPARE(rec.last(), std::string("Are you sure to delete the Row number 5"));
    // After No, row 5 still holds its own PGN.
    QCOMPARE(g->Cells(2, 5), std::string("105"));
    w.Btn_DelRow->click();
    // After Yes the rows below move up: 106 lands in row 5, row 6 is empty but keeps its row
    // number 6 in column 0.
    QCOMPARE(g->Cells(2, 5), std::string("106"));
    QCOMPARE(g->Cells(2, 6), std::string());
    QCOMPARE(g->Cells(0, 6), std::string("6"));
    w.reject();
  }

  // The user clicks into row 6, then on the row number 3: Delete Row asks
  // about row 3 and deletes it.
  void a_click_on_a_row_number_selects_that_row() {
    TFReceiveJ1939 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    plat::TGrid* g = w.Grid();
    for (int r = 1; r <= 6; ++r) QVERIFY(Type_Cell(g, 2, r, std::to_string(100 + r)));
    // Clicking a cell makes its row current, here row 6.
    Click_Cell(g, 3, 6);
    QCOMPARE(g->Row(), 6);
    Click_Row_Number(g, 3);
    QCOMPARE(g->Row(), 3);
    // The selection model counts from the first data row, so grid row 3 is model row 2.
    QVERIFY(g->selectionModel()->isRowSelected(2));
    plat::Message_Recorder rec;
    rec.answers = {plat::Msg_Answer::Yes};
    w.Btn_DelRow->click();
    QCOMPARE(rec.last(), std::string("Are you sure to delete the Row number 3"));
    // Row 3 is gone: 104 moved up into row 3 and 106 into row 5, leaving row 6 empty.
    QCOMPARE(g->Cells(2, 3), std::string("104"));
    QCOMPARE(g->Cells(2, 5), std::string("106"));
    QCOMPARE(g->Cells(2, 6), std::string());
    w.reject();
  }

  void paste_needs_a_copy_in_the_same_showing() {
    TFReceiveNMEA w;
    w.show();
    plat::TGrid* g = w.Grid();
    plat::Message_Recorder rec;
    g->Set_Current(1, 2);
    // No row has been copied in this showing, so paste is refused and the target row stays as it
    // was.
    w.Btn_PasteRow->click();
    QCOMPARE(rec.last(), std::string("Error!!! Copy a valid row before Paste it"));
    QVERIFY(Type_Cell(g, 1, 1, "129025"));
    QVERIFY(Tick_Cell(g, 4, 1));
    g->Set_Current(1, 1);
    w.Btn_CopyRow->click();
    g->Set_Current(1, 2);
    rec.clear();
    w.Btn_PasteRow->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(g->Cells(1, 2), std::string("129025"));
    QCOMPARE(g->Cells(4, 2), std::string("Y"));
    // Model row 1, column 3 is grid row 2, column 4: the pasted tick is accepted either as the
    // grid reports it or as the model's check state.
    QVERIFY(g->Checked(4, 2) || g->model()->index(1, 3).data(Qt::CheckStateRole).toInt() == Qt::Checked);
    w.reject();
    // After reject and show the copied row is forgotten, so the same paste is refused again; the
    // NMEA 0183 editor, by contrast, keeps its copy across showings.
    w.show();
    g->Set_Current(1, 3);
    w.Btn_PasteRow->click();
    QCOMPARE(rec.last(), std::string("Error!!! Copy a valid row before Paste it"));
    w.reject();
  }
};

ARBOLYN_QTEST_MAIN(Tst_Frame_Editor_Windows)
#include "tst_frame_editor_windows.moc"
