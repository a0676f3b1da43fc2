#include "fieldbus/TFSet_PDO_Access.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFSet_PDO_Access* FSet_PDO_Access = nullptr;

TFSet_PDO_Access::TFSet_PDO_Access(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FSet_PDO_Access"));
  setModal(true);
  plat::Apply_Window_Look(this, 798, 337);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFSet_PDO_Access::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(2500), Txt(2501));
}
