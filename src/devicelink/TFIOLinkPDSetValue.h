#pragma once
// The value of one process-data output item of an IO-Link channel: a
// drop-down True/False for the Boolean type, an edit for every other type.
// OK closes only when the typed text fits the type; the value stays in the
// controls for the caller.

#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFIOLinkPDSetValue : public QDialog {
  Q_OBJECT
 public:
  explicit TFIOLinkPDSetValue(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* L_Value = nullptr;
  QLineEdit* E_Value = nullptr;
  QComboBox* CB_Value = nullptr;
  QWidget* P_Button = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;

  // Type code of the item (see PD_Value_Type), set before showing.
  int VarType = 0;

  void FormShow();
  // True when the typed value fits VarType; else an error box and false.
  bool CheckValue();
  void Btn_OKClick();

 protected:
  void showEvent(QShowEvent* e) override;
};

extern TFIOLinkPDSetValue* FIOLinkPDSetValue;
