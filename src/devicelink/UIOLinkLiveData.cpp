/*
 * Runs the live-data exchange with one gateway over UDP on a worker thread. An entry method picks
 * a task (TaskIndex) and its first step, and Execute keeps calling Run_Step, which hands control
 * to that task's step machine. Each request goes out through Send_Request. On_Datagram, called by
 * the bindings for every datagram, keeps only the gateway's datagrams that arrive while a waiting
 * step is current and hands their text over under mutex_. Poll_Answer takes that text, or resends
 * or gives up after Settings.Try_Timeout_Ms. A task ends in Finish, which lists the unconfirmed
 * writes and then publishes FinishRead, while cyclic process data reaches the window through
 * TPD_Receiver.
 */
#include "devicelink/UIOLinkLiveData.h"

#include <arpa/inet.h>

#include <algorithm>

#include "devicelink/ULiveData_Codecs.h"

std::unique_ptr<TIOLinkLiveData> IOLink_Live_Data;

// --- Process-data receiver -------------------------------------------------------

void TPD_Receiver::Post(bool Data_In, std::vector<uint8_t> octets) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return;
    // Only the newest octets per direction are kept: a Post before the window's Take replaces the
    // earlier ones.
    pending_[Data_In ? 1 : 0] = std::move(octets);
  }
  // notify_ runs outside the lock, so it may call Take without blocking on mutex_.
  if (notify_) notify_(Data_In);
}

bool TPD_Receiver::Take(bool Data_In, std::vector<uint8_t>& octets) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& p = pending_[Data_In ? 1 : 0];
  // After Close, or when nothing has been posted since the last Take, this returns false and
  // octets is left unchanged.
  if (closed_ || !p) return false;
  octets = std::move(*p);
  p.reset();
  return true;
}

void TPD_Receiver::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  // After Close, Post drops its octets and Take returns false.
  closed_ = true;
  pending_[0].reset();
  pending_[1].reset();
}

// --- Entry methods -----------------------------------------------------------------

namespace {
// A finished task's step: Run_Step does nothing on it, and On_Datagram refuses answers because it
// is no waiting step.
constexpr int Step_Ended = -1;

// The steps that wait for an answer after a request. Only in these does On_Datagram accept a
// datagram, and Execute pauses on a change into one.
bool Is_Waiting_Step(int step) {
  switch (step) {
    case 2: case 4: case 1001: case 2002: case 3002: case 3004: case 3006: case 4002:
    case 5002: case 5004: case 5006: case 5008: case 5010: case 6002: case 7002:
      return true;
    default:
      return false;
  }
}

// The dotted address as the listener reports senders ("127.000.0.1" and
// "127.0.0.1" alike); the text itself when it is no IPv4 address.
std::string Canonical_Address(const std::string& text) {
  in_addr a{};
  if (inet_pton(AF_INET, text.c_str(), &a) != 1) return text;
  char out[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &a, out, sizeof out);
  return out;
}
}  // namespace

// Step 0 is not a step of the configuration machine, whose default case moves it to 1000 on the
// next round.
void TIOLinkLiveData::ReadConfiguration(const std::string& IP_Address_Device) {
  TaskIndex = 0;
  ReadConfStr.clear();
  FinishRead = false;
  IPAddress = IP_Address_Device;
  Step = 0;
}

// Step 2000 clears the port table and starts at StartChannel; for example StartChannel 3 and
// NumChannels 4 scan ports 3 to 6.
void TIOLinkLiveData::InitScan(int StartChannel, int NumChannels, const std::string& IP_Address_Device) {
  TaskIndex = 1;
  FinishRead = false;
  IPAddress = IP_Address_Device;
  Start_Channel = StartChannel;
  Num_Channels = NumChannels;
  ReadConfStr.clear();
  Step = 2000;
}

// ParList is kept as a pointer and walked by the worker thread, so it must stay alive and
// unchanged until FinishRead is set.
void TIOLinkLiveData::ReadParams(int NumChannel, const std::string& IP_Address_Device, TParamsList* ParList) {
  TaskIndex = 2;
  IndexChannel = NumChannel;
  FinishRead = false;
  IPAddress = IP_Address_Device;
  ParamsList = ParList;
  IndexParam = 0;
  Step = 3000;
}

void TIOLinkLiveData::ReadProcessData(int NumChannel, const std::string& IP_Address_Device, int BytePDIn,
                                      int BytePDOut) {
  TaskIndex = 3;
  IndexChannel = NumChannel;
  FinishRead = false;
  IPAddress = IP_Address_Device;
  PD_NumByteIn = BytePDIn;
  PD_NumByteOut = BytePDOut;
  Step = 4000;
}

void TIOLinkLiveData::WriteParams(int NumChannel, const std::string& IP_Address_Device, TParamsList* ParList) {
  // Reuses the read setup for channel, list and index, then switches the task. The confirmation
  // and carried flags get one cleared slot per list item, indexed by list position.
  ReadParams(NumChannel, IP_Address_Device, ParList);
  TaskIndex = 4;
  const size_t n = ParList ? ParList->size() : 0;
  write_confirmed_.assign(n, 0);
  write_carried_.assign(n, 0);
  Step = 5000;
}

void TIOLinkLiveData::ReadProtocolsStatus(int NumChannel, const std::string& IP_Address_Device) {
  TaskIndex = 5;
  IndexChannel = NumChannel;
  FinishRead = false;
  IPAddress = IP_Address_Device;
  Step = 6000;
}

void TIOLinkLiveData::WriteProcessData(int NumChannel, const std::string& IP_Address_Device,
                                       const std::vector<uint8_t>& Data) {
  TaskIndex = 6;
  IndexChannel = NumChannel;
  FinishRead = false;
  IPAddress = IP_Address_Device;
  PD_NumByteOut = static_cast<int>(Data.size());
  // The outputs travel as hex text built once here, and PD_NumByteOut follows the data length.
  PC_Out_Data = Octets_To_Hex(Data.data(), Data.size());
  Step = 7000;
}

// --- Lifetime ------------------------------------------------------------------------

TIOLinkLiveData::~TIOLinkLiveData() {
  // Stop joins the worker first, so no Display_PD can post after the receiver is closed.
  Stop();
  if (PD_Receiver) PD_Receiver->Close();
}

void TIOLinkLiveData::Start() {
  // A thread that is still joinable is kept, so a second Start does nothing.
  if (thread_.joinable()) return;
  thread_ = std::thread([this] { Execute(); });
}

void TIOLinkLiveData::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Exit is set under mutex_ so the worker cannot miss it between checking its wait predicate
    // and sleeping.
    Exit = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

int TIOLinkLiveData::Display_PD(bool Data_In) {
  // Post takes its vector by value, so ArrDataRead is copied and stays with the worker.
  if (PD_Receiver) PD_Receiver->Post(Data_In, ArrDataRead);
  return 0;
}

void TIOLinkLiveData::Execute() {
  // However the thread ends without finishing its task, the results say what
  // was confirmed; the window thread reads them only after the thread ended.
  struct Settle_At_End {
    TIOLinkLiveData& w;
    ~Settle_At_End() {
      // Finish settles first and only then sets FinishRead, so this check leaves a finished task's
      // list as Finish made it.
      if (!w.FinishRead.load(std::memory_order_acquire)) w.Settle_Writes();
    }
  } settle{*this};
  // Fresh state for each run: a zeroed input image, no pending output write, both protocols off,
  // and the parameter walks will open parameter access again.
  ProcessDataIn.assign(Live_Data_PD_In_Size, 0);
  WritePendingPD = false;
  Protocol_Field_Status = Protocol_IIoT_Status = false;
  First_Time_Disable_Write_Parameters = false;
  if (Exit) return;  // stopped before it began: no traffic

  // Senders are compared as text with gateway_, so the configured address is brought once into the
  // listener's form.
  gateway_ = Canonical_Address(IPAddress);
  auto handler = [this](const plat::Udp_Datagram& d) { On_Datagram(d); };
  // The send binding takes any free local port. Without it nothing can be asked, and the thread
  // ends with the task unfinished, which Settle_At_End then settles.
  if (!send_binding_.Start(0, handler)) return;
  // A listen port that cannot be bound is only flagged; answers to the send binding still arrive.
  if (Settings.Listen_Port != 0 && !listen_binding_.Start(Settings.Listen_Port, handler))
    Listen_Binding_Failed = true;

  // Steps that lead straight on to another step run back to back (a few at
  // most); otherwise the loop waits up to 1 ms, woken early by an answer.
  constexpr int Max_Steps_Without_Pause = 16;
  int unpaused = 0;
  while (!Exit && !failed_) {
    const int before = Step;
    Run_Step();
    const int after = Step;
    // For example 2000 to 2001 runs straight on, but 2001 to 2002 pauses because 2002 waits. After
    // 16 straight changes, as in the idle cyclic loop of 0 and 100, the loop pauses anyway.
    if (after != before && !Is_Waiting_Step(after) && after != Step_Ended && ++unpaused < Max_Steps_Without_Pause)
      continue;
    unpaused = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate also returns at once for an answer that came before the wait began. A wait
    // that times out just runs the step again, so Poll_Answer can check its timer.
    wake_.wait_for(lock, std::chrono::milliseconds(1), [this] { return handover_arrived_ || Exit.load(); });
  }
  send_binding_.Stop();
  listen_binding_.Stop();
}

void TIOLinkLiveData::On_Datagram(const plat::Udp_Datagram& d) {
  // Truncated or oversized datagrams, and any not sent by the gateway, are dropped before the lock
  // is taken.
  if (d.truncated || d.data.size() > Live_Data_Max_Datagram) return;
  if (d.sender != gateway_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Step is read under mutex_, which Go and Send_Request also hold when they change it, so a
    // late answer to a finished step is dropped. A second answer in the same wait replaces the
    // first one if it was not taken yet.
    if (!Is_Waiting_Step(Step)) return;
    handover_text_ = d.data;
    handover_arrived_ = true;
  }
  wake_.notify_all();
}

// --- Sending and waiting ---------------------------------------------------------------

void TIOLinkLiveData::Go(int step) {
  // Step changes under mutex_ because On_Datagram reads it from the bindings' side.
  std::lock_guard<std::mutex> lock(mutex_);
  Step = step;
}

// Ending the step first stops On_Datagram from accepting more. FinishRead is stored last with
// release order, so a reader that sees it with acquire also sees the task's results and
// Unanswered_Writes.
void TIOLinkLiveData::Finish() {
  Go(Step_Ended);
  Settle_Writes();
  FinishRead.store(true, std::memory_order_release);
}

void TIOLinkLiveData::Settle_Writes() {
  // Task 6 reports one entry with empty identifiers and its flag set when the output write had no
  // answer. Task 4 reports each WriteVar item whose write was not confirmed, and other tasks
  // report none.
  Unanswered_Writes.clear();
  if (TaskIndex == 6) {
    if (!pd_confirmed_) Unanswered_Writes.push_back({"", "", true});
    return;
  }
  if (TaskIndex != 4 || !ParamsList) return;
  for (size_t i = 0; i < ParamsList->size(); ++i) {
    const TMenuSetVar* v = (*ParamsList)[i].get();
    if (!v || !v->WriteVar) continue;
    // Items added to the list after WriteParams sized write_confirmed_ count as unconfirmed.
    if (i < write_confirmed_.size() && write_confirmed_[i]) continue;
    Unanswered_Writes.push_back({v->VariableID, v->SubIndex, false});
  }
}

void TIOLinkLiveData::Send_Request(const std::string& text, int wait_step, bool first) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Clearing the handover before sending drops a late answer to an earlier request. Setting the
    // waiting step in the same lock lets On_Datagram accept the answer from the moment of sending.
    handover_arrived_ = false;
    handover_text_.clear();
    Step = wait_step;
  }
  Answer_Arrived = false;
  // first resets the time-out count for a new request; resends pass false, so the count keeps
  // growing.
  if (first) CountErrorTimeOut = 0;
  last_request_ = text;
  StartMessageTick = std::chrono::steady_clock::now();
  // A failed send ends the worker's loop and leaves the task unfinished.
  if (!send_binding_.Send(gateway_, Settings.Gateway_Port, text)) failed_ = true;
}

TIOLinkLiveData::Poll TIOLinkLiveData::Poll_Answer(std::string& field, bool resend) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (handover_arrived_) {
      field = std::move(handover_text_);
      handover_text_.clear();
      handover_arrived_ = false;
      Answer_Arrived = true;
      return Poll::Answered;
    }
  }
  if (std::chrono::steady_clock::now() - StartMessageTick <= std::chrono::milliseconds(Settings.Try_Timeout_Ms))
    return Poll::Waiting;
  // Example with Live_Data_Tries 3: time-outs one and two resend the same text, and the third
  // returns Timed_Out, so there are three sends in all. A count already at 3 gives Timed_Out after
  // a single send.
  ++CountErrorTimeOut;
  if (resend && CountErrorTimeOut < Live_Data_Tries) {
    Send_Request(last_request_, Step, false);
    return Poll::Waiting;
  }
  return Poll::Timed_Out;
}

// --- Step machines ----------------------------------------------------------------------

void TIOLinkLiveData::Run_Step() {
  if (Step == Step_Ended) return;
  switch (TaskIndex) {
    case 0: return Configuration_Step();
    case 1: return Scan_Step();
    case 2: return Read_Params_Step();
    case 3: return Read_PD_Step();
    case 4: return Write_Params_Step();
    case 5: return Protocols_Status_Step();
    case 6: return Write_PD_Step();
    // Any TaskIndex outside 0 to 6 runs the cyclic process-data reading.
    default: return Cyclic_Step();
  }
}

void TIOLinkLiveData::Configuration_Step() {
  switch (Step) {
    case 1000: return Send_Request(std::string(Configuration_Request), 1001);
    case 1001:
      switch (Poll_Answer(ReadConfStr)) {
        case Poll::Answered: return Finish();
        // A configuration that never came is reported as an empty ReadConfStr.
        case Poll::Timed_Out: ReadConfStr.clear(); return Finish();
        default: return;
      }
    default: return Go(1000);
  }
}

void TIOLinkLiveData::Scan_Step() {
  switch (Step) {
    case 2000:
      IndexScanChannel = Start_Channel;
      // Every entry is marked unknown first, so ports that are never reached keep ids of -1.
      for (TVenDevId& c : Channels_VenDevId) c.VendorID = c.DeviceID = -1;
      // The count is reset only here, because each port's request passes false. Time-outs
      // therefore add up over the whole scan, and once they reach Live_Data_Tries each further
      // port gets a single send.
      CountErrorTimeOut = 0;
      return Go(2001);
    case 2001:
      // Ports outside 1..8 have no entry: passed over without a request.
      if (IndexScanChannel < 1 || IndexScanChannel > 8) return Go(2003);
      return Send_Request(Parameter_Read_Request(IndexScanChannel, Identity_Index, 0, Identity_Count), 2002, false);
    case 2002: {
      const Poll p = Poll_Answer(Answer_Scan_Str);
      if (p == Poll::Waiting) return;
      int vendor = -1, device = -1;
      // The table is indexed by port number 1 to 8. A wrong or missing answer goes through 2004
      // and marks the port absent with ids of -1.
      if (p == Poll::Answered && Parse_Identity(Answer_Scan_Str, IndexScanChannel, vendor, device)) {
        Channels_VenDevId[static_cast<size_t>(IndexScanChannel)] = {true, vendor, device};
        return Go(2003);
      }
      return Go(2004);
    }
    case 2004:
      Channels_VenDevId[static_cast<size_t>(IndexScanChannel)] = {false, -1, -1};
      return Go(2003);
    case 2003:
      ++IndexScanChannel;
      // Example: Start_Channel 3 and Num_Channels 4. After port 6 the index is 7, which is past
      // 3+4-1, so step 2005 finishes.
      return Go(IndexScanChannel <= Start_Channel + Num_Channels - 1 ? 2001 : 2005);
    case 2005: return Finish();
    default: return Go(2000);
  }
}

void TIOLinkLiveData::Next_Param() {
  ++IndexParam;
  // Both walks restart at their start step, which closes the walk once IndexParam passes the
  // list's end.
  Go(TaskIndex == 4 ? 5000 : 3000);
}

TMenuSetVar* TIOLinkLiveData::Param_At(size_t i) const {
  // Null for a missing list, an index past its end or an empty entry.
  return ParamsList && i < ParamsList->size() ? (*ParamsList)[i].get() : nullptr;
}

namespace {
size_t List_Size(const TParamsList* l) { return l ? l->size() : 0; }

// The item can be addressed at all: a variable with an index and an octet
// count that an answer can carry.
bool Addressable(const TMenuSetVar& var, const TParam_Address& a) {
  return var.RealVar && Param_Count_In_Bounds(a.Count);
}
}  // namespace

// The shared frame of the parameter walks. Before the first item,
// Enable_Parameters_Request(channel, 0) opens access, once per run because the flag is cleared
// only in Execute. After the last item, Enable_Parameters_Request(channel, 1) closes it, and only
// the answer to that leads to Finish. Returns false for the task's own item steps, which the
// caller then handles.
bool TIOLinkLiveData::Walk_Step(const Walk_Steps& s) {
  const int step = Step;
  if (step == s.start) {
    // An empty or missing list goes straight to closing without opening.
    if (static_cast<size_t>(IndexParam) >= List_Size(ParamsList))
      Go(s.close);
    else if (First_Time_Disable_Write_Parameters)
      Go(s.item);
    else {
      First_Time_Disable_Write_Parameters = true;
      Go(s.open);
    }
  } else if (step == s.open) {
    Send_Request(Enable_Parameters_Request(IndexChannel, 0), s.open_wait);
  } else if (step == s.open_wait) {
    // Any answer, or giving up, starts the walk.
    if (Poll_Answer(Answer_Scan_Str) != Poll::Waiting) Go(s.start);
  } else if (step == s.close) {
    Send_Request(Enable_Parameters_Request(IndexChannel, 1), s.close_wait);
  } else if (step == s.close_wait) {
    // A closing that times out is sent again from the start step with a fresh count. The walk
    // therefore finishes only on an answer, or ends with Stop.
    const Poll p = Poll_Answer(Answer_Scan_Str);
    if (p == Poll::Answered) Go(s.end);
    if (p == Poll::Timed_Out) Go(s.start);  // sends the closing bracket anew
  } else if (step == s.end) {
    Finish();
  } else {
    return false;
  }
  return true;
}

void TIOLinkLiveData::Read_Params_Step() {
  if (Walk_Step({3000, 3001, 3003, 3004, 3005, 3006, 3100})) return;
  switch (Step) {
    case 3001: {
      // The start step has checked IndexParam against the list size, so the list exists here; an
      // empty entry is skipped.
      const TMenuSetVar* var = (*ParamsList)[static_cast<size_t>(IndexParam)].get();
      const TParam_Address a = var ? Param_Address(*var) : TParam_Address{};
      if (!var || !Addressable(*var, a)) return Next_Param();
      ParamReqSub = a.SubIndex;
      ParamReqLen = a.Count;
      return Send_Request(Parameter_Read_Request(IndexChannel, a.Index, a.SubIndex, a.Count), 3002);
    }
    case 3002: {
      const Poll p = Poll_Answer(Answer_Scan_Str);
      if (p == Poll::Waiting) return;
      if (p == Poll::Answered) {
        // The item is decoded only when Parameter_Answer_Data accepts the answer for this channel,
        // index and subindex; otherwise it keeps its old value.
        TMenuSetVar& var = *(*ParamsList)[static_cast<size_t>(IndexParam)];
        const TParam_Address a = Param_Address(var);
        std::string data;
        if (Parameter_Answer_Data(Answer_Scan_Str, IndexChannel, a.Index, a.SubIndex, data))
          Decode_Param_Value(var, data);
      }
      // Any outcome, a time-out included, moves on to the next item.
      return Next_Param();
    }
    default: return Go(3000);
  }
}

// Gathers, from first onward, the writable items not yet carried that have Whole set, the same
// Index and Count, and bits that Record_Item_Bits can give. Each is marked carried so that step
// 5001 passes over it later. Example: items 2, 5 and 7 share one variable, so at item 2 the group
// is {2, 5, 7}, and 5 and 7 are skipped when the walk reaches them.
void TIOLinkLiveData::Collect_Record_Group(size_t first, const TParam_Address& a) {
  record_group_.clear();
  std::vector<uint8_t> octets;
  int bits = 0;
  for (size_t j = first; j < List_Size(ParamsList); ++j) {
    const TMenuSetVar* v = Param_At(j);
    if (!v || !v->WriteVar || write_carried_[j]) continue;
    const TParam_Address b = Param_Address(*v);
    if (!b.Whole || b.Index != a.Index || b.Count != a.Count || !Addressable(*v, b)) continue;
    if (!Record_Item_Bits(*v, octets, bits)) {
      if (j == first) return;  // the item itself cannot be written
      continue;
    }
    record_group_.push_back(j);
    write_carried_[j] = 1;
  }
}

// Record items of one variable are read back once and written as one image,
// so no answer that arrives late or twice can bring an item's old bits back
// with a later write of the same variable.
void TIOLinkLiveData::Write_Params_Step() {
  if (Walk_Step({5000, 5001, 5007, 5008, 5009, 5010, 5100})) return;
  const size_t i = static_cast<size_t>(IndexParam);
  switch (Step) {
    case 5001: {
      const TMenuSetVar* var = Param_At(i);
      // Items without WriteVar, or already written with an earlier group, are passed over.
      if (!var || !var->WriteVar || write_carried_[i]) return Next_Param();
      // An item that cannot be written stays unconfirmed: reported unanswered.
      const TParam_Address a = Param_Address(*var);
      if (!Addressable(*var, a)) return Next_Param();
      ParamReqSub = a.SubIndex;
      ParamReqLen = a.Count;
      // A part with its own subindex is written alone and confirmed alone.
      if (!a.Whole) {
        std::string data;
        if (!Param_Write_Data(*var, a.Count, data)) return Next_Param();
        record_group_.assign(1, i);
        return Send_Request(Parameter_Write_Request(IndexChannel, a.Index, a.SubIndex, a.Count, data), 5002);
      }
      // A record item that cannot be written is not even read back.
      Collect_Record_Group(i, a);
      return record_group_.empty() ? Next_Param() : Go(5003);
    }
    case 5002:
    case 5006: {
      const Poll p = Poll_Answer(Answer_Scan_Str);
      if (p == Poll::Waiting) return;
      if (p == Poll::Answered)
        for (size_t k : record_group_) write_confirmed_[k] = 1;
      record_group_.clear();
      return Next_Param();
    }
    case 5003: {
      const TParam_Address a = Param_Address(*Param_At(i));
      return Send_Request(Parameter_Read_Request(IndexChannel, a.Index, 0, a.Count), 5004);
    }
    case 5004: {
      const Poll p = Poll_Answer(Answer_Scan_Str);
      if (p == Poll::Waiting) return;
      const TParam_Address a = Param_Address(*Param_At(i));
      std::string data;
      // Example: Count 4 needs 8 hex digits. Further digits are ignored, and fewer mean nothing is
      // written.
      const size_t digits = 2 * static_cast<size_t>(a.Count);
      // The read-back must carry the whole variable, every digit hexadecimal.
      if (p == Poll::Answered && a.Count >= 1 && Parameter_Answer_Data(Answer_Scan_Str, IndexChannel, a.Index, 0, data) &&
          data.size() >= digits && Is_Hex_Text(std::string_view(data).substr(0, digits))) {
        // RBWBytes holds the octets in reverse answer order, and the bit offsets in step 5005
        // index this reversed image.
        RBWnumByte = HexToReversedBytes(std::string_view(data).substr(0, digits), RBWBytes);
        return Go(5005);
      }
      record_group_.clear();  // not written: the items stay unconfirmed
      return Next_Param();
    }
    case 5005: {
      // Every item of the variable into the one image, in list order.
      std::vector<uint8_t> octets;
      int bits = 0;
      for (size_t k : record_group_) {
        const TMenuSetVar& v = *Param_At(k);
        if (Record_Item_Bits(v, octets, bits)) PutBits(RBWBytes, octets, bits, v.SubIndexAccSupBitOffset);
      }
      // Turned back into answer order for the write to subindex 0.
      std::vector<uint8_t> wire(RBWBytes.rbegin(), RBWBytes.rend());
      const TParam_Address a = Param_Address(*Param_At(i));
      return Send_Request(
          Parameter_Write_Request(IndexChannel, a.Index, 0, a.Count, Octets_To_Hex(wire.data(), wire.size())), 5006);
    }
    default: return Go(5000);
  }
}

void TIOLinkLiveData::Read_PD_Step() {
  switch (Step) {
    // Inputs are read first when there are any; with only outputs, step 4003 goes straight on to
    // 4005.
    case 4000: return Go(PD_NumByteIn > 0 ? 4001 : PD_NumByteOut > 0 ? 4003 : 4005);
    case 4001: return Send_Request(Process_Data_Read_Request(IndexChannel, PD_NumByteIn), 4002);
    case 4002: {
      const Poll p = Poll_Answer(Answer_Scan_Str);
      if (p == Poll::Waiting) return;
      std::string data;
      if (p == Poll::Answered && Process_Data_Answer_Data(Answer_Scan_Str, IndexChannel, PD_NumByteIn, data)) {
        HexToProcessDataIn(data, ProcessDataIn);
        return Go(4005);
      }
      // A failed input read leaves ProcessDataIn as it was.
      return Go(PD_NumByteOut > 0 ? 4003 : 4005);
    }
    case 4003:
    case 4004: return Go(4005);  // the outputs are not read
    case 4005: return Finish();
    default: return Go(4000);
  }
}

void TIOLinkLiveData::Protocols_Status_Step() {
  switch (Step) {
    case 6000: CountErrorTimeOut = 0; return Go(6001);
    case 6001: return Send_Request(std::string(Protocols_Status_Request), 6002);
    case 6002:
      switch (Poll_Answer(Answer_Scan_Str)) {
        case Poll::Answered: {
          const TProtocols_Status s = Parse_Protocols_Status(Answer_Scan_Str);
          Protocol_Field_Status = s.Field;
          Protocol_IIoT_Status = s.IIoT;
          // Only an answer sets this flag, which tells it apart from a time-out, since a time-out
          // also leaves both protocols false.
          Protocol_Status_Answered = true;
          return Go(6100);
        }
        case Poll::Timed_Out:
          Protocol_Field_Status = Protocol_IIoT_Status = false;
          return Go(6100);
        default: return;
      }
    case 6100: return Finish();
    default: return Go(6000);
  }
}

void TIOLinkLiveData::Write_PD_Step() {
  switch (Step) {
    case 7000: return Go(7001);
    case 7001: return Send_Request(Process_Data_Write_Request(IndexChannel, PD_NumByteOut, PC_Out_Data), 7002);
    case 7002:
      switch (Poll_Answer(Answer_Scan_Str)) {
        case Poll::Answered:
          // Settle_Writes reports the output write as unanswered unless this flag is set.
          pd_confirmed_ = true;
          return Go(7100);
        case Poll::Timed_Out: return Go(7100);
        default: return;
      }
    case 7100: return Finish();
    default: return Go(7000);
  }
}

// While PD_Update is set, the loop reads inputs (direction 1) in steps 1 and 2, then outputs
// (direction 0) in steps 3 and 4, then returns to 0, skipping a part with no octets. With
// PD_Update clear, the steps alternate 0 and 100 without traffic. With WritePendingPD set, they
// pass through 10 back to 0, so no read goes out.
void TIOLinkLiveData::Cyclic_Step() {
  auto request = [&](int direction, int start, int count, int wait_step) {
    // The key of the expected answer is made before sending, and Cyclic_PD_Answer_Data matches the
    // answer against it.
    CheckAnsStr = Cyclic_PD_Answer_Key(direction, start, count);
    // Time-outs are counted over the whole cyclic reading.
    Send_Request(Cyclic_PD_Request(direction, start, count), wait_step, false);
  };
  auto answer = [&](bool Data_In, int next) {
    const Poll p = Poll_Answer(Answer_Arrived_Str, false);
    if (p == Poll::Waiting) return;
    std::string data;
    if (p == Poll::Timed_Out) {
      // Counted by Poll_Answer; a cyclic read is not resent.
    } else if (Cyclic_PD_Answer_Data(Answer_Arrived_Str, CheckAnsStr, data)) {
      HexToReversedBytes(data, ArrDataRead);
      // Reversing undoes the reversed order, leaving ArrDataRead in the answer's order.
      std::reverse(ArrDataRead.begin(), ArrDataRead.end());
      Display_PD(Data_In);
    } else {
      // An answer that does not match CheckAnsStr is counted as wrong, and the reading goes on to
      // the next step.
      ++CountErrorAnsWrong;
    }
    Go(next);
  };
  switch (Step) {
    case 0: return Go(PD_Update ? 1 : 100);
    case 1:
      if (!PD_Update) return Go(0);
      if (WritePendingPD) return Go(10);
      if (PD_In_NumByte <= 0) return Go(3);
      return request(1, PD_In_Start, PD_In_NumByte, 2);
    case 2: return answer(true, 3);
    case 3:
      if (!PD_Update) return Go(0);
      if (WritePendingPD) return Go(10);
      if (PD_Out_NumByte <= 0) return Go(0);
      return request(0, PD_Out_Start, PD_Out_NumByte, 4);
    case 4: return answer(false, 0);
    default: return Go(0);
  }
}
