/*
 * Reads and writes the hub's input configuration file, checks its analog levels, and moves input
 * values to and from the editor's table cells and the device address from ParGen.xml. Loading by
 * path opens the XML and hands it to the document overload. That overload walks the digital and
 * analog sections row by row through For_Inputs and fills the lists that `conf` already holds in
 * place, noting in `not_shown` what it cannot show. Saving first keeps an unreadable old file,
 * then builds the document with Configuration_Document and writes it. First_Failure is the one
 * check behind both Check_Configuration and Build_Refusal: it reads each level through its type's
 * declaration and each Offset through Analog_Offset, whose throw it catches.
 */
#include "iolink/UIO_Set_Access.h"

#include <filesystem>

#include "iolink/IOLink_File_Domains.h"
#include "iolink/IO_Configuration_Names.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Read.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"

namespace n = io_conf;

// The device name is ignored. The list sizes come from n::Hub_Digital_Inputs and
// n::Hub_Analog_Inputs, and they cap how many rows Load_Configuration takes from each section.
TConfHW::TConfHW(const std::string&)
    : List_DI(n::Hub_Digital_Inputs), List_AI(n::Hub_Analog_Inputs) {}

namespace {

namespace iof = iolink_file;

// A missing attribute gives an empty string, because pugixml's as_string defaults to "".
std::string Attr(const pugi::xml_node& row, const char* name) { return row.attribute(name).as_string(); }

// Every word other than Blink or On gives lmaOff, the empty word included.
TLedModeAction Action_Of(const std::string& word) {
  if (word == n::Blink) return lmaBlink;
  if (word == n::On) return lmaOn;
  return lmaOff;
}

// This is the reverse of Action_Of, so the three actions survive a save and reload unchanged.
const char* Action_Word(TLedModeAction a) {
  switch (a) {
    case lmaOn: return n::On;
    case lmaBlink: return n::Blink;
    default: return n::Off;
  }
}

// A value outside the list gives an empty cell; for example, value 2 in a two-text list gives "".
std::string Choice(const std::vector<std::string>& list, int value) {
  return value >= 0 && value < static_cast<int>(list.size()) ? list[value] : std::string();
}

// The rows of `section` (its element children in order) as inputs of the
// list `list` ("digital input"), numbered from 1: f(row, entry, i) for the
// first `count`; a row beyond them holds an input the hub does not have,
// which the editor drops, and is named in `not_shown`.
template <typename F>
void For_Inputs(const pugi::xml_node& section, int count, const std::string& file, const char* list,
                const char* plural, std::vector<Shown_Instead>* not_shown, F f) {
  // `i` counts element rows only, so comments or text between rows do not shift the input numbers.
  int i = 0;
  for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    // Messages number inputs from 1, so the first row is named as input 1.
    const iof::Entry_At at{&file, 0, list, i + 1};
    // With count 8 and ten rows, rows 9 and 10 are dropped and each adds one `not_shown` entry.
    if (i < count) {
      f(row, at, i);
    } else if (not_shown) {
      not_shown->push_back(
          {Value_Lead(at.Place()) + " (the hub has " + std::to_string(count) + " " + plural + ").", "nothing"});
    }
    // The counter also advances past the extra rows, so each one is named by its own number.
    ++i;
  }
}

}  // namespace

void Load_Configuration(const pugi::xml_document& doc, TConfHW& conf, const std::string& file,
                        std::vector<Shown_Instead>* not_shown) {
  // A missing section is a null node whose first_child is null, so no rows are read and the
  // defaults stay.
  const pugi::xml_node root = plat::Xml_Root(doc);
  using E = iof::Element;
  For_Inputs(root.child(n::Digital_Input), static_cast<int>(conf.List_DI.size()), file, "digital input",
             "digital inputs", not_shown, [&](const pugi::xml_node& row, const iof::Entry_At& at, int i) {
               auto word = [&](const char* attribute) {
                 return iof::Read_Word(E::Hub_Digital_Input, attribute, row, at, not_shown);
               };
               TDigIn& in = conf.List_DI[static_cast<size_t>(i)];
               // Any word other than Low, including the default for a missing attribute, sets the
               // high state.
               in.LedModeState = word(n::State) == n::Low ? dlmsLow : dlmsHigh;
               in.LedModeAction = Action_Of(word(n::Action));
               in.DryContact = word(n::DryContact) == n::True_Word;
               in.Mnemonic = Attr(row, n::Mnemonic);
             });
  For_Inputs(root.child(n::Analog_Input), static_cast<int>(conf.List_AI.size()), file, "analog input",
             "analog inputs", not_shown, [&](const pugi::xml_node& row, const iof::Entry_At& at, int i) {
               auto word = [&](const char* attribute) {
                 return iof::Read_Word(E::Hub_Analog_Input, attribute, row, at, not_shown);
               };
               TAnaIn& in = conf.List_AI[static_cast<size_t>(i)];
               std::vector<Shown_Instead> unread;
               // Type is read into a local list, not into `not_shown`. This lets a refused Type
               // both keep its raw text in Unread_Type and pass on only its first message.
               const std::string type = iof::Read_Word(E::Hub_Analog_Input, n::Type, row, at, &unread);
               in.AnaType = type == n::Voltage ? atVoltage : atCurrent;
               if (!unread.empty()) {
                 in.Unread_Type = Attr(row, n::Type);
                 if (not_shown) not_shown->push_back(std::move(unread.front()));
               }
               // Levels are stored as text without any check here; only First_Failure judges them,
               // against the range of the input's type.
               in.LowRange = iof::Loaded_Text(E::Hub_Analog_Input, n::LowRange, row);
               in.HighRange = iof::Loaded_Text(E::Hub_Analog_Input, n::HighRange, row);
               in.LedModeState = word(n::State) == n::OutRange ? almsOutRange : almsInRange;
               in.LedModeAction = Action_Of(word(n::Action));
               in.Mnemonic = Attr(row, n::Mnemonic);
               // Offset is set only when the attribute is present. Otherwise the optional stays
               // empty and the save writes no Offset.
               if (const pugi::xml_attribute offset = row.attribute(n::Offset)) in.Offset = offset.value();
             });
}

Conf_Load_Status Load_Configuration(const std::string& path, TConfHW& conf, std::string* error,
                                    std::vector<Shown_Instead>* not_shown) {
  std::error_code ec;
  // An empty path or an absent file leaves `conf` untouched. The error_code form stops exists()
  // from throwing on a path it cannot inspect.
  if (path.empty() || !std::filesystem::exists(path, ec)) return Conf_Load_Status::No_File;
  pugi::xml_document doc;
  std::string reason;
  // The not-regular-file message is passed on as it is. Any other reason becomes the cannot-read
  // message plus the note that OK keeps the old file as .bak.
  if (!plat::Xml_Load(doc, path, &reason)) {
    if (error)
      *error = plat::Is_Not_Regular_File_Message(reason)
                   ? reason
                   : plat::Cannot_Read_Message(path, reason) +
                         " The default settings are shown; OK replaces the file and keeps the old one as \"" + path +
                         ".bak\".";
    return Conf_Load_Status::Unreadable;
  }
  // The path doubles as the file name in every message the rows produce.
  Load_Configuration(doc, conf, path, not_shown);
  return Conf_Load_Status::Loaded;
}

void Configuration_Document(const TConfHW& conf, pugi::xml_document& doc) {
  pugi::xml_node root = plat::Xml_New(doc, n::Root, n::SW_Version);
  // An empty list writes no section at all, and on reload that section's defaults stay.
  if (!conf.List_DI.empty()) {
    pugi::xml_node s = root.append_child(n::Digital_Input);
    for (const TDigIn& in : conf.List_DI) {
      pugi::xml_node r = s.append_child(n::Row);
      r.append_attribute(n::State) = in.LedModeState == dlmsLow ? n::Low : n::High;
      r.append_attribute(n::Action) = Action_Word(in.LedModeAction);
      r.append_attribute(n::DryContact) = in.DryContact ? n::True_Word : n::False_Word;
      r.append_attribute(n::Mnemonic) = in.Mnemonic.c_str();
    }
  }
  if (!conf.List_AI.empty()) {
    pugi::xml_node s = root.append_child(n::Analog_Input);
    for (const TAnaIn& in : conf.List_AI) {
      pugi::xml_node r = s.append_child(n::Row);
      r.append_attribute(n::Type) = in.AnaType == atVoltage ? n::Voltage : n::Current;
      r.append_attribute(n::LowRange) = in.LowRange.c_str();
      r.append_attribute(n::HighRange) = in.HighRange.c_str();
      r.append_attribute(n::State) = in.LedModeState == almsOutRange ? n::OutRange : n::InRange;
      r.append_attribute(n::Action) = Action_Word(in.LedModeAction);
      r.append_attribute(n::Mnemonic) = in.Mnemonic.c_str();
      // Only an Offset that was read from the file is written back, so a file that never gave one
      // stays without it.
      if (in.Offset) r.append_attribute(n::Offset) = in.Offset->c_str();
    }
  }
}

bool Save_Configuration(const TConfHW& conf, const std::string& path, std::string* error) {
  std::string err;
  // A file there that cannot be read, or whose copy cannot be kept: said
  // as every editor says it.
  if (!plat::Keep_Unreadable_File(path, &err)) {
    if (error) *error = err;
    return false;
  }
  pugi::xml_document doc;
  Configuration_Document(conf, doc);
  if (!plat::Xml_Save(doc, path, &err)) {
    if (error) *error = "Error! The file \"" + path + "\" cannot be written" + (err.empty() ? "" : ": " + err);
    return false;
  }
  return true;
}

namespace {

// The declaration of an analog input's level (IOLink_File_Domains.h) for its type.
const iolink_file::Attribute_Domain& Level_Domain(const char* attribute, TAnaType type) {
  // `facts.voltage` selects the voltage or the current declaration of the level. The result of
  // Domain_Of is dereferenced, so each attribute and type passed here must be declared.
  iolink_file::Entry_Facts facts;
  facts.voltage = type == atVoltage;
  return *iolink_file::Domain_Of(iolink_file::Element::Hub_Analog_Input, attribute, facts);
}

// What the editor said on opening of input `number`'s Type that spells no type.
std::string Unread_Type_Message(const TAnaIn& in, int number, const std::string& file) {
  // The raw Type is read again through the same declaration with the input's number, so the
  // message matches the one given on opening. An empty result means the text now reads.
  static const iof::Attribute_Domain& d = *iof::Domain_Of(iof::Element::Hub_Analog_Input, n::Type, iof::Entry_Facts{});
  std::vector<Shown_Instead> said;
  iof::Read_Word(d, in.Unread_Type->c_str(), iof::Entry_At{&file, 0, "analog input", number}, &said);
  return said.empty() ? std::string() : said.front().message;
}

}  // namespace

// Clearing Unread_Type makes First_Failure judge the levels by the range of the chosen type.
void Choose_Type(TAnaIn& in, TAnaType type) {
  in.AnaType = type;
  in.Unread_Type.reset();
}

Range_Bounds Low_Range_Bounds(TAnaType type) {
  const Value_Domain& d = Level_Domain(n::LowRange, type).domain;
  // The bounds are the declaration's min and max cast to int; the unit is mV for voltage and µA
  // for current.
  return {static_cast<int>(d.min), static_cast<int>(d.max), type == atVoltage ? "mV" : "\u00B5A"};
}

Hub_Check_Failure First_Failure(const TConfHW& conf, const std::string& file) {
  // Each level through the declaration the image reads it through.
  for (size_t i = 0; i < conf.List_AI.size(); ++i) {
    const TAnaIn& in = conf.List_AI[i];
    const int number = static_cast<int>(i) + 1;
    // The unit of the low level also serves the high level in the message.
    const char* unit = Low_Range_Bounds(in.AnaType).unit;
    for (const auto& [attribute, text] : {std::pair{n::LowRange, &in.LowRange}, std::pair{n::HighRange, &in.HighRange}}) {
      const iof::Attribute_Domain& d = Level_Domain(attribute, in.AnaType);
      if (Read_Domain(d.domain, *text).ok()) continue;
      // Its range and unit are those of the type shown in place of a Type
      // that spells none: the file gives no range to judge it by, and its Type is refused.
      if (in.Unread_Type) return {Unread_Type_Message(in, number, file), std::string()};
      const iof::Entry_At at{&file, 0, "analog input", number};
      // The editor's text is filled with the input number, the bounds and the unit; the value part
      // names the file, the input and the attribute.
      return {Format_Text(d.text, number, static_cast<int>(d.domain.min), static_cast<int>(d.domain.max), unit),
              Value_Domain_Message(at.Place(), attribute, *text, d.domain)};
    }
    // The Offset the file gave (not shown), refused in the image's words.
    try {
      // The Offset's value is discarded; only its throw counts as a failure.
      Analog_Offset(in, number, file);
    } catch (const Value_Range_Error& e) {
      return {e.what(), std::string()};
    }
  }
  // An empty message converts to false, which means no failure.
  return {};
}

bool Check_Configuration(const TConfHW& conf, std::string& message) {
  const Hub_Check_Failure failure = First_Failure(conf, IO_Configuration_File);
  if (!failure) return true;
  message = failure.message;
  return false;
}

std::string Build_Refusal(const TConfHW& conf, const std::vector<Shown_Instead>& not_shown, const std::string& file) {
  // A range failure takes precedence over an unshown value, and only the first of each is
  // reported.
  if (const Hub_Check_Failure failure = First_Failure(conf, file))
    return iof::Editor_Verdict(failure.message, failure.value);
  if (!not_shown.empty()) return iof::Editor_Verdict(not_shown.front().message, std::string());
  return std::string();
}

int32_t Analog_Offset(const TAnaIn& in, int number, const std::string& file) {
  static const iolink_file::Attribute_Domain& d =
      *iolink_file::Domain_Of(iolink_file::Element::Hub_Analog_Input, n::Offset, iolink_file::Entry_Facts{});
  const iolink_file::Entry_At at{&file, 0, "analog input", number};
  // With no Offset, nullptr is passed, which the header gives as 0.
  return static_cast<int32_t>(
      iolink_file::Read_Stored(d, in.Offset ? in.Offset->c_str() : nullptr, iolink_file::Byte_Limits{}, {}, at).number);
}

int32_t Analog_Level(const TAnaIn& in, const char* attribute, int number, const std::string& file) {
  iolink_file::Entry_Facts facts;
  facts.voltage = in.AnaType == atVoltage;
  // Any attribute other than LowRange reads HighRange.
  const std::string& text = attribute == std::string_view(n::LowRange) ? in.LowRange : in.HighRange;
  const iolink_file::Entry_At at{&file, 0, "analog input", number};
  return static_cast<int32_t>(iolink_file::Read_Stored(Level_Domain(attribute, in.AnaType), text.c_str(),
                                                       iolink_file::Byte_Limits{}, facts, at)
                                  .number);
}

std::string Load_IP_Address_Device(const std::string& pargen_path, int model) {
  namespace k = pargen_key;
  ParGen_Reader reader;
  std::error_code ec;
  // A missing file or a failed load both give the default address.
  if (pargen_path.empty() || !std::filesystem::exists(pargen_path, ec) || !reader.Load_Or_New_Project(pargen_path, model))
    return Default_Device_Address;
  // The fieldbus as the window shows it, read as every reader takes it.
  const uint8_t protocol =
      Is_Protocol_Choice_Model(model) ? Str_To_Slave_Protocol(reader.Get(k::Select_Protocol_Select_Protocol)) : spNone;
  const char* const* keys = nullptr;
  static const char* const profinet[] = {k::PROFINET_IP1, k::PROFINET_IP2, k::PROFINET_IP3, k::PROFINET_IP4};
  static const char* const ethernet_ip[] = {k::EtherNetIP_IP1, k::EtherNetIP_IP2, k::EtherNetIP_IP3,
                                            k::EtherNetIP_IP4};
  static const char* const modbus_tcp[] = {k::Modbus_TCP_Slave_IP1, k::Modbus_TCP_Slave_IP2,
                                           k::Modbus_TCP_Slave_IP3, k::Modbus_TCP_Slave_IP4};
  switch (protocol) {
    case spPROFINET: keys = profinet; break;
    case spEtherNetIP: keys = ethernet_ip; break;
    case spModbusTCP: keys = modbus_tcp; break;
    default: return Default_Device_Address;
  }
  // Each missing key is filled from the same position here; for example, a missing third key gives
  // "0" as the third octet.
  static const char* const missing[] = {"192", "168", "0", "5"};
  std::string address;
  for (int i = 0; i < 4; ++i) {
    if (i) address += ".";
    address += reader.Get(keys[i], missing[i]);
  }
  return address;
}

THub_Lists Hub_Lists() {
  THub_Lists l;
  // The order must match the enumerations, because the position of a text is the stored value:
  // Off, On, Blink at 0, 1, 2.
  l.SL_LED_Actions = {Txt(5506), Txt(5507), Txt(5508)};
  l.SL_StateDI = {Txt(5509), Txt(5510)};
  l.SL_StateAI = {Txt(5511), Txt(5512)};
  l.SL_TypeAI = {Txt(5513), Txt(5514)};
  return l;
}

// With duplicate texts, the first position wins.
int List_Position(const std::vector<std::string>& list, const std::string& text) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> DI_Cells(const TDigIn& in, const THub_Lists& lists) {
  return {Choice(lists.SL_StateDI, in.LedModeState), Choice(lists.SL_LED_Actions, in.LedModeAction),
          in.DryContact ? "Y" : "N", in.Mnemonic};
}

std::vector<std::string> AI_Cells(const TAnaIn& in, const THub_Lists& lists) {
  return {Choice(lists.SL_TypeAI, in.AnaType),         in.LowRange, in.HighRange,
          Choice(lists.SL_StateAI, in.LedModeState), Choice(lists.SL_LED_Actions, in.LedModeAction),
          in.Mnemonic};
}

namespace {
template <typename E>
void Take_Choice(const std::vector<std::string>& list, const std::string& text, E& value) {
  const int p = List_Position(list, text);
  if (p >= 0) value = static_cast<E>(p);
}
// An index past the end gives a shared empty string instead of reading out of bounds.
const std::string& Cell(const std::vector<std::string>& cells, size_t i) {
  static const std::string none;
  return i < cells.size() ? cells[i] : none;
}
}  // namespace

void DI_From_Cells(const std::vector<std::string>& cells, const THub_Lists& lists, TDigIn& in) {
  // With fewer than four cells, nothing is changed, not even the cells that are present.
  if (cells.size() < 4) return;
  Take_Choice(lists.SL_StateDI, Cell(cells, 0), in.LedModeState);
  Take_Choice(lists.SL_LED_Actions, Cell(cells, 1), in.LedModeAction);
  // "y" counts as well; every other text turns the dry contact off.
  in.DryContact = Upper_Case(Cell(cells, 2)) == "Y";
  in.Mnemonic = Cell(cells, 3);
}

void AI_From_Cells(const std::vector<std::string>& cells, const THub_Lists& lists, TAnaIn& in) {
  if (cells.size() < 6) return;
  // A Type cell that holds another type than the input's: the user picked it.
  if (const int type = List_Position(lists.SL_TypeAI, Cell(cells, 0)); type >= 0 && type != in.AnaType)
    Choose_Type(in, static_cast<TAnaType>(type));
  // Level texts are taken as typed, and First_Failure checks them later.
  in.LowRange = Cell(cells, 1);
  in.HighRange = Cell(cells, 2);
  Take_Choice(lists.SL_StateAI, Cell(cells, 3), in.LedModeState);
  Take_Choice(lists.SL_LED_Actions, Cell(cells, 4), in.LedModeAction);
  in.Mnemonic = Cell(cells, 5);
}
