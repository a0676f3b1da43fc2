#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFBACnet_Eng_Unit : public QDialog {
  Q_OBJECT
 public:
  explicit TFBACnet_Eng_Unit(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFBACnet_Eng_Unit* FBACnet_Eng_Unit;
