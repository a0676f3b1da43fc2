#pragma once
// The window in which the user enters the connection data of one OPC UA
// server the gateway polls: FormType 1 adds (the window starts blank), 2
// modifies (the editor fills it first). It checks and holds the entries; the
// editor reads them back after OK (iiot/OPC_UA_Server_Entry.h).

#include <QDialog>
#include <string>

#include "iiot/OPC_UA_Server_Entry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class TFOPC_UA_Add_Server : public QDialog {
  Q_OBJECT
 public:
  explicit TFOPC_UA_Add_Server(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  // 1 add, 2 modify; set before each showing.
  int FormType = 1;

  // The entries as the controls hold them, and the controls filled from them.
  iiot::OPC_UA_Server_Entry Entry() const;
  void Set_Entry(const iiot::OPC_UA_Server_Entry& entry);

  // Shows the window for `server` (FormType 2) or a new one (FormType 1);
  // on OK the entries go into `server` and true is returned.
  bool Edit(iiot::TOPC_UA_Server& server, int form_type);

  // Prepares the window for its mode (each showing).
  void FormShow();
  void Change_Fields();
  void Check_Authorization();
  bool Controlla_Dati();
  void Btn_OKClick();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QCheckBox* CB_OPC_UA_Server_Enable = nullptr;
  QLabel* L_Server_Add = nullptr;
  QLineEdit* E_Server_Add = nullptr;
  QLabel* L_Auth = nullptr;
  QComboBox* CB_Auth = nullptr;
  QLabel* L_User = nullptr;
  QLineEdit* E_User = nullptr;
  QLabel* L_Pass = nullptr;
  QLineEdit* E_Pass = nullptr;
  QLabel* L_Certificate = nullptr;
  QPlainTextEdit* RE_Certificate = nullptr;
  QLabel* L_Priv_Key = nullptr;
  QPlainTextEdit* RE_Priv_Key = nullptr;
  QLabel* L_Sec_Type = nullptr;
  QComboBox* CB_Sec_Type = nullptr;
  QLabel* L_Sec_Policy = nullptr;
  QComboBox* CB_Sec_Policy = nullptr;
  QLabel* L_Mnemonic = nullptr;
  QLineEdit* E_Mnemonic = nullptr;
  QWidget* P_Button = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Place_Row(QLabel* label, QWidget* control, int top, bool visible);
};

extern TFOPC_UA_Add_Server* FOPC_UA_Add_Server;
