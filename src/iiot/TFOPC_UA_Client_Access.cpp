#include "iiot/TFOPC_UA_Client_Access.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFOPC_UA_Client_Access* FOPC_UA_Client_Access = nullptr;

TFOPC_UA_Client_Access::TFOPC_UA_Client_Access(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FOPC_UA_Client_Access"));
  setModal(true);
  plat::Apply_Window_Look(this, 1200, 700);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFOPC_UA_Client_Access::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(4700), Txt(4701));
}
