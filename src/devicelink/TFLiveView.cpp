/*
 * Shows the process data of one IO-Link channel from the live-view configuration: inputs and
 * outputs in two seven-column read-only tables below a channel drop-down. On every show, FormShow
 * loads the configuration, fills the drop-down and fills the tables for the first channel. Picking
 * another channel refills the tables and records each list's byte offset and count. A worker
 * attached through Attach_Worker reports new data from its own thread. The report is queued to the
 * window's thread, which takes the octets and writes them into column 5 of the current channel's
 * rows. The window owns the worker and stops and deletes it on connect click, on exit and in the
 * destructor.
 */
#include "devicelink/TFLiveView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "devicelink/TFIOLinkPDSetValue.h"
#include "devicelink/UIOLinkLiveData.h"
#include "platform/Grid.h"
#include "platform/Modal_Window.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

TFLiveView* FLiveView = nullptr;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Every table has 7 read-only columns and starts with 2 rows: row 0 holds the captions Set_Lang
// writes, and row 1 is the first data row.
plat::TGrid* Make_Table(QWidget* parent, const char* name) {
  auto* g = new plat::TGrid(parent);
  g->setObjectName(name);
  g->Set_No_Fixed_Column();
  g->Set_ColCount(7);
  g->Set_RowCount(2);
  // Columns can be resized by hand, while the last one fills the remaining width.
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  g->horizontalHeader()->setStretchLastSection(true);
  g->verticalHeader()->setDefaultSectionSize(20);
  for (int c = 0; c < 7; ++c) g->Set_Column_Read_Only(c, true);
  return g;
}

// Cuts the table back to the captions plus one blank data row; the captions in row 0 stay.
void Empty_Table(plat::TGrid* g) {
  g->Set_RowCount(2);
  for (int c = 0; c < g->ColCount(); ++c) g->Set_Cells(c, 1, "");
}

}  // namespace

TFLiveView::TFLiveView(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FLiveView"));
  setModal(true);
  plat::Apply_Window_Look(this, 1000, 600);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  const int top = plat::Title_Panel_Height;

  auto* body = new QWidget(this);
  // The body fills the space between the title panel and the 44-pixel button strip at the bottom.
  body->setGeometry(0, top, 1000, 600 - top - 44);
  auto* hl = new QHBoxLayout(body);
  hl->setContentsMargins(4, 4, 4, 4);
  PImage = new QWidget(body);
  PImage->setObjectName(QStringLiteral("PImage"));
  // The image pane starts collapsed; Btn_HideViewImageClick toggles its width between 0 and 185.
  PImage->setFixedWidth(0);
  hl->addWidget(PImage);
  auto* right = new QWidget(body);
  auto* vl = new QVBoxLayout(right);
  vl->setContentsMargins(0, 0, 0, 0);
  auto* sel = new QWidget(right);
  auto* sl = new QHBoxLayout(sel);
  sl->setContentsMargins(0, 0, 0, 0);
  L_SelChannel = new QLabel(sel);
  L_SelChannel->setObjectName(QStringLiteral("L_SelChannel"));
  CB_Channels = new QComboBox(sel);
  CB_Channels->setObjectName(QStringLiteral("CB_Channels"));
  CB_Channels->setMinimumWidth(420);
  sl->addWidget(L_SelChannel);
  sl->addWidget(CB_Channels);
  sl->addStretch();
  vl->addWidget(sel);
  PageControl1 = new QTabWidget(right);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  TS_ProcessData = new QWidget(PageControl1);
  TS_ProcessData->setObjectName(QStringLiteral("TS_ProcessData"));
  auto* pl = new QVBoxLayout(TS_ProcessData);
  pl->setContentsMargins(2, 2, 2, 2);
  L_PDInTitle = new QLabel(TS_ProcessData);
  L_PDInTitle->setObjectName(QStringLiteral("L_PDInTitle"));
  ACG_ProcessDataIn = Make_Table(TS_ProcessData, "ACG_ProcessDataIn");
  L_PDOutTitle = new QLabel(TS_ProcessData);
  L_PDOutTitle->setObjectName(QStringLiteral("L_PDOutTitle"));
  ACG_ProcessDataOut = Make_Table(TS_ProcessData, "ACG_ProcessDataOut");
  // Only the output table reacts to double clicks, and it passes the grid row, so row 1 is the
  // first item.
  ACG_ProcessDataOut->On_Dbl_Click_Cell = [this](plat::Grid_Model&, int row, int) {
    ACG_ProcessDataOutDblClickCell(row);
  };
  for (QLabel* l : {L_PDInTitle, L_PDOutTitle}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  pl->addWidget(L_PDInTitle);
  pl->addWidget(ACG_ProcessDataIn);
  pl->addWidget(L_PDOutTitle);
  pl->addWidget(ACG_ProcessDataOut);
  TS_Variables = new QWidget(PageControl1);
  TS_Variables->setObjectName(QStringLiteral("TS_Variables"));
  auto* varl = new QVBoxLayout(TS_Variables);
  ASG_Var = Make_Table(TS_Variables, "ASG_Var");
  varl->addWidget(ASG_Var);
  PageControl1->addTab(TS_ProcessData, QString());
  PageControl1->addTab(TS_Variables, QString());
  PageControl1->setTabVisible(1, false);
  vl->addWidget(PageControl1);
  hl->addWidget(right);

  P_Button = new QWidget(this);
  P_Button->setObjectName(QStringLiteral("P_Button"));
  P_Button->setGeometry(0, 600 - 44, 1000, 44);
  Btn_HideViewImage = new QPushButton(P_Button);
  Btn_HideViewImage->setObjectName(QStringLiteral("Btn_HideViewImage"));
  Btn_HideViewImage->hide();
  Btn_Connect = new QPushButton(P_Button);
  Btn_Connect->setObjectName(QStringLiteral("Btn_Connect"));
  Btn_Connect->setGeometry(690, 8, 140, 28);
  Btn_Exit = new QPushButton(P_Button);
  Btn_Exit->setObjectName(QStringLiteral("Btn_Exit"));
  Btn_Exit->setGeometry(845, 8, 140, 28);
  connect(Btn_Connect, &QPushButton::clicked, this, [this] { Btn_ConnectClick(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
  connect(Btn_Exit, &QPushButton::clicked, this, [this] { Btn_ExitClick(); });
  connect(Btn_HideViewImage, &QPushButton::clicked, this, [this] { Btn_HideViewImageClick(); });
  // activated fires only on a user's choice, not on setCurrentIndex, so refilling the drop-down
  // does not trigger this handler.
  connect(CB_Channels, qOverload<int>(&QComboBox::activated), this, [this](int) { CB_ChannelsChange(); });
  Set_Lang();
}

void TFLiveView::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(5000), Txt(5001));
  Btn_Connect->setText(Q(Txt(5002)));
  Btn_Connect->setToolTip(Q(Txt(5004)));
  Btn_Exit->setText(Q(Txt(5006)));
  Btn_Exit->setToolTip(Q(Txt(5007)));
  L_SelChannel->setText(Q(Txt(5008)));
  CB_Channels->setToolTip(Q(Txt(5009)));
  PageControl1->setTabText(0, Q(Txt(5010)));
  PageControl1->setTabText(1, Q(Txt(5011)));
  L_PDInTitle->setText(Q(Txt(5012)));
  L_PDOutTitle->setText(Q(Txt(5013)));
  // The hint lists are cleared first so that repeated Set_Lang calls keep them at seven entries.
  Hint_PD_In.clear();
  Hint_PD_Out.clear();
  // Texts come in four runs of seven ids: input captions from 5014, input hints from 5021, output
  // captions from 5028 and output hints from 5035. Column 2, for example, uses 5016, 5023, 5030
  // and 5037.
  for (int c = 0; c < 7; ++c) {
    ACG_ProcessDataIn->Set_Cells(c, 0, Txt(5014 + c));
    Hint_PD_In.push_back(Txt(5021 + c));
    ACG_ProcessDataIn->Set_Column_Hint(c, Hint_PD_In.back());
    ACG_ProcessDataOut->Set_Cells(c, 0, Txt(5028 + c));
    Hint_PD_Out.push_back(Txt(5035 + c));
    ACG_ProcessDataOut->Set_Column_Hint(c, Hint_PD_Out.back());
  }
}

void TFLiveView::showEvent(QShowEvent* e) {
  FormShow();
  QDialog::showEvent(e);
}

void TFLiveView::FormShow() {
  // The configuration is reloaded on every show, with the decimal separator in effect at that
  // moment.
  Load_Live_View_Config(Config, Get_Decimal_Separator());
  Show_Data();
}

void TFLiveView::Show_Data() {
  Show_Data_ChannelsList();
  Show_Data_PD();
}

void TFLiveView::Show_Data_ChannelsList() {
  CB_Channels->clear();
  for (const std::string& item : Live_View_Channel_Items(Config.Channel_List)) CB_Channels->addItem(Q(item));
  // Selects the first channel so that Show_Data_PD, which runs next, has an index. With no items
  // the index stays -1 and the tables keep their content.
  if (CB_Channels->count() > 0) CB_Channels->setCurrentIndex(0);
}

// Gives one grid row per item after the caption row; three items, for example, give RowCount 4,
// with items in rows 1 to 3. PD_Row_Cells must return at least seven cells.
void TFLiveView::Fill_Table(plat::TGrid* grid, const std::vector<TIOPD>& items) {
  if (items.empty()) {
    Empty_Table(grid);
    return;
  }
  grid->Set_RowCount(static_cast<int>(items.size()) + 1);
  for (size_t r = 0; r < items.size(); ++r) {
    const std::vector<std::string> cells = PD_Row_Cells(items[r]);
    for (int c = 0; c < 7; ++c) grid->Set_Cells(c, static_cast<int>(r) + 1, cells[static_cast<size_t>(c)]);
  }
}

void TFLiveView::Show_Data_PD() {
  const int index = CB_Channels->currentIndex();
  // An index outside Channel_List, including -1 for an empty drop-down, leaves the tables as they
  // were.
  if (index < 0 || index >= static_cast<int>(Config.Channel_List.size())) return;
  const TIOChannel& ch = Config.Channel_List[static_cast<size_t>(index)];
  // A disabled channel shows both tables empty and keeps the byte offsets and counts of the
  // channel shown before.
  if (!ch.Enable) {
    Empty_Table(ACG_ProcessDataIn);
    Empty_Table(ACG_ProcessDataOut);
    return;
  }
  Fill_Table(ACG_ProcessDataIn, ch.PD_In_List);
  Fill_Table(ACG_ProcessDataOut, ch.PD_Out_List);
  const PD_Window in = PD_Window_Of(ch.PD_In_List), out = PD_Window_Of(ch.PD_Out_List);
  // Offset and count are replaced only for a non-empty list, so an empty list keeps the previous
  // values that ShowPDOnLiveView reads.
  if (!ch.PD_In_List.empty()) {
    OffsetPosIn = in.offset;
    NumByteIn = in.count;
  }
  if (!ch.PD_Out_List.empty()) {
    OffsetPosOut = out.offset;
    NumByteOut = out.count;
  }
}

void TFLiveView::CB_ChannelsChange() { Show_Data_PD(); }

void TFLiveView::Btn_HideViewImageClick() { PImage->setFixedWidth(PImage->width() == 0 ? 185 : 0); }

// Writes each item's text, decoded from the octets at the stored offset, into column 5 of its row;
// the other columns keep what Fill_Table wrote.
void TFLiveView::ShowPDOnLiveView(bool Data_In, const std::vector<uint8_t>& octets) {
  const int index = CB_Channels->currentIndex();
  if (index < 0 || index >= static_cast<int>(Config.Channel_List.size())) return;
  const TIOChannel& ch = Config.Channel_List[static_cast<size_t>(index)];
  if (!ch.Enable) return;
  const std::vector<TIOPD>& items = Data_In ? ch.PD_In_List : ch.PD_Out_List;
  plat::TGrid* grid = Data_In ? ACG_ProcessDataIn : ACG_ProcessDataOut;
  const int offset = Data_In ? OffsetPosIn : OffsetPosOut;
  const char sep = Get_Decimal_Separator();
  // The row bound stops the writes when the grid has fewer data rows than the channel has items.
  for (size_t r = 0; r < items.size() && static_cast<int>(r) + 1 < grid->RowCount(); ++r)
    grid->Set_Cells(5, static_cast<int>(r) + 1, PD_Item_Value_Text(items[r], octets, offset, sep));
}

// Stops and deletes the worker, so it cannot notify the window after the window is gone.
TFLiveView::~TFLiveView() { Stop_Worker(); }

void TFLiveView::Attach_Worker(TIOLinkLiveData* worker) {
  // Any earlier worker is stopped and deleted first; a null argument only detaches.
  Stop_Worker();
  ThreadDataLive = worker;
  if (!worker) return;
  // The notify runs on the worker thread: it only queues the take. A queued
  // call to a deleted window is dropped, and the window stops the worker
  // before it goes; a closed receiver hands out nothing.
  auto slot = std::make_shared<std::weak_ptr<TPD_Receiver>>();
  auto receiver = std::make_shared<TPD_Receiver>([this, slot](bool Data_In) {
    QMetaObject::invokeMethod(
        this,
        [this, slot, Data_In] {
          // If the receiver is already gone, lock yields null and nothing is shown.
          const auto r = slot->lock();
          std::vector<uint8_t> octets;
          if (r && r->Take(Data_In, octets)) ShowPDOnLiveView(Data_In, octets);
        },
        Qt::QueuedConnection);
  });
  *slot = receiver;
  // The worker keeps the only owning pointer to the receiver.
  worker->PD_Receiver = receiver;
  // Sets the worker's update flag right away to match the tab now shown.
  PageControl1Change();
}

void TFLiveView::ACG_ProcessDataOutDblClickCell(int row) {
  // Nothing opens while no worker is attached or when the caption row is double-clicked.
  if (!ThreadDataLive || row < 1) return;
  const int index = CB_Channels->currentIndex();
  if (index < 0 || index >= static_cast<int>(Config.Channel_List.size())) return;
  const std::vector<TIOPD>& items = Config.Channel_List[static_cast<size_t>(index)].PD_Out_List;
  // Row r maps to item r-1, so row 1 is the first item; rows past the list are ignored.
  if (items.empty() || row > static_cast<int>(items.size())) return;
  // The value entered is not sent; the dialog only checks it against the type.
  TFIOLinkPDSetValue dialog(this);
  // The item's type string becomes the dialog's type code, which decides between drop-down and
  // edit.
  dialog.VarType = Str_To_IODD_Type(items[static_cast<size_t>(row) - 1].VarType);
  plat::Show_Modal(&dialog);
}

void TFLiveView::PageControl1Change() {
  // The worker is told to update process data only while the process-data tab is current.
  if (ThreadDataLive) ThreadDataLive->PD_Update = PageControl1->currentWidget() == TS_ProcessData;
}

void TFLiveView::Stop_Worker() {
  if (!ThreadDataLive) return;
  // Stop runs before delete so the worker halts before its object is freed. Clearing the pointer
  // turns later calls into no-ops.
  ThreadDataLive->Stop();
  delete ThreadDataLive;
  ThreadDataLive = nullptr;
}

void TFLiveView::Btn_ConnectClick() {
  // Without an attached worker the click does nothing; otherwise it detaches and restores the
  // button's connect caption and tooltip.
  if (!ThreadDataLive) return;
  Stop_Worker();
  Btn_Connect->setText(Q(Txt(5002)));
  Btn_Connect->setToolTip(Q(Txt(5004)));
}

void TFLiveView::Btn_ExitClick() {
  // The worker is stopped before the dialog closes so it does not outlive the window's use of it.
  Stop_Worker();
  accept();
}
