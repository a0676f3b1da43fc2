// The two NMEA 0183 editor windows offscreen: sizes and tables, the cell
// check boxes, the Data Field list of each row's sentence, the Index cells
// opened by a Sentence pick, the row buttons on a real grid, OK.

#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "support/Qt_Test_Main.h"
#include "iiot/NMEA_0183_Rules.h"
#include "iiot/TFNMEA_0183_Set_Access.h"
#include "iiot/TFNMEA_0183_Set_Access2.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;
using namespace ruletest;
namespace col = iiot::nmea0183;
namespace old = iiot::nmea0183_old;

namespace {

// The items the cell's drop-down offers ("" entries when it opens none).
QStringList Offered(plat::TGrid* g, int c, int row) {
  // Returns an empty list when the cell's editor is not a drop-down, so a cell with no list and a
  // text cell look alike here.
  auto* cb = qobject_cast<QComboBox*>(Open_Cell_Editor(g, c, row));
  QStringList items;
  if (!cb) return items;
  for (int i = 0; i < cb->count(); ++i) items << cb->itemText(i);
  // Escape closes the drop-down without a pick, and processEvents lets the editor close before the
  // next cell is opened.
  QTest::keyClick(cb, Qt::Key_Escape);
  QApplication::processEvents();
  return items;
}

// Saves a picture of the window when ARBOLYN_SHOT_DIR names a folder.
void Shot(QWidget& w, const char* name) {
  // getenv gives null when the variable is unset, so no picture is saved then.
  if (const char* d = std::getenv("ARBOLYN_SHOT_DIR")) w.grab().save(QString(d) + "/" + name + ".png");
}

}  // namespace

// Every slot shares the single NMEA 0183 file path set in initTestCase; init() deletes that file
// before each slot, so each slot starts with no saved rules.
class Tst_NMEA0183_Editor_Windows : public QObject {
  Q_OBJECT
  std::unique_ptr<Temp_Dir> dir_;

 private slots:
  void initTestCase() {
    Builtin_Texts();
    SW_Code = "CF52414";
    dir_ = std::make_unique<Temp_Dir>();
    NMEA_0183_Set_Access_File = dir_->file("NMEA_0183_Set_Access.xml");
  }
  // QtTest calls init() before every test slot; removing a file that does not exist just fails
  // quietly.
  void init() { std::remove(NMEA_0183_Set_Access_File.c_str()); }

  void sizes_tables_and_texts() {
    // Built without show(), so the size and table checks below read the window as constructed.
    TFNMEA_0183_Set_Access2 w;
    QCOMPARE(w.width(), 1200);
    QCOMPARE(w.height(), 337);
    QCOMPARE(w.objectName(), QString("FNMEA_0183_Set_Access2"));
    plat::TGrid* g = w.Grid();
    QCOMPARE(g->objectName(), QString("ASG"));
    QCOMPARE(g->ColCount(), 11);
    // 101 rows: the header row plus rules 1 to 100.
    QCOMPARE(g->RowCount(), 101);
    QCOMPARE(g->Cells(col::DataField, 0), std::string("Data Field"));
    QCOMPARE(g->Cells(col::Mnemonic, 0), std::string("Mnemonic"));
    QCOMPARE(g->Column_Hint(col::Index), std::string("Insert the index of Position in Sentence"));
    QCOMPARE(w.Btn_OK->text(), QString("OK"));
    QVERIFY(!w.Btn_OK->toolTip().isEmpty());
    // The older editor uses its own column numbers from the old namespace, with 6 columns in place
    // of 11.
    TFNMEA_0183_Set_Access o;
    QCOMPARE(o.width(), 750);
    QCOMPARE(o.Grid()->objectName(), QString("sga"));
    QCOMPARE(o.Grid()->ColCount(), 6);
    QCOMPARE(o.Grid()->RowCount(), 101);
    QCOMPARE(o.Grid()->Cells(old::Serial_Channel, 0), std::string("Serial Channel"));
  }

  void boxes_lists_and_index_cells() {
    TFNMEA_0183_Set_Access2 w;
    w.show();
    plat::TGrid* g = w.Grid();
    // The first, a middle and the last data row all start with Enable ticked, both swap boxes
    // unticked and Index read-only.
    for (int r : {1, 50, 100}) {
      QVERIFY(g->Has_Check(col::Enable, r));
      QVERIFY(g->Checked(col::Enable, r));
      QVERIFY(g->Has_Check(col::SwapAll, r) && !g->Checked(col::SwapAll, r));
      QVERIFY(g->Has_Check(col::Swap16, r) && !g->Checked(col::Swap16, r));
      QVERIFY(g->Read_Only(col::Index, r));
    }
    // A box cell opens no text editor; a click on its box ticks it.
    QVERIFY(qobject_cast<QLineEdit*>(Open_Cell_Editor(g, col::Swap16, 1)) == nullptr);
    // Model indices start one row and one column before the grid's, so model (0, Swap16 - 1) is
    // the Swap16 box of grid row 1.
    g->model()->setData(g->model()->index(0, col::Swap16 - 1), Qt::Checked, Qt::CheckStateRole);
    QVERIFY(g->Checked(col::Swap16, 1));
    QCOMPARE(Offered(g, col::Serial_Channel, 1), (QStringList{"RS232", "RS485 / RS422", "RS485 2"}));
    // 25 sentences are offered, ZDA first.
    QCOMPARE(Offered(g, col::Sentence, 1).size(), 25);
    QCOMPARE(Offered(g, col::Sentence, 1).front(), QString("ZDA"));
    // Before a sentence is picked, the Data Field cell offers nothing.
    QVERIFY(Offered(g, col::DataField, 1).isEmpty());
    // Picking GSV fills that row's Data Field list, selects its first field, sets Position to 0
    // and opens the Index cell for typing.
    QVERIFY(Pick_Cell(g, col::Sentence, 1, "GSV"));
    QCOMPARE(Offered(g, col::DataField, 1),
             (QStringList{"Number of Sentences", "Sentence Number", "Satellites in View", "Satellite PRN", "Elevation",
                          "Azimuth", "SNR"}));
    QVERIFY(Offered(g, col::DataField, 2).isEmpty());  // the list is the row's
    QCOMPARE(g->Cells(col::DataField, 1), std::string("Number of Sentences"));
    QCOMPARE(g->Cells(col::Position, 1), std::string("0"));
    QVERIFY(!g->Read_Only(col::Index, 1));
    QVERIFY(Type_Cell(g, col::Index, 1, "3"));
    QVERIFY(Pick_Cell(g, col::DataField, 1, "Elevation"));
    // GSA in row 2 sets Position 5 and leaves Index read-only, so the Index cell opens only for
    // some sentences.
    QVERIFY(Pick_Cell(g, col::Sentence, 2, "GSA"));
    QCOMPARE(g->Cells(col::Position, 2), std::string("5"));
    QVERIFY(g->Read_Only(col::Index, 2));
    Shot(w, "nmea0183_editor");
    w.reject();

    TFNMEA_0183_Set_Access o;
    o.show();
    // In the older editor $PJELA leads the list, ahead of DBK and DBS.
    QCOMPARE(Offered(o.Grid(), old::Sentence, 1).mid(0, 3), (QStringList{"$PJELA", "DBK", "DBS"}));
    // XDR opens the Index cell and GGA closes it again, so Read_Only follows the latest pick.
    QVERIFY(Pick_Cell(o.Grid(), old::Sentence, 1, "XDR"));
    QVERIFY(!o.Grid()->Read_Only(old::Index, 1));
    QVERIFY(Pick_Cell(o.Grid(), old::Sentence, 1, "GGA"));
    QVERIFY(o.Grid()->Read_Only(old::Index, 1));
    Shot(o, "nmea0183_older_editor");
    o.reject();
  }

  void delete_paste_and_a_copy_kept_across_showings() {
    TFNMEA_0183_Set_Access2 w;
    w.show();
    plat::TGrid* g = w.Grid();
    // Mnemonics m1 to m6 mark rows 1 to 6, so moves are visible after delete and paste.
    for (int r = 1; r <= 6; ++r) QVERIFY(Type_Cell(g, col::Mnemonic, r, "m" + std::to_string(r)));
    // Model row 99 is grid row 100, the last rule: its Enable box is unticked before the delete.
    g->model()->setData(g->model()->index(99, col::Enable - 1), Qt::Unchecked, Qt::CheckStateRole);
    g->Set_Current(3, 5);
    plat::Message_Recorder rec;
    rec.answers = {plat::Msg_Answer::Yes};
    w.Btn_DelRow->click();
    QCOMPARE(rec.last(), std::string("Are you sure to delete the Row number 5"));
    QCOMPARE(g->Cells(col::Mnemonic, 5), std::string("m6"));
    // After deleting row 5 the rows move up and the row that fills the bottom, row 100, has its
    // Enable box ticked again.
    QVERIFY(g->Checked(col::Enable, 100));
    g->Set_Current(3, 2);
    rec.clear();
    w.Btn_PasteRow->click();
    QCOMPARE(rec.last(), std::string("Error!!! Copy a valid row before Paste it"));
    g->Set_Current(3, 1);
    // Row 1 is copied, then the window is rejected and shown again; the paste into row 7 below
    // still finds that copy and writes m1.
    w.Btn_CopyRow->click();
    w.reject();
    w.show();
    g->Set_Current(3, 7);
    rec.clear();
    w.Btn_PasteRow->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(g->Cells(col::Mnemonic, 7), std::string("m1"));
    w.reject();
  }

  // Three rules, Insert Row at row 2, OK: every rule is written, in order.
  void insert_row_then_ok_writes_every_rule() {
    {
      // Kept in its own scope so this window is destroyed before the older editor is built.
      TFNMEA_0183_Set_Access2 w;
      w.show();
      plat::TGrid* g = w.Grid();
      const char* sentences[] = {"GGA", "ZDA", "GSA"};
      for (int r = 1; r <= 3; ++r) {
        QVERIFY(Pick_Cell(g, col::Serial_Channel, r, "RS232"));
        QVERIFY(Pick_Cell(g, col::Sentence, r, sentences[r - 1]));
        QVERIFY(Pick_Cell(g, col::PortOperation, r, "None"));
      }
      // Insert Row at row 2 opens an empty row there and moves ZDA to row 3 and GSA to row 4.
      g->Set_Current(col::Sentence, 2);
      w.Btn_InsRow->click();
      QCOMPARE(g->Cells(col::Sentence, 4), std::string("GSA"));
      plat::Message_Recorder rec;
      w.Btn_OK->click();
      QCOMPARE(rec.count(), size_t(0));
      QVERIFY(w.isHidden());
      const std::string text = Read_Text(NMEA_0183_Set_Access_File);
      for (const char* s : sentences) QVERIFY2(text.find(std::string("Sentence=\"") + s) != std::string::npos, s);
      // All three sentences are saved in table order; the empty inserted row does not hide the
      // rules after it.
      QVERIFY(text.find("GGA") < text.find("ZDA") && text.find("ZDA") < text.find("GSA"));
    }
    // init() runs only once per slot, so the file written above is removed by hand before the
    // older editor loads.
    std::remove(NMEA_0183_Set_Access_File.c_str());
    TFNMEA_0183_Set_Access o;
    o.show();
    plat::TGrid* g = o.Grid();
    const char* sentences[] = {"GGA", "XDR", "ZDA"};
    for (int r = 1; r <= 3; ++r) {
      QVERIFY(Pick_Cell(g, old::Sentence, r, sentences[r - 1]));
      QVERIFY(Pick_Cell(g, old::Serial_Channel, r, "RS232"));
    }
    // XDR is the sentence here whose Index cell is typed; GGA and ZDA keep an empty Index.
    QVERIFY(Type_Cell(g, old::Index, 2, "3"));
    g->Set_Current(old::Sentence, 2);
    o.Btn_InsRow->click();
    QCOMPARE(g->Cells(old::Sentence, 3), std::string("XDR"));
    plat::Message_Recorder rec;
    o.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(0));
    QVERIFY(o.isHidden());
    // Only the three filled rows are written, in table order, with an empty Index where none was
    // typed.
    QCOMPARE(Read_Text(NMEA_0183_Set_Access_File),
             std::string("<NMEA_0183><NMEA_Listener>"
                         "<row Enable=\"Y\" Sentence=\"GGA\" Index=\"\" Serial_Channel=\"RS232\" Mnemonic=\"\"/>"
                         "<row Enable=\"Y\" Sentence=\"XDR\" Index=\"3\" Serial_Channel=\"RS232\" Mnemonic=\"\"/>"
                         "<row Enable=\"Y\" Sentence=\"ZDA\" Index=\"\" Serial_Channel=\"RS232\" Mnemonic=\"\"/>"
                         "</NMEA_Listener></NMEA_0183><!--SW_VERSION = 1.000-->"));
  }

  void ok_writes_the_file_and_closes() {
    TFNMEA_0183_Set_Access2 w;
    w.show();
    plat::TGrid* g = w.Grid();
    QVERIFY(Pick_Cell(g, col::Serial_Channel, 1, "RS232"));
    // $PJELA opens the Index cell, which takes 50 here.
    QVERIFY(Pick_Cell(g, col::Sentence, 1, "$PJELA"));
    QVERIFY(Type_Cell(g, col::Index, 1, "50"));
    QVERIFY(Pick_Cell(g, col::PortOperation, 1, ": 10"));
    plat::Message_Recorder rec;
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(0));
    QVERIFY(w.isHidden());
    // The file shows DataField="Value" although no field was picked, and the unticked swap boxes
    // as N.
    QCOMPARE(Read_Text(NMEA_0183_Set_Access_File),
             std::string("<NMEA_0183><NMEA_Listener><row Enable=\"Y\" Serial_Channel=\"RS232\" Sentence=\"$PJELA\" "
                         "Index=\"50\" DataField=\"Value\" PortOperation=\": 10\" SwapAll=\"N\" Swap16=\"N\" "
                         "Position=\"0\" Mnemonic=\"\"/></NMEA_Listener></NMEA_0183><!--SW_VERSION = 1.000-->"));
  }
};

ARBOLYN_QTEST_MAIN(Tst_NMEA0183_Editor_Windows)
#include "tst_nmea0183_editor_windows.moc"
