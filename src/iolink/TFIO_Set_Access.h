#pragma once
// The I/O hub editor: per input the LED behaviour and a mnemonic, and the
// type and range of each analog input, shown as a table of one signal type
// or as the detail panel of one input. The model, its file and its checks
// are in iolink/UIO_Set_Access.h; the window only moves values between its
// controls and the model.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "iolink/UIO_Set_Access.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;
namespace plat {
class TGrid;
}

class TFIO_Set_Access : public QDialog {
  Q_OBJECT
 public:
  explicit TFIO_Set_Access(QWidget* parent = nullptr);
  ~TFIO_Set_Access() override;

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  // Builds the configuration from the project's files and shows it.
  void FormShow();
  // Checks; when they pass, saves the file and closes with OK.
  void Btn_OKClick();
  // Shows the calibration dialog with the device's address.
  void Btn_CalibrateClick();

  // Signal-type tabs, the table-or-input tabs with the table's layout, and
  // the shown view (the table or one input's panel).
  void ShowTypeSignals();
  void ShowTableSignals();
  void ShowData();
  // Takes the shown view's content into the inputs.
  void OnExitSave();

  // The address handed to the calibration dialog.
  std::string Calibrate_IP_Address;
  THub_Lists Lists;

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QTabBar* CT_TypeSignal = nullptr;
  QTabBar* CT_TableSignals = nullptr;
  plat::TGrid* ACG = nullptr;

  QWidget* PDataDI = nullptr;
  QLabel* L_DI_Title = nullptr;
  QLabel* L_DI_Mnemonic = nullptr;
  QLabel* L_DI_State = nullptr;
  QLabel* L_DI_Action = nullptr;
  QLineEdit* E_DI_Mnemonic = nullptr;
  QComboBox* CB_DI_State = nullptr;
  QComboBox* CB_DI_Action = nullptr;
  QCheckBox* CB_DI_DryContact = nullptr;

  QWidget* PDataAI = nullptr;
  QLabel* L_AI_Title = nullptr;
  QLabel* L_AI_Mnemonic = nullptr;
  QLabel* L_AI_Type = nullptr;
  QLabel* L_AI_LowLevel = nullptr;
  QLabel* L_AI_HighLevel = nullptr;
  QLabel* L_AI_State = nullptr;
  QLabel* L_AI_Action = nullptr;
  QLineEdit* E_AI_Mnemonic = nullptr;
  QComboBox* CB_AI_Type = nullptr;
  QLineEdit* E_AI_LowLevel = nullptr;
  QLineEdit* E_AI_HighLevel = nullptr;
  QComboBox* CB_AI_State = nullptr;
  QComboBox* CB_AI_Action = nullptr;

  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  QPushButton* Btn_Calibrate = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  enum class Signal_Type { DI, DO, AI, AO };
  Signal_Type Active_Type() const;
  int Active_Input() const;  // 0-based input of the active input tab, -1 for the table
  void Fill_Panel_Lists();
  void Panel_Changed();

  std::unique_ptr<TConfHW> conf_;
  std::vector<Signal_Type> type_tabs_;  // the signal type of each type tab
  bool filling_ = false;                // controls are being filled, not edited
};

extern TFIO_Set_Access* FIO_Set_Access;
