#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFIOLink_IODD_Catalog : public QDialog {
  Q_OBJECT
 public:
  explicit TFIOLink_IODD_Catalog(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFIOLink_IODD_Catalog* FIOLink_IODD_Catalog;
