#pragma once
// The scan window: starts the search program for one server, waits for its
// answer without blocking (Cancel, Escape or closing end the wait at once
// and stop the program) and lists the variables found, each with a box for
// the read list and one for the write list. The work is
// iiot::OPC_UA_Scan_Job's; the window drives it with a timer.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "iiot/OPC_UA_Client_Editor.h"
#include "iiot/OPC_UA_Scan.h"

class QLabel;
class QPushButton;
class QShowEvent;
class QTimer;

namespace plat {
class TGrid;
}

class TFOPC_UA_Scan_Server : public QDialog {
  Q_OBJECT
 public:
  explicit TFOPC_UA_Scan_Server(QWidget* parent = nullptr);
  ~TFOPC_UA_Scan_Server() override;

  // Applies the window's texts from UI_Texts.
  void Set_Lang();
  // Scans the server of `request`; after OK with variables found, `picks`
  // holds each with its two boxes and true is returned.
  bool Scan(const iiot::OPC_UA_Scan_Request& request, std::vector<iiot::OPC_UA_Scan_Pick>& picks);

  // The server to scan, filled by the caller before the window is shown.
  iiot::OPC_UA_Scan_Request Server;
  // The variables listed (read after OK).
  std::vector<iiot::OPC_UA_Found_Var> List_Var;
  // The wait's timing, and the folder of the search program (the program
  // folder when empty).
  iiot::OPC_UA_Scan_Timing Timing;
  std::string Folder;

  // From the showing until the list is shown (or the wait cancelled).
  bool Waiting() const { return waiting_; }
  void Timer_ScanTimer();
  void Show_List();
  void Set_All(int col, const char* value);
  void reject() override;

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* LWaiting = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  QPushButton* Btn_SelectAllRead = nullptr;
  QPushButton* Btn_ClearAllRead = nullptr;
  QPushButton* Btn_SelectAllWrite = nullptr;
  QPushButton* Btn_ClearAllWrite = nullptr;
  QTimer* Timer_Scan = nullptr;
  plat::TGrid* ACG_OPC_UA_Scan_Var = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Reduce_Table();
  void Step();
  void Finish();

  QTimer* step_timer_ = nullptr;
  std::unique_ptr<iiot::OPC_UA_Scan_Job> job_;
  bool waiting_ = false;
};

extern TFOPC_UA_Scan_Server* FOPC_UA_Scan_Server;
