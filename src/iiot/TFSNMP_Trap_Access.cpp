#include "iiot/TFSNMP_Trap_Access.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFSNMP_Trap_Access* FSNMP_Trap_Access = nullptr;

TFSNMP_Trap_Access::TFSNMP_Trap_Access(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FSNMP_Trap_Access"));
  setModal(true);
  plat::Apply_Window_Look(this, 1000, 400);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFSNMP_Trap_Access::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(3200), Txt(3201));
}
