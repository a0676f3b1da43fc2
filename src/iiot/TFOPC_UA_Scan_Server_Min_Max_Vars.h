#pragma once
// The small dialog of a scan: how many variables the search should find at
// least and at most. The entries stay from one showing to the next.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TFOPC_UA_Scan_Server_Min_Max_Vars : public QDialog {
  Q_OBJECT
 public:
  explicit TFOPC_UA_Scan_Server_Min_Max_Vars(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();
  // Shows the dialog; after OK `min` and `max` hold the entries (3 and 6
  // where they are no numbers) and true is returned.
  bool Ask(int& min, int& max);
  // OK: the check (4610, 4611, 4612), then the dialog closes.
  bool CheckNumVars();
  void Btn_OKClick();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* LMinVars = nullptr;
  QLineEdit* EMinVars = nullptr;
  QLabel* LMaxVars = nullptr;
  QLineEdit* EMaxVars = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;
};

extern TFOPC_UA_Scan_Server_Min_Max_Vars* FOPC_UA_Scan_Server_Min_Max_Vars;
