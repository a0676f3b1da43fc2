// OPC_UA_Client.xml as the client editor's model loads and saves it, and as
// the build reads and serializes its section (through the model).
#include <vector>

#include "Fuzz_Support.h"
#include "iiot/OPC_UA_Client_Check.h"
#include "iiot/OPC_UA_Client_Model.h"
#include "image/Image_Error.h"
#include "image/OPC_UA_Client_Section.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string text = fuzz::Bytes(data, size);
  std::vector<iiot::TOPC_UA_Server> servers;
  const auto r = iiot::Load_OPC_UA_Client_Text(text, "OPC_UA_Client.xml", servers);
  if (r.status == iiot::OPC_UA_Client_Load::Loaded) {
    // What the model writes, it reads back the same.
    const std::string saved = iiot::OPC_UA_Client_Text(servers);
    std::vector<iiot::TOPC_UA_Server> again;
    iiot::Load_OPC_UA_Client_Text(saved, "again", again);
    if (iiot::OPC_UA_Client_Text(again) != saved) __builtin_trap();
  }
  // The build's reading of the same text: refused exactly where the model's
  // load fails or says something, or its check refuses a variable; where it
  // is taken, the same section as from the text the model saves.
  const bool taken = r.status == iiot::OPC_UA_Client_Load::Loaded && r.unshown.empty() &&
                     !iiot::Find_OPC_UA_Client_Failure(servers);
  image::TOPC_UA_Main m, again;
  try {
    m = image::Read_OPC_UA_Client_Text(text, "OPC_UA_Client.xml", 0xB0000);
    if (!taken) __builtin_trap();
    again = image::Read_OPC_UA_Client_Text(iiot::OPC_UA_Client_Text(servers), "OPC_UA_Client.xml", 0xB0000);
  } catch (const image::Image_Error&) {
    if (taken) __builtin_trap();
    return 0;
  }
  try {
    std::vector<uint8_t> buffer(0x80000), saved(0x80000);
    const uint32_t end = image::Write_OPC_UA_Client_Section(m, 0, buffer, 0x7FFFF);
    if (end != image::OPC_UA_Client_Section_Size(m)) __builtin_trap();
    if (image::Write_OPC_UA_Client_Section(again, 0, saved, 0x7FFFF) != end || saved != buffer) __builtin_trap();
  } catch (const image::Image_Error&) {
  }
  return 0;
}
