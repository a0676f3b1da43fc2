#pragma once
// The live-data worker: one request of the live data view or the connection
// dialog against a running gateway, carried out on a thread of its own as a
// step machine over the text protocol of ULiveData_Protocol.
//
// Use: make a worker, store it in IOLink_Live_Data, call one entry method,
// Start it, poll FinishRead from the window thread, Stop it (sets Exit and
// waits for its thread), read the results, release it. A worker runs one
// task and is never reused.
//
// Threads: the window thread sets the inputs before Start and reads the
// results after FinishRead (or after Stop); the worker thread runs the steps;
// the listener threads of its two UDP bindings hand each answer to it under
// its lock. An answer counts only when it comes from the gateway's address
// (any source port) while the worker waits for one; every other datagram is
// dropped unseen, and so is one longer than Live_Data_Max_Datagram.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devicelink/ULiveData_Protocol.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "platform/Udp_Server.h"

// The variables of a parameter task: the IODD model's MenuSRSet.ListVar.
using TParamsList = std::vector<std::unique_ptr<TMenuSetVar>>;

// Identity found on one port by the scan.
struct TVenDevId {
  bool Valid = false;
  int VendorID = -1;
  int DeviceID = -1;
};

// A write that was due and not confirmed by an answer: not answered after the
// last try, not sent (an item that cannot be written, a record whose read-back
// failed), or not reached because the task ended early. A parameter (its
// VariableID and SubIndex) or the process data.
struct TUnanswered_Write {
  std::string VariableID;
  std::string SubIndex;
  bool ProcessData = false;
};

// Receives the process-data octets of a cyclic worker. The worker posts a
// copy and goes on at once; the newest octets of a direction replace unread
// ones. `notify` runs on the worker thread after each post and must not
// block (it queues a call to the window thread, which then Takes). After
// Close (done when the worker is released) posts are dropped and Take gives
// nothing, so a notification still queued then finds nothing.
class TPD_Receiver {
 public:
  using Notify = std::function<void(bool Data_In)>;
  explicit TPD_Receiver(Notify notify = {}) : notify_(std::move(notify)) {}
  void Post(bool Data_In, std::vector<uint8_t> octets);
  bool Take(bool Data_In, std::vector<uint8_t>& octets);
  void Close();

 private:
  std::mutex mutex_;
  bool closed_ = false;
  std::optional<std::vector<uint8_t>> pending_[2];  // [0] outputs, [1] inputs
  Notify notify_;
};

class TIOLinkLiveData {
 public:
  TIOLinkLiveData() = default;
  // Stops the worker (as Stop) and closes its PD_Receiver.
  ~TIOLinkLiveData();
  TIOLinkLiveData(const TIOLinkLiveData&) = delete;
  TIOLinkLiveData& operator=(const TIOLinkLiveData&) = delete;

  // --- Entry methods (window thread, before Start) ----------------------------
  // Configuration query (task 0): ReadConfStr after the task.
  void ReadConfiguration(const std::string& IP_Address_Device);
  // Identity scan of ports StartChannel .. StartChannel + NumChannels - 1 (task 1).
  void InitScan(int StartChannel, int NumChannels, const std::string& IP_Address_Device);
  // Parameter read of port NumChannel (task 2): the Value of each variable.
  void ReadParams(int NumChannel, const std::string& IP_Address_Device, TParamsList* ParList);
  // Process-data read of port index NumChannel (task 3): ProcessDataIn.
  void ReadProcessData(int NumChannel, const std::string& IP_Address_Device, int BytePDIn, int BytePDOut);
  // Parameter write of port NumChannel (task 4): the variables with WriteVar.
  void WriteParams(int NumChannel, const std::string& IP_Address_Device, TParamsList* ParList);
  // Bus activity (task 5): Protocol_Field_Status, Protocol_IIoT_Status.
  void ReadProtocolsStatus(int NumChannel, const std::string& IP_Address_Device);
  // Process-data write of port index NumChannel (task 6).
  void WriteProcessData(int NumChannel, const std::string& IP_Address_Device, const std::vector<uint8_t>& Data);
  // A cyclic worker (any other TaskIndex) is set up through its fields:
  // TaskIndex, IPAddress, PD_Receiver, and the PD_* inputs below.

  // Starts the thread (once).
  void Start();
  // Sets Exit and waits until the thread has ended. Never waits for the
  // window thread.
  void Stop();

  // Hands the cyclic octets (ArrDataRead) to PD_Receiver; always 0.
  int Display_PD(bool Data_In);

  // --- Inputs and state --------------------------------------------------------
  int TaskIndex = 0;
  std::atomic<int> Step{0};
  std::string IPAddress;
  int IndexChannel = 0;
  std::atomic<bool> FinishRead{false};
  std::atomic<bool> Exit{false};
  Live_Data_Settings Settings = Live_Data_Default_Settings;

  std::chrono::steady_clock::time_point StartMessageTick;
  std::atomic<int> CountErrorTimeOut{0};
  bool Answer_Arrived = false;
  std::string Answer_Scan_Str;
  std::string ReadConfStr;

  // Cyclic task.
  std::string Answer_Arrived_Str;
  std::string CheckAnsStr;
  std::vector<uint8_t> ArrDataRead;
  std::atomic<int> CountErrorAnsWrong{0};
  std::shared_ptr<TPD_Receiver> PD_Receiver;
  std::atomic<bool> PD_Update{false};
  std::atomic<bool> WritePendingPD{false};
  std::atomic<int> PD_In_Start{0}, PD_In_NumByte{0}, PD_Out_Start{0}, PD_Out_NumByte{0};

  // Scan: Channels_VenDevId[port] for ports 1..8 (entry 0 unused).
  int Start_Channel = 1, Num_Channels = 0, IndexScanChannel = 0;
  std::array<TVenDevId, 9> Channels_VenDevId{};

  // Parameter tasks.
  TParamsList* ParamsList = nullptr;  // not owned
  int IndexParam = 0;
  int ParamReqSub = 0, ParamReqLen = 0;
  bool First_Time_Disable_Write_Parameters = false;
  std::vector<uint8_t> RBWBytes;
  int RBWnumByte = 0;

  // Process data.
  int PD_NumByteIn = 0, PD_NumByteOut = 0;
  std::string PC_Out_Data;
  std::vector<uint8_t> ProcessDataIn;

  // --- Results -------------------------------------------------------------------
  bool Protocol_Field_Status = false, Protocol_IIoT_Status = false;
  bool Protocol_Status_Answered = false;  // task 5: an answer came
  // Tasks 4 and 6: every write that was due and is not confirmed by an
  // answer, in list order, however the task ended (its own end, Stop before
  // or during it, a failed send). Set before FinishRead, or when the thread
  // ends without it.
  std::vector<TUnanswered_Write> Unanswered_Writes;
  // The second binding could not be made (its port held elsewhere); the
  // worker went on with its sending binding.
  bool Listen_Binding_Failed = false;

 private:
  enum class Poll { Waiting, Answered, Timed_Out };

  void Execute();
  void Run_Step();
  void Configuration_Step();
  void Scan_Step();
  void Read_Params_Step();
  void Read_PD_Step();
  void Write_Params_Step();
  void Protocols_Status_Step();
  void Write_PD_Step();
  void Cyclic_Step();

  void Go(int step);
  void Finish();
  // Sends `text` and waits at `wait_step`; `first` starts a new try count.
  void Send_Request(const std::string& text, int wait_step, bool first = true);
  // The answer into `field`; a time-out resends while tries remain (with
  // `resend`), else reports Timed_Out.
  Poll Poll_Answer(std::string& field, bool resend = true);
  void On_Datagram(const plat::Udp_Datagram& d);
  // Steps of a parameter walk: its start, the item step, the opening and
  // closing brackets with their waits, and the end.
  struct Walk_Steps {
    int start, item, open, open_wait, close, close_wait, end;
  };
  // Runs the step when it is one of the walk's own; false for the task's
  // item steps.
  bool Walk_Step(const Walk_Steps& s);
  void Next_Param();
  TMenuSetVar* Param_At(size_t i) const;
  // The record items of one variable that this write task carries with the
  // item at `first`: that item and every later one of the same variable to
  // write, in list order, into record_group_. Empty when `first` cannot be
  // written.
  void Collect_Record_Group(size_t first, const TParam_Address& a);
  // Unanswered_Writes from what the task confirmed.
  void Settle_Writes();

  std::thread thread_;
  std::mutex mutex_;  // the hand-over from the listeners, and Step
  std::condition_variable wake_;
  bool handover_arrived_ = false;
  std::string handover_text_;
  std::string gateway_;  // IPAddress as the listeners report senders
  std::string last_request_;
  bool failed_ = false;  // a send failed: the loop ends
  // Write tasks: per list item, confirmed by an answer to the write that
  // carried it, and carried by an earlier record write of its variable.
  std::vector<char> write_confirmed_, write_carried_;
  // The list items the pending write carries (one, or the record items of
  // one variable read back once and written as one image).
  std::vector<size_t> record_group_;
  bool pd_confirmed_ = false;
  plat::Udp_Server send_binding_, listen_binding_;
};

// The current worker; replaced only after the previous one was stopped and
// released.
extern std::unique_ptr<TIOLinkLiveData> IOLink_Live_Data;
