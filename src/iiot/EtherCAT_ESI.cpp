/*
 * Builds the EtherCAT slave description (ESI) of the gateway as text lines and writes it.
 * Build_ESI_File first judges the active project as the build does, then Collect_ESI_Data reads
 * the revision, node address, name and product code from ParGen.xml and the enabled variables from
 * the slave file, ESI_Lines lays out the document, and the text is written whole with CR LF line
 * ends. Each variable passes through ESI_Type_Name, which gives its ESI type and bit length.
 * PDO_Lines packs the entries 16 to a PDO and pads each unfinished run of BIT entries out to a
 * full byte.
 */
#include "iiot/EtherCAT_ESI.h"

#include <cstdio>

#include "common/UMaker_Identity.h"
#include "common/UValue_Range.h"
#include "iiot/EtherCAT_Rules.h"
#include "iolink/Project_Verdict.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"

namespace iiot {

namespace {

// Zero-padded uppercase hex at least `digits` wide; wider values are not cut: Hex(0x1A, 4) gives
// "001A", Hex(0x12345, 4) gives "12345".
std::string Hex(uint64_t v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(v));
  return buf;
}

std::string Pad(int blanks, const std::string& text) { return std::string(static_cast<size_t>(blanks), ' ') + text; }

// The enabled rows of table `table` as entries, each read through the
// columns' declarations as the image reads it (Read_EtherCAT_Var: a value
// the editor's OK refuses throws Value_Range_Error); adds the bytes of the
// inputs.
void Collect_Entries(const rules::Table_Def& def, int table, const rules::Rule_Rows& rules,
                     const std::string& path, std::vector<TEtherCAT_Rule>& entries, int64_t* bytes) {
  // Counts consecutive BIT entries since the last non-BIT one, so a run of bits takes one byte per
  // eight: bits 1 to 8 add one byte, bit 9 starts a second.
  int64_t bits_in_run = 0;
  for (const rules::Rule_Row& rule : rules) {
    if (!rules::Rule_Enabled(def, rule)) continue;
    // A refused value throws Value_Range_Error placed at this row of `path`; the caller catches it
    // and turns it into its message.
    const EtherCAT_Var v = Read_EtherCAT_Var(table, rule, {path, rules::Rule_Place(def, rule.row)});
    // The column's Length as read, taken before ESI_Type_Name replaces e.Length with a bit count;
    // the input byte total adds this value for non-BIT entries.
    const int64_t n = v.length;
    TEtherCAT_Rule e;
    e.Length = n;
    e.DataType = ESI_Type_Name(v.type, e.Length);
    e.Name = v.name;
    if (bytes) {
      if (e.DataType != "BIT") {
        *bytes += n;
        bits_in_run = 0;
      } else {
        // Example: three BITs then a UINT8 add 1 + n bytes, and the UINT8 resets the run.
        if (bits_in_run % 8 == 0) ++*bytes;
        ++bits_in_run;
      }
    }
    entries.push_back(std::move(e));
  }
}

// The PDO lines of one direction.
void PDO_Lines(std::vector<std::string>& out, const std::vector<TEtherCAT_Rule>& entries, bool receive) {
  // The receive side is master-to-slave data (outputs) on sync manager 2; the transmit side is
  // inputs on sync manager 3.
  const std::string element = receive ? "RxPdo" : "TxPdo";
  const uint32_t pdo_index = receive ? 0x1600 : 0x1A00;
  const uint32_t entry_index = receive ? 0x7000 : 0x6000;
  const std::string prefix = receive ? "Outputs_" : "Inputs_";
  int pdos = 0;
  int free_bits = 8;
  for (size_t i = 0; i < entries.size(); ++i) {
    const TEtherCAT_Rule& e = entries[i];
    // Every 16th entry opens a new PDO indexed pdo_index + pdos and named prefix + three digits:
    // 20 outputs give Outputs_000 with 16 entries and Outputs_001 with 4.
    if (i % 16 == 0) {
      out.push_back(Pad(8, "<" + element + " Mandatory=\"true\" Fixed=\"true\" Sm=\"" + (receive ? "2" : "3") + "\">"));
      out.push_back(Pad(10, "<Index>#x" + Hex(pdo_index + static_cast<uint32_t>(pdos), 4) + "</Index>"));
      out.push_back(Pad(10, "<Name>" + prefix + PDO_Number_Text(pdos) + "</Name>"));
      out.emplace_back();
      ++pdos;
    }
    out.push_back(Pad(10, "<Entry>"));
    // The entry index counts across all PDOs of the direction, so entry 17 of the outputs is
    // #x7011.
    out.push_back(Pad(12, "<Index>#x" + Hex(entry_index + static_cast<uint32_t>(i), 4) + "</Index>"));
    out.push_back(Pad(12, "<SubIndex>0</SubIndex>"));
    out.push_back(Pad(12, "<BitLen>" + std::to_string(e.Length) + "</BitLen>"));
    out.push_back(Pad(12, "<Name>" + plat::Xml_Escape(e.Name) + "</Name>"));
    out.push_back(Pad(12, "<DataType>" + plat::Xml_Escape(e.DataType) + "</DataType>"));
    out.push_back(Pad(10, "</Entry>"));
    out.emplace_back();
    // free_bits is the room left in the current byte while BIT entries run; a non-BIT entry, or a
    // run that exactly fills a byte, starts afresh.
    if (e.DataType != "BIT") {
      free_bits = 8;
    } else if (--free_bits == 0) {
      free_bits = 8;
    } else if (i + 1 == entries.size() || entries[i + 1].DataType != "BIT") {
      out.push_back("\t\t\t\t\t<Entry>");
      out.push_back("\t\t\t\t\t\t<Index>#x0</Index>");
      out.push_back("\t\t\t\t\t\t<SubIndex>0</SubIndex>");
      out.push_back("\t\t\t\t\t\t<BitLen>" + std::to_string(free_bits) + "</BitLen>");
      out.push_back("\t\t\t\t\t</Entry>");
      out.emplace_back();
      free_bits = 8;
    }
    // Closes a full PDO after its 16th entry.
    if (i % 16 == 15) out.push_back(Pad(8, "</" + element + ">"));
  }
  // Closes the last, partly filled PDO; with no entries nothing at all is written.
  if (entries.size() % 16 != 0) out.push_back(Pad(8, "</" + element + ">"));
}

}  // namespace

std::string ESI_Data::Node_Address_Text() const {
  // Low byte first, then high byte: node address 0x1234 gives "3412".
  return Hex(node_address & 0xFFu, 2) + Hex(node_address >> 8, 2);
}

std::string ESI_Type_Name(const std::string& type, int64_t& length) {
  struct Fixed {
    const char* type;
    const char* esi;
    int bits;
  };
  static const Fixed fixed[] = {{"BOOL", "BIT", 1},    {"INT8", "SINT", 8},   {"INT16", "INT", 16},
                                {"INT32", "DINT", 32}, {"UINT8", "USINT", 8}, {"UINT16", "UINT", 16},
                                {"UINT32", "UDINT", 32}, {"FLOAT32", "REAL", 32}};
  // Blanks around the type and letter case are ignored.
  const std::string t = Upper_Case(Trim(type));
  for (const Fixed& f : fixed)
    if (t == f.type) {
      length = f.bits;
      return f.esi;
    }
  // For ARRAY and STRING the incoming length is a byte count.
  const int64_t n = length;
  if (t == "ARRAY") {
    // Example: 4 bytes give 32 bits and "ARRAY [0..3] OF BYTE".
    length = n * 8;
    return "ARRAY [0.." + std::to_string(n - 1) + "] OF BYTE";
  }
  if (t == "STRING") {
    // One byte more than the characters: 10 gives 88 bits and "STRING(10)".
    length = n * 8 + 8;
    return "STRING(" + std::to_string(n) + ")";
  }
  // Any other type name becomes a single BIT.
  length = 1;
  return "BIT";
}

std::string PDO_Number_Text(int n) {
  if (n < 0) return std::to_string(n);
  std::string s = std::to_string(n);
  // Pads to three digits, so 7 gives "007"; 1234 and negative numbers stay as they are.
  return s.size() < 3 ? std::string(3 - s.size(), '0') + s : s;
}

bool Collect_ESI_Data(int model, const ParGen_Reader* pargen, const std::string& pargen_path,
                      const std::string& slave_path, ESI_Data& data, std::string& error) {
  // Resetting first means every field left unread keeps its default, as when `pargen` is null.
  data = ESI_Data{};
  bool four_ports = false;
  if (pargen) {
    // Names the key in `pargen_path` for the range message.
    const auto key = [&](const char* name) { return Value_Place{pargen_path, "the key " + std::string(name)}; };
    try {
      // Fit_Field throws Value_Range_Error when the number does not fit the field's type, and the
      // error is reported below.
      data.revision = Fit_Field<uint32_t>(pargen->Key_Number(pargen_key::EtherCAT_Slave_Revision_Number, model,
                                                             pargen_path),
                                         key(pargen_key::EtherCAT_Slave_Revision_Number), "value");
      data.node_address = Fit_Field<uint16_t>(pargen->Key_Number(pargen_key::EtherCAT_Slave_Node_Address, model,
                                                                 pargen_path),
                                              key(pargen_key::EtherCAT_Slave_Node_Address), "value");
    } catch (const Value_Range_Error& e) {
      error = std::string(e.what()) + " No ESI file was written.";
      return false;
    }
    // The default name is passed as the fallback.
    data.device_name = pargen->Get(pargen_key::EtherCAT_Slave_Name, data.device_name);
    // The 4-port EtherCAT variants (an E variant, 4..7, with the ports of
    // GW52X4EK), of the variant the build takes.
    if (Is_X_Family(model)) {
      const Channel_Setting x = Channel_Setting_Of(*pargen, model);
      four_ports = x.x_variant >= 4 && x.ports.channels == 4;
    }
  }
  // four_ports stays false without ParGen.xml or outside the X family.
  data.product_code = Maker_EtherCAT_Product_Code(model, four_ports);

  const rules::Editor_Def& def = EtherCAT_Slave_Def();
  // The slave file is read as its editor reads it, within the editor's limits.
  const rules::Editor_Verdict file = rules::Take_As_Editor(def, slave_path, rules::Read_Limits(def));
  if (file.status == rules::Editor_Verdict::Status::Refused) {
    error = file.refusal + " No ESI file was written.";
    return false;
  }
  // Without the slave file the data is complete with no variables; the ESI then has no PDOs.
  if (file.status == rules::Editor_Verdict::Status::No_File) return true;
  try {
    // Only the input bytes are counted, because ESI_Lines places the outputs' sync manager after
    // the inputs.
    Collect_Entries(def.tables[Slave_To_Master], Slave_To_Master, file.tables[Slave_To_Master], slave_path,
                    data.inputs, &data.input_bytes);
    Collect_Entries(def.tables[Master_To_Slave], Master_To_Slave, file.tables[Master_To_Slave], slave_path,
                    data.outputs, nullptr);
  } catch (const Value_Range_Error& e) {
    error = std::string(e.what()) + " No ESI file was written.";
    return false;
  }
  return true;
}

std::vector<std::string> ESI_Lines(int model, const ESI_Data& data) {
  const std::string icon = Maker_Icon_16x14();
  const std::string group = plat::Xml_Escape(Maker_Vendor_Name(model) + " Slaves");
  const std::string name = plat::Xml_Escape(data.device_name);
  // The inputs start at 0x1000 and the outputs after three times the input bytes, rounded up to a
  // multiple of 4: 5 input bytes give 15, rounded to 16, so 0x1010; no inputs give 0x1000.
  const int64_t outputs_start = 0x1000 + ((3 * data.input_bytes + 3) / 4) * 4;
  std::vector<std::string> l = {
      "<?xml version=\"1.0\"?>",
      "<EtherCATInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:noNamespaceSchemaLocation=\"EtherCATInfo.xsd\" Version=\"1.6\">",
      Pad(2, "<Vendor>"),
      Pad(4, "<Id>#x" + Maker_EtherCAT_Vendor_ID() + "</Id>"),
      Pad(4, "<Name>" + plat::Xml_Escape(Maker_Vendor_Name(model)) + "</Name>"),
      Pad(4, "<ImageData16x14>" + icon + "</ImageData16x14>"),
      Pad(2, "</Vendor>"),
      Pad(2, "<Descriptions>"),
      Pad(4, "<Groups>"),
      Pad(6, "<Group SortOrder=\"0\">"),
      Pad(8, "<Type>" + group + "</Type>"),
      Pad(8, "<Name LcId=\"1031\">" + group + "</Name>"),
      Pad(8, "<Name LcId=\"1033\">" + group + "</Name>"),
      Pad(8, "<ImageData16x14>" + icon + "</ImageData16x14>"),
      Pad(6, "</Group>"),
      Pad(4, "</Groups>"),
      Pad(4, "<Devices>"),
      Pad(6, "<Device Physics=\"YY\">"),
      Pad(8, "<Type ProductCode=\"#x" + data.product_code + "\" RevisionNo=\"#x" +
                 Hex(data.revision, 2) + "\">" + name + "</Type>"),
      Pad(8, "<Name LcId=\"1033\">" + name + "</Name>"),
      Pad(8, "<Name LcId=\"1031\">" + name + "</Name>"),
      Pad(8, "<Info>"),
      Pad(10, "<StateMachine>"),
      Pad(12, "<Timeout>"),
      Pad(14, "<PreopTimeout>2000</PreopTimeout>"),
      Pad(14, "<SafeopOpTimeout>9000</SafeopOpTimeout>"),
      Pad(14, "<BackToInitTimeout>5000</BackToInitTimeout>"),
      Pad(14, "<BackToSafeopTimeout>200</BackToSafeopTimeout>"),
      Pad(12, "</Timeout>"),
      Pad(10, "</StateMachine>"),
      Pad(10, "<Mailbox>"),
      Pad(12, "<Timeout>"),
      Pad(14, "<RequestTimeout>100</RequestTimeout>"),
      Pad(14, "<ResponseTimeout>2000</ResponseTimeout>"),
      Pad(12, "</Timeout>"),
      Pad(10, "</Mailbox>"),
      Pad(10, "<IdentificationReg134>true</IdentificationReg134>"),
      Pad(8, "</Info>"),
      Pad(8, "<GroupType>" + group + "</GroupType>"),
      Pad(8, "<Fmmu>Outputs</Fmmu>"),
      Pad(8, "<Fmmu>Inputs</Fmmu>"),
      Pad(8, "<Sm MinSize=\"0\" MaxSize=\"0\" DefaultSize=\"0\" StartAddress=\"#x1FFF\" ControlByte=\"#x26\" "
             "Enable=\"0\">MBoxOut</Sm>"),
      Pad(8, "<Sm MinSize=\"0\" MaxSize=\"0\" DefaultSize=\"0\" StartAddress=\"#x1FFF\" ControlByte=\"#x22\" "
             "Enable=\"0\">MBoxIn</Sm>"),
      Pad(8, "<Sm StartAddress=\"#x" + Hex(static_cast<uint64_t>(outputs_start), 4) +
                 "\" ControlByte=\"#x64\" DefaultSize=\"1\" Enable=\"1\">Outputs</Sm>"),
      Pad(8, "<Sm StartAddress=\"#x1000\" ControlByte=\"#x20\" DefaultSize=\"1\" Enable=\"1\">Inputs</Sm>"),
  };
  // Outputs (RxPdo) are listed before inputs (TxPdo).
  PDO_Lines(l, data.outputs, true);
  PDO_Lines(l, data.inputs, false);
  // The mailbox, distributed-clock modes, EEPROM and icon close the device after the PDOs.
  for (const std::string& s : std::vector<std::string>{
           Pad(8, "<Mailbox DataLinkLayer=\"true\">"),
           Pad(10, "<EoE />"),
           Pad(10, "<CoE SdoInfo=\"true\" SegmentedSdo=\"true\" CompleteAccess=\"true\" />"),
           Pad(10, "<FoE />"),
           Pad(8, "</Mailbox>"),
           Pad(8, "<Dc>"),
           Pad(10, "<OpMode>"),
           Pad(12, "<Name>Synchron</Name>"),
           Pad(12, "<Desc>SM-Synchron</Desc>"),
           Pad(12, "<AssignActivate>#x0</AssignActivate>"),
           Pad(12, "<CycleTimeSync0 Factor=\"1\">0</CycleTimeSync0>"),
           Pad(12, "<ShiftTimeSync0>0</ShiftTimeSync0>"),
           Pad(12, "<CycleTimeSync1 Factor=\"1\">0</CycleTimeSync1>"),
           Pad(10, "</OpMode>"),
           Pad(10, "<OpMode>"),
           Pad(12, "<Name>DC</Name>"),
           Pad(12, "<Desc>DC-Synchron</Desc>"),
           Pad(12, "<AssignActivate>#x300</AssignActivate>"),
           Pad(12, "<CycleTimeSync0 Factor=\"1\">0</CycleTimeSync0>"),
           Pad(12, "<ShiftTimeSync0>0</ShiftTimeSync0>"),
           Pad(12, "<CycleTimeSync1 Factor=\"1\">0</CycleTimeSync1>"),
           Pad(10, "</OpMode>"),
           Pad(8, "</Dc>"),
           Pad(8, "<Eeprom>"),
           Pad(10, "<ByteSize>2048</ByteSize>"),
           Pad(10, "<ConfigData>800F00CC8813ff00" + data.Node_Address_Text() + "00800000</ConfigData>"),
           Pad(8, "</Eeprom>"),
           Pad(8, "<ImageData16x14>" + icon + "</ImageData16x14>"),
           Pad(6, "</Device>"),
           Pad(4, "</Devices>"),
           Pad(2, "</Descriptions>"),
           "</EtherCATInfo>",
       })
    l.push_back(s);
  return l;
}

bool Build_ESI_File(int model, const std::string& file, std::string& error) {
  // The project as the build takes it: what the build refuses (its EtherCAT
  // section not fitting its bank among it) is refused in its words.
  const Project_Verdict verdict = Judge_Active_Project(model);
  // A refused project stops here, before any file is read or written.
  if (!verdict.Taken()) {
    error = verdict.refusal + " No ESI file was written.";
    return false;
  }
  ESI_Data data;
  // The ParGen.xml as the build loaded it, not a fresh read, so the ESI matches the image.
  if (!Collect_ESI_Data(model, &verdict.pargen, ParGen_File, EtherCAT_Slave_File, data, error)) return false;
  std::string text;
  // Every line, the last included, ends in CR LF.
  for (const std::string& line : ESI_Lines(model, data)) text += line + "\r\n";
  std::string reason;
  // Written whole or not at all, so a failed write leaves any earlier file unchanged; the reason
  // is added to the message when one is given.
  if (!plat::Write_File_Atomic(file, text, &reason)) {
    error = "Cannot write " + file + (reason.empty() ? "" : ": " + reason) + ". The old file is kept.";
    return false;
  }
  return true;
}

}  // namespace iiot
