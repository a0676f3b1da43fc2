// The grid's optional behaviour for editors whose column 0 is data (no fixed
// column), hidden rows, whole-row selection, centred check boxes, and the
// events of the user's edits. A grid that sets none of it behaves as before.

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>

#include "platform/Grid.h"

using plat::Col_Editor;
using plat::TGrid;

namespace {
QString S(const std::string& s) { return QString::fromStdString(s); }

void Show(TGrid& g) {
  g.resize(600, 300);
  g.show();
  QVERIFY(QTest::qWaitForWindowExposed(&g));
}

// Opens the text editor of a cell, types `text` and presses Enter.
void Type_In(TGrid& g, int col, int row, const QString& text) {
  g.Set_Current(col, row);
  g.edit(g.Cell_Index(col, row));
  auto* line = g.viewport()->findChild<QLineEdit*>();
  QVERIFY(line != nullptr);
  line->selectAll();
  QTest::keyClicks(line, text);
  QTest::keyClick(line, Qt::Key_Return);
  QTRY_VERIFY(g.viewport()->findChild<QLineEdit*>() == nullptr);  // the commit is queued
}
}  // namespace

class Tst_Grid_Events : public QObject {
  Q_OBJECT
 private slots:
  void data_column_zero_hidden_rows_and_row_selection() {
    TGrid g;
    g.Set_No_Fixed_Column();
    g.Set_ColCount(3);
    g.Set_RowCount(4);
    QCOMPARE(g.columnCount(), 3);
    g.Set_Cells(0, 0, "Channels");
    g.Set_Cells(0, 2, "Channel #02");
    QCOMPARE(g.model()->headerData(0, Qt::Horizontal).toString(), QString("Channels"));
    QCOMPARE(g.Cell_Index(0, 2).data().toString(), QString("Channel #02"));
    QVERIFY(g.verticalHeader()->isHidden());
    QVERIFY(!g.Read_Only(0, 1));  // column 0 is a data column
    g.Set_Column_Editor(0, Col_Editor::Data_Check_Box);
    g.Set_Cells(0, 1, "Y");
    QCOMPARE(g.Cell_Index(0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    g.Set_Row_Hidden(2, true);
    QVERIFY(g.Row_Hidden(2));
    QVERIFY(g.isRowHidden(1));
    QVERIFY(!g.Row_Hidden(1));
    QCOMPARE(S(g.Cells(0, 2)), QString("Channel #02"));  // a hidden row keeps its cells
    g.Set_Row_Hidden(2, false);
    QVERIFY(!g.isRowHidden(1));
    g.Set_Row_Hidden(0, true);  // the header row cannot be hidden
    QVERIFY(!g.Row_Hidden(0));

    g.Set_Row_Select(true);
    QCOMPARE(g.selectionBehavior(), QAbstractItemView::SelectRows);
    g.Set_Bold_Header(true);
    QVERIFY(g.horizontalHeader()->font().bold());

    // The default grid keeps its fixed column and cell selection.
    TGrid d(3, 3);
    QCOMPARE(d.columnCount(), 2);
    QVERIFY(d.Read_Only(0, 1));
    QCOMPARE(d.selectionBehavior(), QAbstractItemView::SelectItems);
  }

  void plain_grid_hides_rows_too() {
    plat::TGridRows g(3, 4);
    g.Set_Row_Hidden(3, true);
    QVERIFY(g.Row_Hidden(3));
    QVERIFY(!g.Row_Hidden(2));
    g.Set_RowCount(3);  // row 3 is gone, and a new row 3 is shown
    g.Set_RowCount(4);
    QVERIFY(!g.Row_Hidden(3));
    g.Set_Row_Hidden(7, true);  // outside: ignored
    QVERIFY(!g.Row_Hidden(7));
  }

  void typed_text_is_validated_on_commit() {
    TGrid g;
    g.Set_No_Fixed_Column();
    g.Set_ColCount(3);
    g.Set_RowCount(3);
    Show(g);
    g.Set_Cells(1, 1, "old");
    std::vector<std::string> typing;
    std::vector<std::tuple<int, int, std::string>> validated;
    g.On_Edit_Change = [&](plat::Grid_Model&, int col, int row, const std::string& t) {
      QCOMPARE(col, 1);
      QCOMPARE(row, 1);
      typing.push_back(t);
    };
    g.On_Cell_Validate = [&](plat::Grid_Model&, int col, int row, std::string& value, bool& valid) {
      validated.emplace_back(col, row, value);
      if (value == "bad") valid = false;
      if (value == "lower") value = "LOWER";
    };
    Type_In(g, 1, 1, "13");
    QCOMPARE(typing, (std::vector<std::string>{"1", "13"}));
    QCOMPARE(validated.size(), size_t(1));
    QCOMPARE(validated[0], std::make_tuple(1, 1, std::string("13")));
    QCOMPARE(S(g.Cells(1, 1)), QString("13"));

    Type_In(g, 1, 1, "bad");
    QCOMPARE(S(g.Cells(1, 1)), QString("13"));  // refused: the previous text
    Type_In(g, 1, 1, "lower");
    QCOMPARE(S(g.Cells(1, 1)), QString("LOWER"));  // changed by the handler

    // Texts set by the program raise no event.
    validated.clear();
    g.Set_Cells(1, 2, "set");
    QVERIFY(validated.empty());
  }

  void combo_and_check_box_changes() {
    TGrid g;
    g.Set_No_Fixed_Column();
    g.Set_ColCount(3);
    g.Set_RowCount(3);
    Show(g);
    g.Set_Column_Editor(1, Col_Editor::Combo);
    g.Set_Combo_Items(1, {"Disable", "IO-Link", "DIn", "DOut"});
    g.Set_Column_Editor(0, Col_Editor::Data_Check_Box);
    std::vector<std::tuple<int, int, int, std::string>> combos;
    std::vector<std::tuple<int, int, bool>> checks;
    g.On_Combo_Change = [&](plat::Grid_Model&, int col, int row, int index, const std::string& text) {
      combos.emplace_back(col, row, index, text);
    };
    g.On_Check_Box_Change = [&](plat::Grid_Model&, int col, int row, bool state) { checks.emplace_back(col, row, state); };

    g.Set_Current(1, 2);
    g.edit(g.Cell_Index(1, 2));
    auto* cb = g.findChild<QComboBox*>();
    QVERIFY(cb != nullptr);
    cb->setCurrentIndex(2);
    QTest::keyClick(cb, Qt::Key_Return);
    QTRY_COMPARE(combos.size(), size_t(1));
    QCOMPARE(combos[0], std::make_tuple(1, 2, 2, std::string("DIn")));

    g.model()->setData(g.Cell_Index(0, 2), Qt::Checked, Qt::CheckStateRole);  // the user ticks row 2
    QCOMPARE(checks.size(), size_t(1));
    QCOMPARE(checks[0], std::make_tuple(0, 2, true));
    g.Set_Cells(0, 1, "Y");  // set by the program: no event
    QCOMPARE(checks.size(), size_t(1));

    // A cell's own box.
    g.Add_Check(2, 1, false);
    g.model()->setData(g.Cell_Index(2, 1), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(checks.size(), size_t(2));
    QCOMPARE(checks[1], std::make_tuple(2, 1, true));
  }

  // Looks the headers and boxes can take on request: the corner over the row
  // numbers with the caption of column 0, the boxes of read-only cells dimmed.
  void corner_caption_and_read_only_box_look() {
    TGrid g(3, 4);
    Show(g);
    auto* corner = g.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(corner);
    g.Set_Cells(0, 0, "N");
    QCOMPARE(S(g.Cells(0, 0)), QString("N"));
    const QImage plain = corner->grab().toImage();
    g.Set_Corner_Caption_Shown(true);
    QVERIFY(corner->grab().toImage() != plain);
    g.Set_Corner_Caption_Shown(false);
    QCOMPARE(corner->grab().toImage(), plain);

    g.Add_Check(1, 2, true);
    g.Set_Read_Only(1, 2, true);
    const QRect cell = g.visualRect(g.Cell_Index(1, 2));
    const QImage lit = g.viewport()->grab(cell).toImage();
    g.Set_Read_Only_Check_Look(true);
    QVERIFY(g.viewport()->grab(cell).toImage() != lit);
    g.Set_Read_Only(1, 2, false);  // an editable box keeps its look
    QCOMPARE(g.viewport()->grab(cell).toImage(), lit);
  }

  void click_and_centred_check_box() {
    TGrid g;
    g.Set_No_Fixed_Column();
    g.Set_ColCount(3);
    g.Set_RowCount(3);
    g.Set_Centred_Checks(true);
    g.Set_Column_Editor(0, Col_Editor::Data_Check_Box);
    g.Set_Column_Width(0, 80);
    Show(g);
    std::vector<std::pair<int, int>> clicks;
    g.On_Click_Cell = [&](plat::Grid_Model&, int col, int row) { clicks.push_back({col, row}); };
    const QRect cell = g.visualRect(g.Cell_Index(0, 2));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(S(g.Cells(0, 2)), QString("Y"));  // the middle of the cell toggles the box
    QCOMPARE(clicks.size(), size_t(1));
    QCOMPARE(clicks[0], std::make_pair(0, 2));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(S(g.Cells(0, 2)), QString("N"));
    // A read-only box does not toggle.
    g.Set_Read_Only(0, 2, true);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(S(g.Cells(0, 2)), QString("N"));
  }
};

QTEST_MAIN(Tst_Grid_Events)
#include "tst_grid_events.moc"
