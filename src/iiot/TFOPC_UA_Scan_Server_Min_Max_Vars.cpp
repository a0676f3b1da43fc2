#include "iiot/TFOPC_UA_Scan_Server_Min_Max_Vars.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFOPC_UA_Scan_Server_Min_Max_Vars* FOPC_UA_Scan_Server_Min_Max_Vars = nullptr;

TFOPC_UA_Scan_Server_Min_Max_Vars::TFOPC_UA_Scan_Server_Min_Max_Vars(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FOPC_UA_Scan_Server_Min_Max_Vars"));
  setModal(true);
  plat::Apply_Window_Look(this, 465, 216);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFOPC_UA_Scan_Server_Min_Max_Vars::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(4600), Txt(4601));
}
