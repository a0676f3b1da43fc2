#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;

class TFLiveViewConnectionOptions : public QDialog {
  Q_OBJECT
 public:
  explicit TFLiveViewConnectionOptions(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  // The four octets of the gateway's IPv4 address, first to fourth.
  QLineEdit* E_IP1 = nullptr;
  QLineEdit* E_IP2 = nullptr;
  QLineEdit* E_IP3 = nullptr;
  QLineEdit* E_IP4 = nullptr;
};

extern TFLiveViewConnectionOptions* FLiveViewConnectionOptions;
