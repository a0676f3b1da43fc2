// Every declaration of the IO-Link channel file and the I/O hub file
// (iolink/IOLink_File_Domains.h) walked with the same probe values: the
// editor's OK refuses exactly what the build refuses, and every value that
// passes reaches the image as typed (a blank or a missing attribute as its
// declared value), read from the file written by hand and from the file the
// editor saves. The walk is driven by the declarations: an attribute
// declared later is covered by being declared.
//
// For each declaration, the file the editor saves for a port bound to a
// hand-written device is changed so that the declaration applies (the
// port's mode and pin 2, the parameter's access, the entry enabled); then
// the attribute takes each probe. The editor's verdict is the channel
// editor's (or the hub editor's) check on OK of the file loaded; the build's
// is what the IO-Link section (or the hub block) makes of the same file.
// Values the port's device gives (Holder::Device) are judged by the build
// alone; the editor takes the device's value, and its save builds. The other readers of the channel
// file (the GSDML export, the EtherCAT import) take the verdict of the whole
// build and the values it read: they refuse what it refuses and have what
// it accepts as typed.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fieldbus/UProfinetXML.h"
#include "iiot/EtherCAT_Import.h"
#include "image/Hub_Block.h"
#include "image/IOLink_Section.h"
#include "image/Image_Error.h"
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "iolink/Channel_File_Project.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/IO_Configuration_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "iolink/UIO_Set_Access.h"
#include "parameters/ParGen_Read.h"
#include "platform/Messages.h"
#include "common/UConverters.h"
#include "common/UValue_Domain.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "common/UValue_Range.h"
#include "support/Test_Support.h"

namespace iof = iolink_file;
using iof::Element;

namespace {

// ---- Probes -------------------------------------------------------------------------

// nullopt: the attribute missing.
std::vector<std::optional<std::string>> Probes(const Value_Domain& d) {
  std::vector<std::optional<std::string>> p = {std::nullopt, "", "abc", "1.5"};
  for (const char* s : {"2147483648", "4294967295", "4294967296", "9223372036854775807", "9223372036854775808",
                        "12345678901234567890", "18446744073709551615", "-1", "0"})
    p.push_back(s);
  auto add = [&](int64_t v) { p.push_back(std::to_string(v)); };
  if (d.min > INT64_MIN) add(d.min - 1);
  add(d.min);
  add(d.max);
  if (d.max < INT64_MAX) add(d.max + 1);
  for (const int64_t v : d.kept) add(v);
  std::ostringstream hex;
  hex << std::hex << std::uppercase << (d.max > 0 ? d.max : 0);
  p.push_back("$" + hex.str());
  if (d.kind == Domain_Kind::Decimal)
    for (const char* s : {"1,5", "-2.5", " 3 ", "3.4E38", "-3.4E38", "3.5E38", "1e", "1.5.5"}) p.push_back(s);
  if (d.kind == Domain_Kind::Byte_List)
    for (const char* s : {"1,2,3", " 0x10, $FF ", "1,2,3,4", "255", "256", "1,,2", "1,", ",", "-1"}) p.push_back(s);
  if (d.kind == Domain_Kind::Hex_Bytes)
    for (const char* s : {"0A1B2C", "0a1b2c", " 0A1B2C ", "0A1B", "0A1B2C3D", "0A1B2G", "0A 1B2C", "FFFFFF"})
      p.push_back(s);
  if (d.kind == Domain_Kind::Text)
    for (const char* s : {"Tank 1", " x ", "Temp\xC2\xB0" "C", "0.25A", "dev.xml"}) p.push_back(s);
  return p;
}

std::string Shown(const std::optional<std::string>& probe) { return probe ? "\"" + *probe + "\"" : "missing"; }

struct Verdict {
  bool ok = true;
  std::string message;
};

template <typename Build>
Verdict Build_Verdict(Build build) {
  try {
    build();
  } catch (const image::Image_Error& e) {
    return {false, e.what()};
  }
  return {};
}

// What the reader must have taken: the probe (or the declared text of a
// missing attribute) read through the declaration.
Domain_Read Expected(const iof::Attribute_Domain& d, const Value_Domain& resolved,
                     const std::optional<std::string>& probe) {
  return Read_Domain(resolved, probe ? probe : d.missing);
}

bool Same(const Domain_Read& a, const Domain_Read& b) {
  // A word or a text: the same item or text, given or declared.
  if (a.ok() && b.ok() && !a.has_number && !b.has_number && !a.has_decimal && !b.has_decimal && a.bytes.empty() &&
      b.bytes.empty() && a.text == b.text)
    return true;
  return a.status == b.status && a.has_number == b.has_number && (!a.has_number || a.number == b.number) &&
         a.has_decimal == b.has_decimal && (!a.has_decimal || a.decimal == b.decimal) && a.bytes == b.bytes;
}

// The values one build took of the attribute at the entry.
class Trace_Of {
 public:
  Trace_Of(const iof::Attribute_Domain& d, std::string entry) : d_(d), entry_(std::move(entry)) {
    before_ = iof::Set_Attribute_Trace([this](const iof::Attribute_Trace& t) {
      if (t.element == d_.element && t.attribute == d_.attribute && t.entry == entry_) seen.push_back(t.value);
    });
  }
  ~Trace_Of() { iof::Set_Attribute_Trace(before_); }
  std::vector<Domain_Read> seen;

 private:
  const iof::Attribute_Domain& d_;
  std::string entry_;
  std::function<void(const iof::Attribute_Trace&)> before_;
};

void Expect_Reached(const std::vector<Domain_Read>& seen, const Domain_Read& expected, const char* file) {
  ASSERT_FALSE(seen.empty()) << "the reader never took the attribute from the " << file;
  for (const Domain_Read& v : seen)
    EXPECT_TRUE(Same(v, expected)) << "the " << file << " built it as \"" << v.text << "\" (" << v.number
                                   << "), not as " << expected.number;
}

// ---- The channel file ---------------------------------------------------------------

// A reader of the channel file besides the image (a step that takes the
// verdict of the whole build and its values), which declarations' values it
// uses, and the sentence it closes a refusal with.
struct Other_Reader {
  const char* name;
  bool (*reads)(const iof::Attribute_Domain& d);
  Verdict (*run)();
  const char* closing;
};

bool Is(const iof::Attribute_Domain& d, const char* attribute) { return std::strcmp(d.attribute, attribute) == 0; }
bool Is_Item(const iof::Attribute_Domain& d) { return d.element == Element::PD_In || d.element == Element::PD_Out; }

const Other_Reader Other_Readers[] = {
    {"the GSDML export's port sizes",
     [](const iof::Attribute_Domain& d) {
       switch (d.element) {
         case Element::PD_In:
         case Element::PD_Out: return Is(d, iof::Position) || Is(d, iof::BitLength);
         case Element::IODD_File:
           return (Is(d, iof::Pin2Pos) && d.pin2_read.value_or(false)) ||
                  (Is(d, iof::Pin4Pos) && !d.pin4_modes.empty() && d.pin4_modes.front() != iof::Pin4_IOLink);
         case Element::Event: return Is(d, iof::Position);
         case Element::Variable: return Is(d, iof::ReadPos) || Is(d, iof::Position) || Is(d, iof::Length);
         case Element::Hub_Digital_Input:
         case Element::Hub_Analog_Input: return false;
       }
       return false;
     },
     [] {
       std::string error;
       const bool written = fieldbus::Write_PROFINET_XML(Device_Model, Project_Path + "/out.xml", error);
       return Verdict{written, error};
     },
     " No GSDML file was written."},
    {"the EtherCAT import",
     [](const iof::Attribute_Domain& d) {
       return (Is_Item(d) && Is(d, iof::BitLength)) ||
              (d.element == Element::Variable && (Is(d, iof::ReadTime) || Is(d, iof::Length)));
     },
     [] {
       const iiot::Import_Result r = iiot::Import_IO_Link_Rows(Device_Model);
       return Verdict{r.status == iiot::Import_Result::Status::Imported, r.error};
     },
     " Nothing was imported and the tables are unchanged."},
};

// Attribute `attribute` of `node` as its declaration reads it; nullopt when refused.
std::optional<int64_t> Number(const pugi::xml_node& node, Element e, const char* attribute,
                              const iof::Entry_Facts& facts) {
  const iof::Attribute_Domain* d = iof::Domain_Of(e, attribute, facts);
  if (!d) return std::nullopt;
  const Domain_Read r = Read_Domain(iof::Resolved(*d, iof::Byte_Limits{}, facts), iof::Stored_Value(*d, node));
  if (!r.ok()) return std::nullopt;
  return r.number;
}

// A process-data item whose attributes lie in their domains ends inside its
// area (iof::Item_End), or the build refuses it, whichever of its
// attributes made it pass the end.
bool Item_Fits(const pugi::xml_node& node, Element e, const iof::Entry_Facts& facts) {
  if (e != Element::PD_In && e != Element::PD_Out) return true;
  const std::optional<int64_t> position = Number(node, e, iof::Position, facts);
  const std::optional<int64_t> bits = Number(node, e, iof::BitLength, facts);
  if (!position || !bits) return true;
  return iof::Item_End(*position, *bits) <= (e == Element::PD_In ? iof::Byte_Limits{}.in : iof::Byte_Limits{}.out);
}

// Where a declaration is walked: the model (the X family for what only it
// stores), the device and, for a parameter, the variable of that device.
struct Walk_Place {
  int model = dmCAN;  // the user places the data
  const char* fixture = "iodd/channel_lists_device.xml";
  const char* index = nullptr;
};

Walk_Place Place_Of(const iof::Attribute_Domain& d) {
  Walk_Place w;
  if (d.typed_ports.value_or(false)) w.model = dmXFamily;
  if (d.element != Element::Variable) return w;
  const bool writable = d.writable.value_or(false);
  // The device's read-write variable 69 (a type it does not resolve: the device adds no check) or its
  // read-only 8-bit variable 68; of the device of value types, its read-write or read-only float
  // (70, 71) or octet string (72, 73); of the device of texts and records, its read-write text 80,
  // its record written only whole 82 (write only) and its record written item by item 85.
  if (d.complex_value_only) {
    w.fixture = "iolink/text_record_device.xml";
    w.index = d.whole_only.value_or(false) ? "82" : "85";
  } else if (!d.var_type) {
    w.index = writable ? "69" : "68";
  } else if (std::strcmp(d.var_type, iof::String_Type) == 0) {
    w.fixture = "iolink/text_record_device.xml";
    w.index = "80";
  } else {
    w.fixture = "iolink/value_types_device.xml";
    w.index = std::strcmp(d.var_type, iof::Float_Type) == 0 ? (writable ? "70" : "71") : (writable ? "72" : "73");
  }
  return w;
}

// The device `fixture` writes its variable `index` only whole.
bool Whole_Only_Of(const char* fixture, const char* index) {
  const std::unique_ptr<TIODD> iodd = Decode_Channel_File(testsupport::Fixture(fixture));
  if (!iodd) return false;
  const std::vector<int> whole = Whole_Only_Variables(*iodd);
  return std::find(whole.begin(), whole.end(), std::stoi(index)) != whole.end();
}

class Channel_Walk {
 public:
  // A port bound to the device of `place`.
  explicit Channel_Walk(const Walk_Place& place) : place_(place), project_(place.model) {
    project_.Add_IODD(testsupport::Fixture(place.fixture), "dev.xml");
    project_.Write_Channel_File(
        "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/></Channel>"
        "</IO-Link_Channels></IO-Link>");
    plat::Message_Recorder rec;
    TIOLink_Set_Access ed;
    ed.Open_Configuration();
    ed.Add_Name_to_Configuration();
    EXPECT_TRUE(ed.Save_Configuration()) << rec.errors();
    baseline_ = project_.Channel_File();
  }

  // The probes of one declaration; false when no file could be made that it applies to.
  void Walk(const iof::Attribute_Domain& d, int& probes) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(baseline_.c_str()));
    const pugi::xml_node channel = doc.child(iof::Root).child(iof::Channel_List).child(iof::Channel);
    pugi::xml_node file = channel.child(iof::IODD_File);
    ASSERT_TRUE(file);
    // A port where the declaration applies, its other pins in place.
    const std::string mode = d.pin4_modes.empty() ? iof::Pin4_IOLink : d.pin4_modes.front();
    file.attribute(iof::Pin4Mode).set_value(mode.c_str());
    file.attribute(iof::ReadPin2).set_value(d.pin2_read.value_or(false) ? iof::Yes_Word : iof::No_Word);
    for (const char* pin : {iof::Pin2Pos, iof::Pin2Bit, iof::Pin4Pos, iof::Pin4Bit}) file.attribute(pin).set_value("0");
    if (file.attribute(iof::Type)) file.attribute(iof::Type).set_value(d.class_a.value_or(true) ? "1" : "0");

    // The entry: the element and where a message names it.
    pugi::xml_node node;
    std::string entry = "channel 1";
    switch (d.element) {
      case Element::IODD_File: node = file; break;
      case Element::Variable: {
        const char* index = place_.index;
        int row = 0;
        for (pugi::xml_node v : channel.child(iof::Variables).children()) {
          ++row;
          if (std::string(v.attribute(iof::Index).value()) == index && !*v.attribute(iof::SubIndex).value()) {
            node = v;
            entry += ", parameter row " + std::to_string(row);
            break;
          }
        }
        ASSERT_TRUE(node) << "no variable " << index;
        node.attribute(iof::Enable).set_value(iof::True_Word);
        if (d.writable.value_or(false)) node.attribute(iof::Value).set_value(d.complex_value_only ? "000000" : "1");
        break;
      }
      case Element::PD_In:
      case Element::PD_Out: {
        const bool in = d.element == Element::PD_In;
        node = channel.child(iof::ProcessData).child(in ? iof::ProcessDataIn : iof::ProcessDataOut).child(iof::PD_Record);
        entry += in ? ", process-data-in row 1" : ", process-data-out row 1";
        break;
      }
      case Element::Event:
        node = channel.child(iof::Events).child(iof::Event);
        node.attribute(iof::Enable).set_value(iof::True_Word);
        entry += ", event row 1";
        break;
      case Element::Hub_Digital_Input:
      case Element::Hub_Analog_Input: FAIL() << "a hub declaration among the channel file's";
    }
    ASSERT_TRUE(node);
    if (!node.attribute(d.attribute)) node.append_attribute(d.attribute);

    const iof::Port_Classes classes = iof::Port_Classes_Of(Device_Model, ParGen_File);
    iof::Entry_Facts facts = iof::Port_Facts(file, 1, classes);
    if (d.element == Element::Variable)
      facts = iof::Parameter_Facts(facts, node, Number(node, Element::Variable, iof::Length, facts).value_or(0),
                                   Whole_Only_Of(place_.fixture, place_.index));
    ASSERT_EQ(iof::Domain_Of(d.element, d.attribute, facts), &d)
        << "no file could be made that the declaration applies to";
    const Value_Domain resolved = iof::Resolved(d, iof::Byte_Limits{}, facts);
    // What the device gives, where it gives the value: the editor's save of it.
    const std::string device_value = node.attribute(d.attribute).value();
    // A word that sets the port's facts (its mode, its class, pin 2) changes
    // which other values are checked: only the two verdicts are compared.
    const bool sets_facts = d.domain.kind == Domain_Kind::Items && d.element == Element::IODD_File &&
                            (Is(d, iof::Pin4Mode) || Is(d, iof::Type) || Is(d, iof::ReadPin2));

    for (const std::optional<std::string>& probe : Probes(resolved)) {
      ++probes;
      SCOPED_TRACE("value " + Shown(probe));
      if (probe)
        (node.attribute(d.attribute) ? node.attribute(d.attribute) : node.append_attribute(d.attribute))
            .set_value(probe->c_str());
      else
        node.remove_attribute(d.attribute);
      std::ostringstream text;
      doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
      project_.Write_Channel_File(text.str());

      // The editor: what its OK refuses with, else what it says on opening of
      // the first value it shows as another.
      plat::Message_Recorder rec;
      TIOLink_Set_Access ed;
      ed.Open_Configuration();
      rec.clear();
      const Channel_Failure failure = ed.First_Failure();
      const std::string editor_message =
          failure ? failure.message : ed.Not_Shown.empty() ? std::string() : ed.Not_Shown.front().message;
      const bool editor_ok = editor_message.empty();

      Trace_Of hand(d, entry);
      const Verdict build = Build_Verdict([&] { image::Read_IOLink_Channels(Inputs()); });
      const Domain_Read expected = Expected(d, resolved, probe);
      // One verdict in one set of words.
      EXPECT_EQ(editor_ok, build.ok) << "editor: " << (editor_ok ? "accepts" : editor_message)
                                     << "\nbuild: " << (build.ok ? "accepts" : build.message);
      if (!editor_ok && !build.ok) EXPECT_EQ(build.message.rfind(editor_message, 0), 0u) << build.message;
      if (d.holder == iof::Holder::Device) {
        // The device gives it: the file may leave it out or spell the device's value; a key it must give.
        const bool key = Is(d, iof::Index) || Is(d, iof::Code);
        const bool spelled =
            probe ? (Trim(*probe) == Trim(device_value) ||
                     (Read_Domain(resolved, *probe).has_number && Read_Domain(resolved, device_value).has_number &&
                      Read_Domain(resolved, *probe).number == Read_Domain(resolved, device_value).number))
                  : !key;
        EXPECT_EQ(build.ok, spelled) << build.message;
      } else if (!sets_facts) {
        EXPECT_EQ(build.ok, expected.ok() && Item_Fits(node, d.element, facts)) << build.message;
      }
      if (!build.ok) Check_Other_Readers(d, entry, expected, build);
      if (!build.ok) {
        // The value named: this one, or the item's Position that it made end past its area.
        if (!sets_facts && !expected.ok())
          EXPECT_NE(build.message.find(entry + ", " + d.attribute), std::string::npos) << build.message;
        continue;
      }
      if (d.holder == iof::Holder::User) Expect_Reached(hand.seen, expected, "file written by hand");
      Check_Other_Readers(d, entry, expected, build);

      // Saved by the editor: built as typed, or with the device's value.
      ASSERT_TRUE(ed.Save_Configuration()) << rec.errors();
      Trace_Of saved(d, entry);
      const Verdict again = Build_Verdict([&] { image::Read_IOLink_Channels(Inputs()); });
      EXPECT_TRUE(again.ok) << again.message;
      if (d.holder == iof::Holder::User) Expect_Reached(saved.seen, expected, "file the editor saved");
    }
  }

 private:
  // The other readers on the file as it stands: each takes the verdict of
  // the whole build, so each refuses what the build refuses, in the build's
  // words followed by its own closing sentence, and takes what it takes;
  // one that uses the attribute's value has it as the build read it (the
  // value typed, or the device's where the device gives it).
  static void Check_Other_Readers(const iof::Attribute_Domain& d, const std::string& entry,
                                  const Domain_Read& expected, const Verdict& build) {
    const std::string closing = " No configuration image was written.";
    const std::string words =
        build.ok ? std::string() : build.message.substr(0, build.message.size() - closing.size());
    for (const Other_Reader& reader : Other_Readers) {
      SCOPED_TRACE(reader.name);
      const bool reads = reader.reads(d);
      Trace_Of seen(d, entry);
      const Verdict v = reader.run();
      if (build.ok) {
        EXPECT_TRUE(v.ok) << v.message;
        // A value the device gives is read as the device gives it, as the build reads it.
        if (reads && v.ok && d.holder == iof::Holder::User) Expect_Reached(seen.seen, expected, "file written by hand");
      } else {
        EXPECT_FALSE(v.ok) << "took a file the build refuses: " << build.message;
        EXPECT_EQ(v.message, words + reader.closing) << "the build: " << build.message;
      }
    }
  }

  image::IOLink_Inputs Inputs() const {
    return image::IOLink_Inputs_Of(image::Make_Build_Context(Device_Model, Active_Project_Files()));
  }

  Walk_Place place_;
  Channel_File_Project project_;
  std::string baseline_;
};

// ---- The hub file -------------------------------------------------------------------

void Walk_Hub(const iof::Attribute_Domain& d, int& probes) {
  testsupport::Temp_Dir dir;
  const std::string path = dir.file("IO_Configuration.xml");
  pugi::xml_document doc;
  Configuration_Document(TConfHW(), doc);
  const bool digital = d.element == Element::Hub_Digital_Input;
  pugi::xml_node row =
      doc.child(io_conf::Root).child(digital ? io_conf::Digital_Input : io_conf::Analog_Input).child(io_conf::Row);
  ASSERT_TRUE(row);
  if (!digital) row.attribute(io_conf::Type).set_value(d.voltage.value_or(false) ? io_conf::Voltage : io_conf::Current);
  if (!row.attribute(d.attribute)) row.append_attribute(d.attribute);
  const iof::Entry_Facts facts = iof::Hub_Input_Facts(row);
  ASSERT_EQ(iof::Domain_Of(d.element, d.attribute, facts), &d) << "no row could be made that the declaration applies to";
  const Value_Domain resolved = iof::Resolved(d, iof::Byte_Limits{}, facts);
  const std::string entry = digital ? "digital input 1" : "analog input 1";

  for (const std::optional<std::string>& probe : Probes(resolved)) {
    ++probes;
    SCOPED_TRACE("value " + Shown(probe));
    if (probe)
      (row.attribute(d.attribute) ? row.attribute(d.attribute) : row.append_attribute(d.attribute))
          .set_value(probe->c_str());
    else
      row.remove_attribute(d.attribute);
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    testsupport::Write_Text(path, text.str());

    // The editor: what it says on opening of a value it shows as another, then its OK.
    TConfHW conf;
    std::vector<Shown_Instead> not_shown;
    ASSERT_EQ(Load_Configuration(path, conf, nullptr, &not_shown), Conf_Load_Status::Loaded);
    std::string editor_message;
    bool editor_ok = Check_Configuration(conf, editor_message);
    if (editor_ok && !not_shown.empty()) {
      editor_ok = false;
      editor_message = not_shown.front().message;
    }

    Trace_Of hand(d, entry);
    const Verdict build = Build_Verdict([&] { image::Read_IO_Configuration(path, image::Set_Hub_IO_Counts()); });
    const Domain_Read expected = Expected(d, resolved, probe);
    EXPECT_EQ(build.ok, expected.ok()) << build.message;
    if (d.holder == iof::Holder::User)
      EXPECT_EQ(editor_ok, build.ok) << "editor: " << (editor_ok ? "accepts" : editor_message)
                                     << "\nbuild: " << (build.ok ? "accepts" : build.message);
    else
      EXPECT_TRUE(editor_ok) << "the device gives it: " << editor_message;
    if (!build.ok) {
      EXPECT_NE(build.message.find(entry + ", " + d.attribute), std::string::npos) << build.message;
      continue;
    }
    Expect_Reached(hand.seen, expected, "file written by hand");
    if (!editor_ok) continue;

    ASSERT_TRUE(Save_Configuration(conf, path));
    Trace_Of saved(d, entry);
    const Verdict again = Build_Verdict([&] { image::Read_IO_Configuration(path, image::Set_Hub_IO_Counts()); });
    EXPECT_TRUE(again.ok) << again.message;
    if (d.holder == iof::Holder::User) Expect_Reached(saved.seen, expected, "file the editor saved");
  }
}

struct Texts {
  Texts() {
    Fill_Texts_Part1();
    Fill_Texts_Part2();
    Fill_Texts_Part3();
  }
};


// The walk of the declarations of some elements of the channel file (one
// test per group, so that none takes long under the sanitizers).
void Walk_Channel_Declarations(std::initializer_list<Element> elements) {
  const Texts texts;
  int declarations = 0, probes = 0;
  // One project per declaration: a model and a device that it applies to.
  const std::vector<iof::Attribute_Domain>& table = iof::Channel_File_Domains();
  for (size_t n = 0; n < table.size(); ++n) {
    const iof::Attribute_Domain& d = table[n];
    if (std::find(elements.begin(), elements.end(), d.element) == elements.end()) continue;
    SCOPED_TRACE(std::string("channel file ") + d.attribute + " (declaration " + std::to_string(n) + ")");
    ++declarations;
    Channel_Walk walk(Place_Of(d));
    walk.Walk(d, probes);
  }
  EXPECT_GT(declarations, 0);
  ::testing::Test::RecordProperty("declarations", declarations);
  ::testing::Test::RecordProperty("probes", probes);
}

}  // namespace

TEST(Channel_Declared_Domains, Editor_And_Build_Agree_On_Every_Port_Attribute) {
  Walk_Channel_Declarations({Element::IODD_File});
}

TEST(Channel_Declared_Domains, Editor_And_Build_Agree_On_Every_Parameter_Attribute) {
  Walk_Channel_Declarations({Element::Variable});
}

TEST(Channel_Declared_Domains, Editor_And_Build_Agree_On_Every_Process_Data_And_Event_Attribute) {
  Walk_Channel_Declarations({Element::PD_In, Element::PD_Out, Element::Event});
}

TEST(Channel_Declared_Domains, Editor_And_Build_Agree_On_Every_Hub_Attribute) {
  const Texts texts;
  int declarations = 0, probes = 0;
  for (const iof::Attribute_Domain& d : iof::Hub_File_Domains()) {
    SCOPED_TRACE(std::string("hub file ") + d.attribute);
    ++declarations;
    Walk_Hub(d, probes);
  }
  EXPECT_GT(declarations, 0);
  RecordProperty("declarations", declarations);
  RecordProperty("probes", probes);
}

// Every declared blank value and missing text lies in its own domain, and
// every declaration's domain lies within the range its reader can hold.
TEST(Channel_Declared_Domains, Every_Default_Lies_In_Its_Domain) {
  for (const auto* table : {&iof::Channel_File_Domains(), &iof::Hub_File_Domains()})
    for (const iof::Attribute_Domain& d : *table) {
      SCOPED_TRACE(d.attribute);
      const Value_Domain v = iof::Resolved(d, iof::Byte_Limits{}, iof::Entry_Facts{});
      if (!v.blank_refused && !v.blank.empty()) EXPECT_TRUE(Read_Domain(v, v.blank).ok()) << v.blank;
      if (d.missing) EXPECT_TRUE(Read_Domain(v, *d.missing).ok()) << *d.missing;
      // A 32-bit float holds every decimal number read, a byte every item of a byte list; a text
      // and the hexadecimal pairs of a record are stored as their bytes.
      if (v.kind == Domain_Kind::Decimal || v.kind == Domain_Kind::Byte_List || v.kind == Domain_Kind::Text ||
          v.kind == Domain_Kind::Hex_Bytes || v.kind == Domain_Kind::Items)
        continue;
      EXPECT_EQ(v.kind, Domain_Kind::Whole);
      EXPECT_GE(v.min, int64_t{INT32_MIN});
      EXPECT_LE(v.max, int64_t{UINT32_MAX});
    }
}
