#pragma once
// The calibration command of the I/O hub's analog inputs: the address is
// checked, the device must answer one echo request, then the 11 bytes
// "CALIBRATE\r\n" go to its UDP port 5000 (up to three tries) from a free
// local port, and a datagram whose text begins with "O.K." from the
// addressed device's IPv4 address acknowledges it. No widget here: the
// calibration dialog runs it and shows the outcome.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Icmp_Echo.h"
#include "platform/Udp_Server.h"

struct Calibration_Settings {
  plat::Pinger pinger = plat::Icmp_Echo;
  uint16_t port = 5000;      // the device's UDP port
  int tries = 3;             // command datagrams at most
  int polls = 101;           // looks at the acknowledgement per try
  int poll_ms = 20;          // pause before each look
  int echo_wait_ms = 2000;   // bound of the echo wait
  int echo_step_ms = 10;     // the window is kept live this often meanwhile
};

inline constexpr const char Calibrate_Command[] = "CALIBRATE\r\n";
inline constexpr const char Calibrate_Answer[] = "O.K.";

enum class Calibration_Result {
  Done,          // acknowledged
  Bad_Address,   // no dotted IPv4 address (text 5608)
  No_Echo,       // the device did not answer the echo request (text 5609)
  Not_Accepted,  // no acknowledgement after every try (text 5610)
  Socket_Error,  // the socket could not be opened or the send failed (text 5610 and the reason)
};

struct Calibration_Outcome {
  Calibration_Result result = Calibration_Result::Not_Accepted;
  std::string reason;  // the system's reason of a socket error; with No_Echo, plat::No_Socket_Line
  int datagrams = 0;   // command datagrams sent
};

// The message of an outcome ("" for Done): text 5608, 5609 or 5610, with the
// system's reason on a second line after a socket error.
std::string Calibration_Message(const Calibration_Outcome& outcome);

class TCalibrate_Analog {
 public:
  explicit TCalibrate_Analog(Calibration_Settings settings = Calibration_Settings());

  // The whole sequence for the typed address. `idle` is called during the
  // echo wait (to keep the window live).
  Calibration_Outcome Calibrate(const std::string& typed_address, const std::function<void()>& idle = nullptr);

  // True when the device at `address` (dotted IPv4) answered one echo request.
  bool PingDevice(const std::string& address, const std::function<void()>& idle = nullptr);
  // Sends the command to `address` (dotted IPv4) and waits for the acknowledgement.
  Calibration_Outcome CalibrateAnalog(const std::string& address);
  // Read handler of the socket (its listener thread): sets AnswerArrived for
  // an acknowledgement from the address the command went to; datagrams from
  // any other address are ignored.
  void UDPReadProc(const plat::Udp_Datagram& datagram);

  std::atomic<bool> AnswerArrived{false};
  int ping_res = 0;  // 0 none yet, 1 reply, 2 no reply
  std::string ping_cause;  // plat::No_Socket_Line of the last ping

 private:
  Calibration_Settings settings_;
  std::string expected_sender_;  // set before the listener starts, read by it only
};
