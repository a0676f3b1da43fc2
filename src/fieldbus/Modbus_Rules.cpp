#include "fieldbus/Modbus_Rules.h"

#include <utility>

#include "fieldbus/BACnet_Rules.h"
#include "fieldbus/CAN_Rules.h"
#include "fieldbus/CANopen_Rules.h"
#include "common/UComon.h"
#include "common/UValue_Domain.h"

namespace fieldbus {

using rules::Check_Col;
using rules::Check_Def;
using rules::Column_Def;
using rules::Editor_Def;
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
const std::vector<std::string>& Modbus_Operations() {
  static const std::vector<std::string> o = {"NONE",   ": 10",   ": 100", ": 1000", ": 10000",
                                             "X 10",   "X 100",  "X 1000", "X 10000", ": 256",
                                             "X 256",  ": 0.08", "X 0.08", ": 0.008", "X 0.008"};
  return o;
}
const std::vector<std::string>& Modbus_Byte_Orders() {
  static const std::vector<std::string> o = {"LITTLE", "BIG"};
  return o;
}
const std::vector<std::string>& Read_Bit_Types() {
  static const std::vector<std::string> t = {"Coil Status", "Input Status"};
  return t;
}
const std::vector<std::string>& Write_Bit_Types() {
  static const std::vector<std::string> t = {"Coil Status"};
  return t;
}

bool Is_Request_Bit_Type(Modbus_Table table, const std::string& type) {
  return rules::Is_Bit_Type(type, table == Read_Table ? Read_Bit_Types() : Write_Bit_Types());
}

int64_t Request_Last_Byte(bool bit_type, int64_t position, int64_t npoint, int64_t start_bit) {
  if (!bit_type) return position + 2 * npoint - 1;
  return position + (npoint + start_bit - 1) / 8;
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

// The hidden columns of an older form of the RTU file (modbus_older): no
// window shows them; a row that gave them keeps them. The flags are boxes,
// the operation and the byte order lists of their values.
void Add_Older_Form(Table_Def& t) {
  const auto older = [&](Column_Def c) {
    c.hidden = true;
    c.kept_if_given = true;
    if (c.kind == rules::Col_Kind::List) c.load_items_only = true;
    t.columns.push_back(std::move(c));
  };
  older(Check_Col("Float_Conv", 0, 0, 0));
  older(rules::List_Col("Operation", 0, 0, 0, Modbus_Operations()));
  older(rules::List_Col("Endian", 0, 0, 0, Modbus_Byte_Orders()));
  older(Check_Col("Signed", 0, 0, 0));
}

Table_Def Modbus_Table_Def(const char* section, int tab, int error_text, int delete_text) {
  Table_Def t;
  t.section = section;
  t.tab_text = tab;
  t.rows = 512;
  t.key_column = 2;
  t.enable_column = 1;
  t.error_text = error_text;
  t.delete_text = delete_text;
  return t;
}

// The request columns both editors share from Slave ID on.
struct Request_Cols {
  int slave, type, address, npoint, poll, max_error, position, bit;
};

// The declaration, whose editor message ends with its upper bound.
rules::Column_Domain Ending_With_Max(rules::Column_Domain d) {
  d.append_limit = true;
  return d;
}

// What the request columns hold, the editor's texts from `first` on in the
// order of the checks (`poll_text` apart). The count and the Start Bit
// depend on the Type: a bit type counts bits and starts at bit 0 to 7; a
// register type counts registers and stores a Start Bit as it is given
// (blank: 0), in its 16-bit field.
void Declare_Request(Table_Def& t, const Request_Cols& k, Modbus_Table table, int first, int poll_text) {
  using rules::Holds;
  using rules::When;
  const bool read = table == Read_Table;
  const std::vector<std::string>& bits = read ? Read_Bit_Types() : Write_Bit_Types();
  const auto column = [&](int c) -> Column_Def& { return t.columns[static_cast<size_t>(c)]; };
  column(k.slave).domains = {Holds(Whole(1, 247).Required(), first)};
  column(k.type).domains = {Holds(Items(read ? Read_Types() : Write_Types()).Required(), first + 1)};
  column(k.address).domains = {Holds(Whole(0, 65535).Required(), first + 2)};
  column(k.npoint).domains = {
      Ending_With_Max(When(Holds(Whole(1, read ? 2000 : 1968).Required(), first + 3), {rules::Item_In(k.type, bits)})),
      Ending_With_Max(
          When(Holds(Whole(1, read ? 125 : 123).Required(), first + 3), {rules::Item_Not_In(k.type, bits)}))};
  column(k.poll).domains = {Holds(Whole(read ? 1000 : 0, Max_Time).Required(), poll_text)};
  column(k.max_error).domains = {Holds(Whole(0, Max_Time).Required(), first + 5)};
  column(k.position).domains = {rules::Up_To(Holds(Whole(0, 0).Required(), first + 6), Request_Memory(table), -1)};
  column(k.bit).domains = {When(Holds(Whole(0, 7).Required(), first + 7), {rules::Item_In(k.type, bits)}),
                           When(Holds(Whole_Field<uint16_t>().Default(0)), {rules::Item_Not_In(k.type, bits)})};
}

// The request's last byte (Request_Last_Byte, from the declared values)
// lies below the table's memory size.
Check_Def Last_Byte_Check(const Request_Cols& k, Modbus_Table table, int text) {
  return {"last byte", [=](rules::Check_Context& c) -> std::optional<std::string> {
            const auto position = c.Declared_Number(k.position);
            const auto npoint = c.Declared_Number(k.npoint);
            const auto bit = c.Declared_Number(k.bit);
            if (!position || !npoint || !bit) return std::nullopt;  // refused by its own check
            const bool bits = Is_Request_Bit_Type(table, c.Cell(k.type));
            if (Request_Last_Byte(bits, *position, *npoint, *bit) < c.Limit(Request_Memory(table))) return std::nullopt;
            return c.Row_Message(text);
          },
          -1, {k.type, k.position, k.npoint, k.bit}};
}

// The checks of the request columns in their order; the last byte's text
// follows the Start Bit's.
std::vector<Check_Def> Request_Checks(const Request_Cols& k, Modbus_Table table, int first) {
  using rules::Domain_Check;
  return {Domain_Check(k.slave),     Domain_Check(k.type), Domain_Check(k.address),
          Domain_Check(k.npoint),    Domain_Check(k.poll), Domain_Check(k.max_error),
          Domain_Check(k.position),  Domain_Check(k.bit),  Last_Byte_Check(k, table, first + 8)};
}

// The request columns declared and checked (texts as Declare_Request).
void Request_Rules(Table_Def& t, const Request_Cols& k, Modbus_Table table, int first, int poll_text) {
  Declare_Request(t, k, table, first, poll_text);
  for (Check_Def& c : Request_Checks(k, table, first)) t.checks.push_back(std::move(c));
}

// The slave's address and port of a Modbus TCP table (texts `text` and
// `text` + 1), checked before the request columns.
void Slave_Address_Rules(Table_Def& t, int ip_col, int port_col, int text) {
  using rules::Holds;
  t.columns[static_cast<size_t>(ip_col)].domains = {Holds(IP_Address_Form().Required(), text)};
  t.columns[static_cast<size_t>(port_col)].domains = {Holds(Whole(0, 65535).Required(), text + 1)};
  t.checks = {rules::Domain_Check(ip_col), rules::Domain_Check(port_col)};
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
  Table_Def r = Modbus_Table_Def("Modbus_Read", 1614, 1668, 1688);
  r.columns = Columns({C::Enable, C::Slave, C::Type, C::Address, C::NPoint, C::Poll, C::MaxError, C::Position,
                       C::Bit, C::Swap, C::SwapWord, C::Topic, C::Mnemonic},
                      {Join(Run(1616, 11), {1690, 1642, 1627}), Join(Run(1643, 10), {1692, 1653, 1654})}, true,
                      NByte_IN, "Index_Topic");
  Add_Older_Form(r);
  {
    using namespace modbus_read;
    Request_Rules(r, {Slave_ID, Type, Address, NPoint, PollTime, MaxError, Position, Bit}, Read_Table, 1669, 1673);
  }
  Table_Def w = Modbus_Table_Def("Modbus_Write", 1615, 1668, 1688);
  w.columns = Columns({C::Enable, C::Slave, C::Type, C::Address, C::NPoint, C::Poll, C::OnChange, C::OnCMD,
                       C::MaxError, C::Position, C::Bit, C::Swap, C::SwapWord, C::Mnemonic},
                      {Join(Run(1628, 13), {1691, 1641}), Join(Run(1655, 12), {1693, 1667})}, false, NByte_OUT, "");
  Add_Older_Form(w);
  {
    using namespace modbus_write;
    Request_Rules(w, {Slave_ID, Type, Address, NPoint, PollTime, MaxError, Position, Bit}, Write_Table, 1679, 1683);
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
  Table_Def r = Modbus_Table_Def("Modbus_Read", 1906, 1938, 1961);
  r.columns = Columns({C::Enable, C::IP, C::Port, C::Slave, C::Type, C::Address, C::NPoint, C::Poll, C::MaxError,
                       C::Position, C::Bit, C::Swap, C::SwapWord, C::Topic, C::Mnemonic},
                      {Join(Run(1908, 13), {2000, 1962, 1921}), Join(Run(1969, 12), {2002, 1981, 1982})}, true,
                      NByte_IN, "");
  r.header_hints = false;
  r.enter_jump = false;
  {
    using namespace modbus_tcp_read;
    Slave_Address_Rules(r, IP_Address, Port, 1939);
    Request_Rules(r, {Slave_ID, Type, Address, NPoint, PollTime, MaxError, Position, Bit}, Read_Table, 1941, 1999);
  }
  Table_Def w = Modbus_Table_Def("Modbus_Write", 1907, 1938, 1961);
  w.columns = Columns({C::Enable, C::IP, C::Port, C::Slave, C::Type, C::Address, C::NPoint, C::Poll, C::OnChange,
                       C::OnCMD, C::MaxError, C::Position, C::Bit, C::Swap, C::SwapWord, C::Mnemonic},
                      {Join(Run(1922, 15), {2001, 1937}), Join(Run(1983, 14), {2003, 1997})}, false, NByte_OUT, "");
  {
    using namespace modbus_tcp_write;
    Slave_Address_Rules(w, IP_Address, Port, 1950);
    Request_Rules(w, {Slave_ID, Type, Address, NPoint, PollTime, MaxError, Position, Bit}, Write_Table, 1952, 1956);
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
