#include "iolink/TFViewDevice.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "shell/UComon.h"

TFViewDevice* FViewDevice = nullptr;

TFViewDevice::TFViewDevice(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FViewDevice"));
  setModal(true);
  plat::Apply_Window_Look(this, 600, 400);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFViewDevice::Set_Lang() {
  setWindowTitle(QString::fromStdString("View Device"));
}
