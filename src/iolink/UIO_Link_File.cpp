// The IO-Link channel file IOLink_SetAccess.xml: written whole from the
// channel set, read back by decoding each channel's IODD again, rebuilding its
// entries and laying the stored choices over the entries that still exist.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>

#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/USettings.h"

namespace fs = std::filesystem;
namespace iof = iolink_file;

namespace {

// The attribute's text, or `def` when the attribute is missing.
std::string Attr(const pugi::xml_node& n, const char* name, const char* def = "") {
  const pugi::xml_attribute a = n.attribute(name);
  return a ? std::string(a.value()) : std::string(def);
}

// Flags are true only for exactly "True".
bool Flag(const pugi::xml_node& n, const char* name) {
  return std::string(n.attribute(name).value()) == iof::True_Word;
}

const char* Bool_Text(bool b) { return b ? iof::True_Word : iof::False_Word; }

void Set(pugi::xml_node& n, const char* name, const std::string& value) {
  n.append_attribute(name).set_value(value.c_str());
}

std::string Lower_Ascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Channel_Label(int index) {
  std::string n = std::to_string(index + 1);
  if (n.size() < 2) n.insert(0, "0");
  return "Channel #" + n;
}

// --- Writing ----------------------------------------------------------------

void Write_Range_Values(pugi::xml_node& rec, const std::vector<TSingleValue>& values, const TIODD* iodd, char sep) {
  pugi::xml_node list = rec.append_child(iof::PD_RangeValues);
  auto name_of = [&](const std::string& id) { return iodd ? iodd->GetDesc_ExtTextCol(false, id) : id; };
  for (const TSingleValue& v : values) {
    if (const auto* b = std::get_if<TBooleanValueT>(&v)) {
      pugi::xml_node e = list.append_child(iof::PD_RangeValue_Bool);
      Set(e, iof::Value, Bool_Text(b->Value));
      Set(e, iof::Name, name_of(b->Name));
    } else if (const auto* i = std::get_if<TIntegerValueRangeT>(&v)) {
      pugi::xml_node e = list.append_child(iof::PD_RangeValue_Integer);
      Set(e, iof::ValueType, Bool_Text(i->ValueType));
      Set(e, iof::Value, std::to_string(i->Value));
      Set(e, iof::LowerValue, std::to_string(i->LowerValue));
      Set(e, iof::UpperValue, std::to_string(i->UpperValue));
      Set(e, iof::Name, name_of(i->Name));
    } else if (const auto* f = std::get_if<TFloat32ValueRangeT>(&v)) {
      pugi::xml_node e = list.append_child(iof::PD_RangeValue_Float);
      Set(e, iof::ValueType, Bool_Text(f->ValueType));
      Set(e, iof::Value, Float_To_Str_General(static_cast<double>(f->Value), sep));
      Set(e, iof::LowerValue, Float_To_Str_General(static_cast<double>(f->LowerValue), sep));
      Set(e, iof::UpperValue, Float_To_Str_General(static_cast<double>(f->UpperValue), sep));
      Set(e, iof::Name, name_of(f->Name));
    }
  }
}

void Write_Process_Data(pugi::xml_node& parent, const char* name, const std::vector<TProcDataObjValue>& list,
                        const TIODD* iodd, char sep) {
  pugi::xml_node block = parent.append_child(name);
  for (const TProcDataObjValue& p : list) {
    pugi::xml_node r = block.append_child(iof::PD_Record);
    Set(r, iof::VariableId, p.variableId);
    Set(r, iof::SubIndex, p.SubIndex);
    Set(r, iof::BitLength, p.BitLength);
    Set(r, iof::Gradient, p.gradient);
    Set(r, iof::Offset, p.offset);
    Set(r, iof::UnitCode, p.unitCode);
    Set(r, iof::Position, p.position);
    Set(r, iof::Bit, p.bit);
    Set(r, iof::BitOffset, p.BitOffset);
    Set(r, iof::Name, p.Name);
    Set(r, iof::VarType, p.VarType);
    if (p.ValueRangeList && !p.ValueRangeList->empty()) Write_Range_Values(r, *p.ValueRangeList, iodd, sep);
  }
}

void Write_Device(pugi::xml_node& chan, const TChannel_IOLink& ch, const TIODD* iodd, char sep) {
  pugi::xml_node vars = chan.append_child(iof::Variables);
  for (const TVarObjValue& v : ch.Var_List) {
    pugi::xml_node e = vars.append_child(iof::Variable);
    Set(e, iof::Enable, Bool_Text(v.Enable));
    Set(e, iof::Index, v.Index);
    Set(e, iof::SubIndex, v.SubIndex);
    Set(e, iof::Value, v.Value);
    Set(e, iof::Position, v.Position);
    Set(e, iof::Bit, v.Bit);
    Set(e, iof::Time, v.Time);
    Set(e, iof::On_CMD, Bool_Text(v.On_CMD));
    Set(e, iof::On_Change, Bool_Text(v.On_Change));
    Set(e, iof::On_Timer, Bool_Text(v.On_Timer));
    Set(e, iof::Length, v.Dimension);
    Set(e, iof::Access, v.Access);
    Set(e, iof::ReadTime, v.ReadTime);
    Set(e, iof::ReadPos, v.ReadPos);
    Set(e, iof::ReadBit, v.ReadBit);
    Set(e, iof::Total_bit_length, v.total_bit_length);
    Set(e, iof::SubindexAccessSupported, v.subindexAccessSupported);
    Set(e, iof::Bit_offset, v.bit_offset);
    Set(e, iof::Name, v.Name);
    Set(e, iof::VarType, v.VarType);
  }
  pugi::xml_node pd = chan.append_child(iof::ProcessData);
  pd.append_child(iof::processDataCondition).text().set(std::to_string(ch.ProcDataCondition).c_str());
  if (ch.ProcDataIn_List) Write_Process_Data(pd, iof::ProcessDataIn, *ch.ProcDataIn_List, iodd, sep);
  if (ch.ProcDataOut_List) Write_Process_Data(pd, iof::ProcessDataOut, *ch.ProcDataOut_List, iodd, sep);
  pugi::xml_node events = chan.append_child(iof::Events);
  for (const TEventObjValue& ev : ch.Event_List) {
    pugi::xml_node e = events.append_child(iof::Event);
    Set(e, iof::Enable, Bool_Text(ev.Enable));
    Set(e, iof::Code, std::to_string(ev.RealCode));
    Set(e, iof::TimeOut, ev.TimeOut);
    Set(e, iof::Position, ev.Position);
    Set(e, iof::Bit, ev.Bit);
    Set(e, iof::Mnemonic, ev.Mnemonic);
    Set(e, iof::Name, ev.Name);
  }
}

// The stored device settings of a channel (everything but IODD_File), as the
// file writer writes them (a carriage return in a text as "&#13;"), so that
// they read back as they were read.
std::string Stored_Device_Text(const pugi::xml_node& chan) {
  pugi::xml_document kept;
  for (pugi::xml_node c = chan.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && std::string(c.name()) == iof::IODD_File) continue;
    kept.append_copy(c);
  }
  return plat::Xml_To_String(kept, plat::Xml_Format::Raw);
}

// --- Reading ----------------------------------------------------------------

// The attributes a stored Variable applies, read in one pass over the
// element's attributes (the first of each name counts).
enum Var_Attr {
  vaIndex,
  vaSubIndex,
  vaValue,
  vaEnable,
  vaPosition,
  vaBit,
  vaTime,
  vaOn_CMD,
  vaOn_Change,
  vaOn_Timer,
  vaReadTime,
  vaReadPos,
  vaReadBit,
  Var_Attr_Count
};

// Var_Attr_Of tells the names apart by their first letter.
static_assert(iof::Index[0] == 'I' && iof::SubIndex[0] == 'S' && iof::Value[0] == 'V' && iof::Enable[0] == 'E' &&
              iof::Position[0] == 'P' && iof::Bit[0] == 'B' && iof::Time[0] == 'T' && iof::On_CMD[0] == 'O' &&
              iof::On_Change[0] == 'O' && iof::On_Timer[0] == 'O' && iof::ReadTime[0] == 'R' &&
              iof::ReadPos[0] == 'R' && iof::ReadBit[0] == 'R');

int Var_Attr_Of(const char* n) {
  auto is = [n](const char* s) { return std::strcmp(n, s) == 0; };
  switch (n[0]) {
    case 'I': return is(iof::Index) ? vaIndex : -1;
    case 'S': return is(iof::SubIndex) ? vaSubIndex : -1;
    case 'V': return is(iof::Value) ? vaValue : -1;
    case 'E': return is(iof::Enable) ? vaEnable : -1;
    case 'P': return is(iof::Position) ? vaPosition : -1;
    case 'B': return is(iof::Bit) ? vaBit : -1;
    case 'T': return is(iof::Time) ? vaTime : -1;
    case 'O': return is(iof::On_CMD) ? vaOn_CMD : is(iof::On_Change) ? vaOn_Change : is(iof::On_Timer) ? vaOn_Timer : -1;
    case 'R': return is(iof::ReadTime) ? vaReadTime : is(iof::ReadPos) ? vaReadPos : is(iof::ReadBit) ? vaReadBit : -1;
    default: return -1;
  }
}

void Apply_Variables(TChannel_IOLink& ch, const pugi::xml_node& vars) {
  for (pugi::xml_node e = vars.child(iof::Variable); e; e = e.next_sibling(iof::Variable)) {
    const char* a[Var_Attr_Count] = {};
    for (pugi::xml_attribute at = e.first_attribute(); at; at = at.next_attribute()) {
      const int k = Var_Attr_Of(at.name());
      if (k >= 0 && !a[k]) a[k] = at.value();
    }
    auto text = [&](Var_Attr k) { return std::string(a[k] ? a[k] : ""); };
    // A missing attribute shows what the image reads it as.
    auto declared = [&](Var_Attr k, const char* name) {
      return a[k] ? std::string(a[k]) : iof::Loaded_Text(iof::Element::Variable, name, pugi::xml_node());
    };
    auto flag = [&](Var_Attr k) { return a[k] && std::strcmp(a[k], iof::True_Word) == 0; };
    TVarObjValue* v = ch.Find_Var(text(vaIndex), text(vaSubIndex));
    if (!v) continue;
    v->Value = text(vaValue);
    v->Enable = flag(vaEnable);
    v->Position = text(vaPosition);
    v->Bit = text(vaBit);
    v->Time = declared(vaTime, iof::Time);
    v->On_CMD = flag(vaOn_CMD);
    v->On_Change = flag(vaOn_Change);
    v->On_Timer = flag(vaOn_Timer);
    v->ReadTime = text(vaReadTime);
    v->ReadPos = text(vaReadPos);
    v->ReadBit = text(vaReadBit);
  }
}

void Apply_Process_Data(TChannel_IOLink& ch, bool in, const pugi::xml_node& block) {
  for (pugi::xml_node e = block.child(iof::PD_Record); e; e = e.next_sibling(iof::PD_Record)) {
    TProcDataObjValue* p = ch.PD_Find(in, Attr(e, iof::VariableId), Attr(e, iof::SubIndex));
    if (!p) continue;
    const iof::Element element = in ? iof::Element::PD_In : iof::Element::PD_Out;
    p->gradient = iof::Loaded_Text(element, iof::Gradient, e);
    p->offset = iof::Loaded_Text(element, iof::Offset, e);
    p->unitCode = Attr(e, iof::UnitCode);
    p->position = Attr(e, iof::Position);
    p->bit = Attr(e, iof::Bit);
  }
}

void Apply_Events(TChannel_IOLink& ch, const pugi::xml_node& events) {
  for (pugi::xml_node e = events.child(iof::Event); e; e = e.next_sibling(iof::Event)) {
    const int i = ch.Event_Get_Index(Str_To_Int_Def(Attr(e, iof::Code), -1));
    if (i < 0) continue;
    TEventObjValue& ev = ch.Event_List[static_cast<size_t>(i)];
    ev.Enable = Flag(e, iof::Enable);
    ev.TimeOut = iof::Loaded_Text(iof::Element::Event, iof::TimeOut, e);
    ev.Position = iof::Loaded_Text(iof::Element::Event, iof::Position, e);
    ev.Bit = iof::Loaded_Text(iof::Element::Event, iof::Bit, e);
    ev.Mnemonic = Attr(e, iof::Mnemonic, "0");
  }
}

// A stored channel that holds a device, named with it: "Channel #06:
// <device> (<file>)"; "" when the channel holds none.
std::string Bound_Channel(int index, const pugi::xml_node& channel) {
  const pugi::xml_node f = channel.child(iof::IODD_File);
  const std::string file = Attr(f, iof::FileName);
  if (file.empty()) return std::string();
  const std::string device = Attr(f, iof::DeviceName);
  return Channel_Label(index) + ": " + (device.empty() ? file : device + " (" + file + ")");
}

std::string Channel_Lines(const std::vector<std::string>& channels) {
  std::string text;
  for (const std::string& c : channels) text += "\n" + c;
  return text;
}

int Condition_Of(const pugi::xml_node& pd) { return Str_To_Int_Def(pd.child(iof::processDataCondition).child_value(), 0); }

}  // namespace

// ===========================================================================

std::string Project_IODD_File(const std::string& project_path, const std::string& file_name) {
  if (project_path.empty() || !Is_Plain_File_Name(file_name)) return std::string();
  const fs::path folder = fs::path(project_path) / "IODD";
  std::error_code ec;
  const fs::path exact = folder / file_name;
  if (fs::is_regular_file(exact, ec)) return exact.generic_string();
  // Projects made on systems whose file names ignore letter case.
  const std::string wanted = Lower_Ascii(file_name);
  std::string found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (Lower_Ascii(name) != wanted) continue;
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    if (found.empty() || name < found) found = name;
  }
  return found.empty() ? std::string() : (folder / found).generic_string();
}

std::vector<std::string> Bound_Channels_Beyond(const std::string& path, int count) {
  std::vector<std::string> bound;
  const iof::Channel_File file = iof::Channel_File::Read(path, std::string());
  for (const iof::Stored_Channel& c : file.Channels()) {
    if (c.port <= count) continue;
    const std::string b = Bound_Channel(c.port - 1, c.node);
    if (!b.empty()) bound.push_back(b);
  }
  return bound;
}

bool Confirm_IOLink_Ports(const ParGen_Reader& values, int model, const std::string& channel_file) {
  const int count = IOLink_Ports_Of(values, model).channels;
  const std::vector<std::string> bound = Bound_Channels_Beyond(channel_file, count);
  if (bound.empty()) return true;
  return plat::Ask_Question("The chosen device variant has " + std::to_string(count) +
                                " IO-Link channels, but the IO-Link channel file binds devices to channels beyond "
                                "them:" +
                                Channel_Lines(bound) +
                                "\nThe IO-Link channel editor drops these channels when it next saves. Save the "
                                "communication parameters with this variant?",
                            plat::Msg_Buttons::Yes_No) == plat::Msg_Answer::Yes;
}

std::string IOLink_File_SW_Version(int model) {
  const std::string v = Get_SW_Version(model);
  return v.empty() ? "1.000" : v;
}

// ===========================================================================
// Writing

void TIOLink_Set_Access::Build_Configuration(pugi::xml_document& doc, char sep) const {
  const bool x = Is_X_Family();
  pugi::xml_node root = plat::Xml_New(doc, iof::Root, IOLink_File_SW_Version(Device_Model));
  pugi::xml_node chans = root.append_child(iof::Channel_List);
  for (size_t i = 0; i < Channels.size(); ++i) {
    const TChannel_IOLink& ch = Channels[i];
    pugi::xml_node chan = chans.append_child(iof::Channel);
    pugi::xml_node f = chan.append_child(iof::IODD_File);
    Set(f, iof::FileName, ch.IODD_File);
    Set(f, iof::VendorID, ch.VendorID);
    Set(f, iof::VendorName, ch.VendorName);
    Set(f, iof::DeviceID, ch.DeviceID);
    Set(f, iof::DeviceName, ch.DeviceName);
    Set(f, iof::Pin4Mode, ch.Pin4Mode);
    if (x) Set(f, iof::Type, ch.TypeA ? "1" : "0");
    // Pin 2 is read only on a class-A port: the file holds what takes effect.
    Set(f, iof::ReadPin2, ch.Effective_ReadPin2() ? iof::Yes_Word : iof::No_Word);
    Set(f, iof::Pin2Pos, ch.Pin2_Pos);
    Set(f, iof::Pin2Bit, ch.Pin2_Bit);
    Set(f, iof::Pin2Inv, ch.Pin2_Inv);
    Set(f, iof::Pin2InType, ch.Pin2_In_Type);
    Set(f, iof::Pin2Mne, ch.Pin2_Mne);
    Set(f, iof::Pin4Pos, ch.Pin4_Pos);
    Set(f, iof::Pin4Bit, ch.Pin4_Bit);
    Set(f, iof::Pin4Inv, ch.Pin4_Inv);
    Set(f, iof::Pin4Mne, ch.Pin4_Mne);
    Set(f, iof::TimeOut, ch.TimeOut);
    if (x) {
      Set(f, iof::MaxCurrent, ch.MaxCurrent);
      Set(f, iof::ResetOnInvalidData, ch.ResetOnInvalidData);
    }
    if (ch.IODD_File.empty()) continue;
    if (ch.Keep_Stored_Device) {
      // The stored settings of a device whose IODD cannot be used, unchanged.
      if (!ch.Stored_Device_Xml.empty())
        chan.append_buffer(ch.Stored_Device_Xml.data(), ch.Stored_Device_Xml.size(),
                           pugi::parse_default | pugi::parse_comments);
      continue;
    }
    Write_Device(chan, ch, i < IODD_List.size() ? IODD_List[i].get() : nullptr, sep);
  }
}

std::string TIOLink_Set_Access::Configuration_Xml(char sep) const {
  pugi::xml_document doc;
  Build_Configuration(doc, sep);
  return plat::Xml_To_String(doc, plat::Xml_Format::Raw);
}

bool TIOLink_Set_Access::Confirm_Dropped_Channels() const {
  if (Dropped_Channels.empty()) return true;
  return plat::Ask_Question("The IO-Link channel file binds devices to channels beyond the " +
                                std::to_string(Channels.size()) + " channels of the device variant:" +
                                Channel_Lines(Dropped_Channels) +
                                "\nSave the file without these channels and their devices?",
                            plat::Msg_Buttons::Yes_No) == plat::Msg_Answer::Yes;
}

bool TIOLink_Set_Access::Save_Configuration() const {
  const std::string& path = IOLink_SetAccess_File;
  if (path.empty() || Project_Path.empty()) {
    plat::Show_Error("Cannot write the IO-Link channel file: no project is active");
    return false;
  }
  std::string err;
  if (!plat::Keep_Unreadable_File(path, &err)) {
    plat::Show_Error(err);
    return false;
  }
  pugi::xml_document doc;
  Build_Configuration(doc, Get_Decimal_Separator());
  if (!plat::Xml_Save(doc, path, &err, 0644, plat::Xml_Format::Raw)) {
    plat::Show_Error("Cannot write " + path + (err.empty() ? "" : ": " + err));
    return false;
  }
  return true;
}

// ===========================================================================
// Reading

void TIOLink_Set_Access::Read_Byte_Limits() {
  iof::Byte_Limits limits;
  try {
    limits = iof::Channel_Byte_Limits(Device_Model, ParGen_File);
  } catch (const Value_Range_Error& e) {
    // Set Communication refuses such a size; the editor says so and keeps the sizes of a new project.
    plat::Show_Error(e.what());
    limits.in = limits.out = Protocol_Max_Byte_EtherNetIP_Default;
  }
  Protocol_Max_Byte_In = static_cast<int>(limits.in);
  Protocol_Max_Byte_Out = static_cast<int>(limits.out);
}

void TIOLink_Set_Access::Load_Configuration() {
  Dropped_Channels.clear();
  Read_Byte_Limits();
  const std::string& path = IOLink_SetAccess_File;
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) {
    for (TChannel_IOLink& ch : Channels) ch.Pin4Mode = iof::Pin4_Disable;
    return;
  }
  pugi::xml_document doc;
  std::string err;
  if (!plat::Xml_Load(doc, path, &err)) {
    plat::Show_Error(plat::Is_Not_Regular_File_Message(err)
                         ? err
                         : "Cannot read " + path + (err.empty() ? "" : ": " + err) +
                               "\nThe IO-Link channels start with their defaults; the unreadable file is kept as a "
                               ".bak copy when they are saved.");
    for (TChannel_IOLink& ch : Channels) ch.Pin4Mode = iof::Pin4_Disable;
    return;
  }
  Apply_Configuration(doc);
}

void TIOLink_Set_Access::Apply_Configuration(const pugi::xml_document& doc) {
  if (IODD_List.size() < Channels.size()) IODD_List.resize(Channels.size());
  const pugi::xml_node chans = plat::Xml_Root(doc).child(iof::Channel_List);
  std::vector<std::string> unusable;
  Dropped_Channels.clear();
  int counter = 0;
  int k = 0;
  for (pugi::xml_node c = chans.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (k < static_cast<int>(Channels.size())) {
      Load_Channel(k, c, counter, unusable);
    } else {
      // Beyond the variant's channels: not shown, and not saved again.
      const std::string bound = Bound_Channel(k, c);
      if (!bound.empty()) Dropped_Channels.push_back(bound);
    }
    ++k;
  }
  if (!unusable.empty()) {
    std::string text =
        "The IODD files of these IO-Link channels cannot be used. Their device settings are kept unchanged "
        "until an IODD is inserted or deleted on the channel:";
    for (const std::string& u : unusable) text += "\n" + u;
    plat::Show_Message(text, plat::Msg_Kind::Warning);
  }
  if (!Dropped_Channels.empty())
    plat::Show_Message("The IO-Link channel file binds devices to channels that the device variant does not have "
                       "(it has " + std::to_string(Channels.size()) + " channels):" +
                           Channel_Lines(Dropped_Channels) +
                           "\nThese channels are not shown, and OK saves the file without them.",
                       plat::Msg_Kind::Warning);
}

void TIOLink_Set_Access::Load_Channel(int k, const pugi::xml_node& node, int& counter,
                                      std::vector<std::string>& unusable) {
  TChannel_IOLink& ch = Channels[static_cast<size_t>(k)];
  // Nothing of an earlier load stays bound to the channel.
  IODD_List[static_cast<size_t>(k)].reset();
  ch.Erase_Device_Lists();
  ch.IODD_File.clear();
  const pugi::xml_node f = node.child(iof::IODD_File);
  if (!f) return;
  ch.IODD_File = Attr(f, iof::FileName);

  int c0 = counter, c1 = counter, c2 = counter;
  bool decoded = false;
  if (!ch.IODD_File.empty()) {
    std::string why;
    std::unique_ptr<TIODD> model;
    if (!Is_Plain_File_Name(ch.IODD_File)) {
      why = "not a plain file name";
    } else {
      const std::string file = Project_IODD_File(Project_Path, ch.IODD_File);
      if (file.empty())
        why = "not found in the project's IODD folder";
      else
        model = Decode_Channel_File(file, &why);
    }
    if (model) {
      IODD_List[static_cast<size_t>(k)] = std::move(model);
      const TIODD& I = *IODD_List[static_cast<size_t>(k)];
      const TDeviceIdentity& id = I.ProfileBody.DeviceIdentity;
      ch.Erase_Device_Lists();
      Create_List_Variables(k);
      c1 = Create_List_ProcessDataIn(k, c0);
      c2 = Create_List_ProcessDataOut(k, c1);
      counter = Create_List_Event(k, c2);
      ch.VendorID = id.VendorId;
      ch.DeviceID = id.DeviceId;
      ch.VendorName = I.GetDesc_ExtTextCol(false, id.VendorName);
      ch.DeviceName = I.GetDesc_ExtTextCol(false, id.DeviceName);
      decoded = true;
    } else {
      unusable.push_back(Channel_Label(k) + ": " + ch.IODD_File + " (" + why + ")");
    }
  }

  ch.Pin4Mode = Get_Pin4Mode(Attr(f, iof::Pin4Mode));
  if (Is_X_Family()) {
    ch.TypeA = iof::Class_A_Port(Port_Classes(), k + 1, f);
    ch.MaxCurrent = iof::Loaded_Text(iof::Element::IODD_File, iof::MaxCurrent, f);
    ch.ResetOnInvalidData = Attr(f, iof::ResetOnInvalidData, iof::No_Word);
  }
  ch.ReadPin2 = Attr(f, iof::ReadPin2, iof::No_Word);
  ch.Pin2_Pos = Attr(f, iof::Pin2Pos);
  ch.Pin2_Bit = Attr(f, iof::Pin2Bit);
  ch.Pin2_Inv = Attr(f, iof::Pin2Inv, iof::No_Word);
  ch.Pin2_In_Type = Attr(f, iof::Pin2InType, "None");
  ch.Pin2_Mne = Attr(f, iof::Pin2Mne);
  ch.Pin4_Pos = Attr(f, iof::Pin4Pos);
  ch.Pin4_Bit = Attr(f, iof::Pin4Bit);
  ch.Pin4_Inv = Attr(f, iof::Pin4Inv, iof::No_Word);
  ch.Pin4_Mne = Attr(f, iof::Pin4Mne);
  ch.TimeOut = Attr(f, iof::TimeOut);

  if (ch.IODD_File.empty()) return;
  const pugi::xml_node pd = node.child(iof::ProcessData);
  if (!decoded) {
    if (pd) ch.ProcDataCondition = Condition_Of(pd);
    // Written back as stored until the user binds or removes a device.
    ch.VendorID = Attr(f, iof::VendorID);
    ch.VendorName = Attr(f, iof::VendorName);
    ch.DeviceID = Attr(f, iof::DeviceID);
    ch.DeviceName = Attr(f, iof::DeviceName);
    ch.Keep_Stored_Device = true;
    ch.Stored_Device_Xml = Stored_Device_Text(node);
    return;
  }
  Apply_Variables(ch, node.child(iof::Variables));
  if (pd) {
    // The stored variant, built again from the same first bytes (the lists
    // already built are that variant's when it is the first).
    const int built = ch.ProcDataCondition;
    ch.ProcDataCondition = Condition_Of(pd);
    const TProcessData* wanted = Selected_Variant(k);
    ch.ProcDataCondition = built;
    const TProcessData* have = Selected_Variant(k);
    ch.ProcDataCondition = Condition_Of(pd);
    if (wanted != have) {
      ch.ProcessData_Erase();
      Create_List_ProcessDataIn(k, c0);
      counter = Create_List_ProcessDataOut(k, c1);
    } else {
      Selected_Variant(k);  // a condition outside the variants becomes 0
      counter = c2;
    }
    Apply_Process_Data(ch, true, pd.child(iof::ProcessDataIn));
    Apply_Process_Data(ch, false, pd.child(iof::ProcessDataOut));
  }
  Apply_Events(ch, node.child(iof::Events));
}
