#pragma once
// The requests of the live data view and its connection dialog: each one
// makes a live-data worker for one task, stores it in IOLink_Live_Data, waits
// for it on the calling (window) thread, takes its results and releases it.
//
// The wait: pause, count the pause, process window messages when the
// request does (Pump), stop when the worker's FinishRead is set or after
// bound + 1 pauses. The controls are locked (Lock) for the requests that
// lock the window. No headless user needs Pump or Lock.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "devicelink/UIOLinkLiveData.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "platform/Icmp_Echo.h"

// Wait bounds in pauses (the wait ends after bound + 1 pauses at most).
inline constexpr int Live_Bound_Status = 200;
inline constexpr int Live_Bound_Param_Read = 2000;
inline constexpr int Live_Bound_Param_Write = 600;
inline constexpr int Live_Bound_PD_Read = 400;
inline constexpr int Live_Bound_PD_Write = 200;
inline constexpr int Live_Bound_Scan = 200;
inline constexpr int Live_Bound_Configuration = 50;

// The bounds of one view's requests; the values above unless a test needs
// shorter ones.
struct Live_Wait_Bounds {
  int Status = Live_Bound_Status;
  int Param_Read = Live_Bound_Param_Read;
  int Param_Write = Live_Bound_Param_Write;
  int PD_Read = Live_Bound_PD_Read;
  int PD_Write = Live_Bound_PD_Write;
  int Scan = Live_Bound_Scan;
  int Configuration = Live_Bound_Configuration;
};

class TLive_Requests {
 public:
  // Dotted IPv4 address of the gateway.
  std::string IP_Address_Device;
  // Settable for tests: the pause of the waits and the worker's settings.
  int Pause_Ms = 50;
  Live_Wait_Bounds Bounds;
  Live_Data_Settings Settings = Live_Data_Default_Settings;
  // Processes window messages during the waits that allow it.
  std::function<void()> Pump;
  // Locks (true) and unlocks (false) the window's controls.
  std::function<void(bool locked)> Lock;

  // Pauses counted by the last wait.
  int Last_Pauses = 0;
  // Tasks 4 and 6: what the last write left unconfirmed when its wait
  // ended, in list order (see TIOLinkLiveData::Unanswered_Writes).
  std::vector<TUnanswered_Write> Unanswered_Writes;

  // Task 5. Field and IoT: the sides that are active; the result tells
  // whether the gateway answered at all.
  bool ReadProtocolsStatus(bool& Field, bool& IoT, int port_number, bool lock);
  // Task 2 over the model's collected variables of port `port_number` (1..8).
  void ReadParameterFromDevice(int port_number, TIODD& a);
  // Task 4 over the variables marked WriteVar.
  void WriteParametersToDevice(int port_number, TIODD& a);
  // Task 3 on port index `port_index` (0..7): the 32 input octets as the
  // gateway sends them into `ProcessDataIn`.
  void ReadProcessDataFromDevice(int port_index, int BytePDIn, int BytePDOut, bool HideRead,
                                 std::vector<uint8_t>& ProcessDataIn);
  // Task 6 on port index `port_index`.
  void WriteProcessDataToDevice(int port_index, const std::vector<uint8_t>& octets);
  // Task 1 over ports first .. first + count - 1 (no window messages): the
  // identities found, index = port (entry 0 unused).
  std::array<TVenDevId, 9> Scan(int first, int count);
  // Task 0 (no window messages): the configuration answer, empty when none.
  std::string Read_Configuration();

 private:
  // Runs the worker to its end or the bound; the worker is released after
  // `take` has read its results.
  void Run(int bound, bool pump, bool lock, const std::function<void(TIOLinkLiveData&)>& setup,
           const std::function<void(TIOLinkLiveData&)>& take);
};

// --- Connection dialog logic -------------------------------------------------------------

// The four octets the project proposes for the gateway: the address of its
// fieldbus (the Ethernet group's beside EtherCAT) in ParGen.xml at
// `pargen_file`, both read as Set Communication shows them; an octet the
// file lacks is the gateway's own (192.168.2.205). False when there is no
// file, it cannot be read, the device model has no fieldbus choice or no
// fieldbus is chosen: the edits then keep their texts.
bool Read_IP_Address_From_Configuration(const std::string& pargen_file, int device_model,
                                        std::array<std::string, 4>& octets);

struct Live_Connection_Settings {
  plat::Pinger Pinger;  // empty: plat::Icmp_Echo
  int Ping_Total_Ms = 5000;
  int Ping_Step_Ms = 10;
};

// The connection check: a ping, then the configuration query; the port
// count of the product code (8 or 4), or 0 when the gateway is absent or no
// supported one. Nothing but the ping is sent when it fails. `ping_cause`,
// when given, receives plat::No_Socket_Line of the ping.
int Check_Live_Connection(const std::string& address, TLive_Requests& requests,
                          const Live_Connection_Settings& settings, const std::function<void()>& idle = nullptr,
                          std::string* ping_cause = nullptr);
