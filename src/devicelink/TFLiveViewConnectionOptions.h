#pragma once
// The connection dialog of the live data view: the gateway's address as four
// octets, proposed from the project; OK pings the gateway and asks for its
// configuration, and closes only when a supported gateway answered.

#include <QDialog>
#include <string>

#include "devicelink/ULive_Requests.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFLiveViewConnectionOptions : public QDialog {
  Q_OBJECT
 public:
  explicit TFLiveViewConnectionOptions(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* L_IPAddress = nullptr;
  // The four octets of the gateway's IPv4 address, first to fourth.
  QLineEdit* E_IP1 = nullptr;
  QLineEdit* E_IP2 = nullptr;
  QLineEdit* E_IP3 = nullptr;
  QLineEdit* E_IP4 = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;

  // Settable for tests: the pinger and its bounds, the requests' pause and
  // worker settings.
  Live_Connection_Settings Connection;
  TLive_Requests Requests;

  // The four edit texts joined with ".".
  std::string Address() const;
  // Text 5211 and false when the address is not four octets 0..255.
  bool Check_Options();
  // Ping and configuration query; sets the view's port count on success.
  bool CheckConnection();
  void Read_IP_Address_From_Configuration();
  void Btn_OKClick();

 private:
  std::string ping_cause_;  // plat::No_Socket_Line of the last ping

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TFLiveViewConnectionOptions* FLiveViewConnectionOptions;
