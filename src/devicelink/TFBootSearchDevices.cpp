/*
 * Lists the gateways that announce themselves with boot beacons while the window is shown, and
 * lets the user ping one and select it. FormShow starts a UDP listener whose callback runs on
 * another thread. The callback filters the datagrams and pushes accepted (address, MAC) pairs into
 * a shared hand-over, then queues Take_Beacons on the window thread. Take_Beacons moves the pairs
 * into Devs_List and starts a 1 ms single-shot timer, and its handler fills the grid rows of newly
 * listed devices. FormClose, reached through done and hideEvent, stops the listener and empties
 * the hand-over.
 */
#include "devicelink/TFBootSearchDevices.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QString>
#include <QTimer>

#include "devicelink/UGateway_Ping.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

TFBootSearchDevices* FBootSearchDevices = nullptr;

namespace {

constexpr int Client_Width = 500;
constexpr int Client_Height = 337;
constexpr int Button_Panel_Height = 40;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFBootSearchDevices::TFBootSearchDevices(QWidget* parent) : QDialog(parent) {
  const plat::Title_Panel title =
      plat::Start_Modal_Window(this, "FBootSearchDevices", Client_Width, Client_Height, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;

  // The fixed first column, empty, and three read-only columns; a click
  // selects the row.
  ACG = new plat::TGrid(this);
  ACG->setObjectName(QStringLiteral("ACG"));
  // Four columns and two rows: row 0 is the header and row 1 is an empty data row until a device
  // is listed.
  ACG->Set_ColCount(4);
  ACG->Set_RowCount(2);
  // The grid fills the space between the title panel and the 40 px button strip.
  ACG->setGeometry(0, plat::Title_Panel_Height, Client_Width,
                   Client_Height - plat::Title_Panel_Height - Button_Panel_Height);
  ACG->Set_Row_Select(true);
  ACG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int c = 0; c < 4; ++c) ACG->Set_Column_Read_Only(c, true);
  ACG->On_Key_Press = nullptr;  // Enter keeps the window's meaning
  // The Ping button in any row leads to MyClick with the grid row, where row 1 is the first
  // device.
  ACG->On_Button_Click = [this](plat::Grid_Model&, int, int row) { MyClick(row); };

  Btn_OK = new QPushButton(QStringLiteral("Select"), this);
  Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
  // The buttons sit at x = 260 and x = 380, y = 304, inside the bottom strip.
  Btn_OK->setGeometry(Client_Width - 240, Client_Height - 33, 110, 26);
  // Select stays disabled until TimerUpdateTimer lists the first device.
  Btn_OK->setEnabled(false);
  connect(Btn_OK, &QPushButton::clicked, this, [this] { accept(); });
  Btn_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel->setGeometry(Client_Width - 120, Client_Height - 33, 110, 26);
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });

  TimerUpdate = new QTimer(this);
  // Single-shot with 1 ms: several calls to Take_Beacons before the timer fires cause only one
  // grid refresh.
  TimerUpdate->setSingleShot(true);
  TimerUpdate->setInterval(1);
  connect(TimerUpdate, &QTimer::timeout, this, [this] { TimerUpdateTimer(); });

  // The arrow keys move in the list at once each time the window is shown.
  plat::Focus_When_Shown(this, ACG);

  Pinger = plat::Icmp_Echo;
  setWindowTitle(QStringLiteral("Search Devices"));
  L_SW_Code->setText(Q(SW_Code));
  Set_Lang();
  Reset_Grid();
}

TFBootSearchDevices::~TFBootSearchDevices() { IdUDPServer1.Stop(); }

void TFBootSearchDevices::Set_Lang() {
  // A blank text keeps the English caption.
  auto text = [](int n, auto apply) {
    // Each text is applied only when not blank, in the same way as the dialog's other controls.
    if (!Trim(Txt(n)).empty()) apply(Q(Txt(n)));
  };
  text(5400, [this](const QString& t) { setWindowTitle(t); });
  text(5401, [this](const QString& t) { L_SW_Desc->setText(t); });
  text(5402, [this](const QString& t) { Btn_OK->setText(t); });
  text(5403, [this](const QString& t) { Btn_Cancel->setText(t); });
  text(5404, [this](const QString& t) { Btn_OK->setToolTip(t); });
  text(5405, [this](const QString& t) { Btn_Cancel->setToolTip(t); });
  const int widths[] = {50, 150, 150, 64};
  ACG->Set_Fixed_Column_Width(widths[0]);
  for (int c = 0; c < 4; ++c) {
    // Header texts for columns 0..3 come from 5406..5409. Column 0 gets the fixed width of 50 and
    // the others 150, 150 and 64.
    ACG->Set_Cells(c, 0, Txt(5406 + c));
    if (c > 0) ACG->Set_Column_Width(c, widths[c]);
  }
}

void TFBootSearchDevices::Reset_Grid() {
  // The header and one empty data row.
  ACG->Set_RowCount(2);
  for (int c = 0; c < 4; ++c) {
    // Removes a Ping button that a listed device left in the data row, then blanks every cell of
    // that row.
    ACG->Remove_Cell_Button(c, 1);
    ACG->Set_Cells(c, 1, std::string());
  }
}

void TFBootSearchDevices::FormShow() {
  // Clears every result of an earlier opening before listening again, so a reopened window starts
  // with an empty list.
  IdUDPServer1.Stop();
  Devs_List.Clear();
  hand_over_->Clear();
  TimerUpdate->stop();
  Reset_Grid();
  ACG->Set_Current(0, 0);
  Btn_OK->setEnabled(false);

  // The listener thread checks each datagram and hands accepted pairs to the
  // window thread; it never touches a widget.
  const int model = Device_Model;
  // The callback holds only a weak pointer to the hand-over and a QPointer to the window, so a
  // datagram that arrives after the window is gone does nothing.
  std::weak_ptr<Beacon_Hand_Over> weak = hand_over_;
  QPointer<TFBootSearchDevices> self(this);
  Listen_Error.clear();
  IdUDPServer1.Set_Read_Size(Max_Beacon_Size);
  const bool ok = IdUDPServer1.Start(
      Search_Port,
      [model, weak, self](const plat::Udp_Datagram& d) {
        // Truncated datagrams and beacons that do not parse for the current model are dropped.
        // Push returning false also ends the callback without queuing any work.
        if (d.truncated) return;
        std::string mac;
        if (!Parse_Boot_Beacon(d.data, model, mac)) return;
        auto h = weak.lock();
        if (!h || !h->Push(d.sender, mac)) return;
        // The queued call runs on the window thread, where Take_Beacons may touch Devs_List and
        // the widgets.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self] { if (self) self->Take_Beacons(); }, Qt::QueuedConnection);
      },
      true, Bind_Address, &Listen_Error);
  if (!ok) {
    // The window still opens; it lists nothing.
    plat::Show_Message("No gateway can be found: " + Listen_Error, plat::Msg_Kind::Warning);
  }
}

void TFBootSearchDevices::FormClose() {
  IdUDPServer1.Stop();
  hand_over_->Clear();
}

void TFBootSearchDevices::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TFBootSearchDevices::hideEvent(QHideEvent* e) {
  if (!e->spontaneous()) FormClose();
  QDialog::hideEvent(e);
}

void TFBootSearchDevices::done(int r) {
  // Stops the listener before the dialog result is delivered. hideEvent covers hides that do not
  // go through done.
  FormClose();
  QDialog::done(r);
}

void TFBootSearchDevices::Take_Beacons() {
  // Queued calls that arrive after the listener has stopped are ignored.
  if (!IdUDPServer1.Active()) return;
  bool added = false;
  // Add is evaluated before the ||, so every pair is added even after an earlier one already
  // returned true. added becomes true when any Add returns true.
  for (const auto& [ip, mac] : hand_over_->Take_All()) added = Devs_List.Add(ip, mac) || added;
  if (added) TimerUpdate->start();
}

void TFBootSearchDevices::TimerUpdateTimer() {
  TimerUpdate->stop();
  if (Devs_List.Count() == 0) {
    Reset_Grid();
    return;
  }
  // One grid row per listed device, plus the header row.
  ACG->Set_RowCount(static_cast<int>(Devs_List.Count()) + 1);
  for (size_t i = 0; i < Devs_List.Count(); ++i) {
    const int row = static_cast<int>(i) + 1;
    // A row whose IP cell is already filled is left as it is, so only the rows of newly listed
    // devices are written.
    if (!ACG->Cells(1, row).empty()) continue;
    ACG->Set_Cells(0, row, std::string());  // the fixed column shows no row number
    ACG->Set_Cells(1, row, Devs_List[i].IPAdd);
    ACG->Set_Cells(2, row, Devs_List[i].MACAdd);
    ACG->Set_Cell_Button(3, row, Txt(5409));
    // The first listed device becomes the current row when no data row is current, so Select
    // returns it straight away.
    if (ACG->Row() < 1) ACG->Set_Current(1, 1);
    if (!Btn_OK->isEnabled()) Btn_OK->setEnabled(true);
  }
}

void TFBootSearchDevices::MyClick(int row) {
  // Ignores clicks while a ping is running and rows outside 1..Count. Row 1 maps to Devs_List[0].
  if (pinging_ || row < 1 || static_cast<size_t>(row) > Devs_List.Count()) return;
  // Found: a confirmation box (question icon) with an OK button.
  if (Send_Ping(Devs_List[static_cast<size_t>(row - 1)].IPAdd)) plat::Show_Message(Txt(5410), plat::Msg_Kind::Question);
  else plat::Show_Error(Txt(5411) + ping_cause);
}

bool TFBootSearchDevices::Send_Ping(const std::string& address) {
  // The list is locked while the ping runs, gateways listed meanwhile included.
  pinging_ = true;
  // The grid is disabled because the ping pumps events; this way no other row's button can start a
  // second ping.
  ACG->setEnabled(false);
  Ping_Settings settings = Search_Ping_Settings();
  settings.total_ms = Ping_Total_Ms;
  const Ping_Outcome o = Ping_Gateway(address, Pinger, settings, [] { QApplication::processEvents(); });
  pinging_ = false;
  ACG->setEnabled(true);
  ping_res = o.ping_res;
  ping_cause = plat::No_Socket_Line(o);
  return o.ok;
}

std::string TFBootSearchDevices::Selected_IP() const {
  const int row = ACG->Row();
  // Returns "" for the header row and for the empty placeholder row shown before any device is
  // listed.
  if (row < 1 || static_cast<size_t>(row) > Devs_List.Count()) return {};
  return ACG->Cells(1, row);
}
