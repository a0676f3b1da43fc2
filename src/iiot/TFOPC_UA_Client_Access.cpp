/*
 * Builds the OPC UA client dialog: a vertical splitter with the server table and its add, modify,
 * delete and scan buttons above, and below it a tab widget holding the read and write variable
 * grids plus a bar of row and OK buttons. The widget events are handed to editor_, which is bound
 * to the three grids at construction and does the editing. Quietly sets quiet_ around editor
 * calls, so the server table's currentCellChanged raised by the editor's own changes does not call
 * Select_Server_Row again. The server and scan dialogs are reached through the Server_Window and
 * Scan_Windows callables. Each non-spontaneous show passes OPC_UA_Client_File to editor_.Show, and
 * OK closes only when editor_.Ok with that file succeeds.
 */
#include "iiot/TFOPC_UA_Client_Access.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QString>
#include <QTabWidget>

#include "iiot/TFOPC_UA_Add_Server.h"
#include "iiot/TFOPC_UA_Scan_Server.h"
#include "iiot/TFOPC_UA_Scan_Server_Min_Max_Vars.h"
#include "platform/Grid.h"
#include "platform/Window_Look.h"
#include "common/Grid_Rows.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

// The program-wide instance pointer, null until an instance is assigned to it.
TFOPC_UA_Client_Access* FOPC_UA_Client_Access = nullptr;

namespace {

// Dialog size in pixels; Width also sets the table widths and the right-aligned button positions.
constexpr int Width = 1150;
constexpr int Height = 660;
constexpr int Bar_Height = 40;     // a panel's title and button bar
constexpr int Server_Panel = 200;  // first height of the server panel

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Auto-default is off, so no button becomes the dialog's default when it takes focus. Every button
// is 28 px high and by default 96 px wide.
QPushButton* Button(QWidget* parent, const char* name, int x, int y, int w = 96) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  b->setGeometry(x, y, w, 28);
  return b;
}

QLabel* Panel_Title(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setGeometry(8, 10, 300, 20);
  return l;
}

}  // namespace

// editor_ keeps references to the three grids, so the grids must be created first. The header
// declares the grid pointers before editor_, which gives this order of initialisation.
TFOPC_UA_Client_Access::TFOPC_UA_Client_Access(QWidget* parent)
    : QDialog(parent),
      ACG_OPC_UA_Server(new plat::TGrid),
      ACG_OPC_UA_Var_R(new plat::TGrid),
      ACG_OPC_UA_Var_W(new plat::TGrid),
      editor_(*ACG_OPC_UA_Server, *ACG_OPC_UA_Var_R, *ACG_OPC_UA_Var_W) {
  setObjectName(QStringLiteral("FOPC_UA_Client_Access"));
  setModal(true);
  plat::Apply_Window_Look(this, Width, Height);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;

  Splitter = new QSplitter(Qt::Vertical, this);
  Splitter->setObjectName(QStringLiteral("Splitter1"));
  // The splitter fills the whole window below the title panel.
  Splitter->setGeometry(0, plat::Title_Panel_Height, Width, Height - plat::Title_Panel_Height);
  Splitter->setChildrenCollapsible(false);

  // Servers: title and commands above the table.
  P_OPC_UA_Server_List = new QWidget;
  P_OPC_UA_Server_List->setObjectName(QStringLiteral("P_OPC_UA_Server_List"));
  // Keeps at least 60 px of table under the title and button bar.
  P_OPC_UA_Server_List->setMinimumHeight(Bar_Height + 60);
  L_Server_List_Title = Panel_Title(P_OPC_UA_Server_List, "L_Server_List_Title");
  // The buttons are right-aligned in 102 px steps. With Width 1150, Add starts at x 742 and Scan
  // at 1048; each is 96 wide, leaving 6 px gaps.
  Btn_Add_Server = Button(P_OPC_UA_Server_List, "Btn_Add_Server", Width - 4 * 102, 6);
  Btn_Modify_Server = Button(P_OPC_UA_Server_List, "Btn_Modify_Server", Width - 3 * 102, 6);
  Btn_Delete_Server = Button(P_OPC_UA_Server_List, "Btn_Delete_Server", Width - 2 * 102, 6);
  Btn_Scan_Server = Button(P_OPC_UA_Server_List, "Btn_Scan_Server", Width - 102, 6);
  ACG_OPC_UA_Server->setParent(P_OPC_UA_Server_List);
  ACG_OPC_UA_Server->setObjectName(QStringLiteral("ACG_OPC_UA_Server"));
  ACG_OPC_UA_Server->Set_Row_Select(true);
  ACG_OPC_UA_Server->setSelectionMode(QAbstractItemView::SingleSelection);

  // Variables: title, the two pages, the buttons.
  P_OPC_UA_Var_List = new QWidget;
  P_OPC_UA_Var_List->setObjectName(QStringLiteral("P_OPC_UA_Var_List"));
  // Leaves room for two bars, the title at the top and the button bar at the bottom, plus 80 px of
  // grid.
  P_OPC_UA_Var_List->setMinimumHeight(2 * Bar_Height + 80);
  L_Variables_List_Title = Panel_Title(P_OPC_UA_Var_List, "L_Variables_List_Title");
  PC_OPC_UA_Vars = new QTabWidget(P_OPC_UA_Var_List);
  PC_OPC_UA_Vars->setObjectName(QStringLiteral("PC_OPC_UA_Vars"));
  ACG_OPC_UA_Var_R->setObjectName(QStringLiteral("ACG_OPC_UA_Var_R"));
  ACG_OPC_UA_Var_W->setObjectName(QStringLiteral("ACG_OPC_UA_Var_W"));
  // Tab index 0 is the read grid and 1 is the write grid. Active_Table returns this index to the
  // row commands.
  PC_OPC_UA_Vars->addTab(ACG_OPC_UA_Var_R, QString());
  PC_OPC_UA_Vars->addTab(ACG_OPC_UA_Var_W, QString());
  for (plat::TGrid* g : {ACG_OPC_UA_Var_R, ACG_OPC_UA_Var_W}) {
    Grid_Use_Events(*g);                               // Enter jump, double-click fit
    g->verticalHeader()->setSectionsClickable(true);  // a click on a row number selects the row
    g->installEventFilter(this);                      // focus in and out
  }
  // The button bar is placed by Place_Panels at the bottom of the variable panel.
  P_Button = new QWidget(P_OPC_UA_Var_List);
  QWidget* bar = P_Button;
  bar->setObjectName(QStringLiteral("P_Button"));
  Btn_OK = Button(bar, "Btn_OK", 6, 6);
  Btn_Cancel = Button(bar, "Btn_Cancel", 108, 6);
  Btn_AutoPosition = Button(bar, "Btn_AutoPosition", 240, 6);
  Btn_DelRow = Button(bar, "Btn_DelRow", Width - 4 * 102, 6);
  Btn_InsRow = Button(bar, "Btn_InsRow", Width - 3 * 102, 6);
  Btn_CopyRow = Button(bar, "Btn_CopyRow", Width - 2 * 102, 6);
  Btn_PasteRow = Button(bar, "Btn_PasteRow", Width - 102, 6);

  Splitter->addWidget(P_OPC_UA_Server_List);
  Splitter->addWidget(P_OPC_UA_Var_List);
  // The server panel starts at 200 px, and the variable panel takes the rest of the splitter's
  // height.
  Splitter->setSizes({Server_Panel, Height - plat::Title_Panel_Height - Server_Panel});
  // The panels lay out their tables whenever the splitter moves them.
  P_OPC_UA_Server_List->installEventFilter(this);
  P_OPC_UA_Var_List->installEventFilter(this);
  // Lays out once now, before any resize event has reached the filter.
  Place_Panels();

  // The server table: the Enable box toggles the server; a new current row
  // shows that server's variables; a double-click modifies the server under
  // it, or adds one outside every cell.
  ACG_OPC_UA_Server->On_Check_Box_Change = [this](plat::Grid_Model&, int, int row, bool state) {
    Quietly([&] { editor_.Server_Check_Box(row, state); });
  };
  connect(ACG_OPC_UA_Server, &plat::TGrid::currentCellChanged, this, [this](int row, int, int old_row, int) {
    // Ignored while quiet (the editor moved the cursor itself), when the row did not change, or
    // when there is no current row (-1).
    if (quiet_ || row == old_row || row < 0) return;
    // The editor receives the row shifted by one, so current row 0 is passed as 1.
    Quietly([&] { editor_.Select_Server_Row(row + 1); });
  });
  // Double-clicks arrive at the viewport, not at the grid, so the filter is installed there.
  ACG_OPC_UA_Server->viewport()->installEventFilter(this);

  connect(Btn_Add_Server, &QPushButton::clicked, this, [this] { Quietly([&] { editor_.Add_Server(Server_Window); }); });
  connect(Btn_Modify_Server, &QPushButton::clicked, this,
          [this] { Quietly([&] { editor_.Modify_Server(Server_Window); }); });
  connect(Btn_Delete_Server, &QPushButton::clicked, this, [this] { Quietly([&] { editor_.Delete_Server(); }); });
  connect(Btn_Scan_Server, &QPushButton::clicked, this, [this] { Scan_Server(); });
  connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(Btn_AutoPosition, &QPushButton::clicked, this, [this] { Btn_AutoPositionClick(); });
  connect(Btn_DelRow, &QPushButton::clicked, this, [this] { editor_.Delete_Row(Active_Table()); });
  connect(Btn_InsRow, &QPushButton::clicked, this, [this] { editor_.Insert_Row(Active_Table()); });
  connect(Btn_CopyRow, &QPushButton::clicked, this, [this] { editor_.Copy_Row(Active_Table()); });
  connect(Btn_PasteRow, &QPushButton::clicked, this, [this] { editor_.Paste_Row(Active_Table()); });

  // Reads the global dialog pointer at each call. It returns false while that dialog does not
  // exist, otherwise the result of its Edit.
  Server_Window = [](iiot::TOPC_UA_Server& server, int form_type) {
    return FOPC_UA_Add_Server && FOPC_UA_Add_Server->Edit(server, form_type);
  };
  Scan_Windows.limits = [](int& min, int& max) {
    return FOPC_UA_Scan_Server_Min_Max_Vars && FOPC_UA_Scan_Server_Min_Max_Vars->Ask(min, max);
  };
  Scan_Windows.scan = [](const iiot::OPC_UA_Scan_Request& request, std::vector<iiot::OPC_UA_Scan_Pick>& picks) {
    return FOPC_UA_Scan_Server && FOPC_UA_Scan_Server->Scan(request, picks);
  };

  // Setup fills the grids, so it runs quiet to keep the selection signal from reacting.
  Quietly([&] { editor_.Setup(); });
  Set_Lang();
}

// Restores the previous value rather than clearing it, so nested calls keep the outer quiet state.
// For example, an inner Quietly inside an outer one leaves quiet_ true until the outer call ends.
template <class F>
void TFOPC_UA_Client_Access::Quietly(F&& f) {
  const bool was = quiet_;
  quiet_ = true;
  f();
  quiet_ = was;
}

void TFOPC_UA_Client_Access::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(4700), Txt(4701));
  L_Server_List_Title->setText(Q(Txt(4702)));
  L_Variables_List_Title->setText(Q(Txt(4732)));
  QPushButton* server_buttons[] = {Btn_Add_Server, Btn_Modify_Server, Btn_Delete_Server, Btn_Scan_Server};
  // Server button i takes text 4703 + i and tooltip 4707 + i, in the array's order.
  for (int i = 0; i < 4; ++i) {
    server_buttons[i]->setText(Q(Txt(4703 + i)));
    server_buttons[i]->setToolTip(Q(Txt(4707 + i)));
  }
  QPushButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
  // The same pattern for the lower bar: text 4733 + i and tooltip 4739 + i.
  for (int i = 0; i < 6; ++i) {
    buttons[i]->setText(Q(Txt(4733 + i)));
    buttons[i]->setToolTip(Q(Txt(4739 + i)));
  }
  Btn_AutoPosition->setText(QStringLiteral("Auto Pos"));
  PC_OPC_UA_Vars->setTabText(0, QStringLiteral("Variables in Read"));
  PC_OPC_UA_Vars->setTabText(1, QStringLiteral("Variables in Write"));
  Quietly([&] { editor_.Set_Lang(); });
}

int TFOPC_UA_Client_Access::Active_Table() const { return PC_OPC_UA_Vars->currentIndex(); }

// A spontaneous show, such as a restore from minimised, keeps the state. Any other show resets to
// the read page and reloads the editor.
void TFOPC_UA_Client_Access::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from minimised: keep the edits
  PC_OPC_UA_Vars->setCurrentIndex(0);
  // The scan is offered only where the search program is installed.
  Btn_Scan_Server->setVisible(iiot::Search_Program_Present(Program_Folder));
  Quietly([&] {
    editor_.Show(OPC_UA_Client_File);
    // Both variable grids start at their first cell after the reload.
    ACG_OPC_UA_Var_R->setCurrentCell(0, 0);
    ACG_OPC_UA_Var_W->setCurrentCell(0, 0);
  });
}

// Focus changes on the variable grids are reported to the editor. A double-click on the server
// viewport is handled here and consumed. A resize of either panel re-places its contents. Every
// other event goes on to QDialog.
bool TFOPC_UA_Client_Access::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == ACG_OPC_UA_Var_R || watched == ACG_OPC_UA_Var_W) {
    const int table = watched == ACG_OPC_UA_Var_R ? iiot::OPC_UA_Read_Table : iiot::OPC_UA_Write_Table;
    if (type == QEvent::FocusIn) editor_.Enter_Table(table);
    if (type == QEvent::FocusOut) editor_.Exit_Table(table);
  } else if (watched == ACG_OPC_UA_Server->viewport() && type == QEvent::MouseButtonDblClick) {
    const auto* e = static_cast<QMouseEvent*>(event);
    // A valid index under the mouse means the double-click hit a cell, so that server is modified.
    // Empty space adds a new server.
    const bool on_cell = ACG_OPC_UA_Server->indexAt(e->position().toPoint()).isValid();
    Quietly([&] {
      if (on_cell)
        editor_.Modify_Server(Server_Window);
      else
        editor_.Add_Server(Server_Window);
    });
    // Consumed, so the grid does not also act on the double-click.
    return true;
  } else if ((watched == P_OPC_UA_Server_List || watched == P_OPC_UA_Var_List) && type == QEvent::Resize) {
    Place_Panels();
  }
  return QDialog::eventFilter(watched, event);
}

// Places each panel's contents inside its bars. For example, with a variable panel 400 high, the
// tabs sit at y 32 with height 400 - 80 + 8 = 328, ending at 360, where the 40 px button bar
// starts. The tabs overlap the title bar by 8 px. Heights are clamped at 0 when a panel is smaller
// than its bars.
void TFOPC_UA_Client_Access::Place_Panels() {
  const int sh = P_OPC_UA_Server_List->height();
  ACG_OPC_UA_Server->setGeometry(0, Bar_Height, Width, std::max(sh - Bar_Height, 0));
  const int vh = P_OPC_UA_Var_List->height();
  PC_OPC_UA_Vars->setGeometry(0, Bar_Height - 8, Width, std::max(vh - 2 * Bar_Height + 8, 0));
  P_Button->setGeometry(0, vh - Bar_Height, Width, Bar_Height);
}

void TFOPC_UA_Client_Access::Btn_AutoPositionClick() { editor_.Auto_Position(); }

void TFOPC_UA_Client_Access::Scan_Server() {
  Quietly([&] { editor_.Scan_Server(Scan_Windows); });
}

// The dialog stays open when editor_.Ok reports failure.
void TFOPC_UA_Client_Access::Btn_OKClick() {
  if (editor_.Ok(OPC_UA_Client_File)) accept();
}
