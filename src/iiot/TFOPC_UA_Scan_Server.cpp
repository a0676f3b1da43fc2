#include "iiot/TFOPC_UA_Scan_Server.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFOPC_UA_Scan_Server* FOPC_UA_Scan_Server = nullptr;

TFOPC_UA_Scan_Server::TFOPC_UA_Scan_Server(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FOPC_UA_Scan_Server"));
  setModal(true);
  plat::Apply_Window_Look(this, 1035, 337);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFOPC_UA_Scan_Server::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(4500), Txt(4501));
}
