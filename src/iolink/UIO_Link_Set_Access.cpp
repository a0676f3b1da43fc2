// Channel set, port counts, model rules, automatic placement, binding a
// device and the grid edits of the IO-Link channel editor.
#include "iolink/UIO_Link_Set_Access.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "iolink/IOLink_File_Names.h"
#include "iolink/UIODD_Catalog.h"
#include "iolink/UIOLink_StaDef_Warning.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Lists.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/USettings.h"

namespace fs = std::filesystem;

namespace {

// Port classes of the variant names' suffixes.
struct Port_Suffix {
  // suffix is matched exactly against the text after the device code; a and b are the counts of
  // class A and class B ports.
  const char* suffix;
  int a, b;
};
// Example: "-A1-2A-4B" gives 2 class A and 4 class B ports, 6 channels in all.
constexpr std::array<Port_Suffix, 10> kPort_Suffixes = {{
    {"-A1-4A", 4, 0},
    {"-A1-2A", 2, 0},
    {"-A1-2A-2B", 2, 2},
    {"-A1-2B", 0, 2},
    {"-A1-4B", 0, 4},
    {"-A1-4A-4B", 4, 4},
    {"-A1-8A", 8, 0},
    {"-A1-6A", 6, 0},
    {"-A1-2A-4B", 2, 4},
    {"-A1-4A-2B", 4, 2},
}};
// X-family and partner-edition variants with eight ports (their positions in
// X_Model_Names / X_Partner_Model_Names).
constexpr std::array<int, 4> kX_Eight_Port_Variants = {0, 1, 4, 5};

// True only when name equals one of the listed positions in either name list.
bool Is_Eight_Port_X_Variant(const std::string& name) {
  for (int i : kX_Eight_Port_Variants)
    if (name == X_Model_Names[static_cast<size_t>(i)] || name == X_Partner_Model_Names[static_cast<size_t>(i)])
      return true;
  return false;
}

// A text read as an integer, or `def`.
int Int_Or(const std::string& text, int def) { return Str_To_Int_Def(text, def); }

// Placement cursor over one exchange area.
struct Cursor {
  // byte is the next byte to use and bit the next free bit in it; both start at 0.
  int byte = 0, bit = 0;
  void Align() {
    // A partly used byte is left behind, and the cursor goes to bit 0 of the next byte.
    if (bit > 0) {
      bit = 0;
      ++byte;
    }
  }
  // One bit: its place, then the next bit.
  void Take_Bit(std::string& pos, std::string& b) {
    pos = std::to_string(byte);
    b = std::to_string(bit);
    // Example: taking bit 7 of byte 2 leaves the cursor at byte 3, bit 0.
    if (++bit >= 8) {
      bit = 0;
      ++byte;
    }
  }
  // L bits (L above 1) from the next whole byte.
  void Take_Bits(int L, std::string& pos, std::string& b) {
    // A multi-bit value never shares a byte with bits before it: a 12-bit value after bit 3 of
    // byte 0 goes to byte 1 and leaves the cursor at byte 3.
    Align();
    pos = std::to_string(byte);
    b = "0";
    byte += (L + 7) / 8;
  }
  // On from byte `end` at the earliest.
  void Pass(int end) {
    // The cursor never moves back, and moving on starts at bit 0.
    if (end <= byte) return;
    byte = end;
    bit = 0;
  }
  // A value of L bits: one bit, several whole bytes, or no place for L below 1.
  void Take(int L, std::string& pos, std::string& b) {
    if (L < 1) {
      pos.clear();
      b.clear();
    } else if (L == 1) {
      Take_Bit(pos, b);
    } else {
      Take_Bits(L, pos, b);
    }
  }
};

void Place_Process_Data(std::optional<std::vector<TProcDataObjValue>>& list, Cursor& c) {
  if (!list) return;
  for (TProcDataObjValue& p : *list) {
    // An unreadable length counts as one bit.
    const int L = Int_Or(p.BitLength, 1);
    // Multi-bit values start on a fresh byte, while single bits fill the current one.
    if (L > 1 && c.bit > 0) c.Align();
    // Every entry gets the cursor's place, even one with a length below 1, which then takes no
    // room, so the next entry shares that place.
    p.position = std::to_string(c.byte);
    p.bit = std::to_string(c.bit);
    if (L == 1) {
      if (++c.bit >= 8) {
        c.bit = 0;
        ++c.byte;
      }
    } else if (L > 1) {
      c.bit = 0;
      c.byte += (L + 7) / 8;
    }
    // A length below 1 takes no room.
  }
}

void Zero_Process_Data(std::optional<std::vector<TProcDataObjValue>>& list) {
  if (!list) return;
  // Channels not in IO-Link mode show every process-data entry at "0"/"0".
  for (TProcDataObjValue& p : *list) p.position = p.bit = "0";
}

void Clear_Var_Places(TVarObjValue& v) {
  v.Position.clear();
  v.Bit.clear();
  v.ReadPos.clear();
  v.ReadBit.clear();
}

// Pin 2 when read: one bit on a fresh byte; otherwise "0"/"0". True when it took a bit.
bool Place_Pin2(TChannel_IOLink& ch, Cursor& in) {
  // Because of the alignment, pin 2 never shares a byte with data before it, and the bit after it
  // stays free for pin 4 in Place_Pin_Channel.
  if (ch.Effective_ReadPin2()) {
    in.Align();
    in.Take_Bit(ch.Pin2_Pos, ch.Pin2_Bit);
    return true;
  }
  ch.Pin2_Pos = ch.Pin2_Bit = "0";
  return false;
}

void Place_IOLink_Channel(TChannel_IOLink& ch, Cursor& in, Cursor& out) {
  // Each channel starts on fresh bytes in both areas.
  in.Align();
  out.Align();
  // Process data are placed only when the channel has a device file.
  if (!ch.IODD_File.empty()) {
    Place_Process_Data(ch.ProcDataIn_List, in);
    Place_Process_Data(ch.ProcDataOut_List, out);
  }
  // Pin 2 comes after the input process data. Events then start on a new byte: enabled ones take
  // one bit each, and disabled ones show "0"/"0".
  Place_Pin2(ch, in);
  in.Align();
  for (TEventObjValue& e : ch.Event_List) {
    if (e.Enable)
      in.Take_Bit(e.Position, e.Bit);
    else
      e.Position = e.Bit = "0";
  }
  in.Align();
  out.Align();
  // Parameters come last, from fresh bytes. An enabled entry sent on change or on timer gets an
  // output place, and one with a read time gets an input place; a disabled entry has all its
  // places cleared.
  for (TVarObjValue& v : ch.Var_List) {
    if (!v.Enable) {
      Clear_Var_Places(v);
      continue;
    }
    // An unreadable Dimension reads as 0, which gets no place.
    const int L = Int_Or(v.Dimension, 0);
    if (v.On_Change || v.On_Timer) {
      out.Take(L, v.Position, v.Bit);
    } else {
      v.Position.clear();
      v.Bit.clear();
    }
    if (!v.ReadTime.empty()) {
      in.Take(L, v.ReadPos, v.ReadBit);
    } else {
      v.ReadPos.clear();
      v.ReadBit.clear();
    }
  }
}

void Place_Pin_Channel(TChannel_IOLink& ch, Cursor& in, Cursor& out) {
  Zero_Process_Data(ch.ProcDataIn_List);
  Zero_Process_Data(ch.ProcDataOut_List);
  const bool pin2 = Place_Pin2(ch, in);
  // In DIn mode, pin 4 shares pin 2's byte on the next bit, or starts a fresh input byte when pin
  // 2 is not read. In DOut mode it takes a bit on a fresh output byte, and any other mode leaves
  // its place as it is.
  if (ch.Pin4Mode == "DIn") {
    if (!pin2) in.Align();
    in.Take_Bit(ch.Pin4_Pos, ch.Pin4_Bit);
  } else if (ch.Pin4Mode == "DOut") {
    out.Align();
    out.Take_Bit(ch.Pin4_Pos, ch.Pin4_Bit);
  }
  // Such a channel places no events and no parameters.
  for (TEventObjValue& e : ch.Event_List) e.Position = e.Bit = "0";
  for (TVarObjValue& v : ch.Var_List) Clear_Var_Places(v);
}

// End of a list of process data: the largest position + whole bytes.
int PD_End(const std::optional<std::vector<TProcDataObjValue>>& list, int start) {
  // Example: an entry at position 3 with 16 bits ends at 5; the result is never below start.
  int end = start;
  if (!list) return end;
  for (const TProcDataObjValue& p : *list) {
    const int len = std::max(0, Int_Or(p.BitLength, 0));
    end = std::max(end, Int_Or(p.position, 0) + (len + 7) / 8);
  }
  return end;
}

}  // namespace

std::string Modbus_Add(const std::string& position) {
  // Example: position "7" gives "3", and an unreadable or negative position gives "".
  const std::optional<int32_t> n = Parse_Int(position);
  if (!n || *n < 0) return std::string();
  return std::to_string(*n / 2);
}

std::unique_ptr<TIODD> Decode_Device(const std::string& path, const std::string& stadef_folder, std::string* error,
                                     std::unique_ptr<TIODD>* partial) {
  // Standard definitions are looked up in stadef_folder while decoding.
  auto iodd = std::make_unique<TIODD>();
  iodd->StandardDef_Path = stadef_folder;
  if (!iodd->Decode_IODD(path, false, false)) {
    // On failure, error gets the decoder's message, or a general text when it gave none, and
    // partial gets the half-decoded device; both outputs are optional.
    if (error) *error = iodd->Decode_Error().empty() ? "not a valid IODD file" : iodd->Decode_Error();
    if (partial) *partial = std::move(iodd);
    return nullptr;
  }
  return iodd;
}

std::unique_ptr<TIODD> Decode_Channel_File(const std::string& path, std::string* error,
                                           std::unique_ptr<TIODD>* partial) {
  std::unique_ptr<TIODD> iodd = Decode_Device(path, IOLink_StaDef_Folder, error, partial);
  // Only a successfully decoded device is checked for missing standard definitions.
  if (iodd) Warn_Missing_StandardDef(*iodd);
  return iodd;
}

// ===========================================================================
// Port list and counts

int TIOLink_Set_Access::Model() const { return project_ ? project_->model : Device_Model; }

// When project_ is set it gives the folder, the model and the standard-definitions folder;
// otherwise the global settings do.
const std::string& TIOLink_Set_Access::Project_Folder() const { return project_ ? project_->folder : Project_Path; }

const std::string& TIOLink_Set_Access::StaDef_Folder() const {
  return project_ ? project_->stadef_folder : IOLink_StaDef_Folder;
}

void TIOLink_Set_Access::IOLink_Get_Device_List() {
  // The names the Set Communication window offers, so that every name it
  // stores is found again.
  Devices = pargen::IOLink_Device_List(Model(), pargen::BACnet_IP);
  // Devices_Model_ records which model the list was built for, so Get_ParGen_SelectDevice can
  // rebuild the list when the model changes.
  Devices_Model_ = Model();
}

IOLink_Ports IOLink_Ports_Of(const ParGen_Reader& r, int model) {
  IOLink_Ports ports;
  // Without the parameter file, the ports keep their defaults.
  if (r.Without_File()) return ports;
  if (Is_Single_Protocol(model)) {
    if (!r.Has(pargen_key::IOLink_SelectDevice)) return ports;
    // Names are compared without regard to case.
    const std::string wanted = Upper_Case(r.Get(pargen_key::IOLink_SelectDevice));
    const std::string code = Device_Code_Of(model);
    // The names the Set Communication window offers, so that every name it
    // stores is found again.
    for (const std::string& name : pargen::IOLink_Device_List(model, pargen::BACnet_IP)) {
      if (Upper_Case(name) != wanted) continue;
      // A name without a port suffix (model 3's bare eight-port name) keeps 8/0.
      if (name.size() < code.size() || name.compare(0, code.size(), code) != 0) break;
      const std::string suffix = name.substr(code.size());
      for (const Port_Suffix& s : kPort_Suffixes) {
        if (suffix != s.suffix) continue;
        return {s.a + s.b, s.a, s.b};
      }
      break;
    }
    return ports;
  }
  // Models outside the X family read no variant, so variant stays empty.
  std::string variant;
  if (Is_X_Family(model))
    variant = r.Get(pargen_key::Select_Device_Select_Device,
                    Is_Partner_Edition(model) ? X_Partner_Model_Names[0] : X_Model_Names[0]);
  // Every multi-protocol model gets 4 class A and 4 class B ports; only an eight-port X variant
  // makes 8 channels, and every other variant 4.
  return {Is_Eight_Port_X_Variant(variant) ? 8 : 4, 4, 4};
}

Channel_Setting Channel_Setting_Of(const ParGen_Reader& r, int model) {
  Channel_Setting s;
  // Only X-family models read the variant, the protocol and the IIoT protocol; other models keep
  // Channel_Setting's defaults for these.
  if (Is_X_Family(model)) {
    const char* def = Is_Partner_Edition(model) ? X_Partner_Model_Names[0] : X_Model_Names[0];
    s.x_variant = Str_To_X_Model(r.Get(pargen_key::Select_Device_Select_Device, def));
    s.protocol = Str_To_Slave_Protocol(r.Get(pargen_key::Select_Protocol_Select_Protocol));
    s.iiot = Str_To_IIoT_Protocol(r.Get(pargen_key::Select_IIoT_Protocol_Select_IIoT_Protocol));
  }
  s.ports = IOLink_Ports_Of(r, model);
  return s;
}

int TIOLink_Set_Access::Get_ParGen_SelectDevice(int& NChsA, int& NChsB) {
  // When the file cannot be read, the outputs are 8 class A ports and 0 class B ports, and 8 is
  // returned.
  NChsA = 8;
  NChsB = 0;
  // Nothing of a previous project survives: a file that cannot be read means
  // no protocol choice, as missing keys do.
  IndexDeviceZiverira = 0;
  Protocol = 0;
  IIoT_Protocol = 0;
  // As the build reads it: without the file, a new project's values (8 ports of class A).
  ParGen_Reader r;
  if (!r.Load_Or_New_Project(ParGen_File, Model())) return 8;
  // A single-protocol model rebuilds its device list when the list was made for another model.
  if (Is_Single_Protocol(Model()) && Devices_Model_ != Model()) IOLink_Get_Device_List();
  const Channel_Setting setting = Channel_Setting_Of(r, Model());
  IndexDeviceZiverira = setting.x_variant;
  Protocol = setting.protocol;
  IIoT_Protocol = setting.iiot;
  NChsA = setting.ports.a;
  NChsB = setting.ports.b;
  return setting.ports.channels;
}

void TIOLink_Set_Access::Prepare_Channels() {
  // The channel count and port classes are read first, then Create_Channels rebuilds the channels
  // from them.
  Num_Channels = Get_ParGen_SelectDevice(NChannelsA, NChannelsB);
  Create_Channels();
}

// Works like Prepare_Channels, but from a setting already read.
void TIOLink_Set_Access::Take_Setting(const Channel_Setting& setting) {
  IndexDeviceZiverira = setting.x_variant;
  Protocol = setting.protocol;
  IIoT_Protocol = setting.iiot;
  Num_Channels = setting.ports.channels;
  NChannelsA = setting.ports.a;
  NChannelsB = setting.ports.b;
  Create_Channels();
}

void TIOLink_Set_Access::Open_Configuration() {
  // The order matters: first the device list, then the channel set, then the stored configuration
  // loaded into it, and last the placement.
  IOLink_Get_Device_List();
  Prepare_Channels();
  Load_Configuration();
  Calc_Auto_Position();
}

void TIOLink_Set_Access::Create_Channels() {
  // Every channel is replaced by a fresh one and every bound device is dropped; IODD_List keeps
  // one slot per channel.
  Channels.assign(static_cast<size_t>(std::max(0, Num_Channels)), TChannel_IOLink());
  IODD_List.clear();
  IODD_List.resize(Channels.size());
  const iolink_file::Port_Classes classes = Port_Classes();
  for (size_t i = 0; i < Channels.size(); ++i) {
    TChannel_IOLink& ch = Channels[i];
    // Fresh channels start with pin 4 disabled, and each port's class comes from its 1-based port
    // number and the class B count.
    ch.Pin4Mode = "Disable";
    // No class stored yet: an X-family port starts as class A.
    ch.TypeA = iolink_file::Class_A_Port(classes, static_cast<int>(i) + 1, pugi::xml_node());
  }
}

iolink_file::Port_Classes TIOLink_Set_Access::Port_Classes() const {
  // Port classes depend on whether the model is in the X family and on the count of class B ports.
  return {Is_X_Family(), NChannelsB};
}

// ===========================================================================
// Model rules

bool TIOLink_Set_Access::Is_X_Family() const { return ::Is_X_Family(Model()); }

const Channel_Editor_Traits& TIOLink_Set_Access::Rules() const { return Channel_Editor_Of(Model(), Protocol); }

bool TIOLink_Set_Access::Is_Auto_Position_Model() const { return Rules().automatic_positions; }

bool TIOLink_Set_Access::Position_Columns_ReadOnly_At_Create() const { return Rules().positions_fixed_at_create; }

bool TIOLink_Set_Access::Var_Position_Cells_ReadOnly() const { return Rules().parameter_positions_fixed; }

bool TIOLink_Set_Access::Var_Grid_Shows_Positions() const { return Rules().parameter_positions_shown; }

bool TIOLink_Set_Access::Var_Grid_Shows_On_CMD() const { return Rules().parameter_on_cmd_shown; }

bool TIOLink_Set_Access::Var_Grid_Wide_Columns() const { return Rules().parameter_wide_columns; }

bool TIOLink_Set_Access::Shows_Modbus_Add() const { return Is_X_Family() && Protocol == spModbusTCP; }

bool TIOLink_Set_Access::Var_Cell_Editable(int col, const std::string& access) const {
  // Columns outside the grid, the columns from vcIndex to vcDefault and the description are never
  // editable; these ranges rely on the column order.
  if (col < vcEnable || col >= Var_Col_Count) return false;
  if ((col >= vcIndex && col <= vcDefault) || col == vcDescription) return false;
  // Models with fixed parameter places lock the four place columns.
  if (Var_Position_Cells_ReadOnly() &&
      (col == vcPosition || col == vcBit || col == vcReadPos || col == vcReadBit))
    return false;
  // Read-only entries lock the write columns vcValue..vcTime, and write-only entries lock
  // vcReadPos..vcReadTime.
  if (access == Access_Read_Only) return !(col >= vcValue && col <= vcTime);
  if (access == Access_Write_Only) return !(col >= vcReadPos && col <= vcReadTime);
  return true;
}

// ===========================================================================
// Placement

bool TIOLink_Set_Access::Calc_Auto_Position() {
  // Only models with automatic positions are placed, and the result says whether placement ran.
  if (!Is_Auto_Position_Model()) return false;
  // One input cursor and one output cursor run over all channels in order, so each channel
  // continues where the previous one stopped.
  Cursor in, out;
  for (size_t i = 0; i < Channels.size(); ++i) {
    TChannel_IOLink& ch = Channels[i];
    // Channels not in IO-Link mode only place their pins.
    if (ch.Pin4Mode != "IO-Link") {
      Place_Pin_Channel(ch, in, out);
      continue;
    }
    // A kept device's stored data stay where the file puts them: the channels after it go on past them.
    int in_end = 0, out_end = 0;
    Stored_Ends(static_cast<int>(i), in_end, out_end);
    in.Pass(in_end);
    out.Pass(out_end);
    Place_IOLink_Channel(ch, in, out);
  }
  return true;
}

void TIOLink_Set_Access::Find_First_Address_Data_Free(int RowInUse, int& Num_In, int& Num_Out) const {
  Num_In = 0;
  Num_Out = 0;
  // Only channels before RowInUse count, and a RowInUse beyond the channel set is clipped to it.
  const int n = std::min(RowInUse, static_cast<int>(Channels.size()));
  for (int i = 0; i < n; ++i) {
    const TChannel_IOLink& ch = Channels[static_cast<size_t>(i)];
    Num_In = PD_End(ch.ProcDataIn_List, Num_In);
    Num_Out = PD_End(ch.ProcDataOut_List, Num_Out);
    int in_end = 0, out_end = 0;
    Stored_Ends(i, in_end, out_end);
    Num_In = std::max(Num_In, in_end);
    Num_Out = std::max(Num_Out, out_end);
    // Each earlier channel also reserves one input byte for its pins, one output byte when pin 4
    // is an output, and one input byte per eight events, so 10 events take 2.
    Num_In += 1;
    if (ch.Pin4Mode == "DOut") Num_Out += 1;
    Num_In += static_cast<int>((ch.Event_List.size() + 7) / 8);
  }
}

// ===========================================================================
// Binding a device

const TIODD* TIOLink_Set_Access::IODD_Of(int index) const {
  // An index outside IODD_List gives nullptr, and so does a channel without a device.
  if (index < 0 || static_cast<size_t>(index) >= IODD_List.size()) return nullptr;
  return IODD_List[static_cast<size_t>(index)].get();
}

bool TIOLink_Set_Access::Insert_IODD_File(int index, const std::string& catalog_name) {
  // Needs a valid channel, a project folder and a plain file name that exists in the catalog
  // folder; any of these failing returns false without a message.
  if (!Valid(index) || Project_Path.empty() || !Is_Plain_File_Name(catalog_name)) return false;
  const std::string source = IODD_Catalog_Folder + "/" + catalog_name;
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return false;

  const std::string folder = Project_Path + "/IODD";
  std::string why;
  // The file is copied into the project's IODD folder and decoded from there. A failure at any
  // step shows the reason and leaves the channel as it was.
  fs::create_directories(folder, ec);
  if (ec) {
    why = "cannot create " + folder + ": " + ec.message();
  } else if (Import_IODD(source, folder, [] { return true; }, &why) != TImport_Result::Copied) {
    if (why.empty()) why = "cannot copy " + source;
  }
  std::unique_ptr<TIODD> model;
  if (why.empty()) model = Decode_Channel_File(folder + "/" + catalog_name, &why);
  if (!model) {
    plat::Show_Error("Error! IODD file " + catalog_name + " cannot be used: " + why);
    return false;
  }

  // IODD_List is grown to one slot per channel before the device is stored.
  if (IODD_List.size() < Channels.size()) IODD_List.resize(Channels.size());
  IODD_List[static_cast<size_t>(index)] = std::move(model);
  const TIODD& I = *IODD_List[static_cast<size_t>(index)];
  const TDeviceIdentity& id = I.ProfileBody.DeviceIdentity;
  TChannel_IOLink& ch = Channels[static_cast<size_t>(index)];
  // The old entries are dropped before the new lists are built.
  ch.Erase_Device_Lists();
  int In = 0, Out = 0;
  // The data of earlier channels decide where this device's data start.
  Find_First_Address_Data_Free(index, In, Out);
  ch.IODD_File = catalog_name;
  ch.VendorID = id.VendorId;
  ch.VendorName = I.GetDesc_ExtTextCol(false, id.VendorName);
  ch.DeviceID = id.DeviceId;
  ch.DeviceName = I.GetDesc_ExtTextCol(false, id.DeviceName);
  Create_List_Variables(index);
  // Process data start from those free bytes. Pins 2 and 4 then share the next input byte as bits
  // 0 and 1, and events start on the byte after it.
  In = Create_List_ProcessDataIn(index, In);
  Out = Create_List_ProcessDataOut(index, Out);
  ch.Pin2_Pos = std::to_string(In);
  ch.Pin2_Bit = "0";
  ch.Pin4_Pos = std::to_string(In);
  ch.Pin4_Bit = "1";
  Create_List_Event(index, In + 1);
  // On models with automatic positions, these places are computed again.
  Calc_Auto_Position();
  return true;
}

void TIOLink_Set_Access::Delete_IODD(int index) {
  if (!Valid(index)) return;
  // The device and its lists are dropped, while the channel's pin settings stay.
  if (static_cast<size_t>(index) < IODD_List.size()) IODD_List[static_cast<size_t>(index)].reset();
  TChannel_IOLink& ch = Channels[static_cast<size_t>(index)];
  ch.IODD_File.clear();
  ch.Erase_Device_Lists();
}

// ===========================================================================
// Grid edits

void TIOLink_Set_Access::Set_Pin4Mode(int index, const std::string& mode) {
  if (!Valid(index)) return;
  Channels[static_cast<size_t>(index)].Pin4Mode = mode;
  // Chosen is told which setting changed, and because the mode affects placement, placement runs
  // again.
  Channels[static_cast<size_t>(index)].Chosen(iolink_file::Pin4Mode);
  Calc_Auto_Position();
}

void TIOLink_Set_Access::Set_ReadPin2(int index, bool on) {
  if (!Valid(index)) return;
  Channels[static_cast<size_t>(index)].ReadPin2 = on ? "Y" : "N";
  Channels[static_cast<size_t>(index)].Chosen(iolink_file::ReadPin2);
  Calc_Auto_Position();
}

void TIOLink_Set_Access::Set_Type(int index, bool type_a) {
  if (!Valid(index)) return;
  Channels[static_cast<size_t>(index)].TypeA = type_a;
  // The class is stored without running placement again.
  Channels[static_cast<size_t>(index)].Chosen(iolink_file::Type);
}

int TIOLink_Set_Access::Set_Max_Current(int index, const std::string& text) {
  if (!Valid(index)) return -1;
  Channels[static_cast<size_t>(index)].MaxCurrent = text;
  Channels[static_cast<size_t>(index)].Chosen(iolink_file::MaxCurrent);
  // Ports pair up by index ^ 1, so 0 pairs with 1 and 2 with 3. The partner gets the same current
  // and its index is returned, or -1 when there is no partner.
  const int partner = index ^ 1;
  if (!Valid(partner)) return -1;
  Channels[static_cast<size_t>(partner)].MaxCurrent = text;
  Channels[static_cast<size_t>(partner)].Chosen(iolink_file::MaxCurrent);
  return partner;
}

std::string TIOLink_Set_Access::Read_Pin2_Cell(int index) const {
  if (!Valid(index)) return "N";
  // Shows whether pin 2 is effectively read, not the stored text.
  return Channels[static_cast<size_t>(index)].Effective_ReadPin2() ? "Y" : "N";
}

void TIOLink_Set_Access::IO_Option_Cell(int index, int row, int col, const std::string& value) {
  if (!Valid(index)) return;
  TChannel_IOLink& ch = Channels[static_cast<size_t>(index)];
  // Pin 2 cells apply only to class A ports, and other columns are ignored.
  if (row == ioRowPin2 && ch.TypeA) {
    switch (col) {
      case ioPosition: ch.Pin2_Pos = value; break;
      case ioBit: ch.Pin2_Bit = value; break;
      case ioInvert: ch.Pin2_Inv = value; break;
      case ioMnemonic: ch.Pin2_Mne = value; break;
      default: break;
    }
  } else if (row == ioRowPin4) {
    switch (col) {
      case ioPosition: ch.Pin4_Pos = value; break;
      case ioBit: ch.Pin4_Bit = value; break;
      case ioInvert: ch.Pin4_Inv = value; break;
      case ioMnemonic: ch.Pin4_Mne = value; break;
      default: break;
    }
  }
}

void TIOLink_Set_Access::IO_Option_Invert(int index, int row, bool on) {
  if (!Valid(index)) return;
  TChannel_IOLink& ch = Channels[static_cast<size_t>(index)];
  if (row == ioRowPin2 && ch.TypeA)
    ch.Pin2_Inv = on ? "Y" : "N";
  else if (row == ioRowPin4)
    ch.Pin4_Inv = on ? "Y" : "N";
}

void TIOLink_Set_Access::IO_Option_Input_Type(int index, int row, const std::string& text) {
  if (!Valid(index)) return;
  TChannel_IOLink& ch = Channels[static_cast<size_t>(index)];
  // Only the pin 2 row of a class A port takes an input type.
  if (row == ioRowPin2 && ch.TypeA) ch.Pin2_In_Type = text;
}

bool TIOLink_Set_Access::Var_Cell_Validate(int index, const std::string& Index, const std::string& SubIndex, int col,
                                           const std::string& value) {
  if (!Valid(index)) return false;
  // The entry is found by its Index and SubIndex texts.
  TVarObjValue* v = Channels[static_cast<size_t>(index)].Find_Var(Index, SubIndex);
  if (v) {
    switch (col) {
      case vcValue: v->Value = value; break;
      case vcPosition: v->Position = value; break;
      case vcBit: v->Bit = value; break;
      case vcTime: v->Time = value; break;
      case vcReadPos: v->ReadPos = value; break;
      case vcReadBit: v->ReadBit = value; break;
      case vcReadTime: v->ReadTime = value; break;
      default: break;
    }
  }
  // Placement runs even when no entry matched, and the result says whether one did.
  Calc_Auto_Position();
  return v != nullptr;
}

bool TIOLink_Set_Access::Var_Check_Box_Click(int index, const std::string& Index, const std::string& SubIndex, int col,
                                             bool state) {
  if (!Valid(index)) return state;
  TVarObjValue* v = Channels[static_cast<size_t>(index)].Find_Var(Index, SubIndex);
  if (!v) return state;
  bool shown = state;
  switch (col) {
    case vcOnCMD: v->On_CMD = state; break;
    case vcOnChange: v->On_Change = state; break;
    case vcOnTimer: v->On_Timer = state; break;
    case vcEnable: {
      // An entry without parts takes the state as it is.
      if (!v->SubIndex_Present) {
        v->Enable = state;
        break;
      }
      const int s = Int_Or(v->SubIndex, 0);
      // A whole-only variable can enable only its whole entry (subindex read as 0), and any other
      // variable only its items (1 and up). A refused enable shows as unchecked.
      const bool allowed = s >= 0 && (v->Whole_Only() ? s == 0 : s > 0);
      v->Enable = state && allowed;
      shown = v->Enable;
      break;
    }
    // Other columns change nothing and skip placement.
    default: return state;
  }
  Calc_Auto_Position();
  return shown;
}

bool TIOLink_Set_Access::PD_Cell_Validate(int index, bool PdIn, const std::string& Id, const std::string& SubIndex,
                                          int col, const std::string& value) {
  if (!Valid(index)) return false;
  TProcDataObjValue* p = Channels[static_cast<size_t>(index)].PD_Find(PdIn, Id, SubIndex);
  // An edit with no matching entry is refused; other columns are accepted without a change and
  // without new placement.
  if (!p) return false;
  switch (col) {
    case PD_Col::Gradient: p->gradient = value; break;
    case PD_Col::Offset: p->offset = value; break;
    case PD_Col::Position: p->position = value; break;
    case PD_Col::Bit: p->bit = value; break;
    default: break;
  }
  return true;
}

bool TIOLink_Set_Access::Event_Cell_Validate(int index, int row, int col, const std::string& value) {
  // Rows count from 1, so row 1 is the first event.
  if (!Valid(index) || row < 1) return false;
  auto& events = Channels[static_cast<size_t>(index)].Event_List;
  if (static_cast<size_t>(row) > events.size()) return false;
  TEventObjValue& e = events[static_cast<size_t>(row - 1)];
  switch (col) {
    case ecTimeOut: e.TimeOut = value; break;
    case ecPosition: e.Position = value; break;
    case ecBit: e.Bit = value; break;
    case ecMnemonic: e.Mnemonic = value; break;
    default: break;
  }
  return true;
}

void TIOLink_Set_Access::Event_Check_Box(int index, int row, bool state) {
  if (Valid(index) && row >= 1) {
    auto& events = Channels[static_cast<size_t>(index)].Event_List;
    if (static_cast<size_t>(row) <= events.size()) events[static_cast<size_t>(row - 1)].Enable = state;
  }
  // Placement runs even when the row was out of range.
  Calc_Auto_Position();
}
