/*
 * Builds the value dialog for one process-data output item and picks the input from VarType: a
 * True/False drop-down or a text edit. Both controls share one spot. FormShow runs on every show
 * and makes only one of them visible, so VarType must be set before the dialog is shown. OK
 * accepts a Boolean at once. Any other type is accepted only after CheckValue has the text judged
 * by PD_Value_Fits with the current decimal separator.
 */
#include "devicelink/TFIOLinkPDSetValue.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "devicelink/UPD_Set_Value.h"
#include "platform/Messages.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

TFIOLinkPDSetValue* FIOLinkPDSetValue = nullptr;

TFIOLinkPDSetValue::TFIOLinkPDSetValue(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FIOLinkPDSetValue"));
  setModal(true);
  plat::Apply_Window_Look(this, 290, 150);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  // The controls start 14 pixels below the shared title panel, so they never sit under it.
  const int top = plat::Title_Panel_Height + 14;
  L_Value = new QLabel(this);
  L_Value->setObjectName(QStringLiteral("L_Value"));
  L_Value->setGeometry(16, top + 4, 60, 20);
  E_Value = new QLineEdit(this);
  E_Value->setObjectName(QStringLiteral("E_Value"));
  E_Value->setGeometry(80, top, 190, 24);
  CB_Value = new QComboBox(this);
  CB_Value->setObjectName(QStringLiteral("CB_Value"));
  CB_Value->setGeometry(80, top, 190, 24);
  // The two items are fixed words; Set_Lang does not change them, and True is preselected.
  CB_Value->addItems({QStringLiteral("True"), QStringLiteral("False")});
  CB_Value->setCurrentIndex(0);
  P_Button = new QWidget(this);
  P_Button->setObjectName(QStringLiteral("P_Button"));
  P_Button->setGeometry(0, 110, 290, 40);
  Btn_OK = new QPushButton(P_Button);
  Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
  Btn_OK->setGeometry(55, 6, 80, 26);
  Btn_OK->setDefault(true);
  Btn_Cancel = new QPushButton(P_Button);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel->setGeometry(155, 6, 80, 26);
  connect(Btn_OK, &QPushButton::clicked, this, &TFIOLinkPDSetValue::Btn_OKClick);
  // Cancel rejects directly without looking at the value.
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  Set_Lang();
}

void TFIOLinkPDSetValue::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(5300), Txt(5301));
  Btn_OK->setText(QString::fromStdString(Txt(5302)));
  Btn_Cancel->setText(QString::fromStdString(Txt(5303)));
  Btn_OK->setToolTip(QString::fromStdString(Txt(5304)));
  Btn_Cancel->setToolTip(QString::fromStdString(Txt(5305)));
  L_Value->setText(QString::fromStdString(Txt(5306)));
}

void TFIOLinkPDSetValue::showEvent(QShowEvent* e) {
  FormShow();
  QDialog::showEvent(e);
}

void TFIOLinkPDSetValue::FormShow() {
  const bool boolean = VarType == pdvBoolean;
  // Puts the drop-down exactly over the edit, so switching between them never moves the input.
  CB_Value->move(E_Value->pos());
  CB_Value->setVisible(boolean);
  E_Value->setVisible(!boolean);
}

bool TFIOLinkPDSetValue::CheckValue() {
  // Passing the current decimal separator makes the check match the way numbers are typed here.
  if (PD_Value_Fits(VarType, E_Value->text().toStdString(), Get_Decimal_Separator())) return true;
  plat::Show_Message(Txt(5307), plat::Msg_Kind::Error);
  return false;
}

void TFIOLinkPDSetValue::Btn_OKClick() {
  // A Boolean skips the check, because the drop-down can only hold True or False and the edit's
  // text is then unused.
  if (VarType == pdvBoolean || CheckValue()) accept();
}
