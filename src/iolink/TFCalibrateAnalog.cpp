/*
 * Builds and runs the modal calibration dialog of the I/O hub's analog inputs. The constructor
 * lays out the title panel, the address edit and the two buttons, then applies the texts. Each
 * show the program requests reloads the proposed address. A click on Calibrate runs one
 * TCalibrate_Analog exchange with the edited address. While it runs, the controls are disabled and
 * closing is refused. On Done the dialog accepts; otherwise it shows the outcome's message and
 * stays open.
 */
#include "iolink/TFCalibrateAnalog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QString>

#include "platform/Messages.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

TFCalibrateAnalog* FCalibrateAnalog = nullptr;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
constexpr int kWidth = 400;
constexpr int kHeight = 166;
}  // namespace

TFCalibrateAnalog::TFCalibrateAnalog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FCalibrateAnalog"));
  setModal(true);
  plat::Apply_Window_Look(this, kWidth, kHeight);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;

  const int top = plat::Title_Panel_Height;
  LIpAddress = new QLabel(this);
  LIpAddress->setObjectName(QStringLiteral("LIpAddress"));
  LIpAddress->setGeometry(12, top + 6, kWidth - 24, 18);
  EIpAddress = new QLineEdit(this);
  EIpAddress->setObjectName(QStringLiteral("EIpAddress"));
  EIpAddress->setGeometry(12, top + 26, 200, 24);
  EIpAddress->setMaxLength(64);

  const int by = kHeight - 36;
  Btn_Calibrate = new QPushButton(this);
  Btn_Calibrate->setObjectName(QStringLiteral("Btn_Calibrate"));
  // Both buttons are 100 wide: Calibrate starts at 400 - 222 = 178 and Cancel at 288.
  Btn_Calibrate->setGeometry(kWidth - 2 * 110 - 2, by, 100, 28);
  Btn_Calibrate->setDefault(true);
  Btn_Cancel = new QPushButton(this);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel->setGeometry(kWidth - 112, by, 100, 28);

  connect(Btn_Calibrate, &QPushButton::clicked, this, [this] { Btn_CalibrateClick(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
  Set_Lang();
}

void TFCalibrateAnalog::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(5600), Txt(5601));
  Btn_Calibrate->setText(Q(Txt(5602)));
  Btn_Calibrate->setToolTip(Q(Txt(5603)));
  Btn_Cancel->setText(Q(Txt(5604)));
  Btn_Cancel->setToolTip(Q(Txt(5605)));
  LIpAddress->setText(Q(Txt(5606)));
  EIpAddress->setToolTip(Q(Txt(5607)));
}

void TFCalibrateAnalog::FormShow() {
  L_SW_Code->setText(Q(SW_Code));
  EIpAddress->setText(Q(IP_Address));
  // While busy the edit is disabled, so focus is given only when it can take input.
  if (EIpAddress->isEnabled()) EIpAddress->setFocus();
}

void TFCalibrateAnalog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only a show the program asks for reloads the address; a spontaneous one from the window system
  // keeps what the user typed.
  if (!e->spontaneous()) FormShow();
}

void TFCalibrateAnalog::reject() {
  // No closing while the echo or the command runs.
  if (busy_) return;
  QDialog::reject();
}

void TFCalibrateAnalog::Set_Busy(bool busy) {
  // Window messages are processed during the echo wait: a second click or an
  // edited address must not start a second exchange meanwhile.
  busy_ = busy;
  Btn_Calibrate->setEnabled(!busy);
  EIpAddress->setEnabled(!busy);
  Btn_Cancel->setEnabled(!busy);
}

void TFCalibrateAnalog::Btn_CalibrateClick() {
  if (busy_) return;
  Set_Busy(true);
  TCalibrate_Analog exchange(Settings);
  // The callback lets Qt handle input and repaint during the exchange's waits, which is why
  // Set_Busy must run first.
  const Calibration_Outcome outcome =
      exchange.Calibrate(EIpAddress->text().toStdString(), [] { QApplication::processEvents(); });
  // Busy is cleared before accept, so reject works again and the controls are enabled for a retry.
  Set_Busy(false);
  if (outcome.result == Calibration_Result::Done) {
    accept();
    return;
  }
  // On any result other than Done the dialog stays open for another attempt.
  plat::Show_Error(Calibration_Message(outcome));
}
