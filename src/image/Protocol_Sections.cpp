#include "image/Protocol_Sections.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <pugixml.hpp>

#include "image/Image_Error.h"
#include "image/Param_Block.h"
#include "platform/Xml_File.h"

namespace image {

TMQTT MQTT_Conf;
TEtherCAT_Slave_Conf EtherCAT_Slave_Conf;
uint32_t Receive_Timeout = 0;
uint8_t BACnet_Desc_Limit = 0;

bool Check_Project_Xml(const std::string& path) {
  pugi::xml_document doc;
  return Load_Project_Xml(path, doc);
}

bool Load_Project_Xml(const std::string& path, pugi::xml_document& doc) {
  if (path.empty()) return false;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  std::string reason;
  if (!plat::Xml_Load(doc, path, &reason))
    throw Image_Error(plat::Cannot_Read_Message(path, reason) + " No configuration image was written.");
  return true;
}

uint32_t Put_Section_Bytes(const std::vector<uint8_t>& bytes, uint32_t offset, std::vector<uint8_t>& buffer,
                           uint32_t limit, const std::string& what) {
  const uint64_t end = static_cast<uint64_t>(offset) + bytes.size();  // one past the last byte
  const uint64_t last_allowed = std::min<uint64_t>(limit, buffer.empty() ? 0 : buffer.size() - 1);
  if (!bytes.empty() && (buffer.empty() || end - 1 > last_allowed))
    throw Does_Not_Fit(what, end, buffer.empty() ? 0 : last_allowed + 1);
  if (!bytes.empty()) std::memcpy(buffer.data() + offset, bytes.data(), bytes.size());
  return static_cast<uint32_t>(end);
}

namespace {

// The empty table of a section whose project files are checked (a file that
// exists must be readable) but whose entries are not read yet.
template <typename Table, typename... Paths>
Table Checked_Empty(const Paths&... paths) {
  (Check_Project_Xml(paths), ...);
  return {};
}

}  // namespace

// ---- MQTT -------------------------------------------------------------------
void Clear_MQTT() { MQTT_Conf = TMQTT{}; }

// ---- EtherCAT: image/EtherCAT_Section.cpp ------------------------------------

// ---- IO-Link ------------------------------------------------------------------
IOLink_Writer IOLink_Section_Writer = Serialize_IOLink_Section;

uint32_t Write_IOLink_Section(const IOLink_Channels& channels, uint32_t address, uint32_t offset,
                              std::vector<uint8_t>& buffer, uint32_t limit) {
  const uint32_t end = IOLink_Section_Writer(channels, address, offset, buffer, limit);
  if (end < offset || (end > offset && end - 1 > limit))
    throw Does_Not_Fit("IO-Link section", end, static_cast<uint64_t>(limit) + 1);
  return end;
}

}  // namespace image
