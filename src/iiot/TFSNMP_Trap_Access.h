#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFSNMP_Trap_Access : public QDialog {
  Q_OBJECT
 public:
  explicit TFSNMP_Trap_Access(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFSNMP_Trap_Access* FSNMP_Trap_Access;
