#pragma once
// The OPC UA client editor: the servers the gateway polls above, the
// selected server's read and write variables below on two pages. What it
// does is iiot::OPC_UA_Client_Editor's; the window moves its widgets' events
// there.

#include <QDialog>
#include <string>

#include "iiot/OPC_UA_Client_Editor.h"

class QLabel;
class QPushButton;
class QShowEvent;
class QSplitter;
class QTabWidget;
class QWidget;

namespace plat {
class TGrid;
}

class TFOPC_UA_Client_Access : public QDialog {
  Q_OBJECT
 public:
  explicit TFOPC_UA_Client_Access(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();
  iiot::OPC_UA_Client_Editor& Editor() { return editor_; }

  // The server window and the scan windows the commands use (the program's
  // windows by default; tests put their own).
  iiot::OPC_UA_Server_Window Server_Window;
  iiot::OPC_UA_Scan_Windows Scan_Windows;

  void Btn_OKClick();
  void Btn_AutoPositionClick();
  void Scan_Server();
  // The page shown: 0 read, 1 write.
  int Active_Table() const;

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QSplitter* Splitter = nullptr;
  QWidget* P_OPC_UA_Server_List = nullptr;
  QLabel* L_Server_List_Title = nullptr;
  QPushButton* Btn_Add_Server = nullptr;
  QPushButton* Btn_Modify_Server = nullptr;
  QPushButton* Btn_Delete_Server = nullptr;
  QPushButton* Btn_Scan_Server = nullptr;
  plat::TGrid* ACG_OPC_UA_Server = nullptr;
  QWidget* P_OPC_UA_Var_List = nullptr;
  QLabel* L_Variables_List_Title = nullptr;
  QTabWidget* PC_OPC_UA_Vars = nullptr;
  plat::TGrid* ACG_OPC_UA_Var_R = nullptr;
  plat::TGrid* ACG_OPC_UA_Var_W = nullptr;
  QWidget* P_Button = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  QPushButton* Btn_DelRow = nullptr;
  QPushButton* Btn_InsRow = nullptr;
  QPushButton* Btn_CopyRow = nullptr;
  QPushButton* Btn_PasteRow = nullptr;
  QPushButton* Btn_AutoPosition = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs `f` with the server table's selection signal ignored.
  void Place_Panels();
  template <class F>
  void Quietly(F&& f);

  iiot::OPC_UA_Client_Editor editor_;
  bool quiet_ = false;
};

extern TFOPC_UA_Client_Access* FOPC_UA_Client_Access;
