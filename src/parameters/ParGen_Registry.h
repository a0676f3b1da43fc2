#pragma once
// The key registry of ParGen.xml: every element with its group, the window
// control that holds it, the control kind, the encoding of its value, its
// default and, for lists with fixed items, those items. The saver, the loader
// and the new-project values all work from this one table.

#include <array>
#include <string>
#include <vector>

#include "shell/UDevice_Models.h"

namespace pargen {

// Kind of control holding a key.
enum class Ctl { Edit, Rich_Edit, Check, List };

// How a key's value is stored.
enum class Enc {
  Text,        // the control's whole text
  Check,       // "1" checked / "0"; loaded checked only for exactly "1"
  Check_Int1,  // as Check, but loaded checked when the text is an integer of value 1 ("01" too)
  Index,       // zero-based list index in decimal, "-1" for no selection
  Item_Text,   // text of the selected item; loaded by matching without regard to case
  Mode_Text,   // text of the selected item; loaded through an option converter
};

// What the text of a Text-encoded key holds.
enum class Val {
  Text,  // free text
  Int,   // an integer: decimal, or hexadecimal after "$", "x" or "0x"; read through Parse_Int
};

namespace Flag {
inline constexpr unsigned None = 0;
inline constexpr unsigned Default_First = 1u << 0;   // missing element: the list's first item
inline constexpr unsigned No_Match_First = 1u << 1;  // text matching no item: the first item
inline constexpr unsigned Always_Off = 1u << 2;      // not read; the box is cleared and saved as "0"
inline constexpr unsigned Fixed = 1u << 3;           // not read; always holds and saves its default
inline constexpr unsigned Model0_Only = 1u << 4;     // read only for model 0; other models hold the default
}  // namespace Flag

// Groups in file order (numbers 1..29); the model traits say which apply.
using Group = Param_Group;
inline constexpr int Group_Count = Param_Group_Count;

struct Key_Def {
  int group;
  const char* element;
  const char* control;
  Ctl kind;
  Enc enc;
  // Text / check ("0"/"1") / index in decimal / item text / mode item index.
  // Empty with Flag::Default_First: the first item of the list.
  const char* def;
  const std::vector<std::string>* items;  // fixed list items, nullptr when built at run time
  unsigned flags;
  Val value = Val::Text;
};

// True when the key's element holds an integer (a number typed in an edit, a
// list index, or a check box stored as an integer).
bool Is_Integer_Key(const Key_Def& key);

// Every key of every group, in file order.
const std::vector<Key_Def>& All_Keys();

// The key of an element name, nullptr when no such key exists.
const Key_Def* Find_Key(const std::string& element);

// Panel of a group (e.g. "CP_Ethernet").
const char* Group_Panel(int group);

// True when `model` writes and reads `group` (the model traits' Has_Group).
bool Group_Applies(int group, int model);

// The keys a model writes, in file order.
std::vector<const Key_Def*> Model_Keys(int model);

// Text of the version comment after the root, e.g. "SW_VERSION = 1.001".
std::string Version_Comment(int model);

// Default DNS servers (primary and secondary of one public DNS service).
extern const std::array<const char*, 4> Default_Primary_DNS;
extern const std::array<const char*, 4> Default_Secondary_DNS;

// Value of the hidden PROFINET byte counts E_PROFINET_NByte_In / _Out, which
// have no key: the memory limit, so the diagnosis address check can pass.
inline constexpr const char PROFINET_NByte_Limit[] = "1438";

// Converter of a Mode_Text key: element text -> item index.
int Mode_Text_Index(const Key_Def& key, const std::string& text);

}  // namespace pargen
