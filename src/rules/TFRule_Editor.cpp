/*
 * Builds the rule-editor dialog from an Editor_Def: one grid per table (inside a tab widget when
 * there are several), a title panel and a bottom button strip, and routes every grid event and
 * button click to the Rule_Editor frame together with the index of the table concerned. The
 * constructor only creates the grids and hands them to the frame. Build must run once before the
 * window is shown, since it installs the handlers, calls the frame's Setup and applies the texts.
 * Each showing resets the cursor and the tab and asks the frame to load the descriptor's file. OK
 * closes the dialog only when the frame's Ok accepts.
 */
#include "rules/TFRule_Editor.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <algorithm>

#include "platform/Grid.h"
#include "platform/Window_Look.h"
#include "common/Grid_Rows.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

namespace {

// Height of the bottom strip; Build subtracts it and the title panel height from def.height to
// size the grid area.
constexpr int Button_Panel_Height = 40;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Creates one grid per table, each owned by the dialog. A table without a grid_name is named sga
// when it is the only table, and otherwise sga followed by its 1-based index, so three unnamed
// tables give sga1, sga2 and sga3.
std::vector<plat::TGrid*> Make_Grids(const rules::Editor_Def& def, QWidget* owner) {
  std::vector<plat::TGrid*> grids;
  for (size_t t = 0; t < def.tables.size(); ++t) {
    auto* g = new plat::TGrid(owner);
    const std::string& name = def.tables[t].grid_name;
    if (!name.empty())
      g->setObjectName(Q(name));
    else
      g->setObjectName(def.tables.size() == 1 ? QStringLiteral("sga") : QStringLiteral("sga%1").arg(t + 1));
    grids.push_back(g);
  }
  return grids;
}

// Converts the grid pointers to their model type for the frame's constructor. The order matches
// def.tables, so index t means table t everywhere in this file.
std::vector<plat::Grid_Model*> Models(const std::vector<plat::TGrid*>& grids) {
  return std::vector<plat::Grid_Model*>(grids.begin(), grids.end());
}

// True when any column is a check-box column or supplies per-cell items; only such tables get a
// cell-editor handler in Build.
bool Needs_Cell_Editors(const rules::Table_Def& table) {
  return std::any_of(table.columns.begin(), table.columns.end(), [](const rules::Column_Def& c) {
    return c.kind == rules::Col_Kind::Cell_Check || static_cast<bool>(c.cell_items);
  });
}

// A cell of a check-box column opens no editor (its box is the content); a
// list with items per cell offers the items of that cell.
plat::Cell_Editor Cell_Editor_Of(const rules::Table_Def& table, const plat::Grid_Model& grid, int col, int row) {
  // Out-of-range columns, and any column kind not handled below, get a default-constructed
  // Cell_Editor.
  if (col < 0 || static_cast<size_t>(col) >= table.columns.size()) return {};
  const rules::Column_Def& c = table.columns[static_cast<size_t>(col)];
  if (c.kind == rules::Col_Kind::Cell_Check) return {plat::Cell_Editor::None, {}};
  if (c.kind == rules::Col_Kind::List && c.cell_items)
    return {plat::Cell_Editor::Combo_List, rules::Cell_Items(table, grid, col, row)};
  return {};
}

}  // namespace

// grids_ is declared before editor_, so the grids exist when the frame is built from them. def is
// kept by reference, so the descriptor must outlive the dialog.
TFRule_Editor::TFRule_Editor(const rules::Editor_Def& def, QWidget* parent)
    : QDialog(parent), def_(def), grids_(Make_Grids(def, this)), editor_(def, Models(grids_)) {}

void TFRule_Editor::Build() {
  const rules::Editor_Def& def = def_;
  setObjectName(Q(def.instance));
  setModal(true);
  plat::Apply_Window_Look(this, def.width, def.height);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;

  // The grids fill the space between the title panel and the button strip; with def.height 400 a
  // grid is 360 minus the title panel height tall.
  const int grid_top = plat::Title_Panel_Height;
  const int grid_height = def.height - grid_top - Button_Panel_Height;
  // A single table sits directly in the dialog; several go into a tab widget, one tab per grid in
  // table order, whose captions Set_Lang fills in.
  if (grids_.size() == 1) {
    grids_[0]->setGeometry(0, grid_top, def.width, grid_height);
  } else {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, grid_top, def.width, grid_height);
    for (plat::TGrid* g : grids_) PageControl1->addTab(g, QString());
  }
  for (size_t t = 0; t < grids_.size(); ++t) {
    plat::TGrid& g = *grids_[t];
    const rules::Table_Def& table = def.tables[t];
    // The handlers below are assigned after Grid_Use_Events, so they take precedence over anything
    // it sets; tables without enter_jump are left with no key-press handler.
    Grid_Use_Events(g);
    if (!table.enter_jump) g.On_Key_Press = nullptr;
    const int ti = static_cast<int>(t);
    g.On_Check_Box_Change = [this, ti](plat::Grid_Model&, int col, int row, bool) {
      editor_.Check_Box_Changed(ti, col, row);
    };
    // Validation is hooked only when the table asks for it; the text and accept flag passed in are
    // ignored.
    if (table.on_cell_edited)
      g.On_Cell_Validate = [this, ti](plat::Grid_Model&, int col, int row, std::string&, bool&) {
        editor_.Cell_Edited(ti, col, row);
      };
    // The grid reports row before col; the frame takes col first, so the arguments are swapped
    // here.
    g.On_Dbl_Click_Cell = [this, ti](plat::Grid_Model&, int row, int col) { editor_.Cell_Dbl_Click(ti, col, row); };
    g.On_Combo_Change = [this, ti](plat::Grid_Model&, int col, int row, int, const std::string& item) {
      editor_.Cell_Picked(ti, col, row, item);
    };
    if (Needs_Cell_Editors(table)) {
      plat::TGrid* grid = &g;
      // Captures the table by reference into def_ and the grid by pointer, both living as long as
      // the dialog.
      g.Set_Cell_Editor_Handler([&table, grid](int col, int row) { return Cell_Editor_Of(table, *grid, col, row); });
    }
  }

  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("P_Button"));
  panel->setGeometry(0, def.height - Button_Panel_Height, def.width, Button_Panel_Height);
  // No button is auto-default, so giving one the focus does not make it the dialog's default
  // button.
  auto button = [panel](const char* name) {
    auto* b = new QPushButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
  };
  Btn_OK = button("Btn_OK");
  Btn_Cancel = button("Btn_Cancel");
  Btn_DelRow = button("Btn_DelRow");
  Btn_InsRow = button("Btn_InsRow");
  Btn_CopyRow = button("Btn_CopyRow");
  Btn_PasteRow = button("Btn_PasteRow");
  // OK and Cancel at the left, the row commands at the right.
  const int w = 100, h = 28, gap = 6, y = 6;
  Btn_OK->setGeometry(gap, y, w, h);
  Btn_Cancel->setGeometry(gap * 2 + w, y, w, h);
  std::vector<QPushButton*> row_buttons = {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
  // The move buttons are created only with move_buttons, so Btn_MoveUp and Btn_MoveDown stay null
  // otherwise, which Set_Lang checks.
  if (def.move_buttons) {
    Btn_MoveUp = button("Btn_MoveUp");
    Btn_MoveDown = button("Btn_MoveDown");
    row_buttons.push_back(Btn_MoveUp);
    row_buttons.push_back(Btn_MoveDown);
    connect(Btn_MoveUp, &QPushButton::clicked, this, [this] { editor_.Move_Row(Active_Table(), true); });
    connect(Btn_MoveDown, &QPushButton::clicked, this, [this] { editor_.Move_Row(Active_Table(), false); });
  }
  for (const rules::Editor_Button& extra : def.extra_buttons) {
    QPushButton* b = button(extra.name.c_str());
    Extra_Buttons.push_back(b);
    row_buttons.push_back(b);
    // Runs the descriptor's callback, if any, with the frame and the active table; the lambda
    // refers to the entry inside def_, so def_.extra_buttons must not change while the dialog
    // exists.
    connect(b, &QPushButton::clicked, this, [this, &extra] {
      if (extra.run) extra.run(editor_, Active_Table());
    });
  }
  const int n = static_cast<int>(row_buttons.size());
  // Lays the row buttons from the right edge in list order: with width 600 and four buttons, the
  // first starts at 600 - 4*106 = 176 and the last at 494, ending 6 pixels short of the edge.
  for (int i = 0; i < n; ++i) row_buttons[static_cast<size_t>(i)]->setGeometry(def.width - (n - i) * (w + gap), y, w, h);

  connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(Btn_DelRow, &QPushButton::clicked, this, [this] { editor_.Delete_Row(Active_Table()); });
  connect(Btn_InsRow, &QPushButton::clicked, this, [this] { editor_.Insert_Row(Active_Table()); });
  connect(Btn_CopyRow, &QPushButton::clicked, this, [this] { editor_.Copy_Row(Active_Table()); });
  connect(Btn_PasteRow, &QPushButton::clicked, this, [this] { editor_.Paste_Row(Active_Table()); });

  // Setup runs only after every grid handler is installed; column maximum lengths follow it, only
  // for columns with a positive max_chars.
  editor_.Setup();
  for (size_t t = 0; t < grids_.size(); ++t) {
    const std::vector<rules::Column_Def>& columns = def.tables[t].columns;
    for (size_t c = 0; c < columns.size(); ++c)
      if (columns[c].max_chars > 0) grids_[t]->Set_Column_Max_Chars(static_cast<int>(c), columns[c].max_chars);
  }
  Set_Lang();
}

// Without tabs there is only table 0.
int TFRule_Editor::Active_Table() const { return PageControl1 ? PageControl1->currentIndex() : 0; }

void TFRule_Editor::Set_Lang() {
  // Takes the text for the caption's entry and for the entry after it.
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(def_.caption), Txt(def_.caption + 1));
  QPushButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
  // The six fixed buttons take caption and hint by index 0 to 5 in the order of this array, which
  // must match what Button_Caption and Button_Hint expect.
  for (int i = 0; i < 6; ++i) {
    buttons[i]->setText(Q(rules::Button_Caption(def_, i)));
    buttons[i]->setToolTip(Q(rules::Button_Hint(def_, i)));
  }
  // The two move buttons are created together, so checking one covers both.
  if (Btn_MoveUp) {
    Btn_MoveUp->setText(QStringLiteral("Move Up"));
    Btn_MoveDown->setText(QStringLiteral("Move Down"));
  }
  for (size_t i = 0; i < Extra_Buttons.size(); ++i) {
    Extra_Buttons[i]->setText(Q(Txt(def_.extra_buttons[i].caption)));
    Extra_Buttons[i]->setToolTip(Q(Txt(def_.extra_buttons[i].hint)));
  }
  if (PageControl1)
    for (size_t t = 0; t < def_.tables.size(); ++t)
      PageControl1->setTabText(static_cast<int>(t), Q(Txt(def_.tables[t].tab_text)));
  editor_.Set_Lang();
}

void TFRule_Editor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from minimised: keep the edits
  // On a non-spontaneous show each grid returns to its first cell before the frame loads from the
  // descriptor's file name, or from an empty name when def_.file is unset.
  for (plat::TGrid* g : grids_) g->setCurrentCell(0, 0);
  if (PageControl1) PageControl1->setCurrentIndex(0);  // the first table is active at each showing
  editor_.Show(def_.file ? def_.file() : std::string());
}

void TFRule_Editor::Btn_OKClick() {
  // The dialog stays open when Ok returns false; the file name is chosen as in showEvent.
  if (editor_.Ok(def_.file ? def_.file() : std::string())) accept();
}
