/*
 * Builds the modal wait dialog: a fixed 300 by 120 window holding only the shared title panel,
 * whose code and description labels are kept for later text changes.
 */
#include "devicelink/TFDataLiveWait.h"

#include <QLabel>
#include <QString>

#include "platform/Window_Look.h"
#include "common/UComon.h"

TFDataLiveWait* FDataLiveWait = nullptr;

TFDataLiveWait::TFDataLiveWait(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FDataLiveWait"));
  setModal(true);
  plat::Apply_Window_Look(this, 300, 120);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;
  Set_Lang();
}

void TFDataLiveWait::Set_Lang() {
  // This window shows no texts of the table.
}
