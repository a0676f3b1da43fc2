#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFSet_PDO_Access : public QDialog {
  Q_OBJECT
 public:
  explicit TFSet_PDO_Access(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFSet_PDO_Access* FSet_PDO_Access;
