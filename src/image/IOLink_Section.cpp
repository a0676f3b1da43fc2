/*
 * Builds the IO-Link section of the configuration image in two stages. Read_IOLink_Channels opens
 * the channel file through the editor access object and fills one header per port that has a known
 * pin-4 mode. For a port in IO-Link mode it also fills the device timing and the parameter,
 * process-data and event lists, either from the device the editor decoded or from the lists the
 * editor stored. A value the reader refuses becomes Image_Error through Stop_On_Refusal. Writing
 * runs Lay_Out first, which gives every list and value its absolute gateway address, and then
 * Write_Bytes, which emits the bytes in the same order, so both entry points must call them in
 * that order.
 */
#include "image/IOLink_Section.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>

#include <pugixml.hpp>

#include "image/Bank_Images.h"
#include "image/Image_Error.h"
#include "image/Param_Block.h"
#include "image/Section_Files.h"
#include "image/Rule_Values.h"
#include "iolink/Channel_Build_Opening.h"
#include "iolink/IOLink_Entry_Reader.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Xml_File.h"
#include "common/UConverters.h"
#include "common/UComon.h"

namespace image {

namespace iof = iolink_file;
using iolink_file::Stored_Text;

iolink_file::Channel_File Read_Channel_File(const std::string& path, const std::string& project_folder) {
  iolink_file::Channel_File file = iolink_file::Channel_File::Read(path, project_folder);
  // Only an unreadable file throws here. Whatever Channel_File::Read returns otherwise is handed
  // back unchanged.
  if (file.Unreadable())
    throw Image_Error(plat::Cannot_Read_Message(path, file.Read_Error()));
  return file;
}

void Clear_IOLink_Lists(IOLink_Channels& channels) {
  // Read_Channels calls this before anything else, so the table starts with zeroed headers and
  // empty lists. The headers' channel fields are then set again there.
  channels.IO_Link_Channels.fill(TIO_Link_Channel_Header{});
  for (TIO_Link_List_Param_ProcessData& l : channels.IO_Link_Lists) {
    l.List_Param.clear();
    l.List_ProDataIn.clear();
    l.List_ProDataOut.clear();
    l.List_Events.clear();
  }
  channels.missing_iodds.clear();
}

int Get_Pin4Mode_Code(const std::string& text) {
  // A -1 result makes Read_Channels skip the port, leaving its header at its initial channel value
  // and its lists empty.
  if (text == iof::Pin4_IOLink) return 0;
  if (text == iof::Pin4_DIn) return 1;
  if (text == iof::Pin4_DOut) return 2;
  return -1;
}

namespace {

// ---- Reading ------------------------------------------------------------------

using iof::Element;
using iof::Entry_Reader;
using iof::Flag_Word;
using iof::Section_Attributes;

// For example, port 3 gives "channel 3", which messages put after "IO-Link ".
std::string Port_Name(int port) { return "channel " + std::to_string(port); }

// A process-data item as the editor holds it.
TIO_Link_Process_Data Read_Process_Data(const TProcDataObjValue& d, bool in, const iof::Entry_Facts& port,
                                        const iof::Byte_Limits& limits, const iof::Entry_At& at) {
  // In and out items use different slot tables, so the direction picks where each text goes. The
  // texts point into d's strings, which stay valid because the reader built below is used only
  // within this call.
  const Section_Attributes::PD& a = in ? iof::Read_Attributes().pd_in : iof::Read_Attributes().pd_out;
  Entry_Reader::Texts texts{};
  texts[a.bit_length.slot] = d.BitLength.c_str();
  texts[a.bit_offset.slot] = d.BitOffset.c_str();
  texts[a.unit_code.slot] = d.unitCode.c_str();
  texts[a.position.slot] = d.position.c_str();
  texts[a.bit.slot] = d.bit.c_str();
  texts[a.offset.slot] = d.offset.c_str();
  texts[a.gradient.slot] = d.gradient.c_str();
  // The texts are converted through their declarations and checked against the port facts and byte
  // limits. A refused value throws Value_Range_Error.
  return iof::Read_Process_Data(Entry_Reader(texts, port, limits, at), in);
}

// A port's list within what the header counts (iof::List_Past_Limit).
void Check_Count(const std::string& file, size_t count, int port, const char* what) {
  // An empty result means the count fits. Any other text is the rest of the message after the file
  // name.
  const std::string past = iof::List_Past_Limit(count, port, what);
  if (!past.empty()) throw Image_Error("The project file \"" + file + "\" " + past);
}

// Adds a parameter to the port's list; its value's bytes, counted over the
// section, must stay within the bank.
void Add_Parameter(const TIO_Link_Parameter& p, TIO_Link_Param_Str s, int port, size_t& value_bytes,
                   TIO_Link_List_Param_ProcessData& l) {
  // The total is shared by every port of the section, because Read_Channels passes a single
  // counter. A text parameter (IsStr 1) also adds its Utf8_To_Units length plus one; for example,
  // a 4-byte octet string with IsStr 0 adds 4.
  value_bytes += s.ValueOctStr.size() + (s.IsStr == 1 ? Utf8_To_Units(s.ValueStr).size() + 1 : 0);
  // The check comes before the push_back calls, so a parameter that passes the bank is never
  // added. List_Param and List_Param_Str grow together and keep equal lengths.
  if (value_bytes > Bank_Buffer_Size)
    throw Does_Not_Fit("IO-Link section", value_bytes, Bank_Buffer_Size,
                       "its parameter values alone pass the end of the bank at parameter " + std::to_string(p.index) +
                           " of IO-Link " + Port_Name(port));
  l.List_Param.push_back(p);
  l.List_Param_Str.push_back(std::move(s));
}

// The parameters, process data and events of a port in IO-Link mode, as the
// channel editor laid them out over its device.
void Read_Lists(const std::string& file, const TChannel_IOLink& ch, int port, const iof::Entry_Facts& facts,
                const iof::Byte_Limits& limits, size_t& value_bytes, TIO_Link_Channel_Header& h,
                TIO_Link_List_Param_ProcessData& l) {
  const Section_Attributes& a = iof::Read_Attributes();
  // Only enabled variables become parameters, but source.index keeps the position in the whole
  // Var_List. For example, enabled variables at 0 and 2 get source indices 0 and 2.
  for (size_t i = 0; i < ch.Var_List.size(); ++i) {
    const TVarObjValue& v = ch.Var_List[i];
    if (!v.Enable) continue;
    std::string words;
    // `words` is given to Entry_Place and lives for this iteration, the same scope in which the
    // reader uses `at`.
    const iof::Entry_At at = iof::Entry_Place(file, port, ch, iof::Element::Variable, i, words);
    Entry_Reader::Texts texts{};
    // Boolean fields are passed as Flag_Word texts, so every slot goes through the same text-based
    // reader.
    texts[a.enable.slot] = Flag_Word(v.Enable);
    texts[a.access.slot] = v.Access.c_str();
    texts[a.var_type.slot] = v.VarType.c_str();
    texts[a.on_change.slot] = Flag_Word(v.On_Change);
    texts[a.on_cmd.slot] = Flag_Word(v.On_CMD);
    texts[a.on_timer.slot] = Flag_Word(v.On_Timer);
    texts[a.index.slot] = v.Index.c_str();
    texts[a.subindex.slot] = v.SubIndex.c_str();
    texts[a.length.slot] = v.Dimension.c_str();
    texts[a.total_bit_length.slot] = v.total_bit_length.c_str();
    texts[a.subindex_access.slot] = v.subindexAccessSupported.c_str();
    texts[a.bit_offset.slot] = v.bit_offset.c_str();
    texts[a.value.slot] = v.Value.c_str();
    texts[a.position.slot] = v.Position.c_str();
    texts[a.bit.slot] = v.Bit.c_str();
    texts[a.time.slot] = v.Time.c_str();
    texts[a.read_time.slot] = v.ReadTime.c_str();
    texts[a.read_pos.slot] = v.ReadPos.c_str();
    texts[a.read_bit.slot] = v.ReadBit.c_str();
    Entry_Reader r(texts, facts, limits, at);
    TIO_Link_Parameter p;
    TIO_Link_Param_Str s;
    iof::Read_Parameter(r, facts, v.Whole_Only(), p, s);
    p.source.index = static_cast<int>(i);
    Add_Parameter(p, std::move(s), port, value_bytes, l);
  }
  // This runs after the loop, so each parameter's value-byte check comes before the count check.
  Check_Count(file, l.List_Param.size(), port, "enabled parameters");
  // Both directions are read in turn. Unlike variables and events, every process-data item is
  // taken, with no enable test.
  for (const bool in : {true, false}) {
    std::vector<TIO_Link_Process_Data>& entries = in ? l.List_ProDataIn : l.List_ProDataOut;
    // When PD_List gives nothing, the loop is skipped and the count check below sees 0.
    if (const auto& list = ch.PD_List(in))
      for (size_t i = 0; i < list->size(); ++i) {
        std::string words;
        entries.push_back(Read_Process_Data(
            (*list)[i], in, facts, limits,
            iof::Entry_Place(file, port, ch, in ? iof::Element::PD_In : iof::Element::PD_Out, i, words)));
        entries.back().source.index = static_cast<int>(i);
      }
    Check_Count(file, entries.size(), port, in ? "process-data-in items" : "process-data-out items");
  }
  // The enabled events are listed.
  for (size_t i = 0; i < ch.Event_List.size(); ++i) {
    const TEventObjValue& e = ch.Event_List[i];
    if (!e.Enable) continue;
    std::string words;
    const iof::Entry_At at = iof::Entry_Place(file, port, ch, iof::Element::Event, i, words);
    // RealCode is a number. It is turned into text so the reader checks it like every other entry,
    // and `code` lives for this iteration while the reader uses it.
    const std::string code = std::to_string(e.RealCode);
    Entry_Reader::Texts texts{};
    texts[a.event_enable.slot] = Flag_Word(e.Enable);
    texts[a.event_code.slot] = code.c_str();
    texts[a.event_timeout.slot] = e.TimeOut.c_str();
    texts[a.event_position.slot] = e.Position.c_str();
    texts[a.event_bit.slot] = e.Bit.c_str();
    l.List_Events.push_back(iof::Read_Event(Entry_Reader(texts, facts, limits, at)));
    l.List_Events.back().source.index = static_cast<int>(i);
  }
  // Check_Count above stops any list longer than the header can count, which keeps these narrowing
  // casts exact.
  h.num_param = static_cast<uint8_t>(l.List_Param.size());
  h.num_pd_in = static_cast<uint8_t>(l.List_ProDataIn.size());
  h.num_pd_out = static_cast<uint8_t>(l.List_ProDataOut.size());
  h.num_events = static_cast<uint32_t>(l.List_Events.size());
}

// ---- A port whose device the editor cannot use -------------------------------------

// The parameters, process data and events of a port in IO-Link mode whose
// IODD the channel editor cannot use although it is a file of the project:
// the editor keeps their stored settings unchanged, and read them when it
// opened the file, each value through its declaration (its OK refuses the
// first value refused); the build writes them as read.
void Take_Stored_Lists(const std::string& file, const TChannel_IOLink& ch, int port, const iof::Byte_Limits& limits,
                       size_t& value_bytes, TIO_Link_Channel_Header& h, TIO_Link_List_Param_ProcessData& l) {
  // Without Stored_Read the editor holds nothing for this port, so the build stops.
  if (!ch.Stored_Read)
    throw Image_Error("The project file \"" + file + "\" is read at IO-Link " + Port_Name(port) +
                      ", whose stored lists the channel editor did not read.");
  const iof::Stored_Lists& stored = *ch.Stored_Read;
  // A refusal that was recorded when the editor opened the file stops the build with the editor's
  // own message.
  if (stored.refusal) throw Image_Error(stored.refusal->message);
  const TIO_Link_List_Param_ProcessData& read = stored.lists;
  // Stored parameters go through Add_Parameter, so they count towards the same section-wide
  // value-byte total as decoded ones.
  for (size_t i = 0; i < read.List_Param.size(); ++i)
    Add_Parameter(read.List_Param[i], read.List_Param_Str[i], port, value_bytes, l);
  Check_Count(file, l.List_Param.size(), port, "enabled parameters");
  for (const bool in : {true, false}) {
    const std::vector<TIO_Link_Process_Data>& from = in ? read.List_ProDataIn : read.List_ProDataOut;
    // Stored items did not pass the entry reader here, so each item's end is checked against its
    // in or out area. A refusal becomes Image_Error.
    for (const TIO_Link_Process_Data& d : from) {
      // The item's bytes end inside its area.
      Stop_On_Refusal([&] {
        iof::Check_Item_In_Area(d.Position, d.bit_length, in, limits,
                                {&file, port, in ? "process-data-in" : "process-data-out", d.source.row});
      });
    }
    Check_Count(file, from.size(), port, in ? "process-data-in items" : "process-data-out items");
    (in ? l.List_ProDataIn : l.List_ProDataOut) = from;
  }
  // Events are taken as read, with no further check.
  l.List_Events = read.List_Events;
  h.num_param = static_cast<uint8_t>(l.List_Param.size());
  h.num_pd_in = static_cast<uint8_t>(l.List_ProDataIn.size());
  h.num_pd_out = static_cast<uint8_t>(l.List_ProDataOut.size());
  h.num_events = static_cast<uint32_t>(l.List_Events.size());
}

// The section's table as Read_IOLink_Channels reads it; a value the entry
// reader refuses throws Value_Range_Error.
IOLink_Channels Read_Channels(const IOLink_Inputs& in) {
  // A negative model falls back to Device_Model.
  const int model = in.model >= 0 ? in.model : Device_Model;
  const bool x_family = Is_X_Family(model);
  IOLink_Channels t;
  Clear_IOLink_Lists(t);
  // For the X family the headers start at channel 0 and all_ports_present is set; for other
  // families they start at -1. A port with a known pin-4 mode gets its 1-based number below.
  t.all_ports_present = x_family;
  for (TIO_Link_Channel_Header& h : t.IO_Link_Channels) h.channel = x_family ? 0 : -1;

  // The file as the channel editor opens it: laid over the ports' devices,
  // placed where the editor places every position itself. What its OK
  // refuses, or what it shows as another value, stops the build in its words.
  // The table keeps both: a reader names its entries as the editor does.
  t.file = std::make_shared<const iolink_file::Channel_File>(Read_Channel_File(in.channel_file, in.project_folder));
  t.editor = std::make_shared<TIOLink_Set_Access>(TIOLink_Set_Access::Project{model, in.project_folder, in.stadef_folder});
  const iolink_file::Channel_File& file = *t.file;
  TIOLink_Set_Access& ed = *t.editor;
  // An empty result means the file opened. Any text is the editor's refusal, and it stops the
  // build before any port is read.
  const std::string refusal = iof::Open_For_Build(ed, file, in.setting, in.limits, in.channel_file);
  if (!refusal.empty()) throw Image_Error(refusal);

  const Section_Attributes& a = iof::Read_Attributes();
  // This single counter is passed to both Read_Lists and Take_Stored_Lists, so parameter values
  // are summed over all ports.
  size_t value_bytes = 0;
  // Channels past IOLink_Port_Count are ignored. k is 0-based and the port number is 1-based, so k
  // 0 is port 1.
  for (size_t k = 0; k < ed.Channels.size() && k < static_cast<size_t>(IOLink_Port_Count); ++k) {
    const TChannel_IOLink& ch = ed.Channels[k];
    const int port = static_cast<int>(k) + 1;
    const int mode = Get_Pin4Mode_Code(ch.Pin4Mode);
    if (mode < 0) continue;
    TIO_Link_Channel_Header& h = t.IO_Link_Channels[k];
    h.channel = port;
    h.pin4_mode = static_cast<uint8_t>(mode);
    // The port's class, mode and pin 2 as the channel editor holds them.
    const iof::Entry_Facts facts = iof::Port_Facts(ch.Pin4Mode, ch.TypeA, ch.ReadPin2, x_family);
    // Header entries are placed by file and port only, with no element or index.
    const iof::Entry_At at{&in.channel_file, port};
    Entry_Reader::Texts texts{};
    texts[a.pin4_pos.slot] = ch.Pin4_Pos.c_str();
    texts[a.pin4_bit.slot] = ch.Pin4_Bit.c_str();
    texts[a.pin2_pos.slot] = ch.Pin2_Pos.c_str();
    texts[a.pin2_bit.slot] = ch.Pin2_Bit.c_str();
    texts[a.timeout.slot] = ch.TimeOut.c_str();
    texts[a.file_name.slot] = ch.IODD_File.c_str();
    texts[a.max_current.slot] = ch.MaxCurrent.c_str();
    const Entry_Reader r(texts, facts, in.limits, at);
    // Each As<uint16_t> reads its slot through its declaration; a refused value throws
    // Value_Range_Error.
    h.pin4_pos = r.As<uint16_t>(a.pin4_pos);
    h.pin4_bit = r.As<uint16_t>(a.pin4_bit);
    h.pin4_inv = ch.Pin4_Inv == iof::Yes_Word ? 1 : 0;
    // Flag bit 0x01 marks pin 2 as read. Bit 0x02, set for the X family only, marks reset on
    // invalid data.
    if (facts.pin2_read) h.flags |= 0x01;
    h.pin2_pos = r.As<uint16_t>(a.pin2_pos);
    h.pin2_bit = r.As<uint16_t>(a.pin2_bit);
    h.pin2_inv = ch.Pin2_Inv == iof::Yes_Word ? 1 : 0;
    // The texts are matched exactly, so any other spelling gives 0.
    h.pin2_in_type = ch.Pin2_In_Type == "PNP (Pull Down)" ? 1 : ch.Pin2_In_Type == "NPN (Pull UP)" ? 2 : 0;
    if (x_family) {
      // A class-B port in IO-Link mode has its current limit chosen.
      h.port_options = Str_To_Current_Limit(ch.MaxCurrent) & 0x0F;
      if (!facts.class_a) h.port_options |= 0x10;
      if (ch.ResetOnInvalidData == iof::Yes_Word) h.flags |= 0x02;
    }
    // Only IO-Link mode (code 0) goes on to the device timing and lists. DIn and DOut ports end
    // here with their pins only.
    if (mode != 0) continue;

    // A port in IO-Link mode names its device.
    r.Read(a.file_name);
    h.timeout = r.As<uint16_t>(a.timeout);
    // This is the editor's decoded device for port k, or null when the editor holds none at that
    // index.
    const TIODD* device = k < ed.IODD_List.size() ? ed.IODD_List[k].get() : nullptr;
    if (!device) {
      // The editor keeps its stored settings. A device the project lacks: the
      // port is written without them; one whose description is well-formed
      // though not of a device: with them, as stored.
      const std::string path = Project_IODD_File(in.project_folder, ch.IODD_File);
      // An empty path means the project lacks the IODD. The port is listed in missing_iodds, and
      // its header keeps pins and time-out, with zero bit rate and cycle time and no lists.
      if (path.empty()) {
        t.missing_iodds.push_back({port, ch.IODD_File});
        continue;
      }
      TIODD iodd;
      iodd.StandardDef_Path = in.stadef_folder;
      // A failed decode alone does not stop the build; the file must also fail Well_Formed. A
      // well-formed file still supplies the physical-layer timing.
      if (!iodd.Decode_IODD(path, false, false) && !iodd.Well_Formed())
        throw Image_Error("The IODD file \"" + path + "\" of IO-Link " + Port_Name(port) +
                          " cannot be read: " + iodd.Decode_Error() + ".");
      // Fit stops the build when the bit rate does not fit 8 bits or the minimum cycle time does
      // not fit 32 bits, naming the IODD path.
      h.bit_rate = Fit<uint8_t>(iodd.PhysicalLayer.Get_BitRate(), {path, "its physical layer"}, "bitrate (COM)");
      h.min_cycle_time =
          Fit<uint32_t>(iodd.PhysicalLayer.Get_MinCycleTime(), {path, "its physical layer"}, "minCycleTime");
      Take_Stored_Lists(in.channel_file, ch, port, in.limits, value_bytes, h, t.IO_Link_Lists[k]);
      continue;
    }
    // The path is used only to place messages; the values come from the editor's device.
    const std::string physical = Project_IODD_File(in.project_folder, ch.IODD_File);
    h.bit_rate = Fit<uint8_t>(device->PhysicalLayer.Get_BitRate(), {physical, "its physical layer"}, "bitrate (COM)");
    h.min_cycle_time =
        Fit<uint32_t>(device->PhysicalLayer.Get_MinCycleTime(), {physical, "its physical layer"}, "minCycleTime");
    Read_Lists(in.channel_file, ch, port, facts, in.limits, value_bytes, h, t.IO_Link_Lists[k]);
  }
  return t;
}

}  // namespace

IOLink_Channels Read_IOLink_Channels(const IOLink_Inputs& in) {
  // A value the entry reader refuses (the editor's OK refused it first), in the words of the range messages.
  return Stop_On_Refusal([&] { return Read_Channels(in); });
}

void Process_Data_Ends(const IOLink_Channels& t, int port_count, uint32_t& in_end, uint32_t& out_end) {
  // Both ends start at 0, so with no items, or a port_count of 0, they stay 0.
  in_end = out_end = 0;
  // Only the first port_count ports are counted, capped at IOLink_Port_Count.
  for (int i = 0; i < port_count && i < IOLink_Port_Count; ++i) {
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[static_cast<size_t>(i)];
    for (const TIO_Link_Process_Data& d : l.List_ProDataIn)
      in_end = std::max(in_end, static_cast<uint32_t>(iof::Item_End(d.Position, d.bit_length)));
    for (const TIO_Link_Process_Data& d : l.List_ProDataOut)
      out_end = std::max(out_end, static_cast<uint32_t>(iof::Item_End(d.Position, d.bit_length)));
  }
}

// ---- Writing ------------------------------------------------------------------

namespace {

// The first pass: every list and value with its gateway address.
struct Layout {
  // These are copies of the table's headers, with the four list addresses filled in by Lay_Out.
  std::array<TIO_Link_Channel_Header, IOLink_Port_Count> headers;
  std::array<std::vector<TIO_Link_Parameter>, IOLink_Port_Count> params;
  std::array<std::vector<std::string>, IOLink_Port_Count> texts;  // 8-bit, in list order
  // The number of present ports, which is the number of headers written.
  uint32_t channel_count = 0;
  // The bytes from `address` to the end of the last value.
  uint32_t size = 0;
};

Layout Lay_Out(const IOLink_Channels& t, uint32_t address) {
  Layout a;
  a.headers = t.IO_Link_Channels;
  uint32_t running = address;
  // The headers of all present ports come first. For example, with address 0x1000 and two present
  // ports, the first list starts at 0x1000 + 2 × 56 = 0x1070.
  for (int i = 0; i < IOLink_Port_Count; ++i)
    if (t.Present(i)) {
      ++a.channel_count;
      running += IOLink_Header_Size;
    }
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[i];
    TIO_Link_Channel_Header& h = a.headers[i];
    // Each present port's lists follow in the order parameters, process-data in, process-data out,
    // events. For example, with running at 0x1070 and 2 parameters, pd_in_address is 0x1070 + 72 =
    // 0x10B8.
    h.param_address = running;
    running += IOLink_Param_Size * static_cast<uint32_t>(l.List_Param.size());
    h.pd_in_address = running;
    running += IOLink_Process_Data_Size * static_cast<uint32_t>(l.List_ProDataIn.size());
    h.pd_out_address = running;
    running += IOLink_Process_Data_Size * static_cast<uint32_t>(l.List_ProDataOut.size());
    h.events_address = running;
    running += IOLink_Event_Size * static_cast<uint32_t>(l.List_Events.size());
  }
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[i];
    // The parameters are copied so their value field can hold an address without changing the
    // table.
    a.params[i] = l.List_Param;
    for (size_t k = 0; k < a.params[i].size() && k < l.List_Param_Str.size(); ++k) {
      const TIO_Link_Param_Str& s = l.List_Param_Str[k];
      TIO_Link_Parameter& p = a.params[i][k];
      // For IsStr 1 the text is converted to 8 bits and stored zero-terminated, taking size + 1
      // bytes. For IsStr 2 or more the octet string's raw bytes are stored. For IsStr 0, value and
      // options keep what was read.
      if (s.IsStr == 1) {
        a.texts[i].push_back(Text_To_8Bit(s.ValueStr));
        p.value = running;
        running += static_cast<uint32_t>(a.texts[i].back().size()) + 1;
        p.options |= iolink_opt::Text;
      } else if (s.IsStr >= 2) {
        p.value = running;
        running += static_cast<uint32_t>(s.ValueOctStr.size());
        p.options |= iolink_opt::Byte_Array;
      }
    }
  }
  // The size is 0 when no port is present, since running never moves.
  a.size = running - address;
  return a;
}

void Zeros(LE_Writer& w, int n) {
  for (int i = 0; i < n; ++i) w.U8(0);
}

// What passes the end of a bank that has room for only the first `room`
// bytes of the section, in the section's order: the headers, the lists port
// by port, the values port by port.
std::string Past_The_End(const IOLink_Channels& t, const Layout& a, uint64_t room) {
  // `end` runs over the section in write order, and `passes` is true once it exceeds `room`, so
  // the first part to cross is named. For example, with room 100 and two present ports, the
  // headers end at 56 and then 112, so the second port's header is named.
  uint64_t end = 0;
  const auto passes = [&](uint64_t bytes) { return room < (end += bytes); };
  for (int i = 0; i < IOLink_Port_Count; ++i)
    if (t.Present(i) && passes(IOLink_Header_Size)) return "the header of IO-Link " + Port_Name(i + 1) + " passes the end of the bank";
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[i];
    const std::string port = "IO-Link " + Port_Name(static_cast<int>(i) + 1) + " pass the end of the bank";
    if (passes(uint64_t{IOLink_Param_Size} * l.List_Param.size())) return "the parameter entries of " + port;
    if (passes(uint64_t{IOLink_Process_Data_Size} * l.List_ProDataIn.size()))
      return "the process-data-in entries of " + port;
    if (passes(uint64_t{IOLink_Process_Data_Size} * l.List_ProDataOut.size()))
      return "the process-data-out entries of " + port;
    if (passes(uint64_t{IOLink_Event_Size} * l.List_Events.size())) return "the event entries of " + port;
  }
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[i];
    uint64_t values = 0;
    // Values are summed as Lay_Out sized them: each text's size + 1, plus the octet strings of
    // IsStr 2 or more.
    for (const std::string& text : a.texts[i]) values += text.size() + 1;
    for (size_t k = 0; k < a.params[i].size() && k < l.List_Param_Str.size(); ++k)
      if (l.List_Param_Str[k].IsStr >= 2) values += l.List_Param_Str[k].ValueOctStr.size();
    if (passes(values)) return "the parameter values of IO-Link " + Port_Name(static_cast<int>(i) + 1) + " pass the end of the bank";
  }
  // The result is empty when everything fits within `room`.
  return {};
}

// The second pass: the bytes, after the room for all of them is checked.
void Write_Bytes(const IOLink_Channels& t, const Layout& a, LE_Writer& w) {
  // An empty section writes nothing and skips the room check.
  if (a.size == 0) return;
  // Room for the whole section is checked before any byte is written. Room gets the size and a
  // text naming the first part past the end, where the room left is the bank's room minus the
  // writer's offset, or 0 when the offset is already past it.
  if (!w.Fits(a.size))
    w.Room(a.size, Past_The_End(t, a, w.Bank_Room() > w.Offset() ? w.Bank_Room() - w.Offset() : 0));
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_Channel_Header& h = a.headers[i];
    // The header fields go out in this fixed order and add up to 56 bytes, IOLink_Header_Size.
    // Lay_Out's addresses hold only while these widths match the size constants.
    w.U8(h.bit_rate);
    w.U8(h.num_param);
    w.U8(h.num_pd_in);
    w.U8(h.num_pd_out);
    w.U8(h.pin2_in_type);
    Zeros(w, 8);
    w.U8(h.port_options);
    w.U16(h.timeout);
    w.U32(h.min_cycle_time);
    w.U32(h.param_address);
    w.U32(h.pd_in_address);
    w.U32(h.pd_out_address);
    // channel is written as its 32-bit pattern, so -1 becomes 0xFFFFFFFF.
    w.U32(static_cast<uint32_t>(h.channel));
    w.U8(h.flags);
    w.U8(h.pin4_mode);
    w.U16(h.pin2_pos);
    w.U16(h.pin4_pos);
    w.U16(h.pin2_bit);
    w.U16(h.pin4_bit);
    w.U8(h.pin2_inv);
    w.U8(h.pin4_inv);
    w.U32(h.num_events);
    w.U32(h.events_address);
  }
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[i];
    for (const TIO_Link_Parameter& p : a.params[i]) {
      // These fields add up to 36 bytes per parameter (IOLink_Param_Size), and value holds the
      // address that Lay_Out set for strings.
      w.U16(p.index);
      w.U8(p.subindex);
      w.U8(p.options);
      w.U32(p.value);
      w.U16(p.position_read);
      w.U8(p.bit_address_read);
      w.U8(p.bit_address_write);
      w.U16(p.position_write);
      w.U16(p.bit_length);
      w.U32(p.time);
      w.U32(p.counter);
      w.U32(p.total_bit_length);
      w.U8(p.subindexAccessSupported);
      w.U8(p.spare);
      w.U16(p.readtime);
      w.U32(p.bit_offset);
    }
    // In items are written before out items, matching pd_in_address and pd_out_address from
    // Lay_Out. Each item is 24 bytes.
    for (const auto* list : {&l.List_ProDataIn, &l.List_ProDataOut})
      for (const TIO_Link_Process_Data& d : *list) {
        // std::bit_cast compiles only for a 4-byte source, so gradient and offset go out as their
        // raw 4-byte patterns.
        w.U32(std::bit_cast<uint32_t>(d.gradient));
        w.U16(d.unit_code);
        w.U16(d.options);
        w.U32(d.BitOffset);
        w.U32(std::bit_cast<uint32_t>(d.offset));
        w.U32(d.bit_length);
        w.U16(d.Position);
        w.U16(d.Bit);
      }
    for (const TIO_Link_Event& e : l.List_Events) {
      w.U32(e.time);
      w.U16(e.code);
      w.U16(e.position);
      w.U8(e.bit_address);
      // The 3 zero bytes pad each event to 12 bytes, IOLink_Event_Size.
      Zeros(w, 3);
    }
  }
  // Values are written in the order Lay_Out gave them addresses, so each p.value points at its
  // bytes. `text` steps through a.texts in step with the IsStr 1 parameters.
  for (size_t i = 0; i < IOLink_Port_Count; ++i) {
    if (!t.Present(static_cast<int>(i))) continue;
    const TIO_Link_List_Param_ProcessData& l = t.IO_Link_Lists[i];
    size_t text = 0;
    for (size_t k = 0; k < a.params[i].size() && k < l.List_Param_Str.size(); ++k) {
      const TIO_Link_Param_Str& s = l.List_Param_Str[k];
      if (s.IsStr == 1) {
        for (char c : a.texts[i][text++]) w.U8(static_cast<uint8_t>(c));
        w.U8(0);
      } else if (s.IsStr >= 2) {
        for (uint8_t b : s.ValueOctStr) w.U8(b);
      }
    }
  }
}

}  // namespace

std::vector<uint8_t> IOLink_Section_Bytes(const IOLink_Channels& t, uint32_t address, uint32_t& channel_count) {
  const Layout a = Lay_Out(t, address);
  channel_count = a.channel_count;
  // The buffer is exactly a.size bytes and the writer's limit is its last index, so an empty
  // section yields an empty vector.
  std::vector<uint8_t> out(a.size, 0);
  LE_Writer w(out, 0, a.size == 0 ? 0 : a.size - 1, "IO-Link section");
  Write_Bytes(t, a, w);
  return out;
}

uint32_t Serialize_IOLink_Section(const IOLink_Channels& channels, uint32_t address, uint32_t offset,
                                  std::vector<uint8_t>& buffer, uint32_t limit) {
  // The layout starts at the gateway `address`, while the writer places bytes at `offset` in the
  // buffer. The channel count reaches the parameter block only after Write_Bytes has returned.
  const Layout a = Lay_Out(channels, address);
  LE_Writer w(buffer, offset, limit, "IO-Link section");
  Write_Bytes(channels, a, w);
  Put_U32(pb::IOLink_Channel_Count, a.channel_count);
  // This is the writer's position after the section, which is offset plus the section size.
  return w.Offset();
}

}  // namespace image
