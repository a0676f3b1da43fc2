/*
 * Builds the IO-Link channel editor: a channel grid on top, and below it tabs for the selected
 * channel's process data, variables, I/O options, events, device identity and transport layer.
 * Every edit made in a grid reaches the shared TIOLink_Set_Access through the callbacks set in
 * Wire_Grids, always with the channel index row - 1. The UIO_Link_View helpers then redraw the
 * affected rows from that state. The filling_ flag is raised whenever the code writes cells
 * itself, so the callbacks do not copy those values back into the state. The constructor builds
 * the widgets, the columns and the texts; each show that the program asks for runs FormShow, which
 * reopens the configuration and selects the first channel. The device picture window is tied to
 * this editor only while it is shown from here.
 */
#include "iolink/TFIO_Link_Set_Access.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QString>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "iolink/TFIOLink_IODD_Catalog.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "iolink/TFViewDevice.h"
#include "iolink/UIO_Link_View.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

TFIO_Link_Set_Access* FIO_Link_Set_Access = nullptr;

namespace {

// Fixed window size of 1270 x 700 pixels. The tab area ends kButtonBar (46) above the bottom edge,
// and the buttons sit at 700 - 46 + 8 = 662.
constexpr int kWidth = 1270;
constexpr int kHeight = 700;
constexpr int kMargin = 8;
constexpr int kButtonBar = 46;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Gives every grid of the editor the same look: no fixed column, a bold header, centred check
// boxes and rows 20 px high. The parent owns the grid.
plat::TGrid* Make_Grid(QWidget* parent, const char* name) {
  auto* g = new plat::TGrid(parent);
  g->setObjectName(QLatin1String(name));
  g->Set_No_Fixed_Column();
  g->Set_Bold_Header(true);
  g->Set_Centred_Checks(true);
  g->horizontalHeader()->setHighlightSections(false);
  g->verticalHeader()->setDefaultSectionSize(20);
  return g;
}

// Adds a page with an empty tab text; Set_Lang fills the texts later by tab index. When `grid` is
// given, the page holds only that grid, with 2 px margins, and the new grid is handed back through
// the pointer.
QWidget* Page(QTabWidget* tabs, const char* name, plat::TGrid** grid = nullptr, const char* grid_name = nullptr) {
  auto* w = new QWidget(tabs);
  w->setObjectName(QLatin1String(name));
  if (grid) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    *grid = Make_Grid(w, grid_name);
    l->addWidget(*grid);
  }
  tabs->addTab(w, QString());
  return w;
}

QLabel* Label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

// The columns of the detail grids (process data in and out, events, I/O
// options) for the project's gateway and the language in use.
void Init_Detail_Grids(TFIO_Link_Set_Access& w) {
  // The second argument tells the in grid (true) from the out grid (false), the same flag that
  // Show_PD_Grid takes later.
  Init_PD_Grid(*w.ACG_ProcessDataIn, true, w.State);
  Init_PD_Grid(*w.ACG_ProcessDataOut, false, w.State);
  Init_Events_Grid(*w.ACG_Events, w.State);
  Init_IO_Options_Grid(*w.ACG_IO_Options);
}

// The columns of every grid: the channel grid, the variable table and the
// detail grids.
void Init_Grids(TFIO_Link_Set_Access& w) {
  Init_Channel_Grid(*w.ACG_IODD, w.State);
  Init_Var_Table(*w.ASG_Var, w.State);
  Init_Detail_Grids(w);
}

}  // namespace

// State binds to *state_ during construction, which works only because state_ is declared before
// State in the class: members are initialised in declaration order.
TFIO_Link_Set_Access::TFIO_Link_Set_Access(QWidget* parent)
    : QDialog(parent), state_(std::make_unique<TIOLink_Set_Access>()), State(*state_) {
  const plat::Title_Panel title =
      plat::Start_Modal_Window(this, "FIO_Link_Set_Access", kWidth, kHeight, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  // Width inside the side margins: 1270 - 2 * 8 = 1254.
  const int inner = kWidth - 2 * kMargin;

  // Channels.
  int y = plat::Title_Panel_Height + 4;
  L_IO_Channels_Title = Label(this, "L_IO_Channels_Title");
  L_IO_Channels_Title->setGeometry(kMargin, y, inner, 18);
  QFont bold = L_IO_Channels_Title->font();
  bold.setBold(true);
  L_IO_Channels_Title->setFont(bold);
  y += 20;
  ACG_IODD = Make_Grid(this, "ACG_IODD");
  ACG_IODD->setGeometry(kMargin, y, inner, 192);
  // Clicks select whole rows, so Row() reports the channel and not a single cell.
  ACG_IODD->Set_Row_Select(true);
  // A double click on a channel row inserts an IODD: it opens no cell editor
  // (a click on a cell of the selected row does).
  ACG_IODD->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  y += 196;

  // Device tabs.
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // The tab area runs down to the button strip: its height is 700 - 46 - y.
  PageControl1->setGeometry(kMargin, y, inner, kHeight - kButtonBar - y);
  // Created without a grid, so Page adds no layout. The code below stacks the condition combo
  // above a nested in/out tab control.
  TS_ProcessData = Page(PageControl1, "TS_ProcessData");
  {
    auto* l = new QVBoxLayout(TS_ProcessData);
    l->setContentsMargins(2, 2, 2, 2);
    // Holds the condition list. Erase_Values hides it, and Show_Data_ProcessData shows it only
    // when the view asks for it.
    P_PD_Condition = new QWidget(TS_ProcessData);
    P_PD_Condition->setObjectName(QStringLiteral("P_PD_Condition"));
    auto* pl = new QVBoxLayout(P_PD_Condition);
    pl->setContentsMargins(0, 0, 0, 0);
    CB_PD_ConditionList = new QComboBox(P_PD_Condition);
    CB_PD_ConditionList->setObjectName(QStringLiteral("CB_PD_ConditionList"));
    pl->addWidget(CB_PD_ConditionList);
    l->addWidget(P_PD_Condition);
    PC_ProcessData = new QTabWidget(TS_ProcessData);
    PC_ProcessData->setObjectName(QStringLiteral("PC_ProcessData"));
    Page(PC_ProcessData, "TS_PD_ProcessDataIn", &ACG_ProcessDataIn, "ACG_ProcessDataIn");
    Page(PC_ProcessData, "TS_PD_ProcessDataOut", &ACG_ProcessDataOut, "ACG_ProcessDataOut");
    l->addWidget(PC_ProcessData);
  }
  // The creation order fixes the tab indices that Set_Lang uses: 0 process data, 1 variables, 2
  // I/O options, 3 events, 4 device identity, 5 transport layer.
  TS_Variables = Page(PageControl1, "TS_Variables", &ASG_Var, "ASG_Var");
  TS_IO_Options = Page(PageControl1, "TS_IO_Options", &ACG_IO_Options, "ACG_IO_Options");
  TS_Events = Page(PageControl1, "TS_Events", &ACG_Events, "ACG_Events");
  TS_DevIde = Page(PageControl1, "TS_DevIde");
  {
    auto* l = new QGridLayout(TS_DevIde);
    // values[i] and fields[i] pair up by index. Row i gets a bold title in column 0, which
    // Set_Lang fills with Txt(1228 + i), and the value label in column 1.
    const char* values[7] = {"L_DevIde_VenID",  "L_DevIde_VenName", "L_DevIde_DevID", "L_DevIde_VenText",
                             "L_DevIde_VenURL", "L_DevIde_DevName", "L_DevIde_DevFam"};
    QLabel** fields[7] = {&L_DevIde_VenID,  &L_DevIde_VenName, &L_DevIde_DevID, &L_DevIde_VenText,
                          &L_DevIde_VenURL, &L_DevIde_DevName, &L_DevIde_DevFam};
    for (int i = 0; i < 7; ++i) {
      L_DevIde_Title[i] = Label(TS_DevIde, "L_DevIde_Title");
      L_DevIde_Title[i]->setFont(bold);
      *fields[i] = Label(TS_DevIde, values[i]);
      (*fields[i])->setTextInteractionFlags(Qt::TextSelectableByMouse);
      l->addWidget(L_DevIde_Title[i], i, 0);
      l->addWidget(*fields[i], i, 1);
    }
    L_DevIde_DevVarColl_Title = Label(TS_DevIde, "L_DevIde_DevVarColl_Title");
    L_DevIde_DevVarColl_Title->setFont(bold);
    l->addWidget(L_DevIde_DevVarColl_Title, 0, 2);
    ACG_DevIde_DevVarColl = Make_Grid(TS_DevIde, "ACG_DevIde_DevVarColl");
    // Starts with the header row plus one empty data row. Erase_Values returns it to this size,
    // and Show_Data_DeviceIdentity never makes it smaller than 2 rows.
    ACG_DevIde_DevVarColl->Set_ColCount(3);
    ACG_DevIde_DevVarColl->Set_RowCount(2);
    ACG_DevIde_DevVarColl->Set_Row_Select(true);
    for (int c = 0; c < 3; ++c) ACG_DevIde_DevVarColl->Set_Column_Read_Only(c, true);
    ACG_DevIde_DevVarColl->Set_Column_Width(0, 150);
    ACG_DevIde_DevVarColl->Set_Column_Width(1, 200);
    ACG_DevIde_DevVarColl->horizontalHeader()->setStretchLastSection(true);
    // The variant grid fills rows 1 to 7 of column 2, beside the seven title rows, with its title
    // in row 0. Columns 1 and 2 share the extra width 1:2.
    l->addWidget(ACG_DevIde_DevVarColl, 1, 2, 7, 1);
    l->setColumnStretch(1, 1);
    l->setColumnStretch(2, 2);
  }
  TS_TransLay = Page(PageControl1, "TS_TransLay");
  {
    auto* l = new QGridLayout(TS_TransLay);
    const char* values[4] = {"L_TransLay_BitRate", "L_TransLay_MinCycleTime", "L_TransLay_SIOSupp",
                             "L_TransLay_MSequence"};
    QLabel** fields[4] = {&L_TransLay_BitRate, &L_TransLay_MinCycleTime, &L_TransLay_SIOSupp, &L_TransLay_MSequence};
    for (int i = 0; i < 4; ++i) {
      L_TransLay_Title[i] = Label(TS_TransLay, "L_TransLay_Title");
      L_TransLay_Title[i]->setFont(bold);
      *fields[i] = Label(TS_TransLay, values[i]);
      l->addWidget(L_TransLay_Title[i], i, 0);
      l->addWidget(*fields[i], i, 1);
    }
    // The stretch on the empty row 4 keeps the four transport rows packed at the top.
    l->setRowStretch(4, 1);
    l->setColumnStretch(1, 1);
  }

  // Buttons.
  const int by = kHeight - kButtonBar + 8;
  auto button = [this, by](const char* name, int x, int w) {
    auto* b = new QPushButton(this);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, by, w, 30);
    return b;
  };
  // Left buttons start at x = 8, 126 and 244 (110 wide, 8 px apart). OK starts at 1270 - 8 - 218 =
  // 1044 and Cancel at 1162, both 100 wide.
  Btn_InsIODD = button("Btn_InsIODD", kMargin, 110);
  Btn_DelIODD = button("Btn_DelIODD", kMargin + 118, 110);
  Btn_ViewDevice = button("Btn_ViewDevice", kMargin + 236, 110);
  Btn_OK = button("Btn_OK", kWidth - kMargin - 218, 100);
  Btn_Cancel = button("Btn_Cancel", kWidth - kMargin - 100, 100);
  Btn_OK->setDefault(true);
  // Cancel closes at once. OK closes only when Btn_OKClick's checks and the save succeed.
  connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(Btn_InsIODD, &QPushButton::clicked, this, [this] { Btn_InsIODDClick(); });
  connect(Btn_DelIODD, &QPushButton::clicked, this, [this] { Btn_DelIODDClick(); });
  connect(Btn_ViewDevice, &QPushButton::clicked, this, [this] { Btn_ViewDeviceClick(); });

  // FormCreate: the grids' layout, the model's columns, the port list.
  State.IOLink_Get_Device_List();
  Init_Grids(*this);
  // A single flag, decided at creation, sets whether the position and bit columns can be edited,
  // in both process-data grids and in the event grid.
  const bool ro = State.Position_Columns_ReadOnly_At_Create();
  for (plat::TGrid* g : {ACG_ProcessDataIn, ACG_ProcessDataOut}) {
    g->Set_Column_Read_Only(PD_Col::Position, ro);
    g->Set_Column_Read_Only(PD_Col::Bit, ro);
  }
  ACG_Events->Set_Column_Read_Only(ecPosition, ro);
  ACG_Events->Set_Column_Read_Only(ecBit, ro);
  // FormShow sets this visibility again on each show, because it depends on the project's gateway.
  Btn_ViewDevice->setVisible(State.Is_X_Family());
  PageControl1->setCurrentIndex(0);
  PC_ProcessData->setCurrentIndex(0);
  // The callbacks are attached only after the columns exist. Set_Lang runs last because it writes
  // the channel grid's header cells and rebuilds the detail grids' columns.
  Wire_Grids();
  // The keys go to the channels each time the editor is shown, never to
  // the button that closed it last.
  plat::Focus_When_Shown(this, ACG_IODD);
  Set_Lang();
}

TFIO_Link_Set_Access::~TFIO_Link_Set_Access() {
  // The picture window is its creator's to free, not the editor's; it no
  // longer reaches this editor.
  if (auto* picture = qobject_cast<TFViewDevice*>(picture_.data())) {
    // Both callbacks capture this; clearing them stops the picture from calling into an editor
    // that no longer exists.
    picture->Selected_Channel = nullptr;
    picture->Select_Channel = nullptr;
    // The picture is moved to top level before the QDialog base deletes its children, so it
    // outlives the editor. When picture_ is already null, because the picture was destroyed, the
    // qobject_cast yields null and this block is skipped.
    if (picture->parentWidget() == this) picture->setParent(nullptr, picture->windowFlags());
  }
}

int TFIO_Link_Set_Access::Get_ParGen_SelectDevice(int& NChsA, int& NChsB) {
  return State.Get_ParGen_SelectDevice(NChsA, NChsB);
}

void TFIO_Link_Set_Access::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(1200), Txt(1201));
  Btn_OK->setText(Q(Txt(1202)));
  Btn_Cancel->setText(Q(Txt(1203)));
  Btn_InsIODD->setText(Q(Txt(1204)));
  Btn_DelIODD->setText(Q(Txt(1205)));
  Btn_ViewDevice->setText(Q(Txt(1740)));
  Btn_OK->setToolTip(Q(Txt(1206)));
  Btn_Cancel->setToolTip(Q(Txt(1207)));
  Btn_InsIODD->setToolTip(Q(Txt(1208)));
  Btn_DelIODD->setToolTip(Q(Txt(1209)));
  Btn_ViewDevice->setToolTip(Q(Txt(1741)));
  L_IO_Channels_Title->setText(Q(Txt(1210)));
  // The ten header texts of the channel grid, one for each column. Channel_Col_Count must not
  // exceed the array's ten entries.
  const int channel_texts[] = {1211, 1297, 1738, 1298, 1212, 1213, 1214, 1731, 1739, 1746};
  for (int c = 0; c < Channel_Col_Count; ++c) ACG_IODD->Set_Cells(c, 0, Txt(channel_texts[c]));
  PageControl1->setTabText(0, Q(Txt(1248)));
  PageControl1->setTabText(1, Q(Txt(1215)));
  PageControl1->setTabText(2, Q(Txt(1709)));
  PageControl1->setTabText(3, Q(Txt(1716)));
  PageControl1->setTabText(4, Q(Txt(1216)));
  PageControl1->setTabText(5, Q(Txt(1217)));
  PC_ProcessData->setTabText(0, Q(Txt(1249)));
  PC_ProcessData->setTabText(1, Q(Txt(1250)));
  for (int i = 0; i < 7; ++i) L_DevIde_Title[i]->setText(Q(Txt(1228 + i)));
  L_DevIde_DevVarColl_Title->setText(Q(Txt(1235)));
  for (int c = 0; c < 3; ++c) ACG_DevIde_DevVarColl->Set_Cells(c, 0, Txt(1236 + c));
  for (int i = 0; i < 4; ++i) L_TransLay_Title[i]->setText(Q(Txt(1239 + i)));
  // The detail grids' columns are rebuilt so that they pick up the texts of the current language.
  Init_Detail_Grids(*this);
}

// Spontaneous shows come from the window system, for example when the window is restored from
// minimised. Only shows the program asks for reload through FormShow, so restoring the window
// keeps the user's edits.
void TFIO_Link_Set_Access::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

// filling_ is cleared before the first channel is selected. Show_Data_IODD raises the flag again
// on its own, while the grid's row-change handler needs it cleared. With no channels, the tabs are
// emptied instead.
void TFIO_Link_Set_Access::FormShow() {
  filling_ = true;
  L_SW_Code->setText(Q(SW_Code));
  State.Open_Configuration();
  // The model's columns and buttons follow the project's gateway.
  Btn_ViewDevice->setVisible(State.Is_X_Family());
  Init_Grids(*this);
  Show_Channel_Rows(*ACG_IODD, State);
  filling_ = false;
  if (State.Num_Channels > 0) {
    Select_Channel_Row(1);
  } else {
    Erase_Values();
  }
}

// Maps the grid's current row to a channel row: the header row 0, -1, or a row past Num_Channels
// all give 0. For example, with 8 channels, row 9 gives 0. Callers treat 0 as "none" and use r - 1
// as the channel index.
int TFIO_Link_Set_Access::Selected_Row() const {
  const int r = ACG_IODD->Row();
  return r >= 1 && r <= State.Num_Channels ? r : 0;
}

// Rows outside 1..Num_Channels are ignored. The current column is kept, and is 0 when there is
// none (-1). Shows the channel's data and, only if the device picture is visible, updates its
// channel.
void TFIO_Link_Set_Access::Select_Channel_Row(int row) {
  if (row < 1 || row > State.Num_Channels) return;
  // The whole row is selected; the current column stays where the user put it.
  ACG_IODD->Set_Current(std::max(ACG_IODD->Col(), 0), row);
  Show_Data_IODD(row - 1);
  if (FViewDevice && FViewDevice->isVisible()) FViewDevice->UpdateImageChannel();
}

// Saves and restores filling_ rather than clearing it, so a call from FormShow or Show_Data_IODD
// leaves their flag raised. Resets the tabs to their empty look: both process-data tabs visible,
// the condition list hidden, the labels blank, and the variant grid back to its header and one
// empty row.
void TFIO_Link_Set_Access::Erase_Values() {
  const bool was = filling_;
  filling_ = true;
  Erase_Grids(*ASG_Var, *ACG_ProcessDataIn, *ACG_ProcessDataOut, *ACG_Events, State);
  PC_ProcessData->setTabVisible(0, true);
  PC_ProcessData->setTabVisible(1, true);
  P_PD_Condition->setVisible(false);
  for (QLabel* l : {L_DevIde_VenID, L_DevIde_VenName, L_DevIde_DevID, L_DevIde_VenText, L_DevIde_VenURL,
                    L_DevIde_DevName, L_DevIde_DevFam, L_TransLay_BitRate, L_TransLay_MinCycleTime,
                    L_TransLay_SIOSupp, L_TransLay_MSequence})
    l->clear();
  ACG_DevIde_DevVarColl->Set_RowCount(2);
  for (int c = 0; c < 3; ++c) ACG_DevIde_DevVarColl->Set_Cells(c, 1, "");
  filling_ = was;
}

// A device is shown only when index lies inside IODD_List and its entry is not null; otherwise
// every device tab is emptied. The I/O options are redrawn in both cases.
void TFIO_Link_Set_Access::Show_Data_IODD(int index) {
  const bool was = filling_;
  filling_ = true;
  const bool device = index >= 0 && static_cast<size_t>(index) < State.IODD_List.size() &&
                      State.IODD_List[static_cast<size_t>(index)] != nullptr;
  if (device) {
    Show_Data_Variables(*ASG_Var, State, index);
    Show_Data_ProcessData(index);
    Show_Data_DeviceIdentity(index);
    Show_Data_TransportLayer(index);
    Show_Data_Events(*ACG_Events, State, index);
  } else {
    Erase_Values();
  }
  Show_Data_IO_Options(*ACG_IO_Options, State, index);
  filling_ = was;
}

// The view helper fills both grids and returns what to show. With no process data, both grids are
// reset through index -1 and the condition list is hidden.
void TFIO_Link_Set_Access::Show_Data_ProcessData(int index) {
  const TPD_View v = ::Show_Data_ProcessData(*ACG_ProcessDataIn, *ACG_ProcessDataOut, State, index);
  if (!v.has_process_data) {
    // No process data: both grids keep one empty row.
    Show_PD_Grid(*ACG_ProcessDataIn, State, -1, true);
    Show_PD_Grid(*ACG_ProcessDataOut, State, -1, false);
    P_PD_Condition->setVisible(false);
    return;
  }
  P_PD_Condition->setVisible(v.show_condition);
  // The combo is refilled on each call. Its handler listens to activated, which Qt emits only for
  // user picks, so setting the index here does not trigger it.
  CB_PD_ConditionList->clear();
  for (const auto& s : v.items) CB_PD_ConditionList->addItem(Q(s));
  CB_PD_ConditionList->setCurrentIndex(v.selected);
  PC_ProcessData->setTabVisible(0, v.in_visible);
  PC_ProcessData->setTabVisible(1, v.out_visible);
}

// Expects a valid, non-null IODD_List entry, which Show_Data_IODD checks first. The variant grid
// gets variants + 1 rows, at least 2: with 0 variants it has 2 hidden rows, with 3 variants it has
// 4 rows. Each variant needs at least three entries.
void TFIO_Link_Set_Access::Show_Data_DeviceIdentity(int index) {
  const TDevice_Identity_Texts t = Device_Identity_Texts(*State.IODD_List[static_cast<size_t>(index)]);
  L_DevIde_VenID->setText(Q(t.VenID));
  L_DevIde_VenName->setText(Q(t.VenName));
  L_DevIde_DevID->setText(Q(t.DevID));
  L_DevIde_VenText->setText(Q(t.VenText));
  L_DevIde_VenURL->setText(Q(t.VenURL));
  L_DevIde_DevName->setText(Q(t.DevName));
  L_DevIde_DevFam->setText(Q(t.DevFam));
  const bool any = !t.variants.empty();
  L_DevIde_DevVarColl_Title->setVisible(any);
  ACG_DevIde_DevVarColl->setVisible(any);
  ACG_DevIde_DevVarColl->Set_RowCount(std::max<int>(static_cast<int>(t.variants.size()), 1) + 1);
  for (size_t r = 0; r < t.variants.size(); ++r)
    for (int c = 0; c < 3; ++c) ACG_DevIde_DevVarColl->Set_Cells(c, static_cast<int>(r) + 1, t.variants[r][c]);
}

// The same precondition as the device identity: index must name a non-null IODD_List entry.
void TFIO_Link_Set_Access::Show_Data_TransportLayer(int index) {
  const TTransport_Texts t = Transport_Texts(*State.IODD_List[static_cast<size_t>(index)]);
  L_TransLay_BitRate->setText(Q(t.BitRate));
  L_TransLay_MinCycleTime->setText(Q(t.MinCycleTime));
  L_TransLay_SIOSupp->setText(Q(t.SIOSupp));
  L_TransLay_MSequence->setText(Q(t.MSequence));
}

void TFIO_Link_Set_Access::Refresh_Positions() {
  // Placement may have moved entries of any channel: show the selected one
  // again once the grid's own edit is over.
  if (!State.Is_Auto_Position_Model() || refresh_pending_) return;
  // Several edits in one event-loop pass share a single pending redraw, and the zero-delay timer
  // runs it only after the grid's current edit is finished.
  refresh_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    refresh_pending_ = false;
    // The selected row is read again when the timer fires. If no channel is selected by then,
    // nothing is redrawn.
    if (const int r = Selected_Row()) Show_Data_IODD(r - 1);
  });
}

void TFIO_Link_Set_Access::Wire_Grids() {
  // Channel grid.
  ACG_IODD->On_Click_Cell = [this](plat::Grid_Model&, int, int row) {
    // A click on the header row (0) selects nothing.
    if (row >= 1) Select_Channel_Row(row);
  };
  // A row reached by the keyboard is shown like a clicked one, so that the
  // tabs and the device picture show the channel that edits and Insert IODD
  // act on.
  connect(ACG_IODD->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    // While FormShow rebuilds the rows, the current row moves without a redraw, because filling_
    // is raised.
    if (const int r = Selected_Row(); r && !filling_) Select_Channel_Row(r);
  });
  ACG_IODD->On_Dbl_Click_Cell = [this](plat::Grid_Model&, int row, int) {
    if (row >= 1) Insert_IODD_File(row);
  };
  // Each combo column goes to its own state setter. A max-current change can also change another
  // channel, whose index comes back as partner (>= 0); for example, partner 3 redraws row 4. The
  // edited row is always redrawn, and the I/O options only when it is the selected row.
  ACG_IODD->On_Combo_Change = [this](plat::Grid_Model& g, int col, int row, int, const std::string& text) {
    if (filling_ || row < 1 || row > State.Num_Channels) return;
    const int i = row - 1;
    if (col == ccPin4Mode) {
      State.Set_Pin4Mode(i, text);
    } else if (col == ccType) {
      State.Set_Type(i, text == "A");
    } else if (col == ccMaxCurrent) {
      const int partner = State.Set_Max_Current(i, text);
      if (partner >= 0) Show_Channel_Row(g, State, partner);
    }
    Show_Channel_Row(g, State, i);
    if (row == Selected_Row()) Show_Data_IO_Options(*ACG_IO_Options, State, i);
    Refresh_Positions();
  };
  ACG_IODD->On_Check_Box_Change = [this](plat::Grid_Model&, int col, int row, bool state) {
    if (filling_ || row < 1 || row > State.Num_Channels) return;
    const int i = row - 1;
    if (col == ccReadPin2) {
      State.Set_ReadPin2(i, state);
      if (row == Selected_Row()) Show_Data_IO_Options(*ACG_IO_Options, State, i);
      Refresh_Positions();
    } else if (col == ccResetOnInvalidData) {
      // Stored directly as "Y" or "N" on the channel, with no redraw and no position refresh.
      State.Channels[static_cast<size_t>(i)].ResetOnInvalidData = state ? "Y" : "N";
    }
  };
  ACG_IODD->On_Cell_Validate = [this](plat::Grid_Model&, int col, int row, std::string& value, bool&) {
    if (filling_ || row < 1 || row > State.Num_Channels) return;
    // Only the timeout column is kept from text edits here; it is stored as typed, and value and
    // the flag stay untouched.
    if (col == ccTimeOut) State.Channels[static_cast<size_t>(row - 1)].TimeOut = value;
  };

  // Parameter grid.
  ASG_Var->On_Cell_Validate = [this](plat::Grid_Model& g, int col, int row, std::string& value, bool&) {
    const int sel = Selected_Row();
    if (filling_ || !sel) return;
    // The variable row is found by its Index and SubIndex cells, not by row number. Positions are
    // refreshed only when the state reports a change.
    if (State.Var_Cell_Validate(sel - 1, g.Cells(vcIndex, row), g.Cells(vcSubIndex, row), col, value))
      Refresh_Positions();
  };
  ASG_Var->On_Check_Box_Change = [this](plat::Grid_Model& g, int col, int row, bool state) {
    const int sel = Selected_Row();
    if (filling_ || !sel) return;
    // The state returns the value that actually applies. When it differs from the click, the cell
    // is set back to "Y" or "N" to match.
    const bool shown = State.Var_Check_Box_Click(sel - 1, g.Cells(vcIndex, row), g.Cells(vcSubIndex, row), col, state);
    if (shown != state) g.Set_Cells(col, row, shown ? "Y" : "N");
    Refresh_Positions();
  };

  // Process-data grids.
  for (plat::TGrid* grid : {ACG_ProcessDataIn, ACG_ProcessDataOut}) {
    const bool in = grid == ACG_ProcessDataIn;
    auto apply = [this, in](plat::Grid_Model& g, int col, int row, const std::string& value) {
      const int sel = Selected_Row();
      if (filling_ || !sel) return;
      State.PD_Cell_Validate(sel - 1, in, g.Cells(PD_Col::Id, row), g.Cells(PD_Col::SubIndex, row), col, value);
      if (col == PD_Col::Position) g.Set_Cells(PD_Col::ModbusAdd, row, Modbus_Add(value));
    };
    grid->On_Cell_Validate = [apply](plat::Grid_Model& g, int col, int row, std::string& value, bool&) {
      apply(g, col, row, value);
    };
    grid->On_Combo_Change = [apply](plat::Grid_Model& g, int col, int row, int, const std::string& text) {
      apply(g, col, row, text);
    };
    // While a position is being typed, the Modbus address follows each keystroke; this handler
    // does not touch the state.
    grid->On_Edit_Change = [](plat::Grid_Model& g, int col, int row, const std::string& text) {
      if (col == PD_Col::Position) g.Set_Cells(PD_Col::ModbusAdd, row, Modbus_Add(text));
    };
  }
  connect(CB_PD_ConditionList, &QComboBox::activated, this, [this](int item) {
    const int sel = Selected_Row();
    if (filling_ || !sel) return;
    // The process-data view is redrawn only when the state reports a change, under filling_ so
    // that the grids' callbacks do not write back.
    if (State.CB_PD_ConditionListChange(sel - 1, item)) {
      filling_ = true;
      Show_Data_ProcessData(sel - 1);
      filling_ = false;
    }
  });

  // Events.
  ACG_Events->On_Cell_Validate = [this](plat::Grid_Model&, int col, int row, std::string& value, bool&) {
    const int sel = Selected_Row();
    // Events are passed to the state by grid row, not by key cells.
    if (!filling_ && sel) State.Event_Cell_Validate(sel - 1, row, col, value);
  };
  ACG_Events->On_Check_Box_Change = [this](plat::Grid_Model&, int col, int row, bool state) {
    const int sel = Selected_Row();
    // Only the Enable column's check box is passed on.
    if (filling_ || !sel || col != ecEnable) return;
    State.Event_Check_Box(sel - 1, row, state);
    Refresh_Positions();
  };

  // I/O options.
  ACG_IO_Options->On_Cell_Validate = [this](plat::Grid_Model&, int col, int row, std::string& value, bool&) {
    const int sel = Selected_Row();
    if (!filling_ && sel) State.IO_Option_Cell(sel - 1, row, col, value);
  };
  ACG_IO_Options->On_Check_Box_Change = [this](plat::Grid_Model&, int col, int row, bool state) {
    const int sel = Selected_Row();
    if (!filling_ && sel && col == ioInvert) State.IO_Option_Invert(sel - 1, row, state);
  };
  ACG_IO_Options->On_Combo_Change = [this](plat::Grid_Model&, int col, int row, int, const std::string& text) {
    const int sel = Selected_Row();
    if (filling_ || !sel) return;
    // The input type has its own state method; every other combo column goes through the same call
    // as text cells.
    if (col == ioInputType)
      State.IO_Option_Input_Type(sel - 1, row, text);
    else
      State.IO_Option_Cell(sel - 1, row, col, text);
  };
}

void TFIO_Link_Set_Access::Insert_IODD_File(int ARoW) {
  // Does nothing outside 1..Num_Channels, or when there is no catalog window. An empty
  // Run_Catalog_Modal lets the catalog show itself in its usual way.
  if (ARoW < 1 || ARoW > State.Num_Channels || !FIOLink_IODD_Catalog) return;
  const std::string name = FIOLink_IODD_Catalog->Choose_File(Run_Catalog_Modal);
  if (name.empty()) return;
  // Cancel gives "". When the state refuses the file, the grid is left as it was.
  if (!State.Insert_IODD_File(ARoW - 1, name)) return;
  Show_Channel_Row(*ACG_IODD, State, ARoW - 1);
  // Selecting the row fills the tabs with the new device.
  Select_Channel_Row(ARoW);
}

void TFIO_Link_Set_Access::Btn_InsIODDClick() {
  if (const int r = Selected_Row()) Insert_IODD_File(r);
}

void TFIO_Link_Set_Access::Btn_DelIODDClick() {
  const int r = Selected_Row();
  // Acts only when the selected row's file name cell is not blank after trimming. Only Yes
  // deletes: both No and Cancel return. The row and the tabs of the same channel are then redrawn.
  if (!r || Trim(ACG_IODD->Cells(ccFileName, r)).empty()) return;
  if (plat::Ask_Question(Txt(1243), plat::Msg_Buttons::Yes_No_Cancel) != plat::Msg_Answer::Yes) return;
  State.Delete_IODD(r - 1);
  Show_Channel_Row(*ACG_IODD, State, r - 1);
  Show_Data_IODD(r - 1);
}

void TFIO_Link_Set_Access::Btn_OKClick() {
  // Checks run in order. The dropped-channel question is asked only after the check passes, and
  // the dialog closes only when the save succeeds; otherwise it stays open.
  if (!State.Check_Configuration() || !State.Confirm_Dropped_Channels()) return;
  State.Add_Name_to_Configuration();
  if (State.Save_Configuration()) accept();
}

void TFIO_Link_Set_Access::Btn_ViewDeviceClick() {
  if (!FViewDevice || !State.Is_X_Family()) return;
  // The picture belongs to the editor while it is shown, so that the modal
  // editor leaves it the mouse and the keyboard.
  if (FViewDevice->parentWidget() != this) FViewDevice->setParent(this, FViewDevice->windowFlags());
  picture_ = FViewDevice;
  FViewDevice->IndexDeviceZiverira = State.IndexDeviceZiverira;
  FViewDevice->Protocol = State.Protocol;
  FViewDevice->IIoT_Protocol = State.IIoT_Protocol;
  // Reports no channel (0) when the gateway is not of the X family. The picture can select a row
  // through Select_Channel.
  FViewDevice->Selected_Channel = [this] { return State.Is_X_Family() ? Selected_Row() : 0; };
  FViewDevice->Select_Channel = [this](int row) { Select_Channel_Row(row); };
  FViewDevice->Show_Centred(screen());
  FViewDevice->raise();
  FViewDevice->activateWindow();
}

// Runs for both accept and reject, so the picture is hidden however the editor closes.
void TFIO_Link_Set_Access::done(int r) {
  // FormClose: the device picture goes with the editor.
  if (FViewDevice && FViewDevice->isVisible()) FViewDevice->hide();
  QDialog::done(r);
}
