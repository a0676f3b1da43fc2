#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFProfinetFileName : public QDialog {
  Q_OBJECT
 public:
  explicit TFProfinetFileName(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  // GSDML file name made from the text the user typed.
  std::string Name_File_XML;
};

extern TFProfinetFileName* FProfinetFileName;
