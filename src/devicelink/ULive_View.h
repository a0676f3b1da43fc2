#pragma once
// The live data view without its window: channel slots with their decoded
// IODD models, the five tables, the Read, Write and Scan operations, the
// manual IODD choice, cyclic reading and the firmware-page test. The window
// (TFDataLiveView) binds its grids and controls to an object of this class
// and calls the operations from its handlers; tests run the same object over
// plain grids.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devicelink/ULive_Requests.h"
#include "devicelink/ULive_View_Tables.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "platform/Grid_Model.h"

// IO-Link vendor ids whose hub devices the firmware page updates (the
// maker's and the partner firm's), and the hub device ids.
extern std::array<int, 2> Firmware_Vendor_Ids;
inline constexpr std::array<int, 3> Firmware_Hub_Device_Ids = {10001, 16775440, 250001};

// --- IODD lookup in the catalog ---------------------------------------------------------
// True when the file's IODevice/ProfileBody/DeviceIdentity carries both ids
// (decimal attributes). False for a missing, unparsable or other file.
// Kept for the tests: it shows that a file the index passes over (read-only) still carries the ids.
bool CheckIODDwithVendorDevice(const std::string& IODD_FN, int VendorID, int DeviceID);
// The identities of the catalog's "*.xml" files in file-name order, each file
// parsed once; read-only files, symbolic links and other entries are passed
// over. A file without integer ids never matches.
class TIODD_Catalog_Index {
 public:
  explicit TIODD_Catalog_Index(std::string folder) : folder_(std::move(folder)) {}
  // Full name of the first file carrying both ids; empty when none.
  std::string Find(int VendorID, int DeviceID);
  // Files parsed so far.
  int Parsed() const { return parsed_; }

 private:
  struct Entry {
    std::string path;
    bool parsed = false, valid = false;
    int64_t vendor = 0, device = 0;
  };
  void List();
  std::string folder_;
  bool listed_ = false;
  std::vector<Entry> entries_;
  int parsed_ = 0;
};

enum class TLive_Page { Ident, Params, ProcessData, Diagnosis, Firmware };

class TLive_View {
 public:
  TLive_View();
  ~TLive_View();
  TLive_View(const TLive_View&) = delete;
  TLive_View& operator=(const TLive_View&) = delete;

  // --- Bindings (set by the window; plain grids otherwise) --------------------------------
  plat::Grid_Model* ASG_Ident;
  plat::Grid_Model* ASG_Param;
  plat::Grid_Model* ASG_Diagn;
  plat::Grid_Model* ASG_PD_IN;
  plat::Grid_Model* ASG_PD_OUT;
  // Sets the grids and their headers (Init_Tables).
  void Bind_Grids(plat::Grid_Model* ident, plat::Grid_Model* param, plat::Grid_Model* diagn, plat::Grid_Model* pd_in,
                  plat::Grid_Model* pd_out);
  // The manual choice from the catalog dialog: the chosen file name inside
  // the catalog folder, or empty when the dialog was cancelled.
  std::function<std::string()> Choose_From_Catalog;
  // Called before the tables are rebuilt or erased (the window drops its
  // cell buttons) and after (it draws them again).
  std::function<void()> Before_Rebuild, After_Rebuild;

  // --- State ------------------------------------------------------------------------------
  TLive_Requests Requests;  // IP_Address_Device lives here
  std::string IODD_Catalog_Folder;  // defaults to the program's folders
  std::string StaDef_Folder;
  char DecSep = ',';
  std::vector<std::unique_ptr<TIODD>> Channel_List;
  std::vector<std::string> Channel_Items;  // texts of CB_Channels
  int Selected = -1;                       // item index of CB_Channels
  TLive_Page Page = TLive_Page::Ident;
  TRowList RowASG_Identity, RowASG_Var, RowASG_Diagnosis;
  TRowPDList RowASG_PD_In, RowASG_PD_Out;
  std::vector<uint8_t> ProcessDataIn;
  int BytePDIn = 0, BytePDOut = 0;
  std::string FirmwareUpdateRev;
  bool Firmware_Tab_Visible = false;
  // Bus labels: shown after the first status request.
  bool Status_Shown = false;
  std::string Field_Text, IIoT_Text;
  int Field_Colour = 0, IIoT_Colour = 0;  // 0xRRGGBB
  bool Cyclic = false;
  int CounterTimer = 0;
  bool PendingTimerWrite = false;
  // A request is waiting (its messages are pumped): closing waits for it.
  bool Busy() const { return busy_ > 0; }

  int NumChannels() const { return fNumChannels; }
  void Set_NumChannels(int n);

  // --- Operations -------------------------------------------------------------------------
  void Form_Show(char decimal_separator);
  void Form_Close();
  void ShowData();
  void Channel_Change(int index);
  void Read();
  void Write();
  void Scan();
  void IODD_Click();
  // One tick of the cyclic timer (the window restarts the timer after it).
  void Cyclic_Tick();
  void Set_Cyclic(bool on);
  // A Value cell of a parameter table was left.
  void Cell_Validate(plat::Grid_Model& g, int col, int row, const std::string& text);
  // The button of grid row `row` of a parameter table.
  void Button_Click(plat::Grid_Model& g, int row);
  // The row list of a parameter grid (null for another grid).
  TRowList* Rows_Of(const plat::Grid_Model& g);

  bool Open_IODD_File(const std::string& FN_IODD, int index, int& FirstIndex);
  bool Open_IODD_From_Catalog(int Index, int& FirstIndex);
  bool checkVendorProduct(int Channel);
  std::string CheckFirmwareUpdate(const TIODD& a);
  void EraseTables();
  void EraseRowLists();

 private:
  TIODD* Selected_Model() const;
  bool Read_Status();
  void Show_Process_Data();
  bool Write_PD();
  void Report_Unanswered();
  std::string Plain_Channel(int index) const { return "Channel " + std::to_string(index + 1); }

  int fNumChannels = 0;
  int busy_ = 0;
  int rows_slot_ = -1;  // the slot whose model the shown rows point into
  std::unique_ptr<plat::TGridRows> own_[5];
};
