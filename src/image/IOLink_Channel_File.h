#pragma once
// The IO-Link channel file (IOLink_SetAccess.xml) as the image compiler reads
// it: raw, without the channel editor's model. The image's readers (the
// PROFINET cyclic sizes, the IO-Link section) share these rules:
// - the ports are the element children of the root's "IO-Link_Channels"
//   element, in order: the n-th element is port n; other nodes (comments,
//   text) are no ports;
// - a file without "IO-Link_Channels" holds no port, like a missing file;
// - a port's device settings are the attributes of its "IODD_File" child;
//   attributes read as their text, "" when missing;
// - the port's IODD is the file its FileName names in the project's IODD
//   folder, found through Project_IODD_File (a plain file name only, never
//   another place);
// - a file that exists but cannot be read stops the build (Image_Error, the
//   message of Check_Project_Xml).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace image {

// One port element of the channel file, as stored.
struct Stored_Channel {
  int port = 0;              // 1-based
  pugi::xml_node node;       // the port's element
  pugi::xml_node iodd_file;  // its "IODD_File" child; empty when it has none
  std::string file_name;     // FileName of "IODD_File"
  std::string pin4_mode;     // Pin4Mode of "IODD_File"
  // The IODD named by file_name in <project>/IODD/; "" when the name is empty
  // or not a plain file name, or no such file exists.
  std::string iodd_path;

  // Pin4Mode is exactly "IO-Link" (letter case counts).
  bool IOLink_Mode() const { return pin4_mode == "IO-Link"; }
};

class Channel_File {
 public:
  // Reads the channel file at `path` (empty or missing: no port) and finds
  // each port's IODD under `project_folder`. Throws Image_Error naming the
  // file when it exists but cannot be read.
  static Channel_File Read(const std::string& path, const std::string& project_folder);

  // The ports in file order (port 1 first).
  const std::vector<Stored_Channel>& Channels() const { return channels_; }
  // The file was there and read.
  bool Exists() const { return exists_; }
  // ... and has the "IO-Link_Channels" element (the channel editor always
  // writes it; a file without it holds no port).
  bool Has_Channel_List() const { return has_list_; }

 private:
  std::unique_ptr<pugi::xml_document> doc_;  // owns the nodes of channels_
  std::vector<Stored_Channel> channels_;
  bool exists_ = false;
  bool has_list_ = false;
};

// An attribute's text; "" when missing.
std::string Stored_Text(const pugi::xml_node& node, const char* name);
// An attribute as an integer (the program's integer parser, 32 bits):
// `missing` when the attribute is absent, `not_number` when its text is no
// integer.
int32_t Stored_Int(const pugi::xml_node& node, const char* name, int32_t missing, int32_t not_number);

}  // namespace image
