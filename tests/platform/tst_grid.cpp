// The grid widget: the same cell interface as the plain grid, shown in a
// table whose header row and row-number column are row 0 and column 0.

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "platform/Grid.h"

using plat::Col_Editor;
using plat::TGrid;

class Tst_Grid : public QObject {
  Q_OBJECT
 private slots:
  void header_row_and_number_column() {
    TGrid g(4, 3);
    QCOMPARE(g.rowCount(), 2);
    QCOMPARE(g.columnCount(), 3);
    g.Set_Cells(2, 0, "Address");
    g.Set_Cells(0, 2, "2");
    g.Set_Cells(3, 1, "cell");
    QCOMPARE(g.horizontalHeaderItem(1)->text(), QString("Address"));
    QCOMPARE(g.verticalHeaderItem(1)->text(), QString("2"));
    QCOMPARE(g.item(0, 2)->text(), QString("cell"));
    QCOMPARE(QString::fromStdString(g.Cells(2, 0)), QString("Address"));
    QCOMPARE(QString::fromStdString(g.Cells(0, 2)), QString("2"));
    QVERIFY(g.Read_Only(0, 1));
    QVERIFY(g.Read_Only(1, 0));
  }

  void data_check_box_column_holds_y_and_n() {
    TGrid g(3, 4);
    g.Set_Cells(1, 1, "Y");
    g.Set_Cells(1, 2, "N");
    g.Set_Column_Editor(1, Col_Editor::Data_Check_Box);
    QCOMPARE(QString::fromStdString(g.Cells(1, 1)), QString("Y"));
    QCOMPARE(g.item(0, 0)->checkState(), Qt::Checked);
    QCOMPARE(g.item(1, 0)->checkState(), Qt::Unchecked);
    QVERIFY(!(g.item(0, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(!g.Has_Check(1, 1));  // a column editor, not a cell's own box

    // The user ticks row 2 and unticks row 1: the texts follow.
    g.item(1, 0)->setCheckState(Qt::Checked);
    g.item(0, 0)->setCheckState(Qt::Unchecked);
    QCOMPARE(QString::fromStdString(g.Cells(1, 2)), QString("Y"));
    QCOMPARE(QString::fromStdString(g.Cells(1, 1)), QString("N"));
    QCOMPARE(QString::fromStdString(g.Cells(1, 3)), QString(""));  // never ticked

    g.Set_Column_Editor(1, Col_Editor::Text);
    QCOMPARE(g.item(0, 0)->text(), QString("N"));
    QVERIFY(!g.item(0, 0)->data(Qt::CheckStateRole).isValid());
  }

  void cell_check_boxes_keep_their_text() {
    TGrid g(3, 3);
    g.Set_Cells(2, 1, "label");
    g.Add_Check(2, 1, true);
    QVERIFY(g.Has_Check(2, 1));
    QVERIFY(g.Checked(2, 1));
    QCOMPARE(QString::fromStdString(g.Cells(2, 1)), QString("label"));
    g.item(0, 1)->setCheckState(Qt::Unchecked);  // the user unticks it
    QVERIFY(!g.Checked(2, 1));
    g.Remove_Check(2, 1);
    QVERIFY(!g.Has_Check(2, 1));
    QVERIFY(!g.item(0, 1)->data(Qt::CheckStateRole).isValid());
  }

  void read_only_cells_and_columns() {
    TGrid g(4, 3);
    g.Set_Column_Read_Only(2, true);
    g.Set_Read_Only(3, 1, true);
    QVERIFY(!(g.item(0, 1)->flags() & Qt::ItemIsEditable));
    QVERIFY(!(g.item(1, 1)->flags() & Qt::ItemIsEditable));
    QVERIFY(!(g.item(0, 2)->flags() & Qt::ItemIsEditable));
    QVERIFY(g.item(1, 2)->flags() & Qt::ItemIsEditable);
    // Rows added later take the column's flag.
    g.Set_RowCount(5);
    QVERIFY(g.Read_Only(2, 4));
    QVERIFY(!(g.item(3, 1)->flags() & Qt::ItemIsEditable));
    g.Set_Column_Read_Only(2, false);
    QVERIFY(g.item(3, 1)->flags() & Qt::ItemIsEditable);
  }

  void combo_column_offers_its_items() {
    TGrid g(3, 3);
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.Set_Column_Editor(2, Col_Editor::Combo);
    g.Set_Combo_Items(2, {"Coil", "Holding Register"});
    g.Set_Cells(2, 1, "Holding Register");
    g.setCurrentCell(0, 1);
    g.editItem(g.item(0, 1));
    auto* cb = g.findChild<QComboBox*>();
    QVERIFY(cb != nullptr);
    QCOMPARE(cb->count(), 2);
    QCOMPARE(cb->currentText(), QString("Holding Register"));
    cb->setCurrentIndex(0);
    QTest::keyClick(cb, Qt::Key_Return);
    QTRY_COMPARE(QString::fromStdString(g.Cells(2, 1)), QString("Coil"));
  }

  // An editable drop-down column: its items are offered, a typed text that is
  // no item is kept as typed, and both are reported as a drop-down change.
  void combo_edit_column_takes_items_and_typed_text() {
    TGrid g(3, 3);
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.Set_Column_Editor(1, Col_Editor::Combo_Edit);
    g.Set_Combo_Items(1, {"Public", "Private"});
    QCOMPARE(g.Column_Editor(1), Col_Editor::Combo_Edit);
    std::vector<std::string> changes;
    g.On_Combo_Change = [&](plat::Grid_Model&, int col, int row, int index, const std::string& text) {
      changes.push_back(std::to_string(col) + "," + std::to_string(row) + ":" + std::to_string(index) + "=" + text);
    };
    g.Set_Cells(1, 1, "plant7");
    g.setCurrentCell(0, 0);
    g.editItem(g.item(0, 0));
    auto* cb = g.findChild<QComboBox*>("Combo_Edit");
    QVERIFY(cb != nullptr);
    QVERIFY(cb->isEditable());
    QCOMPARE(cb->count(), 2);
    QCOMPARE(cb->currentText(), QString("plant7"));  // a text that is no item is shown as it is
    cb->setCurrentIndex(1);
    QTest::keyClick(cb, Qt::Key_Return);
    QTRY_COMPARE(QString::fromStdString(g.Cells(1, 1)), QString("Private"));
    QTest::qWait(20);

    g.setCurrentCell(1, 0);
    g.editItem(g.item(1, 0));
    cb = g.findChild<QComboBox*>("Combo_Edit");
    QVERIFY(cb != nullptr);
    cb->lineEdit()->selectAll();
    QTest::keyClicks(cb->lineEdit(), "priv");  // typed text is not completed to an item
    QTest::keyClick(cb, Qt::Key_Return);
    QTRY_COMPARE(QString::fromStdString(g.Cells(1, 2)), QString("priv"));
    QCOMPARE(changes, (std::vector<std::string>{"1,1:1=Private", "1,2:-1=priv"}));
    QCOMPARE(g.Combo_Items(1), (std::vector<std::string>{"Public", "Private"}));
  }

  void hidden_columns_and_hints() {
    TGrid g(5, 3);
    g.Set_Column_Hidden(3, true);
    QVERIFY(g.isColumnHidden(2));
    QVERIFY(g.Column_Hidden(3));
    QCOMPARE(g.Visible_Col_Count(), 4);
    QCOMPARE(g.Display_To_Real(3), 4);
    g.Set_Cells(3, 1, "kept");
    QCOMPARE(QString::fromStdString(g.Cells(3, 1)), QString("kept"));
    g.Set_Column_Hint(2, "Enable the rule");
    QCOMPARE(g.horizontalHeaderItem(1)->toolTip(), QString("Enable the rule"));
    QCOMPARE(QString::fromStdString(g.Column_Hint(2)), QString("Enable the rule"));
  }

  void current_cell_and_colours() {
    TGrid g(4, 4);
    QCOMPARE(g.Col(), 0);
    QCOMPARE(g.Row(), 0);
    g.Set_Current(3, 2);
    QCOMPARE(g.currentColumn(), 2);
    QCOMPARE(g.currentRow(), 1);
    QCOMPARE(g.Col(), 3);
    QCOMPARE(g.Row(), 2);
    g.Set_Cell_Colour(1, 1, 0x00FF00);
    QCOMPARE(g.Cell_Colour(1, 1), 0x00FF00);
    QCOMPARE(g.Cell_Colour(2, 1), -1);
    g.Set_Cell_Colour(1, 1, -1);
    QCOMPARE(g.Cell_Colour(1, 1), -1);
  }

  void table_functions_keep_columns_and_items_in_step() {
    TGrid g(4, 3);
    g.Set_Column_Editor(3, Col_Editor::Data_Check_Box);
    g.Set_Column_Read_Only(2, true);
    g.Set_Cells(3, 1, "Y");
    g.setRowCount(4);  // rows added by the table itself get items
    QVERIFY(g.item(3, 0) != nullptr);
    g.Set_Cells(1, 4, "new row");
    QCOMPARE(QString::fromStdString(g.Cells(1, 4)), QString("new row"));
    QVERIFY(g.Read_Only(2, 4));

    g.removeColumn(0);  // real column 1 goes, the others move left
    QCOMPARE(g.ColCount(), 3);
    QVERIFY(g.Column_Editor(2) == Col_Editor::Data_Check_Box);
    QCOMPARE(QString::fromStdString(g.Cells(2, 1)), QString("Y"));
    QVERIFY(g.Read_Only(1, 1));

    g.insertColumn(0);  // a new text column 1
    QCOMPARE(g.ColCount(), 4);
    QVERIFY(g.Column_Editor(1) == Col_Editor::Text);
    QVERIFY(g.Column_Editor(3) == Col_Editor::Data_Check_Box);
    g.Set_Cells(1, 2, "inserted");
    QCOMPARE(QString::fromStdString(g.Cells(1, 2)), QString("inserted"));

    delete g.takeItem(0, 0);  // a cell without item is refilled on use
    g.Set_Cells(1, 1, "again");
    QCOMPARE(QString::fromStdString(g.Cells(1, 1)), QString("again"));
  }

  void grid_without_fixed_column() {
    plat::TGrid g;
    g.Set_No_Fixed_Column();
    g.Set_ColCount(3);
    g.Set_RowCount(3);
    QVERIFY(!g.Has_Fixed_Column());
    QCOMPARE(g.columnCount(), 3);
    QCOMPARE(g.rowCount(), 2);
    g.Set_Cells(0, 0, "First");
    g.Set_Cells(0, 1, "a");
    g.Set_Cells(2, 2, "z");
    QCOMPARE(g.horizontalHeaderItem(0)->text(), QString("First"));
    QCOMPARE(g.item(0, 0)->text(), QString("a"));
    QCOMPARE(g.item(1, 2)->text(), QString("z"));
    QCOMPARE(QString::fromStdString(g.Cells(0, 1)), QString("a"));
    QVERIFY(!g.Read_Only(0, 1));
    g.Set_Read_Only(0, 1, true);
    QVERIFY(!(g.item(0, 0)->flags() & Qt::ItemIsEditable));
    g.Set_Current(0, 2);
    QCOMPARE(g.Col(), 0);
    QCOMPARE(g.Row(), 2);
    // A grid that already has columns keeps its fixed column.
    plat::TGrid h(3, 2);
    h.Set_No_Fixed_Column();
    QVERIFY(h.Has_Fixed_Column());
  }

  void cell_editors_buttons_styles_and_leaving() {
    plat::TGrid g;
    g.Set_No_Fixed_Column();
    g.Set_ColCount(2);
    g.Set_RowCount(4);
    g.Set_Cell_Editor_Handler([](int col, int row) {
      plat::Cell_Editor e;
      if (col != 1) return e;
      e.kind = row == 1 ? plat::Cell_Editor::Combo_List : row == 2 ? plat::Cell_Editor::Combo_Edit : plat::Cell_Editor::Text;
      e.items = {"Off", "On"};
      return e;
    });
    std::vector<std::string> left;
    g.On_Cell_Left = [&](plat::Grid_Model& grid, int col, int row, const std::string& text) {
      left.push_back(std::to_string(col) + "," + std::to_string(row) + "=" + text);
    };
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setCurrentCell(0, 1);
    g.editItem(g.item(0, 1));
    auto* list = g.findChild<QComboBox*>("Combo_List");
    QVERIFY(list);
    QVERIFY(!list->isEditable());
    QCOMPARE(list->count(), 2);
    list->setCurrentIndex(1);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(QString::fromStdString(g.Cells(1, 1)), QString("On"));
    QCOMPARE(left, (std::vector<std::string>{"1,1=On"}));
    QTest::qWait(20);
    g.setCurrentCell(1, 1);
    g.editItem(g.item(1, 1));
    auto* edit = g.findChild<QComboBox*>("Combo_Edit");
    QVERIFY(edit);
    QVERIFY(edit->isEditable());
    edit->setCurrentText("Maybe");
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(QString::fromStdString(g.Cells(1, 2)), QString("Maybe"));
    QCOMPARE(left.size(), size_t{2});

    g.Set_Cell_Font_Style(0, 3, plat::fsBold | plat::fsItalic);
    QCOMPARE(g.Cell_Font_Style(0, 3), plat::fsBold | plat::fsItalic);
    g.Set_Cell_Font_Style(0, 3, plat::fsPlain);
    QCOMPARE(g.Cell_Font_Style(0, 3), int(plat::fsPlain));

    int clicked_col = -1, clicked_row = -1;
    g.On_Button_Click = [&](plat::Grid_Model&, int col, int row) {
      clicked_col = col;
      clicked_row = row;
    };
    g.Set_Cell_Button(1, 3, "Go");
    QVERIFY(g.Has_Cell_Button(1, 3));
    QCOMPARE(QString::fromStdString(g.Cell_Button_Caption(1, 3)), QString("Go"));
    auto* b = qobject_cast<QPushButton*>(g.cellWidget(2, 1));
    QVERIFY(b);
    b->click();
    QCOMPARE(clicked_col, 1);
    QCOMPARE(clicked_row, 3);
    g.Remove_Cell_Button(1, 3);
    QVERIFY(!g.Has_Cell_Button(1, 3));
  }

  void double_click_reports_row_and_column() {
    TGrid g(4, 4);
    g.resize(400, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    std::vector<std::pair<int, int>> seen;
    g.On_Dbl_Click_Cell = [&](plat::Grid_Model&, int row, int col) { seen.push_back({row, col}); };
    QHeaderView* h = g.horizontalHeader();
    const QPoint p(h->sectionViewportPosition(1) + 5, h->height() / 2);
    QTest::mouseDClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(seen[0], std::make_pair(0, 2));
  }

  // The cell-editor handler wins over a drop-down column: one cell offers its
  // own items (the pick reports its index among them), a cell holding only
  // its own check box opens no editor.
  void cell_handler_wins_over_the_column_editor() {
    TGrid g(3, 4);
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.Set_Column_Editor(1, Col_Editor::Combo);
    g.Set_Combo_Items(1, {"A", "B"});
    g.Add_Check(2, 1, false);
    g.Set_Cell_Editor_Handler([](int col, int row) {
      plat::Cell_Editor e;
      if (col == 2) e.kind = plat::Cell_Editor::None;
      if (col == 1 && row == 2) e = {plat::Cell_Editor::Combo_List, {"x", "y", "z"}};
      return e;
    });
    std::vector<std::pair<int, std::string>> picks;
    g.On_Combo_Change = [&](plat::Grid_Model&, int, int, int index, const std::string& text) {
      picks.push_back({index, text});
    };
    g.setCurrentCell(1, 0);
    g.editItem(g.item(1, 0));
    auto* cb = g.findChild<QComboBox*>();
    QVERIFY(cb != nullptr);
    QCOMPARE(cb->count(), 3);
    cb->setCurrentIndex(2);
    QTest::keyClick(cb, Qt::Key_Return);
    QTRY_COMPARE(QString::fromStdString(g.Cells(1, 2)), QString("z"));
    QCOMPARE(picks, (std::vector<std::pair<int, std::string>>{{2, "z"}}));
    QTest::qWait(20);
    g.setCurrentCell(0, 0);
    g.editItem(g.item(0, 0));
    cb = g.findChild<QComboBox*>();
    QVERIFY(cb != nullptr);
    QCOMPARE(cb->count(), 2);  // the column's items elsewhere
    QTest::keyClick(cb, Qt::Key_Escape);
    QTest::qWait(20);
    g.setCurrentCell(0, 1);
    g.editItem(g.item(0, 1));
    QVERIFY(g.indexWidget(g.model()->index(0, 1)) == nullptr);
    QCOMPARE(g.Cells(2, 1), std::string());
  }
};

QTEST_MAIN(Tst_Grid)
#include "tst_grid.moc"
