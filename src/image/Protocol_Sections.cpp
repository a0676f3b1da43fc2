/*
 * Holds the MQTT record, the J1939 receive timeout and the BACnet description limit, and runs
 * IO-Link serialization through a replaceable hook whose returned end is checked against the
 * caller's limit.
 */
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
uint32_t Receive_Timeout = 0;
uint8_t BACnet_Desc_Limit = 0;

// ---- MQTT -------------------------------------------------------------------
void Clear_MQTT() { MQTT_Conf = TMQTT{}; }

// ---- EtherCAT: image/EtherCAT_Section.cpp ------------------------------------

// ---- IO-Link ------------------------------------------------------------------
IOLink_Writer IOLink_Section_Writer = Serialize_IOLink_Section;

uint32_t Write_IOLink_Section(const IOLink_Channels& channels, uint32_t address, uint32_t offset,
                              std::vector<uint8_t>& buffer, uint32_t limit) {
  const uint32_t end = IOLink_Section_Writer(channels, address, offset, buffer, limit);
  // An end below offset, or a last byte (end - 1) beyond limit, throws. An end equal to offset is
  // an empty section and passes. limit + 1 is widened to 64 bits so a limit of 0xFFFFFFFF does not
  // wrap.
  if (end < offset || (end > offset && end - 1 > limit))
    throw Does_Not_Fit("IO-Link section", end, static_cast<uint64_t>(limit) + 1);
  return end;
}

}  // namespace image
