#pragma once
// The calibration dialog of the I/O hub's analog inputs: the user confirms
// or edits the device address and presses Calibrate; the dialog closes with
// OK once the device acknowledged (iolink/UCalibrate_Analog.h).

#include <QDialog>
#include <string>

#include "iolink/UCalibrate_Analog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFCalibrateAnalog : public QDialog {
  Q_OBJECT
 public:
  explicit TFCalibrateAnalog(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();
  // Puts IP_Address into the edit and gives it the focus.
  void FormShow();
  // The calibration sequence; closes with OK when the device acknowledged.
  void Btn_CalibrateClick();
  // Closes with Cancel, except while the exchange runs.
  void reject() override;

  // Address proposed when the dialog is shown; set by the caller.
  std::string IP_Address;
  // Pinger, device port and waits of the exchange; tests replace them.
  Calibration_Settings Settings;

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* LIpAddress = nullptr;
  QLineEdit* EIpAddress = nullptr;
  QPushButton* Btn_Calibrate = nullptr;
  QPushButton* Btn_Cancel = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Set_Busy(bool busy);
  bool busy_ = false;
};

extern TFCalibrateAnalog* FCalibrateAnalog;
