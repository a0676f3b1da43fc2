#pragma once

#include <QDialog>
#include <string>

#include "common/ULocal_Time.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the user part of the GSDML file name; the fixed parts name the
// product and the day the window was created.
class TFProfinetFileName : public QDialog {
  Q_OBJECT
 public:
  explicit TFProfinetFileName(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();
  // Composes Name_File_XML and closes with OK.
  void Btn_OKClick();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* L_XML_Fix1 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* E_XML_User = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* L_XML_Fix2 = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  // GSDML file name made from the text the user typed.
  std::string Name_File_XML;

 private:
  Local_Time created_;  // the day of the second fixed part
};

extern TFProfinetFileName* FProfinetFileName;
