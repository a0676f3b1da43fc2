#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFBoot : public QDialog {
  Q_OBJECT
 public:
  explicit TFBoot(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  // Form of the dialog: 0 update by serial line, 1 update over Ethernet.
  int Form_Type = 1;
  // BACnet type read from ParGen.xml for models 4 and 5 (0 when missing).
  int BACnetType = 0;
};

extern TFBoot* FBoot;
