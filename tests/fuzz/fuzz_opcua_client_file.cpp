// OPC_UA_Client.xml as the client editor's model loads and saves it, and as
// the image compiler reads and serializes its section.
#include <vector>

#include <pugixml.hpp>

#include "Fuzz_Support.h"
#include "iiot/OPC_UA_Client_Model.h"
#include "image/Image_Error.h"
#include "image/OPC_UA_Client_Section.h"
#include "platform/Xml_File.h"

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
  pugi::xml_document doc;
  if (plat::Xml_Load_String(doc, text)) {
    try {
      const image::TOPC_UA_Main m = image::Read_OPC_UA_Client_Doc(&doc, "OPC_UA_Client.xml", 0xB0000);
      std::vector<uint8_t> buffer(0x80000);
      const uint32_t end = image::Write_OPC_UA_Client_Section(m, 0, buffer, 0x7FFFF);
      if (end != image::OPC_UA_Client_Section_Size(m)) __builtin_trap();
    } catch (const image::Image_Error&) {
    }
  }
  return 0;
}
