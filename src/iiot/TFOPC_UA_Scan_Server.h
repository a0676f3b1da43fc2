#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFOPC_UA_Scan_Server : public QDialog {
  Q_OBJECT
 public:
  explicit TFOPC_UA_Scan_Server(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFOPC_UA_Scan_Server* FOPC_UA_Scan_Server;
