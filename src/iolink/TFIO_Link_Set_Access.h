#pragma once
// The IO-Link channel editor of step 3: the channel list, the pin options and
// the device's parameters, process data and events of the selected channel.
// The state and every rule live in TIOLink_Set_Access; what the grids show
// comes from UIO_Link_View. This window moves data between them.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

// The state's header stays out of this one: windows that include this header
// also include other subsystems' column names.
class TIOLink_Set_Access;

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
namespace plat {
class TGrid;
}

class TFIO_Link_Set_Access : public QDialog {
  Q_OBJECT
 public:
  explicit TFIO_Link_Set_Access(QWidget* parent = nullptr);
  ~TFIO_Link_Set_Access() override;

  // Applies the window's texts from UI_Texts.
  void Set_Lang();

  // The editor state (channels, devices, counts and protocol).
 private:
  std::unique_ptr<TIOLink_Set_Access> state_;

 public:
  TIOLink_Set_Access& State;

  // Channel counts of the project's gateway (for the live view too).
  int Get_ParGen_SelectDevice(int& NChsA, int& NChsB);

  // Runs the IODD catalog; the window's result. By default shown modally as
  // every window is.
  std::function<int(QDialog*)> Run_Catalog_Modal;

  // Commands and steps (channel index from 0, rows from 1).
  void FormShow();
  void Show_Data_IODD(int index);
  void Erase_Values();
  void Insert_IODD_File(int ARoW);
  void Btn_OKClick();
  void Btn_InsIODDClick();
  void Btn_DelIODDClick();
  void Btn_ViewDeviceClick();
  // The channel grid's row n selected (from the device picture too).
  void Select_Channel_Row(int row);
  // Selected channel row (0: none).
  int Selected_Row() const;

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QLabel* L_IO_Channels_Title = nullptr;
  plat::TGrid* ACG_IODD = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TS_ProcessData = nullptr;
  QWidget* P_PD_Condition = nullptr;
  QComboBox* CB_PD_ConditionList = nullptr;
  QTabWidget* PC_ProcessData = nullptr;
  plat::TGrid* ACG_ProcessDataIn = nullptr;
  plat::TGrid* ACG_ProcessDataOut = nullptr;
  QWidget* TS_Variables = nullptr;
  plat::TGrid* ASG_Var = nullptr;
  QWidget* TS_IO_Options = nullptr;
  plat::TGrid* ACG_IO_Options = nullptr;
  QWidget* TS_Events = nullptr;
  plat::TGrid* ACG_Events = nullptr;
  QWidget* TS_DevIde = nullptr;
  QLabel* L_DevIde_Title[7] = {};
  QLabel* L_DevIde_VenID = nullptr;
  QLabel* L_DevIde_VenName = nullptr;
  QLabel* L_DevIde_DevID = nullptr;
  QLabel* L_DevIde_VenText = nullptr;
  QLabel* L_DevIde_VenURL = nullptr;
  QLabel* L_DevIde_DevName = nullptr;
  QLabel* L_DevIde_DevFam = nullptr;
  QLabel* L_DevIde_DevVarColl_Title = nullptr;
  plat::TGrid* ACG_DevIde_DevVarColl = nullptr;
  QWidget* TS_TransLay = nullptr;
  QLabel* L_TransLay_Title[4] = {};
  QLabel* L_TransLay_BitRate = nullptr;
  QLabel* L_TransLay_MinCycleTime = nullptr;
  QLabel* L_TransLay_SIOSupp = nullptr;
  QLabel* L_TransLay_MSequence = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  QPushButton* Btn_InsIODD = nullptr;
  QPushButton* Btn_DelIODD = nullptr;
  QPushButton* Btn_ViewDevice = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void Wire_Grids();
  void Show_Data_ProcessData(int index);
  void Show_Data_DeviceIdentity(int index);
  void Show_Data_TransportLayer(int index);
  void Refresh_Positions();  // after an edit that may place again
  bool filling_ = false;
  bool refresh_pending_ = false;
  QPointer<QWidget> picture_;  // the device picture while the editor owns it
};

extern TFIO_Link_Set_Access* FIO_Link_Set_Access;
