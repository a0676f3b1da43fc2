// An OPC UA server variable file as the image's OPC UA server section takes
// it (no editor grids: fuzz_rule_files loads the editor): the variables, the
// addresses for one chip family and the bounded writer.
#include <vector>

#include "Fuzz_Support.h"
#include "image/Image_Error.h"
#include "image/OPC_UA_Server_Section.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string path = fuzz::Scratch_Folder() + "/OPC_UA_Server.xml";
  fuzz::Write_File(path, fuzz::Bytes(data, size));
  image::TOPC_UA_Server server;
  try {
    image::Read_OPC_UA_Server(path, 0xB0000, server);
    if (server.Num_Var != server.Variables.size() % 0x10000) __builtin_trap();
    // The plain bank 4 (0x10000 bytes) and a whole bank buffer: the writer
    // keeps to its limit and returns the section's end.
    for (uint32_t room : {0x10000u, 0x80000u}) {
      std::vector<uint8_t> bank(room, 0xA5);
      uint64_t size_needed = 0;
      try {
        size_needed = image::OPC_UA_Server_Section_Size(server);
        const uint32_t end = image::Write_OPC_UA_Server_Section(server, 16, bank, room - 1);
        if (end != 16 + size_needed || bank.size() != room) __builtin_trap();
      } catch (const image::Image_Error&) {
        if (size_needed && 16 + size_needed <= room) __builtin_trap();  // refused although it fits
        for (uint8_t b : bank)
          if (b != 0xA5) __builtin_trap();  // a refused section writes nothing
      }
    }
  } catch (const image::Image_Error&) {
    // A file the build refuses: the build stops with the message.
  }
  return 0;
}
