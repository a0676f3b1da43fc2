// The grid's optional behaviour for editors whose column 0 is data (no fixed
// column), hidden rows, whole-row selection, centred check boxes, and the
// events of the user's edits. A grid that sets none of it behaves as before.

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include "support/Qt_Test_Main.h"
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

  // The corner over the row numbers shows the caption of column 0 and the
  // boxes of read-only cells are dimmed, both by default and both can be
  // switched off; the row numbers are as wide as the corner's caption needs.
  void corner_caption_and_read_only_box_look() {
    TGrid g(3, 4);
    Show(g);
    auto* corner = g.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(corner);
    const QImage empty = corner->grab().toImage();
    g.Set_Cells(0, 0, "N");
    QCOMPARE(S(g.Cells(0, 0)), QString("N"));
    const QImage shown = corner->grab().toImage();
    QVERIFY(shown != empty);
    g.Set_Corner_Caption_Shown(false);
    QCOMPARE(corner->grab().toImage(), empty);
    g.Set_Corner_Caption_Shown(true);
    QCOMPARE(corner->grab().toImage(), shown);
    g.Set_Cells(0, 0, "Row number");
    QTRY_VERIFY(g.verticalHeader()->width() >= g.Caption_Width(0));
    QVERIFY(g.Caption_Width(0) > g.fontMetrics().horizontalAdvance("Row number"));

    g.Add_Check(1, 2, true);
    const QRect cell = g.visualRect(g.Cell_Index(1, 2));
    const QImage lit = g.viewport()->grab(cell).toImage();
    g.Set_Read_Only(1, 2, true);
    const QImage dim = g.viewport()->grab(cell).toImage();
    QVERIFY(dim != lit);
    QVERIFY(!g.Cell_Index(1, 2).flags().testFlag(Qt::ItemIsUserCheckable));
    g.Set_Read_Only_Check_Look(false);
    QCOMPARE(g.viewport()->grab(cell).toImage(), lit);
    g.Set_Read_Only_Check_Look(true);
    QCOMPARE(g.viewport()->grab(cell).toImage(), dim);
    g.Set_Read_Only(1, 2, false);  // an editable box keeps its look
    QCOMPARE(g.viewport()->grab(cell).toImage(), lit);
  }

  // A width meant for another font never cuts a caption: the column is
  // widened to the caption's bold width (the current column's caption is
  // drawn bold), whether the width or the caption comes first, and when the
  // header's font changes; a wide enough width is kept.
  void columns_fit_their_captions() {
    TGrid g(4, 3);
    Show(g);
    const QString caption = "Reset On Invalid Data";
    QFont bold = g.horizontalHeader()->font();
    bold.setBold(true);
    const int text = QFontMetrics(bold).horizontalAdvance(caption);
    g.Set_Column_Width(1, 40);
    g.Set_Cells(1, 0, caption.toStdString());
    QVERIFY(g.Caption_Width(1) > text);
    QCOMPARE(g.Column_Width(1), g.Caption_Width(1));
    g.Set_Column_Width(1, 20);  // the width after the caption
    QCOMPARE(g.Column_Width(1), g.Caption_Width(1));
    g.Set_Column_Width(1, 400);  // wide enough: kept
    QCOMPARE(g.Column_Width(1), 400);
    g.Set_Cells(2, 0, "N");
    g.Set_Column_Width(2, 30);
    QCOMPARE(g.Column_Width(2), std::max(30, g.Caption_Width(2)));
    g.Set_Cells(3, 0, "Hidden");
    g.Set_Column_Width(3, 0);  // 0 keeps a column out of sight
    QCOMPARE(g.Column_Width(3), 0);
    g.Set_Cells(3, 0, "Still hidden");
    QCOMPARE(g.Column_Width(3), 0);

    // A hidden column is fitted when it is shown.
    g.Set_Column_Hidden(2, true);
    g.Set_Column_Width(2, 5);
    g.Set_Cells(2, 0, "Shown later");
    g.Set_Column_Hidden(2, false);
    QCOMPARE(g.Column_Width(2), g.Caption_Width(2));

    // A larger header font widens what it must.
    g.Set_Column_Width(1, 20);
    const int before = g.Column_Width(1);
    QFont big = g.horizontalHeader()->font();
    big.setPixelSize(24);
    g.horizontalHeader()->setFont(big);
    QVERIFY(g.Caption_Width(1) > before);
    QCOMPARE(g.Column_Width(1), g.Caption_Width(1));

    // The current column's caption, drawn bold, is not cut: its section is
    // as wide as the caption's label with its margins.
    g.Set_Current(1, 1);
    const int margin = g.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g.horizontalHeader());
    QFont big_bold = big;
    big_bold.setBold(true);
    QVERIFY(g.Column_Width(1) - 2 * margin >= QFontMetrics(big_bold).horizontalAdvance(caption));

    // Fitting the column to its contents keeps the caption whole.
    g.Set_Cells(1, 1, "x");
    g.Auto_Size_Column(1);
    QCOMPARE(g.Column_Width(1), g.Caption_Width(1));
  }

  // Columns that pass the grid's width because their captions needed more
  // give back what they have to spare over their captions and texts, those
  // with the most room first; a grid whose columns cannot make room keeps
  // them and scrolls; a column the user resized keeps that width.
  void columns_fit_the_grid_where_they_have_room() {
    TGrid g(5, 3);
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const int view = g.viewport()->width();
    // Four columns of a quarter each; the first caption needs more than its share.
    const int share = view / 4;
    g.Set_Cells(1, 0, "Wider than its share");
    g.Set_Cells(2, 0, "B");
    g.Set_Cells(3, 0, "B");
    g.Set_Cells(4, 0, "B");  // the same room over their captions: the first goes first
    const int over = g.Caption_Width(1) + 3 * share - view;
    QVERIFY(over > 0 && over < share - g.Caption_Width(2));
    // Column 3's text fills it: it gives nothing. Column 2 has the most room
    // over its caption but its text leaves it less than is needed, so
    // column 4 gives too.
    g.Set_Cells(3, 1, "a text that fills its column");
    QVERIFY(g.Contents_Width(3) > share);
    std::string text = "x";
    g.Set_Cells(2, 1, text);
    while (share - g.Contents_Width(2) >= over) g.Set_Cells(2, 1, text += "x");
    const int room2 = share - g.Contents_Width(2), room4 = share - g.Caption_Width(4);
    QVERIFY(room2 > 0 && room2 + room4 >= over);
    for (int c = 1; c <= 4; ++c) g.Set_Column_Width(c, share);
    auto total = [&] {
      int t = 0;
      for (int c = 1; c <= 4; ++c) t += g.Column_Width(c);
      return t;
    };
    QTRY_COMPARE(total(), view);
    QCOMPARE(g.Column_Width(1), g.Caption_Width(1));
    QCOMPARE(g.Column_Width(3), share);
    QVERIFY(g.Column_Width(2) < share && g.Column_Width(2) >= g.Contents_Width(2));
    QVERIFY(g.Column_Width(4) < share && g.Column_Width(4) >= g.Caption_Width(4));
    // In proportion to their room.
    const int cut2 = share - g.Column_Width(2), cut4 = share - g.Column_Width(4);
    QVERIFY(std::abs(cut2 * room4 - cut4 * room2) <= room2 + room4);
    QTRY_VERIFY(!g.horizontalScrollBar()->isVisible());

    // A column with room enough gives alone.
    g.Set_Cells(2, 1, "");
    for (int c = 1; c <= 4; ++c) g.Set_Column_Width(c, share);
    QTRY_COMPARE(total(), view);
    QCOMPARE(g.Column_Width(2), share - over);
    QCOMPARE(g.Column_Width(4), share);

    // Wider columns than their room can give: every column keeps its width.
    for (int c = 2; c <= 4; ++c) g.Set_Column_Width(c, view);
    g.Set_Cells(2, 1, std::string(200, 'x'));
    g.Set_Cells(4, 1, std::string(200, 'x'));
    g.Set_Cells(3, 1, std::string(200, 'x'));
    g.Set_Column_Width(2, view);  // the fit follows the program's change
    QTRY_VERIFY(!g.Fit_Pending());
    for (int c = 2; c <= 4; ++c) QCOMPARE(g.Column_Width(c), view);
    QTRY_VERIFY(g.horizontalScrollBar()->isVisible());

    // Back to the quarters; the user widens column 2 and then the grid:
    // column 2 keeps the user's width.
    for (int c = 2; c <= 4; ++c) g.Set_Cells(c, 1, "");
    for (int c = 1; c <= 4; ++c) g.Set_Column_Width(c, share);
    QTRY_VERIFY(total() <= g.viewport()->width());
    g.horizontalHeader()->resizeSection(1, share + 40);  // as a drag does
    g.resize(g.width() + 200, g.height());
    QTRY_COMPARE(g.Column_Width(2), share + 40);
    QTRY_VERIFY(!g.Fit_Pending());
    QCOMPARE(g.Column_Width(2), share + 40);
    QCOMPARE(g.Column_Width(4), share);  // room enough again: the program's width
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

ARBOLYN_QTEST_MAIN(Tst_Grid_Events)
#include "tst_grid_events.moc"
