#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFTransmitJ1939 : public QDialog {
  Q_OBJECT
 public:
  explicit TFTransmitJ1939(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFTransmitJ1939* FTransmitJ1939;
