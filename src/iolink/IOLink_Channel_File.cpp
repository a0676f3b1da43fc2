/*
 * Reads the channel file into a Channel_File. An empty or missing path gives no port, and a file
 * that fails to load is marked unreadable with the loader's reason. Otherwise each element child
 * of the channel list becomes a Stored_Channel, numbered from 1. The document sits behind a
 * unique_ptr, so its nodes stay valid when the Channel_File is moved.
 */
#include "iolink/IOLink_Channel_File.h"

#include <filesystem>
#include <system_error>

#include "iolink/UIO_Link_Set_Access.h"
#include "platform/Xml_File.h"

namespace iolink_file {

Channel_File Channel_File::Read(const std::string& path, const std::string& project_folder) {
  Channel_File file;
  // Allocated before any early return, so Document() can dereference it even for a missing or
  // unreadable file.
  file.doc_ = std::make_unique<pugi::xml_document>();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return file;
  std::string reason;
  if (!plat::Xml_Load(*file.doc_, path, &reason)) {
    file.unreadable_ = true;
    file.read_error_ = reason;
    return file;
  }
  file.exists_ = true;
  const pugi::xml_node list = plat::Xml_Root(*file.doc_).child(Channel_List);
  file.has_list_ = static_cast<bool>(list);
  int port = 0;
  for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    Stored_Channel c;
    c.port = ++port;
    c.node = n;
    c.iodd_file = n.child(IODD_File);
    c.file_name = Stored_Text(c.iodd_file, FileName);
    c.pin4_mode = Get_Pin4Mode(Stored_Text(c.iodd_file, Pin4Mode));
    if (!c.file_name.empty()) c.iodd_path = Project_IODD_File(project_folder, c.file_name);
    file.channels_.push_back(std::move(c));
  }
  return file;
}

std::string Stored_Text(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  return a ? std::string(a.value()) : std::string();
}

}  // namespace iolink_file
