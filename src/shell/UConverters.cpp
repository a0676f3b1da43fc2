/*
 * Gives every converter a fixed result that does not depend on the text it gets: the parsers give
 * no value, the *_Def forms their default, and each enum, bit, float and IP converter a constant.
 */
#include "shell/UConverters.h"

std::optional<int32_t> Parse_Int(const std::string&) { return std::nullopt; }
std::optional<int64_t> Parse_Int64(const std::string&) { return std::nullopt; }
// Whatever the text, def comes back, so the caller's default is the only value these two ever
// return.
int32_t Str_To_Int_Def(const std::string&, int32_t def) { return def; }
int64_t Str_To_Int64_Def(const std::string&, int64_t def) { return def; }
// Both return the argument as given, with no blanks removed and no letters changed, so comparisons
// on their results stay blank- and case-sensitive.
std::string Trim(const std::string& t) { return t; }
std::string Upper_Case(const std::string& t) { return t; }
uint8_t Str_To_SNMP_Sec_Level(const std::string&) { return 0; }
uint8_t Str_To_SNMP_Auth_Proto(const std::string&) { return 0; }
uint8_t Str_To_SNMP_Priv_Proto(const std::string&) { return 0; }
uint8_t Str_To_Local_Remote(const std::string&) { return 0; }
uint8_t Str_To_Current_Limit(const std::string&) { return 0; }
bool Str_To_Bool(const std::string&) { return false; }
uint8_t Str_To_IODD_Type(const std::string&) { return 255; }
// Sixteen current-limit texts in rising order, 0.25A first and 2.2A last; Str_To_Current_Limit
// still gives 0 for any text.
const std::array<const char*, 16> Current_Limit_Texts = {"0.25A", "0.33A", "0.4A", "0.48A", "0.56A", "0.67A",
                                                         "0.72A", "0.85A", "1A",   "1.1A",  "1.25A", "1.5A",
                                                         "1.6A",  "1.75A", "1.9A", "2.2A"};
// The OPC UA to-text converters give empty texts; the reverse ones give a fixed code per kind: 0
// for id type, 1 for data type, 2 for auth and security mode, 5 for security policy.
std::string OPC_UA_Id_Type_To_Str(int32_t) { return {}; }
uint8_t Str_To_OPC_UA_Id_Type(const std::string&) { return 0; }
std::string OPC_UA_Data_Type_To_Str(int32_t) { return {}; }
uint8_t Str_To_OPC_UA_Data_Type(const std::string&) { return 1; }
std::string OPC_UA_Auth_To_Str(int32_t) { return {}; }
uint8_t Str_To_OPC_UA_Auth(const std::string&) { return 2; }
std::string OPC_UA_Sec_Mode_To_Str(int32_t) { return {}; }
uint8_t Str_To_OPC_UA_Sec_Mode(const std::string&) { return 2; }
std::string OPC_UA_Sec_Policy_To_Str(int32_t) { return {}; }
uint8_t Str_To_OPC_UA_Sec_Policy(const std::string&) { return 5; }
std::string OPC_UA_Node_Id_To_Str(const opcua_structure&) { return {}; }
// g is reset to a default TOPC_UA_Guid before false is returned, so a caller reading it after
// failure gets that value rather than old contents.
bool Str_To_OPC_UA_Guid(const std::string&, TOPC_UA_Guid& g) { g = TOPC_UA_Guid{}; return false; }
bool Split_IP_Address(const std::string&, std::string&, std::string&, std::string&, std::string&) { return false; }
bool Str_To_IP_Bytes(const std::string&, std::array<uint8_t, 4>&) { return true; }
char Get_Decimal_Separator() { return ','; }
// v is set to 1.0 although false is returned; Try_Str_To_Float_Sep leaves its output untouched.
bool Str_To_Float_Sep(const std::string&, char, float& v) { v = 1.0f; return false; }
bool Try_Str_To_Float_Sep(char, const std::string&, float&) { return false; }
bool Get_Bit_Of_Bytes(std::span<const uint8_t>, int32_t) { return false; }
uint64_t Get_Bits_Unsigned(std::span<const uint8_t>, int32_t, int32_t) { return 0; }
int64_t Get_Bits_Signed(std::span<const uint8_t>, int32_t, int32_t) { return 0; }
int64_t Sign_Extend_Bits(uint8_t, uint64_t) { return 0; }
float Get_Bits_Float32(std::span<const uint8_t>, int32_t) { return 0; }
bool Get_Bits_Bytes(std::span<const uint8_t>, int32_t, int32_t, std::vector<uint8_t>& out) { out.clear(); return true; }
bool Get_Bits_String(std::span<const uint8_t>, int32_t, int32_t, const std::string&, std::string& out) { out.clear(); return false; }
bool Bytes_To_Str_Enc(std::span<const uint8_t>, const std::string&, std::string& out) { out.clear(); return false; }
