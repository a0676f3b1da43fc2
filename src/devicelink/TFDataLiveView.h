#pragma once
// The live data view: the IO-Link devices on the ports of a running gateway,
// their parameters and process data. The logic is TLive_View
// (devicelink/ULive_View.h); this window binds its grids and controls to it.

#include <QDialog>
#include <string>

#include "devicelink/UFirmware_Road.h"
#include "devicelink/ULive_View.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QTimer;
class QWidget;
namespace plat {
class TGrid;
}

class TFDataLiveView : public QDialog {
  Q_OBJECT
 public:
  explicit TFDataLiveView(QWidget* parent = nullptr);
  ~TFDataLiveView() override;

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  // Number of IO-Link ports (8 or 4), set by the connection dialog.
  int NumChannels() const { return View.NumChannels(); }
  void Set_NumChannels(int n);

  // The logic behind the window; its Requests.IP_Address_Device is the
  // gateway's address.
  TLive_View View;
  // Dotted IPv4 address of the gateway the view talks to (the main window
  // sets it before showing the view).
  std::string IP_Address_Device;

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* LProtoField = nullptr;
  QLabel* LProtoIIoT = nullptr;
  QWidget* PConnect_Channels = nullptr;
  QLabel* L_SelChannel = nullptr;
  QComboBox* CB_Channels = nullptr;
  QPushButton* Btn_Read = nullptr;
  QPushButton* Btn_Write = nullptr;
  QPushButton* Btn_Scan = nullptr;
  QPushButton* Btn_IODD = nullptr;
  QTabWidget* PC = nullptr;
  QWidget* TS_Ident = nullptr;
  QWidget* TS_Params = nullptr;
  QWidget* TSProcessData = nullptr;
  QWidget* TS_Diagnosis = nullptr;
  QWidget* TS_Firmware_Update = nullptr;
  plat::TGrid* ASG_Ident = nullptr;
  plat::TGrid* ASG_Param = nullptr;
  plat::TGrid* ASG_Diagn = nullptr;
  plat::TGrid* ASG_PD_IN = nullptr;
  plat::TGrid* ASG_PD_OUT = nullptr;
  QSplitter* Splitter1 = nullptr;
  QCheckBox* CB_EnCyclicRead = nullptr;
  QWidget* PWait = nullptr;
  QLabel* IWait = nullptr;
  QTimer* TCyclic = nullptr;
  QPushButton* Btn_Firmware_Update = nullptr;
  QTextEdit* RE_FU = nullptr;

  // Parts of the firmware road that do not come from the view (pinger,
  // server folder URL, question box, updater runner, folders); tests replace
  // them. The log, gateway address, channel and model are filled per run.
  fwroad::Firmware_Road_Parts Firmware_Parts;
  // Runs the firmware road for the hub device on the selected channel.
  void Btn_Firmware_UpdateClick();
  bool CheckOnLineFirmware(const std::string& FirmVerDev);
  bool Firmware_Road_Running() const { return firmware_running_; }

  // The handlers (public for tests).
  void CB_ChannelsChange(int index);
  void Btn_ReadClick();
  void Btn_WriteClick();
  void Btn_ScanClick();
  void Btn_IODDClick();
  void CB_EnCyclicReadClick();
  void TCyclicTimer();
  void CenterWaitPanel();
  // Moves the logic's state into the controls.
  void Sync();
  // Closes the window; while a request waits, once it has ended.
  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Lock(bool locked);
  void Draw_Buttons();
  // Each column of the five tables as wide as its caption and its cells
  // need; the last one stretches to the edge.
  void Size_Columns_To_Contents();
  void Remove_Buttons();
  void Page_Changed(int index);
  void Set_FU_Line(int index, const std::string& line);
  std::vector<std::string> fu_lines_;
  bool firmware_running_ = false;
  bool close_pending_ = false;
  int close_result_ = 0;
  int shown_page_ = 0;
};

extern TFDataLiveView* FDataLiveView;
