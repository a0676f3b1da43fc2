#include "shell/TFAbout.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"

TFAbout* FAbout = nullptr;

TFAbout::TFAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FAbout"));
  setModal(true);
  plat::Apply_Window_Look(this, 425, 148);
  Set_Lang();
}

void TFAbout::Set_Lang() {
  setWindowTitle(QString::fromStdString("About..."));
}
