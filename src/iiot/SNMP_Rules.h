#pragma once
// The SNMP object editor of the SNMP agent gateway as a rule-editor
// descriptor: SNMP_Trap.xml (root SNMP_Trap, "SW_VERSION = 1.000", the
// sections SNMP_Trap_Read then SNMP_Trap_Write), its columns, load defaults
// and checks. The editor window, the MIB export (iiot/SNMP_MIB.h) and the
// image's SNMP object tables (image/SNMP_Tables.h) all take it; the column
// numbers below are the vocabulary they use to find a row's attributes.
//
// An object's index (the N column, the MIB's and the image's) is its
// position among the enabled rows of its section: rows whose Enable,
// upper-cased and not trimmed, is "Y".

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/UValue_Range.h"
#include "rules/Rule_Frame.h"

namespace iiot {

namespace snmp_read {
enum Col { N, Enable, Community_Name, Type, On_Change, On_Command, On_Timer, Time, Position, Bit, NumBits,
           Description, IP_Address, Conversion, Mnemonic };
}
namespace snmp_write {
enum Col { N, Enable, Community_Name, Type, Position, Bit, NumBits, Description, Conversion, Mnemonic };
}
// Tables of the descriptor.
constexpr int SNMP_Read_Table = 0;
constexpr int SNMP_Write_Table = 1;
// Objects per section: the editor's rows, the image's entries, the MIB's indexes.
constexpr int SNMP_Objects_Max = 256;
// Characters of a Community Name or a Description (16-byte fields in the image).
constexpr int SNMP_Text_Max = 15;
// Limits of the Position lists.
inline constexpr const char* SNMP_NByte_In = "NByte_IN";
inline constexpr const char* SNMP_NByte_Out = "NByte_OUT";

const rules::Editor_Def& SNMP_Trap_Def();

// The items of Type ("Int", "String") and of Conversion ("None", "Float", ...),
// in the lists' order.
const std::vector<std::string>& SNMP_Types();
const std::vector<std::string>& SNMP_Conversions();

// Character test of a community name (`check_type` 0: letters and digits)
// or a description (1: a lower-case letter first, then letters and digits).
// True when the text is NOT acceptable; an empty text is acceptable.
bool Check_Error_CommName_Desc(const std::string& text, int check_type);

// ---- The objects' names in the MIB module -------------------------------------
// The MIB export (iiot/SNMP_MIB.h) names each enabled object by its
// Description; the editor's OK refuses a Description the module cannot hold,
// so the editor, the image build and the export take the same files.

// The name of object `index` (from 1) of the read (`read`) or write table:
// its Description, or bufferinval<N> / bufferoutval<N> when it has none.
std::string SNMP_Object_Name(const std::string& description, bool read, size_t index);

// The names the MIB module defines apart from its objects, with
// `read_objects` read objects (a notification trapval<N> for each).
std::set<std::string> SNMP_Module_Names(size_t read_objects);

// The names a manager already knows from the standard modules it loads
// beside the MIB module (among them those the module imports): the ASN.1
// roots, the descriptors of SNMPv2-SMI and RFC1155-SMI, and the macros and
// types of SNMPv2-SMI, SNMPv2-TC, SNMPv2-CONF and RFC1155-SMI. An object
// named like one of them redefines it: one named "iso" moves every standard
// object under the gateway's subtree. Compared exactly, as SMI compares names.
const std::set<std::string>& SNMP_Standard_Names();

// An enabled object as the check of the Descriptions sees it.
struct SNMP_Described {
  std::string description;
  int row = 0;  // its row in the editor's table (from 1)
};
// The check of the Descriptions of the enabled objects of both tables (each
// in table order), the last of the editor's OK: two alike, compared exactly,
// give text 3280; then the first Description that the MIB module cannot
// hold (a name the module defines, a standard name, or the name the module
// gives another object without a Description) gives the editor's row
// message saying what it collides with. nullopt when every one passes.
std::optional<std::string> Check_SNMP_Descriptions(const std::vector<SNMP_Described>& read,
                                                   const std::vector<SNMP_Described>& write);

}  // namespace iiot
