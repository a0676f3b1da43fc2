// A section that does not fit its bank: every serializer refuses it in one
// form (the section, the bytes it needs up to its end, the room of the bank),
// writes nothing, and the IO-Link section names what passes the end.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "image/BACnet_Section.h"
#include "image/CAN_Section.h"
#include "image/CANopen_Section.h"
#include "image/EtherCAT_Section.h"
#include "image/IOLink_Section.h"
#include "image/Image_Error.h"
#include "image/J1939_NMEA_Frames.h"
#include "image/MQTT_Section.h"
#include "image/Modbus_Section.h"
#include "image/OPC_UA_Client_Section.h"
#include "image/OPC_UA_Server_Section.h"
#include "image/Param_Block.h"
#include "image/Protocol_Sections.h"
#include "image/SNMP_Tables.h"

using namespace image;
using Bytes = std::vector<uint8_t>;

namespace {

using Writer = std::function<uint32_t(uint32_t offset, Bytes& buffer, uint32_t limit)>;

// Builds, word for word, the refusal each serializer must throw; a non-empty detail goes after a
// semicolon, just before the closing sentence.
std::string Does_Not_Fit_Text(const std::string& what, uint64_t needs, uint64_t room, const std::string& detail = {}) {
  return "The " + what + " does not fit into its bank: it needs " + std::to_string(needs) +
         " bytes, the bank has room for " + std::to_string(room) + " bytes" + (detail.empty() ? "" : "; " + detail) +
         ". No configuration image was written.";
}

// The message of `write` at `offset` with room for `room` bytes of the bank
// (limit room - 1); "" when it fits. A refusal must leave the buffer as it was.
std::string Refusal(const Writer& write, uint32_t offset, uint32_t room) {
  // Every byte starts at 0xA5, so the comparison in the catch shows any byte a refused write
  // touched. The buffer is longer than any offset plus room used here.
  Bytes buffer(0x80000, 0xA5);
  try {
    // The limit is the last byte index the section may use, one below the room: room 100 gives
    // limit 99.
    write(offset, buffer, room - 1);
  } catch (const Image_Error& e) {
    EXPECT_EQ(buffer, Bytes(0x80000, 0xA5)) << "a refused section writes nothing";
    return e.what();
  }
  // An empty result means the write returned without throwing.
  return {};
}

// The size of the section `write` writes.
uint32_t Size_Of(const Writer& write) {
  Bytes buffer(0x80000, 0);
  // Written at offset 0 with the limit at the buffer's last index, so nothing here is refused; the
  // writer's return value is taken as the section's size.
  return write(0, buffer, 0x7FFFF);
}

// Gives the client section one server to write.
TOPC_UA_Main One_Client_Server() {
  TOPC_UA_Main m;
  TOPC_UA_Client_Server s;
  s.server_address = "192.0.2.10";
  m.opcua_server.push_back(s);
  return m;
}

// Gives the server section one variable to write.
TOPC_UA_Server One_Server_Variable() {
  TOPC_UA_Server s;
  TOPC_UA_Var v;
  v.Name = "temp";
  s.Variables.push_back(v);
  return s;
}

}  // namespace

TEST(Does_Not_Fit, Every_Section_Says_What_It_Needs_And_The_Room_Of_Its_Bank) {
  const TMQTT mqtt{};
  const TOPC_UA_Main client = One_Client_Server();
  const TOPC_UA_Server server = One_Server_Variable();
  struct Case {
    const char* what;
    Writer write;
  };
  // The MQTT and OPC UA cases capture the locals above by reference, so those locals must stay
  // alive while the cases run.
  const std::vector<Case> cases = {
      {"Modbus request table", [](uint32_t o, Bytes& b, uint32_t l) { return Write_Modbus_Table({}, o, b, l); }},
      {"CAN frame table", [](uint32_t o, Bytes& b, uint32_t l) { return Write_CAN_Table({}, o, b, l); }},
      {"BACnet object table", [](uint32_t o, Bytes& b, uint32_t l) { return Write_BACnet_Objects({}, false, o, b, l); }},
      {"BACnet broadcast distribution table",
       [](uint32_t o, Bytes& b, uint32_t l) { return Write_BACnet_BDT({}, o, b, l); }},
      {"CANopen tables", [](uint32_t o, Bytes& b, uint32_t l) { return Write_CANopen_Tables({}, o, b, l); }},
      {"frame tables", [](uint32_t o, Bytes& b, uint32_t l) { return Write_Frame_Tables({}, o, b, l); }},
      {"SNMP object tables", [](uint32_t o, Bytes& b, uint32_t l) { return Write_SNMP_Tables({}, o, b, l); }},
      {"MQTT section", [&](uint32_t o, Bytes& b, uint32_t l) { return Write_MQTT_Section(mqtt, 0xB0000 + o, o, b, l); }},
      {"EtherCAT section", [](uint32_t o, Bytes& b, uint32_t l) { return Write_EtherCAT_Section({}, o, b, l); }},
      {"OPC UA client section",
       [&](uint32_t o, Bytes& b, uint32_t l) { return Write_OPC_UA_Client_Section(client, o, b, l); }},
      {"OPC UA server section",
       [&](uint32_t o, Bytes& b, uint32_t l) { return Write_OPC_UA_Server_Section(server, o, b, l); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t size = Size_Of(c.write);
    // A zero size would make the room checks below meaningless.
    ASSERT_GT(size, 0u);
    for (const uint32_t offset : {0u, 100u}) {
      // Worked: with size S at offset 100, room 100+S passes, and room 99+S is refused as needing
      // 100+S bytes with room for 99+S.
      EXPECT_EQ(Refusal(c.write, offset, offset + size), "") << "the exact room is enough";
      EXPECT_EQ(Refusal(c.write, offset, offset + size - 1), Does_Not_Fit_Text(c.what, offset + size, offset + size - 1));
    }
    // An offset already past the room.
    EXPECT_EQ(Refusal(c.write, 0x1000, 0x800), Does_Not_Fit_Text(c.what, 0x1000 + size, 0x800));
  }
  // The parameter block in bank 1.
  Bytes bank1(4096, 0xA5);
  try {
    // The message counts 2056 bytes needed and 2055 of room, one more than the 2054 passed, as
    // with the writers' limit.
    Copy_Par_Block(8, bank1.data(), 2054);
    ADD_FAILURE() << "the block was copied";
  } catch (const Image_Error& e) {
    EXPECT_EQ(std::string(e.what()), Does_Not_Fit_Text("parameter block", 2056, 2055));
  }
  // The bank must keep its 0xA5 bytes after the refusal.
  EXPECT_EQ(bank1, Bytes(4096, 0xA5));
}

TEST(Does_Not_Fit, The_IO_Link_Section_Names_What_Passes_The_End) {
  // Channels 2 and 5: headers 0..111, channel 2's parameter entry 112..147,
  // channel 5's two event entries 148..171, channel 2's text value "AB" 172..174.
  IOLink_Channels t;
  // The list slots 1 and 4 carry channel numbers 2 and 5, and the messages name the channel
  // numbers.
  t.IO_Link_Channels[1].channel = 2;
  t.IO_Link_Channels[4].channel = 5;
  t.IO_Link_Lists[1].List_Param.resize(1);
  TIO_Link_Param_Str text;
  text.IsStr = 1;
  text.ValueStr = "AB";
  t.IO_Link_Lists[1].List_Param_Str.push_back(text);
  t.IO_Link_Lists[4].List_Events.resize(2);
  const Writer write = [&](uint32_t o, Bytes& b, uint32_t l) { return Write_IOLink_Section(t, 0x90000 + o, o, b, l); };
  // The last part, channel 2's value, ends at byte 174, so 175 bytes in all.
  ASSERT_EQ(Size_Of(write), 175u);
  struct Case {
    uint32_t room;
    const char* detail;
  };
  // Each detail names the first part that passes the room. Two headers share bytes 0..111, so room
  // 55 cuts channel 2's header and room 56 only channel 5's. Room 120 falls inside 112..147, room
  // 148 inside 148..171, and room 174 inside 172..174.
  const std::vector<Case> cases = {
      {0, "the header of IO-Link channel 2 passes the end of the bank"},
      {55, "the header of IO-Link channel 2 passes the end of the bank"},
      {56, "the header of IO-Link channel 5 passes the end of the bank"},
      {120, "the parameter entries of IO-Link channel 2 pass the end of the bank"},
      {148, "the event entries of IO-Link channel 5 pass the end of the bank"},
      {174, "the parameter values of IO-Link channel 2 pass the end of the bank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    const uint32_t offset = 0x200;
    // At offset 0x200 the section needs 0x200 + 175 bytes whatever the room, and the room counts
    // from the bank start.
    EXPECT_EQ(Refusal(write, offset, offset + c.room),
              Does_Not_Fit_Text("IO-Link section", offset + 175, offset + c.room, c.detail));
  }
  // The exact room, 175 bytes past the offset, is enough.
  EXPECT_EQ(Refusal(write, 0x200, 0x200 + 175), "");
}
