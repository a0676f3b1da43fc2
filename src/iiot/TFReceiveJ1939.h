#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFReceiveJ1939 : public QDialog {
  Q_OBJECT
 public:
  explicit TFReceiveJ1939(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFReceiveJ1939* FReceiveJ1939;
