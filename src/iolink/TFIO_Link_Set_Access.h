#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFIO_Link_Set_Access : public QDialog {
  Q_OBJECT
 public:
  explicit TFIO_Link_Set_Access(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFIO_Link_Set_Access* FIO_Link_Set_Access;
