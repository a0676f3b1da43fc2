#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFModbus_TCP_Master_Set_Access : public QDialog {
  Q_OBJECT
 public:
  explicit TFModbus_TCP_Master_Set_Access(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFModbus_TCP_Master_Set_Access* FModbus_TCP_Master_Set_Access;
