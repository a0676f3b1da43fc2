#include "fieldbus/TFTransmitCAN.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFTransmitCAN* FTransmitCAN = nullptr;

TFTransmitCAN::TFTransmitCAN(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FTransmitCAN"));
  setModal(true);
  plat::Apply_Window_Look(this, 800, 337);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFTransmitCAN::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(2400), Txt(2401));
}
