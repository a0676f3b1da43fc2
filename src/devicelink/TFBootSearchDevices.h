#pragma once
// Device search: while shown, the window listens for boot beacons of the
// gateways on UDP port 2009, lists each announcing gateway once with its IP
// and MAC address, pings a listed gateway on request, and returns the chosen
// address to the update dialog (Select).

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "devicelink/UBoot_Search.h"
#include "platform/Icmp_Echo.h"
#include "platform/Udp_Server.h"

class QLabel;
class QPushButton;
class QTimer;
namespace plat {
class TGrid;
}

class TFBootSearchDevices : public QDialog {
  Q_OBJECT
 public:
  explicit TFBootSearchDevices(QWidget* parent = nullptr);
  ~TFBootSearchDevices() override;

  // Applies the window's texts from UI_Texts (once, at creation).
  void Set_Lang();

  void FormShow();
  void FormClose();
  void TimerUpdateTimer();
  // The Ping button of data row `row` (1 = the first device) was clicked:
  // pings that device.
  void MyClick(int row);
  bool Send_Ping(const std::string& address);
  bool FindIPAdd(const std::string& address) const { return Devs_List.FindIPAdd(address); }

  // Address of the current row (column 1), "" when no gateway row is current.
  std::string Selected_IP() const;

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  // Columns "N" (empty), "IP Address", "MAC Address" and "Ping" (a button
  // per listed device); data rows from 1.
  plat::TGrid* ACG = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  QTimer* TimerUpdate = nullptr;

  TDevice_List Devs_List;
  int ping_res = 0;
  std::string ping_cause;  // plat::No_Socket_Line of the last ping

  // Settable for tests: the port and local address the listener binds, and
  // the pinger.
  unsigned short Search_Port = Boot_Beacon_Port;
  std::string Bind_Address = "0.0.0.0";
  plat::Pinger Pinger;
  int Ping_Total_Ms = 10000;

  // The listener (running exactly while the window is shown) and why it
  // could not start, if so.
  plat::Udp_Server IdUDPServer1;
  std::string Listen_Error;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void done(int r) override;

 private:
  void Take_Beacons();
  void Reset_Grid();

  // A row's ping runs (window messages are processed meanwhile).
  bool pinging_ = false;
  std::shared_ptr<Beacon_Hand_Over> hand_over_ = std::make_shared<Beacon_Hand_Over>();
};

extern TFBootSearchDevices* FBootSearchDevices;
