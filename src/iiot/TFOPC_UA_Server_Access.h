#pragma once

#include <QDialog>
#include <string>

class QLabel;

class TFOPC_UA_Server_Access : public QDialog {
  Q_OBJECT
 public:
  explicit TFOPC_UA_Server_Access(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;

};

extern TFOPC_UA_Server_Access* FOPC_UA_Server_Access;
