#include "iiot/TFTopicTemplate.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFTopicTemplate* FTopicTemplate = nullptr;

TFTopicTemplate::TFTopicTemplate(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FTopicTemplate"));
  setModal(true);
  plat::Apply_Window_Look(this, 700, 400);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFTopicTemplate::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(3400), Txt(3402));
}
