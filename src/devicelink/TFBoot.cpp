#include "devicelink/TFBoot.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFBoot* FBoot = nullptr;

TFBoot::TFBoot(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FBoot"));
  setModal(true);
  plat::Apply_Window_Look(this, 640, 460);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFBoot::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(Form_Type == 1 ? 1402 : 1400), Txt(Form_Type == 1 ? 1403 : 1401));
}
