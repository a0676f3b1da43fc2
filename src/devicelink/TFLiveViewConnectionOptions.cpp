/*
 * Builds the modal dialog that asks for the gateway's address as four octet edits, pre-filled with
 * a fallback address. Each showing refills the edits from the project configuration when that read
 * succeeds. OK first checks that the joined text is four valid octets, then pings and queries the
 * gateway while keeping the event loop running. A nonzero port count is passed to the data view
 * and closes the dialog; otherwise an error names the ping's cause.
 */
#include "devicelink/TFLiveViewConnectionOptions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "devicelink/TFDataLiveView.h"
#include "platform/Messages.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

TFLiveViewConnectionOptions* FLiveViewConnectionOptions = nullptr;

TFLiveViewConnectionOptions::TFLiveViewConnectionOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FLiveViewConnectionOptions"));
  setModal(true);
  plat::Apply_Window_Look(this, 270, 170);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  L_IPAddress = new QLabel(this);
  L_IPAddress->setObjectName(QStringLiteral("L_IPAddress"));
  L_IPAddress->setGeometry(30, 78, 200, 16);
  // Pointers to the member pointers let one loop create all four edits and store each in its
  // field.
  QLineEdit** edits[4] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
  const char* initial[4] = {"192", "168", "0", "5"};
  // Edit i sits at x = 30 + 55·i, and each edit's key presses go through eventFilter.
  for (int i = 0; i < 4; ++i) {
    *edits[i] = new QLineEdit(QString::fromLatin1(initial[i]), this);
    (*edits[i])->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
    (*edits[i])->setGeometry(30 + i * 55, 96, 40, 22);
    (*edits[i])->setMaxLength(3);
    (*edits[i])->installEventFilter(this);
    // Only three dots, each 44 px right of its edit: for i = 0 the dot is at x = 74, between the
    // first edit and the second at x = 85.
    if (i < 3) {
      auto* dot = new QLabel(QStringLiteral("."), this);
      dot->setGeometry(30 + i * 55 + 44, 98, 8, 18);
    }
  }
  Btn_OK = new QPushButton(this);
  Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
  Btn_OK->setGeometry(50, 134, 80, 26);
  // Being default, OK is triggered by Enter in any edit.
  Btn_OK->setDefault(true);
  Btn_Cancel = new QPushButton(this);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel->setGeometry(140, 134, 80, 26);
  connect(Btn_OK, &QPushButton::clicked, this, &TFLiveViewConnectionOptions::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Runs last because it sets texts on every widget created above.
  Set_Lang();
}

void TFLiveViewConnectionOptions::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(5200), Txt(5201));
  Btn_OK->setText(QString::fromStdString(Txt(5202)));
  Btn_Cancel->setText(QString::fromStdString(Txt(5203)));
  Btn_OK->setToolTip(QString::fromStdString(Txt(5204)));
  Btn_Cancel->setToolTip(QString::fromStdString(Txt(5205)));
  L_IPAddress->setText(QString::fromStdString(Txt(5206)));
  QLineEdit* e[4] = {E_IP1, E_IP2, E_IP3, E_IP4};
  // Texts 5207 to 5210 give the tooltips of the first to fourth octet.
  for (int i = 0; i < 4; ++i) e[i]->setToolTip(QString::fromStdString(Txt(5207 + i)));
}

std::string TFLiveViewConnectionOptions::Address() const {
  // Nothing is checked here: empty edits give "192.168..5", which Check_Options then refuses.
  return (E_IP1->text() + "." + E_IP2->text() + "." + E_IP3->text() + "." + E_IP4->text()).toStdString();
}

bool TFLiveViewConnectionOptions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
    // A dot is never typed: it moves on to the next octet.
    QLineEdit* next = watched == E_IP1 ? E_IP2 : watched == E_IP2 ? E_IP3 : watched == E_IP3 ? E_IP4 : nullptr;
    if (next && next->isEnabled() && next->isVisible()) next->setFocus();
    // The dot is swallowed even in E_IP4, where no next edit exists.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFLiveViewConnectionOptions::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Each showing overwrites what was typed before whenever the project yields an address.
  Read_IP_Address_From_Configuration();
  if (E_IP1->isEnabled()) E_IP1->setFocus();
}

void TFLiveViewConnectionOptions::Read_IP_Address_From_Configuration() {
  std::array<std::string, 4> o;
  // When nothing is read, the edits keep their current text.
  if (!::Read_IP_Address_From_Configuration(ParGen_File, Device_Model, o)) return;
  QLineEdit* e[4] = {E_IP1, E_IP2, E_IP3, E_IP4};
  for (int i = 0; i < 4; ++i) e[i]->setText(QString::fromStdString(o[static_cast<size_t>(i)]));
}

bool TFLiveViewConnectionOptions::Check_Options() {
  std::string p1, p2, p3, p4;
  // Only validity matters; the split parts are discarded.
  if (Split_IP_Address(Address(), p1, p2, p3, p4)) return true;
  plat::Show_Message(Txt(5211), plat::Msg_Kind::Error);
  return false;
}

bool TFLiveViewConnectionOptions::CheckConnection() {
  const int ports =
      Check_Live_Connection(Address(), Requests, Connection, [] { QApplication::processEvents(); }, &ping_cause_);
  if (ports == 0) return false;
  // Without a data view the port count is dropped, but the dialog still accepts.
  if (FDataLiveView) FDataLiveView->Set_NumChannels(ports);
  return true;
}

void TFLiveViewConnectionOptions::Btn_OKClick() {
  if (!Check_Options()) return;
  if (CheckConnection()) {
    accept();
    return;
  }
  plat::Show_Message("Error! Device not Present. Check IP Address and/or Connection" + ping_cause_,
                     plat::Msg_Kind::Error);
}
