#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFSet_SDO_Server_Access : public QDialog {
  Q_OBJECT
 public:
  explicit TFSet_SDO_Server_Access(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFSet_SDO_Server_Access* FSet_SDO_Server_Access;
