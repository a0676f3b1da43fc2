#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFCalibrateAnalog : public QDialog {
  Q_OBJECT
 public:
  explicit TFCalibrateAnalog(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFCalibrateAnalog* FCalibrateAnalog;
