#pragma once
// The main window: header with the model's code and description, the project
// lines, the numbered steps of the device model and their commands.

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "platform/Modal_Window.h"
#include "common/UDevice_Models.h"
#include "shell/UMain_Steps.h"
#include "shell/ui/Save_Dialogs.h"

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

// Folder the next main window takes as its program folder; empty (the
// default) means the executable's folder. Tests point it at a temporary one.
void Set_Program_Folder_For_Run(const std::string& folder);

// Windows are shown modally through platform/Modal_Window.h.
using plat::Modal_Runner;
using plat::Set_Modal_Runner;
using plat::Show_Modal;


class TFArbolyneFirmWare : public QWidget {
  Q_OBJECT
 public:
  explicit TFArbolyneFirmWare(QWidget* parent = nullptr);
  ~TFArbolyneFirmWare() override;

  void Set_Lang();
  // Re-applies the texts of the main window, then those of the windows that
  // follow a language change, in their fixed order.
  void Change_Language();
  void Set_Files();
  void Update_Btn_GW52X();
  // Protocols chosen in the project's ParGen.xml ("PROFINET Slave" and
  // "None" where the file or an element is missing).
  void Read_Configuration_GW52X(TSlaveProtocol& Protocol, TIIoTProtocol& IIoT_Protocol);
  void Create_New_Project();
  void Open_Project();
  // Writes the settings file; reports a failure in an error box.
  bool Save_Setting();
  // Runs Timer_Update when both internet options are on and the model has a
  // version check, else stops it; a running timer keeps its interval.
  void Apply_Version_Timer();

  // Commands of the steps.
  void Update_Device();
  int Get_Type_BACnet();
  void Build_EDS_File();
  void PROFINET_XML();
  void BACnet_EDE_File();
  void ConnectAndShowDLV();
  // Starts a program (`Parameter`: its command-line parameters, may be
  // empty; `tipo`: start it hidden) and waits for its end, at most 150 s. The
  // program is started directly, never through a shell; one that cannot be
  // started or is still running after 150 s is reported nowhere here.
  void Start_Program(const std::string& NomeSW, const std::string& Parameter, bool tipo);

  // Asks for a save file name with the given dialog ("" when cancelled).
  std::string Choose_Save_File(const std::string& dialog_name);

  // Step control by kind (labels, buttons, shapes, L_Tools, L_Qalvex).
  QWidget* Ctl(Step_Ctl c) const { return ctl_[static_cast<size_t>(c)]; }
  QPushButton* Button(Step_Ctl c) const;

  // Header.
  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* LL_Update = nullptr;
  QLabel* L_Begin = nullptr;
  QFrame* Shape2 = nullptr;
  QLabel* L_Name_Conf = nullptr;
  QLabel* L_Name_Conf_L2 = nullptr;
  QPushButton* Btn_Info = nullptr;
  QPushButton* Btn_Opz = nullptr;
  QPushButton* Btn_Close = nullptr;
  QTimer* Timer_Update = nullptr;

  // The layout last applied.
  const Step_Layout& Layout() const { return layout_; }

 public slots:
  void Btn_Click();
  void L_QalvexClick();
  // The automatic version check (a tick of Timer_Update).
  void Timer_UpdateTimer();
  void LL_UpdateLinkClick(const QString& href);

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Click(QObject* sender);
  void Apply_Layout(const Step_Layout& l);
  void Show_Project_Lines();

  std::array<QWidget*, Step_Ctl_Count> ctl_{};
  Step_Layout layout_;
};

extern TFArbolyneFirmWare* FArbolyneFirmWare;
