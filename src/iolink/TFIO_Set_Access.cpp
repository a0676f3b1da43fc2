#include "iolink/TFIO_Set_Access.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFIO_Set_Access* FIO_Set_Access = nullptr;

TFIO_Set_Access::TFIO_Set_Access(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FIO_Set_Access"));
  setModal(true);
  plat::Apply_Window_Look(this, 900, 600);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFIO_Set_Access::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(5500), Txt(5501));
}
