#pragma once
// What the refusal checker (Refusal_Truth.h) knows of each kind of project
// file: how a message names its entries, what the file holds there, and
// what the project's own readers and editors make of it (the value a text
// reads as, the place the channel editor gives an entry, the entries a
// device gives). Internal to the checker.

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Rule_Frame.h"

class TIOLink_Set_Access;

namespace testsupport::truth {

enum class Kind { Unknown, Channel, Hub, ParGen, OPC_UA_Client, Rules, Device };

// The channel editor opened on a channel file as the build opens it, and
// what it would save.
struct Channel_Editor {
  std::unique_ptr<TIOLink_Set_Access> editor;
  pugi::xml_document saved;  // its save of the file
  std::string error;         // why it could not be opened
  ~Channel_Editor();
};

// The data ends of the IO-Link channels in one area, as the checker lays
// them out from the channel editor's places: after each channel, the byte
// the data of the channels so far end at.
struct Area_Ends {
  std::vector<int64_t> after;  // by channel (from 0), cumulative
  std::vector<bool> kept;      // the channel's device is kept as stored
  std::vector<bool> has_kept_data;
  int64_t layout_end = 0;      // the end of the data the channel checks lay out (process data, events, pin 2)
  int64_t size = 0;            // the area's size
};

// A project file as the checker reads it, once per message.
struct File {
  std::string path;
  bool exists = false;
  bool regular = false;
  std::string error;  // plat::Xml_Load's reason where it cannot be read
  std::unique_ptr<pugi::xml_document> doc;
  pugi::xml_node root;
  Kind kind = Kind::Unknown;
  const rules::Editor_Def* rules = nullptr;  // Kind::Rules: the editor whose root the file has

  // The channel editor (Kind::Channel), opened on first use.
  Channel_Editor& Editor();
  // The areas laid out from the editor's places (input: `in`).
  const Area_Ends& Ends(bool in);
  // Kind::Rules: the rules as the editor takes them.
  const rules::Taken_File& Taken();

 private:
  std::unique_ptr<Channel_Editor> editor_;
  std::optional<rules::Taken_File> taken_;
  std::optional<Area_Ends> ends_[2];
};

class Files {
 public:
  File& Get(const std::string& path);

 private:
  std::map<std::string, std::unique_ptr<File>> files_;
};

// An entry of a file as a message names it.
struct Entry {
  size_t length = 0;    // characters of the message the entry takes (0: none there)
  std::string text;     // the entry as the message names it
  bool resolved = false;
  std::string missing;  // why the file holds no such entry
  pugi::xml_node node;  // the element that holds its attributes
  // The channel file.
  pugi::xml_node port;  // its Channel element
  int channel = 0;      // from 1
  std::string list;     // "parameter", "process-data-in", "process-data-out", "event"; "" the port's settings
  int row = 0;          // from 1
  // Other kinds.
  bool pargen_key = false;   // the field "value" is the element's text
  std::string key;           // ParGen: the key
  bool hub_row = false;
  std::string hub_list;      // "analog", "digital"
  bool known_source = false;  // a value of a device description: not looked up
  int table = -1;             // a rule file: the table
  int server = 0;             // the OPC UA client file
  bool read_variable = false;
  int variable = 0;
};

// The entry that `body` begins with, in `file`.
Entry Resolve(std::string_view body, File& file);

// The text of `field` of the entry as the file holds it; nullopt where it holds none.
std::optional<std::string> Field_Text(const Entry& e, const std::string& field);

// The values a reader of the project holds for `field` of the entry, the
// file's text being `text` (nullopt: missing): what the entry's editor
// shows or saves, and what the declaration reads the text as (a blank or
// missing attribute: the declared value). Empty where the checker knows
// none.
std::set<std::string> Held_Values(const Entry& e, const std::string& field, const std::optional<std::string>& text,
                                  File& file);
// The place the channel editor gives `field` of the entry (its save);
// nullopt where it gives none or the entry is not the channel file's.
std::optional<std::string> Editor_Place(const Entry& e, const std::string& field, File& file);

// A statement about the value `text` of `field` whose verdict hangs on a
// word of the same entry that the file gives as no item (the hub's analog
// Type, a port's Type, ReadPin2 or Pin4Mode): with another item of the word
// another declaration applies, or the value is taken; the word and its
// text; nullopt where none does.
struct Unread_Fact {
  std::string attribute;
  std::string text;
};
std::optional<Unread_Fact> Judged_Through_Unread_Word(const Entry& e, const std::string& field,
                                                     const std::optional<std::string>& text, File& file);

// The n-th element child of `parent` (from 1), and how many it has.
pugi::xml_node Nth_Element(const pugi::xml_node& parent, long n);
long Element_Count(const pugi::xml_node& parent);

// A whole number as the statements write it (decimal, an optional sign, no
// blanks); nullopt otherwise.
std::optional<int64_t> Whole(std::string_view text);
// Its characters at the start of `text` (0: none).
size_t Whole_Length(std::string_view text);
// A place number of an entry ("channel 2", "row 4"): 0 where it is none.
long Place_Number(const std::string& text);
// An attribute's name at the start of `text` (0: none).
size_t Name_Length(std::string_view text);
std::string Quote(std::string_view text);

// A rule file's rules as its editor takes them; the rule of row `row` of
// table `table` (null where the editor takes none there).
const rules::Rule_Row* Taken_Rule(File& file, int table, int row);
// The number of rules (rows with a key) of table `table`; with `enabled`,
// only the enabled ones.
size_t Rule_Count(File& file, int table, bool enabled);
// The table of a rule file whose section is `section` (-1: none).
int Table_Of(const File& file, const std::string& section);
// The element that holds the rows of table `table` (the root for a table
// without a section); none where the file lacks it.
pugi::xml_node Section_Node(const File& file, int table);

}  // namespace testsupport::truth
