#pragma once
// Update dialog: the user confirms the gateway's address (four octets, or a
// gateway picked from the device search), the update choice and Read Back,
// and starts the update. The dialog pings the gateway, writes the update job
// beside the executable and runs the external updater, waiting for it with a
// bound. The serial form runs the serial update program instead.

#include <QDialog>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/Icmp_Echo.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFBoot : public QDialog {
  Q_OBJECT
 public:
  explicit TFBoot(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  // What FormShow does each time the dialog is shown (also callable directly).
  void FormShow();
  // Pings the address of the octet edits; leaves ping_res and ping_cause set.
  bool Send_Ping();
  void Btn_UpdateClick();
  void Btn_SearchDevClick();
  void Btn_COM_ListClick();
  // Appends the option tokens of the serial update program to `text`.
  std::string Update_Options(const std::string& text) const;

  // The four octet texts joined by ".".
  std::string Typed_Address() const;

  QWidget* P_Title = nullptr;
  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QWidget* P_IP_Address = nullptr;
  QLabel* L_IP_Address = nullptr;
  QLineEdit* E_IP1 = nullptr;
  QLineEdit* E_IP2 = nullptr;
  QLineEdit* E_IP3 = nullptr;
  QLineEdit* E_IP4 = nullptr;
  QPushButton* Btn_SearchDev = nullptr;
  QWidget* P_Options = nullptr;
  QLabel* L_Update_Option = nullptr;
  QComboBox* CB_Update_Options = nullptr;
  QCheckBox* CB_Update_Option_Read_Back = nullptr;
  QWidget* P_Serial = nullptr;
  QLabel* L_COM_Port = nullptr;
  QComboBox* CB_COM_Port = nullptr;
  QPushButton* Btn_COM_List = nullptr;
  QWidget* P_Button = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  QPushButton* Btn_Update = nullptr;

  // Form of the dialog: 0 update by serial line, 1 update over Ethernet.
  int Form_Type = 1;
  // BACnet type read from ParGen.xml for models 4 and 5 (0 when missing).
  int BACnetType = 0;
  // State of the last ping: 0 no status yet, 1 echo reply, 2 no reply.
  int ping_res = 0;
  // Why the last ping could not run at all (plat::No_Socket_Line: a line
  // break and the reason when there is no ICMP socket), else empty.
  std::string ping_cause;

  // Settable for tests: the pinger, the ping's time bound and the clock it
  // is measured with (the steady clock when empty), the updater's wait
  // bound, and how the device search window is shown (when empty, as every
  // modal window: plat::Show_Modal).
  plat::Pinger Pinger;
  int Ping_Total_Ms = 5000;
  std::function<std::chrono::steady_clock::time_point()> Ping_Clock;
  int Updater_Timeout_Ms = 150000;
  std::function<int(QDialog*)> Run_Search_Modal;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;

 private:
  void Set_Busy(bool busy);
  bool Write_Job();
  void Run_Updater(const std::string& program, const std::vector<std::string>& args);
  void Refill_Options(int index);
  void Layout_Panels();

  bool busy_ = false;
};

extern TFBoot* FBoot;
