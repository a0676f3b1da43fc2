#include "support/Refusal_Truth.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string_view>
#include <utility>
#include <vector>

#include "common/UConverters.h"
#include "iiot/OPC_UA_Client_Columns.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/IO_Configuration_Names.h"
#include "platform/Xml_File.h"

namespace testsupport {

namespace {

namespace iof = iolink_file;
namespace opc = iiot::opcua_xml;

// Fields that no attribute holds: a value the reader works out from the
// row's place or from other values. The entry is resolved; the range part
// applies.
const char* const Derived_Fields[] = {
    "the last byte of its data",                                  // a Modbus rule: Position + its bytes
    "the last byte of its value",                                 // a BACnet object: Position + its bytes
    "the position of its data (the bytes of the rows before it)"  // a J1939 / NMEA frame
};
// Entries that say where the value came from instead of naming an entry of
// the file: only the range part applies.
const char* const Known_Sources[] = {
    "its physical layer"  // an IODD's physical layer (bitrate, minCycleTime)
};

const std::string File_Lead = "The project file \"";
enum class Lead { Fit, Placed, Given };
const std::pair<std::string, Lead> Leads[] = {
    {"\" holds a value that does not fit: ", Lead::Fit},
    {"\" holds a value that does not fit where the editor places it: ", Lead::Placed},
    {"\" lacks an entry its device gives, and the value the editor gives it does not fit: ", Lead::Given},
};
const std::string Holds_Lead = " (the field holds ";

bool Blank(std::string_view text) { return Trimmed(text).empty(); }

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The n-th element child of `parent` (from 1).
pugi::xml_node Nth_Element(const pugi::xml_node& parent, long n) {
  long k = 0;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && ++k == n) return c;
  return {};
}

long Element_Count(const pugi::xml_node& parent) {
  long k = 0;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) ++k;
  return k;
}

// The characters of a whole number at the start of `text`: an optional
// sign, then decimal digits (0: none there).
size_t Whole_Length(std::string_view text) {
  const size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  size_t n = sign;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  return n > sign ? n : 0;
}

// A whole number as the range part reads it: decimal, an optional sign, no
// blanks; nullopt for any other text and for one past 64 bits (outside
// every range a message states).
std::optional<int64_t> Whole(std::string_view text) {
  if (text.empty() || Whole_Length(text) != text.size()) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// A place number of an entry ("channel 2", "row 4"): 0 where it is none.
long Place_Number(const std::string& text) {
  const std::optional<int64_t> n = Whole(text);
  return n && *n > 0 && *n <= 1000000000 ? static_cast<long>(*n) : 0;
}

// The characters of an attribute's name at the start of `text` (0: none there).
size_t Name_Length(std::string_view text) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; };
  if (text.empty() || !letter(text[0])) return 0;
  size_t n = 1;
  while (n < text.size() && (letter(text[n]) || (text[n] >= '0' && text[n] <= '9') || text[n] == '-' || text[n] == '.'))
    ++n;
  return n;
}

// ---- The files -------------------------------------------------------------------

struct Loaded {
  std::unique_ptr<pugi::xml_document> doc;
  std::string error;  // the file could not be read
};

class Files {
 public:
  const Loaded& Get(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    Loaded l;
    l.doc = std::make_unique<pugi::xml_document>();
    std::string reason;
    if (!plat::Xml_Load(*l.doc, path, &reason)) l.error = reason.empty() ? "it cannot be read" : reason;
    return files_.emplace(path, std::move(l)).first->second;
  }

 private:
  std::map<std::string, Loaded> files_;
};

// ---- An entry of a file ----------------------------------------------------------

// What an entry names: the element that holds its attributes, and where the
// field "value" or a port's processDataCondition is an element's text.
struct Entry {
  bool resolved = false;      // the element was found
  bool known_source = false;  // an entry of Known_Sources: not looked up
  bool pargen_key = false;    // the field "value" is the element's text
  bool list_row = false;      // a row of a channel file's list: the field "element" is its name
  bool hub_row = false;
  pugi::xml_node node;  // the element (empty: the file holds none)
  pugi::xml_node port;  // a channel file's port (its Channel element)
  size_t length = 0;    // characters of the message the entry takes
  std::string text;     // the entry as the message names it
  std::string missing;  // why the file holds no such element
};

// The text of `field` of the entry, nullopt where the file holds none.
std::optional<std::string> Field_Text(const Entry& e, const std::string& field) {
  if (e.pargen_key) {
    if (!e.node) return std::nullopt;
    return std::string(e.node.child_value());
  }
  if (e.port && !e.list_row && field == iof::processDataCondition) {
    const pugi::xml_node c = e.port.child(iof::ProcessData).child(iof::processDataCondition);
    if (!c) return std::nullopt;
    return std::string(c.child_value());
  }
  if (e.list_row && field == "element") return std::string(e.node.name());
  const pugi::xml_attribute a = e.node.attribute(field.c_str());
  if (!a) return std::nullopt;
  return std::string(a.value());
}

// Row `number` (the n-th element child) of `list` as the entry's element;
// `what` names the list where it lacks the row.
void Take_Row(Entry& e, const pugi::xml_node& list, const std::string& number, const std::string& what) {
  e.node = Nth_Element(list, Place_Number(number));
  e.resolved = static_cast<bool>(e.node);
  if (!e.node) e.missing = what + " holds " + std::to_string(Element_Count(list)) + " rows";
}

// The entry that `body` begins with, in the file `doc`.
Entry Resolve(std::string_view body, const pugi::xml_document& doc) {
  Entry e;
  const pugi::xml_node root = plat::Xml_Root(doc);
  std::cmatch m;
  // The entry begins with what `r` matches.
  const auto at_start = [&](const std::regex& r) {
    if (!std::regex_search(body.data(), body.data() + body.size(), m, r, std::regex_constants::match_continuous))
      return false;
    e.length = static_cast<size_t>(m.length(0));
    e.text = m.str(0);
    return true;
  };
  for (const char* source : Known_Sources)
    if (body.starts_with(source)) {
      e.known_source = e.resolved = true;
      e.length = std::string_view(source).size();
      e.text = source;
      return e;
    }
  static const std::regex channel_row(
      "channel ([0-9]+), (parameter|process-data-in|process-data-out|event) row ([0-9]+)");
  static const std::regex channel("channel ([0-9]+)");
  static const std::regex hub("(analog|digital) input ([0-9]+)");
  static const std::regex rule("row ([0-9]+)(?: of ([^ ,]+))?");
  static const std::regex key("the key ([^ ,]+)");
  static const std::regex server("server ([0-9]+)");
  if (at_start(channel_row) || at_start(channel)) {
    const long port = Place_Number(m.str(1));
    e.port = Nth_Element(root.child(iof::Channel_List), port);
    if (!e.port) {
      e.missing = "the file holds " + std::to_string(Element_Count(root.child(iof::Channel_List))) + " channels";
      return e;
    }
    if (m.size() < 4 || !m[3].matched) {
      e.node = e.port.child(iof::IODD_File);
      e.resolved = true;
      if (!e.node) e.missing = "the channel has no IODD_File element";
      return e;
    }
    const std::string list = m.str(2);
    const pugi::xml_node pd = e.port.child(iof::ProcessData);
    const pugi::xml_node parent = list == "parameter"         ? e.port.child(iof::Variables)
                                  : list == "event"           ? e.port.child(iof::Events)
                                  : list == "process-data-in" ? pd.child(iof::ProcessDataIn)
                                                              : pd.child(iof::ProcessDataOut);
    e.list_row = true;
    Take_Row(e, parent, m.str(3), "its " + list + " list");
    return e;
  }
  if (at_start(hub)) {
    e.hub_row = true;
    Take_Row(e, root.child(m.str(1) == "analog" ? io_conf::Analog_Input : io_conf::Digital_Input), m.str(2),
             "its section");
    return e;
  }
  if (at_start(rule)) {
    pugi::xml_node section = root;
    if (m[2].matched) {
      const std::string path = m.str(2);
      for (size_t from = 0; section;) {
        const size_t slash = path.find('/', from);
        section =
            section.child(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from).c_str());
        if (slash == std::string::npos) break;
        from = slash + 1;
      }
      if (!section) {
        e.missing = "the file has no section " + path;
        return e;
      }
    }
    Take_Row(e, section, m.str(1), "its section");
    return e;
  }
  if (at_start(key)) {
    e.pargen_key = e.resolved = true;
    e.node = root.child(m.str(1).c_str());
    return e;
  }
  if (at_start(server)) {
    // The server and its variable as the file names them: the address and
    // the display name are the file's.
    pugi::xml_node client;
    for (pugi::xml_node n = doc.first_child(); n && !client; n = n.next_sibling())
      if (n.type() == pugi::node_element && std::string_view(n.name()) == opc::Root) client = n;
    Take_Row(e, client.child(opc::Server_List), m.str(1), "its server list");
    if (!e.resolved) return e;
    const pugi::xml_node s = e.node;
    e.resolved = false;
    const auto named = [&](const std::string& name) {
      if (!body.substr(e.length).starts_with(name)) return false;
      e.length += name.size();
      return true;
    };
    if (const pugi::xml_attribute a = s.attribute(opc::ServerAddress);
        a && !named(std::string(" (") + a.value() + ")")) {
      e.missing = "the file's server " + m.str(1) + " has the address " + Quote(a.value());
      return e;
    }
    static const std::regex variable(", (read|write) variable ([0-9]+)");
    const std::string_view rest = body.substr(e.length);
    std::cmatch v;
    if (std::regex_search(rest.data(), rest.data() + rest.size(), v, variable,
                          std::regex_constants::match_continuous)) {
      e.length += static_cast<size_t>(v.length(0));
      const pugi::xml_node list = s.child(opc::Variables).child(v.str(1) == "read" ? opc::Read_Var : opc::Write_Var);
      Take_Row(e, list, v.str(2), "its " + v.str(1) + " list");
      if (!e.resolved) return e;
      e.resolved = false;
      if (const pugi::xml_attribute a = e.node.attribute(opc::DisplayName);
          a && !named(std::string(" (\"") + a.value() + "\")")) {
        e.missing = "the file's " + v.str(1) + " variable " + v.str(2) + " is named " + Quote(a.value());
        return e;
      }
    }
    e.text = std::string(body.substr(0, e.length));
    e.resolved = true;
    return e;
  }
  return e;
}

// ---- The range part ----------------------------------------------------------------

// Reads a whole number off the start of `text`.
std::optional<std::string> Take_Whole(std::string_view& text) {
  const size_t n = Whole_Length(text);
  if (n == 0) return std::nullopt;
  std::string number(text.substr(0, n));
  text.remove_prefix(n);
  return number;
}

// What the range part says against `value` for what the field holds `holds`
// ("A to B", "A to B except X and Y", either followed by ", ..."; "byte B
// or a later one, ..."); "" when it holds.
std::string Range_Untruth(const std::string& value, const std::string& holds) {
  const std::optional<int64_t> v = Whole(value);
  if (!v) return {};
  const auto ends = [](std::string_view rest) { return rest.empty() || rest.starts_with(", "); };
  std::string_view h = holds;
  if (h.starts_with("byte ")) {
    h.remove_prefix(5);
    const std::optional<std::string> b = Take_Whole(h);
    const std::string_view later = " or a later one";
    if (!b || !Whole(*b) || !h.starts_with(later) || !ends(h.substr(later.size()))) return {};
    return *v >= *Whole(*b) ? value + " is byte " + *b + " or a later one" : std::string();
  }
  const std::optional<std::string> a = Take_Whole(h);
  if (!a || !h.starts_with(" to ")) return {};
  h.remove_prefix(4);
  const std::optional<std::string> b = Take_Whole(h);
  if (!b || !Whole(*a) || !Whole(*b)) return {};
  std::vector<int64_t> except;
  if (h.starts_with(" except ")) {
    h.remove_prefix(8);
    for (std::optional<std::string> x = Take_Whole(h); x; x = Take_Whole(h)) {
      if (const std::optional<int64_t> n = Whole(*x)) except.push_back(*n);
      if (h.starts_with(", ") && Whole_Length(h.substr(2)) > 0)
        h.remove_prefix(2);
      else if (h.starts_with(" and "))
        h.remove_prefix(5);
      else
        break;
    }
  }
  if (!ends(h) || *v < *Whole(*a) || *v > *Whole(*b)) return {};
  if (std::find(except.begin(), except.end(), *v) != except.end()) return {};
  return value + " lies inside " + *a + " to " + *b;
}

// What the field holds, as `text` gives it from its start (" (the field
// holds H)", brackets inside H kept); nullopt where it does not begin so.
std::optional<std::string> Holds_Of(std::string_view text) {
  if (!text.starts_with(Holds_Lead)) return std::nullopt;
  text.remove_prefix(Holds_Lead.size());
  int depth = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

// ---- One statement ---------------------------------------------------------------

class Statement_Check {
 public:
  Statement_Check(std::string file, std::string_view body, Lead lead, std::vector<std::string>& untruths)
      : file_(std::move(file)), body_(body), lead_(lead), untruths_(untruths) {}

  void Run(Files& files) {
    if (lead_ == Lead::Given) return Given();
    // A value that came from elsewhere is not looked up in the file.
    static const pugi::xml_document none;
    const bool source = std::any_of(std::begin(Known_Sources), std::end(Known_Sources),
                                    [&](const char* s) { return body_.starts_with(s); });
    const Loaded* l = source ? nullptr : &files.Get(file_);
    if (l && !l->error.empty()) return Say("the file cannot be read (" + l->error + ")");
    entry_ = Resolve(body_, l ? *l->doc : none);
    if (entry_.length == 0) return Say("names an entry the checker cannot resolve: " + Shown(body_));
    if (!entry_.resolved)
      return Say("names " + Quote(body_.substr(0, entry_.length)) + ", which the file lacks: " + entry_.missing);
    const std::string_view rest = body_.substr(entry_.length);
    const std::string_view missing_key = " is missing, read as ", beyond = " (the hub has ";
    if (entry_.pargen_key && rest.starts_with(missing_key)) return Missing_Key(rest.substr(missing_key.size()));
    if (entry_.hub_row && rest.starts_with(beyond)) return Beyond_Hub(rest.substr(beyond.size()));
    if (!rest.starts_with(", ")) return Unknown();
    Field(rest.substr(2));
  }

 private:
  // An entry the editor took from the device: it names no row, and only the range part applies.
  void Given() {
    const size_t holds = body_.find(Holds_Lead);
    if (holds == std::string_view::npos) return Unknown();
    // ENTRY, then the first ", ATTR = V" or ", ATTR is blank".
    const std::string_view head = body_.substr(0, holds);
    std::optional<std::string_view> value;
    for (size_t p = head.find(", "); p != std::string_view::npos && field_.empty(); p = head.find(", ", p + 1)) {
      const size_t n = Name_Length(head.substr(p + 2));
      const std::string_view after = head.substr(p + 2 + n);
      if (n == 0 || !(after.starts_with(" = ") || after == " is blank")) continue;
      entry_.text = std::string(head.substr(0, p));
      field_ = std::string(head.substr(p + 2, n));
      if (after.starts_with(" = ")) value = after.substr(3);
    }
    if (field_.empty()) return Unknown();
    for (size_t r = entry_.text.find("row "); r != std::string::npos; r = entry_.text.find("row ", r + 1))
      if ((r == 0 || entry_.text[r - 1] == ' ' || entry_.text[r - 1] == ',') &&
          Whole_Length(std::string_view(entry_.text).substr(r + 4)) > 0) {
        Say("names a row for an entry the file lacks");
        break;
      }
    if (value) Range(std::string(*value), *Holds_Of(body_.substr(holds)));
  }

  // "the key K is missing, read as X (the field holds H)".
  void Missing_Key(std::string_view rest) {
    const size_t holds = rest.find(Holds_Lead);
    if (holds == std::string_view::npos) return Unknown();
    if (entry_.node) Say("says the key is missing; the file holds it, " + Quote(entry_.node.child_value()));
    field_ = "value";
    Range(std::string(rest.substr(0, holds)), *Holds_Of(rest.substr(holds)));
  }

  // "digital input 9 (the hub has 8 digital inputs)".
  void Beyond_Hub(std::string_view rest) {
    static const std::regex form("([0-9]+) (digital|analog) inputs\\)");
    std::cmatch m;
    if (!std::regex_search(rest.data(), rest.data() + rest.size(), m, form, std::regex_constants::match_continuous) ||
        entry_.text.rfind(m.str(2) + " input ", 0) != 0)
      return Unknown();
    const long number = Place_Number(entry_.text.substr(entry_.text.rfind(' ') + 1));
    if (number <= Place_Number(m.str(1))) Say("is not beyond the hub's " + m.str(1) + " " + m.str(2) + " inputs");
  }

  void Field(std::string_view rest) {
    bool derived = entry_.known_source;
    for (const char* d : Derived_Fields)
      if (rest.starts_with(std::string(d) + " ")) {
        field_ = d;
        derived = true;
      }
    if (field_.empty()) {
      // An attribute's name; after a known source, the words up to " = ".
      const size_t n = entry_.known_source ? rest.find(" = ") : Name_Length(rest);
      if (n == 0 || n == std::string_view::npos) return Unknown();
      field_ = std::string(rest.substr(0, n));
    }
    std::string_view after = rest.substr(field_.size());
    // The file's text of the field; a mark no file holds where it holds none; nullopt: not looked up.
    const std::optional<std::string> text =
        derived ? std::nullopt : std::optional<std::string>(Field_Text(entry_, field_).value_or(No_Text));
    // A value the editor places itself, or a reader holds as another: the
    // file's text, then the value refused.
    const std::string blank_placed = " is blank in the file, " + How(), missing_placed = " is missing from the file, " + How();
    const std::string_view blank = " is blank";
    if (lead_ != Lead::Given && (after.starts_with(blank_placed) || after.starts_with(missing_placed))) {
      const bool is_blank = after.starts_with(blank_placed);
      if (text && is_blank && *text != No_Text && !Blank(*text)) Say_Holds("is blank", *text);
      if (text && !is_blank && *text != No_Text) Say_Holds("is missing from the file", *text);
      const std::string_view y = after.substr((is_blank ? blank_placed : missing_placed).size());
      const size_t holds = y.find(Holds_Lead);
      if (holds == std::string_view::npos) return Unknown();
      return Range(std::string(y.substr(0, holds)), *Holds_Of(y.substr(holds)));
    }
    if (after.starts_with(blank) && Holds_Of(after.substr(blank.size()))) {
      if (text && *text != No_Text && !Blank(*text)) Say_Holds("is blank", *text);
      return;
    }
    if (!after.starts_with(" = ")) return Unknown();
    Value(after.substr(3), text);
  }

  // How the value refused came from the file's text: a place the editor
  // gives itself, or a reader's reading of it.
  std::string How() const { return lead_ == Lead::Placed ? "placed at " : "read as "; }

  // The value the statement quotes from `v` on, then what the field holds.
  void Value(std::string_view v, const std::optional<std::string>& text) {
    // The file's text where the message goes on with it (a value may hold
    // any words), else the words up to what the field holds.
    const std::string placed = " in the file, " + How();
    const bool file_text = text && *text != No_Text;
    const bool quoted_placed = file_text && lead_ != Lead::Given && v.starts_with(*text + placed);
    const size_t holds = file_text && v.starts_with(*text + Holds_Lead) ? text->size()
                   : quoted_placed                                ? v.find(Holds_Lead, text->size() + placed.size())
                                                                  : v.find(Holds_Lead);
    // The channel file's item past its area: "X and ATTR = Y: the item ends
    // at byte E, past the input area of N bytes."
    const std::string_view ends = ": the item ends at byte ";
    const bool quoted = file_text && v.starts_with(*text + Holds_Lead);
    if (const size_t e = v.find(ends); !quoted && e != std::string_view::npos && e < holds)
      return Past_Area(v.substr(0, e), v.substr(e + ends.size()), text);
    if (holds == std::string_view::npos) return Unknown();
    std::string value(v.substr(0, holds));
    std::optional<std::string> placed_at;
    // The file's own text, whatever words it holds, is quoted as it stands.
    if (lead_ != Lead::Given && !(file_text && value == *text)) {
      const size_t p = quoted_placed ? text->size() : value.rfind(placed);
      if (p != std::string::npos) {
        placed_at = value.substr(p + placed.size());
        value.resize(p);
      }
    }
    if (text) Same(value, *text);
    Range(placed_at.value_or(value), *Holds_Of(v.substr(holds)));
  }

  void Past_Area(std::string_view values, std::string_view end, const std::optional<std::string>& text) {
    static const std::regex tail("([0-9]+), past the (input|output) area of ([0-9]+) bytes\\.");
    std::cmatch m;
    if (!std::regex_search(end.data(), end.data() + end.size(), m, tail, std::regex_constants::match_continuous))
      return Unknown();
    for (size_t p = values.find(" and "); p != std::string_view::npos; p = values.find(" and ", p + 1)) {
      const size_t n = Name_Length(values.substr(p + 5));
      if (n == 0 || !values.substr(p + 5 + n).starts_with(" = ")) continue;
      if (text) {
        Same(std::string(values.substr(0, p)), *text);
        field_ = std::string(values.substr(p + 5, n));
        Same(std::string(values.substr(p + 5 + n + 3)), Field_Text(entry_, field_).value_or(No_Text));
      }
      if (Whole(m.str(1)).value_or(0) <= Whole(m.str(3)).value_or(0))
        Say("says the item ends at byte " + m.str(1) + ", past an area of " + m.str(3) + " bytes");
      return;
    }
    Unknown();
  }

  void Range(const std::string& value, const std::string& holds) {
    const std::string untrue = Range_Untruth(value, holds);
    if (!untrue.empty()) Say("says " + value + " does not fit " + Quote(holds) + ", but " + untrue);
  }

  // The value the message quotes against the file's text.
  void Same(const std::string& quoted, const std::string& text) {
    if (quoted == text) return;
    if (text == No_Text)
      Say("quotes " + field_ + " = " + Quote(quoted) + "; the file's element holds no " + field_);
    else
      Say_Holds("= " + Quote(quoted), text);
  }
  void Say_Holds(const std::string& says, const std::string& text) {
    Say("says " + field_ + " " + says + "; the file holds " + field_ + " = " + Quote(text));
  }
  void Unknown() { Say("is of a form the checker does not know: " + Shown(body_)); }

  static std::string Shown(std::string_view text) {
    const size_t end = text.find(Holds_Lead);
    return Quote(text.substr(0, end == std::string_view::npos ? std::min<size_t>(text.size(), 200) : end));
  }
  void Say(const std::string& what) {
    untruths_.push_back(Quote(file_) + (entry_.text.empty() ? std::string() : ", " + entry_.text) +
                        (field_.empty() ? std::string() : ", " + field_) + ": " + what);
  }

  static inline const std::string No_Text = "\x01";
  std::string file_;
  std::string_view body_;
  Lead lead_;
  std::vector<std::string>& untruths_;
  Entry entry_;
  std::string field_;
};

}  // namespace

std::string Refusal_Untruths(const std::string& message) {
  Files files;
  std::vector<std::string> untruths;
  for (size_t at = message.find(File_Lead); at != std::string::npos; at = message.find(File_Lead, at + 1)) {
    const size_t file_start = at + File_Lead.size();
    const size_t file_end = message.find('"', file_start);
    if (file_end == std::string::npos) break;
    for (const auto& [words, lead] : Leads) {
      if (message.compare(file_end, words.size(), words) != 0) continue;
      const std::string_view body = std::string_view(message).substr(file_end + words.size());
      Statement_Check(message.substr(file_start, file_end - file_start), body, lead, untruths).Run(files);
    }
  }
  std::string text;
  for (const std::string& u : untruths) text += (text.empty() ? "" : "\n") + u;
  return text;
}

}  // namespace testsupport
