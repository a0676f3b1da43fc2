// An MQTT topic file as the image's MQTT section takes it (no editor grids:
// fuzz_rule_files loads the editor): rules, layout and the bounded writer,
// with connection texts around them, so many inputs a second reach the
// layout and the byte writers.
#include <vector>

#include "Fuzz_Support.h"
#include "image/Image_Error.h"
#include "image/MQTT_Section.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string path = fuzz::Scratch_Folder() + "/MQTT_Set_Topic.xml";
  fuzz::Write_File(path, fuzz::Bytes(data, size));
  image::TMQTT mqtt;
  mqtt.Server_Address = "broker";
  mqtt.Connect_Data.ClientID = "gw\xC2\xB0";
  mqtt.TLS_CA_Cert = "-----BEGIN CERTIFICATE-----\r\n";
  try {
    image::Read_MQTT_Set_Topic(path, mqtt);
    // A bank that fits the section and one that may not: the writer keeps to
    // its limit and returns the section's end.
    for (uint32_t room : {0x10000u, 0x80000u}) {
      std::vector<uint8_t> bank(room, 0xA5);
      try {
        const uint32_t end = image::Write_MQTT_Section(mqtt, 0xB0000, 16, bank, room - 1);
        if (end != 16 + mqtt.Layout.size || bank.size() != room) __builtin_trap();
      } catch (const image::Image_Error&) {
        if (16 + mqtt.Layout.size <= room) __builtin_trap();  // refused although it fits
        for (uint8_t b : bank)
          if (b != 0xA5) __builtin_trap();  // a refused section writes nothing
      }
    }
  } catch (const image::Image_Error&) {
    // A file the build refuses: the build stops with the message.
  }
  return 0;
}
