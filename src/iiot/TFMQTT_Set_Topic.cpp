#include "iiot/TFMQTT_Set_Topic.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFMQTT_Set_Topic* FMQTT_Set_Topic = nullptr;

TFMQTT_Set_Topic::TFMQTT_Set_Topic(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FMQTT_Set_Topic"));
  setModal(true);
  plat::Apply_Window_Look(this, 1000, 400);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFMQTT_Set_Topic::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(3300), Txt(3301));
}
