#pragma once
// The IO-Link channel file (IOLink_SetAccess.xml) read raw, without the
// channel editor's model: the file the image compiler opens through the
// editor's opening (Channel_Build_Opening.h; the entries of a port whose
// IODD the editor cannot use are read from here, as stored, when the editor
// opens the file: IOLink_Entry_Reader.h), and how the live data view reads
// it. (The GSDML export and the EtherCAT import read
// the table the image compiler lays out: iolink/Project_Verdict.h.) They
// share these rules with the editor's own reader (UIO_Link_File.cpp):
// - the ports are the element children of the root's "IO-Link_Channels"
//   element, in order: the n-th element is port n; other nodes (comments,
//   text) are no ports;
// - a file without "IO-Link_Channels" holds no port, like a missing file;
// - a port's device settings are the attributes of its "IODD_File" child;
//   attributes read as their text, "" when missing; every number that
//   reaches the image through its declaration (IOLink_File_Domains.h:
//   Read_Stored), every word (a mode, a class, a "Y"/"N") as the item it
//   spells (Read_Word);
// - the port's IODD is the file its FileName names in the project's IODD
//   folder, found through Project_IODD_File (a plain file name only, never
//   another place);
// - a port's class: the X family and its partner edition store it in each
//   port's Type ("1" or none: class A), the other models give their
//   variant's class-B ports the first numbers, and a port reads pin 2 only
//   when it is of class A (IOLink_Port_Classes.h).
// The element and attribute names are those of IOLink_File_Names.h.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "iolink/IOLink_File_Names.h"
#include "iolink/IOLink_Port_Classes.h"

namespace iolink_file {

// One port element of the channel file, as stored.
struct Stored_Channel {
  int port = 0;              // 1-based
  pugi::xml_node node;       // the port's element
  pugi::xml_node iodd_file;  // its "IODD_File" child; empty when it has none
  std::string file_name;     // FileName of "IODD_File"
  std::string pin4_mode;     // Pin4Mode of "IODD_File" as the editor shows it: the mode it spells
                             // (blanks around, any letter case), else "Disable"
  // The IODD named by file_name in <project>/IODD/; "" when the name is empty
  // or not a plain file name, no project folder is given, or no such file
  // exists.
  std::string iodd_path;

  // Pin4Mode spells "IO-Link".
  bool IOLink_Mode() const { return pin4_mode == Pin4_IOLink; }
};

class Channel_File {
 public:
  // Reads the channel file at `path` (empty or missing: no port) and finds
  // each port's IODD under `project_folder` ("" finds none). A file that
  // exists but cannot be read holds no port and is Unreadable(), with the
  // loader's reason in Read_Error(); each reader says in its own words what
  // it did not do.
  static Channel_File Read(const std::string& path, const std::string& project_folder);

  // The ports in file order (port 1 first).
  const std::vector<Stored_Channel>& Channels() const { return channels_; }
  // The file's document (empty when the file is missing or unreadable).
  const pugi::xml_document& Document() const { return *doc_; }
  // The file was there and read.
  bool Exists() const { return exists_; }
  // ... and has the "IO-Link_Channels" element (the channel editor always
  // writes it; a file without it holds no port).
  bool Has_Channel_List() const { return has_list_; }
  // The file exists but could not be read ...
  bool Unreadable() const { return unreadable_; }
  // ... for this reason: the loader's words, as plat::Xml_Load gives them.
  const std::string& Read_Error() const { return read_error_; }

 private:
  std::unique_ptr<pugi::xml_document> doc_;  // owns the nodes of channels_
  std::vector<Stored_Channel> channels_;
  bool exists_ = false;
  bool has_list_ = false;
  bool unreadable_ = false;
  std::string read_error_;
};

// An attribute's text; "" when missing. Every number of the file is read
// through its declaration instead (IOLink_File_Domains.h).
std::string Stored_Text(const pugi::xml_node& node, const char* name);

// Each element child of `parent` with its row (from 1), as the channel
// editor counts the rows of a list.
template <typename F>
void For_Rows(const pugi::xml_node& parent, F f) {
  int row = 0;
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) f(n, ++row);
}

}  // namespace iolink_file
