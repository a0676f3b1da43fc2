/*
 * Builds a CANopen EDS description of the gateway from the project's PDO and SDO server rule files
 * and writes it to disk. Write_EDS_File calls Write_EDS, which first checks that the build accepts
 * the project, then reads both rule files and hands them to EDS_Lines. EDS_Lines accepts each file
 * as its editor would and reads every row through its column declarations into PDO and SDO_Object
 * lists. It then emits the sections in a fixed order through a Lines accumulator. The lines are
 * joined with CR LF and written atomically; SDO pairs given more than once produce a warning
 * instead of an error.
 */
#include "fieldbus/CANopen_EDS.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "fieldbus/CANopen_Rules.h"
#include "iolink/Project_Verdict.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UValue_Range.h"

namespace fieldbus {

namespace {

// Fixed identity values: ProductNumber and OrderCode of DeviceInfo, and the vendor name used for
// VendorName, CreatedBy and ModifiedBy.
constexpr const char* Product_Number = "417";
constexpr const char* Order_Code = "GW52417";
constexpr const char* Vendor = "Qalvex";

// Name prefixes of the data entries of receive and transmit PDO n.
constexpr const char* RPDO_Prefix[EDS_Max_PDOs] = {"b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",
                                                   "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "al",
                                                   "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
// The entry names of a data object are this prefix plus the entry number, so entry 3 of transmit
// PDO 1 is "l3". Read_PDOs caps the PDO count at EDS_Max_PDOs, which keeps n inside both tables.
constexpr const char* TPDO_Prefix[EDS_Max_PDOs] = {"l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",
                                                   "ca", "cb", "cc", "cd", "ce", "cf", "cg", "ch", "ci", "cl",
                                                   "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// At least `digits` upper-case hexadecimal digits.
std::string Hex(uint32_t v, int digits) {
  // "%0*X" pads with zeros to `digits` but never truncates, so Hex(0x1A, 4) gives "001A" and
  // Hex(0x1A, 1) gives "1A".
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, v);
  return buf;
}
// Two decimal digits with a leading zero, e.g. 7 gives "07"; used for the date and clock fields.
std::string Two(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// One PDO rule: its COB-ID and its dimension, the number of one-byte entries it maps, which sets
// how many mapping and data sub-entries are emitted.
struct PDO {
  uint32_t cob_id = 0;
  int dimension = 8;
};
// One sub-index of an SDO object: quantity is the row's N Byte and selects the data type. readonly
// stays true only while the pair has been seen in the read table alone.
struct Sub_Entry {
  uint8_t sub = 0;
  uint8_t quantity = 0;
  bool readonly = true;
};
// One manufacturer object: its index and its sub-indexes, sorted by number once all rows have been
// read.
struct SDO_Object {
  uint16_t index = 0;
  std::vector<Sub_Entry> subs;
};

// Every column of a row where a declaration of it applies, read through
// that declaration as the image reads it, so that the export takes a row
// exactly when the build does; by column (no value where none applies).
// Throws Value_Range_Error for a value its column does not hold.
std::vector<Domain_Read> Read_Row(const rules::Table_Def& t, const rules::Rule_Row& rule, const rules::Limits& limits,
                                  const std::string& path) {
  const std::vector<std::string>& cells = rule.cells;
  // The place names the file and the rule so that a Value_Range_Error thrown below points at the
  // offending row.
  const Value_Place place{path, rules::Rule_Place(t, rule.row)};
  std::vector<Domain_Read> reads(t.columns.size());
  // Column 0 is never read and keeps an empty Domain_Read.
  for (size_t c = 1; c < t.columns.size(); ++c) {
    const int col = static_cast<int>(c);
    // Only a declaration that Domain_At finds applicable for these cells is read; Read_Taken
    // throws for a value outside it.
    if (rules::Domain_At(t, col, cells)) reads[c] = rules::Read_Taken(t, col, rule, &limits, place);
  }
  return reads;
}

// The PDOs of one section.
bool Read_PDOs(const rules::Rule_Rows& rules, int table, const std::string& path, std::vector<PDO>& out,
               std::string* error) {
  const rules::Table_Def& t = PDO_Def().tables[static_cast<size_t>(table)];
  // Past this count the prefix tables and index ranges run out. The message ends without a period
  // because Write_EDS appends its own.
  if (rules.size() > EDS_Max_PDOs) {
    *error = "The project file \"" + path + "\" holds " + std::to_string(rules.size()) + " rules in " + t.section +
             "; the EDS describes at most " + std::to_string(EDS_Max_PDOs) + " PDOs of each direction";
    return false;
  }
  // The limits are read once and shared by every row of the section.
  const rules::Limits limits = rules::Read_Limits(PDO_Def());
  for (const rules::Rule_Row& rule : rules) {
    // Each rule adds one PDO, in file order, so the n-th rule becomes object base+n.
    const std::vector<Domain_Read> v = Read_Row(t, rule, limits, path);
    // COB-ID 0 to 2047 and Dimension 1 to 8, as declared.
    out.push_back({static_cast<uint32_t>(v[pdo_receive::COBID].number), static_cast<int>(v[pdo_receive::Dimension].number)});
  }
  return true;
}

// The objects of the SDO server, one per index in order of first appearance,
// each sub-index once; `repeated` collects the pairs given twice in one table
// or with two byte counts.
void Read_SDO_Objects(const std::vector<rules::Rule_Rows>& tables, const std::string& path,
                      std::vector<SDO_Object>& out, std::vector<std::string>& repeated) {
  using namespace sdo_server;
  const rules::Editor_Def& def = SDO_Server_Def();
  const rules::Limits limits = rules::Read_Limits(def);
  struct Seen {
    int table;
    bool repeated;
  };
  // seen[i][j] records, for out[i].subs[j], the table the pair first came from and whether it has
  // already been reported.
  std::vector<std::vector<Seen>> seen;  // parallel to out[i].subs
  // The read table is processed first, so a pair present in both tables keeps the read row's N
  // Byte and is then marked rw.
  for (const int table : {int(SDO_Read_Table), int(SDO_Write_Table)}) {
    const rules::Table_Def& t = def.tables[static_cast<size_t>(table)];
    for (const rules::Rule_Row& rule : tables[static_cast<size_t>(table)]) {
      const std::vector<Domain_Read> v = Read_Row(t, rule, limits, path);
      // Index 0x2000 to 0x5FFF, SubIndex 0 to 255 and N Byte 1, 2 or 4, as declared.
      const auto index = static_cast<uint16_t>(v[Index].number);
      const Sub_Entry entry{static_cast<uint8_t>(v[SubIndex].number), static_cast<uint8_t>(v[NByte].number),
                            table == SDO_Read_Table};
      // A linear search keeps objects in order of first appearance.
      auto object = std::find_if(out.begin(), out.end(), [&](const SDO_Object& o) { return o.index == index; });
      if (object == out.end()) {
        out.push_back({index, {}});
        seen.emplace_back();
        // The iterator is taken again after push_back, which may have reallocated out.
        object = out.end() - 1;
      }
      // seen grows in step with out, so the same position addresses both.
      std::vector<Seen>& seen_subs = seen[static_cast<size_t>(object - out.begin())];
      auto sub = std::find_if(object->subs.begin(), object->subs.end(),
                              [&](const Sub_Entry& s) { return s.sub == entry.sub; });
      if (sub == object->subs.end()) {
        object->subs.push_back(entry);
        seen_subs.push_back({table, false});
        continue;
      }
      // Example: 0x2000 sub 1 read with N Byte 2 and written with N Byte 2 becomes one rw entry
      // and is not reported. If it is written with N Byte 4 instead, it is reported and keeps
      // quantity 2. Two rows of the same table are always reported. Each pair is reported at most
      // once.
      Seen& first = seen_subs[static_cast<size_t>(sub - object->subs.begin())];
      if (first.table != table) sub->readonly = false;  // read and written: one rw entry
      if ((first.table == table || sub->quantity != entry.quantity) && !first.repeated) {
        first.repeated = true;
        repeated.push_back("0x" + Hex(object->index, 4) + " sub " + std::to_string(sub->sub));
      }
    }
  }
  // The sort is stable and by sub number only; seen is not reordered, but it is no longer used
  // after this point.
  for (SDO_Object& o : out)
    std::stable_sort(o.subs.begin(), o.subs.end(), [](const Sub_Entry& a, const Sub_Entry& b) { return a.sub < b.sub; });
}

// Accumulates EDS lines in output order; the caller moves `lines` out at the end.
class Lines {
 public:
  void Add(std::string line) { lines.push_back(std::move(line)); }
  // Adds an empty line, which separates one section from the next.
  void Empty() { lines.emplace_back(); }
  // "[section]" ... with the simple object's keys; `last` leaves out the empty line.
  void Simple(const std::string& section, const std::string& name, const std::string& type, const std::string& access,
              const std::string& value, bool last = false) {
    Add("[" + section + "]");
    Add("ParameterName=" + name);
    Add("ObjectType=0x07");
    Add("DataType=" + type);
    Add("AccessType=" + access);
    // An empty value omits the DefaultValue key, as the identity and client SDO entries use.
    if (!value.empty()) Add("DefaultValue=" + value);
    Add("PDOMapping=0");
    if (!last) Empty();
  }
  // A record or array header: `count` becomes SubNumber and must match the sub sections that
  // follow.
  void Header(const std::string& section, int count, const std::string& name, const std::string& type) {
    Add("[" + section + "]");
    Add("SubNumber=" + std::to_string(count));
    Add("ParameterName=" + name);
    Add("ObjectType=" + type);
    Empty();
  }
  std::vector<std::string> lines;
};

// Section name of a sub-entry, e.g. Sub(0x1400, 1) gives "1400sub1" and Sub(0x2000, 0x1F) gives
// "2000sub1F".
std::string Sub(uint32_t index, uint32_t sub) { return Hex(index, 4) + "sub" + Hex(sub, 1); }

// The communication objects that every export writes, with fixed values. The final entry passes
// `last`, so no empty line follows 1280sub3.
void Fixed_Objects(Lines& l) {
  l.Simple("1000", "Device Type", "0x0007", "const", "0x000101A4");
  l.Simple("1001", "Error Register", "0x0005", "ro", "0x00");
  l.Simple("1005", "COB-ID SYNC", "0x0007", "rw", "0x80000080");
  l.Simple("1006", "Communication Cycle Period", "0x0007", "rw", "0x00000000");
  l.Simple("1008", "Manufacturer Device Name", "0x0009", "const", "s1");
  l.Simple("1014", "COB-ID EMCY", "0x0007", "ro", "$NODEID+0x80");
  l.Header("1016", 3, "Heartbeat Consumer Entries", "0x08");
  l.Simple("1016sub0", "Number of Entries", "0x0005", "ro", "0x02");
  l.Simple("1016sub1", "Consumer Heartbeat Time 1", "0x0007", "rw", "0x00000000");
  l.Simple("1016sub2", "Consumer Heartbeat Time 2", "0x0007", "rw", "0x00000000");
  l.Simple("1017", "Producer Heartbeat Time", "0x0006", "rw", "0x000003E8");
  l.Header("1018", 5, "Identity Object", "0x09");
  l.Simple("1018sub0", "number of entries", "0x0005", "ro", "0x4");
  l.Simple("1018sub1", "Vendor Id", "0x0007", "ro", "");
  l.Simple("1018sub2", "Product Code", "0x0007", "ro", "");
  l.Simple("1018sub3", "Revision number", "0x0007", "ro", "");
  l.Simple("1018sub4", "Serial number", "0x0007", "ro", "");
  l.Header("1029", 2, "Error Behaviour", "0x08");
  l.Simple("1029sub0", "Number of Entries", "0x0005", "ro", "1");
  l.Simple("1029sub1", "Communication Error", "0x0005", "rw", "0x0");
  l.Header("1280", 4, "Client SDO Parameter 1", "0x09");
  l.Simple("1280sub0", "Number of Entries", "0x0005", "ro", "0x03");
  l.Simple("1280sub1", "COB-ID Client -> Server", "0x0007", "rw", "");
  l.Simple("1280sub2", "COB-ID Server -> Client", "0x0007", "rw", "");
  l.Simple("1280sub3", "Node ID of the SDO Server", "0x0005", "rw", "", true);
}

// Communication parameters of the PDOs from `base` (0x1400 receive, 0x1800 transmit).
void Communication(Lines& l, const std::vector<PDO>& pdos, uint32_t base, const std::string& name) {
  // One record per PDO at base+n, so the third receive PDO is 0x1402, with names numbered from 1.
  for (size_t n = 0; n < pdos.size(); ++n) {
    const uint32_t x = base + static_cast<uint32_t>(n);
    l.Header(Hex(x, 4), 4, name + std::to_string(n + 1), "0x09");
    l.Simple(Sub(x, 0), "Number of Entries", "0x0005", "ro", "0x03");
    l.Simple(Sub(x, 1), "COB-ID", "0x0007", "rw", "0x" + Hex(pdos[n].cob_id, 8));
    // Every PDO gets transmission type 0xFE and inhibit time 0.
    l.Simple(Sub(x, 2), "Transmission Type", "0x0005", "rw", "0xFE");
    l.Simple(Sub(x, 3), "Inhibit Time", "0x0006", "rw", "0x0");
  }
}

// Mapping parameters from `base` (0x1600 / 0x1A00) onto the data objects from `data`.
void Mapping(Lines& l, const std::vector<PDO>& pdos, uint32_t base, uint32_t data, bool transmit) {
  for (size_t n = 0; n < pdos.size(); ++n) {
    const uint32_t x = base + static_cast<uint32_t>(n);
    const int dim = pdos[n].dimension;
    l.Header(Hex(x, 4), dim + 1,
             transmit ? "Transmit PDO Mapping Parameter " + std::to_string(n + 1) : "Receive PDO Mapping Parameter",
             "0x09");
    l.Simple(Sub(x, 0), "Number of Entries", "0x0005", "ro", "0x" + Hex(static_cast<uint32_t>(dim), 2));
    // Each entry maps one byte: data object index, sub j, then length 08. For transmit PDO 2,
    // entry 3, this gives 0x70510308.
    for (int j = 1; j <= dim; ++j)
      l.Simple(Sub(x, static_cast<uint32_t>(j)), "Mapping Entry " + std::to_string(j), "0x0007", "ro",
               "0x" + Hex(data + static_cast<uint32_t>(n), 4) + Hex(static_cast<uint32_t>(j), 2) + "08");
  }
}

// The data objects from `base` (0x7000 / 0x7050).
void Data(Lines& l, const std::vector<PDO>& pdos, uint32_t base, bool transmit) {
  // One array per PDO at base+n holding `dim` UNSIGNED8 entries, which are the objects the mapping
  // entries point at.
  for (size_t n = 0; n < pdos.size(); ++n) {
    const uint32_t x = base + static_cast<uint32_t>(n);
    const int dim = pdos[n].dimension;
    l.Header(Hex(x, 4), dim + 1, (transmit ? "TPDO" : "RPDO") + std::to_string(n + 1), "0x08");
    // Sub 0 is rw for transmit data and ro for receive data.
    l.Simple(Sub(x, 0), "Number of Entries", "0x0005", transmit ? "rw" : "ro", "0x" + Hex(static_cast<uint32_t>(dim), 2));
    for (int j = 1; j <= dim; ++j) {
      l.Add("[" + Sub(x, static_cast<uint32_t>(j)) + "]");
      l.Add(std::string("ParameterName=") + (transmit ? TPDO_Prefix[n] : RPDO_Prefix[n]) + std::to_string(j));
      l.Add("ObjectType=0x07");
      l.Add("DataType=0x0005");
      l.Add(transmit ? "AccessType=rwr" : "AccessType=rww");
      l.Add("DefaultValue=0x00");
      l.Add("PDOMapping=1");
      l.Empty();
    }
  }
}

void Manufacturer(Lines& l, const std::vector<SDO_Object>& objects) {
  for (const SDO_Object& o : objects) {
    const std::string x = Hex(o.index, 4);
    // front() needs at least one sub; Read_SDO_Objects creates an object only together with its
    // first sub. After the sort, front is the smallest sub number and back is the largest.
    const bool own_sub0 = o.subs.front().sub != 0;
    // When sub 0 is not among the rows, a generated sub0 holds the largest sub number. For subs 1
    // and 3, SubNumber is 3 and sub0 is 0x03.
    l.Header(x, static_cast<int>(o.subs.size()) + (own_sub0 ? 1 : 0), "App Vars", "0x9");
    if (own_sub0) {
      l.Add("[" + x + "sub0]");
      l.Add("ParameterName=Largest Sub-Index supported");
      l.Add("ObjectType=0x7");
      l.Add("DataType=0x0005");
      l.Add("AccessType=ro");
      l.Add("DefaultValue=0x" + Hex(o.subs.back().sub, 2));
      l.Add("PDOMapping=0");
      l.Empty();
    }
    for (const Sub_Entry& s : o.subs) {
      l.Add("[" + Sub(o.index, s.sub) + "]");
      l.Add("ParameterName=Application Variable");
      l.Add("ObjectType=0x7");
      // N Byte 1 gives 2 hex digits and type 0x0005, N Byte 2 gives 4 digits and 0x0006, and any
      // other value gives 8 digits and 0x0007. Limits run from all zeros to all F.
      const int digits = s.quantity == 1 ? 2 : s.quantity == 2 ? 4 : 8;
      l.Add(std::string("DataType=") + (digits == 2 ? "0x0005" : digits == 4 ? "0x0006" : "0x0007"));
      l.Add("LowLimit=0x" + std::string(static_cast<size_t>(digits), '0'));
      l.Add("HighLimit=0x" + std::string(static_cast<size_t>(digits), 'F'));
      l.Add("DefaultValue=0x" + std::string(static_cast<size_t>(digits), '0'));
      l.Add(s.readonly ? "AccessType=ro" : "AccessType=rw");
      l.Add("PDOMapping=0");
      l.Empty();
    }
  }
}

}  // namespace

// Month-day-year with two-digit month and day, e.g. month 3, day 5 starts with "03-05-".
std::string EDS_Date_Text(const Local_Time& t) { return Two(t.month) + "-" + Two(t.day) + "-" + std::to_string(t.year); }

std::string EDS_Time_Text(const Local_Time& t) {
  // 12-hour clock: hour 0 gives 12AM, 12 gives 12PM, 13 gives 01PM.
  const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
  return Two(hour) + ":" + Two(t.minute) + (t.hour < 12 ? "AM" : "PM");
}

std::optional<EDS_Text> EDS_Lines(const rules::Rule_File& pdo, const rules::Rule_File& sdo_server,
                                  const Local_Time& time, std::string* error, const std::string& pdo_path,
                                  const std::string& sdo_path) {
  std::string ignored;
  // A null `error` is redirected to a local string, so every later write through it is valid.
  if (!error) error = &ignored;
  std::vector<PDO> rx, tx;
  std::vector<SDO_Object> objects;
  std::vector<std::string> repeated;
  // Each file as its editor takes it.
  const rules::Editor_Verdict pdo_rules = rules::Take_As_Editor(PDO_Def(), pdo, pdo_path, rules::Read_Limits(PDO_Def()));
  const rules::Editor_Verdict sdo_rules =
      rules::Take_As_Editor(SDO_Server_Def(), sdo_server, sdo_path, rules::Read_Limits(SDO_Server_Def()));
  for (const rules::Editor_Verdict* v : {&pdo_rules, &sdo_rules})
    if (v->status == rules::Editor_Verdict::Status::Refused) {
      *error = v->refusal;
      if (!error->empty() && error->back() == '.') error->pop_back();
      return std::nullopt;
    }
  // Read_Row throws Value_Range_Error for a value its column does not hold; the message is
  // returned like a refusal.
  try {
    if (pdo_rules.status == rules::Editor_Verdict::Status::Taken &&
        (!Read_PDOs(pdo_rules.tables[Receive_PDO_Table], Receive_PDO_Table, pdo_path, rx, error) ||
         !Read_PDOs(pdo_rules.tables[Transmit_PDO_Table], Transmit_PDO_Table, pdo_path, tx, error)))
      return std::nullopt;
    if (sdo_rules.status == rules::Editor_Verdict::Status::Taken)
      Read_SDO_Objects(sdo_rules.tables, sdo_path, objects, repeated);
  } catch (const Value_Range_Error& e) {
    // The message without its final period: the export adds what it did not write.
    *error = e.what();
    if (!error->empty() && error->back() == '.') error->pop_back();
    return std::nullopt;
  }

  // The same date and clock serve as both creation and modification stamps.
  const std::string date = EDS_Date_Text(time), clock = EDS_Time_Text(time);
  const size_t r = rx.size(), t = tx.size();
  Lines l;
  for (const std::string& s :
       {std::string("[FileInfo]"), "FileName=" + std::string(EDS_File_Name), std::string("FileVersion=1"),
        std::string("FileRevision=0"), std::string("EDSVersion=4.0"), "Description=" + std::string(EDS_Product_Name),
        "CreationTime=" + clock, "CreationDate=" + date, "CreatedBy=" + std::string(Vendor), "ModificationTime=" + clock,
        "ModificationDate=" + date, "ModifiedBy=" + std::string(Vendor)})
    l.Add(s);
  l.Empty();
  l.Add("[DeviceInfo]");
  l.Add(std::string("VendorName=") + Vendor);
  l.Add("VendorNumber=0x00");
  l.Add(std::string("ProductName=") + EDS_Product_Name);
  l.Add(std::string("ProductNumber=") + Product_Number);
  l.Add("RevisionNumber=0x0");
  l.Add(std::string("OrderCode=") + Order_Code);
  for (const char* s : {"BaudRate_10=1", "BaudRate_20=1", "BaudRate_50=1", "BaudRate_125=1", "BaudRate_250=1",
                        "BaudRate_500=1", "BaudRate_800=0", "BaudRate_1000=1", "DynamicChannelsSupported=0",
                        "GroupMessaging=0", "LSS_Supported=0", "Granularity=0", "SimpleBootUpSlave=1",
                        "SimpleBootUpMaster=0"})
    l.Add(s);
  l.Add("NrOfRXPDO=" + std::to_string(r));
  l.Add("NrOfTXPDO=" + std::to_string(t));
  l.Empty();
  l.Add("[Comments]");
  l.Add("Lines=0");
  l.Empty();
  l.Add("[DummyUsage]");
  // Writes Dummy0001 to Dummy0007, all set to 0.
  for (int i = 1; i <= 7; ++i) l.Add("Dummy000" + std::to_string(i) + "=0");
  l.Empty();
  for (const char* s : {"[MandatoryObjects]", "SupportedObjects=3", "1=0x1000", "2=0x1001", "3=0x1018"}) l.Add(s);
  l.Empty();
  l.Add("[OptionalObjects]");
  // Each PDO contributes three objects (communication, mapping, data), plus the 8 fixed ones; r=2
  // and t=1 give 17.
  l.Add("SupportedObjects=" + std::to_string(3 * r + 3 * t + 8));
  for (const char* s : {"1=0x1005", "2=0x1006", "3=0x1008", "4=0x1014", "5=0x1016", "6=0x1017", "7=0x1029", "8=0x1280"})
    l.Add(s);
  // Numbering continues after the 8 fixed entries, so these list calls must follow the order of
  // the count above.
  size_t k = 9;
  auto list = [&](uint32_t base, size_t count) {
    for (size_t n = 0; n < count; ++n) l.Add(std::to_string(k++) + "=0x" + Hex(base + static_cast<uint32_t>(n), 4));
  };
  list(0x1400, r);
  list(0x1600, r);
  list(0x1800, t);
  list(0x1A00, t);
  list(0x7000, r);
  list(0x7050, t);
  l.Empty();
  l.Add("[ManufacturerObjects]");
  l.Add("SupportedObjects=" + std::to_string(objects.size()));
  for (size_t i = 0; i < objects.size(); ++i) l.Add(std::to_string(i + 1) + "=0x" + Hex(objects[i].index, 4));
  l.Empty();
  // The object sections follow in the same order as their listing above.
  Fixed_Objects(l);
  Communication(l, rx, 0x1400, "Receive PDO Communication Parameter ");
  Mapping(l, rx, 0x1600, 0x7000, false);
  Communication(l, tx, 0x1800, "Transmit PDO Communication Parameter ");
  Mapping(l, tx, 0x1A00, 0x7050, true);
  Data(l, rx, 0x7000, false);
  Data(l, tx, 0x7050, true);
  Manufacturer(l, objects);
  l.Empty();

  EDS_Text out;
  out.lines = std::move(l.lines);
  // The warning is built only when some pair was reported; each entry reads like "0x2000 sub 1".
  if (!repeated.empty()) {
    out.warning = "The SDO server objects ";
    for (size_t i = 0; i < repeated.size(); ++i) out.warning += (i ? ", " : "") + repeated[i];
    out.warning += " are given more than once in the project file \"" + sdo_path +
                   "\"; the EDS describes each once, with the N Byte of its first row.";
  }
  return out;
}

std::string EDS_File_Text(const std::vector<std::string>& lines) {
  std::string text;
  // Each line, the last one included, ends in CR LF.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool Write_EDS(int model, const std::string& path, std::string& error, std::string* warning) {
  // Appended to every error so the user learns the file was not written.
  const std::string not_written = " The EDS file " + path + " was not written.";
  // The project as the build takes it: what the build refuses is refused in its words.
  const Project_Verdict verdict = Judge_Active_Project(model);
  if (!verdict.Taken()) {
    error = verdict.refusal + not_written;
    return false;
  }
  const rules::Rule_File pdo = rules::Read_Rule_File(PDO_Def(), PDO_CANopen_File);
  const rules::Rule_File sdo = rules::Read_Rule_File(SDO_Server_Def(), SDO_Server_CANopen_File);
  using Source = std::pair<const rules::Rule_File*, const std::string*>;
  // Only an Unreadable file stops the export here; the other statuses are judged in EDS_Lines.
  for (const Source& source : {Source{&pdo, &PDO_CANopen_File}, Source{&sdo, &SDO_Server_CANopen_File}})
    if (source.first->status == rules::Rule_File::Status::Unreadable) {
      error = plat::Cannot_Read_Message(*source.second, source.first->error) + not_written;
      return false;
    }
  const auto text = EDS_Lines(pdo, sdo, Local_Now(), &error, PDO_CANopen_File, SDO_Server_CANopen_File);
  if (!text) {
    // EDS_Lines leaves its message without a final period, and this line adds it before the
    // suffix.
    error += "." + not_written;
    return false;
  }
  // Write_File_Atomic fills `error` on failure, and the path is prefixed to it.
  if (!plat::Write_File_Atomic(path, EDS_File_Text(text->lines), &error)) {
    error = "Cannot write " + path + ": " + error;
    return false;
  }
  // The warning is handed back only on success and may be empty.
  if (warning) *warning = text->warning;
  return true;
}

// Entry point for the user: errors and warnings are shown as messages, and the result tells
// whether the file was written.
bool Write_EDS_File(const std::string& path) {
  std::string error, warning;
  if (!Write_EDS(Device_Model, path, error, &warning)) {
    plat::Show_Error(error);
    return false;
  }
  if (!warning.empty()) plat::Show_Message(warning, plat::Msg_Kind::Warning);
  return true;
}

}  // namespace fieldbus
