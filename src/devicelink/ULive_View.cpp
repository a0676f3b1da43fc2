/*
 * Shows and edits IODD device models for the gateway's ports. Channel_List holds one decoded model
 * per port, and ShowData reads the selected port through Requests and fills five grids from its
 * model: identity, parameters, diagnosis, process data in and out. The row lists point into the
 * model and the grids, so every replacement erases them first, bracketed by Before_Rebuild and
 * After_Rebuild; rows_slot_ records whose model they point into. The busy_ counter, raised by
 * Busy_Guard, makes clicks and timer ticks return while an operation waits. TIODD_Catalog_Index
 * finds a catalog IODD by vendor and device ID, parsing each file lazily, and Scan uses it to load
 * a model per detected port.
 */
#include "devicelink/ULive_View.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include <pugixml.hpp>

#include "devicelink/ULiveData_Codecs.h"
#include "iolink/UIODD_Catalog.h"
#include "iolink/UIOLink_StaDef_Warning.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "platform/Xml_File.h"
#include "common/ULanguage.h"
#include "common/USettings.h"

// Vendor IDs that, with a device ID from Firmware_Hub_Device_Ids, make CheckFirmwareUpdate show
// the firmware tab.
std::array<int, 2> Firmware_Vendor_Ids = {1397, 1398};

namespace {

// The bus-label colours as 0xRRGGBB: an active bus red, an idle one green, an unanswered status
// neutral grey.
constexpr int Colour_Red = 0xFF0000;
constexpr int Colour_Green = 0x008000;
constexpr int Colour_Neutral = 0x808080;

// Parses strictly and needs IODevice/ProfileBody/DeviceIdentity with both vendorId and deviceId
// parsing as 64-bit integers. The outputs are written only when the function returns true.
bool Read_Identity(const std::string& path, int64_t& vendor, int64_t& device) {
  pugi::xml_document doc;
  pugi::xml_parse_result r;
  if (!plat::Xml_Parse_File(doc, path, pugi::parse_minimal | plat::Xml_Strict_Parse, r) || !r ||
      !plat::Xml_Check_Strict(doc))
    return false;
  const pugi::xml_node id = doc.child("IODevice").child("ProfileBody").child("DeviceIdentity");
  if (!id) return false;
  const auto v = Parse_Int64(id.attribute("vendorId").value());
  const auto d = Parse_Int64(id.attribute("deviceId").value());
  if (!v || !d) return false;
  vendor = *v;
  device = *d;
  return true;
}

// A plain catalog file: a regular file (no symbolic link) whose owner may write it.
bool Plain_Catalog_File(const std::string& path) {
  struct stat st{};
  // lstat does not follow links, so a symbolic link reports its own mode and fails the S_ISREG
  // test.
  if (::lstat(path.c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR);
}

// -1 marks a missing or non-numeric ID, the same marker the scan uses for an unknown identity.
int Id_Of(const std::string& text) {
  const auto v = Parse_Int(text);
  return v ? *v : -1;
}

}  // namespace

bool CheckIODDwithVendorDevice(const std::string& IODD_FN, int VendorID, int DeviceID) {
  int64_t v = 0, d = 0;
  return Read_Identity(IODD_FN, v, d) && v == VendorID && d == DeviceID;
}

void TIODD_Catalog_Index::List() {
  listed_ = true;
  std::error_code ec;
  std::vector<std::string> names;
  // A directory error ends the listing quietly: a missing folder gives an empty index, and Find
  // then returns "".
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (Is_Xml_File_Name(name)) names.push_back(name);
  }
  // Sorting fixes the search order, so when several files carry the same IDs, Find returns the
  // first by file name.
  std::sort(names.begin(), names.end());
  for (const auto& n : names) entries_.push_back({folder_ + "/" + n});
}

std::string TIODD_Catalog_Index::Find(int VendorID, int DeviceID) {
  if (!listed_) List();
  for (Entry& e : entries_) {
    // Each file is examined at most once per index, and a file that is not plain is marked without
    // being read. Find stops at the first match, so later files stay unread; parsed_ counts the
    // files actually read.
    if (!e.parsed) {
      e.parsed = true;
      if (Plain_Catalog_File(e.path)) {
        ++parsed_;
        e.valid = Read_Identity(e.path, e.vendor, e.device);
      }
    }
    if (e.valid && e.vendor == VendorID && e.device == DeviceID) return e.path;
  }
  return {};
}

// --- The view ------------------------------------------------------------------------------

namespace {
// Counts a running operation; a second one does not start meanwhile.
struct Busy_Guard {
  int& n;
  explicit Busy_Guard(int& c) : n(c) { ++n; }
  // The count drops on every exit path, early returns included, so busy_ returns to its earlier
  // value.
  ~Busy_Guard() { --n; }
};
}  // namespace

TLive_View::TLive_View() {
  // The view starts on its own grid models; Bind_Grids can later point it at others.
  for (auto& g : own_) g = std::make_unique<plat::TGridRows>();
  IODD_Catalog_Folder = ::IODD_Catalog_Folder;
  StaDef_Folder = ::IOLink_StaDef_Folder;
  Bind_Grids(own_[0].get(), own_[1].get(), own_[2].get(), own_[3].get(), own_[4].get());
  Set_NumChannels(8);
  // The input image is sized up front so Show_Process_Data can run before the first read.
  ProcessDataIn.assign(Live_Data_PD_In_Size, 0);
}

TLive_View::~TLive_View() {
  EraseRowLists();
  Channel_List.clear();
}

void TLive_View::Bind_Grids(plat::Grid_Model* ident, plat::Grid_Model* param, plat::Grid_Model* diagn,
                            plat::Grid_Model* pd_in, plat::Grid_Model* pd_out) {
  ASG_Ident = ident;
  ASG_Param = param;
  ASG_Diagn = diagn;
  ASG_PD_IN = pd_in;
  ASG_PD_OUT = pd_out;
  Init_Live_Grid(*ASG_Ident, Param_Col_Count, 5016);
  Init_Live_Grid(*ASG_Param, Param_Col_Count, 5028);
  Init_Live_Grid(*ASG_Diagn, Param_Col_Count, 5054);
  Init_Live_Grid(*ASG_PD_IN, PD_Col_Count, 5040);
  Init_Live_Grid(*ASG_PD_OUT, PD_Col_Count, 5047);
}

void TLive_View::Set_NumChannels(int n) {
  // For example, 12 becomes 8 and -1 becomes 0. An unchanged count returns here, keeping the
  // loaded models and the selection.
  n = std::clamp(n, 0, 8);
  if (n == fNumChannels) return;
  fNumChannels = n;
  Channel_Items.clear();
  for (int i = 0; i < n; ++i) Channel_Items.push_back(Plain_Channel(i));
  Selected = n > 0 ? 0 : -1;
  // The rows point into the models: they go first.
  if (Before_Rebuild) Before_Rebuild();
  EraseRowLists();
  EraseTables();
  while (!Channel_List.empty()) Channel_List.pop_back();
  Channel_List.resize(static_cast<size_t>(n));
}

// The process-data grids give null, so cell validation and button clicks ignore them.
TRowList* TLive_View::Rows_Of(const plat::Grid_Model& g) {
  if (&g == ASG_Ident) return &RowASG_Identity;
  if (&g == ASG_Param) return &RowASG_Var;
  if (&g == ASG_Diagn) return &RowASG_Diagnosis;
  return nullptr;
}

TIODD* TLive_View::Selected_Model() const {
  if (Selected < 0 || Selected >= static_cast<int>(Channel_List.size())) return nullptr;
  return Channel_List[static_cast<size_t>(Selected)].get();
}

void TLive_View::Form_Show(char decimal_separator) {
  // Any separator other than '.' is taken as ','.
  DecSep = decimal_separator == '.' ? '.' : ',';
  Firmware_Tab_Visible = false;
  Channel_Items.clear();
  for (int i = 0; i < fNumChannels; ++i) Channel_Items.push_back(Plain_Channel(i));
  Selected = fNumChannels > 0 ? 0 : -1;
  CounterTimer = 0;
  PendingTimerWrite = false;
}

void TLive_View::Form_Close() {
  // Cyclic mode stops before the rows and grids are erased, and those go before the models they
  // point into are released.
  Set_Cyclic(false);
  if (Before_Rebuild) Before_Rebuild();
  EraseRowLists();
  EraseTables();
  for (auto& slot : Channel_List) slot.reset();
}

void TLive_View::EraseRowLists() {
  // -1 means no channel's rows are shown, so Open_IODD_File then has nothing to erase.
  rows_slot_ = -1;
  RowASG_Identity.clear();
  RowASG_Var.clear();
  RowASG_Diagnosis.clear();
  RowASG_PD_In.clear();
  RowASG_PD_Out.clear();
}

void TLive_View::EraseTables() {
  for (plat::Grid_Model* g : {ASG_Ident, ASG_Param, ASG_PD_IN, ASG_PD_OUT, ASG_Diagn}) Erase_Live_Grid(*g);
  Firmware_Tab_Visible = false;
}

bool TLive_View::Read_Status() {
  bool field = false, iot = false;
  // Status takes the 1-based port (Selected + 1), and it locks the controls only outside cyclic
  // mode.
  const bool answered = Requests.ReadProtocolsStatus(field, iot, Selected + 1, !Cyclic);
  Status_Shown = true;
  if (!answered) {
    Field_Text = "Field Bus Unknown";
    IIoT_Text = "IIoT Bus Unknown";
    Field_Colour = IIoT_Colour = Colour_Neutral;
    // An unknown status lets the user go on anyway; any answer but Yes cancels the write.
    return plat::Ask_Question("Field or IIoT Bus status unknown, Do you want to continue with the Write Operation?") ==
           plat::Msg_Answer::Yes;
  }
  Field_Text = field ? "Field Bus Active" : "Field Bus Idle";
  IIoT_Text = iot ? "IIoT Bus Active" : "IIoT Bus Idle";
  Field_Colour = field ? Colour_Red : Colour_Green;
  IIoT_Colour = iot ? Colour_Red : Colour_Green;
  // Writing while either bus is active needs confirmation; both idle proceed without a question.
  if (field || iot) return plat::Ask_Question(Txt(5078)) == plat::Msg_Answer::Yes;
  return true;
}

void TLive_View::Show_Process_Data() {
  ShowProcessData(*ASG_PD_IN, *ASG_PD_OUT, RowASG_PD_In, RowASG_PD_Out, PD_In_Image(ProcessDataIn, BytePDIn), DecSep);
}

void TLive_View::ShowData() {
  Busy_Guard busy(busy_);
  TIODD* a = Selected_Model();
  if (!a) {
    if (Before_Rebuild) Before_Rebuild();
    EraseRowLists();
    EraseTables();
    if (After_Rebuild) After_Rebuild();
    return;
  }
  // The status only fills the labels here: nothing is written.
  {
    bool field = false, iot = false;
    const bool answered = Requests.ReadProtocolsStatus(field, iot, Selected + 1, !Cyclic);
    Status_Shown = true;
    Field_Text = !answered ? "Field Bus Unknown" : field ? "Field Bus Active" : "Field Bus Idle";
    IIoT_Text = !answered ? "IIoT Bus Unknown" : iot ? "IIoT Bus Active" : "IIoT Bus Idle";
    Field_Colour = !answered ? Colour_Neutral : field ? Colour_Red : Colour_Green;
    IIoT_Colour = !answered ? Colour_Neutral : iot ? Colour_Red : Colour_Green;
  }
  Requests.ReadParameterFromDevice(Selected + 1, *a);
  // This sets BytePDIn and BytePDOut, which the process-data read just below uses.
  ReadConfigurationProcessData(a, BytePDIn, BytePDOut);
  // The process-data read takes the 0-based port index, unlike the 1-based port numbers above.
  Requests.ReadProcessDataFromDevice(Selected, BytePDIn, BytePDOut, false, ProcessDataIn);

  if (Before_Rebuild) Before_Rebuild();
  EraseRowLists();
  // Runs after the parameter read, so the firmware revision comes from the values just read.
  CheckFirmwareUpdate(*a);
  const TMenuSet* ms = a->MenuSRSet.get();
  struct Table {
    plat::Grid_Model* g;
    TRowList* rows;
    std::string menu;
  } tables[] = {{ASG_Ident, &RowASG_Identity, ms ? ms->Ident_MenuId : ""},
                {ASG_Param, &RowASG_Var, ms ? ms->Param_MenuId : ""},
                {ASG_Diagn, &RowASG_Diagnosis, ms ? ms->Diagn_MenuId : ""}};
  for (Table& t : tables) {
    int n = 0;
    Erase_Live_Grid(*t.g);
    if (!t.menu.empty()) ShowDataSection(t.menu, *a, *t.g, n, *t.rows, DecSep);
    // A table without rows is cleared again; otherwise the row count is n + 1, since row 0 is the
    // header (Button_Click maps row r to rows[r - 1]).
    if (n == 0)
      Erase_Live_Grid(*t.g);
    else
      t.g->Set_RowCount(n + 1);
  }
  Erase_Live_Grid(*ASG_PD_IN);
  Erase_Live_Grid(*ASG_PD_OUT);
  PrepareProcessData(ms ? ms->Obser_MenuId : "", *a, RowASG_PD_In, RowASG_PD_Out, DecSep);
  // The rows now point into this channel's model; Open_IODD_File checks this before replacing it.
  rows_slot_ = Selected;
  Show_Process_Data();
  if (After_Rebuild) After_Rebuild();
}

void TLive_View::Channel_Change(int index) {
  if (busy_) return;
  Selected = index;
  if (Selected_Model()) {
    ShowData();
    return;
  }
  if (Before_Rebuild) Before_Rebuild();
  EraseRowLists();
  EraseTables();
  if (After_Rebuild) After_Rebuild();
}

void TLive_View::Read() {
  if (busy_ || !Selected_Model()) return;
  ShowData();
}

void TLive_View::Report_Unanswered() {
  if (Requests.Unanswered_Writes.empty()) return;
  std::string text = "No answer from the gateway for: ";
  for (size_t i = 0; i < Requests.Unanswered_Writes.size(); ++i) {
    const TUnanswered_Write& u = Requests.Unanswered_Writes[i];
    if (i) text += ", ";
    // For example, VariableID "V_X" with SubIndex "3" shows as "V_X.3", and a process-data write
    // shows "Process Data Out".
    text += u.ProcessData ? "Process Data Out" : u.SubIndex.empty() ? u.VariableID : u.VariableID + "." + u.SubIndex;
  }
  plat::Show_Message(text, plat::Msg_Kind::Warning);
}

bool TLive_View::Write_PD() {
  // Either check failing returns false with nothing sent and no report.
  if (!CheckPDOutValues(RowASG_PD_Out, *ASG_PD_OUT)) return false;
  std::vector<uint8_t> octets;
  if (!BuildPDOutData(RowASG_PD_Out, PD_Out_Values(RowASG_PD_Out, *ASG_PD_OUT), DecSep, octets)) return false;
  Requests.WriteProcessDataToDevice(Selected, octets);
  Report_Unanswered();
  return true;
}

void TLive_View::Write() {
  if (busy_) return;
  TIODD* a = Selected_Model();
  if (!a) return;
  // During cyclic reading of process data, the write is only flagged; the next Cyclic_Tick sends
  // it.
  if (Page == TLive_Page::ProcessData && Cyclic) {
    PendingTimerWrite = true;
    return;
  }
  Busy_Guard busy(busy_);
  // Read_Status may ask the user; a refusal ends the write before anything is checked.
  if (!Read_Status()) return;
  if (Page == TLive_Page::ProcessData) {
    Write_PD();
    return;
  }
  int count = 0;
  for (auto [g, rows] : {std::pair{ASG_Ident, &RowASG_Identity}, std::pair{ASG_Param, &RowASG_Var},
                         std::pair{ASG_Diagn, &RowASG_Diagnosis}})
    if (!CheckParamTable(*rows, *g, count)) return;
  if (count == 0) {
    plat::Show_Message(Txt(5080), plat::Msg_Kind::Warning);
    return;
  }
  if (plat::Ask_Question(Txt(5079)) != plat::Msg_Answer::Yes) return;
  // The flags are cleared first, so only the values set from the three tables are marked for this
  // write.
  ClearWriteFlags(*a);
  SetWriteValues(RowASG_Identity, *ASG_Ident, *a);
  SetWriteValues(RowASG_Var, *ASG_Param, *a);
  SetWriteValues(RowASG_Diagnosis, *ASG_Diagn, *a);
  Requests.WriteParametersToDevice(Selected + 1, *a);
  Report_Unanswered();
  // The reread shows the device's values after the write.
  ShowData();
}

bool TLive_View::Open_IODD_File(const std::string& FN_IODD, int index, int& FirstIndex) {
  if (index < 0 || index >= static_cast<int>(Channel_List.size())) return false;
  auto a = std::make_unique<TIODD>();
  a->StandardDef_Path = StaDef_Folder;
  const size_t item = static_cast<size_t>(index);
  // A failed decode only resets the label; the slot keeps its previous model.
  if (!a->Decode_IODD(FN_IODD, false, true)) {
    if (item < Channel_Items.size()) Channel_Items[item] = Plain_Channel(index);
    return false;
  }
  Warn_Missing_StandardDef(*a);
  const TDeviceIdentity& id = a->ProfileBody.DeviceIdentity;
  const std::string vendor = a->GetDesc_ExtTextCol(false, id.VendorName);
  const std::string device = a->GetDesc_ExtTextCol(false, id.DeviceName);
  // The rows of the shown tables may point into the model they replace.
  if (index == rows_slot_) {
    if (Before_Rebuild) Before_Rebuild();
    EraseRowLists();
    EraseTables();
    if (After_Rebuild) After_Rebuild();
  }
  // The old model is destroyed here, after the rows pointing into it were erased.
  Channel_List[item] = std::move(a);
  if (item < Channel_Items.size())
    Channel_Items[item] = Plain_Channel(index) + " [Vendor = " + vendor + "; Device = " + device + "]";
  Selected = index;
  // FirstIndex keeps the first channel opened during a Scan, and ShowData later shows it.
  if (FirstIndex == -1) FirstIndex = index;
  return true;
}

bool TLive_View::Open_IODD_From_Catalog(int Index, int& FirstIndex) {
  if (!Choose_From_Catalog) return false;
  const std::string name = Choose_From_Catalog();
  if (name.empty()) return false;
  // False only without a chooser or with an empty choice. A name Is_Plain_File_Name refuses, or a
  // failed open, still gives true.
  if (Is_Plain_File_Name(name)) Open_IODD_File(IODD_Catalog_Folder + "/" + name, Index, FirstIndex);
  return true;
}

bool TLive_View::checkVendorProduct(int Channel) {
  // Without an address, outside ports 1..8, or when the gateway reports no identity, the check
  // passes, since there is nothing to compare.
  if (Trim(Requests.IP_Address_Device).empty()) return true;
  if (Channel < 1 || Channel > 8) return true;
  const auto ids = Requests.Scan(Channel, 1);
  const TVenDevId& p = ids[static_cast<size_t>(Channel)];
  if (!p.Valid || p.VendorID == -1 || p.DeviceID == -1) return true;
  const size_t slot = static_cast<size_t>(Channel - 1);
  if (slot >= Channel_List.size() || !Channel_List[slot]) return false;
  const TDeviceIdentity& id = Channel_List[slot]->ProfileBody.DeviceIdentity;
  // IODD IDs that are not numbers become -1. They never match here, because the gateway's -1 IDs
  // already returned true above.
  return Id_Of(id.VendorId) == p.VendorID && Id_Of(id.DeviceId) == p.DeviceID;
}

void TLive_View::IODD_Click() {
  if (busy_ || Selected < 0 || Selected >= fNumChannels) return;
  Busy_Guard busy(busy_);
  const int index = Selected;
  int FirstIndex = -1;
  const bool chosen = Open_IODD_From_Catalog(index, FirstIndex);
  // The port is compared only when a file was chosen; the channel index is 0-based, the port
  // 1-based.
  const bool same = chosen && checkVendorProduct(index + 1);
  Selected = index;
  if (chosen && same) {
    ShowData();
    return;
  }
  // On a cancel or mismatch only the label returns to plain; a model that Open_IODD_File loaded
  // stays in its slot.
  Channel_Items[static_cast<size_t>(index)] = Plain_Channel(index);
}

void TLive_View::Scan() {
  if (busy_ || Trim(Requests.IP_Address_Device).empty()) return;
  Busy_Guard busy(busy_);
  // ids is indexed by port, 1..fNumChannels, with entry 0 unused.
  const auto ids = Requests.Scan(1, fNumChannels);
  int FirstIndex = -1;
  TIODD_Catalog_Index catalog(IODD_Catalog_Folder);
  for (int k = 1; k <= fNumChannels; ++k) {
    const TVenDevId& p = ids[static_cast<size_t>(k)];
    const size_t item = static_cast<size_t>(k - 1);
    if (!p.Valid || p.VendorID == -1 || p.DeviceID == -1) {
      Channel_Items[item] = Plain_Channel(k - 1);
      continue;
    }
    const std::string file = catalog.Find(p.VendorID, p.DeviceID);
    if (!file.empty()) {
      Open_IODD_File(file, k - 1, FirstIndex);
    } else if (plat::Ask_Question(Format_Text(5066, k, p.VendorID, p.DeviceID)) == plat::Msg_Answer::Yes) {
      if (!Open_IODD_From_Catalog(k - 1, FirstIndex)) Channel_Items[item] = Plain_Channel(k - 1);
    }
  }
  // Only when at least one file opened is the first such channel selected and read.
  if (FirstIndex != -1) {
    Selected = FirstIndex;
    ShowData();
  }
}

void TLive_View::Set_Cyclic(bool on) { Cyclic = on; }

void TLive_View::Cyclic_Tick() {
  if (busy_) return;
  Busy_Guard busy(busy_);
  TIODD* a = Selected_Model();
  ++CounterTimer;
  // The counter runs 1..10, so process data is read on every tenth tick: ticks 1 to 9 do nothing,
  // tick 10 reads and resets.
  if (CounterTimer > 9) {
    CounterTimer = 0;
    ReadConfigurationProcessData(a, BytePDIn, BytePDOut);
    Requests.ReadProcessDataFromDevice(Selected, BytePDIn, BytePDOut, true, ProcessDataIn);
    Show_Process_Data();
  }
  if (PendingTimerWrite) {
    // The pending flag clears even when there is no model or the user declines, so a deferred
    // write is tried once.
    if (a && Read_Status()) Write_PD();
    PendingTimerWrite = false;
  }
}

void TLive_View::Cell_Validate(plat::Grid_Model& g, int col, int row, const std::string& text) {
  if (TRowList* rows = Rows_Of(g)) Param_Cell_Validate(g, *rows, col, row, text);
}

void TLive_View::Button_Click(plat::Grid_Model& g, int row) {
  if (busy_) return;
  TRowList* rows = Rows_Of(g);
  TIODD* a = Selected_Model();
  // Rows are 1-based against the row list; row 0, the header, and rows past the list are ignored.
  if (!rows || !a || row < 1 || row > static_cast<int>(rows->size())) return;
  const TRowObject& r = *(*rows)[static_cast<size_t>(row - 1)];
  if (!r.Button || !r.SDT) return;
  const TActualSimpleDataType t = r.SDT->ActualSimpleDataType;
  // Only boolean and integer variables act as buttons.
  if (t != asdtBooleanT && t != asdtUIntegerT && t != asdtIntegerT) return;
  if (plat::Ask_Question(Txt(5077)) != plat::Msg_Answer::Yes) return;
  if (!Set_Button_Write(r, *a)) return;
  {
    // The guard covers only the write; ShowData takes its own guard afterwards.
    Busy_Guard busy(busy_);
    Requests.WriteParametersToDevice(Selected + 1, *a);
  }
  Report_Unanswered();
  ShowData();
}

std::string TLive_View::CheckFirmwareUpdate(const TIODD& a) {
  FirmwareUpdateRev.clear();
  const int vendor = Id_Of(a.ProfileBody.DeviceIdentity.VendorId);
  const int device = Id_Of(a.ProfileBody.DeviceIdentity.DeviceId);
  // A hub needs both IDs as numbers, a vendor from Firmware_Vendor_Ids and a device from
  // Firmware_Hub_Device_Ids.
  const bool hub = vendor != -1 && device != -1 &&
                   std::find(Firmware_Vendor_Ids.begin(), Firmware_Vendor_Ids.end(), vendor) != Firmware_Vendor_Ids.end() &&
                   std::find(Firmware_Hub_Device_Ids.begin(), Firmware_Hub_Device_Ids.end(), device) !=
                       Firmware_Hub_Device_Ids.end();
  if (hub && a.MenuSRSet)
    for (const auto& v : a.MenuSRSet->ListVar)
      if (v->VariableID == "V_FirmwareRevision") {
        // The first V_FirmwareRevision variable wins; without one the revision stays empty.
        FirmwareUpdateRev = Menu_Value_Text(v->Value, DecSep);
        break;
      }
  // The tab shows for any hub, even when no revision value was found.
  Firmware_Tab_Visible = hub;
  return FirmwareUpdateRev;
}
