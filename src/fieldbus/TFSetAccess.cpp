#include "fieldbus/TFSetAccess.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFSetAccess* FSetAccess = nullptr;

TFSetAccess::TFSetAccess(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FSetAccess"));
  setModal(true);
  plat::Apply_Window_Look(this, 1000, 337);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFSetAccess::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(1600), Txt(1601));
}
