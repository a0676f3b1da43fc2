// A datagram that reaches the calibration's socket while it waits for the
// I/O hub's acknowledgement.
#include "Fuzz_Support.h"
#include "iolink/UCalibrate_Analog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TCalibrate_Analog exchange;
  plat::Udp_Datagram d;
  d.data = fuzz::Bytes(data, size);  // from the address the command went to (none set: "")
  exchange.UDPReadProc(d);
  d.sender = "10.9.8.7";
  exchange.UDPReadProc(d);
  return 0;
}
