/*
 * Runs the analog calibration of one device and turns the result into a message. Calibrate checks
 * the typed address, requires one echo reply, and then calls CalibrateAnalog, which sends the
 * command over a temporary UDP socket. The socket's listener thread calls UDPReadProc, which sets
 * the shared AnswerArrived flag. The sending loop polls that flag between pauses.
 */
#include "iolink/UCalibrate_Analog.h"

#include <array>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/Gateway_Ping.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

std::string Calibration_Message(const Calibration_Outcome& outcome) {
  switch (outcome.result) {
    case Calibration_Result::Done: return std::string();
    case Calibration_Result::Bad_Address: return Txt(5608);
    case Calibration_Result::No_Echo: return Txt(5609) + outcome.reason;
    case Calibration_Result::Not_Accepted: return Txt(5610);
    case Calibration_Result::Socket_Error: return Txt(5610) + "\n" + outcome.reason;
  }
  // This is reached only for a value outside the enumeration.
  return Txt(5610);
}

TCalibrate_Analog::TCalibrate_Analog(Calibration_Settings settings) : settings_(std::move(settings)) {}

Calibration_Outcome TCalibrate_Analog::Calibrate(const std::string& typed_address,
                                                 const std::function<void()>& idle) {
  Calibration_Outcome out;
  std::array<uint8_t, 4> bytes{};
  // A true return from Str_To_IP_Bytes is taken as a failed parse.
  if (Str_To_IP_Bytes(typed_address, bytes)) {
    out.result = Calibration_Result::Bad_Address;
    return out;
  }
  // Echo and command go to the address as the four numbers read, never to
  // the typed text itself.
  const std::string address = std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
                              std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
  if (!PingDevice(address, idle)) {
    out.result = Calibration_Result::No_Echo;
    out.reason = ping_cause;
    return out;
  }
  return CalibrateAnalog(address);
}

bool TCalibrate_Analog::PingDevice(const std::string& address, const std::function<void()>& idle) {
  // Resetting ping_res first means an early return cannot leave the previous ping's result.
  ping_res = 0;
  plat::Ping_Settings s;
  s.replies_needed = 1;
  s.max_requests = 1;
  s.total_ms = settings_.echo_wait_ms;
  s.request_ms = plat::Echo_Timeout_Ms;
  s.step_ms = settings_.echo_step_ms;
  const plat::Ping_Outcome o = plat::Ping_Gateway(address, settings_.pinger, s, idle);
  ping_res = o.ping_res;
  ping_cause = plat::No_Socket_Line(o);
  return o.ok;
}

Calibration_Outcome TCalibrate_Analog::CalibrateAnalog(const std::string& address) {
  Calibration_Outcome out;
  AnswerArrived = false;
  // The sender is set before the listener starts, so the handler never reads it while it changes.
  expected_sender_ = address;
  plat::Udp_Server socket;  // released when this function ends, whatever happens
  std::string error;
  // Local port 0 lets the system choose a free port.
  if (!socket.Start(0, [this](const plat::Udp_Datagram& d) { UDPReadProc(d); }, false, "0.0.0.0", &error)) {
    out.result = Calibration_Result::Socket_Error;
    out.reason = error;
    return out;
  }
  // With the defaults, each try waits at most 101 × 20 ms, about 2 s, so three tries take about 6
  // s. The loop stops at the first acknowledgement.
  for (int t = 0; t < settings_.tries && !AnswerArrived; ++t) {
    AnswerArrived = false;
    if (!socket.Send(address, settings_.port, std::string(Calibrate_Command), &error)) {
      socket.Stop();
      out.result = Calibration_Result::Socket_Error;
      out.reason = error;
      return out;
    }
    // Only successful sends are counted.
    ++out.datagrams;
    for (int p = 0; p < settings_.polls && !AnswerArrived; ++p)
      std::this_thread::sleep_for(std::chrono::milliseconds(settings_.poll_ms));
  }
  socket.Stop();
  out.result = AnswerArrived ? Calibration_Result::Done : Calibration_Result::Not_Accepted;
  return out;
}

void TCalibrate_Analog::UDPReadProc(const plat::Udp_Datagram& datagram) {
  if (datagram.data.empty() || datagram.sender != expected_sender_) return;
  // The text ends at the first zero byte; only its first four characters count.
  const std::string text(datagram.data.c_str());
  // A text shorter than the four characters fails the compare; for example, "O.K.\r\n" is
  // accepted.
  if (text.compare(0, std::strlen(Calibrate_Answer), Calibrate_Answer) == 0) AnswerArrived = true;
}
