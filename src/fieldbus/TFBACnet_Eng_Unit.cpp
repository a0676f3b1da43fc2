#include "fieldbus/TFBACnet_Eng_Unit.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFBACnet_Eng_Unit* FBACnet_Eng_Unit = nullptr;

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FBACnet_Eng_Unit"));
  setModal(true);
  plat::Apply_Window_Look(this, 560, 300);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(2200), Txt(2201));
}
