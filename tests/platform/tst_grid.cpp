// The grid widget: the same cell interface as the plain grid, shown in a
// table whose header row and row-number column are row 0 and column 0.

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/Qt_Test_Main.h"
#include "platform/Grid.h"
#include "platform/Grid_Table.h"

using plat::Col_Editor;
using plat::TGrid;

namespace {
// What the view shows and does for data cell (col, row) of the grid.
QVariant Shown(const TGrid& g, int col, int row, int role = Qt::DisplayRole) { return g.Cell_Index(col, row).data(role); }
// Gives the check state as an int: Qt::Checked is 2 and Qt::Unchecked 0. A cell with no
// check-state role yields an invalid QVariant, whose toInt is also 0, so callers that need to tell
// "no box" from "unticked" test isValid on Shown instead.
int Box(const TGrid& g, int col, int row) { return Shown(g, col, row, Qt::CheckStateRole).toInt(); }
bool Editable(const TGrid& g, int col, int row) { return g.Cell_Index(col, row).flags() & Qt::ItemIsEditable; }
// The user ticks or unticks the box of a cell, as a click on it does.
void Click_Box(TGrid& g, int col, int row, Qt::CheckState state) {
  // Goes through the model's setData with the check-state role, the same path a view click takes.
  // The grid must then turn the tick into its own cell state.
  g.model()->setData(g.Cell_Index(col, row), state, Qt::CheckStateRole);
}
// Makes the cell current first, as a user's click would, and only then asks the view to open the
// editor on that cell's model index.
void Open_Editor(TGrid& g, int col, int row) {
  g.Set_Current(col, row);
  g.edit(g.Cell_Index(col, row));
}
}  // namespace

// Each private slot is one QtTest case. Grid coordinates count the header row and the number
// column, so TGrid(c, r) shows c-1 view columns and r-1 view rows, and grid cell (col, row) is
// view cell (col-1, row-1).
class Tst_Grid : public QObject {
  Q_OBJECT
 private slots:
  void header_row_and_number_column() {
    TGrid g(4, 3);
    // Four grid columns less the number column give 3 view columns; three grid rows less the
    // header row give 2 view rows.
    QCOMPARE(g.rowCount(), 2);
    QCOMPARE(g.columnCount(), 3);
    g.Set_Cells(2, 0, "Address");
    g.Set_Cells(0, 2, "2");
    g.Set_Cells(3, 1, "cell");
    // Grid cell (2, 0) is the header row, shown as horizontal section 2-1 = 1; grid cell (0, 2) is
    // the number column, shown as vertical section 1.
    QCOMPARE(g.model()->headerData(1, Qt::Horizontal).toString(), QString("Address"));
    QCOMPARE(g.model()->headerData(1, Qt::Vertical).toString(), QString("2"));
    QCOMPARE(g.model()->headerData(0, Qt::Vertical).toString(), QString("1"));  // a row number never set
    QCOMPARE(Shown(g, 3, 1).toString(), QString("cell"));
    QCOMPARE(QString::fromStdString(g.Cells(2, 0)), QString("Address"));
    QCOMPARE(QString::fromStdString(g.Cells(0, 2)), QString("2"));
    // Cells of the number column and of the header row are reported read-only.
    QVERIFY(g.Read_Only(0, 1));
    QVERIFY(g.Read_Only(1, 0));
  }

  void data_check_box_column_holds_y_and_n() {
    TGrid g(3, 4);
    g.Set_Cells(1, 1, "Y");
    g.Set_Cells(1, 2, "N");
    // The editor is set after the texts, so cells already holding "Y" or "N" are shown as ticked
    // or unticked from that moment.
    g.Set_Column_Editor(1, Col_Editor::Data_Check_Box);
    QCOMPARE(QString::fromStdString(g.Cells(1, 1)), QString("Y"));
    QCOMPARE(Box(g, 1, 1), int(Qt::Checked));
    QCOMPARE(Box(g, 1, 2), int(Qt::Unchecked));
    // The box replaces text editing: the cell carries no editable flag.
    QVERIFY(!Editable(g, 1, 1));
    QVERIFY(!g.Has_Check(1, 1));  // a column editor, not a cell's own box

    // The user ticks row 2 and unticks row 1: the texts follow.
    Click_Box(g, 1, 2, Qt::Checked);
    Click_Box(g, 1, 1, Qt::Unchecked);
    QCOMPARE(QString::fromStdString(g.Cells(1, 2)), QString("Y"));
    QCOMPARE(QString::fromStdString(g.Cells(1, 1)), QString("N"));
    QCOMPARE(QString::fromStdString(g.Cells(1, 3)), QString(""));  // never ticked

    // Back to a text column, the cell shows its stored text again and no longer answers the
    // check-state role.
    g.Set_Column_Editor(1, Col_Editor::Text);
    QCOMPARE(Shown(g, 1, 1).toString(), QString("N"));
    QVERIFY(!Shown(g, 1, 1, Qt::CheckStateRole).isValid());
  }

  void cell_check_boxes_keep_their_text() {
    TGrid g(3, 3);
    g.Set_Cells(2, 1, "label");
    // A cell's own box is added beside its text; the text is neither replaced nor turned into "Y"
    // or "N".
    g.Add_Check(2, 1, true);
    QVERIFY(g.Has_Check(2, 1));
    QVERIFY(g.Checked(2, 1));
    QCOMPARE(QString::fromStdString(g.Cells(2, 1)), QString("label"));
    Click_Box(g, 2, 1, Qt::Unchecked);  // the user unticks it
    QVERIFY(!g.Checked(2, 1));
    g.Remove_Check(2, 1);
    QVERIFY(!g.Has_Check(2, 1));
    QVERIFY(!Shown(g, 2, 1, Qt::CheckStateRole).isValid());
    QCOMPARE(Shown(g, 2, 1).toString(), QString("label"));
  }

  void read_only_cells_and_columns() {
    TGrid g(4, 3);
    // The column flag covers every row of grid column 2, while the cell flag covers only (3, 1);
    // (3, 2) stays editable.
    g.Set_Column_Read_Only(2, true);
    g.Set_Read_Only(3, 1, true);
    QVERIFY(!Editable(g, 2, 1));
    QVERIFY(!Editable(g, 2, 2));
    QVERIFY(!Editable(g, 3, 1));
    QVERIFY(Editable(g, 3, 2));
    // Rows added later take the column's flag.
    g.Set_RowCount(5);
    // Growing from 3 to 5 rows adds rows 3 and 4. Row 4 is read-only only because column 2 is, and
    // clearing the column flag frees it again.
    QVERIFY(g.Read_Only(2, 4));
    QVERIFY(!Editable(g, 2, 4));
    g.Set_Column_Read_Only(2, false);
    QVERIFY(Editable(g, 2, 4));
  }

  void combo_column_offers_its_items() {
    TGrid g(3, 3);
    // The grid is shown and exposed so that edit() can create a real QComboBox editor that
    // findChild can reach.
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.Set_Column_Editor(2, Col_Editor::Combo);
    g.Set_Combo_Items(2, {"Coil", "Holding Register"});
    g.Set_Cells(2, 1, "Holding Register");
    Open_Editor(g, 2, 1);
    auto* cb = g.findChild<QComboBox*>();
    QVERIFY(cb != nullptr);
    QCOMPARE(cb->count(), 2);
    QCOMPARE(cb->currentText(), QString("Holding Register"));
    cb->setCurrentIndex(0);
    // Return commits the editor. The cell text is then polled with QTRY because the new value may
    // arrive only after queued events.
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
    // Each change is recorded as "col,row:index=text". The index is the item's position, or -1 for
    // typed text that matches no item.
    g.On_Combo_Change = [&](plat::Grid_Model&, int col, int row, int index, const std::string& text) {
      changes.push_back(std::to_string(col) + "," + std::to_string(row) + ":" + std::to_string(index) + "=" + text);
    };
    g.Set_Cells(1, 1, "plant7");
    Open_Editor(g, 1, 1);
    auto* cb = g.findChild<QComboBox*>("Combo_Edit");
    QVERIFY(cb != nullptr);
    QVERIFY(cb->isEditable());
    QCOMPARE(cb->count(), 2);
    QCOMPARE(cb->currentText(), QString("plant7"));  // a text that is no item is shown as it is
    cb->setCurrentIndex(1);
    QTest::keyClick(cb, Qt::Key_Return);
    QTRY_COMPARE(QString::fromStdString(g.Cells(1, 1)), QString("Private"));
    // The old editor must be gone before the next one opens, or findChild could return the closed
    // editor instead of the new one.
    QTRY_VERIFY(g.findChild<QComboBox*>() == nullptr);  // the closed editor is gone

    Open_Editor(g, 1, 2);
    cb = g.findChild<QComboBox*>("Combo_Edit");
    QVERIFY(cb != nullptr);
    // Selecting the whole line first makes the typed letters replace the cell text instead of
    // adding to it.
    cb->lineEdit()->selectAll();
    QTest::keyClicks(cb->lineEdit(), "priv");  // typed text is not completed to an item
    QTest::keyClick(cb, Qt::Key_Return);
    QTRY_COMPARE(QString::fromStdString(g.Cells(1, 2)), QString("priv"));
    QCOMPARE(changes, (std::vector<std::string>{"1,1:1=Private", "1,2:-1=priv"}));
    // Typed text is stored only in the cell and never joins the column's item list.
    QCOMPARE(g.Combo_Items(1), (std::vector<std::string>{"Public", "Private"}));
  }

  void hidden_columns_and_hints() {
    TGrid g(5, 3);
    // Grid column 3 is view column 3-1 = 2, which the view hides.
    g.Set_Column_Hidden(3, true);
    QVERIFY(g.isColumnHidden(2));
    QVERIFY(g.Column_Hidden(3));
    QCOMPARE(g.Visible_Col_Count(), 4);
    // Counting only visible columns, display position 3 skips hidden grid column 3 and lands on
    // grid column 4.
    QCOMPARE(g.Display_To_Real(3), 4);
    // A hidden column still keeps and returns its cell texts.
    g.Set_Cells(3, 1, "kept");
    QCOMPARE(QString::fromStdString(g.Cells(3, 1)), QString("kept"));
    g.Set_Column_Hint(2, "Enable the rule");
    // A column hint is shown as the tooltip of that column's header section, one less than the
    // grid column.
    QCOMPARE(g.model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Enable the rule"));
    QCOMPARE(QString::fromStdString(g.Column_Hint(2)), QString("Enable the rule"));
  }

  void current_cell_and_colours() {
    TGrid g(4, 4);
    // Before any cell is made current, both Col and Row report 0.
    QCOMPARE(g.Col(), 0);
    QCOMPARE(g.Row(), 0);
    g.Set_Current(3, 2);
    QCOMPARE(g.currentColumn(), 2);
    QCOMPARE(g.currentRow(), 1);
    QCOMPARE(g.Col(), 3);
    QCOMPARE(g.Row(), 2);
    // The colour is a 0xRRGGBB value given to the view as a background brush. Setting -1 removes
    // the colour again, and a cell never coloured also reports -1.
    g.Set_Cell_Colour(1, 1, 0x00FF00);
    QCOMPARE(g.Cell_Colour(1, 1), 0x00FF00);
    QCOMPARE(Shown(g, 1, 1, Qt::BackgroundRole).value<QBrush>().color(), QColor(0x00FF00));
    QCOMPARE(g.Cell_Colour(2, 1), -1);
    g.Set_Cell_Colour(1, 1, -1);
    QCOMPARE(g.Cell_Colour(1, 1), -1);
  }

  void table_functions_keep_columns_and_items_in_step() {
    TGrid g(4, 3);
    g.Set_Column_Editor(3, Col_Editor::Data_Check_Box);
    g.Set_Column_Read_Only(2, true);
    g.Set_Cells(3, 1, "Y");
    // Model row 2 is grid row 3. Two rows are inserted there, so the count grows from 3 to 5, and
    // new row 4 takes read-only from column 2.
    QVERIFY(g.model()->insertRows(2, 2));  // rows added through the model's own call
    QCOMPARE(g.RowCount(), 5);
    g.Set_Cells(1, 4, "new row");
    QCOMPARE(QString::fromStdString(g.Cells(1, 4)), QString("new row"));
    QVERIFY(g.Read_Only(2, 4));

    g.Set_Cells(0, 1, "1");
    g.Set_Cells(0, 2, "two");
    // Model row 0 is grid row 1, so the insert pushes rows 1 to 4 down by one: "Y" moves to (3,
    // 2), the captions to rows 2 and 3, and "new row" to row 5.
    QVERIFY(g.model()->insertRows(0, 1));  // a row in the middle: the cells move down with their states
    QCOMPARE(QString::fromStdString(g.Cells(3, 2)), QString("Y"));
    QCOMPARE(QString::fromStdString(g.Cells(0, 2)), QString("1"));  // row captions move with their rows
    QCOMPARE(QString::fromStdString(g.Cells(0, 3)), QString("two"));
    QCOMPARE(QString::fromStdString(g.Cells(0, 1)), QString());
    QCOMPARE(QString::fromStdString(g.Cells(1, 5)), QString("new row"));
    QVERIFY(g.model()->removeRows(0, 1));
    QCOMPARE(QString::fromStdString(g.Cells(3, 1)), QString("Y"));

    // Model column 0 is grid column 1. Removing it moves the check-box column from 3 to 2 and the
    // read-only column from 2 to 1.
    QVERIFY(g.model()->removeColumns(0, 1));  // real column 1 goes, the others move left
    QCOMPARE(g.ColCount(), 3);
    QVERIFY(g.Column_Editor(2) == Col_Editor::Data_Check_Box);
    QCOMPARE(QString::fromStdString(g.Cells(2, 1)), QString("Y"));
    QVERIFY(g.Read_Only(1, 1));

    // An inserted column starts as a plain text column, and the columns after it shift right with
    // their editors.
    QVERIFY(g.model()->insertColumns(0, 1));  // a new text column 1
    QCOMPARE(g.ColCount(), 4);
    QVERIFY(g.Column_Editor(1) == Col_Editor::Text);
    QVERIFY(g.Column_Editor(3) == Col_Editor::Data_Check_Box);
    g.Set_Cells(1, 2, "inserted");
    QCOMPARE(QString::fromStdString(g.Cells(1, 2)), QString("inserted"));
  }

  void grid_without_fixed_column() {
    plat::TGrid g;
    // The fixed column is dropped before any column exists. All 3 grid columns then become view
    // columns, while row 0 stays the header row.
    g.Set_No_Fixed_Column();
    g.Set_ColCount(3);
    g.Set_RowCount(3);
    QVERIFY(!g.Has_Fixed_Column());
    QCOMPARE(g.columnCount(), 3);
    QCOMPARE(g.rowCount(), 2);
    g.Set_Cells(0, 0, "First");
    g.Set_Cells(0, 1, "a");
    g.Set_Cells(2, 2, "z");
    // With no number column, grid column 0 is horizontal section 0 and its cells are ordinary
    // editable data.
    QCOMPARE(g.model()->headerData(0, Qt::Horizontal).toString(), QString("First"));
    QCOMPARE(Shown(g, 0, 1).toString(), QString("a"));
    QCOMPARE(Shown(g, 2, 2).toString(), QString("z"));
    QCOMPARE(QString::fromStdString(g.Cells(0, 1)), QString("a"));
    QVERIFY(!g.Read_Only(0, 1));
    g.Set_Read_Only(0, 1, true);
    QVERIFY(!Editable(g, 0, 1));
    g.Set_Current(0, 2);
    QCOMPARE(g.Col(), 0);
    QCOMPARE(g.Row(), 2);
    // A grid that already has columns keeps its fixed column.
    plat::TGrid h(3, 2);
    // The call is made after h already has columns, so h keeps its number column.
    h.Set_No_Fixed_Column();
    QVERIFY(h.Has_Fixed_Column());
  }

  void cell_editors_buttons_styles_and_leaving() {
    plat::TGrid g;
    g.Set_No_Fixed_Column();
    g.Set_ColCount(2);
    g.Set_RowCount(4);
    // The handler chooses an editor per cell: a fixed list in row 1 of column 1, editable text
    // with items in row 2, plain text elsewhere in column 1. For other columns it returns a
    // default Cell_Editor unchanged.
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
    Open_Editor(g, 1, 1);
    auto* list = g.findChild<QComboBox*>("Combo_List");
    QVERIFY(list);
    QVERIFY(!list->isEditable());
    QCOMPARE(list->count(), 2);
    list->setCurrentIndex(1);
    QTest::keyClick(list, Qt::Key_Return);
    // processEvents lets the commit and the leave report run before the cell and the record are
    // checked.
    QCoreApplication::processEvents();
    QCOMPARE(QString::fromStdString(g.Cells(1, 1)), QString("On"));
    QCOMPARE(left, (std::vector<std::string>{"1,1=On"}));
    QTRY_VERIFY(g.findChild<QComboBox*>() == nullptr);  // the closed editor is gone
    Open_Editor(g, 1, 2);
    auto* edit = g.findChild<QComboBox*>("Combo_Edit");
    QVERIFY(edit);
    QVERIFY(edit->isEditable());
    // "Maybe" is not among the items; the editable box keeps it as typed, and leaving the cell
    // adds a second record.
    edit->setCurrentText("Maybe");
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(QString::fromStdString(g.Cells(1, 2)), QString("Maybe"));
    QCOMPARE(left.size(), size_t{2});

    // Font styles are bit flags combined with |. Setting fsPlain clears them, and the int cast
    // makes both sides of the compare the same type.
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
    // The button caption is served through the grid's own Button_Role as well as through
    // Cell_Button_Caption.
    QCOMPARE(Shown(g, 1, 3, plat::Grid_Table::Button_Role).toString(), QString("Go"));
    // A click on the cell clicks its button; the cell opens no editor.
    const QRect cell = g.visualRect(g.Cell_Index(1, 3));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(clicked_col, 1);
    QCOMPARE(clicked_row, 3);
    // The click timers are left to run out, so an editor that the click might open later would
    // already be there when indexWidget is checked.
    testsupport::Let_Click_Timers_Pass();
    QVERIFY(g.indexWidget(g.Cell_Index(1, 3)) == nullptr);
    // Space on the button's cell clicks it too.
    clicked_row = -1;
    g.Set_Current(1, 3);
    // Space on the current cell fires the button too; clicked_row was reset so that only this key
    // press can set it back to 3.
    QTest::keyClick(&g, Qt::Key_Space);
    QCOMPARE(clicked_row, 3);
    // A second Set_Cell_Button on the same cell replaces the caption.
    g.Set_Cell_Button(1, 3, "Stop");
    QCOMPARE(QString::fromStdString(g.Cell_Button_Caption(1, 3)), QString("Stop"));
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
    // The point is 5 pixels inside horizontal section 1, at half the header's height.
    const QPoint p(h->sectionViewportPosition(1) + 5, h->height() / 2);
    QTest::mouseDClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QCOMPARE(seen.size(), size_t(1));
    // The handler gets (row, col): row 0 is the header row, and section 1 is grid column 1+1 = 2.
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
      // Only cell (1, 2) gets its own list of three items. Column 1's other cells get a default
      // Cell_Editor, so the column's "A" and "B" apply to them.
      if (col == 1 && row == 2) e = {plat::Cell_Editor::Combo_List, {"x", "y", "z"}};
      return e;
    });
    std::vector<std::pair<int, std::string>> picks;
    g.On_Combo_Change = [&](plat::Grid_Model&, int, int, int index, const std::string& text) {
      picks.push_back({index, text});
    };
    Open_Editor(g, 1, 2);
    auto* cb = g.findChild<QComboBox*>();
    QVERIFY(cb != nullptr);
    QCOMPARE(cb->count(), 3);
    cb->setCurrentIndex(2);
    QTest::keyClick(cb, Qt::Key_Return);
    QTRY_COMPARE(QString::fromStdString(g.Cells(1, 2)), QString("z"));
    // The index reported is 2, the pick's place in the handler's own list, not in the column's
    // items.
    QCOMPARE(picks, (std::vector<std::pair<int, std::string>>{{2, "z"}}));
    QTRY_VERIFY(g.findChild<QComboBox*>() == nullptr);  // the closed editor is gone
    Open_Editor(g, 1, 1);
    cb = g.findChild<QComboBox*>();
    QVERIFY(cb != nullptr);
    QCOMPARE(cb->count(), 2);  // the column's items elsewhere
    // Escape closes the editor without storing anything.
    QTest::keyClick(cb, Qt::Key_Escape);
    QTRY_VERIFY(g.findChild<QComboBox*>() == nullptr);  // the closed editor is gone
    // The handler gives column 2 the kind None, so opening cell (2, 1), which holds only its own
    // box, leaves no editor widget and keeps its text empty.
    Open_Editor(g, 2, 1);
    QVERIFY(g.indexWidget(g.Cell_Index(2, 1)) == nullptr);
    QCOMPARE(g.Cells(2, 1), std::string());
  }
};

ARBOLYN_QTEST_MAIN(Tst_Grid)
#include "tst_grid.moc"
