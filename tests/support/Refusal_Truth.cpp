/*
 * Checks a refusal message against the project files it names and returns the statements the files
 * prove untrue, one per line, or "" when none are. Refusal_Untruths gives the message to a
 * Checker. Its Run finds each "The project file "<path>" " lead and passes the words after it to
 * Statement, which matches one of many sentence forms and sends it to a handler that compares the
 * claim with the file. The file is read through Files, Resolve, Field_Text and the channel editor.
 * The members path_, entry_ and field_ name the place of the next finding Say records.
 * Area_Sentences runs last: it uses channel_file_ and placed_past_, set while the statements were
 * read, to check the editor's own sentences at the message's start.
 */
#include "support/Refusal_Truth.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UValue_Domain.h"
#include "iiot/OPC_UA_Client_Columns.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/IOLink_File_Names.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Xml_File.h"
#include "support/Refusal_Truth_Files.h"

namespace testsupport {

namespace {

using namespace truth;
namespace iof = iolink_file;

// Fields that no attribute holds: a value the reader works out from the
// row's place or from other values. The entry is resolved; the range part
// applies.
const char* const Derived_Fields[] = {
    "the last byte of its data",                                  // a Modbus rule: Position + its bytes
    "the last byte of its value",                                 // a BACnet object: Position + its bytes
    "the position of its data (the bytes of the rows before it)"  // a J1939 / NMEA frame
};

// Every statement about a file begins with this lead. Run searches for it, and Area_Sentences
// takes the text before its first occurrence as the editor's own words.
const std::string File_Lead = "The project file \"";
// Holds_Of accepts text only when it begins with this lead. The handlers search for it to split a
// stated value from what the field holds, and Shown_Words cuts its quote here.
const std::string Holds_Lead = " (the field holds ";
// What follows each lead is the entry, then ", FIELD ...". Value reads the rest, and the chosen
// Lead decides whether Held expects "read as" or "placed at" wording.
const std::string Fits = "holds a value that does not fit: ";
const std::string Fits_Placed = "holds a value that does not fit where the editor places it: ";
const std::string Given_Lead = "lacks an entry its device gives, and the value the editor gives it does not fit: ";

// Fit makes Held expect "read as" / "read as blank" and compare against Held_Values. Placed makes
// it expect "placed at" / "placed nowhere", ask the editor where it places the value, and note
// places past the field's bound.
enum class Lead { Fit, Placed, Given };

// A text as the messages show a file's text followed by more words: in
// quotes where blanks begin or end it.
std::string Shown(const std::string& text) {
  // Quote is applied only when Trim changes the text and leaves something. Example: " 1" is
  // quoted, "1" is left as it is, and "   " is also left as it is because Trim leaves nothing.
  return Trim(text).size() != text.size() && !Trim(text).empty() ? Quote(text) : text;
}

// Reads a whole number off the start of `text`.
std::optional<std::string> Take_Whole(std::string_view& text) {
  // Whole_Length gives the number of leading characters that form a number. On success the view
  // moves past them; on nullopt it is left untouched. Example: "12 to 40" gives "12" and leaves "
  // to 40".
  const size_t n = Whole_Length(text);
  if (n == 0) return std::nullopt;
  std::string number(text.substr(0, n));
  text.remove_prefix(n);
  return number;
}

// The items of "A, B or C" (the words of Join_Or).
std::vector<std::string> Joined_Items(std::string_view list) {
  // Only the last " or " splits off the final item; the head is then split at each ", ". Example:
  // "Local, Remote or Local + Remote" gives Local, Remote and Local + Remote. "A or B" gives A and
  // B. A list with neither gives itself as one item, so "" gives one empty item.
  std::vector<std::string> items;
  const size_t or_at = list.rfind(" or ");
  std::string_view head = or_at == std::string_view::npos ? list : list.substr(0, or_at);
  for (size_t at = 0;;) {
    const size_t comma = head.find(", ", at);
    items.emplace_back(head.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) break;
    at = comma + 2;
  }
  if (or_at != std::string_view::npos) items.emplace_back(list.substr(or_at + 4));
  return items;
}

// What the range part says against `value` for what the field holds
// `holds` ("A to B", "A to B except X and Y", either followed by ", ...";
// "byte B or a later one, ..."; "A, B or C" of whole numbers; "one of A, B
// or C"); "" when it holds.
std::string Range_Untruth(const std::string& value, const std::string& holds) {
  // The refused value is untrue to the list when it spells one of the listed items. The first such
  // item is named, and empty items are skipped.
  if (holds.starts_with("one of ")) {
    for (const std::string& item : Joined_Items(std::string_view(holds).substr(7)))
      if (!item.empty() && Spells_Item(value, item)) return Quote(value) + " spells the item " + Quote(item);
    return {};
  }
  // Every other form is numeric. A value that is no whole number is not judged, and nothing is
  // said.
  const std::optional<int64_t> v = Whole(value);
  if (!v) return {};
  // A form is judged only when it ends here or goes on with ", ...". A range followed by other
  // words gives no finding.
  const auto ends = [](std::string_view rest) { return rest.empty() || rest.starts_with(", "); };
  std::string_view h = holds;
  // Example: holds "byte 10 or a later one" with value "12" gives "12 is byte 10 or a later one".
  // With value "9" nothing is said, and any other wording after the byte gives nothing.
  if (h.starts_with("byte ")) {
    h.remove_prefix(5);
    const std::optional<std::string> b = Take_Whole(h);
    const std::string_view later = " or a later one";
    if (!b || !Whole(*b) || !h.starts_with(later) || !ends(h.substr(later.size()))) return {};
    return *v >= *Whole(*b) ? value + " is byte " + *b + " or a later one" : std::string();
  }
  // Whole numbers alone: "0", "1, 2, 4 or 8".
  {
    // numbers stays true only if every part of the list reads as a whole number. Example: holds
    // "1, 2, 4 or 8" with value "4" is untrue, while "3" holds.
    bool numbers = true;
    std::vector<int64_t> only;
    for (const std::string& part : Joined_Items(h)) {
      const std::optional<int64_t> n = Whole(part);
      if (!n) numbers = false;
      if (n) only.push_back(*n);
    }
    if (numbers && !only.empty())
      return std::find(only.begin(), only.end(), *v) != only.end() ? value + " is one of " + holds : std::string();
  }
  // The range form "A to B" is judged after the other forms. Any part that does not parse leaves
  // the statement unjudged.
  const std::optional<std::string> a = Take_Whole(h);
  if (!a || !h.starts_with(" to ")) return {};
  h.remove_prefix(4);
  const std::optional<std::string> b = Take_Whole(h);
  if (!b || !Whole(*a) || !Whole(*b)) return {};
  std::vector<int64_t> except;
  if (h.starts_with(" except ")) {
    h.remove_prefix(8);
    // Excepted numbers are read one after another. Example: "0 to 10 except 3, 5 and 7".
    for (std::optional<std::string> x = Take_Whole(h); x; x = Take_Whole(h)) {
      if (const std::optional<int64_t> n = Whole(*x)) except.push_back(*n);
      // A ", " continues the list only when a number follows. Otherwise it is left in place for
      // ends(), so "except 3 and 7, ..." still parses.
      if (h.starts_with(", ") && Whole_Length(h.substr(2)) > 0)
        h.remove_prefix(2);
      else if (h.starts_with(" and "))
        h.remove_prefix(5);
      else
        break;
    }
  }
  // A value outside A..B, or trailing words that are not ", ...", leave the refusal standing.
  // Example: "-1 to 7" with value "8" gives nothing, and with "3" gives "3 lies inside -1 to 7".
  if (!ends(h) || *v < *Whole(*a) || *v > *Whole(*b)) return {};
  // An excepted value is truly outside what the field holds, so the refusal stands.
  if (std::find(except.begin(), except.end(), *v) != except.end()) return {};
  return value + " lies inside " + *a + " to " + *b;
}

// The upper bound of "A to B ..." (nullopt: none).
std::optional<int64_t> Upper_Bound(const std::string& holds) {
  // Only the "A to B" form has a bound. Example: "0 to 255, ..." gives 255, while "one of ..." and
  // "byte 4 or a later one" give nullopt.
  std::string_view h = holds;
  if (!Take_Whole(h) || !h.starts_with(" to ")) return std::nullopt;
  h.remove_prefix(4);
  const std::optional<std::string> b = Take_Whole(h);
  return b ? Whole(*b) : std::nullopt;
}

// What the field holds, as `text` gives it from its start (" (the field
// holds H)", brackets inside H kept); nullopt where it does not begin so.
std::optional<std::string> Holds_Of(std::string_view text) {
  // The count of open brackets starts at 1 for the bracket of the lead itself. Example: " (the
  // field holds 0 to 7 (bits)) more" gives "0 to 7 (bits)". An unclosed text gives the rest.
  // Callers dereference the result only after finding the lead at that spot, so it is set there.
  if (!text.starts_with(Holds_Lead)) return std::nullopt;
  text.remove_prefix(Holds_Lead.size());
  int depth = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

// Quotes the statement's words before what the field holds, or its first 200 characters when it
// has no such part. The words are shown in findings of unknown form.
std::string Shown_Words(std::string_view text) {
  const size_t end = text.find(Holds_Lead);
  return Quote(text.substr(0, end == std::string_view::npos ? std::min<size_t>(text.size(), 200) : end));
}

// ---- The checker -------------------------------------------------------------------

class Checker {
 public:
  // Only a reference to the message is kept, so the message must outlive the Checker.
  // Refusal_Untruths uses it only within the call.
  explicit Checker(const std::string& message) : message_(message) {}

  std::string Run() {
    // Searching again from at + 1 finds every lead. A lead that lies inside a file's quoted text,
    // recorded by an earlier statement, is skipped.
    for (size_t at = message_.find(File_Lead); at != std::string::npos; at = message_.find(File_Lead, at + 1)) {
      if (In_Files_Text(at)) continue;  // a file's text that holds the words of a statement
      const size_t file_start = at + File_Lead.size();
      // The path runs to the next quote mark. A lead without one ends the scan.
      const size_t file_end = message_.find('"', file_start);
      if (file_end == std::string::npos) break;
      path_ = message_.substr(file_start, file_end - file_start);
      // The first named channel file is remembered for Area_Sentences, whose sentences name no
      // file.
      if (!channel_file_ && files_.Get(path_).kind == Kind::Channel) channel_file_ = path_;
      // Each statement's findings start with only the path, so an entry or field of the statement
      // before is never carried over.
      entry_.clear();
      field_.clear();
      const std::string_view rest = std::string_view(message_).substr(file_end + 1);
      if (!rest.starts_with(" ")) {
        Say("is named without a statement about it");
        continue;
      }
      Statement(rest.substr(1));
    }
    // Area_Sentences runs after every statement, as it depends on channel_file_ and placed_past_
    // set while they were read.
    Area_Sentences();
    std::string text;
    for (const std::string& u : untruths_) text += (text.empty() ? "" : "\n") + u;
    return text;
  }

 private:
  // ---- Findings ----
  void Say(const std::string& what) {
    // A finding reads "path", entry, field: what, with the empty parts left out.
    untruths_.push_back(Quote(path_) + (entry_.empty() ? std::string() : ", " + entry_) +
                        (field_.empty() ? std::string() : ", " + field_) + ": " + what);
  }
  void Unknown(std::string_view body) { Say("is of a form the checker does not know: " + Shown_Words(body)); }
  // A finding is made only when Range_Untruth proves the stated value does fit what the field
  // holds.
  void Range(const std::string& value, const std::string& holds) {
    const std::string untrue = Range_Untruth(value, holds);
    if (!untrue.empty()) Say("says " + value + " does not fit " + Quote(holds) + ", but " + untrue);
  }
  // With no text the element lacks the field altogether. Otherwise the file's own text is quoted
  // against what the statement says.
  void Say_Holds(const std::string& says, const std::optional<std::string>& text) {
    if (!text)
      Say("says " + field_ + " " + says + "; the file's element holds no " + field_);
    else
      Say("says " + field_ + " " + says + "; the file holds " + field_ + " = " + Quote(*text));
  }
  // The file's text `text` stands at the start of `said` (a part of the
  // message): what it holds is the file's, not the checker's to read.
  void Files_Text(std::string_view said, const std::string& text) {
    // The offset comes from the distance between the view's data and the message's. The check
    // keeps only views that lie within message_, so a view into another string records nothing.
    const size_t at = static_cast<size_t>(said.data() - message_.data());
    if (said.data() >= message_.data() && at + text.size() <= message_.size()) files_texts_.emplace_back(at, at + text.size());
  }
  bool In_Files_Text(size_t at) const {
    // Spans are half-open, from the quoted text's first character up to but not including its end.
    return std::any_of(files_texts_.begin(), files_texts_.end(),
                       [at](const std::pair<size_t, size_t>& r) { return at >= r.first && at < r.second; });
  }
  File& Current() { return files_.Get(path_); }
  // The file must be readable for any statement about what it holds.
  bool Readable() {
    // An unreadable file gives one finding with the loader's error. Handlers that return on false
    // say nothing more about it.
    File& f = Current();
    if (!f.error.empty()) {
      Say("the file cannot be read (" + f.error + ")");
      return false;
    }
    return true;
  }

  // ---- One statement, after "The project file "<file>" " ----
  void Statement(std::string_view s) {
    // form matches a regex anchored at the start of s and leaves its groups in m for the handler
    // called next. The regexes are static, so each is built once.
    std::cmatch m;
    const auto form = [&](const std::regex& r) {
      return std::regex_search(s.data(), s.data() + s.size(), m, r, std::regex_constants::match_continuous);
    };
    static const std::regex grouped("holds ([0-9]+) values the window shows otherwise:\n");
    static const std::regex count(
        "holds ([0-9]+) (enabled parameters|process-data-in items|process-data-out items) on IO-Link channel "
        "([0-9]+); a channel can hold at most ([0-9]+)\\.");
    static const std::regex lacks_count(
        "lacks ([0-9]+) of the ([0-9]+) (enabled parameters|process-data-in items|process-data-out items) of IO-Link "
        "channel ([0-9]+): its device \"([^\"]*)\" gives them(?: enabled|, in its variant of ([0-9]+) items that "
        "(.*?) selects); a channel can hold at most ([0-9]+)\\.");
    static const std::regex more_data(
        "holds more data than the gateway's (input|output) area takes: the data of the IO-Link channels end at "
        "byte ([0-9]+), past its ([0-9]+) bytes\\.");
    static const std::regex partly("enables some items of variable ([^ ]+) of IO-Link channel ([0-9]+) and not others: ");
    static const std::regex no_element("holds no element ([^ ,]+), so no IO-Link channel to import\\.");
    static const std::regex no_section("has no section ([^ ]+?)\\.(?: |$)");
    static const std::regex no_attribute("cannot be loaded: row ([0-9]+)(?: of ([^ ]+))? has no attribute ([^ ]+?)\\.");
    static const std::regex too_many_rules("holds more rules than the table has rows \\((.*?)\\)\\.");
    static const std::regex bacnet_objects(
        "holds ([0-9]+) BACnet objects; with names of up to [0-9]+ characters the gateway takes at most ([0-9]+)\\.");
    static const std::regex rules_in("holds ([0-9]+) rules in ([^;]+); (?:its CANopen table has room for|the EDS "
                                     "describes at most) ([0-9]+)");
    static const std::regex enabled_objects("holds ([0-9]+) enabled objects in ([^;]+); the gateway takes at most ([0-9]+)\\.");
    static const std::regex more_than("holds more than ([0-9]+) (enabled Modbus requests|[^;]+ in one direction); ");
    static const std::regex can_frames("brings the CAN frames to more than ([0-9]+); ");
    static const std::regex frames("holds ([0-9]+) frames; the frame table has room for ([0-9]+)\\.");
    static const std::regex more_variables("holds more variables than a table has rows \\((.*?)\\)\\. Only the first ([0-9]+)");
    static const std::regex more_import_rows(
        "gives more rows than the tables have \\(([0-9]+) Slave To Master, ([0-9]+) Master To Slave, ([0-9]+) rows "
        "each\\)");
    static const std::regex read_at("is read at (.*?), whose stored lists the channel editor did not read\\.");
    if (s.starts_with(Fits_Placed)) return Value(s.substr(Fits_Placed.size()), Lead::Placed);
    if (s.starts_with(Fits)) return Value(s.substr(Fits.size()), Lead::Fit);
    if (s.starts_with(Given_Lead)) return Given(s.substr(Given_Lead.size()));
    // m.length(0) covers the header and its line break, so Grouped gets the first entry line.
    if (form(grouped)) return Grouped(Place_Number(m.str(1)), s.substr(static_cast<size_t>(m.length(0))));
    // Only "holds " is cut off, so Resolve sees "row N of S ..." with its entry words.
    if (s.starts_with("holds row ")) return Rule_Values(s.substr(6));
    // "the key K ..." is kept whole for Resolve to read as a ParGen key.
    if (s.starts_with("holds the key ")) return Key_Values(s.substr(6));
    // The verdict alone says nothing about the file, so there is nothing to check.
    if (s.starts_with("is refused.")) return;  // the verdict, nothing of the file
    if (s.starts_with("is not a regular file.")) {
      // The claim is untrue when the file exists and is regular, and also when it does not exist
      // at all.
      if (Current().regular || !Current().exists) Say("says it is not a regular file; it " +
                                                       std::string(Current().exists ? "is one" : "does not exist"));
      return;
    }
    if (s.starts_with("cannot be read: ")) return Cannot_Read(s.substr(16));
    if (form(count)) return List_Count(m);
    if (form(lacks_count)) return List_Lacks(m);
    if (form(more_data)) return More_Data(m);
    if (form(partly)) return Partly_Enabled(m);
    if (s.starts_with("lacks a list its device gives: ")) return Lacked_List(s.substr(std::string_view("lacks a list its device gives: ").size()), true);
    // The claim is untrue when the root has a child of that name.
    if (form(no_element)) {
      if (Readable() && Current().root.child(m.str(1).c_str())) Say("says it holds no element " + m.str(1) + "; it holds one");
      return;
    }
    if (form(no_section)) return No_Section(m.str(1));
    if (form(no_attribute)) return No_Attribute(m);
    if (s.starts_with("cannot be compiled: in ")) return Not_Compiled(s.substr(23));
    if (form(too_many_rules)) return Too_Many_Rules(m.str(1));
    if (form(bacnet_objects)) return Rule_Total(m, false, "BACnet objects");
    if (form(rules_in)) return Rules_In(m, false);
    if (form(enabled_objects)) return Rules_In(m, true);
    if (form(more_than)) return More_Than(m);
    if (form(can_frames)) return More_Than(m);
    if (form(frames)) return Rule_Total(m, false, "frames");
    if (form(more_variables)) return More_Variables(m.str(1), Place_Number(m.str(2)));
    if (form(more_import_rows)) return More_Import_Rows(m);
    if (s.starts_with("holds no number at ")) return No_Number(s.substr(19));
    if (form(read_at)) return Read_At(m.str(1));
    if (s.starts_with("is read at ")) return Read_Where_None(s.substr(11));
    // No form matched, so the words are reported as of an unknown form.
    Unknown(s);
  }

  // ---- "holds a value that does not fit" and its forms ----
  void Value(std::string_view body, Lead lead) {
    // Statements about the physical layer are resolved even for a file that fails to load. Every
    // other value needs a readable file.
    const bool source = body.starts_with("its physical layer");
    File& f = Current();
    if (!source && !Readable()) return;
    Entry e = Resolve(body, f);
    // A length of 0 means Resolve recognised no entry words at the start of the body.
    if (e.length == 0) return Say("names an entry the checker cannot resolve: " + Shown_Words(body));
    entry_ = e.text;
    if (!e.resolved)
      return Say("names " + Quote(body.substr(0, e.length)) + ", which the file lacks: " + e.missing);
    const std::string_view rest = body.substr(e.length);
    const std::string_view missing_key = " is missing, read as ", beyond = " (the hub has ";
    // The missing-key and beyond-hub forms apply only to ParGen keys and hub rows. Every other
    // entry must go on with ", FIELD".
    if (e.pargen_key && rest.starts_with(missing_key)) return Missing_Key(e, rest.substr(missing_key.size()));
    if (e.hub_row && rest.starts_with(beyond)) return Beyond_Hub(e, rest.substr(beyond.size()));
    if (!rest.starts_with(", ")) return Unknown(body);
    Field_Part(e, rest.substr(2), lead, f);
  }

  // "the key K is missing, read as X (the field holds H)".
  void Missing_Key(const Entry& e, std::string_view rest) {
    const size_t holds = rest.find(Holds_Lead);
    if (holds == std::string_view::npos) return Unknown(rest);
    field_ = "value";
    // A node for the key means the file holds it, so "missing" is untrue, and its text is shown.
    if (e.node) Say("says the key is missing; the file holds it, " + Quote(e.node.child_value()));
    const std::string x(rest.substr(0, holds));
    // Held_Values is called with no text, so it gives the values the readers take for a missing
    // key. The stated value must be one of them.
    const std::set<std::string> held = Held_Values(e, "value", std::nullopt, Current());
    if (!held.count(x)) Say("says the missing key is read as " + Quote(x) + ", which no reader of it takes");
    // The value read in place of the missing key is still judged against what the field holds.
    Range(x, *Holds_Of(rest.substr(holds)));
  }

  // "digital input 9 (the hub has 8 digital inputs)".
  void Beyond_Hub(const Entry& e, std::string_view rest) {
    // The stated count of inputs must name the list the hub row belongs to. Otherwise the form is
    // unknown.
    static const std::regex form("([0-9]+) (digital|analog) inputs\\)");
    std::cmatch m;
    if (!std::regex_search(rest.data(), rest.data() + rest.size(), m, form, std::regex_constants::match_continuous) ||
        m.str(2) != e.hub_list)
      return Unknown(rest);
    // Example: "digital input 9 (the hub has 8 digital inputs)" holds. Row 8 under a count of 8 is
    // untrue.
    if (e.row <= Place_Number(m.str(1))) Say("is not beyond the hub's " + m.str(1) + " " + m.str(2) + " inputs");
  }

  // ", FIELD ..." after the entry.
  void Field_Part(const Entry& e, std::string_view rest, Lead lead, File& f) {
    // Entries of a known source are judged only by their stated value, as are the Derived_Fields,
    // which no attribute holds.
    bool derived = e.known_source;
    for (const char* d : Derived_Fields)
      if (rest.starts_with(std::string(d) + " ")) {
        field_ = d;
        derived = true;
      }
    // field_ is empty here because Run cleared it before the statement. For a known source the
    // field runs to " = "; otherwise Name_Length decides.
    if (field_.empty()) {
      const size_t n = e.known_source ? rest.find(" = ") : Name_Length(rest);
      if (n == 0 || n == std::string_view::npos) return Unknown(rest);
      field_ = std::string(rest.substr(0, n));
    }
    const std::string_view after = rest.substr(field_.size());
    // A derived value has no text in the file, so only its stated number is judged against the
    // range.
    if (derived) {
      if (!after.starts_with(" = ")) return Unknown(after);
      const size_t holds = after.find(Holds_Lead);
      if (holds == std::string_view::npos) return Unknown(after);
      return Range(std::string(after.substr(3, holds - 3)), *Holds_Of(after.substr(holds)));
    }
    // A value judged by a range that hangs on a word of the entry the file
    // gives as no item (where what the field holds is a declaration's, not
    // a reason of the entry's own: a channel beyond the variant's, a place
    // or value others give).
    const std::optional<std::string> text = Field_Text(e, field_);
    // The file's text as the messages show it (in quotes where blanks begin or end it).
    const std::optional<std::string> shown = text ? std::optional<std::string>(Shown(*text)) : std::nullopt;
    // When the file's text is stated, the search for what the field holds starts after it. The
    // file's text may itself hold the lead's words.
    const size_t holds_at = shown && after.starts_with(" = " + *shown) ? after.find(Holds_Lead, 3 + shown->size())
                                                                        : after.find(Holds_Lead);
    const std::string holds_said =
        holds_at == std::string_view::npos ? std::string() : Holds_Of(after.substr(holds_at)).value_or(std::string());
    // The unread-word check applies only where what the field holds is a declaration's domain, not
    // a reason of the entry's own (Entry_Reason).
    if (!Entry_Reason(holds_said))
      if (const std::optional<Unread_Fact> u = Judged_Through_Unread_Word(e, field_, text, f))
        Say("judges it by what the field holds for a " + u->attribute + " the file does not give: " + u->attribute +
            " = " + Quote(u->text) + " spells none of its items");
    // The file's own text, as it stands.
    if (shown && after.starts_with(" = " + *shown + Holds_Lead)) {
      // The span is recorded so that a lead inside the file's text is not read as a new statement.
      Files_Text(after.substr(3), *shown);
      const std::string holds = *Holds_Of(after.substr(3 + shown->size()));
      // For a place the editor gives, the stated place must be the editor's, and a place past the
      // field's bound is noted for Area_Sentences.
      if (lead == Lead::Placed) {
        Placed_At(e, *text, f);
        Note_Placed_Past(*text, holds);
      }
      return Holds_Check(e, *text, holds, text, f);
    }
    // 14 is the length of " in the file, ". What follows says how the text was read or placed.
    if (shown && after.starts_with(" = " + *shown + " in the file, ")) {
      Files_Text(after.substr(3), *shown);
      return Held(e, after.substr(3 + shown->size() + 14), text, lead, f);
    }
    // 23 is the length of " is blank in the file, ". The file must hold the field with only
    // blanks.
    if (after.starts_with(" is blank in the file, ")) {
      if (!text || !Trim(*text).empty()) Say_Holds("is blank in the file", text);
      return Held(e, after.substr(23), text, lead, f);
    }
    // 27 is the length of " is missing from the file, ". Held gets no text, as the file gives
    // none.
    if (after.starts_with(" is missing from the file, ")) {
      if (text) Say_Holds("is missing from the file", text);
      return Held(e, after.substr(27), std::nullopt, lead, f);
    }
    // Without "in the file, ", no reading is stated. Only a place, when the lead is Placed, is
    // checked.
    if (after.starts_with(" is missing from the file" + Holds_Lead)) {
      if (text) Say_Holds("is missing from the file", text);
      if (lead == Lead::Placed) Placed_At(e, "", f);
      return;
    }
    if (after.starts_with(" is blank" + Holds_Lead)) {
      // Blank: the file holds the attribute with no text (one it lacks is said to be missing).
      if (!text || !Trim(*text).empty()) Say_Holds("is blank", text);
      if (lead == Lead::Placed) Placed_At(e, text.value_or(std::string()), f);
      return;
    }
    // After " and " comes the item's length and its end past an area, which Past_Area checks.
    if (shown && after.starts_with(" = " + *shown + " and ")) return Past_Area(e, after.substr(3 + shown->size() + 5));
    if (!after.starts_with(" = ")) return Unknown(after);
    // A text the file does not hold.
    std::string_view v = after.substr(3);
    const size_t end = std::min(v.find(" in the file, "), v.find(Holds_Lead));
    // The right text shown without the quotes that mark its blanks is a finding of its own.
    // Example: file text " 1" said as "=  1 (the field holds ...".
    if (text && *shown != *text && v.substr(0, end) == *text)
      return Say("gives the file's text " + Quote(*text) + " without the quotes that show its blanks");
    // Any other stated text is not the file's, and the file's actual text is quoted against it.
    Say_Holds("= " + Quote(v.substr(0, end)), text);
    // The stated value is range-checked only when what the field holds follows it directly, not
    // after an " in the file, " part.
    if (const size_t holds = v.find(Holds_Lead); holds != std::string_view::npos && end == holds)
      Range(std::string(v.substr(0, holds)), *Holds_Of(v.substr(holds)));
  }

  // After "<field> = <text> in the file, " (or "is blank/missing ..."):
  // "read as Y", "placed at Y", "read as blank", "placed nowhere", then
  // what the field holds.
  void Held(const Entry& e, std::string_view got, const std::optional<std::string>& text, Lead lead, File& f) {
    // Placed and read values take the same slot in the sentence. Only the words around them and
    // the check differ.
    const bool placed = lead == Lead::Placed;
    const std::string how = placed ? "placed at " : "read as ";
    const std::string nothing = placed ? "placed nowhere" : "read as blank";
    std::string value;
    std::string_view tail;
    // "read as blank" or "placed nowhere" leaves value empty, so no range check follows.
    if (got.starts_with(nothing + Holds_Lead)) {
      tail = got.substr(nothing.size());
    } else if (got.starts_with(how)) {
      const size_t holds = got.find(Holds_Lead);
      if (holds == std::string_view::npos) return Unknown(got);
      value = std::string(got.substr(how.size(), holds - how.size()));
      tail = got.substr(holds);
    } else {
      // Lead-in words that do not match the Lead of the statement are reported as unknown.
      return Say("says how the value came from the file in words the lead-in does not give: " + Shown_Words(got));
    }
    // Reading a text as itself claims a change that did not happen. Example: file "3", "read as
    // 3". An empty value is exempt.
    if (text && value == *text && !value.empty()) Say("says the file's text " + Quote(*text) + " is " + how + "itself");
    if (placed) {
      Placed_At(e, value, f);
    } else {
      // A read value must be one the field's readers take from this text. The finding lists those
      // readers' values, or says none is known.
      const std::set<std::string> held = Held_Values(e, field_, text, f);
      if (!held.count(value)) {
        std::string known;
        for (const std::string& h : held) known += (known.empty() ? "" : ", ") + Quote(h);
        Say("says " + field_ + " is read as " + Quote(value) + "; its readers take " +
            (known.empty() ? std::string("nothing the checker knows") : known));
      }
    }
    if (!value.empty()) Range(value, *Holds_Of(tail));
    // Only placed values can pass the field's bound and demand the channel sentence.
    if (placed) Note_Placed_Past(value, *Holds_Of(tail));
  }

  // A place the editor gives past the upper bound of its field: the
  // message must say which channel's data pass the area (Area_Sentences).
  void Note_Placed_Past(const std::string& value, const std::string& holds) {
    // Example: holds "0 to 63" with value "70" sets placed_past_. Area_Sentences then requires the
    // message to name which channel's data pass the area.
    const std::optional<int64_t> bound = Upper_Bound(holds);
    if (bound && Whole(value) && *Whole(value) > *bound) placed_past_ = true;
  }

  // The editor places `field_` of the entry at `value` ("" nowhere).
  void Placed_At(const Entry& e, const std::string& value, File& f) {
    // Only channel files have an editor that places values. The editor must open, and the model
    // must place positions itself.
    if (f.kind != Kind::Channel) return Say("says the editor places a value of a file whose editor places none");
    Channel_Editor& c = f.Editor();
    if (!c.editor) return Say("says where the editor places the value; the editor cannot open the file: " + c.error);
    if (!c.editor->Is_Auto_Position_Model()) Say("says the editor places the value; the editor of model " +
                                                 std::to_string(Device_Model) + " places none itself");
    const std::optional<std::string> place = Editor_Place(e, field_, f);
    // Both places are trimmed before comparing. When the editor gives no place it counts as "".
    if (Trim(place.value_or(std::string())) != Trim(value))
      Say("says the editor places it at " + Quote(value) + "; it places it at " + Quote(place.value_or("nothing")));
  }

  // "Position = P and BitLength = L: the item ends at byte E, past the input area of N bytes."
  void Past_Area(const Entry& e, std::string_view rest) {
    static const std::regex form("([A-Za-z_]+) = (.*?): the item ends at byte ([0-9]+), past the (input|output) area of "
                                 "([0-9]+) bytes\\.");
    std::cmatch m;
    if (!std::regex_search(rest.data(), rest.data() + rest.size(), m, form, std::regex_constants::match_continuous))
      return Unknown(rest);
    // Field_Part sends only statements whose stated text is the file's here, so the position text
    // is set.
    const std::string position = *Field_Text(e, field_);
    const std::string length_field = m.str(1);
    const std::optional<std::string> length = Field_Text(e, length_field);
    // The stated length must be the file's own text of that field, which may be absent. The
    // finding names that field instead.
    if (length != m.str(2)) {
      field_ = length_field;
      Say_Holds("= " + Quote(m.str(2)), length);
      return;
    }
    // When both numbers read, Item_End must give the stated end. An end inside the area is a
    // finding, whatever the numbers.
    const std::optional<int64_t> p = Read_Whole_Number(position), l = Read_Whole_Number(*length);
    const int64_t end = Whole(m.str(3)).value_or(0), size = Whole(m.str(5)).value_or(0);
    if (p && l && iof::Item_End(*p, *l) != end)
      Say("says the item ends at byte " + m.str(3) + "; it ends at byte " + std::to_string(iof::Item_End(*p, *l)));
    if (end <= size) Say("says the item ends at byte " + m.str(3) + ", past an area of " + m.str(5) + " bytes");
  }

  // ---- "lacks an entry its device gives" ----
  void Given(std::string_view body) {
    if (!Readable()) return;
    File& f = Current();
    // Groups 2/3 are a parameter and its Index, 4/5 a process-data side and its item, and 6/7 an
    // event and its Code. Group 8 is the SubIndex and group 9 the device file.
    static const std::regex entry(
        "channel ([0-9]+), (?:(parameter) Index ([^ ,]*)|(process-data-in|process-data-out) item ([^ ,]*)|(event) "
        "Code ([^ ,]*))(?: SubIndex ([^ ,]*))? of its device \"([^\"]*)\", ");
    std::cmatch m;
    if (!std::regex_search(body.data(), body.data() + body.size(), m, entry, std::regex_constants::match_continuous))
      return Unknown(body);
    // The match ends with ", ", which is dropped to leave the entry's words.
    entry_ = m.str(0).substr(0, static_cast<size_t>(m.length(0)) - 2);
    // An entry the file lacks has no row in it, so naming one with a number after it is untrue.
    for (size_t r = entry_.find("row "); r != std::string::npos; r = entry_.find("row ", r + 1))
      if (Whole_Length(std::string_view(entry_).substr(r + 4)) > 0) Say("names a row for an entry the file lacks");
    const int channel = static_cast<int>(Place_Number(m.str(1)));
    const pugi::xml_node port = Nth_Element(f.root.child(iof::Channel_List), channel);
    if (!port) return Say("names a channel the file lacks");
    const std::string device = m.str(9);
    // The device named must be the channel's IODD FileName, compared after trimming it.
    if (const std::string name = port.child(iof::IODD_File).attribute(iof::FileName).value(); Trim(name) != device)
      Say("says the device is " + Quote(device) + "; the file names " + Quote(name));
    // The file holds no entry of these keys.
    const std::string list = m[2].matched ? m.str(2) : m[4].matched ? m.str(4) : m.str(6);
    const std::string key = m[3].matched ? m.str(3) : m[5].matched ? m.str(5) : m.str(7);
    const std::string subindex = m[8].matched ? m.str(8) : std::string();
    const pugi::xml_node pd = port.child(iof::ProcessData);
    // Each list has its own parent, element name and key attribute, matched to the form the
    // statement gives.
    const pugi::xml_node parent = list == "parameter"         ? port.child(iof::Variables)
                                  : list == "event"           ? port.child(iof::Events)
                                  : list == "process-data-in" ? pd.child(iof::ProcessDataIn)
                                                              : pd.child(iof::ProcessDataOut);
    const char* key_attribute = list == "parameter" ? iof::Index : list == "event" ? iof::Code : iof::VariableId;
    // An element of another name is no entry of the list (the editor names it on opening).
    const char* element = list == "parameter" ? iof::Variable : list == "event" ? iof::Event : iof::PD_Record;
    // When both texts read as whole numbers they are compared as numbers, so different spellings
    // of one number count as the same key. Otherwise the trimmed texts are compared.
    const auto same = [](const char* a, const std::string& b) {
      const std::optional<int64_t> x = Read_Whole_Number(a), y = Read_Whole_Number(b);
      return x && y ? *x == *y : Trim(a) == Trim(b);
    };
    // Each element of the right name with the same key, and for all but events the same SubIndex,
    // proves the file holds the entry.
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
      if (n.type() == pugi::node_element && std::string_view(n.name()) == element &&
          same(n.attribute(key_attribute).value(), key) &&
          (list == "event" || same(n.attribute(iof::SubIndex).value(), subindex)))
        Say("says the file lacks the entry; it holds it");
    const std::string_view rest = body.substr(static_cast<size_t>(m.length(0)));
    const size_t n = Name_Length(rest);
    if (n == 0) return Unknown(rest);
    field_ = std::string(rest.substr(0, n));
    const std::string_view after = rest.substr(n);
    const size_t holds = after.find(Holds_Lead);
    if (holds == std::string_view::npos) return Unknown(after);
    // A blank value has nothing to range-check.
    if (after.starts_with(" is blank")) return;
    if (!after.starts_with(" = ")) return Unknown(after);
    Range(std::string(after.substr(3, holds - 3)), *Holds_Of(after.substr(holds)));
  }

  // ---- The grouped warning of a window on opening ----
  // Its lines are read in order: a value may hold line breaks, so an
  // entry's line runs as far as the file's text of it.
  void Grouped(long count, std::string_view body) {
    if (!Readable()) return;
    File& f = Current();
    // Counts the entry lines read, which must equal the count stated in the header.
    long entries = 0;
    std::string reason;
    for (size_t at = 0; at < body.size();) {
      const std::string_view rest = body.substr(at);
      // The end of the warning, or a value said on its own (a statement of its own).
      if (rest.starts_with("OK saves what the window shows") || rest.starts_with(File_Lead)) break;
      // A reason header ends at " in its place:\n" (15 characters) or " in their place:\n" (17),
      // whichever comes first. Its reason runs up to the last ". The window shows " before that.
      if (rest.starts_with("The field holds ") || rest.starts_with("The file lacks ")) {
        const size_t its = rest.find(" in its place:\n"), their = rest.find(" in their place:\n");
        const size_t end = std::min(its, their);
        const size_t shows = rest.substr(0, end).rfind(". The window shows ");
        if (end == std::string_view::npos || shows == std::string_view::npos) return Unknown(rest);
        reason = std::string(rest.substr(0, shows));
        at += end + (end == its ? 15 : 17);
        continue;
      }
      ++entries;
      entry_.clear();
      field_.clear();
      // An entry takes as many characters as Grouped_Entry reports, which may be more than one
      // line when a value holds line breaks.
      at += Grouped_Entry(rest, reason, f);
    }
    entry_.clear();
    field_.clear();
    // entry_ and field_ are cleared so the count finding names only the file.
    if (entries != count) Say("says it holds " + std::to_string(count) + " such values; it names " + std::to_string(entries));
  }

  // One entry of the warning at the start of `rest`, under `reason`: the
  // characters it takes, its line's end included.
  size_t Grouped_Entry(std::string_view rest, const std::string& reason, File& f) {
    const size_t nl = rest.find('\n');
    const size_t line_end = nl == std::string_view::npos ? rest.size() : nl + 1;
    const std::string_view line = rest.substr(0, nl);
    // Lines under this reason name a list, not an entry's field.
    if (reason == "The file lacks a list its device gives") {
      Lacked_List(line, false);
      return line_end;
    }
    // Resolve gets all the remaining text, not just the line, as the file's text may run past the
    // line break.
    Entry e = Resolve(rest, f);
    if (e.length == 0) {
      Say("names an entry the checker cannot resolve: " + Quote(line));
      return line_end;
    }
    entry_ = e.text;
    if (!e.resolved) {
      Say("names " + Quote(rest.substr(0, e.length)) + ", which the file lacks: " + e.missing);
      return line_end;
    }
    std::string_view after = rest.substr(e.length);
    if (e.hub_row && after.starts_with(" (the hub has ")) {
      Beyond_Hub(e, after.substr(14));
      return line_end;
    }
    if (!after.starts_with(", ") || Name_Length(after.substr(2)) == 0) {
      Unknown(line);
      return line_end;
    }
    after.remove_prefix(2);
    const size_t n = Name_Length(after);
    field_ = std::string(after.substr(0, n));
    after.remove_prefix(n);
    const std::optional<std::string> text = Field_Text(e, field_);
    std::string value;
    // 25 is the length of " is missing from the file", and 9 of " is blank".
    if (after.starts_with(" is missing from the file")) {
      if (text) Say_Holds("is missing from the file", text);
      after.remove_prefix(25);
    } else if (after.starts_with(" is blank")) {
      if (!text || !Trim(*text).empty()) Say_Holds("is blank", text);
      after.remove_prefix(9);
    } else if (text && after.starts_with(" = " + Shown(*text))) {
      Files_Text(after.substr(3), Shown(*text));
      value = *text;
      after.remove_prefix(3 + Shown(*text).size());
    } else {
      // Any other wording is quoted from just after the field name to the line's end.
      Say_Holds(std::string(line.substr(std::min(line.size(), static_cast<size_t>(after.data() - rest.data())) + 1)),
                text);
      return line_end;
    }
    // Who the entry is to a user (", device <name>"), then the line's end.
    const size_t end = after.find('\n');
    const std::string_view who = after.substr(0, end);
    if (!who.empty() && !who.starts_with(", device ")) Say_Holds(std::string(line.substr(0, 120)), text);
    // What the reason says of the value.
    if (reason.starts_with("The field holds ")) Holds_Check(e, value, reason.substr(16), text, f);
    // The entry ends after the line break that follows the value, which may be past the first line
    // break of rest.
    return static_cast<size_t>(after.data() - rest.data()) + (end == std::string_view::npos ? after.size() : end + 1);
  }

  // What the field holds said by a reason of the entry's own rather than a
  // declaration's domain.
  static bool Entry_Reason(const std::string& holds) {
    // These reasons, and "a X element" or "an X element", speak of the entry itself. Field_Part
    // skips its unread-word check for them.
    for (const char* reason : {"the place the editor gives it, ", "the value its device \"", "nothing: the device variant has ",
                               "each entry once: row "})
      if (holds.starts_with(reason)) return true;
    return holds.ends_with(" element") && (holds.starts_with("a ") || holds.starts_with("an "));
  }

  // What a statement says the field holds, against the value `value` of
  // the entry (the file's text `text`): the place the editor gives it, the
  // value its device gives, a channel beyond the variant's, an entry given
  // twice, an element of another name; else the range part.
  void Holds_Check(const Entry& e, const std::string& value, const std::string& holds,
                   const std::optional<std::string>& text, File& f) {
    // Each form must match the whole of what the field holds. Anything else falls to the range
    // check.
    static const std::regex place("the place the editor gives it, (.*)");
    static const std::regex device("the value its device \"([^\"]*)\" gives, (.*)");
    static const std::regex beyond("nothing: the device variant has ([0-9]+) IO-Link channels");
    static const std::regex once("each entry once: row ([0-9]+) holds the same entry");
    static const std::regex element("an? (.+) element");
    std::smatch m;
    if (std::regex_match(holds, m, place)) {
      // "none" stands for no place, which compares equal to an editor giving none.
      const std::string given = m.str(1) == "none" ? std::string() : m.str(1);
      const std::optional<std::string> placed = Editor_Place(e, field_, f);
      if (Trim(placed.value_or(std::string())) != given)
        Say("says the editor places it at " + Quote(given) + "; it places it at " + Quote(placed.value_or("nothing")));
      // A place stated as other than the file's is untrue when it reads as the same number as the
      // file gives.
      if (Read_Whole_Number(value) && Read_Whole_Number(given) && *Read_Whole_Number(value) == *Read_Whole_Number(given))
        Say("says the editor places it otherwise; the file gives the same place, " + Quote(value));
    } else if (std::regex_match(holds, m, device)) {
      const std::string name = e.port.child(iof::IODD_File).attribute(iof::FileName).value();
      if (Trim(name) != m.str(1)) Say("says the device is " + Quote(m.str(1)) + "; the file names " + Quote(name));
      const std::string given = m.str(2) == "none" ? std::string() : m.str(2);
      // The device's value must be one the editor holds for this field and text.
      if (!Held_Values(e, field_, text, f).count(given))
        Say("says the device gives " + Quote(given) + "; the editor holds another value");
    } else if (std::regex_match(holds, m, beyond)) {
      // Example: "the device variant has 4 IO-Link channels" holds for channel 5. Channel 4 is
      // untrue.
      if (e.channel <= Place_Number(m.str(1))) Say("is not beyond the variant's " + m.str(1) + " channels");
    } else if (std::regex_match(holds, m, once)) {
      const long other = Place_Number(m.str(1));
      // The earlier duplicate must be a row before this one. Example: row 5 with "row 3" holds,
      // while "row 7" or "row 0" is untrue.
      if (other <= 0 || other >= e.row) Say("says row " + m.str(1) + " holds the same entry before it");
    } else if (std::regex_match(holds, m, element)) {
      // The element's own name cannot be the other name it is said to lack.
      if (field_ == "element" && value == m.str(1)) Say("says the element is none of " + Quote(m.str(1)));
    } else if (!value.empty()) {
      Range(value, holds);
    }
  }

  // "channel 1, Variables (18 entries of the device "dev.xml")".
  void Lacked_List(std::string_view line, bool sentence) {
    if (!Readable()) return;
    // The form gives the channel, the list's element name, the entry count and the device file.
    static const std::regex form("channel ([0-9]+), ([A-Za-z]+) \\(([0-9]+) entr(?:y|ies) of the device \"([^\"]*)\"\\)");
    std::cmatch m;
    // As a sentence of its own the line must end with "." right after the bracket.
    if (!std::regex_search(line.data(), line.data() + line.size(), m, form, std::regex_constants::match_continuous) ||
        (sentence && line.substr(static_cast<size_t>(m.length(0)), 1) != "."))
      return Unknown(line);
    entry_ = "channel " + m.str(1);
    File& f = Current();
    const pugi::xml_node port = Nth_Element(f.root.child(iof::Channel_List), Place_Number(m.str(1)));
    if (!port) return Say("names a channel the file lacks");
    const std::string list = m.str(2);
    // The two process-data sides sit under ProcessData. Other lists sit directly under the
    // channel.
    const pugi::xml_node element = list == iof::ProcessDataIn || list == iof::ProcessDataOut
                                       ? port.child(iof::ProcessData).child(list.c_str())
                                       : port.child(list.c_str());
    if (element) Say("says the file lacks the list " + list + "; it holds it");
    if (const std::string name = port.child(iof::IODD_File).attribute(iof::FileName).value(); Trim(name) != m.str(4))
      Say("says the device is " + Quote(m.str(4)) + "; the file names " + Quote(name));
    // As many entries as the editor takes from the device.
    Channel_Editor& c = f.Editor();
    if (!c.editor) return Say("names the device's entries; the editor cannot open the file: " + c.error);
    const long channel = Place_Number(m.str(1));
    // A channel beyond the editor's channels is not counted.
    if (channel <= 0 || static_cast<size_t>(channel) > c.editor->Channels.size()) return;
    const TChannel_IOLink& ch = c.editor->Channels[static_cast<size_t>(channel) - 1];
    size_t n = 0;
    if (list == iof::Variables) n = ch.Var_List.size();
    if (list == iof::Events) n = ch.Event_List.size();
    // "ProcessData" counts both sides. A single side counts only its own list, and only when the
    // editor has that list.
    for (const bool in : {true, false})
      if ((list == iof::ProcessData || list == (in ? iof::ProcessDataIn : iof::ProcessDataOut)) && ch.PD_List(in))
        n += ch.PD_List(in)->size();
    // The count given by the device must be the editor's count of entries. A 0 stated as "0"
    // agrees with an empty list.
    if (static_cast<long>(n) != Place_Number(m.str(3)) && !(n == 0 && m.str(3) == "0"))
      Say("says the device gives " + m.str(3) + " entries; the editor takes " + std::to_string(n));
  }

  // ---- "holds row N of S, A = "x", ..." ----
  void Rule_Values(std::string_view body) {
    if (!Readable()) return;
    File& f = Current();
    Entry e = Resolve(body, f);
    if (e.length == 0) return Unknown(body);
    entry_ = e.text;
    if (!e.resolved) return Say("names " + Quote(body.substr(0, e.length)) + ", which the file lacks: " + e.missing);
    std::string_view rest = body.substr(e.length);
    // Each ", FIELD ..." part is checked in turn until the sentence ends.
    while (rest.starts_with(", ")) {
      rest.remove_prefix(2);
      const size_t n = Name_Length(rest);
      if (n == 0) return Unknown(rest);
      field_ = std::string(rest.substr(0, n));
      rest.remove_prefix(n);
      const std::optional<std::string> text = Field_Text(e, field_);
      std::optional<std::string> said;  // the text said of the file (nullopt: missing)
      // When the quoted text is the file's, the span is recorded and the text with its two quote
      // marks is skipped.
      if (text && rest.starts_with(" = " + Quote(*text))) {
        said = text;
        Files_Text(rest.substr(3), Quote(*text));
        rest.remove_prefix(3 + text->size() + 2);
        if (rest.starts_with(" in the file")) rest.remove_prefix(12);
      } else if (rest.starts_with(" is missing from the file")) {
        if (text) Say_Holds("is missing from the file", text);
        rest.remove_prefix(25);
      } else if (rest.starts_with(" = \"")) {
        const size_t close = rest.find('"', 4);
        Say_Holds("= " + std::string(rest.substr(3, close == std::string_view::npos ? 10 : close - 2)), text);
        return;
      } else {
        return Unknown(rest);
      }
      // 11 is the length of ", read as \"". The read value must be one the field's readers take
      // from the stated text.
      if (rest.starts_with(", read as \"")) {
        const size_t close = rest.find('"', 11);
        if (close == std::string_view::npos) return Unknown(rest);
        const std::string value(rest.substr(11, close - 11));
        rest.remove_prefix(close + 1);
        const std::set<std::string> held = Held_Values(e, field_, said, f);
        if (!held.count(value)) Say("says " + field_ + " is read as " + Quote(value) + ", which no reader of it takes");
        // A read value equal to the file's own text claims a reading that changed nothing.
        if (said && value == *said) Say("says the file's text is read as itself");
      }
    }
    // field_ is cleared so a missing final period is reported against the entry only.
    field_.clear();
    if (!rest.starts_with(".")) Unknown(rest);
  }

  // ---- ParGen.xml: "holds the key K, value = V and the key L, value = W." ----
  void Key_Values(std::string_view body) {
    if (!Readable()) return;
    File& f = Current();
    for (;;) {
      Entry e = Resolve(body, f);
      // Every part must resolve as a ParGen key. Anything else is an unknown form.
      if (!e.pargen_key) return Unknown(body);
      entry_ = e.text;
      field_ = "value";
      std::string_view rest = body.substr(e.length);
      // The value runs to " and the key " or to the closing period.
      const size_t next = rest.find(" and the key ");
      const std::string_view part = rest.substr(0, next);
      if (part.starts_with(" is missing, read as ")) {
        if (e.node) Say("says the key is missing; the file holds it");
      } else if (part.starts_with(", value is blank")) {
        // A blank value is untrue when the key's element is missing or holds more than blanks.
        if (!e.node || !Trim(e.node.child_value()).empty()) Say_Holds("is blank", Field_Text(e, "value"));
      } else if (part.starts_with(", value = ")) {
        const std::optional<std::string> file_text = Field_Text(e, "value");
        // The file's text as the messages show it (in quotes where blanks begin or end it).
        const std::optional<std::string> text = file_text ? std::optional<std::string>(Shown(*file_text)) : std::nullopt;
        const std::string_view v = part.substr(10);
        // The last value ends the sentence.
        if (text) Files_Text(v, *text);
        // The last value must be the file's text followed by a period that ends the sentence, a
        // line or the message. Example: "value = 1." matches file text "1".
        const bool same = text && (next == std::string_view::npos
                                       ? v == *text + "." || v.starts_with(*text + ". ") || v.starts_with(*text + ".\n")
                                       : v == *text);
        if (!same) Say_Holds("= " + Quote(v), file_text);
      } else {
        return Unknown(part);
      }
      if (next == std::string_view::npos) break;
      // Skipping " and " (5 characters) leaves "the key L ..." for the next Resolve.
      body = rest.substr(next + 5);
    }
    entry_.clear();
    field_.clear();
  }

  // ---- "cannot be read: <reason>." ----
  void Cannot_Read(std::string_view reason) {
    File& f = Current();
    // For a file that does not load, the stated reason must begin with the loader's error.
    if (!f.error.empty()) {
      if (!reason.starts_with(f.error)) Say("says it cannot be read: " + Quote(reason.substr(0, 120)) +
                                            "; the loader's reason is " + Quote(f.error));
      return;
    }
    // A file that loads: a reader refuses what it holds.
    static const std::regex where_("in (.*?),? the (attribute|element) ([^ ]+) (is missing|is read where no declaration "
                                   "of it applies|is read without the limits of its editor)");
    static const std::regex whole("the (attribute|element) ([^ ]+) is missing");
    static const std::regex ns("in (.*?), the NameSpaceIndex \"(.*)\" is not an integer");
    std::cmatch m;
    if (std::regex_search(reason.data(), reason.data() + reason.size(), m, ns, std::regex_constants::match_continuous)) {
      Entry e = Resolve(m.str(1), f);
      entry_ = m.str(1);
      if (!e.resolved) return Say("names an entry the file lacks");
      field_ = "NameSpaceIndex";
      if (Field_Text(e, field_) != m.str(2)) Say_Holds("= " + Quote(m.str(2)), Field_Text(e, field_));
      return;
    }
    if (std::regex_search(reason.data(), reason.data() + reason.size(), m, where_, std::regex_constants::match_continuous)) {
      Entry e = Resolve(m.str(1), f);
      entry_ = m.str(1);
      if (!e.resolved) return Say("names an entry the file lacks");
      field_ = m.str(3);
      // Only "is missing" can be checked against the file. The other two claims are about readers,
      // not the file's text.
      if (m.str(4) == "is missing") {
        const bool there = m.str(2) == "attribute" ? static_cast<bool>(e.node.attribute(field_.c_str()))
                                                   : static_cast<bool>(e.node.child(field_.c_str()));
        if (there) Say("says it is missing; the file holds it");
      }
      return;
    }
    if (std::regex_search(reason.data(), reason.data() + reason.size(), m, whole, std::regex_constants::match_continuous)) {
      field_ = m.str(2);
      // The whole element is missing only if neither a child of the root nor the root itself
      // carries its name.
      if (m.str(1) == "element" && f.root && (f.root.child(field_.c_str()) || field_ == f.root.name()))
        Say("says the element is missing; the file holds it");
      return;
    }
    // A file that loads but is said to be unreadable in no known form is a finding.
    Say("says it cannot be read, but it loads: " + Quote(reason.substr(0, 160)));
  }

  // ---- The channel file's counts ----
  void List_Count(const std::cmatch& m) {
    if (!Readable()) return;
    const long n = Place_Number(m.str(1)), channel = Place_Number(m.str(3)), most = Place_Number(m.str(4));
    entry_ = "IO-Link channel " + m.str(3);
    const pugi::xml_node port = Nth_Element(Current().root.child(iof::Channel_List), channel);
    if (!port) return Say("names a channel the file lacks");
    const std::string what = m.str(2);
    long held = 0;
    // Parameters count when their Enable attribute spells True_Word. Process-data items count as
    // the elements of their side.
    if (what == "enabled parameters") {
      for (pugi::xml_node v = port.child(iof::Variables).first_child(); v; v = v.next_sibling())
        if (v.type() == pugi::node_element && Spells_Item(v.attribute(iof::Enable).value(), iof::True_Word)) ++held;
    } else {
      held = Element_Count(port.child(iof::ProcessData).child(what == "process-data-in items" ? iof::ProcessDataIn
                                                                                               : iof::ProcessDataOut));
    }
    if (held != n) Say("says it holds " + m.str(1) + " " + what + "; it holds " + std::to_string(held));
    // "More than a channel holds" needs n > most. Example: 33 of at most 32 holds, while 32 is
    // untrue.
    if (n <= most) Say("says " + m.str(1) + " is more than a channel holds, at most " + m.str(4));
  }

  void List_Lacks(const std::cmatch& m) {
    if (!Readable()) return;
    File& f = Current();
    const long lacked = Place_Number(m.str(1)), n = Place_Number(m.str(2)), channel = Place_Number(m.str(4));
    const std::string what = m.str(3);
    entry_ = "IO-Link channel " + m.str(4);
    const pugi::xml_node port = Nth_Element(f.root.child(iof::Channel_List), channel);
    if (!port) return Say("names a channel the file lacks");
    if (const std::string name = port.child(iof::IODD_File).attribute(iof::FileName).value(); Trim(name) != m.str(5))
      Say("says the device is " + Quote(m.str(5)) + "; the file names " + Quote(name));
    if (n <= Place_Number(m.str(8))) Say("says " + m.str(2) + " is more than a channel holds");
    // What the editor takes: the entries, and those of them the file holds.
    Channel_Editor& c = f.Editor();
    if (!c.editor) return Say("counts the device's entries; the editor cannot open the file: " + c.error);
    if (channel <= 0 || static_cast<size_t>(channel) > c.editor->Channels.size()) return;
    const TChannel_IOLink& ch = c.editor->Channels[static_cast<size_t>(channel) - 1];
    long count = 0, in_file = 0;
    // count is the editor's entries that the predicate keeps. in_file counts those with a
    // Stored_Row, which the file holds. Example: 20 taken, 15 stored gives 5 lacked.
    const auto tally = [&](const auto& list, auto counted) {
      for (const auto& x : list)
        if (counted(x)) {
          ++count;
          if (x.Stored_Row > 0) ++in_file;
        }
    };
    if (what == "enabled parameters") {
      tally(ch.Var_List, [](const TVarObjValue& v) { return v.Enable; });
    } else if (const auto& list = ch.PD_List(what == "process-data-in items")) {
      tally(*list, [](const TProcDataObjValue&) { return true; });
    }
    if (count != n) Say("says the channel has " + m.str(2) + " " + what + "; the editor takes " + std::to_string(count));
    if (count - in_file != lacked)
      Say("says the file lacks " + m.str(1) + " of them; it holds " + std::to_string(in_file));
    // Group 6 is the variant's item count. Group 7 is the wording of what chooses the variant,
    // which must match the processDataCondition element.
    if (m[6].matched) {
      if (Place_Number(m.str(6)) != n) Say("says the variant has " + m.str(6) + " items, not the " + m.str(2) + " counted");
      // "processDataCondition = 1", "... = " 1" in the file, read as 1", "... is missing from the file, read as 0".
      const std::string choice = m.str(7);
      const pugi::xml_node condition = port.child(iof::ProcessData).child(iof::processDataCondition);
      const std::string held = std::to_string(ch.ProcDataCondition);
      const std::string name = iof::processDataCondition;
      // Example: a condition element holding " 1" read as 1 gives "processDataCondition = \" 1\"
      // in the file, read as 1". An element holding exactly "1" gives "processDataCondition = 1".
      const std::string expected =
          !condition                           ? name + " is missing from the file, read as " + held
          : std::string(condition.child_value()) == held ? name + " = " + held
          : Trim(condition.child_value()).empty() ? name + " is blank in the file, read as " + held
                                                   : name + " = " + Shown(condition.child_value()) + " in the file, read as " + held;
      if (choice != expected) Say("says the variant is chosen by " + Quote(choice) + "; the file gives " + Quote(expected));
    }
  }

  // "holds more data than the gateway's input area takes: ... end at byte E, past its N bytes."
  void More_Data(const std::cmatch& m) {
    if (!Readable()) return;
    const bool in = m.str(1) == "input";
    const int64_t end = Whole(m.str(2)).value_or(0), size = Whole(m.str(3)).value_or(0);
    File& f = Current();
    const Area_Ends& a = f.Ends(in);
    if (!f.Editor().editor) return Say("says where the data end; the editor cannot open the file: " + f.Editor().error);
    if (size != a.size) Say("says the " + m.str(1) + " area has " + m.str(3) + " bytes; it has " + std::to_string(a.size));
    // The stated end must be past the area's size, and that size must match the file's.
    if (end <= size) Say("says the data end at byte " + m.str(2) + ", past the area");
    const int64_t all = a.after.empty() ? 0 : a.after.back();
    const bool placing = f.Editor().editor->Is_Auto_Position_Model();
    // An editor that places positions ends the data at the later of layout_end and the last
    // channel's end. Otherwise layout_end alone counts.
    const int64_t expected = placing ? std::max(a.layout_end, all) : a.layout_end;
    if (end != expected) Say("says the data end at byte " + m.str(2) + "; they end at byte " + std::to_string(expected));
  }

  void Partly_Enabled(const std::cmatch& m) {
    if (!Readable()) return;
    File& f = Current();
    entry_ = "IO-Link channel " + m.str(2);
    Channel_Editor& c = f.Editor();
    if (!c.editor) return Say("says what the channel enables; the editor cannot open the file: " + c.error);
    const long channel = Place_Number(m.str(2));
    if (channel <= 0 || static_cast<size_t>(channel) > c.editor->Channels.size()) return Say("names a channel the editor lacks");
    bool on = false, off = false;
    for (const TVarObjValue& v : c.editor->Channels[static_cast<size_t>(channel) - 1].Var_List)
      if (v.Index == m.str(1) && Whole(v.SubIndex).value_or(0) != 0) (v.Enable ? on : off) = true;
    if (!on || !off) Say("says variable " + m.str(1) + " has items enabled and others not; it has not");
  }

  // ---- Rule files ----
  void No_Section(const std::string& section) {
    if (!Readable()) return;
    pugi::xml_node n = Current().root;
    // The section is a path split at '/'. Example: "A/B" walks root.child("A").child("B"),
    // stopping where a child is missing.
    for (size_t from = 0; n;) {
      const size_t slash = section.find('/', from);
      n = n.child(section.substr(from, slash == std::string::npos ? std::string::npos : slash - from).c_str());
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    if (n) Say("says it has no section " + section + "; it has one");
  }

  void No_Attribute(const std::cmatch& m) {
    if (!Readable()) return;
    const std::string entry = "row " + m.str(1) + (m[2].matched ? " of " + m.str(2) : std::string());
    Entry e = Resolve(entry, Current());
    entry_ = entry;
    if (!e.resolved) return Say("names a row the file lacks: " + e.missing);
    field_ = m.str(3);
    // The attribute being present on the row's node makes "has no attribute" untrue.
    if (e.node.attribute(field_.c_str())) Say_Holds("is missing", Field_Text(e, field_));
  }

  // "cannot be compiled: in ENTRY the attribute A holds "T"[, read as "H"], which is not valid." / "is missing".
  void Not_Compiled(std::string_view body) {
    if (!Readable()) return;
    File& f = Current();
    Entry e = Resolve(body, f);
    if (e.length == 0) return Unknown(body);
    entry_ = e.text;
    if (!e.resolved) return Say("names an entry the file lacks: " + e.missing);
    std::string_view rest = body.substr(e.length);
    if (!rest.starts_with(" the attribute ")) return Unknown(rest);
    // 15 is the length of " the attribute ".
    rest.remove_prefix(15);
    const size_t n = Name_Length(rest);
    field_ = std::string(rest.substr(0, n));
    rest.remove_prefix(n);
    const std::optional<std::string> text = Field_Text(e, field_);
    if (rest.starts_with(" is missing")) {
      if (text) Say_Holds("is missing", text);
      rest.remove_prefix(11);
    } else if (text && rest.starts_with(" holds " + Quote(*text))) {
      // Skips " holds " (7 characters), the text and its two quote marks.
      rest.remove_prefix(7 + text->size() + 2);
    } else {
      // Up to 80 characters of any other wording are shown against the file's text.
      return Say_Holds(std::string(rest.substr(1, std::min<size_t>(rest.size(), 80))), text);
    }
    if (rest.starts_with(", read as \"")) {
      const size_t close = rest.find('"', 11);
      if (close == std::string_view::npos) return Unknown(rest);
      const std::string value(rest.substr(11, close - 11));
      if (!Held_Values(e, field_, text, f).count(value))
        Say("says " + field_ + " is read as " + Quote(value) + ", which no reader of it takes");
    }
  }

  // "(N rules in S for R rows, ...)".
  void Too_Many_Rules(const std::string& list) {
    if (!Readable()) return;
    static const std::regex part("([0-9]+) rules(?: in ([^ ]+))? for ([0-9]+) rows");
    File& f = Current();
    // Each "N rules [in S] for R rows" part is checked on its own. A part without a section gives
    // an empty name to Table_Of.
    for (std::sregex_iterator it(list.begin(), list.end(), part), end; it != end; ++it) {
      const std::smatch& m = *it;
      const std::string section = m[2].matched ? m.str(2) : std::string();
      const int t = Table_Of(f, section);
      entry_ = section.empty() ? std::string("the rules") : section;
      if (t < 0) {
        Say("names a section the file's editor lacks");
        continue;
      }
      const long held = Element_Count(Section_Node(f, t));
      if (held != Place_Number(m.str(1))) Say("says it holds " + m.str(1) + " rules; it holds " + std::to_string(held));
      // The claim is that N rules exceed R rows, so N <= R is untrue.
      if (Place_Number(m.str(1)) <= Place_Number(m.str(3))) Say("says " + m.str(1) + " rules are more than " + m.str(3));
    }
  }

  // "holds N <what>; ... at most M": the rules of the whole file.
  void Rule_Total(const std::cmatch& m, bool enabled, const std::string& what) {
    if (!Readable()) return;
    File& f = Current();
    if (f.kind != Kind::Rules) return Say("counts " + what + " in a file that is no rule file");
    size_t n = 0;
    // Sums Rule_Count over every table of the rule file. The callers here pass enabled as false.
    for (size_t t = 0; t < f.rules->tables.size(); ++t) n += Rule_Count(f, static_cast<int>(t), enabled);
    if (static_cast<long>(n) != Place_Number(m.str(1)))
      Say("says it holds " + m.str(1) + " " + what + "; it holds " + std::to_string(n));
    if (Place_Number(m.str(1)) <= Place_Number(m.str(2))) Say("says " + m.str(1) + " is more than " + m.str(2));
  }

  // "holds N [enabled] rules/objects in S; ... M".
  void Rules_In(const std::cmatch& m, bool enabled) {
    if (!Readable()) return;
    File& f = Current();
    const int t = Table_Of(f, m.str(2));
    entry_ = m.str(2);
    if (t < 0) return Say("names a section the file's editor lacks");
    // Counts the rules of one table only, those enabled when enabled is true.
    const size_t n = Rule_Count(f, t, enabled);
    if (static_cast<long>(n) != Place_Number(m.str(1))) Say("says it holds " + m.str(1) + "; it holds " + std::to_string(n));
    if (Place_Number(m.str(1)) <= Place_Number(m.str(3))) Say("says " + m.str(1) + " is more than " + m.str(3));
  }

  // "holds more than N <what>; ..." / "brings the CAN frames to more than N; ...": the file's enabled rules
  // take part in them.
  void More_Than(const std::cmatch& m) {
    if (!Readable()) return;
    File& f = Current();
    if (f.kind != Kind::Rules) return Say("counts the rules of a file that is no rule file");
    size_t n = 0;
    for (size_t t = 0; t < f.rules->tables.size(); ++t) n += Rule_Count(f, static_cast<int>(t), true);
    // Only the presence of some enabled rule is checked. The stated total is not recounted.
    if (n == 0) Say("says its rules pass " + m.str(1) + "; it holds no enabled rule");
  }

  // "(server 1: 300 read and 2 write variables, ...)".
  void More_Variables(const std::string& list, long rows) {
    if (!Readable()) return;
    static const std::regex part("server ([0-9]+): ([0-9]+) read and ([0-9]+) write variables");
    for (std::sregex_iterator it(list.begin(), list.end(), part), end; it != end; ++it) {
      const std::smatch& m = *it;
      Entry e = Resolve("server " + m.str(1), Current());
      entry_ = "server " + m.str(1);
      if (!e.node) {
        Say("names a server the file lacks");
        continue;
      }
      // Counts variables with a non-blank DisplayName on each side. The file passes the rows only
      // if one side has more than rows.
      const long r = Named_Variables(e.node, true), w = Named_Variables(e.node, false);
      if (r != Place_Number(m.str(2)) || w != Place_Number(m.str(3)))
        Say("says " + m.str(2) + " read and " + m.str(3) + " write variables; it holds " + std::to_string(r) + " and " +
            std::to_string(w));
      if (r <= rows && w <= rows) Say("says its variables pass the " + std::to_string(rows) + " rows");
    }
  }
  // Static because it reads only the server node, not the Checker's state.
  static long Named_Variables(const pugi::xml_node& server, bool read);

  // The EtherCAT import's "(N Slave To Master, M Master To Slave, R rows each)": counted by the editor.
  void More_Import_Rows(const std::cmatch& m) {
    // No file is read. The stated counts are untrue only when neither passes the per-table row
    // count.
    if (Place_Number(m.str(1)) <= Place_Number(m.str(3)) && Place_Number(m.str(2)) <= Place_Number(m.str(3)))
      Say("says the rows pass the tables; neither count passes " + m.str(3));
  }

  // "holds no number at ENTRY, A."
  void No_Number(std::string_view body) {
    if (!Readable()) return;
    Entry e = Resolve(body, Current());
    entry_ = e.text;
    if (!e.resolved) return Say("names an entry the file lacks: " + e.missing);
    std::string_view rest = body.substr(e.length);
    if (!rest.starts_with(", ")) return Unknown(rest);
    rest.remove_prefix(2);
    // The field runs up to the first period. Its file text must not read as a whole number.
    field_ = std::string(rest.substr(0, rest.find('.')));
    if (const std::optional<std::string> t = Field_Text(e, field_); t && Read_Whole_Number(*t))
      Say("says it holds no number; the file holds " + Quote(*t));
  }

  void Read_At(const std::string& entry) {
    if (!Readable()) return;
    static const std::regex channel("IO-Link channel ([0-9]+)");
    std::smatch m;
    if (!std::regex_match(entry, m, channel)) return Unknown(entry);
    // Only the channel's presence in the file is checked.
    if (!Nth_Element(Current().root.child(iof::Channel_List), Place_Number(m.str(1)))) Say("names a channel the file lacks");
  }
  void Read_Where_None(std::string_view body) {
    if (!Readable()) return;
    Entry e = Resolve(body, Current());
    entry_ = e.text;
    if (!e.resolved) Say("names an entry the file lacks: " + e.missing);
  }

  // ---- The areas: which channel's data pass them ----
  void Area_Sentences() {
    // Groups: 1 is the channels kept at the file's places, 2 the first passing channel, 3 its end
    // and 4 the area's size. Group 5 is the side, 6 the end of all channels, and 7 the channel the
    // advice names.
    static const std::regex placed(
        "The editor places the data of the IO-Link channels one after the other(?: \\(the data of channels? ([0-9, "
        "and]+) it keeps at the places the file gives them\\))?: those of channel ([0-9]+) end at byte ([0-9]+), past "
        "the ([0-9]+) bytes of the gateway's (input|output) area(?: \\(the data of all channels end at byte ([0-9]+)\\))?"
        "\\. To fit, take fewer entries on that side on channel ([0-9]+) or a channel before it");
    // Groups: 1, 2 and 12 are the channel, 3 the list and 4 the row. Group 5 is the bits (items
    // only), 6 the Position byte, 7 the end and 8 the area's size. Group 9 is the side, 10 the end
    // of all channels, and 11 item or event.
    static const std::regex kept(
        "The editor keeps the data of IO-Link channel ([0-9]+) at the places the file gives them, as it cannot use "
        "the channel's IODD: channel ([0-9]+), (process-data-in|process-data-out|event) row ([0-9]+) holds (?:an item "
        "of ([0-9]+) bits|an event) at byte ([0-9]+), which ends at byte ([0-9]+), past the ([0-9]+) bytes of the "
        "gateway's (input|output) area(?: \\(the data of all channels end at byte ([0-9]+)\\))?\\. To fit, give that "
        "(item|event) a Position in the file that ends inside the area, or give channel ([0-9]+) an IODD the editor "
        "can use\\.");
    // The editor's words stand before any statement about a file (whose
    // values may hold any words), each sentence after the one before.
    const std::string editor_words = message_.substr(0, message_.find(File_Lead));
    const auto sentence = [&](const std::string& words) {
      // A match counts as a sentence only where ". " or "! " stands right before it, so a match at
      // the message's very start is not counted.
      for (size_t at = editor_words.find(words); at != std::string::npos; at = editor_words.find(words, at + 1))
        if (at >= 2 && (editor_words.compare(at - 2, 2, ". ") == 0 || editor_words.compare(at - 2, 2, "! ") == 0))
          return true;
      return false;
    };
    const bool any = sentence("The editor places the data") || sentence("The editor keeps the data");
    const bool too_many = editor_words.find("Too many bytes used in ProcessData") != std::string::npos;
    // With no channel sentence, no count message and no placed value past its bound, there is
    // nothing to check.
    if (!any && !too_many && !placed_past_) return;
    // The channel editor's own message names no file: it speaks of the
    // active project's.
    if (!channel_file_ && !IOLink_SetAccess_File.empty() && files_.Get(IOLink_SetAccess_File).kind == Kind::Channel)
      channel_file_ = IOLink_SetAccess_File;
    if (!channel_file_) {
      if (any) {
        path_ = "(no channel file named)";
        entry_.clear();
        field_.clear();
        Say("speaks of the IO-Link channels' data without naming the channel file");
      }
      return;
    }
    path_ = *channel_file_;
    entry_.clear();
    field_.clear();
    File& f = Current();
    // An unreadable channel file gives no area findings here.
    if (!f.error.empty()) return;
    Channel_Editor& c = f.Editor();
    if (!c.editor) return Say("speaks of the channels' data; the editor cannot open the file: " + c.error);
    const bool placing = c.editor->Is_Auto_Position_Model();
    size_t found = 0;
    // Every matching sentence is checked against the editor's layout of that side, and found
    // counts them.
    for (std::sregex_iterator it(editor_words.begin(), editor_words.end(), placed), end; it != end; ++it, ++found)
      Placed_Sentence(*it, f, placing);
    for (std::sregex_iterator it(editor_words.begin(), editor_words.end(), kept), end; it != end; ++it, ++found)
      Kept_Sentence(*it, f);
    if (any && found == 0) {
      const size_t at =
          std::min(editor_words.find("The editor places the data"), editor_words.find("The editor keeps the data"));
      Say("speaks of the channels' data in a form the checker does not know: " +
          Quote(std::string_view(editor_words).substr(at, 200)));
    }
    // Data past an area where the editor places them: the message says which channel's.
    if (found == 0 && placing && (too_many || placed_past_)) {
      for (const bool in : {true, false}) {
        const Area_Ends& a = f.Ends(in);
        if (!a.after.empty() && a.after.back() > a.size)
          return Say("leaves out which channel's data pass the gateway's " + std::string(in ? "input" : "output") +
                     " area: they end at byte " + std::to_string(a.after.back()) + ", past its " +
                     std::to_string(a.size) + " bytes");
      }
    }
  }

  // The first channel whose data pass the area, and the channels kept before it.
  struct Passing {
    // Channels are numbered from 1. The end is the passing channel's last byte, and all_end is the
    // last channel's.
    int channel = 0;  // 0: none
    int64_t end = 0;
    int64_t all_end = 0;
    std::vector<int> kept_before;
    bool kept = false;
  };
  static Passing First_Passing(const Area_Ends& a) {
    Passing p;
    for (size_t i = 0; i < a.after.size(); ++i) {
      if (a.after[i] > a.size) {
        p.channel = static_cast<int>(i) + 1;
        p.end = a.after[i];
        // The passing channel counts as kept only if its data are kept at the file's places and
        // the data before it still fit. Example: size 32, after {10, 30, 40} gives channel 3 with
        // end 40.
        p.kept = a.kept[i] && (i == 0 ? 0 : a.after[i - 1]) <= a.size && a.has_kept_data[i];
        break;
      }
      // Kept channels with kept data before the passing one are listed in order, for
      // Placed_Sentence to compare.
      if (a.kept[i] && a.has_kept_data[i]) p.kept_before.push_back(static_cast<int>(i) + 1);
    }
    p.all_end = a.after.empty() ? 0 : a.after.back();
    return p;
  }

  void Placed_Sentence(const std::smatch& m, File& f, bool placing) {
    const bool in = m.str(5) == "input";
    const Area_Ends& a = f.Ends(in);
    const Passing p = First_Passing(a);
    entry_ = "the " + m.str(5) + " area";
    if (!placing) Say("says the editor places the data; the editor of model " + std::to_string(Device_Model) + " places none");
    if (p.channel == 0) return Say("says the data of channel " + m.str(2) + " pass the area; none do");
    if (Whole(m.str(4)).value_or(0) != a.size) Say("says the area has " + m.str(4) + " bytes; it has " + std::to_string(a.size));
    // Both the channel said to pass and the channel the advice names must be the first passing
    // one.
    if (Place_Number(m.str(2)) != p.channel || m.str(7) != m.str(2))
      Say("says the data of channel " + m.str(2) + " are the first to pass the area; those of channel " +
          std::to_string(p.channel) + " are");
    if (p.kept) Say("says the editor places the data of channel " + std::to_string(p.channel) +
                    "; it keeps them at the places the file gives them");
    if (Whole(m.str(3)).value_or(0) != p.end) Say("says they end at byte " + m.str(3) + "; they end at byte " + std::to_string(p.end));
    // Without the bracket about all channels, the passing channel's end stands for all of them.
    const int64_t all = m[6].matched ? Whole(m.str(6)).value_or(0) : Whole(m.str(3)).value_or(0);
    if (all != p.all_end) Say("says the data of all channels end at byte " + std::to_string(all) + "; they end at byte " +
                              std::to_string(p.all_end));
    std::vector<int> named;
    if (m[1].matched) {
      const std::string list = m.str(1);
      static const std::regex number("[0-9]+");
      for (std::sregex_iterator it(list.begin(), list.end(), number), end; it != end; ++it)
        named.push_back(static_cast<int>(Place_Number(it->str())));
    }
    // The channels named as kept must equal the editor's list, in the same order.
    if (named != p.kept_before) Say("names the channels it keeps at the file's places otherwise than the editor keeps them");
  }

  void Kept_Sentence(const std::smatch& m, File& f) {
    const bool in = m.str(9) == "input";
    const Area_Ends& a = f.Ends(in);
    const Passing p = First_Passing(a);
    entry_ = "channel " + m.str(1);
    // The sentence names the channel three times, and all must agree.
    if (m.str(1) != m.str(2) || m.str(1) != m.str(12)) Say("names two channels for one");
    if (p.channel == 0) return Say("says the data of channel " + m.str(1) + " pass the area; none do");
    if (Place_Number(m.str(1)) != p.channel) Say("says channel " + m.str(1) + "'s data are the first to pass the area; "
                                                  "those of channel " + std::to_string(p.channel) + " are");
    if (!p.kept) Say("says the editor keeps the data of channel " + m.str(1) + " at the file's places; it places them");
    if (Whole(m.str(8)).value_or(0) != a.size) Say("says the area has " + m.str(8) + " bytes; it has " + std::to_string(a.size));
    // The item as the file holds it.
    Entry e = Resolve("channel " + m.str(2) + ", " + m.str(3) + " row " + m.str(4), f);
    entry_ = e.text;
    if (!e.resolved) return Say("names an entry the file lacks: " + e.missing);
    const std::optional<int64_t> position = Read_Whole_Number(Field_Text(e, iof::Position).value_or(""));
    if (position != Whole(m.str(6))) Say("says it stands at byte " + m.str(6) + "; its Position reads " +
                                         Quote(Field_Text(e, iof::Position).value_or("nothing")));
    // An event takes one byte, so Position 40 ends at 41. An item's end comes from Item_End with
    // its BitLength.
    int64_t end = position.value_or(0) + 1;
    if (m[5].matched) {
      const std::optional<int64_t> bits = Read_Whole_Number(Field_Text(e, iof::BitLength).value_or(""));
      if (bits != Whole(m.str(5))) Say("says it has " + m.str(5) + " bits; its BitLength reads " +
                                       Quote(Field_Text(e, iof::BitLength).value_or("nothing")));
      end = iof::Item_End(position.value_or(0), bits.value_or(0));
    }
    if (Whole(m.str(7)).value_or(0) != end) Say("says it ends at byte " + m.str(7) + "; it ends at byte " + std::to_string(end));
    // The item must end past the area and be the last byte of the passing channel's data.
    if (end <= a.size) Say("says it passes the area; it ends inside it");
    if (end != p.end) Say("names an item that ends at byte " + std::to_string(end) + "; the channel's data end at byte " +
                          std::to_string(p.end));
    const int64_t all = m[10].matched ? Whole(m.str(10)).value_or(0) : Whole(m.str(7)).value_or(0);
    if (all != p.all_end) Say("says the data of all channels end at byte " + std::to_string(all) + "; they end at byte " +
                              std::to_string(p.all_end));
  }

  // Refers to the caller's message. Offsets in files_texts_ index into it.
  const std::string& message_;
  Files files_;
  // path_, entry_ and field_ are the file, entry and field named by the next Say.
  std::string path_;
  std::string entry_;
  std::string field_;
  std::optional<std::string> channel_file_;  // the first channel file the message names
  bool placed_past_ = false;  // a place the editor gives past the bound of its field
  std::vector<std::pair<size_t, size_t>> files_texts_;  // where the message quotes a file's text
  // The findings in the order they were found. Run joins them with line breaks.
  std::vector<std::string> untruths_;
};

// Counts the element children of the read or write list that have a non-blank DisplayName. A
// missing list counts 0.
long Checker::Named_Variables(const pugi::xml_node& server, bool read) {
  namespace opc = iiot::opcua_xml;
  const pugi::xml_node list = server.child(opc::Variables).child(read ? opc::Read_Var : opc::Write_Var);
  long n = 0;
  for (pugi::xml_node v = list.first_child(); v; v = v.next_sibling())
    if (v.type() == pugi::node_element && !Trim(v.attribute(opc::DisplayName).value()).empty()) ++n;
  return n;
}

}  // namespace

// Builds one Checker for the message. "" means every statement it checked held.
std::string Refusal_Untruths(const std::string& message) { return Checker(message).Run(); }

}  // namespace testsupport
