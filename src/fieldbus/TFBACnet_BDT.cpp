#include "fieldbus/TFBACnet_BDT.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFBACnet_BDT* FBACnet_BDT = nullptr;

TFBACnet_BDT::TFBACnet_BDT(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FBACnet_BDT"));
  setModal(true);
  plat::Apply_Window_Look(this, 800, 337);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFBACnet_BDT::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(3900), Txt(3901));
}
