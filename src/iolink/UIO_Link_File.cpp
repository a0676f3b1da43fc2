// The IO-Link channel file IOLink_SetAccess.xml: written whole from the
// channel set, read back by decoding each channel's IODD again, rebuilding its
// entries and laying the stored choices over the entries that still exist.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>

#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/USettings.h"

namespace fs = std::filesystem;

namespace {

// The attribute's text, or `def` when the attribute is missing.
std::string Attr(const pugi::xml_node& n, const char* name, const char* def = "") {
  const pugi::xml_attribute a = n.attribute(name);
  return a ? std::string(a.value()) : std::string(def);
}

// Flags are true only for exactly "True".
bool Flag(const pugi::xml_node& n, const char* name) { return std::string(n.attribute(name).value()) == "True"; }

const char* Bool_Text(bool b) { return b ? "True" : "False"; }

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
  pugi::xml_node list = rec.append_child("PD_RangeValues");
  auto name_of = [&](const std::string& id) { return iodd ? iodd->GetDesc_ExtTextCol(false, id) : id; };
  for (const TSingleValue& v : values) {
    if (const auto* b = std::get_if<TBooleanValueT>(&v)) {
      pugi::xml_node e = list.append_child("PD_RangeValue_Bool");
      Set(e, "Value", Bool_Text(b->Value));
      Set(e, "Name", name_of(b->Name));
    } else if (const auto* i = std::get_if<TIntegerValueRangeT>(&v)) {
      pugi::xml_node e = list.append_child("PD_RangeValue_Integer");
      Set(e, "ValueType", Bool_Text(i->ValueType));
      Set(e, "Value", std::to_string(i->Value));
      Set(e, "LowerValue", std::to_string(i->LowerValue));
      Set(e, "UpperValue", std::to_string(i->UpperValue));
      Set(e, "Name", name_of(i->Name));
    } else if (const auto* f = std::get_if<TFloat32ValueRangeT>(&v)) {
      pugi::xml_node e = list.append_child("PD_RangeValue_Float");
      Set(e, "ValueType", Bool_Text(f->ValueType));
      Set(e, "Value", Float_To_Str_General(static_cast<double>(f->Value), sep));
      Set(e, "LowerValue", Float_To_Str_General(static_cast<double>(f->LowerValue), sep));
      Set(e, "UpperValue", Float_To_Str_General(static_cast<double>(f->UpperValue), sep));
      Set(e, "Name", name_of(f->Name));
    }
  }
}

void Write_Process_Data(pugi::xml_node& parent, const char* name, const std::vector<TProcDataObjValue>& list,
                        const TIODD* iodd, char sep) {
  pugi::xml_node block = parent.append_child(name);
  for (const TProcDataObjValue& p : list) {
    pugi::xml_node r = block.append_child("PD_Record");
    Set(r, "VariableId", p.variableId);
    Set(r, "SubIndex", p.SubIndex);
    Set(r, "BitLength", p.BitLength);
    Set(r, "Gradient", p.gradient);
    Set(r, "Offset", p.offset);
    Set(r, "UnitCode", p.unitCode);
    Set(r, "Position", p.position);
    Set(r, "Bit", p.bit);
    Set(r, "BitOffset", p.BitOffset);
    Set(r, "Name", p.Name);
    Set(r, "VarType", p.VarType);
    if (p.ValueRangeList && !p.ValueRangeList->empty()) Write_Range_Values(r, *p.ValueRangeList, iodd, sep);
  }
}

void Write_Device(pugi::xml_node& chan, const TChannel_IOLink& ch, const TIODD* iodd, char sep) {
  pugi::xml_node vars = chan.append_child("Variables");
  for (const TVarObjValue& v : ch.Var_List) {
    pugi::xml_node e = vars.append_child("Variable");
    Set(e, "Enable", Bool_Text(v.Enable));
    Set(e, "Index", v.Index);
    Set(e, "SubIndex", v.SubIndex);
    Set(e, "Value", v.Value);
    Set(e, "Position", v.Position);
    Set(e, "Bit", v.Bit);
    Set(e, "Time", v.Time);
    Set(e, "On_CMD", Bool_Text(v.On_CMD));
    Set(e, "On_Change", Bool_Text(v.On_Change));
    Set(e, "On_Timer", Bool_Text(v.On_Timer));
    Set(e, "Length", v.Dimension);
    Set(e, "Access", v.Access);
    Set(e, "ReadTime", v.ReadTime);
    Set(e, "ReadPos", v.ReadPos);
    Set(e, "ReadBit", v.ReadBit);
    Set(e, "Total_bit_length", v.total_bit_length);
    Set(e, "SubindexAccessSupported", v.subindexAccessSupported);
    Set(e, "Bit_offset", v.bit_offset);
    Set(e, "Name", v.Name);
    Set(e, "VarType", v.VarType);
  }
  pugi::xml_node pd = chan.append_child("ProcessData");
  pd.append_child("processDataCondition").text().set(std::to_string(ch.ProcDataCondition).c_str());
  if (ch.ProcDataIn_List) Write_Process_Data(pd, "ProcessDataIn", *ch.ProcDataIn_List, iodd, sep);
  if (ch.ProcDataOut_List) Write_Process_Data(pd, "ProcessDataOut", *ch.ProcDataOut_List, iodd, sep);
  pugi::xml_node events = chan.append_child("Events");
  for (const TEventObjValue& ev : ch.Event_List) {
    pugi::xml_node e = events.append_child("Event");
    Set(e, "Enable", Bool_Text(ev.Enable));
    Set(e, "Code", std::to_string(ev.RealCode));
    Set(e, "TimeOut", ev.TimeOut);
    Set(e, "Position", ev.Position);
    Set(e, "Bit", ev.Bit);
    Set(e, "Mnemonic", ev.Mnemonic);
    Set(e, "Name", ev.Name);
  }
}

// The stored device settings of a channel (everything but IODD_File), raw.
std::string Stored_Device_Text(const pugi::xml_node& chan) {
  std::ostringstream ss;
  for (pugi::xml_node c = chan.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && std::string(c.name()) == "IODD_File") continue;
    c.print(ss, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  }
  return ss.str();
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

int Var_Attr_Of(const char* n) {
  auto is = [n](const char* s) { return std::strcmp(n, s) == 0; };
  switch (n[0]) {
    case 'I': return is("Index") ? vaIndex : -1;
    case 'S': return is("SubIndex") ? vaSubIndex : -1;
    case 'V': return is("Value") ? vaValue : -1;
    case 'E': return is("Enable") ? vaEnable : -1;
    case 'P': return is("Position") ? vaPosition : -1;
    case 'B': return is("Bit") ? vaBit : -1;
    case 'T': return is("Time") ? vaTime : -1;
    case 'O': return is("On_CMD") ? vaOn_CMD : is("On_Change") ? vaOn_Change : is("On_Timer") ? vaOn_Timer : -1;
    case 'R': return is("ReadTime") ? vaReadTime : is("ReadPos") ? vaReadPos : is("ReadBit") ? vaReadBit : -1;
    default: return -1;
  }
}

void Apply_Variables(TChannel_IOLink& ch, const pugi::xml_node& vars) {
  for (pugi::xml_node e = vars.child("Variable"); e; e = e.next_sibling("Variable")) {
    const char* a[Var_Attr_Count] = {};
    for (pugi::xml_attribute at = e.first_attribute(); at; at = at.next_attribute()) {
      const int k = Var_Attr_Of(at.name());
      if (k >= 0 && !a[k]) a[k] = at.value();
    }
    auto text = [&](Var_Attr k) { return std::string(a[k] ? a[k] : ""); };
    auto flag = [&](Var_Attr k) { return a[k] && std::strcmp(a[k], "True") == 0; };
    TVarObjValue* v = ch.Find_Var(text(vaIndex), text(vaSubIndex));
    if (!v) continue;
    v->Value = text(vaValue);
    v->Enable = flag(vaEnable);
    v->Position = text(vaPosition);
    v->Bit = text(vaBit);
    v->Time = text(vaTime);
    v->On_CMD = flag(vaOn_CMD);
    v->On_Change = flag(vaOn_Change);
    v->On_Timer = flag(vaOn_Timer);
    v->ReadTime = text(vaReadTime);
    v->ReadPos = text(vaReadPos);
    v->ReadBit = text(vaReadBit);
  }
}

void Apply_Process_Data(TChannel_IOLink& ch, bool in, const pugi::xml_node& block) {
  for (pugi::xml_node e = block.child("PD_Record"); e; e = e.next_sibling("PD_Record")) {
    TProcDataObjValue* p = ch.PD_Find(in, Attr(e, "VariableId"), Attr(e, "SubIndex"));
    if (!p) continue;
    p->gradient = Attr(e, "Gradient");
    p->offset = Attr(e, "Offset");
    p->unitCode = Attr(e, "UnitCode");
    p->position = Attr(e, "Position");
    p->bit = Attr(e, "Bit");
  }
}

void Apply_Events(TChannel_IOLink& ch, const pugi::xml_node& events) {
  for (pugi::xml_node e = events.child("Event"); e; e = e.next_sibling("Event")) {
    const int i = ch.Event_Get_Index(Str_To_Int_Def(Attr(e, "Code"), -1));
    if (i < 0) continue;
    TEventObjValue& ev = ch.Event_List[static_cast<size_t>(i)];
    ev.Enable = Flag(e, "Enable");
    ev.TimeOut = Attr(e, "TimeOut", "1000");
    ev.Position = Attr(e, "Position", "0");
    ev.Bit = Attr(e, "Bit", "0");
    ev.Mnemonic = Attr(e, "Mnemonic", "0");
  }
}

int Condition_Of(const pugi::xml_node& pd) { return Str_To_Int_Def(pd.child("processDataCondition").child_value(), 0); }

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

std::string IOLink_File_SW_Version(int model) {
  const std::string v = Get_SW_Version(model);
  return v.empty() ? "1.000" : v;
}

// ===========================================================================
// Writing

void TIOLink_Set_Access::Build_Configuration(pugi::xml_document& doc, char sep) const {
  const bool x = Is_X_Family();
  pugi::xml_node root = plat::Xml_New(doc, "IO-Link", IOLink_File_SW_Version(Device_Model));
  pugi::xml_node chans = root.append_child("IO-Link_Channels");
  for (size_t i = 0; i < Channels.size(); ++i) {
    const TChannel_IOLink& ch = Channels[i];
    pugi::xml_node chan = chans.append_child("Channel");
    pugi::xml_node f = chan.append_child("IODD_File");
    Set(f, "FileName", ch.IODD_File);
    Set(f, "VendorID", ch.VendorID);
    Set(f, "VendorName", ch.VendorName);
    Set(f, "DeviceID", ch.DeviceID);
    Set(f, "DeviceName", ch.DeviceName);
    Set(f, "Pin4Mode", ch.Pin4Mode);
    if (x) Set(f, "Type", ch.TypeA ? "1" : "0");
    // Pin 2 is read only on a class-A port: the file holds what takes effect.
    Set(f, "ReadPin2", ch.Effective_ReadPin2() ? "Y" : "N");
    Set(f, "Pin2Pos", ch.Pin2_Pos);
    Set(f, "Pin2Bit", ch.Pin2_Bit);
    Set(f, "Pin2Inv", ch.Pin2_Inv);
    Set(f, "Pin2InType", ch.Pin2_In_Type);
    Set(f, "Pin2Mne", ch.Pin2_Mne);
    Set(f, "Pin4Pos", ch.Pin4_Pos);
    Set(f, "Pin4Bit", ch.Pin4_Bit);
    Set(f, "Pin4Inv", ch.Pin4_Inv);
    Set(f, "Pin4Mne", ch.Pin4_Mne);
    Set(f, "TimeOut", ch.TimeOut);
    if (x) {
      Set(f, "MaxCurrent", ch.MaxCurrent);
      Set(f, "ResetOnInvalidData", ch.ResetOnInvalidData);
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
  Protocol_Max_Byte_In = Protocol_Max_Byte_Default;
  Protocol_Max_Byte_Out = Protocol_Max_Byte_Default;
  if (!Is_X_Family() || ParGen_File.empty()) return;
  ParGen_Reader r;
  if (!r.Load(ParGen_File)) return;
  if (Str_To_Slave_Protocol(r.Get(pargen_key::Select_Protocol_Select_Protocol)) != spEtherNetIP) return;
  auto size = [&](const char* key) {
    const long long n = r.Get_Int(key, Protocol_Max_Byte_EtherNetIP_Default);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      return Protocol_Max_Byte_EtherNetIP_Default;
    return static_cast<int>(n);
  };
  Protocol_Max_Byte_In = size(pargen_key::EtherNetIP_NB_Input);
  Protocol_Max_Byte_Out = size(pargen_key::EtherNetIP_NB_Output);
}

void TIOLink_Set_Access::Load_Configuration() {
  Read_Byte_Limits();
  const std::string& path = IOLink_SetAccess_File;
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) {
    for (TChannel_IOLink& ch : Channels) ch.Pin4Mode = "Disable";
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
    for (TChannel_IOLink& ch : Channels) ch.Pin4Mode = "Disable";
    return;
  }
  Apply_Configuration(doc);
}

void TIOLink_Set_Access::Apply_Configuration(const pugi::xml_document& doc) {
  if (IODD_List.size() < Channels.size()) IODD_List.resize(Channels.size());
  const pugi::xml_node chans = plat::Xml_Root(doc).child("IO-Link_Channels");
  std::vector<std::string> unusable;
  int counter = 0;
  int k = 0;
  for (pugi::xml_node c = chans.first_child(); c && k < static_cast<int>(Channels.size()); c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    Load_Channel(k, c, counter, unusable);
    ++k;
  }
  if (!unusable.empty()) {
    std::string text =
        "The IODD files of these IO-Link channels cannot be used. Their device settings are kept unchanged "
        "until an IODD is inserted or deleted on the channel:";
    for (const std::string& u : unusable) text += "\n" + u;
    plat::Show_Message(text, plat::Msg_Kind::Warning);
  }
}

void TIOLink_Set_Access::Load_Channel(int k, const pugi::xml_node& node, int& counter,
                                      std::vector<std::string>& unusable) {
  TChannel_IOLink& ch = Channels[static_cast<size_t>(k)];
  // Nothing of an earlier load stays bound to the channel.
  IODD_List[static_cast<size_t>(k)].reset();
  ch.Erase_Device_Lists();
  ch.IODD_File.clear();
  const pugi::xml_node f = node.child("IODD_File");
  if (!f) return;
  ch.IODD_File = Attr(f, "FileName");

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

  ch.Pin4Mode = Get_Pin4Mode(Attr(f, "Pin4Mode"));
  if (Is_X_Family()) {
    const pugi::xml_attribute t = f.attribute("Type");
    ch.TypeA = !t || std::string(t.value()) == "1";
    ch.MaxCurrent = Attr(f, "MaxCurrent", "0.25A");
    ch.ResetOnInvalidData = Attr(f, "ResetOnInvalidData", "N");
  }
  ch.ReadPin2 = Attr(f, "ReadPin2", "N");
  ch.Pin2_Pos = Attr(f, "Pin2Pos");
  ch.Pin2_Bit = Attr(f, "Pin2Bit");
  ch.Pin2_Inv = Attr(f, "Pin2Inv", "N");
  ch.Pin2_In_Type = Attr(f, "Pin2InType", "None");
  ch.Pin2_Mne = Attr(f, "Pin2Mne");
  ch.Pin4_Pos = Attr(f, "Pin4Pos");
  ch.Pin4_Bit = Attr(f, "Pin4Bit");
  ch.Pin4_Inv = Attr(f, "Pin4Inv", "N");
  ch.Pin4_Mne = Attr(f, "Pin4Mne");
  ch.TimeOut = Attr(f, "TimeOut");

  if (ch.IODD_File.empty()) return;
  const pugi::xml_node pd = node.child("ProcessData");
  if (!decoded) {
    if (pd) ch.ProcDataCondition = Condition_Of(pd);
    // Written back as stored until the user binds or removes a device.
    ch.VendorID = Attr(f, "VendorID");
    ch.VendorName = Attr(f, "VendorName");
    ch.DeviceID = Attr(f, "DeviceID");
    ch.DeviceName = Attr(f, "DeviceName");
    ch.Keep_Stored_Device = true;
    ch.Stored_Device_Xml = Stored_Device_Text(node);
    return;
  }
  Apply_Variables(ch, node.child("Variables"));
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
    Apply_Process_Data(ch, true, pd.child("ProcessDataIn"));
    Apply_Process_Data(ch, false, pd.child("ProcessDataOut"));
  }
  Apply_Events(ch, node.child("Events"));
}
