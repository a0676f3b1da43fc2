#include "iiot/TFNMEA_0183_Set_Access2.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFNMEA_0183_Set_Access2* FNMEA_0183_Set_Access2 = nullptr;

TFNMEA_0183_Set_Access2::TFNMEA_0183_Set_Access2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FNMEA_0183_Set_Access2"));
  setModal(true);
  plat::Apply_Window_Look(this, 1200, 337);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFNMEA_0183_Set_Access2::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(3600), Txt(3601));
}
