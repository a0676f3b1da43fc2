#include "fieldbus/TFProfinetFileName.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFProfinetFileName* FProfinetFileName = nullptr;

TFProfinetFileName::TFProfinetFileName(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FProfinetFileName"));
  setModal(true);
  plat::Apply_Window_Look(this, 560, 220);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFProfinetFileName::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(1800), Txt(1801));
}
