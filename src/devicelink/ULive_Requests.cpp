/*
 * Runs every live-data request on the calling thread and holds the connection dialog's helpers.
 * Run builds a fresh TIOLinkLiveData, copies Settings into it and lets the request's setup lambda
 * pick the task. It then starts the worker, sleeps Pause_Ms per pass until FinishRead or the
 * bound, stops the worker, hands it to the take lambda and releases it. The public requests differ
 * only in their bound, whether they pump messages or lock the controls, and what they copy out.
 * Read_IP_Address_From_Configuration proposes a gateway address from ParGen.xml, and
 * Check_Live_Connection pings before it queries the configuration.
 */
#include "devicelink/ULive_Requests.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "devicelink/ULiveData_Protocol.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"
#include "platform/Gateway_Ping.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"

void TLive_Requests::Run(int bound, bool pump, bool lock, const std::function<void(TIOLinkLiveData&)>& setup,
                         const std::function<void(TIOLinkLiveData&)>& take) {
  // The previous worker has been stopped and released by its own request.
  IOLink_Live_Data = std::make_unique<TIOLinkLiveData>();
  TIOLinkLiveData& w = *IOLink_Live_Data;
  w.Settings = Settings;
  setup(w);
  if (lock && Lock) Lock(true);
  w.Start();
  int count = 0;
  while (true) {
    // A negative Pause_Ms is clamped to a zero sleep, so the wait then runs as a tight loop of at
    // most bound + 1 passes.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(Pause_Ms, 0)));
    ++count;
    if (pump && Pump) Pump();
    // The count is raised before the test, so with bound 50 a silent gateway ends the loop on the
    // 51st pause. FinishRead is checked after Pump, so messages are processed on the last pass
    // too.
    if (w.FinishRead.load() || count > bound) break;
  }
  Last_Pauses = count;
  // The worker is stopped before the controls unlock and before take reads it, so its results no
  // longer change while they are copied.
  w.Stop();
  if (lock && Lock) Lock(false);
  take(w);
  // IOLink_Live_Data holds a worker only for the span of Run; afterwards it is empty.
  IOLink_Live_Data.reset();
}

bool TLive_Requests::ReadProtocolsStatus(bool& Field, bool& IoT, int port_number, bool lock) {
  bool answered = false;
  // Both outputs are cleared first, so a gateway that does not answer leaves both false whatever
  // take copies.
  Field = IoT = false;
  Run(Bounds.Status, true, lock,
      [&](TIOLinkLiveData& w) { w.ReadProtocolsStatus(port_number, IP_Address_Device); },
      [&](TIOLinkLiveData& w) {
        Field = w.Protocol_Field_Status;
        IoT = w.Protocol_IIoT_Status;
        answered = w.Protocol_Status_Answered;
      });
  return answered;
}

void TLive_Requests::ReadParameterFromDevice(int port_number, TIODD& a) {
  // Without a menu set nothing is sent and no wait happens.
  if (!a.MenuSRSet) return;
  Run(Bounds.Param_Read, true, true,
      [&](TIOLinkLiveData& w) { w.ReadParams(port_number, IP_Address_Device, &a.MenuSRSet->ListVar); },
      [](TIOLinkLiveData&) {});
}

void TLive_Requests::WriteParametersToDevice(int port_number, TIODD& a) {
  // This is cleared before the early return, so an earlier write's unconfirmed list is never
  // reported for this one.
  Unanswered_Writes.clear();
  if (!a.MenuSRSet) return;
  Run(Bounds.Param_Write, true, true,
      [&](TIOLinkLiveData& w) { w.WriteParams(port_number, IP_Address_Device, &a.MenuSRSet->ListVar); },
      [&](TIOLinkLiveData& w) { Unanswered_Writes = w.Unanswered_Writes; });
}

void TLive_Requests::ReadProcessDataFromDevice(int port_index, int BytePDIn, int BytePDOut, bool HideRead,
                                               std::vector<uint8_t>& ProcessDataIn) {
  // Cyclic reads pass HideRead = true, which pumps messages but does not lock the controls.
  Run(Bounds.PD_Read, true, !HideRead,
      [&](TIOLinkLiveData& w) { w.ReadProcessData(port_index, IP_Address_Device, BytePDIn, BytePDOut); },
      [&](TIOLinkLiveData& w) {
        // The result is always Live_Data_PD_In_Size octets: a shorter answer is zero-padded and a
        // longer one is cut.
        ProcessDataIn.assign(Live_Data_PD_In_Size, 0);
        std::copy_n(w.ProcessDataIn.begin(), std::min<size_t>(w.ProcessDataIn.size(), Live_Data_PD_In_Size),
                    ProcessDataIn.begin());
      });
}

void TLive_Requests::WriteProcessDataToDevice(int port_index, const std::vector<uint8_t>& octets) {
  Unanswered_Writes.clear();
  Run(Bounds.PD_Write, true, false,
      [&](TIOLinkLiveData& w) { w.WriteProcessData(port_index, IP_Address_Device, octets); },
      [&](TIOLinkLiveData& w) { Unanswered_Writes = w.Unanswered_Writes; });
}

std::array<TVenDevId, 9> TLive_Requests::Scan(int first, int count) {
  std::array<TVenDevId, 9> ids{};
  Run(Bounds.Scan, false, false, [&](TIOLinkLiveData& w) { w.InitScan(first, count, IP_Address_Device); },
      [&](TIOLinkLiveData& w) { ids = w.Channels_VenDevId; });
  return ids;
}

std::string TLive_Requests::Read_Configuration() {
  std::string answer;
  Run(Bounds.Configuration, false, false, [&](TIOLinkLiveData& w) { w.ReadConfiguration(IP_Address_Device); },
      [&](TIOLinkLiveData& w) { answer = w.ReadConfStr; });
  return answer;
}

// --- Connection dialog logic -------------------------------------------------------------

bool Read_IP_Address_From_Configuration(const std::string& pargen_file, int device_model,
                                        std::array<std::string, 4>& octets) {
  if (!Is_X_Family(device_model)) return false;
  std::error_code ec;
  // The error_code form is used, so a missing or unreadable path gives false instead of throwing.
  if (!std::filesystem::is_regular_file(pargen_file, ec)) return false;
  // The fieldbus and the address as the window shows them, loaded as the
  // build loads the file: only a proposal, which the user can change, so a
  // file the build refuses still proposes what the window shows.
  ParGen_Reader reader;
  reader.Load_As_Build(pargen_file, device_model);
  if (!reader.Loaded()) return false;
  const char* prefix = nullptr;
  // Each fieldbus maps to the key prefix of its address group; for example PROFINET reads
  // PROFINET_IP1 to PROFINET_IP4. Any other protocol returns false with the octets untouched.
  switch (Str_To_Slave_Protocol(reader.Get(pargen_key::Select_Protocol_Select_Protocol))) {
    case spPROFINET: prefix = "PROFINET_IP"; break;
    case spEtherNetIP: prefix = "EtherNetIP_IP"; break;
    case spModbusTCP: prefix = "Modbus_TCP_Slave_IP"; break;
    case spEtherCAT: prefix = "Ethernet_IP"; break;
    default: return false;
  }
  // The gateway's own address where the file gives no octet.
  static const char* const defaults[4] = {"192", "168", "2", "205"};
  for (int i = 0; i < 4; ++i) {
    const std::string key = prefix + std::to_string(i + 1);
    // For example, if Modbus_TCP_Slave_IP3 is absent, the third octet becomes "2" while the others
    // come from the file.
    octets[static_cast<size_t>(i)] = reader.In_File(key) ? reader.Get(key) : defaults[i];
  }
  return true;
}

int Check_Live_Connection(const std::string& address, TLive_Requests& requests,
                          const Live_Connection_Settings& settings, const std::function<void()>& idle,
                          std::string* ping_cause) {
  plat::Ping_Settings ps{2, settings.Ping_Total_Ms, plat::Echo_Timeout_Ms, settings.Ping_Step_Ms};
  const plat::Pinger pinger = settings.Pinger ? settings.Pinger : plat::Pinger(plat::Icmp_Echo);
  const plat::Ping_Outcome ping = plat::Ping_Gateway(address, pinger, ps, idle);
  // The cause is filled on success as well as on failure.
  if (ping_cause) *ping_cause = plat::No_Socket_Line(ping);
  if (!ping.ok) return 0;
  // The address is stored only after a successful ping, so a failed check leaves the requests'
  // previous address in place.
  requests.IP_Address_Device = address;
  return Configuration_Port_Count(requests.Read_Configuration());
}
