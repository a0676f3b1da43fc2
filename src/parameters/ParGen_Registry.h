#pragma once
// The key records of ParGen.xml: one record per key says everything about it:
// its element and group, the window control that holds it with its kind and
// typing rules, the encoding of its value, its default, for lists with fixed
// items those items together with the binary value the image writes for each,
// and the check run on OK (rule, range, message text and the condition under
// which it applies). The control table, the saver, the loader, the
// new-project values, the checks and the image reader all work from these
// records; adding a key is adding one record.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/UDevice_Models.h"
#include "common/UValue_Domain.h"

class Form_State;

namespace pargen {

// Kind of control holding a key.
enum class Ctl { Edit, Rich_Edit, Check, List };

// How a key's value is stored.
// Every encoding but Text is read against the key's declaration (Key_Def::
// domain, or the items of a list filled at run time): a text the declaration
// takes is the value it spells, any other text is no value of the key (the
// window shows a value of its own in its place and says so).
enum class Enc {
  Text,        // the control's whole text
  Check,       // "1" checked / "0" (blanks around them too)
  Check_Int1,  // as Check, the integer forms of 0 and 1 too ("01")
  Index,       // zero-based list index in decimal, "-1" for no selection
  Item_Text,   // text of the selected item, in any letter case and with blanks around it
  Mode_Text,   // text of the selected item, as Item_Text
};

// What the text of a Text-encoded key holds.
enum class Val {
  Text,  // free text
  Int,   // an integer: decimal, or hexadecimal after "$", "x" or "0x"; read through Parse_Int
};

namespace Flag {
inline constexpr unsigned None = 0;
inline constexpr unsigned Default_First = 1u << 0;   // missing element: the list's first item
inline constexpr unsigned Shown_As_First = 1u << 1;  // a text that is no item: the window shows the first item
                                                      // in its place (it always holds an item)
inline constexpr unsigned Always_Off = 1u << 2;      // not read; the box is cleared and saved as "0"
inline constexpr unsigned Fixed = 1u << 3;           // not read; always holds and saves its default
inline constexpr unsigned Own_Ethernet_Port = 1u << 4;  // read only where the model's own_ethernet_ports trait
                                                      // holds; other models hold the default
inline constexpr unsigned No_Element = 1u << 5;      // a control of the form that no element stores
inline constexpr unsigned Unselected_Read = 1u << 6; // a list whose "-1" (no selection, as the window saves
                                                      // it) the image reads with a meaning of its own
inline constexpr unsigned Export_Only = 1u << 8;     // read as a number by an export, not by the image
inline constexpr unsigned Image_Reads_File = 1u << 9; // the window never takes the key from the file (it
                                                      // clears the box, or has no control), while the image
                                                      // reads the element as the file holds it
}  // namespace Flag

// The field the image (or an export) keeps a key's value in. A key whose
// store is not None is read as a number or a list code, through its domain.
enum class Store {
  None,  // not read as a number or list code (free text, a flag that is "1" or not, or not read)
  Code,  // a list item that the image turns into bits or a choice of its own
  U8,    // an unsigned field of 8, 16 or 32 bits (holding the value times the key's unit)
  U16,
  U32,
};

// Typing rules of a key's edit.
struct Typing {
  int max_length = 0;  // 0: no limit
  bool lower_case = false;
  bool digits_only = false;
  bool secret = false;  // shown masked
  bool always_disabled = false;
};

// What the OK check asks of a key's control.
enum class Rule {
  None,
  Range,        // an integer (Parse_Int) within lo..hi
  Range_Num,    // as Range; the message ends with the upper bound in decimal
  Port,         // an integer within lo..65535 and none of `banned`
  Range64,      // an integer (Parse_Int64) within lo..hi
  Field64,      // as Range64, but a blank text passes: the image then takes the
                // key's default (a value the image stores in a field of lo..hi)
  // The number rules above are checked through the key's domain (Key_Def::
  // domain, built from lo..hi and the field), which the image reads with too.
  Name,         // a device name: ASCII letters and digits only
  Not_Empty,    // a text that is not empty once trimmed
  Stop_Parity,  // two stop bits (index > 0) only with the list `other` at index 0
};

// Model families a check can be limited to.
enum class Family { Any, Single_Protocol, Protocol_Choice };
bool Family_Holds(Family family, int model);

// When a check applies: every condition that is given must hold.
struct When {
  bool panel_shown = false;           // the panel of the key's group is shown
  bool control_shown = false;         // the key's own control is shown
  const char* shown = nullptr;        // this other panel is shown
  const char* ticked = nullptr;       // this check box is ticked
  const char* list = nullptr;         // this list's index is `list_index`
  int list_index = 0;                 //   (with list_differs: is not)
  bool list_differs = false;
  Family family = Family::Any;
  bool (*form_rule)(const Form_State&) = nullptr;  // any further rule
};

struct Check {
  Rule rule = Rule::None;
  long long lo = 0, hi = 0;
  int text = 0;         // number of the message text
  std::string english;  // the message when the language has no text
  std::vector<long long> banned;  // Port: values refused inside the range
  // Stop_Parity: the parity list. Range_Num: when given, the upper bound is
  // this control's value less `hi`.
  const char* other = nullptr;
  When when;
};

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
  Typing typing = {};
  // Lists: the binary value the image writes for each item, and for an index
  // outside the list (-1: the index itself). No codes: the index is the value.
  const std::vector<uint32_t>* codes = nullptr;
  long long code_other = -1;
  // The value of a missing element when it differs from the new-project
  // default `def`: what the image has always read for an older file without
  // the element, and so what the window loads for it too.
  const char* block_default = nullptr;
  Check check = {};
  // Mode_Text: the converter of the element text to the item index.
  uint8_t (*mode_index)(const std::string& text) = nullptr;
  // The field the image keeps the value in, and the value's unit in it (1000:
  // a key in seconds kept in milliseconds).
  Store store = Store::None;
  uint32_t unit = 1;

  // What the key holds, declared once from the record (see Declare_Domain):
  // the whole range of its field narrowed to the window's number check, the
  // items of a list, and what a blank means (the image's missing value, or
  // refused where the window refuses a blank). `field_domain` is the field's
  // whole range, for a model whose window never checks the key. Every key
  // the window reads from the file but a text of an edit is declared (a box,
  // a list of fixed items, a number); a list the window fills at run time is
  // read against its items as the window holds them (a fieldbus choice is
  // declared beside that as any protocol of the lists). Without `has_domain`
  // the key holds free text, or the items of its run-time list.
  bool has_domain = false;
  Value_Domain domain;
  Value_Domain field_domain;

  // The same record with one more property (used while building the table).
  Key_Def Typed(Typing t) const;
  Key_Def Coded(const std::vector<uint32_t>& list_codes, long long other = -1) const;
  Key_Def Checked(Check c) const;
  Key_Def Block_Default(const char* value) const;
  Key_Def Mode_Index(uint8_t (*converter)(const std::string&)) const;
  Key_Def Stored(Store field, uint32_t value_unit = 1) const;

  // Binary value of list index `index` for the image.
  long long Code(long long index) const;
  // Binary value of the item whose text is exactly `text` (Item_Text lists);
  // a text that is no item gives the value of an index outside the list.
  long long Item_Code(const std::string& text) const;
  // The value of a missing element, in the window and in the image alike.
  const char* Missing_Value() const { return block_default ? block_default : def; }
};

// True when the key's element holds an integer (a number typed in an edit, a
// list index, or a check box stored as an integer).
bool Is_Integer_Key(const Key_Def& key);

// True when the image or an export reads the key as a number or list code.
inline bool Is_Read_Value(const Key_Def& key) { return key.store != Store::None; }

// What the key holds for `model`: its domain, or the whole range of its field
// where the window never checks the key for that model (a check of another
// model family).
const Value_Domain& Key_Domain(const Key_Def& key, int model);

// The key's text read against its domain for `model`, as the image and the
// exports read it: nullopt (the element is missing) gives the record's
// missing value (Missing_Value(), a value of the program's own, not checked
// against the domain); a blank gives the declared value or is refused; any
// other text is the value given, or refused.
Domain_Read Read_Key_Text(const Key_Def& key, int model, const std::optional<std::string>& text);

// The number a read of the key stands for: the whole number; for a list of
// items the item's position (-1 for a blank that chooses none).
int64_t Key_Number(const Key_Def& key, int model, const Domain_Read& read);

// The range of the field `store` in units of `unit` ("0 to 255", "0 to
// 4294967" for seconds kept in milliseconds).
Value_Domain Field_Range(Store store, uint32_t unit);

// Every key of every group, in file order.
const std::vector<Key_Def>& All_Keys();

// The keys the window never takes from the file but the image reads as the
// file holds them (Flag::Image_Reads_File), in file order: among the keys of
// the groups, and the elements that no group holds and no window writes.
const std::vector<const Key_Def*>& Image_Read_File_Keys();

// The records of controls that no element stores (Flag::No_Element).
const std::vector<Key_Def>& Form_Only_Records();

// The key of an element name (a key of a group, or an element that no group
// holds but the image reads), nullptr when no such key exists.
const Key_Def* Find_Key(std::string_view element);

// The key whose element a control stores, nullptr for a control that no
// element stores.
const Key_Def* Find_Key_Of_Control(const std::string& control);

// Panel of a group (e.g. "CP_Ethernet").
const char* Group_Panel(int group);

// True when `model` writes and reads `group` (the model traits' Has_Group).
bool Group_Applies(int group, int model);

// The keys a model writes, in file order.
const std::vector<const Key_Def*>& Model_Keys(int model);
// The places of every key of All_Keys() among Model_Keys(model) (-1: not
// the model's), and the place of `key` among them.
const std::vector<int16_t>& Model_Key_Places(int model);
int Model_Key_Place(const std::vector<int16_t>& places, const Key_Def& key);

// Text of the version comment after the root, e.g. "SW_VERSION = 1.001".
std::string Version_Comment(int model);

// Default DNS servers (primary and secondary of one public DNS service).
extern const std::array<const char*, 4> Default_Primary_DNS;
extern const std::array<const char*, 4> Default_Secondary_DNS;

// Value of the hidden PROFINET byte counts E_PROFINET_NByte_In / _Out, which
// have no key (form-only records): the memory limit, so the diagnosis address
// check can pass.
inline constexpr const char PROFINET_NByte_Limit[] = "1438";

// Item lists that controls without a key share with the keys' lists.
const std::vector<std::string>& Serial_Rates();
const std::vector<std::string>& Parities();
const std::vector<std::string>& BACnet_Types();

// Converter of a Mode_Text key: element text -> item index (the record's
// converter; 0 without one). The window shows this item in place of a text
// that is no item of the key.
int Mode_Text_Index(const Key_Def& key, const std::string& text);

// The codes of the fieldbus choice (the protocol lists' items, in the order
// of TSlaveProtocol from spPROFINET on; none: spNone).
const std::vector<std::string>& Fieldbus_Protocols();

}  // namespace pargen
