/*
 * Loads the project files named in refusal messages and works out what the project's own readers
 * hold for their entries, so a message can be checked against the file. Files::Get reads each path
 * once, sorts it by its root element into a channel, hub, ParGen, OPC UA client or rule file, and
 * caches it. A channel file builds its channel editor lazily (File::Editor), and that editor's
 * save and byte limits feed File::Ends and the saved places of entries. Resolve turns the text
 * naming an entry into the file's element; Field_Text, Held_Values and Judged_Through_Unread_Word
 * then read that element's field as text, as readers' values, and as a verdict that hangs on an
 * unreadable word.
 */
#include "support/Refusal_Truth_Files.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <regex>

#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/UValue_Domain.h"
#include "fieldbus/Modbus_Rules.h"
#include "iiot/J1939_NMEA_Rules.h"
#include "iiot/OPC_UA_Client_Columns.h"
#include "iiot/OPC_UA_Client_Model.h"
#include "image/IOLink_Section.h"
#include "image/Image_Error.h"
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "iolink/Channel_Build_Opening.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/IO_Configuration_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/Form_State.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Keys.h"
#include "parameters/ParGen_Registry.h"
#include "platform/Xml_File.h"
#include "rules/Rule_Frame.h"

namespace testsupport::truth {

namespace iof = iolink_file;
namespace opc = iiot::opcua_xml;
namespace fs = std::filesystem;

// ---- Words --------------------------------------------------------------------------

size_t Whole_Length(std::string_view text) {
  // The sign counts only when digits follow it: "+12x" gives 3, while "-" and "" give 0, so a
  // caller can test for a whole number by comparing the result with the text's length.
  const size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  size_t n = sign;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  return n > sign ? n : 0;
}

std::optional<int64_t> Whole(std::string_view text) {
  if (text.empty() || Whole_Length(text) != text.size()) return std::nullopt;
  // std::from_chars does not accept a leading '+', so it is dropped here while a '-' stays and is
  // parsed; a value beyond int64_t sets ec and yields nullopt rather than a clamped number.
  if (text.front() == '+') text.remove_prefix(1);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

long Place_Number(const std::string& text) {
  const std::optional<int64_t> n = Whole(text);
  // Only 1 to 1000000000 count as places; "0", "-3", "abc" and larger numbers all give 0, which
  // Nth_Element never matches, so a bad row number resolves to no element.
  return n && *n > 0 && *n <= 1000000000 ? static_cast<long>(*n) : 0;
}

// Length of the name at the start of the text: a first letter, '_' or ':', then letters, digits,
// '-', '.', '_' or ':'; 0 when the text does not start with one.
size_t Name_Length(std::string_view text) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; };
  if (text.empty() || !letter(text[0])) return 0;
  size_t n = 1;
  while (n < text.size() && (letter(text[n]) || (text[n] >= '0' && text[n] <= '9') || text[n] == '-' || text[n] == '.'))
    ++n;
  return n;
}

// Wraps the text in double quotes as it stands, with nothing inside escaped.
std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

pugi::xml_node Nth_Element(const pugi::xml_node& parent, long n) {
  long k = 0;
  // Counts only element children, from 1, skipping text, comments and other nodes, so row 3 is the
  // third element whatever lies between; n of 0 or less never matches and gives a null node.
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && ++k == n) return c;
  return {};
}

// Counted the same way as Nth_Element, so a missing row's message names the highest row that
// exists.
long Element_Count(const pugi::xml_node& parent) {
  long k = 0;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) ++k;
  return k;
}

// ---- The files ----------------------------------------------------------------------

namespace {

// The element of `section` ("A/B": B under A) under `root`; the root for "".
pugi::xml_node Section_Path(const pugi::xml_node& root, const std::string& section) {
  pugi::xml_node n = root;
  // Each slash-separated step goes one child deeper; once a step is missing n is null and the loop
  // stops, so the whole path yields a null node, while an empty section leaves the root itself.
  for (size_t from = 0; n && !section.empty();) {
    const size_t slash = section.find('/', from);
    n = n.child(section.substr(from, slash == std::string::npos ? std::string::npos : slash - from).c_str());
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return n;
}

// The rule editor of the file at `path` with the root `root`: the editor of
// that project file; else one whose root the file has (several editors may
// share a root: the one whose sections the file holds); else one whose
// sections the file holds (a reader takes any root).
const rules::Editor_Def* Rule_Editor_Of(const pugi::xml_node& root, const std::string& path) {
  // Two fallbacks are gathered during the scan: by_root for an editor whose declared root matches
  // the file's root, by_sections for one whose table sections all exist in the file.
  const rules::Editor_Def* by_root = nullptr;
  const rules::Editor_Def* by_sections = nullptr;
  for (const rules::Editor_List* list : {&fieldbus::Rule_Editors(), &iiot::Rule_Editors()})
    for (const rules::Editor_Def* def : *list) {
      // An editor tied to this exact path wins at once, before any root or section is weighed.
      if (def->file && def->file() == path) return def;
      const bool sections = std::all_of(def->tables.begin(), def->tables.end(), [&](const rules::Table_Def& t) {
        return static_cast<bool>(Section_Path(root, t.section));
      });
      const bool named = def->root == root.name();
      // The first editor with a matching root is kept until a later one with that root also finds
      // all its sections present; so among editors sharing a root the last whose sections are all
      // present wins, else the first.
      if (named && (sections || !by_root)) by_root = def;
      // Only the first editor whose sections all exist is kept, and one whose every table sits at
      // the root ("") is passed over, since Section_Path finds the root in any file.
      if (sections && !by_sections && std::any_of(def->tables.begin(), def->tables.end(),
                                                 [](const rules::Table_Def& t) { return !t.section.empty(); }))
        by_sections = def;
    }
  // A root match outranks a section match; null when neither is found, and Files::Get then gives
  // the file no rule kind.
  return by_root ? by_root : by_sections;
}

}  // namespace

pugi::xml_node Section_Node(const File& file, int t) {
  // A null node for a file without a rule editor or for a table index outside its tables.
  if (!file.rules || t < 0 || static_cast<size_t>(t) >= file.rules->tables.size()) return {};
  return Section_Path(file.root, file.rules->tables[static_cast<size_t>(t)].section);
}

File& Files::Get(const std::string& path) {
  // Each path is loaded once; later calls return the same File, whose address stays fixed because
  // the map holds it by unique_ptr. The path text is the key, so two spellings of one file load
  // twice.
  auto it = files_.find(path);
  if (it != files_.end()) return *it->second;
  auto f = std::make_unique<File>();
  f->path = path;
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable path from throwing; both flags are
  // recorded even when the load below fails.
  f->exists = fs::exists(path, ec);
  f->regular = fs::is_regular_file(path, ec);
  f->doc = std::make_unique<pugi::xml_document>();
  std::string reason;
  if (!plat::Xml_Load(*f->doc, path, &reason)) {
    // A loader that gives no reason still leaves one, so an unloadable file always carries an
    // error text.
    f->error = reason.empty() ? "it cannot be read" : reason;
  } else {
    f->root = plat::Xml_Root(*f->doc);
    const std::string_view root = f->root.name();
    // The root element's name decides the kind; only a root none of the four fixed readers knows
    // is matched against the rule editors.
    if (root == iof::Root)
      f->kind = Kind::Channel;
    else if (root == io_conf::Root)
      f->kind = Kind::Hub;
    else if (root == pargen_key::Par_Gen)
      f->kind = Kind::ParGen;
    else if (root == opc::Root)
      f->kind = Kind::OPC_UA_Client;
    else if ((f->rules = Rule_Editor_Of(f->root, path)))
      f->kind = Kind::Rules;
  }
  return *files_.emplace(path, std::move(f)).first->second;
}

// Index of the editor table whose section equals the given one exactly ("" for the root); -1
// without a rule editor or a match, which Held_Values and Taken_Rule treat as no table.
int Table_Of(const File& file, const std::string& section) {
  if (!file.rules) return -1;
  for (size_t t = 0; t < file.rules->tables.size(); ++t)
    if (file.rules->tables[t].section == section) return static_cast<int>(t);
  return -1;
}

// ---- The channel editor ---------------------------------------------------------------

Channel_Editor::~Channel_Editor() = default;

Channel_Editor& File::Editor() {
  // The editor is built once per file; editor_ is set before the attempt, so a failed build is
  // cached too, with its error and a null editor.
  if (editor_) return *editor_;
  editor_ = std::make_unique<Channel_Editor>();
  Channel_Editor& c = *editor_;
  try {
    // The project the channel file is the file of: the active one, or the
    // folder it stands in.
    image::Project_Files files = Active_Project_Files();
    // The active project's files serve only when its channel file is this very path; otherwise a
    // project is assembled from the file's folder, with the ParGen.xml beside it and
    // IOLink_StaDef_Folder as its stadef folder.
    if (files.iolink_setaccess != path) {
      const std::string folder = fs::path(path).parent_path().string();
      files = image::Project_Files{};
      files.folder = folder;
      files.pargen = (fs::path(folder) / "ParGen.xml").string();
      files.iolink_setaccess = path;
      files.iolink_stadef = IOLink_StaDef_Folder;
    }
    const image::Build_Context context = image::Make_Build_Context(Device_Model, files);
    const image::IOLink_Inputs in = image::IOLink_Inputs_Of(context);
    const iof::Channel_File file = image::Read_Channel_File(in.channel_file, in.project_folder);
    c.editor = std::make_unique<TIOLink_Set_Access>(
        TIOLink_Set_Access::Project{in.model, in.project_folder, in.stadef_folder});
    // The editor opens the file as a build would, under the model's setting and limits; its save,
    // Configuration_Xml('.'), is then parsed into c.saved, which Ends and Saved_Element read for
    // the places the editor gives each entry.
    iof::Open_For_Build(*c.editor, file, in.setting, in.limits, in.channel_file);
    std::string error;
    // A save that does not parse records an error but keeps the editor, whose limits and channels
    // stay usable.
    if (!plat::Xml_Load_String(c.saved, c.editor->Configuration_Xml('.'), &error))
      c.error = "its save cannot be read: " + error;
  } catch (const std::exception& e) {
    c.editor.reset();
    c.error = e.what();
  }
  return c;
}

namespace {

std::optional<int64_t> Number_Of(const pugi::xml_node& n, const char* attribute) {
  const pugi::xml_attribute a = n.attribute(attribute);
  // A missing attribute reads as no number, apart from present text that Read_Whole_Number may
  // still reject.
  if (!a) return std::nullopt;
  return Read_Whole_Number(a.value());
}

// A missing attribute is judged through its empty value.
bool Word_Is(const pugi::xml_node& n, const char* attribute, const char* word) {
  return Spells_Item(n.attribute(attribute).value(), word);
}

}  // namespace

const Area_Ends& File::Ends(bool in) {
  // Slot 0 caches the input area and slot 1 the output area; each is computed once per file.
  std::optional<Area_Ends>& ends = ends_[in ? 0 : 1];
  if (ends) return *ends;
  ends.emplace();
  Area_Ends& a = *ends;
  Channel_Editor& c = Editor();
  // Without an editor the ends stay as constructed, with no channels listed.
  if (!c.editor) return a;
  const TIOLink_Set_Access& ed = *c.editor;
  a.size = in ? ed.Protocol_Max_Byte_In : ed.Protocol_Max_Byte_Out;
  // The area's last byte, past which a kept channel's item is refused; a 32-byte area has last
  // byte 31.
  const int64_t last = a.size - 1;
  int64_t end = 0, layout = 0;
  // Records the furthest byte end reached; an item counts at least one byte, so a zero-length item
  // at 4 ends at 5. end is never reset between channels, so each after entry is where this
  // channel's data and all earlier channels' data end.
  const auto take = [&](std::optional<int64_t> position, int64_t bytes) {
    if (position) end = std::max(end, *position + std::max<int64_t>(bytes, 1));
  };
  // The editor's places as its save writes them, channel after channel.
  const pugi::xml_node list = c.saved.child(iof::Root).child(iof::Channel_List);
  long k = 0;
  for (pugi::xml_node chan = list.first_child(); chan; chan = chan.next_sibling()) {
    if (chan.type() != pugi::node_element) continue;
    // The saved channel elements and the editor's Channels are paired by order; a saved channel
    // past the editor's list has no channel data, so it is neither kept nor reading pin 2.
    const TChannel_IOLink* ch = static_cast<size_t>(k) < ed.Channels.size() ? &ed.Channels[static_cast<size_t>(k)] : nullptr;
    ++k;
    const pugi::xml_node f = chan.child(iof::IODD_File);
    const std::string mode = f.attribute(iof::Pin4Mode).value();
    const bool kept = ch && ch->Keep_Stored_Device;
    bool kept_data = false;
    // Pin 2 takes an input byte only when the channel reads it and Pin4Mode is given and not
    // disabled; it widens the checks' layout only on an IO-Link channel.
    const bool pin2 = ch && ch->Effective_ReadPin2() && mode != iof::Pin4_Disable && !mode.empty();
    if (in && pin2) {
      take(Number_Of(f, iof::Pin2Pos), 1);
      if (mode == iof::Pin4_IOLink) layout = std::max(layout, Number_Of(f, iof::Pin2Pos).value_or(0) + 1);
    }
    if (in && mode == iof::Pin4_DIn) take(Number_Of(f, iof::Pin4Pos), 1);
    if (!in && mode == iof::Pin4_DOut) take(Number_Of(f, iof::Pin4Pos), 1);
    if (mode == iof::Pin4_IOLink) {
      const pugi::xml_node items = chan.child(iof::ProcessData).child(in ? iof::ProcessDataIn : iof::ProcessDataOut);
      for (pugi::xml_node p = items.first_child(); p; p = p.next_sibling()) {
        if (p.type() != pugi::node_element) continue;
        const std::optional<int64_t> position = Number_Of(p, iof::Position), bits = Number_Of(p, iof::BitLength);
        // A kept item refused by its own message (unread, or past the area's last byte) takes no place.
        if (kept && (!position || !bits || *position > last)) continue;
        if (!position) continue;
        const int64_t item_end = iof::Item_End(*position, bits.value_or(0));
        take(position, item_end - *position);
        // The item ends where Item_End puts it from its position and bit length; layout tracks the
        // furthest end whether or not the channel is kept.
        layout = std::max(layout, item_end);
        kept_data = kept_data || kept;
      }
      if (in)
        for (pugi::xml_node e = chan.child(iof::Events).first_child(); e; e = e.next_sibling()) {
          if (e.type() != pugi::node_element) continue;
          const std::optional<int64_t> position = Number_Of(e, iof::Position);
          if (!position || (kept && *position > last)) continue;
          // Every event takes its byte in the checks' layout; an enabled one (any kept one) in the placement.
          layout = std::max(layout, *position + 1);
          // Every event with a position widens the layout, but in the placement only an enabled
          // event, or any event of a kept channel, takes its byte.
          if (kept || Word_Is(e, iof::Enable, iof::True_Word)) take(position, 1);
          kept_data = kept_data || kept;
        }
      // A placed channel's enabled parameters take bytes too: at ReadPos in the input area and
      // Position in the output area, sized by Value_Bytes_Of their Length; they never widen the
      // layout, and a kept channel's parameters are left out.
      if (!kept)
        for (pugi::xml_node v = chan.child(iof::Variables).first_child(); v; v = v.next_sibling()) {
          if (v.type() != pugi::node_element || !Word_Is(v, iof::Enable, iof::True_Word)) continue;
          take(Number_Of(v, in ? iof::ReadPos : iof::Position),
               iof::Value_Bytes_Of(Number_Of(v, iof::Length).value_or(0)));
        }
    }
    // One entry per saved channel: the running end, whether the channel is kept in IO-Link mode,
    // and whether any of its kept data took a place.
    a.after.push_back(end);
    a.kept.push_back(kept && mode == iof::Pin4_IOLink);
    a.has_kept_data.push_back(kept_data);
  }
  a.layout_end = layout;
  return a;
}

// ---- An entry of a file ----------------------------------------------------------

namespace {

void Take_Row(Entry& e, const pugi::xml_node& list, const std::string& number, const std::string& what) {
  // Rows count from 1 among the list's elements; a number that is no place gives row 0 and a null
  // node. Example: "row 4" of a list with 3 elements is unresolved, missing "its section holds 3
  // rows".
  e.row = static_cast<int>(Place_Number(number));
  e.node = Nth_Element(list, e.row);
  e.resolved = static_cast<bool>(e.node);
  if (!e.node) e.missing = what + " holds " + std::to_string(Element_Count(list)) + " rows";
}

// Entries that name a value of a device description rather than an element of the file; they
// resolve at once, with no node.
const char* const Known_Sources[] = {
    "its physical layer"  // an IODD's physical layer (bitrate, minCycleTime)
};

}  // namespace

// Reads the entry named at the very start of body and records how many characters it takes
// (length) and its text, so the caller can read on after it. Forms are tried in a fixed order;
// text that fits none returns the entry as default-constructed.
Entry Resolve(std::string_view body, File& file) {
  Entry e;
  std::cmatch m;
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
  // match_continuous anchors each pattern at the start of body; the row form of a channel is tried
  // first because "channel 2" alone would also match the start of "channel 2, event row 1".
  static const std::regex channel_row(
      "channel ([0-9]+), (parameter|process-data-in|process-data-out|event) row ([0-9]+)");
  static const std::regex channel("channel ([0-9]+)");
  static const std::regex hub("(analog|digital) input ([0-9]+)");
  // A section name stops at a blank, comma or period, so "row 4 of A/B." takes the section "A/B".
  static const std::regex rule("row ([0-9]+)(?: of ([^ ,.]+))?");
  static const std::regex key("the key ([^ ,]+)");
  static const std::regex server("server ([0-9]+)");
  const pugi::xml_node root = file.root;
  if (at_start(channel_row) || at_start(channel)) {
    e.channel = static_cast<int>(Place_Number(m.str(1)));
    e.port = Nth_Element(root.child(iof::Channel_List), e.channel);
    if (!e.port) {
      e.missing = "the file holds " + std::to_string(Element_Count(root.child(iof::Channel_List))) + " channels";
      return e;
    }
    // The plain channel pattern has a single group, so a match without a third group names the
    // channel itself, read from its IODD_File element; that entry counts as resolved even when the
    // element is absent, with missing saying so.
    if (m.size() < 4 || !m[3].matched) {
      e.node = e.port.child(iof::IODD_File);
      e.resolved = true;
      if (!e.node) e.missing = "the channel has no IODD_File element";
      return e;
    }
    e.list = m.str(2);
    const pugi::xml_node pd = e.port.child(iof::ProcessData);
    // Any list other than parameter, event or process-data-in (the pattern allows only
    // process-data-out) is read from ProcessDataOut.
    const pugi::xml_node parent = e.list == "parameter"         ? e.port.child(iof::Variables)
                                  : e.list == "event"           ? e.port.child(iof::Events)
                                  : e.list == "process-data-in" ? pd.child(iof::ProcessDataIn)
                                                                : pd.child(iof::ProcessDataOut);
    Take_Row(e, parent, m.str(3), "its " + e.list + " list");
    return e;
  }
  if (at_start(hub)) {
    e.hub_row = true;
    e.hub_list = m.str(1);
    Take_Row(e, root.child(e.hub_list == "analog" ? io_conf::Analog_Input : io_conf::Digital_Input), m.str(2),
             "its section");
    return e;
  }
  if (at_start(rule)) {
    // e.table is the editor's table for the section and stays -1 when the editor declares none,
    // even if the file holds the section; a section missing from the file leaves the entry
    // unresolved.
    const std::string section = m[2].matched ? m.str(2) : std::string();
    e.table = Table_Of(file, section);
    pugi::xml_node list = root;
    if (!section.empty()) {
      list = Section_Path(root, section);
      if (!list) {
        e.missing = "the file has no section " + section;
        return e;
      }
    }
    Take_Row(e, list, m.str(1), "its section");
    return e;
  }
  if (at_start(key)) {
    // A key entry is resolved even when the file lacks the element; its node is then null and
    // Field_Text gives no text.
    e.pargen_key = e.resolved = true;
    e.key = m.str(1);
    e.node = root.child(e.key.c_str());
    return e;
  }
  if (at_start(server)) {
    // The server and its variable as the file names them: the address and
    // the display name are the file's.
    Take_Row(e, root.child(opc::Server_List), m.str(1), "its server list");
    // From here the entry must also repeat the file's own address and, for a variable, its display
    // name; resolved is cleared until every part is matched.
    e.server = e.row;
    if (!e.resolved) return e;
    const pugi::xml_node s = e.node;
    e.resolved = false;
    const auto named = [&](const std::string& name) {
      if (!body.substr(e.length).starts_with(name)) return false;
      e.length += name.size();
      return true;
    };
    // When the server has an address, the body must go on with " (<address>)" letter for letter; a
    // server without the attribute needs nothing after its number.
    if (const pugi::xml_attribute a = s.attribute(opc::ServerAddress);
        a && !named(std::string(" (") + a.value() + ")")) {
      e.missing = "the file's server " + m.str(1) + " has the address " + Quote(a.value());
      return e;
    }
    // The variable part is optional: without it the entry is the server alone, for which
    // Held_Values finds no values.
    static const std::regex variable(", (read|write) variable ([0-9]+)");
    const std::string_view rest = body.substr(e.length);
    std::cmatch v;
    if (std::regex_search(rest.data(), rest.data() + rest.size(), v, variable, std::regex_constants::match_continuous)) {
      e.length += static_cast<size_t>(v.length(0));
      e.read_variable = v.str(1) == "read";
      const pugi::xml_node list = s.child(opc::Variables).child(e.read_variable ? opc::Read_Var : opc::Write_Var);
      Take_Row(e, list, v.str(2), "its " + v.str(1) + " list");
      e.variable = e.row;
      if (!e.resolved) return e;
      e.resolved = false;
      // A named variable must likewise be followed by its display name in quotes inside
      // parentheses, exactly as the file spells it.
      if (const pugi::xml_attribute a = e.node.attribute(opc::DisplayName);
          a && !named(std::string(" (\"") + a.value() + "\")")) {
        e.missing = "the file's " + v.str(1) + " variable " + v.str(2) + " is named " + Quote(a.value());
        return e;
      }
    }
    // The text spans the number and each name matched, up to length.
    e.text = std::string(body.substr(0, e.length));
    e.resolved = true;
    return e;
  }
  return e;
}

// The field as the file's text: nullopt when the attribute is missing and "" when it is present
// but empty, so missing and blank stay apart.
std::optional<std::string> Field_Text(const Entry& e, const std::string& field) {
  if (e.pargen_key) {
    if (!e.node) return std::nullopt;
    return std::string(e.node.child_value());
  }
  // A channel's processDataCondition is the text of an element under ProcessData, not an attribute
  // of IODD_File.
  if (e.port && e.list.empty() && field == iof::processDataCondition) {
    const pugi::xml_node c = e.port.child(iof::ProcessData).child(iof::processDataCondition);
    if (!c) return std::nullopt;
    return std::string(c.child_value());
  }
  // The pseudo-field "element" of a list row is the row's element name.
  if (!e.list.empty() && field == "element") return std::string(e.node.name());
  const pugi::xml_attribute a = e.node.attribute(field.c_str());
  if (!a) return std::nullopt;
  return std::string(a.value());
}

// ---- What the project's readers hold -------------------------------------------------

namespace {

// Rule, key and server entries fall to IODD_File as well; only channel and hub files use this
// mapping.
iof::Element Element_Of(const Entry& e) {
  if (e.hub_row) return e.hub_list == "analog" ? iof::Element::Hub_Analog_Input : iof::Element::Hub_Digital_Input;
  if (e.list == "parameter") return iof::Element::Variable;
  if (e.list == "process-data-in") return iof::Element::PD_In;
  if (e.list == "process-data-out") return iof::Element::PD_Out;
  if (e.list == "event") return iof::Element::Event;
  return iof::Element::IODD_File;
}

// What a text reads as through a domain: its number, the item it spells;
// the domain's value for a blank.
void Readings(const Value_Domain& d, const std::optional<std::string>& text, std::set<std::string>& out) {
  // Blank and missing text both read as the domain's blank value, and as nothing when it has none.
  if (!text || Trim(*text).empty()) {
    if (!d.blank.empty()) out.insert(d.blank);
    return;
  }
  // A present text reads as itself without surrounding blanks, as the whole number
  // Read_Whole_Number makes of it, and as each item it spells; all go into out, since any one may
  // be what a reader holds.
  out.insert(std::string(Trim(*text)));  // the text without the blanks around it
  if (const std::optional<int64_t> n = Read_Whole_Number(*text)) out.insert(std::to_string(*n));
  for (const std::string& item : d.items)
    if (Spells_Item(*text, item)) out.insert(item);
}

// The saved element of the channel editor for the entry.
pugi::xml_node Saved_Element(const Entry& e, File& file) {
  Channel_Editor& c = file.Editor();
  // No saved element when the editor failed or the channel number lies outside its channels.
  if (!c.editor || e.channel <= 0 || static_cast<size_t>(e.channel) > c.editor->Channels.size()) return {};
  const pugi::xml_node chan = Nth_Element(c.saved.child(iof::Root).child(iof::Channel_List), e.channel);
  if (e.list.empty()) return chan.child(iof::IODD_File);
  const TChannel_IOLink& ch = c.editor->Channels[static_cast<size_t>(e.channel) - 1];
  long index = 0;  // the editor's entry (from 1) that the file's row stands for
  // The editor's entry that came from the file's row is the one whose Stored_Row equals it; with
  // several such entries the last counts. Example: if the editor's third variable came from the
  // file's row 5, row 5 maps to the third saved Variables element.
  const auto find = [&](const auto& list) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].Stored_Row == e.row) index = static_cast<long>(i) + 1;
  };
  const pugi::xml_node pd = chan.child(iof::ProcessData);
  pugi::xml_node saved_list;
  if (e.list == "parameter") {
    saved_list = chan.child(iof::Variables);
    find(ch.Var_List);
  } else if (e.list == "event") {
    saved_list = chan.child(iof::Events);
    find(ch.Event_List);
  } else {
    const bool in = e.list == "process-data-in";
    saved_list = pd.child(in ? iof::ProcessDataIn : iof::ProcessDataOut);
    // A channel without a process-data list for that direction leaves index 0, so no saved
    // element.
    if (ch.PD_List(in)) find(*ch.PD_List(in));
  }
  // A kept channel saves its entries in the file's order, so the file's row number is used
  // directly.
  if (ch.Keep_Stored_Device) index = e.row;  // kept as the file holds them
  return index > 0 ? Nth_Element(saved_list, index) : pugi::xml_node();
}

}  // namespace

// The attribute as the editor's save writes it for the entry; nullopt for a non-channel file, or
// when no saved element or attribute exists.
std::optional<std::string> Editor_Place(const Entry& e, const std::string& field, File& file) {
  if (file.kind != Kind::Channel) return std::nullopt;
  const pugi::xml_node n = Saved_Element(e, file);
  const pugi::xml_attribute a = n.attribute(field.c_str());
  if (!a) return std::nullopt;
  return std::string(a.value());
}

const rules::Taken_File& File::Taken() {
  // Reads and takes the rule file once per File under the editor's read limits; only Taken_Rule
  // calls this, after checking the file is a rule file.
  if (!taken_) {
    const rules::Rule_File raw = rules::Read_Rule_File(*rules, path);
    taken_ = rules::Take_Rule_File(*rules, raw, rules::Read_Limits(*rules));
  }
  return *taken_;
}

const rules::Rule_Row* Taken_Rule(File& file, int table, int row) {
  // Finds the taken rule by the file's row number; null when that row was not taken.
  if (file.kind != Kind::Rules || table < 0) return nullptr;
  const rules::Taken_File& taken = file.Taken();
  if (static_cast<size_t>(table) >= taken.tables.size()) return nullptr;
  for (const rules::Rule_Row& r : taken.tables[static_cast<size_t>(table)])
    if (r.row == row) return &r;
  return nullptr;
}

size_t Rule_Count(File& file, int table, bool enabled) {
  if (file.kind != Kind::Rules || table < 0) return 0;
  // The rows as the editor loads them, each a rule where its key is given.
  const rules::Rule_File raw = rules::Read_Rule_File(*file.rules, file.path);
  if (static_cast<size_t>(table) >= raw.tables.size()) return 0;
  const rules::Table_Def& t = file.rules->tables[static_cast<size_t>(table)];
  size_t n = 0;
  for (const rules::Raw_Row& r : raw.tables[static_cast<size_t>(table)]) {
    rules::Rule_Row rule;
    rule.cells = rules::Loaded_Cells(t, r);
    // A row counts only when its key column holds a rule key; with enabled set, also only when
    // Rule_Enabled holds.
    if (!rules::Is_Rule_Key(t, rule.Cell(t.key_column))) continue;
    if (enabled && !rules::Rule_Enabled(t, rule)) continue;
    ++n;
  }
  return n;
}

// Gathers every value a reader of the project may hold for the field: the editor's or loader's own
// value where one exists, plus each reading of the file's text through each declared domain; an
// empty set means no reader value was found.
std::set<std::string> Held_Values(const Entry& e, const std::string& field, const std::optional<std::string>& text,
                                  File& file) {
  std::set<std::string> held;
  switch (file.kind) {
    case Kind::Channel:
    case Kind::Hub: {
      if (file.kind == Kind::Channel)
        if (const std::optional<std::string> saved = Editor_Place(e, field, file)) held.insert(*saved);
      for (const iof::Attribute_Domain* d : iof::Declarations_Of(Element_Of(e), field.c_str())) {
        if (!text && d->missing) held.insert(*d->missing);
        Readings(d->domain, text, held);
      }
      break;
    }
    case Kind::Rules: {
      if (e.table < 0) break;
      const rules::Table_Def& table = file.rules->tables[static_cast<size_t>(e.table)];
      int col = -1;
      for (size_t c = 0; c < table.columns.size(); ++c)
        if (table.columns[c].attribute == field) col = static_cast<int>(c);
      if (col < 0) break;
      if (const rules::Rule_Row* rule = Taken_Rule(file, e.table, e.row)) held.insert(rules::Held_Value(table, *rule, col));
      const rules::Column_Def& c = table.columns[static_cast<size_t>(col)];
      if (!text) held.insert(c.missing);
      for (const rules::Column_Domain& d : c.domains) Readings(d.domain, text, held);
      break;
    }
    case Kind::OPC_UA_Client: {
      // Only a variable entry has values; a server alone gives none.
      if (e.variable <= 0) break;
      std::vector<iiot::TOPC_UA_Server> servers;
      iiot::Load_OPC_UA_Client(file.path, servers);
      if (e.server <= 0 || static_cast<size_t>(e.server) > servers.size()) break;
      const iiot::TOPC_UA_Server& s = servers[static_cast<size_t>(e.server) - 1];
      const rules::Table_Def& table =
          iiot::OPC_UA_Client_Vars_Def().tables[e.read_variable ? iiot::OPC_UA_Read_Table : iiot::OPC_UA_Write_Table];
      for (const iiot::TOPC_UA_Variable& v : e.read_variable ? s.Var_List_R : s.Var_List_W) {
        // Variables are matched by the file row they were loaded from, not by their place among
        // those loaded.
        if (v.File_Row != e.variable) continue;
        const std::vector<std::string> cells = e.read_variable ? iiot::Read_Var_Cells(v, 1) : iiot::Write_Var_Cells(v, 1);
        // The cells follow the table's columns in order, so a column's index picks its cell.
        for (size_t c = 0; c < table.columns.size() && c < cells.size(); ++c)
          if (table.columns[c].attribute == field) {
            held.insert(cells[c]);
            if (!text) held.insert(table.columns[c].missing);
            for (const rules::Column_Domain& d : table.columns[c].domains) Readings(d.domain, text, held);
          }
      }
      break;
    }
    case Kind::ParGen: {
      const pargen::Key_Def* k = pargen::Find_Key(e.key);
      if (!k) break;
      Plain_Form_State form;
      pargen::Load_ParGen(file.path, form);
      // Holds both the key's text as saved for Device_Model and what Read_Key_Text makes of the
      // file's text: its number when it has one, and its text when not empty.
      held.insert(pargen::Saved_Text(*k, form, Device_Model));
      const Domain_Read r = pargen::Read_Key_Text(*k, Device_Model, text);
      if (r.has_number) held.insert(std::to_string(r.number));
      if (!r.text.empty()) held.insert(r.text);
      break;
    }
    default: break;
  }
  return held;
}

std::optional<Unread_Fact> Judged_Through_Unread_Word(const Entry& e, const std::string& field,
                                                     const std::optional<std::string>& text, File& file) {
  // Whether the verdict on the value hangs on which item a word stands for:
  // with two items of it, another declaration applies, or one takes the
  // value and the other does not.
  iof::Byte_Limits limits;
  // Byte limits come from the channel editor for a channel file; a hub file or a failed editor
  // keeps default limits.
  if (file.kind == Kind::Channel)
    if (const Channel_Editor& c = file.Editor(); c.editor)
      limits = {c.editor->Protocol_Max_Byte_In, c.editor->Protocol_Max_Byte_Out};
  const std::string value = text.value_or(std::string());
  const auto hangs_on = [&](iof::Element element, const std::vector<iof::Entry_Facts>& each) {
    const iof::Attribute_Domain* first = nullptr;
    std::optional<bool> taken;
    // Each fact set is compared with the first: a different declaration (compared by address) or a
    // different accept or refuse of the value means the verdict depends on the word; a field
    // without a declaration counts as accepted.
    for (size_t i = 0; i < each.size(); ++i) {
      const iof::Attribute_Domain* d = iof::Domain_Of(element, field.c_str(), each[i]);
      const bool ok = !d || iof::Read_Resolved(*d, value, limits, each[i]).ok();
      if (i == 0) {
        first = d;
        taken = ok;
      } else if (d != first || ok != taken) {
        return true;
      }
    }
    return false;
  };
  // The word `word` the file gives as none of its items (a blank or missing word: the reader's own value).
  const auto unread = [&](iof::Element element, const char* word,
                          const iof::Entry_Facts& facts) -> std::optional<Unread_Fact> {
    const pugi::xml_attribute a = e.node.attribute(word);
    // A missing or blank word is read as the reader's own value, so it decides nothing here.
    if (!a || Trim(a.value()).empty()) return std::nullopt;
    const iof::Attribute_Domain* d = iof::Domain_Of(element, word, facts);
    if (!d) return std::nullopt;
    for (const std::string& item : d->domain.items)
      if (Spells_Item(a.value(), item)) return std::nullopt;
    return Unread_Fact{word, a.value()};
  };
  // A hub's analog input hangs on its Type alone.
  if (file.kind == Kind::Hub && e.hub_row && e.hub_list == "analog") {
    std::optional<Unread_Fact> type = unread(iof::Element::Hub_Analog_Input, io_conf::Type, {});
    if (!type) return std::nullopt;
    // A level's unit (µA or mV) hangs on the type whatever its range.
    if (field == io_conf::LowRange || field == io_conf::HighRange) return type;
    // For other fields the value is tried as a current input and as a voltage input; differing
    // verdicts make it hang on the unreadable Type.
    iof::Entry_Facts current, voltage;
    voltage.voltage = true;
    return hangs_on(iof::Element::Hub_Analog_Input, {current, voltage}) ? type : std::nullopt;
  }
  // Only a channel's own entry is judged this way, never its list rows.
  if (file.kind != Kind::Channel || !e.list.empty() || !e.node) return std::nullopt;
  // The port's words as the editor reads them.
  const bool x = Is_X_Family(Device_Model);
  iof::Entry_Facts typed;
  typed.typed_ports = x;
  // The words are read as the editor reads them, so each trial below swaps one word while the
  // others keep their read values.
  const std::string mode = iof::Read_Word(iof::Element::IODD_File, iof::Pin4Mode, e.node, {}, nullptr, typed);
  const std::string read_pin2 = iof::Read_Word(iof::Element::IODD_File, iof::ReadPin2, e.node, {}, nullptr, typed);
  // Class A holds unless the X family's Type word, or for other models the editor's channel, says
  // otherwise.
  bool class_a = true;
  if (x) {
    class_a = iof::Read_Word(iof::Element::IODD_File, iof::Type, e.node, {}, nullptr, typed) == iof::Class_A_Type;
  } else if (const Channel_Editor& c = file.Editor(); c.editor && static_cast<size_t>(e.channel) <= c.editor->Channels.size()) {
    class_a = c.editor->Channels[static_cast<size_t>(e.channel) - 1].TypeA;
  }
  struct Word {
    const char* attribute;
    bool read;  // the model reads the word
  };
  // Type counts only for X-family models, which read it; the field under judgment is never tried
  // against itself.
  for (const Word& w : {Word{iof::Type, x}, Word{iof::ReadPin2, true}, Word{iof::Pin4Mode, true}}) {
    if (!w.read || field == w.attribute) continue;
    const std::optional<Unread_Fact> word = unread(iof::Element::IODD_File, w.attribute, typed);
    if (!word) continue;
    std::vector<iof::Entry_Facts> each;
    // One fact set per item the unread word could stand for, with that item in its place and the
    // other two words as read; Domain_Of gives a declaration here since unread found one with the
    // same arguments.
    for (const std::string& item : iof::Domain_Of(iof::Element::IODD_File, w.attribute, typed)->domain.items) {
      const std::string_view a = w.attribute;
      each.push_back(iof::Port_Facts(a == iof::Pin4Mode ? item : mode, a == iof::Type ? item == iof::Class_A_Type : class_a,
                                     a == iof::ReadPin2 ? item : read_pin2, x));
    }
    // The first word whose items split the verdict is returned; later words are not tried.
    if (hangs_on(iof::Element::IODD_File, each)) return word;
  }
  return std::nullopt;
}

}  // namespace testsupport::truth
