/*
 * Holds the registry of every ParGen.xml key: the list items and the binary codes the image writes
 * for them, builders for the window's checks, the panel of each group, and three record tables
 * (All_Keys, Form_Only_Records and the unwritten records). Each table passes once through
 * Declared, which gives every record its Value_Domain from its encoding, its stored field and its
 * check. Readers then pick a key's domain for a model (Key_Domain), read an element's text against
 * it (Read_Key_Text) and turn the result into a number (Key_Number). The lookups by element and by
 * control, and each model's key list in table order, are built on first use in function-local
 * statics that are never changed afterwards.
 */
#include "parameters/ParGen_Registry.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Keys.h"
#include "common/UConverters.h"

namespace pargen {

// New-project octets of the primary DNS address, one text per octet in address order. They are the
// defaults of the four Eth_Conn primary DNS rows and of the four Wi-Fi DNS rows. They sit outside
// the unnamed namespace, so other files can read them too.
const std::array<const char*, 4> Default_Primary_DNS = {"8", "8", "8", "8"};
// New-project octets of the secondary DNS address. Only the four Eth_Conn secondary DNS rows take
// them as defaults.
const std::array<const char*, 4> Default_Secondary_DNS = {"8", "8", "4", "4"};

namespace {

// Short local names for the two DNS defaults. Being references, they read the same arrays, so
// changing Default_Primary_DNS also changes every row built from kPrimaryDNS.
const auto& kPrimaryDNS = Default_Primary_DNS;
const auto& kSecondaryDNS = Default_Secondary_DNS;

// Items of the serial lists. An Enc::Index record saves the item's position, so "0" is RS232 and
// "1" is RS485, while an Enc::Item_Text record saves the item's text itself.
const std::vector<std::string> kSerial = {"RS232", "RS485"};
// Eight rates, positions 0..7. The Modbus records default to "7", which is "115200".
// kSerialRateCodes gives the number the image writes for each position.
const std::vector<std::string> kSerialRates = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
// Parity items, positions 0..2, shared by the Modbus and BACnet MS/TP parity lists. A Stop_Parity
// check names one of these lists as its other control.
const std::vector<std::string> kParities = {"NONE", "ODD", "EVEN"};
// Stop-bit items. Their codes are in kStopBitCodes: "1 Stop Bits" is written as 0 and "2 Stop
// Bits" as 2.
const std::vector<std::string> kStopBits = {"1 Stop Bits", "2 Stop Bits"};
// BACnet types. The IP rows of both BACnet panels are checked under the type list, and the MS/TP
// rows under the same list with list_differs set. Both type lists carry Flag::Unselected_Read, so
// their domain also takes -1.
const std::vector<std::string> kBACnetTypes = {"BACnet/IP", "BACnet MS/TP"};
// MS/TP rates, positions 0..5. The slave's default "3" is "57600", and its Block_Default "5" is
// "115200".
const std::vector<std::string> kMSTPRates = {"9600", "19200", "38400", "57600", "76800", "115200"};
// Ten CAN rates, shared by the CAN, J1939 and NMEA 2000 lists. "62.5K" sits at position 3, and
// kCANRateCodes keeps the same order.
const std::vector<std::string> kCANRates = {"10K", "20K", "50K", "62.5K", "100K", "125K", "250K", "500K", "800K", "1000K"};
// Nine CANopen rates followed by a tenth item that is an empty text. It has a code of its own in
// kCANopenRateCodes. The default "5" is "250K" and the Block_Default "8" is "1000K".
const std::vector<std::string> kCANopenRates = {"10K", "20K", "50K", "100K", "125K", "250K", "500K", "800K", "1000K", ""};
// DeviceNet rates. Master and slave both default to "2", which is "500K".
const std::vector<std::string> kDeviceNetRates = {"125K", "250K", "500K"};
// MQTT will QoS items, saved by position. A saved "2" is therefore the item "2".
const std::vector<std::string> kQoS = {"0", "1", "2"};
// Wi-Fi types by position: 0 is the access point, 1 client mode and 2 Wi-Fi Direct.
// WiFi_Static_Address and WiFi_DHCP compare CB_WiFi_Type's index with these positions.
const std::vector<std::string> kWiFiTypes = {"Access Point", "Client Mode", "WiFi Direct"};
// Wi-Fi security types, saved by position. The record has no codes and no stored field, so its
// domain is -1..3.
const std::vector<std::string> kWiFiSecure = {"Unsecured", "WPA", "WPA2", "WEP"};
// Maximum clients. Position 0 is "1", so the saved index is one less than the number shown.
const std::vector<std::string> kWiFiMaxClient = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
// Wi-Fi channels. Position 0 is "Auto Search", so the default "1" is the item "1", and each
// numbered channel's position equals its number.
const std::vector<std::string> kWiFiChannel = {"Auto Search", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
// PROFINET diagnostic types. The record is Enc::Item_Text, so the element holds "Standard" or
// "Extended" rather than a position.
const std::vector<std::string> kDiagTypes = {"Standard", "Extended"};
// SNMP security levels for a Mode_Text record. Declare_Domain makes the item at the record's
// default position (0) the domain's blank value, and Str_To_SNMP_Sec_Level gives the mode index of
// a text.
const std::vector<std::string> kSNMPSecLevels = {"NoAuthority NoPrivacy", "Authority NoPrivacy", "Authority Privacy"};
// Authentication items for a Mode_Text record, converted by Str_To_SNMP_Auth_Proto.
const std::vector<std::string> kSNMPAuth = {"MD5", "SHA"};
// Privacy items for a Mode_Text record, converted by Str_To_SNMP_Priv_Proto.
const std::vector<std::string> kSNMPPriv = {"DES", "AES"};
// PLC types, saved as text. kPLCTypeCodes writes 1..3 for them, and code_other 0 for a text that
// matches no item.
const std::vector<std::string> kPLCTypes = {"Local", "Remote", "Local + Remote"};
// IIoT protocols, saved as text. The record has no codes, so Item_Code returns the item's
// position: "MQTT" gives 1, and an unknown text gives -1.
const std::vector<std::string> kIIoTProtocols = {"None", "MQTT", "OPC UA Client", "OPC UA Server"};
// The fieldbus protocols. CB_Select_Protocol has no items of its own, so Declare_Domain takes this
// list as its domain because that record's codes point at kFieldbusCodes. Fieldbus_Protocols hands
// the same list out.
const std::vector<std::string> kFieldbusProtocols = {"PROFINET Slave", "EtherNet/IP Slave", "Modbus TCP Slave",
                                                     "EtherCAT Slave"};

// Binary values the image writes for the items of the lists.
const std::vector<uint32_t> kSerialRateCodes = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
// Codes by stop-bit position: position 0 writes 0 and position 1 writes 2.
const std::vector<uint32_t> kStopBitCodes = {0, 2};
// Each MS/TP rate is written as the number its item shows. Records coded with this list take
// code_other 9600 for a position out of range.
const std::vector<uint32_t> kMSTPRateCodes = {9600, 19200, 38400, 57600, 76800, 115200};
// Codes by parity position: NONE writes 0, ODD writes 2 and EVEN writes 2. Only BACnet_Ser_Parity
// is coded with this list.
const std::vector<uint32_t> kMSTPParityCodes = {0, 2, 2};
// The number written for each CAN rate, in the order of kCANRates. For example, position 3
// ("62.5K") writes 62500 and position 9 ("1000K") writes 1000000.
const std::vector<uint32_t> kCANRateCodes = {10000, 20000, 50000, 62500, 100000, 125000, 250000, 500000, 800000, 1000000};
// Codes for kCANopenRates. The empty tenth item writes 1000000, the same as "1000K".
const std::vector<uint32_t> kCANopenRateCodes = {10000,  20000,  50000,  100000, 125000,
                                                 250000, 500000, 800000, 1000000, 1000000};
// DeviceNet rate codes. A position out of range falls to code_other 500000.
const std::vector<uint32_t> kDeviceNetRateCodes = {125000, 250000, 500000};
// Codes by kPLCTypes position: "Local" writes 1, "Remote" 2, and "Local + Remote" 3.
const std::vector<uint32_t> kPLCTypeCodes = {1, 2, 3};
// Codes by kFieldbusProtocols position. With code_other 0, Item_Code("EtherCAT Slave") is Code(3),
// which is 4, and a text of no item (a blank too) is Code(-1), which is 0.
const std::vector<uint32_t> kFieldbusCodes = {1, 2, 3, 4};  // spPROFINET .. spEtherCAT; none: spNone

// ---- Checks ------------------------------------------------------------------
const char kBACnetName[] = "Error BACnet!! BACnet Device Name is not correct (allowed characters are 'a'..'z' and '0'..'1')";
// Shared by the master and slave MS/TP MAC address checks, both Range(0, 127).
const char kBACnetMAC[] = "Error BACnet!! MAC Address must be between 0 and 127";
// Shared by the four MS/TP Max Master checks, all Range(1, 127).
const char kBACnetMaxMaster[] = "Error BACnet!! Max Master must be between 1 and 127";
// Shared by the MS/TP Max Info Frames checks, all Range(1, 100).
const char kBACnetInfoFrames[] = "Error BACnet!! Max Info Frames must be between 1 and 100";
// Shared by the IP master's Device Instance check and both MS/TP device instance checks, all
// Range(0, 4194303).
const char kBACnetInstance[] = "Error BACnet!! Device Instance must be between 0 and 4194303";

// A whole-number check lo..hi. The default When{} leaves every condition unset. Declare_Domain
// only adds panel_shown to a Rule::None check, so a Range built without `when` (the Modbus Master
// timeout, for example) keeps an empty condition.
Check Range(long long lo, long long hi, int text, const char* english, When when = {}) {
  // Every builder fills Check positionally in the same order: rule, bounds, text number, message,
  // banned values, other control, condition.
  return Check{Rule::Range, lo, hi, text, english, {}, nullptr, when};
}
// The message ends with the upper bound; with `other`, the bound is that
// control's value less `hi`.
Check Range_Num(long long lo, long long hi, int text, const char* english, When when = {},
                const char* other = nullptr) {
  // Example: the PROFINET diagnosis address passes hi 8 and other "E_PROFINET_NByte_Out".
  // Declare_Domain then bounds its domain by that control's new-project value less 8, as
  // Control_Default finds it.
  return Check{Rule::Range_Num, lo, hi, text, english, {}, other, when};
}
// Range64 keeps the bounds as given. The EtherCAT revision number uses it with 0..4294967295,
// which fits its U32 field whole.
Check Range64(long long lo, long long hi, int text, const char* english, When when = {}) {
  // Like Range, with no banned values and no other control.
  return Check{Rule::Range64, lo, hi, text, english, {}, nullptr, when};
}
// A number the image stores in a field of lo..hi; a blank text takes the
// key's default there.
Check Field64(long long lo, long long hi, int text, const char* english, When when = {}) {
  // Differs from Range only in Declare_Domain: its domain takes the missing value for a blank
  // (Default) instead of refusing one (Required). The MQTT port, keep-alive and send time use it.
  return Check{Rule::Field64, lo, hi, text, english, {}, nullptr, when};
}
// No check of its own: the key's domain is checked under `when`.
Check Domain_When(When when) { return Check{Rule::None, 0, 0, 0, "", {}, nullptr, when}; }
// Port always has an upper bound of 65535. `lo` defaults to 0, and only the PROFINET tunnel port
// passes 1. Declare_Domain strips `banned` from the domain with Except. For example,
// E_Ethernet_TCP_Port ends as 0..65535 without 10000, required.
Check Port(std::vector<long long> banned, int text, const char* english, When when = {}, long long lo = 0) {
  // `banned` is moved into the check, so the vector the caller builds is consumed.
  return Check{Rule::Port, lo, 65535, text, english, std::move(banned), nullptr, when};
}
// A Name check bounds no number. Every record using it is plain text (no Val::Int), so
// Declare_Domain gives it no domain.
Check Name(int text, const char* english, When when = {}) {
  return Check{Rule::Name, 0, 0, text, english, {}, nullptr, when};
}
// Like Name, not a number rule. The EtherCAT slave name is its only user, and that record gets no
// domain.
Check Not_Empty(int text, const char* english, When when = {}) {
  return Check{Rule::Not_Empty, 0, 0, text, english, {}, nullptr, when};
}
// The parity list's control name travels in the `other` slot. Declare_Domain reads `other` only
// for Range_Num, so here it never becomes a bound.
Check Stop_Parity(const char* parity_list, int text, const char* english, When when = {}) {
  return Check{Rule::Stop_Parity, 0, 0, text, english, {}, parity_list, when};
}
// Octet `i` (1..4) of an address.
Check Octet(int text, const char* group_word, const char* field_word, int i, When when) {
  // Example: Octet(858, "Ethernet", "IP Address", 1, ...) gives the message "Error Ethernet!! IP
  // Address 1 must be between 0 and 255". Every octet uses the bounds 0..255, which equal a U8
  // field's range.
  return Check{Rule::Range, 0, 255, text,
               std::string("Error ") + group_word + "!! " + field_word + " " + std::to_string(i) +
                   " must be between 0 and 255",
               {}, nullptr, when};
}

// The Wi-Fi address rows apply to the access point and Wi-Fi Direct, and to
// the client without an automatic address.
bool WiFi_Static_Address(const Form_State& f) {
  // Reads the window's current index. A list with no selection therefore falls through every
  // comparison below.
  const int type = f.Index("CB_WiFi_Type");
  // Example: client mode (1) with CB_WiFi_IP_Auto ticked gives false, so the address, mask,
  // gateway and DNS rows go unchecked. Type 0 or 2 gives true whatever the box holds, and any
  // other index, -1 too, gives false.
  return type == 0 || type == 2 || (type == 1 && !f.Checked("CB_WiFi_IP_Auto"));
}
// The DHCP server rows: the access point, or the DHCP server ticked.
bool WiFi_DHCP(const Form_State& f) { return f.Index("CB_WiFi_Type") == 0 || f.Checked("CB_WiFi_En_DHCP"); }

// Group list: panel and the models that write the group.
struct Group_Def {
  // The control name of the group's panel. Group_Panel returns it for a group number.
  const char* panel;
};
// Indexed by group number. Entry 0 is the empty name, so the position of a panel is the number
// that the records of All_Keys carry: 4 is CP_Ethernet, 22 CP_PROFINET and 29 CP_PLC. Reordering
// this list shifts every group's panel.
const Group_Def kGroups[Group_Count + 1] = {
    {""},
    {"CP_Select_Device"},  // 1; also CP_Select_Protocol and CP_Select_IIoT_Protocol
    {"CP_Ethernet_Connection"},
    {"CP_IOLink"},
    {"CP_Ethernet"},
    {"CP_Modbus_Master"},
    {"CP_Modbus_Slave"},
    {"CP_Modbus_TCP_Master"},
    {"CP_Modbus_TCP_Slave"},
    {"CP_BACnet_Master"},
    {"CP_BACnet_Slave"},
    {"CP_CAN"},
    {"CP_CANopen"},
    {"CP_DeviceNet_Master"},
    {"CP_DeviceNet_Slave"},
    {"CP_EtherNetIP"},
    {"CP_J1939"},
    {"CP_MQTT"},
    {"CP_WiFi"},
    {"CP_TLS"},
    {"CP_NTP"},
    {"CP_NMEA2000"},
    {"CP_PROFINET"},
    {"CP_SNMP_Manager"},
    {"CP_SNMP_Agent"},
    {"CP_EtherCAT_Slave"},
    {"CP_OPC_UA_Client"},
    {"CP_OPC_UA_Server"},
    {"CP_WebServer"},
    {"CP_PLC"},
};

// ---- Domains ------------------------------------------------------------------

bool Is_Number_Rule(Rule r) {
  // The five rules that bound a number. Only these narrow a domain in Declare_Domain and let
  // Key_Domain fall back to the field's range. Name, Not_Empty, Stop_Parity and None leave the
  // bounds alone.
  return r == Rule::Range || r == Rule::Range_Num || r == Rule::Port || r == Rule::Range64 || r == Rule::Field64;
}

// The new-project value of the control `control` among `records` (the bound
// of a Range_Num check that follows another control).
long long Control_Default(const std::vector<Key_Def>& records, const char* control) {
  // Searches the records being declared first, then Form_Only_Records, and the first record with
  // that control wins. It is reached only for a Range_Num check with `other` set, so no record of
  // Form_Only_Records may carry `other`: declaring it would call Form_Only_Records while its own
  // static is still being built.
  for (const std::vector<Key_Def>* set : {&records, &Form_Only_Records()})
    for (const Key_Def& k : *set)
      if (std::string(k.control) == control) return Str_To_Int64_Def(k.def, 0);
  // Without a matching control, the bound becomes 0 less the check's hi. A def that is not a
  // number also counts as 0 through Str_To_Int64_Def.
  return 0;
}

// The one declaration of what `k` holds, from its encoding, its field and its
// window check.
void Declare_Domain(Key_Def& k, const std::vector<Key_Def>& records) {
  // Declares the domain in place, so a record's domain, field_domain, has_domain and possibly its
  // check's condition change here and nowhere else.
  const Check& c = k.check;
  // Worked out before any return. Every case below uses it as the default for a blank, or as the
  // number a missing element reads as.
  const std::string missing = k.Missing_Value();
  // `read` means the image stores the key somewhere (a field or a code). Store::None marks a key
  // the image does not take as a number from the file.
  const bool read = k.store != Store::None;
  // A Fixed record leaves here with has_domain false, so Read_Key of it throws
  // std::invalid_argument, as the reader's header says.
  if (k.flags & Flag::Fixed) return;  // never read from the file, never read as a number
  switch (k.enc) {
    case Enc::Text: {
      // A text key gets a domain only as an integer that is stored or checked by a number rule.
      // The MQTT server URL (plain text) gets none, while the BACnet master port (unstored, Port
      // rule) does.
      if (k.value != Val::Int || (!read && !Is_Number_Rule(c.rule))) return;
      // Store::Code is not a numeric field, so only U8, U16 and U32 bound the value by their
      // width.
      const bool field = read && k.store != Store::Code;
      // Example: U8 gives 0..255, and U32 with unit 1000 gives 0..4294967. An unstored key starts
      // from the whole int64 range, so only its check bounds it.
      Value_Domain d = field ? Field_Range(k.store, k.unit)
                             : Whole(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
      // The field's range, before the check narrows it, with the missing value for a blank.
      // Key_Domain returns this for a model outside the check's family. For example, the PROFINET
      // PLC byte counts (Protocol_Choice, U32) read as 0..4294967295 for a single-protocol model,
      // and as 0..100 otherwise.
      k.field_domain = d.Default(missing);
      // From here `d` is narrowed by the check. A key with no number rule keeps the field range as
      // its domain.
      if (Is_Number_Rule(c.rule)) {
        // Example: the PROFINET diagnosis address takes E_PROFINET_NByte_Out's default less 8,
        // from Form_Only_Records. The EtherNet/IP byte counts are Range_Num without `other`, so
        // they keep 496.
        const long long hi = c.rule == Rule::Range_Num && c.other ? Control_Default(records, c.other) - c.hi : c.hi;
        // Intersects the field range with the check. For example, the CANopen delay (field
        // 0..4294967, check 0..255) ends as 0..255, and the OPC UA inactivity time (field
        // 0..71582, check 1..60000) ends as 1..60000.
        d.min = std::max<int64_t>(d.min, c.lo);
        // The upper bound is the smaller of the field's and the check's. A check wider than its
        // field is clipped to what the image can store.
        d.max = std::min<int64_t>(d.max, hi);
        // Banned ports are removed after the bounds are set. For example, the PROFINET tunnel port
        // becomes 1..65535 without 5000, 10000, 10001, 34962, 34963 and 34964.
        if (c.rule == Rule::Port) d = d.Except(std::vector<int64_t>(c.banned.begin(), c.banned.end()));
        // The window refuses a blank but where the rule lets it pass.
        d = c.rule == Rule::Field64 ? d.Default(missing) : d.Required();
      } else {
        // A stored integer text with no number rule accepts any value its field holds, and a blank
        // takes the missing value.
        d = d.Default(missing);
      }
      // Replaces any earlier domain. Declare_Domain runs once per record through Declared.
      k.domain = d;
      break;
    }
    case Enc::Index: {
      // An index list without items gets no domain.
      if (!k.items) return;
      // "-1" is what the window saves for a list without a selection; it is
      // taken only where the image gives it a meaning (a fallback value), and
      // for a list that nothing reads as a number.
      const bool unselected = (k.codes && k.code_other >= 0) || (k.flags & Flag::Unselected_Read) || !read;
      // Examples: ModbusM_SERIAL (Unselected_Read) gives -1..1. ModbusM_BAUDRATE (code_other 9600)
      // gives -1..7. ModbusM_PARITY (stored, no codes) gives 0..2. WiFi_Type (unstored) gives
      // -1..2. The upper bound is always the last position.
      k.domain = Whole(unselected ? -1 : 0, static_cast<int64_t>(k.items->size()) - 1).Default(missing);
      break;
    }
    case Enc::Check:
      // Saved "1" or "0".
      k.domain = Items({"0", "1"}).Default(missing);
      // A checkbox saved as "0"/"1" is read as one of two item texts, so Key_Number gives its
      // position, 0 or 1.
      break;
    // Unlike Enc::Check, the value is parsed as a whole number that must be 0 or 1. The Wi-Fi and
    // TLS boxes use this encoding.
    case Enc::Check_Int1:
      // Saved "1" or "0", taken in any integer form.
      k.domain = Whole_One_Of({0, 1}).Default(missing);
      break;
    case Enc::Item_Text: {
      // A list filled at run time is read against its items as the window
      // holds them; the fieldbus choice is declared as any protocol of the lists.
      const std::vector<std::string>* items = k.items ? k.items : k.codes == &kFieldbusCodes ? &kFieldbusProtocols : nullptr;
      // CB_Select_Device and CB_IOLink_SelectDevice have neither items nor the fieldbus codes, so
      // they leave here with no domain.
      if (!items) return;
      // The items are matched as texts. A text of no item is refused, while a blank takes the
      // missing value.
      k.domain = Items(*items).Default(missing);  // a blank chooses none unless the record says otherwise
      break;
    }
    case Enc::Mode_Text: {
      if (!k.items) return;
      // The record's default is a position into its items.
      const long long i = Str_To_Int64_Def(k.def, 0);
      // Example: the SNMP security level's default "0" makes "NoAuthority NoPrivacy" the blank
      // value. A default outside the items, or one that is not a number, leaves an empty blank.
      k.domain = Items(*k.items).Default(i >= 0 && i < static_cast<long long>(k.items->size())
                                                         ? (*k.items)[static_cast<size_t>(i)]
                                                         : std::string());
      break;
    }
  }
  // A field_domain is kept only when it is a Whole range, as set above for integer texts. Any
  // other becomes a copy of the domain, so Key_Domain's fallback never holds less than the key
  // does.
  if (k.field_domain.kind != Domain_Kind::Whole) k.field_domain = k.domain;
  // Reached only past every early return. A record without a declaration keeps has_domain false,
  // and Read_Key refuses it.
  k.has_domain = true;
  // A key without a check of its own is checked through its domain (a list
  // without a selection that the image cannot take) under its record's
  // condition, or else while its panel is shown.
  const When& w = c.when;
  // A check with no rule and no condition at all gets panel_shown. For example, WiFi_Type and
  // MODBUS_SLAVE_PARITY are checked through their domain while their panel is shown, while
  // BACnet_Ser_Parity keeps its own list condition from Domain_When.
  if (c.rule == Rule::None && !w.panel_shown && !w.control_shown && !w.shown && !w.ticked && !w.list &&
      w.family == Family::Any && !w.form_rule)
    k.check.when.panel_shown = true;
}

// Takes the table by value and declares each record in table order. Control_Default only reads
// control and def of the same vector, which Declare_Domain never changes, so the order of records
// does not change any bound.
std::vector<Key_Def> Declared(std::vector<Key_Def> records) {
  for (Key_Def& k : records) Declare_Domain(k, records);
  return records;
}

}  // namespace

// The whole numbers a field can hold once divided by the unit. A unit of 0 counts as 1.
Value_Domain Field_Range(Store store, uint32_t unit) {
  // Example: U32 with unit 60000 gives 0..71582 (4294967295 / 60000, rounded down), and U16 with
  // unit 1 gives 0..65535.
  const uint32_t u = unit == 0 ? 1 : unit;
  switch (store) {
    case Store::U8: return Whole(0, UINT8_MAX / u);
    case Store::U16: return Whole(0, UINT16_MAX / u);
    case Store::U32: return Whole(0, UINT32_MAX / u);
    // No store and a code store have no width, so they take the full int64 range below.
    case Store::None:
    case Store::Code: break;
  }
  return Whole(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

// Tells whether a check's family covers `model`. Key_Domain uses it to pick the check's domain or
// the field's.
bool Family_Holds(Family family, int model) {
  switch (family) {
    case Family::Any: return true;
    case Family::Single_Protocol: return Is_Single_Protocol(model);
    case Family::Protocol_Choice: return Is_Protocol_Choice_Model(model);
  }
  // Reached only by a value outside the three families, which counts as not covered.
  return false;
}

// Read_Key_Text and Key_Number both ask here, so a read and its number always use the same domain.
// Only number rules switch: the PROFINET tunnel port (Single_Protocol) reads through its U16
// field, 0..65535 with no banned port, for a model outside that family.
const Value_Domain& Key_Domain(const Key_Def& k, int model) {
  if (Is_Number_Rule(k.check.rule) && !Family_Holds(k.check.when.family, model)) return k.field_domain;
  return k.domain;
}

// A present element, even an empty one, goes through Read_Domain and the domain's own rules. Only
// nullopt, meaning no element, takes the branch below.
Domain_Read Read_Key_Text(const Key_Def& k, int model, const std::optional<std::string>& text) {
  const Value_Domain& d = Key_Domain(k, model);
  if (text) return Read_Domain(d, *text);
  // A missing element: the record's own value, as older files without the
  // element have always been read.
  Domain_Read r;
  // A missing element is reported as Blank, whatever the domain does with a blank text.
  r.status = Domain_Read::Status::Blank;
  // Taken without going through Read_Domain, so the missing value is not checked against the
  // domain.
  r.text = k.Missing_Value();
  // A Mode_Text key reads as its domain's blank value, the item at the default's position, instead
  // of the missing value.
  if (k.enc == Enc::Mode_Text) r.text = d.blank;
  // Only a Whole domain gives a number, and only when the missing value parses as an int64.
  // Otherwise has_number stays false.
  if (d.kind == Domain_Kind::Whole)
    if (const std::optional<int64_t> v = Parse_Int64(r.text)) {
      r.has_number = true;
      r.number = *v;
    }
  return r;
}

// Gives the number a read stands for under the key's domain for `model`.
int64_t Key_Number(const Key_Def& k, int model, const Domain_Read& read) {
  const Value_Domain& d = Key_Domain(k, model);
  // For an item list the number is the item's position in the domain, not the code the image
  // writes. For example, PLC_TYPE "Remote" gives 1 here, while Item_Code gives 2.
  if (d.kind == Domain_Kind::Items) {
    for (size_t i = 0; i < d.items.size(); ++i)
      if (Same_Letters(d.items[i], read.text))
        return static_cast<int64_t>(i);
    // No matching item, which includes a blank with no item of that text, gives -1.
    return -1;
  }
  // A Whole domain returns the parsed number that the read holds.
  return read.number;
}

// Each of these builders returns a changed copy, so the tables chain them on a temporary record.
// When two calls set the same field, the later one wins.
Key_Def Key_Def::Typed(Typing t) const {
  Key_Def k = *this;
  k.typing = t;
  return k;
}
// Keeps a pointer to `list_codes`. Every list passed in the tables is a namespace-scope constant
// that outlives the records.
Key_Def Key_Def::Coded(const std::vector<uint32_t>& list_codes, long long other) const {
  Key_Def k = *this;
  k.codes = &list_codes;
  k.code_other = other;
  return k;
}
// Replaces the whole check, condition included.
Key_Def Key_Def::Checked(Check c) const {
  Key_Def k = *this;
  k.check = std::move(c);
  return k;
}
// Keeps the pointer itself, so `value` must outlive the record. The tables pass string literals.
Key_Def Key_Def::Block_Default(const char* value) const {
  Key_Def k = *this;
  k.block_default = value;
  return k;
}
// The converter Mode_Text_Index calls. A record built without one has no converter, and its index
// is 0.
Key_Def Key_Def::Mode_Index(uint8_t (*converter)(const std::string&)) const {
  Key_Def k = *this;
  k.mode_index = converter;
  return k;
}
// Sets the field and its unit together. Declare_Domain divides the field's width by the unit.
Key_Def Key_Def::Stored(Store field, uint32_t value_unit) const {
  Key_Def k = *this;
  k.store = field;
  k.unit = value_unit;
  return k;
}
// Matches the exact text with ==, unlike Key_Number's Same_Letters. Example: for CB_CAN_Baudrate,
// "250K" is at position 6 and writes 250000, while a text of no item goes to Code(-1) and writes
// code_other 1000000.
long long Key_Def::Item_Code(const std::string& text) const {
  if (items)
    for (size_t i = 0; i < items->size(); ++i)
      if ((*items)[i] == text) return Code(static_cast<long long>(i));
  return Code(-1);
}
// Examples: without codes, index 2 writes 2 and -1 writes -1. With kCANRateCodes, index 12 is out
// of range and writes code_other.
long long Key_Def::Code(long long index) const {
  if (codes && index >= 0 && index < static_cast<long long>(codes->size())) return (*codes)[static_cast<size_t>(index)];
  // A negative code_other means there is no fallback, so the index itself is returned.
  if (codes && code_other >= 0) return code_other;
  return index;
}

// Accessors that hand out the shared list constants, which live for the whole program.
const std::vector<std::string>& Serial_Rates() { return kSerialRates; }
const std::vector<std::string>& Parities() { return kParities; }
const std::vector<std::string>& BACnet_Types() { return kBACnetTypes; }

// Controls the window checks but the file never holds (Flag::No_Element). Their defaults give the
// bound of a Range_Num check that names them, through Control_Default. Built on the first call.
const std::vector<Key_Def>& Form_Only_Records() {
  static const std::vector<Key_Def> records = Declared({
    Key_Def{22, nullptr, "E_PROFINET_NByte_In", Ctl::Edit, Enc::Text, PROFINET_NByte_Limit, nullptr, Flag::No_Element, Val::Int}
        .Checked(Range_Num(0, 1438, 1013, "Error PROFINET!! Number Bytes Input must be between 0 and ", When{.panel_shown = true})),
    Key_Def{22, nullptr, "E_PROFINET_NByte_Out", Ctl::Edit, Enc::Text, PROFINET_NByte_Limit, nullptr, Flag::No_Element, Val::Int}
        .Checked(Range_Num(0, 1438, 1014, "Error PROFINET!! Number Bytes Output must be between 0 and ", When{.panel_shown = true})),
  });
  // Returns the one static vector. Its records' addresses do not change while the program runs.
  return records;
}

const std::vector<Key_Def>& All_Keys() {
  // The table of every key the window writes, in the order the file holds each group's elements.
  // The fields are, in order: group, element, control, control type, encoding, new-project
  // default, items, flags and value type. Model lists and Model_Key_Place work with addresses into
  // this vector, and Declared declares it before any reader sees it.
  static const std::vector<Key_Def> keys = Declared({
    {1, pargen_key::Select_Device_Select_Device, "CB_Select_Device", Ctl::List, Enc::Item_Text, "", nullptr, Flag::Default_First},
    // A missing protocol is none (no fieldbus), as the image has always read it.
    Key_Def{1, pargen_key::Select_Protocol_Select_Protocol, "CB_Select_Protocol", Ctl::List, Enc::Item_Text, "", nullptr, Flag::Default_First}.Block_Default("").Coded(kFieldbusCodes, 0).Stored(Store::Code),
    Key_Def{1, pargen_key::Select_IIoT_Protocol_Select_IIoT_Protocol, "CB_Select_IIoT_Protocol", Ctl::List, Enc::Item_Text, "None", &kIIoTProtocols, Flag::None}.Stored(Store::Code),
    Key_Def{2, pargen_key::Eth_Conn_Device_Name, "E_EthConn_Device_Name", Ctl::Edit, Enc::Text, "", nullptr, Flag::None}.Typed(Typing{.max_length = 31}),
    {2, pargen_key::Eth_Conn_DHCP_Cable, "CB_EthConn_En_DHCP_Cable", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    // The window clears the box; the image sets DHCP on Wi-Fi from the file.
    {2, pargen_key::Eth_Conn_DHCP_WiFi, "CB_EthConn_En_DHCP_WiFi", Ctl::Check, Enc::Check, "0", nullptr, Flag::Always_Off | Flag::Image_Reads_File},
    {2, pargen_key::Eth_Conn_Enable_DNS, "CB_EthConn_Enable_DNS", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{2, pargen_key::Eth_Conn_Primary_DNS1, "E_EthConn_Pri_DNS_IP1", Ctl::Edit, Enc::Text, kPrimaryDNS[0], nullptr, Flag::None, Val::Int}
        .Checked(Octet(1113, "Primary DNS", "DNS", 1, When{.panel_shown = true, .ticked = "CB_EthConn_Enable_DNS"})).Stored(Store::U8),
    Key_Def{2, pargen_key::Eth_Conn_Primary_DNS2, "E_EthConn_Pri_DNS_IP2", Ctl::Edit, Enc::Text, kPrimaryDNS[1], nullptr, Flag::None, Val::Int}
        .Checked(Octet(1114, "Primary DNS", "DNS", 2, When{.panel_shown = true, .ticked = "CB_EthConn_Enable_DNS"})).Stored(Store::U8),
    Key_Def{2, pargen_key::Eth_Conn_Primary_DNS3, "E_EthConn_Pri_DNS_IP3", Ctl::Edit, Enc::Text, kPrimaryDNS[2], nullptr, Flag::None, Val::Int}
        .Checked(Octet(1115, "Primary DNS", "DNS", 3, When{.panel_shown = true, .ticked = "CB_EthConn_Enable_DNS"})).Stored(Store::U8),
    Key_Def{2, pargen_key::Eth_Conn_Primary_DNS4, "E_EthConn_Pri_DNS_IP4", Ctl::Edit, Enc::Text, kPrimaryDNS[3], nullptr, Flag::None, Val::Int}
        .Checked(Octet(1116, "Primary DNS", "DNS", 4, When{.panel_shown = true, .ticked = "CB_EthConn_Enable_DNS"})).Stored(Store::U8),
    Key_Def{2, pargen_key::Eth_Conn_Secondary_DNS1, "E_EthConn_Sec_DNS_IP1", Ctl::Edit, Enc::Text, kSecondaryDNS[0], nullptr, Flag::None, Val::Int}
        .Checked(Octet(1117, "Secondary DNS", "DNS", 1, When{.panel_shown = true, .ticked = "CB_EthConn_Enable_DNS"})).Stored(Store::U8),
    Key_Def{2, pargen_key::Eth_Conn_Secondary_DNS2, "E_EthConn_Sec_DNS_IP2", Ctl::Edit, Enc::Text, kSecondaryDNS[1], nullptr, Flag::None, Val::Int}
        .Checked(Octet(1118, "Secondary DNS", "DNS", 2, When{.panel_shown = true, .ticked = "CB_EthConn_Enable_DNS"})).Stored(Store::U8),
    Key_Def{2, pargen_key::Eth_Conn_Secondary_DNS3, "E_EthConn_Sec_DNS_IP3", Ctl::Edit, Enc::Text, kSecondaryDNS[2], nullptr, Flag::None, Val::Int}
        .Checked(Octet(1119, "Secondary DNS", "DNS", 3, When{.panel_shown = true, .ticked = "CB_EthConn_Enable_DNS"})).Stored(Store::U8),
    Key_Def{2, pargen_key::Eth_Conn_Secondary_DNS4, "E_EthConn_Sec_DNS_IP4", Ctl::Edit, Enc::Text, kSecondaryDNS[3], nullptr, Flag::None, Val::Int}
        .Checked(Octet(1120, "Secondary DNS", "DNS", 4, When{.panel_shown = true, .ticked = "CB_EthConn_Enable_DNS"})).Stored(Store::U8),
    {3, pargen_key::IOLink_SelectDevice, "CB_IOLink_SelectDevice", Ctl::List, Enc::Item_Text, "", nullptr, Flag::Default_First | Flag::Shown_As_First},
    Key_Def{4, pargen_key::Ethernet_IP1, "E_Ethernet_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(858, "Ethernet", "IP Address", 1, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{4, pargen_key::Ethernet_IP2, "E_Ethernet_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(859, "Ethernet", "IP Address", 2, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{4, pargen_key::Ethernet_IP3, "E_Ethernet_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(860, "Ethernet", "IP Address", 3, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{4, pargen_key::Ethernet_IP4, "E_Ethernet_IP4", Ctl::Edit, Enc::Text, "10", nullptr, Flag::None, Val::Int}
        .Checked(Octet(861, "Ethernet", "IP Address", 4, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{4, pargen_key::Ethernet_SM1, "E_Ethernet_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(862, "Ethernet", "SubNet Mask", 1, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{4, pargen_key::Ethernet_SM2, "E_Ethernet_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(863, "Ethernet", "SubNet Mask", 2, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{4, pargen_key::Ethernet_SM3, "E_Ethernet_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(864, "Ethernet", "SubNet Mask", 3, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{4, pargen_key::Ethernet_SM4, "E_Ethernet_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(865, "Ethernet", "SubNet Mask", 4, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{4, pargen_key::Ethernet_GAT1, "E_Ethernet_GAT1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(866, "Ethernet", "Gateway IP", 1, When{.panel_shown = true, .ticked = "CB_Ethernet_En_GAT"})).Stored(Store::U8),
    Key_Def{4, pargen_key::Ethernet_GAT2, "E_Ethernet_GAT2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(867, "Ethernet", "Gateway IP", 2, When{.panel_shown = true, .ticked = "CB_Ethernet_En_GAT"})).Stored(Store::U8),
    Key_Def{4, pargen_key::Ethernet_GAT3, "E_Ethernet_GAT3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(868, "Ethernet", "Gateway IP", 3, When{.panel_shown = true, .ticked = "CB_Ethernet_En_GAT"})).Stored(Store::U8),
    Key_Def{4, pargen_key::Ethernet_GAT4, "E_Ethernet_GAT4", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Octet(869, "Ethernet", "Gateway IP", 4, When{.panel_shown = true, .ticked = "CB_Ethernet_En_GAT"})).Stored(Store::U8),
    {4, pargen_key::Ethernet_EN_GAT, "CB_Ethernet_En_GAT", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    {4, pargen_key::Ethernet_DNS1, "E_Ethernet_DNS1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::Fixed, Val::Int},
    {4, pargen_key::Ethernet_DNS2, "E_Ethernet_DNS2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::Fixed, Val::Int},
    {4, pargen_key::Ethernet_DNS3, "E_Ethernet_DNS3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::Fixed, Val::Int},
    {4, pargen_key::Ethernet_DNS4, "E_Ethernet_DNS4", Ctl::Edit, Enc::Text, "5", nullptr, Flag::Fixed, Val::Int},
    {4, pargen_key::Ethernet_EN_DNS, "CB_Ethernet_DNS", Ctl::Check, Enc::Check, "0", nullptr, Flag::Fixed},
    Key_Def{4, pargen_key::Ethernet_TCP_Port, "E_Ethernet_TCP_Port", Ctl::Edit, Enc::Text, "10001", nullptr, Flag::Own_Ethernet_Port, Val::Int}
        .Checked(Port({10000}, 874, "Error Ethernet!! TCP Port must be between 0 and 65535 and different from 10000", When{.panel_shown = true, .control_shown = true})),
    Key_Def{4, pargen_key::Ethernet_UDP_Port, "E_Ethernet_UDP_Port", Ctl::Edit, Enc::Text, "10001", nullptr, Flag::Own_Ethernet_Port, Val::Int}
        .Checked(Port({10000}, 875, "Error Ethernet!! UDP Port must be between 0 and 65535 and different from 10000", When{.panel_shown = true, .control_shown = true})),
    Key_Def{5, pargen_key::ModbusM_SERIAL, "CB_ModbusMaster_Serial", Ctl::List, Enc::Index, "0", &kSerial, Flag::Unselected_Read}.Block_Default("1").Stored(Store::Code),
    Key_Def{5, pargen_key::ModbusM_BAUDRATE, "CB_ModbusMaster_Baudrate", Ctl::List, Enc::Index, "7", &kSerialRates, Flag::None}.Coded(kSerialRateCodes, 9600).Stored(Store::U32),
    Key_Def{5, pargen_key::ModbusM_PARITY, "CB_ModbusMaster_Parity", Ctl::List, Enc::Index, "0", &kParities, Flag::None}.Stored(Store::U8),
    Key_Def{5, pargen_key::ModbusM_STOPBITS, "CB_ModbusMaster_StopBits", Ctl::List, Enc::Index, "0", &kStopBits, Flag::None}.Coded(kStopBitCodes)
        .Checked(Stop_Parity("CB_ModbusMaster_Parity", 876, "Error Modbus Master!! Two Stop Bits can be selected only with None Parity")).Stored(Store::U8),
    Key_Def{5, pargen_key::ModbusM_TIMEOUT, "E_ModbusMaster_TimeOut", Ctl::Edit, Enc::Text, "1000", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 100000, 877, "Error Modbus Master!! TimeOut must be between 0 and 100000ms")).Stored(Store::U32),
    Key_Def{5, pargen_key::ModbusM_CYCLIC, "E_ModbusMaster_CyclicDelay", Ctl::Edit, Enc::Text, "100", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 10000, 878, "Error Modbus Master!! Cyclic Delay must be between 0 and 10000ms")).Stored(Store::U32),
    Key_Def{6, pargen_key::MODBUS_SLAVE_SERIAL, "CB_ModbusSlave_Serial", Ctl::List, Enc::Index, "0", &kSerial, Flag::Unselected_Read}.Block_Default("1").Stored(Store::Code),
    Key_Def{6, pargen_key::MODBUS_SLAVE_BAUDRATE, "CB_ModbusSlave_Baudrate", Ctl::List, Enc::Index, "7", &kSerialRates, Flag::None}.Coded(kSerialRateCodes, 9600).Stored(Store::U32),
    Key_Def{6, pargen_key::MODBUS_SLAVE_PARITY, "CB_ModbusSlave_Parity", Ctl::List, Enc::Index, "0", &kParities, Flag::None}.Stored(Store::U8),
    Key_Def{6, pargen_key::MODBUS_SLAVE_STOPBITS, "CB_ModbusSlave_StopBits", Ctl::List, Enc::Index, "0", &kStopBits, Flag::None}.Coded(kStopBitCodes)
        .Checked(Stop_Parity("CB_ModbusSlave_Parity", 879, "Error Modbus Slave!! Two Stop Bits can be selected only with None Parity")).Stored(Store::U8),
    Key_Def{6, pargen_key::MODBUS_SLAVE_IDDEVICE, "E_ModbusSlave_IDDevice", Ctl::Edit, Enc::Text, "10", nullptr, Flag::None, Val::Int}
        .Checked(Range(1, 247, 880, "Error Modbus Slave!! ID Device must be between 1 and 247")).Stored(Store::U32),
    {6, pargen_key::MODBUS_SLAVE_READ_INPUT_REGISTER, "CB_ModbusSlave_ReadInput", Ctl::Check, Enc::Check, "1", nullptr, Flag::None},
    // A missing end-line resistor is off, as the image has always read it.
    Key_Def{6, pargen_key::MODBUS_SLAVE_READ_END_LINE_RES, "CB_ModbusSlave_EndLineRes", Ctl::Check, Enc::Check, "1", nullptr, Flag::None}.Block_Default("0"),
    Key_Def{7, pargen_key::Modbus_TCP_Master_IP1, "E_ModbusTCPMaster_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(881, "Modbus TCP Master", "IP Address", 1, When{})).Stored(Store::U8),
    Key_Def{7, pargen_key::Modbus_TCP_Master_IP2, "E_ModbusTCPMaster_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(882, "Modbus TCP Master", "IP Address", 2, When{})).Stored(Store::U8),
    Key_Def{7, pargen_key::Modbus_TCP_Master_IP3, "E_ModbusTCPMaster_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(883, "Modbus TCP Master", "IP Address", 3, When{})).Stored(Store::U8),
    Key_Def{7, pargen_key::Modbus_TCP_Master_IP4, "E_ModbusTCPMaster_IP4", Ctl::Edit, Enc::Text, "5", nullptr, Flag::None, Val::Int}
        .Checked(Octet(884, "Modbus TCP Master", "IP Address", 4, When{})).Stored(Store::U8),
    Key_Def{7, pargen_key::Modbus_TCP_Master_SM1, "E_ModbusTCPMaster_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(885, "Modbus TCP Master", "SubNet Mask", 1, When{})).Stored(Store::U8),
    Key_Def{7, pargen_key::Modbus_TCP_Master_SM2, "E_ModbusTCPMaster_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(886, "Modbus TCP Master", "SubNet Mask", 2, When{})).Stored(Store::U8),
    Key_Def{7, pargen_key::Modbus_TCP_Master_SM3, "E_ModbusTCPMaster_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(887, "Modbus TCP Master", "SubNet Mask", 3, When{})).Stored(Store::U8),
    Key_Def{7, pargen_key::Modbus_TCP_Master_SM4, "E_ModbusTCPMaster_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(888, "Modbus TCP Master", "SubNet Mask", 4, When{})).Stored(Store::U8),
    Key_Def{7, pargen_key::Modbus_TCP_Master_GAT1, "E_ModbusTCPMaster_GAT1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(889, "Modbus TCP Master", "Gateway IP", 1, When{.ticked = "CB_ModbusTCPMaster_En_GAT"})).Stored(Store::U8),
    Key_Def{7, pargen_key::Modbus_TCP_Master_GAT2, "E_ModbusTCPMaster_GAT2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(890, "Modbus TCP Master", "Gateway IP", 2, When{.ticked = "CB_ModbusTCPMaster_En_GAT"})).Stored(Store::U8),
    Key_Def{7, pargen_key::Modbus_TCP_Master_GAT3, "E_ModbusTCPMaster_GAT3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(891, "Modbus TCP Master", "Gateway IP", 3, When{.ticked = "CB_ModbusTCPMaster_En_GAT"})).Stored(Store::U8),
    Key_Def{7, pargen_key::Modbus_TCP_Master_GAT4, "E_ModbusTCPMaster_GAT4", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Octet(892, "Modbus TCP Master", "Gateway IP", 4, When{.ticked = "CB_ModbusTCPMaster_En_GAT"})).Stored(Store::U8),
    {7, pargen_key::Modbus_TCP_Master_EN_GAT, "CB_ModbusTCPMaster_En_GAT", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{7, pargen_key::Modbus_TCP_Master_TimeOut, "E_ModbusTCPMaster_TimeOut", Ctl::Edit, Enc::Text, "1000", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 100000, 893, "Error Modbus TCP Master!! TimeOut must be between 0 and 100000ms")).Stored(Store::U32),
    Key_Def{7, pargen_key::Modbus_TCP_Master_Cyclic, "E_ModbusTCPMaster_CyclicDelay", Ctl::Edit, Enc::Text, "100", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 10000, 894, "Error Modbus TCP Master!! Cyclic Delay must be between 0 and 10000ms")).Stored(Store::U32),
    Key_Def{8, pargen_key::Modbus_TCP_Slave_IP1, "E_ModbusTCPSlave_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(895, "Modbus TCP Slave", "IP Address", 1, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{8, pargen_key::Modbus_TCP_Slave_IP2, "E_ModbusTCPSlave_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(896, "Modbus TCP Slave", "IP Address", 2, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{8, pargen_key::Modbus_TCP_Slave_IP3, "E_ModbusTCPSlave_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(897, "Modbus TCP Slave", "IP Address", 3, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{8, pargen_key::Modbus_TCP_Slave_IP4, "E_ModbusTCPSlave_IP4", Ctl::Edit, Enc::Text, "5", nullptr, Flag::None, Val::Int}
        .Checked(Octet(898, "Modbus TCP Slave", "IP Address", 4, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{8, pargen_key::Modbus_TCP_Slave_SM1, "E_ModbusTCPSlave_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(899, "Modbus TCP Slave", "SubNet Mask", 1, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{8, pargen_key::Modbus_TCP_Slave_SM2, "E_ModbusTCPSlave_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(900, "Modbus TCP Slave", "SubNet Mask", 2, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{8, pargen_key::Modbus_TCP_Slave_SM3, "E_ModbusTCPSlave_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(901, "Modbus TCP Slave", "SubNet Mask", 3, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{8, pargen_key::Modbus_TCP_Slave_SM4, "E_ModbusTCPSlave_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(902, "Modbus TCP Slave", "SubNet Mask", 4, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{8, pargen_key::Modbus_TCP_Slave_GAT1, "E_ModbusTCPSlave_GAT1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(903, "Modbus TCP Slave", "Gateway IP", 1, When{.panel_shown = true, .ticked = "CB_ModbusTCPSlave_En_GAT"})).Stored(Store::U8),
    Key_Def{8, pargen_key::Modbus_TCP_Slave_GAT2, "E_ModbusTCPSlave_GAT2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(904, "Modbus TCP Slave", "Gateway IP", 2, When{.panel_shown = true, .ticked = "CB_ModbusTCPSlave_En_GAT"})).Stored(Store::U8),
    Key_Def{8, pargen_key::Modbus_TCP_Slave_GAT3, "E_ModbusTCPSlave_GAT3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(905, "Modbus TCP Slave", "Gateway IP", 3, When{.panel_shown = true, .ticked = "CB_ModbusTCPSlave_En_GAT"})).Stored(Store::U8),
    Key_Def{8, pargen_key::Modbus_TCP_Slave_GAT4, "E_ModbusTCPSlave_GAT4", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Octet(906, "Modbus TCP Slave", "Gateway IP", 4, When{.panel_shown = true, .ticked = "CB_ModbusTCPSlave_En_GAT"})).Stored(Store::U8),
    {8, pargen_key::Modbus_TCP_Slave_EN_GAT, "CB_ModbusTCPSlave_En_GAT", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{8, pargen_key::Modbus_TCP_Slave_Port, "E_ModbusTCPSlave_Port", Ctl::Edit, Enc::Text, "502", nullptr, Flag::None, Val::Int}
        .Checked(Port({10000}, 907, "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000", When{.panel_shown = true})).Stored(Store::U16),
    // The image sets its flag only for a "0": a missing element reads as ticked.
    Key_Def{8, pargen_key::Modbus_TCP_Slave_Read_Input_Register, "CB_ModbusTCPSlave_ReadInput", Ctl::Check, Enc::Check, "0", nullptr, Flag::None}.Block_Default("1"),
    Key_Def{9, pargen_key::BACnet_Master_Type, "CB_BACnet_Master_Type", Ctl::List, Enc::Index, "0", &kBACnetTypes, Flag::Unselected_Read}.Stored(Store::Code),
    Key_Def{9, pargen_key::BACnet_Master_IP1, "E_BACnet_IP_Master_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(908, "BACnet", "IP Address", 1, When{.list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_IP2, "E_BACnet_IP_Master_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(909, "BACnet", "IP Address", 2, When{.list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_IP3, "E_BACnet_IP_Master_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(910, "BACnet", "IP Address", 3, When{.list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_IP4, "E_BACnet_IP_Master_IP4", Ctl::Edit, Enc::Text, "10", nullptr, Flag::None, Val::Int}
        .Checked(Octet(911, "BACnet", "IP Address", 4, When{.list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_SM1, "E_BACnet_IP_Master_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(912, "BACnet", "SubNet Mask", 1, When{.list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_SM2, "E_BACnet_IP_Master_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(913, "BACnet", "SubNet Mask", 2, When{.list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_SM3, "E_BACnet_IP_Master_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(914, "BACnet", "SubNet Mask", 3, When{.list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_SM4, "E_BACnet_IP_Master_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(915, "BACnet", "SubNet Mask", 4, When{.list = "CB_BACnet_Master_Type"})),
    {9, pargen_key::BACnet_Master_EN_GAT, "CB_BACnet_IP_Master_GAT", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{9, pargen_key::BACnet_Master_GAT1, "E_BACnet_IP_Master_GAT1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(916, "BACnet", "Gateway IP", 1, When{.ticked = "CB_BACnet_IP_Master_GAT", .list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_GAT2, "E_BACnet_IP_Master_GAT2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(917, "BACnet", "Gateway IP", 2, When{.ticked = "CB_BACnet_IP_Master_GAT", .list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_GAT3, "E_BACnet_IP_Master_GAT3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(918, "BACnet", "Gateway IP", 3, When{.ticked = "CB_BACnet_IP_Master_GAT", .list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_GAT4, "E_BACnet_IP_Master_GAT4", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Octet(919, "BACnet", "Gateway IP", 4, When{.ticked = "CB_BACnet_IP_Master_GAT", .list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_Port, "E_BACnet_IP_Master_Port", Ctl::Edit, Enc::Text, "47808", nullptr, Flag::None, Val::Int}
        .Checked(Port({10000}, 920, "Error BACnet!! PORT must be between 0 and 65535 and different from 10000", When{.list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_IP_Device_Name, "E_BACnet_IP_Master_Device_Name", Ctl::Edit, Enc::Text, "devicename1", nullptr, Flag::None}.Typed(Typing{.max_length = 15, .lower_case = true})
        .Checked(Name(921, kBACnetName, When{.list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_Dev_Instance, "E_BACnet_IP_Master_Device_Identifier", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 4194303, 926, kBACnetInstance, When{.list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_TimeOut_Polling, "E_BACnet_IP_Master_TimeOut_Polling", Ctl::Edit, Enc::Text, "2000", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 1000000000, 922, "Error BACnet!! TimeOut Polling must be between 0 and 1000000000 ms", When{.list = "CB_BACnet_Master_Type"})),
    Key_Def{9, pargen_key::BACnet_Master_Ser_Baud, "CB_BACnet_MSTP_Master_Baudrate", Ctl::List, Enc::Index, "0", &kMSTPRates, Flag::None}.Coded(kMSTPRateCodes, 9600),
    {9, pargen_key::BACnet_Master_Ser_Par, "CB_BACnet_MSTP_Master_Parity", Ctl::List, Enc::Index, "0", &kParities, Flag::None},
    Key_Def{9, pargen_key::BACnet_Master_Ser_Device_Name, "E_BACnet_MSTP_Master_Device_Name", Ctl::Edit, Enc::Text, "devicename1", nullptr, Flag::None}.Typed(Typing{.max_length = 15, .lower_case = true})
        .Checked(Name(921, kBACnetName, When{.list = "CB_BACnet_Master_Type", .list_differs = true})),
    Key_Def{9, pargen_key::BACnet_Master_Ser_MAC_Address, "E_BACnet_MSTP_Master_MAC_Address", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 127, 923, kBACnetMAC, When{.list = "CB_BACnet_Master_Type", .list_differs = true})),
    Key_Def{9, pargen_key::BACnet_Master_Ser_Max_Master, "E_BACnet_MSTP_Master_Max_Master", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}.Typed(Typing{.max_length = 15, .lower_case = true})
        .Checked(Range(1, 127, 924, kBACnetMaxMaster, When{.list = "CB_BACnet_Master_Type", .list_differs = true})),
    Key_Def{9, pargen_key::BACnet_Master_Ser_Max_Info_Frames, "E_BACnet_MSTP_Master_Max_Info_Frame", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Range(1, 100, 925, kBACnetInfoFrames, When{.list = "CB_BACnet_Master_Type", .list_differs = true})),
    Key_Def{9, pargen_key::BACnet_Master_Ser_Dev_Instance, "E_BACnet_MSTP_Master_Device_Instance", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}.Typed(Typing{.max_length = 15, .lower_case = true})
        .Checked(Range(0, 4194303, 926, kBACnetInstance, When{.list = "CB_BACnet_Master_Type", .list_differs = true})),
    Key_Def{10, pargen_key::BACnet_Type, "CB_BACnet_Slave_Type", Ctl::List, Enc::Index, "0", &kBACnetTypes, Flag::Unselected_Read}.Stored(Store::Code),
    Key_Def{10, pargen_key::BACnet_IP1, "E_BACnet_IP_Slave_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(927, "BACnet", "IP Address", 1, When{.list = "CB_BACnet_Slave_Type"})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_IP2, "E_BACnet_IP_Slave_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(928, "BACnet", "IP Address", 2, When{.list = "CB_BACnet_Slave_Type"})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_IP3, "E_BACnet_IP_Slave_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(929, "BACnet", "IP Address", 3, When{.list = "CB_BACnet_Slave_Type"})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_IP4, "E_BACnet_IP_Slave_IP4", Ctl::Edit, Enc::Text, "5", nullptr, Flag::None, Val::Int}
        .Checked(Octet(930, "BACnet", "IP Address", 4, When{.list = "CB_BACnet_Slave_Type"})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_SM1, "E_BACnet_IP_Slave_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(931, "BACnet", "SubNet Mask", 1, When{.list = "CB_BACnet_Slave_Type"})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_SM2, "E_BACnet_IP_Slave_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(932, "BACnet", "SubNet Mask", 2, When{.list = "CB_BACnet_Slave_Type"})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_SM3, "E_BACnet_IP_Slave_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(933, "BACnet", "SubNet Mask", 3, When{.list = "CB_BACnet_Slave_Type"})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_SM4, "E_BACnet_IP_Slave_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(934, "BACnet", "SubNet Mask", 4, When{.list = "CB_BACnet_Slave_Type"})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_GAT1, "E_BACnet_IP_Slave_GAT1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(935, "BACnet", "Gateway IP", 1, When{.ticked = "CB_BACnet_IP_Slave_GAT", .list = "CB_BACnet_Slave_Type"})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_GAT2, "E_BACnet_IP_Slave_GAT2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(936, "BACnet", "Gateway IP", 2, When{.ticked = "CB_BACnet_IP_Slave_GAT", .list = "CB_BACnet_Slave_Type"})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_GAT3, "E_BACnet_IP_Slave_GAT3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(937, "BACnet", "Gateway IP", 3, When{.ticked = "CB_BACnet_IP_Slave_GAT", .list = "CB_BACnet_Slave_Type"})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_GAT4, "E_BACnet_IP_Slave_GAT4", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Octet(938, "BACnet", "Gateway IP", 4, When{.ticked = "CB_BACnet_IP_Slave_GAT", .list = "CB_BACnet_Slave_Type"})).Stored(Store::U8),
    {10, pargen_key::BACnet_EN_GAT, "CB_BACnet_IP_Slave_GAT", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{10, pargen_key::BACnet_PORT, "E_BACnet_IP_Slave_Port", Ctl::Edit, Enc::Text, "47808", nullptr, Flag::None, Val::Int}
        .Checked(Port({10000, 10001}, 939, "Error BACnet!! PORT must be between 0 and 65535, and different from 10000 and 10001", When{.list = "CB_BACnet_Slave_Type"})).Stored(Store::U16),
    Key_Def{10, pargen_key::BACnet_NAME_STA, "E_BACnet_IP_Slave_Device_Name", Ctl::Edit, Enc::Text, "devicename1", nullptr, Flag::None}.Typed(Typing{.max_length = 15, .lower_case = true})
        .Checked(Name(940, kBACnetName, When{.list = "CB_BACnet_Slave_Type"})),
    Key_Def{10, pargen_key::BACnet_DEV_IDE, "E_BACnet_IP_Slave_Device_Identifier", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 4194303, 941, "Error BACnet!! Device Identifier must be between 0 and 4194303", When{.list = "CB_BACnet_Slave_Type"})).Stored(Store::U32),
    Key_Def{10, pargen_key::BACnet_Ser_Baudrate, "CB_BACnet_MSTP_Slave_Baudrate", Ctl::List, Enc::Index, "3", &kMSTPRates, Flag::None}.Coded(kMSTPRateCodes, 9600).Block_Default("5").Stored(Store::U32),
    Key_Def{10, pargen_key::BACnet_Ser_Parity, "CB_BACnet_MSTP_Slave_Parity", Ctl::List, Enc::Index, "0", &kParities, Flag::None}.Coded(kMSTPParityCodes)
        .Checked(Domain_When(When{.list = "CB_BACnet_Slave_Type", .list_differs = true})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_Ser_ID, "E_BACnet_MSTP_Slave_MAC_Address", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 127, 942, kBACnetMAC, When{.list = "CB_BACnet_Slave_Type", .list_differs = true})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_Ser_NAME_STA, "E_BACnet_MSTP_Slave_Device_Name", Ctl::Edit, Enc::Text, "devicename1", nullptr, Flag::None}.Typed(Typing{.max_length = 15, .lower_case = true})
        .Checked(Name(940, kBACnetName, When{.list = "CB_BACnet_Slave_Type", .list_differs = true})),
    Key_Def{10, pargen_key::BACnet_Ser_Max_Master, "E_BACnet_MSTP_Slave_Max_Master", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}.Typed(Typing{.max_length = 15, .lower_case = true})
        .Checked(Range(1, 127, 943, kBACnetMaxMaster, When{.list = "CB_BACnet_Slave_Type", .list_differs = true})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_Ser_Max_Info_Frames, "E_BACnet_MSTP_Slave_Max_Info_Frame", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Range(1, 100, 944, kBACnetInfoFrames, When{.list = "CB_BACnet_Slave_Type", .list_differs = true})).Stored(Store::U8),
    Key_Def{10, pargen_key::BACnet_Ser_DEV_IDE, "E_BACnet_MSTP_Slave_Device_Instance", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}.Typed(Typing{.max_length = 15, .lower_case = true}).Block_Default("0")
        .Checked(Range(0, 4194303, 945, kBACnetInstance, When{.list = "CB_BACnet_Slave_Type", .list_differs = true})).Stored(Store::U32),
    Key_Def{10, pargen_key::BACnet_Ser_Network, "E_BACnet_MSTP_Slave_Network", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Range(1, 65534, 946, "Error BACnet!! Network must be between 1 and 65534", When{.list = "CB_BACnet_Slave_Type", .list_differs = true})).Stored(Store::U16),
    {10, pargen_key::BACnet_Desc_Chars_Limit, "CB_BACnet_Slave_Desc_32_Chars", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    {10, pargen_key::BACnet_EN_BBMD, "CB_BACnet_Slave_Enable_BBMD", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    {10, pargen_key::BACnet_EN_FDR, "CB_BACnet_Slave_Enable_Accept_FDR", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{11, pargen_key::CAN_BAUDRATE, "CB_CAN_Baudrate", Ctl::List, Enc::Index, "9", &kCANRates, Flag::None}.Coded(kCANRateCodes, 1000000).Stored(Store::U32),
    Key_Def{12, pargen_key::CANopen_IDDev, "E_CANopen_IDDevice", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Range(1, 127, 947, "Error CANopen!! ID Device must be between 1 and 127")).Stored(Store::U32),
    Key_Def{12, pargen_key::CANopen_BAUDRATE, "CB_CANopen_Baudrate", Ctl::List, Enc::Index, "5", &kCANopenRates, Flag::None}.Coded(kCANopenRateCodes, 1000000).Block_Default("8").Stored(Store::U32),
    {12, pargen_key::CANopen_Set_Operational, "CB_CANopen_SetOpe", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    {12, pargen_key::CANopen_Network_Start, "CB_CANopen_NetOpe", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    // The image reads the delay whether or not the network start is ticked, so
    // the window checks it always.
    Key_Def{12, pargen_key::CANopen_Delay, "E_CANopen_NetOpe_Delay", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}.Block_Default("10")
        .Checked(Range(0, 255, 948, "Error CANopen!! Delay must be between 0 and 255")).Stored(Store::U32, 1000),
    Key_Def{12, pargen_key::CANopen_SDO_TimeOut, "E_CANopen_SDO_Timeout", Ctl::Edit, Enc::Text, "10000", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 100000, 949, "Error CANopen!! SDO Client TimeOut must be between 0 and 100000")).Stored(Store::U32),
    Key_Def{13, pargen_key::DNETM_ID_DEV, "E_DeviceNet_Master_IDDevice", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 63, 950, "Error DeviceNet Master!! ID Device must be between 0 and 63")),
    Key_Def{13, pargen_key::DNETM_BAUDRATE, "CB_DeviceNet_Master_Baudrate", Ctl::List, Enc::Index, "2", &kDeviceNetRates, Flag::None}.Coded(kDeviceNetRateCodes, 500000),
    Key_Def{14, pargen_key::DNETS_ID_DEV, "E_DeviceNet_Slave_IDDevice", Ctl::Edit, Enc::Text, "10", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 63, 951, "Error DeviceNet Slave!! ID Device must be between 0 and 63")).Stored(Store::U32),
    Key_Def{14, pargen_key::DNETS_BAUDRATE, "CB_DeviceNet_Slave_Baudrate", Ctl::List, Enc::Index, "2", &kDeviceNetRates, Flag::None}.Coded(kDeviceNetRateCodes, 500000).Stored(Store::U32),
    Key_Def{14, pargen_key::DNETS_NB_IN, "E_DeviceNet_Slave_NumByteIn", Ctl::Edit, Enc::Text, "455", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 455, 952, "Error DeviceNet Slave!! Number Bytes Input must be between 0 and 455")).Stored(Store::U32),
    Key_Def{14, pargen_key::DNETS_NB_OUT, "E_DeviceNet_Slave_NumByteOut", Ctl::Edit, Enc::Text, "455", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 455, 953, "Error DeviceNet Slave!! Number Bytes Output must be between 0 and 455")).Stored(Store::U32),
    Key_Def{15, pargen_key::EtherNetIP_IP1, "E_EtherNetIP_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(954, "EtherNet/IP", "IP Address", 1, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{15, pargen_key::EtherNetIP_IP2, "E_EtherNetIP_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(955, "EtherNet/IP", "IP Address", 2, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{15, pargen_key::EtherNetIP_IP3, "E_EtherNetIP_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(956, "EtherNet/IP", "IP Address", 3, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{15, pargen_key::EtherNetIP_IP4, "E_EtherNetIP_IP4", Ctl::Edit, Enc::Text, "5", nullptr, Flag::None, Val::Int}
        .Checked(Octet(957, "EtherNet/IP", "IP Address", 4, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{15, pargen_key::EtherNetIP_SM1, "E_EtherNetIP_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(958, "EtherNet/IP", "SubNet Mask", 1, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{15, pargen_key::EtherNetIP_SM2, "E_EtherNetIP_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(959, "EtherNet/IP", "SubNet Mask", 2, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{15, pargen_key::EtherNetIP_SM3, "E_EtherNetIP_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(960, "EtherNet/IP", "SubNet Mask", 3, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{15, pargen_key::EtherNetIP_SM4, "E_EtherNetIP_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(961, "EtherNet/IP", "SubNet Mask", 4, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{15, pargen_key::EtherNetIP_GAT1, "E_EtherNetIP_GAT1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(962, "EtherNet/IP", "Gateway IP", 1, When{.panel_shown = true, .ticked = "CB_EtherNetIP_GAT"})).Stored(Store::U8),
    Key_Def{15, pargen_key::EtherNetIP_GAT2, "E_EtherNetIP_GAT2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(963, "EtherNet/IP", "Gateway IP", 2, When{.panel_shown = true, .ticked = "CB_EtherNetIP_GAT"})).Stored(Store::U8),
    Key_Def{15, pargen_key::EtherNetIP_GAT3, "E_EtherNetIP_GAT3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(964, "EtherNet/IP", "Gateway IP", 3, When{.panel_shown = true, .ticked = "CB_EtherNetIP_GAT"})).Stored(Store::U8),
    Key_Def{15, pargen_key::EtherNetIP_GAT4, "E_EtherNetIP_GAT4", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Octet(965, "EtherNet/IP", "Gateway IP", 4, When{.panel_shown = true, .ticked = "CB_EtherNetIP_GAT"})).Stored(Store::U8),
    {15, pargen_key::EtherNetIP_EN_GAT, "CB_EtherNetIP_GAT", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{15, pargen_key::EtherNetIP_NB_Input, "E_EtherNetIP_NByte_In", Ctl::Edit, Enc::Text, "496", nullptr, Flag::None, Val::Int}
        .Checked(Range_Num(0, 496, 967, "Error EtherNet/IP!! Number Byte Input must be between 0 and ", When{.panel_shown = true})).Stored(Store::U32),
    Key_Def{15, pargen_key::EtherNetIP_NB_Output, "E_EtherNetIP_NByte_Out", Ctl::Edit, Enc::Text, "496", nullptr, Flag::None, Val::Int}
        .Checked(Range_Num(0, 496, 968, "Error EtherNet/IP!! Number Byte Output must be between 0 and ", When{.panel_shown = true})).Stored(Store::U32),
    Key_Def{16, pargen_key::J1939_BAUDRATE, "CB_J1939_Baudrate", Ctl::List, Enc::Index, "6", &kCANRates, Flag::None}.Coded(kCANRateCodes, 250000).Stored(Store::U32),
    Key_Def{16, pargen_key::J1939_TIMEOUT, "E_J1939_TimeOut", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 100000, 970, "Error J1939!! TimeOut must be between 0 and 100000s")).Stored(Store::U32, 1000),
    {16, pargen_key::J1939_PEER_TO_PEER, "CB_J1939_Enable_Peer_To_Peer", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{16, pargen_key::J1939_Device_ID, "E_J1939_ID_Device", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 255, 971, "Error J1939!! Device ID J1939 must be between 0 and 255")).Stored(Store::U32),
    {17, pargen_key::MQTT_Server_URL, "E_MQTT_Server", Ctl::Edit, Enc::Text, "", nullptr, Flag::None},
    Key_Def{17, pargen_key::MQTT_Server_Port, "E_MQTT_Server_Port", Ctl::Edit, Enc::Text, "1883", nullptr, Flag::None, Val::Int}
        .Checked(Field64(0, 65535, 5620, "Error MQTT!! Server Port must be between 0 and 65535", When{.panel_shown = true})).Stored(Store::U16),
    {17, pargen_key::MQTT_Client_ID, "E_MQTT_Client_ID", Ctl::Edit, Enc::Text, "", nullptr, Flag::None},
    Key_Def{17, pargen_key::MQTT_Keep_Alive, "E_MQTT_Keep_Alive", Ctl::Edit, Enc::Text, "", nullptr, Flag::None, Val::Int}.Block_Default("0")
        .Checked(Field64(0, 65535, 5621, "Error MQTT!! Keep Alive must be between 0 and 65535 seconds", When{.panel_shown = true})).Stored(Store::U16),
    Key_Def{17, pargen_key::MQTT_Clean_Session, "CB_MQTT_Clean_Session", Ctl::Check, Enc::Check, "0", nullptr, Flag::None}.Stored(Store::U8),
    Key_Def{17, pargen_key::MQTT_WillFlag, "CB_MQTT_WillFlag", Ctl::Check, Enc::Check, "0", nullptr, Flag::None}.Stored(Store::U8),
    {17, pargen_key::MQTT_Will_Topic_Name, "E_MQTT_Will_TopicName", Ctl::Edit, Enc::Text, "", nullptr, Flag::None},
    {17, pargen_key::MQTT_Will_Message, "E_MQTT_Will_Message", Ctl::Edit, Enc::Text, "", nullptr, Flag::None},
    Key_Def{17, pargen_key::MQTT_Will_Retained, "CB_MQTT_Will_Retained", Ctl::Check, Enc::Check, "0", nullptr, Flag::None}.Stored(Store::U8),
    Key_Def{17, pargen_key::MQTT_Will_QoS, "CB_MQTT_Will_QoS", Ctl::List, Enc::Index, "0", &kQoS, Flag::None}.Stored(Store::U8),
    Key_Def{17, pargen_key::MQTT_PublishTopicConnection, "CB_MQTT_PublishTopicConnection", Ctl::Check, Enc::Check, "0", nullptr, Flag::None}.Stored(Store::U8),
    {17, pargen_key::MQTT_Connection_Topic_Name, "E_MQTT_Connection_TopicName", Ctl::Edit, Enc::Text, "", nullptr, Flag::None},
    {17, pargen_key::MQTT_Connection_Message, "E_MQTT_Connection_Message", Ctl::Edit, Enc::Text, "", nullptr, Flag::None},
    Key_Def{17, pargen_key::MQTT_Connection_Retained, "CB_MQTT_Connection_Retained", Ctl::Check, Enc::Check, "0", nullptr, Flag::None}.Stored(Store::U8),
    {17, pargen_key::MQTT_Username, "E_MQTT_Username", Ctl::Edit, Enc::Text, "", nullptr, Flag::None},
    Key_Def{17, pargen_key::MQTT_Password, "E_MQTT_Password", Ctl::Rich_Edit, Enc::Text, "", nullptr, Flag::None}.Typed(Typing{.secret = true}),
    // Always hidden by the window, yet stored whole in the image: checked like
    // the other hidden fields the image reads.
    Key_Def{17, pargen_key::MQTT_ASync_Send_Time, "E_MQTT_ASync_Send_Time", Ctl::Edit, Enc::Text, "10", nullptr, Flag::None, Val::Int}
        .Checked(Field64(0, 4294967295LL, 5622, "Error MQTT!! Send Time must be between 0 and 4294967295 seconds", When{.panel_shown = true})).Stored(Store::U32),
    {18, pargen_key::WiFi_Type, "CB_WiFi_Type", Ctl::List, Enc::Index, "0", &kWiFiTypes, Flag::None},
    {18, pargen_key::WiFi_IP_Auto, "CB_WiFi_IP_Auto", Ctl::Check, Enc::Check_Int1, "0", nullptr, Flag::None},
    Key_Def{18, pargen_key::WiFi_IP1, "E_WiFi_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(972, "WiFi", "IP Address", 1, When{.form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_IP2, "E_WiFi_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(973, "WiFi", "IP Address", 2, When{.form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_IP3, "E_WiFi_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(974, "WiFi", "IP Address", 3, When{.form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_IP4, "E_WiFi_IP4", Ctl::Edit, Enc::Text, "11", nullptr, Flag::None, Val::Int}
        .Checked(Octet(975, "WiFi", "IP Address", 4, When{.form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_SM1, "E_WiFi_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(976, "WiFi", "SubNet Mask", 1, When{.form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_SM2, "E_WiFi_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(977, "WiFi", "SubNet Mask", 2, When{.form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_SM3, "E_WiFi_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(978, "WiFi", "SubNet Mask", 3, When{.form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_SM4, "E_WiFi_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(979, "WiFi", "SubNet Mask", 4, When{.form_rule = WiFi_Static_Address})),
    {18, pargen_key::WiFi_EN_Gateway, "CB_WiFi_En_Gat", Ctl::Check, Enc::Check_Int1, "0", nullptr, Flag::None},
    Key_Def{18, pargen_key::WiFi_GAT1, "E_WiFi_GAT1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(980, "WiFi", "Gateway IP", 1, When{.ticked = "CB_WiFi_En_Gat", .form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_GAT2, "E_WiFi_GAT2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(981, "WiFi", "Gateway IP", 2, When{.ticked = "CB_WiFi_En_Gat", .form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_GAT3, "E_WiFi_GAT3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(982, "WiFi", "Gateway IP", 3, When{.ticked = "CB_WiFi_En_Gat", .form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_GAT4, "E_WiFi_GAT4", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Octet(983, "WiFi", "Gateway IP", 4, When{.ticked = "CB_WiFi_En_Gat", .form_rule = WiFi_Static_Address})),
    {18, pargen_key::WiFi_EN_DNS, "CB_WiFi_En_DNS", Ctl::Check, Enc::Check_Int1, "0", nullptr, Flag::None},
    Key_Def{18, pargen_key::WiFi_DNS1, "E_WiFi_DNS1", Ctl::Edit, Enc::Text, kPrimaryDNS[0], nullptr, Flag::None, Val::Int}
        .Checked(Octet(984, "WiFi", "DNS", 1, When{.ticked = "CB_WiFi_En_DNS", .form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_DNS2, "E_WiFi_DNS2", Ctl::Edit, Enc::Text, kPrimaryDNS[1], nullptr, Flag::None, Val::Int}
        .Checked(Octet(985, "WiFi", "DNS", 2, When{.ticked = "CB_WiFi_En_DNS", .form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_DNS3, "E_WiFi_DNS3", Ctl::Edit, Enc::Text, kPrimaryDNS[2], nullptr, Flag::None, Val::Int}
        .Checked(Octet(986, "WiFi", "DNS", 3, When{.ticked = "CB_WiFi_En_DNS", .form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_DNS4, "E_WiFi_DNS4", Ctl::Edit, Enc::Text, kPrimaryDNS[3], nullptr, Flag::None, Val::Int}
        .Checked(Octet(987, "WiFi", "DNS", 4, When{.ticked = "CB_WiFi_En_DNS", .form_rule = WiFi_Static_Address})),
    Key_Def{18, pargen_key::WiFi_Port, "E_WiFi_Port", Ctl::Edit, Enc::Text, "502", nullptr, Flag::None, Val::Int}
        .Checked(Port({10000}, 988, "Error WiFi!! PORT must be between 0 and 65535 or equal to 10000")),
    {18, pargen_key::WiFi_EN_WPS, "CB_WiFi_En_WPS", Ctl::Check, Enc::Check_Int1, "0", nullptr, Flag::None},
    {18, pargen_key::WiFi_SSID, "E_WiFi_SSID", Ctl::Edit, Enc::Text, "", nullptr, Flag::None},
    Key_Def{18, pargen_key::WiFi_PWD, "E_WiFi_Password", Ctl::Edit, Enc::Text, "", nullptr, Flag::None}.Typed(Typing{.secret = true}),
    {18, pargen_key::WiFi_Secure_Type, "CB_WiFi_Secure_Type", Ctl::List, Enc::Index, "0", &kWiFiSecure, Flag::None},
    {18, pargen_key::WiFi_EN_DHCP, "CB_WiFi_En_DHCP", Ctl::Check, Enc::Check_Int1, "0", nullptr, Flag::None},
    Key_Def{18, pargen_key::WiFi_DHCP_First_IP1, "E_WiFi_DHCP_First_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(989, "WiFi", "DHCP First IP Address", 1, When{.form_rule = WiFi_DHCP})),
    Key_Def{18, pargen_key::WiFi_DHCP_First_IP2, "E_WiFi_DHCP_First_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(990, "WiFi", "DHCP First IP Address", 2, When{.form_rule = WiFi_DHCP})),
    Key_Def{18, pargen_key::WiFi_DHCP_First_IP3, "E_WiFi_DHCP_First_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(991, "WiFi", "DHCP First IP Address", 3, When{.form_rule = WiFi_DHCP})),
    Key_Def{18, pargen_key::WiFi_DHCP_First_IP4, "E_WiFi_DHCP_First_IP4", Ctl::Edit, Enc::Text, "200", nullptr, Flag::None, Val::Int}
        .Checked(Octet(992, "WiFi", "DHCP First IP Address", 4, When{.form_rule = WiFi_DHCP})),
    Key_Def{18, pargen_key::WiFi_DHCP_SM1, "E_WiFi_DHCP_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(993, "WiFi", "DHCP SubNet Mask", 1, When{.form_rule = WiFi_DHCP})),
    Key_Def{18, pargen_key::WiFi_DHCP_SM2, "E_WiFi_DHCP_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(994, "WiFi", "DHCP SubNet Mask", 2, When{.form_rule = WiFi_DHCP})),
    Key_Def{18, pargen_key::WiFi_DHCP_SM3, "E_WiFi_DHCP_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(995, "WiFi", "DHCP SubNet Mask", 3, When{.form_rule = WiFi_DHCP})),
    Key_Def{18, pargen_key::WiFi_DHCP_SM4, "E_WiFi_DHCP_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(996, "WiFi", "DHCP SubNet Mask", 4, When{.form_rule = WiFi_DHCP})),
    Key_Def{18, pargen_key::WiFi_Lease_Time, "E_WiFi_Lease_Time", Ctl::Edit, Enc::Text, "86400", nullptr, Flag::None, Val::Int}
        .Checked(Range(1, 99999999, 997, "Error WiFi!! Lease Time must be between 1 and 99999999 seconds", When{.form_rule = WiFi_DHCP})),
    {18, pargen_key::WiFi_Name, "E_WiFi_Name", Ctl::Edit, Enc::Text, "", nullptr, Flag::None},
    {18, pargen_key::WiFi_Max_Client, "CB_WiFi_Max_Client", Ctl::List, Enc::Index, "0", &kWiFiMaxClient, Flag::None},
    {18, pargen_key::WiFi_Channel, "CB_WiFi_Channel", Ctl::List, Enc::Index, "1", &kWiFiChannel, Flag::None},
    Key_Def{19, pargen_key::TLS_Enable, "CB_TLS_Enable", Ctl::Check, Enc::Check_Int1, "0", nullptr, Flag::None}.Stored(Store::U32),
    Key_Def{19, pargen_key::TLS_En_Server_Auth, "CB_TLS_En_Server_Auth", Ctl::Check, Enc::Check_Int1, "0", nullptr, Flag::None}.Stored(Store::U32),
    {19, pargen_key::TLS_Server_Auth_Certificate, "E_TLS_Server_Cert", Ctl::Rich_Edit, Enc::Text, "", nullptr, Flag::None},
    Key_Def{19, pargen_key::TLS_En_Client_Auth, "CB_TLS_En_Client_Auth", Ctl::Check, Enc::Check_Int1, "0", nullptr, Flag::None}.Stored(Store::U32),
    {19, pargen_key::TLS_Client_CA_Certificate, "E_TLS_CA_Cert", Ctl::Rich_Edit, Enc::Text, "", nullptr, Flag::None},
    {19, pargen_key::TLS_Client_Auth_Certificate, "E_TLS_Client_Cert", Ctl::Rich_Edit, Enc::Text, "", nullptr, Flag::None},
    {19, pargen_key::TLS_Client_Auth_Key, "E_TLS_Client_Cert_Key", Ctl::Rich_Edit, Enc::Text, "", nullptr, Flag::None},
    Key_Def{19, pargen_key::TLS_Client_Auth_Key_Password, "E_TLS_Client_Cert_Key_Pass", Ctl::Edit, Enc::Text, "", nullptr, Flag::None}.Typed(Typing{.secret = true}),
    {20, pargen_key::NTP_Server_URL, "E_NTP_Server_URL", Ctl::Edit, Enc::Text, "", nullptr, Flag::None},
    Key_Def{20, pargen_key::NTP_Poll_Time, "E_NTP_Poll_Time", Ctl::Edit, Enc::Text, "1000", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 10000000, 998, "Error NTP!! Poll Time must be between 0 and 10000000 seconds", When{.panel_shown = true})).Stored(Store::U32),
    Key_Def{21, pargen_key::NMEA2000_BAUDRATE, "CB_NMEA2000_Baudrate", Ctl::List, Enc::Index, "6", &kCANRates, Flag::None}.Coded(kCANRateCodes, 250000).Stored(Store::U32),
    Key_Def{21, pargen_key::NMEA2000_TIMEOUT, "E_NMEA2000_TimeOut", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Range(0, 100000, 999, "Error NMEA 2000!! TimeOut must be between 0 and 100000s")).Stored(Store::U32, 1000),
    {21, pargen_key::NMEA2000_PEER_TO_PEER, "CB_NMEA2000_Peer_To_Peer", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{22, pargen_key::PROFINET_IP1, "E_PROFINET_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1000, "PROFINET", "IP Address", 1, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{22, pargen_key::PROFINET_IP2, "E_PROFINET_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1001, "PROFINET", "IP Address", 2, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{22, pargen_key::PROFINET_IP3, "E_PROFINET_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1002, "PROFINET", "IP Address", 3, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{22, pargen_key::PROFINET_IP4, "E_PROFINET_IP4", Ctl::Edit, Enc::Text, "5", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1003, "PROFINET", "IP Address", 4, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{22, pargen_key::PROFINET_SM1, "E_PROFINET_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1004, "PROFINET", "SubNet Mask", 1, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{22, pargen_key::PROFINET_SM2, "E_PROFINET_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1005, "PROFINET", "SubNet Mask", 2, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{22, pargen_key::PROFINET_SM3, "E_PROFINET_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1006, "PROFINET", "SubNet Mask", 3, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{22, pargen_key::PROFINET_SM4, "E_PROFINET_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1007, "PROFINET", "SubNet Mask", 4, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{22, pargen_key::PROFINET_GAT1, "E_PROFINET_GAT1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1008, "PROFINET", "Gateway IP", 1, When{.panel_shown = true, .ticked = "CB_PROFINET_GAT"})).Stored(Store::U8),
    Key_Def{22, pargen_key::PROFINET_GAT2, "E_PROFINET_GAT2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1009, "PROFINET", "Gateway IP", 2, When{.panel_shown = true, .ticked = "CB_PROFINET_GAT"})).Stored(Store::U8),
    Key_Def{22, pargen_key::PROFINET_GAT3, "E_PROFINET_GAT3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1010, "PROFINET", "Gateway IP", 3, When{.panel_shown = true, .ticked = "CB_PROFINET_GAT"})).Stored(Store::U8),
    Key_Def{22, pargen_key::PROFINET_GAT4, "E_PROFINET_GAT4", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1011, "PROFINET", "Gateway IP", 4, When{.panel_shown = true, .ticked = "CB_PROFINET_GAT"})).Stored(Store::U8),
    {22, pargen_key::PROFINET_EN_GAT, "CB_PROFINET_GAT", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{22, pargen_key::PROFINET_PORT, "E_PROFINET_TunnelPort", Ctl::Edit, Enc::Text, "2000", nullptr, Flag::None, Val::Int}
        .Checked(Port({5000, 10000, 10001, 34962, 34963, 34964}, 1012, "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001", When{.panel_shown = true, .family = Family::Single_Protocol}, 1)).Stored(Store::U16),
    Key_Def{22, pargen_key::PROFINET_NAME_STA, "E_PROFINET_NameStation", Ctl::Edit, Enc::Text, "devicename1", nullptr, Flag::None}.Typed(Typing{.max_length = 15, .lower_case = true}),
    {22, pargen_key::PROFINET_ENABLE_DIAGNOSTIC, "CB_PROFINET_Diagnostic", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    // A missing address leaves diagnostics off: the field holds the address plus 1.
    Key_Def{22, pargen_key::PROFINET_DIAGNOSTIC_ADDRESS, "E_PROFINET_Diagnostic", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}.Block_Default("-1")
        .Checked(Range_Num(0, 8, 1015, "Error PROFINET!! Diagnosis Address must be between 0 and ", When{.panel_shown = true, .ticked = "CB_PROFINET_Diagnostic"}, "E_PROFINET_NByte_Out")).Stored(Store::U32),
    Key_Def{22, pargen_key::PROFINET_DIAGNOSTIC_TYPE, "CB_PROFINET_Diagnostic_Type", Ctl::List, Enc::Item_Text, "Standard", &kDiagTypes}.Stored(Store::Code),
    Key_Def{22, pargen_key::PROFINET_PLC_NB_IN, "E_PROFINET_PLC_NByte_In", Ctl::Edit, Enc::Text, "100", nullptr, Flag::Export_Only, Val::Int}
        .Checked(Range(0, 100, 4012, "Error PROFINET!! PLC Number Bytes Input must be between 0 and 100", When{.panel_shown = true, .shown = "CP_PLC", .ticked = "CB_PLC_Enable", .family = Family::Protocol_Choice})).Stored(Store::U32),
    Key_Def{22, pargen_key::PROFINET_PLC_NB_OUT, "E_PROFINET_PLC_NByte_Out", Ctl::Edit, Enc::Text, "100", nullptr, Flag::Export_Only, Val::Int}
        .Checked(Range(0, 100, 4013, "Error PROFINET!! PLC Number Bytes Output must be between 0 and 100", When{.panel_shown = true, .shown = "CP_PLC", .ticked = "CB_PLC_Enable", .family = Family::Protocol_Choice})).Stored(Store::U32),
    Key_Def{23, pargen_key::SNMP_Manager_IP1, "E_SNMP_Manager_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1016, "SNMP Manager", "IP Address", 1, When{})),
    Key_Def{23, pargen_key::SNMP_Manager_IP2, "E_SNMP_Manager_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1017, "SNMP Manager", "IP Address", 2, When{})),
    Key_Def{23, pargen_key::SNMP_Manager_IP3, "E_SNMP_Manager_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1018, "SNMP Manager", "IP Address", 3, When{})),
    Key_Def{23, pargen_key::SNMP_Manager_IP4, "E_SNMP_Manager_IP4", Ctl::Edit, Enc::Text, "10", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1019, "SNMP Manager", "IP Address", 4, When{})),
    Key_Def{23, pargen_key::SNMP_Manager_SM1, "E_SNMP_Manager_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1020, "SNMP Manager", "SubNet Mask", 1, When{})),
    Key_Def{23, pargen_key::SNMP_Manager_SM2, "E_SNMP_Manager_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1021, "SNMP Manager", "SubNet Mask", 2, When{})),
    Key_Def{23, pargen_key::SNMP_Manager_SM3, "E_SNMP_Manager_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1022, "SNMP Manager", "SubNet Mask", 3, When{})),
    Key_Def{23, pargen_key::SNMP_Manager_SM4, "E_SNMP_Manager_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1023, "SNMP Manager", "SubNet Mask", 4, When{})),
    Key_Def{23, pargen_key::SNMP_Manager_GAT1, "E_SNMP_Manager_GAT1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1024, "SNMP Manager", "Gateway IP", 1, When{.ticked = "CB_SNMP_Manager_GAT"})),
    Key_Def{23, pargen_key::SNMP_Manager_GAT2, "E_SNMP_Manager_GAT2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1025, "SNMP Manager", "Gateway IP", 2, When{.ticked = "CB_SNMP_Manager_GAT"})),
    Key_Def{23, pargen_key::SNMP_Manager_GAT3, "E_SNMP_Manager_GAT3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1026, "SNMP Manager", "Gateway IP", 3, When{.ticked = "CB_SNMP_Manager_GAT"})),
    Key_Def{23, pargen_key::SNMP_Manager_GAT4, "E_SNMP_Manager_GAT4", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1027, "SNMP Manager", "Gateway IP", 4, When{.ticked = "CB_SNMP_Manager_GAT"})),
    {23, pargen_key::SNMP_Manager_EN_GAT, "CB_SNMP_Manager_GAT", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{23, pargen_key::SNMP_Manager_Name_of_Station, "E_SNMP_Manager_NameStation", Ctl::Edit, Enc::Text, "devicename1", nullptr, Flag::None}.Typed(Typing{.max_length = 15, .lower_case = true}),
    Key_Def{24, pargen_key::SNMP_Agent_IP1, "E_SNMP_Agent_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1028, "SNMP Agent", "IP Address", 1, When{})).Stored(Store::U8),
    Key_Def{24, pargen_key::SNMP_Agent_IP2, "E_SNMP_Agent_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1029, "SNMP Agent", "IP Address", 2, When{})).Stored(Store::U8),
    Key_Def{24, pargen_key::SNMP_Agent_IP3, "E_SNMP_Agent_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1030, "SNMP Agent", "IP Address", 3, When{})).Stored(Store::U8),
    Key_Def{24, pargen_key::SNMP_Agent_IP4, "E_SNMP_Agent_IP4", Ctl::Edit, Enc::Text, "5", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1031, "SNMP Agent", "IP Address", 4, When{})).Stored(Store::U8),
    Key_Def{24, pargen_key::SNMP_Agent_SM1, "E_SNMP_Agent_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1032, "SNMP Agent", "SubNet Mask", 1, When{})).Stored(Store::U8),
    Key_Def{24, pargen_key::SNMP_Agent_SM2, "E_SNMP_Agent_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1033, "SNMP Agent", "SubNet Mask", 2, When{})).Stored(Store::U8),
    Key_Def{24, pargen_key::SNMP_Agent_SM3, "E_SNMP_Agent_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1034, "SNMP Agent", "SubNet Mask", 3, When{})).Stored(Store::U8),
    Key_Def{24, pargen_key::SNMP_Agent_SM4, "E_SNMP_Agent_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1035, "SNMP Agent", "SubNet Mask", 4, When{})).Stored(Store::U8),
    Key_Def{24, pargen_key::SNMP_Agent_GAT1, "E_SNMP_Agent_GAT1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1036, "SNMP Agent", "Gateway IP", 1, When{.ticked = "CB_SNMP_Agent_GAT"})).Stored(Store::U8),
    Key_Def{24, pargen_key::SNMP_Agent_GAT2, "E_SNMP_Agent_GAT2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1037, "SNMP Agent", "Gateway IP", 2, When{.ticked = "CB_SNMP_Agent_GAT"})).Stored(Store::U8),
    Key_Def{24, pargen_key::SNMP_Agent_GAT3, "E_SNMP_Agent_GAT3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1038, "SNMP Agent", "Gateway IP", 3, When{.ticked = "CB_SNMP_Agent_GAT"})).Stored(Store::U8),
    Key_Def{24, pargen_key::SNMP_Agent_GAT4, "E_SNMP_Agent_GAT4", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1039, "SNMP Agent", "Gateway IP", 4, When{.ticked = "CB_SNMP_Agent_GAT"})).Stored(Store::U8),
    {24, pargen_key::SNMP_Agent_EN_GAT, "CB_SNMP_Agent_GAT", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{24, pargen_key::SNMP_Agent_Name_of_Station, "E_SNMP_Agent_NameStation", Ctl::Edit, Enc::Text, "devicename1", nullptr, Flag::None}.Typed(Typing{.max_length = 15, .lower_case = true}),
    Key_Def{24, pargen_key::SNMP_Agent_Contact, "E_SNMP_Agent_Contact", Ctl::Edit, Enc::Text, "", nullptr, Flag::None}.Typed(Typing{.max_length = 16}),
    Key_Def{24, pargen_key::SNMP_Agent_Location, "E_SNMP_Agent_Location", Ctl::Edit, Enc::Text, "", nullptr, Flag::None}.Typed(Typing{.max_length = 16}),
    {24, pargen_key::SNMP_Agent_VERSION1, "CB_SNMP_Agent_Version1", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    {24, pargen_key::SNMP_Agent_VERSION2, "CB_SNMP_Agent_Version2", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    {24, pargen_key::SNMP_Agent_VERSION3, "CB_SNMP_Agent_Version3", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{24, pargen_key::SNMP_Agent_VER3_USER, "E_SNMP_Agent_User", Ctl::Edit, Enc::Text, "", nullptr, Flag::None}.Typed(Typing{.max_length = 19}),
    Key_Def{24, pargen_key::SNMP_Agent_VER3_SECURITY_LEVEL, "CB_SNMP_Agent_SecurityLevel", Ctl::List, Enc::Mode_Text, "0", &kSNMPSecLevels, Flag::None}.Mode_Index(Str_To_SNMP_Sec_Level).Stored(Store::Code),
    Key_Def{24, pargen_key::SNMP_Agent_VER3_AUTHORITY, "E_SNMP_Agent_Authority", Ctl::Edit, Enc::Text, "", nullptr, Flag::None}.Typed(Typing{.max_length = 15, .secret = true}),
    Key_Def{24, pargen_key::SNMP_Agent_VER3_AUTHORITY_MODE, "CB_SNMP_Agent_AuthorityMode", Ctl::List, Enc::Mode_Text, "0", &kSNMPAuth, Flag::None}.Mode_Index(Str_To_SNMP_Auth_Proto).Stored(Store::Code),
    Key_Def{24, pargen_key::SNMP_Agent_VER3_PRIVACY, "E_SNMP_Agent_Privacy", Ctl::Edit, Enc::Text, "", nullptr, Flag::None}.Typed(Typing{.max_length = 15, .secret = true}),
    Key_Def{24, pargen_key::SNMP_Agent_VER3_PRIVACY_MODE, "CB_SNMP_Agent_PrivacyMode", Ctl::List, Enc::Mode_Text, "0", &kSNMPPriv, Flag::None}.Mode_Index(Str_To_SNMP_Priv_Proto).Stored(Store::Code),
    Key_Def{25, pargen_key::EtherCAT_Slave_Revision_Number, "E_EtherCAT_Slave_Revision_Number", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}.Typed(Typing{.digits_only = true})
        .Checked(Range64(0, 4294967295LL, 1121, "Error EtherCAT Slave!! Revision Number must be between 0x00000000 and 0xFFFFFFFF", When{.panel_shown = true})).Stored(Store::U32),
    Key_Def{25, pargen_key::EtherCAT_Slave_Name, "E_EtherCAT_Slave_Name", Ctl::Edit, Enc::Text, "devicename1", nullptr, Flag::None}.Typed(Typing{.max_length = 15})
        .Checked(Not_Empty(1122, "Error EtherCAT Slave!! Slave Name cannot be empty", When{.panel_shown = true})),
    Key_Def{25, pargen_key::EtherCAT_Slave_Node_Address, "E_EtherCAT_Slave_Node_Address", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}.Typed(Typing{.digits_only = true})
        .Checked(Range(1, 192, 1123, "Error EtherCAT Slave!! Node Address must be between 1 and 192", When{.panel_shown = true})).Stored(Store::U16),
    {25, pargen_key::EtherCAT_Slave_Clear_Data, "CB_EtherCAT_Slave_Clear_Data", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{26, pargen_key::OPC_UA_Client_IP1, "E_OPC_UA_Client_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1159, "OPC UA Client", "IP Address", 1, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{26, pargen_key::OPC_UA_Client_IP2, "E_OPC_UA_Client_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1160, "OPC UA Client", "IP Address", 2, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{26, pargen_key::OPC_UA_Client_IP3, "E_OPC_UA_Client_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1161, "OPC UA Client", "IP Address", 3, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{26, pargen_key::OPC_UA_Client_IP4, "E_OPC_UA_Client_IP4", Ctl::Edit, Enc::Text, "5", nullptr, Flag::None, Val::Int}.Block_Default("10")
        .Checked(Octet(1162, "OPC UA Client", "IP Address", 4, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{26, pargen_key::OPC_UA_Client_SM1, "E_OPC_UA_Client_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1163, "OPC UA Client", "SubNet Mask", 1, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{26, pargen_key::OPC_UA_Client_SM2, "E_OPC_UA_Client_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1164, "OPC UA Client", "SubNet Mask", 2, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{26, pargen_key::OPC_UA_Client_SM3, "E_OPC_UA_Client_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1165, "OPC UA Client", "SubNet Mask", 3, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{26, pargen_key::OPC_UA_Client_SM4, "E_OPC_UA_Client_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}.Block_Default("255")
        .Checked(Octet(1166, "OPC UA Client", "SubNet Mask", 4, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{26, pargen_key::OPC_UA_Client_GAT1, "E_OPC_UA_Client_GAT1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1167, "OPC UA Client", "GATEWAY IP", 1, When{.panel_shown = true, .ticked = "CB_OPC_UA_Client_En_GAT"})).Stored(Store::U8),
    Key_Def{26, pargen_key::OPC_UA_Client_GAT2, "E_OPC_UA_Client_GAT2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1168, "OPC UA Client", "GATEWAY IP", 2, When{.panel_shown = true, .ticked = "CB_OPC_UA_Client_En_GAT"})).Stored(Store::U8),
    Key_Def{26, pargen_key::OPC_UA_Client_GAT3, "E_OPC_UA_Client_GAT3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1169, "OPC UA Client", "GATEWAY IP", 3, When{.panel_shown = true, .ticked = "CB_OPC_UA_Client_En_GAT"})).Stored(Store::U8),
    Key_Def{26, pargen_key::OPC_UA_Client_GAT4, "E_OPC_UA_Client_GAT4", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1170, "OPC UA Client", "GATEWAY IP", 4, When{.panel_shown = true, .ticked = "CB_OPC_UA_Client_En_GAT"})).Stored(Store::U8),
    {26, pargen_key::OPC_UA_Client_EN_GAT, "CB_OPC_UA_Client_En_GAT", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{27, pargen_key::OPC_UA_Server_IP1, "E_OPC_UA_Server_IP1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1192, "OPC UA Server", "IP Address", 1, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{27, pargen_key::OPC_UA_Server_IP2, "E_OPC_UA_Server_IP2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1193, "OPC UA Server", "IP Address", 2, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{27, pargen_key::OPC_UA_Server_IP3, "E_OPC_UA_Server_IP3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1194, "OPC UA Server", "IP Address", 3, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{27, pargen_key::OPC_UA_Server_IP4, "E_OPC_UA_Server_IP4", Ctl::Edit, Enc::Text, "10", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1195, "OPC UA Server", "IP Address", 4, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{27, pargen_key::OPC_UA_Server_SM1, "E_OPC_UA_Server_SM1", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1196, "OPC UA Server", "SubNet Mask", 1, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{27, pargen_key::OPC_UA_Server_SM2, "E_OPC_UA_Server_SM2", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1197, "OPC UA Server", "SubNet Mask", 2, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{27, pargen_key::OPC_UA_Server_SM3, "E_OPC_UA_Server_SM3", Ctl::Edit, Enc::Text, "255", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1198, "OPC UA Server", "SubNet Mask", 3, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{27, pargen_key::OPC_UA_Server_SM4, "E_OPC_UA_Server_SM4", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(1199, "OPC UA Server", "SubNet Mask", 4, When{.panel_shown = true})).Stored(Store::U8),
    Key_Def{27, pargen_key::OPC_UA_Server_GAT1, "E_OPC_UA_Server_GAT1", Ctl::Edit, Enc::Text, "192", nullptr, Flag::None, Val::Int}
        .Checked(Octet(4000, "OPC UA Server", "GATEWAY IP", 1, When{.panel_shown = true, .ticked = "CB_OPC_UA_Server_En_GAT"})).Stored(Store::U8),
    Key_Def{27, pargen_key::OPC_UA_Server_GAT2, "E_OPC_UA_Server_GAT2", Ctl::Edit, Enc::Text, "168", nullptr, Flag::None, Val::Int}
        .Checked(Octet(4001, "OPC UA Server", "GATEWAY IP", 2, When{.panel_shown = true, .ticked = "CB_OPC_UA_Server_En_GAT"})).Stored(Store::U8),
    Key_Def{27, pargen_key::OPC_UA_Server_GAT3, "E_OPC_UA_Server_GAT3", Ctl::Edit, Enc::Text, "0", nullptr, Flag::None, Val::Int}
        .Checked(Octet(4002, "OPC UA Server", "GATEWAY IP", 3, When{.panel_shown = true, .ticked = "CB_OPC_UA_Server_En_GAT"})).Stored(Store::U8),
    Key_Def{27, pargen_key::OPC_UA_Server_GAT4, "E_OPC_UA_Server_GAT4", Ctl::Edit, Enc::Text, "1", nullptr, Flag::None, Val::Int}
        .Checked(Octet(4003, "OPC UA Server", "GATEWAY IP", 4, When{.panel_shown = true, .ticked = "CB_OPC_UA_Server_En_GAT"})).Stored(Store::U8),
    {27, pargen_key::OPC_UA_Server_EN_GAT, "CB_OPC_UA_Server_En_GAT", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{27, pargen_key::OPC_UA_Server_Port, "E_OPC_UA_Server_Port", Ctl::Edit, Enc::Text, "4840", nullptr, Flag::None, Val::Int}
        .Checked(Port({10000}, 4004, "Error OPC UA Server!! Port must be between 0 and 65535, and different from 10000", When{.panel_shown = true})).Stored(Store::U16),
    {27, pargen_key::OPC_UA_Server_Reset_Inactivity, "L_OPC_UA_Server_Reset_Inactivity", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    Key_Def{27, pargen_key::OPC_UA_Server_Reset_Inactivity_Time, "E_OPC_UA_Server_Reset_Inactivity", Ctl::Edit, Enc::Text, "1440", nullptr, Flag::None, Val::Int}.Block_Default("0")
        .Checked(Range(1, 60000, 4005, "Error OPC UA Server!! Reset Time for Inactivity must be between 1 and 60000 minutes", When{.panel_shown = true, .ticked = "L_OPC_UA_Server_Reset_Inactivity"})).Stored(Store::U32, 60000),
    Key_Def{28, pargen_key::WebServer_Username, "E_WebServer_Username", Ctl::Edit, Enc::Text, "", nullptr, Flag::None}.Typed(Typing{.max_length = 7}),
    Key_Def{28, pargen_key::WebServer_Password, "E_WebServer_Password", Ctl::Edit, Enc::Text, "", nullptr, Flag::None}.Typed(Typing{.max_length = 7, .secret = true}),
    {29, pargen_key::PLC_ENABLE, "CB_PLC_Enable", Ctl::Check, Enc::Check, "0", nullptr, Flag::None},
    // The window always holds a type: a missing element and a blank one are
    // "Local", which it shows in place of a text of no item too.
    Key_Def{29, pargen_key::PLC_TYPE, "CB_PLC_Type", Ctl::List, Enc::Item_Text, "Local", &kPLCTypes, Flag::Shown_As_First}.Coded(kPLCTypeCodes, 0).Stored(Store::U32),
  });
  // Built on the first call and never changed, so pointers taken into it (Find_Key, Model_Keys)
  // stay valid.
  return keys;
}

// A list index and a Check_Int1 box count as integers as well as a Val::Int text, while an
// Enc::Check box does not.
bool Is_Integer_Key(const Key_Def& key) {
  return key.value == Val::Int || key.enc == Enc::Index || key.enc == Enc::Check_Int1;
}

namespace {

// The elements that no group holds and the window never writes, which the
// image reads as the file holds them.
const std::vector<Key_Def>& Unwritten_Records() {
  // The group is 0, outside 1..Group_Count, so Key_List never places this record in a model's
  // keys. The control is empty, and only Find_Key and Image_Read_File_Keys reach it.
  static const std::vector<Key_Def> records = Declared({
    // Hexadecimal pairs into the EtherCAT slave's EEPROM configuration, read
    // pair by pair as the image has always read them (a pair that is no
    // hexadecimal number is skipped).
    {0, pargen_key::EtherCAT_Slave_Eeprom_Config, "", Ctl::Edit, Enc::Text, "800F00CC8813ff00000000800000", nullptr,
     Flag::Image_Reads_File},
  });
  // Built once on the first call and kept for the program's life, so the pointers gathered from it
  // stay valid.
  return records;
}

}  // namespace

// The records flagged Image_Reads_File, with All_Keys' first, then the unwritten ones. As the
// tables stand there are two: CB_EthConn_En_DHCP_WiFi and the EtherCAT EEPROM configuration.
const std::vector<const Key_Def*>& Image_Read_File_Keys() {
  // Built by a lambda on the first call. The pointers point into the two static tables, which
  // never reallocate.
  static const std::vector<const Key_Def*> keys = [] {
    std::vector<const Key_Def*> v;
    for (const std::vector<Key_Def>* set : {&All_Keys(), &Unwritten_Records()})
      for (const Key_Def& k : *set)
        if (k.flags & Flag::Image_Reads_File) v.push_back(&k);
    return v;
  }();
  return keys;
}

// The fieldbus protocols as the Item_Text domain of CB_Select_Protocol holds them.
const std::vector<std::string>& Fieldbus_Protocols() { return kFieldbusProtocols; }

// Indexes elements by string_view, so each record's element text must live as long as the tables
// do.
const Key_Def* Find_Key(std::string_view element) {
  static const std::unordered_map<std::string_view, const Key_Def*> index = [] {
    std::unordered_map<std::string_view, const Key_Def*> m;
    // emplace keeps the first record of an element. An element that appeared in both tables would
    // resolve to the All_Keys record.
    for (const Key_Def& k : All_Keys()) m.emplace(k.element, &k);
    for (const Key_Def& k : Unwritten_Records()) m.emplace(k.element, &k);
    return m;
  }();
  auto it = index.find(element);
  // An element of no record gives nullptr. Form_Only_Records are absent here, since they hold no
  // element.
  return it == index.end() ? nullptr : it->second;
}

// Only All_Keys is indexed, so a form-only or unwritten record gives nullptr. A control named
// twice resolves to its first record.
const Key_Def* Find_Key_Of_Control(const std::string& control) {
  static const std::unordered_map<std::string, const Key_Def*> index = [] {
    std::unordered_map<std::string, const Key_Def*> m;
    for (const Key_Def& k : All_Keys()) m.emplace(k.control, &k);
    return m;
  }();
  auto it = index.find(control);
  return it == index.end() ? nullptr : it->second;
}

// A number outside 1..Group_Count, 0 included, gives an empty name and never reads kGroups out of
// range.
const char* Group_Panel(int group) {
  if (group < 1 || group > Group_Count) return "";
  return kGroups[group].panel;
}

// Out-of-range groups never apply, which also keeps the cast to Param_Group within the enum's
// groups.
bool Group_Applies(int group, int m) {
  if (group < 1 || group > Group_Count) return false;
  return Has_Group(m, static_cast<Param_Group>(group));
}

namespace {

// The keys of a model in file order, and the place of each key of the table
// among them (-1: the model writes no such key).
struct Model_Key_List {
  // Pointers into All_Keys in table order, holding only keys whose group the model has.
  std::vector<const Key_Def*> keys;
  // One entry per record of All_Keys: its position in `keys`, or -1.
  std::vector<int16_t> place;
};

// Example: for a model with only groups 1 and 4, the group 1 keys take places 0..2, the Ethernet
// keys follow from 3, and every other record holds -1.
const Model_Key_List& Key_List(int model) {
  // Worked out once per model of the table, when the model first asks; any
  // other number has no group.
  static std::array<std::once_flag, std::tuple_size_v<decltype(Model_Table)>> once;
  static std::array<Model_Key_List, std::tuple_size_v<decltype(Model_Table)>> per_model;
  // Returned for a number that no model of Model_Table has. It has no keys, and every place is -1,
  // sized to All_Keys so Model_Key_Place can index it.
  static const Model_Key_List none{{}, std::vector<int16_t>(All_Keys().size(), -1)};
  // The model's position in Model_Table, or negative when the table has no such model.
  const int i = Model_Index(model);
  if (i < 0) return none;
  const size_t at = static_cast<size_t>(i);
  // call_once builds each model's list once. A second caller that arrives during the build waits
  // until it is done, then reads the finished list.
  std::call_once(once[at], [model, at] {
    // Each group's answer is worked out once before the walk, so Group_Applies runs 29 times, not
    // once per record.
    std::array<bool, Group_Count + 1> applies{};
    for (int g = 1; g <= Group_Count; ++g) applies[static_cast<size_t>(g)] = Group_Applies(g, model);
    Model_Key_List& l = per_model[at];
    l.place.assign(All_Keys().size(), -1);
    for (const Key_Def& k : All_Keys())
      if (k.group >= 1 && k.group <= Group_Count && applies[static_cast<size_t>(k.group)]) {
        // The record's index comes from its address within All_Keys' storage. int16_t limits a
        // model to 32767 keys.
        l.place[static_cast<size_t>(&k - All_Keys().data())] = static_cast<int16_t>(l.keys.size());
        l.keys.push_back(&k);
      }
  });
  return per_model[at];
}

}  // namespace

// The model's keys in file order. An unknown model gives an empty list.
const std::vector<const Key_Def*>& Model_Keys(int model) { return Key_List(model).keys; }

// One place per record of All_Keys. This is the vector that Model_Key_Place and the reader's
// `places` expect.
const std::vector<int16_t>& Model_Key_Places(int model) { return Key_List(model).place; }

// `places` must come from Model_Key_Places, whose size matches All_Keys.
int Model_Key_Place(const std::vector<int16_t>& places, const Key_Def& key) {
  const std::vector<Key_Def>& all = All_Keys();
  // A Key_Def outside All_Keys' storage, such as a copy, a form-only record or the unwritten
  // record, has no place and gives -1.
  if (&key < all.data() || &key >= all.data() + all.size()) return -1;
  return places[static_cast<size_t>(&key - all.data())];
}

// The version line for the model, the text "SW_VERSION = " followed by its traits' pargen_version.
std::string Version_Comment(int m) { return std::string("SW_VERSION = ") + Traits_Of(m).pargen_version; }

// Without a converter the index is 0. The SNMP Mode_Text records are the only records built with
// one.
int Mode_Text_Index(const Key_Def& key, const std::string& text) {
  return key.mode_index ? key.mode_index(text) : 0;
}

}  // namespace pargen
