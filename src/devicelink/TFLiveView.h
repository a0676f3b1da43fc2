#pragma once
// The second live view: the IO-Link channels of the project and, for the
// selected one, its process-data items in an input and an output table. It
// reads the project files at each showing (ULiveView_Config); the value
// column is written only by a live-data worker, and this window starts none.

#include <QDialog>
#include <string>
#include <vector>

#include "devicelink/ULiveView_Config.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TIOLinkLiveData;
namespace plat {
class TGrid;
}

class TFLiveView : public QDialog {
  Q_OBJECT
 public:
  explicit TFLiveView(QWidget* parent = nullptr);
  // Stops and deletes an attached worker.
  ~TFLiveView() override;

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QWidget* P_Button = nullptr;
  QPushButton* Btn_Exit = nullptr;
  QPushButton* Btn_Connect = nullptr;
  QPushButton* Btn_HideViewImage = nullptr;
  QWidget* PImage = nullptr;
  QLabel* L_SelChannel = nullptr;
  QComboBox* CB_Channels = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TS_ProcessData = nullptr;
  QWidget* TS_Variables = nullptr;
  QLabel* L_PDInTitle = nullptr;
  QLabel* L_PDOutTitle = nullptr;
  plat::TGrid* ACG_ProcessDataIn = nullptr;
  plat::TGrid* ACG_ProcessDataOut = nullptr;
  plat::TGrid* ASG_Var = nullptr;

  // What the last showing loaded.
  TLive_View_Config Config;
  int OffsetPosIn = 0, NumByteIn = 0, OffsetPosOut = 0, NumByteOut = 0;
  std::vector<std::string> Hint_PD_In, Hint_PD_Out;
  // The live-data worker, owned by the window while set (stopped and
  // deleted by the connect and exit buttons); this window never starts one.
  TIOLinkLiveData* ThreadDataLive = nullptr;

  void FormShow();
  void Show_Data();
  void Show_Data_ChannelsList();
  void Show_Data_PD();
  void CB_ChannelsChange();
  void Btn_HideViewImageClick();
  void Btn_ExitClick();
  // Puts the values of one table (inputs or outputs) from the octets of its
  // byte window into column 5 of the selected channel's rows.
  void ShowPDOnLiveView(bool Data_In, const std::vector<uint8_t>& octets);
  // Takes ownership of a cyclic worker that has not started yet: its
  // process-data octets reach ShowPDOnLiveView on the window thread, and its
  // update follows the active page.
  void Attach_Worker(TIOLinkLiveData* worker);
  // With a worker: its process-data update follows the active page.
  void PageControl1Change();
  // With a worker: the value dialog for the output item of a data row.
  void ACG_ProcessDataOutDblClickCell(int row);
  // With a worker: stops and releases it.
  void Btn_ConnectClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Stop_Worker();
  void Fill_Table(plat::TGrid* grid, const std::vector<TIOPD>& items);
};

extern TFLiveView* FLiveView;
