#include "fieldbus/BACnet_Rules.h"

#include "fieldbus/BACnet_Units.h"

#include <cstdint>
#include <utility>


#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"
#include "platform/Grid_Model.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UValue_Domain.h"
#include "common/UValue_Range.h"

namespace fieldbus {

using rules::Check_Def;
using rules::Column_Def;
using rules::Editor_Def;
using rules::Required;
using rules::Table_Def;

const std::vector<BACnet_Type>& BACnet_Types() {
  // text, image name, read item, write item, binary, read range + text, write range + text, length on
  // selection, count index, object-type number. Read "Integer Value": 1..255, the byte the gateway stores.
  static const std::vector<BACnet_Type> t = {
      {"Analog Input", "ANALOG INPUT", 0, -1, false, 1, 4, 2135, 0, 0, 0, 0, 0, 0},
      {"Analog Out", "ANALOG OUT", -1, 0, false, 0, 0, 0, 1, 4, 2149, 4, 1, 1},
      {"Binary Input", "BINARY INPUT", 2, -1, true, 0, 0, 0, 0, 0, 0, 0, 3, 3},
      {"Binary Out", "BINARY OUT", -1, 2, true, 0, 0, 0, 0, 0, 0, 1, 4, 4},
      {"Large Analog Value", "LARGE ANALOG VALUE", 5, 5, false, 1, 8, 2137, 1, 8, 2152, 8, 6, 46},
      {"Datetime Value", "DATETIME VALUE", -1, -1, false, 0, 0, 0, 0, 0, 0, 0, 7, 44},
      {"Positive Integer Value", "POSITIVE INTEGER VALUE", 4, 4, false, 1, 4, 2136, 1, 4, 2151, 4, 8, 48},
      {"Characterstring Value", "CHARACTERSTRING VALUE", -1, -1, false, 0, 0, 0, 0, 0, 0, 0, 9, 40},
      {"Integer Value", "INTEGER VALUE", 6, 6, false, 1, 255, 2161, 1, 4, 2153, 4, 10, 45},
      {"Multi State Input", "MULTI STATE INPUT", 7, -1, false, 1, 4, 2139, 0, 0, 0, 0, 11, 13},
      {"Multi State Output", "MULTI STATE OUTPUT", -1, 7, false, 0, 0, 0, 1, 4, 2154, 4, 12, 14},
      {"Multi State Value", "MULTI STATE VALUE", 8, 8, false, 1, 4, 2140, 1, 4, 2155, 4, 13, 19},
      {"Analog Value", "ANALOG VALUE", 1, 1, false, 1, 4, 2138, 1, 4, 2150, 4, 2, 2},
      {"Binary Value", "BINARY VALUE", 3, 3, true, 0, 0, 0, 0, 0, 0, 1, 5, 5},
      {"Life Safety Point", "LIFE SAFETY POINT", 9, -1, false, 1, 2, 2141, 0, 0, 0, 0, 14, 21},
      {"Life Safety Zone", "LIFE SAFETY ZONE", 10, -1, false, 1, 2, 2142, 0, 0, 0, 0, 15, 22},
      {"Access Door", "ACCESS DOOR", 11, 9, false, 1, 1, 2143, 1, 1, 2156, 1, 16, 30},
      {"Accumulator", "ACCUMULATOR", 12, -1, false, 1, 4, 2144, 0, 0, 0, 0, 17, 23},
  };
  return t;
}

const BACnet_Type* Find_BACnet_Type(const std::string& data_type) {
  // The text spells the type's image name (held in capitals).
  const std::string_view text = Trimmed(data_type);
  for (const BACnet_Type& t : BACnet_Types())
    if (Same_Letters(text, t.image)) return &t;
  return nullptr;
}

int64_t BACnet_Object_Last_Byte(const BACnet_Type& type, int64_t position, int64_t length) {
  return type.binary ? position : position + length - 1;
}

namespace {

std::vector<std::string> Grid_Items(bool write) {
  std::vector<std::string> items;
  for (const BACnet_Type& t : BACnet_Types()) {
    const int pos = write ? t.write_item : t.read_item;
    if (pos < 0) continue;
    if (items.size() <= static_cast<size_t>(pos)) items.resize(static_cast<size_t>(pos) + 1);
    items[static_cast<size_t>(pos)] = t.text;
  }
  return items;
}

// The list texts of every type the image serves (any grid may hold any of
// them in a file), and of the binary ones.
std::vector<std::string> Type_Texts(bool binary_only) {
  std::vector<std::string> texts;
  for (const BACnet_Type& t : BACnet_Types())
    if (!binary_only || t.binary) texts.push_back(t.text);
  return texts;
}

// What the object columns of a grid hold. Data Type: one of the served
// types. Start Bit: 0 to 7 for a binary object (text `bit_text`), any
// other stores it as given in its byte (blank: 0). Length: the range of
// the row's type in this grid with its text; a binary object, which uses
// Start Bit instead, stores it as given (blank: one byte); a type without a
// range in this grid any length its byte holds.
void Declare_Object_Columns(Table_Def& t, bool write, int first, int bit_text, const char* memory) {
  using namespace bacnet_object;
  using rules::Holds;
  using rules::When;
  const std::vector<std::string> binary = Type_Texts(true);
  t.columns[Data_Type].domains = {Holds(Items(Type_Texts(false)).Required())};
  t.columns[Eng_Unit].domains = {Holds(Whole_Field<uint16_t>().Required(), first)};
  t.columns[Position].domains = {rules::Up_To(Holds(Whole(0, 0).Required(), first + 1), memory, -1)};
  t.columns[Bit].domains = {When(Holds(Whole(0, 7).Required(), bit_text), {rules::Item_In(Data_Type, binary)}),
                            When(Holds(Whole_Field<uint8_t>().Default(0)), {rules::Item_Not_In(Data_Type, binary)})};
  std::vector<rules::Column_Domain> length;
  std::vector<std::string> decided = binary;
  for (const BACnet_Type& type : BACnet_Types()) {
    const int text = write ? type.write_text : type.read_text;
    if (type.binary || text == 0) continue;
    length.push_back(When(Holds(Whole(write ? type.write_min : type.read_min, write ? type.write_max : type.read_max)
                                    .Required(),
                                text),
                          {rules::Item_In(Data_Type, {type.text})}));
    decided.push_back(type.text);
  }
  length.push_back(When(Holds(Whole_Field<uint8_t>().Default(1)), {rules::Item_In(Data_Type, binary)}));
  length.push_back(When(Holds(Whole_Field<uint8_t>().Required()), {rules::Item_Not_In(Data_Type, decided)}));
  t.columns[Length].domains = std::move(length);
}

// The last byte the object occupies (BACnet_Object_Last_Byte, from the
// declared values) lies below the memory size.
Check_Def Object_Last_Byte_Check(const char* memory, int text) {
  using namespace bacnet_object;
  return {"last byte", [=](rules::Check_Context& c) -> std::optional<std::string> {
            const BACnet_Type* t = Find_BACnet_Type(c.Cell(Data_Type));
            const auto position = c.Declared_Number(Position);
            const auto length = c.Declared_Number(Length);
            if (!t || !position || !length) return std::nullopt;  // refused by its own check
            if (BACnet_Object_Last_Byte(*t, *position, *length) <= c.Limit(memory) - 1) return std::nullopt;
            return c.Row_Message(text);
          },
          -1, {Data_Type, Position, Length}};
}

// The Eng. Unit column: a double click on a cell opens the unit picker.
Column_Def Eng_Unit_Col(int header) {
  Column_Def c = rules::Text_Col("Eng_Unit", header, 0, 70);
  c.on_dbl_click = Pick_Eng_Unit;
  return c;
}

// A type picked in the Data Type cell of the write grid puts its length on
// selection into Length (types compared upper-cased).
void Enter_Select_Length(plat::Grid_Model& grid, int col, int row, const std::string& item) {
  if (col != bacnet_object::Data_Type) return;
  for (const BACnet_Type& t : BACnet_Types())
    if (t.write_item >= 0 && t.select_length > 0 && Same_Letters(t.text, item)) {
      grid.Set_Cells(bacnet_object::Length, row, std::to_string(t.select_length));
      return;
    }
}

Table_Def Object_Table(bool write) {
  using namespace bacnet_object;
  Table_Def t;
  t.section = write ? "BACnet_in_Write" : "BACnet_in_Read";
  t.tab_text = write ? 2115 : 2114;
  t.rows = BACnet_Object_Limit(false);
  t.rows_from = BACnet_Objects_Limit;
  t.key_column = Data_Type;
  t.error_text = 2132;
  t.delete_text = 2160;
  const char* memory = write ? BACnet_NByte_OUT : BACnet_NByte_IN;
  const int h = write ? 2124 : 2116;
  t.columns = {rules::Row_Number_Col(h),
               Required(rules::List_Col("Data_Type", h + 1, 0, 150, Grid_Items(write))),
               Required(Eng_Unit_Col(h + 2)),
               Required(rules::Position_Col("Position", h + 3, 0, 65, memory)),
               Required(rules::List_Col("Bit", h + 4, 0, 60, rules::Number_Items(8))),
               Required(rules::Text_Col("Length", h + 5, 0, 55)),
               rules::Check_Col("Swap", h + 6, 0, 45),
               // The Swap Word header stays "Swap Word" in every language file.
               rules::Check_Col("SwapWord", 2000, 0, 70),
               Required(rules::Text_Col("Mnemonic", h + 7, 0, 200))};
  Declare_Object_Columns(t, write, write ? 2147 : 2133, write ? 2157 : 2145, memory);
  using rules::Domain_Check;
  t.checks = {Domain_Check(Data_Type), Domain_Check(Eng_Unit), Domain_Check(Position), Domain_Check(Bit),
              Domain_Check(Length),    Object_Last_Byte_Check(memory, write ? 2158 : 2146)};
  t.header_hints = false;
  // The write grid enters the Length of a type when the type is picked.
  if (write) t.on_pick = Enter_Select_Length;
  return t;
}

Editor_Def Make_Objects() {
  Editor_Def d;
  d.window = "TFBACnetSlaveSetAccess";
  d.instance = "FBACnetSlaveSetAccess";
  d.caption = 2100;
  d.buttons = 2102;
  d.width = 920;
  d.file = [] { return BACnet_Slave_SetAccess_File; };
  d.root = "BACnet_to_Modbus";
  d.version = "1.101";
  d.limits = {{BACnet_NByte_IN, BACnet_Memory, nullptr},
              {BACnet_NByte_OUT, BACnet_Memory, nullptr},
              {BACnet_Objects_Limit, 0, [] { return int64_t{BACnet_Object_Limit(Long_Object_Names(ParGen_File, Device_Model))}; }}};
  d.tables = {Object_Table(false), Object_Table(true)};
  d.after_tables = {rules::Total_Rules_Check(BACnet_Objects_Limit, 2159)};
  return d;
}

// The IP cell takes a dotted address: at most 15 characters.
Column_Def IP_Col() {
  Column_Def c = rules::Text_Col("IP_Address", 3916, 3921, 110);
  c.max_chars = 15;
  return c;
}

Editor_Def Make_BDT() {
  using namespace bacnet_bdt;
  Editor_Def d;
  d.window = "TFBACnet_BDT";
  d.instance = "FBACnet_BDT";
  d.caption = 3900;
  d.buttons = 3902;
  d.width = 824;
  d.file = [] { return BACnet_BDT_File; };
  d.root = "BACnet_BDT";
  d.version = "1.101";
  Table_Def t;
  t.rows = BACnet_BDT_Rows;
  t.key_column = IP_Address;
  t.enable_column = Enable;
  t.error_text = 3925;
  t.delete_text = 3929;
  t.columns = {rules::Row_Number_Col(3914), rules::Check_Col("Enable", 3915, 3920, 50, "Y"),
               IP_Col(), rules::Text_Col("SubNet_Mask", 3917, 3922, 110),
               rules::Text_Col("Port", 3918, 3923, 55), rules::Text_Col("Mnemonic", 3919, 3924, 200)};
  // An enabled entry holds a peer's dotted address and mask and its UDP port.
  using rules::Holds;
  t.columns[IP_Address].domains = {Holds(IP_Address_Form().Required(), 3926)};
  t.columns[SubNet_Mask].domains = {Holds(IP_Address_Form().Required(), 3927)};
  t.columns[Port].domains = {Holds(Whole_Field<uint16_t>().Required(), 3928)};
  t.checks = {rules::Domain_Check(IP_Address), rules::Domain_Check(SubNet_Mask), rules::Domain_Check(Port)};
  d.tables = {std::move(t)};
  return d;
}

}  // namespace

bool Long_Object_Names(const std::string& pargen_path, int model) {
  // The objects editor sizes its grids by the box as Set Communication shows
  // it, also in a file the build refuses for another value (the build and
  // the export say why); a file that cannot be read or a box the window
  // cannot show: short names.
  ParGen_Reader keys;
  keys.Load_As_Build(pargen_path, model);
  if (!keys.Loaded()) return false;
  try {
    return Long_Object_Names(keys, model, pargen_path);
  } catch (const Value_Range_Error&) {
    return false;
  }
}

bool Long_Object_Names(const ParGen_Reader& keys, int model, const std::string& pargen_path) {
  return keys.Key_Number(pargen_key::BACnet_Desc_Chars_Limit, model, pargen_path) == 1;
}

int BACnet_Object_Limit(bool long_names) { return long_names ? 1000 : 2000; }

rules::Limits BACnet_Object_Limits(bool long_names) {
  return {{BACnet_NByte_IN, BACnet_Memory},
          {BACnet_NByte_OUT, BACnet_Memory},
          {BACnet_Objects_Limit, BACnet_Object_Limit(long_names)}};
}

const Editor_Def& BACnet_Objects_Def() {
  static const Editor_Def d = Make_Objects();
  return d;
}
const Editor_Def& BACnet_BDT_Def() {
  static const Editor_Def d = Make_BDT();
  return d;
}

}  // namespace fieldbus
