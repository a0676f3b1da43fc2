/*
 * A modal window that shows the live data of one device channel across four grid pages and a
 * firmware page, while View holds the logic. The constructor binds the grids to View and hands it
 * callbacks: an event pump, Lock for the wait panel, hooks around rebuilds for the grid buttons,
 * and a catalog picker. Each user action runs through Operation, which calls View, then Sync
 * copies View's channel list, firmware-tab flag and status labels back into the widgets. A close
 * asked for while View.Busy() is deferred and carried out when the operation ends. A close during
 * the firmware update is refused.
 */
#include "devicelink/TFDataLiveView.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QString>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "common/UMaker_Identity.h"
#include "iolink/TFIOLink_IODD_Catalog.h"
#include "platform/Grid.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

TFDataLiveView* FDataLiveView = nullptr;

namespace {

constexpr int Client_Width = 1084;
constexpr int Client_Height = 555;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Grids with no fixed column, user-resizable headers, a last column that stretches to the edge,
// and rows 20 px high.
plat::TGrid* Make_Grid(QWidget* parent, const char* name) {
  auto* g = new plat::TGrid(parent);
  g->setObjectName(name);
  g->Set_No_Fixed_Column();
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  g->horizontalHeader()->setStretchLastSection(true);
  g->verticalHeader()->setDefaultSectionSize(20);
  return g;
}

// A bold caption on the left, with an optional widget pushed to the right edge by the stretch.
QWidget* Title_Strip(QWidget* parent, const char* name, const char* label_name, const QString& caption,
                     QWidget* right = nullptr) {
  auto* p = new QWidget(parent);
  p->setObjectName(name);
  auto* l = new QHBoxLayout(p);
  l->setContentsMargins(4, 2, 4, 2);
  auto* lab = new QLabel(caption, p);
  lab->setObjectName(label_name);
  QFont f = lab->font();
  f.setBold(true);
  lab->setFont(f);
  l->addWidget(lab);
  l->addStretch();
  if (right) l->addWidget(right);
  return p;
}

}  // namespace

TFDataLiveView::TFDataLiveView(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FDataLiveView"));
  setModal(true);
  plat::Apply_Window_Look(this, Client_Width, Client_Height);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  LProtoField = new QLabel(title.P_Title);
  LProtoField->setObjectName(QStringLiteral("LProtoField"));
  LProtoIIoT = new QLabel(title.P_Title);
  LProtoIIoT->setObjectName(QStringLiteral("LProtoIIoT"));
  for (QLabel* l : {LProtoField, LProtoIIoT}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->hide();
  }
  // Both protocol labels sit right-aligned at the title's right edge and stay hidden until Sync
  // finds View.Status_Shown set.
  LProtoField->setGeometry(Client_Width - 220, 14, 210, 18);
  LProtoIIoT->setGeometry(Client_Width - 220, 38, 210, 18);

  PConnect_Channels = new QWidget(this);
  PConnect_Channels->setObjectName(QStringLiteral("PConnect_Channels"));
  PConnect_Channels->setGeometry(0, plat::Title_Panel_Height, Client_Width, 36);
  L_SelChannel = new QLabel(PConnect_Channels);
  L_SelChannel->setObjectName(QStringLiteral("L_SelChannel"));
  L_SelChannel->setGeometry(8, 9, 100, 18);
  CB_Channels = new QComboBox(PConnect_Channels);
  CB_Channels->setObjectName(QStringLiteral("CB_Channels"));
  CB_Channels->setGeometry(110, 6, 470, 24);
  Btn_Read = new QPushButton(PConnect_Channels);
  Btn_Write = new QPushButton(PConnect_Channels);
  Btn_Scan = new QPushButton(PConnect_Channels);
  Btn_IODD = new QPushButton(PConnect_Channels);
  const char* names[4] = {"Btn_Read", "Btn_Write", "Btn_Scan", "Btn_IODD"};
  QPushButton* buttons[4] = {Btn_Read, Btn_Write, Btn_Scan, Btn_IODD};
  for (int i = 0; i < 4; ++i) {
    buttons[i]->setObjectName(names[i]);
    // The buttons sit at x = 600, 718, 836 and 954. The last one ends at 1064, inside the 1084 px
    // width.
    buttons[i]->setGeometry(600 + i * 118, 5, 110, 26);
  }

  const int top = plat::Title_Panel_Height + 36;
  PC = new QTabWidget(this);
  PC->setObjectName(QStringLiteral("PC"));
  PC->setGeometry(0, top, Client_Width, Client_Height - top);
  auto page = [this](const char* name, plat::TGrid** grid, const char* grid_name) {
    auto* w = new QWidget(PC);
    w->setObjectName(name);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    if (grid) {
      *grid = Make_Grid(w, grid_name);
      l->addWidget(*grid);
    }
    return w;
  };
  TS_Ident = page("TS_Ident", &ASG_Ident, "ASG_Ident");
  TS_Params = page("TS_Params", &ASG_Param, "ASG_Param");
  TSProcessData = page("TSProcessData", nullptr, nullptr);
  TS_Diagnosis = page("TS_Diagnosis", &ASG_Diagn, "ASG_Diagn");
  // The firmware page has no grid, so the block below adds the update button bar and the read-only
  // log to the layout that page() created.
  TS_Firmware_Update = page("TS_Firmware_Update", nullptr, nullptr);
  {
    auto* l = static_cast<QVBoxLayout*>(TS_Firmware_Update->layout());
    auto* bar = new QWidget(TS_Firmware_Update);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(4, 4, 4, 4);
    Btn_Firmware_Update = new QPushButton(QStringLiteral("Firmware Update"), bar);
    Btn_Firmware_Update->setObjectName(QStringLiteral("Btn_Firmware_Update"));
    Btn_Firmware_Update->setFixedSize(140, 28);
    bl->addWidget(Btn_Firmware_Update);
    bl->addStretch();
    l->addWidget(bar);
    RE_FU = new QTextEdit(TS_Firmware_Update);
    RE_FU->setObjectName(QStringLiteral("RE_FU"));
    RE_FU->setReadOnly(true);
    RE_FU->setLineWrapMode(QTextEdit::NoWrap);
    l->addWidget(RE_FU);
    connect(Btn_Firmware_Update, &QPushButton::clicked, this, [this] { Btn_Firmware_UpdateClick(); });
    // Lets the firmware road pump events while it waits, so the window keeps repainting.
    Firmware_Parts.idle = [] { QCoreApplication::processEvents(); };
  }
  {
    auto* l = static_cast<QVBoxLayout*>(TSProcessData->layout());
    Splitter1 = new QSplitter(Qt::Vertical, TSProcessData);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    auto* top_half = new QWidget(Splitter1);
    auto* tl = new QVBoxLayout(top_half);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    CB_EnCyclicRead = new QCheckBox(QStringLiteral("Enable Cyclic Read"));
    CB_EnCyclicRead->setObjectName(QStringLiteral("CB_EnCyclicRead"));
    tl->addWidget(Title_Strip(top_half, "P_PD_IN_Title", "L_PD_IN_Title", QStringLiteral("Process Data In"),
                              CB_EnCyclicRead));
    ASG_PD_IN = Make_Grid(top_half, "ASG_PD_IN");
    tl->addWidget(ASG_PD_IN);
    auto* bottom_half = new QWidget(Splitter1);
    auto* bl = new QVBoxLayout(bottom_half);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    bl->addWidget(Title_Strip(bottom_half, "P_PD_OUT_Title", "L_PD_OUT_Title", QStringLiteral("Process Data Out")));
    ASG_PD_OUT = Make_Grid(bottom_half, "ASG_PD_OUT");
    bl->addWidget(ASG_PD_OUT);
    l->addWidget(Splitter1);
  }
  PC->addTab(TS_Ident, QString());
  PC->addTab(TS_Params, QString());
  PC->addTab(TSProcessData, QString());
  PC->addTab(TS_Diagnosis, QString());
  PC->addTab(TS_Firmware_Update, QStringLiteral("Firmware Update"));
  // The Firmware Update tab (index 4) starts hidden; Sync shows it when View.Firmware_Tab_Visible
  // is set.
  PC->setTabVisible(4, false);

  PWait = new QWidget(this);
  PWait->setObjectName(QStringLiteral("PWait"));
  PWait->resize(256, 168);
  PWait->setAutoFillBackground(true);
  PWait->setStyleSheet(QStringLiteral("#PWait { border: 1px solid gray; }"));
  IWait = new QLabel(QStringLiteral("Waiting..."), PWait);
  IWait->setObjectName(QStringLiteral("IWait"));
  IWait->setAlignment(Qt::AlignCenter);
  IWait->setGeometry(0, 0, 256, 168);
  // The wait panel stays lowered and hidden until Lock(true) centres it and raises it over the
  // window.
  PWait->lower();
  PWait->hide();

  TCyclic = new QTimer(this);
  TCyclic->setObjectName(QStringLiteral("TCyclic"));
  TCyclic->setInterval(50);
  // Single-shot: TCyclicTimer restarts the timer only after a tick has finished, so ticks never
  // overlap and there is at least 50 ms between them.
  TCyclic->setSingleShot(true);

  // The logic works on the window's grids.
  View.Bind_Grids(ASG_Ident, ASG_Param, ASG_Diagn, ASG_PD_IN, ASG_PD_OUT);
  View.Requests.Pump = [] { QApplication::processEvents(); };
  View.Requests.Lock = [this](bool locked) { Lock(locked); };
  View.Before_Rebuild = [this] { Remove_Buttons(); };
  View.After_Rebuild = [this] { Draw_Buttons(); };
  View.Choose_From_Catalog = []() -> std::string {
    return FIOLink_IODD_Catalog ? FIOLink_IODD_Catalog->Choose_File() : std::string();
  };
  for (plat::TGrid* g : {ASG_Ident, ASG_Param, ASG_Diagn}) {
    // Only the value column of a data row gets a list editor. Grid row r is View's row r-1, and
    // any other cell gets a default editor.
    g->Set_Cell_Editor_Handler([this, g](int col, int row) {
      plat::Cell_Editor e;
      const TRowList* rows = View.Rows_Of(*g);
      if (col != pcValue || !rows || row < 1 || row > static_cast<int>(rows->size())) return e;
      const TRowObject& r = *(*rows)[static_cast<size_t>(row - 1)];
      e.kind = r.CellType == ctComboList   ? plat::Cell_Editor::Combo_List
               : r.CellType == ctComboEdit ? plat::Cell_Editor::Combo_Edit
                                           : plat::Cell_Editor::Text;
      e.items = r.StrDicretoFinal;
      return e;
    });
    g->On_Cell_Left = [this](plat::Grid_Model& grid, int col, int row, const std::string& text) {
      View.Cell_Validate(grid, col, row, text);
    };
    g->On_Button_Click = [this](plat::Grid_Model& grid, int, int row) {
      View.Button_Click(grid, row);
      // A button can change View's state, so Sync runs after it.
      Sync();
    };
  }
  ASG_PD_OUT->Set_Cell_Editor_Handler([this](int col, int row) {
    plat::Cell_Editor e;
    const TRowPDList& rows = View.RowASG_PD_Out;
    // The same mapping for the process-data out grid, which uses View.RowASG_PD_Out and the
    // process-data value column.
    if (col != pdValue || rows.empty() || row < 1 || row > static_cast<int>(rows.size())) return e;
    const TRowPDObject& r = *rows[static_cast<size_t>(row - 1)];
    e.kind = r.CellType == ctComboList   ? plat::Cell_Editor::Combo_List
             : r.CellType == ctComboEdit ? plat::Cell_Editor::Combo_Edit
                                         : plat::Cell_Editor::Text;
    e.items = r.StrDicretoFinal;
    return e;
  });

  // activated fires only on user choice, not when Sync refills the combo with its signals blocked.
  connect(CB_Channels, qOverload<int>(&QComboBox::activated), this, &TFDataLiveView::CB_ChannelsChange);
  connect(Btn_Read, &QPushButton::clicked, this, &TFDataLiveView::Btn_ReadClick);
  connect(Btn_Write, &QPushButton::clicked, this, &TFDataLiveView::Btn_WriteClick);
  connect(Btn_Scan, &QPushButton::clicked, this, &TFDataLiveView::Btn_ScanClick);
  connect(Btn_IODD, &QPushButton::clicked, this, &TFDataLiveView::Btn_IODDClick);
  connect(CB_EnCyclicRead, &QCheckBox::clicked, this, &TFDataLiveView::CB_EnCyclicReadClick);
  connect(TCyclic, &QTimer::timeout, this, &TFDataLiveView::TCyclicTimer);
  connect(PC, &QTabWidget::currentChanged, this, &TFDataLiveView::Page_Changed);

  Set_Lang();
  Sync();
  // Sized once here; Draw_Buttons sizes the columns again after each rebuild.
  Size_Columns_To_Contents();
}

TFDataLiveView::~TFDataLiveView() {
  TCyclic->stop();
  // The logic's rows point into its models; both go before the grids.
  View.Before_Rebuild = nullptr;
  View.After_Rebuild = nullptr;
}

void TFDataLiveView::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(5000), Txt(5001));
  L_SelChannel->setText(Q(Txt(5002)));
  CB_Channels->setToolTip(Q(Txt(5003)));
  QPushButton* b[4] = {Btn_Read, Btn_Write, Btn_Scan, Btn_IODD};
  for (int i = 0; i < 4; ++i) {
    // Each button takes a text and its tooltip from consecutive numbers: 5004/5005 for Read up to
    // 5010/5011 for IODD.
    b[i]->setText(Q(Txt(5004 + 2 * i)));
    b[i]->setToolTip(Q(Txt(5005 + 2 * i)));
  }
  for (int i = 0; i < 4; ++i) PC->setTabText(i, Q(Txt(5012 + i)));
}

void TFDataLiveView::Set_NumChannels(int n) {
  View.Set_NumChannels(n);
  Sync();
}

void TFDataLiveView::Sync() {
  {
    // Refilling the combo would otherwise emit index changes. Blocking them also keeps the clear
    // from moving View.Selected.
    QSignalBlocker block(CB_Channels);
    CB_Channels->clear();
    for (const auto& s : View.Channel_Items) CB_Channels->addItem(Q(s));
    // The combo's index always follows View.Selected rather than what the user last chose.
    CB_Channels->setCurrentIndex(View.Selected);
  }
  PC->setTabVisible(4, View.Firmware_Tab_Visible);
  if (View.Status_Shown) {
    LProtoField->setText(Q(View.Field_Text));
    LProtoIIoT->setText(Q(View.IIoT_Text));
    // The colour is written as six hex digits padded with zeros, e.g. 0xFF0000 gives "color:
    // #ff0000" and 255 gives "#0000ff".
    LProtoField->setStyleSheet(QStringLiteral("color: #%1").arg(View.Field_Colour, 6, 16, QLatin1Char('0')));
    LProtoIIoT->setStyleSheet(QStringLiteral("color: #%1").arg(View.IIoT_Colour, 6, 16, QLatin1Char('0')));
    LProtoField->show();
    LProtoIIoT->show();
  }
}

void TFDataLiveView::Lock(bool locked) {
  // PC is disabled as a whole, so no page can be changed or edited while a request waits.
  for (QWidget* w : {static_cast<QWidget*>(CB_Channels), static_cast<QWidget*>(Btn_Scan),
                     static_cast<QWidget*>(Btn_IODD), static_cast<QWidget*>(Btn_Read),
                     static_cast<QWidget*>(Btn_Write), static_cast<QWidget*>(PC)})
    w->setEnabled(!locked);
  if (locked) {
    CenterWaitPanel();
    PWait->show();
    PWait->raise();
  } else {
    PWait->lower();
    PWait->hide();
    // The cyclic read keeps its own locks.
    if (View.Cyclic)
      for (QWidget* w : {static_cast<QWidget*>(CB_Channels), static_cast<QWidget*>(Btn_Scan),
                         static_cast<QWidget*>(Btn_IODD), static_cast<QWidget*>(Btn_Read)})
        w->setEnabled(false);
  }
}

void TFDataLiveView::Remove_Buttons() {
  for (plat::TGrid* g : {ASG_Ident, ASG_Param, ASG_Diagn}) {
    const TRowList* rows = View.Rows_Of(*g);
    // Buttons come only from rows flagged Button, in the value column of grid row i+1.
    for (size_t i = 0; rows && i < rows->size(); ++i)
      if ((*rows)[i]->Button) g->Remove_Cell_Button(pcValue, static_cast<int>(i) + 1);
  }
}

void TFDataLiveView::Draw_Buttons() {
  for (plat::TGrid* g : {ASG_Ident, ASG_Param, ASG_Diagn, ASG_PD_IN, ASG_PD_OUT}) {
    g->Begin_Update();
    // Resets every data row's font style to plain; Begin_Update and End_Update hold back repaints
    // until all cells are done.
    for (int r = 1; r < g->RowCount(); ++r)
      for (int c = 0; c < g->ColCount(); ++c) g->Set_Cell_Font_Style(c, r, plat::fsPlain);
    g->End_Update();
  }
  for (plat::TGrid* g : {ASG_Ident, ASG_Param, ASG_Diagn}) {
    const TRowList* rows = View.Rows_Of(*g);
    for (size_t i = 0; rows && i < rows->size(); ++i)
      if ((*rows)[i]->Button) g->Set_Cell_Button(pcValue, static_cast<int>(i) + 1, (*rows)[i]->Button_Caption);
  }
  Size_Columns_To_Contents();
}

void TFDataLiveView::Size_Columns_To_Contents() {
  // The last column is skipped because it stretches to fill the grid.
  for (plat::TGrid* g : {ASG_Ident, ASG_Param, ASG_Diagn, ASG_PD_IN, ASG_PD_OUT})
    for (int c = 0; c + 1 < g->ColCount(); ++c) g->Auto_Size_Column(c);
}

void TFDataLiveView::CenterWaitPanel() {
  PWait->move((width() - PWait->width()) / 2, (height() - PWait->height()) / 2);
}

void TFDataLiveView::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // View takes the device address on every show, so a change made between openings is used.
  View.Requests.IP_Address_Device = IP_Address_Device;
  View.Form_Show(Get_Decimal_Separator());
  CenterWaitPanel();
  // A close deferred during the previous opening is dropped when the window is shown again.
  close_pending_ = false;
  Sync();
}

void TFDataLiveView::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  CenterWaitPanel();
}

void TFDataLiveView::done(int r) {
  // The firmware road pumps messages while it waits: it cannot be left half way.
  if (firmware_running_) return;
  // A request that pumps messages is still waiting: the close follows its end.
  if (View.Busy()) {
    close_pending_ = true;
    close_result_ = r;
    return;
  }
  // Unchecking and calling the click handler stops cyclic reading in View and re-enables the
  // controls that it had disabled.
  CB_EnCyclicRead->setChecked(false);
  CB_EnCyclicReadClick();
  TCyclic->stop();
  View.Form_Close();
  Sync();
  QDialog::done(r);
}

void TFDataLiveView::closeEvent(QCloseEvent* e) {
  if (firmware_running_) {
    e->ignore();
    return;
  }
  // The close button is deferred like done: close_result_ becomes Rejected and Operation closes
  // once View is no longer busy.
  if (View.Busy()) {
    close_pending_ = true;
    close_result_ = QDialog::Rejected;
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

namespace {
// Runs a view operation, then the close that waited for it.
template <typename F>
void Operation(TFDataLiveView* w, bool& close_pending, int close_result, F f) {
  f();
  w->Sync();
  // close_result is the value when the operation began, which is the result that the deferred done
  // passes on.
  if (close_pending && !w->View.Busy()) {
    close_pending = false;
    w->done(close_result);
  }
}
}  // namespace

void TFDataLiveView::CB_ChannelsChange(int index) {
  Operation(this, close_pending_, close_result_, [&] { View.Channel_Change(index); });
}

void TFDataLiveView::Btn_ReadClick() {
  Operation(this, close_pending_, close_result_, [&] {
    // Read, Write and IODD take the channel from the combo at click time, because the combo may
    // differ from View.Selected.
    View.Selected = CB_Channels->currentIndex();
    View.Read();
  });
}

void TFDataLiveView::Btn_WriteClick() {
  Operation(this, close_pending_, close_result_, [&] {
    View.Selected = CB_Channels->currentIndex();
    View.Write();
  });
}

void TFDataLiveView::Btn_ScanClick() {
  Operation(this, close_pending_, close_result_, [&] { View.Scan(); });
}

void TFDataLiveView::Btn_IODDClick() {
  Operation(this, close_pending_, close_result_, [&] {
    View.Selected = CB_Channels->currentIndex();
    View.IODD_Click();
  });
}

void TFDataLiveView::CB_EnCyclicReadClick() {
  const bool on = CB_EnCyclicRead->isChecked();
  View.Set_Cyclic(on);
  for (QWidget* w : {static_cast<QWidget*>(CB_Channels), static_cast<QWidget*>(Btn_Scan),
                     static_cast<QWidget*>(Btn_IODD), static_cast<QWidget*>(Btn_Read)})
    w->setEnabled(!on);
  // Write is enabled in both states, so process-data output can be written while cyclic reading
  // runs.
  Btn_Write->setEnabled(true);
  if (on)
    TCyclic->start(50);
  else
    TCyclic->stop();
}

void TFDataLiveView::TCyclicTimer() {
  TCyclic->stop();
  Operation(this, close_pending_, close_result_, [&] { View.Cyclic_Tick(); });
  // A value read may need more room than those the column was sized to.
  const int need = ASG_PD_IN->Contents_Width(pdValue);
  // The column only grows during cyclic reading, so values do not jump as they get shorter.
  if (ASG_PD_IN->Column_Width(pdValue) < need) ASG_PD_IN->Set_Column_Width(pdValue, need);
  // The next tick is scheduled only while the box is still checked and the window is visible, so
  // hiding the window ends the ticks.
  if (CB_EnCyclicRead->isChecked() && isVisible()) TCyclic->start(50);
}

void TFDataLiveView::Page_Changed(int index) {
  // The process-data page cannot be left while cyclic reading is on.
  if (View.Cyclic && shown_page_ == 2 && index != 2) {
    // Resetting the tab without blocking signals would call Page_Changed again.
    QSignalBlocker block(PC);
    PC->setCurrentIndex(2);
    return;
  }
  shown_page_ = index;
  static const TLive_Page pages[] = {TLive_Page::Ident, TLive_Page::Params, TLive_Page::ProcessData,
                                     TLive_Page::Diagnosis, TLive_Page::Firmware};
  // Tab index 0..4 maps onto View's pages in the order the tabs were added.
  if (index >= 0 && index < 5) View.Page = pages[index];
}

void TFDataLiveView::Set_FU_Line(int index, const std::string& line) {
  if (index < 0 || index >= static_cast<int>(fu_lines_.size())) return;
  fu_lines_[index] = line;
  std::string text;
  // Rebuilds the whole log from the lines each time, so replacing one line by its index rewrites
  // it in place.
  for (size_t i = 0; i < fu_lines_.size(); ++i) text += (i ? "\n" : "") + fu_lines_[i];
  RE_FU->setPlainText(QString::fromStdString(text));
  // Paints the log at once but keeps user input out, so clicks are not handled during the update.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFDataLiveView::Btn_Firmware_UpdateClick() {
  // Nothing starts while an update already runs or View is busy with a request.
  if (firmware_running_ || View.Busy()) return;
  CheckOnLineFirmware(View.FirmwareUpdateRev);
}

bool TFDataLiveView::CheckOnLineFirmware(const std::string& FirmVerDev) {
  if (firmware_running_) return false;
  firmware_running_ = true;
  // Keeps each control's enabled state so that it is restored exactly afterwards, including
  // controls that cyclic reading had disabled.
  const QList<QWidget*> locked = {CB_Channels, Btn_Scan, Btn_IODD, Btn_Read, Btn_Write, Btn_Firmware_Update};
  QList<bool> was;
  for (QWidget* w : locked) {
    was.push_back(w->isEnabled());
    w->setEnabled(false);
  }
  // Every tab except the firmware page is disabled, so the user cannot switch pages during the
  // update.
  for (int i = 0; i < PC->count(); ++i)
    if (i != PC->indexOf(TS_Firmware_Update)) PC->setTabEnabled(i, false);

  fwroad::Firmware_Road_Parts parts = Firmware_Parts;
  // Empty parts fall back to the program's defaults; the address, channel and model always come
  // from the current state.
  if (parts.base_url.empty()) parts.base_url = Hub_Firmware_Folder_Url();
  if (parts.hub_folder.empty()) parts.hub_folder = Firmware_Hub_Folder;
  if (parts.program_folder.empty()) parts.program_folder = Program_Folder;
  parts.ip_address = IP_Address_Device;
  // The road counts channels from 1, so the first combo item (index 0) is channel 1.
  parts.channel = CB_Channels->currentIndex() + 1;
  parts.model = Device_Model;
  parts.log.clear = [this] {
    fu_lines_.clear();
    RE_FU->clear();
  };
  parts.log.add = [this](const std::string& line) {
    fu_lines_.push_back(line);
    Set_FU_Line(static_cast<int>(fu_lines_.size()) - 1, line);
    // Returns the new line's index so that the road can later replace that line through
    // log.replace.
    return static_cast<int>(fu_lines_.size()) - 1;
  };
  parts.log.replace = [this](int index, const std::string& line) { Set_FU_Line(index, line); };
  // Runs to the end before returning, pumping events through parts.idle while it waits.
  fwroad::Check_Online_Firmware(parts, FirmVerDev);

  for (int i = 0; i < PC->count(); ++i) PC->setTabEnabled(i, true);
  for (int i = 0; i < locked.size(); ++i) locked[i]->setEnabled(was[i]);
  firmware_running_ = false;
  return false;
}
