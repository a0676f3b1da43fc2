#include "iolink/TFIOLink_IODD_Catalog.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFIOLink_IODD_Catalog* FIOLink_IODD_Catalog = nullptr;

TFIOLink_IODD_Catalog::TFIOLink_IODD_Catalog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FIOLink_IODD_Catalog"));
  setModal(true);
  plat::Apply_Window_Look(this, 800, 500);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFIOLink_IODD_Catalog::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(1300), Txt(1301));
}
