#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFNMEA_0183_Set_Access2 : public QDialog {
  Q_OBJECT
 public:
  explicit TFNMEA_0183_Set_Access2(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFNMEA_0183_Set_Access2* FNMEA_0183_Set_Access2;
