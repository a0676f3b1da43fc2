#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFParGen : public QDialog {
  Q_OBJECT
 public:
  explicit TFParGen(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFParGen* FParGen;
