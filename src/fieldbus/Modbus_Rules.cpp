#include "fieldbus/Modbus_Rules.h"

#include <utility>

#include "fieldbus/BACnet_Rules.h"
#include "fieldbus/CAN_Rules.h"
#include "fieldbus/CANopen_Rules.h"
#include "common/UComon.h"

namespace fieldbus {

using rules::Check_Col;
using rules::Column_Def;
using rules::Editor_Def;
using rules::Range_Check;
using rules::Required;
using rules::Table_Def;

const std::vector<std::string>& Read_Types() {
  static const std::vector<std::string> t = {"Coil Status", "Input Status", "Holding Register", "Input Register"};
  return t;
}
const std::vector<std::string>& Write_Types() {
  static const std::vector<std::string> t = {"Coil Status", "Holding Register"};
  return t;
}
const std::vector<std::string>& Read_Bit_Types() {
  static const std::vector<std::string> t = {"Coil Status", "Input Status"};
  return t;
}
const std::vector<std::string>& Write_Bit_Types() {
  static const std::vector<std::string> t = {"Coil Status"};
  return t;
}

namespace {

constexpr int64_t Max_Time = 100000000;

// The texts of one table's columns from column 0 on, and of its hints from
// column 1 on; its column layout is the caller's.
struct Texts {
  std::vector<int> headers;
  std::vector<int> hints;
};

Column_Def Text(const char* attr, int width) { return Required(rules::Text_Col(attr, 0, 0, width)); }

// The columns every Modbus table shares, in the order of `layout` (names of
// the columns from 1 on); their texts come from `texts`.
enum class C { Enable, IP, Port, Slave, Type, Address, NPoint, Poll, OnChange, OnCMD, MaxError, Position, Bit, Swap,
               SwapWord, Topic, Mnemonic };

std::vector<Column_Def> Columns(const std::vector<C>& layout, const Texts& texts, bool read, const char* memory,
                                const char* topic_attribute) {
  std::vector<Column_Def> cols = {rules::Row_Number_Col(0)};
  for (C c : layout) {
    switch (c) {
      case C::Enable: cols.push_back(Check_Col("Enable", 0, 0, 50, "Y")); break;
      case C::IP: cols.push_back(Text("IP_Address", 100)); break;
      case C::Port: cols.push_back(Text("Port", 45)); break;
      case C::Slave: cols.push_back(Text("Slave_ID", 60)); break;
      case C::Type:
        cols.push_back(Required(rules::List_Col("Type", 0, 0, 110, read ? Read_Types() : Write_Types())));
        break;
      case C::Address: cols.push_back(Text("Address", 60)); break;
      case C::NPoint: cols.push_back(Text("NPoint", 55)); break;
      case C::Poll: cols.push_back(Text("PollTime", 70)); break;
      case C::OnChange: cols.push_back(Required(Check_Col("OnChange", 0, 0, 70))); break;
      case C::OnCMD: cols.push_back(Check_Col("OnCMD", 0, 0, 60)); break;
      case C::MaxError: cols.push_back(Text("MaxError", 65)); break;
      case C::Position: cols.push_back(Required(rules::Position_Col("Position", 0, 0, 65, memory))); break;
      case C::Bit: cols.push_back(Required(rules::List_Col("Bit", 0, 0, 60, rules::Number_Items(8)))); break;
      case C::Swap: cols.push_back(Check_Col("Swap", 0, 0, 45)); break;
      case C::SwapWord: cols.push_back(Check_Col("SwapWord", 0, 0, 70)); break;
      case C::Topic: {
        // Never shown or filled here; the RTU file stores "no topic" in it.
        Column_Def t = rules::Text_Col(topic_attribute, 0, 0, 60);
        t.hidden = true;
        if (*topic_attribute) t.written_as = "-1";
        cols.push_back(t);
        break;
      }
      case C::Mnemonic: cols.push_back(Text("Mnemonic", 110)); break;
    }
  }
  for (size_t i = 0; i < cols.size(); ++i) {
    cols[i].header = texts.headers.at(i);
    if (i > 0) cols[i].hint = texts.hints.at(i - 1);
  }
  return cols;
}

std::vector<int> Run(int first, int count) {
  std::vector<int> v;
  for (int i = 0; i < count; ++i) v.push_back(first + i);
  return v;
}
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Table_Def Modbus_Table_Def(const char* section, int tab, int error_text, int delete_text,
                           rules::Enable_Test enable_test) {
  Table_Def t;
  t.section = section;
  t.tab_text = tab;
  t.rows = 512;
  t.key_column = 2;
  t.enable_column = 1;
  t.enable_test = enable_test;
  t.error_text = error_text;
  t.delete_text = delete_text;
  return t;
}

// The checks shared by both editors from Slave ID on; `first` is the text of
// the Slave ID check, the others follow in order (`poll` apart).
struct Check_Cols {
  int slave, type, address, npoint, poll, max_error, position, bit;
};
std::vector<rules::Check_Def> Request_Checks(const Check_Cols& k, bool read, int first, int poll_text,
                                             const char* memory) {
  const auto& bits = read ? Read_Bit_Types() : Write_Bit_Types();
  return {Range_Check(k.slave, 1, 247, first),
          rules::Item_Check(k.type, read ? Read_Types() : Write_Types(), first + 1),
          Range_Check(k.address, 0, 65535, first + 2),
          rules::Count_By_Type_Check(k.type, k.npoint, bits, read ? 2000 : 1968, read ? 125 : 123, first + 3),
          Range_Check(k.poll, read ? 1000 : 0, Max_Time, poll_text),
          Range_Check(k.max_error, 0, Max_Time, first + 5),
          Range_Check(k.position, 0, 0, first + 6, rules::Up_To_Limit(memory, -1)),
          rules::Start_Bit_Check(k.type, k.bit, bits, first + 7),
          rules::Last_Byte_Check(k.type, k.position, k.npoint, k.bit, bits, memory, first + 8)};
}

Editor_Def Modbus_Editor(const char* window, const char* instance, int caption, int width,
                         std::function<std::string()> file, const char* root, int64_t memory) {
  Editor_Def d;
  d.window = window;
  d.instance = instance;
  d.caption = caption;
  d.width = width;
  d.file = std::move(file);
  d.root = root;
  d.version = "1.000";
  d.limits = {{NByte_IN, memory, nullptr}, {NByte_OUT, memory, nullptr}};
  return d;
}

Editor_Def Make_ModbusM() {
  Editor_Def d = Modbus_Editor("TFSetAccess", "FSetAccess", 1600, 956, [] { return ModbusM_SetAccess_File; },
                               "EtherNetIP_to_Modbus", 1500);
  d.buttons = 1602;
  Table_Def r = Modbus_Table_Def("Modbus_Read", 1614, 1668, 1688, rules::Enable_Test::Trimmed);
  r.columns = Columns({C::Enable, C::Slave, C::Type, C::Address, C::NPoint, C::Poll, C::MaxError, C::Position,
                       C::Bit, C::Swap, C::SwapWord, C::Topic, C::Mnemonic},
                      {Join(Run(1616, 11), {1690, 1642, 1627}), Join(Run(1643, 10), {1692, 1653, 1654})}, true,
                      NByte_IN, "Index_Topic");
  {
    using namespace modbus_read;
    r.checks = Request_Checks({Slave_ID, Type, Address, NPoint, PollTime, MaxError, Position, Bit}, true, 1669, 1673,
                              NByte_IN);
  }
  Table_Def w = Modbus_Table_Def("Modbus_Write", 1615, 1668, 1688, rules::Enable_Test::Trimmed);
  w.columns = Columns({C::Enable, C::Slave, C::Type, C::Address, C::NPoint, C::Poll, C::OnChange, C::OnCMD,
                       C::MaxError, C::Position, C::Bit, C::Swap, C::SwapWord, C::Mnemonic},
                      {Join(Run(1628, 13), {1691, 1641}), Join(Run(1655, 12), {1693, 1667})}, false, NByte_OUT, "");
  {
    using namespace modbus_write;
    w.checks = Request_Checks({Slave_ID, Type, Address, NPoint, PollTime, MaxError, Position, Bit}, false, 1679,
                              1683, NByte_OUT);
  }
  d.tables = {std::move(r), std::move(w)};
  return d;
}

Editor_Def Make_ModbusTCPM() {
  Editor_Def d = Modbus_Editor("TFModbus_TCP_Master_Set_Access", "FModbus_TCP_Master_Set_Access", 1900, 1150,
                               [] { return ModbusTCPM_SetAccess_File; }, "PROFINET_Master_to_Modbus_TCP_Master",
                               1438);
  // Copy Row and Paste Row keep their built-in captions.
  d.button_captions = {1902, 1903, 1904, 1905, 0, 0};
  d.button_hints = Run(1963, 6);
  // The editor checks what its reader compiles: Enable trimmed and upper-cased.
  Table_Def r = Modbus_Table_Def("Modbus_Read", 1906, 1938, 1961, rules::Enable_Test::Trimmed_Upper);
  r.columns = Columns({C::Enable, C::IP, C::Port, C::Slave, C::Type, C::Address, C::NPoint, C::Poll, C::MaxError,
                       C::Position, C::Bit, C::Swap, C::SwapWord, C::Topic, C::Mnemonic},
                      {Join(Run(1908, 13), {2000, 1962, 1921}), Join(Run(1969, 12), {2002, 1981, 1982})}, true,
                      NByte_IN, "");
  r.header_hints = false;
  r.enter_jump = false;
  {
    using namespace modbus_tcp_read;
    r.checks = {rules::IP_Address_Check(IP_Address, 1939), Range_Check(Port, 0, 65535, 1940)};
    for (auto& c : Request_Checks({Slave_ID, Type, Address, NPoint, PollTime, MaxError, Position, Bit}, true, 1941,
                                  1999, NByte_IN))
      r.checks.push_back(std::move(c));
  }
  Table_Def w = Modbus_Table_Def("Modbus_Write", 1907, 1938, 1961, rules::Enable_Test::Trimmed_Upper);
  w.columns = Columns({C::Enable, C::IP, C::Port, C::Slave, C::Type, C::Address, C::NPoint, C::Poll, C::OnChange,
                       C::OnCMD, C::MaxError, C::Position, C::Bit, C::Swap, C::SwapWord, C::Mnemonic},
                      {Join(Run(1922, 15), {2001, 1937}), Join(Run(1983, 14), {2003, 1997})}, false, NByte_OUT, "");
  {
    using namespace modbus_tcp_write;
    w.checks = {rules::IP_Address_Check(IP_Address, 1950), Range_Check(Port, 0, 65535, 1951)};
    for (auto& c : Request_Checks({Slave_ID, Type, Address, NPoint, PollTime, MaxError, Position, Bit}, false, 1952,
                                  1956, NByte_OUT))
      w.checks.push_back(std::move(c));
  }
  d.tables = {std::move(r), std::move(w)};
  return d;
}

}  // namespace

const Editor_Def& ModbusM_Def() {
  static const Editor_Def d = Make_ModbusM();
  return d;
}
const Editor_Def& ModbusTCPM_Def() {
  static const Editor_Def d = Make_ModbusTCPM();
  return d;
}

const rules::Editor_List& Rule_Editors() {
  static const rules::Editor_List list = {&ModbusM_Def(),  &ModbusTCPM_Def(),      &CAN_Receive_Def(),
                                          &CAN_Send_Def(), &BACnet_Objects_Def(), &BACnet_BDT_Def(),
                                          &PDO_Def(),      &SDO_Client_Def(),      &SDO_Server_Def()};
  return list;
}

}  // namespace fieldbus
