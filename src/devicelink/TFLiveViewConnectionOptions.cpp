#include "devicelink/TFLiveViewConnectionOptions.h"

#include <QLineEdit>
#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"
#include "shell/ULanguage.h"

TFLiveViewConnectionOptions* FLiveViewConnectionOptions = nullptr;

TFLiveViewConnectionOptions::TFLiveViewConnectionOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FLiveViewConnectionOptions"));
  setModal(true);
  plat::Apply_Window_Look(this, 460, 220);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  QLineEdit** edits[4] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
  for (int i = 0; i < 4; ++i) {
    *edits[i] = new QLineEdit(this);
    (*edits[i])->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
    (*edits[i])->setGeometry(120 + i * 60, 100, 45, 22);
    (*edits[i])->setMaxLength(3);
  }
  Set_Lang();
}

void TFLiveViewConnectionOptions::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(5200), Txt(5201));
}
